// A plain line of cell text drawn by measuring once and ExtTextOut shows, pixel for pixel, what DrawText draws.
#include "GridFixture.h"
#include "tests/TestSurface.h"

#include "uilib/grid/GridText.h"

#include <set>
#include <string>

namespace {

// Draws each line of text twice, with LxDrawPlainTextLine on one surface and DrawText on another
// of the same size, and counts the pixels that differ. Select must first put the same font into
// both device contexts, as Compare measures and draws with whatever font is selected. A second
// test checks the refusals: for text, formats or device contexts outside its scope the function
// has to return FALSE and leave the surface untouched.
const UINT cellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

class GridPlainText : public GridTest {
protected:
    // Empty when LxDrawPlainTextLine draws the case as DrawText does (aligned left when the line does not fit);
    // else what went wrong.
    std::string Compare(const CString& text, const CRect& rect, UINT format)
    {
        // The surfaces are reused for every case, so what the last one drew has to be wiped from
        // both before comparing.
        mine.Fill(RGB(255, 255, 255));
        plain.Fill(RGB(255, 255, 255));
        TEXTMETRIC tm = {};
        mine.Dc().GetTextMetrics(&tm);
        BOOL cut = FALSE;
        const BOOL drawn = LxDrawPlainTextLine(&mine.Dc(), text, rect, format, tm.tmHeight, cut);
        // The expected cut is measured independently, on the other surface. Text exactly as wide
        // as the cell still fits, because the comparison is strict.
        const BOOL wider = plain.Dc().GetTextExtent(text).cx > rect.Width();
        CRect r = rect;
        // DT_RIGHT is dropped for a line that does not fit, since such a line is expected to start
        // at the left edge so that its beginning stays readable.
        plain.Dc().DrawText(text, r, wider ? format & ~DT_RIGHT : format);
        if (!drawn)
            return "not drawn";
        // Compared as numbers, so cut must be exactly 0 or 1. It is checked before the pixels
        // because a wrong answer here says more than a pixel count.
        if (cut != wider)
            return "cut answered " + std::to_string(cut);
        const int differences = mine.CountDifferences(plain);
        return differences == 0 ? std::string() : std::to_string(differences) + " pixels differ";
    }
    // Both surfaces draw transparent text in this font.
    void Select(CFont* font)
    {
        // A font set on one surface only would show up as pixel differences and spoil the width
        // measurement too.
        for (TestSurface* s : {&mine, &plain}) {
            s->Dc().SelectObject(font);
            s->Dc().SetBkMode(TRANSPARENT);
        }
    }
    void TearDown() override
    {
        for (TestSurface* s : {&mine, &plain})
            s->Dc().SelectStockObject(SYSTEM_FONT);
        GridTest::TearDown();
    }

    // Large enough for the biggest cell: it starts at x 5, so a width of 200 ends at 205, and a
    // 16-pixel line in a cell 2 pixels higher ends at y 22.
    TestSurface mine{210, 30};
    TestSurface plain{210, 30};
};

} // namespace

TEST_F(GridPlainText, DrawsWhatDrawTextDraws)
{
    // Includes an empty text, which must count as drawn and not cut, trailing spaces, an ampersand
    // that DT_NOPREFIX keeps literal, and a text that looks like the ellipsis itself.
    const CString texts[] = {L"",
                             L"x",
                             L"fits",
                             L"12/03/2019 14:05",
                             L"Re: quarterly figures for the northern region 5000",
                             L"Someone Sender <sender5000@example.org>",
                             L"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
                             L"trailing spaces      ",
                             L"\u00c9t\u00e9 \u00e0 caf\u00e9 & co",
                             L"..."};
    const int widths[] = {2, 17, 47, 90, 200};
    // The last format has no DT_END_ELLIPSIS, yet Compare still expects cut to be set when the
    // text is wider than the cell.
    const UINT formats[] = {cellFormat | DT_VCENTER, cellFormat | DT_VCENTER | DT_RIGHT, cellFormat | DT_BOTTOM,
                            DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER};
    // The grid's fonts and larger ones, so that line heights of both parities meet both parities of cells.
    LOGFONT logFont = {};
    grid.GetDefaultFont()->GetLogFont(&logFont);
    CFont larger[2];
    for (int i = 0; i < 2; ++i) {
        // A negative height asks for character height without internal leading. Sizes 12 and 13
        // are one pixel apart to get both odd and even line heights, which the check on parities
        // confirms.
        logFont.lfHeight = -12 - i;
        ASSERT_TRUE(larger[i].CreateFontIndirect(&logFont));
    }
    CFont* fonts[] = {grid.GetDefaultFont(), grid.GetBoldFont(), &larger[0], &larger[1]};
    std::set<int> parities;
    for (CFont* font : fonts) {
        Select(font);
        TEXTMETRIC tm = {};
        mine.Dc().GetTextMetrics(&tm);
        parities.insert(tm.tmHeight % 2);
        // Ten texts, five widths, four formats and six heights make 1200 comparisons per font. For
        // a line height of 13 the cells run from 10 to 15, so some are too low for the line.
        for (const CString& text : texts)
            for (int width : widths)
                for (UINT format : formats)
                    for (int height = tm.tmHeight - 3; height <= tm.tmHeight + 2; ++height) {
                        const CRect rect(5, 4, 5 + width, 4 + height);
                        EXPECT_EQ(Compare(text, rect, format), "")
                            << CStringA(text).GetString() << ", width " << width << ", height " << height << ", format "
                            << format << ", line " << tm.tmHeight;
                    }
    }
    EXPECT_EQ(parities.size(), 2u); // odd and even line heights were both drawn
}

TEST_F(GridPlainText, LeavesToDrawTextWhatItDoesNotLayOut)
{
    struct Case {
        const char* name;
        CString text;
        UINT format;
        int align;   // the DC's text alignment
        int mapMode; // the DC's mapping mode
    };
    // Each case holds at least one thing the function must turn down, in the text, the format or
    // the device context. Zero alignment and MM_TEXT are the defaults.
    const Case cases[] = {
        {"centred", L"text", cellFormat | DT_CENTER, 0, MM_TEXT},
        {"several lines", L"text", DT_NOPREFIX | DT_END_ELLIPSIS, 0, MM_TEXT},
        {"tabs expanded", L"text", cellFormat | DT_EXPANDTABS, 0, MM_TEXT},
        {"word ellipsis", L"text", DT_SINGLELINE | DT_WORD_ELLIPSIS, 0, MM_TEXT},
        {"a tab", L"a\tb", cellFormat, 0, MM_TEXT},
        {"a carriage return", L"a\rb", cellFormat, 0, MM_TEXT},
        {"a combining mark", L"e\u0301", cellFormat, 0, MM_TEXT},
        {"Hebrew", L"\u05d0\u05d1", cellFormat, 0, MM_TEXT},
        {"a prefix", L"&File", DT_SINGLELINE, 0, MM_TEXT},
        {"too long", CString(L'x', 300), cellFormat, 0, MM_TEXT},
        {"right-aligned DC", L"text", cellFormat, TA_RIGHT, MM_TEXT},
        {"current position", L"text", cellFormat, TA_UPDATECP, MM_TEXT},
        {"scaled DC", L"text", cellFormat, 0, MM_LOENGLISH},
    };
    for (const Case& c : cases) {
        // A new surface for each case keeps an alignment or mapping mode from carrying over into
        // the next.
        TestSurface s(100, 40);
        s.Dc().SetTextAlign(c.align);
        s.Dc().SetMapMode(c.mapMode);
        BOOL cut = FALSE;
        EXPECT_FALSE(LxDrawPlainTextLine(&s.Dc(), c.text, CRect(0, 0, 60, 20), c.format, 13, cut)) << c.name;
        // A refusal must leave no trace, so that DrawText can take over on a clean background. The
        // check relies on a new surface being white.
        EXPECT_EQ(s.CountOtherThan(CRect(0, 0, 100, 40), RGB(255, 255, 255)), 0) << c.name;
    }
}
