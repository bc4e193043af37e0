// CLxVisualManager2003: bars, grippers, separators, menus and tool-bar button fills.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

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

// Bars docked at the top or bottom (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM).
constexpr DWORD kHorizontalAlignment = 0xA000;

} // namespace

// ---- Bar backgrounds ----

void CLxVisualManager2003::FillBarGradient(CDC* pDC, CRect rect, BOOL)
{
    // Every bar reaches the same colour at the same screen x: the gradient spans the work area's width.
    rect.right = rect.left + 10 + (G().workArea.right - G().workArea.left);
    // The rectangle handed over is usually far wider than the bar, and the device context's
    // clipping cuts off the rest. With a work area 1920 pixels wide the blend spans 1930, so a bar
    // 193 pixels wide shows just its first tenth.
    lxgrad::GradientLeftRight(pDC, rect, barGradientStartColor, barGradientEndColor);
}

// Works as a chain of cases in which the first match paints and returns, so the order of the tests
// decides what a bar with several traits gets. Glass and rebar come before the colour-depth test
// and therefore apply in low-colour modes too. The bar's client pass and its frame pass both come
// through here, told apart by nonClient.
void CLxVisualManager2003::FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    // Plain GDI black leaves the alpha channel at zero, which the desktop compositor shows as
    // clear glass. Another colour here would appear as a tint over the glass.
    if (look.onGlass) {
        pDC->FillSolidRect(&client, RGB(0, 0, 0));
        return;
    }
    if (look.kind == LxBarInReBar) {
        FillThemedRebarBackground(pDC, bar, client, clip);
        return;
    }
    // These bars take the flat look of the base manager. The clip goes on as received, possibly
    // empty, because the replacement of an empty clip happens further down.
    if (!IsRichColor() || look.dialogColors || look.barClass == LxBarClassColorBar ||
        look.barClass == LxBarClassCalculator || look.barClass == LxBarClassCalendarBar) {
        CLxVisualManagerXP::FillBarBackground(pDC, bar, client, clip, nonClient);
        return;
    }
    // The ThemedStatusBar switch governs the ordinary status bar; a ribbon status bar asks for the
    // theme whatever the switch says. If the theme handle is null, either one falls through to the
    // gradient at the end.
    const BOOL themedStatus =
        (look.barClass == LxBarClassStatusBar && ThemedStatusBar) || look.barClass == LxBarClassRibbonStatusBar;
    if (themedStatus && themeStatusBar != nullptr) {
        DrawThemeBackground(themeStatusBar, pDC, 0, 0, client);
        return;
    }
    // An empty clip means the whole client area. The solid menu fills below are limited to the
    // clip, while the gradients are given the full client rectangle, since a blend started at the
    // clip's edge would not line up with what is already on screen.
    if (clip.IsRectEmpty())
        clip = client;
    // A back colour of (COLORREF)-1 means the caption has none of its own and uses the shared
    // caption gradient. Otherwise the blend is built from that colour, running from a scaled
    // version at the top to the plain colour at the bottom.
    if (look.kind == LxBarCaption) {
        if (look.messageBarMode)
            lxgrad::GradientLeftRight(pDC, client, barGradientStartColor, barGradientEndColor);
        else if (look.backColor == (COLORREF)-1)
            lxgrad::GradientTopBottom(pDC, client, captionGradientLightColor, captionGradientDarkColor);
        else
            lxgrad::GradientTopBottom(pDC, client, CLxDrawManager::ScaleColor(look.backColor, 150), look.backColor);
        return;
    }
    if (look.kind == LxBarDropDownList) {
        pDC->FillRect(&clip, &brMenuBackground);
        return;
    }
    if (look.barClass == LxBarClassPopupMenuBar) {
        pDC->FillRect(&clip, &brMenuBackground);
        if (look.gutterWidth > 0) {
            // The image column: light at the left, its first third flat, dark at the right; it runs the full
            // height next to a resize bar.
            CRect column(client.left, client.top, client.left + look.gutterWidth, client.bottom);
            // Without a resize bar the column stays one pixel clear of the client area at top and
            // bottom, so a client 100 pixels high gets a column of 98.
            if (!look.resizeBarMarked)
                column.DeflateRect(0, 1);
            lxgrad::GradientLeftRight(pDC, column, toolbarGradientLightColor, toolbarGradientDarkColor, 35);
        }
        return;
    }
    // A bar whose alignment has neither the top nor the bottom bit counts as vertical here, and
    // that includes an alignment of zero.
    const BOOL horizontal = (look.alignment & kHorizontalAlignment) != 0;
    if (look.barClass == LxBarClassToolBar) {
        // A drop-down bar has no frame of its own to round.
        const BOOL frame = nonClient && !look.dropDownToolBar;
        const BOOL rounded = frame && look.dockedInDockBar;
        CRect rect = client;
        const HWND parent = look.parentBar != nullptr ? LxDockingLookServices().BarWindow(look.parentBar) : nullptr;
        // Both windows are tested because the parent's background is placed by their real
        // positions on screen. If either is gone, the corners are left as they were and the
        // gradient is still drawn.
        if (rounded && ::IsWindow(parent) && ::IsWindow(look.hwnd)) {
            // The corners the rounding leaves out show the parent bar's background.
            CRect parentClient;
            ::GetClientRect(parent, &parentClient);
            CRect window;
            ::GetWindowRect(look.hwnd, &window);
            CPoint origin = window.TopLeft();
            ::ScreenToClient(parent, &origin);
            // Moving the window origin lets the parent's background be painted in the parent's own
            // coordinates. If the bar starts at (30, 4) in the parent and the origin was zero, the
            // parent's point (30, 4) now lands on the bar's top left corner.
            const CPoint oldOrigin = pDC->OffsetWindowOrg(origin.x, origin.y);
            // The nested call passes FALSE for nonClient, so it cannot reach the rounded case
            // itself. That limits this recursion to one level, even when the parent is a tool bar.
            FillBarBackground(pDC, look.parentBar, parentClient, parentClient, FALSE);
            // The origin has to be back before the bar's own gradient is drawn, or the gradient
            // would be shifted by the bar's offset in its parent.
            pDC->SetWindowOrg(oldOrigin);
        } else if (!rounded && look.dockedInDockBar) {
            // The client area continues the gradient of the frame around it.
            rect.InflateRect(look.nonClientBorders.left, look.nonClientBorders.top, look.nonClientBorders.right,
                             look.nonClientBorders.bottom);
        }
        // The customise button's size goes along just for the frame pass, where it shortens the
        // edge line so that the line stops short of the button's strip. The strip is then drawn on
        // top of the gradient, so the two steps can't be swapped.
        FillToolbarGradient(pDC, rect, horizontal, rounded, frame ? look.customizeButtonSize : CSize());
        if (frame)
            DrawFrameOfCustomizeButton(pDC, look, client);
        return;
    }
    // A tool box uses the bar colours in reverse, with the end colour at the left.
    if (look.toolBox) {
        lxgrad::GradientLeftRight(pDC, client, barGradientEndColor, barGradientStartColor);
        return;
    }
    CRect rect = client;
    // 0x4000 is the right-hand alignment bit. Moving the left edge back to the main frame's makes
    // FillBarGradient start its blend there, so the bar shows the far part of it. With equal start
    // and end colours the move would change nothing and is skipped.
    if (look.alignment == 0x4000 && barGradientStartColor != barGradientEndColor &&
        !look.mainFrameClient.IsRectEmpty()) {
        // A bar on the right edge takes its colours from where the main frame's gradient puts them.
        rect.left = look.mainFrameClient.left;
        rect.top = look.mainFrameClient.top;
    }
    // The orientation is passed on, but FillBarGradient ignores it: vertical bars get a
    // left-to-right blend as well.
    FillBarGradient(pDC, rect, horizontal);
    if (nonClient && !look.dropDownToolBar)
        DrawFrameOfCustomizeButton(pDC, look, client);
}

// Paints the part of the customise button that lies in the bar's frame. The caller's rectangle is
// in drawing coordinates, while the window and button rectangles are in screen coordinates. They
// are used solely as differences, so no conversion is needed.
void CLxVisualManager2003::DrawFrameOfCustomizeButton(CDC* pDC, const LxBarLook& bar, CRect rect)
{
    // An empty screen rectangle means the button has no place in the bar at the moment, so there
    // is nothing to continue into the frame.
    if (bar.customizeButton == nullptr || bar.customizeScreenRect.IsRectEmpty())
        return;
    const LxToolbarButtonLook button = ReadToolbarButtonLook(bar.customizeButton);
    if (!button.customizeShown)
        return;
    // The button's strip continues through the frame to the bar's outer edges; the button itself reaches as far.
    const CRect& window = bar.windowRect;
    const CRect& own = bar.customizeScreenRect;
    CSize extra;
    // The strip reaches from the button's near edge to the end of the bar. In a vertical bar with
    // the window's bottom at 300 and the button's top at 288, a rectangle ending at 200 gets its
    // top at 188, a strip 12 pixels high.
    if (!button.barHorizontal) {
        rect.top = rect.bottom + own.top - window.bottom;
        extra = CSize(window.right - own.right, 0);
    } else {
        // In a right-to-left bar the button sits at the window's left on screen, so its width is
        // measured from there, yet it is still taken off the right end of the rectangle. A button
        // ending 12 pixels from the window's left edge gives a strip 12 pixels wide.
        rect.left = bar.rightToLeft ? rect.right - (own.right - window.left) : rect.right + own.left - window.right;
        extra = CSize(0, window.bottom - own.bottom);
    }
    // The gap between the button and the window's far edge is stored on the button, because
    // FillButtonBackground needs the same distance when the button paints itself in the client
    // pass. Both then cover one continuous strip.
    LxToolbarLookServices().SetCustomizeExtraSize(bar.customizeButton, extra);
    DrawCustomizeButton(pDC, rect, button.barHorizontal, bar.customizeState, button.customizeArrow,
                        button.customizeChevron);
}

// Draws the tool bar surface for both passes. The unrounded form fills the rectangle plainly; the
// rounded form builds it from three pieces and adds the edge line, which customizeButton shortens.
void CLxVisualManager2003::FillToolbarGradient(CDC* pDC, CRect rect, BOOL horizontal, BOOL rounded,
                                               CSize customizeButton)
{
    // Across the bar's thickness: a light quarter, then down to the dark edge.
    const auto fill = [&](const CRect& part, int flat) {
        // Horizontal and vertical bars have separate colour pairs, so a change to one pair does
        // not reach bars of the other orientation.
        if (horizontal)
            lxgrad::GradientTopBottom(pDC, part, toolbarGradientLightColor, toolbarGradientDarkColor, flat);
        else
            lxgrad::GradientLeftRight(pDC, part, toolbarVertGradientLightColor, toolbarVertGradientDarkColor, flat);
    };
    if (!rounded) {
        fill(rect, 25);
        return;
    }
    // A docked bar keeps its top corner pixels for the rounded ends and draws a line along its open edge.
    fill(CRect(rect.left + 1, rect.top, rect.right - 1, rect.bottom), 25);
    // The outermost columns start one pixel lower than the middle piece. What was painted earlier
    // stays visible in those two corner pixels, and this makes the bar look rounded.
    fill(CRect(rect.left, rect.top + 1, rect.left + 1, rect.bottom), 0);
    fill(CRect(rect.right - 1, rect.top + 1, rect.right, rect.bottom), 0);
    // The pen belongs to the manager and outlives this call, so it must be taken out of the device
    // context again at the end; GDI does not delete a pen that is still selected.
    CPen* oldPen = pDC->SelectObject(&penToolbarBottomLine);
    if (horizontal) {
        pDC->MoveTo(rect.left + 2, rect.bottom - 1);
        // LineTo leaves out its end point. With a bar from 0 to 200 and a button 12 wide, the line
        // covers pixels 2 to 187.
        pDC->LineTo(rect.right - customizeButton.cx, rect.bottom - 1);
    } else {
        pDC->MoveTo(rect.right - 1, rect.top + 2);
        pDC->LineTo(rect.right - 1, rect.bottom - 2 - customizeButton.cy);
    }
    pDC->SelectObject(oldPen);
}

void CLxVisualManager2003::DrawBarBorder(CDC* pDC, CLxBaseControlBar* bar, CRect& rect)
{
    // In rich colour a bar has no separate border line. Bars with dialog colours are the exception
    // and keep the base manager's border.
    if (IsRichColor() && !ReadBarLook(bar).dialogColors)
        return;
    CLxVisualManagerXP::DrawBarBorder(pDC, bar, rect);
}

// Draws a row of small square dots. The horizontal flag describes the bar, so a horizontal bar
// gets a vertical row at the right end of the rectangle. Some callers pass a null bar, which
// ReadClassifiedBarLook therefore has to accept.
void CLxVisualManager2003::DrawBarGripper(CDC* pDC, CRect rect, BOOL horizontal, CLxBaseControlBar* bar)
{
    const LxBarLook look = ReadClassifiedBarLook(bar);
    if (look.dialogColors || G().bitsPerPixel <= 8) {
        CLxVisualManagerXP::DrawBarGripper(pDC, rect, horizontal, bar);
        return;
    }
    // A tool bar's dots span only the height (or width) of its images.
    const BOOL toolbar = look.barClass == LxBarClassToolBar || look.barClass == LxBarClassMenuBar;
    // The gripper is reduced to a strip four pixels thick, enough for a dot and its offset shadow.
    // For a tool bar it is also shortened: a cell 22 high with images 16 high loses 3 pixels at
    // each end, and the limit of zero stops larger images from lengthening it.
    if (horizontal) {
        rect.left = rect.right - 4;
        if (toolbar)
            rect.DeflateRect(0, std::max<int>(0, (look.buttonCell.cy - look.imageSize.cy) / 2));
    } else {
        const int mid = (rect.top + rect.bottom) / 2;
        rect.top = mid - 1;
        rect.bottom = mid + 3;
        if (toolbar)
            rect.DeflateRect(std::max<int>(0, (look.buttonCell.cx - look.imageSize.cx) / 2), 0);
    }
    const int length = horizontal ? rect.Height() : rect.Width();
    // Dots repeat every four pixels and the remainder is split between the ends. A length of 22
    // gives (22 - 4) / 4 = 4 dots starting at 3, so they sit at 3, 7, 11 and 15. Below 8 pixels no
    // dot fits and nothing is drawn.
    const int count = (length - 4) / 4;
    if (count <= 0)
        return;
    const int start = (length - 4 * count) / 2;
    for (int i = 0; i < count; ++i) {
        const int along = start + 4 * i;
        const int x = horizontal ? rect.left : rect.left + along;
        const int y = horizontal ? rect.top + along : rect.top;
        if (gripperDotShadow)
            pDC->FillSolidRect(x + 1, y + 1, 2, 2, G().btnHighlightColor);
        // The dot must follow its shadow: the two squares overlap in one pixel, which has to keep
        // the dot's colour.
        pDC->FillSolidRect(x, y, 2, 2, gripperDotColor);
    }
}

void CLxVisualManager2003::DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal)
{
    const LxBarLook look = ReadBarLook(bar);
    const LxBarClass barClass = ReadClassifiedBarLook(bar).barClass;
    if (IsRichColor() && !look.dialogColors && barClass == LxBarClassRibbonStatusBar) {
        // The pane boundaries of a ribbon status bar: the theme's pane, else the flat look.
        if (themeStatusBar == nullptr) {
            CLxVisualManagerXP::DrawSeparator(pDC, bar, rect, horizontal);
            return;
        }
        rect.InflateRect(1, 5);
        DrawThemeBackground(themeStatusBar, pDC, 1, 0, rect);
        return;
    }
    // Only a tool bar (a menu bar too, in a rebar or not) gets the two-line separator; popup menus and other
    // bars keep the flat one.
    const BOOL toolBar = barClass == LxBarClassToolBar || barClass == LxBarClassMenuBar;
    if (!IsRichColor() || look.dialogColors || !toolBar) {
        CLxVisualManagerXP::DrawSeparator(pDC, bar, rect, horizontal);
        return;
    }
    // On glass the lines go through the draw manager, because GDI pens do not set the alpha
    // channel and the lines would turn out transparent.
    const BOOL glass = IsDrawingOnGlass();
    CLxDrawManager dm(*pDC);
    // A horizontal bar's separator is a vertical line; a vertical bar's (or a row end's) a horizontal one.
    if (!horizontal) {
        // A fifth is cut from each end, so a separator 50 wide is drawn 30 wide. The light line
        // lies one pixel below and to the right of the dark one, which makes the pair look
        // engraved.
        const int fifth = rect.Width() / 5;
        rect.DeflateRect(fifth, 0);
        const int y = rect.top + rect.Height() / 2 - 1;
        if (glass) {
            dm.DrawLine(rect.left, y, rect.right - 1, y, separatorColor);
            dm.DrawLine(rect.left + 1, y + 1, rect.right, y + 1, G().barHighlightColor);
            return;
        }
        PenSelector dark(*pDC, &penSeparator);
        lxlook::Line(pDC, rect.left, y, rect.right - 1, y);
        PenSelector light(*pDC, &penBarHighlight);
        lxlook::Line(pDC, rect.left + 1, y + 1, rect.right, y + 1);
        return;
    }
    // The same construction turned by a quarter: the height loses a fifth at each end and the
    // light line stands to the right of the dark one.
    const int fifth = rect.Height() / 5;
    rect.DeflateRect(0, fifth);
    const int x = rect.left + rect.Width() / 2 - 1;
    if (glass) {
        dm.DrawLine(x, rect.top, x, rect.bottom - 1, separatorColor);
        dm.DrawLine(x + 1, rect.top + 1, x + 1, rect.bottom, G().barHighlightColor);
        return;
    }
    PenSelector dark(*pDC, &penSeparator);
    lxlook::Line(pDC, x, rect.top, x, rect.bottom - 1);
    PenSelector light(*pDC, &penBarHighlight);
    lxlook::Line(pDC, x + 1, rect.top + 1, x + 1, rect.bottom);
}

// ---- Menus ----

void CLxVisualManager2003::DrawPopupMenuBorder(CDC* pDC, CLxPopupMenu* menu, CRect rect)
{
    // With a null menu the read is skipped and the default values of the look decide which border
    // is drawn.
    LxPopupMenuLook look;
    if (menu != nullptr)
        LxToolbarLookServices().ReadPopupMenu(menu, look);
    if (!look.parentButtonIsCustomize) {
        CLxVisualManagerXP::DrawPopupMenuBorder(pDC, menu, rect);
        return;
    }
    // The customise button draws its own strip: its menu's border stays closed.
    const int saved = connectMenuToButton;
    // The flag is a member shared by all menus of this manager, so it is switched off for this one
    // call and restored right after it. A return added in between would leave other menus
    // unconnected.
    connectMenuToButton = FALSE;
    CLxVisualManagerXP::DrawPopupMenuBorder(pDC, menu, rect);
    connectMenuToButton = saved;
}

void CLxVisualManager2003::DrawPopupMenuTearOffBar(CDC* pDC, CRect rect, BOOL active)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawPopupMenuTearOffBar(pDC, rect, active);
        return;
    }
    pDC->FillRect(&rect, &brMenuBackground);
    const int one = g_globalUtils.ScaleByDPI(1);
    rect.DeflateRect(one, one);
    if (active) {
        // The brush's address selects the highlight colours, and the null button makes the blend
        // run from top to bottom.
        FillHighlightedArea(pDC, rect, &brHighlightFill, nullptr);
        rect.DeflateRect(one, 0);
    } else {
        pDC->FillRect(&rect, &brSolidFace);
    }
    // FALSE lays the dots out in a row across the bar. When the bar is active the frame follows
    // last, so that neither the fill nor the dots cover it.
    DrawBarGripper(pDC, rect, FALSE, nullptr);
    if (active)
        lxlook::Frame(pDC, rect, menuBorderColor);
}

// ---- Customise buttons ----

void CLxVisualManager2003::FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    // Every other button, a hidden customise button and low-colour modes take the base fill.
    // DrawButtonBorder tests the same three conditions, and the two must stay in step, or a button
    // would get a base border around the strip drawn here.
    if (!look.isCustomizeButton || !look.customizeShown || !IsRichColor()) {
        CLxVisualManagerXP::FillButtonBackground(pDC, button, rect, state);
        return;
    }
    // The button runs to the bar's far edge and over the strip beyond it.
    if (look.barHorizontal)
        rect.bottom = look.barArea.bottom;
    else
        rect.right = look.barArea.right;
    // The extra size is the strip between the button and the bar window's far edge (right or bottom), so it is
    // added on that side only: growing the near side too would paint over the button before it.
    rect.InflateRect(0, 0, look.customizeExtra.cx, look.customizeExtra.cy);
    DrawCustomizeButton(pDC, rect, look.barHorizontal, state, look.customizeArrow, look.customizeChevron);
    // The strip was drawn with its arrow and chevron included, so the button is told to leave out
    // its own glyphs and not draw them a second time.
    LxToolbarLookServices().SkipCustomizeGlyphs(button);
}

void CLxVisualManager2003::DrawButtonBorder(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    if (look.isCustomizeButton && look.customizeShown && IsRichColor())
        return;
    CLxVisualManagerXP::DrawButtonBorder(pDC, button, rect, state);
}

void CLxVisualManager2003::DrawRarelyUsedMenuItemsBackground(CDC* pDC, CRect rect)
{
    // The column holds the image, a margin on each side and one extra pixel at either edge. With
    // images 16 wide and a margin of 3 it runs from left - 1 to left + 23. The base manager is
    // given this column too, not the full item.
    const int margin = GetMenuImageMargin();
    const CRect column(rect.left - 1, rect.top, rect.left + LxToolbarLookServices().MenuImageSize().cx + 2 * margin + 1,
                       rect.bottom);
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawRarelyUsedMenuItemsBackground(pDC, column);
        return;
    }
    lxgrad::GradientLeftRight(pDC, column, menuRarelyUsedColor, toolbarGradientDarkColor);
}

// Paints the area behind an item's text and returns the text colour that is readable on it, so a
// caller should draw its text in the returned colour.
COLORREF CLxVisualManager2003::FillButtonTextArea(CDC* pDC, CRect rect, BOOL highlighted)
{
    if (!IsRichColor())
        return CLxVisualManagerXP::FillButtonTextArea(pDC, rect, highlighted);
    if (highlighted) {
        const COLORREF fill = themeAccentColor == (COLORREF)-1 ? highlightFillColor : themeAccentColor;
        pDC->FillSolidRect(&rect, fill);
        lxlook::Frame(pDC, rect, highlightBorderColor);
        // One component at or below 100 is enough to count the fill as dark. RGB(49, 106, 197)
        // gets white text because of its red part, while RGB(255, 238, 194) gets black.
        const BOOL dark = GetRValue(fill) <= 100 || GetGValue(fill) <= 100 || GetBValue(fill) <= 100;
        return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    pDC->FillRect(&rect, &brMenuBackground);
    const CRect column(rect.left, rect.top,
                       rect.left + LxToolbarLookServices().MenuImageSize().cx + GetMenuImageMargin() + 2, rect.bottom);
    lxgrad::GradientLeftRight(pDC, column, toolbarGradientLightColor, toolbarGradientDarkColor);
    return G().barTextColor;
}

void CLxVisualManager2003::DrawShowAllButton(CDC* pDC, CRect rect, int reserved)
{
    if (IsRichColor()) {
        // The circle is as wide as the item is high and sits in the middle. With a height of 16
        // and a centre at x = 50 it spans 42 to 58, then 43 to 57 after the inset. The base class
        // draws afterwards, over the circle.
        const int side = rect.Height();
        CRect circle(rect.CenterPoint().x - side / 2, rect.top, 0, rect.bottom);
        circle.right = circle.left + side;
        circle.DeflateRect(1, 1);
        CLxDrawManager dm(*pDC);
        dm.DrawEllipse(circle, menuBackgroundColor, toolbarGradientDarkColor);
    }
    CLxVisualManager::DrawShowAllButton(pDC, rect, reserved);
}

void CLxVisualManager2003::FillFramedLightArea(CDC* pDC, CRect rect)
{
    // High contrast keeps to the bar brush, so that the scheme's light gradient colour does not
    // override the user's chosen contrast.
    if (IsHighContrast())
        pDC->FillRect(&rect, &brBarBackground);
    else
        pDC->FillSolidRect(&rect, toolbarGradientLightColor);
    lxlook::Frame(pDC, rect, menuBorderColor);
}

// The brush acts mainly as a key: its address is compared with the manager's highlight, pressed
// and checked brushes to choose a colour pair. Callers must pass those members themselves, since a
// copy of the same colour would not match and would end in the base fill.
void CLxVisualManager2003::FillHighlightedArea(CDC* pDC, CRect rect, CBrush* brush, CLxToolbarButton* button)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::FillHighlightedArea(pDC, rect, brush, button);
        return;
    }
    const LxToolbarButtonLook look = ReadToolbarButtonLook(button);
    // Callers without a button get the horizontal form, and a null button does not count as a
    // popup item either.
    const BOOL horizontal = button == nullptr || look.horizontal;
    const BOOL popupItem = button != nullptr && look.inPopupMenuBar;
    if (popupItem && brush == &brHighlightFill && themeAccentColor != (COLORREF)-1) {
        pDC->FillSolidRect(&rect, themeAccentColor);
        return;
    }
    // (COLORREF)-1 marks a colour not chosen yet. The steps below may set the pair, and if either
    // is still unset at the end the base manager fills with the brush.
    COLORREF top = (COLORREF)-1, bottom = (COLORREF)-1;
    // These colours for a button with an open menu are provisional: in a recognised scheme the
    // three known brushes replace them. They remain for other brushes and for unrecognised
    // schemes.
    if (!popupItem && look.droppedDown) {
        bottom = CLxDrawManager::ScaleColor(toolbarGradientDarkColor, schemeRecognized ? 101 : 120);
        top = CLxDrawManager::ScaleColor(toolbarGradientLightColor, 110);
    }
    // Popup items receive the same colour at both ends, which turns the blend into a flat fill.
    if (schemeRecognized) {
        if (brush == &brHighlightFill) {
            top = popupItem ? highlightGradientBottomColor : highlightGradientTopColor;
            bottom = highlightGradientBottomColor;
        } else if (brush == &brPressedFill) {
            top = pressedGradientTopColor;
            bottom = popupItem ? pressedGradientTopColor : pressedGradientBottomColor;
        } else if (brush == &brCheckedFill) {
            top = checkedGradientTopColor;
            bottom = popupItem ? checkedGradientTopColor : checkedGradientBottomColor;
        }
    }
    if (top == (COLORREF)-1 || bottom == (COLORREF)-1) {
        CLxVisualManagerXP::FillHighlightedArea(pDC, rect, brush, button);
        return;
    }
    // A button in a vertical bar takes the gradient across it: the top colour at the left.
    if (horizontal)
        lxgrad::GradientTopBottom(pDC, rect, top, bottom);
    else
        lxgrad::GradientLeftRight(pDC, rect, top, bottom);
}
