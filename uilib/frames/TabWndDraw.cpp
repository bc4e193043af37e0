// CLxTabWnd: painting through a memory DC, the strip buttons and the list of tabs.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Paints a tab window and runs the controls in its strip: the scroll, close and tab-list buttons
// and the scroll bar shared with the active page. CreateButtons makes the buttons and fills
// m_lstButtons, the list by which OnCommand later recognises a click and passes it to
// OnStripButton. Scrolling changes m_nScrollOffset, then layout, button state and picture are
// refreshed in that order. OnPaint and OnPrintClient both go through DrawTabs, which works from
// the background up to the active tab and leaves the actual look to the visual manager. While tabs
// are drawn, drawingTab names the current one and m_rectPaintClip limits which are redrawn.
constexpr int kRepeatDelay = 50;
// Menu commands count down from here by tab index, so the first tab gets (UINT)-100 and the fourth
// (UINT)-103. ShowTabsMenu reverses the subtraction.
constexpr UINT kFirstMenuCommand = static_cast<UINT>(-100);

// The label with its ampersands shown as they are: a doubled one stays, a single one is doubled.
CString LiteralAmpersands(CString label)
{
    // Doubled ampersands are hidden first, or the second replacement would turn each of them into
    // four. "A&B&&C" becomes "A&&B&&C", which a menu shows as "A&B&C".
    const CString placeholder(L"\x0001\x0001");
    label.Replace(L"&&", placeholder);
    label.Replace(L"&", L"&&");
    label.Replace(placeholder, L"&&");
    return label;
}

// The menu position before which an item with the text goes (case-insensitive order).
UINT SortedPosition(CMenu& menu, const CString& text)
{
    // A linear search over the items already there, so inserting one item after another keeps the
    // menu sorted. The menu holds escaped labels, so the text has to be escaped in the same way
    // before it is compared.
    const int count = menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[1025] = {};
        ::GetMenuStringW(menu.GetSafeHmenu(), static_cast<UINT>(i), buffer, 1024, MF_BYPOSITION);
        // The strict comparison puts a duplicate label after the equal ones already in the menu.
        // With "Alpha" and "Gamma" present, "beta" gets position 1.
        if (text.CompareNoCase(buffer) < 0)
            return static_cast<UINT>(i);
    }
    return static_cast<UINT>(count);
}

// Tries the document frame's icon, then the window's own small icon, then that of its window
// class. The result can be null, and the handle is only borrowed: nothing here destroys it.
HICON WindowSmallIcon(CWnd* window)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    // A document frame names its own icon.
    if (auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, window))
        return child->GetFrameIcon();
    auto icon = reinterpret_cast<HICON>(window->SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window->GetSafeHwnd(), GCLP_HICONSM));
    return icon;
}

} // namespace

// ---- Strip buttons ----

IMPLEMENT_DYNAMIC(CLxTabButton, CLxButton)

CLxTabWnd* CLxTabButton::GetTabWnd() const
{
    return DYNAMIC_DOWNCAST(CLxTabWnd, GetParent());
}

void CLxTabButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    // The glyph colour is taken anew with each background fill, so a change of style or look
    // reaches the button at its next drawing.
    CLxVisualManager::GetInstance()->FillTabScrollButton(dc, rect, this, GetTabWnd());
    if (CLxTabWnd* tabWnd = GetTabWnd())
        glyphVariant = tabWnd->GetButtonGlyphColor(this);
}

void CLxTabButton::OnDrawBorder(CDC* dc, CRect& rect, UINT state)
{
    CLxVisualManager::GetInstance()->DrawTabScrollButtonBorder(dc, rect, this, state, GetTabWnd());
}

// The visual manager has the first say, and -1 from it means that it has no preference. Only then
// does the style decide: 0 for overlapping tabs and styles 8 and 9, 4 for the rest.
int CLxTabWnd::GetButtonGlyphColor(CLxTabButton* button)
{
    const int inset = CLxVisualManager::GetInstance()->GetTabAreaInset(this, button != nullptr);
    if (inset != -1)
        return inset;
    return IsOverlapping() || m_bStyle8 || m_bStyle9 ? 0 : 4;
}

// Can be called again at any time after the window exists: the old buttons are destroyed through
// their handles, then the same member objects are created anew. The shared scroll bar does not
// depend on m_bScrolling, so it is handled before that test.
void CLxTabWnd::CreateButtons()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (HWND button : m_lstButtons)
        ::DestroyWindow(button);
    m_lstButtons.clear();
    if (m_wndScrollBar.GetSafeHwnd() != nullptr)
        m_wndScrollBar.DestroyWindow();
    if (m_bSharedScrollBar) {
        m_wndScrollBar.StoreValueAndRedraw(1, FALSE);
        m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), this, static_cast<UINT>(-1));
    }
    if (!m_bScrolling)
        return;
    // A button whose creation fails stays out of m_lstButtons. Its window handle remains null,
    // which the other methods test before they touch it.
    auto create = [this](CLxTabButton& button, UINT tip) {
        if (!button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this, static_cast<UINT>(-1)))
            return;
        button.borderStyle = 1;
        button.drawFocus = FALSE;
        if (tip != 0 && !m_bFlatStyle) {
            CString text;
            text.LoadString(tip);
            button.SetTooltip(text);
        }
        // Membership in this list makes OnCommand accept the button's clicks, lets the style 10
        // indicator stop short of it, and gets it destroyed at the next CreateButtons.
        m_lstButtons.push_back(button.GetSafeHwnd());
    };
    if (m_bFlatStyle)
        create(m_btnScrollFirst, 0);
    create(m_btnScrollLeft, 16034);
    // In tabs-menu mode this button opens the list of tabs: a re-created one keeps the list's tooltip, not
    // "Scroll Right".
    create(m_btnScrollRight, m_bTabsMenuMode ? 17043 : 16035);
    if (m_bFlatStyle)
        create(m_btnScrollLast, 0);
    create(m_btnClose, 16032);
    // Has to run before the style 5 lines below: it sets the repeat delay of both scroll buttons
    // itself and would put 50 back over their 0.
    ApplyButtonsLook();
    // New scroll buttons of the one-note styles step once a click (their look later sets style 5's again).
    if (m_bStyle5) {
        m_btnScrollLeft.SetAutoRepeatDelay(0);
        m_btnScrollRight.SetAutoRepeatDelay(0);
    }
}

// Sets images and repeat delays from the current style and reading direction. Each button is
// checked for a window first, since the flat styles have two more buttons than the others and a
// strip without scrolling has none.
void CLxTabWnd::ApplyButtonsLook()
{
    const BOOL rtl = GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // A delay of 0 goes with style 4 and with the tabs menu, where holding the button down should
    // not open the list repeatedly.
    const int repeat = m_bStyle4 || m_bTabsMenuMode ? 0 : kRepeatDelay;
    if (m_btnScrollLeft.GetSafeHwnd() != nullptr) {
        m_btnScrollLeft.SetAutoRepeatDelay(repeat);
        // The flat styles keep their small triangles; they swap like the large ones.
        if (m_bFlatStyle)
            m_btnScrollLeft.SetMenuImage(rtl ? 14 : 17);
        else
            m_btnScrollLeft.SetMenuImage(rtl ? 20 : 21, 0, rtl ? 22 : 23);
    }
    if (m_btnScrollRight.GetSafeHwnd() != nullptr) {
        m_btnScrollRight.SetAutoRepeatDelay(repeat);
        // Tested before the flat style, because in tabs-menu mode the button opens a list and its
        // image does not depend on the reading direction.
        if (m_bTabsMenuMode)
            m_btnScrollRight.SetMenuImage(13, 0, 13);
        else if (m_bFlatStyle)
            m_btnScrollRight.SetMenuImage(rtl ? 17 : 14);
        else
            m_btnScrollRight.SetMenuImage(rtl ? 21 : 20, 0, rtl ? 23 : 22);
    }
    if (m_btnClose.GetSafeHwnd() != nullptr)
        m_btnClose.SetMenuImage(5);
    if (m_btnScrollFirst.GetSafeHwnd() != nullptr)
        m_btnScrollFirst.SetMenuImage(rtl ? 19 : 18);
    if (m_btnScrollLast.GetSafeHwnd() != nullptr)
        m_btnScrollLast.SetMenuImage(rtl ? 18 : 19);
    for (HWND button : m_lstButtons)
        ::InvalidateRect(button, nullptr, TRUE);
}

void CLxTabWnd::OnLayoutRTLChanged(BOOL)
{
    // The new direction is read from the window's extended style, so the parameter is not needed;
    // the style must already be changed when this is called.
    ApplyButtonsLook();
}

// Enables the scroll buttons by what is left to scroll. Flat strips return at once and keep their
// buttons enabled; a click at either end does nothing there, because ScrollTabs clamps the offset
// and MoveStripTo ignores an unchanged one.
void CLxTabWnd::UpdateButtonsState()
{
    if (GetSafeHwnd() == nullptr || !m_bScrolling || m_bFlatStyle)
        return;
    // Both stay off for an overlapping strip without tabs, even in tabs-menu mode, as there would
    // be nothing to list.
    BOOL left = FALSE;
    BOOL right = FALSE;
    // An ordinary strip scrolls by pixels and compares offsets: at offset 0 of 120 only the right
    // button is on. An overlapping strip scrolls by whole tabs and goes by the first visible one.
    if (!IsOverlapping()) {
        left = m_nScrollOffset > 0;
        right = m_bTabsMenuMode || m_nScrollOffset < m_nMaxScrollOffset;
    } else if (tabCount > 0) {
        left = m_nFirstVisibleTab > 0;
        // Where the last tab ends, before the tabs area cuts it.
        const int lastRight = tabCount <= static_cast<int>(m_tabSpans.size())
                                  ? m_rectTabsArea.left + m_tabSpans[tabCount - 1].second - m_nScrollOffset
                                  : tabs[tabCount - 1]->rect.right;
        // The last tab may be wider than the whole strip, so its end alone is not enough: with
        // five tabs and index 4 already first, the button goes off although the tab is still cut.
        // For the end itself, an area starting at 10, a span ending at 300 and an offset of 40
        // give 270.
        right = m_bTabsMenuMode || (lastRight > m_rectTabsArea.right && m_nFirstVisibleTab < tabCount - 1);
    }
    if (m_bTabsMenuMode && m_btnScrollRight.GetSafeHwnd() != nullptr) {
        // An explicit glyph setting of 1 or 2 wins; otherwise the image tells whether tabs are
        // truncated, 33 if so and 13 if not.
        const int glyph = m_nTabsMenuGlyph == 1 ? 42 : m_nTabsMenuGlyph == 2 ? 41 : m_bTabsTruncated ? 33 : 13;
        m_btnScrollRight.SetMenuImage(glyph, IsOverlapping() ? 0 : 4, 13, IsOverlapping() ? 0 : 4);
        m_btnScrollRight.Invalidate();
    }
    for (auto [button, on] : {std::pair<CLxTabButton*, BOOL>{&m_btnScrollLeft, left}, {&m_btnScrollRight, right}}) {
        if (button->GetSafeHwnd() == nullptr)
            continue;
        button->EnableWindow(on);
        // A button can be disabled while it is held down, for instance when its own click reaches
        // the end of the strip. Cancelling the mode makes it let go of the mouse.
        if (!on)
            button->SendMessage(WM_CANCELMODE);
    }
}

// Gives the button's place in client coordinates, or an empty rectangle when it does not exist, is
// hidden, or there is no range to scroll.
CRect CLxTabWnd::GetScrollLeftRect() const
{
    CRect rect;
    if (m_btnScrollLeft.GetSafeHwnd() == nullptr || m_nMaxScrollOffset == 0 || !m_btnScrollLeft.IsWindowVisible())
        return rect;
    m_btnScrollLeft.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

CRect CLxTabWnd::GetScrollRightRect() const
{
    CRect rect;
    // Unlike the left button, this one also counts without a scroll range in tabs-menu mode, where
    // it opens the list.
    if (m_btnScrollRight.GetSafeHwnd() == nullptr || (m_nMaxScrollOffset == 0 && !m_bTabsMenuMode) ||
        !m_btnScrollRight.IsWindowVisible())
        return rect;
    m_btnScrollRight.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

BOOL CLxTabWnd::ScrollTabs(int step)
{
    // The target is held between 0 and the maximum, so callers may pass steps that overshoot. From
    // offset 90 of 100 a step of 20 ends at 100, and from 10 a step of -20 ends at 0.
    return MoveStripTo(std::max(0, std::min(m_nScrollOffset + step, m_nMaxScrollOffset)));
}

// Takes the offset as given, so the caller has to keep it in range. FALSE means that the strip was
// already there and nothing was redrawn.
BOOL CLxTabWnd::MoveStripTo(int offset)
{
    if (offset == m_nScrollOffset)
        return FALSE;
    // The offset is stored first because the steps after it work from it: the layout is
    // recalculated, the button states are derived from the new layout, and only then is everything
    // redrawn.
    m_nScrollOffset = offset;
    RecalcTabsLayout();
    UpdateButtonsState();
    RedrawAll();
    return TRUE;
}

void CLxTabWnd::OnStripButton(HWND button)
{
    // The step for one click is 20 pixels, scaled to the screen's DPI.
    const int step = g_globalUtils.ScaleByDPI(20);
    // This test comes before the plain right-button branch further down, which compares the same
    // handle and would scroll instead of opening the list.
    if (button == m_btnScrollRight.GetSafeHwnd() && m_bTabsMenuMode) {
        CRect rect;
        m_btnScrollRight.GetWindowRect(&rect);
        // The button is drawn pressed for as long as the menu is open. WM_CANCELMODE then ends its
        // own mouse handling so that the menu can take over.
        m_btnScrollRight.pushed = TRUE;
        m_btnScrollRight.RedrawWindow();
        m_btnScrollRight.SendMessage(WM_CANCELMODE);
        const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // Choosing a tab can lead to this window being destroyed while the menu call is still
        // running. The handle is kept in a local variable, and members are touched again only if
        // it still names a window.
        HWND self = GetSafeHwnd();
        ShowTabsMenu(rtl ? rect.right : rect.left, rect.bottom + 2);
        if (::IsWindow(self)) {
            m_btnScrollRight.pushed = FALSE;
            m_btnScrollRight.Invalidate();
        }
    } else if (button == m_btnScrollLeft.GetSafeHwnd()) {
        if (IsOverlapping())
            ScrollByTab(FALSE);
        else
            ScrollTabs(-step);
    } else if (button == m_btnScrollRight.GetSafeHwnd()) {
        if (IsOverlapping())
            ScrollByTab(TRUE);
        else
            ScrollTabs(step);
    } else if (button == m_btnScrollFirst.GetSafeHwnd()) {
        ScrollTabs(-m_nScrollOffset);
    } else if (button == m_btnScrollLast.GetSafeHwnd()) {
        // The step is the distance left to the end: at offset 30 of 100 it is 70, which lands
        // exactly on the maximum. The branch for the first button works the same way towards 0.
        ScrollTabs(m_nMaxScrollOffset - m_nScrollOffset);
    } else if (button == m_btnClose.GetSafeHwnd()) {
        CloseTabWnd(GetActiveWnd());
    }
}

// The strip buttons are all created with the id -1, so a click can only be told apart by the
// control's handle. Everything else, including clicks from other controls, goes on to the base
// class.
BOOL CLxTabWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    if (control != nullptr && HIWORD(wParam) == BN_CLICKED &&
        std::find(m_lstButtons.begin(), m_lstButtons.end(), control) != m_lstButtons.end()) {
        OnStripButton(control);
        return TRUE;
    }
    return CLxBaseTabWnd::OnCommand(wParam, lParam);
}

// ---- List of tabs ----

// The list's icons go in the menu items' class-wide icon map, where the library's menu item drawing looks up an
// item's command. The list itself is a plain menu, which the system draws without them.
HICON CLxTabWnd::GetTabsMenuIcon(UINT id)
{
    // A failed lookup leaves the variable as it was, so an unknown command gives null.
    // ShowTabsMenu empties the map when its menu closes, so icons are found only while the list is
    // up.
    HICON icon = nullptr;
    CLxToolbarMenuButton::CommandIcons.Lookup(id, icon);
    return icon;
}

// Adds one item for each visible tab except the new-tab item. Sorting changes the items'
// positions, so the tab index is carried in the command id instead.
void CLxTabWnd::BuildTabsMenu(CMenu& menu)
{
    for (int i = 0; i < tabCount; ++i) {
        const CLxTabInfo* info = tabs[i];
        if (!info->visible || info->isNewTabItem)
            continue;
        const UINT id = kFirstMenuCommand - static_cast<UINT>(i);
        const CString text = LiteralAmpersands(info->label);
        // The escaped text serves both as the sort key and as the item's label, which keeps
        // comparisons with the items already inserted consistent.
        menu.InsertMenu(SortedPosition(menu, text), MF_BYPOSITION | MF_STRING, id, text);
        if (HICON icon = WindowSmallIcon(info->window))
            CLxToolbarMenuButton::CommandIcons.SetAt(id, icon);
    }
}

void CLxTabWnd::ShowTabsMenu(int x, int y)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildTabsMenu(menu);
    HWND self = GetSafeHwnd();
    // With these flags the choice comes back as the return value and is not sent to the window as
    // a command. Zero means that the menu was dismissed or could not be shown.
    const UINT command = static_cast<UINT>(::TrackPopupMenuEx(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_NONOTIFY,
                                                              x, y, self, nullptr));
    if (::IsWindow(self) && command != 0) {
        // Undoes the numbering of BuildTabsMenu: for (UINT)-102, -100 minus -102 gives index 2.
        // The range check below is needed because tabs may have been closed while the menu was
        // open.
        const int index = static_cast<int>(kFirstMenuCommand - command);
        if (index >= 0 && index < tabCount) {
            // The flag is raised only around this call, marking the change of tab as the user's
            // own choice.
            userActivation = TRUE;
            SetActiveTab(index);
            userActivation = FALSE;
        }
    }
    // Reached whether or not a tab was chosen, so that no icon stays registered for an id that the
    // next list may give to another tab. The map is class-wide, so this works even if the window
    // is gone.
    CLxToolbarMenuButton::CommandIcons.RemoveAll();
    menu.DestroyMenu();
}

// ---- Painting ----

CRect CLxTabWnd::StripWithBand()
{
    // The tabs area widened to the whole client, less a resize edge on the right, and extended
    // towards the pages by the indicator band. With tabs on top, an area from 0 to 24 and a band
    // of 4 give a strip from 0 to 28.
    CRect strip = m_rectTabsArea;
    CRect client;
    GetClientRect(&client);
    strip.left = client.left;
    strip.right = client.right - (m_nResizeEdge == 1 ? m_rectResizeEdge.Width() : 0);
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
    // A marker is square: a wide rectangle is cut to its height around its centre. One from 100 to
    // 140 with a height of 20 becomes 110 to 130, and the margin of 2 is then taken off each side
    // at normal DPI.
    CRect square = info->rect;
    if (square.Width() > square.Height()) {
        const int left = square.CenterPoint().x - square.Height() / 2;
        square = CRect(left, square.top, left + square.Height(), square.bottom);
    }
    square.DeflateRect(g_globalUtils.ScaleByDPI(2), g_globalUtils.ScaleByDPI(2));
    CLxVisualManager::GetInstance()->DrawTabHighlight(pDC, this, m_nMarkerShape, &square, index, active,
                                                      index == hotTab);
}

// Expects drawingTab to be set to the same index beforehand, since that is what the visual manager
// is given.
void CLxTabWnd::DrawTab(CDC* pDC, int index, BOOL active)
{
    const CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible)
        return;
    // Scrolled out of the overlapping strip, or outside what the paint redraws.
    if (IsOverlapping() && info->rect.left < m_rectTabsArea.left)
        return;
    // An empty paint clip stands for no limit, which is how printing gets every tab.
    CRect meet;
    if (!m_rectPaintClip.IsRectEmpty() && !meet.IntersectRect(&m_rectPaintClip, &info->rect))
        return;
    // Selected tabs are drawn like the active one here; in the flat styles the caller passes the
    // selection itself.
    CLxVisualManager::GetInstance()->DrawTab(pDC, info->rect, drawingTab, active || IsTabSelected(drawingTab),
                                             this);
}

void CLxTabWnd::DrawFlatTab(CDC* pDC, int index, BOOL active)
{
    const CLxTabInfo* info = TabAt(index);
    if (info == nullptr || !info->visible)
        return;
    // The whole tab: its label stays centred on the tab and the clip region cuts what sticks out.
    CLxVisualManager::GetInstance()->DrawTab(pDC, info->rect, drawingTab, active, this);
}

void CLxTabWnd::DrawTabFrame(CDC* pDC, const CRect& client, const TabFrameColors& colors)
{
    if (m_bStyle8 || m_bStyle9 || m_bStyle10)
        return;
    DrawPagesFrame(pDC, client, colors);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (m_bTopEdgeFrame && location == 1 && (!isMDITabs || look->IsBottomFlatTabAreaFramed())) {
        // Carries the frame up around a strip on top: up the left side, along the top edge and
        // down the right. The rectangle's right edge is exclusive, hence the - 1.
        CPen shadowPen(PS_SOLID, 1, colors.shadow);
        CPen* oldPen = pDC->SelectObject(&shadowPen);
        pDC->MoveTo(client.left, m_rectTabsArea.bottom);
        pDC->LineTo(client.left, client.top);
        pDC->LineTo(client.right - 1, client.top);
        pDC->LineTo(client.right - 1, m_rectTabsArea.bottom);
        pDC->SelectObject(oldPen);
    }
}

// Three cases: without a border a plain one-pixel frame, without m_bDrawFrame a sunken edge drawn
// here, and otherwise a frame drawn by the visual manager over the filled border bands.
void CLxTabWnd::DrawPagesFrame(CDC* pDC, const CRect& client, const TabFrameColors& colors)
{
    // The client cut at the tabs area, overlapping it by a pixel.
    CRect overlapping = client;
    if (location == 1)
        overlapping.top = m_rectTabsArea.bottom - 1;
    else
        overlapping.bottom = m_rectTabsArea.top + 1;
    const int border = GetTabBorderSize();
    if (border == 0) {
        CBrush* brush = m_bFlatStyle ? colors.darkBrush : colors.faceBrush;
        if (brush != nullptr)
            pDC->FrameRect(&overlapping, brush);
        return;
    }
    // Outside the flat styles the frame starts at the tabs area itself; a flat strip lies inside it.
    CRect frame = client;
    if (!m_bFlatStyle) {
        if (location == 1)
            frame.top = m_rectTabsArea.bottom;
        else
            frame.bottom = m_rectTabsArea.top;
    }
    if (!m_bDrawFrame) {
        // A sunken double edge, only where the border is filled; inside it the border bands and, for a wide border,
        // a raised edge, unless the look filled the background in the active tab's colour.
        if (!m_bFillBorder)
            return;
        pDC->Draw3dRect(&frame, colors.highlight, colors.darkShadow);
        frame.DeflateRect(1, 1);
        pDC->Draw3dRect(&frame, colors.light, colors.shadow);
        frame.DeflateRect(1, 1);
        if (colors.ownColorFill || frame.IsRectEmpty())
            return;
        FillBorderBands(pDC, frame, colors, 0);
        DrawFlatEdgeLine(pDC, frame, colors);
        // The raised edge lies border pixels in from the outside: for 5, one and one from above
        // and three here. The bands start two pixels in and reach to 7, so the edge must be drawn
        // after them or they would cover it.
        if (border > 2) {
            frame.DeflateRect(border - 2, border - 2);
            if (!frame.IsRectEmpty())
                pDC->Draw3dRect(&frame, colors.darkShadow, colors.highlight);
        }
        return;
    }
    // The bands start inside the one-pixel frame, which is drawn last.
    CRect inside = frame;
    inside.DeflateRect(1, 1);
    if (m_bFillBorder && !colors.ownColorFill && !inside.IsRectEmpty())
        FillBorderBands(pDC, inside, colors, 1);
    // Framed, a flat strip has its edge line whether the border is filled or not.
    DrawFlatEdgeLine(pDC, inside, colors);
    if (m_bFlatStyle)
        frame = overlapping;
    // Without a strip the frame is drawn in the face colour.
    if (GetTabsHeight() == 0) {
        pDC->Draw3dRect(&frame, colors.face, colors.face);
        return;
    }
    CPen pen(PS_SOLID, 1, location == 1 ? colors.highlight : colors.text);
    CLxVisualManager::GetInstance()->DrawTabWndBorder(pDC, this, frame, m_bFillBorder ? colors.shadow : colors.face,
                                                      &pen);
}

// Fills only the border and leaves the middle alone. Does nothing without a face brush.
void CLxTabWnd::FillBorderBands(CDC* pDC, const CRect& inside, const TabFrameColors& colors, int rightExtra)
{
    if (colors.faceBrush == nullptr)
        return;
    const int border = GetTabBorderSize();
    CBrush* oldBrush = pDC->SelectObject(colors.faceBrush);
    // The four bands along the edges, then the one between the pages and the tabs area.
    pDC->PatBlt(inside.left, inside.top, inside.Width(), border, PATCOPY);
    pDC->PatBlt(inside.left, inside.bottom - border, inside.Width(), border, PATCOPY);
    pDC->PatBlt(inside.left, inside.top, border, inside.Height(), PATCOPY);
    // The right band can be wider than the others. With a right edge at 199, a border of 3 and an
    // extra pixel it starts at 195 and is 4 wide.
    pDC->PatBlt(inside.right - border - rightExtra, inside.top, border + rightExtra, inside.Height(), PATCOPY);
    CRect between = inside;
    // The gap between strip and pages, kept within the inner rectangle. A tabs area ending at 24
    // and pages starting at 27 leave three rows; when they touch, nothing is filled.
    if (location == 1) {
        between.top = std::max<int>(inside.top, m_rectTabsArea.bottom);
        between.bottom = std::min<int>(inside.bottom, m_rectPages.top);
    } else {
        between.top = std::max<int>(inside.top, m_rectPages.bottom);
        between.bottom = std::min<int>(inside.bottom, m_rectTabsArea.top);
    }
    if (between.bottom > between.top)
        pDC->PatBlt(between.left, between.top, between.Width(), between.Height(), PATCOPY);
    pDC->SelectObject(oldBrush);
}

void CLxTabWnd::DrawFlatEdgeLine(CDC* pDC, const CRect& inside, const TabFrameColors& colors)
{
    if (!m_bFlatStyle || colors.ownColorFill || inside.IsRectEmpty())
        return;
    const int border = GetTabBorderSize();
    const int y = location == 1 ? m_rectTabsArea.bottom : m_rectTabsArea.top;
    CPen pen(PS_SOLID, 1, colors.text);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(inside.left + border, y);
    pDC->LineTo(inside.right - border, y);
    pDC->SelectObject(oldPen);
}

// Draws the whole window except the pages, each layer over the one before: background, strip,
// frame, strip line, tabs, then indicator, split box and resize edge. The order matters because
// later parts cover earlier ones.
void CLxTabWnd::DrawTabs(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    if (m_nResizeEdge == 1)
        client.right = m_rectResizeEdge.left;
    else if (m_nResizeEdge == 2)
        client.bottom = m_rectResizeEdge.top;
    const CRect strip = StripWithBand();
    const int band = GetIndicatorBandHeight();
    // The matching RestoreDC brings back the clipping and also deselects the two local pens and
    // the brush. It must run before the pens go out of scope, since GDI does not delete an object
    // that is still selected.
    const int saved = pDC->SaveDC();
    pDC->ExcludeClipRect(&m_rectPages);
    TabFrameColors colors;
    look->GetTabColors(this, colors.shadow, colors.text, colors.highlight, colors.face, colors.darkShadow,
                       colors.light, colors.faceBrush, colors.darkBrush);
    // The strip is drawn with the face brush and the shadow pen; flat tabs are outlined with the text pen.
    CPen shadowPen(PS_SOLID, 1, colors.shadow);
    CPen textPen(PS_SOLID, 1, colors.text);
    if (colors.faceBrush != nullptr)
        pDC->SelectObject(colors.faceBrush);
    pDC->SelectObject(&shadowPen);
    // The result is kept with the colours because the frame methods need it too: when the look has
    // filled the background itself, the face-coloured bands would paint over it.
    colors.ownColorFill = look->FillTabOwnColor(pDC, client, this);
    // Filled also under a filled border, whose bands then cover the same face: a flat strip inside a border of two
    // pixels or more, with the frame drawn, leaves the row between the strip and the window's edge to no band and
    // no edge, which would keep whatever the memory bitmap held.
    if (!colors.ownColorFill && colors.faceBrush != nullptr)
        pDC->FillRect(&client, colors.faceBrush);
    look->FillTabArea(pDC, strip, this);
    DrawTabFrame(pDC, client, colors);
    const CLxTabInfo* active = TabAt(activeTab);
    const CRect activeRect = IndicatorRect(active != nullptr ? active->rect : CRect());
    DrawStripLine(pDC, strip, band, activeRect);
    if (m_bFlatStyle)
        pDC->SelectObject(&textPen);
    DrawTabsBackToFront(pDC);
    if (m_bStyle10 && active != nullptr && !activeRect.IsRectEmpty())
        DrawStyle10Indicator(pDC, activeRect, band);
    if (!m_rectSplitBox.IsRectEmpty())
        look->DrawTabSplitBox(pDC, this, m_rectSplitBox);
    if (m_bFlatStyle)
        DrawScrolledStripLine(pDC, colors.shadow);
    if (!m_rectResizeEdge.IsRectEmpty()) {
        CBrush* face = colors.faceBrush != nullptr ? colors.faceBrush : &g_globalUiData.brBarFace;
        look->DrawTabAreaLine(pDC, this, m_nResizeEdge == 1, m_rectResizeEdge, face, &shadowPen);
    }
    pDC->RestoreDC(saved);
}

void CLxTabWnd::DrawStripLine(CDC* pDC, const CRect& strip, int band, CRect activeRect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (m_bStyle8) {
        CRect edge = strip;
        look->DrawTabAreaEdge(pDC, this, &edge, band, &activeRect);
    } else if (m_bStyle10) {
        // The line runs next to the indicator, not under it. With a tab ending at 24, a band of 4
        // and a strip ending at 28, the line is at 26 and the indicator takes rows 24 and 25; the
        // - 1 gives the same fit for tabs at the bottom.
        const int y = location == 1 ? strip.bottom - band / 2 : strip.top - 1 + band / 2;
        CPen pen(PS_SOLID, 1, look->GetTabFrameColor(this));
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(strip.left, y);
        pDC->LineTo(strip.right, y);
        pDC->SelectObject(oldPen);
    }
}

void CLxTabWnd::DrawTabsBackToFront(CDC* pDC)
{
    // The brush is made on first use and kept, so a new active tab colour shows only once the old
    // brush has been deleted.
    if (m_bFlatStyle && activeTabBrush.GetSafeHandle() == nullptr)
        activeTabBrush.CreateSolidBrush(GetActiveTabColor());
    HGDIOBJ oldFont = pDC->SelectObject(GetTabFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalUiData.btnTextColor);
    // Nothing is painted into a tabs area this small; otherwise the tabs stay within it.
    if (m_rectTabsArea.Width() <= 5 || m_rectTabsArea.Height() <= 5) {
        pDC->SelectObject(oldFont);
        return;
    }
    const int saved = pDC->SaveDC();
    const int border = GetTabBorderSize();
    pDC->IntersectClipRect(m_rectTabsArea.left - 1, m_rectTabsArea.top - border, m_rectTabsArea.right + 1,
                           m_rectTabsArea.bottom + border);
    // The look ends each tab by dropping the clipping: every tab gets this region again.
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    // Copied after the intersection above, so the region holds both the bounds of the tabs area
    // and the exclusion of the pages made in DrawTabs.
    const BOOL clipped = ::GetClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(region.GetSafeHandle())) == 1;
    auto clipToTabs = [&] {
        if (clipped)
            pDC->SelectClipRgn(&region);
    };
    // The active tab last over its neighbours (style 9 draws every marker in one pass); the others from the last
    // one shown to the first.
    const std::vector<int> order = DisplayOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int i = *it;
        const CLxTabInfo* info = tabs[i];
        if (!info->visible || info->rect.IsRectEmpty() || (i == activeTab && !m_bStyle9))
            continue;
        // DrawTab and DrawFlatTab hand this member to the visual manager, so it has to be set
        // before either is called.
        drawingTab = i;
        clipToTabs();
        if (m_bStyle9) {
            DrawTabMarker(pDC, i, i == activeTab || info->selected);
            continue;
        }
        if (!m_bFlatStyle) {
            DrawTab(pDC, i, FALSE);
            continue;
        }
        // Null means that the tab's brush was not changed, so only a selected tab puts the old one
        // back. Otherwise its colours would carry over to the next tab.
        CBrush* oldBrush = nullptr;
        const COLORREF oldText = pDC->GetTextColor();
        if (info->selected) {
            oldBrush = pDC->SelectObject(&activeTabBrush);
            pDC->SetTextColor(GetActiveTabTextColor());
        }
        DrawFlatTab(pDC, i, info->selected);
        if (oldBrush != nullptr)
            pDC->SelectObject(oldBrush);
        pDC->SetTextColor(oldText);
    }
    const CLxTabInfo* active = TabAt(activeTab);
    if (active != nullptr && !active->rect.IsRectEmpty() && !m_bStyle9) {
        drawingTab = activeTab;
        clipToTabs();
        pDC->SetTextColor(m_bFlatStyle ? GetActiveTabTextColor() : g_globalUiData.windowTextColor);
        if (m_bFlatStyle) {
            pDC->SelectObject(&activeTabBrush);
            if (ownFont == nullptr && flatBoldFont.GetSafeHandle() != nullptr)
                pDC->SelectObject(flatBoldFont);
            DrawFlatTab(pDC, activeTab, TRUE);
            // Within the tabs' clipping (which the look dropped), the tab opens into the pages.
            clipToTabs();
            DrawActiveTabOpening(pDC);
        } else {
            // Bold is left out when the window has its own or the large font, and for MDI tabs
            // outside the active group. DrawStyle10Indicator repeats this condition to measure the
            // same text width.
            if (m_bBoldActiveTab && ownFont == nullptr && !largeFont && (!isMDITabs || m_bActiveGroup))
                pDC->SelectObject(g_globalUiData.boldFont);
            DrawTab(pDC, activeTab, TRUE);
        }
    }
    drawingTab = -1;
    // The tab font was selected before the save, so the restore brings back that font and not the
    // caller's. The line after it is needed for the latter.
    pDC->RestoreDC(saved);
    pDC->SelectObject(oldFont);
}

// Draws over the strip's edge line below or above the active tab, so that the tab seems to run
// into its page. The colour is the first one set among the active tab colour, the tab's own, the
// visual manager's and the system window colour.
void CLxTabWnd::DrawActiveTabOpening(CDC* pDC)
{
    const CLxTabInfo* active = TabAt(activeTab);
    if (active != nullptr && !active->rect.IsRectEmpty() && active->rect.right > m_rectTabsArea.left + 1) {
        COLORREF color = activeTabColor;
        if (color == (COLORREF)-1)
            color = GetTabBkColor(activeTab);
        if (color == (COLORREF)-1)
            color = CLxVisualManager::GetInstance()->GetTabAreaColor(this);
        if (color == (COLORREF)-1)
            color = g_globalUiData.windowColor;
        // Starts one pixel in, to keep the tab's left outline, and not before the visible tabs
        // area. For a tab from 10 to 80 and an area starting at 20 the line covers 21 to 79, as
        // LineTo leaves out its end point.
        int from = std::max<int>(active->rect.left, m_rectTabsArea.left) + 1;
        int to = active->rect.right;
        if (!m_rectSplitBox.IsRectEmpty()) {
            from = std::min<int>(from, m_rectSplitBox.left);
            to = std::min<int>(to, m_rectSplitBox.left);
        }
        const int y = location == 1 ? active->rect.bottom : active->rect.top;
        CPen pen(PS_SOLID, 1, color);
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(from, y);
        pDC->LineTo(to, y);
        pDC->SelectObject(oldPen);
    }
}

void CLxTabWnd::DrawScrolledStripLine(CDC* pDC, COLORREF shadow)
{
    // A line at the left edge of the strip, shown only when tabs are scrolled out past it. It lies
    // one pixel outside the tabs area, which the tabs' clipping still lets them paint, so it is
    // drawn after them.
    if (m_nScrollOffset > 0) {
        CPen pen(PS_SOLID, 1, shadow);
        CPen* oldPen = pDC->SelectObject(&pen);
        const int x = m_rectTabsArea.left - 1;
        if (location == 1) {
            pDC->MoveTo(x, m_rectTabsArea.bottom);
            pDC->LineTo(x, m_rectTabsArea.top + 2);
        } else {
            pDC->MoveTo(x, m_rectTabsArea.top + 1);
            pDC->LineTo(x, m_rectTabsArea.bottom - 2);
        }
        pDC->SelectObject(oldPen);
    }
}

// Needs an active tab, which the caller checks. A tab without icon and close button gets an
// indicator only as wide as its label: for a tab from 0 to 100 and a text of 60 it runs from 20 to
// 80.
void CLxTabWnd::DrawStyle10Indicator(CDC* pDC, CRect rect, int band)
{
    const CLxTabInfo* active = TabAt(activeTab);
    if (active->icon == nullptr && active->closeRect.IsRectEmpty()) {
        // Measured in the font the active tab was drawn in.
        const BOOL bold = m_bBoldActiveTab && ownFont == nullptr && !largeFont && (!isMDITabs || m_bActiveGroup);
        HGDIOBJ oldFont =
            pDC->SelectObject(bold ? static_cast<HFONT>(g_globalUiData.boldFont.GetSafeHandle()) : GetTabFont());
        const int text = pDC->GetTextExtent(active->label).cx;
        pDC->SelectObject(oldFont);
        if (text < rect.Width()) {
            const int left = rect.CenterPoint().x - text / 2;
            rect = CRect(left, rect.top, left + text, rect.bottom);
        }
    }
    if (location == 1)
        rect = CRect(rect.left, rect.bottom, rect.right, rect.bottom + band / 2);
    else
        rect = CRect(rect.left, rect.top - band / 2, rect.right, rect.top);
    // It stops short of any strip button it would run under.
    for (HWND button : m_lstButtons) {
        if (!::IsWindowVisible(button))
            continue;
        CRect place;
        ::GetWindowRect(button, &place);
        ScreenToClient(&place);
        // Only a button that begins to the right of the indicator's start shortens it: one at 100
        // cuts an indicator from 40 to 120 down to 40 to 100.
        if (place.left > rect.left)
            rect.right = std::min<LONG>(rect.right, place.left);
    }
    CLxVisualManager::GetInstance()->DrawTabAreaIndicator(pDC, this, rect);
}

void CLxTabWnd::OnPaint()
{
    CPaintDC dc(this);
    // DrawTab reads this rectangle to skip tabs outside the part being repainted.
    dc.GetClipBox(&m_rectPaintClip);
    {
        // The memory DC lives only in this block. The pages are excluded from the paint DC before
        // the closing brace, so whatever is transferred when it is destroyed leaves them
        // untouched.
        CLxMemDC memDC(dc, this);
        DrawTabs(&memDC.GetDC());
        // The pages paint themselves.
        if (memDC.IsMemDC())
            dc.ExcludeClipRect(&m_rectPages);
    }
    // Drawing outside a paint (printing) draws every tab.
    m_rectPaintClip.SetRectEmpty();
}

LRESULT CLxTabWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return 0;
    CDC* target = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // A print draws every tab, whatever a paint in progress would redraw.
    const CRect paintClip = m_rectPaintClip;
    // A print request can arrive in the middle of a paint, so the clip is saved, emptied for the
    // drawing and put back at the end.
    m_rectPaintClip.SetRectEmpty();
    {
        CLxMemDC memDC(*target, client);
        DrawTabs(&memDC.GetDC());
        target->ExcludeClipRect(&m_rectPages);
    }
    m_rectPaintClip = paintClip;
    return 0;
}

// Reports the background as erased in every case, so the system does not fill it first and cause
// flicker before OnPaint. It fills the client itself only while there is no active page window.
BOOL CLxTabWnd::OnEraseBkgnd(CDC* pDC)
{
    CWnd* page = GetActiveWnd();
    if (!m_bNoEraseBackground && (page == nullptr || page->GetSafeHwnd() == nullptr)) {
        CRect client;
        GetClientRect(&client);
        if (CBrush* brush = CLxVisualManager::GetInstance()->GetDialogBackgroundBrush(this))
            pDC->FillRect(&client, brush);
    }
    return TRUE;
}

// ---- Shared scroll bar ----

void CLxTabWnd::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // Guards against a loop: a page that answers the forwarded message by sending a scroll message
    // back ends up in the base class. The flag is static, so it is shared by all tab windows.
    static BOOL forwarding = FALSE;
    CWnd* page = GetActiveWnd();
    if (!m_bFlatStyle || bar == nullptr || bar->GetSafeHwnd() != m_wndScrollBar.GetSafeHwnd() || page == nullptr ||
        page->GetSafeHwnd() == nullptr || forwarding) {
        CLxBaseTabWnd::OnHScroll(code, position, bar);
        return;
    }
    forwarding = TRUE;
    // A list view scrolls by pixels: it moves by the difference first.
    if (tabs[activeTab]->isListView && (code == SB_THUMBPOSITION || code == SB_THUMBTRACK))
        page->SendMessage(LVM_SCROLL, static_cast<WPARAM>(static_cast<int>(position) - page->GetScrollPos(SB_HORZ)),
                          0);
    // The page does the scrolling; its resulting position is then copied back to the shared bar,
    // so the bar shows where the page really stopped. The parent is told last, with the same code
    // and position.
    page->SendMessage(WM_HSCROLL, MAKEWPARAM(code, position), 0);
    forwarding = FALSE;
    ::SetScrollPos(m_wndScrollBar.GetSafeHwnd(), SB_CTL, page->GetScrollPos(SB_HORZ), TRUE);
    HideActiveWindowScrollBar();
    if (CWnd* parent = GetParent())
        parent->SendMessage(LXM_ON_HSCROLL, MAKEWPARAM(code, position), 0);
}
