// Office 2007 look: mini-frame captions and borders, navigation-pane buttons, caption and message bars, message
// boxes, header items, the grid's headers and select-all corner, data bars and link colours.
#include "LookFixture.h"
#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager2007.h"
#include "uilib/visual/VisualManager2010.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tasks-pane groups and tasks stand-ins.
struct TestTasksGroup2007 {
    LxTasksGroupLook look;
};

struct TestTask2007 {
    LxTaskLook look;
};

class TasksPanes2007 : public CLxPanesLookServices {
public:
    BOOL ReadTasksGroup(CLxTasksPaneTaskGroup* group, LxTasksGroupLook& look) override
    {
        look = From<TestTasksGroup2007>(group).look;
        return TRUE;
    }
    BOOL ReadTask(CLxTasksPaneTask* task, LxTaskLook& look) override
    {
        look = From<TestTask2007>(task).look;
        return TRUE;
    }
};

// Compares channel by channel and accepts a difference equal to the tolerance: with 8, red 100
// matches 108 but not 109. The channels are bytes that promote to int before the subtraction, so a
// negative difference is handled by std::abs and does not wrap.
bool Near2007(COLORREF a, COLORREF b, int tolerance = 8)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

// The Office 2007 look (blue) as the current one, with a caption-bar reading frame service.
class Office2007PanesGrid : public Office2007LookTest {
protected:
    // Each setter returns the service that was installed before, which is kept for RemoveServices.
    // The installed pointers refer to members of this fixture, so they must be taken out again
    // before the fixture is destroyed.
    void InstallServices() override
    {
        previousFrames = LxSetFrameLookServices(&frames);
        previousPanes = LxSetPanesLookServices(&panes);
    }
    void RemoveServices() override
    {
        // Puts back what InstallServices found instead of null, so a service that was installed
        // before the test is current again after it.
        LxSetFrameLookServices(previousFrames);
        LxSetPanesLookServices(previousPanes);
    }

    CaptionBarFrames2007 frames;
    CLxFrameLookServices* previousFrames = nullptr;
    TasksPanes2007 panes;
    CLxPanesLookServices* previousPanes = nullptr;
};

// ---- Mini frames ----

TEST_F(Office2007PanesGrid, FloatingToolBarCaptionIsInactiveEvenWhenActive)
{
    TestMiniFrame frame;
    frame.look.holdsToolBar = TRUE;
    TestSurface surface(60, 20, kBack);
    // The frame is drawn as active on purpose: holding a tool bar must outweigh the active flag,
    // both in the returned text colour and in the fill. A zero count of other pixels also shows
    // that the fill is flat, with no gradient.
    const COLORREF text =
        look->FillMiniFrameCaption(&surface.Dc(), CRect(0, 0, 60, 20), As<CLxMiniFrameWnd>(frame), TRUE);
    EXPECT_EQ(text, g_globalUiData.inactiveCaptionTextColor);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 60, 20), g_globalUiData.inactiveCaptionColor), 0);
}

TEST_F(Office2007PanesGrid, MiniFrameCaptionShadesTowardsTheTop)
{
    TestMiniFrame frame;
    // The shade is the base colour scaled to 95 percent for an active caption, slightly darker,
    // and to 115 percent for an inactive one, lighter. A base channel of 200 gives 190 and 230.
    struct Case {
        BOOL active;
        COLORREF base;
        int percent;
        COLORREF text;
    } cases[] = {{TRUE, g_globalUiData.activeCaptionColor, 95, g_globalUiData.captionTextColor},
                 {FALSE, g_globalUiData.inactiveCaptionColor, 115, g_globalUiData.inactiveCaptionTextColor}};
    for (const Case& c : cases) {
        // A fresh surface for each case, so that pixels left by the active caption cannot satisfy
        // the checks of the inactive one. With 64 rows the gradient's ends are rows 0 and 63.
        TestSurface surface(60, 64, kBack);
        EXPECT_EQ(look->FillMiniFrameCaption(&surface.Dc(), CRect(0, 0, 60, 64), As<CLxMiniFrameWnd>(frame), c.active),
                  c.text);
        const COLORREF shade = CLxDrawManager::ScaleColor(c.base, c.percent);
        // Active: base at the bottom, shade at the top; inactive the other way round.
        const COLORREF top = c.active ? shade : c.base;
        const COLORREF bottom = c.active ? c.base : shade;
        EXPECT_TRUE(Near2007(surface.Color(30, 0), top, 3)) << c.active;
        EXPECT_TRUE(Near2007(surface.Color(30, 63), bottom, 3)) << c.active;
    }
}

TEST_F(Office2007PanesGrid, FloatingBorderHasAnOuterBandAndAnUnevenInnerBand)
{
    // Equal border widths of 4: the inner bar-face band is 6 wide on the left and top, 2 on the right and bottom.
    TestSurface surface(40, 40, kBack);
    // Traced across row 20 of the 40 pixel square: columns 0 and 1 are outer, 2 to 7 face, 8 to 35
    // untouched inside, 36 and 37 face, and 39 outer again. The checks at 8 and 35 pin where the
    // inner band stops on either side.
    look->DrawFloatingToolbarBorder(&surface.Dc(), nullptr, CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    const COLORREF outer = look->floatingCaptionColor;
    const COLORREF face = g_globalUiData.barFaceColor;
    EXPECT_EQ(surface.Color(0, 20), outer);
    EXPECT_EQ(surface.Color(1, 20), outer);
    EXPECT_EQ(surface.Color(20, 0), outer);
    EXPECT_EQ(surface.Color(39, 20), outer);
    for (int x = 2; x < 8; x++)
        EXPECT_EQ(surface.Color(x, 20), face) << x;
    EXPECT_EQ(surface.Color(8, 20), kBack);
    EXPECT_EQ(surface.Color(20, 7), face);
    EXPECT_EQ(surface.Color(20, 8), kBack);
    EXPECT_EQ(surface.Color(37, 20), face);
    EXPECT_EQ(surface.Color(36, 20), face);
    EXPECT_EQ(surface.Color(35, 20), kBack);
    EXPECT_EQ(surface.Color(20, 35), kBack);
    // The inner bands leave the corner pixels to the outer colour.
    EXPECT_EQ(surface.Color(2, 2), outer);
    EXPECT_EQ(surface.Color(37, 2), outer);
    EXPECT_EQ(surface.Color(3, 3), face);
}

TEST_F(Office2007PanesGrid, OnlyTasksPaneMiniFramesGetTheFloatingBorder)
{
    TestMiniFrame tasks;
    tasks.look.tasksPane = TRUE;
    TestMiniFrame plain;
    TestSurface withLook(40, 40, kBack);
    TestSurface parent(40, 40, kBack);
    // Both frames get the same rectangle and border widths, so the tasksPane flag alone makes the
    // difference. The plain frame's surface is only required to differ from the other, since its
    // pixels are up to the parent look.
    look->DrawMiniFrameBorder(&withLook.Dc(), As<CLxMiniFrameWnd>(tasks), CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    look->DrawMiniFrameBorder(&parent.Dc(), As<CLxMiniFrameWnd>(plain), CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    EXPECT_EQ(withLook.Color(0, 20), look->floatingCaptionColor);
    EXPECT_EQ(withLook.Color(5, 20), g_globalUiData.barFaceColor);
    EXPECT_NE(parent.CountDifferences(withLook), 0);
}

TEST_F(Office2007PanesGrid, WithoutRichColoursTheParentLookDraws)
{
    // A colour depth of 8 makes the look hand over to its parent. The value is global and shared
    // with the other tests, so it is set back at the end; the checks between are EXPECTs, which
    // continue after a failure and so still reach that line.
    g_globalUiData.bitsPerPixel = 8;
    TestMiniFrame frame;
    frame.look.holdsToolBar = TRUE;
    TestSurface surface(20, 10, kBack);
    EXPECT_EQ(look->FillMiniFrameCaption(&surface.Dc(), CRect(0, 0, 20, 10), As<CLxMiniFrameWnd>(frame), TRUE),
              g_globalUiData.barHighlightColor);
    // At full colour a null header gets the look's own text colours, as the header item test
    // shows. Here the same call must answer -1.
    EXPECT_EQ(look->GetHeaderTextColor(nullptr, FALSE, FALSE), (COLORREF)-1);
    g_globalUiData.bitsPerPixel = 32;
}

// ---- Navigation pane ----

// The newer styles draw a page button's state from its image: 0 normal, 1 highlighted, 2 pressed, 3 both.
TEST_F(Office2007PanesGrid, PageButtonImageByState)
{
    // The loops below use image numbers 0 to 3, so the test stops here if the renderer does not
    // hold exactly four states.
    ASSERT_EQ(look->outlookPageButtonRenderer.GetStateCount(), 4);
    struct Case {
        BOOL highlighted, pressed;
        int image;
        COLORREF text;
    } cases[] = {{FALSE, FALSE, 0, look->outlookPageButtonTextNormalColor},
                 {TRUE, FALSE, 1, look->outlookPageButtonTextHighlightedColor},
                 {FALSE, TRUE, 2, look->outlookPageButtonTextPressedColor},
                 {TRUE, TRUE, 3, look->outlookPageButtonTextPressedColor}};
    for (const Case& c : cases) {
        TestSurface surface(60, 30, kBack);
        TestSurface expected(60, 30, kBack);
        CRect rect(0, 0, 60, 30);
        COLORREF text = 0;
        look->FillOutlookPageButton(&surface.Dc(), rect, c.highlighted, c.pressed, text);
        // The expected picture comes from the renderer itself, so the test checks which image is
        // chosen for a state without knowing its pixels. Comparing the whole surfaces also catches
        // anything drawn in addition to the image.
        look->outlookPageButtonRenderer.Draw(&expected.Dc(), CRect(0, 0, 60, 30), c.image);
        EXPECT_EQ(surface.CountDifferences(expected), 0) << c.image;
        EXPECT_EQ(text, c.text) << c.image;
    }
    // Each state is a face of its own colour.
    std::vector<COLORREF> middles;
    for (int image = 0; image < 4; image++) {
        TestSurface surface(60, 30, kBack);
        look->outlookPageButtonRenderer.Draw(&surface.Dc(), CRect(0, 0, 60, 30), image);
        // No background pixel may remain, so the image has to cover the button completely.
        // Otherwise the middle pixel collected next could be the surface's own colour.
        EXPECT_EQ(surface.CountColor(CRect(0, 0, 60, 30), kBack), 0) << image;
        middles.push_back(surface.Color(30, 15));
    }
    // std::unique only finds neighbouring duplicates, so the colours are sorted first. It returns
    // the old end exactly when nothing was removed, that is when all four middles differ. Without
    // this, a renderer drawing one face for every state would pass the comparison above.
    std::sort(middles.begin(), middles.end());
    EXPECT_EQ(std::unique(middles.begin(), middles.end()), middles.end());
}

// Without the page button image (the aqua style): gradients by state.
TEST_F(Office2007PanesGrid, PageButtonGradientsAndTextsByState)
{
    // The order matters: the style is chosen first, then the palette is applied, and RefreshColors
    // then brings the look's members up to date with both.
    ASSERT_TRUE(CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleAqua));
    ApplyPalette();
    look->RefreshColors();
    ASSERT_FALSE(look->outlookPageButtonRenderer.IsValid());
    // The table copies the look's colours by value, so it has to be built after RefreshColors. The
    // direction changes with the state: the normal and the hot button start with the end or bottom
    // colour at the top, the pressed one with the top colour, and the hot pressed one with the
    // bottom colour again.
    struct Case {
        BOOL highlighted, pressed;
        COLORREF top, bottom, text;
    } cases[] = {
        {FALSE, FALSE, look->barGradientEndColor, look->barGradientStartColor, look->outlookPageButtonTextNormalColor},
        {TRUE, FALSE, look->highlightGradientBottomColor, look->highlightGradientTopColor,
         look->outlookPageButtonTextHighlightedColor},
        {FALSE, TRUE, look->checkedGradientTopColor, look->checkedGradientBottomColor,
         look->outlookPageButtonTextPressedColor},
        {TRUE, TRUE, look->pressedGradientBottomColor, look->pressedGradientTopColor,
         look->outlookPageButtonTextPressedColor},
    };
    for (const Case& c : cases) {
        TestSurface surface(40, 64, kBack);
        CRect rect(0, 0, 40, 64);
        COLORREF text = 0;
        look->FillOutlookPageButton(&surface.Dc(), rect, c.highlighted, c.pressed, text);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(Near2007(surface.Color(20, 0), c.top, 4)) << c.highlighted << c.pressed;
        EXPECT_TRUE(Near2007(surface.Color(20, 63), c.bottom, 4)) << c.highlighted << c.pressed;
    }
    // The style is chosen through a static function and is not part of the fixture, so it is set
    // back to the blue one that this fixture is meant for.
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
}

TEST_F(Office2007PanesGrid, PageButtonBorderAndBottomRow)
{
    // One surface serves both parts: the button takes rows 0 to 19 and the bottom bar rows 20 to
    // 39, so neither draws over the other.
    TestSurface surface(60, 40, kBack);
    CRect button(0, 0, 60, 20);
    // A pressed button that is not hot gets the highlight colour on its left and top edges and the
    // tool bar's line colour on its right and bottom edges.
    look->DrawOutlookPageButtonBorder(&surface.Dc(), button, FALSE, TRUE);
    EXPECT_EQ(surface.Color(0, 10), g_globalUiData.btnHighlightColor);
    EXPECT_EQ(surface.Color(30, 0), g_globalUiData.btnHighlightColor);
    EXPECT_EQ(surface.Color(59, 10), look->toolbarBottomLineColor);
    EXPECT_EQ(surface.Color(30, 19), look->toolbarBottomLineColor);
    // No style has a splitter image: gradient, tear-off mark and two lines.
    ASSERT_FALSE(look->outlookSplitterRenderer.IsValid());
    look->FillOutlookBottomBar(&surface.Dc(), CRect(0, 20, 60, 40));
    EXPECT_EQ(surface.Color(5, 20), look->toolbarBottomLineColor);
    EXPECT_EQ(surface.Color(5, 39), look->toolbarBottomLineColor);
    // Rows 20 and 39 are taken by the two lines, so the gradient is read two rows inside them. By
    // then it has already moved away from its end colours, hence the wide tolerance of 12.
    EXPECT_TRUE(Near2007(surface.Color(5, 22), look->captionGradientLightColor, 12));
    EXPECT_TRUE(Near2007(surface.Color(5, 37), look->captionGradientDarkColor, 12));
}

TEST_F(Office2007PanesGrid, PageCaptionAndToolbarButtonTexts)
{
    TestSurface surface(40, 20, kBack);
    COLORREF text = 0;
    look->FillOutlookPageCaption(&surface.Dc(), CRect(0, 0, 40, 20), text);
    EXPECT_EQ(text, look->outlookCaptionTextColor);
    CRect rect(0, 0, 20, 20);
    // With the two state flags clear, the last argument alone decides the text colour: TRUE gives
    // the caption's text colour, FALSE the menu bar's.
    EXPECT_EQ(look->FillOutlookToolbarButton(&surface.Dc(), rect, FALSE, FALSE, TRUE), look->outlookCaptionTextColor);
    EXPECT_EQ(look->FillOutlookToolbarButton(&surface.Dc(), rect, FALSE, FALSE, FALSE), look->menuBarTextNormalColor);
}

// ---- Tasks pane ----

TEST_F(Office2007PanesGrid, GroupCaptionIsASplitGradientInsideTheBorderColour)
{
    ASSERT_GT(look->GetStyleType(), 19);
    // The members named left and right are used from top to bottom here: the left one is expected
    // in the middle of the caption, the right one near its top and bottom. Each combination of
    // special and hot has its own pair, so special must not hide hot or the other way round.
    struct Case {
        BOOL special, hot;
        COLORREF dark, light;
    } cases[] = {
        {FALSE, FALSE, look->tasksPaneCaptionLeftColor, look->tasksPaneCaptionRightColor},
        {TRUE, FALSE, look->tasksPaneSpecialCaptionLeftColor, look->tasksPaneSpecialCaptionRightColor},
        {FALSE, TRUE, look->taskGroupCaptionDarkHighlightedColor, look->taskGroupCaptionLightHighlightedColor},
        {TRUE, TRUE, look->taskSpecialGroupCaptionDarkHighlightedColor,
         look->taskSpecialGroupCaptionLightHighlightedColor},
    };
    for (const Case& c : cases) {
        TestTasksGroup2007 group;
        // The caption ends at row 64, but the look paints row 64 too. The surface has 70 rows so
        // that row 65 can show where the painting stops.
        group.look.caption = CRect(0, 0, 120, 64);
        group.look.special = c.special;
        TestSurface surface(120, 70, kBack);
        look->DrawTasksPaneGroupCaption(&surface.Dc(), As<CLxTasksPaneTaskGroup>(group), c.hot, FALSE, FALSE);
        EXPECT_EQ(surface.Color(0, 30), look->tasksPaneGroupBorderColor);
        EXPECT_EQ(surface.Color(60, 0), look->tasksPaneGroupBorderColor);
        // One pixel taller at the bottom than the caption.
        EXPECT_EQ(surface.Color(60, 64), look->tasksPaneGroupBorderColor);
        EXPECT_EQ(surface.Color(60, 65), kBack);
        // The split shows in three samples of one column: light at row 2, dark at row 31 just
        // above the middle, light again at row 61. A plain gradient would fail at one of them. The
        // column lies close to the right end, and the samples stay clear of the border rows.
        EXPECT_TRUE(Near2007(surface.Color(110, 2), c.light, 10)) << c.special << c.hot;
        EXPECT_TRUE(Near2007(surface.Color(110, 31), c.dark, 10)) << c.special << c.hot;
        EXPECT_TRUE(Near2007(surface.Color(110, 61), c.light, 10)) << c.special << c.hot;
    }
}

TEST_F(Office2007PanesGrid, CollapseArrowOnlyWhenItFits)
{
    TestTasksGroup2007 group;
    group.look.caption = CRect(0, 0, 120, 30);
    group.look.name = L"Group";
    TestSurface withArrow(120, 32, kBack);
    TestSurface without(120, 32, kBack);
    // The two draws differ only in the last argument, which says whether the group can collapse.
    // Everything else about the captions is the same, so a difference at the arrow's corner can
    // only come from the arrow.
    look->DrawTasksPaneGroupCaption(&withArrow.Dc(), As<CLxTasksPaneTaskGroup>(group), TRUE, FALSE, TRUE);
    look->DrawTasksPaneGroupCaption(&without.Dc(), As<CLxTasksPaneTaskGroup>(group), TRUE, FALSE, FALSE);
    // The hot arrow's 3D frame: window colour at its top-left.
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // The 31 is the caption's height of 30 plus the extra row the look paints. The arrow is
    // centred in a square of that size at the right end, with integer halves: a glyph 9 wide would
    // start at 120 - 15 - 5 = 100, and one 9 high at row 30 - 15 - 5 = 10.
    const int x = 120 - 31 / 2 - (glyph.cx + 1) / 2;
    const int y = 30 - 31 / 2 - (glyph.cy + 1) / 2;
    EXPECT_EQ(withArrow.Color(x, y), g_globalUiData.windowColor);
    EXPECT_NE(without.Color(x, y), g_globalUiData.windowColor);
    // A caption lower than the glyph gets no arrow.
    group.look.caption = CRect(0, 0, 120, glyph.cy - 2);
    // The glyph is two rows higher than this caption. The whole surface is searched for the window
    // colour, because a wrongly drawn arrow would move with the caption's height and could miss a
    // single sampled point.
    TestSurface tiny(120, 32, kBack);
    look->DrawTasksPaneGroupCaption(&tiny.Dc(), As<CLxTasksPaneTaskGroup>(group), TRUE, FALSE, TRUE);
    EXPECT_EQ(tiny.CountColor(CRect(0, 0, 120, 32), g_globalUiData.windowColor), 0);
}

// A collapsible tool-box group shows its icon only where it fits in what the expand box leaves of the caption.
TEST_F(Office2007PanesGrid, ToolBoxGroupIconMustFitRightOfTheExpandBox)
{
    // A plain red icon is easy to count, as the caption draws nothing else in that exact colour.
    // The test owns the handle and destroys it after the last case.
    HICON icon = SolidIcon(RGB(255, 0, 0));
    ASSERT_NE(icon, nullptr);

    const CRect caption(0, 0, 120, 20);
    // The caption's left edge after the expand box: inner left 1, 6 to the box, the box, 6 after it.
    const int left = 1 + 6 + g_globalUtils.ScaleByDPI(9) + 6;
    // The icon must be narrower than the caption's remaining width less its height. If the 9 is
    // not scaled, left is 22 and room is 120 - 22 - 20 = 78.
    const int room = caption.right - left - caption.Height();
    // With a room of 78, a width of 77 is shown and 78 is not, which pins the comparison as
    // strict. The third width, 120 - 20 - 1 = 99, would fit if the expand box were left out of the
    // sum, so it fails a look that measures against the whole caption.
    struct Case {
        int width;
        bool shown;
    } cases[] = {{room - 1, true}, {room, false}, {caption.Width() - caption.Height() - 1, false}};
    for (const Case& c : cases) {
        TestTasksGroup2007 group;
        group.look.caption = caption;
        group.look.toolBoxMode = TRUE;
        group.look.name = L"Tools";
        group.look.icon = icon;
        group.look.iconSize = CSize(c.width, 12);
        TestSurface surface(120, 20, kBack);
        look->DrawTasksPaneGroupCaption(&surface.Dc(), As<CLxTasksPaneTaskGroup>(group), FALSE, FALSE, TRUE);
        EXPECT_EQ(surface.CountColor(caption, RGB(255, 0, 0)) > 0, c.shown) << c.width;
    }
    ::DestroyIcon(icon);
}

// Without the style's scroll-button image the button keeps what lies behind it and still shows its glyph.
TEST_F(Office2007PanesGrid, ScrollButtonWithoutTheStylesImageDrawsOnlyItsGlyph)
{
    // Dropping the image from the look itself produces the state under test. RefreshColors at the
    // end brings the look back to its style, since the scroll button test further down needs a
    // valid image.
    look->taskPaneScrollButtonRenderer.CleanUp();
    ASSERT_FALSE(look->taskPaneScrollButtonRenderer.IsValid());
    TestSurface surface(40, 20, kBack);
    CRect rect(0, 1, 40, 20);
    look->DrawTasksPaneScrollButton(&surface.Dc(), rect, 0, 7, TRUE);
    const CSize glyph = MenuGlyphImages::GetImageSize();
    // A field twice the glyph's size around the middle of the surface, which allows for rounding
    // in the centring and for the one row by which the button's rectangle starts lower.
    const CRect middle(20 - glyph.cx, 10 - glyph.cy, 20 + glyph.cx, 10 + glyph.cy);
    EXPECT_GT(surface.CountOtherThan(middle, kBack), 0);
    // Equal counts mean that all the changed pixels lie inside the middle field. The check before
    // it makes sure there are some, as two zeros would be equal as well.
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 40, 20), kBack), surface.CountOtherThan(middle, kBack));
    look->RefreshColors();
}

// The bounds of the pure-red pixels as "left,top,right,bottom" ("none" when there are none).
static std::string RedInk(const TestSurface& surface)
{
    // Starts inside out, with the left and top at the far ends and the right and bottom at 0, so
    // the first red pixel sets all four sides. If no pixel is found, the rectangle stays empty and
    // the function answers "none".
    CRect ink(surface.Width(), surface.Height(), 0, 0);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const COLORREF c = surface.Color(x, y);
            // Strong reds count, not just the exact colour: red of at least 160 with green and
            // blue of at most 90. This takes in the darker part of smoothed glyph edges and leaves
            // out pixels that are mostly background.
            if (GetRValue(c) >= 160 && GetGValue(c) <= 90 && GetBValue(c) <= 90) {
                // The type is named because CRect's members are LONG and the loop variables int,
                // which std::min could not deduce to one type. Right and bottom are exclusive, so
                // a single red pixel at (3, 4) yields "3,4,4,5".
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
        }
    if (ink.IsRectEmpty())
        return "none";
    return std::to_string(ink.left) + "," + std::to_string(ink.top) + "," + std::to_string(ink.right) + "," +
           std::to_string(ink.bottom);
}

TEST_F(Office2007PanesGrid, GroupCaptionTextLiesAtTheLooksDefaultOffsets)
{
    // A 120 x 30 caption that cannot collapse, with the pane's offsets left at -1. This look insets the text by
    // 13 (+ 5) and 7; when it cannot draw, the gradient look keeps its own 3 and 3.
    const int x7 = g_globalUtils.ScaleByDPI(13);
    const int y7 = g_globalUtils.ScaleByDPI(7);
    const int x3 = g_globalUtils.ScaleByDPI(3);
    const int y3 = g_globalUtils.ScaleByDPI(3);
    // At unscaled offsets the styled text rectangle is (18, 7, 107, 30): the extra 5 is added on
    // the left only. The unstyled one is (3, 3, 117, 30). The long name reaches the right edge and
    // is cut there with an ellipsis, so it checks the right inset, which the short name does not
    // touch.
    struct Case {
        const wchar_t* name;
        BOOL styled;
        CRect text;
    } cases[] = {
        {L"Tools", TRUE, CRect(x7 + 5, y7, 120 - x7, 30)},
        {L"A group name far too long for its caption", TRUE, CRect(x7 + 5, y7, 120 - x7, 30)},
        {L"Tools", FALSE, CRect(x3, y3, 120 - x3, 30)},
        {L"A group name far too long for its caption", FALSE, CRect(x3, y3, 120 - x3, 30)},
    };
    const int styleLoaded = look->styleLoaded;
    for (const Case& c : cases) {
        TestTasksGroup2007 group;
        group.look.caption = CRect(0, 0, 120, 30);
        group.look.name = c.name;
        group.look.textColor = RGB(255, 0, 0);
        // Clearing the flag makes the look unable to draw, so the call falls through to the
        // gradient look with its own offsets. The saved value is put back right after the draw,
        // before the ASSERT below, which could leave the test early.
        look->styleLoaded = c.styled ? styleLoaded : 0;
        TestSurface drawn(120, 30, kBack);
        look->DrawTasksPaneGroupCaption(&drawn.Dc(), As<CLxTasksPaneTaskGroup>(group), FALSE, FALSE, FALSE);
        look->styleLoaded = styleLoaded;

        // The reference is drawn on white and not on a caption gradient. That is enough, because
        // only the bounds of the red text are compared and not the pixels around it.
        TestSurface expected(120, 30, RGB(255, 255, 255));
        {
            // The block limits how long the font stays selected, so the selector gives it back
            // before the surface is read.
            FontSelector font(expected.Dc(), &g_globalUiData.boldFont);
            expected.Dc().SetBkMode(TRANSPARENT);
            expected.Dc().SetTextColor(RGB(255, 0, 0));
            // A copy is needed because DrawText takes a pointer to a rectangle it may write to,
            // while the case is const.
            CRect rect = c.text;
            expected.Dc().DrawText(c.name, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
        const std::string want = RedInk(expected);
        // If the reference text had no red ink, both sides could be "none" and agree without any
        // text drawn.
        ASSERT_NE(want, "none");
        EXPECT_EQ(RedInk(drawn), want) << c.styled << " " << CStringA(c.name).GetString();
    }
}

TEST_F(Office2007PanesGrid, SeparatorTaskRunsFromTheAreaToTheBorderColourAndBack)
{
    TestTask2007 task;
    task.look.separator = TRUE;
    // Of the 9 rows only row 4, the middle one, may be painted: 9 / 2 is 4 in integers. The two
    // counts check that rows 0 to 3 and 5 to 8 keep the background.
    task.look.rect = CRect(0, 0, 128, 9);
    TestSurface surface(128, 9, kBack);
    look->DrawTasksPaneTask(&surface.Dc(), As<CLxTasksPaneTask>(task), nullptr, FALSE, FALSE);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 0, 128, 4), kBack), 0);
    EXPECT_EQ(surface.CountOtherThan(CRect(0, 5, 128, 9), kBack), 0);
    EXPECT_TRUE(Near2007(surface.Color(0, 4), look->tasksPaneGroupAreaColor, 6));
    EXPECT_TRUE(Near2007(surface.Color(63, 4), look->tasksPaneGroupBorderColor, 6));
    EXPECT_TRUE(Near2007(surface.Color(127, 4), look->tasksPaneGroupAreaColor, 6));
}

TEST_F(Office2007PanesGrid, SeparatorTaskTakesTheLightAreaColourOfTheStyle)
{
    // Three colours far apart from each other, with a different strongest channel each, so that a
    // tolerance of 6 cannot mistake one for another.
    const COLORREF light = RGB(20, 220, 40);
    const COLORREF dark = RGB(220, 20, 40);
    const COLORREF border = RGB(40, 40, 220);
    CString text;
    // Writes a small style document holding just the area and border colours. Both a dark and a
    // light area colour are given, the dark one first, so a look that takes the wrong or merely
    // the first key is noticed.
    text.Format(L"<GROUP><NORMAL><AREA><DarkNormal>%d, %d, %d</DarkNormal><LightNormal>%d, %d, %d</LightNormal>"
                L"</AREA></NORMAL><BORDER>%d, %d, %d</BORDER></GROUP>",
                GetRValue(dark), GetGValue(dark), GetBValue(dark), GetRValue(light), GetGValue(light), GetBValue(light),
                GetRValue(border), GetGValue(border), GetBValue(border));
    ASSERT_TRUE(look->ParseStyleTasksPane(text));
    TestTask2007 task;
    task.look.separator = TRUE;
    task.look.rect = CRect(0, 0, 128, 9);
    TestSurface surface(128, 9, kBack);
    look->DrawTasksPaneTask(&surface.Dc(), As<CLxTasksPaneTask>(task), nullptr, FALSE, FALSE);
    EXPECT_TRUE(Near2007(surface.Color(0, 4), light, 6));
    EXPECT_TRUE(Near2007(surface.Color(127, 4), light, 6));
    EXPECT_TRUE(Near2007(surface.Color(63, 4), border, 6));
    // The dark colour must not turn up anywhere along the line, which the three samples alone
    // would not show.
    EXPECT_EQ(surface.CountColor(CRect(0, 4, 128, 5), dark), 0);
    // The parsed test colours replaced the look's own, so they are read again from the current
    // style.
    look->RefreshColors();
}

TEST_F(Office2007PanesGrid, ScrollButtonsTakeTheStyleImageByState)
{
    ASSERT_TRUE(look->taskPaneScrollButtonRenderer.IsValid());
    TestSurface normal(40, 20, kBack);
    TestSurface hot(40, 20, kBack);
    CRect rect(0, 1, 40, 20);
    look->DrawTasksPaneScrollButton(&normal.Dc(), rect, 0, 7, FALSE);
    look->DrawTasksPaneScrollButton(&hot.Dc(), rect, 0, 7, TRUE);
    // The image covers the row above the rectangle too.
    CLxControlRenderer& image = look->taskPaneScrollButtonRenderer;
    // The button's rectangle starts at row 1, but the reference is taken with the image stretched
    // over rows 0 to 19. A look that fitted the image into the given rectangle would leave row 0
    // in the background colour and fail the first check.
    const CRect covered(0, 0, 40, 20);
    EXPECT_TRUE(NearRgb(normal.Color(20, 0), DrawnStateColor(image, 0, covered, 20, 0)));
    EXPECT_TRUE(NearRgb(normal.Color(4, 10), DrawnStateColor(image, 0, covered, 4, 10)));
    EXPECT_TRUE(NearRgb(hot.Color(4, 10), DrawnStateColor(image, 1, covered, 4, 10)));
    // The two states must differ at the sampled pixel. If they looked alike there, the check of
    // image 1 would also pass for a button that ignores the hot flag.
    EXPECT_FALSE(NearRgb(normal.Color(4, 10), hot.Color(4, 10)));
}

// ---- Caption bars and message boxes ----

TEST_F(Office2007PanesGrid, MessageBarBackgroundWithAndWithoutItsOwnColour)
{
    TestCaptionBar2007 bar;
    bar.look.messageBarMode = TRUE;
    EXPECT_EQ(look->GetCaptionBarTextColor(As<CLxCaptionBar>(bar)), look->captionBarMessageTextColor);
    // The bar has no background colour set at this point, so the gradient runs from white at the
    // top to the bar face at the bottom, framed in the dark shadow colour.
    TestSurface plain(40, 64, kBack);
    look->FillCaptionBarMessageBackground(&plain.Dc(), As<CLxCaptionBar>(bar), CRect(0, 0, 40, 64));
    EXPECT_EQ(plain.Color(0, 30), g_globalUiData.barDarkShadowColor);
    EXPECT_TRUE(Near2007(plain.Color(20, 2), RGB(255, 255, 255), 6));
    EXPECT_TRUE(Near2007(plain.Color(20, 61), g_globalUiData.barFaceColor, 6));
    // A near-white own colour scales past 255 and ends white.
    bar.look.backColor = RGB(240, 200, 120);
    TestSurface own(40, 64, kBack);
    look->FillCaptionBarMessageBackground(&own.Dc(), As<CLxCaptionBar>(bar), CRect(0, 0, 40, 64));
    // The frame is the bar's own colour at 80 percent, which turns (240, 200, 120) into (192, 160,
    // 96).
    EXPECT_EQ(own.Color(0, 30), CLxDrawManager::ScaleColor(RGB(240, 200, 120), 80));
    // The values fit a top colour of 150 percent with each channel capped on its own: 240 and 200
    // become 360 and 300 and stop at 255, while 120 becomes 180. The result is a pale yellow.
    EXPECT_TRUE(Near2007(own.Color(20, 1), RGB(255, 255, 180), 6));
    EXPECT_TRUE(Near2007(own.Color(20, 62), RGB(240, 200, 120), 6));
    // The same bar is asked again with the mode switched off, so the look has to read the bar's
    // state on each call and may not keep the first answer.
    bar.look.messageBarMode = FALSE;
    EXPECT_EQ(look->GetCaptionBarTextColor(As<CLxCaptionBar>(bar)), look->captionBarTextColor);
}

TEST_F(Office2007PanesGrid, MessageBoxButtonAreaAndInstructionColours)
{
    COLORREF line = 0;
    // The look returns the address of its own brush, so the pointers are compared. The brush stays
    // with the look, and the caller must not delete it. The line colour comes back through the
    // second argument.
    EXPECT_EQ(look->GetMessageBoxButtonAreaBrush(nullptr, &line), &look->dialogButtonsAreaBrush);
    EXPECT_EQ(line, g_globalUiData.barDarkShadowColor);
    EXPECT_EQ(look->GetMessageBoxInstructionTextColor(nullptr), g_globalUiData.barTextColor);
}

// ---- Header control ----

TEST_F(Office2007PanesGrid, HeaderItemsShareOneSeparatorUnlessHotOrPressed)
{
    // Only a hot or pressed item has a line on its left. A normal item draws just the right and
    // bottom ones, so two normal neighbours are parted by a single line.
    struct Case {
        BOOL pressed, hot;
        COLORREF start, finish, border, text;
        bool leftLine;
    } cases[] = {{FALSE, FALSE, look->headerNormalStartColor, look->headerNormalFinishColor,
                  look->headerNormalBorderColor, look->headerTextNormalColor, false},
                 {FALSE, TRUE, look->headerHighlightedStartColor, look->headerHighlightedFinishColor,
                  look->headerHighlightedBorderColor, look->headerTextHighlightedColor, true},
                 {TRUE, FALSE, look->headerPressedStartColor, look->headerPressedFinishColor,
                  look->headerPressedBorderColor, look->headerTextPressedColor, true}};
    for (const Case& c : cases) {
        TestSurface surface(40, 64, kBack);
        CRect rect(0, 0, 40, 64);
        look->DrawHeaderItem(nullptr, &surface.Dc(), rect, c.pressed, c.hot);
        EXPECT_EQ(surface.Color(39, 30), c.border) << c.pressed << c.hot;
        EXPECT_EQ(surface.Color(20, 63), c.border) << c.pressed << c.hot;
        // Compares two truth values, so the normal item fails if it has a left line and the other
        // two fail if they lack one.
        EXPECT_EQ(surface.Color(0, 30) == c.border, c.leftLine) << c.pressed << c.hot;
        // The samples at rows 1 and 61 keep clear of the bottom line in row 63. The tolerance
        // covers the small way the gradient has already gone by then.
        EXPECT_TRUE(Near2007(surface.Color(20, 1), c.start, 4)) << c.pressed << c.hot;
        EXPECT_TRUE(Near2007(surface.Color(20, 61), c.finish, 4)) << c.pressed << c.hot;
        EXPECT_EQ(look->GetHeaderTextColor(nullptr, c.pressed, c.hot), c.text);
    }
    // A header without the look's styling keeps -1.
    int header = 0;
    // The address of an int serves as a header that is not null but is unknown to the look. There
    // is no CLxHeaderCtrl behind it, so it must not be used as one. Null, in contrast, counts as
    // styled in the loop above.
    EXPECT_EQ(look->GetHeaderTextColor(reinterpret_cast<CLxHeaderCtrl*>(&header), FALSE, FALSE), (COLORREF)-1);
}

// ---- Grid ----

TEST_F(Office2007PanesGrid, GridHeaderColoursComeFromTheGridSection)
{
    // The start colour differs from the header control's while the finish colour is the same. This
    // shows that the grid takes a value from its own section where there is one and may still
    // share the rest.
    EXPECT_NE(look->gridHeaderNormalStartColor, look->headerNormalStartColor);
    EXPECT_EQ(look->gridHeaderNormalFinishColor, look->headerNormalFinishColor);
    EXPECT_NE(look->gridHeaderNormalStartColor, (COLORREF)-1);
    EXPECT_NE(look->gridSelectAllNormalSignStartColor, look->gridSelectAllPressedSignStartColor);
    // Without ALL_AREA the pressed back start is the header control's pressed border.
    EXPECT_EQ(look->gridSelectAllPressedBackStartColor, look->gridSelectAllNormalBackStartColor);
}

namespace {
struct GroupRowGrid2007 {
    LxGridLook look;
};

class GroupRowGrids2007 : public CLxGridLookServices {
public:
    BOOL ReadGrid(CLxGridCtrl* grid, LxGridLook& look) override
    {
        look = From<GroupRowGrid2007>(grid).look;
        return TRUE;
    }
};
} // namespace

TEST_F(Office2007PanesGrid, ColumnHeaderSeparatorIsShortenedByAFifthUnlessFullHeight)
{
    TestSurface surface(40, 50, kBack);
    EXPECT_FALSE(look->DrawGridColumnHeaderCell(nullptr, &surface.Dc(), CRect(0, 0, 40, 50), FALSE));
    // For a cell 50 rows high a fifth is 10, so the separator covers rows 10 to 39 in the last
    // column. Rows 9 and 40, just outside it, must have another colour.
    const COLORREF separator = PenColor(look->gridHeaderSeparatorPen);
    EXPECT_EQ(surface.Color(39, 10), separator);
    EXPECT_EQ(surface.Color(39, 39), separator);
    EXPECT_NE(surface.Color(39, 9), separator);
    EXPECT_NE(surface.Color(39, 40), separator);
    EXPECT_EQ(surface.Color(20, 0), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(surface.Color(20, 49), look->gridHeaderNormalBorderColor);
    TestSurface pressed(40, 50, kBack);
    look->DrawGridColumnHeaderCell(nullptr, &pressed.Dc(), CRect(0, 0, 40, 50), TRUE);
    EXPECT_EQ(pressed.Color(20, 0), look->gridHeaderPressedBorderColor);
    EXPECT_TRUE(Near2007(pressed.Color(10, 2), look->gridHeaderPressedStartColor, 6));
    // Header flag 0x100: the separator runs the cell's full height.
    GroupRowGrids2007 grids;
    // The service is a local object, so it is taken out again below before the test ends. Only the
    // draw in between needs it; the calls above pass a null grid.
    CLxGridLookServices* previous = LxSetGridLookServices(&grids);
    GroupRowGrid2007 grid;
    grid.look.fullHeightSeparators = TRUE;
    TestSurface full(40, 50, kBack);
    look->DrawGridColumnHeaderCell(As<CLxGridCtrl>(grid), &full.Dc(), CRect(0, 0, 40, 50), FALSE);
    LxSetGridLookServices(previous);
    // Read at rows 1 and 48, because rows 0 and 49 belong to the cell's horizontal border and
    // would say nothing about the separator.
    EXPECT_EQ(full.Color(39, 1), separator);
    EXPECT_EQ(full.Color(39, 48), separator);
}

TEST_F(Office2007PanesGrid, RowHeaderAndSelectAllCorner)
{
    TestSurface surface(40, 40, kBack);
    // The cell is 20 rows high on a surface of 40, which leaves room to see what falls outside it.
    // The separator lies at row 20, the first row below the cell. Row 0 stays unpainted, so when
    // rows are stacked, a cell does not cover the separator of the one above.
    look->DrawGridRowHeaderCell(nullptr, &surface.Dc(), CRect(0, 0, 40, 20), FALSE);
    EXPECT_EQ(surface.Color(0, 10), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(surface.Color(39, 10), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(surface.Color(20, 0), kBack);
    EXPECT_EQ(surface.Color(20, 20), PenColor(look->gridHeaderSeparatorPen));
    // The triangle fills only below the diagonal from the top right to the bottom left.
    TestSurface corner(40, 40, kBack);
    look->DrawGridSelectAllTriangle(nullptr, &corner.Dc(), CRect(0, 0, 40, 40), 0, FALSE);
    // On this square the diagonal holds the points where x + y is 39. (2, 2) lies well above it
    // and stays untouched; (39, 3), with a sum of 42, lies just inside the triangle, and (36, 38)
    // deep inside near the bottom. Read from row 3 to row 38, the fill goes from the start to the
    // finish colour.
    EXPECT_EQ(corner.Color(2, 2), kBack);
    EXPECT_TRUE(Near2007(corner.Color(36, 38), look->gridSelectAllNormalSignFinishColor, 8));
    EXPECT_TRUE(Near2007(corner.Color(39, 3), look->gridSelectAllNormalSignStartColor, 8));
    TestSurface cell(20, 20, kBack);
    look->DrawGridSelectAllCell(nullptr, &cell.Dc(), CRect(0, 0, 20, 20), FALSE);
    // From the left, the cell has its border line, then an inner line in the highlight colour. The
    // inner line on the right, at column 18 of 20, has the shadow colour, which makes the cell
    // look raised.
    EXPECT_EQ(cell.Color(0, 10), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(cell.Color(1, 10), look->gridSelectAllNormalBorderHighlightedColor);
    EXPECT_EQ(cell.Color(18, 10), look->gridSelectAllNormalBorderShadowColor);
}

TEST_F(Office2007PanesGrid, DataBarsAreGreenInEveryStyle)
{
    // Each style is applied in full, palette and colours included, before the bar is drawn. The
    // green values are written out because the bar must not follow any of the style's colours.
    for (int style = 0; style < 4; style++) {
        CLxVisualManager2007::SetStyle(style);
        ApplyPalette();
        look->RefreshColors();
        TestSurface surface(64, 20, kBack);
        look->FillGridDataBar(nullptr, &surface.Dc(), CRect(0, 0, 64, 20));
        // Column 0 is the frame and has the exact green. The fill is read from column 2 on and
        // fades to a pale green at column 61, so the bar needs a tolerance there but not on the
        // frame.
        EXPECT_EQ(surface.Color(0, 10), RGB(99, 195, 132)) << style;
        EXPECT_TRUE(Near2007(surface.Color(2, 10), RGB(99, 195, 132), 6)) << style;
        EXPECT_TRUE(Near2007(surface.Color(61, 10), RGB(223, 243, 229), 6)) << style;
    }
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
}

TEST_F(Office2007PanesGrid, GroupByBoxIsBarFaceAndItsHintIsNotFilled)
{
    // These two conditions give the checks below their meaning: if the bar face matched the shadow
    // colour or the surface's background, a wrong fill or none at all could not be told from the
    // right one.
    ASSERT_NE(g_globalUiData.barFaceColor, g_globalUiData.btnShadowColor);
    ASSERT_NE(g_globalUiData.barFaceColor, kBack);
    TestSurface box(60, 30, kBack);
    EXPECT_EQ(look->FillGridGroupByBox(&box.Dc(), CRect(0, 0, 60, 30)), g_globalUiData.barTextColor);
    EXPECT_EQ(box.CountOtherThan(CRect(0, 0, 60, 30), g_globalUiData.barFaceColor), 0);
    TestSurface hint(60, 30, kBack);
    EXPECT_EQ(look->FillGridGroupByBoxEmpty(&hint.Dc(), CRect(5, 5, 55, 25)), g_globalUiData.barTextColor);
    // The hint gets a text colour but paints nothing, neither inside its rectangle nor around it,
    // so that the group box already drawn beneath it stays visible.
    EXPECT_EQ(hint.CountOtherThan(CRect(0, 0, 60, 30), kBack), 0);
    // Without rich colours the parent look fills both.
    g_globalUiData.bitsPerPixel = 8;
    TestSurface parent(60, 30, kBack);
    look->FillGridGroupByBoxEmpty(&parent.Dc(), CRect(5, 5, 55, 25));
    EXPECT_EQ(parent.Color(30, 15), g_globalUiData.btnFaceColor);
    g_globalUiData.bitsPerPixel = 32;
}

TEST_F(Office2007PanesGrid, HeaderItemOutsideTheHeaderIsAFramedGridHeaderGradient)
{
    // Were the two ends equal, a flat fill would pass the gradient checks below.
    ASSERT_NE(look->gridHeaderNormalStartColor, look->gridHeaderNormalFinishColor);
    TestSurface surface(40, 50, kBack);
    look->DrawGridHeaderItemFace(nullptr, &surface.Dc(), CRect(0, 0, 40, 50));
    const COLORREF border = look->gridHeaderNormalBorderColor;
    // All four edges carry the border colour. This sets the item apart from a column header cell,
    // whose right edge holds the shortened separator. The gradient is therefore read one row
    // inside, at rows 1 and 48.
    EXPECT_EQ(surface.Color(0, 25), border);
    EXPECT_EQ(surface.Color(39, 25), border);
    EXPECT_EQ(surface.Color(20, 0), border);
    EXPECT_EQ(surface.Color(20, 49), border);
    EXPECT_TRUE(Near2007(surface.Color(20, 1), look->gridHeaderNormalStartColor, 6));
    EXPECT_TRUE(Near2007(surface.Color(20, 48), look->gridHeaderNormalFinishColor, 6));
}

TEST_F(Office2007PanesGrid, GridColourSetLinesAndLinks)
{
    DIRU_GRID_COLOR_DATA colors;
    EXPECT_TRUE(look->GetGridColors(nullptr, colors));
    // The even and odd rows share the two ends of the tool bar's gradient, and the grid lines use
    // the darker one, the same as the odd rows' fill.
    EXPECT_EQ(colors.evenColors.fill, look->toolbarGradientLightColor);
    EXPECT_EQ(colors.oddColors.fill, look->toolbarGradientDarkColor);
    EXPECT_EQ(look->GetGridLineColor(nullptr), look->toolbarGradientDarkColor);
    EXPECT_EQ(look->GetGridGroupColor(nullptr), look->gridLeftOffsetColor);
    EXPECT_EQ(look->GetLinkColor(TRUE), g_globalUiData.linkColor);
    EXPECT_EQ(look->GetLinkColor(FALSE), g_globalUiData.btnTextColor);
}

// A grid that keeps its layout takes the tree's background and text colours; the rest of the set stays.
TEST_F(Office2007PanesGrid, AGridKeepingItsLayoutTakesTheTreeColours)
{
    // The two background colours have to differ, or the loop could not tell which one the look had
    // returned.
    ASSERT_NE(look->gridColors.background, look->GetTreeBackgroundColor(nullptr, FALSE, FALSE));
    GroupRowGrids2007 grids;
    CLxGridLookServices* previous = LxSetGridLookServices(&grids);
    GroupRowGrid2007 grid;
    // The unsuspended case shows the look's own set, the suspended one the tree's colours. The
    // even rows' fill is compared with the look's set in both, as suspending must leave it alone.
    for (const BOOL suspended : {FALSE, TRUE}) {
        SCOPED_TRACE(suspended);
        grid.look.layoutSuspended = suspended;
        DIRU_GRID_COLOR_DATA colors;
        EXPECT_TRUE(look->GetGridColors(As<CLxGridCtrl>(grid), colors));
        EXPECT_EQ(suspended ? look->GetTreeBackgroundColor(nullptr, FALSE, FALSE) : look->gridColors.background,
                  colors.background);
        EXPECT_EQ(suspended ? look->GetTreeTextColor(nullptr, FALSE, FALSE) : look->gridColors.text, colors.text);
        EXPECT_EQ(look->gridColors.evenColors.fill, colors.evenColors.fill);
    }
    LxSetGridLookServices(previous);
}

// The parent look fills a selected group row; the look then answers the text colour by the grid's bar-colour and
// focus switches, as they stand (the grid draws a selected caption in its own group text colour), and the parent
// look's colour again without full colour. The palette is set here so that each expected colour is known beforehand.
TEST_F(Office2007PanesGrid, GroupRowTextColourFollowsTheGridsBarColoursAndFocus)
{
    GroupRowGrids2007 grids;
    CLxGridLookServices* previous = LxSetGridLookServices(&grids);
    using G = GlobalUiData;
    const COLORREF navy = RGB(0, 0, 128), paleBlue = RGB(200, 220, 240), paleGrey = RGB(230, 230, 230);
    const COLORREF yellow = RGB(255, 255, 0), darkBlue = RGB(0, 0, 64), darkGrey = RGB(64, 64, 64);
    const COLORREF lightGrey = RGB(160, 160, 160), windowText = RGB(10, 20, 30);
    // These colours stay the same in every case; only the two text colours change inside the loop.
    // Where a brush is listed, it is set along with its colour, because a fill made with the brush
    // would otherwise still show the old palette.
    SetTestColors({
        {&G::highlightColor, navy, &G::brHighlight},
        {&G::barFaceColor, paleBlue, &G::brBarFace},
        {&G::btnFaceColor, paleGrey, &G::brBtnFace},
        {&G::windowTextColor, windowText},
    });
    // In a frame the fill is the highlight when focused and the bar face when not, with the bar
    // text or the button shadow as the text colour. Outside a frame the fill is the highlight or
    // the button face, and the text is always the window text. Dark blue on navy is returned as it
    // is: the look does not adjust the text for contrast.
    struct Case {
        const char* name;
        BOOL inFrame, focused;
        COLORREF barText, btnShadow, fill, text;
    } cases[] = {
        {"focused, bar text reads", TRUE, TRUE, yellow, darkGrey, navy, yellow},
        {"focused, dark bar text", TRUE, TRUE, darkBlue, darkGrey, navy, darkBlue},
        {"not focused, greyed text", TRUE, FALSE, yellow, darkGrey, paleBlue, darkGrey},
        {"not focused, light grey", TRUE, FALSE, yellow, lightGrey, paleBlue, lightGrey},
        {"button colours, focused", FALSE, TRUE, darkBlue, lightGrey, navy, windowText},
        {"button colours, not focused", FALSE, FALSE, darkBlue, lightGrey, paleGrey, windowText},
    };
    for (const Case& c : cases) {
        SetTestColors({{&G::barTextColor, c.barText}, {&G::btnShadowColor, c.btnShadow}});
        GroupRowGrid2007 grid;
        grid.look.inFrame = c.inFrame;
        grid.look.focused = c.focused;
        TestSurface surface(40, 20, kBack);
        const COLORREF text = look->FillGridGroupRow(As<CLxGridCtrl>(grid), &surface.Dc(), CRect(0, 0, 40, 20), TRUE);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(surface.Color(20, 10), c.fill) << c.name;
    }
    GroupRowGrid2007 grid;
    grid.look.inFrame = TRUE;
    grid.look.focused = TRUE;
    g_globalUiData.bitsPerPixel = 8;
    TestSurface surface(40, 20, kBack);
    const CRect row(0, 0, 40, 20);
    // The class name in front of the function switches off the virtual call, so the second side is
    // the parent look's own answer. Only the returned colours are compared; both calls paint on
    // the same surface.
    EXPECT_EQ(look->FillGridGroupRow(As<CLxGridCtrl>(grid), &surface.Dc(), row, TRUE),
              look->CLxVisualManager::FillGridGroupRow(As<CLxGridCtrl>(grid), &surface.Dc(), row, TRUE));
    g_globalUiData.bitsPerPixel = 32;
    LxSetGridLookServices(previous);
}

// ---- Pictures ----

namespace {
// A floating pane's border and caption, a navigation pane's buttons and a grid's headers drawn through the look.
void DrawPanesAndGridPicture(CLxVisualManager2007* look, TestSurface& surface)
{
    // The drawing reaches column 316 and row 190, so the surface must be at least that large. The
    // two picture tests sample fixed points of this layout, (200, 110) and (5, 60), which have to
    // move with it.
    CDC& dc = surface.Dc();
    TestMiniFrame frame;
    look->DrawFloatingToolbarBorder(&dc, nullptr, CRect(4, 4, 124, 96), CRect(3, 3, 3, 3));
    look->FillMiniFrameCaption(&dc, CRect(7, 7, 121, 25), As<CLxMiniFrameWnd>(frame), TRUE);
    // Fills what the border and caption leave open: the border is 3 wide, so the inside runs from
    // 7 to 121 across, and from the caption's end at 25 to 93, which is 96 - 3.
    dc.FillSolidRect(7, 25, 114, 68, g_globalUiData.barFaceColor);
    const char* labels[3] = {"Mail", "Calendar", "Contacts"};
    for (int i = 0; i < 3; i++) {
        // Three buttons of 28 rows each end at row 88, where the bottom bar begins. The first is
        // pressed, the second hot and the third plain, so one picture shows three states.
        CRect button(140, 4 + i * 28, 316, 32 + i * 28);
        COLORREF text = 0;
        look->FillOutlookPageButton(&dc, button, i == 1, i == 0, text);
        look->DrawOutlookPageButtonBorder(&dc, button, i == 1, i == 0);
        dc.SetBkMode(TRANSPARENT);
        // FillOutlookPageButton has set the text colour for the state, so the label can only be
        // drawn after it.
        dc.SetTextColor(text);
        ::TextOutA(dc.GetSafeHdc(), button.left + 8, button.top + 7, labels[i], static_cast<int>(strlen(labels[i])));
    }
    look->FillOutlookBottomBar(&dc, CRect(140, 88, 316, 100));
    look->DrawGridSelectAllBorder(nullptr, &dc, CRect(4, 110, 24, 130), FALSE);
    look->DrawGridSelectAllTriangle(nullptr, &dc, CRect(8, 114, 22, 128), 0, FALSE);
    for (int c = 0; c < 4; c++)
        look->DrawGridColumnHeaderCell(nullptr, &dc, CRect(24 + c * 70, 110, 94 + c * 70, 130), c == 1);
    for (int r = 0; r < 3; r++)
        look->DrawGridRowHeaderCell(nullptr, &dc, CRect(4, 130 + r * 20, 24, 150 + r * 20), FALSE);
    look->FillGridDataBar(nullptr, &dc, CRect(30, 136, 120, 146));
}
} // namespace

TEST_F(Office2007PanesGrid, PicturesOfAMiniFrameANavigationPaneAndAGridHeader)
{
    TestSurface surface(320, 200, kWhite);
    DrawPanesAndGridPicture(look, surface);
    EXPECT_TRUE(surface.SavePng("office2007_panes_grid_blue"));
    // Column 200 falls into the third column header, which spans 164 to 234 and is not pressed;
    // row 110 is its top border. The point (5, 60) lies in the outer band of the floating border,
    // which starts at column 4.
    EXPECT_EQ(surface.Color(200, 110), look->gridHeaderNormalBorderColor);
    EXPECT_EQ(surface.Color(5, 60), look->floatingCaptionColor);
}

TEST_F(Office2007PanesGrid, PicturesOfPanesAndGridInEveryStyle)
{
    for (const OfficeStyle& style : kOfficeStyles) {
        // The fixture's pointer is replaced by the look that belongs to the style, so nothing read
        // through the old one may be used afterwards.
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        TestSurface surface(320, 200, kWhite);
        DrawPanesAndGridPicture(look, surface);
        EXPECT_TRUE(surface.SavePng(std::string("panes_grid_") + style.name));
        // The grid header takes the style's border colour, the floating pane's border its caption colour.
        EXPECT_EQ(surface.Color(200, 110), look->gridHeaderNormalBorderColor) << style.name;
        EXPECT_EQ(surface.Color(5, 60), look->floatingCaptionColor) << style.name;
    }
    // The chosen style is held statically and the loop ends on the last entry. Naming a fixed 2010
    // style and then returning to the first entry makes later tests independent of where the loop
    // stopped.
    CLxVisualManager2010::SetStyle(CLxVisualManager2010::Style2010Silver);
    look = UseOfficeStyle(kOfficeStyles[0]);
}

// ---- Item colour sets ----

TEST_F(Office2007PanesGrid, ItemColourSetDerivesFromTheBaseColour)
{
    COLORREF colors[12] = {};
    const COLORREF base = RGB(100, 150, 200);
    // The function fills twelve entries, so the array must hold at least that many. The returned
    // colour is picked from the same set: for index 0 it is entry 5.
    const COLORREF result = look->GetItemColorSet(0, colors, base);
    EXPECT_EQ(colors[0], g_globalUiData.windowColor);
    EXPECT_EQ(colors[1], RGB(255, 255, 255));
    EXPECT_EQ(colors[9], look->menuShadowColor);
    EXPECT_EQ(colors[2], CLxVisualManager2007::MakeSoftColor(base, TRUE, FALSE));
    EXPECT_EQ(colors[6], CLxVisualManager2007::MakeDeepColor(base));
    EXPECT_EQ(colors[8], CLxVisualManager2007::MakeDarkColor(base));
    EXPECT_EQ(colors[10], colors[6]);
    EXPECT_EQ(colors[11], colors[8]);
    // Deep and dark are more saturated and darker than the base; soft is paler.
    EXPECT_LT(GetRValue(colors[6]), GetRValue(base));
    EXPECT_LT(GetBValue(colors[8]), GetBValue(colors[6]));
    EXPECT_GT(GetRValue(colors[2]), GetRValue(base));
    // The two accents are lighter blue and green tones (lightness 0.55) whatever the base.
    EXPECT_TRUE(Near2007(colors[3], RGB(26, 26, 255), 2));
    // The values follow from full saturation at a lightness of 0.55: the lower channels are 255 *
    // (2 * 0.55 - 1) = 25.5, rounded to 26, and the highest one reaches 255.
    EXPECT_TRUE(Near2007(colors[5], RGB(26, 255, 26), 2));
    EXPECT_EQ(result, colors[5]);
    // No base colour: the planner work colour, and the bar face for entry 7.
    COLORREF defaulted[12] = {};
    // 0xFF000000 is the Windows value CLR_DEFAULT and stands for no colour. It has to be replaced
    // before anything is derived from it, as its channel bytes alone would read as black.
    look->GetItemColorSet(0, defaulted, 0xFF000000);
    EXPECT_EQ(defaulted[7], g_globalUiData.barFaceColor);
    EXPECT_EQ(defaulted[6], CLxVisualManager2007::MakeDeepColor(static_cast<COLORREF>(look->plannerWorkColor)));
    // With a base colour given, entry 7 must be something else, which shows that the bar face is
    // used only as the fallback.
    EXPECT_NE(colors[7], g_globalUiData.barFaceColor);
}

namespace {

// A window whose framed face has its border where it says.
class FaceOwnerWnd : public CWnd, public CLxBarFaceOwner {
public:
    explicit FaceOwnerWnd(BOOL bottom) : bottom(bottom) {}
    // FillBarFaceWithBorder is given a CWnd pointer, so the look has to discover this second base
    // class by itself. No window is created; the answer is all that the test needs.
    BOOL IsBarFaceBorderAtBottom() const override { return bottom; }
    BOOL bottom;
};

} // namespace

// The border runs along the top edge, or along the bottom edge for an owner that asks for it there.
TEST_F(Office2007PanesGrid, FramedBarFaceIsAGridHeaderFace)
{
    FaceOwnerWnd top(FALSE);
    FaceOwnerWnd bottom(TRUE);
    // For each owner the border is expected on one edge of the 50 rows, and the row checked as
    // plain face lies at the other. This way a look that draws both edges fails. No owner counts
    // the same as one that wants the border at the top.
    const struct {
        CWnd* owner;
        int borderRow;
        int faceRow;
    } cases[] = {{nullptr, 0, 48}, {&top, 0, 48}, {&bottom, 49, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.borderRow);
        TestSurface surface(40, 50, kBack);
        const CRect rect(0, 0, 40, 50);
        look->FillBarFaceWithBorder(c.owner, &surface.Dc(), &rect, 0);
        EXPECT_EQ(surface.Color(20, c.borderRow), look->gridHeaderNormalBorderColor);
        EXPECT_NE(surface.Color(20, c.faceRow), look->gridHeaderNormalBorderColor);
        // The right edge has the shortened separator of a column header: present at row 20, absent
        // at row 5, because a fifth of the height, 10 rows, is left free at each end.
        EXPECT_EQ(surface.Color(39, 20), PenColor(look->gridHeaderSeparatorPen));
        EXPECT_NE(surface.Color(39, 5), PenColor(look->gridHeaderSeparatorPen));
        EXPECT_TRUE(Near2007(surface.Color(20, 47), look->gridHeaderNormalFinishColor, 6));
    }
}

// ---- Menu labels, lists, property sheets, calculator keys, smart docking ----

TEST_F(Office2007PanesGrid, MenuLabelEndsWithASeparator)
{
    TestSurface surface(60, 20, kBack);
    const COLORREF text = look->DrawMenuLabel(&surface.Dc(), CRect(0, 0, 60, 20));
    // A style may leave the group text colour at -1, meaning not set. The label then uses the
    // normal menu text colour.
    EXPECT_EQ(text, look->menuGroupTextColor != (COLORREF)-1 ? look->menuGroupTextColor : look->menuTextNormalColor);
    LOGBRUSH group = {};
    // Reads the colour back from the brush, since the look keeps only the brush. The ASSERT is
    // needed because the structure stays zeroed if GetObject fails.
    ASSERT_TRUE(::GetObject(look->menuGroupBackgroundBrush.GetSafeHandle(), sizeof(group), &group));
    EXPECT_EQ(group.lbColor, RGB(223, 237, 255));
    // The last two rows belong to the separator, so the background fills exactly 60 * 18 = 1080
    // pixels, and the count below confirms that none of it shows in rows 18 and 19.
    EXPECT_EQ(surface.CountColor(CRect(0, 0, 60, 18), group.lbColor), 60 * 18);
    EXPECT_EQ(surface.CountColor(CRect(0, 18, 60, 20), group.lbColor), 0);
}

TEST_F(Office2007PanesGrid, ListAndPropertySheetColours)
{
    EXPECT_EQ(look->GetListCtrlBackgroundBrush(nullptr), &look->barLightBrush);
    EXPECT_EQ(look->GetListCtrlTextColor(nullptr), g_globalUiData.barTextColor);
    EXPECT_EQ(look->GetListBoxItemExtraHeight(nullptr), g_globalUtils.ScaleByDPI(4));
    EXPECT_EQ(look->GetPropSheetButtonState(TRUE, FALSE, TRUE, 0), 1);
    EXPECT_EQ(look->GetPropSheetButtonState(TRUE, FALSE, FALSE, 0), 0);
    EXPECT_EQ(look->GetPropSheetButtonState(FALSE, TRUE, FALSE, 0), 5);
    // The blue style's page list runs from the caption colours; the others from the bar colours.
    TestSurface blue(20, 64, kBack);
    look->FillPropertySheetListBackground(&blue.Dc(), nullptr, CRect(0, 0, 20, 64), nullptr);
    // Row 31 is the end of the upper half, and there the gradient has already reached its second
    // colour. Reading the last row in its place would test a different part of the background.
    EXPECT_TRUE(Near2007(blue.Color(10, 0), look->captionActiveFinishColor, 6));
    EXPECT_TRUE(Near2007(blue.Color(10, 31), look->captionActiveStartColor, 6));
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleSilver);
    ApplyPalette();
    look->RefreshColors();
    TestSurface silver(20, 64, kBack);
    look->FillPropertySheetListBackground(&silver.Dc(), nullptr, CRect(0, 0, 20, 64), nullptr);
    EXPECT_TRUE(Near2007(silver.Color(10, 0), g_globalUiData.barLightColor, 6));
    EXPECT_TRUE(Near2007(silver.Color(10, 31), g_globalUiData.barHighlightColor, 6));
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
}

TEST_F(Office2007PanesGrid, CalculatorKeyTextByKeyId)
{
    // Made-up colours that differ in the red channel only make the three groups distinct, whatever
    // the current style gives them.
    look->calculatorTextNumberColor = RGB(1, 0, 0);
    look->calculatorTextExtendedColor = RGB(2, 0, 0);
    look->calculatorTextUserColor = RGB(3, 0, 0);
    // The keys come in pairs on either side of a change: 0 and 1, 16 and 17, 49 and 50, 59 and 60.
    // Keys 1 to 16 and 50 to 59 are thus the extended ones. The last case uses key 5 from the
    // first range with the user flag set, so the flag has to win over the key number.
    struct Case {
        BOOL user;
        int key;
        COLORREF color;
    } cases[] = {{FALSE, 0, RGB(1, 0, 0)},  {FALSE, 1, RGB(2, 0, 0)},  {FALSE, 16, RGB(2, 0, 0)},
                 {FALSE, 17, RGB(1, 0, 0)}, {FALSE, 49, RGB(1, 0, 0)}, {FALSE, 50, RGB(2, 0, 0)},
                 {FALSE, 59, RGB(2, 0, 0)}, {FALSE, 60, RGB(1, 0, 0)}, {TRUE, 5, RGB(3, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(look->GetCalculatorButtonTextColor(c.user, c.key), c.color) << c.key;
}

TEST_F(Office2007PanesGrid, SmartDockingStyleNeedsLayeredWindowsVistaAndNoHighContrast)
{
    GlobalUiData& g = g_globalUiData;
    // The platform flag and the entry point are global, so their values are kept and put back at
    // the end. In between both are forced, so that the result does not depend on the system that
    // runs the test.
    const BOOL vista = g.isVistaOrLater;
    const auto layered = g.boundEntryPoints.setLayeredWindowAttributes;
    g.boundEntryPoints.setLayeredWindowAttributes = ::SetLayeredWindowAttributes;
    g.isVistaOrLater = TRUE;
    EXPECT_EQ(look->GetSmartDockingStyle(), 2);
    // From here on one condition at a time is broken and mended again before the next. Each answer
    // of 1 can therefore be put down to that condition alone: high contrast, then low colour
    // depth, then the older system.
    g.isHighContrastWhite = TRUE;
    EXPECT_EQ(look->GetSmartDockingStyle(), 1);
    g.isHighContrastWhite = FALSE;
    g.bitsPerPixel = 8;
    EXPECT_EQ(look->GetSmartDockingStyle(), 1);
    g.bitsPerPixel = 32;
    g.isVistaOrLater = FALSE;
    EXPECT_EQ(look->GetSmartDockingStyle(), 1);
    g.isVistaOrLater = vista;
    g.boundEntryPoints.setLayeredWindowAttributes = layered;
}

// ---- Keys each style document writes for task group areas, tool bars and the grid's expand box ----

namespace {

// What the four documents write, in the order of kOfficeStyles.
struct StyleKeys {
    // The tables below are filled by position, so a new member has to be added at the matching
    // place in each row; in the middle it would silently shift the colours after it.
    COLORREF groupArea, specialGroupArea;
    COLORREF vertLight, vertDark, customizeLight, customizeDark;
    COLORREF expandLight, expandDark;
};
constexpr StyleKeys kStyleKeys[4] = {
    {RGB(241, 247, 255), RGB(235, 244, 255), RGB(227, 239, 255), RGB(187, 214, 249), RGB(147, 179, 221),
     RGB(101, 147, 207), RGB(193, 212, 236), RGB(75, 110, 155)},
    {RGB(195, 195, 195), RGB(171, 171, 171), RGB(135, 135, 135), RGB(81, 81, 81), RGB(109, 109, 109), RGB(47, 47, 47),
     RGB(172, 172, 172), RGB(35, 35, 35)},
    {RGB(242, 250, 250), RGB(238, 248, 248), RGB(230, 245, 245), RGB(184, 221, 221), RGB(140, 188, 192),
     RGB(90, 160, 165), RGB(189, 217, 219), RGB(67, 120, 123)},
    {RGB(246, 248, 249), RGB(243, 244, 247), RGB(238, 240, 243), RGB(203, 207, 216), RGB(178, 184, 191),
     RGB(145, 153, 164), RGB(211, 214, 219), RGB(108, 114, 123)},
};

// The colours the 2003 look gives the same members from the system theme, which stay when a style has no key.
struct ThemeKeys {
    COLORREF groupArea, specialGroupArea, customizeLight, customizeDark, expandLight, expandDark;
};

ThemeKeys ThemeKeysOf(CLxVisualManager2007* look)
{
    // Calls the 2003 look's version directly, which overwrites the members with the theme's
    // colours. They are copied into a value first, and the virtual RefreshColors then loads the
    // style's own again, so the look is left as it was for the check.
    look->CLxVisualManager2003::RefreshColors();
    const ThemeKeys keys = {look->tasksPaneGroupAreaColor,     look->tasksPaneSpecialGroupAreaColor,
                            look->customizeButtonLightColor,   look->customizeButtonDarkColor,
                            PenColor(look->penExpandBoxLight), PenColor(look->penExpandBoxDark)};
    look->RefreshColors();
    return keys;
}

// Runs the check with each style current, the keys its document writes and the theme's colours for them; the
// first style is current again afterwards.
template <typename Check>
void InEveryStyle(CLxVisualManager2007*& look, Check check)
{
    // The index ties kOfficeStyles to kStyleKeys, so the first four styles must stay in the order
    // of that table. The pointer is taken by reference because the checks read the fixture's own
    // look and have to see each new one.
    for (int i = 0; i < 4; i++) {
        const OfficeStyle& style = kOfficeStyles[i];
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        check(style, kStyleKeys[i], ThemeKeysOf(look));
    }
    look = UseOfficeStyle(kOfficeStyles[0]);
}

} // namespace

TEST_F(Office2007PanesGrid, EveryStyleGivesTaskGroupAreasTheirColours)
{
    InEveryStyle(look, [&](const OfficeStyle& style, const StyleKeys& keys, const ThemeKeys& theme) {
        EXPECT_EQ(look->tasksPaneGroupAreaColor, keys.groupArea) << style.name;
        EXPECT_EQ(look->tasksPaneSpecialGroupAreaColor, keys.specialGroupArea) << style.name;
        // Comparing with the theme's colours makes the checks above count: if both were equal, a
        // look that ignored the style's key would still show the expected colour.
        EXPECT_NE(keys.groupArea, theme.groupArea) << style.name;
        EXPECT_NE(keys.specialGroupArea, theme.specialGroupArea) << style.name;
        // A separator task's line runs from the area colour to the group border and back.
        TestTask2007 task;
        task.look.separator = TRUE;
        task.look.rect = CRect(0, 0, 128, 9);
        TestSurface surface(128, 9, kBack);
        look->DrawTasksPaneTask(&surface.Dc(), As<CLxTasksPaneTask>(task), nullptr, FALSE, FALSE);
        EXPECT_TRUE(Near2007(surface.Color(0, 4), keys.groupArea, 6)) << style.name;
        EXPECT_TRUE(Near2007(surface.Color(127, 4), keys.groupArea, 6)) << style.name;
    });
}

TEST_F(Office2007PanesGrid, EveryStyleGivesVerticalBarsAndTheCustomizeButtonTheirColours)
{
    InEveryStyle(look, [&](const OfficeStyle& style, const StyleKeys& keys, const ThemeKeys& theme) {
        EXPECT_EQ(look->toolbarVertGradientLightColor, keys.vertLight) << style.name;
        EXPECT_EQ(look->toolbarVertGradientDarkColor, keys.vertDark) << style.name;
        // The vertical bars have keys of their own. Without this a look that reused the horizontal
        // gradient could pass unnoticed.
        EXPECT_NE(keys.vertDark, look->toolbarGradientDarkColor) << style.name << ": not the horizontal colour";
        EXPECT_EQ(look->customizeButtonLightColor, keys.customizeLight) << style.name;
        EXPECT_EQ(look->customizeButtonDarkColor, keys.customizeDark) << style.name;
        EXPECT_NE(keys.customizeLight, theme.customizeLight) << style.name;
        EXPECT_NE(keys.customizeDark, theme.customizeDark) << style.name;
        // A vertical tool bar shades from left to right; the idle customise button from top to bottom.
        TestSurface bar(24, 40, kBack);
        look->FillToolbarGradient(&bar.Dc(), CRect(0, 0, 24, 40), FALSE, FALSE);
        // Along row 20 the light colour is expected at column 0 and the dark one at column 23, the
        // last. The last step of the gradient may fall a little short of its end colour, so that
        // side has the wider tolerance.
        EXPECT_TRUE(Near2007(bar.Color(0, 20), keys.vertLight, 2)) << style.name;
        EXPECT_TRUE(Near2007(bar.Color(23, 20), keys.vertDark, 4)) << style.name;
        TestSurface button(20, 64, kBack);
        look->DrawCustomizeButton(&button.Dc(), CRect(0, 0, 14, 64), TRUE, 0, FALSE, FALSE);
        EXPECT_TRUE(Near2007(button.Color(8, 1), keys.customizeLight, 6)) << style.name;
        EXPECT_TRUE(Near2007(button.Color(8, 62), keys.customizeDark, 6)) << style.name;
    });
}

TEST_F(Office2007PanesGrid, EveryStyleGivesTheGridExpandBoxItsPens)
{
    InEveryStyle(look, [&](const OfficeStyle& style, const StyleKeys& keys, const ThemeKeys& theme) {
        EXPECT_EQ(PenColor(look->penExpandBoxLight), keys.expandLight) << style.name;
        EXPECT_EQ(PenColor(look->penExpandBoxDark), keys.expandDark) << style.name;
        EXPECT_NE(keys.expandLight, theme.expandLight) << style.name;
        EXPECT_NE(keys.expandDark, theme.expandDark) << style.name;
        // Light top and left edges, dark bottom and right edges and the minus.
        TestSurface surface(20, 20, kBack);
        // Although the rectangle ends at 11, the right edge is found at column 12, so the box
        // spans 2 to 12. Its middle is 7, the row of the minus that is checked at (5, 7). The red
        // passed in is not expected at any of the points.
        look->DrawGridExpandBox(&surface.Dc(), CRect(2, 2, 11, 11), TRUE, RGB(255, 0, 0));
        EXPECT_EQ(surface.Color(5, 2), keys.expandLight) << style.name;
        EXPECT_EQ(surface.Color(2, 5), keys.expandLight) << style.name;
        EXPECT_EQ(surface.Color(12, 7), keys.expandDark) << style.name;
        EXPECT_EQ(surface.Color(5, 7), keys.expandDark) << style.name;
    });
}

// ---- Docking pane captions in every style ----

namespace {

// Adds up the differences of the three channels, from 0 to 765, as a measure of how far apart two
// colours are. Near2007 answers the opposite question and limits each channel separately.
int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// Brightness from 0 to 255 with integer weights that add up to 1000. Yellow (255, 255, 0) gives
// 225930 / 1000 = 225 and navy (0, 0, 128) gives 14, which matches how differently bright they
// look.
int Luma(COLORREF c)
{
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

struct PaneCaption {
    COLORREF top, middle, bottom, text;
};

// A docking pane's caption filled by the look into the surface's rows from top, the colours read down its middle.
PaneCaption DrawPaneCaption(CLxVisualManager2007* look, TestSurface& surface, int top, BOOL active)
{
    TestBar pane;
    const CRect caption(0, top, 120, top + 18);
    PaneCaption read;
    read.text = look->FillDockingBarCaption(&surface.Dc(), As<CLxDockingControlBar>(pane), active, caption,
                                            CRect(0, top, 90, top + 18));
    read.top = surface.Color(60, top + 1);
    read.middle = surface.Color(60, top + 10);
    // The rectangle passed in ends at top + 18, yet this sample lies at top + 19. Each caption
    // therefore needs at least 20 rows of surface, and the callers below allow 22.
    read.bottom = surface.Color(60, top + 19);
    return read;
}

} // namespace

TEST_F(Office2007PanesGrid, EveryStylePaintsPaneCaptionsWithAClearGradientAndReadableText)
{
    // The 2010 styles draw their pane captions as the 2007 ones do, from their own documents' colours.
    for (const OfficeStyle& style : kOfficeStyles) {
        look = UseOfficeStyle(style);
        ASSERT_TRUE(look->CanDraw()) << style.name;
        TestSurface surface(120, 44, kBack);
        const PaneCaption active = DrawPaneCaption(look, surface, 0, TRUE);
        // Starts at row 22 of the same surface, so both captions fit into one picture without
        // overlapping.
        const PaneCaption inactive = DrawPaneCaption(look, surface, 22, FALSE);
        EXPECT_TRUE(surface.SavePng(std::string("pane_captions_") + style.name));
        // Each shades visibly from top to bottom.
        EXPECT_GE(ChannelDistance(active.top, active.bottom), 24) << style.name;
        EXPECT_GE(ChannelDistance(inactive.top, inactive.bottom), 24) << style.name;
        // The active caption stands apart from the inactive one and from the bars around the pane.
        EXPECT_GE(ChannelDistance(active.middle, inactive.middle), 60) << style.name;
        EXPECT_GE(ChannelDistance(active.middle, g_globalUiData.barFaceColor), 40) << style.name;
        // The inactive caption does not fade out to white at either end.
        EXPECT_LE(Luma(inactive.top), 240) << style.name;
        EXPECT_LE(Luma(inactive.bottom), 240) << style.name;
        // The text stands out from either caption.
        EXPECT_GE(std::abs(Luma(active.text) - Luma(active.middle)), 100) << style.name;
        EXPECT_GE(std::abs(Luma(inactive.text) - Luma(inactive.middle)), 100) << style.name;
    }
    look = UseOfficeStyle(kOfficeStyles[0]);
}

// A pane in a dialog that does not take the look's styling keeps the parent look's caption; any other pane gets the
// look's own.
TEST_F(Office2007PanesGrid, PaneCaptionsInPlainDialogsAreLeftToTheParentLook)
{
    // Only a pane whose parent is a dialog and whose dialogColors flag is set goes to the parent
    // look. The second case clears just that flag and the third both, so the dialog alone must not
    // be enough.
    const struct Case {
        const char* name;
        BOOL dialogParent;
        BOOL dialogColors;
        BOOL parentLook;
    } cases[] = {
        {"a pane in a dialog without the look's styling", TRUE, TRUE, TRUE},
        {"a pane in a dialog styled by the look", TRUE, FALSE, FALSE},
        {"a pane in a frame", FALSE, FALSE, FALSE},
    };
    const CRect caption(0, 0, 120, 18);
    const CRect buttons(0, 0, 90, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (BOOL active : {TRUE, FALSE}) {
            TestBar pane;
            pane.look.dialogParent = c.dialogParent;
            pane.look.dialogColors = c.dialogColors;
            TestSurface drawn(120, 22, kBack);
            TestSurface parent(120, 22, kBack);
            const COLORREF text =
                look->FillDockingBarCaption(&drawn.Dc(), As<CLxDockingControlBar>(pane), active, caption, buttons);
            const COLORREF parentText = look->CLxVisualManager2003::FillDockingBarCaption(
                &parent.Dc(), As<CLxDockingControlBar>(pane), active, caption, buttons);
            // The result is true only if the text colour and all five sampled points agree. For
            // the cases that expect the look's own caption, one difference is therefore
            // sufficient.
            BOOL same = text == parentText;
            // The points cover the left edge, the first two rows, the middle and row 19 below the
            // rectangle. A caption that differs only in its border or in its lower end is noticed
            // too.
            for (const CPoint point : {CPoint(0, 5), CPoint(60, 0), CPoint(60, 1), CPoint(60, 10), CPoint(60, 19)})
                same = same && drawn.Color(point.x, point.y) == parent.Color(point.x, point.y);
            EXPECT_EQ(c.parentLook, same) << (active ? "active" : "inactive");
        }
    }
}
