// CLxCaptionBar: window messages, mouse, tooltips and accessibility.
#include "framework/Pch.h"
#include "uilib/frames/CaptionBar.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"

namespace {

// Used both as the kind given to CreateToolTipCtrl and as the bit tested in OnUpdateToolTips, so
// both places must keep using the same value.
constexpr UINT kCaptionToolTipKind = 1024;
// CreateToolTips loops from ToolClose to ToolButton, so the values must stay contiguous, and a
// tool added after ToolButton also needs a new loop end. The ids come back as idFrom in
// OnNeedToolTipText.
enum CaptionTool : UINT_PTR { ToolClose = 1, ToolText = 2, ToolImage = 3, ToolButton = 4 };

// Any variant that is not VT_I4 becomes -1. That differs from CHILDID_SELF, which is 0, so the
// accessors below pass such a request on to the base class instead of answering for the bar
// itself.
long CaptionChildId(const VARIANT& child)
{
    return child.vt == VT_I4 ? child.lVal : -1;
}

} // namespace

int CLxCaptionBar::OnCreate(LPCREATESTRUCT create)
{
    // The base class has to succeed first, because the tooltip is attached to this window.
    // Returning -1 makes window creation fail.
    if (CLxControlBar::OnCreate(create) == -1)
        return -1;
    CreateToolTips();
    SetWindowText(L"Caption Bar");
    return 0;
}

void CLxCaptionBar::CreateToolTips()
{
    if (!CreateToolTipCtrl(toolTip, this, kCaptionToolTipKind) || toolTip == nullptr)
        return;
    // Setting a maximum width also turns on multi-line tips, so a long message wraps instead of
    // running across the screen in one line.
    toolTip->SetMaxTipWidth(640);
    const CRect empty(0, 0, 0, 0);
    // Each tool starts with an empty rectangle and so shows nothing until UpdateToolRects places
    // it. LPSTR_TEXTCALLBACK makes the control ask for the text at display time through
    // OnNeedToolTipText, so changed texts need no new registration.
    for (UINT_PTR id = ToolClose; id <= ToolButton; ++id)
        toolTip->AddTool(this, LPSTR_TEXTCALLBACK, &empty, id);
}

LRESULT CLxCaptionBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a mask of tooltip kinds; a message without this bar's bit leaves the existing
    // control alone.
    if ((wParam & kCaptionToolTipKind) != 0) {
        CreateToolTips();
        // The new tools start with empty rectangles; set them now, or no tip shows until the next layout.
        UpdateToolRects();
    }
    return 0;
}

// Copies the current layout rectangles to the tooltip control, which keeps its own copy. It must
// therefore run again after a layout or tip text change. An empty rectangle switches a tool off
// without removing it.
void CLxCaptionBar::UpdateToolRects()
{
    if (toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return;
    const CRect empty(0, 0, 0, 0);
    toolTip->SetToolRect(this, ToolClose, &closeRect);
    // The full message is offered as a tip only while the drawn text is cut off.
    toolTip->SetToolRect(this, ToolText, textTruncated ? &textDrawRect : &empty);
    toolTip->SetToolRect(this, ToolImage, imageToolTip.IsEmpty() ? &empty : &imageRect);
    toolTip->SetToolRect(this, ToolButton, buttonToolTip.IsEmpty() ? &empty : &buttonRect);
}

BOOL CLxCaptionBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT*)
{
    // FALSE leaves the notification unhandled when it comes from another tooltip control, and also
    // while a popup menu is active, so no caption tip text is supplied then.
    if (toolTip == nullptr || header->hwndFrom != toolTip->GetSafeHwnd() || CLxPopupMenu::ActiveMenu != nullptr)
        return FALSE;
    // The tooltip reads the text at once; one string serves every caption bar.
    static CString shown;
    CString description;
    switch (header->idFrom) {
    case ToolClose: shown.LoadString(16032); break;
    case ToolText:
        shown = text;
        shown.Remove(kLinkMarker);
        break;
    case ToolImage:
        shown = imageToolTip;
        description = imageDescription;
        break;
    case ToolButton:
        shown = buttonToolTip;
        description = buttonDescription;
        break;
    default: shown.Empty(); break;
    }
    // The request counts as handled even without a text; lpszText is left as it came in.
    if (shown.IsEmpty())
        return TRUE;
    // Only the library's own tooltip class can take a description; with a plain control the cast
    // gives null and just the main text is shown.
    auto* libraryTip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, toolTip);
    if (libraryTip != nullptr && !description.IsEmpty())
        libraryTip->SetDescription(description);
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shown.GetString());
    return TRUE;
}

BOOL CLxCaptionBar::PreTranslateMessage(MSG* msg)
{
    // The tools are rectangles inside this window, so the tooltip learns of mouse movement only
    // through relayed messages. Relaying comes before the base call, which may consume the
    // message.
    if (IsToolTipRelayMessage(msg->message, FALSE) && toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->RelayEvent(msg);
    return CLxControlBar::PreTranslateMessage(msg);
}

void CLxCaptionBar::OnDestroy()
{
    DeleteToolTipCtrl(toolTip);
    CLxControlBar::OnDestroy();
}

void CLxCaptionBar::OnSize(UINT type, int cx, int cy)
{
    CLxControlBar::OnSize(type, cx, cy);
    RecalcPlacement();
    InvalidateRect(nullptr, TRUE);
}

// Reserves a strip of borderSize at the top and bottom as non-client area; the width is untouched.
// With a borderSize of 2, a bar 30 high has a client area 26 high. In message-bar mode the client
// area fills the whole window.
void CLxCaptionBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (!messageBarMode) {
        params->rgrc[0].top += borderSize;
        params->rgrc[0].bottom -= borderSize;
    }
}

void CLxCaptionBar::OnNcPaint()
{
    CWindowDC dc(this);
    PaintNonClientArea(&dc);
}

// Keeps the handle itself, not a copy of the font, and lays out again because text sizes depend on
// it. The redraw flag in lParam is not used.
LRESULT CLxCaptionBar::OnSetFontMessage(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    AdjustLayout();
    return 0;
}

LRESULT CLxCaptionBar::OnGetFontMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(font);
}

// Returns the ordinal of the first link rectangle containing the client point, or -1. The same
// ordinal indexes linkRects, is compared with hotLink and pressedLink, and is sent to the owner.
int CLxCaptionBar::LinkAt(CPoint point) const
{
    for (INT_PTR i = 0; i < linkRects.GetSize(); ++i) {
        if (linkRects[i].PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

// UpdateWindow paints at once instead of waiting for the queue, so a pressed look is visible
// before a command handler starts running.
void CLxCaptionBar::RepaintRect(const CRect& rect)
{
    InvalidateRect(rect, FALSE);
    UpdateWindow();
}

// Updates the hot state of the button, close button and links, repainting only what changed. The
// click handlers rely on these flags: a press on the button or close button counts only if a move
// made it hot before.
void CLxCaptionBar::OnMouseMove(UINT flags, CPoint point)
{
    CLxControlBar::OnMouseMove(flags, point);
    BOOL lastChangedHot = FALSE;
    BOOL changed = FALSE;
    if (buttonCommand != 0 && buttonEnabled) {
        const BOOL hot = buttonRect.PtInRect(point);
        if (hot != buttonHot) {
            buttonHot = hot;
            // Dragging off the button cancels the press, and dragging back with the left button
            // still down restores it. A release outside therefore sends nothing.
            buttonPressed = hot && (flags & MK_LBUTTON) != 0;
            RepaintRect(buttonRect);
            changed = TRUE;
            lastChangedHot = hot;
        }
    }
    if (!closeRect.IsRectEmpty()) {
        const BOOL hot = closeRect.PtInRect(point);
        if (hot != closeHot) {
            closeHot = hot;
            closePressed = hot && (flags & MK_LBUTTON) != 0;
            RepaintRect(closeRect);
            changed = TRUE;
            lastChangedHot = hot;
        }
    }
    const int link = LinkAt(point);
    const BOOL linkChanged = link != hotLink;
    if (linkChanged) {
        // hotLink may date from an earlier layout with more links, so it is checked against the
        // current array before use.
        if (hotLink >= 0 && hotLink < linkRects.GetSize())
            InvalidateRect(linkRects[hotLink], FALSE);
        hotLink = link;
        if (hotLink >= 0)
            InvalidateRect(linkRects[hotLink], FALSE);
        UpdateWindow();
    }
    // A leave request is good for one WM_MOUSELEAVE only. trackingMouse prevents repeated requests
    // on each move, and OnMouseLeave resets it so that the next entry asks again.
    if ((linkChanged || (changed && lastChangedHot)) && !trackingMouse) {
        trackingMouse = TRUE;
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(request);
    }
}

void CLxCaptionBar::OnLButtonDown(UINT flags, CPoint point)
{
    CLxControlBar::OnLButtonDown(flags, point);
    if (buttonCommand != 0 && buttonEnabled && buttonHot) {
        buttonPressed = TRUE;
        RepaintRect(buttonRect);
        // A drop-down button sends its command on the press, a plain one on the release in
        // OnLButtonUp. Both handlers test buttonDropDown, so one click never sends the command
        // twice.
        if (buttonDropDown)
            SendButtonCommand();
    }
    if (closeHot) {
        closePressed = TRUE;
        RepaintRect(closeRect);
    }
    // Remembers which link the press hit, or -1, which also discards a leftover from an earlier
    // press.
    pressedLink = LinkAt(point);
}

void CLxCaptionBar::OnLButtonUp(UINT flags, CPoint point)
{
    CLxControlBar::OnLButtonUp(flags, point);
    // At most one of the three presses is completed. Each state is reset before the action is
    // carried out, because the action can run owner code that comes back to this bar or hides it.
    if (buttonPressed) {
        buttonPressed = FALSE;
        RepaintRect(buttonRect);
        if (!buttonDropDown && buttonCommand != 0)
            SendButtonCommand();
    } else if (closePressed) {
        closePressed = FALSE;
        RepaintRect(closeRect);
        CloseFromButton();
    } else if (pressedLink >= 0) {
        const int link = pressedLink;
        pressedLink = -1;
        // The click counts only when the release happens over the link that was pressed. Pressing
        // link 0 and releasing over link 1, or beside the links, sends nothing.
        if (link == hotLink)
            SendLinkClick(link);
    }
}

LRESULT CLxCaptionBar::OnMouseLeave(WPARAM, LPARAM)
{
    trackingMouse = FALSE;
    // The pressed flags are cleared together with the hot ones, so a later release does not
    // trigger the element. A pressed link needs no reset: with hotLink at -1 it can no longer
    // match in OnLButtonUp.
    if (buttonHot || buttonPressed) {
        buttonHot = buttonPressed = FALSE;
        RepaintRect(buttonRect);
    }
    if (closeHot || closePressed) {
        closeHot = closePressed = FALSE;
        RepaintRect(closeRect);
    }
    if (hotLink >= 0) {
        const int old = hotLink;
        hotLink = -1;
        if (old < linkRects.GetSize())
            RepaintRect(linkRects[old]);
    }
    return 0;
}

BOOL CLxCaptionBar::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    // The message carries no coordinates, so the cursor position is read from the system and
    // converted to client coordinates for LinkAt.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (LinkAt(point) >= 0) {
        ::SetCursor(g_globalUiData.GetHandCursor());
        // TRUE ends the handling here; otherwise the default processing could replace the hand
        // cursor.
        return TRUE;
    }
    return CLxControlBar::OnSetCursor(window, hitTest, message);
}

void CLxCaptionBar::OnRButtonUp(UINT flags, CPoint point)
{
    // During toolbar customizing the bar's own menu is suppressed and the message gets default
    // processing.
    if (CLxToolBar::CustomizeModeActive) {
        Default();
        return;
    }
    ClientToScreen(&point);
    OnShowBarMenu(GetOwner(), point.x, point.y);
}

void CLxCaptionBar::SendButtonCommand()
{
    // SendMessage returns only after the owner has handled the command, so callers must finish
    // their own state changes first. Without an owner the command is dropped.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, buttonCommand, 0);
}

void CLxCaptionBar::SendLinkClick(int link)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(LXM_ON_CLICK_CAPTIONBAR_HYPERLINK, static_cast<WPARAM>(link),
                           reinterpret_cast<LPARAM>(this));
}

void CLxCaptionBar::CloseFromButton()
{
    // OnClickCloseButton is overridable; an override that returns FALSE keeps the bar visible.
    if (OnClickCloseButton())
        ShowControlBar(FALSE, FALSE, FALSE);
}

// ---- Accessibility ----

HRESULT CLxCaptionBar::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    // Numbers the present elements from 1 without gaps, in the order button, close button, links.
    // With no button, a close button and two links, the map is 2 to 1, 3 to 2, 4 to 3, and the
    // count is 3. Ids therefore shift when an element appears or disappears.
    childIdMap.clear();
    int id = 0;
    if (buttonCommand != 0 && !buttonRect.IsRectEmpty())
        childIdMap[ElementButton] = ++id;
    if (!closeRect.IsRectEmpty())
        childIdMap[ElementClose] = ++id;
    for (INT_PTR i = 0; i < linkRects.GetSize(); ++i)
        childIdMap[ElementFirstLink + static_cast<int>(i)] = ++id;
    *count = id;
    return S_OK;
}

HRESULT CLxCaptionBar::get_accChild(VARIANT, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    // The children are simple elements without an object of their own, so clients query them
    // through this bar with the child id.
    return S_FALSE;
}

HRESULT CLxCaptionBar::get_accName(VARIANT child, BSTR* name)
{
    if (name != nullptr && CaptionChildId(child) == CHILDID_SELF) {
        *name = ::SysAllocString(L"Caption Bar");
        return S_OK;
    }
    return CLxControlBar::get_accName(child, name);
}

HRESULT CLxCaptionBar::get_accValue(VARIANT child, BSTR* value)
{
    // The bar's value is its whole message without the link and bold markers; other children are
    // left to the base class.
    if (value != nullptr && CaptionChildId(child) == CHILDID_SELF) {
        *value = ::SysAllocString(WithoutMarkers().GetString());
        return S_OK;
    }
    return CLxControlBar::get_accValue(child, value);
}

HRESULT CLxCaptionBar::get_accRole(VARIANT child, VARIANT* role)
{
    if (role != nullptr && CaptionChildId(child) == CHILDID_SELF) {
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    return CLxControlBar::get_accRole(child, role);
}

HRESULT CLxCaptionBar::get_accState(VARIANT child, VARIANT* state)
{
    if (state != nullptr && CaptionChildId(child) == CHILDID_SELF) {
        state->vt = VT_I4;
        state->lVal = 0;
        return S_OK;
    }
    return CLxControlBar::get_accState(child, state);
}

CString CLxCaptionBar::WithoutMarkers() const
{
    CString value = text;
    value.Remove(kLinkMarker);
    value.Remove(kBoldMarker);
    return value;
}

// The ordinal counts only non-empty link parts, skipping plain and bold ones. For the parts plain,
// link, bold, link, ordinal 1 returns the fourth part. An ordinal out of range gives an empty
// string.
CString CLxCaptionBar::LinkText(int ordinal) const
{
    int n = 0;
    for (INT_PTR i = 0; i < textParts.GetSize(); ++i) {
        if (textPartKinds[i] != PartLink || textParts[i].IsEmpty())
            continue;
        if (n++ == ordinal)
            return textParts[i];
    }
    return CString();
}

int CLxCaptionBar::ElementOfChild(long childId) const
{
    for (const auto& entry : childIdMap) {
        if (entry.second == childId)
            return entry.first;
    }
    // Zero can stand for "none" because element codes start at 1.
    return 0;
}

BOOL CLxCaptionBar::SetAccDataForChild(long childId)
{
    m_accData.Clear();
    // The child map is rebuilt first: a client may ask before it asked for the count, or after a layout change,
    // and a stale map names the wrong element or none.
    long count = 0;
    get_accChildCount(&count);
    const int element = ElementOfChild(childId);
    // Child ids start at 1, so CHILDID_SELF also ends here, with the data already cleared.
    if (element == 0)
        return FALSE;
    CRect location;
    int state = STATE_SYSTEM_FOCUSABLE;
    if (element == ElementButton) {
        m_accData.name = buttonText;
        m_accData.defaultAction = buttonDropDown ? L"Open" : L"Press";
        m_accData.description = buttonDescription;
        m_accData.role = buttonDropDown ? ROLE_SYSTEM_BUTTONDROPDOWN : ROLE_SYSTEM_PUSHBUTTON;
        if (!buttonEnabled)
            state |= STATE_SYSTEM_UNAVAILABLE;
        if (buttonPressed)
            state |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED;
        if (buttonHot)
            state |= STATE_SYSTEM_HOTTRACKED;
        location = buttonRect;
    } else if (element == ElementClose) {
        m_accData.name = L"Close";
        m_accData.defaultAction = L"Press";
        m_accData.description = L"Close CaptionBar button";
        m_accData.role = ROLE_SYSTEM_PUSHBUTTON;
        if (closePressed)
            state |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED;
        if (closeHot)
            state |= STATE_SYSTEM_HOTTRACKED;
        location = closeRect;
    } else {
        // Link codes follow the fixed ones, so code 5 is link ordinal 2.
        const int link = element - ElementFirstLink;
        m_accData.name = LinkText(link);
        m_accData.defaultAction = L"Jump";
        m_accData.role = ROLE_SYSTEM_LINK;
        if (link == pressedLink)
            state |= STATE_SYSTEM_FOCUSED;
        if (link == hotLink)
            state |= STATE_SYSTEM_HOTTRACKED;
        if (link < linkRects.GetSize())
            location = linkRects[link];
    }
    m_accData.state = state;
    m_accData.found = 1;
    // The layout rectangles are in client coordinates, while accessibility clients expect screen
    // coordinates.
    if (GetSafeHwnd() != nullptr)
        ClientToScreen(location);
    m_accData.location = location;
    return TRUE;
}

HRESULT CLxCaptionBar::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // Clients pass screen coordinates; the element rectangles are relative to the client area.
    CPoint point(x, y);
    ScreenToClient(&point);
    int element = 0;
    if (buttonCommand != 0 && buttonRect.PtInRect(point))
        element = ElementButton;
    else if (closeRect.PtInRect(point))
        element = ElementClose;
    else if (const int link = LinkAt(point); link >= 0)
        element = ElementFirstLink + link;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    // A point on none of the elements is answered with the bar itself.
    if (element == 0)
        return S_OK;
    // Hit tests often come before any child count (from a point); a map built now answers the real child, not -1.
    long count = 0;
    get_accChildCount(&count);
    const auto found = childIdMap.find(element);
    child->lVal = found != childIdMap.end() ? found->second : -1;
    // Fills m_accData for the child just hit, so its data is already in place after the hit test.
    SetAccDataForChild(child->lVal);
    return S_OK;
}

HRESULT CLxCaptionBar::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // A fresh child map, so that the action goes to the element the id names now.
    long count = 0;
    get_accChildCount(&count);
    const int element = ElementOfChild(child.lVal);
    // Uses the same send and close paths as the mouse handlers, so the owner gets the same
    // messages. An id that names no element does nothing and still returns S_OK.
    if (element == ElementButton && buttonCommand != 0)
        SendButtonCommand();
    else if (element == ElementClose)
        CloseFromButton();
    else if (element >= ElementFirstLink)
        SendLinkClick(element - ElementFirstLink);
    return S_OK;
}
