// A tab window inside an owner window inside a frame; both record the tab messages they receive.
#pragma once
#include "framework/Pch.h"
#include "framework/FrameWnd.h"
#include "tests/HostWindow.h"
#include "uilib/frames/TabWnd.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// One registered tab message as a window received it.
struct TabMessage {
    std::wstring who; // "owner" or "frame"
    std::wstring name;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The log both windows write to, and the answers the owner gives.
struct TabMessageLog {
    std::vector<TabMessage> messages;
    // Answers of the owner (0: none) for the messages with an answer.
    LRESULT vetoChanging = 0;
    LRESULT refuseRename = 0;
    CString lastRenameText;
    CString toolTipText;
    // The bounds the owner grants a resize drag (empty: none, answer 0).
    CRect dragBounds;
    CRect completedRect;
    std::vector<std::wstring> Names(const std::wstring& who = L"") const;
};

class CTabLogFrame : public CTestHostFrame {
public:
    TabMessageLog* log = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTabOwnerWnd : public CWnd {
public:
    TabMessageLog* log = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The name of a registered tab message, empty for any other message.
std::wstring TabMessageName(UINT message);

class TabFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A tab window of the style filling the owner (380 x 220), with count pages labelled "Page N".
    void MakeTabs(int style, int location, int count, int width = 380);
    CWnd* AddPage(const std::wstring& label, UINT id = 0);
    CPoint TabCenter(int index);
    // Mouse messages at a client point of the tab window, with the cursor put there too.
    void MouseAt(UINT message, CPoint point, WPARAM flags = 0);
    // Delivers posted messages through the pre-translation of the windows, as the message loop does.
    void Pump();
    BOOL PageAlive(int index) { return pages[index]->GetSafeHwnd() != nullptr; }

    TabMessageLog log;
    std::unique_ptr<CTabLogFrame> frame;
    std::unique_ptr<CTabOwnerWnd> owner;
    std::unique_ptr<CLxTabWnd> tabs;
    std::vector<std::unique_ptr<CWnd>> pages;
};
