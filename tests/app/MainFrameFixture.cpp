// The main frame test fixture.
#include "framework/Pch.h"
#include "tests/app/MainFrameFixture.h"

#include "app/App.h"
#include "app/Resource.h"
#include "tests/app/AppTestApp.h"
#include "mailbox/MailboxEntry.h"

#include <gtest/gtest.h>

// Makes the application's main frame through a document template before a test and takes it down
// afterwards. SetUp adds the template to the application and calls OnFileNew, which leaves the
// frame in m_pMainWnd; tests then drive it through mainFrame and handle. TearDown closes the frame
// before it empties the template list and deletes the template. Between such steps
// PumpFrameMessages lets queued messages and idle work run.
IMPLEMENT_DYNAMIC(CAnsweringMainFrame, CMainFrame)

void MainFrameFixture::SetUp()
{
    exporttest::StandinTest::SetUp();
    RegisterProgramLayers();
    AppTestApp().m_messages.clear();
    docTemplate =
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTovraneDoc), FrameClass(), RUNTIME_CLASS(CTovraneView));
    AppTestApp().AddDocTemplate(docTemplate);
    AppTestApp().OnFileNew();
    CWnd* made = AppTestApp().m_pMainWnd;
    ASSERT_TRUE(made != nullptr && made->IsKindOf(FrameClass()));
    mainFrame = static_cast<CAnsweringMainFrame*>(made);
    handle = mainFrame->GetSafeHwnd();
    mainFrame->m_pOutlookLoader = OutlookLoader();
    mainFrame->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpFrameMessages();
}

void MainFrameFixture::TearDown()
{
    CloseFrame();
    AppTestApp().m_templateList.RemoveAll();
    delete docTemplate;
    PumpFrameMessages();
    exporttest::StandinTest::TearDown();
}

void MainFrameFixture::CloseFrame()
{
    AppTestApp().m_pMainWnd = nullptr;
    if (handle != nullptr && ::IsWindow(handle)) {
        // Closing asks a yes/no question, and with the default IDNO the window would stay open.
        mainFrame->answer = IDYES;
        ::SendMessageW(handle, WM_CLOSE, 0, 0);
    }
    handle = nullptr;
}

void MainFrameFixture::PrintFrame(TestSurface& surface, const CRect& window)
{
    mainFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    surface.Dc().FillSolidRect(0, 0, window.Width(), window.Height(), RGB(255, 0, 255));
    CPoint clientOrigin(0, 0);
    ::ClientToScreen(handle, &clientOrigin);
    // The origin passed is the client area's offset from the window's corner, so a picture pixel
    // is a screen position less that corner.
    PrintClientTree(surface.Dc().GetSafeHdc(), handle, clientOrigin - window.TopLeft());
}

void MainFrameFixture::PumpFrameMessages() const
{
    MSG msg;
    for (int round = 0; round < 5; ++round) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // With lastIdleCount 1 a round empties the queue, then runs OnIdle(0) and OnIdle(1); what
        // they post is taken in the next round.
        for (LONG count = 0; count <= lastIdleCount; ++count)
            AppTestApp().OnIdle(count);
    }
}

HTREEITEM MainFrameFixture::AddMailboxNode(CMainFrame& frame, HTREEITEM& mailNode, const CString& path,
                                           const wchar_t* nodeName)
{
    CTreeCtrl* tree = frame.GetFolderTree();
    if (mailNode == nullptr)
        mailNode = tree->InsertItem(L"Mail");
    HTREEITEM node = tree->InsertItem(nodeName, mailNode);
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns nothing.
    EXPECT_TRUE(entry->m_pReader->OpenMailbox(path));
    entry->m_hTreeItem = node;
    frame.GetMailboxSet().m_pList->AddTail(entry);
    tree->Expand(mailNode, TVE_EXPAND);
    return node;
}
