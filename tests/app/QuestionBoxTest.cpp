// The program's Yes/No questions as the user meets them: caption "Confirmation", Yes and No, and no icon.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/DlgAddMboxProgress.h"
#include "app/DlgExportMBOXItem.h"
#include "app/DlgItemProgress.h"
#include "app/ExportJob.h"
#include "app/ExportTargetPages.h"
#include "app/MainFrm.h"
#include "tests/InputWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What the question box showed; filled by the timer that answers it.
struct SeenBox {
    bool found = false;
    std::wstring caption;
    bool yes = false;
    bool no = false;
    bool ok = false;
    bool cancel = false;
    bool icon = false;
    // Tick count after which AnswerNo stops waiting for a box.
    ULONGLONG deadline = 0;
};

// Global because a timer procedure gets no pointer of the caller's; the test resets it before each
// question and reads it afterwards.
SeenBox g_seen;

// Stores the first visible dialog in the HWND that param points to and returns FALSE to end the
// enumeration. "#32770" is the system's window class for dialogs, message boxes included. If none
// is found, the caller's handle stays null.
BOOL CALLBACK FindDialogOfThread(HWND window, LPARAM param)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

BOOL CALLBACK NoteIcon(HWND child, LPARAM)
{
    wchar_t className[16] = {};
    ::GetClassNameW(child, className, 16);
    // A static control counts as an icon only if it has the icon type, is visible and holds an
    // image; a hidden or empty one does not.
    const LONG style = ::GetWindowLongW(child, GWL_STYLE);
    if (_wcsicmp(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && ::IsWindowVisible(child) &&
        ::SendMessageW(child, STM_GETICON, 0, 0) != 0)
        g_seen.icon = true;
    // Going on after a match lets the enumeration reach every child.
    return TRUE;
}

// Looks at the question box of this thread and answers No.
void CALLBACK AnswerNo(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialogOfThread, reinterpret_cast<LPARAM>(&box));
    // The box may not be up yet at a tick; the timer then stays alive and the next tick looks
    // again, until the deadline passes.
    if (box == nullptr) {
        if (::GetTickCount64() > g_seen.deadline)
            ::KillTimer(nullptr, id);
        return;
    }
    ::KillTimer(nullptr, id);
    // Everything is noted before No is posted, since the box and its buttons are gone once it is
    // answered.
    g_seen.found = true;
    wchar_t caption[64] = {};
    ::GetWindowTextW(box, caption, 64);
    g_seen.caption = caption;
    g_seen.yes = ::GetDlgItem(box, IDYES) != nullptr;
    g_seen.no = ::GetDlgItem(box, IDNO) != nullptr;
    g_seen.ok = ::GetDlgItem(box, IDOK) != nullptr;
    g_seen.cancel = ::GetDlgItem(box, IDCANCEL) != nullptr;
    ::EnumChildWindows(box, NoteIcon, 0);
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
}

// This class and the four like it call the question from inside a derived class, so the test
// reaches it without running the whole dialog.
class AskingScan : public CDlgAddMboxProgress {
public:
    int Ask() { return AskStopQuestion(); }
};

class AskingListLoad : public CDlgItemProgress {
public:
    int Ask() { return AskStopQuestion(); }
};

class AskingExport : public CDlgExportMBOXItem {
public:
    using CDlgExportMBOXItem::CDlgExportMBOXItem;
    int Ask() { return AskStopQuestion(); }
};

class AskingMainFrame : public CMainFrame {
public:
    int Ask(const CString& text) { return AskYesNo(text); }
};

class AskingProfilePage : public DlgExportInProfileTarget {
public:
    int Ask(const CString& text) { return AskYesNo(text); }
};

} // namespace

TEST(QuestionBox, StopAndRemoveQuestionsAskYesOrNoWithoutAnIcon)
{
    struct Case {
        const char* name;
        std::function<int()> ask;
    };
    AskingScan scan;
    AskingListLoad listLoad;
    CAddMboxSheet sheet;
    // Declared before the set and the dialog, so the address given to the set stays valid until
    // both are destroyed.
    CMailboxEntryList entries;
    CMailboxSet set{&entries, 0};
    AskingExport exportDialog(set, nullptr, nullptr);
    AskingProfilePage profilePage;
    AskingMainFrame mainFrame;
    CExportJob job;
    // The lambdas hold references to the objects above and run only in the loop below, while those
    // still exist.
    const Case cases[] = {
        {"close", [&] { return mainFrame.Ask(L"Are you sure you want to close the application?"); }},
        {"scan stop", [&] { return scan.Ask(); }},
        {"list-loading stop", [&] { return listLoad.Ask(); }},
        {"wizard remove", [&] { return sheet.AskQuestion(L"Are you sure you want to remove all MBOX files?"); }},
        {"export stop", [&] { return exportDialog.Ask(); }},
        {"profile remove", [&] { return profilePage.Ask(L"Are you sure you want to remove \"Work\" Profile?"); }},
        {"export to a profile not online",
         [&] {
             return job.AskYesNo(L"Selected Profile \"Work\" is not a online profile. Please select another Profile",
                                 L"Confirmation");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, found would still be true from the case before and hide a question
        // that showed no box. The deadline is set afterwards, as the reset clears it.
        g_seen = SeenBox();
        g_seen.deadline = ::GetTickCount64() + kStateWaitMs;
        // The timer must be running before the question, because ask() blocks until the box
        // closes. The box's own message loop delivers the ticks to AnswerNo, about every 20 ms.
        // With no window given, the system picks the timer id, which AnswerNo receives and uses to
        // end it.
        ASSERT_NE(0u, ::SetTimer(nullptr, 0, 20, AnswerNo));
        EXPECT_EQ(IDNO, c.ask());
        // Stops here if no box was seen, as the fields below would hold only their defaults.
        ASSERT_TRUE(g_seen.found);
        EXPECT_EQ(L"Confirmation", g_seen.caption);
        EXPECT_TRUE(g_seen.yes && g_seen.no);
        EXPECT_FALSE(g_seen.ok || g_seen.cancel);
        EXPECT_FALSE(g_seen.icon) << "the question shows an icon";
    }
}
