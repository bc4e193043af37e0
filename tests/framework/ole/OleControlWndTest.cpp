// COleControlWnd: a framework window bound to the host of an ActiveX control.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Exceptions.h"
#include "framework/OleControlWnd.h"
#include "framework/OleInit.h"
#include "tests/framework/ole/TestControl.h"

using lxtest::g_testControlLog;

namespace {

// A wrapper that swallows right clicks, as browser wrappers do.
class RightClickEater : public COleControlWnd
{
public:
    // TRUE means the message is used up and must not be dispatched. Everything else goes on to the
    // base class, including WM_RBUTTONUP, which is not in the test below.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONDBLCLK)
            return TRUE;
        return COleControlWnd::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST(OleControlWnd, OleControlWnd_CreateControl_BindsTheHostWindow)
{
    lxtest::TestControlRegistration registration;
    lxtest::TestParentWindow parentWindow;
    HWND parent = parentWindow.Get();
    ASSERT_NE(nullptr, parent) << "no window driver (the prefix needs Wine's null driver without a display)";
    {
        // The inner block ends the wrapper's life while the parent window still exists. The checks
        // after the block therefore show that the wrapper's destructor closes the control, not the
        // parent's destruction.
        RightClickEater control;
        // 107 - 7 gives a width of 100, which the control must see as its right edge, since its
        // position is counted from the host's client area.
        const RECT rect = {7, 14, 107, 64};
        ASSERT_TRUE(control.CreateControl(lxtest::CLSID_LxTestControl, nullptr, WS_CHILD | WS_VISIBLE, rect,
                                          CWnd::FromHandle(parent), 1011));
        EXPECT_EQ(S_OK, control.GetCreateResult());
        // The permanent map must lead from the handle back to this very object. Without that
        // entry, messages for the window would not find the overrides of the derived class.
        EXPECT_EQ(&control, CWnd::FromHandlePermanent(control.m_hWnd));
        EXPECT_EQ(1011, control.GetDlgCtrlID());
        EXPECT_NE(nullptr, control.GetControlUnknown());
        EXPECT_EQ(100, g_testControlLog.position.right);

        // Only the framework window is moved. The new size must reach the control through the
        // host, without a separate call.
        control.MoveWindow(0, 0, 150, 90);
        EXPECT_EQ(150, g_testControlLog.position.right);
        EXPECT_EQ(90, g_testControlLog.position.bottom);

        // The walk starts at the message's window and goes up to the parent, asking each framework
        // window on the way. The right click stops at the wrapper, while the mouse move is claimed
        // by none of them.
        MSG click = {control.m_hWnd, WM_RBUTTONDOWN, 0, 0};
        EXPECT_TRUE(CWnd::WalkPreTranslateTree(parent, &click));
        MSG move = {control.m_hWnd, WM_MOUSEMOVE, 0, 0};
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(parent, &move));
    }
    EXPECT_TRUE(g_testControlLog.closed);
    EXPECT_TRUE(g_testControlLog.destroyed);
}

// CreateControl itself answers only TRUE or FALSE, so the reason has to be kept for
// GetCreateResult. The object must stay unbound, and calls through it must throw.
TEST(OleControlWnd, OleControlWnd_UnknownControl_FailsWithItsResult)
{
    lxtest::TestParentWindow parentWindow;
    HWND parent = parentWindow.Get();
    ASSERT_NE(nullptr, parent);
    COleControlWnd control;
    const RECT rect = {0, 0, 10, 10};
    EXPECT_FALSE(control.CreateControl(L"LxTest.NoSuchControl", nullptr, WS_CHILD, rect, CWnd::FromHandle(parent), 5));
    EXPECT_EQ(CO_E_CLASSSTRING, control.GetCreateResult());
    EXPECT_EQ(nullptr, control.m_hWnd);
    EXPECT_TRUE(
        lxtest::ThrowsOleException([&] { control.InvokeHelper(500, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }));
}

TEST(OleControlWnd, OleControlWnd_WebBrowser_NavigatesOrFailsCleanly)
{
    lxtest::TestParentWindow parentWindow;
    HWND parent = parentWindow.Get();
    ASSERT_NE(nullptr, parent);
    COleControlWnd browser;
    const RECT rect = {0, 0, 200, 100};
    if (!browser.CreateControl(L"{8856F961-340A-11D0-A96B-00C04FD705A2}", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                               rect, CWnd::FromHandle(parent), 1011)) {
        // FALSE must come with a failure code, or the caller could not tell why there is no
        // browser.
        EXPECT_TRUE(FAILED(browser.GetCreateResult()));
        return;
    }
    // No engine: a failure is a result, not a crash.
    lxtest::CallNavigate2(L"about:blank", [&](const BYTE* params, VARIANT* address, VARIANT* flags, VARIANT* none) {
        browser.InvokeHelper(500, DISPATCH_METHOD, VT_EMPTY, nullptr, params, address, flags, none, none, none);
    });
    browser.DestroyWindow();
    EXPECT_EQ(nullptr, browser.GetControlUnknown());
}

namespace {

// An in-memory dialog template with host windows naming their controls in their text.
class HostDialogTemplate
{
public:
    // Writes one item in the order the dialog manager reads it: the fixed part, the class name,
    // the text and the size of the creation data. The host takes the name of its control from the
    // text, which may be a CLSID or a ProgID.
    void AddHost(WORD id, const wchar_t* control)
    {
        // Each item has to start on a 4-byte boundary, or the dialog manager reads its fields from
        // the wrong place.
        Align();
        DLGITEMTEMPLATE item = {WS_CHILD | WS_VISIBLE, 0, 5, 5, 80, 40, id};
        Append(&item, sizeof(item));
        AppendText(L"LxOleControlHost");
        AppendText(control);
        const WORD noCreationData = 0;
        Append(&noCreationData, sizeof(noCreationData));
        // The count goes up once the item is complete. The header is looked up afresh because the
        // appends may have moved the vector's memory.
        ++Header()->cdit;
    }
    // The pointer is valid only until the next AddHost, which may reallocate the bytes.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data()); }

    HostDialogTemplate()
    {
        // The item count starts at 0 and AddHost raises it. DS_SETFONT obliges the template to
        // carry a point size and a typeface name after the title.
        DLGTEMPLATE header = {WS_POPUP | DS_SETFONT, 0, 0, 0, 0, 200, 120};
        Append(&header, sizeof(header));
        // Three zero words stand for no menu, the standard dialog class and an empty title.
        const WORD noMenuClassTitle[3] = {0, 0, 0};
        Append(noMenuClassTitle, sizeof(noMenuClassTitle));
        const WORD pointSize = 8;
        Append(&pointSize, sizeof(pointSize));
        AppendText(L"MS Shell Dlg");
    }

private:
    DLGTEMPLATE* Header() { return reinterpret_cast<DLGTEMPLATE*>(m_bytes.data()); }
    void Append(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    void AppendText(const wchar_t* text) { Append(text, (wcslen(text) + 1) * sizeof(wchar_t)); }
    void Align()
    {
        // The header part takes 18 + 6 + 2 + 26 = 52 bytes, already a multiple of 4, so the first
        // item needs no padding. A size of 54 would get two zero bytes.
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
    }
    std::vector<BYTE> m_bytes;
};

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the system set the default focus, and FALSE for all other
    // messages leaves them to the default handling.
    return message == WM_INITDIALOG;
}

} // namespace

TEST(OleControlWnd, OleControlWnd_DialogTemplateHost_CreatesItsControlAndBindsByItem)
{
    lxtest::TestControlRegistration registration;
    AfxEnableControlContainer();
    wchar_t clsid[64] = {};
    // A CLSID as text takes 39 characters with its braces and terminator, so 64 are enough.
    StringFromGUID2(lxtest::CLSID_LxTestControl, clsid, 64);
    HostDialogTemplate dialogTemplate;
    dialogTemplate.AddHost(1011, clsid);
    dialogTemplate.AddHost(1012, L"LxTest.NoSuchControl");
    // The dialog manager creates the items by class name, so the host's window class must be
    // registered by now. An item whose window cannot be created would make the whole dialog fail.
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate.Get(), nullptr,
                                             PlainDialogProc, 0);
    ASSERT_NE(nullptr, dialog) << "a host that cannot make its control must not stop the dialog";

    COleControlHost* host = COleControlHost::FromHandle(GetDlgItem(dialog, 1011));
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(S_OK, host->GetCreateResult());
    EXPECT_NE(nullptr, host->GetControlUnknown());
    EXPECT_TRUE(g_testControlLog.activated);
    // The second host has a window but no control. It keeps the reason, so the program can ask for
    // it once the dialog is up.
    COleControlHost* empty = COleControlHost::FromHandle(GetDlgItem(dialog, 1012));
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(CO_E_CLASSSTRING, empty->GetCreateResult());
    EXPECT_EQ(nullptr, empty->GetControlUnknown());
    EXPECT_EQ(nullptr, COleControlHost::FromHandle(dialog));

    {
        COleControlWnd control;
        // The wrapper binds to the host that the dialog already made. It must share that host's
        // control and creation result, and not create a second control.
        ASSERT_TRUE(control.SubclassDlgItem(1011, CWnd::FromHandle(dialog)));
        EXPECT_EQ(host->GetControlUnknown(), control.GetControlUnknown());
        EXPECT_EQ(S_OK, control.GetCreateResult());
        control.MoveWindow(0, 0, 64, 32);
        EXPECT_EQ(64, g_testControlLog.position.right);
        // The window belongs to the dialog, so the wrapper lets go of it before its own destructor
        // runs. The control then lives on until the dialog is destroyed.
        control.UnsubclassWindow();
    }
    DestroyWindow(dialog);
    EXPECT_TRUE(g_testControlLog.closed);
    EXPECT_TRUE(g_testControlLog.destroyed);
}
