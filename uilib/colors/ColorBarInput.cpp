// CLxColorBar's mouse and keys, the choice and whom it reaches, the other-colour dialog, command update, the
// archive record, tooltips and accessible names.
#include "framework/Pch.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/foundation/GlobalUtils.h"

#include "framework/CommonDialogs.h"
#include "uilib/colors/ColorDialog.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/foundation/AccessibleProxy.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/toolbars/PopupMenu.h"

#include <cstdlib>
#include <cstring>

// Turns mouse, key and command input on a bar of colour cells into one chosen colour and hands it
// to whoever asked for it. A release over a cell, or Return on the highlighted one, ends in
// OnButtonClick, which may run a dialog through ChooseOtherColor before DeliverColor picks the
// receiver: the opening menu button, the owner grid, or the bar itself with its command. A set
// ownerGrid also changes how the bar reacts to the mouse leaving, outside clicks and its own
// destruction. Dialogs and command handlers can destroy the bar, so its window is checked after
// them before members are used again.
BEGIN_MESSAGE_MAP(CLxColorBar, CLxPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

namespace {

// The command-update record of a colour bar: keeps the state an update handler asked for.
class CLxColorCCmdUI : public CCmdUI {
public:
    // The base version would enable or disable the m_pOther window, here the whole bar; this one
    // just records the answer for UpdateCommandUI to apply to the cells.
    void Enable(BOOL on) override
    {
        enabled = on;
        // Tells DoUpdate that a handler has decided, so it does not replace the answer with its
        // own check for a command handler.
        m_bEnableChanged = TRUE;
    }
    // Stays TRUE when an update handler runs without calling Enable.
    BOOL enabled = TRUE;
};

} // namespace

// ---- Mouse and keys ----

void CLxColorBar::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsCustomizing())
        CLxToolBar::OnMouseMove(flags, point);
}

void CLxColorBar::OnLButtonDown(UINT flags, CPoint point)
{
    // Pressing a cell shows no pressed state: the cell under the release is the one chosen.
    if (!IsCustomizing() && HitTest(point) < 0)
        CLxToolBar::OnLButtonDown(flags, point);
}

void CLxColorBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsCustomizing())
        return;
    const int index = HitTest(point);
    // OnLButtonDown recorded no press on a cell, so the index is set here for the base's release
    // handling. Pressing on cell 3 and releasing on cell 7 therefore chooses cell 7.
    if (index >= 0)
        m_pressedIndex = index;
    CLxToolBar::OnLButtonUp(flags, point);
}

void CLxColorBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!IsCustomizing())
        CLxToolBar::OnLButtonDblClk(flags, point);
}

void CLxColorBar::OnMouseLeave()
{
    if (ownerGrid == nullptr) {
        CLxToolBar::OnMouseLeave();
        return;
    }
    // The highlight is kept while a mouse hook is set or a menu is dropped down from the bar in
    // menu mode.
    if (MouseHook != nullptr || (IsMenuMode() && !CustomizeModeActive && GetDroppedDownMenu() != nullptr))
        return;
    // Windows ends leave tracking once it has sent WM_MOUSELEAVE, so it has to be requested again
    // on a later move.
    m_trackingMouseLeave = FALSE;
    // Saved before HighlightButton(-1) clears it, because that cell still has to be repainted.
    const int hot = m_highlightedIndex;
    if (hot < 0)
        return;
    HighlightButton(-1);
    InvalidateButton(hot);
    UpdateWindow();
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CLxColorBar::OnDestroy()
{
    // The handle test covers a grid whose window is already destroyed; the grid object itself must
    // still exist.
    if (ownerGrid != nullptr && ::IsWindow(ownerGrid->GetSafeHwnd())) {
        ownerGrid->OnCloseColorPopup();
        ownerGrid->SetFocus();
    }
    CLxPopupMenuBar::OnDestroy();
}

BOOL CLxColorBar::OnKey(UINT key)
{
    if (key == VK_RETURN && m_highlightedIndex >= 0) {
        CLxToolbarButton* cell = GetButton(m_highlightedIndex);
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        // The click may end the bar, so the status text is reset before it and nothing is touched
        // after it. The key counts as handled even when the cell is a label or disabled.
        OnButtonClick(cell);
        return TRUE;
    }
    return CLxPopupMenuBar::OnKey(key);
}

// The passed id is ignored because the cells share the bar's one command; a commandId of -1 means
// there is no prompt to show.
void CLxColorBar::ShowCommandPrompt(UINT)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, commandId == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : commandId);
}

BOOL CLxColorBar::PreTranslateMessage(MSG* msg)
{
    // ChooseOtherColor sets the executing flag while its dialog runs, which keeps clicks outside
    // the bar from closing the popup in the meantime.
    if (ownerGrid == nullptr || IsExecutingCommand())
        return CLxPopupMenuBar::PreTranslateMessage(msg);
    BOOL close = msg->message == WM_CONTEXTMENU || msg->message == WM_SYSKEYDOWN ||
                 (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE);
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) {
        CRect client;
        GetClientRect(client);
        // The casts to short keep coordinates left of or above the bar negative: x = -5 arrives as
        // 65531 and becomes -5 again.
        const CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        close = !client.PtInRect(point);
    }
    if (!close)
        return CLxPopupMenuBar::PreTranslateMessage(msg);
    // The message that closes the popup is used up here and goes no further.
    CloseOwnerPopup();
    return TRUE;
}

void CLxColorBar::CloseOwnerPopup()
{
    // SendMessage returns only after the close is processed, and the bar may be gone by then, so
    // callers must return without using members.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_CLOSE);
}

// ---- Choosing ----

CLxColorMenuButton* CLxColorBar::GetOpeningMenuButton() const
{
    // Null when the bar is docked, floating or a child control, or when its popup was opened by
    // another kind of button.
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, GetParent());
    return popup != nullptr ? DYNAMIC_DOWNCAST(CLxColorMenuButton, popup->GetParentButton()) : nullptr;
}

CFrameWnd* CLxColorBar::GetActiveFrameWindow() const
{
    // The frame the library records (an in-place one while active) stands for this bar's own.
    return LxTopLevelFrameOf(this);
}

BOOL CLxColorBar::OnButtonClick(CLxToolbarButton* button)
{
    // A capture left on the bar would keep drawing mouse input to it while the dialog or the grid
    // takes over.
    if (ownerGrid != nullptr && GetCapture() == this)
        ReleaseCapture();
    auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, button);
    // A disabled cell (the command is disabled) chooses nothing, as a disabled menu item does.
    if (cell == nullptr || cell->isLabel || (cell->m_nStyle & kButtonDisabled))
        return FALSE;
    CLxColorMenuButton* menuButton = GetOpeningMenuButton();
    // The automatic row delivers -1 instead of its real colour, so receivers can tell it from an
    // ordinary cell. With black as the automatic colour, that row gives 0xFFFFFFFF and a black
    // cell gives 0.
    COLORREF color = cell->isAutomatic ? (COLORREF)-1 : cell->color;
    // A cancelled dialog still counts as a handled click, and the bar may no longer exist here.
    if (cell->isOther && !ChooseOtherColor(color, menuButton, cell))
        return TRUE;
    DeliverColor(color, menuButton);
    return TRUE;
}

BOOL CLxColorBar::ChooseOtherColor(COLORREF& chosen, CLxColorMenuButton* menuButton, CLxToolbarButton* button)
{
    SetExecutingCommand(TRUE);
    CFrameWnd* frame = GetActiveFrameWindow();
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, GetParent());
    if (popup != nullptr) {
        popup->ShowWindow(SW_HIDE);
        if (frame != nullptr)
            CLxPopupMenu::ActivatePopupMenu(frame, nullptr);
        // The popup is only hidden, not closed, so it must stop being recorded as the active menu.
        if (CLxPopupMenu::ActiveMenu == popup)
            CLxPopupMenu::ActiveMenu = nullptr;
    }
    // The release took the button's hot look away but left the painting for later: behind the dialog it would stay.
    InvalidateButton(ButtonToIndex(button));
    UpdateWindow();
    // The dialog may end the popup and this bar with it: every step after it checks the window first.
    const HWND window = m_hWnd;
    COLORREF result = 0;
    // -1 is no colour a dialog can start on, so an automatic choice opens it on automaticColor.
    const BOOL ok = OpenColorDialog(currentColor == (COLORREF)-1 ? automaticColor : currentColor, result);
    // Windows can reuse a handle value, so IsWindow alone is not enough: the permanent map must
    // still tie the handle to this object. Only the saved handle and the address are used, no
    // member.
    if (!::IsWindow(window) || CWnd::FromHandlePermanent(window) != this)
        return FALSE;
    SetExecutingCommand(FALSE);
    if (ok) {
        chosen = result;
        return TRUE;
    }
    if (ownerGrid != nullptr) {
        CloseOwnerPopup();
    } else if (menuButton != nullptr) {
        // Passes 0 in place of the button's own command, which DeliverColor sends only for a
        // chosen colour.
        SendCommand(0, menuButton);
    } else if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd())) {
        frame->SetFocus();
    }
    return FALSE;
}

void CLxColorBar::DeliverColor(COLORREF color, CLxColorMenuButton* menuButton)
{
    if (menuButton != nullptr) {
        // The colour is set before the command goes out, so a handler that asks the button gets
        // the new one.
        menuButton->SetColor(color, TRUE);
        SendCommand(menuButton->m_nID, menuButton);
        return;
    }
    if (ownerGrid != nullptr) {
        // Must come before the close, since destroying the bar calls the grid's OnCloseColorPopup.
        ownerGrid->UpdateColorItem(color);
        CloseOwnerPopup();
        return;
    }
    SetColor(color);
    CObList buttons;
    // Other colour buttons with the same command take the colour too, before the owner's handler
    // runs.
    CLxToolBar::GetCommandButtons(commandId, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = DYNAMIC_DOWNCAST(CLxColorMenuButton, buttons.GetNext(pos));
        if (other != nullptr)
            other->SetColor(color, FALSE);
    }
    // The command handler may destroy the bar; the handle is kept in a local so the test after it
    // reads no member.
    const HWND window = m_hWnd;
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, commandId, 0);
    if (!::IsWindow(window))
        return;
    CFrameWnd* frame = GetActiveFrameWindow();
    if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd()))
        frame->SetFocus();
}

BOOL CLxColorBar::OpenColorDialog(COLORREF initial, COLORREF& result)
{
    // A bar opened from a menu button leaves the dialog to that button, and useSystemColorDialog
    // is then not consulted.
    if (CLxColorMenuButton* menuButton = GetOpeningMenuButton())
        return menuButton->OpenColorDialog(initial, result);
    return useSystemColorDialog ? RunSystemColorDialog(initial, result) : RunLibraryColorDialog(initial, result);
}

BOOL CLxColorBar::RunSystemColorDialog(COLORREF initial, COLORREF& result)
{
    CColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    result = dialog.GetColor();
    return TRUE;
}

BOOL CLxColorBar::RunLibraryColorDialog(COLORREF initial, COLORREF& result)
{
    CLxColorDialog dialog(initial);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    result = dialog.GetColor();
    return TRUE;
}

// ---- Command update ----

void CLxColorBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // 0 and -1 stand for no command, so there is no state to ask for.
    if (commandId != 0 && commandId != (UINT)-1 && target != nullptr) {
        CLxColorCCmdUI state;
        state.m_nID = commandId;
        state.m_pOther = this;
        state.m_nIndexMax = 1;
        const BOOL handled = state.DoUpdate(target, disableIfNoHandler);
        // Without an update handler the result depends on disableIfNoHandler: when set, DoUpdate
        // has called Enable according to whether a command handler exists; when not set, the cells
        // are disabled.
        const BOOL enabled = (handled || disableIfNoHandler) ? state.enabled : FALSE;
        // Cells are restyled and repainted only when the state changes, as command updates come
        // often.
        if (enabled != enabledState) {
            enabledState = enabled;
            for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
                auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, m_buttons.GetNext(pos));
                if (cell == nullptr)
                    continue;
                cell->m_nStyle &= ~kButtonDisabled;
                if (!enabled)
                    cell->m_nStyle |= kButtonDisabled;
            }
            Invalidate();
            UpdateWindow();
        }
    }
    CLxPopupMenuBar::UpdateCommandUI(target, disableIfNoHandler);
}

// ---- Archive ----

void CLxColorBar::Serialize(CArchive& ar)
{
    CLxPopupMenuBar::Serialize(ar);
    if (ar.IsStoring()) {
        // The order and types must match the reading branch below exactly. The current colour and
        // the document colours are not part of the record.
        ar << columns << rowsWhenDocked << columnsWhenDockedVert << automaticColor << automaticLabel << otherLabel
           << documentLabel << isToolBarMode << commandId << useSystemColorDialog;
        WriteColors(ar, colors);
        return;
    }
    ar >> columns >> rowsWhenDocked >> columnsWhenDockedVert >> automaticColor >> automaticLabel >> otherLabel >>
        documentLabel >> isToolBarMode >> commandId >> useSystemColorDialog;
    ReadColors(ar, colors);
    // Cells are built from the colours and labels just read, and must exist before AdjustLocations
    // can place them.
    Rebuild();
    AdjustLocations();
}

void CLxColorBar::WriteColors(CArchive& ar, const CArray<COLORREF, COLORREF>& list)
{
    // Written as LONG so the count takes 32 bits whatever the width of INT_PTR; ReadColors reads
    // the same type.
    ar << static_cast<LONG>(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ar << list[i];
}

void CLxColorBar::ReadColors(CArchive& ar, CArray<COLORREF, COLORREF>& list)
{
    LONG count = 0;
    ar >> count;
    // Colours are read one by one: a damaged count ends at the end of the record, not in one huge allocation.
    list.RemoveAll();
    // A negative count reads nothing. Reading past the end throws out of the loop, leaving the
    // colours read so far in the list.
    for (LONG i = 0; i < count; ++i) {
        COLORREF color = 0;
        ar >> color;
        list.Add(color);
    }
}

// ---- Tooltips and accessibility ----

INT_PTR CLxToolBarColorButton::OnToolHitTest(const CWnd*, TOOLINFO* info)
{
    if ((m_nStyle & kButtonDisabled) || !CLxToolBar::ShowTooltips || info == nullptr)
        return FALSE;
    const CString text = GetCellName();
    // One extra character holds the terminator: "Red" needs 4 characters, 8 bytes.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    // MFC releases hit-test text with free, so it needs a malloc copy that outlives the local
    // string.
    auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
    if (copy == nullptr)
        return FALSE;
    std::memcpy(copy, static_cast<LPCTSTR>(text), bytes);
    info->lpszText = copy;
    return TRUE;
}

BOOL CLxColorBar::GetButtonToolTipText(CLxToolbarButton* button, CString& text)
{
    auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, button);
    if (cell == nullptr)
        return CLxPopupMenuBar::GetButtonToolTipText(button, text);
    // A disabled cell shows no tip.
    text = (cell->m_nStyle & kButtonDisabled) ? CString() : cell->GetCellName();
    return TRUE;
}

BOOL CLxToolBarColorButton::FillAccessibilityData(CWnd* window, AccessibilityData& data)
{
    const BOOL filled = CLxToolbarButton::FillAccessibilityData(window, data);
    // Set after the base call so that the cell's name replaces whatever name the base filled in.
    data.name = GetCellName();
    return filled;
}

HRESULT CLxColorBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4)
        return S_FALSE;
    // The bar itself is named by its window text, or by a fixed name when that is empty.
    if (child.lVal == CHILDID_SELF) {
        CString text;
        GetWindowText(text);
        *name = LxAllocAccessibleString(text.IsEmpty() ? L"ColorPicker" : static_cast<LPCTSTR>(text));
        return S_OK;
    }
    if (child.lVal < 0)
        return S_FALSE;
    SetAccDataForChild(child.lVal);
    auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, GetAccessibleButton(child.lVal));
    if (cell == nullptr)
        return S_FALSE;
    // Refills the record prepared for this child, so the name returned is the cell's text or
    // colour name. The caller owns the returned string.
    cell->FillAccessibilityData(this, m_accData);
    *name = LxAllocAccessibleString(m_accData.name);
    return S_OK;
}
