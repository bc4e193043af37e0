// The report control as a window: group rows, preview text, row heights and what clicks select.
#include "GridFixture.h"
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>
#include <vector>

namespace {

// Far from the white the surfaces start with, so the ink tests can find it with red above 150 and
// green and blue below 90. Pure ink passes; a pixel blended half with white, about (232, 127,
// 127), does not count.
constexpr COLORREF kPreviewInk = RGB(210, 0, 0);

class ReportOwner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the notification and still hands the message on, so the default handling and its
        // result stay as they are.
        if (message == LXM_GRID_SEL_CHANGED)
            ++selChanged;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int selChanged = 0;
};

// Builds the same five rows for each test: 0 "Today", 1 alice, 2 bob, 3 "Older", 4 carol. The
// tests write these indices as plain numbers, so a row added or moved in SetUp changes what they
// mean.
class ReportWindow : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // A failed open ends SetUp here, and googletest then skips the test body but still runs
        // TearDown. The size of 480 by 400 is also the size of the surfaces most paint tests draw
        // into.
        ASSERT_TRUE(OpenGridWindow(owner, report, CRect(0, 0, 480, 400), CRect(0, 0, 600, 500), 7));
        for (int c = 0; c < 3; ++c)
            report.InsertColumn(c, c == 0 ? L"From" : (c == 1 ? L"Subject" : L"Date"), 150);
        today = AddGroup(L"Today");
        messages.push_back(AddMessage(today, L"alice", L"A short note."));
        // The three messages cover the preview cases: one short line, more text than the area can
        // hold, and none at all.
        messages.push_back(AddMessage(today, L"bob", LongText()));
        older = AddGroup(L"Older");
        messages.push_back(AddMessage(older, L"carol", L""));
        // One layout after all rows are in; the tests read row and cell rectangles that depend on
        // it.
        report.AdjustLayout();
        // The tests compare absolute counts, so notifications sent while filling the grid must not
        // be included.
        owner.selChanged = 0;
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the windows go before the base fixture is taken down.
        CloseGridWindow(owner, report);
        GridTest::TearDown();
    }

    static CString LongText()
    {
        CString text;
        // 60 times 19 characters gives 1140, enough to overflow the preview area at the window's
        // width.
        for (int i = 0; i < 60; ++i)
            text += L"preview words wrap ";
        return text;
    }
    CLxReportRow* AddGroup(LPCTSTR name)
    {
        auto* group = static_cast<CLxReportRow*>(report.CreateGroupRow(name));
        report.AddRow(group, FALSE);
        return group;
    }
    // Only the first two of the three items get a value. The date cell stays empty, and the stripe
    // test relies on that when it samples the fill colour at the cell's centre.
    CLxReportRow* AddMessage(CLxReportRow* group, LPCTSTR from, const CString& preview)
    {
        auto* row = static_cast<CLxReportRow*>(report.CreateRow(3));
        row->GetItem(0)->SetValue(COleVariant(from), FALSE);
        row->GetItem(1)->SetValue(COleVariant(L"subject"), FALSE);
        row->SetPreviewText(preview);
        group->AddSubItem(row, FALSE);
        return row;
    }
    // Sends a full press and release at a client point. Modifier keys travel only through the
    // thread's keyboard table, not through the message's flags, so `keys` must list each one that
    // is to count as held.
    void Click(CPoint p, std::vector<int> keys = {})
    {
        BYTE saved[256], state[256];
        ::GetKeyboardState(saved);
        ::GetKeyboardState(state);
        // The left button joins the held keys because code that asks for the key state during the
        // press must find it down; `keys` is a copy, so the caller's list is untouched.
        keys.push_back(VK_LBUTTON);
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
        // SendMessage to a window of the same thread runs its procedure before returning, so the
        // whole press is handled while the altered key table is in force.
        report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ::SetKeyboardState(saved);
        // The saved table is already back, so the release is handled with the button and the
        // modifiers no longer marked as held.
        report.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // Gives the cell's centre in client coordinates. The row's position is synchronised first,
    // since the rectangle is only read after that.
    CPoint CellOf(CLxGridRow* row, int column)
    {
        report.SyncRowPosition(row);
        return row->GetItem(column)->GetRect().CenterPoint();
    }
    // Group rows have no cells to aim at, so the point lies 200 pixels in from the row's left
    // edge, well past the expand box, at mid height.
    CPoint CaptionOf(CLxGridRow* row)
    {
        report.SyncRowPosition(row);
        return CPoint(row->GetRect().left + 200, row->GetRect().CenterPoint().y);
    }

    ReportOwner owner;
    CLxReportCtrl report;
    CLxReportRow* today = nullptr;
    CLxReportRow* older = nullptr;
    // In order of creation: entries 0, 1 and 2 are grid rows 1, 2 and 4, because the group "Older"
    // takes row 3.
    std::vector<CLxReportRow*> messages;
};

} // namespace

TEST_F(ReportWindow, RowsAreGroupsWithTheirMessagesUnderThem)
{
    // Two groups and three messages. Being an ASSERT, it stops the test before GetRow is called
    // with indices that may not exist.
    ASSERT_EQ(report.GetRowCount(), 5);
    EXPECT_TRUE(today->IsGroup());
    EXPECT_FALSE(today->HasItems());
    EXPECT_EQ(today->GetName(), CString(L"Today"));
    EXPECT_EQ(today->GetSubItemsCount(), 2);
    EXPECT_EQ(messages[0]->GetParent(), today);
    EXPECT_FALSE(messages[0]->IsGroup());
    EXPECT_TRUE(messages[0]->HasItems());
    EXPECT_EQ(messages[0]->GetHierarchyLevel(), 0) << "a message row sits one level less deep";
    EXPECT_EQ(today->GetHierarchyLevel(), 0);
    EXPECT_EQ(messages[1]->GetPreviewText(), LongText());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(report.GetRow(i)->GetRowId(), i);
    EXPECT_EQ(report.GetRow(0), today);
    EXPECT_EQ(report.GetRow(3), older);
    EXPECT_FALSE(report.IsWholeRowSelection()) << "the cells' focus frame is asked as for cell selection";
    EXPECT_TRUE(report.GetWholeRowSelection()) << "the setting stays on: clicks select whole rows";
    EXPECT_FALSE(report.IsReportStyle()) << "the preview area is off until asked for";
}

TEST_F(ReportWindow, RowHeightsFollowGroupsAndPreviewText)
{
    const int plain = report.GetPlainRowHeight();
    // The group row's extra height passes through ScaleByDPI, so expected values must be scaled
    // the same way and never compared with a bare 16 on screen.
    EXPECT_EQ(report.GetGroupRowHeight(), plain + g_globalUtils.ScaleByDPI(16));
    struct Case
    {
        BOOL reportStyle;
        int row;         // index into the messages, -1 for the group "Today"
        int minExtra, maxExtra;
    };
    report.EnableReportStyle(TRUE);
    const int area = report.GetPreviewAreaHeight();
    ASSERT_GT(area, 3 * 8) << "three lines of text";
    // With the style on, the short note must take some height but at most half the area, the long
    // text exactly the full area because it is cut there, and the empty text nothing. With the
    // style off no message gets extra height.
    const Case cases[] = {
        {FALSE, -1, 16, 16}, {FALSE, 0, 0, 0}, {FALSE, 1, 0, 0}, {FALSE, 2, 0, 0},
        {TRUE, -1, 16, 16},  {TRUE, 0, 1, area / 2}, {TRUE, 1, area, area}, {TRUE, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // The rectangle is read straight after the switch, with no AdjustLayout between, so
        // EnableReportStyle has to renew the layout itself.
        report.EnableReportStyle(c.reportStyle);
        CLxGridRow* row = c.row < 0 ? static_cast<CLxGridRow*>(today) : messages[static_cast<size_t>(c.row)];
        const int extra = row->GetRect().Height() - plain;
        const int scaled16 = g_globalUtils.ScaleByDPI(16);
        // For the group the table's limits are replaced by the scaled 16, which makes both bounds
        // equal; the numbers in the table apply to messages only.
        const int low = c.row < 0 ? scaled16 : c.minExtra, high = c.row < 0 ? scaled16 : c.maxExtra;
        EXPECT_GE(extra, low) << "style " << c.reportStyle << " row " << c.row;
        EXPECT_LE(extra, high) << "style " << c.reportStyle << " row " << c.row;
    }
    // Sets the style again so that the sum below does not depend on which case stands last in the
    // table.
    report.EnableReportStyle(TRUE);
    CRect total(0, 0, 0, 0);
    report.GetTotalItemsHeight(total);
    int sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += report.GetRow(i)->GetRect().Height();
    EXPECT_EQ(total.Height(), sum) << "the scrolled height counts the preview areas";
}

TEST_F(ReportWindow, ClicksSelectWholeRowsAndGroupRows)
{
    Click(CellOf(messages[1], 1));
    EXPECT_EQ(report.GetCurSelRow(), messages[1]);
    EXPECT_TRUE(report.IsRowSelected(2, TRUE));
    EXPECT_FALSE(report.IsRowSelected(1, FALSE));
    EXPECT_TRUE(messages[1]->IsSelected());
    EXPECT_EQ(owner.selChanged, 1);

    // Rows 1 and 2 are neighbours, yet the added row stays a selection of its own: the count is 2,
    // not one merged range.
    Click(CellOf(messages[0], 0), {VK_CONTROL});
    EXPECT_TRUE(report.IsRowSelected(1, TRUE));
    EXPECT_TRUE(report.IsRowSelected(2, TRUE));
    EXPECT_EQ(report.GetSelectionCount(), 2);

    Click(CaptionOf(older));
    EXPECT_EQ(report.GetCurSelRow(), older);
    // A group row has no cells, so the current item is row 3 with column -1.
    EXPECT_EQ(report.GetCurSelItemID(), CLxGridItemID(3, -1));
    EXPECT_FALSE(messages[0]->IsSelected());
    // One notification for each of the three clicks, including the one with Ctrl and the one on
    // the group.
    EXPECT_EQ(owner.selChanged, 3);
    EXPECT_EQ(report.GetCurSelRow()->m_bInPlaceEdit, FALSE) << "a report never edits";
}

TEST_F(ReportWindow, DoubleClickOnAGroupCaptionFoldsItsMessages)
{
    // Taken once and used for both double clicks: "Today" is the first row, so folding the
    // messages below it does not move its caption.
    const CPoint caption = CaptionOf(today);
    // Windows delivers a press and a release before the double-click message, and the test keeps
    // that order.
    Click(caption);
    report.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    EXPECT_FALSE(today->IsExpanded());
    // Folded rows stay in the grid but have empty rectangles, while the next group keeps its place
    // in the layout.
    EXPECT_TRUE(messages[0]->GetRect().IsRectEmpty());
    EXPECT_TRUE(messages[1]->GetRect().IsRectEmpty());
    EXPECT_FALSE(older->GetRect().IsRectEmpty());
    report.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(caption.x, caption.y));
    EXPECT_TRUE(today->IsExpanded());
}

TEST_F(ReportWindow, DividersMoveOnlyInTheHeader)
{
    CRect column;
    report.GetColumnsInfo().GetColumnRect(1, column);
    // Has the x of the divider right of column 1 but the y of a message row, so only the height
    // tells this press from the one in the header.
    const CPoint inRow(column.right, CellOf(messages[0], 1).y);
    Click(inRow);
    EXPECT_FALSE(LxGridCtrlTestAccess::ColumnResizing(report));
    EXPECT_EQ(report.GetCurSelRow(), messages[0]) << "the press selects the row under it instead";
    // The press is built by hand because Click would also send the release before the resizing
    // flag could be read.
    BYTE saved[256], state[256];
    ::GetKeyboardState(saved);
    ::GetKeyboardState(state);
    state[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(state);
    report.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(column.right, report.GetHeaderArea().CenterPoint().y));
    ::SetKeyboardState(saved);
    EXPECT_TRUE(LxGridCtrlTestAccess::ColumnResizing(report));
    // Ends the drag without a release, so neither the resizing state nor its tracking outlasts the
    // test.
    report.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(LxGridCtrlTestAccess::ColumnResizing(report));
}

// The CRect returned here holds four margins, not a rectangle: left, top, right and bottom
// distances. With a plain row height of 20 and a scaled 2 of 2, the first case is (10, 20, 10, 2).
// The top margin is the height of the row's item part, so a group uses the group row height.
TEST_F(ReportWindow, PreviewMarginsComeFromTheIndentsAndTheRowKind)
{
    const int plain = report.GetPlainRowHeight();
    const int two = g_globalUtils.ScaleByDPI(2);
    struct Case
    {
        int indent, rightMargin;
        BOOL checkBoxes;
        CLxGridRow* row;
        CRect expected;
    };
    // With check boxes on, the text must start right of the box, so the configured indent of 2
    // gives way to the button width plus a scaled 3.
    const int boxed = report.GetButtonWidth() + g_globalUtils.ScaleByDPI(3);
    // An indent or right margin of -1 means half the plain row height; other values are taken as
    // they are, as 10 and 7 show.
    const Case cases[] = {
        {-1, -1, FALSE, messages[0], CRect(plain / 2, plain, plain / 2, two)},
        {10, 7, FALSE, messages[0], CRect(10, plain, 7, two)},
        {-1, -1, FALSE, today, CRect(plain / 2, report.GetGroupRowHeight(), plain / 2, two)},
        {2, -1, TRUE, messages[0], CRect(boxed, plain, plain / 2, two)},
    };
    // Each case sets all three settings, so nothing carries over from the case before.
    for (const Case& c : cases) {
        report.m_nPreviewIndent = c.indent;
        report.m_nPreviewRightMargin = c.rightMargin;
        report.EnableRowCheckBoxes(c.checkBoxes);
        EXPECT_EQ(report.GetRowPreviewRect(c.row), c.expected) << c.indent << "," << c.rightMargin;
    }
}

TEST_F(ReportWindow, PreviewTextIsDrawnUnderTheItemsOnlyInReportStyle)
{
    // Only the preview text gets this colour, which lets red pixels in the item part be counted as
    // a failure.
    LxGridCtrlTestAccess::ColorData(report).previewText = kPreviewInk;
    for (BOOL style : {FALSE, TRUE}) {
        report.EnableReportStyle(style);
        TestSurface s(480, 400, RGB(255, 255, 255));
        // WM_PRINTCLIENT paints the client area into the given device context, so the result does
        // not depend on the window being visible on the desktop.
        report.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
        const CRect row = messages[0]->GetRect();
        int inPreview = 0, inItems = 0;
        for (int y = row.top; y < row.bottom && y < s.Height(); ++y)
            for (int x = std::max(0, static_cast<int>(row.left)); x < row.right && x < s.Width(); ++x) {
                const COLORREF c = s.Color(x, y);
                const bool ink = GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
                // The conditional picks the counter to raise: pixels at least one plain row height
                // below the row's top belong to the preview, those above to the items.
                if (ink)
                    ++(y >= row.top + report.GetPlainRowHeight() ? inPreview : inItems);
            }
        EXPECT_EQ(inPreview > 0, style == TRUE) << "style " << style;
        EXPECT_EQ(inItems, 0) << "style " << style;
        if (style)
            s.SavePng("report_preview");
    }
}

TEST_F(ReportWindow, WithoutThePreviewStyleRowsStayOneLineAndCaptionsShowOnlyAWholeSelection)
{
    // The message list is a report with the preview style off.
    ASSERT_FALSE(report.IsReportStyle());
    CLxGridRow* row = report.CreateMultiLineRow(3);
    EXPECT_EQ(1, row->GetLinesNumber());
    EXPECT_EQ(3, row->GetItemCount());
    // This row was never added to the report, so the test still owns it and must delete it.
    delete row;
    // Only captions drawn as selected use this colour, so red ink in the header means that the
    // header shows the selection.
    LxGridCtrlTestAccess::ColorData(report).headerSelColors.text = kPreviewInk;
    // Repaints on a fresh surface at each call, so the two counts below reflect the state at that
    // moment and share no ink.
    auto inkInHeader = [this]() {
        TestSurface s(480, 400, RGB(255, 255, 255));
        report.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
        const CRect header = LxGridCtrlTestAccess::HeaderRect(report);
        int ink = 0;
        for (int y = std::max(0, static_cast<int>(header.top)); y < header.bottom && y < s.Height(); ++y)
            for (int x = std::max(0, static_cast<int>(header.left)); x < header.right && x < s.Width(); ++x) {
                const COLORREF c = s.Color(x, y);
                ink += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90 ? 1 : 0;
            }
        return ink;
    };
    // A selected message spans every column, yet the captions keep their colour.
    Click(CellOf(messages[0], 0));
    ASSERT_TRUE(messages[0]->IsSelected());
    EXPECT_EQ(0, inkInHeader());
    // With the row header shown and everything selected they show the selection.
    report.EnableRowHeader(TRUE);
    // Showing the row header changes the layout, which is renewed before the selection is made and
    // the header rectangle read.
    report.AdjustLayout();
    report.SelectAll(TRUE);
    EXPECT_GT(inkInHeader(), 0);
}

TEST_F(ReportWindow, PrintedGroupRowIsTallerAndWhiteInsideItsBand)
{
    // A memory surface stands for the printer: the same resolution as the screen, so one printer pixel is one.
    TestSurface page(480, 600, RGB(255, 255, 255));
    // The print calls depend on their order: fonts are created once the printing mode and its
    // device context are set, pages are prepared once the drawing rectangle is known, and OnPrint
    // comes last, with a page number counted from 1.
    CPrintInfo info;
    report.OnBeginPrinting(&info, 0, report.GetPositionCount() - 1);
    report.SetPrinting(TRUE, &page.Dc());
    report.CreatePrinterFonts(&page.Dc(), &info);
    info.m_rectDraw.SetRect(0, 0, page.Width(), page.Height());
    ASSERT_GE(report.OnPreparePrintPages(&page.Dc(), &info), 1);
    info.m_nCurPage = 1;
    report.OnPrint(&page.Dc(), &info);
    // Must be read before AdjustLayout below, which lays the rows out for the screen again.
    const CRect row = today->GetRect(); // where the page placed it
    // Stays 20 pixels inside whichever ends first, the row or the printed area, so the sampled
    // pixels were really painted.
    const int x = std::min(row.right, report.GetPrintClipRect().right) - 20;
    const int printRowHeight = report.GetPrintRowHeight();
    report.DeletePrinterFonts(&page.Dc(), &info);
    report.SetPrinting(FALSE, nullptr);
    report.AdjustLayout();
    page.SavePng("report_printed_group");
    // A group row prints 16 printer pixels (at the screen's resolution) taller than a plain row, as on screen.
    EXPECT_EQ(printRowHeight + 16, row.Height());
    const COLORREF band = report.GetPrintColor(3), back = report.GetPrintColor(4);
    // If both colours were equal, the pixel checks below would pass without telling band from
    // background.
    ASSERT_NE(band, back);
    // The caption's background, right of the name, and the top corner of the expand box are the row colour;
    // the band shows only along the row's edge.
    ASSERT_GT(x, row.left + 100);
    EXPECT_EQ(back, page.Color(x, row.top + 3));
    EXPECT_EQ(back, page.Color(x, row.bottom - 3));
    EXPECT_EQ(back, page.Color(row.left + 2, row.top + 3));
    // A rectangle's bottom is exclusive, so bottom - 1 is the row's last line of pixels, the one
    // where the band shows.
    EXPECT_EQ(band, page.Color(x, row.bottom - 1));
}

TEST_F(ReportWindow, APrintedGroupCaptionIsCentredInTheRowMovedDownByHalfTheExtraHeight)
{
    TestSurface page(480, 600, RGB(255, 255, 255));
    CPrintInfo info;
    report.OnBeginPrinting(&info, 0, report.GetPositionCount() - 1);
    report.SetPrinting(TRUE, &page.Dc());
    report.CreatePrinterFonts(&page.Dc(), &info);
    info.m_rectDraw.SetRect(0, 0, page.Width(), page.Height());
    ASSERT_GE(report.OnPreparePrintPages(&page.Dc(), &info), 1);
    info.m_nCurPage = 1;
    report.OnPrint(&page.Dc(), &info);
    const CRect row = today->GetRect();
    // Half the extra height of a group row: with 16 extra pixels the caption moves down by 8.
    const int shift = (report.GetPrintGroupRowHeight() - report.GetPrintRowHeight()) / 2;
    const int printRowHeight = report.GetPrintRowHeight();
    // The caption written alone with the printing font at a known place gives its ink's offset.
    TestSurface alone(200, 100, RGB(255, 255, 255));
    // Called while printing is on and before the printer fonts are deleted, so the default font
    // here is the one the page was printed with.
    CFont* old = report.SelectDefaultFont(&alone.Dc());
    TEXTMETRIC tm = {};
    alone.Dc().GetTextMetrics(&tm);
    alone.Dc().SetTextColor(report.GetPrintTextColor());
    alone.Dc().ExtTextOut(10, 20, 0, nullptr, CString(L"Today"), nullptr);
    alone.Dc().SelectObject(old);
    report.DeletePrinterFonts(&page.Dc(), &info);
    report.SetPrinting(FALSE, nullptr);
    report.AdjustLayout();
    // The text is dark on a light background.
    auto inkTop = [](const TestSurface& s, const CRect& area) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = s.Color(x, y);
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 300)
                    return y;
            }
        return -1;
    };
    // The text was written at y 20, so the difference is the gap between the top of the character
    // cell and the first dark pixel. If no ink is found, inkTop gives -1, the offset becomes -21
    // and the next line stops the test.
    const int offset = inkTop(alone, CRect(0, 0, 200, 100)) - 20;
    ASSERT_GE(offset, 0);
    // A shift of only a pixel or two could hide in rounding, so the test insists on a clear one.
    ASSERT_GT(shift, 2);
    // For a row 36 high, text height 16, descent 3, shift 8 and ink offset 3, the first dark line
    // is expected 8 + (36 + 3 - 16) / 2 + 3 = 22 pixels below the row's top.
    const int expected = row.top + shift + (row.Height() + tm.tmDescent - tm.tmHeight) / 2 + offset;
    // Right of the expand box, which is one printed row height wide.
    const int textLeft = row.left + printRowHeight + 1;
    // The search reaches `shift` pixels below the row, since the caption is moved down by that
    // much.
    EXPECT_EQ(expected, inkTop(page, CRect(textLeft, row.top, textLeft + 60, row.bottom + shift)));
}

TEST_F(ReportWindow, ALongGroupCaptionIsMarkedCut)
{
    older->SetName(L"A very long group caption that cannot fit into the narrow report window at all, not even close");
    report.SetWindowPos(nullptr, 0, 0, 160, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    report.AdjustLayout();
    TestSurface s(160, 300);
    // The caption is painted before the flags are read, so they describe the names as drawn at the
    // new width of 160.
    report.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    EXPECT_TRUE(older->IsNameTruncated());
    EXPECT_FALSE(today->IsNameTruncated());
}

TEST_F(ReportWindow, HoveringAGroupCaptionShowsItsWholeNameInTheTip)
{
    const CString name = L"A very long group caption that cannot fit into the narrow report window at all";
    older->SetName(name);
    report.SetWindowPos(nullptr, 0, 0, 160, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    report.AdjustLayout();
    report.SyncRowPosition(older);
    const CRect text = older->GetTextRect();
    ASSERT_FALSE(text.IsRectEmpty());
    CLxInplaceToolTipCtrl& tip = report.GetInplaceToolTip();
    struct Case {
        const char* what;
        CPoint at;
        BOOL shown;
    };
    // The second point is a single pixel left of the text, which pins the edge of the active area;
    // the third lies near the bottom of the 300 pixel high window, under the last row.
    const Case cases[] = {
        {"on the caption", CPoint(text.left + 4, text.CenterPoint().y), TRUE},
        {"left of the caption text", CPoint(text.left - 1, text.CenterPoint().y), FALSE},
        {"below every row", CPoint(text.left + 4, 290), FALSE},
    };
    for (const Case& c : cases) {
        // Hides the tip left by the case before, so each result comes from its own mouse move.
        tip.Deactivate();
        // No message loop runs here, so the move is handed directly to PreTranslateMessage, where
        // the control decides about the tip.
        MSG move = {report.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(c.at.x, c.at.y)};
        report.PreTranslateMessage(&move);
        EXPECT_EQ(tip.IsWindowVisible(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(tip.GetText(), name) << c.what;
            CRect window, screenText = text;
            report.ClientToScreen(screenText);
            tip.GetWindowRect(window);
            // The tip lies over the caption: both left edges must agree in screen coordinates,
            // hence the converted copy of the text rectangle.
            EXPECT_EQ(window.left, screenText.left) << c.what;
        }
        ::ReleaseCapture();
    }
}

TEST_F(ReportWindow, ShiftClickSelectsTheRowsBetweenAcrossAGroupRow)
{
    Click(CellOf(messages[0], 0));
    Click(CellOf(messages[2], 2), {VK_SHIFT});
    ASSERT_EQ(report.GetSelectionCount(), 1);
    CLxGridRange range;
    report.GetSelection(0, range);
    // Columns 0 to 2 and rows 1 to 4 as one range. The group "Older" at row 3 lies between the two
    // clicks and is selected with the messages; "Today" at row 0 is not.
    EXPECT_EQ(range, CLxGridRange(0, 1, 2, 4));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(report.GetRow(i)->IsSelected(), i >= 1) << i;
    EXPECT_EQ(report.GetCurSelRow(), messages[0]) << "the focused row is the fixed corner";
    EXPECT_EQ(owner.selChanged, 2);
}

TEST_F(ReportWindow, MessageListSettingsHold)
{
    report.SetReadOnly(TRUE);
    report.EnableMarkSortedColumn(TRUE, FALSE);
    report.EnableHeader(TRUE, 5);
    EXPECT_TRUE(report.IsMarkSortedColumn());
    EXPECT_FALSE(report.IsEditable());
    EXPECT_EQ(report.GetHeaderFlags(), 5u);
    // The two calls swap their arguments, which shows that IsMarkSortedColumn follows the first
    // one and ignores the second.
    report.EnableMarkSortedColumn(FALSE, TRUE);
    EXPECT_FALSE(report.IsMarkSortedColumn());
}

TEST_F(ReportWindow, SplitCursorShowsOnlyOverHeaderDividers)
{
    // A system cursor is shared: loading it gives a handle that can be compared and must not be
    // destroyed.
    const HCURSOR split = ::LoadCursor(nullptr, IDC_SIZEWE);
    const HCURSOR saved = g_globalUiData.hcurSplitHorz;
    // This global is used by the whole process, so the old handle has to be put back at the end.
    // The checks between are EXPECTs, which do not leave the test early.
    g_globalUiData.hcurSplitHorz = split;
    CRect column;
    report.GetColumnsInfo().GetColumnRect(0, column);
    struct Case
    {
        CPoint at;
        bool split;
    };
    // Both points have the same x on the divider; only the height differs, header against message
    // row.
    const Case cases[] = {
        {CPoint(column.right, report.GetHeaderArea().CenterPoint().y), true},
        {CPoint(column.right, CellOf(messages[0], 0).y), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CursorSetAt(report, c.at) == split, c.split) << c.at.y;
    g_globalUiData.hcurSplitHorz = saved;
}

TEST_F(ReportWindow, PreviewAreaTakesTheStripeOfItsRow)
{
    const COLORREF even = RGB(230, 240, 255);
    const COLORREF odd = RGB(255, 240, 230);
    LxGridCtrlTestAccess::ColorData(report).evenColors.fill = even;
    LxGridCtrlTestAccess::ColorData(report).oddColors.fill = odd;
    // Runs after the stripe colours are written and before painting, so that the painted colours
    // are taken from the new values.
    report.InitColors();
    report.SetAlternateRows(TRUE);
    report.EnableReportStyle(TRUE);
    report.AdjustLayout();
    // A start colour unlike either stripe, so a spot the control leaves unpainted fails the check.
    TestSurface s(480, 400, RGB(7, 7, 7));
    report.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s.Dc().GetSafeHdc()), PRF_CLIENT);
    s.SavePng("report_preview_stripes");
    // Row 1 (odd index) and row 2 (even index): the empty date cell and the right end of the preview band.
    struct Case {
        CLxReportRow* row;
        COLORREF fill;
    };
    const Case cases[] = {{messages[0], odd}, {messages[1], even}};
    for (const Case& c : cases) {
        report.SyncRowPosition(c.row);
        const CRect rect = c.row->GetRect();
        // Makes sure there is a preview band; otherwise the sample two pixels above the row's
        // bottom would fall in the item part and prove nothing about the preview.
        ASSERT_GT(rect.Height(), report.GetPlainRowHeight() + 4) << c.row->GetRowId();
        const CPoint cell = c.row->GetItem(2)->GetRect().CenterPoint();
        EXPECT_EQ(s.Color(cell.x, cell.y), c.fill) << c.row->GetRowId();
        EXPECT_EQ(s.Color(rect.right - 3, rect.bottom - 2), c.fill) << c.row->GetRowId();
    }
}

TEST_F(ReportWindow, ARowDescribesItselfByItsPreviewText)
{
    struct Case {
        CLxReportRow* row;
        const wchar_t* description;
    };
    // A message with no preview and a group row both describe themselves with an empty text, yet
    // still succeed and report the row role.
    const Case cases[] = {{messages[0], L"A short note."}, {messages[2], L""}, {today, L""}};
    for (const Case& c : cases) {
        AccessibilityData data;
        ASSERT_TRUE(c.row->SetAccData(&report, data));
        EXPECT_EQ(CString(c.description), data.description) << c.row->GetName().GetString();
        EXPECT_EQ(ROLE_SYSTEM_ROW, data.role);
    }
}

// While printing, the preview text's margin above and below is one printer pixel at the screen's size: on a printer
// of six times the screen's resolution, six printer pixels each.
TEST_F(ReportWindow, APrintedPreviewKeepsAMarginOfAScreenPixelOnPaper)
{
    report.EnableReportStyle(TRUE);
    CLxReportRow* row = messages[0];
    const CRect rect(0, 0, 400, report.GetPlainRowHeight());
    // No pages are prepared in this test, so the area height that OnPreparePrintPages would set is
    // given by hand, far larger than one line of text needs.
    report.m_nPrintPreviewHeight = 500;
    LxGridCtrlTestAccess::Printing(report) = TRUE;
    LxGridCtrlTestAccess::PrintScaleY(report) = 1.0;
    const int atScreenResolution = row->MeasurePreviewHeight(rect);
    LxGridCtrlTestAccess::PrintScaleY(report) = 6.0;
    const int atSixTimes = row->MeasurePreviewHeight(rect);
    // The printing state is reset before the assertions, because a failed ASSERT would leave the
    // test with it still on.
    LxGridCtrlTestAccess::Printing(report) = FALSE;
    LxGridCtrlTestAccess::PrintScaleY(report) = 1.0;
    ASSERT_GT(atScreenResolution, 2);
    // Text and font are the same in both measurements, so the text height cancels out and only the
    // margins remain: 2 * 6 - 2 * 1 = 10.
    EXPECT_EQ(atSixTimes - atScreenResolution, 2 * (6 - 1));
}

// The print preview area holds the preview lines in the printer font, not in whatever font the printer's device
// context holds when the rows are measured.
TEST_F(ReportWindow, PrintPreviewHeightIsThePreviewLinesInThePrinterFont)
{
    CFont font;
    // A character height of 30 pixels is chosen to differ from the font a fresh device context
    // holds, which the last ASSERT verifies.
    ASSERT_TRUE(font.CreateFont(-30, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial"));
    report.SetFont(&font);
    report.EnableReportStyle(TRUE);
    // A memory surface stands for the printer, at the screen's resolution: the printer font is the grid's font.
    TestSurface page(480, 600, RGB(255, 255, 255));
    CPrintInfo info;
    report.OnBeginPrinting(&info, 0, report.GetPositionCount() - 1);
    report.SetPrinting(TRUE, &page.Dc());
    ASSERT_TRUE(report.CreatePrinterFonts(&page.Dc(), &info));
    info.m_rectDraw.SetRect(0, 0, page.Width(), page.Height());
    report.OnPreparePrintPages(&page.Dc(), &info);
    // Copied while printing is still on, before the clean-up can change it.
    const int measured = report.m_nPrintPreviewHeight;
    report.DeletePrinterFonts(&page.Dc(), &info);
    report.SetPrinting(FALSE, nullptr);
    // `font` is a local and is destroyed before TearDown closes the window, so the grid must stop
    // using it first.
    report.SendMessage(WM_SETFONT, 0, 0);
    TestSurface probe(10, 10, RGB(255, 255, 255));
    CFont* old = probe.Dc().SelectObject(&font);
    TEXTMETRIC tm = {};
    probe.Dc().GetTextMetrics(&tm);
    // A font must not be deleted while selected into a device context, so the old one goes back
    // in.
    probe.Dc().SelectObject(old);
    TEXTMETRIC plain = {};
    page.Dc().GetTextMetrics(&plain);
    ASSERT_NE(plain.tmHeight, tm.tmHeight) << "the page's own font must differ from the printer font";
    // The 2 is the margin of one pixel above and one below at the screen's resolution. Three lines
    // of a font 34 pixels high would give 3 * 34 + 2 = 104.
    EXPECT_EQ(report.GetPreviewLines() * tm.tmHeight + 2, measured);
}
