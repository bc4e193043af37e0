// The global user-interface record: construction, refreshes, rules, bound entry points and their fallbacks.
#include "framework/Pch.h"
#include "framework/OleInit.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "tests/TestSurface.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The colour is read back from the GDI object, so it shows whether the brush itself was rebuilt
// and not just the colour field beside it. If GetObjectW fails, the zeroed record makes the answer
// black.
COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH lb = {};
    GetObjectW(brush.GetSafeHandle(), sizeof(lb), &lb);
    return lb.lbColor;
}

} // namespace

// No refresh is called here, so the values are those the record already holds. Tests that change
// colours, fonts or switches must put them back, or these comparisons fail when they run later in
// the same process.
TEST(GlobalUiData, IsBuiltAtStaticConstructionFromTheSystem)
{
    const GlobalUiData& g = g_globalUiData;
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), g.btnFaceColor);
    EXPECT_EQ(g.btnFaceColor, g.barFaceColor);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), g.highlightColor);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), g.windowTextColor);
    EXPECT_EQ(g.btnFaceColor, BrushColor(g.brBtnFace));
    EXPECT_EQ(g.windowColor, BrushColor(g.brWindow));
    // This is the system's shared brush, compared by handle, whereas brWindow above is the
    // record's own object with the same colour.
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), g.hbrWindow);
    EXPECT_NE(nullptr, g.penBarShadow.GetSafeHandle());
    const CFont* fonts[] = {&g.regularFont, &g.largeFont, &g.extraLargeFont, &g.statusFont, &g.boldFont,
                            &g.guiBoldFont, &g.underlineFont, &g.guiUnderlineFont, &g.verticalFont,
                            &g.verticalCaptionFont, &g.smallFont, &g.mediumFont, &g.mediumBoldFont,
                            &g.marlettFont, &g.wingdingsFont};
    for (const CFont* font : fonts)
        EXPECT_NE(nullptr, font->GetSafeHandle());
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), g.bitsPerPixel);
    // The scale is compared through the rule and not as a plain quotient, because the rule rounds
    // some resolutions to 1.0.
    EXPECT_DOUBLE_EQ(GlobalUiRules::DpiScaleFromLogPixels(GetDeviceCaps(screen, LOGPIXELSX)), g.dpiScale);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), g.smallIconSize.cx);
    EXPECT_EQ(4, g.dragFrameWidths[0]);
    EXPECT_EQ(50, g.dockingSensitivity);
    EXPECT_EQ(-1, g.toolTipMaxWidth);
    EXPECT_TRUE(g.useHiColorImages);
    EXPECT_TRUE(g.dpiScalingEnabled);
}

TEST(GlobalUiData, VersionFlagsOfWindows7)
{
    // GetVersionExW answers with the version the system admits to this process, so the flags are
    // compared with that answer and not with fixed values.
    OSVERSIONINFOW vi = {sizeof(vi)};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&vi);
#pragma GCC diagnostic pop
    const GlobalUiData& g = g_globalUiData;
    EXPECT_TRUE(g.isWin2000OrLater);
    EXPECT_TRUE(g.isXPOrLater);
    EXPECT_TRUE(g.isVistaOrLater);
    // Windows 7 is version 6.1 and Windows 8 is 6.2. A major version above 6 satisfies both tests
    // whatever its minor number: 10.0 counts as later than 6.2.
    EXPECT_EQ(vi.dwMajorVersion > 6 || (vi.dwMajorVersion == 6 && vi.dwMinorVersion >= 1), g.isWin7OrLater != 0);
    EXPECT_EQ(vi.dwMajorVersion > 6 || (vi.dwMajorVersion == 6 && vi.dwMinorVersion >= 2), g.isWin8OrLater != 0);
    EXPECT_FALSE(g.isWin9x);
    EXPECT_FALSE(g.isWinNT4);
    EXPECT_TRUE(g.layeredWindowsSupported);
    EXPECT_TRUE(g.shadowsSupported);
    EXPECT_EQ(0xFFFF, g.vistaControlsMask);
    EXPECT_TRUE(g.accessibilityEnabled);
    EXPECT_NE(nullptr, g.boundEntryPoints.notifyWinEvent);
}

TEST(GlobalUiData, TextMetricsComeFromTheFonts)
{
    HDC dc = GetWindowDC(nullptr);
    // Text metrics describe the font selected at that moment, so the regular font goes in first.
    // The old font is selected back before the DC is released.
    HGDIOBJ old = SelectObject(dc, g_globalUiData.regularFont.GetSafeHandle());
    TEXTMETRICW tm = {};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(GlobalUiRules::TextMargin(tm.tmHeight), g_globalUiData.textMargin);
    // The margin is worked out from the font height and then added once to the height and once to
    // the widest character, so a change to the margin rule moves both sizes.
    EXPECT_EQ(tm.tmHeight + g_globalUiData.textMargin, g_globalUiData.textHeight);
    EXPECT_EQ(tm.tmMaxCharWidth + g_globalUiData.textMargin, g_globalUiData.textWidth[0]);
}

TEST(GlobalUiData, RegularFontFollowsTheMenuFont)
{
    NONCLIENTMETRICS ncm;
    // The same query feeds the expected value, so the test holds for whatever menu font the system
    // uses.
    ASSERT_TRUE(g_globalUiData.GetNonClientMetrics(ncm));
    LOGFONT lf = {};
    GetObjectW(g_globalUiData.regularFont.GetSafeHandle(), sizeof(lf), &lf);
    EXPECT_EQ(GlobalUiRules::RegularFontHeight(ncm.lfMenuFont.lfHeight), lf.lfHeight);
    LOGFONT small = {};
    GetObjectW(g_globalUiData.smallFont.GetSafeHandle(), sizeof(small), &small);
    // The small font is two thirds of the regular font's final height, not of the menu font's: a
    // regular height of -15 would give -10.
    EXPECT_EQ(GlobalUiRules::ScaledFontHeight(lf.lfHeight, 1.0, 2.0 / 3.0), small.lfHeight);
    LOGFONT vert = {};
    GetObjectW(g_globalUiData.verticalFont.GetSafeHandle(), sizeof(vert), &vert);
    // The escapement is in tenths of a degree, counter-clockwise, so 2700 is 270 degrees and the
    // text runs downwards.
    EXPECT_EQ(2700, vert.lfEscapement);
    EXPECT_STREQ(L"Arial", vert.lfFaceName);
    LOGFONT marlett = {};
    GetObjectW(g_globalUiData.marlettFont.GetSafeHandle(), sizeof(marlett), &marlett);
    EXPECT_EQ(SYMBOL_CHARSET, marlett.lfCharSet);
    // A positive height asks for a cell height, not a character height, so the glyph cell stays
    // one pixel below the menu check mark's height.
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK) - 1, marlett.lfHeight);
}

TEST(GlobalUiRules, DpiScaleAndFontHeights)
{
    // 120 / 96 is 1.25 and 144 / 96 is 1.5, but 100 / 96, about 1.04, is flattened to 1.0. The
    // check after the loop shows that 106 / 96, about 1.10, is kept.
    struct { int dpi; double scale; } dpis[] = {{96, 1.0}, {120, 1.25}, {100, 1.0}, {144, 1.5}};
    for (const auto& c : dpis)
        EXPECT_DOUBLE_EQ(c.scale, GlobalUiRules::DpiScaleFromLogPixels(c.dpi)) << c.dpi;
    EXPECT_NEAR(106 / 96.0, GlobalUiRules::DpiScaleFromLogPixels(106), 1e-12);
    // The size is one less than the menu font's and keeps its sign: -12 gives -11 and 16 gives 15.
    // A small menu font is raised instead, so -9 gives -11 and not -8.
    struct { LONG menu; LONG regular; } heights[] = {{-12, -11}, {-13, -12}, {-9, -11}, {16, 15}};
    for (const auto& c : heights)
        EXPECT_EQ(c.regular, GlobalUiRules::RegularFontHeight(c.menu)) << c.menu;
    EXPECT_EQ(-10, GlobalUiRules::ScaledFontHeight(-15, 1.0, 2.0 / 3.0));
    // At scale 2 this row and the next both fit a base of 17, not 15 or 30: 17 * 1.5 = 25.5 is cut
    // to 25, and 17 * 3 = 51. At scale 1 the base stays 15, and two thirds of it is 10.
    EXPECT_EQ(-25, GlobalUiRules::ScaledFontHeight(-15, 2.0, 1.5));
    EXPECT_EQ(-51, GlobalUiRules::ScaledFontHeight(-15, 2.0, 3.0));
    // Each channel is the mean with the fraction cut off: (192 + 255) / 2 = 223.5 becomes 223.
    EXPECT_EQ(RGB(223, 223, 223), GlobalUiRules::HalfwayColor(RGB(192, 192, 192), RGB(255, 255, 255)));
    // Versions are packed as major * 0x10000 + minor, so the step lies between 6.0 and 6.1. The
    // four extra bytes are the padded border width at the end of the structure.
    EXPECT_EQ(500, GlobalUiRules::NonClientMetricsSize(0x60000));
    EXPECT_EQ(504, GlobalUiRules::NonClientMetricsSize(0x60001));
    // The band record's sizes as the running program's common controls read it (it holds pointers).
    const int older = sizeof(void*) == 4 ? 80 : 108;
    // Either pointer size gains the same 20 bytes, a rectangle of 16 and a state of 4: 80 becomes
    // 100 and 108 becomes 128.
    const int newer = sizeof(void*) == 4 ? 100 : 128;
    EXPECT_EQ(older, GlobalUiRules::RebarBandInfoSize(0x60000));
    EXPECT_EQ(newer, GlobalUiRules::RebarBandInfoSize(0x60001));
}

TEST(GlobalUiData, CommonControlsVersionChoosesStructureSizes)
{
    int version = g_globalUiData.GetComCtlVersion();
    EXPECT_GE(version, 0x40000);
    RecordProperty("comctl32", version);
    // Under Wine the loaded comctl32 reports 5.81: the older structure sizes are used.
    EXPECT_EQ(GlobalUiRules::RebarBandInfoSize(version), g_globalUiData.GetRebarBandInfoSize());
    NONCLIENTMETRICS ncm;
    // The structure goes in uninitialised: the method sets cbSize itself, to the size that suits
    // the loaded common controls.
    g_globalUiData.GetNonClientMetrics(ncm);
    EXPECT_EQ(static_cast<UINT>(GlobalUiRules::NonClientMetricsSize(version)), ncm.cbSize);
    // 0x50051 is 5.81, as 0x51 is 81. That lies below 0x60001, so both structures must take their
    // older size.
    if (version == 0x50051) {
        EXPECT_EQ(GlobalUiRules::RebarBandInfoSize(0x60000), g_globalUiData.GetRebarBandInfoSize());
        EXPECT_EQ(500u, ncm.cbSize);
    }
}

TEST(GlobalUiData, RefreshRestoresOverwrittenColoursAndRebuildsBrushes)
{
    // A wrong value is planted so that the origin of each answer shows: for the highlight the
    // method returns the record's field, while for the hot-light colour it agrees with the system.
    g_globalUiData.highlightColor = RGB(1, 2, 3);
    EXPECT_EQ(RGB(1, 2, 3), g_globalUiData.GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(::GetSysColor(COLOR_HOTLIGHT), g_globalUiData.GetSysColor(COLOR_HOTLIGHT));
    g_globalUiData.UpdateSysColors();
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), g_globalUiData.highlightColor);
    EXPECT_EQ(g_globalUiData.highlightColor, BrushColor(g_globalUiData.brHighlight));
    // The blended brush colour checked next is expected at more than 8 bits per pixel, so the test
    // stops here on a palette display.
    ASSERT_GT(g_globalUiData.bitsPerPixel, 8);
    EXPECT_EQ(GlobalUiRules::HalfwayColor(g_globalUiData.btnFaceColor, g_globalUiData.btnHighlightColor),
              BrushColor(g_globalUiData.brLight));
    EXPECT_EQ(CLxDrawManager::ColorMakeLighter(g_globalUiData.windowTextColor, 0.45, FALSE),
              g_globalUiData.lightTextColor);
    // This holds for ordinary colour schemes. In the black high-contrast scheme both link colours
    // become the window text colour instead.
    EXPECT_EQ(::GetSysColor(COLOR_HOTLIGHT), g_globalUiData.linkColor);
    EXPECT_EQ(RGB(0, 0, 255), g_globalUiData.linkAltColor);
}

TEST(GlobalUiData, RefreshCallsTheRegisteredLayers)
{
    // Both recorders are locals that only count: ColorsChanged must arrive once for the colour
    // refresh and FontsChanged once for the font refresh.
    struct Markers : CLxDockingServices {
        void ColorsChanged() override { ++count; }
        int count = 0;
    } markers;
    struct Fonts : CLxToolbarServices {
        void FontsChanged() override { ++count; }
        int count = 0;
    } fonts;
    // The setters hand back the previously registered object. It must be registered again before
    // the function ends, or the registry would keep a pointer to a dead local.
    CLxDockingServices* previousDocking = LxSetDockingServices(&markers);
    CLxToolbarServices* previousToolbars = LxSetToolbarServices(&fonts);
    // The glyph clean-up switches the glyphs back on.
    MenuGlyphImages::glyphsOff = TRUE;
    g_globalUiData.UpdateSysColors();
    g_globalUiData.UpdateFonts();
    LxSetDockingServices(previousDocking);
    LxSetToolbarServices(previousToolbars);
    EXPECT_FALSE(MenuGlyphImages::glyphsOff);
    EXPECT_EQ(1, markers.count);
    EXPECT_EQ(1, fonts.count);
    EXPECT_NE(nullptr, g_globalUiData.regularFont.GetSafeHandle());
}

TEST(GlobalUiData, HalftoneBitmapIsAFaceHighlightChecker)
{
    HDC screen = GetDC(nullptr);
    // The caller owns the returned bitmap and deletes it at the end, after it has been selected
    // out of the memory DC.
    HBITMAP checker = g_globalUiData.CreateHalftoneBitmap(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, checker);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, checker);
    // Two neighbouring pixels give the two colours. The next checks show that they swap on the
    // following row and repeat after two columns, which is what makes a checker.
    COLORREF a = GetPixel(dc, 0, 0), b = GetPixel(dc, 1, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, GetPixel(dc, 1, 1));
    EXPECT_EQ(b, GetPixel(dc, 0, 1));
    EXPECT_EQ(a, GetPixel(dc, 2, 0));
    COLORREF face = g_globalUiData.btnFaceColor, hi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Either order passes here; HalftoneRowsStartWithHighlightAtTheBottomRow fixes which colour
    // comes first.
    EXPECT_TRUE((a == face && b == hi) || (a == hi && b == face));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(checker);
}

TEST(GlobalUiData, WorkAreaHoldsTheOriginAndEveryMonitor)
{
    g_globalUiData.UpdateSysMetrics();
    const RECT& area = g_globalUiData.workArea;
    // The area is a union that includes the point (0, 0), so its left and top cannot be positive,
    // even if the monitors' work areas begin further in.
    EXPECT_LE(area.left, 0);
    EXPECT_LE(area.top, 0);
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // SPI_GETWORKAREA describes the primary monitor alone. The union may be larger, hence the
    // comparisons with "at least".
    EXPECT_GE(area.right, work.right);
    EXPECT_GE(area.bottom, work.bottom);
    // The flag marks a refresh in progress and must be down again once UpdateSysMetrics has
    // returned.
    EXPECT_FALSE(g_globalUiData.updatingMetrics);
    EXPECT_EQ(0, g_globalUiData.autoHideTaskbarEdges[1]);
    // Stock icons and cursors are shared, so loading one again yields the same handle and the
    // handles can be compared directly.
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), g_globalUiData.hiconApplication);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), g_globalUiData.GetHandCursor());
}

TEST(BoundEntryPoints, CompositionIsOffSoGlassPathsFallBack)
{
    GlobalUiData& g = g_globalUiData;
    // The test expects a session without desktop composition, and the member and the free function
    // must agree on it.
    EXPECT_FALSE(g.IsCompositionEnabled());
    EXPECT_FALSE(IsCompositionEnabled());

    // With dwmapi unbound every query answers its fixed result.
    BoundEntryPoints saved = g.boundEntryPoints;
    g.boundEntryPoints.dwmIsCompositionEnabled = nullptr;
    g.boundEntryPoints.dwmDefWindowProc = nullptr;
    g.boundEntryPoints.dwmSetWindowAttribute = nullptr;
    g.boundEntryPoints.dwmExtendFrameIntoClientArea = nullptr;
    g.boundEntryPoints.setLayeredWindowAttributes = nullptr;
    g.boundEntryPoints.getThemeBitmap = nullptr;
    EXPECT_FALSE(g.IsCompositionEnabled());
    EXPECT_EQ(-1, g.DwmDefWindowProc(nullptr, WM_NCHITTEST, 0, 0));
    EXPECT_FALSE(g.EnableNonClientRendering(nullptr, TRUE));
    EXPECT_FALSE(g.SetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA));
    // The theme handle is not null, so the null answer comes from the missing entry. The last
    // check of the test does the reverse, with the entry restored and no theme.
    EXPECT_EQ(nullptr, g.GetThemeBitmap(reinterpret_cast<HTHEME>(1), 0, 0, 0, 0));
    MARGINS margins = {1, 1, 1, 1};
    EXPECT_FALSE(ExtendFrameIntoClient(nullptr, margins));
    g.boundEntryPoints = saved;

    BOOL savedOff = g.compositionOff;
    // This switch is consulted besides the system's answer.
    // ComposedTextOnGlassAsksOnlyForWhatIsGiven shows it overriding an entry that reports
    // composition as on.
    g.compositionOff = TRUE;
    EXPECT_FALSE(g.IsCompositionEnabled());
    g.compositionOff = savedOff;
    EXPECT_EQ(nullptr, g.GetThemeBitmap(nullptr, 0, 0, 0, 0));
}

TEST(BoundEntryPoints, ThemeAndBufferedPaintAreBoundButPanningFeedbackIsMissing)
{
    const BoundEntryPoints& b = g_globalUiData.boundEntryPoints;
    EXPECT_NE(nullptr, b.uxThemeModule);
    EXPECT_NE(nullptr, b.beginBufferedPaint);
    EXPECT_NE(nullptr, b.endBufferedPaint);
    EXPECT_NE(nullptr, b.drawThemeParentBackground);
    EXPECT_NE(nullptr, g_gestureManager.setGestureConfig);
    // Wine's uxtheme has no panning feedback: the wrappers answer FALSE.
    if (!g_gestureManager.beginPanningFeedback) {
        EXPECT_FALSE(g_gestureManager.BeginPanningFeedback(nullptr));
        EXPECT_FALSE(g_gestureManager.EndPanningFeedback(nullptr, TRUE));
        EXPECT_FALSE(g_gestureManager.UpdatePanningFeedback(nullptr, 1, 1, FALSE));
    }
}

TEST(BoundEntryPoints, ComposedTextAndIconAreDrawnPlainlyWithoutComposition)
{
    TestSurface s(60, 20);
    HTHEME theme = OpenThemeData(nullptr, L"WINDOW");
    SetTextColor(s.Dc().GetSafeHdc(), RGB(0, 0, 0));
    // With a transparent background, drawing text changes glyph pixels alone, so the pixel count
    // below measures ink and not a filled box.
    SetBkMode(s.Dc().GetSafeHdc(), TRANSPARENT);
    // FALSE means that the text was not composed, not that nothing was drawn: the plain fallback
    // still has to leave pixels. The colour argument -1 stands for "no colour given".
    EXPECT_FALSE(g_globalUiData.DrawComposedText(theme, &s.Dc(), 0, 0, CString(L"Wg"), CRect(0, 0, 60, 20),
                                                 DT_LEFT | DT_TOP | DT_SINGLELINE, 0, (COLORREF)-1));
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ink += s.Color(x, y) != RGB(255, 255, 255);
    EXPECT_GT(ink, 0);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_FALSE(g_globalUiData.DrawComposedIcon(theme, &s.Dc(), icon, CRect(0, 0, 16, 16)));
    // OpenThemeData returns null when visual styles are off, and then there is nothing to close.
    if (theme)
        CloseThemeData(theme);
}

TEST(BoundEntryPoints, WindowClassesAreSharedPerPrefixAndModule)
{
    CString a = g_globalUiData.RegisterWindowClass(L"DIRUToolBar");
    // Asking again with the same prefix must return the same name and not fail because the class
    // is already registered.
    CString b = g_globalUiData.RegisterWindowClass(L"DIRUToolBar");
    CString c = g_globalUiData.RegisterWindowClass(L"DIRUTabWnd");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    CString expected;
    // The name encodes what the class was registered with: prefix, module, style, cursor and a
    // last number. The 8 is CS_DBLCLKS, confirmed below from the registered class. The casts keep
    // the low 32 bits of each handle, to match %x.
    expected.Format(L"DIRUToolBar:%x:8:%x:10",
                    static_cast<unsigned>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())),
                    static_cast<unsigned>(reinterpret_cast<UINT_PTR>(LoadCursorW(nullptr, IDC_ARROW))));
    EXPECT_EQ(expected, a);
    WNDCLASSW wc = {};
    ASSERT_TRUE(GetClassInfoW(AfxGetInstanceHandle(), a, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), wc.style);
    HWND hwnd = CreateWindowExW(0, a, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    EXPECT_NE(nullptr, hwnd);
    DestroyWindow(hwnd);
}

TEST(BoundEntryPoints, TaskbarListNeedsComOnTheCallingThread)
{
    // A list kept from earlier would hide what the worker threads get, so the test starts with
    // none.
    g_globalUiData.ReleaseTaskbarList();
    // The pointer starts as a value other than null, so a null afterwards can come only from the
    // call in the thread.
    ITaskbarList3* fromWorker = reinterpret_cast<ITaskbarList3*>(1);
    std::thread worker([&] { fromWorker = g_globalUiData.GetTaskbarList(); });
    worker.join();
    EXPECT_EQ(nullptr, fromWorker);
    // A thread that started COM itself is still no framework thread: it gets no list, and the record keeps none.
    ITaskbarList3* fromComWorker = reinterpret_cast<ITaskbarList3*>(1);
    // The flag is remembered because a refused request must change neither the list nor this flag.
    const BOOL comFlag = g_globalUiData.taskbarList.comInitialized;
    std::thread comWorker([&] {
        const HRESULT hr = CoInitialize(nullptr);
        fromComWorker = g_globalUiData.GetTaskbarList();
        // CoInitialize also succeeds with S_FALSE when COM is already running on the thread, and
        // that success must be balanced too.
        if (SUCCEEDED(hr))
            CoUninitialize();
    });
    comWorker.join();
    EXPECT_EQ(nullptr, fromComWorker);
    EXPECT_EQ(nullptr, g_globalUiData.taskbarList.list);
    EXPECT_EQ(comFlag, g_globalUiData.taskbarList.comInitialized);
    // A framework thread gets the list only when it initialised OLE through the framework, not COM alone.
    if (g_globalUiData.isWin7OrLater) {
        // The two passes differ only in how COM is started. With CoInitialize the answer must be
        // null, with AfxOleInit it must be a list.
        for (const bool throughFramework : {false, true}) {
            SCOPED_TRACE(throughFramework ? "AfxOleInit" : "CoInitialize");
            ITaskbarList3* fromFrameworkThread = reinterpret_cast<ITaskbarList3*>(1);
            std::thread frameworkThread([&] {
                // Constructing the application object on this thread is what makes it a framework
                // thread.
                CWinApp threadApp(L"TaskbarListThread");
                const BOOL started = throughFramework ? AfxOleInit() : SUCCEEDED(CoInitialize(nullptr));
                fromFrameworkThread = g_globalUiData.GetTaskbarList();
                // The list is released on the thread that obtained it and before COM ends there;
                // releasing an interface after its COM has shut down is not allowed.
                g_globalUiData.ReleaseTaskbarList();
                // Each way of starting has its own counterpart, and a failed start must not be
                // balanced at all.
                if (throughFramework && started)
                    AfxOleTerm();
                else if (started)
                    CoUninitialize();
            });
            frameworkThread.join();
            EXPECT_EQ(throughFramework, fromFrameworkThread != nullptr);
        }
        // The framework threads may have changed the flag, so the main thread's part below starts
        // again from the remembered value.
        g_globalUiData.taskbarList.comInitialized = comFlag;
    }
    if (g_globalUiData.isWin7OrLater) {
        CWinApp app(L"TaskbarListTest");
        ITaskbarList3* list = g_globalUiData.GetTaskbarList();
        EXPECT_NE(nullptr, list);
        // The second request returns the pointer kept by the first and creates no second object.
        EXPECT_EQ(list, g_globalUiData.GetTaskbarList());
    }
    g_globalUiData.ReleaseTaskbarList();
    EXPECT_EQ(nullptr, g_globalUiData.taskbarList.list);
}

namespace {

// This and the next function have addresses of their own and are not null, so a reload that
// skipped them would show up as a pointer that did not change.
BOOL WINAPI StaleAlphaBlend(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION)
{
    return FALSE;
}

BOOL WINAPI StaleTransparentBlt(HDC, int, int, int, int, HDC, int, int, int, int, UINT)
{
    return FALSE;
}

} // namespace

// After a resume every entry point is bound again: those of the record, the image strips' msimg32 entries (which
// the draw manager reads too) and the gesture manager's.
TEST(BoundEntryPoints, ReloadSystemApisBindsAgain)
{
    CLxToolBarImages strip; // the first strip binds msimg32
    // GetModuleHandleW takes no reference, so there is nothing to free. It succeeds because the
    // strip has loaded the module.
    HMODULE msimg32 = GetModuleHandleW(L"msimg32.dll");
    ASSERT_NE(nullptr, msimg32);
    // The expected addresses come straight from the module's exports and so do not depend on the
    // binding under test.
    const auto alphaBlend = reinterpret_cast<CLxToolBarImages::AlphaBlendFn>(GetProcAddress(msimg32, "AlphaBlend"));
    const auto transparentBlt =
        reinterpret_cast<CLxToolBarImages::TransparentBltFn>(GetProcAddress(msimg32, "TransparentBlt"));
    ASSERT_EQ(alphaBlend, CLxToolBarImages::alphaBlendFn);
    // Stale entry points, as after a suspend that unloaded the modules.
    BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
    // Two kinds of outdated state are set up: cleared pointers in the record and the gesture
    // manager, and non-null wrong ones in the strips. The reload must replace both.
    bound.beginBufferedPaint = nullptr;
    bound.notifyWinEvent = nullptr;
    g_gestureManager.getGestureInfo = nullptr;
    CLxToolBarImages::alphaBlendFn = StaleAlphaBlend;
    CLxToolBarImages::transparentBltFn = StaleTransparentBlt;
    EXPECT_TRUE(g_globalUiData.ReloadSystemApis());
    EXPECT_NE(nullptr, bound.beginBufferedPaint);
    EXPECT_NE(nullptr, bound.notifyWinEvent);
    EXPECT_TRUE(g_globalUiData.accessibilityEnabled);
    EXPECT_NE(nullptr, g_gestureManager.getGestureInfo);
    EXPECT_EQ(alphaBlend, CLxToolBarImages::alphaBlendFn);
    EXPECT_EQ(transparentBlt, CLxToolBarImages::transparentBltFn);
    EXPECT_EQ(alphaBlend, LxImageSwitches::AlphaBlendFn());
    EXPECT_EQ(msimg32, GetModuleHandleW(L"msimg32.dll"));
    // Without a bound AlphaBlend nothing is bound again.
    CLxToolBarImages::alphaBlendFn = nullptr;
    // A null AlphaBlend pointer tells the reload that the strips are not bound. It still answers
    // TRUE, so this state does not count as a failure.
    EXPECT_TRUE(g_globalUiData.ReloadSystemApis());
    EXPECT_EQ(nullptr, CLxToolBarImages::alphaBlendFn);
    // The binding is static and shared by all strips, so it has to go back for the tests that
    // follow.
    CLxToolBarImages::alphaBlendFn = alphaBlend;
}

// The draw manager reads the image strips' AlphaBlend binding: switching it off there sends shapes down the copy
// path.
TEST(BoundEntryPoints, DrawManagerAndStripsShareOneAlphaBlendBinding)
{
    // Constructing a strip makes sure that the binding exists, even if this test runs alone.
    CLxToolBarImages strip;
    const CLxToolBarImages::AlphaBlendFn saved = CLxToolBarImages::alphaBlendFn;
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ(saved, LxImageSwitches::AlphaBlendFn());
    CLxToolBarImages::alphaBlendFn = nullptr;
    EXPECT_EQ(nullptr, LxImageSwitches::AlphaBlendFn());
    // This is the opposite direction: a value set through the switches must appear in the strips'
    // static pointer. It also restores the binding.
    LxImageSwitches::SetAlphaBlendFn(saved);
    EXPECT_EQ(saved, CLxToolBarImages::alphaBlendFn);
}

namespace {

LRESULT CALLBACK RedErasingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // For this message wParam carries the DC to paint on. Returning 1 reports the background as
    // erased, so no default erase follows.
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &r, red);
        DeleteObject(red);
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

TEST(BoundEntryPoints, DrawParentBackgroundPaintsWhatTheParentErases)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RedErasingParent;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LxTestRedParent";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    // The child has the same size as the surface, so the background painted for it covers the
    // whole surface.
    HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 10, 20, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    CWnd* wnd = CWnd::FromHandle(child);
    TestSurface s(20, 20);
    EXPECT_TRUE(g_globalUiData.DrawParentBackground(wnd, &s.Dc()));
    EXPECT_EQ(RGB(255, 0, 0), s.Color(5, 5));
    // A CWnd without a window has no parent to ask, and the answer must be FALSE.
    CWnd empty;
    EXPECT_FALSE(g_globalUiData.DrawParentBackground(&empty, &s.Dc()));
    // Destroying the parent destroys the child as well.
    DestroyWindow(parent);
}

namespace {

// Both values are overwritten by each call of the fakes, so they describe the latest call and must
// be checked before the next one.
DWORD g_textFlags = 0;
int g_iconsDrawn = 0;

HRESULT WINAPI FakeCompositionOn(BOOL* enabled)
{
    *enabled = TRUE;
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeTextEx(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT, const DTTOPTS* opts)
{
    g_textFlags = opts->dwFlags;
    return S_OK;
}

HRESULT WINAPI FakeDrawThemeIcon(HTHEME, HDC, int, int, const RECT*, HIMAGELIST list, int)
{
    // The images are counted during the call, because the list belongs to the caller and need not
    // outlive it. One icon must arrive as a list of one.
    g_iconsDrawn = ImageList_GetImageCount(list);
    return S_OK;
}

} // namespace

TEST(BoundEntryPoints, ComposedTextOnGlassAsksOnlyForWhatIsGiven)
{
    GlobalUiData& g = g_globalUiData;
    BoundEntryPoints saved = g.boundEntryPoints;
    g.boundEntryPoints.dwmIsCompositionEnabled = FakeCompositionOn;
    g.boundEntryPoints.drawThemeTextEx = FakeDrawThemeTextEx;
    g.boundEntryPoints.drawThemeIcon = FakeDrawThemeIcon;
    TestSurface s(40, 20);
    // The value is never used as a real theme: the three replaced entries ignore it.
    HTHEME theme = reinterpret_cast<HTHEME>(1);
    // A glow size of 0 and a colour of -1 mean "not given", so neither flag may be set. The call
    // after it passes 8 and a real colour, and both flags must appear.
    EXPECT_TRUE(g.DrawComposedText(theme, &s.Dc(), 1, 1, CString(L"x"), CRect(0, 0, 40, 20), 0, 0, (COLORREF)-1));
    EXPECT_EQ(static_cast<DWORD>(DTT_COMPOSITED), g_textFlags);
    EXPECT_TRUE(g.DrawComposedText(theme, &s.Dc(), 1, 1, CString(L"x"), CRect(0, 0, 40, 20), 0, 8, RGB(1, 2, 3)));
    EXPECT_EQ(static_cast<DWORD>(DTT_COMPOSITED | DTT_GLOWSIZE | DTT_TEXTCOLOR), g_textFlags);
    EXPECT_TRUE(g.DrawComposedIcon(theme, &s.Dc(), LoadIconW(nullptr, IDI_APPLICATION), CRect(0, 0, 16, 16)));
    EXPECT_EQ(1, g_iconsDrawn);
    // The entry still reports composition as on, so the FALSE that follows is the work of this
    // switch.
    g.compositionOff = TRUE;
    EXPECT_FALSE(g.DrawComposedText(theme, &s.Dc(), 1, 1, CString(L"x"), CRect(0, 0, 40, 20), 0, 0, (COLORREF)-1));
    g.compositionOff = FALSE;
    g.boundEntryPoints = saved;
}

TEST(BoundEntryPoints, BeforeWindows7TheTaskbarIsNeverAsked)
{
    GlobalUiData& g = g_globalUiData;
    // The kept list is dropped first, so the null below cannot be mistaken for the state of an
    // earlier test.
    g.ReleaseTaskbarList();
    BOOL saved = g.isWin7OrLater;
    // Lowering the flag is enough to act out an older system: the three calls must refuse because
    // of it.
    g.isWin7OrLater = FALSE;
    EXPECT_EQ(nullptr, g.GetTaskbarList());
    EXPECT_FALSE(g.RegisterTaskbarTab(nullptr, nullptr));
    EXPECT_FALSE(g.SetTaskbarTabProperties(nullptr, 0));
    g.isWin7OrLater = saved;
}

TEST(GlobalUiData, AutoHideTaskbarEdgesAreASetOfFourBits)
{
    g_globalUiData.UpdateAutoHideTaskbars();
    // Each screen edge is one bit, so the value runs from 0 for no hidden taskbar to 15 for all
    // four. Which edges are set depends on the desktop and is not checked.
    EXPECT_GE(g_globalUiData.autoHideTaskbarEdges[0], 0);
    EXPECT_LE(g_globalUiData.autoHideTaskbarEdges[0], 15);
}

TEST(GlobalUiData, FollowsASystemColourChange)
{
    int index = COLOR_BTNFACE;
    COLORREF original = ::GetSysColor(index);
    COLORREF changed = RGB(10, 20, 30);
    // This changes the colour for the whole session, not just this process, so it has to be set
    // back below.
    ASSERT_TRUE(SetSysColors(1, &index, &changed));
    // The test calls the refresh itself, because the record is not updated by the system call
    // alone.
    g_globalUiData.UpdateSysColors();
    EXPECT_EQ(changed, g_globalUiData.btnFaceColor);
    EXPECT_EQ(changed, g_globalUiData.barFaceColor);
    // The bar colour follows the button face, and its brush must have been made anew, since a GDI
    // brush keeps the colour it was created with.
    EXPECT_EQ(changed, BrushColor(g_globalUiData.brBarFace));
    SetSysColors(1, &index, &original);
    g_globalUiData.UpdateSysColors();
    EXPECT_EQ(original, g_globalUiData.btnFaceColor);
}

TEST(GlobalUiData, HighContrastSchemesAreRecognisedAndBlackTakesTheTextColourForLinks)
{
    // The black scheme pairs a white light edge with a black face, the white scheme a black dark
    // shadow with a white face. The remaining colour of each row is a grey.
    struct Case {
        COLORREF light, face, darkShadow;
        BOOL black, white;
    } cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128), TRUE, FALSE},
        {RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0), FALSE, TRUE},
    };
    // The order must match the scheme array in the loop, because SetSysColors pairs the two arrays
    // by position.
    int indexes[] = {COLOR_3DLIGHT, COLOR_BTNFACE, COLOR_3DDKSHADOW};
    COLORREF original[3] = {};
    for (int i = 0; i < 3; ++i)
        original[i] = ::GetSysColor(indexes[i]);
    for (const Case& c : cases) {
        COLORREF scheme[3] = {c.light, c.face, c.darkShadow};
        ASSERT_TRUE(SetSysColors(3, indexes, scheme));
        g_globalUiData.UpdateSysColors();
        EXPECT_EQ(c.black, g_globalUiData.isHighContrastBlack) << c.face;
        EXPECT_EQ(c.white, g_globalUiData.isHighContrastWhite) << c.face;
        if (c.black) {
            EXPECT_EQ(g_globalUiData.windowTextColor, g_globalUiData.linkColor);
            EXPECT_EQ(g_globalUiData.windowTextColor, g_globalUiData.linkAltColor);
        } else {
            EXPECT_EQ(::GetSysColor(COLOR_HOTLIGHT), g_globalUiData.linkColor);
            EXPECT_EQ(RGB(0, 0, 255), g_globalUiData.linkAltColor);
        }
    }
    // The colours go back first and the record is refreshed after them, so later tests find both
    // in step.
    SetSysColors(3, indexes, original);
    g_globalUiData.UpdateSysColors();
    EXPECT_FALSE(g_globalUiData.isHighContrastBlack);
}

TEST(GlobalUiData, ChineseLocaleKeepsTheMenuFontFace)
{
    // The flag goes back and the fonts are made again for it, however the test ends.
    struct LocaleBack {
        BOOL saved = g_globalUiData.isChineseLocale;
        // Locals are destroyed in reverse order, so menuFontBack restores the system's menu font
        // before this runs. Declared the other way round, UpdateFonts would read the changed
        // metrics and leave the record with Courier New.
        ~LocaleBack()
        {
            g_globalUiData.isChineseLocale = saved;
            g_globalUiData.UpdateFonts();
        }
    } back;
    // A menu face that none of the library's own choices has, so that keeping it shows.
    NONCLIENTMETRICSW saved = {};
    saved.cbSize = sizeof(saved);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, saved.cbSize, &saved, 0));
    // The destructor also covers the early return of the ASSERT in the loop. With 0 as the last
    // argument the change is neither saved to the user profile nor announced to other windows.
    struct MenuFontBack {
        NONCLIENTMETRICSW metrics;
        ~MenuFontBack() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0); }
    } menuFontBack{saved};
    // Either condition alone must keep the menu font's face. ANSI_CHARSET is 0 and
    // SHIFTJIS_CHARSET is 128, so just the second lies above 2. The third row shows that without
    // either the library chooses its own face.
    struct Case {
        const char* name;
        BOOL chinese;
        BYTE charSet;
        bool keepsFace;
    } const cases[] = {{"Chinese locale", TRUE, ANSI_CHARSET, true},
                       {"menu character set above 2", FALSE, SHIFTJIS_CHARSET, true},
                       {"neither", FALSE, ANSI_CHARSET, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the saved metrics, so nothing is left over from the row before.
        NONCLIENTMETRICSW changed = saved;
        lstrcpynW(changed.lfMenuFont.lfFaceName, L"Courier New", LF_FACESIZE);
        changed.lfMenuFont.lfCharSet = c.charSet;
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, changed.cbSize, &changed, 0));
        g_globalUiData.isChineseLocale = c.chinese;
        // The flag and the metrics are read when the fonts are made, so both must be set before
        // this call.
        g_globalUiData.UpdateFonts();
        LOGFONT lf = {};
        GetObjectW(g_globalUiData.regularFont.GetSafeHandle(), sizeof(lf), &lf);
        EXPECT_EQ(c.keepsFace, wcscmp(L"Courier New", lf.lfFaceName) == 0) << CStringA(lf.lfFaceName).GetString();
        if (c.keepsFace) {
            // A face that was kept must not have ClearType quality forced on it.
            EXPECT_NE(CLEARTYPE_QUALITY, lf.lfQuality);
        }
    }
}

TEST(GlobalUiData, HalftoneRowsStartWithHighlightAtTheBottomRow)
{
    HDC screen = GetDC(nullptr);
    HBITMAP checker = g_globalUiData.CreateHalftoneBitmap(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(nullptr, checker);
    COLORREF face = g_globalUiData.btnFaceColor, hi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // With equal colours the pattern could not be seen, and the checks below would pass without
    // showing anything.
    ASSERT_NE(face, hi);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, checker);
    // Stored row 0 is the bottom row; its first byte 0xAA puts the highlight (entry 1) at x 0.
    for (int y = 0; y < 8; ++y) {
        // Screen row 7 is stored row 0, which is even, so it starts with the highlight. Screen row
        // 0 is stored row 7 and starts with the face colour. The highest bit of a byte is its
        // leftmost pixel, and 0xAA begins with a 1.
        bool storedEven = (7 - y) % 2 == 0;
        EXPECT_EQ(storedEven ? hi : face, GetPixel(dc, 0, y)) << y;
        EXPECT_EQ(storedEven ? face : hi, GetPixel(dc, 1, y)) << y;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(checker);
}

TEST(GlobalUiDataCursors, LibraryCursorsLoadWithCentredHotSpotsAndTheirShapes)
{
    GlobalUiData& g = g_globalUiData;
    const HCURSOR savedHorz = g.hcurSplitHorz;
    const HCURSOR savedVert = g.hcurSplitVert;
    // Both fields are cleared so that a handle found afterwards was loaded by this call. The
    // original handles return at the end.
    g.hcurSplitHorz = g.hcurSplitVert = nullptr;
    g.LoadSplitCursors();
    ASSERT_NE(nullptr, g.hcurSplitHorz);
    ASSERT_NE(nullptr, g.hcurSplitVert);
    // Each cursor: its hot spot, a pixel drawn black and a pixel left transparent (white on the surface).
    struct Case {
        HCURSOR cursor;
        POINT black;
        POINT clear;
    } const cases[] = {
        {g.hcurSplitHorz, {14, 12}, {14, 4}},
        {g.hcurSplitVert, {12, 14}, {4, 14}},
        {::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_LX_COLUMN_REMOVE)), {5, 14}, {1, 1}},
        {::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_LX_NO_DROP)), {4, 15}, {1, 1}},
    };
    int index = 0;
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.cursor) << index;
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(c.cursor, &info)) << index;
        // In a 32 by 32 image 15 is the pixel just before the middle on either axis.
        EXPECT_EQ(15u, info.xHotspot) << index;
        EXPECT_EQ(15u, info.yHotspot) << index;
        ::DeleteObject(info.hbmMask);
        // GetIconInfo creates new bitmaps that the caller must delete. A monochrome cursor has no
        // colour bitmap, so that handle may be null.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        TestSurface surface(32, 32, RGB(255, 255, 255));
        // Drawn at the origin and at 32 by 32, the cursor's own pixel positions are also those of
        // the surface, so the table's points can be used directly.
        ASSERT_TRUE(::DrawIconEx(surface.Dc().GetSafeHdc(), 0, 0, c.cursor, 32, 32, 0, nullptr, DI_NORMAL)) << index;
        EXPECT_EQ(RGB(0, 0, 0), surface.Color(c.black.x, c.black.y)) << index;
        EXPECT_EQ(RGB(255, 255, 255), surface.Color(c.clear.x, c.clear.y)) << index;
        ++index;
    }
    g.hcurSplitHorz = savedHorz;
    g.hcurSplitVert = savedVert;
}
