// CLxToolbarEditBoxButton and its edit CLxToolbarEditCtrl.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarEditBoxButton.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Runs a tool bar button that hosts an edit control: it creates the edit on the bar, keeps it
// inside the button's rectangle and paints the border around it. SetParentWindow makes or replaces
// the window, ComputeSize and OnShow show or hide it, and OnPositionChanged lays it out. Typing
// comes back through OnControlNotify, which stores the text in m_contents and passes it to the
// other edit box buttons of the same command; m_changingText marks text the code sets itself. The
// edit class reports focus and mouse to the button's hot state and handles the editing keys.
IMPLEMENT_SERIAL(CLxToolbarEditBoxButton, CLxToolbarButton, VERSIONABLE_SCHEMA | 1)

BOOL CLxToolbarEditBoxButton::FlatLook = TRUE;

CLxToolbarEditBoxButton::CLxToolbarEditBoxButton()
{
    m_rect.right = m_rect.left + m_width;
}

CLxToolbarEditBoxButton::CLxToolbarEditBoxButton(UINT id, int image, DWORD style, int width)
    : CLxToolbarButton(id, image)
{
    // WS_CHILD and WS_VISIBLE are added whatever the caller passes, since CreateEdit hands this
    // style unchanged to Create.
    m_editStyle = style | WS_CHILD | WS_VISIBLE;
    m_width = width == 0 ? 150 : width;
    m_rect.right = m_rect.left + m_width;
}

CLxToolbarEditBoxButton::~CLxToolbarEditBoxButton()
{
    // The edit holds a reference to this button, so its window and object must go before the
    // button does.
    if (m_editWindow != nullptr) {
        m_editWindow->DestroyWindow();
        delete m_editWindow;
    }
}

CEdit* CLxToolbarEditBoxButton::GetEditBox() const
{
    return m_editWindow;
}

BOOL CLxToolbarEditBoxButton::HasShownEdit() const
{
    // IsWindowVisible also answers FALSE while a parent window is hidden, so an edit on a hidden
    // bar does not count as shown and OnPositionChanged leaves it alone.
    return m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr && m_editWindow->IsWindowVisible();
}

void CLxToolbarEditBoxButton::ShowEdit(BOOL show)
{
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The hook is called even when there is no edit window, unlike in OnShow, which returns early
    // without an edit object.
    OnShowEdit(show);
}

// Makes the edit and applies the settings the button remembers for it. The caller owns the result;
// nullptr means the window could not be created and nothing is left behind.
CLxToolbarEditCtrl* CLxToolbarEditBoxButton::CreateEdit(CWnd* parent, const CRect& rect)
{
    auto* edit = new CLxToolbarEditCtrl(*this);
    if (!edit->Create(m_editStyle, rect, parent, m_nID)) {
        delete edit;
        return nullptr;
    }
    edit->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    if (m_calculatorButton)
        edit->EnableCalculatorButton();
    if (!m_prompt.IsEmpty())
        edit->SetPrompt(m_prompt, m_promptColor, FALSE);
    return edit;
}

// The prompt is kept in the button as well, because CreateEdit applies it again to an edit made
// later. A null prompt is stored as an empty one.
void CLxToolbarEditBoxButton::SetPrompt(LPCTSTR prompt, COLORREF color)
{
    m_prompt = prompt != nullptr ? prompt : L"";
    m_promptColor = color;
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SetPrompt(m_prompt, m_promptColor, TRUE);
}

// Equal text returns at once, which ends the round between buttons of one command: A passes its
// text to B, and if B's change notification comes back as a call to A with the same text, A does
// nothing.
void CLxToolbarEditBoxButton::SetContents(const CString& text)
{
    if (text == m_contents)
        return;
    m_contents = text;
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr) {
        // A single-line edit sends EN_UPDATE from within SetWindowText, so the flag must be up
        // during the call; OnControlNotify then answers FALSE for it.
        m_changingText = TRUE;
        m_editWindow->SetWindowText(m_contents);
        m_changingText = FALSE;
    }
}

// Gives the border in client coordinates of the edit's parent, one pixel outside the edit. As the
// edit starts 3 pixels inside the button, the border starts 2 pixels inside. Without a window the
// rectangle is empty.
void CLxToolbarEditBoxButton::GetEditBorderRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_editWindow == nullptr || m_editWindow->GetSafeHwnd() == nullptr || m_editWindow->GetParent() == nullptr)
        return;
    m_editWindow->GetWindowRect(&rect);
    m_editWindow->GetParent()->ScreenToClient(&rect);
    rect.InflateRect(1, 1);
}

void CLxToolbarEditBoxButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    if (m_editWindow != nullptr) {
        // Already on this parent: the existing edit is kept, with its selection and undo state.
        if (m_editWindow->GetSafeHwnd() != nullptr && m_editWindow->GetParent() == parent)
            return;
        if (m_editWindow->GetSafeHwnd() != nullptr) {
            // The text has to be read before DestroyWindow, as the new edit is filled from
            // m_contents further down.
            m_editWindow->GetWindowText(m_contents);
            m_editWindow->DestroyWindow();
        }
        delete m_editWindow;
        m_editWindow = nullptr;
    }
    // With no usable parent the button stays without an edit but keeps its text for the next call.
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    // A first size, one text line high: a button at (10,2)-(160,24) with a text height of 13 gives
    // (13,3)-(157,16). OnPositionChanged then centres it if the edit is visible.
    rect.bottom = rect.top + g_globalUiData.textHeight;
    m_editWindow = CreateEdit(parent, rect);
    if (m_editWindow == nullptr)
        return;
    OnPositionChanged();
    m_editWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.regularFont.GetSafeHandle()), TRUE);
    CString existing;
    m_editWindow->GetWindowText(existing);
    // CreateEdit is virtual, so the new edit may arrive with text of its own; that text wins over
    // the remembered one.
    if (!existing.IsEmpty()) {
        m_contents = existing;
        return;
    }
    m_changingText = TRUE;
    m_editWindow->SetWindowText(m_contents);
    m_changingText = FALSE;
}

// Centres the edit vertically in the part of the button above the label. A hidden edit is not
// moved, so callers show it first.
void CLxToolbarEditBoxButton::OnPositionChanged()
{
    if (!HasShownEdit())
        return;
    const int height = g_globalUiData.textHeight + (FlatLook ? 0 : 4);
    // With a button height of 35, a label of 13 and an edit of 14, the edit starts (35 - 13 - 14)
    // / 2 = 4 pixels down. The maximum with 0 keeps it from starting above a button that is too
    // low.
    const int y = m_rect.top + std::max<int>(0, (m_rect.Height() - m_textSize.cy - height) / 2);
    m_editWindow->SetWindowPos(nullptr, m_rect.left + 3, y, m_rect.Width() - 6, height, SWP_NOZORDER | SWP_NOACTIVATE);
    const int margin = g_globalUtils.ScaleByDPI(2);
    m_editWindow->SetMargins(margin, margin);
    // A start of -1 removes the selection that resizing may leave in the edit.
    m_editWindow->SetSel(-1, 0);
}

void CLxToolbarEditBoxButton::OnWidthChanged(int width)
{
    m_width = width;
    m_rect.right = m_rect.left + width;
    OnPositionChanged();
}

// Besides measuring, this decides whether the edit is on screen: it is hidden for an invisible
// button and on a vertical bar, where the button is measured as a plain one. It also records
// m_horizontalBar and m_textSize for GetRect and OnPositionChanged.
CSize CLxToolbarEditBoxButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    if (!IsVisible()) {
        ShowEdit(FALSE);
        return CSize(0, 0);
    }
    m_horizontalBar = horizontal;
    if (!horizontal) {
        ShowEdit(FALSE);
        m_textSize = CSize(0, 0);
        return CLxToolbarButton::ComputeSize(pDC, defaultSize, horizontal);
    }
    if (m_editWindow != nullptr && !IsHidden())
        ShowEdit(TRUE);
    m_textSize = CSize(0, 0);
    if (m_textLabel && !m_strText.IsEmpty()) {
        CRect label(0, 0, m_width, defaultSize.cy);
        // DT_CALCRECT draws nothing; it wraps the label to the button's width and returns the
        // needed size in the rectangle.
        pDC->DrawText(m_strText, &label, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_textSize = label.Size();
    }
    // The label adds its height below the edit: a default height of 22 and a label of 13 make 35.
    return CSize(m_width, defaultSize.cy + m_textSize.cy);
}

void CLxToolbarEditBoxButton::OnShow(BOOL show)
{
    if (m_editWindow == nullptr)
        return;
    // The edit is placed before the hook hears of it.
    if (m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    // Placing comes after showing, because OnPositionChanged ignores an edit that is not visible.
    if (show)
        OnPositionChanged();
    OnShowEdit(show);
}

// Claims the click while the edit is shown; a button drawn without its edit, as on a vertical bar,
// answers FALSE.
BOOL CLxToolbarEditBoxButton::OnClick(CWnd*, BOOL)
{
    return HasShownEdit();
}

HWND CLxToolbarEditBoxButton::GetControlHwnd() const
{
    return m_editWindow != nullptr ? m_editWindow->GetSafeHwnd() : nullptr;
}

BOOL CLxToolbarEditBoxButton::HasHighlightBorder() const
{
    return !HasShownEdit();
}

void CLxToolbarEditBoxButton::OnFontsChanged()
{
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.regularFont.GetSafeHandle()),
                                  TRUE);
}

void CLxToolbarEditBoxButton::SetStyle(UINT style)
{
    CLxToolbarButton::SetStyle(style);
    if (m_editWindow == nullptr || m_editWindow->GetSafeHwnd() == nullptr)
        return;
    // In customisation mode the edit is enabled by whether the button may be customised; the
    // disabled style counts only outside that mode.
    const BOOL disabled = CLxToolBar::CustomizeModeActive ? !IsCustomizable() : (m_nStyle & kButtonDisabled) != 0;
    m_editWindow->EnableWindow(!disabled);
}

// Called for each mouse move over the edit, so an unchanged state returns before any repainting.
// UpdateWindow then paints the new border at once.
void CLxToolbarEditBoxButton::SetHotEdit(BOOL hot)
{
    if (m_hot == hot)
        return;
    m_hot = hot;
    CWnd* bar = m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr ? m_editWindow->GetParent() : nullptr;
    if (bar != nullptr) {
        bar->InvalidateRect(m_rect, TRUE);
        bar->UpdateWindow();
    }
}

// Returns a reference, either to m_rect or to m_labelRect, which is rewritten on each call that
// uses it; copy the result to keep it. The label is centred on the button: from 10 to 110 with a
// label 120 wide gives 0 to 120 across.
const CRect& CLxToolbarEditBoxButton::GetRect() const
{
    if (!m_textLabel || !m_horizontalBar || m_strText.IsEmpty())
        return m_rect;
    // The label may be wider than the edit: the rectangle to invalidate covers both.
    m_labelRect.SetRect((m_rect.left + m_rect.right - m_textSize.cx) / 2, m_rect.top,
                        (m_rect.left + m_rect.right + m_textSize.cx) / 2, m_rect.bottom + m_rect.top + m_textSize.cy);
    return m_labelRect;
}

// Handles EN_UPDATE alone; other codes answer FALSE. TRUE means the user changed the text, FALSE
// also covers text set under m_changingText.
BOOL CLxToolbarEditBoxButton::OnControlNotify(LPARAM code)
{
    if (m_editWindow == nullptr || m_editWindow->GetSafeHwnd() == nullptr || code != EN_UPDATE)
        return FALSE;
    m_editWindow->GetWindowText(m_contents);
    CObList buttons;
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CObject* object = buttons.GetNext(pos);
        // The list of the command's buttons can hold this button and buttons of other kinds; both
        // are passed over, which also makes the cast valid.
        if (object != this && object->IsKindOf(RUNTIME_CLASS(CLxToolbarEditBoxButton)))
            static_cast<CLxToolbarEditBoxButton*>(object)->SetContents(m_contents);
    }
    return !m_changingText;
}

// Takes over the settings and text of the first existing button of this command, so that the
// customise page shows the same. If that button is of another kind, CopyFrom stops after the
// common fields.
void CLxToolbarEditBoxButton::OnAddToCustomizePage()
{
    CObList buttons;
    if (CLxToolBar::GetCommandButtons(m_nID, buttons) > 0)
        CopyFrom(*static_cast<CLxToolbarButton*>(buttons.GetHead()));
}

HBRUSH CLxToolbarEditBoxButton::OnControlColor(CDC* pDC)
{
    // The window colours are the starting values; whatever the call leaves in them goes to the
    // device context.
    COLORREF text = g_globalUiData.windowTextColor;
    COLORREF back = g_globalUiData.windowColor;
    // The look's question names a combo box button, which an edit box button is not: it is asked without one.
    HBRUSH brush = CLxVisualManager::GetInstance()->GetComboBoxColors(nullptr, text, back);
    pDC->SetTextColor(text);
    pDC->SetBkColor(back);
    return brush;
}

// Registers the edit window itself as the tool, since the edit covers the button and receives the
// mouse there. FALSE means no tool was added: no edit window, no tool bar or no tooltip control.
BOOL CLxToolbarEditBoxButton::AddControlToolTip(CWnd* bar, UINT_PTR, LPCTSTR text) const
{
    if (m_editWindow == nullptr || m_editWindow->GetSafeHwnd() == nullptr || bar == nullptr ||
        !bar->IsKindOf(RUNTIME_CLASS(CLxToolBar)))
        return FALSE;
    CToolTipCtrl* tips = static_cast<CLxToolBar*>(bar)->GetToolTip();
    if (tips == nullptr || tips->GetSafeHwnd() == nullptr)
        return FALSE;
    CString custom;
    const BOOL hasCustom = const_cast<CLxToolbarEditBoxButton*>(this)->GetCustomToolTipText(custom);
    // The button's custom text takes precedence over the text the bar offers.
    tips->AddTool(m_editWindow, hasCustom ? static_cast<LPCTSTR>(custom) : text);
    return TRUE;
}

BOOL CLxToolbarEditBoxButton::FillAccessibilityData(CWnd* window, AccessibilityData& data)
{
    CLxToolbarButton::FillAccessibilityData(window, data);
    data.role = 0x2A;
    const BOOL focused = m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr &&
                         ::GetFocus() == m_editWindow->GetSafeHwnd();
    data.state = 0x100000 | (focused ? 4 : 0);
    data.defaultAction = L"Edit";
    data.value = m_strText;
    return TRUE;
}

// Without a shown edit the button paints as a plain one. Otherwise just the border and the label
// are drawn here, as the edit window paints its own inside.
void CLxToolbarEditBoxButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                                   BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    if (!HasShownEdit()) {
        CLxToolbarButton::Draw(pDC, rect, images, horizontal, customizeMode, highlighted, drawBorder,
                               grayDisabledButtons);
        return;
    }
    const BOOL disabled = CLxToolBar::CustomizeModeActive ? !IsCustomizable() : (m_nStyle & kButtonDisabled) != 0;
    CRect border;
    GetEditBorderRect(border);
    // With FlatLook the border follows the hot state; without it the border is drawn as hot at all
    // times.
    CLxVisualManager::GetInstance()->DrawToolbarEditBorder(pDC, border, disabled, FlatLook ? m_hot : TRUE, this);
    if (m_textLabel && horizontal && !m_strText.IsEmpty())
        LxDrawHostedLabel(*this, pDC, rect, border.bottom, highlighted);
}

int CLxToolbarEditBoxButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    LxDrawCustomizeField(*this, pDC, rect, selected, 8, 2);
    return rect.Width();
}

// Copies settings and text but not the window: an edit belongs to one button, and the copy gets
// its own in SetParentWindow.
void CLxToolbarEditBoxButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    if (&source == this || !source.IsKindOf(RUNTIME_CLASS(CLxToolbarEditBoxButton)))
        return;
    const auto& other = static_cast<const CLxToolbarEditBoxButton&>(source);
    m_editStyle = other.m_editStyle;
    m_width = other.m_width;
    m_contents = other.m_contents;
    m_contextMenuId = other.m_contextMenuId;
    m_calculatorButton = other.m_calculatorButton;
    m_prompt = other.m_prompt;
    m_promptColor = other.m_promptColor;
}

// The order of the fields is the archive format. Storing writes the full record; loading reads the
// later fields just when the version says they are there.
void CLxToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CLxToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The window may hold newer text than m_contents, so it is read first.
        if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
            m_editWindow->GetWindowText(m_contents);
        else
            m_contents.Empty();
        ar << static_cast<LONG>(m_width) << static_cast<DWORD>(m_editStyle) << m_contents;
        ar << static_cast<DWORD>(m_contextMenuId) << static_cast<DWORD>(m_calculatorButton);
        ar << m_prompt << static_cast<DWORD>(m_promptColor);
        return;
    }
    LONG width = 150;
    DWORD style = 0;
    ar >> width >> style >> m_contents;
    m_width = width;
    m_rect.right = m_rect.left + m_width;
    m_editStyle = style;
    // Records of old states lack the later fields; without a known state version the record is as written.
    const int version = g_pWorkspace != nullptr ? g_pWorkspace->GetDataVersion() : -1;
    const int major = g_pWorkspace != nullptr ? g_pWorkspace->stateVersionMajor : -1;
    DWORD value = 0;
    // Versions from 0x60410 to 0x6071F carry the menu id but not the calculator flag of the next
    // block; 0x70000 carries neither. Reading a field the record lacks would shift everything
    // after it.
    if (version == -1 || (version >= 0x60410 && version != 0x70000)) {
        ar >> value;
        m_contextMenuId = value;
    }
    if (version == -1 || (version > 0x6071F && version != 0x70000)) {
        ar >> value;
        m_calculatorButton = value != 0;
    }
    // The prompt depends on the major version alone: 20 stops before it, 21 has it.
    if (major == -1 || major > 20) {
        ar >> m_prompt >> value;
        m_promptColor = value;
    }
}

// ---- CLxToolbarEditCtrl ----

IMPLEMENT_DYNAMIC(CLxToolbarEditCtrl, CLxEdit)

BEGIN_MESSAGE_MAP(CLxToolbarEditCtrl, CLxEdit)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMsg)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLxToolbarEditCtrl::CLxToolbarEditCtrl(CLxToolbarEditBoxButton& owner) : m_ownerButton(owner) {}

// The base handles the focus first; then the button lights its border, which stays lit until the
// focus goes.
LRESULT CLxToolbarEditCtrl::OnSetFocusMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnSetFocusMsg(wParam, lParam);
    m_ownerButton.SetHotEdit(TRUE);
    return result;
}

LRESULT CLxToolbarEditCtrl::OnKillFocusMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnKillFocusMsg(wParam, lParam);
    m_ownerButton.SetHotEdit(FALSE);
    return result;
}

LRESULT CLxToolbarEditCtrl::OnMouseMoveMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnMouseMoveMsg(wParam, lParam);
    m_ownerButton.SetHotEdit(TRUE);
    // Asks for the leave message; m_trackingMouse remembers that it is already on order.
    LxTrackEditMouseLeave(this, m_trackingMouse);
    return result;
}

LRESULT CLxToolbarEditCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    // A leave request is used up once delivered, so the flag is cleared and the next mouse move
    // orders a new one. The border stays hot while the edit has the focus.
    m_trackingMouse = FALSE;
    if (::GetFocus() != GetSafeHwnd())
        m_ownerButton.SetHotEdit(FALSE);
    return 0;
}

// If no menu was shown, for instance for want of a menu id, the message goes to the default
// handling.
void CLxToolbarEditCtrl::OnContextMenu(CWnd*, CPoint point)
{
    if (!LxShowToolbarEditMenu(this, m_ownerButton.GetContextMenuId(), point))
        Default();
}

// Takes the editing keys before the message is dispatched. Ctrl+C, for example, sends WM_COPY to
// the edit and returns TRUE, so the key goes no further as a possible command shortcut.
BOOL CLxToolbarEditCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (LxToolbarEditTabOrEscape(this, msg->wParam))
            return TRUE;
        if (::GetFocus() == GetSafeHwnd() && ::GetKeyState(VK_CONTROL) < 0) {
            struct Shortcut {
                WPARAM key;
                UINT message;
            };
            static const Shortcut shortcuts[] = {
                {VK_DELETE, WM_CLEAR}, {'C', WM_COPY}, {'V', WM_PASTE}, {'X', WM_CUT}, {'Z', EM_UNDO}};
            for (const Shortcut& shortcut : shortcuts) {
                if (msg->wParam == shortcut.key) {
                    SendMessage(shortcut.message);
                    return TRUE;
                }
            }
        }
    }
    return CLxEdit::PreTranslateMessage(msg);
}
