// Failure injection, malformed-call counting and the call log of the stand-in.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

using namespace standintest;

namespace {

class StandinControlTest : public StandinTest
{
protected:
    // Created while the fixture is constructed, after the StandinTest constructor but before
    // SetUp, so what creation needs must be ready by then.
    Disp session_ = CreateByProgId(L"Redemption.RDOSession");

    // Keeps the store in store_ so that a test can also make calls on the store itself. The root
    // folder object is released on return, and the collection must work without it.
    Disp PstFolders()
    {
        store_ = CallObj(session_.get(), id::OpenPstFile,
                         {Str((Root() + L"\\c.pst").c_str()), Int(2), Str(L"C"), Str(L""), Int(0)});
        Disp top = GetObj(store_.get(), id::MessageRootFolder);
        return GetObj(top.get(), id::Subfolders);
    }
    // Members are destroyed in reverse order, so the store is released before the session that
    // opened it.
    Disp store_;
};

TEST_F(StandinControlTest, FailMember_RaisesWithDescription_OnEveryCall)
{
    Disp folders = PstFolders();
    Api().FailMember(L"Folders", L"Add", L"The disk is full.");
    // Two rounds show that a rule set by FailMember is not used up by its first hit.
    for (int i = 0; i < 2; ++i) {
        Outcome out;
        Method(folders.get(), id::FoldersAdd, {Str(L"A"), Str(L"IPF.Note")}, out);
        EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(out.description, L"The disk is full.");
    }
    Api().ClearFailures();
    EXPECT_TRUE(CallObj(folders.get(), id::FoldersAdd, {Str(L"A"), Str(L"IPF.Note")}));
}

TEST_F(StandinControlTest, FailMemberEx_CountedEmptyAndArgumentMatchedRules)
{
    Disp folders = PstFolders();
    Api().FailMemberEx(L"Store", L"MessageRootFolder", STANDIN_FAIL_EMPTY, nullptr, 1, nullptr);
    Outcome out;
    Get(store_.get(), id::MessageRootFolder, out);
    EXPECT_TRUE(out.ok());
    // An empty result is a successful call that returns a null object, so a caller has to test the
    // pointer as well as the HRESULT.
    EXPECT_EQ(out.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(out.value.v.pdispVal, nullptr);
    EXPECT_TRUE(GetObj(store_.get(), id::MessageRootFolder)) << "a counted rule is used up";

    // The last argument limits the rule to calls with a matching argument: "First" passes and
    // "Second" fails. The inner quotes are part of the text to match.
    Api().FailMemberEx(L"Folders", L"Add", STANDIN_FAIL_RAISE, L"", 0, L"\"Second\"");
    EXPECT_TRUE(CallObj(folders.get(), id::FoldersAdd, {Str(L"First"), Str(L"IPF.Note")}));
    Method(folders.get(), id::FoldersAdd, {Str(L"Second"), Str(L"IPF.Note")}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"");

    Api().FailMemberEx(L"Folders", L"Count", STANDIN_FAIL_HRESULT, nullptr, 1, nullptr);
    Get(folders.get(), id::FoldersCount, out);
    // This kind of rule makes Invoke itself return the error code, with no exception raised.
    EXPECT_EQ(out.hr, E_FAIL);
}

TEST_F(StandinControlTest, MalformedCalls_AreRejectedCountedAndLogged)
{
    Disp folders = PstFolders();
    struct Case
    {
        DISPID dispid;
        WORD flags;
        std::vector<VARIANT> args;
        HRESULT expected;
    };
    std::vector<Case> cases;
    cases.push_back({0x777, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND});
    cases.push_back({id::FoldersAdd, DISPATCH_METHOD, {Str(L"only name")}, DISP_E_BADPARAMCOUNT});
    // Neither the text "1" nor a boolean is converted to an index, though automation servers often
    // do so. Callers have to pass a number.
    cases.push_back({id::FoldersItem, DISPATCH_METHOD, {Str(L"1")}, DISP_E_TYPEMISMATCH});
    cases.push_back({id::FoldersItem, DISPATCH_METHOD, {Bool(true)}, DISP_E_TYPEMISMATCH});
    cases.push_back({id::FoldersCount, DISPATCH_PROPERTYPUT, {Int(3)}, DISP_E_MEMBERNOTFOUND});
    int expectedCount = 0;
    for (auto& c : cases) {
        Outcome out;
        Invoke(folders.get(), c.dispid, c.flags, std::move(c.args), out);
        EXPECT_EQ(out.hr, c.expected) << c.dispid;
        // The expected count runs from 1 to 5, so each bad call must add exactly one.
        EXPECT_EQ(Api().MalformedCount(), ++expectedCount);
    }
    EXPECT_TRUE(Contains(CallLog(), L"MALFORMED Folders unknown DISPID 0x777"));
    Api().Reset(Root().c_str());
    EXPECT_EQ(Api().MalformedCount(), 0);
}

TEST_F(StandinControlTest, ByReferenceVariants_AreAccepted)
{
    Disp folders = PstFolders();
    VARIANT inner = Int(1);
    VARIANT ref;
    VariantInit(&ref);
    // The argument points to another VARIANT, which holds the index 1 and has to stay alive during
    // the call.
    ref.vt = VT_BYREF | VT_VARIANT;
    ref.pvarVal = &inner;
    Outcome out;
    std::vector<VARIANT> args{ref};
    // Automation takes arguments last to first. With one argument the order is the same.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params = {reversed.data(), nullptr, 1, 0};
    EXCEPINFO excep = {};
    HRESULT hr = folders.get()->Invoke(id::FoldersItem, IID_NULL, 0, DISPATCH_METHOD, &params, &out.value.v, &excep,
                                       nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(out.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(Api().MalformedCount(), 0);
}

TEST_F(StandinControlTest, GetIDsOfNames_MapsMemberNames)
{
    // GetIDsOfNames takes names through a pointer that is not const, hence the cast.
    LPOLESTR name = const_cast<LPOLESTR>(L"OpenPstFile");
    DISPID dispid = 0;
    EXPECT_EQ(session_.get()->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
    EXPECT_EQ(dispid, id::OpenPstFile);
}

} // namespace

namespace {

class StandinControlFileTest : public StandinTest
{
};

// The top pointer is borrowed: the test keeps its own reference until the thread has ended.
struct WorkerJob
{
    IDispatch* top;
    int count;
};

// Adds a folder through a reference made on the test thread, without initialising COM here.
DWORD WINAPI AddFolderOnWorker(void* param)
{
    auto* job = static_cast<WorkerJob*>(param);
    Disp subs = GetObj(job->top, id::Subfolders);
    Disp added = CallObj(subs.get(), id::FoldersAdd, {Str(L"From worker"), Str(L"IPF.Note")});
    // A count of -2 means that Add returned no object, and the -1 set by the test means that the
    // worker never got this far.
    job->count = added ? GetInt(subs.get(), id::FoldersCount) : -2;
    return 0;
}

TEST_F(StandinControlFileTest, ControlIni_SetsVersionOptionsAndFailures)
{
    // The path is a full one, because the profile functions look for a bare file name in the
    // Windows directory.
    std::wstring file = Root() + L"\\control.ini";
    WritePrivateProfileStringW(L"Control", L"OutlookVersion", L"11.0.1", file.c_str());
    // The key joins the two names that FailMember takes separately. Reading a profile value strips
    // the outer quotes, so the description expected below has none.
    WritePrivateProfileStringW(L"Fail", L"Folders.Add", L"\"Quota exceeded.\"", file.c_str());
    Api().Reset(Root().c_str());
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    EXPECT_EQ(GetText(session.get(), id::OutlookVersionText), L"11.0.1");
    Disp store = CallObj(session.get(), id::OpenPstFile,
                         {Str((Root() + L"\\f.pst").c_str()), Int(2), Str(L"F"), Str(L""), Int(0)});
    Disp top = GetObj(store.get(), id::MessageRootFolder);
    Disp subs = GetObj(top.get(), id::Subfolders);
    Outcome out;
    Method(subs.get(), id::FoldersAdd, {Str(L"X"), Str(L"IPF.Note")}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"Quota exceeded.");
}

TEST_F(StandinControlFileTest, ObjectsWork_FromAThreadWithoutComInitialised)
{
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    Disp store = CallObj(session.get(), id::OpenPstFile,
                         {Str((Root() + L"\\w.pst").c_str()), Int(2), Str(L"W"), Str(L""), Int(0)});
    Disp top = GetObj(store.get(), id::MessageRootFolder);
    WorkerJob job{top.get(), -1};
    HANDLE thread = CreateThread(nullptr, 0, AddFolderOnWorker, &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    // A new store already has one subfolder, and the worker's makes two.
    EXPECT_EQ(job.count, 2);
}

} // namespace

namespace {

TEST_F(StandinControlFileTest, FailCreate_MakesCreationByProgIdFail)
{
    Api().FailMemberEx(L"Profiles", L"Create", STANDIN_FAIL_RAISE, nullptr, 1, nullptr);
    CLSID clsid;
    // Looking up the ProgID must still work, so that the failure comes from the creation itself.
    ASSERT_EQ(CLSIDFromProgID(L"ProfMan.Profiles", &clsid), S_OK);
    IDispatch* p = nullptr;
    // No object exists yet that could raise an exception, so the rule shows up as a class that is
    // not registered.
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p)),
              REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(CreateByProgId(L"ProfMan.Profiles")) << "the rule was for one creation";
    EXPECT_TRUE(CreateByProgId(L"Redemption.RDOSession"));
}

} // namespace
