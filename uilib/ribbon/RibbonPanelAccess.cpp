// CLxRibbonPanel: answers to accessibility clients; the children are the panel's visible elements.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanel.h"

#include "uilib/ribbon/RibbonAccessAnswers.h"
#include "uilib/ribbon/RibbonCategory.h"

#include <oleacc.h>

using lxribbon::AccAnswerChild;
using lxribbon::AccAnswerObject;

// Answers accessibility clients by numbering the panel's visible elements from 1, with
// CHILDID_SELF standing for the panel itself. Methods that take or count children fetch the
// visible list afresh, so an id is only a position at that moment and can mean another element
// once the layout changes. Location and hit testing share the record m_accData, which is cleared
// here before the id is checked, so a refused id leaves nothing from an earlier call. Navigation
// steps by id among the children and, from the panel itself, to its neighbours in the category.
BOOL CLxRibbonPanel::SetAccDataForChild(long childId)
{
    m_accData.Clear();
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    CWnd* window = GetParentWnd();
    // Ids start at 1 and the array at 0: with three visible elements, id 3 reads visible[2], while
    // 0 and 4 are refused.
    if (childId < 1 || childId > visible.GetSize() || window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    return visible[childId - 1]->SetAccData(window, m_accData);
}

HRESULT CLxRibbonPanel::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    if (parentCategory != nullptr) {
        IAccessible* accessible = parentCategory->GetAccessible();
        // By COM's rule the caller releases the pointer it receives, so a reference is added for
        // it.
        accessible->AddRef();
        *parent = accessible;
    }
    return *parent != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CLxRibbonPanel::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    CLxRibbonElementArray visible;
    // Counts the same list that SetAccDataForChild indexes, so the count is also the highest id
    // accepted there.
    GetVisibleElements(visible);
    *count = static_cast<long>(visible.GetSize());
    return S_OK;
}

HRESULT CLxRibbonPanel::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    // Whatever is refused below answers an empty place, never what the caller's variables held.
    *left = *top = *width = *height = 0;
    // A VARIANT is a union: lVal means something only when the type is VT_I4.
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    CRect area;
    BOOL placed = TRUE;
    if (child.lVal == CHILDID_SELF) {
        CWnd* window = GetParentWnd();
        if (window == nullptr || window->GetSafeHwnd() == nullptr)
            return S_FALSE;
        // The panel's rect is in client coordinates of the parent window, while clients expect
        // screen coordinates.
        area = rect;
        window->ClientToScreen(&area);
    } else {
        // A child that is not one of the visible elements reads the emptied record.
        placed = SetAccDataForChild(child.lVal);
        area = m_accData.location;
    }
    *left = area.left;
    *top = area.top;
    *width = area.Width();
    *height = area.Height();
    return placed ? S_OK : S_FALSE;
}

HRESULT CLxRibbonPanel::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr || start.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(end);
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    const long count = static_cast<long>(visible.GetSize());
    const long from = start.lVal;
    // Left counts as previous and right as next; up and down match neither and end in S_FALSE.
    const BOOL backward = direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS;
    const BOOL forward = direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT;
    if (from != CHILDID_SELF) {
        // Steps do not wrap round: of four children, previous from 1 gives 0 and next from 4 gives
        // 5, and both answer S_FALSE.
        if (backward)
            return from - 1 > 0 ? AccAnswerChild(from - 1, end) : S_FALSE;
        if (forward)
            return from + 1 <= count ? AccAnswerChild(from + 1, end) : S_FALSE;
        return S_FALSE;
    }
    if (direction == NAVDIR_FIRSTCHILD)
        return AccAnswerChild(1, end);
    if (direction == NAVDIR_LASTCHILD)
        return AccAnswerChild(count, end);
    if ((!backward && !forward) || parentCategory == nullptr)
        return S_FALSE;
    // From the panel itself: the panel before or after it in its category.
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
    parentCategory->GetVisiblePanels(panels);
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i] != this)
            continue;
        // The first panel going backward gets -1 and the last going forward gets the size; both
        // answer S_FALSE.
        const INT_PTR neighbour = forward ? i + 1 : i - 1;
        return neighbour >= 0 && neighbour < panels.GetSize() ? AccAnswerObject(panels[neighbour], end) : S_FALSE;
    }
    return S_FALSE;
}

HRESULT CLxRibbonPanel::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // Set first, so that a point over no element still answers with the panel itself.
    AccAnswerChild(CHILDID_SELF, child);
    CWnd* window = GetParentWnd();
    CWnd* bar = parentCategory != nullptr ? parentCategory->GetParentRibbonBar() : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint point(x, y);
    window->ScreenToClient(&point);
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    for (INT_PTR i = 0; i < visible.GetSize(); i++) {
        if (visible[i]->rect.PtInRect(point)) {
            // The first element holding the point wins; index 0 becomes id 1, as
            // SetAccDataForChild counts.
            child->lVal = static_cast<long>(i + 1);
            visible[i]->SetAccData(bar, m_accData);
            break;
        }
    }
    return S_OK;
}

HRESULT CLxRibbonPanel::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // The panel itself has no action, which is S_FALSE; an id outside the visible list is an
    // invalid argument.
    if (child.lVal == CHILDID_SELF)
        return S_FALSE;
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    if (child.lVal < 1 || child.lVal > visible.GetSize())
        return E_INVALIDARG;
    visible[child.lVal - 1]->OnAccDefaultAction();
    return S_OK;
}
