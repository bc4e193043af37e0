// CLxToolbarComboBoxButton: item list, windows, notifications and archive record of the combo button.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"

#include "uilib/controls/ComboBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/toolbars/ToolBar.h"

#include <algorithm>

// Keeps a toolbar combo box in two forms: item texts and data in two parallel lists that outlast
// the windows, and a combo window, joined by a separate edit window in the flat editable look.
// SetParentWindow creates the windows and brings lists and combo into line, AdjustRect places
// them, and OnControlNotify turns their notifications into m_selectedIndex and m_text. SyncOthers
// then carries the result to the other combo buttons of the same command. With a live combo
// window, Serialize refreshes the lists from it before storing.
IMPLEMENT_SERIAL(CLxToolbarComboBoxButton, CLxToolbarButton, VERSIONABLE_SCHEMA | 1)

BOOL CLxToolbarComboBoxButton::FlatLook = TRUE;
// Goes into the window style at creation, so a combo that already exists keeps the drawing mode it
// was created with.
BOOL CLxToolbarComboBoxButton::OwnerDrawnCombos = TRUE;
BOOL CLxToolbarComboBoxButton::CenterOnRow = FALSE;

namespace {

constexpr DWORD kComboChildStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL;

// The two low bits hold the combo type and have to be compared as a whole: CBS_DROPDOWNLIST is 3
// and contains the bit of CBS_DROPDOWN, 2, so a plain bit test would take both for editable.
BOOL ComboIsEditable(DWORD style)
{
    return (style & 3) == CBS_DROPDOWN;
}

// Climbs the parent chain, as the bar may sit above the window given. Null means that no toolbar
// was found, which AdjustRect allows for.
CLxToolBar* ComboParentBar(CWnd* window)
{
    for (; window != nullptr; window = window->GetParent()) {
        if (window->IsKindOf(RUNTIME_CLASS(CLxToolBar)))
            return static_cast<CLxToolBar*>(window);
    }
    return nullptr;
}

// An index outside the list gives an empty text, so a selection of -1 can be passed straight in.
CString ComboWindowItemText(CComboBox* combo, int index)
{
    CString text;
    if (combo != nullptr && index >= 0 && index < combo->GetCount())
        combo->GetLBText(index, text);
    return text;
}

} // namespace

CLxToolbarComboBoxButton::CLxToolbarComboBoxButton()
{
    m_rect.right = m_rect.left + m_width;
}

// A width of 0 stands for 150. The child, visible and scroll styles are added whatever the caller
// passes, because CreateCombo takes its style from m_comboStyle.
CLxToolbarComboBoxButton::CLxToolbarComboBoxButton(UINT id, int image, DWORD style, int width)
    : CLxToolbarButton(id, image)
{
    m_comboStyle = style | kComboChildStyle;
    m_width = width == 0 ? 150 : width;
    m_rect.right = m_rect.left + m_width;
}

CLxToolbarComboBoxButton::~CLxToolbarComboBoxButton()
{
    DestroyWindows();
}

void CLxToolbarComboBoxButton::DestroyWindows()
{
    // The window goes before its object is deleted, while the derived class can still handle the
    // closing messages. The cleared pointers let a second call do nothing.
    if (m_comboWindow != nullptr) {
        m_comboWindow->DestroyWindow();
        delete m_comboWindow;
        m_comboWindow = nullptr;
    }
    if (m_editWindow != nullptr) {
        m_editWindow->DestroyWindow();
        delete m_editWindow;
        m_editWindow = nullptr;
    }
}

HFONT CLxToolbarComboBoxButton::GetFontHandle() const
{
    return static_cast<HFONT>((m_font != nullptr ? m_font : &g_globalUiData.regularFont)->GetSafeHandle());
}

BOOL CLxToolbarComboBoxButton::IsDrawnDisabled() const
{
    // During customisation the command's own state does not count; the look then tells whether the
    // button can be customised.
    if (CLxToolBar::CustomizeModeActive)
        return !IsCustomizable();
    return (m_nStyle & kButtonDisabled) != 0;
}

BOOL CLxToolbarComboBoxButton::IsDropped() const
{
    return m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr && m_comboWindow->GetDroppedState();
}

void CLxToolbarComboBoxButton::InvalidateCombo() const
{
    // The flat look hides the combo window, so the area to repaint belongs to its parent.
    // m_comboRect is in that parent's client coordinates, and UpdateWindow paints at once.
    CWnd* bar =
        m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr ? m_comboWindow->GetParent() : nullptr;
    if (bar == nullptr)
        return;
    bar->InvalidateRect(m_comboRect, TRUE);
    bar->UpdateWindow();
}

// ---- Item list ----

int CLxToolbarComboBoxButton::FindItem(LPCTSTR text) const
{
    if (text == nullptr)
        return -1;
    int index = 0;
    for (POSITION pos = m_itemTexts.GetHeadPosition(); pos != nullptr; ++index) {
        // Case is ignored, so "Arial" and "ARIAL" count as the same item.
        if (_wcsicmp(m_itemTexts.GetNext(pos), text) == 0)
            return index;
    }
    return -1;
}

// Case counts here, unlike in FindItem: by character code "Zebra" comes before "apple". A negative
// result puts the first text ahead.
int CLxToolbarComboBoxButton::CompareItems(const CString& first, const CString& second) const
{
    return wcscmp(first, second);
}

int CLxToolbarComboBoxButton::AddItem(LPCTSTR text, DWORD_PTR data)
{
    return AddSortedItemAt(text, data, FALSE);
}

int CLxToolbarComboBoxButton::AddSortedItem(LPCTSTR text, DWORD_PTR data)
{
    return AddSortedItemAt(text, data, TRUE);
}

int CLxToolbarComboBoxButton::AddSortedItemAt(LPCTSTR text, DWORD_PTR data, BOOL sorted)
{
    if (text == nullptr)
        return -1;
    // While no text is set, the first one added also becomes the current text.
    if (m_text.IsEmpty()) {
        m_text = text;
        if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
            m_editWindow->SetWindowText(text);
    }
    int inserted = -1;
    if (FindItem(text) < 0) {
        POSITION textPos = m_itemTexts.GetHeadPosition();
        POSITION dataPos = m_itemData.GetHeadPosition();
        // Stops at the first item that sorts after the new text, so the list has to be in
        // CompareItems order already: "b" added to "a", "c" goes in at index 1. Both positions
        // advance together to keep texts and data parallel. Unsorted additions and texts that sort
        // last go to the tail.
        for (int index = 0; sorted && textPos != nullptr; ++index) {
            if (CompareItems(text, m_itemTexts.GetAt(textPos)) < 0) {
                m_itemTexts.InsertBefore(textPos, text);
                m_itemData.InsertBefore(dataPos, data);
                inserted = index;
                break;
            }
            m_itemTexts.GetNext(textPos);
            m_itemData.GetNext(dataPos);
        }
        if (inserted < 0) {
            m_itemTexts.AddTail(text);
            m_itemData.AddTail(data);
        }
    }
    if (m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr) {
        // InsertString keeps to the index given, while AddString may sort the text in under
        // CBS_SORT, so the index for the data is the one the call returns.
        int index = m_comboWindow->FindStringExact(-1, text);
        if (index == CB_ERR)
            index = inserted >= 0 ? m_comboWindow->InsertString(inserted, text) : m_comboWindow->AddString(text);
        m_comboWindow->SetCurSel(index);
        m_comboWindow->SetItemData(index, data);
        m_comboWindow->SetEditSel(-1, 0);
    }
    return inserted >= 0 ? inserted : GetCount() - 1;
}

// An index of -1 asks for the current item, by the window's selection or, without a window, by the
// remembered one. The pointer leads into the list's own string and holds until that item is
// changed or removed.
LPCTSTR CLxToolbarComboBoxButton::GetItem(int index) const
{
    if (index == -1)
        index = m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr ? m_comboWindow->GetCurSel()
                                                                                    : m_selectedIndex;
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_itemTexts.GetAt(m_itemTexts.FindIndex(index));
}

DWORD_PTR CLxToolbarComboBoxButton::GetItemData(int index) const
{
    const BOOL live = m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr;
    if (index == -1)
        index = live ? m_comboWindow->GetCurSel() : m_selectedIndex;
    if (index < 0)
        return 0;
    // The window's own item data has precedence over the list while the window lives.
    if (live)
        return index < m_comboWindow->GetCount() ? m_comboWindow->GetItemData(index) : 0;
    return index < GetCount() ? m_itemData.GetAt(m_itemData.FindIndex(index)) : 0;
}

// Below -1 counts as -1, no selection, and an index past the list changes nothing. Without a
// window only the index is stored, for SetParentWindow to apply later; with one, the text is taken
// from the combo and passed to the edit.
BOOL CLxToolbarComboBoxButton::SelectItem(int index, BOOL notify)
{
    if (index >= GetCount())
        return FALSE;
    m_selectedIndex = index < -1 ? -1 : index;
    if (m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr)
        return TRUE;
    m_text = ComboWindowItemText(m_comboWindow, m_selectedIndex);
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr) {
        CString current;
        m_editWindow->GetWindowText(current);
        if (current != m_text)
            m_editWindow->SetWindowText(m_text);
    }
    // The window already has this selection, so no notification goes out even if one was asked
    // for.
    if (m_comboWindow->GetCurSel() == m_selectedIndex)
        return TRUE;
    // CB_SETCURSEL answers CB_ERR for -1 even though it cleared the selection: a cleared selection succeeds. The
    // copies on other bars keep theirs, as the notification passes no selection of -1 on.
    if (m_comboWindow->SetCurSel(m_selectedIndex) == CB_ERR && m_selectedIndex >= 0)
        return FALSE;
    // Takes the same path as a choice made by the user, which hands the selection on through
    // SyncOthers.
    if (notify)
        OnControlNotify(CBN_SELENDOK);
    return TRUE;
}

// Needs a live combo window. Both lists are rebuilt index by index from it, which keeps them
// parallel.
void CLxToolbarComboBoxButton::ReadItemsFromWindow()
{
    m_itemTexts.RemoveAll();
    // Called while the old data values are still in the list, the last moment at which they can be
    // reached.
    OnBeforeClearItems();
    m_itemData.RemoveAll();
    for (int index = 0; index < m_comboWindow->GetCount(); ++index) {
        m_itemTexts.AddTail(ComboWindowItemText(m_comboWindow, index));
        m_itemData.AddTail(m_comboWindow->GetItemData(index));
    }
}

void CLxToolbarComboBoxButton::SetPrompt(LPCTSTR prompt, COLORREF color)
{
    m_prompt = prompt != nullptr ? prompt : L"";
    m_promptColor = color;
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SetPrompt(m_prompt, m_promptColor, TRUE);
}

// ---- Windows ----

CComboBox* CLxToolbarComboBoxButton::CreateCombo(CWnd* parent, const CRect& rect)
{
    auto* combo = new CLxComboBox;
    DWORD style = m_comboStyle;
    // An owner-drawn combo stores its item texts only with CBS_HASSTRINGS, and the reading of
    // texts by index relies on that.
    if (OwnerDrawnCombos)
        style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    // After a failed creation only the object is left to delete, and the caller gets null. On
    // success the caller owns the object.
    if (!combo->Create(style, rect, parent, m_nID)) {
        delete combo;
        return nullptr;
    }
    if (OwnerDrawnCombos)
        combo->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    return combo;
}

CLxComboEdit* CLxToolbarComboBoxButton::CreateEdit(CWnd* parent, const CRect& rect, DWORD style)
{
    auto* edit = new CLxComboEdit(*this);
    if (!edit->Create(style, rect, parent, m_nID)) {
        delete edit;
        return nullptr;
    }
    if (!m_prompt.IsEmpty())
        edit->SetPrompt(m_prompt, m_promptColor, FALSE);
    return edit;
}

CEdit* CLxToolbarComboBoxButton::GetEditCtrl() const
{
    return m_editWindow;
}

// Windows that already sit on this parent are kept; a move to another parent destroys them and
// creates new ones. A null parent just removes them, while the lists keep the items for the next
// parent.
void CLxToolbarComboBoxButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    if (m_comboWindow != nullptr) {
        if (m_comboWindow->GetSafeHwnd() != nullptr && m_comboWindow->GetParent() == parent)
            return;
        DestroyWindows();
    }
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return;
    const BOOL disabled = CLxToolBar::CustomizeModeActive || (m_nStyle & kButtonDisabled) != 0;
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    // The height given to a drop-down combo includes its open list, hence the drop-down height
    // here and in AdjustRect.
    rect.bottom = rect.top + m_dropDownHeight;
    m_comboWindow = CreateCombo(parent, rect);
    if (m_comboWindow == nullptr)
        return;
    m_comboWindow->EnableWindow(!disabled);
    m_comboWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (FlatLook && ComboIsEditable(m_comboStyle)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL;
        if (m_comboStyle & WS_TABSTOP)
            editStyle |= WS_TABSTOP;
        m_editWindow = CreateEdit(parent, rect, editStyle);
        if (m_editWindow == nullptr)
            return;
        m_editWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()));
        m_editWindow->SetOwner(parent->GetOwner());
        m_editWindow->EnableWindow(!disabled);
        m_editWindow->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    AdjustRect();
    m_comboWindow->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()));
    // An empty combo is filled from the lists. One that already has items after its creation wins
    // instead, and lists and selection are read from it.
    if (m_comboWindow->GetCount() <= 0) {
        m_comboWindow->ResetContent();
        POSITION dataPos = m_itemData.GetHeadPosition();
        for (POSITION pos = m_itemTexts.GetHeadPosition(); pos != nullptr;) {
            // The returned index is used because a combo with CBS_SORT may not put the new text at
            // the end.
            const int index = m_comboWindow->AddString(m_itemTexts.GetNext(pos));
            m_comboWindow->SetItemData(index, m_itemData.GetNext(dataPos));
        }
        if (m_selectedIndex != -1)
            m_comboWindow->SetCurSel(m_selectedIndex);
    } else {
        ReadItemsFromWindow();
        m_selectedIndex = m_comboWindow->GetCurSel();
    }
    if (m_selectedIndex >= 0 && m_selectedIndex < m_comboWindow->GetCount()) {
        m_text = ComboWindowItemText(m_comboWindow, m_selectedIndex);
        m_comboWindow->SetWindowText(m_text);
        if (m_editWindow != nullptr)
            m_editWindow->SetWindowText(m_text);
    }
}

// Moves the combo first, reads back the rectangle it really took and derives the drop button, the
// button's rectangle and the edit from that, so the steps depend on their order. On a vertical bar
// both derived rectangles are emptied.
void CLxToolbarComboBoxButton::AdjustRect()
{
    if (m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr || m_rect.IsRectEmpty() ||
        !m_horizontalBar) {
        m_comboRect.SetRectEmpty();
        m_dropButtonRect.SetRectEmpty();
        return;
    }
    CLxToolBar* bar = ComboParentBar(m_comboWindow->GetParent());
    if (CenterOnRow && (!m_textLabel || m_strText.IsEmpty()) && bar != nullptr) {
        // A combo 22 high in a row of 30 moves down by 4; one higher than the row stays in place.
        // The height is the one the previous call left in m_comboRect.
        const int dy = std::max(0, (bar->GetRowHeight() - m_comboRect.Height()) / 2);
        m_dropButtonRect.OffsetRect(0, dy);
        m_comboRect.OffsetRect(0, dy);
        m_rect.OffsetRect(0, dy);
    }
    m_comboWindow->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_dropDownHeight,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    m_comboWindow->SetEditSel(-1, 0);
    // A closed combo settles its own height whatever was asked for, so the real rectangle is read
    // back and turned into the parent's client coordinates.
    m_comboWindow->GetWindowRect(&m_comboRect);
    m_comboWindow->GetParent()->ScreenToClient(&m_comboRect);
    if (OwnerDrawnCombos && m_editWindow != nullptr) {
        // A negative m_editHeight stands for the global text height. With 16 the combo counts as
        // 20 high, or as high as the bar's buttons if those are higher.
        int height = (m_editHeight < 0 ? g_globalUiData.textHeight : m_editHeight) + 4;
        if (bar != nullptr)
            height = std::max<int>(height, bar->GetButtonSize().cy);
        m_comboRect.top = m_rect.top;
        m_comboRect.bottom = m_comboRect.top + height;
    }
    if (!FlatLook) {
        m_dropButtonRect.SetRectEmpty();
        return;
    }
    m_dropButtonRect = m_comboRect;
    // With a glyph 9 wide the drop button takes the last 18 pixels of the combo and is 14 wide
    // after the deflation.
    m_dropButtonRect.left = m_dropButtonRect.right - 2 * MenuGlyphImages::GetImageSize().cx;
    m_dropButtonRect.DeflateRect(2, 2);
    // One pixel to each side of the combo, the reverse of the + 1 and - 2 used to place it. With a
    // text label the height is left alone, as it also covers the label.
    m_rect.left = m_comboRect.left - 1;
    m_rect.right = m_comboRect.right + 1;
    if (!m_textLabel || m_strText.IsEmpty()) {
        m_rect.top = m_comboRect.top;
        m_rect.bottom = m_comboRect.bottom;
    }
    // The edit is placed from the button's rectangle, one pixel wider than the drawn combo on each side.
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SetWindowPos(nullptr, m_rect.left + 4, m_rect.top + 3,
                                   m_rect.Width() - m_dropButtonRect.Width() - 8, m_comboRect.Height() - 6,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Besides measuring, this switches the windows on and off for the bar's direction, and stores the
// direction that AdjustRect, OnShow and OnClick go by. A vertical bar hides both windows and gets
// the size of a plain button.
CSize CLxToolbarComboBoxButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    m_horizontalBar = horizontal;
    m_textSize = CSize(0, 0);
    const BOOL hasCombo = m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr;
    const BOOL hasEdit = m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr;
    if (!IsVisible() || !horizontal) {
        if (hasEdit)
            m_editWindow->ShowWindow(SW_HIDE);
        if (hasCombo)
            m_comboWindow->ShowWindow(SW_HIDE);
        if (!IsVisible())
            return CSize(0, 0);
        return CLxToolbarButton::ComputeSize(pDC, defaultSize, horizontal);
    }
    // Has to run before the edit is handled below, which is shown only while the combo window is
    // not visible.
    if (FlatLook && hasCombo && m_comboWindow->IsWindowVisible())
        m_comboWindow->ShowWindow(SW_HIDE);
    if (!FlatLook && hasCombo && !IsHidden())
        m_comboWindow->ShowWindow(SW_SHOWNOACTIVATE);
    if (m_textLabel && !m_strText.IsEmpty()) {
        CRect label(0, 0, m_width, defaultSize.cy);
        pDC->DrawText(m_strText, &label, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_textSize = label.Size();
    }
    int height = defaultSize.cy;
    if (hasCombo) {
        CRect window;
        m_comboWindow->GetWindowRect(&window);
        height = window.Height();
    }
    if (!IsHidden() && hasEdit && !m_comboWindow->IsWindowVisible()) {
        m_editWindow->ShowWindow(SW_SHOWNOACTIVATE);
        // The edit's height replaces that of the combo window. With a default of 22 and
        // m_editHeight = 17 the height is max(22, 19) = 22, and a label 13 high makes it 35.
        height = std::max<int>(defaultSize.cy, m_editHeight + 2);
    }
    return CSize(m_width, height + m_textSize.cy);
}

// Placed before it is shown, so the control does not appear at its old position. In the flat look
// the combo window stays hidden and just the edit is shown.
void CLxToolbarComboBoxButton::OnShow(BOOL show)
{
    const BOOL shown = show && m_horizontalBar;
    if (m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr) {
        if (shown)
            AdjustRect();
        m_comboWindow->ShowWindow(shown && !FlatLook ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CLxToolbarComboBoxButton::OnPositionChanged()
{
    if (m_comboWindow != nullptr)
        AdjustRect();
}

// The rectangle is updated first because AdjustRect takes the window's width from m_rect, not from
// m_width.
void CLxToolbarComboBoxButton::OnWidthChanged(int width)
{
    m_width = width;
    m_rect.right = m_rect.left + width;
    if (m_comboWindow != nullptr)
        AdjustRect();
}

HWND CLxToolbarComboBoxButton::GetControlHwnd() const
{
    return m_comboWindow != nullptr ? m_comboWindow->GetSafeHwnd() : nullptr;
}

// FALSE tells the caller that there is no usable control here, as on a vertical bar. Without the
// flat look the combo window is visible and opens its own list; in the flat look the hidden one is
// opened from here.
BOOL CLxToolbarComboBoxButton::OnClick(CWnd* parent, BOOL)
{
    if (m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr || !m_horizontalBar)
        return FALSE;
    if (!FlatLook)
        return TRUE;
    // The edit takes the focus if there is one, so typing goes on there while the list is open.
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SetFocus();
    else
        m_comboWindow->SetFocus();
    m_comboWindow->ShowDropDown(TRUE);
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->InvalidateRect(m_comboRect);
    return TRUE;
}

void CLxToolbarComboBoxButton::SetStyle(UINT style)
{
    // The base class comes first because IsDrawnDisabled goes by m_nStyle.
    CLxToolbarButton::SetStyle(style);
    const BOOL enable = !IsDrawnDisabled();
    for (CWnd* window : {static_cast<CWnd*>(m_comboWindow), static_cast<CWnd*>(m_editWindow)}) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr) {
            window->EnableWindow(enable);
            window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
}

// Touches the windows alone and leaves the button's style as it is, so the next SetStyle decides
// anew.
void CLxToolbarComboBoxButton::EnableControl(BOOL enable)
{
    for (CWnd* window : {static_cast<CWnd*>(m_comboWindow), static_cast<CWnd*>(m_editWindow)}) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->EnableWindow(enable);
    }
}

BOOL CLxToolbarComboBoxButton::IsControlVisible() const
{
    for (CWnd* window : {static_cast<CWnd*>(m_comboWindow), static_cast<CWnd*>(m_editWindow)}) {
        // Tests the window's own style bit, so a control on a hidden bar still counts as visible;
        // IsWindowVisible would look at the parents too.
        if (window != nullptr && window->GetSafeHwnd() != nullptr && (window->GetStyle() & WS_VISIBLE))
            return TRUE;
    }
    return FALSE;
}

BOOL CLxToolbarComboBoxButton::IsOwnerOf(HWND window) const
{
    if (window == nullptr)
        return FALSE;
    for (CWnd* own : {static_cast<CWnd*>(m_comboWindow), static_cast<CWnd*>(m_editWindow)}) {
        const HWND handle = own != nullptr ? own->GetSafeHwnd() : nullptr;
        // Children count as well, since a combo of the drop-down type has an edit of its own
        // inside that can hold the focus.
        if (handle != nullptr && (handle == window || ::IsChild(handle, window)))
            return TRUE;
    }
    return FALSE;
}

// An open list counts as focus, wherever the focus window is at that moment.
BOOL CLxToolbarComboBoxButton::HasFocus() const
{
    return IsDropped() || IsOwnerOf(::GetFocus());
}

void CLxToolbarComboBoxButton::OnCancelMode()
{
    // The list is closed before the focus moves to the top-level frame. The focus is moved only if
    // it was in one of this button's windows.
    if (IsDropped())
        m_comboWindow->ShowDropDown(FALSE);
    if (IsOwnerOf(::GetFocus()) && m_comboWindow != nullptr) {
        CFrameWnd* frame = m_comboWindow->GetTopLevelFrame();
        if (frame != nullptr)
            frame->SetFocus();
    }
}

void CLxToolbarComboBoxButton::OnFontsChanged()
{
    for (CWnd* window : {static_cast<CWnd*>(m_editWindow), static_cast<CWnd*>(m_comboWindow)}) {
        // The last argument makes each window redraw at once with the new font.
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), TRUE);
    }
}

void CLxToolbarComboBoxButton::SetOnGlass(BOOL onGlass)
{
    CLxToolbarButton::SetOnGlass(onGlass);
    if (m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        m_editWindow->SendMessage(LXM_ONSETCONTROLAERO, static_cast<WPARAM>(onGlass));
}

void CLxToolbarComboBoxButton::SetHotEdit(BOOL hot)
{
    // Repaints on a real change only, so repeated calls with the same value do not make the bar
    // flicker.
    if (m_hot == hot)
        return;
    m_hot = hot;
    InvalidateCombo();
}

// ---- Notifications ----

void CLxToolbarComboBoxButton::SyncOthers(BOOL selection)
{
    CObList buttons;
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CObject* object = buttons.GetNext(pos);
        if (object == this || !object->IsKindOf(RUNTIME_CLASS(CLxToolbarComboBoxButton)))
            continue;
        auto* other = static_cast<CLxToolbarComboBoxButton*>(object);
        if (selection) {
            // Called without notification, as each copy would otherwise answer by synchronising
            // the others in turn. The index is passed on as it is, so the copies need their items
            // in the same order.
            other->SelectItem(m_selectedIndex, FALSE);
            other->InvalidateCombo();
            continue;
        }
        if (other->m_comboWindow != nullptr && other->m_comboWindow->GetSafeHwnd() != nullptr)
            other->m_comboWindow->SetWindowText(m_text);
        other->m_text = m_text;
    }
}

// The return value tells whether the code was dealt with. In the flat look a code of 0 ends here,
// and other codes repaint the combo's area first.
BOOL CLxToolbarComboBoxButton::OnControlNotify(LPARAM code)
{
    if (m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL hasEdit = m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr;
    if (FlatLook) {
        if (code == 0)
            return TRUE;
        InvalidateCombo();
    }
    switch (code) {
    // The edit follows the item while the user moves through the list; m_selectedIndex and m_text
    // wait for CBN_SELENDOK.
    case CBN_SELCHANGE:
        if (hasEdit && m_comboWindow->GetCurSel() >= 0)
            m_editWindow->SetWindowText(ComboWindowItemText(m_comboWindow, m_comboWindow->GetCurSel()));
        return TRUE;
    // The focus goes on to the edit, which is the part the user types in.
    case CBN_SETFOCUS:
        if (hasEdit)
            m_editWindow->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE: return TRUE;
    case CBN_EDITCHANGE: {
        m_comboWindow->GetWindowText(m_text);
        if (hasEdit) {
            CString typed;
            m_editWindow->GetWindowText(typed);
            // The search starts past the item after the selection and wraps to the top.
            const int start = m_comboWindow->GetCurSel() + 1;
            int found = m_comboWindow->FindStringExact(start, typed);
            if (found == CB_ERR)
                found = m_comboWindow->FindString(start, typed);
            // Without a match the selection stays as it was.
            if (found != CB_ERR)
                m_comboWindow->SetCurSel(found);
            // SetCurSel puts the whole item into the combo's text: typing "ab" with an item "abc"
            // would show "abc". Writing the typed text back undoes that and keeps the selection.
            m_comboWindow->SetWindowText(typed);
            // The text read above is one change behind the edit part. Kept, the copies on other bars would go on
            // showing a text never typed whole (Enter updates only this button), and a bar saved before Enter would
            // lose the last keystroke. They take it as typed.
            m_text = typed;
        }
        SyncOthers(FALSE);
        return TRUE;
    }
    case CBN_SELENDOK: {
        // Stored before SyncOthers, which reads m_selectedIndex and passes it to the copies.
        // Without a selection nothing is changed in the text or on the other bars.
        m_selectedIndex = m_comboWindow->GetCurSel();
        if (m_selectedIndex < 0)
            return FALSE;
        m_text = ComboWindowItemText(m_comboWindow, m_selectedIndex);
        if (hasEdit)
            m_editWindow->SetWindowText(m_text);
        SyncOthers(TRUE);
        if (hasEdit)
            m_editWindow->SetFocus();
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- Customisation, tooltips, accessibility ----

BOOL CLxToolbarComboBoxButton::CopyToMenuButton(CLxToolbarButton& menuButton) const
{
    CString command;
    if (command.LoadString(m_nID)) {
        // The command string holds a description and, after the line feed, the short text: "Find
        // in the document\nFind" gives "Find". Without a line feed the menu button keeps its text.
        const int lineFeed = command.Find(L'\n');
        if (lineFeed >= 0)
            menuButton.m_strText = command.Mid(lineFeed + 1);
    }
    return TRUE;
}

// Takes items, style and size from the first button found with the same command, so the customise
// page offers a filled combo. Without such a button nothing changes.
void CLxToolbarComboBoxButton::OnAddToCustomizePage()
{
    CObList buttons;
    if (CLxToolBar::GetCommandButtons(m_nID, buttons) > 0)
        CopyFrom(*static_cast<CLxToolbarButton*>(buttons.GetHead()));
}

BOOL CLxToolbarComboBoxButton::AddControlToolTip(CWnd* bar, UINT_PTR toolId, LPCTSTR text) const
{
    if (!m_horizontalBar || !CLxToolBar::ShowTooltips || bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CLxToolBar)))
        return FALSE;
    CToolTipCtrl* tips = static_cast<CLxToolBar*>(bar)->GetToolTip();
    if (tips == nullptr || tips->GetSafeHwnd() == nullptr)
        return FALSE;
    CString custom;
    // The text then points into the local string, which has to stay alive until AddTool has been
    // called.
    if (const_cast<CLxToolbarComboBoxButton*>(this)->GetCustomToolTipText(custom))
        text = custom;
    // The tooltip goes to the window that is visible: the edit in the flat look, the combo
    // otherwise. If neither is there to take the mouse, the button's rectangle on the bar serves
    // instead.
    if (FlatLook && m_editWindow != nullptr && m_editWindow->GetSafeHwnd() != nullptr)
        tips->AddTool(m_editWindow, text);
    else if (FlatLook || m_comboWindow == nullptr || m_comboWindow->GetSafeHwnd() == nullptr)
        tips->AddTool(bar, text, m_rect, toolId);
    else
        tips->AddTool(m_comboWindow, text);
    return TRUE;
}

BOOL CLxToolbarComboBoxButton::FillAccessibilityData(CWnd* window, AccessibilityData& data)
{
    // The base class fills the record first; role, state, action and value are then replaced with
    // those of a combo.
    CLxToolbarButton::FillAccessibilityData(window, data);
    data.role = (m_comboStyle & 3) == CBS_DROPDOWNLIST ? 0x2F : 0x2E;
    data.state = 0x100000 | (HasFocus() ? 4 : 0);
    data.defaultAction = L"Open";
    data.value = m_text;
    return TRUE;
}

void CLxToolbarComboBoxButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarButton::CopyFrom(source);
    if (!source.IsKindOf(RUNTIME_CLASS(CLxToolbarComboBoxButton)))
        return;
    const auto& other = static_cast<const CLxToolbarComboBoxButton&>(source);
    // Copying from itself has to stop here, as the lists are cleared before they are filled from
    // the source.
    if (&other == this)
        return;
    m_itemTexts.RemoveAll();
    m_itemTexts.AddTail(const_cast<CStringList*>(&other.m_itemTexts));
    OnBeforeClearItems();
    m_itemData.RemoveAll();
    for (POSITION pos = other.m_itemData.GetHeadPosition(); pos != nullptr;)
        m_itemData.AddTail(other.m_itemData.GetNext(pos));
    // Runs once the new data values are in place. Until then they are plain copies of the source's
    // values, so pointers among them lead to the same objects.
    OnAfterCopyItems();
    m_comboStyle = other.m_comboStyle;
    m_width = other.m_width;
    m_selectedIndex = other.m_selectedIndex;
    m_dropDownHeight = other.m_dropDownHeight;
    m_contextMenuId = other.m_contextMenuId;
    m_prompt = other.m_prompt;
    m_promptColor = other.m_promptColor;
    // Just the pointer is copied, and the button does not delete it: the font has to outlive every
    // button that uses it.
    m_font = other.m_font;
    m_editHeight = other.m_editHeight;
}

// Reading follows the order of writing field by field: sizes and selection, menu id, count, all
// texts, all data, prompt. A change on one side needs the same change on the other.
void CLxToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CLxToolbarButton::Serialize(ar);
    const BOOL hasMenuId = g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() >= 0x60410;
    if (ar.IsStoring()) {
        // Items may have reached the window without going through the lists, so the lists are
        // refreshed from it before the count is written.
        if (m_comboWindow != nullptr && m_comboWindow->GetSafeHwnd() != nullptr)
            ReadItemsFromWindow();
        ar << static_cast<LONG>(m_width) << static_cast<DWORD>(m_comboStyle) << static_cast<LONG>(m_selectedIndex);
        ar << m_text << static_cast<LONG>(m_dropDownHeight);
        if (hasMenuId)
            ar << static_cast<DWORD>(m_contextMenuId);
        ar.WriteCount(static_cast<DWORD_PTR>(m_itemTexts.GetCount()));
        for (POSITION pos = m_itemTexts.GetHeadPosition(); pos != nullptr;)
            ar << m_itemTexts.GetNext(pos);
        // No count of its own: reading uses the one for the texts, so both lists must have the
        // same length. Each value is stored as a DWORD.
        for (POSITION pos = m_itemData.GetHeadPosition(); pos != nullptr;)
            ar << static_cast<DWORD>(m_itemData.GetNext(pos));
        ar << m_prompt << static_cast<DWORD>(m_promptColor);
        return;
    }
    LONG width = 150;
    DWORD style = 0;
    LONG selected = -1;
    LONG dropHeight = 150;
    ar >> width >> style >> selected >> m_text >> dropHeight;
    // The rectangle is set along with the width, as the constructors do, so the button has its
    // width before the bar places it.
    m_width = width;
    m_rect.right = m_rect.left + m_width;
    m_comboStyle = style;
    m_dropDownHeight = dropHeight;
    if (hasMenuId) {
        DWORD menuId = 0;
        ar >> menuId;
        m_contextMenuId = menuId;
    }
    m_itemTexts.RemoveAll();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR index = 0; index < count; ++index) {
        CString text;
        ar >> text;
        m_itemTexts.AddTail(text);
    }
    OnBeforeClearItems();
    m_itemData.RemoveAll();
    for (DWORD_PTR index = 0; index < count; ++index) {
        DWORD data = 0;
        ar >> data;
        m_itemData.AddTail(data);
    }
    OnAfterCopyItems();
    // Records of old states carry no prompt; without a known state version the record is as written.
    const int major = g_pWorkspace != nullptr ? g_pWorkspace->stateVersionMajor : -1;
    if (major == -1 || major > 20) {
        DWORD color = (DWORD)-1;
        ar >> m_prompt >> color;
        m_promptColor = color;
    }
    // Left to the end because SelectItem checks the index against the loaded items. Without a
    // window it just stores the index, and m_text stays as read from the archive.
    SelectItem(selected, TRUE);
}
