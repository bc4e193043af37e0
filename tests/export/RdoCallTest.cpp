// The automation call base: error texts, occurrence counts, note-flag rule, handle release, object creation.
#include "ExportTestSupport.h"
#include "export/RdoCall.h"

using namespace exporttest;

namespace {

// A null exception pointer is accepted and gives an empty CString, so a caller can pass on
// whatever it holds.
TEST(RdoCall, DispatchErrorText_NullGivesEmptyText)
{
    EXPECT_TRUE(rdo::DispatchErrorText(nullptr).IsEmpty());
}

TEST(RdoCall, ComErrorText_CleansTheSystemTextAndAddsAdvice)
{
    COleException failure;
    failure.m_sc = REGDB_E_CLASSNOTREG;
    CString text = rdo::ComErrorText(&failure);
    EXPECT_EQ(-1, text.Find(L'\n'));
    EXPECT_EQ(-1, text.Find(L'\r'));
    // The advice opens with its own full stop, so one left at the end of the system text would
    // show up as two in a row.
    EXPECT_EQ(-1, text.Find(L"..")) << CStringA(text).GetString();
    const CString advice = L". Please Verify outlook installed or not";
    EXPECT_EQ(advice, text.Right(advice.GetLength()));
}

TEST(RdoCall, ComErrorText_ExactTexts)
{
    const CString advice = L". Please Verify outlook installed or not";
    // A code with a text in no system's table gives the advice alone.
    COleException unknown(static_cast<SCODE>(0x8004FEDCL));
    EXPECT_STREQ(advice, rdo::ComErrorText(&unknown));
    EXPECT_STREQ(advice, rdo::ComErrorText(nullptr));
    // A system text loses its line breaks and full stops before the advice.
    COleException denied(E_ACCESSDENIED);
    // The text is asked of the system at run time, so the comparison holds in whatever language
    // the system words it.
    CString expected = AfxGetSystemErrorText(DWORD(E_ACCESSDENIED));
    // The line breaks have to go before the full stops: in a text ending in a stop, a return and a
    // line feed, TrimRight would meet the line feed first and leave the stop.
    expected.Remove(L'\n');
    expected.Remove(L'\r');
    expected.TrimRight(L'.');
    EXPECT_STREQ(expected + advice, rdo::ComErrorText(&denied));
}

TEST(RdoCall, DispatchErrorText_IsTheDescriptionOrEmpty)
{
    struct Case {
        const wchar_t* description;
        SCODE sc;
        const wchar_t* expected;
    };
    // The first three cases pair an empty description with different codes, failures among them:
    // no text is made up from the code.
    const Case cases[] = {
        {L"", S_OK, L""},
        {L"", DISP_E_EXCEPTION, L""},
        {L"", E_ACCESSDENIED, L""},
        {L"Store not found.", static_cast<SCODE>(0x80040111L), L"Store not found."},
    };
    for (const Case& c : cases) {
        auto* e = new COleDispatchException(c.description, 0, 0);
        // The constructor takes a description, a help id and a WORD code, so the SCODE has to be
        // set afterwards.
        e->m_scError = c.sc;
        EXPECT_STREQ(c.expected, rdo::DispatchErrorText(e)) << std::hex << c.sc;
    }
}

TEST(RdoCall, CreateObject_UnregisteredProgId_FailsWithAdviceText)
{
    COleDispatchDriver handle;
    CString error;
    // A failed creation is reported by the return value and the text, not by an exception, and the
    // handle stays empty.
    EXPECT_FALSE(rdo::CreateObject(handle, L"Nobody.NoSuchClass", &error));
    EXPECT_FALSE(rdo::IsHeld(handle));
    const CString advice = L". Please Verify outlook installed or not";
    EXPECT_EQ(advice, error.Right(advice.GetLength()));
}

TEST(RdoCall, CountOccurrences_CountsNonOverlappingParts)
{
    struct Case { const wchar_t* text; const wchar_t* part; int count; };
    // Counting goes on behind each match: "aaaa" holds "aa" at 0 and at 2, while in "aaa" just one
    // letter is left after the first match. An empty part counts as 0 rather than matching at each
    // position.
    const Case cases[] = {
        { L"A<<MBOXTAG>>B<<MBOXTAG>>", L"<<MBOXTAG>>", 2 }, { L"Inbox", L"<<MBOXTAG>>", 0 },
        { L"Inbox", L"", 0 }, { L"", L"x", 0 }, { L"aaaa", L"aa", 2 }, { L"aaa", L"aa", 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, rdo::CountOccurrences(c.text, c.part)) << CStringA(c.text).GetString();
}

TEST(RdoCall, ClassWantsNoteFlag_NotesPostsAndEmptyClasses)
{
    struct Case { const wchar_t* cls; bool flag; };
    // Blanks around the class and its letter case do not matter, and a class below IPM.Note counts
    // as a note. IPM.StickyNote shows that the word Note somewhere in the name is not enough.
    const Case cases[] = {
        { L"", true }, { L"   ", true }, { L"IPM.Note", true }, { L"IPM.Note.SMIME", true }, { L"IPF.Note", true },
        { L" ipf.note ", true }, { L"IPM.Post", true }, { L"IPM.Appointment", false }, { L"IPM.Contact", false },
        { L"IPM.Schedule.Meeting.Request", false }, { L"IPM.StickyNote", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flag, rdo::ClassWantsNoteFlag(c.cls)) << CStringA(c.cls).GetString();
}

TEST(RdoCall, SaveFailureCode_AWriteErrorWhereTheSpaceIsNearlyGoneIsAFullDisk)
{
    // The threshold comes from the code under test, so needed - 1 and needed lie on its two sides
    // whatever the formula is. The cases with 100 free bytes count on it being above 100.
    const ULONGLONG needed = rdo::SpaceNeededToSave(4096);
    struct Case {
        SCODE code;
        ULONGLONG freeBytes;
        SCODE expected;
    };
    // A code turns into STG_E_MEDIUMFULL when it is a write error or names no cause, and the free
    // bytes are below needed; exactly needed bytes are enough to keep it. ERROR_DISK_FULL keeps
    // its own code rather than becoming STG_E_MEDIUMFULL, even with 1 TiB free.
    const Case cases[] = {
        // Write errors of the storage, the system and the message store, and a code that names no cause.
        {STG_E_WRITEFAULT, 0, STG_E_MEDIUMFULL},
        {STG_E_WRITEFAULT, needed - 1, STG_E_MEDIUMFULL},
        {STG_E_WRITEFAULT, needed, STG_E_WRITEFAULT},
        {STG_E_CANTSAVE, 100, STG_E_MEDIUMFULL},
        {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), 100, STG_E_MEDIUMFULL},
        {HRESULT_FROM_WIN32(ERROR_GEN_FAILURE), 100, STG_E_MEDIUMFULL},
        {static_cast<SCODE>(0x80040116L), 100, STG_E_MEDIUMFULL},
        {E_FAIL, 100, STG_E_MEDIUMFULL},
        // The full-disk codes stay as they are.
        {HRESULT_FROM_WIN32(ERROR_DISK_FULL), 1ULL << 40, HRESULT_FROM_WIN32(ERROR_DISK_FULL)},
        {STG_E_MEDIUMFULL, 0, STG_E_MEDIUMFULL},
        // Codes that name another cause, or none of a write, are not a full disk whatever the space.
        {STG_E_ACCESSDENIED, 0, STG_E_ACCESSDENIED},
        {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), 0, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)},
        {STG_E_PATHNOTFOUND, 0, STG_E_PATHNOTFOUND},
        {STG_E_SHAREVIOLATION, 0, STG_E_SHAREVIOLATION},
        {HRESULT_FROM_WIN32(ERROR_INVALID_NAME), 0, HRESULT_FROM_WIN32(ERROR_INVALID_NAME)},
        {DISP_E_EXCEPTION, 0, DISP_E_EXCEPTION},
        {E_OUTOFMEMORY, 0, E_OUTOFMEMORY},
        {S_OK, 0, S_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, rdo::SaveFailureCode(c.code, c.freeBytes, needed))
            << std::hex << static_cast<unsigned long>(c.code) << " with " << std::dec << c.freeBytes << " bytes free";
}

TEST(RdoCall, FreeBytesForFile_ReadsTheVolumeOfTheFilesFolder)
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, temp));
    ULARGE_INTEGER available = {};
    ASSERT_TRUE(::GetDiskFreeSpaceExW(temp, &available, nullptr, nullptr));
    // The file need not exist, since the volume is found through its folder; a save can ask before
    // it has created anything.
    const ULONGLONG read = rdo::FreeBytesForFile(CString(temp) + L"no such file.msg");
    // Other programs write meanwhile: the two readings are near each other.
    const ULONGLONG apart = read > available.QuadPart ? read - available.QuadPart : available.QuadPart - read;
    // The smaller reading is taken from the larger because an unsigned difference the other way
    // round would wrap to a huge number. A drift below 1 GiB passes.
    EXPECT_LT(apart, 1ULL << 30) << read << " against " << available.QuadPart;
    // A path without a folder gives the largest ULONGLONG. It is below no threshold, so passing it
    // to SaveFailureCode does not turn a write error into a full disk.
    EXPECT_EQ(~0ULL, rdo::FreeBytesForFile(L"no folder at all.msg"));
}

TEST(RdoCall, IsOnlineProfile_AnswersYes)
{
    EXPECT_TRUE(rdo::IsOnlineProfile(L"Any"));
}

TEST(RdoCall, ReleaseDispatchQuietly_EmptyHandleIsLeftAlone)
{
    COleDispatchDriver handle;
    rdo::ReleaseDispatchQuietly(handle);
    EXPECT_FALSE(rdo::IsHeld(handle));
}

class RdoCallStandinTest : public StandinTest {};

TEST_F(RdoCallStandinTest, DispatchFailureWithoutDescription_GivesEmptyTextAndGoesOn)
{
    COleDispatchDriver session;
    ASSERT_TRUE(rdo::CreateObject(session, L"Redemption.RDOSession", nullptr));
    // The server's code is one the system has a text for, so a text borrowed from the system would show.
    ASSERT_FALSE(AfxGetSystemErrorText(DWORD(E_ACCESSDENIED)).IsEmpty());
    for (int mode : {STANDIN_FAIL_RAISE, STANDIN_FAIL_RAISE_DENIED}) {
        // The failure set in the previous round is dropped, so each round meets its own mode
        // alone.
        Standin().ClearFailures();
        Standin().FailMemberEx(L"RDOSession", L"OutlookVersionText", mode, L"", 0, nullptr);
        // A text set beforehand shows that Guarded overwrites it with the empty description,
        // rather than leaving it as it was.
        CString error = L"before";
        bool ran = rdo::Guarded(&error, [&] { rdo::OutlookVersionText(session); });
        EXPECT_FALSE(ran) << mode;
        EXPECT_STREQ(L"", error) << mode;
    }
    int before = Standin().ObjectCount();
    rdo::ReleaseDispatchQuietly(session);
    EXPECT_FALSE(rdo::IsHeld(session));
    // The session outlived both failed calls, and releasing it takes exactly one object off the
    // server's count.
    EXPECT_EQ(before - 1, Standin().ObjectCount());
}

TEST_F(RdoCallStandinTest, NonDispatchFailure_IsSwallowedWithoutText)
{
    COleDispatchDriver session;
    ASSERT_TRUE(rdo::CreateObject(session, L"Redemption.RDOSession", nullptr));
    Standin().FailMemberEx(L"RDOSession", L"OutlookVersionText", STANDIN_FAIL_HRESULT, L"", 0, nullptr);
    CString error = L"before";
    EXPECT_FALSE(rdo::Guarded(&error, [&] { rdo::OutlookVersionText(session); }));
    // Unlike a dispatch exception, a plain HRESULT failure leaves the text untouched. A caller
    // that shows the text must set it before the call, or an old one stays.
    EXPECT_EQ(CString(L"before"), error);
}

} // namespace
