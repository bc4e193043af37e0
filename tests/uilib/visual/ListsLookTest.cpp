// Base look of the outlook bar, header, list boxes, list controls, tasks pane and property-control areas.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "uilib/visual/ListsLookAccess.h"

namespace {


// Checks how the base visual manager draws and colours headers, list boxes, tasks panes, outlook
// buttons and property controls, with no real windows behind them. Small records pose as the
// controls: As<> passes a record's address as a control pointer, and the services installed by the
// fixture cast it back when the look asks for its state. Each test fills a record, calls the look
// on an off-screen surface, and compares pixels, returned colours and adjusted rectangles with the
// palette. Tests of several states run a table of cases and add the case to the failure message.
struct TestHeader
{
    LxHeaderLook look;
};

struct TestTaskGroup
{
    LxTasksGroupLook look;
};

struct TestTask
{
    LxTaskLook look;
};

// A property control stand-in: whether it draws with the bar colours.
struct TestPropertyControl
{
    BOOL barColors = TRUE;
};

// Headers of the controls area and tasks panes and property controls of the panes area, from the stand-ins.
class ListsControls : public TestControlLook
{
public:
    // Only reading a header is replaced; everything else the look asks of the controls area is
    // answered by TestControlLook.
    BOOL ReadHeader(CLxHeaderCtrl* h, LxHeaderLook& look) override
    {
        look = From<TestHeader>(h).look;
        return TRUE;
    }
};

class ListsPanes : public CLxPanesLookServices
{
public:
    BOOL ReadTasksGroup(CLxTasksPaneTaskGroup* g, LxTasksGroupLook& look) override
    {
        look = From<TestTaskGroup>(g).look;
        return TRUE;
    }
    BOOL ReadTask(CLxTasksPaneTask* t, LxTaskLook& look) override
    {
        look = From<TestTask>(t).look;
        return TRUE;
    }
    // The window must be a TestPropertyControl passed through As<CWnd>; a real CWnd would be read
    // as the wrong type.
    BOOL BarColors(CWnd* c) override { return From<TestPropertyControl>(c).barColors; }
};

class ListsLook : public LookTest
{
protected:
    void SetUp() override
    {
        // The manager's first construction reloads the system colours: make it before the palette goes in.
        CLxVisualManager::GetInstance();
        LookTest::SetUp();
        LxSetControlLookServices(&controls);
        LxSetPanesLookServices(&panes);
    }

    void TearDown() override
    {
        // The panes member is destroyed with the fixture, so its address is withdrawn first.
        LxSetPanesLookServices(nullptr);
        LookTest::TearDown();
    }
    ListsControls controls;
    ListsPanes panes;
};

// Rows of the surface that hold a pixel of the colour.
int InkRows(const TestSurface& surface, COLORREF color)
{
    // -1 means that no matching row has been found yet, since 0 is a valid row.
    int first = -1;
    int last = -1;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Color(x, y) == color) {
                if (first < 0)
                    first = y;
                last = y;
            }
    // The result is the span from the first to the last matching row, both included, so gaps
    // between them count: ink in rows 3 and 7 gives 5. A surface without the colour gives 0. Only
    // exact matches count, so blended edge pixels of smoothed text are ignored.
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

TEST_F(ListsLook, HeaderItemFrameAndPressedShift)
{
    struct Case
    {
        BOOL inDialog;
        BOOL vmMode;
        BOOL pressed;
        COLORREF topLeft;
        COLORREF bottomRight;
        CRect after;
    };
    // Bar colours need visualManagerMode on and inDialog off; either of the other settings leads
    // to button colours. A pressed item has the shadow on both sides, and its rectangle loses one
    // pixel at the left and top only, from (0, 0, 40, 20) to (1, 1, 40, 20), which moves content
    // drawn afterwards.
    const Case cases[] = {
        {FALSE, TRUE, FALSE, Palette::barHighlight, Palette::barShadow, CRect(0, 0, 40, 20)},
        {FALSE, TRUE, TRUE, Palette::barShadow, Palette::barShadow, CRect(1, 1, 40, 20)},
        {TRUE, TRUE, FALSE, Palette::btnHighlight, Palette::btnShadow, CRect(0, 0, 40, 20)},
        {FALSE, FALSE, TRUE, Palette::btnShadow, Palette::btnShadow, CRect(1, 1, 40, 20)},
    };
    for (const Case& c : cases) {
        TestHeader header;
        header.look.inDialog = c.inDialog;
        header.look.visualManagerMode = c.vmMode;
        TestSurface surface(40, 20, kBack);
        // Passed by reference and changed by a pressed item, so each case needs its own.
        CRect rect(0, 0, 40, 20);
        Look()->DrawHeaderItem(As<CLxHeaderCtrl>(header), &surface.Dc(), rect, c.pressed, FALSE);
        // The pointer difference is the index of the case, printed when the check fails.
        EXPECT_EQ(surface.Color(0, 10), c.topLeft) << &c - cases;
        EXPECT_EQ(surface.Color(39, 10), c.bottomRight) << &c - cases;
        EXPECT_EQ(rect, c.after) << &c - cases;
    }
}

TEST_F(ListsLook, HeaderBackgroundUsesButtonFaceInDialog)
{
    struct Case
    {
        BOOL inDialog;
        BOOL vmMode;
        COLORREF fill;
    };
    // The dialog setting wins: the first row has visualManagerMode on and still expects the button
    // face.
    const Case cases[] = {{TRUE, TRUE, Palette::btnFace}, {FALSE, TRUE, Palette::barFace}, {FALSE, FALSE, Palette::btnFace}};
    for (const Case& c : cases) {
        TestHeader header;
        header.look.inDialog = c.inDialog;
        header.look.visualManagerMode = c.vmMode;
        TestSurface surface(20, 20, kBack);
        Look()->FillHeaderBackground(As<CLxHeaderCtrl>(header), &surface.Dc(), CRect(0, 0, 20, 20));
        EXPECT_EQ(surface.Color(10, 10), c.fill) << &c - cases;
    }
}

TEST_F(ListsLook, FilterBarHeaderItemIsFilledWithButtonFace)
{
    TestHeader header;
    // Turned on so that the button face below cannot be explained by the mode being off; it has to
    // come from the filter bar style.
    header.look.visualManagerMode = TRUE;
    header.look.style = HDS_FILTERBAR;
    TestSurface surface(20, 20, kBack);
    CRect rect(0, 0, 20, 20);
    Look()->DrawHeaderItem(As<CLxHeaderCtrl>(header), &surface.Dc(), rect, FALSE, FALSE);
    EXPECT_EQ(surface.Color(10, 10), Palette::btnFace);
}

TEST_F(ListsLook, ListBoxSelectionAndFocus)
{
    struct Case
    {
        BOOL focused;
        BOOL selected;
        COLORREF answer;
        COLORREF inside;
        bool edgeChanged;
    };
    // Focus alone marks the edge and leaves the inside in the window colour. Selection alone fills
    // the item and draws no edge.
    const Case cases[] = {
        {TRUE, FALSE, (COLORREF)-1, Palette::window, true},
        {FALSE, TRUE, Palette::highlightText, Palette::highlight, false},
        {FALSE, FALSE, (COLORREF)-1, Palette::window, false},
    };
    for (const Case& c : cases) {
        // Starts in the window colour instead of kBack, so an unselected item shows that colour
        // whether or not it is painted.
        TestSurface surface(40, 16, Palette::window);
        EXPECT_EQ(Look()->DrawListBoxItemSelection(&surface.Dc(), nullptr, 0, CRect(0, 0, 40, 16), c.focused,
                                                   c.selected),
                  c.answer)
            << &c - cases;
        EXPECT_EQ(surface.Color(20, 8), c.inside) << &c - cases;
        int changed = 0;
        // A focus rectangle is dotted, so any single pixel may be left unchanged; the whole top
        // row is searched for a difference.
        for (int x = 0; x < 40; ++x)
            changed += surface.Color(x, 0) != c.inside ? 1 : 0;
        EXPECT_EQ(changed > 0, c.edgeChanged) << &c - cases;
    }
}

TEST_F(ListsLook, ComboListItemColours)
{
    TestSurface surface(40, 16, kBack);
    EXPECT_EQ(Look()->FillComboListItem(&surface.Dc(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, TRUE),
              Palette::highlightText);
    EXPECT_EQ(surface.Color(20, 8), Palette::highlight);
    // Drawn over the highlighted item from the first call, so the window colour below proves that
    // an unselected item is really filled.
    EXPECT_EQ(Look()->FillComboListItem(&surface.Dc(), nullptr, 0, CRect(0, 0, 40, 16), FALSE, FALSE),
              Palette::windowText);
    EXPECT_EQ(surface.Color(20, 8), Palette::window);
}

TEST_F(ListsLook, SortedColumnOnWhiteIsLightGrey)
{
    // An MFC brush object must give up its old handle before CreateSolidBrush can attach a new
    // one.
    g_globalUiData.brWindow.DeleteObject();
    g_globalUiData.brWindow.CreateSolidBrush(RGB(255, 255, 255));
    // White darkened to 97 percent: 255 * 97 / 100 = 247 after rounding down.
    EXPECT_EQ(Look()->GetListCtrlSortColumnColor(nullptr), RGB(247, 247, 247));
}

TEST_F(ListsLook, ExpandBoxShowsMinusWhenExpandedAndPlusOtherwise)
{
    for (BOOL expanded : {TRUE, FALSE}) {
        TestSurface surface(9, 9, kBack);
        // The frame takes the colour passed in, while the sign inside uses the bar text colour.
        Look()->DrawExpandBox(&surface.Dc(), CRect(0, 0, 9, 9), expanded, RGB(200, 0, 0));
        EXPECT_EQ(surface.Color(0, 4), RGB(200, 0, 0));
        EXPECT_EQ(surface.Color(8, 4), RGB(200, 0, 0));
        EXPECT_EQ(surface.Color(2, 4), Palette::barText) << expanded;
        EXPECT_EQ(surface.Color(6, 4), Palette::barText) << expanded;
        // In a box 9 pixels wide the centre is 4 and the stroke runs from 2 to 6, which leaves
        // column 1 as a gap between the frame and the sign.
        EXPECT_EQ(surface.Color(1, 4), kBack) << expanded;
        // The ends of the vertical stroke, rows 2 and 6, are what tells a plus from a minus.
        EXPECT_EQ(surface.Color(4, 2), expanded ? kBack : Palette::barText) << expanded;
        EXPECT_EQ(surface.Color(4, 6), expanded ? kBack : Palette::barText) << expanded;
    }
}

TEST_F(ListsLook, TaskTextWithLineFeedStaysOnOneLineWithoutWrapping)
{
    const COLORREF ink = RGB(0, 150, 0);
    // Indexed by the wrap flag: entry 0 is without wrapping, entry 1 with it.
    int rows[2] = {};
    for (BOOL wrap : {FALSE, TRUE}) {
        TestTask task;
        task.look.rect = CRect(0, 0, 200, 60);
        task.look.text = L"Open\nthe mailbox";
        // The ink colour occurs nowhere else on the surface, so InkRows measures the text alone.
        task.look.textColor = ink;
        task.look.pane.wrapTasks = wrap;
        TestSurface surface(200, 60, kBack);
        Look()->DrawTasksPaneTask(&surface.Dc(), As<CLxTasksPaneTask>(task), nullptr, FALSE, FALSE);
        rows[wrap] = InkRows(surface, ink);
    }
    TEXTMETRIC metrics{};
    {
        TestSurface probe(4, 4);
        // The font is selected only for measuring. The old one goes back before the probe surface
        // is destroyed, so the shared font is not left selected in its device context.
        HGDIOBJ old = ::SelectObject(probe.Dc().GetSafeHdc(), g_globalUiData.regularFont.GetSafeHandle());
        ::GetTextMetrics(probe.Dc().GetSafeHdc(), &metrics);
        ::SelectObject(probe.Dc().GetSafeHdc(), old);
    }
    EXPECT_GT(rows[0], 0);
    // One line of text cannot be taller than tmHeight, so ink spanning more than that must come
    // from a second line. The lower bound above rules out a pass with no text drawn.
    EXPECT_LE(rows[0], metrics.tmHeight);
    EXPECT_GT(rows[1], metrics.tmHeight);
}

TEST_F(ListsLook, SeparatorTaskIsOneMiddleLine)
{
    TestTask task;
    task.look.rect = CRect(0, 0, 40, 10);
    task.look.separator = TRUE;
    task.look.text = L"ignored";
    TestSurface surface(40, 10, kBack);
    Look()->DrawTasksPaneTask(&surface.Dc(), As<CLxTasksPaneTask>(task), nullptr, FALSE, FALSE);
    const COLORREF line = PenColor(g_globalUiData.penBarFace);
    EXPECT_EQ(surface.Color(20, 5), line);
    // The span of 1 proves that the line is one pixel thick and that no other row holds its
    // colour.
    EXPECT_EQ(InkRows(surface, line), 1);
}

TEST_F(ListsLook, GroupCaptionFillByKind)
{
    struct Case
    {
        BOOL special;
        BOOL toolBox;
        COLORREF fill;
        COLORREF firstColumn;
    };
    // Normal and special captions are filled to the edges. A tool box caption is inset, so its
    // first column and its last row, 23 of 24, keep the surface colour.
    const Case cases[] = {
        {FALSE, FALSE, Palette::barFace, Palette::barFace},
        {TRUE, FALSE, Palette::highlight, Palette::highlight},
        {FALSE, TRUE, Palette::barShadow, kBack},
    };
    for (const Case& c : cases) {
        TestTaskGroup group;
        group.look.caption = CRect(0, 0, 100, 24);
        group.look.special = c.special;
        group.look.toolBoxMode = c.toolBox;
        TestSurface surface(100, 24, kBack);
        Look()->DrawTasksPaneGroupCaption(&surface.Dc(), As<CLxTasksPaneTaskGroup>(group), FALSE, FALSE, FALSE);
        EXPECT_EQ(surface.Color(50, 2), c.fill) << &c - cases;
        EXPECT_EQ(surface.Color(0, 2), c.firstColumn) << &c - cases;
        EXPECT_EQ(surface.Color(50, 23), c.toolBox ? kBack : c.fill) << &c - cases;
    }
}

TEST_F(ListsLook, ToolBoxGroupDrawsExpandBox)
{
    TestTaskGroup group;
    // The odd height centres the 9-pixel box exactly: (25 - 9) / 2 = 8, so it covers rows 8 to 16
    // and columns 6 to 14, with its centre at (10, 12).
    group.look.caption = CRect(0, 0, 100, 25);
    group.look.toolBoxMode = TRUE;
    group.look.collapsed = TRUE;
    TestSurface surface(100, 25, kBack);
    Look()->DrawTasksPaneGroupCaption(&surface.Dc(), As<CLxTasksPaneTaskGroup>(group), FALSE, FALSE, TRUE);
    // A 9-pixel box 6 pixels from the left, vertically centred: frame, then face, then the plus sign.
    EXPECT_EQ(surface.Color(6, 12), Palette::barText);
    EXPECT_EQ(surface.Color(7, 9), Palette::barFace);
    // Relative to the box this is (4, 2), the upper end of the vertical stroke, which an expanded
    // group would leave blank.
    EXPECT_EQ(surface.Color(10, 10), Palette::barText); // vertical stroke: collapsed shows a plus
}

TEST_F(ListsLook, GroupIconIsDrawnInEveryKindOfCaption)
{
    // A 16-pixel icon of one colour, drawn 5 pixels from the left and below the caption's vertical offset.
    const COLORREF red = RGB(200, 0, 0);
    HBITMAP colour = CreateFilled24BitDib(16, 16, {{RECT{0, 0, 16, 16}, red}});
    // A zero bit in an icon's mask makes that pixel opaque. One 16-bit word covers each row, so
    // the whole icon shows its colour.
    const WORD clearMask[16] = {};
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, clearMask);
    // CreateIconIndirect copies both bitmaps, which is why they can be deleted as soon as the icon
    // exists.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    // Stops the test here, as the checks below mean nothing without an icon.
    ASSERT_NE(nullptr, icon);
    struct Case {
        BOOL toolBox;
        BOOL canCollapse;
    };
    // Tool box captions are tried with and without the ability to collapse, and the icon must land
    // on the same pixels in all three cases.
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, FALSE}, Case{TRUE, TRUE}}) {
        TestTaskGroup group;
        group.look.caption = CRect(0, 0, 100, 40);
        group.look.toolBoxMode = c.toolBox;
        group.look.icon = icon;
        group.look.iconSize = CSize(16, 16);
        group.look.pane.captionOffsetY = 4;
        TestSurface surface(100, 40, kBack);
        Look()->DrawTasksPaneGroupCaption(&surface.Dc(), As<CLxTasksPaneTaskGroup>(group), FALSE, FALSE, c.canCollapse);
        // Top 4, room 36: the icon's rows start at 4 + (36 - 16) / 2 = 14.
        EXPECT_EQ(red, surface.Color(20, 14)) << c.toolBox << c.canCollapse;
        EXPECT_EQ(red, surface.Color(20, 29)) << c.toolBox << c.canCollapse;
        EXPECT_NE(red, surface.Color(21, 14)) << c.toolBox << c.canCollapse;
        EXPECT_NE(red, surface.Color(20, 30)) << c.toolBox << c.canCollapse;
    }
    ::DestroyIcon(icon);
}

TEST_F(ListsLook, GroupFrameClosedOrOpenTop)
{
    const COLORREF line = PenColor(g_globalUiData.penHighlight);
    for (BOOL closed : {TRUE, FALSE}) {
        TestSurface surface(20, 20, kBack);
        // The rectangle starts at row 5, so an open frame leaves that row blank while the sides
        // and the bottom are drawn either way.
        Look()->DrawTasksPaneGroupFrame(&surface.Dc(), CRect(0, 5, 20, 20), TRUE, closed);
        EXPECT_EQ(surface.Color(0, 10), line);
        EXPECT_EQ(surface.Color(10, 19), line);
        EXPECT_EQ(surface.Color(19, 10), line);
        EXPECT_EQ(surface.Color(10, 5), closed ? line : kBack) << closed;
    }
}

TEST_F(ListsLook, OutlookPageButtonBorderByState)
{
    struct Case
    {
        BOOL highlighted;
        BOOL pressed;
        COLORREF outer;
        COLORREF inner;
    };
    // Only highlighted and pressed together give the dark sunken border; either one alone gives
    // the raised one. With neither, the outer ring is not drawn, but the inner one still is.
    const Case cases[] = {
        {TRUE, TRUE, Palette::barDarkShadow, Palette::barShadow},
        {TRUE, FALSE, Palette::barFace, Palette::barHighlight},
        {FALSE, TRUE, Palette::barFace, Palette::barHighlight},
        {FALSE, FALSE, kBack, Palette::barHighlight},
    };
    for (const Case& c : cases) {
        TestSurface surface(30, 20, kBack);
        CRect rect(0, 0, 30, 20);
        Look()->DrawOutlookPageButtonBorder(&surface.Dc(), rect, c.highlighted, c.pressed);
        EXPECT_EQ(surface.Color(0, 10), c.outer) << &c - cases;
        EXPECT_EQ(surface.Color(1, 10), c.inner) << &c - cases;
        // The rectangle shrinks by two pixels on each side in all four states, even where the
        // outer ring is skipped, so the button's content does not move when the state changes.
        EXPECT_EQ(rect, CRect(2, 2, 28, 18)) << &c - cases;
    }
}

TEST_F(ListsLook, PropertyAreasFollowBarColours)
{
    struct Case
    {
        BOOL barColors;
        COLORREF fill;
        COLORREF answer;
        COLORREF groupLine;
    };
    // One flag switches the whole set: the fill, the answered colour and the group line come all
    // from the bar colours or all from the button colours.
    const Case cases[] = {
        {TRUE, Palette::barFace, Palette::barShadow, Palette::barDarkShadow},
        {FALSE, Palette::btnFace, Palette::btnShadow, Palette::darkShadow},
    };
    for (const Case& c : cases) {
        TestPropertyControl control;
        control.barColors = c.barColors;
        CWnd* wnd = As<CWnd>(control);
        TestSurface surface(20, 20, kBack);
        CRect rect(0, 0, 20, 20);
        // The look gets only a window pointer and learns the flag through ListsPanes::BarColors.
        EXPECT_EQ(Look()->FillDescriptionArea(&surface.Dc(), wnd, &rect), c.answer) << c.barColors;
        EXPECT_EQ(surface.Color(10, 10), c.fill);
        EXPECT_EQ(Look()->GetGroupLineColor(wnd), c.groupLine);
        EXPECT_EQ(Look()->GetGroupBackgroundColor(wnd), c.fill);
    }
}

TEST_F(ListsLook, InfoButtonDrawsCircleAndLetter)
{
    // barColors is TRUE by default, hence the bar face and bar highlight expected below.
    TestPropertyControl control;
    TestSurface surface(24, 24, kBack);
    CRect rect(0, 0, 24, 24);
    Look()->DrawInfoButton(&surface.Dc(), As<CWnd>(control), &rect);
    surface.SavePng("lists_info_button");
    EXPECT_EQ(surface.Color(0, 0), Palette::barFace);               // description area
    // Smoothing blends the outline with its surroundings, so a lower limit on blue is checked
    // instead of an exact colour.
    EXPECT_GE(GetBValue(surface.Color(12, 2)), 190);                  // circle outline (anti-aliased)
    EXPECT_EQ(surface.Color(12, 5), Palette::grayText);              // the dot
    EXPECT_EQ(surface.Color(12, 12), Palette::grayText);             // the stem
    EXPECT_EQ(surface.Color(7, 12), Palette::barHighlight);          // circle fill
}

TEST_F(ListsLook, BaseLookListColoursAndNameCellFillsFollowTheSystemPalette)
{
    // Most calls here pass null for the control, which works because these answers do not depend
    // on its state.
    EXPECT_EQ(Look()->GetOutlookBarSplitterHeight(), 8);
    EXPECT_TRUE(Look()->HasOutlookPageCaption(nullptr));
    EXPECT_EQ(Look()->GetHeaderTextColor(nullptr, FALSE, FALSE), (COLORREF)-1);
    EXPECT_TRUE(Look()->IsListBoxStyled(nullptr));
    EXPECT_EQ(Look()->GetListBoxItemExtraHeight(nullptr), 0);
    EXPECT_EQ(Look()->GetListBoxItemTextColor(nullptr, 0), (COLORREF)-1);
    EXPECT_FALSE(Look()->DrawComboBoxContent(nullptr, nullptr));
    EXPECT_EQ(Look()->GetListCtrlBackgroundBrush(nullptr), &g_globalUiData.brWindow);
    EXPECT_EQ(Look()->GetListCtrlTextColor(nullptr), Palette::windowText);
    EXPECT_EQ(Look()->GetTreeBackgroundColor(nullptr, FALSE, FALSE), (COLORREF)-1);
    EXPECT_EQ(Look()->GetTreeLineColor(nullptr, FALSE), 0xFF000000);
    EXPECT_EQ(Look()->GetTreeTextColor(nullptr, FALSE, FALSE), (COLORREF)-1);
    // This answer and the next are compared with the live Windows colours, not with the test
    // palette, because they do not follow the replaced values.
    EXPECT_EQ(Look()->GetListItemBackgroundColor(nullptr, TRUE), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Look()->GetListItemTextColor(nullptr, FALSE), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_FALSE(Look()->IsPropertySheetListFontCustom(nullptr));
    EXPECT_EQ(Look()->GetReservedFlag(), 0);
    EXPECT_EQ(Look()->GetGroupDisabledTextColor(nullptr), Palette::grayText);
    EXPECT_EQ(Look()->GetGroupAccentColor(nullptr), (COLORREF)-1);
    EXPECT_EQ(Look()->GetLinkTextColor(nullptr), Palette::link);
    TestSurface surface(10, 10, kBack);
    COLORREF background = 0;
    CRect rect(0, 0, 10, 10);
    // Two results come back: the text colour as the return value and the background through the
    // reference.
    EXPECT_EQ(Look()->FillWindowBackgroundAndColors(&surface.Dc(), nullptr, &rect, background), Palette::windowText);
    EXPECT_EQ(background, Palette::window);
    EXPECT_EQ(Look()->FillNameCell(&surface.Dc(), nullptr, nullptr, &rect, TRUE), Palette::highlightText);
    // All the fills share one surface, so each pixel has to be checked before the next call paints
    // over it.
    EXPECT_EQ(surface.Color(5, 5), Palette::highlight);
    EXPECT_EQ(Look()->FillNameCell(&surface.Dc(), nullptr, nullptr, &rect, FALSE), Palette::barText);
    EXPECT_EQ(surface.Color(5, 5), Palette::barFace);
    EXPECT_EQ(Look()->FillListBoxItem(&surface.Dc(), nullptr, rect, FALSE), Palette::windowText);
    EXPECT_EQ(surface.Color(5, 5), Palette::window);
}
