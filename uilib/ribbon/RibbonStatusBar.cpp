// CLxRibbonStatusBar: its panes and extended panes, their layout in one row, painting and the mouse.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonStatusBar.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Keeps two rows of panes in one status bar: ordinary panes run from the left, extended panes are
// packed against the right end. RecalcLayout measures the panes and gives each a rectangle, and an
// empty rectangle marks a pane that did not fit; hit testing, painting and separators all skip
// those. The bar owns its panes and deletes them in RemoveAll and in the destructor. Mouse
// messages find a pane through HitTest and use the hot and pressed pointers, which must be cleared
// before panes are deleted.
IMPLEMENT_DYNAMIC(CLxRibbonStatusBar, CLxRibbonBar)

namespace {

// Space left of the first pane and right of the last one, and the pane boundary between two panes.
constexpr int kRowMargin = 2;
// Scaled in both LayoutRow, which leaves the gap, and DrawSeparators, which fills it; the two must
// use the same width.
constexpr int kSeparatorWidth = 2;

CLxFrameImpl* FrameImplOfParent(CWnd* bar)
{
    // A parent that is not a CFrameWnd gives null, so a bar in another kind of window works
    // without being registered.
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, bar->GetParent());
    return frame != nullptr ? LxFrameServices().FrameImplOf(frame) : nullptr;
}

void DeleteElements(CLxRibbonElementArray& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); i++)
        delete list[i];
    list.RemoveAll();
}

BOOL Contains(const CLxRibbonElementArray& list, const CLxBaseRibbonElement* element)
{
    // Compares addresses only and never reads the element, so a pointer to a deleted element may
    // be passed. Null is never found.
    for (INT_PTR i = 0; element != nullptr && i < list.GetSize(); i++) {
        if (list[i] == element)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxRibbonStatusBar, CLxRibbonBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSELEAVE()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxRibbonStatusBar::~CLxRibbonStatusBar()
{
    DeleteElements(elements);
    DeleteElements(extendedElements);
}

BOOL CLxRibbonStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Windows sends double-click messages only to classes with CS_DBLCLKS, and OnLButtonDblClk
    // depends on them.
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateControlBar(cls, style | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetCurrentAlignment(0x8000);
    CreateBarToolTip();
    // The frame keeps a plain pointer to the bar, which OnDestroy takes back.
    if (CLxFrameImpl* impl = FrameImplOfParent(this))
        impl->ribbonStatusBar = this;
    return TRUE;
}

void CLxRibbonStatusBar::OnDestroy()
{
    CLxFrameImpl* impl = FrameImplOfParent(this);
    // The pointer is cleared only if it still names this bar, so that another bar registered since
    // then stays registered. This comes before the base call, while the window still has its
    // parent.
    if (impl != nullptr && impl->ribbonStatusBar == this)
        impl->ribbonStatusBar = nullptr;
    CLxRibbonBar::OnDestroy();
}

// ---- Panes ----

void CLxRibbonStatusBar::AddElement(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return;
    // The parent window is set before the layout, as IsBarElement recognises panes by it. From
    // here on the bar owns the element, which must have been created with new and belong to no
    // other list.
    element->SetParentWnd(this);
    elements.Add(element);
    RecalcLayout();
}

void CLxRibbonStatusBar::AddExtendedElement(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return;
    element->SetParentWnd(this);
    extendedElements.Add(element);
    RecalcLayout();
}

void CLxRibbonStatusBar::RemoveAll()
{
    HideToolTip();
    // Tooltip, hot and pressed element are dropped before the deletion, or the next mouse message
    // would use freed panes.
    hotElement = pressedElement = nullptr;
    DeleteElements(elements);
    DeleteElements(extendedElements);
    RecalcLayout();
}

CLxBaseRibbonElement* CLxRibbonStatusBar::GetElement(int index) const
{
    return index >= 0 && index < elements.GetSize() ? elements[index] : nullptr;
}

CLxBaseRibbonElement* CLxRibbonStatusBar::GetExtendedElement(int index) const
{
    return index >= 0 && index < extendedElements.GetSize() ? extendedElements[index] : nullptr;
}

BOOL CLxRibbonStatusBar::IsExtendedElement(CLxBaseRibbonElement* element) const
{
    return Contains(extendedElements, element);
}

BOOL CLxRibbonStatusBar::GetExtendedArea(CRect& area) const
{
    area = extendedArea;
    return !area.IsRectEmpty();
}

BOOL CLxRibbonStatusBar::SetBottomFrame(BOOL on)
{
    // Any non-zero value becomes TRUE first; otherwise 2 would differ from a stored TRUE and cause
    // a needless layout.
    on = on ? TRUE : FALSE;
    if (on == bottomFrame)
        return FALSE;
    bottomFrame = on;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    return TRUE;
}

// ---- Layout ----

CSize CLxRibbonStatusBar::CalcStretchSize(BOOL, BOOL)
{
    // Measuring needs a window; without one the last known row height is returned.
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(GetBarFont());
        TEXTMETRIC metrics = {};
        dc.GetTextMetrics(&metrics);
        int height = metrics.tmHeight + g_globalUtils.ScaleByDPI(8);
        for (const CLxRibbonElementArray* row : {&elements, &extendedElements}) {
            for (INT_PTR i = 0; i < row->GetSize(); i++) {
                CLxBaseRibbonElement* element = (*row)[i];
                element->SetInitialMode(TRUE);
                element->CalcTextSize(&dc);
                // The row is as high as its tallest pane plus 2, but at least the text height plus
                // the scaled 8. At 96 DPI, text of 15 gives 23, and a pane of 24 raises it to 26.
                height = std::max<int>(height, element->GetSize(&dc).cy + 2);
            }
        }
        dc.SelectObject(old);
        rowHeight = height;
    }
    // The width of 32767 is the MFC convention for a bar that stretches over all the space there
    // is.
    return CSize(32767, rowHeight);
}

int CLxRibbonStatusBar::LayoutRow(CDC* pDC, CLxRibbonElementArray& row, int x, int limit, int top, int height,
                                  BOOL backwards)
{
    const int separator = g_globalUtils.ScaleByDPI(kSeparatorWidth);
    const int count = static_cast<int>(row.GetSize());
    for (int k = 0; k < count; k++) {
        // Going backwards, the last pane is placed first at the right end. The panes so keep their
        // list order from left to right, and the first ones are dropped when space runs out.
        CLxBaseRibbonElement* element = row[backwards ? count - 1 - k : k];
        element->SetInitialMode(TRUE);
        element->CalcTextSize(pDC);
        const int width = static_cast<int>(element->GetSize(pDC).cx);
        const BOOL fits = backwards ? x - width >= limit : x + width <= limit;
        // A pane that does not fit leaves x where it is, so a narrower one after it may still get
        // in. From x = 2 with limit 100, a separator of 2 and widths 60, 50 and 30, the first
        // takes 2 to 62, the second is hidden and the third takes 64 to 94.
        if (!fits) {
            element->rect.SetRectEmpty();
        } else if (backwards) {
            element->rect = CRect(x - width, top, x, top + height);
            x -= width + separator;
        } else {
            element->rect = CRect(x, top, x + width, top + height);
            x += width + separator;
        }
        // Hidden panes are told as well, so that they can clear inner rectangles from an earlier
        // layout, as the slider does.
        element->OnBeforeLayout(pDC);
    }
    // After a placed pane x is already past a separator that nothing follows. Taking it back gives
    // the outer edge of the row; an empty row returns x unchanged.
    return count > 0 ? x + (backwards ? separator : -separator) : x;
}

void CLxRibbonStatusBar::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Called for its effect on rowHeight; the returned size is not needed here.
    CalcStretchSize(TRUE, TRUE);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetBarFont());
    CRect client;
    GetClientRect(client);
    const int margin = g_globalUtils.ScaleByDPI(kRowMargin);
    extendedArea.SetRectEmpty();
    int right = client.right - margin;
    // The extended panes come first, because the ordinary ones get only what they leave. In a
    // client area 400 wide with a margin of 2, one extended pane of 100 takes 298 to 398, the area
    // begins at 296 and the ordinary panes must end by 294.
    if (extendedElements.GetSize() > 0) {
        const int left =
            LayoutRow(&dc, extendedElements, right, client.left + margin, client.top, client.Height(), TRUE);
        extendedArea = CRect(left - margin, client.top, client.right, client.bottom);
        right = extendedArea.left - margin;
    }
    LayoutRow(&dc, elements, client.left + margin, right, client.top, client.Height(), FALSE);
    dc.SelectObject(old);
    layoutInvalid[0] = FALSE;
}

CLxBaseRibbonElement* CLxRibbonStatusBar::HitTest(CPoint point)
{
    for (const CLxRibbonElementArray* row : {&elements, &extendedElements}) {
        for (INT_PTR i = 0; i < row->GetSize(); i++) {
            CLxBaseRibbonElement* element = (*row)[i];
            if (element->rect.IsRectEmpty() || !element->rect.PtInRect(point))
                continue;
            // A pane made of several elements answers with the member under the point. The pane
            // itself is the answer when it names none.
            CLxBaseRibbonElement* hit = element->HitTest(point);
            return hit != nullptr ? hit : element;
        }
    }
    return nullptr;
}

// ---- Painting ----

void CLxRibbonStatusBar::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillBarBackground(pDC, this, client, client, FALSE);
    CFont* old = pDC->SelectObject(GetBarFont());
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF text = look->GetRibbonStatusBarTextColor(nullptr);
    for (const CLxRibbonElementArray* row : {&elements, &extendedElements}) {
        for (INT_PTR i = 0; i < row->GetSize(); i++) {
            CLxBaseRibbonElement* element = (*row)[i];
            if (element->rect.IsRectEmpty())
                continue;
            // Set again for each pane, since drawing the one before may have left another text
            // colour.
            pDC->SetTextColor(text);
            element->Draw(pDC);
        }
        DrawSeparators(pDC, *row);
    }
    pDC->SelectObject(old);
}

void CLxRibbonStatusBar::DrawSeparators(CDC* pDC, const CLxRibbonElementArray& row)
{
    CRect client;
    GetClientRect(client);
    const int separator = g_globalUtils.ScaleByDPI(kSeparatorWidth);
    for (INT_PTR i = 0; i + 1 < row.GetSize(); i++) {
        const CRect& pane = row[i]->rect;
        // A line is drawn only between two neighbours in the list that are both visible, so a
        // hidden pane takes the lines on both its sides with it.
        if (pane.IsRectEmpty() || row[i + 1]->rect.IsRectEmpty())
            continue;
        CLxVisualManager::GetInstance()->DrawSeparator(
            pDC, this, CRect(pane.right, client.top, pane.right + separator, client.bottom), TRUE);
    }
}

// ---- Command updates and state ----

void CLxRibbonStatusBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Calls the control bar's version directly and so passes over the one of CLxRibbonBar; the
    // panes are updated by the loop below.
    CLxControlBar::UpdateCommandUI(target, disableIfNoHandler);
    if (target == nullptr)
        return;
    CLxRibbonCmdUI cmdUI;
    cmdUI.m_pOther = this;
    for (const CLxRibbonElementArray* row : {&elements, &extendedElements}) {
        for (INT_PTR i = 0; i < row->GetSize(); i++) {
            CLxBaseRibbonElement* element = (*row)[i];
            if (!LxIsRibbonCommand(element->GetID()))
                continue;
            // One update object serves all panes, so element and id must both be set anew before
            // each DoUpdate.
            cmdUI.element = element;
            cmdUI.m_nID = element->GetID();
            cmdUI.DoUpdate(target, disableIfNoHandler);
        }
    }
}

BOOL CLxRibbonStatusBar::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    // No categories or quick access toolbar: only the bar's own docking state.
    return CLxControlBar::LoadState(profile, index, secondIndex);
}

BOOL CLxRibbonStatusBar::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    return CLxControlBar::SaveState(profile, index, secondIndex);
}

// ---- Mouse ----

BOOL CLxRibbonStatusBar::IsBarElement(CLxBaseRibbonElement* element) const
{
    // Reads the element, so it must still exist. HoldsBarElement answers for pointers that may be
    // stale.
    return element != nullptr && element->parentWnd == this;
}

BOOL CLxRibbonStatusBar::HoldsBarElement(CLxBaseRibbonElement* element) const
{
    if (Contains(elements, element) || Contains(extendedElements, element))
        return TRUE;
    // A member of a group pane.
    for (const CLxRibbonElementArray* row : {&elements, &extendedElements}) {
        for (INT_PTR i = 0; i < row->GetSize(); i++) {
            CLxRibbonElementArray members;
            (*row)[i]->GetVisibleElements(members);
            // Only addresses are compared here too. The members come from the panes the bar holds,
            // not from the element asked about.
            if (Contains(members, element))
                return TRUE;
        }
    }
    return FALSE;
}

void CLxRibbonStatusBar::OnMouseMove(UINT, CPoint point)
{
    // Windows reports the leave only once per request, so OnMouseLeave resets the flag and the
    // next move asks again.
    if (!trackingMouse) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        trackingMouse = ::TrackMouseEvent(&track);
    }
    CLxBaseRibbonElement* element = HitTest(point);
    TrackToolTipElement(element);
    if (pressedElement == nullptr) {
        SetHot(element);
    } else if (pressedElement->highlighted != (element == pressedElement)) {
        // During a press the hot pane does not change. Only the pressed one loses its highlight
        // when the pointer leaves it and regains it on return.
        pressedElement->highlighted = element == pressedElement;
        pressedElement->Redraw();
    }
    // The pressed pane follows the pointer (a slider's thumb); else the pane under it.
    CLxBaseRibbonElement* tracked = pressedElement != nullptr ? pressedElement : hotElement;
    // A pressed slider thus gets moves outside its rectangle too, and its thumb can be dragged
    // with the pointer off the bar's row.
    if (tracked != nullptr && !tracked->IsDisabled())
        tracked->OnMouseMove(point);
}

void CLxRibbonStatusBar::OnMouseLeave()
{
    trackingMouse = FALSE;
    TrackToolTipElement(nullptr);
    // While a pane is pressed it stays hot, and OnLButtonUp settles the hot pane after the
    // release.
    if (pressedElement == nullptr)
        SetHot(nullptr);
}

void CLxRibbonStatusBar::OnLButtonDown(UINT, CPoint point)
{
    CLxBaseRibbonElement* element = HitTest(point);
    if (element == nullptr)
        return;
    SetHot(element);
    PressBarElement(element, point);
    StartAutoRepeat();
}

void CLxRibbonStatusBar::OnLButtonUp(UINT, CPoint point)
{
    CLxBaseRibbonElement* pressed = EndPress();
    if (pressed == nullptr)
        return;
    // The command run by the release can destroy the bar. The handle is copied beforehand, because
    // members may be gone afterwards, and the hot pane is looked up only if the window still
    // exists.
    const HWND self = m_hWnd;
    ReleaseBarElement(pressed, point);
    if (::IsWindow(self))
        SetHot(HitTest(point));
}

void CLxRibbonStatusBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a double click is a press of its own.
    OnLButtonDown(flags, point);
}

void CLxRibbonStatusBar::OnContextMenu(CWnd*, CPoint)
{
    // The panes offer no quick access commands.
}
