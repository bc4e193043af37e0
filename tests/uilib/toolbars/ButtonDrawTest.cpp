// Button drawing in each state through the base look: image, shift, border, fill and text colours.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <memory>
#include <set>

namespace {

constexpr int kButton = 54; // 48-pixel images in buttons 6 pixels larger

// Holds one button and one strip of images that the tests change freely. GoogleTest builds a new
// fixture for each test, so changes to the button do not carry over, unlike changes to the static
// members of CLxToolBar.
class ButtonDrawTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        images.SetImageSize(CSize(48, 48));
        ASSERT_TRUE(images.LoadById(IDB_MAIN_COLD));
        images.SetTransparentColor(FixtureColors::magenta);
        button.m_locked = TRUE;
        button.m_nID = ID_MAILBOX_ADD;
        button.m_imageIndex = 0;
    }

    // Draws the button at the surface's origin between the image strip's prepare and end calls.
    void DrawButton(TestSurface& surface, BOOL highlighted, BOOL customize = FALSE)
    {
        ImageDrawState state;
        ASSERT_TRUE(images.PrepareDrawImage(state));
        button.Draw(&surface.Dc(), CRect(0, 0, kButton, kButton), &images, TRUE, customize, highlighted);
        images.EndDrawImage(state);
    }

    // Pixels of the given colour inside a rectangle.
    static int CountColor(const TestSurface& surface, const CRect& rect, COLORREF color)
    {
        int count = 0;
        // The right and bottom edges are left out, as CRect defines them, so a rectangle wholly in
        // the colour counts exactly width times height.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += surface.Color(x, y) == color ? 1 : 0;
        }
        return count;
    }

    CLxToolBarImages images;
    CLxToolbarButton button;
};

} // namespace

TEST_F(ButtonDrawTest, EachStateHasItsBorderImageAndShift)
{
    // The surface starts in the face colour, so finding it in a corner means that no border was
    // drawn there. Light at the top left with dark at the bottom right is a raised border, and the
    // reverse is a sunken one.
    const COLORREF face = ToolbarPalette::barFace;
    const COLORREF light = ToolbarPalette::barHighlight;
    const COLORREF dark = ToolbarPalette::barShadow;
    const COLORREF image = FixtureColors::cold[0];
    struct Case
    {
        const char* name;
        UINT style;
        BOOL highlighted;
        COLORREF topLeft;
        COLORREF bottomRight;
        bool imageShown;
        bool shifted;
    } cases[] = {
        {"normal", 0, FALSE, face, face, true, false},
        {"highlighted", 0, TRUE, light, dark, true, false},
        {"pressed", kButtonPressed, TRUE, dark, light, true, true},
        {"checked", kButtonChecked, FALSE, dark, light, true, true},
        {"disabled", kButtonDisabled, FALSE, face, face, false, false},
        {"disabled_highlighted", kButtonDisabled, TRUE, face, face, false, false},
        {"indeterminate_highlighted", kButtonIndeterminate, TRUE, face, face, true, false},
    };
    // The style is replaced as a whole and the surface is new for each case, so nothing of the
    // state drawn before remains.
    for (const Case& c : cases) {
        TestSurface surface(kButton, kButton, face);
        button.m_nStyle = c.style;
        DrawButton(surface, c.highlighted);
        EXPECT_EQ(c.topLeft, surface.Color(0, 0)) << c.name;
        EXPECT_EQ(c.bottomRight, surface.Color(kButton - 1, kButton - 1)) << c.name;
        // The square covers [11, 43) of the button, one pixel further right and down when shifted.
        EXPECT_EQ(c.imageShown, surface.Color(27, 27) == image) << c.name;
        // Columns 43 and 11 tell the two positions apart: unshifted, the square covers 11 to 42,
        // shifted by one it covers 12 to 43. A disabled button does not show the image in its
        // normal colour, so its position cannot be read this way.
        if (c.imageShown) {
            EXPECT_EQ(c.shifted, surface.Color(43, 27) == image) << c.name;
            EXPECT_EQ(!c.shifted, surface.Color(11, 27) == image) << c.name;
        }
        surface.SavePng(std::string("button_") + c.name);
    }
}

TEST_F(ButtonDrawTest, CheckedButtonGetsTheLightFill)
{
    TestSurface plain(kButton, kButton, ToolbarPalette::barFace);
    DrawButton(plain, FALSE);
    TestSurface checked(kButton, kButton, ToolbarPalette::barFace);
    button.m_nStyle = kButtonChecked;
    DrawButton(checked, FALSE);
    const CRect band(3, 3, 10, 10); // inside the border, outside the image's square
    // The band is 7 by 7 pixels, so all 49 must keep the face colour while the button is
    // unchecked.
    EXPECT_EQ(band.Width() * band.Height(), CountColor(plain, band, ToolbarPalette::barFace));
    // Asks only that some of the 49 pixels changed, so the check does not depend on the pattern or
    // strength of the fill.
    EXPECT_LT(CountColor(checked, band, ToolbarPalette::barFace), band.Width() * band.Height());
}

TEST_F(ButtonDrawTest, CustomizeModeDrawsNoBorderAndTheNormalImage)
{
    CLxToolBar::CustomizeModeActive = TRUE;
    // The first two cases would look different outside this mode: a checked button has a sunken
    // border and a disabled one does not show its normal image.
    struct Case
    {
        UINT style;
        UINT id;
        bool imageShown;
    } cases[] = {
        {kButtonChecked, ID_MAILBOX_ADD, true},
        {kButtonDisabled, ID_MAILBOX_ADD, true},
        {kButtonDisabled, 0xE110, false}, // a reserved command is not customisable
    };
    for (const Case& c : cases) {
        TestSurface surface(kButton, kButton, ToolbarPalette::barFace);
        button.m_nStyle = c.style;
        button.m_nID = c.id;
        // Highlighting is asked for as well, so a missing border is due to the customize mode and
        // not to the absence of a highlight.
        DrawButton(surface, TRUE, TRUE);
        EXPECT_EQ(ToolbarPalette::barFace, surface.Color(0, 0)) << std::hex << c.style;
        EXPECT_EQ(ToolbarPalette::barFace, surface.Color(kButton - 1, kButton - 1)) << std::hex << c.style;
        EXPECT_EQ(c.imageShown, surface.Color(27, 27) == FixtureColors::cold[0]) << std::hex << c.id;
    }
}

TEST_F(ButtonDrawTest, TextTakesTheStateColour)
{
    const int width = 160;
    // Each case also names the colour of the other state, so text drawn in both colours would
    // fail.
    struct Case
    {
        UINT style;
        COLORREF expected;
        COLORREF absent;
    } cases[] = {
        {0, ToolbarPalette::barText, ToolbarPalette::grayText},
        {kButtonDisabled, ToolbarPalette::grayText, ToolbarPalette::barText},
    };
    for (const Case& c : cases) {
        TestSurface surface(width, kButton, ToolbarPalette::barFace);
        // The button draws its text with the font selected in the device context. The old font is
        // selected again before the surface goes away.
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        button.m_nStyle = c.style;
        button.m_strText = L"&Add";
        button.m_showText = TRUE;
        ImageDrawState state;
        ASSERT_TRUE(images.PrepareDrawImage(state));
        button.Draw(&surface.Dc(), CRect(0, 0, width, kButton), &images, TRUE, FALSE, FALSE);
        images.EndDrawImage(state);
        surface.Dc().SelectObject(old);
        // The area starts at x = 54, right of the square that holds the image, so pixels of the
        // image cannot be taken for text.
        const CRect textArea(kButton, 0, width, kButton);
        EXPECT_GT(CountColor(surface, textArea, c.expected), 0) << std::hex << c.style;
        EXPECT_EQ(0, CountColor(surface, textArea, c.absent)) << std::hex << c.style;
    }
}

TEST_F(ButtonDrawTest, VerticalTextGetsItsAccessKeyLineOnlyOutsideCustomisation)
{
    const int height = 160;
    button.m_strText = L"&Add";
    button.m_showText = TRUE;
    button.m_showImage = FALSE;
    // The setting is shared by the whole program. It is switched on so that the access key line
    // can appear, and put back before the checks.
    const int savedCues = g_globalUiData.showKeyboardCues[0];
    g_globalUiData.showKeyboardCues[0] = TRUE;
    // Draws the same vertical button into a new surface, so the two pictures can differ only
    // through the customize flag.
    auto render = [&](BOOL customize) {
        auto surface = std::make_unique<TestSurface>(kButton, height, ToolbarPalette::barFace);
        CFont* old = surface->Dc().SelectObject(&g_globalUiData.verticalFont);
        button.Draw(&surface->Dc(), CRect(0, 0, kButton, height), &images, FALSE, customize, FALSE);
        surface->Dc().SelectObject(old);
        return surface;
    };
    const auto shown = render(FALSE);
    const auto customizing = render(TRUE);
    g_globalUiData.showKeyboardCues[0] = savedCues;
    // The only difference is the hand-drawn line: one column of text-coloured pixels.
    std::set<int> columns;
    int pixels = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kButton; ++x) {
            if (shown->Color(x, y) == customizing->Color(x, y))
                continue;
            ++pixels;
            columns.insert(x);
            // Each differing pixel must have the text colour in the picture made outside
            // customisation; a line drawn only while customising would differ the other way round
            // and fail here.
            EXPECT_EQ(ToolbarPalette::barText, shown->Color(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(pixels, 1) << "no access-key line outside customisation, or one inside it";
    // The text runs vertically, so its underline is a vertical line, one pixel wide. Differences
    // in a second column would mean that the text itself had moved.
    EXPECT_EQ(1u, columns.size());
}

TEST_F(ButtonDrawTest, HotTextColourReplacesTheBarText)
{
    // A static member that affects all buttons, so it is set back to -1 right after drawing,
    // before a check can fail.
    CLxToolBar::HotTextColor = RGB(0, 160, 200);
    const int width = 160;
    TestSurface surface(width, kButton, ToolbarPalette::barFace);
    CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
    button.m_strText = L"Add";
    button.m_showText = TRUE;
    button.m_showImage = FALSE;
    // The last argument highlights the button, which is what brings in the hot colour. The image
    // is switched off, so no prepare and end calls surround the drawing.
    button.Draw(&surface.Dc(), CRect(0, 0, width, kButton), &images, TRUE, FALSE, TRUE);
    surface.Dc().SelectObject(old);
    CLxToolBar::HotTextColor = (COLORREF)-1;
    EXPECT_GT(CountColor(surface, CRect(0, 0, width, kButton), RGB(0, 160, 200)), 0);
    // With the image switched off its colour must not appear; the outer two pixels, where the
    // border is drawn, are left out.
    EXPECT_EQ(0, CountColor(surface, CRect(2, 2, width - 2, kButton - 2), FixtureColors::cold[0]));
}

TEST_F(ButtonDrawTest, CustomizeListEntryFramesTheSelectedImage)
{
    // DrawOnCustomizeList is given no images and takes them from this shared strip, so the
    // fixture's own strip does not help here.
    ASSERT_TRUE(CLxToolBar::Images.LoadById(IDB_MAIN_COLD, nullptr, TRUE));
    CLxToolBar::Images.SetImageSize(CSize(48, 48));
    // The number of images in the strip depends on the image size, so it is worked out again after
    // the size has changed.
    CLxToolBar::Images.UpdateCount();
    CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    const CSize menu = CLxToolBar::GetMenuImageSize();
    const int width = 200;
    struct Case
    {
        bool selected;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        TestSurface surface(width, 60, ToolbarPalette::barFace);
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        button.m_strText = L"Add";
        button.m_showText = TRUE;
        const int used = button.DrawOnCustomizeList(&surface.Dc(), CRect(0, 0, width, 60), c.selected);
        // Measured while the drawing font is still selected, so the width is that of the text just
        // drawn.
        CRect text(0, 0, 0, 0);
        ::DrawText(surface.Dc().m_hAttribDC, L"Add", 3, &text, DT_CALCRECT | DT_SINGLELINE);
        surface.Dc().SelectObject(old);
        EXPECT_TRUE(button.m_showText); // restored afterwards
        // The highlight colour in the corner is the start of the raised frame, which only the
        // selected entry has.
        EXPECT_EQ(c.selected, surface.Color(0, 0) == ToolbarPalette::barHighlight) << c.selected;
        EXPECT_EQ(FixtureColors::cold[0], surface.Color(3 + 10, 3 + 10)) << c.selected;
        // The returned width is the image with 3 pixels on either side, then the text: a 16-pixel
        // image takes 22 pixels before the text begins.
        EXPECT_EQ(menu.cx + 6 + text.Width(), used) << c.selected;
        surface.SavePng(c.selected ? "customize_entry_selected" : "customize_entry");
    }
}

namespace {

constexpr UINT kToolCommand = 41030;
constexpr COLORREF kToolIcon = RGB(0, 200, 0);

// Stands for the customisation area: one command is a user tool whose icon fills the rectangle it is given.
class ToolIconServices : public CLxCustomizeDialogServices {
public:
    // Installs itself and remembers the services that were there before; the destructor puts them
    // back. A local object is therefore enough for a test, and nested ones must end in reverse
    // order.
    ToolIconServices() { m_previous = LxSetCustomizeDialogServices(this); }
    ~ToolIconServices() override { LxSetCustomizeDialogServices(m_previous); }
    // A copy would restore the earlier services a second time when it ended, so copying is ruled
    // out.
    ToolIconServices(const ToolIconServices&) = delete;
    ToolIconServices& operator=(const ToolIconServices&) = delete;
    BOOL DrawUserToolIcon(UINT command, CDC* dc, const CRect& rect) override
    {
        // FALSE tells the caller that the command is no user tool, and the button then draws its
        // ordinary image.
        if (command != kToolCommand)
            return FALSE;
        // Recorded so that the tests can check where the icon went and how often it was asked for.
        rects.push_back(rect);
        dc->FillSolidRect(rect, kToolIcon);
        return TRUE;
    }

    std::vector<CRect> rects;

private:
    CLxCustomizeDialogServices* m_previous = nullptr;
};

} // namespace

TEST_F(ButtonDrawTest, AUserToolsCommandShowsTheToolsIconInPlaceOfItsImage)
{
    ToolIconServices tools;
    // The icon stands in for the image even on a disabled button, but an image chosen by the user
    // for the button comes before it.
    struct Case {
        const char* name;
        UINT id;
        BOOL userImage;
        UINT style;
        bool toolIcon;
    } cases[] = {
        {"tool", kToolCommand, FALSE, 0, true},
        {"disabled tool", kToolCommand, FALSE, kButtonDisabled, true},
        {"tool with a user image", kToolCommand, TRUE, 0, false},
        {"other command", ID_MAILBOX_ADD, FALSE, 0, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison of the whole list shows one call for a tool and
        // none otherwise.
        tools.rects.clear();
        button.m_nID = c.id;
        button.m_nStyle = c.style;
        button.m_userImage = c.userImage;
        button.m_userImageIndex = 0;
        TestSurface surface(kButton, kButton, ToolbarPalette::barFace);
        DrawButton(surface, FALSE);
        // The icon's rectangle is the image's: 48 pixels centred in the button.
        EXPECT_EQ(c.toolIcon ? std::vector<CRect>{CRect(3, 3, 51, 51)} : std::vector<CRect>{}, tools.rects) << c.name;
        EXPECT_EQ(c.toolIcon, surface.Color(27, 27) == kToolIcon) << c.name;
        // The point (4, 4) lies in the icon's rectangle, which starts at 3, but outside the
        // coloured square of the normal image, which starts at 11. It therefore shows that the
        // icon fills the whole image area.
        EXPECT_EQ(c.toolIcon, surface.Color(4, 4) == kToolIcon) << c.name;
        // The margin of 3 pixels around the image must stay untouched.
        EXPECT_EQ(ToolbarPalette::barFace, surface.Color(1, 1)) << c.name;
    }
    button.m_userImage = FALSE;
}

TEST_F(ButtonDrawTest, AUserToolsMenuItemShowsTheToolsIconInItsImageColumn)
{
    ToolIconServices tools;
    const CRect rect(0, 0, 200, 30);
    for (const UINT id : {kToolCommand, static_cast<UINT>(ID_MAILBOX_ADD)}) {
        CLxToolbarMenuButton item(id, nullptr, -1, L"&Tool");
        item.m_locked = TRUE;
        item.m_imageIndex = 0;
        item.m_showImage = TRUE;
        TestSurface surface(rect.Width(), rect.Height(), RGB(255, 255, 255));
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        ImageDrawState state;
        // The strip is prepared for the menu's image size here, not for the 48 pixels that a
        // toolbar button uses.
        ASSERT_TRUE(images.PrepareDrawImage(state, CLxToolBar::GetMenuImageSize()));
        item.DrawMenuItem(&surface.Dc(), rect, &images, FALSE, FALSE, TRUE);
        images.EndDrawImage(state);
        surface.Dc().SelectObject(old);
        const int icon = surface.CountColor(rect, kToolIcon);
        if (id == kToolCommand) {
            // The tool command is the first of the two ids, so its single rectangle is the only
            // one recorded so far.
            ASSERT_EQ(1u, tools.rects.size());
            const CRect drawn = tools.rects[0];
            EXPECT_EQ(CLxToolBar::GetMenuImageSize(), drawn.Size());
            EXPECT_LT(drawn.right, rect.left + 40) << "in the image column";
            // The count equals the icon's full area, so nothing was painted over it afterwards and
            // nothing outside has its colour.
            EXPECT_EQ(drawn.Width() * drawn.Height(), icon);
        } else {
            EXPECT_EQ(0, icon) << "another command shows its image";
        }
    }
}

TEST_F(ButtonDrawTest, AUserToolsCommandShowsTheToolsIconInTheCustomizeList)
{
    ToolIconServices tools;
    ASSERT_TRUE(CLxToolBar::Images.LoadById(IDB_MAIN_COLD, nullptr, TRUE));
    CLxToolBar::Images.SetImageSize(CSize(48, 48));
    CLxToolBar::Images.UpdateCount();
    CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
    const CSize menu = CLxToolBar::GetMenuImageSize();
    button.m_nID = kToolCommand;
    TestSurface surface(200, 60, ToolbarPalette::barFace);
    button.DrawOnCustomizeList(&surface.Dc(), CRect(0, 0, 200, 60), FALSE);
    // In this list the icon gets the image area together with its 3-pixel margins, starting at the
    // entry's corner: for a 16-pixel image that is 22 by 22. On a toolbar button it gets the
    // image's rectangle alone.
    EXPECT_EQ(std::vector<CRect>{CRect(0, 0, menu.cx + 6, menu.cy + 6)}, tools.rects);
    EXPECT_EQ(kToolIcon, surface.Color(3 + 10, 3 + 10));
}

TEST_F(ButtonDrawTest, CustomizeListCentresAnImageKeptAtItsSizeOnAScaledDisplay)
{
    ASSERT_TRUE(CLxToolBar::Images.LoadById(IDB_MAIN_COLD, nullptr, TRUE));
    CLxToolBar::Images.SetImageSize(CSize(48, 48));
    CLxToolBar::Images.UpdateCount();
    CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
    // Both settings are shared by the whole program and are put back right after each drawing,
    // before the checks.
    const double savedScale = g_globalUiData.dpiScale;
    const BOOL savedNoScaling = CLxToolBar::NoImageScaling;
    // In the first case the 48-pixel image is centred in 64, which adds (64 - 48) / 2 = 8 to the
    // margin of 3 and the square's own 8, giving 19. In the last, (32 - 48) / 2 = -8 would pull
    // the image to the left, so the offset stays at zero and the square starts at 11.
    struct Case {
        const char* name;
        double scale;
        int menuImage;
        int squareLeft; // the image's square, 8 pixels into the 48-pixel image
    } cases[] = {
        {"scaled display, images kept: centred in a larger area", 1.25, 64, 3 + 8 + 8},
        {"unscaled display: from the corner", 1.0, 64, 3 + 8},
        {"area smaller than the image: never moved back", 1.25, 32, 3 + 8},
    };
    for (const Case& c : cases) {
        g_globalUiData.dpiScale = c.scale;
        CLxToolBar::NoImageScaling = TRUE;
        // The button size is kept 6 pixels above the image size, which leaves the 3-pixel margin
        // on each side.
        CLxToolBar::SetMenuSizes(CSize(c.menuImage + 6, c.menuImage + 6), CSize(c.menuImage, c.menuImage));
        TestSurface surface(200, 90, ToolbarPalette::barFace);
        button.DrawOnCustomizeList(&surface.Dc(), CRect(0, 0, 200, 90), FALSE);
        g_globalUiData.dpiScale = savedScale;
        CLxToolBar::NoImageScaling = savedNoScaling;
        // The four points enclose the square along its diagonal. Starting at 19, pixels 19 and 50
        // must have its colour and 18 and 51 must not, which fixes both its place and its width of
        // 32.
        EXPECT_EQ(FixtureColors::cold[0], surface.Color(c.squareLeft, c.squareLeft)) << c.name;
        EXPECT_NE(FixtureColors::cold[0], surface.Color(c.squareLeft - 1, c.squareLeft - 1)) << c.name;
        EXPECT_EQ(FixtureColors::cold[0], surface.Color(c.squareLeft + 31, c.squareLeft + 31)) << c.name;
        EXPECT_NE(FixtureColors::cold[0], surface.Color(c.squareLeft + 32, c.squareLeft + 32)) << c.name;
    }
}
