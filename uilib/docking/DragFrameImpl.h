// CLxDragFrameImpl: the exclusive-or outline that follows the cursor while a bar or mini frame is dragged.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CDC;

class CLxBaseControlBar;
class CLxBaseTabbedBar;
class CLxDockManager;
class CLxDummyDockingControlBar;

class CLxDragFrameImpl {
public:
    CLxDragFrameImpl() = default;
    // Destroys the placeholder pane, when one was made.
    virtual ~CLxDragFrameImpl();
    CLxDragFrameImpl(const CLxDragFrameImpl&) = delete;
    CLxDragFrameImpl& operator=(const CLxDragFrameImpl&) = delete;

    // Remembers the dragged window and the dock manager of its frame.
    void BindToWindow(CWnd* dragged);
    // Follows the cursor; with force the outline is drawn even inside the drag threshold.
    void MoveOutline(BOOL force = FALSE);
    // Erases the outline; with clear also drops the tab preview and forgets the rectangles.
    void FinishOutline(BOOL clear = TRUE);
    // Shows or removes a dock-as-tab outline on a pane.
    void ShowTabPreview(CLxBaseControlBar* pane);
    void HideTabPreview(CLxBaseControlBar* pane = nullptr);
    void ClearDragState();
    // Draws the frame of the new rectangle and, unless first, erases the previous one in one step.
    void DrawOutline(const CRect& previous, const CRect& next, BOOL first, int width, int previousWidth);
    // The same strokes on a given device context.
    static void DrawOutlineOn(CDC& dc, const CRect& previous, const CRect& next, BOOL first, int width,
                              int previousWidth);
    // The tab-shaped outline on a pane: body, tab and the opened seam between them.
    void DrawTabOutline(CLxBaseControlBar* pane, BOOL erase);
    // Adds the placeholder tab, labelled with the dragged window's text, to a tabbed pane whose tab strip shows.
    void InsertPreviewTab(CLxBaseTabbedBar* tabbed, BOOL first);
    // Whether the pane is a tabbed pane whose tab strip shows.
    static BOOL TabStripShows(CLxBaseControlBar* pane);
    // The three rectangles of a tab-shaped outline over a pane's screen rectangle.
    static void CalcTabOutline(const CRect& pane, int width, int tabHeight, BOOL tabsOnTop, CRect& tab, CRect& body,
                               CRect& seam);

    CPoint hotPoint{0, 0};
    CRect outlineRect;
    CRect dockPreviewRect;
    CLxBaseControlBar* finalTarget = nullptr;
    CLxBaseControlBar* tabPreviewPane = nullptr;
    BOOL dockAsTab = FALSE;
    BOOL outlineShown = FALSE;
    int previewTabIndex = -1;
    int lastOutlineWidth = 4;
    CLxDockManager* dockManager = nullptr;
    CWnd* dragged = nullptr;
    CLxBaseControlBar* target = nullptr;
    BOOL tabOutlineDrawn = FALSE;
    // The pane that stands in as the inserted tab; made on first need, owned here.
    CLxDummyDockingControlBar* placeholder = nullptr;

private:
    BOOL SmartDockingActive() const;
    BOOL CreatePlaceholder();
    // The dragged window was hidden while smart docking shows its placeholder tab.
    BOOL m_draggedHidden = FALSE;
};

// Distance the cursor must move from the press before an outline drag shows (SM_CXDRAG, SM_CYDRAG).
extern int g_dragThresholdX;
extern int g_dragThresholdY;
