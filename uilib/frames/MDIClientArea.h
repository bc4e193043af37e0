// CLxMainClientAreaWnd: the MDI client of a library MDI frame, showing its children as document tabs or in tab
// groups; CLxMDITabOptions, the options of its tab windows; and the two windows of a tab drag.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/frames/TabWnd.h"

#include <map>
#include <memory>
#include <vector>

class CArchive;
class CLxMDIChildWnd;
class CLxMDIFrameWnd;
class CLxDragRectWnd;
class CLxMDIChildDragWnd;

// Sent to the MDI frame after a tab moved to another group: wParam the source group, lParam the destination.
extern const UINT LXM_ON_MOVETOTABGROUP;

// The options every tab window of the client area gets.
class CLxMDITabOptions {
public:
    CLxMDITabOptions();
    // The eight saved fields, in their saved order.
    void Serialize(CArchive& ar);

    int m_nLocation;
    int m_nStyle;
    int m_nCloseButtonMode;
    BOOL m_bShowIcons;
    BOOL m_bStripCloseButton;
    BOOL m_bOwnerToolTips;
    BOOL m_bAutoTabColors;
    BOOL m_bTabsListButton;
    int m_nTabsListGlyph;
    BOOL m_bDragReorder;
    int m_nBorderSize;
    BOOL m_bDrawFrame;
    BOOL m_bCloseOnActiveTab;
    BOOL m_bReuseGroups;
    BOOL m_bBoldActiveLabel;
    BOOL m_bLargeFont;
    BOOL m_bMultiSelect;
    BOOL m_bLargeStripButtons;
};

class CLxMainClientAreaWnd : public TLxInternalScrollBarWrapperWnd<CWnd> {
    DECLARE_DYNCREATE(CLxMainClientAreaWnd)
public:
    CLxMainClientAreaWnd();
    ~CLxMainClientAreaWnd() override;

    // The library's scroll bars replace the system's when the MDI client bit of the control mask is set.
    BOOL IsInternalScrollBarEnabled() override;

    void Serialize(CArchive& ar) override;
    void PreSubclassWindow() override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    // A new tab group (none given) or the tabs-mode window prepared; null when it cannot be created.
    virtual CLxTabWnd* CreateTabWindow(CLxTabWnd* tabWnd);

    // Tabs mode and tab-groups mode.
    void SetTabsMode(BOOL enable, const CLxMDITabOptions& options);
    void SetTabGroupsMode(BOOL enable, const CLxMDITabOptions& options);
    CLxTabWnd* ApplyTabOptions(CLxTabWnd* tabWnd);
    void SyncTabs(BOOL ensureActiveVisible);
    void SyncTabGroups(BOOL ensureActiveVisible);
    void ActivateChildTab(HWND child);
    BOOL KeepsClientEdge();
    void CloseAllChildren(CLxTabWnd* group);

    // Tab groups.
    void LayoutTabGroups(CRect rect);
    void FitChildrenToGroup(CLxTabWnd* group);
    CLxTabWnd* CreateNewTabGroup(CLxTabWnd* target, CRect rect, BOOL sideBySide);
    void RemoveTabGroup(CLxTabWnd* group, BOOL flag = TRUE);
    BOOL MoveTabToGroup(CLxTabWnd* source, CLxTabWnd* destination, int index = -1);
    CLxTabWnd* GetActiveTabGroup() const;
    CLxTabWnd* GetNextTabGroup(CLxTabWnd* group, BOOL flag = TRUE) const;
    CLxTabWnd* GetPrevTabGroup(CLxTabWnd* group) const;
    CLxTabWnd* FindGroupOfWindow(HWND window, int& index) const;
    CLxTabWnd* FindGroupOfActiveChild(int& index) const;
    BOOL IsTabGroup(CWnd* window) const;
    CLxTabWnd* TabGroupFromPoint(CPoint screen) const;
    // Bits of what a tab menu may offer: 1 new group side by side, 2 below, 4 to the previous group, 8 to the
    // next one, 0x10 back to a docking pane.
    DWORD GetTabMenuFlags();
    CLxMDIChildWnd* FindNextTaskbarChild(CLxMDIChildWnd* child) const;

    // Tab dragging between groups and out of the frame.
    void ShowDropFeedback(const CRect* rect);
    void ShowFrameDropTarget(CLxMDIChildWnd* child);
    static BOOL IsDraggingChild();

    // Saved arrangement under "%sMDIClientArea-%d".
    BOOL SaveState(LPCTSTR profile, int index, BOOL framePlacement);
    BOOL LoadState(LPCTSTR profile, int index, BOOL framePlacement);
    void SerializeTabWindow(CArchive& ar, CLxTabWnd* tabWnd, BOOL group);
    void SerializeChildren(CArchive& ar);
    // The registry key of an index.
    static CString StateKey(LPCTSTR profile, int index);

    BOOL IsMDITabs() const { return m_bMDITabs; }
    BOOL IsTabGroupsMode() const { return m_bTabGroups; }
    const std::vector<CLxTabWnd*>& TabGroups() const { return m_lstTabGroups; }
    CLxMDIFrameWnd* GetMDIFrame() const;

    CLxTabWnd m_wndTab;
    BOOL m_bTabsShown;
    BOOL m_bMDITabs;
    BOOL m_bRestorePrevActiveTab;
    CImageList m_imageList;
    std::map<HICON, int> m_mapIconIndex;
    CLxMDITabOptions m_tabOptions;
    std::vector<CLxTabWnd*> m_lstTabGroups;
    std::map<HWND, CImageList*> m_mapGroupImages;
    // Each group's icons by their index in its image list: an icon is added to a group once.
    std::map<HWND, std::map<HICON, int>> m_mapGroupIconIndex;
    BOOL m_bTabGroups;
    std::vector<CLxTabWnd*> m_lstSpareGroups;
    int m_nGroupOrientation;
    int m_nMinGroupSize;
    CRect m_rectDropFeedback;
    BOOL m_bNewGroupVertical;
    int m_nNewGroupZone;
    BOOL m_bLockUpdates;
    CStringList m_lstOpenedDocuments{10};
    BOOL m_bLockGroupLayout;
    BOOL m_bFocused;
    BOOL m_bDetachingEnabled;
    BOOL m_bDetachOnly;
    CLxMDIChildDragWnd* m_pChildDragWnd;
    CLxDragRectWnd* m_pDragRectWnd;
    CObList m_lstSavedObjects{10};

protected:
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnSyncTabs(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnStyleChanging(int styleType, LPSTYLESTRUCT style);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The object a tab holds for a child: its own permanent one, else one kept here until the child goes.
    CWnd* TabObjectOf(HWND window);
    // Drops the tab and the kept object of a child that is gone (or going).
    void ForgetOtherChild(HWND window);
    void ReadTabWindow(CArchive& ar, CLxTabWnd* tabWnd, BOOL group);
    void SkipTabWindow(CArchive& ar);
    void ReadChildren(CArchive& ar);
    CLxMDIChildWnd* OpenSavedEntry(const CString& name, CObject* object, int paneId, BOOL tabbed);
    void SetClientEdge(BOOL on);
    // Takes the system menu from the library children shown as tabs (the active one maximised), or gives each of
    // them back the styles it had before.
    void SetChildrenSystemMenu(BOOL on);
    void RedrawAll(UINT flags);
    int AddGroupIcon(CLxTabWnd* group, HICON icon);
    void FindNextTabChild(HWND current, BOOL previous);
    void DestroyDragWindows();
    // The small icon of the top-level frame, for the taskbar tabs of documents without an icon of their own.
    HICON FrameSmallIcon();
    // Without tab icons a document's taskbar tab shows its frame's icon, else the top-level frame's.
    void ShowFrameIconOnTaskbarTab(CLxMDIChildWnd* child);
    // The feedback of a move over a target group (empty: no drop proposed).
    CRect DropFeedbackFor(CLxTabWnd* source, CLxTabWnd* target, CPoint screen);

    HICON m_hMadeFrameIcon = nullptr; // made from the frame's large icon, destroyed with the client area
    // Objects for the children that have no permanent object (not made by the library), while they are children.
    std::map<HWND, std::unique_ptr<CWnd>> m_mapOtherChildren;
};

// The translucent rectangle that shows where a dragged tab would go; it deletes itself with its window.
class CLxDragRectWnd : public CWnd {
public:
    BOOL Create(const CRect& rect, CWnd* owner);
    void PostNcDestroy() override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// The picture of dragged documents that follows the cursor outside their frame; it deletes itself with its
// window.
class CLxMDIChildDragWnd : public CWnd {
public:
    explicit CLxMDIChildDragWnd(HWND sourceClient);
    ~CLxMDIChildDragWnd() override;
    virtual BOOL Create(const std::vector<CLxMDIChildWnd*>& children, CLxTabWnd* sourceGroup);
    void MoveToCursor();
    void PostNcDestroy() override;

    std::vector<CLxMDIChildWnd*> m_lstChildren;
    HWND m_hwndSourceClient;
    HWND m_hwndTargetFrame;
    CBitmap m_bmpSnapshot;
    CLxTabWnd* m_pSourceGroup;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// Process-wide records of a tab drag.
extern BOOL g_bNoRedrawLock;
extern HWND g_hwndChildDragWnd;
extern HWND g_hwndFeedbackClient;
