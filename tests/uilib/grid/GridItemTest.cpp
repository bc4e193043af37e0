// Grid cells: typed values, their texts, parsing edited text back, value rules and the archive record.
#include "GridFixture.h"

#include "framework/File.h"

#include <string>

namespace {

// Sets the type tag directly, so that the variant has exactly the wanted type; the caller then
// fills the matching union member. It is used only for types that own no memory, while strings go
// through Str.
COleVariant Typed(VARTYPE type)
{
    COleVariant v;
    v.vt = type;
    return v;
}

COleVariant I2(SHORT x) { COleVariant v = Typed(VT_I2); v.iVal = x; return v; }
COleVariant I4(LONG x) { COleVariant v = Typed(VT_I4); v.lVal = x; return v; }
COleVariant Int(INT x) { COleVariant v = Typed(VT_INT); v.intVal = x; return v; }
COleVariant R4(float x) { COleVariant v = Typed(VT_R4); v.fltVal = x; return v; }
COleVariant R8(double x) { COleVariant v = Typed(VT_R8); v.dblVal = x; return v; }
// VARIANT_TRUE is -1 and not 1, so the flag is translated and not simply assigned.
COleVariant Bool(bool x) { COleVariant v = Typed(VT_BOOL); v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; return v; }
COleVariant UI1(BYTE x) { COleVariant v = Typed(VT_UI1); v.bVal = x; return v; }
COleVariant UI2(USHORT x) { COleVariant v = Typed(VT_UI2); v.uiVal = x; return v; }
COleVariant UI4(ULONG x) { COleVariant v = Typed(VT_UI4); v.ulVal = x; return v; }
COleVariant UInt(UINT x) { COleVariant v = Typed(VT_UINT); v.uintVal = x; return v; }
COleVariant I8(LONGLONG x) { COleVariant v = Typed(VT_I8); v.llVal = x; return v; }
COleVariant UI8(ULONGLONG x) { COleVariant v = Typed(VT_UI8); v.ullVal = x; return v; }
COleVariant I1(CHAR x) { COleVariant v = Typed(VT_I1); v.cVal = x; return v; }
// Currency is an integer count of ten-thousandths: 123400 stands for 12.34 and 50000 for 5.
COleVariant Cy(LONGLONG scaled) { COleVariant v = Typed(VT_CY); v.cyVal.int64 = scaled; return v; }
// The value is lo divided by ten to the power of scale, so 12345 with scale 2 is 123.45.
COleVariant Decimal(ULONG lo, BYTE scale)
{
    COleVariant v;
    DECIMAL d = {};
    d.Lo32 = lo;
    d.scale = scale;
    v.decVal = d;
    // The type must be set after the value. A DECIMAL covers the whole VARIANT, its reserved first
    // word lying over vt, so assigning decVal last would wipe out the type.
    v.vt = VT_DECIMAL;
    return v;
}
COleVariant Str(LPCWSTR text) { return COleVariant(text); }

// Reads the label and not FormatItem, so it also brings a stale label up to date;
// LabelIsRebuiltOnlyWhenStale makes use of that.
std::wstring Text(CLxGridItem& item)
{
    return std::wstring(item.GetLabel().GetString());
}

class GridItemValue : public GridTest
{
protected:
    // An item in a row of the grid, so that it reads the grid's true and false texts.
    CLxGridItem* Item(const COleVariant& value)
    {
        CLxGridRow* row = grid.CreateRowObject();
        auto* item = new CLxGridItem(value);
        row->AddItem(item);
        // The row goes into the grid with the item already in it. The returned pointer is for
        // looking at the item; the test must not delete it.
        grid.AddRow(row, FALSE);
        return item;
    }
};

} // namespace

TEST_F(GridItemValue, EachTypeShowsItsFormattedText)
{
    // A text of 100000 characters shows that the label is not cut to the length of some fixed
    // buffer.
    const std::wstring longText(100000, L'x');
    struct Case
    {
        const char* name;
        COleVariant value;
        std::wstring expected;
    };
    // The double nearest to 1.005 lies slightly below it, hence 1.00 and not 1.01. The smallest I8
    // is written as a subtraction because 9223372036854775808 does not fit a signed 64-bit
    // literal. Types the cell does not understand show an empty text, just as EMPTY and NULL do.
    const Case cases[] = {
        {"I2 negative", I2(-5), L"-5"},
        {"I4", I4(123456), L"123456"},
        {"INT", Int(-7), L"-7"},
        {"R4 two decimals", R4(1.5f), L"1.50"},
        {"R8 two decimals", R8(1.005), L"1.00"},
        {"R8 rounds", R8(2.345678), L"2.35"},
        {"CY", Cy(123400), L"12.34"},
        {"DECIMAL", Decimal(12345, 2), L"123.45"},
        {"BSTR", Str(L"hello"), L"hello"},
        {"BSTR empty", Str(L""), L""},
        {"BSTR very long", Str(longText.c_str()), longText},
        {"BOOL true", Bool(true), L"True"},
        {"BOOL false", Bool(false), L"False"},
        {"UI1", UI1(255), L"255"},
        {"UI2", UI2(65535), L"65535"},
        {"UI4", UI4(4294967295u), L"4294967295"},
        {"UINT", UInt(7), L"7"},
        {"I8 min", I8(-9223372036854775807LL - 1), L"-9223372036854775808"},
        {"I8 large offset", I8(5000000000LL), L"5000000000"},
        {"UI8 max, all 20 digits", UI8(18446744073709551615ULL), L"18446744073709551615"},
        {"EMPTY", COleVariant(), L""},
        {"NULL", Typed(VT_NULL), L""},
        {"I1 is not understood", I1(5), L""},
        {"ERROR is not understood", Typed(VT_ERROR), L""},
    };
    for (const Case& c : cases) {
        CLxGridItem* item = Item(c.value);
        EXPECT_EQ(Text(*item), c.expected) << c.name;
    }
}

TEST_F(GridItemValue, DateShowsTheFrameworkDateText)
{
    const COleDateTime date(2024, 2, 29, 13, 45, 10);
    CLxGridItem* item = Item(COleVariant(date));
    // The expected text is made by the same date class, so the test holds in any locale. The next
    // check excludes the case where both texts are empty.
    EXPECT_EQ(item->GetLabel(), date.Format(0, 0x0400));
    EXPECT_FALSE(item->GetLabel().IsEmpty());
}

TEST_F(GridItemValue, BooleanTextsComeFromTheGrid)
{
    grid.SetTrueText(L"Yes");
    grid.SetFalseText(L"No");
    EXPECT_EQ(Text(*Item(Bool(true))), L"Yes");
    EXPECT_EQ(Text(*Item(Bool(false))), L"No");
    // This item belongs to no row, so it cannot reach the grid's "Yes" and "No".
    CLxGridItem loose(Bool(true));
    EXPECT_EQ(Text(loose), L"True"); // without a grid the default texts
}

TEST_F(GridItemValue, EditedTextIsParsedByTheValueType)
{
    struct Case
    {
        const char* name;
        COleVariant value;
        const wchar_t* text;
        BOOL accepted;
        std::wstring shown;
    };
    // Narrow integers differ: I2 and UI2 keep the low 16 bits, so 70000 becomes 70000 - 65536 =
    // 4464 and -1 becomes 65535, while UI1 refuses what is outside 0 to 255. I4 and I8 clamp to
    // their limits. A refused text leaves the old value, as with 5 for CY. For BOOL, a text other
    // than the exact true text means false, and it is still accepted.
    const Case cases[] = {
        {"I2 keeps the low 16 bits", I2(1), L"70000", TRUE, L"4464"},
        {"I2 non-numeric is 0", I2(1), L"abc", TRUE, L"0"},
        {"I4 non-numeric is 0", I4(9), L"abc", TRUE, L"0"},
        {"I4 stops at the first non-digit", I4(9), L"  -12xyz", TRUE, L"-12"},
        {"I4 clamps above the range", I4(9), L"99999999999", TRUE, L"2147483647"},
        {"I4 clamps below the range", I4(9), L"-99999999999", TRUE, L"-2147483648"},
        {"R4 empty is 0", R4(3.f), L"", TRUE, L"0.00"},
        {"R4", R4(3.f), L"2.5", TRUE, L"2.50"},
        {"R8 empty is 0", R8(3.), L"", TRUE, L"0.00"},
        {"CY empty is 0", Cy(50000), L"", TRUE, L"0"},
        {"CY rejects text", Cy(50000), L"abc", FALSE, L"5"},
        {"DECIMAL empty is 0", Decimal(5, 0), L"", TRUE, L"0"},
        {"DECIMAL rejects text", Decimal(5, 0), L"abc", FALSE, L"5"},
        {"BSTR unchanged", Str(L"a"), L" b ", TRUE, L" b "},
        {"BOOL is case-sensitive", Bool(true), L"true", TRUE, L"False"},
        {"BOOL exact true text", Bool(false), L"True", TRUE, L"True"},
        {"UI1 256 is rejected", UI1(7), L"256", FALSE, L"7"},
        {"UI1 -1 is rejected", UI1(7), L"-1", FALSE, L"7"},
        {"UI1 in range", UI1(7), L"200", TRUE, L"200"},
        {"UI2 -1 keeps the low 16 bits", UI2(7), L"-1", TRUE, L"65535"},
        {"UI4 -1", UI4(7), L"-1", TRUE, L"4294967295"},
        {"UINT -1", UInt(7), L"-1", TRUE, L"4294967295"},
        {"I8", I8(0), L"-5000000000", TRUE, L"-5000000000"},
        {"I8 clamps", I8(0), L"99999999999999999999", TRUE, L"9223372036854775807"},
        {"UI8", UI8(0), L"123", TRUE, L"123"},
        {"DATE is never parsed", COleVariant(COleDateTime(2020, 1, 1, 0, 0, 0)), L"1", FALSE, L""},
        {"I1 is never parsed", I1(3), L"4", FALSE, L""},
        {"EMPTY is never parsed", COleVariant(), L"4", FALSE, L""},
    };
    for (const Case& c : cases) {
        CLxGridItem* item = Item(c.value);
        // Taken before the parse, because the text of a date depends on the locale and cannot be
        // written into the table.
        const CString before = item->FormatItem();
        EXPECT_EQ(item->SetValueFromText(c.text), c.accepted) << c.name;
        // Whether the text is accepted or refused, the cell must keep its value type.
        EXPECT_EQ(item->GetValue().vt, c.value.vt) << c.name;
        if (c.value.vt == VT_DATE)
            EXPECT_EQ(item->FormatItem(), before) << c.name;
        else
            EXPECT_EQ(std::wstring(item->FormatItem().GetString()), c.shown) << c.name;
    }
}

TEST_F(GridItemValue, SetValueKeepsTheTypeOfANonEmptyCell)
{
    CLxGridItem* text = Item(Str(L"abc"));
    // A number offered to a text cell is dropped without conversion; only a value of the cell's
    // own type replaces the old one.
    text->SetValue(I4(5), FALSE);
    EXPECT_EQ(text->GetValue().vt, VT_BSTR);
    EXPECT_EQ(Text(*text), L"abc");
    text->SetValue(Str(L"def"), FALSE);
    EXPECT_EQ(Text(*text), L"def");

    CLxGridItem* empty = Item(COleVariant());
    // An empty cell has no type to protect, so it takes over both the type and the value.
    empty->SetValue(I8(1234567890123LL), FALSE);
    EXPECT_EQ(empty->GetValue().vt, VT_I8);
    EXPECT_EQ(Text(*empty), L"1234567890123");
}

TEST_F(GridItemValue, EmptyValueAndTypeChange)
{
    CLxGridItem* item = Item(I4(3));
    item->EmptyValue(FALSE);
    EXPECT_EQ(item->GetValue().vt, VT_EMPTY);
    EXPECT_EQ(Text(*item), L"");
    // Emptying also removes the type, and ChangeValueType gives the cell a new one, here that of
    // the string passed in.
    EXPECT_TRUE(item->ChangeValueType(Str(L"")));
    EXPECT_EQ(item->GetValue().vt, VT_BSTR);
    EXPECT_TRUE(item->ChangeValueType(item->GetValue())); // its own value: nothing to do
}

TEST_F(GridItemValue, LabelIsRebuiltOnlyWhenStale)
{
    CLxGridItem* item = Item(Str(L"one"));
    // A new item with a value has not built its label yet. The first GetLabel builds it and clears
    // the mark, and SetValue sets the mark again.
    EXPECT_TRUE(item->IsLabelStale());
    EXPECT_EQ(Text(*item), L"one");
    EXPECT_FALSE(item->IsLabelStale());
    item->SetValue(Str(L"two"), FALSE);
    EXPECT_TRUE(item->IsLabelStale());
    EXPECT_EQ(Text(*item), L"two");
    // An item made without a value has nothing to format, so it does not start stale.
    CLxGridItem plain;
    EXPECT_FALSE(plain.IsLabelStale());
}

TEST_F(GridItemValue, HtmlTextIsEscapedAndNeverEmpty)
{
    // A cell without a value gives a non-breaking space, so the HTML is never an empty string.
    EXPECT_EQ(Item(COleVariant())->FormatHtml(), CString(L"&nbsp;"));
    EXPECT_EQ(Item(Str(L"a<b>c"))->FormatHtml(), CString(L"a&lt;b&gt;c"));
}

TEST_F(GridItemValue, BooleanCellsAreNotTypedInto)
{
    CLxGridItem* item = Item(Bool(true));
    EXPECT_FALSE(item->IsAllowEdit());
    // The boolean cell has bit 0x1 on top of the 0x20 that the number cell shows as well.
    EXPECT_EQ(item->GetFlags(), 0x21u);
    EXPECT_EQ(Item(I4(1))->GetFlags(), 0x20u);
}

TEST_F(GridItemValue, ResetEditSettingsClearsValueAndFlags)
{
    CLxGridItem* item = Item(I4(3));
    // Image and colours are set first, so that the checks after the reset see a real change. A
    // value of -1 stands for no image and no colour.
    item->SetImage(4, FALSE);
    item->SetColors(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_TRUE(item->ResetEditSettings(FALSE));
    EXPECT_EQ(item->GetValue().vt, VT_EMPTY);
    EXPECT_EQ(item->GetFlags(), 0u);
    EXPECT_EQ(item->GetImage(), -1);
    EXPECT_EQ(item->GetBackgroundColor(), (COLORREF)-1);
}

TEST_F(GridItemValue, MergedCellShowsTheMainCellValue)
{
    AddColumns(2, 60);
    CLxGridRow* row = AddTextRow(0, 2);
    auto* merged = new CLxMergedCells;
    // The range covers columns 0 and 1 of row 0, with the cell in column 0 as the main one.
    merged->m_range = {0, 0, 1, 0};
    row->GetItem(0)->SetMergedRange(merged);
    row->GetItem(1)->SetMergedRange(merged);
    // Each cell that is given the range adds one reference, so two cells make two.
    EXPECT_EQ(merged->m_nRefCount, 2);
    EXPECT_EQ(row->GetItem(1)->GetLabel(), CString(L"r0c0"));
    // Passing null gives up this cell's reference. The cell in column 0 still holds the range, so
    // reading the count afterwards is valid.
    row->GetItem(1)->SetMergedRange(nullptr);
    EXPECT_EQ(merged->m_nRefCount, 1);
    // Merging only hid the cell's own value; the text comes back as soon as the range is gone.
    EXPECT_EQ(row->GetItem(1)->GetLabel(), CString(L"r0c1"));
}

TEST_F(GridItemValue, ArchiveRecordRoundTrips)
{
    // Value, data, image, flags and background are given distinctive values, so a field left out
    // of the record or read in the wrong order shows up in the copy.
    CLxGridItem source(I8(-42), 77);
    source.SetImage(3, FALSE);
    // The text colour is left unset on purpose: -1 must come back as -1 and not turn into a real
    // colour.
    source.SetColors(RGB(1, 2, 3), (COLORREF)-1);
    source.SetFlagsValue(0x612);
    CMemFile file;
    {
        // The scope ends the storing archive, which writes out its buffer before the file is
        // rewound.
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CLxGridItem copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.GetValue().vt, VT_I8);
    EXPECT_EQ(Text(copy), L"-42");
    EXPECT_EQ(copy.GetData(), 77u);
    EXPECT_EQ(copy.GetImage(), 3);
    EXPECT_EQ(copy.GetFlags(), 0x612u);
    EXPECT_EQ(copy.GetBackgroundColor(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetTextColor(), (COLORREF)-1);
}
