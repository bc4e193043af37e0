// Mailbox entries, their display names and the lists that hold them.
#include "mailbox/MailboxEntry.h"
#include "tests/mailbox/MailboxTestSupport.h"
#include "tests/TestSupport.h"
#include <gtest/gtest.h>

using namespace mbtest;

// The cut is made at the last dot of the file name, so "archive.2020.mbox" keeps its first dot. A
// dot in a folder name such as "abcd.default" is left alone, and a name that starts with its only
// dot stays whole.
TEST(MailboxEntry, DisplayNameCutsExtensionOfFileNameOnly)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"C:\\mail\\Inbox.mbox", L"Inbox"},
        {L"C:\\Users\\a\\abcd.default\\Mail\\Inbox", L"Inbox"},
        {L"C:\\mail\\archive.2020.mbox", L"archive.2020"},
        {L"C:\\mail\\.hidden", L".hidden"},
        {L"Sent", L"Sent"},
        {L"\\Drafts.mbox", L"Drafts"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(MailboxDisplayName(c.path), c.name) << c.path;
}

// The result is the file's folder without the root and without a backslash at either end. A root
// with or without its own closing backslash gives the same answer, and a file directly in the root
// gives an empty string.
TEST(MailboxEntry, RelativeFolderPathHandlesDriveRoot)
{
    struct Case
    {
        const wchar_t* root;
        const wchar_t* file;
        const wchar_t* relative;
    };
    const Case cases[] = {
        {L"C:\\", L"C:\\A\\B\\x.mbox", L"A\\B"},
        {L"C:\\mail", L"C:\\mail\\A\\x.mbox", L"A"},
        {L"C:\\mail\\", L"C:\\mail\\x.mbox", L""},
        {L"C:\\mail", L"C:\\mail\\x.mbox", L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(RelativeFolderPath(c.root, c.file), c.relative) << c.root << " " << c.file;
}

TEST(MailboxEntry, DestroyingEntryClosesMailboxFile)
{
    std::wstring path = ScratchFile("entry.mbox");
    WriteBytes(path, "From a\nSubject: x\nbody\n");
    auto* entry = new ST_ADD_FILE_MBOX_INFO;
    ASSERT_NE(entry->m_pReader, nullptr);
    EXPECT_EQ(entry->m_nExportSelected, 0);
    ASSERT_TRUE(entry->m_pReader->OpenMailbox(path.c_str()));
    // FILE_SHARE_READ allows for the read access the reader already holds, so a refusal here comes
    // from the reader not sharing write access. The same call succeeding after the delete shows
    // that the reader's handle is gone.
    HANDLE hWriter = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(hWriter, INVALID_HANDLE_VALUE);
    delete entry;
    hWriter = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hWriter, INVALID_HANDLE_VALUE);
    ::CloseHandle(hWriter);
}

TEST(MailboxEntry, AppendCreatesListAndKeepsOrder)
{
    // Starts as null because the first append has to create the list through this pointer; the
    // second must add to that same list.
    CMailboxEntryList* list = nullptr;
    auto* a = new ST_ADD_FILE_MBOX_INFO;
    auto* b = new ST_ADD_FILE_MBOX_INFO;
    AppendMailboxEntry(&list, a);
    ASSERT_NE(list, nullptr);
    AppendMailboxEntry(&list, b);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetHead(), a);
    EXPECT_EQ(list->GetTail(), b);
    // The test owns both entries, so each is deleted as it leaves the list, and the list itself
    // goes last.
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

// Covers a null list, an empty one and one that holds an entry. The pointer must be null after
// each free.
TEST(MailboxEntry, FreeingFailedListsIsHarmless)
{
    CFailedEntryList* list = nullptr;
    RemoveFailedEntries(&list);
    FreeFailedEntryList(&list);
    EXPECT_EQ(list, nullptr);
    list = new CFailedEntryList(10);
    FreeFailedEntryList(&list);
    EXPECT_EQ(list, nullptr);
    list = new CFailedEntryList(10);
    auto* failed = new ST_FAILED_ADD_MBOX_FILE_INFO;
    failed->m_strPath = L"x";
    failed->m_strError = L"Problem to open MBOX file";
    list->AddTail(failed);
    FreeFailedEntryList(&list);
    EXPECT_EQ(list, nullptr);
}
