// CLxToolBar accessibility: every accessible button is a child of the bar, numbered from 1.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

// Presents the buttons of the bar to accessibility clients as numbered children and answers their
// calls for count, state, navigation, hit testing and default action. Child numbers are not
// stored: they come from a walk over m_buttons, so a button that is added, removed or stops being
// accessible shifts the numbers after it. SetAccDataForChild, NotifyAccFocus and accHitTest all
// write to the one m_accData, so its content is not kept per child.
int CLxToolBar::GetAccessibleChildCount()
{
    int count = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->IsAccessibleItem())
            ++count;
    }
    return count;
}

// Counts accessible items until the wanted number is reached. The first one is 1, so 0
// (CHILDID_SELF), a negative number or one past the last child ends in nullptr.
CLxToolbarButton* CLxToolBar::GetAccessibleButton(int child)
{
    int number = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->IsAccessibleItem() && ++number == child)
            return button;
    }
    return nullptr;
}

// Converts a position in m_buttons into a child number, with 0 for a button that is no child. If
// only the middle one of three buttons is not accessible, index 2 gives child 2 and index 1 gives
// 0.
int CLxToolBar::GetAccessibleIndex(int index)
{
    const CLxToolbarButton* target = GetButton(index);
    if (target == nullptr || !target->IsAccessibleItem())
        return 0;
    int number = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->IsAccessibleItem())
            ++number;
        if (button == target)
            return number;
    }
    return 0;
}

BOOL CLxToolBar::SetAccDataForChild(long childId)
{
    // Cleared before the lookup, so that a failed call does not leave the data of an earlier child
    // behind.
    m_accData.Clear();
    CLxToolbarButton* button = GetAccessibleButton(static_cast<int>(childId));
    if (button == nullptr)
        return FALSE;
    button->FillAccessibilityData(this, m_accData);
    return TRUE;
}

void CLxToolBar::NotifyAccFocus(long index)
{
    CLxToolbarButton* button = GetButton(static_cast<int>(index));
    if (!g_globalUiData.accessibilityEnabled || button == nullptr)
        return;
    button->FillAccessibilityData(this, m_accData);
    const int child = GetAccessibleIndex(static_cast<int>(index));
    // The event carries the child number, not the button index. A 0 would name the bar itself, so
    // nothing is sent for a button that is no child.
    if (child >= 1)
        g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, child);
}

HRESULT CLxToolBar::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetAccessibleChildCount();
    return S_OK;
}

HRESULT CLxToolBar::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF)
        return S_FALSE;
    // Buttons are simple elements, except a menu button whose popup is open: its menu is the child object.
    auto* menuButton = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, GetAccessibleButton(static_cast<int>(child.lVal)));
    CLxPopupMenu* popup = menuButton != nullptr ? menuButton->GetPopupMenu() : nullptr;
    if (popup == nullptr || !::IsWindow(popup->GetSafeHwnd()))
        return S_FALSE;
    return ::AccessibleObjectFromWindow(popup->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(dispatch));
}

HRESULT CLxToolBar::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        state->vt = VT_I4;
        state->lVal = 0;
        return S_OK;
    }
    return CLxBaseToolBar::get_accState(child, state);
}

HRESULT CLxToolBar::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_INVALIDARG;
    ::VariantInit(end);
    if (start.vt != VT_I4)
        return E_INVALIDARG;
    if (direction < NAVDIR_LEFT || direction > NAVDIR_LASTCHILD)
        return S_FALSE;
    const long from = start.lVal;
    const long count = GetAccessibleChildCount();
    long to = 0;
    // Here 0 and -1 stand for nowhere to go. With 3 children, next from 2 gives 3, while next from
    // 3 and previous from 1 give 0 and end in S_FALSE. The last child asked of a button gives -1,
    // because 0 is a valid answer in that direction.
    switch (direction) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS: to = from != CHILDID_SELF ? from - 1 : 0; break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT: to = from != CHILDID_SELF && from + 1 <= count ? from + 1 : 0; break;
    case NAVDIR_FIRSTCHILD: to = from == CHILDID_SELF ? 1 : 0; break;
    case NAVDIR_LASTCHILD: to = from == CHILDID_SELF ? count : -1; break;
    default: break;
    }
    // The bar's last child is its child count, 0 when it has none.
    if (to < 0 || (to == 0 && direction != NAVDIR_LASTCHILD))
        return S_FALSE;
    end->vt = VT_I4;
    end->lVal = to;
    return S_OK;
}

HRESULT CLxToolBar::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    CPoint point(x, y);
    // Clients pass screen coordinates, while the button rectangles are compared in client
    // coordinates.
    ScreenToClient(&point);
    int number = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (!button->IsAccessibleItem() && !button->IsDroppedDown())
            continue;
        ++number;
        if (button->m_rect.PtInRect(point)) {
            child->lVal = number;
            button->FillAccessibilityData(this, m_accData);
            break;
        }
    }
    return S_OK;
}

HRESULT CLxToolBar::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    CLxToolbarButton* button = child.lVal != CHILDID_SELF ? GetAccessibleButton(child.lVal) : nullptr;
    if (button == nullptr)
        return S_OK;
    const UINT id = button->m_nID;
    if (id == 0 || id == (UINT)-1) {
        button->OnClick(this, FALSE);
        return S_OK;
    }
    // A nonzero result means the button has handled the click itself. Otherwise the owner gets the
    // command, sent and not posted, so its handler has run before this method returns.
    if (!button->OnClickUp()) {
        CWnd* owner = GetOwner();
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
            owner->SendMessage(WM_COMMAND, id, 0);
        LxFrameServices().RestoreActiveMDIFrame();
    }
    return S_OK;
}
