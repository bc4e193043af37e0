// The tasks pane docked in a real frame: two pages of groups, clicks on tasks reaching the frame, captions
// collapsing and expanding their groups, the page history, scrolling and the picture of the pane.
#include "framework/Pch.h"
#include "framework/RecentFileList.h"
#include "tests/TestSurface.h"

#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/panes/TasksPane.h"
#include "uilib/panes/ToolBoxEx.h"
#include "uilib/toolbars/PopupMenu.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The four commands must stay consecutive, with open lowest and find highest, because
// TasksFrame::OnCommand recognises them as a range. A new command placed after find needs that
// upper bound moved.
constexpr UINT kOpenCommand = 0x5101;
constexpr UINT kSaveCommand = 0x5102;
constexpr UINT kPrintCommand = 0x5103;
constexpr UINT kFindCommand = 0x5104;

// A library frame that records the commands it receives.
class TasksFrame : public CLxFrameWnd {
public:
    // Recording happens before the base class routes the command, and TRUE ends the handling
    // there. A click on the open task therefore shows up in the list without OnOpen running, and
    // commands with no handler, such as print, are recorded just the same.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) >= kOpenCommand && LOWORD(wParam) <= kFindCommand) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CLxFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;

protected:
    // The text carries a tab and a shortcut on purpose: the pane is expected to keep only the part
    // before the tab, so the task ends up named "Save all". The enabled state follows saveEnabled,
    // which a test can flip between two updates.
    afx_msg void OnUpdateSave(CCmdUI* cmdUI)
    {
        cmdUI->Enable(saveEnabled);
        cmdUI->SetText(L"Save all\tCtrl+S");
    }
    // Empty because its map entry is what counts: having a handler keeps the open task enabled
    // during a command update, while print, which has no entry at all, gets disabled.
    afx_msg void OnOpen() {}
    DECLARE_MESSAGE_MAP()

public:
    BOOL saveEnabled = FALSE;
};

BEGIN_MESSAGE_MAP(TasksFrame, CLxFrameWnd)
    ON_UPDATE_COMMAND_UI(kSaveCommand, OnUpdateSave)
    ON_COMMAND(kOpenCommand, OnOpen)
END_MESSAGE_MAP()

// A child window embedded in a group that records the commands it receives.
class CommandRecorder : public CWnd {
public:
    // TRUE is returned whether or not the command was recorded, so nothing that reaches this
    // window travels on to CWnd's default handling.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The edit's own focus notifications are not what is looked for.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            received.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> received;
};

// A tasks pane that records the rectangles its background is filled in and the values its animation reports.
class RecordingTasksPane : public CLxTasksPane {
public:
    // The rectangle is noted first and the base still paints, so pictures taken of this pane look
    // as they would without the recording.
    void OnFillBackground(CDC* pDC, CRect rect) override
    {
        fills.push_back(rect);
        CLxTasksPane::OnFillBackground(pDC, rect);
    }
    // Only the new value is kept. The first entry after a clear is thus the value the animation
    // started reporting from, which the system animation test compares with the full body height.
    void OnAnimationValueChanged(double previous, double current) override
    {
        animationValues.push_back(current);
        CLxTasksPane::OnAnimationValueChanged(previous, current);
    }
    // Positions count from 0, so the default pair of -1 matches no task and nothing is refused.
    // Both the group and the task position must match for a refusal; the command and the user data
    // are ignored.
    BOOL CanEnableTask(int groupPos, int taskPos, UINT, DWORD_PTR) override
    {
        return !(groupPos == refusedGroup && taskPos == refusedTask);
    }
    std::vector<CRect> fills;
    std::vector<double> animationValues;
    int refusedGroup = -1;
    int refusedTask = -1;
};

// Drains whatever is queued for this thread, for all its windows, and returns as soon as the queue
// is empty. It does not wait, so a timer that is not yet due stays pending; tests that follow an
// animation have to sleep and pump in a loop.
void PumpTasksPane()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// Page 0 holds the file and detail groups, page 1 the find group. In the file group the task
// indices are 0 open, 1 save, 2 label and 3 separator, so a task added by a test gets index 4.
// Many tests rely on these numbers and on the free space that this small content leaves at the
// bottom of the pane.
class TasksPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new TasksFrame;
        // The frame must have its window before the pane is created as its child, and the handle
        // is stored at once because TearDown works from the handle and not from the object.
        ASSERT_TRUE(frame->Create(nullptr, L"Tasks frame", WS_OVERLAPPEDWINDOW, CRect(30, 30, 630, 530)));
        frameHandle = frame->GetSafeHwnd();
        pane = std::make_unique<RecordingTasksPane>();
        // Captions toggle at once here; the animation has its own test.
        pane->animateGroups = FALSE;
        ASSERT_TRUE(pane->CreatePaneAtRect(L"Tasks", frame, CRect(0, 0, 220, 400), TRUE, 0x5001,
                                           WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F));
        pane->SetEnabledAlignment(kBarAlignAny);
        pane->SetOwner(frame);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
        // The answer 1 is the new page's index: page 0 already exists once the pane has been
        // created, which is why the first groups can be added to it without an AddPage.
        ASSERT_EQ(1, pane->AddPage(L"Search"));
        fileGroup = pane->AddGroup(0, L"File tasks");
        pane->AddTask(fileGroup, L"Open a mailbox", -1, kOpenCommand);
        pane->AddTask(fileGroup, L"Save the list", -1, kSaveCommand);
        pane->AddLabel(fileGroup, L"Recent work", -1, TRUE);
        pane->AddSeparator(fileGroup);
        detailGroup = pane->AddGroup(0, L"Details");
        pane->AddTask(detailGroup, L"Print", -1, kPrintCommand);
        findGroup = pane->AddGroup(1, L"Find");
        pane->AddTask(findGroup, L"Find a message", -1, kFindCommand);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        // Rectangles read by the tests are valid only after this sequence: the frame places the
        // docked pane, the pane then lays out its groups within that size, and pumping lets the
        // resulting messages finish.
        frame->RecalcLayout();
        pane->RecalcAndRedraw();
        PumpTasksPane();
    }
    void TearDown() override
    {
        // The windows go first, while the pane object is still alive to receive its own window's
        // last messages; only then is the object freed. The frame is not deleted here, and its
        // handle is checked in case the window is already gone.
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        pane.reset();
        PumpTasksPane();
    }

    CLxTasksPaneTask* Task(CLxTasksPaneGroup* group, int index) const
    {
        // The index counts labels and separators as well as command tasks, and must exist:
        // FindIndex gives a null position past the end, which GetAt cannot take.
        return group->tasks.GetAt(group->tasks.FindIndex(index));
    }
    void Mouse(UINT message, CPoint point, WPARAM keys = 0)
    {
        // Sent straight to the pane, so the handler has finished on return and neither the real
        // cursor nor PreTranslateMessage takes part. Points are in client coordinates; negative
        // ones, as used for the caption, survive the packing as signed 16-bit halves.
        pane->SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }
    // Moves onto the point, presses there, moves to the release point and releases.
    void Click(CPoint press, CPoint release)
    {
        ClickUnpumped(press, release);
        PumpTasksPane();
    }
    // The same without running the queue afterwards (where a later activation would cancel the hot item).
    void ClickUnpumped(CPoint press, CPoint release)
    {
        // The move before the press is needed: hovering makes the item under the pointer hot, and
        // the press then acts on that item. Leaving it out would test a press that no real pointer
        // produces.
        Mouse(WM_MOUSEMOVE, press);
        Mouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        // The button flag stays set while moving to the release point, as in a real drag, and is
        // absent from the final button-up message.
        Mouse(WM_MOUSEMOVE, release, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, release);
    }
    void Click(CPoint point) { Click(point, point); }
    // A key press as the message loop offers it to the pane before dispatching.
    BOOL Key(UINT key)
    {
        // The message is built by hand and never dispatched, so the answer tells whether the pane,
        // or the bar beneath it, consumed the key. No character message follows, since
        // TranslateMessage is not called.
        MSG msg = {pane->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        return pane->PreTranslateMessage(&msg);
    }

    TasksFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    std::unique_ptr<RecordingTasksPane> pane;
    // Pointers handed out by the pane's AddGroup; the fixture never frees them, and they must not
    // be used once the pane is gone.
    CLxTasksPaneGroup* fileGroup = nullptr;
    CLxTasksPaneGroup* detailGroup = nullptr;
    CLxTasksPaneGroup* findGroup = nullptr;
};

TEST_F(TasksPaneTest, LaysOutCaptionsAndTasksInsideThePaneWithoutOverlapAndWithRoomForTheirTexts)
{
    CRect client;
    pane->GetClientRect(client);
    ASSERT_GT(client.Width(), 100);
    CClientDC dc(pane.get());
    std::vector<CRect> placed;
    for (CLxTasksPaneGroup* group : {fileGroup, detailGroup}) {
        SCOPED_TRACE(CStringA(group->name).GetString());
        EXPECT_FALSE(group->captionRect.IsRectEmpty());
        // A rectangle equals its intersection with another exactly when it lies wholly inside it,
        // so this one comparison checks all four edges. The same idiom is used for the tasks
        // below.
        EXPECT_EQ(group->captionRect, group->captionRect & client);
        CFont* old = dc.SelectObject(&g_globalUiData.boldFont);
        const CSize text = dc.GetTextExtent(group->name);
        dc.SelectObject(old);
        EXPECT_GE(group->captionRect.Height(), text.cy);
        // The caption text fits beside the collapse button (a square of the caption's height).
        EXPECT_LE(text.cx, group->captionRect.Width() - group->captionRect.Height());
        placed.push_back(group->captionRect);
        for (POSITION pos = group->tasks.GetHeadPosition(); pos != nullptr;) {
            CLxTasksPaneTask* task = group->tasks.GetNext(pos);
            SCOPED_TRACE(CStringA(task->name).GetString());
            EXPECT_FALSE(task->rect.IsRectEmpty());
            // A task has to lie inside the scrolling area of the pane as well as inside the body
            // of its own group; being within just one of them would let it spill over the other's
            // edge.
            EXPECT_EQ(task->rect, task->rect & pane->tasksRect);
            EXPECT_EQ(task->rect, task->rect & group->bodyRect);
            if (task->isSeparator) {
                // A separator has no text to measure, so a plain minimum height stands in for the
                // text comparison that the other tasks get.
                EXPECT_GE(task->rect.Height(), 10);
            } else {
                // The width is measured in the underlined font and the old font is selected back
                // at once, so that the next caption is measured from a known state.
                old = dc.SelectObject(&g_globalUiData.underlineFont);
                const CSize size = dc.GetTextExtent(task->name);
                dc.SelectObject(old);
                EXPECT_LE(size.cx, task->rect.Width());
                EXPECT_GE(task->rect.Height(), size.cy);
            }
            placed.push_back(task->rect);
        }
    }
    // Two captions, four file tasks and one detail task make seven rectangles and 21 pairs.
    // IntersectRect answers FALSE for an empty intersection, so rectangles that merely share an
    // edge are accepted.
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(CRect().IntersectRect(placed[i], placed[j])) << i << " overlaps " << j;
    // The groups of the other page take no room on this one.
    EXPECT_TRUE(findGroup->captionRect.IsRectEmpty());
    EXPECT_EQ(2, pane->GetShownGroupCount());
}

TEST_F(TasksPaneTest, ABottomGroupEndsAtTheBottomOfTheTasksAreaOnlyWhileOneOfItsTasksIsShown)
{
    const int bottom = pane->tasksRect.bottom - pane->Metric(CLxTasksPane::kVertMargin);
    const int below = fileGroup->bodyRect.bottom + pane->Metric(CLxTasksPane::kGroupSpacing);
    // Fixes the ordinary stacked position first. Without it, a group that already stood elsewhere
    // would make the later comparisons against this value meaningless.
    ASSERT_EQ(below, detailGroup->captionRect.top);
    detailGroup->isBottom = TRUE;
    const struct {
        BOOL taskShown;
        BOOL atBottom;
    } cases[] = {{TRUE, TRUE}, {FALSE, FALSE}};
    // The hidden case runs second, so it also shows that a group already moved to the bottom
    // returns to its place right under the file group once its only task is hidden.
    for (const auto& c : cases) {
        Task(detailGroup, 0)->isVisible = c.taskShown;
        pane->RecalcAndRedraw();
        // A scroll range of 0 means that all content fits. Only then is there spare room between
        // the groups, and only then can the last one be expected at the bottom margin.
        ASSERT_EQ(0, pane->scrollRange);
        if (c.atBottom) {
            EXPECT_EQ(bottom, detailGroup->bodyRect.bottom) << c.taskShown;
            EXPECT_GT(detailGroup->captionRect.top, below) << c.taskShown;
        } else {
            EXPECT_EQ(below, detailGroup->captionRect.top) << c.taskShown;
        }
    }
}

TEST_F(TasksPaneTest, ClicksOnCommandTasksReachTheFrameAndNothingElseFires)
{
    Click(Task(fileGroup, 0)->rect.CenterPoint());
    Click(Task(detailGroup, 0)->rect.CenterPoint());
    // Comparing the whole list checks the order and the count together: a click that fired twice,
    // or that also fired a neighbour, would fail here.
    EXPECT_EQ((std::vector<UINT>{kOpenCommand, kPrintCommand}), frame->commands);
    frame->commands.clear();

    struct Case {
        const char* what;
        CPoint press;
        CPoint release;
    };
    const CPoint save = Task(fileGroup, 1)->rect.CenterPoint();
    // The first case presses on the save task but lets go on print, so neither of the two may
    // fire: a command needs press and release on the same task. The other two cases press and
    // release on items that carry no command.
    const Case cases[] = {
        {"released off the task", save, Task(detailGroup, 0)->rect.CenterPoint()},
        {"a label", Task(fileGroup, 2)->rect.CenterPoint(), Task(fileGroup, 2)->rect.CenterPoint()},
        {"a separator", Task(fileGroup, 3)->rect.CenterPoint(), Task(fileGroup, 3)->rect.CenterPoint()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.press, c.release);
        EXPECT_TRUE(frame->commands.empty());
        // Besides sending nothing, the pane must have forgotten both the hot and the pressed task,
        // or the next click would begin from leftover state.
        EXPECT_EQ(nullptr, pane->hotTask);
        EXPECT_EQ(nullptr, pane->pressedTask);
    }
    // A disabled task never becomes hot and fires nothing.
    Task(fileGroup, 1)->isEnabled = FALSE;
    Click(save);
    EXPECT_TRUE(frame->commands.empty());
    // The capture is taken when an item becomes hot, so its absence shows that the disabled task
    // was passed over at the hover already and not just at the release.
    EXPECT_NE(pane->GetSafeHwnd(), ::GetCapture());
}

TEST_F(TasksPaneTest, APageChangeUnderAHotTaskStillLetsTheNextMoveReleaseTheCapture)
{
    Mouse(WM_MOUSEMOVE, Task(fileGroup, 0)->rect.CenterPoint());
    ASSERT_EQ(pane->GetSafeHwnd(), ::GetCapture());
    // The hot task now belongs to a page that is no longer shown, while the pane still holds the
    // capture on its account. The next move has to clear both, or the pane would go on receiving
    // mouse input meant for other windows.
    pane->SetActivePage(1);
    Mouse(WM_MOUSEMOVE, CPoint(2, pane->tasksRect.bottom - 2));
    EXPECT_EQ(nullptr, pane->hotTask);
    EXPECT_NE(pane->GetSafeHwnd(), ::GetCapture());
}

TEST_F(TasksPaneTest, HoveringATaskMakesItHotAndHoldsTheCaptureUntilThePointerLeaves)
{
    const CPoint open = Task(fileGroup, 0)->rect.CenterPoint();
    Mouse(WM_MOUSEMOVE, open);
    EXPECT_EQ(Task(fileGroup, 0), pane->hotTask);
    EXPECT_EQ(pane->GetSafeHwnd(), ::GetCapture());
    // Two pixels in from the left and bottom edges of the tasks area lies empty background, below
    // the last group. Other tests use the same point to move the pointer off all items.
    Mouse(WM_MOUSEMOVE, CPoint(2, pane->tasksRect.bottom - 2));
    EXPECT_EQ(nullptr, pane->hotTask);
    EXPECT_NE(pane->GetSafeHwnd(), ::GetCapture());
}

TEST_F(TasksPaneTest, TheHighlightMovesStraightBetweenItemsButNothingTurnsHotWhileAnotherCaptureIsHeld)
{
    const CPoint open = Task(fileGroup, 0)->rect.CenterPoint();
    const CPoint caption = detailGroup->captionRect.CenterPoint();
    struct Case {
        const char* what;
        CPoint first;
        CPoint then;
        CLxTasksPaneTask* hotTask;
        CLxTasksPaneGroup* hotGroup;
    };
    const Case cases[] = {
        {"a caption, then straight onto a task", caption, open, Task(fileGroup, 0), nullptr},
        {"a task, then straight onto a caption", open, caption, nullptr, detailGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mouse(WM_MOUSEMOVE, c.first);
        ASSERT_EQ(pane->GetSafeHwnd(), ::GetCapture());
        Mouse(WM_MOUSEMOVE, c.then);
        EXPECT_EQ(c.hotTask, pane->hotTask);
        EXPECT_EQ(c.hotGroup, pane->hotGroup);
        // Returning to empty background drops the highlight and the capture, so the second case
        // starts from the same state as the first.
        Mouse(WM_MOUSEMOVE, CPoint(2, pane->tasksRect.bottom - 2));
        EXPECT_NE(pane->GetSafeHwnd(), ::GetCapture());
    }
    // The pane's own capture for something else (a caption-button press, a drag) is not taken over either.
    pane->SetCapture();
    // The capture is now held while no item is hot, which is how the pane can tell a capture taken
    // for another purpose from the one it takes for hovering. In that state a move may neither
    // highlight anything nor release the capture.
    for (const CPoint& point : {open, caption}) {
        Mouse(WM_MOUSEMOVE, point);
        EXPECT_EQ(nullptr, pane->hotTask);
        EXPECT_EQ(nullptr, pane->hotGroup);
    }
    EXPECT_EQ(pane->GetSafeHwnd(), ::GetCapture());
    ::ReleaseCapture();
}

TEST_F(TasksPaneTest, ACaptionClickCollapsesAndExpandsItsGroup)
{
    // Copies, not references: the click changes the live rectangles, and the second half of the
    // test needs the old values to show that expanding restores the same layout.
    const CRect detailCaption = detailGroup->captionRect;
    const CRect openTask = Task(fileGroup, 0)->rect;
    ClickUnpumped(fileGroup->captionRect.CenterPoint(), fileGroup->captionRect.CenterPoint());
    // The caption under the pointer is hot again after the toggle.
    EXPECT_EQ(fileGroup, pane->hotGroup);
    PumpTasksPane();
    EXPECT_TRUE(fileGroup->isCollapsed);
    EXPECT_TRUE(Task(fileGroup, 0)->rect.IsRectEmpty());
    EXPECT_EQ(0, fileGroup->bodyRect.Height());
    EXPECT_LT(detailGroup->captionRect.top, detailCaption.top);
    // Hit testing must follow the new layout: the point that used to be the middle of the open
    // task no longer finds a task, although the group still holds it.
    EXPECT_EQ(nullptr, pane->HitTestTask(openTask.CenterPoint()));

    // The file group is the first on its page, so its caption stays where it was while the body
    // below it closes, and the same place can be clicked again.
    Click(fileGroup->captionRect.CenterPoint());
    EXPECT_FALSE(fileGroup->isCollapsed);
    EXPECT_EQ(openTask, Task(fileGroup, 0)->rect);
    EXPECT_EQ(detailCaption, detailGroup->captionRect);

    // Without collapsing, captions are never hit.
    pane->canCollapse = FALSE;
    // With collapsing switched off, the same click as before has to leave the group open.
    Click(fileGroup->captionRect.CenterPoint());
    EXPECT_FALSE(fileGroup->isCollapsed);
}

TEST_F(TasksPaneTest, ACaptionClickAnimatesTheGroupBodyToItsNewHeight)
{
    const CRect detailCaption = detailGroup->captionRect;
    const int fullBody = fileGroup->bodyRect.Height();
    pane->animateGroups = TRUE;
    // Unpumped, and one message at a time below, so a slow machine cannot run the whole animation unseen.
    ClickUnpumped(fileGroup->captionRect.CenterPoint(), fileGroup->captionRect.CenterPoint());
    ASSERT_EQ(fileGroup, pane->animatedGroup);
    EXPECT_TRUE(fileGroup->isCollapsed); // the final state is held while the body shrinks
    BOOL sawPart = FALSE;
    // The count bounds the wait, so an animation that never ends makes the assertion after the
    // loop fail and does not hang the run. Sleeping happens only when the queue is empty, which
    // gives the timer time to fall due.
    for (int i = 0; i < 2000 && pane->IsRunning(); ++i) {
        MSG msg;
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        } else {
            ::Sleep(2);
        }
        const int body = fileGroup->bodyRect.Height();
        // Only heights strictly between 0 and the full body count, and only while the animation
        // still runs. A body that jumped straight from open to closed would leave sawPart false
        // and fail.
        sawPart |= pane->IsRunning() && body > 0 && body < fullBody;
    }
    ASSERT_FALSE(pane->IsRunning());
    EXPECT_TRUE(sawPart);
    // The animated group must be cleared at the end, since a set pointer is what marks an
    // animation as under way for that group.
    EXPECT_EQ(nullptr, pane->animatedGroup);
    EXPECT_TRUE(Task(fileGroup, 0)->rect.IsRectEmpty());
    EXPECT_LT(detailGroup->captionRect.top, detailCaption.top);

    // Expanding grows it back to the same layout.
    Click(fileGroup->captionRect.CenterPoint());
    for (int i = 0; i < 400 && pane->IsRunning(); ++i) {
        ::Sleep(5);
        PumpTasksPane();
    }
    EXPECT_FALSE(fileGroup->isCollapsed);
    // The full height and the lower caption's old place must come back exactly, so a rounding
    // remainder from the last step would be noticed.
    EXPECT_EQ(fullBody, fileGroup->bodyRect.Height());
    EXPECT_EQ(detailCaption, detailGroup->captionRect);
}

TEST_F(TasksPaneTest, ACaptionClickAsksForTheSystemAnimationAndRunsItWhereThereIsOne)
{
    const int fullBody = fileGroup->bodyRect.Height();
    pane->animateGroups = TRUE;
    // Emptied just before the click, so that the front entry belongs to this animation.
    pane->animationValues.clear();
    // Forgotten, so that the click shows whether it asked for the system's transition (the timer's steps never do).
    const int availability = CLxAnimationManager::systemAvailability;
    // The value is static and thus shared by all animations in the process. Setting it to -1 means
    // "not yet known"; a click that tries the system's transition replaces it with the answer
    // found.
    CLxAnimationManager::systemAvailability = -1;
    ClickUnpumped(fileGroup->captionRect.CenterPoint(), fileGroup->captionRect.CenterPoint());
    const int asked = CLxAnimationManager::systemAvailability;
    // Put back only if nobody asked. If the click did ask, the value it found is current and is
    // left in place for later tests.
    if (asked == -1)
        CLxAnimationManager::systemAvailability = availability;
    ASSERT_TRUE(pane->IsRunning());
    EXPECT_NE(-1, asked) << "the system animation was never tried";
    // The system transition reports its start at once; the timer's steps report nothing before their first tick.
    if (asked == 1) {
        ASSERT_FALSE(pane->animationValues.empty());
        // The body is still open when the transition begins, so its first reported value is the
        // full height, from which it goes down to 0.
        EXPECT_EQ(static_cast<double>(fullBody), pane->animationValues.front());
    }
    for (int i = 0; i < 2000 && pane->IsRunning(); ++i) {
        ::Sleep(2);
        PumpTasksPane();
    }
    EXPECT_FALSE(pane->IsRunning());
    EXPECT_TRUE(fileGroup->isCollapsed);
    EXPECT_EQ(nullptr, pane->animatedGroup);
}

TEST_F(TasksPaneTest, TabAndArrowsMoveTheFocusThroughCaptionsAndTasks)
{
    pane->SetFocus();
    // Where each key leaves the focus: a caption (group set) or a task.
    struct Step {
        UINT key;
        CLxTasksPaneGroup* caption;
        CLxTasksPaneTask* task;
    };
    // The steps form one walk: each starts where the one before left the focus, so a row cannot be
    // moved or removed alone. Down and Tab go forward through captions and tasks alike, Up goes
    // back, and index 3, the separator, is skipped in both directions.
    const Step steps[] = {
        {VK_TAB, fileGroup, nullptr},
        {VK_TAB, nullptr, Task(fileGroup, 0)},
        {VK_DOWN, nullptr, Task(fileGroup, 1)},
        {VK_TAB, nullptr, Task(fileGroup, 2)}, // the label; the separator after it is passed over
        {VK_TAB, detailGroup, nullptr},
        {VK_TAB, nullptr, Task(detailGroup, 0)},
        {VK_TAB, nullptr, Task(detailGroup, 0)}, // the end of the page keeps the focus
        {VK_UP, detailGroup, nullptr},
        {VK_UP, nullptr, Task(fileGroup, 2)},
        {VK_UP, nullptr, Task(fileGroup, 1)},
        {VK_UP, nullptr, Task(fileGroup, 0)},
        {VK_UP, fileGroup, nullptr},
        {VK_UP, fileGroup, nullptr},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        // The key counts as handled even when the focus cannot move on, as in the repeated Tab at
        // the last task and the repeated Up at the first caption; the focus therefore does not
        // leave the pane.
        EXPECT_TRUE(Key(step.key));
        EXPECT_EQ(step.caption, pane->focusedGroup);
        EXPECT_EQ(step.task, pane->focusedTask);
    }
    EXPECT_EQ(pane->GetSafeHwnd(), ::GetFocus());
}

TEST_F(TasksPaneTest, KeysCollapseExpandAndFireTheFocusedItem)
{
    pane->SetFocus();
    // A key the pane leaves (its ProcessKey answers FALSE) goes on to the base bar's dialog keys.
    EXPECT_FALSE(pane->ProcessKey(VK_RETURN));
    EXPECT_FALSE(pane->ProcessKey(VK_LEFT));
    Key(VK_TAB);
    ASSERT_EQ(fileGroup, pane->focusedGroup);
    // Right expands and the group is already open, so there is nothing to do and the key is
    // refused. The same holds for the minus key further down, on a group that is already
    // collapsed.
    EXPECT_FALSE(pane->ProcessKey(VK_RIGHT));
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_TRUE(fileGroup->isCollapsed);
    EXPECT_FALSE(pane->ProcessKey(VK_SUBTRACT));
    // A collapsed group is visited at its caption only.
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_EQ(detailGroup, pane->focusedGroup);
    Key(VK_UP);
    EXPECT_TRUE(Key(VK_ADD));
    EXPECT_FALSE(fileGroup->isCollapsed);
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(fileGroup->isCollapsed);
    // Return toggles a focused caption: the previous one closed the group, this one opens it
    // again, and the group must be open for the following Tab to land on its first task instead of
    // the next caption.
    Key(VK_RETURN);
    Key(VK_TAB);
    ASSERT_EQ(Task(fileGroup, 0), pane->focusedTask);
    EXPECT_FALSE(pane->ProcessKey(VK_LEFT));
    EXPECT_TRUE(Key(VK_RETURN));
    PumpTasksPane();
    // One entry in all: the Return presses on the caption collapsed and expanded the group without
    // sending a command, and only the one on the task fired.
    EXPECT_EQ((std::vector<UINT>{kOpenCommand}), frame->commands);
    // Other keys go on to the pane's base.
    EXPECT_FALSE(pane->ProcessKey('A'));
}

TEST_F(TasksPaneTest, ADoubleClickInsideThePaneIsSwallowedAndOneOutsideGoesOn)
{
    CRect client;
    pane->GetClientRect(client);
    const CPoint inside[] = {Task(fileGroup, 0)->rect.CenterPoint(), fileGroup->captionRect.CenterPoint()};
    for (const CPoint& point : inside) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        // A double click is tested through PreTranslateMessage because the decision falls there,
        // before any dispatch. Handing it on would float the pane, which is why the docked state
        // is checked after both points.
        MSG msg = {pane->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y), 0, {0, 0}};
        EXPECT_TRUE(pane->PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(pane->IsDocked()) << "the pane floated";
    // Outside the pane the double click goes on to the base bar, whose dialog handling hands it to the pane: the
    // pane floats as for a double click on its caption.
    for (const CPoint& point : {CPoint(client.right + 4, client.top + 4), CPoint(-3, client.top + 4)}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        // The first outside point has floated the pane, so it is docked again before the second
        // one; otherwise that pass would find it floating without having done anything.
        if (!pane->IsDocked()) {
            ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignLeft));
        }
        MSG msg = {pane->GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y), 0, {0, 0}};
        pane->PreTranslateMessage(&msg);
        EXPECT_FALSE(pane->IsDocked()) << "the double click did not reach the pane";
    }
}

TEST_F(TasksPaneTest, WhileAPopupMenuIsOpenTheArrowKeysGoToTheMenuNotToThePanesFocus)
{
    lxtest::Restore keepAnimationType(CLxPopupMenu::AnimationType);
    CLxPopupMenu::AnimationType = 0;
    pane->SetFocus();
    Key(VK_TAB);
    ASSERT_EQ(fileGroup, pane->focusedGroup);
    HMENU items = ::CreatePopupMenu();
    ::AppendMenuW(items, MF_STRING, 0x7A02, L"&One");
    ::AppendMenuW(items, MF_STRING, 0x7A03, L"&Two");
    auto* menu = new CLxPopupMenu;
    ASSERT_TRUE(menu->CreatePopup(frame, 300, 200, items));
    // The menu is destroyed through its handle, so the handle is taken while the menu is surely
    // there, and IsWindow is checked later in case it has closed by itself.
    const HWND menuWnd = menu->GetSafeHwnd();
    PumpTasksPane();
    ASSERT_EQ(menu, CLxPopupMenu::GetActiveMenu());
    // TRUE alone would not tell who took the key, as the pane also answers TRUE when it moves its
    // own focus. The unchanged focused group and the empty focused task show that the menu got it.
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(fileGroup, pane->focusedGroup);
    EXPECT_EQ(nullptr, pane->focusedTask);
    if (::IsWindow(menuWnd))
        ::DestroyWindow(menuWnd);
    PumpTasksPane();
    // With the menu gone the arrows move the pane's focus again.
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Task(fileGroup, 0), pane->focusedTask);
}

TEST_F(TasksPaneTest, CommandUpdateEnablesAndRenamesTasks)
{
    pane->UpdateCommandUI(frame, TRUE);
    EXPECT_TRUE(Task(fileGroup, 0)->isEnabled);  // a handler exists
    EXPECT_FALSE(Task(fileGroup, 1)->isEnabled); // the update handler says so
    // The handler supplied "Save all", a tab and "Ctrl+S"; the task keeps only the part before the
    // tab.
    EXPECT_EQ(CString(L"Save all"), Task(fileGroup, 1)->name);
    EXPECT_FALSE(Task(detailGroup, 0)->isEnabled); // no handler
    EXPECT_TRUE(Task(fileGroup, 2)->isEnabled);    // labels are not updated
    // A second update with the answer reversed shows that a task disabled by one update is enabled
    // again by the next.
    frame->saveEnabled = TRUE;
    pane->UpdateCommandUI(frame, TRUE);
    EXPECT_TRUE(Task(fileGroup, 1)->isEnabled);
}

// A task the pane refuses to enable stays disabled, and so do the later tasks of its group with the same command;
// earlier ones and those of other groups keep what the update handler says.
TEST_F(TasksPaneTest, ARefusedTaskDisablesTheLaterTasksOfItsCommandInItsGroup)
{
    // This task lands at position 4 of the file group, behind the separator; the other one shares
    // the command but sits in another group.
    CLxTasksPaneTask* secondOpen = pane->AddTask(fileGroup, L"Open another mailbox", -1, kOpenCommand);
    CLxTasksPaneTask* otherOpen = pane->AddTask(detailGroup, L"Open here", -1, kOpenCommand);
    struct Case {
        int refused; // position of the refused task in the first group, -1 for none
        BOOL first;
        BOOL second;
    };
    // With position 0 refused, both file tasks with the open command are off. With position 4
    // refused, task 0 comes before it and stays on, which also shows that the previous case's
    // disabling does not stick. The open task in the detail group stays enabled throughout.
    const Case cases[] = {{-1, TRUE, TRUE}, {0, FALSE, FALSE}, {4, TRUE, FALSE}};
    for (const Case& c : cases) {
        pane->refusedGroup = c.refused >= 0 ? 0 : -1;
        pane->refusedTask = c.refused;
        pane->UpdateCommandUI(frame, TRUE);
        EXPECT_EQ(c.first, Task(fileGroup, 0)->isEnabled) << c.refused;
        EXPECT_EQ(c.second, secondOpen->isEnabled) << c.refused;
        EXPECT_TRUE(otherOpen->isEnabled) << c.refused;
    }
}

TEST_F(TasksPaneTest, ATaskRunningAUserToolIsNotDisabledForWantOfAHandler)
{
    // The manager is never passed to the pane, so it has to stay alive until the update has run.
    // The new task uses 0x6100, the manager's second argument, and the frame has no handler for
    // that command.
    CLxUserToolsManager tools(0x6000, 0x6100, 0x6110);
    CLxTasksPaneTask* tool = pane->AddTask(fileGroup, L"Run a tool", -1, 0x6100);
    pane->UpdateCommandUI(frame, TRUE);
    EXPECT_TRUE(tool->isEnabled);
    EXPECT_TRUE(Task(fileGroup, 0)->isEnabled);
    EXPECT_FALSE(Task(fileGroup, 1)->isEnabled) << "the update handler still decides";
}

TEST_F(TasksPaneTest, OkAndCancelGoToTheEmbeddedWindowWithTheFocus)
{
    // The edit is a child of the holder, and the holder a child of the pane. The focus thus sits
    // two levels down, and the pane has to find the group's window that contains it instead of
    // comparing handles directly.
    CommandRecorder holder;
    ASSERT_TRUE(holder.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 30), pane.get(), 0x5201));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 80, 20), &holder, 0x5202));
    CLxTasksPaneTask* task = pane->AddWindow(detailGroup, holder.GetSafeHwnd(), 30);
    ASSERT_NE(nullptr, task);
    pane->RecalcAndRedraw();
    EXPECT_FALSE(task->rect.IsRectEmpty());
    CRect placed;
    holder.GetWindowRect(placed);
    pane->ScreenToClient(placed);
    // The embedded window must cover exactly the task's rectangle, compared in the pane's client
    // coordinates, so layout and window position cannot drift apart.
    EXPECT_EQ(task->rect, placed);
    EXPECT_TRUE(holder.IsWindowVisible());

    edit.SetFocus();
    pane->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ((std::vector<UINT>{IDOK}), holder.received);
    // The two commands differ in what follows: after OK the edit keeps the focus, whereas after
    // Cancel the focus moves to the frame.
    EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    pane->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ((std::vector<UINT>{IDOK, IDCANCEL}), holder.received);
    EXPECT_EQ(frame->GetSafeHwnd(), ::GetFocus());

    // A collapsed group hides its window.
    pane->CollapseGroup(detailGroup, TRUE);
    EXPECT_FALSE(holder.IsWindowVisible());
    pane->CollapseGroup(detailGroup, TRUE);
    task->window = nullptr; // the recorder goes before the pane
}

TEST_F(TasksPaneTest, PagesAreShownThroughTheHistory)
{
    EXPECT_EQ(0, pane->GetActivePage());
    // The history starts with the single entry 0, so there is nothing before or after it; both
    // calls must leave the page and the length alone.
    pane->GoBack();
    pane->GoForward();
    EXPECT_EQ(0, pane->GetActivePage());
    EXPECT_EQ(1, pane->GetHistoryLength());

    pane->SetActivePage(1);
    EXPECT_EQ(1, pane->GetActivePage());
    EXPECT_FALSE(findGroup->captionRect.IsRectEmpty());
    EXPECT_EQ(1, pane->GetShownGroupCount());
    Click(Task(findGroup, 0)->rect.CenterPoint());
    EXPECT_EQ((std::vector<UINT>{kFindCommand}), frame->commands);
    // With several pages the window shows the pane's caption; the toolbar's pages button names the page.
    CString text;
    pane->GetWindowText(text);
    EXPECT_EQ(CString(L"Tasks"), text);
    for (int i = 0; i < pane->toolBar.GetCount(); ++i) {
        if (pane->toolBar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CLxTasksPaneMenuButton))) {
            EXPECT_EQ(CString(L"Search"), pane->toolBar.GetButton(i)->m_strText);
        }
    }

    pane->GoBack();
    EXPECT_EQ(0, pane->GetActivePage());
    EXPECT_EQ(0, pane->GetHistoryPosition());
    pane->GoForward();
    EXPECT_EQ(1, pane->GetActivePage());
    // Going home is a visit like any other: the history 0, 1 becomes 0, 1, 0, hence the length 3.
    // A second call finds page 0 already shown and adds nothing.
    pane->GoHome();
    EXPECT_EQ(0, pane->GetActivePage());
    EXPECT_EQ(3, pane->GetHistoryLength());
    pane->GoHome();
    EXPECT_EQ(3, pane->GetHistoryLength());
    // A page that does not exist is never shown.
    pane->SetActivePage(7);
    EXPECT_EQ(0, pane->GetActivePage());
}

TEST_F(TasksPaneTest, CaptionBackAndForwardButtonsMoveThroughTheHistory)
{
    pane->SetActivePage(1);
    // The size and position flags leave the pane where it is; the frame-changed flag makes Windows
    // recalculate the non-client area, so the caption and its buttons are laid out. The redraw
    // after it paints the frame at once, and the buttons' states are read only after that.
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CLxCaptionButton* back = pane->FindCaptionButton(kHitBackButton);
    CLxCaptionButton* forward = pane->FindCaptionButton(kHitForwardButton);
    ASSERT_NE(nullptr, back);
    ASSERT_NE(nullptr, forward);
    EXPECT_FALSE(back->m_hidden);
    EXPECT_TRUE(back->m_enabled);
    EXPECT_FALSE(forward->m_enabled);
    // A button's rectangle is relative to the window's top-left corner, while Mouse wants client
    // coordinates, so the centre goes through screen coordinates. Because the assertion sits in a
    // lambda, its failure ends just this press and not the test.
    auto press = [&](CLxCaptionButton* button) {
        CRect window;
        pane->GetWindowRect(window);
        CPoint point = window.TopLeft() + button->GetRect().CenterPoint();
        pane->ScreenToClient(&point);
        ASSERT_LT(point.y, 0); // in the caption, above the client area
        Mouse(WM_MOUSEMOVE, point);
        Mouse(WM_LBUTTONDOWN, point, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, point);
        PumpTasksPane();
    };
    press(back);
    EXPECT_EQ(0, pane->GetActivePage());
    // The history is 0, 1. At its oldest entry only forward is possible, at its newest only back,
    // so the two enabled states swap with each press.
    EXPECT_FALSE(back->m_enabled);
    EXPECT_TRUE(forward->m_enabled);
    press(forward);
    EXPECT_EQ(1, pane->GetActivePage());
    EXPECT_TRUE(back->m_enabled);
    EXPECT_FALSE(forward->m_enabled);

    // With the navigation toolbar asked for, the caption keeps no navigation buttons.
    pane->showNavigationToolbar = TRUE;
    pane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(back->m_hidden);
    EXPECT_TRUE(pane->FindCaptionButton(kHitMenuButton)->m_hidden);
}

TEST_F(TasksPaneTest, CaptionNavigationButtonsOnceHiddenStayHiddenAndThePaintOnlyEnablesThem)
{
    pane->SetActivePage(1);
    auto paintCaption = [&] { pane->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); };
    pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    paintCaption();
    CLxCaptionButton* back = pane->FindCaptionButton(kHitBackButton);
    ASSERT_NE(nullptr, back);
    ASSERT_FALSE(back->m_hidden);
    EXPECT_TRUE(back->m_enabled);
    pane->showNavigationToolbar = TRUE;
    paintCaption();
    ASSERT_TRUE(back->m_hidden);
    // Clearing the flag does not bring the buttons back: a paint hides them when the toolbar is
    // asked for and otherwise touches only their enabled state. Code that wants them shown again
    // cannot rely on a repaint.
    pane->showNavigationToolbar = FALSE;
    paintCaption();
    for (UINT hitCode : {kHitBackButton, kHitForwardButton, kHitMenuButton})
        EXPECT_TRUE(pane->FindCaptionButton(hitCode)->m_hidden) << hitCode;
}

TEST_F(TasksPaneTest, StateIsWrittenUnderSettingsAndReadBack)
{
    const CString profile = L"Software\\LxTests\\TasksPane\\";
    CString key;
    // The profile path ends in a backslash because the key name is appended directly. The control
    // ID is part of the name, so panes with different IDs keep separate state.
    key.Format(L"%sDIRUTasksPane-%d", static_cast<LPCTSTR>(profile), pane->GetDlgCtrlID());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, key);
    CLxWorkspace workspace;
    // The workspace's data version decides how much LoadState reads: at 6.50 the pane's own
    // settings are included, at 6.20, set near the end, they are not.
    workspace.stateVersionMajor = 6;
    workspace.stateVersionMinor = 50;
    pane->vertMargin = 20;
    pane->taskIconOffset = 3;
    pane->taskPadding = 6; // not stored
    pane->SetActivePage(1);
    ASSERT_TRUE(pane->SaveState(profile));
    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call reports only the type and size, which is enough to show that
    // the value exists and is stored as binary.
    ASSERT_EQ(ERROR_SUCCESS, ::RegGetValueW(HKEY_CURRENT_USER, key, L"Settings", RRF_RT_ANY, &type, nullptr, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

    // Everything the load should restore is first overwritten, including the active page and the
    // last page's name; otherwise leftover values would pass for restored ones. The padding is
    // overwritten too, and must stay at -1.
    pane->vertMargin = -1;
    pane->taskIconOffset = -1;
    pane->taskPadding = -1;
    pane->GoBack();
    pane->pages.GetTail()->name = L"Renamed";
    ASSERT_EQ(0, pane->GetActivePage());
    pane->LoadState(profile);
    EXPECT_EQ(20, pane->vertMargin);
    EXPECT_EQ(3, pane->taskIconOffset);
    EXPECT_EQ(-1, pane->taskPadding);
    EXPECT_EQ(1, pane->GetActivePage());
    EXPECT_EQ(CString(L"Search"), pane->pages.GetTail()->name);
    // The loaded margin must already be in effect: the first group on the restored page stands 20
    // below the top of the tasks area without a further layout call from here.
    EXPECT_EQ(pane->tasksRect.top + 20, findGroup->captionRect.top);

    // Under an older data version only the docking part is read.
    workspace.stateVersionMinor = 20;
    pane->vertMargin = -1;
    pane->LoadState(profile);
    EXPECT_EQ(-1, pane->vertMargin);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

TEST_F(TasksPaneTest, HistoryDropsForwardEntriesAndKeepsTenEntries)
{
    // The fixture has pages 0 and 1, so ten more give the indices 2 to 11.
    for (int i = 2; i < 12; ++i)
        pane->AddPage(L"More");
    pane->SetActivePage(1);
    pane->SetActivePage(2);
    pane->SetActivePage(3);
    pane->GoBack();
    pane->GoBack();
    // The history was 0, 1, 2, 3 and two steps back left it at entry 1. Visiting page 4 from there
    // drops 2 and 3, giving 0, 1, 4 with position 2.
    pane->SetActivePage(4);
    ASSERT_EQ(3, pane->GetHistoryLength());
    EXPECT_EQ(0, pane->history[0]);
    EXPECT_EQ(1, pane->history[1]);
    EXPECT_EQ(4, pane->history[2]);
    EXPECT_EQ(2, pane->GetHistoryPosition());

    // Seven more visits, pages 5 to 11, fill the three entries up to exactly ten.
    for (int i = 5; i < 12; ++i)
        pane->SetActivePage(i);
    EXPECT_EQ(10, pane->GetHistoryLength());
    // An eleventh entry pushes out the oldest: page 0 falls off the front, page 1 becomes the
    // first, and the position stays at 9, the last index.
    pane->SetActivePage(2);
    EXPECT_EQ(10, pane->GetHistoryLength());
    EXPECT_EQ(1, pane->history[0]);
    EXPECT_EQ(2, pane->GetActivePage());
    EXPECT_EQ(9, pane->GetHistoryPosition());
}

TEST_F(TasksPaneTest, BelowTheNavigationToolbarOnlyContentReachingPastTheTasksAreaScrolls)
{
    pane->showNavigationToolbar = TRUE;
    pane->RecalcAndRedraw();
    const int toolbar = pane->toolbarRect.Height();
    ASSERT_GT(toolbar, 2);
    ASSERT_EQ(toolbar, pane->tasksRect.top);
    // The bottom of the content, from the client top.
    const int content = pane->RecalcLayout(TRUE);
    const int button = pane->scrollButtonHeight + 1;
    struct Case {
        int clientHeight;
        BOOL scrolls;
    };
    // The first height leaves room for the content and a scroll button but is less than a whole
    // toolbar taller, so counting the toolbar twice would wrongly start scrolling. The second is
    // one pixel short of content plus button and must scroll.
    const Case cases[] = {{content + button + toolbar / 2, FALSE}, {content + button - 1, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientHeight);
        CRect window;
        CRect client;
        pane->GetWindowRect(window);
        pane->GetClientRect(client);
        // The difference between window and client height is the non-client part; adding the
        // wanted client height to it gives the window height to ask for. The assertion below
        // confirms that the size was really granted.
        pane->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - client.Height() + c.clientHeight,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pane->GetClientRect(client);
        ASSERT_EQ(c.clientHeight, client.Height());
        EXPECT_EQ(c.scrolls, pane->scrollRange > 0);
        EXPECT_EQ(c.scrolls, !pane->scrollDownRect.IsRectEmpty());
    }
}

TEST_F(TasksPaneTest, WheelAndScrollButtonsMoveTheContentByRows)
{
    CLxTasksPaneGroup* many = pane->AddGroup(0, L"Many");
    for (int i = 0; i < 40; ++i)
        pane->AddTask(many, L"Another task", -1, kSaveCommand);
    pane->RecalcAndRedraw();
    ASSERT_GT(pane->scrollRange, 0);
    EXPECT_TRUE(pane->scrollUpRect.IsRectEmpty());
    EXPECT_FALSE(pane->scrollDownRect.IsRectEmpty());
    const CRect openTask = Task(fileGroup, 0)->rect;

    CPoint screen = pane->tasksRect.CenterPoint();
    pane->ClientToScreen(&screen);
    struct Case {
        short delta;
        int rows;
    };
    // A notch is 120, and part of a notch counts as a whole row: -30 moves one row and -121 two.
    // The position therefore runs 1, 4, 5, 7 and, with the one turn the other way, back to 6.
    const Case cases[] = {{-120, 1}, {-360, 3}, {-30, 1}, {-121, 2}, {120, -1}};
    int expected = 0;
    for (const Case& c : cases) {
        expected += c.rows;
        pane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(expected, pane->scrollPos) << c.delta;
    }
    // Once scrolled, the up button takes room at the top, so the task moves up by six rows but
    // down again by the button's height plus one.
    EXPECT_EQ(openTask.top - expected * pane->rowHeight + pane->scrollButtonHeight + 1, Task(fileGroup, 0)->rect.top);
    EXPECT_FALSE(pane->scrollUpRect.IsRectEmpty());

    // Resting on the down button scrolls a row at each tick of its timer; off the button the ticks stop.
    const int before = pane->scrollPos;
    // The move starts the scrolling state, but each timer tick looks at the real cursor, so the
    // cursor is placed there as well. Timer messages are sent by hand to make the number of ticks
    // exact.
    CPoint down = pane->scrollDownRect.CenterPoint();
    Mouse(WM_MOUSEMOVE, down);
    EXPECT_EQ(1, pane->scrollState);
    CPoint downScreen = down;
    pane->ClientToScreen(&downScreen);
    ::SetCursorPos(downScreen.x, downScreen.y);
    pane->SendMessage(WM_TIMER, CLxTasksPane::kScrollTimer, 0);
    pane->SendMessage(WM_TIMER, CLxTasksPane::kScrollTimer, 0);
    EXPECT_EQ(before + 2, pane->scrollPos);
    ::SetCursorPos(screen.x, screen.y);
    // With the cursor back over the middle of the tasks area, this tick must end the scrolling
    // state instead of moving a row.
    pane->SendMessage(WM_TIMER, CLxTasksPane::kScrollTimer, 0);
    EXPECT_EQ(before + 2, pane->scrollPos);
    EXPECT_EQ(0, pane->scrollState);

    // The thumb beyond the end lands on the last position.
    pane->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), 0);
    // The last position is the one at which the final page of rows is filled. For example, a range
    // of 50 with a page of 20 would stop at 31, so 1000 is cut down to that.
    EXPECT_EQ(pane->scrollRange - pane->scrollPage + 1, pane->scrollPos);
    EXPECT_TRUE(pane->scrollDownRect.IsRectEmpty());
    pane->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(0, pane->scrollPos);

    // A pan moves whole rows against the finger; less than a row does nothing; at the top it overpans.
    const int row = pane->rowHeight;
    struct Pan {
        int dy;
        BOOL handled;
        int pos;
        int overpan;
    };
    // Each pan starts from the position the last one left. Half a row is refused; three rows up
    // give 3, two down give 1, and two more stop at 0 without reporting the excess row. Only a pan
    // begun at the top reports overpan, here one row.
    const Pan pans[] = {{-(row / 2), FALSE, 0, 0},
                        {-3 * row, TRUE, 3, 0},
                        {2 * row, TRUE, 1, 0},
                        {2 * row, TRUE, 0, 0},
                        {row, TRUE, 0, row}};
    for (const Pan& p : pans) {
        SCOPED_TRACE(p.dy);
        CSize overpan(0, 0);
        EXPECT_EQ(p.handled, pane->OnGesturePan(CPoint(50, 200), CPoint(50, 200 + p.dy), overpan));
        EXPECT_EQ(p.pos, pane->scrollPos);
        EXPECT_EQ(p.overpan, overpan.cy);
    }
}

TEST_F(TasksPaneTest, TheBackgroundIsFilledFromTheTopOfTheScrolledContentDownToTheTasksAreasBottom)
{
    CLxTasksPaneGroup* many = pane->AddGroup(0, L"Many");
    for (int i = 0; i < 40; ++i)
        pane->AddTask(many, L"Another task", -1, kSaveCommand);
    pane->RecalcAndRedraw();
    ASSERT_GT(pane->scrollRange, 2);
    // Three rows down, so the top of the content lies above the visible area and the fill's upper
    // edge can be told apart from the top of the tasks area.
    pane->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    ASSERT_EQ(3, pane->scrollPos);
    CRect client;
    pane->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    // Pumping and scrolling have already painted the pane, so the earlier entries must go before
    // the one paint that is examined.
    pane->fills.clear();
    pane->PaintBar(&surface.Dc());
    const CRect tasks = pane->tasksRect;
    ASSERT_EQ(1u, pane->fills.size());
    EXPECT_EQ(CRect(tasks.left, tasks.top - 3 * pane->rowHeight, tasks.right, tasks.bottom), pane->fills[0]);
}

TEST_F(TasksPaneTest, DrawsAnOpenAndACollapsedGroup)
{
    Click(detailGroup->captionRect.CenterPoint());
    ASSERT_TRUE(detailGroup->isCollapsed);
    // The click left the pointer on the caption, which would be drawn highlighted; moving off it
    // lets both captions be compared in their normal look.
    Mouse(WM_MOUSEMOVE, CPoint(2, pane->tasksRect.bottom - 2));
    CRect client;
    pane->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    pane->PaintBar(&surface.Dc());
    EXPECT_TRUE(surface.SavePng("tasks_pane_open_and_collapsed"));

    // Sampled at an empty corner. The surface starts out filled with RGB(1, 2, 3), so any other
    // colour shows that the pane has painted there.
    const COLORREF background = surface.Color(pane->tasksRect.left + 2, pane->tasksRect.bottom - 2);
    EXPECT_NE(RGB(1, 2, 3), background);
    // Both captions are drawn over their whole rectangles, in a colour of their own.
    for (CLxTasksPaneGroup* group : {fileGroup, detailGroup}) {
        const CRect caption = group->captionRect;
        const COLORREF face = surface.Color(caption.left + 2, caption.top + 2);
        EXPECT_NE(background, face);
        // The colour near the corner must cover more than half of the caption, which leaves room
        // for the text and the button drawn over it.
        EXPECT_GT(surface.CountColor(caption, face), caption.Width() * caption.Height() / 2);
    }
    // The open group's tasks show their texts; nothing is drawn below the collapsed caption.
    const CRect open = Task(fileGroup, 0)->rect;
    EXPECT_GT(surface.CountOtherThan(open, background), 10);
    const CRect below(detailGroup->captionRect.left, detailGroup->captionRect.bottom + 1,
                      detailGroup->captionRect.right, detailGroup->captionRect.bottom + 40);
    EXPECT_EQ(0, surface.CountOtherThan(below, background));
    // The collapse buttons point different ways.
    auto button = [](const CRect& caption) {
        // The collapse button is the square at the right end of the caption, as wide as the
        // caption is high.
        return CRect(caption.right - caption.Height(), caption.top, caption.right, caption.bottom);
    };
    const CRect openButton = button(fileGroup->captionRect);
    const CRect closedButton = button(detailGroup->captionRect);
    // The squares are compared pixel by pixel at equal offsets, each difference adding one. More
    // than four are needed, so a few stray pixels do not pass for another direction.
    int differ = 0;
    for (int y = 0; y < openButton.Height(); ++y)
        for (int x = 0; x < openButton.Width(); ++x)
            differ += surface.Color(openButton.left + x, openButton.top + y) !=
                      surface.Color(closedButton.left + x, closedButton.top + y);
    EXPECT_GT(differ, 4);
}

// The pan gestures the system is asked for: the pane with scroll buttons wants two-finger panning with gutter and
// inertia; a toolbox, which switches its scroll buttons off, then blocks the pan gesture.
std::vector<std::pair<HWND, GESTURECONFIG>> g_panConfigs;

// Takes the place of the system call and copies the entries, since the array belongs to the
// caller. Entries for other gestures are skipped, and TRUE tells the caller that the setting was
// accepted.
BOOL WINAPI RecordPanConfig(HWND window, DWORD, UINT count, PGESTURECONFIG entries, UINT)
{
    for (UINT i = 0; i < count; ++i)
        if (entries[i].dwID == GID_PAN)
            g_panConfigs.emplace_back(window, entries[i]);
    return TRUE;
}

TEST_F(TasksPaneTest, AToolboxBlocksThePanGestureThatAPaneWithScrollButtonsWants)
{
    const CLxGestureManager::SetGestureConfigFn saved = g_gestureManager.setGestureConfig;
    // Replaced only while the toolbox is created, and restored before the first assertion, so a
    // failure cannot leave later tests calling the recorder.
    g_gestureManager.setGestureConfig = RecordPanConfig;
    g_panConfigs.clear();
    CLxToolBoxEx toolBox;
    const BOOL created = toolBox.CreatePaneAtRect(L"Toolbox", frame, CRect(0, 0, 200, 300), TRUE, 0x5009,
                                                  WS_CHILD | kBarAlignLeft, 0x20, 0x0F);
    g_gestureManager.setGestureConfig = saved;
    ASSERT_TRUE(created);
    const HWND window = toolBox.GetSafeHwnd();
    toolBox.DestroyWindow();
    ASSERT_EQ(2u, g_panConfigs.size());
    // The order is part of the check: the first request comes from the pane's creation, the second
    // from switching the scroll buttons off. The second blocks 0x1E, which is exactly 0x1A and
    // 0x04 of the first put together, and wants nothing.
    const struct {
        DWORD want;
        DWORD block;
    } expected[] = {{0x1A, 0x04}, {0, 0x1E}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(window, g_panConfigs[i].first) << i;
        EXPECT_EQ(expected[i].want, g_panConfigs[i].second.dwWant) << i;
        EXPECT_EQ(expected[i].block, g_panConfigs[i].second.dwBlock) << i;
    }
}

} // namespace

TEST(TasksPaneDocking, APaneThatWouldMoveWithTheMouseIsDraggedAsAnOutlineAndAToolboxKeepsItsMode)
{
    struct Case {
        int mode;
        int paneMode;
    };
    // The modes combine as flags. Whenever the immediate flag is present the pane turns to
    // outline, even when smart is set beside it; outline and smart alone are kept. The toolbox
    // returns each value as it was given.
    const Case cases[] = {{DockingModeImmediate, DockingModeOutline},
                          {DockingModeSmart | DockingModeImmediate, DockingModeOutline},
                          {DockingModeOutline, DockingModeOutline},
                          {DockingModeSmart, DockingModeSmart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CLxTasksPane pane;
        pane.SetDockingMode(c.mode);
        EXPECT_EQ(c.paneMode, pane.GetDockingMode());
        CLxToolBoxEx toolBox;
        toolBox.SetDockingMode(c.mode);
        EXPECT_EQ(c.mode, toolBox.GetDockingMode());
    }
}

TEST(TasksPaneRecentFiles, AnEntrysTitleIsItsFileTitleAndAnEmptyEntryLeavesTheTitle)
{
    CLxTasksPane pane;
    CRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.Add(L"C:\\mail\\inbox.mbox");
    ASSERT_FALSE(list[0].IsEmpty());
    wchar_t expected[512] = {};
    // The expected title comes from the system, because the user's Explorer setting decides
    // whether the extension is part of it. Hence the next check asks only that it begins with
    // "inbox".
    ASSERT_EQ(0, ::GetFileTitleW(list[0], expected, 512));
    EXPECT_EQ(0, CString(expected).Find(L"inbox"));

    CString title = L"unchanged";
    pane.GetRecentFileTitle(list, 0, title);
    EXPECT_EQ(CString(expected), title);
    // The list has room for four entries and only index 0 is filled: 1 and 3 are empty entries,
    // while 4 and -1 lie just outside the list. In all four cases the caller's text must be left
    // alone.
    for (int index : {1, 3, 4, -1}) {
        CString kept = L"unchanged";
        pane.GetRecentFileTitle(list, index, kept);
        EXPECT_EQ(CString(L"unchanged"), kept) << index;
    }
}

TEST(TasksPanePageAccess, APageIsAnExistingPageTabChildNamedByThePage)
{
    CLxTasksPanePage page(L"Search", nullptr);
    AccessibilityData data;
    // Stale text from an earlier query: the page has to clear fields it does not use, or a screen
    // reader would be given another item's help.
    data.help = L"left over";
    ASSERT_TRUE(page.SetAccData(nullptr, data));
    EXPECT_EQ(data.name, CString(L"Search"));
    EXPECT_EQ(data.role, ROLE_SYSTEM_PAGETAB);
    EXPECT_EQ(data.state, STATE_SYSTEM_DEFAULT);
    EXPECT_EQ(data.found, 1);
    EXPECT_TRUE(data.help.IsEmpty());
}
