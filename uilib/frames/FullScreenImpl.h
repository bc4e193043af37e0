// CLxFullScreenImpl: a frame's full-screen mode (its bars hidden, the view over the whole monitor), and
// CLxFullScreenToolbar, the floating toolbar whose one button leaves the mode.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/toolbars/ToolBar.h"

#include <vector>

class CLxFrameImpl;

class CLxFullScreenToolbar : public CLxToolBar {
    DECLARE_DYNCREATE(CLxFullScreenToolbar)
public:
    BOOL CanBeClosed() const override { return FALSE; }
};

class CLxFullScreenImpl {
public:
    explicit CLxFullScreenImpl(CLxFrameImpl* frameImpl);
    virtual ~CLxFullScreenImpl();
    CLxFullScreenImpl(const CLxFullScreenImpl&) = delete;
    CLxFullScreenImpl& operator=(const CLxFullScreenImpl&) = delete;

    // Makes the mode available under the command of the toolbar's button (-1: not available).
    void EnableFullScreenMode(UINT command) { m_uiFullScreenCommand = command; }
    void SetShowMenuBar(BOOL show) { m_bShowMenuBar = show; }
    void SetDockMenuBar(BOOL dock) { m_bDockMenuBar = dock; }
    void SetAvoidAutoHideTaskbars(BOOL avoid) { m_bAvoidAutoHideTaskbars = avoid; }
    BOOL IsFullScreen() const { return m_bFullScreen; }

    void RestoreOrEnter();
    void EnterFullScreen(CFrameWnd* frame);
    void RestoreState(CFrameWnd* frame);
    // The frames' command routing: the mode's command switches it (and is enabled); FALSE for other ids.
    BOOL OnFrameCommand(UINT id, int code, void* extra);
    // While the mode is on the frame may be maximised and tracked to the full-screen size.
    void GetMinMaxInfo(MINMAXINFO* info) const;

    CRect m_rectFullScreen;
    CLxFullScreenToolbar* m_pToolBar = nullptr;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bShowMenuBar = TRUE;
    BOOL m_bMenuBarWasVisible = FALSE;
    CRect m_rectSaved;
    CLxFrameImpl* m_pFrameImpl;
    UINT m_uiFullScreenCommand = static_cast<UINT>(-1);
    BOOL m_bDockMenuBar = TRUE;
    CString m_strRegSection;
    BOOL m_bAvoidAutoHideTaskbars = FALSE;

    // Keeps a separate state under "FullScreeenState" while the mode is on.
    static BOOL s_bSeparateState;

private:
    // Whether the frame may enter the mode now; the window whose view the screen shows comes back.
    BOOL CanEnter(CFrameWnd* frame, CWnd*& viewHolder) const;
    CRect TargetArea(const CRect& frameRect) const;
    CRect FullScreenRect(CFrameWnd* frame, CWnd* viewHolder, const CRect& target, int extraBottom) const;
    void AvoidAutoHideTaskbars(CRect& rect) const;
    void HideAllBars(CFrameWnd* frame);
    void HideToolBars(CFrameWnd* frame);
    BOOL CreateToolBar(CFrameWnd* frame, const CRect& target);
    void ShowMenuBarInFullScreen(CFrameWnd* frame);
    void SaveState(CFrameWnd* frame, BOOL mdi);
    void LoadState(CFrameWnd* frame, BOOL mdi);
    void RedockFloatedPanes();
    static void RedrawFrame(CFrameWnd* frame);

    // The docked panes that entering floated, which leaving docks again.
    std::vector<HWND> m_floatedPanes;
};
