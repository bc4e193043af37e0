// Drawing of menu items: check mark and radio dot in the image column, highlight, shortcut and sub-menu marker.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "tests/ScopedLook.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManagerXP.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Drawing surfaces start out in this colour, so a pixel that differs from it counts as something
// the item drew.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each test starts with a new popup of three items: index 0 is a checked command with a shortcut,
// index 1 a command checked as a radio item, index 2 a sub-menu. The tests draw one of them into a
// TestSurface and judge the result by its pixels, so they rely on these indices. Changes a test
// makes to an item's style end with that test's menu; changes to static sizes, icons or images do
// not, and have to be taken back.
class MenuItemDrawTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // The sizes are set before the popup is created. Later expectations build on the 16 pixel
        // image, such as a column of 16 plus the margin.
        CLxToolBar::SetMenuSizes(CSize(22, 22), CSize(16, 16));
        // The tab in the first item's text divides the label from the shortcut, which the
        // highlight test looks for in the right half of the row.
        HMENU handle = ::CreatePopupMenu();
        ::AppendMenuW(handle, MF_STRING | MF_CHECKED, ID_FILE_NEW, L"&New\tCtrl+N");
        ::AppendMenuW(handle, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_FILE_OPEN, L"&Open");
        // Attached with MF_POPUP, the sub-menu belongs to its parent menu and is destroyed along
        // with it.
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING, ID_TOOL_ONE, L"One");
        ::AppendMenuW(handle, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&More");
        menu = new CLxPopupMenu;
        ASSERT_TRUE(menu->CreatePopup(&frame, 100, 100, handle));
    }
    void TearDown() override
    {
        // The popup is closed before the base fixture tears down, while the frame it was created
        // on still exists. A popup whose window has already gone is left alone.
        if (::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
        ToolbarTest::TearDown();
    }
    // Draws one item at the surface's origin; the item's own rectangle size is kept.
    CRect DrawItem(TestSurface& surface, int index, BOOL highlighted)
    {
        // The cast is unchecked, so the index must name an item that really is a menu button.
        auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(index));
        // The rectangle is moved to the origin, while the item's own m_rect stays in the bar's
        // coordinates. That is why the tests subtract m_rect.left from GetImageRect(): an image
        // rectangle ending at 25 in an item starting at 3 ends at 22 on the surface.
        const CRect rect(CPoint(0, 0), item->m_rect.Size());
        surface.Fill(kWhite);
        // The regular font has to be selected into the DC for the drawing. It is taken out again
        // before returning, so the surface is not left holding a font it does not own.
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        // The null third argument is the image strip. Without it the item has no standard image to
        // show, which leaves its image column to the check mark, a frame's image or a command
        // icon.
        item->DrawMenuItem(&surface.Dc(), rect, nullptr, FALSE, highlighted, TRUE);
        surface.Dc().SelectObject(old);
        return rect;
    }

    CLxPopupMenu* menu = nullptr;
};

constexpr COLORREF kFrameImage = RGB(0, 160, 80);

// Frames that answer for the menu items' missing images with a solid square, recording who asked.
class ImageDrawingFrames : public CLxFrameServices {
public:
    // Installing the object hands back the services that were active before, and the destructor
    // reinstates them. Objects of this class must therefore end in the reverse order of their
    // creation, as locals do.
    ImageDrawingFrames() { m_previous = LxSetFrameServices(this); }
    ~ImageDrawingFrames() override { LxSetFrameServices(m_previous); }
    // A copy would reinstate the previous services a second time, when its own life ends.
    ImageDrawingFrames(const ImageDrawingFrames&) = delete;
    ImageDrawingFrames& operator=(const ImageDrawingFrames&) = delete;

    BOOL DrawMenuImage(CFrameWnd* frame, CDC* dc, CLxToolbarMenuButton* item, const CRect& rect) override
    {
        // The request is recorded before the answer is decided, so a test can also check who
        // asked, and for which rectangle, when the frame declines.
        asked.push_back(item->m_nID);
        askedFrame = frame;
        lastRect = rect;
        if (!draws)
            return FALSE;
        dc->FillSolidRect(rect, kFrameImage);
        return TRUE;
    }

    // The answer to give: FALSE declines the request, after which the item is expected to draw its
    // own check mark.
    BOOL draws = TRUE;
    std::vector<UINT> asked;
    CFrameWnd* askedFrame = nullptr;
    CRect lastRect;

private:
    CLxFrameServices* m_previous = nullptr;
};

} // namespace

// The same item is drawn twice, first with a frame that supplies an image and then with one that
// declines. Its m_imageByFrame flag has to follow the latest answer, so a value left from the
// first round would fail the second.
TEST_F(MenuItemDrawTest, AnItemWithoutAnImageShowsTheFramesImageInPlaceOfItsCheckMark)
{
    ImageDrawingFrames frames;
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    for (const BOOL draws : {TRUE, FALSE}) {
        frames.draws = draws;
        // Emptying the list before each drawing makes the comparison below prove exactly one
        // request per drawing.
        frames.asked.clear();
        TestSurface surface(200, 30);
        const CRect rect = DrawItem(surface, 0, FALSE);
        ASSERT_EQ(std::vector<UINT>{ID_FILE_NEW}, frames.asked) << draws;
        EXPECT_EQ(static_cast<CFrameWnd*>(&frame), frames.askedFrame) << draws;
        // The frame draws into the image column.
        const CRect column(0, 0, item->GetImageRect().right - item->m_rect.left, rect.bottom);
        // IntersectRect gives zero for rectangles that do not overlap, so this rules out an empty
        // rectangle, which the two edge checks after it would let through.
        EXPECT_TRUE(CRect().IntersectRect(frames.lastRect, column)) << draws;
        EXPECT_GE(frames.lastRect.left, column.left) << draws;
        EXPECT_LE(frames.lastRect.right, column.right) << draws;
        EXPECT_EQ(draws, item->m_imageByFrame) << draws;
        // The frame records the rectangle in both rounds, so its centre also tells where to look
        // for the check mark once the frame has declined.
        const CPoint centre = frames.lastRect.CenterPoint();
        if (draws) {
            // No check mark over the frame's image.
            CRect inside = frames.lastRect;
            // One pixel is left out on each side. Within the rest every pixel must have the
            // frame's colour, so even one pixel of a check mark drawn on top lowers the count.
            inside.DeflateRect(1, 1);
            EXPECT_EQ(inside.Width() * inside.Height(), surface.CountColor(inside, kFrameImage));
        } else {
            EXPECT_EQ(0, surface.CountColor(column, kFrameImage));
            // The square reaches 4 pixels to each side of the centre, 64 pixels in all, of which
            // more than 8 must be inked.
            EXPECT_GT(surface.CountOtherThan(CRect(centre - CSize(4, 4), CSize(8, 8)), kWhite), 8) << "check mark";
        }
    }
    // An item with an image of its own does not ask.
    HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
    // The icon map is static and keyed by command id, so the entry is taken out right after the
    // drawing and does not reach other tests. The system's own icon is shared and needs no
    // destroying.
    CLxToolbarMenuButton::CommandIcons.SetAt(ID_FILE_OPEN, icon);
    frames.asked.clear();
    TestSurface own(200, 30);
    DrawItem(own, 1, FALSE);
    CLxToolbarMenuButton::CommandIcons.RemoveKey(ID_FILE_OPEN);
    EXPECT_TRUE(frames.asked.empty());
}

// The special border colour needs two things at once: the look's switch and a highlighted item.
// Each round sets the switch, draws the checked item and reads one pixel on the left edge of its
// image frame.
TEST_F(MenuItemDrawTest, ALookThatAsksMarksAHighlightedCheckedItemForItsImageFrame)
{
    const ScopedLook lookScope(RUNTIME_CLASS(CLxVisualManagerXP));
    auto* look = DYNAMIC_DOWNCAST(CLxVisualManagerXP, CLxVisualManager::GetInstance());
    // The downcast gives null when the active look is of another class; stopping here keeps the
    // member accesses below valid.
    ASSERT_NE(nullptr, look);
    const COLORREF marked = RGB(200, 30, 30);
    look->menuItemBorderColor = marked;
    // The pixel read below lies on the border only in a look without image frames, where the frame
    // starts at the item's margin.
    ASSERT_TRUE(look->IsImageFrameless());
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    struct Case {
        int mark;
        BOOL highlighted;
        COLORREF frameColor;
    };
    // The first row meets both conditions. The other two drop one each and must show the ordinary
    // highlight border.
    const Case cases[] = {
        {1, TRUE, marked},
        {0, TRUE, look->highlightBorderColor},
        {1, FALSE, look->highlightBorderColor},
    };
    for (const Case& c : cases) {
        look->markHighlightedCheckedItems = c.mark;
        TestSurface surface(200, 30);
        const CRect rect = DrawItem(surface, 0, c.highlighted);
        // The image frame of this frameless look starts at the item's left margin.
        const int x = look->GetMenuItemMargins().left;
        // Half the item's height is well away from the frame's corners, so the pixel belongs to
        // its left border.
        EXPECT_EQ(c.frameColor, surface.Color(x, rect.Height() / 2)) << c.mark << c.highlighted;
        // The mark may be set in the style only while the item is being drawn; left behind, it
        // would carry over into the next round.
        EXPECT_EQ(0u, item->m_nStyle & kButtonMarkedChecked) << "the mark is gone after drawing";
    }
}

// The two kinds of mark are checked in one area of the column: the check mark by the number of
// inked pixels, the radio dot by comparing it with the check mark pixel by pixel.
TEST_F(MenuItemDrawTest, CheckedItemsShowTheirMarkInTheImageColumnOnly)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 0, FALSE);
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    const CRect column(0, 0, item->GetImageRect().right - item->m_rect.left, rect.bottom);
    // Two pixels are left out along each edge, so only what lies well inside the column counts as
    // part of the mark.
    const CRect checkMarkArea(column.left + 2, 2, column.right - 2, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(checkMarkArea, kWhite), 8);
    surface.SavePng("menu_item_checked");
    TestSurface radio(200, 30);
    DrawItem(radio, 1, FALSE);
    int differences = 0;
    // Both items were drawn at the origin of their surfaces, so equal coordinates can be compared
    // directly. Each comparison adds 1 for a differing pixel and 0 for an equal one.
    for (int y = checkMarkArea.top; y < checkMarkArea.bottom; ++y) {
        for (int x = checkMarkArea.left; x < checkMarkArea.right; ++x)
            differences += surface.Color(x, y) != radio.Color(x, y);
    }
    EXPECT_GT(differences, 4) << "the radio dot and the check mark look alike";
}

// The default look and the flat look fill a checked item with different colours and start the
// image frame at different places, so each round works out its own expected colour and test point.
TEST_F(MenuItemDrawTest, ACheckedItemWithoutAnImageIsFilledBehindItsMark)
{
    const ScopedLook lookScope;
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    // An enabled item: a disabled one takes the menu's own background in the flat look.
    item->m_nStyle &= ~kButtonDisabled;
    for (const BOOL flat : {FALSE, TRUE}) {
        // A null class selects the default look.
        CLxVisualManager::SetDefaultManager(flat ? RUNTIME_CLASS(CLxVisualManagerXP) : nullptr);
        // The instance is fetched anew in each round, so that it is the look now in force and not
        // the one from the round before.
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        const GlobalUiData& g = g_globalUiData;
        TestSurface surface(200, 30);
        DrawItem(surface, 0, FALSE);
        COLORREF fill = GlobalUiRules::HalfwayColor(g.btnFaceColor, g.btnHighlightColor);
        // A point inside the image frame, clear of its border and of the centred mark.
        CPoint inside(item->GetImageRect().left - item->m_rect.left + 2, 4);
        // Only the flat look passes this downcast. It has a fill colour of its own, and its frame
        // starts at the item's margins instead of at the image column.
        if (auto* xp = DYNAMIC_DOWNCAST(CLxVisualManagerXP, look)) {
            fill = xp->checkedFillColor;
            inside = CPoint(look->GetMenuItemMargins().left + 2, look->GetMenuItemMargins().top + 2);
        }
        // If the expected fill were white, the pixel check would pass even with nothing drawn.
        ASSERT_NE(kWhite, fill) << flat;
        EXPECT_EQ(fill, surface.Color(inside.x, inside.y)) << flat;
        surface.SavePng(flat ? "menu_item_checked_fill_flat" : "menu_item_checked_fill");
    }
}

// An indeterminate item counts as neither checked nor unchecked; whether its image frame is filled
// depends on the look. The same item is drawn in both looks and tested at the same two points.
TEST_F(MenuItemDrawTest, AnIndeterminateItemsImageFrameIsFilledInALookWithImageFrames)
{
    const ScopedLook lookScope;
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    // The checked bit is cleared as well, since a checked item is filled in either look and would
    // hide what the indeterminate bit does.
    item->m_nStyle &= ~(kButtonDisabled | kButtonChecked);
    item->m_nStyle |= kButtonIndeterminate;
    // The flat look frames no image of an unchecked item, so it fills none.
    const struct {
        CRuntimeClass* look;
        bool filled;
    } cases[] = {{nullptr, true}, {RUNTIME_CLASS(CLxVisualManagerXP), false}};
    for (const auto& c : cases) {
        CLxVisualManager::SetDefaultManager(c.look);
        const GlobalUiData& g = g_globalUiData;
        const COLORREF inside = c.filled ? GlobalUiRules::HalfwayColor(g.btnFaceColor, g.btnHighlightColor) : kWhite;
        // A filled case needs an expected colour other than white and an unfilled one needs white;
        // otherwise the two outcomes could not be told apart.
        ASSERT_NE(c.filled, inside == kWhite);
        TestSurface surface(200, 30);
        const CRect rect = DrawItem(surface, 0, FALSE);
        // Points inside the frame, clear of its border and of the column's middle.
        const int x = item->GetImageRect().left - item->m_rect.left + 2;
        // The points lie 4 pixels from the top and from the bottom, for example rows 4 and 18 of
        // an item 22 pixels high, so a fill covering only part of the height is noticed.
        EXPECT_EQ(inside, surface.Color(x, 4)) << c.filled;
        EXPECT_EQ(inside, surface.Color(x, rect.Height() - 4)) << c.filled;
    }
}

TEST_F(MenuItemDrawTest, ALabelItemShowsALiteralAmpersand)
{
    // The width of the ink a label item's text leaves in its row, against the row of a label without text.
    auto draw = [](TestSurface& surface, const wchar_t* text) {
        CLxToolbarMenuButton label(0xFFFFFFFE, nullptr, -1, text);
        label.DrawMenuItem(&surface.Dc(), CRect(0, 0, 200, 24), nullptr, FALSE, FALSE, TRUE);
    };
    // This row is the baseline: whatever a label without text draws, such as its background, is
    // the same in both and drops out of the comparison.
    TestSurface empty(200, 24);
    draw(empty, L"");
    auto inkWidth = [&](const wchar_t* text) {
        TestSurface surface(200, 24);
        draw(surface, text);
        // The limits start crossed over, so the first inked pixel sets both. Without any ink the
        // result is -1 - 200 + 1 = -200, which the assertion on the plain width catches.
        int left = 200;
        int right = -1;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (surface.Color(x, y) != empty.Color(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Both limits are inked columns themselves, hence the extra 1: ink from column 10 to
        // column 59 is 50 wide.
        return right - left + 1;
    };
    // Taken for an access key, the ampersand would leave an underlined space instead.
    const int plain = inkWidth(L"A  B");
    ASSERT_GT(plain, 0);
    EXPECT_GT(inkWidth(L"A && B"), plain) << "the ampersand is drawn, not taken for an access key";
}

TEST_F(MenuItemDrawTest, AHighlightedItemIsFilledAndTheShortcutStandsAtTheRight)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 0, TRUE);
    const GlobalUiData& g = g_globalUiData;
    // The point near the top right corner is clear of the item's outline and of its text, so it
    // shows the bare fill.
    EXPECT_EQ(g.highlightColor, surface.Color(rect.right - 3, rect.top + 2));
    // The shortcut text sits in the right half, clear of the sub-menu marker's place.
    const CRect rightHalf(rect.Width() / 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(rightHalf, g.highlightColor), 10);
    // The same point of the same item without the highlight must stay white, which ties the fill
    // to the highlight.
    TestSurface plain(200, 30);
    DrawItem(plain, 0, FALSE);
    EXPECT_EQ(kWhite, plain.Color(rect.right - 3, rect.top + 2));
}

// The label is drawn twice: once in full, for the item to shorten, and once already shortened by
// this test with the item told to keep the whole text. Both drawings must match in every pixel.
// Shortening by the regular font's widths would leave too many characters for the bold one.
TEST_F(MenuItemDrawTest, ADefaultItemsLabelIsCutToFitInTheBoldFontItIsDrawnIn)
{
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(1));
    const CString savedText = item->m_strText;
    const BOOL savedWholeText = item->m_wholeText;
    const CString label = L"Open the chosen document";
    // This surface only supplies a DC for measuring text; nothing is drawn on it, so its size does
    // not matter.
    TestSurface measure(10, 10);
    auto extent = [&measure](CFont& font, const CString& text) {
        CFont* old = measure.Dc().SelectObject(&font);
        const int cx = measure.Dc().GetTextExtent(text).cx;
        measure.Dc().SelectObject(old);
        return cx;
    };
    // The text area starts past the image frame (one pixel outside the column), 2 pixels, the margin and S(3).
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    // With a column ending at 22, a margin of 2 and a scaled 3 of 3, the text starts at 22 + 1 + 2
    // + 2 + 3 = 30.
    const int textLeft = item->GetImageRect().right - item->m_rect.left + 1 + 2 + margin + g_globalUtils.ScaleByDPI(3);
    // The label with "..." just fits in the regular font, not in the bold one.
    const int available = extent(g_globalUiData.regularFont, label + L"...");
    // The bold text has to be wider, or there would be nothing to cut and the test would prove
    // nothing.
    ASSERT_GT(extent(g_globalUiData.boldFont, label + L"..."), available);
    CString expected = label;
    // One character at a time is dropped from the end, and the rest is measured together with its
    // dots until it fits. The check for an empty string ends the loop even if the dots alone are
    // too wide.
    while (!expected.IsEmpty() && extent(g_globalUiData.boldFont, expected + L"...") > available)
        expected = expected.Left(expected.GetLength() - 1);
    ASSERT_LT(expected.GetLength(), label.GetLength());
    // The right edge is placed so that exactly the available width is left for the text.
    const CRect rect(0, 0, textLeft + available, item->m_rect.Height());
    auto draw = [&](TestSurface& surface, const CString& text, BOOL wholeText) {
        item->m_strText = text;
        item->m_wholeText = wholeText;
        item->m_default = TRUE;
        surface.Fill(kWhite);
        // The regular font is selected although a bold label is expected: the item has to switch
        // to the bold font by itself.
        CFont* old = surface.Dc().SelectObject(&g_globalUiData.regularFont);
        item->DrawMenuItem(&surface.Dc(), rect, nullptr, FALSE, FALSE, TRUE);
        surface.Dc().SelectObject(old);
    };
    // The surface is 20 pixels wider than the item, so text running past the item's right edge
    // shows up as a difference too.
    TestSurface cut(rect.Width() + 20, rect.Height());
    draw(cut, label, FALSE);
    TestSurface whole(rect.Width() + 20, rect.Height());
    draw(whole, expected + L"...", TRUE);
    item->m_strText = savedText;
    item->m_wholeText = savedWholeText;
    item->m_default = FALSE;
    EXPECT_EQ(0, cut.CountDifferences(whole)) << CStringA(expected).GetString();
}

// The marker is looked for in a strip at the right end of the row. The same strip of item 1, which
// has neither sub-menu nor shortcut, must stay empty, so the ink found belongs to the marker.
TEST_F(MenuItemDrawTest, ASubMenuItemShowsItsMarkerAtTheRightEnd)
{
    TestSurface surface(200, 30);
    const CRect rect = DrawItem(surface, 2, FALSE);
    const CRect marker(rect.right - 16, rect.top + 2, rect.right - 1, rect.bottom - 2);
    EXPECT_GT(surface.CountOtherThan(marker, kWhite), 3);
    TestSurface command(200, 30);
    DrawItem(command, 1, FALSE);
    EXPECT_EQ(0, command.CountOtherThan(marker, kWhite));
    surface.SavePng("menu_item_submenu");
}

TEST_F(MenuItemDrawTest, TheImageColumnHasTheBarsImageSizeWhenTheMenuUsesToolbarSizes)
{
    // Here the frame services serve as a measuring device: the rectangle they are asked to fill is
    // as wide as the image column.
    ImageDrawingFrames frames;
    // Button and image size are static and shared by all toolbars, so they are kept here and set
    // back at the end.
    const CSize savedButton = CLxToolBar::ButtonSize;
    const CSize savedImage = CLxToolBar::ImageSize;
    // An image size of 24 differs from the menu's 16, so the column's width tells which of the two
    // was used.
    CLxToolBar::SetSizes(CSize(31, 30), CSize(24, 24));
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    // The widths below hold for an unlocked bar only.
    ASSERT_FALSE(bar->IsLocked());
    const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
    struct Case {
        BOOL toolbarSizes;
        int columnWidth;
    };
    // An unlocked bar: the toolbar image size when the menu keeps the toolbar's sizes, else the menu image size.
    const Case cases[] = {{TRUE, 24 + margin}, {FALSE, 16 + margin}};
    for (const Case& c : cases) {
        bar->SetMenuUsesToolbarSizes(c.toolbarSizes);
        frames.asked.clear();
        TestSurface surface(200, 30);
        DrawItem(surface, 0, FALSE);
        // Exactly one request proves that the recorded rectangle comes from this drawing.
        ASSERT_EQ(1u, frames.asked.size()) << c.toolbarSizes;
        EXPECT_EQ(c.columnWidth, frames.lastRect.Width()) << c.toolbarSizes;
    }
    bar->SetMenuUsesToolbarSizes(FALSE);
    CLxToolBar::SetSizes(savedButton, savedImage);
}

namespace {

constexpr COLORREF kImageColour = RGB(20, 120, 220);

// A strip of one 16 x 16 image of a single colour.
BOOL MakeSolidStrip(CLxToolBarImages& strip, COLORREF colour)
{
    // With images 16 pixels wide, the bitmap added below counts as a single image.
    strip.SetImageSize(CSize(16, 16));
    // The bitmap is made compatible with the screen and not with the new memory DC, which starts
    // out monochrome and would give a bitmap without colours.
    CClientDC screen(nullptr);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, 16, 16))
        return FALSE;
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 16, 16, colour);
    // A bitmap can be selected into only one DC at a time, so it is released here before its
    // handle is passed on.
    dc.SelectObject(old);
    // AddImage returns the index of the new image. Only index 0 counts as success, so the strip
    // must be empty when it is passed in.
    return strip.AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle())) == 0;
}

// The smallest rectangle holding every pixel of the colour (inside the area when one is given); empty when there
// is none.
CRect ColourBounds(const TestSurface& surface, COLORREF colour, CRect area = CRect())
{
    // An empty area, the default, stands for the whole surface.
    if (area.IsRectEmpty())
        area.SetRect(0, 0, surface.Width(), surface.Height());
    // The rectangle starts inside out, so the first matching pixel sets all four sides.
    CRect bounds(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (surface.Color(x, y) != colour)
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            // The right and bottom sides lie one past the last pixel, as usual for a CRect: pixels
            // 3 to 18 give left 3, right 19 and a width of 16.
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    // A left side still at its starting value means that no pixel matched.
    return bounds.left == INT_MAX ? CRect() : bounds;
}

// Gives the item its image settings and the bars their user images back when a test ends, early or not.
class ItemImagesKept {
public:
    // The initialisers read the bars' current user images before the body replaces them. The new
    // strip is only borrowed and must outlive this object, so tests declare the strip first.
    ItemImagesKept(CLxToolbarMenuButton* item, CLxToolBarImages* users)
        : m_item(item), m_style(item->m_nStyle), m_userImage(item->m_userImage), m_showImage(item->m_showImage),
          m_imageIndex(item->m_imageIndex), m_userImageIndex(item->m_userImageIndex), m_users(CLxToolBar::UserImages)
    {
        CLxToolBar::UserImages = users;
    }
    // The item must still exist here. It does, because a test's locals end before TearDown closes
    // the popup.
    ~ItemImagesKept()
    {
        m_item->m_nStyle = m_style;
        m_item->m_userImage = m_userImage;
        m_item->m_showImage = m_showImage;
        m_item->m_imageIndex = m_imageIndex;
        m_item->m_userImageIndex = m_userImageIndex;
        CLxToolBar::UserImages = m_users;
    }
    ItemImagesKept(const ItemImagesKept&) = delete;
    ItemImagesKept& operator=(const ItemImagesKept&) = delete;

private:
    CLxToolbarMenuButton* m_item;
    UINT m_style;
    BOOL m_userImage;
    BOOL m_showImage;
    int m_imageIndex;
    int m_userImageIndex;
    CLxToolBarImages* m_users;
};

} // namespace

// Drawing a solid image makes its place measurable: the bounds of its colour must be a 16 x 16
// square at the expected corner, in both looks and at several heights.
TEST_F(MenuItemDrawTest, TheImageIsCentredInTheImageColumnOverTheItemsHeight)
{
    const ScopedLook lookScope;
    CLxToolBarImages strip;
    ASSERT_TRUE(MakeSolidStrip(strip, kImageColour));
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    const UINT savedStyle = item->m_nStyle;
    const int savedImage = item->m_imageIndex;
    // Neither a checked frame nor the disabled state may change the solid colour being searched
    // for.
    item->m_nStyle &= ~(kButtonChecked | kButtonDisabled);
    item->m_imageIndex = 0;
    item->m_userImage = FALSE;
    for (const BOOL flat : {FALSE, TRUE}) {
        CLxVisualManager::SetDefaultManager(flat ? RUNTIME_CLASS(CLxVisualManagerXP) : nullptr);
        const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
        // Height 22 puts the image at row 3, 23 also at row 3 because the division rounds down,
        // and 26 at row 5.
        for (const int height : {22, 23, 26}) {
            SCOPED_TRACE(testing::Message() << (flat ? "frameless look" : "framed look") << ", height " << height);
            TestSurface surface(200, height);
            ImageDrawState state = {};
            // The strip has to be prepared before the item draws from it, and EndDrawImage closes
            // that bracket with the same state.
            ASSERT_TRUE(strip.PrepareDrawImage(state, CSize(16, 16)));
            item->DrawMenuItem(&surface.Dc(), CRect(0, 0, 200, height), &strip, FALSE, FALSE, TRUE);
            strip.EndDrawImage(state);
            // The column starts a margin in and is the image and a margin wide.
            const CPoint corner(margin + margin / 2, (height - 16) / 2);
            const CRect drawn = ColourBounds(surface, kImageColour);
            EXPECT_EQ(corner.x, drawn.left);
            EXPECT_EQ(corner.y, drawn.top);
            EXPECT_EQ(16, drawn.Width());
            EXPECT_EQ(16, drawn.Height());
        }
    }
    item->m_nStyle = savedStyle;
    item->m_imageIndex = savedImage;
}

// The m_userImage flag names the kind of image an item prefers, and an index of -1 means that it
// has none of that kind. Drawing falls back to the other kind and changes the flag to match what
// is shown; with neither kind present the flag stays as it was.
TEST_F(MenuItemDrawTest, AnItemWithoutItsKindOfImageShowsTheOtherKind)
{
    constexpr COLORREF kUserColour = RGB(220, 90, 10);
    CLxToolBarImages standard;
    ASSERT_TRUE(MakeSolidStrip(standard, kImageColour));
    CLxToolBarImages users;
    ASSERT_TRUE(MakeSolidStrip(users, kUserColour));
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    const ItemImagesKept kept(item, &users);
    // The cases assume that no scaled user images are loaded, so that the strip above is the one
    // drawn from.
    ASSERT_EQ(0, CLxToolBar::ScaledUserImages.GetCount());
    item->m_nStyle &= ~(kButtonChecked | kButtonDisabled);
    struct Case {
        const char* name;
        BOOL userImage;
        int standardIndex;
        int userIndex;
        COLORREF shown; // CLR_NONE: no image
        BOOL userImageAfter;
    };
    const Case cases[] = {
        {"standard kind, only a user image", FALSE, -1, 0, kUserColour, TRUE},
        {"user kind, only a standard image", TRUE, 0, -1, kImageColour, FALSE},
        {"standard kind, both", FALSE, 0, 0, kImageColour, FALSE},
        {"user kind, both", TRUE, 0, 0, kUserColour, TRUE},
        {"user kind, neither", TRUE, -1, -1, CLR_NONE, TRUE},
        {"standard kind, neither", FALSE, -1, -1, CLR_NONE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->m_userImage = c.userImage;
        item->m_imageIndex = c.standardIndex;
        item->m_userImageIndex = c.userIndex;
        TestSurface surface(200, 22);
        ImageDrawState state = {};
        ASSERT_TRUE(standard.PrepareDrawImage(state, CSize(16, 16)));
        item->DrawMenuItem(&surface.Dc(), CRect(0, 0, 200, 22), &standard, FALSE, FALSE, TRUE);
        standard.EndDrawImage(state);
        const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
        // The row is 22 pixels high, so a 16 pixel image starts at (22 - 16) / 2 = 3.
        const CRect image(CPoint(margin + margin / 2, 3), CSize(16, 16));
        // The colour shown must fill all 256 pixels and the other none. CLR_NONE equals neither,
        // so both counts must then be zero.
        for (const COLORREF colour : {kImageColour, kUserColour})
            EXPECT_EQ(colour == c.shown ? 16 * 16 : 0, surface.CountColor(image, colour)) << std::hex << colour;
        EXPECT_EQ(c.userImageAfter, item->m_userImage);
    }
}

// In contrast to the test before, the bar paints itself here, so its own choice and preparation of
// the image strips is covered as well.
TEST_F(MenuItemDrawTest, APaintedItemWithoutItsUserImageShowsItsStandardImage)
{
    constexpr COLORREF kUserColour = RGB(220, 90, 10);
    // This fills the static strip that the bars share, which has to be empty at this point for the
    // helper to succeed.
    ASSERT_TRUE(MakeSolidStrip(CLxToolBar::Images, kImageColour));
    CLxToolBarImages users;
    ASSERT_TRUE(MakeSolidStrip(users, kUserColour));
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    auto* item = static_cast<CLxToolbarMenuButton*>(bar->GetButton(0));
    const ItemImagesKept kept(item, &users);
    item->m_nStyle &= ~(kButtonChecked | kButtonDisabled);
    item->m_userImage = TRUE;
    item->m_userImageIndex = -1;
    item->m_imageIndex = 0;
    CRect client;
    bar->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    // WM_PRINTCLIENT makes the bar paint its client area into the given DC instead of its window.
    bar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // The whole bar was painted, so the item stands at its own m_rect and the search is limited to
    // that.
    const CRect drawn = ColourBounds(surface, kImageColour, item->m_rect);
    EXPECT_EQ(CSize(16, 16), drawn.Size());
    EXPECT_EQ(0, surface.CountColor(item->m_rect, kUserColour));
}

// The expected position is not calculated. The glyph alone is drawn on a second surface with
// DrawCentered, and the bounds of its black pixels are compared with those of the item.
TEST_F(MenuItemDrawTest, AWindowCommandsGlyphIsCentredInTheImageColumnLessItsMargins)
{
    const ScopedLook lookScope;
    auto* item = static_cast<CLxToolbarMenuButton*>(menu->GetMenuBar()->GetButton(0));
    const UINT savedId = item->m_nID;
    const UINT savedStyle = item->m_nStyle;
    const int savedImage = item->m_imageIndex;
    // As a window command without an image index, the item shows the matching glyph in its column.
    item->m_nID = SC_CLOSE;
    item->m_nStyle &= ~(kButtonChecked | kButtonDisabled);
    item->m_imageIndex = -1;
    for (const BOOL flat : {FALSE, TRUE}) {
        CLxVisualManager::SetDefaultManager(flat ? RUNTIME_CLASS(CLxVisualManagerXP) : nullptr);
        const int margin = CLxVisualManager::GetInstance()->GetMenuImageMargin();
        for (const int height : {22, 25}) {
            SCOPED_TRACE(testing::Message() << (flat ? "frameless look" : "framed look") << ", height " << height);
            const CRect column(margin, 0, margin + 16 + margin, height);
            TestSurface surface(200, height);
            item->DrawMenuItem(&surface.Dc(), CRect(0, 0, 200, height), nullptr, FALSE, FALSE, TRUE);
            TestSurface expected(200, height);
            CRect glyphRect = column;
            // With a margin of 2 the column runs from 2 to 20 and the glyph is centred between 4
            // and 18.
            glyphRect.DeflateRect(margin, 0);
            ASSERT_TRUE(MenuGlyphImages::DrawCentered(&expected.Dc(), GlyphClose, glyphRect, 0));
            // Only the column is searched, so black pixels of the label's text do not widen the
            // bounds.
            const CRect want = ColourBounds(expected, RGB(0, 0, 0), column);
            // Two empty rectangles would be equal, so a glyph that left no black pixels must stop
            // the test.
            ASSERT_FALSE(want.IsRectEmpty());
            const CRect drawn = ColourBounds(surface, RGB(0, 0, 0), column);
            EXPECT_EQ(want.left, drawn.left);
            EXPECT_EQ(want.top, drawn.top);
            EXPECT_EQ(want.right, drawn.right);
            EXPECT_EQ(want.bottom, drawn.bottom);
        }
    }
    item->m_nID = savedId;
    item->m_nStyle = savedStyle;
    item->m_imageIndex = savedImage;
}
