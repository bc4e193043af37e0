// CLxTabWnd: styles, layout of the strip and the pages, hit testing, drawing, activation and keys.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TabbedPaneHost.h"
#include "uilib/frames/MDIClientArea.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "framework/View.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <numeric>

IMPLEMENT_DYNCREATE(CLxTabWnd, CLxBaseTabWnd)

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
    m_bSharedScrollBar = style == 2;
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
    if (recreateButtons) {
        m_bScrolling = (style >= 1 && style <= 5) || style == 7 || style == 8;
        m_bSharedScrollBar = style == 2;
        CreateButtons();
    }
    ApplyButtonsLook();
    RecalcTabsHeight();
    if (recreateButtons)
        RecalcLayout();
    return TRUE;
}

BOOL CLxTabWnd::IsPlain3DStyle() const
{
    return !m_bFlatStyle && !m_bStyle4 && !m_bStyle5 && !m_bStyle6Or7 && !m_bStyle8 && !m_bStyle9 && !m_bStyle10;
}

int CLxTabWnd::EffectiveCloseMode() const
{
    if (m_bStyle9)
        return 0;
    if (m_bFlatStyle && (m_nCloseButtonMode == 2 || m_nCloseButtonMode == 3))
        return 1;
    return m_nCloseButtonMode;
}

int CLxTabWnd::CloseRoom(int index) const
{
    const int mode = EffectiveCloseMode();
    const BOOL onThis = mode >= 3 || ((mode == 1 || mode == 2) && index == activeTab);
    if (!onThis || (tabs[index]->isNewTabItem && index == tabCount - 1))
        return 0;
    const int H = m_rectTabsArea.Height();
    return m_bFlatStyle ? H + 2 : H - 2;
}

void CLxTabWnd::SetCloseButtonMode(int mode)
{
    m_nCloseButtonMode = mode;
    RecalcLayout();
    EnsureTabVisible(activeTab);
}

void CLxTabWnd::SetTabOptionB(BOOL visible)
{
    m_bButtonsVisible = visible;
    RecalcLayout();
}

void CLxTabWnd::SetResizeEdge(int mode)
{
    m_nResizeEdge = mode;
    RecalcLayout();
}

void CLxTabWnd::SetTabsMenuMode(BOOL on, int glyph)
{
    if (m_bFlatStyle && !m_bScrolling)
        return;
    m_bTabsMenuMode = on;
    m_nTabsMenuGlyph = glyph;
    CString tip;
    tip.LoadString(on ? 17043 : 16035);
    if (m_btnScrollRight.GetSafeHwnd() != nullptr)
        m_btnScrollRight.SetTooltip(tip);
    ApplyButtonsLook();
    RecalcLayout();
    m_nScrollOffset = 0;
    m_nFirstVisibleTab = 0;
    if (activeTab >= 0)
        EnsureTabVisible(activeTab);
}

void CLxTabWnd::RecalcTabsHeight()
{
    const int extra = CLxVisualManager::GetInstance()->GetTabExtraHeight(this);
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    if (m_bStyle9) {
        tabsHeight = g_globalUiData.textHeight + 2 * g_globalUiData.textMargin;
    } else if (m_bFlatStyle && ownFont == nullptr) {
        tabsHeight = tm / 2 + ::GetSystemMetrics(SM_CYHSCROLL) + extra;
        BuildFlatFonts();
    } else if (m_bStyle5 || m_bStyle8) {
        int margin = 0;
        const int text = GetTextHeight(margin) - margin + 6 + extra;
        tabsHeight = std::max(imageSize.cy > 0 ? static_cast<int>(imageSize.cy) + 7 : 0, text);
    } else {
        CLxBaseTabWnd::RecalcTabsHeight();
        tabsHeight += extra;
    }
}

void CLxTabWnd::BuildFlatFonts()
{
    LOGFONT lf = {};
    if (g_globalUiData.regularFont.GetSafeHandle() == nullptr || g_globalUiData.regularFont.GetLogFont(&lf) == 0)
        return;
    lf.lfQuality = CLEARTYPE_QUALITY;
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    flatFont.DeleteObject();
    flatBoldFont.DeleteObject();
    // Smaller by one (towards 0) until the characters fit the strip.
    for (;;) {
        flatFont.DeleteObject();
        if (!flatFont.CreateFontIndirect(&lf))
            return;
        CWindowDC dc(nullptr);
        HGDIOBJ old = dc.SelectObject(flatFont);
        TEXTMETRIC metrics = {};
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(old);
        if (tm / 2 + metrics.tmHeight <= tabsHeight || lf.lfHeight == 0)
            break;
        lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
    lf.lfWeight = FW_BOLD;
    flatBoldFont.CreateFontIndirect(&lf);
}

HFONT CLxTabWnd::GetTabFont()
{
    if (ownFont != nullptr && ::GetObjectType(ownFont) != OBJ_FONT)
        ownFont = nullptr; // deleted by its owner since
    if (ownFont != nullptr)
        return ownFont;
    if (m_bFlatStyle && flatFont.GetSafeHandle() != nullptr)
        return flatFont;
    return static_cast<HFONT>(largeFont ? g_globalUiData.largeFont.GetSafeHandle()
                                        : g_globalUiData.regularFont.GetSafeHandle());
}

BOOL CLxTabWnd::SetImageList(HIMAGELIST list)
{
    return m_bFlatStyle ? FALSE : CLxBaseTabWnd::SetImageList(list);
}

BOOL CLxTabWnd::SetImageListFromBitmap(UINT id, int imageWidth, COLORREF transparent)
{
    return m_bFlatStyle ? FALSE : CLxBaseTabWnd::SetImageListFromBitmap(id, imageWidth, transparent);
}

BOOL CLxTabWnd::IsStripHidden() const
{
    const int visible = GetVisibleTabCount();
    return (hideSingleTab && visible < 2) || (m_bHideWhenNoTabs && visible == 0);
}

int CLxTabWnd::GetTabsHeight() const
{
    if (m_nStyle != 2 && IsStripHidden())
        return 0;
    return tabsHeight;
}

int CLxTabWnd::GetFirstTabInOrder() const
{
    if (tabCount > 0 && static_cast<int>(tabOrder.size()) == tabCount)
        return tabOrder.front();
    return m_nFirstVisibleTab;
}

void CLxTabWnd::ResetOverlapScroll()
{
    if (!IsOverlapping())
        return;
    m_nScrollOffset = 0;
    m_nFirstVisibleTab = 0;
}

void CLxTabWnd::ExchangeTabs(int first, int second)
{
    CLxBaseTabWnd::ExchangeTabs(first, second);
    ResetOverlapScroll();
}

void CLxTabWnd::MoveTabTo(int index, int position)
{
    CLxBaseTabWnd::MoveTabTo(index, position);
    if (!IsOverlapping())
        return;
    ResetOverlapScroll();
    if (activeTab >= 0)
        EnsureTabVisible(activeTab);
}

void CLxTabWnd::HideSingleTab(BOOL hide)
{
    if (hideSingleTab == hide)
        return;
    hideSingleTab = hide;
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcLayout();
    UpdateSharedScrollBar();
}

void CLxTabWnd::SetHideWhenNoTabs(BOOL hide)
{
    if (m_bHideWhenNoTabs == hide)
        return;
    m_bHideWhenNoTabs = hide;
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcLayout();
    UpdateSharedScrollBar();
}

void CLxTabWnd::SetDrawFrame(BOOL draw, BOOL repaint)
{
    if (m_bDrawFrame == draw)
        return;
    m_bDrawFrame = draw;
    if (repaint && GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLxTabWnd::SetBoldActiveTab(BOOL bold)
{
    m_bBoldActiveTab = m_bFlatStyle ? FALSE : bold;
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcLayout();
    UpdateSharedScrollBar();
}

void CLxTabWnd::SetGroupFocused(BOOL focused)
{
    if (m_bGroupFocused == focused)
        return;
    m_bGroupFocused = focused;
    if ((focused || ClearTabSelection() == 0) && GetSafeHwnd() != nullptr)
        RedrawAll();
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

BOOL CLxTabWnd::HasSpecialStyle() const
{
    return GetTabCount() > 0 && (IsOverlapping() || m_bStyle8 || m_bStyle9 || m_bStyle10);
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
        if (active != nullptr && active->visible && active->rect.PtInRect(point)) {
            // Its sloped top-left corner shows the tab before it.
            const CRect& r = active->rect;
            const int h = r.Height();
            const int dx = point.x - r.left;
            const int dy = point.y - r.top;
            int first = -1;
            GetFirstVisibleTab(first);
            if (activeTab != first && dx * dx + dy * dy < h * h / 2 && dx < h) {
                for (int i = activeTab - 1; i >= 0; --i) {
                    if (tabs[i]->visible && !tabs[i]->rect.IsRectEmpty() && tabs[i]->rect.left >= m_rectTabsArea.left)
                        return i;
                }
            }
            return activeTab;
        }
        // In display order. A tab scrolled out to the left is not drawn (above as here): the part of it that still
        // reaches into the area shows the tab drawn there, which a press finds.
        for (int i : DisplayOrder()) {
            const CLxTabInfo* info = tabs[i];
            if (info->visible && info->rect.left >= m_rectTabsArea.left && info->rect.PtInRect(point))
                return i;
        }
        return -1;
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
    const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
    if (info->isNewTabItem)
        return NewTabWidth(dc, *info) + CloseRoom(index);
    if (m_bStyle9)
        return H;
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    const int iw = info->icon != nullptr || info->imageIndex != -1 ? imageSize.cx : 0;
    CString label = info->label;
    if (upperCaseLabels)
        label.MakeUpper();
    // Bold labels are measured bold: the active tab's, or every tab's in styles 4 and 5.
    const BOOL bold = m_bBoldActiveTab && ownFont == nullptr && !largeFont && (m_bStyle4 || m_bStyle5 ||
                                                                                  index == activeTab);
    HGDIOBJ oldFont = bold ? dc.SelectObject(g_globalUiData.boldFont) : nullptr;
    const int text = info->labelHidden ? 0 : dc.GetTextExtent(label).cx;
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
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
    return width + CloseRoom(index);
}

int CLxTabWnd::NewTabWidth(CDC& dc, const CLxTabInfo& info) const
{
    // The new-tab pseudo-tab is a button sized from the strip, or from its label when it has one.
    const int H = m_rectTabsArea.Height();
    const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
    int width = info.label.IsEmpty() ? H - 2 * ig : static_cast<int>(dc.GetTextExtent(info.label).cx) + 2 * ig;
    if (m_bStyle6Or7)
        width += tabsHeight;
    else if (m_bStyle4)
        width = H + width + 2 * ig;
    else if (m_bStyle5)
        width = H + ig + width;
    else if (m_bFlatStyle)
        width = std::max(width, g_globalUtils.ScaleByDPI(20));
    return width;
}

int CLxTabWnd::NewTabRoom(const std::vector<int>& widths) const
{
    if (!m_bNewTabButton)
        return 0;
    for (int i = 0; i < tabCount; ++i) {
        if (tabs[i]->isNewTabItem && widths[i] > 0)
            return widths[i];
    }
    return m_rectTabsArea.Height() - 2 * g_globalUtils.ScaleByDPI(TabImageMargin);
}

void CLxTabWnd::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int band = GetIndicatorBandHeight();
    const int h = GetTabsHeight();
    const int border = GetTabBorderSize();
    CRect client;
    GetClientRect(&client);
    m_rectResizeEdge.SetRectEmpty();
    const int edge = g_globalUtils.ScaleByDPI(6);
    if (m_nResizeEdge == 1) {
        m_rectResizeEdge = CRect(client.right - edge + 1, client.top, client.right, client.bottom);
        client.right -= edge;
    } else if (m_nResizeEdge == 2) {
        m_rectResizeEdge = CRect(client.left, client.bottom - edge + 1, client.right, client.bottom);
        client.bottom -= edge;
    }
    m_rectTabsArea = client;
    const int margin = CLxVisualManager::GetInstance()->GetTabAreaMargin(this);
    m_rectTabsArea.DeflateRect(margin, 0);
    if (m_bFlatStyle) {
        // A flat strip keeps inside a border wider than one pixel.
        const int inset = border > 1 ? border - 1 : 0;
        if (location == 1) {
            m_rectTabsArea.top = client.top + inset;
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
        } else {
            m_rectTabsArea.bottom = client.bottom - inset;
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
        }
    } else if (location == 1) {
        m_rectTabsArea.bottom = std::min(client.bottom, client.top + h);
    } else {
        m_rectTabsArea.top = std::max(client.top, client.bottom - h);
    }
    m_rectStrip = m_rectTabsArea;
    PlaceButtons(client);
    RecalcScrollBarArea();
    m_rectPages = client;
    if (border > 0)
        m_rectPages.DeflateRect(border + 1, border + 1);
    const int gap = m_bFlatStyle ? (location == 1 ? border : 0) : border + band;
    if (location == 1)
        m_rectPages.top = m_rectTabsArea.bottom + gap;
    else
        m_rectPages.bottom = m_rectTabsArea.top - gap;
    if (m_bFlatStyle && border == 0) {
        // Without a border flat pages keep a pixel from the left and from the edge away from the strip.
        m_rectPages.left += 1;
        if (location == 1)
            m_rectPages.bottom -= 1;
        else
            m_rectPages.top += 1;
    }
    if (m_rectPages.bottom < m_rectPages.top)
        m_rectPages.bottom = m_rectPages.top;
    RecalcTabsLayout();
    // A display order is kept only while it decides which tabs are dropped.
    if (!m_bTabsTruncated && tabCount > 0 && static_cast<int>(tabOrder.size()) == tabCount) {
        tabOrder.clear();
        RecalcTabsLayout();
    }
    UpdateScrollPosition();
    PlacePages();
    // The strip and the frame; the pages are left to the tab windows.
    CRgn paint;
    CRgn pages;
    GetClientRect(&client);
    if (paint.CreateRectRgnIndirect(&client) && pages.CreateRectRgnIndirect(&m_rectPages)) {
        paint.CombineRgn(&paint, &pages, RGN_DIFF);
        InvalidateRgn(&paint);
    } else {
        Invalidate();
    }
    UpdateWindow();
}

void CLxTabWnd::UpdateScrollPosition()
{
    const int before = m_nScrollOffset;
    if (!m_bScrolling || tabCount == 0) {
        m_nMaxScrollOffset = 0;
        m_nScrollOffset = 0;
        m_nFirstVisibleTab = 0;
    } else {
        m_nMaxScrollOffset = std::max(0, m_nTabsTotalWidth - m_rectTabsArea.Width());
        // Overlapping tabs scroll by whole tabs, which may pass the maximum.
        m_nScrollOffset = IsOverlapping() ? std::max(0, m_nScrollOffset)
                                          : std::max(0, std::min(m_nScrollOffset, m_nMaxScrollOffset));
    }
    if (m_nScrollOffset != before) {
        RecalcTabsLayout();
        RedrawWindow(&m_rectTabsArea, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    UpdateButtonsState();
}

void CLxTabWnd::RecalcTabsLayout()
{
    m_bTabsTruncated = FALSE;
    const int n = GetVisibleTabCount();
    if (hideSingleTab && n == 1) {
        // The strip is hidden for a single tab (also where it keeps its height, in style 2).
        for (CLxTabInfo* info : tabs)
            info->rect.SetRectEmpty();
        return;
    }
    if (n == 0 || GetTabsHeight() == 0)
        return;
    CClientDC dc(this);
    // Flat tabs are measured in their bold font, which the active one is drawn in.
    const BOOL flatBold = m_bFlatStyle && ownFont == nullptr && flatBoldFont.GetSafeHandle() != nullptr;
    HGDIOBJ oldFont = dc.SelectObject(flatBold ? static_cast<HFONT>(flatBoldFont) : GetTabFont());
    std::vector<int> widths(tabCount, 0);
    std::vector<int> overlaps(tabCount, 0);
    // Tabs the width limit cut show their label as a tooltip.
    std::vector<BOOL> limited(tabCount, FALSE);
    m_nTabsTotalWidth = 0;
    m_tabFullWidths.assign(tabCount, 0);
    for (int i = 0; i < tabCount; ++i) {
        widths[i] = TabWidth(dc, i, overlaps[i]);
        m_tabFullWidths[i] = widths[i];
        if (m_nMaxTabWidth > 0 && m_bScrolling && widths[i] > m_nMaxTabWidth) {
            widths[i] = m_nMaxTabWidth;
            limited[i] = TRUE;
        }
        if (widths[i] > 0)
            m_nTabsTotalWidth += widths[i] + 1 - (m_nTabsTotalWidth > 0 ? overlaps[i] : 0);
    }
    dc.SelectObject(oldFont);
    if (m_bTabsMenuMode)
        DropTabsThatDoNotFit(widths, overlaps);
    // Where the row of the tabs that keep a place ends: every tab, the first one too, gives up its overlap.
    int reach = 0;
    for (int i = 0; i < tabCount; ++i) {
        if (widths[i] > 0)
            reach += widths[i] + 1 - overlaps[i];
    }
    const int areaWidth = m_rectTabsArea.Width();
    // Without scrolling, tabs that do not fit share the room.
    const BOOL shrunk = !m_bScrolling && reach >= areaWidth;
    if (shrunk) {
        const std::vector<int> full = widths;
        ShrinkTabs(widths, overlaps, n);
        // Narrowed tabs show their label as a tooltip. Flat ones too: a tool left at its unshared place would show
        // one tab's label over another tab.
        for (int i = 0; i < tabCount; ++i)
            limited[i] = limited[i] || widths[i] < full[i];
    } else if (m_nTabsTotalWidth > 0)
        m_nTabsTotalWidth += tabsHeight / 2; // room after the last tab (a flat one reaches that far)
    PlaceTabs(widths, overlaps, shrunk);
    const int mode = EffectiveCloseMode();
    for (int i = 0; i < tabCount; ++i) {
        if (mode == 4 || (mode != 0 && i == activeTab))
            ComputeCloseRect(i);
        const CRect& rect = tabs[i]->rect;
        const BOOL sticksOut =
            !rect.IsRectEmpty() && (rect.left < m_rectTabsArea.left || rect.right > m_rectTabsArea.right);
        SetTabToolRects(i, tabs[i]->alwaysShowToolTip || customToolTips || m_bStyle9 || limited[i] || sticksOut);
    }
}

std::vector<int> CLxTabWnd::DisplayOrder() const
{
    if (static_cast<int>(tabOrder.size()) == tabCount)
        return tabOrder;
    std::vector<int> order(tabCount);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

void CLxTabWnd::ShrinkTabs(std::vector<int>& widths, std::vector<int>& overlaps, int visible)
{
    const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
    const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
    const int h = tabsHeight;
    const int areaWidth = m_rectTabsArea.Width();
    const int avail = areaWidth - NewTabRoom(widths);
    int t = avail / visible - 1;
    if (m_bStyle6Or7)
        t = std::max((avail - h / 3) / visible, h / 2 + static_cast<int>(imageSize.cx));
    // Narrow tabs give their surplus to the others.
    int surplus = 0;
    int wide = visible;
    for (int i = 0; i < tabCount; ++i) {
        if (widths[i] > 0 && widths[i] < t) {
            surplus += t - widths[i];
            --wide;
        }
    }
    if (wide > 0)
        t += surplus / wide;
    // Rounded tabs overlap by half a strip height; a shared surplus leaves a pixel between tabs.
    const int overlap = 1 + (m_bStyle6Or7 ? h / 2 : 0) - (surplus > 0 ? 1 : 0);
    for (int i = 0; i < tabCount; ++i) {
        if (widths[i] == 0)
            continue;
        const CLxTabInfo* info = tabs[i];
        int width = std::min(widths[i], t);
        if (info->isNewTabItem)
            width = widths[i];
        else if (t < imageSize.cx + ig)
            width = info->label.IsEmpty() || info->labelHidden ? static_cast<int>(imageSize.cx) + 2 * tm
                                                               : (areaWidth + 2 * borderSize) / visible;
        if (m_bStyle6Or7)
            width += h / 2 - 1;
        widths[i] = std::max(1, width);
        overlaps[i] = overlap;
    }
}

void CLxTabWnd::DropTabsThatDoNotFit(std::vector<int>& widths, const std::vector<int>& overlaps)
{
    // The new-tab pseudo-tab keeps its width at the end of the strip.
    const int right = m_rectTabsArea.right - NewTabRoom(widths);
    int x = m_rectTabsArea.left;
    BOOL first = TRUE;
    for (int i : DisplayOrder()) {
        if (widths[i] == 0)
            continue;
        if (!tabs[i]->isNewTabItem && x + widths[i] > right) {
            const int tm = g_globalUtils.ScaleByDPI(TabTextMargin);
            // The active tab in first place stays, cut at the strip's end, when what it keeps is enough for its
            // label.
            if (first && i == activeTab && m_rectTabsArea.right - x >= overlaps[i] + 2 * tm) {
                widths[i] = std::min(widths[i], static_cast<int>(m_rectTabsArea.right) - x);
            } else {
                widths[i] = 0;
                m_tabFullWidths[i] = 0;
                m_bTabsTruncated = TRUE;
                continue;
            }
        }
        x += widths[i] + 1 - overlaps[i];
        first = FALSE;
    }
}

void CLxTabWnd::ComputeCloseRect(int index)
{
    CLxTabInfo* info = tabs[index];
    CRect rect = info->rect;
    info->closeRect.SetRectEmpty();
    if (rect.IsRectEmpty() || rect.Width() < rect.Height() * 3 / 2)
        return;
    if (m_bFlatStyle && location == 0)
        rect.top -= 1;
    rect.left = rect.right - rect.Height();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int s = MenuGlyphImages::GetImageSize().cy + 6;
    int room = rect.Height() - 2;
    if (look->IsTabColored(this, index)) {
        const int cut = std::max(3, static_cast<int>(rect.Height()) / 6);
        if (location == 0)
            rect.bottom -= cut;
        else
            rect.top += cut;
        room = s;
    }
    rect.DeflateRect(0, 1);
    rect.bottom = rect.top + s;
    rect.OffsetRect(-look->GetTabExtraOffset(this), std::max(0, (room - s + 2) / 2));
    if (m_bFlatStyle || m_bStyle6Or7)
        rect.OffsetRect(-GetTabsHeight() / 2, 0);
    const int center = rect.CenterPoint().x;
    rect.left = center - s / 2;
    rect.right = rect.left + s;
    if (rect.right > m_rectTabsArea.right || (info->isNewTabItem && index == tabCount - 1))
        rect.SetRectEmpty();
    info->closeRect = rect;
    if (closeToolTip != nullptr && closeToolTip->GetSafeHwnd() != nullptr)
        closeToolTip->SetToolRect(this, info->id, &rect);
    // The label's tooltip, when it is on, moves off the button.
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        TOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = GetSafeHwnd();
        tool.uId = static_cast<UINT_PTR>(info->id);
        const BOOL known = toolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
        SetTabToolRects(index, known && !::IsRectEmpty(&tool.rect));
    }
}

void CLxTabWnd::SetTabToolRects(int index, BOOL active)
{
    CLxTabInfo* info = tabs[index];
    if (toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rect = active && info->visible ? info->rect : CRect();
    if (!info->closeRect.IsRectEmpty())
        rect.right = info->closeRect.left - 1;
    // Sloped and rounded tabs keep their close buttons' tooltips off the slope of the next tab.
    const int mode = EffectiveCloseMode();
    if (IsOverlapping() && mode >= 2 && mode <= 4 && !rect.IsRectEmpty())
        rect.left += info->rect.Height();
    toolTip->SetToolRect(this, info->id, &rect);
    if (closeToolTip != nullptr && closeToolTip->GetSafeHwnd() != nullptr)
        closeToolTip->SetToolRect(this, info->id, &info->closeRect);
}

void CLxTabWnd::PlaceButtons(const CRect& client)
{
    // A flat strip without buttons (switched to a flat style without new ones) still keeps its edges and gives way
    // when too small.
    if (m_lstButtons.empty() && !m_bFlatStyle)
        return;
    const int h = GetTabsHeight();
    int bw = MenuGlyphImages::GetImageSize().cx + 4 + CLxVisualManager::GetInstance()->GetButtonExtraSize().cx;
    if (!m_bFlatStyle)
        bw = std::min(h - 4, bw + 2);
    if (m_bLargeButtons)
        bw = 4 * h / 3;
    bw = std::max(0, bw);
    const BOOL hidden = h == 0 || IsStripHidden() || !m_bButtonsVisible;
    const BOOL closeShown = m_bCloseButton && !HasCloseButtonOnTabs();
    // Counted: the buttons made, less the close button when the strip shows none and the first one (which the
    // tab list does without) in tabs-menu mode.
    int count = static_cast<int>(m_lstButtons.size());
    if (!closeShown && m_btnClose.GetSafeHwnd() != nullptr)
        --count;
    if (m_bTabsMenuMode)
        --count;
    const int total = hidden ? 0 : (bw + 3) * std::max(0, count);
    // Overlapping tabs keep their first button (scroll left) in front of the tabs.
    const BOOL leadingFirst = !m_bFlatStyle && IsOverlapping();
    int x = 0;
    int bh = bw;
    int top = 0;
    if (m_bFlatStyle) {
        const int border = GetTabBorderSize();
        m_rectTabsArea.left += total + 1;
        m_rectTabsArea.right -= 1;
        if (m_rectTabsArea.right < m_rectTabsArea.left) {
            const int inset = border >= 1 ? 1 + border : 0;
            m_rectTabsArea.left = client.left + inset;
            m_rectTabsArea.right = client.right - inset;
        }
        if (client.Height() < h + border) {
            m_rectTabsArea.left = m_rectTabsArea.right = 0;
            bh = 0;
        } else if (m_bLargeButtons) {
            bh = h;
        }
        top = std::max<int>(m_rectTabsArea.top + (m_rectTabsArea.Height() - bh) / 2, m_rectTabsArea.top);
        x = client.left + 1 + border;
    } else {
        m_rectTabsArea.right -= total;
        if (leadingFirst && !m_bTabsMenuMode)
            m_rectTabsArea.OffsetRect(bw, 0);
        bh = m_bLargeButtons ? h - 2 : bw;
        top = m_rectTabsArea.top + (m_rectTabsArea.Height() - bh) / 2;
        x = m_rectTabsArea.right + 1;
    }
    CLxTabButton* const buttons[] = {&m_btnScrollFirst, &m_btnScrollLeft, &m_btnScrollRight, &m_btnScrollLast,
                                     &m_btnClose};
    BOOL first = TRUE;
    for (HWND handle : m_lstButtons) {
        CLxTabButton* button = nullptr;
        for (CLxTabButton* candidate : buttons) {
            if (candidate->GetSafeHwnd() == handle)
                button = candidate;
        }
        if (button == nullptr)
            continue;
        const BOOL isFirst = first;
        first = FALSE;
        if (hidden || (button == &m_btnClose && !closeShown) || (isFirst && m_bTabsMenuMode)) {
            button->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
            continue;
        }
        if (isFirst && leadingFirst) {
            button->SetWindowPos(nullptr, m_rectTabsArea.left - bw - 1, top, bw, bh,
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            continue;
        }
        button->SetWindowPos(nullptr, x, top, bw, bh, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        x += bw + 3;
    }
}

void CLxTabWnd::PlaceTabs(const std::vector<int>& widths, const std::vector<int>& overlaps, BOOL shrunk)
{
    // Flat tabs sharing a strip that does not scroll (a window switched to a flat style without new buttons) stay
    // at the strip's edge and do not reach into their neighbours.
    const BOOL flatShared = shrunk && m_bFlatStyle;
    const int H = m_rectTabsArea.Height();
    int x = m_rectTabsArea.left - m_nScrollOffset;
    m_tabSpans.assign(tabCount, {0, 0});
    // Markers narrower than the strip are centred on it, each inside the text margins.
    const BOOL centred = m_bStyle9 && m_nTabsTotalWidth < m_rectTabsArea.Width();
    if (centred)
        x += (m_rectTabsArea.Width() - m_nTabsTotalWidth) / 2;
    for (int i : DisplayOrder()) {
        CLxTabInfo* info = tabs[i];
        info->closeRect.SetRectEmpty();
        if (!info->visible || widths[i] == 0) {
            info->rect.SetRectEmpty();
            continue;
        }
        CRect rect(x, m_rectTabsArea.top, x + widths[i], m_rectTabsArea.top + H - 2);
        if (location == 1 && !flatShared)
            rect.OffsetRect(0, 2);
        if (centred)
            rect.DeflateRect(0, g_globalUiData.textMargin);
        x += widths[i] + 1 - overlaps[i];
        // Flat tabs overlap their right neighbour by half a strip height.
        if (m_bFlatStyle && !flatShared)
            rect.right += tabsHeight / 2;
        m_tabSpans[i] = {rect.left - m_rectTabsArea.left + m_nScrollOffset,
                         rect.right - m_rectTabsArea.left + m_nScrollOffset};
        // The whole tab, also where it sticks out of the tabs area: the drawing clips it there.
        info->rect = rect;
    }
}

void CLxTabWnd::PlacePages()
{
    for (int i = 0; i < tabCount; ++i) {
        CWnd* window = tabs[i]->window;
        if (!tabs[i]->visible || window == nullptr || window->GetSafeHwnd() == nullptr)
            continue;
        if (m_bAutoSizeWindow)
            window->SetWindowPos(nullptr, m_rectPages.left, m_rectPages.top, m_rectPages.Width(),
                                 m_rectPages.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CLxTabWnd::SetActiveTab(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    if (index == activeTab) {
        if (IsInMDIClientArea())
            ActivateMDIChild(index);
        return TRUE;
    }
    if (IsRunning())
        StopAnimation(FALSE);
    m_nAnimatedX = INT_MAX;
    if (m_bNewTabButton && tabs.back()->isNewTabItem) {
        if (tabCount == 1)
            return FALSE;
        if (index == tabCount - 1) {
            index = tabCount - 2;
            info = tabs[index];
        }
    }
    if (FireChangingActiveTab(index))
        return FALSE;
    CWnd* parent = GetParent();
    const BOOL lockRedraw = LocksParentRedraw();
    if (lockRedraw)
        parent->SendMessage(WM_SETREDRAW, FALSE);
    const int previous = activeTab;
    const CRect previousRect = previous >= 0 ? tabs[previous]->rect : CRect();
    CWnd* oldWindow = GetActiveWnd();
    // The page of a tab activated again (through the new-tab pseudo-tab) is not hidden only to be shown at once.
    if (hideInactiveWindows && oldWindow != nullptr && oldWindow->GetSafeHwnd() != nullptr &&
        oldWindow != info->window)
        oldWindow->ShowWindow(SW_HIDE);
    if (previous != index)
        prevActiveTab = previous;
    activeTab = index;
    CWnd* window = info->window;
    if (window == nullptr || window->GetSafeHwnd() == nullptr) {
        // Only a lock taken here is lifted: WM_SETREDRAW TRUE would mark a hidden parent visible.
        if (lockRedraw)
            UnlockParentRedraw(*parent);
        // The strip shows the new active tab, page or not; without a lock nothing else repaints it here.
        RedrawAll();
        return FALSE;
    }
    window->ShowWindow(SW_SHOW);
    if (!hideInactiveWindows)
        window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_bAutoSizeWindow && GetSafeHwnd() != nullptr) {
        // One pixel wider first, so the page lays itself out even when its size did not change; it stays where
        // it is.
        const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        window->SetWindowPos(nullptr, 0, 0, m_rectPages.Width() + 1, m_rectPages.Height(), flags);
        window->SetWindowPos(nullptr, 0, 0, m_rectPages.Width(), m_rectPages.Height(), flags);
    }
    if (m_bSharedScrollBar)
        window->ShowScrollBar(SB_HORZ, FALSE);
    EnsureTabVisible(activeTab);
    if (m_bFlatStyle)
        UpdateSharedScrollBar();
    AfterActivation(previous, previousRect);
    if (lockRedraw && ::IsWindow(parent->GetSafeHwnd()))
        UnlockParentRedraw(*parent);
    return TRUE;
}

BOOL CLxTabWnd::LocksParentRedraw()
{
    if (!isMDITabs || g_bNoRedrawLock || tabCount < 2 || GetParent() == nullptr)
        return FALSE;
    auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, GetParentFrame());
    return frame != nullptr && !frame->IsClosing();
}

void CLxTabWnd::UnlockParentRedraw(CWnd& parent)
{
    parent.SendMessage(WM_SETREDRAW, TRUE);
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    if (!mouseActivation) {
        parent.RedrawWindow(nullptr, nullptr, flags);
        return;
    }
    // A click repaints only the group that was clicked.
    CRect own;
    GetWindowRect(own);
    parent.ScreenToClient(own);
    parent.RedrawWindow(own, nullptr, flags);
}

void CLxTabWnd::AfterActivation(int previous, const CRect& previousRect)
{
    CLxTabInfo* info = tabs[activeTab];
    CWnd* parent = GetParent();
    auto* host = dynamic_cast<CLxTabbedPaneHost*>(parent);
    if (host != nullptr && host->GetTabsOption()) {
        // A floating bar's new text redraws the mini frame's caption itself (WM_SETTEXT changes its frame).
        parent->SetWindowText(info->label);
        parent->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    // In the tabs menu mode the active tab decides which tabs keep a place: laid out again too. A first tab dropped
    // as too wide is not moved by EnsureTabVisible (it is first already) and would stay hidden though active.
    if (m_bBoldActiveTab || m_nCloseButtonMode != 0 || m_bTabsMenuMode)
        RecalcLayout();
    StartIndicatorAnimation(previousRect);
    RedrawAll();
    if (previous >= 0) {
        auto* view = DYNAMIC_DOWNCAST(CView, info->window);
        CFrameWnd* owner = GetOwnerFrameWnd(this);
        if (view != nullptr && !dontActivateView && owner != nullptr)
            owner->SetActiveView(view, TRUE);
        // A hidden tab window takes no focus: typing would go to a page no one can see.
        else if (g_bFocusOnTabActivate && GetSafeHwnd() != nullptr && IsWindowVisible())
            info->window->SetFocus();
    }
    if (m_btnClose.GetSafeHwnd() != nullptr)
        m_btnClose.EnableWindow(CanCloseWindow(info->window));
    FireChangeActiveTab(activeTab);
    // A tabbed docking bar carries the active pane's roll-up ability.
    auto* bar = dynamic_cast<CLxBaseControlBar*>(parent);
    auto* pane = DYNAMIC_DOWNCAST(CLxBaseControlBar, info->window);
    if (host != nullptr && bar != nullptr && pane != nullptr) {
        const DWORD flags = bar->GetAbilityFlags();
        const BOOL rollUp = (pane->GetAbilityFlags() & kBarAbilityRollUp) != 0;
        bar->SetAbilityFlags(rollUp ? flags | kBarAbilityRollUp : flags & ~kBarAbilityRollUp);
        // A floating bar rolls up (and shows its pin) only while the active pane may.
        if (CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame()) {
            if (rollUp)
                miniFrame->EnableRollUpForBar();
            else
                miniFrame->DisableRollUpForBar();
        }
    }
}

BOOL CLxTabWnd::CanCloseWindow(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return TRUE;
    HMENU menu = ::GetSystemMenu(window->GetSafeHwnd(), FALSE);
    if (menu == nullptr)
        return TRUE;
    const UINT state = ::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    return state != 0xFFFFFFFF && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

BOOL CLxTabWnd::EnsureTabVisible(int index)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr)
        return FALSE;
    if (m_bTabsMenuMode) {
        // A dropped tab, or one whose whole width passes the end of the strip, comes to the front of the list.
        const int full = index < static_cast<int>(m_tabFullWidths.size()) ? m_tabFullWidths[index] : 0;
        if (info->rect.IsRectEmpty() || info->rect.left + full > m_rectTabsArea.right)
            CLxBaseTabWnd::MoveTabTo(index, 0);
        return TRUE;
    }
    if (!m_bScrolling || m_rectTabsArea.IsRectEmpty() || !info->visible ||
        index >= static_cast<int>(m_tabSpans.size()))
        return TRUE;
    if (IsOverlapping())
        return EnsureOverlappingTabVisible(index);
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
        RecalcTabsLayout();
        UpdateScrollPosition();
        Invalidate();
    }
    return TRUE;
}

int CLxTabWnd::FullTabWidth(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabSpans.size()))
        return 0;
    return m_tabSpans[index].second - m_tabSpans[index].first;
}

BOOL CLxTabWnd::EnsureOverlappingTabVisible(int index)
{
    const CRect& rect = tabs[index]->rect;
    if (!rect.IsRectEmpty() && rect.left >= m_rectTabsArea.left && rect.right <= m_rectTabsArea.right)
        return TRUE;
    // From the first tab on, whole tabs scroll out until the tab fits. Its own right end decides: summing the
    // widths less the overlap would leave the tab's overlap and the pixels between tabs cut off at the end.
    const int o = m_rectTabsArea.Height() - g_globalUtils.ScaleByDPI(TabImageMargin) - 1;
    auto step = [&](int i) { return tabs[i]->visible ? FullTabWidth(i) - o : 0; };
    const int right = m_tabSpans[index].second;
    int offset = 0;
    int first = 0;
    while (first < index && right - offset > m_rectTabsArea.Width()) {
        offset += step(first);
        ++first;
    }
    if (offset != m_nScrollOffset || first != m_nFirstVisibleTab) {
        m_nScrollOffset = offset;
        m_nFirstVisibleTab = first;
        RecalcTabsLayout();
        UpdateScrollPosition();
        Invalidate();
    }
    return TRUE;
}

BOOL CLxTabWnd::ScrollByTab(BOOL forward)
{
    const int H = m_rectTabsArea.Height();
    const int ig = g_globalUtils.ScaleByDPI(TabImageMargin);
    int offset = m_nScrollOffset;
    if (!forward && m_nFirstVisibleTab > 0) {
        offset -= FullTabWidth(m_nFirstVisibleTab - 1) - (H - ig - 2);
        --m_nFirstVisibleTab;
    } else if (forward && m_nFirstVisibleTab < tabCount) {
        offset += FullTabWidth(m_nFirstVisibleTab) - (H - ig - 1);
        ++m_nFirstVisibleTab;
    }
    return MoveStripTo(std::max(0, offset));
}

void CLxTabWnd::GetTabsAreaRects(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
    (location == 1 ? top : bottom) = m_rectTabsArea;
}

void CLxTabWnd::StartIndicatorAnimation(const CRect& from)
{
    if (!m_bAnimateNext || !m_bAnimateIndicator || m_dblAnimationTime <= 0 || (!m_bStyle8 && !m_bStyle10) ||
        isMDITabs)
        return;
    const CRect to = tabs[activeTab]->rect;
    if (!from.IsRectEmpty() && !to.IsRectEmpty())
        StartAnimation(from.left, to.left, m_dblAnimationTime);
    m_bAnimateNext = FALSE;
}

CRect CLxTabWnd::IndicatorRect(const CRect& active) const
{
    CRect rect = active;
    if (m_nAnimatedX != INT_MAX && !rect.IsRectEmpty())
        rect.MoveToX(m_nAnimatedX);
    return rect;
}

void CLxTabWnd::OnAnimationValueChanged(double, double current)
{
    const int x = static_cast<int>(current);
    if (x == m_nAnimatedX)
        return;
    m_nAnimatedX = x;
    if (GetSafeHwnd() == nullptr)
        return;
    // The band between the strip and the pages.
    CRect client;
    GetClientRect(&client);
    const int band = GetIndicatorBandHeight();
    CRect area = client;
    if (location == 1) {
        area.top = m_rectTabsArea.top;
        area.bottom = m_rectTabsArea.bottom + band;
    } else {
        area.top = m_rectTabsArea.top - band;
        area.bottom = m_rectTabsArea.bottom;
    }
    RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxTabWnd::OnAnimationFinished()
{
    m_nAnimatedX = INT_MAX;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CLxTabWnd::RecalcScrollBarArea()
{
    if (!m_bSharedScrollBar || m_wndScrollBar.GetSafeHwnd() == nullptr) {
        m_rectSplitBox.SetRectEmpty();
        return;
    }
    const BOOL hidden = IsStripHidden();
    m_nScrollBarRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    CRect bar;
    m_rectSplitBox.SetRectEmpty();
    // The bar and its split box keep right of the strip buttons; without room for both arrows there is none.
    const int width =
        std::min<int>(m_nScrollBarWidth, m_nScrollBarRight - m_rectTabsArea.left - g_globalUtils.ScaleByDPI(5));
    if (hidden) {
        bar = m_rectTabsArea;
        bar.bottom -= 2;
    } else if (width >= 2 * ::GetSystemMetrics(SM_CXHSCROLL)) {
        bar = CRect(m_nScrollBarRight - width, m_rectTabsArea.top + 1, m_nScrollBarRight, m_rectTabsArea.bottom - 2);
        m_rectSplitBox = CRect(bar.left - g_globalUtils.ScaleByDPI(5), bar.top + 1, bar.left, bar.bottom);
        m_rectTabsArea.right = std::max<LONG>(m_rectTabsArea.left, m_rectSplitBox.left);
    }
    m_wndScrollBar.SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                                SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS);
}

void CLxTabWnd::HideActiveWindowScrollBar()
{
    CWnd* page = GetActiveWnd();
    if (!m_bSharedScrollBar || page == nullptr || page->GetSafeHwnd() == nullptr)
        return;
    page->ShowScrollBar(SB_HORZ, FALSE);
    page->ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
}

BOOL CLxTabWnd::UpdateSharedScrollBar(const SCROLLINFO* info)
{
    if (!m_bSharedScrollBar || m_wndScrollBar.GetSafeHwnd() == nullptr)
        return FALSE;
    SCROLLINFO scroll = {};
    scroll.cbSize = sizeof(scroll);
    CWnd* page = GetActiveWnd();
    if (info != nullptr) {
        scroll = *info;
    } else if (page != nullptr && page->GetSafeHwnd() != nullptr) {
        scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        if (!::GetScrollInfo(page->GetSafeHwnd(), SB_HORZ, &scroll) ||
            scroll.nMin + static_cast<int>(scroll.nPage) >= scroll.nMax) {
            ::EnableScrollBar(m_wndScrollBar.GetSafeHwnd(), SB_CTL, ESB_DISABLE_BOTH);
            m_wndScrollBar.EnableWindow(FALSE);
            return TRUE;
        }
    }
    m_wndScrollBar.EnableWindow(TRUE);
    ::EnableScrollBar(m_wndScrollBar.GetSafeHwnd(), SB_CTL, ESB_ENABLE_BOTH);
    scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    ::SetScrollInfo(m_wndScrollBar.GetSafeHwnd(), SB_CTL, &scroll, TRUE);
    HideActiveWindowScrollBar();
    return TRUE;
}

void CLxTabWnd::TrackSplitBox(CPoint point)
{
    const int least = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    const int most = m_nScrollBarRight - m_rectTabsArea.left - g_globalUtils.ScaleByDPI(5);
    const CRect before = m_rectSplitBox;
    m_nScrollBarWidth = std::max(least, std::min<int>(m_nScrollBarRight - point.x, most));
    // The whole layout runs again, not the scroll bar area alone: RecalcScrollBarArea measures from the full tabs
    // area that RecalcLayout sets, and the tabs and their tooltips follow the new width at once. The strip looks
    // the same either way.
    RecalcLayout();
    CRect repaint;
    repaint.UnionRect(&before, &m_rectSplitBox);
    repaint.InflateRect(0, borderSize);
    RedrawWindow(&repaint, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
