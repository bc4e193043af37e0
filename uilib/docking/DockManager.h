// CLxDockManager: a frame's lists of bars, dock bars, sliders and mini frames, the docking operations and
// the docking layout that stacks the bars along the frame edges around the client area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/docking/AutoHideSaveInfo.h"

#include <utility>
#include <vector>

class CArchive;
class CLxAutoHideDockBar;
class CLxAutoHideToolBar;
class CLxBaseControlBar;
class CLxDockBar;
class CLxDockingControlBar;
class CLxMiniFrameWnd;
class CLxSlider;
class CLxSmartDockingManager;

// Dock-target codes: nothing, a dock bar, a frame edge or beside a pane, a tab of a pane.
enum LxDockTarget
{
    DockTargetNone = 0,
    DockTargetDockBar = 1,
    DockTargetEdge = 2,
    DockTargetTab = 3,
};

class CLxDockManager : public CObject
{
    DECLARE_DYNAMIC(CLxDockManager)
public:
    CLxDockManager();
    ~CLxDockManager() override;
    CLxDockManager(const CLxDockManager&) = delete;
    CLxDockManager& operator=(const CLxDockManager&) = delete;

    // Binds the manager to its frame; the frame calls it while its window is created.
    BOOL AttachFrame(CFrameWnd* frame);
    CFrameWnd* GetDockSite() const { return m_frame; }

    // The manager of the frame that hosts a window: the frame itself or the frame that owns the window.
    // Null for a null window and for windows of no frame with a manager. A dialog that is the application's
    // main window sets the global dialog-main-window flag and answers null.
    static CLxDockManager* FromWindow(CWnd* window);
    // Every manager forgets the bar (called when a bar object goes away).
    static void ForgetBarEverywhere(CLxBaseControlBar* bar);
    // Every manager forgets the mini frame (called when a mini frame object goes away).
    static void ForgetMiniFrameEverywhere(CLxMiniFrameWnd* miniFrame);

    // Bar lists. FALSE when the bar is already in that list.
    BOOL AddControlBar(CLxBaseControlBar* bar, BOOL addToTail = TRUE, BOOL toSliderList = FALSE,
                       BOOL beforeMovable = FALSE);
    // FALSE when the bar is listed already or the anchor is not listed.
    BOOL InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* anchor, BOOL after);
    void RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL relayout, BOOL fromSliderList,
                          CLxBaseControlBar* replacement);
    // Orders the mini frames as their windows stand in the Z order, topmost first.
    void SortMiniFramesByZOrder();

    // Docks a bar into the first dock bar (of that id, or any for 0) that takes it; a bar that can
    // neither float nor resize is only listed; with no dock bar to take it the bar stays where it is.
    void DockControlBar(CLxBaseControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    // Holds (or releases) the frame's window update lock while a drag outline is drawn.
    void LockUpdate(BOOL lock);

    // Queries; points in screen coordinates.
    // The bar at the point and the side of it the point designates (0 and null when none).
    virtual CLxBaseControlBar* FindBarToDockAt(CPoint point, int sensitivity, DWORD& alignment,
                                               CRuntimeClass* barClass, CLxBaseControlBar* ignoreBar);
    virtual CLxBaseControlBar* ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, CRuntimeClass* barClass,
                                                   BOOL visibleOnly = FALSE, CLxBaseControlBar* ignoreBar = nullptr);
    virtual CLxMiniFrameWnd* MiniFrameFromPoint(CPoint point, CLxMiniFrameWnd* ignoreFrame, BOOL multiOnly);
    // Where a dragged pane would dock at the point: a dock-target code and the pane it would join.
    virtual int FindPaneDockTarget(CPoint point, int sensitivity, DWORD alignmentMask, CLxBaseControlBar*& target,
                                   CLxBaseControlBar* ignoreBar, CLxBaseControlBar* draggedBar);
    // The frame's floating mini frames; FALSE for a frame listed already (add) or not listed (remove).
    virtual BOOL AddMiniFrame(CLxMiniFrameWnd* miniFrame);
    virtual BOOL RemoveMiniFrame(CLxMiniFrameWnd* miniFrame);
    virtual CLxBaseControlBar* FindBarById(UINT id, BOOL searchMiniFrames = FALSE);
    // The first (or last) dock bar of the list with that alignment.
    virtual CLxDockBar* FindDockBar(DWORD alignment, BOOL fromHead);
    virtual CLxDockBar* FindDockBarOfBar(CLxBaseControlBar* bar);
    // The frame edge a screen point designates among the enabled dock edges.
    BOOL FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer);
    // The screen rectangle a window dragged to the point would dock into (empty when none).
    void CalcExpectedDockedRect(CWnd* window, CPoint point, CRect& rect, BOOL& drawTab, CLxBaseControlBar*& target);

    // Layout.
    // Every dock bar recomputes its rows, then the layout runs.
    virtual void RecalcDockBars();
    // Every bar re-lays out its content, then the layout runs.
    virtual void RecalcLayout();
    // Stacks the listed bars along the frame edges and records the rectangles left free; the moves go into
    // the batch when one is given, else into a batch of its own applied at the end.
    virtual void AdjustDockingLayout(HDWP batch = nullptr);
    // Called on every move of a floating mini frame; TRUE while it goes on floating, FALSE once docked.
    virtual BOOL OnMiniFrameMoved(CLxMiniFrameWnd* miniFrame);
    // Every bar and mini frame redraws its non-client frame.
    virtual void RefreshFrames();
    // Puts rect against the side of bounds its alignment names, stretched along that side.
    static void AlignRectToEdge(const CRect& bounds, CRect& rect, DWORD alignment, BOOL horizontal,
                                BOOL frameEdgeBar);
    // Sets the offsets of the auto-hide dock bar and its perpendicular neighbours where they meet.
    void UpdateAutoHideCornerOffsets(CLxAutoHideDockBar* dockBar);
    // Puts a button for a pane switching to auto-hide mode on a strip (the given one, or a new one docked
    // into the auto-hide dock bar of the pane's edge); the strip, or null when there is none to take it.
    CLxAutoHideToolBar* AutoHidePane(CLxDockingControlBar* pane, CLxAutoHideToolBar* toolBar);
    // Places the default slider of an auto-hidden pane beside its strip.
    void AlignAutoHideSlider(CLxSlider* slider, BOOL initial);
    // Hides every shown auto-hidden pane but the one to keep.
    void SlideInAutoHidePanes(CLxDockingControlBar* keep, BOOL immediately);
    // Brings the listed elements of an alignment (all for 0) to the top of the Z order, from the tail.
    void BringBarsToTop(DWORD alignment, BOOL skipLeadingBars);

    // Saved state: every bar and mini frame saves its own record, the arrangement goes into the binary
    // value "DockingCBAndSliders" under the frame's key. TRUE when the value was written (read).
    virtual BOOL SaveState(LPCTSTR profile, UINT frameId);
    virtual BOOL LoadState(LPCTSTR profile, UINT frameId);
    // Writes or reads the arrangement; reading fills the loaded lists and throws on damaged data.
    void Serialize(CArchive& ar) override;
    // Rebuilds the arrangement from what the last successful load read; nothing after a failed one.
    virtual void ApplyLoadedLayout();
    const CObList& GetLoadedPanesAndSliders() const { return m_loadedPanesAndSliders; }
    const CObList& GetLoadedMiniFrames() const { return m_loadedMiniFrames; }
    const std::vector<DIRU_AUTOHIDEBAR_SAVE_INFO>& GetAutoHideRecords() const { return m_autoHideRecords; }
    const std::vector<HWND>& GetTabbedDocumentBars() const { return m_tabbedDocumentBars; }

    // A layout is running (nested layouts return at once).
    BOOL IsLayoutInProgress() const { return m_layoutInProgress; }
    BOOL IsListed(const CLxBaseControlBar* bar, BOOL sliderList = FALSE) const;
    const CObList& GetBarList() const { return m_barList; }
    const CObList& GetSliderList() const { return m_sliderList; }
    const CObList& GetMiniFrameList() const { return m_miniFrameList; }
    // Takes ownership of the smart-docking manager (deleting the previous one).
    void SetSmartDockingManager(CLxSmartDockingManager* manager);
    // The frame's smart-docking manager, made and created for the frame on first use.
    CLxSmartDockingManager* GetSmartDockingManager();
    // The one that exists, or null.
    CLxSmartDockingManager* GetSmartDockingManager() const { return m_smartDocking; }
    BOOL IsSmartDockingActive() const;

    BOOL layoutEnabled = TRUE;
    BOOL updateLockHandle = 0;
    BOOL frameSizing = FALSE;
    CRect fixedLayoutRect;
    CRect innerDockRect;
    CRect outerDockRect;
    DWORD enabledDockEdges = 0;
    CObject* pendingDockTarget = nullptr;
    CLxMiniFrameWnd* pendingMultiFrame = nullptr;
    DWORD pendingSince = 0;
    int pendingDockCode = 0;
    BOOL previewMode = FALSE;
    BOOL allBarsHidden = FALSE;
    // Auto-hide buttons show their pane on a click instead of on hovering.
    BOOL showOnClick = FALSE;
    // Floating panes may be maximised, and a caption double click maximises them.
    BOOL floatingMaximize = FALSE;
    BOOL captionDblClickMaximize = FALSE;
    // Mini frames saved maximised are maximised again when a saved layout is applied.
    BOOL restoreMaximized = FALSE;
    // Reading the last saved layout failed.
    BOOL layoutInvalid = FALSE;

    // ---- Bar menu, preview, hiding bars and broadcasts ----

    // Fills the menu with one item per bar that may be closed: tool bars first, then the others.
    void BuildBarMenu(HMENU menu, BOOL toolbarsOnly);
    // Shows the bar-visibility menu at a screen point; FALSE when it is disabled or could not be shown.
    BOOL ShowBarMenu(CPoint point);
    // The frame's command routing asks here first; TRUE when the command was a bar of the menu.
    BOOL OnBarMenuCommand(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);
    void EndBarMenu() { barMenuShown = FALSE; }
    void SetPreviewMode(BOOL preview);
    void HideBarsForPreview(const CObList& list);
    // Hides (show FALSE) or shows again every bar with a close ability; always FALSE.
    virtual BOOL HideAllBars(BOOL show);
    virtual void HideMiniFrames(BOOL show);
    // Cuts a docked rectangle down to the largest share of the inner dock area; TRUE when cut.
    virtual BOOL LimitDockedRect(CRect& rect, DWORD alignment);
    void HideMiniFramesForBackstage(BOOL show);
    BOOL SendMessageToMiniFrames(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL SendMessageToBars(UINT message, WPARAM wParam, LPARAM lParam);
    void RedrawMiniFrames();
    // Every bar of the frame: held bars of dock bars and rebars first, auto-hidden panes when asked, then
    // the floating bars; only objects of exactly the class when one is given.
    void GetControlBarList(CObList& list, BOOL withAutoHidden, CRuntimeClass* barClass, BOOL expandTabbed);
    void AddTabbedDocumentBar(CLxDockingControlBar* pane);
    void RemoveTabbedDocumentBar(CLxDockingControlBar* pane);
    // The process-wide default docking mode (smart docking is kept with the immediate bit) and marker style.
    static void SetDefaultDockingMode(int mode, int markerStyle = 0);

    BOOL barMenuShown = FALSE;
    BOOL barMenuEnabled = FALSE;
    BOOL barMenuToolbarsOnly = FALSE;
    UINT barMenuExtraCommand = 0;
    CString barMenuExtraText;
    // Set by the library to have every dock manager make its smart-docking manager again.
    static BOOL recreateSmartDocking;
    const std::vector<HWND>& GetHiddenBars() const { return m_hiddenBars; }
    const CObList& GetPreviewHiddenBars() const { return m_previewHiddenBars; }

    // Whether the frame shows the framework's print preview in place of its view.
    BOOL IsFramePrintPreview() const;

private:
    void AppendBarMenuItem(HMENU menu, CLxBaseControlBar* bar);
    void HideMiniFrameList(BOOL show, BOOL toolBarsOnly, std::vector<HWND>& hidden);
    BOOL IsLaidOut(CLxBaseControlBar* bar) const;
    POSITION FindRecordingPosition() const;
    HDWP PlaceElement(CLxBaseControlBar* bar, CRect& remaining, HDWP batch);
    BOOL PendingTargetMatured(CLxMiniFrameWnd* miniFrame, CObject* target, int code);
    // Waits over a multi-pane frame under the cursor, then docks into it; FALSE when there is none.
    BOOL HoverOverMultiFrame(CLxMiniFrameWnd* miniFrame, BOOL& floating);
    void SaveOwnStates(LPCTSTR profile, BOOL load);
    void SetLoadedSlider(CLxDockingControlBar* pane, CLxSlider* slider);
    void RestorePreviousSliders();
    void StoreLayout(CArchive& ar);
    void StoreDockedItems(CArchive& ar);
    void LoadLayout(CArchive& ar);
    void LoadDockedItems(CArchive& ar);
    void LoadTabbedDocuments(CArchive& ar);
    int ReadCount(CArchive& ar) const;
    void DiscardLoaded(BOOL failed);
    void ApplyLoadedBarStates();
    void ApplyLoadedTabbedPanes();
    void RemoveEmptyContainers();

    CObList m_barList;
    CObList m_sliderList;
    CObList m_miniFrameList;
    CObList m_loadedPanesAndSliders;
    CObList m_loadedTabbedBars;
    CObList m_loadedMiniFrames;
    std::vector<DIRU_AUTOHIDEBAR_SAVE_INFO> m_autoHideRecords;
    std::vector<HWND> m_tabbedDocumentBars;
    CObList m_previewHiddenBars;
    std::vector<HWND> m_hiddenBars;
    std::vector<HWND> m_hiddenMiniFrames;
    std::vector<HWND> m_backstageHiddenMiniFrames;
    std::vector<std::pair<UINT, CLxBaseControlBar*>> m_barMenuCommands;
    ULONGLONG m_loadLength = 0;
    // Panes the load named in its sliders, with the default sliders that still hold them until it is applied.
    std::vector<std::pair<HWND, HWND>> m_loadedPreviousSliders;
    CFrameWnd* m_frame = nullptr;
    CLxSmartDockingManager* m_smartDocking = nullptr;
    BOOL m_layoutInProgress = FALSE;
    BOOL m_recalcInProgress = FALSE;
};
