// CLxVisualManager, base look: outlook bar, header, list boxes, combo lists, list and tree controls, tasks
// pane, property-sheet list, expand boxes and property-control areas.
#include "uilib/visual/VisualManager.h"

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

using lxlook::kNone;

using lxlook::Line;

// The header's colours: the dialog (button) colours in a dialog or without visual-manager mode.
struct HeaderColors
{
    COLORREF shadow;
    COLORREF highlight;
    // Borrowed from the global UI data, so whoever receives a HeaderColors must not delete the
    // brush.
    CBrush* face;
};

// Starts from a default look and lets the service fill it when there is a header, so a null header
// is coloured by the default flags and reports the default style. Being in a dialog outranks the
// mode: such a header gets the button colours even with visual-manager mode on.
HeaderColors ReadHeaderColors(CLxHeaderCtrl* header, DWORD* style = nullptr)
{
    LxHeaderLook look;
    if (header != nullptr)
        LxControlLookServices().ReadHeader(header, look);
    if (style != nullptr)
        *style = look.style;
    if (look.inDialog || !look.visualManagerMode)
        return {G().btnShadowColor, G().btnHighlightColor, &G().brBtnFace};
    return {G().barShadowColor, G().barHighlightColor, &G().brBarFace};
}

// A null control counts as bar coloured without asking the service, so the property-control
// methods below can be called with no window.
BOOL UsesBarColors(CWnd* control)
{
    return control == nullptr || LxPanesLookServices().BarColors(control);
}

} // namespace

// ---- Outlook bar and navigation window ----

int CLxVisualManager::GetOutlookBarSplitterHeight()
{
    return 8;
}

// The two state flags are ignored here; a highlighted or pressed button differs only by the edges
// that DrawOutlookPageButtonBorder adds.
void CLxVisualManager::FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL, BOOL, COLORREF& textColor)
{
    pDC->FillRect(&rect, &G().brBarFace);
    textColor = G().barTextColor;
}

// Shrinks the caller's rectangle by two pixels on each side in every state, so the button content
// does not jump when the state changes: 100 by 20 always comes back as 96 by 16. Only highlighted
// and pressed together look sunken.
void CLxVisualManager::DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed)
{
    if (highlighted && pressed) {
        pDC->Draw3dRect(&rect, G().barDarkShadowColor, G().barFaceColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
    } else {
        // With neither flag set the outer ring is left unpainted, yet the deflation below still
        // skips it to keep the inner size equal.
        if (highlighted || pressed)
            pDC->Draw3dRect(&rect, G().barFaceColor, G().barDarkShadowColor);
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    }
    rect.DeflateRect(1, 1);
}

void CLxVisualManager::FillOutlookBottomBar(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &G().brBarFace);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
}

void CLxVisualManager::FillOutlookPageCaption(CDC* pDC, CRect rect, COLORREF& textColor)
{
    // The side lines of the frame fall one pixel outside the rectangle passed in, while the top
    // and bottom lines stay within it.
    rect.InflateRect(1, 0);
    pDC->FillRect(&rect, &G().brBarFace);
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barShadowColor);
    textColor = G().barTextColor;
}

BOOL CLxVisualManager::HasOutlookPageCaption(CLxOutlookWnd*)
{
    return TRUE;
}

void CLxVisualManager::DrawOutlookWndBorder(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(&rect, G().barShadowColor, G().barShadowColor);
}

COLORREF CLxVisualManager::FillOutlookToolbarButton(CDC* pDC, CRect& rect, BOOL, BOOL pressed, BOOL)
{
    pDC->FillRect(&rect, &G().brBarFace);
    if (pressed)
        pDC->Draw3dRect(&rect, G().barShadowColor, G().barHighlightColor);
    else
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    return G().barTextColor;
}

// ---- Header ----

COLORREF CLxVisualManager::GetHeaderTextColor(CLxHeaderCtrl*, BOOL, BOOL)
{
    // Returning kNone reports that this look names no colour of its own.
    return kNone;
}

void CLxVisualManager::FillHeaderBackground(CLxHeaderCtrl* header, CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, ReadHeaderColors(header).face);
}

// A pressed item gets a flat frame and has its left and top edges moved in by one pixel. The
// rectangle is a reference, so the caller sees the smaller area afterwards.
void CLxVisualManager::DrawHeaderItem(CLxHeaderCtrl* header, CDC* pDC, CRect& rect, BOOL pressed, BOOL)
{
    DWORD style = 0;
    const HeaderColors colors = ReadHeaderColors(header, &style);
    // A filter-bar header is filled with the button face whatever face ReadHeaderColors picked.
    // The fill has to come before the edges, which lie inside the same rectangle.
    if (style & HDS_FILTERBAR)
        pDC->FillRect(&rect, &G().brBtnFace);
    if (pressed) {
        pDC->Draw3dRect(&rect, colors.shadow, colors.shadow);
        rect.left++;
        rect.top++;
    } else {
        pDC->Draw3dRect(&rect, colors.highlight, colors.shadow);
    }
}

void CLxVisualManager::DrawHeaderSortArrow(CLxHeaderCtrl*, CDC* pDC, CRect& rect, BOOL ascending)
{
    DrawThemedSortArrow(pDC, rect, ascending);
}

// ---- List boxes, combo lists, list and tree controls ----

int CLxVisualManager::GetListBoxItemExtraHeight(CLxListBox*)
{
    return 0;
}

BOOL CLxVisualManager::IsListBoxStyled(CLxListBox*)
{
    return TRUE;
}

COLORREF CLxVisualManager::GetListBoxItemTextColor(CLxListBox*, int)
{
    return kNone;
}

COLORREF CLxVisualManager::FillListBoxItem(CDC* pDC, CLxListBox*, CRect rect, BOOL)
{
    pDC->FillRect(&rect, &G().brWindow);
    return G().windowTextColor;
}

// Returns kNone unless the item is selected, so an item that merely has the focus keeps the text
// colour chosen elsewhere.
COLORREF CLxVisualManager::DrawListBoxItemSelection(CDC* pDC, CLxListBox*, int, CRect rect, BOOL focused,
                                                    BOOL selected)
{
    COLORREF text = kNone;
    if (selected) {
        pDC->FillRect(&rect, &G().brHighlight);
        text = G().highlightTextColor;
    }
    // DrawFocusRect inverts pixels, so it has to follow the fill; a second call on the same
    // rectangle would remove the frame again.
    if (focused)
        pDC->DrawFocusRect(&rect);
    return text;
}

// A null list is looked up as a null parent, and a null brush leaves the background as it was. The
// raised edge and the bar text colour apply in either case.
COLORREF CLxVisualManager::FillEditListCaption(CDC* pDC, CLxEditListBase* list, CRect rect)
{
    CWnd* parent = list != nullptr ? LxControlLookServices().EditListParent(list) : nullptr;
    CBrush* brush = GetDialogBackgroundBrush(parent);
    if (brush != nullptr)
        pDC->FillRect(&rect, brush);
    pDC->Draw3dRect(&rect, G().barHighlightColor, G().barShadowColor);
    return G().barTextColor;
}

// Unlike DrawListBoxItemSelection, this fills the row in both states and so always returns a real
// text colour, never kNone.
COLORREF CLxVisualManager::FillComboListItem(CDC* pDC, CWnd*, int, CRect rect, BOOL focused, BOOL selected)
{
    pDC->FillRect(&rect, selected ? &G().brHighlight : &G().brWindow);
    if (focused)
        pDC->DrawFocusRect(&rect);
    return selected ? G().highlightTextColor : G().windowTextColor;
}

BOOL CLxVisualManager::DrawComboBoxContent(CLxComboBox*, CDC*)
{
    return FALSE;
}

CBrush* CLxVisualManager::GetListCtrlBackgroundBrush(CLxListCtrl*)
{
    return &G().brWindow;
}

COLORREF CLxVisualManager::GetListCtrlTextColor(CLxListCtrl*)
{
    return G().windowTextColor;
}

// Derives the colour from the brush that GetListCtrlBackgroundBrush returns, so the sorted column
// follows the list background. The factor of 0.97 on each channel asks for a slightly darker
// shade. A missing brush, or one that GetObject cannot describe, gives kNone.
COLORREF CLxVisualManager::GetListCtrlSortColumnColor(CLxListCtrl* list)
{
    CBrush* brush = GetListCtrlBackgroundBrush(list);
    LOGBRUSH logBrush{};
    if (brush == nullptr || ::GetObject(brush->GetSafeHandle(), sizeof(logBrush), &logBrush) == 0)
        return kNone;
    return CLxDrawManager::ScaleColorChannels(logBrush.lbColor, 0.97, 0.97, 0.97);
}

COLORREF CLxVisualManager::GetTreeBackgroundColor(CLxTreeCtrl*, BOOL, BOOL)
{
    return kNone;
}

COLORREF CLxVisualManager::GetTreeLineColor(CLxTreeCtrl*, BOOL)
{
    return 0xFF000000;
}

COLORREF CLxVisualManager::GetTreeTextColor(CLxTreeCtrl*, BOOL, BOOL)
{
    return kNone;
}

// Asks the system for the colour instead of reading the global data as GetListCtrlTextColor does;
// GetListItemTextColor uses the matching pair, so change both together.
COLORREF CLxVisualManager::GetListItemBackgroundColor(CWnd*, BOOL selected)
{
    return ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

COLORREF CLxVisualManager::GetListItemTextColor(CWnd*, BOOL selected)
{
    return ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

BOOL CLxVisualManager::ReservedListOperation(CDC*, CWnd*, CRect, int, int, BOOL, BOOL, COLORREF)
{
    return FALSE;
}

// ---- Property sheet list ----

void CLxVisualManager::FillPropertySheetListBackground(CDC* pDC, CLxPropertySheet*, CRect rect, int*)
{
    pDC->FillRect(&rect, &G().brBarFace);
}

BOOL CLxVisualManager::IsPropertySheetListFontCustom(CLxPropertySheet*)
{
    return FALSE;
}

// ---- Expand box and property-control areas ----

void CLxVisualManager::DrawExpandBox(CDC* pDC, CRect rect, BOOL expanded, COLORREF frameColor)
{
    pDC->Draw3dRect(&rect, frameColor, frameColor);
    const CPoint centre = rect.CenterPoint();
    // The Line calls below take no colour and draw with the pen selected here, so the selector
    // must stay in scope to the end of the method.
    PenSelector pen(*pDC, G().barTextColor);
    // The horizontal bar is drawn in both states, and a collapsed box adds the vertical one to
    // make a plus. For a box from 0 to 9 the centre is 4, so the bar is asked for from 2 to 7 at
    // height 4.
    Line(pDC, rect.left + 2, centre.y, rect.right - 2, centre.y);
    if (!expanded)
        Line(pDC, centre.x, rect.top + 2, centre.x, rect.bottom - 2);
}

int CLxVisualManager::GetReservedFlag()
{
    return reservedFlag;
}

// A null rectangle asks for the colours alone: nothing is painted, but the background colour is
// still set and the text colour returned.
COLORREF CLxVisualManager::FillWindowBackgroundAndColors(CDC* pDC, CWnd*, CRect* rect, COLORREF& background)
{
    if (rect != nullptr)
        pDC->FillRect(rect, &G().brWindow);
    background = G().windowColor;
    return G().windowTextColor;
}

// Takes the same bar-or-button choice as GetGroupBackgroundColor, so that colour matches what is
// painted here.
void CLxVisualManager::FillGroupBackground(CDC* pDC, CWnd* control, CRect* rect)
{
    if (rect != nullptr)
        pDC->FillRect(rect, UsesBarColors(control) ? &G().brBarFace : &G().brBtnFace);
}

// A missing item counts as enabled. For a disabled one the gray text wins over the highlight text,
// although a highlighted cell is still filled with the highlight brush.
COLORREF CLxVisualManager::FillNameCell(CDC* pDC, CLxPropertyItem* item, CWnd*, CRect* rect, BOOL highlighted)
{
    const BOOL enabled =
        item == nullptr || LxPanesLookServices().ItemEnabled(item);
    if (rect != nullptr)
        pDC->FillRect(rect, highlighted ? &G().brHighlight : &G().brBarFace);
    if (!enabled)
        return G().grayTextColor;
    return highlighted ? G().highlightTextColor : G().barTextColor;
}

COLORREF CLxVisualManager::GetGroupBackgroundColor(CWnd* control)
{
    return UsesBarColors(control) ? G().barFaceColor : G().btnFaceColor;
}

COLORREF CLxVisualManager::GetGroupLineColor(CWnd* control)
{
    return UsesBarColors(control) ? G().barDarkShadowColor : G().darkShadowColor;
}

COLORREF CLxVisualManager::GetGroupDisabledTextColor(CWnd*)
{
    return G().grayTextColor;
}

COLORREF CLxVisualManager::GetGroupAccentColor(CWnd*)
{
    return kNone;
}

COLORREF CLxVisualManager::GetLinkTextColor(CWnd*)
{
    return G().linkColor;
}

// The themed drawing is tried first and ends the method when it reports success. The helpers take
// a disabled flag, so enabled is passed inverted.
void CLxVisualManager::DrawBrowseButton(CDC* pDC, CRect rect, CWnd*, BOOL enabled, BOOL pressed, BOOL hot)
{
    if (DrawDropButtonWithTheme(pDC, rect, !enabled, pressed, hot, FALSE, FALSE, FALSE))
        return;
    pDC->FillRect(&rect, &G().brBtnFace);
    // A null combo button stands for the default temporary one.
    DrawComboDropButtonFace(pDC, rect, !enabled, pressed, hot, nullptr);
}

COLORREF CLxVisualManager::DrawThemedDropButtonCell(CDC* pDC, CRect rect, BOOL barColors, CWnd*, BOOL enabled,
                                                    BOOL pressed, BOOL hot)
{
    if (themeButton != nullptr && drawThemeBackground != nullptr) {
        // Disabled outranks pressed and pressed outranks hot: a disabled button under the mouse
        // gets 4, not 2.
        const int state = !enabled ? 4 : pressed ? 3 : hot ? 2 : 1;
        DrawThemeBackground(themeButton, pDC, 1, state, rect);
        COLORREF text = kNone;
        // The colour is reset when the lookup fails, so the caller gets kNone rather than whatever
        // the failed call left behind.
        if (getThemeColor == nullptr || FAILED(getThemeColor(themeButton, 1, state, 3803, &text)))
            text = kNone;
        return text;
    }
    pDC->FillRect(&rect, barColors ? &G().brBarFace : &G().brBtnFace);
    DrawButtonBorder(pDC, nullptr, rect, pressed ? ButtonsIsPressed : ButtonsIsRegular);
    if (!enabled)
        return G().grayTextColor;
    return barColors ? G().barTextColor : G().btnTextColor;
}

// Returns the shadow colour of the family used for the fill. FillCommandsArea follows the same
// rule, and a null rectangle asks for that colour without painting.
COLORREF CLxVisualManager::FillDescriptionArea(CDC* pDC, CWnd* control, CRect* rect)
{
    const BOOL bar = UsesBarColors(control);
    if (rect != nullptr)
        pDC->FillRect(rect, bar ? &G().brBarFace : &G().brBtnFace);
    return bar ? G().barShadowColor : G().btnShadowColor;
}

COLORREF CLxVisualManager::FillCommandsArea(CDC* pDC, CWnd* control, CRect* rect)
{
    const BOOL bar = UsesBarColors(control);
    if (rect != nullptr)
        pDC->FillRect(rect, bar ? &G().brBarFace : &G().brBtnFace);
    return bar ? G().barShadowColor : G().btnShadowColor;
}

void CLxVisualManager::DrawInfoButton(CDC* pDC, CWnd* control, CRect* rect)
{
    if (rect == nullptr)
        return;
    FillDescriptionArea(pDC, control, rect);
    // Works on a copy, so the caller's rectangle keeps its size.
    CRect r = *rect;
    r.DeflateRect(2, 2);
    CLxDrawManager dm(*pDC);
    dm.DrawEllipse(r, UsesBarColors(control) ? G().barHighlightColor : G().windowColor, G().highlightColor);
    COLORREF color = GetGroupDisabledTextColor(control);
    if (color == kNone)
        color = G().grayTextColor;
    // Draws a dot and, below it, a stem. A rectangle 16 high leaves an ellipse 12 high, whose stem
    // runs from top + 6 to top + 8. At a height of 10 both ends of the stem would meet, hence the
    // test below.
    const int x = r.CenterPoint().x;
    dm.DrawLine(x, r.top + 3, x, r.top + 4, color);
    if (r.Height() > 10)
        dm.DrawLine(x, r.top + 6, x, r.bottom - 4, color);
}
