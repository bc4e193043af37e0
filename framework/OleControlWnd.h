// COleControlWnd: a CWnd whose window hosts an ActiveX control (the base of control wrapper classes).
#pragma once
#include <windows.h>
#include <ole2.h>

#include "framework/OleControlSite.h"
#include "framework/Wnd.h"

// The window is the control's host window, subclassed by this object, so message maps and
// PreTranslateMessage of derived wrappers apply to it. A host window made from a dialog template
// is bound with SubclassDlgItem (or DDX_Control) and serves the same calls.
class COleControlWnd : public CWnd
{
public:
    COleControlWnd() = default;
    ~COleControlWnd() override;

    // Creates the control in a new child window; FALSE (with GetCreateResult) when it fails.
    BOOL CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // As above, by programmatic identifier or CLSID text in braces.
    BOOL CreateControl(LPCTSTR pszClass, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    // The HRESULT of the last CreateControl.
    HRESULT GetCreateResult() const;

    // The control's IUnknown, borrowed (null without a control).
    IUnknown* GetControlUnknown() const;
    // Calls a member of the control's IDispatch; throws as COleDispatchDriver does.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp);
    // An ambient property the container answers to the control (see COleControlHost::SetAmbientProperty).
    void SetAmbientProperty(DISPID dispid, const VARIANT& value);
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

private:
    BOOL BindHost(HRESULT hr, LPCTSTR lpszWindowName);
    // The host of this window: its own, or the one a dialog template's window made.
    const COleControlHost* Host() const;
    COleControlHost* Host();
    void InvokeV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, va_list argList);

    COleControlHost m_host;
    HRESULT m_bindResult = S_OK; // E_FAIL when the host window could not be subclassed
};
