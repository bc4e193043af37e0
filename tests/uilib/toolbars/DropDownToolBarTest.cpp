// Tests of the drop-down button: a held press opens its palette in a popup frame, the choice becomes its command.
#include "ToolbarFixture.h"
#include "HostedButtonFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/DropDownToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

// A frame that enables every command but the disabled ones and keeps the ids of the commands posted to it.
class PaletteFrame : public ToolbarFrame {
public:
    // Filled in order of arrival, so a test that compares the whole list also notices a command
    // that ran twice or an extra one after the expected one.
    std::vector<UINT> commands;
    // Empty unless a test fills it, which leaves every command enabled; OnCmdMsg looks each id up
    // here when its state is asked for.
    std::vector<UINT> disabled;

protected:
    // A bar sends its button's command; the palette posts its own.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // For WM_COMMAND a non-zero lParam is the handle of the control that sent it; such
        // messages go on to the base frame and are not recorded here.
        if (lParam != 0)
            return ToolbarFrame::OnCommand(wParam, lParam);
        // The low word of wParam is the command id; the high word, a notification code, is
        // dropped.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // MFC asks for a command's state with this code and passes a CCmdUI in extra. Returning
        // TRUE ends the routing, so the default that disables a command without a handler does not
        // apply and the tests need no handlers for the ids they use.
        if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr) {
            // find returns end() for an id that is not listed, and the comparison then enables it.
            // With disabled = {ID_FILE_OPEN}, ID_FILE_OPEN is found, the comparison is false and
            // only that command is disabled.
            static_cast<CCmdUI*>(extra)->Enable(std::find(disabled.begin(), disabled.end(), id) == disabled.end());
            return TRUE;
        }
        return ToolbarFrame::OnCmdMsg(id, code, extra, info);
    }
};

// A window that is no frame and answers the update of the commands it is asked for, disabling ID_FILE_OPEN.
class UpdatePanel : public CWnd {
public:
    // Ids in the order they were asked for, repeats included, so the test can check the order and
    // that each command is asked for once.
    std::vector<UINT> asked;

protected:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr) {
            // Recorded before the answer and for every update request, so the list also holds the
            // id that is then disabled.
            asked.push_back(id);
            static_cast<CCmdUI*>(extra)->Enable(id != ID_FILE_OPEN);
            return TRUE;
        }
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
};

// A palette whose commands go to its owner itself, not to the owner's frame.
class OwnerRoutedPalette : public CLxDropDownToolBar {
public:
    // Changes the flag alone; the owner still has to be set with SetOwner, which the test does
    // first.
    void RouteToOwner() { m_commandsToFrame = FALSE; }
};

// Fixture with a real frame, a hidden palette and a bar that each test creates when it needs one.
// The mouse helpers drive the system's own cursor and input stream, so these tests need an
// interactive desktop, and other mouse activity during a run can disturb them.
class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolBarStatics();
        InstallToolbarPalette();
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        // SendInput delivers mouse events to whatever window lies under the cursor, so the frame
        // must be visible and in front before a test moves the mouse over the bar.
        frame.SetForegroundWindow();
        // Created without WS_VISIBLE: the palette itself stays hidden and serves as the source of
        // the buttons that the popup frame shows.
        ASSERT_TRUE(palette.CreateBar(&frame, WS_CHILD | 0x2000, 0xE810));
        ASSERT_TRUE(palette.LoadToolBar(IDR_MENUIMAGES));
        Pump(40);
    }
    void TearDown() override
    {
        // The loop variable hides the member of the same name only inside the body; in the braces
        // &bar still means the member. The cast gives both entries one type, which the braced list
        // needs.
        for (CLxToolBar* bar : {&bar, static_cast<CLxToolBar*>(&palette)}) {
            // A test may never have created the bar, or may have destroyed it already, so a
            // missing window is skipped.
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        // The frame goes after the two bars, which are its child windows; the other way round it
        // would destroy their windows with its own.
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        // Messages still queued from the test are handled here, before the shared state is reset
        // for the next one.
        PumpAppMessages(20);
        ResetToolBarStatics();
        g_globalUiData.UpdateSysColors();
    }

    // A bar at the frame's top-left, horizontal or vertical, holding a plain button and the drop-down button.
    CLxDropDownToolbarButton* CreateBar(BOOL horizontal, int x = 0, int y = 0)
    {
        const DWORD align = horizontal ? 0x2000 : 0x1000;
        if (!bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | align | 0x0F00, CRect(1, 1, 1, 1), 0xE801))
            return nullptr;
        bar.InsertButtonCopy(CLxToolbarButton(ID_APP_ABOUT, -1, L"About"));
        // The bar keeps an object of its own, found again by index below. The prototype is a local
        // that ends with this method, so its address must not be returned.
        CLxDropDownToolbarButton prototype(L"Files", &palette);
        const int index = bar.InsertButtonCopy(prototype);
        const CSize size = bar.CalcLayout(horizontal ? 0x02 : 0x10);
        // Each side is at least 30 pixels: a layout of 60 by 22 gives a window of 60 by 30. The
        // template argument is spelled out because size.cx is a LONG and 30 an int, from which
        // std::max cannot deduce one type.
        bar.SetWindowPos(nullptr, x, y, std::max<int>(size.cx, 30), std::max<int>(size.cy, 30),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        // Runs after the window has its final size, since the tests aim the mouse with the
        // rectangles the buttons get here.
        bar.AdjustLocations();
        bar.UpdateWindow();
        // The cast is unchecked and relies on index being that of the drop-down button just
        // inserted.
        return static_cast<CLxDropDownToolbarButton*>(bar.GetButton(index));
    }

    // The posted commands reach the frame's handler, which keeps them.
    static void Pump(DWORD milliseconds) { PumpAppMessages(milliseconds); }

    // Takes screen coordinates. The cursor is placed first, then a move event is injected, then
    // the queue is pumped so that the window under the cursor has handled the move before the
    // caller goes on.
    void MoveTo(CPoint screen)
    {
        ::SetCursorPos(screen.x, screen.y);
        INPUT input = {};
        input.type = INPUT_MOUSE;
        // The structure is zeroed, so dx and dy are 0 and the relative move adds an input event
        // without shifting the cursor from where SetCursorPos put it.
        input.mi.dwFlags = MOUSEEVENTF_MOVE;
        ::SendInput(1, &input, sizeof(INPUT));
        Pump(40);
    }
    // Only injects the event and does not pump. The caller's next Pump decides how long the press
    // lasts, which is what separates a short press from a held one.
    void Button(BOOL down)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &input, sizeof(INPUT));
    }
    // The rectangle must be in the client coordinates of the window passed, as button and item
    // rectangles are.
    CPoint ScreenCenter(CWnd& window, const CRect& rect)
    {
        CPoint point = rect.CenterPoint();
        window.ClientToScreen(&point);
        return point;
    }
    // Presses the button and holds it until its palette is open.
    CLxDropDownFrame* HoldOpen(CLxDropDownToolbarButton* button)
    {
        // Returns with the mouse button still down, so that a test can move on over the palette.
        // The caller has to send Button(FALSE) later, or the press stays in the system's input
        // state for whatever runs next.
        MoveTo(ScreenCenter(bar, button->GetRect()));
        Button(TRUE);
        // The margin of 250 ms beyond the delay leaves time for the timer message to arrive and
        // the popup frame to be built.
        Pump(CLxDropDownToolbarButton::DropDownDelay + 250);
        return button->GetDropDownFrame();
    }

    // Declared first and therefore destructed last, after the palette and the bar that use it as
    // their parent.
    PaletteFrame frame;
    CLxDropDownToolBar palette;
    CLxToolBar bar;
};

TEST_F(DropDownTest, Palette_ListsItsCommandsAndStaysOutOfCustomizeAndBarMenus)
{
    // The 0 is the separator. It takes button index 2 but has no image, so ID_FILE_SAVE is button
    // 3 and image 2, numbers the other tests rely on.
    EXPECT_EQ((std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, 0, ID_FILE_SAVE}), BarCommands(palette));
    EXPECT_TRUE(palette.IsLocked());
    EXPECT_FALSE(palette.IsListedInBarMenu());
    EXPECT_FALSE(palette.IsListedInCustomize());
}

TEST_F(DropDownTest, DefaultCommand_TakesImageIndexAmongNonSeparatorsAndFallsBackToZero)
{
    struct Case {
        UINT id;
        int image;
    };
    // ID_FILE_SAVE is button 3 with one separator before it, hence image 2. ID_HELP is not in the
    // palette, and it comes straight after image 2 so that a value left over from the previous
    // case would not pass for the fallback.
    const Case cases[] = {{ID_FILE_NEW, 0}, {ID_FILE_OPEN, 1}, {ID_FILE_SAVE, 2}, {ID_HELP, 0}};
    CLxDropDownToolbarButton button(L"Files", &palette);
    for (const Case& c : cases) {
        // The id is taken over even when the palette does not hold it; just the image falls back
        // to 0.
        button.SetDefaultCommand(c.id);
        EXPECT_EQ(c.id, button.m_nID) << c.id;
        EXPECT_EQ(c.image, button.GetDefaultImage()) << c.id;
    }
}

TEST_F(DropDownTest, ShortPress_RunsTheDefaultCommandAndOpensNothing)
{
    CLxDropDownToolbarButton* button = CreateBar(TRUE);
    ASSERT_NE(nullptr, button);
    MoveTo(ScreenCenter(bar, button->GetRect()));
    Button(TRUE);
    // Long enough for the press to arrive and start the delay, and short enough that the delay is
    // still running at the check below.
    Pump(60);
    EXPECT_TRUE(button->IsDelayRunning());
    Button(FALSE);
    // Waits past the whole delay after the release: a timer that had not been stopped would open
    // the palette in this time.
    Pump(CLxDropDownToolbarButton::DropDownDelay + 150);
    EXPECT_EQ(nullptr, button->GetDropDownFrame());
    EXPECT_FALSE(button->IsDelayRunning());
    EXPECT_EQ(nullptr, CLxDropDownToolbarButton::PendingButton);
    // No default was set by the test, so the palette's first command is the one that runs, and it
    // runs once.
    EXPECT_EQ(std::vector<UINT>{ID_FILE_NEW}, frame.commands);
}

TEST_F(DropDownTest, HeldPress_OpensPaletteBelowButton_ReleaseOnPaletteButtonRunsItAndMakesItTheDefault)
{
    CLxDropDownToolbarButton* button = CreateBar(TRUE, 0, 0);
    ASSERT_NE(nullptr, button);
    CLxDropDownFrame* dropDown = HoldOpen(button);
    ASSERT_NE(nullptr, dropDown);
    CRect frameRect;
    dropDown->GetWindowRect(frameRect);
    // The popup's corner is expected one pixel left of the button and level with its bottom edge.
    // The point starts in the bar's client coordinates and is converted, as the frame's rectangle
    // is in screen coordinates.
    CPoint anchor(button->GetRect().left - 1, button->GetRect().bottom);
    bar.ClientToScreen(&anchor);
    EXPECT_EQ(anchor, frameRect.TopLeft());
    CLxDropDownToolBar* copy = dropDown->GetToolBar();
    ASSERT_NE(nullptr, copy);
    // The copy shares the palette's button objects and runs across the horizontal bar.
    EXPECT_EQ(palette.GetButton(1), copy->GetButton(1));
    // Four buttons in one column make the popup taller than it is wide, at right angles to the
    // bar.
    EXPECT_GT(frameRect.Height(), frameRect.Width());
    // The press began on the bar, but the copy must hold the capture by now; that is how the later
    // move and release reach the palette although it was not the window pressed.
    EXPECT_EQ(copy, CWnd::GetCapture());

    CRect item;
    // Index 1 is ID_FILE_OPEN. The rectangle is in the copy's client coordinates and is used again
    // below to find the item in the picture.
    copy->GetItemRect(1, item);
    MoveTo(ScreenCenter(*copy, item));
    EXPECT_EQ(1, copy->GetHighlightedIndex());
    EXPECT_TRUE(copy->GetButtonStyle(1) & kButtonPressed);

    // The picture of the bar with its palette open, the hot palette button pressed.
    CRect barRect;
    bar.GetWindowRect(barRect);
    CRect copyRect;
    copy->GetWindowRect(copyRect);
    // The picture's origin is the bar's top-left corner, and it reaches to whichever of the two
    // windows ends further right and further down, plus 4 pixels to spare.
    TestSurface surface(std::max<int>(barRect.right, copyRect.right) - barRect.left + 4,
                        std::max<int>(barRect.bottom, copyRect.bottom) - barRect.top + 4, RGB(255, 255, 255));
    PrintClientTree(surface.Dc().GetSafeHdc(), bar.GetSafeHwnd(), CPoint(0, 0));
    PrintClientTree(surface.Dc().GetSafeHdc(), copy->GetSafeHwnd(),
                    CPoint(copyRect.left - barRect.left, copyRect.top - barRect.top));
    surface.SavePng("dropdown_palette_open");
    CRect inCopy = item;
    // Shifted by the same offset the copy was printed with, so the rectangle lies on the item's
    // place in the combined picture.
    inCopy.OffsetRect(copyRect.left - barRect.left, copyRect.top - barRect.top);
    // A count above 20 shows that the second image was really painted, without depending on its
    // exact pixels.
    EXPECT_GT(surface.CountColor(inCopy, FixtureColors::menu[1]), 20);

    Button(FALSE);
    // The palette posts its command, so it reaches the frame only when the queue is pumped.
    Pump(120);
    EXPECT_EQ(nullptr, button->GetDropDownFrame());
    EXPECT_EQ(std::vector<UINT>{ID_FILE_OPEN}, frame.commands);
    EXPECT_EQ(static_cast<UINT>(ID_FILE_OPEN), button->m_nID);
    EXPECT_EQ(1, button->GetDefaultImage());
    // The bar's button was pressed when the hold began and must come up again, though the release
    // went to the palette.
    EXPECT_FALSE(button->m_nStyle & kButtonPressed);
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // The button now shows the chosen command's image; a short press runs it.
    bar.RedrawWindow();
    TestSurface after(barRect.Width(), barRect.Height());
    PrintClientTree(after.Dc().GetSafeHdc(), bar.GetSafeHwnd(), CPoint(0, 0));
    EXPECT_GT(after.CountColor(button->GetRect(), FixtureColors::menu[1]), 20);
    // None of the first image's colour may remain, which shows that the old default was replaced
    // and not drawn over.
    EXPECT_EQ(0, after.CountColor(button->GetRect(), FixtureColors::menu[0]));
    MoveTo(ScreenCenter(bar, button->GetRect()));
    Button(TRUE);
    Pump(40);
    Button(FALSE);
    Pump(80);
    // The first entry comes from the release on the palette, the second from the short press on
    // the bar's button.
    EXPECT_EQ((std::vector<UINT>{ID_FILE_OPEN, ID_FILE_OPEN}), frame.commands);
}

TEST_F(DropDownTest, ReleaseOutsideThePaletteClosesItWithoutCommand)
{
    CLxDropDownToolbarButton* button = CreateBar(TRUE, 0, 0);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, HoldOpen(button));
    CRect frameRect;
    button->GetDropDownFrame()->GetWindowRect(frameRect);
    // To the right of the popup and below it, so the point lies on neither the palette nor the
    // button above it.
    MoveTo(CPoint(frameRect.right + 80, frameRect.bottom + 40));
    Button(FALSE);
    Pump(120);
    EXPECT_EQ(nullptr, button->GetDropDownFrame());
    EXPECT_TRUE(frame.commands.empty());
    // Without a choice the default stays the palette's first command.
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), button->m_nID);
}

// The application may disable a palette command while the palette is open: a release over it runs nothing, and
// the button keeps its default.
TEST_F(DropDownTest, ReleaseOnADisabledPaletteCommandRunsNothingAndKeepsTheDefault)
{
    CLxDropDownToolbarButton* button = CreateBar(TRUE, 0, 0);
    ASSERT_NE(nullptr, button);
    // Set before the palette opens, so the first update of its commands already finds ID_FILE_OPEN
    // disabled.
    frame.disabled = {ID_FILE_OPEN};
    CLxDropDownFrame* dropDown = HoldOpen(button);
    ASSERT_NE(nullptr, dropDown);
    CLxDropDownToolBar* copy = dropDown->GetToolBar();
    ASSERT_NE(nullptr, copy);
    CRect item;
    copy->GetItemRect(1, item);
    MoveTo(ScreenCenter(*copy, item));
    Button(FALSE);
    Pump(120);
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), button->m_nID);
    EXPECT_EQ(0, button->GetDefaultImage());
    // Read from the hidden palette although the popup showed the copy: both hold the same button
    // objects, so a state set through one is seen in the other.
    EXPECT_TRUE(palette.GetButtonStyle(1) & kButtonDisabled);
    // The test accepts a popup that stays open after such a release as well as one that closes. If
    // it is open it is destroyed here, and the check after the pump shows that closing posts
    // nothing either.
    if (CLxDropDownFrame* open = button->GetDropDownFrame())
        open->DestroyWindow();
    Pump(40);
    EXPECT_TRUE(frame.commands.empty());
}

// A palette owned by a window that is no frame, with commands not routed through the frame, asks that window for
// its commands' states, as it posts its commands there.
TEST_F(DropDownTest, CommandUpdate_AsksTheOwnerThatIsNoFrame)
{
    UpdatePanel panel;
    // A hidden child of the frame, so a request passed to the frame instead would leave the
    // panel's list empty.
    ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, 20, 20), &frame, 0x4101));
    OwnerRoutedPalette routed;
    ASSERT_TRUE(routed.CreateBar(&frame, WS_CHILD | 0x2000, 0xE812));
    ASSERT_TRUE(routed.LoadToolBar(IDR_MENUIMAGES));
    // The bar was created on the frame and gets its new owner afterwards; its parent window does
    // not change here.
    routed.SetOwner(&panel);
    routed.RouteToOwner();
    // The frame is passed in as the target on purpose: the panel must be asked all the same.
    routed.UpdateCommandUI(&frame, TRUE);
    // Three ids for four buttons, as the separator is not asked for.
    EXPECT_EQ((std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE}), panel.asked);
    EXPECT_FALSE(routed.GetButtonStyle(0) & kButtonDisabled);
    EXPECT_TRUE(routed.GetButtonStyle(1) & kButtonDisabled);
    // Index 3 and not 2, because the separator sits between the two commands.
    EXPECT_FALSE(routed.GetButtonStyle(3) & kButtonDisabled);
    // Both objects are locals, so their windows are destroyed before they go out of scope, the
    // palette ahead of the panel that owns it.
    routed.DestroyWindow();
    panel.DestroyWindow();
}

// A palette whose class cannot make the copy the popup frame shows, so the frame's creation fails.
class UncopyablePalette : public CLxDropDownToolBar {
    // DECLARE_DYNAMIC gives the class run-time type information but no way to create an object
    // from it: CRuntimeClass::CreateObject returns null. DECLARE_DYNCREATE would make the class
    // copyable and defeat the test.
    DECLARE_DYNAMIC(UncopyablePalette)
};
IMPLEMENT_DYNAMIC(UncopyablePalette, CLxDropDownToolBar)

TEST_F(DropDownTest, PaletteThatCannotBeCopiedOpensNothingAndCanBeTriedAgain)
{
    ASSERT_NE(nullptr, CreateBar(TRUE, 0, 0));
    UncopyablePalette broken;
    ASSERT_TRUE(broken.CreateBar(&frame, WS_CHILD | 0x2000, 0xE811));
    ASSERT_TRUE(broken.LoadToolBar(IDR_MENUIMAGES));
    const int index = bar.InsertButtonCopy(CLxDropDownToolbarButton(L"Broken", &broken));
    ASSERT_GE(index, 0);
    bar.AdjustLocations();
    auto* button = static_cast<CLxDropDownToolbarButton*>(bar.GetButton(index));
    // Repeated, since a failed attempt that left a frame pointer or a pending state behind would
    // show only at the next one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(button->DropDownToolbar(nullptr)) << attempt;
        EXPECT_EQ(nullptr, button->GetDropDownFrame()) << attempt;
        Pump(20);
    }
    EXPECT_NE(nullptr, bar.GetSafeHwnd());
    // The bar goes first because one of its buttons points to broken, a local that ends before
    // TearDown runs. TearDown then finds no window on the bar and skips it.
    bar.DestroyWindow();
    broken.DestroyWindow();
}

TEST_F(DropDownTest, VerticalBar_OpensPaletteBesideTheButtonRunningAcross)
{
    // Placed away from the frame's corner, so the anchor check below also covers the conversion
    // from client to screen coordinates.
    CLxDropDownToolbarButton* button = CreateBar(FALSE, 20, 20);
    ASSERT_NE(nullptr, button);
    ASSERT_FALSE(bar.IsHorizontal());
    CLxDropDownFrame* dropDown = HoldOpen(button);
    ASSERT_NE(nullptr, dropDown);
    CRect frameRect;
    dropDown->GetWindowRect(frameRect);
    // Beside the button: one pixel past its right edge and level with its top, where a horizontal
    // bar uses the left and bottom edges.
    CPoint anchor(button->GetRect().right + 1, button->GetRect().top);
    bar.ClientToScreen(&anchor);
    EXPECT_EQ(anchor, frameRect.TopLeft());
    EXPECT_GT(frameRect.Width(), frameRect.Height());
    Button(FALSE);
    Pump(80);
}

TEST_F(DropDownTest, LeavingTheApplicationClosesAnOpenPalette)
{
    CLxDropDownToolbarButton* button = CreateBar(TRUE);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, HoldOpen(button));
    // Sent straight to the popup with FALSE, meaning deactivation, so no other application has to
    // come to the front. The popup may be gone afterwards, which is why the button is asked for it
    // again.
    button->GetDropDownFrame()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump(40);
    EXPECT_EQ(nullptr, button->GetDropDownFrame());
    // The mouse button is still down from HoldOpen. Its release comes after the popup has closed
    // and must not run the default command.
    Button(FALSE);
    Pump(40);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(DropDownTest, ArchiveRecord_FindsThePaletteByResourceAndIsWrittenBackByteForByte)
{
    CLxDropDownToolbarButton button(L"Files", &palette);
    button.SetDefaultCommand(ID_FILE_SAVE);
    const std::vector<BYTE> record = ArchiveRecord(button);
    CLxDropDownToolbarButton restored;
    ReadArchiveRecord(restored, record);
    // The same object, not an equal one: the record holds just a resource id, so the palette must
    // exist while the record is read.
    EXPECT_EQ(&palette, restored.GetPalette());
    EXPECT_EQ(CString(L"Files"), restored.GetName());
    EXPECT_EQ(static_cast<UINT>(ID_FILE_SAVE), restored.m_nID);
    EXPECT_EQ(2, restored.GetDefaultImage());
    // Saving what was loaded must give the same bytes, so a field that is lost or changed in
    // reading shows up here.
    EXPECT_EQ(record, ArchiveRecord(restored));
    // The record's tail: palette resource id, name (Unicode marker, length, five characters), default image.
    const size_t tailSize = 4 + 4 + 10 + 4;
    // The tail is 22 bytes: 4 for the id, 4 for the marker and the length, 10 for the five UTF-16
    // characters of "Files" and 4 for the image. Counting from the end keeps the check independent
    // of what the base button writes first.
    ASSERT_GE(record.size(), tailSize);
    const BYTE* tail = record.data() + record.size() - tailSize;
    EXPECT_EQ(static_cast<DWORD>(IDR_MENUIMAGES), *reinterpret_cast<const DWORD*>(tail));
    EXPECT_EQ(2, *reinterpret_cast<const LONG*>(record.data() + record.size() - 4));
}

TEST_F(DropDownTest, Drawing_ShowsDefaultImageAndCornerTriangleInTextOrShadowColour)
{
    struct Case {
        UINT style;
        COLORREF triangle;
        const char* name;
    };
    // Style 0 stands for a plain enabled button, whose triangle takes the text colour; a disabled
    // one takes the shadow colour.
    const Case cases[] = {{0, ToolbarPalette::barText, "enabled"},
                          {kButtonDisabled, ToolbarPalette::barShadow, "disabled"}};
    for (const Case& c : cases) {
        CLxDropDownToolbarButton button(L"Files", &palette);
        button.SetDefaultCommand(ID_FILE_SAVE);
        button.SetStyle(c.style);
        TestSurface surface(40, 30, ToolbarPalette::barFace);
        const CRect rect(0, 0, 34, 24);
        button.Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        surface.SavePng(std::string("dropdown_button_") + c.name);
        // The triangle's inner corner sits just inside the bottom-right corner.
        const int h = g_globalUtils.ScaleByDPI(7) / 2 + 1;
        // If ScaleByDPI(7) gives 7, h is 7 / 2 + 1 = 4 in integer arithmetic and the pixel read is
        // (30, 20) of the 34 by 24 button.
        EXPECT_EQ(c.triangle, surface.Color(rect.right - h, rect.bottom - h)) << c.name;
        EXPECT_NE(c.triangle, surface.Color(rect.right - 1, rect.bottom - 1)) << c.name;
        // The image's own colour is looked for in the enabled button only; the disabled case
        // checks the triangle alone.
        if (c.style == 0) {
            EXPECT_GT(surface.CountColor(rect, FixtureColors::menu[2]), 20) << c.name;
        }
    }
}

namespace {

// The pixels of a bitmap, read as 32-bit colours.
std::vector<DWORD> PixelsOf(HBITMAP bitmap)
{
    BITMAP info = {};
    // A missing bitmap or a failed query gives an empty vector, which the callers assert against
    // before they use front().
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return {};
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for rows from the top down, so front() is the top-left pixel; with a
    // positive one it would be the bottom-left.
    header.bmiHeader.biHeight = -std::abs(info.bmHeight);
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    // At 32 bits a row needs no padding, so width times height values hold the whole picture.
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * std::abs(info.bmHeight));
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, std::abs(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

// The palette's images take the button face as their transparent colour when the button draws them, and their
// shadow set is made again for it: the face around each image stays out of the shadow. (TearDown reads the system
// colours again.)
TEST_F(DropDownTest, Drawing_RemakesThePalettesShadowImagesForTheButtonFace)
{
    // The accessor returns a const reference, and the test has to change the strip's transparent
    // colour itself.
    auto& strip = const_cast<CLxToolBarImages&>(palette.GetPaletteImages(FALSE));
    ASSERT_GT(strip.GetCount(), 0);
    // The button face takes the colour around the strip's first image.
    const std::vector<DWORD> images = PixelsOf(strip.GetImageWell());
    ASSERT_FALSE(images.empty());
    const DWORD corner = images.front();
    // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF keeps it in the low byte, so
    // the channels are taken out and put together again. The pixel 0x00102030 becomes RGB(0x10,
    // 0x20, 0x30).
    g_globalUiData.btnFaceColor = RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF);
    strip.ApplyTransparentColor(RGB(1, 2, 3));
    const std::vector<DWORD> before = PixelsOf(strip.GetDerivedImageWell(DerivedImagesShadow));
    ASSERT_FALSE(before.empty());
    // A colour the strip does not hold shadows every pixel.
    const DWORD shadow = before.front();
    // Confirms the starting point: every pixel is shadow, so any other pixel found later comes
    // from the remake during Draw.
    ASSERT_EQ(std::count(before.begin(), before.end(), shadow), static_cast<std::ptrdiff_t>(before.size()));
    CLxDropDownToolbarButton button(L"Files", &palette);
    button.SetDefaultCommand(ID_FILE_SAVE);
    TestSurface surface(40, 30, ToolbarPalette::barFace);
    // The call under test: drawing has to set the button face as the strip's transparent colour
    // and make the shadow set again.
    button.Draw(&surface.Dc(), CRect(0, 0, 34, 24), nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    EXPECT_EQ(g_globalUiData.btnFaceColor, strip.GetTransparentColor());
    const std::vector<DWORD> after = PixelsOf(strip.GetDerivedImageWell(DerivedImagesShadow));
    ASSERT_EQ(before.size(), after.size());
    EXPECT_LT(std::count(after.begin(), after.end(), shadow), static_cast<std::ptrdiff_t>(after.size()));
}

TEST_F(DropDownTest, MenuCopy_IsASubmenuNamedAfterTheButtonHoldingThePaletteCommands)
{
    CLxDropDownToolbarButton button(L"Files", &palette);
    CLxToolbarMenuButton menuButton;
    ASSERT_TRUE(button.CopyToMenuButton(menuButton));
    // A submenu has no command of its own, hence id 0; the palette's commands are found in the
    // menu it creates.
    EXPECT_EQ(0u, menuButton.m_nID);
    EXPECT_EQ(CString(L"Files"), menuButton.m_strText);
    HMENU menu = menuButton.CreateMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(4, ::GetMenuItemCount(menu));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), ::GetMenuItemID(menu, 0));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_OPEN), ::GetMenuItemID(menu, 1));
    // GetMenuItemID returns 0 for a separator and -1 for an item that opens a submenu, so this
    // also tells the two apart.
    EXPECT_EQ(0u, ::GetMenuItemID(menu, 2));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_SAVE), ::GetMenuItemID(menu, 3));
    ::DestroyMenu(menu);
}

TEST_F(DropDownTest, CustomizeMenu_GraysTheLookItemsOnly)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // All eight ids are put in the menu, so each one checked below has an item whose state can be
    // read.
    for (UINT id :
         {kCustomizeResetCommand, kCustomizeCopyImageCommand, kCustomizeDeleteCommand, kCustomizeAppearanceCommand,
          kCustomizeImageCommand, kCustomizeTextCommand, kCustomizeImageAndTextCommand, kCustomizeStartGroupCommand})
        menu.AppendMenu(MF_STRING, id, L"x");
    CLxDropDownToolbarButton button(L"Files", &palette);
    EXPECT_TRUE(button.OnCustomizeMenu(&menu));
    for (UINT id : {kCustomizeCopyImageCommand, kCustomizeAppearanceCommand, kCustomizeImageCommand,
                    kCustomizeTextCommand, kCustomizeImageAndTextCommand})
        EXPECT_TRUE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
    // GetMenuState returns -1 for an item that is not there, and that value has the MF_GRAYED bit
    // set; an item removed by the button would therefore fail here too.
    for (UINT id : {kCustomizeResetCommand, kCustomizeDeleteCommand, kCustomizeStartGroupCommand})
        EXPECT_FALSE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
}

} // namespace
