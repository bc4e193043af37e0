// Shared fixture of the frame tests: an application with its own registry key and workspace, and a
// single-document frame from a document template with a toolbar, a status strip and three views.
#pragma once
#include "framework/Pch.h"
#include "tests/TestSurface.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/Splitter.h"
#include "framework/View.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/foundation/LxWinApp.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/SplitterWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "FrameTestSupport.h"
#include "FramesTestResource.h"
#include "tests/TestApp.h"

#include <gtest/gtest.h>
#include <string>

// The test program's application: a library application with an own registry key, removed again when the object
// goes; message boxes are recorded, never shown.
class FramesTestApp : public CLxWinApp {
public:
    FramesTestApp();
    ~FramesTestApp() override;
    CString SectionPath() const;
    int DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId) override;
    // Help requests that reached the application, as "data/command;".
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;

    std::vector<std::wstring> m_messages; // every message box text, in order
    std::vector<int> m_answers;           // answers of the next message boxes, in order; IDOK once none is left

    std::wstring log; // commands that reached their handlers
    std::wstring helpLog;
};

FramesTestApp& FramesApp();

class CFrameTestDoc : public CDocument {
    DECLARE_DYNCREATE(CFrameTestDoc)
};

class CFrameTestView : public CView {
    DECLARE_DYNCREATE(CFrameTestView)
public:
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnViewCommand();
    afx_msg void OnAccelCommand();
    DECLARE_MESSAGE_MAP()
};

// A bottom bar standing in for the status bar: fixed height, docked at the bottom.
class CStatusStrip : public CLxControlBar {
public:
    static constexpr int kHeight = 22;
    CSize CalcStretchSize(BOOL, BOOL horizontal) override { return CSize(horizontal ? 32767 : kHeight, kHeight); }
};

// A bar that counts the layouts of its content the dock manager asks for.
class CCountingStrip : public CStatusStrip {
public:
    void AdjustLayout() override { ++adjusted; }
    void RecalcPlacement() override
    {
        ++placed;
        CStatusStrip::RecalcPlacement();
    }
    int adjusted = 0;
    int placed = 0;
};

// A counting strip docked on a frame and another floating in its own mini frame, both destroyed with this object.
struct XDockedAndFloatingStrips {
    template <class Frame>
    void Create(Frame* frame)
    {
        UINT id = 0x7F10;
        for (CCountingStrip* bar : {&docked, &floating}) {
            ASSERT_TRUE(bar->CreateControlBar(nullptr, WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), frame, id++));
            bar->SetCurrentAlignment(0x8000);
            frame->DockControlBar(bar);
        }
        ASSERT_TRUE(floating.FloatControlBar(CRect(200, 200, 400, 260), 0, true));
        ASSERT_NE(nullptr, floating.GetParentMiniFrame());
        docked.adjusted = floating.placed = 0;
    }
    ~XDockedAndFloatingStrips()
    {
        floating.DestroyWindow();
        docked.DestroyWindow();
    }
    CCountingStrip docked;
    CCountingStrip floating;
};

// The application's frame shape: toolbar at the top, status strip at the bottom, a folder pane on the left
// and a list above a preview on the right.
class CFrameTestFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CFrameTestFrame)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    CLxSplitterWnd outer;
    CLxSplitterWnd inner;
    CLxToolBar toolBar;
    CStatusStrip status;
    // Non-client mouse moves that reached the default handling.
    int defaultNcMouseMoves = 0;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        defaultNcMouseMoves += message == WM_NCMOUSEMOVE ? 1 : 0;
        return CLxFrameWnd::DefWindowProc(message, wParam, lParam);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the document through the template as the start-up does; the frame is its main window.
    void OpenFrame();
    void CloseFrame();
    CRect ChildRect(CWnd& child) const;

    CLxWorkspace workspace;
    CSingleDocTemplate* docTemplate = nullptr;
    CFrameTestFrame* frame = nullptr;
    HWND frameHandle = nullptr;
};

// Runs the posted messages of this thread as the application's message loop does (its pre-translation first).
void PumpThroughAppLoop();
// Posts a left click at a client point of a window and runs it through the application's loop.
void PostClick(CWnd& window, CPoint client);
// Sends the backstage view's highlight change to the frame with a stand-in view: the view is asked once to cancel its
// tracking; once the view's window is gone nothing is sent.
void ExpectBackstageHighlightCancelsTracking(CFrameWnd& frame, CLxFrameImpl& impl);

// A frame of the application opened from its own template and menu resource as the start-up does, with
// menu animation and recently-used menus off; TearDown closes it.
class TemplateFrameTest : public ::testing::Test {
protected:
    void OpenTemplateFrame(UINT resource, CRuntimeClass* frameClass);
    void TearDown() override;

    CSingleDocTemplate* docTemplate = nullptr;
    HWND frameHandle = nullptr;
};
