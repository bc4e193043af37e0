// CComRef: the owner of one reference to a COM interface.
#pragma once
#include <cstddef>

// Holds one reference and releases it when it goes, is reset or takes another; it cannot be copied, and moving
// hands the reference over. The held pointer is cleared before the old reference is released, so a Release that
// calls back finds the new state.
template <class T>
class CComRef {
public:
    CComRef() = default;
    ~CComRef() { Reset(); }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    CComRef(CComRef&& other) noexcept : m_p(other.Detach()) {}
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other)
            Attach(other.Detach());
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(std::nullptr_t) const { return m_p == nullptr; }

    // Takes over the caller's reference to p (null allowed) and releases the one held.
    void Attach(T* p)
    {
        T* old = m_p;
        m_p = p;
        if (old != nullptr)
            old->Release();
    }
    // Holds a reference of its own to p (null allowed) and releases the one held.
    void Share(T* p)
    {
        if (p != nullptr)
            p->AddRef();
        Attach(p);
    }
    // Hands the reference to the caller, who releases it.
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void Reset() { Attach(nullptr); }
    // For an out parameter that receives a new reference: the held one is released first.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

private:
    T* m_p = nullptr;
};
