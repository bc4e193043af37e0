// The main window through the keyboard and the mouse: moving between the panes, listing a folder once the
// selection has settled, a listing stopped by another selection or by Escape, the date order and the texts
// of encoded headers.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/DlgItemPriview.h"
#include "app/DlgItemProgress.h"
#include "app/FolderPane.h"
#include "app/MainFrm.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "app/Resource.h"
#include "mailbox/MboxReader.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/MainFrameFixture.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The list-loading dialog that tells its frame of every message it has counted (with the count including it),
// and answers the stop question yes.
class CReportingProgress : public CDlgItemProgress {
public:
    // The function may be empty; UpdateItemProgress tests it before calling, so a listing without
    // a test step runs plainly.
    CReportingProgress(CWnd* parent, std::function<void(int)> onMessage)
        : CDlgItemProgress(parent), m_onMessage(std::move(onMessage))
    {
    }
    // Counts within this one dialog; the frame adds it to its own total once DoModal has returned.
    int questions = 0;

protected:
    // Answers without showing a box, so a stop during a test never waits for a person.
    int AskStopQuestion() override
    {
        ++questions;
        return IDYES;
    }
    void UpdateItemProgress() override
    {
        // The base handles the message first, so the callback finds that work done. The callback
        // runs inside the listing, on the same thread: whatever it selects, sends or sleeps
        // happens while the listing is halfway.
        CDlgItemProgress::UpdateItemProgress();
        if (m_onMessage)
            m_onMessage(m_nCount);
    }

private:
    std::function<void(int)> m_onMessage;
};

// The frame that records every listing it runs and lets a test act while one runs.
class CListingTestFrame : public CAnsweringMainFrame {
    // The fixture receives this frame as a runtime class from FrameClass, so the class needs
    // dynamic creation and a constructor without arguments.
    DECLARE_DYNCREATE(CListingTestFrame)
public:
    // An entry is added before the dialog opens, so a listing that is stopped early is recorded
    // too.
    std::vector<std::wstring> listed;   // the mailbox of each listing, in order
    std::function<void(int)> onMessage; // after each message found, with the count so far
    // The sum over all listings of this frame. It is not reset between the cases of one test, so
    // an expected 0 in a later case covers the earlier ones as well.
    int stopQuestions = 0;

    bool realWizard = false;  // the Add command runs the wizard itself
    bool addFinishes = false; // else: the wizard ends with Finish when set, with Cancel when not

protected:
    // True carries the Add command on, false cancels it. Without realWizard no window opens and
    // the answer is simply addFinishes.
    bool ChooseAddRequest(AddMboxRequest& request) override
    {
        return realWizard ? CAnsweringMainFrame::ChooseAddRequest(request) : addFinishes;
    }
    // No file is scanned, so an Add that finishes brings no mailboxes, and what remains in the
    // window is only what the command itself resets.
    void RunAddScan(AddMboxRequest&) override {}
    // Takes the place of the usual dialog run with one that reports. DoModal returns only when the
    // listing has ended or was stopped, so the caller's selection change is held up for that long.
    void RunItemProgress(MboxReader* reader, CLxGridCtrl* list) override
    {
        listed.push_back(std::wstring(reader->GetFilePath()));
        // The dialog gets its own copy of the function: assigning frame->onMessage during a
        // listing affects the next one, not the one running.
        CReportingProgress dlg(this, onMessage);
        dlg.m_pReaderToLoad = reader;
        dlg.m_pListToFill = list;
        dlg.DoModal();
        stopQuestions += dlg.questions;
    }
};
IMPLEMENT_DYNCREATE(CListingTestFrame, CAnsweringMainFrame)

void PressKeys(std::initializer_list<WORD> keys, WORD modifier = 0)
{
    // All events go out in a single SendInput call, so no other input can come between them. Shift
    // with Tab gives four events in this order: Shift down, Tab down, Tab up, Shift up. They reach
    // whichever window has the keyboard, which is why the tests wait for the input focus first.
    std::vector<INPUT> inputs;
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, FALSE));
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, FALSE));
        inputs.push_back(KeyInput(key, TRUE));
    }
    // The modifier is released last; left down, it would change the meaning of every later key.
    if (modifier != 0)
        inputs.push_back(KeyInput(modifier, TRUE));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Presses Escape once, from a timer that runs in whatever modal loop is current.
void CALLBACK PressEscapeFromTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // The timer is already gone at this point. It would otherwise repeat and send further Escapes
    // to whatever window comes next.
    PressKeys({VK_ESCAPE});
}

// The longest time the thread took to come to a 10 ms timer of its own, while it runs.
struct AnswerGaps {
    // The time of the previous tick; 0 means there has been none, so the first tick only sets the
    // starting point and measures no gap.
    static DWORD last;
    static DWORD longest;
    static int ticks;
    // With ticks at 1000, 1010 and 1300 the gaps are 10 and 290, and longest ends at 290. The
    // subtraction is unsigned, so a gap across the wrap of the tick count still comes out right.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ++ticks;
        const DWORD now = ::GetTickCount();
        if (last != 0 && now - last > longest)
            longest = now - last;
        last = now;
    }
};
// Static because a timer procedure is given no pointer of the caller's. The values outlive a test,
// so whoever starts the timer sets them back first.
DWORD AnswerGaps::last = 0;
DWORD AnswerGaps::longest = 0;
int AnswerGaps::ticks = 0;

// A click of the left button at a point of the screen.
void ClickAt(CPoint screen)
{
    ::SetCursorPos(screen.x, screen.y);
    INPUT inputs[2] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    // Neither event carries a position: both act where the cursor stands, so the cursor has to be
    // moved before they are sent.
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    // SendInput only queues the click; the messages must run before the caller reads its effect.
    PumpAppMessages(60);
}

// The tests rely on two ways a listing starts. Selecting an item from the program lists it inside
// the SelectItem call, so the results can be read on the next line. An arrow key only starts the
// settle timer, so a test must pump with PumpUntilListed before it looks.
class MessageListInputTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // Ends here if the base set-up failed fatally, before the frame pointer is used.
        ASSERT_NO_FATAL_FAILURE(MainFrameFixture::SetUp());
        // The cast holds because FrameClass below names this very class.
        frame = static_cast<CListingTestFrame*>(mainFrame);
        // Injected keys and clicks go to the foreground window, so the frame is brought there
        // before a test begins.
        frame->SetForegroundWindow();
        frame->SetActiveWindow();
        PumpAppMessages(20);
    }
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CListingTestFrame); }

    // A mailbox of the messages' subjects, each with the date given (none when empty).
    CString WriteMailbox(const wchar_t* name, const std::vector<std::pair<std::string, std::string>>& messages)
    {
        // Each message is a "From " separator line, its headers, an empty line and a body. The
        // separator has the same date in every message, so only the Date header can tell them
        // apart by time.
        std::string bytes;
        for (const auto& m : messages) {
            bytes += "From x@example.com Tue Jun  1 10:00:00 2021\nFrom: x@example.com\nSubject: " + m.first + "\n";
            // An empty date leaves the header out altogether, which is a different case from a
            // Date header with unreadable text.
            if (!m.second.empty())
                bytes += "Date: " + m.second + "\n";
            bytes += "\nbody\n\n";
        }
        return exporttest::WriteFileBytes(PathIn(name), bytes);
    }
    CString WriteNumbered(const wchar_t* name, const char* prefix, int count)
    {
        // Numbers start at 1 and no message has a date: prefix "c" with count 4 gives the subjects
        // c1 to c4, just what Numbered(L"c", 4) returns for the comparison.
        std::vector<std::pair<std::string, std::string>> messages;
        for (int i = 1; i <= count; ++i)
            messages.emplace_back(std::string(prefix) + std::to_string(i), "");
        return WriteMailbox(name, messages);
    }
    // A mailbox node under "Mail" for the file; nothing is selected.
    HTREEITEM AddMailbox(const CString& path, const wchar_t* nodeName)
    {
        return MainFrameFixture::AddMailboxNode(*frame, mailNode, path, nodeName);
    }
    // Runs messages until the frame has run that many listings and none is waiting to start.
    void PumpUntilListed(size_t listings)
    {
        // The rounds are bounded, so a listing that never comes ends in a failed expectation of
        // the test and not in a hang.
        for (int round = 0; round < 400; ++round) {
            PumpAppMessages(10);
            // More listings than asked for also end the wait; the tests compare the whole record,
            // so an extra one still shows.
            if (frame->listed.size() >= listings && !Tree().IsSettling())
                break;
        }
    }

    CSCFoldersTree& Tree() { return frame->GetFolderView()->GetTree(); }
    CSCItemList& List() { return frame->GetItemView()->GetList(); }
    std::vector<std::wstring> Subjects()
    {
        // Reads by row index. The sorting test uses GetRowAtPosition instead, because it checks
        // the order after a click on the header.
        std::vector<std::wstring> subjects;
        for (int i = 0; i < List().GetRowCount(); ++i)
            subjects.push_back(MessageCellText(List().GetRow(i), kMsgColSubject));
        return subjects;
    }
    static std::vector<std::wstring> Numbered(const wchar_t* prefix, int count)
    {
        std::vector<std::wstring> texts;
        for (int i = 1; i <= count; ++i)
            texts.push_back(prefix + std::to_wstring(i));
        return texts;
    }
    // Where the keyboard focus is: 0 the tree, 1 the list, 2 the preview, -1 elsewhere.
    int FocusedPane()
    {
        const HWND focus = ::GetFocus();
        if (focus == Tree().GetSafeHwnd())
            return 0;
        if (focus == List().GetSafeHwnd())
            return 1;
        // In the preview the focus may be on a control inside the view, so its children count as
        // the pane too. GetFocus gives null when this thread has no focus, and the result is then
        // -1.
        const HWND preview = frame->GetPreviewView()->GetSafeHwnd();
        if (focus != nullptr && (focus == preview || ::IsChild(preview, focus)))
            return 2;
        return -1;
    }

    // The same object as the fixture's mainFrame, only under its real type.
    CListingTestFrame* frame = nullptr;
    HTREEITEM mailNode = nullptr;
};

TEST_F(MessageListInputTest, F6AndTabMoveThroughTreeListAndPreviewAndRoundAgain)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    struct Case {
        WORD key;
        WORD modifier;
        std::vector<int> panes; // after each press, starting in the tree
    };
    // F6 from the tree goes to the list (1), the preview (2), the tree (0) and the list again; the
    // fourth press shows that the round starts over. Shift runs it backwards: 2, 1, 0, 2.
    const Case cases[] = {
        {VK_F6, 0, {1, 2, 0, 1}},
        {VK_F6, VK_SHIFT, {2, 1, 0, 2}},
        {VK_TAB, 0, {1, 2, 0}},
        {VK_TAB, VK_SHIFT, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        // The F6 cases end in the list or the preview, so each case is put back in the tree first.
        frame->GetFolderView()->SetFocus();
        PumpAppMessages(20);
        ASSERT_EQ(0, FocusedPane()) << "the folder pane hands the focus to its tree";
        std::vector<int> panes;
        for (size_t i = 0; i < c.panes.size(); ++i) {
            PressKeys({c.key}, c.modifier);
            // The key is handled only while messages run, so the focus is read after the pump.
            PumpAppMessages(40);
            panes.push_back(FocusedPane());
        }
        EXPECT_EQ(c.panes, panes) << "key " << c.key << " modifier " << c.modifier;
    }
}

TEST_F(MessageListInputTest, ArrowKeysListOnlyTheFolderTheSelectionSettlesOn)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    // The third mailbox has a different size from the others, so its count in the caption cannot
    // come from a neighbour.
    const CString a = WriteNumbered(L"a.mbox", "a", 3);
    const CString b = WriteNumbered(L"b.mbox", "b", 3);
    const CString c = WriteNumbered(L"c.mbox", "c", 4);
    HTREEITEM nodeA = AddMailbox(a, L"A");
    AddMailbox(b, L"B");
    AddMailbox(c, L"C");
    Tree().SelectItem(nodeA);
    ASSERT_EQ(std::vector<std::wstring>{std::wstring(a)}, frame->listed) << "a chosen item is listed at once";
    Tree().SetFocus();
    // Both presses are queued before any is handled: the settle timer cannot come between them.
    PressKeys({VK_DOWN, VK_DOWN});
    // The first listing is A's own; the second can start only when the settle timer has fired on
    // the last selection.
    PumpUntilListed(2);
    EXPECT_EQ((std::vector<std::wstring>{std::wstring(a), std::wstring(c)}), frame->listed) << "B was passed over";
    EXPECT_EQ(Numbered(L"c", 4), Subjects());
    EXPECT_EQ(CString(L"C (Item Count = 4)"), frame->GetItemView()->GetCaption());
}

TEST_F(MessageListInputTest, ChoosingAnotherFolderDuringAListingStopsItAndListsOnlyTheNewOne)
{
    // Sixty messages leave plenty of the listing to run when the tenth is reported and the
    // selection moves.
    const CString a = WriteNumbered(L"a.mbox", "a", 60);
    const CString b = WriteNumbered(L"b.mbox", "b", 5);
    HTREEITEM nodeA = AddMailbox(a, L"A");
    HTREEITEM nodeB = AddMailbox(b, L"B");
    struct Case {
        const char* name;
        bool byKeyboard;
    };
    for (const Case& c : {Case{"by the mouse or a program", false}, Case{"by the keyboard", true}}) {
        Tree().SelectItem(mailNode);
        // Each case compares the whole record, so what the previous one left must go.
        frame->listed.clear();
        bool moved = false;
        // Runs within the listing of A. The Down key moves from A to the next node, B, and so
        // gives the same target as the direct selection. The function holds references to moved
        // and c, which live for one round of the loop.
        frame->onMessage = [&](int count) {
            if (count != 10 || moved)
                return;
            moved = true;
            // The listing dispatches the waiting messages: the tree takes them while it runs.
            if (c.byKeyboard)
                Tree().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
            else
                Tree().SelectItem(nodeB);
        };
        Tree().SelectItem(nodeA);
        PumpUntilListed(2);
        // Cleared before the variables it refers to go out of scope.
        frame->onMessage = nullptr;
        EXPECT_EQ((std::vector<std::wstring>{std::wstring(a), std::wstring(b)}), frame->listed) << c.name;
        EXPECT_EQ(nodeB, Tree().GetSelectedItem()) << c.name;
        EXPECT_EQ(Numbered(L"b", 5), Subjects()) << c.name << ": nothing of A stays";
        EXPECT_EQ(CString(L"B (Item Count = 5)"), frame->GetItemView()->GetCaption()) << c.name;
        EXPECT_EQ(0, frame->stopQuestions) << c.name << ": the user is not asked";
    }
}

TEST_F(MessageListInputTest, EscapeInTheListingDialogAsksToStopLikeCancel)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    // Enough messages that the listing still runs when the key comes.
    const int count = 20000;
    HTREEITEM node = AddMailbox(WriteNumbered(L"many.mbox", "m", count), L"Many");
    // Its own parameter is the number found so far and hides the outer count of 20000.
    frame->onMessage = [](int count) {
        if (count != 10)
            return;
        // The key waits in the queue until the dialog next dispatches what is waiting, which it does at the
        // latest 20 ms after it last did.
        PressKeys({VK_ESCAPE});
        // SendInput returns before the key has reached the thread's queue. The high word tells
        // what is in the queue now, and this waits for a key there for at most 400 times 5 ms, or
        // about 2 seconds.
        for (int wait = 0; wait < 400 && (HIWORD(::GetQueueStatus(QS_KEY)) & QS_KEY) == 0; ++wait)
            ::Sleep(5);
        ::Sleep(25);
    };
    Tree().SelectItem(node);
    frame->onMessage = nullptr;
    // SelectItem has returned, so the dialog is closed and its question is already in the total.
    EXPECT_EQ(1, frame->stopQuestions);
    // The key came at the tenth message, and the rows found up to the stop stay in the list.
    EXPECT_GE(List().GetRowCount(), 10);
    EXPECT_LT(List().GetRowCount(), count) << "the listing stopped";
}

TEST_F(MessageListInputTest, DateColumnSortsByTheDateWithUndatedMessagesFirst)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    HTREEITEM node = AddMailbox(WriteMailbox(L"dated.mbox", {{"october", "Fri, 01 Oct 2021 10:00:00 +0000"},
                                                             {"april", "Fri, 02 Apr 2021 10:00:00 +0000"},
                                                             {"undated", ""},
                                                             {"word", "someday"},
                                                             {"april later", "Fri, 02 Apr 2021 10:00:01 +0000"}}),
                                L"Dated");
    Tree().SelectItem(node);
    // The later comparisons read five rows by position, so a short list ends the test here.
    ASSERT_EQ(5, List().GetRowCount());
    List().AdjustLayout();
    RECT header = {};
    List().GetColumnsInfo().GetColumnRect(kMsgColDate, header);
    ASSERT_FALSE(::IsRectEmpty(&header));
    // The middle of the header in client coordinates; SetCursorPos needs screen coordinates, hence
    // the conversion that follows.
    CPoint point((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    List().ClientToScreen(&point);
    // One entry per click on the header: the first sorts upwards, the second downwards.
    std::vector<std::wstring> order[2];
    for (auto& pass : order) {
        ClickAt(point);
        // The next click lies outside the double-click rectangle, so it is a click of its own.
        point.x += 2 * ::GetSystemMetrics(SM_CXDOUBLECLK) + 2;
        for (int i = 0; i < List().GetRowCount(); ++i)
            pass.push_back(MessageCellText(List().GetRowAtPosition(i), kMsgColSubject));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"undated", L"word", L"april", L"april later", L"october"}), order[0]);
    // Not a plain reversal of the first order. "undated" and "word" count as equal, so they keep
    // the order of the file in both directions, while the dated ones turn round, down to the one
    // second between the two in April.
    EXPECT_EQ((std::vector<std::wstring>{L"october", L"april later", L"april", L"undated", L"word"}), order[1]);
    for (int i = 0; i < List().GetRowCount(); ++i) {
        const CLxGridRow* row = List().GetRowAtPosition(i);
        if (MessageCellText(row, kMsgColSubject) == L"october") {
            EXPECT_EQ(lxtest::LocalDateText(L"Fri,01 Oct 2021 10:00:00"), MessageCellText(row, kMsgColDate))
                << "the text shown stays";
        }
        // Text that cannot be read as a date sorts with the undated messages but is still shown as
        // written.
        if (MessageCellText(row, kMsgColSubject) == L"word") {
            EXPECT_EQ(L"someday", MessageCellText(row, kMsgColDate));
        }
    }
}

TEST_F(MessageListInputTest, EncodedHeadersShowDecodedInTheListAndThePreview)
{
    // Between two adjacent encoded words the space is dropped; the one in the decoded subject
    // comes from the underscore in the second word. A word with an unknown character set stays as
    // it is, and so does the plain text before it.
    const std::string bytes = "From x Tue Jun  1 10:00:00 2021\n"
                              "From: =?ISO-8859-1?Q?Andr=E9?= <andre@example.com>\n"
                              "To: =?UTF-8?B?SsO8cmdlbg==?= <j@example.com>\n"
                              "Subject: =?UTF-8?Q?Caf=C3=A9?= =?UTF-8?Q?_cr=C3=A8me?= and =?x-none?Q?raw?=\n\nbody\n";
    HTREEITEM node = AddMailbox(exporttest::WriteFileBytes(PathIn(L"encoded.mbox"), bytes), L"Encoded");
    Tree().SelectItem(node);
    ASSERT_EQ(1, List().GetRowCount());
    const CLxGridRow* row = List().GetRow(0);
    EXPECT_EQ(L"Caf\u00e9 cr\u00e8me and =?x-none?Q?raw?=", MessageCellText(row, kMsgColSubject));
    EXPECT_EQ(L"Andr\u00e9 <andre@example.com>", MessageCellText(row, kMsgColFrom));
    EXPECT_EQ(L"J\u00fcrgen <j@example.com>", MessageCellText(row, kMsgColTo));
    List().SelectRow(0);
    // The key release of an arrow press makes the list show the selected message. It is sent, not
    // posted, so the preview can be read straight after.
    List().SendMessage(WM_KEYUP, VK_DOWN, 0);
    CString subject;
    frame->GetPreviewView()->GetPreviewDialog().GetDlgItemText(IDC_PREVIEW_SUBJECT, subject);
    EXPECT_EQ(CString(L"Caf\u00e9 cr\u00e8me and =?x-none?Q?raw?="), subject);
}

TEST_F(MessageListInputTest, AfterCancelInTheAddWizardTheMainWindowIsActiveAndF10ReachesTheMenu)
{
    ASSERT_TRUE(WaitForInputFocus(handle));
    frame->realWizard = true;
    // Set before the command, because SendMessage does not return while the wizard is open. The
    // timer has no window, so the wizard's own message loop runs it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, PressEscapeFromTimer);
    // Without the timer nothing would close the wizard and the test would hang.
    ASSERT_NE(0u, timer);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADD_MBOX, 0), 0);
    PumpAppMessages(40);
    EXPECT_EQ(handle, ::GetActiveWindow());
    EXPECT_EQ(handle, ::GetForegroundWindow());
    PressKeys({VK_F10});
    PumpAppMessages(60);
    EXPECT_TRUE(frame->GetMenuBar().IsMenuModeActive()) << "F10 reaches the menu bar";
    // Leaves menu mode again, so that the window is closed in its normal state.
    PressKeys({VK_ESCAPE});
    PumpAppMessages(40);
}

TEST_F(MessageListInputTest, ANewAddLeavesNoCaptionOfTheMailboxesItReplaced)
{
    HTREEITEM node = AddMailbox(WriteNumbered(L"old.mbox", "o", 2), L"Old");
    Tree().SelectItem(node);
    ASSERT_EQ(CString(L"Old (Item Count = 2)"), frame->GetItemView()->GetCaption());
    frame->addFinishes = false;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADD_MBOX, 0), 0);
    EXPECT_EQ(CString(L"Old (Item Count = 2)"), frame->GetItemView()->GetCaption())
        << "a cancelled Add changes nothing";
    // The scan does nothing in this frame, so the finished Add leaves an empty list under its
    // general caption.
    frame->addFinishes = true;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADD_MBOX, 0), 0);
    EXPECT_EQ(CString(L"Item List"), frame->GetItemView()->GetCaption());
    EXPECT_EQ(0, List().GetRowCount());
}

TEST_F(MessageListInputTest, ANewAddListsFromTheFirstColumnAgain)
{
    HTREEITEM node = AddMailbox(WriteNumbered(L"wide.mbox", "w", 3), L"Wide");
    Tree().SelectItem(node);
    ASSERT_EQ(3, List().GetRowCount());
    // A narrow list pane, so that the columns reach past its right edge.
    CRect client;
    frame->GetClientRect(client);
    // The left column takes the client width less 260, but at least 100: a client 1000 wide gives
    // 740 and leaves about 260 for the list.
    frame->GetOuterSplitter().SetColumnInfo(0, std::max(100, static_cast<int>(client.Width()) - 260), 10);
    frame->GetOuterSplitter().RecalcLayout();
    PumpAppMessages(20);
    List().SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
    // Kept as a number, so the cancelled Add can be held to the exact offset and not just to one
    // above zero.
    const int scrolled = List().GetHorzScrollOffset();
    ASSERT_GT(scrolled, 0) << "the list scrolls sideways";

    frame->addFinishes = false;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADD_MBOX, 0), 0);
    EXPECT_EQ(scrolled, List().GetHorzScrollOffset()) << "a cancelled Add changes nothing";
    frame->addFinishes = true;
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADD_MBOX, 0), 0);
    EXPECT_EQ(0, List().GetHorzScrollOffset());
    // The bar's position is read apart from the offset, since the rows could be back at the start
    // with the thumb still at the right.
    EXPECT_EQ(0, List().GetHorzScrollBar().GetScrollPos());
}

TEST_F(MessageListInputTest, TheListRepaintsItsRowsAfterEveryResizeOfItsPane)
{
    HTREEITEM node = AddMailbox(WriteNumbered(L"rows.mbox", "row", 8), L"Rows");
    Tree().SelectItem(node);
    ASSERT_EQ(8, List().GetRowCount());
    CLxSplitterWnd& splitter = frame->GetOuterSplitter();
    // The steps build on one another and their order matters: restore undoes maximise, and the
    // status bar command is a toggle, so the same call hides the bar and then shows it.
    const auto resizes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"as listed", [] {}},
        {"maximise", [this] { frame->ShowWindow(SW_MAXIMIZE); }},
        {"restore", [this] { frame->ShowWindow(SW_RESTORE); }},
        {"splitter moved",
         [&splitter] {
             splitter.SetColumnInfo(0, 200, 10);
             splitter.RecalcLayout();
         }},
        {"status bar hidden", [this] { frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUSBAR, 0), 0); }},
        {"status bar shown", [this] { frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUSBAR, 0), 0); }},
    };
    for (const auto& resize : resizes) {
        resize.second();
        // The test asks for no repaint itself; what is on the window after this comes from the
        // resize alone.
        PumpAppMessages(60);
        // What the window shows now, read back from its own device context.
        CRect client;
        List().GetClientRect(client);
        // Magenta differs from the two colours counted below, so a part the copy did not fill
        // cannot pass for the row's background.
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        CClientDC dc(&List());
        surface.Dc().BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
        CLxGridRow* row = List().GetRowAtPosition(1);
        ASSERT_NE(nullptr, row) << resize.first;
        CRect rect = row->GetRect();
        // The columns may reach past the right edge of the pane, where the copy has no pixels to
        // count.
        rect.right = std::min(rect.right, client.right);
        // What is neither window colour nor button colour is taken as text. A row of 300 by 20 has
        // 6000 pixels; with 5500 of the first and 320 of the second, 180 are left.
        const int dark = rect.Width() * rect.Height() - surface.CountColor(rect, ::GetSysColor(COLOR_WINDOW)) -
                         surface.CountColor(rect, ::GetSysColor(COLOR_BTNFACE));
        EXPECT_GT(surface.CountColor(rect, ::GetSysColor(COLOR_WINDOW)), rect.Width() * rect.Height() / 2)
            << resize.first << ": the row's background";
        EXPECT_GT(dark, 20) << resize.first << ": the row's texts";
        // True from the first failed expectation of the test on, so the pictures of the steps
        // after it are saved as well.
        if (::testing::Test::HasFailure())
            surface.SavePng(std::string("resize_") + resize.first);
    }
}

TEST_F(MessageListInputTest, ACaptionNamesTheChosenNodeAndTheRowsTheListShows)
{
    HTREEITEM big = AddMailbox(WriteNumbered(L"big.mbox", "b", 4), L"Big");
    struct Step {
        HTREEITEM node;
        const wchar_t* caption;
        int rows;
    };
    const Step steps[] = {
        {big, L"Big (Item Count = 4)", 4},
        {mailNode, L"Mail (Item Count = 0)", 0},
        {big, L"Big (Item Count = 4)", 4},
    };
    for (const Step& step : steps) {
        Tree().SelectItem(step.node);
        PumpAppMessages(10);
        EXPECT_EQ(step.rows, List().GetRowCount()) << step.caption;
        EXPECT_EQ(CString(step.caption), frame->GetItemView()->GetCaption());
    }
}

TEST_F(MessageListInputTest, RowsPaintAsTheyArriveAndTheListingDialogKeepsAnswering)
{
    const int count = 20000;
    HTREEITEM node = AddMailbox(WriteNumbered(L"arrive.mbox", "r", count), L"Arrive");
    // The most rows in view that had their places (the list laid out with them) before the listing's end.
    int placedBeforeEnd = 0;
    frame->onMessage = [&](int found) {
        // Looks at every 250th message only, to keep the check from slowing the listing, and never
        // at the last, since rows placed at the end prove nothing. Once ten placed rows have been
        // seen it stops looking.
        if (found >= count || found % 250 != 0 || placedBeforeEnd >= 10)
            return;
        int placed = 0;
        for (int i = 0; i < 30 && i < List().GetRowCount(); ++i)
            placed += List().GetRowAtPosition(i)->GetRect().IsRectEmpty() ? 0 : 1;
        placedBeforeEnd = std::max(placedBeforeEnd, placed);
    };
    // A time left from an earlier run would count as one huge gap at the first tick.
    AnswerGaps::last = 0;
    AnswerGaps::longest = 0;
    AnswerGaps::ticks = 0;
    // The timer belongs to the thread, so whichever message loop is running serves it, the listing
    // dialog's included. If that dialog stops handling messages, the ticks stop and the gap grows.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &AnswerGaps::Tick);
    ASSERT_NE(0u, timer);
    Tree().SelectItem(node);
    // Read before the extra call of Tick below, which would otherwise count as one the dialog had
    // handled.
    const int ticksWhileListing = AnswerGaps::ticks;
    // The time since the last tick, up to the dialog's end, counts too.
    AnswerGaps::Tick(nullptr, 0, 0, 0);
    ::KillTimer(nullptr, timer);
    frame->onMessage = nullptr;
    ASSERT_EQ(count, List().GetRowCount());
    EXPECT_GE(placedBeforeEnd, 10) << "rows in view are placed (and painted) while the listing runs";
    EXPECT_GE(ticksWhileListing, 5) << "the listing dialog handled the program's timer while it ran";
    // Every wait is far shorter (under 100 ms); the bound leaves room for a loaded machine.
    EXPECT_LT(AnswerGaps::longest, 1000u) << "longest time without answering, in ms";
}

} // namespace
