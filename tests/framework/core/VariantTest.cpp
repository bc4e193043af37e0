// COleVariant: construction, conversion, ownership and the archive form.
#include "framework/Pch.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Returns the exact bytes the archive writes for a variant, so that tests can compare the stored
// layout.
std::vector<BYTE> StoreVariant(const COleVariant& v)
{
    CMemFile file;
    {
        // The archive buffers its output; leaving this scope destroys it and flushes the bytes
        // before the file's length is read.
        CArchive ar(&file, CArchive::store);
        ar << v;
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

COleVariant LoadVariant(const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    // Writing leaves the position at the end, so loading must start from the beginning again.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    COleVariant v;
    ar >> v;
    return v;
}

} // namespace

TEST(OleVariant, ConstructsTypedValues)
{
    EXPECT_EQ(VT_BSTR, COleVariant(L"text").vt);
    EXPECT_EQ(VT_I4, COleVariant(5L).vt);
    EXPECT_EQ(VT_I2, COleVariant(short(5)).vt);
    EXPECT_EQ(VT_UI1, COleVariant(BYTE(5)).vt);
    EXPECT_EQ(VT_R8, COleVariant(2.5).vt);
    EXPECT_EQ(VT_DATE, COleVariant(COleDateTime(1.0)).vt);
    // The number 1 is stored as VARIANT_TRUE, which is -1, and not as the 1 passed in.
    COleVariant flag(short(1), VT_BOOL);
    EXPECT_EQ(VT_BOOL, flag.vt);
    EXPECT_EQ(VARIANT_TRUE, flag.boolVal);
    EXPECT_EQ(VT_ERROR, COleVariant(long(DISP_E_PARAMNOTFOUND), VT_ERROR).vt);
}

TEST(OleVariant, ChangesTypeAndCompares)
{
    COleVariant v(L"42");
    v.ChangeType(VT_I4);
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(42, v.lVal);
    EXPECT_TRUE(v == COleVariant(42L));
    // Equality compares the type too: the number 42 differs from the text it was converted from.
    EXPECT_FALSE(v == COleVariant(L"42"));
    COleVariant bad(L"x");
    EXPECT_THROW(bad.ChangeType(VT_I4), COleException*);
    // The exception is thrown by pointer, so the handler reads its code and then releases it with
    // Delete.
    try {
        bad.ChangeType(VT_I4);
    } catch (COleException* e) {
        EXPECT_EQ(DISP_E_TYPEMISMATCH, e->m_sc);
        e->Delete();
    }
}

TEST(OleVariant, AttachesAndDetachesOwnership)
{
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"owned");
    COleVariant v;
    // Attach takes over the string and empties raw, which leaves one owner.
    v.Attach(raw);
    EXPECT_EQ(VT_EMPTY, raw.vt);
    // Detach hands the string back to the caller, so out has to be cleared by hand.
    VARIANT out = v.Detach();
    EXPECT_EQ(VT_EMPTY, v.vt);
    EXPECT_STREQ(L"owned", out.bstrVal);
    VariantClear(&out);
}

TEST(OleVariant, ArchivesTypeThenValue)
{
    struct Case {
        COleVariant value;
        std::vector<BYTE> bytes;
    };
    // The layout is a two-byte type, low byte first, then the value. A string has its length in
    // bytes and no terminator, so two characters give 4; an empty variant is its type alone.
    const Case cases[] = {
        {COleVariant(L"ab"), {VT_BSTR, 0, 4, 0, 0, 0, 'a', 0, 'b', 0}},
        {COleVariant(short(1), VT_BOOL), {VT_BOOL, 0, 0xFF, 0xFF}},
        {COleVariant(7L), {VT_I4, 0, 7, 0, 0, 0}},
        {COleVariant(BYTE(9)), {VT_UI1, 0, 9}},
        {COleVariant(1.0), {VT_R8, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {COleVariant(), {VT_EMPTY, 0}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = StoreVariant(c.value);
        EXPECT_EQ(c.bytes, bytes) << "vt " << c.value.vt;
        EXPECT_TRUE(LoadVariant(bytes) == c.value) << "vt " << c.value.vt;
    }
}

TEST(OleVariant, TruncatedStringFailsWithEndOfFile)
{
    try {
        // The length bytes read as 0x7FFFFFFF, but two bytes follow. The load has to end with
        // endOfFile instead of returning a partial string.
        LoadVariant({VT_BSTR, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0});
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::endOfFile, e->m_cause);
        e->Delete();
    }
}
