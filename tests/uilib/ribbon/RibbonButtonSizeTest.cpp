// Tests of the ribbon button's sizes in the regular, intermediate and compact modes, its line break under a large
// image, its margins and its group extra width.
#include "RibbonFixture.h"

#include "tests/TestSurface.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonPanelButtons.h"

#include <algorithm>

namespace {

// A memory DC with the GUI font, as the host windows measure.
class MeasureDc {
public:
    // Only the DC is used for measuring, so a surface of 10x10 pixels does for text of whatever
    // length.
    MeasureDc() : surface(10, 10)
    {
        // The DC's earlier font is kept in old for the destructor. DEFAULT_GUI_FONT is a stock
        // object, so nothing here has to delete it.
        old = surface.Dc().SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    }
    // The destructor body runs before the member surface is destroyed, so the DC still exists when
    // its old font is put back.
    ~MeasureDc() { surface.Dc().SelectObject(old); }
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;
    CDC* operator->() { return &surface.Dc(); }
    CDC* Dc() { return &surface.Dc(); }

private:
    TestSurface surface;
    CFont* old = nullptr;
};

// Rounds a width of zero or more down to an even number: 37 gives 36, and 36 stays 36.
int Even(int value)
{
    return value - value % 2;
}

// Plain has no menu at all. Split and MenuOnly both attach one and differ only in the second
// argument of SetMenu, TRUE for Split and FALSE for MenuOnly.
enum class Kind { Plain, Split, MenuOnly };

} // namespace

TEST(RibbonButtonSize, SizesPerModeFollowTheMargins)
{
    TestCategory category;
    MeasureDc dc;
    const int arrow = MenuGlyphImages::GetImageSize().cx;
    TEXTMETRIC metrics = {};
    dc->GetTextMetrics(&metrics);
    // The space added to the regular height depends on the font: 5 pixels from a text height of 15
    // upwards, otherwise 1. Reading it from the metrics keeps the test independent of the
    // machine's GUI font.
    const int pad = metrics.tmHeight >= 15 ? 5 : 1;
    struct Case {
        LPCWSTR text;
        // Image indexes into the category's strips, where -1 means that the button has no image of
        // that size.
        int small;
        int large;
        Kind kind;
    };
    // No text here contains a space, so the line break never changes a width; that is left to the
    // line break test. The cases with a large index of -1 are there for the fallback of the
    // regular size.
    const Case cases[] = {
        {L"Paste", 0, 0, Kind::Plain},    {L"Cut", 1, -1, Kind::Plain},    {L"Paste", 0, 0, Kind::Split},
        {L"Paste", 0, 0, Kind::MenuOnly}, {L"Format", 2, -1, Kind::Split}, {L"", 3, -1, Kind::Plain},
    };
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, 0x9101, L"One");
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString() + std::string(c.kind == Kind::Plain ? " plain" : " menu"));
        CLxRibbonButton button(0x9100, c.text, c.small, c.large);
        button.SetParentCategory(&category);
        if (c.kind != Kind::Plain)
            button.SetMenu(menu, c.kind == Kind::Split);
        const BOOL withMenu = c.kind != Kind::Plain;
        const int menuArrow = withMenu ? arrow : 0;
        // The empty text counts as 0x0, so in the intermediate mode the image alone decides the
        // height: max(0, 16) + 6 = 22.
        const CSize text = CString(c.text).IsEmpty() ? CSize(0, 0) : dc->GetTextExtent(c.text);
        // Compact: the small image and its margins, plus the menu part.
        int menuPart = 0;
        // 3 / 2 is an integer division and gives 1. A split button therefore adds the arrow width
        // plus 2, a menu-only button the arrow width minus 2; with an arrow 9 wide that is 11
        // against 7.
        if (withMenu)
            menuPart = c.kind == Kind::Split ? arrow + 3 / 2 + 1 : arrow - 3 / 2 - 1;
        EXPECT_EQ(CSize(16 + 6 + menuPart, 16 + 6), button.GetCompactSize(dc.Dc()));
        // Intermediate: small image, text and arrow beside each other.
        EXPECT_EQ(CSize(16 + 6 + menuArrow + text.cx + 3 + 1, std::max<int>(text.cy, 16) + 6),
                  button.GetIntermediateSize(dc.Dc()));
        // Regular: the large image over a text of two lines; without a large image, the intermediate size.
        const CSize regular = button.GetRegularSize(dc.Dc());
        // The rest of the loop body describes a text under a large image, so a case without one
        // ends here, once its regular size has been compared with the intermediate size.
        if (c.large < 0) {
            EXPECT_EQ(button.GetIntermediateSize(dc.Dc()), regular);
            continue;
        }
        const int under = Even(text.cx);
        // With a text of 31x13 and a pad of 1, under is 30, the width is max(35, 42) = 42 and the
        // height 32 + max(26, 33) + 1 = 66. The menu arrow is not part of the sum: under a large
        // image it does not widen a button whose text is one word.
        EXPECT_EQ(CSize(std::max<int>(under + 5, 32 + 10), 32 + std::max<int>(2 * text.cy, 33) + pad), regular);
        // The margin is read after GetRegularSize on purpose, because it belongs to the mode
        // measured last; a small image has other margins.
        EXPECT_EQ(CSize(5, 1), button.margin);
    }
    ::DestroyMenu(menu);
}

TEST(RibbonButtonSize, SplitButtonIsWiderInCompactModeThanMenuOnlyByFourPixels)
{
    TestCategory category;
    MeasureDc dc;
    // The menu stays empty: for the width it only counts that the button has one.
    HMENU menu = ::CreatePopupMenu();
    CLxRibbonButton split(0x9102, L"Paste", 0, 0);
    CLxRibbonButton menuOnly(0x9103, L"Paste", 0, 0);
    split.SetParentCategory(&category);
    menuOnly.SetParentCategory(&category);
    split.SetMenu(menu, TRUE);
    menuOnly.SetMenu(menu, FALSE);
    // 3 / 2 * 2 + 2 is evaluated from the left in integers: 1 * 2 + 2 = 4. Text, image and arrow
    // are the same on both sides and cancel out.
    EXPECT_EQ(split.GetCompactSize(dc.Dc()).cx, menuOnly.GetCompactSize(dc.Dc()).cx + 3 / 2 * 2 + 2);
    ::DestroyMenu(menu);
}

// Works out the best break by trying each space, then compares position and size with what
// CalcTextSize stored in the button.
TEST(RibbonButtonSize, TwoWordTextBreaksAtTheSpaceThatGivesTheNarrowestWidth)
{
    TestCategory category;
    MeasureDc dc;
    struct Case {
        LPCWSTR text;
        BOOL menu;
        // The literal break position to check in addition to the computed one. With -1 there is no
        // literal check, and the computed position alone decides.
        int wrap;
    };
    const Case cases[] = {
        {L"Save As", FALSE, 4},
        {L"Save As", TRUE, 4},
        {L"Paste", FALSE, -1},
        {L"Format Painter Tool", FALSE, -1},
    };
    const int arrow = MenuGlyphImages::GetImageSize().cx;
    HMENU menu = ::CreatePopupMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        CLxRibbonButton button(0x9104, c.text, 0, 0);
        button.SetParentCategory(&category);
        if (c.menu)
            button.SetMenu(menu, TRUE);
        button.CalcTextSize(dc.Dc());
        const CString text(c.text);
        // Starting values for a text without a space: it stays on one line at its full width, and
        // the wrap position is -1.
        int best = dc->GetTextExtent(text).cx;
        int wrap = -1;
        if (text.Find(L' ') >= 0) {
            // A text with a space is always broken, even if that gains little, so the search
            // starts from a width larger than the candidates.
            best = 32767;
            for (int i = 0; i < text.GetLength(); ++i) {
                if (text[i] != L' ')
                    continue;
                // The space itself belongs to neither line: for "Save As" and i = 4 the lines are
                // "Save" and "As". The arrow follows the second line, so its width is added there
                // only; lines of 24 and 12 with an arrow of 9 give max(24, 21) = 24.
                const int candidate = std::max<int>(dc->GetTextExtent(text.Left(i)).cx,
                                                    dc->GetTextExtent(text.Mid(i + 1)).cx + (c.menu ? arrow : 0));
                // The strict comparison keeps the first of two equally narrow breaks.
                if (candidate < best) {
                    best = candidate;
                    wrap = i;
                }
            }
        }
        EXPECT_EQ(wrap, button.GetWrapPosition());
        // With a menu the arrow can move the best break, so the literal position is checked only
        // for buttons without one.
        if (c.wrap >= 0 && !c.menu) {
            EXPECT_EQ(c.wrap, button.GetWrapPosition());
        }
        // The height is that of two lines even where the text has no break, as for "Paste".
        EXPECT_EQ(CSize(Even(best), 2 * dc->GetTextExtent(text).cy), button.textUnderImageSize);
    }
    ::DestroyMenu(menu);
}

// The text under a large image is laid out for a reference image: the category's large images, 32x32 for an
// element without a command in a user-made category, and none (no text under the image) for other elements of a
// user-made category, whose images would be the bar's.
TEST(RibbonButtonSize, TextUnderTheImageIsLaidOutForTheReferenceImage)
{
    MeasureDc dc;
    TestCategory withImages;
    CLxRibbonCategory withoutImages(L"Mine");
    struct Case {
        const char* name;
        CLxRibbonCategory* category;
        BOOL userMade;
        UINT id;
        // Whether a size is expected for the text under the image; FALSE stands for 0x0.
        BOOL measured;
    };
    const Case cases[] = {
        {"a category's button", &withImages, FALSE, 0x9106, TRUE},
        {"no command in a user-made category", &withoutImages, TRUE, 0, TRUE},
        {"a command in a user-made category", &withImages, TRUE, 0x9106, FALSE},
        {"a category whose large strip is still empty", &withoutImages, FALSE, 0x9106, TRUE},
    };
    // A shared system icon, which must not be destroyed, so the test has no cleanup for it.
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.category->isCustom = c.userMade;
        CLxRibbonButton button(c.id, L"Wide Words", 0, 0);
        button.icon = icon;
        button.SetParentCategory(c.category);
        // The button's own large image is 32x32 in all four cases. The differing results below
        // therefore come from the category and the command ID, not from the button's image.
        ASSERT_EQ(CSize(32, 32), button.GetImageSize(TRUE));
        button.CalcTextSize(dc.Dc());
        const int width = std::max<int>(dc->GetTextExtent(L"Wide").cx, dc->GetTextExtent(L"Words").cx);
        const CSize expected = c.measured ? CSize(Even(width), 2 * dc->GetTextExtent(L"Wide Words").cy) : CSize(0, 0);
        EXPECT_EQ(expected, button.textUnderImageSize);
        // The icon handle serves the following cases too, so it is taken from the button before
        // the button is destroyed. The category is shared as well and gets its flag back.
        button.icon = nullptr;
        c.category->isCustom = FALSE;
    }
}

TEST(RibbonButtonSize, TextIsMeasuredWithoutMnemonics)
{
    TestCategory category;
    MeasureDc dc;
    CLxRibbonButton button(0x9105, L"&&Print & Preview", 1);
    button.SetParentCategory(&category);
    button.CalcTextSize(dc.Dc());
    // The pair "&&" is measured as one "&", while the single "&" is dropped and leaves its two
    // neighbouring spaces behind.
    EXPECT_EQ(dc->GetTextExtent(L"&Print  Preview"), button.GetTextSize());
}

TEST(RibbonButtonSize, CollapsedPanelButtonMeasuresItsLineBreakWithTheAmpersands)
{
    TestCategory category;
    MeasureDc dc;
    CLxRibbonDefaultPanelButton button;
    // One W, ten ampersands, a space and a W put the space at index 11. Had each pair been reduced
    // to one ampersand first, the break would be at 6 and the first line narrower.
    button.SetText(L"W&&&&&&&&&& W");
    button.largeImageIndex = 0;
    button.SetParentCategory(&category);
    button.CalcTextSize(dc.Dc());
    ASSERT_EQ(11, button.GetWrapPosition());
    EXPECT_EQ(Even(dc->GetTextExtent(L"W&&&&&&&&&&").cx), button.textUnderImageSize.cx);
}

TEST(RibbonButtonSize, LargeImageStandsInForAMissingSmallOneInSmallerModes)
{
    TestCategory category;
    MeasureDc dc;
    CLxRibbonButton button(0x9106, L"Big", -1, 1);
    button.SetParentCategory(&category);
    // The mode must be set before OnBeforeLayout, which chooses the image and the margin for it.
    button.intermediateMode = TRUE;
    button.OnBeforeLayout(dc.Dc());
    EXPECT_TRUE(button.isLargeImage);
    EXPECT_EQ(CSize(5, 1), button.margin);
    CLxRibbonButton both(0x9107, L"Both", 1, 1);
    both.SetParentCategory(&category);
    both.intermediateMode = TRUE;
    both.OnBeforeLayout(dc.Dc());
    EXPECT_FALSE(both.isLargeImage);
    EXPECT_EQ(CSize(3, 3), both.margin);
}

TEST(RibbonButtonSize, DefaultCommandModeWithoutImagesUsesTheWiderMargin)
{
    TestCategory category;
    CLxRibbonButton button(0x9108, L"Options", 1, 1);
    button.SetParentCategory(&category);
    button.SetDefaultCommandMode();
    EXPECT_EQ(CSize(16, 16), button.GetImageSize(FALSE));
    EXPECT_EQ(15, button.GetDefaultCommandMargin());
    // Without images both image sizes become 0x0 and the margin doubles from 15 to 30.
    button.defaultCommandImages = FALSE;
    EXPECT_EQ(CSize(0, 0), button.GetImageSize(FALSE));
    EXPECT_EQ(CSize(0, 0), button.GetImageSize(TRUE));
    EXPECT_EQ(30, button.GetDefaultCommandMargin());
    MeasureDc dc;
    // Called for its side effect: measuring stores the margin that the next lines read.
    button.GetIntermediateSize(dc.Dc());
    EXPECT_EQ(CSize(30, 5), button.margin);
    EXPECT_EQ(10, button.GetHorizontalMargin()) << "a third of the margin in default-command mode";
}

TEST(RibbonButtonSize, GroupMembersGetExtraWidthByPlace)
{
    struct Case {
        int members;
        int location;
        int expected;
    };
    // The number of members counts as well as the place: place 3 gives 0 in a group of two but 1
    // in a group of three.
    const Case cases[] = {{1, 1, 2}, {2, 2, 1}, {2, 3, 0}, {3, 2, 1}, {3, 4, 2}, {3, 3, 1}};
    for (const Case& c : cases) {
        CLxRibbonButtonsGroup group;
        for (int i = 0; i < c.members; ++i)
            group.AddElement(new CLxRibbonButton(0x9110 + i, L"B", 0));
        // Only the first member is asked, and its place is set by hand, so no layout has to run.
        auto* member = static_cast<CLxRibbonButton*>(group.GetElement(0));
        member->groupLocation = c.location;
        EXPECT_EQ(c.expected, member->GetGroupExtraWidth()) << c.members << " members, place " << c.location;
    }
    CLxRibbonButton alone(0x9120, L"B", 0);
    EXPECT_EQ(0, alone.GetGroupExtraWidth());
}
