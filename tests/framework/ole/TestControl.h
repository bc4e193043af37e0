// A tiny in-process ActiveX control for the hosting tests: it records what its container asks of it.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <functional>

namespace lxtest {

// What the last test control saw, readable after it is gone.
struct TestControlLog
{
    bool clientSiteSet = false;      // SetClientSite with a site
    bool clientSiteCleared = false;  // SetClientSite(null) at the end
    bool activated = false;          // DoVerb(OLEIVERB_INPLACEACTIVATE) reached OnInPlaceActivate
    bool userMode = false;           // the site's ambient UserMode
    bool closed = false;             // IOleObject::Close
    bool deactivated = false;        // IOleInPlaceObject::InPlaceDeactivate
    bool destroyed = false;          // the object's last reference went
    HWND parent = nullptr;           // the window the control was placed in
    HWND frame = nullptr;            // hwndFrame of the site's frame information
    RECT position = {};              // the last position rectangle given
    int rectCalls = 0;               // SetObjectRects calls
};

extern TestControlLog g_testControlLog;
extern const CLSID CLSID_LxTestControl;

// Serves the control by CLSID while alive.
class TestControlRegistration
{
public:
    TestControlRegistration();
    ~TestControlRegistration();
    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
    DWORD m_cookie;
};

// Whether the call throws a COleException (deleted here); its code goes to `code` when one is given.
bool ThrowsOleException(const std::function<void()>& call, SCODE* code = nullptr);

// The arguments of a browser's Navigate2 (DISPID 500): five variant pointers, the address first, then the flags.
using Navigate2Call = std::function<void(const BYTE* params, VARIANT* address, VARIANT* flags, VARIANT* none)>;
// Makes the arguments for the address and hands them to the call; true when it returned, false when it threw an
// OLE or dispatch exception (deleted here).
bool CallNavigate2(const wchar_t* url, const Navigate2Call& invoke);

// A hidden top-level window to place controls in, destroyed with the object.
class TestParentWindow {
public:
    TestParentWindow();
    ~TestParentWindow();
    TestParentWindow(const TestParentWindow&) = delete;
    TestParentWindow& operator=(const TestParentWindow&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

} // namespace lxtest
