// CLxBaseControlBar: the root of every bar: alignment, style and ability bits, dock site, visibility, state.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LxWnd.h"

class CLxBaseTabbedBar;
class CLxDockBar;
class CLxDockBarRow;
class CLxDockManager;
class CLxMiniFrameWnd;
class CLxPaneTabWindow;

class CLxBaseControlBar : public CLxWnd
{
    DECLARE_DYNAMIC(CLxBaseControlBar)
public:
    CLxBaseControlBar();
    ~CLxBaseControlBar() override;

    virtual BOOL IsHorizontal() const;
    virtual BOOL IsDocked() const;
    virtual BOOL IsInTabWindow() const;
    virtual BOOL IsFloating() const;
    virtual BOOL IsTabbedDocument() const { return m_tabbedDocument; }
    void SetTabbedDocument(BOOL on) { m_tabbedDocument = on; }
    virtual BOOL DocksToFrameEdge() const { return TRUE; }
    virtual BOOL IsVisible() const;
    virtual BOOL IsMovable() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CLxBaseControlBar*) const { return FALSE; }
    virtual BOOL CanBeDockedTo(const CLxDockBar*) const { return FALSE; }
    virtual BOOL CanBeTabbed() const { return FALSE; }
    virtual BOOL CanBeTabbedDocument() const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_barStyle & 0xF000; }
    virtual DWORD GetEnabledAlignment() const { return m_enabledAlignment; }
    // The dock-site field; when it is null and the parent is a dialog that is the main window, the
    // dialog-main-window flag is set.
    virtual CFrameWnd* GetDockSiteFrame() const;
    virtual CLxDockBar* GetParentDockBar() const { return m_parentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual BOOL GetRecordedVisibility() const { return m_recordedVisible; }
    void SetRecordedVisibility(BOOL visible) { m_recordedVisible = visible; }
    virtual BOOL IsStateLoaded() const { return m_stateLoaded; }
    virtual void SetStateLoaded(BOOL loaded) { m_stateLoaded = loaded; }
    virtual int GetDockingMode() const;
    // 0 follows the process-wide default.
    void SetDockingMode(int mode) { m_dockingMode = mode; }
    // The bar's icon, or a cached pale copy when the look asks for pale images; the bar keeps ownership.
    virtual HICON GetBarIcon(BOOL large);
    virtual DWORD GetBarStyle() const { return m_barStyle; }
    virtual DWORD GetAbilityFlags() const { return m_abilityFlags; }
    virtual BOOL CanBeClosed() const { return (m_abilityFlags & 0x8) != 0; }
    virtual BOOL CanFloat() const;
    virtual BOOL IsResizable() const { return (m_abilityFlags & 0x4) != 0; }
    virtual BOOL CanAutoHide() const { return (m_abilityFlags & 0x2) != 0; }
    virtual BOOL TakesFocusWhenFloated() const { return TRUE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual BOOL IsDockingPane() const { return FALSE; }
    virtual void SetCurrentAlignment(DWORD alignment);
    virtual void SetBarStyle(DWORD style) { m_barStyle = style; }
    virtual void SetAbilityFlags(DWORD flags) { m_abilityFlags = flags; }
    virtual void SetEnabledAlignment(DWORD alignment) { m_enabledAlignment = alignment; }
    virtual void ShowCaption(BOOL) {}
    // Empty hooks a derived bar may fill.
    virtual void OnReservedHook120() {}
    // A bar with the id among those this bar holds (dock bars, tabbed panes, rebars), or null.
    virtual CLxBaseControlBar* FindHeldBarById(UINT) { return nullptr; }
    virtual BOOL DockToDockBar(CLxDockBar*, LPCRECT, int) { return FALSE; }
    virtual BOOL FloatControlBar(CRect, int method = 1, bool show = true);
    virtual BOOL DockToFrameWindow(DWORD, LPCRECT = nullptr, DWORD = 1, CLxBaseControlBar* = nullptr, int = -1,
                                   BOOL = FALSE)
    {
        return FALSE;
    }
    virtual void OnReservedHook124() {}
    // Takes the row's vertical flag alone: no override reads a stretch flag beside it (the base answers 0 x 0, the
    // auto-hide strip its last button), and a tool bar's sizing for a length is a separate overload.
    virtual CSize CalcBarSize(BOOL) const { return CSize(0, 0); }
    // Lays the bar out for a length (a height when asked to wrap to it); bars that wrap override it.
    virtual CSize CalcBarSize(int, BOOL) { return CSize(0, 0); }
    virtual void AdjustLayout() {}
    virtual void RecalcPlacement() {}
    virtual CLxMiniFrameWnd* CreateDefaultMiniFrame(CRect) { return nullptr; }
    // Called by a mini frame that has just let the bar go (taken it out of the floating bars); empty here.
    virtual void OnReservedHook129(CLxMiniFrameWnd*) {}
    virtual void OnAfterFloat() {}
    virtual void OnBeforeChangeParent(CWnd*, BOOL = FALSE) {}
    virtual void OnAfterChangeParent(CWnd*) {}
    virtual void ShowControlBar(BOOL show, BOOL delay, BOOL activate);
    // The nearest ancestor that is a mini frame, or null.
    virtual CLxMiniFrameWnd* GetParentMiniFrame() const;
    virtual BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1);
    // Moves the window in its host's client coordinates; with a batch the move is deferred and the new batch
    // returned; the batch comes back unchanged when the window is already there.
    virtual HDWP MoveBar(CRect rect, BOOL repaint, HDWP batch = nullptr);
    virtual HDWP SetBarWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags,
                                 HDWP batch = nullptr);
    virtual void CopyState(CLxBaseControlBar* other);
    virtual void UndockControlBar(BOOL) {}
    virtual void UpdateCommandUI(CFrameWnd*, BOOL) {}
    virtual BOOL OnShowBarMenu(CWnd* window, int x, int y);
    virtual BOOL HideInPrintPreview() const { return TRUE; }
    virtual BOOL HideInFullScreen() const { return TRUE; }
    virtual BOOL CreateBarWindow(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                                 CWnd* parent, UINT id, DWORD abilityFlags, CCreateContext* context = nullptr);
    virtual CSize CalcStretchSize(BOOL stretch, BOOL horizontal);
    virtual void PaintBar(CDC* pDC);
    virtual void PaintNonClientArea(CDC*) {}
    virtual void AdjustDockSiteLayout(HDWP batch = nullptr);
    // Selects the bar's font and answers the object it replaced.
    virtual CGdiObject* SelectBarFont(CDC* pDC);

    void Serialize(CArchive& ar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Forwarders to the dock manager of the dock site; nothing (or the default) without one.
    void AddControlBar(CLxBaseControlBar* bar);
    void RemoveControlBarFromDockManager(CLxBaseControlBar* bar, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                         BOOL autoHide = FALSE, CLxBaseControlBar* replacement = nullptr);
    BOOL FindDockEdge(CPoint point, DWORD& alignment, BOOL& outer);
    CLxBaseControlBar* ControlBarFromPoint(CPoint point, int sensitivity, BOOL exact, CRuntimeClass* barClass);
    BOOL InsertControlBar(CLxBaseControlBar* bar, CLxBaseControlBar* target, BOOL after = TRUE);
    void DockToDockSite(BOOL useDockSite = TRUE);

    // The tab window that holds the bar (directly, through a wrapper pane, or as the tab window of a tabbed pane
    // that is the parent) and, through tab, the window that is the tab (the bar or its wrapper); null when none.
    CLxPaneTabWindow* GetParentTabWnd(HWND& tab) const;
    // The tabbed pane whose tab window holds the bar as a tab, or null.
    CLxBaseTabbedBar* GetParentTabbedBar() const;

    // The dock manager behind the dock site, or null.
    CLxDockManager* GetDockManager() const;
    void SetDockSiteFrame(CFrameWnd* frame) { m_dockSite = frame; }
    CLxDockBarRow* GetDockBarRow() const { return m_dockBarRow; }
    void SetDockBarRow(CLxDockBarRow* row) { m_dockBarRow = row; }
    // Forgets the dock bar, and the row of it, when the bar names that dock bar.
    void ForgetParentDockBar(const CLxDockBar* dockBar)
    {
        if (m_parentDockBar != dockBar)
            return;
        m_parentDockBar = nullptr;
        m_dockBarRow = nullptr;
    }
    BOOL IsInDialog() const { return m_inDialog; }
    void SetDialogTemplate(LPCTSTR name) { m_dialogTemplate = name; }
    CSize GetDialogSize() const { return m_dialogSize; }

    BOOL m_rebarBackground = FALSE;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitDialogMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIconMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void DestroyPaleIcons();
    BOOL CreateFromTemplate(LPCTSTR className, LPCTSTR windowName, DWORD style, CWnd* parent, UINT id);

    DWORD m_enabledAlignment = 0;
    DWORD m_barStyle = 0;
    DWORD m_abilityFlags = 0;
    BOOL m_recordedVisible = FALSE;
    BOOL m_stateLoaded = FALSE;
    CLxDockBar* m_parentDockBar = nullptr;
    CLxDockBarRow* m_dockBarRow = nullptr;
    CFrameWnd* m_dockSite = nullptr;
    int m_dockingMode = 0;
    BOOL m_checkDockManager = TRUE;
    BOOL m_inDialog = FALSE;
    BOOL m_tabbedDocument = FALSE;
    HICON m_paleSmallIcon = nullptr;
    HICON m_paleLargeIcon = nullptr;
    LPCTSTR m_dialogTemplate = nullptr;
    CSize m_dialogSize{0, 0};
};
