// Fixture of the main frame tests: the frame made through the program's document template over the stand-in store.
#pragma once
#include "framework/Pch.h"
#include "app/MainFrm.h"
#include "framework/DocTemplate.h"
#include "tests/TestSurface.h"
#include "tests/export/ExportTestSupport.h"

// A frame that answers its yes/no questions with a set answer instead of asking.
class CAnsweringMainFrame : public CMainFrame {
    DECLARE_DYNAMIC(CAnsweringMainFrame)
public:
    int answer = IDNO;

protected:
    int AskYesNo(const CString&) override { return answer; }
};

class MainFrameFixture : public exporttest::StandinTest {
protected:
    // Opens a new document through the template, which makes the frame; shown at 1000 x 700.
    void SetUp() override;
    void TearDown() override;

    // The frame class the template makes; it derives from CAnsweringMainFrame.
    virtual CRuntimeClass* FrameClass() const = 0;
    // The Outlook library loader the frame is given before its first idle pass.
    virtual COutlookDllLoader* OutlookLoader() { return nullptr; }
    // Closes the frame, answering its questions yes; nothing when it is already gone.
    void CloseFrame();
    // Repaints the frame and prints it into a surface of its window's size (window: its screen rectangle),
    // magenta where nothing paints.
    void PrintFrame(TestSurface& surface, const CRect& window);
    // Runs the queued messages and the application's idle passes 0 to lastIdleCount, five rounds.
    void PumpFrameMessages() const;

public:
    // A node for the mailbox file under the folder tree's "Mail" node (made on first use), with its entry in the
    // frame's mailbox list; nothing is selected.
    static HTREEITEM AddMailboxNode(CMainFrame& frame, HTREEITEM& mailNode, const CString& path,
                                    const wchar_t* nodeName);

protected:
    LONG lastIdleCount = 0;
    CSingleDocTemplate* docTemplate = nullptr;
    CAnsweringMainFrame* mainFrame = nullptr;
    HWND handle = nullptr;
};
