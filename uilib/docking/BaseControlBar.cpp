// CLxBaseControlBar: creation, visibility, placement, painting, saved state and the dock-site forwarders.
#include "framework/Pch.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingLayer.h"

#include "framework/FrameWnd.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Registry.h"
#include "uilib/visual/VisualManager.h"

// Gives a bar its window, its place in the docking system and its default painting and message
// handling. CreateBarWindow makes the window directly or from a dialog template, stores the dock
// site frame and then registers the bar; the dock manager is looked up again from that frame on
// later calls. Most questions about a bar depend on where it sits, so the tab strip, the mini
// frame and the dock bar are consulted before its own window style or flags. Alignment lives in
// the 0xF000 bits of the bar style, while visibility that was loaded or copied is kept apart from
// the live window state. Control messages that the bar does not handle go to its owner, and
// destruction takes the bar off the lists that point to it.
IMPLEMENT_DYNAMIC(CLxBaseControlBar, CLxWnd)

BEGIN_MESSAGE_MAP(CLxBaseControlBar, CLxWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_INITDIALOG, OnInitDialogMessage)
    ON_MESSAGE(WM_SETICON, OnSetIconMessage)
    ON_MESSAGE(WM_PRINT, OnPrintMessage)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
END_MESSAGE_MAP()

namespace {

// Messages a bar passes to its owner when its own map leaves them.
BOOL IsOwnerForwarded(UINT message)
{
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
        return TRUE;
    default:
        return FALSE;
    }
}

// Rejects a null lParam before reading the header. Both the ANSI and the Unicode code are
// accepted, because the tooltip control picks the form, not the bar.
BOOL IsNeedTextNotification(UINT message, LPARAM lParam)
{
    if (message != WM_NOTIFY || lParam == 0)
        return FALSE;
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    return code == TTN_NEEDTEXTA || code == TTN_NEEDTEXTW;
}

// The owner filled the tooltip text: an instance for a resource string, or a text pointer with characters.
BOOL IsNeedTextFilled(LPARAM lParam)
{
    // Call this only after IsNeedTextNotification has returned TRUE: lParam is read without a
    // check, and any code other than the Unicode one is taken to be the ANSI layout.
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == TTN_NEEDTEXTW) {
        const auto* info = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
        // IS_INTRESOURCE has to come before the first character is read. A resource ID such as 101
        // may be stored in lpszText, and reading through it as a pointer would fault.
        return info->hinst != nullptr || (info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText)
                                          && info->lpszText[0] != 0) || info->szText[0] != 0;
    }
    const auto* info = reinterpret_cast<const NMTTDISPINFOA*>(lParam);
    return info->hinst != nullptr || (info->lpszText != nullptr && !IS_INTRESOURCE(info->lpszText)
                                      && info->lpszText[0] != 0) || info->szText[0] != 0;
}

INT_PTR CALLBACK BarDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves each message to the dialog manager's default handling. The bar's own handlers
    // run through the window procedure that the creation hook installs, not here.
    return FALSE;
}

CString StateKey(LPCTSTR section, LPCTSTR profile, int index, UINT secondIndex)
{
    // Loading and saving both build their key here, so a change to the name or to the argument
    // order makes state that is already stored unreachable.
    return GetRegistryStateKey(section, profile, L"DIRUBaseControlBar", index, secondIndex);
}

} // namespace

CLxBaseControlBar::CLxBaseControlBar()
{
    LxEnsureDockingLayer();
}

CLxBaseControlBar::~CLxBaseControlBar()
{
    // A bar that goes away without its WM_DESTROY (or before its manager) must not stay listed.
    CLxDockManager::ForgetBarEverywhere(this);
    DestroyPaleIcons();
}

// The bar owns both pale icons. Clearing the handles makes a second call harmless and lets
// GetBarIcon build a new one on demand.
void CLxBaseControlBar::DestroyPaleIcons()
{
    if (m_paleSmallIcon != nullptr)
        ::DestroyIcon(m_paleSmallIcon);
    if (m_paleLargeIcon != nullptr)
        ::DestroyIcon(m_paleLargeIcon);
    m_paleSmallIcon = nullptr;
    m_paleLargeIcon = nullptr;
}

BOOL CLxBaseControlBar::IsHorizontal() const
{
    // Either bit is enough: alignment 0x2000 or 0x8000 gives TRUE, while 0x1000 or 0x4000 alone
    // gives FALSE.
    return (GetCurrentAlignment() & (0x2000 | 0x8000)) != 0;
}

BOOL CLxBaseControlBar::IsDocked() const
{
    // A bar alone in a mini frame floats; one of several bars in a mini frame counts as docked.
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    return miniFrame == nullptr || miniFrame->GetControlBarCount() != 1;
}

// Returns the tab window that holds the bar and sets tab to the window that the strip knows as its
// page. That is the wrapper when the bar sits in one, otherwise the bar itself, so use tab and not
// m_hWnd with FindTabByHwnd. Without a tab window the result and tab are both null.
CLxPaneTabWindow* CLxBaseControlBar::GetParentTabWnd(HWND& tab) const
{
    tab = nullptr;
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* window = const_cast<CLxBaseControlBar*>(this);
    CWnd* parent = GetParent();
    // The wrapper class is looked up by name, once, and the result is kept for later calls, even a
    // null one. With null the wrapper step is skipped.
    static CRuntimeClass* wrapperClass = CRuntimeClass::FromName("CLxDockingCBWrapper");
    if (parent != nullptr && wrapperClass != nullptr && parent->IsKindOf(wrapperClass)) {
        window = parent;
        parent = parent->GetParent();
    }
    CLxPaneTabWindow* tabs = LxPaneTabWindowOf(parent);
    if (tabs == nullptr) {
        if (auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, parent))
            tabs = tabbed->GetTabWnd();
    }
    if (tabs != nullptr)
        tab = window->GetSafeHwnd();
    return tabs;
}

CLxBaseTabbedBar* CLxBaseControlBar::GetParentTabbedBar() const
{
    // This tests the immediate parent without the wrapper step of GetParentTabWnd, so the two can
    // answer differently for a wrapped bar.
    if (!IsInTabWindow())
        return nullptr;
    HWND tab = nullptr;
    CLxPaneTabWindow* tabs = GetParentTabWnd(tab);
    CWnd* tabWindow = tabs != nullptr ? tabs->GetPaneTabWnd() : nullptr;
    return tabWindow != nullptr ? DYNAMIC_DOWNCAST(CLxBaseTabbedBar, tabWindow->GetParent()) : nullptr;
}

BOOL CLxBaseControlBar::IsInTabWindow() const
{
    return GetSafeHwnd() != nullptr && LxPaneTabWindowOf(GetParent()) != nullptr;
}

BOOL CLxBaseControlBar::IsFloating() const
{
    return !IsDocked();
}

// Works in three stages. A tabbed bar is visible when the strip's window is on screen and its own
// tab is not hidden, whether or not that tab is the active one. Other bars report the recorded
// value while a layout is being applied, and their own style after that.
BOOL CLxBaseControlBar::IsVisible() const
{
    HWND tab = nullptr;
    if (CLxPaneTabWindow* tabs = GetParentTabWnd(tab)) {
        if (!tabs->GetPaneTabWnd()->IsWindowVisible())
            return FALSE;
        const int index = tabs->FindTabByHwnd(tab);
        return index >= 0 && index < tabs->GetTabCount() && tabs->IsTabVisible(index);
    }
    if (g_dockLayoutApplying)
        return m_recordedVisible;
    // The style bit is read instead of calling IsWindowVisible, so a bar that is shown inside a
    // hidden parent still counts as visible.
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CLxBaseControlBar::CanFloat() const
{
    HWND tab = nullptr;
    if (CLxPaneTabWindow* tabs = GetParentTabWnd(tab)) {
        // A tab floats when its tab is detachable.
        const int index = tabs->FindTabByHwnd(tab);
        // A window that the strip does not list (-1) falls through to the bar's own ability flag.
        if (index != -1)
            return tabs->IsTabDetachable(index);
    }
    return (m_abilityFlags & 0x1) != 0;
}

CFrameWnd* CLxBaseControlBar::GetDockSiteFrame() const
{
    // Even when there is no dock site, this has a side effect: if the parent is a dialog or an app
    // bar and also the main window, a global flag is set. The forwarders further down test that
    // flag and then leave the dock manager alone. The result is still null.
    if (m_dockSite == nullptr && m_hWnd != nullptr) {
        CWnd* parent = GetParent();
        CWnd* main = AfxGetMainWnd();
        const HWND parentHwnd = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
        const HWND mainHwnd = main != nullptr ? main->GetSafeHwnd() : nullptr;
        static CRuntimeClass* appBarClass = CRuntimeClass::FromName("CLxAppBarWnd");
        const BOOL dialogLike = parent != nullptr && (parent->IsKindOf(RUNTIME_CLASS(CDialog)) ||
                                                      (appBarClass != nullptr && parent->IsKindOf(appBarClass)));
        if (dialogLike && parentHwnd == mainHwnd)
            g_globalUtils.mainWindowIsDialog = TRUE;
    }
    return m_dockSite;
}

int CLxBaseControlBar::GetDockingMode() const
{
    // Zero means the bar has no mode of its own and follows the global default.
    return m_dockingMode != 0 ? m_dockingMode : g_defaultDockingMode;
}

HICON CLxBaseControlBar::GetBarIcon(BOOL large)
{
    HICON icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, large ? ICON_BIG : ICON_SMALL, 0));
    if (icon == nullptr || !CLxVisualManager::GetInstance()->UseAlternateImages())
        return icon;
    // The pale copy is made at first use and kept until the icon is set again or state is loaded.
    // If it can't be made, the normal icon is returned. The returned handle stays with the bar or
    // its window, so callers must not destroy it.
    HICON& pale = large ? m_paleLargeIcon : m_paleSmallIcon;
    if (pale == nullptr)
        pale = g_globalUtils.CreatePaleIcon(icon);
    return pale != nullptr ? pale : icon;
}

void CLxBaseControlBar::SetCurrentAlignment(DWORD alignment)
{
    // Replaces the alignment bits and keeps the rest. With style 0x50002800 and alignment 0x8000,
    // clearing gives 0x50000800 and the result is 0x50008800.
    m_barStyle = (m_barStyle & ~0xF000u) | (alignment & 0xF000);
}

BOOL CLxBaseControlBar::FloatControlBar(CRect, int, bool)
{
    return FALSE;
}

CLxMiniFrameWnd* CLxBaseControlBar::GetParentMiniFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Climbs the parents to the nearest mini frame. The class test comes before the style test
    // because the mini frame may itself be a window without WS_CHILD. Stopping at such a window
    // matters, as GetParent would then return its owner and the walk would leave this window tree.
    for (CWnd* window = GetParent(); window != nullptr && window->GetSafeHwnd() != nullptr;
         window = window->GetParent()) {
        if (CLxMiniFrameWnd* miniFrame = DYNAMIC_DOWNCAST(CLxMiniFrameWnd, window))
            return miniFrame;
        if (!(window->GetStyle() & WS_CHILD))
            break;
    }
    return nullptr;
}

void CLxBaseControlBar::ShowControlBar(BOOL show, BOOL delay, BOOL activate)
{
    if (m_hWnd == nullptr)
        return;
    HWND tab = nullptr;
    CLxPaneTabWindow* tabs = GetParentTabWnd(tab);
    // The order of the branches decides who does the work. A bar alone in a mini frame is shown or
    // hidden together with that frame. One that sits in a tab is kept out of this branch even when
    // it floats, since its tab has to change and not the whole frame.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame(); miniFrame != nullptr && tabs == nullptr && IsFloating()) {
        ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        miniFrame->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        // Posted rather than sent, so the frame does its check from the message queue and not in
        // the middle of this call.
        miniFrame->PostMessage(LXMSG_CHECKEMPTYMINIFRAME);
    } else if (m_parentDockBar != nullptr) {
        m_parentDockBar->ShowControlBar(this, show, delay, activate);
    } else if (tabs != nullptr) {
        // A tab is shown or hidden in its tab strip; a tabbed pane hides itself with its last visible tab.
        CWnd* tabWindow = CWnd::FromHandle(tab);
        auto* tabbed = DYNAMIC_DOWNCAST(CLxBaseTabbedBar, tabs->GetPaneTabWnd()->GetParent());
        if (tabbed == nullptr) {
            tabs->ShowTab(tabs->FindTabByHwnd(tab), show, !delay, FALSE);
        } else if (show && !tabbed->IsWindowVisible() && tabbed->GetTabCount() > 1) {
            // A hidden tabbed pane with several tabs is left wholly to ShowPane. The return skips
            // both the test for a last visible tab and the row update at the end.
            tabbed->ShowPane(tabWindow, TRUE, delay, activate);
            return;
        } else {
            tabbed->ShowPane(tabWindow, show, delay, activate);
            if (tabbed->GetVisibleTabCount() == 0)
                tabbed->ShowControlBar(show, delay, activate);
        }
    } else {
        ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (!delay)
            AdjustDockSiteLayout(nullptr);
    }
    if (m_dockBarRow != nullptr)
        m_dockBarRow->SyncBarRects(FALSE, nullptr);
}

// Expects rect in the coordinates of the window that holds the bar. The present place is converted
// to the same coordinates first, so an unchanged rectangle costs no move and hands the batch back
// as it came.
HDWP CLxBaseControlBar::MoveBar(CRect rect, BOOL repaint, HDWP batch)
{
    CRect current;
    GetWindowRect(current);
    // A floating bar is placed in its mini frame, a docked one in the dock site.
    if (CLxMiniFrameWnd* miniFrame = IsFloating() ? GetParentMiniFrame() : nullptr)
        miniFrame->ScreenToClient(current);
    else if (m_dockSite != nullptr && m_dockSite->GetSafeHwnd() != nullptr)
        m_dockSite->ScreenToClient(current);
    else if (GetParent() != nullptr) {
        // Without a dock site (a bar in a dialog) the parent's coordinates: the requested rectangle is in them, and
        // a screen rectangle compared with it could match a different place and skip the move.
        GetParent()->ScreenToClient(current);
    }
    if (current == rect)
        return batch;
    // Without a batch the move happens at once and null is returned. With one it is only queued,
    // and repaint then plays no part.
    if (batch == nullptr) {
        MoveWindow(rect, repaint);
        return nullptr;
    }
    // The system may return a different handle than it was given, so the caller must go on with
    // the returned value.
    return ::DeferWindowPos(batch, m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

HDWP CLxBaseControlBar::SetBarWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags,
                                        HDWP batch)
{
    if (batch == nullptr) {
        SetWindowPos(insertAfter, x, y, cx, cy, flags);
        return nullptr;
    }
    HDWP next = ::DeferWindowPos(batch, m_hWnd, nullptr, x, y, cx, cy, flags);
    if (next == nullptr) {
        // If the move can't be queued, the bar is placed directly so that it still gets its new
        // position.
        SetWindowPos(insertAfter, x, y, cx, cy, flags);
        return batch;
    }
    return next;
}

// Copies the docking state but not the window, the font or the icons. The bar style is taken over
// whole, including the alignment bits and the window style bits that creation merged into it.
void CLxBaseControlBar::CopyState(CLxBaseControlBar* other)
{
    m_enabledAlignment = other->GetEnabledAlignment();
    m_recordedVisible = other->GetRecordedVisibility();
    m_stateLoaded = other->IsStateLoaded();
    m_dockSite = other->GetDockSiteFrame();
    m_barStyle = other->GetBarStyle();
    m_abilityFlags = other->GetAbilityFlags();
    // The flag can only be raised here. A bar that is already marked as being in a dialog stays
    // so, whatever the other bar says.
    if (other->m_inDialog && !other->visualManagerMode)
        m_inDialog = TRUE;
}

BOOL CLxBaseControlBar::OnShowBarMenu(CWnd* window, int x, int y)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const LPARAM point = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    // The window is asked first, and a zero answer ends the matter without a menu. The point
    // travels as two 16-bit halves, so x = -5 on a monitor to the left is packed as 0xFFFB and the
    // receiver has to read it as signed. The manager below gets the full integers.
    if (window->SendMessage(LXTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd), point) == 0)
        return FALSE;
    CLxDockManager* manager = CLxDockManager::FromWindow(GetDockSiteFrame());
    return manager != nullptr && manager->ShowBarMenu(CPoint(x, y));
}

CSize CLxBaseControlBar::CalcStretchSize(BOOL stretch, BOOL horizontal)
{
    // Stretches along one axis and gives 0 for the other: (32767, 0) for a stretched horizontal
    // bar, (0, 32767) for a stretched vertical one, and (0, 0) when stretch is off.
    return CSize(stretch && horizontal ? 32767 : 0, stretch && !horizontal ? 32767 : 0);
}

void CLxBaseControlBar::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CRect clip;
    pDC->GetClipBox(clip);
    CLxVisualManager::GetInstance()->FillBarBackground(pDC, this, client, clip, FALSE);
}

void CLxBaseControlBar::AdjustDockSiteLayout(HDWP batch)
{
    // A bar in a mini frame affects that frame's layout alone, so the dock site is not touched and
    // the batch goes unused.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->AdjustLayout();
        return;
    }
    CLxDockManager* manager = GetDockManager();
    if (manager == nullptr)
        return;
    // A library frame lays out its bars (into the batch when one is given) and then its view, which takes the space
    // the bars leave.
    if (LxFrameDockingServices().AdjustDockingLayout(manager->GetDockSite(), batch))
        return;
    manager->AdjustDockingLayout(batch);
}

CGdiObject* CLxBaseControlBar::SelectBarFont(CDC* pDC)
{
    // The bar keeps a bare font handle, which its owner may have deleted. GetObjectType no longer
    // reports a font for such a handle, so it is dropped here and the dialog or global font takes
    // over.
    if (m_font != nullptr && ::GetObjectType(m_font) != OBJ_FONT)
        m_font = nullptr;
    if (m_font != nullptr)
        return pDC->SelectObject(CFont::FromHandle(m_font));
    if (m_inDialog)
        return pDC->SelectStockObject(DEFAULT_GUI_FONT);
    return pDC->SelectObject(&g_globalUiData.regularFont);
}

BOOL CLxBaseControlBar::CreateBarWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                                        const RECT& rect, CWnd* parent, UINT id, DWORD abilityFlags,
                                        CCreateContext* context)
{
    // Set before the window exists, so that handlers which run during creation already find the
    // right value.
    m_inDialog = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CDialog));
    if (m_checkDockManager && CLxDockManager::FromWindow(parent) == nullptr)
        CLxDockManager::FromWindow(GetOwnerFrameWnd(parent));
    // The style is added to the bits already there, so an alignment set before creation survives.
    m_barStyle |= style;
    m_abilityFlags = abilityFlags;
    BOOL created = FALSE;
    // On the template path exStyle, rect and context are not used; the size comes from the dialog
    // resource.
    if (m_dialogTemplate != nullptr)
        created = CreateFromTemplate(className, windowName, style, parent, id);
    else
        created = CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id, context);
    if (!created)
        return FALSE;
    CFrameWnd* site = nullptr;
    if (parent != nullptr && parent->IsFrameWnd())
        site = static_cast<CFrameWnd*>(parent);
    else
        site = GetOwnerFrameWnd(parent);
    // Must be stored before the bar is added below, because AddControlBar finds the manager
    // through this frame.
    m_dockSite = site;
    m_inDialog = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CDialog));
    // Every bar joins its frame's list here: the applications' frames add no bar themselves, and a bar left out
    // would be laid out, saved and found by no one. Callers that want a bar at a given place in the list move it.
    AddControlBar(this);
    return TRUE;
}

BOOL CLxBaseControlBar::CreateFromTemplate(LPCTSTR className, LPCTSTR windowName, DWORD style, CWnd* parent,
                                           UINT id)
{
    CREATESTRUCT cs = {};
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style | WS_CHILD;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    cs.hInstance = AfxGetInstanceHandle();
    cs.hwndParent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    // The structure is filled so that PreCreateWindow can inspect it and refuse. Of its fields
    // only the parent handle goes on to the creation call, so a style or class changed there has
    // no effect on the dialog.
    if (!PreCreateWindow(cs))
        return FALSE;
    HINSTANCE instance = AfxFindResourceHandle(m_dialogTemplate, RT_DIALOG);
    // While the hook is set, the next window created on this thread is attached to this object.
    // That fills m_hWnd before CreateDialogParam returns, so WM_INITDIALOG already reaches the
    // bar's own handler. Create no other window between the hook and the unhook.
    AfxHookWindowCreate(this);
    HWND hwnd = ::CreateDialogParam(instance, m_dialogTemplate, cs.hwndParent, BarDialogProc, 0);
    AfxUnhookWindowCreate();
    if (hwnd == nullptr)
        return FALSE;
    // The hook did not attach this dialog to the bar, so the window is destroyed here; nothing
    // else would hold its handle.
    if (m_hWnd != hwnd) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    ::SetClassLongPtr(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(::GetSysColorBrush(COLOR_BTNFACE)));
    // A dialog does not take its control ID from the call that creates it. The ID has to be set
    // here because LoadState and SaveState use it as the default index.
    SetDlgCtrlID(static_cast<int>(id));
    CRect window;
    GetWindowRect(window);
    // This is the size of the whole window, including any border, as the template produced it.
    m_dialogSize = window.Size();
    return TRUE;
}

void CLxBaseControlBar::Serialize(CArchive& ar)
{
    CLxWnd::Serialize(ar);
    if (ar.IsStoring()) {
        // Two DWORDs, alignment and then visibility. Reading must keep this order and width, or
        // whatever follows in the archive is misread.
        ar << static_cast<DWORD>(m_barStyle & 0xF000);
        ar << static_cast<DWORD>(IsVisible());
    } else {
        DWORD alignment = 0;
        DWORD visible = 0;
        ar >> alignment;
        ar >> visible;
        m_barStyle |= alignment;
        // Kept as a record only; the window is not shown or hidden here.
        m_recordedVisible = static_cast<BOOL>(visible);
    }
}

BOOL CLxBaseControlBar::LoadState(LPCTSTR profile, int index, UINT secondIndex)
{
    // With -1 the control ID serves as the index, or 0 before the window exists. SaveState follows
    // the same rule, so state saved under an ID is found again only if the window has been created
    // with that ID before loading.
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, TRUE);
    if (!registry.OpenKey(StateKey(g_baseBarsProfile, profile, index, secondIndex)))
        return FALSE;
    // Reads into the record and leaves the window as it is; whoever applies the layout has to act
    // on the value.
    registry.ReadInt(L"IsVisible", m_recordedVisible);
    m_stateLoaded = TRUE;
    DestroyPaleIcons();
    return TRUE;
}

BOOL CLxBaseControlBar::SaveState(LPCTSTR profile, int index, UINT secondIndex)
{
    if (index == -1)
        index = m_hWnd != nullptr ? GetDlgCtrlID() : 0;
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (registry.CreateKey(StateKey(g_baseBarsProfile, profile, index, secondIndex)))
        registry.WriteInt(L"IsVisible", IsVisible());
    return TRUE;
}

LRESULT CLxBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This is the last message the window gets, and the base class detaches the handle while
    // processing it. The mini frame must therefore be found and told first, since the search needs
    // m_hWnd and the parent chain.
    if (message == WM_NCDESTROY) {
        CLxMiniFrameWnd::RegisterFloatingBar(this, FALSE);
        if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
            miniFrame->RemoveControlBar(this, FALSE, FALSE);
    }
    if (!IsOwnerForwarded(message))
        return CLxWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // The bar's own handlers go first; only what they leave unhandled travels on to the owner.
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    CWnd* owner = GetOwner();
    // A bar that is its own owner must stop here, or the SendMessage below would come back to this
    // procedure without end.
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || owner == this)
        return DefWindowProc(message, wParam, lParam);
    const LRESULT answer = owner->SendMessage(message, wParam, lParam);
    // An owner that leaves the tooltip text empty has in effect not answered, so default handling
    // gets its turn. The first test protects the second, which reads lParam as a tooltip
    // structure.
    if (IsNeedTextNotification(message, lParam) && !IsNeedTextFilled(lParam))
        return DefWindowProc(message, wParam, lParam);
    return answer;
}

BOOL CLxBaseControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CLxWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CFrameWnd* topFrame = GetTopLevelFrame();
    // In help mode the frame above should see the input, so neither the owners nor the dialog keys
    // may take it.
    if (topFrame != nullptr && topFrame->m_bHelpMode)
        return FALSE;
    CWnd* owner = GetOwner();
    // Offers the message to the owner and then to the frames above it. The walk ends at this bar,
    // which has already had its turn, or at a window that no longer exists.
    for (CWnd* window = owner; window != nullptr && window != this && ::IsWindow(window->GetSafeHwnd());
         window = window->GetParentFrame()) {
        if (window->PreTranslateMessage(pMsg))
            return TRUE;
    }
    // Last, the dialog keys of the bar's input (Tab, mnemonics; Enter and Escape come to the bar as IDOK and
    // IDCANCEL commands, which a tool bar gives to the control that has the focus).
    const BOOL input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (input && m_hWnd != nullptr)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

CLxDockManager* CLxBaseControlBar::GetDockManager() const
{
    return CLxDockManager::FromWindow(GetDockSiteFrame());
}

void CLxBaseControlBar::AddControlBar(CLxBaseControlBar* bar)
{
    CLxDockManager* manager = g_globalUtils.mainWindowIsDialog ? nullptr : GetDockManager();
    if (manager != nullptr)
        manager->AddControlBar(bar, TRUE);
}

void CLxBaseControlBar::RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy, BOOL adjustLayout,
                                                        BOOL autoHide, CLxBaseControlBar* replacement)
{
    CLxDockManager* manager = g_globalUtils.mainWindowIsDialog ? nullptr : GetDockManager();
    if (manager != nullptr)
        manager->RemoveControlBar(bar, destroy, adjustLayout, autoHide, replacement);
}

BOOL CLxBaseControlBar::FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer)
{
    // Without a dock site the answer is TRUE, but alignment and outer are left untouched, so the
    // caller must have set them beforehand.
    if (GetDockSiteFrame() == nullptr || g_globalUtils.mainWindowIsDialog)
        return TRUE;
    CLxDockManager* manager = GetDockManager();
    return manager != nullptr ? manager->FindDockEdge(point, alignment, outer) : FALSE;
}

CLxBaseControlBar* CLxBaseControlBar::ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact,
                                                          CRuntimeClass* barClass)
{
    CLxDockManager* manager = g_globalUtils.mainWindowIsDialog ? nullptr : GetDockManager();
    return manager != nullptr ? manager->ControlBarFromPoint(point, sensitivity, exact, barClass) : nullptr;
}

BOOL CLxBaseControlBar::InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* target, BOOL after)
{
    if (GetDockSiteFrame() == nullptr || g_globalUtils.mainWindowIsDialog)
        return TRUE;
    // A frame that holds several panes inserts the bar itself.
    if (auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, GetParentMiniFrame()))
        return multi->InsertControlBar(bar, target, after);
    CLxDockManager* manager = GetDockManager();
    return manager != nullptr ? manager->InsertControlBar(bar, target, after) : FALSE;
}

void CLxBaseControlBar::DockToDockSite(BOOL useDockSite)
{
    if (g_globalUtils.mainWindowIsDialog)
        return;
    // With useDockSite the stored frame is used; otherwise the frame is worked out afresh from the
    // bar's present parents, which can differ after the bar has been moved.
    CFrameWnd* site = useDockSite ? GetDockSiteFrame() : GetOwnerFrameWnd(this);
    CLxDockManager* manager = CLxDockManager::FromWindow(site);
    if (manager != nullptr)
        manager->DockControlBar(this, 0, nullptr);
}

void CLxBaseControlBar::OnPaint()
{
    // The paint DC is created even for a hidden bar, because that validates the update region.
    // Returning before it would make the system send WM_PAINT again and again.
    CPaintDC dc(this);
    if (!(GetStyle() & WS_VISIBLE))
        return;
    // The lock is global, so when the switch is on, bars paint one at a time across threads.
    if (!g_barPaintSwitch) {
        PaintBar(&dc);
        return;
    }
    ::EnterCriticalSection(&g_barPaintLock);
    PaintBar(&dc);
    ::LeaveCriticalSection(&g_barPaintLock);
}

BOOL CLxBaseControlBar::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing it. PaintBar fills the whole client area,
    // and erasing first would only add flicker.
    return TRUE;
}

void CLxBaseControlBar::OnSize(UINT type, int cx, int cy)
{
    CLxWnd::OnSize(type, cx, cy);
    if (m_dockBarRow != nullptr)
        m_dockBarRow->OnBarResized(DYNAMIC_DOWNCAST(CLxControlBar, this));
}

void CLxBaseControlBar::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxWnd::OnSettingChange(flags, section);
    g_globalUiData.UpdateSysMetrics();
}

void CLxBaseControlBar::OnDestroy()
{
    // Leaving the manager's lists and the dock bar's rows here keeps no pointer to a bar whose window is gone.
    if (m_parentDockBar != nullptr && m_parentDockBar->GetSafeHwnd() != nullptr)
        m_parentDockBar->RemoveControlBar(this);
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    // The call above does nothing when there is no manager or the main window is a dialog, so the
    // bar is also dropped from every manager's lists directly.
    CLxDockManager::ForgetBarEverywhere(this);
    CLxWnd::OnDestroy();
}

LRESULT CLxBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars, and bars in a hidden dock bar, skip the command update, which saves work at
    // every idle pass.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    if (m_parentDockBar != nullptr && !(m_parentDockBar->GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* owner = GetOwner();
    CFrameWnd* target = nullptr;
    if (owner != nullptr && owner->IsFrameWnd())
        target = static_cast<CFrameWnd*>(owner);
    else
        target = GetOwnerFrameWnd(this);
    UpdateCommandUI(target, static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CLxBaseControlBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    const INT_PTR hit = OnToolHitTest(point, &info);
    // The hit test may hand over text allocated for the caller, which has to be freed here. The
    // callback marker is not a real pointer and must not be passed to free.
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
    // A hit and the bar itself give help values in separate ranges: hit 0xE101 yields 0x1E101,
    // while a miss on a bar with ID 0xE800 yields 0x5E800. A miss on a bar with ID 0 yields 0.
    if (hit != -1)
        return 0x10000 + hit;
    const int id = GetDlgCtrlID();
    return id != 0 ? 0x50000 + id : 0;
}

LRESULT CLxBaseControlBar::OnInitDialogMessage(WPARAM, LPARAM)
{
    if (m_dialogTemplate == nullptr)
        return FALSE;
    const BOOL initialised = RunDialogInitData(m_dialogTemplate);
    // UpdateData stands first in the expression, so the controls receive their values even when
    // loading the initial data has failed.
    return UpdateData(FALSE) && initialised;
}

LRESULT CLxBaseControlBar::OnSetIconMessage(WPARAM, LPARAM)
{
    // The default handling must run first, because it stores the new icon. The pale copies of the
    // old icon are dropped after that, and the tab then reads the new icon through WM_GETICON.
    const LRESULT result = Default();
    DestroyPaleIcons();
    HWND tab = nullptr;
    if (CLxPaneTabWindow* tabs = GetParentTabWnd(tab)) {
        const int index = tabs->FindTabByHwnd(tab);
        if (index != -1)
            tabs->SetTabIcon(index, reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL, 0)));
    }
    return result;
}

LRESULT CLxBaseControlBar::OnPrintMessage(WPARAM wParam, LPARAM lParam)
{
    if (lParam & PRF_NONCLIENT)
        PaintNonClientArea(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return Default();
}

LRESULT CLxBaseControlBar::OnPrintClientMessage(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // The erase request goes to the printing DC, before the client is painted over it.
    if (lParam & PRF_ERASEBKGND)
        SendMessage(WM_ERASEBKGND, wParam, 0);
    if (lParam & PRF_CLIENT) {
        // The printing DC may reach beyond the client area; the fill keeps to it.
        const int saved = pDC->SaveDC();
        CRect client;
        GetClientRect(client);
        pDC->IntersectClipRect(client);
        PaintBar(pDC);
        pDC->RestoreDC(saved);
    }
    return Default();
}
