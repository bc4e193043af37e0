// CLxPaneTabWindow and CLxPaneTabServices: the tab window that fills a tabbed docking pane, as the docking area
// sees it, and the services that make one.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

#include <vector>

class CArchive;
class CLxDockingControlBar;

// Implemented by the tab windows of the frames area; tabbed panes reach them through this interface. The tab
// window's own members of the same signatures implement the operations.
class CLxPaneTabWindow {
public:
    virtual ~CLxPaneTabWindow() = default;

    virtual CWnd* GetPaneTabWnd() = 0;
    virtual int GetTabCount() const = 0;
    virtual int GetVisibleTabCount() const = 0;
    virtual BOOL IsHideSingleTab() const = 0;
    virtual void HideSingleTab(BOOL hide) = 0;
    virtual CWnd* GetTabWnd(int index) const = 0;
    virtual BOOL GetTabLabel(int index, CString& label) const = 0;
    virtual BOOL SetTabLabel(int index, const CString& label) = 0;
    virtual void AddTab(CWnd* window, LPCTSTR label, int image, BOOL detachable) = 0;
    virtual BOOL RemoveTab(int index, BOOL recalcLayout) = 0;
    virtual void RemoveAllTabs() = 0;
    virtual BOOL DetachTab(int dockMethod, int index, BOOL hide) = 0;
    virtual BOOL ShowTab(int index, BOOL show, BOOL recalcLayout, BOOL activate) = 0;
    virtual BOOL IsTabVisible(int index) const = 0;
    virtual BOOL IsTabDetachable(int index) const = 0;
    virtual BOOL SetTabDetachable(int index, BOOL detachable) = 0;
    virtual BOOL SetTabIcon(int index, HICON icon) = 0;
    virtual int GetActiveTab() const = 0;
    virtual CWnd* GetActiveWnd() const = 0;
    virtual BOOL SetActiveTab(int index) = 0;
    virtual int FindTabByHwnd(HWND hwnd) const = 0;
    virtual int GetTabId(int index) const = 0;
    virtual void RecalcLayout() = 0;
    virtual void SetTabBorderSize(int size, BOOL repaint) = 0;
    virtual void RestoreTabsState(BOOL setOrder) = 0;
    virtual void Serialize(CArchive& ar) = 0;
    virtual void EnableAutoColor(BOOL enable) = 0;
    virtual void SetAutoColors(const std::vector<COLORREF>& colors) = 0;
    virtual void SetDrawOption(BOOL upperCase) = 0;
    // The strip of tabs in client coordinates (empty while hidden) and its location: 0 bottom, 1 top.
    virtual void GetTabsRect(CRect& rect) const = 0;
    virtual int GetTabsLocation() const = 0;
    // Whether a tab added without becoming active has its window hidden.
    virtual BOOL IsHideInactiveOnAdd() const = 0;
    virtual void SetHideInactiveOnAdd(BOOL hide) = 0;
    // Options of a tabbed pane's tab window: right click activates, removed windows are destroyed, windows that
    // are not docking panes are wrapped in a pane when added as detachable tabs.
    virtual void SetPaneOptions(BOOL rightClickActivates, BOOL destroyRemoved, BOOL wrapWindows) = 0;
    // The active look follows the pane's active state.
    virtual void SetActiveLook(BOOL) {}
    virtual BOOL SetTabStyle(int, BOOL) { return FALSE; }
    virtual void SetTabOptionA(BOOL) {}
};

// Registered by the frames area. The default makes no tab window.
class CLxPaneTabServices : public CLxLayerServices {
public:
    // Creates a tab window of the class (a tab window class of the frames area, else null) as a child of the
    // parent; null when the class is not one or the window cannot be made. The caller owns the result.
    virtual CLxPaneTabWindow* CreatePaneTabWindow(CRuntimeClass* tabClass, int style, const RECT& rect, CWnd* parent,
                                                  UINT id, int location, BOOL closeButton);
    // Whether the frame is a multi-document frame that shows panes as tabbed documents.
    virtual BOOL IsTabbedDocumentFrame(CWnd*) { return FALSE; }
    // Whether the frame is a multi-document frame, in a tabbed mode or not.
    virtual BOOL IsMultiDocumentFrame(CWnd*) { return FALSE; }
    // Appends the panes the multi-document frame's children show as tabbed documents.
    virtual void GetTabbedDocumentPanes(CWnd*, CObList&) {}
    // Whether the frame also lets panes dropped on its client area become tabbed documents.
    virtual BOOL AllowsTabbedDocuments(CWnd*) { return FALSE; }
    // A new, not yet created, multi-document child frame object able to host a pane as a tabbed document; null
    // without the frames area. The caller owns it until its window exists.
    virtual CFrameWnd* NewTabbedDocumentFrame() { return nullptr; }
    // Hands the pane to the multi-document frame as a tabbed document; FALSE when it is not one.
    virtual BOOL ControlBarToTabbedDocument(CWnd*, CWnd*) { return FALSE; }
    // Turns the multi-document child that shows a pane as a tabbed document back into a docked pane; FALSE when
    // the frame is no multi-document frame or the window not one of its children.
    virtual BOOL TabbedDocumentToControlBar(CWnd*, CWnd*) { return FALSE; }
    // Whether the frame is a multi-document frame whose switch against panes as documents is set.
    virtual BOOL KeepsPanesFromDocuments(CWnd*) { return FALSE; }
};

CLxPaneTabServices& LxPaneTabServices();
// Registers the frames area's object (null: the default again); returns the one registered before.
CLxPaneTabServices* LxSetPaneTabServices(CLxPaneTabServices* services);
// The tab window interface of a window, null when it is none.
CLxPaneTabWindow* LxPaneTabWindowOf(CWnd* window);
