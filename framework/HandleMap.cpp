// Handle maps shared by the wrapper classes.
#include "framework/HandleMap.h"
#include <unordered_map>
#include <vector>

namespace {

// The system object lives from constructor to destructor, and copying is deleted because a
// CRITICAL_SECTION must stay at one address.
class CriticalSection {
public:
    CriticalSection() { ::InitializeCriticalSection(&m_cs); }
    ~CriticalSection() { ::DeleteCriticalSection(&m_cs); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Enter() { ::EnterCriticalSection(&m_cs); }
    void Leave() { ::LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

// Leaves the section in its destructor, so the early returns below release it too.
class Lock {
public:
    explicit Lock(CriticalSection& cs) : m_cs(cs) { m_cs.Enter(); }
    ~Lock() { m_cs.Leave(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CriticalSection& m_cs;
};

typedef std::unordered_map<HANDLE, CObject*> ObjectMap;

} // namespace

struct CHandleMap::Impl {
    CriticalSection cs;
    ObjectMap permanent;
    std::unordered_map<DWORD, ObjectMap> temporary; // by thread id
};

CHandleMap::CHandleMap(PfnCreate pfnCreate, PfnClear pfnClear)
    : m_pImpl(new Impl), m_pfnCreate(pfnCreate), m_pfnClear(pfnClear)
{
}

CHandleMap::~CHandleMap()
{
    delete m_pImpl;
}

CObject* CHandleMap::LookupPermanent(HANDLE h)
{
    Lock lock(m_pImpl->cs);
    auto it = m_pImpl->permanent.find(h);
    return it == m_pImpl->permanent.end() ? nullptr : it->second;
}

// Uses find rather than operator[], so a miss does not add an empty map for the thread.
CObject* CHandleMap::LookupTemporary(HANDLE h)
{
    Lock lock(m_pImpl->cs);
    auto thread = m_pImpl->temporary.find(::GetCurrentThreadId());
    if (thread == m_pImpl->temporary.end())
        return nullptr;
    auto it = thread->second.find(h);
    return it == thread->second.end() ? nullptr : it->second;
}

CObject* CHandleMap::FromHandle(HANDLE h)
{
    if (h == nullptr)
        return nullptr;
    if (CObject* pObject = LookupPermanent(h))
        return pObject;
    if (CObject* pObject = LookupTemporary(h))
        return pObject;
    // Runs without the lock held, so building a wrapper does not block other threads. No other
    // thread can add the same entry meanwhile, as the outer key is this thread's id.
    CObject* pTemp = m_pfnCreate(h);
    if (pTemp == nullptr)
        return nullptr;
    Lock lock(m_pImpl->cs);
    m_pImpl->temporary[::GetCurrentThreadId()][h] = pTemp;
    return pTemp;
}

// Replaces an earlier binding without deleting its wrapper. A temporary wrapper for h stays
// listed, but FromHandle now finds the permanent one first.
void CHandleMap::SetPermanent(HANDLE h, CObject* pObject)
{
    Lock lock(m_pImpl->cs);
    m_pImpl->permanent[h] = pObject;
}

void CHandleMap::RemoveHandle(HANDLE h, CObject* pObject)
{
    Lock lock(m_pImpl->cs);
    auto it = m_pImpl->permanent.find(h);
    // If A and then B were bound to h, removing h for A leaves B's entry in place.
    if (it != m_pImpl->permanent.end() && it->second == pObject)
        m_pImpl->permanent.erase(it);
}

void CHandleMap::DeleteTemp()
{
    ObjectMap temps;
    {
        Lock lock(m_pImpl->cs);
        auto thread = m_pImpl->temporary.find(::GetCurrentThreadId());
        if (thread == m_pImpl->temporary.end())
            return;
        // Taking the entries out under the lock lets the callbacks and destructors below run
        // without it.
        temps.swap(thread->second);
        m_pImpl->temporary.erase(thread);
    }
    for (auto& entry : temps) {
        // Clearing first means the wrapper's destructor runs without the borrowed handle.
        m_pfnClear(entry.second);
        delete entry.second;
    }
}
