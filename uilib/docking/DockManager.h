// CLxDockManager: a frame's list of bars. Keeps the bar list and the queries bars make of it; dock bars,
// mini frames, sliders and the docking layout join it later.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBaseControlBar;

class CLxDockManager : public CObject
{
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

    // FALSE when the bar is already in that list.
    BOOL AddControlBar(CLxBaseControlBar* bar, BOOL addToTail = TRUE, BOOL toSliderList = FALSE,
                       BOOL beforeMovable = FALSE);
    BOOL InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* anchor, BOOL after);
    void RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL relayout, BOOL fromSliderList,
                          CLxBaseControlBar* replacement);
    // Docks a bar; with no dock bar to take it the bar stays where it is (a fixed bar is only listed).
    void DockControlBar(CLxBaseControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);

    CLxBaseControlBar* ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, CRuntimeClass* barClass,
                                           BOOL visibleOnly = FALSE, CLxBaseControlBar* ignoreBar = nullptr);
    CLxBaseControlBar* FindBarById(UINT id, BOOL searchMiniFrames = FALSE);
    // The frame edge a screen point designates among the enabled dock edges.
    BOOL FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer);
    BOOL LimitDockedRect(CRect& rect, DWORD alignment);
    // Lays the bars out; nothing while the layout is disabled or already running.
    void AdjustDockingLayout(HDWP batch = nullptr);

    BOOL IsListed(const CLxBaseControlBar* bar, BOOL sliderList = FALSE) const;
    const CObList& GetBarList() const { return m_barList; }
    const CObList& GetSliderList() const { return m_sliderList; }

    BOOL layoutEnabled = TRUE;
    BOOL frameSizing = FALSE;
    CRect innerDockRect;
    CRect outerDockRect;
    DWORD enabledDockEdges = 0;

private:
    CObList m_barList;
    CObList m_sliderList;
    CFrameWnd* m_frame = nullptr;
    BOOL m_layoutInProgress = FALSE;
};
