// CButtonsList: the image grid of the button appearance dialog: layout in rows, scrolling, selection and drawing.
#include "framework/Pch.h"
#include "uilib/customize/ButtonsList.h"

#include "uilib/controls/ScrollBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

constexpr UINT kGridScrollBarId = 1;
// A button's rectangle grows this much before repainting, so that its border goes with it.
constexpr int kRepaintInflate = 2;

} // namespace

BEGIN_MESSAGE_MAP(CButtonsList, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CButtonsList::CButtonsList() = default;

CButtonsList::~CButtonsList()
{
    // The scroll bar is the only object the grid owns. The buttons and the image collection belong
    // to the caller and are not touched here.
    delete m_scrollBar;
}

// The cell is the image plus a DPI-scaled margin. A 16 by 16 image with ScaleByDPI(8) returning 8
// gives cells of 24 by 24. A null collection leaves the old cell size, but RebuildLayout and
// DrawItem then skip the buttons.
void CButtonsList::SetImages(CLxToolBarImages* images)
{
    m_images = images;
    if (images != nullptr) {
        const CSize size = images->GetImageSize();
        m_buttonSize = CSize(size.cx + g_globalUtils.ScaleByDPI(8), size.cy + g_globalUtils.ScaleByDPI(8));
    }
    RemoveButtons();
}

void CButtonsList::AddButton(CLxToolbarButton* button)
{
    if (button == nullptr)
        return;
    m_buttons.AddTail(button);
    button->SetParentWindow(this);
    // A button's embedded control is only a sample here. While disabled it takes no input, and
    // Windows sends mouse clicks on it to the grid, which can then select the button.
    if (HWND control = button->GetControlHwnd())
        ::EnableWindow(control, FALSE);
    RebuildLayout();
}

// Selection and hot button are cleared first, because they point into the list being emptied. The
// button objects survive and only lose their parent window. Clearing m_laidOut makes the next
// DrawItem lay out again.
void CButtonsList::RemoveButtons()
{
    m_selected = nullptr;
    m_hot = nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->SetParentWindow(nullptr);
    m_buttons.RemoveAll();
    m_scrollOffset = 0;
    m_scrollMax = 0;
    m_rowsPerPage = 0;
    m_laidOut = FALSE;
    if (m_scrollBar != nullptr) {
        m_scrollBar->DestroyWindow();
        delete m_scrollBar;
        m_scrollBar = nullptr;
    }
}

CLxToolbarButton* CButtonsList::GetButton(int index) const
{
    POSITION pos = index >= 0 ? m_buttons.FindIndex(index) : nullptr;
    return pos != nullptr ? static_cast<CLxToolbarButton*>(m_buttons.GetAt(pos)) : nullptr;
}

// The stored rectangle is in unscrolled layout coordinates, so the scroll offset is taken off
// here: a top of 121 at offset 48 becomes 73. The pointer is looked up in the list before it is
// dereferenced, so a null or unlisted button yields an empty rectangle.
CRect CButtonsList::GetButtonRect(const CLxToolbarButton* button) const
{
    if (button == nullptr || m_buttons.Find(const_cast<CLxToolbarButton*>(button)) == nullptr)
        return CRect();
    CRect rect = button->GetRect();
    rect.OffsetRect(0, -m_scrollOffset);
    return rect;
}

CScrollBar* CButtonsList::GetScrollBarCtrl(int bar) const
{
    if (bar == SB_VERT && m_scrollBar != nullptr && m_scrollBar->GetSafeHwnd() != nullptr)
        return m_scrollBar;
    return CButton::GetScrollBarCtrl(bar);
}

// Places the buttons left to right in rows of equal height, then derives the scroll range. It
// needs both a window and images; without them m_laidOut stays as it was, and DrawItem tries again
// while it is FALSE.
void CButtonsList::RebuildLayout()
{
    if (GetSafeHwnd() == nullptr || m_images == nullptr)
        return;
    CRect area;
    GetClientRect(area);
    // Room for the scroll bar is kept even when there is none, so the bar's appearance cannot
    // change where rows wrap.
    area.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    area.DeflateRect(1, 1);
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetFont());
    m_rowHeight = std::max(1L, m_buttonSize.cy);
    m_columns = 0;
    int x = area.left;
    int y = area.top;
    int inRow = 0;
    int lastBottom = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        CSize size = button->ComputeSize(&dc, m_buttonSize, TRUE);
        // The second test keeps a button wider than the area at the start of its row instead of
        // wrapping it endlessly downwards. Its width is then cut to the area below.
        if (x + size.cx > area.right && x > area.left) {
            x = area.left;
            y += m_rowHeight;
            inRow = 0;
        }
        size.cx = std::min(size.cx, static_cast<LONG>(area.Width()));
        const CRect rect(CPoint(x, y), size);
        // AddButton lays out the whole list again for each new button, so only buttons that really
        // moved are notified.
        if (rect != button->GetRect()) {
            button->SetRect(rect);
            button->OnPositionChanged();
        }
        x += size.cx;
        // The widest row's count is kept; the Up and Down keys move by it.
        m_columns = std::max(m_columns, ++inRow);
        lastBottom = rect.bottom;
    }
    dc.SelectObject(oldFont);
    // With an area 98 high and rows of 24, four whole rows fit. Seven rows end at 169, which
    // divides to 7, so m_scrollMax is (7 - 4) * 24 = 72. The offset thus runs from 0 to
    // m_scrollMax in whole rows.
    m_rowsPerPage = area.Height() / m_rowHeight;
    const int rows = lastBottom / m_rowHeight;
    m_scrollMax = rows > m_rowsPerPage ? (rows - m_rowsPerPage) * m_rowHeight : 0;
    if (m_scrollMax > 0 && m_scrollBar == nullptr) {
        CRect client;
        GetClientRect(client);
        const int width = ::GetSystemMetrics(SM_CXVSCROLL);
        const CRect barRect(client.right - width - 1, client.top + 1, client.right - 1, client.bottom - 1);
        m_scrollBar = new CLxScrollBar;
        // If the bar cannot be created the pointer goes back to null, which the other methods test
        // for. m_scrollMax stays set, so selecting a button can still scroll to it.
        if (!m_scrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, barRect, this, kGridScrollBarId)) {
            delete m_scrollBar;
            m_scrollBar = nullptr;
        }
    }
    // Once created, the bar stays until RemoveButtons or the destructor; when everything fits it
    // is merely disabled.
    if (m_scrollBar != nullptr) {
        m_scrollBar->SetScrollRange(0, m_scrollMax, FALSE);
        m_scrollBar->SetScrollPos(m_scrollOffset, TRUE);
        m_scrollBar->EnableWindow(m_scrollMax > 0 && IsWindowEnabled());
    }
    m_laidOut = TRUE;
}

// Turns the client point into layout coordinates by adding the scroll offset, the reverse of
// GetButtonRect. Returns null between or beyond the buttons.
CLxToolbarButton* CButtonsList::HitTest(CPoint point) const
{
    point.y += m_scrollOffset;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->GetRect().PtInRect(point))
            return button;
    }
    return nullptr;
}

// Null and unlisted buttons give an empty rectangle and are ignored, so callers can pass an old
// selection or hot button without testing it.
void CButtonsList::RedrawButton(const CLxToolbarButton* button)
{
    CRect rect = GetButtonRect(button);
    if (rect.IsRectEmpty() || GetSafeHwnd() == nullptr)
        return;
    rect.InflateRect(kRepaintInflate, kRepaintInflate);
    InvalidateRect(rect);
    UpdateWindow();
}

void CButtonsList::SelectButton(CLxToolbarButton* button)
{
    // Choosing the selected button again only repaints it; the parent is not notified.
    if (button == m_selected) {
        RedrawButton(button);
        return;
    }
    CLxToolbarButton* old = m_selected;
    // The new selection is stored before any repainting, because drawing compares each button with
    // m_selected. The parent is told last, so its handler can already read the new selection.
    m_selected = button;
    const CRect rect = GetButtonRect(button);
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(client);
    if (button != nullptr && (rect.top < client.top || rect.bottom > client.bottom)) {
        ScrollIntoView(button);
        Invalidate();
        UpdateWindow();
    } else {
        RedrawButton(old);
        RedrawButton(button);
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// The first button with the image wins. When none has it, the current selection is left alone and
// the parent hears nothing.
BOOL CButtonsList::SelectImage(int image)
{
    if (image < 0) {
        SelectButton(nullptr);
        return TRUE;
    }
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->GetImage() == image) {
            SelectButton(button);
            return TRUE;
        }
    }
    return FALSE;
}

// Moves one row at a time and measures again after each step. With a view 100 high and rows of 24,
// a button spanning 121 to 145 needs offsets 24 and then 48, where its bottom is 97. The guard
// ends the loop for a button taller than the view, which could otherwise send it up and down in
// turn.
void CButtonsList::ScrollIntoView(const CLxToolbarButton* button)
{
    CRect client;
    GetClientRect(client);
    for (int guard = 0; guard < 10000; ++guard) {
        const CRect rect = GetButtonRect(button);
        if (rect.top < client.top && m_scrollOffset > 0)
            ScrollTo(m_scrollOffset - m_rowHeight);
        else if (rect.bottom > client.bottom && m_scrollOffset < m_scrollMax)
            ScrollTo(m_scrollOffset + m_rowHeight);
        else
            return;
    }
}

void CButtonsList::ScrollTo(int offset)
{
    // Callers may pass offsets outside the range, as paging near an end does; they are clamped
    // here. An unchanged offset causes no repaint.
    offset = std::clamp(offset, 0, m_scrollMax);
    if (offset == m_scrollOffset)
        return;
    m_scrollOffset = offset;
    if (m_scrollBar != nullptr)
        m_scrollBar->SetScrollPos(offset, TRUE);
    CRect area;
    GetClientRect(area);
    if (m_scrollBar != nullptr) {
        CRect bar;
        m_scrollBar->GetWindowRect(bar);
        ScreenToClient(bar);
        // The strip under the scroll bar is left out, since the bar paints itself.
        area.right = bar.left;
    }
    InvalidateRect(area);
    UpdateWindow();
}

void CButtonsList::DrawButtons(CDC& dc, const CRect& client)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    if (m_images->GetTransparentColor() != face)
        m_images->ApplyTransparentColor(face);
    ImageDrawState state;
    // A successful PrepareDrawImage must be matched by EndDrawImage, so the loop below leaves only
    // by break and never returns.
    if (!m_images->PrepareDrawImage(state))
        return;
    const BOOL enabled = IsWindowEnabled();
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        CRect rect = button->GetRect();
        rect.OffsetRect(0, -m_scrollOffset);
        // Buttons are laid out from top to bottom, so once one starts below the view the rest do
        // too.
        if (rect.top >= client.bottom)
            break;
        if (!CRect().IntersectRect(rect, client))
            continue;
        // Style and lock are changed just for this drawing and put back afterwards, because the
        // buttons are the caller's. Disabled takes precedence over checked, so a disabled grid
        // shows no selection.
        const UINT style = button->m_nStyle;
        const BOOL locked = button->m_locked;
        button->m_locked = TRUE;
        if (!enabled)
            button->m_nStyle |= kButtonDisabled;
        else if (button == m_selected)
            button->m_nStyle |= kButtonChecked;
        button->Draw(&dc, rect, m_images, TRUE, FALSE, enabled && button == m_hot, TRUE, TRUE);
        button->m_nStyle = style;
        button->m_locked = locked;
    }
    m_images->EndDrawImage(state);
}

void CButtonsList::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!m_laidOut)
        RebuildLayout();
    CRect client;
    GetClientRect(client);
    // The background goes first and the border last, so that buttons scrolled partly out of view
    // cannot cover the border.
    OnEraseBkgnd(dc);
    if (m_images != nullptr)
        DrawButtons(*dc, client);
    CLxVisualManager::GetInstance()->DrawControlBorder(dc, client, this, FALSE);
}

BOOL CButtonsList::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    CBrush* brush = nullptr;
    if (g_globalUiData.styledBuiltInDialogs)
        brush = CLxVisualManager::GetInstance()->GetDialogBackgroundBrush(GetParent());
    if (brush != nullptr)
        dc->FillRect(client, brush);
    else
        dc->FillRect(client, IsWindowEnabled() ? &g_globalUiData.brWindow : &g_globalUiData.brBtnFace);
    return TRUE;
}

void CButtonsList::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (CLxToolbarButton* button = HitTest(point))
        SelectButton(button);
}

void CButtonsList::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const int count = GetCount();
    if (count == 0 ||
        (key != VK_HOME && key != VK_END && key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)) {
        CButton::OnKeyDown(key, repeat, flags);
        return;
    }
    int index = -1;
    for (int i = 0; m_selected != nullptr && i < count; ++i)
        if (GetButton(i) == m_selected)
            index = i;
    // With nothing selected, any of the six keys picks the first button. Otherwise a target
    // outside the list is ignored rather than clamped: with 10 buttons in 4 columns, Down from
    // index 7 gives 11 and the selection stays.
    int target = 0;
    if (index >= 0) {
        const int row = std::max(1, m_columns);
        switch (key) {
        case VK_HOME: target = 0; break;
        case VK_END: target = count - 1; break;
        case VK_LEFT: target = index - 1; break;
        case VK_RIGHT: target = index + 1; break;
        case VK_UP: target = index - row; break;
        default: target = index + row; break;
        }
    }
    if (target >= 0 && target < count)
        SelectButton(GetButton(target));
}

void CButtonsList::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    int offset = m_scrollOffset;
    switch (code) {
    case SB_LINEUP: offset -= m_rowHeight; break;
    case SB_LINEDOWN: offset += m_rowHeight; break;
    case SB_PAGEUP: offset -= m_rowsPerPage * m_rowHeight; break;
    case SB_PAGEDOWN: offset += m_rowsPerPage * m_rowHeight; break;
    case SB_THUMBPOSITION:
        // Rounds the thumb to the nearest whole row. With rows of 24, position 37 gives (37 + 12)
        // / 24 = 2 and offset 48, while 35 gives offset 24. Thumb tracking falls to the default
        // case, so the grid moves when the thumb is released.
        offset = m_rowHeight > 0 ? (static_cast<int>(pos) + m_rowHeight / 2) / m_rowHeight * m_rowHeight : 0;
        break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = m_scrollMax; break;
    default: return;
    }
    ScrollTo(offset);
}

BOOL CButtonsList::OnMouseWheel(UINT flags, short delta, CPoint)
{
    if ((flags & (MK_SHIFT | MK_CONTROL)) != 0 || m_scrollBar == nullptr)
        return FALSE;
    // A line a whole notch; a part of a notch is kept for the next turn.
    const int steps = std::abs(m_wheelTurns.TakeNotches(delta));
    for (int i = 0; i < steps; ++i)
        OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

void CButtonsList::OnMouseMove(UINT flags, CPoint point)
{
    CButton::OnMouseMove(flags, point);
    // A tracking request ends once its leave message has been delivered, so it is made again on
    // the first move after OnMouseLeave clears the flag.
    if (!m_tracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_tracking = ::TrackMouseEvent(&track);
    }
    CLxToolbarButton* hot = HitTest(point);
    if (hot == m_hot)
        return;
    CLxToolbarButton* old = m_hot;
    m_hot = hot;
    RedrawButton(old);
    RedrawButton(hot);
}

void CButtonsList::OnMouseLeave()
{
    m_tracking = FALSE;
    OnCancelMode();
}

void CButtonsList::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_hot == nullptr)
        return;
    CLxToolbarButton* old = m_hot;
    // Cleared before the repaint, so the button is drawn without its highlight.
    m_hot = nullptr;
    RedrawButton(old);
}

void CButtonsList::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    // A new width can change the rows and a new height the range, so scrolling restarts at the top
    // before the layout is rebuilt.
    m_scrollOffset = 0;
    if (m_scrollBar != nullptr)
        m_scrollBar->SetScrollPos(0, FALSE);
    RebuildLayout();
}

void CButtonsList::OnEnable(BOOL enable)
{
    CButton::OnEnable(enable);
    if (m_scrollBar != nullptr)
        m_scrollBar->EnableWindow(enable && m_scrollMax > 0);
    RedrawWindow();
}

void CButtonsList::OnSysColorChange()
{
    CButton::OnSysColorChange();
    if (m_images != nullptr)
        m_images->OnSysColorChange();
    RedrawWindow();
}

UINT CButtonsList::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move the focus, and OnKeyDown would not
    // see them.
    return DLGC_WANTARROWS;
}

HBRUSH CButtonsList::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    // Finds the button whose embedded control, or a window inside that control, is asking for
    // colours. If the button supplies no brush, the search stops and the base class answers.
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr && child != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        HWND control = button->GetControlHwnd();
        if (control == nullptr || (control != child->m_hWnd && !::IsChild(control, child->m_hWnd)))
            continue;
        if (HBRUSH brush = button->OnControlColor(dc))
            return brush;
        break;
    }
    return CButton::OnCtlColor(dc, child, ctlColor);
}
