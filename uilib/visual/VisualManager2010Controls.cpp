// CLxVisualManager2010: push buttons, lists, trees, separators and grids in the backstage and bar colours; outlook
// tool bars, message-bar buttons, planner captions and the ribbon's panel spacing.
#include "uilib/visual/VisualManager2010.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/visual/ButtonPlacementServices.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"
#include "uilib/visual/VisualThemes.h"

namespace {

using lxlook::G;

// The strip's first image repeated from the left across a band, the last one cut at the band's end.
void TileStripAcross(CDC* pDC, CLxToolBarImages& strip, CRect band)
{
    const int width = strip.GetImageSize().cx;
    // A width of 0 would keep x from advancing, and the loop would not end.
    if (width <= 0)
        return;
    for (int x = band.left; x < band.right; x += width) {
        // A band from 0 to 25 with images 10 wide gives pieces 0-10, 10-20 and 20-25. The source
        // rectangle is cut to the same 5 as the last piece, so that piece is cropped and not
        // squeezed.
        const CRect piece(x, band.top, (std::min)(x + width, (int)band.right), band.bottom);
        strip.DrawInRect(pDC, piece, 0, ImageAlignHorzLeft, ImageAlignVertStretch,
                         CRect(0, 0, piece.Width(), strip.GetImageSize().cy));
    }
}

// A caption bar's record when it is a message bar with its own background colour.
BOOL OwnColouredMessageBar(CLxCaptionBar* bar, LxBarLook& look)
{
    // The order matters: look is filled by ReadCaptionBar, and its fields are tested only after
    // that succeeds. Callers may use look only when the answer is TRUE; a background of -1 means
    // the bar has no colour of its own.
    return bar != nullptr && LxFrameLookServices().ReadCaptionBar(bar, look) && look.messageBarMode &&
           look.backColor != (COLORREF)-1;
}

// The clip region a scope adds to a DC, the DC's own clip restored afterwards.
class ClipScope {
public:
    // RGN_AND intersects the region with the present clip, so the scope can narrow the drawing
    // area but not widen it. SaveDC keeps the whole DC state, so other settings changed within the
    // scope are undone with the clip.
    ClipScope(CDC& dc, CRgn& region) : dc(dc), saved(dc.SaveDC()) { dc.SelectClipRgn(&region, RGN_AND); }
    ~ClipScope() { dc.RestoreDC(saved); }
    // A copy would restore the same saved state a second time.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    CDC& dc;
    int saved;
};

} // namespace

// ---- Push buttons, lists, trees and separators ----

BOOL CLxVisualManager2010::DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor)
{
    // The null test stands before the service call that reads the button. The renderer is valid
    // only when the document supplied its BUTTON_PUSH image; otherwise even a backstage button
    // gets the 2007 face.
    if (!CanDraw() || !backstagePushButton.IsValid() || button == nullptr ||
        !LxControlLookServices().ButtonBackstageMode(button))
        return CLxVisualManager2007::DrawButtonFace(pDC, rect, button, textColor);
    return DrawPushButtonFace(pDC, rect, button, backstagePushButton, textColor);
}

COLORREF CLxVisualManager2010::DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect,
                                                        BOOL highlighted, BOOL selected)
{
    const COLORREF text =
        CLxVisualManager2007::DrawListBoxItemSelection(pDC, listBox, item, rect, highlighted, selected);
    // The base has already painted the selection and chosen the text colour; the first list icon
    // is then laid over it at the right edge, so the order of the two cannot be swapped.
    if (CanDraw() && selected && listBox != nullptr && LxControlLookServices().ListBoxBackstageHighlighting(listBox)) {
        rect.DeflateRect(0, 1);
        backstageListIcons.DrawInRect(pDC, rect, 0, ImageAlignHorzRight, ImageAlignVertCenter);
    }
    return text;
}

void CLxVisualManager2010::DrawStyledSeparator(CDC* pDC, CWnd* window, CRect rect, BOOL horizontal, int reserved1,
                                               int reserved2)
{
    if (!CanDraw() || window == nullptr || !LxControlLookServices().WindowBackstageMode(window)) {
        CLxVisualManager2007::DrawStyledSeparator(pDC, window, rect, horizontal, reserved1, reserved2);
        return;
    }
    // The whole rectangle is whitened before it is narrowed to the line, so the area on both sides
    // of the line is covered too.
    if (window->GetSafeHwnd() != nullptr)
        pDC->FillRect(&rect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    if (horizontal) {
        if (rect.Height() > 1) {
            // The line is one pixel high in the middle: top 10 and bottom 15 become 12 and 13. A
            // height of 1 or less is left as it is.
            rect.top += rect.Height() / 2;
            rect.bottom = rect.top + 1;
        }
        TileStripAcross(pDC, backstageSeparatorHorz, rect);
        return;
    }
    if (rect.Width() > 1) {
        rect.left += rect.Width() / 2;
        rect.right = rect.left + 1;
    }
    // The vertical line stretches one image over the full height, where the horizontal one repeats
    // its image.
    backstageSeparatorVert.DrawInRect(pDC, rect, 0, ImageAlignHorzCenter, ImageAlignVertStretch);
}

COLORREF CLxVisualManager2010::GetTreeBackgroundColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused)
{
    if (!CanDraw())
        return CLxVisualManager2007::GetTreeBackgroundColor(tree, selected, focused);
    if (!selected)
        return toolbarGradientLightColor;
    // The highlighted background needs both selection and focus; a selected item in an unfocused
    // tree gets the bar face colour. GetTreeTextColor tests the same pair, and the two must stay
    // in step for the text to suit its background.
    return focused ? ribbonEditButtonGradientStartHighlightedColor : G().barFaceColor;
}

COLORREF CLxVisualManager2010::GetTreeTextColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused)
{
    if (!CanDraw())
        return CLxVisualManager2007::GetTreeTextColor(tree, selected, focused);
    return selected && focused ? toolbarTextHighlightedColor : G().barTextColor;
}

COLORREF CLxVisualManager2010::GetListItemBackgroundColor(CWnd* list, BOOL selected)
{
    // The fallback goes straight to the XP look, unlike the tree methods above, which fall back to
    // the 2007 look.
    if (!CanDraw())
        return CLxVisualManagerXP::GetListItemBackgroundColor(list, selected);
    return selected ? ribbonEditButtonGradientStartHighlightedColor : toolbarGradientLightColor;
}

// ---- Grid and report selection, grid lines ----

COLORREF CLxVisualManager2010::FillGridItemSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                                     BOOL activeItem, BOOL sortedColumn)
{
    // The root manager paints the selection; the code after it only decides which text colour to
    // return. The active item keeps the root's answer.
    const COLORREF text = CLxVisualManager::FillGridItemSelection(grid, pDC, rect, selected, activeItem, sortedColumn);
    if (!CanDraw() || !selected || activeItem)
        return text;
    const LxGridLook look = ReadGridLook(grid);
    // The selection in the bar-face colours answers the menu bar's text colour instead of the bar's.
    return !look.focused && look.inFrame ? menuBarTextNormalColor : text;
}

COLORREF CLxVisualManager2010::GetGridLineColor(CLxGridCtrl* grid)
{
    if (!CanDraw() || grid == nullptr || !ReadGridLook(grid).gridLines)
        return CLxVisualManager2007::GetGridLineColor(grid);
    // Only Silver and Black have a line colour of their own; Blue and any other stored number take
    // the 2007 look's.
    switch (GetStyle()) {
    case Style2010Silver: return G().barShadowColor;
    case Style2010Black: return toolbarGradientDarkColor;
    default: return CLxVisualManager2007::GetGridLineColor(grid);
    }
}

COLORREF CLxVisualManager2010::FillReportRowSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected,
                                                      BOOL groupRow)
{
    const COLORREF text = CLxVisualManager::FillReportRowSelection(grid, pDC, rect, selected, groupRow);
    if (!CanDraw() || !selected)
        return text;
    // Only the bars' text colour the base answers turns into the menu bar's; its report-highlight colour stands.
    return text == G().barTextColor ? menuBarTextNormalColor : text;
}

// ---- Outlook tool bars and message bars ----

void CLxVisualManager2010::FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state)
{
    if (!CanDraw() || !outlookPageButtonRenderer.IsValid() ||
        LxButtonPlacementServices().BarKindOf(button) != LxButtonOnOutlookBar) {
        CLxVisualManager2007::FillButtonBackground(pDC, button, rect, state);
        return;
    }
    const UINT style = ReadToolbarButtonLook(button).style;
    const BOOL checked = (style & kTbbsChecked) != 0;
    // A button neither highlighted nor checked is left unpainted, so the bar's background shows
    // through.
    if (state != ButtonsIsHighlighted && !checked)
        return;
    rect.DeflateRect(0, 2);
    // Checked wins over pressed: checked and pressed gives image 3, highlighted and pressed gives
    // 4, highlighted alone gives 1.
    const int index = checked ? 3 : (style & kTbbsPressed) != 0 ? 4 : 1;
    outlookPageButtonRenderer.Draw(pDC, rect, index);
}

COLORREF CLxVisualManager2010::FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed,
                                                    BOOL highlighted, BOOL disabled, BOOL hasMenu, BOOL isClose)
{
    LxBarLook look;
    if (!CanDraw() || !OwnColouredMessageBar(bar, look))
        return CLxVisualManager2007::FillCaptionBarButton(pDC, bar, rect, pressed, highlighted, disabled, hasMenu,
                                                          isClose);
    const COLORREF border = CLxDrawManager::ScaleColor(look.backColor, 80);
    // A close button without the highlight returns before anything is painted, even when pressed,
    // and answers the border colour.
    if (isClose && !highlighted)
        return border;
    // The inner block ends the clip before the outline is drawn, so the border is not cut by the
    // fill's region. The drawing manager is declared after the clip and is therefore destroyed
    // while the clip still holds.
    if (pressed || highlighted) {
        CRgn round;
        round.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
        ClipScope clip(*pDC, round);
        // The darker pair needs both pressed and highlighted; a button with only one of them gets
        // the lighter gradient.
        const BOOL down = pressed && highlighted;
        CLxDrawManager dm(*pDC);
        dm.FillGradient(rect, CLxDrawManager::ScaleColor(look.backColor, down ? 95 : 105),
                        CLxDrawManager::ScaleColor(look.backColor, down ? 100 : 170), TRUE);
    }
    {
        // Locals are destroyed in reverse order, so the selectors go before the pen, which must
        // not be deleted while selected. The null brush stops RoundRect from filling over the
        // gradient.
        CPen pen(PS_SOLID, 1, border);
        PenSelector selectedPen(*pDC, &pen);
        ObjectSelector hollow(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
        pDC->RoundRect(&rect, CPoint(5, 5));
    }
    if (isClose)
        return 0;
    // A disabled button answers -1, which is not a real colour, so the caller must test for it
    // before setting a text colour.
    return disabled ? (COLORREF)-1 : look.textColor;
}

// ---- Planner captions and header cells ----

COLORREF CLxVisualManager2010::DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected,
                                                  BOOL noBorder, BOOL vertical, BOOL reserved)
{
    if (!CanDraw())
        return CLxVisualManager2007::DrawPlannerCaption(pDC, view, rect, today, selected, noBorder, vertical, reserved);
    const LxPlannerViewLook look = ReadPlannerViewLook(view);
    // In a month view with plannerPart set nothing is painted; only the text colour is answered.
    if (look.monthView && plannerPart != 0)
        return plannerNcTextColor;
    // Other days leave an edge unpainted: the bottom row in a month view, the left column in a day
    // view, and the top row too when several are shown. There a rectangle 0,0 to 100,20 is filled
    // from 1,1.
    if (!today) {
        if (look.monthView) {
            rect.bottom--;
        } else if (look.dayView) {
            rect.left++;
            if (look.multiView)
                rect.top++;
        }
        CBrush brush(GetPlannerHourColor(view, FALSE, FALSE));
        pDC->FillRect(&rect, &brush);
        return 0;
    }
    FillPlannerTodayCaption(pDC, rect, vertical);
    const COLORREF border = plannerTodayBorderColor;
    if (border != kPlannerNoColor && !noBorder) {
        // Outside the month view the frame reaches one pixel beyond the caption on each side, so
        // 10 to 50 is framed from 9 to 51. The fill above keeps the original width.
        if (!look.monthView)
            rect.InflateRect(1, 0);
        pDC->Draw3dRect(&rect, border, border);
    }
    return 0;
}

void CLxVisualManager2010::DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect)
{
    if (!CanDraw()) {
        CLxVisualManager2007::DrawPlannerHeaderCell(pDC, view, rect);
        return;
    }
    const LxPlannerViewLook look = ReadPlannerViewLook(view);
    CBrush fill(look.monthView ? plannerNcAreaColor : GetPlannerSeparatorColor(view));
    pDC->FillRect(&rect, &fill);
    // Only the day view's cell at the view's left edge goes on, to have its first pixel column
    // repainted in the hour colour over the fill just made.
    if (!look.dayView || rect.left != look.viewLeft)
        return;
    CRect column(rect.left, rect.top, rect.left + 1, rect.bottom);
    if (look.multiView)
        column.top++;
    CBrush hour(GetPlannerHourColor(view, FALSE, FALSE));
    pDC->FillRect(&column, &hour);
}

// ---- Ribbon ----

int CLxVisualManager2010::GetRibbonPanelSpacing(CLxRibbonCategory* category)
{
    // A null category is answered with 0 here and does not reach the root manager.
    return category == nullptr ? 0 : CLxVisualManager::GetRibbonPanelSpacing(category);
}

// ---- Colour themes of graphics-drawn elements ----

void CLxVisualManager2010::GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme)
{
    // The 2007 look fills the record first, and only the brushes set below are replaced. Black
    // sets both, dark in brush1 and light in brush2; other styles set brush1 to light and keep the
    // inherited brush2.
    CLxVisualManager2007::GetCaptionedVisualTheme(theme);
    if (!CanDraw())
        return;
    const CLxGraphicsColor light(toolbarGradientLightColor, 1.0);
    if (GetStyle() == Style2010Black) {
        theme.brush2.SetColor(light, 1.0);
        theme.brush1.SetColor(CLxGraphicsColor(toolbarGradientDarkColor, 1.0), 1.0);
    } else {
        theme.brush1.SetColor(light, 1.0);
    }
}
