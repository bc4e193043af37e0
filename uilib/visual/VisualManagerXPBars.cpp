// CLxVisualManagerXP: bar backgrounds and borders, popup menu border and shadow, grippers and separators.
#include "uilib/visual/VisualManagerXP.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

// The four bar methods below get the bar's class, style and colour flags from this one snapshot,
// so a change in how bars are sorted reaches them all.
LxBarLook ReadFlatBar(CLxBaseControlBar* bar)
{
    return ReadClassifiedBarLook(bar);
}

// With no menu, the look keeps the values it was constructed with, and the caller needs no null
// test of its own.
LxPopupMenuLook ReadMenu(CLxPopupMenu* menu)
{
    LxPopupMenuLook look;
    if (menu != nullptr)
        LxToolbarLookServices().ReadPopupMenu(menu, look);
    return look;
}

void FillClip(CDC* pDC, const CRect& clip, CBrush* brush)
{
    pDC->FillRect(&clip, brush);
}

// A line that excludes its end point, on glass through the draw manager.
void FlatLine(CDC* pDC, CPen* pen, COLORREF color, int x1, int y1, int x2, int y2)
{
    // Plain GDI drawing leaves the alpha byte at zero, which would let the glass show through the
    // line. The pen is not used on this path, so color has to be the pen's colour.
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawLine(x1, y1, x2, y2, color);
        return;
    }
    PenSelector selected(*pDC, pen);
    lxlook::Line(pDC, x1, y1, x2, y2);
}

// A ribbon panel's menu bar counts as a menu only in ribbon menu mode; otherwise its separators
// run the full width like those of a tool bar.
BOOL IsMenuSeparatorBar(const LxBarLook& look)
{
    return look.barClass == LxBarClassPopupMenuBar && (!look.ribbonPanelMenuBar || look.ribbonMenuMode);
}

} // namespace

void CLxVisualManagerXP::FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip,
                                           BOOL nonClient)
{
    if (clip.IsRectEmpty())
        clip = client;
    const LxBarLook look = ReadFlatBar(bar);
    // Black written by GDI has zero alpha, which the desktop compositor shows as clear glass. This
    // test comes before the bar classes, since an opaque fill from any of them would cover the
    // glass.
    if (look.onGlass) {
        pDC->FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    // These bars keep the base background. The test must precede the switch, because a tool bar
    // inside a rebar would otherwise match its class there and be filled flat.
    if (look.kind == LxBarInReBar || look.noRuntimeClass || look.barClass == LxBarClassMenuBar ||
        look.barClass == LxBarClassCalculator) {
        CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
        return;
    }
    switch (look.barClass) {
    case LxBarClassColorBar:
        // The order matters: a colour bar with dialog colours goes to the base class even if its
        // parent is a dialog. Under a dialog parent the whole client is filled with the dialog's
        // brush; the remaining cases fill just the clip.
        if (look.dialogColors)
            CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
        else if (look.dialogParent)
            pDC->FillRect(&client, GetDialogBackgroundBrush(CWnd::FromHandle(::GetParent(look.hwnd))));
        else
            FillClip(pDC, clip, look.colorBarStandalone ? &brBarBackground : &brMenuBackground);
        return;
    case LxBarClassCalendarBar:
        FillClip(pDC, clip, &brMenuBackground);
        return;
    case LxBarClassPopupMenuBar: {
        FillClip(pDC, clip, &brMenuBackground);
        // A menu without an image gutter is finished after the plain fill.
        if (look.gutterWidth == 0)
            return;
        CRect column(client.left, client.top, client.left + look.gutterWidth, client.bottom);
        // The gutter stops one pixel short at top and bottom, so a client height of 200 gives a
        // strip from 1 to 199. With a marked resize bar it runs the full height.
        if (!look.resizeBarMarked)
            column.DeflateRect(0, 1);
        pDC->FillRect(&column, &brBarBackground);
        return;
    }
    case LxBarClassToolBar:
        if (look.ownBackground || look.dialogColors)
            CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
        else
            FillClip(pDC, clip, &brBarBackground);
        return;
    case LxBarClassAutoHideDockBar:
        FillClip(pDC, clip, &brTabArea);
        return;
    default:
        // An Outlook pane is recognised by its kind, not its class, so it is caught here rather
        // than by a case above. One with its own background or dialog colours falls through to the
        // base class.
        if (look.kind == LxBarOutlookPane && !look.ownBackground && !look.dialogColors) {
            FillClip(pDC, clip, &brBarBackground);
            return;
        }
        CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
    }
}

void CLxVisualManagerXP::DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect)
{
    const LxBarLook look = ReadFlatBar(bar);
    if (look.dialogColors) {
        CLxVisualManager::DrawBarBorder(pDC, bar, rect);
        return;
    }
    const DWORD style = look.barStyle;
    if (!(style & 0xF00))
        return;
    // FillSolidRect changes the background colour of the device context, so the old one is kept
    // and put back at the end.
    const COLORREF oldBack = pDC->GetBkColor();
    const COLORREF color = look.onGlass ? RGB(0, 0, 0) : G().barFaceColor;
    const CRect r = rect;
    // The strips share out the corners: the left, top and bottom ones each stop a pixel short, and
    // the right one runs the full height and takes both right-hand corners. On a bar of 100 by 30
    // the top strip is 99 wide and the right strip 30 high.
    if (style & 0x100)
        pDC->FillSolidRect(r.left, r.top, 1, r.Height() - 1, color);
    if (style & 0x200)
        pDC->FillSolidRect(r.left, r.top, r.Width() - 1, 1, color);
    if (style & 0x400)
        pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), color);
    if (style & 0x800)
        pDC->FillSolidRect(r.left, r.bottom - 1, r.Width() - 1, 1, color);
    lxlook::InsetByBarBorders(rect, style);
    pDC->SetBkColor(oldBack);
}

void CLxVisualManagerXP::DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect)
{
    lxlook::Frame(pDC, rect, menuBorderColor);
    rect.DeflateRect(1, 1);
    lxlook::Frame(pDC, rect, menuBackgroundColor);
    // Carries the gutter colour across the inner frame on the left, up to the outer border. For a
    // menu of height 300 rect.bottom is now 299, so the strip ends at 298 and leaves the bottom
    // row of the inner frame alone.
    const CRect column(1, 1, 2, rect.bottom - 1);
    pDC->FillRect(&column, &brBarBackground);

    const LxPopupMenuLook look = ReadMenu(menu);
    if (look.hasParentPopup && look.parentPopupCustomizeMenu && !look.rightToLeft && look.parentButtonAddRemove) {
        const CRect& p = look.parentPopupRect;
        const CRect& m = look.windowRect;
        CRect gap;
        // A parent further right means this submenu opened to the left, so the gap is cut in its
        // right edge. It is two pixels wide, to cover both the inner frame and the outer border.
        if (p.left > m.left)
            gap.SetRect(rect.right - 1, 0, rect.right + 1, 0);
        else
            gap.SetRect(rect.left - 1, 0, rect.left + 1, 0);
        // The gap is one item high and lies at the end nearest the parent's item: at the top when
        // the menu starts level with or below its parent, at the bottom when it starts higher.
        if (p.top <= m.top) {
            gap.top = rect.top;
            gap.bottom = look.firstItemRect.bottom;
        } else {
            gap.top = rect.bottom - look.firstItemRect.Height();
            gap.bottom = rect.bottom;
        }
        if (!gap.IsRectEmpty())
            pDC->FillRect(&gap, &brBarBackground);
    }

    // Only a menu opened straight from a button, outside customize mode, gets its border opened. A
    // submenu has a parent popup and leaves here.
    if (LxToolbarLookServices().CustomizeMode() || !connectMenuToButton || !look.hasParentButton ||
        look.hasParentPopup || !look.buttonOpensBorder)
        return;
    const CRect& b = look.buttonRect;
    CRect line;
    // After the deflate, rect.top - 1 is the row of the outer border, and the other cases pick the
    // matching row or column on their side. The line is a pixel shorter than the button at both
    // ends, so the button's side borders stay joined to the menu's.
    switch (look.direction) {
    case 1:
        line.SetRect(b.left + 1, rect.top - 1, b.right - 1, rect.top);
        break;
    case 2:
        line.SetRect(b.left + 1, rect.bottom, b.right - 1, rect.bottom + 1);
        break;
    case 3:
        line.SetRect(rect.left - 1, b.top + 1, rect.left, b.bottom - 1);
        break;
    case 4:
        line.SetRect(rect.right, b.top + 1, rect.right + 1, b.bottom - 1);
        break;
    default:
        return;
    }
    const BOOL acrossWidth = look.direction == 1 || look.direction == 2;
    // Adding 2 restores the full menu size. A button of width 210 gives a line of 208, which is
    // too long for a menu of width 200, and the border then stays closed.
    if (acrossWidth ? line.Width() > rect.Width() + 2 : line.Height() > rect.Height() + 2)
        return;
    CRect menuArea = rect;
    menuArea.InflateRect(1, 1);
    CRect buttonArea = b;
    buttonArea.InflateRect(1, 1);
    // Clipping to both areas, each grown by a pixel, leaves only the part where menu and button
    // really meet. If the menu was shifted away from the button, nothing remains and the border is
    // left whole.
    line.IntersectRect(&line, &menuArea);
    line.IntersectRect(&line, &buttonArea);
    if (!line.IsRectEmpty())
        pDC->FillRect(&line, &brMenuConnect);
}

// Below and right of the menu, or below and left of a right-to-left one, in the look's accent colour.
void CLxVisualManagerXP::DrawPopupMenuShadow(CDC* pDC, const CRect& menuRect, const CRect& excluded, int depth,
                                             int minBrightness, int maxBrightness, CBitmap* savedBottom,
                                             CBitmap* savedRight, BOOL rightToLeft)
{
    DrawMenuShadowExcluding(pDC, menuRect, excluded, depth, minBrightness, maxBrightness, savedBottom, savedRight,
                            accentColor, rightToLeft);
}

void CLxVisualManagerXP::DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar)
{
    const LxBarLook look = ReadFlatBar(bar);
    if (look.dialogColors) {
        CLxVisualManager::DrawBarGripper(pDC, rect, horizontal, bar);
        return;
    }
    if (brGripperHorz.GetSafeHandle() == nullptr)
        CreateGripperPatternBrush();
    const BOOL docking = look.barClass == LxBarClassDockingControlBar;
    CRect area = rect;
    if (docking) {
        horizontal = !horizontal;
        area.DeflateRect(4, 0);
    } else if (horizontal) {
        // The grip is three pixels wide and keeps five pixels free at each end: a rect of 9 by 30
        // at the origin has its centre at 4 and gives x from 3 to 6 and y from 5 to 25.
        const int centre = rect.CenterPoint().x;
        area.SetRect(centre - 1, rect.top + 5, centre + 2, rect.bottom - 5);
    } else {
        const int centre = rect.CenterPoint().y;
        area.SetRect(rect.left + 5, centre - 1, rect.right - 5, centre + 2);
    }
    const BOOL faceBack = docking || look.barClass == LxBarClassMenuBar;
    // GDI paints a monochrome pattern brush in the text and background colours of the device
    // context, so both must be set before the fill.
    const COLORREF oldText = pDC->SetTextColor(gripperColor);
    const COLORREF oldBack = pDC->SetBkColor(faceBack ? G().barFaceColor : barBackgroundColor);
    pDC->FillRect(&area, horizontal ? &brGripperHorz : &brGripperVert);
    if (!docking || look.hwnd == nullptr) {
        pDC->SetTextColor(oldText);
        pDC->SetBkColor(oldBack);
        return;
    }

    CString title;
    const int length = ::GetWindowTextLength(look.hwnd);
    if (length > 0) {
        ::GetWindowText(look.hwnd, title.GetBuffer(length + 1), length + 1);
        title.ReleaseBuffer();
    }
    // The blanks at both ends keep the stripes off the letters, since the text is drawn with an
    // opaque background.
    const CString text = L" " + title + L" ";
    // The caption's box keeps the background colour of the stripes.
    const int oldMode = pDC->SetBkMode(OPAQUE);
    pDC->SetTextColor(G().barTextColor);
    CFont* font = horizontal ? &G().regularFont : &G().verticalFont;
    FontSelector selected(*pDC, font);
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    if (horizontal) {
        CRect textRect = rect;
        textRect.top += (rect.Height() - metrics.tmHeight - 1) / 2;
        pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_NOCLIP);
    } else {
        // The vertical text is placed from the right edge: with a width of 20 and a font height of
        // 13 the start lies (20 - 13 + 1) / 2 = 4 pixels inside it.
        const int x = rect.right - (rect.Width() - metrics.tmHeight + 1) / 2;
        pDC->ExtTextOut(x, rect.top, 0, nullptr, text, nullptr);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
}

void CLxVisualManagerXP::DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal)
{
    const LxBarLook look = ReadFlatBar(bar);
    if (look.dialogColors) {
        CLxVisualManager::DrawSeparator(pDC, bar, rect, horizontal);
        return;
    }
    if (horizontal) {
        const int x = (rect.left + rect.right) / 2;
        FlatLine(pDC, &penSeparator, separatorColor, x, rect.top, x, rect.bottom - 1);
        return;
    }
    const int y = (rect.top + rect.bottom) / 2;
    int left = rect.left;
    int right = rect.right;
    const BOOL menuSeparator = IsMenuSeparatorBar(look);
    if (menuSeparator) {
        const int image = LxToolbarLookServices().MenuImageSize().cx;
        const int margin = GetMenuImageMargin();
        // Starts the line to the right of the images. With an image width of 16 and a margin of 3,
        // a double column gives 32 + 9 + 2 = 43 and a single one 16 + 3 + 1 = 20. The double
        // column is tested first, so it wins even when the gutter width is 0.
        if (look.doubleImageColumn)
            left = rect.left + 2 * image + 3 * margin + 2;
        else if (look.gutterWidth == 0)
            left = 0;
        else
            left = rect.left + image + margin + 1;
        // A separator ending within 50 pixels of the client edge is set to stop 5 pixels before
        // it, even if that makes it longer. With a client edge at 200, an end at 160 or at 199
        // becomes 195, and one at 140 stays.
        if (look.clientRight > 0 && right > look.clientRight - 50)
            right = look.clientRight - 5;
    }
    if (menuSeparator && menuSeparatorColor != (COLORREF)-1) {
        CPen pen(PS_SOLID, 1, menuSeparatorColor);
        PenSelector selected(*pDC, &pen);
        lxlook::Line(pDC, left, y, right, y);
        return;
    }
    FlatLine(pDC, &penSeparator, separatorColor, left, y, right, y);
}

// Only the dividing line of a split menu button: down its left edge when the divider stands upright.
void CLxVisualManagerXP::DrawMenuButtonBorder(CDC* pDC, CLxToolbarMenuButton*, CRect rect, ButtonDrawState)
{
    // A square rect counts as lying flat and gets its line along the top.
    if (rect.Height() > rect.Width())
        FlatLine(pDC, &penHighlightBorder, highlightBorderColor, rect.left, rect.top, rect.left, rect.bottom);
    else
        FlatLine(pDC, &penHighlightBorder, highlightBorderColor, rect.left, rect.top, rect.right, rect.top);
}

void CLxVisualManagerXP::DrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL)
{
    const CSize glyph = MenuGlyphImages::GetImageSize();
    CRect arrow = rect;
    arrow.left = arrow.right - glyph.cx;
    MenuGlyphImages::DrawCentered(pDC, GlyphTriangleRight, arrow,
                                  MenuGlyphImages::GetVariantForBackground(highlightFillColor, TRUE));
    const COLORREF f = highlightFillColor;
    // All three channels must reach 128 for a black divider. RGB(200, 210, 240) passes, while
    // RGB(200, 100, 200) fails on green and gets a white one.
    const BOOL light = GetRValue(f) >= 128 && GetGValue(f) >= 128 && GetBValue(f) >= 128;
    CPen pen(PS_SOLID, 1, light ? RGB(0, 0, 0) : RGB(255, 255, 255));
    PenSelector selected(*pDC, &pen);
    lxlook::Line(pDC, arrow.left - 1, rect.top + 2, arrow.left - 1, rect.bottom - 2);
}
