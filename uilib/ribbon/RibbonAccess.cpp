// Accessibility of the tab row: the bar's neighbours in navigation, the category tabs, the categories, the
// quick access toolbar and the application button.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/ribbon/RibbonAccessAnswers.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonQuickAccess.h"

#include <oleacc.h>

using lxribbon::AccAnswerChild;
using lxribbon::AccAnswerObject;

namespace {

// Shared get_accParent answer of the tab group, the category, the quick access toolbar and the
// application button: all four report the bar's owner object. The answer is set to null before the
// bar is checked, so a bar without a window leaves a null pointer, never a stale one.
HRESULT AccAnswerBarOwner(CLxRibbonBar* bar, IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    *parent = bar->GetAccessibleOwner();
    // S_FALSE without an object: S_OK with a null parent would tell a client there is one to use.
    return *parent != nullptr ? S_OK : S_FALSE;
}

// The answer for a rectangle of the bar's client area in screen coordinates.
HRESULT AccAnswerBarLocation(CLxRibbonBar* bar, CRect area, long* left, long* top, long* width, long* height)
{
    // The rectangle came in by value, so converting it in place leaves the element's own client
    // rectangle as it was.
    bar->ClientToScreen(&area);
    *left = area.left;
    *top = area.top;
    *width = area.Width();
    *height = area.Height();
    return S_OK;
}

// Empties the answer; E_INVALIDARG for a missing answer or a start that is not a child id, else S_OK.
HRESULT AccBeginNavigation(const VARIANT& start, VARIANT* end)
{
    // The order matters: the pointer is checked before VariantInit writes through it, and the
    // answer is already empty when a bad start is refused. VariantInit does not free what the
    // variant held.
    if (end == nullptr)
        return E_INVALIDARG;
    ::VariantInit(end);
    return start.vt == VT_I4 ? S_OK : E_INVALIDARG;
}

// Only left and previous count as backward. Up and down match neither this test nor AccIsForward.
BOOL AccIsBackward(long direction)
{
    return direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS;
}

BOOL AccIsForward(long direction)
{
    return direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT;
}

// The last element of the bar's tab row (right of the tabs), or the fallback when the row has none.
CLxBaseAccessibleObject* LastTabRowElementOr(CLxRibbonBar* bar, CLxBaseAccessibleObject* fallback)
{
    CLxRibbonButtonsGroup& row = bar->GetTabRowElements();
    return row.GetCount() > 0 ? row.GetElement(row.GetCount() - 1) : fallback;
}

} // namespace

// ---- The bar ----

IDispatch* CLxRibbonBar::GetAccessibleOwner()
{
    return LxStdClientDispatch(this);
}

// Forward order from the application button: the quick access toolbar if it is on top, else
// whatever follows that toolbar. The toolbar's own accNavigate continues from there with
// GetAccessibleAfterQuickAccess, so both paths meet at the same object.
CLxBaseAccessibleObject* CLxRibbonBar::GetAccessibleAfterMainButton()
{
    // A toolbar that is shown but has an empty rectangle takes no room in the layout and is
    // skipped.
    if (IsQuickAccessToolbarOnTop() && IsQuickAccessShown() && !quickAccessToolbar.rect.IsRectEmpty())
        return &quickAccessToolbar;
    return GetAccessibleAfterQuickAccess();
}

// The first visible context caption comes before the tabs; with no caption the step goes straight
// to the tab group.
CLxBaseAccessibleObject* CLxRibbonBar::GetAccessibleAfterQuickAccess()
{
    CArray<CLxRibbonContextCaption*, CLxRibbonContextCaption*> captions;
    GetVisibleContextCaptions(captions);
    if (captions.GetSize() > 0)
        return captions[0];
    return &GetTabGroup();
}

// Neighbours of the tab row's elements only; another group gets null. Before them lie the tabs,
// after them the active category, and that only while its page is shown. The category's backward
// step is the counterpart: it returns to the last of these elements.
CLxBaseAccessibleObject* CLxRibbonBar::GetAccessibleBesideGroup(const CLxRibbonButtonsGroup* group, BOOL after)
{
    if (group != &tabRowElements || GetSafeHwnd() == nullptr)
        return nullptr;
    if (!after)
        return &GetTabGroup();
    return PageShown() ? activeCategory : nullptr;
}

// Each call rebuilds the group, so the caller gets current tabs and bounds. An index taken before
// a call may point at another tab after it.
CLxRibbonTabGroup& CLxRibbonBar::GetTabGroup()
{
    tabGroup.Refresh();
    return tabGroup;
}

// ---- Tab group ----

CLxRibbonTabGroup::CLxRibbonTabGroup(CLxRibbonBar* owner) : bar(owner) {}

CLxRibbonTabGroup::~CLxRibbonTabGroup()
{
    // The tabs belong to their categories.
    elements.RemoveAll();
}

// The group keeps no list of its own between questions: tabs and bounds are taken afresh from the
// shown categories, and the methods below call this before they use either. The old pointers are
// dropped, not deleted, as the tabs belong to their categories.
void CLxRibbonTabGroup::Refresh()
{
    elements.RemoveAll();
    rect.SetRectEmpty();
    CArray<CLxRibbonCategory*, CLxRibbonCategory*> shown;
    bar->GetShownCategories(shown);
    for (INT_PTR i = 0; i < shown.GetSize(); i++) {
        CLxRibbonTab& tab = shown[i]->GetTab();
        elements.Add(&tab);
        // UnionRect ignores an empty rectangle, so the emptied start value adds nothing: tabs at
        // 10 to 60 and 60 to 120 give bounds of 10 to 120.
        rect.UnionRect(rect, tab.rect);
    }
}

CWnd* CLxRibbonTabGroup::GetParentWnd()
{
    return bar;
}

BOOL CLxRibbonTabGroup::SetAccData(CWnd* host, AccessibilityData& data)
{
    Refresh();
    data.Clear();
    data.name = L"Ribbon Tabs";
    data.role = ROLE_SYSTEM_PAGETABLIST;
    data.state = 0;
    // A copy is converted, since rect must stay in client coordinates for accHitTest and
    // accLocation. Without a host window the location stays in client coordinates.
    CRect area = rect;
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(&area);
    data.location = area;
    return TRUE;
}

// Fills the group's own record from one tab; accLocation reads its child positions from it. Child
// ids start at 1, so child 1 is elements[0]. The record is cleared first, so a refused child
// leaves it empty.
BOOL CLxRibbonTabGroup::SetAccDataForChild(long child)
{
    Refresh();
    m_accData.Clear();
    if (bar->GetSafeHwnd() == nullptr || child < 1 || child > GetCount())
        return FALSE;
    return elements[child - 1]->SetAccData(bar, m_accData);
}

HRESULT CLxRibbonTabGroup::get_accParent(IDispatch** parent)
{
    return AccAnswerBarOwner(bar, parent);
}

HRESULT CLxRibbonTabGroup::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    // Refreshing first makes the count agree with the ids that get_accChild accepts right
    // afterwards.
    Refresh();
    *count = GetCount();
    return S_OK;
}

HRESULT CLxRibbonTabGroup::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    Refresh();
    // CHILDID_SELF is 0 and so is refused here too: the group does not hand itself out as its own
    // child.
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > GetCount())
        return S_FALSE;
    IAccessible* accessible = elements[child.lVal - 1]->GetAccessible();
    // By COM's rules the client releases the pointer it receives, so a reference is added for it.
    accessible->AddRef();
    *dispatch = accessible;
    return S_OK;
}

HRESULT CLxRibbonTabGroup::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (bar->GetSafeHwnd() == nullptr || child.vt != VT_I4 || child.lVal < 0)
        return S_FALSE;
    // The group itself answers with the union of its tabs, converted to the screen. A single tab
    // goes through the record instead, whose location is copied below without conversion, because
    // the tab was given the bar as its host.
    if (child.lVal == CHILDID_SELF) {
        Refresh();
        return AccAnswerBarLocation(bar, rect, left, top, width, height);
    }
    if (!SetAccDataForChild(child.lVal))
        return S_FALSE;
    const CRect area = m_accData.location;
    *left = area.left;
    *top = area.top;
    *width = area.Width();
    *height = area.Height();
    return S_OK;
}

HRESULT CLxRibbonTabGroup::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    // A refusal must return before start.lVal is read: the field means something only when the
    // type is VT_I4.
    if (const HRESULT refused = AccBeginNavigation(start, end); refused != S_OK)
        return refused;
    Refresh();
    const long count = GetCount();
    const long from = start.lVal;
    // The count check keeps an empty group from naming a child; it then falls to the range test
    // below and gets S_FALSE.
    if (from == CHILDID_SELF && count > 0 && (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD))
        return AccAnswerChild(direction == NAVDIR_FIRSTCHILD ? 1 : count, end);
    // This also ends sideways moves from the group itself, whose id 0 is below 1.
    if (from < 1 || from > count)
        return S_FALSE;
    // Moves do not wrap. With five tabs, 3 goes back to 2 and on to 4, while back from 1 and on
    // from 5 give S_FALSE.
    if (AccIsBackward(direction))
        return from > 1 ? AccAnswerChild(from - 1, end) : S_FALSE;
    if (AccIsForward(direction))
        return from < count ? AccAnswerChild(from + 1, end) : S_FALSE;
    return S_FALSE;
}

HRESULT CLxRibbonTabGroup::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    ::VariantInit(child);
    if (bar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    Refresh();
    // The point arrives in screen coordinates, but the tabs' rectangles are in the bar's client
    // area.
    CPoint point(x, y);
    bar->ScreenToClient(&point);
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->rect.PtInRect(point))
            return AccAnswerObject(elements[i], child);
    }
    // A point between tabs but within their common bounds belongs to the group itself; a point
    // outside gets S_FALSE and an empty answer.
    return rect.PtInRect(point) ? AccAnswerChild(CHILDID_SELF, child) : S_FALSE;
}

// ---- Category tab ----

HRESULT CLxRibbonTab::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    // The way to the group leads over the category and its bar; a break anywhere on it, or a bar
    // without a window, means no parent.
    CLxRibbonCategory* category = GetParentCategory();
    CLxRibbonBar* bar = category != nullptr ? category->GetRibbonBar() : nullptr;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // A tab's parent is the tab group, not the bar, which matches the group listing the tabs as
    // its children.
    IAccessible* group = bar->GetTabGroup().GetAccessible();
    group->AddRef();
    *parent = group;
    return S_OK;
}

HRESULT CLxRibbonTab::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_INVALIDARG;
    // Only the tab itself has an action. The string is allocated with SysAllocString, so the
    // client frees it.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return S_FALSE;
    *action = ::SysAllocString(L"Switch");
    return S_OK;
}

HRESULT CLxRibbonTab::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    CLxRibbonCategory* category = GetParentCategory();
    CLxRibbonBar* bar = category != nullptr ? category->GetRibbonBar() : nullptr;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return S_OK;
    return AccAnswerBarLocation(bar, rect, left, top, width, height);
}

HRESULT CLxRibbonTab::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (const HRESULT refused = AccBeginNavigation(start, end); refused != S_OK)
        return refused;
    CLxRibbonCategory* category = GetParentCategory();
    CLxRibbonBar* bar = category != nullptr ? category->GetRibbonBar() : nullptr;
    // A tab has no inner children to move to, so only sideways steps from the tab itself are
    // answered.
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || start.lVal != CHILDID_SELF ||
        (!AccIsBackward(direction) && !AccIsForward(direction)))
        return S_FALSE;
    CLxRibbonTabGroup& group = bar->GetTabGroup();
    // The position is looked up in the freshly built group. The tab of a category that is not
    // shown is missing there and has no neighbours.
    const int index = group.IndexOf(this);
    if (index < 0)
        return S_FALSE;
    // The third tab has index 2, so forward asks for 3 and backward for 1. AccAnswerObject turns a
    // null neighbour into S_FALSE.
    return AccAnswerObject(group.GetElement(AccIsForward(direction) ? index + 1 : index - 1), end);
}

HRESULT CLxRibbonTab::accHitTest(long, long, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // The point is not tested: whatever it is, the tab answers with itself.
    return AccAnswerChild(CHILDID_SELF, child);
}

// ---- Category ----

HRESULT CLxRibbonCategory::get_accParent(IDispatch** parent)
{
    return AccAnswerBarOwner(ribbonBar, parent);
}

HRESULT CLxRibbonCategory::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> visible;
    // Child ids count visible panels only. If the first of three panels is hidden, child 1 is the
    // second panel, so an id holds only while the same panels are visible.
    GetVisiblePanels(visible);
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > visible.GetSize())
        return S_FALSE;
    IAccessible* accessible = visible[child.lVal - 1]->GetAccessible();
    accessible->AddRef();
    *dispatch = accessible;
    return S_OK;
}

HRESULT CLxRibbonCategory::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF && ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr)
        return AccAnswerBarLocation(ribbonBar, rect, left, top, width, height);
    if (child.vt == VT_I4 && child.lVal > 0) {
        // A child past the visible panels reads the emptied record.
        SetAccDataForChild(child.lVal);
        // The location is copied as the record holds it, with no conversion here.
        const CRect area = m_accData.location;
        *left = area.left;
        *top = area.top;
        *width = area.Width();
        *height = area.Height();
    }
    return S_OK;
}

HRESULT CLxRibbonCategory::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (const HRESULT refused = AccBeginNavigation(start, end); refused != S_OK)
        return refused;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> visible;
    // Ids and count refer to the visible panels, as in get_accChild.
    const long count = GetVisiblePanels(visible);
    const long from = start.lVal;
    switch (direction) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        // Between panels the step is one id down: 3 leads to 2, and 1 gives S_FALSE rather than
        // leaving the page.
        if (from > 0)
            return from - 1 > 0 ? AccAnswerChild(from - 1, end) : S_FALSE;
        // From the page: back to the last element of the tab row, else to the group of the tabs.
        if (ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
            return S_FALSE;
        return AccAnswerObject(LastTabRowElementOr(ribbonBar, &ribbonBar->GetTabGroup()), end);
    case NAVDIR_RIGHT:
    // Forward works between panels only; from the page itself, id 0, there is nothing further.
    case NAVDIR_NEXT: return from > 0 && from + 1 <= count ? AccAnswerChild(from + 1, end) : S_FALSE;
    case NAVDIR_FIRSTCHILD: return from == CHILDID_SELF ? AccAnswerChild(1, end) : S_FALSE;
    case NAVDIR_LASTCHILD: return from == CHILDID_SELF ? AccAnswerChild(count, end) : S_FALSE;
    default: return S_FALSE;
    }
}

HRESULT CLxRibbonCategory::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    if (ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // The page itself is put in the answer first; a panel found under the point overwrites it
    // below.
    AccAnswerChild(CHILDID_SELF, child);
    CPoint point(x, y);
    ribbonBar->ScreenToClient(&point);
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> visible;
    GetVisiblePanels(visible);
    for (INT_PTR i = 0; i < visible.GetSize(); i++) {
        if (visible[i]->rect.PtInRect(point)) {
            // The category's record takes the data of the panel that was hit.
            visible[i]->SetAccData(ribbonBar, m_accData);
            return AccAnswerObject(visible[i], child);
        }
    }
    return S_FALSE;
}

// ---- Quick access toolbar ----

HRESULT CLxRibbonQuickAccessToolbar::get_accParent(IDispatch** parent)
{
    // The downcast gives null when the parent window is missing or is no ribbon bar, and
    // AccAnswerBarOwner answers S_FALSE for that.
    return AccAnswerBarOwner(DYNAMIC_DOWNCAST(CLxRibbonBar, GetParentWnd()), parent);
}

HRESULT CLxRibbonQuickAccessToolbar::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (const HRESULT refused = AccBeginNavigation(start, end); refused != S_OK)
        return refused;
    CLxRibbonElementArray visible;
    // Child ids count the visible elements, so hidden commands leave no gaps in the numbering.
    GetVisibleElements(visible);
    const long count = static_cast<long>(visible.GetSize());
    const long from = start.lVal;
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetParentWnd());
    if (AccIsBackward(direction)) {
        if (from > 0)
            return from - 1 > 0 ? AccAnswerChild(from - 1, end) : S_FALSE;
        // Back from the toolbar itself leads to the application button. Without a bar or a button
        // the null object becomes S_FALSE.
        return AccAnswerObject(bar != nullptr ? bar->GetApplicationButton() : nullptr, end);
    }
    if (AccIsForward(direction)) {
        if (from > 0)
            return from + 1 <= count ? AccAnswerChild(from + 1, end) : S_FALSE;
        // Forward from the toolbar itself leads to the first context caption, or to the tab group
        // when there is none.
        return AccAnswerObject(bar != nullptr ? bar->GetAccessibleAfterQuickAccess() : nullptr, end);
    }
    if (direction == NAVDIR_FIRSTCHILD && from == CHILDID_SELF)
        return AccAnswerChild(1, end);
    if (direction == NAVDIR_LASTCHILD)
        return AccAnswerChild(count, end);
    return S_FALSE;
}

// ---- Application button ----

HRESULT CLxRibbonMainButton::get_accParent(IDispatch** parent)
{
    return AccAnswerBarOwner(GetRibbonBar(), parent);
}

HRESULT CLxRibbonMainButton::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (const HRESULT refused = AccBeginNavigation(start, end); refused != S_OK)
        return refused;
    CLxRibbonBar* bar = GetRibbonBar();
    // The button starts the chain, so only right and next are answered; the backward directions
    // get S_FALSE.
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || start.lVal != CHILDID_SELF ||
        (direction != NAVDIR_RIGHT && direction != NAVDIR_NEXT))
        return S_FALSE;
    return AccAnswerObject(bar->GetAccessibleAfterMainButton(), end);
}
