// The example application of the library: a mail and calendar studio built as a library user builds one. A
// ribbon (two categories, seven panels, the application button with its menu and backstage view, the quick access
// toolbar), a folder tree docked on the left and a message grid grouped by category docked at the bottom, both of
// which float, dock and auto-hide; a planner as the view of the single-document frame, and the same parts around
// document tabs holding a planner and a grid in the multiple-document frame.
#pragma once
#include "framework/Pch.h"

#include "StudioResource.h"
#include "uilib/controls/TreeCtrl.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/planner/PlannerDocView.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/ribbon/RibbonBar.h"

#include <vector>

constexpr UINT kFoldersPaneId = 0xA201;
constexpr UINT kMessagesPaneId = 0xA202;

// The folder tree in a docking pane.
class StudioFoldersPane : public CLxDockingControlBar {
public:
    CLxTreeCtrl tree;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The message grid, grouped by its Category column, in a docking pane.
class StudioMessagesPane : public CLxDockingControlBar {
public:
    CLxGridCtrl grid;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// What both frames hold around their client area: the ribbon, the two panes and the auto-hide strips.
class StudioParts {
public:
    // Builds the parts in the frame, which must be a library frame (CLxFrameWnd or CLxMDIFrameWnd).
    BOOL Create(CFrameWnd* frame, CLxDockSite& site, CLxDockManager& dockManager);
    // Whether the command is one of the application's ribbon commands (every one of them is enabled).
    static BOOL IsRibbonCommand(UINT id) { return id >= ID_STUDIO_NEW && id <= ID_STUDIO_EXIT; }
    // Serves the ribbon commands for the frame: each is enabled and recorded, the pane check boxes show and toggle
    // their panes; FALSE for any other command.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    CLxRibbonBar ribbon;
    StudioFoldersPane folders;
    StudioMessagesPane messages;
    std::vector<UINT> commands; // the ribbon commands that reached the frame, in order

private:
    CLxDockingControlBar* PaneOfCommand(UINT id);
    BOOL CreateRibbon(CFrameWnd* frame, CLxDockSite& site);
    BOOL CreatePanes(CFrameWnd* frame);
};

// Fills a planner with the week's nine appointments around the date.
void FillStudioPlanner(CLxPlannerManagerCtrl& planner, const COleDateTime& monday);
// Fills a grid with messages of three categories, grouped by category.
void FillStudioGrid(CLxGridCtrl& grid);

// The planner as the view of the single-document frame; its print preview is the library's. Where no printer is
// installed it previews on the screen's device.
class StudioPlannerView : public CLxPlannerManagerView {
public:
    BOOL OnPreparePrinting(CPrintInfo* info) override;

protected:
    afx_msg void OnFilePrintPreview();
    DECLARE_MESSAGE_MAP()
};

// The single-document application: the planner is the frame's view.
class StudioFrame : public CLxFrameWnd {
public:
    BOOL CreateStudio(const CRect& rect);
    CLxPlannerManagerCtrl& Planner() { return view->GetPlanner(); }

    StudioParts parts;
    StudioPlannerView* view = nullptr; // the frame's view, which deletes itself with its window

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
};

// A document window of the multiple-document application: a planner or a grid filling the child frame.
class StudioChild : public CLxMDIChildWnd {
public:
    CLxPlannerManagerCtrl planner;
    CLxGridCtrl grid;
};

// The multiple-document application: document tabs over a planner and a grid.
class StudioMDIFrame : public CLxMDIFrameWnd {
public:
    BOOL CreateStudio(const CRect& rect);

    StudioParts parts;
    StudioChild* plannerChild = nullptr;
    StudioChild* gridChild = nullptr;
    BOOL tabGroups = FALSE; // the documents in tab groups instead of one strip of tabs

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
};
