// CLxTasksPane: what accessibility clients see of the pane, its pages, groups and tasks, and the focus events.
#include "framework/Pch.h"
#include "uilib/panes/TasksPane.h"

#include "uilib/foundation/GlobalUiData.h"

namespace {

// Tests the toolbar's own WS_VISIBLE style, not whether its parents are visible, so it can answer
// TRUE inside a hidden pane. The handle test must come first because GetStyle needs an existing
// window.
BOOL TasksPaneToolbarShown(const CLxTasksPaneToolBar& toolBar)
{
    return toolBar.GetSafeHwnd() != nullptr && (toolBar.GetStyle() & WS_VISIBLE) != 0;
}

// The toolbar is always child 1, not the last extra child: a toolbox counts its search box as an extra child too,
// and the two would otherwise share one id.
constexpr long kToolbarChildId = 1;

// On success the caller owns the returned reference. The cast works because IAccessible derives
// from IDispatch.
HRESULT TasksPaneWindowAccessible(HWND window, IDispatch** dispatch)
{
    return ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(dispatch));
}

HRESULT TasksPaneWriteLocation(const RECT& rect, long* left, long* top, long* width, long* height)
{
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// The layout keeps client coordinates while accessibility reports screen ones. Without a live host
// window the rectangle comes back unconverted.
CRect TasksPaneScreenRect(CWnd* host, CRect rect)
{
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(rect);
    return rect;
}

// The element's own location after its record was filled; other children are not answered.
HRESULT TasksPaneElementLocation(CLxBaseAccessibleObject& element, long* left, long* top, long* width, long* height,
                                 const VARIANT& child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    CWnd* host = element.GetParentWnd();
    // Only the element itself is located here, so a group asked about one of its tasks by number
    // answers S_FALSE; the task's own object has to be asked instead.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF || host == nullptr || host->GetSafeHwnd() == nullptr)
        return S_FALSE;
    AccessibilityData data;
    // SetAccData already converts the location to screen coordinates, so it must not be converted
    // again.
    element.SetAccData(host, data);
    return TasksPaneWriteLocation(data.location, left, top, width, height);
}

} // namespace

// ---- Pages, groups and tasks ----

BOOL CLxTasksPanePage::SetAccData(CWnd*, AccessibilityData& data)
{
    data.Clear();
    data.name = name;
    data.role = ROLE_SYSTEM_PAGETAB;
    // The record describes an existing child of the pane.
    data.found = 1;
    data.state = STATE_SYSTEM_DEFAULT;
    return TRUE;
}

// Answers null for a group without a page, and the task's version passes that null on, so callers
// have to check the result.
CWnd* CLxTasksPaneGroup::GetParentWnd()
{
    return page != nullptr ? page->pane : nullptr;
}

BOOL CLxTasksPaneGroup::SetAccData(CWnd* host, AccessibilityData& data)
{
    data.Clear();
    data.name = name;
    data.role = ROLE_SYSTEM_GROUPING;
    // The downcast gives null when the host is no tasks pane. Name, role and location are still
    // filled in then; only the pane-dependent action and focus state are left out.
    auto* pane = DYNAMIC_DOWNCAST(CLxTasksPane, host);
    // A group without a caption text is reported as neither focusable nor collapsible, since its
    // caption is what the user would operate.
    if (!name.IsEmpty()) {
        data.state = STATE_SYSTEM_FOCUSABLE | (isCollapsed ? STATE_SYSTEM_COLLAPSED : STATE_SYSTEM_EXPANDED);
        if (pane != nullptr && pane->canCollapse)
            data.defaultAction = isCollapsed ? L"Expand" : L"Collapse";
    }
    if (pane != nullptr && pane->focusedGroup == this)
        data.state |= STATE_SYSTEM_FOCUSED;
    if (!isVisible)
        data.state |= STATE_SYSTEM_INVISIBLE;
    // UnionRect ignores an empty rectangle, so a group with only a caption or only a body reports
    // just that part.
    CRect whole;
    whole.UnionRect(captionRect, bodyRect);
    data.location = TasksPaneScreenRect(host, whole);
    return TRUE;
}

HRESULT CLxTasksPaneGroup::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = static_cast<long>(tasks.GetCount());
    return S_OK;
}

HRESULT CLxTasksPaneGroup::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal < 1 || child.lVal > tasks.GetCount())
        return S_FALSE;
    // Child ids start at 1 and list indexes at 0: id 1 is the task at index 0, and with three
    // tasks id 4 has already been turned away above.
    IAccessible* task = tasks.GetAt(tasks.FindIndex(child.lVal - 1))->GetAccessible();
    // The caller releases what it receives, so the task's object needs a reference of its own for
    // this hand-out.
    task->AddRef();
    *dispatch = task;
    return S_OK;
}

HRESULT CLxTasksPaneGroup::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return TasksPaneElementLocation(*this, left, top, width, height, child);
}

CWnd* CLxTasksPaneTask::GetParentWnd()
{
    return group != nullptr ? group->GetParentWnd() : nullptr;
}

BOOL CLxTasksPaneTask::SetAccData(CWnd* host, AccessibilityData& data)
{
    data.Clear();
    data.name = name;
    auto* pane = DYNAMIC_DOWNCAST(CLxTasksPane, host);
    // The order of these tests matters: a task hosting a window may also carry a command id, and
    // it has to be reported as a client area rather than as a link. What has neither window nor
    // command is a plain label.
    if (isSeparator) {
        data.role = ROLE_SYSTEM_SEPARATOR;
    } else if (window != nullptr) {
        data.role = ROLE_SYSTEM_CLIENT;
        data.state = STATE_SYSTEM_FOCUSABLE;
    } else if (commandId != 0) {
        data.role = ROLE_SYSTEM_LINK;
        data.state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED;
        if (isEnabled)
            data.defaultAction = L"Jump";
    } else {
        data.role = ROLE_SYSTEM_STATICTEXT;
        data.state = STATE_SYSTEM_READONLY;
    }
    if (!isEnabled)
        data.state |= STATE_SYSTEM_UNAVAILABLE;
    // An empty rectangle marks a task that currently has no place in the layout, so the state
    // follows the laid-out geometry and not the isVisible field.
    if (rect.IsRectEmpty())
        data.state |= STATE_SYSTEM_INVISIBLE;
    if (pane != nullptr && pane->focusedTask == this)
        data.state |= STATE_SYSTEM_FOCUSED;
    if (pane != nullptr && pane->hotTask == this)
        data.state |= STATE_SYSTEM_HOTTRACKED;
    data.location = TasksPaneScreenRect(host, rect);
    return TRUE;
}

HRESULT CLxTasksPaneTask::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    return TasksPaneElementLocation(*this, left, top, width, height, child);
}

// ---- The pane ----

HRESULT CLxTasksPane::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = 0;
    if (GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0) {
        // The count is kept because GetAccGroup and GetAccChildId start their numbering from it.
        // It is refreshed here, when a client asks for the number of children.
        accExtraChildren = TasksPaneToolbarShown(toolBar) ? 1 : 0;
        *count = GetShownGroupCount() + accExtraChildren;
    }
    return S_OK;
}

HRESULT CLxTasksPane::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // The toolbar is tested before the groups because its id lies in the range reserved for extra
    // children, which the group branch below excludes.
    if (TasksPaneToolbarShown(toolBar) && child.lVal == kToolbarChildId)
        return TasksPaneWindowAccessible(toolBar.GetSafeHwnd(), dispatch);
    if (child.lVal > accExtraChildren) {
        if (CLxTasksPaneGroup* group = GetAccGroup(child.lVal)) {
            IAccessible* accessible = group->GetAccessible();
            accessible->AddRef();
            *dispatch = accessible;
        }
    }
    return *dispatch != nullptr ? S_OK : S_FALSE;
}

// Numbers only the shown groups, after the extra children. With one extra child the first shown
// group is id 2 and the next is 3; a hidden group between them uses up no id.
CLxTasksPaneGroup* CLxTasksPane::GetAccGroup(long id) const
{
    long next = accExtraChildren + 1;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        if (next++ == id)
            return group;
    }
    return nullptr;
}

int CLxTasksPane::GetAccChildId(const CObject* item) const
{
    // Here tasks are numbered along with their groups. With one extra child, the first shown group
    // gets 3, its two tasks 4 and 5, and the following group 6.
    int next = accExtraChildren + 2;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        if (!IsShownGroup(group))
            continue;
        if (group == item)
            return next;
        ++next;
        for (POSITION tp = group->tasks.GetHeadPosition(); tp != nullptr; ++next) {
            if (group->tasks.GetNext(tp) == item)
                return next;
        }
    }
    return -1;
}

HRESULT CLxTasksPane::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4 || GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rect;
    if (child.lVal == CHILDID_SELF) {
        GetWindowRect(rect);
    } else if (TasksPaneToolbarShown(toolBar) && child.lVal == kToolbarChildId) {
        toolBar.GetWindowRect(rect);
    } else if (CLxTasksPaneGroup* group = GetAccGroup(child.lVal)) {
        // This overwrites the pane's shared record, so whatever an earlier SetAccDataForChild left
        // there is gone afterwards.
        group->SetAccData(this, m_accData);
        rect = m_accData.location;
    } else {
        return S_FALSE;
    }
    return TasksPaneWriteLocation(rect, left, top, width, height);
}

// Answers with an object for the toolbar or a group, whose reference passes to the caller, and
// otherwise with the pane itself. Tasks are not resolved here: a point on a task yields its group.
HRESULT CLxTasksPane::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    ::VariantInit(child);
    CPoint point(x, y);
    ScreenToClient(&point);
    // Only a shown toolbar: a hidden one keeps its old rectangle, over the groups that moved up into its place.
    if (TasksPaneToolbarShown(toolBar)) {
        CRect bar;
        toolBar.GetWindowRect(bar);
        // Both rectangle and point must be in client coordinates, which the group rectangles below
        // use as well.
        ScreenToClient(bar);
        if (bar.PtInRect(point)) {
            IDispatch* dispatch = nullptr;
            if (FAILED(TasksPaneWindowAccessible(toolBar.GetSafeHwnd(), &dispatch)) || dispatch == nullptr)
                return S_FALSE;
            child->vt = VT_DISPATCH;
            child->pdispVal = dispatch;
            return S_OK;
        }
    }
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;) {
        CLxTasksPaneGroup* group = groups.GetNext(pos);
        CRect whole;
        whole.UnionRect(group->captionRect, group->bodyRect);
        if (IsShownGroup(group) && whole.PtInRect(point)) {
            IAccessible* accessible = group->GetAccessible();
            accessible->AddRef();
            child->vt = VT_DISPATCH;
            child->pdispVal = accessible;
            return S_OK;
        }
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

// Fills the shared record for the two special ids that NotifyAccItemFocus sends with its events.
// Any other id leaves the record untouched and still answers TRUE.
BOOL CLxTasksPane::SetAccDataForChild(long childId)
{
    CLxTasksPaneGroup* group = nullptr;
    CLxTasksPaneTask* task = nullptr;
    if (childId == kAccHotItem) {
        // After a keyboard announcement the hot item keeps its old description.
        if (keyboardFocusNotified)
            return TRUE;
        // The hot item is looked up afresh under the cursor instead of being taken from hotTask or
        // hotGroup, so the description fits the mouse position at the time of the query.
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        group = HitTestGroupCaption(point);
        task = HitTestTask(point);
    } else if (childId == kAccFocusedItem) {
        task = focusedTask;
        // A focused task takes precedence; the group is described only when its caption itself has
        // the focus.
        group = task == nullptr ? focusedGroup : nullptr;
    } else {
        return TRUE;
    }
    m_accData.Clear();
    if (group == nullptr && task == nullptr) {
        if (CLxTasksPanePage* page = PageAt(GetActivePage()))
            page->SetAccData(this, m_accData);
        // With no item to describe, the shown page stands in, located at the whole task area. The
        // location has to be set after the page's SetAccData, which clears the record.
        m_accData.location = TasksPaneScreenRect(this, tasksRect);
    }
    if (group != nullptr)
        group->SetAccData(this, m_accData);
    // Each SetAccData clears the record first, so if both a caption and a task were found, the
    // task's description is the one that remains.
    if (task != nullptr)
        task->SetAccData(this, m_accData);
    // The state bits are added last because the calls above would have cleared them.
    m_accData.state |= STATE_SYSTEM_FOCUSED;
    if (childId == kAccHotItem)
        m_accData.state |= STATE_SYSTEM_HOTTRACKED;
    return TRUE;
}

// A keyboard announcement sets keyboardFocusNotified, which silences hot announcements until
// OnHighlightItem resets it. This keeps a resting mouse from taking the reported focus away from
// the keyboard.
void CLxTasksPane::NotifyAccItemFocus(BOOL hot)
{
    if (!g_globalUiData.accessibilityEnabled)
        return;
    if (!hot) {
        keyboardFocusNotified = TRUE;
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kAccFocusedItem);
    } else if (!keyboardFocusNotified) {
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, kAccHotItem);
    }
}

IDispatch* CLxTasksPane::GetAccessibleOwner()
{
    return LxStdClientDispatch(this);
}

void CLxTasksPane::NotifyAccTaskFocus(int groupPos, int taskPos)
{
    // The event names the pane itself rather than the task; the positions serve only to check that
    // such a task exists. A group position of -1 means there is nothing to announce.
    if (g_globalUiData.accessibilityEnabled && groupPos != -1 && GetTask(groupPos, taskPos) != nullptr)
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
}

void CLxTasksPane::OnHighlightItem(CObject* item)
{
    if (item == nullptr)
        return;
    // The flag must be cleared before the call. Otherwise NotifyAccItemFocus would send nothing
    // after a keyboard announcement, and SetAccDataForChild would keep the old description.
    keyboardFocusNotified = FALSE;
    NotifyAccItemFocus(TRUE);
}
