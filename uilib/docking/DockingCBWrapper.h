// CLxDockingCBWrapper and CLxOutlookBarDockingPane: docking panes whose only content is another window, so
// that a plain window added as a detachable tab can float, dock and auto-hide like a pane.
#pragma once
#include "uilib/docking/DockingControlBar.h"

class CLxDockingCBWrapper : public CLxDockingControlBar {
    DECLARE_SERIAL(CLxDockingCBWrapper)
public:
    CLxDockingCBWrapper();

    // Makes the wrapper the window's parent; a wrapped bar passes on its alignment, visibility and loaded place.
    virtual BOOL SetWrappedWindow(CWnd* window);
    virtual CWnd* GetWrappedWindow() const { return wrappedWindow; }

    // The caption text is kept under "BarName" beside the pane's own record.
    BOOL LoadState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;
    BOOL SaveState(LPCTSTR profile = nullptr, int index = -1, UINT secondIndex = (UINT)-1) override;

    // The registry key of the wrapper's record.
    CString StateKey(LPCTSTR profile, int index, UINT secondIndex) const;
    // The wrapped bar has its say too before the wrapper is torn off.
    BOOL OnAfterMiniFrameNotify(const CRect& rect, int method) override;
    void SetTabbedControlBarClass(CRuntimeClass* tabbedClass) { m_tabbedControlBarClass = tabbedClass; }
    CRuntimeClass* GetTabbedControlBarClass() const { return m_tabbedControlBarClass; }

    CRect defaultRect{30, 30, 180, 180};
    DWORD defaultAlignment = 0xF000;
    CWnd* wrappedWindow = nullptr;
    // Set by the tab window that made the wrapper: the object goes with its window.
    BOOL deleteWithWindow = FALSE;

    static CString registrySection;

protected:
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CLxOutlookBarDockingPane : public CLxDockingCBWrapper {
    DECLARE_SERIAL(CLxOutlookBarDockingPane)
public:
    CLxOutlookBarDockingPane();
};
