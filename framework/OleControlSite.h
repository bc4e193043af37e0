// COleControlHost: a child window that hosts one ActiveX control, activated in place over its client area.
#pragma once
#include <windows.h>
#include <ole2.h>

class COleControlSite;

// Owns its host window and the control in it. Failures come back as HRESULTs; nothing throws
// except InvokeHelper, which throws as COleDispatchDriver does.
// A host window can also come from a dialog template: class "LxOleControlHost" (registered by
// AfxEnableControlContainer) with the control's CLSID in braces or its ProgID as the window text.
// Such a window owns a host of its own, found with FromHandle, and frees it when destroyed.
class COleControlHost
{
public:
    COleControlHost();
    ~COleControlHost();
    COleControlHost(const COleControlHost&) = delete;
    COleControlHost& operator=(const COleControlHost&) = delete;

    // Creates the host window (child style expected) and the control inside it. On failure no window
    // is left and the HRESULT of the failing step comes back.
    HRESULT CreateControl(REFCLSID clsid, DWORD dwStyle, const RECT& rect, HWND hwndParent, UINT nID,
                          DWORD dwExStyle = 0);
    // As above, with a programmatic identifier or a CLSID text in braces.
    HRESULT CreateControl(LPCWSTR lpszClass, DWORD dwStyle, const RECT& rect, HWND hwndParent, UINT nID,
                          DWORD dwExStyle = 0);
    // Closes the control and destroys the host window.
    void DestroyControl();
    // The HRESULT of the last creation (S_OK before any).
    HRESULT GetCreateResult() const { return m_createResult; }
    // The host bound to a host window, or null for any other window.
    static COleControlHost* FromHandle(HWND hwnd);

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The control's IUnknown, borrowed (null without a control).
    IUnknown* GetControlUnknown() const;
    // A new reference to the control's IDispatch; E_NOINTERFACE when it has none.
    HRESULT GetControlDispatch(IDispatch** ppDispatch) const;
    // Moves the host window (in parent coordinates); the control follows.
    void SetRect(const RECT& rect);

    // An ambient property the site answers for this control (over the built-in ones); a control that
    // already exists is told of the change. Only VT_I4 and VT_BOOL values are kept.
    void SetAmbientProperty(DISPID dispid, const VARIANT& value);
    // The value set for an ambient property; false when none was set.
    bool GetAmbientProperty(DISPID dispid, VARIANT& value) const;

    // Calls a member of the control's IDispatch (see COleDispatchDriver::InvokeHelper).
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);

    // The window class of host windows, registered on first use.
    static LPCWSTR HostWindowClass();

private:
    static LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static COleControlHost* OnHostNcCreate(HWND hwnd);
    void OnHostCreate(const CREATESTRUCTW& cs);
    void OnHostSize();
    HRESULT CreateSite(REFCLSID clsid);
    void CloseSite();

    struct AmbientValue
    {
        DISPID dispid;
        VARIANT value;
    };
    static const int kMaxAmbients = 8;

    HWND m_hWnd;
    COleControlSite* m_pSite;
    AmbientValue m_ambients[kMaxAmbients];
    int m_nAmbients = 0;
    HRESULT m_createResult;
    bool m_ownedByWindow;
};
