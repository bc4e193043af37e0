// Tool bar painting through WM_PRINTCLIENT: background, hot, cold and pressed images, separators and the marker.
#include "ToolbarFixture.h"

#include "tests/TestSurface.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/visual/VisualManager2003.h"
#include "tests/TestSupport.h"

#include <cstdlib>
#include <map>

namespace {

// Fixture with a bar that is ready to paint: created in the frame, loaded with five buttons, sized
// and laid out. The tests paint it onto a surface in memory, take the pixel at the centre of a
// button's rectangle and compare it with the flat colour of the strip image expected there.
class ToolBarPaintTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the bar is created as a child of its frame.
        ToolbarTest::SetUp();
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1),
                                    0xE800));
        // The cold strip is the third-from-left style of argument here and the hot strip the last.
        // Both land in strips that are static members of CLxToolBar, which is why the transparent
        // colour is set through the class on the next lines and not through the bar.
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, IDB_MAIN_COLD, 0, FALSE, 0, 0, IDB_MAIN_HOT));
        CLxToolBar::Images.SetTransparentColor(FixtureColors::magenta);
        CLxToolBar::ColdImages.SetTransparentColor(FixtureColors::magenta);
        // The order matters: the computed size includes the borders, SWP_FRAMECHANGED makes the
        // window work out its client area again, and only then does AdjustLocations place the
        // buttons. HoverOver and Centre rely on the rectangles this leaves behind.
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        bar.AdjustLocations();
    }

    // The client area painted onto a surface of its size.
    void Paint(TestSurface& surface)
    {
        // SendMessage returns after the bar has drawn into the given device context, so the
        // surface can be read at once, whether or not the window is visible on the screen.
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    }

    // Makes the button hot the way the mouse does.
    void HoverOver(int index)
    {
        // Button rectangles are in client coordinates, which is also what WM_MOUSEMOVE expects, so
        // the centre needs no conversion.
        const CPoint centre = bar.GetButton(index)->m_rect.CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    }

    // The index counts separators too, while the colour tables count images only: button 3 follows
    // the separator at 2, so it shows image 2. The surface starts at the client origin, so a
    // button's rectangle can be used on it directly.
    COLORREF Centre(const TestSurface& surface, int index) const
    {
        const CPoint centre = bar.GetButton(index)->m_rect.CenterPoint();
        return surface.Color(centre.x, centre.y);
    }

    CSize ClientSize() const
    {
        CRect client;
        bar.GetClientRect(client);
        return client.Size();
    }

    CLxToolBar bar;
};

} // namespace

TEST_F(ToolBarPaintTest, HotAndPressedButtonsShowTheNormalImageOthersTheColdOne)
{
    // Buttons: add (image 0), export (1), separator, about (2), help (3).
    HoverOver(0);
    bar.GetButton(3)->m_nStyle |= kButtonPressed;
    CRect window;
    bar.GetWindowRect(window);
    // The extra 20 pixels leave bare background right of the last button, where the test samples
    // at last.right + 10. The client size is read after this, so the surface covers the added
    // part.
    bar.SetWindowPos(nullptr, 0, 0, window.Width() + 20, window.Height(), SWP_NOZORDER | SWP_NOMOVE);
    const CSize size = ClientSize();
    // A green start means that a pixel the paint leaves out stays green and does not take on the
    // bar's own background.
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_TRUE(surface.SavePng("toolbar_painted"));
    EXPECT_EQ(FixtureColors::hot[0], Centre(surface, 0));
    EXPECT_EQ(FixtureColors::cold[1], Centre(surface, 1));
    EXPECT_EQ(FixtureColors::hot[2], Centre(surface, 3));
    EXPECT_EQ(FixtureColors::cold[3], Centre(surface, 4));
    // The background comes from the look, right of the last button.
    const CRect last = bar.GetButton(4)->m_rect;
    EXPECT_EQ(ToolbarPalette::barFace, surface.Color(0, size.cy / 2));
    EXPECT_EQ(ToolbarPalette::barFace, surface.Color(last.right + 10, last.top + 10));
}

TEST_F(ToolBarPaintTest, PressedButtonTakesTheHighlightFromTheHotOne)
{
    HoverOver(0);
    ASSERT_TRUE(bar.IsButtonHighlighted(0));
    // The mouse has not moved since button 0 became hot, so the highlight passes to button 1 by
    // the pressed index alone. The two are never highlighted together.
    bar.SetPressedIndex(1);
    EXPECT_FALSE(bar.IsButtonHighlighted(0));
    EXPECT_TRUE(bar.IsButtonHighlighted(1));
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_EQ(FixtureColors::cold[0], Centre(surface, 0));
    EXPECT_EQ(FixtureColors::hot[1], Centre(surface, 1));
    // Customise mode takes the highlight even from a pressed button. The flag is static, so it
    // applies to the class and not to this bar alone.
    CLxToolBar::CustomizeModeActive = TRUE;
    EXPECT_FALSE(bar.IsButtonHighlighted(1));
}

TEST_F(ToolBarPaintTest, SeparatorIsDrawnInItsSlotAndHiddenButtonsAreNot)
{
    const CSize size = ClientSize();
    TestSurface empty(size.cx, size.cy, RGB(0, 255, 0));
    // The flag is set directly, with no new layout, so the button keeps its rectangle and Centre
    // still samples the place where it would have been drawn.
    bar.GetButton(4)->m_hidden = TRUE;
    Paint(empty);
    EXPECT_EQ(ToolbarPalette::barFace, Centre(empty, 4));
    // Something other than the background runs down the separator's middle.
    const CRect slot = bar.GetButton(2)->m_rect;
    // Counts the pixels across the slot at half height that differ from the background, so the
    // test depends neither on the separator's colour nor on its exact column.
    int marks = 0;
    for (int x = slot.left; x < slot.right; ++x)
        marks += empty.Color(x, slot.CenterPoint().y) != ToolbarPalette::barFace ? 1 : 0;
    EXPECT_GT(marks, 0);
}

TEST_F(ToolBarPaintTest, DragMarkerIsATwoPixelIBeam)
{
    // Six pixels wide, so the centre is x = 43: the stem covers columns 42 and 43 and leaves 44
    // free. The bars at the ends are two pixels thick, checked at rows 2 and 3 at the top and at
    // row 28 near the bottom.
    const CRect marker(40, 2, 46, 30);
    bar.SetDropMarker(1, marker);
    CLxToolBar::CustomizeModeActive = TRUE;
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    const COLORREF pen = ToolbarPalette::barText;
    const int mid = marker.CenterPoint().x;
    EXPECT_EQ(pen, surface.Color(mid - 1, 15));
    EXPECT_EQ(pen, surface.Color(mid, 15));
    EXPECT_NE(pen, surface.Color(mid + 1, 15));
    EXPECT_EQ(pen, surface.Color(marker.left, marker.top));
    EXPECT_EQ(pen, surface.Color(marker.left + 1, marker.top + 1));
    EXPECT_EQ(pen, surface.Color(marker.left + 1, marker.bottom - 2));
    CRect wrapped;
    bar.GetButton(2)->m_wrap = TRUE;
    // For a separator that ends a row, the rectangle no longer stays in its slot: it starts at the
    // left edge of the client area and reaches through the 5-pixel gap below the row.
    bar.GetButtonHighlightRect(bar.GetButton(2), wrapped, TRUE);
    EXPECT_EQ(bar.GetButton(2)->m_rect.bottom + 5, wrapped.bottom);
    EXPECT_EQ(0, wrapped.left);
}

TEST_F(ToolBarPaintTest, GradientLookToolbarRunsLightToDarkWithRoundedEndsAndABottomLine)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
    // The unchecked cast is valid only because the line before made this class the default look.
    auto* look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
    lxtest::Restore keepBitsPerPixel(g_globalUiData.bitsPerPixel);
    // The colour depth is set before RefreshColors so that the look works out its colours for 32
    // bits, whatever the display uses. The Restore object puts the old depth back when the test
    // ends, also after a failed assertion.
    g_globalUiData.bitsPerPixel = 32;
    look->RefreshColors();
    ASSERT_TRUE(CLxVisualManager::IsRichColor());
    // Only a bar docked in a dock bar is rounded; the dock bar's flat colour shows in the corners.
    const COLORREF background = RGB(0, 255, 0);
    // Equal start and end colours make the dock bar's gradient flat, so a corner pixel has one
    // expected value wherever the bar is placed.
    look->barGradientStartColor = look->barGradientEndColor = RGB(255, 0, 255);
    auto* dockBar = new CLxDockBar;
    ASSERT_TRUE(dockBar->CreateDockBar(WS_VISIBLE | 0x2000, CRect(), &frame, 0));
    dockBar->SetWindowPos(nullptr, 0, 0, 500, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.SetEnabledAlignment(0xF000);
    const CSize size = bar.CalcLayout(0x02);
    CRect place(0, 0, size.cx + 30, size.cy);
    bar.GetRecentDockInfo().GetRecentDockedRect(TRUE) = place;
    ASSERT_TRUE(bar.DockToDockBar(dockBar, &place, DockMethodRect));
    ASSERT_EQ(dockBar, bar.GetParentDockBar());
    CRect window;
    bar.GetWindowRect(window);
    // Widened after docking to leave a stretch without buttons at the right end, where the
    // gradient is sampled. The window rectangle is read again because the surface must match the
    // new size.
    bar.SetWindowPos(nullptr, 0, 0, window.Width() + 30, window.Height(), SWP_NOZORDER | SWP_NOMOVE);
    bar.GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height(), background);
    // The frame around the client area, then the client area at its place in the window.
    const HDC dc = surface.Dc().GetSafeHdc();
    bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
    CRect client;
    bar.GetClientRect(client);
    bar.ClientToScreen(client);
    // Both rectangles are in screen coordinates by now, so the difference is the client area's
    // place inside the window. The viewport origin moves there because WM_PRINTCLIENT draws from
    // the client's own (0, 0).
    client.OffsetRect(-window.left, -window.top);
    POINT origin = {};
    ::SetViewportOrgEx(dc, client.left, client.top, &origin);
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    EXPECT_TRUE(surface.SavePng("gradient_look_toolbar"));
    // Right of the buttons: the light colour in the top quarter, darker further down, the line at the bottom.
    const int x = client.right - 3;
    const int h = window.Height();
    // Guards the samples below: on a very low bar the points near the top and the bottom would be
    // too close to tell light from dark.
    ASSERT_GT(client.Height(), 8);
    EXPECT_EQ(look->toolbarGradientLightColor, surface.Color(x, client.top + 1));
    EXPECT_NE(look->toolbarGradientLightColor, surface.Color(x, h - 3));
    // Sum of the differences of the three channels: RGB(10, 20, 30) and RGB(13, 18, 30) are 3 + 2
    // + 0 = 5 apart. The pixel at h - 3 lies within the gradient and need not equal the dark
    // colour, so the test asks only which end it is nearer to.
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    EXPECT_LT(distance(surface.Color(x, h - 3), look->toolbarGradientDarkColor),
              distance(surface.Color(x, h - 3), look->toolbarGradientLightColor));
    EXPECT_EQ(look->toolbarBottomLineColor, surface.Color(x, h - 1));
    // The rounded ends keep what lay under the two top corner pixels; the line stops short of the left end.
    EXPECT_EQ(RGB(255, 0, 255), surface.Color(0, 0));
    EXPECT_EQ(RGB(255, 0, 255), surface.Color(window.Width() - 1, 0));
    EXPECT_NE(RGB(255, 0, 255), surface.Color(1, 0));
    // Together with the line before, this shows that the bar itself painted the pixel: it is
    // neither the dock bar's colour nor the surface's untouched fill.
    EXPECT_NE(background, surface.Color(1, 0));
    EXPECT_NE(look->toolbarBottomLineColor, surface.Color(1, h - 1));
    CLxVisualManager::SetDefaultManager(nullptr);
}

namespace {

// Records the strip the paint chose for each button.
class StripRecordingBar : public CLxToolBar {
public:
    // Notes the strip and hands it back unchanged, so the recording does not alter what is
    // painted. A later paint of the same button overwrites its entry.
    CLxToolBarImages* OnSelectButtonImages(CLxToolbarButton* button, CLxToolBarImages* images) override
    {
        chosen[button] = images;
        return images;
    }
    void SetMenuMode(BOOL on) { m_menuMode = on; }
    std::map<CLxToolbarButton*, CLxToolBarImages*> chosen;
};

} // namespace

TEST_F(ToolbarTest, DisabledButtonsTakeTheDisabledStripOfTheirModeButCustomizeItemsKeepTheNormalOne)
{
    StripRecordingBar bar;
    ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
    // Own strips: normal and disabled, a menu-disabled strip but no menu strip.
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, TRUE, IDB_MAIN_COLD, IDB_MAIN_HOT));
    ASSERT_GT(bar.GetLockedDisabledImages().GetCount(), 0);
    ASSERT_GT(bar.GetLockedDisabledMenuImages().GetCount(), 0);
    // With no menu strip loaded, an enabled button in menu mode has to fall back to the normal
    // strip, which the last case below checks.
    ASSERT_EQ(0, bar.GetLockedMenuImages().GetCount());
    CLxCustomizeMenuButton item(ID_MAILBOX_ADD, nullptr, 0, L"Add");
    // The loaded buttons take indexes 0 to 4, so the customise item becomes 5. Its style is
    // changed below through GetButton, not on the local item.
    ASSERT_EQ(5, bar.InsertButtonCopy(item));
    const CSize size = bar.CalcLayout(0x02);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLocations();
    for (int index : {0, 5})
        bar.GetButton(index)->m_nStyle |= kButtonDisabled;
    struct Case {
        BOOL menuMode;
        int index;
        CLxToolBarImages* expected;
    };
    const Case cases[] = {
        {FALSE, 0, &bar.GetLockedDisabledImages()}, {FALSE, 1, &bar.GetLockedImages()},
        {FALSE, 5, &bar.GetLockedImages()},         {TRUE, 0, &bar.GetLockedDisabledMenuImages()},
        {TRUE, 1, &bar.GetLockedImages()},
    };
    for (const Case& c : cases) {
        bar.SetMenuMode(c.menuMode);
        // Without this, a strip noted in an earlier case could satisfy a later one. A button that
        // is not painted then yields a null pointer from the map and fails the comparison.
        bar.chosen.clear();
        TestSurface surface(size.cx, size.cy);
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        EXPECT_EQ(c.expected, bar.chosen[bar.GetButton(c.index)])
            << "menu mode " << c.menuMode << " button " << c.index;
    }
    // The window goes while the derived object is still whole; left to the CWnd destructor, its
    // last messages would no longer reach the overrides.
    bar.DestroyWindow();
}

namespace {

// A bar whose gray-disabled-buttons option a test can turn off.
class GrayOptionBar : public CLxToolBar {
public:
    void SetGrayDisabledButtons(BOOL on) { m_grayDisabledButtons = on; }
};

} // namespace

TEST_F(ToolbarTest, DisabledButtonsShowTheDisabledStripOrTheirImageUngrayed)
{
    // Normal strip: the cold colours; the disabled strip, when loaded: the hot ones.
    struct Case {
        const char* name;
        UINT disabledId;
        BOOL gray;
        COLORREF expected;
    };
    // In the first case graying stays on, yet the expected colour is the plain hot one: a loaded
    // disabled strip is drawn as it is. In the second, id 0 loads no such strip, and with graying
    // off the button keeps its normal cold colour.
    const Case cases[] = {
        {"own disabled strip", IDB_MAIN_HOT, TRUE, FixtureColors::hot[1]},
        {"no disabled strip, gray off", 0, FALSE, FixtureColors::cold[1]},
    };
    for (const Case& c : cases) {
        GrayOptionBar bar;
        ASSERT_TRUE(bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME, 0, 0, TRUE, c.disabledId));
        // This bar loads strips of its own, so the transparent colour is set on those and not on
        // the static ones the fixture above uses.
        bar.GetLockedImages().SetTransparentColor(FixtureColors::magenta);
        bar.GetLockedDisabledImages().SetTransparentColor(FixtureColors::magenta);
        bar.SetGrayDisabledButtons(c.gray);
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        bar.GetButton(1)->m_nStyle |= kButtonDisabled;
        TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        const CPoint enabled = bar.GetButton(0)->m_rect.CenterPoint();
        const CPoint disabled = bar.GetButton(1)->m_rect.CenterPoint();
        // Button 0 stays enabled and acts as the control: the disabled style must change button 1
        // only.
        EXPECT_EQ(FixtureColors::cold[0], surface.Color(enabled.x, enabled.y)) << c.name;
        EXPECT_EQ(c.expected, surface.Color(disabled.x, disabled.y)) << c.name;
        bar.DestroyWindow();
    }
}

TEST_F(ToolbarTest, ATransparentBarShowsItsParentsBackground)
{
    const COLORREF parentColor = RGB(20, 160, 90);
    // Declared before the parent window because the window class keeps using the brush handle for
    // its background; the brush has to outlive the window.
    CBrush brush(parentColor);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(brush.GetSafeHandle())), L"",
                                WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 60), &frame, 0x100));
    struct Case {
        DWORD controlStyle;
        COLORREF expected;
    };
    // The two styles differ only in the 0x8000 bit. Without it the bar fills with the look's face
    // colour, with it the parent's colour shows through.
    for (const Case& c : {Case{0x0800, ToolbarPalette::barFace}, Case{0x8800, parentColor}}) {
        CLxToolBar bar;
        ASSERT_TRUE(
            bar.CreateBarEx(&parent, c.controlStyle, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
        const CSize size = bar.CalcLayout(0x02);
        // The 40 extra pixels keep the sample point, 20 pixels right of the last button, clear of
        // buttons and inside the client area.
        bar.SetWindowPos(nullptr, 5, 5, size.cx + 40, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        CRect client;
        bar.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        const CRect last = bar.GetButton(bar.GetCount() - 1)->m_rect;
        EXPECT_EQ(c.expected, surface.Color(last.right + 20, client.Height() / 2)) << std::hex << c.controlStyle;
        bar.DestroyWindow();
    }
    parent.DestroyWindow();
}

namespace {

// A look that notes the glass switch as the image strips and as the looks see it while a bar's background fills.
class CGlassRecordingLook : public CLxVisualManager {
    // The look is made from its runtime class, so it needs dynamic creation. The test never holds
    // the object, which is why the results are static members.
    DECLARE_DYNCREATE(CGlassRecordingLook)
public:
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient) override
    {
        // Both routes to the switch are read during the fill, as the switch is off again once the
        // paint has ended.
        imagesSawGlass = CLxToolBarImages::drawingOnGlass;
        looksSawGlass = CLxDrawOnGlass::IsDrawingOnGlass();
        CLxVisualManager::FillBarBackground(pDC, bar, client, clip, nonClient);
    }
    static inline BOOL imagesSawGlass = FALSE;
    static inline BOOL looksSawGlass = FALSE;
};
IMPLEMENT_DYNCREATE(CGlassRecordingLook, CLxVisualManager)

} // namespace

TEST_F(ToolBarPaintTest, ABarOnGlassPaintsWithTheWholeGlassSwitchOn)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CGlassRecordingLook));
    bar.SendMessage(LXM_ONSETCONTROLAERO, TRUE, 0);
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    // The flags start FALSE and only FillBarBackground writes them, so TRUE also proves that the
    // paint reached the look's background fill.
    EXPECT_TRUE(CGlassRecordingLook::looksSawGlass);
    EXPECT_TRUE(CGlassRecordingLook::imagesSawGlass) << "image strips and glyphs read the same switch";
    EXPECT_FALSE(CLxDrawOnGlass::IsDrawingOnGlass()) << "off again after the paint";
    EXPECT_FALSE(CLxToolBarImages::drawingOnGlass);
    bar.SendMessage(LXM_ONSETCONTROLAERO, FALSE, 0);
    CLxVisualManager::SetDefaultManager(nullptr);
}

namespace {

// A look that asks for the alternate images.
class CAlternateImagesLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CAlternateImagesLook)
public:
    BOOL UseAlternateImages() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CAlternateImagesLook, CLxVisualManager)

// The grey a pale image takes for a colour: its luminance.
COLORREF PaleOf(COLORREF colour)
{
    // The cast drops the fraction: RGB(200, 100, 50) gives 59.8 + 58.7 + 5.7 = 124.2, so each
    // channel becomes 124.
    const int grey =
        static_cast<int>(GetRValue(colour) * 0.299 + GetGValue(colour) * 0.587 + GetBValue(colour) * 0.114);
    return RGB(grey, grey, grey);
}

} // namespace

// A look's alternate images are the pale forms of the strips the buttons take: the hot button its normal image, the
// others their cold one.
TEST_F(ToolBarPaintTest, ALooksAlternateImagesArePaleFormsOfEachButtonsStrip)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CAlternateImagesLook));
    // Only button 0 is hot, so a single paint covers both strips: the normal one for button 0 and
    // the cold one for button 1.
    HoverOver(0);
    const CSize size = ClientSize();
    TestSurface surface(size.cx, size.cy, RGB(0, 255, 0));
    Paint(surface);
    EXPECT_EQ(PaleOf(FixtureColors::hot[0]), Centre(surface, 0)) << "hot";
    EXPECT_EQ(PaleOf(FixtureColors::cold[1]), Centre(surface, 1)) << "cold";
    CLxVisualManager::SetDefaultManager(nullptr);
}
