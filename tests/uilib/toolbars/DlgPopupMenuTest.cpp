// Tests of the dialog popup menu: a library menu button opens a dialog in a popup menu's frame, and the dialog's
// OK or Cancel comes back to the button.
#include "ToolbarFixture.h"
#include "DlgPopupMenuTestResource.h"

#include "tests/TestApp.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/MenuButton.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/DlgPopupMenu.h"

namespace {

class CPickDialog : public CLxDialog {
    DECLARE_DYNCREATE(CPickDialog)
};
IMPLEMENT_DYNCREATE(CPickDialog, CLxDialog)

// A menu button that records what its popup dialog reported.
class RecordingMenuButton : public CLxMenuButton {
public:
    std::vector<BOOL> closes;
    // The dialogs handed to the hook, and whether each had a window then.
    std::vector<CWnd*> preparedDialogs;
    std::vector<BOOL> preparedWithWindow;
    void OnBeforeShowPopupDialog(CWnd* dialog) override
    {
        preparedDialogs.push_back(dialog);
        preparedWithWindow.push_back(dialog->GetSafeHwnd() != nullptr);
    }
    void OnClosePopupDialog(BOOL accepted, LPARAM value) override
    {
        closes.push_back(accepted);
        CLxMenuButton::OnClosePopupDialog(accepted, value);
    }
};

// An edit that records whether its popup dialog had a window when handed to the hook.
class RecordingEdit : public CLxEdit {
public:
    std::vector<BOOL> preparedWithWindow;
    void OnBeforeShowPopupDialog(CWnd* dialog) override
    {
        preparedWithWindow.push_back(dialog->GetSafeHwnd() != nullptr);
    }
};

class DlgPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolBarStatics();
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        ASSERT_TRUE(
            button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 44), &frame, 1001));
        PumpAppMessages(40);
    }
    void TearDown() override
    {
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->DestroyWindow();
        PumpAppMessages(40);
        if (button.GetSafeHwnd() != nullptr)
            button.DestroyWindow();
        frame.DestroyWindow();
        PumpAppMessages(20);
    }

    // Opens the dialog popup below the button; the open menu or null.
    CLxDlgPopupMenu* Open(CRuntimeClass* dialogClass = RUNTIME_CLASS(CPickDialog), BOOL resizable = FALSE)
    {
        CRect rect;
        button.GetWindowRect(rect);
        auto* popup = new CLxDlgPopupMenu(&button, dialogClass, IDD_PICK_DIALOG);
        if (resizable)
            popup->EnableResize(1, 1);
        button.popupDialog = popup;
        if (!popup->CreatePopup(&button, rect.left, rect.bottom, nullptr)) {
            button.popupDialog = nullptr;
            return nullptr;
        }
        PumpAppMessages(60);
        return popup;
    }

    ToolbarFrame frame;
    RecordingMenuButton button;
};

TEST_F(DlgPopupMenuTest, HostsTheDialogAsWideAsItBelowAnEmptyHiddenItemBar)
{
    CLxDlgPopupMenu* popup = Open();
    ASSERT_NE(nullptr, popup);
    CLxDialog* dialog = popup->GetDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
    EXPECT_EQ(static_cast<CWnd*>(popup), dialog->GetParent());
    EXPECT_TRUE(dialog->IsWindowVisible());
    CRect dialogRect;
    dialog->GetWindowRect(dialogRect);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    // The dialog is wider than an empty menu: the popup takes its width and keeps it inside, the dialog as large
    // as its template makes it on its own.
    CPickDialog alone;
    ASSERT_TRUE(alone.Create(IDD_PICK_DIALOG, &frame));
    CRect aloneRect;
    alone.GetWindowRect(aloneRect);
    alone.DestroyWindow();
    EXPECT_EQ(aloneRect.Size(), dialogRect.Size());
    EXPECT_GE(popupRect.Width(), dialogRect.Width());
    EXPECT_TRUE(popupRect.PtInRect(dialogRect.TopLeft()));
    EXPECT_LE(dialogRect.right, popupRect.right);
    EXPECT_LE(dialogRect.bottom, popupRect.bottom);
    // The item bar answers for the menu, holds nothing and is not shown.
    CLxPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CLxDlgPopupMenuBar)));
    EXPECT_EQ(0, bar->GetCount());
    EXPECT_FALSE(bar->IsWindowVisible());
    // The menu is placed against the button.
    CRect area;
    EXPECT_EQ(static_cast<CWnd*>(&button), popup->GetParentButtonRect(area));
    EXPECT_EQ(CRect(0, 0, 100, 24), area);
    // The dialog's owner is the top-level frame.
    EXPECT_EQ(static_cast<CWnd*>(&frame), dialog->GetOwner());
}

TEST_F(DlgPopupMenuTest, DraggingTheGripperResizesTheDialogByTheSameAmount)
{
    CLxDlgPopupMenu* popup = Open(RUNTIME_CLASS(CPickDialog), TRUE);
    ASSERT_NE(nullptr, popup);
    CLxDialog* dialog = popup->GetDialog();
    CRect popupBefore;
    popup->GetWindowRect(popupBefore);
    CRect dialogBefore;
    dialog->GetWindowRect(dialogBefore);
    // A press on the gripper's corner left of the shadow keeps the width; the drag goes 24 pixels down.
    const CRect framed = popup->FramedArea();
    CPoint grip(framed.right - popup->GetBorderSize() - popup->GetShadowDepth(), framed.bottom + 4);
    popup->ClientToScreen(&grip);
    ASSERT_TRUE(DragThroughScreenPoints({grip, grip + CSize(0, 12), grip + CSize(0, 24)}));
    PumpAppMessages(60);
    CRect popupAfter;
    popup->GetWindowRect(popupAfter);
    CRect dialogAfter;
    dialog->GetWindowRect(dialogAfter);
    // The popup follows the cursor (the press lay a few pixels inside the gripper), no further: its smallest
    // size is the size it opened with, not that plus the dialog once more.
    const int grown = popupAfter.Height() - popupBefore.Height();
    EXPECT_GE(grown, 18);
    EXPECT_LE(grown, 30);
    EXPECT_EQ(grown, dialogAfter.Height() - dialogBefore.Height());
    EXPECT_EQ(popupAfter.Width() - popupBefore.Width(), dialogAfter.Width() - dialogBefore.Width());
}

TEST_F(DlgPopupMenuTest, OkAndCancelReachTheButtonAndCloseThePopup)
{
    struct Case {
        int control;
        BOOL accepted;
    };
    const Case cases[] = {{IDOK, TRUE}, {IDCANCEL, FALSE}};
    for (const Case& c : cases) {
        button.closes.clear();
        CLxDlgPopupMenu* popup = Open();
        ASSERT_NE(nullptr, popup);
        const HWND popupWindow = popup->GetSafeHwnd();
        CWnd* control = popup->GetDialog()->GetDlgItem(c.control);
        ASSERT_NE(nullptr, control);
        CRect rect;
        control->GetWindowRect(rect);
        ClickScreenPoint(rect.CenterPoint());
        EXPECT_EQ(std::vector<BOOL>{c.accepted}, button.closes) << c.control;
        EXPECT_FALSE(::IsWindow(popupWindow)) << c.control;
        // The popup told the button it went away.
        EXPECT_EQ(nullptr, button.popupDialog) << c.control;
    }
}

TEST_F(DlgPopupMenuTest, ADroppedComboInsideKeepsThePopupOpen)
{
    CLxDlgPopupMenu* popup = Open();
    ASSERT_NE(nullptr, popup);
    auto* combo = static_cast<CComboBox*>(popup->GetDialog()->GetDlgItem(IDC_PICK_COMBO));
    ASSERT_NE(nullptr, combo);
    combo->AddString(L"One");
    combo->AddString(L"Two");
    EXPECT_FALSE(popup->HasActiveChildPopup());
    combo->SetFocus();
    combo->ShowDropDown(TRUE);
    PumpAppMessages(40);
    EXPECT_TRUE(popup->HasActiveChildPopup());
    combo->ShowDropDown(FALSE);
    EXPECT_FALSE(popup->HasActiveChildPopup());
}

TEST_F(DlgPopupMenuTest, WithoutALibraryDialogClassThePopupIsNotMade)
{
    for (CRuntimeClass* dialogClass : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CLxToolbarButton)}) {
        EXPECT_EQ(nullptr, Open(dialogClass));
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    }
}

// A menu whose commands go to a library dialog is known to that dialog while it is open (the dialog then hands it
// the keys and watches clicks outside it), and forgotten once it closes.
TEST_F(DlgPopupMenuTest, ALibraryDialogKnowsTheMenuOpenForItUntilItCloses)
{
    CPickDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PICK_DIALOG, &frame));
    for (BOOL closeMenu : {TRUE, FALSE}) {
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, 1001, L"One");
        auto* menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&dialog, 300, 200, items, FALSE, TRUE));
        EXPECT_EQ(menu, GetActivePopupMenu());
        if (closeMenu)
            menu->CloseMenu();
        else
            menu->SendMessage(WM_CLOSE);
        EXPECT_EQ(nullptr, GetActivePopupMenu());
        EXPECT_EQ(nullptr, CLxDialogLinks::activeMenu) << closeMenu;
    }
    dialog.DestroyWindow();
}

// A menu opened for a frame is the process's active menu for every library dialog too: a modeless dialog swallows
// the Alt key's release while it is open, and lets it through once the menu has closed.
TEST_F(DlgPopupMenuTest, AMenuOpenForTheFrameIsKnownToALibraryDialog)
{
    CPickDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PICK_DIALOG, &frame));
    MSG altUp{dialog.GetSafeHwnd(), WM_SYSKEYUP, VK_MENU, 0, 0, {}};
    EXPECT_FALSE(dialog.m_impl.PreTranslateMessage(&altUp)) << "no menu yet";
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 1001, L"One");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(&frame, 300, 200, items, FALSE, TRUE));
    EXPECT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    EXPECT_EQ(menu, GetActivePopupMenu()) << "the dialogs see the frame's menu";
    EXPECT_TRUE(dialog.m_impl.PreTranslateMessage(&altUp)) << "swallowed while the menu is open";
    menu->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, GetActivePopupMenu());
    EXPECT_FALSE(dialog.m_impl.PreTranslateMessage(&altUp)) << "the menu closed";
    dialog.DestroyWindow();
}

// The dialog popup menu that holds the dialog, checked to open right below its owner; nullptr if there is none.
CLxDlgPopupMenu* PopupBelow(CWnd& owner, CWnd* dialog)
{
    auto* popup = DYNAMIC_DOWNCAST(CLxDlgPopupMenu, dialog->GetParent());
    if (popup == nullptr) {
        ADD_FAILURE() << "the dialog is not in a dialog popup menu";
        return nullptr;
    }
    EXPECT_EQ(static_cast<CWnd*>(popup->GetDialog()), dialog);
    CRect ownerRect;
    owner.GetWindowRect(ownerRect);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    EXPECT_EQ(ownerRect.bottom, popupRect.top);
    return popup;
}

// Clicks the dialog's OK button: the popup closes.
void ClickOkAndExpectClosed(CLxDlgPopupMenu* popup)
{
    const HWND popupWindow = popup->GetSafeHwnd();
    CRect ok;
    popup->GetDialog()->GetDlgItem(IDOK)->GetWindowRect(ok);
    ClickScreenPoint(ok.CenterPoint());
    EXPECT_FALSE(::IsWindow(popupWindow));
}

TEST_F(DlgPopupMenuTest, AnEditsPopupBrowseOpensItsDialogInADialogPopupMenu)
{
    RecordingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 80, 220, 102), &frame, 1002));
    edit.EnablePopupDialogButton(RUNTIME_CLASS(CPickDialog), IDD_PICK_DIALOG);
    edit.OnBrowse();
    PumpAppMessages(60);
    ASSERT_NE(nullptr, edit.popupDialog);
    EXPECT_EQ(std::vector<BOOL>{FALSE}, edit.preparedWithWindow) << "the dialog is prepared before it is made";
    CLxDlgPopupMenu* popup = PopupBelow(edit, edit.popupDialog);
    ASSERT_NE(nullptr, popup);
    ClickOkAndExpectClosed(popup);
    EXPECT_EQ(nullptr, edit.popupDialog);
    edit.DestroyWindow();
}

TEST_F(DlgPopupMenuTest, AMenuButtonWithADialogClassOpensTheDialogBelowItAndOkClosesIt)
{
    button.popupDialogClass = RUNTIME_CLASS(CPickDialog);
    button.popupDialogId = IDD_PICK_DIALOG;
    button.stayPressed = TRUE;
    button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    PumpAppMessages(60);
    ASSERT_NE(nullptr, button.popupDialog);
    CLxDlgPopupMenu* popup = PopupBelow(button, button.popupDialog);
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(button.menuShown);
    EXPECT_TRUE(button.pushed);
    EXPECT_EQ(std::vector<CWnd*>{button.popupDialog}, button.preparedDialogs);
    EXPECT_EQ(std::vector<BOOL>{FALSE}, button.preparedWithWindow) << "the dialog is prepared before it is made";
    ClickOkAndExpectClosed(popup);
    EXPECT_EQ(std::vector<BOOL>{TRUE}, button.closes);
    EXPECT_EQ(nullptr, button.popupDialog);
    EXPECT_FALSE(button.menuShown);
    EXPECT_FALSE(button.pushed);
}

// The switch an edit or a menu button keeps for its popup dialog makes the popup resizable: its gripper answers the
// hit test, and dragging it resizes the dialog with the popup.
TEST_F(DlgPopupMenuTest, AnEditsOrMenuButtonsResizableSwitchGivesItsPopupAGripper)
{
    RecordingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 80, 220, 102), &frame, 1002));
    struct Case {
        const char* owner;
        BOOL resizable;
    };
    const Case cases[] = {{"edit", TRUE}, {"edit", FALSE}, {"menu button", TRUE}, {"menu button", FALSE}};
    for (const Case& c : cases) {
        const BOOL isEdit = c.owner[0] == 'e';
        CWnd* dialog = nullptr;
        if (isEdit) {
            edit.EnablePopupDialogButton(RUNTIME_CLASS(CPickDialog), IDD_PICK_DIALOG, c.resizable);
            edit.OnBrowse();
            PumpAppMessages(60);
            dialog = edit.popupDialog;
        } else {
            button.popupDialogClass = RUNTIME_CLASS(CPickDialog);
            button.popupDialogId = IDD_PICK_DIALOG;
            button.popupResizable = c.resizable;
            button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
            PumpAppMessages(60);
            dialog = button.popupDialog;
        }
        ASSERT_NE(nullptr, dialog) << c.owner;
        auto* popup = DYNAMIC_DOWNCAST(CLxDlgPopupMenu, dialog->GetParent());
        ASSERT_NE(nullptr, popup) << c.owner;
        EXPECT_EQ(c.resizable, popup->IsResizable()) << c.owner << " " << c.resizable;
        // The gripper's corner, left of the shadow.
        const CRect framed = popup->FramedArea();
        CPoint grip(framed.right - popup->GetBorderSize() - popup->GetShadowDepth(), framed.bottom + 4);
        popup->ClientToScreen(&grip);
        const LRESULT hit = popup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y));
        EXPECT_EQ(c.resizable, hit == HTBOTTOMRIGHT) << c.owner << " " << c.resizable << " hit " << hit;
        if (c.resizable) {
            CRect popupBefore;
            popup->GetWindowRect(popupBefore);
            CRect dialogBefore;
            dialog->GetWindowRect(dialogBefore);
            ASSERT_TRUE(DragThroughScreenPoints({grip, grip + CSize(0, 12), grip + CSize(0, 24)}));
            PumpAppMessages(60);
            CRect popupAfter;
            popup->GetWindowRect(popupAfter);
            CRect dialogAfter;
            dialog->GetWindowRect(dialogAfter);
            const int grown = popupAfter.Height() - popupBefore.Height();
            EXPECT_GE(grown, 18) << c.owner;
            EXPECT_LE(grown, 30) << c.owner;
            EXPECT_EQ(grown, dialogAfter.Height() - dialogBefore.Height()) << c.owner;
            // Dragged far up, it shrinks, but stops at its smallest size: the menu with the whole dialog below.
            const CPoint lowered = grip + CSize(0, grown);
            ASSERT_TRUE(DragThroughScreenPoints({lowered, lowered - CSize(0, 40), lowered - CSize(0, 80)}));
            PumpAppMessages(60);
            CRect popupShrunk;
            popup->GetWindowRect(popupShrunk);
            EXPECT_LT(popupShrunk.Height(), popupAfter.Height()) << c.owner;
            EXPECT_GE(popupShrunk.Height(), popupBefore.Height()) << c.owner;
            EXPECT_EQ(popupBefore.Width(), popupShrunk.Width()) << c.owner;
        }
        const HWND popupWindow = popup->GetSafeHwnd();
        popup->SendMessage(WM_CLOSE);
        PumpAppMessages(40);
        ASSERT_FALSE(::IsWindow(popupWindow)) << c.owner;
    }
    edit.DestroyWindow();
}

} // namespace
