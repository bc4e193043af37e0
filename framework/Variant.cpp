// COleVariant.
#include "framework/Pch.h"
#include <cstdlib>
#include <memory>

namespace {

// Wraps a VARIANT so that the object owns its contents: constructors initialise it, the destructor
// clears it, and failing OLE calls become exceptions through CheckResult. Copies go through
// VariantCopy, whereas moves, Attach and Detach transfer the raw record and mark the source empty,
// so that one owner is left to free a string or interface. The archive operators write a type tag
// followed by the value, and their two switches must accept the same types with the same widths.
// Strings are read back in pieces by ReadBstr.
void CheckResult(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY)
        AfxThrowMemoryException();
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

BSTR AllocString(LPCWSTR psz, UINT nLength)
{
    BSTR result = ::SysAllocStringLen(psz, nLength);
    // A null result counts as a failure only if something was asked for; a null pointer with
    // length 0 passes through.
    if (!result && (psz || nLength))
        AfxThrowMemoryException();
    return result;
}

// Byte counts a BSTR is read in, so a damaged length fails at the end of the data instead of allocating it.
const DWORD nBstrChunk = 65536;

BSTR ReadBstr(CArchive& ar)
{
    DWORD nBytes = 0;
    ar >> nBytes;
    // Freed however the reading ends.
    std::unique_ptr<BYTE, decltype(&std::free)> data(nullptr, &std::free);
    DWORD nHave = 0;
    while (nHave < nBytes) {
        // The last piece is whatever remains: 150000 bytes are read as 65536, 65536 and 18928.
        // nHave never exceeds nBytes, so the subtraction cannot wrap.
        DWORD n = nBytes - nHave < nBstrChunk ? nBytes - nHave : nBstrChunk;
        auto* grown = static_cast<BYTE*>(std::realloc(data.get(), nHave + n));
        // When realloc fails the old block is still valid and still owned by data, which frees it
        // as the exception leaves.
        if (!grown)
            AfxThrowMemoryException();
        (void)data.release(); // realloc took the old block
        data.reset(grown);
        ar.EnsureRead(data.get() + nHave, n);
        nHave += n;
    }
    // Takes a length in bytes, so odd lengths and embedded zeros survive. With nBytes 0 the loop
    // never ran, and the result is an empty string, not null.
    BSTR result = ::SysAllocStringByteLen(reinterpret_cast<LPCSTR>(data.get()), nBytes);
    if (!result)
        AfxThrowMemoryException();
    return result;
}

} // namespace

COleVariant::COleVariant(const VARIANT& varSrc)
{
    ::VariantInit(this);
    // VariantCopy first clears its destination, so the VariantInit above is essential: it would
    // otherwise try to free whatever the raw memory seems to hold.
    CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(const VARIANT* pSrc)
{
    ::VariantInit(this);
    if (pSrc)
        CheckResult(::VariantCopy(this, const_cast<VARIANT*>(pSrc)));
}

COleVariant::COleVariant(const COleVariant& varSrc)
    : COleVariant(static_cast<const VARIANT&>(varSrc))
{
}

// Takes over the raw record, then resets the source without clearing it. VariantClear there would
// free the string or interface that now belongs to this object.
COleVariant::COleVariant(COleVariant&& varSrc) noexcept
{
    *static_cast<VARIANT*>(this) = varSrc;
    ::VariantInit(&varSrc);
}

COleVariant::COleVariant(LPCWSTR lpszSrc)
{
    ::VariantInit(this);
    SetString(lpszSrc);
}

COleVariant::COleVariant(LPCWSTR lpszSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc)
{
    ::VariantInit(this);
    vt = VT_BSTR;
    bstrVal = strSrc.AllocSysString();
}

COleVariant::COleVariant(BYTE nSrc)
{
    ::VariantInit(this);
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, so a source of 5 is stored as -1, not as 5. A type other than
        // VT_BOOL gives VT_I2.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    ::VariantInit(this);
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(LONGLONG nSrc)
{
    ::VariantInit(this);
    vt = VT_I8;
    llVal = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc)
{
    ::VariantInit(this);
    vt = VT_UI8;
    ullVal = nSrc;
}

COleVariant::COleVariant(float fltSrc)
{
    ::VariantInit(this);
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    ::VariantInit(this);
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& timeSrc)
{
    ::VariantInit(this);
    vt = VT_DATE;
    date = timeSrc.m_dt;
}

COleVariant::~COleVariant()
{
    ::VariantClear(this);
}

void COleVariant::Clear()
{
    CheckResult(::VariantClear(this));
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (!pSrc)
        pSrc = this;
    // Nothing to convert. Otherwise an in-place conversion passes this as both source and
    // destination, which VariantChangeType allows.
    if (pSrc == this && vartype == vt)
        return;
    CheckResult(::VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // Old contents are released before the new ones arrive. If this throws, varSrc has not been
    // touched and still owns its value.
    Clear();
    *static_cast<VARIANT*>(this) = varSrc;
    varSrc.vt = VT_EMPTY;
}

VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    // Only the tag is reset, so the destructor frees nothing; the caller must now clear the
    // returned record.
    vt = VT_EMPTY;
    return result;
}

void COleVariant::SetString(LPCWSTR lpszSrc, VARTYPE)
{
    Clear();
    vt = VT_BSTR;
    // The tag already says VT_BSTR, so the pointer must be valid or null in case AllocString
    // throws; clearing a null string is harmless.
    bstrVal = nullptr;
    // A null source becomes an empty string, not a null one.
    bstrVal = AllocString(lpszSrc ? lpszSrc : L"", lpszSrc ? UINT(wcslen(lpszSrc)) : 0);
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (static_cast<const VARIANT*>(this) != &varSrc)
        CheckResult(::VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc)
{
    // The cast selects the VARIANT overload; without it this operator would call itself.
    return *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    // Without this test a self-move would free the value and then keep the dead pointer. The
    // result of VariantClear is dropped because a noexcept function cannot report it by throwing.
    if (this != &varSrc) {
        ::VariantClear(this);
        *static_cast<VARIANT*>(this) = varSrc;
        ::VariantInit(&varSrc);
    }
    return *this;
}

COleVariant& COleVariant::operator=(const VARIANT* pSrc)
{
    if (!pSrc) {
        Clear();
        return *this;
    }
    return *this = *pSrc;
}

COleVariant& COleVariant::operator=(LPCWSTR lpszSrc)
{
    SetString(lpszSrc);
    return *this;
}

COleVariant& COleVariant::operator=(const CString& strSrc)
{
    Clear();
    vt = VT_BSTR;
    bstrVal = strSrc.AllocSysString();
    return *this;
}

COleVariant& COleVariant::operator=(BYTE nSrc)
{
    // Builds a temporary and moves it in, which releases the old value; the scalar overloads below
    // work the same way.
    return *this = COleVariant(nSrc);
}

COleVariant& COleVariant::operator=(short nSrc)
{
    return *this = COleVariant(nSrc);
}

COleVariant& COleVariant::operator=(long lSrc)
{
    return *this = COleVariant(lSrc);
}

COleVariant& COleVariant::operator=(float fltSrc)
{
    return *this = COleVariant(fltSrc);
}

COleVariant& COleVariant::operator=(double dblSrc)
{
    return *this = COleVariant(dblSrc);
}

COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    return *this = COleVariant(dateSrc);
}

bool COleVariant::operator==(const VARIANT& varSrc) const
{
    if (static_cast<const VARIANT*>(this) == &varSrc)
        return true;
    // No conversion between types takes place: a VT_I2 holding 5 differs from a VT_I4 holding 5.
    if (vt != varSrc.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    // Compares truth values, so 1 and -1 are equal.
    case VT_BOOL: return (boolVal != 0) == (varSrc.boolVal != 0);
    case VT_UI1:
    case VT_I1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2: return iVal == varSrc.iVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: return lVal == varSrc.lVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8: return dblVal == varSrc.dblVal;
    case VT_DATE: return date == varSrc.date;
    case VT_CY:
    case VT_I8:
    case VT_UI8: return llVal == varSrc.llVal;
    case VT_BSTR: {
        UINT n = ::SysStringByteLen(bstrVal);
        // Compares bytes, so case and embedded zeros count. A null string has length 0 and equals
        // an empty one.
        return n == ::SysStringByteLen(varSrc.bstrVal) && (n == 0 || std::memcmp(bstrVal, varSrc.bstrVal, n) == 0);
    }
    case VT_DISPATCH:
    // Compares pointer identity, not the state of the objects.
    case VT_UNKNOWN: return punkVal == varSrc.punkVal;
    default:
        return ::VarCmp(const_cast<COleVariant*>(this), const_cast<VARIANT*>(&varSrc), LOCALE_USER_DEFAULT, 0) ==
            VARCMP_EQ;
    }
}

CArchive& operator<<(CArchive& ar, const COleVariant& varSrc)
{
    // The tag goes first because operator>> picks the width of the value from it.
    ar << WORD(varSrc.vt);
    switch (varSrc.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: ar << WORD(varSrc.boolVal); break;
    case VT_UI1:
    case VT_I1: ar << varSrc.bVal; break;
    case VT_I2:
    case VT_UI2: ar << WORD(varSrc.iVal); break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: ar << LONG(varSrc.lVal); break;
    case VT_R4: ar << varSrc.fltVal; break;
    case VT_R8: ar << varSrc.dblVal; break;
    case VT_DATE: ar << varSrc.date; break;
    case VT_CY:
    case VT_I8:
    case VT_UI8: ar << LONGLONG(varSrc.llVal); break;
    case VT_BSTR: {
        // A null string is written as length 0 and comes back as an empty, non-null string.
        DWORD nBytes = ::SysStringByteLen(varSrc.bstrVal);
        ar << nBytes;
        if (nBytes)
            ar.Write(varSrc.bstrVal, nBytes);
        break;
    }
    default: AfxThrowNotSupportedException();
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD vt = 0;
    ar >> vt;
    // Cleared before the value is read, so varSrc is left empty if the archive throws.
    varSrc.Clear();
    VARIANT value;
    ::VariantInit(&value);
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: {
        WORD w = 0;
        ar >> w;
        value.boolVal = VARIANT_BOOL(w);
        break;
    }
    case VT_UI1:
    case VT_I1: ar >> value.bVal; break;
    case VT_I2:
    case VT_UI2: ar >> value.iVal; break;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR: ar >> value.lVal; break;
    case VT_R4: ar >> value.fltVal; break;
    case VT_R8: ar >> value.dblVal; break;
    case VT_DATE: ar >> value.date; break;
    case VT_CY:
    case VT_I8:
    case VT_UI8: ar >> value.llVal; break;
    case VT_BSTR: value.bstrVal = ReadBstr(ar); break;
    default: AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    }
    // The tag is set only once the value is complete, and Attach then hands any string over to
    // varSrc without copying it.
    value.vt = vt;
    varSrc.Attach(value);
    return ar;
}
