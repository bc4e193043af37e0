// Windows theme wrapper: theme handles, the fallbacks without visual styles, and the themed drawing.
#include "framework/Pch.h"
#include "RenderSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/ControlRenderer.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/WinXPThemeManager.h"

#include <gtest/gtest.h>
#include <vssym32.h>

namespace {

// A theme wrapper as if "UxTheme.dll" were missing.
void ForgetVisualStyles(CLxWinXPThemeManager& manager)
{
    // The theme handles are closed first, while closeThemeData still points to the function that
    // closes them. The function pointers are cleared after that.
    manager.CloseThemes();
    manager.openThemeData = nullptr;
    manager.closeThemeData = nullptr;
    manager.drawThemeBackground = nullptr;
    manager.getThemeColor = nullptr;
    manager.getThemeSysColor = nullptr;
    manager.getCurrentThemeName = nullptr;
    manager.getWindowTheme = nullptr;
    manager.getThemePartSize = nullptr;
}

// For tests that need two drawings to be distinguishable. The size of the difference does not
// matter, one unequal result of SameAs is enough.
bool Differs(RenderSurface& a, RenderSurface& b)
{
    return !a.SameAs(b);
}

} // namespace

// OpenThemes is not called here, so the constructor alone must have loaded the library, found the
// functions and opened the handles. The ASSERT lines stop the test when the functions are missing,
// as no handle could exist then. The EXPECT lines let one run report each missing handle.
TEST(WinXPThemeManager_Themes, OpensHandlesOfTheDrawnClasses)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeLibrary, nullptr);
    ASSERT_NE(manager.openThemeData, nullptr);
    ASSERT_NE(manager.closeThemeData, nullptr);
    ASSERT_NE(manager.drawThemeBackground, nullptr);
    EXPECT_NE(manager.themeWindow, nullptr);
    EXPECT_NE(manager.themeButton, nullptr);
    EXPECT_NE(manager.themeRebar, nullptr);
    EXPECT_NE(manager.themeComboBox, nullptr);
    EXPECT_NE(manager.themeProgress, nullptr);
    // The count and the two ends of the name table are checked together: with 22 classes the last
    // valid index is 21. A class added or removed without adjusting the table shows up here.
    EXPECT_EQ(CLxWinXPThemeManager::themeCount, 22);
    EXPECT_STREQ(CLxWinXPThemeManager::themeClassNames[0], L"WINDOW");
    EXPECT_STREQ(CLxWinXPThemeManager::themeClassNames[21], L"NAVIGATION");
}

TEST(WinXPThemeManager_Themes, CloseThemes_ClearsHandles_OpenThemes_OpensThemAgain)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeButton, nullptr);
    manager.CloseThemes();
    EXPECT_EQ(manager.themeButton, nullptr);
    EXPECT_EQ(manager.themeWindow, nullptr);
    EXPECT_EQ(manager.themeNavigation, nullptr);
    // The device context is null on purpose: without a button theme the call has to answer FALSE
    // before it draws anything.
    EXPECT_FALSE(manager.DrawThemedComboDropButton(nullptr, CRect(0, 0, 10, 10), FALSE, FALSE, FALSE));

    // What a theme change (WM_THEMECHANGED) does in the looks that reopen their handles.
    manager.OpenThemes();
    EXPECT_NE(manager.themeButton, nullptr);
    EXPECT_NE(manager.themeRebar, nullptr);
    // The call refused above must succeed once the handles are open again, this time with a real
    // surface, since it now draws.
    RenderSurface surface(20, 20);
    EXPECT_TRUE(manager.DrawThemedComboDropButton(surface.DcPtr(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE));
}

TEST(WinXPThemeManager_NoVisualStyles, EveryOperationAnswersFalse_RebarFallsBackToBarFace)
{
    CLxWinXPThemeManager manager;
    // From here on the manager has neither handles nor functions, so each drawing call below has
    // to refuse before it reaches a null function pointer.
    ForgetVisualStyles(manager);
    RenderSurface surface(40, 20);
    CDC* dc = surface.DcPtr();
    CRect rect(0, 0, 40, 20);
    EXPECT_FALSE(manager.DrawThemedCaptionButtonFace(dc, rect, FALSE, FALSE, FALSE, TRUE));
    EXPECT_FALSE(manager.DrawThemedPushButton(dc, rect, nullptr, 0));
    EXPECT_FALSE(manager.DrawThemedStatusBarProgress(dc, nullptr, rect, 10, 5, 0, 0, 0, TRUE));
    EXPECT_FALSE(manager.DrawThemedComboDropButton(dc, rect, FALSE, FALSE, FALSE));
    EXPECT_FALSE(manager.DrawThemedComboBorder(dc, rect, FALSE, FALSE, TRUE));
    EXPECT_FALSE(manager.DrawThemedCheckBox(dc, rect, FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(manager.DrawThemedRadioButton(dc, rect, FALSE, TRUE, TRUE, FALSE));
    EXPECT_FALSE(manager.DrawThemedProgressBar(dc, rect, rect, FALSE, FALSE, 5, 0, 10));
    EXPECT_EQ(manager.GetWindowsThemeColorScheme(), -1);
    // A refused call must leave the surface as it was, so that the caller can draw its own
    // fallback. The middle pixel still has the white the surface starts with.
    EXPECT_EQ(surface.Color(20, 10), RGB(255, 255, 255));

    // The rebar fill is called without looking for an answer, so it has to supply the fallback
    // itself. The two opposite corners, (0, 0) and (39, 19), show that the plain colour covers the
    // whole rectangle.
    manager.FillThemedRebarBackground(dc, nullptr, rect, rect);
    EXPECT_EQ(surface.Color(0, 0), g_globalUiData.barFaceColor);
    EXPECT_EQ(surface.Color(39, 19), g_globalUiData.barFaceColor);
}

TEST(WinXPThemeManager_ColorScheme, ThemeFileAndColourName_GiveScheme)
{
    // The result depends on both names. Under Luna, NormalColor, HomeStead and Metallic give 1, 2
    // and 3, and Aero with NormalColor gives 1 as well. The file name may be written in lower
    // case, as in the second row. A Royale folder gives 0 even though its file is called
    // Luna.msstyles, and an unknown file or an unknown colour gives 0 too.
    struct Case { const wchar_t* path; const wchar_t* color; int expected; } cases[] = {
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"NormalColor", 1},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\luna.msstyles", L"HomeStead", 2},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Metallic", 3},
        {L"C:\\Windows\\Resources\\Themes\\Royale\\Luna.msstyles", L"metallic", 0},
        {L"C:\\Windows\\Resources\\Themes\\ROYALE\\Luna.msstyles", L"Metallic", 0},
        {L"C:\\Windows\\Resources\\Themes\\Aero\\Aero.msstyles", L"NormalColor", 1},
        {L"C:\\Windows\\Resources\\Themes\\Zune\\Zune.msstyles", L"NormalColor", 0},
        {L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", L"Plum", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLxWinXPThemeManager::ColorSchemeFromThemeName(c.path, c.color), c.expected)
            << CString(c.path).GetString() << " " << CString(c.color).GetString();
}

TEST(WinXPThemeManager_ColorScheme, WineTheme_IsNeitherLunaNorAero)
{
    // Wine's own theme is active: a theme name that is neither Luna nor Aero; without UxTheme there is none.
    for (bool styles : {true, false}) {
        // Each pass needs a fresh manager, because ForgetVisualStyles leaves one that can no
        // longer open themes.
        CLxWinXPThemeManager manager;
        if (!styles)
            ForgetVisualStyles(manager);
        // The two answers mean different things: 0 is a theme that was asked but not recognised,
        // -1 means there was no way to ask.
        EXPECT_EQ(styles ? 0 : -1, manager.GetWindowsThemeColorScheme()) << styles;
    }
}

TEST(WinXPThemeManager_CheckBox, OutOfRangeStates_AreClamped)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeButton, nullptr);
    CRect rect(0, 0, 13, 13);
    // Valid states run from 0 to 2. A state of 5 has to draw like 2 and a state of -1 like 0,
    // which is checked by comparing whole pictures.
    struct Case { int given; int same; } cases[] = {{5, 2}, {-1, 0}};
    for (const Case& c : cases) {
        // New surfaces for each case, so that nothing drawn for the previous state shines through
        // in the comparison.
        RenderSurface given(13, 13), same(13, 13);
        EXPECT_TRUE(manager.DrawThemedCheckBox(given.DcPtr(), rect, FALSE, c.given, TRUE, FALSE));
        EXPECT_TRUE(manager.DrawThemedCheckBox(same.DcPtr(), rect, FALSE, c.same, TRUE, FALSE));
        EXPECT_TRUE(given.SameAs(same)) << "state " << c.given;
    }
    // States 0 and 1 have to look different. Otherwise a drawing that ignores its state would pass
    // the comparisons above.
    RenderSurface unchecked(13, 13), checked(13, 13);
    manager.DrawThemedCheckBox(unchecked.DcPtr(), rect, FALSE, 0, TRUE, FALSE);
    manager.DrawThemedCheckBox(checked.DcPtr(), rect, FALSE, 1, TRUE, FALSE);
    EXPECT_TRUE(Differs(unchecked, checked));
}

TEST(WinXPThemeManager_CheckBox, ScaledCheckMark_DrawsOwnMarkInBarTextColour)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeButton, nullptr);
    // The box is 26 pixels wide, twice the 13 used for the unscaled boxes, which fits the mark
    // scale of 2.0 set below.
    CRect rect(0, 0, 26, 26);
    RenderSurface plain(26, 26), scaled(26, 26);
    manager.DrawThemedCheckBox(plain.DcPtr(), rect, FALSE, 0, TRUE, FALSE);
    // The scaled mark is switched on only after the plain box is drawn, so plain stays the
    // unchecked reference.
    manager.scaledCheckMark = 1;
    manager.checkMarkScale = 2.0;
    manager.DrawThemedCheckBox(scaled.DcPtr(), rect, FALSE, 1, TRUE, FALSE);
    manager.scaledCheckMark = 0;
    scaled.SavePng("theme_scaled_check_mark");
    // Outside the mark's area the box is the unchecked one; inside some pixels take the text colour.
    EXPECT_EQ(scaled.Color(1, 1), plain.Color(1, 1));
    // The search covers x and y from 7 to 18, the middle 12 by 12 pixels of the 26 pixel box, and
    // ends at the first hit. A pixel counts only if it has the text colour and differs from the
    // unchecked box, so parts of the box that already have that colour are not taken for the mark.
    bool markFound = false;
    for (int y = 7; y < 19 && !markFound; ++y)
        for (int x = 7; x < 19 && !markFound; ++x)
            markFound = scaled.Color(x, y) == g_globalUiData.barTextColor && plain.Color(x, y) != scaled.Color(x, y);
    EXPECT_TRUE(markFound);
}

TEST(WinXPThemeManager_Radio, CheckedAndUnchecked_DrawDifferently)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeButton, nullptr);
    // The two calls differ only in the checked argument, so a difference between the surfaces can
    // only come from it.
    RenderSurface on(13, 13), off(13, 13);
    EXPECT_TRUE(manager.DrawThemedRadioButton(on.DcPtr(), CRect(0, 0, 13, 13), FALSE, TRUE, TRUE, FALSE));
    EXPECT_TRUE(manager.DrawThemedRadioButton(off.DcPtr(), CRect(0, 0, 13, 13), FALSE, FALSE, TRUE, FALSE));
    EXPECT_TRUE(Differs(on, off));
}

TEST(WinXPThemeManager_Progress, StatusBarProgressWithZeroTotal_DrawsTrackWithEmptyDonePart)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeProgress, nullptr);
    CRect rect(0, 0, 100, 16);
    RenderSurface status(100, 16), track(100, 16);
    // A total of 0 gives no fraction to work out. The call still has to succeed, and its picture
    // must equal that of a progress bar whose done part is 0 wide and 16 high.
    EXPECT_TRUE(manager.DrawThemedStatusBarProgress(status.DcPtr(), nullptr, rect, 0, 0, 0, 0, 0, TRUE));
    EXPECT_TRUE(manager.DrawThemedProgressBar(track.DcPtr(), rect, CRect(0, 0, 0, 16), FALSE, FALSE, 0, 0, 0));
    EXPECT_TRUE(status.SameAs(track));

    RenderSurface half(100, 16);
    // 5 of 10 on a bar 100 pixels wide ends the done part near x = 50, so the pixel at x = 80
    // compared below lies well beyond it.
    EXPECT_TRUE(manager.DrawThemedStatusBarProgress(half.DcPtr(), nullptr, rect, 10, 5, 0, 0, 0, FALSE));
    half.SavePng("theme_status_progress_half");
    EXPECT_TRUE(Differs(half, track));
    // The done part reaches the middle: the right quarter looks like the empty track.
    EXPECT_EQ(half.Color(80, 8), track.Color(80, 8));
}

TEST(WinXPThemeManager_Combo, Border_FramesInHighlightColourOnlyWhenHotOrDropped)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeWindow, nullptr);
    CRect rect(0, 0, 30, 20);
    // Either flag alone is enough for the frame. Without both the call still answers TRUE, as the
    // border counts as handled although no highlight is drawn.
    struct Case { BOOL dropped, hot; bool framed; } cases[] = {
        {FALSE, FALSE, false}, {FALSE, TRUE, true}, {TRUE, FALSE, true}};
    for (const Case& c : cases) {
        RenderSurface surface(30, 20);
        EXPECT_TRUE(manager.DrawThemedComboBorder(surface.DcPtr(), rect, FALSE, c.dropped, c.hot));
        COLORREF expected = c.framed ? g_globalUiData.highlightColor : RGB(255, 255, 255);
        // The frame lies one pixel inside the rectangle. For 30 by 20 its opposite corners are
        // therefore (1, 1) and (28, 18).
        EXPECT_EQ(surface.Color(1, 1), expected) << c.dropped << c.hot;
        EXPECT_EQ(surface.Color(28, 18), expected) << c.dropped << c.hot;
        // The outermost pixel and the centre stay white in each case: the frame neither touches
        // the edge nor fills the inside.
        EXPECT_EQ(surface.Color(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(surface.Color(15, 10), RGB(255, 255, 255));
    }
}

TEST(WinXPThemeManager_PushButton, WithoutButton_DrawsNormalState)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeButton, nullptr);
    const CRect rect(0, 0, 60, 24);
    RenderSurface surface(60, 24), normal(60, 24), pressed(60, 24);
    // With no button to ask for its state, the face has to come out in the normal state.
    EXPECT_TRUE(manager.DrawThemedPushButton(surface.DcPtr(), rect, nullptr, 0));
    surface.SavePng("theme_push_button");
    // The references are drawn straight through the theme function, past the manager's own choice
    // of state.
    manager.drawThemeBackground(manager.themeButton, normal.Dc().GetSafeHdc(), BP_PUSHBUTTON, PBS_NORMAL, &rect,
                                nullptr);
    manager.drawThemeBackground(manager.themeButton, pressed.Dc().GetSafeHdc(), BP_PUSHBUTTON, PBS_PRESSED, &rect,
                                nullptr);
    // This has to hold before the last comparison means anything: if normal and pressed looked
    // alike, a wrongly chosen state would go unnoticed.
    ASSERT_TRUE(Differs(normal, pressed)) << "the theme draws the states apart";
    EXPECT_TRUE(surface.SameAs(normal));
}

TEST(WinXPThemeManager_Rebar, WithoutBar_FillsGivenRectWithTheme)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeRebar, nullptr);
    const CRect rect(0, 0, 40, 20);
    // Both surfaces start in the same unusual colour, so that a pixel the theme did not paint can
    // be recognised.
    RenderSurface surface(40, 20, RGB(1, 2, 3)), themed(40, 20, RGB(1, 2, 3));
    // Without a bar there is no frame to extend to, so the first rectangle is filled exactly as
    // given, and the empty second one must not change that.
    manager.FillThemedRebarBackground(surface.DcPtr(), nullptr, rect, CRect());
    manager.drawThemeBackground(manager.themeRebar, themed.Dc().GetSafeHdc(), 0, 0, &rect, nullptr);
    EXPECT_NE(themed.Color(20, 10), RGB(1, 2, 3)) << "the theme paints its rebar background";
    EXPECT_TRUE(surface.SameAs(themed));
}

TEST(WinXPThemeManager_CaptionButton, PicksStateImageAndAlpha_FromButtonState)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeWindow, nullptr);
    // The renderer as built from the theme's maximise button: eight stacked state images.
    OwnedBitmap strip{MakePieceStrip(8, true)};
    // Put in place before the first drawing, so that the manager draws with this known strip and
    // the result does not depend on the active theme.
    manager.captionButtonRenderer = new CLxControlRenderer;
    ASSERT_TRUE(manager.captionButtonRenderer->Create(
        LxRendererParams::FromBitmap(strip.handle, (COLORREF)-1, CRect(0, 0, 9, 9), CRect(2, 2, 2, 2))));

    // A disabled button takes image 7 with alpha 120, even when it is pressed and hot. Enabled
    // ones use alpha 198: hot alone gives image 1, second with hot gives 2, and pressed on top of
    // these gives 3. Without hot the image is 0, whether second is set or not.
    struct Case { BOOL pressed, second, hot, enabled; UINT image; BYTE alpha; } cases[] = {
        {FALSE, FALSE, FALSE, FALSE, 7, 120}, {TRUE, FALSE, TRUE, FALSE, 7, 120}, {TRUE, TRUE, TRUE, TRUE, 3, 198},
        {FALSE, TRUE, TRUE, TRUE, 2, 198},    {FALSE, FALSE, TRUE, TRUE, 1, 198}, {FALSE, TRUE, FALSE, TRUE, 0, 198},
        {FALSE, FALSE, FALSE, TRUE, 0, 198},
    };
    CRect rect(0, 0, 20, 20);
    for (const Case& c : cases) {
        RenderSurface drawn(20, 20), expected(20, 20);
        EXPECT_TRUE(manager.DrawThemedCaptionButtonFace(drawn.DcPtr(), rect, c.pressed, c.second, c.hot, c.enabled));
        // The same renderer draws the expected picture with the image and alpha spelled out, so
        // only the manager's choice is tested, not the way the strip is stretched or blended.
        manager.captionButtonRenderer->Draw(expected.DcPtr(), rect, c.image, c.alpha);
        EXPECT_TRUE(drawn.SameAs(expected)) << "image " << c.image;
    }
}

TEST(WinXPThemeManager_CaptionButton, NoWindowTheme_AnswersFalse)
{
    CLxWinXPThemeManager manager;
    manager.CloseThemes();
    RenderSurface surface(20, 20);
    EXPECT_FALSE(manager.DrawThemedCaptionButtonFace(surface.DcPtr(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, TRUE));
    // The refused call still leaves a renderer object in the field. A pointer that is not null
    // therefore does not tell that a theme image was loaded.
    EXPECT_NE(manager.captionButtonRenderer, nullptr);
    manager.OpenThemes();
    EXPECT_EQ(manager.captionButtonRenderer, nullptr); // rebuilt from the new theme on next use
}

namespace {

// A bar as the docking layer would describe it: a child window of a frame.
struct FakeBar
{
    HWND window = nullptr;
    HWND frame = nullptr;
    BOOL floating = FALSE;
};

// Turns the pointer back into the FakeBar it was made from. No CLxBaseControlBar exists behind it,
// so it may only be passed through to the services below. Reading a member or calling a method
// through it would be undefined.
FakeBar* AsFake(CLxBaseControlBar* bar)
{
    return reinterpret_cast<FakeBar*>(bar);
}

// Registers the fake bars' services of the docking area while it lives.
struct FakeBarServices : CLxDockingLookServices
{
    // Stores the services registered until now, which the destructor puts back. Nested objects
    // therefore have to end in the reverse order of their creation.
    FakeBarServices() { previous = LxSetDockingLookServices(this); }
    ~FakeBarServices() override { LxSetDockingLookServices(previous); }
    // A copy would put the previous services back when it ends, while the first object still
    // relies on being registered.
    FakeBarServices(const FakeBarServices&) = delete;
    FakeBarServices& operator=(const FakeBarServices&) = delete;

    HWND BarWindow(CLxBaseControlBar* bar) override { return AsFake(bar)->window; }
    HWND BarOwnerFrame(CLxBaseControlBar* bar) override { return AsFake(bar)->frame; }
    BOOL BarIsFloating(CLxBaseControlBar* bar) override { return AsFake(bar)->floating; }

    CLxDockingLookServices* previous = nullptr;
};

// Owns one window and destroys it at the end of the scope, also when an ASSERT leaves the test
// early. After a failed creation the handle is null and DestroyWindow merely fails. A copy would
// destroy the same window twice.
struct Window
{
    HWND handle;
    ~Window() { DestroyWindow(handle); }
};

} // namespace

TEST(WinXPThemeManager_Rebar, DockedBar_ExtendsBackgroundToItsFrame_FloatingBarKeepsItsLeftAndTop)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeRebar, nullptr);
    Window frame{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr)};
    ASSERT_NE(frame.handle, nullptr);
    // Declared after its parent, so it is destroyed before it. In the other order Windows would
    // already have destroyed the child along with the frame.
    Window barWindow{CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 20, 40, 100, 20, frame.handle, nullptr, nullptr,
                                     nullptr)};
    ASSERT_NE(barWindow.handle, nullptr);
    // The bar's window, frame and floating state are available only through these services, so
    // they are registered before the first fill and stay so until the test ends.
    FakeBarServices bars;
    FakeBar fake{barWindow.handle, frame.handle, FALSE};
    auto* bar = reinterpret_cast<CLxBaseControlBar*>(&fake);
    const COLORREF paper = RGB(1, 2, 3);

    // The surface stands for the bar's client area shifted by (20, 40), so that the frame fits in it.
    struct Case { BOOL floating; bool leftPainted; } cases[] = {{FALSE, true}, {TRUE, false}};
    for (const Case& c : cases) {
        // The bar pointer refers to this same object, so changing the flag is enough to turn the
        // docked bar into a floating one.
        fake.floating = c.floating;
        RenderSurface surface(240, 200, paper);
        CDC& dc = surface.Dc();
        dc.SetViewportOrg(20, 40);
        manager.FillThemedRebarBackground(&dc, bar, CRect(0, 0, 100, 20), CRect());
        dc.SetViewportOrg(0, 0);
        // With the origin at (20, 40), this pixel is (170, 80) for the bar: outside its 100 by 20
        // area, but inside the 200 by 150 frame. The pixel (5, 5) is (-15, -35), to the left of
        // the bar and above it, and only the docked bar paints there.
        EXPECT_NE(surface.Color(190, 120), paper) << "right and bottom reach the frame; floating " << c.floating;
        EXPECT_EQ(surface.Color(5, 5) != paper, c.leftPainted) << "floating " << c.floating;
    }
}

TEST(WinXPThemeManager_Progress, DonePartDrawnOnlyWhenItShowsProgress)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeProgress, nullptr);
    CRect bar(0, 0, 100, 16), done(0, 0, 60, 16);
    RenderSurface track(100, 16);
    manager.DrawThemedProgressBar(track.DcPtr(), bar, CRect(), FALSE, FALSE, 0, 0, 100);
    // The done rectangle is 60 wide in each case, so only the numbers decide whether it is drawn.
    // A position equal to the minimum hides it, unless the bar is infinite. An infinite bar whose
    // range is empty, 5 to 5, hides it as well.
    struct Case { BOOL infinite; long position, minimum, maximum; bool drawn; } cases[] = {
        {FALSE, 60, 0, 100, true}, {FALSE, 0, 0, 100, false}, {TRUE, 0, 0, 100, true}, {TRUE, 0, 5, 5, false},
    };
    for (const Case& c : cases) {
        RenderSurface surface(100, 16);
        EXPECT_TRUE(manager.DrawThemedProgressBar(surface.DcPtr(), bar, done, c.infinite, FALSE, c.position,
                                                  c.minimum, c.maximum));
        EXPECT_EQ(!surface.SameAs(track), c.drawn) << "infinite " << c.infinite << " position " << c.position;
    }
}

namespace {

// The part and state of each recorded call, in drawing order. It is global because the theme
// function has no parameter that could carry a pointer to the test's data.
std::vector<std::pair<int, int>> g_drawnParts;

// Stands in for the theme's drawing function and must keep its exact signature, as it is stored in
// the same pointer. It draws nothing and reports success.
HRESULT WINAPI RecordThemePart(HTHEME, HDC, int part, int state, const RECT*, const RECT*)
{
    g_drawnParts.emplace_back(part, state);
    return S_OK;
}

} // namespace

TEST(WinXPThemeManager_Progress, TrackAndDoneParts_FollowTheSystemVersionAndDirection)
{
    CLxWinXPThemeManager manager;
    ASSERT_NE(manager.themeProgress, nullptr);
    manager.drawThemeBackground = RecordThemePart;
    GlobalUiData& g = g_globalUiData;
    // The version flag belongs to the whole program, so it is saved here and restored after the
    // loop. The loop uses only EXPECT checks: a failing ASSERT would leave the test with the flag
    // changed for the tests that follow.
    const BOOL vista = g.isVistaOrLater;
    // From Vista on, both parts have a vertical form and use state 1. Before that, the track is
    // PP_BAR in both directions, only the chunk has a vertical form, and the state is 0.
    struct Case {
        BOOL vista, vertical;
        std::pair<int, int> track, done;
    } cases[] = {
        {TRUE, FALSE, {PP_TRANSPARENTBAR, 1}, {PP_FILL, 1}},
        {TRUE, TRUE, {PP_TRANSPARENTBARVERT, 1}, {PP_FILLVERT, 1}},
        {FALSE, FALSE, {PP_BAR, 0}, {PP_CHUNK, 0}},
        {FALSE, TRUE, {PP_BAR, 0}, {PP_CHUNKVERT, 0}},
    };
    for (const Case& c : cases) {
        g.isVistaOrLater = c.vista;
        g_drawnParts.clear();
        RenderSurface surface(100, 100);
        EXPECT_TRUE(manager.DrawThemedProgressBar(surface.DcPtr(), CRect(0, 0, 100, 100), CRect(0, 0, 50, 50), FALSE,
                                                  c.vertical, 50, 0, 100));
        // Comparing whole lists checks the order too: exactly two calls, the track first and the
        // done part over it.
        const std::vector<std::pair<int, int>> expected = {c.track, c.done};
        EXPECT_EQ(g_drawnParts, expected) << "vista " << c.vista << " vertical " << c.vertical;
    }
    g.isVistaOrLater = vista;
    manager.drawThemeBackground = nullptr;
}
