// Colours of the selected and the other items of the program's trees.
#include "framework/Pch.h"
#include "app/TreeSelectionPaint.h"

namespace {

// The share of the highlight colour in the inactive selection, in percent.
const int kInactiveHighlightShare = 40;

BYTE Mix(BYTE highlight, BYTE window)
{
    return static_cast<BYTE>((highlight * kInactiveHighlightShare + window * (100 - kInactiveHighlightShare)) / 100);
}

} // namespace

COLORREF TreeInactiveSelectionColor()
{
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    return RGB(Mix(GetRValue(highlight), GetRValue(window)), Mix(GetGValue(highlight), GetGValue(window)),
               Mix(GetBValue(highlight), GetBValue(window)));
}

LRESULT PaintTreeSelection(const CTreeCtrl& tree, NMTVCUSTOMDRAW* draw)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        // The tree's own state can leave a clicked item looking selected (Wine keeps the item under a click
        // on its check box "focused" and paints it so): the caret item alone is the selection.
        const auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
        const bool selected = item != nullptr && item == tree.GetSelectedItem();
        const bool focused = ::GetFocus() == tree.GetSafeHwnd();
        if (!selected) {
            draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
            draw->clrTextBk = ::GetSysColor(COLOR_WINDOW);
        } else if (focused) {
            draw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw->clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
        } else {
            draw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
            draw->clrTextBk = TreeInactiveSelectionColor();
        }
        return CDRF_DODEFAULT;
    }
    default: return CDRF_DODEFAULT;
    }
}
