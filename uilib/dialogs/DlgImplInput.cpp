/*
 * Handles a dialog's input while a popup menu is open, and the info tip markers drawn beside its
 * controls. PreTranslateMessage sees messages before their target does, and a TRUE from the
 * helpers it calls swallows them. A mouse hook covers presses outside the dialog, and both routes
 * end in ProcessMouseClick. Info tips wait under a control id until the control exists, then move
 * to a map keyed by window; painting stores each marker's rectangle there, and hit testing,
 * clicks, the cursor and the tooltip text read it back.
 */
#include "uilib/dialogs/DlgImpl.h"
#include "framework/ErrorReport.h"
#include "uilib/dialogs/DialogControls.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/Workspace.h"

namespace {

// One hook and one owner serve all dialogs. The hook is set while a menu is active, and the owner
// is the dialog that last called SetActiveMenu with a menu.
HHOOK g_mouseHook = nullptr;
CLxDlgImpl* g_hookOwner = nullptr;
constexpr UINT_PTR kInfoTipToolId = 101;
// An info tip with this image number is drawn by the host or the look, not from the image list.
constexpr int kOwnerDrawnMarker = 999;

BOOL CustomizeModeActive()
{
    return LxToolbarDialogServices().CustomizeModeActive();
}

CString& ToolTipTextBuffer()
{
    // The tooltip keeps a pointer to the text after the handler returns, so the string has to
    // outlive the call.
    static CString text;
    return text;
}

// For these results the callers leave both the click and the menu alone.
BOOL IsMenuHit(int hit)
{
    return hit == 0 || hit == 3 || hit == 5;
}

int MenuHitTest(CLxPopupMenu* menu, POINT point)
{
    return LxToolbarDialogServices().MenuHitTest(menu, point);
}

BOOL StaysOpen(CLxPopupMenu* menu)
{
    return LxToolbarDialogServices().MenuStaysOpenOnAppDeactivate(menu);
}

} // namespace

CLxDlgImpl* CLxDlgImpl::HookOwner()
{
    return g_hookOwner;
}

BOOL CLxDlgImpl::IsMouseHookInstalled()
{
    return g_mouseHook != nullptr;
}

void CLxDlgImpl::ForgetHookOwner(CLxDlgImpl* impl)
{
    // The comparison keeps one dialog from clearing another's ownership. The hook itself stays
    // set, which is why MouseHookProc tests the owner for null.
    if (g_hookOwner == impl)
        g_hookOwner = nullptr;
}

void CLxDlgImpl::SetActiveMenu(CLxPopupMenu* menu)
{
    CLxDialogLinks::activeMenu = menu;
    if (menu != nullptr) {
        // Moving from one menu to another keeps the existing hook and changes just the owner.
        if (g_mouseHook == nullptr)
            g_mouseHook = ::SetWindowsHookExW(WH_MOUSE, &CLxDlgImpl::MouseHookProc, nullptr, ::GetCurrentThreadId());
        g_hookOwner = this;
        return;
    }
    if (g_mouseHook != nullptr) {
        ::UnhookWindowsHookEx(g_mouseHook);
        g_mouseHook = nullptr;
    }
    g_hookOwner = nullptr;
}

LRESULT CALLBACK CLxDlgImpl::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        // Nothing may escape into the system's hook chain.
        try {
            if (g_hookOwner != nullptr && g_hookOwner->m_host.GetSafeHwnd() != nullptr) {
                POINT point;
                ::GetCursorPos(&point);
                CRect window;
                g_hookOwner->m_host.GetWindowRect(&window);
                // Presses inside the dialog are left to PreTranslateMessage; handling them here as
                // well would process the same click twice.
                if (!window.PtInRect(point))
                    g_hookOwner->ProcessMouseClick(point);
            }
        } catch (...) {
            AfxReportCaughtError("dialog mouse hook");
        }
        break;
    default:
        break;
    }
    // The result of ProcessMouseClick is not used here, so the hook does not hold back a click,
    // even one that closed a menu.
    return ::CallNextHookEx(g_mouseHook, code, wParam, lParam);
}

// Returns TRUE when the click is used up and must not reach its target.
BOOL CLxDlgImpl::ProcessMouseClick(POINT screenPoint)
{
    if (CustomizeModeActive())
        return FALSE;
    CLxPopupMenu* menu = GetActivePopupMenu();
    if (menu == nullptr)
        return FALSE;
    const int hit = MenuHitTest(menu, screenPoint);
    if (hit == 1 || hit == 2) {
        ClosePopupMenu(menu);
        m_host.SetFocus();
        return TRUE;
    }
    // Result 4 alone goes on to the outside-click handling; any other remaining value lets the
    // click through.
    if (IsMenuHit(hit) || hit != 4)
        return FALSE;
    return ProcessOutsideClick(menu, screenPoint);
}

BOOL CLxDlgImpl::ProcessOutsideClick(CLxPopupMenu* menu, POINT screenPoint)
{
    CRect buttonRect;
    CLxToolbarDialogServices& toolbars = LxToolbarDialogServices();
    CWnd* parent = toolbars.MenuParentButtonRect(menu, buttonRect);
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        CPoint client = screenPoint;
        parent->ScreenToClient(&client);
        const BOOL menuBar = toolbars.IsPopupMenuBar(parent);
        // A click on the button that opened the menu is swallowed; passed on, it could open the
        // menu again right after it closed.
        if (buttonRect.PtInRect(client)) {
            if (!menuBar && !StaysOpen(menu))
                ClosePopupMenu(menu);
            return TRUE;
        }
        // Here the menu was opened from an item on another menu's bar, so the click may belong to
        // that parent menu and is tested against it before anything closes.
        if (menuBar) {
            toolbars.CloseDelayedSubMenu(parent);
            CLxPopupMenu* parentMenu = toolbars.MenuOfBar(parent);
            if (GetPopupMenuWindow(parentMenu) != nullptr) {
                const int hit = MenuHitTest(parentMenu, screenPoint);
                if (IsMenuHit(hit))
                    return FALSE;
                if (hit == 1 || hit == 2) {
                    ClosePopupMenu(parentMenu);
                    m_host.SetFocus();
                    return TRUE;
                }
            }
        }
    }
    // A click elsewhere closes the menu but still returns FALSE, so the window under the pointer
    // receives it. Focus left on a toolbar comes back to the dialog.
    if (!StaysOpen(menu)) {
        ClosePopupMenu(menu);
        CWnd* focus = CWnd::GetFocus();
        if (focus != nullptr && toolbars.IsToolBar(focus))
            m_host.SetFocus();
    }
    return FALSE;
}

BOOL CLxDlgImpl::ProcessMouseMove(POINT screenPoint)
{
    if (m_backstageMode && m_host.GetSafeHwnd() != nullptr) {
        // Both coordinates are sent as -1, a position outside the parent's client area.
        if (CWnd* parent = m_host.GetParent())
            parent->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(-1));
    }
    if (CustomizeModeActive())
        return FALSE;
    CLxPopupMenu* menu = GetActivePopupMenu();
    if (menu == nullptr)
        return FALSE;
    CRect menuRect;
    GetPopupMenuWindow(menu)->GetWindowRect(&menuRect);
    if (menuRect.PtInRect(screenPoint))
        return FALSE;
    // While a menu is open, moves outside it are swallowed so that windows below do not react,
    // unless the point lies on a menu bar that the service finds.
    return !LxToolbarDialogServices().FindMenuBarAtPoint(menu, screenPoint);
}

BOOL CLxDlgImpl::PreTranslateMessage(MSG* msg)
{
    // Relayed first, because the cases below may swallow the message and the tooltip would miss
    // it.
    if (IsToolTipRelayMessage(msg->message, FALSE) && m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->RelayEvent(msg);
    CLxPopupMenu* menu = GetActivePopupMenu();
    switch (msg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        // Alt closes the open menu and is used up, so it does not also activate a menu bar.
        if (menu != nullptr && msg->wParam == VK_MENU) {
            ClosePopupMenu(menu);
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYUP:
        return menu != nullptr;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // Nonclient mouse messages already carry screen coordinates; the client ones in the next
        // group have to be converted.
        if (ProcessMouseClick(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam))))
            return TRUE;
        return ProcessSysMenuClick(msg);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        const BOOL exists = ::IsWindow(msg->hwnd);
        if (exists)
            ::ClientToScreen(msg->hwnd, &point);
        // Handling the click may close a menu and destroy the target window. The second test then
        // swallows the message, since its receiver no longer exists.
        return ProcessMouseClick(point) || !::IsWindow(msg->hwnd);
    }
    case WM_MOUSEMOVE: {
        CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        // Runs before the conversion below because markers are stored in client coordinates. One
        // tool covers the whole client area, so moving between markers must pop the tip by hand
        // for the new text to be requested.
        if (m_toolTip != nullptr && msg->hwnd == m_host.GetSafeHwnd() && !m_infoTipsByWindow.IsEmpty()) {
            CString text, description;
            BOOL clickable = FALSE;
            HWND hit = HitTestInfoTip(point, text, description, clickable);
            if (hit != m_hotInfoTip) {
                m_toolTip->Pop();
                m_hotInfoTip = hit;
            }
        }
        if (::IsWindow(msg->hwnd))
            ::ClientToScreen(msg->hwnd, &point);
        return ProcessMouseMove(point);
    }
    case WM_MOUSEWHEEL:
        return ProcessMouseWheel(msg);
    case WM_KEYDOWN:
        return ProcessKeyDown(msg);
    default:
        return FALSE;
    }
}

BOOL CLxDlgImpl::ProcessSysMenuClick(MSG* msg)
{
    if (msg->message != WM_NCRBUTTONUP || msg->hwnd != m_host.GetSafeHwnd() || !IsOwnerDrawCaption()
        || (m_host.GetStyle() & WS_SYSMENU) == 0)
        return FALSE;
    CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
    const UINT hit = OnNcHitTest(point);
    // Caption buttons and the sizing grip have other hit codes and do not open the system menu.
    if (hit != HTCAPTION && hit != HTSYSMENU)
        return FALSE;
    HMENU sysMenu = ::GetSystemMenu(m_host.GetSafeHwnd(), FALSE);
    if (sysMenu == nullptr)
        return FALSE;
    // With TPM_RETURNCMD the choice comes back as the result, and 0 means that the menu was
    // cancelled.
    const UINT command = static_cast<UINT>(::TrackPopupMenu(sysMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x,
                                                            point.y, 0, m_host.GetSafeHwnd(), nullptr));
    if (command != 0)
        m_host.SendMessage(WM_SYSCOMMAND, command, 0);
    return TRUE;
}

BOOL CLxDlgImpl::ProcessMouseWheel(MSG* msg)
{
    CLxPopupMenu* menu = GetActivePopupMenu();
    if (menu != nullptr) {
        if (LxToolbarDialogServices().MenuIsDialogPopup(menu)) {
            // Wheel messages carry screen coordinates, so no conversion is needed before
            // WindowFromPoint.
            const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
            if (::IsWindow(msg->hwnd) && ::WindowFromPoint(point) == msg->hwnd)
                ::SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        } else if (LxToolbarDialogServices().MenuCanScroll(menu)) {
            GetPopupMenuWindow(menu)->SendMessage(msg->message, msg->wParam, msg->lParam);
        }
        // With a menu open the wheel is used up in every case, even when nothing scrolled, so the
        // dialog behind stays still.
        return TRUE;
    }
    CLxWorkspace* workspace = GetWorkspace();
    if (m_host.IsWindowEnabled() && workspace != nullptr && workspace->wheelToWindowUnderCursor)
        return ForwardMouseWheel(msg->wParam, msg->lParam);
    return FALSE;
}

BOOL CLxDlgImpl::ProcessKeyDown(MSG* msg)
{
    CLxPopupMenu* menu = GetActivePopupMenu();
    CWnd* menuWnd = GetPopupMenuWindow(menu);
    // A dialog that is itself hosted in the menu window is left out; otherwise its own keys would
    // be sent to its parent.
    if (menuWnd != nullptr && menuWnd->IsWindowVisible() && m_host.GetParent() != menuWnd) {
        // A key that closed the menu (Escape) took its object with it: ask nothing more of it.
        const HWND menuHandle = menuWnd->GetSafeHwnd();
        menuWnd->SendMessage(WM_KEYDOWN, msg->wParam, 0);
        // The handle was saved before the key was sent, so this lookup can tell that the menu is
        // gone without touching the object.
        if (CWnd::FromHandlePermanent(menuHandle) != menuWnd)
            return TRUE;
        const BOOL listMode = LxToolbarDialogServices().MenuIsListMode(menu);
        // In list mode only the up and down keys stop here; what happens to other keys depends on
        // the list's owner.
        if (!listMode || msg->wParam == VK_UP || msg->wParam == VK_DOWN)
            return TRUE;
        HWND owner = nullptr;
        // Keys pass through when the list's owner has the focus, so typing there goes on while the
        // list is open.
        if (LxToolbarDialogServices().MenuIsDropDownList(menu, &owner))
            return ::GetFocus() != owner || owner == nullptr;
        return TRUE;
    }
    if (!m_backstageMode || (msg->wParam != VK_HOME && msg->wParam != VK_ESCAPE))
        return FALSE;
    CWnd* view = m_host.GetParent();
    // Climbs the parent chain, as the dialog may lie several levels below the backstage view.
    while (view != nullptr && !LxRibbonDialogServices().IsBackstageView(view))
        view = view->GetParent();
    if (view == nullptr)
        return TRUE;
    if (msg->wParam == VK_ESCAPE) {
        view->SendMessage(WM_CLOSE);
        return TRUE;
    }
    HWND focus = ::GetFocus();
    wchar_t className[64] = {};
    if (focus != nullptr)
        ::GetClassNameW(focus, className, 63);
    // Home inside an edit control moves the caret, so it is left alone; elsewhere it moves the
    // focus to the view.
    if (::lstrcmpW(className, L"Edit") == 0)
        return FALSE;
    view->SetFocus();
    return TRUE;
}

BOOL CLxDlgImpl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A high word of 1 with no control handle marks an accelerator; menu choices and control
    // notifications fall through.
    if (HIWORD(wParam) != 1 || lParam != 0)
        return FALSE;
    const UINT command = LOWORD(wParam);
    LxToolbarDialogServices().AddCommandUsage(command);
    CLxPopupMenu* menu = GetActivePopupMenu();
    CWnd* menuWnd = GetPopupMenuWindow(menu);
    if (menuWnd != nullptr && m_host.GetParent() != menuWnd) {
        // With a menu open the accelerator just sends it Escape, and the command itself is not
        // carried out.
        menuWnd->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    return LxCustomizeDialogServices().InvokeUserTool(command);
}

void CLxDlgImpl::AddControlInfoTip(UINT id, LPCTSTR text, UINT verticalAlign, int image, BOOL clickable, CPoint offset)
{
    // Stored by id because the control may not exist yet; UpdateToolTips turns ids into windows
    // once the dialog has one.
    m_infoTipsById.SetAt(id, CLxControlInfoTip(nullptr, text, verticalAlign, image, clickable, offset));
    if (m_host.GetSafeHwnd() != nullptr)
        UpdateToolTips();
}

void CLxDlgImpl::UpdateToolTips()
{
    if (m_host.GetSafeHwnd() == nullptr)
        return;
    if (LxDialogControls::CreateToolTip(m_toolTip, &m_host) && m_toolTip->GetSafeHwnd() != nullptr) {
        m_toolTip->SetMaxTipWidth(640);
        CRect client;
        m_host.GetClientRect(&client);
        // The markers are painted and have no windows of their own, so one tool spans the client
        // area and its text is requested through OnNeedToolTipText on demand.
        m_toolTip->AddTool(&m_host, LPSTR_TEXTCALLBACK, &client, kInfoTipToolId);
        UpdateToolTipRect();
    }
    for (POSITION pos = m_infoTipsById.GetStartPosition(); pos != nullptr;) {
        UINT id = 0;
        CLxControlInfoTip tip;
        m_infoTipsById.GetNextAssoc(pos, id, tip);
        HWND control = ::GetDlgItem(m_host.GetSafeHwnd(), static_cast<int>(id));
        if (control == nullptr)
            continue;
        tip.control = control;
        m_infoTipsByWindow.SetAt(control, tip);
    }
    // Drops the ids whose control was not found as well, so a tip for a control created later must
    // be added after it exists.
    m_infoTipsById.RemoveAll();
}

void CLxDlgImpl::UpdateToolTipRect()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    m_host.GetClientRect(&client);
    // The tool's rectangle is fixed when it is added, so it has to be set again after the client
    // area changes size.
    m_toolTip->SetToolRect(&m_host, kInfoTipToolId, &client);
}

BOOL CLxDlgImpl::OnNeedToolTipText(NMHDR* header, LRESULT* result)
{
    if (result != nullptr)
        *result = 0;
    // Other tooltips in the dialog send the same notification, so the sender is compared. Nothing
    // is shown while a menu is open.
    if (m_infoTipsByWindow.IsEmpty() || m_toolTip == nullptr || header == nullptr
        || header->hwndFrom != m_toolTip->GetSafeHwnd() || GetActivePopupMenu() != nullptr)
        return FALSE;
    CString text, description;
    BOOL clickable = FALSE;
    if (HitTestInfoTipAtCursor(text, description, clickable) == nullptr)
        return FALSE;
    // A marker without text counts as handled, and the text pointer is left as it was.
    if (text.IsEmpty())
        return TRUE;
    ToolTipTextBuffer() = text;
    LxDialogControls::SetToolTipDescription(m_toolTip, description);
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(ToolTipTextBuffer().GetString());
    return TRUE;
}

// Places a square marker to the right of the control. For a control at (10,20,110,60), size 16,
// alignment 4 and no offset, dy is (40 - 16) / 2 = 12 and the shift is 100 + 5, giving
// (115,32,131,48). Alignment 8 sets it at the bottom, other values at the top.
void CLxDlgImpl::GetControlInfoTipRect(CWnd* control, CRect& rect, UINT verticalAlign, CPoint offset) const
{
    control->GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    const int s = g_globalUtils.ScaleByDPI(16);
    int dy = 0;
    if (verticalAlign == 4)
        dy = (rect.Height() - s) / 2;
    else if (verticalAlign == 8)
        dy = rect.Height() - s;
    rect.OffsetRect(rect.Width() + s / 3 + offset.x, dy + offset.y);
    rect = CRect(rect.TopLeft(), CSize(s, s));
}

BOOL CLxDlgImpl::LoadInfoTipImages()
{
    CLxLocalResource scope;
    const double scale = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    const BOOL hiColor = g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16
        && !(g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite);
    UINT id = 17317;
    int size = 16;
    if (hiColor) {
        // The limits sit just above 1.25 and 1.5, so those scales take the smaller set: 1.25 gives
        // 20 pixel images and 1.5 gives 24. Low colour and high contrast keep the 16 pixel set.
        id = scale > 1.51 ? 17315 : scale > 1.26 ? 17314 : scale > 1.1 ? 17313 : 17312;
        size = scale > 1.51 ? 32 : scale > 1.26 ? 24 : scale > 1.1 ? 20 : 16;
    }
    m_infoTipImages.SetImageSize(CSize(size, size));
    // Magenta pixels in the bitmap are treated as transparent.
    m_infoTipImages.SetTransparentColor(RGB(255, 0, 255));
    return m_infoTipImages.LoadById(id);
}

void CLxDlgImpl::DrawControlInfoTips(CDC* dc)
{
    for (POSITION pos = m_infoTipsByWindow.GetStartPosition(); pos != nullptr;) {
        HWND control = nullptr;
        CLxControlInfoTip tip;
        m_infoTipsByWindow.GetNextAssoc(pos, control, tip);
        if (!::IsWindow(control) || !::IsWindowVisible(control))
            continue;
        CWnd* controlWnd = CWnd::FromHandle(control);
        GetControlInfoTipRect(controlWnd, tip.markerRect, tip.verticalAlign, tip.offset);
        // Stores the rectangle for HitTestInfoTip, so markers respond where they were last
        // painted. Replacing the value of an existing key does not disturb the walk through the
        // map.
        m_infoTipsByWindow.SetAt(control, tip);
        if (tip.image == kOwnerDrawnMarker) {
            // The host may draw the marker itself; a result of 0 hands it to the look.
            if (m_host.SendMessage(LXM_ONDRAWCUSTOMINFOTIP, reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                   reinterpret_cast<LPARAM>(&tip))
                == 0)
                CLxDialogLook::Get().DrawControlInfoTip(dc, tip.markerRect, controlWnd, m_visualManagerMode);
            continue;
        }
        // Images are loaded on first use. If that fails, drawing ends here for the remaining
        // markers too.
        if (m_infoTipImages.GetCount() == 0 && !LoadInfoTipImages())
            return;
        m_infoTipImages.DrawInRect(dc, tip.markerRect, tip.image, ImageAlignHorzCenter, ImageAlignVertCenter);
    }
}

// The output arguments are written only on a hit, so callers must check the returned window before
// using them.
HWND CLxDlgImpl::HitTestInfoTip(CPoint clientPoint, CString& text, CString& description, BOOL& clickable) const
{
    for (POSITION pos = m_infoTipsByWindow.GetStartPosition(); pos != nullptr;) {
        HWND control = nullptr;
        CLxControlInfoTip tip;
        m_infoTipsByWindow.GetNextAssoc(pos, control, tip);
        if (tip.markerRect.PtInRect(clientPoint)) {
            text = tip.text;
            description = tip.description;
            clickable = tip.clickable;
            return control;
        }
    }
    return nullptr;
}

HWND CLxDlgImpl::HitTestInfoTipAtCursor(CString& text, CString& description, BOOL& clickable) const
{
    CPoint point;
    ::GetCursorPos(&point);
    m_host.ScreenToClient(&point);
    return HitTestInfoTip(point, text, description, clickable);
}

BOOL CLxDlgImpl::OnClickInfoTip(CPoint clientPoint)
{
    CString text, description;
    BOOL clickable = FALSE;
    HWND control = HitTestInfoTip(clientPoint, text, description, clickable);
    // A marker that is not clickable returns FALSE, and OnLButtonUp goes on to the caption
    // buttons.
    if (control == nullptr || !clickable)
        return FALSE;
    m_host.SendMessage(LXM_ONCLICKINFOTIP, 0, reinterpret_cast<LPARAM>(control));
    return TRUE;
}

BOOL CLxDlgImpl::OnSetCursor()
{
    if (m_infoTipsByWindow.IsEmpty())
        return FALSE;
    CString text, description;
    BOOL clickable = FALSE;
    if (HitTestInfoTipAtCursor(text, description, clickable) == nullptr || !clickable)
        return FALSE;
    ::SetCursor(g_globalUiData.GetHandCursor());
    // TRUE tells the host to skip the base handler, which would set the normal cursor again.
    return TRUE;
}
