// Tool bar customisation: the mode switch, the insertion index and mark, drops, separators by short drags,
// and moving buttons with Alt held through real input and OLE drag and drop.
#include "ToolbarFixture.h"

#include "framework/ErrorReport.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/docking/DockingLayer.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/ToolbarDragDrop.h"
#include "uilib/toolbars/ToolbarsLayer.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace {

// The Alt key alone would open the frame's system menu when released: the test frame takes no keyboard
// menu, so that no modal menu loop waits for a key.
class CustomizeFrame : public ToolbarFrame
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low four bits of wParam belong to Windows in WM_SYSCOMMAND, so they are masked off
        // before the comparison. Returning 0 here keeps the message from the default handling that
        // would start the menu loop.
        if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU)
            return 0;
        return ToolbarFrame::WindowProc(message, wParam, lParam);
    }
};

// A data object carrying one button's drag record.
class DraggedButtonData
{
public:
    // The source is created on the heap because it is reference counted; this object holds the
    // reference that comes with new until its destructor. The button is needed only while the
    // record is written.
    explicit DraggedButtonData(CLxToolbarButton& button) : m_source(new CLxButtonDataSource)
    {
        button.WriteToDataSource(*m_source);
    }
    ~DraggedButtonData() { m_source->Release(); }
    // A copy would release the same single reference a second time, so copying is ruled out.
    DraggedButtonData(const DraggedButtonData&) = delete;
    DraggedButtonData& operator=(const DraggedButtonData&) = delete;
    IDataObject* Get() { return m_source->GetDataObject(); }

private:
    CLxButtonDataSource* m_source;
};

// Presses and releases pass no point: Windows acts on the coordinates only together with
// MOUSEEVENTF_MOVE, so a press lands wherever the last DragPointerTo left the pointer.
INPUT DragMouseEvent(DWORD flags, CPoint screen = CPoint(0, 0))
{
    return ScreenMouseInput(flags, screen);
}

void SendDragInput(INPUT input)
{
    ::SendInput(1, &input, sizeof(INPUT));
}

// Absolute coordinates make the result independent of where the pointer was before and of the
// user's pointer speed.
void DragPointerTo(CPoint screen)
{
    SendDragInput(DragMouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen));
}

// Waits (on the input thread) for the UI thread to reach a state; FALSE when it never does.
BOOL WaitForDragStep(const std::function<bool()>& reached)
{
    // The deadline is taken once on entry, and the state is polled every 10 ms, so a quick step
    // costs little and a stuck one ends after kStateWaitMs.
    for (const ULONGLONG until = ::GetTickCount64() + kStateWaitMs; ::GetTickCount64() < until;) {
        if (reached())
            return TRUE;
        ::Sleep(10);
    }
    // One last look after the deadline, so that a state reached during the final sleep still
    // counts.
    return reached() ? TRUE : FALSE;
}

// Runs the thread's messages through the framework until the flag is set.
void PumpDragUntil(const std::atomic<bool>& done)
{
    // Longer than the input thread's own waits put together.
    for (const ULONGLONG until = ::GetTickCount64() + 4 * kStateWaitMs; !done.load() && ::GetTickCount64() < until;) {
        // OLE's drag loop is modal, so a single call here can last for a whole drag. The flag and
        // the deadline are looked at only between calls.
        PumpAppMessages();
        ::Sleep(5);
    }
}

// Bars: "bar" loaded from the main resource (add, export, separator, about, help) and "other" below it
// with the tools (one, two).
// A point on the bar, the index a dropped button takes there and the button edge its mark stands on.
struct DropCase
{
    // Names the case in failure messages, since all cases of a table run through the same lines.
    const char* what;
    CPoint point;
    // The place before which the button goes: 0 is in front of the first button, and the button
    // count is behind the last one, such as 5 on a bar of five.
    int index;
    // A client x on a horizontal bar, a client y on an upright one.
    int edge;
};

// Each case's drop index and its six-pixel mark: across the edge along the bar, over the buttons' breadth
// (the rows of a horizontal bar, the columns of an upright one) given by first.
void ExpectDropMarks(CLxToolBar& bar, const std::vector<DropCase>& cases, BOOL horizontal, const CRect& first)
{
    for (const DropCase& c : cases) {
        CRect marker;
        EXPECT_EQ(c.index, bar.FindDropIndex(c.point, marker)) << c.what;
        // Picks the extent along the bar, so that the same checks serve both directions.
        const int from = horizontal ? marker.left : marker.top;
        const int to = horizontal ? marker.right : marker.bottom;
        EXPECT_EQ(6, to - from) << c.what;
        // The edge has to lie within the mark, ends included, but not in its middle: for an edge
        // at 40 both 37 to 43 and 40 to 46 would pass.
        EXPECT_LE(from, c.edge) << c.what;
        EXPECT_GE(to, c.edge) << c.what;
        // Across the bar the mark must match the breadth of the given button exactly, even when
        // the tested point lay outside the bar.
        EXPECT_EQ(horizontal ? first.top : first.left, horizontal ? marker.top : marker.left) << c.what;
        EXPECT_EQ(horizontal ? first.bottom : first.right, horizontal ? marker.bottom : marker.right) << c.what;
    }
}

// Gives each test a shown frame with two bars. The customise mode, the selected bar and the drag
// source are static members of CLxToolBar shared by all bars, so SetUp and TearDown put them into
// a known state; otherwise one test's leftovers would decide the next one's result.
class ToolBarCustomizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LxRegisterDockingLayer();
        LxRegisterToolbarsLayer();
        InstallToolbarPalette();
        ResetToolBarStatics();
        CLxToolBar::AltCustomization = TRUE;
        CLxToolBar::AltDragActive = FALSE;
        CLxToolBar::SelectedToolBar = nullptr;
        frame.dockManager.AttachFrame(&frame);
        ASSERT_TRUE(frame.CreateHost(L"Customize", CRect(60, 60, 660, 420)));
        ASSERT_TRUE(Make(bar, 0xE800, IDR_MAINFRAME, 0));
        ASSERT_TRUE(Make(other, 0xE801, IDR_TOOLS, 60));
        frame.ShowForInput();
        // Lets the messages queued by showing the frame run before a test reads layouts or sends
        // input.
        PumpFor(100);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so either bar may have no window
        // yet.
        for (CLxToolBar* each : {&bar, &other}) {
            if (each->GetSafeHwnd() != nullptr)
                each->DestroyWindow();
        }
        CLxToolBar::AltCustomization = FALSE;
        ResetToolBarStatics();
        g_globalUiData.UpdateSysColors();
    }
    BOOL Make(CLxToolBar& made, UINT id, UINT resource, int top)
    {
        // The one-pixel rectangle is only a placeholder; Fit gives the bar its real size once the
        // buttons are loaded. The resource is loaded only if the window was made.
        if (!made.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), id) ||
            !made.LoadToolBar(resource))
            return FALSE;
        Fit(made, top);
        return TRUE;
    }
    static void Fit(CLxToolBar& made, int top)
    {
        // The 60 spare pixels leave empty bar to the right of the last button. The drop tests aim
        // 20 or 30 pixels past that button and need the point to be still on the bar.
        const CSize size = made.CalcLayout(0x02);
        made.SetWindowPos(nullptr, 0, top, size.cx + 60, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        // Has to follow the resize: the tests take their points from the buttons' m_rect, which
        // must fit the new size.
        made.AdjustLocations();
    }
    // Dispatches messages directly, without the framework's own message handling that
    // PumpDragUntil goes through.
    static void PumpFor(DWORD milliseconds)
    {
        // The unsigned difference of tick counts stays right when the counter wraps round, and the
        // do loop empties the queue at least once even for a time of 0.
        const DWORD start = ::GetTickCount();
        do {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(5);
        } while (::GetTickCount() - start < milliseconds);
    }
    static CPoint ScreenPoint(CLxToolBar& on, CPoint client)
    {
        // The point is passed by value, so the conversion changes only this copy and the caller
        // keeps its client point.
        on.ClientToScreen(&client);
        return client;
    }
    CPoint Centre(CLxToolBar& on, int index) { return ScreenPoint(on, on.GetButton(index)->m_rect.CenterPoint()); }
    ::testing::AssertionResult WaitForFrameInput() { return WaitForInputFocus(frame.GetSafeHwnd()); }

    // Presses the button with Alt (and Ctrl) held through real input, drags it to the target screen point and
    // lets go there (or presses Escape first); the UI thread runs the drag meanwhile. FALSE when a step of
    // the drag was never reached (a refused drag, starts FALSE, never starts its OLE part).
    BOOL AltDrag(CPoint from, CPoint to, BOOL withCtrl = FALSE, BOOL escape = FALSE, BOOL starts = TRUE)
    {
        // Both flags are shared by the two threads. The lambda captures them and the arguments by
        // reference, so this function must not return before the input thread is joined.
        std::atomic<bool> done{false};
        std::atomic<bool> ok{true};
        std::thread input([&] {
            auto step = [&](const std::function<bool()>& reached) {
                // A failure sticks: later waits are skipped, which bounds the total time, but the
                // thread still runs to its end and lets go of the mouse button and keys it
                // pressed.
                if (ok && !WaitForDragStep(reached))
                    ok = false;
            };
            DragPointerTo(from);
            // Alt has to be down before the mouse button, because the bar decides at the press
            // whether this is an Alt drag.
            SendDragInput(KeyInput(VK_MENU, FALSE));
            if (withCtrl)
                SendDragInput(KeyInput(VK_CONTROL, FALSE));
            ::Sleep(30);
            SendDragInput(DragMouseEvent(MOUSEEVENTF_LEFTDOWN));
            // Moving on before the UI thread has handled the press could take the pointer off the
            // button too early.
            step([] { return CLxToolBar::AltDragActive != FALSE; });
            // Out of the pressed button, then on to the target in steps while OLE tracks the pointer.
            for (int i = 1; i <= 8 && ok; ++i) {
                // Multiplying before dividing makes the eighth step land exactly on the target.
                // From x 100 to x 180 the stops are 110, 120 and so on up to 180.
                DragPointerTo(from + CSize((to.x - from.x) * i / 8, (to.y - from.y) * i / 8));
                ::Sleep(40);
            }
            // A click without a move and a refused drag never set dragStarted, so waiting for it
            // would fail the whole drag.
            if (from != to && starts)
                step([] { return CLxToolBar::DropSource.dragStarted != FALSE; });
            // One pixel beside the target and back again: the pointer really moves just before the
            // release, so the last position OLE is told about is the target itself.
            DragPointerTo(to + CSize(1, 0));
            ::Sleep(60);
            DragPointerTo(to);
            ::Sleep(100);
            if (escape) {
                // Escape with Alt held would be a system key: Alt goes first, the drag goes on without it.
                SendDragInput(KeyInput(VK_MENU, TRUE));
                SendDragInput(KeyInput(VK_ESCAPE, FALSE));
                SendDragInput(KeyInput(VK_ESCAPE, TRUE));
                ::Sleep(100);
            }
            // Sent after Escape as well, because the button is still down as far as Windows is
            // concerned.
            SendDragInput(DragMouseEvent(MOUSEEVENTF_LEFTUP));
            // Ctrl may come up only after the drag has ended: it is what makes the drop a copy,
            // and releasing it earlier could turn the copy into a move.
            step([] { return CLxToolBar::AltDragActive == FALSE; });
            if (withCtrl)
                SendDragInput(KeyInput(VK_CONTROL, TRUE));
            SendDragInput(KeyInput(VK_MENU, TRUE));
            ::Sleep(50);
            // Set last, after every key is up, because it ends the pumping on the UI thread.
            done = true;
        });
        PumpDragUntil(done);
        // Needed also when the pump ran into its time limit: destroying a thread object that is
        // still joinable would end the program.
        input.join();
        // Handles what the last key releases left in the queue, so that the caller checks a
        // settled state.
        PumpFor(50);
        return ok;
    }

    // Declared before the bars and therefore destroyed after them.
    CustomizeFrame frame;
    CLxToolBar bar;
    CLxToolBar other;
    // The commands as loaded from the resource, in the form BarCommands answers; 0 stands for a
    // separator.
    const std::vector<UINT> mainIds{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_HELP};
    const std::vector<UINT> toolIds{ID_TOOL_ONE, ID_TOOL_TWO};
};

} // namespace

TEST_F(ToolBarCustomizeTest, SetCustomizeMode_AnswersWhetherTheModeChangedAndClearsEachBarsState)
{
    // Gives the bar a selected and a pressed button, so that the -1 expected below can come only
    // from the mode switch.
    bar.SetSelectedIndex(1);
    bar.SetPressedIndex(3);
    EXPECT_FALSE(CLxToolBar::SetCustomizeMode(FALSE)) << "already off";
    EXPECT_TRUE(CLxToolBar::SetCustomizeMode(TRUE));
    EXPECT_TRUE(CLxToolBar::CustomizeModeActive);
    EXPECT_EQ(-1, bar.GetSelectedIndex());
    EXPECT_EQ(-1, bar.GetPressedIndex());
    EXPECT_FALSE(CLxToolBar::SetCustomizeMode(TRUE)) << "already on";
    CLxToolBar::SelectedToolBar = &other;
    EXPECT_TRUE(CLxToolBar::SetCustomizeMode(FALSE));
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive);
    EXPECT_EQ(nullptr, CLxToolBar::SelectedToolBar) << "leaving the mode drops the selected bar";
}

TEST_F(ToolBarCustomizeTest, FindDropIndex_GivesTheInsertionPlaceAndASixPixelMark)
{
    const CRect add = bar.GetButton(0)->m_rect;
    const CRect about = bar.GetButton(3)->m_rect;
    const CRect help = bar.GetButton(4)->m_rect;
    // The half of the button under the point decides. The left half gives the button's own index,
    // the right half the next one: about has index 3, so three pixels inside its left edge gives
    // 3. One pixel before help.right is still inside help, as the right side of a CRect is
    // exclusive.
    const std::vector<DropCase> cases = {
        {"left half of the first button", CPoint(add.left + 2, add.CenterPoint().y), 0, add.left},
        {"right half of the first button", CPoint(add.right - 2, add.CenterPoint().y), 1, add.right},
        {"left half of about", CPoint(about.left + 3, about.CenterPoint().y), 3, about.left},
        {"right half of help", CPoint(help.right - 1, help.CenterPoint().y), 5, help.right},
        {"right of every button", CPoint(help.right + 20, help.CenterPoint().y), 5, help.right},
        {"above the bar counts as its top", CPoint(about.left + 3, -10), 3, about.left},
    };
    ExpectDropMarks(bar, cases, TRUE, add);
    CRect marker;
    // Unlike a point above the bar, which is moved to its top, a point below the rows finds no
    // place and leaves the mark empty.
    EXPECT_EQ(-1, bar.FindDropIndex(CPoint(add.left, add.bottom + 200), marker)) << "below every row";
    EXPECT_TRUE(marker.IsRectEmpty());
}

TEST_F(ToolBarCustomizeTest, FindDropIndex_NeverPlacesAfterTheCustomiseButton)
{
    bar.EnableCustomizeButton(TRUE, 33999, L"Customize");
    Fit(bar, 0);
    // The count includes the customise button, which stands last. With five loaded buttons it is
    // 6, and the answer 5 places a dropped button in front of the customise button, even from its
    // own right half.
    const int count = bar.GetCount();
    const CRect last = bar.GetCustomizeButton()->m_rect;
    CRect marker;
    EXPECT_EQ(count - 1, bar.FindDropIndex(CPoint(last.right + 30, last.CenterPoint().y), marker));
    EXPECT_EQ(count - 1, bar.FindDropIndex(CPoint(last.right - 1, last.CenterPoint().y), marker));
}

TEST_F(ToolBarCustomizeTest, DragOver_ShowsTheInsertionMarkOnlyWhereTheBarTakesTheButton)
{
    // Setting the flag directly turns the mode on without the clearing that SetCustomizeMode does
    // on each bar.
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxToolbarButton dragged(ID_TOOL_ONE, -1, L"One", FALSE, FALSE);
    DraggedButtonData data(dragged);
    const CRect about = bar.GetButton(3)->m_rect;
    const CPoint point(about.left + 2, about.CenterPoint().y);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), bar.OnDragEnter(data.Get(), MK_LBUTTON, point));
    EXPECT_EQ(3, bar.GetDropMarkerIndex());
    EXPECT_FALSE(CLxToolBar::DropSource.showDeleteCursor) << "over a bar the delete cursor goes";
    // The same point with Ctrl in the key state: the effect follows the keys of each call, not
    // those at entry.
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), bar.OnDragOver(data.Get(), MK_LBUTTON | MK_CONTROL, point));

    // The mark: two-pixel lines in the bar's text colour across the edge and along its ends.
    CRect client;
    bar.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    // Draws the bar into a memory surface, so the colours read below do not depend on what covers
    // the window on the screen.
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect mark = bar.GetDropMarkerRect();
    // In a mark six pixels wide the centre is the right one of the two middle columns: from 37 to
    // 43 it is 40, so the upright is looked for in columns 39 and 40.
    const int x = mark.CenterPoint().x;
    EXPECT_EQ(ToolbarPalette::barText, surface.Color(x, mark.CenterPoint().y)) << "the upright";
    EXPECT_EQ(ToolbarPalette::barText, surface.Color(x - 1, mark.CenterPoint().y));
    EXPECT_EQ(ToolbarPalette::barText, surface.Color(mark.left, mark.top)) << "the top end";
    EXPECT_EQ(ToolbarPalette::barText, surface.Color(mark.right - 1, mark.bottom - 1)) << "the bottom end";
    EXPECT_NE(ToolbarPalette::barText, surface.Color(mark.left, mark.CenterPoint().y)) << "open at the sides";

    bar.OnDragLeave();
    EXPECT_EQ(-1, bar.GetDropMarkerIndex());
    EXPECT_TRUE(bar.GetDropMarkerRect().IsRectEmpty());
    EXPECT_TRUE(CLxToolBar::DropSource.showDeleteCursor);
    TestSurface after(client.Width(), client.Height());
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(after.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_NE(ToolbarPalette::barText, after.Color(x, mark.top + 3)) << "the mark is gone";
}

TEST_F(ToolBarCustomizeTest, DragOver_RefusesLockedBarsAndForeignData)
{
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxToolbarButton dragged(ID_TOOL_ONE, -1, L"One", FALSE, FALSE);
    DraggedButtonData data(dragged);
    // A data source without a button record, standing for data dragged from elsewhere.
    CLxButtonDataSource* empty = new CLxButtonDataSource;
    const CPoint point = bar.GetButton(3)->m_rect.TopLeft() + CSize(2, 2);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), bar.OnDragEnter(empty->GetDataObject(), MK_LBUTTON, point));
    empty->Release();
    CLxToolBar locked;
    ASSERT_TRUE(locked.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE802));
    // The last argument loads the bar locked. The data offered to it below is valid, so only the
    // lock can be the reason for the refusal.
    ASSERT_TRUE(locked.LoadToolBar(IDR_TOOLS, 0, 0, TRUE));
    Fit(locked, 120);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), locked.OnDragEnter(data.Get(), MK_LBUTTON, CPoint(5, 5)));
    EXPECT_EQ(-1, locked.GetDropMarkerIndex()) << "no mark on a locked bar";
    // Calls the drop although the entry was refused, to show that the drop itself turns the button
    // away too.
    EXPECT_FALSE(locked.OnDrop(data.Get(), DROPEFFECT_MOVE, CPoint(5, 5)));
    EXPECT_EQ(toolIds, BarCommands(locked));
}

TEST_F(ToolBarCustomizeTest, Drop_InsertsACopyOfTheDraggedRecordAtTheMark)
{
    CLxToolBar::CustomizeModeActive = TRUE;
    CLxToolbarButton dragged(ID_TOOL_TWO, -1, L"Two\tCtrl+2", FALSE, FALSE);
    DraggedButtonData data(dragged);
    const CRect about = bar.GetButton(3)->m_rect;
    const CPoint point(about.left + 2, about.CenterPoint().y);
    // The drop goes to the place of the current mark, so the entry that sets the mark must come
    // first.
    bar.OnDragEnter(data.Get(), MK_LBUTTON, point);
    ASSERT_TRUE(bar.OnDrop(data.Get(), DROPEFFECT_COPY, point));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_TOOL_TWO, ID_APP_ABOUT, ID_HELP}),
              BarCommands(bar));
    EXPECT_EQ(L"Two", bar.GetButton(3)->m_strText) << "the shortcut text stays behind";
    EXPECT_EQ(-1, bar.GetDropMarkerIndex());
    // The first drop used up the mark, so the same call now finds no place and inserts nothing.
    EXPECT_FALSE(bar.OnDrop(data.Get(), DROPEFFECT_COPY, point)) << "no mark, no drop";
}

TEST_F(ToolBarCustomizeTest, ShortDragsAlongTheBarAddAndRemoveTheSeparatorBeforeTheButton)
{
    // Kept as a pointer because a separator put in before the button moves its index from 4 to 5.
    CLxToolbarButton* help = bar.GetButton(4);
    const CPoint start = help->m_rect.CenterPoint();
    struct Case
    {
        const char* what;
        int dx;
        std::vector<UINT> ids;
        bool staysSelected;
    };
    // Every drag of six pixels or more clears the selection, also when the separators stay as they are.
    const Case cases[] = {
        {"under six pixels", 5, mainIds, true},
        {"forward", 8, {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, 0, ID_HELP}, false},
        {"forward again keeps one", 8, {ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, 0, ID_HELP}, false},
        {"back", -8, mainIds, false},
        {"back again without a separator", -8, mainIds, false},
    };
    // The cases build on each other: each one starts from the separators the case before it left,
    // so their order matters.
    for (const Case& c : cases) {
        const int selected = bar.ButtonToIndex(help);
        bar.SetSelectedIndex(selected);
        // The start point stays the same although the button moves with the separators; the
        // expected results depend only on the distance and direction between the two points.
        bar.InsertOrRemoveSeparatorByDrag(help, start, start + CSize(c.dx, 0));
        EXPECT_EQ(c.ids, BarCommands(bar)) << c.what;
        EXPECT_EQ(c.staysSelected ? selected : -1, bar.GetSelectedIndex()) << c.what;
    }
    bar.SetSelectedIndex(0);
    bar.InsertOrRemoveSeparatorByDrag(bar.GetButton(0), start, start + CSize(20, 0));
    EXPECT_EQ(mainIds, BarCommands(bar)) << "nothing goes before the first button";
    EXPECT_EQ(0, bar.GetSelectedIndex()) << "the first button stays selected";
}

TEST_F(ToolBarCustomizeTest, AltDrag_MovesAButtonWithinTheBar)
{
    ASSERT_TRUE(WaitForFrameInput());
    const CRect about = bar.GetButton(3)->m_rect;
    // The right half of about means insertion index 4. Taking the dragged button away from index 0
    // moves the rest down by one, so it ends at index 3, between about and help.
    const CPoint target = ScreenPoint(bar, CPoint(about.right - 3, about.CenterPoint().y));
    ASSERT_TRUE(AltDrag(Centre(bar, 0), target));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_MAILBOX_ADD, ID_HELP}), BarCommands(bar));
    EXPECT_EQ(toolIds, BarCommands(other));
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive) << "the drag switched the mode on for its time only";
    EXPECT_FALSE(CLxToolBar::AltDragActive);
    EXPECT_EQ(nullptr, CLxToolBar::SelectedToolBar);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(ToolBarCustomizeTest, AltDrag_MovesAButtonToAnotherBarOrCopiesItWithCtrl)
{
    ASSERT_TRUE(WaitForFrameInput());
    const CRect two = other.GetButton(1)->m_rect;
    // Help lands behind two, at index 2 of the other bar, and leaves its own bar.
    ASSERT_TRUE(AltDrag(Centre(bar, 4), ScreenPoint(other, CPoint(two.right - 3, two.CenterPoint().y))));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT}), BarCommands(bar));
    EXPECT_EQ((std::vector<UINT>{ID_TOOL_ONE, ID_TOOL_TWO, ID_HELP}), BarCommands(other));

    // Read only now, because the first drag changed the other bar.
    const CRect one = other.GetButton(0)->m_rect;
    ASSERT_TRUE(AltDrag(Centre(bar, 0), ScreenPoint(other, CPoint(one.left + 3, one.CenterPoint().y)), TRUE));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT}), BarCommands(bar))
        << "a copy leaves the source whole";
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, ID_TOOL_ONE, ID_TOOL_TWO, ID_HELP}), BarCommands(other));
}

TEST_F(ToolBarCustomizeTest, AltDrag_OffEveryBarRemovesTheButtonAndEscapeKeepsIt)
{
    ASSERT_TRUE(WaitForFrameInput());
    CRect client;
    frame.GetClientRect(client);
    // Twenty pixels above the lower edge of the frame's client area, clear of both bars, which
    // stand at the top.
    CPoint away(client.CenterPoint().x, client.bottom - 20);
    frame.ClientToScreen(&away);
    // The cancelled drag comes first: it must leave the bar whole, so the second drag can take the
    // same button from the same place.
    ASSERT_TRUE(AltDrag(Centre(bar, 1), away, FALSE, TRUE));
    EXPECT_EQ(mainIds, BarCommands(bar)) << "Escape cancels the drag";
    ASSERT_TRUE(AltDrag(Centre(bar, 1), away));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_ADD, 0, ID_APP_ABOUT, ID_HELP}), BarCommands(bar));
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive);
}

TEST_F(ToolBarCustomizeTest, AltDrag_WithoutOleKeepsTheButtonAndSaysWhyAndMovesItOnceOleIsThere)
{
    ASSERT_TRUE(WaitForFrameInput());
    // The bars are made again as in a program that has not initialised OLE.
    for (CLxToolBar* each : {&bar, &other})
        each->DestroyWindow();
    // Must exist before the bars are made again, so that their creation finds OLE not ready.
    WithoutOle noOle;
    ASSERT_FALSE(AfxOleIsReady());
    ASSERT_TRUE(Make(bar, 0xE800, IDR_MAINFRAME, 0));
    ASSERT_TRUE(Make(other, 0xE801, IDR_TOOLS, 60));
    PumpFor(50);
    CRect client;
    frame.GetClientRect(client);
    CPoint away(client.CenterPoint().x, client.bottom - 20);
    frame.ClientToScreen(&away);
    const CRect export_ = bar.GetButton(1)->m_rect;
    struct Case {
        const char* name;
        CPoint to;
    };
    const Case cases[] = {
        {"a few pixels along its own bar", ScreenPoint(bar, CPoint(export_.right + 4, export_.CenterPoint().y))},
        {"off every bar", away},
    };
    for (const Case& c : cases) {
        const int reports = AfxCaughtErrorCount();
        // The last argument says that the OLE part never starts; AltDrag then waits only for the
        // Alt drag to begin and end.
        ASSERT_TRUE(AltDrag(Centre(bar, 1), c.to, FALSE, FALSE, FALSE)) << c.name;
        EXPECT_EQ(mainIds, BarCommands(bar)) << c.name << ": the button stays";
        EXPECT_EQ(toolIds, BarCommands(other)) << c.name;
        // Exactly one report for each drag, counted from the value taken just before it.
        EXPECT_EQ(reports + 1, AfxCaughtErrorCount()) << c.name << ": the refusal is reported";
        EXPECT_NE(std::string::npos, AfxLastCaughtError().find("AfxOleInit")) << AfxLastCaughtError();
        EXPECT_FALSE(CLxToolBar::CustomizeModeActive) << c.name;
        EXPECT_FALSE(CLxToolBar::AltDragActive) << c.name;
    }
    // OLE initialised after the bars were made: the first drag registers their drop targets and runs.
    noOle.Restore();
    ASSERT_TRUE(AfxOleIsReady());
    const CRect about = bar.GetButton(3)->m_rect;
    ASSERT_TRUE(AltDrag(Centre(bar, 0), ScreenPoint(bar, CPoint(about.right - 3, about.CenterPoint().y))));
    EXPECT_EQ((std::vector<UINT>{ID_MAILBOX_EXPORT, 0, ID_APP_ABOUT, ID_MAILBOX_ADD, ID_HELP}), BarCommands(bar));
}

TEST_F(ToolBarCustomizeTest, AltClick_WithoutMovingSelectsNothingAndRunsNoCommand)
{
    ASSERT_TRUE(WaitForFrameInput());
    // AltDrag still moves the pointer one pixel aside and back before the release, so this also
    // shows that such a small move remains a click.
    ASSERT_TRUE(AltDrag(Centre(bar, 3), Centre(bar, 3)));
    EXPECT_EQ(mainIds, BarCommands(bar));
    EXPECT_FALSE(CLxToolBar::AltDragActive);
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive);
}

TEST_F(ToolBarCustomizeTest, DropSource_ShowsTheLibraryCursorOfEachEffectAndFreesThem)
{
    HCURSOR copy = nullptr;
    {
        // The inner block ends the source's life before the last check of the test.
        CLxToolbarDropSource source;
        // The cursors are checked only after this call, which also marks the drag as started.
        source.OnBeginDrag();
        EXPECT_TRUE(source.dragStarted);
        ASSERT_NE(nullptr, source.copyCursor);
        ASSERT_NE(nullptr, source.moveCursor);
        ASSERT_NE(nullptr, source.deleteCursor);
        copy = source.copyCursor;
        ICONINFO info = {};
        // GetIconInfo hands over new bitmaps, which the caller has to delete. The colour bitmap is
        // null for a black and white cursor.
        ASSERT_TRUE(::GetIconInfo(copy, &info));
        EXPECT_EQ(0u, info.xHotspot) << "the arrow's tip";
        EXPECT_EQ(0u, info.yHotspot);
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        struct Case
        {
            DWORD effect;
            HCURSOR cursor;
        };
        for (const Case& c : {Case{DROPEFFECT_COPY, source.copyCursor}, Case{DROPEFFECT_MOVE, source.moveCursor},
                              Case{DROPEFFECT_NONE, source.deleteCursor}}) {
            // S_OK tells OLE that the source has set the cursor itself; otherwise OLE would show
            // its own cursors.
            EXPECT_EQ(S_OK, source.GiveFeedback(c.effect)) << c.effect;
            EXPECT_EQ(c.cursor, ::GetCursor()) << c.effect;
        }
        EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, MK_LBUTTON));
        EXPECT_TRUE(source.escapePressed);
        // The flag follows the latest call, so an Escape seen earlier does not stay behind.
        EXPECT_EQ(S_OK, source.QueryContinueDrag(FALSE, MK_LBUTTON));
        EXPECT_FALSE(source.escapePressed);
        // No mouse button left in the key state means that the user let go, which asks for the
        // drop.
        EXPECT_EQ(DRAGDROP_S_DROP, source.QueryContinueDrag(FALSE, 0));
    }
    ICONINFO gone = {};
    // The copied handle must be dead by now, since the source went out of scope with the block
    // above.
    EXPECT_FALSE(::GetIconInfo(copy, &gone)) << "the source destroys its cursors";
}

TEST_F(ToolBarCustomizeTest, AltPressOnALockedBar_IsAnOrdinaryPress)
{
    ASSERT_TRUE(WaitForFrameInput());
    CLxToolBar locked;
    ASSERT_TRUE(locked.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE802));
    ASSERT_TRUE(locked.LoadToolBar(IDR_TOOLS, 0, 0, TRUE));
    Fit(locked, 120);
    SendDragInput(KeyInput(VK_MENU, FALSE));
    // A negative value means the key is down at this moment. Without this check the test could
    // pass merely because Alt never arrived.
    ASSERT_LT(::GetAsyncKeyState(VK_MENU), 0);
    const CPoint centre = locked.GetButton(0)->m_rect.CenterPoint();
    locked.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_FALSE(CLxToolBar::AltDragActive);
    EXPECT_EQ(nullptr, CLxToolBar::SelectedToolBar);
    EXPECT_EQ(nullptr, locked.GetDragButton());
    EXPECT_EQ(-1, locked.GetSelectedIndex());
    // Completes the press with a release at the same point, so that the bar is not left with a
    // pressed button.
    locked.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    SendDragInput(KeyInput(VK_MENU, TRUE));
    PumpFor(50);
    EXPECT_EQ(-1, locked.GetPressedIndex());
    EXPECT_EQ(toolIds, BarCommands(locked));
}

TEST_F(ToolBarCustomizeTest, AltPressWithoutTheMouseButtonDown_EndsAsAClickInsteadOfWaiting)
{
    ASSERT_TRUE(WaitForFrameInput());
    SendDragInput(KeyInput(VK_MENU, FALSE));
    ASSERT_LT(::GetAsyncKeyState(VK_MENU), 0);
    const CPoint centre = bar.GetButton(3)->m_rect.CenterPoint();
    // A press message with no button held: the drag gives up at once.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    SendDragInput(KeyInput(VK_MENU, TRUE));
    PumpFor(50);
    // With no mouse button really down there is nothing to wait for, so neither the OLE part nor
    // the customise mode may be left on.
    EXPECT_FALSE(CLxToolBar::DropSource.dragStarted);
    EXPECT_FALSE(CLxToolBar::AltDragActive);
    EXPECT_FALSE(CLxToolBar::CustomizeModeActive);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ(mainIds, BarCommands(bar));
}

namespace {

// A button that may be made wider by dragging its right edge; it records the widths it is given.
class StretchTestButton : public CLxToolbarButton
{
    DECLARE_DYNCREATE(StretchTestButton)
public:
    StretchTestButton() : CLxToolbarButton(ID_FILE_NEW, -1, L"Wide", FALSE, FALSE) { m_showText = TRUE; }
    BOOL CanBeStretched() const override { return TRUE; }
    // Only records the width and leaves the button's rectangle alone, so a case sees exactly the
    // values the bar passed on.
    void OnWidthChanged(int width) override { widths.push_back(width); }
    // Null unless a test sets it, so the button counts as a plain one by default.
    HWND GetControlHwnd() const override { return control; }
    std::vector<int> widths;
    HWND control = nullptr;
};
IMPLEMENT_DYNCREATE(StretchTestButton, CLxToolbarButton)

} // namespace

TEST_F(ToolBarCustomizeTest, CustomizeClicks_MoveTheSelectionBetweenBars)
{
    CLxToolBar::SetCustomizeMode(TRUE);
    // Sends the messages straight to the bar, with press and release at one point; the real
    // pointer and keys play no part.
    auto click = [](CLxToolBar& on, CPoint point) {
        on.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        on.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    };
    click(bar, bar.GetButton(1)->m_rect.CenterPoint());
    EXPECT_EQ(1, bar.GetSelectedIndex());
    EXPECT_EQ(&bar, CLxToolBar::SelectedToolBar);
    click(other, other.GetButton(0)->m_rect.CenterPoint());
    EXPECT_EQ(0, other.GetSelectedIndex());
    EXPECT_EQ(-1, bar.GetSelectedIndex()) << "the other bar lost its selection";
    EXPECT_EQ(&other, CLxToolBar::SelectedToolBar);
    EXPECT_EQ(toolIds, BarCommands(other)) << "a click is no drag";
    other.ShowWindow(SW_HIDE);
    EXPECT_EQ(nullptr, CLxToolBar::SelectedToolBar) << "a hidden bar gives up the selection";
    EXPECT_EQ(-1, other.GetSelectedIndex());
    CLxToolBar::SetCustomizeMode(FALSE);
}

TEST_F(ToolBarCustomizeTest, DraggingTheRightEdgeOfAStretchableButtonGivesItANewWidth)
{
    auto* wide = new StretchTestButton;
    ASSERT_EQ(5, bar.InsertButton(wide));
    // The new button needs a layout before its rectangle can be read below.
    Fit(bar, 0);
    CLxToolBar::SetCustomizeMode(TRUE);
    const CRect rect = wide->m_rect;
    struct Case
    {
        const char* what;
        int releaseX;
        BOOL cancel;
        std::vector<int> widths;
    };
    // The width runs from the button's left edge to the release point, and a change under six
    // pixels is ignored. A button 40 wide released 30 past its right edge becomes 70; one released
    // 3 past its left edge would be 3 wide, and such a width is refused.
    const Case cases[] = {
        {"under six pixels from the old edge", rect.right + 4, FALSE, {}},
        {"thirty pixels wider", rect.right + 30, FALSE, {rect.Width() + 30}},
        {"cancelled", rect.right + 50, TRUE, {}},
        {"narrower than five pixels", rect.left + 3, FALSE, {}},
        {"seven pixels wider", rect.right + 7, FALSE, {rect.Width() + 7}},
        {"seven pixels narrower", rect.right - 7, FALSE, {rect.Width() - 7}},
        {"five pixels narrower", rect.right - 5, FALSE, {}},
    };
    // A button that hosts a control measures from its own edges too, not from the grown drag frame's.
    HWND control = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, bar.GetSafeHwnd(), nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, control);
    for (const BOOL hosts : {FALSE, TRUE}) {
        wide->control = hosts ? control : nullptr;
        SCOPED_TRACE(hosts ? "hosting a control" : "plain");
        for (const Case& c : cases) {
            wide->widths.clear();
            // Puts the old edges back, so that every case measures from the same rectangle.
            wide->m_rect = rect;
            // Two pixels inside the right edge. This offset is not added to the result: a release
            // at right + 30 gives 30 more, not 32.
            const CPoint grip(rect.right - 2, rect.CenterPoint().y);
            bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
            ASSERT_TRUE(bar.IsStretching()) << c.what;
            EXPECT_EQ(&bar, CWnd::GetCapture()) << c.what;
            bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.releaseX, grip.y));
            if (c.cancel)
                bar.SendMessage(WM_CANCELMODE);
            else
                bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.releaseX, grip.y));
            EXPECT_FALSE(bar.IsStretching()) << c.what;
            EXPECT_EQ(nullptr, CWnd::GetCapture()) << c.what;
            EXPECT_EQ(c.widths, wide->widths) << c.what;
        }
    }
    // Cleared before the window is destroyed, so that the button never answers a dead handle.
    wide->control = nullptr;
    ::DestroyWindow(control);
    CLxToolBar::SetCustomizeMode(FALSE);
}

TEST_F(ToolBarCustomizeTest, FindDropIndex_OnAnUprightBarMarksTopAndBottomEdges)
{
    bar.SetCurrentAlignment(0x1000);
    ASSERT_FALSE(bar.IsHorizontal());
    // The layout is asked for anew because the size differs for an upright bar; the 40 spare
    // pixels leave empty bar below the last button.
    const CSize size = bar.CalcLayout(0x00);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy + 40, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    const CRect add = bar.GetButton(0)->m_rect;
    const CRect about = bar.GetButton(3)->m_rect;
    const CRect help = bar.GetButton(4)->m_rect;
    // The bottom of a CRect is exclusive, so about may start exactly at add.bottom and still stand
    // below it.
    ASSERT_GT(about.top, add.bottom - 1) << "the buttons stand one above the other";
    const std::vector<DropCase> cases = {
        {"upper half of the first button", CPoint(add.CenterPoint().x, add.top + 2), 0, add.top},
        {"lower half of about", CPoint(about.CenterPoint().x, about.bottom - 2), 4, about.bottom},
        {"lower half of help", CPoint(help.CenterPoint().x, help.bottom - 1), 5, help.bottom},
    };
    ExpectDropMarks(bar, cases, FALSE, add);
    CRect marker;
    // The point is within the spare height and still finds no place, whereas on a horizontal bar a
    // point past the last button gives the place behind it.
    EXPECT_EQ(-1, bar.FindDropIndex(CPoint(help.CenterPoint().x, help.bottom + 20), marker)) << "below the buttons";
    EXPECT_TRUE(marker.IsRectEmpty());
}
