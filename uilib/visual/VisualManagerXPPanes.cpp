// CLxVisualManagerXP: docking captions and caption buttons, status panes, caption bars, tabs and tasks panes.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"

#include <algorithm>

namespace {

using lxlook::G;
using lxlook::kNone;
using lxlook::GlyphVariantOn;

// Builds the look in two steps: first the general bar data, then the caption-bar data written into
// the same record. A null bar skips the second step and passes null to ReadBarLook.
LxBarLook ReadCaptionBarLook(CLxCaptionBar* bar)
{
    LxBarLook look = ReadBarLook(bar != nullptr ? LxDockingLookServices().BarOfCaptionBar(bar) : nullptr);
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    return look;
}

// Reads the button's state into a record; for a null button the record is returned as constructed,
// so callers need no null check of their own.
LxCaptionButtonLook ReadCaption(CLxCaptionButton* button, BOOL horizontal, BOOL maximized)
{
    LxCaptionButtonLook look;
    if (button != nullptr)
        LxDockingLookServices().ReadCaptionButton(button, horizontal, maximized, look);
    return look;
}

// Names the tab styles that DrawTab and FillTab both hand to the base class. Sharing one test
// keeps the body of a tab and its edges from being drawn by different classes.
BOOL TabStyleKeepsBase(const LxTabWndLook& w)
{
    return w.style4 || w.style5 || w.style6Or7 || w.style8 || w.style10;
}

// A tab window that takes its parent dialog's background: property sheets and the styles 8 and 10.
BOOL TabTakesDialogBackground(const LxTabWndLook& w)
{
    return w.propertySheet || w.style8 || w.style10;
}

// Only -1 stands for "not set", so a pane can ask for 0. An own value of 0 returns 0, while -1
// with a fallback of 7 returns 7.
int PaneMetric(int own, int fallback)
{
    return own == -1 ? fallback : own;
}

} // namespace

// ---- Docking bars, status bar, caption bar, frames ----

COLORREF CLxVisualManagerXP::FillDockingBarCaption(CDC* pDC, CLxDockingControlBar*, BOOL active, CRect caption,
                                                   CRect)
{
    CPen pen(PS_SOLID, 1, active ? G().barLightColor : G().barShadowColor);
    // The selector is declared after the pen and is therefore destroyed before it, so the pen is
    // no longer selected when it is deleted. Swapping the two declarations would break that.
    PenSelector selectedPen(*pDC, &pen);
    ObjectSelector selectedBrush(pDC->GetSafeHdc(),
                                 (active ? G().brActiveCaption : G().brBarFace).GetSafeHandle());
    // An active caption is painted one unit larger on each side than an inactive one.
    if (active)
        caption.InflateRect(1, 1);
    // One call both fills with the selected brush and draws the outline with the selected pen, so
    // both must be selected by now.
    pDC->RoundRect(&caption, CPoint(2, 2));
    return active ? G().captionTextColor : G().barTextColor;
}

void CLxVisualManagerXP::DrawCaptionButton(CDC* pDC, CLxCaptionButton* button, BOOL active, BOOL horizontal,
                                           BOOL maximized, BOOL disabled, int glyph)
{
    // With fewer colours the base class draws the whole button, and none of the fills below are
    // used.
    if (!IsRichColor()) {
        CLxVisualManager::DrawCaptionButton(pDC, button, active, horizontal, maximized, disabled, glyph);
        return;
    }
    const LxCaptionButtonLook look = ReadCaption(button, horizontal, maximized);
    const CRect rect = look.rect;
    // Any one of the three states makes the button lit. That decides the frame at the end, while
    // the branches below choose between the pressed and the highlight fill.
    const BOOL lit = look.pushed || look.hot || look.droppedDown;
    BOOL light = FALSE;
    // Pushed together with hot or dropped down gives the pressed fill and a light icon. One state
    // alone, such as hot without pushed, gives the highlight fill and a dark icon. An idle button
    // has no fill, so its icon follows the active state of the caption behind it.
    if (look.pushed && (look.hot || look.droppedDown)) {
        if (!disabled)
            FillHighlightedArea(pDC, rect, &brPressedFill, nullptr);
        light = TRUE;
    } else if (lit) {
        if (!disabled)
            FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
    } else {
        light = active;
    }
    // A glyph argument of -1 means the button's own glyph; if that is -1 too, no icon is drawn.
    const int id = glyph == -1 ? look.glyph : glyph;
    if (id != -1) {
        const CSize size = MenuGlyphImages::GetImageSize();
        // Centres the icon with whole-number division: a button 20 wide at left 10 with an icon 9
        // wide puts it at 10 + 11 / 2 = 15.
        const CPoint point(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2);
        DrawCaptionButtonIcon(pDC, button, id, light, disabled, point);
    }
    // The frame comes after fill and icon so that neither covers it. Disabled buttons get neither
    // fill nor frame, only the icon.
    if (lit && !disabled)
        lxlook::Frame(pDC, rect, G().barDarkShadowColor);
}

void CLxVisualManagerXP::DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar*, CRect rect, UINT, UINT style)
{
    // The no-borders style is tested first and wins over popout, so such a pane gets neither the
    // highlight nor the frame.
    if (style & kSbpsNoBorders)
        return;
    // The highlight has to come before the frame, or it would alter the frame's colour as well.
    if (style & kSbpsPopout)
        CLxDrawManager(*pDC).HighlightRect(rect);
    lxlook::Frame(pDC, rect, paneBorderColor);
}

void CLxVisualManagerXP::DrawDockingBarScrollButton(CDC* pDC, CLxDockingBarScrollButton* button)
{
    CLxCaptionButton* caption =
        button != nullptr ? LxDockingLookServices().CaptionButtonOfScrollButton(button) : nullptr;
    const LxCaptionButtonLook look = ReadCaption(caption, FALSE, FALSE);
    const CRect rect = look.rect;
    // Follows the colour that is really painted in each branch, because the glyph variant below is
    // chosen to stand out against it. A new branch with another fill has to update it too.
    COLORREF background = scrollButtonFaceColor;
    if (look.pushed && look.hot) {
        FillHighlightedArea(pDC, rect, &brPressedFill, nullptr);
        background = pressedFillColor;
    } else if (look.pushed || look.hot) {
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        background = highlightFillColor;
    } else {
        pDC->FillSolidRect(&rect, scrollButtonFaceColor);
    }
    MenuGlyphImages::DrawCentered(pDC, look.glyph, rect, GlyphVariantOn(background));
    COLORREF frame = scrollButtonBorderColor;
    // A pushed or hot button prefers menuItemBorderColor and falls back to highlightBorderColor
    // when that one is kNone; an idle button keeps scrollButtonBorderColor.
    if (look.pushed || look.hot)
        frame = menuItemBorderColor != kNone ? menuItemBorderColor : highlightBorderColor;
    lxlook::Frame(pDC, rect, frame);
}

void CLxVisualManagerXP::FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect)
{
    const LxBarLook look = ReadCaptionBarLook(bar);
    // Without a colour of its own the message area takes the system tooltip background. That brush
    // belongs to the system and must not be deleted.
    if (look.backColor == kNone) {
        ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_INFOBK));
        lxlook::Frame(pDC, rect, G().barShadowColor);
        return;
    }
    pDC->FillSolidRect(&rect, look.backColor);
    // The frame is derived from the bar's own colour, so it follows whatever colour was set.
    lxlook::Frame(pDC, rect, CLxDrawManager::ScaleColor(look.backColor, 80));
}

// Paints the button background and returns the text colour for it, or kNone when it has none to
// give. A disabled button is left unpainted. Pressed and highlighted are drawn alike, as a
// highlighted menu item, and their text colour takes precedence over the message-bar one.
COLORREF CLxVisualManagerXP::FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                                  BOOL highlighted, BOOL disabled, BOOL, BOOL isCloseButton)
{
    if (disabled)
        return kNone;
    const BOOL messageBar = ReadCaptionBarLook(bar).messageBarMode;
    COLORREF text = messageBar ? G().barTextColor : kNone;
    if (pressed || highlighted) {
        CRect textRect = rect;
        DrawHighlightedMenuItem(pDC, nullptr, rect, textRect, 0, 0);
        return GetHighlightedMenuItemTextColor(nullptr);
    }
    // In message-bar mode an idle button gets a fill and a frame, but the close button is left on
    // the message background and takes only the text colour.
    if (messageBar && !isCloseButton) {
        pDC->FillRect(&rect, &brMenuBackground);
        lxlook::Frame(pDC, rect, highlightBorderColor);
    }
    return text;
}

void CLxVisualManagerXP::DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    // Only a tasks pane frame gets the two-band border; other frames, and a null one whose record
    // is not marked as a tasks pane, go to the base class.
    if (!look.tasksPane) {
        CLxVisualManager::DrawMiniFrameBorder(pDC, frame, rect, borderSizes);
        return;
    }
    DrawTwoBandBorder(pDC, rect, borderSizes, &G().brLight);
}

// ---- Tab windows ----

void CLxVisualManagerXP::FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    // Three cases in order: flat tabs go to the base class, ordinary ones take brTabArea, and
    // those that blend into a dialog reach the end of the method.
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (w.flatStyle) {
        CLxVisualManager::FillTabArea(pDC, rect, tabWnd);
        return;
    }
    if (!TabTakesDialogBackground(w)) {
        pDC->FillRect(&rect, &brTabArea);
        return;
    }
    // The background is requested for the parent window, so a valid window handle is needed.
    // Without it, or outside visual manager mode, a plain brush is used: styles 8 and 10 take the
    // bar face, even on a property sheet, and other property sheets the button face.
    if (w.visualManagerMode && w.hwnd != nullptr)
        FillDialogBackground(pDC, CWnd::FromHandle(::GetParent(w.hwnd)), rect);
    else
        pDC->FillRect(&rect, (w.style8 || w.style10) ? &G().brBarFace : &G().brBtnFace);
}

// Draws a tab from back to front: the separator, then fill and edges if it is active, then the
// content. Flat tabs, the styles named by TabStyleKeepsBase and windows with their own tab colours
// go to the base class as a whole.
void CLxVisualManagerXP::DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (w.flatStyle || TabStyleKeepsBase(w) || w.hasTabColors) {
        CLxVisualManager::DrawTab(pDC, rectTab, tab, active, tabWnd);
        return;
    }
    COLORREF dark = 0, text = 0, highlight = 0, face = 0, darkShadow = 0, light = 0;
    CBrush* faceBrush = nullptr;
    CBrush* blackBrush = nullptr;
    CLxTabWnd* strip = tabWnd != nullptr ? LxTabWndLookServices().TabWndOf(tabWnd) : nullptr;
    // Fills the colours and brushes by reference, so it has to run before the pens below are
    // created from them.
    GetTabColors(strip, dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
    CPen darkPen(PS_SOLID, 1, dark);
    CPen textPen(PS_SOLID, 1, text);
    CPen highlightPen(PS_SOLID, 1, highlight);
    const CRect& r = rectTab;
    // The pens are swapped with plain SelectObject calls further down; this selector puts back the
    // original pen at the end. It is declared after all three pens, so that happens before they
    // are deleted.
    PenSelector selected(*pDC, &darkPen);
    const BOOL nextActive = w.activeTab == tab + 1;
    // The separator stands between this tab and the next and is left out beside the active tab.
    // With activeTab 2 and 5 visible tabs, tab 1 draws none because 1 + 1 is 2, and tab 4, the
    // last, draws one only if separatorAfterLastTab is set.
    if (!nextActive && (tab < w.visibleTabs - 1 || separatorAfterLastTab))
        lxlook::Line(pDC, r.right, r.top + 3, r.right, r.bottom - 3);
    if (active) {
        if (w.location == kTabLocationTop) {
            // For tabs on top the fill reaches one row below the tab and no line is drawn there,
            // so the active tab stays open toward its page.
            FillTab(pDC, CRect(r.left + 1, r.top, r.right, r.bottom + 1), faceBrush, tab, active, tabWnd);
            pDC->SelectObject(&textPen);
            // The lines form one path, up the right side, across the top and down the left.
            // Selecting another pen keeps the current position, so the order of these calls
            // matters.
            pDC->MoveTo(r.right, r.bottom);
            pDC->LineTo(r.right, r.top);
            pDC->SelectObject(&highlightPen);
            pDC->LineTo(r.left, r.top);
            pDC->LineTo(r.left, r.bottom);
        } else {
            // The mirror image for the other locations: the fill starts one row above the tab, and
            // the top edge stays open.
            FillTab(pDC, CRect(r.left, r.top - 1, r.right, r.bottom), faceBrush, tab, active, tabWnd);
            pDC->SelectObject(&textPen);
            pDC->MoveTo(r.right, r.top);
            pDC->LineTo(r.right, r.bottom);
            pDC->LineTo(r.left, r.bottom);
            pDC->SelectObject(&highlightPen);
            // LineTo leaves out its end point, so aiming at top - 2 paints up to top - 1, the
            // first row of the fill above.
            pDC->LineTo(r.left, r.top - 2);
        }
    }
    COLORREF textColor = kNone;
    // A property sheet outside visual manager mode takes dialog colours, which ignore a tab's own
    // text colour. In the other cases the tab's own colour comes first, and kNone falls back to a
    // colour for the active or inactive state.
    if (w.propertySheet && !w.visualManagerMode) {
        textColor = active ? G().btnTextColor
                           : GetDialogTextColor(w.hwnd != nullptr ? CWnd::FromHandle(::GetParent(w.hwnd)) : nullptr);
    } else {
        textColor = ReadTabLook(tabWnd, tab).textColor;
        if (textColor == kNone)
            textColor = active ? G().barTextColor : inactiveTabTextColor;
    }
    DrawTabContent(pDC, rectTab, tab, active, tabWnd, textColor);
}

// A tab's own background colour counts only while it is inactive, and is tested even before the
// styles that go to the base class. DrawTab calls this method for active tabs, passing the face
// brush.
void CLxVisualManagerXP::FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabLook t = ReadTabLook(tabWnd, tab);
    if (!active && t.bkColor != kNone) {
        pDC->FillSolidRect(&rect, t.bkColor);
        return;
    }
    if (TabStyleKeepsBase(ReadTabWndLook(tabWnd))) {
        CLxVisualManager::FillTab(pDC, rect, brush, tab, active, tabWnd);
        return;
    }
    // An inactive tab without its own colour is not painted here, so the tab area behind it shows
    // through.
    if (active && brush != nullptr)
        pDC->FillRect(&rect, brush);
}

void CLxVisualManagerXP::FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd)
{
    LxTabButtonLook b;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, b);
    // A tab window passed by the caller overrides the one recorded for the button; the recorded
    // one serves when the caller passes null.
    if (tabWnd != nullptr)
        b.tabWnd = tabWnd;
    const LxTabWndLook w = ReadTabWndLook(b.tabWnd);
    if (w.flatStyle) {
        CBrush* brush = &G().brBarFace;
        // Pushed counts only together with highlighted: a button held down while the mouse is
        // elsewhere keeps the normal face.
        if (b.pushed && b.highlighted)
            brush = &brPressedFill;
        else if (b.highlighted)
            brush = &brHighlightFill;
        pDC->FillRect(&rect, brush);
        FillHighlightedArea(pDC, rect, brush, nullptr);
        return;
    }
    // Property sheets always take the dialog background here, styles 8 and 10 only without
    // areaFill. A style 8 window with areaFill goes on to brTabArea like an ordinary one.
    if (w.propertySheet || ((w.style8 || w.style10) && !w.areaFill)) {
        if (w.visualManagerMode && w.hwnd != nullptr)
            FillDialogBackground(pDC, CWnd::FromHandle(::GetParent(w.hwnd)), rect);
        else
            pDC->FillRect(&rect, &G().brBtnFace);
        return;
    }
    pDC->FillRect(&rect, &brTabArea);
}

void CLxVisualManagerXP::DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT,
                                                   CLxBaseTabWnd* tabWnd)
{
    LxTabButtonLook b;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, b);
    const LxTabWndLook w = ReadTabWndLook(tabWnd != nullptr ? tabWnd : b.tabWnd);
    if (w.flatStyle) {
        if (b.pushed || b.highlighted)
            lxlook::Frame(pDC, rect, G().barDarkShadowColor);
        return;
    }
    // Draw3dRect takes the top-left colour first. Dark first makes a pressed button look sunken,
    // and the swapped order makes a merely pushed or highlighted one look raised. An idle button
    // gets no border.
    if (b.pushed && b.highlighted)
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, gripperColor);
    else if (b.pushed || b.highlighted)
        pDC->Draw3dRect(&rect, gripperColor, G().barDarkShadowColor);
}

void CLxVisualManagerXP::DrawTabAreaIndicator(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManager::DrawTabAreaIndicator(pDC, tabWnd, rect);
        return;
    }
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    // Inside the MDI client area the indicator takes the bar shadow colour, unless both style
    // options are set together; one of them alone changes nothing.
    const BOOL mdi = w.inMDIClientArea && !(w.styleOptionA && w.styleOptionB);
    pDC->FillSolidRect(&rect, mdi ? G().barShadowColor : pressedFillColor);
}

// ---- Outlook bar, tasks pane ----

COLORREF CLxVisualManagerXP::FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                      BOOL reserved)
{
    if (!IsRichColor())
        return CLxVisualManager::FillOutlookToolbarButton(pDC, rect, highlighted, pressed, reserved);
    // Returns the text colour for the same state that was filled. Pressed without highlighted
    // matches neither test, so it gets no fill and the regular text colour.
    if (highlighted && pressed) {
        FillHighlightedArea(pDC, rect, &brPressedFill, nullptr);
        return GetToolbarButtonTextColor(nullptr, ButtonsIsPressed);
    }
    if (highlighted) {
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        return GetToolbarButtonTextColor(nullptr, ButtonsIsHighlighted);
    }
    return GetToolbarButtonTextColor(nullptr, ButtonsIsRegular);
}

// Lays the caption out from the left: expand box for tool-box groups, then icon, then text. Each
// part pushes text.left further, so the blocks must keep their order. Groups outside tool-box mode
// get their collapse glyph at the right end instead.
void CLxVisualManagerXP::DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL,
                                                   BOOL canCollapse)
{
    LxTasksGroupLook g;
    if (group != nullptr)
        LxPanesLookServices().ReadTasksGroup(group, g);
    const CRect caption = g.caption;
    const int offsetX = PaneMetric(g.pane.captionOffsetX, tasksPaneMetrics[4]);
    const int offsetY = PaneMetric(g.pane.captionOffsetY, tasksPaneMetrics[5]);
    CRect text = caption;
    if (g.toolBoxMode) {
        const CRect fill(caption.left + 1, caption.top, caption.right - 1, caption.bottom - 1);
        pDC->FillSolidRect(&fill, IsHighContrast() ? G().windowColor : G().barShadowColor);
        if (canCollapse) {
            const int size = g_globalUtils.ScaleByDPI(9);
            // The box is centred in the height of the fill. With the caption at left 0, a fill 21
            // high and a size of 9, it runs from 7 to 16, starts 6 below the top, and the text
            // moves to 22.
            const CRect box(CPoint(fill.left + 6, fill.top + (fill.Height() - size) / 2), CSize(size, size));
            if (!reservedFlag)
                pDC->FillRect(&box, &G().brBarFace);
            DrawExpandBox(pDC, box, !g.collapsed, G().barTextColor);
            text.left = box.right + 6;
        }
    }
    // Tool-box groups too show their icon; the text moves past it, or by the caption's offset.
    if (g.icon != nullptr && g.iconSize.cy <= caption.Height()) {
        // An icon taller than the caption is skipped and the text then takes the normal offset.
        // The 5 passed here is also added to the icon width below, so both have to change
        // together.
        DrawTasksPaneGroupIcon(pDC, group, 5, FALSE, FALSE, FALSE);
        text.left += g.iconSize.cx + 5;
    } else {
        text.left += offsetX;
    }
    text.top += offsetY;
    const BOOL collapseGlyph = canCollapse && !g.toolBoxMode;
    // A collapse glyph reserves a square as wide as the caption is high: a caption ending at 200
    // with height 25 stops the text at 175. The max keeps a narrow caption from giving a rectangle
    // whose right edge lies left of its left edge.
    text.right = std::max(text.left, caption.right - (collapseGlyph ? caption.Height() : offsetX));

    // The first match wins: tool-box groups outside high contrast, then a hot collapsible caption,
    // then the group's own colour. A hot caption without a hot colour takes the window text
    // colour, not the group's own.
    COLORREF color = G().windowTextColor;
    if (g.toolBoxMode && !IsHighContrast())
        color = G().windowColor;
    else if (canCollapse && hot)
        color = g.hotTextColor != kNone ? g.hotTextColor : G().windowTextColor;
    else if (g.textColor != kNone)
        color = g.textColor;
    {
        FontSelector font(*pDC, &G().boldFont);
        const COLORREF oldColor = pDC->SetTextColor(color);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        CString name = g.name;
        pDC->DrawText(name, &text, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColor);
    }
    if (!collapseGlyph)
        return;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // A caption too small for the whole glyph shows none, and no hot rectangle either.
    if (caption.Width() < glyph.cx || caption.Height() < glyph.cy)
        return;
    // Anchors the glyph to the bottom right corner: a 9 x 9 glyph in a caption from 0,0 to 200,25
    // starts at 191,16.
    const CPoint corner(std::max<LONG>(caption.left, caption.right - glyph.cx),
                        std::max<LONG>(caption.top, caption.bottom - glyph.cy));
    // The hot rectangle is filled, so it has to be drawn before the glyph.
    if (hot) {
        PenSelector pen(*pDC, &G().penHighlight);
        ObjectSelector brush(pDC->GetSafeHdc(), brHighlightFill.GetSafeHandle());
        pDC->Rectangle(corner.x, corner.y, caption.right, caption.bottom);
    }
    MenuGlyphImages::Draw(pDC, g.collapsed ? GlyphArrowDown : GlyphArrowUp, corner, 0);
}

void CLxVisualManagerXP::DrawTasksPaneSeparator(CDC* pDC, CLxTasksPaneTask*, CRect rect, BOOL, BOOL, BOOL)
{
    PenSelector pen(*pDC, &G().penBarShadow);
    lxlook::Line(pDC, rect.left, rect.top, rect.right, rect.top);
}

void CLxVisualManagerXP::DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL)
{
    LxTaskLook t;
    if (task != nullptr)
        LxPanesLookServices().ReadTask(task, t);
    // A separator is a line through the middle of its rectangle; it returns before image, font or
    // colour are looked at.
    if (t.separator) {
        PenSelector pen(*pDC, &G().penBarShadow);
        const int y = t.rect.CenterPoint().y;
        lxlook::Line(pDC, t.rect.left, y, t.rect.right, y);
        return;
    }
    CRect text = t.rect;
    if (t.image >= 0 && images != nullptr && images->GetSafeHandle() != nullptr) {
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
        // A width of 0 counts as no image, so the text keeps the left edge of the task.
        if (cx > 0) {
            ::ImageList_Draw(images->GetSafeHandle(), t.image, pDC->GetSafeHdc(), t.rect.left, t.rect.top,
                             ILD_TRANSPARENT);
            // The text starts after the image and the gap: 16 wide with a gap of 5 moves it by 21.
            text.left += cx + PaneMetric(t.pane.iconToTextGap, tasksPaneMetrics[9]);
        }
    }
    CFont* font = &G().regularFont;
    COLORREF color = t.textColor;
    // Labels ignore both the disabled and the hot state and are the only ones that can be bold.
    // For other tasks disabled is tested before hot, so a disabled task is never underlined.
    if (t.isLabel) {
        if (t.bold)
            font = &G().boldFont;
    } else if (!t.enabled) {
        color = G().grayTextColor;
    } else if (hot) {
        font = &G().underlineFont;
        color = t.hotTextColor != kNone ? t.hotTextColor : taskLinkColor;
    }
    // Catches a label or idle task that has no colour of its own.
    if (color == kNone)
        color = G().windowTextColor;
    FontSelector selected(*pDC, font);
    lxlook::TaskText(pDC, t.text, text, t.isLabel ? t.pane.wrapLabels : t.pane.wrapTasks, color);
}

COLORREF CLxVisualManagerXP::GetGroupBackgroundColor(CWnd* control)
{
    // At 8 bits per pixel or fewer the base class picks the colour instead of a scaled one being
    // computed.
    if (G().bitsPerPixel <= 8)
        return CLxVisualManager::GetGroupBackgroundColor(control);
    const BOOL bar = LxPanesLookServices().BarColors(control);
    return CLxDrawManager::ScaleColor(bar ? G().barFaceColor : G().btnFaceColor, 94);
}

COLORREF CLxVisualManagerXP::GetGroupLineColor(CWnd* control)
{
    // The same BarColors test as in GetGroupBackgroundColor, so line and background come from the
    // same colour family.
    return LxPanesLookServices().BarColors(control) ? G().barShadowColor : G().btnShadowColor;
}
