// Tests of how a ribbon button draws: the arrow after a two-line text, the application button's image place, the
// check mark of a checked menu item without an image, the scaling of small images in menus, and the hot parts of a
// split menu item.
#include "RibbonFixture.h"

#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonRecentFiles.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <vector>

namespace {

// Records the menu glyphs, check marks and selected-image fills that ribbon buttons ask for.
class ButtonRecordingLook : public CLxVisualManager {
    DECLARE_DYNCREATE(ButtonRecordingLook)
public:
    void DrawRibbonButtonImage(CDC*, CLxBaseRibbonElement*, int glyph, CRect rect) override
    {
        glyphs.push_back({glyph, rect});
    }
    void DrawMenuCheckMark(CDC*, CLxToolbarMenuButton* button, CRect rect, BOOL highlighted, BOOL radio) override
    {
        marks.push_back({rect, highlighted, radio, button != nullptr && button->m_radio});
    }
    struct Mark {
        CRect rect;
        BOOL highlighted;
        BOOL radio;
        BOOL buttonRadio;
    };
    static std::vector<std::pair<int, CRect>> glyphs;
    static std::vector<Mark> marks;
};
IMPLEMENT_DYNCREATE(ButtonRecordingLook, CLxVisualManager)
std::vector<std::pair<int, CRect>> ButtonRecordingLook::glyphs;
std::vector<ButtonRecordingLook::Mark> ButtonRecordingLook::marks;

struct LookScope {
    explicit LookScope(CRuntimeClass* look)
    {
        ButtonRecordingLook::glyphs.clear();
        ButtonRecordingLook::marks.clear();
        CLxVisualManager::SetDefaultManager(look);
    }
    ~LookScope() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager)); }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;
};

// Sets the DPI factor for a scope.
struct DpiScope {
    DpiScope(double scale, BOOL enabled)
    {
        g_globalUiData.dpiScale = scale;
        g_globalUiData.dpiScalingEnabled = enabled;
    }
    ~DpiScope()
    {
        g_globalUiData.dpiScale = savedScale;
        g_globalUiData.dpiScalingEnabled = savedEnabled;
    }
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;
    const double savedScale = g_globalUiData.dpiScale;
    const BOOL savedEnabled = g_globalUiData.dpiScalingEnabled;
};

// Records where and with which DPI switch the button is asked to draw its image.
class ImageRecordingButton : public CLxRibbonButton {
public:
    ImageRecordingButton() : CLxRibbonButton(0x9130, L"Item", 0, 0) {}
    void DrawImage(CDC*, BOOL large, CRect imageRect) override
    {
        calls.push_back({large, g_globalUiData.dpiScalingEnabled, imageRect});
    }
    struct Call {
        BOOL large;
        BOOL scaling;
        CRect rect;
    };
    std::vector<Call> calls;
};

class ImageRecordingMainButton : public CLxRibbonMainButton {
public:
    void DrawImage(CDC*, BOOL, CRect imageRect) override { rects.push_back(imageRect); }
    std::vector<CRect> rects;
};

// A menu bar that records the elements it is asked to make current.
class HighlightRecordingBar : public CLxRibbonPanelMenuBar {
public:
    HighlightRecordingBar() : CLxRibbonPanelMenuBar(nullptr, CLxRibbonElementArray(), TRUE) {}
    void OnHighlightElement(CLxBaseRibbonElement* element) override { highlighted.push_back(element); }
    std::vector<CLxBaseRibbonElement*> highlighted;
};

// A square icon of the side given, red in its left half and blue in its right half; the caller destroys it.
HICON MakeTwoColourIcon(int side = 32)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), side, side, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP color = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[y * side + x] = x < side / 2 ? 0xFFFF0000 : 0xFF0000FF;
    HBITMAP mask = ::CreateBitmap(side, side, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, mask);
    ::PatBlt(dc, 0, 0, side, side, BLACKNESS);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return icon;
}

} // namespace

// An enabled button's icon keeps its own left and right in a right-to-left device context: red stays on the left.
TEST(RibbonButtonDraw, AnIconIsNotMirroredInARightToLeftLayout)
{
    DpiScope dpi(1.0, FALSE);
    for (const DWORD layout : {DWORD(0), DWORD(LAYOUT_RTL)}) {
        SCOPED_TRACE(layout == 0 ? "left to right" : "right to left");
        CLxRibbonButton button(0x9131, L"Icon");
        button.icon = MakeTwoColourIcon();
        TestSurface surface(48, 48);
        ::SetLayout(surface.Dc().GetSafeHdc(), layout);
        // The image's place is the same seen from either side.
        button.DrawImage(&surface.Dc(), TRUE, CRect(8, 8, 40, 40));
        ::SetLayout(surface.Dc().GetSafeHdc(), 0);
        EXPECT_EQ(RGB(255, 0, 0), surface.Color(12, 24)) << "the icon's left half is not on the left";
        EXPECT_EQ(RGB(0, 0, 255), surface.Color(35, 24)) << "the icon's right half is not on the right";
        ::DestroyIcon(button.icon);
        button.icon = nullptr;
    }
}

// Above a DPI factor of 1.0 a disabled button draws an icon whose own size is not the scaled 48x48 from a strip of
// the unscaled 32x32: the image covers 32x32 pixels (and the disabled look's one-pixel shadow) at the place's
// top-left corner and leaves the rest of the place as it was; a 48x48 icon fills the place.
TEST(RibbonButtonDraw, ADisabledIconOfAnotherSizeIsDrawnAtTheUnscaledSize)
{
    DpiScope dpi(1.5, TRUE);
    for (const int own : {32, 64, 48}) {
        SCOPED_TRACE(own);
        CLxRibbonButton button(0x9132, L"Icon");
        button.icon = MakeTwoColourIcon(own);
        button.disabled = TRUE;
        const COLORREF paper = RGB(0, 128, 0);
        TestSurface surface(64, 64, paper);
        button.DrawImage(&surface.Dc(), TRUE, CRect(8, 8, 56, 56));
        ::DestroyIcon(button.icon);
        button.icon = nullptr;
        const int drawn = own == 48 ? 48 : 32;
        EXPECT_GT(surface.CountOtherThan(CRect(8, 8, 8 + drawn, 8 + drawn), paper), drawn * drawn / 2)
            << "no icon drawn";
        EXPECT_EQ(0, surface.CountOtherThan(CRect(9 + drawn, 8, 64, 64), paper)) << "drawn right of the strip's image";
        EXPECT_EQ(0, surface.CountOtherThan(CRect(8, 9 + drawn, 9 + drawn, 64), paper))
            << "drawn below the strip's image";
    }
}

// Only above a DPI factor of 1.0 does the arrow after a two-line text take glyph 13 and the second line move 4
// pixels up; a factor below 1.0, or any factor while scaling is off, keeps glyph 0 and the full line height.
TEST(RibbonButtonDraw, TwoLineArrowGlyphAndSecondLineFollowTheDpiFactor)
{
    TestCategory category;
    TestSurface surface(10, 10);
    CDC* dc = &surface.Dc();
    CFont* oldFont = dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    LookScope look(RUNTIME_CLASS(ButtonRecordingLook));
    HMENU menu = ::CreatePopupMenu();
    struct Case {
        double scale;
        BOOL enabled;
        int glyph;
        int shift;
    };
    for (const Case& c :
         {Case{0.75, TRUE, 0, 0}, Case{1.0, TRUE, 0, 0}, Case{1.5, TRUE, 13, 4}, Case{1.5, FALSE, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.enabled ? " on" : " off"));
        DpiScope dpi(c.scale, c.enabled);
        CLxRibbonButton button(0x9131, L"Paste Special", 0, 0);
        button.SetParentCategory(&category);
        button.SetMenu(menu, FALSE);
        button.CalcTextSize(dc);
        ASSERT_EQ(5, button.GetWrapPosition());
        button.rect = CRect(10, 4, 90, 120);
        ButtonRecordingLook::glyphs.clear();
        button.CalcMultiLineText(dc, TRUE);
        ASSERT_EQ(1u, ButtonRecordingLook::glyphs.size());
        EXPECT_EQ(c.glyph, ButtonRecordingLook::glyphs[0].first);
        const int secondLine = 4 + 6 + button.GetImageSize(TRUE).cy + dc->GetTextExtent(L"Paste Special").cy - c.shift;
        EXPECT_EQ(secondLine + 2, ButtonRecordingLook::glyphs[0].second.top);
    }
    ::DestroyMenu(menu);
    dc->SelectObject(oldFont);
}

// The text under a large image starts below the category's large image height, the height the button was measured
// for, even when the button's own large image (an icon, 48 pixels at a factor of 1.5) is taller: the arrow under a
// one-line text sits 6 + 32 + 2 + one line below the button's top in both cases.
TEST(RibbonButtonDraw, TextUnderALargeImageFollowsTheCategorysImageHeight)
{
    TestCategory category;
    TestSurface surface(10, 10);
    CDC* dc = &surface.Dc();
    CFont* oldFont = dc->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    LookScope look(RUNTIME_CLASS(ButtonRecordingLook));
    DpiScope dpi(1.5, TRUE);
    HMENU menu = ::CreatePopupMenu();
    const int lineHeight = dc->GetTextExtent(L"Paste").cy;
    for (const BOOL withIcon : {FALSE, TRUE}) {
        SCOPED_TRACE(withIcon ? "icon" : "strip image");
        CLxRibbonButton button(0x9133, L"Paste", 0, 0);
        button.SetParentCategory(&category);
        button.SetMenu(menu, FALSE);
        if (withIcon)
            button.icon = MakeTwoColourIcon();
        button.CalcTextSize(dc);
        ASSERT_EQ(-1, button.GetWrapPosition());
        button.rect = CRect(10, 4, 90, 120);
        ButtonRecordingLook::glyphs.clear();
        button.CalcMultiLineText(dc, TRUE);
        ASSERT_EQ(1u, ButtonRecordingLook::glyphs.size());
        EXPECT_EQ(4 + 6 + 32 + 2 + lineHeight, ButtonRecordingLook::glyphs[0].second.top);
        if (withIcon) {
            ::DestroyIcon(button.icon);
            button.icon = nullptr;
        }
    }
    ::DestroyMenu(menu);
    dc->SelectObject(oldFont);
}

// In a customise list the small image sits at the left of the image column (one pixel in), centred vertically, however
// wide the column is.
TEST(RibbonButtonDraw, ListImageStartsAtTheLeftOfTheImageColumn)
{
    LookScope look(RUNTIME_CLASS(ButtonRecordingLook));
    DpiScope dpi(1.0, FALSE);
    TestCategory category;
    for (const int column : {18, 40, 64}) {
        SCOPED_TRACE(column);
        ImageRecordingButton button;
        button.SetParentCategory(&category);
        TestSurface surface(200, 30);
        button.DrawOnList(&surface.Dc(), L"Item", column, CRect(5, 3, 200, 27), FALSE, FALSE);
        ASSERT_EQ(1u, button.calls.size());
        EXPECT_FALSE(button.calls[0].large);
        EXPECT_TRUE(CRect(6, 7, 22, 23) == button.calls[0].rect)
            << button.calls[0].rect.left << "," << button.calls[0].rect.top;
    }
}

// The application button's image is centred in the button, at 0.8 x the DPI factor of its size when the factor is
// not 1.0, and moved by the look's offset (one pixel up in the Office 2007 look).
TEST(RibbonButtonDraw, ApplicationButtonImageIsCentredAndMovedByTheLooksOffset)
{
    struct Case {
        CRuntimeClass* look;
        double scale;
        CRect expected;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CLxVisualManager), 1.0, CRect(12, 12, 38, 38)},
        {RUNTIME_CLASS(CLxVisualManager2007), 1.0, CRect(12, 11, 38, 37)},
        {RUNTIME_CLASS(CLxVisualManager), 1.5, CRect(10, 10, 41, 41)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.look->m_lpszClassName << " " << c.scale);
        LookScope look(c.look);
        DpiScope dpi(c.scale, TRUE);
        ImageRecordingMainButton button;
        button.images.SetImageSize(CSize(26, 26));
        button.margin = CSize(3, 3);
        button.rect = CRect(0, 0, 50, 50);
        TestSurface surface(60, 60);
        button.Draw(&surface.Dc());
        ASSERT_EQ(1u, button.rects.size());
        EXPECT_EQ(c.expected, button.rects[0]);
    }
}

// A checked menu item that keeps the ribbon look and has no image shows a check mark (or radio mark) in the image
// place; one with the classic look draws its default image instead.
TEST(RibbonButtonDraw, CheckedRibbonLookMenuItemWithoutImageShowsACheckMark)
{
    LookScope look(RUNTIME_CLASS(ButtonRecordingLook));
    HighlightRecordingBar bar;
    bar.GetPanel()->menuMode = TRUE;
    struct Case {
        BOOL ribbonLook;
        BOOL radio;
        BOOL highlighted;
    };
    for (const Case& c : {Case{TRUE, FALSE, FALSE}, Case{TRUE, TRUE, TRUE}, Case{FALSE, FALSE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.ribbonLook << c.radio << c.highlighted);
        ButtonRecordingLook::marks.clear();
        CLxRibbonButton button(0x9132, L"Ruler", -1, -1);
        button.parentMenuBar = &bar;
        button.ribbonLookInMenu = c.ribbonLook;
        button.checked = 1;
        button.radio = c.radio;
        button.highlighted = c.highlighted;
        button.rect = CRect(0, 0, 120, 24);
        TestSurface surface(130, 30);
        button.Draw(&surface.Dc());
        if (!c.ribbonLook) {
            EXPECT_TRUE(ButtonRecordingLook::marks.empty());
            continue;
        }
        ASSERT_EQ(1u, ButtonRecordingLook::marks.size());
        const auto& mark = ButtonRecordingLook::marks[0];
        EXPECT_EQ(button.lastImageRect, mark.rect);
        EXPECT_EQ(c.highlighted, mark.highlighted);
        EXPECT_EQ(c.radio, mark.radio);
        EXPECT_EQ(c.radio, mark.buttonRadio);
    }
}

// A menu item draws its small image with DPI scaling of images off, and switches it back on afterwards; outside a
// menu the switch stays as it is.
TEST(RibbonButtonDraw, MenuItemsDrawTheirSmallImageUnscaled)
{
    LookScope look(RUNTIME_CLASS(ButtonRecordingLook));
    DpiScope dpi(1.5, TRUE);
    HighlightRecordingBar bar;
    bar.GetPanel()->menuMode = TRUE;
    TestCategory category;
    for (const BOOL inMenu : {TRUE, FALSE}) {
        SCOPED_TRACE(inMenu ? "menu" : "ribbon");
        ImageRecordingButton button;
        button.SetParentCategory(&category);
        button.parentMenuBar = inMenu ? &bar : nullptr;
        button.rect = CRect(0, 0, 120, 24);
        TestSurface surface(130, 30);
        button.Draw(&surface.Dc());
        ASSERT_EQ(1u, button.calls.size());
        EXPECT_FALSE(button.calls[0].large);
        EXPECT_EQ(!inMenu, button.calls[0].scaling);
        EXPECT_TRUE(g_globalUiData.dpiScalingEnabled);
    }
}

// When the pointer moves between the command and the menu part of a split menu item, the menu bar is asked to make
// the item current (so that its sub-menu opens or closes); a move within one part asks nothing.
TEST(RibbonButtonDraw, SplitMenuItemTellsItsMenuBarWhenTheHotPartChanges)
{
    HighlightRecordingBar bar;
    bar.GetPanel()->menuMode = TRUE;
    HMENU menu = ::CreatePopupMenu();
    CLxRibbonButton button(0x9133, L"Paste", 0, -1);
    button.SetMenu(menu, TRUE);
    button.parentMenuBar = &bar;
    button.rect = CRect(0, 0, 120, 24);
    button.commandRect = CRect(0, 0, 100, 24);
    button.menuRect = CRect(100, 0, 120, 24);
    button.OnMouseMove(CPoint(110, 10));
    ASSERT_EQ(1u, bar.highlighted.size());
    EXPECT_EQ(&button, bar.highlighted[0]);
    button.OnMouseMove(CPoint(112, 12));
    EXPECT_EQ(1u, bar.highlighted.size());
    button.OnMouseMove(CPoint(20, 12));
    EXPECT_EQ(2u, bar.highlighted.size());
    button.parentMenuBar = nullptr;
    ::DestroyMenu(menu);
}

// In a customisation list the pin of a drop-down-arrow element is dark, and white only on a highlighted row of a
// light highlight colour.
TEST(RibbonButtonDraw, ListPinIsWhiteOnlyOnARowOfALightHighlight)
{
    LookScope look(RUNTIME_CLASS(CLxVisualManager));
    lxtest::Restore keepHighlight(g_globalUiData.highlightColor);
    struct Case {
        BOOL highlighted;
        COLORREF highlight;
        BOOL white;
    };
    const Case cases[] = {
        {FALSE, RGB(200, 200, 200), FALSE},
        {TRUE, RGB(200, 200, 200), TRUE},
        {TRUE, RGB(0, 120, 215), FALSE},
        {TRUE, RGB(101, 101, 100), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.highlighted << " " << std::hex << c.highlight);
        g_globalUiData.highlightColor = c.highlight;
        CLxRecentFileButton item;
        item.hasPin = TRUE;
        TestSurface surface(200, 24, RGB(128, 128, 128));
        item.DrawOnList(&surface.Dc(), L"File", 20, CRect(0, 0, 200, 24), FALSE, c.highlighted);
        int light = 0;
        int dark = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 176; x < 200; ++x) {
                const COLORREF at = surface.Color(x, y);
                light += GetRValue(at) > 220 && GetGValue(at) > 220 && GetBValue(at) > 220;
                dark += GetRValue(at) < 60 && GetGValue(at) < 60 && GetBValue(at) < 60;
            }
        }
        EXPECT_GT(c.white ? light : dark, 3) << "light " << light << ", dark " << dark;
        EXPECT_EQ(0, c.white ? dark : light) << "light " << light << ", dark " << dark;
    }
}
