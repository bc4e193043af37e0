// CLxFrameImpl: the companion object of every library frame: menu bar, pre-translation, popup hooks, state.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/frames/FrameCaption.h"
#include "uilib/frames/FullScreenImpl.h"

class CLxBaseControlBar;
class CLxDockManager;
class CLxToolBar;
class CLxMDIFrameWnd;
class CDockState;

class CLxFrameImpl : public CLxFrameCaptionHost {
public:
    explicit CLxFrameImpl(CFrameWnd* frame);
    ~CLxFrameImpl() override;
    CLxFrameImpl(const CLxFrameImpl&) = delete;
    CLxFrameImpl& operator=(const CLxFrameImpl&) = delete;

    // General operations.
    BOOL IsOwnerDrawCaption();
    // After a size change: an owner-drawn caption (and, with withRibbon, a ribbon bar) takes the frame's place as a
    // frame-changed position.
    void OnFrameSized(BOOL withRibbon = FALSE);
    BOOL CanSaveFrameState() const { return !isDetachedFrame; }
    void OnMenuBarCreated(CLxToolBar* bar);
    BOOL CreateDefaultMenuBar();
    void SetInputMode(int mode);
    static void AddFrame(CFrameWnd* frame);
    static void RemoveFrame(CFrameWnd* frame);
    static CLxMDIFrameWnd* GetActiveMDIFrameWnd();
    BOOL IsPrintPreview();
    BOOL OnHelpCommand();
    void SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL IsMenuOrRibbonFocused();
    // Offers a system key-down to the frame's ribbon bar's key tips; TRUE when the bar took it.
    BOOL PreTranslateRibbonKey(MSG* msg);
    void ShowShadowForActivation(BOOL active);
    // The shell icon of the file (the caller destroys it), or null.
    static HICON GetFileIcon(LPCTSTR path);
    void RestoreBackstageFocus();
    // Moves an open backstage view to its place over the client area.
    void AdjustBackstageViewPos();
    // The OLE item active in place in the active frame's active view (no print preview view), or null.
    CObject* InPlaceActiveItem();
    // Notes whether the item (the frame's answer to its active-document query) is UI-active in place.
    void NoteInPlaceActiveItem(CObject* item);
    // After a layout that changed the in-place state: a frame without a caption of its own shows the system's only
    // while an item is active in place, and the look is applied again.
    void FollowInPlaceState(BOOL wasInPlaceActive);

    // Saved state, user-defined toolbars and tear-off bars.
    void RestorePlacementOnCreate(CREATESTRUCT& cs);
    void OnLoadFrame();
    void OnCloseFrame();
    void SaveWindowPlacement();
    void LoadLargeIconsState();
    void SaveDockState(LPCTSTR profile);
    void LoadDockState(LPCTSTR profile);
    // The frame's check of the framework bar state just loaded, before the library's layout is applied: TRUE.
    virtual BOOL AcceptDockState(const CDockState& state);
    // Lets the dock manager apply the layout LoadDockState read.
    void ApplyDockState(const CDockState& state);
    void LoadUserToolBars();
    void SaveUserToolBars(BOOL thisFrameOnly = FALSE);
    void LoadTearOffBars();
    void SaveTearOffBars(BOOL thisFrameOnly = FALSE);
    CLxToolBar* OnCreateUserToolBar(LPCTSTR name);
    BOOL OnDeleteUserToolBar(CLxToolBar* bar);
    BOOL IsUserToolBarId(CWnd* window) const;
    void AddTearOffBar(CLxToolBar* bar);
    void RemoveTearOffBar(CLxToolBar* bar);
    static UINT FindFreeUserToolBarId(int first, int last, const CObList& list);
    // The registry path of the tear-off records ("ControlBars-TearOff" after the workspace's section path).
    static CString TearOffPath();

    // The frame's drop shadow (owned by the caption), or null.
    CLxShadowManager* GetShadow() const { return caption.GetShadow(); }

    // What the caption reads of this frame.
    BOOL IsInPlaceActive() override { return inPlaceActive; }
    BOOL HasWindowsMenu() override { return hasWindowsMenu; }
    BOOL IsInLoadFrame() override { return inLoadFrame; }
    BOOL IsMDIChild() override { return isMDIChild; }
    BOOL IsFullScreen() override { return fullScreen.m_bFullScreen; }
    BOOL HasDockManager() override { return dockManager != nullptr; }
    BOOL IsStayActive() override { return frame != nullptr && (frame->GetWndFlags() & CWnd::WF_STAYACTIVE) != 0; }
    HWND RibbonWindow() override;
    HWND RibbonStatusBarWindow() override;
    BOOL RibbonReplacesCaption() override;
    BOOL RibbonLetsSystemHitTest() override;
    void RibbonDeactivate(BOOL cancelModes) override;
    void RibbonSetActiveFrameState(BOOL active) override;
    void RibbonSize(int cx, int cy) override;
    BOOL RibbonLookChanged() override;
    void RibbonCompositionChanged() override;
    BOOL SetStatusBarInBorder(BOOL inBorder) override;
    // Remembers a ribbon bar or ribbon status bar added to the frame as the frame's own.
    void NoteAddedBar(CLxBaseControlBar* bar);
    void CloseNavigator() override;

    // Keyboard and mouse pre-translation.
    BOOL ProcessKeyboard(int key, BOOL* passOn = nullptr);
    BOOL ProcessSysKeyUp(WPARAM key, LPARAM keyData);
    BOOL ProcessMnemonic(UINT ch);
    BOOL ProcessMouseClick(UINT message, CPoint screen, HWND window);
    BOOL ProcessMouseMove(CPoint screen);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    static BOOL IsHelpKey(const MSG* msg);
    void DeactivateMenus();
    void CancelToolbarButtons();
    void LeaveFullScreenOnEscape();
    BOOL ActivateNextPane(BOOL backwards, CFrameWnd* frame = nullptr);
    // Opens the windows navigator of the MDI frame (the main window for a detached frame); TRUE when it shows.
    BOOL ShowWindowsNavigator(BOOL backwards);
    // The frame filter of a frame's PreTranslateMessage; TRUE: handled, not dispatched. skipFramework: not
    // handled, and the framework's filter (accelerators) must not run either.
    BOOL PreTranslateFrameMessage(MSG* msg, BOOL& skipFramework);

    // A list in the backstage view changed its highlight: the view drops its own pressed or hot state.
    void CancelBackstageTracking();
    // After a resume from suspension the system interfaces are looked up again.
    static void OnPowerBroadcast(WPARAM event);

    // Popup-menu hooks.
    BOOL OnShowPopupMenu(CWnd* menu, CFrameWnd* frame);
    // Tells accessibility clients that a popup menu closed (a menu-bar button's menu ends the menu mode), and gives
    // the focused menu bar its accessible focus back.
    void NotifyPopupMenuClosed(CWnd* menu);
    void FillToolbarButtonsMenu(CWnd* menu, BOOL flag);
    // Lets the owning frame add items to a toolbar's quick-customise menu; FALSE for a frame without the slot.
    BOOL CallFrameMenuHook(CWnd* menu, BOOL toolbarFlag);

    int firstUserToolBarId = -1;
    int lastUserToolBarId = -1;
    CObList userToolBars{10};
    CObList tearOffBars{10};
    CString userToolBarsProfile;
    CLxToolBar* menuBar = nullptr;
    BOOL ownsMenuBar = FALSE;
    HMENU defaultMenu = nullptr;
    CFrameWnd* frame;
    BOOL isDetachedFrame = FALSE;
    CLxDockManager* dockManager = nullptr;
    UINT frameResourceId = 0;
    CLxFullScreenImpl fullScreen;
    BOOL loadDockingState = TRUE;
    BOOL inLoadFrame = FALSE;
    CRuntimeClass* userToolBarClass;
    UINT barsMenuItemId = 0;
    UINT barsMenuCustomizeId = 0;
    CLxBaseControlBar* ribbonBar = nullptr;
    CLxBaseControlBar* ribbonStatusBar = nullptr;
    BOOL isMDIChild;
    BOOL inPlaceActive = FALSE;
    BOOL keepsCaptionInPlace = TRUE;
    BOOL hasWindowsMenu = FALSE;
    CWnd* backstageView = nullptr;
    HWND navigatorWnd = nullptr;
    BOOL navigatorEnabled = FALSE;
    UINT navigatorNextCommand = 0;
    UINT navigatorPrevCommand = 0;
    BOOL navigatorBackwards = FALSE;
    int inputMode = 0;
    // The owner-drawn caption, borders, caption buttons and drop shadow; it reads this object as its host. The
    // frame hands it its non-client, caption and sizing messages directly. With a look that draws no frame (the
    // base look) nothing is drawn: the answers leave every message to the system's handling.
    CLxFrameCaption caption;

    // Frames that run a frame implementation, in creation order.
    static CObList FrameList;

private:
    BOOL ProcessMenuKey(int key);
    BOOL PreTranslateKeyDown(MSG* msg, BOOL& skipFramework);
    BOOL ProcessPopupClick(UINT message, CPoint screen, HWND window);
    BOOL ProcessOutsideClick(CWnd* menu, UINT message, CPoint screen);
    BOOL ProcessAltClick(CPoint screen, HWND window);
    BOOL TrackCaptionSystemMenu(CPoint screen);
    // A click leaves the ribbon's key-tip mode; on a ribbon element it closes an open backstage view. TRUE when the
    // click is consumed.
    BOOL ProcessRibbonClick(CPoint screen, HWND window);
    void HideTemporaryMenuBar(UINT message, HWND window);
    BOOL ToolbarButtonHasFocus() const;
    BOOL FocusOnMenuBar() const;
    BOOL MenuBarVisible() const;
    void ShowMenuBarTemporarily();
    void BuildPaneCycle(CPtrArray& cycle, BOOL backwards, BOOL& handledBySplitter, CFrameWnd* start);
    void DeleteBarList(CObList& list);
};
