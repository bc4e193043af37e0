// OLE drag and drop: the data object reader, the data source, the drop source and the drop target.
#include "framework/OleDragDrop.h"

#include <shlobj.h>

#include <cstring>

#include "framework/ErrorReport.h"
#include "framework/File.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

namespace {

FORMATETC OleDragFormat(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (lpFormatEtc != nullptr) {
        FORMATETC format = *lpFormatEtc;
        format.cfFormat = cfFormat;
        return format;
    }
    return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// Copies a block of global memory into a new moveable one of the same size; null when it cannot.
HGLOBAL OleDragCopyGlobal(HGLOBAL source)
{
    const SIZE_T size = ::GlobalSize(source);
    const void* from = ::GlobalLock(source);
    if (from == nullptr)
        return nullptr;
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size != 0 ? size : 1);
    void* to = copy != nullptr ? ::GlobalLock(copy) : nullptr;
    if (to != nullptr) {
        std::memcpy(to, from, size);
        ::GlobalUnlock(copy);
    } else if (copy != nullptr) {
        ::GlobalFree(copy);
        copy = nullptr;
    }
    ::GlobalUnlock(source);
    return copy;
}

// An interface of an object that lives as long as its C++ owner: OLE only borrows it, the counts delete nothing.
template <typename Interface, const IID& InterfaceId>
class OleBorrowedInterface : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = iid == IID_IUnknown || iid == InterfaceId ? static_cast<Interface*>(this) : nullptr;
        return *object != nullptr ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

} // namespace

// ---- COleDataObject

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT data = m_lpDataObject;
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
    return data;
}

void COleDataObject::Release()
{
    if (m_lpDataObject != nullptr && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = nullptr;
    m_bAutoRelease = FALSE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    if (m_lpDataObject == nullptr)
        return FALSE;
    FORMATETC format = OleDragFormat(cfFormat, lpFormatEtc);
    return m_lpDataObject->QueryGetData(&format) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) const
{
    if (m_lpDataObject == nullptr || lpStgMedium == nullptr)
        return FALSE;
    FORMATETC format = OleDragFormat(cfFormat, lpFormatEtc);
    *lpStgMedium = STGMEDIUM{};
    return SUCCEEDED(m_lpDataObject->GetData(&format, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    FORMATETC format = OleDragFormat(cfFormat, lpFormatEtc);
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    if (!GetData(cfFormat, &medium, &format))
        return nullptr;
    if (medium.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A medium the provider still owns (pUnkForRelease set) is copied before it is released.
    if (medium.pUnkForRelease == nullptr)
        return medium.hGlobal;
    HGLOBAL copy = OleDragCopyGlobal(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return copy;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    HGLOBAL block = GetGlobalData(cfFormat, lpFormatEtc);
    if (block == nullptr)
        return nullptr;
    CSharedFile* file = new CSharedFile(GMEM_MOVEABLE, 4096);
    const void* bytes = ::GlobalLock(block);
    BOOL copied = FALSE;
    if (bytes != nullptr) {
        try {
            file->Write(bytes, static_cast<UINT>(::GlobalSize(block)));
            file->SeekToBegin();
            copied = TRUE;
        } catch (CException* e) {
            e->Delete();
        }
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    if (!copied) {
        delete file;
        return nullptr;
    }
    return file;
}

// ---- COleDropSource

class COleDropSource::XDropSource final : public OleBorrowedInterface<IDropSource, IID_IDropSource> {
public:
    explicit XDropSource(COleDropSource* owner) : m_owner(owner) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        try {
            return m_owner->QueryContinueDrag(escapePressed, keyState);
        } catch (...) {
            AfxReportCaughtError("COleDropSource::QueryContinueDrag");
            return DRAGDROP_S_CANCEL;
        }
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override
    {
        try {
            return m_owner->GiveFeedback(effect);
        } catch (...) {
            AfxReportCaughtError("COleDropSource::GiveFeedback");
            return DRAGDROP_S_USEDEFAULTCURSORS;
        }
    }

private:
    COleDropSource* m_owner;
};

COleDropSource::COleDropSource() : m_pInterface(new XDropSource(this)) {}

COleDropSource::~COleDropSource()
{
    delete m_pInterface;
}

IDropSource* COleDropSource::GetDropSource()
{
    return m_pInterface;
}

void COleDropSource::OnBeginDrag()
{
    // The drag belongs to whichever primary button is down; the right button when only it is.
    const BOOL right = (::GetKeyState(VK_RBUTTON) & 0x8000) != 0 && (::GetKeyState(VK_LBUTTON) & 0x8000) == 0;
    m_dwButtonDrop = right ? MK_RBUTTON : MK_LBUTTON;
    m_dwButtonCancel = right ? MK_LBUTTON : MK_RBUTTON;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- COleDataSource

class COleDataSource::XDataObject final : public IDataObject {
public:
    explicit XDataObject(COleDataSource* owner) : m_owner(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = iid == IID_IUnknown || iid == IID_IDataObject ? static_cast<IDataObject*>(this) : nullptr;
        if (*object == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->InternalRelease(); }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        return m_owner->GetDataCopy(format, medium);
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override { return m_owner->QueryFormat(format); }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out != nullptr)
            out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        return m_owner->EnumFormats(direction, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    COleDataSource* m_owner;
};

COleDataSource::COleDataSource() : m_pInterface(new XDataObject(this)) {}

COleDataSource::~COleDataSource()
{
    Empty();
    delete m_pInterface;
}

IDataObject* COleDataSource::GetDataObject()
{
    return m_pInterface;
}

ULONG COleDataSource::InternalAddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

ULONG COleDataSource::InternalRelease()
{
    const LONG left = ::InterlockedDecrement(&m_nRefs);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    FORMATETC format = OleDragFormat(cfFormat, lpFormatEtc);
    format.tymed = TYMED_HGLOBAL;
    format.ptd = nullptr;
    for (CacheEntry& entry : m_cache) {
        if (entry.format.cfFormat == cfFormat && entry.format.dwAspect == format.dwAspect &&
            entry.format.lindex == format.lindex) {
            if (entry.hGlobal != hGlobal)
                ::GlobalFree(entry.hGlobal);
            entry.hGlobal = hGlobal;
            return;
        }
    }
    m_cache.push_back(CacheEntry{format, hGlobal});
}

void COleDataSource::Empty()
{
    for (CacheEntry& entry : m_cache)
        ::GlobalFree(entry.hGlobal);
    m_cache.clear();
}

const COleDataSource::CacheEntry* COleDataSource::FindEntry(const FORMATETC* format) const
{
    for (const CacheEntry& entry : m_cache) {
        if (entry.format.cfFormat == format->cfFormat && entry.format.dwAspect == format->dwAspect &&
            (format->lindex == -1 || entry.format.lindex == format->lindex) && (format->tymed & TYMED_HGLOBAL) != 0)
            return &entry;
    }
    return nullptr;
}

HRESULT COleDataSource::QueryFormat(const FORMATETC* format) const
{
    if (format == nullptr)
        return E_INVALIDARG;
    return FindEntry(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::GetDataCopy(const FORMATETC* format, STGMEDIUM* medium) const
{
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    const CacheEntry* entry = FindEntry(format);
    if (entry == nullptr)
        return DV_E_FORMATETC;
    // Every reader gets a copy of its own: the cached block stays the source's.
    HGLOBAL copy = OleDragCopyGlobal(entry->hGlobal);
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT COleDataSource::EnumFormats(DWORD direction, IEnumFORMATETC** formats) const
{
    if (formats == nullptr)
        return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const CacheEntry& entry : m_cache)
        list.push_back(entry.format);
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.empty() ? nullptr : list.data(), formats);
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, COleDropSource* pDropSource)
{
    COleDropSource defaultSource;
    COleDropSource* source = pDropSource != nullptr ? pDropSource : &defaultSource;
    source->OnBeginDrag();
    DWORD effect = DROPEFFECT_NONE;
    // The loop holds its own references; this one keeps the source alive whatever the targets do.
    InternalAddRef();
    const HRESULT hr = ::DoDragDrop(GetDataObject(), source->GetDropSource(), dwEffects, &effect);
    InternalRelease();
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// ---- COleDropTarget

// The owner revokes the registration before it goes.
class COleDropTarget::XDropTarget final : public OleBorrowedInterface<IDropTarget, IID_IDropTarget> {
public:
    explicit XDropTarget(COleDropTarget* owner) : m_owner(owner) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override
    {
        return Answer("COleDropTarget::DragEnter", effect,
                      [&](DWORD allowed) { return m_owner->DragEnter(data, keyState, point, allowed); });
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override
    {
        return Answer("COleDropTarget::DragOver", effect,
                      [&](DWORD allowed) { return m_owner->DragOver(keyState, point, allowed); });
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        try {
            m_owner->DragLeave();
        } catch (...) {
            AfxReportCaughtError("COleDropTarget::DragLeave");
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override
    {
        return Answer("COleDropTarget::Drop", effect,
                      [&](DWORD allowed) { return m_owner->Drop(data, point, allowed); });
    }

private:
    template <typename Call>
    static HRESULT Answer(const char* where, DWORD* effect, Call call)
    {
        if (effect == nullptr)
            return E_INVALIDARG;
        const DWORD allowed = *effect;
        try {
            *effect = call(allowed);
        } catch (...) {
            AfxReportCaughtError(where);
            *effect = DROPEFFECT_NONE;
        }
        return S_OK;
    }

    COleDropTarget* m_owner;
};

COleDropTarget::COleDropTarget() : m_pInterface(new XDropTarget(this)) {}

COleDropTarget::~COleDropTarget()
{
    Revoke();
    delete m_pInterface;
}

IDropTarget* COleDropTarget::GetDropTarget()
{
    return m_pInterface;
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    Revoke();
    if (FAILED(::RegisterDragDrop(pWnd->GetSafeHwnd(), m_pInterface)))
        return FALSE;
    m_pWnd = pWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    m_dataObject.Release();
    if (m_pWnd == nullptr)
        return;
    if (m_pWnd->GetSafeHwnd() != nullptr)
        ::RevokeDragDrop(m_pWnd->GetSafeHwnd());
    m_pWnd = nullptr;
}

CPoint COleDropTarget::ClientPoint(POINTL point) const
{
    CPoint client(point.x, point.y);
    if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != nullptr)
        m_pWnd->ScreenToClient(&client);
    return client;
}

DROPEFFECT COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DROPEFFECT allowed)
{
    if (m_pWnd == nullptr || data == nullptr)
        return DROPEFFECT_NONE;
    // The data object is kept for the drag-overs that follow, with a reference of its own.
    data->AddRef();
    m_dataObject.Attach(data, TRUE);
    m_lastEffect = OnDragEnter(m_pWnd, &m_dataObject, keyState, ClientPoint(point)) & allowed;
    return m_lastEffect;
}

DROPEFFECT COleDropTarget::DragOver(DWORD keyState, POINTL point, DROPEFFECT allowed)
{
    if (m_pWnd == nullptr || m_dataObject.GetIDataObject() == nullptr)
        return DROPEFFECT_NONE;
    const CPoint client = ClientPoint(point);
    DROPEFFECT effect = OnDragScroll(m_pWnd, keyState, client);
    if ((effect & DROPEFFECT_SCROLL) == 0)
        effect = OnDragOver(m_pWnd, &m_dataObject, keyState, client);
    m_lastEffect = effect & (allowed | DROPEFFECT_SCROLL);
    return m_lastEffect;
}

void COleDropTarget::DragLeave()
{
    if (m_pWnd != nullptr)
        OnDragLeave(m_pWnd);
    m_dataObject.Release();
    m_lastEffect = DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::Drop(IDataObject* data, POINTL point, DROPEFFECT allowed)
{
    if (m_pWnd == nullptr || data == nullptr)
        return DROPEFFECT_NONE;
    COleDataObject dropped;
    dropped.Attach(data, FALSE);
    const CPoint client = ClientPoint(point);
    // The default is what the last drag-over answered: the key state at the drop no longer holds the button.
    const DROPEFFECT dropDefault = m_lastEffect & allowed & ~DROPEFFECT_SCROLL;
    DROPEFFECT effect = OnDropEx(m_pWnd, &dropped, dropDefault, allowed, client);
    if (effect == static_cast<DROPEFFECT>(-1))
        effect = dropDefault != DROPEFFECT_NONE && OnDrop(m_pWnd, &dropped, dropDefault, client) ? dropDefault
                                                                                                 : DROPEFFECT_NONE;
    m_dataObject.Release();
    m_lastEffect = DROPEFFECT_NONE;
    return effect & allowed;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
