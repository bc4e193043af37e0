// CLxTabWnd: styles, layout of the strip and the pages, hit testing, drawing, activation and keys.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <numeric>

IMPLEMENT_DYNCREATE(CLxTabWnd, CLxBaseTabWnd)

BEGIN_MESSAGE_MAP(CLxTabWnd, CLxBaseTabWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

CLxTabWnd::CLxTabWnd()
{
    hideInactiveWindows = TRUE;
    autoDestroyWindows = TRUE;
}

CLxTabWnd::~CLxTabWnd() = default;

void CLxTabWnd::ApplyStyle(int style)
{
    m_nStyle = style;
    m_bFlatStyle = style == 1 || style == 2;
    m_bStyle4 = style == 4;
    m_bStyle5 = style == 5;
    m_bStyle6Or7 = style == 6 || style == 7;
    m_bStyle8 = style == 8;
    m_bStyle9 = style == 9;
    m_bStyle10 = style == 10;
    hotTracking = m_bStyle4;
}

BOOL CLxTabWnd::Create(int style, const RECT& rect, CWnd* parent, UINT id, int tabLocation, BOOL closeButton)
{
    ApplyStyle(style);
    m_bScrolling = (style >= 1 && style <= 5) || style == 7 || style == 8 || style == 10;
    location = tabLocation;
    m_bCloseButton = closeButton;
    static const CString className = g_globalUiData.RegisterWindowClass(L"DIRUTabWnd");
    RecalcTabsHeight();
    return CWnd::Create(className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent,
                        id);
}

BOOL CLxTabWnd::SetTabStyle(int style, BOOL recreateButtons)
{
    ApplyStyle(style);
    if (recreateButtons)
        m_bScrolling = (style >= 1 && style <= 5) || style == 7 || style == 8;
    RecalcTabsHeight();
    if (recreateButtons)
        RecalcLayout();
    return TRUE;
}

void CLxTabWnd::RecalcTabsHeight()
{
    const int extra = CLxVisualManager::GetInstance()->GetTabExtraHeight(this);
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    if (m_bStyle9) {
        tabsHeight = g_globalUiData.textHeight + 2 * g_globalUiData.textMargin;
    } else if (m_bFlatStyle && ownFont == nullptr) {
        tabsHeight = tm / 2 + ::GetSystemMetrics(SM_CYHSCROLL) + extra;
    } else if (m_bStyle5 || m_bStyle8) {
        int margin = 0;
        const int text = GetTextHeight(margin) - margin + 6 + extra;
        tabsHeight = std::max(imageSize.cy > 0 ? static_cast<int>(imageSize.cy) + 7 : 0, text);
    } else {
        CLxBaseTabWnd::RecalcTabsHeight();
        tabsHeight += extra;
    }
}

int CLxTabWnd::GetTabsHeight() const
{
    const int visible = GetVisibleTabCount();
    if (m_nStyle != 2 && hideSingleTab && visible < 2)
        return 0;
    return tabsHeight;
}

int CLxTabWnd::GetIndicatorBandHeight()
{
    if (GetVisibleTabCount() == 0)
        return 0;
    int margin = 0;
    if (m_bStyle8)
        return GetTextHeight(margin);
    return m_bStyle10 ? g_globalUtils.ScaleByDPI(6) : 0;
}

BOOL CLxTabWnd::IsOverlapping() const
{
    return m_bStyle4 || m_bStyle5 || m_bStyle6Or7;
}

BOOL CLxTabWnd::IsPtInTabsArea(CPoint point) const
{
    return m_rectTabsArea.PtInRect(point);
}

int CLxTabWnd::HitTestTab(CPoint point) const
{
    if (!m_rectTabsArea.PtInRect(point))
        return -1;
    // Overlapping tabs: the active one lies over its neighbours.
    if (IsOverlapping()) {
        const CLxTabInfo* active = TabAt(activeTab);
        if (active != nullptr && active->visible && active->rect.PtInRect(point))
            return activeTab;
    }
    return CLxBaseTabWnd::HitTestTab(point);
}

int CLxTabWnd::TabWidth(CDC& dc, int index, int& overlap) const
{
    overlap = 0;
    const CLxTabInfo* info = tabs[index];
    if (!info->visible)
        return 0;
    const int H = m_rectTabsArea.Height();
    if (m_bStyle9)
        return H;
    const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    const int iw = info->icon != nullptr || info->imageIndex != -1 ? imageSize.cx : 0;
    CString label = info->label;
    if (upperCaseLabels)
        label.MakeUpper();
    const int text = info->labelHidden ? 0 : dc.GetTextExtent(label).cx;
    int width = iw + ig + text + 2 * tm;
    if (m_bStyle6Or7) {
        width += tabsHeight;
        overlap = tabsHeight - 2 * ig - 1;
    } else if (m_bStyle4) {
        width += H + 2 * ig;
        overlap = H - ig - 1;
    } else if (m_bStyle5) {
        width += H;
        overlap = H - ig - 1;
    }
    if (m_nMaxTabWidth > 0 && m_bScrolling)
        width = std::min(width, m_nMaxTabWidth);
    return width;
}

void CLxTabWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int band = GetIndicatorBandHeight();
    const int h = GetTabsHeight();
    CRect client;
    GetClientRect(&client);
    m_rectTabsArea = client;
    const int margin = CLxVisualManager::GetInstance()->GetTabAreaMargin(this);
    m_rectTabsArea.DeflateRect(margin, 0);
    if (location == 1)
        m_rectTabsArea.bottom = std::min(client.bottom, client.top + h);
    else
        m_rectTabsArea.top = std::max(client.top, client.bottom - h);
    m_rectStrip = m_rectTabsArea;
    m_rectPages = client;
    if (borderSize > 0)
        m_rectPages.DeflateRect(borderSize + 1, borderSize + 1);
    const int gap = m_bFlatStyle ? (location == 1 ? borderSize : 0) : borderSize + band;
    if (location == 1)
        m_rectPages.top = std::max(m_rectPages.top, m_rectTabsArea.bottom + gap);
    else
        m_rectPages.bottom = std::min(m_rectPages.bottom, m_rectTabsArea.top - gap);
    if (m_rectPages.bottom < m_rectPages.top)
        m_rectPages.bottom = m_rectPages.top;
    LayoutTabs();
    PlacePages();
    Invalidate();
}

void CLxTabWnd::LayoutTabs()
{
    m_rectTabsArea = m_rectStrip;
    m_rectScrollLeft.SetRectEmpty();
    m_rectScrollRight.SetRectEmpty();
    const int n = GetVisibleTabCount();
    if (n == 0 || GetTabsHeight() == 0) {
        if (hideSingleTab && n == 1)
            for (CLxTabInfo* info : tabs)
                info->rect.SetRectEmpty();
        return;
    }
    CClientDC dc(this);
    HGDIOBJ oldFont = dc.SelectObject(GetTabFont());
    std::vector<int> widths(tabCount, 0);
    std::vector<int> overlaps(tabCount, 0);
    m_nTabsTotalWidth = 0;
    for (int i = 0; i < tabCount; ++i) {
        widths[i] = TabWidth(dc, i, overlaps[i]);
        if (widths[i] > 0)
            m_nTabsTotalWidth += widths[i] + 1 - (m_nTabsTotalWidth > 0 ? overlaps[i] : 0);
    }
    dc.SelectObject(oldFont);
    if (m_nTabsTotalWidth > m_rectTabsArea.Width() && m_bScrolling) {
        // Two scroll buttons at the right end of the strip.
        const int h = m_rectStrip.Height();
        const int button = std::min(h - 4 > 0 ? h - 4 : h, std::max(0, m_rectStrip.Width() / 3));
        const int top = m_rectStrip.top + (h - button) / 2;
        m_rectScrollRight = CRect(m_rectStrip.right - button, top, m_rectStrip.right, top + button);
        m_rectScrollLeft = m_rectScrollRight;
        m_rectScrollLeft.OffsetRect(-button - 3, 0);
        m_rectTabsArea.right = m_rectScrollLeft.left - 3;
    }
    const int areaWidth = m_rectTabsArea.Width();
    m_nMaxScrollOffset = m_bScrolling ? std::max(0, m_nTabsTotalWidth - areaWidth) : 0;
    m_nScrollOffset = std::max(0, std::min(m_nScrollOffset, m_nMaxScrollOffset));
    // Without scrolling, tabs that do not fit share the room; narrow tabs give their surplus to the others.
    if (!m_bScrolling && m_nTabsTotalWidth > areaWidth) {
        int t = areaWidth / n - 1;
        int surplus = 0;
        int wide = n;
        for (int i = 0; i < tabCount; ++i) {
            if (widths[i] > 0 && widths[i] < t) {
                surplus += t - widths[i];
                --wide;
            }
        }
        if (wide > 0)
            t += surplus / wide;
        for (int& width : widths)
            width = std::min(width, std::max(1, t));
        std::fill(overlaps.begin(), overlaps.end(), 0);
    }
    PlaceTabs(widths, overlaps);
}

void CLxTabWnd::PlaceTabs(const std::vector<int>& widths, const std::vector<int>& overlaps)
{
    const int H = m_rectTabsArea.Height();
    int x = m_rectTabsArea.left - m_nScrollOffset;
    m_tabSpans.assign(tabCount, {0, 0});
    if (m_bStyle9) {
        const int total = std::accumulate(widths.begin(), widths.end(), 0);
        if (total < m_rectTabsArea.Width())
            x += (m_rectTabsArea.Width() - total) / 2;
    }
    for (int i = 0; i < tabCount; ++i) {
        CLxTabInfo* info = tabs[i];
        info->closeRect.SetRectEmpty();
        if (!info->visible) {
            info->rect.SetRectEmpty();
            continue;
        }
        CRect rect(x, m_rectTabsArea.top, x + widths[i], m_rectTabsArea.top + H - 2);
        if (location == 1)
            rect.OffsetRect(0, 2);
        if (m_bStyle9)
            rect.DeflateRect(0, g_globalUiData.textMargin);
        m_tabSpans[i] = {rect.left - m_rectTabsArea.left + m_nScrollOffset,
                         rect.right - m_rectTabsArea.left + m_nScrollOffset};
        x += widths[i] + 1 - overlaps[i];
        // Flat tabs overlap their right neighbour by half a strip height.
        if (m_bFlatStyle)
            rect.right += tabsHeight / 2;
        CRect shown;
        shown.IntersectRect(&rect, &m_rectTabsArea);
        info->rect = shown.IsRectEmpty() ? CRect() : shown;
    }
}

void CLxTabWnd::PlacePages()
{
    for (int i = 0; i < tabCount; ++i) {
        CWnd* window = tabs[i]->window;
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        if (m_bAutoSizeWindow)
            window->SetWindowPos(nullptr, m_rectPages.left, m_rectPages.top, m_rectPages.Width(),
                                 m_rectPages.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CLxTabWnd::SetActiveTab(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible)
        return FALSE;
    if (index == activeTab) {
        EnsureTabVisible(index);
        return TRUE;
    }
    if (!FireChangingActiveTab(index))
        return FALSE;
    CWnd* oldWindow = GetActiveWnd();
    prevActiveTab = activeTab;
    activeTab = index;
    if (hideInactiveWindows && oldWindow != nullptr && oldWindow->GetSafeHwnd() != nullptr)
        oldWindow->ShowWindow(SW_HIDE);
    if (info->window != nullptr && info->window->GetSafeHwnd() != nullptr) {
        if (m_bAutoSizeWindow && GetSafeHwnd() != nullptr)
            info->window->SetWindowPos(&CWnd::wndTop, m_rectPages.left, m_rectPages.top, m_rectPages.Width(),
                                       m_rectPages.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            info->window->ShowWindow(SW_SHOWNOACTIVATE);
    }
    EnsureTabVisible(index);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    FireChangeActiveTab(activeTab);
    return TRUE;
}

BOOL CLxTabWnd::EnsureTabVisible(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    if (!m_bScrolling || m_rectTabsArea.IsRectEmpty() || !info->visible ||
        index >= static_cast<int>(m_tabSpans.size()))
        return TRUE;
    // The tab's place along the whole row of tabs, whatever the offset.
    const int left = m_tabSpans[index].first;
    const int right = m_tabSpans[index].second;
    const int width = m_rectTabsArea.Width();
    int offset = m_nScrollOffset;
    if (left < offset)
        offset = left;
    else if (right > offset + width && right - left <= width)
        offset = right - width;
    offset = std::max(0, std::min(offset, m_nMaxScrollOffset));
    if (offset != m_nScrollOffset) {
        m_nScrollOffset = offset;
        LayoutTabs();
        Invalidate();
    }
    return TRUE;
}

BOOL CLxTabWnd::ScrollTabs(int step)
{
    const int offset = std::max(0, std::min(m_nScrollOffset + step, m_nMaxScrollOffset));
    if (offset == m_nScrollOffset)
        return FALSE;
    m_nScrollOffset = offset;
    LayoutTabs();
    Invalidate();
    return TRUE;
}

BOOL CLxTabWnd::ActivateNextVisible(BOOL backwards)
{
    if (activeTab < 0 || tabCount < 2)
        return FALSE;
    for (int step = 1; step < tabCount; ++step) {
        const int index = backwards ? (activeTab - step + tabCount) % tabCount : (activeTab + step) % tabCount;
        if (!tabs[index]->visible)
            continue;
        userActivation = TRUE;
        const BOOL done = SetActiveTab(index);
        if (done && GetActiveWnd() != nullptr && GetActiveWnd()->GetSafeHwnd() != nullptr)
            GetActiveWnd()->SetFocus();
        userActivation = FALSE;
        return done;
    }
    return FALSE;
}

CRect CLxTabWnd::StripWithBand()
{
    CRect strip = m_rectStrip;
    const int band = GetIndicatorBandHeight();
    if (location == 1)
        strip.bottom += band;
    else
        strip.top -= band;
    return strip;
}

void CLxTabWnd::DrawTabMarker(CDC* pDC, int index, BOOL active)
{
    const CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible || info->rect.IsRectEmpty())
        return;
    CRect square = info->rect;
    if (square.Width() > square.Height()) {
        const int left = square.CenterPoint().x - square.Height() / 2;
        square = CRect(left, square.top, left + square.Height(), square.bottom);
    }
    square.DeflateRect(g_globalUtils.ScaleByDPI(2), g_globalUtils.ScaleByDPI(2));
    CLxVisualManager::GetInstance()->DrawTabHighlight(pDC, this, m_nMarkerShape, &square, index, active,
                                                      index == hotTab);
}

void CLxTabWnd::DrawTabs(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CRect strip = StripWithBand();
    const int band = GetIndicatorBandHeight();
    look->FillTabArea(pDC, strip, this);
    const CLxTabInfo* active = TabAt(activeTab);
    CRect activeRect = active != nullptr ? active->rect : CRect();
    if (m_bStyle8) {
        CRect edge = strip;
        look->DrawTabAreaEdge(pDC, this, &edge, band, &activeRect);
    } else if (m_bStyle10) {
        const int y = location == 1 ? strip.bottom - band / 2 : strip.top - 1 + band / 2;
        CPen pen(PS_SOLID, 1, look->GetTabFrameColor(this));
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(strip.left, y);
        pDC->LineTo(strip.right, y);
        pDC->SelectObject(oldPen);
    }
    HGDIOBJ oldFont = pDC->SelectObject(GetTabFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalUiData.btnTextColor);
    // Back to front, the active tab last over its neighbours (style 9 draws every marker in one pass).
    for (int i = tabCount - 1; i >= 0; --i) {
        const CLxTabInfo* info = tabs[i];
        if (!info->visible || info->rect.IsRectEmpty() || (i == activeTab && !m_bStyle9))
            continue;
        if (m_bStyle9)
            DrawTabMarker(pDC, i, i == activeTab || info->selected);
        else
            look->DrawTab(pDC, info->rect, i, FALSE, this);
    }
    if (active != nullptr && !active->rect.IsRectEmpty() && !m_bStyle9) {
        pDC->SetTextColor(g_globalUiData.windowTextColor);
        look->DrawTab(pDC, active->rect, activeTab, TRUE, this);
    }
    if (m_bStyle10 && active != nullptr && !activeRect.IsRectEmpty())
        DrawStyle10Indicator(pDC, activeRect, band);
    if (!m_rectScrollLeft.IsRectEmpty()) {
        look->DrawTabGlyphButton(pDC, m_rectScrollLeft, this, 0, FALSE, FALSE, m_nScrollOffset > 0);
        look->DrawTabGlyphButton(pDC, m_rectScrollRight, this, 1, FALSE, FALSE,
                                 m_nScrollOffset < m_nMaxScrollOffset);
    }
    pDC->SelectObject(oldFont);
}

void CLxTabWnd::DrawStyle10Indicator(CDC* pDC, CRect rect, int band)
{
    const CLxTabInfo* active = TabAt(activeTab);
    if (active->icon == nullptr && active->closeRect.IsRectEmpty()) {
        const int text = pDC->GetTextExtent(active->label).cx;
        if (text < rect.Width()) {
            const int left = rect.CenterPoint().x - text / 2;
            rect = CRect(left, rect.top, left + text, rect.bottom);
        }
    }
    if (location == 1)
        rect = CRect(rect.left, rect.bottom, rect.right, rect.bottom + band / 2);
    else
        rect = CRect(rect.left, rect.top - band / 2, rect.right, rect.top);
    if (!m_rectScrollLeft.IsRectEmpty() && m_rectScrollLeft.left > rect.left)
        rect.right = std::min<LONG>(rect.right, m_rectScrollLeft.left);
    CLxVisualManager::GetInstance()->DrawTabAreaIndicator(pDC, this, rect);
}

void CLxTabWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The border band around the pages.
    CRect band = client;
    if (location == 1)
        band.top = m_rectStrip.bottom;
    else
        band.bottom = m_rectStrip.top;
    if (!band.IsRectEmpty())
        dc.FillRect(&band, &g_globalUiData.brBarFace);
    DrawTabs(&dc);
}

BOOL CLxTabWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CLxTabWnd::OnSize(UINT type, int cx, int cy)
{
    CLxBaseTabWnd::OnSize(type, cx, cy);
    RecalcLayout();
    EnsureTabVisible(activeTab);
}

void CLxTabWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_rectScrollLeft.PtInRect(point)) {
        ScrollTabs(-g_globalUtils.ScaleByDPI(20));
        return;
    }
    if (m_rectScrollRight.PtInRect(point)) {
        ScrollTabs(g_globalUtils.ScaleByDPI(20));
        return;
    }
    const int index = HitTestTab(point);
    if (index >= 0 && index != activeTab) {
        userActivation = TRUE;
        SetActiveTab(index);
        userActivation = FALSE;
        return;
    }
    CLxBaseTabWnd::OnLButtonDown(flags, point);
}

void CLxTabWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if ((key == VK_PRIOR || key == VK_NEXT) && ::GetKeyState(VK_CONTROL) < 0 && activeTab >= 0) {
        ActivateNextVisible(key == VK_PRIOR);
        return;
    }
    CLxBaseTabWnd::OnKeyDown(key, repeat, flags);
}

void CLxTabWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    CLxBaseTabWnd::OnParentNotify(message, lParam);
    if (LOWORD(message) != WM_DESTROY)
        return;
    // A page destroyed elsewhere: its tab goes, without destroying the window a second time.
    const int index = FindTabByHwnd(reinterpret_cast<HWND>(lParam));
    if (index < 0)
        return;
    tabs[index]->window = nullptr;
    const BOOL wasActive = index == activeTab;
    const BOOL keepDestroy = autoDestroyWindows;
    autoDestroyWindows = FALSE;
    RemoveTab(index);
    autoDestroyWindows = keepDestroy;
    if (wasActive && activeTab < 0 && GetVisibleTabCount() > 0)
        SetActiveTab(GetFirstVisibleTabFrom(index));
}
