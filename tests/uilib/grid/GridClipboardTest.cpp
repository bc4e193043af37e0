// Text and HTML export, the clipboard commands through the real clipboard, and the grid's transfer record.
#include "GridFixture.h"
#include "tests/TestApp.h"

#include "uilib/grid/GridSerializeManager.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives a small grid of three columns and six rows through its exports, clipboard commands and
// transfer record, and compares the results with exact strings and bytes. The free helpers read
// back what the grid left on the system clipboard, so those tests share state with the desktop and
// each must put its own content there before it reads. ConfirmingGrid stands in for the plain grid
// so that the questions asked during clearing and pasting are answered by a field and counted. The
// later fixture skips the clipboard: it collects a selection into a manager, saves the record to
// memory and loads it into a second manager, which places it in the grid.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return L"<not opened>";
    // The handle stays the property of the clipboard, so the text is copied out before
    // CloseClipboard and the handle is not freed.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

std::string ClipboardBytes(UINT format)
{
    std::string bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    if (HANDLE data = ::GetClipboardData(format)) {
        if (const auto* chars = static_cast<const char*>(::GlobalLock(data))) {
            // GlobalSize may be larger than the size that was asked for, so the bytes can end in a
            // terminator or padding. Callers cut out what they need by the offsets in the block
            // instead of relying on the length.
            bytes.assign(chars, ::GlobalSize(data));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return bytes;
}

UINT HtmlFormat()
{
    // Registering a name that is already registered returns the same number, so this matches the
    // format the grid registered under that name.
    return ::RegisterClipboardFormatW(L"HTML Format");
}

// The decimal number after "name:" in an HTML clipboard block; -1 without.
long HtmlOffset(const std::string& block, const char* name)
{
    const size_t at = block.find(std::string(name) + ":");
    // The number starts after the name and its colon, hence the length plus one. The explicit base
    // 10 keeps zero padding from being read as octal: "StartHTML:0000000105" gives 105.
    return at == std::string::npos ? -1 : std::strtol(block.c_str() + at + std::strlen(name) + 1, nullptr, 10);
}

std::wstring FromUtf8(const std::string& bytes)
{
    // The first call only measures. Because the byte count is passed instead of -1, the result
    // holds no terminating null, and the string gets exactly as many characters as the second call
    // writes.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], size);
    return out;
}

// The confirmations answered without a message box, and counted.
class ConfirmingGrid : public CLxGridCtrl {
public:
    // Replaces the message box, which would block the run. The item is kept so that a test can
    // check which cell the question was about, and a FALSE answer makes the calling command give
    // up.
    BOOL ConfirmClearItems(CLxGridItem* item) override
    {
        ++clearQuestions;
        askedAbout = item;
        return answer;
    }
    BOOL ConfirmReplaceItems(CLxGridItem* item) override
    {
        ++replaceQuestions;
        askedAbout = item;
        return answer;
    }
    // While the flag is off the base class answers, so the override changes nothing for most
    // tests. With the flag on, the answer can contradict what SetWholeRowSelection set, which the
    // whole-row paste test needs.
    BOOL IsWholeRowSelection() const override { return !answersCellSelection && CLxGridCtrl::IsWholeRowSelection(); }
    int clearQuestions = 0;
    int replaceQuestions = 0;
    CLxGridItem* askedAbout = nullptr;
    BOOL answer = TRUE;
    BOOL answersCellSelection = FALSE; // the question answers "no whole rows" whatever the setting
};

} // namespace

// Each cell starts with a text that names its own place, such as r3c1 for row 3, column 1. A
// moved, lost or overwritten value can therefore be recognised from the text alone.
class GridClipboardTest : public GridTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window and taken down after it, so the two run in
        // mirrored order.
        GridTest::SetUp();
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 420, 260), CRect(40, 40, 500, 340)));
        grid.InsertColumn(0, L"Name", 100);
        grid.InsertColumn(1, L"Size", 100);
        grid.InsertColumn(2, L"Note", 100);
        for (int r = 0; r < 6; ++r) {
            CLxGridRow* row = grid.CreateRow(3);
            for (int c = 0; c < 3; ++c) {
                CString text;
                text.Format(L"r%dc%d", r, c);
                row->GetItem(c)->SetValue(COleVariant(text), FALSE);
            }
            grid.AddRow(row, FALSE);
        }
        // One layout after the last row is enough, and the selections the tests make rely on it.
        grid.AdjustLayout();
    }
    void TearDown() override
    {
        CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    void SetText(int row, int column, const wchar_t* text)
    {
        // The row number goes to GetRow, not to GetRowAtPosition, so it means a place in the row
        // list, which can differ from the shown order once the grid is sorted or grouped.
        grid.GetRow(row)->GetItem(column)->SetValue(COleVariant(text), FALSE);
    }
    CString Text(int row, int column) { return grid.GetRow(row)->GetItem(column)->GetLabel(); }

    // Selects a range of cells as a click on one corner and a Shift+click on the other would.
    void Select(int top, int left, int bottom, int right)
    {
        // The first call drops the old selection and sets the fixed corner, the second stretches
        // from it, so their order matters. The arguments run top, left, bottom, right, and
        // CLxGridItemID takes row before column, but CLxGridRange takes left, top, right, bottom.
        grid.SetCurSel(CLxGridItemID(top, left), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
        grid.SetCurSel(CLxGridItemID(bottom, right), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
    }

    CWnd owner;
    ConfirmingGrid grid; // hides the fixture's plain grid
};

TEST_F(GridClipboardTest, HtmlExportOfTwoByTwoCells)
{
    SetText(0, 0, L"a");
    SetText(0, 1, L"1");
    SetText(1, 0, L"b");
    SetText(1, 1, L"2");
    CString html;
    grid.ExportRangeToHtml(html, CLxGridRange(0, 0, 1, 1), 0);
    // The whole string is compared, so indentation, line breaks and the header built from the
    // column names are part of the contract. The header row is expected even with flags 0.
    EXPECT_EQ(std::wstring(html), L"<TABLE BORDER=1>\r\n <TR>\r\n  <TH>Name</TH>\r\n  <TH>Size</TH>\r\n</TR>\r\n"
                                  L" <TR>\r\n  <TD>a</TD>\r\n  <TD>1</TD>\r\n </TR>\r\n"
                                  L" <TR>\r\n  <TD>b</TD>\r\n  <TD>2</TD>\r\n </TR>\r\n</TABLE>\r\n");
}

TEST_F(GridClipboardTest, HtmlCellsEscapeAndStyle)
{
    // An empty cell becomes a non-breaking space, and angle brackets are escaped. Bit 0x100 adds
    // the text colour and 0x200 the background; a colour of -1 counts as not set, so the last case
    // has no style attribute at all. RGB(1, 2, 171) must come out red first, as #0102ab, since 171
    // is 0xAB.
    struct Case {
        const wchar_t* value;
        COLORREF text;
        COLORREF back;
        DWORD flags;
        const wchar_t* cell;
    } cases[] = {
        {L"", (COLORREF)-1, (COLORREF)-1, 0, L"  <TD>&nbsp;</TD>\r\n"},
        {L"<b> & c", (COLORREF)-1, (COLORREF)-1, 0, L"  <TD>&lt;b&gt; & c</TD>\r\n"},
        {L"x", RGB(1, 2, 171), RGB(255, 0, 16), 0x300,
         L"  <TD style=\"color:#0102ab;background-color:#ff0010;\">x</TD>\r\n"},
        {L"x", RGB(1, 2, 171), RGB(255, 0, 16), 0x200, L"  <TD style=\"background-color:#ff0010;\">x</TD>\r\n"},
        {L"x", RGB(1, 2, 171), (COLORREF)-1, 0x200, L"  <TD>x</TD>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.cell).GetString());
        SetText(0, 0, c.value);
        // SetColors takes the background first, the reverse of the field order in Case.
        grid.GetRow(0)->GetItem(0)->SetColors(c.back, c.text);
        CString html;
        grid.ExportRangeToHtml(html, CLxGridRange(0, 0, 0, 0), c.flags);
        // The export also holds the table and header markup, so the cell is searched for instead
        // of compared with the whole.
        EXPECT_NE(std::wstring(html).find(c.cell), std::wstring::npos) << CStringA(html).GetString();
    }
}

TEST_F(GridClipboardTest, TextQuotingAndSeparators)
{
    // With bit 0x1 a text is wrapped in quotes when it holds a quote, comma, semicolon or line
    // break, and inner quotes are doubled; a plain word stays bare. With flags 0 even a text with
    // a comma and a quote is left as it is.
    struct Case {
        const wchar_t* value;
        DWORD flags;
        const wchar_t* quoted;
    } cases[] = {
        {L"say \"hi\"", 0x1, L"\"say \"\"hi\"\"\""}, {L"a,b", 0x1, L"\"a,b\""}, {L"a;b", 0x1, L"\"a;b\""},
        {L"two\nlines", 0x1, L"\"two\nlines\""},     {L"bare", 0x1, L"bare"},   {L"a,\"b", 0, L"a,\"b"},
    };
    for (const Case& c : cases) {
        // The call rewrites the string it is given, so each case works on its own copy.
        CString text = c.value;
        grid.QuoteTextForExport(text, c.flags);
        EXPECT_EQ(std::wstring(text), c.quoted);
    }
    struct Separator {
        DWORD flags;
        // When both bits are set, as in 0x3, the semicolon of 0x1 wins over the tab of 0x2. With
        // neither bit the separator is empty.
        const wchar_t* separator;
    } separators[] = {{0x1, L";"}, {0x2, L"\t"}, {0x3, L";"}, {0, L""}};
    for (const Separator& c : separators) {
        CString separator;
        grid.GetExportSeparator(separator, c.flags);
        EXPECT_EQ(std::wstring(separator), c.separator) << c.flags;
    }
}

TEST_F(GridClipboardTest, TextExportWithColumnNames)
{
    CString text;
    grid.ExportRangeToText(text, CLxGridRange(0, 0, 1, 1), 0x1002);
    // Bit 0x1000 adds the line of column names and 0x2 the tabs. Line breaks stand between lines,
    // with none after the last.
    EXPECT_EQ(std::wstring(text), L"Name\tSize\r\nr0c0\tr0c1\r\nr1c0\tr1c1");
    SetText(0, 1, L"");
    text.Empty();
    // A separator set here overrides the one from the flags: 0x3 would otherwise give a semicolon.
    // The range is columns 0 to 2 of row 0, and its emptied middle cell still keeps its place,
    // which leaves two bars side by side.
    grid.SetExportSeparator(L"|");
    grid.ExportRangeToText(text, CLxGridRange(0, 0, 2, 0), 0x3);
    EXPECT_EQ(std::wstring(text), L"r0c0||r0c2");
}

TEST_F(GridClipboardTest, CopyPutsHtmlTextAndTheGridRecordOnTheClipboard)
{
    // The values hold the characters that formats tend to damage: a tab, quotes, a line break, and
    // letters beyond ASCII. "Grüße €" has 7 characters but 11 bytes in UTF-8, so offsets counted
    // in characters would cut the HTML fragment short.
    const wchar_t* values[2][2] = {{L"tab\there", L"say \"hi\""}, {L"two\r\nlines", L"Grüße €"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            SetText(r + 1, c + 1, values[r][c]);
    Select(1, 1, 2, 2);
    ASSERT_TRUE(grid.Copy());
    // Plain text from Copy is not quoted: the tab inside the first cell looks the same as the one
    // between cells. The grid record is what keeps such cells whole.
    EXPECT_EQ(ClipboardText(), L"tab\there\tsay \"hi\"\r\ntwo\r\nlines\tGrüße €");
    const std::string block = ClipboardBytes(HtmlFormat());
    const long startFragment = HtmlOffset(block, "StartFragment");
    const long endFragment = HtmlOffset(block, "EndFragment");
    ASSERT_GT(endFragment, startFragment);
    CString expected;
    // The flags ask for both colours, which is what the default Copy must match.
    grid.ExportRangeToHtml(expected, CLxGridRange(1, 1, 2, 2), 0x300);
    // The offsets count bytes, so the fragment is cut out of the raw block first and converted
    // afterwards.
    EXPECT_EQ(
        FromUtf8(block.substr(static_cast<size_t>(startFragment), static_cast<size_t>(endFragment - startFragment))),
        std::wstring(expected));
    // The comparison above uses the grid's own export on both sides, so it would also pass if the
    // export itself lost characters. This checks the text against a literal.
    EXPECT_NE(expected.Find(L"<TD>Grüße €</TD>"), -1);
    EXPECT_TRUE(::IsClipboardFormatAvailable(grid.GetSerializeManager()->GetClipboardFormat()));
}

// The HTML copy puts the HTML block and the same HTML as text.
TEST_F(GridClipboardTest, HtmlCopyPutsTheBlockAndTheSourceAsText)
{
    SetText(1, 1, L"<b>");
    Select(1, 1, 1, 1);
    ASSERT_TRUE(grid.CopyHtmlToClipboard());
    CString expected;
    grid.ExportRangeToHtml(expected, CLxGridRange(1, 1, 1, 1), 0x300);
    // Other programs that accept only plain text receive the markup itself, tags included.
    EXPECT_EQ(ClipboardText(), std::wstring(expected));
    const std::string block = ClipboardBytes(HtmlFormat());
    const long startFragment = HtmlOffset(block, "StartFragment");
    const long endFragment = HtmlOffset(block, "EndFragment");
    ASSERT_GT(endFragment, startFragment);
    EXPECT_EQ(
        FromUtf8(block.substr(static_cast<size_t>(startFragment), static_cast<size_t>(endFragment - startFragment))),
        std::wstring(expected));
}

TEST_F(GridClipboardTest, CopyFlagsChooseTheFormats)
{
    Select(0, 0, 0, 1);
    // With 0x10 the text format carries HTML source instead of cell text, and the HTML block goes
    // along with it.
    ASSERT_TRUE(grid.Copy(0x10));
    CString html;
    // The range is columns 0 to 1 of row 0, the same cells as the selection above, written left,
    // top, right, bottom.
    grid.ExportRangeToHtml(html, CLxGridRange(0, 0, 1, 0), 0x10);
    EXPECT_EQ(ClipboardText(), std::wstring(html));
    EXPECT_TRUE(::IsClipboardFormatAvailable(HtmlFormat()));
    // Flags 0 leave just the grid's own record. The two missing formats also show that a copy
    // empties the clipboard first, because the copy before had put both there.
    ASSERT_TRUE(grid.Copy(0));
    EXPECT_FALSE(::IsClipboardFormatAvailable(HtmlFormat()));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(::IsClipboardFormatAvailable(grid.GetSerializeManager()->GetClipboardFormat()));
}

// A cell whose record cannot be written: its writer runs out of memory.
class UnwritableItem : public CLxGridItem {
public:
    void Serialize(CArchive& ar) override
    {
        // Only writing fails; reading goes to the base class. A std::bad_alloc is not an MFC
        // CException pointer, so a handler for CException* alone would let it through.
        if (ar.IsStoring())
            throw std::bad_alloc();
        CLxGridItem::Serialize(ar);
    }
};

TEST_F(GridClipboardTest, CopyThatThrowsWhileOnTheClipboardFailsAndClosesIt)
{
    // The row is built without CreateRow(3) so that its cells can be the throwing kind. It becomes
    // row 6, after the six ordinary ones.
    CLxGridRow* row = grid.CreateRowObject();
    for (int c = 0; c < 3; ++c)
        row->AddItem(new UnwritableItem);
    grid.AddRow(row, FALSE);
    grid.AdjustLayout();
    Select(6, 0, 6, 1);
    BOOL result = TRUE;
    bool thrown = false;
    // The exception is caught here so that the clipboard can still be released before a check
    // fails.
    try {
        result = grid.Copy(0x2);
    } catch (...) {
        thrown = true;
    }
    // The state is read once and the clipboard closed if the grid still holds it, before the
    // checks. Otherwise a failure here would keep the clipboard locked for the tests that follow.
    const HWND open = ::GetOpenClipboardWindow();
    if (open == grid.GetSafeHwnd())
        ::CloseClipboard();
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(result);
    EXPECT_EQ(nullptr, open);
    // Two cells without text, joined by the tab of flag 0x2, give a single tab.
    EXPECT_EQ(ClipboardText(), L"\t"); // the text put before the failing format stays
}

TEST_F(GridClipboardTest, GridRecordWithNothingSelectedClosesTheClipboard)
{
    grid.SetCurSel(CLxGridItemID(), 0, FALSE);
    // The grid's handle is passed because GetOpenClipboardWindow returns null for a clipboard
    // opened without a window, which would make the last check pass for the wrong reason.
    ASSERT_TRUE(::OpenClipboard(grid.GetSafeHwnd()));
    // On failure the call closes the clipboard that its caller opened, so the caller must not
    // close it a second time after a null result.
    EXPECT_EQ(nullptr, grid.SetGridClipboardData(FALSE));
    const HWND open = ::GetOpenClipboardWindow();
    if (open != nullptr)
        ::CloseClipboard();
    EXPECT_EQ(nullptr, open);
}

TEST_F(GridClipboardTest, HtmlBlockOffsetsFrameTheFragment)
{
    // The letters are ASCII, so 100 characters are also 100 bytes and the fragment length can be
    // checked directly.
    const std::wstring fragment(100, L'x');
    // EmptyClipboard makes the window given here the owner. With a null window there would be no
    // owner, and SetClipboardData would fail.
    ASSERT_TRUE(::OpenClipboard(grid.GetSafeHwnd()));
    ::EmptyClipboard();
    EXPECT_NE(grid.SetHtmlClipboardData(fragment.c_str(), 100), nullptr);
    ::CloseClipboard();
    const std::string block = ClipboardBytes(HtmlFormat());
    const long startHtml = HtmlOffset(block, "StartHTML");
    const long endHtml = HtmlOffset(block, "EndHTML");
    const long startFragment = HtmlOffset(block, "StartFragment");
    const long endFragment = HtmlOffset(block, "EndFragment");
    EXPECT_EQ(startFragment - startHtml, 39);
    EXPECT_EQ(endHtml - endFragment, 39);
    EXPECT_EQ(endFragment - startFragment, 100);
    EXPECT_EQ(block.compare(0, 13, "Version:0.9\r\n"), 0);
    EXPECT_EQ(block.compare(static_cast<size_t>(startHtml), 8, "<HTML>\r\n"), 0);
    // EndHTML points one past the last byte, so the closing tag and its line break, 7 + 2 = 9
    // bytes, lie just before it.
    EXPECT_EQ(block.compare(static_cast<size_t>(endHtml) - 9, 9, "</HTML>\r\n"), 0);
}

TEST_F(GridClipboardTest, PasteRestoresTheCopiedCellsAtTheFocusedCell)
{
    // The tab would split this cell in two if the paste went through the plain text, so the check
    // on cell (3, 1) shows that the grid record was used.
    SetText(0, 0, L"Grüße\t\"x\"");
    Select(0, 0, 1, 1);
    ASSERT_TRUE(grid.Copy());
    grid.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    ASSERT_TRUE(grid.Paste());
    EXPECT_EQ(Text(3, 1), L"Grüße\t\"x\"");
    EXPECT_EQ(Text(3, 2), L"r0c1");
    EXPECT_EQ(Text(4, 1), L"r1c0");
    EXPECT_EQ(Text(4, 2), L"r1c1");
    // The block of two by two covers rows 3 to 4 and columns 1 to 2; the cell left of it must keep
    // its text.
    EXPECT_EQ(Text(3, 0), L"r3c0");
    // The destination held values: one question for the whole paste.
    EXPECT_EQ(grid.replaceQuestions, 1);
    CString question;
    ASSERT_TRUE(question.LoadString(17148));
    EXPECT_EQ(question, L"Do you want to replace the contents of the destination cells?");
    CLxGridRange pasted;
    ASSERT_TRUE(grid.GetSelection(0, pasted));
    // After a paste the selection is the pasted block: left 1, top 3, right 2, bottom 4.
    EXPECT_EQ(pasted, CLxGridRange(1, 3, 2, 4));
}

TEST_F(GridClipboardTest, PasteIntoAGridThatSelectsWholeRowsStartsAtTheFirstColumn)
{
    Select(0, 0, 0, 1);
    ASSERT_TRUE(grid.Copy());
    // The focus is put in column 1 while cells are still selectable. The paste has to ignore that
    // column and start at column 0, leaving column 2 alone since the record is two columns wide.
    grid.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    // The setting decides, as in a report, which answers the question with "no".
    grid.SetWholeRowSelection(TRUE);
    grid.answersCellSelection = TRUE;
    ASSERT_TRUE(grid.Paste());
    EXPECT_EQ(Text(3, 0), L"r0c0");
    EXPECT_EQ(Text(3, 1), L"r0c1");
    EXPECT_EQ(Text(3, 2), L"r3c2");
}

TEST_F(GridClipboardTest, PasteThatDoesNotFitChangesNothing)
{
    Select(0, 0, 1, 1);
    ASSERT_TRUE(grid.Copy());
    grid.answer = FALSE; // a question, when asked, is declined
    // The record is two by two. From row 5 it would need row 6, and from column 2 it would need
    // column 3, neither of which exists. From (2, 0) it covers the disabled cell (3, 1). The last
    // case fits and is stopped by the declined question alone.
    struct Case {
        const char* name;
        int row;
        int column;
        bool readOnly;
        bool disabled;
    } cases[] = {
        {"past the last row", 5, 0, false, false},
        {"past the last column", 0, 2, false, false},
        {"read-only grid", 2, 0, true, false},
        {"a disabled destination cell", 2, 0, false, true},
        {"the replace question declined", 3, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetReadOnly(c.readOnly);
        grid.GetRow(3)->GetItem(1)->Enable(!c.disabled);
        grid.SetCurSel(CLxGridItemID(c.row, c.column), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
        EXPECT_FALSE(grid.Paste());
        // The entire grid is compared, so a paste that wrote some cells before it was refused
        // would be noticed.
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 3; ++col) {
                CString expected;
                expected.Format(L"r%dc%d", r, col);
                EXPECT_EQ(Text(r, col), expected);
            }
        // Undone after each case, so that the next one fails for its own reason and not for this
        // one.
        grid.SetReadOnly(FALSE);
        grid.GetRow(3)->GetItem(1)->Enable(TRUE);
    }
}

TEST_F(GridClipboardTest, CutClearsWithoutAQuestionAndPastesBackElsewhere)
{
    Select(0, 0, 0, 1);
    ASSERT_TRUE(grid.Cut());
    EXPECT_EQ(Text(0, 0), L"");
    EXPECT_EQ(Text(0, 1), L"");
    EXPECT_EQ(grid.clearQuestions, 0);
    // Empties columns 1 and 2 of row 5, the destination, so the paste finds no values there and
    // has nothing to ask about.
    ASSERT_TRUE(grid.ClearRange(CLxGridRange(1, 5, 2, 5), FALSE, FALSE));
    grid.SetCurSel(CLxGridItemID(5, 1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    ASSERT_TRUE(grid.Paste());
    EXPECT_EQ(Text(5, 1), L"r0c0");
    EXPECT_EQ(Text(5, 2), L"r0c1");
    EXPECT_EQ(grid.replaceQuestions, 0);
}

namespace {

LRESULT CALLBACK HideSecondRow(WPARAM row, LPARAM)
{
    // A nonzero result hides the row, which the grid passes in the WPARAM.
    return reinterpret_cast<CLxGridRow*>(row)->GetItem(0)->GetLabel() == L"r1c0";
}

} // namespace

TEST_F(GridClipboardTest, ClearingAndReplacingLeaveCellsOutOfSightAlone)
{
    // Each case hides some cells of rows 0 to 2 in its own way. The kept list names the cells that
    // must survive although their indexes lie inside the range.
    struct Case {
        const char* name;
        void (*arrange)(CLxGridCtrl& grid);
        std::vector<std::pair<int, int>> kept; // (row, column) that keep their text among rows 0-2
    } cases[] = {
        {"a hidden column between the edges",
         [](CLxGridCtrl& g) { g.GetColumnsInfo().SetColumnVisible(1, FALSE); },
         {{0, 1}, {1, 1}, {2, 1}}},
        {"a column shown after both edges",
         [](CLxGridCtrl& g) {
             // The shown order becomes 0, 2, 1. The range runs from column 0 to column 2 as shown,
             // so column 1 falls outside it although its index lies between them.
             CArray<int, int>& order = g.GetColumnsInfo().ColumnOrder();
             order.RemoveAll();
             order.Add(0);
             order.Add(2);
             order.Add(1);
         },
         {{0, 1}, {1, 1}, {2, 1}}},
        {"a filtered-out row",
         [](CLxGridCtrl& g) { g.EnableColumnFilter(TRUE, &HideSecondRow, 0); },
         {{1, 0}, {1, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(grid);
        // The arrangement has to reach the layout before the range is checked and cleared, because
        // what is in sight is decided there.
        grid.SetLayoutDirty(TRUE);
        grid.AdjustLayout();
        // A disabled cell out of sight does not refuse the replace either.
        const auto& hidden = c.kept.front();
        grid.GetRow(hidden.first)->GetItem(hidden.second)->Enable(FALSE);
        EXPECT_TRUE(grid.CheckRangeReplace(CLxGridRange(0, 0, 2, 2), FALSE, nullptr, 1));
        grid.GetRow(hidden.first)->GetItem(hidden.second)->Enable(TRUE);
        ASSERT_TRUE(grid.ClearRange(CLxGridRange(0, 0, 2, 2), FALSE, FALSE));
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const bool kept = std::find(c.kept.begin(), c.kept.end(), std::make_pair(r, col)) != c.kept.end();
                CString original;
                original.Format(L"r%dc%d", r, col);
                EXPECT_EQ(Text(r, col), kept ? original : CString()) << r << "," << col;
                // The text is put back after the check, so the next case again starts with full
                // cells.
                SetText(r, col, original);
            }
        // These three calls undo whichever arrangement was made. The layout takes them up in the
        // next round, along with that round's own change.
        grid.EnableColumnFilter(FALSE);
        grid.GetColumnsInfo().SetColumnVisible(1, TRUE);
        grid.GetColumnsInfo().ColumnOrder().RemoveAll();
    }
}

TEST_F(GridClipboardTest, TheQuestionsNameTheFirstCellThatHoldsAValue)
{
    struct Case {
        const char* name;
        int value; // 0 clears, else replaces
        int* questions;
    };
    const Case cases[] = {{"clear", 0, &grid.clearQuestions}, {"replace", 1, &grid.replaceQuestions}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties row 0, column 1. The range checked below spans columns 1 to 2 and rows 0 to 2,
        // so the search must pass this cell and stop at row 0, column 2. Searching down the
        // columns first would name row 1, column 1 instead.
        ASSERT_TRUE(grid.ClearRange(CLxGridRange(1, 0, 1, 0), FALSE, FALSE)); // an empty first cell
        grid.askedAbout = nullptr;
        // Declining makes the check return FALSE, so the result shows that the answer is obeyed as
        // well as asked for.
        grid.answer = FALSE;
        *c.questions = 0;
        EXPECT_FALSE(grid.CheckRangeReplace(CLxGridRange(1, 0, 2, 2), TRUE, nullptr, c.value));
        EXPECT_EQ(1, *c.questions);
        EXPECT_EQ(grid.GetRow(0)->GetItem(2), grid.askedAbout);
    }
    grid.answer = TRUE;
}

TEST_F(GridClipboardTest, CtrlCCopiesCtrlXCutsCtrlVPastesAndNoOtherChordDoes)
{
    owner.SetForegroundWindow();
    // Typed keys go to the window with the focus, so the test stops below if the grid did not get
    // it.
    grid.SetFocus();
    PumpAppMessages(20);
    ASSERT_EQ(::GetFocus(), grid.GetSafeHwnd());
    // Old text is removed so that it cannot satisfy a later check. ASSERT_TRUE inside the lambda
    // leaves only the lambda on failure, not the test.
    auto emptyClipboard = [] { ASSERT_TRUE(::OpenClipboard(nullptr) && ::EmptyClipboard() && ::CloseClipboard()); };
    Select(0, 0, 0, 1);
    emptyClipboard();
    TypeKey('C', VK_CONTROL);
    EXPECT_EQ(ClipboardText(), L"r0c0\tr0c1");
    Select(1, 0, 1, 0);
    TypeKey('X', VK_CONTROL);
    EXPECT_EQ(ClipboardText(), L"r1c0");
    EXPECT_EQ(Text(1, 0), L"");
    grid.SetCurSel(CLxGridItemID(4, 2), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    TypeKey('V', VK_CONTROL);
    EXPECT_EQ(Text(4, 2), L"r1c0");
    // The grid's own keys are those three: the other clipboard chords are left to the program.
    Select(2, 0, 2, 0);
    emptyClipboard();
    TypeKey(VK_INSERT, VK_CONTROL);
    // An empty string means that the clipboard was opened and held no text, since ClipboardText
    // returns a different marker when it cannot open it.
    EXPECT_EQ(ClipboardText(), L"") << "Ctrl+Insert";
    TypeKey(VK_DELETE, VK_SHIFT);
    EXPECT_EQ(Text(2, 0), L"r2c0") << "Shift+Delete";
    EXPECT_EQ(ClipboardText(), L"") << "Shift+Delete";
    TypeKey('C', VK_CONTROL); // something Shift+Insert could paste
    ASSERT_EQ(ClipboardText(), L"r2c0");
    grid.SetCurSel(CLxGridItemID(5, 2), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    TypeKey(VK_INSERT, VK_SHIFT);
    EXPECT_EQ(Text(5, 2), L"r5c2") << "Shift+Insert";
    // A read-only grid copies but neither clears nor pastes.
    grid.SetReadOnly(TRUE);
    Select(3, 0, 3, 0);
    // On a read-only grid the cut still copies, and the cell keeps its text.
    TypeKey('X', VK_CONTROL);
    EXPECT_EQ(ClipboardText(), L"r3c0");
    EXPECT_EQ(Text(3, 0), L"r3c0");
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    // The clipboard now holds r3c0, so a paste that went through would show in cell (0, 0).
    TypeKey('V', VK_CONTROL);
    EXPECT_EQ(Text(0, 0), L"r0c0");
    grid.SetReadOnly(FALSE);
}

// ---- The transfer record ----

class GridTransferTest : public GridClipboardTest {
protected:
    // The record of the selection as the clipboard would get it.
    std::string Record(CLxGridSerializeManager& manager)
    {
        // An empty string stands for a failed collection as well as a failed save, so tests check
        // for it before they use the record.
        return manager.CollectSelection() ? Save(manager) : std::string();
    }
    static BOOL Load(CLxGridSerializeManager& manager, const std::string& record)
    {
        // The file reads directly from the string's memory and does not take it over, so the
        // record must outlive the call. The const_cast is needed because the constructor accepts
        // no const buffer.
        CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(record.data())), static_cast<UINT>(record.size()));
        return manager.LoadFromFile(&file);
    }
    static std::string Save(CLxGridSerializeManager& manager)
    {
        CMemFile file;
        if (!manager.SaveToFile(&file))
            return std::string();
        // The length is taken before Detach, which hands over the buffer and leaves the file
        // without it. CMemFile allocates with malloc by default, so the caller frees the buffer
        // with free.
        const ULONGLONG length = file.GetLength();
        BYTE* bytes = file.Detach();
        std::string record(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        free(bytes);
        return record;
    }
};

TEST_F(GridTransferTest, TwoRangesAreStoredFromTheirOriginAndReadBackByteForByte)
{
    grid.SetCurSel(CLxGridItemID(1, 1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    grid.SetCurSel(CLxGridItemID(2, 2), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
    // The ADD flag keeps the first block, rows 1 to 2 and columns 1 to 2, and starts a second one
    // in column 2, rows 4 to 5.
    grid.SetCurSel(CLxGridItemID(4, 2), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_ADD, FALSE);
    grid.SetCurSel(CLxGridItemID(5, 2), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
    CLxGridSerializeManager manager(&grid);
    const std::string record = Record(manager);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(manager.GetOrigin(), CLxGridItemID(1, 1));
    CLxGridRange first, second;
    ASSERT_TRUE(manager.GetRange(0, first));
    ASSERT_TRUE(manager.GetRange(1, second));
    EXPECT_EQ(first, CLxGridRange(0, 0, 1, 1));
    // Ranges are stored relative to the origin, row 1 and column 1. The second block, column 2 and
    // rows 4 to 5, therefore becomes column 2 - 1 = 1 and rows 3 to 4.
    EXPECT_EQ(second, CLxGridRange(1, 3, 1, 4));

    // A fresh manager takes in the record, so everything it saves and places must come from the
    // bytes and not from the collected selection.
    CLxGridSerializeManager reader(&grid);
    ASSERT_TRUE(Load(reader, record));
    EXPECT_EQ(Save(reader), record);
    EXPECT_EQ(reader.GetRangeCount(), 2);

    // Placed with the target at row 0, position 0, everything moves up and left by one.
    ASSERT_TRUE(reader.TestPaste(CLxGridItemID(0, 0), FALSE));
    ASSERT_TRUE(reader.ApplyPaste(CLxGridItemID(0, 0), FALSE));
    EXPECT_EQ(Text(0, 0), L"r1c1");
    EXPECT_EQ(Text(1, 1), L"r2c2");
    // The stored row 3 and column 1 are added to the target (0, 0), so the text of (4, 2) lands in
    // (3, 1). The gap between the two blocks is kept.
    EXPECT_EQ(Text(3, 1), L"r4c2");
    EXPECT_EQ(Text(4, 1), L"r5c2");
}

TEST_F(GridTransferTest, DamagedRecordsAreRefusedCleanly)
{
    Select(0, 0, 2, 2);
    CLxGridSerializeManager manager(&grid);
    const std::string record = Record(manager);
    ASSERT_GT(record.size(), 24u);
    CLxGridSerializeManager reader(&grid);
    // Every cut-short record fails, at the header, inside a block size or inside a block.
    for (size_t length = 0; length < record.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string cut = record.substr(0, length);
        const BOOL loaded = Load(reader, cut);
        // A shortened record may get through loading and be refused at the paste test, so failure
        // at either step counts. TestPaste runs only after a successful load.
        EXPECT_FALSE(loaded && reader.TestPaste(CLxGridItemID(0, 0), FALSE));
    }
    // Each case overwrites one four-byte number at a fixed offset in the record, so a change of
    // the record's layout must be followed here. The block size sits at 32 and the block itself
    // starts at 36.
    struct Field {
        const char* name;
        size_t offset;
        int value;
    } fields[] = {
        {"other kind", 0, 1},    {"no ranges", 12, 0},     {"negative ranges", 12, -3}, {"zero rows", 24, 0},
        {"zero columns", 28, 0}, {"negative top", 16, -1}, {"empty block", 32, 0},      {"huge block", 32, 0x7FFFFFF0},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        std::string damaged = record;
        // Copied byte by byte because the string's memory is not an array of int; the value goes
        // in with the machine's own byte order.
        std::memcpy(&damaged[f.offset], &f.value, sizeof(f.value));
        EXPECT_FALSE(Load(reader, damaged));
    }
    // Bytes flipped inside the block: refused or placed, never a crash.
    for (size_t at = 36; at < record.size(); at += 7) {
        std::string damaged = record;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        if (Load(reader, damaged))
            reader.TestPaste(CLxGridItemID(0, 0), FALSE);
    }
}

TEST_F(GridTransferTest, FormatTypeChoosesTheKind)
{
    CLxGridSerializeManager manager(&grid);
    EXPECT_EQ(std::wstring(manager.GetClipboardFormatName()), L"DIRUGridCtrlFmt2");
    // The cases run on one manager and their order matters. Type 1 wins when both bits are set,
    // and the unknown type 4 is refused and leaves the name from the case before it.
    struct Case {
        DWORD flags;
        BOOL result;
        const wchar_t* name;
    } cases[] = {{1, TRUE, L"DIRUGridCtrlFmt1"},
                 {2, TRUE, L"DIRUGridCtrlFmt2"},
                 {3, TRUE, L"DIRUGridCtrlFmt1"},
                 {4, FALSE, L"DIRUGridCtrlFmt1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager.SetFormatType(c.flags), c.result) << c.flags;
        EXPECT_EQ(std::wstring(manager.GetClipboardFormatName()), c.name) << c.flags;
    }
    EXPECT_NE(manager.GetClipboardFormat(), 0);
}

TEST_F(GridTransferTest, WholeRowsAreInsertedAndRefusedByACellRangeReader)
{
    grid.SetWholeRowSelection(TRUE);
    // Column -1 in the ID selects the row as a whole instead of one of its cells.
    grid.SetCurSel(CLxGridItemID(1, -1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
    grid.SetCurSel(CLxGridItemID(2, -1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
    CLxGridSerializeManager rows(&grid);
    ASSERT_TRUE(rows.SetFormatType(1));
    const std::string record = Record(rows);
    ASSERT_FALSE(record.empty());
    CLxGridSerializeManager cells(&grid);
    // A manager starts out with the cell range kind, so it refuses a record of whole rows. The
    // reader below has to be switched to kind 1 before it loads.
    EXPECT_FALSE(Load(cells, record));

    CLxGridSerializeManager reader(&grid);
    reader.SetFormatType(1);
    ASSERT_TRUE(Load(reader, record));
    EXPECT_EQ(Save(reader), record);
    ASSERT_TRUE(reader.ApplyPaste(CLxGridItemID(5, 0), FALSE));
    // Whole rows are inserted, not written over: 6 + 2 = 8 rows, and the old row 5 moves down to
    // row 7.
    ASSERT_EQ(grid.GetRowCount(), 8);
    EXPECT_EQ(Text(5, 0), L"r1c0");
    EXPECT_EQ(Text(6, 2), L"r2c2");
    EXPECT_EQ(Text(7, 0), L"r5c0");
}

TEST_F(GridTransferTest, MarkedRangesFollowInsertionsAndRemovals)
{
    // The marked rows are 5 to 7. Three rows inserted at 2 push the top to 8, two removed at 1
    // pull it to 3, and changes at 8 or below leave it alone. An insertion exactly at the top
    // still pushes the block down.
    struct Case {
        const char* name;
        bool insert;
        int index;
        int count;
        // When set, a removal that starts at the top row leaves the top where it is.
        bool topAnchored;
        int top;
    } cases[] = {
        {"rows inserted above", true, 2, 3, false, 8},      {"rows inserted below", true, 9, 3, false, 5},
        {"rows inserted at the top", true, 5, 1, false, 6}, {"rows removed above", false, 1, 2, false, 3},
        {"rows removed below", false, 8, 2, false, 5},      {"removed by the top", false, 5, 2, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMarkedGridRange marked;
        marked.SetRows(5, 3, c.topAnchored);
        if (c.insert)
            marked.OnRowsInserted(c.index, c.count);
        else
            marked.OnRowsRemoved(c.index, c.count);
        EXPECT_EQ(marked.GetShiftedRange().m_nTop, c.top);
        // The block keeps its three rows in every case, so the bottom is two below the top.
        EXPECT_EQ(marked.GetShiftedRange().m_nBottom, c.top + 2);
    }
}

// A move of whole rows inside a sorted or grouped grid takes away the dragged rows and only those, though the copies
// go into the row list while the shown order is still the old one.
TEST_F(GridTransferTest, MovingWholeRowsInASortedOrGroupedGridRemovesOnlyTheDraggedRows)
{
    // The shown texts are the same before and after, because sorting or grouping puts the copies
    // back where the originals stood. Losing a wrong row therefore has to be found by comparing
    // row objects. Positions count group headers too: in the grouped case position 5 is r0c0,
    // after two headers and three rows.
    struct Case {
        const char* name;
        bool grouped;
        int top; // the two dragged rows, as shown
        int target;
        std::vector<std::wstring> shownBefore;
        std::vector<std::wstring> shownAfter;
    };
    const Case cases[] = {
        {"sorted by the first column, descending",
         false,
         2,
         0,
         {L"r5c0", L"r4c0", L"r3c0", L"r2c0", L"r1c0", L"r0c0"},
         {L"r5c0", L"r4c0", L"r3c0", L"r2c0", L"r1c0", L"r0c0"}},
        {"grouped by the second column",
         true,
         5,
         1,
         {L"[Size: x]", L"r1c0", L"r3c0", L"r5c0", L"[Size: y]", L"r0c0", L"r2c0", L"r4c0"},
         {L"[Size: x]", L"r1c0", L"r3c0", L"r5c0", L"[Size: y]", L"r0c0", L"r2c0", L"r4c0"}},
    };
    auto shown = [this] {
        std::vector<std::wstring> texts;
        for (int p = 0; p < grid.GetPositionCount(); ++p) {
            CLxGridRow* row = grid.GetRowAtPosition(p);
            const std::wstring label(row->GetItem(0)->GetLabel());
            // Headers made by grouping are put in brackets, so that they cannot be taken for data
            // rows.
            texts.push_back(row->IsAutoGroup() ? L"[" + label + L"]" : label);
        }
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLxGridColumnsInfo& columns = grid.GetColumnsInfo();
        // Removes the sorting and grouping left by the previous case before the rows are built
        // again.
        columns.RemoveSortColumn(0);
        columns.RemoveGroupColumn(1);
        grid.RemoveAll();
        for (int r = 0; r < 6; ++r) {
            CLxGridRow* row = grid.CreateRow(3);
            CString text;
            text.Format(L"r%dc0", r);
            row->GetItem(0)->SetValue(COleVariant(text), FALSE);
            // Even rows get y and odd rows x, so group x with rows 1, 3 and 5 is shown first.
            row->GetItem(1)->SetValue(COleVariant(r % 2 == 0 ? L"y" : L"x"), FALSE);
            row->GetItem(2)->SetValue(COleVariant(L"note"), FALSE);
            grid.AddRow(row, FALSE);
        }
        if (c.grouped)
            columns.InsertGroupColumn(0, 1);
        else
            columns.SetSortColumn(0, FALSE, TRUE);
        grid.SetLayoutDirty(TRUE);
        grid.AdjustLayout();
        ASSERT_EQ(shown(), c.shownBefore);

        grid.SetWholeRowSelection(TRUE);
        grid.SetCurSel(CLxGridItemID(c.top, -1), DIRU_GRID_SEL_CLICK | DIRU_GRID_SEL_NEW, FALSE);
        grid.SetCurSel(CLxGridItemID(c.top + 1, -1), DIRU_GRID_SEL_DRAG | DIRU_GRID_SEL_EXTEND, FALSE);
        // The pointers identify the rows, since a copy has the same text as its original. The
        // label is stored beside the pointer so that a failure can be reported without touching a
        // row that may be gone.
        std::vector<std::pair<const CLxGridRow*, std::wstring>> kept;
        for (int p = 0; p < grid.GetPositionCount(); ++p) {
            const CLxGridRow* row = grid.GetRowAtPosition(p);
            if (!row->IsAutoGroup() && p != c.top && p != c.top + 1)
                kept.emplace_back(row, std::wstring(row->GetItem(0)->GetLabel()));
        }
        CLxGridSerializeManager manager(&grid);
        ASSERT_TRUE(manager.SetFormatType(1));
        ASSERT_TRUE(manager.CollectSelection());
        ASSERT_TRUE(manager.ApplyDrop(CLxGridItemID(c.target, 0), CLxGridItemID(c.top, 0), TRUE, FALSE));
        grid.AdjustLayout();
        EXPECT_EQ(shown(), c.shownAfter);
        // Two copies were added and two originals removed, 6 + 2 - 2. Group headers are not part
        // of this count.
        EXPECT_EQ(grid.GetRowCount(), 6);
        // The copies are selected where they are shown, and nothing else.
        for (int p = 0; p < grid.GetPositionCount(); ++p)
            EXPECT_EQ(grid.IsRowSelected(p, TRUE), p == c.top || p == c.top + 1) << p;
        // Every row that was not dragged is still there, itself.
        for (const auto& row : kept) {
            bool found = false;
            // The pointers are only compared, never followed, so a row that was wrongly removed
            // fails the check instead of being read.
            for (int p = 0; p < grid.GetPositionCount(); ++p)
                found = found || grid.GetRowAtPosition(p) == row.first;
            EXPECT_TRUE(found) << CStringA(row.second.c_str()).GetString();
        }
        grid.SetWholeRowSelection(FALSE);
    }
}
