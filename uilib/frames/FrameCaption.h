// CLxFrameCaption: a library frame's owner-drawn caption, borders, caption buttons and drop shadow.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/dialogs/FrameCaptionButton.h"

class CLxShadowManager;
class CLxFrameCaptionButton;

// What the caption reads of the frame implementation that owns it, and the ribbon calls it makes through it.
// Each default answers as a frame without ribbon, OLE item, Windows menu or dock manager.
class CLxFrameCaptionHost {
public:
    virtual ~CLxFrameCaptionHost() = default;

    virtual BOOL IsInPlaceActive() { return FALSE; }
    virtual BOOL HasWindowsMenu() { return FALSE; }
    virtual BOOL IsInLoadFrame() { return FALSE; }
    virtual BOOL IsMDIChild() { return FALSE; }
    virtual BOOL IsFullScreen() { return FALSE; }
    virtual BOOL HasDockManager() { return FALSE; }
    // The frame is drawn active while one of its floating windows has the focus.
    virtual BOOL IsStayActive() { return FALSE; }
    // The frame's ribbon bar window (null: none), whether it replaces the caption, whether the system
    // hit-tests its caption, and the ribbon status bar window.
    virtual HWND RibbonWindow() { return nullptr; }
    virtual BOOL RibbonReplacesCaption() { return FALSE; }
    virtual BOOL RibbonLetsSystemHitTest() { return FALSE; }
    virtual HWND RibbonStatusBarWindow() { return nullptr; }
    // Sets whether the ribbon status bar reaches into the bottom border; TRUE when the setting changed.
    virtual BOOL SetStatusBarInBorder(BOOL) { return FALSE; }
    // The ribbon hides its key tips and leaves keyboard mode (deactivation) or cancels its modes (application).
    virtual void RibbonDeactivate(BOOL /*cancelModes*/) {}
    virtual void RibbonSetActiveFrameState(BOOL) {}
    virtual void RibbonSize(int, int) {}
    // The ribbon is told of a new look; TRUE when it has a ribbon caption and placed itself again.
    virtual BOOL RibbonLookChanged() { return FALSE; }
    virtual void RibbonCompositionChanged() {}
    // Destroys and forgets the windows navigator popup, when one is shown.
    virtual void CloseNavigator() {}
};

class CLxFrameCaption : public CLxCaptionButtonTracker {
public:
    // The host outlives the caption; a null host answers the defaults.
    CLxFrameCaption(CFrameWnd* frame, CLxFrameCaptionHost* host);
    virtual ~CLxFrameCaption();
    CLxFrameCaption(const CLxFrameCaption&) = delete;
    CLxFrameCaption& operator=(const CLxFrameCaption&) = delete;

    // The look draws the caption: it asks for it, no OLE item is active in place and no Windows menu is kept.
    BOOL IsOwnerDrawCaption();
    // The ribbon replaces the caption: its window shows, or full-screen mode is on, or the frame is hidden.
    BOOL HasRibbonCaption();
    // Records the frame's border and caption styles, from its WM_CREATE.
    void OnFrameCreated();

    int OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnNcPaint();
    // Paints the non-client area into a DC of the whole window (what WM_NCPAINT does with the window DC).
    BOOL PaintNonClient(CDC* dc);
    UINT OnNcHitTest(CPoint screenPoint);
    // The sizing edge or corner of a sizable frame whose borders the look draws under the point, or 0.
    UINT HitTestSizingBorder(CPoint screenPoint);
    BOOL OnNcActivate(BOOL active);
    void OnNcMouseMove(UINT hitTest, CPoint screenPoint);
    void OnMouseMove(CPoint clientPoint);
    void OnLButtonDown(CPoint clientPoint);
    void OnLButtonUp(CPoint clientPoint);
    void OnSetText(LPCTSTR text);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnWindowPosChanging(int& cx, int& cy);
    void OnWindowPosChanged(const WINDOWPOS* pos);
    // A maximised frame with a ribbon bar or an owner-drawn caption that is moved while an auto-hide task bar
    // exists is restored. Frame changes are left to OnWindowPosChanged.
    void OnMaximizedFrameMoved(const WINDOWPOS* pos);
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnActivateApp(BOOL active);
    void OnChangeVisualManager();
    void OnDWMCompositionChanged();
    // Creates and places the caption buttons; a ribbon caption leaves the frame none.
    void UpdateCaptionButtons();
    // The caption in window coordinates; empty for a frame without a caption.
    CRect GetCaptionRect();
    // The size of a maximised frame on its monitor's work area.
    void GetMaximizedRect(CRect& rect);
    CLxFrameCaptionButton* FindCaptionButton(UINT hitCode) const;
    // Shows the shadow when the frame is active (or kept active) and enabled, hides it otherwise.
    void ShowShadowForActivation(BOOL active);

    CLxShadowManager* GetShadow() const { return m_shadow; }
    // The registered message sent to every descendant before a caption close.
    static UINT PreCloseFrameMessage();
    // The caption object of a frame window, or null.
    static CLxFrameCaption* FromFrame(HWND frame);

    CObList m_captionButtons;
    BOOL m_captionTrackingOff = FALSE;
    CRect m_redrawRect;
    BOOL m_hasRegion = FALSE;
    BOOL m_hadBorderAtCreate = FALSE;
    BOOL m_hadCaptionAtCreate = TRUE;
    BOOL m_inRegionUpdate = FALSE;
    BOOL m_lastOwnerDrawn = FALSE;
    BOOL m_lastOwnBorder = FALSE;

private:
    CLxFrameCaptionHost& Host() { return m_host != nullptr ? *m_host : m_defaultHost; }
    int CaptionHeight() const;
    CSize FrameBorders();
    // The borders the system's default non-client handling takes off the frame's client area.
    CSize SystemBorders();
    BOOL KeepsSystemMaximizedSize();
    void TrackCaptionButtons(CPoint screenPoint);
    void RedrawCaptionButton(CLxFrameCaptionButton* button);
    CLxFrameCaptionButton* FindTrackedButton(UINT hitCode) const override { return FindCaptionButton(hitCode); }
    void RedrawTrackedButton(CLxCaptionButton* button) override
    {
        RedrawCaptionButton(static_cast<CLxFrameCaptionButton*>(button));
    }
    void PlaceCaptionButtons(const CRect& caption);
    void DeleteCaptionButtons();
    void UpdateShadowManager();
    void ApplyOwnerDrawnFrame(BOOL maximized);
    void RestoreSystemFrame(BOOL maximized);
    void UpdateRegion(int cx, int cy);

    CFrameWnd* m_frame;
    CLxFrameCaptionHost* m_host;
    CLxFrameCaptionHost m_defaultHost;
    CLxShadowManager* m_shadow = nullptr;
};
