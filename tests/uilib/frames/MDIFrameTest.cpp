// A library MDI frame opened with three documents through the multi-document template: document tabs driven by
// the mouse and the keyboard, tab groups made by dragging tabs, detached frames, the saved arrangement read back
// into a new frame, the menu bar's buttons of a maximised child and the tab context menu of a tabbed pane.
#include "FrameFixture.h"
#include "MDIFrameTestResource.h"
#include "PaneMouse.h"

#include "framework/OleClientItem.h"
#include "framework/OleServerDoc.h"
#include "tests/HostWindow.h"
#include "tests/InputWait.h"
#include "tests/ScopedLook.h"
#include "tests/TestSupport.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/controls/TreeCtrl.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingLinks.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/RecentDockInfo.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/SmartDockingMarker.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/foundation/Registry.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/frames/FrameMenu.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FullScreenImpl.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/frames/NavigatorServices.h"
#include "uilib/frames/SplitterWnd.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kMdiBarTop = 0x2000;
constexpr UINT kMdiMenuBarId = 0xE806;
const wchar_t* const kMdiDocuments[] = {L"C:\\notes\\alpha.txt", L"C:\\notes\\bravo.txt", L"C:\\notes\\charlie.txt"};

// A document opened by name without reading a file.
class CMdiTestDoc : public CDocument {
    DECLARE_DYNCREATE(CMdiTestDoc)
public:
    BOOL OnOpenDocument(LPCTSTR) override { return TRUE; }
};

IMPLEMENT_DYNCREATE(CMdiTestDoc, CDocument)

// The application's MDI frame: a menu bar, and documents reopened by name through the template.
class CMdiTestFrame : public CLxMDIFrameWnd {
    DECLARE_DYNCREATE(CMdiTestFrame)
public:
    CLxMDIChildWnd* OnCreateNewDocumentRequest(const CString& name, CObject* object) override;
    void AllowTabbedDocuments(BOOL allow) { m_bTabbedDocumentsAllowed = allow; }
    // While positive, each tab window asked for is one whose window cannot be made.
    CLxTabWnd* CreateMDITabWnd() override
    {
        class UnmadeTabWnd : public CLxTabWnd {
            BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
        };
        if (failingTabWindows <= 0)
            return CLxMDIFrameWnd::CreateMDITabWnd();
        --failingTabWindows;
        return new UnmadeTabWnd;
    }
    int failingTabWindows = 0;

    CLxMenuBar menuBar;
    static CMultiDocTemplate* docTemplate;
    // Menu ids the menu bar reported as rebuilt from their menus.
    std::vector<WPARAM> menuResets;
    // Tab tooltip requests and tab selection changes that reached the frame.
    int tooltipRequests = 0;
    int selectionChanges = 0;
    // While set, the frame's own system-command handler takes each command and records it.
    BOOL interceptSysCommands = FALSE;
    std::vector<UINT> sysCommands;
    // Context menus passed on to the default handling (which opens the system menu on the caption).
    int defaultContextMenus = 0;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
            ++defaultContextMenus;
        return CLxMDIFrameWnd::DefWindowProc(message, wParam, lParam);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam)
    {
        if (!interceptSysCommands) {
            CLxMDIFrameWnd::OnSysCommand(command, lParam);
            return;
        }
        sysCommands.push_back(command & 0xFFF0);
    }
    afx_msg LRESULT OnResetMenu(WPARAM wParam, LPARAM)
    {
        menuResets.push_back(wParam);
        return 0;
    }
    afx_msg LRESULT OnTabToolTip(WPARAM, LPARAM)
    {
        ++tooltipRequests;
        return 0;
    }
    afx_msg LRESULT OnTabSelection(WPARAM, LPARAM)
    {
        ++selectionChanges;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

CMultiDocTemplate* CMdiTestFrame::docTemplate = nullptr;

IMPLEMENT_DYNCREATE(CMdiTestFrame, CLxMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMdiTestFrame, CLxMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_SYSCOMMAND()
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETMENU, OnResetMenu)
    ON_REGISTERED_MESSAGE(LXM_ON_GET_TAB_TOOLTIP, OnTabToolTip)
    ON_REGISTERED_MESSAGE(LXM_CHANGE_TAB_SELECTION, OnTabSelection)
END_MESSAGE_MAP()

int CMdiTestFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLxMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_bDetached)
        return 0;
    if (!menuBar.CreateBar(this, WS_CHILD | WS_VISIBLE | kMdiBarTop, kMdiMenuBarId))
        return -1;
    DockControlBar(&menuBar);
    return 0;
}

CLxMDIChildWnd* CMdiTestFrame::OnCreateNewDocumentRequest(const CString& name, CObject* object)
{
    if (m_bDetached)
        return CLxMDIFrameWnd::OnCreateNewDocumentRequest(name, object);
    CDocument* doc = docTemplate != nullptr ? docTemplate->OpenDocumentFile(name) : nullptr;
    POSITION pos = doc != nullptr ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos != nullptr ? doc->GetNextView(pos) : nullptr;
    return view != nullptr ? DYNAMIC_DOWNCAST(CLxMDIChildWnd, view->GetParentFrame()) : nullptr;
}

class MDIFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + FramesApp().m_pszRegistryKey);
        CLxPopupMenu::AnimationType = 0;
        CMdiTestFrame::docTemplate = docTemplate = new CMultiDocTemplate(
            IDR_MDITEST_DOC, RUNTIME_CLASS(CMdiTestDoc), RUNTIME_CLASS(CLxMDIChildWnd), RUNTIME_CLASS(CFrameTestView));
        FramesApp().AddDocTemplate(docTemplate);
        OpenFrame();
    }

    void TearDown() override
    {
        FramesApp().m_answers.clear();
        CloseFrames();
        FramesApp().m_templateList.RemoveAll();
        delete docTemplate;
        CMdiTestFrame::docTemplate = docTemplate = nullptr;
    }

    void OpenFrame(BOOL withDocuments = TRUE)
    {
        frame = new CMdiTestFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MDITEST_FRAME));
        FramesApp().m_pMainWnd = frame;
        frame->SetWindowPos(nullptr, 40, 40, 640, 420, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        if (withDocuments) {
            for (const wchar_t* path : kMdiDocuments)
                ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(path));
        }
        PumpThroughAppLoop();
    }

    // Destroys the frame with its documents open (no longer the application's main window).
    // Maximises the active child, so that the menu bar shows its system-menu button, and answers that button.
    CLxToolbarSystemMenuButton* MaximiseActiveChild(CMDIChildWnd*& child)
    {
        child = frame->MDIGetActive();
        if (child == nullptr)
            return nullptr;
        frame->MDIMaximize(child);
        PumpThroughAppLoop();
        return frame->menuBar.GetSystemMenuButton();
    }
    void DestroyFrameWithItsDocumentsOpen()
    {
        FramesApp().m_pMainWnd = nullptr;
        const HWND handle = frame->GetSafeHwnd();
        frame->DestroyWindow();
        frame = nullptr;
        PumpThroughAppLoop();
        ASSERT_FALSE(::IsWindow(handle));
    }

    void CloseFrames()
    {
        FramesApp().m_pMainWnd = nullptr;
        std::vector<HWND> frames;
        for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;) {
            auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
            if (mdi != nullptr)
                frames.push_back(mdi->GetSafeHwnd());
        }
        for (HWND handle : frames) {
            if (::IsWindow(handle))
                ::SendMessageW(handle, WM_CLOSE, 0, 0);
        }
        frame = nullptr;
        PumpThroughAppLoop();
    }

    void EnableGroups(BOOL detaching = FALSE, int closeMode = 1)
    {
        CLxMDITabOptions options;
        options.m_nCloseButtonMode = closeMode;
        frame->GetClientArea().m_bDetachingEnabled = detaching;
        frame->EnableMDITabbedGroups(TRUE, options);
        frame->RecalcLayout(TRUE);
        PumpThroughAppLoop();
    }

    static constexpr UINT kOutputPaneId = 0x3101;
    // Makes the fixture's "Output" pane, which it keeps until the frames are closed, and docks it in the frame.
    bool DockOutputPane()
    {
        pane = std::make_unique<CLxDockingControlBar>();
        if (!pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 200, 150), TRUE, kOutputPaneId)) {
            ADD_FAILURE() << "the pane is not made";
            return false;
        }
        pane->SetEnabledAlignment(kBarAlignAny);
        frame->DockControlBar(pane.get());
        return true;
    }
    // The fixture's "Output" and "Search" panes docked and joined in one tabbed pane: that pane, or nullptr.
    CLxBaseTabbedBar* DockOutputAndSearchAsTabs()
    {
        if (!DockOutputPane())
            return nullptr;
        secondPane = std::make_unique<CLxDockingControlBar>();
        if (!secondPane->CreatePaneAtRect(L"Search", frame, CRect(0, 0, 200, 150), TRUE, kOutputPaneId + 1)) {
            ADD_FAILURE() << "the second pane is not made";
            return nullptr;
        }
        secondPane->SetEnabledAlignment(kBarAlignAny);
        frame->DockControlBar(secondPane.get());
        if (secondPane->AttachToTabbedPane(pane.get(), 1, TRUE, nullptr) != secondPane.get()) {
            ADD_FAILURE() << "the second pane is not attached as a tab";
            return nullptr;
        }
        return pane->GetParentTabbedBar();
    }
    // The docked "Output" pane shown as a tabbed document: the child that holds it, or nullptr.
    CLxMDIChildWnd* OutputPaneAsTabbedDocument()
    {
        if (!DockOutputPane())
            return nullptr;
        CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(pane.get());
        EXPECT_NE(nullptr, child);
        PumpThroughAppLoop();
        EXPECT_EQ(child, pane->GetParent());
        return child != nullptr && pane->GetParent() == child ? child : nullptr;
    }

    CLxMainClientAreaWnd& Client() { return frame->GetClientArea(); }
    CLxTabWnd* Group(size_t index) { return Client().TabGroups().at(index); }
    // The last detached frame of the frame list, or null.
    static CLxMDIFrameWnd* DetachedFrame()
    {
        CLxMDIFrameWnd* detached = nullptr;
        for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;) {
            auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
            if (mdi != nullptr && mdi->IsDetached())
                detached = mdi;
        }
        return detached;
    }
    HWND ActiveChild() { return frame->MDIGetActive() != nullptr ? frame->MDIGetActive()->GetSafeHwnd() : nullptr; }

    CString Label(CLxTabWnd* group, int index)
    {
        CString label;
        group->GetTabLabel(index, label);
        return label;
    }

    // A mouse message at a client point of a window, with the cursor there, through its window procedure.
    static void MouseAt(CWnd* window, UINT message, CPoint client, WPARAM flags = 0)
    {
        CPoint screen = client;
        window->ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        window->SendMessage(message, flags, MAKELPARAM(client.x, client.y));
    }

    static CPoint TabCenter(CLxTabWnd* group, int index)
    {
        CRect rect;
        EXPECT_TRUE(group->GetTabRect(index, rect));
        return rect.CenterPoint();
    }

    // Drags the first group's first tab to the group's right edge, which gives it a second group of its own.
    void SplitOffTheFirstTab()
    {
        CLxTabWnd* first = Group(0);
        CRect window;
        first->GetWindowRect(window);
        DragTab(first, 0, CPoint(window.right - 10, window.CenterPoint().y));
        ASSERT_EQ(2u, Client().TabGroups().size());
    }

    // Presses a tab, moves to a screen point in two steps and releases there.
    static void DragTab(CLxTabWnd* group, int index, CPoint screenTarget)
    {
        MouseAt(group, WM_LBUTTONDOWN, TabCenter(group, index), MK_LBUTTON);
        ASSERT_EQ(group->GetSafeHwnd(), ::GetCapture());
        CPoint start = TabCenter(group, index);
        group->ClientToScreen(&start);
        for (CPoint screen : {CPoint((start.x + screenTarget.x) / 2, (start.y + screenTarget.y) / 2), screenTarget}) {
            CPoint client = screen;
            group->ScreenToClient(&client);
            MouseAt(group, WM_MOUSEMOVE, client, MK_LBUTTON);
        }
        CPoint client = screenTarget;
        group->ScreenToClient(&client);
        MouseAt(group, WM_LBUTTONUP, client);
        PumpThroughAppLoop();
    }

    static CRect ScreenPages(CLxTabWnd* group)
    {
        CRect pages = group->GetPagesRect();
        group->ClientToScreen(pages);
        return pages;
    }

    // Prints a window and its visible descendants, bottom of the Z order first, each at its place (each window
    // into a picture of its own first: a window's print expects its own origin).
    static void PrintTree(HWND window, HDC dc, const CRect& root)
    {
        if (!::IsWindowVisible(window))
            return;
        CRect rect;
        ::GetWindowRect(window, &rect);
        if (rect.IsRectEmpty())
            return;
        TestSurface own(rect.Width(), rect.Height(), RGB(255, 255, 255));
        ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(own.Dc().GetSafeHdc()),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        ::BitBlt(dc, rect.left - root.left, rect.top - root.top, rect.Width(), rect.Height(), own.Dc().GetSafeHdc(), 0,
                 0, SRCCOPY);
        HWND first = ::GetWindow(window, GW_CHILD);
        for (HWND child = first != nullptr ? ::GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
             child = ::GetWindow(child, GW_HWNDPREV))
            PrintTree(child, dc, root);
    }

    // The window's picture saved as a PNG; each tab group's strip must show something besides the white pages.
    static void SaveWindowPicture(CLxMDIFrameWnd* window, const char* name)
    {
        CRect rect;
        window->GetWindowRect(rect);
        TestSurface surface(rect.Width(), rect.Height(), RGB(255, 255, 255));
        PrintTree(window->GetSafeHwnd(), surface.Dc().GetSafeHdc(), rect);
        EXPECT_TRUE(surface.SavePng(name));
        for (CLxTabWnd* group : window->GetClientArea().TabGroups()) {
            CRect strip = group->GetTabsAreaRect();
            group->ClientToScreen(strip);
            strip.OffsetRect(-rect.left, -rect.top);
            ASSERT_FALSE(strip.IsRectEmpty());
            EXPECT_LT(surface.CountColor(strip, RGB(255, 255, 255)), strip.Width() * strip.Height()) << name;
        }
    }

    CMultiDocTemplate* docTemplate = nullptr;
    CMdiTestFrame* frame = nullptr;
    std::unique_ptr<CLxDockingControlBar> pane;
    std::unique_ptr<CLxDockingControlBar> secondPane;
    std::unique_ptr<CLxDockingControlBar> thirdPane;
};

} // namespace

TEST_F(MDIFrameTest, TemplateOpensEachDocumentInAChildOfTheFrame)
{
    int children = 0;
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children += DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr ? 1 : 0;
    EXPECT_EQ(3, children);
    ASSERT_NE(nullptr, frame->MDIGetActive());
    EXPECT_EQ(CString(L"charlie.txt"), frame->MDIGetActive()->GetActiveDocument()->GetTitle());
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(frame, child->m_pMDIFrame);
    // The document type's menu is on the menu bar while its child is active.
    EXPECT_EQ(docTemplate->m_hMenuShared, frame->menuBar.GetHMenu());
    EXPECT_EQ(nullptr, ::GetMenu(frame->GetSafeHwnd()));
}

namespace {

// Records, at each document frame's WM_DESTROY, what the MDI client answers for its active child.
struct ClosingChildProbe {
    static HWND client;
    static std::vector<std::pair<HWND, WNDPROC>> procs;
    static std::vector<HWND> activeSeen;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        WNDPROC previous = nullptr;
        for (const auto& entry : procs) {
            if (entry.first == hwnd)
                previous = entry.second;
        }
        if (message == WM_DESTROY)
            activeSeen.push_back(reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0)));
        return ::CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
};
HWND ClosingChildProbe::client = nullptr;
std::vector<std::pair<HWND, WNDPROC>> ClosingChildProbe::procs;
std::vector<HWND> ClosingChildProbe::activeSeen;

int WindowListEntries(HMENU menu)
{
    int entries = 0;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + 16)
            ++entries;
    }
    return entries;
}

} // namespace

// A layout of the MDI frame has every docked bar lay out its content, and every floating frame fit its bar, before
// the bars and the client area are placed.
TEST_F(MDIFrameTest, RecalcLayout_LaysOutEachBarsContentAndEachFloatingFrame)
{
    XDockedAndFloatingStrips bars;
    bars.Create(frame);
    ASSERT_FALSE(HasFatalFailure());
    CCountingStrip& docked = bars.docked;
    frame->RecalcLayout(TRUE);
    EXPECT_EQ(1, docked.adjusted);
    EXPECT_EQ(1, bars.floating.placed);
    CRect client;
    frame->GetClientRect(client);
    const auto inFrame = [&](HWND window) {
        CRect rect;
        ::GetWindowRect(window, rect);
        frame->ScreenToClient(rect);
        return rect;
    };
    const CRect strip = inFrame(docked.GetSafeHwnd());
    EXPECT_EQ(client.bottom, strip.bottom);
    EXPECT_EQ(strip.top, inFrame(frame->m_hWndMDIClient).bottom);
}

// A plain resize lays the bars out around the client area; dragged as an outline (full-window dragging off) the frame
// lays everything out, each bar's content too.
TEST_F(MDIFrameTest, PlainResize_LaysTheBarsContentOutOnlyWhenDraggedAsAnOutline)
{
    BOOL saved = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &saved, 0);
    CCountingStrip docked;
    ASSERT_TRUE(docked.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), frame, 0x7F10));
    docked.SetCurrentAlignment(0x8000);
    frame->DockControlBar(&docked);
    struct Case {
        const char* name;
        BOOL fullDrag;
        bool laidOut;
    };
    const Case cases[] = {{"full-window dragging", TRUE, false}, {"outline dragging", FALSE, true}};
    int width = 640;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, c.fullDrag, nullptr, 0);
        docked.adjusted = 0;
        width += 40;
        frame->SetWindowPos(nullptr, 0, 0, width, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(c.laidOut, docked.adjusted > 0);
    }
    ::SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, saved, nullptr, 0);
    docked.DestroyWindow();
}

// A bar that counts its paints.
class CPaintCountingStrip : public CCountingStrip {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        paints += message == WM_PAINT ? 1 : 0;
        return CCountingStrip::WindowProc(message, wParam, lParam);
    }
    int paints = 0;
};

// The window whose frame paints (WM_NCPAINT) a thread hook counts.
HWND s_paintedWindow = nullptr;
int s_paintsSeen = 0;

LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->hwnd == s_paintedWindow && sent->message == WM_NCPAINT)
        ++s_paintsSeen;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A change of look redraws the floating frames at once; so does an activation from the taskbar, with the frame and
// its bars, but only while the workspace lets the frame use the taskbar.
TEST_F(MDIFrameTest, LookChangeAndTaskbarActivation_RedrawTheFloatingFramesAtOnce)
{
    CLxWorkspace workspace;
    CPaintCountingStrip docked;
    CPaintCountingStrip floating;
    UINT id = 0x7F10;
    for (CPaintCountingStrip* bar : {&docked, &floating}) {
        ASSERT_TRUE(bar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), frame, id++));
        bar->SetCurrentAlignment(0x8000);
        frame->DockControlBar(bar);
    }
    ASSERT_TRUE(floating.FloatControlBar(CRect(200, 200, 400, 260), 0, true));
    frame->RecalcLayout();
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return docked.paints > 0; }));
    PumpAppMessages(50);
    const HWND miniFrame = floating.GetParentMiniFrame()->GetSafeHwnd();
    s_paintedWindow = miniFrame;
    s_paintsSeen = 0;
    const HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    struct Case {
        const char* name;
        UINT message;
        BOOL taskbarTabs;
        bool floatingRedrawn;
        int dockedRedrawn; // -1: not looked at
    };
    const Case cases[] = {
        {"look change", ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ"), TRUE, true, -1},
        {"taskbar activation", CLxMDIFrameWnd::LXM_ON_AFTER_TASKBAR_ACTIVATE, TRUE, true, 1},
        {"taskbar activation, taskbar tabs off", CLxMDIFrameWnd::LXM_ON_AFTER_TASKBAR_ACTIVATE, FALSE, false, 0},
    };
    ASSERT_TRUE(g_globalUiData.isWin7OrLater);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.taskbarTabs = c.taskbarTabs;
        docked.paints = 0;
        s_paintsSeen = 0;
        frame->SendMessage(c.message, 0, 0);
        EXPECT_EQ(c.floatingRedrawn, s_paintsSeen > 0);
        if (c.dockedRedrawn >= 0) {
            EXPECT_EQ(c.dockedRedrawn == 1, docked.paints > 0);
        }
    }
    ::UnhookWindowsHookEx(hook);
    floating.DestroyWindow();
    docked.DestroyWindow();
}

// A change of look reaches the docked panes' controls too: a tree in a docked pane that follows the look takes the
// new look's background.
TEST_F(MDIFrameTest, LookChangeReachesTheControlsOfADockedPane)
{
    ASSERT_TRUE(DockOutputPane());
    CLxTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 20, 100, 100), pane.get(), 0x3201));
    tree.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    ASSERT_EQ(static_cast<COLORREF>(-1), tree.GetBkColor()) << "the default look leaves the system colour";
    ScopedLook look(RUNTIME_CLASS(CLxVisualManager2007));
    const COLORREF background = CLxVisualManager::GetInstance()->GetTreeBackgroundColor(nullptr, FALSE, FALSE);
    ASSERT_NE(static_cast<COLORREF>(-1), background);
    EXPECT_EQ(background, tree.GetBkColor());
}

// The navigator's popup moves the activation while it creates itself: the frame takes no notice of that, not even
// to take the focus.
class CreatingPopupServices : public CLxNavigatorServices {
public:
    BOOL IsPopupWindowBeingCreated(CWnd* window) override
    {
        return window != nullptr && window->GetSafeHwnd() == creating;
    }
    HWND creating = nullptr;
};

TEST_F(MDIFrameTest, ActivationByANavigatorPopupCreatingItselfIsIgnored)
{
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 60), nullptr, 0));
    CreatingPopupServices services;
    CLxNavigatorServices* previous = LxSetNavigatorServices(&services);
    struct Case {
        const char* name;
        bool creating;
        bool focusStays;
    };
    for (const Case& c : {Case{"popup creating itself", true, true}, Case{"popup created", false, false}}) {
        SCOPED_TRACE(c.name);
        popup.SetForegroundWindow();
        popup.SetFocus();
        ASSERT_EQ(popup.GetSafeHwnd(), ::GetFocus());
        services.creating = c.creating ? popup.GetSafeHwnd() : nullptr;
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(popup.GetSafeHwnd()));
        EXPECT_EQ(c.focusStays, ::GetFocus() == popup.GetSafeHwnd());
    }
    LxSetNavigatorServices(previous);
    popup.DestroyWindow();
}

// A frame destroyed with its documents open: the system's MDI client goes before them and frees its list, which
// must not be read again (it renumbered and listed windows that the freed memory named).
TEST_F(MDIFrameTest, AFrameDestroyedWithItsDocumentsOpenForgetsThemWithItsClient)
{
    const HMENU windowMenu = frame->GetWindowMenuPopup(docTemplate->m_hMenuShared);
    ASSERT_NE(nullptr, windowMenu);
    ASSERT_EQ(3, WindowListEntries(windowMenu)) << "the client lists its documents in the window menu";
    ClosingChildProbe::client = frame->m_hWndMDIClient;
    ClosingChildProbe::procs.clear();
    ClosingChildProbe::activeSeen.clear();
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) == nullptr)
            continue;
        ClosingChildProbe::procs.emplace_back(child, nullptr);
        ClosingChildProbe::procs.back().second = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClosingChildProbe::Proc)));
    }
    ASSERT_EQ(3u, ClosingChildProbe::procs.size());
    ASSERT_NO_FATAL_FAILURE(DestroyFrameWithItsDocumentsOpen());
    ASSERT_EQ(3u, ClosingChildProbe::activeSeen.size());
    for (HWND active : ClosingChildProbe::activeSeen)
        EXPECT_EQ(nullptr, active) << "a destroyed client named an active child";
    EXPECT_EQ(0, WindowListEntries(windowMenu)) << "documents of a destroyed frame listed in its window menu";
    docTemplate->CloseAllDocuments(FALSE);
}

TEST_F(MDIFrameTest, AChildFramesBordersAreThoseOfATopLevelFrameOfItsStyle)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    const DWORD style = child->GetStyle();
    ASSERT_NE(0u, style & WS_CHILD);
    ASSERT_NE(0u, style & WS_THICKFRAME);
    EXPECT_EQ(g_globalUtils.GetBordersForStyle(style & ~WS_CHILD), g_globalUtils.GetWindowBorders(child));
    // Any other child window keeps the borders of a child.
    CWnd* client = CWnd::FromHandle(frame->m_hWndMDIClient);
    EXPECT_EQ(g_globalUtils.GetBordersForStyle(client->GetStyle()), g_globalUtils.GetWindowBorders(client));
}

// The frame and its menu bar go while a document type's menu is on show: the template's menu stays valid for
// the template to destroy, and the frame's default menu went with the frame.
TEST_F(MDIFrameTest, MenuBar_FrameGoneWithADocumentMenuOnShowLeavesTheTemplateItsMenu)
{
    const HMENU shared = docTemplate->m_hMenuShared;
    ASSERT_EQ(shared, frame->menuBar.GetHMenu());
    const HMENU defaultMenu = frame->m_hMenuDefault;
    ASSERT_TRUE(::IsMenu(defaultMenu));
    ASSERT_NE(shared, defaultMenu);
    ASSERT_NO_FATAL_FAILURE(DestroyFrameWithItsDocumentsOpen());
    EXPECT_TRUE(::IsMenu(shared));
    EXPECT_EQ(shared, docTemplate->m_hMenuShared);
    EXPECT_FALSE(::IsMenu(defaultMenu));
    docTemplate->CloseAllDocuments(FALSE);
}

TEST_F(MDIFrameTest, TabGroupsShowEveryChildAsATabAndAClickActivatesIt)
{
    EnableGroups();
    ASSERT_EQ(1u, Client().TabGroups().size());
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    const wchar_t* labels[] = {L"alpha.txt", L"bravo.txt", L"charlie.txt"};
    std::vector<CString> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(Label(group, i));
    for (const wchar_t* label : labels)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), CString(label))) << label;
    EXPECT_EQ(ActiveChild(), group->GetActiveWnd()->GetSafeHwnd());
    // The children cover the group's pages area without caption or frame.
    CRect pages = ScreenPages(group);
    CRect child;
    ::GetWindowRect(ActiveChild(), &child);
    EXPECT_EQ(pages, child);
    EXPECT_EQ(0, ::GetWindowLongPtrW(ActiveChild(), GWL_STYLE) & (WS_CAPTION | WS_SYSMENU));
    for (int target : {0, 2, 1}) {
        SCOPED_TRACE(target);
        const HWND expected = group->GetTabWnd(target)->GetSafeHwnd();
        // The release comes where the press was: the bold active label may move the tab meanwhile.
        const CPoint point = TabCenter(group, target);
        MouseAt(group, WM_LBUTTONDOWN, point, MK_LBUTTON);
        MouseAt(group, WM_LBUTTONUP, point);
        PumpThroughAppLoop();
        EXPECT_EQ(expected, ActiveChild());
        EXPECT_EQ(target, group->GetActiveTab());
        EXPECT_TRUE(group->m_bActiveGroup);
    }
}

TEST_F(MDIFrameTest, CtrlTabActivatesTheNeighbouringTab)
{
    EnableGroups();
    CLxTabWnd* group = Group(0);
    const int before = group->GetActiveTab();
    ASSERT_NE(nullptr, ActiveChild());
    ASSERT_TRUE(WaitForInputFocus(frame->GetSafeHwnd()));
    ::SetFocus(ActiveChild());
    PumpThroughAppLoop();
    const INPUT keys[4] = {KeyInput(VK_CONTROL, FALSE), KeyInput(VK_TAB, FALSE), KeyInput(VK_TAB, TRUE),
                           KeyInput(VK_CONTROL, TRUE)};
    for (INPUT input : keys) {
        ASSERT_EQ(1u, ::SendInput(1, &input, sizeof(INPUT)));
        PumpThroughAppLoop();
    }
    const int after = group->GetActiveTab();
    // Three tabs: either other tab is a neighbour, the strip wrapping round.
    EXPECT_NE(before, after);
    EXPECT_EQ(group->GetTabWnd(after)->GetSafeHwnd(), ActiveChild());
}

TEST_F(MDIFrameTest, TabCloseButtonClosesItsDocument)
{
    EnableGroups(FALSE, 1);
    CLxTabWnd* group = Group(0);
    const int active = group->GetActiveTab();
    CWnd* closing = group->GetTabWnd(active);
    const HWND closingHandle = closing->GetSafeHwnd();
    CRect closeRect;
    ASSERT_TRUE(group->GetTabGeometry(active, closeRect));
    ASSERT_FALSE(closeRect.IsRectEmpty());
    MouseAt(group, WM_MOUSEMOVE, closeRect.CenterPoint());
    MouseAt(group, WM_LBUTTONDOWN, closeRect.CenterPoint(), MK_LBUTTON);
    MouseAt(group, WM_LBUTTONUP, closeRect.CenterPoint());
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(closingHandle));
    EXPECT_EQ(2, group->GetTabCount());
    EXPECT_EQ(-1, group->FindTabByHwnd(closingHandle));
    int documents = 0;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos != nullptr; docTemplate->GetNextDoc(pos))
        ++documents;
    EXPECT_EQ(2, documents);
    ASSERT_NE(nullptr, ActiveChild());
    EXPECT_EQ(group->GetActiveWnd()->GetSafeHwnd(), ActiveChild());
}

// A tab dropped in the zone along a group's right or bottom edge makes a new group there; dropped on another
// group's tab strip it moves into that group, and its old group goes when it is left empty.
TEST_F(MDIFrameTest, DraggedTabsMakeNewGroupsAndMoveBetweenGroups)
{
    struct Case {
        const char* name;
        BOOL rightEdge;
        int orientation;
    };
    for (const Case& c : {Case{"side by side", TRUE, 1}, Case{"one above the other", FALSE, 2}}) {
        SCOPED_TRACE(c.name);
        if (c.orientation == 2) {
            CloseFrames();
            OpenFrame();
        }
        EnableGroups();
        CLxTabWnd* first = Group(0);
        CRect window;
        first->GetWindowRect(window);
        const CPoint zone = c.rightEdge ? CPoint(window.right - 10, window.CenterPoint().y + 40)
                                        : CPoint(window.CenterPoint().x + 40, window.bottom - 10);
        const HWND moved = first->GetActiveWnd()->GetSafeHwnd();
        DragTab(first, first->GetActiveTab(), zone);
        ASSERT_EQ(2u, Client().TabGroups().size());
        EXPECT_EQ(c.orientation, Client().m_nGroupOrientation);
        CLxTabWnd* second = Group(1);
        EXPECT_EQ(1, second->GetTabCount());
        EXPECT_EQ(moved, second->GetTabWnd(0)->GetSafeHwnd());
        EXPECT_EQ(2, first->GetTabCount());
        EXPECT_EQ(c.orientation, first->m_nResizeEdge);
        EXPECT_EQ(0, second->m_nResizeEdge);
        CRect left;
        CRect right;
        first->GetWindowRect(left);
        second->GetWindowRect(right);
        if (c.rightEdge)
            EXPECT_EQ(left.right, right.left);
        else
            EXPECT_EQ(left.bottom, right.top);
        EXPECT_EQ(moved, ActiveChild());
        // The moved child covers its new group's pages.
        CRect child;
        ::GetWindowRect(moved, &child);
        EXPECT_EQ(ScreenPages(second), child);
    }
    // Back onto the first group's strip: the document joins it and the emptied group goes.
    CLxTabWnd* first = Group(0);
    CLxTabWnd* second = Group(1);
    CRect strip = first->GetTabsAreaRect();
    first->ClientToScreen(strip);
    const CPoint onStrip(strip.right - 5, strip.CenterPoint().y);
    DragTab(second, 0, onStrip);
    ASSERT_EQ(1u, Client().TabGroups().size());
    EXPECT_EQ(3, Group(0)->GetTabCount());
    EXPECT_EQ(0, Client().m_nGroupOrientation);
}

// Closing the only document of a group removes the group: the other group takes the whole client area and its
// document covers its pages.
TEST_F(MDIFrameTest, ClosingTheLastDocumentOfAGroupGivesItsPlaceToTheOtherGroup)
{
    EnableGroups();
    ASSERT_NO_FATAL_FAILURE(SplitOffTheFirstTab());
    const HWND lone = Group(1)->GetTabWnd(0)->GetSafeHwnd();
    ::SendMessageW(lone, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_FALSE(::IsWindow(lone));
    ASSERT_EQ(1u, Client().TabGroups().size());
    CLxTabWnd* group = Group(0);
    CRect area;
    Client().GetClientRect(area);
    Client().ClientToScreen(area);
    CRect window;
    group->GetWindowRect(window);
    EXPECT_EQ(area, window);
    ASSERT_NE(nullptr, group->GetActiveWnd());
    CRect child;
    ::GetWindowRect(group->GetActiveWnd()->GetSafeHwnd(), &child);
    EXPECT_EQ(ScreenPages(group), child);
}

// Closing the only document of the active group hands the activation to the front document of the group that takes
// its place: that group's front tab and the active document agree, whichever of its tabs is in front.
TEST_F(MDIFrameTest, ClosingTheLastDocumentOfTheActiveGroupActivatesTheOtherGroupsFrontDocument)
{
    for (int front : {0, 1}) {
        SCOPED_TRACE(front);
        if (front > 0) {
            CloseFrames();
            OpenFrame();
        }
        EnableGroups();
        ASSERT_NO_FATAL_FAILURE(SplitOffTheFirstTab());
        CLxTabWnd* first = Group(0);
        ASSERT_EQ(2, first->GetTabCount());
        const HWND lone = Group(1)->GetTabWnd(0)->GetSafeHwnd();
        const HWND shown = first->GetTabWnd(front)->GetSafeHwnd();
        frame->MDIActivate(CWnd::FromHandle(shown));
        PumpThroughAppLoop();
        frame->MDIActivate(CWnd::FromHandle(lone));
        PumpThroughAppLoop();
        ASSERT_EQ(lone, ActiveChild());
        ASSERT_TRUE(Group(1)->m_bActiveGroup);
        ASSERT_EQ(front, first->GetActiveTab());
        ::SendMessageW(lone, WM_CLOSE, 0, 0);
        PumpThroughAppLoop();
        ASSERT_FALSE(::IsWindow(lone));
        ASSERT_EQ(1u, Client().TabGroups().size());
        EXPECT_TRUE(first->m_bActiveGroup);
        EXPECT_EQ(front, first->GetActiveTab());
        EXPECT_EQ(shown, ActiveChild());
    }
}

// A new group lies on the rectangle it is given, across the whole of the target, which gives up as much room at its
// right or bottom edge.
TEST_F(MDIFrameTest, ANewGroupLiesOnItsRectangleAcrossTheTarget)
{
    struct Case {
        const char* name;
        BOOL sideBySide;
        CRect place; // from the target's top-left corner
    };
    const Case cases[] = {{"side by side", TRUE, CRect(100, 30, 250, 60)},
                          {"one above the other", FALSE, CRect(30, 80, 60, 180)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            CloseFrames();
            OpenFrame();
        }
        EnableGroups();
        CLxTabWnd* target = Group(0);
        CRect before;
        target->GetWindowRect(before);
        CRect given = c.place;
        given.OffsetRect(before.TopLeft());
        CLxTabWnd* group = Client().CreateNewTabGroup(target, given, c.sideBySide);
        ASSERT_NE(nullptr, group);
        ASSERT_EQ(2u, Client().TabGroups().size());
        EXPECT_EQ(group, Group(1));
        CRect expectedTarget = before;
        CRect expectedGroup = given;
        if (c.sideBySide) {
            expectedTarget.right -= given.Width();
            expectedGroup.top = before.top;
            expectedGroup.bottom = before.bottom;
        } else {
            expectedTarget.bottom -= given.Height();
            expectedGroup.left = before.left;
            expectedGroup.right = before.right;
        }
        CRect targetNow;
        CRect groupNow;
        target->GetWindowRect(targetNow);
        group->GetWindowRect(groupNow);
        EXPECT_EQ(expectedTarget, targetNow);
        EXPECT_EQ(expectedGroup, groupNow);
    }
}

// A removed group's room goes to its neighbour, which keeps its place in the Z order of the client's windows.
TEST_F(MDIFrameTest, ARemovedGroupsNeighbourTakesItsRoomAndKeepsItsPlaceInTheZOrder)
{
    EnableGroups();
    CLxTabWnd* first = Group(0);
    CRect window;
    first->GetWindowRect(window);
    CLxTabWnd* second =
        Client().CreateNewTabGroup(first, CRect(window.right - 200, window.top, window.right, window.bottom), TRUE);
    ASSERT_NE(nullptr, second);
    second->GetWindowRect(window);
    CLxTabWnd* third =
        Client().CreateNewTabGroup(second, CRect(window.right - 100, window.top, window.right, window.bottom), TRUE);
    ASSERT_NE(nullptr, third);
    ASSERT_EQ(3u, Client().TabGroups().size());
    CRect room;
    CRect removed;
    second->GetWindowRect(room);
    third->GetWindowRect(removed);
    room.UnionRect(room, removed);
    const HWND gone = third->GetSafeHwnd();
    auto order = [this, gone] {
        std::vector<HWND> windows;
        for (HWND w = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (w != gone)
                windows.push_back(w);
        }
        return windows;
    };
    // Groups keep below the documents, so a change of the neighbour's Z order would sink it to the bottom: the first
    // group lies there.
    first->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const std::vector<HWND> before = order();
    ASSERT_EQ(first->GetSafeHwnd(), before.back());
    Client().RemoveTabGroup(third);
    ASSERT_EQ(2u, Client().TabGroups().size());
    EXPECT_FALSE(third->IsWindowVisible());
    EXPECT_EQ(0, second->m_nResizeEdge);
    CRect now;
    second->GetWindowRect(now);
    EXPECT_EQ(room, now);
    EXPECT_EQ(before, order());
}

namespace {

// The document frames whose frame changes (WM_NCCALCSIZE asking for the client area) a thread hook counts.
std::vector<HWND> s_recalculatedWindows;
int s_frameChangesSeen = 0;

LRESULT CALLBACK CountFrameChanges(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_NCCALCSIZE && sent->wParam != 0 &&
        std::find(s_recalculatedWindows.begin(), s_recalculatedWindows.end(), sent->hwnd) !=
            s_recalculatedWindows.end())
        ++s_frameChangesSeen;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Leaving tab groups gives each document frame its styles back with a frame change; on Vista and later each gets one
// more afterwards.
TEST_F(MDIFrameTest, LeavingTabGroupsChangesEachDocumentsFrameOnceMoreFromVistaOn)
{
    const BOOL vista = g_globalUiData.isVistaOrLater;
    int seen[2] = {0, 0};
    for (BOOL later : {TRUE, FALSE}) {
        SCOPED_TRACE(later);
        if (!later) {
            CloseFrames();
            OpenFrame();
        }
        EnableGroups();
        CLxTabWnd* group = Group(0);
        ASSERT_EQ(3, group->GetTabCount());
        s_recalculatedWindows.clear();
        for (int i = 0; i < group->GetTabCount(); ++i)
            s_recalculatedWindows.push_back(group->GetTabWnd(i)->GetSafeHwnd());
        s_frameChangesSeen = 0;
        const HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, CountFrameChanges, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(nullptr, hook);
        g_globalUiData.isVistaOrLater = later;
        frame->EnableMDITabbedGroups(FALSE, CLxMDITabOptions());
        g_globalUiData.isVistaOrLater = vista;
        ::UnhookWindowsHookEx(hook);
        seen[later ? 1 : 0] = s_frameChangesSeen;
        EXPECT_GE(s_frameChangesSeen, 3);
    }
    EXPECT_EQ(3, seen[1] - seen[0]);
}

// A group that hides its strip for a single tab loses the strip when its second-last document closes: the frame
// lays the group out again, so the document left covers the strip's place.
TEST_F(MDIFrameTest, AGroupStripHiddenForOneTabLeavesItsPlaceToTheDocument)
{
    EnableGroups();
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    group->HideSingleTab(TRUE);
    for (int closed = 0; closed < 2; ++closed) {
        const HWND closing = group->GetTabWnd(0)->GetSafeHwnd();
        ::SendMessageW(closing, WM_CLOSE, 0, 0);
        PumpThroughAppLoop();
        ASSERT_FALSE(::IsWindow(closing));
    }
    ASSERT_EQ(1, group->GetTabCount());
    EXPECT_EQ(0, group->GetTabsHeight());
    CRect child;
    ::GetWindowRect(group->GetTabWnd(0)->GetSafeHwnd(), &child);
    EXPECT_EQ(ScreenPages(group), child);
}

// A tab dragged over the client area shows the library's move cursor, loaded once into the shared record.
TEST_F(MDIFrameTest, ATabDraggedOverTheClientShowsTheLibrarysMoveCursorFromTheSharedRecord)
{
    EnableGroups();
    CLxTabWnd* group = Group(0);
    CRect window;
    group->GetWindowRect(window);
    const CPoint pressed = TabCenter(group, group->GetActiveTab());
    MouseAt(group, WM_LBUTTONDOWN, pressed, MK_LBUTTON);
    ASSERT_EQ(group->GetSafeHwnd(), ::GetCapture());
    CPoint start = pressed;
    group->ClientToScreen(&start);
    for (CPoint screen : {CPoint(start.x + 20, start.y + 60), CPoint(window.right - 10, window.CenterPoint().y + 40)}) {
        CPoint client = screen;
        group->ScreenToClient(&client);
        MouseAt(group, WM_MOUSEMOVE, client, MK_LBUTTON);
    }
    const HCURSOR shown = ::GetCursor();
    ::SendMessageW(group->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_NE(nullptr, g_globalUiData.hcurTabGroup[0]);
    EXPECT_EQ(g_globalUiData.hcurTabGroup[0], shown);
    EXPECT_NE(::LoadCursorW(nullptr, IDC_ARROW), shown) << "the system's stand-in instead of the library's cursor";
}

// Dragged along its own strip by real input, with detaching off, a document tab changes places with the tabs it
// passes: the client area leaves the strip to the tab window from the second move on, with the arrow cursor.
TEST_F(MDIFrameTest, ATabDraggedAlongItsOwnStripPassesItsNeighbours)
{
    EnableGroups();
    ASSERT_EQ(1u, Client().TabGroups().size());
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    ASSERT_TRUE(group->reorderByDrag);
    const HWND dragged = group->GetTabWnd(0)->GetSafeHwnd();
    CRect first;
    CRect last;
    ASSERT_TRUE(group->GetTabRect(0, first));
    ASSERT_TRUE(group->GetTabRect(2, last));
    group->ClientToScreen(first);
    group->ClientToScreen(last);
    std::vector<CPoint> path;
    const int y = first.CenterPoint().y;
    for (int x = first.CenterPoint().x; x < last.right - 4; x += 12)
        path.emplace_back(x, y);
    path.emplace_back(last.right - 4, y);
    ASSERT_TRUE(WaitForInputFocus(frame->GetSafeHwnd()));
    ASSERT_TRUE(DragThroughScreenPoints(path));
    PumpThroughAppLoop();
    EXPECT_EQ(1u, Client().TabGroups().size());
    EXPECT_EQ(3, group->GetTabCount());
    EXPECT_EQ(2, group->FindTabByHwnd(dragged)) << "the tab stayed at " << group->FindTabByHwnd(dragged);
    EXPECT_EQ(dragged, ActiveChild());
    EXPECT_EQ(nullptr, g_hwndFeedbackClient);
}

namespace {

// Fails, on this thread, the creation of the next window the predicate picks: its WM_CREATE answers -1.
WNDPROC g_failedWindowProc = nullptr;
bool (*g_failWindow)(const CREATESTRUCTW&) = nullptr;

LRESULT CALLBACK FailingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return -1;
    return ::CallWindowProcW(g_failedWindowProc, window, message, wParam, lParam);
}

LRESULT CALLBACK FailWindowCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_failWindow(*reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs)) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        g_failedWindowProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FailingWindowProc)));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Installs the hook for the windows the predicate picks; removed when it goes.
struct FailedCreations {
    HHOOK hook;
    explicit FailedCreations(bool (*pick)(const CREATESTRUCTW&))
    {
        g_failWindow = pick;
        hook = ::SetWindowsHookExW(WH_CBT, FailWindowCreation, nullptr, ::GetCurrentThreadId());
    }
    ~FailedCreations() { Remove(); }
    void Remove()
    {
        if (hook != nullptr)
            ::UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
};

// The window that carries dragged documents out of their frame: a pop-up tool window, disabled and topmost, without
// a parent.
bool IsDragCarrier(const CREATESTRUCTW& create)
{
    return (create.style & (WS_POPUP | WS_DISABLED)) == (WS_POPUP | WS_DISABLED) && create.hwndParent == nullptr &&
           (create.dwExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) == (WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

// The drop-feedback rectangle: a pop-up tool window, topmost, with no caption.
bool IsFeedbackRect(const CREATESTRUCTW& create)
{
    return static_cast<DWORD>(create.style) == 0x80000100u &&
           (create.dwExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) == (WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

} // namespace

// A detaching drag whose carrier window cannot be made keeps the carrier without a window for the whole drag:
// outside the client area it marks the frames under the cursor (none here, so the cursor is the arrow), instead of
// showing the library's no-move cursor and trying to make the window again on every move.
TEST_F(MDIFrameTest, ADragWhoseCarrierCannotBeMadeKeepsItWithoutAWindow)
{
    EnableGroups(TRUE);
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    FailedCreations failing(IsDragCarrier);
    ASSERT_NE(nullptr, failing.hook);
    group->SetCapture();
    ASSERT_EQ(group->GetSafeHwnd(), ::GetCapture());
    CLxMDIChildDragWnd* carrier = nullptr;
    for (int move = 0; move < 2; ++move) {
        SCOPED_TRACE(move);
        const CPoint screen(frameRect.right + 150 + move * 20, frameRect.top + 120);
        ::SetCursorPos(screen.x, screen.y);
        CPoint point = screen;
        group->ScreenToClient(&point);
        ::SetCursor(nullptr);
        EXPECT_EQ(1, Client().SendMessage(LXM_ON_TABGROUPMOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y)));
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), ::GetCursor());
        ASSERT_NE(nullptr, Client().m_pChildDragWnd) << "the carrier was given up";
        EXPECT_EQ(nullptr, Client().m_pChildDragWnd->GetSafeHwnd());
        if (move == 0)
            carrier = Client().m_pChildDragWnd;
        EXPECT_EQ(carrier, Client().m_pChildDragWnd) << "made again on a later move";
    }
    failing.Remove();
    EXPECT_EQ(nullptr, g_hwndChildDragWnd);
    Client().SendMessage(LXM_ON_CANCELTABMOVE);
    ::ReleaseCapture();
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, Client().m_pChildDragWnd);
    EXPECT_EQ(nullptr, g_hwndFeedbackClient);
    EXPECT_EQ(3, group->GetTabCount());
}

// A drop-feedback rectangle whose window cannot be made leaves no object behind and is not deleted a second time:
// the window's own clean-up has deleted it; later feedback makes a new one.
TEST_F(MDIFrameTest, DropFeedbackWhoseWindowCannotBeMadeIsGivenUpOnce)
{
    FailedCreations failing(IsFeedbackRect);
    ASSERT_NE(nullptr, failing.hook);
    CRect client;
    Client().GetWindowRect(client);
    const CRect feedback(client.left + 10, client.top + 10, client.left + 110, client.top + 80);
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Client().ShowDropFeedback(&feedback);
        EXPECT_EQ(nullptr, Client().m_pDragRectWnd);
    }
    failing.Remove();
    Client().ShowDropFeedback(&feedback);
    ASSERT_NE(nullptr, Client().m_pDragRectWnd);
    EXPECT_TRUE(::IsWindowVisible(Client().m_pDragRectWnd->GetSafeHwnd()));
    Client().ShowDropFeedback(nullptr);
    EXPECT_EQ(nullptr, Client().m_pDragRectWnd);
    g_hwndFeedbackClient = nullptr;
}

TEST_F(MDIFrameTest, TwoGroupsPicture)
{
    EnableGroups();
    CLxTabWnd* first = Group(0);
    CRect window;
    first->GetWindowRect(window);
    DragTab(first, first->GetActiveTab(), CPoint(window.right - 10, window.CenterPoint().y));
    ASSERT_EQ(2u, Client().TabGroups().size());
    SaveWindowPicture(frame, "mdi_two_tab_groups");
    // Both groups' strips lie inside the client area and side by side, without overlapping.
    CRect client;
    Client().GetWindowRect(client);
    CRect a;
    CRect b;
    Group(0)->GetWindowRect(a);
    Group(1)->GetWindowRect(b);
    CRect both;
    EXPECT_FALSE(both.IntersectRect(a, b));
    EXPECT_TRUE(both.UnionRect(a, b) && both == client);
}

namespace {

// A look with a shadow colour of its own for tab windows that notes the font and pen its tabs are drawn with.
class CDragTabNotes : public CLxVisualManager {
    DECLARE_DYNCREATE(CDragTabNotes)
public:
    static constexpr COLORREF kShadow = RGB(10, 20, 30);
    void GetTabColors(CLxTabWnd* tabWnd, COLORREF& dark, COLORREF& text, COLORREF& highlight, COLORREF& face,
                      COLORREF& darkShadow, COLORREF& light, CBrush*& faceBrush, CBrush*& blackBrush) override
    {
        CLxVisualManager::GetTabColors(tabWnd, dark, text, highlight, face, darkShadow, light, faceBrush, blackBrush);
        dark = kShadow;
    }
    void DrawTab(CDC* pDC, CRect rect, int tab, BOOL active, CLxBaseTabWnd* tabWnd) override
    {
        font = static_cast<HFONT>(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
        LOGPEN line = {};
        ::GetObjectW(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_PEN), sizeof(line), &line);
        pen = line.lopnColor;
        drawnRect = rect;
        closeRect = static_cast<CLxTabWnd*>(tabWnd)->TabAt(tab)->closeRect;
        CLxVisualManager::DrawTab(pDC, rect, tab, active, tabWnd);
    }
    static HFONT font;
    static COLORREF pen;
    static CRect drawnRect;
    static CRect closeRect;
};
IMPLEMENT_DYNCREATE(CDragTabNotes, CLxVisualManager)
HFONT CDragTabNotes::font = nullptr;
COLORREF CDragTabNotes::pen = 0;
CRect CDragTabNotes::drawnRect;
CRect CDragTabNotes::closeRect;

} // namespace

// The window that carries dragged documents draws their tabs as the group's active tab: bold when the group shows
// bold active labels in the library's fonts, with a pen in the group's shadow colour, the close button on the tab.
TEST_F(MDIFrameTest, ChildDragWindowDrawsTheTabsInTheGroupsActiveFontAndShadowPen)
{
    EnableGroups(TRUE);
    CLxTabWnd* group = Group(0);
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, group->GetActiveWnd());
    ASSERT_NE(nullptr, child);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CDragTabNotes));
    for (BOOL bold : {FALSE, TRUE}) {
        SCOPED_TRACE(bold ? "bold active labels" : "plain labels");
        group->m_bBoldActiveTab = bold;
        CDragTabNotes::font = nullptr;
        CDragTabNotes::pen = 0;
        auto* drag = new CLxMDIChildDragWnd(Client().GetSafeHwnd());
        ASSERT_TRUE(drag->Create({child}, group));
        drag->ShowWindow(SW_SHOWNOACTIVATE);
        drag->UpdateWindow();
        EXPECT_EQ(bold ? static_cast<HFONT>(g_globalUiData.boldFont.GetSafeHandle()) : group->GetTabFont(),
                  CDragTabNotes::font);
        EXPECT_EQ(CDragTabNotes::kShadow, CDragTabNotes::pen);
        // The close button keeps its place on the tab; the record's rectangles are restored afterwards.
        const CLxTabInfo* info = group->TabAt(group->FindTabByHwnd(child->GetSafeHwnd()));
        ASSERT_FALSE(info->closeRect.IsRectEmpty());
        CRect drawnClose = CDragTabNotes::closeRect;
        drawnClose.OffsetRect(info->rect.left - CDragTabNotes::drawnRect.left,
                              info->rect.top - CDragTabNotes::drawnRect.top);
        EXPECT_EQ(info->closeRect, drawnClose);
        drag->DestroyWindow();
    }
    group->m_bBoldActiveTab = FALSE;
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(MDIFrameTest, TabDraggedOutOfTheFrameDetachesAndComesBack)
{
    EnableGroups(TRUE);
    CLxTabWnd* group = Group(0);
    const HWND moved = group->GetActiveWnd()->GetSafeHwnd();
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    DragTab(group, group->GetActiveTab(), CPoint(frameRect.right + 150, frameRect.top + 120));
    CLxMDIFrameWnd* detached = DetachedFrame();
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ(detached->m_hWndMDIClient, ::GetParent(moved));
    EXPECT_EQ(detached, DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(moved))->m_pMDIFrame);
    EXPECT_EQ(2, group->GetTabCount());
    ASSERT_EQ(1u, detached->GetClientArea().TabGroups().size());
    CLxTabWnd* detachedGroup = detached->GetClientArea().TabGroups().front();
    EXPECT_EQ(1, detachedGroup->GetTabCount());
    EXPECT_TRUE(detached->GetClientArea().m_bDetachingEnabled) << "the options follow the main frame";
    EXPECT_EQ(nullptr, g_hwndChildDragWnd);
    SaveWindowPicture(detached, "mdi_detached_frame");
    // A second document joins the detached frame; the first is dragged back over the main frame and returns.
    ASSERT_TRUE(detached->OnMoveChildToOtherFrame(DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive())));
    EXPECT_EQ(1, group->GetTabCount());
    ASSERT_EQ(2, detachedGroup->GetTabCount());
    detached->SetWindowPos(&CWnd::wndTop, frameRect.right + 20, frameRect.top, 360, 300, SWP_SHOWWINDOW);
    frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpThroughAppLoop();
    DragTab(detachedGroup, detachedGroup->FindTabByHwnd(moved),
            CPoint(frameRect.CenterPoint().x, frameRect.CenterPoint().y + 40));
    EXPECT_EQ(frame->m_hWndMDIClient, ::GetParent(moved));
    EXPECT_EQ(frame, DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(moved))->m_pMDIFrame);
    EXPECT_NE(-1, group->FindTabByHwnd(moved));
}

namespace {

WNDPROC g_probeProc = nullptr;
int g_probePaints = 0;

LRESULT CALLBACK CountingProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++g_probePaints;
    return ::CallWindowProcW(g_probeProc, window, message, wParam, lParam);
}

} // namespace

// A document dropped into another frame redraws that frame alone: its other windows, which the move left as they
// were, are not painted again.
TEST_F(MDIFrameTest, ADocumentDroppedIntoAFrameLeavesItsOtherWindowsUnpainted)
{
    EnableGroups(TRUE);
    CLxTabWnd* group = Group(0);
    const HWND moved = group->GetActiveWnd()->GetSafeHwnd();
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    DragTab(group, group->GetActiveTab(), CPoint(frameRect.right + 150, frameRect.top + 120));
    CLxMDIFrameWnd* detached = DetachedFrame();
    ASSERT_NE(nullptr, detached);
    ASSERT_TRUE(detached->OnMoveChildToOtherFrame(DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive())));
    CLxTabWnd* detachedGroup = detached->GetClientArea().TabGroups().front();
    ASSERT_EQ(2, detachedGroup->GetTabCount());
    detached->SetWindowPos(&CWnd::wndTop, frameRect.right + 20, frameRect.top, 360, 300, SWP_SHOWWINDOW);
    frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A window of the main frame that no move touches.
    const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 2, 2, 16, 16, frame->GetSafeHwnd(),
                                         nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, probe);
    g_probeProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(probe, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProbeProc)));
    PumpThroughAppLoop();
    // Pressed, dragged over the main frame and released there; the painting of the drop itself is counted.
    const int index = detachedGroup->FindTabByHwnd(moved);
    MouseAt(detachedGroup, WM_LBUTTONDOWN, TabCenter(detachedGroup, index), MK_LBUTTON);
    CPoint start = TabCenter(detachedGroup, index);
    detachedGroup->ClientToScreen(&start);
    const CPoint target(frameRect.CenterPoint().x, frameRect.CenterPoint().y + 40);
    for (CPoint screen : {CPoint((start.x + target.x) / 2, (start.y + target.y) / 2), target}) {
        CPoint client = screen;
        detachedGroup->ScreenToClient(&client);
        MouseAt(detachedGroup, WM_MOUSEMOVE, client, MK_LBUTTON);
    }
    ::ValidateRect(probe, nullptr);
    g_probePaints = 0;
    CPoint client = target;
    detachedGroup->ScreenToClient(&client);
    MouseAt(detachedGroup, WM_LBUTTONUP, client);
    const int paints = g_probePaints;
    PumpThroughAppLoop();
    EXPECT_EQ(frame->m_hWndMDIClient, ::GetParent(moved));
    EXPECT_EQ(0, paints);
    ::DestroyWindow(probe);
}

// A child that leaves for another frame is no longer the old frame's: closing a child there renumbers what stays,
// never the child that left (the system's client would otherwise go on writing to its window, and once that
// handle is used again, to someone else's).
TEST_F(MDIFrameTest, AChildMovedToAnotherFrameIsLeftAloneByTheOldOne)
{
    EnableGroups(TRUE);
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr)
            children.push_back(child);
    }
    ASSERT_EQ(3u, children.size());
    std::sort(children.begin(), children.end(), [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    // The last numbered child leaves for a detached frame; then the first one closes in the main frame.
    const HWND moved = children.back();
    const int movedId = ::GetDlgCtrlID(moved);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(
        DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(moved)), CRect(frameRect.right + 20, 40, 400, 300));
    ASSERT_NE(nullptr, detached);
    ASSERT_EQ(detached->m_hWndMDIClient, ::GetParent(moved));
    ::SendMessageW(frame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(children.front()), 0);
    PumpThroughAppLoop();
    ASSERT_FALSE(::IsWindow(children.front()));
    EXPECT_EQ(movedId, ::GetDlgCtrlID(moved)) << "the old frame renumbered a child it no longer holds";
    EXPECT_EQ(moved, ::GetDlgItem(detached->m_hWndMDIClient, movedId));
}

// While the main frame shows a backstage view its detached frames are disabled, whether or not detaching is still
// switched on; closing the view enables them again, and the main frame stays enabled.
TEST_F(MDIFrameTest, DetachedFramesAreDisabledWhileTheMainFrameShowsItsBackstageView)
{
    EnableGroups(TRUE);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive()),
                                                          CRect(frameRect.right + 20, 40, 400, 300));
    ASSERT_NE(nullptr, detached);
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), frame, 0x3F01));
    for (const BOOL detaching : {TRUE, FALSE}) {
        frame->GetClientArea().m_bDetachingEnabled = detaching;
        frame->SetBackstageView(&view);
        EXPECT_FALSE(detached->IsWindowEnabled()) << "detaching " << detaching;
        EXPECT_TRUE(frame->IsWindowEnabled()) << "detaching " << detaching;
        frame->SetBackstageView(nullptr);
        EXPECT_TRUE(detached->IsWindowEnabled()) << "detaching " << detaching;
    }
    view.DestroyWindow();
}

// The frames area answers the MDI frame that was active last while it is a detached one (tips go under it).
TEST_F(MDIFrameTest, TheActiveDetachedFrameIsTheActiveMDIFrameOfTheServices)
{
    EnableGroups(TRUE);
    HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD);
    while (child != nullptr && DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) == nullptr)
        child = ::GetWindow(child, GW_HWNDNEXT);
    ASSERT_NE(nullptr, child);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(
        DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)), CRect(frameRect.right + 20, 40, 400, 300));
    ASSERT_NE(nullptr, detached);
    struct Case {
        CWnd* active;
        CWnd* answer;
    };
    const Case cases[] = {{detached, detached}, {frame, nullptr}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WaitForInputFocus(c.active->m_hWnd));
        EXPECT_EQ(c.answer, LxFrameServices().ActiveMDIFrameWindow()) << (c.answer != nullptr);
    }
}

TEST_F(MDIFrameTest, SavedArrangementIsReadBackIntoANewFrame)
{
    EnableGroups();
    ASSERT_NO_FATAL_FAILURE(SplitOffTheFirstTab());
    std::vector<std::vector<CString>> saved;
    std::vector<int> widths;
    for (CLxTabWnd* group : Client().TabGroups()) {
        saved.emplace_back();
        for (int i = 0; i < group->GetTabCount(); ++i)
            saved.back().push_back(Label(group, i));
        CRect rect;
        group->GetWindowRect(rect);
        widths.push_back(rect.Width());
    }
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    CloseFrames();
    OpenFrame(FALSE);
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    ASSERT_TRUE(Client().IsTabGroupsMode());
    ASSERT_EQ(saved.size(), Client().TabGroups().size());
    for (size_t g = 0; g < saved.size(); ++g) {
        CLxTabWnd* group = Group(g);
        ASSERT_EQ(static_cast<int>(saved[g].size()), group->GetTabCount()) << g;
        for (int i = 0; i < group->GetTabCount(); ++i)
            EXPECT_EQ(saved[g][static_cast<size_t>(i)], Label(group, i)) << g << " " << i;
    }
    CRect a;
    CRect b;
    Group(0)->GetWindowRect(a);
    Group(1)->GetWindowRect(b);
    EXPECT_NEAR(widths[0] * 100 / (widths[0] + widths[1]), a.Width() * 100 / (a.Width() + b.Width()), 2);
    EXPECT_EQ(0, Group(1)->m_nResizeEdge);
}

// A saved group whose tab window cannot be made is passed over: the groups after it read their own records.
TEST_F(MDIFrameTest, SavedGroupWhoseWindowCannotBeMadeIsPassedOver)
{
    EnableGroups();
    ASSERT_NO_FATAL_FAILURE(SplitOffTheFirstTab());
    ASSERT_EQ(2u, Client().TabGroups().size());
    std::vector<std::wstring> second;
    for (int i = 0; i < Group(1)->GetTabCount(); ++i)
        second.emplace_back(Label(Group(1), i).GetString());
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    CloseFrames();
    OpenFrame(FALSE);
    frame->failingTabWindows = 1;
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    EXPECT_EQ(0, frame->failingTabWindows);
    ASSERT_EQ(1u, Client().TabGroups().size());
    std::vector<std::wstring> read;
    for (int i = 0; i < Group(0)->GetTabCount(); ++i)
        read.emplace_back(Label(Group(0), i).GetString());
    EXPECT_EQ(second, read);
}

// Activating another document of the active group clears the group's tab selection, as it does for another group.
TEST_F(MDIFrameTest, ActivatingAnotherTabOfTheActiveGroupClearsItsSelection)
{
    CLxMDITabOptions options;
    options.m_nCloseButtonMode = 1;
    options.m_bMultiSelect = TRUE;
    frame->EnableMDITabbedGroups(TRUE, options);
    frame->RecalcLayout(TRUE);
    PumpThroughAppLoop();
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    ASSERT_TRUE(group->IsTabSelectionAvailable());
    const int first = group->GetActiveTab();
    ASSERT_GE(first, 0);
    const int second = (first + 1) % 3;
    const int third = (first + 2) % 3;
    group->ToggleTabSelection(second, TRUE);
    PumpThroughAppLoop();
    ASSERT_EQ(2, group->GetSelectedTabCount());
    auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, group->GetTabWnd(third));
    ASSERT_NE(nullptr, child);
    frame->MDIActivate(child);
    PumpThroughAppLoop();
    EXPECT_EQ(third, group->GetActiveTab());
    EXPECT_EQ(0, group->GetSelectedTabCount());
    EXPECT_TRUE(group->m_bActiveGroup);
}

// The saved active group is not the one holding the last document opened: loading brings back that group, its
// active tab and its document as the active one.
TEST_F(MDIFrameTest, SavedActiveGroupAndTabComeBackActive)
{
    EnableGroups();
    ASSERT_NO_FATAL_FAILURE(SplitOffTheFirstTab());
    ASSERT_GE(Group(0)->GetTabCount(), 2);
    auto* pick = DYNAMIC_DOWNCAST(CMDIChildWnd, Group(0)->GetTabWnd(0));
    ASSERT_NE(nullptr, pick);
    frame->MDIActivate(pick);
    PumpThroughAppLoop();
    ASSERT_TRUE(Group(0)->m_bActiveGroup);
    ASSERT_EQ(0, Group(0)->GetActiveTab());
    const CString label = Label(Group(0), 0);
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    CloseFrames();
    OpenFrame(FALSE);
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    ASSERT_EQ(2u, Client().TabGroups().size());
    EXPECT_TRUE(Group(0)->m_bActiveGroup);
    EXPECT_FALSE(Group(1)->m_bActiveGroup);
    EXPECT_EQ(Client().GetActiveTabGroup(), Group(0));
    EXPECT_EQ(0, Group(0)->GetActiveTab());
    EXPECT_EQ(label, Label(Group(0), 0));
    CWnd* activeTab = Group(0)->GetActiveWnd();
    ASSERT_NE(nullptr, activeTab);
    EXPECT_EQ(activeTab->GetSafeHwnd(), ActiveChild());
}

TEST_F(MDIFrameTest, ClientTakesTheLibraryScrollBarsByItsBitOfTheControlMask)
{
    auto* wrapper = dynamic_cast<CLxInternalScrollBarWrapper*>(static_cast<CWnd*>(&Client()));
    ASSERT_NE(nullptr, wrapper);
    lxtest::Restore keepMask(g_globalUiData.vistaControlsMask);
    const struct {
        int mask;
        BOOL enabled;
    } cases[] = {{0xFFFF, TRUE}, {0x100, TRUE}, {0xFF, FALSE}, {0xFEFF, FALSE}};
    for (const auto& c : cases) {
        g_globalUiData.vistaControlsMask = c.mask;
        EXPECT_EQ(c.enabled, wrapper->IsInternalScrollBarEnabled()) << c.mask;
    }
}

// A restored child moved half out past the client's lower right: the client shows both bars, each scrolls the
// children by what its position moves and back to the start, and the bars go when the child is back inside.
TEST_F(MDIFrameTest, AChildMovedPartlyOutOfTheClientIsReachedByTheClientsScrollBars)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    ASSERT_FALSE(child->IsZoomed());
    const HWND client = frame->m_hWndMDIClient;
    auto place = [&]() {
        CRect rect;
        child->GetWindowRect(rect);
        ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    auto range = [&](int bar) {
        int low = 0;
        int high = 0;
        ::GetScrollRange(client, bar, &low, &high);
        return high - low;
    };
    auto bars = [&]() { return ::GetWindowLongPtrW(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    const CRect inside = place();
    CRect area;
    ::GetClientRect(client, &area);
    child->SetWindowPos(nullptr, area.right - inside.Width() / 2, area.bottom - inside.Height() / 2, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect out = place();
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return range(SB_HORZ) > 0 && range(SB_VERT) > 0; }))
        << "style " << std::hex << ::GetWindowLongPtrW(client, GWL_STYLE);
    EXPECT_EQ(WS_HSCROLL | WS_VSCROLL, bars());
    // The bars stand beside the client area's right and bottom edges, where the pointer finds them.
    CRect shown;
    ::GetClientRect(client, &shown);
    ::MapWindowPoints(client, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    const int half = ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    EXPECT_EQ(HTVSCROLL,
              ::SendMessageW(client, WM_NCHITTEST, 0, MAKELPARAM(shown.right + half, shown.CenterPoint().y)));
    EXPECT_EQ(HTHSCROLL,
              ::SendMessageW(client, WM_NCHITTEST, 0, MAKELPARAM(shown.CenterPoint().x, shown.bottom + half)));

    const struct {
        const char* name;
        UINT message;
        int bar;
        CPoint step; // how the child moves for one position of the bar
    } cases[] = {{"down", WM_VSCROLL, SB_VERT, CPoint(0, -1)}, {"right", WM_HSCROLL, SB_HORZ, CPoint(-1, 0)}};
    for (const auto& c : cases) {
        const int start = ::GetScrollPos(client, c.bar);
        ::SendMessageW(client, c.message, SB_LINEDOWN, 0);
        ::SendMessageW(client, c.message, SB_ENDSCROLL, 0);
        PumpThroughAppLoop();
        const int moved = ::GetScrollPos(client, c.bar) - start;
        EXPECT_GT(moved, 0) << c.name;
        EXPECT_EQ(out.TopLeft() + CPoint(c.step.x * moved, c.step.y * moved), place().TopLeft()) << c.name;
        EXPECT_EQ(WS_HSCROLL | WS_VSCROLL, bars()) << c.name;
        ::SendMessageW(client, c.message, SB_TOP, 0);
        ::SendMessageW(client, c.message, SB_ENDSCROLL, 0);
        PumpThroughAppLoop();
        EXPECT_EQ(out.TopLeft(), place().TopLeft()) << c.name << ": back at the start";
        EXPECT_EQ(start, ::GetScrollPos(client, c.bar)) << c.name;
    }

    child->SetWindowPos(nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return bars() == 0; }))
        << "style " << std::hex << ::GetWindowLongPtrW(client, GWL_STYLE);
    EXPECT_EQ(inside, place());
}

namespace {

// The MDI client's view of its restored child: where the child is in client coordinates, and the client's bars.
struct ClientView {
    HWND client;
    CWnd* child;

    CRect Place() const
    {
        CRect rect;
        child->GetWindowRect(rect);
        ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    LONG_PTR Bars() const { return ::GetWindowLongPtrW(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); }
    void MoveChildTo(CPoint point) const
    {
        child->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Closes the client's other children: the bars then follow this one alone.
    void CloseOtherChildren() const
    {
        std::vector<HWND> others;
        for (HWND other = ::GetWindow(client, GW_CHILD); other != nullptr; other = ::GetWindow(other, GW_HWNDNEXT)) {
            if (other != child->GetSafeHwnd())
                others.push_back(other);
        }
        for (HWND other : others)
            ::SendMessageW(other, WM_CLOSE, 0, 0);
        PumpThroughAppLoop();
    }
    std::string Describe() const
    {
        const CRect place = Place();
        return "child at " + std::to_string(place.left) + "," + std::to_string(place.top) + ", bars " +
               std::to_string(Bars());
    }
};

} // namespace

// A restored child moved half out past the client's left or top edge: the client shows that axis's bar, and
// scrolling to the bar's start, a line at a time, brings the child back into view; the bar goes once it is inside.
TEST_F(MDIFrameTest, AChildMovedOutPastTheTopOrLeftIsReachedByTheClientsScrollBars)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    ASSERT_FALSE(child->IsZoomed());
    const ClientView view{frame->m_hWndMDIClient, child};
    view.CloseOtherChildren();
    ASSERT_EQ(child->GetSafeHwnd(), ::GetWindow(view.client, GW_CHILD));
    ASSERT_EQ(nullptr, ::GetWindow(child->GetSafeHwnd(), GW_HWNDNEXT));
    const CRect inside = view.Place();
    ASSERT_GE(inside.left, 0);
    ASSERT_GE(inside.top, 0);
    const struct {
        const char* name;
        CPoint out;
        UINT message;
        int bar;
        LONG_PTR style;
    } cases[] = {
        {"left", CPoint(-inside.Width() / 2, inside.top), WM_HSCROLL, SB_HORZ, WS_HSCROLL},
        {"top", CPoint(inside.left, -inside.Height() / 2), WM_VSCROLL, SB_VERT, WS_VSCROLL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.MoveChildTo(c.out);
        ASSERT_TRUE(PumpAppMessagesUntil([&] { return (view.Bars() & c.style) != 0; })) << view.Describe();
        int low = 0;
        int high = 0;
        ::GetScrollRange(view.client, c.bar, &low, &high);
        EXPECT_LT(low, ::GetScrollPos(view.client, c.bar)) << "the bar's start lies before its position";
        for (int line = 0; line < 100 && ::GetScrollPos(view.client, c.bar) > low; ++line)
            ::SendMessageW(view.client, c.message, SB_LINEUP, 0);
        EXPECT_EQ(low, ::GetScrollPos(view.client, c.bar));
        const CRect reached = view.Place();
        EXPECT_EQ(c.bar == SB_HORZ ? CPoint(0, inside.top) : CPoint(inside.left, 0), reached.TopLeft())
            << view.Describe();
        ::SendMessageW(view.client, c.message, SB_ENDSCROLL, 0);
        EXPECT_TRUE(PumpAppMessagesUntil([&] { return view.Bars() == 0; })) << view.Describe();
        EXPECT_EQ(reached, view.Place()) << "the child stays where scrolling brought it";
        view.MoveChildTo(inside.TopLeft());
        ASSERT_TRUE(PumpAppMessagesUntil([&] { return view.Bars() == 0 && view.Place() == inside; }))
            << view.Describe();
    }
}

// The bar's thumb dragged by the pointer to its end reaches a child out past the right edge farther than a 16-bit
// thumb position reaches (the system keeps a window's place within 16 bits, its right edge may lie beyond).
TEST_F(MDIFrameTest, DraggingTheThumbReachesAChildFartherOutThan16BitsOfPosition)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    ASSERT_FALSE(child->IsZoomed());
    const ClientView view{frame->m_hWndMDIClient, child};
    view.CloseOtherChildren();
    CRect area;
    ::GetClientRect(view.client, &area);
    const int width = area.Width() + 300;
    child->SetWindowPos(nullptr, 32767, 0, width, area.Height() / 2, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(CRect(32767, 0, 32767 + width, area.Height() / 2), view.Place());
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return (view.Bars() & WS_HSCROLL) != 0; })) << view.Describe();
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    ASSERT_TRUE(::GetScrollInfo(view.client, SB_HORZ, &info));
    ASSERT_GT(info.nMax - static_cast<int>(info.nPage) + 1, 32767) << "the far end needs more than 16 bits";
    ASSERT_EQ(0, info.nPos);
    ASSERT_TRUE(WaitForInputFocus(frame->GetSafeHwnd()));
    SCROLLBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetScrollBarInfo(view.client, OBJID_HSCROLL, &bar));
    const CRect track(bar.rcScrollBar);
    const CPoint thumb(track.left + (bar.xyThumbTop + bar.xyThumbBottom) / 2, track.CenterPoint().y);
    ASSERT_LT(thumb.x, track.CenterPoint().x) << "the thumb starts at the left, where scrolling began";
    EXPECT_TRUE(DragThroughScreenPoints(
        {thumb, thumb + CSize(10, 0), CPoint(track.CenterPoint().x, thumb.y), CPoint(track.right - 2, thumb.y)}));
    // The child's right edge at the visible area's right edge.
    EXPECT_TRUE(PumpAppMessagesUntil([&] {
        CRect visible;
        ::GetClientRect(view.client, &visible);
        return view.Place().right == visible.right;
    })) << view.Describe();
}

// A maximised child fills the client: whatever a restored one left outside, both bars go, and they come back when
// the child is restored where it was.
TEST_F(MDIFrameTest, AMaximisedChildHidesBothScrollBars)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    const ClientView view{frame->m_hWndMDIClient, child};
    const CRect inside = view.Place();
    CRect area;
    ::GetClientRect(view.client, &area);
    const CPoint out(area.right - inside.Width() / 2, -inside.Height() / 2);
    view.MoveChildTo(out);
    ASSERT_TRUE(PumpAppMessagesUntil([&] { return view.Bars() == (WS_HSCROLL | WS_VSCROLL); })) << view.Describe();
    frame->MDIMaximize(child);
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return child->IsZoomed() && view.Bars() == 0; })) << view.Describe();
    frame->MDIRestore(child);
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return !child->IsZoomed() && view.Bars() == (WS_HSCROLL | WS_VSCROLL); }))
        << view.Describe();
    EXPECT_EQ(out, view.Place().TopLeft());
    view.MoveChildTo(inside.TopLeft());
    EXPECT_TRUE(PumpAppMessagesUntil([&] { return view.Bars() == 0; })) << view.Describe();
}

TEST_F(MDIFrameTest, TruncatedStateFailsTheLoadAndLeavesNoChildOpen)
{
    EnableGroups();
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    const CString key = CLxMainClientAreaWnd::StateKey(nullptr, 0);
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &handle));
    BYTE data[4] = {1, 0, 0, 0};
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(handle, L"MDITabsState", 0, REG_BINARY, data, sizeof(data)));
    ::RegCloseKey(handle);
    CloseFrames();
    OpenFrame();
    EXPECT_FALSE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, ::GetWindow(frame->m_hWndMDIClient, GW_CHILD) != nullptr ? frame->MDIGetActive() : nullptr);
    EXPECT_FALSE(Client().m_bLockUpdates);
}

TEST_F(MDIFrameTest, MaximisedChildPutsItsButtonsOnTheMenuBar)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    const int titles = frame->menuBar.GetCount();
    frame->MDIMaximize(child);
    PumpThroughAppLoop();
    ASSERT_TRUE(frame->menuBar.IsMaximizeMode());
    ASSERT_EQ(titles + 4, frame->menuBar.GetCount());
    EXPECT_NE(nullptr, frame->menuBar.GetSystemMenuButton());
    const UINT commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
    CRect client;
    frame->menuBar.GetClientRect(client);
    CRect previous;
    for (int i = 0; i < 3; ++i) {
        auto* button = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, frame->menuBar.GetButton(titles + 1 + i));
        ASSERT_NE(nullptr, button) << i;
        EXPECT_EQ(commands[i], button->m_systemCommand);
        const CRect rect = button->GetRect();
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(rect, client) && inside == rect) << "inside the bar";
        if (i > 0) {
            EXPECT_LT(previous.right, rect.left + 1) << "left to right, apart";
        }
        previous = rect;
    }
    EXPECT_EQ(client.right, previous.right) << "the close button ends the bar";
    // The restore button gives the child its frame back and takes the buttons off.
    auto* restore = frame->menuBar.GetButton(titles + 2);
    MouseAt(&frame->menuBar, WM_LBUTTONDOWN, restore->GetRect().CenterPoint(), MK_LBUTTON);
    MouseAt(&frame->menuBar, WM_LBUTTONUP, restore->GetRect().CenterPoint());
    PumpThroughAppLoop();
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_FALSE(frame->menuBar.IsMaximizeMode());
    EXPECT_EQ(titles, frame->menuBar.GetCount());
    // Maximised again, the close button closes the child.
    frame->MDIMaximize(child);
    PumpThroughAppLoop();
    ASSERT_TRUE(frame->menuBar.IsMaximizeMode());
    const HWND closing = child->GetSafeHwnd();
    auto* close = frame->menuBar.GetButton(frame->menuBar.GetCount() - 1);
    MouseAt(&frame->menuBar, WM_LBUTTONDOWN, close->GetRect().CenterPoint(), MK_LBUTTON);
    MouseAt(&frame->menuBar, WM_LBUTTONUP, close->GetRect().CenterPoint());
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(closing));
}

// Another maximised child of the same document type takes the bar's child buttons, laid out at once: the icon at
// the left end, the caption buttons side by side at the right end.
TEST_F(MDIFrameTest, MenuBar_SwitchingMaximisedChildrenLaysOutTheirButtons)
{
    CLxMenuBar& bar = frame->menuBar;
    CMDIChildWnd* first = nullptr;
    ASSERT_NE(nullptr, MaximiseActiveChild(first));
    ASSERT_TRUE(bar.IsMaximizeMode());
    CMDIChildWnd* second = DYNAMIC_DOWNCAST(CMDIChildWnd, first->GetWindow(GW_HWNDNEXT));
    ASSERT_NE(nullptr, second);
    for (CMDIChildWnd* child : {second, first}) {
        frame->MDIActivate(child);
        PumpThroughAppLoop();
        ASSERT_EQ(child, frame->MDIGetActive());
        ASSERT_TRUE(bar.IsMaximizeMode());
        ASSERT_EQ(3, bar.GetCaptionButtonCount());
        ASSERT_NE(nullptr, bar.GetSystemMenuButton());
        CRect client;
        bar.GetClientRect(client);
        std::vector<CRect> rects{bar.GetButton(0)->GetRect()};
        for (int i = bar.GetCount() - 3; i < bar.GetCount(); ++i)
            rects.push_back(bar.GetButton(i)->GetRect());
        for (size_t i = 0; i < rects.size(); ++i) {
            CRect inside;
            EXPECT_FALSE(rects[i].IsRectEmpty()) << "button " << i;
            EXPECT_TRUE(inside.IntersectRect(rects[i], client) && inside == rects[i]) << "inside the bar, button " << i;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(inside.IntersectRect(rects[i], rects[j])) << "buttons " << j << " and " << i;
        }
        EXPECT_EQ(client.right, rects.back().right) << "the close button ends the bar";
    }
}

// A request to switch on without a child leaves the mode off and keeps the count of caption buttons that the
// refresh after a rebuild brings back.
TEST_F(MDIFrameTest, MenuBar_SwitchingOnWithoutAChildKeepsTheCaptionButtonsForTheRefresh)
{
    CLxMenuBar& bar = frame->menuBar;
    frame->MDIMaximize(frame->MDIGetActive());
    PumpThroughAppLoop();
    ASSERT_TRUE(bar.IsMaximizeMode());
    ASSERT_EQ(3, bar.GetCaptionButtonCount());
    const int count = bar.GetCount();
    bar.SetMaximizeMode(FALSE, nullptr, FALSE);
    bar.SetMaximizeMode(TRUE, nullptr, FALSE);
    EXPECT_FALSE(bar.IsMaximizeMode());
    EXPECT_EQ(count - 4, bar.GetCount());
    bar.RefreshMaximizeMode(TRUE);
    EXPECT_TRUE(bar.IsMaximizeMode());
    EXPECT_EQ(count, bar.GetCount());
    EXPECT_EQ(3, bar.GetCaptionButtonCount());
    auto* close = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, bar.GetButton(bar.GetCount() - 1));
    EXPECT_TRUE(close != nullptr && close->m_systemCommand == SC_CLOSE);
}

namespace {

// A registry area of its own for the menu bar's saved state, removed afterwards.
class MenuStateArea {
public:
    MenuStateArea()
    {
        m_root.Format(L"SOFTWARE\\LxMdiMenuState-%lu", ::GetCurrentProcessId());
        m_profile = m_root + L"\\";
    }
    ~MenuStateArea() { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    LPCTSTR Profile() const { return m_profile; }
    // Whether the record of the menu with the id (0: the default menu) was written.
    BOOL HasRecord(UINT menuId) const
    {
        CString key;
        key.Format(L"%sZIVToolBar-%d%x", static_cast<LPCTSTR>(m_profile), kMdiMenuBarId, menuId);
        HKEY handle = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return FALSE;
        ::RegCloseKey(handle);
        return TRUE;
    }

private:
    CString m_root;
    CString m_profile;
};

std::vector<CString> BarTitles(const CLxToolBar& bar)
{
    std::vector<CString> titles;
    for (int i = 0; i < bar.GetCount(); ++i) {
        if (DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(i)) != nullptr)
            titles.push_back(bar.GetButton(i)->m_strText);
    }
    return titles;
}

const std::vector<CString> kDocTitles{L"&File", L"&Edit", L"&Window"};
const std::vector<CString> kDocTitlesWithoutEdit{L"&File", L"&Window"};

} // namespace

TEST_F(MDIFrameTest, MenuBarState_DocumentMenuIsSavedAndReadBackUnlessLeftOut)
{
    struct Case {
        const char* what;
        BOOL includeDocMenus;
        std::vector<CString> afterLoad;
        std::vector<WPARAM> resetsOfFirstLoad;
    };
    const Case cases[] = {
        {"with document menus", TRUE, kDocTitlesWithoutEdit, {IDR_MDITEST_DOC, IDR_MDITEST_FRAME}},
        {"default menu only", FALSE, kDocTitles, {IDR_MDITEST_FRAME}},
    };
    for (const Case& c : cases) {
        MenuStateArea area;
        CLxMenuBar& bar = frame->menuBar;
        bar.SetIncludeDocMenus(c.includeDocMenus);
        ASSERT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu()) << c.what;
        // Nothing saved yet: each menu read is rebuilt from the menu and reported once.
        frame->menuResets.clear();
        bar.LoadState(area.Profile());
        EXPECT_EQ(c.resetsOfFirstLoad, frame->menuResets) << c.what;
        EXPECT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu()) << c.what << ": the document's menu stays on show";
        ASSERT_EQ(kDocTitles, BarTitles(bar)) << c.what;
        ASSERT_TRUE(bar.RemoveButton(1)) << c.what;
        bar.SaveState(area.Profile());
        EXPECT_EQ(c.includeDocMenus, area.HasRecord(IDR_MDITEST_DOC)) << c.what;
        EXPECT_TRUE(area.HasRecord(0)) << c.what;
        // The menu's own list again, then the saved one read back.
        bar.CreateFromMenu(docTemplate->m_hMenuShared, FALSE, TRUE);
        ASSERT_EQ(kDocTitles, BarTitles(bar)) << c.what;
        frame->menuResets.clear();
        bar.LoadState(area.Profile());
        EXPECT_EQ(c.afterLoad, BarTitles(bar)) << c.what;
        EXPECT_TRUE(frame->menuResets.empty()) << c.what;
        EXPECT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu()) << c.what;
        bar.CreateFromMenu(docTemplate->m_hMenuShared, FALSE, TRUE);
    }
}

TEST_F(MDIFrameTest, MenuBarState_MaximisedChildKeepsItsButtonsAndTheRecordHoldsOnlyTitles)
{
    MenuStateArea area;
    CLxMenuBar& bar = frame->menuBar;
    frame->MDIMaximize(frame->MDIGetActive());
    PumpThroughAppLoop();
    ASSERT_TRUE(bar.IsMaximizeMode());
    const int count = bar.GetCount();
    ASSERT_EQ(static_cast<int>(kDocTitles.size()) + 4, count);
    auto expectChildButtons = [&](const char* after) {
        EXPECT_TRUE(bar.IsMaximizeMode()) << after;
        EXPECT_EQ(count, bar.GetCount()) << after;
        EXPECT_NE(nullptr, bar.GetSystemMenuButton()) << after;
        auto* close = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, bar.GetButton(bar.GetCount() - 1));
        EXPECT_TRUE(close != nullptr && close->m_systemCommand == SC_CLOSE) << after;
    };
    bar.SaveState(area.Profile());
    expectChildButtons("saving");
    bar.LoadState(area.Profile());
    expectChildButtons("loading");
    // Restored, the saved list brings no child button back.
    frame->MDIRestore(frame->MDIGetActive());
    PumpThroughAppLoop();
    ASSERT_FALSE(bar.IsMaximizeMode());
    bar.LoadState(area.Profile());
    EXPECT_EQ(static_cast<int>(kDocTitles.size()), bar.GetCount());
    EXPECT_EQ(kDocTitles, BarTitles(bar));
}

TEST_F(MDIFrameTest, MenuBarReset_ReloadsTheDocumentMenuAndKeepsItOnShow)
{
    CLxMenuBar& bar = frame->menuBar;
    bar.SetDefaultMenuResId(IDR_MDITEST_FRAME);
    const HMENU oldShared = docTemplate->m_hMenuShared;
    ASSERT_EQ(oldShared, bar.GetHMenu());
    ASSERT_TRUE(bar.RemoveButton(1));
    ASSERT_EQ(kDocTitlesWithoutEdit, BarTitles(bar));
    EXPECT_TRUE(bar.RestoreOriginalState());
    EXPECT_NE(oldShared, docTemplate->m_hMenuShared) << "a fresh copy of the resource";
    EXPECT_FALSE(::IsMenu(oldShared));
    EXPECT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu());
    EXPECT_EQ(kDocTitles, BarTitles(bar));
    // Every child of the document type takes the new menu, and the frame's default menu is the bar's.
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* mdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child));
        if (mdiChild != nullptr) {
            EXPECT_EQ(docTemplate->m_hMenuShared, mdiChild->m_hMenuShared);
        }
    }
    EXPECT_EQ(bar.GetDefaultMenu(), frame->m_hMenuDefault);
    EXPECT_TRUE(::IsMenu(frame->m_hMenuDefault));
    // With every document closed, the bar shows the reloaded default menu.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children)
        ::SendMessageW(child, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_EQ(nullptr, ::GetWindow(frame->m_hWndMDIClient, GW_CHILD));
    EXPECT_EQ(bar.GetDefaultMenu(), bar.GetHMenu());
    EXPECT_EQ((std::vector<CString>{L"&File", L"&Window"}), BarTitles(bar));
}

TEST_F(MDIFrameTest, MenuBarReset_DocumentMenuButtonsTakeTheirDefaultImagesAgain)
{
    CLxMenuBar& bar = frame->menuBar;
    ASSERT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu());
    // A command dragged onto the document's menu, shown as an image it has no default for.
    auto* command = new CLxToolbarButton(ID_MDITEST_COPY, 0, L"&Copy", FALSE, FALSE);
    command->m_showImage = TRUE;
    command->m_showText = FALSE;
    ASSERT_GE(bar.InsertButton(command, 1), 0);
    bar.ResetAllImages();
    const int index = bar.CommandToIndex(ID_MDITEST_COPY);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(bar.GetButton(index)->m_showImage);
    EXPECT_TRUE(bar.GetButton(index)->m_showText);
    EXPECT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu());
}

// With a child maximised the document menu keeps its list through the reset, and the child's buttons stay.
TEST_F(MDIFrameTest, MenuBarReset_WithAMaximisedChildKeepsTheDocumentMenuAndTheChildsButtons)
{
    CLxMenuBar& bar = frame->menuBar;
    frame->MDIMaximize(frame->MDIGetActive());
    PumpThroughAppLoop();
    ASSERT_TRUE(bar.IsMaximizeMode());
    ASSERT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu());
    auto* command = new CLxToolbarButton(ID_MDITEST_COPY, 0, L"&Copy", FALSE, FALSE);
    command->m_showImage = TRUE;
    command->m_showText = FALSE;
    ASSERT_GE(bar.InsertButton(command, 2), 0);
    const int count = bar.GetCount();
    bar.ResetAllImages();
    EXPECT_TRUE(bar.IsMaximizeMode());
    EXPECT_EQ(docTemplate->m_hMenuShared, bar.GetHMenu());
    ASSERT_EQ(count, bar.GetCount());
    EXPECT_NE(nullptr, bar.GetSystemMenuButton());
    auto* close = DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, bar.GetButton(bar.GetCount() - 1));
    EXPECT_TRUE(close != nullptr && close->m_systemCommand == SC_CLOSE);
    const int index = bar.CommandToIndex(ID_MDITEST_COPY);
    ASSERT_EQ(2, index);
    EXPECT_FALSE(bar.GetButton(index)->m_showImage);
    EXPECT_STREQ(L"&File", bar.GetButton(1)->m_strText);
    EXPECT_STREQ(L"&Edit", bar.GetButton(3)->m_strText) << "the document menu's titles, not the default menu's";
}

TEST_F(MDIFrameTest, MenuBar_MaximisedChildIconFocusAndDoubleClick)
{
    CLxMenuBar& bar = frame->menuBar;
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(nullptr, child);
    frame->MDIMaximize(child);
    PumpThroughAppLoop();
    ASSERT_NE(nullptr, bar.GetSystemMenuButton());
    // The focus highlights the first title, not the child's icon before it.
    bar.SetFocus();
    PumpThroughAppLoop();
    EXPECT_EQ(bar.GetButton(1), bar.GetHighlightedButton());
    frame->SetFocus();
    PumpThroughAppLoop();
    // A double click on the icon closes the child, as the icon's own double click does.
    const HWND closing = child->GetSafeHwnd();
    MouseAt(&bar, WM_LBUTTONDBLCLK, bar.GetButton(0)->GetRect().CenterPoint(), MK_LBUTTON);
    MouseAt(&bar, WM_LBUTTONUP, bar.GetButton(0)->GetRect().CenterPoint());
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(closing));
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu()) << "no system menu left open";
}

TEST_F(MDIFrameTest, MenuBar_TitlesShowNoTooltipWhereAToolBarWould)
{
    CLxMenuBar& bar = frame->menuBar;
    const CPoint title = bar.GetButton(0)->GetRect().CenterPoint();
    TOOLINFO info = {sizeof(TOOLINFO)};
    const INT_PTR asToolBar = bar.CLxToolBar::OnToolHitTest(title, &info);
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
    ASSERT_NE(-1, asToolBar) << "a tool bar shows the title's text as a tip";
    TOOLINFO menuInfo = {sizeof(TOOLINFO)};
    EXPECT_EQ(-1, bar.OnToolHitTest(title, &menuInfo));
    EXPECT_EQ(nullptr, menuInfo.lpszText);
}

TEST_F(MDIFrameTest, MenuBar_MaximisedChildButtonsTakeNoDroppedButton)
{
    CLxMenuBar& bar = frame->menuBar;
    frame->MDIMaximize(frame->MDIGetActive());
    PumpThroughAppLoop();
    ASSERT_TRUE(bar.IsMaximizeMode());
    ASSERT_NE(nullptr, bar.GetSystemMenuButton());
    const int regular = bar.GetCount() - bar.GetCaptionButtonCount();
    CRect marker;
    EXPECT_EQ(-1, bar.FindDropIndex(bar.GetButton(0)->GetRect().CenterPoint(), marker)) << "before the system menu";
    const CRect lastTitle = bar.GetButton(regular - 1)->GetRect();
    for (int i = regular; i < bar.GetCount(); ++i) {
        const CRect caption = bar.GetButton(i)->GetRect();
        CRect captionMarker;
        EXPECT_EQ(regular, bar.FindDropIndex(caption.CenterPoint(), captionMarker)) << "caption button " << i;
        EXPECT_LT(captionMarker.left, lastTitle.right + lastTitle.Width() / 2)
            << "the mark follows the last title, caption button " << i;
    }
    // Among the titles the tool bar's answer stands.
    CRect titleMarker;
    const CRect third = bar.GetButton(2)->GetRect();
    EXPECT_EQ(2, bar.FindDropIndex(CPoint(third.left + 1, third.CenterPoint().y), titleMarker));
}

TEST_F(MDIFrameTest, SystemMenuButtonDrawsRedWithoutIconAndDoubleClickHonoursGreyedClose)
{
    TestSurface surface(20, 20, RGB(255, 255, 255));
    CLxToolbarSystemMenuButton empty;
    empty.Draw(&surface.Dc(), CRect(2, 2, 18, 18), nullptr);
    EXPECT_EQ(RGB(255, 0, 0), surface.Color(10, 10));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(0, 0));
    CMDIChildWnd* child = nullptr;
    CLxToolbarSystemMenuButton* icon = MaximiseActiveChild(child);
    ASSERT_NE(nullptr, child);
    ASSERT_NE(nullptr, icon);
    const HWND handle = child->GetSafeHwnd();
    HMENU system = ::GetSystemMenu(handle, FALSE);
    ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    icon->OnDblClick(&frame->menuBar);
    PumpThroughAppLoop();
    EXPECT_TRUE(::IsWindow(handle));
    ::EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    icon->OnDblClick(&frame->menuBar);
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(handle));
}

TEST_F(MDIFrameTest, SystemMenuButton_ChoosesTheChildOfTheActiveInPlaceFrameWhenOneIsSet)
{
    CMDIChildWnd* child = nullptr;
    CLxToolbarSystemMenuButton* icon = MaximiseActiveChild(child);
    ASSERT_NE(nullptr, child);
    ASSERT_NE(nullptr, icon);
    CTestHostFrame inPlace;
    ASSERT_TRUE(inPlace.CreateHost(L"In place", CRect(0, 0, 200, 150)));
    // An in-place frame without MDI children leaves the menu's commands where they were; without one the
    // maximised child of the menu's own frame takes them.
    for (CFrameWnd* set : {static_cast<CFrameWnd*>(&inPlace), static_cast<CFrameWnd*>(nullptr)}) {
        SCOPED_TRACE(set != nullptr ? "in-place frame set" : "none set");
        g_pTopLevelFrame = set;
        const BOOL opened = icon->OpenPopupMenu(&frame->menuBar);
        g_pTopLevelFrame = nullptr;
        ASSERT_TRUE(opened);
        ASSERT_NE(nullptr, icon->GetPopupMenu());
        const CWnd* target = icon->GetPopupMenu()->GetMessageWnd();
        icon->OnCancelMode();
        PumpThroughAppLoop();
        if (set != nullptr)
            EXPECT_NE(static_cast<CWnd*>(child), target);
        else
            EXPECT_EQ(static_cast<CWnd*>(child), target);
    }
    inPlace.DestroyHost();
}

TEST(MDITabProxy, PreviewSizeKeepsTheSourceProportions)
{
    struct Case {
        CSize source;
        CSize requested;
        CSize expected;
    };
    for (const Case& c :
         {Case{CSize(400, 200), CSize(100, 100), CSize(100, 50)}, Case{CSize(400, 200), CSize(3, 2), CSize(5, 2)},
          Case{CSize(100, 300), CSize(60, 60), CSize(20, 60)}}) {
        EXPECT_EQ(c.expected, CLxMDITabProxyWnd::ScaledPreviewSize(c.source, c.requested))
            << c.source.cx << "x" << c.source.cy;
    }
}

// The last document of a detached frame dragged back: it returns and the emptied frame closes.
TEST_F(MDIFrameTest, LastTabOfADetachedFrameGoesBackAndTheFrameCloses)
{
    EnableGroups(TRUE);
    CLxTabWnd* group = Group(0);
    const HWND moved = group->GetActiveWnd()->GetSafeHwnd();
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    DragTab(group, group->GetActiveTab(), CPoint(frameRect.right + 150, frameRect.top + 120));
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(moved));
    ASSERT_NE(nullptr, child);
    CLxMDIFrameWnd* detached = child->m_pMDIFrame;
    ASSERT_NE(frame, detached);
    const HWND detachedHandle = detached->GetSafeHwnd();
    detached->SetWindowPos(&CWnd::wndTop, frameRect.right + 20, frameRect.top, 360, 300, SWP_SHOWWINDOW);
    frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpThroughAppLoop();
    CLxTabWnd* detachedGroup = detached->GetClientArea().TabGroups().front();
    DragTab(detachedGroup, 0, CPoint(frameRect.CenterPoint().x, frameRect.CenterPoint().y + 40));
    PumpThroughAppLoop();
    EXPECT_EQ(frame->m_hWndMDIClient, ::GetParent(moved));
    EXPECT_EQ(3, group->GetTabCount());
    EXPECT_FALSE(::IsWindow(detachedHandle));
}

// Closing a detached frame asks about its modified document once: "Cancel" keeps the frame open, "No" closes it.
TEST_F(MDIFrameTest, ClosingADetachedFrameAsksAboutItsDocumentOnce)
{
    EnableGroups(TRUE);
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    CDocument* doc = child->GetActiveDocument();
    ASSERT_NE(nullptr, doc);
    const std::wstring prompt = L"Save changes to " + std::wstring(doc->GetTitle()) + L"?";
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(child, CRect(120, 120, 520, 420));
    ASSERT_NE(nullptr, detached);
    ASSERT_EQ(detached->m_hWndMDIClient, ::GetParent(child->GetSafeHwnd()));
    const HWND handle = detached->GetSafeHwnd();
    const HWND childHandle = child->GetSafeHwnd();
    for (const int answer : {IDCANCEL, IDNO}) {
        SCOPED_TRACE(answer == IDNO ? "answered No" : "answered Cancel");
        doc->SetModifiedFlag(TRUE);
        FramesApp().m_messages.clear();
        FramesApp().m_answers = {answer};
        ::SendMessageW(handle, WM_CLOSE, 0, 0);
        PumpThroughAppLoop();
        ASSERT_EQ(1u, FramesApp().m_messages.size());
        EXPECT_EQ(prompt, FramesApp().m_messages[0]);
        EXPECT_EQ(answer == IDNO, !::IsWindow(handle));
        EXPECT_EQ(answer == IDNO, !::IsWindow(childHandle));
    }
}

// A document shown in two windows of a detached frame is asked about once when the frame closes: its "No" stands.
TEST_F(MDIFrameTest, ClosingADetachedFrameAsksAboutADocumentInTwoWindowsOnce)
{
    constexpr UINT kNewWindow = 0xE130;
    EnableGroups(TRUE);
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    CDocument* doc = child->GetActiveDocument();
    ASSERT_NE(nullptr, doc);
    frame->SendMessage(WM_COMMAND, kNewWindow);
    PumpThroughAppLoop();
    auto* second = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, second);
    ASSERT_NE(child, second);
    ASSERT_EQ(doc, second->GetActiveDocument());
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(child, CRect(120, 120, 520, 420));
    ASSERT_NE(nullptr, detached);
    ASSERT_TRUE(detached->OnMoveChildToOtherFrame(second));
    std::vector<HWND> windows;
    for (HWND w = ::GetWindow(detached->m_hWndMDIClient, GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(w));
        if (mdiChild != nullptr && mdiChild->GetActiveDocument() == doc)
            windows.push_back(w);
    }
    ASSERT_EQ(2u, windows.size());
    const std::wstring prompt = L"Save changes to " + std::wstring(doc->GetTitle()) + L"?";
    doc->SetModifiedFlag(TRUE);
    FramesApp().m_messages.clear();
    FramesApp().m_answers = {IDNO, IDCANCEL};
    const HWND handle = detached->GetSafeHwnd();
    ::SendMessageW(handle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_EQ(1u, FramesApp().m_messages.size());
    EXPECT_EQ(prompt, FramesApp().m_messages[0]);
    EXPECT_FALSE(::IsWindow(handle));
    for (HWND w : windows)
        EXPECT_FALSE(::IsWindow(w));
}

// Closing the main frame asks about each modified document once, a document shown in two windows too; the first
// "Cancel" ends the close with every window still open.
TEST_F(MDIFrameTest, ClosingTheFrameAsksEachDocumentOnceAndStopsAtCancel)
{
    constexpr UINT kNewWindow = 0xE130;
    const struct Case {
        const char* name;
        std::vector<int> answers;
        size_t prompts;
        bool closes;
    } cases[] = {
        {"No, then Cancel", {IDNO, IDCANCEL}, 2, false},
        {"No to each", {IDNO, IDNO, IDNO}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (frame == nullptr)
            OpenFrame();
        frame->SendMessage(WM_COMMAND, kNewWindow);
        PumpThroughAppLoop();
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* mdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child))) {
                children.push_back(child);
                mdiChild->GetActiveDocument()->SetModifiedFlag(TRUE);
            }
        }
        ASSERT_EQ(4u, children.size());
        FramesApp().m_pMainWnd = nullptr;
        FramesApp().m_messages.clear();
        FramesApp().m_answers = c.answers;
        const HWND handle = frame->GetSafeHwnd();
        frame->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
        EXPECT_EQ(c.prompts, FramesApp().m_messages.size());
        EXPECT_EQ(c.closes, !::IsWindow(handle));
        const auto open = std::count_if(children.begin(), children.end(), [](HWND w) { return ::IsWindow(w); });
        EXPECT_EQ(c.closes ? 0 : 4, open);
        if (::IsWindow(handle)) {
            FramesApp().m_pMainWnd = frame;
            for (HWND child : children) {
                if (auto* mdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child)))
                    mdiChild->GetActiveDocument()->SetModifiedFlag(FALSE);
            }
            CloseFrames();
        } else {
            frame = nullptr;
        }
    }
}

// Tabs mode: one tab window in the frame over the client area, a tab a child, the children covering the pages.
TEST_F(MDIFrameTest, TabsModeShowsOneStripAndAClickActivatesItsChild)
{
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    int mode = 0;
    EXPECT_TRUE(frame->GetMDITabsMode(&mode));
    EXPECT_EQ(1, mode);
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_EQ(3, tabs.GetTabCount());
    EXPECT_TRUE(tabs.IsWindowVisible());
    // The documents open before the tabs: the active one's tab is in front, its window on top.
    ASSERT_NE(nullptr, tabs.GetTabWnd(tabs.GetActiveTab()));
    EXPECT_EQ(ActiveChild(), tabs.GetTabWnd(tabs.GetActiveTab())->GetSafeHwnd());
    EXPECT_EQ(ActiveChild(), ::GetWindow(Client().GetSafeHwnd(), GW_CHILD));
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetParent(tabs.GetSafeHwnd()));
    EXPECT_EQ(0, Client().GetExStyle() & WS_EX_CLIENTEDGE) << "the children are tabs: the edge goes";
    CRect pages = tabs.GetPagesRect();
    tabs.ClientToScreen(pages);
    CRect client;
    Client().GetWindowRect(client);
    EXPECT_EQ(pages, client);
    for (int target : {0, 1}) {
        SCOPED_TRACE(target);
        const CPoint point = TabCenter(&tabs, target);
        MouseAt(&tabs, WM_LBUTTONDOWN, point, MK_LBUTTON);
        MouseAt(&tabs, WM_LBUTTONUP, point);
        PumpThroughAppLoop();
        EXPECT_EQ(tabs.GetTabWnd(target)->GetSafeHwnd(), ActiveChild());
    }
    frame->EnableMDITabs(FALSE, options);
    PumpThroughAppLoop();
    EXPECT_FALSE(tabs.IsWindowVisible());
    EXPECT_FALSE(frame->GetMDITabsMode());
}

// WM_MDINEXT (Ctrl+F6 and Ctrl+Shift+F6) in tabs mode moves to the neighbouring tab; from the last tab the next one
// is the first, while the first tab has no previous one.
TEST_F(MDIFrameTest, TabsModeNextChildWrapsForwardsOnly)
{
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_EQ(3, tabs.GetTabCount());
    const struct Case {
        int start;
        BOOL previous;
        int expected;
    } cases[] = {{1, FALSE, 2}, {2, FALSE, 0}, {1, TRUE, 0}, {0, TRUE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from tab " << c.start << (c.previous ? " back" : " on"));
        frame->MDIActivate(tabs.GetTabWnd(c.start));
        PumpThroughAppLoop();
        ASSERT_EQ(c.start, tabs.GetActiveTab());
        Client().SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(ActiveChild()), c.previous);
        PumpThroughAppLoop();
        EXPECT_EQ(c.expected, tabs.GetActiveTab());
        EXPECT_EQ(tabs.GetTabWnd(c.expected)->GetSafeHwnd(), ActiveChild());
    }
}

// In tabs mode each document, made before or while the mode is on, is a tab without a system menu whose client area
// covers the pages (its caption out of view); leaving the mode gives the menu back.
// With the strip hidden while tabs mode stays on (as print preview hides it), the documents shown as tabs still
// cover the client area, which takes the strip's room.
TEST_F(MDIFrameTest, TabsModeDocumentsCoverTheClientWhileTheStripIsHidden)
{
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_EQ(3, tabs.GetTabCount());
    CRect before;
    Client().GetClientRect(before);
    Client().m_bTabsShown = FALSE;
    frame->RecalcLayout(TRUE);
    PumpThroughAppLoop();
    CRect pages;
    Client().GetClientRect(pages);
    ASSERT_GT(pages.Height(), before.Height());
    Client().ClientToScreen(pages);
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        CWnd* child = tabs.GetTabWnd(i);
        ASSERT_NE(nullptr, child);
        if ((child->GetStyle() & WS_SYSMENU) != 0)
            continue;
        CRect inner;
        child->GetClientRect(inner);
        child->ClientToScreen(inner);
        EXPECT_EQ(pages, inner) << i;
    }
    Client().m_bTabsShown = TRUE;
    frame->RecalcLayout(TRUE);
    PumpThroughAppLoop();
}

TEST_F(MDIFrameTest, TabsModeShowsEachDocumentOverThePagesWithoutACaption)
{
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(L"C:\\notes\\delta.txt"));
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_EQ(4, tabs.GetTabCount());
    CRect pages;
    Client().GetClientRect(pages);
    Client().ClientToScreen(pages);
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        CWnd* child = tabs.GetTabWnd(i);
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(0u, child->GetStyle() & WS_SYSMENU) << i;
        CRect inner;
        child->GetClientRect(inner);
        child->ClientToScreen(inner);
        EXPECT_EQ(pages, inner) << i;
    }
    frame->EnableMDITabs(FALSE, options);
    PumpThroughAppLoop();
    for (int i = 0; i < tabs.GetTabCount(); ++i)
        EXPECT_NE(0u, tabs.GetTabWnd(i)->GetStyle() & WS_SYSMENU) << i;
    for (HWND child = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr) {
            EXPECT_NE(0, ::GetWindowLongPtrW(child, GWL_STYLE) & WS_SYSMENU);
        }
    }
}

// Leaving tabs mode gives each document exactly the styles it had: the system menu only to those that had one, and
// the active document is maximised again only when it was.
TEST_F(MDIFrameTest, LeavingTabsModeGivesEachChildBackItsOwnStyles)
{
    const HWND active = ActiveChild();
    ASSERT_NE(nullptr, active);
    HWND bare = nullptr;
    for (HWND child = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); child != nullptr && bare == nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child != active && DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr)
            bare = child;
    }
    ASSERT_NE(nullptr, bare);
    CWnd::FromHandle(bare)->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED | SWP_NOZORDER);
    CLxMDITabOptions options;
    for (BOOL maximized : {FALSE, TRUE}) {
        SCOPED_TRACE(maximized ? "maximised" : "restored");
        if (maximized)
            frame->MDIMaximize(CWnd::FromHandle(active));
        PumpThroughAppLoop();
        ASSERT_EQ(active, ActiveChild());
        ASSERT_EQ(maximized, ::IsZoomed(active) != FALSE);
        frame->EnableMDITabs(TRUE, options);
        PumpThroughAppLoop();
        EXPECT_EQ(0, ::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU);
        frame->EnableMDITabs(FALSE, options);
        PumpThroughAppLoop();
        EXPECT_EQ(0, ::GetWindowLongPtrW(bare, GWL_STYLE) & WS_SYSMENU) << "it never had one";
        EXPECT_NE(0, ::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU);
        EXPECT_EQ(active, ActiveChild());
        EXPECT_EQ(maximized, ::IsZoomed(active) != FALSE);
    }
}

namespace {

// A look that notes the drawing-on-glass switch each border of the MDI client area is drawn with.
class CGlassNotingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CGlassNotingLook)
public:
    void DrawControlBorder(CDC* pDC, CRect rect, CWnd* control, BOOL onGlass) override
    {
        if (DYNAMIC_DOWNCAST(CLxMainClientAreaWnd, control) != nullptr)
            noted.push_back(onGlass);
        CLxVisualManager::DrawControlBorder(pDC, rect, control, onGlass);
    }
    static std::vector<BOOL> noted;
};
IMPLEMENT_DYNCREATE(CGlassNotingLook, CLxVisualManager)
std::vector<BOOL> CGlassNotingLook::noted;

} // namespace

// The client area's sunken border is drawn with the library's drawing-on-glass switch as it stands.
TEST_F(MDIFrameTest, ClientBorderIsDrawnWithTheDrawingOnGlassSwitch)
{
    ASSERT_NE(0, Client().GetExStyle() & WS_EX_CLIENTEDGE);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CGlassNotingLook));
    CGlassNotingLook::noted.clear();
    for (BOOL glass : {FALSE, TRUE}) {
        CLxDrawOnGlass scope(glass);
        Client().SendMessage(WM_NCPAINT, 1);
    }
    CLxVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), CGlassNotingLook::noted);
}

// With icons on, a window that is not a library document shows the small icon of its class when it has none of its
// own; with icons off, each document's taskbar tab shows its own icon or, without one, the frame's.
TEST_F(MDIFrameTest, TabsModeIconsFallBackToTheClassAndTheFrameIcon)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hIconSm = ::LoadIconW(nullptr, IDI_WARNING);
    wc.lpszClassName = L"LxTestIconClassWindow";
    ::RegisterClassExW(&wc);
    const HWND plain = ::CreateWindowExW(0, wc.lpszClassName, L"Plain", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                         Client().GetSafeHwnd(), nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, plain);
    CLxMDITabOptions options;
    options.m_bShowIcons = TRUE;
    frame->EnableMDITabs(TRUE, options);
    CLxTabWnd& tabs = Client().m_wndTab;
    const int index = tabs.FindTabByHwnd(plain);
    EXPECT_GE(index, 0);
    EXPECT_GE(tabs.GetTabImageIndex(index), 0);
    ::ShowWindow(plain, SW_HIDE);
    Client().SyncTabs(FALSE);
    EXPECT_EQ(-1, tabs.FindTabByHwnd(plain));
    ::DestroyWindow(plain);
    options.m_bShowIcons = FALSE;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    BOOL made = FALSE;
    const HICON frameIcon = g_globalUtils.GetWindowSmallIcon(frame, made);
    int proxies = 0;
    for (int i = 0; i < tabs.GetTabCount(); ++i) {
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, tabs.GetTabWnd(i));
        ASSERT_NE(nullptr, child);
        if (!child->HasTaskbarTab())
            continue;
        ++proxies;
        const HICON own = child->GetFrameIcon();
        const HICON shown = reinterpret_cast<HICON>(child->m_wndTaskbarProxy.SendMessage(WM_GETICON, ICON_SMALL, 0));
        EXPECT_NE(nullptr, shown) << i;
        if (own != nullptr || !made) {
            EXPECT_EQ(own != nullptr ? own : frameIcon, shown) << i;
        }
    }
    if (made)
        ::DestroyIcon(frameIcon);
    EXPECT_EQ(3, proxies);
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

// A child the library did not make keeps its tab across the idle time that frees the framework's passing objects:
// its tab follows its title, lays it out, activates it and is reached by the next-child key; the tab goes with it,
// whether it is destroyed by the client or directly.
TEST_F(MDIFrameTest, TabsModeKeepsAChildTheLibraryDidNotMakeAcrossIdleTime)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefMDIChildProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LxTestPlainMDIChild";
    ::RegisterClassExW(&wc);
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_EQ(3, tabs.GetTabCount());
    const HWND client = Client().GetSafeHwnd();
    const auto activeChild = [client] { return reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0)); };
    const struct Case {
        const char* name;
        BOOL byMessage; // made with WM_MDICREATE and ended with WM_MDIDESTROY, else CreateWindowEx and DestroyWindow
    } cases[] = {{"WM_MDICREATE", TRUE}, {"WS_EX_MDICHILD", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND plain = nullptr;
        if (c.byMessage) {
            MDICREATESTRUCTW create = {
                wc.lpszClassName, L"Plain", wc.hInstance, CW_USEDEFAULT, CW_USEDEFAULT, 200, 150, 0, 0};
            plain = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
        } else {
            plain = ::CreateWindowExW(WS_EX_MDICHILD, wc.lpszClassName, L"Plain", WS_VISIBLE, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 200, 150, client, nullptr, wc.hInstance, nullptr);
        }
        ASSERT_NE(nullptr, plain);
        ASSERT_EQ(nullptr, CWnd::FromHandlePermanent(plain));
        Client().SyncTabs(FALSE);
        ASSERT_EQ(4, tabs.GetTabCount());
        const int index = tabs.FindTabByHwnd(plain);
        ASSERT_EQ(3, index);
        // The application's idle time, which frees every passing object of the thread.
        FramesApp().OnIdle(0);
        FramesApp().OnIdle(1);
        ASSERT_EQ(plain, tabs.GetTabWnd(index)->GetSafeHwnd());
        ::SetWindowTextW(plain, L"Renamed");
        Client().SyncTabs(FALSE);
        EXPECT_EQ(4, tabs.GetTabCount());
        EXPECT_EQ(index, tabs.FindTabByHwnd(plain));
        EXPECT_EQ(L"Renamed", Label(&tabs, index));
        CString text;
        tabs.GetTabWnd(index)->GetWindowText(text);
        EXPECT_EQ(L"Renamed", text);
        frame->RecalcLayout(TRUE);
        Client().ActivateChildTab(plain);
        EXPECT_EQ(index, tabs.GetActiveTab());
        // Ctrl+F6 from the document before it.
        frame->MDIActivate(tabs.GetTabWnd(index - 1));
        PumpThroughAppLoop();
        ASSERT_EQ(index - 1, tabs.GetActiveTab());
        Client().SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(activeChild()), FALSE);
        EXPECT_EQ(plain, activeChild());
        EXPECT_EQ(index, tabs.GetActiveTab());
        if (c.byMessage)
            Client().SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(plain));
        else
            ::DestroyWindow(plain);
        EXPECT_FALSE(::IsWindow(plain));
        EXPECT_EQ(3, tabs.GetTabCount());
        EXPECT_EQ(-1, tabs.FindTabByHwnd(plain));
        frame->RecalcLayout(TRUE);
        Client().SyncTabs(FALSE);
        EXPECT_EQ(3, tabs.GetTabCount());
        PumpThroughAppLoop();
    }
    ::UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

namespace {

// A document frame that names an icon of its own.
class CIconChild : public CLxMDIChildWnd {
public:
    HICON GetFrameIcon() override { return ::LoadIconW(nullptr, IDI_WARNING); }
};

} // namespace

namespace {

// A server document whose in-place state the test sets.
class CInPlaceStateDoc : public COleServerDoc {
public:
    BOOL IsInPlaceActive() const override { return inPlace; }
    BOOL inPlace = FALSE;
};

// A document frame whose active document is such a server document.
class CServerDocChild : public CLxMDIChildWnd {
public:
    CDocument* GetActiveDocument() override { return &document; }
    CInPlaceStateDoc document;
};

} // namespace

// A hidden document frame keeps its tab while its server document is shown in place, and loses it otherwise.
TEST_F(MDIFrameTest, AHiddenChildKeepsItsTabWhileItsServerDocumentIsShownInPlace)
{
    EnableGroups();
    auto* child = new CServerDocChild;
    ASSERT_TRUE(child->Create(nullptr, L"Embedded", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    PumpThroughAppLoop();
    const HWND handle = child->GetSafeHwnd();
    const auto hasTab = [&] {
        for (CLxTabWnd* group : Client().TabGroups()) {
            if (group->FindTabByHwnd(handle) >= 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(hasTab());
    for (BOOL inPlace : {TRUE, FALSE}) {
        SCOPED_TRACE(inPlace ? "in place" : "not in place");
        child->document.inPlace = inPlace;
        child->ShowWindow(SW_HIDE);
        Client().SyncTabs(FALSE);
        PumpThroughAppLoop();
        EXPECT_EQ(inPlace != FALSE, hasTab());
        EXPECT_EQ(inPlace != FALSE, child->m_pTabGroup != nullptr);
        child->ShowWindow(SW_SHOW);
        Client().SyncTabs(FALSE);
        PumpThroughAppLoop();
        EXPECT_TRUE(hasTab()) << "shown again";
    }
    child->DestroyWindow();
    PumpThroughAppLoop();
}

// The frame's text names the active document with tab groups as it does with the one tab strip, for a frame that
// does not add the document's title itself.
TEST_F(MDIFrameTest, TheFramesTextNamesTheActiveDocumentInTabGroupsAsWithOneStrip)
{
    frame->ModifyStyle(FWS_ADDTOTITLE, 0);
    const CString title = frame->GetTitle();
    ASSERT_FALSE(title.IsEmpty());
    for (BOOL groups : {FALSE, TRUE}) {
        SCOPED_TRACE(groups ? "tab groups" : "one tab strip");
        if (groups) {
            EnableGroups();
        } else {
            frame->EnableMDITabs(TRUE, CLxMDITabOptions());
            PumpThroughAppLoop();
        }
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(Client().GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr)
                children.push_back(child);
        }
        ASSERT_EQ(3u, children.size());
        for (HWND child : children) {
            frame->MDIActivate(CWnd::FromHandle(child));
            PumpThroughAppLoop();
            ASSERT_EQ(child, ActiveChild());
            wchar_t name[128] = {};
            ::GetWindowTextW(child, name, 128);
            CString text;
            frame->GetWindowText(text);
            EXPECT_GE(text.Find(title), 0) << CStringA(text).GetString();
            EXPECT_GE(text.Find(CString(L"[") + name + L"]"), 0) << CStringA(text).GetString();
        }
    }
}

// The list of tabs shows for a document the icon its frame names.
TEST_F(MDIFrameTest, TabListShowsTheIconADocumentFrameNames)
{
    CLxMDITabOptions options;
    options.m_bTabsListButton = TRUE;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    auto* child = new CIconChild;
    ASSERT_TRUE(child->Create(nullptr, L"Own icon", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    const int index = tabs.FindTabByHwnd(child->GetSafeHwnd());
    ASSERT_GE(index, 0);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    tabs.BuildTabsMenu(menu);
    EXPECT_EQ(::LoadIconW(nullptr, IDI_WARNING), CLxTabWnd::GetTabsMenuIcon(static_cast<UINT>(-100 - index)));
    menu.DestroyMenu();
}

// In tab groups a document's icon goes into its group's images once however often the tabs are synchronised; without
// icons its taskbar tab shows the icon its frame names.
TEST_F(MDIFrameTest, GroupIconsAreAddedOnceAndTheTaskbarTabKeepsTheFramesIconWithoutThem)
{
    CLxMDITabOptions options;
    options.m_bShowIcons = TRUE;
    frame->EnableMDITabbedGroups(TRUE, options);
    PumpThroughAppLoop();
    auto* child = new CIconChild;
    ASSERT_TRUE(child->Create(nullptr, L"Own icon", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    PumpThroughAppLoop();
    CLxTabWnd* group = child->m_pTabGroup;
    ASSERT_NE(nullptr, group);
    const int index = group->FindTabByHwnd(child->GetSafeHwnd());
    ASSERT_GE(index, 0);
    const int image = group->GetTabImageIndex(index);
    EXPECT_GE(image, 0);
    const int count = ImageList_GetImageCount(group->externalImages);
    for (int i = 0; i < 3; ++i)
        Client().SyncTabs(FALSE);
    EXPECT_EQ(count, ImageList_GetImageCount(group->externalImages));
    EXPECT_EQ(image, group->GetTabImageIndex(index));

    ASSERT_TRUE(child->HasTaskbarTab());
    const HICON stale = ::LoadIconW(nullptr, IDI_ERROR);
    child->m_wndTaskbarProxy.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(stale));
    options.m_bShowIcons = FALSE;
    frame->EnableMDITabbedGroups(TRUE, options);
    PumpThroughAppLoop();
    EXPECT_EQ(::LoadIconW(nullptr, IDI_WARNING),
              reinterpret_cast<HICON>(child->m_wndTaskbarProxy.SendMessage(WM_GETICON, ICON_SMALL, 0)));
}

// A document frame hidden in tab groups loses its tab, yet its taskbar tab still gets the frame's icon in that pass,
// with the group's icons shown or not; the group keeps its other tab.
TEST_F(MDIFrameTest, AHiddenDocumentsTaskbarTabGetsItsIconAsItsGroupTabGoes)
{
    for (BOOL icons : {TRUE, FALSE}) {
        SCOPED_TRACE(icons ? "icons" : "no icons");
        CLxMDITabOptions options;
        options.m_bShowIcons = icons;
        frame->EnableMDITabbedGroups(TRUE, options);
        PumpThroughAppLoop();
        CIconChild* children[2] = {new CIconChild, new CIconChild};
        for (CIconChild* child : children)
            ASSERT_TRUE(child->Create(nullptr, L"Own icon", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CFrameWnd::rectDefault, frame));
        PumpThroughAppLoop();
        CIconChild* hidden = children[0];
        CLxTabWnd* group = hidden->m_pTabGroup;
        ASSERT_NE(nullptr, group);
        ASSERT_EQ(group, children[1]->m_pTabGroup);
        ASSERT_TRUE(hidden->HasTaskbarTab());
        const HICON stale = ::LoadIconW(nullptr, IDI_ERROR);
        hidden->m_wndTaskbarProxy.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(stale));
        hidden->ShowWindow(SW_HIDE);
        Client().SyncTabs(FALSE);
        PumpThroughAppLoop();
        EXPECT_EQ(-1, group->FindTabByHwnd(hidden->GetSafeHwnd()));
        EXPECT_GE(group->FindTabByHwnd(children[1]->GetSafeHwnd()), 0);
        EXPECT_EQ(::LoadIconW(nullptr, IDI_WARNING),
                  reinterpret_cast<HICON>(hidden->m_wndTaskbarProxy.SendMessage(WM_GETICON, ICON_SMALL, 0)));
        for (CIconChild* child : children)
            child->DestroyWindow();
        PumpThroughAppLoop();
    }
}

// A view made with an empty rectangle after its child frame fills the frame's client area at once, in plain MDI
// and in tabs mode.
TEST_F(MDIFrameTest, AViewMadeAfterItsChildFrameFillsItAtOnce)
{
    for (BOOL tabbed : {FALSE, TRUE}) {
        SCOPED_TRACE(tabbed ? "tabs" : "plain");
        CLxMDITabOptions options;
        frame->EnableMDITabs(tabbed, options);
        PumpThroughAppLoop();
        auto* child = new CLxMDIChildWnd;
        ASSERT_TRUE(child->Create(nullptr, L"Made by hand", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, frame));
        CWnd view;
        ASSERT_TRUE(view.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), child, AFX_IDW_PANE_FIRST));
        CRect client;
        child->GetClientRect(client);
        child->ClientToScreen(client);
        CRect placed;
        view.GetWindowRect(placed);
        EXPECT_FALSE(client.IsRectEmpty());
        EXPECT_EQ(client, placed);
        view.DestroyWindow();
        child->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
    }
}

namespace {

// What the tab context menu showed, read while it is open; with choose, its first item is clicked.
struct TabMenuSeen {
    BOOL shown = FALSE;
    std::vector<CString> texts;
    std::vector<UINT> styles;
    BOOL choose = FALSE;
};
TabMenuSeen* g_tabMenuSeen = nullptr;

// Runs inside the menu's own message loop: reads the open popup menu, then clicks its first item or closes it.
void CALLBACK ReadTabMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    if (popup == nullptr || g_tabMenuSeen == nullptr)
        return;
    TabMenuSeen& seen = *g_tabMenuSeen;
    seen.shown = TRUE;
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    for (int i = 0; i < bar.GetCount(); ++i) {
        seen.texts.push_back(bar.GetButton(i)->m_strText);
        seen.styles.push_back(bar.GetButton(i)->m_nStyle);
    }
    if (!seen.choose || bar.GetCount() == 0) {
        popup->CloseMenu();
        return;
    }
    const CPoint point = bar.GetButton(0)->m_rect.CenterPoint();
    CPoint screen = point;
    bar.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    for (UINT message : {WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        ::PostMessageW(bar.GetSafeHwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                       MAKELPARAM(point.x, point.y));
}

} // namespace

// A docking pane shown as a tabbed document: a right click on its tab shows the library popup menu with one
// checked "&Tabbed Document" item; choosing it docks the pane back and closes its child. Other tabs, or no
// context-menu manager, show no menu.
TEST_F(MDIFrameTest, RightClickOnATabbedDocumentOffersToTurnItBackIntoAPane)
{
    EnableGroups();
    CLxMDIChildWnd* child = OutputPaneAsTabbedDocument();
    ASSERT_NE(nullptr, child);
    const HWND childHandle = child->GetSafeHwnd();
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(4, group->GetTabCount());
    int paneTab = -1;
    for (int i = 0; i < group->GetTabCount(); ++i) {
        if (group->GetTabWnd(i)->GetSafeHwnd() == childHandle)
            paneTab = i;
    }
    ASSERT_GE(paneTab, 0);
    const int documentTab = 0;

    // A right click on a tab, through the tab window's procedure; the menu's loop runs the timer.
    auto rightClick = [&](int tab, BOOL choose) {
        TabMenuSeen seen;
        seen.choose = choose;
        g_tabMenuSeen = &seen;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ReadTabMenu);
        const CPoint point = TabCenter(group, tab);
        MouseAt(group, WM_RBUTTONDOWN, point, MK_RBUTTON);
        MouseAt(group, WM_RBUTTONUP, point);
        PumpThroughAppLoop();
        ::KillTimer(nullptr, timer);
        g_tabMenuSeen = nullptr;
        return seen;
    };

    {
        SCOPED_TRACE("no context-menu manager");
        const TabMenuSeen seen = rightClick(paneTab, TRUE);
        EXPECT_FALSE(seen.shown);
        EXPECT_EQ(childHandle, ActiveChild()) << "the clicked tab is activated";
        EXPECT_TRUE(::IsWindow(childHandle));
    }
    CLxContextMenuManager manager;
    {
        SCOPED_TRACE("the pane's tab, menu closed");
        const TabMenuSeen seen = rightClick(paneTab, FALSE);
        ASSERT_TRUE(seen.shown);
        ASSERT_EQ(1u, seen.texts.size());
        EXPECT_EQ(CString(L"&Tabbed Document"), seen.texts[0]);
        EXPECT_NE(0u, seen.styles[0] & kButtonChecked);
        EXPECT_EQ(0u, seen.styles[0] & kButtonDisabled);
        EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
        EXPECT_TRUE(::IsWindow(childHandle)) << "nothing chosen: the pane stays a tabbed document";
        EXPECT_EQ(child, pane->GetParent());
    }
    {
        SCOPED_TRACE("the pane's tab, item chosen");
        const TabMenuSeen seen = rightClick(paneTab, TRUE);
        ASSERT_TRUE(seen.shown);
        EXPECT_FALSE(::IsWindow(childHandle)) << "the child is closed";
        EXPECT_FALSE(pane->IsTabbedDocument());
        EXPECT_NE(childHandle, ::GetParent(pane->GetSafeHwnd()));
        EXPECT_EQ(3, group->GetTabCount());
    }
    {
        SCOPED_TRACE("a document's tab");
        const TabMenuSeen seen = rightClick(documentTab, TRUE);
        EXPECT_FALSE(seen.shown);
        EXPECT_EQ(group->GetTabWnd(documentTab)->GetSafeHwnd(), ActiveChild());
    }
}

namespace {

// Stands in for the context-menu manager while it lives: records the menu it is asked to track and chooses a
// command; everything else goes to the services registered before it.
class PaneMenuRecorder : public CLxToolbarDockingServices {
public:
    PaneMenuRecorder() { previous = LxSetToolbarDockingServices(this); }
    ~PaneMenuRecorder() override { LxSetToolbarDockingServices(previous); }
    PaneMenuRecorder(const PaneMenuRecorder&) = delete;
    PaneMenuRecorder& operator=(const PaneMenuRecorder&) = delete;

    BOOL HasCustomizeButton(CWnd* bar, BOOL& enabled) override { return previous->HasCustomizeButton(bar, enabled); }
    CSize CalcLayoutSize(CWnd* bar, int length, BOOL horizontal) override
    {
        return previous->CalcLayoutSize(bar, length, horizontal);
    }
    CSize CurrentLayoutSize(CWnd* bar) override { return previous->CurrentLayoutSize(bar); }
    void ShowOptionsMenu(CWnd* miniFrame, CWnd* bar, CPoint point) override
    {
        previous->ShowOptionsMenu(miniFrame, bar, point);
    }
    BOOL ShowBarMenu(CWnd* owner, CPoint point, HMENU menu) override
    {
        return previous->ShowBarMenu(owner, point, menu);
    }
    BOOL HasContextMenuManager() override { return TRUE; }
    UINT TrackContextMenu(HMENU menu, CPoint at, CWnd* by, BOOL) override
    {
        ++tracked;
        point = at;
        owner = by;
        texts.clear();
        states.clear();
        for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
            wchar_t text[64] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            texts.emplace_back(text);
            states.push_back(::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION));
        }
        return choose;
    }

    CLxToolbarDockingServices* previous = nullptr;
    UINT choose = 0;
    int tracked = 0;
    CPoint point;
    CWnd* owner = nullptr;
    std::vector<CString> texts;
    std::vector<UINT> states;
};

} // namespace

// A docking pane shown as a tabbed document in a child with a caption: a right click on the caption opens the
// pane's position menu there; on a maximised child, off the caption or on a document's child it does not.
TEST_F(MDIFrameTest, RightClickOnTheCaptionOfATabbedDocumentOpensThePaneMenu)
{
    CLxMDIChildWnd* child = OutputPaneAsTabbedDocument();
    ASSERT_NE(nullptr, child);
    const HWND childHandle = child->GetSafeHwnd();
    HWND documentHandle = nullptr;
    for (HWND window = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window != childHandle)
            documentHandle = window;
    }
    ASSERT_NE(nullptr, documentHandle);

    PaneMenuRecorder manager;
    CRect caption;
    ::GetWindowRect(childHandle, &caption);
    const CPoint at(caption.left + 30, caption.top + ::GetSystemMetrics(SM_CYFRAME) + 4);
    const struct Case {
        const char* name;
        BOOL onPaneChild;
        BOOL maximised;
        WPARAM hit;
        BOOL shown;
    } cases[] = {
        {"pane child, caption", TRUE, FALSE, HTCAPTION, TRUE},
        {"pane child, border", TRUE, FALSE, HTBOTTOM, FALSE},
        {"pane child, maximised", TRUE, TRUE, HTCAPTION, FALSE},
        {"document child, caption", FALSE, FALSE, HTCAPTION, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND target = c.onPaneChild ? childHandle : documentHandle;
        CWnd* targetWnd = CWnd::FromHandle(target);
        if (c.maximised)
            frame->MDIMaximize(targetWnd);
        else
            frame->MDIRestore(targetWnd);
        PumpThroughAppLoop();
        manager.tracked = 0;
        ::SendMessageW(target, WM_NCRBUTTONUP, c.hit, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(c.shown ? 1 : 0, manager.tracked);
        if (!c.shown || manager.tracked == 0)
            continue;
        EXPECT_EQ(at, manager.point);
        EXPECT_EQ(pane.get(), manager.owner);
        ASSERT_EQ(5u, manager.texts.size());
        EXPECT_EQ(CString(L"&Tabbed Document"), manager.texts[2]);
        EXPECT_NE(0u, manager.states[2] & MF_CHECKED);
        EXPECT_NE(0u, manager.states[0] & MF_GRAYED) << "a tabbed document does not float from here";
        EXPECT_TRUE(::IsWindow(childHandle)) << "nothing chosen: the pane stays a document";
    }

    // Choosing the checked item docks the pane back into the frame and closes its child.
    frame->MDIRestore(child);
    PumpThroughAppLoop();
    manager.choose = static_cast<UINT>(-106);
    ::SendMessageW(childHandle, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
    PumpThroughAppLoop();
    EXPECT_EQ(1, manager.tracked);
    EXPECT_FALSE(::IsWindow(childHandle));
    EXPECT_FALSE(pane->IsTabbedDocument());
    EXPECT_EQ(frame, pane->GetDockSiteFrame());
}

// Closing the child of a pane shown as a tabbed document hides the pane and lists it for the bar menu; showing it
// again opens a new child for it, hiding it closes that child, and a pane destroyed in its child closes the child.
TEST_F(MDIFrameTest, ATabbedDocumentPaneHiddenByClosingItsChildComesBackAsADocument)
{
    EnableGroups();
    ASSERT_TRUE(DockOutputPane());
    const HWND paneHandle = pane->GetSafeHwnd();
    CLxDockManager& manager = frame->GetDockManager();
    auto listed = [&] {
        const std::vector<HWND>& bars = manager.GetTabbedDocumentBars();
        return std::count(bars.begin(), bars.end(), paneHandle);
    };
    auto hostingChild = [&]() -> CLxMDIChildWnd* {
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, pane->GetParent());
        return child != nullptr && child->m_pTabbedPane == pane.get() ? child : nullptr;
    };
    auto expectHiddenAndListed = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(pane->IsWindowVisible());
        EXPECT_EQ(frame, pane->GetParent());
        EXPECT_TRUE(pane->IsTabbedDocument());
        EXPECT_EQ(1, listed());
        HMENU menu = ::CreatePopupMenu();
        manager.BuildBarMenu(menu, FALSE);
        EXPECT_NE(static_cast<UINT>(-1), ::GetMenuState(menu, kOutputPaneId, MF_BYCOMMAND))
            << "offered in the bar menu";
        ::DestroyMenu(menu);
    };

    CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(pane.get());
    ASSERT_NE(nullptr, child);
    PumpThroughAppLoop();
    EXPECT_EQ(0, listed());
    HWND childHandle = child->GetSafeHwnd();
    ::SendMessageW(childHandle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_FALSE(::IsWindow(childHandle));
    expectHiddenAndListed("its child closed");

    pane->ShowControlBar(TRUE, FALSE, TRUE);
    PumpThroughAppLoop();
    child = hostingChild();
    ASSERT_NE(nullptr, child) << "shown again in a child of its own";
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(0, listed());
    // Showing a pane that is shown already opens no second child.
    childHandle = child->GetSafeHwnd();
    pane->ShowControlBar(TRUE, FALSE, TRUE);
    PumpThroughAppLoop();
    EXPECT_EQ(child, hostingChild());

    pane->ShowControlBar(FALSE, FALSE, FALSE);
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(childHandle));
    expectHiddenAndListed("hidden");

    pane->ShowControlBar(TRUE, FALSE, TRUE);
    PumpThroughAppLoop();
    child = hostingChild();
    ASSERT_NE(nullptr, child);
    childHandle = child->GetSafeHwnd();
    pane->DestroyWindow();
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(childHandle)) << "the emptied child is closed";
    EXPECT_EQ(0, listed());
}

// A pane document moved to a detached frame goes back to the frame it docks in when its child closes there, so it
// outlives the detached frame.
TEST_F(MDIFrameTest, APaneDocumentClosedInADetachedFrameGoesBackToItsDockSite)
{
    EnableGroups(TRUE);
    ASSERT_TRUE(DockOutputPane());
    CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(pane.get());
    ASSERT_NE(nullptr, child);
    PumpThroughAppLoop();
    auto* other = DYNAMIC_DOWNCAST(CLxMDIChildWnd, Group(0)->GetTabWnd(0));
    ASSERT_NE(nullptr, other);
    ASSERT_NE(child, other);
    CRect frameRect;
    frame->GetWindowRect(frameRect);
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(child, CRect(frameRect.right + 20, 40, 400, 300));
    ASSERT_NE(nullptr, detached);
    ASSERT_TRUE(detached->OnMoveChildToOtherFrame(other));
    PumpThroughAppLoop();
    ASSERT_EQ(detached, child->m_pMDIFrame);
    const HWND detachedHandle = detached->GetSafeHwnd();
    ::SendMessageW(child->GetSafeHwnd(), WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    ASSERT_TRUE(::IsWindow(pane->GetSafeHwnd()));
    EXPECT_EQ(frame, pane->GetParent());
    EXPECT_FALSE(pane->IsWindowVisible());
    ::SendMessageW(detachedHandle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    EXPECT_TRUE(::IsWindow(pane->GetSafeHwnd())) << "the pane outlives the detached frame";
}

// While the frame is in full-screen mode the frame, and a child outside the tabbed modes, may be maximised and
// tracked to the full-screen size; in a tabbed mode, or outside full-screen mode, a child's limits are left alone.
TEST_F(MDIFrameTest, FrameAndChildTakeTheFullScreenSizeOnlyOutsideTheTabbedModes)
{
    CLxFullScreenImpl& fullScreen = frame->GetFrameImpl().fullScreen;
    fullScreen.m_rectFullScreen.SetRect(-4, -30, 1900, 1300);
    const CSize large = fullScreen.m_rectFullScreen.Size();
    auto limits = [&] {
        MINMAXINFO info = {};
        ::SendMessageW(ActiveChild(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return std::make_pair(CSize(info.ptMaxSize.x, info.ptMaxSize.y),
                              CSize(info.ptMaxTrackSize.x, info.ptMaxTrackSize.y));
    };
    ASSERT_NE(nullptr, ActiveChild());
    EXPECT_NE(large, limits().first) << "not in full-screen mode";
    fullScreen.m_bFullScreen = TRUE;
    EXPECT_EQ(large, limits().first);
    EXPECT_EQ(large, limits().second);
    MINMAXINFO frameInfo = {};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&frameInfo));
    EXPECT_EQ(large, CSize(frameInfo.ptMaxSize.x, frameInfo.ptMaxSize.y)) << "the frame";
    EXPECT_EQ(large, CSize(frameInfo.ptMaxTrackSize.x, frameInfo.ptMaxTrackSize.y)) << "the frame";
    EnableGroups();
    EXPECT_NE(large, limits().first) << "tab groups";
    EXPECT_NE(large, limits().second) << "tab groups";
    fullScreen.m_bFullScreen = FALSE;
}

// A list of the backstage view that changes its highlight tells the frame, which cancels the view's own tracking.
TEST_F(MDIFrameTest, BackstageHighlightChangeCancelsTheViewsTracking)
{
    ExpectBackstageHighlightCancelsTracking(*frame, frame->GetFrameImpl());
}

namespace {

class OwnDocumentChild : public CLxMDIChildWnd {};

// A pane that makes the child frame of its tabbed document itself, or refuses to make one.
class OwnChildPane : public CLxDockingControlBar {
public:
    CFrameWnd* CreateTabbedDocumentFrame() override
    {
        ++made;
        return refuse ? nullptr : new OwnDocumentChild;
    }
    int made = 0;
    BOOL refuse = FALSE;
};

} // namespace

// The pane chooses the child frame object that shows it as a tabbed document; without one it stays where it is.
TEST_F(MDIFrameTest, APaneMakesTheChildFrameOfItsTabbedDocument)
{
    EnableGroups();
    auto* own = new OwnChildPane;
    pane.reset(own);
    ASSERT_TRUE(own->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 200, 150), TRUE, 0x3101));
    own->SetEnabledAlignment(kBarAlignAny);
    frame->DockControlBar(own);
    own->refuse = TRUE;
    EXPECT_EQ(nullptr, frame->ControlBarToTabbedDocument(own));
    EXPECT_EQ(1, own->made);
    EXPECT_FALSE(own->IsTabbedDocument());
    EXPECT_EQ(frame, own->GetParent());

    own->refuse = FALSE;
    CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(own);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(2, own->made);
    EXPECT_NE(nullptr, dynamic_cast<OwnDocumentChild*>(child));
    EXPECT_EQ(child, own->GetParent());
    EXPECT_TRUE(own->IsTabbedDocument());
}

// The floating bars of a child's own dock manager live in top-level mini frames: closing the child destroys them.
TEST_F(MDIFrameTest, ClosingAChildDestroysTheMiniFramesOfItsFloatingBars)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(ActiveChild()));
    ASSERT_NE(nullptr, child);
    struct AllowFloating {
        AllowFloating() : saved(CLxMDIChildWnd::s_bAllowFloatingBars) { CLxMDIChildWnd::s_bAllowFloatingBars = TRUE; }
        ~AllowFloating() { CLxMDIChildWnd::s_bAllowFloatingBars = saved; }
        BOOL saved;
    } allowFloating;
    pane = std::make_unique<CLxDockingControlBar>();
    ASSERT_TRUE(pane->CreatePaneAtRect(L"Notes", child, CRect(0, 0, 120, 100), TRUE, 0x3102));
    pane->SetEnabledAlignment(kBarAlignAny);
    child->DockControlBar(pane.get());
    ASSERT_TRUE(pane->FloatControlBar(CRect(300, 200, 460, 360), DockMethodUnknown, true));
    CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    const HWND miniHandle = miniFrame->GetSafeHwnd();
    ASSERT_EQ(nullptr, ::GetParent(miniHandle) == child->GetSafeHwnd() ? miniHandle : nullptr) << "not a child window";
    EXPECT_EQ(1, child->GetDockManager().GetMiniFrameList().GetCount());
    const HWND childHandle = child->GetSafeHwnd();
    ::SendMessageW(childHandle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(childHandle));
    EXPECT_FALSE(::IsWindow(miniHandle));
}

// A pane shown as a tabbed document leaves its edge free; turned back into a pane it docks again at that edge, as
// wide as it was.
TEST_F(MDIFrameTest, APaneTurnedBackFromATabbedDocumentDocksAtTheEdgeItLeft)
{
    EnableGroups();
    pane = std::make_unique<CLxDockingControlBar>();
    ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 160, 150), TRUE, 0x3101));
    pane->SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignRight));
    frame->RecalcLayout();
    PumpThroughAppLoop();
    CRect docked;
    pane->GetWindowRect(docked);
    CRect client;
    frame->GetClientRect(client);
    frame->ClientToScreen(client);
    ASSERT_EQ(client.right, docked.right) << "docked at the right edge";

    auto clientRight = [&] {
        CRect area;
        ::GetWindowRect(frame->m_hWndMDIClient, &area);
        return area.right;
    };
    ASSERT_LE(clientRight(), docked.left);

    CLxMDIChildWnd* child = frame->ControlBarToTabbedDocument(pane.get());
    ASSERT_NE(nullptr, child);
    PumpThroughAppLoop();
    frame->RecalcLayout();
    EXPECT_EQ(client.right, clientRight()) << "the edge is free while the pane is a document";
    ASSERT_TRUE(frame->TabbedDocumentToControlBar(child));
    PumpThroughAppLoop();
    frame->RecalcLayout();
    EXPECT_FALSE(pane->IsTabbedDocument());
    EXPECT_TRUE(pane->IsWindowVisible());
    EXPECT_EQ(kBarAlignRight, pane->GetCurrentAlignment());
    CRect back;
    pane->GetWindowRect(back);
    EXPECT_EQ(client.right, back.right);
    EXPECT_EQ(docked.Width(), back.Width());
    EXPECT_LE(clientRight(), back.left);
}

// A saved arrangement names the pane shown as a tabbed document; read back while that pane is a tab of a tabbed
// pane, the pane becomes a document again and its tab leaves the tabbed pane.
TEST_F(MDIFrameTest, ASavedTabbedDocumentPaneReadBackLeavesItsTabbedPane)
{
    CLxWorkspace workspace;
    workspace.stateVersionMajor = 9;
    workspace.stateVersionMinor = 20;
    EnableGroups();
    auto makePane = [&](std::unique_ptr<CLxDockingControlBar>& holder, LPCTSTR caption, UINT id, DWORD edge) {
        holder = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(holder->CreatePaneAtRect(caption, frame, CRect(0, 0, 160, 150), TRUE, id));
        holder->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(holder->DockToFrameWindow(edge));
    };
    makePane(pane, L"Output", 0x3101, kBarAlignLeft);
    ASSERT_NE(nullptr, frame->ControlBarToTabbedDocument(pane.get()));
    PumpThroughAppLoop();
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    CloseFrames();

    OpenFrame(FALSE);
    makePane(pane, L"Output", 0x3101, kBarAlignLeft);
    makePane(secondPane, L"Search", 0x3102, kBarAlignBottom);
    ASSERT_EQ(pane.get(), pane->AttachToTabbedPane(secondPane.get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = pane->GetParentTabbedBar();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(2, tabbed->GetTabCount());
    frame->RecalcLayout();
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    EXPECT_TRUE(pane->IsTabbedDocument());
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, pane->GetParent());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(pane.get(), child->m_pTabbedPane);
    ASSERT_TRUE(::IsWindow(tabbed->GetSafeHwnd()));
    EXPECT_EQ(1, tabbed->GetTabCount());
    EXPECT_EQ(secondPane.get(), tabbed->GetTabPane(0));
}

// A state saved while the workspace had loaded none is read back by the next run, whose workspace has loaded the
// current version: the pane shown as a tabbed document comes back as one.
TEST_F(MDIFrameTest, APaneSavedBeforeTheWorkspaceLoadedComesBackAsATabbedDocument)
{
    CLxWorkspace workspace;
    ASSERT_EQ(-1, workspace.GetDataVersion());
    EnableGroups();
    auto makePane = [&]() {
        pane = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 160, 150), TRUE, 0x3101));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
    };
    makePane();
    ASSERT_NE(nullptr, frame->ControlBarToTabbedDocument(pane.get()));
    PumpThroughAppLoop();
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    CloseFrames();

    workspace.stateVersionMajor = 25;
    workspace.stateVersionMinor = 20;
    OpenFrame(FALSE);
    makePane();
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    EXPECT_TRUE(pane->IsTabbedDocument());
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, pane->GetParent());
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(pane.get(), child->m_pTabbedPane);
}

// The window menu dropped from the menu bar lists the open windows after a separator (the active one checked)
// and the windows dialog entry; choosing a window activates it.
TEST_F(MDIFrameTest, WindowMenuListsTheWindowsAndChoosingOneActivatesIt)
{
    constexpr UINT kWindowsDialog = 0xE1F0;
    frame->m_nWindowsDialogCommand = kWindowsDialog;
    frame->m_strWindowsDialogText = L"&Windows...";
    frame->m_bAlwaysShowWindowsDialog = TRUE;
    ASSERT_NE(nullptr, frame->m_hWindowMenu);
    int title = -1;
    for (int i = 0; i < frame->menuBar.GetCount(); ++i) {
        if (frame->menuBar.GetButtonText(i) == L"&Window")
            title = i;
    }
    ASSERT_GE(title, 0);
    PostClick(frame->menuBar, frame->menuBar.GetButton(title)->m_rect.CenterPoint());
    CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, popup);
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    ASSERT_EQ(2 + 1 + 3 + 1, bar.GetCount());
    EXPECT_NE(0u, bar.GetButton(2)->m_nStyle & kButtonSeparator);
    const HWND active = ActiveChild();
    int otherEntry = -1;
    for (int i = 0; i < 3; ++i) {
        CLxToolbarButton* entry = bar.GetButton(3 + i);
        SCOPED_TRACE(i);
        EXPECT_EQ(0xFF00u + i, entry->m_nID);
        wchar_t text[256] = {};
        ::GetMenuStringW(frame->m_hWindowMenu, entry->m_nID, text, 255, MF_BYCOMMAND);
        EXPECT_EQ(CString(text), entry->m_strText);
        const HWND child = ::GetDlgItem(frame->m_hWndMDIClient, static_cast<int>(entry->m_nID));
        EXPECT_EQ(child == active, (entry->m_nStyle & kButtonChecked) != 0);
        if (child != active)
            otherEntry = i;
    }
    EXPECT_EQ(kWindowsDialog, bar.GetButton(6)->m_nID);
    EXPECT_EQ(CString(L"&Windows..."), bar.GetButton(6)->m_strText);
    ASSERT_GE(otherEntry, 0);
    const HWND chosen = ::GetDlgItem(frame->m_hWndMDIClient, static_cast<int>(0xFF00 + otherEntry));
    const CPoint point = bar.GetButton(3 + otherEntry)->m_rect.CenterPoint();
    // The pointer rests on the entry, as a user's does, so that nothing of the menu sees it leave before the click.
    CPoint screen = point;
    bar.ClientToScreen(&screen);
    ASSERT_TRUE(PlacePointerAt(screen));
    for (int move = 0; move < 2; ++move)
        ::PostMessageW(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    PumpThroughAppLoop();
    PostClick(bar, point);
    const auto chosenAndClosed = [&] { return CLxPopupMenu::GetActiveMenu() == nullptr && ActiveChild() == chosen; };
    EXPECT_TRUE(PumpAppMessagesUntil(chosenAndClosed))
        << "menu " << CLxPopupMenu::GetActiveMenu() << ", active " << ActiveChild() << " where " << chosen;
}

// With more windows than the framework lists, the window menu ends in the framework's more-windows entry, or in the
// windows dialog command that takes its place.
TEST_F(MDIFrameTest, WindowMenuKeepsTheMoreWindowsEntryUnlessTheWindowsDialogReplacesIt)
{
    constexpr UINT kMoreWindows = 0xFF09;
    constexpr UINT kWindowsDialog = 0xE1F0;
    for (int i = 0; i < 7; ++i) {
        const CString path = CString(L"C:\\notes\\more") + static_cast<wchar_t>(L'a' + i) + L".txt";
        ASSERT_NE(nullptr, docTemplate->OpenDocumentFile(path));
    }
    PumpThroughAppLoop();
    ASSERT_NE(nullptr, frame->m_hWindowMenu);
    ASSERT_NE(static_cast<UINT>(-1), ::GetMenuState(frame->m_hWindowMenu, kMoreWindows, MF_BYCOMMAND));
    int title = -1;
    for (int i = 0; i < frame->menuBar.GetCount(); ++i) {
        if (frame->menuBar.GetButtonText(i) == L"&Window")
            title = i;
    }
    ASSERT_GE(title, 0);
    for (const UINT dialogCommand : {0u, kWindowsDialog}) {
        SCOPED_TRACE(dialogCommand != 0 ? "windows dialog command" : "no windows dialog command");
        frame->m_nWindowsDialogCommand = dialogCommand;
        frame->m_strWindowsDialogText = L"&Windows...";
        PostClick(frame->menuBar, frame->menuBar.GetButton(title)->m_rect.CenterPoint());
        CLxPopupMenu* popup = CLxPopupMenu::GetActiveMenu();
        ASSERT_NE(nullptr, popup);
        CLxPopupMenuBar& bar = *popup->GetMenuBar();
        // The menu's two items, a separator, nine windows and the last entry.
        ASSERT_EQ(2 + 1 + 9 + 1, bar.GetCount());
        EXPECT_EQ(0xFF08u, bar.GetButton(11)->m_nID);
        CLxToolbarButton* last = bar.GetButton(12);
        EXPECT_EQ(dialogCommand != 0 ? kWindowsDialog : kMoreWindows, last->m_nID);
        if (dialogCommand != 0) {
            EXPECT_EQ(CString(L"&Windows..."), last->m_strText);
        } else {
            wchar_t text[256] = {};
            ::GetMenuStringW(frame->m_hWindowMenu, kMoreWindows, text, 255, MF_BYCOMMAND);
            EXPECT_EQ(CString(text), last->m_strText);
        }
        popup->SendMessage(WM_CLOSE);
        PumpThroughAppLoop();
    }
}

namespace {

std::vector<HWND> g_popupStarts;

void WINAPI RecordPopupStart(DWORD event, HWND window, LONG, LONG)
{
    if (event == EVENT_SYSTEM_MENUPOPUPSTART)
        g_popupStarts.push_back(window);
}

// Accessibility on, the popup starts recorded, for the life of the object.
struct RecordedPopupStarts {
    RecordedPopupStarts()
        : savedEnabled(g_globalUiData.accessibilityEnabled), savedNotify(g_globalUiData.boundEntryPoints.notifyWinEvent)
    {
        g_globalUiData.accessibilityEnabled = TRUE;
        g_globalUiData.boundEntryPoints.notifyWinEvent = RecordPopupStart;
        g_popupStarts.clear();
    }
    ~RecordedPopupStarts()
    {
        g_globalUiData.accessibilityEnabled = savedEnabled;
        g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    }
    RecordedPopupStarts(const RecordedPopupStarts&) = delete;
    RecordedPopupStarts& operator=(const RecordedPopupStarts&) = delete;
    size_t Of(HWND window) const
    {
        return static_cast<size_t>(std::count(g_popupStarts.begin(), g_popupStarts.end(), window));
    }
    BOOL savedEnabled;
    BoundEntryPoints::NotifyWinEventFn savedNotify;
};

} // namespace

// A sub-menu of the window menu that closes makes the window menu the active menu again as it was shown: its
// window list is not added again, and its opening is not reported again.
TEST_F(MDIFrameTest, WindowMenuStaysAsShownWhenItsSubMenuCloses)
{
    constexpr UINT kTileCommand = 0xE133;
    frame->m_nWindowsDialogCommand = 0xE1F0;
    frame->m_strWindowsDialogText = L"&Windows...";
    frame->m_bAlwaysShowWindowsDialog = TRUE;
    CLxToolbarMenuButton* title = nullptr;
    for (int i = 0; i < frame->menuBar.GetCount(); ++i) {
        if (frame->menuBar.GetButtonText(i) == L"&Window")
            title = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, frame->menuBar.GetButton(i));
    }
    ASSERT_NE(nullptr, title);
    // The window menu with an "Arrange" sub-menu.
    HMENU items = ::CreatePopupMenu();
    HMENU arrange = ::CreatePopupMenu();
    ::AppendMenuW(arrange, MF_STRING, kTileCommand, L"&Tile");
    ::AppendMenuW(items, MF_STRING, 0xE130, L"&New Window");
    ::AppendMenuW(items, MF_STRING, 0xE132, L"&Cascade");
    ::AppendMenuW(items, MF_POPUP, reinterpret_cast<UINT_PTR>(arrange), L"&Arrange");
    title->CreateFromMenu(items);
    ::DestroyMenu(items);

    RecordedPopupStarts starts;
    PostClick(frame->menuBar, title->m_rect.CenterPoint());
    CLxPopupMenu* window = title->GetPopupMenu();
    ASSERT_NE(nullptr, window);
    CLxPopupMenuBar& bar = *window->GetMenuBar();
    // Three items, a separator, the three windows and the windows dialog.
    const int shown = 3 + 1 + 3 + 1;
    ASSERT_EQ(shown, bar.GetCount());
    EXPECT_EQ(1u, starts.Of(window->GetSafeHwnd()));
    auto* arrangeItem = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(2));
    ASSERT_NE(nullptr, arrangeItem);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Whether the window menu has painted its frame yet makes no difference.
        window->frameDrawn = FALSE;
        ASSERT_TRUE(arrangeItem->OpenPopupMenu(&bar));
        CLxPopupMenu* sub = arrangeItem->GetPopupMenu();
        ASSERT_NE(nullptr, sub);
        const HWND subWindow = sub->GetSafeHwnd();
        EXPECT_EQ(sub, CLxPopupMenu::GetActiveMenu());
        sub->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        EXPECT_TRUE(PumpAppMessagesUntil([&] { return !::IsWindow(subWindow); })) << "the sub-menu is still open";
        ASSERT_TRUE(::IsWindow(window->GetSafeHwnd())) << "the window menu closed with its sub-menu";
        EXPECT_EQ(window, CLxPopupMenu::GetActiveMenu());
        EXPECT_EQ(shown, bar.GetCount());
        EXPECT_EQ(1u, starts.Of(window->GetSafeHwnd()));
    }
    window->SendMessage(WM_CLOSE);
    PumpThroughAppLoop();
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

// The saved tabs of a tabbed pane of an MDI frame bring back a pane that is now docked elsewhere in the frame.
TEST_F(MDIFrameTest, TabbedPaneStateBringsBackAPaneDockedElsewhere)
{
    auto makePane = [&](std::unique_ptr<CLxDockingControlBar>& holder, LPCTSTR caption, UINT id, DWORD edge) {
        holder = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(holder->CreatePaneAtRect(caption, frame, CRect(0, 0, 160, 150), TRUE, id));
        holder->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(holder->DockToFrameWindow(edge));
    };
    makePane(pane, L"Output", 0x3101, kBarAlignLeft);
    makePane(secondPane, L"Search", 0x3102, kBarAlignBottom);
    makePane(thirdPane, L"Find", 0x3103, kBarAlignRight);
    // A pane that may not be tabbed stays where it is docked.
    class CUntabbedPane : public CLxDockingControlBar {
    public:
        BOOL CanBeTabbed() const override { return FALSE; }
    };
    auto untabbed = std::make_unique<CUntabbedPane>();
    ASSERT_TRUE(untabbed->CreatePaneAtRect(L"Alone", frame, CRect(0, 0, 160, 150), TRUE, 0x3104));
    untabbed->SetEnabledAlignment(kBarAlignAny);
    ASSERT_TRUE(untabbed->DockToFrameWindow(kBarAlignTop));
    const HWND untabbedParent = ::GetParent(untabbed->GetSafeHwnd());
    ASSERT_EQ(pane.get(), pane->AttachToTabbedPane(secondPane.get(), DockMethodMouse, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = pane->GetParentTabbedBar();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_EQ(2, tabbed->GetTabCount());
    ASSERT_EQ(nullptr, thirdPane->GetParentTabbedBar());
    CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
    ASSERT_NE(nullptr, tabs);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 4;
        for (const auto& [label, id] :
             {std::pair<CString, int>{L"Search", 0x3102}, {L"Output", 0x3101}, {L"Find", 0x3103}, {L"Alone", 0x3104}})
            ar << label << 1 << id << 1 << -1 << -1;
        ar << 0 << 1;
        ar.Close();
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        tabs->Serialize(ar);
        ar.Close();
    }
    tabs->RestoreTabsState(TRUE);
    PumpThroughAppLoop();
    EXPECT_EQ(tabbed, thirdPane->GetParentTabbedBar());
    EXPECT_EQ(3, tabbed->GetTabCount());
    EXPECT_EQ(nullptr, untabbed->GetParentTabbedBar());
    EXPECT_EQ(untabbedParent, ::GetParent(untabbed->GetSafeHwnd()));
    EXPECT_TRUE(untabbed->IsWindowVisible());
    untabbed->DestroyWindow();
    PumpThroughAppLoop();
}

TEST_F(MDIFrameTest, TabbedPaneShowsItsTabsAsTabbedDocuments)
{
    EnableGroups();
    CLxBaseTabbedBar* tabbed = DockOutputAndSearchAsTabs();
    ASSERT_NE(nullptr, tabbed);
    const HWND tabbedHandle = tabbed->GetSafeHwnd();
    tabbed->ConvertToTabbedDocument(FALSE);
    PumpThroughAppLoop();
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(5, group->GetTabCount());
    for (CLxDockingControlBar* each : {pane.get(), secondPane.get()}) {
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, each->GetParent());
        ASSERT_NE(nullptr, child);
        EXPECT_NE(-1, group->FindTabByHwnd(child->GetSafeHwnd()));
        EXPECT_TRUE(each->IsWindowVisible());
    }
    // The emptied tabbed pane is gone.
    EXPECT_FALSE(::IsWindow(tabbedHandle));
}

// Every tab of a floating tabbed pane records its place in the pane's frame while all the tabs are still there: the
// second keeps the tab area it had beside the first, not the larger one it fills alone (with the tab row hidden)
// once the first has left.
TEST_F(MDIFrameTest, TabbedPaneRecordsEveryTabsPlaceBeforeTheFirstBecomesADocument)
{
    EnableGroups();
    CLxBaseTabbedBar* tabbed = DockOutputAndSearchAsTabs();
    ASSERT_NE(nullptr, tabbed);
    ASSERT_TRUE(tabbed->IsHideSingleTab());
    ASSERT_TRUE(tabbed->FloatControlBar(CRect(200, 150, 420, 400), DockMethodUnknown, true));
    PumpThroughAppLoop();
    auto* floating = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, tabbed->GetParentMiniFrame());
    ASSERT_NE(nullptr, floating);
    // The places are kept in the frame's client coordinates.
    std::vector<CRect> tabPlaces;
    for (CLxDockingControlBar* each : {pane.get(), secondPane.get()}) {
        CRect rect;
        each->GetWindowRect(rect);
        floating->ScreenToClient(rect);
        tabPlaces.push_back(rect);
    }
    ASSERT_EQ(tabPlaces[0], tabPlaces[1]);
    tabbed->ConvertToTabbedDocument(FALSE);
    PumpThroughAppLoop();
    int index = 0;
    for (CLxDockingControlBar* each : {pane.get(), secondPane.get()}) {
        SCOPED_TRACE(index);
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxMDIChildWnd, each->GetParent()));
        const CLxRecentDockInfo& recent = each->GetRecentDockInfo();
        EXPECT_EQ(floating->GetSafeHwnd(), recent.recentMiniFrame);
        EXPECT_NE(nullptr, recent.floatingInfo.tabContainer);
        EXPECT_EQ(tabPlaces[index], recent.floatingInfo.rect);
        ++index;
    }
}

// An MDI frame without document tabs still takes panes as documents: a pane alone, and each tab of a tabbed pane,
// each moves into an MDI child of its own.
TEST_F(MDIFrameTest, PanesBecomeDocumentsOfAnMDIFrameWithoutTabs)
{
    ASSERT_FALSE(frame->GetMDITabsMode());
    pane = std::make_unique<CLxDockingControlBar>();
    secondPane = std::make_unique<CLxDockingControlBar>();
    thirdPane = std::make_unique<CLxDockingControlBar>();
    const struct {
        CLxDockingControlBar* pane;
        LPCTSTR name;
        UINT id;
    } panes[] = {
        {pane.get(), L"Output", 0x3101}, {secondPane.get(), L"Search", 0x3102}, {thirdPane.get(), L"Find", 0x3103}};
    for (const auto& each : panes) {
        ASSERT_TRUE(each.pane->CreatePaneAtRect(each.name, frame, CRect(0, 0, 200, 150), TRUE, each.id));
        each.pane->SetEnabledAlignment(kBarAlignAny);
        frame->DockControlBar(each.pane);
    }
    ASSERT_EQ(thirdPane.get(), thirdPane->AttachToTabbedPane(secondPane.get(), 1, TRUE, nullptr));
    CLxBaseTabbedBar* tabbed = secondPane->GetParentTabbedBar();
    ASSERT_NE(nullptr, tabbed);
    pane->ConvertToTabbedDocument(TRUE);
    tabbed->ConvertToTabbedDocument(FALSE);
    PumpThroughAppLoop();
    for (const auto& each : panes) {
        SCOPED_TRACE(CStringA(each.name).GetString());
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, each.pane->GetParent());
        ASSERT_NE(nullptr, child);
        EXPECT_EQ(frame->m_hWndMDIClient, ::GetParent(child->GetSafeHwnd()));
        EXPECT_EQ(each.pane, child->m_pTabbedPane);
        EXPECT_EQ(nullptr, each.pane->GetParentTabbedBar());
    }
}

// A pane's "Tabbed Document" command is kept from panes of an MDI frame exactly when the frame does not allow
// tabbed documents, as the centre marker is.
TEST_F(MDIFrameTest, TabbedDocumentsAreKeptFromPanesWhenTheFrameDoesNotAllowThem)
{
    for (BOOL allowed : {FALSE, TRUE}) {
        frame->AllowTabbedDocuments(allowed);
        EXPECT_EQ(!allowed, LxPaneTabServices().KeepsPanesFromDocuments(frame) != FALSE) << allowed;
    }
    EXPECT_FALSE(LxPaneTabServices().KeepsPanesFromDocuments(nullptr));
}

// Any bar of an MDI frame, not only a docking pane, may become a tabbed document exactly while the frame shows its
// documents as tabs.
TEST_F(MDIFrameTest, AnyBarOfAnMDIFrameMayBecomeATabbedDocumentWhileTheFrameShowsTabs)
{
    CLxControlBar bar;
    ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), frame, 0x7F10));
    pane = std::make_unique<CLxDockingControlBar>();
    ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 200, 150), TRUE, 0x3101));
    CLxMDITabOptions options;
    for (BOOL tabs : {TRUE, FALSE}) {
        SCOPED_TRACE(tabs ? "tabs mode" : "no tabs");
        frame->EnableMDITabs(tabs, options);
        PumpThroughAppLoop();
        EXPECT_EQ(tabs, bar.CanBeTabbedDocument()) << "a control bar";
        EXPECT_EQ(tabs, pane->CanBeTabbedDocument()) << "a docking pane";
    }
    bar.DestroyWindow();
}

// In smart mode a floating pane dragged over the client area of a frame in MDI-tabs mode gets the central group
// there; where the frame allows tabbed documents its centre marker shows, and a drop on it makes the pane a
// tabbed document in a new child.
TEST_F(MDIFrameTest, PaneDroppedOnTheCentreMarkerOverTheClientAreaBecomesATabbedDocument)
{
    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    for (BOOL allowed : {FALSE, TRUE}) {
        SCOPED_TRACE(allowed ? "tabbed documents allowed" : "tabbed documents not allowed");
        frame->AllowTabbedDocuments(allowed);
        CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
        pane = std::make_unique<CLxDockingControlBar>();
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Output", frame, CRect(0, 0, 200, 150), TRUE, 0x3101));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->FloatControlBar(CRect(420, 80, 600, 220), DockMethodUnknown, true));
        CLxMiniFrameWnd* miniFrame = pane->GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        PumpThroughAppLoop();
        CRect caption;
        miniFrame->GetCaptionRect(caption);
        CRect window;
        miniFrame->GetWindowRect(window);
        const CPoint grip = window.TopLeft() + CPoint(30, caption.CenterPoint().y);
        CRect client;
        Client().GetWindowRect(client);
        PaneMouse mouse;
        mouse.PressOn(*miniFrame, grip);
        mouse.MoveTo(grip + CPoint(6, 6));
        mouse.MoveTo(client.CenterPoint() + CPoint(60, 40));
        CLxSmartDockingManager* smart = frame->GetDockManager().GetSmartDockingManager();
        ASSERT_NE(nullptr, smart);
        CLxSDCentralGroup* group = smart->GetCentralGroup();
        ASSERT_TRUE(group->GetGroupWindow().IsWindowVisible());
        EXPECT_EQ(allowed, group->IsCentreEnabled());
        if (allowed) {
            CRect box;
            ::GetRgnBox(smart->GetMarker(SmartMarkerCentre)->GetShape(), box);
            CRect groupRect;
            group->GetWindowRect(groupRect);
            mouse.MoveTo(groupRect.TopLeft() + box.CenterPoint());
            EXPECT_EQ(SmartMarkerCentre, smart->GetHighlightedMarker());
        }
        mouse.Release();
        PumpThroughAppLoop();
        CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, pane->GetParent());
        if (allowed) {
            ASSERT_NE(nullptr, child);
            EXPECT_TRUE(pane->IsTabbedDocument());
            EXPECT_EQ(4, Client().m_wndTab.GetTabCount());
            EXPECT_EQ(nullptr, pane->GetParentMiniFrame());
        } else {
            EXPECT_EQ(nullptr, child);
            EXPECT_FALSE(pane->IsTabbedDocument());
            EXPECT_EQ(3, Client().m_wndTab.GetTabCount());
            pane->DestroyWindow();
            PumpThroughAppLoop();
        }
    }
}

namespace {

// A view that paints only through its draw operation (WM_PRINT leaves it blank): a red square at the origin its
// prepare-DC step moves to (10, 10).
class PaintOnlyView : public CView {
public:
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        pDC->SetViewportOrg(10, 10);
    }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0)); }
};

} // namespace

TEST_F(MDIFrameTest, ATaskbarPreviewOfAViewThatDoesNotPrintIsDrawnThroughItsDrawOperation)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    CWnd* old = child->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, old);
    old->SetDlgCtrlID(AFX_IDW_PANE_FIRST + 5);
    old->ShowWindow(SW_HIDE);
    auto* view = new PaintOnlyView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), child, AFX_IDW_PANE_FIRST,
                             nullptr));
    CLxMDITabProxyWnd proxy;
    proxy.m_pChild = child;
    ASSERT_EQ(view, child->GetPreviewWindow());
    HBITMAP bitmap = proxy.MakePreviewBitmap(200, 100, TRUE);
    ASSERT_NE(nullptr, bitmap);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);
    const struct {
        CPoint point;
        BOOL red;
    } cases[] = {{CPoint(12, 12), TRUE}, {CPoint(48, 48), TRUE}, {CPoint(5, 5), FALSE}, {CPoint(60, 30), FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.red, ::GetPixel(dc, c.point.x, c.point.y) == RGB(255, 0, 0)) << c.point.x << "," << c.point.y;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);

    // A view with child windows is left to WM_PRINT, which this view does not answer.
    CWnd inner;
    ASSERT_TRUE(inner.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), view, 77));
    HDC target = ::CreateCompatibleDC(nullptr);
    EXPECT_FALSE(CLxMDITabProxyWnd::DrawViewPreview(view, target));
    EXPECT_FALSE(CLxMDITabProxyWnd::DrawViewPreview(child, target));
    ::DeleteDC(target);
    inner.DestroyWindow();
    view->DestroyWindow();
}

namespace {

// The WM_SETREDRAW values the MDI client receives, through a subclassed procedure.
std::vector<WPARAM> g_clientRedraws;
WNDPROC g_clientProc = nullptr;

LRESULT CALLBACK RecordClientRedraw(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETREDRAW)
        g_clientRedraws.push_back(wParam);
    return ::CallWindowProcW(g_clientProc, window, msg, wParam, lParam);
}

} // namespace

TEST_F(MDIFrameTest, ActivatingAChildLocksTheClientsRedrawingOnlyWhenAsked)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    const HWND client = frame->m_hWndMDIClient;
    g_clientProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordClientRedraw)));
    for (BOOL noLock : {TRUE, FALSE}) {
        g_bNoRedrawLock = noLock;
        g_clientRedraws.clear();
        child->ActivateFrame(-1);
        if (noLock)
            EXPECT_TRUE(g_clientRedraws.empty());
        else
            EXPECT_EQ((std::vector<WPARAM>{FALSE, TRUE}), g_clientRedraws);
        EXPECT_EQ(child, frame->MDIGetActive());
        EXPECT_TRUE(::IsWindowVisible(client));
    }
    g_bNoRedrawLock = TRUE;
    ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_clientProc));
}

TEST_F(MDIFrameTest, SwitchingTabsInAGroupLocksTheClientsRedrawingOnlyWhenAsked)
{
    EnableGroups();
    CLxTabWnd* group = Group(0);
    ASSERT_EQ(3, group->GetTabCount());
    const HWND client = frame->m_hWndMDIClient;
    g_clientProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordClientRedraw)));
    struct Case {
        BOOL noLock;
        std::vector<WPARAM> redraws;
    };
    const Case cases[] = {{TRUE, {}}, {FALSE, {FALSE, TRUE}}};
    for (const Case& c : cases) {
        g_bNoRedrawLock = c.noLock;
        g_clientRedraws.clear();
        const int next = (group->GetActiveTab() + 1) % group->GetTabCount();
        EXPECT_TRUE(group->SetActiveTab(next));
        PumpThroughAppLoop();
        EXPECT_EQ(c.redraws, g_clientRedraws) << "no lock " << c.noLock;
        EXPECT_EQ(next, group->GetActiveTab());
        EXPECT_TRUE(::IsWindowVisible(client));
    }
    g_bNoRedrawLock = TRUE;
    ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_clientProc));
}

// A main frame saving under index 1 keeps its own state: detached frames number their states around it.
TEST_F(MDIFrameTest, StateUnderIndexOneIsNotTakenForADetachedFrame)
{
    frame->m_nStateIndex = 1;
    EnableGroups(TRUE);
    ASSERT_TRUE(frame->SaveMDIState(nullptr));
    ASSERT_TRUE(RegistryHolder().Create(FALSE, TRUE).KeyExists(CLxMainClientAreaWnd::StateKey(nullptr, 1)));
    CloseFrames();
    OpenFrame(FALSE);
    frame->m_nStateIndex = 1;
    frame->GetClientArea().m_bDetachingEnabled = TRUE;
    ASSERT_TRUE(frame->LoadMDIState(nullptr));
    PumpThroughAppLoop();
    EXPECT_TRUE(Client().IsTabGroupsMode());
    int detached = 0;
    for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr;) {
        auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
        detached += mdi != nullptr && mdi->m_bDetached ? 1 : 0;
    }
    EXPECT_EQ(0, detached) << "the main frame's state opened a detached frame";
}

// A child made without a system menu (a tab) covers the MDI client; the client is not drawn while it is placed.
TEST_F(MDIFrameTest, AChildMadeWithoutASystemMenuIsPlacedWhileTheClientsRedrawingIsLocked)
{
    const HWND client = frame->m_hWndMDIClient;
    const LONG_PTR clientStyle = ::GetWindowLongPtrW(client, GWL_STYLE);
    // The client takes the child's style as given.
    ::SetWindowLongPtrW(client, GWL_STYLE, clientStyle | MDIS_ALLCHILDSTYLES);
    g_clientProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordClientRedraw)));
    g_clientRedraws.clear();
    auto* child = new CLxMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Tab", WS_CHILD | WS_VISIBLE | WS_CAPTION, CRect(5, 5, 105, 85), frame));
    EXPECT_EQ((std::vector<WPARAM>{FALSE, TRUE}), g_clientRedraws);
    EXPECT_TRUE(::IsWindowVisible(client));
    ::SetWindowLongPtrW(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_clientProc));
    ::SetWindowLongPtrW(client, GWL_STYLE, clientStyle);
    child->DestroyWindow();
}

// A layout of a child has every bar of the child lay out its content.
TEST_F(MDIFrameTest, ChildRecalcLayout_LaysOutEachBarsContent)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    CCountingStrip bar;
    ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), child, 0x7F10));
    child->AddControlBar(&bar);
    bar.adjusted = 0;
    child->RecalcLayout(TRUE);
    EXPECT_EQ(1, bar.adjusted);
    child->RemoveControlBarFromDockManager(&bar, FALSE);
    bar.DestroyWindow();
}

// Takes one view for the library's print preview view, as the ribbon area answers for its own.
class ChildPreviewViewServices : public CLxFrameRibbonServices {
public:
    BOOL IsPrintPreviewView(CWnd* view) override { return view != nullptr && view == previewView; }
    CWnd* previewView = nullptr;
};

// While a child previews, the library's print preview view, its active view, lies on what the child's bars leave.
TEST_F(MDIFrameTest, ChildPrintPreviewView_CoversWhatTheBarsLeave)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    ChildPreviewViewServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    CView* original = child->GetActiveView();
    auto* view = new CFrameTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(1, 2, 11, 12), child,
                             AFX_IDW_PANE_FIRST + 10, nullptr));
    child->SetActiveView(view, FALSE);
    services.previewView = view;
    CLxDockManager& dock = child->GetDockManager();
    // The bars lay out in a part of the child that the framework's layout knows nothing of.
    const CRect fixed(7, 11, 150, 120);
    dock.fixedLayoutRect = fixed;
    dock.previewMode = TRUE;
    child->RecalcLayout(TRUE);
    const CRect inner = dock.innerDockRect;
    EXPECT_FALSE(inner.IsRectEmpty());
    EXPECT_EQ(inner, inner & fixed);
    CRect placed;
    view->GetWindowRect(placed);
    child->ScreenToClient(placed);
    EXPECT_EQ(inner, placed);
    dock.previewMode = FALSE;
    dock.fixedLayoutRect.SetRectEmpty();
    child->SetActiveView(original, FALSE);
    view->DestroyWindow();
    LxSetFrameRibbonServices(previous);
    child->RecalcLayout(TRUE);
}

// A child shown as a tab has a taskbar tab unless the workspace keeps the frame's documents off the taskbar; with
// its system menu back it has none.
TEST_F(MDIFrameTest, AChildShownAsATabHasATaskbarTabUnlessTheWorkspaceSaysNo)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    ASSERT_TRUE(g_globalUiData.isWin7OrLater);
    CLxWorkspace* previous = g_pWorkspace;
    {
        CLxWorkspace workspace;
        for (const BOOL allowed : {TRUE, FALSE}) {
            SCOPED_TRACE(allowed ? "taskbar tabs allowed" : "taskbar tabs off");
            workspace.taskbarTabs = allowed;
            EXPECT_FALSE(child->HasTaskbarTab()) << "with a system menu";
            child->ModifyStyle(WS_SYSMENU, 0, SWP_FRAMECHANGED);
            EXPECT_EQ(allowed, child->HasTaskbarTab());
            child->ModifyStyle(0, WS_SYSMENU, SWP_FRAMECHANGED);
            EXPECT_FALSE(child->HasTaskbarTab());
        }
    }
    g_pWorkspace = previous;
}

// An in-place object hooking a maximised child may take its caption; restored outside the tabbed modes the child
// has its frame styles back.
TEST_F(MDIFrameTest, AChildHookedInPlaceHasItsFrameStylesBackWhenRestored)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    child->MDIMaximize();
    ASSERT_TRUE(child->IsZoomed());
    auto* hook = new COleFrameHook(child, nullptr);
    child->ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, SWP_FRAMECHANGED);
    child->MDIRestore();
    EXPECT_FALSE(child->IsZoomed());
    EXPECT_EQ(static_cast<DWORD>(WS_OVERLAPPEDWINDOW), child->GetStyle() & WS_OVERLAPPEDWINDOW);
    hook->Unhook();
    hook->Release();
}

// A child that counts its size changes.
class CSizeCountingChild : public CLxMDIChildWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) == 0)
            ++sizes;
        return CLxMDIChildWnd::WindowProc(message, wParam, lParam);
    }
    int sizes = 0;
};

// A child whose own message map takes the caption's mouse messages.
class CMouseMappingChild : public CLxMDIChildWnd {
public:
    std::vector<UINT> mapped;

protected:
    afx_msg LRESULT OnNcHitTest(CPoint)
    {
        mapped.push_back(WM_NCHITTEST);
        return HTBORDER;
    }
    afx_msg void OnNcMouseMove(UINT, CPoint) { mapped.push_back(WM_NCMOUSEMOVE); }
    afx_msg void OnMouseMove(UINT, CPoint) { mapped.push_back(WM_MOUSEMOVE); }
    afx_msg void OnLButtonUp(UINT, CPoint) { mapped.push_back(WM_LBUTTONUP); }
    afx_msg void OnLButtonDown(UINT, CPoint) { mapped.push_back(WM_LBUTTONDOWN); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMouseMappingChild, CLxMDIChildWnd)
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// The caption's hit test and mouse messages reach a derived child's message map once the caption has seen them.
TEST_F(MDIFrameTest, ADerivedChildGetsTheCaptionsMouseMessagesInItsMessageMap)
{
    auto* child = new CMouseMappingChild;
    ASSERT_TRUE(
        child->Create(nullptr, L"Mapped", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160), frame));
    CRect client;
    child->GetClientRect(client);
    CPoint inside = client.CenterPoint();
    child->ClientToScreen(&inside);
    const LPARAM screen = MAKELPARAM(inside.x, inside.y);
    const LPARAM local = MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y);
    EXPECT_EQ(HTBORDER, child->SendMessage(WM_NCHITTEST, 0, screen));
    child->SendMessage(WM_NCMOUSEMOVE, HTCLIENT, screen);
    child->SendMessage(WM_MOUSEMOVE, 0, local);
    child->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, local);
    child->SendMessage(WM_LBUTTONUP, 0, local);
    const std::vector<UINT> expected = {WM_NCHITTEST, WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(expected, child->mapped);
    child->DestroyWindow();
}

// A child deactivated while it previews closes its preview, even with a smart-docking drag under way.
TEST_F(MDIFrameTest, AChildDeactivatedWhilePreviewingClosesThePreviewDuringASmartDrag)
{
    auto* child = new CLxMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Preview", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                              frame));
    auto* other = new CLxMDIChildWnd;
    ASSERT_TRUE(
        other->Create(nullptr, L"Other", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(30, 30, 230, 180), frame));
    frame->MDIActivate(child);
    CLxDockManager& dock = child->GetDockManager();
    CLxSmartDockingManager* smart = dock.GetSmartDockingManager();
    ASSERT_NE(nullptr, smart);
    smart->BeginDrag(child);
    ASSERT_TRUE(smart->IsStarted());
    dock.previewMode = TRUE;
    MSG msg = {};
    while (::PeekMessageW(&msg, child->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    frame->MDIActivate(other);
    BOOL closePosted = FALSE;
    while (::PeekMessageW(&msg, child->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        closePosted = closePosted || LOWORD(msg.wParam) == 0xE300;
    EXPECT_TRUE(closePosted);
    dock.previewMode = FALSE;
    smart->CancelDrag();
    other->DestroyWindow();
    child->DestroyWindow();
}

// A child that records whether it was active each time it asked for the taskbar thumbnail clip to be cleared.
class CClipRecordingChild : public CLxMDIChildWnd {
public:
    void SetTaskbarThumbnailClip(CRect rect) override
    {
        if (rect.IsRectEmpty())
            clearedWhileActive.push_back(m_bActive);
        CLxMDIChildWnd::SetTaskbarThumbnailClip(rect);
    }
    std::vector<BOOL> clearedWhileActive;
};

// A child without a taskbar tab clears the taskbar thumbnail clip when it is activated and when it is deactivated.
TEST_F(MDIFrameTest, AChildWithoutATaskbarTabClearsTheThumbnailClipOnActivationAndDeactivation)
{
    auto* first = new CClipRecordingChild;
    ASSERT_TRUE(
        first->Create(nullptr, L"First", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160), frame));
    auto* second = new CClipRecordingChild;
    ASSERT_TRUE(second->Create(nullptr, L"Second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(30, 30, 230, 180),
                               frame));
    frame->MDIActivate(first);
    ASSERT_FALSE(first->HasTaskbarTab());
    first->clearedWhileActive.clear();
    second->clearedWhileActive.clear();
    frame->MDIActivate(second);
    EXPECT_EQ(std::vector<BOOL>{FALSE}, first->clearedWhileActive);
    EXPECT_EQ(std::vector<BOOL>{TRUE}, second->clearedWhileActive);
    second->DestroyWindow();
    first->DestroyWindow();
}

// The MDI frame and its children under a look that draws frames; the frame keeps no Windows menu (its menu bar
// shows the menu), so the look draws its caption.
class OwnerDrawnMDIFrameTest : public MDIFrameTest {
protected:
    void SetUp() override
    {
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestFrameLook));
        MDIFrameTest::SetUp();
        ::SetMenu(frame->GetSafeHwnd(), nullptr);
        frame->GetFrameImpl().hasWindowsMenu = FALSE;
        frame->SendMessage(CLxVisualManager::ChangeMessage());
    }
    void TearDown() override
    {
        MDIFrameTest::TearDown();
        CLxVisualManager::SetDefaultManager(nullptr);
    }
};

// WM_NCPAINT of a child whose caption the look draws answers what the caption's painting answered.
TEST_F(OwnerDrawnMDIFrameTest, ANonClientPaintDrawnByTheLookAnswersNonZero)
{
    auto* child = new CLxMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"Painted", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                              frame));
    ASSERT_TRUE(child->GetFrameImpl().IsOwnerDrawCaption());
    ASSERT_FALSE(child->IsZoomed());
    EXPECT_NE(0, child->SendMessage(WM_NCPAINT, 1, 0));
    child->DestroyWindow();
}

// A child without a border or a document has its frame calculated again when it is shown: it is sized one pixel
// wider and back.
TEST_F(OwnerDrawnMDIFrameTest, ABorderlessChildWithoutADocumentIsResizedWhenShown)
{
    auto* child = new CSizeCountingChild;
    ASSERT_TRUE(
        child->Create(nullptr, L"Bare", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160), frame));
    ASSERT_TRUE(child->GetFrameImpl().IsOwnerDrawCaption());
    child->ShowWindow(SW_HIDE);
    child->ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    ASSERT_EQ(0u, child->GetStyle() & WS_BORDER);
    CRect before;
    child->GetWindowRect(before);
    child->sizes = 0;
    child->ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_EQ(2, child->sizes);
    CRect after;
    child->GetWindowRect(after);
    EXPECT_EQ(before, after);
    child->DestroyWindow();
}

// Outside tab groups a size change of a child reshapes the frame the look draws; inside a tab group the child has
// no frame of its own and is left unshaped.
TEST_F(OwnerDrawnMDIFrameTest, AChildInATabGroupIsNotReshapedWhenSized)
{
    for (const bool groups : {false, true}) {
        SCOPED_TRACE(groups ? "tab groups" : "plain MDI");
        if (groups)
            EnableGroups();
        auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
        ASSERT_NE(nullptr, child);
        CRect window;
        child->GetWindowRect(window);
        CTestFrameLook::regionUpdates = 0;
        child->SetWindowPos(nullptr, 0, 0, window.Width() - 10, window.Height() - 10,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(!groups, CTestFrameLook::regionUpdates > 0);
    }
}

// A maximised frame moved while an auto-hide task bar exists is restored; without one it stays maximised.
TEST_F(OwnerDrawnMDIFrameTest, AMaximisedFrameMovedBesideAnAutoHideTaskBarIsRestored)
{
    const int savedEdges[2] = {g_globalUiData.autoHideTaskbarEdges[0], g_globalUiData.autoHideTaskbarEdges[1]};
    auto moveBy = [this](int dx, int dy) {
        CRect window;
        frame->GetWindowRect(window);
        frame->SetWindowPos(nullptr, window.left + dx, window.top + dy, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    struct Case {
        const char* name;
        int edges;
        bool restored;
    };
    g_globalUiData.autoHideTaskbarEdges[1] = TRUE;
    for (const Case& c : {Case{"auto-hide task bar at the bottom", 8, true}, Case{"no auto-hide task bar", 0, false}}) {
        SCOPED_TRACE(c.name);
        g_globalUiData.autoHideTaskbarEdges[0] = c.edges;
        frame->ShowWindow(SW_MAXIMIZE);
        ASSERT_TRUE(frame->IsZoomed());
        moveBy(30, 20);
        EXPECT_EQ(c.restored, !frame->IsZoomed());
    }
    frame->ShowWindow(SW_RESTORE);
    g_globalUiData.autoHideTaskbarEdges[0] = savedEdges[0];
    g_globalUiData.autoHideTaskbarEdges[1] = savedEdges[1];
}

// In full-screen mode the full-screen size alone answers the frame's size limits; otherwise the drawn caption puts
// the maximised frame on its monitor.
TEST_F(OwnerDrawnMDIFrameTest, InFullScreenModeOnlyTheFullScreenSizeAnswersTheSizeLimits)
{
    CLxFullScreenImpl& fullScreen = frame->GetFrameImpl().fullScreen;
    const CPoint unset(-1234, -1234);
    struct Case {
        const char* name;
        BOOL fullScreen;
    };
    for (const Case& c : {Case{"full screen", TRUE}, Case{"normal", FALSE}}) {
        SCOPED_TRACE(c.name);
        fullScreen.m_bFullScreen = c.fullScreen;
        fullScreen.m_rectFullScreen = CRect(-8, -30, 1500, 1000);
        MINMAXINFO info = {};
        info.ptMaxPosition = unset;
        frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(c.fullScreen != FALSE, CPoint(info.ptMaxPosition) == unset);
        if (c.fullScreen) {
            EXPECT_EQ(CPoint(1508, 1030), CPoint(info.ptMaxSize));
        }
    }
    fullScreen.m_bFullScreen = FALSE;
}

// A change of look has the look draw each child's frame in its activation state: active for the active child only.
TEST_F(OwnerDrawnMDIFrameTest, LookChangeDrawsEachChildsFrameInItsActivationState)
{
    auto* active = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, active);
    std::vector<CLxMDIChildWnd*> children;
    for (HWND window = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(window)))
            children.push_back(child);
    }
    ASSERT_EQ(3u, children.size());
    std::map<HWND, BOOL>& told = CLxVisualManager::GetInstance()->frameActivationMap;
    for (CLxMDIChildWnd* child : children) {
        told.clear();
        child->SendMessage(CLxVisualManager::ChangeMessage());
        const auto state = told.find(child->GetSafeHwnd());
        ASSERT_NE(told.end(), state);
        EXPECT_EQ(child == active, state->second != FALSE);
    }
}

// A bar that may dock but not float is docked into a child with every edge allowed, as a floating one is; a bar that
// may do neither, or only float while floating bars are not allowed, is only added and cannot float afterwards.
TEST_F(MDIFrameTest, ABarThatMayDockIsDockedIntoAChildWithEveryEdgeAllowed)
{
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    // A bar that answers the resize query itself, whatever its ability flags say.
    class CResizableStrip : public CCountingStrip {
    public:
        BOOL resizable = FALSE;
        BOOL IsResizable() const override { return resizable; }
    };
    struct Case {
        const char* name;
        DWORD abilities;
        BOOL resizable;
        DWORD enabledAfter;
    };
    const Case cases[] = {{"may dock", 4, TRUE, 0xF000},
                          {"may neither dock nor float", 0, FALSE, 0x8000},
                          {"says it may dock", 0, TRUE, 0xF000},
                          {"says it may not dock", 4, FALSE, 0x8000},
                          {"may only float", 1, FALSE, 0x8000}};
    UINT id = 0x7F20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResizableStrip bar;
        bar.resizable = c.resizable;
        ASSERT_TRUE(bar.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), child, id++));
        bar.SetAbilityFlags(c.abilities);
        bar.SetEnabledAlignment(0x8000);
        bar.SetCurrentAlignment(0x8000);
        child->DockControlBar(&bar);
        EXPECT_EQ(c.enabledAfter, bar.GetEnabledAlignment());
        EXPECT_FALSE(bar.CanFloat());
        EXPECT_TRUE(child->GetDockManager().IsListed(&bar));
        child->RemoveControlBarFromDockManager(&bar, FALSE);
        bar.DestroyWindow();
    }
    // A toolbar takes the float ability back whenever its edges are set, so it must not be docked.
    CLxToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateBar(child, WS_CHILD | WS_VISIBLE | 0x1000, id));
    toolbar.SetEnabledAlignment(0x1000);
    ASSERT_TRUE(toolbar.CanFloat());
    child->DockControlBar(&toolbar);
    EXPECT_FALSE(toolbar.CanFloat());
    EXPECT_EQ(0x1000u, toolbar.GetEnabledAlignment());
    EXPECT_TRUE(child->GetDockManager().IsListed(&toolbar));
    child->RemoveControlBarFromDockManager(&toolbar, FALSE);
    toolbar.DestroyWindow();
}

// A child given its system menu back (it leaves the tabs) is shaped as the look draws its frame at once, even where
// no size change follows (inside a tab group).
TEST_F(OwnerDrawnMDIFrameTest, AChildLeavingTheTabsIsShapedAsTheLookDrawsItsFrame)
{
    EnableGroups();
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    ASSERT_EQ(0u, child->GetStyle() & WS_SYSMENU);
    CTestFrameLook::regionUpdates = 0;
    child->ModifyStyle(0, WS_SYSMENU, SWP_NOZORDER);
    EXPECT_GT(CTestFrameLook::regionUpdates, 0);
    child->ModifyStyle(WS_SYSMENU, 0, SWP_NOZORDER);
}

// Inside a tab group a frame change drops the shape the look gave the child, and the child knows it has none.
TEST_F(OwnerDrawnMDIFrameTest, AFrameChangeInATabGroupDropsTheChildsShape)
{
    EnableGroups();
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    ::SetWindowRgn(child->GetSafeHwnd(), ::CreateRectRgn(0, 0, 50, 50), FALSE);
    child->GetFrameImpl().caption.m_hasRegion = TRUE;
    child->SetWindowPos(nullptr, 0, 0, 0, 0,
                        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(child->GetFrameImpl().caption.m_hasRegion);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(child->GetSafeHwnd(), region));
    ::DeleteObject(region);
}

// Showing all bars again redraws a ribbon bar that came back at once, before anything else is painted.
TEST_F(MDIFrameTest, ShowingAllBarsRedrawsARibbonBarThatCameBackAtOnce)
{
    CPaintCountingStrip ribbon;
    ASSERT_TRUE(ribbon.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x1000 | kBarHideInPlace, CRect(0, 0, 0, 0),
                                        frame, 0x7F30));
    ribbon.SetCurrentAlignment(0x1000);
    frame->DockControlBar(&ribbon);
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    frame->RecalcLayout();
    PumpAppMessages(50);
    EXPECT_FALSE(frame->ShowAllBars(FALSE));
    ASSERT_FALSE(ribbon.IsWindowVisible());
    ribbon.paints = 0;
    EXPECT_FALSE(frame->ShowAllBars(TRUE));
    EXPECT_TRUE(ribbon.IsWindowVisible());
    EXPECT_GT(ribbon.paints, 0);
    impl.ribbonBar = nullptr;
    ribbon.DestroyWindow();
}

// Answers that one bar is a ribbon bar that draws the frame's caption.
class CaptionRibbonServices : public CLxFrameRibbonServices {
public:
    BOOL ReplacesCaption(CWnd* bar) override { return bar != nullptr && bar == ribbon; }
    CWnd* ribbon = nullptr;
};

// Entering or leaving print preview tells a ribbon bar that draws the frame's caption, through a message the frame
// posts itself with the preview flag; without such a ribbon nothing is posted.
TEST_F(MDIFrameTest, PreviewSwitchIsPostedForARibbonThatDrawsTheCaption)
{
    const UINT posted = ::RegisterWindowMessageW(L"LXM_POSTSETPREVIEWFRAME");
    CCountingStrip ribbon;
    ASSERT_TRUE(ribbon.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x1000, CRect(0, 0, 0, 0), frame, 0x7F31));
    CLxFrameImpl& impl = frame->GetFrameImpl();
    impl.ribbonBar = &ribbon;
    CaptionRibbonServices services;
    CLxFrameRibbonServices* previous = LxSetFrameRibbonServices(&services);
    for (const bool drawsCaption : {true, false}) {
        services.ribbon = drawsCaption ? &ribbon : nullptr;
        for (const BOOL preview : {TRUE, FALSE}) {
            SCOPED_TRACE(std::string(drawsCaption ? "ribbon caption, " : "system caption, ") +
                         (preview ? "entering" : "leaving"));
            frame->OnSetPreviewMode(preview, nullptr);
            MSG msg = {};
            const BOOL found = ::PeekMessageW(&msg, frame->GetSafeHwnd(), posted, posted, PM_REMOVE);
            EXPECT_EQ(drawsCaption, found != FALSE);
            if (found) {
                EXPECT_EQ(static_cast<WPARAM>(preview), msg.wParam);
            }
        }
    }
    LxSetFrameRibbonServices(previous);
    impl.ribbonBar = nullptr;
    ribbon.DestroyWindow();
}

// The main frame forgets the detached frame recorded for reactivation when it is idle, unless a backstage view shows
// (the user may still use a command of it).
TEST_F(MDIFrameTest, IdleForgetsTheRecordedFrameOnlyWhileNoBackstageViewShows)
{
    CWnd backstage;
    ASSERT_TRUE(backstage.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    CLxFrameImpl& impl = frame->GetFrameImpl();
    const UINT reset = CLxMDIFrameWnd::LXM_RESET_DETACHED_FRAME;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "backstage view shown" : "no backstage view");
        g_hwndFrameToReactivate = backstage.GetSafeHwnd();
        impl.backstageView = shown ? &backstage : nullptr;
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        MSG msg = {};
        EXPECT_EQ(!shown, ::PeekMessageW(&msg, frame->GetSafeHwnd(), reset, reset, PM_REMOVE) != FALSE);
    }
    impl.backstageView = nullptr;
    g_hwndFrameToReactivate = nullptr;
    backstage.DestroyWindow();
}

// A toolbar that records the frames it updates its command states for.
class CTargetRecordingBar : public CLxToolBar {
public:
    void UpdateCommandUI(CFrameWnd* target, BOOL disable) override
    {
        targets.push_back(target);
        CLxToolBar::UpdateCommandUI(target, disable);
    }
    std::vector<CFrameWnd*> targets;
};

// While a detached frame has the focus, its idle time has the main window's toolbars show its command states; a
// detached frame without the focus leaves them alone. An MDI tab's tooltip request goes on to the main window.
TEST_F(MDIFrameTest, AFocusedDetachedFrameHasTheMainWindowsToolbarsShowItsState)
{
    EnableGroups(TRUE);
    CTargetRecordingBar bar;
    ASSERT_TRUE(bar.CreateBar(frame, WS_CHILD | WS_VISIBLE | 0x1000, 0x7F40));
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(nullptr, CRect(120, 120, 520, 420));
    ASSERT_NE(nullptr, detached);
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "detached frame focused" : "main frame focused");
        if (focused)
            detached->SetFocus();
        else
            frame->SetFocus();
        bar.targets.clear();
        detached->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(focused, std::count(bar.targets.begin(), bar.targets.end(), detached) > 0);
    }
    CLxTabToolTipInfo info;
    for (const BOOL mdiTab : {TRUE, FALSE}) {
        SCOPED_TRACE(mdiTab ? "MDI tab" : "other tab window");
        CLxTabWnd tabs;
        tabs.isMDITabs = mdiTab;
        info.tabWnd = &tabs;
        frame->tooltipRequests = 0;
        detached->SendMessage(LXM_ON_GET_TAB_TOOLTIP, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(mdiTab ? 1 : 0, frame->tooltipRequests);
    }
    detached->SendMessage(WM_CLOSE);
    bar.DestroyWindow();
}

// The tabs of a detached frame tell the main window, not the detached frame, what happened to them.
TEST_F(MDIFrameTest, TabsOfADetachedFrameNotifyTheMainWindow)
{
    EnableGroups(TRUE);
    auto* child = DYNAMIC_DOWNCAST(CLxMDIChildWnd, Group(0)->GetActiveWnd());
    ASSERT_NE(nullptr, child);
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(child, CRect(120, 120, 520, 420));
    ASSERT_NE(nullptr, detached);
    ASSERT_FALSE(detached->GetClientArea().TabGroups().empty());
    CLxTabWnd* group = detached->GetClientArea().TabGroups().front();
    frame->selectionChanges = 0;
    group->FireChangeTabSelection();
    EXPECT_EQ(1, frame->selectionChanges);
    detached->SendMessage(WM_CLOSE);
}

// A detached frame works with its own copy of the main frame's accelerators and destroys the copy when it goes; the
// main frame's table stays.
TEST_F(MDIFrameTest, ADetachedFramesCopiedAcceleratorsGoWithIt)
{
    EnableGroups(TRUE);
    ACCEL entry = {FVIRTKEY | FCONTROL, 'K', 0x7F60};
    const HACCEL mainTable = ::CreateAcceleratorTableW(&entry, 1);
    ASSERT_NE(nullptr, mainTable);
    frame->m_hAccelTable = mainTable;
    CLxMDIFrameWnd* detached = frame->CreateDetachedFrame(nullptr, CRect(120, 120, 520, 420));
    ASSERT_NE(nullptr, detached);
    const HACCEL copy = detached->m_hAccelTable;
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(mainTable, copy);
    EXPECT_EQ(1, ::CopyAcceleratorTableW(copy, nullptr, 0));
    detached->SendMessage(WM_CLOSE);
    EXPECT_EQ(0, ::CopyAcceleratorTableW(copy, nullptr, 0)) << "the copy outlived its frame";
    EXPECT_EQ(1, ::CopyAcceleratorTableW(mainTable, nullptr, 0));
    frame->m_hAccelTable = nullptr;
    ::DestroyAcceleratorTable(mainTable);
}

namespace {

// A window playing an open popup menu: it records the keys it gets.
class CKeyNotingMenu : public CWnd {
public:
    std::vector<WPARAM> keys;

protected:
    afx_msg void OnKeyDown(UINT key, UINT, UINT) { keys.push_back(key); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyNotingMenu, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

// The toolbars' link with one menu open, or none, opened from a bar button or not; it counts the menu bar's
// accessible focus notices.
class OpenMenuLink : public CLxFrameMenuLink {
public:
    CWnd* GetActiveMenu() override { return menu != nullptr && menu->GetSafeHwnd() != nullptr ? menu : nullptr; }
    CWnd* ParentButtonBar(CWnd*, CRect& buttonRect) override
    {
        buttonRect.SetRect(0, 0, 40, 20);
        return parentBar;
    }
    void NotifyAccessibleFocus(CLxToolBar* bar) override { focusNotices.push_back(bar); }
    CWnd* menu = nullptr;
    CWnd* parentBar = nullptr;
    std::vector<CLxToolBar*> focusNotices;
};

std::vector<std::pair<DWORD, HWND>> g_menuEvents;

void WINAPI RecordMenuEvent(DWORD event, HWND window, LONG, LONG)
{
    g_menuEvents.emplace_back(event, window);
}

} // namespace

// An accelerator's command in an MDI frame only closes a menu that is open; otherwise a user tool's command runs the
// tool, and any other command reaches its handler.
TEST_F(MDIFrameTest, AcceleratorCommandClosesAnOpenMenuOrRunsAUserTool)
{
    constexpr UINT kToolCommand = 0x7F70;
    CKeyNotingMenu menu;
    ASSERT_TRUE(menu.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"menu", WS_POPUP,
                              CRect(700, 100, 800, 200), nullptr, 0));
    OpenMenuLink link;
    UserToolServices tools;
    tools.tool = kToolCommand;
    CLxFrameMenuLink* previousLink = LxSetFrameMenuLink(&link);
    CLxCustomizeDialogServices* previousTools = LxSetCustomizeDialogServices(&tools);
    FramesApp().log.clear();
    link.menu = &menu;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
    EXPECT_EQ(L"", FramesApp().log);
    EXPECT_EQ(std::vector<WPARAM>{VK_ESCAPE}, menu.keys);
    EXPECT_TRUE(tools.asked.empty());
    link.menu = nullptr;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kToolCommand, 1), 0);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FRAMETEST_ACCEL, 1), 0);
    EXPECT_EQ(L"accel;", FramesApp().log);
    EXPECT_EQ((std::vector<UINT>{kToolCommand, ID_FRAMETEST_ACCEL}), tools.asked);
    LxSetCustomizeDialogServices(previousTools);
    LxSetFrameMenuLink(previousLink);
    menu.DestroyWindow();
}

// A context menu on the frame does nothing while a library popup menu is open or the left button is down, also on
// the tab strip; without the tab window, or off the client area and the tab strip, it is the default handling's.
TEST_F(MDIFrameTest, ContextMenuDoesNothingWhileAMenuIsOpenOrTheLeftButtonIsDown)
{
    CKeyNotingMenu menu;
    ASSERT_TRUE(menu.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"menu", WS_POPUP,
                              CRect(700, 100, 800, 200), nullptr, 0));
    OpenMenuLink link;
    CLxFrameMenuLink* previousLink = LxSetFrameMenuLink(&link);
    CRect bar;
    frame->menuBar.GetWindowRect(bar);
    const CPoint offCaption = bar.CenterPoint();
    auto contextMenu = [&](CWnd* window, CPoint screen, bool menuOpen, bool leftDown) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_LBUTTON] = leftDown ? 0x80 : 0;
        ::SetKeyboardState(keys);
        link.menu = menuOpen ? &menu : nullptr;
        frame->defaultContextMenus = 0;
        frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window->GetSafeHwnd()),
                           MAKELPARAM(screen.x, screen.y));
        keys[VK_LBUTTON] = 0;
        ::SetKeyboardState(keys);
        link.menu = nullptr;
        return frame->defaultContextMenus;
    };
    EXPECT_EQ(1, contextMenu(frame, offCaption, false, false)) << "no tab window";

    CLxMDITabOptions options;
    frame->EnableMDITabs(TRUE, options);
    PumpThroughAppLoop();
    CLxTabWnd& tabs = Client().m_wndTab;
    ASSERT_NE(nullptr, tabs.GetSafeHwnd());
    const int active = tabs.GetActiveTab();
    CPoint otherTab = TabCenter(&tabs, active == 0 ? 1 : 0);
    tabs.ClientToScreen(&otherTab);
    const struct Case {
        const char* name;
        bool onTabs;
        bool menuOpen;
        bool leftDown;
        int defaults;
    } cases[] = {
        {"frame, menu open", false, true, false, 0},    {"frame, left button down", false, false, true, 0},
        {"tab strip, menu open", true, true, false, 0}, {"tab strip, left button down", true, false, true, 0},
        {"frame, neither", false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd* window = c.onTabs ? static_cast<CWnd*>(&tabs) : frame;
        EXPECT_EQ(c.defaults, contextMenu(window, c.onTabs ? otherTab : offCaption, c.menuOpen, c.leftDown));
        EXPECT_EQ(active, tabs.GetActiveTab()) << "no tab is activated";
    }
    LxSetFrameMenuLink(previousLink);
    menu.DestroyWindow();
}

// A closed popup menu is reported as the single-document frame reports it: a menu-bar button's menu ends the menu
// mode, any other menu ends a popup; a menu bar that has the focus is announced again.
TEST_F(MDIFrameTest, ClosedPopupMenuEndsTheMenuModeOrAPopupAndTheFocusedMenuBarIsAnnounced)
{
    CKeyNotingMenu menu;
    ASSERT_TRUE(menu.CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), L"menu", WS_POPUP,
                              CRect(700, 100, 800, 200), nullptr, 0));
    OpenMenuLink link;
    CLxFrameMenuLink* previousLink = LxSetFrameMenuLink(&link);
    const BOOL savedEnabled = g_globalUiData.accessibilityEnabled;
    const auto savedNotify = g_globalUiData.boundEntryPoints.notifyWinEvent;
    g_globalUiData.accessibilityEnabled = TRUE;
    g_globalUiData.boundEntryPoints.notifyWinEvent = RecordMenuEvent;
    const struct Case {
        const char* name;
        bool fromMenuBar;
        DWORD event;
    } cases[] = {
        {"menu-bar button's menu", true, EVENT_SYSTEM_MENUEND},
        {"context menu", false, EVENT_SYSTEM_MENUPOPUPEND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.parentBar = c.fromMenuBar ? &frame->menuBar : nullptr;
        if (c.fromMenuBar)
            frame->menuBar.SetFocus();
        else
            frame->SetFocus();
        g_menuEvents.clear();
        link.focusNotices.clear();
        frame->OnClosePopupMenu(&menu);
        EXPECT_EQ((std::vector<std::pair<DWORD, HWND>>{{c.event, menu.GetSafeHwnd()}}), g_menuEvents);
        EXPECT_EQ(c.fromMenuBar ? std::vector<CLxToolBar*>{&frame->menuBar} : std::vector<CLxToolBar*>{},
                  link.focusNotices);
    }
    g_globalUiData.boundEntryPoints.notifyWinEvent = savedNotify;
    g_globalUiData.accessibilityEnabled = savedEnabled;
    LxSetFrameMenuLink(previousLink);
    menu.DestroyWindow();
}

namespace {

// A toolbar button that holds the focus, as a bar's edit box or combo box does while the user types into it.
class CFocusedButton : public CLxToolbarButton {
public:
    CFocusedButton() : CLxToolbarButton(0x7F61, -1, L"Find") {}
    BOOL HasFocus() const override { return TRUE; }
};

} // namespace

// With the focus in a toolbar button's window of an MDI frame, a key the frame's handling leaves alone still goes
// through the frame's accelerators.
TEST_F(MDIFrameTest, AcceleratorsWorkWhileAToolbarButtonHasTheFocus)
{
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBar(frame, WS_CHILD | WS_VISIBLE | 0x1000, 0x7F41));
    bar.InsertButton(new CFocusedButton);
    ACCEL entry = {FVIRTKEY, VK_F7, ID_FRAMETEST_ACCEL};
    const HACCEL table = ::CreateAcceleratorTableW(&entry, 1);
    ASSERT_NE(nullptr, table);
    const HACCEL saved = frame->m_hAccelTable;
    frame->m_hAccelTable = table;
    FramesApp().log.clear();
    MSG msg = {ActiveChild(), WM_KEYDOWN, VK_F7, 0x00410001};
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    EXPECT_EQ(L"accel;", FramesApp().log);
    frame->m_hAccelTable = saved;
    ::DestroyAcceleratorTable(table);
    bar.DestroyWindow();
}

// A frame class derived from the MDI frame handles the system commands itself, as it does for a single-document
// frame: its handler is reached and the default does not run.
TEST_F(MDIFrameTest, ADerivedFramesOwnSystemCommandHandlerIsReached)
{
    frame->interceptSysCommands = TRUE;
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    frame->interceptSysCommands = FALSE;
    EXPECT_EQ(std::vector<UINT>{SC_MINIMIZE}, frame->sysCommands);
    EXPECT_FALSE(frame->IsIconic());
}

namespace {

// A document window split into two views side by side.
class CSplitChild : public CLxMDIChildWnd {
    DECLARE_DYNCREATE(CSplitChild)
public:
    CLxSplitterWnd split;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        return split.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) &&
               split.CreateView(0, 0, RUNTIME_CLASS(CFrameTestView), CSize(100, 0), context) &&
               split.CreateView(0, 1, RUNTIME_CLASS(CFrameTestView), CSize(0, 0), context);
    }
};

IMPLEMENT_DYNCREATE(CSplitChild, CLxMDIChildWnd)

} // namespace

// F6 and Shift+F6 in an MDI frame start from the active document window's view: they move between the views of
// its splitter, with no docking pane to go to.
TEST_F(MDIFrameTest, NextPaneMovesBetweenTheViewsOfTheActiveChildsSplitter)
{
    constexpr UINT kNextPane = 0xE150;
    constexpr UINT kPrevPane = 0xE151;
    auto splitTemplate = std::make_unique<CMultiDocTemplate>(IDR_MDITEST_DOC, RUNTIME_CLASS(CMdiTestDoc),
                                                             RUNTIME_CLASS(CSplitChild), RUNTIME_CLASS(CFrameTestView));
    // The window goes before its template, however the test ends.
    struct ChildCloser {
        HWND handle = nullptr;
        ~ChildCloser()
        {
            if (::IsWindow(handle))
                ::SendMessageW(handle, WM_CLOSE, 0, 0);
        }
    } closer;
    CDocument* doc = splitTemplate->OpenDocumentFile(L"C:\\notes\\split.txt");
    ASSERT_NE(nullptr, doc);
    PumpThroughAppLoop();
    auto* child = DYNAMIC_DOWNCAST(CSplitChild, frame->MDIGetActive());
    ASSERT_NE(nullptr, child);
    const HWND childHandle = closer.handle = child->GetSafeHwnd();
    child->split.SetActivePane(0, 0);
    const HWND left = child->split.GetPane(0, 0)->GetSafeHwnd();
    const HWND right = child->split.GetPane(0, 1)->GetSafeHwnd();
    ASSERT_EQ(left, ::GetFocus());
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kNextPane, 1), 0);
    EXPECT_EQ(right, ::GetFocus()) << "F6";
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kPrevPane, 1), 0);
    EXPECT_EQ(left, ::GetFocus()) << "Shift+F6";
    ::SendMessageW(childHandle, WM_CLOSE, 0, 0);
    PumpThroughAppLoop();
    EXPECT_FALSE(::IsWindow(childHandle));
}
