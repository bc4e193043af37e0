// Brushes, images, stroke styles and text formats: descriptions, binding to a manager and the locale tables.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"
#include "uilib/graphics/GraphicsResources.h"

#include <gtest/gtest.h>

// Checks the graphics resources first as plain values, then bound to a GDI manager. The early
// tests convert locales, charsets, text sizes and LOGFONT data and examine stroke styles and
// images, all without a manager. The binding tests get one from a fixture: a Create call on it
// stores a native handle in the resource and, unless the resource is detached, lists the resource
// with the manager. They follow that handle through a colour change, the resource's destruction
// and the manager's deletion.
TEST(GraphicsLocale, LocaleNameToCharset_ByRegionScriptAndLanguage)
{
    // The script part decides for sr, az and uz: sr-Latn-CS gives 238 but sr-Cyrl-CS gives 204.
    // Chinese goes by region, so an unknown region such as zh-XX gives 1 (DEFAULT_CHARSET), as an
    // unknown language does. Letter case and surrounding spaces do not matter, as " EL-gr " shows.
    struct Case {
        LPCWSTR locale;
        int charset;
    } cases[] = {
        {L"zh-TW", 136},      {L"zh-CN", 134},
        {L"zh-SG", 134},      {L"zh-HK", 136},
        {L"sr-Latn-CS", 238}, {L"sr-Cyrl-CS", 204},
        {L"az-Cyrl-AZ", 204}, {L"az-Latn-AZ", 162},
        {L"uz-Latn-UZ", 162}, {L"mn-Cyrl-MN", 204},
        {L"iu-Latn-CA", 0},   {L"de-DE", 0},
        {L"ru-RU", 204},      {L"x", 1},
        {L"xx-YY", 1},        {L" EL-gr ", 161},
        {L"sah-RU", 204},     {L"fil-PH", 0},
        {L"ar-SA", 178},      {L"lv-LV", 186},
        {L"pl-PL", 238},      {L"ja-JP", 128},
        {L"ko-KR", 129},      {L"th-TH", 222},
        {L"he-IL", 177},      {L"", 1},
        {L"zh-XX", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.charset, LocaleNameToCharset(c.locale)) << CStringA(c.locale).GetString();
}

TEST(GraphicsLocale, CharsetToLocaleName_KnownSetsOnly)
{
    EXPECT_EQ(CString(L"ru-RU"), CharsetToLocaleName(204));
    EXPECT_EQ(CString(L"en-US"), CharsetToLocaleName(0));
    // Several locales share a charset, so this is no exact inverse: pl-PL also maps to 238, yet
    // 238 comes back as cs-CZ.
    EXPECT_EQ(CString(L"cs-CZ"), CharsetToLocaleName(238));
    EXPECT_TRUE(CharsetToLocaleName(2).IsEmpty());
}

TEST(GraphicsTextFormat, RotatedSizeIsTheBoxAroundTheTurnedText)
{
    // The box is |w cos a| + |h sin a| wide and |w sin a| + |h cos a| high. At 45 degrees both
    // come to (100 + 20) * 0.7071 = 84.85.
    struct Case {
        double angle;
        double w, h;
        double cx, cy;
    } cases[] = {
        {0, 100, 20, 100, 20},
        {90, 100, 20, 20, 100},
        {180, 100, 20, 100, 20},
        {45, 100, 20, 84.85, 84.85},
    };
    for (const auto& c : cases) {
        // GetRotatedTextSize overwrites its argument, so each case needs a fresh size.
        CLxGraphicsSize size(c.w, c.h);
        GetRotatedTextSize(c.angle, size);
        EXPECT_NEAR(c.cx, size.cx, 0.01) << c.angle;
        EXPECT_NEAR(c.cy, size.cy, 0.01) << c.angle;
    }
}

TEST(GraphicsTextFormat, ExportToLogFont_NegativeHeightAngleAndCharset)
{
    CLxTextFormat format;
    format.Create(L"Tahoma", 12.0f, FW_BOLD, 2, L"ru-RU");
    format.drawingAngle = 45.0;
    format.underline = 1;
    LOGFONTW font = {};
    format.ExportToLogFont(font);
    // A negative lfHeight asks GDI for a character height; a positive one would mean the cell
    // height, which includes internal leading.
    EXPECT_EQ(-12, font.lfHeight);
    // LOGFONT angles are in tenths of a degree, so 45.0 becomes 450.
    EXPECT_EQ(450, font.lfEscapement);
    EXPECT_EQ(450, font.lfOrientation);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    EXPECT_TRUE(font.lfItalic);
    EXPECT_TRUE(font.lfUnderline);
    EXPECT_EQ(204, font.lfCharSet);
    EXPECT_STREQ(L"Tahoma", font.lfFaceName);

    CLxTextFormat back;
    back.CreateFromLogFont(font);
    EXPECT_EQ(CString(L"Tahoma"), back.family);
    EXPECT_EQ(2, back.style);
    // A LOGFONT carries a charset but no locale. The name survives the round trip because 204 maps
    // back to ru-RU.
    EXPECT_EQ(CString(L"ru-RU"), back.locale);
    EXPECT_EQ(1, back.underline);
}

TEST(GraphicsStrokeStyle, DotStyleGetsAFlatDashCap)
{
    // The leading integers are all 0, so the dashCap of 1 below is set by the constructor for this
    // dash style and not passed in.
    const CLxStrokeStyle dot(0, 0, 0, 0, 10.0f, CLxStrokeStyle::DashDot, 0.0f);
    EXPECT_EQ(1, dot.dashCap);
    const CLxStrokeStyle dash(0, 0, 0, 0, 10.0f, CLxStrokeStyle::DashDash, 0.0f);
    EXPECT_EQ(0, dash.dashCap);
    EXPECT_TRUE(CLxStrokeStyle().IsDefault());
    EXPECT_FALSE(dash.IsDefault());
}

TEST(GraphicsImage, EqualityIgnoresIconSizeAndEffectsCount)
{
    CLxImage a(100);
    CLxImage b(100);
    // Neither this field nor mapTo3DColors counts in IsEqual, but the lightness set further down
    // does.
    b.iconSize = CSize(32, 32);
    b.mapTo3DColors = 1;
    EXPECT_TRUE(a.IsEqual(b));
    b.lightness = 1.5;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(b.HasEffects());
    b.ResetEffects();
    EXPECT_FALSE(b.HasEffects());
    EXPECT_TRUE(CLxImage().IsSourceEmpty());
    EXPECT_FALSE(a.IsSourceEmpty());
}

class GraphicsBrushBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A null source gives a memory DC compatible with the screen, so the tests need no window.
        m_dc.CreateCompatibleDC(nullptr);
        m_manager.reset(new CLxGraphicsManagerGDI(&m_dc, FALSE));
    }
    // Members are destroyed in reverse order of declaration, so the DC must stay above the manager
    // that was given its address.
    CDC m_dc;
    std::unique_ptr<CLxGraphicsManagerGDI> m_manager;
};

TEST_F(GraphicsBrushBinding, SameColoursKeepTheNativeBrush_NewColoursReleaseIt)
{
    CLxBrush brush(CLxGraphicsColor(RGB(200, 0, 0)));
    HGDIOBJ native = static_cast<HGDIOBJ>(m_manager->CreateBrush(brush));
    ASSERT_NE(nullptr, native);
    EXPECT_TRUE(m_manager->IsResourceListed(&brush));
    // These are the values the brush already has, so the native brush must survive the call.
    brush.SetColors(CLxGraphicsColor(RGB(200, 0, 0)), CLxGraphicsColor(), 0, 1.0);
    EXPECT_EQ(native, brush.GetNativeHandle());
    brush.SetColor(CLxGraphicsColor(RGB(0, 200, 0)));
    EXPECT_EQ(nullptr, brush.GetNativeHandle());
    // GetObjectType returns 0 for a handle that names no GDI object, which shows the old brush was
    // deleted and not just forgotten.
    EXPECT_EQ(0u, ::GetObjectType(native));
    EXPECT_FALSE(m_manager->IsResourceListed(&brush));
    // Unbound: nothing points at a manager that may go away before the brush.
    EXPECT_EQ(nullptr, brush.GetManager());
}

TEST_F(GraphicsBrushBinding, ImageBrush_OpacityAloneKeepsItsImage_NewColoursDropIt)
{
    CLxBrush brush;
    brush.image.path = L"pattern.png";
    brush.SetOpacity(0.5);
    EXPECT_FALSE(brush.image.IsSourceEmpty());
    EXPECT_EQ(0.5, brush.GetOpacity());
    // Both colours are empty, as they already are in this brush, so only the opacity changes. The
    // real colour passed next replaces the image.
    brush.SetColors(CLxGraphicsColor(), CLxGraphicsColor(), 0, 0.7);
    EXPECT_FALSE(brush.image.IsSourceEmpty());
    EXPECT_EQ(0.7, brush.GetOpacity());
    brush.SetColors(CLxGraphicsColor(RGB(1, 2, 3)), CLxGraphicsColor(), 0, 0.7);
    EXPECT_TRUE(brush.image.IsSourceEmpty());
    EXPECT_FALSE(brush.IsBlank());
}

TEST_F(GraphicsBrushBinding, BlankBrushHasNoColoursAndNoImage)
{
    EXPECT_TRUE(CLxBrush().IsBlank());
    EXPECT_TRUE(CLxBrush(CLxGraphicsColor(), 1.0).IsBlank());
    // Black with alpha 1 is a real colour: being blank depends on the colour being empty, not on
    // its channels being 0.
    EXPECT_FALSE(CLxBrush(CLxGraphicsColor(0, 0, 0, 1)).IsBlank());
}

TEST_F(GraphicsBrushBinding, DeletingTheManagerUnbindsAndFreesEveryResource)
{
    CLxBrush fill(CLxGraphicsColor(RGB(10, 20, 30)));
    CLxBrush pen(CLxGraphicsColor(RGB(30, 20, 10)));
    CLxTextFormat format;
    format.Create(L"Arial", 14.0f);
    HGDIOBJ brushHandle = static_cast<HGDIOBJ>(m_manager->CreateBrush(fill));
    HGDIOBJ penHandle = m_manager->CreatePenFromBrush(pen, nullptr, 2.0);
    HGDIOBJ fontHandle = static_cast<HGDIOBJ>(m_manager->CreateTextFormat(format));
    // The handles are checked while the manager lives, so that the zeros after the reset prove
    // they were freed.
    ASSERT_NE(0u, ::GetObjectType(brushHandle));
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(penHandle));
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), ::GetObjectType(fontHandle));
    EXPECT_EQ(3, m_manager->GetResourceCount());
    // The manager goes first here while its three resources are still in scope. It has to clear
    // their links too, or they would keep pointing at a deleted manager.
    m_manager.reset();
    for (HGDIOBJ handle : {brushHandle, penHandle, fontHandle})
        EXPECT_EQ(0u, ::GetObjectType(handle));
    EXPECT_EQ(nullptr, fill.GetManager());
    EXPECT_EQ(nullptr, pen.GetNativeHandle());
    EXPECT_EQ(nullptr, format.GetNativeHandle());
}

TEST_F(GraphicsBrushBinding, DestroyedResourceLeavesTheManagersList)
{
    {
        CLxBrush temporary(CLxGraphicsColor(RGB(1, 1, 1)));
        m_manager->CreateBrush(temporary);
        EXPECT_EQ(1, m_manager->GetResourceCount());
    }
    EXPECT_EQ(0, m_manager->GetResourceCount());
    CLxBrush detached(CLxGraphicsColor(RGB(1, 1, 1)));
    // A detached brush still gets a native handle but is not listed, so the test ends by
    // destroying it explicitly.
    detached.SetDetached(TRUE);
    m_manager->CreateBrush(detached);
    EXPECT_EQ(0, m_manager->GetResourceCount());
    EXPECT_NE(nullptr, detached.GetNativeHandle());
    detached.Destroy(TRUE);
}

TEST_F(GraphicsBrushBinding, PenAndBrushOfTheSameKeyAreNeverConfused)
{
    // A pen of width 0 and a solid brush share the cache key (0, 0): each use makes the kind it needs.
    CLxBrush brush(CLxGraphicsColor(RGB(50, 60, 70)));
    HGDIOBJ solid = static_cast<HGDIOBJ>(m_manager->CreateBrush(brush));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(solid));
    HGDIOBJ pen = m_manager->CreatePenFromBrush(brush, nullptr, 0.4);
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(pen));
    EXPECT_EQ(0, brush.GetPenWidth());
    // The pen is now the object cached in this brush, so a match on the key alone would return an
    // OBJ_PEN here.
    HGDIOBJ again = static_cast<HGDIOBJ>(m_manager->CreateBrush(brush));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(again));
}

TEST_F(GraphicsBrushBinding, PenWidthRoundsHalfUpAndDashesPickThePenKind)
{
    // Widths round as floor(width + 0.5): 1.49 gives 1, 1.5 gives 2 and 0.4 gives 0. The unknown
    // dash style 7 falls back to PS_SOLID.
    struct Case {
        double width;
        int dashStyle;
        int penWidth;
        int penStyle;
        // True just for the dashed pen of width 3: GDI's simple pens lose their dashes above one
        // pixel, so wide dashes need an extended pen.
        bool geometric;
    } cases[] = {
        {1.49, 0, 1, PS_SOLID, false},  {1.5, 0, 2, PS_SOLID, false},      {0.4, 0, 0, PS_SOLID, false},
        {1.0, 1, 1, PS_DASH, false},    {3.0, 1, 3, PS_DASH, true},        {1.0, 2, 1, PS_DOT, false},
        {1.0, 3, 1, PS_DASHDOT, false}, {1.0, 4, 1, PS_DASHDOTDOT, false}, {1.0, 7, 1, PS_SOLID, false},
    };
    for (const auto& c : cases) {
        // A new brush for each case keeps a pen cached by the previous case from being reused.
        CLxBrush brush(CLxGraphicsColor(RGB(9, 9, 9)));
        const CLxStrokeStyle style(0, 0, 0, 0, 10.0f, c.dashStyle, 0.0f);
        HPEN pen = m_manager->CreatePenFromBrush(brush, &style, c.width);
        ASSERT_NE(nullptr, pen) << c.width;
        EXPECT_EQ(c.penWidth, brush.GetPenWidth()) << c.width << " " << c.dashStyle;
        EXPECT_EQ(c.penStyle, brush.GetPenStyle()) << c.width << " " << c.dashStyle;
        EXTLOGPEN ext = {};
        // GetObjectW fills in a LOGPEN or an EXTLOGPEN depending on how the pen was made, and
        // returns 0 on failure.
        const int bytes = ::GetObjectW(pen, sizeof(ext), &ext);
        // A LOGPEN's style and an EXTLOGPEN's come first alike; only an extended pen is geometric.
        const bool isGeometric = bytes > 0 && (ext.elpPenStyle & PS_TYPE_MASK) == static_cast<DWORD>(PS_GEOMETRIC);
        EXPECT_EQ(c.geometric, isGeometric) << c.width << " " << c.dashStyle;
        // The same key reuses the pen.
        EXPECT_EQ(pen, m_manager->CreatePenFromBrush(brush, &style, c.width)) << c.width << " " << c.dashStyle;
    }
}
