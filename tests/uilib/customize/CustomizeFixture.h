// Shared fixture of the customisation tests: an application that answers questions with Yes, a library frame
// with a menu and a toolbar, and the sheet opened on it.
#pragma once
#include "framework/Pch.h"
#include "tests/TestApp.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/toolbars/ToolBar.h"
#include "CustomizeTestResource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// The dialog's visible children with their rectangles in its client coordinates; each is checked to lie inside
// the client area and to overlap no earlier one.
std::vector<std::pair<CWnd*, CRect>> VisibleChildrenInsideApart(CWnd& dialog);

// Message boxes are recorded; a Yes/No question is answered Yes.
class CustomizeTestApp : public CMessageRecordingApp {
public:
    CustomizeTestApp();
    ~CustomizeTestApp() override;
    int DoMessageBox(LPCTSTR prompt, UINT type, UINT promptId) override;
    // Help requests are recorded as (data, command).
    void WinHelp(DWORD_PTR data, UINT command) override { helpCalls.emplace_back(data, command); }

    std::vector<std::pair<DWORD_PTR, UINT>> helpCalls;
};

CustomizeTestApp& CustomizeApp();

// A toolbar that tells where the drag over it last was (screen coordinates), for input sent from another thread.
class CDragWatchToolBar : public CLxToolBar {
public:
    DWORD OnDragOver(IDataObject* data, DWORD keyState, CPoint point) override
    {
        CPoint screen = point;
        ClientToScreen(&screen);
        lastDragOver = MAKELONG(screen.x, screen.y);
        return CLxToolBar::OnDragOver(data, keyState, point);
    }
    std::atomic<LONG> lastDragOver{-1};
};

// The frame: the test menu and a toolbar loaded from its resource; commands and customisation messages logged.
class CCustomizeTestFrame : public CLxFrameWnd {
    DECLARE_DYNCREATE(CCustomizeTestFrame)
public:
    CDragWatchToolBar toolBar;
    std::wstring log;
    // The menu of the last menu update the frame was asked for.
    HMENU updatedMenu = nullptr;
    // The menu resets the frame heard of, and its default menu when it heard of the last one.
    std::vector<UINT> resetMenuIds;
    HMENU defaultMenuAtReset = nullptr;

    void OnUpdateFrameMenu(HMENU menu) override
    {
        updatedMenu = menu;
        CLxFrameWnd::OnUpdateFrameMenu(menu);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnCommandRange(UINT id);
    afx_msg LRESULT OnCustomizeMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCustomizeHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The library's own dialogs drawn in the look while it lives.
struct StyledBuiltInDialogs {
    StyledBuiltInDialogs();
    ~StyledBuiltInDialogs();
    StyledBuiltInDialogs(const StyledBuiltInDialogs&) = delete;
    StyledBuiltInDialogs& operator=(const StyledBuiltInDialogs&) = delete;
    BOOL saved;
};

class CustomizeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the sheet on the frame (user-defined toolbars allowed); null when its window was not made.
    CLxToolbarCustomize* OpenSheet(UINT flags = CLxToolbarCustomize::TextLabels);
    void CloseSheet();
    // The sheet shows the page; the page's window.
    CWnd* ShowPage(CPropertyPage* page);

    CCustomizeTestFrame* frame = nullptr;
    CLxToolbarCustomize* sheet = nullptr;
};

// The texts of a list box, in order.
std::vector<std::wstring> ListTexts(const CListBox& list);
// Runs the thread's messages as the application does for the time given.
void PumpCustomize(DWORD milliseconds = 0);

// A control of a page and the library class it must be bound to.
struct BoundControl {
    int id;
    CRuntimeClass* expected;
};
// Checks that each control exists on the page and is bound to an object of its class.
void ExpectControlsBoundAs(CWnd* page, std::initializer_list<BoundControl> controls);
// Runs the action once on the first modal dialog with the caption that shows (checked every 20 ms while the
// UI thread runs a modal loop); WasRun tells whether it ran.
class DialogAction {
public:
    DialogAction(LPCWSTR caption, std::function<void(HWND)> action);
    ~DialogAction();
    DialogAction(const DialogAction&) = delete;
    DialogAction& operator=(const DialogAction&) = delete;
    BOOL WasRun() const;
};
