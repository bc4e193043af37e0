// Library edit in a dialog: browse button modes with their pickers replaced by seams, prompt, search box, colours.
#include "ControlsDialog.h"
#include "EditsDialog.h"
#include "uilib/controls/ControlServices.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// googletest builds a new fixture object for each test, so the dialog and its controls start over
// and a test need not undo the button mode, text or prompt it set.
class EditBrowseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is dropped because only the call matters: the manager is asked for before the
        // dialog is made, so the request comes ahead of the first painting of its controls.
        CLxVisualManager::GetInstance();
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // dialog without a window.
        ASSERT_TRUE(dlg.CreateOnTop());
    }
    void TearDown() override { dlg.DestroyWindow(); }

    // Paints the frame so that the button's place is known, then clicks in its middle.
    void ClickButton(CLxEdit& edit)
    {
        // The button is painted with the frame, hence RDW_FRAME, and RDW_UPDATENOW finishes the
        // painting before the call returns. Without that, the next line could read a buttonRect
        // that is still empty or belongs to an earlier mode.
        edit.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        dlg.ClickAt(edit, edit.buttonRect.CenterPoint());
    }
    int ClientWidth(CWnd& wnd)
    {
        CRect client;
        wnd.GetClientRect(client);
        return client.Width();
    }

    CEditsDialog dlg;
};

TEST_F(EditBrowseTest, Button_TakesNonClientSpaceOnlyWhenEnabled)
{
    // The width is measured before the button is enabled, because the test checks the button only
    // by how much client width it takes and later gives back.
    const int plain = ClientWidth(dlg.browse);
    dlg.browse.EnableBrowseButton(TRUE, L"...");
    EXPECT_EQ(plain - dlg.browse.buttonWidth, ClientWidth(dlg.browse));
    EXPECT_EQ(g_globalUtils.ScaleByDPI(20), dlg.browse.buttonWidth) << "a label button has the minimum width";
    CRect window;
    dlg.browse.GetWindowRect(window);
    // WM_NCHITTEST takes screen coordinates, so the point comes from the window rectangle, not the
    // client one. It lies 4 pixels in from the right edge, at half height, to land on the button
    // and not on the edit's own border.
    const CPoint onButton(window.right - 4, window.CenterPoint().y);
    EXPECT_EQ(HTBORDER, dlg.browse.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)));
    dlg.browse.EnableBrowseButton(FALSE);
    EXPECT_EQ(plain, ClientWidth(dlg.browse));
    // The same point must now answer something else, which shows that the earlier HTBORDER came
    // from the button and not from the frame.
    EXPECT_NE(HTBORDER, dlg.browse.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onButton.x, onButton.y)));
}

TEST_F(EditBrowseTest, ButtonEnabledBeforeTheWindow_IsLaidOutAtSubclassing)
{
    SeamEdit edit;
    edit.EnableFileBrowseButton();
    // There is no window to measure yet, so enabling only stores the mode. The rectangle stays
    // empty until SubclassWindow attaches the edit to a real control.
    EXPECT_TRUE(edit.buttonRect.IsRectEmpty());
    HWND raw = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 150, 120, 22, dlg.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(5299)), nullptr, nullptr);
    ASSERT_TRUE(edit.SubclassWindow(raw));
    PumpMessages(dlg.m_hWnd);
    EXPECT_FALSE(edit.buttonRect.IsRectEmpty());
    // Only the margin of 8 is scaled and the image keeps its 16 pixels. Where scaling leaves the
    // numbers as they are, this gives 24, against the minimum of 20 for a label button.
    EXPECT_EQ(g_globalUtils.ScaleByDPI(8) + 16, edit.buttonWidth) << "a 16-pixel image makes the button wider";
    // The window must go while the edit object still lives, because after subclassing its messages
    // are routed to that object.
    edit.DestroyWindow();
}

TEST_F(EditBrowseTest, FileMode_ResultReachesTheEditAndTheOwner)
{
    dlg.browse.EnableFileBrowseButton(nullptr, nullptr, L"C:\\defaults");
    dlg.browse.SetWindowText(L"report.txt");
    dlg.browse.answer = L"C:\\chosen\\report.txt";
    // Setting the text above notifies the owner as well, so the record is emptied to keep only
    // what the click causes.
    dlg.commands.clear();
    ClickButton(dlg.browse);
    PumpMessages(dlg.m_hWnd);
    EXPECT_EQ(1, dlg.browse.fileCalls);
    EXPECT_STREQ(L"report.txt", dlg.browse.askedFile);
    EXPECT_STREQ(L"C:\\defaults", dlg.browse.askedFolder) << "a bare name opens in the default folder";
    CString text;
    dlg.browse.GetWindowText(text);
    EXPECT_STREQ(L"C:\\chosen\\report.txt", text);
    EXPECT_TRUE(dlg.browse.GetModify());
    // This has to be fatal: with fewer than two records, the iterators below would point before
    // the start of the vector.
    ASSERT_GE(dlg.commands.size(), 2u);
    // The owner hears EN_CHANGE then EN_UPDATE from the browse action after the edit's own notifications.
    const auto last = dlg.commands.end();
    EXPECT_EQ(std::make_pair(static_cast<UINT>(5202), static_cast<UINT>(EN_CHANGE)), *(last - 2));
    EXPECT_EQ(std::make_pair(static_cast<UINT>(5202), static_cast<UINT>(EN_UPDATE)), *(last - 1));
}

TEST_F(EditBrowseTest, FileMode_SplitsTheText)
{
    // Text that names an existing folder is expected back whole as the folder, with no file name,
    // so the first case needs a real directory instead of an invented path.
    const std::wstring existing = lxtest::ScratchDir("edit_browse");
    struct Case
    {
        CString text;
        const wchar_t* folder;
        const wchar_t* file;
    };
    // The last separator divides the text and is dropped: "C:\a\b.txt" gives "C:\a" and "b.txt".
    // In "\name.txt" nothing stands before the separator, so the folder is empty and the file part
    // keeps the backslash.
    const Case cases[] = {
        {existing.c_str(), existing.c_str(), L""},
        {L"name.txt", L"", L"name.txt"},
        {L"\\name.txt", L"", L"\\name.txt"},
        {L"C:\\a\\b.txt", L"C:\\a", L"b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        CString folder, file;
        CLxEdit::SplitFileText(c.text, folder, file);
        EXPECT_STREQ(c.folder, folder);
        EXPECT_STREQ(c.file, file);
    }
}

TEST_F(EditBrowseTest, FileMode_IllegalNameAndCancelChangeNothing)
{
    dlg.browse.EnableFileBrowseButton();
    // The wildcard makes the name illegal. The click must then end in the illegal-name hook,
    // before the picker seam is reached.
    dlg.browse.SetWindowText(L"*.txt");
    ClickButton(dlg.browse);
    EXPECT_EQ(1, dlg.browse.illegalCalls);
    EXPECT_EQ(0, dlg.browse.fileCalls) << "no dialog for a name with a wildcard";
    dlg.browse.SetWindowText(L"kept.txt");
    // The modify flag is cleared so that a TRUE after the click could come only from the browse
    // action.
    dlg.browse.SetModify(FALSE);
    dlg.browse.cancel = TRUE;
    // This comes after SetWindowText, whose own EN_UPDATE would otherwise spoil the count of zero
    // checked at the end.
    dlg.commands.clear();
    ClickButton(dlg.browse);
    PumpMessages(dlg.m_hWnd);
    CString text;
    dlg.browse.GetWindowText(text);
    EXPECT_STREQ(L"kept.txt", text);
    EXPECT_FALSE(dlg.browse.GetModify());
    EXPECT_EQ(0, dlg.CountCommands(5202, EN_UPDATE));
}

TEST_F(EditBrowseTest, FolderMode_StartsAtTheTextAndTakesTheChoice)
{
    dlg.browse.EnableFolderBrowseButton(L"Pick");
    dlg.browse.SetWindowText(L"C:\\start");
    dlg.browse.answer = L"C:\\picked";
    ClickButton(dlg.browse);
    EXPECT_EQ(1, dlg.browse.folderCalls);
    // The text in the edit is passed on as the starting folder, and the seam's answer then
    // replaces it.
    EXPECT_STREQ(L"C:\\start", dlg.browse.askedFolder);
    CString text;
    dlg.browse.GetWindowText(text);
    EXPECT_STREQ(L"C:\\picked", text);
}

TEST_F(EditBrowseTest, Press_DragOutAndBackDecidesTheAction)
{
    dlg.browse.EnableFolderBrowseButton();
    dlg.browse.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // buttonRect is in client coordinates even though the button lies beyond the client area, so
    // its centre can be sent in mouse messages without conversion.
    const CPoint on = dlg.browse.buttonRect.CenterPoint();
    // A point near the client's top left corner lies over the text, well away from the button at
    // the right edge.
    const CPoint off(2, 2);
    dlg.browse.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    EXPECT_TRUE(dlg.browse.buttonPushed);
    dlg.browse.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(off.x, off.y));
    EXPECT_FALSE(dlg.browse.buttonPushed) << "drawn released while the cursor is outside";
    dlg.browse.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(off.x, off.y));
    // The press began on the button but the release came outside it, so nothing runs.
    EXPECT_EQ(0, dlg.browse.folderCalls);
    dlg.browse.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    dlg.browse.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(off.x, off.y));
    // Coming back over the button presses it again. The action depends on where the mouse button
    // is released, not on whether the cursor ever left.
    dlg.browse.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    EXPECT_TRUE(dlg.browse.buttonPushed);
    dlg.browse.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(1, dlg.browse.folderCalls);
    // The capture must be given up with the release, or later mouse messages would still be
    // treated as part of this press.
    EXPECT_FALSE(dlg.browse.buttonCaptured);
}

TEST_F(EditBrowseTest, PopupMode_ButtonStaysPressedWhileTheDialogIsOpen)
{
    dlg.browse.EnablePopupDialogButton(nullptr, 0);
    CRect window;
    dlg.browse.GetWindowRect(window);
    // The button's pixels as printed now, in window coordinates.
    auto buttonPixels = [&] {
        // The client origin in screen coordinates, less the window origin, is the thickness of the
        // frame. Adding it turns buttonRect into window coordinates, the system WM_PRINT draws in:
        // with a frame of 2, a button at x 100 is found at x 102 of the surface.
        CRect client;
        dlg.browse.GetClientRect(client);
        dlg.browse.ClientToScreen(client);
        // A copy is moved, so the edit's own rectangle stays valid for the clicks that follow.
        CRect button = dlg.browse.buttonRect;
        button.OffsetRect(client.left - window.left, client.top - window.top);
        TestSurface surface(window.Width(), window.Height(), RGB(255, 0, 255));
        dlg.browse.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_NONCLIENT);
        std::vector<COLORREF> pixels;
        // Pixels are gathered row by row in a fixed order, so two pictures of the same button can
        // be compared as plain vectors.
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                pixels.push_back(surface.Color(x, y));
        return pixels;
    };
    dlg.browse.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const std::vector<COLORREF> released = buttonPixels();
    // The flag is set by hand to get a reference picture of the pressed look without opening
    // anything, and is put back before the real click.
    dlg.browse.buttonPushed = TRUE;
    const std::vector<COLORREF> pressed = buttonPixels();
    dlg.browse.buttonPushed = FALSE;
    // If both pictures were equal, the comparisons below would pass whatever was drawn, so the
    // test stops here in that case.
    ASSERT_NE(released, pressed) << "the pressed button is told from the released one";
    ClickButton(dlg.browse);
    ASSERT_EQ(&dlg.browse.popup, dlg.browse.popupDialog);
    EXPECT_TRUE(::IsWindow(dlg.browse.popup.m_hWnd));
    EXPECT_FALSE(dlg.browse.buttonPushed) << "the mouse button is up";
    EXPECT_EQ(pressed, buttonPixels()) << "drawn pressed while the dialog is open";
    ClickButton(dlg.browse);
    // The queue is emptied before the checks, so that a close which arrives as a posted message
    // has also been handled.
    PumpMessages(dlg.m_hWnd);
    EXPECT_EQ(nullptr, dlg.browse.popupDialog) << "a second click closes it";
    EXPECT_FALSE(::IsWindow(dlg.browse.popup.m_hWnd));
    EXPECT_EQ(released, buttonPixels()) << "drawn released once it closed";
}

TEST_F(EditBrowseTest, PopupMode_AnotherOpenPopupMenuClosesFirst)
{
    // A real window stands in for the menu, because the test tells from IsWindow whether it was
    // closed. WS_EX_NOACTIVATE keeps it from taking the activation from the dialog.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"Static", L"menu", WS_POPUP, 0, 0, 40, 20, nullptr,
                               nullptr));
    struct OpenMenu : CLxToolbarControlServices {
        // The handle is reported only while the window exists. Once it is closed the answer is
        // null, as if no menu were open.
        HWND ActivePopupMenuWindow() override { return ::IsWindow(window) ? window : nullptr; }
        HWND window = nullptr;
    } menus;
    menus.window = other.m_hWnd;
    // The previous services are kept because menus is a local object: left installed, the library
    // would hold a pointer to it after the test has returned.
    CLxToolbarControlServices* previous = LxSetToolbarControlServices(&menus);
    dlg.browse.EnablePopupDialogButton(nullptr, 0);
    ClickButton(dlg.browse);
    LxSetToolbarControlServices(previous);
    EXPECT_FALSE(::IsWindow(menus.window)) << "the open menu was told to close";
    EXPECT_EQ(&dlg.browse.popup, dlg.browse.popupDialog);
    // The second click closes the popup, so it is not left open when TearDown destroys the dialog.
    ClickButton(dlg.browse);
    PumpMessages(dlg.m_hWnd);
}

TEST_F(EditBrowseTest, CustomMode_AltDownRunsTheActionUnlessPasswordPeek)
{
    dlg.browse.EnableBrowseButton(TRUE, L"...");
    // Windows reports Alt+Down as WM_SYSKEYDOWN with VK_DOWN. The message is built by hand and
    // given straight to PreTranslateMessage, so no keyboard state or focus is needed.
    MSG msg = {dlg.browse.m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(dlg.browse.PreTranslateMessage(&msg));
    EXPECT_EQ(1, dlg.browse.browseCalls);
    dlg.browse.EnablePasswordPeekButton();
    // The same message now passes untranslated, since a peek button has no action for the key to
    // run.
    EXPECT_FALSE(dlg.browse.PreTranslateMessage(&msg));
    dlg.browse.EnableBrowseButton(FALSE);
    EXPECT_FALSE(dlg.browse.PreTranslateMessage(&msg)) << "no button, nothing to run";
    // One call in total: neither the peek mode nor the disabled button added another.
    EXPECT_EQ(1, dlg.browse.browseCalls);
}

TEST_F(EditBrowseTest, CalculatorMode_ValueAndTypedCharacters)
{
    struct ValueCase
    {
        const wchar_t* text;
        double value;
    };
    // Comma and point both serve as the decimal separator, whatever the locale, and text that is
    // no number counts as zero.
    const ValueCase values[] = {{L"2,5", 2.5}, {L"2.5", 2.5}, {L"abc", 0.0}, {L"", 0.0}, {L"-3", -3.0}};
    for (const ValueCase& c : values)
        EXPECT_DOUBLE_EQ(c.value, CLxEdit::CalculatorValueOf(c.text)) << CStringA(c.text).GetString();

    dlg.browse.EnableCalculatorButton();
    dlg.browse.SetWindowText(L"12");
    ClickButton(dlg.browse);
    EXPECT_EQ(1, dlg.browse.calculatorCalls);
    EXPECT_DOUBLE_EQ(12.0, dlg.browse.calculatorValue);

    struct CharCase
    {
        const wchar_t* text;
        // Equal values stand for a caret without a selection.
        int selStart, selEnd;
        wchar_t ch;
        BOOL accepted;
    };
    // A second separator is refused, so "1.5" takes no comma. A minus is accepted only at the
    // start: at 0 in "15", but not at 2. With all of "-15" selected it is accepted again, because
    // the old sign is about to be replaced. Backspace arrives as a character too and has to pass.
    const CharCase chars[] = {
        {L"1.5", 3, 3, L',', FALSE}, {L"15", 2, 2, L'.', TRUE}, {L"15", 2, 2, L'-', FALSE},
        {L"15", 0, 0, L'-', TRUE},   {L"-15", 0, 3, L'-', TRUE}, {L"15", 2, 2, L'a', FALSE},
        {L"15", 2, 2, L'\b', TRUE},  {L"15", 2, 2, L'7', TRUE},
    };
    for (const CharCase& c : chars) {
        dlg.browse.SetWindowText(c.text);
        // The selection is set after the text, because setting the text resets it.
        dlg.browse.SetSel(c.selStart, c.selEnd);
        EXPECT_EQ(c.accepted, dlg.browse.IsValidCalculatorChar(c.ch)) << CStringA(c.text).GetString() << " "
                                                                       << static_cast<char>(c.ch);
    }
    dlg.browse.SetWindowText(L"15");
    dlg.browse.SetSel(2, 2);
    // With the caret at the end of "15", the x is dropped and the 9 appended.
    dlg.Type(dlg.browse, L"x9");
    CString text;
    dlg.browse.GetWindowText(text);
    EXPECT_STREQ(L"159", text) << "the letter is swallowed before the edit sees it";
}

namespace {

// An edit whose balloon tips never show, so that an illegal name is reported in a message box.
class NoBalloonEdit : public CLxEdit {
protected:
    // FALSE is the control's own answer when a balloon could not be shown, so the caller takes its
    // fallback path. Other messages go on to the normal handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return message == EM_SHOWBALLOONTIP ? FALSE : CLxEdit::WindowProc(message, wParam, lParam);
    }
};

// The dialogs area's message box, recorded.
struct RecordedMessageBoxes : CLxDialogControlServices {
    // Answering IDOK at once keeps the test from waiting in a modal box. The text is copied into a
    // CString, so it outlives the caller's buffer.
    int ShowMessageBox(CWnd* owner, LPCTSTR text, UINT style) override
    {
        owners.push_back(owner);
        texts.push_back(text);
        styles.push_back(style);
        return IDOK;
    }
    // The three vectors grow together, so one index describes one call.
    std::vector<CWnd*> owners;
    std::vector<CString> texts;
    std::vector<UINT> styles;
};

// System message boxes of this thread other than the test's dialog are counted and closed.
HWND g_keptDialog = nullptr;
// These are globals because a timer callback and an enumeration callback without captures cannot
// reach the test's local variables.
int g_systemBoxes = 0;
// The modal loop of a message box dispatches WM_TIMER, so this runs while the box is blocking the
// test and can dismiss it.
void CALLBACK CloseSystemBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t name[16] = {};
            ::GetClassNameW(window, name, 16);
            // "#32770" is the window class of system dialogs and message boxes alike. The test's
            // own dialog can have it too and is therefore left out by handle.
            if (window != g_keptDialog && ::IsWindowVisible(window) && ::lstrcmpW(name, L"#32770") == 0) {
                ++g_systemBoxes;
                ::PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
            // TRUE keeps the enumeration going to the thread's next window.
            return TRUE;
        },
        0);
}

} // namespace

// When the balloon cannot show, the name is reported in the library's message box in visual-manager mode and in
// the framework's otherwise.
TEST_F(EditBrowseTest, IllegalFileName_WithoutBalloonUsesTheMessageBoxOfTheMode)
{
    NoBalloonEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 140, 150, 162), &dlg, 2991));
    RecordedMessageBoxes boxes;
    CLxDialogControlServices* previous = LxSetDialogControlServices(&boxes);
    g_keptDialog = dlg.m_hWnd;
    g_systemBoxes = 0;
    // The timer belongs to no window and ticks every 100 ms. Without it, the framework's box in
    // the second round would wait for a user.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, CloseSystemBoxes);
    CString name(L"a*b.txt");
    edit.visualManagerMode = TRUE;
    EXPECT_FALSE(edit.OnIllegalFileName(name));
    // The count is taken between the two rounds, so a box opened in the wrong mode cannot pass as
    // the expected one.
    const int systemBoxesInLookMode = g_systemBoxes;
    edit.visualManagerMode = FALSE;
    EXPECT_FALSE(edit.OnIllegalFileName(name));
    ::KillTimer(nullptr, timer);
    // The services are put back before the fatal check below, which could otherwise leave the test
    // with the library still pointing at the local recorder.
    LxSetDialogControlServices(previous);
    EXPECT_EQ(0, systemBoxesInLookMode);
    EXPECT_EQ(1, g_systemBoxes) << "the framework's box outside visual-manager mode";
    ASSERT_EQ(1u, boxes.owners.size()) << "the library's box in visual-manager mode only";
    EXPECT_EQ(static_cast<CWnd*>(&edit), boxes.owners[0]);
    EXPECT_EQ(0, boxes.texts[0].Find(L"a*b.txt\r\n"));
    // The name has 7 characters and the line break 2, so a length above 9 means that an
    // explanation follows the name.
    EXPECT_GT(boxes.texts[0].GetLength(), 9);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), boxes.styles[0]);
    edit.DestroyWindow();
}

TEST_F(EditBrowseTest, CalculatorMode_OpensAtTheRightEdgeOnlyForRightToLeftReading)
{
    struct Calculators : CLxColorsControlServices {
        // Only the requested place is of interest. Null is returned because no popup is opened.
        CWnd* OpenCalculatorPopup(CLxEdit*, double, const CStringList&, const CList<UINT, UINT>&, const CString&,
                                  CPoint point, BOOL rightAligned) override
        {
            at = point;
            right = rightAligned;
            return nullptr;
        }
        CPoint at;
        BOOL right = FALSE;
    } calculators;
    CLxColorsControlServices* previous = LxSetColorsControlServices(&calculators);
    struct Case {
        DWORD exStyle;
        BOOL atRight;
    };
    // Only the reading order moves the popup to the right. A mirrored layout alone keeps it at the
    // left edge of the window rectangle.
    for (const Case& c : {Case{0, FALSE}, Case{WS_EX_RTLREADING, TRUE}, Case{WS_EX_LAYOUTRTL, FALSE}}) {
        CLxEdit edit;
        ASSERT_TRUE(edit.CreateEx(c.exStyle, L"Edit", L"7", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 130, 32),
                                  &dlg, 4711));
        edit.EnableCalculatorButton();
        // The action is called directly, so this test needs neither painting nor a click.
        edit.OnBrowse();
        CRect window;
        edit.GetWindowRect(window);
        // The point is a lower corner of the window in screen coordinates. The edit is 120 pixels
        // wide, so the two possible corners cannot be confused.
        EXPECT_EQ(CPoint(c.atRight ? window.right : window.left, window.bottom), calculators.at) << c.exStyle;
        EXPECT_EQ(c.atRight, calculators.right) << c.exStyle;
        edit.DestroyWindow();
    }
    LxSetColorsControlServices(previous);
}

TEST_F(EditBrowseTest, Prompt_VisibleOnlyWhileEmptyAndUnfocused)
{
    dlg.prompt.SetPrompt(L"Type a name");
    // Focus is parked in another control, since the prompt hides as soon as the edit itself has
    // it.
    dlg.listBox.SetFocus();
    EXPECT_TRUE(dlg.prompt.IsPromptVisible());
    dlg.prompt.SetFocus();
    EXPECT_FALSE(dlg.prompt.IsPromptVisible());
    dlg.Type(dlg.prompt, L"a");
    dlg.listBox.SetFocus();
    EXPECT_FALSE(dlg.prompt.IsPromptVisible()) << "text hides the prompt after the focus left";
    dlg.prompt.SetOverlayText(L"Overlay");
    EXPECT_TRUE(dlg.prompt.IsPromptVisible()) << "an overlay shows over text";
    // The overlay belongs to the text it was laid over, so changing that text drops it.
    dlg.prompt.SetWindowText(L"ab");
    EXPECT_TRUE(dlg.prompt.overlayText.IsEmpty()) << "the first change removes the overlay";
}

TEST_F(EditBrowseTest, Prompt_TooWideGetsATooltip)
{
    dlg.listBox.SetFocus();
    dlg.prompt.SetPrompt(L"A prompt that is much too wide for this small edit control to show in full");
    // Whether the prompt fits is found out while painting, so the flag is read only after a forced
    // repaint, here and for the short prompt below.
    dlg.prompt.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(dlg.prompt.promptTruncated);
    EXPECT_NE(nullptr, dlg.prompt.toolTip);
    dlg.prompt.SetPrompt(L"Short");
    dlg.prompt.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(dlg.prompt.promptTruncated);
}

TEST_F(EditBrowseTest, SearchMode_ClearButtonEmptiesTheText)
{
    dlg.search.EnableSearchMode(TRUE, L"Search");
    EXPECT_EQ(CLxEdit::BrowseCustom, dlg.search.GetBrowseMode());
    dlg.search.SetWindowText(L"query");
    EXPECT_FALSE(dlg.search.isEmpty);
    // In search mode the button of a filled edit clears it, and isEmpty has to follow the text
    // both ways.
    ClickButton(dlg.search);
    CString text;
    dlg.search.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(dlg.search.isEmpty);
}

// Reads an edit's search-mode images.
struct SearchImages : CLxEdit {
    // A member named through the derived class may be used even if the base declares it protected.
    // The pointer still has the type of a CLxEdit member, so it works on dlg.search without a
    // cast.
    static constexpr CLxToolBarImages CLxEdit::*search = &SearchImages::searchImage;
    static constexpr CLxToolBarImages CLxEdit::*clear = &SearchImages::clearImage;
};

TEST_F(EditBrowseTest, SearchMode_ImagesShowOnlyTheirGlyphOverTheBackground)
{
    dlg.listBox.SetFocus();
    dlg.search.EnableSearchMode(TRUE, L"Search");
    // Pixels in the button face colour count as transparent, which lets the edit's background show
    // around the glyph.
    EXPECT_EQ(g_globalUiData.btnFaceColor, (dlg.search.*SearchImages::search).GetTransparentColor());
    EXPECT_EQ(g_globalUiData.btnFaceColor, (dlg.search.*SearchImages::clear).GetTransparentColor());
    dlg.search.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect window, client;
    dlg.search.GetWindowRect(window);
    dlg.search.GetClientRect(client);
    dlg.search.ClientToScreen(client);
    CRect button = dlg.search.buttonRect;
    // The frame offset turns the client-based rectangle into the window coordinates of the printed
    // surface.
    button.OffsetRect(client.left - window.left, client.top - window.top);
    TestSurface surface(window.Width(), window.Height(), RGB(255, 0, 255));
    dlg.search.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_NONCLIENT);
    // The corner of the button lies outside the glyph, so its colour serves as the background to
    // compare with.
    const COLORREF background = surface.Color(button.left, button.top);
    const int glyph = surface.CountColor(button, g_globalUiData.btnTextColor);
    EXPECT_GE(glyph, 20) << "the magnifier is drawn";
    // Pixels that differ from the background must all be glyph pixels: if 30 have the text colour,
    // exactly 30 may differ. One more would be a leftover of the image's own background.
    EXPECT_EQ(0, surface.CountOtherThan(button, background) - glyph) << "the image's own background shows";
}

TEST_F(EditBrowseTest, ColorTheme_BorderFramesInTheirColours)
{
    EditColorTheme theme;
    theme.border = RGB(200, 0, 0);
    theme.focusedBorder = RGB(0, 0, 200);
    dlg.themed.SetColorTheme(theme);
    dlg.listBox.SetFocus();
    CRect window;
    dlg.themed.GetWindowRect(window);
    TestSurface unfocused(window.Width(), window.Height(), RGB(255, 0, 255));
    dlg.themed.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(unfocused.Dc().GetSafeHdc()), PRF_NONCLIENT);
    // Column 0 at half height crosses the outer frame away from the corners, and column 1 crosses
    // the inner frame, which the theme leaves in the window colour.
    EXPECT_EQ(RGB(200, 0, 0), unfocused.Color(0, window.Height() / 2));
    EXPECT_EQ(g_globalUiData.windowColor, unfocused.Color(1, window.Height() / 2)) << "inner frame";
    dlg.themed.SetFocus();
    // A fresh surface is used so that no pixel of the unfocused picture can stand in for the
    // focused one.
    TestSurface focused(window.Width(), window.Height(), RGB(255, 0, 255));
    dlg.themed.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(focused.Dc().GetSafeHdc()), PRF_NONCLIENT);
    EXPECT_EQ(RGB(0, 0, 200), focused.Color(0, window.Height() / 2));
}

} // namespace
