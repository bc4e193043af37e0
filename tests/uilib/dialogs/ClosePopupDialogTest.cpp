// The close object of an edit's popup dialog: text, placement and what happens once the edit is gone.
#include "DialogsTestSupport.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/dialogs/ClosePopupDialog.h"

#include <gtest/gtest.h>

namespace {

// Records each close notice with its arguments, then passes it on, so the edit's normal handling
// still runs.
struct ClosingEdit : CLxEdit {
    void OnClosePopupDialog(BOOL accepted, LPARAM value) override
    {
        closes.push_back({accepted, value});
        CLxEdit::OnClosePopupDialog(accepted, value);
    }
    std::vector<std::pair<BOOL, LPARAM>> closes;
};

// A real edit inside a popup parent. Its text starts as "before", which makes an edit left
// unchanged easy to recognise.
struct EditHost {
    EditHost()
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(100, 100, 400, 300), nullptr, 0));
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 20, 160, 44), &parent, 6701));
        edit.SetWindowText(L"before");
    }
    ~EditHost()
    {
        // A test may already have destroyed the edit's window, so the handle is checked. The child
        // goes before its parent.
        if (edit.GetSafeHwnd() != nullptr)
            edit.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    ClosingEdit edit;
};

CString TextOf(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text;
}

} // namespace

TEST(ClosePopupDialog, OnlyAnAcceptedTextReachesTheEdit)
{
    // The text arrives when the close was accepted and there is a text; a null text leaves the
    // edit as it was even when accepted.
    struct Case {
        LPCTSTR text;
        BOOL accepted;
        LPCTSTR expected;
    } cases[] = {
        {L"chosen", TRUE, L"chosen"},
        {L"chosen", FALSE, L"before"},
        {nullptr, TRUE, L"before"},
        {nullptr, FALSE, L"before"},
    };
    for (const Case& c : cases) {
        EditHost host;
        CLxParentEditPtr close(&host.edit);
        close.OnClosePopupDialog(c.text, c.accepted, 42);
        EXPECT_STREQ(c.expected, TextOf(host.edit));
        // The edit is told once in every case, including a cancelled one. ASSERT stops the test
        // before closes[0] would be read from an empty list.
        ASSERT_EQ(1u, host.edit.closes.size());
        EXPECT_EQ(c.accepted, host.edit.closes[0].first);
        EXPECT_EQ(42, host.edit.closes[0].second);
    }
}

TEST(ClosePopupDialog, PlacesThePopupAgainstTheEditAndReadsItsText)
{
    EditHost host;
    CLxParentEditPtr close(&host.edit);
    CRect rect;
    EXPECT_EQ(&host.edit, close.GetParentArea(rect));
    CRect client;
    host.edit.GetClientRect(&client);
    CRect window;
    host.edit.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), rect.Size());
    // The area has the size of the whole window but is given in the edit's client coordinates, so
    // the border puts its origin at or before zero: a border one pixel wide gives -1, -1.
    EXPECT_LE(rect.left, 0);
    EXPECT_LE(rect.top, 0);
    close.SetParentText(L"new text");
    CString text;
    close.GetParentText(text);
    EXPECT_STREQ(L"new text", text);

    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    host.edit.popupDialog = &frame;
    close.OnDestroyPopupDialog();
    // The edit must forget the popup once it is told of its end, or it would keep a pointer to a
    // window that is gone.
    EXPECT_EQ(nullptr, host.edit.popupDialog);
    frame.DestroyWindow();
}

TEST(ClosePopupDialog, AnEditWithoutWindowIsLeftAlone)
{
    EditHost host;
    CLxParentEditPtr close(&host.edit);
    // The window goes but the C++ object stays, so the close object still holds a valid pointer
    // and has to look at the window handle.
    host.edit.DestroyWindow();
    close.OnClosePopupDialog(L"text", TRUE, 0);
    close.OnDestroyPopupDialog();
    CRect rect(1, 2, 3, 4);
    EXPECT_EQ(nullptr, close.GetParentArea(rect));
    // The string starts filled to show that a failed read leaves the caller's text alone instead
    // of emptying it.
    CString text = L"kept";
    close.GetParentText(text);
    EXPECT_STREQ(L"kept", text);
    close.SetParentText(L"ignored");
    EXPECT_TRUE(host.edit.closes.empty());
}

namespace {

struct ClosingMenuButton : CLxMenuButton {
    void OnClosePopupDialog(BOOL accepted, LPARAM value) override
    {
        closes.push_back({accepted, value});
        CLxMenuButton::OnClosePopupDialog(accepted, value);
    }
    std::vector<std::pair<BOOL, LPARAM>> closes;
};

} // namespace

// A dialog serving as a menu button's popup reports once how it closed: OK accepts, Cancel and a destruction
// without OK do not; the button's popup frame is closed and forgotten.
TEST(ClosePopupDialog, MenuButtonLearnsHowItsPopupDialogClosed)
{
    enum Way { Ok, Cancel, Destroyed };
    struct Case {
        Way way;
        BOOL accepted;
    } cases[] = {{Ok, TRUE}, {Cancel, FALSE}, {Destroyed, FALSE}};
    for (const Case& c : cases) {
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(100, 100, 400, 300), nullptr, 0));
        ClosingMenuButton button;
        ASSERT_TRUE(button.Create(L"Pick", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &parent, 6702));
        CWnd frame;
        ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        button.popupDialog = &frame;
        TestDialog dialog(kChildDialog, &frame);
        ASSERT_TRUE(dialog.Create(kChildDialog, &frame));
        // The close object is handed over to the dialog; the test keeps no pointer to it and does
        // not delete it.
        dialog.SetClosePopupDialog(new CLxParentMenuButtonPtr(&button));
        // OK and Cancel arrive as the commands their buttons would send. The third way sends
        // nothing and leaves the report to the destruction below.
        if (c.way == Ok)
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        else if (c.way == Cancel)
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        // After OK or Cancel this must not report a second time, which the count of one checks.
        dialog.DestroyWindow();
        ASSERT_EQ(1u, button.closes.size()) << c.way;
        EXPECT_EQ(c.accepted, button.closes[0].first) << c.way;
        EXPECT_EQ(nullptr, button.popupDialog);
        // The frame's closing may still be waiting in the message queue, so the queue is run
        // before the window is checked.
        PumpMessages();
        EXPECT_FALSE(::IsWindow(frame.m_hWnd)) << c.way;
        // Unlike an edit, the button keeps its own caption when the dialog is accepted.
        EXPECT_STREQ(L"Pick", TextOf(button));
        parent.DestroyWindow();
    }
}

TEST(ClosePopupDialog, MenuButtonWithoutWindowIsLeftAlone)
{
    // This button never gets a window, unlike the edit above, whose window existed and was
    // destroyed.
    ClosingMenuButton button;
    CLxParentMenuButtonPtr close(&button);
    close.OnClosePopupDialog(L"text", TRUE, 0);
    close.OnDestroyPopupDialog();
    CRect rect;
    EXPECT_EQ(nullptr, close.GetParentArea(rect));
    EXPECT_TRUE(button.closes.empty());
}
