// CLxAppBarWnd: a top-level window that docks to a screen edge as a desktop application bar registered with the
// shell (or floats), can hide at its edge, stay on top and keep its side, sizes and flags in the registry.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <shellapi.h>

// The shell's notifications to application bars: wParam the ABN_ code, lParam its argument.
extern const UINT LXM_APPBAR_CALLBACK;

class CLxAppBarWnd : public CWnd {
    DECLARE_SERIAL(CLxAppBarWnd)
public:
    // Sides: the shell's edge numbers, and floating.
    static constexpr int kSideFloat = -2;
    // Permissions in options.
    enum Option : DWORD {
        AllowDockLeftRight = 0x01,
        AllowDockTopBottom = 0x02,
        AllowFloat = 0x04,
        AllowAutoHide = 0x10,
        AllowAlwaysOnTop = 0x20
    };
    static constexpr UINT_PTR kAutoHideTimer = 1;
    static constexpr UINT kAutoHideInterval = 500;

    CLxAppBarWnd();
    ~CLxAppBarWnd() override;

    virtual BOOL LoadState(LPCTSTR path, int index);
    virtual BOOL SaveState(LPCTSTR path, int index);
    virtual void GetSizingBorders(CRect& borders);
    virtual void GetCaptionRect(CRect& rect);
    virtual CString GetCaptionText();
    virtual void DrawBorder(CDC* pDC);
    virtual void DrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint screenPoint, BOOL captionAsCaption);
    virtual BOOL IsFloating() { return !registered; }
    virtual void GetScreenRect(CRect& rect);
    virtual void OnShellPosChanged();
    virtual void OnFullScreenApp(BOOL opening);
    virtual void OnWindowArrange(BOOL) {}
    virtual void OnShellStateChange(BOOL autoHideOn, BOOL alwaysOnTopOn);

    BOOL SetSide(int newSide);
    BOOL Float();
    BOOL SetAutoHide(BOOL on);
    void SetAlwaysOnTop(BOOL on);

    // The screen strip of a side with a size (size 2: the hidden strip).
    CRect SideStrip(int forSide, int size);

    BOOL autoHide = FALSE;
    BOOL alwaysOnTop = FALSE;
    int side = 1;
    int dockedSizes[4] = {80, 60, 80, 60};
    CRect floatRect;
    BOOL noAnimation = FALSE;
    int captionHeight;
    HWND captionSource = nullptr;
    DWORD options = 0x37;
    BOOL registered = FALSE;
    BOOL autoHideActive = FALSE;
    BOOL slidOut = FALSE;
    BOOL docked = FALSE;
    BOOL dragging = FALSE;
    CRect dragRect;
    CPoint grabPoint;
    int dragStartSide = 1;
    BOOL inSizeMove = FALSE;
    CRect dockRect;
    BOOL recordingFromWindow = FALSE;
    BOOL inSetPos = FALSE;

    // The window that stood before the bars in the z-order when a full-screen application appeared.
    static HWND s_hwndBeforeFullScreen;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnCancelMode();
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnNcHitTestMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg LRESULT OnAppBarCallback(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThemeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLookChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The shell messages, each with an APPBARDATA of this window.
    BOOL Register();
    BOOL Unregister();
    void QueryPos(CRect& rect);
    void SetPos(CRect& rect);
    UINT GetTaskbarState();
    HWND GetAutoHideBar(int edge);
    BOOL SetAutoHideBar(int edge, BOOL on);
    APPBARDATA ShellData();

    void SetDockedPos(int newSide, CRect rect, BOOL move, BOOL skipSetPos);
    void AdjustThroughShell(int forSide, CRect& rect);
    BOOL DockToSide(int newSide, BOOL move, BOOL skipSetPos);
    BOOL SetAutoHideState(BOOL on, BOOL move, BOOL skipSetPos);
    void SlideOut();
    void SlideIn();
    void AnimateTo(const CRect& target, BOOL slidingIn);
    void ReReadDockedRect();
    BOOL MayDock(int forSide) const;
    int DragTarget(CPoint screen, CRect& proposed);
    void EndDockedDrag();
    static CString RegistryKey(LPCTSTR path, int index);
};
