// CLxVisualManager2003: tab windows, their strips, tabs and scroll buttons.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"

#include <algorithm>

namespace {

using lxlook::G;
using lxlook::kNone;


// Applies one factor to all three channels. DrawTab calls it with 1.1 and 1.22 to derive the two
// shades of a tab's gradient from a single colour.
COLORREF ScaleEach(COLORREF color, double factor)
{
    return CLxDrawManager::ScaleColorChannels(color, factor, factor, factor);
}

// The tab window's client area left of the strip, kept out of a tab's drawing.
void ExcludeLeftOfStrip(CDC* pDC, const LxTabWndLook& w)
{
    CRect client;
    // Without a window or a client rectangle the clip region stays as it was, and drawing simply
    // goes on.
    if (w.hwnd == nullptr || !::GetClientRect(w.hwnd, &client))
        return;
    // The right edge is exclusive: with tabsRect.left at 20, columns up to 18 are cut out and
    // column 19 can still be drawn. The change stays in the DC, so callers put it between SaveDC
    // and RestoreDC.
    pDC->ExcludeClipRect(client.left, client.top, w.tabsRect.left - 1, client.bottom);
}

} // namespace

// Property sheets and styles 8 and 10 get a plain background; other tabs get the toolbar gradient,
// or the XP fill when flat or without rich colours. FillTabScrollButton calls this too, with the
// strip in button coordinates, so the gradient must depend only on the rectangle passed in.
void CLxVisualManager2003::FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const BOOL bands = w.style8 || w.style10;
    if (!w.propertySheet && !bands) {
        if (w.flatStyle || !IsRichColor()) {
            CLxVisualManagerXP::FillTabArea(pDC, rect, tabWnd);
            return;
        }
        // Lightest next to the page.
        if (w.location != kTabLocationBottom)
            lxgrad::GradientTopBottom(pDC, rect, toolbarGradientDarkColor, toolbarGradientLightColor);
        else
            lxgrad::GradientTopBottom(pDC, rect, toolbarGradientLightColor, toolbarGradientDarkColor);
        return;
    }
    // The strip takes the background of the window that holds the tab window, so the parent is
    // handed over. Without a window handle, the solid brushes below are used.
    if (w.visualManagerMode && w.hwnd != nullptr)
        FillDialogBackground(pDC, CWnd::FromHandle(::GetParent(w.hwnd)), rect);
    else
        pDC->FillRect(&rect, bands ? &G().brBarFace : &G().brBtnFace);
}

// Draws only style 4 in rich colours and leaves the rest to the XP look. The fill runs in one
// saved DC state, clipped to the tab's polygon; outline, highlight and content run in a second
// one, without the polygon clip. The rectangle is a copy that is adjusted on the way, so the order
// of the steps matters.
void CLxVisualManager2003::DrawTab(CDC* pDC, CRect r, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (!IsRichColor() || !w.style4 || w.style6Or7 || w.style8 || w.style10) {
        CLxVisualManagerXP::DrawTab(pDC, r, tab, active, tabWnd);
        return;
    }
    const LxTabLook t = ReadTabLook(tabWnd, tab);
    const CRect strip = w.tabsRect;
    const int h = r.Height();
    // An inactive tab that is not first has its slanted edge partly covered by its neighbour, so
    // it needs a further h pixels of room. With r.left 100 and h 20 it is drawn only if
    // strip.right is at least 130; an active tab needs 110.
    const int slant = !t.firstInTabOrder && !active ? h : 0;
    if (r.left + 10 + slant > strip.right || strip.left >= r.right - 10)
        return;
    COLORREF own = t.bkColor;
    // Only the active tab falls back to the tab area's colour, and that may be kNone as well,
    // hence the second test.
    if (own == kNone && active)
        own = GetTabAreaColor(tabWnd);
    if (own == kNone)
        own = G().windowColor;
    const BOOL bottom = w.location == kTabLocationBottom;
    // The shift has to come before the points are computed, so that outline and fill move
    // together.
    if (bottom)
        r.OffsetRect(0, -1);

    // For a rectangle 100,0 to 180,20 the points are (100,20), (120,0), (178,0), (180,2) and
    // (180,20): a slant as wide as the tab is high, and a small cut at the top right.
    POINT points[5] = {{r.left, r.bottom},
                       {r.left + h, r.top},
                       {r.right - 2, r.top},
                       {r.right, r.top + 2},
                       {r.right, r.bottom}};
    BOOL clipped = FALSE;
    for (POINT& p : points) {
        // A tab running past the strip is squared off at the strip's end. With strip.right 150,
        // the last three points of a tab reaching 180 all get x 150.
        if (p.x > strip.right) {
            p.x = strip.right;
            clipped = TRUE;
        }
        // Mirrors the shape for tabs below the page: between top 0 and bottom 20, y 2 becomes 18.
        if (bottom)
            p.y = r.bottom - p.y + r.top;
    }
    const int saved = pDC->SaveDC();
    CRgn shape;
    // The CRgn owns the attached handle and deletes it on leaving the function; the DC clips with
    // its own copy.
    shape.Attach(::CreatePolygonRgn(points, 5, WINDING));
    pDC->SelectClipRgn(&shape, RGN_AND);
    ExcludeLeftOfStrip(pDC, w);

    const COLORREF face = tab == w.activeTab ? themeAccentColor : own;
    COLORREF lower = toolbarGradientDarkColor, upper = toolbarGradientLightColor;
    // The active tab's accent colour can be kNone, and then the toolbar gradient colours stay.
    // Without gradientTabs both shades are equal, so the fill is flat.
    if (face != kNone) {
        lower = gradientTabs ? face : ScaleEach(face, 1.1);
        upper = gradientTabs ? ScaleEach(face, 1.22) : lower;
    }
    // Below the page the tab starts a pixel lower, for its fill and everything drawn after it.
    if (bottom)
        r.top += 1;
    // Only three rows around the middle blend. With top 0 and bottom 20, rows 0 to 8 are the upper
    // shade, 9 to 11 the gradient and 12 to 19 the lower shade.
    const int m = (r.top + r.bottom) / 2;
    pDC->FillSolidRect(r.left, r.top, r.Width(), m - 1 - r.top, upper);
    lxgrad::GradientTopBottom(pDC, CRect(r.left, m - 1, r.right, m + 2), upper, lower);
    pDC->FillSolidRect(r.left, m + 2, r.Width(), r.bottom - m - 2, lower);
    // Drops the polygon clip, which would otherwise cut into the outline drawn along its edge.
    pDC->RestoreDC(saved);
    const int outer = pDC->SaveDC();
    ExcludeLeftOfStrip(pDC, w);

    // Keeps the lower part of the slant from being drawn over the preceding tab. With r.left 100
    // and h 20, everything left of x 110 is cut out.
    if (!t.firstInTabOrder && !active && !t.firstInDisplayOrder) {
        CRect hidden(strip.left, strip.top, r.left - 10 + h, strip.bottom);
        if (bottom)
            hidden.top -= 2;
        else
            hidden.bottom += 1;
        pDC->ExcludeClipRect(&hidden);
    }
    const BOOL dark = IsDarkLook();
    {
        PenSelector pen(*pDC, dark ? G().barHighlightColor : G().barDarkShadowColor);
        // A polyline does not join its last point to its first, so the side facing the page stays
        // open.
        pDC->Polyline(points, 5);
        if (clipped)
            lxlook::Line(pDC, strip.right, r.top, strip.right, r.bottom);
    }
    // Nothing drawn after the outline reaches the strip right of the tab.
    if (r.right + 1 < strip.right) {
        const CRect beyond(r.right + 1, strip.top, strip.right, strip.bottom);
        pDC->ExcludeClipRect(&beyond);
    }
    if (gradientTabs && !bottom) {
        PenSelector pen(*pDC, dark ? G().barDarkShadowColor : G().barHighlightColor);
        pDC->MoveTo(r.left + 1, r.bottom);
        pDC->LineTo(r.left + h, r.top + 1);
        pDC->LineTo(r.right - 1, r.top + 1);
    }
    // Paints one row in the tab's own colour on the edge shared with the page, so that no border
    // separates the active tab from it.
    if (active) {
        const int right = std::min<int>(r.left + 2 + r.Width() - 1, strip.right);
        if (bottom)
            pDC->FillSolidRect(r.left + 1, r.top, right - r.left - 2, 1, own);
        else
            pDC->FillSolidRect(r.left + 2, r.bottom, right - r.left - 2, 1, own);
    }
    const int margin = g_globalUtils.ScaleByDPI(4);
    // The content starts after the slant. The margin is added on the left for bottom tabs and
    // taken off the right for the others.
    if (bottom) {
        r.left += h + margin;
    } else {
        r.left += h;
        r.right -= margin;
    }
    r.right = std::min<int>(r.right, strip.right - 2);
    const COLORREF oldText = pDC->GetTextColor();
    // The tab's own text colour, as the tab window gives it.
    const COLORREF text = t.textColor;
    if (text != kNone)
        pDC->SetTextColor(text);
    DrawTabContent(pDC, r, tab, active, tabWnd, kNone);
    pDC->SetTextColor(oldText);
    pDC->RestoreDC(outer);
}

// A tab's own colour decides first, then tabDrawOptionA, then the tab style. Whatever has not
// returned by then is filled from k, flat or as a gradient.
void CLxVisualManager2003::FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (!IsRichColor() || w.flatStyle || w.dialogColors || w.style8 || w.style10) {
        CLxVisualManagerXP::FillTab(pDC, rect, brush, tab, active, tabWnd);
        return;
    }
    COLORREF k = CLxDrawManager::ScaleColor(barGradientStartColor, 105);
    const COLORREF own = ReadTabLook(tabWnd, tab).bkColor;
    CBrush* plain = IsDarkLook() ? &G().brBarFace : &G().brWindow;
    if (own != kNone) {
        k = own;
        if (active && own == G().windowColor) {
            pDC->FillRect(&rect, &G().brWindow);
            return;
        }
    } else if (tabDrawOptionA) {
        if (active) {
            pDC->FillRect(&rect, plain);
            return;
        }
    } else {
        const BOOL plainStyles = w.style5 || w.style6Or7;
        if (active && plainStyles) {
            pDC->FillRect(&rect, plain);
            return;
        }
        // Inactive tabs in the remaining styles are not painted at all, so the background already
        // there shows through.
        if (!active && !plainStyles)
            return;
    }
    if (!gradientTabs) {
        pDC->FillSolidRect(&rect, CLxDrawManager::ScaleColor(k, 110));
        return;
    }
    const COLORREF k2 = CLxDrawManager::ScaleColor(k, 120);
    // In both cases k ends up on the side of the page and k2 on the outer side.
    if (w.location == kTabLocationTop)
        lxgrad::GradientTopBottom(pDC, rect, k2, k);
    else
        lxgrad::GradientTopBottom(pDC, rect, k, k2);
}

void CLxVisualManager2003::FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd)
{
    LxTabButtonLook b;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, b);
    // An explicitly passed tab window takes precedence over the one read from the button.
    if (tabWnd != nullptr)
        b.tabWnd = tabWnd;
    const LxTabWndLook w = ReadTabWndLook(b.tabWnd);
    const BOOL dialogTabs = w.propertySheet && !w.visualManagerMode;
    if (b.tabWnd == nullptr || w.flatStyle || !IsRichColor() || dialogTabs) {
        if (w.propertySheet && w.visualManagerMode && w.hwnd != nullptr)
            FillDialogBackground(pDC, CWnd::FromHandle(::GetParent(w.hwnd)), rect);
        else
            CLxVisualManagerXP::FillTabScrollButton(pDC, rect, button, tabWnd);
        return;
    }
    // Pushed counts only together with highlighted; a button that is pushed but not highlighted
    // shows the strip.
    if ((w.style4 || w.style5) && b.highlighted) {
        if (b.pushed)
            lxgrad::GradientTopBottom(pDC, rect, pressedGradientTopColor, pressedGradientBottomColor);
        else
            lxgrad::GradientTopBottom(pDC, rect, highlightGradientTopColor, highlightGradientBottomColor);
        return;
    }
    // The button shows the part of the tab strip behind it.
    CRect strip;
    if (w.hwnd == nullptr || b.hwnd == nullptr || !::GetClientRect(w.hwnd, &strip)) {
        CLxVisualManagerXP::FillTabScrollButton(pDC, rect, button, tabWnd);
        return;
    }
    if (w.location == kTabLocationBottom)
        strip.top = w.tabsRect.top;
    else
        strip.bottom = w.tabsRect.bottom;
    ::MapWindowPoints(w.hwnd, b.hwnd, reinterpret_cast<POINT*>(&strip), 2);
    // The strip is now in button coordinates. If the button sits 4 pixels below the strip's top,
    // strip.top is -4, so the gradient spans the full strip and the clip leaves just the slice
    // behind the button.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    FillTabArea(pDC, strip, b.tabWnd);
    pDC->RestoreDC(saved);
}

void CLxVisualManager2003::DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                                     CLxBaseTabWnd*)
{
    LxTabButtonLook b;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, b);
    // Either source of state is enough for the frame: the button itself or the flags in drawState.
    // Otherwise nothing is drawn.
    if (b.pushed || b.highlighted || (drawState & (ODS_SELECTED | ODS_HOTLIGHT)))
        lxlook::Frame(pDC, rect, highlightBorderColor);
}

void CLxVisualManager2003::GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight,
                                        COLORREF& face, COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush,
                                        CBrush*& blackBrush)
{
    // The base call fills every output first, so the early return below leaves a complete set. The
    // two brushes keep the base's values in any case.
    CLxVisualManager::GetTabColors(tabWnd, dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (w.style4 || !IsRichColor() || !schemeRecognized || w.dialogColors)
        return;
    CLxBaseTabWnd* base = tabWnd != nullptr ? LxTabWndLookServices().BaseOfTabWnd(tabWnd) : nullptr;
    // An active tab with its own colour keeps the face colour that the base call supplied.
    if (ReadTabLook(base, w.activeTab).bkColor == kNone)
        face = G().windowColor;
    dark = G().barShadowColor;
    text = G().barDarkShadowColor;
    darkShadow = G().barShadowColor;
    highlight = w.style5 ? G().barShadowColor : G().barLightColor;
    light = G().barFaceColor;
}

BOOL CLxVisualManager2003::FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (!IsRichColor() || w.flatStyle || w.dialogColors)
        return CLxVisualManager::FillTabOwnColor(pDC, rect, tabWnd);
    const COLORREF k = ReadTabLook(tabWnd, w.activeTab).bkColor;
    // Without an own colour, styles 4 and 5 are filled flat; the other styles go on to the
    // diagonal gradient, starting from the bar colour.
    if (k == kNone && (w.style4 || w.style5)) {
        const COLORREF area = GetTabAreaColor(tabWnd);
        if (area == kNone)
            pDC->FillRect(&rect, &G().brWindow);
        else
            pDC->FillSolidRect(&rect, area);
        return TRUE;
    }
    COLORREF k0 = k == kNone ? barGradientStartColor : k;
    COLORREF k1 = CLxDrawManager::ScaleColor(k0, 130);
    // Swapping the ends turns the gradient round for tabs below the page.
    if (w.location == kTabLocationBottom)
        std::swap(k0, k1);
    CLxDrawManager dm(*pDC);
    dm.FillGradientByAngle(rect, k0, k1, 45);
    return TRUE;
}
