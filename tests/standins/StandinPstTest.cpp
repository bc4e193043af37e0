// The stand-in session with PST stores: creation, reopening, folders and message import.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

#include "tests/TestSupport.h"

using namespace standintest;

namespace {

// Follows a PST store from creation to logoff through the session object, checking the files on
// disk as well as the returned objects. OpenPst makes or opens a store, NewPstFolders goes on to
// the folders under its message root, and NewPstNote adds a note to the first of them. Tests then
// read the manifest, folder.ini and message files with ReadIni, or the whole store as text with
// StoreTree. Session and store are passed back by reference so that the test holds them while it
// works on their folders.
class StandinPstTest : public StandinTest
{
protected:
    std::wstring PstPath(const wchar_t* name) const { return Root() + L"\\" + name; }

    // Nothing is checked here, since some tests expect a failure: pass outcome to see the error,
    // or test the returned Disp, which is empty when no store was opened.
    Disp OpenPst(IDispatch* session, const std::wstring& path, int format, const wchar_t* name,
                 const wchar_t* password, Outcome* outcome = nullptr)
    {
        Outcome local;
        Outcome& out = outcome ? *outcome : local;
        Method(session, id::OpenPstFile, {Str(path.c_str()), Int(format), Str(name), Str(password), Int(0)}, out);
        return out.object();
    }

    // A new PST's message root and its subfolders.
    Disp NewPstFolders(Disp& session, Disp& store)
    {
        session = CreateByProgId(L"Redemption.RDOSession");
        // Tests that look at the files afterwards use this same name, t.pst.
        store = OpenPst(session.get(), PstPath(L"t.pst"), 2, L"Target", L"");
        Disp top = GetObj(store.get(), id::MessageRootFolder);
        return top ? GetObj(top.get(), id::Subfolders) : Disp();
    }

    // A new note in the first folder of a new PST.
    Disp NewPstNote(Disp& session, Disp& store)
    {
        Disp folders = NewPstFolders(session, store);
        // The first folder of a new PST is Deleted Items, so the files of a saved note are found
        // there.
        Disp folder = CallObj(folders.get(), id::FoldersFirst, {});
        Disp items = GetObj(folder.get(), id::FolderItems);
        return CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
    }
};

TEST_F(StandinPstTest, OpenPstFile_CreatesManifestAndStoreWithoutClearPassword)
{
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    ASSERT_TRUE(session);
    EXPECT_EQ(GetText(session.get(), id::OutlookVersionText), L"16.0.0.0");
    Outcome put;
    // Set before the store is opened; the log check below expects it to be recorded.
    Put(session.get(), id::PreLogonFlag, Bool(true), put);
    EXPECT_TRUE(put.ok());

    std::wstring pst = PstPath(L"new.pst");
    Disp store = OpenPst(session.get(), pst, 2, L"My PST", L"s3cret-word");
    ASSERT_TRUE(store);
    EXPECT_EQ(GetText(store.get(), id::StoreName), L"My PST");
    EXPECT_EQ(ReadIni(pst, L"Pst", L"Format"), L"2");
    std::wstring hash = ReadIni(pst, L"Pst", L"PasswordHash");
    // rfind from position 0 is a prefix test.
    EXPECT_EQ(hash.rfind(L"sha256:", 0), 0u) << hash.c_str();
    // The value is "sha256:" (7), a salt of 32 characters, one separator and the 64 hex digits of
    // a 256-bit hash, 104 characters in all.
    EXPECT_EQ(hash.size(), 7u + 32u + 1u + 64u) << hash.c_str();

    std::wstring tree = StoreTree(pst);
    EXPECT_TRUE(Contains(tree, L"Top of Personal Folders [IPF.Note] (0 messages)")) << tree.c_str();
    EXPECT_TRUE(Contains(tree, L"Deleted Items")) << tree.c_str();

    std::wstring log = CallLog();
    EXPECT_TRUE(Contains(log, L"RDOSession.PreLogonFlag=TRUE\n"));
    // The password argument is logged as ***, with the other arguments as they were passed.
    EXPECT_TRUE(Contains(log, L"RDOSession.OpenPstFile(\"" + pst + L"\", 2, \"My PST\", ***, 0)\n")) << log.c_str();
    EXPECT_FALSE(Contains(log, L"s3cret"));
    std::string bytes = ReadBytes(pst);
    // Without this, a manifest that could not be read would look like one without the password.
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(Contains(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2), L"s3cret"));
}

TEST_F(StandinPstTest, OpenPstFile_RaisesWithDescription_ForMissingForeignOrBadFolder)
{
    std::wstring foreign = PstPath(L"foreign.pst");
    HANDLE h = CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    // Writes the 11 characters without the terminator, giving a file that exists but has no
    // manifest in it.
    WriteFile(h, "!BDN binary", 11, &put, nullptr);
    CloseHandle(h);
    // Format 1 opens what exists, while 2 and 3 may create. The foreign file is tried with 1 and
    // with 2, so creating has to refuse it as well and not replace it.
    struct Case
    {
        std::wstring path;
        int format;
    } cases[] = {
        {PstPath(L"missing.pst"), 1},
        {foreign, 1},
        {foreign, 2},
        {PstPath(L"no-such-dir\\x.pst"), 3},
        {L"", 2},
    };
    // All cases share this session, so a failed open must not keep the next one from being
    // reported in the same way.
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    for (const auto& c : cases) {
        Outcome out;
        Disp store = OpenPst(session.get(), c.path, c.format, L"X", L"", &out);
        EXPECT_EQ(out.hr, DISP_E_EXCEPTION) << c.format;
        EXPECT_FALSE(out.description.empty());
        EXPECT_FALSE(store);
    }
}

TEST_F(StandinPstTest, OpenPstFile_ReopensExistingStore_AndJoinsStores)
{
    std::wstring pst = PstPath(L"again.pst");
    {
        // This session ends with the block, so the second one has to find everything it needs in
        // the file.
        Disp first = CreateByProgId(L"Redemption.RDOSession");
        Disp store = OpenPst(first.get(), pst, 3, L"Archive 2020", L"");
        ASSERT_TRUE(store);
    }
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    // The name passed is empty, so "Archive 2020" in the next check comes from the manifest
    // written by the first session.
    Disp store = OpenPst(session.get(), pst, 1, L"", L"");
    ASSERT_TRUE(store);
    EXPECT_EQ(GetText(store.get(), id::StoreName), L"Archive 2020");
    Disp stores = GetObj(session.get(), id::Stores);
    // The opened PST is not alone in the list: it is the second store, and the first place is
    // taken.
    ASSERT_EQ(GetInt(stores.get(), id::StoresCount), 2);
    Disp second = CallObj(stores.get(), id::StoresItem, {Int(2), Int(272)});
    EXPECT_EQ(GetText(second.get(), id::StoreName), L"Archive 2020");
}

TEST_F(StandinPstTest, PstSession_HasADefaultStoreOfItsOwn_UntilLogoff)
{
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    // This one object is kept through the whole test, so each later read shows that it follows the
    // session's present state.
    Disp stores = GetObj(session.get(), id::Stores);
    Outcome none;
    Get(stores.get(), id::DefaultStore, none);
    EXPECT_TRUE(none.ok());
    EXPECT_EQ(none.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(none.value.v.pdispVal, nullptr);

    // Readied for a PST, the session has the default store a real profile brings, even when no PST opens.
    Outcome put;
    Put(session.get(), id::PreLogonFlag, Bool(true), put);
    Outcome failed;
    // The open fails on purpose; the default store that follows is due to the flag set above and
    // not to a PST.
    OpenPst(session.get(), PstPath(L"missing.pst"), 1, L"", L"", &failed);
    EXPECT_EQ(failed.hr, DISP_E_EXCEPTION);
    Disp def = GetObj(stores.get(), id::DefaultStore);
    ASSERT_TRUE(def);
    EXPECT_EQ(GetText(def.get(), id::StoreName), L"Default Store");
    // The default store alone is listed, so the failed PST has left no entry.
    EXPECT_EQ(GetInt(stores.get(), id::StoresCount), 1);

    // What goes into it can be seen in the store itself.
    Disp inbox = CallObj(def.get(), id::StandardFolder, {Int(6)});
    // The default store is used like a PST: folder, items, new note, import, save.
    Disp items = GetObj(inbox.get(), id::FolderItems);
    Disp message = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
    Outcome out;
    Method(message.get(), id::Import, {Str(lxtest::DataPath("standins/mbox-plain.eml").c_str()), Int(1024)}, out);
    Method(message.get(), id::MessageSave, {}, out);
    // The session's own store lies in the folder sessionstore under the test root, apart from any
    // PST.
    EXPECT_TRUE(Contains(StoreTree(Root() + L"\\sessionstore"), L"Inbox [IPF.Note] (1 messages)"))
        << StoreTree(Root() + L"\\sessionstore").c_str();

    Method(session.get(), id::Logoff, {}, out);
    Outcome after;
    // Logoff takes the default store away again, and the old stores object reports an empty one.
    Get(stores.get(), id::DefaultStore, after);
    EXPECT_EQ(after.value.v.pdispVal, nullptr);
}

TEST_F(StandinPstTest, PasswordHashes_AreSalted_AndReopeningNeedsThePassword)
{
    std::wstring first = PstPath(L"first.pst"), second = PstPath(L"second.pst");
    {
        Disp session = CreateByProgId(L"Redemption.RDOSession");
        ASSERT_TRUE(OpenPst(session.get(), first, 2, L"First", L"same words"));
        ASSERT_TRUE(OpenPst(session.get(), second, 2, L"Second", L"same words"));
    }
    std::wstring a = ReadIni(first, L"Pst", L"PasswordHash"), b = ReadIni(second, L"Pst", L"PasswordHash");
    EXPECT_NE(a, b);
    // The first 39 characters are "sha256:" and the 32 of the salt. They have to differ by
    // themselves, which shows that the salts are not the same and not just the hashes.
    EXPECT_NE(a.substr(0, 39), b.substr(0, 39));

    // The password must match exactly: a capital letter or a blank at the end is enough to refuse
    // it, and so is leaving it out.
    struct Case
    {
        const wchar_t* password;
        bool opens;
    } cases[] = {{L"same words", true}, {L"", false}, {L"Same words", false}, {L"same words ", false}};
    for (const auto& c : cases) {
        Disp session = CreateByProgId(L"Redemption.RDOSession");
        Outcome out;
        Disp store = OpenPst(session.get(), first, 1, L"", c.password, &out);
        EXPECT_EQ(static_cast<bool>(store), c.opens) << c.password;
        if (!c.opens) {
            EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
            // The message has to mention the password, so that a user can tell this failure from a
            // damaged or missing file.
            EXPECT_TRUE(Contains(out.description, L"password")) << out.description.c_str();
        }
    }
    // A PST without a password opens whatever password is given.
    std::wstring open = PstPath(L"open.pst");
    Disp maker = CreateByProgId(L"Redemption.RDOSession");
    ASSERT_TRUE(OpenPst(maker.get(), open, 2, L"Open", L""));
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    EXPECT_TRUE(OpenPst(session.get(), open, 1, L"", L"anything"));
    // Covers the attempts above too, refused ones included.
    EXPECT_FALSE(Contains(CallLog(), L"same words"));
}

TEST_F(StandinPstTest, MessageDelete_RemovesTheSavedCopy_DiscardKeepsIt)
{
    Disp session, store;
    Disp folders = NewPstFolders(session, store);
    Disp folder = CallObj(folders.get(), id::FoldersFirst, {});
    Disp items = GetObj(folder.get(), id::FolderItems);
    std::wstring eml = lxtest::DataPath("standins/mbox-plain.eml");
    // Gives 1 when the tree shows exactly one message in Deleted Items, the folder used here, and
    // 0 for any other number.
    auto savedCount = [&] {
        return Contains(StoreTree(PstPath(L"t.pst")), L"Deleted Items [IPF.Note] (1 messages)") ? 1 : 0;
    };
    Disp kept = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
    Outcome out;
    Method(kept.get(), id::Import, {Str(eml.c_str()), Int(1024)}, out);
    Method(kept.get(), id::MessageSave, {}, out);
    // Discard drops the open message and leaves its saved copy; the same object can still be used
    // to delete that copy afterwards.
    Method(kept.get(), id::Discard, {Int(0)}, out);
    EXPECT_EQ(savedCount(), 1);
    Method(kept.get(), id::MessageDelete, {}, out);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(savedCount(), 0);
    // The subject must be gone from the whole tree, so the message was not moved to another
    // folder.
    EXPECT_FALSE(Contains(StoreTree(PstPath(L"t.pst")), L"Plain hello"));

    // Deleting a message that was never saved changes nothing.
    Disp unsaved = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
    // There is no saved copy to remove, and the call still succeeds.
    Method(unsaved.get(), id::MessageDelete, {}, out);
    EXPECT_TRUE(out.ok());
}

TEST_F(StandinPstTest, FoldersAdd_CreatesWithClass_AndRefusesEmptyOrDuplicateNames)
{
    Disp session, store;
    Disp folders = NewPstFolders(session, store);
    ASSERT_TRUE(folders);
    // The two blanks at the end are part of the name: it is read back with them, and the path
    // below needs them too.
    Disp added = CallObj(folders.get(), id::FoldersAdd, {Str(L"Work  "), Str(L"IPF.Contact")});
    ASSERT_TRUE(added);
    Outcome save;
    Method(added.get(), id::FolderSave, {}, save);
    EXPECT_TRUE(save.ok());
    EXPECT_EQ(GetText(added.get(), id::FolderName), L"Work  ");

    std::wstring dir = FolderDir(PstPath(L"t.pst"), L"Top of Personal Folders/Work  ");
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(ReadIni(dir + L"\\folder.ini", L"Folder", L"Class"), L"IPF.Contact");
    // Saved turns 1 through the FolderSave call above.
    EXPECT_EQ(ReadIni(dir + L"\\folder.ini", L"Folder", L"Saved"), L"1");

    // Names are compared without outer blanks and without regard to case, so " work" and "WORK"
    // both clash with "Work  ". A name of blanks alone counts as empty.
    for (const wchar_t* bad : {L" work", L"WORK", L"", L"   "}) {
        Outcome out;
        Method(folders.get(), id::FoldersAdd, {Str(bad), Str(L"IPF.Note")}, out);
        EXPECT_EQ(out.hr, DISP_E_EXCEPTION) << bad;
        EXPECT_FALSE(out.description.empty());
    }
    // Deleted Items and the new folder; the refused names have added nothing.
    EXPECT_EQ(GetInt(folders.get(), id::FoldersCount), 2);
}

TEST_F(StandinPstTest, FoldersFirstNext_WalksInOrder_ThenGivesEmptyDispatch)
{
    Disp session, store;
    Disp folders = NewPstFolders(session, store);
    ASSERT_TRUE(folders);
    Disp added = CallObj(folders.get(), id::FoldersAdd, {Str(L"Inbox"), Str(L"IPF.Note")});
    std::vector<std::wstring> names;
    // The position is kept in the folders object: FoldersFirst sets it back to the start,
    // FoldersNext moves it on, and an empty object ends the loop.
    for (Disp f = CallObj(folders.get(), id::FoldersFirst, {}); f; f = CallObj(folders.get(), id::FoldersNext, {}))
        names.push_back(GetText(f.get(), id::FolderName));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Deleted Items", L"Inbox"}));
    Outcome end;
    // Asking again beyond the end gives the same empty answer and no error, unlike the index 3
    // below, which raises.
    Method(folders.get(), id::FoldersNext, {}, end);
    EXPECT_TRUE(end.ok());
    EXPECT_EQ(end.value.v.vt, VT_DISPATCH);
    EXPECT_EQ(end.value.v.pdispVal, nullptr);
    Disp second = CallObj(folders.get(), id::FoldersItem, {Int(2)});
    EXPECT_EQ(GetText(second.get(), id::FolderName), L"Inbox");
    Outcome out;
    Method(folders.get(), id::FoldersItem, {Int(3)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
}

TEST_F(StandinPstTest, MessageImportAndSave_KeepsBytesAndRecordsProperties)
{
    Disp session, store;
    Disp folders = NewPstFolders(session, store);
    Disp folder = CallObj(folders.get(), id::FoldersAdd, {Str(L"Inbox"), Str(L"IPF.Note")});
    Disp aux = GetObj(folder.get(), id::AuxiliaryObject);
    EXPECT_TRUE(aux);
    Disp items = GetObj(folder.get(), id::FolderItems);
    Disp message = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
    ASSERT_TRUE(message);
    std::wstring eml = lxtest::DataPath("standins/mbox-plain.eml");
    Outcome out;
    Method(message.get(), id::Import, {Str(eml.c_str()), Int(1024)}, out);
    ASSERT_TRUE(out.ok()) << out.hr;
    // The note was added as "IPM.NOTE", and the class reads "IPM.Note" after the import.
    EXPECT_EQ(GetText(message.get(), id::MessageClass), L"IPM.Note");
    // Set before the save, because the .ini file checked below is written when the message is
    // saved.
    Put(message.get(), id::NoteFlag, Bool(true), out);
    Method(message.get(), id::MessageSave, {}, out);
    ASSERT_TRUE(out.ok());

    std::wstring dir = FolderDir(PstPath(L"t.pst"), L"Top of Personal Folders/Inbox");
    std::wstring ini = dir + L"\\m000001.ini";
    EXPECT_EQ(ReadIni(ini, L"Message", L"Subject"), L"Plain hello");
    EXPECT_EQ(ReadIni(ini, L"Message", L"Class"), L"IPM.Note");
    EXPECT_EQ(ReadIni(ini, L"Message", L"NoteFlag"), L"1");
    // The mbox line before the headers is skipped for parsing and counted here, yet the stored
    // .eml keeps it, as the byte comparison below shows.
    EXPECT_EQ(ReadIni(ini, L"Message", L"SkippedLeadingLines"), L"1");
    EXPECT_EQ(ReadIni(ini, L"Message", L"ImportType"), L"1024");
    std::string saved = ReadBytes(dir + L"\\m000001.eml"), original = ReadBytes(eml);
    // Two unreadable files would compare equal as empty strings, so one of them is checked first.
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved, original);
    // The match runs over the line break, so the message must be listed directly under its folder
    // and as its only one.
    EXPECT_TRUE(Contains(StoreTree(PstPath(L"t.pst")), L"Inbox [IPF.Note] (1 messages)\n        * Plain hello [IPM.Note]"))
        << StoreTree(PstPath(L"t.pst")).c_str();
}

TEST_F(StandinPstTest, MessageClass_ComesFromTestHeader_AndEmlxCountLineIsSkipped)
{
    Disp session, store;
    Disp folders = NewPstFolders(session, store);
    Disp folder = CallObj(folders.get(), id::FoldersFirst, {});
    Disp items = GetObj(folder.get(), id::FolderItems);
    // Both files are saved in one folder in this order, so the appointment becomes m000001 and the
    // emlx message m000002.
    struct Case
    {
        const char* file;
        const wchar_t* cls;
    } cases[] = {{"standins/class-appointment.eml", L"IPM.Appointment"}, {"standins/emlx-count-line.eml", L"IPM.Note"}};
    for (const auto& c : cases) {
        Disp message = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
        Outcome out;
        Method(message.get(), id::Import, {Str(lxtest::DataPath(c.file).c_str()), Int(1024)}, out);
        EXPECT_EQ(GetText(message.get(), id::MessageClass), c.cls);
        Method(message.get(), id::MessageSave, {}, out);
        EXPECT_TRUE(out.ok());
    }
    std::wstring dir = FolderDir(PstPath(L"t.pst"), L"Top of Personal Folders/Deleted Items");
    EXPECT_EQ(ReadIni(dir + L"\\m000002.ini", L"Message", L"Subject"), L"Emlx message");
    EXPECT_EQ(ReadIni(dir + L"\\m000002.ini", L"Message", L"SkippedLeadingLines"), L"1");
    // The flag was not set on this message, and it is still written, as 0.
    EXPECT_EQ(ReadIni(dir + L"\\m000001.ini", L"Message", L"NoteFlag"), L"0");
}

TEST_F(StandinPstTest, SavedSubjectAndFrom_HaveEncodedWordsDecoded)
{
    Disp session, store;
    Disp message = NewPstNote(session, store);
    Outcome out;
    Method(message.get(), id::Import, {Str(lxtest::DataPath("standins/encoded-words-subject.eml").c_str()), Int(1024)}, out);
    Method(message.get(), id::MessageSave, {}, out);
    ASSERT_TRUE(out.ok());
    // NewPstNote puts the note in Deleted Items, and it is the first one saved there.
    std::wstring ini = FolderDir(PstPath(L"t.pst"), L"Top of Personal Folders/Deleted Items") + L"\\m000001.ini";
    EXPECT_EQ(ReadIni(ini, L"Message", L"Subject"), L"Caf\u00e9 na\u00efve plan");
    // The address part stays as it was and the display name alone is decoded.
    EXPECT_EQ(ReadIni(ini, L"Message", L"From"), L"J\u00f6rg <j@example.com>");
}

TEST_F(StandinPstTest, Import_RaisesForUnreadableFileOrUnknownType)
{
    Disp session, store;
    Disp message = NewPstNote(session, store);
    Outcome out;
    Method(message.get(), id::Import, {Str((Root() + L"\\none.eml").c_str()), Int(1024)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_FALSE(out.description.empty());
    // The file can be read this time, so the unknown type 7 is the cause of the failure.
    Method(message.get(), id::Import, {Str(lxtest::DataPath("standins/mbox-plain.eml").c_str()), Int(7)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
}

TEST_F(StandinPstTest, Logoff_SucceedsWithoutLogon_AndEmptiesStores)
{
    Disp session = CreateByProgId(L"Redemption.RDOSession");
    Outcome out;
    // Logging off with nothing opened must succeed, so a caller can do it without tracking whether
    // a logon took place.
    Method(session.get(), id::Logoff, {}, out);
    EXPECT_TRUE(out.ok());
    Disp store = OpenPst(session.get(), PstPath(L"l.pst"), 2, L"L", L"");
    Method(session.get(), id::Logoff, {}, out);
    EXPECT_TRUE(out.ok());
    Disp stores = GetObj(session.get(), id::Stores);
    // The list is empty although the test still holds the store object, so a handle does not keep
    // a store in the session.
    EXPECT_EQ(GetInt(stores.get(), id::StoresCount), 0);
}

TEST_F(StandinPstTest, ReleasingEveryHandle_LeavesNoStandinObjects)
{
    // The count is compared with this starting value and not with zero, so objects alive
    // beforehand do not matter.
    int before = Api().ObjectCount();
    {
        // Session, store, folders and note are all released at the end of this block, in reverse
        // order of their declaration.
        Disp session, store;
        Disp folders = NewPstFolders(session, store);
        Disp folder = CallObj(folders.get(), id::FoldersFirst, {});
        Disp items = GetObj(folder.get(), id::FolderItems);
        Disp message = CallObj(items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
        // Shows that the count does rise while handles are held; otherwise the comparison after
        // the block would prove nothing.
        EXPECT_GT(Api().ObjectCount(), before);
    }
    EXPECT_EQ(Api().ObjectCount(), before);
}

} // namespace
