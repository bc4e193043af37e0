// CLxVisualManager2007: status-bar panes, combo boxes, edits, spin parts, check boxes and tab windows.
#include "uilib/visual/VisualManager2007.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/TabsLookAccess.h"

namespace {

using lxlook::G;

// Paints small controls and tab windows from this look's images, gradients and colours, and hands
// the work to a parent look where these cannot serve. A drawing method typically asks CanDraw
// first and falls back with the arguments it was given, so the parent repeats its own tests on
// them. Tab methods read a snapshot of the window through ReadTabWndLook and branch on its flags;
// flat and 3D tabs then use separate renderers, indexed 0 for tabs at the top and 1 otherwise. A
// colour of -1 means that no colour is set, and callers replace it step by step. Device-context
// state changed on the way is put back before returning.
constexpr UINT kPaneNoBorders = 0x100;
constexpr UINT kPaneStretch = 0x08000000;
constexpr UINT kPaneDisabled = 0x04000000;

// A skinned tab window: none of the shaped or coloured tab styles.
BOOL IsSkinnedTabWnd(const LxTabWndLook& look)
{
    // Flat style and property sheets are not tested here, so a skinned window can still be either;
    // callers that treat those differently must check flatStyle, propertySheet or dialogColors
    // themselves.
    return !look.style4 && !look.style5 && !look.style6Or7 && !look.style8 && !look.style10 && !look.hasTabColors;
}

// A one-pixel frame in a colour, through the draw manager while drawing on glass.
void StyleFrame(CDC* pDC, const CRect& rect, COLORREF color)
{
    // Plain GDI drawing does not set the alpha channel that glass composition relies on, hence the
    // separate path. Off glass, passing the same colour twice turns the 3D rectangle into an even
    // frame.
    if (IsDrawingOnGlass())
        CLxDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, color);
    else
        pDC->Draw3dRect(&rect, color, color);
}

} // namespace

// ---- Status bar ----

void CLxVisualManager2007::DrawStatusBarPaneBorder(CDC* pDC, CLxStatusBar* bar, CRect rect, UINT paneId, UINT style)
{
    // The fallback comes before the style tests, so the parent look gets the style bits untouched
    // and decides about borders itself.
    if (!CanDraw() || statusBarPaneBorderImages.GetImageWell() == nullptr) {
        CLxVisualManager2003::DrawStatusBarPaneBorder(pDC, bar, rect, paneId, style);
        return;
    }
    if (style & kPaneNoBorders)
        return;
    // The stretch pane reaches up to the extended area, which has its own edge.
    CRect extended;
    // The extended area is asked for only when the pane stretches; a stretch pane on a bar without
    // such an area still gets its separator.
    if ((style & kPaneStretch) && LxToolbarLookServices().StatusBarExtendedArea(bar, extended))
        return;
    // Moves the whole rectangle one pixel right without changing its width, so the right-aligned
    // separator image lands one pixel beyond the pane's own right edge.
    rect.OffsetRect(1, 0);
    statusBarPaneBorderImages.DrawInRect(pDC, rect, 0, ImageAlignHorzRight, ImageAlignVertStretch, CRect(), 255);
}

// The disabled colour wins over everything, then comes the pane's own colour, then the normal one.
// A disabled pane with a red text colour is therefore still drawn in statusBarTextDisabledColor.
COLORREF CLxVisualManager2007::GetStatusBarPaneTextColor(CLxStatusBar* bar, LxStatusBarPane* pane)
{
    if (!CanDraw())
        return CLxVisualManager::GetStatusBarPaneTextColor(bar, pane);
    LxStatusPaneLook look;
    LxFrameLookServices().ReadStatusPane(pane, look);
    if (look.style & kPaneDisabled)
        return statusBarTextDisabledColor;
    return look.textColor != (COLORREF)-1 ? look.textColor : statusBarTextNormalColor;
}

// The image sits in the bottom right corner of the rectangle. The bar is only passed on to the
// parent look and may be null, as it is when DrawDialogSizeGrip calls this method.
void CLxVisualManager2007::DrawStatusBarSizeGrip(CDC* pDC, CLxStatusBar* bar, CRect rect)
{
    if (!CanDraw() || statusBarSizeBoxImages.GetCount() == 0) {
        CLxVisualManager2003::DrawStatusBarSizeGrip(pDC, bar, rect);
        return;
    }
    statusBarSizeBoxImages.DrawInRect(pDC, rect, 0, ImageAlignHorzRight, ImageAlignVertBottom, CRect(), 255);
}

void CLxVisualManager2007::DrawDialogSizeGrip(CDC* pDC, CWnd* dialog, CRect rect)
{
    // Only a dialog that draws through the look takes the look's grip; any other keeps the plain one.
    BOOL lookDialog = FALSE;
    // A failed query counts as "no", whatever it may have left in the flag, so the flag is cleared
    // again here.
    if (dialog == nullptr || !LxDialogServices().QueryParentVisualStyle(dialog, &lookDialog))
        lookDialog = FALSE;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // The first call can still end in the parent's grip, when this look cannot draw or has no grip
    // images. The other names the parent class outright to skip this look's version.
    if (lookDialog)
        DrawStatusBarSizeGrip(pDC, nullptr, rect);
    else
        CLxVisualManager2003::DrawStatusBarSizeGrip(pDC, nullptr, rect);
    pDC->SetBkMode(oldMode);
}

// ---- Combo boxes, edits, spin parts, check boxes ----

void CLxVisualManager2007::DrawComboDropButtonFace(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                                   CLxToolbarComboBoxButton* button)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawComboDropButtonFace(pDC, rect, disabled, dropped, highlighted, button);
        return;
    }
    // Three ways to draw follow: the library's combo control, a face image from the chosen
    // renderer, or a gradient with a frame when that renderer has no image. In each, disabled
    // outranks dropped and dropped outranks highlighted, so a button that is both dropped and
    // highlighted uses state 2.
    CLxToolbarLookServices& toolbars = LxToolbarLookServices();
    const BOOL ribbonEdit = button != nullptr && toolbars.ComboButtonIsRibbonEdit(button);
    CLxControlRenderer& renderer = ribbonEdit ? ribbonEditButtonRenderer : comboButtonRenderer;
    if (button != nullptr && toolbars.ComboButtonIsControl(button)) {
        // The library's combo box control keeps its arrow centred in the whole button; without its image the parent
        // look draws it.
        if (!ribbonPushButtonRenderer.IsValid()) {
            CLxVisualManager2003::DrawComboDropButtonFace(pDC, rect, disabled, dropped, highlighted, button);
            return;
        }
        // The background goes down first because the button image is drawn over it. The disabled
        // image has index 6 in this renderer, not 3 as in the renderers used further down.
        pDC->FillRect(&rect, disabled ? &G().brBtnFace : &G().brWindow);
        ribbonPushButtonRenderer.Draw(pDC, rect, disabled ? 6 : dropped ? 2 : highlighted ? 1 : 0, 255);
        MenuGlyphImages::DrawCentered(pDC, 0, rect, disabled ? 1 : 0);
        return;
    }
    if (renderer.IsValid()) {
        // The normal image is always the first: no combo button asks for the ribbon edit's other one (image 5).
        CRect face = rect;
        // Grows the face by one pixel at the top, right and bottom but not at the left:
        // (10,10,30,30) becomes (10,9,31,31). A copy is grown because the arrow is placed later
        // from the original rectangle.
        face.InflateRect(0, 1, 1, 1);
        renderer.Draw(pDC, face, disabled ? 3 : dropped ? 2 : highlighted ? 1 : 0, 255);
    } else {
        COLORREF colors[3];
        // The state passed here uses the same numbers as the image index above, 0 to 3, and the
        // colours come back in the order start, finish, border.
        GetDropButtonColors(ribbonEdit, disabled ? 3 : dropped ? 2 : highlighted ? 1 : 0, colors);
        const COLORREF start = colors[0];
        const COLORREF finish = colors[1];
        const COLORREF border = colors[2];
        CRect fill = rect;
        // A disabled button without a border colour gets no frame, a ribbon edit's too: -1 is no colour, and the
        // frame would be painted in whatever background colour the device context holds.
        if (!(disabled && border == (COLORREF)-1)) {
            // An enabled button's frame lies one pixel outside the rectangle at the top, right and
            // bottom, while a disabled one stays within it.
            CRect frame = rect;
            if (!disabled)
                frame.InflateRect(0, 1, 1, 1);
            StyleFrame(pDC, frame, border);
        }
        // Keeps the gradient off the frame. For (10,10,30,30) a disabled fill is (10,11,29,29)
        // inside a frame of the full rectangle. In the disabled and normal states the fill starts
        // on the frame's left column and covers it; a highlighted or dropped button starts at 11,
        // so its left edge stays visible.
        if (disabled)
            fill.DeflateRect(0, 1, 1, 1);
        else if (highlighted || dropped)
            fill.left++;
        CLxDrawManager(*pDC).FillGradient(fill, start, finish, TRUE);
    }
    // Taking two pixels off the bottom lifts the centred arrow by one pixel.
    rect.bottom -= 2;
    MenuGlyphImages::DrawCentered(pDC, 0, rect, disabled ? 1 : 0);
}

// Looks the colours up in a table whose rows are normal, highlighted, pressed and disabled. The
// state is used as an index without a check, so it must be 0 to 3; a new state needs a row in both
// tables.
void CLxVisualManager2007::GetDropButtonColors(BOOL ribbonEdit, int state, COLORREF (&colors)[3]) const
{
    const COLORREF combo[4][3] = {
        {comboButtonGradientStartNormalColor, comboButtonGradientFinishNormalColor, comboButtonBorderNormalColor},
        {comboButtonGradientStartHighlightedColor, comboButtonGradientFinishHighlightedColor,
         comboButtonBorderHighlightedColor},
        {comboButtonGradientStartPressedColor, comboButtonGradientFinishPressedColor, comboButtonBorderPressedColor},
        {comboButtonGradientStartDisabledColor, comboButtonGradientFinishDisabledColor,
         comboButtonBorderDisabledColor}};
    const COLORREF edit[4][3] = {{ribbonEditButtonGradientStartNormalColor, ribbonEditButtonGradientFinishNormalColor,
                                  ribbonEditButtonBorderNormalColor},
                                 {ribbonEditButtonGradientStartHighlightedColor,
                                  ribbonEditButtonGradientFinishHighlightedColor,
                                  ribbonEditButtonBorderHighlightedColor},
                                 {ribbonEditButtonGradientStartPressedColor, ribbonEditButtonGradientFinishPressedColor,
                                  ribbonEditButtonBorderPressedColor},
                                 {ribbonEditButtonGradientStartDisabledColor,
                                  ribbonEditButtonGradientFinishDisabledColor, ribbonEditButtonBorderDisabledColor}};
    for (int i = 0; i < 3; i++)
        colors[i] = ribbonEdit ? edit[state][i] : combo[state][i];
}

void CLxVisualManager2007::DrawComboFrame(CDC* pDC, CRect rect, BOOL disabled, BOOL dropped, BOOL highlighted,
                                          CLxToolbarComboBoxButton* button)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawComboFrame(pDC, rect, disabled, dropped, highlighted, button);
        return;
    }
    // The frame is drawn one pixel inside the given rectangle on each side. The rectangle is a
    // copy, so the caller's stays as it was.
    rect.DeflateRect(1, 1);
    const COLORREF color = disabled      ? comboBorderDisabledColor
                           : dropped     ? comboBorderPressedColor
                           : highlighted ? comboBorderHighlightedColor
                                         : comboBorderNormalColor;
    StyleFrame(pDC, rect, color);
}

void CLxVisualManager2007::DrawToolbarEditBorder(CDC* pDC, CRect rect, BOOL disabled, BOOL highlighted,
                                                 CLxToolbarEditBoxButton* button)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawToolbarEditBorder(pDC, rect, disabled, highlighted, button);
        return;
    }
    rect.DeflateRect(1, 1);
    StyleFrame(pDC, rect,
               disabled      ? editBorderDisabledColor
               : highlighted ? editBorderHighlightedColor
                             : editBorderNormalColor);
}

void CLxVisualManager2007::FillSpinButtonPart(CDC* pDC, CLxSpinButtonCtrl* spin, CRect rect, BOOL disabled)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::FillSpinButtonPart(pDC, spin, rect, disabled);
        return;
    }
    const COLORREF start = disabled ? comboButtonGradientStartDisabledColor : comboButtonGradientStartNormalColor;
    const COLORREF finish = disabled ? comboButtonGradientFinishDisabledColor : comboButtonGradientFinishNormalColor;
    const COLORREF border = disabled ? comboButtonBorderDisabledColor : comboButtonBorderNormalColor;
    // With a border colour the frame is drawn first and the gradient shrinks by one pixel on each
    // side so as not to cover it. Without one the gradient fills the whole part.
    if (border != (COLORREF)-1) {
        StyleFrame(pDC, rect, border);
        rect.DeflateRect(1, 1);
    }
    CLxDrawManager(*pDC).FillGradient(rect, start, finish, TRUE);
}

CSize CLxVisualManager2007::GetCheckBoxSize()
{
    if (!CanDraw() || !ribbonCheckBoxRenderer.IsValid())
        return CLxVisualManager::GetCheckBoxSize();
    // Leaves one pixel around the image on each side: a 13 by 13 image gives a check box of 15 by
    // 15.
    return ribbonCheckBoxRenderer.GetParams().imageRect.Size() + CSize(2, 2);
}

// ---- Tab windows ----

void CLxVisualManager2007::GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight,
                                        COLORREF& face, COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush,
                                        CBrush*& blackBrush)
{
    // The parent look runs first and fills in every output, so an early return leaves valid
    // values, and both brushes always come from it.
    CLxVisualManager2003::GetTabColors(tabWnd, dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || look.dialogColors)
        return;
    // GetTabColorSet has to fill all six pointers, since they are read without a null check, and
    // in the same order as targets: face, text, dark, dark shadow, light, highlight.
    COLORREF* set[6] = {};
    GetTabColorSet(look.flatStyle, set);
    COLORREF* targets[6] = {&face, &text, &dark, &darkShadow, &light, &highlight};
    for (int i = 0; i < 6; i++) {
        // This value marks a colour that the set does not define, and the parent's colour then
        // stays. It cannot be mistaken for black, because an RGB value has a zero top byte.
        if (*set[i] != 0xFF000000)
            *targets[i] = *set[i];
    }
}

void CLxVisualManager2007::FillTabArea(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    // Any tab window in a dialog keeps the dialog's own area, styled by the look or not.
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || !IsSkinnedTabWnd(look) || look.propertySheet) {
        CLxVisualManager2003::FillTabArea(pDC, rect, tabWnd);
        return;
    }
    if (look.flatStyle) {
        // Image 0 of the flat renderers is the strip behind the tabs; DrawTab takes images 1 and 2
        // of the same renderers for the tabs themselves.
        tabFlatRenderers[look.location == kTabLocationTop ? 0 : 1].Draw(pDC, rect, 0, 255);
        return;
    }
    // Tabs at the bottom swap the two gradient colours, so their strip is the mirror image of one
    // at the top.
    const BOOL bottom = look.location == kTabLocationBottom;
    CLxDrawManager(*pDC).FillGradient(rect, bottom ? barGradientStartColor : barGradientEndColor,
                                      bottom ? barGradientEndColor : barGradientStartColor, TRUE);
}

void CLxVisualManager2007::FillTabScrollButton(CDC* pDC, CRect rect, CLxTabButton* button, CLxBaseTabWnd* tabWnd)
{
    LxTabButtonLook b;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, b);
    // A tab window passed in takes precedence over the one read from the button. With neither, the
    // test below sends the call to the parent look.
    if (tabWnd != nullptr)
        b.tabWnd = tabWnd;
    const LxTabWndLook look = ReadTabWndLook(b.tabWnd);
    CRect strip;
    // The client rectangle is fetched last, so strip is filled only once both window handles are
    // known to be there. A button that is not highlighted always goes to the parent look.
    if (!CanDraw() || b.tabWnd == nullptr || !IsSkinnedTabWnd(look) || look.dialogColors || !b.highlighted ||
        !toolbarButtonRenderer.IsValid() || look.hwnd == nullptr || b.hwnd == nullptr ||
        !::GetClientRect(look.hwnd, &strip)) {
        CLxVisualManager2003::FillTabScrollButton(pDC, rect, button, tabWnd);
        return;
    }
    // A hot button shows the part of the tab strip behind it under the tool-bar button's hot or pressed image.
    if (look.location == kTabLocationTop)
        strip.bottom = look.tabsRect.bottom;
    else
        strip.top = look.tabsRect.top;
    ::MapWindowPoints(look.hwnd, b.hwnd, reinterpret_cast<POINT*>(&strip), 2);
    // The whole strip is painted, clipped to the button, so that its background lines up with the
    // strip around it. With a strip of (0,0,300,24) and a button at (280,4), the mapped strip is
    // (-280,-4,20,20) in button coordinates. The clip is dropped again before the button image is
    // drawn.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    FillTabArea(pDC, strip, b.tabWnd);
    pDC->RestoreDC(saved);
    toolbarButtonRenderer.Draw(pDC, rect, b.pushed ? 2 : 1, 255);
}

void CLxVisualManager2007::DrawTab(CDC* pDC, CRect rectTab, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || !IsSkinnedTabWnd(look)) {
        CLxVisualManager2003::DrawTab(pDC, rectTab, tab, active, tabWnd);
        return;
    }
    const int location = look.location == kTabLocationTop ? 0 : 1;
    const BOOL hot = tab == look.hotTab;
    // A colour set on the tab itself comes first; -1 lets the look choose by state, where active
    // outranks hot.
    COLORREF color = ReadTabLook(tabWnd, tab).textColor;
    if (look.flatStyle) {
        if (color == (COLORREF)-1)
            color = active ? tabFlatTextActiveColor : hot ? tabFlatTextHighlightedColor : tabFlatTextInactiveColor;
        // Taken before the rectangle is adjusted, because the slanted right edge runs about as far
        // sideways as the tab is high.
        const int h = rectTab.Height();
        CPoint points[4];
        // A bottom tab narrows downwards. For (0,0,80,20) the bottom becomes 21 and the corners
        // are (0,22), (0,0), (81,0) and (61,22). The top moves down by one only after the corners
        // are set, so the image starts one row below the outline.
        if (location == 1) {
            rectTab.bottom++;
            points[0] = CPoint(rectTab.left, rectTab.bottom + 1);
            points[1] = CPoint(rectTab.left, rectTab.top);
            points[2] = CPoint(rectTab.right + 1, rectTab.top);
            points[3] = CPoint(rectTab.right - h + 1, rectTab.bottom + 1);
            rectTab.top++;
        } else {
            // A top tab widens downwards: (0,0,80,20) gives (0,21), (0,0), (61,0) and (81,21).
            points[0] = CPoint(rectTab.left, rectTab.bottom + 1);
            points[1] = CPoint(rectTab.left, rectTab.top);
            points[2] = CPoint(rectTab.right - h + 1, rectTab.top);
            points[3] = CPoint(rectTab.right + 1, rectTab.bottom + 1);
        }
        // The outline is combined with the clip already in force, so nothing is painted outside
        // the area the caller allowed. RestoreDC below removes it; without that the tab's text and
        // later tabs would be clipped too.
        const int saved = pDC->SaveDC();
        CRgn outline;
        outline.CreatePolygonRgn(points, 4, WINDING);
        pDC->SelectClipRgn(&outline, RGN_AND);
        tabFlatRenderers[location].Draw(pDC, rectTab, active || hot ? 2 : 1, 255);
        CPen& outer = tabFlatBorderOuterPens[active ? 1 : 0];
        CPen& inner = tabFlatBorderInnerPens[active ? 1 : 0];
        // Only the slanted edge is drawn with pens, an outer line and an inner one beside it. If
        // either pen is missing, both lines are left out.
        if (outer.GetSafeHandle() != nullptr && inner.GetSafeHandle() != nullptr) {
            CPen* oldPen = pDC->SelectObject(&outer);
            if (location == 1) {
                pDC->MoveTo(rectTab.right + 1, rectTab.top);
                pDC->LineTo(rectTab.right - h + 1, rectTab.bottom);
                pDC->SelectObject(&inner);
                pDC->MoveTo(rectTab.right - 1, rectTab.top + 1);
                pDC->LineTo(rectTab.right - h + 1, rectTab.bottom - 1);
            } else {
                pDC->MoveTo(rectTab.right - h, rectTab.top);
                pDC->LineTo(rectTab.right, rectTab.bottom);
                pDC->SelectObject(&inner);
                pDC->MoveTo(rectTab.right - h, rectTab.top + 1);
                pDC->LineTo(rectTab.right - 1, rectTab.bottom);
            }
            pDC->SelectObject(oldPen);
        }
        pDC->RestoreDC(saved);
        // The look's own flat text colour may also be -1, in which case the general bar text
        // colour is used.
        if (color == (COLORREF)-1)
            color = G().barTextColor;
        // Keeps the content of a top tab off the slant: a tab 20 pixels high gives up 10 pixels at
        // the right.
        if (location == 0)
            rectTab.right -= h / 2;
    } else {
        if (color == (COLORREF)-1)
            color = active ? tab3dTextActiveColor : hot ? tab3dTextHighlightedColor : tab3dTextInactiveColor;
        // Image 0 is inactive, 1 inactive and hot, 3 active, 4 active and hot.
        tab3dRenderers[location].Draw(pDC, rectTab, (active ? 3 : 0) + (hot ? 1 : 0), 255);
        // On a property sheet this replaces any colour chosen before, even one set on the tab
        // itself. The dialog text colour is asked for the parent of the tab window.
        if (look.propertySheet)
            color = look.visualManagerMode
                        ? GetDialogTextColor(look.hwnd != nullptr ? CWnd::FromHandle(::GetParent(look.hwnd)) : nullptr)
                        : G().btnTextColor;
    }
    const COLORREF oldColor = pDC->SetTextColor(color);
    DrawTabContent(pDC, rectTab, tab, active, tabWnd, color);
    pDC->SetTextColor(oldColor);
}

void CLxVisualManager2007::FillTab(CDC* pDC, CRect rect, CBrush* brush, int tab, BOOL active, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || !IsSkinnedTabWnd(look) || look.flatStyle || look.dialogColors) {
        CLxVisualManager2003::FillTab(pDC, rect, brush, tab, active, tabWnd);
        return;
    }
    const BOOL hot = tab == look.hotTab;
    // Such a tab has no image in these styles and is left unpainted. The index computed below
    // would be -1 for it, so this return must stay ahead of that step.
    if (styleType <= 19 && !active && !hot)
        return;
    const int base = styleType > 19 ? 1 : 0;
    // Above style 19 the images are numbered as in DrawTab: 0 inactive, 1 inactive and hot, 3
    // active, 4 active and hot. Up to 19 they are 0 inactive and hot, 2 active, 3 active and hot.
    const int index = (active ? base + 2 : base - 1) + (hot ? 1 : 0);
    tab3dRenderers[look.location == kTabLocationTop ? 0 : 1].Draw(pDC, rect, index, 255);
}

// Returns -1 when this look has no colour to offer, and the caller must then choose one, as
// DrawTabGlyphButton does. A tab with its own background but no text colour of its own also gets
// -1, so the look's text colour is not put on a background it was not made for.
COLORREF CLxVisualManager2007::GetTabTextColor(CLxBaseTabWnd* tabWnd, int tab, BOOL active)
{
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || look.dialogColors || look.style8 || look.style10)
        return (COLORREF)-1;
    const LxTabLook item = ReadTabLook(tabWnd, tab);
    if (item.textColor != (COLORREF)-1)
        return item.textColor;
    if (!look.style4 && item.bkColor == (COLORREF)-1)
        return active ? tabTextActiveColor : tabTextInactiveColor;
    return (COLORREF)-1;
}

int CLxVisualManager2007::GetTabExtraOffset(CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || !IsSkinnedTabWnd(look))
        return 0;
    CLxControlRenderer& renderer = look.flatStyle ? tabFlatRenderers[0] : tab3dRenderers[0];
    if (!renderer.IsValid())
        return 0;
    // A flat strip 24 pixels high gives 10; a 3D tab image with a right side of 10 gives 5. The
    // top renderer is consulted even for tabs at the bottom.
    return look.flatStyle ? look.tabsHeight / 2 - 2 : renderer.GetParams().sideSizes.right / 2;
}

BOOL CLxVisualManager2007::FillTabOwnColor(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd)
{
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    if (!CanDraw() || look.propertySheet || look.style4 || look.style5 || look.style6Or7 || look.hasTabColors)
        return CLxVisualManager2003::FillTabOwnColor(pDC, rect, tabWnd);
    // FALSE tells the caller that nothing was painted here; TRUE below means that the area has
    // been filled.
    if (!look.flatStyle)
        return FALSE;
    pDC->FillRect(&rect, &G().brWindow);
    if (look.location == kTabLocationTop) {
        // The line lies one pixel below the tabs: with the rectangle's top at 0 and tabs 24 pixels
        // high, it is drawn at 25.
        const int y = rect.top + look.tabsHeight + 1;
        lxlook::DrawLine(pDC, tabFlatBlackColor, rect.left, y, rect.right, y);
    }
    return TRUE;
}

void CLxVisualManager2007::DrawTabScrollButtonBorder(CDC* pDC, CRect& rect, CLxTabButton* button, UINT drawState,
                                                     CLxBaseTabWnd* tabWnd)
{
    if (!CanDraw()) {
        CLxVisualManager2003::DrawTabScrollButtonBorder(pDC, rect, button, drawState, tabWnd);
        return;
    }
    LxTabButtonLook look;
    if (button != nullptr)
        LxTabWndLookServices().ReadTabButton(button, look);
    // Either source is enough to show the frame: the button's own flags or the draw state. Without
    // a button only the draw state counts.
    if (look.pushed || look.highlighted || (drawState & (ODS_SELECTED | ODS_HOTLIGHT)))
        lxlook::Frame(pDC, rect, G().barDarkShadowColor);
}

void CLxVisualManager2007::DrawTabGlyphButton(CDC* pDC, CRect rect, CLxBaseTabWnd* tabWnd, int glyph, BOOL highlighted,
                                              BOOL pressed, BOOL reserved)
{
    if (!CanDraw()) {
        CLxVisualManagerXP::DrawTabGlyphButton(pDC, rect, tabWnd, glyph, highlighted, pressed, reserved);
        return;
    }
    const LxTabWndLook look = ReadTabWndLook(tabWnd);
    int variant = look.dialogColors ? 5 : 0;
    // A highlighted button is finished here: fill, glyph, then frame, in that order so that the
    // fill does not cover the other two. The text-colour steps below do not apply to it.
    if (highlighted) {
        FillHighlightedArea(pDC, rect, pressed ? &brPressedFill : &brHighlightFill, nullptr);
        MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
        lxlook::Frame(pDC, rect, highlightBorderColor);
        return;
    }
    if (look.style8 || look.style10) {
        MenuGlyphImages::DrawCentered(pDC, 5, rect, MenuGlyphImages::GetVariantForBackground(G().barFaceColor));
        return;
    }
    // The tab is not a parameter: currentTabIndex has to name the tab being drawn at the time of
    // the call, or the glyph takes its colour from the wrong tab.
    const BOOL active = currentTabIndex == look.activeTab;
    COLORREF color = GetTabTextColor(tabWnd, currentTabIndex, active);
    if (look.flatStyle)
        color = active ? tabFlatTextActiveColor : tabFlatTextInactiveColor;
    if (color == (COLORREF)-1)
        color = G().barTextColor;
    // A light text colour switches the glyph to variant 2, replacing the dialog variant as well.
    // All three parts must be above 100: RGB(200,200,200) qualifies, RGB(255,255,90) does not.
    if (GetRValue(color) > 100 && GetGValue(color) > 100 && GetBValue(color) > 100)
        variant = 2;
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, variant);
}

void CLxVisualManager2007::DrawTabHighlight(CDC* pDC, CLxTabWnd* tabWnd, int mode, CRect* rect, int tab, BOOL active,
                                            BOOL highlighted)
{
    CLxBaseTabWnd* base = tabWnd != nullptr ? LxTabWndLookServices().BaseOfTabWnd(tabWnd) : nullptr;
    // The rectangle is tested for null here because it is dereferenced further down. A tab with
    // its own background colour is left to the parent look.
    if (!CanDraw() || rect == nullptr || ReadTabWndLook(base).dialogColors ||
        ReadTabLook(base, tab).bkColor != (COLORREF)-1) {
        CLxVisualManager2003::DrawTabHighlight(pDC, tabWnd, mode, rect, tab, active, highlighted);
        return;
    }
    // Highlighted outranks active, so an active tab under the mouse uses image 1, not 2. Modes
    // other than 0 and 1 draw nothing here.
    const UINT index = highlighted ? 1 : (active ? 2 : 0);
    if (mode == 0)
        tabDotEllipseRenderer.FillInterior(pDC, *rect, ImageAlignHorzCenter, ImageAlignVertCenter, index);
    else if (mode == 1)
        tabDotRectangleRenderer.Draw(pDC, *rect, index);
}
