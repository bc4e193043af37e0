// CLxVisualManager, base look: tab windows (strip, tab shapes, content, glyph and scroll buttons, edges).
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/TabsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>
#include <vector>


// Draws tab windows in the base look and answers questions about their colours, sizes and options.
// Methods that need window or tab state read it as LxTabWndLook and LxTabLook values through
// LxTabWndLookServices(), and a null window gives default values. DrawTab picks a flat, stepped,
// or 3D and one-note shape, lets its drawer fill, outline and narrow the content rectangle, and
// then passes that rectangle to DrawTabContent for the colour band, close button, image and label.
// The shape drawers change the DC's clip region, so DrawTab resets it before the content is drawn.
LxTabWndLook ReadTabWndLook(CLxBaseTabWnd* tabWnd)
{
    LxTabWndLook look;
    if (tabWnd != nullptr)
        LxTabWndLookServices().ReadTabWnd(tabWnd, look);
    return look;
}

LxTabWndLook ReadTabWndLook(CLxTabWnd* tabWnd)
{
    // The service supplies the base pointer. Because base has the base type, the call below goes
    // to the other overload rather than back into this one, and a null window ends there with
    // default values.
    CLxBaseTabWnd* base = tabWnd != nullptr ? LxTabWndLookServices().BaseOfTabWnd(tabWnd) : nullptr;
    return ReadTabWndLook(base);
}

LxTabLook ReadTabLook(CLxBaseTabWnd* tabWnd, int index)
{
    LxTabLook look;
    // A null window or a negative index skips the service and returns default values, so callers
    // such as FillTabOwnColor pass activeTab on without testing its sign.
    if (tabWnd != nullptr && index >= 0)
        LxTabWndLookServices().ReadTab(tabWnd, index, look);
    return look;
}

namespace {

using lxlook::G;

using lxlook::kNone;

CLxBaseTabWnd* BaseOf(CLxTabWnd* tabWnd)
{
    return tabWnd != nullptr ? LxTabWndLookServices().BaseOfTabWnd(tabWnd) : nullptr;
}

using lxlook::Line;

// Selects a clip region made of a polygon for the scope of one fill.
void ClipToPolygon(CDC* pDC, const std::vector<POINT>& points)
{
    CRgn region;
    region.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
    // GDI copies the region on selection, so the local CRgn may go away when this function ends.
    // The clip itself stays and replaces any earlier one until the caller selects a null region.
    pDC->SelectClipRgn(&region);
}

// The outline of a tab with stepped sides (in the rectangle's own orientation, tabs at the bottom).
struct SteppedOutline
{
    // Both sides hold line segments as pairs of points, start then end, from the top down,
    // followed by one single point at the bottom. That last point has its partner on the other
    // side.
    std::vector<POINT> left;
    std::vector<POINT> right;
    // Horizontal limits left for the tab's content between the two slanted sides.
    int innerLeft = 0;
    int innerRight = 0;
};

SteppedOutline BuildSteppedOutline(const CRect& r)
{
    SteppedOutline o;
    int xl = r.left;
    int xr = r.right;
    int y = r.top;
    o.left = {{xl, y}, {xl, y + 2}};
    o.right = {{xr, y}, {xr, y + 2}};
    // The steep part moves one pixel inwards for every two rows. For a rectangle (0,0)-(60,20) it
    // ends at y = 16 with xl = 7 and xr = 53.
    for (y += 2; y < r.bottom - 4; y += 2) {
        ++xl;
        --xr;
        o.left.insert(o.left.end(), {{xl, y}, {xl, y + 2}});
        o.right.insert(o.right.end(), {{xr, y}, {xr, y + 2}});
    }
    // The last rows run diagonally, one pixel inwards per row. In the same example xl reaches 10
    // and xr 50.
    for (; y < r.bottom - 1; ++y) {
        o.left.insert(o.left.end(), {{xl, y}, {xl + 1, y + 1}});
        o.right.insert(o.right.end(), {{xr, y}, {xr - 1, y + 1}});
        // The last diagonal step also gets a short horizontal piece that leads into the bottom
        // edge.
        if (y == r.bottom - 2) {
            o.left.insert(o.left.end(), {{xl + 1, y + 1}, {xl + 3, y + 1}});
            o.right.insert(o.right.end(), {{xr, y + 1}, {xr - 2, y + 1}});
        }
        ++xl;
        --xr;
    }
    // These two points have no partner on their own side. Once DrawSteppedTab joins the lists they
    // stand next to each other and form the bottom edge, here from (12,20) to (48,20). Adding
    // another single point would shift the pairing of everything after it.
    o.left.push_back({xl + 2, r.bottom});
    o.right.push_back({xr - 2, r.bottom});
    o.innerLeft = xl - 1;
    o.innerRight = xr + 1;
    return o;
}

// Flips the points within the rectangle so that top and bottom change places: with a top of 0 and
// a bottom of 20, y = 2 becomes 18. The x values and the order of the points stay, so the segment
// pairs remain valid.
void MirrorY(std::vector<POINT>& points, const CRect& r)
{
    for (POINT& p : points)
        p.y = r.bottom - (p.y - r.top);
}

} // namespace

void CLxVisualManager::FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd*)
{
    pDC->FillRect(&rect, &G().brBarFace);
}

namespace {

void DrawFlatTabShape(CDC* pDC, CRect& rect, CRect& content, const LxTabWndLook& w, COLORREF fill)
{
    // Each side slants inwards by half the tab height, so a height of 20 takes 10 pixels from both
    // ends of the outer edge. The wide edge faces the window's content.
    const int s = w.tabsHeight / 2;
    POINT points[4];
    if (w.location == kTabLocationBottom) {
        // Polygon draws its outline on the vertices themselves, so the bottom edge moves up by one
        // to stay inside the tab.
        rect.bottom--;
        points[0] = {rect.left, rect.top};
        points[1] = {rect.left + s, rect.bottom};
        points[2] = {rect.right - s, rect.bottom};
        points[3] = {rect.right, rect.top};
    } else {
        rect.top++;
        points[0] = {rect.left + s, rect.top};
        points[1] = {rect.left, rect.bottom};
        points[2] = {rect.right, rect.bottom};
        points[3] = {rect.right - s, rect.top};
        content.left += 2;
    }
    // Without a fill colour, Polygon uses whichever brush is currently selected in the DC.
    if (fill == kNone) {
        pDC->Polygon(points, 4);
        return;
    }
    BrushSelector brush(*pDC, fill);
    pDC->Polygon(points, 4);
}

void DrawSteppedTab(CLxVisualManager& vm, CDC* pDC, const CRect& rect, CRect& content, int tab, BOOL active,
                    CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const COLORREF color = ReadTabLook(tabWnd, tab).bkColor;
    SteppedOutline o = BuildSteppedOutline(rect);
    std::vector<POINT> points = o.left;
    // The right side is appended backwards, which makes the points run once around the shape as a
    // polygon needs. Both lists have an odd length, so the reversed pairs still fall on even
    // indexes.
    points.insert(points.end(), o.right.rbegin(), o.right.rend());
    if (w.location == kTabLocationTop)
        MirrorY(points, rect);
    // FillTab paints whole rectangles, so the clip gives the fill its stepped shape. It is removed
    // again before the outline, which would otherwise lose pixels on the region's edge.
    ClipToPolygon(pDC, points);
    CBrush brush;
    brush.CreateSolidBrush(color == kNone ? G().btnFaceColor : color);
    vm.FillTab(pDC, rect, &brush, tab, active, tabWnd);
    pDC->SelectClipRgn(nullptr);
    PenSelector pen(*pDC, G().barShadowColor);
    const int centre = rect.CenterPoint().x;
    // Goes through the points two at a time, because each pair is one segment of its own.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        POINT a = points[i];
        POINT b = points[i + 1];
        // The right side lies on the rectangle's exclusive edge and is drawn one pixel further
        // left. The bottom edge starts left of the centre, so it isn't moved.
        if (a.x > centre && b.x > centre) {
            --a.x;
            --b.x;
        }
        Line(pDC, a.x, a.y, b.x, b.y);
    }
    // A tab 60 wide and 20 high that starts at 0 leaves 9 to 51 for its content.
    content.left = o.innerLeft;
    content.right = o.innerRight;
}

struct TabPens
{
    COLORREF light;
    COLORREF shadow;
    COLORREF dark;
};

TabPens ChooseTabPens(CLxVisualManager& vm, BOOL active, COLORREF color)
{
    TabPens p{G().barHighlightColor, G().barShadowColor, G().barDarkShadowColor};
    // A dark look turns the order round: the light role gets the dark shadow colour and the dark
    // role gets the highlight.
    if (vm.IsDarkLook())
        p = {G().barDarkShadowColor, G().barLightColor, G().barHighlightColor};
    // An inactive tab with its own colour gets lines derived from that colour, so the outline goes
    // with the fill. This comes last and so replaces the dark look's set too. An active tab keeps
    // the bar colours.
    if (!active && color != kNone && CLxVisualManager::IsRichColor())
        p = {CLxDrawManager::ScaleColor(color, 120), color, CLxDrawManager::ScaleColor(color, 95)};
    return p;
}

// The one-note outline: eight points, cut at the strip's right edge, mirrored for tabs at the bottom.
std::vector<POINT> OneNotePoints(const CRect& r, const LxTabWndLook& w, BOOL& cut)
{
    // The left side slopes across a width equal to the tab's height. For (0,0)-(100,20) the slope
    // runs from (2,20) to (20,2), and the top edge from (24,0) to (98,0). Other code uses these
    // points by index, so their order matters.
    const int h = r.Height();
    std::vector<POINT> points = {{r.left, r.bottom},      {r.left, r.bottom},         {r.left + 2, r.bottom},
                                 {r.left + h, r.top + 2}, {r.left + h + 4, r.top},    {r.right - 2, r.top},
                                 {r.right, r.top + 2},    {r.right, r.bottom}};
    cut = FALSE;
    for (POINT& p : points) {
        // Points beyond the strip are pulled back to its right edge. With that edge at 60, the
        // last three points of the example all get x = 60 and cut becomes TRUE.
        if (p.x > w.tabsRect.right) {
            p.x = w.tabsRect.right;
            cut = TRUE;
        }
        // Mirrors the point for tabs at the bottom. With a top of 0 and a bottom of 20, the outer
        // edge at 0 goes to 19 and the base at 20 goes to -1, one row above the tab.
        if (w.location == kTabLocationBottom)
            p.y = r.bottom - p.y - 1 + r.top;
    }
    return points;
}

void DrawPlain3dOutline(CLxVisualManager& vm, CDC* pDC, const CRect& r, BOOL active, const LxTabWndLook& w,
                        const TabPens& p)
{
    // Chooses between an outline in three tones and a simpler one without the inner line.
    const BOOL three = vm.tabDrawOptionB;
    if (w.location == kTabLocationBottom) {
        // Keeps a tab that sticks out of the strip from drawing beyond it. DrawTab drops this clip
        // once the shape is done.
        if (r.right > w.tabsRect.right)
            ::IntersectClipRect(pDC->GetSafeHdc(), w.tabsRect.left, w.tabsRect.top, w.tabsRect.right,
                                w.tabsRect.bottom);
        {
            PenSelector first(*pDC, three ? p.light : p.shadow);
            Line(pDC, r.left, r.top, r.left, r.bottom - 2);
        }
        // The LineTo calls carry on from the position where Line stopped, so the left side must be
        // drawn first and nothing may move the position in between.
        PenSelector second(*pDC, three ? p.dark : p.shadow);
        pDC->LineTo(r.left + 2, r.bottom);
        pDC->LineTo(r.right - 2, r.bottom);
        pDC->LineTo(r.right, r.bottom - 2);
        pDC->LineTo(r.right, r.top - 1);
        if (three) {
            // A second line in the shadow colour runs one pixel inside the bottom and right edges
            // to give them depth.
            PenSelector inner(*pDC, p.shadow);
            Line(pDC, r.left + 3, r.bottom - 1, r.right - 2, r.bottom - 1);
            pDC->LineTo(r.right - 1, r.bottom - 2);
            pDC->LineTo(r.right - 1, r.top - 1);
        }
        return;
    }
    // The right side of an active tab starts one pixel lower than that of an inactive one, so it
    // reaches the row where the tab joins the content.
    const int b = active ? r.bottom : r.bottom - 1;
    {
        PenSelector first(*pDC, three ? p.dark : p.shadow);
        Line(pDC, r.right, b, r.right, r.top + 2);
        pDC->LineTo(r.right - 2, r.top);
    }
    {
        // Continues from the end of the right side: along the top to the left, round the corner
        // and down the left side.
        PenSelector second(*pDC, p.light);
        pDC->LineTo(r.left + 2, r.top);
        pDC->LineTo(r.left, r.top + 2);
        pDC->LineTo(r.left, r.bottom);
    }
    if (three) {
        PenSelector inner(*pDC, p.shadow);
        Line(pDC, r.right - 1, b, r.right - 1, r.top + 1);
    }
}

void DrawOneNoteOutline(CLxVisualManager& vm, CDC* pDC, const CRect& r, BOOL active, BOOL cut,
                        const std::vector<POINT>& points, const LxTabWndLook& w, const TabPens& p)
{
    if (w.location == kTabLocationBottom) {
        // At the bottom the light line on the right is the whole inner outline. A cut tab has its
        // right side outside the strip, so it gets none.
        if (!cut) {
            PenSelector light(*pDC, p.light);
            Line(pDC, r.right - 1, r.top + 2, r.right - 1, active ? r.bottom - 1 : r.bottom);
        }
        return;
    }
    {
        // Points 2 to 5 from OneNotePoints are the slope and the top edge. The highlight follows
        // them one pixel inside the outline that is already drawn.
        PenSelector light(*pDC, p.light);
        Line(pDC, points[2].x + 1, points[2].y, points[3].x + 1, points[3].y);
        pDC->LineTo(points[4].x, points[4].y + 1);
        pDC->LineTo(points[5].x, points[5].y + 1);
    }
    if (!active && !cut && vm.tabDrawOptionB) {
        PenSelector shadow(*pDC, p.shadow);
        Line(pDC, r.right - 1, r.top + 2, r.right - 1, r.bottom);
    }
}

void FillActiveJoin(CLxVisualManager& vm, CDC* pDC, const CRect& r, const LxTabWndLook& w, COLORREF color)
{
    const BOOL oneNote = w.style4 || w.style5;
    // The join is a strip two pixels high between the tab and the content, painted so that no line
    // separates them. It lies above a bottom tab; for a top tab with its bottom at 20 it covers
    // rows 20 and 21.
    CRect join(r.left, r.top - 2, r.right, r.top);
    if (w.location == kTabLocationTop)
        join = CRect(r.left, r.bottom, r.right, r.bottom + 2);
    if (oneNote) {
        // The join is pulled in at the left to leave the start of the one-note outline visible.
        // Style 5 moves just the left edge by 3; otherwise a join from 0 to 100 becomes 2 to 101.
        if (w.style5) {
            join.left += 3;
        } else {
            join.OffsetRect(1, 0);
            join.left += 1;
        }
        // Outside a dark look this matches the window colour that FillTab gives an active one-note
        // tab without a colour of its own, so tab and join look like one piece.
        if (color == kNone)
            color = vm.IsDarkLook() ? G().barFaceColor : G().windowColor;
    }
    if (color == kNone)
        pDC->FillRect(&join, &G().brBarFace);
    else
        pDC->FillSolidRect(&join, color);
}

void ExcludeOneNoteNeighbours(CDC* pDC, const CRect& r, BOOL active, const LxTabWndLook& w, const LxTabLook& t)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    // Blocks drawing to the left of the strip. Taking the smaller left value keeps the rectangle
    // the right way round when the clip box starts inside the strip.
    pDC->ExcludeClipRect(std::min(clip.left, w.tabsRect.left), clip.top, w.tabsRect.left, clip.bottom);
    // The first tab has no neighbour before it to overlap, and the active tab lies on top of its
    // neighbours, so neither gives up part of its outline.
    if (t.firstInTabOrder || active || t.firstInDisplayOrder)
        return;
    // The part of the slope that the previous tab covers: a tab at 100 with a height of 25 leaves
    // out 100 to 115. The base rows are kept out of it below, one row or two for style 5, so the
    // line along the base stays unbroken.
    CRect previous(r.left, r.top, r.left - 10 + r.Height(), r.bottom);
    const int shorten = w.style5 ? 2 : 1;
    if (w.location == kTabLocationBottom)
        previous.top += shorten;
    else
        previous.bottom -= shorten;
    previous.right = std::min<LONG>(previous.right, w.tabsRect.right);
    // A tab 10 pixels high or less gives an empty rectangle here, and nothing is excluded.
    if (!previous.IsRectEmpty())
        pDC->ExcludeClipRect(&previous);
}

// 3D and one-note tabs; FALSE when the tab lies (almost) outside the strip and is not drawn at all.
BOOL Draw3dTab(CLxVisualManager& vm, CDC* pDC, const CRect& r, CRect& content, int tab, BOOL active,
               CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const LxTabLook t = ReadTabLook(tabWnd, tab);
    const BOOL oneNote = w.style4 || w.style5;
    const int h = r.Height();
    // An inactive style 4 tab that isn't first starts with a slope partly hidden by its neighbour,
    // so it needs its height as extra room before it is worth drawing.
    const int slant = (oneNote && !t.firstInTabOrder && !active && !w.style5) ? h : 0;
    // With the strip ending at 300, a plain tab starting at 290 is still drawn and one at 291 is
    // not. With a slant of 20 those limits become 270 and 271. On the left, more than 10 pixels
    // must reach into the strip.
    if (w.tabsRect.right < r.left + 10 + slant || r.right - 10 <= w.tabsRect.left)
        return FALSE;
    BOOL cut = FALSE;
    const std::vector<POINT> points = OneNotePoints(r, w, cut);
    // A plain 3D tab without a colour of its own is filled only when tabDrawOptionA is set;
    // otherwise the strip's background shows through.
    if (t.bkColor != kNone || oneNote || vm.tabDrawOptionA) {
        CBrush brush;
        brush.CreateSolidBrush(t.bkColor == kNone ? G().btnFaceColor : t.bkColor);
        if (oneNote) {
            // FillTab paints a full rectangle, so the one-note shape has to come from the clip
            // region.
            ClipToPolygon(pDC, points);
            vm.FillTab(pDC, r, &brush, tab, active, tabWnd);
            pDC->SelectClipRgn(nullptr);
        } else {
            // The plain fill stays one pixel inside the sides and the outer edge, where the
            // outline goes, and stops at the strip's right edge.
            CRect fill = r;
            fill.DeflateRect(1, 0);
            if (w.location == kTabLocationBottom)
                fill.bottom--;
            else
                fill.top++;
            fill.right = std::min(fill.right, w.tabsRect.right);
            vm.FillTab(pDC, fill, &brush, tab, active, tabWnd);
        }
    }
    if (oneNote) {
        // This has to follow the fill, because selecting a null clip region there would throw
        // these exclusions away.
        ExcludeOneNoteNeighbours(pDC, r, active, w, t);
        pDC->Polyline(points.data(), static_cast<int>(points.size()));
        // A cut tab has lost its right side, so a vertical line closes it at the strip's edge.
        if (cut)
            Line(pDC, w.tabsRect.right, r.top, w.tabsRect.right, r.bottom);
        pDC->ExcludeClipRect(r.right, w.tabsRect.top, w.tabsRect.right, w.tabsRect.bottom);
    }
    const TabPens pens = ChooseTabPens(vm, active, t.bkColor);
    if (oneNote)
        DrawOneNoteOutline(vm, pDC, r, active, cut, points, w, pens);
    else
        DrawPlain3dOutline(vm, pDC, r, active, w, pens);
    // Painted after the outline, so that it covers any line lying across the open side of the
    // active tab.
    if (active)
        FillActiveJoin(vm, pDC, r, w, t.bkColor);
    if (oneNote) {
        // Keeps the label clear of the slope. With a height of 20 and a margin of 4, the content
        // loses 20 at the left and 4 at the right. An active style 5 tab loses 15 and 3, and with
        // an image its content then moves 4 to the right.
        const BOOL activeStyle5 = active && w.style5;
        const int margin = g_globalUtils.ScaleByDPI(4);
        content.left += activeStyle5 ? h * 3 / 4 : h;
        content.right -= activeStyle5 ? margin * 3 / 4 : margin;
        // An icon or an image of the window's image list.
        const BOOL hasIcon = t.icon != nullptr || (t.image != -1 && w.images != nullptr);
        if (activeStyle5 && hasIcon)
            content.OffsetRect(margin, 0);
    }
    return TRUE;
}

} // namespace

void CLxVisualManager::DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const LxTabLook t = ReadTabLook(tabWnd, tab);
    CRect clip;
    // Taken before the shape is drawn, because the shape drawers replace or drop the clip region.
    // The box is selected again further down so that the content stays within it.
    pDC->GetClipBox(&clip);
    CRect content = rectTab;
    // Styles 8 and 10 have no tab shape, so drawing goes straight to the content.
    if (!w.style8 && !w.style10) {
        if (w.flatStyle) {
            COLORREF fill = t.bkColor;
            if (active && fill == kNone)
                fill = GetTabAreaColor(tabWnd);
            DrawFlatTabShape(pDC, rectTab, content, w, fill);
        } else if (w.style6Or7) {
            DrawSteppedTab(*this, pDC, rectTab, content, tab, active, tabWnd);
        } else if (!Draw3dTab(*this, pDC, rectTab, content, tab, active, tabWnd)) {
            // The tab lies outside the strip, so its label is skipped as well.
            pDC->SelectClipRgn(nullptr);
            return;
        }
        pDC->SelectClipRgn(nullptr);
    }
    const COLORREF oldText = pDC->GetTextColor();
    // The tab's own text colour is set on the DC rather than passed on. DrawTabContent gets kNone
    // and leaves the DC's colour alone unless the active tab or GetTabTextColor supplies another.
    if (t.textColor != kNone)
        pDC->SetTextColor(t.textColor);
    // Stops the label of a one-note tab two pixels before the strip's edge.
    if (w.style4 || w.style5)
        content.right = std::min(content.right, w.tabsRect.right - 2);
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    pDC->SelectClipRgn(&region);
    DrawTabContent(pDC, content, tab, active, tabWnd, kNone);
    pDC->SetTextColor(oldText);
    pDC->SelectClipRgn(nullptr);
}

void CLxVisualManager::FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    if (w.style8 || w.style10)
        return;
    const BOOL ownColor = ReadTabLook(tabWnd, tab).bkColor != kNone;
    // An active tab without its own colour takes the window brush in these styles and ignores the
    // brush passed in, which makes it blend with the content. High contrast keeps the given brush.
    if (active && !ownColor && (w.style4 || w.style5 || w.style6Or7) && !IsHighContrast()) {
        pDC->FillRect(&rect, &G().brWindow);
        return;
    }
    if (brush != nullptr)
        pDC->FillRect(&rect, brush);
}

namespace {

void DrawTabImage(CDC* pDC, const CRect& rect, const LxTabWndLook& w, const LxTabLook& t)
{
    const int x = rect.left + g_globalUtils.ScaleByDPI(4);
    // An icon wins over an image from the list. Either one is centred vertically, so 16 pixels in
    // a height of 24 start 4 below the top.
    if (t.icon != nullptr) {
        const CSize size = w.iconAtImageSize ? w.imageSize : g_globalUtils.GetIconSize(t.icon);
        const int y = rect.top + (rect.Height() - size.cy) / 2;
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, t.icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    } else if (t.image >= 0 && w.images != nullptr) {
        const int y = rect.top + (rect.Height() - w.imageSize.cy) / 2;
        ::ImageList_Draw(w.images, t.image, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
    }
}

CString TabLabel(const LxTabWndLook& w, const LxTabLook& t)
{
    CString label = t.label;
    // Changes a local copy of the label, so the text read from the tab keeps its case.
    if (w.upperCase)
        label.MakeUpper();
    return label;
}

} // namespace

void CLxVisualManager::DrawTabContent(CDC* pDC, CRect rect, int tab, BOOL active, CLxBaseTabWnd* tabWnd,
                                      COLORREF textColor)
{
    // Holds the tab's index while its content is being drawn and goes back to -1 at the end. An
    // early return added in between would leave a stale index behind.
    currentTabIndex = tab;
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const LxTabLook t = ReadTabLook(tabWnd, tab);
    // The window's colour for active tabs replaces even a colour passed by the caller. If it
    // equals the ordinary window text colour it counts as not set.
    if (active && w.activeTabTextColor != G().windowTextColor)
        textColor = w.activeTabTextColor;
    if (w.style8 && t.bkColor != kNone) {
        // Style 8 shows the tab's colour as a band along the outer edge, a sixth of the height but
        // at least 3 pixels: a height of 30 gives 5, and 12 gives 3. The band is taken off rect,
        // so the image and label don't cover it.
        const int band = std::max(3, rect.Height() / 6);
        CRect bandRect = rect;
        if (w.location == kTabLocationTop) {
            bandRect.bottom = rect.top + band;
            rect.top += band;
        } else {
            bandRect.top = rect.bottom - band;
            rect.bottom -= band;
        }
        bandRect.DeflateRect(2, 0);
        pDC->FillSolidRect(&bandRect, t.bkColor);
    }
    if (w.closeButtonsOnTabs && !t.closeRect.IsRectEmpty()) {
        // The content ends where the close button starts, so a long label is shortened instead of
        // running under it.
        rect.right = t.closeRect.left;
        DrawTabCloseButton(pDC, t.closeRect, tabWnd, t.closeHighlighted, t.closePressed, FALSE);
    }
    const COLORREF oldText = pDC->GetTextColor();
    const UINT prefix = w.noPrefix ? DT_NOPREFIX : 0;
    // Flat tabs show a centred label without an image. They use the textColor argument but don't
    // ask GetTabTextColor.
    if (w.flatStyle) {
        if (textColor != kNone)
            pDC->SetTextColor(textColor);
        CString label = TabLabel(w, t);
        pDC->DrawText(label, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | prefix);
    } else {
        CSize image = w.imageSize;
        if (t.image < 0 && t.icon == nullptr)
            image.cx = 0;
        // The image is drawn only if it fits with its margins: an image 16 wide needs 24 pixels
        // when the scaled margin is 4. The label keeps its offset even when the image is left out.
        if (rect.Width() >= image.cx + 2 * g_globalUtils.ScaleByDPI(4))
            DrawTabImage(pDC, rect, w, t);
        CRect text = rect;
        text.left += image.cx + 2 * g_globalUtils.ScaleByDPI(3);
        // Narrow tabs give up a little more room at the right, so the text doesn't touch the edge.
        // Stepped tabs are left out of this.
        if (text.Width() < 2 * image.cx && !w.style6Or7)
            text.right -= g_globalUtils.ScaleByDPI(3);
        // An explicit colour comes first, then GetTabTextColor. If both are kNone, the DC keeps
        // its current colour, which may be the one set by DrawTab.
        const COLORREF color = textColor != kNone ? textColor : GetTabTextColor(tabWnd, tab, active);
        if (color != kNone)
            pDC->SetTextColor(color);
        const UINT centre = (w.style4 || w.style5) ? DT_CENTER : 0;
        CString label = TabLabel(w, t);
        pDC->DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | prefix | centre);
    }
    pDC->SetTextColor(oldText);
    currentTabIndex = -1;
}

void CLxVisualManager::DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd*, int glyph, BOOL highlighted,
                                          BOOL pressed, BOOL)
{
    if (highlighted)
        pDC->FillRect(&rect, &G().brBarFace);
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, 0);
    // An idle button is just its glyph. The pressed state shows only together with highlighted,
    // since the frame is drawn after this test.
    if (!highlighted)
        return;
    if (pressed)
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
    else
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barDarkShadowColor);
}

void CLxVisualManager::DrawTabCloseButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, BOOL highlighted,
                                          BOOL pressed, BOOL reserved)
{
    DrawTabGlyphButton(pDC, rect, tabWnd, GlyphClose, highlighted, pressed, reserved);
}

void CLxVisualManager::DrawTabStateButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, BOOL state,
                                          BOOL highlighted, BOOL pressed, BOOL reserved)
{
    DrawTabGlyphButton(pDC, rect, tabWnd, state ? GlyphPinOn : GlyphPinOff, highlighted, pressed, reserved);
}

void CLxVisualManager::FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton*, CLxBaseTabWnd*)
{
    pDC->FillRect(&rect, &G().brBarFace);
}

void CLxVisualManager::DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                                 CLxBaseTabWnd*)
{
    const BOOL pushedHot = button != nullptr && LxTabWndLookServices().TabButtonPushedHot(button);
    // rect goes back to the caller as the space left for the glyph. From (0,0)-(20,20) a raised
    // button leaves (2,2)-(18,18) and a pushed one (4,4)-(18,18), so the glyph seems to move down
    // and right.
    if (pushedHot || (drawState & ODS_SELECTED)) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barHighlightColor);
        rect.left += 2;
        rect.top += 2;
    } else {
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barDarkShadowColor);
    }
    rect.DeflateRect(2, 2);
}

void CLxVisualManager::DrawTabAreaLine(CDC* pDC, CLxBaseTabWnd*, BOOL vertical, CRect rect, CBrush* brush,
                                       CPen* pen)
{
    if (brush != nullptr)
        pDC->FillRect(&rect, brush);
    PenSelector selected(*pDC, pen);
    // The line lies on the left edge of the rectangle when vertical and on its top edge otherwise;
    // the brush is optional and fills the area first.
    if (vertical)
        Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    else
        Line(pDC, rect.left, rect.top, rect.right, rect.top);
}

void CLxVisualManager::DrawTabAreaEdge(CDC* pDC, CLxTabWnd* tabWnd, CRect* strip, int height, CRect* buttonRect)
{
    if (strip == nullptr)
        return;
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    const COLORREF color = GetTabFrameColor(BaseOf(tabWnd));
    const BOOL bottom = w.location == kTabLocationBottom;
    // The line runs through the middle of the given height, measured from the top of the strip for
    // bottom tabs and from its bottom otherwise.
    const int y = bottom ? strip->top + height / 2 : strip->bottom - height / 2;
    CLxDrawManager dm(*pDC);
    // Without a button to go round, the edge is one straight line across the strip.
    if (buttonRect == nullptr || buttonRect->IsRectEmpty()) {
        dm.DrawLine(strip->left, y, strip->right, y, color);
        return;
    }
    const int c = buttonRect->CenterPoint().x;
    // The line forms a V around the button's centre c. With a height of 20, f is 8, the tip lies 9
    // pixels away from the line, and the V runs from c - 8 to c + 7.
    const int f = (height - height / 5) / 2;
    const int notch = bottom ? y + f + 1 : y - f - 1;
    const int end = c + height - f - height / 5 - 1;
    dm.DrawLine(strip->left, y, c - f, y, color);
    // Right to left changes only the order in which the two slanted lines are drawn; their end
    // points are the same.
    if (w.rightToLeft) {
        dm.DrawLineAA(c, notch, end, y, color);
        dm.DrawLineAA(c - f, y, c, notch, color);
    } else {
        dm.DrawLineAA(c - f, y, c, notch, color);
        dm.DrawLineAA(c, notch, end, y, color);
    }
    dm.DrawLine(end, y, strip->right, y, color);
}

COLORREF CLxVisualManager::GetTabFrameColor(CLxBaseTabWnd*)
{
    return G().barShadowColor;
}

void CLxVisualManager::DrawTabHighlight(CDC* pDC, CLxTabWnd* tabWnd, int mode, CRect* rect, int tab,
                                        BOOL firstState, BOOL secondState)
{
    if (rect == nullptr)
        return;
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    // Windows that use dialog colours take the system highlight, others the look's own.
    const COLORREF highlight = w.dialogColors ? ::GetSysColor(COLOR_HIGHLIGHT) : G().highlightColor;
    const COLORREF shadow = w.dialogColors ? G().btnShadowColor : G().barShadowColor;
    const BOOL on = firstState || secondState;
    COLORREF fill = on ? highlight : shadow;
    const COLORREF border = fill;
    CRect r = *rect;
    const COLORREF tabColor = ReadTabLook(BaseOf(tabWnd), tab).bkColor;
    // If the marker is wide enough, the tab's own colour fills it and the state shows in the
    // border colour alone. When both states are off it also shrinks by 2 on each side. A width of
    // 7 or less keeps the state colour as its fill.
    if (r.Width() > 7 && tabColor != kNone) {
        fill = tabColor;
        if (!on)
            r.DeflateRect(2, 2);
    }
    CLxDrawManager dm(*pDC);
    // Mode 0 draws an ellipse and mode 1 a rectangle; any other mode draws nothing.
    if (mode == 0)
        dm.DrawEllipse(r, fill, border);
    else if (mode == 1)
        dm.DrawRect(r, fill, border);
}

void CLxVisualManager::GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight,
                                    COLORREF& face, COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush,
                                    CBrush*& blackBrush)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    // Style 4 lets the active tab's own colour replace face further down. faceBrush isn't changed
    // with it, so the two can differ.
    const COLORREF active = w.style4 ? ReadTabLook(BaseOf(tabWnd), w.activeTab).bkColor : kNone;
    if (w.dialogColors) {
        face = G().btnFaceColor;
        dark = G().btnShadowColor;
        text = G().btnTextColor;
        // Style 5 uses the shadow colour as its highlight, so its edges don't look lit.
        highlight = w.style5 ? G().btnShadowColor : G().btnHighlightColor;
        darkShadow = G().darkShadowColor;
        light = G().lightColor;
        faceBrush = &G().brBtnFace;
    } else {
        face = G().barFaceColor;
        dark = G().barShadowColor;
        text = G().barTextColor;
        highlight = w.style5 ? G().barShadowColor : G().barHighlightColor;
        darkShadow = G().barDarkShadowColor;
        light = G().barLightColor;
        faceBrush = &G().brBarFace;
    }
    if (active != kNone)
        face = active;
    // The brush pointers handed out refer to the shared brushes in G(), so the caller must not
    // delete them.
    blackBrush = &G().brDarkShadow;
}

void CLxVisualManager::DrawTabWndBorder(CDC* pDC, CLxTabWnd* tabWnd, CRect rect, COLORREF frameColor, CPen* pen)
{
    pDC->Draw3dRect(&rect, frameColor, frameColor);
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    // Style 4 keeps just the frame. The other styles get an extra line over the frame's edge on
    // the side of the tabs.
    if (w.style4)
        return;
    const int y = w.location == kTabLocationTop ? rect.top : rect.bottom - 1;
    int left = rect.left;
    int right = rect.right - 1;
    // The line is shortened at both ends by the border unless tabOptionA is set. With a rectangle
    // from 0 to 100 and a border of 2 it runs from 2 to 97.
    if (!w.tabOptionA) {
        left += w.borderSize;
        right -= w.borderSize;
    }
    PenSelector selected(*pDC, pen);
    Line(pDC, left, y, right, y);
}

BOOL CLxVisualManager::FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    const COLORREF color = ReadTabLook(tabWnd, ReadTabWndLook(tabWnd).activeTab).bkColor;
    // FALSE means that nothing was painted, which leaves the background to the caller.
    if (color == kNone)
        return FALSE;
    pDC->FillSolidRect(&rect, color);
    return TRUE;
}

BOOL CLxVisualManager::IsTabHotTrackingEnabled()
{
    return FALSE;
}

BOOL CLxVisualManager::IsTabHotTrackingForced()
{
    return FALSE;
}

COLORREF CLxVisualManager::GetTabTextColor(CLxBaseTabWnd*, int, BOOL)
{
    // With kNone, DrawTabContent leaves the DC's text colour as it is.
    return kNone;
}

int CLxVisualManager::GetTabExtraOffset(CLxBaseTabWnd*)
{
    return 0;
}

int CLxVisualManager::GetTabAreaMargin(CLxTabWnd*)
{
    return g_globalUtils.ScaleByDPI(2);
}

COLORREF CLxVisualManager::GetTabAreaColor(CLxBaseTabWnd*)
{
    // With kNone, an active flat tab without its own colour reaches DrawFlatTabShape without a
    // fill, and the DC's current brush is used.
    return kNone;
}

void CLxVisualManager::DrawTabAreaIndicator(CDC* pDC, CLxBaseTabWnd* tabWnd, CRect rect)
{
    const LxTabWndLook w = ReadTabWndLook(tabWnd);
    // In an MDI client area the highlight colour needs both style options; if either is off, the
    // shadow colour is used. Elsewhere the indicator is always highlighted.
    const BOOL mdiPlain = w.inMDIClientArea && (!w.styleOptionA || !w.styleOptionB);
    pDC->FillSolidRect(&rect, mdiPlain ? G().barShadowColor : G().highlightColor);
}

void CLxVisualManager::DrawTabSplitBox(CDC* pDC, CLxBaseTabWnd*, CRect rect)
{
    pDC->FillRect(&rect, &G().brBarFace);
    // A dark outer frame goes around a raised inner one, which makes the box stand out as
    // something to drag.
    pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barDarkShadowColor);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

int CLxVisualManager::GetMDITabsDefaultStyle()
{
    return -1;
}

BOOL CLxVisualManager::IsBottomFlatTabAreaFramed()
{
    return TRUE;
}

int CLxVisualManager::GetTabbedBarBorderSize()
{
    return -1;
}

BOOL CLxVisualManager::GetTabbedBarTabOption()
{
    return TRUE;
}

BOOL CLxVisualManager::IsPaneCaptionUpperCase()
{
    return FALSE;
}

BOOL CLxVisualManager::RedrawTabsOnActivate()
{
    return FALSE;
}

BOOL CLxVisualManager::IsTopLevelTextUpperCase()
{
    return FALSE;
}

int CLxVisualManager::GetTabExtraHeight(CLxTabWnd*)
{
    return 0;
}

int CLxVisualManager::GetTabAreaInset(CLxTabWnd*, BOOL)
{
    return -1;
}

BOOL CLxVisualManager::IsTabColored(CLxBaseTabWnd* tabWnd, int tab)
{
    // The same condition under which DrawTabContent draws its colour band. In other styles a tab
    // with its own colour still gives FALSE.
    return ReadTabWndLook(tabWnd).style8 && ReadTabLook(tabWnd, tab).bkColor != kNone;
}
