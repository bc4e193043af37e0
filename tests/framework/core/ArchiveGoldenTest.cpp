// CArchive: one archive of every stored kind matches bytes kept in the tree, so the 32-bit and the
// 64-bit program read each other's files and saved states.
#include "framework/Pch.h"
#include "tests/TestSupport.h"
#include "tests/framework/core/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

using lxtest::Bytes;

// Both tests resolve this path through DataPath, so the file that one compares or writes is the
// file the other reads.
const char kGolden[] = "framework/archive/every-kind.bin";

} // namespace

// A serialisable record holding a link, so the archive carries class tags and back references.
class CArchiveGoldenNode : public lxtest::XLinkNode<CArchiveGoldenNode> {
    DECLARE_SERIAL(CArchiveGoldenNode)
};
// The schema number and the class name are stored in the class tag, so changing either one changes
// the kept bytes.
IMPLEMENT_SERIAL(CArchiveGoldenNode, CObject, VERSIONABLE_SCHEMA | 3)

namespace {

// The order of these writes is the format: plain values carry no type mark, so the reading test
// must take them back in the same order and with the same widths. A kind added here needs its
// counterpart there and a newly written file.
void WriteEveryKind(CArchive& ar)
{
    // Most bytes differ from each other and have the top bit set, so a swapped byte order or a
    // wrong sign extension shows up in the comparison.
    ar << BYTE(0x81) << WORD(0x8283) << LONG(-5) << DWORD(0x84858687) << LONGLONG(-7) << ULONGLONG(0x8081828384858687ull);
    ar << 1.25f << -2.5 << true << 'q' << L'\x263A' << int(-9) << unsigned(9);
    ar << CPoint(-1, 2) << CSize(3, -4) << CRect(5, -6, 7, 8);
    // The three strings use different length forms: 5 fits the single length byte, 300 is above
    // 0xFE and needs the word behind an 0xFF, and the last one is empty.
    ar << CString(L"short") << CString(CString(L'x', 300)) << CString();
    ar.WriteCount(7);
    // 7 is stored as a plain word, while 0x12345 does not fit one and takes the escape word 0xFFFF
    // followed by a DWORD, six bytes in all.
    ar.WriteCount(0x12345);

    CStringArray strings;
    strings.Add(L"one");
    strings.Add(L"\x00e9t\x00e9");
    strings.Serialize(ar);
    CDWordArray dwords;
    dwords.Add(0xDEADBEEF);
    dwords.Add(1);
    dwords.Serialize(ar);
    CWordArray words;
    words.Add(0xBEEF);
    words.Serialize(ar);
    CByteArray bytes;
    bytes.Add(0x7F);
    bytes.Serialize(ar);
    CStringList list;
    list.AddTail(L"head");
    list.AddTail(L"tail");
    list.Serialize(ar);

    CArchiveGoldenNode first, second;
    first.m_value = 11;
    first.m_pNext = &second;
    second.m_value = 22;
    second.m_pNext = &first;
    // Storing first also stores second through its link, and the link back to first becomes a back
    // reference, which ends the recursion. The null pointer gets a tag of its own.
    ar << static_cast<CObject*>(&first) << static_cast<CObject*>(nullptr);

    // Exact binary fractions: the 32-bit build computes dates on the x87 unit.
    ar << COleDateTime(43226.25) << COleDateTimeSpan(1.5);
    ar << COleVariant(LONG(42), VT_I4) << COleVariant(L"text") << COleVariant(3.75);
}

Bytes Store()
{
    return lxtest::StoreArchive(WriteEveryKind);
}

Bytes ReadFileBytes(const std::wstring& path)
{
    CFile file;
    // A file that cannot be opened gives the same empty result as an empty file, so both tests
    // check for empty before they use the bytes.
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return {};
    Bytes out(size_t(file.GetLength()));
    if (!out.empty())
        file.Read(out.data(), UINT(out.size()));
    return out;
}

} // namespace

TEST(ArchiveGolden, EveryStoredKindMatchesTheBytesKeptInTheTree)
{
    Bytes written = Store();
    std::wstring path = lxtest::DataPath(kGolden);
    // LX_WRITE_GOLDEN=1 writes the file anew, after a deliberate change of a layout.
    if (getenv("LX_WRITE_GOLDEN")) {
        // The file closes at the end of this block, before it is read again below. In such a run
        // the comparison is with the bytes just written, so it says nothing about the earlier
        // layout.
        CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(written.data(), UINT(written.size()));
    }
    Bytes golden = ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << kGolden << " is missing";
    // Equal sizes are required first, because the loop uses one index for both vectors.
    ASSERT_EQ(golden.size(), written.size());
    for (size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(golden[i], written[i]) << "first difference at byte " << i;
}

TEST(ArchiveGolden, TheBytesKeptInTheTreeReadBackAsWritten)
{
    Bytes golden = ReadFileBytes(lxtest::DataPath(kGolden));
    ASSERT_FALSE(golden.empty());
    CMemFile file;
    file.Write(golden.data(), UINT(golden.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);

    BYTE b;
    WORD w;
    LONG l;
    DWORD dw;
    LONGLONG ll;
    ULONGLONG ull;
    float f;
    double d;
    bool flag;
    char ch;
    wchar_t wch;
    int i;
    unsigned u;
    // The type of each variable decides how many bytes are taken, 51 in all for this line, so one
    // wrong width would shift every value after it.
    ar >> b >> w >> l >> dw >> ll >> ull >> f >> d >> flag >> ch >> wch >> i >> u;
    EXPECT_EQ(0x81, b);
    EXPECT_EQ(0x8283, w);
    EXPECT_EQ(-5, l);
    EXPECT_EQ(0x84858687u, dw);
    EXPECT_EQ(-7, ll);
    EXPECT_EQ(0x8081828384858687ull, ull);
    EXPECT_EQ(1.25f, f);
    EXPECT_EQ(-2.5, d);
    EXPECT_TRUE(flag);
    EXPECT_EQ('q', ch);
    EXPECT_EQ(L'\x263A', wch);
    EXPECT_EQ(-9, i);
    EXPECT_EQ(9u, u);

    CPoint pt;
    CSize size;
    CRect rect;
    ar >> pt >> size >> rect;
    EXPECT_EQ(CPoint(-1, 2), pt);
    EXPECT_EQ(CSize(3, -4), size);
    EXPECT_EQ(CRect(5, -6, 7, 8), rect);

    CString s1, s2, s3;
    ar >> s1 >> s2 >> s3;
    EXPECT_EQ(CString(L"short"), s1);
    EXPECT_EQ(300, s2.GetLength());
    EXPECT_TRUE(s3.IsEmpty());
    EXPECT_EQ(7u, ar.ReadCount());
    EXPECT_EQ(0x12345u, ar.ReadCount());

    CStringArray strings;
    strings.Serialize(ar);
    ASSERT_EQ(2, strings.GetSize());
    EXPECT_EQ(CString(L"\x00e9t\x00e9"), strings[1]);
    CDWordArray dwords;
    dwords.Serialize(ar);
    ASSERT_EQ(2, dwords.GetSize());
    EXPECT_EQ(0xDEADBEEFu, dwords[0]);
    CWordArray words;
    words.Serialize(ar);
    ASSERT_EQ(1, words.GetSize());
    CByteArray bytes;
    bytes.Serialize(ar);
    ASSERT_EQ(1, bytes.GetSize());
    CStringList list;
    list.Serialize(ar);
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(CString(L"tail"), list.GetTail());

    CObject* first = nullptr;
    // It starts as a non-null pointer that is never followed, so the check below proves that the
    // null tag was read and stored.
    CObject* none = reinterpret_cast<CObject*>(1);
    ar >> first >> none;
    auto* node = dynamic_cast<CArchiveGoldenNode*>(first);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(11, node->m_value);
    ASSERT_NE(nullptr, node->m_pNext);
    EXPECT_EQ(22, node->m_pNext->m_value);
    // The link leads back to the very same object, not to a second copy of it.
    EXPECT_EQ(node, node->m_pNext->m_pNext);
    EXPECT_EQ(nullptr, none);
    // The loaded objects belong to the test. A node does not delete its link, so the second one
    // must go while the first still points to it, and the cycle causes no double delete.
    delete node->m_pNext;
    delete node;

    COleDateTime date;
    COleDateTimeSpan span;
    COleVariant v1, v2, v3;
    ar >> date >> span >> v1 >> v2 >> v3;
    // The stored value 43226.25 counts days from 30 December 1899: day 43226 is 6 May 2018, and a
    // quarter of a day is 6 hours.
    EXPECT_EQ(2018, date.GetYear());
    EXPECT_EQ(6, date.GetHour());
    EXPECT_EQ(1.5, double(span));
    EXPECT_EQ(VT_I4, v1.vt);
    EXPECT_EQ(42, v1.lVal);
    EXPECT_EQ(VT_BSTR, v2.vt);
    EXPECT_STREQ(L"text", v2.bstrVal);
    EXPECT_EQ(VT_R8, v3.vt);
    EXPECT_EQ(3.75, v3.dblVal);
}
