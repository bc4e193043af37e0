// CLxToolBoxPage: the tooltips of its tools and what accessibility clients see of the page and its tools.
#include "framework/Pch.h"
#include "uilib/panes/ToolBoxPage.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/AccessibleProxy.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/panes/ToolBox.h"
#include "uilib/panes/ToolBoxEx.h"
#include "uilib/toolbars/PopupMenu.h"

namespace {

// The tooltip kind of toolbox pages in LXM_UPDATETOOLTIPS.
constexpr UINT kToolBoxPageToolTipKind = 0x80;

// VariantInit overwrites the variant without freeing what it held, which suits an out argument
// that the caller may pass uninitialised.
void ToolBoxPageAccInt(VARIANT* out, long value)
{
    ::VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
}

} // namespace

// wParam is a mask of tooltip kinds. A message without the page's bit leaves the control as it is,
// and one with the bit has it set up again and filled from the current buttons.
LRESULT CLxToolBoxPage::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & kToolBoxPageToolTipKind) == 0)
        return 0;
    CreateToolTipCtrl(toolTip, this, kToolBoxPageToolTipKind);
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr) {
        // The tools go in with a callback text and an empty rectangle: OnNeedToolTipText supplies
        // the label when a tip is about to show, and UpdateToolTipRect supplies the area.
        for (CLxToolBoxButton* button : buttons)
            toolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), button->toolId);
        // An empty rectangle is hit by no mouse position, so the new tools need a layout before
        // their tips can appear.
        RecalcLayout();
    }
    return 0;
}

// The control sends back as idFrom the toolId that OnUpdateToolTips registered, so the label is
// looked up at the time of display. FALSE lets the notification go on to other handlers.
BOOL CLxToolBoxPage::OnNeedToolTipText(UINT, NMHDR* header, LRESULT*)
{
    // While a popup menu is open the request is declined and no tip covers the menu.
    if (toolTip == nullptr || header->hwndFrom != toolTip->GetSafeHwnd() || CLxPopupMenu::ActiveMenu != nullptr)
        return FALSE;
    const CLxToolBoxButton* button = FindToolById(static_cast<UINT>(header->idFrom));
    if (button == nullptr)
        return FALSE;
    // The tooltip reads the text after this returns; one string serves every page.
    static CString shown;
    shown = button->label;
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shown.GetString());
    return TRUE;
}

// The tooltip keeps its own copy of the rectangle in client coordinates, so it has to be told
// whenever button.rect changes.
void CLxToolBoxPage::UpdateToolTipRect(const CLxToolBoxButton& button)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->SetToolRect(this, button.toolId, button.rect);
}

void CLxToolBoxPage::OnDestroy()
{
    // The tooltip goes before the base class handles the destruction of the page's window.
    DeleteToolTipCtrl(toolTip);
    CLxControlBar::OnDestroy();
}

BOOL CLxToolBoxPage::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip has no other source of mouse messages for these tools. Relaying does not consume
    // the message, which still reaches the base class.
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr && IsToolTipRelayMessage(pMsg->message, TRUE))
        toolTip->RelayEvent(pMsg);
    return CLxControlBar::PreTranslateMessage(pMsg);
}

// ---- Accessibility: child 0 is the page, child i the tool at index i - 1 ----

HRESULT CLxToolBoxPage::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    // The extended toolbox is preferred. The plain one is asked when the first is absent or has no
    // window yet, and with neither the parent stays null.
    HWND owner = toolBoxEx != nullptr ? toolBoxEx->GetSafeHwnd() : nullptr;
    if (owner == nullptr && toolBox != nullptr)
        owner = toolBox->GetSafeHwnd();
    if (owner == nullptr)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(owner, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(parent));
}

HRESULT CLxToolBoxPage::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetToolCount();
    return S_OK;
}

// Tools have no accessible object of their own. A null object with S_FALSE tells the client to ask
// this page about them by child id.
HRESULT CLxToolBoxPage::get_accChild(VARIANT, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    return S_FALSE;
}

// Turns a child id into an index: id 3 gives GetTool(2). Id 0, which is the page itself, negative
// ids and variants of another type give null.
CLxToolBoxButton* CLxToolBoxPage::AccTool(const VARIANT& child) const
{
    return child.vt == VT_I4 && child.lVal > 0 ? GetTool(child.lVal - 1) : nullptr;
}

// The common check of the description and role getters. They pass back anything but S_OK unchanged
// and write their out argument only after S_OK, when the child is the page or an existing tool.
HRESULT CLxToolBoxPage::AccItemRequest(const VARIANT& child, BOOL hasOut) const
{
    if (!hasOut || (child.vt != VT_I4 && child.lVal != 0))
        return E_INVALIDARG;
    if (child.vt != VT_I4 || (child.lVal != CHILDID_SELF && AccTool(child) == nullptr))
        return S_FALSE;
    return S_OK;
}

HRESULT CLxToolBoxPage::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (child.vt != VT_I4)
        return S_FALSE;
    if (child.lVal == CHILDID_SELF) {
        CString text;
        // Without a window there is no window text to read, so a fixed name answers.
        if (GetSafeHwnd() != nullptr)
            GetWindowText(text);
        else
            text = L"Toolbox Page";
        *name = LxAllocAccessibleString(text);
        return S_OK;
    }
    const CLxToolBoxButton* button = AccTool(child);
    if (button == nullptr)
        return S_FALSE;
    *name = LxAllocAccessibleString(button->label);
    return S_OK;
}

HRESULT CLxToolBoxPage::get_accDescription(VARIANT child, BSTR* description)
{
    const HRESULT request = AccItemRequest(child, description != nullptr);
    if (request != S_OK)
        return request;
    *description = LxAllocAccessibleString(child.lVal == CHILDID_SELF ? L"Toolbox Page" : L"Toolbox Item");
    return S_OK;
}

HRESULT CLxToolBoxPage::get_accRole(VARIANT child, VARIANT* role)
{
    const HRESULT request = AccItemRequest(child, role != nullptr);
    if (request != S_OK)
        return request;
    ToolBoxPageAccInt(role, child.lVal == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM);
    return S_OK;
}

HRESULT CLxToolBoxPage::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    long value = 0;
    // The page itself reports no state bits; the tool flags are gathered only for other children.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
        value = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
        if (const CLxToolBoxButton* button = AccTool(child)) {
            // The page has no separate focus for tools, so the selected tool is reported as
            // focused too.
            if (button->isSelected)
                value |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
            if (!button->isVisible)
                value |= STATE_SYSTEM_INVISIBLE;
        }
    }
    ToolBoxPageAccInt(state, value);
    return S_OK;
}

HRESULT CLxToolBoxPage::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_INVALIDARG;
    if (AccTool(child) == nullptr)
        return S_FALSE;
    *action = LxAllocAccessibleString(L"Double-click");
    return S_OK;
}

HRESULT CLxToolBoxPage::accSelect(long flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // The flags are compared as a whole, not bit by bit: taking focus and selection together, 1 |
    // 2 = 3, is answered with S_FALSE.
    if (AccTool(child) == nullptr || (flags != SELFLAG_TAKEFOCUS && flags != SELFLAG_TAKESELECTION))
        return S_FALSE;
    SetSelectedTool(child.lVal - 1);
    return S_OK;
}

HRESULT CLxToolBoxPage::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rect;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        GetWindowRect(rect);
    } else if (const CLxToolBoxButton* button = AccTool(child)) {
        // Button rectangles are kept in client coordinates while accessibility clients expect
        // screen coordinates, hence the conversion that the window rectangle above does not need.
        rect = button->rect;
        ClientToScreen(rect);
    } else {
        return S_OK;
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CLxToolBoxPage::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    ::VariantInit(child);
    if (GetSafeHwnd() == nullptr)
        return S_FALSE;
    CPoint point(x, y);
    ScreenToClient(&point);
    // The reverse of AccTool: index 2 becomes child 3, and an index of -1 becomes 0, which is
    // CHILDID_SELF.
    ToolBoxPageAccInt(child, HitTest(point.x, point.y) + 1);
    return S_OK;
}

HRESULT CLxToolBoxPage::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // Uses the same step from id to index as accSelect, but SelectTool decides whether the action
    // succeeded.
    return SelectTool(child.lVal - 1) ? S_OK : S_FALSE;
}
