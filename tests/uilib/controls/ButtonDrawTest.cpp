// What the library buttons, statics and links draw, plain and through the visual manager.
#include "tests/TestSurface.h"
#include "ControlsDialog.h"
#include "ControlsTestResource.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A 16x16 icon: a red square with a blue centre; the caller destroys it.
HICON MakeTestIcon()
{
    BITMAPINFO bmi = {};
    // A positive height stores the rows bottom up. The picture is the same upside down, since rows
    // 5 to 10 of 16 are its middle, so the loop below need not care.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, 16, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP color = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    // Pixels are 0xAARRGGBB here, unlike a COLORREF, which has red in the low byte. The centre is
    // 6 by 6, which gives 36 blue and 220 red pixels, the numbers the tests count.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] = (x >= 5 && x < 11 && y >= 5 && y < 11) ? 0xFF0000FF : 0xFFFF0000;
    // The mask is created with undefined content. Filling it with black sets every bit to 0, which
    // makes the whole icon opaque.
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, mask);
    ::PatBlt(dc, 0, 0, 16, 16, BLACKNESS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    // The icon gets copies of both bitmaps, so they are deleted here and only the icon is left for
    // the caller.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return icon;
}

// A square 32-bit bitmap of one colour; the caller deletes it.
HBITMAP MakeSquareBitmap(int side, COLORREF color)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), side, side, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    // Swaps red and blue from COLORREF order to the order of a 32-bit DIB: RGB(255, 0, 0) is
    // 0x000000FF and becomes 0xFFFF0000. The top byte makes the pixel opaque.
    const DWORD pixel = 0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    // Rows of 32-bit pixels need no padding, so the picture can be filled as one run of side *
    // side values.
    std::fill(pixels, pixels + side * side, pixel);
    return bitmap;
}

// A square icon of one colour; the caller destroys it.
HICON MakeSquareIcon(int side, COLORREF color)
{
    HBITMAP bitmap = MakeSquareBitmap(side, color);
    // As in MakeTestIcon, the mask is cleared to zero bits so that no pixel of the colour bitmap
    // is masked out.
    HBITMAP mask = ::CreateBitmap(side, side, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, mask);
    ::PatBlt(dc, 0, 0, side, side, BLACKNESS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ICONINFO info = {TRUE, 0, 0, mask, bitmap};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(bitmap);
    ::DeleteObject(mask);
    return icon;
}

// The child's window rectangle in the parent's client coordinates. Most tests use only its width
// and height, to make a surface of the control's size.
CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

// Prints one control into the surface with its top-left corner at the origin given.
void PrintChildAt(HWND child, TestSurface& surface, CPoint origin)
{
    // The surface's earlier origin is kept and put back, so that later pixel reads and drawings
    // are not shifted.
    POINT previous;
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), origin.x, origin.y, &previous);
    ::SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), previous.x, previous.y, nullptr);
}

// One control on its dialog's background, printed into a surface of its own size at the origin.
void PrintAlone(CWnd& parent, HWND child, TestSurface& surface)
{
    CRect rect;
    ::GetWindowRect(child, rect);
    // With the origin moved by minus this position, the parent paints the piece of background that
    // lies under the child. For a child at (30, 40) the parent's point (30, 40) lands on (0, 0).
    // The background comes first because a control may leave parts of it showing.
    parent.ScreenToClient(rect);
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), -rect.left, -rect.top, nullptr);
    ::SendMessageW(parent.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), 0);
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), 0, 0, nullptr);
    // A static that paints itself does so only on WM_PAINT: draw it the same way here.
    auto* lxStatic = DYNAMIC_DOWNCAST(CLxStatic, CWnd::FromHandlePermanent(child));
    // The pointer is null both for a control of another class and for one without a permanent
    // window object; these are printed by message like any other control.
    if (lxStatic != nullptr && lxStatic->IsSelfPainted())
        lxStatic->OnDraw(&surface.Dc());
    else
        PrintChildAt(child, surface, CPoint(0, 0));
}

// The dialog's background and every visible control, each printed alone and copied to its place at `at`.
void PrintDialog(CWnd& dialog, TestSurface& surface, CPoint at)
{
    CRect client;
    dialog.GetClientRect(client);
    // The background is painted on a surface of its own and then copied, so the erase handler
    // always draws from (0, 0) wherever the copy goes.
    TestSurface background(client.Width(), client.Height());
    ::SendMessageW(dialog.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(background.Dc().GetSafeHdc()), 0);
    ::BitBlt(surface.Dc().GetSafeHdc(), at.x, at.y, client.Width(), client.Height(), background.Dc().GetSafeHdc(), 0,
             0, SRCCOPY);
    HWND first = ::GetWindow(dialog.m_hWnd, GW_CHILD);
    // Starts at the bottom of the Z order and walks up, so that where controls overlap the upper
    // one is copied last and covers the lower. A dialog without children skips the loop.
    for (HWND child = first != nullptr ? ::GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect rect;
        ::GetWindowRect(child, rect);
        dialog.ScreenToClient(rect);
        // With a surface to itself, a control cannot paint over its neighbours: whatever goes
        // beyond its rectangle is lost.
        TestSurface alone(rect.Width(), rect.Height());
        PrintAlone(dialog, child, alone);
        ::BitBlt(surface.Dc().GetSafeHdc(), at.x + rect.left, at.y + rect.top, rect.Width(), rect.Height(),
                 alone.Dc().GetSafeHdc(), 0, 0, SRCCOPY);
    }
}

// Counts exact matches only, so a blended pixel at the edge of a smoothed letter does not count.
// The right and bottom edges of the rectangle are excluded, and an empty rectangle gives 0.
int CountColor(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (surface.Color(x, y) == color)
                ++count;
    return count;
}

// Each test gets a new dialog, so what it sets on the controls ends with it. The values in
// g_globalUiData outlive the test and have to be put back by whoever changes them.
class ButtonDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
        PumpMessages(dlg.m_hWnd);
        CRect client;
        dlg.GetClientRect(client);
        width = client.Width();
        height = client.Height();
    }
    void TearDown() override
    {
        // Destroys the window while the control members are still alive, then handles the messages
        // that are left, so that none reaches the next test.
        dlg.DestroyWindow();
        PumpMessages(nullptr);
    }

    // Prints one control alone into a surface of its own size.
    void PrintOne(CWnd& control, TestSurface& surface)
    {
        PrintAlone(dlg, control.m_hWnd, surface);
    }

    CControlsDialog dlg;
    int width = 0;
    int height = 0;
};

} // namespace

TEST_F(ButtonDrawTest, PlainPushButtonWithoutTheme_DrawsRaisedEdgesAndSunkenWhenPressed)
{
    const GlobalUiData& ui = g_globalUiData;
    // Opts this button out of the Windows theme, whose pixels would depend on the system; the
    // plain drawing uses the colours checked below.
    dlg.push.noWindowsTheme = TRUE;
    CRect rect = ChildRect(dlg, dlg.push);
    TestSurface raised(rect.Width(), rect.Height());
    PrintOne(dlg.push, raised);
    // The edge is two pixels thick: highlight and dark shadow outside, light and shadow inside.
    // The face therefore starts at (2, 2), and (3, 3) is surely on it.
    EXPECT_EQ(ui.btnHighlightColor, raised.Color(0, 0));
    EXPECT_EQ(ui.darkShadowColor, raised.Color(rect.Width() - 1, rect.Height() - 1));
    EXPECT_EQ(ui.lightColor, raised.Color(1, 1));
    EXPECT_EQ(ui.btnShadowColor, raised.Color(rect.Width() - 2, rect.Height() - 2));
    EXPECT_EQ(ui.btnFaceColor, raised.Color(3, 3));
    // Leaves out the two edge pixels on each side, so that only the caption can supply the text
    // colour. The bound is low because the number of pixels depends on the font.
    EXPECT_GT(CountColor(raised, CRect(2, 2, rect.Width() - 2, rect.Height() - 2), ui.btnTextColor), 10)
        << "the caption is drawn in the button text colour";

    // The pressed look is set directly through the flags, without any mouse input. The light and
    // dark outer edges then change places.
    dlg.push.pushed = dlg.push.hot = TRUE;
    TestSurface sunken(rect.Width(), rect.Height());
    PrintOne(dlg.push, sunken);
    EXPECT_EQ(ui.darkShadowColor, sunken.Color(0, 0));
    EXPECT_EQ(ui.btnHighlightColor, sunken.Color(rect.Width() - 1, rect.Height() - 1));
}

TEST_F(ButtonDrawTest, PressedContent_MovesByPressedOffsetOnlyWithoutWindowsTheme)
{
    // Finds the leftmost column that holds the text colour by scanning column by column, and gives
    // -1 when there is none. The outer 5 pixels are skipped so that edge colours are not taken for
    // text.
    auto textLeft = [](const TestSurface& s, COLORREF color) {
        for (int x = 5; x < s.Width() - 5; ++x)
            for (int y = 5; y < s.Height() - 5; ++y)
                if (s.Color(x, y) == color)
                    return x;
        return -1;
    };
    CRect rect = ChildRect(dlg, dlg.push);
    COLORREF text = g_globalUiData.btnTextColor;
    for (BOOL noTheme : {FALSE, TRUE}) {
        SCOPED_TRACE(noTheme);
        dlg.push.noWindowsTheme = noTheme;
        // The same button serves both rounds, so the pressed state of the round before has to be
        // cleared first.
        dlg.push.pushed = dlg.push.hot = FALSE;
        TestSurface up(rect.Width(), rect.Height());
        PrintOne(dlg.push, up);
        dlg.push.pushed = dlg.push.hot = TRUE;
        TestSurface down(rect.Width(), rect.Height());
        PrintOne(dlg.push, down);
        int moved = textLeft(down, text) - textLeft(up, text);
        // The theme is used only when the class-wide switch is on and this button has not opted
        // out. With the theme pressed text stays put; without it the text rectangle loses 2 pixels
        // on the left, and its centre moves by half of that.
        if (CLxButton::useWindowsTheme && !noTheme)
            EXPECT_EQ(0, moved);
        else
            EXPECT_EQ(1, moved) << "the left edge moves by 2, so centred text moves by 1";
    }
}

TEST_F(ButtonDrawTest, VisualManagerMode_PushButtonFaceComesFromTheLook)
{
    const GlobalUiData& ui = g_globalUiData;
    // Switches the control to drawing through the visual manager, the same message that a whole
    // dialog can be sent.
    dlg.defPush.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    // Puts the focus on another control, so that the button is drawn without it and the sampled
    // pixels show only frame, edge and face.
    dlg.check.SetFocus();
    CRect rect = ChildRect(dlg, dlg.defPush);
    TestSurface surface(rect.Width(), rect.Height());
    PrintOne(dlg.defPush, surface);
    // The three samples go inwards: the frame of a default button at 0, the raised edge at 1 and,
    // past all the edges, the face at 4.
    EXPECT_EQ(ui.barDarkShadowColor, surface.Color(0, 0)) << "default frame";
    EXPECT_EQ(ui.barLightColor, surface.Color(1, 1)) << "raised outer edge inside the frame";
    EXPECT_EQ(ui.barFaceColor, surface.Color(4, 4));
}

TEST_F(ButtonDrawTest, CheckBox_DrawsBoxThenTextAfterGap_AndCheckChangesOnlyTheBox)
{
    CRect rect = ChildRect(dlg, dlg.check);
    TestSurface unchecked(rect.Width(), rect.Height());
    PrintOne(dlg.check, unchecked);
    dlg.check.SendMessage(BM_SETCHECK, BST_CHECKED);
    TestSurface checked(rect.Width(), rect.Height());
    PrintOne(dlg.check, checked);

    // The box takes the width of the system's menu check mark and one pixel more; everything to
    // the right of it counts as text area.
    int boxWidth = ::GetSystemMetrics(SM_CXMENUCHECK) + 1;
    int differentInBox = 0, differentInText = 0;
    // Compares the two drawings pixel by pixel. The conditional names one of the two counters, so
    // the increment goes to the box or to the text by the column.
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            if (unchecked.Color(x, y) != checked.Color(x, y))
                ++(x < boxWidth ? differentInBox : differentInText);
    EXPECT_GT(differentInBox, 3) << "the check mark appears in the box";
    EXPECT_EQ(0, differentInText);
    // Starts 2 pixels after the box, where the text begins, so that the check mark itself cannot
    // satisfy the count.
    EXPECT_GT(CountColor(checked, CRect(boxWidth + 2, 0, rect.Width(), rect.Height()), g_globalUiData.btnTextColor), 5);
    EXPECT_EQ(g_globalUiData.windowColor, unchecked.Color(boxWidth / 2, rect.Height() / 2)) << "box interior";
}

TEST_F(ButtonDrawTest, RadioCheckedByCheckDlgButton_DrawsItsDotPlainAndInVisualManagerMode)
{
    // The plain drawing runs first; the message in the loop then switches the same radio button to
    // the visual manager.
    const BOOL modes[] = {FALSE, TRUE};
    for (BOOL visualManager : modes) {
        dlg.radios[0].SendMessage(LXM_ONSETCONTROLVMMODE, visualManager);
        ::CheckDlgButton(dlg.m_hWnd, IDC_RADIO_ONE, BST_UNCHECKED);
        CRect rect = ChildRect(dlg, dlg.radios[0]);
        TestSurface unchecked(rect.Width(), rect.Height());
        PrintOne(dlg.radios[0], unchecked);
        ::CheckDlgButton(dlg.m_hWnd, IDC_RADIO_ONE, BST_CHECKED);
        // Makes sure that the button holds the checked state before its pixels are judged, so that
        // a failure further down concerns the drawing alone.
        ASSERT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dlg.m_hWnd, IDC_RADIO_ONE));
        TestSurface checked(rect.Width(), rect.Height());
        PrintOne(dlg.radios[0], checked);

        int boxWidth = ::GetSystemMetrics(SM_CXMENUCHECK) + 1;
        int differentInBox = 0;
        // Each comparison adds 0 or 1, so the sum is the number of pixels in the box that the dot
        // changed.
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < boxWidth; ++x)
                differentInBox += unchecked.Color(x, y) != checked.Color(x, y);
        EXPECT_GT(differentInBox, 3) << "visual-manager mode " << visualManager << ": the dot appears";
        if (visualManager) {
            // Samples the middle of the box, where the dot must be. The colour is checked only in
            // visual-manager mode, where the look decides it.
            EXPECT_EQ(g_globalUiData.barShadowColor, checked.Color(boxWidth / 2, rect.Height() / 2))
                << "the base look's dot";
        }
    }
}

TEST_F(ButtonDrawTest, MultilinePushButton_WrapsTextAlignedByAlignment)
{
    enum class Side { Left, Centre, Right };
    struct Case {
        ButtonAlignment alignment;
        Side side;
    };
    const Case cases[] = {
        {ButtonAlignLeft, Side::Left}, {ButtonAlignRight, Side::Right}, {ButtonAlignCenter, Side::Centre}};
    dlg.multiline.noWindowsTheme = TRUE;
    // The explicit line break gives two lines whatever the width of the button.
    dlg.multiline.SetWindowText(L"Two\nlines");
    CRect rect = ChildRect(dlg, dlg.multiline);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        dlg.multiline.alignment = c.alignment;
        TestSurface surface(rect.Width(), rect.Height());
        PrintOne(dlg.multiline, surface);
        // Starts with first beyond the right edge and last at -1. If no text pixel is found they
        // keep this order, and the assertion after the loop stops the test before the gaps are
        // computed.
        int first = rect.Width();
        int last = -1;
        // Skips the two edge pixels, whose colours could be the same as the text colour.
        for (int y = 2; y < rect.Height() - 2; ++y)
            for (int x = 2; x < rect.Width() - 2; ++x)
                if (surface.Color(x, y) == g_globalUiData.btnTextColor) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, first) << "the caption is drawn";
        int leftGap = first;
        // The number of free columns to the right: with a width of 100 and the last text column at
        // 89 it is 10.
        int rightGap = rect.Width() - 1 - last;
        // Centred text may be 3 pixels off, because letters do not fill their cells evenly. For
        // the two sides the gap opposite must be larger by more than the same 3 pixels, so a
        // centred caption cannot pass as left or right.
        if (c.side == Side::Centre)
            EXPECT_LE(std::abs(leftGap - rightGap), 3) << leftGap << " / " << rightGap;
        else if (c.side == Side::Left)
            EXPECT_LT(leftGap + 3, rightGap);
        else
            EXPECT_LT(rightGap + 3, leftGap);
    }
}

TEST_F(ButtonDrawTest, DisabledPushButton_DrawsGreyTextWithShadow)
{
    dlg.push.EnableWindow(FALSE);
    CRect rect = ChildRect(dlg, dlg.push);
    TestSurface surface(rect.Width(), rect.Height());
    PrintOne(dlg.push, surface);
    // Cuts off the edges, because the highlight colour also occurs there and would be counted as
    // embossed text.
    CRect inner(3, 3, rect.Width() - 3, rect.Height() - 3);
    EXPECT_GT(CountColor(surface, inner, ::GetSysColor(COLOR_GRAYTEXT)), 5);
    // No pixel may keep the normal text colour: disabled text is drawn in other colours, not on
    // top of the normal caption.
    EXPECT_EQ(0, CountColor(surface, inner, g_globalUiData.btnTextColor));
    EXPECT_GT(CountColor(surface, inner, g_globalUiData.btnHighlightColor), 5) << "embossed shadow text";
}

TEST_F(ButtonDrawTest, ImageButton_DrawsIconLeftOfText_AndBmGetImageGivesNewIcon)
{
    HICON icon = MakeTestIcon();
    // With FALSE the icon stays the test's own, and it is destroyed at the end.
    dlg.imagePush.SetImage(icon, FALSE);
    EXPECT_EQ(CSize(16, 16), dlg.imagePush.imageSize);
    CRect rect = ChildRect(dlg, dlg.imagePush);
    TestSurface surface(rect.Width(), rect.Height());
    PrintOne(dlg.imagePush, surface);
    // Counts in the left half only, so the full number of pixels proves both that the icon is
    // complete and that it stands left of the text.
    int blue = CountColor(surface, CRect(0, 0, rect.Width() / 2, rect.Height()), RGB(0, 0, 255));
    int red = CountColor(surface, CRect(0, 0, rect.Width() / 2, rect.Height()), RGB(255, 0, 0));
    // The exact counts of the test icon, 6 * 6 blue and the rest of 16 * 16 red, show that it is
    // drawn unscaled and not covered.
    EXPECT_EQ(36, blue);
    EXPECT_EQ(256 - 36, red);

    // Two requests must give two different handles. Each is a new icon that belongs to the caller,
    // so both are destroyed here.
    HICON first = reinterpret_cast<HICON>(dlg.imagePush.SendMessage(BM_GETIMAGE, IMAGE_ICON));
    HICON second = reinterpret_cast<HICON>(dlg.imagePush.SendMessage(BM_GETIMAGE, IMAGE_ICON));
    EXPECT_NE(nullptr, first);
    EXPECT_NE(first, second);
    ::DestroyIcon(first);
    ::DestroyIcon(second);
    ::DestroyIcon(icon);
}

// Every loaded icon gives its size to the image layout, the last one winning; of bitmaps the normal one does, and
// after it each strip scaled for the DPI.
TEST_F(ButtonDrawTest, LoadedImages_SetTheImageSizeInLoadingOrder)
{
    CLxButton& button = dlg.imagePush;
    // The second argument is TRUE here and the new handles are not kept, so this test destroys
    // none of them itself.
    button.SetImage(MakeSquareIcon(16, RGB(255, 0, 0)), TRUE, MakeSquareIcon(24, RGB(0, 255, 0)));
    EXPECT_EQ(CSize(24, 24), button.imageSize) << "icons: the hot one is loaded last";
    // Without a hot icon the order is normal, then disabled, so the size goes from 16 to 20.
    button.SetImage(MakeSquareIcon(16, RGB(255, 0, 0)), TRUE, nullptr, MakeSquareIcon(20, RGB(0, 0, 255)));
    EXPECT_EQ(CSize(20, 20), button.imageSize) << "icons: the disabled one is loaded last";
    button.SetImage(MakeSquareBitmap(16, RGB(255, 0, 0)), TRUE, MakeSquareBitmap(24, RGB(0, 255, 0)));
    EXPECT_EQ(CSize(16, 16), button.imageSize) << "bitmaps unscaled: the normal one's size";

    GlobalUiData& g = g_globalUiData;
    // The global scale is saved and put back before the final checks, so that later tests do not
    // run at double size.
    const double scale = g.dpiScale;
    const BOOL scaling = g.dpiScalingEnabled;
    g.dpiScale = 2.0;
    g.dpiScalingEnabled = TRUE;
    button.imagesScaled = TRUE;
    // At scale 2 the normal bitmap becomes 32 and the hot one 40. The hot one is scaled last, so
    // 40 is left, although unscaled bitmaps keep the size of the normal one.
    button.SetImage(MakeSquareBitmap(16, RGB(255, 0, 0)), TRUE, MakeSquareBitmap(20, RGB(0, 255, 0)));
    const CSize scaledBitmaps = button.imageSize;
    button.SetImage(MakeSquareIcon(16, RGB(255, 0, 0)), TRUE, MakeSquareIcon(24, RGB(0, 255, 0)), nullptr, TRUE);
    // The sizes are copied before the globals change back; the icons give 24 * 2 = 48.
    const CSize scaledIcons = button.imageSize;
    g.dpiScale = scale;
    g.dpiScalingEnabled = scaling;
    EXPECT_EQ(CSize(40, 40), scaledBitmaps) << "bitmaps scaled: the last scaled strip's size";
    EXPECT_EQ(CSize(48, 48), scaledIcons) << "icons scaled: the last scaled strip's size";
}

TEST_F(ButtonDrawTest, SizeToContent_CountsImageTextAndMargins)
{
    HICON icon = MakeTestIcon();
    dlg.imagePush.SetImage(icon, TRUE);
    // With TRUE the size is only worked out and the window stays as it is; the call without
    // arguments further down resizes it.
    CSize size = dlg.imagePush.SizeToContent(TRUE);
    CClientDC dc(&dlg.imagePush);
    // Measures with the font the button itself uses, since another font would give another width.
    HGDIOBJ previous = dlg.imagePush.SelectFont(&dc);
    CSize text = dc.GetTextExtent(CString(L"Image"));
    ::SelectObject(dc.GetSafeHdc(), previous);
    // The width is text, image and 20 pixels of spacing; the height is the taller of text and
    // image plus 10. A caption of 30 by 13 would give 66 by 26.
    EXPECT_EQ(text.cx + 16 + 10 + 10, size.cx);
    EXPECT_EQ(std::max<int>(16, text.cy) + 10, size.cy);
    dlg.imagePush.SizeToContent();
    CRect window;
    dlg.imagePush.GetWindowRect(window);
    EXPECT_EQ(size, window.Size());
}

TEST_F(ButtonDrawTest, Links_DrawUnderlinedTextInTheLooksLinkColour)
{
    // Colours of their own, so that a pixel names the colour it came from.
    GlobalUiData& ui = g_globalUiData;
    // These global colours are put back at the end of the test. The checks between are all
    // EXPECTs, which do not leave the function; an ASSERT that failed there would leave the
    // changed colours to later tests.
    const COLORREF savedLink = ui.linkColor, savedHover = ui.linkAltColor, savedGray = ui.grayTextColor;
    ui.linkColor = RGB(0, 100, 50);
    ui.linkAltColor = RGB(150, 0, 90);
    ui.grayTextColor = RGB(120, 110, 100);
    // The value -1 stands for no colour of its own, in which case the link takes the look's
    // colour, as the rows below expect.
    const COLORREF none = (COLORREF)-1, ownLink = RGB(200, 100, 0), ownHover = RGB(0, 0, 200);
    struct Case
    {
        BOOL hover;
        COLORREF link, hoverColor;
        BOOL enabled;
        COLORREF expected;
    };
    // The rows copy the global colours, so the table must come after they have been changed.
    const Case cases[] = {
        {FALSE, none, none, TRUE, ui.linkColor},      {TRUE, none, none, TRUE, ui.linkAltColor},
        {FALSE, ownLink, ownHover, TRUE, ownLink},     {TRUE, ownLink, ownHover, TRUE, ownHover},
        {FALSE, none, none, FALSE, ui.grayTextColor},
    };
    const COLORREF all[] = {ui.linkColor, ui.linkAltColor, ownLink, ownHover, ui.grayTextColor};
    CRect rect = ChildRect(dlg, dlg.web);
    const CRect whole(0, 0, rect.Width(), rect.Height());
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the difference of the addresses is
        // the row's index.
        SCOPED_TRACE(&c - cases);
        dlg.web.SetCustomColors(c.link, c.hoverColor);
        // Sets the hover state directly, so that the result does not depend on where the mouse is.
        dlg.web.mouseOver = c.hover;
        dlg.web.EnableWindow(c.enabled);
        TestSurface surface(rect.Width(), rect.Height());
        PrintOne(dlg.web, surface);
        EXPECT_GT(CountColor(surface, whole, c.expected), 20);
        // No other link colour may appear, so text and underline must both have changed. This
        // needs the five colours to differ from one another.
        for (COLORREF other : all) {
            if (other != c.expected) {
                EXPECT_EQ(0, CountColor(surface, whole, other)) << std::hex << other;
            }
        }
        // Looks for the longest horizontal run of the expected colour; each other pixel sets the
        // run back to 0. The strokes of letters give only short runs, so one of more than 40
        // pixels must be the underline.
        int longestRun = 0;
        for (int y = 0; y < rect.Height(); ++y) {
            int run = 0;
            for (int x = 0; x < rect.Width(); ++x) {
                run = surface.Color(x, y) == c.expected ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        EXPECT_GT(longestRun, 40) << "the underline is one long run";
        EXPECT_EQ(0, CountColor(surface, whole, ui.btnShadowColor)) << "no border";
    }
    dlg.web.EnableWindow(TRUE);
    dlg.web.mouseOver = FALSE;
    ui.linkColor = savedLink;
    ui.linkAltColor = savedHover;
    ui.grayTextColor = savedGray;
}

TEST_F(ButtonDrawTest, Statics_PaintThemselvesOnlyWithStylingOrColour)
{
    EXPECT_FALSE(dlg.text.IsSelfPainted());
    // Setting a text colour is enough to make the static draw itself, with no visual manager
    // involved.
    dlg.text.textColor = RGB(200, 0, 0);
    EXPECT_TRUE(dlg.text.IsSelfPainted());
    CRect rect = ChildRect(dlg, dlg.text);
    TestSurface surface(rect.Width(), rect.Height());
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), -rect.left, -rect.top, nullptr);
    ::SendMessageW(dlg.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), 0);
    ::SetViewportOrgEx(surface.Dc().GetSafeHdc(), 0, 0, nullptr);
    // A static that paints itself draws only in its paint handler, so OnDraw is called directly,
    // on the dialog's background prepared above.
    dlg.text.OnDraw(&surface.Dc());
    EXPECT_GT(CountColor(surface, CRect(0, 0, rect.Width(), rect.Height()), RGB(200, 0, 0)), 10);

    // Of these three, only the icon takes over its painting in visual-manager mode; the etched
    // line and the frame are left to Windows.
    dlg.etched.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    dlg.frame.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    dlg.icon.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    EXPECT_FALSE(dlg.etched.IsSelfPainted());
    EXPECT_FALSE(dlg.frame.IsSelfPainted());
    EXPECT_TRUE(dlg.icon.IsSelfPainted());
    // The type decides whether a static can take over its painting: right-aligned text counts, a
    // bitmap does not.
    EXPECT_FALSE(CLxStatic::IsTextOrIconType(SS_BITMAP));
    EXPECT_TRUE(CLxStatic::IsTextOrIconType(SS_RIGHT));
}

TEST_F(ButtonDrawTest, Dialog_AllControlKindsInTheirStates_WritesPng)
{
    HICON icon = MakeTestIcon();
    dlg.imagePush.SetImage(icon, TRUE);
    dlg.pushLike.SetMenuImage(GlyphArrowDown);
    dlg.icon.SetIcon(::LoadIcon(nullptr, IDI_INFORMATION));
    dlg.check.SendMessage(BM_SETCHECK, BST_CHECKED);
    dlg.threeState.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    dlg.radios[1].SendMessage(BM_SETCHECK, BST_CHECKED);
    dlg.pushLike.SendMessage(BM_SETCHECK, BST_CHECKED);
    // Puts the controls into different states, pressed, disabled, checked and indeterminate, so
    // that one picture shows them together.
    dlg.push.pushed = dlg.push.hot = TRUE;
    dlg.multiline.EnableWindow(FALSE);
    dlg.mail.SetCustomColors(RGB(0, 0, 192), RGB(192, 0, 0));
    dlg.text.textColor = RGB(0, 96, 0);

    // Room for two copies of the dialog with a strip of 4 pixels between them: with a height of
    // 200 the second starts at 204. The magenta background marks what has not been painted.
    TestSurface surface(width, height * 2 + 4, RGB(255, 0, 255));
    PrintDialog(dlg, surface, CPoint(0, 0));
    // Switches the controls only after the plain copy is finished; the states set above stay, so
    // the two copies can be compared.
    dlg.SendMessageToDescendants(LXM_ONSETCONTROLVMMODE, TRUE);
    PrintDialog(dlg, surface, CPoint(0, height + 4));
    EXPECT_TRUE(surface.SavePng("dialog_plain_and_visual_manager"));
    EXPECT_EQ(0, CountColor(surface, CRect(0, 0, width, height), RGB(255, 0, 255))) << "the dialog covers its area";
}

namespace {

// A look that records the box it is asked to draw and the check-mark scale set for the drawing.
class BoxRecordingLook : public CLxVisualManager {
    // The library creates the look from its runtime class, which needs the dynamic creation
    // declared here and implemented below.
    DECLARE_DYNCREATE(BoxRecordingLook)
public:
    // Records first and then lets the base class draw, so the recorded values are those in force
    // at the moment of drawing, before the button puts the scale back.
    void DrawCheckBox(CDC* dc, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled) override
    {
        boxes.push_back(rect);
        scaleFlags.push_back(scaledCheckMark);
        scales.push_back(checkMarkScale);
        CLxVisualManager::DrawCheckBox(dc, rect, state, highlighted, pressed, enabled);
    }
    // Static because the library makes the object itself; the test can clear and read the records
    // without a pointer to it.
    static std::vector<CRect> boxes;
    static std::vector<int> scaleFlags;
    static std::vector<double> scales;
};
IMPLEMENT_DYNCREATE(BoxRecordingLook, CLxVisualManager)
std::vector<CRect> BoxRecordingLook::boxes;
std::vector<int> BoxRecordingLook::scaleFlags;
std::vector<double> BoxRecordingLook::scales;

} // namespace

// A check box whose font is more than one and a half times the GUI font's height draws a box scaled by that ratio,
// with the look's check mark scaled for the drawing only.
TEST(ButtonBoxMetrics, LargeFontScalesBoxAboveOneAndHalfTimes)
{
    struct Case {
        double ratio;
        CSize box;
        int gap;
        BOOL scaled;
    };
    // The ratio must exceed 1.5, so 1.5 itself changes nothing. At 1.6 the box is 13 * 1.6 = 20.8,
    // cut to 20, less 2, which gives 18, and the gap is 2 * 1.6 = 3.2, cut to 3.
    const Case cases[] = {{1.0, {13, 13}, 2, FALSE}, {1.5, {13, 13}, 2, FALSE}, {1.6, {18, 18}, 3, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        CSize box(13, 13);
        int gap = 2;
        EXPECT_EQ(c.scaled, CLxButton::ScaleBoxForFont(c.ratio, box, gap));
        EXPECT_EQ(c.box, box);
        EXPECT_EQ(c.gap, gap);
    }

    // Installs the recording look for the rest of the test and takes it out again on every way
    // out. It is declared before the dialog, so the dialog is gone before the look is reset.
    struct LookScope {
        LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(BoxRecordingLook)); }
        ~LookScope() { CLxVisualManager::SetDefaultManager(nullptr); }
    } look;
    CControlsDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    CLxButton& check = dlg.check;
    check.visualManagerMode = TRUE;
    // Makes the control large enough for the bigger box.
    check.SetWindowPos(nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER);
    LOGFONT gui = {};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
    // The height is a divisor below, so zero has to be ruled out.
    ASSERT_NE(0, gui.lfHeight);
    const CSize base = CLxVisualManager::GetInstance()->GetCheckBoxSize();
    // Font heights of 1.25 and 2.5 times the GUI font's (the sign of the height does not count).
    for (int quarters : {5, 10}) {
        SCOPED_TRACE(quarters);
        LOGFONT big = gui;
        // Integer arithmetic: a GUI font height of -11 gives -11 * 5 / 4 = -13 and -11 * 10 / 4 =
        // -27.
        big.lfHeight = -std::abs(gui.lfHeight) * quarters / 4;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&big));
        check.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
        // Drops what earlier paints may have recorded, for example after the change of size, so
        // that the count below belongs to this print alone.
        BoxRecordingLook::boxes.clear();
        BoxRecordingLook::scaleFlags.clear();
        BoxRecordingLook::scales.clear();
        TestSurface surface(200, 60);
        PrintChildAt(check.m_hWnd, surface, CPoint(0, 0));
        ASSERT_EQ(1u, BoxRecordingLook::boxes.size());
        // Computed from the truncated height and not from the quarters, since the button sees only
        // the font: 27 / 11 is about 2.45, not 2.5.
        const double ratio = std::fabs(static_cast<double>(big.lfHeight) / gui.lfHeight);
        const bool scaled = ratio > 1.5;
        // The same rule as in the table above. With a box of 13 and a ratio of 2.45 each side is
        // 31 - 2 = 29; at or below 1.5 the look's own size is used.
        const CSize expected =
            scaled ? CSize(static_cast<int>(ratio * base.cx) - 2, static_cast<int>(ratio * base.cy) - 2) : base;
        EXPECT_EQ(expected, BoxRecordingLook::boxes[0].Size());
        EXPECT_EQ(scaled ? 1 : 0, BoxRecordingLook::scaleFlags[0]);
        EXPECT_DOUBLE_EQ(scaled ? ratio : 1.0, BoxRecordingLook::scales[0]);
        EXPECT_EQ(0, CLxVisualManager::GetInstance()->scaledCheckMark) << "the scale is for the drawing only";
        EXPECT_DOUBLE_EQ(1.0, CLxVisualManager::GetInstance()->checkMarkScale);
        // Takes the font away from the control before the local font is deleted at the end of the
        // round.
        check.SendMessage(WM_SETFONT, 0, FALSE);
    }
    // Closes the window before the look's scope ends, so the dialog does not outlive the look it
    // was drawn with.
    dlg.DestroyWindow();
}

TEST_F(ButtonDrawTest, TransparentCheckBox_TakesPlainPathWithoutBox)
{
    dlg.check.transparent = TRUE;
    dlg.check.noWindowsTheme = TRUE;
    // A checked box on this path is drawn like a pressed push button, which is why the dark edge
    // is expected at the top left.
    dlg.check.SendMessage(BM_SETCHECK, BST_CHECKED);
    CRect rect = ChildRect(dlg, dlg.check);
    TestSurface surface(rect.Width(), rect.Height());
    PrintOne(dlg.check, surface);
    EXPECT_EQ(g_globalUiData.darkShadowColor, surface.Color(0, 0)) << "border edges, sunken while checked";
    EXPECT_EQ(g_globalUiData.btnHighlightColor, surface.Color(rect.Width() - 1, rect.Height() - 1));
    int boxWidth = ::GetSystemMetrics(SM_CXMENUCHECK) + 1;
    // The window colour is what fills the inside of a check box, so finding none of it where the
    // box would stand shows that no box was drawn.
    EXPECT_EQ(0, CountColor(surface, CRect(2, 2, boxWidth, rect.Height() - 2), g_globalUiData.windowColor))
        << "no check box";
}

TEST_F(ButtonDrawTest, DisabledImage_UsesDisabledLookUnlessGreyDisabledIsOff)
{
    HICON icon = MakeTestIcon();
    dlg.imagePush.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    ICONINFO info = {};
    // The call succeeds only for a live icon. It also creates two bitmaps that the caller owns, so
    // they are deleted at once.
    ASSERT_TRUE(::GetIconInfo(icon, &info)) << "BM_SETIMAGE keeps the icon alive";
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    CRect rect = ChildRect(dlg, dlg.imagePush);
    // The left half holds the image, so the red pixels counted there are the icon's.
    CRect imageHalf(0, 0, rect.Width() / 2, rect.Height());
    dlg.imagePush.EnableWindow(FALSE);
    TestSurface greyed(rect.Width(), rect.Height());
    PrintOne(dlg.imagePush, greyed);
    // The normal icon has 256 - 36 = 220 pure red pixels; in the disabled look at least some of
    // them must have changed.
    EXPECT_LT(CountColor(greyed, imageHalf, RGB(255, 0, 0)), 220) << "the normal image in the disabled look";

    // With the flag off the button is still disabled, but image and text are drawn as if it were
    // enabled, hence the full 220.
    dlg.imagePush.greyDisabled = FALSE;
    TestSurface plain(rect.Width(), rect.Height());
    PrintOne(dlg.imagePush, plain);
    EXPECT_EQ(220, CountColor(plain, imageHalf, RGB(255, 0, 0)));
    EXPECT_GT(CountColor(plain, CRect(0, 0, rect.Width(), rect.Height()), g_globalUiData.btnTextColor), 5)
        << "normal text colour";
    ::DestroyIcon(icon);
}

TEST_F(ButtonDrawTest, NoteText_IsCountedBySizeToContent)
{
    // TRUE leaves the button at its present size, so both measurements start from the same window.
    CSize plain = dlg.push.SizeToContent(TRUE);
    dlg.push.noteText = L"A second line under the caption";
    CSize withNote = dlg.push.SizeToContent(TRUE);
    // The note adds a line below the caption, and as the longer text it also decides the width.
    EXPECT_GT(withNote.cy, plain.cy + 5);
    EXPECT_GT(withNote.cx, plain.cx);

    // The note is measured on one line, not wrapped at the button's present width.
    CClientDC dc(&dlg.push);
    // The note is measured in the button's own font, so that it can be compared with the button's
    // result.
    HGDIOBJ previous = dlg.push.SelectFont(&dc);
    int noteWidth = dc.GetTextExtent(dlg.push.noteText).cx;
    ::SelectObject(dc.GetSafeHdc(), previous);
    CRect client;
    dlg.push.GetClientRect(client);
    // If the note fitted the button as it is, a wrapped and an unwrapped measurement could not be
    // told apart.
    ASSERT_GT(noteWidth, client.Width()) << "the case needs a note wider than the button";
    // The margin counts on both sides of the note.
    EXPECT_GE(withNote.cx, noteWidth + 2 * dlg.push.GetImageHorzMargin());
}

// The note goes below the main text by the height the main text measures, nothing for an empty text.
TEST_F(ButtonDrawTest, NoteText_StartsBelowTheMainTextsMeasuredHeight)
{
    CLxButton& button = dlg.push;
    button.noteText = L"NOTE";
    button.noWindowsTheme = TRUE;
    // Remembers the original size, which is put back at the end of the test.
    CRect rect = ChildRect(dlg, button);
    button.SetWindowPos(nullptr, 0, 0, 200, 90, SWP_NOMOVE | SWP_NOZORDER);
    // Draws the button with the given caption and scans upwards from 4 pixels above the lower edge
    // for a row with text colour. The note is below the caption, so the row found is the note's
    // lowest; -1 means that no text was drawn.
    auto lowestTextRow = [&](const wchar_t* text) {
        button.SetWindowText(text);
        TestSurface surface(200, 90);
        PrintOne(button, surface);
        for (int y = 90 - 4; y >= 0; --y)
            if (CountColor(surface, CRect(4, y, 196, y + 1), g_globalUiData.btnTextColor) > 0)
                return y;
        return -1;
    };
    CClientDC dc(&button);
    // The caption of a button with a note is measured in the large font, not in the button's own.
    HGDIOBJ previous = dc.SelectObject(&g_globalUiData.largeFont);
    const int mainHeight = dc.GetTextExtent(CString(L"Main")).cy;
    const int emptyHeight = dc.GetTextExtent(CString()).cy;
    dc.SelectObject(previous);
    const int belowMain = lowestTextRow(L"Main");
    const int belowEmpty = lowestTextRow(L"");
    // Rules out the -1 of a drawing without text, which would make the difference below
    // meaningless.
    ASSERT_GT(belowMain, 0);
    ASSERT_GT(belowEmpty, 0);
    // The note is the same in both drawings, so its own height cancels out and only the shift
    // remains. If the caption measures 21 and the empty text 0, the note must be 21 rows lower.
    EXPECT_EQ(mainHeight - emptyHeight, belowMain - belowEmpty);
    button.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(ButtonDrawTest, AutoTooltip_ShownOnlyWhileTextDoesNotFit)
{
    dlg.push.autoTooltip = TRUE;
    dlg.push.SetWindowText(L"A caption far too long for this button");
    dlg.push.SendMessage(WM_SIZE, 0, 0);
    CRect rect = ChildRect(dlg, dlg.push);
    TestSurface surface(rect.Width(), rect.Height());
    // The fit is settled while the button is drawn: after this print the caption is the tooltip
    // and the pending flag is down.
    PrintOne(dlg.push, surface);
    EXPECT_EQ(CString(L"A caption far too long for this button"), dlg.push.toolTipText);
    EXPECT_FALSE(dlg.push.autoTooltipPending);

    // At 400 pixels the same caption fits, and the next print has to take the tooltip away again.
    // The new surface has the new width.
    dlg.push.SetWindowPos(nullptr, 0, 0, 400, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    TestSurface wide(400, rect.Height());
    PrintOne(dlg.push, wide);
    EXPECT_TRUE(dlg.push.toolTipText.IsEmpty()) << "after widening the tooltip is switched off";
}

TEST_F(ButtonDrawTest, ImagesFromResources_BitmapGreyIsTransparent_PngKeepsAlpha)
{
    struct Case {
        UINT id;
        const char* name;
    };
    const Case cases[] = {{IDB_TEST_IMAGE, "24-bit bitmap"}, {IDB_TEST_PNG, "32-bit PNG"}};
    CRect rect = ChildRect(dlg, dlg.imagePush);
    CRect imageHalf(0, 0, rect.Width() / 2, rect.Height());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.imagePush.SetImage(c.id);
        EXPECT_EQ(CSize(16, 16), dlg.imagePush.imageSize);
        TestSurface surface(rect.Width(), rect.Height());
        PrintOne(dlg.imagePush, surface);
        // The image has 36 yellow and 108 green pixels, together 144 or 12 by 12. The rest of its
        // 16 by 16 is a border 2 pixels wide that must not show.
        EXPECT_EQ(36, CountColor(surface, imageHalf, RGB(255, 255, 0)));
        EXPECT_EQ(108, CountColor(surface, imageHalf, RGB(0, 160, 0)));
        // Looks for the topmost green pixel, and in its row the leftmost; both loops stop as soon
        // as x is no longer negative.
        CPoint firstGreen(-1, -1);
        for (int y = 0; y < rect.Height() && firstGreen.x < 0; ++y)
            for (int x = 0; x < imageHalf.right && firstGreen.x < 0; ++x)
                if (surface.Color(x, y) == RGB(0, 160, 0))
                    firstGreen = CPoint(x, y);
        // The green starts 2 pixels inside the image, so the image begins 2 before it and ends 14
        // after: green at (12, 9) gives (10, 7, 26, 23).
        CRect image(firstGreen.x - 2, firstGreen.y - 2, firstGreen.x + 14, firstGreen.y + 14);
        EXPECT_EQ(0, CountColor(surface, image, RGB(192, 192, 192))) << "the image's border is transparent";
        // Black in the border would mean that transparent pixels had been copied as solid ones.
        EXPECT_EQ(0, CountColor(surface, image, RGB(0, 0, 0)));
    }
    // Resource 0 removes the image, its size and the list's content. The suffix keeps this a
    // resource number, since a plain 0 could also convert to a handle.
    dlg.imagePush.SetImage(0u);
    EXPECT_EQ(CSize(0, 0), dlg.imagePush.imageSize);
    EXPECT_EQ(0, dlg.imagePush.imgNormal.GetCount());
}

TEST_F(ButtonDrawTest, FaceColour_InVisualManagerModeFillsOrTintsTheLooksFace)
{
    dlg.push.SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
    dlg.push.faceColor = RGB(200, 220, 255);
    // Without the tint the colour replaces the look's face, and it reaches (1, 1), where the look
    // would otherwise draw its raised edge.
    dlg.push.faceTint = FALSE;
    // Keeps the focus off the button under test, so that no focus drawing gets into the sampled
    // pixels.
    dlg.check.SetFocus();
    CRect rect = ChildRect(dlg, dlg.push);
    TestSurface solid(rect.Width(), rect.Height());
    PrintOne(dlg.push, solid);
    EXPECT_EQ(RGB(200, 220, 255), solid.Color(1, 1));
    EXPECT_EQ(RGB(200, 220, 255), solid.Color(4, 4));

    dlg.push.faceTint = TRUE;
    TestSurface tinted(rect.Width(), rect.Height());
    PrintOne(dlg.push, tinted);
    COLORREF inside = tinted.Color(4, 4);
    // A tint is a mixture, so the pixel must be neither the look's own face nor the pure colour.
    // The exact mixture is not fixed here.
    EXPECT_NE(g_globalUiData.barFaceColor, inside) << "the face is tinted towards the colour";
    EXPECT_NE(RGB(200, 220, 255), inside);
}
