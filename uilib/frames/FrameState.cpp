// CLxFrameImpl: window placement, saved state, user-defined toolbars and tear-off bars.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "uilib/docking/DockManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/LxWinApp.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/toolbars/ToolBar.h"

namespace {

// Carries a frame's placement, dock layout and toolbars from one session to the next.
// RestorePlacementOnCreate edits the creation rectangle, OnLoadFrame has the workspace load the
// saved state, and OnCloseFrame has it save again; all three depend on CanSaveFrameState. User
// toolbars are told apart by control IDs from a fixed range, where -1 for either bound means no
// range. Tear-off bars are registry records numbered from 0 and read up to the first one that
// fails, so their numbers must have no gaps. The bars in both lists are deleted by this code.
constexpr DWORD kNewBarWindowStyle = 0x50402808;
constexpr DWORD kNewBarStyles = 0x34;
constexpr DWORD kAllAlignments = 0xF000;
constexpr UINT kTooManyUserToolBars = 16243;
constexpr LPCTSTR kTearOffSection = L"ControlBars-TearOff";

CString TearOffKey(const CString& path, int index)
{
    CString key;
    // The cast is needed because Format takes variable arguments. Path "A" with index 3 gives
    // "A-3".
    key.Format(L"%s-%d", static_cast<LPCTSTR>(path), index);
    return key;
}

// True for the show commands with which a launch asks for a minimised or maximised window; a saved
// state must not override those.
BOOL AppAskedToMinimizeOrMaximize(int show)
{
    return show == SW_SHOWMINIMIZED || show == SW_SHOWMAXIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE;
}

// A new bar window of the class (style of new toolbars); null, with the object deleted, when that fails.
CLxToolBar* CreateToolBarOfClass(CRuntimeClass* barClass, CFrameWnd* parent, UINT id)
{
    CObject* object = barClass != nullptr ? barClass->CreateObject() : nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, object);
    // The downcast gives null both for no object and for one of another class, so object is what
    // gets deleted; deleting null does nothing.
    if (bar == nullptr) {
        delete object;
        return nullptr;
    }
    if (!bar->CreateBar(parent, kNewBarWindowStyle, id)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void MakeDockable(CLxToolBar* bar)
{
    // Adds to the style bits the bar already has instead of replacing them.
    bar->SetBarStyle(bar->GetBarStyle() | kNewBarStyles);
    bar->SetEnabledAlignment(kAllAlignments);
}

} // namespace

CString CLxFrameImpl::TearOffPath()
{
    // Without a workspace the path is the bare section name.
    CLxWorkspace* workspace = GetWorkspace();
    CString path = workspace != nullptr ? workspace->GetSectionRegistryPath(L"") : CString();
    return path + kTearOffSection;
}

void CLxFrameImpl::RestorePlacementOnCreate(CREATESTRUCT& cs)
{
    CLxWorkspace* workspace = GetWorkspace();
    if (!CanSaveFrameState() || workspace == nullptr || cs.hInstance == nullptr)
        return;
    CRect rect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int flags = 0;
    int show = SW_SHOWNORMAL;
    // On failure cs is left as it came, and the window opens where its creator put it.
    if (!workspace->LoadWindowPlacement(rect, flags, show))
        return;
    // A state other than maximised counts as normal, so a saved minimised state does not reopen
    // the frame minimised.
    if (show != SW_SHOWMAXIMIZED)
        show = SW_SHOWNORMAL;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && !AppAskedToMinimizeOrMaximize(app->m_nCmdShow))
        app->m_nCmdShow = show;
    const CRect work = g_globalUtils.GetWorkArea(rect.TopLeft());
    CRect placed;
    if (show == SW_SHOWMAXIMIZED) {
        placed = work;
    } else {
        CRect common;
        // No overlap means the saved rectangle lies wholly outside the work area, for example
        // after a monitor was removed. The creation rectangle then stays, though the show command
        // has already been set.
        if (!common.IntersectRect(rect, work))
            return;
        // Only the left and top edges are pulled in; the size is kept. With a work area of
        // (0,0)-(1920,1040), a saved (-100,50)-(700,650) is placed at (0,50), still 800 by 600,
        // while a window starting at x 1800 stays there and runs over the right edge.
        placed = CRect(common.TopLeft(), rect.Size());
    }
    cs.x = placed.left;
    cs.y = placed.top;
    cs.cx = placed.Width();
    cs.cy = placed.Height();
}

void CLxFrameImpl::OnLoadFrame()
{
    if (!CanSaveFrameState())
        return;
    if (CLxWorkspace* workspace = GetWorkspace())
        workspace->LoadState(nullptr, this);
    // With a ribbon status bar, SWP_FRAMECHANGED makes Windows calculate the non-client area again
    // although nothing moves or resizes. The ribbon bar is told to lay itself out only when there
    // is no such status bar.
    if (ribbonStatusBar != nullptr && ribbonStatusBar->GetSafeHwnd() != nullptr)
        frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr)
        LxFrameRibbonServices().RecalcLayout(ribbonBar);
    // This flag lives in the shared UI data, so loading a frame sets it for more than this frame.
    g_globalUiData.isRTL = (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    hasWindowsMenu = frame->GetSafeHwnd() != nullptr && ::GetMenu(frame->GetSafeHwnd()) != nullptr;
    // A ribbon bar with a start-up backstage view opens it over the frame, which is shown for it.
    CLxFrameRibbonServices& ribbon = LxFrameRibbonServices();
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbon.WantsBackstageAtStart(ribbonBar)) {
        if (!frame->IsWindowVisible()) {
            frame->ShowWindow(SW_SHOW);
            frame->UpdateWindow();
        }
        ribbon.ShowBackstageView(ribbonBar);
    }
}

void CLxFrameImpl::OnCloseFrame()
{
    // SendMessage returns after the view has handled the close, so this happens before any state
    // is saved.
    if (backstageView != nullptr && backstageView->GetSafeHwnd() != nullptr)
        backstageView->SendMessage(WM_CLOSE);
    CLxWorkspace* workspace = GetWorkspace();
    if (!CanSaveFrameState() || workspace == nullptr)
        return;
    // Full-screen mode is left before saving; otherwise the full-screen layout and rectangle would
    // be stored as the normal ones.
    if (fullScreen.IsFullScreen() && frame->GetSafeHwnd() != nullptr)
        fullScreen.RestoreState(frame);
    workspace->SaveFrameState(this);
    SaveWindowPlacement();
}

void CLxFrameImpl::SaveWindowPlacement()
{
    CLxWorkspace* workspace = GetWorkspace();
    // The first member is the structure's length, which GetWindowPlacement requires to be set.
    WINDOWPLACEMENT placement = {sizeof(placement)};
    if (workspace == nullptr || frame->GetSafeHwnd() == nullptr ||
        !::GetWindowPlacement(frame->GetSafeHwnd(), &placement))
        return;
    const BOOL maximized = placement.showCmd == SW_SHOWMAXIMIZED;
    // A minimised frame is stored as normal, matching what RestorePlacementOnCreate accepts.
    const int show = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect rect(placement.rcNormalPosition);
    // The normal position is in work-area coordinates.
    const CRect work = g_globalUtils.GetWorkArea(rect.TopLeft());
    rect.OffsetRect(work.left, work.top);
    // The real window rectangle replaces the normal position only while the frame is neither
    // maximised nor minimised, since in those states it is not the size to restore.
    if (workspace->storeWindowRect && !maximized && !frame->IsIconic())
        frame->GetWindowRect(rect);
    workspace->StoreWindowPlacement(rect, static_cast<int>(placement.flags), show);
}

void CLxFrameImpl::LoadLargeIconsState()
{
    // Read before any bar is created, so that the bars are made with the images of the right size.
    if (CLxWorkspace* workspace = GetWorkspace())
        CLxToolBar::LoadLargeIconsOption(workspace->GetSectionRegistryPath(nullptr));
}

void CLxFrameImpl::SaveDockState(LPCTSTR profile)
{
    if (dockManager != nullptr)
        dockManager->SaveState(profile, frameResourceId);
}

// loadDockingState switches off loading alone; SaveDockState still writes the layout.
void CLxFrameImpl::LoadDockState(LPCTSTR profile)
{
    if (dockManager != nullptr && loadDockingState)
        dockManager->LoadState(profile, frameResourceId);
}

BOOL CLxFrameImpl::AcceptDockState(const CDockState&)
{
    return TRUE;
}

// The CDockState argument is not used; the dock manager applies the layout, and without a manager
// nothing happens.
void CLxFrameImpl::ApplyDockState(const CDockState&)
{
    if (dockManager != nullptr)
        dockManager->ApplyLoadedLayout();
}

// Both bounds belong to the range: with 100 to 109, IDs 100 and 109 count and 110 does not. The
// window must exist, as its control ID is what is compared.
BOOL CLxFrameImpl::IsUserToolBarId(CWnd* window) const
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr || firstUserToolBarId == -1 || lastUserToolBarId == -1)
        return FALSE;
    const int id = window->GetDlgCtrlID();
    return id >= firstUserToolBarId && id <= lastUserToolBarId;
}

// Returns the lowest free ID, or 0 when there is no range or it is full. With 100 to 109, ten
// listed bars fill it; with only 100 and 102 taken, the answer is 101. A listed bar without a
// window blocks no ID but still counts towards the limit.
UINT CLxFrameImpl::FindFreeUserToolBarId(int first, int last, const CObList& list)
{
    if (first == -1 || last == -1 || list.GetCount() >= last - first + 1)
        return 0;
    for (int id = first; id <= last; ++id) {
        BOOL taken = FALSE;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !taken;) {
            auto* bar = static_cast<CWnd*>(list.GetNext(pos));
            taken = bar->GetSafeHwnd() != nullptr && bar->GetDlgCtrlID() == id;
        }
        if (!taken)
            return static_cast<UINT>(id);
    }
    return 0;
}

void CLxFrameImpl::LoadUserToolBars()
{
    if (firstUserToolBarId == -1 || lastUserToolBarId == -1)
        return;
    for (int id = firstUserToolBarId; id <= lastUserToolBarId; ++id) {
        CLxToolBar* bar = CreateToolBarOfClass(userToolBarClass, frame, static_cast<UINT>(id));
        if (bar == nullptr)
            continue;
        // The bar is created first and then asked to load its state. When only ID 103 of 100 to
        // 109 loads, the other bars created are destroyed again and just one is docked and listed.
        if (!bar->LoadState(userToolBarsProfile, -1, static_cast<UINT>(-1))) {
            bar->DestroyWindow();
            delete bar;
            continue;
        }
        MakeDockable(bar);
        if (dockManager != nullptr)
            dockManager->DockControlBar(bar, 0, nullptr);
        userToolBars.AddTail(bar);
    }
}

void CLxFrameImpl::SaveUserToolBars(BOOL thisFrameOnly)
{
    for (POSITION pos = userToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(userToolBars.GetNext(pos));
        if (!thisFrameOnly || bar->GetTopLevelFrame() == frame)
            bar->SaveState(userToolBarsProfile, -1, static_cast<UINT>(-1));
    }
}

CLxToolBar* CLxFrameImpl::OnCreateUserToolBar(LPCTSTR name)
{
    const UINT id = FindFreeUserToolBarId(firstUserToolBarId, lastUserToolBarId, userToolBars);
    if (id == 0) {
        CString format;
        {
            // The inner block ends the resource scope once the string is loaded, before the
            // message box runs.
            CLxLocalResource scope;
            format.LoadString(kTooManyUserToolBars);
        }
        CString text;
        // The message gets the size of the range: 100 to 109 gives 10.
        text.Format(format, lastUserToolBarId - firstUserToolBarId + 1);
        frame->MessageBox(text, nullptr, MB_ICONINFORMATION);
        return nullptr;
    }
    CLxToolBar* bar = CreateToolBarOfClass(userToolBarClass, frame, id);
    if (bar == nullptr)
        return nullptr;
    bar->SetWindowText(name);
    if (auto* app = DYNAMIC_DOWNCAST(CLxWinApp, AfxGetApp())) {
        const CLxWinApp::CustomizeButtonSettings& customize = app->GetUserToolBarCustomizeButton();
        if (customize.enabled && customize.commandId != 0)
            bar->EnableCustomizeButton(TRUE, static_cast<int>(customize.commandId), customize.text, TRUE);
    }
    MakeDockable(bar);
    CRect window;
    bar->GetWindowRect(window);
    // The new bar's top-left corner, not its middle, goes to the centre of the primary screen:
    // (960,540) on 1920 by 1080.
    const CPoint centre(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
    bar->FloatControlBar(CRect(centre, window.Size()), 1, true);
    bar->SetMRUWidth(32767);
    frame->RecalcLayout(TRUE);
    // Listing the bar marks its ID as taken for the next FindFreeUserToolBarId call.
    userToolBars.AddTail(bar);
    return bar;
}

// Deletes a listed user toolbar for good; one not in the list is left untouched and gives FALSE.
// After TRUE the caller's pointer is invalid.
BOOL CLxFrameImpl::OnDeleteUserToolBar(CLxToolBar* bar)
{
    POSITION pos = userToolBars.Find(bar);
    if (pos == nullptr)
        return FALSE;
    userToolBars.RemoveAt(pos);
    // Without this, LoadUserToolBars could bring the bar back from its saved state.
    bar->RemoveStateFromRegistry(userToolBarsProfile, -1, static_cast<UINT>(-1));
    bar->UndockControlBar(FALSE);
    // The dock manager must let go of the bar before it is deleted, or it would keep a dangling
    // pointer.
    if (dockManager != nullptr)
        dockManager->RemoveControlBar(bar, FALSE, FALSE, FALSE, nullptr);
    // A floating bar leaves its mini frame as its window goes; the emptied mini frame then closes.
    if (bar->GetSafeHwnd() != nullptr)
        bar->DestroyWindow();
    delete bar;
    frame->RecalcLayout(TRUE);
    return TRUE;
}

void CLxFrameImpl::AddTearOffBar(CLxToolBar* bar)
{
    // Null is kept out because loading and saving use the entries without a null test.
    if (bar != nullptr)
        tearOffBars.AddTail(bar);
}

// Only takes the bar off the list; the bar is not destroyed, and LoadTearOffBars will no longer
// delete it.
void CLxFrameImpl::RemoveTearOffBar(CLxToolBar* bar)
{
    POSITION pos = tearOffBars.Find(bar);
    if (pos != nullptr)
        tearOffBars.RemoveAt(pos);
}

void CLxFrameImpl::LoadTearOffBars()
{
    // Loading replaces the present bars. Each one leaves the list before its window is destroyed,
    // so a RemoveTearOffBar call during teardown would find nothing to remove.
    while (!tearOffBars.IsEmpty()) {
        auto* bar = static_cast<CLxToolBar*>(tearOffBars.RemoveHead());
        if (bar->IsDocked())
            bar->UndockControlBar(TRUE);
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
        delete bar;
    }
    const CString path = TearOffPath();
    for (int index = 0;; ++index) {
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, TRUE);
        int id = 0;
        CString name;
        CObject* object = nullptr;
        // The normal way out of the loop: with records 0 to 2 stored, opening key 3 fails and
        // loading ends.
        if (!reg.OpenKey(TearOffKey(path, index)) || !reg.ReadInt(L"ID", id) || !reg.ReadString(L"Name", name) ||
            !reg.ReadObjectPtr(L"State", object))
            return;
        auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, object);
        if (bar == nullptr || !bar->CreateBar(frame, kNewBarWindowStyle, static_cast<UINT>(id))) {
            // The object read from the registry belongs to this method until it is listed, so it
            // is deleted if it is no toolbar or gets no window.
            delete object;
            return;
        }
        bar->SetWindowText(name);
        MakeDockable(bar);
        tearOffBars.AddTail(bar);
        // Path and index must match those SaveTearOffBars passed to SaveState.
        bar->LoadState(path, index, static_cast<UINT>(-1));
        if (dockManager != nullptr)
            dockManager->DockControlBar(bar, 0, nullptr);
    }
}

void CLxFrameImpl::SaveTearOffBars(BOOL thisFrameOnly)
{
    const CString path = TearOffPath();
    // A registry object resolves a key below the one it holds open: one object per record.
    for (int index = 0;; ++index) {
        RegistryHolder holder;
        if (!holder.Create(FALSE, FALSE).DeleteKey(TearOffKey(path, index)))
            break;
    }
    int index = 0;
    for (POSITION pos = tearOffBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(tearOffBars.GetNext(pos));
        // Hidden bars and bars without a window get no record, so they are not there after the
        // next load.
        if (bar->GetSafeHwnd() == nullptr || (bar->GetStyle() & WS_VISIBLE) == 0 ||
            (thisFrameOnly && bar->GetTopLevelFrame() != frame))
            continue;
        RegistryHolder holder;
        CLxRegistry& reg = holder.Create(FALSE, FALSE);
        if (!reg.CreateKey(TearOffKey(path, index)))
            continue;
        CString name;
        bar->GetWindowText(name);
        // A record that cannot be complete would end the reading there and hide the ones after it.
        if (!reg.WriteInt(L"ID", bar->GetDlgCtrlID()) || !reg.WriteString(L"Name", name) ||
            !reg.WriteObjectPtr(L"State", bar)) {
            RegistryHolder cleaner;
            cleaner.Create(FALSE, FALSE).DeleteKey(TearOffKey(path, index));
            continue;
        }
        bar->SaveState(path, index, static_cast<UINT>(-1));
        // Advances only after a complete record, which keeps the numbers free of gaps: of three
        // bars with the second hidden, the first and third become records 0 and 1.
        ++index;
    }
}
