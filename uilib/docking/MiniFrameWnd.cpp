// CLxMiniFrameWnd: creation, the held bar, the class-wide registers, activation, shadow and saved record.
#include "framework/Pch.h"
#include "uilib/docking/MiniFrameWnd.h"

#include "framework/MiniFrame.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <map>
#include <vector>

// Runs the life of a floating frame that holds at most one bar. The bar is kept as a window handle
// and looked up at each use, so a destroyed bar reads as none. SetFloatingBar and RemoveControlBar
// keep the held handle and the class-wide map of floating bars in step, and a frame left empty is
// destroyed or hidden. Focus and activation messages drive the caption state, which colours the
// shadow. Loading takes two steps: Serialize makes an empty window and notes a bar id, then
// RestoreAfterLoad brings that bar in or destroys the frame.
IMPLEMENT_SERIAL(CLxMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CFrameWnd* CLxMiniFrameWnd::loadingDockSite = nullptr;

namespace {

// Control id of every bar a mini frame holds → its window.
std::map<UINT, HWND>& FloatingBarMap()
{
    // Made on first use, so code that runs during static initialisation can call this without
    // depending on the order of the source files.
    static std::map<UINT, HWND> map;
    return map;
}

// The windows of the live mini frames, in creation order.
std::vector<HWND>& MiniFrameHandles()
{
    // OnCreate adds a handle and OnDestroy takes it out, so a frame object without a window is not
    // listed.
    static std::vector<HWND> handles;
    return handles;
}

// The registered message announcing a change of look.
const UINT miniFrameLookChangedMessage = CLxVisualManager::ChangeMessage();

// The tooltip kind of mini frames (the bit LXM_UPDATETOOLTIPS names).
constexpr UINT kMiniFrameToolTipKind = 8;

// WM_FLOATSTATUS bits.
constexpr WPARAM kFloatShow = 0x01;
constexpr WPARAM kFloatHide = 0x02;
constexpr WPARAM kFloatActivate = 0x04;
constexpr WPARAM kFloatDeactivate = 0x08;
constexpr WPARAM kFloatEnable = 0x10;
constexpr WPARAM kFloatDisable = 0x20;
// A question rather than an order: OnFloatStatus answers it with its result, and OnNcCreate puts
// it to the foreground window.
constexpr WPARAM kFloatSyncActive = 0x40;

} // namespace

// The entries for registered messages hold the address of the message variable, not its value, so
// the map is valid even though those ids are obtained at run time.
BEGIN_MESSAGE_MAP(CLxMiniFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_NCCREATE()
    ON_REGISTERED_MESSAGE(LXMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyMiniFrame)
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_NCACTIVATE()
    ON_WM_ACTIVATE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_SETTINGCHANGE()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnToolTipText)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(miniFrameLookChangedMessage, OnChangeVisualManager)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_MOVING()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
END_MESSAGE_MAP()

CLxMiniFrameWnd::CLxMiniFrameWnd()
{
    // Computed before there is a window; OnSettingChange repeats it when the system's metrics may
    // have changed.
    RecalcCaptionHeight();
}

CLxMiniFrameWnd::~CLxMiniFrameWnd()
{
    // OnDestroy does not run for an object whose window was never made, so the destructor releases
    // the buttons and the shadow itself and removes the pointer from the dock managers.
    RemoveAllCaptionButtons();
    DeleteShadow();
    CLxDockManager::ForgetMiniFrameEverywhere(this);
}

CLxDockManager* CLxMiniFrameWnd::GetDockManager() const
{
    // A manager set directly wins over the one found through the dock site. The result can be
    // null, for instance without a dock site, so callers test it.
    if (dockManager != nullptr)
        return dockManager;
    return CLxDockManager::FromWindow(CWnd::FromHandlePermanent(m_dockSite));
}

BOOL CLxMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set on each creation, whatever style the caller passes. OnNcCreate, OnNcActivate, OnActivate
    // and OnFloatStatus base their choices on this bit.
    cs.style |= MFS_SYNCACTIVE;
    return CWnd::PreCreateWindow(cs);
}

BOOL CLxMiniFrameWnd::CreateFrame(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateFrameEx(0, title, style, rect, parent, id);
}

BOOL CLxMiniFrameWnd::CreateFrameEx(DWORD exStyle, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The extended style is not inherited by a popup, so a right-to-left parent's mirrored layout
    // is copied to the frame.
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        exStyle |= WS_EX_LAYOUTRTL;
    // Stored before CreateEx, because messages sent during creation can already reach
    // GetDockManager, which finds the manager through this handle.
    m_dockSite = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUMiniFrame");
    if (!CreateEx(exStyle, className, title, style | WS_POPUP, rect, parent, id))
        return FALSE;
    // Until a drag notes another place, the frame's recent place is where it was made: the bar floated in it
    // takes this as its recent floating rectangle.
    GetWindowRect(m_recentFloatRect);
    if (parent != nullptr) {
        // From here a FALSE result leaves a live window behind. The caller has to destroy it, as
        // Serialize does.
        if (!parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return FALSE;
        CLxDockManager* manager = GetDockManager();
        if (manager == nullptr)
            return FALSE;
        manager->AddMiniFrame(this);
    }
    m_dragFrame.BindToWindow(this);
    return TRUE;
}

int CLxMiniFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // Entered after the base class has accepted the window, so a creation refused there leaves no
    // handle in the list.
    MiniFrameHandles().push_back(m_hWnd);
    CreateToolTipCtrl(m_toolTip, this, kMiniFrameToolTipKind);
    return 0;
}

void CLxMiniFrameWnd::OnDestroy()
{
    // The drag and the timers are ended first, while the window they belong to still exists.
    if (m_inDragMode)
        EndDragMode();
    KillDockTimer();
    StopRollUpTimer();
    if (CLxDockManager* manager = GetDockManager())
        manager->RemoveMiniFrame(this);
    std::vector<HWND>& handles = MiniFrameHandles();
    for (auto it = handles.begin(); it != handles.end(); ++it) {
        if (*it == m_hWnd) {
            // Erasing invalidates the iterator, so the loop has to end here; a handle is entered
            // once per window.
            handles.erase(it);
            break;
        }
    }
    DeleteToolTipCtrl(m_toolTip);
    DeleteShadow();
    CWnd::OnDestroy();
}

void CLxMiniFrameWnd::OnNcDestroy()
{
    // Done before the base call, which ends in PostNcDestroy and may delete this object. Nothing
    // may use a member after it.
    OnCancelMode();
    CWnd::OnNcDestroy();
}

void CLxMiniFrameWnd::PostNcDestroy()
{
    // While this flag is set the window owns its object, which must then come from new. Serialize
    // clears the flag for as long as the archive's reader owns the object.
    if (m_deleteWithWindow)
        delete this;
}

BOOL CLxMiniFrameWnd::OnNcCreate(LPCREATESTRUCT create)
{
    if (!CWnd::OnNcCreate(create))
        return FALSE;
    // Gives the new frame the caption state of its owner. It starts active when the top-level
    // parent is in the foreground, or when the foreground window is that parent's last active
    // popup and confirms that it follows the parent's activation.
    if (GetStyle() & MFS_SYNCACTIVE) {
        CWnd* top = GetTopLevelParent();
        const HWND foreground = ::GetForegroundWindow();
        BOOL active = top != nullptr && top->GetSafeHwnd() == foreground;
        if (!active && top != nullptr && foreground != nullptr &&
            ::GetLastActivePopup(top->GetSafeHwnd()) == foreground)
            active = ::SendMessage(foreground, WM_FLOATSTATUS, kFloatSyncActive, 0) != 0;
        SendMessage(WM_FLOATSTATUS, active ? kFloatActivate : kFloatDeactivate);
    }
    return TRUE;
}

// ---- The held bar ----

BOOL CLxMiniFrameWnd::IsToolBarObject(const CObject* object)
{
    // Found by name so that this file does not depend on the tool bar code. An unknown class or a
    // null object answers FALSE.
    static CRuntimeClass* toolBarClass = CRuntimeClass::FromName("CLxToolBar");
    return toolBarClass != nullptr && object != nullptr && object->IsKindOf(toolBarClass);
}

BOOL CLxMiniFrameWnd::IsMenuBarObject(const CObject* object)
{
    static CRuntimeClass* menuBarClass = CRuntimeClass::FromName("CLxMenuBar");
    return menuBarClass != nullptr && object != nullptr && object->IsKindOf(menuBarClass);
}

CLxBaseControlBar* CLxMiniFrameWnd::GetFirstBar() const
{
    // The permanent map gives null for a handle that is no longer attached to an object, where a
    // stored pointer would dangle.
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(m_barWindow));
}

int CLxMiniFrameWnd::GetControlBarCount() const
{
    return GetFirstBar() != nullptr ? 1 : 0;
}

int CLxMiniFrameWnd::GetVisibleBarCount() const
{
    CLxBaseControlBar* bar = GetFirstBar();
    // Tests the bar's own style bit, so a shown bar still counts while the frame round it is
    // hidden. HitTestBar uses IsWindowVisible, which takes the parents into account.
    return bar != nullptr && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0;
}

CLxBaseControlBar* CLxMiniFrameWnd::GetSingleVisibleBar() const
{
    return GetVisibleBarCount() == 1 ? GetFirstBar() : nullptr;
}

BOOL CLxMiniFrameWnd::CanAcceptBarHere(CLxBaseControlBar* bar) const
{
    return bar != nullptr && bar->CanAcceptBar(GetFirstBar());
}

BOOL CLxMiniFrameWnd::IsCursorOverFrame() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    // Being inside the rectangle is not enough: over the held bar or a window covering the frame,
    // WindowFromPoint returns another handle.
    return window.PtInRect(cursor) && ::WindowFromPoint(cursor) == m_hWnd;
}

BOOL CLxMiniFrameWnd::IsCursorOutsideWhileUnpinned() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(window);
    // Not the reverse of IsCursorOverFrame. With the cursor over the bar or over a covering window
    // both answer FALSE, and AdjustRolledUp leaves the frame as it is.
    return !window.PtInRect(cursor) && !m_pinned;
}

BOOL CLxMiniFrameWnd::CanBeTabbed() const
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    return bar != nullptr && bar->CanBeTabbed();
}

void CLxMiniFrameWnd::GetCaptionText(CString& text) const
{
    text.Empty();
    if (CLxBaseControlBar* bar = GetFirstBar())
        bar->GetWindowText(text);
}

CLxBaseControlBar* CLxMiniFrameWnd::HitTestBar(CPoint point, int, BOOL visibleOnly)
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    if (bar == nullptr)
        return nullptr;
    CRect rect;
    bar->GetWindowRect(rect);
    // The point is in screen coordinates. The second parameter, which has no name, plays no part,
    // so there is no tolerance round the bar.
    if (!rect.PtInRect(point) || (visibleOnly && !bar->IsWindowVisible()))
        return nullptr;
    return bar;
}

void CLxMiniFrameWnd::FindDockTargetAt(CPoint, CRect& rect, int& code, CLxBaseControlBar*&)
{
    // A frame for one bar has no inner docking places, so the answer is an empty rectangle and
    // code 0; the bar argument is left unchanged.
    rect.SetRectEmpty();
    code = 0;
}

// Makes the given bar the held one and takes over its title, icons and register entry. The child
// window itself is not moved here: RestoreAfterLoad calls SetParent before it calls this.
void CLxMiniFrameWnd::SetFloatingBar(CLxBaseControlBar* bar)
{
    if (bar == nullptr)
        return;
    // Set before the early return, so it is brought up to date even when the same bar is passed
    // again.
    m_holdsToolBar = IsToolBarObject(bar);
    if (bar->GetSafeHwnd() == m_barWindow)
        return;
    m_barWindow = bar->GetSafeHwnd();
    CString title;
    bar->GetWindowText(title);
    SetWindowText(title);
    // The kinds 0 and 1 are the small and the big icon.
    for (WPARAM kind = 0; kind <= 1; ++kind)
        SendMessage(WM_SETICON, kind, bar->SendMessage(WM_GETICON, kind));
    RegisterFloatingBar(bar, TRUE);
    BOOL customizeEnabled = FALSE;
    const BOOL customize = m_holdsToolBar && LxToolbarDockingServices().HasCustomizeButton(bar, customizeEnabled);
    // A bar that can be closed gets the close button, joined by the menu button when customising
    // is enabled. One that cannot be closed gets the frame's present flags applied again, or no
    // change if it is a tool bar.
    if (bar->CanBeClosed())
        SetCaptionButtons(customize && customizeEnabled ? kMiniFrameCloseButton | kMiniFrameMenuButton
                                                        : kMiniFrameCloseButton);
    else if (!m_holdsToolBar)
        SetCaptionButtons(m_captionButtonFlags);
    // Replaces the choice made above, so a menu bar that can be customised shows the menu button
    // without a close button.
    if (IsMenuBarObject(bar) && customize)
        SetCaptionButtons(kMiniFrameMenuButton);
    // Comes last because it may add the pin button; the sets of close and menu buttons chosen
    // above do not include it.
    EnableRollUpForBar();
}

int CLxMiniFrameWnd::RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL hideWhenEmpty)
{
    // Kept for OnCheckEmptyMiniFrame, which runs later from the message queue and can no longer
    // see this argument.
    m_hideWhenEmpty = hideWhenEmpty;
    if (bar != nullptr) {
        RegisterFloatingBar(bar, FALSE);
        bar->OnReservedHook129(this);
        // A bar other than the held one leaves the register but does not empty the frame.
        if (bar->GetSafeHwnd() == m_barWindow)
            m_barWindow = nullptr;
    }
    // Needs the handle cleared above, since it looks at the held bar to decide whether roll-up
    // still applies.
    DisableRollUpForBar();
    const int count = GetControlBarCount();
    if (count != 0 || m_hWnd == nullptr)
        return count;
    // The posted message lets the caller finish with this frame, and a bar that arrives before it
    // is handled keeps the frame alive. DestroyWindow acts at once and may delete this object,
    // which is why the result afterwards is a plain 0 and no member is read.
    if (destroy)
        DestroyWindow();
    else
        PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    return 0;
}

void CLxMiniFrameWnd::ReplaceControlBar(CLxBaseControlBar* oldBar, CLxBaseControlBar* newBar)
{
    if (oldBar != nullptr) {
        // The old entry goes before the new one is made. If both bars share an id, the other order
        // would erase the new bar's entry.
        RegisterFloatingBar(oldBar, FALSE);
        if (oldBar->GetSafeHwnd() == m_barWindow && newBar != nullptr)
            m_barWindow = newBar->GetSafeHwnd();
    }
    if (newBar != nullptr)
        RegisterFloatingBar(newBar, TRUE);
    EnableRollUpForBar();
}

LRESULT CLxMiniFrameWnd::OnCheckEmptyMiniFrame(WPARAM, LPARAM)
{
    // Counted again here, because a bar may have moved in since the message was posted.
    if (GetControlBarCount() != 0)
        return 0;
    if (m_hideWhenEmpty)
        ShowWindow(SW_HIDE);
    else
        DestroyWindow();
    return 0;
}

void CLxMiniFrameWnd::OnBarLayoutChanged()
{
    // The bar settles its own layout first; the frame's size is then derived from what the bar
    // wants.
    if (CLxBaseControlBar* bar = GetFirstBar())
        bar->RecalcPlacement();
    SizeToContent();
}

// ---- Class-wide registers ----

BOOL CLxMiniFrameWnd::RegisterFloatingBar(CLxBaseControlBar* bar, BOOL add)
{
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return FALSE;
    const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
    std::map<UINT, HWND>& map = FloatingBarMap();
    if (id == static_cast<UINT>(-1)) {
        // A tabbed bar without an id of its own is entered tab by tab.
        auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, bar);
        if (tabbed == nullptr)
            return FALSE;
        CObList tabs;
        tabbed->GetTabPanes(tabs, nullptr);
        for (POSITION pos = tabs.GetHeadPosition(); pos != nullptr;) {
            auto* tab = static_cast<CLxBaseControlBar*>(tabs.GetNext(pos));
            // Tabs without an id are passed over, so the inner call does not come back to this
            // branch and the recursion stays one level deep.
            if (tab->GetSafeHwnd() != nullptr && tab->GetDlgCtrlID() != -1)
                RegisterFloatingBar(tab, add);
        }
        return TRUE;
    }
    // The id is the key: a second bar with the same id replaces the first entry, and removing
    // either bar erases the one entry they share.
    if (add)
        map[id] = bar->GetSafeHwnd();
    else
        map.erase(id);
    return TRUE;
}

CLxBaseControlBar* CLxMiniFrameWnd::FindFloatingBarById(UINT id)
{
    const std::map<UINT, HWND>& map = FloatingBarMap();
    auto it = map.find(id);
    if (it == map.end())
        return nullptr;
    // An entry whose window has lost its object gives null here rather than a pointer to something
    // deleted.
    return DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(it->second));
}

void CLxMiniFrameWnd::GetFloatingBars(CObList& list, CRuntimeClass* barClass, BOOL expandTabbed)
{
    for (const auto& entry : FloatingBarMap()) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, CWnd::FromHandlePermanent(entry.second));
        if (bar == nullptr)
            continue;
        // The tabs stand in for the tabbed bar, which is not listed itself; the class filter is
        // passed on to them.
        if (expandTabbed && bar->IsKindOf(RUNTIME_CLASS(CLxBaseTabbedBar))) {
            static_cast<CLxBaseTabbedBar*>(bar)->GetTabPanes(list, barClass);
            continue;
        }
        // Compares the exact class, so a bar of a derived class is not matched. Bars are appended
        // and the list is not emptied first.
        if (barClass == nullptr || bar->GetRuntimeClass() == barClass)
            list.AddTail(bar);
    }
}

void CLxMiniFrameWnd::RedrawAllMiniFrames()
{
    // RDW_UPDATENOW paints during the loop, so painting code must not create or destroy a mini
    // frame: that would change the list being walked.
    for (HWND handle : MiniFrameHandles()) {
        if (CWnd* frame = CWnd::FromHandlePermanent(handle))
            frame->RedrawWindow(nullptr, nullptr,
                                RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

int CLxMiniFrameWnd::GetMiniFrameCount()
{
    return static_cast<int>(MiniFrameHandles().size());
}

// ---- Activation ----

void CLxMiniFrameWnd::OnClose()
{
    // The default handling of WM_CLOSE destroys the window, so the base class is not called; a
    // refusal by CanCloseFrame then keeps the frame open.
    if (CanCloseFrame())
        CloseFrame();
}

void CLxMiniFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    m_focusBeforeActivation = nullptr;
    // Remembered for tool bars alone; OnExitSizeMove gives the focus back there after a move or
    // resize.
    if (m_holdsToolBar && IsToolBarObject(GetFirstBar()))
        m_focusBeforeActivation = oldWnd != nullptr ? oldWnd->GetSafeHwnd() : nullptr;
    CLxBaseControlBar* single = GetSingleVisibleBar();
    if (single != nullptr && single->TakesFocusWhenFloated())
        single->SetFocus();
    // Raises the parent frame in the Z order without activating it, so the active window stays the
    // same.
    if (CFrameWnd* parent = GetParentFrame())
        parent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

BOOL CLxMiniFrameWnd::OnNcActivate(BOOL active)
{
    if (GetStyle() & MFS_SYNCACTIVE) {
        if (m_nFlags & WF_KEEPMINIACTIVE)
            return FALSE;
    } else {
        // Reached without MFS_SYNCACTIVE, the state OnFloatStatus sets up briefly round its
        // WM_NCACTIVATE. The caption then follows the real focus and not the value passed in, and
        // it is repainted only on a change.
        const BOOL focused = ::GetFocus() == m_hWnd;
        if (focused != m_captionActive) {
            m_captionActive = focused;
            if (GetDockManager() != nullptr)
                SendMessage(WM_NCPAINT);
        }
    }
    UNUSED(active);
    UpdateShadowColor();
    // TRUE lets the change of activation go ahead. The default handler is not called, so the
    // system does not draw its own caption over the frame's.
    return TRUE;
}

void CLxMiniFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CWnd::OnActivate(state, other, minimized);
    // The frame that owns this window stays drawn active while this window is the active one. The framework's
    // frames set and clear their stay-active flag from their own WM_ACTIVATE only; this window is no frame, so it
    // reports its activation itself, or the flag (the frame's caption and shadow, and WF_KEEPMINIACTIVE in
    // OnNcActivate) would not follow activation that moves between this window and others.
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame != nullptr && (GetStyle() & MFS_SYNCACTIVE) != 0)
        frame->SyncActiveState(state != WA_INACTIVE ? this : other);
}

LRESULT CLxMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    const HWND focus = ::GetFocus();
    // Counts the focus in a child window too, so the caption is active while the user works inside
    // the held bar. The comparison below keeps idle time from repainting an unchanged caption.
    const BOOL active = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (active != m_captionActive) {
        m_captionActive = active;
        SendMessage(WM_NCPAINT);
        UpdateShadowColor();
    }
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

LRESULT CLxMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // If both bits of a pair are set, showing wins over hiding here and enabling wins over
    // disabling below.
    if (wParam & (kFloatShow | kFloatHide))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((wParam & kFloatShow) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE |
                         SWP_NOZORDER | SWP_NOACTIVATE);
    if (wParam & (kFloatEnable | kFloatDisable))
        EnableWindow((wParam & kFloatEnable) != 0);
    const BOOL sync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if ((wParam & (kFloatActivate | kFloatDeactivate)) && sync) {
        // The style is taken off for the length of this one message so that OnNcActivate takes its
        // other branch, and it is put back straight afterwards.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        SendMessage(WM_NCACTIVATE, (wParam & kFloatActivate) != 0);
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    // Non-zero only for the sync question, and only when this window follows its parent's
    // activation.
    return sync && (wParam & kFloatSyncActive) != 0;
}

void CLxMiniFrameWnd::OnSettingChange(UINT flags, LPCTSTR section)
{
    CWnd::OnSettingChange(flags, section);
    RecalcCaptionHeight();
}

// ---- Shadow ----

void CLxMiniFrameWnd::CreateShadow()
{
    // The pointer stays null when shadows are switched off or not supported, so the other shadow
    // methods test it before use.
    if (m_shadow != nullptr || !CLxVisualManager::GetInstance()->AreFrameShadowsEnabled() ||
        !g_globalUiData.shadowsSupported)
        return;
    m_shadow = new CLxShadowManager(this, TRUE);
    // The kind of bar is read at creation only. A frame that changes its bar keeps the old shape
    // of shadow until it is hidden and shown again.
    if (m_holdsToolBar)
        m_shadow->Create(CSize(4, 4), -1, 75, 0.0, 0.0);
    else
        m_shadow->Create(CSize(6, 6), -1, -1, 0.0, 0.65);
}

void CLxMiniFrameWnd::UpdateShadowColor()
{
    // Grey applies to an inactive frame and to a tool bar's frame even when it is active.
    if (m_shadow != nullptr)
        m_shadow->UpdateShadow(m_captionActive && !m_holdsToolBar ? (COLORREF)-1 : RGB(0xC0, 0xC0, 0xC0));
}

void CLxMiniFrameWnd::DeleteShadow()
{
    delete m_shadow;
    // Clearing the pointer makes repeated calls harmless: hiding, OnDestroy and the destructor can
    // follow one another.
    m_shadow = nullptr;
}

void CLxMiniFrameWnd::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    // The shadow exists only while the frame is shown. It is made afresh on showing and gets its
    // colour before it appears.
    if (!show) {
        DeleteShadow();
        return;
    }
    CreateShadow();
    UpdateShadowColor();
    if (m_shadow != nullptr)
        m_shadow->Show(TRUE);
}

void CLxMiniFrameWnd::OnWindowPosChanged(WINDOWPOS* pos)
{
    // The base class goes first, so that size handling started by this message is done before the
    // shadow is placed.
    CWnd::OnWindowPosChanged(pos);
    if (m_shadow != nullptr)
        m_shadow->Reposition();
}

// ---- Saved record ----

void CLxMiniFrameWnd::Serialize(CArchive& ar)
{
    // The order is style, rectangle, visibility, bar id, button flags and pin. The loading half
    // below has to read the fields in the same order and with the same types.
    if (ar.IsStoring()) {
        // A maximised frame is saved with the rectangle it would return to, not with the work area
        // it fills.
        CRect rect = m_restoreRect;
        if (rect.IsRectEmpty())
            GetWindowRect(rect);
        // A rolled-up frame is saved at full height: with its top at 100 and a stored height of
        // 300 the bottom becomes 400, however low the strip is at the moment.
        if (m_rolledUp)
            rect.bottom = rect.top + m_heightBeforeRollUp;
        CLxBaseControlBar* bar = GetFirstBar();
        ar << static_cast<DWORD>(GetStyle());
        ar.Write(static_cast<const RECT*>(&rect), sizeof(RECT));
        ar << static_cast<int>(IsWindowVisible() ? 1 : 0);
        // Id 0 stands for a frame without a bar; RestoreAfterLoad destroys such a frame.
        ar << static_cast<int>(bar != nullptr ? bar->GetDlgCtrlID() : 0);
        ar << m_captionButtonFlags;
        ar << static_cast<int>(m_pinned ? 1 : 0);
        return;
    }
    DWORD style = 0;
    RECT rect = {};
    int visible = 0;
    int barId = 0;
    int pinned = 0;
    ar >> style;
    // Throws when the archive ends early, so a cut-off record does not leave a half-filled
    // rectangle in use.
    ar.EnsureRead(&rect, sizeof(RECT));
    ar >> visible >> barId >> m_captionButtonFlags >> pinned;
    // Just the id is kept, since the bar may not exist yet; RestoreAfterLoad looks it up.
    m_savedBarId = static_cast<UINT>(barId);
    m_pinned = pinned != 0;
    // The reader deletes the object it made when this fails: the window must not delete it too, nor a creation
    // that fails before the window exists.
    m_deleteWithWindow = false;
    if (!CreateFrame(L"", style, rect, loadingDockSite, 0)) {
        // CreateFrame can also fail after the window was made, so that window is removed before
        // the exception leaves the object to the reader.
        if (m_hWnd != nullptr)
            DestroyWindow();
        AfxThrowArchiveException(CArchiveException::none);
    }
    m_deleteWithWindow = true;
    const CRect work = g_globalUtils.GetWorkArea(CRect(rect).TopLeft());
    CRect common;
    // The rectangle lies wholly outside the work area, as after a monitor was removed. Setting a
    // window placement makes the system pull a window that is completely off the screen back onto
    // it. That can also show the window, so a frame saved hidden is hidden again.
    if (!common.IntersectRect(work, &rect)) {
        WINDOWPLACEMENT placement = {sizeof(placement)};
        GetWindowPlacement(&placement);
        SetWindowPlacement(&placement);
        if (visible == 0 && IsWindowVisible())
            ShowWindow(SW_HIDE);
    }
    m_dockSite = loadingDockSite != nullptr ? loadingDockSite->GetSafeHwnd() : nullptr;
}

void CLxMiniFrameWnd::OnBeforeSaveLayout()
{
    CLxBaseControlBar* bar = GetFirstBar();
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        if (bar->GetDlgCtrlID() != -1)
            return;
        auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar);
        if (pane != nullptr && pane->IsTabbedPane() && pane->GetTabCount() > 0)
            return;
    }
    // Reached without a live bar, or with one that has no id and is not a tabbed pane with tabs.
    // Such a bar could not be found again on loading, so the frame lets go of it and is saved with
    // bar id 0.
    m_barWindow = nullptr;
}

BOOL CLxMiniFrameWnd::SaveState(LPCTSTR profile, UINT index)
{
    // Recorded before RestoreSize, which swaps the very button IsMaximized looks for. Saving does
    // resize the live window of a maximised frame.
    if (auto* controlBar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar()))
        controlBar->SetMaximizedState(IsMaximized());
    RestoreSize();
    CLxBaseControlBar* bar = GetFirstBar();
    // An empty frame has nothing to save, and that counts as success.
    return bar == nullptr || bar->SaveState(profile, static_cast<int>(index), static_cast<UINT>(-1));
}

BOOL CLxMiniFrameWnd::LoadState(LPCTSTR profile, UINT index)
{
    CLxBaseControlBar* bar = GetFirstBar();
    return bar == nullptr || bar->LoadState(profile, static_cast<int>(index), static_cast<UINT>(-1));
}

// From the held bar's saved state, as a multi-pane frame answers from its panes: a plain FALSE would bring a frame
// saved maximised back at its small size, losing that part of the saved layout.
BOOL CLxMiniFrameWnd::WasSavedMaximized() const
{
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetFirstBar());
    return bar != nullptr && bar->WasLoadedMaximized();
}

// Second step of loading, to be called once the manager knows its bars. It frees the bar from
// wherever it is now, moves it into this frame and fits the frame round it. If the bar cannot be
// had, the frame destroys itself, so the caller must not count on it afterwards.
void CLxMiniFrameWnd::RestoreAfterLoad(CLxDockManager* manager)
{
    CLxBaseControlBar* found =
        m_savedBarId != 0 && manager != nullptr ? manager->FindBarById(m_savedBarId, TRUE) : nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, found);
    if (bar == nullptr || !bar->CanFloat() || !::IsWindow(bar->GetSafeHwnd())) {
        DestroyWindow();
        return;
    }
    // A bar that became a tab meanwhile leaves its tabbed pane before it floats here again.
    if (bar->IsInTabWindow()) {
        if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar)) {
            pane->LeaveParentTabbedPane(GetDockSite());
        } else if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, bar->GetParent()->GetParent())) {
            // Out of the tab window first: the tabbed pane may go with its last tab.
            bar->SetParent(GetDockSite());
            tabbed->RemovePane(bar);
            bar->ShowWindow(SW_SHOW);
        }
    }
    // A pane in auto-hide mode leaves that mode before it is floated, so that it does not stay
    // tied to an edge of the dock site.
    if (auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, bar); pane != nullptr && pane->IsAutoHideMode())
        pane->SetAutoHideMode(FALSE, 0xF000, FALSE);
    CRect rect;
    bar->GetWindowRect(rect);
    CLxMiniFrameWnd* holder = bar->GetParentMiniFrame();
    // A bar that is not floating is floated the usual way first. That puts it into some mini
    // frame, from which it can be moved here like a bar that was floating already.
    if (holder == nullptr) {
        bar->FloatControlBar(rect, DockMethodRestore, false);
        holder = bar->GetParentMiniFrame();
        if (holder == nullptr) {
            DestroyWindow();
            return;
        }
    }
    if (holder != this) {
        // The old holder is not destroyed at once: it posts itself the check for emptiness and
        // goes when that message is handled.
        holder->RemoveControlBar(bar, FALSE, FALSE);
        bar->SetParent(this);
        bar->AdjustDockSiteLayout(nullptr);
    }
    // Follows SetParent, so the title, icons, buttons and register entry are taken from a bar that
    // is already a child of this frame.
    SetFloatingBar(bar);
    // The frame was made without a bar, with a tool bar's borders: its client area follows the bar's borders before
    // the bar is fitted to it, or the frame would grow by the difference at every load.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect client;
    GetClientRect(client);
    // Puts the bar at the client area's corner and on top of its siblings, without changing its
    // size yet.
    bar->SetBarWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    bar->CalcBarSize(client.Height(), TRUE);
    bar->RecalcPlacement();
    SizeToContent();
    // Has the non-client area computed once more, now at the size the bar asked for.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The visibility recorded for the bar decides here, not the fact that it was shown or floated
    // on the way.
    bar->ShowControlBar(bar->GetRecordedVisibility(), FALSE, FALSE);
    SetCaptionButtons(m_captionButtonFlags);
}
