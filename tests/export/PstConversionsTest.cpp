// CPstTargetEngine as the temporary store: opening it, and .eml to HTML and to .msg.
#include "ExportTestSupport.h"
#include "export/PstTargetEngine.h"

using namespace exporttest;

namespace {

class PstConversionsTest : public StandinTest {
protected:
    CString TempPst() const { return PathIn(L"QMboxTrevolan.Pst"); }

    // The log is cleared after the open, so later checks for absent or counted calls see just what
    // the conversions caused. A failed ASSERT_TRUE leaves this helper alone, not the test that
    // called it, so the test would run on with an engine that holds no store.
    void OpenTemp(CPstTargetEngine& engine)
    {
        CString error;
        ASSERT_TRUE(engine.OpenTempStore(TempPst(), error)) << CStringA(error).GetString();
        Standin().ClearCallLog();
    }

    // Joins byte pairs, low byte first: the bytes 3C 00 become L'<'. A leading FF FE is reported
    // through hasBom and left out of the text. A file with fewer than two bytes gives an empty
    // text and hasBom false.
    std::wstring Utf16FileText(const CString& path, bool& hasBom)
    {
        std::string bytes = ReadFileBytes(path);
        // The casts matter because plain char may be signed: 0xFF would then compare as -1 and the
        // mark would be missed.
        hasBom = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
            && static_cast<unsigned char>(bytes[1]) == 0xFE;
        std::wstring text;
        // An odd last byte is dropped. With the mark and five bytes in all, i = 2 reads bytes 2
        // and 3, and i = 4 stops because 5 < 5 is false.
        for (size_t i = hasBom ? 2 : 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i])
                                         | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }
};

// The temporary file may still lie there from an earlier run, so the engine has to replace it
// instead of failing on it or opening it as a store.
TEST_F(PstConversionsTest, OpenTempStore_ReplacesLeftoverFileInCallOrder)
{
    WriteFileBytes(TempPst(), "left over from an earlier run");
    CPstTargetEngine engine;
    CString error;
    ASSERT_TRUE(engine.OpenTempStore(TempPst(), error));
    // The Outlook version is read before the open because it decides the file format that the open
    // is given. The owner window is 0, since OpenTempStore takes no window.
    EXPECT_TRUE(CallsInOrder({ L"RDOSession.OutlookVersionText()", L"RDOSession.PreLogonFlag=TRUE",
                               L"RDOSession.OpenPstFile(", L"RDOSession.SessionFlagOne=TRUE",
                               L"RDOSession.SessionFlagTwo=TRUE", L"RDOSession.OwnerWindow=0" }));
    EXPECT_TRUE(HasCall(L", 2, \"Temp PST\", ***, 0)"));
    // The length is given because the zero bytes would end the text early: 14 characters with 13
    // zeros between them make 27 bytes. Finding them shows that the library wrote a store over the
    // leftover text.
    EXPECT_NE(std::string::npos, ReadFileBytes(TempPst()).find("R\0D\0O\0S\0T\0A\0N\0D\0I\0N\0-\0P\0S\0T", 0, 27));
    // Opening a temporary store leaves the root folder alone. The conversions work in a standard
    // folder of the store instead, so a lookup here would be a wasted call.
    EXPECT_FALSE(engine.HasRootFolder());
    EXPECT_FALSE(HasCall(L"Store.MessageRootFolder("));
}

// An old version and an unreadable one are treated alike: both fall back to format 3 instead of 2.
TEST_F(PstConversionsTest, OpenTempStore_OldOutlook_CreatesAnsiStore)
{
    const wchar_t* versions[] = { L"10.0", L"" };
    for (const wchar_t* version : versions) {
        Standin().SetOutlookVersion(version);
        Standin().ClearCallLog();
        // Each version needs an engine of its own. Once an engine holds a store, a further
        // OpenTempStore does nothing, so a shared engine would test the first version alone.
        CPstTargetEngine engine;
        CString error;
        EXPECT_TRUE(engine.OpenTempStore(TempPst(), error));
        EXPECT_TRUE(HasCall(L", 3, \"Temp PST\", ***, 0)"));
    }
    Standin().SetOutlookVersion(nullptr);
}

// A held store wins over the arguments: even an empty path, which fails on a fresh engine, answers
// true here. A caller therefore can't move an engine to another temporary file by calling again.
TEST_F(PstConversionsTest, OpenTempStore_SecondCall_ChangesNothing)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    CString error;
    EXPECT_TRUE(engine.OpenTempStore(L"", error));
    EXPECT_TRUE(engine.OpenTempStore(PathIn(L"other.pst"), error));
    // OpenTemp cleared the log, so an empty log means that neither call reached the library.
    EXPECT_TRUE(CallLines().empty());
}

TEST_F(PstConversionsTest, OpenTempStore_EmptyPath_FailsWithoutSession)
{
    CPstTargetEngine engine;
    // The preset text shows that an empty path is refused without touching error. A caller has to
    // go by the return value, because no reason is given.
    CString error = L"kept";
    EXPECT_FALSE(engine.OpenTempStore(L"", error));
    EXPECT_EQ(CString(L"kept"), error);
    EXPECT_FALSE(engine.HasSession());
}

// The library's session has a default store of its own. If the temporary store can't be opened,
// the conversions must fail instead of putting their scratch messages there.
TEST_F(PstConversionsTest, OpenTempStore_OpenFails_ConversionsNeverUseTheDefaultStore)
{
    Standin().FailMember(L"RDOSession", L"OpenPstFile", L"Access denied.");
    CPstTargetEngine engine;
    CString error;
    EXPECT_FALSE(engine.OpenTempStore(TempPst(), error));
    EXPECT_EQ(CString(L"Access denied."), error);
    CString eml = WriteEml(L"m.eml", EmlText("M"));
    EXPECT_FALSE(engine.ConvertEmlToHtmlFile(eml, PathIn(L"m.html"), error));
    EXPECT_FALSE(engine.ConvertEmlToMsg(eml, PathIn(L"m.msg"), error));
    EXPECT_FALSE(HasCall(L"Stores.DefaultStore("));
    EXPECT_FALSE(HasCall(L"Items.Add"));
    // The session's own default store would show a fallback: it stays untouched.
    std::wstring fallback = StoreTree(PathIn(L"sessionstore"));
    // Finding the store's name first proves that the tree was really read. Without it, the two
    // checks for missing entries would also pass on an empty text.
    EXPECT_NE(std::wstring::npos, fallback.find(L"Default Store")) << fallback;
    EXPECT_EQ(std::wstring::npos, fallback.find(L"Inbox")) << fallback;
    EXPECT_EQ(std::wstring::npos, fallback.find(L"* ")) << fallback;
}

TEST_F(PstConversionsTest, OpenTempStore_AfterFailedOpen_OpensAgain)
{
    // The count of 1 makes just the first open fail, so the second call on the same engine meets a
    // working library. A failed open must not leave the engine in a state that blocks another try.
    Standin().FailMemberEx(L"RDOSession", L"OpenPstFile", STANDIN_FAIL_RAISE, L"Busy.", 1, nullptr);
    CPstTargetEngine engine;
    CString error;
    EXPECT_FALSE(engine.OpenTempStore(TempPst(), error));
    EXPECT_TRUE(engine.OpenTempStore(TempPst(), error));
    EXPECT_TRUE(engine.HasStore());
}

TEST_F(PstConversionsTest, ConvertEmlToHtmlFile_WritesBodyWithByteOrderMark)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    std::string eml = "From: a@example.com\r\nSubject: Html\r\nContent-Type: text/html; charset=us-ascii\r\n\r\n"
                      "<html><body><b>Bold</b> words</body></html>\r\n";
    CString html = PathIn(L"preview.eml.html");
    // The target exists beforehand, so the check for "old content" below shows that the conversion
    // replaces the file and doesn't append to it.
    WriteFileBytes(html, "old content");
    CString error;
    ASSERT_TRUE(engine.ConvertEmlToHtmlFile(WriteEml(L"preview.eml", eml), html, error));
    bool bom = false;
    std::wstring text = Utf16FileText(html, bom);
    EXPECT_TRUE(bom);
    EXPECT_NE(std::wstring::npos, text.find(L"<b>Bold</b> words"));
    EXPECT_EQ(std::wstring::npos, text.find(L"old content"));
    // The message is created in the temporary store, filled from the .eml and then asked for its
    // HTML. The probe sits between the import and the reading of the body.
    EXPECT_TRUE(CallsInOrder({ L"Store.StandardFolder(6)", L"Folder.Items()", L"Items.Add(\"IPM.NOTE\")",
                               L"Message.Import(", L"Message.ProbeValue()", L"Message.HtmlBody()" }));
    // The HTML conversion imports with 1030, while ConvertEmlToMsg and ImportEml pass 1024. The
    // two values aren't interchangeable as far as these tests go.
    EXPECT_TRUE(HasCall(L"preview.eml\", 1030)"));
    // The text has no bracket, so it covers both Save() and SaveAs(). The scratch message is just
    // read and is not stored, which is why this path needs no delete.
    EXPECT_FALSE(HasCall(L"Message.Save"));
}

TEST_F(PstConversionsTest, ConvertEmlToHtmlFile_UnwritablePath_FailsWithoutException)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    CString error;
    // The parent folder doesn't exist, so the import works and the failure comes from creating the
    // output file. It has to come back as false, not as an exception.
    CString html = PathIn(L"missing-folder\\preview.html");
    EXPECT_FALSE(engine.ConvertEmlToHtmlFile(WriteEml(L"p.eml", EmlText("P")), html, error));
    EXPECT_FALSE(FileExists(html));
}

TEST_F(PstConversionsTest, ConvertEmlToHtmlFile_ImportFails_WritesNoFile)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    Standin().FailMember(L"Message", L"Import", L"Not a message.");
    CString error;
    CString html = PathIn(L"bad.html");
    EXPECT_FALSE(engine.ConvertEmlToHtmlFile(WriteEml(L"bad.eml", EmlText("Bad")), html, error));
    EXPECT_FALSE(FileExists(html));
    // A failed import doesn't end the HTML conversion at once: the body is still asked for. The
    // result must be false all the same, and no file may appear.
    EXPECT_TRUE(CallsInOrder({ L"Message.Import(", L"Message.ProbeValue()", L"Message.HtmlBody()" }));
}

TEST_F(PstConversionsTest, ConvertEmlToHtmlFile_EmptyBody_WritesNoFileAndFails)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    // This mode returns an empty value without raising an error, so the engine has to check the
    // body itself. Otherwise it would leave an HTML file with no content and report success.
    Standin().FailMemberEx(L"Message", L"HtmlBody", STANDIN_FAIL_EMPTY, L"", 0, nullptr);
    CString error;
    CString html = PathIn(L"empty.html");
    EXPECT_FALSE(engine.ConvertEmlToHtmlFile(WriteEml(L"e.eml", EmlText("E")), html, error));
    EXPECT_FALSE(FileExists(html));
}

// The scratch message is saved in the store before SaveAs writes the .msg, so it has to be deleted
// again at the end. Discard comes first and Delete last.
TEST_F(PstConversionsTest, ConvertEmlToMsg_SavesCompoundFileInCallOrder)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    CString msg = PathIn(L"out.msg");
    CString eml = WriteEml(L"m.eml", EmlText("To msg"));
    CString error;
    ASSERT_TRUE(engine.ConvertEmlToMsg(eml, msg, error));
    // StgIsStorageFile answers S_OK for a compound file and S_FALSE for other content, so this
    // checks the kind of file and not just that one exists.
    EXPECT_EQ(S_OK, StgIsStorageFile(msg));
    EXPECT_TRUE(CallsInOrder({ L"Items.Add(\"IPM.NOTE\")", L"Message.Import(", L"Message.MessageClass()",
                               L"Message.NoteFlag=TRUE", L"Message.Save()", L"Message.SaveAs(", L"Message.Discard(0)",
                               L"Message.Delete()" }));
    EXPECT_TRUE(HasCall(L"m.eml\", 1024)"));
    EXPECT_TRUE(HasCall(L"out.msg\", 9)"));
    // Format 3 is the fallback and is tried after format 9 has failed. Seeing it here would mean
    // that a good file was written twice.
    EXPECT_FALSE(HasCall(L"out.msg\", 3)"));
}

// The conversion succeeds although error holds the text of the first try. An empty error is thus
// no test for success; the return value is.
TEST_F(PstConversionsTest, ConvertEmlToMsg_UnicodeSaveFails_SavesAnsiAndKeepsFirstText)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    // The last argument limits the failure to calls whose logged arguments contain ", 9)". The
    // second SaveAs, with 3, goes through.
    Standin().FailMemberEx(L"Message", L"SaveAs", STANDIN_FAIL_RAISE, L"Unicode is not supported.", 0, L", 9)");
    CString msg = PathIn(L"ansi.msg");
    CString error;
    EXPECT_TRUE(engine.ConvertEmlToMsg(WriteEml(L"a.eml", EmlText("Ansi")), msg, error));
    EXPECT_EQ(CString(L"Unicode is not supported."), error);
    EXPECT_EQ(S_OK, StgIsStorageFile(msg));
    EXPECT_TRUE(CallsInOrder({ L"ansi.msg\", 9)", L"ansi.msg\", 3)", L"Message.Discard(0)" }));
}

TEST_F(PstConversionsTest, ConvertEmlToMsg_BothSavesFail_ReportsSecondText)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    // The first rule fails one call with whatever arguments, the second one call with format 3.
    // The try with 9 uses up "first", so the try with 3 meets "second", and that later text is the
    // one reported.
    Standin().FailMemberEx(L"Message", L"SaveAs", STANDIN_FAIL_RAISE, L"first", 1, nullptr);
    Standin().FailMemberEx(L"Message", L"SaveAs", STANDIN_FAIL_RAISE, L"second", 1, L", 3)");
    CString error;
    EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"a.eml", EmlText("A")), PathIn(L"none.msg"), error));
    EXPECT_EQ(CString(L"second"), error);
}

TEST_F(PstConversionsTest, ConvertEmlToMsg_OnAFullDiskSaysSoAndGivesTheLibrarysCode)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    Standin().SetOption(L"DiskSpace", L"0");
    const CString msg = PathIn(L"full.msg");
    CString error;
    SCODE code = S_OK;
    EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"full.eml", EmlText("Full")), msg, error, &code));
    // For a full disk the engine builds its own sentence with the target path in place of the
    // library's text.
    EXPECT_EQ(L"The file \"" + std::wstring(msg) + L"\" could not be written: the disk is full.", std::wstring(error));
    EXPECT_EQ(STG_E_MEDIUMFULL, code);
    // A failure without a code of its own gives none, and its text as the library wrote it.
    Standin().SetOption(L"DiskSpace", L"1");
    // code still holds STG_E_MEDIUMFULL from the first conversion, so the check below also shows
    // that each failure sets it anew. A raised error without a code of its own gives the general
    // DISP_E_EXCEPTION, which tells nothing about the cause, so the library's text stays as it is.
    Standin().FailMember(L"Message", L"SaveAs", L"The file is locked.");
    EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"locked.eml", EmlText("Locked")), msg, error, &code));
    EXPECT_EQ(L"The file is locked.", std::wstring(error));
    EXPECT_EQ(DISP_E_EXCEPTION, code);
    EXPECT_FALSE(rdo::IsDistinctErrorCode(code));
}

TEST_F(PstConversionsTest, ConvertEmlToMsg_AWriteFaultWhereTheSpaceIsGoneSaysTheDiskIsFull)
{
    // Wine's storage answers a full disk with STG_E_WRITEFAULT: the free space of the target decides.
    struct Case {
        const char* name;
        ULONGLONG freeBytes;
        const wchar_t* said;
        SCODE code;
    };
    // The library gives the same write fault in each round and just the reported free space
    // differs. 12288 bytes, three pages of 4096, still count as full, while 4 GiB don't. In the
    // full cases the code is changed along with the text, from STG_E_WRITEFAULT to
    // STG_E_MEDIUMFULL.
    const Case cases[] = {
        {"no space left", 0, L" could not be written: the disk is full.", STG_E_MEDIUMFULL},
        {"a few pages left", 12288, L" could not be written: the disk is full.", STG_E_MEDIUMFULL},
        {"space enough", 1ULL << 32, L" could not be written.", STG_E_WRITEFAULT},
    };
    // The stand-in's options go back with the next test's reset.
    Standin().SetOption(L"DiskSpace", L"0");
    Standin().SetOption(L"MediumFullCode", L"0");
    for (const Case& c : cases) {
        SpaceReportingStore engine(c.freeBytes);
        OpenTemp(engine);
        const CString msg = PathIn(L"fault.msg");
        CString error;
        SCODE code = S_OK;
        EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"fault.eml", EmlText("Fault")), msg, error, &code)) << c.name;
        EXPECT_EQ(L"The file \"" + std::wstring(msg) + L"\"" + c.said, std::wstring(error)) << c.name;
        EXPECT_EQ(c.code, code) << c.name;
    }
}

TEST_F(PstConversionsTest, ConvertEmlToMsg_ImportFails_StillDiscards)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    Standin().FailMember(L"Message", L"Import", L"Not a message.");
    CString msg = PathIn(L"bad.msg");
    CString error;
    EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"bad.eml", EmlText("Bad")), msg, error));
    EXPECT_EQ(CString(L"Not a message."), error);
    EXPECT_FALSE(FileExists(msg));
    EXPECT_FALSE(HasCall(L"Message.SaveAs("));
    EXPECT_FALSE(HasCall(L"Message.Save()"));
    // The scratch message exists once Items.Add has run, so it is discarded even though the import
    // failed. It was not saved in the store, so there is nothing to delete.
    EXPECT_TRUE(HasCall(L"Message.Discard(0)"));
    EXPECT_FALSE(HasCall(L"Message.Delete()"));
}

TEST_F(PstConversionsTest, ConvertEmlToMsg_LeavesNoScratchMessageInTheTemporaryStore)
{
    // A null kind stands for a round without a failure, and null args let the failure hit the
    // member whatever its arguments. converted is the expected return value: a failing Save or
    // Discard doesn't spoil the .msg, a failing import or a SaveAs that fails in both formats
    // does.
    struct Case { const wchar_t* kind; const wchar_t* member; const wchar_t* args; bool converted; };
    const Case cases[] = {
        { nullptr, nullptr, nullptr, true },
        { L"Message", L"SaveAs", nullptr, false },
        { L"Message", L"SaveAs", L", 9)", true },
        { L"Message", L"Save", nullptr, true },
        { L"Message", L"Discard", nullptr, true },
        { L"Message", L"Import", nullptr, false },
    };
    // One engine and one store serve all rounds, so a scratch message left behind by one case
    // would also show up in the counts after it.
    CPstTargetEngine engine;
    OpenTemp(engine);
    int n = 0;
    for (const Case& c : cases) {
        // Failure rules stay active until they are cleared. Without this, the failing SaveAs of
        // the second case would also break the cases after it.
        Standin().ClearFailures();
        if (c.kind)
            Standin().FailMemberEx(c.kind, c.member, STANDIN_FAIL_RAISE, L"failed", 0, c.args);
        // n goes up here, so the failure messages below name a number one higher than the file:
        // case0.msg is reported as 1.
        CString msg = PathIn((L"case" + std::to_wstring(n++) + L".msg").c_str());
        CString error;
        EXPECT_EQ(c.converted, engine.ConvertEmlToMsg(WriteEml(L"c.eml", EmlText("Scratch")), msg, error))
            << n << " " << CStringA(c.member).GetString();
        std::wstring tree = StoreTree(TempPst());
        EXPECT_NE(std::wstring::npos, tree.find(L"Inbox [IPF.Note] (0 messages)")) << n << "\n" << tree;
    }
}

// The .msg is complete by the time the scratch message is deleted, so the failure is reported in
// error but doesn't turn the result into false.
TEST_F(PstConversionsTest, ConvertEmlToMsg_DeleteFails_KeepsTheResultAndReportsText)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    Standin().FailMember(L"Message", L"Delete", L"The item is locked.");
    CString error;
    EXPECT_TRUE(engine.ConvertEmlToMsg(WriteEml(L"d.eml", EmlText("D")), PathIn(L"d.msg"), error));
    EXPECT_EQ(CString(L"The item is locked."), error);
}

TEST_F(PstConversionsTest, Conversions_FetchTheScratchItemsOnce)
{
    CPstTargetEngine engine;
    OpenTemp(engine);
    CString error;
    engine.ConvertEmlToMsg(WriteEml(L"1.eml", EmlText("1")), PathIn(L"1.msg"), error);
    engine.ConvertEmlToHtmlFile(WriteEml(L"2.eml", EmlText("2")), PathIn(L"2.html"), error);
    engine.ConvertEmlToMsg(WriteEml(L"3.eml", EmlText("3")), PathIn(L"3.msg"), error);
    // Three conversions of both kinds share one lookup of the folder and its items, because the
    // engine keeps the items after the first. Code that replaces the store would have to drop them
    // too.
    EXPECT_EQ(1, CountCalls(L"Store.StandardFolder(6)"));
    EXPECT_EQ(1, CountCalls(L"Folder.Items()"));
    EXPECT_TRUE(engine.HasTempItems());
}

// Without OpenTempStore the conversions don't open a session on their own. They answer false and
// leave error empty, so the caller gets no reason.
TEST_F(PstConversionsTest, Conversions_WithoutSession_FailQuietly)
{
    CPstTargetEngine engine;
    CString error;
    EXPECT_FALSE(engine.ConvertEmlToHtmlFile(WriteEml(L"1.eml", EmlText("1")), PathIn(L"1.html"), error));
    EXPECT_FALSE(engine.ConvertEmlToMsg(WriteEml(L"2.eml", EmlText("2")), PathIn(L"2.msg"), error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(CallLines().empty());
}

} // namespace
