// COleVariant: an owned VARIANT with conversions, comparison and its archive form.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include "framework/String.h"
#include "framework/OleDate.h"
#include "framework/Archive.h"

class COleVariant : public tagVARIANT {
public:
    COleVariant() noexcept { ::VariantInit(this); }
    COleVariant(const VARIANT& varSrc);
    COleVariant(const VARIANT* pSrc);
    COleVariant(const COleVariant& varSrc);
    COleVariant(COleVariant&& varSrc) noexcept;
    // A VT_BSTR copy of the text.
    COleVariant(LPCWSTR lpszSrc);
    COleVariant(LPCWSTR lpszSrc, VARTYPE vtSrc);
    COleVariant(const CString& strSrc);
    COleVariant(BYTE nSrc);
    // vtSrc is VT_I2 or VT_BOOL.
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
    // vtSrc is VT_I4, VT_ERROR or VT_BOOL.
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(LONGLONG nSrc);
    COleVariant(ULONGLONG nSrc);
    COleVariant(float fltSrc);
    COleVariant(double dblSrc);
    COleVariant(const COleDateTime& timeSrc);
    ~COleVariant();

    void Clear();
    // Converts in place (or from pSrc into this variant); throws COleException* when the conversion fails.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    // Takes over varSrc's value and leaves varSrc empty.
    void Attach(VARIANT& varSrc);
    // Hands the value to the caller (who clears it) and leaves this variant empty.
    VARIANT Detach();
    // Sets a VT_BSTR copy of the text.
    void SetString(LPCWSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);

    operator LPVARIANT() noexcept { return this; }
    operator const VARIANT*() const noexcept { return this; }

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(COleVariant&& varSrc) noexcept;
    COleVariant& operator=(const VARIANT* pSrc);
    COleVariant& operator=(LPCWSTR lpszSrc);
    COleVariant& operator=(const CString& strSrc);
    COleVariant& operator=(BYTE nSrc);
    COleVariant& operator=(short nSrc);
    COleVariant& operator=(long lSrc);
    COleVariant& operator=(float fltSrc);
    COleVariant& operator=(double dblSrc);
    COleVariant& operator=(const COleDateTime& dateSrc);

    // Same type and same value.
    bool operator==(const VARIANT& varSrc) const;
    bool operator==(const VARIANT* pSrc) const { return pSrc && *this == *pSrc; }
    bool operator==(const COleVariant& varSrc) const { return *this == static_cast<const VARIANT&>(varSrc); }
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }
};

// Archive form: WORD vt, then the value (BSTR as a DWORD byte length and UTF-16, VT_BOOL as 16 bits).
CArchive& operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& operator>>(CArchive& ar, COleVariant& varSrc);
