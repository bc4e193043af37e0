// CArchive: byte layouts of values, strings, counts and object records, and their round trips.
#include "framework/Pch.h"
#include "tests/TestSupport.h"
#include "tests/framework/core/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using lxtest::Bytes;

Bytes Store(const std::function<void(CArchive&)>& write)
{
    return lxtest::StoreArchive(write);
}

void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    lxtest::LoadArchive(bytes, read);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The terminating zero is left out, because archive records give a text's length in front of it.
Bytes Ascii(const char* text)
{
    return Bytes(text, text + strlen(text));
}

// Catches the archive exception a load throws and returns its cause (-1 when none was thrown).
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        // The cause is copied first, since Delete frees the exception. Exceptions of other types
        // are not caught here and go on to the test.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

// A node with a value and a link, to show object records and back references.
class CArchiveTestNode : public lxtest::XLinkNode<CArchiveTestNode> {
    DECLARE_SERIAL(CArchiveTestNode)
};
// Without VERSIONABLE_SCHEMA a stored schema other than 1 is refused with badSchema.
IMPLEMENT_SERIAL(CArchiveTestNode, CObject, 1)

// A class that reads older schemas, remembering which one it read.
class CArchiveTestVersioned : public CObject {
    DECLARE_SERIAL(CArchiveTestVersioned)
public:
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (!ar.IsStoring())
            m_loadedSchema = ar.GetObjectSchema();
    }
};
// The current schema is 2 and VERSIONABLE_SCHEMA leaves the decision about others to Serialize, so
// a record of schema 1 still loads.
IMPLEMENT_SERIAL(CArchiveTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

TEST(Archive, WritesIntegersLittleEndianWithoutPadding)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0x01020304) << true << 'A' << L'B';
        ar << LONGLONG(0x1122334455667788LL) << 1.0;
    });
    // The WORD 0x3456 starts right at offset 1 as 56 34, and LONG -2 follows as FE FF FF FF. A
    // char takes one byte and a wchar_t two; 1.0 ends in F0 3F. That makes 31 bytes without a gap.
    Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01, 'A', 'B', 0x00,
        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(expected, bytes);
}

TEST(Archive, WritesRectAndPointAsRawFields)
{
    Bytes bytes = Store([](CArchive& ar) { ar << CRect(1, 2, 3, 4) << CPoint(-1, 5); });
    // The fields come as 32-bit values in the order left, top, right, bottom, then x, y.
    Bytes expected = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0};
    EXPECT_EQ(expected, bytes);
}

TEST(Archive, WritesStringsInEveryLengthForm)
{
    struct Case {
        int length;
        Bytes header;
    };
    // FF FE FF marks 16-bit characters, and the length follows: one byte up to 0xFE, else 0xFF and
    // a word, else also 0xFFFF and a DWORD. 0xFFFE already needs the DWORD, because that word
    // behind an 0xFF is the mark for 16-bit text itself.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {3, {0xFF, 0xFE, 0xFF, 0x03}},
        {0xFE, {0xFF, 0xFE, 0xFF, 0xFE}},
        {0xFF, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CString text(L'x', c.length);
        // This character has two different bytes that are not zero, so the checks below can tell
        // the byte order: AC comes before 20.
        if (c.length > 0)
            text.SetAt(0, L'\x20AC');
        Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        // The length counts characters, not bytes: 0xFFFD characters take 6 header bytes and
        // 131066 bytes of text.
        ASSERT_EQ(c.header.size() + 2 * size_t(c.length), bytes.size()) << "length " << c.length;
        EXPECT_EQ(c.header, Bytes(bytes.begin(), bytes.begin() + c.header.size())) << "length " << c.length;
        if (c.length > 0) {
            EXPECT_EQ(0xAC, bytes[c.header.size()]);
            EXPECT_EQ(0x20, bytes[c.header.size() + 1]);
        }
        CString back;
        Load(bytes, [&](CArchive& ar) { ar >> back; });
        // A plain truth check keeps texts of up to 74565 characters out of the failure message.
        EXPECT_TRUE(back == text) << "length " << c.length;
    }
}

TEST(Archive, ReadsEightBitStringsInTheAnsiForm)
{
    CString back;
    // Without the FF FE FF mark the characters are single bytes. The first text has the byte
    // length 3; the second has the word form, FF and then 04 00, which is read as a length
    // although 4 would fit the byte.
    Load(Concat({{0x03}, Ascii("abc"), {0xFF, 0x04, 0x00}, Ascii("defg")}), [&](CArchive& ar) {
        ar >> back;
        EXPECT_STREQ(L"abc", back);
        ar >> back;
    });
    EXPECT_STREQ(L"defg", back);
}

TEST(Archive, WritesCountsInWordOrEscapedDwordForm)
{
    struct Case {
        DWORD count;
        Bytes bytes;
    };
    // 0xFFFF is the escape word, so the count 0xFFFF itself must take the long form. Unlike in
    // string lengths, 0xFFFE has no special meaning here and still fits the word.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(c.bytes, bytes) << c.count;
        DWORD_PTR back = 0;
        Load(bytes, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(c.count, back);
    }
}

TEST(Archive, WritesObjectRecordsWithClassTagsAndBackReferences)
{
    CArchiveTestNode first;
    CArchiveTestNode second;
    first.m_value = 7;
    first.m_pNext = &second;
    second.m_value = 8;
    second.m_pNext = &first; // a cycle: the second record refers back to the first object
    Bytes bytes = Store([&](CArchive& ar) { ar << &first << static_cast<CObject*>(nullptr); });
    // Classes and objects share one numbering. The new class takes 1 and the first object 2, so
    // the second object's tag is 0x8001, the class index with the top bit set, and its link back
    // is the plain index 2. The name length 0x10 is 16 letters.
    Bytes expected = Concat({
        {0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00}, Ascii("CArchiveTestNode"), // new class, schema 1, name
        {0x07, 0x00, 0x00, 0x00},                                         // first.m_value
        {0x01, 0x80},                                                     // class index 1
        {0x08, 0x00, 0x00, 0x00},                                         // second.m_value
        {0x02, 0x00},                                                     // back reference to object 2
        {0x00, 0x00},                                                     // null tag
    });
    EXPECT_EQ(expected, bytes);

    CArchiveTestNode* loaded = nullptr;
    // It points to a real object at first, so the null check below shows that the null tag
    // overwrote it.
    CObject* nothing = &first;
    Load(bytes, [&](CArchive& ar) {
        ar >> loaded;
        ar >> nothing;
    });
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(7, loaded->m_value);
    ASSERT_NE(nullptr, loaded->m_pNext);
    EXPECT_EQ(8, loaded->m_pNext->m_value);
    EXPECT_EQ(loaded, loaded->m_pNext->m_pNext);
    EXPECT_EQ(nullptr, nothing);
    // The second node is reached just through the first, so it is deleted first.
    delete loaded->m_pNext;
    delete loaded;
}

// An object its reader forgot (deleted, or kept as its own alone) cannot be referred back to.
TEST(Archive, RefusesBackReferencesToForgottenObjects)
{
    const Bytes bytes = Concat({
        {0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00},
        Ascii("CArchiveTestNode"), // object 2
        {0x07, 0x00, 0x00, 0x00},  // its value
        {0x00, 0x00},              // its next: null
        {0x02, 0x00},              // back reference to object 2
    });
    // The same bytes are loaded twice, so the call to ForgetLoadedObject is the one difference
    // between success and badIndex.
    for (bool forget : {false, true}) {
        CObject* first = nullptr;
        CObject* again = nullptr;
        const int cause = LoadCause(bytes, [&](CArchive& ar) {
            first = ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode));
            if (forget)
                ar.ForgetLoadedObject(first);
            again = ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode));
        });
        EXPECT_EQ(forget ? static_cast<int>(CArchiveException::badIndex) : -1, cause) << forget;
        // When the second read throws, again keeps its initial null; otherwise it is the same
        // pointer as first.
        EXPECT_EQ(forget ? nullptr : first, again) << forget;
        // Forgetting an object does not delete it, so the test frees it in both rounds. One delete
        // is enough, as again is never a second object.
        delete first;
    }
}

TEST(Archive, CreatesObjectsByStoredClassName)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(L"CArchiveTestNode");
    ASSERT_EQ(RUNTIME_CLASS(CArchiveTestNode), pClass);
    // CreateObject hands a new heap object to the caller, who has to delete it.
    CObject* pObject = pClass->CreateObject();
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CArchiveTestNode)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CArchiveTestVersioned)));
    delete pObject;
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("NoSuchClass"));
}

TEST(Archive, AcceptsOlderSchemaOfVersionableClass)
{
    // The record has schema 1 and a name of 0x15, that is 21, letters. No data follows, since
    // Serialize of this class reads nothing from the archive.
    Bytes bytes = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x15, 0x00}, Ascii("CArchiveTestVersioned")});
    CObject* pObject = nullptr;
    Load(bytes, [&](CArchive& ar) { pObject = ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned)); });
    auto* versioned = DYNAMIC_DOWNCAST(CArchiveTestVersioned, pObject);
    ASSERT_NE(nullptr, versioned);
    EXPECT_EQ(1u, versioned->m_loadedSchema);
    delete pObject;
}

TEST(Archive, FailsOnSchemaMismatchOfNonVersionableClass)
{
    // The stored schema is 5 where the class has 1. The value and the null link behind the name
    // make the record complete, so the schema is its one fault.
    Bytes bytes = Concat({{0xFF, 0xFF, 0x05, 0x00, 0x10, 0x00}, Ascii("CArchiveTestNode"), {7, 0, 0, 0, 0, 0}});
    int cause = LoadCause(bytes, [](CArchive& ar) { ar.ReadObject(nullptr); });
    EXPECT_EQ(CArchiveException::badSchema, cause);
}

TEST(Archive, FailsOnUnknownClassWrongClassAndBadIndex)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // The top bit tells the two index cases apart: 05 80 is the word 0x8005, class index 5, while
    // 05 00 is object index 5. The last record breaks off in the middle of the schema word.
    const Case cases[] = {
        {"unknown class", Concat({{0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00}, Ascii("CXy")}), CArchiveException::badClass},
        {"class index never written", {0x05, 0x80}, CArchiveException::badIndex},
        {"object index never written", {0x05, 0x00}, CArchiveException::badIndex},
        {"truncated record", {0xFF, 0xFF, 0x01}, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadCause(c.bytes, [](CArchive& ar) { ar.ReadObject(nullptr); })) << c.what;

    // This record is valid and its class is registered. It fails because the object is not of the
    // class the caller asked for.
    Bytes node = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00}, Ascii("CArchiveTestNode"), {7, 0, 0, 0, 0, 0}});
    EXPECT_EQ(CArchiveException::badClass,
        LoadCause(node, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned)); }));
}

TEST(Archive, RefusesWritingWhileLoading)
{
    int cause = LoadCause({1, 2}, [](CArchive& ar) { ar << BYTE(1); });
    EXPECT_EQ(CArchiveException::readOnly, cause);
}

TEST(Archive, ReadsAndWritesTextLines)
{
    Bytes bytes = Store([](CArchive& ar) { ar.WriteString(L"one\r\ntwo\n"); });
    // Nine characters of two bytes each: WriteString adds neither a length nor a terminator,
    // unlike the << operator.
    EXPECT_EQ(18u, bytes.size());
    Load(bytes, [](CArchive& ar) {
        CString line;
        // ReadString ends a line at the line feed and drops it together with a return before it,
        // so both line endings give bare text. It answers false once nothing is left.
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(L"one", line);
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_STREQ(L"two", line);
        EXPECT_FALSE(ar.ReadString(line));
    });
}

TEST(Archive, LeavesFilePositionAfterItsDataOnClose)
{
    CMemFile file;
    file.Write("\x01\x02\x03\x04", 4);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        BYTE b = 0;
        ar >> b;
        // The archive fills its buffer ahead of what is asked for. Close moves the file back over
        // the unread bytes, so data behind the archive can be read from the file directly.
        ar.Close();
    }
    EXPECT_EQ(1u, file.GetPosition());
}

TEST(Archive, RefusesUseAfterClose)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << BYTE(1);
    ar.Close();
    // The byte stored before Close has reached the file.
    EXPECT_EQ(1u, file.GetLength());
    try {
        ar << BYTE(2);
        FAIL() << "no exception";
    } catch (CArchiveException* e) {
        // Using a closed archive throws an archive exception, which is caught by pointer and so
        // has to be deleted here.
        EXPECT_EQ(CArchiveException::genericException, e->m_cause);
        e->Delete();
    }
}

TEST(Archive, RoundTripsAcrossBufferBoundariesOverADiskFile)
{
    std::wstring dir = lxtest::ScratchDir("archive-test");
    CString path = CString(dir.c_str()) + L"\\objects.bin";
    CStringArray texts;
    // The lengths run from 0 to 399 characters: text 0 is empty, text 57 has 399, and text 58
    // starts again at 6. At two bytes a character, many are far longer than the 37-byte buffer.
    for (int i = 0; i < 300; ++i)
        texts.Add(CString(wchar_t(L'a' + i % 26), i * 7 % 400));
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        BYTE buffer[37];
        // The buffer belongs to the test and must outlive the archive. Locals go in reverse order:
        // the archive flushes its rest on destruction, while the buffer and the file still exist.
        CArchive ar(&file, CArchive::store, sizeof(buffer), buffer); // a small, odd buffer
        texts.Serialize(ar);
        // A value behind the array shows on loading that the array ended at exactly the right
        // byte.
        ar << DWORD(0xCAFEF00D);
    }
    CFile file(path, CFile::modeRead);
    // The loading buffer has another size than the storing one, so its boundaries cut the data at
    // different places.
    CArchive ar(&file, CArchive::load, 128);
    CStringArray back;
    back.Serialize(ar);
    DWORD tail = 0;
    ar >> tail;
    EXPECT_EQ(0xCAFEF00Du, tail);
    ASSERT_EQ(texts.GetSize(), back.GetSize());
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        EXPECT_TRUE(texts[i] == back[i]) << i;
}
