// CHandleMap: the handle-to-wrapper maps of windows, menus, GDI objects, DCs and image lists.
#pragma once
#include <windows.h>
#include "framework/Object.h"

// Permanent wrappers are shared by every thread; temporary wrappers (made for handles nobody
// attached) belong to the thread that asked and are freed by its idle processing or its end.
// One critical section guards both, so any thread may look handles up.
class CHandleMap {
public:
    // Makes a temporary wrapper holding h; clears the wrapper's handle before it is deleted.
    typedef CObject* (*PfnCreate)(HANDLE h);
    typedef void (*PfnClear)(CObject* pObject);

    CHandleMap(PfnCreate pfnCreate, PfnClear pfnClear);
    ~CHandleMap();
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The permanent wrapper, else this thread's temporary one, else a new temporary one; null for null.
    CObject* FromHandle(HANDLE h);
    CObject* LookupPermanent(HANDLE h);
    CObject* LookupTemporary(HANDLE h);
    void SetPermanent(HANDLE h, CObject* pObject);
    // Drops h from the permanent map when pObject is the wrapper bound to it.
    void RemoveHandle(HANDLE h, CObject* pObject);
    // Frees the calling thread's temporary wrappers.
    void DeleteTemp();

private:
    struct Impl;
    Impl* m_pImpl;
    PfnCreate m_pfnCreate;
    PfnClear m_pfnClear;
};

// A temporary wrapper of class W for a handle nobody attached.
template <class W>
W* LxNewTempWrapper(HANDLE)
{
    return new W;
}

// The handle map of one wrapper class W, whose handle of type H is the member Handle: the shared
// FromHandle, DeleteTempMap, Attach and Detach of the wrapper classes. Make makes temporary wrappers.
template <class W, class H, H W::*Handle, W* (*Make)(HANDLE) = &LxNewTempWrapper<W>>
class CTypedHandleMap {
public:
    static W* FromHandle(H h) { return static_cast<W*>(Map().FromHandle(h)); }
    static W* FromHandlePermanent(H h) { return h == nullptr ? nullptr : static_cast<W*>(Map().LookupPermanent(h)); }
    static void DeleteTemp() { Map().DeleteTemp(); }

    // Binds h to the wrapper as its permanent one; FALSE for a null handle. A different handle the
    // wrapper held is released first through release, when one is given.
    static BOOL Attach(W* pWrapper, H h, BOOL (W::*release)() = nullptr)
    {
        if (h == nullptr)
            return FALSE;
        if (release != nullptr && pWrapper->*Handle != nullptr && pWrapper->*Handle != h)
            (pWrapper->*release)();
        pWrapper->*Handle = h;
        Map().SetPermanent(h, pWrapper);
        return TRUE;
    }

    // Unbinds the wrapper's handle and hands it over.
    static H Detach(W* pWrapper)
    {
        H h = pWrapper->*Handle;
        if (h != nullptr)
            Map().RemoveHandle(h, pWrapper);
        pWrapper->*Handle = nullptr;
        return h;
    }

private:
    // Never freed: wrappers are looked up until the process ends.
    static CHandleMap& Map()
    {
        static CHandleMap* pMap = new CHandleMap(&CreateTemp, &ClearTemp);
        return *pMap;
    }
    static CObject* CreateTemp(HANDLE h)
    {
        W* pWrapper = Make(h);
        pWrapper->*Handle = static_cast<H>(h);
        return pWrapper;
    }
    static void ClearTemp(CObject* pObject) { static_cast<W*>(pObject)->*Handle = nullptr; }
};
