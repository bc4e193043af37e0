// COleDispatchDriver: a late-bound IDispatch client, and the VTS_ parameter-type strings of its calls.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstdarg>

#include "framework/String.h"

// Parameter-type strings: one byte per argument, the argument's VARTYPE (0x40 marks by-reference).
// Concatenate them into a BYTE array: static const BYTE params[] = VTS_BSTR VTS_I4;
#define VTS_NONE ""
#define VTS_I2 "\x02"        // short
#define VTS_I4 "\x03"        // long
#define VTS_R4 "\x04"        // float
#define VTS_R8 "\x05"        // double
#define VTS_CY "\x06"        // CY
#define VTS_DATE "\x07"      // DATE
#define VTS_BSTR "\x08"      // const wchar_t* (copied into a new BSTR for the call)
#define VTS_DISPATCH "\x09"  // LPDISPATCH (borrowed)
#define VTS_SCODE "\x0A"     // SCODE
#define VTS_BOOL "\x0B"      // BOOL
#define VTS_VARIANT "\x0C"   // const VARIANT* (passed by value)
#define VTS_UNKNOWN "\x0D"   // LPUNKNOWN (borrowed)
#define VTS_I1 "\x10"        // char
#define VTS_UI1 "\x11"       // BYTE
#define VTS_UI2 "\x12"       // USHORT
#define VTS_UI4 "\x13"       // ULONG
#define VTS_I8 "\x14"        // LONGLONG
#define VTS_UI8 "\x15"       // ULONGLONG
#define VTS_PI2 "\x42"       // short*
#define VTS_PI4 "\x43"       // long*
#define VTS_PR4 "\x44"       // float*
#define VTS_PR8 "\x45"       // double*
#define VTS_PCY "\x46"       // CY*
#define VTS_PDATE "\x47"     // DATE*
#define VTS_PBSTR "\x48"     // BSTR*
#define VTS_PDISPATCH "\x49" // LPDISPATCH*
#define VTS_PSCODE "\x4A"    // SCODE*
#define VTS_PBOOL "\x4B"     // VARIANT_BOOL*
#define VTS_PVARIANT "\x4C"  // VARIANT*
#define VTS_PUNKNOWN "\x4D"  // LPUNKNOWN*
#define VTS_PI1 "\x50"       // char*
#define VTS_PUI1 "\x51"      // BYTE*
#define VTS_PUI2 "\x52"      // USHORT*
#define VTS_PUI4 "\x53"      // ULONG*
#define VTS_PI8 "\x54"       // LONGLONG*
#define VTS_PUI8 "\x55"      // ULONGLONG*

class COleException;

// Holds one IDispatch reference and calls it by DISPID.
// Failed calls throw: DISP_E_EXCEPTION as COleDispatchException*, anything else as COleException*.
class COleDispatchDriver
{
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver& other);
    ~COleDispatchDriver();
    COleDispatchDriver& operator=(const COleDispatchDriver& other);

    // Creates the object by CLSID or programmatic identifier. Never throws: on failure returns FALSE
    // and, when pError is given, stores the SCODE in it.
    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
    BOOL CreateDispatch(LPCWSTR lpszProgID, COleException* pError = nullptr);

    // Takes lpDispatch, releasing the object held before.
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    // Hands the reference over to the caller and leaves the driver empty.
    LPDISPATCH DetachDispatch();
    // Releases the reference (when auto-release is on) and leaves the driver empty.
    void ReleaseDispatch();

    operator LPDISPATCH() const { return m_lpDispatch; }

    // Calls the member dispID. pbParamInfo is a VTS_ string (null for none); the variadic arguments
    // follow it in order. The result is converted to vtRet and stored at pvRet (VT_EMPTY: none;
    // VT_BSTR: CString*; VT_VARIANT: VARIANT*, which the caller clears).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                      const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                       const BYTE* pbParamInfo, va_list argList);

    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // The value follows vtProp, typed as the VTS_ of that VARTYPE.
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;
};
