// CLxFrameImpl: life, the process-wide frame list and the operations every frame kind shares.
#include "framework/Pch.h"
#include "uilib/frames/FrameImpl.h"

#include "framework/Document.h"
#include "framework/MDIFrameWnd.h"
#include "framework/OleClientItem.h"
#include "framework/View.h"
#include "uilib/docking/DockManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/FrameWndDock.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <shellapi.h>

namespace {

constexpr DWORD kMenuBarWindowStyle = 0x50402808;
constexpr UINT kMenuBarId = 0xE806;
constexpr DWORD kMenuBarExtraStyles = 0x34;
constexpr UINT kHelpRequestMessage = 0x365;
// Help ids of commands start here.
constexpr LPARAM kCommandHelpBase = 0x10000;

HWND FrameHandleOf(CWnd* window)
{
    return window != nullptr ? window->GetSafeHwnd() : nullptr;
}

} // namespace

CObList CLxFrameImpl::FrameList;

CLxFrameImpl::CLxFrameImpl(CFrameWnd* owner)
    : frame(owner), fullScreen(this), userToolBarClass(RUNTIME_CLASS(CLxToolBar)),
      // The owning frame's own class is in force here: its members are constructed after its bases.
      isMDIChild(owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))), caption(owner, this)
{
}

CLxFrameImpl::~CLxFrameImpl()
{
    DeleteBarList(userToolBars);
    DeleteBarList(tearOffBars);
    if (ownsMenuBar && menuBar != nullptr) {
        if (menuBar->GetSafeHwnd() != nullptr)
            menuBar->DestroyWindow();
        delete menuBar;
    }
    menuBar = nullptr;
    CloseNavigator();
}

void CLxFrameImpl::DeleteBarList(CObList& list)
{
    while (!list.IsEmpty()) {
        auto* bar = static_cast<CLxToolBar*>(list.RemoveHead());
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
        delete bar;
    }
}

BOOL CLxFrameImpl::IsOwnerDrawCaption()
{
    return caption.IsOwnerDrawCaption();
}

void CLxFrameImpl::OnFrameSized(BOOL withRibbon)
{
    if (!(withRibbon && ribbonBar != nullptr) && !IsOwnerDrawCaption())
        return;
    CRect window;
    frame->GetWindowRect(window);
    WINDOWPOS pos = {frame->GetSafeHwnd(), nullptr,         window.left,     window.top,
                     window.Width(),       window.Height(), SWP_FRAMECHANGED};
    caption.OnWindowPosChanged(&pos);
}

void CLxFrameImpl::OnMenuBarCreated(CLxToolBar* bar)
{
    CLxFrameMenuLink& link = LxFrameMenuLink();
    menuBar = bar;
    defaultMenu = frame->GetSafeHwnd() != nullptr ? ::GetMenu(frame->GetSafeHwnd()) : nullptr;
    // Taken off the window, the menu stays the frame's own: it is destroyed with the frame.
    if (frame->m_hMenuDefault == nullptr)
        frame->m_hMenuDefault = defaultMenu;
    link.OnDefaultMenuLoaded(bar, defaultMenu);
    link.CreateFromMenu(bar, defaultMenu);
    if (frame->GetSafeHwnd() != nullptr)
        ::SetMenu(frame->GetSafeHwnd(), nullptr);
    link.SetDefaultMenuResId(bar, frameResourceId);
}

BOOL CLxFrameImpl::CreateDefaultMenuBar()
{
    if (menuBar != nullptr || dockManager == nullptr || frame->GetSafeHwnd() == nullptr ||
        ::GetMenu(frame->GetSafeHwnd()) == nullptr)
        return FALSE;
    CLxToolBar* bar = LxFrameMenuLink().NewMenuBar();
    if (bar == nullptr)
        return FALSE;
    if (!bar->CreateBar(frame, kMenuBarWindowStyle, kMenuBarId)) {
        delete bar;
        return FALSE;
    }
    bar->SetBarStyle(bar->GetBarStyle() | kMenuBarExtraStyles);
    dockManager->AddControlBar(bar, TRUE);
    menuBar = bar;
    ownsMenuBar = TRUE;
    return TRUE;
}

void CLxFrameImpl::SetInputMode(int mode)
{
    if (mode == inputMode)
        return;
    inputMode = mode;
    const BOOL ribbon = ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr;
    const BOOL status = ribbonStatusBar != nullptr && ribbonStatusBar->GetSafeHwnd() != nullptr;
    // No wait cursor when no bar is told: nothing takes time then.
    if (!ribbon && !status)
        return;
    CWaitCursor wait;
    if (ribbon)
        LxFrameRibbonServices().SetInputMode(ribbonBar, mode);
    if (status)
        LxFrameRibbonServices().SetInputMode(ribbonStatusBar, mode);
}

void CLxFrameImpl::AddFrame(CFrameWnd* added)
{
    if (added == nullptr)
        return;
    const HWND handle = added->GetSafeHwnd();
    for (POSITION pos = FrameList.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CFrameWnd*>(FrameList.GetNext(pos))->GetSafeHwnd() == handle)
            return;
    }
    FrameList.AddTail(added);
}

void CLxFrameImpl::RemoveFrame(CFrameWnd* removed)
{
    if (removed == nullptr)
        return;
    const HWND handle = removed->GetSafeHwnd();
    for (POSITION pos = FrameList.GetHeadPosition(); pos != nullptr;) {
        POSITION at = pos;
        if (static_cast<CFrameWnd*>(FrameList.GetNext(pos))->GetSafeHwnd() == handle) {
            FrameList.RemoveAt(at);
            return;
        }
    }
}

CLxMDIFrameWnd* CLxFrameImpl::GetActiveMDIFrameWnd()
{
    // The detached frame waiting for reactivation, else the detached frame last active.
    HWND window = g_hwndFrameToReactivate != nullptr ? g_hwndFrameToReactivate : g_hwndLastActiveDetachedFrame;
    if (window == nullptr || !::IsWindow(window))
        return nullptr;
    return DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CWnd::FromHandlePermanent(window));
}

BOOL CLxFrameImpl::IsPrintPreview()
{
    // The framework's preview view standing in the view's place counts too: the dock manager's flag is set only
    // after the framework has switched, and not at all for a preview the library did not start. Meanwhile the frame
    // must neither save its layout nor lay its bars out over the preview.
    return dockManager != nullptr && (dockManager->previewMode || dockManager->IsFramePrintPreview());
}

CObject* CLxFrameImpl::InPlaceActiveItem()
{
    CFrameWnd* active = frame != nullptr ? frame->GetActiveFrame() : nullptr;
    CView* view = active != nullptr ? active->GetActiveView() : nullptr;
    if (view == nullptr || LxFrameRibbonServices().IsPrintPreviewView(view))
        return nullptr;
    auto* document = DYNAMIC_DOWNCAST(COleDocument, view->GetDocument());
    return document != nullptr ? document->GetInPlaceActiveItem(view) : nullptr;
}

void CLxFrameImpl::NoteInPlaceActiveItem(CObject* item)
{
    const BOOL was = inPlaceActive;
    inPlaceActive = FALSE;
    auto* oleItem = DYNAMIC_DOWNCAST(COleClientItem, item);
    if (oleItem == nullptr || oleItem->m_pInPlaceFrame == nullptr ||
        oleItem->GetItemState() != COleClientItem::activeUIState)
        return;
    inPlaceActive = TRUE;
    // Read once as the item becomes active: the caption added for it must not count as the frame's own.
    if (!was)
        keepsCaptionInPlace = (frame->GetStyle() & WS_CAPTION) != 0;
}

void CLxFrameImpl::FollowInPlaceState(BOOL wasInPlaceActive)
{
    if (inPlaceActive == wasInPlaceActive || frame == nullptr || frame->GetSafeHwnd() == nullptr)
        return;
    if (!keepsCaptionInPlace)
        frame->ModifyStyle(inPlaceActive ? 0 : WS_CAPTION, inPlaceActive ? WS_CAPTION : 0, SWP_FRAMECHANGED);
    // Posted also when the frame keeps its caption: the look stops drawing the caption while an item is active.
    // Unless the look is applied again, the frame keeps the border bit the look's caption took off (so it shows
    // no caption bar at all), and the look's window shape and shadow, until the item goes.
    frame->PostMessage(CLxVisualManager::ChangeMessage());
}

BOOL CLxFrameImpl::OnHelpCommand()
{
    // Only a ribbon bar keeps a current help command.
    if (ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CLxFrameRibbonServices& ribbon = LxFrameRibbonServices();
    const UINT command = ribbon.CurrentHelpCommand(ribbonBar);
    if (command == 0)
        return FALSE;
    ribbon.NotifyChildWindow(ribbonBar);
    frame->PostMessage(kHelpRequestMessage, 0, kCommandHelpBase + command);
    return TRUE;
}

void CLxFrameImpl::SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam)
{
    CView* active = frame->GetActiveView();
    if (active == nullptr)
        return;
    CDocument* document = active->GetDocument();
    if (document != nullptr) {
        for (POSITION pos = document->GetFirstViewPosition(); pos != nullptr;) {
            CView* view = document->GetNextView(pos);
            if (view != active && view->GetSafeHwnd() != nullptr)
                view->SendMessage(message, wParam, lParam);
        }
    }
    if (active->GetSafeHwnd() != nullptr)
        active->SendMessage(message, wParam, lParam);
}

BOOL CLxFrameImpl::IsMenuOrRibbonFocused()
{
    if (LxFrameMenuLink().GetActiveMenu() != nullptr)
        return TRUE;
    const HWND focus = ::GetFocus();
    if (MenuBarVisible())
        return focus == menuBar->GetSafeHwnd();
    if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr && ribbonBar->IsWindowVisible())
        return focus == ribbonBar->GetSafeHwnd();
    return FALSE;
}

void CLxFrameImpl::ShowShadowForActivation(BOOL active)
{
    if (frame->GetSafeHwnd() != nullptr)
        caption.ShowShadowForActivation(active);
}

HICON CLxFrameImpl::GetFileIcon(LPCTSTR path)
{
    SHFILEINFOW info = {};
    if (path == nullptr || ::SHGetFileInfoW(path, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SHELLICONSIZE) == 0)
        return nullptr;
    return info.hIcon;
}

// Called after every layout rather than on each position change: every size change lays the frame out, and the
// layout raises the bars the view must stay above.
void CLxFrameImpl::AdjustBackstageViewPos()
{
    // The view is placed by the ribbon bar's window: without it the view stays where it is.
    if (FrameHandleOf(backstageView) != nullptr && ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr)
        LxFrameRibbonServices().AdjustBackstageView(backstageView);
}

void CLxFrameImpl::RestoreBackstageFocus()
{
    if (FrameHandleOf(backstageView) != nullptr)
        backstageView->SetFocus();
}

BOOL CLxFrameImpl::MenuBarVisible() const
{
    return menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && (menuBar->GetStyle() & WS_VISIBLE) != 0;
}

BOOL CLxFrameImpl::FocusOnMenuBar() const
{
    return menuBar != nullptr && menuBar->GetSafeHwnd() != nullptr && ::GetFocus() == menuBar->GetSafeHwnd();
}

void CLxFrameImpl::CancelBackstageTracking()
{
    if (HWND view = FrameHandleOf(backstageView))
        ::SendMessageW(view, WM_CANCELMODE, 0, 0);
}

void CLxFrameImpl::OnPowerBroadcast(WPARAM event)
{
    if (event == PBT_APMRESUMESUSPEND)
        g_globalUiData.ReloadSystemApis();
}
