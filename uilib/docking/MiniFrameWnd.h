// CLxMiniFrameWnd: what the dock manager asks of the small floating frames that carry undocked bars.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxBaseControlBar;
class CLxDockManager;

class CLxMiniFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CLxMiniFrameWnd)
public:
    // Leaves every dock manager's lists.
    ~CLxMiniFrameWnd() override;

    // The first bar it carries, or null.
    virtual CLxBaseControlBar* GetFirstBar() const = 0;
    // The carried bar under a screen point (its rectangle widened by the sensitivity), or null.
    virtual CLxBaseControlBar* HitTestBar(CPoint point, int sensitivity, BOOL visibleOnly) = 0;
    virtual int GetCaptionHeight() const = 0;
    // The mouse is captured and the frame is being dragged.
    virtual BOOL IsInDragMode() const { return FALSE; }
    // Timer that brings the frame back to the dock manager while it waits before docking.
    virtual void SetDockTimer(UINT delay) = 0;
    virtual void KillDockTimer() = 0;
    // Docks at the end of the move: kind 0 nothing, 1 at the target or a frame edge, 2 as a tab of the
    // target. TRUE while the frame goes on floating.
    virtual BOOL DockOnTarget(int kind, CLxBaseControlBar* target) = 0;
    // Takes a bar out of the frame (the frame may go when it is left empty).
    virtual void RemoveControlBar(CLxBaseControlBar* bar, BOOL destroy, BOOL delay) = 0;
    // A frame that holds several panes split by sliders.
    virtual BOOL IsMultiPaneFrame() const { return FALSE; }
    virtual int GetVisibleBarCount() const { return GetFirstBar() != nullptr ? 1 : 0; }
    // Hit code of a screen point; 2 on the caption.
    virtual int HitTestFrame(CPoint) const { return 0; }
    // A multi-pane frame takes the panes of a dragged frame; FALSE when the dragged frame stopped floating.
    virtual BOOL DockMiniFrame(CLxMiniFrameWnd*) { return TRUE; }
    // The screen rectangle a window dragged over a multi-pane frame would take in it (empty when none).
    virtual void CalcExpectedDockedRect(CWnd*, CPoint, CRect& rect, BOOL&, CLxBaseControlBar*&)
    {
        rect.SetRectEmpty();
    }
    // Re-fits the frame to its bars.
    virtual void OnBarLayoutChanged() {}
    // Refreshes the non-client frames of the bars it holds.
    virtual void RefreshBarFrames() {}
    // Its own registry record; TRUE when written (read).
    virtual BOOL SaveState(LPCTSTR, UINT) { return TRUE; }
    virtual BOOL LoadState(LPCTSTR, UINT) { return TRUE; }
    // Told before the layout is saved, and after a loaded layout was read, to restore itself.
    virtual void OnBeforeSaveLayout() {}
    virtual void RestoreAfterLoad(CLxDockManager*) {}
    // Maximised to the work area when the layout was saved, and maximising it again.
    virtual BOOL WasSavedMaximized() const { return FALSE; }
    virtual void MaximizeToWorkArea() {}

    // The frame that will own the mini frame being read from a saved layout, while it is read.
    static CFrameWnd* loadingDockSite;
};
