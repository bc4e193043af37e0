// COleControlHost: hosting the web-browser control (which may lack its engine) and failing cleanly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/DispatchDriver.h"
#include "framework/Exceptions.h"
#include "framework/OleControlSite.h"
#include "framework/OleInit.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "tests/framework/ole/TestControl.h"

using lxtest::g_testControlLog;

namespace {

const wchar_t kWebBrowserClsid[] = L"{8856F961-340A-11D0-A96B-00C04FD705A2}";

// The left and top of a client rectangle are 0, so right and bottom can be read as its width and
// height. The zeroed start value stays if the call fails.
RECT ClientOf(HWND hwnd)
{
    RECT rect = {};
    GetClientRect(hwnd, &rect);
    return rect;
}

// Navigate2 by DISPID 500 with five variant pointers; true when it returned, false when it threw.
bool Navigate(COleControlHost& host, const wchar_t* url)
{
    // CallNavigate2 supplies the parameter types and the variants, and the lambda only forwards
    // them. The one empty variant serves the last three of the five arguments, so a null pointer
    // does not stand in for an argument that is left out.
    return lxtest::CallNavigate2(url, [&](const BYTE* params, VARIANT* address, VARIANT* flags, VARIANT* none) {
        host.InvokeHelper(500, DISPATCH_METHOD, VT_EMPTY, nullptr, params, address, flags, none, none, none);
    });
}

} // namespace

// Both outcomes of the creation pass: a failure must leave the host empty, and a success is
// followed through placement, resizing, navigation and destruction. A machine without the control
// therefore leaves the later checks unrun.
TEST(OleControlHost, OleControlHost_WebBrowser_CreatesOrFailsCleanly)
{
    AfxEnableControlContainer();
    EXPECT_TRUE(AfxIsControlContainerEnabled());
    lxtest::TestParentWindow parent;
    ASSERT_NE(nullptr, parent.Get()) << "no window driver (the prefix needs Wine's null driver without a display)";
    COleControlHost host;
    const RECT rect = {10, 20, 210, 170};
    const HRESULT hr = host.CreateControl(kWebBrowserClsid, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent.Get(),
                                          1011);
    // A failed creation may not leave a half-made host: neither its window nor a reference to the
    // control may remain.
    if (FAILED(hr)) {
        EXPECT_EQ(nullptr, host.GetSafeHwnd());
        EXPECT_EQ(nullptr, host.GetControlUnknown());
        return;
    }
    HWND hwnd = host.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(parent.Get(), GetParent(hwnd));
    EXPECT_EQ(1011, GetDlgCtrlID(hwnd));
    EXPECT_NE(nullptr, host.GetControlUnknown());
    // The pointer comes back with a reference of its own, which is released here. Left unreleased,
    // it would keep the control alive after DestroyControl.
    IDispatch* dispatch = nullptr;
    EXPECT_EQ(S_OK, host.GetControlDispatch(&dispatch));
    if (dispatch)
        dispatch->Release();

    // The rectangle is the host's outer size. WS_BORDER takes one pixel on each side, so 300 by
    // 250 leaves a client area of 298 by 248, and the control's own window must have that size.
    const RECT moved = {0, 0, 300, 250};
    host.SetRect(moved);
    const RECT client = ClientOf(hwnd);
    EXPECT_EQ(298, client.right); // less the border
    // A control may run without a window of its own, so a missing child is accepted and only the
    // size comparison is left out.
    HWND controlWindow = GetWindow(hwnd, GW_CHILD);
    if (controlWindow) { // the control follows the host's client area
        RECT inner = {};
        GetWindowRect(controlWindow, &inner);
        EXPECT_EQ(client.right, inner.right - inner.left);
        EXPECT_EQ(client.bottom, inner.bottom - inner.top);
    }
    // Without the HTML engine these may fail, but they must come back.
    Navigate(host, L"about:blank");
    const std::wstring page = lxtest::OutputPath("host-preview.html");
    FILE* file = _wfopen(page.c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    fputs("<html><body>preview</body></html>", file);
    // Closing flushes the buffered text to disk. It has to come before the navigation, or the
    // browser could find an empty or locked file.
    fclose(file);
    Navigate(host, page.c_str());

    host.DestroyControl();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, host.GetControlUnknown());
}

// Here the window goes away from outside and not through DestroyControl. The host object is still
// alive on the stack afterwards, so it must have dropped both its window handle and its control by
// itself.
TEST(OleControlHost, OleControlHost_ParentDestroyedFirst_ClosesTheControl)
{
    lxtest::TestParentWindow parent;
    COleControlHost host;
    const RECT rect = {0, 0, 100, 100};
    const HRESULT hr = host.CreateControl(kWebBrowserClsid, WS_CHILD | WS_VISIBLE, rect, parent.Get(), 1);
    if (FAILED(hr))
        GTEST_SKIP() << "no web-browser control here: " << std::hex << hr;
    // Windows destroys the children along with their parent, so the host window gets its
    // destruction messages inside this call and the results can be checked right after it.
    DestroyWindow(parent.Get());
    EXPECT_EQ(nullptr, host.GetSafeHwnd());
    EXPECT_EQ(nullptr, host.GetControlUnknown());
}

TEST(OleControlHost, OleControlHost_UnknownClass_FailsWithoutWindow)
{
    lxtest::TestParentWindow parent;
    COleControlHost host;
    const RECT rect = {0, 0, 50, 50};
    // The two names fail at different steps. The first is not in CLSID form and has no registered
    // ProgID, so it cannot be turned into a class at all. The second parses as a CLSID, but no
    // class is registered under it.
    const struct { const wchar_t* name; HRESULT expected; } cases[] = {
        {L"LxTest.NoSuchControl", CO_E_CLASSSTRING},
        {L"{5B0E8E61-3C2A-4F4B-9D7E-000000000002}", REGDB_E_CLASSNOTREG},
    };
    // One host serves both cases, so a failed creation must leave it fit for another attempt.
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, host.CreateControl(c.name, WS_CHILD, rect, parent.Get(), 7));
        EXPECT_EQ(nullptr, host.GetSafeHwnd());
        // Looking up the child by its id in the parent also catches a window that was created and
        // then forgotten by the host, which GetSafeHwnd alone would not show.
        EXPECT_EQ(nullptr, GetDlgItem(parent.Get(), 7));
    }
    // With no control to call, InvokeHelper must report the failure as an OLE exception and not
    // return as if the call had been made.
    EXPECT_TRUE(
        lxtest::ThrowsOleException([&] { host.InvokeHelper(500, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }));
}

TEST(OleControlHost, OleControlHost_TestControl_IsActivatedInPlaceOverTheClientArea)
{
    // The registration is declared before the host and so is destroyed after it. The class stays
    // registered for as long as the host can hold a control made from it.
    lxtest::TestControlRegistration registration;
    ASSERT_EQ(S_OK, registration.Result());
    lxtest::TestParentWindow parent;
    ASSERT_NE(nullptr, parent.Get());
    COleControlHost host;
    // The control's position is relative to the host's client area, not to the parent. The
    // rectangle is 125 - 5 = 120 wide and 85 - 5 = 80 high, and without a border the control gets
    // 0, 0, 120, 80.
    const RECT rect = {5, 5, 125, 85};
    ASSERT_EQ(S_OK, host.CreateControl(lxtest::CLSID_LxTestControl, WS_CHILD | WS_VISIBLE, rect, parent.Get(), 3));
    EXPECT_TRUE(g_testControlLog.clientSiteSet);
    EXPECT_TRUE(g_testControlLog.activated);
    EXPECT_TRUE(g_testControlLog.userMode);
    EXPECT_EQ(host.GetSafeHwnd(), g_testControlLog.parent);
    EXPECT_EQ(parent.Get(), g_testControlLog.frame);
    EXPECT_EQ(120, g_testControlLog.position.right);
    EXPECT_EQ(80, g_testControlLog.position.bottom);
    // The pointer starts with a value that is not null, so the null check below proves that the
    // host cleared it on failure.
    IDispatch* dispatch = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(E_NOINTERFACE, host.GetControlDispatch(&dispatch)); // this control has no IDispatch
    EXPECT_EQ(nullptr, dispatch);

    // The activation may already have counted some calls, so the test compares with the count
    // before the resize. It asks for more calls, not for an exact number.
    const int calls = g_testControlLog.rectCalls;
    const RECT bigger = {0, 0, 200, 150};
    host.SetRect(bigger);
    EXPECT_GT(g_testControlLog.rectCalls, calls);
    EXPECT_EQ(0, g_testControlLog.position.left);
    EXPECT_EQ(200, g_testControlLog.position.right);
    EXPECT_EQ(150, g_testControlLog.position.bottom);

    // The log lives outside the control, so it can still be read once the control is gone. The
    // shutdown must deactivate the control, close it and take back its client site as well as
    // release it.
    host.DestroyControl();
    EXPECT_TRUE(g_testControlLog.deactivated);
    EXPECT_TRUE(g_testControlLog.closed);
    EXPECT_TRUE(g_testControlLog.clientSiteCleared);
    EXPECT_TRUE(g_testControlLog.destroyed); // every reference released
}

// The same order of destruction as in the web-browser test above, but with a control that logs its
// end, so the release itself can be checked and not only the host's cleared members.
TEST(OleControlHost, OleControlHost_TestControl_ParentDestroyedFirst_ReleasesTheControl)
{
    lxtest::TestControlRegistration registration;
    lxtest::TestParentWindow parent;
    COleControlHost host;
    const RECT rect = {0, 0, 40, 40};
    ASSERT_EQ(S_OK, host.CreateControl(lxtest::CLSID_LxTestControl, WS_CHILD, rect, parent.Get(), 4));
    DestroyWindow(parent.Get());
    EXPECT_EQ(nullptr, host.GetSafeHwnd());
    EXPECT_TRUE(g_testControlLog.closed);
    EXPECT_TRUE(g_testControlLog.destroyed);
}

namespace {

// The site's answer to an ambient property, asked the way a control asks it.
HRESULT AskAmbient(IUnknown* control, DISPID dispid, VARIANT& result)
{
    // The result is empty on every early return. VariantInit frees nothing, so a caller may pass
    // the same variant again only while it holds a plain value such as a number.
    VariantInit(&result);
    IOleObject* object = nullptr;
    if (!control || FAILED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))))
        return E_NOINTERFACE;
    // The result of GetClientSite is not looked at. If it fails, the site stays null and the
    // function returns E_FAIL.
    IOleClientSite* site = nullptr;
    object->GetClientSite(&site);
    object->Release();
    IDispatch* ambient = nullptr;
    HRESULT hr = site ? site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)) : E_FAIL;
    // The site can be released already here, because the IDispatch obtained from it holds its own
    // reference until after the Invoke.
    if (site)
        site->Release();
    if (FAILED(hr))
        return hr;
    DISPPARAMS none = {};
    hr = ambient->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    ambient->Release();
    return hr;
}

} // namespace

TEST(OleControlHost, OleControlHost_AmbientPropertiesSetByTheProgram_AreAnsweredBeforeAndAfterCreation)
{
    lxtest::TestControlRegistration registration;
    ASSERT_EQ(S_OK, registration.Result());
    lxtest::TestParentWindow parent;
    COleControlHost host;
    const DISPID kDownloadControl = -5512; // DISPID_AMBIENT_DLCONTROL
    // No control exists yet, so the host has to keep the value and have it ready when the
    // control's site is asked later.
    host.SetAmbientProperty(kDownloadControl, LongVariant(0x10));
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR; // not kept
    host.SetAmbientProperty(DISPID_AMBIENT_DISPLAYNAME, text);
    const RECT rect = {0, 0, 40, 40};
    ASSERT_EQ(S_OK, host.CreateControl(lxtest::CLSID_LxTestControl, WS_CHILD, rect, parent.Get(), 5));
    VARIANT result;
    ASSERT_EQ(S_OK, AskAmbient(host.GetControlUnknown(), kDownloadControl, result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(0x10, result.lVal);
    // The site must answer with the current value and not with a copy made at creation: the same
    // question gives 0x10 before this line and 0x90 after it.
    host.SetAmbientProperty(kDownloadControl, LongVariant(0x90));
    ASSERT_EQ(S_OK, AskAmbient(host.GetControlUnknown(), kDownloadControl, result));
    EXPECT_EQ(0x90, result.lVal) << "a second value replaces the first";
    // The string set before the creation was dropped, so the site answers as for a property it
    // does not know.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, AskAmbient(host.GetControlUnknown(), DISPID_AMBIENT_DISPLAYNAME, result));
    ASSERT_EQ(S_OK, AskAmbient(host.GetControlUnknown(), DISPID_AMBIENT_USERMODE, result));
    EXPECT_EQ(VT_BOOL, result.vt) << "the built-in answers stay";
    host.DestroyControl();
}
