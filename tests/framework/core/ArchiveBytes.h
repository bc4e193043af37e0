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

} // namespace lxtest
