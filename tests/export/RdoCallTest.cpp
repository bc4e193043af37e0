// The automation call base: error texts, occurrence counts, note-flag rule, handle release, object creation.
#include "ExportTestSupport.h"
#include "export/RdoCall.h"

using namespace exporttest;

namespace {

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
    EXPECT_EQ(-1, text.Find(L"..")) << CStringA(text).GetString();
    const CString advice = L". Please Verify outlook installed or not";
    EXPECT_EQ(advice, text.Right(advice.GetLength()));
}

TEST(RdoCall, CreateObject_UnregisteredProgId_FailsWithAdviceText)
{
    COleDispatchDriver handle;
    CString error;
    EXPECT_FALSE(rdo::CreateObject(handle, L"Nobody.NoSuchClass", &error));
    EXPECT_FALSE(rdo::IsHeld(handle));
    const CString advice = L". Please Verify outlook installed or not";
    EXPECT_EQ(advice, error.Right(advice.GetLength()));
}

TEST(RdoCall, CountOccurrences_CountsNonOverlappingParts)
{
    struct Case { const wchar_t* text; const wchar_t* part; int count; };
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
    const Case cases[] = {
        { L"", true }, { L"   ", true }, { L"IPM.Note", true }, { L"IPM.Note.SMIME", true }, { L"IPF.Note", true },
        { L" ipf.note ", true }, { L"IPM.Post", true }, { L"IPM.Appointment", false }, { L"IPM.Contact", false },
        { L"IPM.Schedule.Meeting.Request", false }, { L"IPM.StickyNote", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flag, rdo::ClassWantsNoteFlag(c.cls)) << CStringA(c.cls).GetString();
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
    Standin().FailMember(L"RDOSession", L"OutlookVersionText", L"");
    CString error = L"before";
    bool ran = rdo::Guarded(&error, [&] { rdo::OutlookVersionText(session); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(error.IsEmpty());
    int before = Standin().ObjectCount();
    rdo::ReleaseDispatchQuietly(session);
    EXPECT_FALSE(rdo::IsHeld(session));
    EXPECT_EQ(before - 1, Standin().ObjectCount());
}

TEST_F(RdoCallStandinTest, NonDispatchFailure_IsSwallowedWithoutText)
{
    COleDispatchDriver session;
    ASSERT_TRUE(rdo::CreateObject(session, L"Redemption.RDOSession", nullptr));
    Standin().FailMemberEx(L"RDOSession", L"OutlookVersionText", STANDIN_FAIL_HRESULT, L"", 0, nullptr);
    CString error = L"before";
    EXPECT_FALSE(rdo::Guarded(&error, [&] { rdo::OutlookVersionText(session); }));
    EXPECT_EQ(CString(L"before"), error);
}

} // namespace
