// CLxAutoHideToolBar, CLxAutoHideButton and the auto-hide dock bar's handling of its strips.
#include "framework/Pch.h"
#include "uilib/docking/AutoHideToolBar.h"

#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows auto-hidden panes as buttons on strips, and packs those strips into the single row of an
// auto-hide dock bar. A strip owns its buttons but not the panes; button and pane point at each
// other, so both links are undone when a strip's window goes. Hovering starts a timer, or a click
// acts at once when the dock manager asks for that, and both end in the button's ShowPane, which
// also makes its strip the linked one of its group, the one that shows its caption. Restoring runs
// from the dock bar through strip and button to the pane and can destroy the strip on the way.
IMPLEMENT_DYNCREATE(CLxAutoHideButton, CObject)
IMPLEMENT_DYNCREATE(CLxAutoHideToolBar, CLxControlBar)

CRuntimeClass* g_autoHideToolBarClass = RUNTIME_CLASS(CLxAutoHideToolBar);
// AddPaneButton creates its buttons from this class. A replacement must derive from
// CLxAutoHideButton, or the downcast there fails and no button is added.
CRuntimeClass* g_autoHideButtonClass = RUNTIME_CLASS(CLxAutoHideButton);
// Milliseconds the mouse must wait over a button before OnTimer shows its pane.
int CLxAutoHideToolBar::showDelay = 400;

namespace {

// The registered message announcing a change of look.
const UINT stripLookChangedMessage = CLxVisualManager::ChangeMessage();

// Metrics of the buttons: border, margin and the text margins without and with icons.
constexpr int kButtonBorder = 1;
constexpr int kButtonMargin = 2;
constexpr int kTextMarginPlain = 2;
constexpr int kTextMarginIcons = 10;
// Added to the thickness of a new row and also set as the row's extra space, which CalcSize takes
// off again before it matches a button to its row.
constexpr int kRowMargin = 2;
// Icons are shown on every button (the alternate layout or the switch, which every look sets).
constexpr BOOL kIconsShown = TRUE;

// Measuring and drawing both take the text from here, so an upper-case look is measured with the
// same letters that it draws.
CString PaneCaption(const CLxDockingControlBar* pane)
{
    CString text;
    pane->GetWindowText(text);
    if (CLxVisualManager::GetInstance()->IsPaneCaptionUpperCase())
        text.MakeUpper();
    return text;
}

} // namespace

// ---- CLxAutoHideButton ----

BOOL CLxAutoHideButton::Create(CLxAutoHideToolBar* strip, CLxDockingControlBar* pane, DWORD alignment)
{
    // Strip, pane and alignment must be set before CalcSize, which reads all three. The mask
    // leaves just the side bits, because Draw compares the alignment with single sides.
    m_strip = strip;
    m_pane = pane;
    m_alignment = alignment & kBarAlignAny;
    if (pane != nullptr)
        pane->SetAutoHideParents(strip, this);
    const CSize size = CalcSize(FALSE);
    m_rect = CRect(0, 0, size.cx, size.cy);
    m_visible = TRUE;
    return TRUE;
}

// Measures the caption with a margin of 2 added each way, and swaps the result on a vertical strip
// because the extent is measured as if the text ran horizontally. A 60 by 13 text gives 62 by 15,
// or 15 by 62 when vertical. Without a pane or a strip window the size is 0, 0.
CSize CLxAutoHideButton::GetCaptionSize() const
{
    if (m_pane == nullptr || m_strip == nullptr || m_strip->GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    const CString text = PaneCaption(m_pane);
    CSize size(0, 0);
    if (!text.IsEmpty()) {
        CClientDC dc(m_strip);
        CFont* old = dc.SelectObject(IsHorizontal() ? &g_globalUiData.regularFont : &g_globalUiData.verticalFont);
        size = dc.GetTextExtent(text);
        dc.SelectObject(old);
        size += CSize(kButtonMargin, kButtonMargin);
        if (!IsHorizontal())
            std::swap(size.cx, size.cy);
    }
    // A strip that is not linked shows no caption, so its length drops to 0 while its thickness
    // stays: 62 by 15 becomes 0 by 15. The button then does not get thicker or thinner as the link
    // moves between strips.
    if (!m_strip->IsLinked() && kIconsShown) {
        if (IsHorizontal())
            size.cx = 0;
        else
            size.cy = 0;
    }
    return size;
}

// Adds icon, caption and gap along the strip and takes the larger of icon and caption across it.
// On a horizontal strip with a 16 by 16 icon and a 62 by 15 caption the length is 4 + 16 + 62 + 26
// = 108 and the thickness 4 + 16 plus the look's margin. Without a caption the length is 4 + 16 +
// 3 = 23.
CSize CLxAutoHideButton::CalcSize(BOOL ignoreRow) const
{
    CSize size(kButtonMargin + 2 * kButtonBorder, kButtonMargin + 2 * kButtonBorder);
    if (m_pane == nullptr)
        return size;
    const int textMargin = kIconsShown ? kTextMarginIcons : kTextMarginPlain;
    HICON icon = const_cast<CLxDockingControlBar*>(m_pane)->GetBarIcon(FALSE);
    const CSize text = GetCaptionSize();
    CSize iconSize(0, 0);
    if (icon != nullptr || kIconsShown) {
        if (icon != nullptr)
            iconSize = g_globalUtils.GetIconSize(icon);
        // The small icon size is the minimum, and it also reserves the place for the arrow that
        // Draw puts there when the pane has no icon.
        iconSize.cx = std::max(iconSize.cx, g_globalUiData.smallIconSize.cx);
        iconSize.cy = std::max(iconSize.cy, g_globalUiData.smallIconSize.cy);
    }
    const BOOL horizontal = IsHorizontal();
    int gap = 0;
    if ((icon != nullptr || kIconsShown) && (horizontal ? text.cx : text.cy) > 0)
        gap = textMargin + (horizontal ? iconSize.cx : iconSize.cy);
    else
        gap = icon != nullptr ? kButtonMargin + 1 : kButtonMargin;
    const int extra = g_globalUtils.ScaleByDPI(CLxVisualManager::GetInstance()->GetAutoHideButtonMargin());
    if (horizontal) {
        size.cx += (kIconsShown ? iconSize.cx : 0) + text.cx + gap;
        size.cy += std::max(iconSize.cy, text.cy) + extra;
    } else {
        size.cx += std::max(iconSize.cx, text.cx) + extra;
        size.cy += (kIconsShown ? iconSize.cy : 0) + text.cy + gap;
    }
    // A button is at least as thick as its row, so strips side by side line up. This also means
    // that it cannot become thinner while the row stays thick, which is why ignoreRow exists for
    // the first measurement after a change of look.
    if (!ignoreRow && m_strip != nullptr && m_strip->GetDockBarRow() != nullptr) {
        CLxDockBarRow* row = m_strip->GetDockBarRow();
        const int thickness = row->GetMaxBarThickness(TRUE) - row->GetExtraSpace();
        if (horizontal)
            size.cy = std::max(size.cy, static_cast<LONG>(thickness));
        else
            size.cx = std::max(size.cx, static_cast<LONG>(thickness));
    }
    return size;
}

void CLxAutoHideButton::FillBackground(CDC* pDC, CRect rect)
{
    CLxVisualManager::GetInstance()->FillAutoHideButton(pDC, rect, this);
}

void CLxAutoHideButton::DrawBorder(CDC* pDC, CRect bounds, CRect borderSides)
{
    CLxVisualManager::GetInstance()->DrawAutoHideButtonBorder(pDC, bounds, borderSides, this);
}

// Measures the button again and places it at the strip's origin, so m_rect, which HitTestButton
// relies on, is as current as the last drawing.
void CLxAutoHideButton::Draw(CDC* pDC)
{
    const BOOL horizontal = IsHorizontal();
    const int textOffset = kIconsShown ? (horizontal ? 5 : 7) : 2;
    const CSize size = CalcSize(FALSE);
    m_rect = CRect(0, 0, size.cx, size.cy);
    const int b = kButtonBorder;
    // The side towards the frame's edge gets no border. This first value serves top alignment, and
    // the switch replaces it for the other three.
    CRect sides(b, 0, b, b);
    switch (m_alignment) {
    case kBarAlignRight: sides = CRect(b, b, 0, b); break;
    case kBarAlignBottom: sides = CRect(b, b, b, 0); break;
    case kBarAlignLeft: sides = CRect(0, b, b, b); break;
    default: break;
    }
    // A later strip of a group first draws a copy of itself shifted back over its start. A 100 by
    // 20 button moves by 10 - 100 = -90, so the copy covers -90 to 10 and its end reaches 10
    // pixels into the strip. It must come before the button's own background and border, which are
    // painted over it.
    if (kIconsShown && m_strip != nullptr && !m_strip->IsFirstInGroup()) {
        CRect overlap = m_rect;
        if (horizontal)
            overlap.OffsetRect(m_rect.Height() / 2 - m_rect.Width(), 0);
        else
            overlap.OffsetRect(0, m_rect.Width() / 2 - m_rect.Height());
        FillBackground(pDC, overlap);
        DrawBorder(pDC, overlap, sides);
    }
    FillBackground(pDC, m_rect);
    DrawBorder(pDC, m_rect, sides);
    if (m_pane == nullptr)
        return;
    CRect content = m_rect;
    if (!kIconsShown)
        content.DeflateRect(sides.left, sides.top, sides.right, sides.bottom);
    content.DeflateRect(kButtonMargin, kButtonMargin);
    // The look's margin moves the content away from the frame's edge. CalcSize added the same
    // scaled amount to the thickness, so the two must change together.
    const int margin = g_globalUtils.ScaleByDPI(CLxVisualManager::GetInstance()->GetAutoHideButtonMargin());
    if (margin > 0) {
        if (m_alignment == kBarAlignLeft)
            content.left += margin;
        else if (m_alignment == kBarAlignRight)
            content.right -= margin;
        else if (m_alignment == kBarAlignTop)
            content.top += margin;
        else if (m_alignment == kBarAlignBottom)
            content.bottom -= margin;
    }
    HICON icon = m_pane->GetBarIcon(FALSE);
    if (icon != nullptr || kIconsShown) {
        CSize iconSize = icon != nullptr ? g_globalUtils.GetIconSize(icon) : CSize(0, 0);
        iconSize.cx = std::max(iconSize.cx, g_globalUiData.smallIconSize.cx);
        iconSize.cy = std::max(iconSize.cy, g_globalUiData.smallIconSize.cy);
        CRect iconRect;
        // The icon is centred across the strip and placed at the start along it; the content
        // rectangle then begins textOffset behind the icon, which leaves the rest for the caption.
        if (horizontal) {
            const int top = content.top + (content.Height() - iconSize.cy) / 2;
            iconRect = CRect(CPoint(content.left, top), iconSize);
            content.left = iconRect.right + textOffset;
        } else {
            const int left = content.left + (content.Width() - iconSize.cx) / 2;
            iconRect = CRect(CPoint(left, content.top), iconSize);
            content.top = iconRect.bottom + textOffset;
        }
        if (icon != nullptr)
            ::DrawIconEx(pDC->GetSafeHdc(), iconRect.left, iconRect.top, icon, iconSize.cx, iconSize.cy, 0, nullptr,
                         DI_NORMAL);
        else
            CLxVisualManager::GetInstance()->DrawRibbonMenuArrow(pDC, iconRect, FALSE, FALSE, FALSE);
    } else {
        if (horizontal)
            content.left += kButtonMargin;
        else
            content.top += kButtonMargin;
    }
    const CString text = PaneCaption(m_pane);
    // The same condition for which GetCaptionSize gives a length of 0: with no room reserved, a
    // caption drawn here would not fit.
    if (text.IsEmpty() || (m_strip != nullptr && !m_strip->IsLinked() && kIconsShown))
        return;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* old = pDC->SelectObject(horizontal ? &g_globalUiData.regularFont : &g_globalUiData.verticalFont);
    const COLORREF oldColor = pDC->SetTextColor(CLxVisualManager::GetInstance()->GetAutoHideButtonTextColor(this));
    if (horizontal) {
        pDC->DrawText(text, &content, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        const CSize extent = pDC->GetTextExtent(text);
        CRect textRect = content;
        textRect.left = textRect.right - (content.Width() - extent.cy + 1) / 2;
        textRect.bottom = textRect.top + textOffset;
        pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_NOCLIP);
    }
    // The strip's buttons are drawn one after another on the same device context, so each one puts
    // back the colour, font and mode it found.
    pDC->SetTextColor(oldColor);
    pDC->SelectObject(old);
    pDC->SetBkMode(oldMode);
}

void CLxAutoHideButton::RestorePane(CLxDockingControlBar* firstPane)
{
    // Leaving auto-hide mode can destroy the strip and this button with it, so nothing may use a
    // member after this call.
    if (m_pane != nullptr)
        m_pane->LeaveAutoHideMode(firstPane);
}

// Calls the pane only when its visible style differs from the request, but passes the request on
// to the strip in either case, so the link follows even when the pane is already in the wanted
// state.
void CLxAutoHideButton::ShowPane(BOOL show)
{
    if (m_pane == nullptr)
        return;
    const BOOL visible = (m_pane->GetStyle() & WS_VISIBLE) != 0;
    if ((show && !visible) || (!show && visible))
        m_pane->ShowAutoHidden(show, TRUE);
    if (m_strip != nullptr)
        m_strip->SetLinkedValue(show);
}

// ---- CLxAutoHideToolBar ----

BEGIN_MESSAGE_MAP(CLxAutoHideToolBar, CLxControlBar)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(stripLookChangedMessage, OnChangeVisualManager)
END_MESSAGE_MAP()

CLxAutoHideToolBar::CLxAutoHideToolBar() = default;

// Deletes the buttons but not the panes. For a strip that had a window, OnNcDestroy has already
// made the panes forget them.
CLxAutoHideToolBar::~CLxAutoHideToolBar()
{
    while (!m_buttons.IsEmpty())
        delete m_buttons.RemoveHead();
}

int CLxAutoHideToolBar::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}

void CLxAutoHideToolBar::OnNcDestroy()
{
    // The timer belongs to the window, so it is stopped while the handle is still valid.
    if (m_showTimer != 0)
        KillTimer(m_showTimer);
    m_showTimer = 0;
    // The strip can go before its panes (a frame closing with panes auto-hidden): they forget it and its buttons.
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        CLxDockingControlBar* pane = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos))->GetPane();
        // A pane that already names another strip keeps its new links; only those pointing here
        // are cleared.
        if (pane != nullptr && pane->GetAutoHideToolBar() == this)
            pane->SetAutoHideParents(nullptr, nullptr);
    }
    CLxControlBar::OnNcDestroy();
}

void CLxAutoHideToolBar::PostNcDestroy()
{
    // The strip deletes itself with its window. It must therefore be created with new, and no one
    // may use it after DestroyWindow.
    delete this;
}

CLxAutoHideButton* CLxAutoHideToolBar::AddPaneButton(CLxDockingControlBar* pane, DWORD alignment)
{
    if (pane == nullptr || !pane->IsKindOf(RUNTIME_CLASS(CLxDockingControlBar)))
        return nullptr;
    CObject* object = g_autoHideButtonClass != nullptr ? g_autoHideButtonClass->CreateObject() : nullptr;
    auto* button = DYNAMIC_DOWNCAST(CLxAutoHideButton, object);
    // Covers a missing class, a failed creation and an object of another type; deleting a null
    // object does nothing.
    if (button == nullptr) {
        delete object;
        return nullptr;
    }
    if (!button->Create(this, pane, alignment)) {
        delete button;
        return nullptr;
    }
    CRect rect;
    GetWindowRect(rect);
    // Tested before AddTail, so just the first button enlarges the window, by its own width and
    // height. Later buttons keep the size, as the buttons share the strip's origin.
    if (m_buttons.IsEmpty())
        rect.InflateRect(0, 0, button->CalcSize(FALSE).cx, button->CalcSize(FALSE).cy);
    SetBarWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    m_buttons.AddTail(button);
    return button;
}

CLxAutoHideButton* CLxAutoHideToolBar::FindPaneButton(const CLxDockingControlBar* pane) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos));
        if (button->GetPane() == pane)
            return button;
    }
    return nullptr;
}

// On TRUE the strip has destroyed its window, and with it itself, even if other buttons were left
// on it; the caller must not touch it again. On FALSE the pane has no button here and the strip
// lives on, though a pending timer has been stopped.
BOOL CLxAutoHideToolBar::RemovePaneButton(CLxDockingControlBar* pane)
{
    if (m_showTimer != 0) {
        KillTimer(m_showTimer);
        m_showTimer = 0;
    }
    CLxAutoHideButton* button = FindPaneButton(pane);
    if (button == nullptr)
        return FALSE;
    // Both remembered pointers are cleared before the delete, so neither is left pointing at a
    // freed button.
    if (m_lastActiveButton == button)
        m_lastActiveButton = nullptr;
    if (m_highlightedButton == button)
        m_highlightedButton = nullptr;
    m_buttons.RemoveAt(m_buttons.Find(button));
    delete button;
    // The empty strip is taken out of the dock bar while it still has its window and parent; the
    // dock bar then packs the strips that remain.
    if (m_buttons.IsEmpty()) {
        if (CLxDockBar* dockBar = GetParentDockBar()) {
            dockBar->RemoveControlBar(this);
            CRect client;
            dockBar->GetClientRect(client);
            dockBar->AdjustRectToDockBar(client);
        }
    }
    DestroyWindow();
    return TRUE;
}

BOOL CLxAutoHideToolBar::ShowPaneButton(CLxDockingControlBar* pane, BOOL show)
{
    CLxAutoHideButton* button = FindPaneButton(pane);
    if (button == nullptr)
        return FALSE;
    button->SetVisible(show);
    UpdateStripVisibility();
    return TRUE;
}

int CLxAutoHideToolBar::CountVisibleButtons() const
{
    int count = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        count += static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos))->IsVisible() ? 1 : 0;
    return count;
}

// Hides the strip when its last visible button goes and shows it again when one returns. A strip
// that is already visible is left alone, and one without a dock bar does nothing.
void CLxAutoHideToolBar::UpdateStripVisibility()
{
    CLxDockBar* dockBar = GetParentDockBar();
    if (dockBar == nullptr)
        return;
    if (CountVisibleButtons() == 0)
        dockBar->ShowControlBar(this, FALSE, FALSE, FALSE);
    else if (!(GetStyle() & WS_VISIBLE))
        dockBar->ShowControlBar(this, TRUE, FALSE, TRUE);
}

CLxDockingControlBar* CLxAutoHideToolBar::GetFirstPane() const
{
    return m_buttons.IsEmpty() ? nullptr : static_cast<CLxAutoHideButton*>(m_buttons.GetHead())->GetPane();
}

void CLxAutoHideToolBar::RestorePanes(CLxDockingControlBar* firstPane)
{
    // Restoring a pane destroys the strip with all its buttons, so the panes are collected first. Each is restored
    // through its button while it still has one; a pane whose button went with the strip leaves auto-hide mode as
    // its button would have made it.
    CObList panes;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        if (CLxDockingControlBar* pane = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos))->GetPane())
            panes.AddTail(pane);
    }
    // Works from the local list alone: the first restore may delete the strip, so no member may be
    // read from here on.
    for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
        auto* pane = static_cast<CLxDockingControlBar*>(panes.GetNext(pos));
        if (CLxAutoHideButton* button = pane->GetAutoHideButton())
            button->RestorePane(firstPane);
        else
            pane->LeaveAutoHideMode(firstPane);
    }
}

// Hands this strip's role in the group to its neighbours before it goes. In a group A, B, C, B
// becomes the first when A leaves, and B becomes the last when C leaves; a strip in the middle has
// neither flag to pass on.
void CLxAutoHideToolBar::LeaveGroup()
{
    CObList group;
    if (GetDockBarRow() != nullptr)
        GetDockBarRow()->GetBarGroup(this, group);
    const POSITION own = group.Find(this);
    if (own != nullptr && group.GetCount() > 1) {
        POSITION pos = own;
        group.GetPrev(pos);
        auto* previous = pos != nullptr ? DYNAMIC_DOWNCAST(CLxAutoHideToolBar, group.GetAt(pos)) : nullptr;
        pos = own;
        group.GetNext(pos);
        auto* next = pos != nullptr ? DYNAMIC_DOWNCAST(CLxAutoHideToolBar, group.GetAt(pos)) : nullptr;
        int first = 0, last = 0, linked = 0;
        if (IsFirstInGroup() && next != nullptr) {
            // The neighbour's values are read first so that just the one flag changes and the
            // other two are written back as they were.
            next->GetGroupValues(first, last, linked);
            next->SetGroupValues(TRUE, last, linked);
        }
        if (IsLastInGroup() && previous != nullptr) {
            previous->GetGroupValues(first, last, linked);
            previous->SetGroupValues(first, TRUE, linked);
        }
        // Another strip of the group shows its text in place of this one.
        if (m_linkedValue && (next != nullptr || previous != nullptr))
            (next != nullptr ? next : previous)->SetLinkedValue(TRUE);
    }
    // The strip becomes a group of its own, first, last and linked. The base version is called
    // because this class's SetLinkedValue would clear the link of the other group members,
    // including the one just handed on.
    m_rowFlags[0] = m_rowFlags[1] = TRUE;
    CLxControlBar::SetLinkedValue(TRUE);
}

// Buttons can overlap, so the one marked on top is tried first, matching PaintBar, which draws it
// last. Hidden buttons are never hit.
CLxAutoHideButton* CLxAutoHideToolBar::HitTestButton(CPoint client) const
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos));
        if (button->m_onTop && button->IsVisible() && button->GetRect().PtInRect(client))
            return button;
    }
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos));
        if (button->IsVisible() && button->GetRect().PtInRect(client))
            return button;
    }
    return nullptr;
}

// The last button decides the size for the whole strip. Despite being const, the call also resizes
// the window to it, and it uses up m_resetSizes, so the row's thickness is ignored for one
// measurement only.
CSize CLxAutoHideToolBar::CalcBarSize(BOOL) const
{
    auto* self = const_cast<CLxAutoHideToolBar*>(this);
    CSize size(0, 0);
    if (!m_buttons.IsEmpty())
        size = static_cast<CLxAutoHideButton*>(m_buttons.GetTail())->CalcSize(m_resetSizes);
    if (m_hWnd != nullptr)
        self->SetBarWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    self->m_resetSizes = FALSE;
    return size;
}

// Answers with the window's present size whatever is asked, so it depends on AddPaneButton or
// CalcBarSize having sized the window before.
CSize CLxAutoHideToolBar::CalcStretchSize(BOOL, BOOL)
{
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

void CLxAutoHideToolBar::PaintBar(CDC* pDC)
{
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CLxControlBar::PaintBar(&dc);
    CLxAutoHideButton* onTop = nullptr;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxAutoHideButton*>(m_buttons.GetNext(pos));
        if (button->m_onTop)
            onTop = button;
        else if (button->IsVisible())
            button->Draw(&dc);
    }
    if (onTop != nullptr && onTop->IsVisible())
        onTop->Draw(&dc);
}

// Keeps at most one strip of a group linked: setting the value here clears it in the others. Those
// calls pass FALSE and return right after the base version, so they do not recurse.
void CLxAutoHideToolBar::SetLinkedValue(BOOL value)
{
    CLxControlBar::SetLinkedValue(value);
    if (!value || GetDockBarRow() == nullptr)
        return;
    CObList group;
    GetDockBarRow()->GetBarGroup(this, group);
    for (POSITION pos = group.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxControlBar*>(group.GetNext(pos));
        if (bar != this)
            bar->SetLinkedValue(FALSE);
    }
    // The linked strip is longer by its caption, so the strips must be packed again. The auto-hide
    // dock bar ignores the rectangle, and an empty one will do.
    if (CLxDockBar* dockBar = GetParentDockBar())
        dockBar->AdjustRectToDockBar(CRect());
}

void CLxAutoHideToolBar::OnMouseMove(UINT flags, CPoint point)
{
    CLxAutoHideButton* button = HitTestButton(point);
    // Windows reports a mouse leave once per request, so the flag asks once per visit and
    // OnMouseLeave clears it for the next.
    if (!m_mouseTracked) {
        m_mouseTracked = TRUE;
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseLeave(request);
    }
    // While a hover is pending, further moves neither restart the timer nor move the highlight, so
    // the delay counts from the first move over a button.
    if (button == nullptr || m_readyToShow) {
        CLxControlBar::OnMouseMove(flags, point);
        return;
    }
    CLxDockingControlBar* pane = button->GetPane();
    if (pane != nullptr && !(pane->GetStyle() & WS_VISIBLE)) {
        if (m_showTimer != 0) {
            KillTimer(m_showTimer);
            m_showTimer = 0;
        }
        CLxDockManager* manager = GetDockManager();
        // Without a dock manager the strip reacts to hovering; with showOnClick set, no timer
        // starts and OnLButtonDown does the work.
        if (manager == nullptr || !manager->showOnClick) {
            m_readyToShow = TRUE;
            m_showTimer = SetTimer(1, static_cast<UINT>(showDelay), nullptr);
        }
    }
    if (m_highlightedButton != button) {
        if (m_highlightedButton != nullptr)
            m_highlightedButton->SetHighlighted(FALSE);
        button->SetHighlighted(TRUE);
        m_highlightedButton = button;
        UpdateWindow();
        Invalidate();
    }
}

LRESULT CLxAutoHideToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_highlightedButton != nullptr) {
        m_highlightedButton->SetHighlighted(FALSE);
        m_highlightedButton = nullptr;
        Invalidate();
        UpdateWindow();
    }
    // A pending show timer is left running; OnTimer looks at the cursor itself and shows nothing
    // if the mouse is no longer over a button.
    m_mouseTracked = FALSE;
    return 0;
}

void CLxAutoHideToolBar::OnLButtonDown(UINT flags, CPoint point)
{
    CLxAutoHideButton* button = HitTestButton(point);
    if (button != nullptr && button->GetPane() != nullptr) {
        CLxDockingControlBar* pane = button->GetPane();
        CLxDockManager* manager = GetDockManager();
        // Only in click mode does the click toggle the pane. In hover mode it just moves the focus
        // to the pane.
        if (manager != nullptr && manager->showOnClick)
            button->ShowPane(!(pane->GetStyle() & WS_VISIBLE));
        pane->SetFocus();
    }
    CLxControlBar::OnLButtonDown(flags, point);
}

void CLxAutoHideToolBar::OnTimer(UINT_PTR id)
{
    if (id == 1) {
        // The timer repeats by nature, so it is killed on its first tick to act once.
        KillTimer(m_showTimer);
        m_showTimer = 0;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // The button is looked up from the cursor's position now. If the mouse moved to another
        // button during the delay, that one's pane is shown, not the one that started the timer.
        CLxAutoHideButton* button = HitTestButton(cursor);
        const BOOL ready = m_readyToShow;
        // Cleared whether or not a pane is shown, since OnMouseMove ignores the buttons as long as
        // it is set.
        m_readyToShow = FALSE;
        if (button != nullptr && ready && button->GetPane() != nullptr && !(button->GetPane()->GetStyle() & WS_VISIBLE))
            button->ShowPane(TRUE);
    }
    CLxControlBar::OnTimer(id);
}

LRESULT CLxAutoHideToolBar::OnChangeVisualManager(WPARAM, LPARAM)
{
    // The new look's fonts and margins size the buttons afresh, without the row's old thickness.
    m_resetSizes = TRUE;
    return 0;
}

// ---- CLxAutoHideDockBar ----

BEGIN_MESSAGE_MAP(CLxAutoHideDockBar, CLxDockBar)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CLxAutoHideDockBar::OnPaint()
{
    // Paints the background alone; the strips are windows of their own and draw themselves.
    CPaintDC paint(this);
    CLxMemDC memory(paint, this);
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillBarBackground(&memory.GetDC(), this, client, client);
}

// Places the bar in the one row, which the first bar creates. That row is as thick as the bar plus
// 2, so a strip 20 high gives a row of 22; later bars join it without changing that figure here.
// The method argument has no effect, as the bar is added by rectangle.
BOOL CLxAutoHideDockBar::DockControlBar(CLxControlBar* bar, int method, LPCRECT rect)
{
    if (bar == nullptr)
        return FALSE;
    const CSize size = bar->CalcStretchSize(FALSE, IsHorizontal());
    const int thickness = (IsHorizontal() ? size.cy : size.cx) + kRowMargin;
    // A bar that is already docked counts as success and is not added a second time.
    if (m_bars.Find(bar) != nullptr)
        return TRUE;
    CLxDockBarRow* row = nullptr;
    if (m_rows.IsEmpty()) {
        row = AddRow(nullptr, thickness);
        if (row == nullptr)
            return FALSE;
        const DWORD alignment = GetCurrentAlignment() & kBarAlignAny;
        row->SetExtraSpace(kRowMargin, alignment == kBarAlignLeft || alignment == kBarAlignTop ? 0 : 1);
    } else {
        row = static_cast<CLxDockBarRow*>(m_rows.GetHead());
    }
    UNUSED(method);
    row->AddControlBar(bar, DockMethodRect, rect, TRUE);
    ShowWindow(SW_SHOW);
    m_bars.AddTail(bar);
    AdjustDockSiteLayout(nullptr);
    CRect client;
    GetClientRect(client);
    AdjustRectToDockBar(client);
    return TRUE;
}

// Ignores the rectangle and packs the head row from its start offset, so callers use it simply to
// close gaps after a strip is added, removed or changes length.
void CLxAutoHideDockBar::AdjustRectToDockBar(const CRect&)
{
    if (m_rows.IsEmpty())
        return;
    auto* row = static_cast<CLxDockBarRow*>(m_rows.GetHead());
    row->PackBars(startOffset + g_globalUiData.autoHideMetrics[1], g_globalUiData.autoHideMetrics[0]);
    if (CLxVisualManager::GetInstance()->IsAutoHideLayoutAlternate())
        row->RedrawBarFrames();
}

// Restores one strip's group, or each group on the dock bar when strip is null. For strips with
// panes a, b and c, a leaves with a null first pane, then b and c are given a, so they can refer
// to the pane restored before them.
void CLxAutoHideDockBar::RestoreGroups(CLxControlBar* strip)
{
    auto restoreGroup = [this](CLxControlBar* first) {
        CObList group;
        if (CLxDockBarRow* row = FindRowOfBar(first))
            row->GetBarGroup(first, group);
        auto* firstStrip = DYNAMIC_DOWNCAST(CLxAutoHideToolBar, first);
        if (group.IsEmpty()) {
            if (firstStrip != nullptr)
                firstStrip->RestorePanes(nullptr);
            return;
        }
        CLxDockingControlBar* firstPane = nullptr;
        BOOL isFirst = TRUE;
        for (POSITION pos = group.GetHeadPosition(); pos != nullptr;) {
            auto* member = DYNAMIC_DOWNCAST(CLxAutoHideToolBar, group.GetNext(pos));
            if (member == nullptr)
                continue;
            if (isFirst) {
                // Read before RestorePanes, which may destroy the strip and its buttons.
                firstPane = member->GetFirstPane();
                member->RestorePanes(nullptr);
                isFirst = FALSE;
            } else {
                member->RestorePanes(firstPane);
            }
        }
    };
    if (strip != nullptr) {
        restoreGroup(strip);
        return;
    }
    // The first strips are collected beforehand because restoring removes strips from m_bars,
    // which would upset a walk over that list.
    CObList firsts;
    for (POSITION pos = m_bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, m_bars.GetNext(pos));
        if (bar != nullptr && bar->IsFirstInGroup())
            firsts.AddTail(bar);
    }
    for (POSITION pos = firsts.GetHeadPosition(); pos != nullptr;)
        restoreGroup(static_cast<CLxControlBar*>(firsts.GetNext(pos)));
}
