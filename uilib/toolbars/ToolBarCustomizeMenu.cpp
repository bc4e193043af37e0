// CLxToolBar customisation menu: a button's context menu in customisation mode and its commands, the reset
// question and the selection of a bar that is hidden.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/Menu.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/MessageBox.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

namespace {

// The menu and strings with these ids are loaded with a CLxLocalResource in scope.
constexpr UINT kCustomizeMenuId = 16102;
constexpr UINT kUntitledString = 16104;
constexpr UINT kResetQuestionString = 16111;
// A menu opened from the keyboard stands this far inside the bar's top-left corner.
constexpr int kKeyboardMenuInset = 5;

// A FALSE gray leaves the item as it was and never enables it, so the conditions of several calls
// add up and a later call cannot undo an earlier one.
void GrayCustomizeItem(CMenu* menu, UINT command, BOOL gray = TRUE)
{
    if (gray)
        menu->EnableMenuItem(command, MF_BYCOMMAND | MF_GRAYED);
}

CString LoadLibraryString(UINT id)
{
    CLxLocalResource scope;
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

// The chosen command is not returned here: Windows sends it to this bar as WM_COMMAND, and
// OnCommand hands it to OnCustomizeCommand, which works on m_selectedIndex. The selection made
// here must therefore still stand when the command arrives.
void CLxToolBar::OnCustomizeContextMenu(CPoint screenPoint)
{
    if (!AllowsCustomizeDrag()) {
        ::MessageBeep((UINT)-1);
        return;
    }
    if (IsDragging() || m_stretching)
        return;
    HighlightButton(-1);
    SetFocus();
    const BOOL fromKeyboard = screenPoint == CPoint(-1, -1);
    // From the keyboard there is no point to hit-test: (-1, -1) would find no button and the menu would never
    // open, so the menu is for the selected button.
    int index = m_selectedIndex;
    if (fromKeyboard) {
        screenPoint = CPoint(kKeyboardMenuInset, kKeyboardMenuInset);
        ClientToScreen(&screenPoint);
    } else {
        // HitTest gives -1 over a separator or empty space; the null button further down then ends
        // the method without a menu.
        CPoint client = screenPoint;
        ScreenToClient(&client);
        index = HitTest(client);
    }
    SelectForCustomize(index);
    // The new selection's frame shows while its menu is open.
    InvalidateButton(index);
    UpdateWindow();
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return;
    if (!button->IsCustomizable()) {
        SelectForCustomize(-1);
        return;
    }
    if (!button->CanBeStored())
        return;
    CMenu menu;
    {
        CLxLocalResource scope;
        if (!menu.LoadMenu(kCustomizeMenuId))
            return;
    }
    // LoadMenu gives a menu bar, so its first submenu is what can be shown as a popup. The local
    // menu object keeps ownership, and the popup is valid until this method returns.
    CMenu* popup = CMenu::FromHandle(::GetSubMenu(menu.GetSafeHmenu(), 0));
    if (popup == nullptr || popup->GetSafeHmenu() == nullptr)
        return;
    GrayCustomizeItem(popup, kCustomizeResetCommand, button->IsLocked());
    if (!PrepareCustomizeMenu(button, popup))
        return;
    // ToggleGroupStart removes no hidden separator, so the command is grayed when the button in
    // front is hidden.
    const CLxToolbarButton* before = GetButton(index - 1);
    GrayCustomizeItem(popup, kCustomizeStartGroupCommand, before != nullptr && !before->IsVisible());
    ::TrackPopupMenu(popup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, m_hWnd,
                     nullptr);
}

// A button that returns nonzero from OnCustomizeMenu has arranged its look items itself and the
// defaults are skipped; the group item is set up in both cases. FALSE comes back for null
// arguments alone and means that no menu opens.
BOOL CLxToolBar::PrepareCustomizeMenu(CLxToolbarButton* button, CMenu* menu)
{
    if (button == nullptr || menu == nullptr)
        return FALSE;
    if (!button->OnCustomizeMenu(menu)) {
        GrayCustomizeItem(menu, kCustomizeCopyImageCommand, !button->m_showImage || button->GetImage() < 0);
        GrayCustomizeItem(menu, kCustomizeResetCommand, button->m_nID == 0 || button->m_nID == (UINT)-1);
        const BOOL horizontal = IsHorizontal();
        // A text label counts as text on a horizontal bar alone: with the image shown and
        // m_showText off, such a button is marked image-and-text there, but image-only on a
        // vertical bar.
        const BOOL showsText = button->m_showText || (button->m_textLabel && horizontal);
        UINT checked = kCustomizeImageCommand;
        if (showsText && button->m_showImage)
            checked = kCustomizeImageAndTextCommand;
        else if (button->m_showText && !button->m_showImage)
            checked = kCustomizeTextCommand;
        menu->CheckMenuRadioItem(kCustomizeImageCommand, kCustomizeImageAndTextCommand, checked, MF_BYCOMMAND);
        GrayCustomizeItem(menu, kCustomizeImageCommand, button->m_textLabel && horizontal);
        // Text is not optional in menu mode, so the three look items are grayed. Merely opening
        // the menu sets m_showText; no command has to be chosen.
        if (IsMenuMode(*button)) {
            for (UINT command : {kCustomizeImageCommand, kCustomizeTextCommand, kCustomizeImageAndTextCommand})
                GrayCustomizeItem(menu, command);
            button->m_showText = TRUE;
        }
    }
    const int index = ButtonToIndex(button);
    GrayCustomizeItem(menu, kCustomizeStartGroupCommand, index <= 0);
    const CLxToolbarButton* before = GetButton(index - 1);
    if (before != nullptr && (before->m_nStyle & kButtonSeparator))
        menu->CheckMenuItem(kCustomizeStartGroupCommand, MF_BYCOMMAND | MF_CHECKED);
    return TRUE;
}

// TRUE means that the command is used up, which includes a customisation command that finds no
// selected button. The range test relies on the reset command having the lowest id and the
// new-menu command the highest.
BOOL CLxToolBar::OnCustomizeCommand(UINT command)
{
    if (command < kCustomizeResetCommand || command > kCustomizeNewMenuCommand)
        return FALSE;
    CLxToolbarButton* button = GetButton(m_selectedIndex);
    if (button == nullptr)
        return TRUE;
    switch (command) {
    case kCustomizeResetCommand:
        ResetButtonLook(*button);
        break;
    case kCustomizeCopyImageCommand:
        CopyButtonImage(*button);
        break;
    case kCustomizeDeleteCommand:
        RemoveButton(m_selectedIndex);
        // After the removal the old index would stand for whichever button moved into the gap, so
        // the selection is dropped.
        m_selectedIndex = -1;
        AdjustSizeImmediate();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        break;
    case kCustomizeImageCommand:
        ShowButtonAs(*button, FALSE, TRUE);
        break;
    case kCustomizeTextCommand:
        ShowButtonAs(*button, TRUE, FALSE);
        break;
    case kCustomizeImageAndTextCommand:
        ShowButtonAs(*button, TRUE, TRUE);
        break;
    case kCustomizeStartGroupCommand:
        ToggleGroupStart();
        break;
    case kCustomizeAppearanceCommand:
        if (button->m_strText.IsEmpty())
            LoadDefaultButtonText(*button);
        if (RunAppearanceDialog(*button))
            RelayoutAfterCustomize();
        break;
    case kCustomizeNewMenuCommand: AddNewMenuButton(); break;
    default: break;
    }
    return TRUE;
}

// The dialog runs before the button joins the bar, so cancelling it leaves the bar unchanged.
// Until InsertButton succeeds the button belongs to this method, which deletes it on both early
// exits.
void CLxToolBar::AddNewMenuButton()
{
    auto* menuButton = new CLxToolbarMenuButton(0, nullptr, -1);
    menuButton->m_showText = TRUE;
    menuButton->m_showImage = FALSE;
    if (!RunAppearanceDialog(*menuButton)) {
        delete menuButton;
        return;
    }
    const int index = InsertButton(menuButton, m_selectedIndex);
    if (index < 0) {
        delete menuButton;
        return;
    }
    m_selectedIndex = index;
    RelayoutAfterCustomize();
    menuButton->OnClick(this, FALSE);
}

BOOL CLxToolBar::RunAppearanceDialog(CLxToolbarButton& button)
{
    CLxLocalResource scope;
    return LxCustomizeDialogServices().EditButtonAppearance(this, &button, IsMenuMode(button));
}

void CLxToolBar::ResetButtonLook(CLxToolbarButton& button)
{
    // A user tool's image is left alone. Any other command gets its default image back; if none is
    // listed the image is switched off, and the text is switched on below so that the button still
    // shows something.
    if (!LxCustomizeDialogServices().IsUserToolCommand(button.m_nID)) {
        int image = -1;
        if (DefaultImages.Lookup(button.m_nID, image)) {
            button.m_userImage = FALSE;
            button.SetImage(image);
            button.m_showImage = TRUE;
        } else {
            button.m_showImage = FALSE;
        }
    }
    button.m_showText = IsMenuMode(button) || !button.m_showImage;
    LoadDefaultButtonText(button);
    if (CLxCommandManager* commands = GetCommandManager())
        commands->ClearUserCmdImage(button.m_nID);
    RelayoutAfterCustomize();
}

void CLxToolBar::CopyButtonImage(const CLxToolbarButton& button)
{
    // A user tool's button shows the tool's icon: the customisation area copies it.
    if (LxCustomizeDialogServices().IsUserToolCommand(button.m_nID)) {
        LxCustomizeDialogServices().CopyUserToolIcon(button.m_nID);
        return;
    }
    CLxToolBarImages* strip = &Images;
    if (button.m_userImage)
        strip = UserImages != nullptr ? UserImages : &ScaledUserImages;
    CWaitCursor wait;
    // A strip scaled for the screen gives the image at its own size: a copy is loaded again unscaled.
    if (strip->GetScale() != 1.0) {
        CLxToolBarImages unscaled;
        // When the reload fails, or the new strip still reports another scale, the scaled image is
        // copied after all.
        if (strip->CopyTo(unscaled)) {
            unscaled.OnSysColorChange();
            if (unscaled.GetScale() == 1.0) {
                unscaled.CopyImageToClipboard(button.GetImage());
                return;
            }
        }
    }
    strip->CopyImageToClipboard(button.GetImage());
}

// The flags change before the dialog runs, so it works on the button in its new look; the old pair
// is kept for a cancel.
void CLxToolBar::ShowButtonAs(CLxToolbarButton& button, BOOL text, BOOL image)
{
    const BOOL oldText = button.m_showText;
    const BOOL oldImage = button.m_showImage;
    button.m_showText = text;
    button.m_showImage = image;
    // Without an image the appearance dialog chooses one; cancelling it cancels the change.
    if (image && button.GetImage() < 0 && !RunAppearanceDialog(button)) {
        button.m_showText = oldText;
        button.m_showImage = oldImage;
        return;
    }
    if (text && button.m_strText.IsEmpty())
        LoadDefaultButtonText(button);
    // There is no default text either. A button showing text alone would be blank, so it goes back
    // to showing its image.
    if (text && button.m_strText.IsEmpty()) {
        ::MessageBeep((UINT)-1);
        button.m_showText = FALSE;
        button.m_showImage = TRUE;
    }
    RelayoutAfterCustomize();
}

// With button 3 selected and no separator in front, the separator goes in at 3 and the button
// moves to 4, so the selection moves with it. A visible separator in front is removed instead; a
// hidden one stays.
void CLxToolBar::ToggleGroupStart()
{
    const int index = m_selectedIndex;
    const CLxToolbarButton* before = GetButton(index - 1);
    if (index <= 0 || before == nullptr)
        return;
    if (!(before->m_nStyle & kButtonSeparator)) {
        if (InsertSeparator(index) >= 0)
            m_selectedIndex = index + 1;
    } else if (before->IsVisible()) {
        RemoveButton(index - 1);
    }
    RelayoutAfterCustomize();
}

void CLxToolBar::RelayoutAfterCustomize()
{
    AdjustLayout();
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcFixedSize(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

LRESULT CLxToolBar::OnPromptReset(WPARAM, LPARAM)
{
    CString name;
    GetWindowText(name);
    // A title made of blanks counts as no title, and the question then uses the library's own
    // string as the name.
    name.Trim();
    if (name.IsEmpty())
        name = LoadLibraryString(kUntitledString);
    CString question;
    question.Format(LoadLibraryString(kResetQuestionString), static_cast<LPCTSTR>(name));
    const UINT style = MB_OKCANCEL | MB_ICONWARNING;
    const int answer = g_globalUiData.styledBuiltInDialogs ? ShowMessageBox(m_hWnd, question, nullptr, style)
                                                          : MessageBox(question, nullptr, style);
    if (answer == IDOK)
        RestoreOriginalState();
    return 0;
}

void CLxToolBar::OnShowWindow(BOOL show, UINT status)
{
    CLxBaseToolBar::OnShowWindow(show, status);
    // Locked bars too: the Toolbars page lists them, and their check boxes must follow the bars.
    if (CustomizeModeActive)
        LxCustomizeDialogServices().OnShowToolBar(this, show);
    // Hiding the bar that holds the selection drops it, so that a later command does not act on a
    // button that cannot be seen.
    if (!CustomizeModeActive || m_locked || show || SelectedToolBar != this)
        return;
    SelectedToolBar = nullptr;
    m_selectedIndex = -1;
}
