/*
 * Colours a tree view from the current look while visualManagerMode is on, and hands it back to
 * the system colours when it is off. UpdateColors pushes the control-wide background, text and
 * line colours; it runs when a window is attached or created in that mode, and again on each mode
 * switch or look change. Selected and drop-highlighted items get their colours in the custom-draw
 * handler, which asks the look afresh for each item. The border is painted after the tree's own
 * non-client and print output, by shared helpers that receive the mode flag.
 */
#include "uilib/controls/TreeCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

#include <commctrl.h>

namespace {

using lxctl::kChangeVisualManager;
using lxctl::Look;

} // namespace

IMPLEMENT_DYNAMIC(CLxTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CLxTreeCtrl, CTreeCtrl)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrintMsg)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(kChangeVisualManager, OnChangeVisualManager)
END_MESSAGE_MAP()

void CLxTreeCtrl::UpdateColors()
{
    // The mode may be set before there is a window; the flag is kept, and PreSubclassWindow or
    // OnCreateMsg applies the colours later.
    if (GetSafeHwnd() == nullptr)
        return;
    // These start values are the tree view's own "use the system colour" codes: -1 for background
    // and text, CLR_DEFAULT for lines. Sending them unchanged is what undoes the look's colours
    // when the mode is switched off.
    COLORREF background = (COLORREF)-1, text = (COLORREF)-1, line = CLR_DEFAULT;
    if (visualManagerMode) {
        background = Look()->GetTreeBackgroundColor(this, FALSE, FALSE);
        text = Look()->GetTreeTextColor(this, FALSE, FALSE);
        line = Look()->GetTreeLineColor(this, FALSE);
    }
    SendMessage(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
    SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
    SendMessage(TVM_SETLINECOLOR, 0, static_cast<LPARAM>(line));
    // RDW_FRAME is needed because the border, drawn in OnNcPaint, depends on the mode as well.
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxTreeCtrl::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x01) && visualManagerMode;
}

BOOL CLxTreeCtrl::OnSetScrollPos(int bar, int pos)
{
    if (bar == SB_VERT)
        SetScrollPos(SB_VERT, pos, TRUE);
    return FALSE;
}

BOOL CLxTreeCtrl::IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST && message != TVM_GETEXTENDEDSTYLE &&
        (SendMessage(TVM_GETEXTENDEDSTYLE) & TVS_EX_DOUBLEBUFFER))
        return TRUE;
    return TLxInternalScrollBarWrapperWnd<CTreeCtrl>::IsRedrawMessage(message, wParam, lParam);
}

void CLxTreeCtrl::PreSubclassWindow()
{
    // The wrapper's own records the scroll-bar styles now rather than at the next WM_NCCALCSIZE: the same styles,
    // read earlier, which no drawing or hit test can tell apart.
    TLxInternalScrollBarWrapperWnd<CTreeCtrl>::PreSubclassWindow();
    // Covers a control attached to an existing window, which gets no WM_CREATE any more.
    if (visualManagerMode)
        UpdateColors();
}

LRESULT CLxTreeCtrl::OnCreateMsg(WPARAM, LPARAM)
{
    // The tree has to finish its own creation before it can take colour messages. A result of -1
    // means that creation failed, so nothing is sent then.
    const LRESULT result = Default();
    if (result != -1 && visualManagerMode)
        UpdateColors();
    return result;
}

BOOL CLxTreeCtrl::OnEraseBkgnd(CDC* dc)
{
    // Only old systems leave the tree's background to the window; the tree erases itself elsewhere.
    if (visualManagerMode && (g_globalUiData.isWin9x || g_globalUiData.isWinNT4)) {
        const COLORREF color = Look()->GetTreeBackgroundColor(this, FALSE, FALSE);
        // A look that returns -1 has no background of its own; the default erase below then does
        // the work.
        if (color != (COLORREF)-1) {
            CRect client;
            GetClientRect(client);
            dc->FillSolidRect(client, color);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void CLxTreeCtrl::OnNcPaint()
{
    // The default frame comes first, as it would otherwise paint over the styled border.
    Default();
    lxctl::DrawStyledBorder(*this, visualManagerMode);
}

LRESULT CLxTreeCtrl::OnPrintMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    return lxctl::PrintStyledBorder(*this, visualManagerMode, wParam, lParam) ? 0 : result;
}

void CLxTreeCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
    if (!visualManagerMode)
        return;
    auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    const BOOL disabled = !IsWindowEnabled();
    BOOL selected = FALSE, focused = FALSE;
    if (!disabled) {
        const UINT state = GetItemState(reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec),
                                        TVIS_SELECTED | TVIS_DROPHILITED);
        if (state & (TVIS_SELECTED | TVIS_DROPHILITED)) {
            // A drop target gets the focused colours even when the focus is elsewhere. A selected
            // item in an unfocused tree gets selected without focused, and only with
            // TVS_SHOWSELALWAYS; without that style it keeps the plain colours.
            if (::GetFocus() == m_hWnd || (state & TVIS_DROPHILITED)) {
                selected = focused = TRUE;
            } else if (GetStyle() & TVS_SHOWSELALWAYS) {
                selected = TRUE;
            }
        }
    }
    // The look's tree colours take no disabled flag: no look colours a disabled tree's items apart.
    const COLORREF background = Look()->GetTreeBackgroundColor(this, selected, focused);
    const COLORREF text = Look()->GetTreeTextColor(this, selected, focused);
    // With -1 the colour the tree has already put in the structure stays. The result remains
    // CDRF_DODEFAULT, so the tree draws the item itself with these colours.
    if (background != (COLORREF)-1)
        draw->clrTextBk = background;
    if (text != (COLORREF)-1)
        draw->clrText = text;
}

LRESULT CLxTreeCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // The flag must change first, because UpdateColors reads it to choose between look and system
    // colours.
    visualManagerMode = static_cast<BOOL>(wParam);
    UpdateColors();
    return 0;
}

LRESULT CLxTreeCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    UpdateColors();
    return 0;
}
