// CLxVisualManager2007: mini-frame captions and borders, navigation-pane buttons, caption bars as message bars,
// message-box colours and the tasks pane.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>

namespace {

using lxlook::G;

// A null frame yields a default-built look, so callers test its fields without a null check of
// their own and the defaults decide what such a frame looks like.
LxMiniFrameLook ReadMiniFrameOf2007(CLxMiniFrameWnd* frame)
{
    LxMiniFrameLook look;
    if (frame != nullptr)
        LxFrameLookServices().ReadMiniFrame(frame, look);
    return look;
}

} // namespace

// ---- Mini frames ----

COLORREF CLxVisualManager2007::FillMiniFrameCaption(CDC* pDC, CRect rect, CLxMiniFrameWnd* frame, BOOL active)
{
    if (!CanDraw())
        return CLxVisualManagerXP::FillMiniFrameCaption(pDC, rect, frame, active);
    // A mini frame that holds a toolbar gets the flat inactive brush and text colour whatever
    // `active` says; only the other mini frames reach the gradient below.
    if (ReadMiniFrameOf2007(frame).holdsToolBar) {
        pDC->FillRect(&rect, &G().brInactiveCaption);
        return G().inactiveCaptionTextColor;
    }
    const COLORREF base = active ? G().activeCaptionColor : G().inactiveCaptionColor;
    // The second gradient colour is derived from the first, with factor 95 for an active caption
    // and 115 for an inactive one. The order of the two also flips: an active caption runs from
    // base to shade, an inactive one from shade to base.
    const COLORREF shade = CLxDrawManager::ScaleColor(base, active ? 95 : 115);
    CLxDrawManager dm(*pDC);
    if (active)
        dm.FillGradient(rect, base, shade, TRUE);
    else
        dm.FillGradient(rect, shade, base, TRUE);
    return active ? G().captionTextColor : G().inactiveCaptionTextColor;
}

// Paints the border in two passes, for tasks-pane mini frames and for floating toolbars alike. The
// first pass lays the caption brush over the border bands, and the second lays the bar face over
// them further in. Callers test CanDraw first, since nothing here falls back to a parent look.
void CLxVisualManager2007::DrawFloatingBorderBands(CDC* pDC, CRect rect, CRect borderSizes)
{
    {
        // The inner block ends this selector's life before the next one selects its brush on the
        // same device context.
        ObjectSelector outer(pDC->GetSafeHdc(), brFloatingCaption.GetSafeHandle());
        lxlook::PatBands(pDC, rect, borderSizes, 0);
    }
    // Moving the rectangle in by two pixels keeps the second pass off the outermost two, which
    // stay in the caption brush as an outline.
    rect.InflateRect(-2, -2);
    borderSizes.InflateRect(-2, -2);
    ObjectSelector face(pDC->GetSafeHdc(), G().brBarFace.GetSafeHandle());
    const int width = rect.Width();
    const int height = rect.Height();
    // The side bands start one row down and the top and bottom bands leave out one column at
    // either end. The side bands do run to the last row, so just the two top corner pixels keep
    // the first pass's brush, which softens those corners.
    pDC->PatBlt(rect.left, rect.top + 1, borderSizes.left, height - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, width - 2, borderSizes.top, PATCOPY);
    pDC->PatBlt(rect.right - borderSizes.right, rect.top + 1, borderSizes.right, height - 1, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - borderSizes.bottom, width - 2, borderSizes.bottom, PATCOPY);
}

void CLxVisualManager2007::DrawMiniFrameBorder(CDC* pDC, CLxMiniFrameWnd* frame, CRect rect, CRect borderSizes)
{
    // Only a mini frame with a tasks pane gets the two-colour bands. Others, and a null frame as
    // long as the look's default for `tasksPane` is false, go to the XP look.
    if (!CanDraw() || !ReadMiniFrameOf2007(frame).tasksPane) {
        CLxVisualManagerXP::DrawMiniFrameBorder(pDC, frame, rect, borderSizes);
        return;
    }
    DrawFloatingBorderBands(pDC, rect, borderSizes);
}

void CLxVisualManager2007::DrawFloatingToolbarBorder(CDC* pDC, CLxBaseToolBar* bar, CRect rect, CRect borderSizes)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawFloatingToolbarBorder(pDC, bar, rect, borderSizes);
        return;
    }
    DrawFloatingBorderBands(pDC, rect, borderSizes);
}

// ---- Navigation pane ----

void CLxVisualManager2007::FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                 COLORREF& textColor)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillOutlookPageButton(pDC, rect, highlighted, pressed, textColor);
        return;
    }
    if (outlookPageButtonRenderer.IsValid()) {
        // Image order in the renderer: 0 normal, 1 highlighted, 2 pressed, 3 pressed and
        // highlighted.
        outlookPageButtonRenderer.Draw(pDC, rect, pressed ? (highlighted ? 3 : 2) : (highlighted ? 1 : 0));
    } else {
        // Without a renderer the same four states choose gradient colours instead. The bar
        // gradient is the normal state, and the pressed state without highlight runs its checked
        // gradient from the bottom colour to the top colour, the reverse of the other two.
        COLORREF start = barGradientStartColor;
        COLORREF finish = barGradientEndColor;
        if (pressed && highlighted) {
            start = pressedGradientTopColor;
            finish = pressedGradientBottomColor;
        } else if (pressed) {
            start = checkedGradientBottomColor;
            finish = checkedGradientTopColor;
        } else if (highlighted) {
            start = highlightGradientTopColor;
            finish = highlightGradientBottomColor;
        }
        CLxDrawManager(*pDC).FillGradient(rect, start, finish, TRUE);
    }
    // Pressed outranks highlighted here, so a button that is both takes the pressed text colour
    // although its fill has a state of its own.
    textColor = pressed       ? outlookPageButtonTextPressedColor
                : highlighted ? outlookPageButtonTextHighlightedColor
                              : outlookPageButtonTextNormalColor;
    // Black or white where the style's colour hardly shows on the fill (2007 Black drew white on pale yellow and
    // orange): issue 98, item 8.
    const CPoint centre = rect.CenterPoint();
    // This has to follow the fill, because the colour is judged against what is painted at these
    // points. They lie three pixels inside the edges, clear of a border: for a button of 100 by 30
    // at the origin they are (3,15), (50,15), (96,15), (50,3) and (50,26).
    textColor = ReadableTextColor(pDC, textColor,
                                  {CPoint(rect.left + 3, centre.y), centre, CPoint(rect.right - 4, centre.y),
                                   CPoint(centre.x, rect.top + 3), CPoint(centre.x, rect.bottom - 4)});
}

void CLxVisualManager2007::DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawOutlookPageButtonBorder(pDC, rect, highlighted, pressed);
        return;
    }
    pDC->Draw3dRect(&rect, G().btnHighlightColor, toolbarBottomLineColor);
}

void CLxVisualManager2007::FillOutlookBottomBar(CDC* pDC, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2003::FillOutlookBottomBar(pDC, rect);
        return;
    }
    // A valid renderer supplies the whole bar, so the gradient, the tear-off image and the two
    // edge lines below belong to the fallback alone.
    if (outlookSplitterRenderer.IsValid()) {
        outlookSplitterRenderer.Draw(pDC, rect, 0);
        return;
    }
    CLxDrawManager(*pDC).FillGradient(rect, captionGradientDarkColor, captionGradientLightColor, TRUE);
    // The image is centred in a copy moved down by one row, which leaves `rect` itself in place
    // for the edge lines.
    CRect tear = rect;
    tear.OffsetRect(0, 1);
    tearOffImages.DrawInRect(pDC, tear, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(), 255);
    ObjectSelector pen(pDC->GetSafeHdc(), penToolbarBottomLine.GetSafeHandle());
    lxlook::Line(pDC, rect.left, rect.top, rect.right, rect.top);
    // The bottom of a rectangle is exclusive, so its last visible row is `rect.bottom - 1`.
    lxlook::Line(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}

void CLxVisualManager2007::FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor)
{
    // The 2003 look paints the caption in either case. The text colour it sets is then replaced,
    // so this call has to come first.
    CLxVisualManager2003::FillOutlookPageCaption(pDC, rect, textColor);
    if (CanDraw())
        textColor = outlookCaptionTextColor;
}

COLORREF CLxVisualManager2007::FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed,
                                                        BOOL checked)
{
    // The parent paints the button and its answer stands for highlighted and pressed buttons. Only
    // the resting states get a text colour from this style, with one for checked buttons and one
    // for the rest.
    const COLORREF text = CLxVisualManager2003::FillOutlookToolbarButton(pDC, rect, highlighted, pressed, checked);
    if (!CanDraw() || highlighted || pressed)
        return text;
    return checked ? outlookCaptionTextColor : menuBarTextNormalColor;
}

// ---- Caption bars and message boxes ----

COLORREF CLxVisualManager2007::GetCaptionBarTextColor(CLxCaptionBar* bar)
{
    if (!CanDraw())
        return CLxVisualManager::GetCaptionBarTextColor(bar);
    LxBarLook look;
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    // With a null bar the default-built look decides which of the two colours is returned.
    return look.messageBarMode ? captionBarMessageTextColor : captionBarTextColor;
}

void CLxVisualManager2007::FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillCaptionBarMessageBackground(pDC, bar, rect);
        return;
    }
    LxBarLook look;
    if (bar != nullptr)
        LxFrameLookServices().ReadCaptionBar(bar, look);
    // A bar with a back colour of its own has its gradient end and its frame derived from that
    // colour, with factors 150 and 80. `kNone` means that no colour was set, and then the global
    // bar face, white and the dark shadow are used.
    const BOOL own = look.backColor != lxlook::kNone;
    const COLORREF start = own ? look.backColor : G().barFaceColor;
    const COLORREF finish = own ? CLxDrawManager::ScaleColor(look.backColor, 150) : RGB(255, 255, 255);
    const COLORREF frame = own ? CLxDrawManager::ScaleColor(look.backColor, 80) : G().barDarkShadowColor;
    CLxDrawManager(*pDC).FillGradient(rect, start, finish, TRUE);
    lxlook::Frame(pDC, rect, frame);
}

// The returned brush is a member of this manager, so callers may paint with it but must not delete
// it. `lineColor` is optional and is written only when it is not null.
CBrush* CLxVisualManager2007::GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor)
{
    if (!CanDraw())
        return CLxVisualManagerXP::GetMessageBoxButtonAreaBrush(messageBox, lineColor);
    if (lineColor != nullptr)
        *lineColor = G().barDarkShadowColor;
    return &dialogButtonsAreaBrush;
}

COLORREF CLxVisualManager2007::GetMessageBoxInstructionTextColor(CWnd* messageBox)
{
    if (!CanDraw())
        return CLxVisualManager::GetMessageBoxInstructionTextColor(messageBox);
    return G().barTextColor;
}

// ---- Tasks pane ----

namespace {

// Group-caption text offsets of the base look, before the scale of the screen.
constexpr int kBaseCaptionOffsetX = 13;
constexpr int kBaseCaptionOffsetY = 7;

} // namespace

// Works in layers: fill, frame, icon, text, then the collapse glyph, each drawn over the one
// before. A null group goes to the 2003 look, since everything below depends on the look read from
// the group.
void CLxVisualManager2007::DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL reserved,
                                                     BOOL canCollapse)
{
    if (!CanDraw() || group == nullptr) {
        CLxVisualManager2003::DrawTasksPaneGroupCaption(pDC, group, hot, reserved, canCollapse);
        return;
    }
    LxTasksGroupLook look;
    LxPanesLookServices().ReadTasksGroup(group, look);
    // `caption` is a working copy whose left edge may move past the expand box. The frame and the
    // glyph use `look.caption`, which keeps the full extent.
    CRect caption = look.caption;
    CLxDrawManager dm(*pDC);
    if (look.toolBoxMode) {
        const COLORREF light = CLxDrawManager::ScaleColor(toolbarGradientDarkColor, 120);
        // The fill stays one pixel inside the caption and stops one row early, and that row is
        // then filled with the gradient's end colour. For a caption from row 0 to 20 the gradient
        // covers rows 1 to 17 and the single line is row 18.
        CRect inner = caption;
        inner.DeflateRect(1, 1);
        inner.bottom--;
        dm.FillGradient(inner, CLxDrawManager::ScaleColor(toolbarGradientDarkColor, 105), light, TRUE);
        pDC->FillSolidRect(caption.left + 1, inner.bottom, caption.Width() - 2, 1, light);
        if (canCollapse) {
            const int box = g_globalUtils.ScaleByDPI(9);
            // The box starts with no size and is given its width and height from the scaled side.
            // With a side of 9 and a centre at row 10 it runs from 6 to 15.
            CRect boxRect(inner.left + 6, inner.CenterPoint().y - box / 2, 0, 0);
            boxRect.right = boxRect.left + box;
            boxRect.bottom = boxRect.top + box;
            DrawExpandBox(pDC, boxRect, !look.collapsed, G().barTextColor);
            // The icon test and the text position use the reduced caption, so both make way for
            // the box.
            caption.left = boxRect.right + 6;
        }
    } else {
        const BOOL special = look.special;
        const COLORREF dark =
            hot ? (special ? taskSpecialGroupCaptionDarkHighlightedColor : taskGroupCaptionDarkHighlightedColor)
                : (special ? tasksPaneSpecialCaptionLeftColor : tasksPaneCaptionLeftColor);
        const COLORREF light =
            hot ? (special ? taskSpecialGroupCaptionLightHighlightedColor : taskGroupCaptionLightHighlightedColor)
                : (special ? tasksPaneSpecialCaptionRightColor : tasksPaneCaptionRightColor);
        // Style types above 19 get a gradient that goes from dark to light and back to dark, and
        // lower ones a plain run from light to dark.
        if (styleType > 19)
            dm.FillSplitGradient(caption, dark, light, light, dark, TRUE, 50);
        else
            dm.FillGradient(caption, light, dark, TRUE);
    }
    CRect frame = look.caption;
    // Outside tool-box mode the frame is one row taller than the filled caption.
    if (!look.toolBoxMode)
        frame.bottom++;
    lxlook::Frame(pDC, frame, tasksPaneGroupBorderColor);

    const CRect q = look.caption;
    // The room for the icon is what the expand box leaves of the caption.
    const BOOL iconShown = look.icon != nullptr && look.iconSize.cx < caption.Width() - caption.Height();
    if (iconShown)
        DrawTasksPaneGroupIcon(pDC, group, 5, hot, reserved, canCollapse);
    COLORREF text = G().barTextColor;
    // Tool-box captions keep the bar text colour. Otherwise a colour set on the group wins over
    // the style's, and `kNone` marks it as unset. The hot text colour also needs `canCollapse`,
    // whereas the hot fill above depends on `hot` alone.
    if (!look.toolBoxMode) {
        if (canCollapse && hot)
            text = look.hotTextColor != lxlook::kNone ? look.hotTextColor
                                                      : (look.special ? taskSpecialGroupCaptionTextHighlightedColor
                                                                      : taskGroupCaptionTextHighlightedColor);
        else
            text = look.textColor != lxlook::kNone
                       ? look.textColor
                       : (look.special ? taskSpecialGroupCaptionTextColor : taskGroupCaptionTextColor);
    }
    // The base look's default offsets, not the gradient look's 3 and 3 that this look inherits for its fall-back.
    const int offsetX =
        look.pane.captionOffsetX != -1 ? look.pane.captionOffsetX : g_globalUtils.ScaleByDPI(kBaseCaptionOffsetX);
    // An offset of -1 in the pane means not set. Any other value is used as it stands, without
    // scaling.
    const int offsetY =
        look.pane.captionOffsetY != -1 ? look.pane.captionOffsetY : g_globalUtils.ScaleByDPI(kBaseCaptionOffsetY);
    // With an icon 16 wide the text starts 16 + 5 + 5 = 26 pixels after `caption.left`; without
    // one and with an offset of 13 it starts after 18.
    CRect textRect(caption.left + (iconShown ? look.iconSize.cx + 5 : offsetX) + 5, q.top + offsetY, 0, q.bottom);
    // A collapsible caption gives up a square as wide as it is high at the right for the glyph.
    // The maximum keeps the right edge from falling left of the text start when the caption is
    // very narrow.
    textRect.right = std::max<int>(textRect.left, q.right - (canCollapse ? q.Height() : offsetX));
    {
        FontSelector font(*pDC, &G().boldFont);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldText = pDC->SetTextColor(text);
        pDC->DrawText(look.name, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        pDC->SetTextColor(oldText);
        pDC->SetBkMode(oldMode);
    }
    // Tool-box groups already show their state in the expand box, and a group without a name gets
    // no glyph.
    if (!canCollapse || look.name.IsEmpty() || look.toolBoxMode)
        return;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // Centres the glyph in the square at the right end. For a caption of 200 by 24 at the origin
    // and a glyph of 9 by 9, left is 200 - 12 - 5 = 183 and top is 24 - 12 - 5 = 7. The maximum
    // stops the glyph from leaving a small caption at the left or top, and the test further down
    // drops it if it then sticks out at the right or bottom.
    CRect square(std::max<int>(q.left, q.right - (q.Height() + 1) / 2 - (glyph.cx + 1) / 2),
                 std::max<int>(q.top, q.bottom - (q.Height() + 1) / 2 - (glyph.cy + 1) / 2), 0, 0);
    square.right = square.left + glyph.cx;
    square.bottom = square.top + glyph.cy;
    if (square.right > q.right || square.bottom > q.bottom)
        return;
    if (hot)
        pDC->Draw3dRect(&square, G().windowColor, G().barShadowColor);
    MenuGlyphImages::Draw(pDC, look.collapsed ? 0 : 7, square.TopLeft(), 0);
}

void CLxVisualManager2007::DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot,
                                             BOOL reserved)
{
    LxTaskLook look;
    if (task != nullptr)
        LxPanesLookServices().ReadTask(task, look);
    // Only separators are drawn here; ordinary tasks stay with the 2003 look even when this style
    // can draw.
    if (!CanDraw() || !look.separator) {
        CLxVisualManager2003::DrawTasksPaneTask(pDC, task, images, hot, reserved);
        return;
    }
    const int middle = look.rect.CenterPoint().y;
    // A line one pixel high at mid-height. Its colours go from the group area to the border colour
    // and back, so that it fades out at both ends.
    const CRect line(look.rect.left, middle, look.rect.right, middle + 1);
    CLxDrawManager(*pDC).FillSplitGradient(line, tasksPaneGroupAreaColor, tasksPaneGroupBorderColor,
                                           tasksPaneGroupBorderColor, tasksPaneGroupAreaColor, FALSE, 50);
}

void CLxVisualManager2007::DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph,
                                                     BOOL highlighted)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawTasksPaneScrollButton(pDC, rect, topExtension, glyph, highlighted);
        return;
    }
    // `rect` is a reference to the caller's rectangle, so the extra row at the top is added to a
    // copy. `topExtension` matters only to the fallback.
    CRect button = rect;
    button.top--;
    taskPaneScrollButtonRenderer.Draw(pDC, button, highlighted ? 1 : 0);
    MenuGlyphImages::DrawCentered(pDC, glyph, button, 0);
}
