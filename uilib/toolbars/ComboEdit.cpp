// Combo button drawing (flat look, customise list, control colours) and CLxComboEdit, the flat combo's edit part.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/ToolBar.h"

#include <algorithm>
#include "uilib/visual/VisualManager.h"

// ---- Drawing of the combo button ----

void CLxToolbarComboBoxButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                                    BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    // Without a live combo window, or on a vertical bar, the combo cannot be shown, so the button
    // is drawn like a plain one.
    if (m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr || !horizontal) {
        CLxToolbarButton::Draw(pDC, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                               grayDisabledButtons);
        return;
    }
    const BOOL disabled = IsDrawnDisabled();
    const COLORREF previous = pDC->SetTextColor(disabled      ? g_globalUiData.grayTextColor
                                                : highlighted ? CLxToolBar::GetHotTextColor()
                                                              : g_globalUiData.barTextColor);
    CLxVisualManager* manager = CLxVisualManager::GetInstance();
    if (FlatLook) {
        // The button's own hot state counts as highlighting too, so the frame, background and drop
        // button below agree with each other.
        highlighted = highlighted || m_hot;
        const BOOL dropped = m_comboWindow->GetDroppedState();
        manager->DrawComboFrame(pDC, m_comboRect, disabled, dropped, highlighted, this);
        CRect inner = m_comboRect;
        inner.DeflateRect(2, 2);
        manager->FillComboBoxBackground(pDC, inner, disabled, dropped, highlighted, this);
        CRect dropRect = m_dropButtonRect;
        if (g_globalUiData.isHighContrastBlack)
            dropRect.DeflateRect(1, 1);
        // The drop button face is left out when the combo has hardly any room beside it. With an
        // inner left edge of 2, a drop button starting at 3 gets no face and one starting at 4
        // does.
        if (dropRect.left > inner.left + 1)
            manager->DrawComboDropButtonFace(pDC, dropRect, disabled, dropped, highlighted, this);
        pDC->SetTextColor(previous);
        // When there is an edit window it shows the text itself, so the text is painted here only
        // for a combo without one.
        if (!m_text.IsEmpty() && m_editWindow == nullptr) {
            CRect textRect = inner;
            textRect.right = m_dropButtonRect.left;
            textRect.DeflateRect(2, 2);
            // An owner-drawn combo paints its own item, so the structure Windows would send is
            // filled in by hand. ODS_COMBOBOXEDIT tells DrawItem that this is the selection field
            // and not a row of the list. With nothing selected, itemID is the unsigned form of -1.
            if (m_comboWindow->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
                DRAWITEMSTRUCT item = {};
                item.CtlType = ODT_COMBOBOX;
                item.CtlID = m_nID;
                item.itemID = static_cast<UINT>(m_comboWindow->GetCurSel());
                item.itemState = ODS_COMBOBOXEDIT | (disabled ? ODS_DISABLED : 0);
                item.hwndItem = m_comboWindow->GetSafeHwnd();
                item.hDC = pDC->GetSafeHdc();
                item.rcItem = textRect;
                item.itemData = GetItemData(-1);
                m_comboWindow->DrawItem(&item);
            } else {
                const COLORREF textColor = manager->GetComboBoxTextColor(this, disabled, dropped, highlighted);
                const COLORREF before = pDC->SetTextColor(textColor);
                DrawButtonText(pDC, m_text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                               g_globalUiData.windowTextColor, 0);
                pDC->SetTextColor(before);
            }
        }
    }
    if (m_textLabel && !m_strText.IsEmpty())
        LxDrawHostedLabel(*this, pDC, rect, m_comboRect.bottom, highlighted);
    pDC->SetTextColor(previous);
}

// Draws a button's label under the control it hosts. Highlighting wins over the pressed or checked
// state when the text colour is chosen, and the previous colour is put back for the caller.
void LxDrawHostedLabel(CLxToolbarButton& button, CDC* pDC, const CRect& rect, int controlBottom, BOOL highlighted)
{
    const ButtonDrawState state = highlighted                                             ? ButtonsIsHighlighted
                                  : (button.m_nStyle & (kButtonChecked | kButtonPressed)) ? ButtonsIsPressed
                                                                                          : ButtonsIsRegular;
    const COLORREF previous =
        pDC->SetTextColor(CLxVisualManager::GetInstance()->GetToolbarButtonTextColor(&button, state));
    CRect label = rect;
    // Centres one text height between the control and the bottom of the button. With the control
    // ending at 22, the button at 50 and a text height of 12, the top is (22 + 50 - 12) / 2 = 30,
    // which leaves 8 above and below.
    label.top = (controlBottom + rect.bottom - button.m_textSize.cy) / 2;
    pDC->DrawText(button.m_strText, label, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(previous);
}

CRect LxDrawCustomizeField(CLxToolbarButton& button, CDC* pDC, const CRect& rect, BOOL selected, int minWidth,
                           int inset)
{
    // The qualified call bypasses the override. The combo button's DrawOnCustomizeList calls this
    // function, so a virtual call would recurse without end.
    const int used = button.CLxToolbarButton::DrawOnCustomizeList(pDC, rect, selected) + 10;
    CRect field = rect;
    // The field takes what the base drawing left over, but at least minWidth. In a row 200 wide
    // with used at 100 it is 100 wide; with used at 195 and a minimum of 20 it starts at 180 and
    // covers the end of the label.
    field.left = field.right - std::max(static_cast<int>(rect.Width()) - used, minWidth);
    field.DeflateRect(inset, inset);
    pDC->FillRect(field, &g_globalUiData.brWindow);
    pDC->Draw3dRect(field, g_globalUiData.barShadowColor, g_globalUiData.barShadowColor);
    return field;
}

int CLxToolbarComboBoxButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    const CRect combo = LxDrawCustomizeField(*this, pDC, rect, selected, 20, 1);
    CRect drop = combo;
    // The width follows from the height to keep the button nearly square: a field 18 high gives
    // 16, and the deflation then leaves 14 by 16.
    drop.left = drop.right - (combo.Height() - 2);
    drop.DeflateRect(1, 1);
    CLxVisualManager::GetInstance()->DrawComboDropButtonFace(pDC, drop, FALSE, FALSE, FALSE, this);
    return rect.Width();
}

HBRUSH CLxToolbarComboBoxButton::OnControlColor(CDC* pDC)
{
    COLORREF text = g_globalUiData.windowTextColor;
    COLORREF back = g_globalUiData.windowColor;
    HBRUSH brush = CLxVisualManager::GetInstance()->GetComboBoxColors(this, text, back);
    pDC->SetTextColor(text);
    pDC->SetBkColor(back);
    return brush;
}

// ---- CLxComboEdit ----

IMPLEMENT_DYNAMIC(CLxComboEdit, CLxEdit)

BEGIN_MESSAGE_MAP(CLxComboEdit, CLxEdit)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMsg)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMsg)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLxComboEdit::CLxComboEdit(CLxToolbarComboBoxButton& owner) : m_ownerButton(owner) {}

// The base class handles the focus first. The button is then made hot and told CBN_SETFOCUS, as if
// the combo itself had reported it.
LRESULT CLxComboEdit::OnSetFocusMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnSetFocusMsg(wParam, lParam);
    Invalidate();
    m_ownerButton.SetHotEdit(TRUE);
    m_ownerButton.OnControlNotify(CBN_SETFOCUS);
    return result;
}

LRESULT CLxComboEdit::OnKillFocusMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnKillFocusMsg(wParam, lParam);
    Invalidate();
    // The focus can also leave when the combo window no longer exists; the button is then neither
    // cooled nor notified.
    if (m_ownerButton.GetComboBox() != nullptr && m_ownerButton.GetComboBox()->GetSafeHwnd() != nullptr) {
        m_ownerButton.SetHotEdit(FALSE);
        m_ownerButton.OnControlNotify(CBN_KILLFOCUS);
    }
    return result;
}

BOOL CLxComboEdit::OnChange()
{
    CLxEdit::OnChange();
    if (onGlass) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // As a reflected handler, TRUE stops the notification here and FALSE lets it go on to the
    // parent window.
    return m_ownerButton.OnControlNotify(CBN_EDITCHANGE);
}

LRESULT CLxComboEdit::OnMouseMoveMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnMouseMoveMsg(wParam, lParam);
    m_ownerButton.SetHotEdit(TRUE);
    LxTrackEditMouseLeave(this, m_trackingMouse);
    return result;
}

LRESULT CLxComboEdit::OnMouseLeave(WPARAM, LPARAM)
{
    // Windows ends the tracking once it has sent the leave message, so the flag is cleared and the
    // next mouse move asks for it again.
    m_trackingMouse = FALSE;
    // While the edit has the focus it stays hot even with the mouse elsewhere; OnKillFocusMsg
    // cools it later.
    if (::GetFocus() != GetSafeHwnd())
        m_ownerButton.SetHotEdit(FALSE);
    return 0;
}

// Returns TRUE when a menu was handed on for display. FALSE, for id 0, a failed load or a missing
// first sub-menu, lets the caller fall back to its own menu.
BOOL LxShowToolbarEditMenu(CWnd* edit, UINT menuId, CPoint point)
{
    CMenu menu;
    if (menuId == 0 || !menu.LoadMenu(menuId))
        return FALSE;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return FALSE;
    if (CLxContextMenuManager* manager = CLxContextMenuManager::Instance) {
        // The library popup keeps the sub-menu after the loaded menu is gone, and destroys it itself.
        const HMENU items = popup->GetSafeHmenu();
        ::RemoveMenu(menu.GetSafeHmenu(), 0, MF_BYPOSITION);
        manager->ShowPopupMenu(items, point.x, point.y, edit->GetParent(), FALSE, FALSE);
        return TRUE;
    }
    // The call returns only after the menu has closed, so the local menu object still owns the
    // popup while it is on screen.
    popup->TrackPopupMenu(TPM_CENTERALIGN, point.x, point.y, edit->GetParent());
    return TRUE;
}

BOOL LxToolbarEditTabOrEscape(CWnd* edit, WPARAM key)
{
    // Tab is used up even when there is no next control, so it does not reach the edit as input.
    if (key == VK_TAB && edit->GetParent() != nullptr) {
        const HWND next = ::GetNextDlgTabItem(edit->GetParent()->GetSafeHwnd(), edit->GetSafeHwnd(), FALSE);
        if (next != nullptr)
            ::SetFocus(next);
        return TRUE;
    }
    if (key == VK_ESCAPE) {
        CFrameWnd* frame = edit->GetTopLevelFrame();
        // Escape gives the focus back to the frame. Without a frame it counts as not handled and
        // goes on to the edit.
        if (frame != nullptr) {
            frame->SetFocus();
            return TRUE;
        }
    }
    return FALSE;
}

// Asks for a leave message once per visit of the mouse. The caller's flag stops further requests
// on each move and must be cleared when the leave message arrives.
void LxTrackEditMouseLeave(CWnd* edit, BOOL& tracking)
{
    if (tracking)
        return;
    tracking = TRUE;
    TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, edit->GetSafeHwnd(), 0};
    TrackMouseLeave(request);
}

void CLxComboEdit::OnContextMenu(CWnd*, CPoint point)
{
    // Default passes the message on to the edit control, which then shows its standard menu.
    if (!LxShowToolbarEditMenu(this, m_ownerButton.GetContextMenuId(), point))
        Default();
}

BOOL CLxComboEdit::IsPromptVisible()
{
    // The prompt disappears as soon as the edit has the focus, even before anything is typed.
    return ::GetFocus() != GetSafeHwnd() && CLxEdit::IsPromptVisible();
}

void CLxComboEdit::OnDrawPrompt(CDC* dc, BOOL drawPrompt, BOOL fromPrint)
{
    if (!drawPrompt) {
        CLxEdit::OnDrawPrompt(dc, drawPrompt, fromPrint);
        return;
    }
    CRect rect;
    GetClientRect(rect);
    // RestoreDC at the end undoes the font, background mode and text colour together, so the steps
    // between need not restore them one by one.
    const int saved = dc->SaveDC();
    ::SelectObject(dc->GetSafeHdc(), m_ownerButton.GetFontHandle());
    dc->SetBkMode(TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CLxVisualManager* manager = CLxVisualManager::GetInstance();
    COLORREF text = g_globalUiData.windowTextColor;
    COLORREF back = g_globalUiData.windowColor;
    HBRUSH brush = manager->GetComboBoxColors(&m_ownerButton, text, back);
    const CString prompt = m_ownerButton.GetPrompt();
    if (m_ownerButton.m_onGlass) {
        CLxDrawManager(*dc).DrawRect(rect, back, (COLORREF)-1);
        rect.DeflateRect(1, 1);
        m_ownerButton.DrawButtonText(dc, prompt, rect, format, g_globalUiData.grayTextColor, 0);
    } else {
        ::FillRect(dc->GetSafeHdc(), rect, brush);
        rect.DeflateRect(1, 1);
        // A promptColor of -1 means none was set, and the visual manager's colour is used.
        dc->SetTextColor(promptColor != (COLORREF)-1 ? promptColor : manager->GetEditPromptTextColor());
        dc->DrawText(prompt, rect, format);
    }
    dc->RestoreDC(saved);
}

void CLxComboEdit::ForwardToCombo(const MSG* msg) const
{
    CComboBox* combo = m_ownerButton.GetComboBox();
    if (combo != nullptr && combo->GetSafeHwnd() != nullptr)
        combo->SendMessage(msg->message, msg->wParam, msg->lParam);
}

// Splits the keys between the edit, the combo's list and the owner. The combo's state is read once
// at the top, so dropped keeps describing the list as it was when the message arrived, even after
// a branch closes it.
BOOL CLxComboEdit::PreTranslateMessage(MSG* msg)
{
    CComboBox* combo = m_ownerButton.GetComboBox();
    const BOOL hasCombo = combo != nullptr && combo->GetSafeHwnd() != nullptr;
    const BOOL dropped = hasCombo && combo->GetDroppedState();
    // With the list open, the wheel scrolls the list although the edit is the window that receives
    // the message.
    if (msg->message == WM_MOUSEWHEEL && dropped) {
        ForwardToCombo(msg);
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN)
        return CLxEdit::PreTranslateMessage(msg);
    const BOOL modified = ::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_CONTROL) < 0;
    if (!modified && hasCombo) {
        switch (msg->wParam) {
        case VK_RETURN:
            SetFocus();
            // With the list open, Return goes to the combo. With it closed, the typed text is
            // stored in the button first and the command is posted afterwards, so its handler
            // finds the new text.
            if (dropped) {
                ForwardToCombo(msg);
            } else if (combo->GetOwner() != nullptr) {
                CString text;
                GetWindowText(text);
                m_ownerButton.SetTextFromEdit(text);
                // The notification code is 0, so the owner sees a plain command with the button's
                // id and not a combo notification.
                combo->GetOwner()->PostMessage(WM_COMMAND, MAKEWPARAM(m_ownerButton.m_nID, 0),
                                               reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            }
            return TRUE;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
            // An open list gets the navigation keys. With a closed one, Up and Down open it
            // further below, while Home, End and the page keys go on to the edit.
            if (dropped) {
                SetFocus();
                ForwardToCombo(msg);
                return TRUE;
            }
            break;
        default: break;
        }
    }
    // There is no return here on purpose of the next call: Escape closes the list and then also
    // moves the focus to the frame.
    if (msg->wParam == VK_ESCAPE && hasCombo)
        combo->ShowDropDown(FALSE);
    if (LxToolbarEditTabOrEscape(this, msg->wParam))
        return TRUE;
    switch (msg->wParam) {
    case VK_UP:
    case VK_DOWN:
        if (!modified && hasCombo && !dropped) {
            combo->ShowDropDown(TRUE);
            // Draw paints the frame according to the dropped state, so the combo's area in the
            // tool bar has to be repainted after the list opens.
            combo->GetParent()->InvalidateRect(m_ownerButton.GetComboRect());
            return TRUE;
        }
        break;
    default: break;
    }
    return CLxEdit::PreTranslateMessage(msg);
}
