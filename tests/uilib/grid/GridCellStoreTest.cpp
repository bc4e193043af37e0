// Cells kept in the row until their items are made: values, kinds, images, colours and places after row and
// column changes.
#include "GridFixture.h"

#include "tests/TestSurface.h"
#include "uilib/grid/GridItemKinds.h"

#include <string>

namespace {

COleVariant Typed(VARTYPE vt, double number)
{
    COleVariant v;
    v.vt = VT_R8;
    v.dblVal = number;
    ::VariantChangeType(&v, &v, 0, vt);
    return v;
}

COleVariant NullText()
{
    COleVariant v;
    v.vt = VT_BSTR;
    v.bstrVal = nullptr;
    return v;
}

COleVariant Decimal(LONG value)
{
    COleVariant v;
    v.vt = VT_I4;
    v.lVal = value;
    ::VariantChangeType(&v, &v, 0, VT_DECIMAL);
    return v;
}

// The value in full as text, whatever its type.
std::wstring ValueText(const VARIANT& value)
{
    VARIANT text;
    ::VariantInit(&text);
    if (FAILED(::VariantChangeTypeEx(&text, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, VT_BSTR)))
        return L"<no text>";
    std::wstring result = text.bstrVal != nullptr ? text.bstrVal : L"";
    ::VariantClear(&text);
    return result;
}

std::wstring Label(CLxGridItem* item)
{
    return item != nullptr ? std::wstring(item->GetLabel().GetString()) : L"<no item>";
}

class GridCellStore : public GridTest {
protected:
    void OpenWindow()
    {
        ASSERT_TRUE(OpenGridWindow(owner, grid, CRect(0, 0, 500, 300)));
        opened = true;
    }
    void TearDown() override
    {
        if (opened)
            CloseGridWindow(owner, grid);
        GridTest::TearDown();
    }

    CWnd owner;
    bool opened = false;
};

class OwnKindItem : public CLxGridItem {};

// A grid whose item factory makes its own item kind, as a library user's derived grid does.
class OwnKindGrid : public CLxGridCtrl {
public:
    CLxGridItem* CreateItem(int row, int column) override
    {
        asked.push_back(column);
        rows.push_back(row);
        return new OwnKindItem;
    }
    std::vector<int> asked;
    std::vector<int> rows;
};

// An item kind that paints its whole cell in one colour, made for column 1 by a derived grid's or row's factory.
const COLORREF kOwnKindFill = RGB(12, 200, 90);

class FilledKindItem : public CLxGridItem {
public:
    void OnDrawValue(CDC* pDC, CRect rect) override { pDC->FillSolidRect(rect, kOwnKindFill); }
};

CLxGridItem* FilledKindFor(int column)
{
    return column == 1 ? new FilledKindItem : new CLxGridItem;
}

class FilledKindGrid : public CLxGridCtrl {
public:
    CLxGridItem* CreateItem(int, int column) override
    {
        ++asked;
        return FilledKindFor(column);
    }
    int asked = 0;
};

class FilledKindRow : public CLxGridRow {
public:
    CLxGridItem* CreateItem(int, int column) override { return FilledKindFor(column); }
};

class FilledKindRowGrid : public CLxGridCtrl {
public:
    CLxGridRow* CreateRowObject() override { return new FilledKindRow; }
};

} // namespace

TEST_F(GridCellStore, KeptCellGivesTheValueKindAndImageOfAMadeItem)
{
    struct Case {
        const char* name;
        COleVariant value;
        int image;
    };
    const Case cases[] = {
        {"text", COleVariant(L"Re: figures"), 3},
        {"empty text", COleVariant(L""), -1},
        {"null text", NullText(), 0},
        {"32-bit", Typed(VT_I4, -42), 7},
        {"64-bit", Typed(VT_I8, 5000000000.0), -1},
        {"unsigned 16-bit", Typed(VT_UI2, 65535), 1},
        {"double", Typed(VT_R8, 2.5), 2},
        {"date", Typed(VT_DATE, 43000.25), -1},
        {"true", Typed(VT_BOOL, 1), 4},
        {"decimal (made at once)", Decimal(12), 5},
        {"nothing set", COleVariant(), -1},
    };
    AddColumns(1, 80);
    for (const Case& c : cases) {
        CLxGridRow* kept = grid.CreateRow(1);
        if (c.value.vt != VT_EMPTY)
            kept->SetItemValue(0, c.value);
        if (c.image != -1)
            kept->SetItemImage(0, c.image);
        grid.AddRow(kept, FALSE);
        CLxGridRow* made = grid.CreateRow(1);
        made->GetItem(0)->SetValue(c.value, FALSE);
        made->GetItem(0)->SetImage(c.image, FALSE);
        grid.AddRow(made, FALSE);

        CLxGridItem* item = kept->GetItem(0);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(kept->GetItem(0), item) << c.name << ": made once";
        EXPECT_EQ(item->GetParentRow(), kept) << c.name;
        EXPECT_EQ(item->GetColumnId(), 0) << c.name;
        EXPECT_EQ(item->GetValue().vt, c.value.vt) << c.name;
        EXPECT_EQ(ValueText(item->GetValue()), ValueText(c.value)) << c.name;
        EXPECT_EQ(item->GetImage(), c.image) << c.name;
        EXPECT_EQ(Label(item), Label(made->GetItem(0))) << c.name;
        EXPECT_EQ(item->GetFlags(), made->GetItem(0)->GetFlags()) << c.name;
        EXPECT_EQ(item->IsAllowEdit(), made->GetItem(0)->IsAllowEdit()) << c.name;
    }
}

TEST_F(GridCellStore, KeptCellRefusesAValueOfAnotherTypeAsAnItemDoes)
{
    AddColumns(2, 80);
    CLxGridRow* row = grid.CreateRow(2);
    row->SetItemValue(0, Typed(VT_I4, 5));
    row->SetItemValue(0, COleVariant(L"text"));
    row->SetItemValue(1, COleVariant(L"first"));
    row->SetItemValue(1, COleVariant(L"second"));
    grid.AddRow(row, FALSE);
    EXPECT_EQ(row->GetItem(0)->GetValue().vt, VT_I4);
    EXPECT_EQ(Label(row->GetItem(0)), L"5");
    EXPECT_EQ(Label(row->GetItem(1)), L"second");
    // Through the made item, the same rule.
    row->SetItemValue(0, COleVariant(L"text"));
    row->SetItemValue(1, COleVariant(L"third"));
    row->SetItemImage(1, 9);
    EXPECT_EQ(Label(row->GetItem(0)), L"5");
    EXPECT_EQ(Label(row->GetItem(1)), L"third");
    EXPECT_EQ(row->GetItem(1)->GetImage(), 9);
    row->SetItemValue(5, COleVariant(L"out of range"));
    row->SetItemImage(-1, 1);
    EXPECT_EQ(row->GetItemCount(), 2);
}

// Rows keyed 0..n: column 0 "k<key>", column 1 the key times 10, column 2 a date, column 3 "t<key>"; every cell's
// image is key + column; row 2's last cell has its own colours and row 4's second cell its item made before adding.
TEST_F(GridCellStore, CellsStayWithTheirRowsThroughInsertRemoveSortAndColumnMoves)
{
    OpenWindow();
    AddColumns(4, 70);
    const COLORREF back = RGB(1, 2, 3), text = RGB(4, 5, 6);
    auto makeRow = [&](int key) {
        CLxGridRow* row = grid.CreateRow(4);
        CString tag, tail;
        tag.Format(L"k%d", key);
        tail.Format(L"t%d", key);
        if (key == 4)
            row->GetItem(1)->SetData(44);
        row->SetItemValue(0, COleVariant(tag));
        row->SetItemValue(1, Typed(VT_I4, key * 10));
        row->SetItemValue(2, Typed(VT_DATE, 40000 + key));
        row->SetItemValue(3, COleVariant(tail));
        for (int c = 0; c < 4; ++c)
            row->SetItemImage(c, key + c);
        if (key == 2)
            row->GetItem(3)->SetColors(back, text);
        return row;
    };
    for (int key = 0; key < 6; ++key)
        grid.AddRow(makeRow(key), FALSE);
    grid.AdjustLayout();
    grid.InsertRowBefore(1, makeRow(6), FALSE);
    grid.RemoveRow(3, FALSE); // the row keyed 2 at position 3 after the insertion
    grid.AdjustLayout();
    grid.GetColumnsInfo().ChangeColumnOrder(0, 3);
    grid.SetSortColumn(1, FALSE, FALSE);
    grid.AdjustLayout();
    grid.UpdateWindow();

    const int expectedKeys[] = {6, 5, 4, 3, 1, 0};
    ASSERT_EQ(grid.GetPositionCount(), 6);
    for (int i = 0; i < 6; ++i) {
        CLxGridRow* row = grid.GetRowAtPosition(i);
        const int key = expectedKeys[i];
        SCOPED_TRACE("position " + std::to_string(i) + ", key " + std::to_string(key));
        ASSERT_EQ(row->GetItemCount(), 4);
        EXPECT_EQ(Label(row->GetItem(0)), L"k" + std::to_wstring(key));
        EXPECT_EQ(row->GetItem(1)->GetValue().vt, VT_I4);
        EXPECT_EQ(row->GetItem(1)->GetValue().lVal, key * 10);
        EXPECT_EQ(row->GetItem(2)->GetValue().vt, VT_DATE);
        EXPECT_EQ(row->GetItem(2)->GetValue().date, 40000.0 + key);
        EXPECT_EQ(Label(row->GetItem(3)), L"t" + std::to_wstring(key));
        EXPECT_EQ(row->GetItem(1)->GetData(), static_cast<DWORD_PTR>(key == 4 ? 44 : 0));
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(row->GetItem(c)->GetImage(), key + c) << "column " << c;
            EXPECT_EQ(row->GetItem(c)->GetColumnId(), c);
            EXPECT_EQ(row->GetItem(c)->GetParentRow(), row);
            EXPECT_EQ(row->GetItem(c)->GetBackgroundColor(), (COLORREF)-1) << "column " << c;
        }
    }
    // The row with its own colours was the one removed; a new one keeps them after the sort.
    CLxGridRow* coloured = makeRow(2);
    grid.AddRow(coloured, FALSE);
    grid.AdjustLayout();
    EXPECT_EQ(grid.GetRowAtPosition(4), coloured);
    EXPECT_EQ(coloured->GetItem(3)->GetBackgroundColor(), back);
    EXPECT_EQ(coloured->GetItem(3)->GetTextColor(), text);
    EXPECT_EQ(Label(coloured->GetItem(0)), L"k2");
}

// A kept cell made after the layout lands where a cell made before it does, with columns moved and hidden.
TEST_F(GridCellStore, KeptCellIsPlacedAsAMadeCell)
{
    OpenWindow();
    AddColumns(5, 60);
    grid.GetColumnsInfo().ChangeColumnOrder(0, 4);
    grid.GetColumnsInfo().SetColumnVisible(2, FALSE);
    CLxGridRow* made = grid.CreateRow(5);
    CLxGridRow* kept = grid.CreateRow(5);
    for (int c = 0; c < 5; ++c) {
        made->GetItem(c)->SetValue(COleVariant(L"x"), FALSE);
        kept->SetItemValue(c, COleVariant(L"x"));
    }
    grid.AddRow(made, FALSE);
    grid.AddRow(kept, FALSE);
    grid.AdjustLayout();
    const int dy = kept->GetRect().top - made->GetRect().top;
    ASSERT_GT(dy, 0);
    for (int c = 0; c < 5; ++c) {
        CRect expected = made->GetItem(c)->GetRect();
        if (!expected.IsRectEmpty())
            expected.OffsetRect(0, dy);
        EXPECT_EQ(kept->GetItem(c)->GetRect(), expected) << "column " << c;
    }
    EXPECT_TRUE(kept->GetItem(2)->GetRect().IsRectEmpty());
}

// A column given an item kind after its rows were made: a kept cell's item is made of that kind and the value is
// taken by the kind's rule, as the kind's SetValue takes it (a check item keeps its state over a text).
TEST_F(GridCellStore, KeptCellOfAColumnGivenAKindFollowsTheKindsRule)
{
    AddColumns(3, 80);
    CLxGridRow* early = grid.CreateRow(3);
    early->SetItemValue(1, COleVariant(L"kept before"));
    grid.AddRow(early, FALSE);
    CLxGridRow* late = grid.CreateRow(3);
    grid.AddRow(late, FALSE);
    grid.SetColumnItemClass(1, RUNTIME_CLASS(CLxGridCheckItem));
    late->SetItemValue(1, COleVariant(L"set after"));
    late->SetItemValue(2, COleVariant(L"plain"));
    CLxGridCheckItem reference;
    reference.SetValue(COleVariant(L"set after"), FALSE);
    for (CLxGridRow* row : {early, late}) {
        CLxGridItem* item = row->GetItem(1);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CLxGridCheckItem)));
        EXPECT_EQ(item->GetValue().vt, reference.GetValue().vt);
        EXPECT_EQ(item->GetColumnId(), 1);
        EXPECT_EQ(item->GetParentRow(), row);
    }
    EXPECT_FALSE(late->GetItem(2)->IsKindOf(RUNTIME_CLASS(CLxGridCheckItem)));
    EXPECT_EQ(Label(late->GetItem(2)), L"plain");
}

// The item factory refuses a column (its class is not an item): the row keeps a plain cell there, and the later
// columns' items stay in their own columns.
TEST_F(GridCellStore, ARefusedItemKeepsTheLaterColumnsInPlace)
{
    AddColumns(3, 80);
    grid.SetColumnItemClass(1, RUNTIME_CLASS(CLxGridRow));
    grid.SetColumnItemClass(2, RUNTIME_CLASS(CLxGridColorItem));
    struct Case {
        const char* name;
        CLxGridRow* row;
    } const cases[] = {{"CreateRow", grid.CreateRow(3)}, {"CreateMultiLineRow", grid.CreateMultiLineRow(2)}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.row->GetItemCount(), 3) << c.name;
        for (int column = 0; column < 3; ++column) {
            ASSERT_NE(c.row->GetItem(column), nullptr) << c.name << " column " << column;
            EXPECT_EQ(c.row->GetItem(column)->GetColumnId(), column) << c.name;
        }
        EXPECT_TRUE(c.row->GetItem(2)->IsKindOf(RUNTIME_CLASS(CLxGridColorItem))) << c.name;
        EXPECT_FALSE(c.row->GetItem(1)->IsKindOf(RUNTIME_CLASS(CLxGridColorItem))) << c.name;
        grid.AddRow(c.row, FALSE);
    }
}

// A derived grid's item factory makes the items of plain cells too, whether they are read, filled or shown.
TEST_F(GridCellStore, PlainCellsGetTheItemKindOfADerivedGridsFactory)
{
    OwnKindGrid own;
    for (int column = 0; column < 3; ++column)
        own.InsertColumn(column, L"c", 80);
    CLxGridRow* row = own.CreateRow(3);
    row->SetItemValue(1, COleVariant(L"kept"));
    own.AddRow(row, FALSE);
    for (int column = 0; column < 3; ++column) {
        CLxGridItem* item = row->GetItem(column);
        ASSERT_NE(item, nullptr) << column;
        EXPECT_NE(dynamic_cast<OwnKindItem*>(item), nullptr) << "column " << column;
        EXPECT_EQ(item->GetColumnId(), column);
    }
    EXPECT_EQ(Label(row->GetItem(1)), L"kept");
    EXPECT_EQ(own.asked, (std::vector<int>{0, 1, 2}));
}

// A row is bound when it is made: an item read before the row is added is already of the grid's kind, and a line
// count set before then is counted once.
TEST_F(GridCellStore, RowReadBeforeItIsAddedGetsTheGridsItemKind)
{
    OwnKindGrid own;
    for (int column = 0; column < 2; ++column)
        own.InsertColumn(column, L"c", 80);
    CLxGridRow* row = own.CreateRow(2);
    EXPECT_EQ(row->GetOwnerList(), &own);
    row->GetItem(0)->SetValue(COleVariant(L"first"), FALSE);
    row->SetLinesNumber(3);
    EXPECT_EQ(own.GetExtraTextLines(), 2);
    own.AddRow(row, FALSE);
    EXPECT_EQ(own.GetExtraTextLines(), 2);
    for (int column = 0; column < 2; ++column)
        EXPECT_NE(dynamic_cast<OwnKindItem*>(row->GetItem(column)), nullptr) << "column " << column;
    EXPECT_EQ(Label(row->GetItem(0)), L"first");
    row->SetLinesNumber(1);
    EXPECT_EQ(own.GetExtraTextLines(), 0);
}

// The factory gets the row count at the row's making for a plain cell's item made later, wherever the row went since.
TEST_F(GridCellStore, PlainCellsItemsAreMadeWithTheRowCountOfTheRowsMaking)
{
    OwnKindGrid own;
    for (int column = 0; column < 2; ++column)
        own.InsertColumn(column, L"c", 80);
    own.AddRow(own.CreateRow(0), FALSE);
    own.AddRow(own.CreateRow(0), FALSE);
    CLxGridRow* inserted = own.CreateRow(2);
    ASSERT_EQ(own.InsertRowBefore(0, inserted, FALSE), 0);
    CLxGridRow* unadded = own.CreateRow(2);
    inserted->GetItem(1);
    unadded->GetItem(0);
    EXPECT_EQ(own.asked, (std::vector<int>{1, 0}));
    EXPECT_EQ(own.rows, (std::vector<int>{2, 3}));
    delete unadded;
}

// Cells never read are painted as the item kind a derived grid's or row's factory gives their column.
TEST_F(GridCellStore, PlainCellsAreDrawnAsTheItemKindOfADerivedFactory)
{
    FilledKindGrid derivedGrid;
    FilledKindRowGrid derivedRow;
    struct Case {
        const char* name;
        CLxGridCtrl& grid;
    };
    const Case cases[] = {{"derived grid", derivedGrid}, {"derived row", derivedRow}};
    for (const Case& c : cases) {
        CWnd frame;
        ASSERT_TRUE(OpenGridWindow(frame, c.grid, CRect(0, 0, 500, 300))) << c.name;
        for (int column = 0; column < 3; ++column)
            c.grid.InsertColumn(column, L"c", 80);
        CLxGridRow* row = c.grid.CreateRow(3);
        row->SetItemValue(0, COleVariant(L"first"));
        row->SetItemValue(1, COleVariant(L"kept"));
        c.grid.AddRow(row, FALSE);
        c.grid.AdjustLayout();
        c.grid.SyncRowPosition(row);
        const CRect rowRect = row->GetRect();
        ASSERT_FALSE(rowRect.IsRectEmpty()) << c.name;
        TestSurface s(500, 300, RGB(255, 255, 255));
        row->OnDrawItems(&s.Dc(), CRect(0, 0, 500, 300));
        const int y = rowRect.CenterPoint().y;
        for (int column = 0; column < 3; ++column) {
            CRect header;
            c.grid.GetColumnsInfo().GetColumnRect(column, header);
            const COLORREF middle = s.Color(header.CenterPoint().x, y);
            if (column == 1)
                EXPECT_EQ(middle, kOwnKindFill) << c.name << ": the factory's kind";
            else
                EXPECT_NE(middle, kOwnKindFill) << c.name << ": column " << column;
        }
        EXPECT_NE(dynamic_cast<FilledKindItem*>(row->GetItem(1)), nullptr) << c.name;
        EXPECT_EQ(Label(row->GetItem(1)), L"kept") << c.name;
        if (&c.grid == &derivedGrid) {
            // The plain cells' answer is kept: painting again asks the factory for none of them.
            const int asked = derivedGrid.asked;
            row->OnDrawItems(&s.Dc(), CRect(0, 0, 500, 300));
            EXPECT_EQ(asked, derivedGrid.asked);
        }
        if (::testing::Test::HasFailure())
            s.SavePng(std::string("own_kind_cells_") + c.name);
        CloseGridWindow(frame, c.grid);
    }
}
