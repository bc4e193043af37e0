// The example application: its ribbon, panes, planner and grid, and its two frames.
#include "Studio.h"

#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePage.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"

#include "framework/App.h"

#include <initializer_list>

namespace {

constexpr DWORD kPaneAbilities = 0x0F; // float, auto-hide, resize, close
constexpr UINT kFolderTreeId = 1;
constexpr UINT kMessageGridId = 2;

// A strip of solid squares of the side given, one per colour.
void FillImages(CLxToolBarImages& strip, int side, std::initializer_list<COLORREF> colors)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // One cell per colour lies side by side: four colours at side 16 give a bitmap 64 pixels wide
    // and 16 high.
    info.bmiHeader.biWidth = side * static_cast<int>(colors.size());
    // A negative height makes the bitmap top-down, so row 0 is the top row.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so that it can be selected back before the DC is deleted. A
    // bitmap still selected into one DC can't be selected into another, so this must happen before
    // the strip is handed on.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    int x = 0;
    for (COLORREF color : colors) {
        // The coloured square sits two pixels inside its white cell. With side 16 the second cell
        // spans x 16 to 32 and its square 18 to 30, which leaves a white rim. ETO_OPAQUE with no
        // text simply fills the rectangle with the background colour, so no brush is needed.
        const RECT rect = {x + 2, 2, x + side - 2, side - 2};
        const RECT whole = {x, 0, x + side, side};
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr);
        ::SetBkColor(dc, color);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        x += side;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The cell size is set before the strip goes in, because the bitmap holds several images and
    // its own width doesn't say how many.
    strip.SetImageSize(CSize(side, side));
    strip.AddImage(bitmap);
    ::DeleteObject(bitmap);
}

// Fills both image lists from the same four colours, so an index from 0 to 3 is valid and has the
// same colour in small and large form. Buttons added to the category's panels must stay within
// that range.
CLxRibbonCategory* AddCategory(CLxRibbonBar& ribbon, LPCTSTR name)
{
    CLxRibbonCategory* category = ribbon.AddCategory(name);
    const auto colors = {RGB(40, 110, 200), RGB(200, 80, 40), RGB(60, 160, 70), RGB(150, 90, 170)};
    FillImages(category->GetSmallImages(), 16, colors);
    FillImages(category->GetLargeImages(), 32, colors);
    return category;
}

// Passes the same index for the small and the large image, which works because AddCategory fills
// both lists alike. AddSmall gives only the small index.
void AddLarge(CLxRibbonPanel* panel, UINT id, LPCTSTR text, int image)
{
    panel->Add(new CLxRibbonButton(id, text, image, image));
}

void AddSmall(CLxRibbonPanel* panel, UINT id, LPCTSTR text, int image)
{
    panel->Add(new CLxRibbonButton(id, text, image));
}

} // namespace

// ---- Panes ----

BEGIN_MESSAGE_MAP(StudioFoldersPane, CLxDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int StudioFoldersPane::OnCreate(LPCREATESTRUCT create)
{
    // The base class must set up the bar before a child is put in it. Returning -1 from OnCreate
    // makes the creation of the pane's window fail.
    if (CLxDockingControlBar::OnCreate(create) == -1)
        return -1;
    // The tree starts with an empty rectangle, since OnSize gives it the pane's client area.
    if (!tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 0, 0), this,
                     kFolderTreeId))
        return -1;
    HTREEITEM mail = tree.InsertItem(L"Mail");
    for (LPCTSTR name : {L"Inbox", L"Drafts", L"Sent", L"Archive"})
        tree.InsertItem(name, mail);
    HTREEITEM calendars = tree.InsertItem(L"Calendars");
    tree.InsertItem(L"Work", calendars);
    tree.InsertItem(L"Home", calendars);
    // Expanding comes after the children are inserted, as a tree item without children can't be
    // expanded. Calendars stays collapsed.
    tree.Expand(mail, TVE_EXPAND);
    return 0;
}

void StudioFoldersPane::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    // A size message may arrive while the tree has no window, so the handle is checked first.
    if (tree.GetSafeHwnd() != nullptr)
        tree.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BEGIN_MESSAGE_MAP(StudioMessagesPane, CLxDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

int StudioMessagesPane::OnCreate(LPCREATESTRUCT create)
{
    if (CLxDockingControlBar::OnCreate(create) == -1)
        return -1;
    if (!grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, kMessageGridId))
        return -1;
    // The columns and rows need a grid whose window exists, so filling follows Create.
    FillStudioGrid(grid);
    return 0;
}

void StudioMessagesPane::OnSize(UINT type, int cx, int cy)
{
    CLxDockingControlBar::OnSize(type, cx, cy);
    if (grid.GetSafeHwnd() != nullptr)
        grid.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Expects a created, empty grid and is meant to run once on it, since a second call would insert
// the columns and rows again. The messages pane and the grid child of the multiple-document frame
// both use it.
void FillStudioGrid(CLxGridCtrl& grid)
{
    grid.InsertColumn(0, L"Subject", 200);
    grid.InsertColumn(1, L"Category", 100);
    grid.InsertColumn(2, L"From", 140);
    struct Message {
        LPCTSTR subject;
        LPCTSTR category;
        LPCTSTR from;
    };
    // The rows are deliberately usable in mixed order: grouping by category gathers them into
    // three under Work, three under Family and two under Reading.
    static const Message kMessages[] = {
        {L"Quarterly figures", L"Work", L"Ada"}, {L"Holiday photos", L"Family", L"Ben"},
        {L"Team lunch", L"Work", L"Cleo"},       {L"Birthday", L"Family", L"Dan"},
        {L"Newsletter", L"Reading", L"Press"},   {L"Design review", L"Work", L"Eve"},
        {L"Book club", L"Reading", L"Fay"},      {L"Garden plans", L"Family", L"Gus"},
    };
    for (const Message& message : kMessages) {
        // The count matches the three columns inserted above, and an item's index is its column's
        // index. A new column needs a change here and in the values set below.
        CLxGridRow* row = grid.CreateRow(3);
        row->GetItem(0)->SetValue(COleVariant(message.subject), FALSE);
        row->GetItem(1)->SetValue(COleVariant(message.category), FALSE);
        row->GetItem(2)->SetValue(COleVariant(message.from), FALSE);
        grid.AddRow(row, FALSE);
    }
    grid.EnableGroupByBox(TRUE);
    // Column 1 is Category. The layout is adjusted once afterwards, when the rows and the grouping
    // are both in place.
    grid.InsertGroupColumn(0, 1);
    grid.AdjustLayout();
}

// Adds a working week of appointments relative to the date given, which must be a Monday at
// midnight because the entries' days and times are added straight to it.
void FillStudioPlanner(CLxPlannerManagerCtrl& planner, const COleDateTime& monday)
{
    struct Entry {
        // Days after the Monday, so 0 is Monday and 4 is Friday.
        int day;
        int hour;
        int minute;
        int minutes;
        LPCTSTR text;
    };
    static const Entry kEntries[] = {
        {0, 9, 0, 60, L"Standup"},
        {0, 13, 30, 90, L"Design review"},
        {1, 10, 10, 110, L"Customer call"},
        {1, 15, 0, 30, L"Dentist"},
        {2, 8, 30, 60, L"Gym"},
        {2, 11, 0, 120, L"Workshop"},
        {3, 12, 0, 60, L"Team lunch"},
        {4, 9, 30, 45, L"Planning"},
        {4, 16, 0, 60, L"Book club"},
    };
    for (const Entry& entry : kEntries) {
        auto* appointment = new CLxAppointment;
        // For {1, 10, 10, 110} the start is Tuesday 10:10 and the end, 110 minutes later, is
        // 12:00. The span accepts minute counts above 59, so lengths need no splitting into hours.
        const COleDateTime start = monday + COleDateTimeSpan(entry.day, entry.hour, entry.minute, 0);
        appointment->SetInterval(start, start + COleDateTimeSpan(0, 0, entry.minutes, 0));
        appointment->SetDescription(entry.text);
        planner.AddAppointment(appointment, TRUE, FALSE);
    }
    // Moves the planner to the date the entries were built from, so that they fall in the period
    // shown.
    planner.SetDate(monday, TRUE);
}

// ---- The parts around the client area ----

BOOL StudioParts::Create(CFrameWnd* frame, CLxDockSite& site, CLxDockManager& dockManager)
{
    // The ribbon comes first and the panes last, after the dock edges are enabled and the
    // auto-hide strips exist. A failure stops the sequence and is passed up to the frame's
    // CreateStudio, which gives up too.
    if (!CreateRibbon(frame, site))
        return FALSE;
    // Panes dock on every edge; the strips of auto-hidden panes go along the four edges.
    dockManager.enabledDockEdges = kBarAlignAny;
    for (DWORD edge : {kBarAlignLeft, kBarAlignTop, kBarAlignRight, kBarAlignBottom}) {
        auto* strip = new CLxAutoHideDockBar;
        if (!strip->CreateDockBar(edge | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), frame, 0))
            return FALSE;
    }
    return CreatePanes(frame);
}

BOOL StudioParts::CreateRibbon(CFrameWnd* frame, CLxDockSite& site)
{
    if (!ribbon.Create(frame))
        return FALSE;
    // Both frames pass themselves as the frame and as the dock site, so this code serves either
    // kind.
    site.DockControlBar(&ribbon);

    auto* button = new CLxRibbonMainButton;
    FillImages(button->images, 24, {RGB(30, 90, 180)});
    button->SetKeys(L"F");
    ribbon.SetApplicationButton(button);
    CLxRibbonMainPanel* menu = ribbon.AddMainCategory(L"File");
    // The menu buttons below give -1 for the small image and 0 or 1 for the large one, so only the
    // large list is filled, with two images.
    FillImages(ribbon.GetMainCategory()->GetLargeImages(), 32, {RGB(40, 110, 200), RGB(200, 80, 40)});
    menu->Add(new CLxRibbonButton(ID_STUDIO_NEW, L"&New", -1, 0));
    menu->Add(new CLxRibbonButton(ID_STUDIO_OPEN, L"&Open", -1, 1));
    menu->Add(new CLxRibbonButton(ID_STUDIO_SAVE, L"&Save", -1, 0));
    menu->Add(new CLxRibbonButton(ID_FILE_PRINT_PREVIEW, L"Print Pre&view", -1, 1));
    menu->AddRecentFilesList(L"Recent Mailboxes");
    menu->AddToBottom(new CLxRibbonButton(ID_STUDIO_OPTIONS, L"Options"));
    menu->AddToBottom(new CLxRibbonButton(ID_STUDIO_EXIT, L"Exit"));

    // The backstage pages carry command ids of their own, which no handler of the application serves.
    auto* backstage = new CLxRibbonBackstageViewPanel;
    backstage->AddView(ID_STUDIO_INFO_PAGE, L"&Info",
                       new CLxRibbonBackstageViewItemForm(IDD_STUDIO_INFO, RUNTIME_CLASS(CLxDialog)));
    backstage->AddView(ID_STUDIO_RECENT_PAGE, L"&Recent",
                       new CLxRibbonBackstageViewItemForm(CLxRibbonBackstagePageRecent::templateId,
                                                          RUNTIME_CLASS(CLxRibbonBackstagePageRecent)));
    // The same id as the Options button at the foot of the menu, so either one raises the same
    // command.
    backstage->AddCommand(ID_STUDIO_OPTIONS, L"Options");
    ribbon.SetBackstagePanel(backstage);

    CLxRibbonCategory* home = AddCategory(ribbon, L"&Home");
    CLxRibbonPanel* clipboard = home->AddPanel(L"Clipboard");
    AddLarge(clipboard, ID_STUDIO_PASTE, L"Paste", 0);
    AddSmall(clipboard, ID_STUDIO_CUT, L"Cut", 1);
    AddSmall(clipboard, ID_STUDIO_COPY, L"Copy", 2);
    CLxRibbonPanel* font = home->AddPanel(L"Font");
    AddSmall(font, ID_STUDIO_BOLD, L"Bold", 0);
    AddSmall(font, ID_STUDIO_ITALIC, L"Italic", 1);
    AddSmall(font, ID_STUDIO_UNDERLINE, L"Underline", 2);
    CLxRibbonPanel* editing = home->AddPanel(L"Editing");
    AddLarge(editing, ID_STUDIO_FIND, L"Find", 3);
    AddLarge(editing, ID_STUDIO_REPLACE, L"Replace", 1);
    CLxRibbonPanel* mail = home->AddPanel(L"Mail");
    // New Message and Save Message reuse the ids of New and Save in the File menu. They differ
    // only in caption and picture, and a handler can't tell which was clicked.
    AddLarge(mail, ID_STUDIO_NEW, L"New Message", 2);
    AddLarge(mail, ID_STUDIO_SAVE, L"Save Message", 0);

    CLxRibbonCategory* view = AddCategory(ribbon, L"&View");
    CLxRibbonPanel* planner = view->AddPanel(L"Arrange");
    AddLarge(planner, ID_STUDIO_DAY, L"Day", 0);
    AddLarge(planner, ID_STUDIO_WEEK, L"Week", 1);
    AddLarge(planner, ID_STUDIO_MONTH, L"Month", 2);
    CLxRibbonPanel* panes = view->AddPanel(L"Panes");
    // Nothing sets the check marks here. StudioParts::OnCmdMsg sets them from the panes'
    // visibility and toggles the pane when a box is clicked.
    panes->Add(new CLxRibbonCheckBox(ID_STUDIO_FOLDERS, L"Folders"));
    panes->Add(new CLxRibbonCheckBox(ID_STUDIO_MESSAGES, L"Messages"));
    CLxRibbonPanel* zoom = view->AddPanel(L"Zoom");
    AddLarge(zoom, ID_STUDIO_ZOOM, L"Zoom", 3);

    // Both commands already have buttons in the categories added above.
    CArray<UINT, UINT> quickAccess;
    quickAccess.Add(ID_STUDIO_SAVE);
    quickAccess.Add(ID_STUDIO_PASTE);
    ribbon.SetQuickAccessCommands(quickAccess);
    return TRUE;
}

// Returns null for a command that belongs to no pane, which callers must test for.
CLxDockingControlBar* StudioParts::PaneOfCommand(UINT id)
{
    if (id == ID_STUDIO_FOLDERS)
        return &folders;
    return id == ID_STUDIO_MESSAGES ? &messages : nullptr;
}

// Stands ahead of the frame's own command routing: it enables the ribbon's commands, records those
// that are issued and toggles the panes. Returning FALSE lets the frame carry on with its normal
// routing, while TRUE ends it.
BOOL StudioParts::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // MFC passes a non-null handlerInfo when it only asks who would handle a command. Such a query
    // must not be recorded or toggle a pane.
    if (!IsRibbonCommand(id) || handlerInfo != nullptr)
        return FALSE;
    CLxDockingControlBar* pane = PaneOfCommand(id);
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr) {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        // MFC disables a command for which it finds no handler, so the commands served here are
        // enabled explicitly.
        cmdUI->Enable(TRUE);
        if (pane != nullptr)
            cmdUI->SetCheck(pane->GetSafeHwnd() != nullptr && pane->IsVisible() ? 1 : 0);
        return TRUE;
    }
    if (code != static_cast<int>(CN_COMMAND))
        return FALSE;
    // The id is recorded before any pane is toggled, and pane commands are recorded as well. With
    // Folders visible, one click appends its id and hides the pane, and the next update clears its
    // check mark.
    commands.push_back(id);
    if (pane != nullptr && pane->GetSafeHwnd() != nullptr)
        pane->ShowControlBar(!pane->IsVisible(), FALSE, TRUE);
    return TRUE;
}

BOOL StudioParts::CreatePanes(CFrameWnd* frame)
{
    // The alignment in each style matches the edge the pane is docked to below. If Folders can't
    // be created, Messages isn't attempted.
    if (!folders.CreatePaneAtRect(L"Folders", frame, CRect(0, 0, 200, 200), TRUE, kFoldersPaneId,
                                  WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, kPaneAbilities) ||
        !messages.CreatePaneAtRect(L"Messages", frame, CRect(0, 0, 400, 230), TRUE, kMessagesPaneId,
                                   WS_CHILD | WS_VISIBLE | kBarAlignBottom, 0x20, kPaneAbilities))
        return FALSE;
    for (CLxDockingControlBar* pane :
         {static_cast<CLxDockingControlBar*>(&folders), static_cast<CLxDockingControlBar*>(&messages)}) {
        pane->SetMinSize(CSize(60, 60));
        pane->SetEnabledAlignment(kBarAlignAny);
    }
    // Folders docks first, and Messages only if that succeeds.
    return folders.DockToFrameWindow(kBarAlignLeft) && messages.DockToFrameWindow(kBarAlignBottom);
}

// ---- The single-document frame ----

BEGIN_MESSAGE_MAP(StudioPlannerView, CLxPlannerManagerView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

BOOL StudioPlannerView::OnPreparePrinting(CPrintInfo* info)
{
    if (CLxPlannerManagerView::OnPreparePrinting(info))
        return TRUE;
    // When the base class can't prepare a printer DC, a screen DC takes its place, so the preview
    // still has a device to measure pages against. Printing is refused only if this fails as well.
    info->m_pd.hDC = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    return info->m_pd.hDC != nullptr;
}

void StudioPlannerView::OnFilePrintPreview()
{
    DoPrintPreview(this, RUNTIME_CLASS(CLxPrintPreviewView), nullptr);
}

BOOL StudioFrame::CreateStudio(const CRect& rect)
{
    if (!Create(nullptr, L"Mailbox Studio", WS_OVERLAPPEDWINDOW, rect))
        return FALSE;
    // An MFC view deletes itself when its window is destroyed, so it has to come from new and must
    // not be deleted here.
    view = new StudioPlannerView;
    // The frame's layout looks for a child with the id AFX_IDW_PANE_FIRST and gives it the space
    // the bars leave. That is why an empty rectangle is enough.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, nullptr))
        return FALSE;
    SetActiveView(view, FALSE);
    Planner().SetType(PlannerViewType::Week, FALSE);
    // 4 March 2024 is a Monday, as FillStudioPlanner requires, and a fixed date keeps the contents
    // the same on each run.
    FillStudioPlanner(Planner(), COleDateTime(2024, 3, 4, 0, 0, 0));
    if (!parts.Create(this, *this, GetDockManager()))
        return FALSE;
    // Runs last, so that the view is fitted around the ribbon and the docked panes.
    RecalcLayout();
    return TRUE;
}

BOOL StudioFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The parts are asked first. A command they claim never reaches the base class, and so never
    // reaches the active view through it.
    return parts.OnCmdMsg(id, code, extra, handlerInfo) || CLxFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- The multiple-document frame ----

BOOL StudioMDIFrame::CreateStudio(const CRect& rect)
{
    if (!Create(nullptr, L"Mailbox Studio", WS_OVERLAPPEDWINDOW, rect))
        return FALSE;
    // Unlike in the single-document frame, the ribbon and panes are made before the client
    // windows.
    if (!parts.Create(this, *this, GetDockManager()))
        return FALSE;
    plannerChild = new StudioChild;
    gridChild = new StudioChild;
    // The planner's parent is the child frame, so it is created only if that succeeded. Its pane
    // id makes it fill the child frame.
    if (!plannerChild->Create(nullptr, L"Calendar", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, this) ||
        !plannerChild->planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), plannerChild, AFX_IDW_PANE_FIRST))
        return FALSE;
    // In the day view only Monday's two entries are in the period set: Standup at 9:00 and Design
    // review at 13:30.
    plannerChild->planner.SetType(PlannerViewType::Day, FALSE);
    FillStudioPlanner(plannerChild->planner, COleDateTime(2024, 3, 4, 0, 0, 0));
    if (!gridChild->Create(nullptr, L"Messages", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, this) ||
        !gridChild->grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), gridChild, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The same eight rows as in the Messages pane, so this frame holds them in two separate grids.
    FillStudioGrid(gridChild->grid);
    CLxMDITabOptions tabs;
    // Read only here, so tabGroups must be set before CreateStudio is called to have an effect.
    if (tabGroups)
        EnableMDITabbedGroups(TRUE, tabs);
    else
        EnableMDITabs(TRUE, tabs);
    RecalcLayout();
    return TRUE;
}

BOOL StudioMDIFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // As in the single-document frame, commands claimed by the parts don't go on to the base class
    // or the active child.
    return parts.OnCmdMsg(id, code, extra, handlerInfo) || CLxMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}
