// CLxMDIFrameWnd: detached frames: creation, moving children between frames, keeping frames in step, closing,
// and saving and loading the arrangement of every frame.
#include "framework/Pch.h"
#include "uilib/frames/MDIFrameWnd.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/Registry.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/toolbars/ToolBar.h"

#include <algorithm>
#include <vector>

namespace {

// A rectangle whose top lies above the work area starts at its top; one whose top lies in the last caption
// height of the work area moves up by a caption height.
CRect FitToWorkArea(CRect rect)
{
    CRect work;
    MONITORINFO info = {sizeof(MONITORINFO)};
    HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int caption = ::GetSystemMetrics(SM_CYCAPTION);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    else if (rect.top > work.bottom - caption)
        rect.OffsetRect(0, -caption);
    return rect;
}

HACCEL CopyAccelerators(HACCEL source)
{
    if (source == nullptr)
        return nullptr;
    const int count = ::CopyAcceleratorTableW(source, nullptr, 0);
    if (count <= 0)
        return nullptr;
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    ::CopyAcceleratorTableW(source, entries.data(), count);
    return ::CreateAcceleratorTableW(entries.data(), count);
}

// Gives a child that left another frame to this client: the system's client learns of its children from their
// creation notices, so it is told of this one as of a new child.
void JoinClient(HWND child, HWND client)
{
    ::SetParent(child, client);
    ::SendMessageW(client, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, ::GetDlgCtrlID(child)),
                   reinterpret_cast<LPARAM>(child));
}

// Takes the child out of its frame's tabs and taskbar, ready to move.
void DetachFromSource(CLxMDIChildWnd* child)
{
    CLxMDIFrameWnd* source = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, child->GetMDIFrame());
    if (source != nullptr)
        source->GetClientArea().SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 1);
    child->UnregisterTaskbarTab(TRUE);
    child->m_bClosingTab = FALSE;
}

BOOL AnyGroupHasTabs(const CLxMainClientAreaWnd& client)
{
    for (CLxTabWnd* group : client.TabGroups()) {
        if (group->GetSafeHwnd() != nullptr && group->GetTabCount() > 0)
            return TRUE;
    }
    return FALSE;
}

} // namespace

CLxMDIFrameWnd* CLxMDIFrameWnd::CreateDetachedFrame(CLxMDIChildWnd* child, CRect rect)
{
    if (!m_clientArea.IsTabGroupsMode())
        return nullptr;
    rect = FitToWorkArea(rect);
    CCreateContext context;
    context.m_pCurrentFrame = this;
    const BOOL withChild = child != nullptr && child->GetSafeHwnd() != nullptr;
    if (withChild) {
        context.m_pCurrentDoc = child->GetActiveDocument();
        context.m_pLastView = child->GetActiveView();
        DetachFromSource(child);
    }
    CLxMDIFrameWnd* frame = nullptr;
    if (m_pDetachedFrameClass != nullptr) {
        CObject* object = m_pDetachedFrameClass->CreateObject();
        frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, object);
        if (frame == nullptr) {
            delete object;
            return nullptr;
        }
    } else {
        frame = new CLxMDIFrameWnd;
    }
    frame->m_bDetached = TRUE;
    frame->m_frameImpl.isDetachedFrame = TRUE;
    if (rect.IsRectEmpty() && withChild)
        child->GetWindowRect(rect);
    CString title;
    GetWindowText(title);
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUDetachedMDIFrame");
    // A frame whose creation fails deletes itself (PostNcDestroy).
    if (!frame->Create(className, title, 0x06CF8000, rect, nullptr, nullptr, 0, &context))
        return nullptr;
    HICON icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(GetSafeHwnd(), GCLP_HICONSM));
    frame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    frame->m_hAccelTable = CopyAccelerators(m_hAccelTable);
    if (withChild) {
        JoinClient(child->GetSafeHwnd(), frame->m_hWndMDIClient);
        child->m_pMDIFrame = frame;
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
        child->RegisterTaskbarTab(nullptr);
    }
    frame->SendMessage(LXM_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(GetSafeHwnd()));
    frame->ShowWindow(SW_SHOW);
    ::SetMenu(frame->GetSafeHwnd(), nullptr);
    EnsureChildPlaceholder();
    return frame;
}

BOOL CLxMDIFrameWnd::OnMoveChildToOtherFrame(CLxMDIChildWnd* child)
{
    if (!m_clientArea.IsTabGroupsMode() || child == nullptr || child->GetSafeHwnd() == nullptr)
        return FALSE;
    auto* source = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, child->GetMDIFrame());
    if (source == nullptr || source == this)
        return FALSE;
    DetachFromSource(child);
    child->m_pMDIFrame = this;
    JoinClient(child->GetSafeHwnd(), m_hWndMDIClient);
    child->RegisterTaskbarTab(nullptr);
    m_clientArea.SyncTabs(TRUE);
    if (m_bDetached)
        ::SetMenu(GetSafeHwnd(), nullptr);
    source->EnsureChildPlaceholder();
    return TRUE;
}

void CLxMDIFrameWnd::EnsureChildPlaceholder()
{
    if (GetSafeHwnd() == nullptr || AnyGroupHasTabs(m_clientArea))
        return;
    // A child made and closed at once leaves the frame's menus as without documents.
    auto* placeholder = new CLxMDIChildWnd;
    const CString className = g_globalUiData.RegisterWindowClass(L"LxMDIDummy");
    if (placeholder->Create(className, L"", WS_CHILD | WS_VISIBLE, CFrameWnd::rectDefault, this)) {
        ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(placeholder->GetSafeHwnd()), 0);
        placeholder->SendMessage(WM_CLOSE);
    }
    OnSetMenu(nullptr);
}

void CLxMDIFrameWnd::UpdateMainBarsForThisFrame()
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr || (focus != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), focus)))
        return;
    CLxMDIFrameWnd* main = GetMainMDIFrame();
    if (main == nullptr || main == this || main->GetSafeHwnd() == nullptr)
        return;
    // The main window's bars show the state of this frame's active child.
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, bars.GetNext(pos));
        if (bar != nullptr && bar->GetSafeHwnd() != nullptr && CWnd::FromHandlePermanent(bar->GetSafeHwnd()) == bar &&
            bar->IsWindowVisible() && bar->GetOwner() == main)
            bar->UpdateCommandUI(this, FALSE);
    }
    CLxBaseControlBar* ribbon = main->m_frameImpl.ribbonBar;
    if (ribbon != nullptr && ribbon->GetSafeHwnd() != nullptr && ribbon->IsWindowVisible())
        ribbon->UpdateCommandUI(this, FALSE);
}

LRESULT CLxMDIFrameWnd::OnSyncFrameOptions(WPARAM, LPARAM lParam)
{
    CLxMDIFrameWnd* source =
        DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    if (source == nullptr)
        return 0;
    m_frameImpl.navigatorEnabled = source->m_frameImpl.navigatorEnabled;
    m_frameImpl.navigatorNextCommand = source->m_frameImpl.navigatorNextCommand;
    m_frameImpl.navigatorPrevCommand = source->m_frameImpl.navigatorPrevCommand;
    m_clientArea.m_bDetachingEnabled = source->m_clientArea.m_bDetachingEnabled;
    m_pDetachedFrameClass = source->m_pDetachedFrameClass;
    EnableMDITabbedGroups(TRUE, source->m_clientArea.m_tabOptions);
    m_clientArea.SyncTabs(TRUE);
    return 0;
}

BOOL CLxMDIFrameWnd::CloseDetachedFrame()
{
    // A document shown in two of the frame's windows is asked once: answering "No" leaves it modified, so asking
    // per window would put the same save question again after the user had answered it. The documents are asked
    // directly: the framework keeps no routing frame to push, and their save questions name no frame.
    std::vector<CDocument*> asked;
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
        CDocument* doc = mdiChild != nullptr ? mdiChild->GetActiveDocument() : nullptr;
        if (doc == nullptr || std::find(asked.begin(), asked.end(), doc) != asked.end())
            continue;
        asked.push_back(doc);
        if (!doc->SaveModified()) {
            BringWindowToTop();
            SetActiveWindow();
            return FALSE;
        }
    }
    CLxMDIFrameWnd* main = GetMainMDIFrame();
    if (main != nullptr && main != this && main->m_frameImpl.backstageView != nullptr &&
        main->m_frameImpl.backstageView->GetSafeHwnd() != nullptr) {
        main->m_frameImpl.backstageView->SendMessage(WM_CLOSE);
        main->BringWindowToTop();
        main->SetActiveWindow();
    }
    return TRUE;
}

BOOL CLxMDIFrameWnd::SaveMDIState(LPCTSTR profile)
{
    if (m_bDetached)
        return TRUE;
    if (!m_clientArea.SaveState(profile, m_nStateIndex, FALSE))
        return FALSE;
    {
        RegistryHolder holder;
        CLxRegistry& registry = holder.Create(FALSE, FALSE);
        // The key just written under this frame's own index is no stale one.
        for (int index = NextDetachedStateIndex(0); registry.DeleteKey(CLxMainClientAreaWnd::StateKey(profile, index));
             index = NextDetachedStateIndex(index)) {
        }
    }
    if (!m_clientArea.m_bDetachingEnabled)
        return TRUE;
    int index = NextDetachedStateIndex(0);
    POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition();
    while (pos != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        if (frame != nullptr && frame->m_bDetached && frame->GetSafeHwnd() != nullptr) {
            frame->m_clientArea.SaveState(profile, index, TRUE);
            index = NextDetachedStateIndex(index);
        }
    }
    return TRUE;
}

int CLxMDIFrameWnd::NextDetachedStateIndex(int index) const
{
    // Detached frames count from 1, passing over the index of this frame's own state.
    ++index;
    return index == m_nStateIndex ? index + 1 : index;
}

BOOL CLxMDIFrameWnd::LoadMDIState(LPCTSTR profile)
{
    if (!m_clientArea.LoadState(profile, m_nStateIndex, FALSE))
        return FALSE;
    if (!m_clientArea.m_bDetachingEnabled)
        return TRUE;
    for (int index = NextDetachedStateIndex(0);; index = NextDetachedStateIndex(index)) {
        {
            RegistryHolder holder;
            if (!holder.Create(FALSE, TRUE).KeyExists(CLxMainClientAreaWnd::StateKey(profile, index)))
                break;
        }
        CLxMDIFrameWnd* frame = CreateDetachedFrame(nullptr, CRect());
        if (frame == nullptr)
            continue;
        frame->m_clientArea.LoadState(profile, index, TRUE);
        if (!AnyGroupHasTabs(frame->m_clientArea))
            frame->SendMessage(WM_CLOSE);
    }
    return TRUE;
}
