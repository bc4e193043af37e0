// Archives written to and read from memory, for the archive tests.
#pragma once
#include "framework/Pch.h"
#include <functional>
#include <vector>

namespace lxtest {

typedef std::vector<BYTE> Bytes;

// The bytes an archive holds after write ran and the archive closed.
Bytes StoreArchive(const std::function<void(CArchive&)>& write);
// Runs read on an archive loading the bytes.
void LoadArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read);

// A serialisable node holding a value and a link to another node of its class, so an archive carries class tags
// and back references; Node declares itself serial.
template <class Node>
class XLinkNode : public CObject {
public:
    LONG m_value = 0;
    Node* m_pNext = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_value << static_cast<CObject*>(m_pNext);
        } else {
            ar >> m_value;
            ar >> m_pNext;
        }
    }
};

} // namespace lxtest
