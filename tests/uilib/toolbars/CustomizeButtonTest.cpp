// The chevron button of a docked tool bar: what does not fit goes into its list, and it shows what it offers.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarsLayer.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <climits>

namespace {

// Buttons: add (0), export (1), separator (2), about (3), help (4), then the chevron (5).
class CustomizeButtonTest : public ToolbarTest {
protected:
    // The base fixture runs first because the bar is created as a child of its frame.
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(
            bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
        CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
        CLxToolBar::ColdImages.SetTransparentColor(FixtureColors::magenta);
        // Measured before a chevron exists, so this is the size of the five loaded buttons alone;
        // the tests compare later layouts with it and take the bar's height from it.
        full = bar.CalcLayout(0x02);
    }

    // Null when the bar has no customise button, so tests that need one assert on it first.
    CCustomizeButton* Chevron() const { return DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton()); }

    // Changes the width at the full height and then lays the buttons out at once, so rectangles
    // and hidden flags can be read straight after the call.
    void Resize(int width)
    {
        bar.SetWindowPos(nullptr, 0, 0, width, full.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        bar.AdjustLocations();
    }

    CLxToolBar bar;
    CSize full;
};

} // namespace

TEST_F(CustomizeButtonTest, ButtonsThatDoNotFit_GoIntoTheChevronsListAndAreHidden)
{
    // Id 0 and no text give the chevron no command of its own; hidden buttons are then the one
    // thing it can offer.
    bar.EnableCustomizeButton(TRUE, 0, nullptr);
    ASSERT_NE(nullptr, Chevron());
    EXPECT_EQ(6, bar.GetCount());
    EXPECT_EQ(Chevron(), bar.GetButton(5));
    // Room for add and export only.
    Resize(bar.GetButton(3)->m_rect.left + 4);
    const CObList& hidden = Chevron()->GetHiddenButtons();
    ASSERT_FALSE(hidden.IsEmpty());
    // The hidden list follows the bar's order, so the last button of the bar is at its tail.
    EXPECT_EQ(bar.GetButton(4), hidden.GetTail());
    EXPECT_TRUE(bar.GetButton(4)->IsHidden());
    EXPECT_TRUE(bar.GetButton(3)->IsHidden());
    EXPECT_FALSE(bar.GetButton(0)->IsHidden());
    CRect client;
    bar.GetClientRect(client);
    const CRect chevron = Chevron()->m_rect;
    EXPECT_FALSE(chevron.IsRectEmpty());
    // One pixel is left free between the chevron and the right edge of the client area.
    EXPECT_EQ(client.right - 1, chevron.right);
    EXPECT_FALSE(Chevron()->IsHidden());
    // The pointer finds the chevron, not the hidden buttons under it.
    EXPECT_EQ(5, bar.HitTest(chevron.CenterPoint()));

    // The chevron glyph is drawn in the top strip in the text colour of the look.
    TestSurface surface(client.Width(), client.Height(), RGB(0, 255, 0));
    // Has the bar paint its client area into the surface, so the result does not depend on what is
    // visible on the screen.
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(surface.SavePng("customize_button_chevron"));
    // A pixel near the bottom centre, below the glyph strip, serves as the background colour. In
    // the top 12 rows whatever differs from it counts as glyph, and more than 4 such pixels are
    // asked for.
    const COLORREF face = surface.Color(chevron.CenterPoint().x, chevron.bottom - 2);
    int marks = 0;
    for (int y = chevron.top; y < chevron.top + 12; ++y)
        for (int x = chevron.left; x < chevron.right; ++x)
            marks += surface.Color(x, y) != face ? 1 : 0;
    EXPECT_GT(marks, 4);
}

TEST_F(CustomizeButtonTest, ChevronWithNothingToOffer_TakesNoRoomAndIsNotShown)
{
    bar.EnableCustomizeButton(TRUE, 0, nullptr);
    const CSize size = bar.CalcLayout(0x02);
    // The chevron is on the bar already, yet the layout is as wide as before it was added.
    EXPECT_EQ(full, size);
    // 40 pixels more than the buttons need, so none is cut off and the chevron has nothing to
    // list.
    Resize(size.cx + 40);
    EXPECT_TRUE(Chevron()->m_rect.IsRectEmpty());
    EXPECT_TRUE(Chevron()->IsHidden());
    EXPECT_FALSE(bar.GetButton(4)->IsHidden());
    // A customise command makes it worth its room.
    bar.EnableCustomizeButton(TRUE, 1234, L"Customize...");
    EXPECT_EQ(1234, Chevron()->GetCustomizeId());
    // This time the layout reserves room for the chevron, although no button is hidden.
    EXPECT_GT(bar.CalcLayout(0x02).cx, full.cx);
    Resize(size.cx + 40);
    EXPECT_FALSE(Chevron()->m_rect.IsRectEmpty());
}

TEST_F(CustomizeButtonTest, Disabling_RemovesTheChevronAndKeepsTheButtons)
{
    bar.EnableCustomizeButton(TRUE, 5, L"Customize...");
    bar.EnableCustomizeButton(FALSE, 0, nullptr);
    EXPECT_EQ(nullptr, bar.GetCustomizeButton());
    EXPECT_EQ(5, bar.GetCount());
    // The last button is still the help one, so it was the chevron that went and not a button of
    // the bar.
    EXPECT_EQ(ID_HELP, bar.GetButton(4)->m_nID);
    // The chevron is never stored and never customised.
    CCustomizeButton chevron(1, L"x");
    EXPECT_FALSE(chevron.CanBeStored());
    EXPECT_FALSE(chevron.IsCustomizable());
}

TEST_F(CustomizeButtonTest, APressedChevronShiftsItsGlyphsUnlessTheLookKeepsDropDownsFlat)
{
    bar.EnableCustomizeButton(TRUE, 0, nullptr);
    // The bar ends four pixels into the "about" button. Some buttons are therefore cut off and the
    // chevron has a reason to be drawn.
    Resize(bar.GetButton(3)->m_rect.left + 4);
    ASSERT_TRUE(Chevron()->HasHiddenButtons());
    // Moved to the origin, so that drawing coordinates are also pixel coordinates of the small
    // surface.
    const CRect rect(0, 0, Chevron()->m_rect.Width(), Chevron()->m_rect.Height());
    // The bounding box of the glyph pixels, two pixels inside the border.
    auto glyphBox = [&](BOOL pressed) {
        TestSurface surface(rect.Width(), rect.Height(), RGB(0, 255, 0));
        const UINT saved = Chevron()->m_nStyle;
        // Changes the pressed bit alone and leaves the other style bits; the saved style goes back
        // right after drawing, so the two calls do not affect each other.
        Chevron()->m_nStyle = pressed ? (saved | kButtonPressed) : (saved & ~kButtonPressed);
        Chevron()->Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        Chevron()->m_nStyle = saved;
        // Sampled after each drawing, because a pressed button may have another face colour than a
        // normal one.
        const COLORREF face = surface.Color(rect.CenterPoint().x, rect.bottom - 3);
        // Starts inside out, so the first glyph pixel sets all four sides. Without any glyph
        // pixel, left stays greater than right, and the check on the normal box below stops the
        // test.
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 2; y < rect.bottom - 2; ++y) {
            for (int x = 2; x < rect.right - 2; ++x) {
                if (surface.Color(x, y) == face)
                    continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive, hence the one added: a single pixel at x 5 gives
                // left 5 and right 6.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    };
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int savedFlat = look->flatDropDownLook;
    for (int flat : {0, 1}) {
        look->flatDropDownLook = flat;
        const CRect normal = glyphBox(FALSE);
        const CRect pressed = glyphBox(TRUE);
        ASSERT_LT(normal.left, normal.right) << flat;
        // A box starting at (4, 3) has to start at (5, 4) when pressed, and stay at (4, 3) with
        // the flat option on.
        const CPoint shift = flat ? CPoint(0, 0) : CPoint(1, 1);
        EXPECT_EQ(normal.TopLeft() + shift, pressed.TopLeft()) << "flat " << flat;
    }
    look->flatDropDownLook = savedFlat;
}

TEST_F(ToolbarTest, TheChevronMenuOfALockedBarShowsTheBarsOwnImages)
{
    LxRegisterToolbarsLayer();
    CLxPopupMenu::AnimationType = 0;
    // The shared strip holds the cold pictures, the locked bar its hot ones.
    ASSERT_TRUE(CLxToolBar::RegisterToolBarImages(IDR_MAINFRAME, IDB_MAIN_COLD));
    CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
    CLxToolBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE800));
    // No cold strip is passed, just the hot one, and the bar is loaded as locked. Hot colours in
    // the menu can thus come from the bar's own images and cold ones from the shared strip.
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, TRUE, 0, 0, IDB_MAIN_HOT));
    bar.GetLockedImages().SetTransparentColor(FixtureColors::magenta);
    bar.EnableCustomizeButton(TRUE, 0, nullptr);
    const CSize full = bar.CalcLayout(0x02);
    // The bar ends four pixels into its second button, so that button cannot fit and the chevron
    // gets something to list.
    bar.SetWindowPos(nullptr, 0, 0, bar.GetButton(1)->m_rect.left + 4, full.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    auto* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, bar.GetCustomizeButton());
    ASSERT_NE(nullptr, chevron);
    ASSERT_TRUE(chevron->HasHiddenButtons());
    ASSERT_TRUE(chevron->OpenPopupMenu(&bar));
    CLxPopupMenu* popup = chevron->GetPopupMenu();
    ASSERT_NE(nullptr, popup);
    CLxPopupMenuBar* items = popup->GetMenuBar();
    CRect client;
    items->GetClientRect(client);
    TestSurface surface(client.Width(), client.Height());
    items->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    const CRect first = items->GetButton(0)->m_rect;
    int hot = 0;
    int cold = 0;
    for (int y = first.top; y < first.bottom; ++y) {
        // Looks at the first 40 columns of the first item, where its image is, and stays within
        // the client area, since the surface is no wider.
        for (int x = first.left; x < first.left + 40 && x < client.right; ++x) {
            for (int i = 0; i < 4; ++i) {
                hot += surface.Color(x, y) == FixtureColors::hot[i] ? 1 : 0;
                cold += surface.Color(x, y) == FixtureColors::cold[i] ? 1 : 0;
            }
        }
    }
    // Hot pixels show that an image was drawn at all; without this check an item with no image
    // would pass the one for cold pixels.
    EXPECT_GT(hot, 20);
    EXPECT_EQ(0, cold);
    // The popup is cancelled while its bar still exists, and the bar is destroyed after that.
    chevron->OnCancelMode();
    bar.DestroyWindow();
}
