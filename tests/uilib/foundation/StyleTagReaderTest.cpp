// Style tag reader: element extraction, value parsing, tone adaptation and the style resource.
#include "framework/Pch.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/foundation/ToolBarImages.h"

#include <gtest/gtest.h>

// Runs the style tag reader from single elements up to a whole style resource. The reader holds a
// text and cuts elements out of it as they are read, while the static Parse functions turn the
// content of one element into a number, rectangle, colour or parameter record. The tone colours
// are static and affect later parsing, so the test that sets them also resets them.
TEST(StyleTagReader, ExtractsElementsOneByOne)
{
    struct Case {
        LPCTSTR text;
        LPCTSTR tag;
        LPCTSTR value;
        LPCTSTR rest;
    } cases[] = {
        {L"<A>1</A><A>2</A>", L"A", L"1", L"<A>2</A>"},
        {L"<A><A>x</A></A>", L"A", L"<A>x</A>", L""},
        {L"<AB>5</AB><A>7</A>", L"A", L"7", L"<AB>5</AB>"},
        {L"<A> 5 </A>", L"A", L"5", L""},
        {L"x<B>in</B>y", L"B", L"in", L"xy"},
    };
    // Each case takes out the first element of that name and joins the text around it. The content
    // comes back without outer blanks, an inner element of the same name stays part of it, and AB
    // is not mistaken for A.
    for (const Case& c : cases) {
        CLxTagManager reader(c.text);
        CString value;
        ASSERT_TRUE(reader.ExcludeTag(c.tag, value)) << c.text;
        EXPECT_STREQ(c.value, value) << c.text;
        EXPECT_STREQ(c.rest, reader.GetBuffer()) << c.text;
    }
}

TEST(StyleTagReader, ReadingATagAgainGivesTheNextElement)
{
    // Each read uses up one element, which is how repeated tags are walked through. The third read
    // finds none and leaves the value at 2.
    CLxTagManager reader(L"<A>1</A><A>2</A>");
    int value = 0;
    EXPECT_TRUE(reader.ReadInt(L"A", value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(reader.ReadInt(L"A", value));
    EXPECT_EQ(2, value);
    EXPECT_FALSE(reader.ReadInt(L"A", value));
    EXPECT_EQ(2, value);
}

TEST(StyleTagReader, UnclosedElementLeavesTheTextAlone)
{
    CLxTagManager reader(L"<A>open<B>1</B>");
    CString value;
    // Without a closing tag nothing may be cut out, or the B element would be lost with it. An
    // empty tag name is refused in the same way.
    EXPECT_FALSE(reader.ExcludeTag(L"A", value));
    EXPECT_FALSE(reader.ExcludeTag(L"", value));
    EXPECT_STREQ(L"<A>open<B>1</B>", reader.GetBuffer());
}

TEST(StyleTagReader, ParsesBooleansAndIntegers)
{
    BOOL flag = 7;
    EXPECT_TRUE(CLxTagManager::ParseBool(L"true", flag));
    EXPECT_EQ(TRUE, flag);
    // The return value only says that there was text to parse. 1 is not the word true, so the flag
    // becomes FALSE although the call succeeds.
    EXPECT_TRUE(CLxTagManager::ParseBool(L"1", flag));
    EXPECT_EQ(FALSE, flag);
    flag = 7;
    EXPECT_FALSE(CLxTagManager::ParseBool(L"", flag));
    EXPECT_EQ(7, flag);
    int value = 3;
    // Parsing stops at the first character that is no digit, so the unit is ignored. Text without
    // a number gives 0 and still succeeds, which a caller cannot tell from a real 0.
    EXPECT_TRUE(CLxTagManager::ParseInt(L"-12px", value));
    EXPECT_EQ(-12, value);
    EXPECT_TRUE(CLxTagManager::ParseInt(L"abc", value));
    EXPECT_EQ(0, value);
}

TEST(StyleTagReader, ParsesPointsSizesAndRects)
{
    CPoint point(9, 9);
    // Points and sizes may be written as a plain list or as named elements; a single number is not
    // enough.
    EXPECT_TRUE(CLxTagManager::ParsePoint(L"3, 4", point));
    EXPECT_EQ(CPoint(3, 4), point);
    EXPECT_TRUE(CLxTagManager::ParsePoint(L"<X>5</X><Y>6</Y>", point));
    EXPECT_EQ(CPoint(5, 6), point);
    EXPECT_FALSE(CLxTagManager::ParsePoint(L"5", point));
    CSize size;
    EXPECT_TRUE(CLxTagManager::ParseSize(L"<WIDTH>20</WIDTH><HEIGHT>22</HEIGHT>", size));
    EXPECT_EQ(CSize(20, 22), size);

    // Four notations are accepted. With OFFSET and SIZE the far corner is the sum: 1 + 3 = 4 and 2
    // + 4 = 6. The last case has too few numbers and must leave the rectangle as it was.
    struct Case {
        LPCTSTR text;
        BOOL ok;
        CRect rect;
    } cases[] = {
        {L"<OFFSET>1, 2</OFFSET><SIZE>3, 4</SIZE>", TRUE, CRect(1, 2, 4, 6)},
        {L"<LEFTTOP>1, 2</LEFTTOP><RIGHTBOTTOM>7, 8</RIGHTBOTTOM>", TRUE, CRect(1, 2, 7, 8)},
        {L"<LEFT>1</LEFT><TOP>2</TOP><RIGHT>3</RIGHT><BOTTOM>4</BOTTOM>", TRUE, CRect(1, 2, 3, 4)},
        {L"5, 6, 7, 8", TRUE, CRect(5, 6, 7, 8)},
        {L"1, 2, 3", FALSE, CRect(-1, -1, -1, -1)},
    };
    for (const Case& c : cases) {
        CRect rect(-1, -1, -1, -1);
        EXPECT_EQ(c.ok, CLxTagManager::ParseRect(c.text, rect)) << c.text;
        EXPECT_EQ(c.rect, rect) << c.text;
    }
}

TEST(StyleTagReader, ParsesColoursByItemCount)
{
    // The number of items picks the meaning: one is the raw colour value, three are red, green and
    // blue, and four fill the top byte as well. As elements, A is that top byte. A part is cut to
    // eight bits, so 256 becomes 0, and two items are refused.
    struct Case {
        LPCTSTR text;
        BOOL ok;
        COLORREF color;
    } cases[] = {
        {L"10, 20, 30", TRUE, RGB(10, 20, 30)},
        {L"10, 20, 30, 40", TRUE, RGB(10, 20, 30) | (40u << 24)},
        {L"255", TRUE, 255},
        {L"-1", TRUE, (COLORREF)-1},
        {L"<R>1</R><G>2</G><B>3</B>", TRUE, RGB(1, 2, 3)},
        {L"<A>4</A><R>1</R><G>2</G><B>3</B>", TRUE, RGB(1, 2, 3) | (4u << 24)},
        {L"256, 0, 0", TRUE, RGB(0, 0, 0)},
        {L"1, 2", FALSE, 0x12345678},
    };
    for (const Case& c : cases) {
        COLORREF color = 0x12345678;
        EXPECT_EQ(c.ok, CLxTagManager::ParseColor(c.text, color)) << c.text;
        EXPECT_EQ(c.color, color) << c.text;
    }
}

TEST(StyleTagReader, ToneAdaptationMovesOnlyColoursNearTheBaseHue)
{
    // A base colour of -1 switches the adaptation off, and the colour comes back unchanged.
    EXPECT_EQ(RGB(200, 10, 10), CLxTagManager::AdaptColorToTone(RGB(200, 10, 10), (COLORREF)-1, RGB(0, 0, 255)));
    COLORREF moved = CLxTagManager::AdaptColorToTone(RGB(200, 10, 10), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_GT(GetBValue(moved), GetRValue(moved));
    // This colour is a cyan, on the far side of the colour wheel from the red base, so it stays as
    // it is.
    EXPECT_EQ(RGB(10, 200, 200), CLxTagManager::AdaptColorToTone(RGB(10, 200, 200), RGB(255, 0, 0), RGB(0, 0, 255)));

    // ParseColor reads these two statics. It adapts a colour of three parts, but leaves one of
    // four parts alone.
    CLxTagManager::toneBaseColor = RGB(255, 0, 0);
    CLxTagManager::toneTargetColor = RGB(0, 0, 255);
    COLORREF three = 0, four = 0;
    CLxTagManager::ParseColor(L"200, 10, 10", three);
    CLxTagManager::ParseColor(L"200, 10, 10, 255", four);
    // Set back to -1 as soon as the parsing is done; otherwise colours parsed by later tests would
    // be shifted too.
    CLxTagManager::toneBaseColor = CLxTagManager::toneTargetColor = (COLORREF)-1;
    EXPECT_EQ(moved, three);
    EXPECT_EQ(RGB(200, 10, 10) | 0xFF000000, four);
}

TEST(StyleTagReader, RendererParametersNeedAnImageRectangle)
{
    DIRU_RENDERER_PARAMS params(L"BUTTON", CRect(), CRect());
    // A value that can be recognised, to show that a failed parse does not touch the image
    // rectangle.
    params.imageRect.SetRect(1, 1, 2, 2);
    EXPECT_FALSE(CLxTagManager::ParseControlRendererParams(L"<CORNERS>1, 1, 1, 1</CORNERS>", params));
    EXPECT_EQ(CRect(1, 1, 2, 2), params.imageRect);
    // SIZE stands in only when RECT is absent, not when RECT does not parse.
    EXPECT_FALSE(CLxTagManager::ParseControlRendererParams(L"<RECT>1, 2, 3</RECT><SIZE>20, 22</SIZE>", params));
    EXPECT_EQ(CRect(1, 1, 2, 2), params.imageRect);
    ASSERT_TRUE(CLxTagManager::ParseControlRendererParams(
        L"<SIZE>20, 22</SIZE><CORNERS>2, 3, 4, 5</CORNERS><TRANSPARENT>255, 0, 255</TRANSPARENT>", params));
    // SIZE gives only an extent, so the rectangle starts at 0, 0.
    EXPECT_EQ(CRect(0, 0, 20, 22), params.imageRect);
    EXPECT_EQ(CRect(2, 3, 4, 5), params.cornerSizes);
    EXPECT_EQ(RGB(255, 0, 255), params.transparentColor);
    // Neither this flag nor the next is in the text; both keep the values they had before the
    // parse.
    EXPECT_TRUE(params.checkPremultiplied);
    EXPECT_FALSE(params.mapTo3DColors);
    EXPECT_STREQ(L"BUTTON", params.resourceName);
}

TEST(StyleTagReader, ReadsTheStyleResourceRecords)
{
    CLxTagManager reader;
    ASSERT_TRUE(reader.LoadFromResource(L"LX_TEST_STYLE", L"STYLE_XML"));
    // Both failed loads follow a good one, and STYLE can still be read below, so a failure keeps
    // the text already loaded.
    EXPECT_FALSE(reader.LoadFromResource(L"LX_NO_SUCH_STYLE", L"STYLE_XML"));
    EXPECT_FALSE(reader.LoadFromResource(nullptr, L"STYLE_XML"));

    CString style;
    ASSERT_TRUE(reader.ExcludeTag(L"STYLE", style));
    // The records are read from the content of STYLE, so this second reader works on its own copy
    // and the first is not needed again.
    CLxTagManager inner(style);
    DIRU_TOOLTIP_SETTINGS tooltip;
    // Set against its default first. It is TRUE after the read, so the record does not simply keep
    // what the caller had in it.
    tooltip.boldLabel = FALSE;
    ASSERT_TRUE(inner.ReadToolTipSettings(L"TOOLTIP", tooltip));
    EXPECT_TRUE(tooltip.balloon);
    EXPECT_EQ(250, tooltip.maxDescriptionWidth);
    EXPECT_TRUE(tooltip.boldLabel);
    EXPECT_EQ(RGB(255, 255, 225), tooltip.colorFill);
    EXPECT_EQ(RGB(10, 20, 30), tooltip.colorBorder);
    EXPECT_EQ(45, tooltip.gradientAngle);
    EXPECT_EQ((COLORREF)-1, tooltip.colorText);

    DIRU_GRID_COLOR_DATA grid;
    // The same check for the grid: this colour is gone after the read, replaced by -1.
    grid.text = RGB(1, 1, 1);
    ASSERT_TRUE(inner.ReadGridColors(L"GRID", grid));
    EXPECT_EQ(RGB(255, 255, 255), grid.background);
    EXPECT_EQ((COLORREF)-1, grid.text);
    EXPECT_EQ(RGB(240, 240, 240), grid.evenColors.fill);
    EXPECT_EQ(0, grid.evenColors.gradientAngle);
    EXPECT_EQ(90, grid.oddColors.gradientAngle);

    DIRU_RENDERER_PARAMS button(L"BUTTON", CRect(), CRect());
    EXPECT_TRUE(inner.ReadControlRendererParams(L"BUTTON", button));
    EXPECT_EQ(CRect(0, 0, 20, 22), button.imageRect);
}

TEST(StyleTagReader, DefaultTooltipSettings)
{
    DIRU_TOOLTIP_SETTINGS settings;
    EXPECT_EQ(200, settings.maxDescriptionWidth);
    EXPECT_FALSE(settings.roundedCorners);
    EXPECT_TRUE(settings.boldLabel);
    EXPECT_TRUE(settings.drawIcon);
    EXPECT_TRUE(settings.drawDescription);
    EXPECT_FALSE(settings.drawSeparator);
    // Not set is -1 rather than 0, because 0 is a real colour, black.
    EXPECT_EQ((COLORREF)-1, settings.colorFill);
    EXPECT_EQ(-1, settings.gradientAngle);
    // The size of the record is fixed, so adding or widening a member fails here.
    EXPECT_EQ(80u, sizeof(DIRU_TOOLTIP_SETTINGS));
}

TEST(StyleTagReader, ReadsAnImageStripFromItsResource)
{
    CLxToolBarImages images;
    CLxTagManager reader(L"<IMAGES><SIZE>16, 15</SIZE><MAPTO3D>FALSE</MAPTO3D>"
                         L"<TRANSPARENT>255, 0, 255</TRANSPARENT></IMAGES>");
    ASSERT_TRUE(reader.ReadToolBarImages(L"IMAGES", images, L"LX_TEST_STRIP24"));
    // The strip is 48 pixels wide, so a width of 16 gives three images.
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(CSize(16, 15), images.GetImageSize());
    EXPECT_EQ(RGB(255, 0, 255), images.GetTransparentColor());
    EXPECT_FALSE(images.GetMapTo3DColors());

    // A size of 0, 0 makes the whole strip one image of 48 x 15. The three images loaded before
    // are replaced, not added to.
    CLxTagManager single(L"<IMAGES><SIZE>0, 0</SIZE></IMAGES>");
    ASSERT_TRUE(single.ReadToolBarImages(L"IMAGES", images, L"LX_TEST_STRIP24"));
    EXPECT_EQ(1, images.GetCount());
    EXPECT_EQ(CSize(48, 15), images.GetImageSize());
}
