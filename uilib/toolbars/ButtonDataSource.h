// CLxButtonDataSource: an OLE data object that offers cached global-memory blocks by clipboard format.
#pragma once
#include "framework/FrameworkCore.h"

#include <objidl.h>
#include <vector>

class CLxButtonDataSource : public IDataObject
{
public:
    CLxButtonDataSource();
    CLxButtonDataSource(const CLxButtonDataSource&) = delete;
    CLxButtonDataSource& operator=(const CLxButtonDataSource&) = delete;

    // Takes over the block; a block cached before under the same format is freed.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block);
    BOOL HasFormat(CLIPFORMAT format) const;
    // The object's own reference (the creator's); Release frees it with the last reference.
    IDataObject* GetDataObject() { return this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    virtual ~CLxButtonDataSource();

    struct Entry
    {
        CLIPFORMAT format;
        HGLOBAL block;
    };
    std::vector<Entry> m_entries;
    LONG m_refs = 1;
};
