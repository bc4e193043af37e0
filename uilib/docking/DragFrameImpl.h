// CLxDragFrameImpl: the exclusive-or outline that follows the cursor while a bar or mini frame is dragged.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CDC;

class CLxBaseControlBar;
class CLxDockManager;

class CLxDragFrameImpl {
public:
    CLxDragFrameImpl() = default;
    virtual ~CLxDragFrameImpl() = default;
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

private:
    BOOL SmartDockingActive() const;
};

// Distance the cursor must move from the press before an outline drag shows (SM_CXDRAG, SM_CYDRAG).
extern int g_dragThresholdX;
extern int g_dragThresholdY;
