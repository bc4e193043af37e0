// The library dialog's life: modal and modeless runs, close objects, expanding, layout and placement.
#include "DialogsTestSupport.h"
#include "uilib/controls/Button.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/Group.h"
#include "uilib/controls/ProgressCtrl.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/controls/SliderCtrl.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/Static.h"
#include "uilib/dialogs/DialogControls.h"
#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace {

// Notes the accepted flag of each OnClosePopupDialog call. The log belongs to the test, so it can
// still be read after the dialog and this object are gone.
struct CloseRecorder : CLxClosePopupDialogImpl
{
    explicit CloseRecorder(std::vector<BOOL>& log) : calls(log) {}
    void OnClosePopupDialog(LPCTSTR, BOOL accepted, LPARAM) override { calls.push_back(accepted); }
    void OnDestroyPopupDialog() override {}
    // There is no parent area to report, so this answers nullptr, and the two text overrides do
    // nothing. The tests look at the accepted flags alone.
    CWnd* GetParentArea(CRect&) override { return nullptr; }
    void GetParentText(CString&) override {}
    void SetParentText(const CString&) override {}
    // A reference, so the vector has to outlive the recorder. The tests declare the log before the
    // dialog for that reason.
    std::vector<BOOL>& calls;
};

const wchar_t kPlacementKey[] = L"Software\\LxDialogsTest\\Placement";

// RegDeleteKeyW does not delete a key that still has subkeys, so the Placement key goes first and
// its parent second. The results are ignored, which lets a test call this whether or not the keys
// exist.
void DeletePlacementKey()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kPlacementKey);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\LxDialogsTest");
}

} // namespace

// DoModal does not return until the dialog ends, so closeCommand has to be set before the call.
// Each case expects the command's own id back: a dialog closed by IDCANCEL returns IDCANCEL.
TEST(LxDialog, RunsModalUntilTheCommandPostedAtInitialisation)
{
    struct Case
    {
        UINT command;
        INT_PTR result;
    } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        TestDialog dialog;
        dialog.closeCommand = c.command;
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(1, dialog.initCount);
        // Once DoModal is back the window is destroyed and the C++ object must no longer hold its
        // handle.
        EXPECT_EQ(nullptr, dialog.GetSafeHwnd());
    }
}

namespace {

// The control's visual-manager switch, or -1 when no library object took the control over.
int VisualManagerModeOf(CWnd* object)
{
    // dynamic_cast of a null pointer gives null, so a control without a C++ object falls through
    // all the tests to the -1 at the end.
    if (auto* button = dynamic_cast<CLxButton*>(object))
        return button->visualManagerMode;
    if (auto* label = dynamic_cast<CLxStatic*>(object))
        return label->visualManagerMode;
    if (auto* edit = dynamic_cast<CLxEdit*>(object))
        return edit->visualManagerMode;
    if (auto* combo = dynamic_cast<CLxComboBox*>(object))
        return combo->visualManagerMode;
    if (auto* group = dynamic_cast<CLxGroup*>(object))
        return group->visualManagerMode;
    if (auto* progress = dynamic_cast<CLxProgressCtrl*>(object))
        return progress->visualManagerMode;
    if (auto* slider = dynamic_cast<CLxSliderCtrl*>(object))
        return slider->visualManagerMode;
    if (auto* spin = dynamic_cast<CLxSpinButtonCtrl*>(object))
        return spin->visualManagerMode;
    if (dynamic_cast<CLxScrollBar*>(object) != nullptr)
        return FALSE; // keeps no visual-manager switch
    return -1;
}

// Records, once the modal dialog is initialised, which library class holds each control and in which mode.
struct StyleRecordingDialog : TestDialog
{
    BOOL OnInitDialog() override
    {
        // The base initialisation runs first, so that the walk below sees the controls as it left
        // them.
        const BOOL result = TestDialog::OnInitDialog();
        // GW_CHILD gives the first direct child and GW_HWNDNEXT its next sibling. Windows nested
        // inside a control, such as the edit part of a combo box, are not visited.
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            // FromHandlePermanent, unlike FromHandle, creates no temporary wrapper. A null answer
            // therefore means that no C++ object is attached to the control.
            CWnd* object = CWnd::FromHandlePermanent(child);
            // The map is keyed by control id, so two children with the same id would share one
            // entry and the later one would win.
            seen[::GetDlgCtrlID(child)] = {object != nullptr ? object->GetRuntimeClass()->m_lpszClassName : "",
                                           VisualManagerModeOf(object)};
        }
        return result;
    }
    // Control id to class name and visual-manager switch. It is filled while DoModal runs and read
    // after it returns, when the windows no longer exist.
    std::map<int, std::pair<std::string, int>> seen;
};

} // namespace

// The mode is switched on before DoModal, so initialisation already finds it. The edit 6106, for
// example, must be recorded as {"CLxEdit", TRUE} and the list box 6112 as {"", -1}.
TEST(LxDialog, ModalVisualManagerDialogStylesItsControls)
{
    StyleRecordingDialog dialog;
    dialog.EnableVisualManagerMode(TRUE);
    dialog.closeCommand = IDOK;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(dialog.IsVisualManagerStyle());
    // Every kind the mode takes over, in the mode; the scroll bar ignores the switch; the list box is left alone.
    const struct
    {
        int id;
        const char* kind;
        int mode;
    } expected[] = {{6101, "CLxStatic", TRUE},         {6102, "CLxStatic", TRUE},
                    {IDOK, "CLxButton", TRUE},         {IDCANCEL, "CLxButton", TRUE},
                    {6103, "CLxButton", TRUE},         {6104, "CLxButton", TRUE},
                    {6105, "CLxGroup", TRUE},          {6106, "CLxEdit", TRUE},
                    {6107, "CLxComboBox", TRUE},       {6108, "CLxProgressCtrl", TRUE},
                    {6109, "CLxSliderCtrl", TRUE},     {6110, "CLxScrollBar", FALSE},
                    {6111, "CLxSpinButtonCtrl", TRUE}, {6112, "", -1}};
    // Catches a child that the table does not list. It has to come before the loop, because
    // operator[] on the map inserts an entry for an id that was not recorded and would change the
    // size.
    ASSERT_EQ(std::size(expected), dialog.seen.size());
    for (const auto& e : expected) {
        // The recorded name is a std::string, so this compares the characters and not the
        // pointers.
        EXPECT_EQ(e.kind, dialog.seen[e.id].first) << e.id;
        EXPECT_EQ(e.mode, dialog.seen[e.id].second) << e.id;
    }
    EXPECT_EQ(0, dialog.m_impl.m_createdControls.GetSize()) << "released with the window";
}

// A modeless dialog returns from Create with its window alive. The test itself has to show it,
// pump its messages and destroy it.
TEST(LxDialog, RunsModelessAndTellsChildrenItsMode)
{
    TestDialog dialog;
    dialog.EnableVisualManagerMode(TRUE);
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // Library windows created later ask the dialog for its mode.
    CLxWnd late;
    ASSERT_TRUE(late.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &dialog, 6120));
    // The dialog's mode was set before its Create, so a child window made afterwards should end up
    // with the same switch.
    late.TakeVisualStyleFromParent(&dialog);
    EXPECT_TRUE(late.visualManagerMode);
    // The child window goes before its parent, while both C++ objects still exist.
    late.DestroyWindow();
    // The same command a Cancel button sends. Ending a modeless dialog hides its window but does
    // not destroy it, so the test checks visibility here and calls DestroyWindow itself.
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    PumpMessages();
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.DestroyWindow();
}

TEST(LxDialog, CloseObjectIsToldOnceOnOk)
{
    std::vector<BOOL> log;
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // The recorder is created with new and the test keeps no pointer to it. Its results are read
    // through the log.
    dialog.SetClosePopupDialog(new CloseRecorder(log));
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd())) << "the close object closes the popup, not the dialog";
    // The window is destroyed before the log is counted, so a second report made during
    // destruction would show up as a second entry.
    dialog.DestroyWindow();
    ASSERT_EQ(1u, log.size());
    EXPECT_TRUE(log[0]);
}

TEST(LxDialog, CloseObjectIsToldCancelledWhenDestroyedWithoutAnswer)
{
    std::vector<BOOL> log;
    {
        // The inner scope ends the dialog without OK or Cancel, so the report has to come from its
        // destruction. The log lives outside the scope and can be read afterwards.
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        dialog.SetClosePopupDialog(new CloseRecorder(log));
    }
    // One entry, FALSE: a dialog that goes away unanswered counts as cancelled.
    ASSERT_EQ(1u, log.size());
    EXPECT_FALSE(log[0]);
}

// The dialog starts expanded, so the first click collapses it. The test then expands it by a
// direct call, repeats that call, and finally asks for a collapse that has no height to work with.
TEST(LxDialog, ExpandButtonTogglesTheExpandablePart)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // IsWindowVisible also looks at the parents. With the dialog hidden, the edit would count as
    // invisible in both states.
    dialog.ShowWindow(SW_SHOW);
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), 6103);
    // The list holds window handles; the edit stands for the part that disappears when the dialog
    // is collapsed.
    dialog.m_expandableControls.AddTail(edit);
    dialog.m_expandButton = button;
    dialog.m_expandHeight = 40;
    dialog.m_collapsedText = L"More";
    dialog.m_expandedText = L"Less";
    CRect before;
    dialog.GetWindowRect(&before);
    // Has the form a button uses to notify its parent: the id in the low word, BN_CLICKED in the
    // high word and the button's handle in lParam.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(6103, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    CRect after;
    dialog.GetWindowRect(&after);
    EXPECT_FALSE(dialog.m_expanded);
    // The window loses exactly m_expandHeight: one that was 300 high is 260 high after collapsing.
    EXPECT_EQ(before.Height() - 40, after.Height());
    EXPECT_FALSE(::IsWindowVisible(edit));
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(button, BM_GETCHECK, 0, 0));
    wchar_t text[16] = {};
    ::GetWindowTextW(button, text, 16);
    EXPECT_STREQ(L"More", text);
    EXPECT_TRUE(dialog.Expand(TRUE));
    EXPECT_TRUE(::IsWindowVisible(edit));
    // Asking for the state the dialog is already in counts as success.
    EXPECT_TRUE(dialog.Expand(TRUE)) << "already expanded";
    // With an expand height of zero there is nothing to fold away, so Expand answers FALSE.
    dialog.m_expandHeight = 0;
    EXPECT_FALSE(dialog.Expand(FALSE));
    dialog.DestroyWindow();
}

// A plain button given as the expand button fits its new text, short or long, through the dialog's own object.
TEST(LxDialog, ExpandButtonFitsItsNewText)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.ShowWindow(SW_SHOW);
    HWND edit = ::GetDlgItem(dialog.GetSafeHwnd(), 6106);
    HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), 6103);
    // No C++ object holds the button at the start. The check at the end can therefore tell that
    // the dialog attached its own.
    ASSERT_EQ(nullptr, CWnd::FromHandlePermanent(button));
    dialog.m_expandableControls.AddTail(edit);
    dialog.m_expandButton = button;
    dialog.m_expandHeight = 40;
    dialog.m_collapsedText = L"Show every option of this dialog again";
    dialog.m_expandedText = L"Less";
    // Measures afresh at each call, so the same lambda serves before and after the text changes.
    auto width = [button] {
        RECT rect = {};
        ::GetWindowRect(button, &rect);
        return rect.right - rect.left;
    };
    const int before = width();
    ASSERT_TRUE(dialog.Expand(FALSE));
    const int wide = width();
    EXPECT_GT(wide, before);
    // Going back to the short text must make the button narrower again. A button that merely grew
    // to fit would pass the first comparison and fail this one.
    ASSERT_TRUE(dialog.Expand(TRUE));
    EXPECT_LT(width(), wide);
    // The dialog's member object is now attached to the button's handle, so the member has to live
    // as long as that window.
    EXPECT_EQ(&dialog.m_expandButtonObject, CWnd::FromHandlePermanent(button));
    dialog.DestroyWindow();
}

TEST(LxDialog, LayoutMakesTheDialogResizableWithAMinimumAndAGrip)
{
    TestDialog dialog;
    // A runtime class that is not a layout class is refused, and the failed call must leave no
    // layout behind.
    EXPECT_FALSE(dialog.EnableLayout(TRUE, RUNTIME_CLASS(CObject))) << "not a layout class";
    EXPECT_EQ(nullptr, dialog.m_impl.m_layout);
    // The layout is enabled before Create, so the frame styles checked below are already in place
    // when the window first appears.
    ASSERT_TRUE(dialog.EnableLayout(TRUE));
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_NE(0u, dialog.GetStyle() & WS_THICKFRAME);
    EXPECT_EQ(0u, dialog.GetStyle() & DS_MODALFRAME);
    CRect created;
    dialog.GetWindowRect(&created);
    // The structure starts zeroed, so a size found in ptMinTrackSize was put there while the
    // message was handled.
    MINMAXINFO info = {};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The size at creation becomes the minimum: a dialog created 400 by 300 reports 400 by 300
    // here.
    EXPECT_EQ(CPoint(created.Width(), created.Height()), CPoint(info.ptMinTrackSize));
    // Growing the window checks that the grip follows the corner and does not stay where it was at
    // creation.
    dialog.SetWindowPos(nullptr, 0, 0, created.Width() + 50, created.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    dialog.GetClientRect(&client);
    const CRect grip = dialog.m_impl.m_sizeGripRect;
    EXPECT_EQ(client.BottomRight(), grip.BottomRight());
    // The grip is as large as the square where two scroll bars meet. With 17 pixel bars and a
    // client area of 450 by 330 it spans (433, 313) to (450, 330).
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)), grip.Size());
    // The grip rectangle is in client coordinates, while WM_NCHITTEST carries a screen position,
    // so the point is converted. The answer HTBOTTOMRIGHT lets Windows start a diagonal resize
    // there.
    CPoint corner = grip.CenterPoint();
    dialog.ClientToScreen(&corner);
    EXPECT_EQ(HTBOTTOMRIGHT, dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)));
    dialog.DestroyWindow();
}

// Enabling the layout gives a child dialog neither a size grip nor a placement record, because its
// position belongs to its parent.
TEST(LxDialog, ChildDialogNeverShowsAGrip)
{
    TestDialog parent(kSizableDialog);
    ASSERT_TRUE(parent.Create(kSizableDialog));
    TestDialog child(kChildDialog, &parent);
    ASSERT_TRUE(child.EnableLayout(TRUE));
    ASSERT_TRUE(child.Create(kChildDialog, &parent));
    child.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(child.m_impl.m_sizeGripRect.IsRectEmpty());
    EXPECT_FALSE(child.m_impl.SavePlacement());
    // Even with saving switched on a child keeps no placement record.
    DeletePlacementKey();
    child.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
    EXPECT_FALSE(child.m_impl.LoadPlacement());
    EXPECT_FALSE(child.m_impl.SavePlacement());
    // The child is destroyed before the registry is examined, so a record written during
    // destruction would be noticed too.
    child.DestroyWindow();
    HKEY key = nullptr;
    // The key was deleted above, so a failure to open it shows that loading, saving and destroying
    // did not create it.
    EXPECT_NE(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, kPlacementKey, 0, KEY_READ, &key));
    if (key != nullptr)
        ::RegCloseKey(key);
    parent.DestroyWindow();
}

TEST(LxDialog, DragByClientAreaAnswersCaption)
{
    TestDialog dialog;
    dialog.EnableDragClientArea();
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // Moves the dialog to the screen's origin, so that the tested client point lies on the
    // display.
    dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    CPoint empty(380, 250);
    dialog.ClientToScreen(&empty);
    // The point must hit the dialog itself. If a control or a foreign window covers it, the hit
    // test would say nothing about the bare client area, and the test is skipped.
    if (::WindowFromPoint(empty) != dialog.GetSafeHwnd())
        GTEST_SKIP() << "the display driver keeps no window under the point";
    // HTCAPTION makes Windows treat a press at this point as one on the title bar, which moves the
    // window.
    EXPECT_EQ(HTCAPTION, dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(empty.x, empty.y)));
    dialog.DestroyWindow();
}

// With nullptr as the first argument the name is derived from the dialog template: a fixed prefix
// followed by the resource number, here 6002, or by the resource name.
TEST(DialogPlacement, KeyNamesFollowTheTemplate)
{
    CString key;
    TestDialog numbered(kSizableDialog);
    ASSERT_TRUE(numbered.m_impl.GetPlacementKey(nullptr, key));
    EXPECT_EQ(CString(L"DIRUDialog-6002"), key);
    TestDialog named(L"LX_NAMED_DIALOG");
    ASSERT_TRUE(named.m_impl.GetPlacementKey(nullptr, key));
    EXPECT_EQ(CString(L"DIRUDialog-LX_NAMED_DIALOG"), key);
    // A default-constructed dialog has no template to take a name from, so no key can be formed.
    CLxDialog none;
    EXPECT_FALSE(none.m_impl.GetPlacementKey(nullptr, key));
}

// Follows one record through its whole life: a first dialog writes it, the test reads it raw from
// the registry, and a second dialog object applies it when shown.
TEST(DialogPlacement, SavedRectangleIsRestoredOnTheNextShow)
{
    DeletePlacementKey();
    {
        TestDialog dialog(kSizableDialog);
        dialog.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
        ASSERT_TRUE(dialog.Create(kSizableDialog));
        dialog.SetWindowPos(nullptr, 123, 87, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Destroying the window is what writes the record; the test makes no call to
        // SavePlacement.
        dialog.DestroyWindow();
    }
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, kPlacementKey, 0, KEY_READ, &key));
    // Sixteen bytes hold one RECT, four 32-bit values of four bytes each.
    BYTE bytes[16] = {};
    DWORD size = sizeof(bytes), type = 0;
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(key, L"WindowRect", nullptr, &type, bytes, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    EXPECT_EQ(16u, size);
    DWORD show = 0;
    // RegQueryValueExW wrote the length of the previous value into size, so it must be set again
    // for the DWORD.
    size = sizeof(show);
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegQueryValueExW(key, L"ShowCmd", nullptr, &type, reinterpret_cast<BYTE*>(&show), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(static_cast<DWORD>(SW_SHOWNORMAL), show);
    ::RegCloseKey(key);
    RECT stored = {};
    // Copies the bytes into a real RECT, because reading the byte buffer through a RECT pointer
    // would depend on its alignment.
    memcpy(&stored, bytes, sizeof(stored));
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(123 + work.left, stored.left);
    EXPECT_EQ(87 + work.top, stored.top);

    // A new object that shares nothing with the first dialog but the registry key.
    TestDialog again(kSizableDialog);
    again.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
    ASSERT_TRUE(again.Create(kSizableDialog));
    again.ShowWindow(SW_SHOW);
    EXPECT_EQ(1, again.placementsApplied);
    EXPECT_TRUE(again.m_impl.m_placementRestored);
    CRect rect;
    again.GetWindowRect(&rect);
    EXPECT_EQ(CPoint(stored.left, stored.top), rect.TopLeft());
    // A later show must leave the window where it is. Otherwise each hide and show would throw it
    // back to the saved place.
    again.ShowWindow(SW_HIDE);
    again.ShowWindow(SW_SHOW);
    EXPECT_EQ(1, again.placementsApplied) << "restored once";
    again.DestroyWindow();
    // Comes after DestroyWindow, since saving is still on and destruction writes the record once
    // more.
    DeletePlacementKey();
}

// Without a record LoadPlacement reports FALSE and applies nothing, so the window keeps the place
// it was created at.
TEST(DialogPlacement, MissingRecordLeavesTheWindowAlone)
{
    DeletePlacementKey();
    TestDialog dialog(kSizableDialog);
    dialog.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
    ASSERT_TRUE(dialog.Create(kSizableDialog));
    EXPECT_FALSE(dialog.m_impl.LoadPlacement());
    EXPECT_EQ(0, dialog.placementsApplied);
    // Saving is switched off before the window is destroyed, so this test leaves no key behind for
    // the others.
    dialog.m_impl.m_savePlacement = FALSE;
    dialog.DestroyWindow();
}

namespace {

// Counts the pixels of exactly this colour, right and bottom edges excluded. Each comparison adds
// 0 or 1, so blended pixels at the edge of a glyph do not count.
int CountColor(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += surface.Color(x, y) == color;
    return count;
}

// Converts the control's screen rectangle to the dialog's client area, which is the coordinate
// system of the pictures taken here. The id must name an existing child.
CRect ChildRect(CWnd& dialog, UINT id)
{
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

} // namespace

TEST(DialogPicture, ControlsInTheirStates)
{
    // Bar colours of their own, so that what the look draws stands apart from what the system draws.
    GlobalUiData& ui = g_globalUiData;
    ui.barFaceColor = RGB(200, 220, 190);
    ui.barLightColor = RGB(0, 255, 255);
    ui.barDarkShadowColor = RGB(0, 0, 128);
    ui.barTextColor = RGB(120, 0, 60);
    // The brush holds its own copy of the colour, so it has to be remade after the change. The old
    // GDI object goes first, because CreateSolidBrush attaches a new handle to the same object.
    ui.brBarFace.DeleteObject();
    ui.brBarFace.CreateSolidBrush(ui.barFaceColor);
    struct Case
    {
        BOOL visualManager;
        COLORREF background;
        COLORREF labelText;
        // Whether the OK button's pixels are expected in the look's bar colours.
        bool lookDrawsOk;
    };
    const Case cases[] = {{FALSE, ui.GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_WINDOWTEXT), false},
                          {TRUE, ui.barFaceColor, ui.barTextColor, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visualManager);
        TestDialog dialog;
        dialog.EnableVisualManagerMode(c.visualManager);
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
        dialog.CheckDlgButton(6103, BST_CHECKED);
        dialog.CheckDlgButton(6104, BST_CHECKED);
        dialog.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        dialog.SetDlgItemText(6106, L"Edit text");
        dialog.SendDlgItemMessage(6107, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Combo item"));
        dialog.SendDlgItemMessage(6107, CB_SETCURSEL, 0);
        dialog.SendDlgItemMessage(6108, PBM_SETPOS, 60);
        dialog.SendDlgItemMessage(6109, TBM_SETPOS, TRUE, 40);
        dialog.SendDlgItemMessage(6112, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"List item"));
        // The focus is set last, so that OK is the default button when the picture is taken.
        dialog.GetDlgItem(IDOK)->SetFocus();
        dialog.m_impl.AddControlInfoTip(6106, L"An info tip", 4);
        CRect client;
        dialog.GetClientRect(&client);
        // The surface is as large as the client area, so client coordinates serve directly as
        // pixel positions.
        TestSurface picture(client.Width(), client.Height());
        PrintWindowClient(picture, dialog);
        EXPECT_TRUE(picture.SavePng(c.visualManager ? "controls_visual_manager" : "controls_plain"));
        // The dialog's background, the label's text, and the default OK button: drawn by the look (dark
        // default frame, raised light edge, bar face) in visual-manager mode, by the system otherwise.
        EXPECT_EQ(c.background, picture.Color(client.right - 3, client.bottom - 3));
        EXPECT_GT(CountColor(picture, ChildRect(dialog, 6101), c.labelText), 10);
        const CRect ok = ChildRect(dialog, IDOK);
        // Comparing a bool with a bool makes one line serve both cases: the colour must be there
        // when the look draws and must be absent when the system does.
        EXPECT_EQ(c.lookDrawsOk, picture.Color(ok.left, ok.top) == ui.barDarkShadowColor);
        EXPECT_EQ(c.lookDrawsOk, picture.Color(ok.left + 1, ok.top + 1) == ui.barLightColor);
        // More than half of the button has to be bar face. A button of 75 by 23 pixels has 1725,
        // so more than 862 must match.
        EXPECT_EQ(c.lookDrawsOk, CountColor(picture, ok, ui.barFaceColor) > ok.Width() * ok.Height() / 2);
        dialog.DestroyWindow();
    }
    // The colour data is global and outlives this test, so this call ends the changes made at the
    // top.
    ui.UpdateSysColors();
}

TEST(DialogPicture, BannerWithColourAndImage)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    dialog.SetBackgroundColor(RGB(255, 255, 255));
    ASSERT_TRUE(dialog.SetBackgroundImage(kBackgroundBitmap, 1));
    dialog.ShowWindow(SW_SHOW);
    CRect client;
    dialog.GetClientRect(&client);
    TestSurface picture(client.Width(), client.Height());
    PrintWindowClient(picture, dialog);
    EXPECT_TRUE(picture.SavePng("banner"));
    // The point lies at the right edge, a little above the middle. Finding white there shows that
    // the background colour fills what the image does not cover.
    EXPECT_EQ(RGB(255, 255, 255), picture.Color(client.right - 3, client.CenterPoint().y - 20));
    // The label is transparent: white shows between its letters.
    CRect label;
    dialog.GetDlgItem(6101)->GetWindowRect(&label);
    dialog.ScreenToClient(&label);
    EXPECT_EQ(RGB(255, 255, 255), picture.Color(label.right - 2, label.bottom - 2));
    dialog.DestroyWindow();
}


namespace {

// Counts the calls and then passes them on, so the dialog still lays out its controls as usual.
struct LayoutCountingDialog : TestDialog
{
    void AdjustControlsLayout() override
    {
        ++layoutCalls;
        TestDialog::AdjustControlsLayout();
    }
    int layoutCalls = 0;
};

} // namespace

TEST(LxDialog, EverySizeChangeAdjustsTheLayout)
{
    LayoutCountingDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    // Creation may already have adjusted the layout, so the test compares with the count reached
    // so far and not with zero.
    const int before = dialog.layoutCalls;
    dialog.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    // One change of size must cause exactly one adjustment; a second one would show up here as
    // well.
    EXPECT_EQ(before + 1, dialog.layoutCalls);
    EXPECT_FALSE(dialog.m_wasMaximized);
    dialog.DestroyWindow();
}

// The global right-to-left flag follows one window, the application's main window. The same dialog
// is therefore tried first as an ordinary window and then as the main one.
TEST(LxDialog, RightToLeftFollowsTheMainWindowDialog)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(kControlsDialog));
    CWinApp* app = AfxGetApp();
    CWnd* previousMain = app->m_pMainWnd;
    dialog.SetLayoutRTL(TRUE);
    EXPECT_FALSE(g_globalUiData.isRTL) << "not the main window";
    app->m_pMainWnd = &dialog;
    // The dialog is now the main window, so adding and then removing the extended style must
    // switch the global flag on and off.
    dialog.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(g_globalUiData.isRTL);
    dialog.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
    EXPECT_FALSE(g_globalUiData.isRTL);
    // The old main window is put back before the dialog is destroyed. MFC can post a quit message
    // when the main window goes, and the pointer would refer to a local object.
    app->m_pMainWnd = previousMain;
    dialog.DestroyWindow();
}

TEST(DialogPlacement, WindowSavedMaximisedIsRestoredMaximised)
{
    DeletePlacementKey();
    {
        TestDialog dialog(kSizableDialog);
        dialog.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
        ASSERT_TRUE(dialog.Create(kSizableDialog));
        dialog.ShowWindow(SW_SHOWMAXIMIZED);
        // Some displays do not maximise a window. No maximised record could be written there, so
        // the test is skipped.
        if (!dialog.IsZoomed())
            GTEST_SKIP() << "the display driver does not maximise";
        dialog.DestroyWindow();
    }
    TestDialog again(kSizableDialog);
    again.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
    ASSERT_TRUE(again.Create(kSizableDialog));
    // A plain SW_SHOW does not ask for a maximised window, so the zoomed state has to come from
    // the record.
    again.ShowWindow(SW_SHOW);
    EXPECT_TRUE(again.IsZoomed());
    again.m_impl.m_savePlacement = FALSE;
    again.DestroyWindow();
    DeletePlacementKey();
}

TEST(DialogPlacement, MaximisedRestoreKeepsTheNormalRectangleBelowATopTaskbar)
{
    // The work area is a setting of the whole desktop. The destructor puts it back on each way out
    // of the test, including the return made by GTEST_SKIP.
    struct WorkAreaRestorer
    {
        WorkAreaRestorer() { ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &original, 0); }
        ~WorkAreaRestorer() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &original, 0); }
        CRect original;
    } restorer;
    const CRect original = restorer.original;
    CRect shifted = original;
    // Leaves a strip of 40 pixels free at the top, as a taskbar there would.
    shifted.top += 40;
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &shifted, 0);
    // Reads the work area back, because the request may have had no effect.
    CRect now;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0);
    if (now != shifted)
        GTEST_SKIP() << "the work area cannot be moved here";
    DeletePlacementKey();
    CRect normal;
    {
        TestDialog dialog(kSizableDialog);
        dialog.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
        ASSERT_TRUE(dialog.Create(kSizableDialog));
        dialog.SetWindowPos(nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // GetWindowPlacement needs the length filled in. Its normal position counts from the work
        // area for a window that is not a tool window: with the work area starting at 40, screen
        // row 120 is row 80 here.
        WINDOWPLACEMENT before = {sizeof(before)};
        dialog.GetWindowPlacement(&before);
        normal = before.rcNormalPosition;
        // Maximised after the normal rectangle was noted, so the record has to carry both the
        // state and the rectangle underneath it.
        dialog.ShowWindow(SW_SHOWMAXIMIZED);
        dialog.DestroyWindow();
    }
    TestDialog again(kSizableDialog);
    again.m_impl.EnablePlacementSaving(TRUE, kPlacementKey);
    ASSERT_TRUE(again.Create(kSizableDialog));
    again.ShowWindow(SW_SHOW);
    WINDOWPLACEMENT placement = {sizeof(placement)};
    again.GetWindowPlacement(&placement);
    // The same normal position in the placement's own coordinates: a save and restore cycle does not drift.
    EXPECT_EQ(normal, CRect(placement.rcNormalPosition));
    EXPECT_TRUE(again.IsZoomed());
    again.m_impl.m_savePlacement = FALSE;
    again.DestroyWindow();
    DeletePlacementKey();
}
