// COleControlWnd: creation of the hosted control and calls into its IDispatch.
#include "framework/OleControlWnd.h"

#include <cstdarg>

#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"

// Creates an ActiveX control in a child window and passes calls to its IDispatch. Creation runs in
// the embedded m_host, then BindHost subclasses the host window, so this object and m_host share
// one window. Later calls go through Host(), which also finds the host of a window made from a
// dialog template. The window has to go here, while m_host still exists, since members are
// destroyed before the CWnd base.
COleControlWnd::~COleControlWnd()
{
    // Destroying the window closes the control (the host's WM_DESTROY).
    if (m_hWnd)
        DestroyWindow();
}

BOOL COleControlWnd::CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID)
{
    const HRESULT hr = m_host.CreateControl(clsid, dwStyle, rect, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                                            nID);
    return BindHost(hr, lpszWindowName);
}

BOOL COleControlWnd::CreateControl(LPCTSTR pszClass, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID)
{
    const HRESULT hr = m_host.CreateControl(pszClass, dwStyle, rect, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                                            nID);
    return BindHost(hr, lpszWindowName);
}

// Gives m_host when it has a window or when no window is attached; otherwise the attached window
// may have a host of its own, which FromHandle looks up. Falling back to m_host keeps the result
// non-null, so callers use it unchecked.
const COleControlHost* COleControlWnd::Host() const
{
    if (m_host.GetSafeHwnd() || !m_hWnd)
        return &m_host;
    const COleControlHost* host = COleControlHost::FromHandle(m_hWnd);
    return host ? host : &m_host;
}

COleControlHost* COleControlWnd::Host()
{
    if (m_host.GetSafeHwnd() || !m_hWnd)
        return &m_host;
    COleControlHost* host = COleControlHost::FromHandle(m_hWnd);
    return host ? host : &m_host;
}

// A subclassing failure takes precedence, because the host's own creation had succeeded by then.
HRESULT COleControlWnd::GetCreateResult() const
{
    return FAILED(m_bindResult) ? m_bindResult : Host()->GetCreateResult();
}

IUnknown* COleControlWnd::GetControlUnknown() const
{
    return Host()->GetControlUnknown();
}

BOOL COleControlWnd::BindHost(HRESULT hr, LPCTSTR lpszWindowName)
{
    // Clears an earlier E_FAIL, which would otherwise hide the result of this creation.
    m_bindResult = S_OK;
    if (FAILED(hr))
        return FALSE;
    // The control already exists at this point, so a failure has to close it again.
    if (!SubclassWindow(m_host.GetSafeHwnd())) {
        m_host.DestroyControl();
        m_bindResult = E_FAIL;
        return FALSE;
    }
    if (lpszWindowName)
        ::SetWindowTextW(m_hWnd, lpszWindowName);
    return TRUE;
}

void COleControlWnd::SetAmbientProperty(DISPID dispid, const VARIANT& value)
{
    Host()->SetAmbientProperty(dispid, value);
}

void COleControlWnd::InvokeV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                             va_list argList)
{
    IDispatch* dispatch = nullptr;
    const HRESULT hr = Host()->GetControlDispatch(&dispatch);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // GetControlDispatch returned a new reference; TRUE makes the driver release it, also when
    // InvokeHelperV throws.
    COleDispatchDriver driver(dispatch, TRUE);
    driver.InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
}

void COleControlWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                  const BYTE* pbParamInfo, ...)
{
    va_list argList;
    va_start(argList, pbParamInfo);
    // va_end has to run on the throwing path too, so the exception is caught and passed on
    // unchanged.
    try {
        InvokeV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}

void COleControlWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp)
{
    InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

void COleControlWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // The parameter types form a zero-terminated byte list: VT_I4, which is 3, gives {3, 0}, one
    // argument.
    const BYTE paramInfo[2] = {static_cast<BYTE>(vtProp), 0};
    va_list argList;
    va_start(argList, vtProp);
    try {
        InvokeV(dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, paramInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}
