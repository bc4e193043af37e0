/*
 * Checks where a property sheet puts its buttons, pages, caption strip and navigation, and what it
 * paints there. A fixture prepares the pages and an uncreated sheet, so a test first picks a look
 * and switches modes, then creates the sheet and measures child windows in the sheet's client
 * coordinates. Painting is tested by sending WM_ERASEBKGND with an off-screen surface's DC and
 * reading pixels back. Substitute looks and fake DWM entry points stand in for the visual manager
 * and the desktop composition. Many tests change process-wide state such as g_globalUiData, which
 * has to be put back for the tests that follow.
 */
#include "SheetsTestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/visual/VisualManager.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

namespace {

// Owns three pages and one sheet, none of them with a window after SetUp. SetLook,
// EnableVisualManagerMode and EnableLayout are called between SetUp and CreateSheet by the tests
// that need them.
class LayoutFixture : public SheetHostFixture {
protected:
    void SetUp() override
    {
        SheetHostFixture::SetUp();
        const UINT templates[] = {kSheetPageFirst, kSheetPageSecond, kSheetPageThird};
        for (UINT id : templates)
            m_pages.push_back(std::make_unique<CLxPropertyPage>(id));
    }
    void TearDown() override
    {
        // The handle is null when a test never created m_sheet or has already destroyed it.
        if (m_sheet.GetSafeHwnd() != nullptr)
            m_sheet.DestroyWindow();
        SheetHostFixture::TearDown();
    }

    // The ASSERT returns from this helper alone, so a test goes on to its own next statement even
    // if creation failed.
    void CreateSheet()
    {
        for (auto& page : m_pages)
            m_sheet.AddPage(page.get());
        ASSERT_TRUE(m_sheet.Create(&m_main));
        PumpSheetMessages();
    }

    // Goes through screen coordinates because GetWindowRect reports those; the result can be
    // compared directly with the sheet's GetClientRect.
    CRect ChildRect(CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        m_sheet.ScreenToClient(&rect);
        return rect;
    }

    // Declared before m_sheet so that it is destroyed after it: the sheet holds raw pointers to
    // these pages.
    std::vector<std::unique_ptr<CLxPropertyPage>> m_pages;
    CLxPropertySheet m_sheet;
};

TEST_F(LayoutFixture, PropertySheet_HiddenHelpAndApplyLoseTheirMnemonicOnly)
{
    CreateSheet();
    CWnd* apply = m_sheet.GetDlgItem(ID_APPLY_NOW);
    CWnd* help = m_sheet.GetDlgItem(IDHELP);
    ASSERT_NE(apply, nullptr);
    // Sets a known text with a mnemonic, so the expected result does not depend on the caption the
    // button was created with.
    apply->SetWindowText(L"&Apply");
    const CRect applyBefore = ChildRect(*apply);
    // The flag is raised after creation, when the Apply button already exists; RepositionButtons
    // then has a real button to treat as hidden.
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_sheet.RepositionButtons(FALSE);
    CString text;
    apply->GetWindowText(text);
    EXPECT_EQ(text, L"Apply");
    // Only the text may change. The button keeps its place and size although the sheet no longer
    // wants it.
    EXPECT_EQ(ChildRect(*apply), applyBefore);
    // The Help button is optional here, so its check is skipped when the sheet has none.
    if (help != nullptr) {
        help->GetWindowText(text);
        EXPECT_EQ(text.Find(L'&'), -1);
    }
}

TEST_F(LayoutFixture, PropertySheet_ButtonsEndAtTheRightMarginAboveTheBottomMargin)
{
    CreateSheet();
    CRect client;
    m_sheet.GetClientRect(&client);
    m_sheet.RepositionButtons(FALSE);
    const int margin = g_globalUtils.ScaleByDPI(5);
    const CRect cancel = ChildRect(*m_sheet.GetDlgItem(IDCANCEL));
    const CRect ok = ChildRect(*m_sheet.GetDlgItem(IDOK));
    EXPECT_EQ(cancel.bottom, client.bottom - margin);
    EXPECT_EQ(ok.bottom, client.bottom - margin);
    EXPECT_LT(ok.right, cancel.left);
    // Apply may be absent, so the margin is checked against whichever of the buttons found reaches
    // furthest right.
    int rightmost = 0;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        CWnd* button = m_sheet.GetDlgItem(id);
        if (button != nullptr)
            rightmost = std::max(rightmost, static_cast<int>(ChildRect(*button).right));
    }
    EXPECT_EQ(rightmost, client.right - margin);
}

TEST_F(LayoutFixture, PropertySheet_WizardWithCaptionStripPlacesPageAndBackButton)
{
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard);
    // The strip height is already settled by SetLook, before any window exists.
    EXPECT_EQ(m_sheet.captionStripHeight, g_globalUiData.textHeight * 3 / 2);
    CreateSheet();
    EXPECT_FALSE(::IsWindowVisible(m_sheet.GetTabControl()));
    const CRect page = ChildRect(*m_pages[0]);
    EXPECT_EQ(page.top, m_sheet.captionStripHeight);
    ASSERT_NE(m_sheet.backButton.GetSafeHwnd(), nullptr);
    const CRect back = ChildRect(m_sheet.backButton);
    const int size = g_globalUiData.textHeight;
    // The button is a square of the text height, a quarter of its size from the left and centred
    // in the strip. With a text height of 16 the strip is 24 high and the button covers (4, 4) to
    // (20, 20).
    EXPECT_EQ(back, CRect(size / 4, (m_sheet.captionStripHeight - size) / 2, size / 4 + size,
                          (m_sheet.captionStripHeight - size) / 2 + size));
    EXPECT_NE(m_sheet.backButton.GetStyle() & BS_OWNERDRAW, 0u);
    // The tooltip is the library's string; the hidden window text stays "Back".
    EXPECT_EQ(L"Previous page", m_sheet.backButton.toolTipText);
    CString text;
    m_sheet.backButton.GetWindowText(text);
    EXPECT_EQ(L"Back", text);

    // Outside visual-manager mode the strip has the button face with a shadow line along its bottom.
    CRect client;
    m_sheet.GetClientRect(&client);
    // The odd starting colour makes a pixel that the sheet leaves unpainted stand out from the
    // expected ones.
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    m_sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
    surface.SavePng("sheet_caption_strip");
    const int strip = m_sheet.captionStripHeight;
    EXPECT_EQ(surface.Color(client.Width() / 2, strip / 2), ::GetSysColor(COLOR_BTNFACE));
    // Row strip - 1 is the last one inside the strip and row strip the first below it, so the
    // shadow and highlight lines meet at the strip's edge.
    EXPECT_EQ(surface.Color(client.Width() / 2, strip - 1), g_globalUiData.btnShadowColor);
    EXPECT_EQ(surface.Color(client.Width() / 2, strip), g_globalUiData.btnHighlightColor);
    // The area above the separator under the page is white.
    EXPECT_EQ(surface.Color(2, strip + 4), RGB(255, 255, 255));
}

namespace {

// Records the rectangle it is asked to draw the page header in.
class HeaderRecordingSheet : public CLxPropertySheet {
public:
    std::vector<CRect> headers;

protected:
    // Draws nothing and keeps the rectangle, one entry for each call, so the number of header
    // paints can be checked as well.
    void OnDrawPageHeader(CDC*, int, const CRect& rect) override { headers.push_back(rect); }
};

} // namespace

// The page header of a caption-strip wizard starts right of the back button, a button's width further in a
// right-to-left layout.
TEST_F(LayoutFixture, PropertySheet_PageHeaderInTheCaptionStripStartsRightOfTheBackButton)
{
    for (BOOL rtl : {FALSE, TRUE}) {
        HeaderRecordingSheet sheet;
        sheet.SetLook(CLxPropertySheet::LookAeroWizard);
        sheet.pageHeaderHeight = 20;
        std::vector<std::unique_ptr<CLxPropertyPage>> pages;
        pages.push_back(std::make_unique<CLxPropertyPage>(kSheetPageFirst));
        sheet.AddPage(pages.back().get());
        ASSERT_TRUE(sheet.Create(&m_main));
        PumpSheetMessages();
        // The mirroring style is added once the sheet is created, so both rounds start from the
        // same left-to-right creation.
        if (rtl)
            sheet.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        ASSERT_NE(sheet.backButton.GetSafeHwnd(), nullptr);
        CRect back;
        sheet.backButton.GetWindowRect(&back);
        // For a mirrored window CWnd::ScreenToClient also swaps left and right, so back stays a
        // normal rectangle with a positive width.
        sheet.ScreenToClient(&back);
        CRect client;
        sheet.GetClientRect(&client);
        TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
        // Drops headers recorded while the sheet was created and pumped, so that the count of one
        // belongs to the single erase message below.
        sheet.headers.clear();
        sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        ASSERT_EQ(1u, sheet.headers.size()) << "rtl " << rtl;
        // With a back button from 4 to 20 and a scaled gap of 4, the header starts at 24 left to
        // right and at 20 + 4 + 16 = 40 right to left.
        const int left = back.right + g_globalUtils.ScaleByDPI(4) + (rtl ? back.Width() : 0);
        EXPECT_EQ(CRect(left, 0, client.right, sheet.captionStripHeight), sheet.headers[0]) << "rtl " << rtl;
        // The pages are declared after the sheet and so are freed before it; the window has to be
        // gone by then.
        sheet.DestroyWindow();
    }
}

TEST_F(LayoutFixture, PropertyPage_HeaderOfOnePixelMovesNoChild)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookWizard);
    CreateSheet();
    // A height of one pixel is the special case under test: it counts as a header, yet must not
    // push the page's controls down.
    EXPECT_EQ(m_sheet.pageHeaderHeight, 1);
    CWnd* edit = m_pages[0]->GetDlgItem(100);
    ASSERT_NE(edit, nullptr);
    CRect rect;
    edit->GetWindowRect(&rect);
    m_pages[0]->ScreenToClient(&rect);
    // These are dialog units, which MapDialogRect turns into pixels with the page's own font. Only
    // the top left corner is compared below, so the edit's size is not tested.
    CRect expected(7, 7, 87, 19);
    m_pages[0]->MapDialogRect(&expected);
    EXPECT_EQ(rect.TopLeft(), expected.TopLeft());
}

TEST_F(LayoutFixture, PropertyPage_InPlainFrameworkSheetBehavesAsFrameworkPage)
{
    // The pages are put in MFC's own CPropertySheet, and m_sheet stays uncreated throughout this
    // test.
    CPropertySheet plain(L"Plain");
    plain.AddPage(m_pages[0].get());
    plain.AddPage(m_pages[1].get());
    ASSERT_TRUE(plain.Create(&m_main));
    PumpSheetMessages();
    // Without a library sheet around it, the page must report none and keep its caption-strip and
    // header state unset.
    EXPECT_EQ(m_pages[0]->GetLibrarySheet(), nullptr);
    EXPECT_FALSE(m_pages[0]->underCaptionStrip);
    EXPECT_TRUE(m_pages[0]->headerRect.IsRectEmpty());
    ASSERT_TRUE(plain.SetActivePage(1));
    EXPECT_EQ(plain.GetActiveIndex(), 1);
    plain.DestroyWindow();
}

} // namespace

namespace {

struct BackButtonCase
{
    // TRUE asks for a back button without images, sized by the text height; FALSE asks for one
    // that takes its size from the images in backImages.
    BOOL vector;
};

class BackButtonLooks : public LayoutFixture, public ::testing::WithParamInterface<BackButtonCase> {};

TEST_P(BackButtonLooks, PropertySheet_CaptionStripIsHalfAgainTheBackButton)
{
    const BOOL vector = GetParam().vector;
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard, 100, TRUE, vector);
    // Read after SetLook, which is what fills backImages and fixes the image size.
    const CSize button = vector ? CSize(g_globalUiData.textHeight, g_globalUiData.textHeight)
                                : m_sheet.backImages.GetImageSize();
    if (vector)
        EXPECT_EQ(m_sheet.backImages.GetCount(), 0);
    else
        EXPECT_EQ(button, g_globalUiData.dpiScale >= 1.2 ? CSize(32, 32) : CSize(25, 25));
    // Integer division rounds down: a 25 pixel image gives a strip of 75 / 2 = 37 and a left
    // offset of 6, a 32 pixel image gives 48 and 8.
    EXPECT_EQ(m_sheet.captionStripHeight, button.cy * 3 / 2);
    CreateSheet();
    const CRect back = ChildRect(m_sheet.backButton);
    EXPECT_EQ(back.Size(), button);
    EXPECT_EQ(back.left, button.cx / 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackButtonLooks, ::testing::Values(BackButtonCase{TRUE}, BackButtonCase{FALSE}));

} // namespace

namespace {

constexpr COLORREF kStripFill = RGB(30, 160, 90);

// A look that fills the wizard's caption strip in one colour and answers a chosen border flag.
class CStripFlagLook : public CLxVisualManager {
    DECLARE_DYNCREATE(CStripFlagLook)
public:
    // Static because the manager is installed by its runtime class and the test holds no pointer
    // to an instance. It can be changed between two paints of the same sheet.
    static int flag;
    // Overwrites the whole strip first, so any line seen there afterwards was drawn by the sheet
    // according to the flag. The flag pointer may be null.
    void FillPropertySheetListBackground(CDC* dc, CLxPropertySheet*, CRect rect, int* borderFlag) override
    {
        dc->FillSolidRect(&rect, kStripFill);
        if (borderFlag != nullptr)
            *borderFlag = flag;
    }
};
IMPLEMENT_DYNCREATE(CStripFlagLook, CLxVisualManager)
int CStripFlagLook::flag = 1;

class StripLookFixture : public LayoutFixture {
protected:
    void SetUp() override
    {
        // Installed before the base set-up, so the look is in place before the pages and the
        // sheet's window are made.
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CStripFlagLook));
        LayoutFixture::SetUp();
    }
    void TearDown() override
    {
        // The base destroys the sheet first, while the test's look is still the default manager;
        // only then is the default reset.
        LayoutFixture::TearDown();
        CStripFlagLook::flag = 1;
        CLxVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_F(StripLookFixture, PropertySheet_CaptionStripLinesFollowTheLooksBorderFlag)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard);
    CreateSheet();
    // The colours expected below apply to a strip the look fills, not to one on glass.
    if (m_sheet.stripOnGlass)
        GTEST_SKIP() << "the strip lies on glass";
    const int strip = m_sheet.captionStripHeight;
    // Keeps the sampled rows apart: at a height of 2, strip / 2 and strip - 1 would be the same
    // row.
    ASSERT_GT(strip, 2);
    CRect client;
    m_sheet.GetClientRect(&client);
    GlobalUiData& g = g_globalUiData;
    // In visual-manager mode the lines are in the bar colours, set apart here from the button colours.
    const COLORREF savedShadow = g.barShadowColor, savedLight = g.barLightColor;
    // Distinct values for the bar colours prove which pair the sheet used; the two asserts below
    // rule out a match with the button colours.
    g.barShadowColor = RGB(120, 20, 20);
    g.barLightColor = RGB(20, 20, 220);
    ASSERT_NE(g.btnShadowColor, g.barShadowColor);
    ASSERT_NE(g.btnHighlightColor, g.barLightColor);
    struct Case {
        int flag;
        COLORREF lastRow;
        COLORREF rowBelow; // -1: neither line colour
    };
    // Flag 1 puts the shadow in the strip's last row and the light line below it. Flag 2 leaves
    // the strip filled to its end and puts the shadow just below. Flag 0 draws neither line.
    const Case cases[] = {
        {1, g.barShadowColor, g.barLightColor}, {2, kStripFill, g.barShadowColor}, {0, kStripFill, (COLORREF)-1}};
    for (const Case& c : cases) {
        CStripFlagLook::flag = c.flag;
        TestSurface surface(client.Width(), client.Height(), RGB(255, 0, 255));
        m_sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        const int x = client.Width() / 2;
        EXPECT_EQ(kStripFill, surface.Color(x, strip / 2)) << "flag " << c.flag;
        EXPECT_EQ(c.lastRow, surface.Color(x, strip - 1)) << "flag " << c.flag;
        // For flag 0 the colour under the strip is not fixed by this test; it only must not be one
        // of the two line colours.
        if (c.rowBelow != (COLORREF)-1) {
            EXPECT_EQ(c.rowBelow, surface.Color(x, strip)) << "flag " << c.flag;
        } else {
            EXPECT_NE(g.barShadowColor, surface.Color(x, strip)) << "flag " << c.flag;
            EXPECT_NE(g.barLightColor, surface.Color(x, strip)) << "flag " << c.flag;
        }
    }
    g.barShadowColor = savedShadow;
    g.barLightColor = savedLight;
}

// A look that draws the frame itself and records the region updates it is asked for.
class RegionLook : public CLxDialogLook {
public:
    // Installs itself and remembers the look it replaced, which the destructor puts back. Such
    // objects must therefore be destroyed in the reverse order of their creation.
    RegionLook() { m_previous = CLxDialogLook::Install(this); }
    ~RegionLook() override { CLxDialogLook::Install(m_previous); }
    BOOL IsOwnerDrawnFrame() override { return TRUE; }
    BOOL AreFrameShadowsEnabled() override { return FALSE; }
    BOOL IsDwmCompositionEnabled() override { return FALSE; }
    BOOL UpdateFrameRegion(CWnd*, int cx, int cy) override
    {
        ++updates;
        lastSize = CSize(cx, cy);
        return FALSE;
    }

    int updates = 0;
    CSize lastSize;

private:
    CLxDialogLook* m_previous;
};

TEST_F(LayoutFixture, PropertySheet_ResizingAnOwnerDrawnFrameUpdatesItsRegion)
{
    // Has to exist before the sheet is created, so that the frame is already owner-drawn at
    // creation.
    RegionLook look;
    m_sheet.EnableVisualManagerMode(TRUE, TRUE);
    CreateSheet();
    ASSERT_TRUE(m_sheet.m_impl.IsOwnerDrawCaption());
    // Creation may have asked for region updates too, so the test looks for an increase and not
    // for a fixed count.
    const int before = look.updates;
    m_sheet.SetWindowPos(nullptr, 0, 0, 420, 380, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(look.updates, before);
    // The look must be given the full window size, as passed to SetWindowPos, not the client size.
    EXPECT_EQ(look.lastSize, CSize(420, 380));
    // The look goes out of scope at the end of this test, before TearDown runs, so the window is
    // destroyed while the look is still installed.
    m_sheet.DestroyWindow();
}

// A global, because the fakes are plain function pointers and have nowhere else to leave what they
// received.
MARGINS g_extendedMargins = {};

HRESULT WINAPI FakeCompositionOn(BOOL* enabled)
{
    *enabled = TRUE;
    return S_OK;
}

// Records the margins and reports success without touching the window.
HRESULT WINAPI FakeExtendFrame(HWND, const MARGINS* margins)
{
    g_extendedMargins = *margins;
    return S_OK;
}

struct GlassCase {
    BOOL composition;
    BOOL allowGlass;
    BOOL onGlass;
};

class StripGlass : public LayoutFixture, public ::testing::WithParamInterface<GlassCase> {};

TEST_P(StripGlass, PropertySheet_CaptionStripGoesOnGlassOnlyWithCompositionAndAllowed)
{
    const GlassCase c = GetParam();
    GlobalUiData& g = g_globalUiData;
    // The whole table is copied, so one assignment brings back both replaced entries.
    const BoundEntryPoints saved = g.boundEntryPoints;
    // Composition off is expressed by a null entry point, so the sheet must cope with the function
    // not being there.
    g.boundEntryPoints.dwmIsCompositionEnabled = c.composition ? FakeCompositionOn : nullptr;
    g.boundEntryPoints.dwmExtendFrameIntoClientArea = FakeExtendFrame;
    // The value -1 marks that FakeExtendFrame was not called; the cases off glass rely on it
    // staying there.
    g_extendedMargins = {-1, -1, -1, -1};
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard, 100, c.allowGlass);
    CreateSheet();
    // Restored before the first check. A failed assert inside CreateSheet returns only from that
    // helper, so this line is still reached.
    g.boundEntryPoints = saved;
    EXPECT_EQ(m_sheet.stripOnGlass, c.onGlass);
    if (c.onGlass) {
        EXPECT_EQ(g_extendedMargins.cxLeftWidth, 0);
        EXPECT_EQ(g_extendedMargins.cxRightWidth, 0);
        // Only the top margin is extended, by exactly the strip's height, so glass lies behind the
        // strip and not behind the page.
        EXPECT_EQ(g_extendedMargins.cyTopHeight, m_sheet.captionStripHeight);
        EXPECT_EQ(g_extendedMargins.cyBottomHeight, 0);
    } else {
        EXPECT_EQ(g_extendedMargins.cyTopHeight, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StripGlass,
                         ::testing::Values(GlassCase{TRUE, TRUE, TRUE}, GlassCase{TRUE, FALSE, FALSE},
                                           GlassCase{FALSE, TRUE, FALSE}));

// An image list of two 16 x 16 images of the given colour depth.
HIMAGELIST MakeIcons(int bits)
{
    // Only the 32-bit list carries alpha; the 24-bit one gets a mask to hold its transparency.
    // Both have room for two images.
    HIMAGELIST list = ::ImageList_Create(16, 16, (bits == 32 ? ILC_COLOR32 : ILC_COLOR24 | ILC_MASK), 2, 0);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // The bitmap is two icons wide, and the image list cuts it into two 16 x 16 images when it is
    // added.
    info.bmiHeader.biWidth = 32;
    info.bmiHeader.biHeight = 16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits == 32) {
        auto* p = static_cast<DWORD*>(pixels);
        // The top byte 0xFF makes every pixel opaque, so the bitmap has real alpha content. The
        // 24-bit bitmap keeps its initial pixels.
        for (int i = 0; i < 32 * 16; ++i)
            p[i] = 0xFF2060A0;
    }
    if (bits == 32)
        ::ImageList_Add(list, bitmap, nullptr);
    else
        ::ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
    ::DeleteObject(bitmap);
    // The caller owns the returned list and must destroy it.
    return list;
}

TEST_F(LayoutFixture, PropertySheet_IconsWithAlphaAreScaledByTheDpiScaleWhenAsked)
{
    struct Case {
        int bits;
        BOOL scale;
        double dpi;
        BOOL scalingOn;
        int expected;
    };
    // Icons grow only if they are 32-bit, scaling is requested and DPI scaling is on: 16 * 2.0 =
    // 32 and 16 * 1.5 = 24. Cases two, three and five each drop one of these conditions and stay
    // at 16; a scale of 1.0 changes nothing.
    const Case cases[] = {{32, TRUE, 2.0, TRUE, 32}, {32, FALSE, 2.0, TRUE, 16}, {24, TRUE, 2.0, TRUE, 16},
                          {32, TRUE, 1.0, TRUE, 16}, {32, TRUE, 2.0, FALSE, 16}, {32, TRUE, 1.5, TRUE, 24}};
    // These guards put the global values back when the test ends, also after a failed assert.
    lxtest::Restore keepDpiScale(g_globalUiData.dpiScale);
    lxtest::Restore keepDpiScalingEnabled(g_globalUiData.dpiScalingEnabled);
    for (const Case& c : cases) {
        g_globalUiData.dpiScale = c.dpi;
        g_globalUiData.dpiScalingEnabled = c.scalingOn;
        HIMAGELIST list = MakeIcons(c.bits);
        m_sheet.SetIconsList(list, c.scale);
        ::ImageList_Destroy(list);
        // The source list is already destroyed here, so the checks also show that the sheet keeps
        // its own copy of the images.
        int cx = 0, cy = 0;
        ASSERT_TRUE(::ImageList_GetIconSize(m_sheet.icons.GetSafeHandle(), &cx, &cy));
        EXPECT_EQ(c.expected, cx) << c.bits << " bits, scale " << c.scale << ", dpi " << c.dpi << ", on "
                                  << c.scalingOn;
        EXPECT_EQ(c.expected, cy) << c.bits << " bits, scale " << c.scale << ", dpi " << c.dpi << ", on "
                                  << c.scalingOn;
        EXPECT_EQ(2, ::ImageList_GetImageCount(m_sheet.icons.GetSafeHandle()));
        EXPECT_EQ(c.bits == 32, m_sheet.icons32Bit);
    }
}

TEST_F(LayoutFixture, PropertySheet_MainSheetSetsRightToLeftAndImageMirroring)
{
    struct Case {
        BOOL main;
        BOOL rtl;
        BOOL expected;
    };
    // The global direction and image mirroring follow the sheet only when it is the application's
    // main window; the last case asks for right to left on another sheet and must leave both off.
    const Case cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    CWnd* savedMain = AfxGetApp()->m_pMainWnd;
    for (const Case& c : cases) {
        // Cleared in each round, so that a TRUE from the case before cannot pass for this one's
        // result.
        g_globalUiData.isRTL = FALSE;
        CLxToolBarImages::SetMirrorImages(FALSE);
        AfxGetApp()->m_pMainWnd = c.main ? static_cast<CWnd*>(&m_sheet) : savedMain;
        m_sheet.SetLayoutRTL(c.rtl);
        EXPECT_EQ(c.expected, g_globalUiData.isRTL) << "main " << c.main << " rtl " << c.rtl;
        EXPECT_EQ(c.expected, CLxToolBarImages::mirrorImages) << "main " << c.main << " rtl " << c.rtl;
    }
    // The application must not keep a pointer to m_sheet, which is destroyed with the fixture.
    AfxGetApp()->m_pMainWnd = savedMain;
    g_globalUiData.isRTL = FALSE;
    CLxToolBarImages::SetMirrorImages(FALSE);
}

TEST_F(LayoutFixture, PropertySheet_BackImagesStartEmptyBeforeTheLooksImagesLoad)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    // Two 25 x 25 images side by side, which act as leftovers from an earlier look.
    info.bmiHeader.biWidth = 50;
    info.bmiHeader.biHeight = 25;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP old = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    m_sheet.backImages.SetImageSize(CSize(25, 25));
    m_sheet.backImages.AddImage(old);
    ::DeleteObject(old);
    ASSERT_GT(m_sheet.backImages.GetCount(), 0);

    // The last argument selects image-based buttons, so SetLook has to load images into the list
    // that still holds the old ones.
    m_sheet.SetLook(CLxPropertySheet::LookAeroWizard, 100, TRUE, FALSE);
    const CSize size = m_sheet.backImages.GetImageSize();
    CLxToolBarImages fresh;
    fresh.SetImageSize(size);
    // Loads the same resource into an empty list of the same size. If SetLook had appended to the
    // leftovers, its count would be higher than this one.
    fresh.LoadById(CLxVisualManager::GetInstance()->GetPropertySheetImagesId(size.cx == 32));
    EXPECT_EQ(fresh.GetCount(), m_sheet.backImages.GetCount()) << "only the look's images";
}

TEST_F(LayoutFixture, PropertySheet_ResizedWizardPageGrowsOnlyWithTheSheet)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookWizard);
    m_sheet.EnableLayout(TRUE, nullptr, FALSE);
    CreateSheet();
    ASSERT_GT(m_sheet.pageHeaderHeight, 0);
    CPropertyPage* page = m_sheet.GetActivePage();
    ASSERT_NE(page, nullptr);
    const CRect before = ChildRect(*page);
    CRect window;
    m_sheet.GetWindowRect(&window);
    for (int step = 1; step <= 3; ++step) {
        // Each size is worked out from the first window size, so the growth does not add up: step
        // 3 makes the sheet 30 wider and 60 higher than at the start, and the page must match that
        // exactly.
        m_sheet.SetWindowPos(nullptr, 0, 0, window.Width() + 10 * step, window.Height() + 20 * step,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpSheetMessages();
        const CRect after = ChildRect(*page);
        EXPECT_EQ(before.TopLeft(), after.TopLeft()) << "step " << step;
        EXPECT_EQ(before.Width() + 10 * step, after.Width()) << "step " << step;
        EXPECT_EQ(before.Height() + 20 * step, after.Height()) << "step " << step;
    }
}

// Every page of a resized wizard has the first page's size: a page shown after the resize takes the whole growth,
// and one shown again does not take it twice.
TEST_F(LayoutFixture, PropertySheet_ResizedWizardGrowsEveryPageAlike)
{
    m_sheet.EnableVisualManagerMode(TRUE);
    m_sheet.SetLook(CLxPropertySheet::LookWizard);
    m_sheet.EnableLayout(TRUE, nullptr, FALSE);
    CreateSheet();
    CPropertyPage* first = m_sheet.GetActivePage();
    ASSERT_NE(first, nullptr);
    const CRect before = ChildRect(*first);
    CRect window;
    m_sheet.GetWindowRect(&window);
    enum Action { resize, next, back };
    struct Step {
        Action action;
        CSize growth; // of the sheet against its first size, for a resize
        int page;     // active afterwards
    };
    // Covers a page first shown after a resize, a page shown again, two resizes before page 2 is
    // first seen, and a resize to a smaller growth while page 1 is active.
    const Step steps[] = {{resize, CSize(10, 20), 0}, {next, CSize(), 1},       {back, CSize(), 0},
                          {resize, CSize(30, 40), 0}, {next, CSize(), 1},       {next, CSize(), 2},
                          {back, CSize(), 1},         {resize, CSize(5, 8), 1}, {back, CSize(), 0}};
    // Keeps the last resize's growth across page changes: after the resize by (10, 20), the page
    // reached with Next must be 10 wider and 20 higher than the first page was.
    CSize growth;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.action == resize) {
            growth = step.growth;
            m_sheet.SetWindowPos(nullptr, 0, 0, window.Width() + growth.cx, window.Height() + growth.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            CWnd* button = m_sheet.GetDlgItem(step.action == next ? ID_WIZNEXT : ID_WIZBACK);
            ASSERT_NE(nullptr, button) << "step " << i;
            // Clicks the real wizard button, so the page change takes the same path as a user's
            // click.
            button->SendMessage(BM_CLICK);
        }
        PumpSheetMessages();
        ASSERT_EQ(step.page, m_sheet.GetActiveIndex()) << "step " << i;
        const CRect rect = ChildRect(*m_sheet.GetActivePage());
        EXPECT_EQ(before.TopLeft(), rect.TopLeft()) << "step " << i;
        EXPECT_EQ(before.Width() + growth.cx, rect.Width()) << "step " << i;
        EXPECT_EQ(before.Height() + growth.cy, rect.Height()) << "step " << i;
    }
}

TEST_F(LayoutFixture, PropertyPage_LayoutLeavesOutTheSheetsHeaderAndNavigation)
{
    struct Case {
        int look;
        int header;
    };
    const Case cases[] = {
        {CLxPropertySheet::LookTabs, 0},  {CLxPropertySheet::LookTabs, 16}, {CLxPropertySheet::LookTree, 0},
        {CLxPropertySheet::LookTree, 16}, {CLxPropertySheet::LookList, 12},
    };
    for (const Case& c : cases) {
        // Declared before the sheet, so the page outlives the sheet that points to it.
        CLxPropertyPage page(kSheetPageFirst);
        CLxPropertySheet sheet;
        sheet.SetLook(c.look, 120);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(&m_main)) << c.look;
        PumpSheetMessages();
        // Set once the sheet exists, so the page's own size is unaffected and the layout below has
        // to subtract the header itself.
        sheet.pageHeaderHeight = c.header;
        const BOOL tabs = c.look == CLxPropertySheet::LookTabs;
        const int navigation = sheet.GetNavigationWidth();
        // A navigation area is expected for the tree and list looks and not for tabs.
        EXPECT_EQ(navigation > 0, !tabs) << c.look;
        CRect client;
        page.GetClientRect(&client);
        CLxStaticLayout layout;
        ASSERT_TRUE(layout.Create(&page));
        CRect host;
        layout.GetHostRect(host);
        // The header comes off the top, and off the bottom too outside the plain tabs; the navigation off the left.
        const int height = client.Height() - c.header - (tabs ? 0 : c.header);
        // With a header of 16 the host is 16 lower than the client area under tabs but 32 lower
        // under the tree look; the list look with 12 loses 24.
        EXPECT_EQ(host, CRect(0, 0, client.Width() - navigation, height)) << c.look << " header " << c.header;
        // The minimum size still holds.
        layout.SetMinSize(CSize(client.Width() + 50, 0));
        layout.GetHostRect(host);
        EXPECT_EQ(host, CRect(0, 0, client.Width() + 50, height)) << c.look << " header " << c.header;
        sheet.DestroyWindow();
    }
}

} // namespace
