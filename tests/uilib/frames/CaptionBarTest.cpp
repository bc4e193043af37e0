// The caption bar docked in a frame: its height, its layout at two widths, clicks on its button and link, its
// close button in message-bar mode, its accessible children, and pictures of it.
#include "FrameFixture.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/CaptionBar.h"
#include "uilib/visual/VisualManager.h"

#include <vector>

namespace {

constexpr UINT kCaptionBarId = 0xE820;
constexpr UINT kButtonCommand = 0x7101;

// The bar's owner: records the commands and link clicks the bar sends.
class CCaptionOwner : public CWnd {
public:
    // The window is created without WS_VISIBLE, so it stays off the screen; the bar needs only its
    // handle as the target of its messages. The STATIC class serves because CreateEx attaches the
    // window to this object, which routes its messages through WindowProc below.
    BOOL CreateOwner() { return CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    std::vector<UINT> commands;
    std::vector<int> links;

protected:
    // Messages are noted and then still passed to the base, so the window behaves as usual.
    // LOWORD(wParam) keeps the command id and drops the notification code in the high word. For a
    // link click wParam is recorded as it came; the tests expect 0 for the first link.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        else if (message == LXM_ON_CLICK_CAPTIONBAR_HYPERLINK)
            links.push_back(static_cast<int>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Docks a bar holding an icon, a drop-down button and a text with one link, and gives it an owner
// that logs what the bar sends. Tests change the width or the content, send mouse messages and
// then read the bar's layout fields directly.
class CaptionBarTest : public FrameTest {
protected:
    // The base fixture runs first because the bar is created in its frame, and the owner must have
    // a window before the bar is pointed at it. Icon, button and text are set before docking, so
    // the closing SizeFrame lays out the complete content. In the text literal the \x08 escape
    // ends at the "t" of "three"; a link label beginning with a digit or a letter from a to f
    // would be swallowed into the escape.
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(owner.CreateOwner());
        ASSERT_TRUE(bar.Create(frame, kCaptionBarId));
        bar.SetOwner(&owner);
        bar.SetIcon(::LoadIconW(nullptr, MAKEINTRESOURCEW(32516)), 1);
        bar.SetButton(L"Options", kButtonCommand, 2, TRUE);
        // "Mail from " plain, "three folders" a link, " is ready" plain.
        bar.SetText(CString(L"Mail from \x08three folders\x08 is ready"), 1);
        frame->DockControlBar(&bar);
        SizeFrame(640);
    }
    // The owner may have no window if SetUp stopped at a failed assertion, hence the check.
    void TearDown() override
    {
        if (owner.GetSafeHwnd() != nullptr)
            owner.DestroyWindow();
        FrameTest::TearDown();
    }
    // The width is the frame's outer width, so tests take the room the bar really gets from
    // BarClient. SWP_NOMOVE makes the two zero coordinates irrelevant. The explicit RecalcLayout
    // refits the bar even when the frame already has the requested size, for example after a
    // change of mode.
    void SizeFrame(int width)
    {
        frame->SetWindowPos(nullptr, 0, 0, width, 400, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        frame->RecalcLayout(TRUE);
    }
    CRect BarClient()
    {
        CRect client;
        bar.GetClientRect(client);
        return client;
    }
    // Points are client coordinates of the bar. SendMessage returns after the bar has handled the
    // message, so its state can be checked on the next line; the real cursor does not move.
    void Mouse(UINT message, CPoint point, WPARAM keys = 0)
    {
        bar.SendMessage(message, keys, MAKELPARAM(point.x, point.y));
    }

    CLxCaptionBar bar;
    CCaptionOwner owner;
};

// Shared edges count as inside. The four expectations do not stop at the first failure, so one run
// shows which edges stick out, and the trace names the element.
void ExpectInside(const CRect& inner, const CRect& outer, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.right, outer.right);
    EXPECT_LE(inner.bottom, outer.bottom);
}

// IntersectRect answers FALSE for an empty intersection, so rectangles that merely touch do not
// overlap. An empty rectangle overlaps nothing, which is why a hidden element has to be ruled out
// separately.
BOOL Overlap(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(a, b);
}

} // namespace

TEST_F(CaptionBarTest, HeightIsTheTallerOfTextAndIconPlusMarginsAndBorder)
{
    // A DC for the whole screen is enough to measure the font. The old font goes back before the
    // DC is released, since regularFont is shared and must not stay selected.
    CClientDC dc(nullptr);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle());
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    ::SelectObject(dc.GetSafeHdc(), old);
    const int textHeight = metrics.tmHeight + g_globalUtils.ScaleByDPI(2);
    // The 32 is the icon's height. A text height of 18 loses to it, so a margin of 4 and a border
    // of 2 would give 32 + 8 + 2 = 42; a text height of 40 would win and give 50.
    const int expected = std::max(textHeight, 32) + 2 * bar.margin + bar.borderSize;
    EXPECT_EQ(expected, bar.barHeight);
    CRect window;
    bar.GetWindowRect(window);
    EXPECT_EQ(expected, window.Height());
    // The border strips above and below are outside the client area.
    EXPECT_EQ(expected - 2 * bar.borderSize, BarClient().Height());
    CString name;
    bar.GetWindowText(name);
    EXPECT_EQ(CString(L"Caption Bar"), name);
}

TEST_F(CaptionBarTest, WideBarPlacesIconTextAndButtonSideBySide)
{
    SizeFrame(700);
    const CRect client = BarClient();
    // Equal widths show that the border takes nothing at the left and right.
    EXPECT_EQ(ChildRect(bar).Width(), client.Width());
    EXPECT_EQ(client.left + bar.margin, bar.imageRect.left);
    EXPECT_EQ(32, bar.imageRect.Width());
    EXPECT_EQ(client.right - bar.margin, bar.buttonRect.right);
    EXPECT_EQ(bar.imageRect.right + bar.elementSpacing, bar.textDrawRect.left);
    EXPECT_FALSE(bar.textTruncated);
    for (const CRect* rect : {&bar.imageRect, &bar.buttonRect, &bar.textDrawRect})
        ExpectInside(*rect, client, "element inside the bar");
    EXPECT_FALSE(Overlap(bar.imageRect, bar.textDrawRect));
    EXPECT_FALSE(Overlap(bar.textDrawRect, bar.buttonRect));
    EXPECT_FALSE(Overlap(bar.imageRect, bar.buttonRect));
    // The text and the icon are centred on the client area's middle row.
    EXPECT_NEAR(client.CenterPoint().y, bar.textDrawRect.CenterPoint().y, 1);
    // One pixel of tolerance covers integer halving: when the heights differ by an odd number, the
    // exact middle falls on half a pixel.
    EXPECT_NEAR(client.CenterPoint().y, bar.imageRect.CenterPoint().y, 1);
}

TEST_F(CaptionBarTest, NarrowBarHidesTheButtonAndCutsTheText)
{
    bar.SetButton(L"Show all the message options", kButtonCommand, 2, TRUE);
    SizeFrame(700);
    // Copied now, because the narrow layout below empties buttonRect and the width is still needed
    // for the precondition.
    const CRect wideButton = bar.buttonRect;
    SizeFrame(150);
    const CRect client = BarClient();
    // Makes sure the bar really is too narrow for icon, button and both margins. Without it, a
    // smaller font could let the button fit and the expectations below would fail for the wrong
    // reason.
    ASSERT_LT(client.Width(), wideButton.Width() + bar.imageRect.Width() + 2 * bar.margin);
    EXPECT_TRUE(bar.buttonRect.IsRectEmpty());
    EXPECT_TRUE(bar.textTruncated);
    ExpectInside(bar.imageRect, client, "icon");
    // The button would have covered all the room right of the icon: nothing of the text is left to draw.
    EXPECT_TRUE(bar.textDrawRect.IsRectEmpty());
    // The two text rectangles differ here: textRect keeps an extent while textDrawRect has shrunk
    // to nothing.
    EXPECT_FALSE(bar.textRect.IsRectEmpty());
}

TEST_F(CaptionBarTest, MiddleWidthCutsTheTextBeforeTheButton)
{
    SizeFrame(700);
    // The whole text's width at 700 is the measure for the middle width. With the icon ending at
    // 40, a button of 90 and a text of 200, the frame becomes 40 + 90 + 100 + 40 = 270, while
    // those three parts at full size already take 330.
    const int fullText = bar.textDrawRect.Width();
    // Wide enough for icon and button, too narrow for the whole text between them.
    SizeFrame(bar.imageRect.right + bar.buttonRect.Width() + fullText / 2 + 40);
    const CRect client = BarClient();
    // With a hidden button, buttonRect would be empty and the comparisons against its edges would
    // mean nothing.
    ASSERT_FALSE(bar.buttonRect.IsRectEmpty());
    EXPECT_TRUE(bar.textTruncated);
    EXPECT_FALSE(bar.textDrawRect.IsRectEmpty());
    EXPECT_LT(bar.textDrawRect.Width(), fullText);
    EXPECT_LE(bar.textDrawRect.right, bar.buttonRect.left - bar.elementSpacing);
    EXPECT_EQ(client.right - bar.margin, bar.buttonRect.right);
    EXPECT_FALSE(Overlap(bar.imageRect, bar.textDrawRect));
}

TEST_F(CaptionBarTest, ButtonClicksReachTheOwner)
{
    SizeFrame(700);
    struct Case {
        BOOL dropDown;
        BOOL leaveBeforeRelease;
        size_t afterDown;
        size_t afterUp;
    };
    // Both counts are totals since the case began, so 1 and 1 means that the release adds no
    // second command.
    const Case cases[] = {
        {TRUE, FALSE, 1, 1},  // a drop-down button fires on press
        {FALSE, FALSE, 0, 1}, // a plain button fires on release
        {FALSE, TRUE, 0, 0},  // and not when the mouse left it while held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropDown ? "drop-down" : (c.leaveBeforeRelease ? "left before release" : "plain"));
        // The owner outlives the cases, so its log is emptied to count from zero.
        owner.commands.clear();
        bar.SetButton(L"Options", kButtonCommand, 2, c.dropDown);
        // Read after SetButton, because the changed button may be laid out with another rectangle.
        const CPoint point = bar.buttonRect.CenterPoint();
        Mouse(WM_MOUSEMOVE, point);
        EXPECT_TRUE(bar.buttonHot);
        Mouse(WM_LBUTTONDOWN, point, MK_LBUTTON);
        EXPECT_EQ(c.afterDown, owner.commands.size());
        if (c.leaveBeforeRelease) {
            // The point (1, 1) is near the bar's left corner, far from the button at the right,
            // and the left mouse button is still reported as held.
            Mouse(WM_MOUSEMOVE, CPoint(1, 1), MK_LBUTTON);
            EXPECT_FALSE(bar.buttonPressed);
        }
        Mouse(WM_LBUTTONUP, c.leaveBeforeRelease ? CPoint(1, 1) : point);
        ASSERT_EQ(c.afterUp, owner.commands.size());
        if (c.afterUp > 0) {
            EXPECT_EQ(kButtonCommand, owner.commands[0]);
        }
        // Ends the hover, so that the next case's check of buttonHot depends on its own mouse move
        // and not on a state left over from this one.
        Mouse(WM_MOUSELEAVE, CPoint(0, 0));
    }
}

TEST_F(CaptionBarTest, LinkClickCountsOnlyWhenReleasedOverTheSameLink)
{
    SizeFrame(700);
    // RDW_UPDATENOW paints before the call returns, so the link rectangles are read after the text
    // has been drawn.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(1, bar.linkRects.GetSize());
    const CPoint onLink = bar.linkRects[0].CenterPoint();
    Mouse(WM_MOUSEMOVE, onLink);
    EXPECT_EQ(0, bar.hotLink);
    Mouse(WM_LBUTTONDOWN, onLink, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, onLink);
    ASSERT_EQ(1u, owner.links.size());
    EXPECT_EQ(0, owner.links[0]);
    EXPECT_TRUE(owner.commands.empty());

    // Pressed on the link, released on plain text: no click.
    const CPoint plain(bar.textDrawRect.left + 2, onLink.y);
    // The log is not cleared here: the expected count of 1 below is the click from the first half,
    // and a wrongly counted second click would make it 2.
    Mouse(WM_LBUTTONDOWN, onLink, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, plain, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, plain);
    EXPECT_EQ(1u, owner.links.size());
    // A value of -1 stands for no link, so the release has also ended the press.
    EXPECT_EQ(-1, bar.pressedLink);
}

TEST_F(CaptionBarTest, MessageBarCloseButtonHidesTheBar)
{
    bar.SetMessageBarMode(TRUE);
    // Lays the bar out again in the new mode, which gives the close button its place before
    // closeRect is read.
    SizeFrame(700);
    const CRect client = BarClient();
    ASSERT_FALSE(bar.closeRect.IsRectEmpty());
    ExpectInside(bar.closeRect, client, "close button");
    EXPECT_FALSE(Overlap(bar.closeRect, bar.buttonRect));
    EXPECT_LE(bar.buttonRect.right, bar.closeRect.left);
    // No border strips in message-bar mode.
    CRect window;
    bar.GetWindowRect(window);
    EXPECT_EQ(window.Height(), client.Height());
    const CPoint onClose = bar.closeRect.CenterPoint();
    Mouse(WM_MOUSEMOVE, onClose);
    Mouse(WM_LBUTTONDOWN, onClose, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, onClose);
    EXPECT_FALSE(bar.IsWindowVisible());
    // Closing hides the window but does not destroy it, so the bar can be shown again.
    EXPECT_TRUE(::IsWindow(bar.GetSafeHwnd()));
}

TEST_F(CaptionBarTest, AccessibleChildrenAreButtonAndLinks)
{
    SizeFrame(700);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    long count = 0;
    ASSERT_EQ(S_OK, bar.get_accChildCount(&count));
    EXPECT_EQ(2, count);
    struct Case {
        long child;
        const wchar_t* name;
        int role;
    };
    // Child ids start at 1, since 0 is CHILDID_SELF: the button comes first and the links follow,
    // so the link with index 0 is child 2.
    const Case cases[] = {{1, L"Options", ROLE_SYSTEM_BUTTONDROPDOWN}, {2, L"three folders", ROLE_SYSTEM_LINK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        // The call fills m_accData for one child, so name and role are checked before the next
        // child overwrites them.
        ASSERT_TRUE(bar.SetAccDataForChild(c.child));
        EXPECT_EQ(CString(c.name), bar.m_accData.name);
        EXPECT_EQ(c.role, bar.m_accData.role);
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    ASSERT_EQ(S_OK, bar.get_accValue(self, &value));
    // The bar's value is its text without the \x08 marks around the link. The returned string
    // belongs to the caller, who frees it.
    EXPECT_STREQ(L"Mail from three folders is ready", value);
    ::SysFreeString(value);
    // The link's default action clicks it.
    VARIANT link;
    link.vt = VT_I4;
    link.lVal = 2;
    EXPECT_EQ(S_OK, bar.accDoDefaultAction(link));
    ASSERT_EQ(1u, owner.links.size());
}

TEST_F(CaptionBarTest, DropDownArrowIsCentredBetweenTheLabelAndTheButtonsRightEdge)
{
    SizeFrame(560);
    const CRect client = BarClient();
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    bar.PaintBar(&surface.Dc());
    const COLORREF ink = CLxVisualManager::GetInstance()->GetCaptionBarTextColor(&bar);
    const CRect button = bar.buttonRect;
    // The arrow's column is taken as ScaleByDPI(10) wide and ends elementSpacing before the
    // button's right edge. With a right edge of 500, a spacing of 5 and a column of 10, the label
    // ends at 485 and the expected axis is (485 + 500) / 2 = 492.
    const int labelRight = button.right - bar.elementSpacing - g_globalUtils.ScaleByDPI(10);
    const int centreY = (button.top + 1 + button.bottom - 1) / 2;
    // The widest row of the triangle is its top; its middle is the arrow's axis.
    int widest = 0;
    int axis = -1;
    for (int y = centreY - 3; y <= centreY + 3; ++y) {
        int first = -1;
        int last = -1;
        // Stops short of the button's last pixel column, so ink at its very edge is not taken for
        // the arrow.
        for (int x = labelRight; x < button.right - 1; ++x) {
            if (surface.Color(x, y) == ink) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // Strictly greater keeps the uppermost of equally wide rows. Ink from 489 to 495 gives a
        // width of 7 and an axis of (489 + 495 + 1) / 2 = 492.
        if (first >= 0 && last - first + 1 > widest) {
            widest = last - first + 1;
            axis = (first + last + 1) / 2;
        }
    }
    ASSERT_GT(widest, 0) << "the arrow is drawn right of the label";
    EXPECT_NEAR((labelRight + button.right) / 2, axis, 1);
}

TEST_F(CaptionBarTest, PictureShowsDropDownArrowAndUnderlinedLink)
{
    SizeFrame(560);
    const CRect client = BarClient();
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    bar.PaintBar(&surface.Dc());
    EXPECT_TRUE(surface.SavePng("caption_bar"));
    const COLORREF ink = CLxVisualManager::GetInstance()->GetCaptionBarTextColor(&bar);
    const COLORREF face = surface.Color(client.left + 1, client.top + 1);
    // If ink and background had the same colour, the pixel counts below would measure the fill.
    EXPECT_NE(ink, face);
    // The arrow sits at the button's right: a down-pointing triangle, wider at its top than at its bottom.
    const CRect button = bar.buttonRect;
    const CRect arrowBox(button.right - bar.elementSpacing - g_globalUtils.ScaleByDPI(10), button.top,
                         button.right - bar.elementSpacing, button.bottom);
    int topRow = -1;
    int bottomRow = -1;
    std::vector<int> widths;
    for (int y = arrowBox.top; y < arrowBox.bottom; ++y) {
        const int width = surface.CountColor(CRect(arrowBox.left, y, arrowBox.right, y + 1), ink);
        if (width > 0) {
            if (topRow < 0)
                topRow = y;
            bottomRow = y;
        }
        // Rows without ink are stored too, so that a row's index is its distance from
        // arrowBox.top, as the comparison after the loop requires.
        widths.push_back(width);
    }
    ASSERT_GE(topRow, 0);
    EXPECT_GT(widths[topRow - arrowBox.top], widths[bottomRow - arrowBox.top]);
    // The link is underlined: a row below the link's text holds a run of ink as wide as most of the link.
    const CRect link = bar.linkRects[0];
    int longest = 0;
    for (int y = link.top; y < link.bottom; ++y)
        longest = std::max(longest, surface.CountColor(CRect(link.left, y, link.right, y + 1), ink));
    // CountColor totals the ink of a row, gaps included. A link 80 pixels wide needs a row with at
    // least 64, which letters alone are not expected to reach; the plain text below is the
    // counter-check.
    EXPECT_GE(longest, link.Width() * 8 / 10);
    // Plain text has no such line.
    const CRect plain(bar.textDrawRect.left, link.top, link.left, link.bottom);
    int plainLongest = 0;
    for (int y = plain.top; y < plain.bottom; ++y)
        plainLongest = std::max(plainLongest, surface.CountColor(CRect(plain.left, y, plain.right, y + 1), ink));
    EXPECT_LT(plainLongest, plain.Width() * 8 / 10);

    bar.SetMessageBarMode(TRUE);
    SizeFrame(560);
    const CRect messageClient = BarClient();
    TestSurface message(messageClient.Width(), messageClient.Height(), RGB(1, 2, 3));
    bar.PaintBar(&message.Dc());
    EXPECT_TRUE(message.SavePng("caption_bar_message"));
}

// A caption bar outside message-bar mode is filled with its own background colour, or the bar shadow colour
// when it has none; its text reads on that fill.
TEST_F(CaptionBarTest, BackgroundIsTheBarsOwnColourOrTheBarShadow)
{
    CLxVisualManager::SetDefaultManager(nullptr);
    ASSERT_FALSE(bar.messageBarMode);
    struct Case {
        COLORREF own;
        COLORREF fill;
    };
    // The value (COLORREF)-1 means that the bar has no colour of its own.
    const Case cases[] = {{(COLORREF)-1, g_globalUiData.barShadowColor}, {RGB(20, 60, 120), RGB(20, 60, 120)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        bar.backgroundColor = c.own;
        const CRect client = BarClient();
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        bar.PaintBar(&surface.Dc());
        // The fill is sampled near the corner and again above the middle of the text, so a
        // background painted only at the side would not pass.
        EXPECT_EQ(c.fill, surface.Color(client.left + 1, client.top + 1));
        EXPECT_EQ(c.fill, surface.Color(bar.textDrawRect.CenterPoint().x, client.top + 1));
        const COLORREF ink = CLxVisualManager::GetInstance()->GetCaptionBarTextColor(&bar);
        EXPECT_GT(surface.CountColor(bar.textDrawRect, ink), 0);
        EXPECT_GE(MarkContrast(surface, bar.textDrawRect, CPoint(client.left + 1, client.top + 1)), 2.0);
    }
    bar.backgroundColor = (COLORREF)-1;
}
