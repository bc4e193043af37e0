// CLxButtonDataSource: cached global-memory blocks offered through IDataObject.
#include "framework/Pch.h"
#include "uilib/toolbars/ButtonDataSource.h"

#include <cstring>

namespace {

// A copy of a global block (the receiver of GetData owns it), or null.
HGLOBAL CopyBlock(HGLOBAL block)
{
    const SIZE_T size = ::GlobalSize(block);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr)
        return nullptr;
    void* from = ::GlobalLock(block);
    void* to = ::GlobalLock(copy);
    if (from != nullptr && to != nullptr)
        std::memcpy(to, from, size);
    ::GlobalUnlock(copy);
    ::GlobalUnlock(block);
    return copy;
}

} // namespace

CLxButtonDataSource::CLxButtonDataSource() = default;

CLxButtonDataSource::~CLxButtonDataSource()
{
    for (Entry& entry : m_entries)
        ::GlobalFree(entry.block);
}

void CLxButtonDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block)
{
    for (Entry& entry : m_entries) {
        if (entry.format == format) {
            ::GlobalFree(entry.block);
            entry.block = block;
            return;
        }
    }
    m_entries.push_back({format, block});
}

BOOL CLxButtonDataSource::HasFormat(CLIPFORMAT format) const
{
    for (const Entry& entry : m_entries) {
        if (entry.format == format)
            return TRUE;
    }
    return FALSE;
}

HRESULT CLxButtonDataSource::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CLxButtonDataSource::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

ULONG CLxButtonDataSource::Release()
{
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CLxButtonDataSource::QueryGetData(FORMATETC* format)
{
    if (format == nullptr)
        return E_INVALIDARG;
    if (!(format->tymed & TYMED_HGLOBAL))
        return DV_E_TYMED;
    return HasFormat(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT CLxButtonDataSource::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    const HRESULT query = QueryGetData(format);
    if (FAILED(query))
        return query;
    for (const Entry& entry : m_entries) {
        if (entry.format != format->cfFormat)
            continue;
        HGLOBAL copy = CopyBlock(entry.block);
        if (copy == nullptr)
            return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    return DV_E_FORMATETC;
}

HRESULT CLxButtonDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out != nullptr)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT CLxButtonDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (formats == nullptr)
        return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const Entry& entry : m_entries)
        list.push_back({entry.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.empty() ? nullptr : list.data(), formats);
}
