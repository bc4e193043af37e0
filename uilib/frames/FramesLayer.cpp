// Everything the frames area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/frames/FramesLayer.h"

#include "framework/DockState.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/TaskPaneMiniFrameWnd.h"
#include "uilib/frames/AppBarWnd.h"
#include "uilib/frames/CaptionBar.h"
#include "uilib/frames/CommandNames.h"
#include "uilib/frames/FrameCaption.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameMenuHooks.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FormView.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/OleFrameWnd.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MouseManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/StatusBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

#include <vector>

namespace {

// Answers the questions that the docking, toolbar and look code below asks about frames, so that
// code needs no knowledge of the frame classes. LxRegisterFramesLayer installs two static service
// objects behind base-class interfaces, and then the menu, tab, docking, form view and pane tab
// links. A call arrives with a plain window or frame pointer, is resolved by run-time type to a
// CLxFrameImpl or a hooks interface, and falls back to a neutral answer when the type does not
// fit. Workspace state passes through LoadFrameState and SaveFrameState, which must agree on
// section names and value names.
constexpr LPCTSTR kInputModeValue = L"InputMode";

// The application profile section of the framework's own bar state.
CString FrameworkBarProfile(const CLxWorkspace& workspace)
{
    // Loading and saving both build the section name here, so the two cannot drift apart. A
    // sectionName of "App" gives "App\ControlBars".
    return workspace.sectionName + L"\\ControlBars";
}

// Every toolbar the workspace loads and saves: each live library toolbar object (its window a permanent framework
// window), with ownFrameOnly only those whose top-level frame is the frame.
template <typename Visit>
void ForEachWorkspaceToolBar(CFrameWnd* frame, BOOL ownFrameOnly, Visit visit)
{
    const CObList& bars = CLxToolBar::GetAllToolBars();
    // GetNext moves pos on before the visit runs, so a visit may remove its own bar from the list,
    // but removing the following one would leave pos dangling.
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(pos));
        if (bar->GetSafeHwnd() == nullptr || CWnd::FromHandlePermanent(bar->GetSafeHwnd()) != bar)
            continue;
        // Without ownFrameOnly the frame argument plays no part, and bars of other top-level
        // frames are visited too.
        if (!ownFrameOnly || bar->GetTopLevelFrame() == frame)
            visit(bar);
    }
}

// Holds no data of its own: each answer is worked out from the arguments or from program-wide
// state, so one shared instance serves all frames.
class FrameServices : public CLxFrameServices {
public:
    CWnd* FrameWindowOf(CLxFrameImpl* frame) override { return frame != nullptr ? frame->frame : nullptr; }

    BOOL IsMDIChildFrame(CWnd* window) override { return DYNAMIC_DOWNCAST(CLxMDIChildWnd, window) != nullptr; }

    // Returns null for a null frame and for a frame outside the three classes tried here.
    // BarOwnerImplOf relies on that null to go on to the menu hooks.
    CLxFrameImpl* FrameImplOf(CFrameWnd* frame) override
    {
        if (auto* libraryFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxFrameWnd, frame) : nullptr)
            return &libraryFrame->GetFrameImpl();
        if (auto* mdiFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr)
            return &mdiFrame->GetFrameImpl();
        auto* mdiChild = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame) : nullptr;
        return mdiChild != nullptr ? &mdiChild->GetFrameImpl() : nullptr;
    }

    BOOL AdjustDockingLayout(CFrameWnd* frame) override
    {
        // Every library frame kind (main, MDI, MDI child and the OLE frames) is a dock site.
        auto* site = frame != nullptr ? dynamic_cast<CLxDockSite*>(frame) : nullptr;
        // FALSE tells the caller that no layout was done because the frame is null or is not a
        // dock site.
        if (site == nullptr)
            return FALSE;
        // The null argument means there is no deferred window-position batch to join.
        site->AdjustDockingLayout(nullptr);
        return TRUE;
    }

    // Restores in a fixed order: menu bar, input mode, rebars, toolbars, user and torn-off bars,
    // and last the dock layout, which can only place bars that exist by then. The result reports
    // changed toolbar resources, not success; a null frame also gives FALSE.
    BOOL LoadFrameState(CLxWorkspace& workspace, CLxFrameImpl* frame, LPCTSTR section) override
    {
        if (frame == nullptr)
            return FALSE;
        if (workspace.createMenuBarOnLoad)
            frame->CreateDefaultMenuBar();
        // A profile without the value yields input mode 0.
        frame->SetInputMode(workspace.GetInt(kInputModeValue, 0));
        CLxReBar::LoadRebarsState(section, frame->frame);
        // The bars load without a dock layout after each one; the frame lays them out once afterwards.
        const BOOL layoutSuspended = g_dockLayoutSuspended;
        // The earlier value is put back afterwards instead of a plain FALSE, so a load that runs
        // while a caller has already suspended layout does not end that suspension early.
        g_dockLayoutSuspended = TRUE;
        BOOL resourcesChanged = FALSE;
        ForEachWorkspaceToolBar(frame->frame, workspace.ownFrameBarsOnly, [&](CLxToolBar* bar) {
            // Leaves this visit only; the walk goes on with the next bar. A floating bar's saved
            // record is therefore not read here, although SaveFrameState writes one.
            if (bar->IsFloating())
                return;
            bar->LoadState(section);
            // One changed bar is enough to set the flag, and later unchanged bars do not clear it.
            if (bar->AreOriginalItemsChanged())
                resourcesChanged = TRUE;
        });
        if (workspace.restoreUserToolbars)
            frame->LoadUserToolBars();
        // Still inside the suspended stretch, so torn-off bars also load without a layout for each
        // one.
        frame->LoadTearOffBars();
        g_dockLayoutSuspended = layoutSuspended;
        // A missing or unreadable framework bar state is an empty one; the library's layout loads all the same.
        CDockState dockState;
        if (workspace.keepFrameworkBarState)
            dockState.LoadState(FrameworkBarProfile(workspace));
        // With skipDockStateCheck set, the short circuit means AcceptDockState is not called at
        // all, so the frame has no say.
        const BOOL accepted = workspace.skipDockStateCheck || frame->AcceptDockState(dockState);
        // A value of -1 in either version number keeps the dock layout from loading: major 2 with
        // minor -1 skips both calls below, while 2 and 0 runs them if the state was accepted.
        if (accepted && workspace.stateVersionMajor != -1 && workspace.stateVersionMinor != -1) {
            frame->LoadDockState(section);
            frame->ApplyDockState(dockState);
        }
        // Reported even when the dock state was refused, since the toolbars have been loaded by
        // then.
        return resourcesChanged;
    }

    void SaveFrameState(CLxWorkspace& workspace, CLxFrameImpl* frame, LPCTSTR section) override
    {
        if (frame == nullptr)
            return;
        // The framework's bar state is read from the window itself, so it needs a live frame
        // pointer as well as the workspace setting.
        if (workspace.keepFrameworkBarState && frame->frame != nullptr) {
            CDockState dockState;
            frame->frame->GetDockState(dockState);
            dockState.SaveState(FrameworkBarProfile(workspace));
        }
        // Uses the same value name that LoadFrameState reads; renaming one side alone would reset
        // the mode to 0 on the next load.
        workspace.WriteInt(kInputModeValue, frame->inputMode);
        frame->SaveDockState(section);
        // Floating toolbars are saved too: their own records keep their buttons.
        ForEachWorkspaceToolBar(frame->frame, workspace.ownFrameBarsOnly,
                                [&](CLxToolBar* bar) { bar->SaveState(section); });
        // User and torn-off bars get the same own-frame limit as the toolbar walk above, so one
        // setting governs all three.
        frame->SaveUserToolBars(workspace.ownFrameBarsOnly);
        frame->SaveTearOffBars(workspace.ownFrameBarsOnly);
        CLxReBar::SaveRebarsState(section, frame->frame);
        frame->SaveWindowPlacement();
    }

    // The mouse, context menu, keyboard and user-tools managers' state goes under the workspace's section path; the
    // frame's ribbon bar then places the loaded tools' buttons.
    void LoadManagers(LPCTSTR section, CLxFrameImpl* frame) override
    {
        // Each manager is optional: one that was not created is skipped, and its stored state
        // stays untouched.
        if (CLxMouseManager::Instance != nullptr)
            CLxMouseManager::Instance->LoadState(section);
        if (CLxContextMenuManager::Instance != nullptr)
            CLxContextMenuManager::Instance->LoadState(section);
        // The keyboard manager also gets the frame window, which FrameOfImpl gives as null when
        // the implementation has no real frame window.
        if (CLxKeyboardManager::Instance != nullptr)
            CLxKeyboardManager::Instance->LoadState(section, FrameOfImpl(frame));
        CLxCustomizeFrameServices& customize = LxCustomizeFrameServices();
        if (customize.HasUserTools()) {
            customize.LoadUserTools(section);
            // The ribbon is laid out again only after the tools are loaded, because its buttons
            // depend on them.
            if (frame != nullptr && frame->ribbonBar != nullptr)
                LxFrameRibbonServices().ForceRecalcLayout(frame->ribbonBar);
        }
    }
    void SaveManagers(LPCTSTR section, CLxFrameImpl* frame) override
    {
        if (CLxMouseManager::Instance != nullptr)
            CLxMouseManager::Instance->SaveState(section);
        if (CLxContextMenuManager::Instance != nullptr)
            CLxContextMenuManager::Instance->SaveState(section);
        if (CLxKeyboardManager::Instance != nullptr)
            CLxKeyboardManager::Instance->SaveState(section, FrameOfImpl(frame));
        // Unlike loading, this call is not preceded by a HasUserTools test.
        LxCustomizeFrameServices().SaveUserTools(section);
    }
    // The view's bound command runs its user tool, or goes to the active in-place frame or the view's top-level
    // frame (the main window without a view).
    BOOL ExecuteViewDoubleClick(CWnd* window, int viewId) override
    {
        if (CLxMouseManager::Instance == nullptr)
            return FALSE;
        const UINT command = CLxMouseManager::Instance->GetViewCommand(viewId);
        // Both 0 and -1 count as no command bound to the view. The user hears a beep and the
        // caller gets FALSE.
        if (command == 0 || command == static_cast<UINT>(-1)) {
            ::MessageBeep(static_cast<UINT>(-1));
            return FALSE;
        }
        // User tools are tried first; a command that one of them takes is not sent to a frame as
        // well.
        if (LxCustomizeDialogServices().InvokeUserTool(command))
            return TRUE;
        CWnd* target = AfxGetMainWnd();
        if (window != nullptr) {
            CFrameWnd* inPlace = ActiveInPlaceFrame();
            // An active in-place frame wins over the view's own top-level frame. With no view
            // given, the in-place frame is not considered and the main window stays the target.
            target = inPlace != nullptr ? inPlace : window->GetTopLevelFrame();
        }
        // No main window, or a view outside any frame: there is no window to send the command to.
        if (target == nullptr || target->GetSafeHwnd() == nullptr)
            return FALSE;
        // Sent, not posted, so the command has been handled on return. The zero lParam makes it
        // look like a menu command, and TRUE means it was sent, not that something handled it.
        target->SendMessage(WM_COMMAND, command, 0);
        return TRUE;
    }

    CFrameWnd* ActiveInPlaceFrame() override { return g_pTopLevelFrame; }
    // The leading scope operator reaches the global function; without it this method would call
    // itself without end.
    void RestoreActiveMDIFrame() override { ::RestoreActiveMDIFrame(); }
    CWnd* ActiveMDIFrameWindow() override { return CLxFrameImpl::GetActiveMDIFrameWnd(); }

    // Three answers: -1 when the frame has no menu hooks, 0 when its hook returned FALSE, and 1
    // when the hook returned TRUE. A caller must not test the result as a plain truth value, as -1
    // would pass.
    int ShowPopupMenu(CFrameWnd* frame, CWnd* menu) override
    {
        CLxFrameMenuHooks* hooks = MenuHooksOf(frame);
        if (hooks == nullptr)
            return -1;
        return hooks->ShowPopupMenu(menu) ? 1 : 0;
    }
    BOOL DrawMenuImage(CFrameWnd* frame, CDC* dc, CLxToolbarMenuButton* item, const CRect& rect) override
    {
        CLxFrameMenuHooks* hooks = MenuHooksOf(frame);
        return hooks != nullptr && hooks->OnMenuBarRequest(dc, item, rect);
    }
    void DrawMenuLogo(CFrameWnd* frame, CDC* dc, CWnd* menu, const CRect& band) override
    {
        auto* popup = menu != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, menu) : nullptr;
        CLxFrameMenuHooks* hooks = MenuHooksOf(frame);
        // Both casts must succeed: a menu that is not a CLxPopupMenu gets no logo even on a frame
        // with hooks.
        if (popup != nullptr && hooks != nullptr)
            hooks->OnMenuNotifyHook(dc, popup, band);
    }
    void ClosePopupMenu(CFrameWnd* frame, CWnd* menu) override
    {
        if (CLxFrameMenuHooks* hooks = MenuHooksOf(frame))
            hooks->OnClosePopupMenu(menu);
    }
    BOOL MenuBarCreated(CWnd* frame, CWnd* menuBar) override
    {
        // A main frame takes the bar as its menu bar; an MDI child's frame implementation holds none.
        CLxFrameImpl* impl = nullptr;
        if (auto* mdiFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr)
            impl = &mdiFrame->GetFrameImpl();
        else if (auto* libraryFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxFrameWnd, frame) : nullptr)
            impl = &libraryFrame->GetFrameImpl();
        // Only a CLxToolBar can become a menu bar; any other window ends in FALSE below without
        // touching the frame.
        auto* bar = menuBar != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, menuBar) : nullptr;
        // A menu bar on an in-place frame belongs to the in-place frame it sits in.
        if (impl == nullptr && bar != nullptr && bar->GetSafeHwnd() != nullptr) {
            // The owner is found from the bar's own parent, not from the frame argument, and only
            // when neither main frame class matched.
            if (auto* inPlace = DYNAMIC_DOWNCAST(CLxOleIPFrameWnd, bar->GetParentFrame()))
                impl = &inPlace->GetFrameImpl();
        }
        if (impl == nullptr || bar == nullptr)
            return FALSE;
        impl->OnMenuBarCreated(bar);
        return TRUE;
    }
    BOOL IsUserToolBar(CFrameWnd* frame, CWnd* bar) override
    {
        CLxFrameImpl* impl = BarOwnerImplOf(frame);
        return impl != nullptr && impl->IsUserToolBarId(bar);
    }
    // The result says whether the frame keeps torn-off bars at all, not whether one was found. A
    // frame without a match returns TRUE with bar null, so callers must look at both.
    BOOL FindTearOffBar(CFrameWnd* frame, UINT id, CWnd*& bar) override
    {
        bar = nullptr;
        CLxFrameImpl* impl = BarOwnerImplOf(frame);
        if (impl == nullptr)
            return FALSE;
        for (POSITION pos = impl->tearOffBars.GetHeadPosition(); pos != nullptr;) {
            auto* torn = static_cast<CLxToolBar*>(impl->tearOffBars.GetNext(pos));
            // Entries without a window have no control id to compare and are passed over. The walk
            // does not stop at a match, so with two bars of the same id the later one is returned.
            if (torn->GetSafeHwnd() != nullptr && static_cast<UINT>(torn->GetDlgCtrlID()) == id)
                bar = torn;
        }
        return TRUE;
    }
    void AddTearOffBar(CFrameWnd* frame, CWnd* bar) override
    {
        CLxFrameImpl* impl = BarOwnerImplOf(frame);
        // A window that is not a CLxToolBar reaches the implementation as null.
        if (impl != nullptr)
            impl->AddTearOffBar(DYNAMIC_DOWNCAST(CLxToolBar, bar));
    }
    void RemoveTearOffBar(CFrameWnd* frame, CWnd* bar) override
    {
        CLxFrameImpl* impl = BarOwnerImplOf(frame);
        if (impl != nullptr)
            impl->RemoveTearOffBar(DYNAMIC_DOWNCAST(CLxToolBar, bar));
    }
    BOOL AllowsTearOff(CFrameWnd* frame, CWnd* menu, CWnd* bar) override
    {
        auto* popup = menu != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenu, menu) : nullptr;
        auto* toolBar = bar != nullptr ? DYNAMIC_DOWNCAST(CLxToolBar, bar) : nullptr;
        CLxFrameMenuHooks* hooks = MenuHooksOf(frame);
        // A frame without hooks has nobody to object, so tearing off is allowed. The hook may
        // receive null for a menu or bar that is missing or of another class.
        return hooks == nullptr || hooks->AllowsMenuAction(popup, toolBar);
    }
    void SetDefaultMenu(CFrameWnd* frame, HMENU menu) override
    {
        CLxFrameServices::SetDefaultMenu(frame, menu);
        CLxFrameImpl* impl = FrameImplOf(frame);
        // Goes through FrameImplOf and not BarOwnerImplOf, so a frame known only by its menu hooks
        // gets the base class handling alone.
        if (impl != nullptr)
            impl->defaultMenu = menu;
    }

private:
    // The popup-menu hooks of a library frame of any kind; null for any other frame.
    static CLxFrameMenuHooks* MenuHooksOf(CFrameWnd* frame) { return dynamic_cast<CLxFrameMenuHooks*>(frame); }
    // The implementation of a frame that keeps torn-off and user toolbars: any library frame, the in-place
    // frames included.
    CLxFrameImpl* BarOwnerImplOf(CFrameWnd* frame)
    {
        if (CLxFrameImpl* impl = FrameImplOf(frame))
            return impl;
        // Second route, for frames FrameImplOf does not recognise but which still expose an
        // implementation through the hooks interface.
        CLxFrameMenuHooks* hooks = MenuHooksOf(frame);
        return hooks != nullptr ? &hooks->GetFrameImpl() : nullptr;
    }
    CFrameWnd* FrameOfImpl(CLxFrameImpl* frame)
    {
        CWnd* window = frame != nullptr ? FrameWindowOf(frame) : nullptr;
        // IsFrameWnd is what makes the static_cast valid; a window of another kind gives null.
        return window != nullptr && window->IsFrameWnd() ? static_cast<CFrameWnd*>(window) : nullptr;
    }
};

// Copies the few frame, bar and pane properties that drawing code needs into plain look
// structures, so that code does not touch the frame classes.
class FrameLookServices : public CLxFrameLookServices {
public:
    // A floating toolbar's or tasks pane's mini frame and the dock method its drag would end in.
    BOOL ReadMiniFrame(CLxMiniFrameWnd* frame, LxMiniFrameLook& look) override
    {
        look.dockMethod = frame->GetDockMethod();
        CLxBaseControlBar* bar = frame->GetFirstBar();
        // A mini frame with no bar yet counts as holding no toolbar.
        look.holdsToolBar = bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxBaseToolBar));
        look.tasksPane = frame->IsKindOf(RUNTIME_CLASS(CLxTaskPaneMiniFrameWnd));
        return TRUE;
    }
    BOOL ReadStatusPane(LxStatusBarPane* pane, LxStatusPaneLook& look) override
    {
        look.style = pane->style;
        look.textColor = pane->textColor;
        return TRUE;
    }

    BOOL FrameDrawsOwnCaption(CWnd* frame) override
    {
        CLxFrameCaption* caption = CLxFrameCaption::FromFrame(frame != nullptr ? frame->GetSafeHwnd() : nullptr);
        // Either reason is enough: the caption is painted by its owner or a ribbon stands in for
        // it.
        return caption != nullptr && (caption->IsOwnerDrawCaption() || caption->HasRibbonCaption());
    }

    BOOL FrameRibbon(CWnd* frame, HWND& ribbon, BOOL& ribbonCaption, BOOL& fullScreen) override
    {
        auto* libraryFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxFrameWnd, frame) : nullptr;
        auto* mdiFrame = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        // On FALSE the three output arguments are left as the caller set them. MDI child frames
        // end here too.
        if (libraryFrame == nullptr && mdiFrame == nullptr)
            return FALSE;
        CLxFrameImpl& impl = libraryFrame != nullptr ? libraryFrame->GetFrameImpl() : mdiFrame->GetFrameImpl();
        ribbon = impl.RibbonWindow();
        ribbonCaption = impl.RibbonReplacesCaption();
        fullScreen = impl.fullScreen.m_bFullScreen;
        return TRUE;
    }

    void ForEachFrame(void (*visit)(HWND frame)) override
    {
        // A visit may close a frame: walk a copy of the handles.
        std::vector<HWND> handles;
        for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;)
            handles.push_back(static_cast<CFrameWnd*>(CLxFrameImpl::FrameList.GetNext(pos))->GetSafeHwnd());
        for (HWND handle : handles) {
            // Drops handles of frames that have no window or were destroyed by an earlier visit.
            if (::IsWindow(handle))
                visit(handle);
        }
    }

    BOOL ReadCaptionBar(CLxCaptionBar* bar, LxBarLook& look) override
    {
        // The general bar values go in first because ReadCaptionBarFields then overwrites the kind
        // and colours; the other order would lose them.
        look = ReadBarLook(bar);
        return ReadCaptionBarFields(bar, look);
    }

    BOOL ReadCaptionBarFields(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        auto* caption = DYNAMIC_DOWNCAST(CLxCaptionBar, bar);
        // The look is not written to for other kinds of bar, so values the caller filled in before
        // survive.
        if (caption == nullptr)
            return FALSE;
        look.kind = LxBarCaption;
        look.messageBarMode = caption->messageBarMode;
        look.backColor = caption->backgroundColor;
        look.textColor = caption->textColor;
        return TRUE;
    }

    BOOL IsAppBarWindow(CWnd* window) override
    {
        return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxAppBarWnd));
    }
};

} // namespace

// The order of use matters: the services must be in place before a frame is created, since bars
// and drawing code ask them from then on.
void LxRegisterFramesLayer()
{
    // Static because only the addresses are handed over; local objects would leave dangling
    // pointers once this function returned.
    static FrameServices services;
    static FrameLookServices look;
    LxSetFrameServices(&services);
    LxSetFrameLookServices(&look);
    LxSetFrameMenuLink(&LxLibraryMenuLink());
    LxRegisterTabWndLook();
    LxRegisterFrameDockingLink();
    LxRegisterFormViewLayout();
    LxRegisterPaneTabServices();
    // The name must equal the one LxEnsureFramesLayer passes to LxReportLayerMissing, so change
    // both together. The mark comes last, when everything above has been installed.
    LxMarkLayerRegistered("frames");
}
