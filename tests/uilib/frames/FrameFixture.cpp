// The frame tests' application, document, views and frame.
#include "FrameFixture.h"

#include "uilib/controls/ListBox.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"

#include <vector>

namespace {

// Holds the single application object and builds, drives and closes the frame that the frame tests
// run on. Opening a frame starts from an empty log and registry key, registers a document template
// and has OnFileNew create the document, frame and views. Command handlers append to the
// application's log, which tests compare as text. Both fixtures close through one helper that
// needs the frame gone before its template is deleted.
FramesTestApp theApp;

constexpr UINT kToolbarButtons[] = {ID_FRAMETEST_OPEN, ID_FRAMETEST_VIEWCMD};

} // namespace

FramesTestApp::FramesTestApp() : CLxWinApp(L"Frames")
{
    CString key;
    // The process id keeps test programs running at the same time apart: process 1234 uses
    // LxFramesTest-1234.
    key.Format(L"LxFramesTest-%lu", ::GetCurrentProcessId());
    SetRegistryKey(key);
}

FramesTestApp::~FramesTestApp()
{
    if (m_pszRegistryKey != nullptr)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + m_pszRegistryKey);
}

int FramesTestApp::DoMessageBox(LPCTSTR prompt, UINT, UINT)
{
    m_messages.emplace_back(prompt);
    // Answers are used up front first: with IDNO queued, the first box returns IDNO and the next
    // IDOK.
    if (m_answers.empty())
        return IDOK;
    const int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}

void FramesTestApp::WinHelp(DWORD_PTR data, UINT command)
{
    // WinHelp(5, HELP_CONTEXT) adds "5/1;".
    helpLog += std::to_wstring(data) + L"/" + std::to_wstring(command) + L";";
}

CString FramesTestApp::SectionPath() const
{
    return CString(L"SOFTWARE\\") + m_pszRegistryKey + L"\\" + m_pszProfileName + L"\\";
}

FramesTestApp& FramesApp()
{
    return theApp;
}

IMPLEMENT_DYNCREATE(CFrameTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CFrameTestView, CView)

BEGIN_MESSAGE_MAP(CFrameTestView, CView)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_COMMAND(ID_FRAMETEST_VIEWCMD, OnViewCommand)
    ON_COMMAND(ID_FRAMETEST_ACCEL, OnAccelCommand)
END_MESSAGE_MAP()

void CFrameTestView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, RGB(255, 255, 255));
}

LRESULT CFrameTestView::OnPrintClient(WPARAM wParam, LPARAM)
{
    // The device context belongs to the sender of the message; the CDC only wraps it and must not
    // delete it.
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    OnDraw(dc);
    return 0;
}

void CFrameTestView::OnViewCommand()
{
    FramesApp().log += L"view;";
}

void CFrameTestView::OnAccelCommand()
{
    FramesApp().log += L"accel;";
}

IMPLEMENT_DYNCREATE(CFrameTestFrame, CLxFrameWnd)

BEGIN_MESSAGE_MAP(CFrameTestFrame, CLxFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CFrameTestFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!outer.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !outer.CreateView(0, 0, RUNTIME_CLASS(CFrameTestView), CSize(200, 0), pContext))
        return FALSE;
    // The nested splitter takes the id of row 0, column 1 of the outer one, which is how the outer
    // splitter finds it as its right pane.
    if (!inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)) ||
        !inner.CreateView(0, 0, RUNTIME_CLASS(CFrameTestView), CSize(0, 150), pContext))
        return FALSE;
    return inner.CreateView(1, 0, RUNTIME_CLASS(CFrameTestView), CSize(0, 0), pContext);
}

int CFrameTestFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 from here makes the creation of the frame window fail.
    if (CLxFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!toolBar.CreateBar(this, WS_CHILD | WS_VISIBLE | 0x2000, AFX_IDW_TOOLBAR))
        return -1;
    for (UINT id : kToolbarButtons)
        toolBar.InsertButton(new CLxToolbarButton(id, -1, L"Go"));
    toolBar.EnableTextLabels(TRUE);
    if (!status.CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), this, AFX_IDW_STATUS_BAR,
                                 0))
        return -1;
    status.SetCurrentAlignment(0x8000);
    DockControlBar(&toolBar);
    DockControlBar(&status);
    RecalcLayout(TRUE);
    return 0;
}


void FrameTest::SetUp()
{
    // Only the command log is emptied; recorded messages, queued answers and the help log live on
    // in the application between tests.
    FramesApp().log.clear();
    // Each test starts without the state that the frames of earlier tests saved when they closed.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + FramesApp().m_pszRegistryKey);
    OpenFrame();
}

void FrameTest::OpenFrame()
{
    docTemplate = new CSingleDocTemplate(IDR_FRAMETEST, RUNTIME_CLASS(CFrameTestDoc), RUNTIME_CLASS(CFrameTestFrame),
                                         RUNTIME_CLASS(CFrameTestView));
    FramesApp().AddDocTemplate(docTemplate);
    FramesApp().OnFileNew();
    frame = DYNAMIC_DOWNCAST(CFrameTestFrame, FramesApp().m_pMainWnd);
    // A failure here still leads to TearDown, which copes with the null handle and deletes the
    // template.
    ASSERT_NE(nullptr, frame);
    // The frame object deletes itself with its window, so closing relies on the handle, which can
    // still be tested afterwards.
    frameHandle = frame->GetSafeHwnd();
    PumpFrameMessages();
}

namespace {

// Closes a frame opened through a template and drops the template.
void CloseTemplateFrame(CSingleDocTemplate*& docTemplate, HWND& frameHandle)
{
    // The frame is not the thread's main window any more, so closing it ends no message loop.
    FramesApp().m_pMainWnd = nullptr;
    // A test may have closed the frame itself. The close is sent, not posted, so it has been
    // handled before the template goes.
    if (frameHandle != nullptr && ::IsWindow(frameHandle))
        ::SendMessageW(frameHandle, WM_CLOSE, 0, 0);
    // The list holds plain pointers and must let go of the template before it is deleted.
    FramesApp().m_templateList.RemoveAll();
    delete docTemplate;
    // The parameters are references to the fixture's members, so a second call, as from TearDown
    // after CloseFrame, finds nothing to close.
    docTemplate = nullptr;
    frameHandle = nullptr;
    PumpFrameMessages();
}

} // namespace

void FrameTest::CloseFrame()
{
    frame = nullptr;
    CloseTemplateFrame(docTemplate, frameHandle);
}

void FrameTest::TearDown()
{
    CloseFrame();
}

CRect FrameTest::ChildRect(CWnd& child) const
{
    // Turns screen coordinates into the frame's client coordinates: with the client origin at
    // (100, 200), a child at (110, 220) gives (10, 20).
    CRect rect;
    child.GetWindowRect(rect);
    ::MapWindowPoints(nullptr, frameHandle, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void PumpThroughAppLoop()
{
    MSG msg;
    // The later rounds pick up messages that arrive during the short sleeps, such as those of
    // timers.
    for (int round = 0; round < 3; ++round) {
        // The message stays queued for PumpMessage to fetch; peeking first keeps that call from
        // blocking on an empty queue.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!FramesApp().PumpMessage())
                return;
        }
        ::Sleep(10);
    }
}

void PostClick(CWnd& window, CPoint client)
{
    ::PostMessageW(window.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ::PostMessageW(window.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    // Both messages are queued before any is run, so a tracking loop started by the press finds
    // the release.
    PumpThroughAppLoop();
}

void TemplateFrameTest::OpenTemplateFrame(UINT resource, CRuntimeClass* frameClass)
{
    FramesApp().log.clear();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"SOFTWARE\\") + FramesApp().m_pszRegistryKey);
    CLxPopupMenu::AnimationType = 0;
    CLxMenuBar::RecentlyUsedMenus = FALSE;
    docTemplate =
        new CSingleDocTemplate(resource, RUNTIME_CLASS(CFrameTestDoc), frameClass, RUNTIME_CLASS(CFrameTestView));
    FramesApp().AddDocTemplate(docTemplate);
    FramesApp().OnFileNew();
    CWnd* frame = FramesApp().m_pMainWnd;
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(frame->IsKindOf(frameClass));
    frameHandle = frame->GetSafeHwnd();
    frame->SetForegroundWindow();
}

void TemplateFrameTest::TearDown()
{
    CloseTemplateFrame(docTemplate, frameHandle);
}

namespace {

// A window standing in for an open backstage view: counts the cancel-mode requests it receives.
class CancelModeWatcher : public CWnd {
public:
    int cancels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CANCELMODE)
            ++cancels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

void ExpectBackstageHighlightCancelsTracking(CFrameWnd& frame, CLxFrameImpl& impl)
{
    CancelModeWatcher view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 10, 10), &frame, 0x7F01));
    // The frame only borrows this pointer to a local object, so it is reset before returning.
    impl.backstageView = &view;
    EXPECT_EQ(0, frame.SendMessage(LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING));
    EXPECT_EQ(1, view.cancels);
    view.DestroyWindow();
    // The pointer is still set but the window is gone, so the count stays at 1 only if the frame
    // looks at the window too.
    frame.SendMessage(LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING);
    EXPECT_EQ(1, view.cancels);
    impl.backstageView = nullptr;
}
