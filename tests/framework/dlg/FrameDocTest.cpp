/*
 * Builds a real frame window with nested splitters, three views and a document through a document
 * template, then checks layout, command routing, menus, accelerators, painting and closing. The
 * fixture opens a new document before each test and closes the frame after it. Command handlers in
 * the view, document, template and frame append a tag to the application's route log, so the text
 * left there shows who handled a command. Tests drive the frame with sent messages, which are
 * handled before SendMessage returns, so results can be checked at once. A separate test at the
 * end covers a form view as the only pane.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "DlgTestResource.h"

namespace {

// The application's own handlers append to this same string, so one log covers the whole route. It
// outlives a single test and has to be cleared before use.
std::wstring& Log()
{
    return TestApp().m_routeLog;
}

class CRouteDoc : public CDocument {
    DECLARE_DYNCREATE(CRouteDoc)
public:
    int m_nNewCalls = 0;
    BOOL OnNewDocument() override
    {
        ++m_nNewCalls;
        return CDocument::OnNewDocument();
    }

protected:
    afx_msg void OnRouteDoc() { Log() += L"doc;"; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)
BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
    ON_COMMAND(ID_ROUTE_DOC, OnRouteDoc)
END_MESSAGE_MAP()

int g_nInitialUpdates = 0;

class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    int m_nDraws = 0;
    // Counts only calls that bring a usable device context, so the number stands for real paints.
    void OnDraw(CDC* pDC) override
    {
        if (pDC != nullptr && pDC->GetSafeHdc() != nullptr)
            ++m_nDraws;
    }
    void OnInitialUpdate() override
    {
        ++g_nInitialUpdates;
        CView::OnInitialUpdate();
    }

protected:
    afx_msg void OnRouteView() { Log() += L"view;"; }
    afx_msg void OnRouteShared() { Log() += L"view-shared;"; }
    // ID_ROUTE_DISABLED has a command handler, which alone would leave its menu item enabled. This
    // update handler overrides that and grays the item.
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPaneView, CView)
BEGIN_MESSAGE_MAP(CPaneView, CView)
    ON_COMMAND(ID_ROUTE_VIEW, OnRouteView)
    ON_COMMAND(ID_ROUTE_SHARED, OnRouteShared)
    ON_COMMAND(ID_ROUTE_DISABLED, OnRouteView)
    ON_UPDATE_COMMAND_UI(ID_ROUTE_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

// A bar that takes a strip at the bottom of its frame and remembers whether the splitters already existed.
class CStripBar : public CWnd {
public:
    BOOL m_bSplitterExisted = FALSE;

protected:
    // The frame sends WM_SIZEPARENT to its children during layout, and each bar cuts its strip off
    // the shared rectangle; what is left goes to the main pane. With a rectangle from 0 to 600,
    // bottom becomes 580 and the bar covers 580 to 600.
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam)
    {
        auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        pLayout->rect.bottom -= 20;
        // The handle is null when the frame only measures the space that is left. DeferWindowPos
        // may return a different handle, so the result has to be stored back for the next child.
        if (pLayout->hDWP != nullptr)
            pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, nullptr, pLayout->rect.left,
                pLayout->rect.bottom, pLayout->rect.right - pLayout->rect.left, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStripBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// The application's layout: a folder pane on the left, a list above a preview on the right.
class CSplitFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSplitFrame)
public:
    CSplitterWnd m_outer;
    CSplitterWnd m_inner;
    CStripBar m_bar;
    int m_nClientHeightAtSplit = 0;

    // Builds the panes from the outside in, since each splitter must have a window before it can
    // be the parent of its panes. Any failure returns FALSE and so stops the creation of the
    // frame.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        CRect client;
        GetClientRect(&client);
        // Taken before the bar exists, so this height still includes the strip the bar will claim.
        // Tests need it to recompute the upper pane's ideal height.
        m_nClientHeightAtSplit = client.Height();
        if (!m_outer.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return FALSE;
        if (!m_outer.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(300, 0), pContext))
            return FALSE;
        // The nested splitter takes the control id of the outer cell (0, 1), because a splitter
        // finds its panes by id.
        if (!m_inner.CreateStatic(&m_outer, 2, 1, WS_CHILD | WS_VISIBLE, m_outer.IdFromRowCol(0, 1)))
            return FALSE;
        // With a client height of 600 the upper row asks for 600 / 2 - 30 = 270.
        if (!m_inner.CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(0, client.Height() / 2 - 30), pContext))
            return FALSE;
        // The size can be zero because the last row gets whatever height remains.
        return m_inner.CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(0, 0), pContext);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class calls OnCreateClient from here, so both splitters are made before the bar
        // below. Creating the bar first would change that order and leave m_bSplitterExisted
        // FALSE.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        m_bar.m_bSplitterExisted = m_outer.GetSafeHwnd() != nullptr && m_inner.GetSafeHwnd() != nullptr;
        // The id AFX_IDW_STATUS_BAR is how the frame finds the window that shows its menu prompts,
        // so this plain window receives them as its text.
        return m_bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_STATUS_BAR)
            ? 0
            : -1;
    }
    afx_msg void OnRouteFrame() { Log() += L"frame;"; }
    afx_msg void OnRouteShared() { Log() += L"frame-shared;"; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSplitFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CSplitFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ROUTE_FRAME, OnRouteFrame)
    ON_COMMAND(ID_ROUTE_SHARED, OnRouteShared)
END_MESSAGE_MAP()

class CRouteTemplate : public CSingleDocTemplate {
public:
    // IDR_TESTDOC names the frame's resources as well as the document strings. The view class is
    // passed on in the create context, but CSplitFrame names its pane classes itself.
    CRouteTemplate()
        : CSingleDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CSplitFrame), RUNTIME_CLASS(CPaneView))
    {
    }

protected:
    afx_msg void OnRouteTemplate() { Log() += L"template;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRouteTemplate, CSingleDocTemplate)
    ON_COMMAND(ID_ROUTE_TEMPLATE, OnRouteTemplate)
END_MESSAGE_MAP()

// Opens a new document through the application's template, as the start-up does.
class FrameDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        g_nInitialUpdates = 0;
        m_pTemplate = new CRouteTemplate;
        TestApp().AddDocTemplate(m_pTemplate);
        // OnFileNew uses the template without asking only while it is the single one registered,
        // which is why TearDown empties the list. The new frame is then picked up from m_pMainWnd.
        TestApp().OnFileNew();
        m_pFrame = DYNAMIC_DOWNCAST(CSplitFrame, TestApp().m_pMainWnd);
        ASSERT_NE(nullptr, m_pFrame);
        m_pDoc = DYNAMIC_DOWNCAST(CRouteDoc, m_pFrame->GetActiveDocument());
        ASSERT_NE(nullptr, m_pDoc);
    }

    void TearDown() override
    {
        // The frame is not the thread's main window any more, so closing it ends no message loop.
        TestApp().m_pMainWnd = nullptr;
        // m_pFrame is null if SetUp failed early or the test closed the frame itself. Closing
        // destroys the frame and its document, so neither pointer may be used after this.
        if (m_pFrame != nullptr && ::IsWindow(m_hFrame()))
            m_pFrame->SendMessage(WM_CLOSE);
        // The template is removed and deleted only after the frame is closed, because a closing
        // document still detaches itself from its template.
        TestApp().m_templateList.RemoveAll();
        delete m_pTemplate;
        PumpPending();
    }

    HWND m_hFrame() const { return m_pFrame != nullptr ? m_pFrame->GetSafeHwnd() : nullptr; }

    // A zero high word and a zero lParam mark the command as coming from a menu. The handler has
    // finished when this returns, so the log can be read straight away.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

    CRouteTemplate* m_pTemplate = nullptr;
    CSplitFrame* m_pFrame = nullptr;
    CRouteDoc* m_pDoc = nullptr;
};

TEST_F(FrameDocTest, DocTemplate_NewDocumentBuildsFrameViewsAndTitle)
{
    EXPECT_EQ(1, m_pDoc->m_nNewCalls);
    EXPECT_EQ(m_pTemplate, m_pDoc->GetDocTemplate());
    EXPECT_EQ(CString(L"RoutedDoc"), m_pDoc->GetTitle());
    EXPECT_EQ(CString(L"Router"), m_pFrame->GetTitle());
    wchar_t caption[64] = {};
    ::GetWindowTextW(m_hFrame(), caption, 64);
    EXPECT_STREQ(L"RoutedDoc - Router", caption);
    EXPECT_TRUE(::IsWindowVisible(m_hFrame()));
    EXPECT_NE(nullptr, ::GetMenu(m_hFrame()));

    int nViews = 0;
    POSITION pos = m_pDoc->GetFirstViewPosition();
    while (pos != nullptr) {
        EXPECT_EQ(m_pDoc, m_pDoc->GetNextView(pos)->GetDocument());
        ++nViews;
    }
    // One view is in the outer splitter's left cell and two are in the nested splitter. The
    // initial update has to reach the nested ones too, hence three calls below.
    EXPECT_EQ(3, nViews);
    EXPECT_EQ(3, g_nInitialUpdates);
    EXPECT_EQ(m_pFrame->m_outer.GetPane(0, 0), m_pFrame->GetActiveView());
}

TEST_F(FrameDocTest, Splitter_PaneIdsFollowRowAndColumn)
{
    CSplitterWnd& outer = m_pFrame->m_outer;
    CSplitterWnd& inner = m_pFrame->m_inner;
    EXPECT_EQ(AFX_IDW_PANE_FIRST, outer.GetDlgCtrlID());
    // A pane id is AFX_IDW_PANE_FIRST + 16 * row + column, so cell (0, 1) gives 0xE901 and cell
    // (1, 0) gives 0xE910.
    EXPECT_EQ(0xE900, outer.IdFromRowCol(0, 0));
    EXPECT_EQ(0xE901, outer.IdFromRowCol(0, 1));
    EXPECT_EQ(0xE910, inner.IdFromRowCol(1, 0));
    EXPECT_EQ(0xE901, inner.GetDlgCtrlID());
    EXPECT_EQ(&inner, outer.GetPane(0, 1));
    ASSERT_NE(nullptr, inner.GetPane(1, 0));
    EXPECT_EQ(0xE910, inner.GetPane(1, 0)->GetDlgCtrlID());
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CPaneView, inner.GetPane(0, 0)));
    int row = -1;
    int col = -1;
    EXPECT_TRUE(inner.IsChildPane(inner.GetPane(1, 0), &row, &col));
    EXPECT_EQ(1, row);
    EXPECT_EQ(0, col);
    // The pane is a grandchild of the outer splitter, so it does not count as one of its panes
    // although its id lies in the pane range.
    EXPECT_FALSE(outer.IsChildPane(inner.GetPane(1, 0), &row, &col));
}

TEST_F(FrameDocTest, Splitter_SplittersExistBeforeBarsAndBarsTakeTheirStrip)
{
    EXPECT_TRUE(m_pFrame->m_bar.m_bSplitterExisted);
    // The new size forces a fresh layout. 800 by 640 includes caption and borders, so the expected
    // values below are derived from the client rectangle instead.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 800, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    m_pFrame->GetClientRect(&client);
    CRect splitterRect;
    m_pFrame->m_outer.GetWindowRect(&splitterRect);
    m_pFrame->ScreenToClient(&splitterRect);
    EXPECT_EQ(client.Width(), splitterRect.Width());
    EXPECT_EQ(client.Height() - 20, splitterRect.Height());
    CRect barRect;
    m_pFrame->m_bar.GetWindowRect(&barRect);
    m_pFrame->ScreenToClient(&barRect);
    EXPECT_EQ(client.bottom - 20, barRect.top);
}

TEST_F(FrameDocTest, Splitter_SizesFollowIdealSizesAndLastPaneTakesTheRest)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 800, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    CSplitterWnd& outer = m_pFrame->m_outer;
    CSplitterWnd& inner = m_pFrame->m_inner;
    int cur = 0;
    int min = -1;
    outer.GetColumnInfo(0, cur, min);
    EXPECT_EQ(300, cur);
    EXPECT_EQ(0, min);

    CRect outerClient;
    outer.GetClientRect(&outerClient);
    int rightWidth = 0;
    outer.GetColumnInfo(1, rightWidth, min);
    // The last column ignores its ideal size and takes the rest after the 7 pixels between the
    // columns: a client width of 784 would give 784 - 300 - 7 = 477.
    EXPECT_EQ(outerClient.Width() - 300 - 7, rightWidth);

    inner.GetRowInfo(0, cur, min);
    // The row keeps the ideal height computed when the panes were created, even though the frame
    // has been resized since.
    EXPECT_EQ(m_pFrame->m_nClientHeightAtSplit / 2 - 30, cur);
    CRect innerRect;
    inner.GetWindowRect(&innerRect);
    EXPECT_EQ(rightWidth - 4, innerRect.Width()); // the nested splitter sits inside its cell's border
    int lower = 0;
    inner.GetRowInfo(1, lower, min);
    // The lower row follows the same rule: with a height of 576 and an upper row of 270 it gets
    // 576 - 270 - 7 = 299.
    EXPECT_EQ(innerRect.Height() - cur - 7, lower);

    // Each pane window sits inside its cell, inside the cell's border.
    CRect paneRect;
    outer.GetPane(0, 0)->GetWindowRect(&paneRect);
    EXPECT_EQ(300 - 4, paneRect.Width());
    EXPECT_EQ(outerClient.Height() - 4, paneRect.Height());
    inner.GetPane(0, 0)->GetWindowRect(&paneRect);
    EXPECT_EQ(cur - 4, paneRect.Height());

    // This stores a new ideal width and minimum; the panes move only with RecalcLayout.
    outer.SetColumnInfo(0, 200, 10);
    outer.RecalcLayout();
    outer.GetColumnInfo(0, cur, min);
    EXPECT_EQ(200, cur);
    EXPECT_EQ(10, min);
}

TEST_F(FrameDocTest, Splitter_DraggingTheBarResizesTheColumns)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 800, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    CSplitterWnd& outer = m_pFrame->m_outer;
    // Column 0 is 300 wide, so x = 303 hits the bar between the columns. Moving to 253 shifts it
    // by -50 and leaves a width of 250; the change in y plays no part.
    outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(303, 50));
    outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(253, 60));
    outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(253, 60));
    int cur = 0;
    int min = 0;
    outer.GetColumnInfo(0, cur, min);
    EXPECT_EQ(250, cur);
    // The splitter captures the mouse for the drag and has to give it up when the button is
    // released.
    EXPECT_NE(outer.GetSafeHwnd(), ::GetCapture());
}

TEST_F(FrameDocTest, Splitter_DraggingStopsAtTheMinimumSizes)
{
    m_pFrame->SetWindowPos(nullptr, 0, 0, 800, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    CSplitterWnd& outer = m_pFrame->m_outer;
    CRect client;
    outer.GetClientRect(&client);
    struct Case {
        int leftMin, rightMin, dragTo, expected;
    } cases[] = {{150, 0, 20, 150}, {0, 250, 780, client.Width() - 250 - 7}};
    for (const Case& c : cases) {
        // Each case puts the bar back at 300, so that the press at x = 303 hits it again after the
        // previous drag.
        outer.SetColumnInfo(0, 300, c.leftMin);
        outer.SetColumnInfo(1, 0, c.rightMin);
        outer.RecalcLayout();
        outer.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(303, 50));
        outer.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.dragTo, 60));
        outer.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.dragTo, 60));
        int cur = 0;
        int min = 0;
        outer.GetColumnInfo(0, cur, min);
        EXPECT_EQ(c.expected, cur) << c.dragTo;
    }
}

TEST_F(FrameDocTest, Splitter_ActivePaneFollowsTheFramesActiveView)
{
    CSplitterWnd& outer = m_pFrame->m_outer;
    CSplitterWnd& inner = m_pFrame->m_inner;
    int row = -1;
    int col = -1;
    EXPECT_EQ(outer.GetPane(0, 0), outer.GetActivePane(&row, &col));
    EXPECT_EQ(0, row);
    EXPECT_EQ(0, col);
    // The active view is the outer splitter's left pane, so the nested splitter has no active pane
    // and nothing to step on from.
    EXPECT_EQ(nullptr, inner.GetActivePane());
    EXPECT_FALSE(inner.CanActivateNext());

    inner.SetActivePane(1, 0);
    EXPECT_EQ(inner.GetPane(1, 0), m_pFrame->GetActiveView());
    EXPECT_EQ(inner.GetPane(1, 0), inner.GetActivePane(&row, &col));
    EXPECT_EQ(1, row);
    EXPECT_TRUE(inner.CanActivateNext());
    inner.ActivateNext(); // wraps to the first pane
    EXPECT_EQ(inner.GetPane(0, 0), m_pFrame->GetActiveView());
    // TRUE steps backwards, so from the first pane this wraps to the last one, (1, 0).
    inner.ActivateNext(TRUE);
    EXPECT_EQ(inner.GetPane(1, 0), m_pFrame->GetActiveView());

    // Commands now reach the newly active view's document as before.
    Command(ID_ROUTE_DOC);
    EXPECT_EQ(L"doc;", Log());
}

TEST_F(FrameDocTest, Frame_RoutesCommandsViewDocumentTemplateFrameApp)
{
    struct Case {
        UINT nID;
        const wchar_t* log;
    };
    // View, frame and application all handle ID_ROUTE_SHARED, but only the view's tag is expected:
    // the first handler found ends the route.
    const Case cases[] = {{ID_ROUTE_VIEW, L"view;"}, {ID_ROUTE_DOC, L"doc;"}, {ID_ROUTE_TEMPLATE, L"template;"},
        {ID_ROUTE_FRAME, L"frame;"}, {ID_ROUTE_APP, L"app;"}, {ID_ROUTE_SHARED, L"view-shared;"},
        {ID_ROUTE_UNHANDLED, L""}};
    for (const Case& c : cases) {
        Log().clear();
        Command(c.nID);
        EXPECT_EQ(std::wstring(c.log), Log()) << c.nID;
    }
}

TEST_F(FrameDocTest, Frame_WithoutActiveViewRoutesToFrameThenApp)
{
    // The document and its template are reached through the active view, so without one the route
    // starts at the frame. ID_ROUTE_VIEW then finds no handler and adds nothing to the log.
    m_pFrame->SetActiveView(nullptr);
    Command(ID_ROUTE_SHARED);
    Command(ID_ROUTE_VIEW);
    Command(ID_ROUTE_APP);
    EXPECT_EQ(L"frame-shared;app;", Log());
    EXPECT_EQ(nullptr, m_pFrame->GetActiveDocument());
}

TEST_F(FrameDocTest, Frame_MessageStringIsTextBeforeNewline)
{
    struct Case {
        UINT nID;
        const wchar_t* text;
    };
    const Case cases[] = {{ID_ROUTE_VIEW, L"Runs the view's command"}, {ID_ROUTE_DOC, L"Runs the document's command"},
        {ID_ROUTE_UNHANDLED, L""}};
    for (const Case& c : cases) {
        // The old text makes sure that an id without a prompt empties the string and does not just
        // leave it alone.
        CString text = L"stale";
        m_pFrame->GetMessageString(c.nID, text);
        EXPECT_EQ(CString(c.text), text) << c.nID;
    }
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_ROUTE_VIEW, MF_STRING), 0);
    EXPECT_EQ(CString(L"Runs the view's command"), m_pFrame->GetLastPrompt());
    wchar_t barText[64] = {};
    ::GetWindowTextW(m_pFrame->m_bar.GetSafeHwnd(), barText, 64);
    EXPECT_STREQ(L"Runs the view's command", barText);
}

TEST_F(FrameDocTest, Frame_MenuPopupIsEnabledThroughCommandUpdates)
{
    HMENU hPopup = ::GetSubMenu(::GetMenu(m_hFrame()), 0);
    ASSERT_NE(nullptr, hPopup);
    // The message is what Windows sends before it shows a popup, and it makes the frame run the
    // command updates. FALSE says that this is not the system menu.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, FALSE));
    EXPECT_EQ(0u, ::GetMenuState(hPopup, ID_ROUTE_VIEW, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(0u, ::GetMenuState(hPopup, ID_ROUTE_DOC, MF_BYCOMMAND) & MF_GRAYED);
    // No target on the route handles this id, so the frame grays the item by itself.
    EXPECT_NE(0u, ::GetMenuState(hPopup, ID_ROUTE_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, ::GetMenuState(hPopup, ID_ROUTE_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(FrameDocTest, View_PaintDrawsThroughOnDraw)
{
    auto* pView = DYNAMIC_DOWNCAST(CPaneView, m_pFrame->m_inner.GetPane(1, 0));
    ASSERT_NE(nullptr, pView);
    m_pFrame->SetWindowPos(nullptr, 0, 0, 800, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    // Read after the resize, which may already have painted the pane. UpdateWindow then sends
    // WM_PAINT at once for the invalidated area, which gives exactly one more draw.
    int nBefore = pView->m_nDraws;
    pView->Invalidate();
    pView->UpdateWindow();
    EXPECT_EQ(nBefore + 1, pView->m_nDraws);
}

TEST_F(FrameDocTest, Frame_IdleUpdateAppliesTheDelayedMenu)
{
    HMENU hDefault = ::GetMenu(m_hFrame());
    HMENU hOther = ::CreateMenu();
    ::AppendMenuW(hOther, MF_STRING, ID_ROUTE_FRAME, L"Other");
    m_pFrame->DelayUpdateFrameMenu(hOther);
    // The new menu is only noted at first; the switch waits for the next idle update.
    EXPECT_EQ(hDefault, ::GetMenu(m_hFrame()));
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(hOther, ::GetMenu(m_hFrame()));
    // Null asks for the frame's default menu. The switch back must come before hOther is
    // destroyed, so that the window never holds a dead menu.
    m_pFrame->DelayUpdateFrameMenu(nullptr);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(hDefault, ::GetMenu(m_hFrame()));
    ::DestroyMenu(hOther);
}

TEST_F(FrameDocTest, Frame_AcceleratorsTranslateToCommands)
{
    MSG msg = {};
    // The key goes to a pane, as it would with the focus there, while the frame does the
    // translation.
    msg.hwnd = m_pFrame->m_outer.GetPane(0, 0)->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = 'R';
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    // The accelerator lookup reads Ctrl from the thread's key state and not from the message, so
    // the key is marked as down with the high bit 0x80. The saved value goes back right after the
    // call, so later tests do not see Ctrl held.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    BOOL bTranslated = m_pFrame->PreTranslateMessage(&msg);
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(bTranslated);
    EXPECT_EQ(L"frame;", Log());
}

TEST_F(FrameDocTest, Frame_CloseDestroysFrameAndDocument)
{
    // The handle is kept because the frame object is deleted along with its window.
    HWND hFrame = m_hFrame();
    TestApp().m_pMainWnd = nullptr;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(nullptr, m_pTemplate->m_pOnlyDoc);
    // Keeps TearDown from touching the deleted frame.
    m_pFrame = nullptr;
}

class CNameForm : public CFormView {
    DECLARE_DYNCREATE(CNameForm)
public:
    CNameForm() : CFormView(IDD_PAGE_FIRST) {}
    CString m_strName = L"form text";
    // The initial update of a form view runs this exchange towards the controls, which puts
    // m_strName into the edit box.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_EDIT, m_strName); }
};
IMPLEMENT_DYNCREATE(CNameForm, CFormView)

TEST(FormViewTest, FormView_IsTheFramesPaneBuiltFromItsTemplate)
{
    // A plain CFrameWnd creates the view class named by the template as its single pane, so no
    // OnCreateClient override is needed here.
    auto* pTemplate = new CSingleDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CFrameWnd),
        RUNTIME_CLASS(CNameForm));
    TestApp().AddDocTemplate(pTemplate);
    // A null path opens a new, untitled document.
    CDocument* pDoc = TestApp().OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, pDoc);
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, TestApp().m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    auto* pForm = DYNAMIC_DOWNCAST(CNameForm, pFrame->GetActiveView());
    ASSERT_NE(nullptr, pForm);
    EXPECT_EQ(pDoc, pForm->GetDocument());
    EXPECT_EQ(AFX_IDW_PANE_FIRST, pForm->GetDlgCtrlID());
    CString text;
    pForm->GetDlgItemText(IDC_PAGE_EDIT, text);
    EXPECT_EQ(CString(L"form text"), text);

    pFrame->SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    pFrame->GetClientRect(&client);
    CRect formRect;
    pForm->GetWindowRect(&formRect);
    // There are no bars in this frame, so the form fills the whole client area.
    EXPECT_EQ(client.Width(), formRect.Width());
    EXPECT_EQ(client.Height(), formRect.Height());

    // This test has no fixture and repeats its clean-up in the same order: main window pointer,
    // frame, template list, template.
    TestApp().m_pMainWnd = nullptr;
    pFrame->SendMessage(WM_CLOSE);
    TestApp().m_templateList.RemoveAll();
    delete pTemplate;
    PumpPending();
}

} // namespace
