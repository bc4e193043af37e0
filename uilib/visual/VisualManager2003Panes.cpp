// CLxVisualManager2003: captions, status bar, navigation panes, headers, auto-hide buttons and tasks panes.
#include "uilib/visual/VisualManager2003.h"
#include "uilib/visual/VisualManager2003Draw.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;



} // namespace

// ---- Docking captions, status bar, caption bar ----

COLORREF CLxVisualManager2003::FillDockingBarCaption(CDC* pDC, CLxDockingControlBar* bar, BOOL active, CRect caption,
                                                     CRect buttons)
{
    // The buttons rectangle matters only to the base class. In rich colour the gradient covers the
    // whole caption, including the part under the buttons, and only the pair of colours depends on
    // active.
    if (!IsRichColor())
        return CLxVisualManagerXP::FillDockingBarCaption(pDC, bar, active, caption, buttons);
    if (active)
        lxgrad::GradientTopBottom(pDC, caption, highlightGradientTopColor, highlightGradientBottomColor);
    else
        lxgrad::GradientTopBottom(pDC, caption, toolbarGradientLightColor, toolbarGradientDarkColor);
    return G().barTextColor;
}

void CLxVisualManager2003::DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style)
{
    if (!(ThemedStatusBar && themeStatusBar != nullptr))
        CLxVisualManagerXP::DrawStatusBarPaneBorder(pDC, bar, rect, paneId, style);
    // A pane whose style has the kSbpsNoBorders bit gets no themed part, and neither does any pane
    // while the status bar theme is not open.
    if (themeStatusBar == nullptr || (style & kSbpsNoBorders))
        return;
    DrawThemeBackground(themeStatusBar, pDC, 1, 0, rect);
}

void CLxVisualManager2003::DrawStatusBarProgress(CDC* pDC, CLxStatusBar* bar, CRect rect, long total, long current,
                                                 COLORREF barColor, COLORREF barEndColor, COLORREF textColor,
                                                 BOOL showPercentage)
{
    // The themed drawing reports whether it did the work; on false the general drawing of
    // CLxVisualManager receives the same arguments.
    if (!DrawThemedStatusBarProgress(pDC, bar, rect, total, current, barColor, barEndColor, textColor,
                                     showPercentage))
        CLxVisualManager::DrawStatusBarProgress(pDC, bar, rect, total, current, barColor, barEndColor, textColor,
                                                showPercentage);
}

void CLxVisualManager2003::DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar* bar, CRect rect)
{
    if (themeScrollBar == nullptr) {
        CLxVisualManager::DrawStatusBarSizeGrip(pDC, bar, rect);
        return;
    }
    // Right-to-left layouts take state 2 of the part and other layouts state 1.
    DrawThemeBackground(themeScrollBar, pDC, 10, G().isRTL ? 2 : 1, rect);
}

void CLxVisualManager2003::FillCaptionBarBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect, COLORREF background,
                                                    BOOL noBorder)
{
    // The value -1 means that the caller chose no background. Any other value is painted as it is,
    // without looking at the bar or its owner.
    if (background != (COLORREF)-1) {
        pDC->FillSolidRect(&rect, background);
    } else {
        // The bar may be null: then there is no owner, look keeps its initial values, and the test
        // below never passes a null owner to ReadBarLook. Dialog colours apply if either the
        // caption bar or its owning bar asks for them.
        CLxBaseControlBar* owner = bar != nullptr ? LxDockingLookServices().BarOfCaptionBar(bar) : nullptr;
        LxBarLook look;
        if (bar != nullptr)
            LxFrameLookServices().ReadCaptionBar(bar, look);
        const BOOL dialogColors = look.dialogColors || (owner != nullptr && ReadBarLook(owner).dialogColors);
        pDC->FillRect(&rect, dialogColors ? &G().brBtnFace : &G().brBarFace);
    }
    if (!noBorder)
        pDC->Draw3dRect(&rect, barGradientEndColor, toolbarBottomLineColor);
}

// ---- Navigation (outlook) panes ----

void CLxVisualManager2003::FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                 COLORREF& textColor)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillOutlookPageButton(pDC, rect, highlighted, pressed, textColor);
        return;
    }
    COLORREF top = barGradientEndColor, bottom = barGradientStartColor;
    // The combined state must be tested first, or the single tests below would catch it. Pressed
    // with the pointer over it uses the pressed gradient as named, while pressed alone turns the
    // same two colours upside down, so that the two states can be told apart.
    if (pressed && highlighted) {
        top = pressedGradientTopColor;
        bottom = pressedGradientBottomColor;
    } else if (pressed) {
        top = pressedGradientBottomColor;
        bottom = pressedGradientTopColor;
    } else if (highlighted) {
        top = highlightGradientTopColor;
        bottom = highlightGradientBottomColor;
    }
    lxgrad::GradientTopBottom(pDC, rect, top, bottom);
    // textColor is an output for the caller's label. In rich colour the button text colour is the
    // same for all states; otherwise the base class call is the one that receives the reference.
    textColor = G().btnTextColor;
}

void CLxVisualManager2003::DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed)
{
    if (!IsRichColor()) {
        CLxVisualManager::DrawOutlookPageButtonBorder(pDC, rect, highlighted, pressed);
        return;
    }
    // The light colour goes to the top and left edges and the gripper dot colour to the bottom and
    // right, which gives a raised edge. The pressed and highlighted flags play no part in rich
    // colour.
    pDC->Draw3dRect(&rect, G().btnHighlightColor, gripperDotColor);
}

void CLxVisualManager2003::FillOutlookBottomBar(CDC* pDC, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillOutlookBottomBar(pDC, rect);
        return;
    }
    lxgrad::GradientTopBottom(pDC, rect, captionGradientLightColor, captionGradientDarkColor);
    // The gripper's size follows the bar's height. A height of 7 gives a pitch of 4 and dots of 2
    // pixels, and ten pitches make 40 pixels, so the row starts 20 to the left of the centre. A
    // height of 3 or less leaves no room and only the gradient is drawn.
    const int pitch = rect.Height() - 3;
    if (pitch <= 0)
        return;
    const int dot = pitch / 2;
    const int left = rect.CenterPoint().x - 10 * pitch / 2;
    for (int i = 0; i < 10; ++i) {
        const int x = left + i * pitch;
        // The light square goes first, one pixel right and down; the dark one then covers most of
        // it, leaving a light rim at the lower right. Swapping the two calls would lose this
        // effect.
        pDC->FillSolidRect(x + 1, rect.top + 3, dot, dot, G().btnHighlightColor);
        pDC->FillSolidRect(x, rect.top + 2, dot, dot, gripperDotColor);
    }
}

void CLxVisualManager2003::FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillOutlookPageCaption(pDC, rect, textColor);
        return;
    }
    lxgrad::GradientTopBottom(pDC, rect, captionGradientLightColor, captionGradientDarkColor);
    textColor = G().barHighlightColor;
}

// The base class does all the painting, and only the text colour is adjusted afterwards. A checked
// button that is neither hot nor pressed gets the bar highlight colour, the one
// FillOutlookPageCaption also uses for its text.
COLORREF CLxVisualManager2003::FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL hot, BOOL pressed, BOOL checked)
{
    const COLORREF text = CLxVisualManagerXP::FillOutlookToolbarButton(pDC, rect, hot, pressed, checked);
    if (IsRichColor() && checked && !hot && !pressed)
        return G().barHighlightColor;
    return text;
}

// ---- Headers ----

void CLxVisualManager2003::DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL hot)
{
    // An open header theme comes before everything else, including the control's own mode. Among
    // the states pressed outranks hot, so a button that is both takes state 3.
    if (themeHeader != nullptr) {
        DrawThemeBackground(themeHeader, pDC, 1, pressed ? 3 : hot ? 2 : 1, rect);
        return;
    }
    LxHeaderLook look;
    if (header != nullptr)
        LxControlLookServices().ReadHeader(header, look);
    // A header that has not switched to visual manager mode gets the general look. With a null
    // header this test is passed over and the manager's own colours below are used.
    if (header != nullptr && !look.visualManagerMode) {
        CLxVisualManager::DrawHeaderItem(header, pDC, rect, pressed, hot);
        return;
    }
    // Here pressed only chooses between the two highlight brushes, so it shows only together with
    // hot. The frame follows the fill in both branches, so that it is not painted over.
    if (hot) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        lxlook::Frame(pDC, rect, highlightBorderColor);
    } else {
        pDC->FillRect(&rect, &brBarBackground);
        lxlook::Frame(pDC, rect, G().barShadowColor);
    }
}

void CLxVisualManager2003::DrawHeaderSortArrow(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL ascending)
{
    // The themed arrow needs an open theme, Windows 7 or later and a loaded drawing function; if
    // one is absent the general arrow is drawn.
    if (themeHeader == nullptr || !G().isWin7OrLater || drawThemeBackground == nullptr) {
        CLxVisualManager::DrawHeaderSortArrow(header, pDC, rect, ascending);
        return;
    }
    // A narrow rectangle is widened in proportion to its height. With a height of 10, t is 30: a
    // width of 12 is below 15, so 7 pixels are added on each side and it becomes 26. The rectangle
    // is a reference, so the caller and the fallback below see the wider one.
    const int t = 3 * rect.Height();
    if (rect.Width() < t / 2)
        rect.InflateRect(t / 4, 0);
    // The function is called directly because its result is needed: a failure still ends in the
    // general arrow instead of an empty header.
    if (SUCCEEDED(drawThemeBackground(themeHeader, pDC->GetSafeHdc(), 4, ascending ? 1 : 2, &rect, nullptr)))
        return;
    CLxVisualManager::DrawHeaderSortArrow(header, pDC, rect, ascending);
}

// ---- Auto-hide buttons ----

void CLxVisualManager2003::FillAutoHideButton(CDC* pDC, CRect rect, CLxAutoHideButton* button)
{
    // Unlike most methods here, the plain mode does not call a base class but fills with the bar
    // face brush itself.
    if (!IsRichColor()) {
        pDC->FillRect(&rect, &G().brBarFace);
        return;
    }
    // The pane that was the active tab as its group went into auto-hide mode keeps the highlight colours.
    const BOOL horizontal = LxDockingLookServices().AutoHideButtonHorizontal(button);
    // The button's direction sets the gradient's axis and also the order of its two colours. In
    // both the highlighted and the normal pair, the colour at the top of a horizontal button is
    // the one at the right of a vertical button, so the two orders must be changed together.
    if (LxDockingLookServices().AutoHideButtonWasActiveTab(button)) {
        if (horizontal)
            lxgrad::GradientTopBottom(pDC, rect, highlightGradientBottomColor, highlightGradientTopColor);
        else
            lxgrad::GradientLeftRight(pDC, rect, highlightGradientTopColor, highlightGradientBottomColor);
    } else if (horizontal) {
        lxgrad::GradientTopBottom(pDC, rect, barGradientStartColor, barGradientEndColor);
    } else {
        lxgrad::GradientLeftRight(pDC, rect, barGradientEndColor, barGradientStartColor);
    }
}

void CLxVisualManager2003::DrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect borderWidths,
                                                    CLxAutoHideButton* button)
{
    // The qualified call selects CLxVisualManager's version, so an override in CLxVisualManagerXP
    // would not run. The border does not depend on the colour mode at this level.
    CLxVisualManager::DrawAutoHideButtonBorder(pDC, rect, borderWidths, button);
}

// ---- Tasks pane ----

void CLxVisualManager2003::FillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (!IsRichColor()) {
        CLxVisualManager::FillTasksPaneBackground(pDC, rect);
        return;
    }
    lxgrad::GradientTopBottom(pDC, rect, tasksPaneBkgndTopColor, tasksPaneBkgndBottomColor);
}

void CLxVisualManager2003::DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL reserved,
                                                     BOOL canCollapse)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawTasksPaneGroupCaption(pDC, group, hot, reserved, canCollapse);
        return;
    }
    // With a null group the look keeps its initial values, and the rest of the method works from
    // those without touching the group.
    LxTasksGroupLook look;
    if (group != nullptr)
        LxPanesLookServices().ReadTasksGroup(group, look);
    const CRect q = look.caption;
    // -1 means that no expand box has set the start of the text. Only a collapsible caption in
    // tool box mode changes it.
    int textStart = -1;
    if (look.toolBoxMode) {
        const COLORREF dark = toolbarGradientDarkColor;
        CRect inner = q;
        inner.DeflateRect(1, 1);
        CRect fill = inner;
        fill.bottom -= 1;
        lxgrad::GradientTopBottom(pDC, fill, CLxDrawManager::ScaleColor(dark, 120), CLxDrawManager::ScaleColor(dark, 105));
        // The line lies on the caption's own bottom row, one row below the gradient's end.
        pDC->FillSolidRect(inner.left, q.bottom - 1, inner.Width(), 1, CLxDrawManager::ScaleColor(dark, 120));
        if (canCollapse) {
            // The box size grows with the screen's DPI and is centred on the caption's height.
            // With a box of 9, an inner left of 1 and a centre at 10, it covers 7 to 16 across and
            // 6 to 15 down, and the text starts at 22.
            const int box = g_globalUtils.ScaleByDPI(9);
            const CRect boxRect(inner.left + 6, inner.CenterPoint().y - box / 2, inner.left + 6 + box,
                                inner.CenterPoint().y - box / 2 + box);
            DrawExpandBox(pDC, boxRect, !look.collapsed, G().barTextColor);
            textStart = boxRect.right + 6;
        }
    } else {
        // The steps round off the top left corner only; the top right corner stays square.
        const POINT points[7] = {{q.left, q.bottom},     {q.left, q.top + 4}, {q.left + 1, q.top + 2},
                                 {q.left + 2, q.top + 1}, {q.left + 4, q.top}, {q.right, q.top},
                                 {q.right, q.bottom}};
        CRgn clip;
        clip.Attach(::CreatePolygonRgn(points, 7, WINDING));
        pDC->SelectClipRgn(&clip);
        if (look.special)
            lxgrad::GradientLeftRight(pDC, q, tasksPaneSpecialCaptionLeftColor, tasksPaneSpecialCaptionRightColor);
        else
            lxgrad::GradientLeftRight(pDC, q, tasksPaneCaptionLeftColor, tasksPaneCaptionRightColor);
        // The clip must go before the icon, the text and the glyph are drawn, or they would be cut
        // to the caption's shape.
        pDC->SelectClipRgn(nullptr);
    }
    // The icon must leave more than a square of the caption's height free. In a caption of 200 by
    // 25 an icon 174 wide is shown and one of 175 is not, and the text then starts as if there
    // were no icon.
    const BOOL iconShown = look.icon != nullptr && look.iconSize.cx < q.Width() - q.Height();
    if (iconShown)
        DrawTasksPaneGroupIcon(pDC, group, 5, hot, reserved, canCollapse);

    COLORREF text = G().barTextColor;
    if (!look.toolBoxMode) {
        // The hot colour applies only to a caption that can be collapsed, as the others do not
        // react to a click by folding. A value of -1 means that the group sets no colour of its
        // own, and the manager's colour for special or normal groups steps in.
        text = hot && canCollapse ? look.hotTextColor : look.textColor;
        if (text == (COLORREF)-1)
            text = look.special ? tasksPaneGroupBorderColor : taskLinkColor;
    }
    // An offset of -1 in the pane's look means not set, and the manager's own metric is used. Zero
    // is therefore a real offset.
    const int offsetX = look.pane.captionOffsetX != -1 ? look.pane.captionOffsetX : tasksPaneMetrics[4];
    const int offsetY = look.pane.captionOffsetY != -1 ? look.pane.captionOffsetY : tasksPaneMetrics[5];
    CRect textRect = q;
    // The first start that applies wins: after the expand box, five pixels after a shown icon, or
    // at the plain offset. An icon 16 wide puts the text 21 pixels from the left edge.
    textRect.left = textStart != -1 ? textStart : q.left + (iconShown ? look.iconSize.cx + 5 : offsetX);
    textRect.top = q.top + offsetY;
    // A collapsible caption keeps a square of its own height free at the right for the collapse
    // glyph. If the start then lies past the end, the rectangle is emptied instead of being passed
    // on inverted.
    textRect.right = canCollapse ? q.right - q.Height() : q.right - offsetX;
    if (textRect.right < textRect.left)
        textRect.SetRectEmpty();
    {
        FontSelector font(*pDC, &G().boldFont);
        // Transparent mode keeps the gradient visible behind the letters. The mode and text colour
        // are put back because the context belongs to the caller.
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldText = pDC->SetTextColor(text);
        pDC->DrawText(look.name, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pDC->SetTextColor(oldText);
        pDC->SetBkMode(oldMode);
    }
    // A tool box caption already has its expand box at the left, so it gets no second sign at the
    // right.
    if (!canCollapse || look.name.IsEmpty() || look.toolBoxMode)
        return;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    const int height = q.Height();
    // Places the glyph about half the caption's height from the right and bottom edges. With a
    // right edge of 200, a height of 24 and a 9 by 9 glyph, the left is 200 - 12 - 5 = 183 and the
    // right 192. The position is held at the caption's left and top edges, and a glyph that then
    // sticks out is not drawn.
    CRect square(std::max<int>(q.left, q.right - (height + 1) / 2 - (glyph.cx + 1) / 2),
                 std::max<int>(q.top, q.bottom - (height + 1) / 2 - (glyph.cy + 1) / 2), 0, 0);
    square.right = square.left + glyph.cx;
    square.bottom = square.top + glyph.cy;
    if (square.right > q.right || square.bottom > q.bottom)
        return;
    if (hot)
        pDC->Draw3dRect(&square, G().windowColor, G().barShadowColor);
    MenuGlyphImages::DrawCentered(pDC, look.collapsed ? 0 : 7, square, 0);
}

void CLxVisualManager2003::DrawTasksPaneSeparator(CDC* pDC, CLxTasksPaneTask* task, CRect rect, BOOL special,
                                                  BOOL reserved2, BOOL reserved3)
{
    if (!IsRichColor()) {
        CLxVisualManagerXP::DrawTasksPaneSeparator(pDC, task, rect, special, reserved2, reserved3);
        return;
    }
    // A special separator reuses the special caption's colours with its right colour at the top
    // and its left colour at the bottom.
    if (special)
        lxgrad::GradientTopBottom(pDC, rect, tasksPaneSpecialCaptionRightColor, tasksPaneSpecialCaptionLeftColor);
    else
        lxgrad::GradientTopBottom(pDC, rect, tasksPaneSeparatorTopColor, tasksPaneSeparatorBottomColor);
}

void CLxVisualManager2003::DrawTasksPaneGroupFrame(CDC* pDC, CRect rect, BOOL, BOOL)
{
    PenSelector pen(*pDC, &penTasksPaneGroupBorder);
    // The corners use right - 1 and bottom - 1 because a rectangle's far edges lie outside it.
    // LineTo leaves out its end pixel, which the next segment then paints, so the outline closes
    // without gaps.
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
}

void CLxVisualManager2003::DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot,
                                             BOOL reserved)
{
    LxTaskLook look;
    if (task != nullptr)
        LxPanesLookServices().ReadTask(task, look);
    // Only separators are drawn here, as a single line through the middle of the task's rectangle.
    // Ordinary tasks, and a null task if the look's initial value is not a separator, go to the
    // base class.
    if (!look.separator) {
        CLxVisualManagerXP::DrawTasksPaneTask(pDC, task, images, hot, reserved);
        return;
    }
    const int y = look.rect.CenterPoint().y;
    PenSelector pen(*pDC, &penSeparator);
    lxlook::Line(pDC, look.rect.left, y, look.rect.right, y);
}

void CLxVisualManager2003::DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph,
                                                     BOOL highlighted)
{
    // The background reaches topExtension pixels above the button, while the highlight, frame and
    // glyph keep to the original rectangle.
    CRect extended = rect;
    extended.top -= topExtension;
    pDC->FillRect(&extended, &G().brBarFace);
    if (highlighted) {
        // An accent colour of -1 means that none is set, and the highlight fill replaces it.
        // Without rich colours the window colour overrides both, so this test has to come second.
        COLORREF fill = themeAccentColor == (COLORREF)-1 ? highlightFillColor : themeAccentColor;
        if (!IsRichColor())
            fill = G().windowColor;
        pDC->FillSolidRect(&rect, fill);
        lxlook::Frame(pDC, rect, highlightBorderColor);
    } else {
        lxlook::Frame(pDC, rect, G().barShadowColor);
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, 0);
}

// ---- Expand boxes and property lists ----

void CLxVisualManager2003::DrawExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF frameColor)
{
    // Without an open tree theme the general box is drawn, which is the only user of frameColor.
    // With the theme, state 2 stands for expanded and state 1 for collapsed.
    if (themeTree == nullptr) {
        CLxVisualManager::DrawExpandBox(pDC, rect, expanded, frameColor);
        return;
    }
    DrawThemeBackground(themeTree, pDC, 2, expanded ? 2 : 1, rect);
}

COLORREF CLxVisualManager2003::FillNameCell(CDC* pDC, CLxPropertyItem* item, CWnd* control, CRect* rect,
                                            BOOL highlighted)
{
    // The null test on rect guards the dereferences below. The cell is coloured here only if the
    // control uses bar colours and rich colour is on.
    if (!LxPanesLookServices().BarColors(control) || !IsRichColor() || rect == nullptr)
        return CLxVisualManager::FillNameCell(pDC, item, control, rect, highlighted);
    const BOOL enabled = LxPanesLookServices().ItemEnabled(item);
    if (highlighted) {
        FillHighlightedArea(pDC, *rect, &brHighlightFill, nullptr);
        // A disabled item keeps its grey text even when highlighted, so the fill shows the
        // selection and the text still shows the state.
        return enabled ? GetHighlightedMenuItemTextColor(nullptr) : G().grayTextColor;
    }
    pDC->FillRect(rect, &G().brBarFace);
    return enabled ? G().barTextColor : G().grayTextColor;
}

COLORREF CLxVisualManager2003::GetGroupBackgroundColor(CWnd* control)
{
    // Names CLxVisualManager directly, so property list groups keep the general background even if
    // the XP level defines one; GetGroupLineColor does the same for the lines.
    return CLxVisualManager::GetGroupBackgroundColor(control);
}

COLORREF CLxVisualManager2003::GetGroupLineColor(CWnd* control)
{
    return CLxVisualManager::GetGroupLineColor(control);
}
