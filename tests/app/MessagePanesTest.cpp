// The message list and preview panes in the main frame: listing a mailbox through the folder pane, previewing
// the selected message, the preview's files, the browser's download control and a picture of the window.
#include "framework/Pch.h"
#include "app/AddMboxSheet.h"
#include "app/App.h"
#include "app/DlgItemPriview.h"
#include "app/DlgItemProgress.h"
#include "app/FolderPane.h"
#include "app/MainFrm.h"
#include "app/MainFrmPanes.h"
#include "app/MessageRow.h"
#include "app/PreviewFiles.h"
#include "app/Resource.h"
#include "framework/DocTemplate.h"
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MboxReader.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "tests/app/AppTestApp.h"
#include "tests/app/MainFrameFixture.h"
#include "tests/export/ExportTestSupport.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/grid/GridRowMemory.h"
#include "tests/InputWait.h"

#include <gtest/gtest.h>
#include <mshtmdid.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The list-loading dialog that asks to stop at a given message and answers the question itself.
class CPanesStoppingProgress : public CDlgItemProgress {
public:
    CPanesStoppingProgress(CWnd* parent, int stopAt) : CDlgItemProgress(parent), m_nStopAt(stopAt) {}

protected:
    // Answers in place of a question box, which would otherwise hold the test up waiting for a
    // user. IDYES confirms the stop, so the cancel sent from UpdateItemProgress goes through.
    int AskStopQuestion() override { return IDYES; }
    void UpdateItemProgress() override
    {
        // The base class runs first, so that the count compared next is the one it has just dealt
        // with. SendMessage returns only after the dialog has handled the cancel, which is why
        // exactly the first m_nStopAt messages are listed.
        CDlgItemProgress::UpdateItemProgress();
        if (m_nCount == m_nStopAt)
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

private:
    // Compared for equality, so the cancel is sent at the update that shows exactly this count. A
    // number larger than the mailbox's message count would let the listing run to its end.
    int m_nStopAt;
};

// The frame with its questions answered and the list-loading stopped part-way on request.
class CPanesTestFrame : public CAnsweringMainFrame {
    // Gives the class a runtime class of its own, which FrameClass in the fixture below hands out
    // to have this frame made.
    DECLARE_DYNCREATE(CPanesTestFrame)
public:
    int stopAt = 0; // 0: the whole mailbox
    // The folder selection moves on just before the listing's worker starts; what it still listed.
    bool stopBeforeListing = false;
    // Stays -1 until the early-stop branch of RunItemProgress has run, so a test can tell "ran and
    // listed nothing" (0) from "did not run".
    int listedAfterEarlyStop = -1;

protected:
    // Declines the request, so a mailbox enters these tests only through the fixture's
    // AddAndSelect.
    bool ChooseAddRequest(AddMboxRequest&) override { return false; }
    // Stands in for the step that fills the list from a reader. The early stop is looked at first
    // and wins over stopAt; with neither set, the base class runs its own dialog.
    void RunItemProgress(MboxReader* reader, CLxGridCtrl* list) override
    {
        if (stopBeforeListing) {
            // The stop has to be asked for before DoModal, because the case under test is a stop
            // that is already there when the listing begins. Moved after it, the whole mailbox
            // would be listed first.
            StopFolderLoad();
            CDlgItemProgress dlg(this);
            dlg.m_pReaderToLoad = reader;
            dlg.m_pListToFill = list;
            dlg.DoModal();
            listedAfterEarlyStop = dlg.m_nCount;
            return;
        }
        if (stopAt == 0) {
            CMainFrame::RunItemProgress(reader, list);
            return;
        }
        // The stopping dialog gets the same reader and list that the frame was given, so the rows
        // land in the real message list and can be checked there.
        CPanesStoppingProgress dlg(this, stopAt);
        dlg.m_pReaderToLoad = reader;
        dlg.m_pListToFill = list;
        dlg.DoModal();
    }
};
IMPLEMENT_DYNCREATE(CPanesTestFrame, CAnsweringMainFrame)

// One message of a test mailbox: what it holds and where it lies.
struct PanesMessage {
    std::string text;
    // Both offsets are filled in by WriteMailbox and stay 0 until then. They count bytes from the
    // start of the mailbox file, like the Start and END Offset cells they are compared with.
    LONGLONG start = 0;
    LONGLONG end = 0;
};

// What one row shows.
struct PanesRow {
    // The image index of the attachment cell: kMsgImageAttachment for a message with attachments,
    // -1 for one without.
    int attachmentImage;
    std::wstring from, subject, date, to, attachments;
    LONGLONG start, end;
    std::wstring emlx;
    bool operator==(const PanesRow& o) const
    {
        return attachmentImage == o.attachmentImage && from == o.from && subject == o.subject && date == o.date &&
               to == o.to && attachments == o.attachments && start == o.start && end == o.end && emlx == o.emlx;
    }
};

// Google Test finds this function through the type of its argument, so it must stay in the
// namespace of PanesRow. The narrowing goes through the ANSI code page and may lose characters,
// which touches only the failure text and not the comparison.
void PrintTo(const PanesRow& r, std::ostream* os)
{
    *os << "{" << r.attachmentImage << ",'" << CStringA(r.from.c_str()) << "','" << CStringA(r.subject.c_str())
        << "','" << CStringA(r.date.c_str()) << "','" << CStringA(r.to.c_str()) << "','"
        << CStringA(r.attachments.c_str()) << "'," << r.start << "," << r.end << ",'" << CStringA(r.emlx.c_str())
        << "'}";
}

// Checks on the way what must hold for every listed row, and returns only what differs between
// rows. GetItem makes the cell's item and so takes row memory; the test that caps this memory
// peeks at the values instead.
PanesRow ReadPanesRow(const CLxGridRow* row)
{
    EXPECT_EQ(kMsgImageMessage, row->GetItem(kMsgColIcon)->GetImage());
    for (int column : {kMsgColImportance, kMsgColIcon2, kMsgColIcon3})
        EXPECT_EQ(VT_EMPTY, row->GetItem(column)->GetValue().vt) << column;
    // The llVal members read below mean something only in a VT_I8 value, so the type is checked
    // before them.
    for (int column : {kMsgColStartOffset, kMsgColEndOffset})
        EXPECT_EQ(VT_I8, row->GetItem(column)->GetValue().vt) << column;
    return PanesRow{row->GetItem(kMsgColAttachment)->GetImage(),
                    MessageCellText(row, kMsgColFrom),
                    MessageCellText(row, kMsgColSubject),
                    MessageCellText(row, kMsgColDate),
                    MessageCellText(row, kMsgColTo),
                    MessageCellText(row, kMsgColAttachments),
                    row->GetItem(kMsgColStartOffset)->GetValue().llVal,
                    row->GetItem(kMsgColEndOffset)->GetValue().llVal,
                    MessageCellText(row, kMsgColEmlxPath)};
}

// The site's answer to the download-control property, asked the way the browser asks it.
HRESULT AskDownloadControl(IUnknown* control, VARIANT& result)
{
    ::VariantInit(&result);
    // The way to the answer leads from the control to its IOleObject, from there to the client
    // site, and to the site's IDispatch, where the property is read. Each interface is released as
    // soon as the next step no longer needs it.
    IOleObject* object = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))))
        return E_NOINTERFACE;
    // Preset to null because the result of GetClientSite is not looked at: a control without a
    // site is recognised by the pointer alone and ends as E_FAIL.
    IOleClientSite* site = nullptr;
    object->GetClientSite(&site);
    object->Release();
    IDispatch* ambient = nullptr;
    HRESULT hr = site != nullptr ? site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)) : E_FAIL;
    if (site != nullptr)
        site->Release();
    // A failed QueryInterface hands out no interface, and object and site are released by now, so
    // nothing is left to release here.
    if (FAILED(hr))
        return hr;
    DISPPARAMS none = {};
    hr = ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                         nullptr);
    ambient->Release();
    return hr;
}

// Lists the plain files of the preview folder. A missing folder and an empty one both give an
// empty list, so a test that must tell them apart asks for the folder's attributes instead.
std::vector<std::wstring> PanesPreviewFolderFiles()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(GetPreviewFolder() + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // This also drops the "." and ".." entries, which carry the directory attribute.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            names.emplace_back(data.cFileName);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

// A page's text: UTF-16 with its byte-order mark, else bytes taken one a character.
std::wstring PanesPageText(const CString& path)
{
    const std::string bytes = exporttest::ReadFileBytes(path);
    // The two mark bytes are skipped and the rest is taken two bytes a character: a file of 10
    // bytes gives (10 - 2) / 2 = 4 characters. Files shorter than the mark fall through to the
    // line below.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // A character of several bytes becomes several characters here, so only ASCII text can be
    // looked for dependably in such a page.
    return std::wstring(bytes.begin(), bytes.end());
}

// Wine's static control clips its painting to its client rectangle taken as logical coordinates, so on a
// device context with a moved origin it paints nothing: the preview's statics are printed one by one.
void PrintPreviewStatics(CWnd& dialog, TestSurface& surface, const CPoint& windowOrigin)
{
    // Visits the direct children only, from the top of the Z order down; controls nested deeper
    // are not reached.
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // A class name longer than 15 characters is cut to fit, which does no harm, as a cut name
        // still differs from "Static".
        wchar_t className[16] = L"";
        ::GetClassNameW(child->GetSafeHwnd(), className, 16);
        if (!child->IsWindowVisible() || wcscmp(className, L"Static") != 0)
            continue;
        CRect rect;
        child->GetWindowRect(rect);
        // The static gets a surface of its own size whose origin is its own corner, so it paints
        // without any moved origin. The copy then puts it in place: a static at screen point (310,
        // 220) in a window at (100, 50) lands at (210, 170).
        TestSurface part(rect.Width(), rect.Height());
        child->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(part.Dc().GetSafeHdc()), PRF_CLIENT);
        surface.Dc().BitBlt(rect.left - windowOrigin.x, rect.top - windowOrigin.y, rect.Width(), rect.Height(),
                            &part.Dc(), 0, 0, SRCCOPY);
    }
}

// Ignores case, and a tail longer than the text never matches. A path ending in ".eml.html" does
// not end in ".eml", which is how the tests tell a written page from the bare message file.
bool PanesEndsWith(const CString& text, const wchar_t* tail)
{
    const int length = static_cast<int>(wcslen(tail));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(tail) == 0;
}

// Drives the panes as a user would: WriteMailbox puts messages into a file, AddAndSelect lists
// them by selecting a tree node, and SelectByKey or ClickRow previews a row. FieldText, BrowserTop
// and the preview's LastNavigation then show the outcome. The listing works without the temporary
// store; a preview without it shows the raw message instead of the message's own page.
class MessagePanesTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // Ends the set-up when the base fixture failed, since the lines below use the frame it
        // makes.
        ASSERT_NO_FATAL_FAILURE(MainFrameFixture::SetUp());
        // The cast holds only as long as FrameClass below names CPanesTestFrame or a class derived
        // from it.
        frame = static_cast<CPanesTestFrame*>(mainFrame);
        ASSERT_NE(nullptr, frame->GetItemView());
        ASSERT_NE(nullptr, frame->GetPreviewView());
    }
    CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CPanesTestFrame); }

    void OpenTempStore()
    {
        // A failing ASSERT leaves just this helper, not the test that called it; the test then
        // goes on without the store.
        CString error;
        ASSERT_TRUE(frame->GetTempStore().OpenTempStore(GetTempFolder() + L"\\QMboxTrevolan.Pst", error))
            << error.GetString();
    }

    // Writes the messages as one mailbox and records where each lies.
    CString WriteMailbox(const wchar_t* name, std::vector<PanesMessage>& messages)
    {
        std::string bytes;
        // Messages lie back to back: if the first takes 200 bytes and another follows, it has
        // start 0 and end 198, and the second starts at 200. The 2 is the length of "\n\n", so
        // each message but the last must end in a blank line for its end to be right.
        for (size_t i = 0; i < messages.size(); ++i) {
            messages[i].start = static_cast<LONGLONG>(bytes.size());
            bytes += messages[i].text;
            // The blank line before the next separator is not part of the message.
            messages[i].end = static_cast<LONGLONG>(bytes.size()) - (i + 1 < messages.size() ? 2 : 0);
        }
        return exporttest::WriteFileBytes(PathIn(name), bytes);
    }

    // Adds a mailbox entry under "Mail" named as given and selects its node, which lists it.
    HTREEITEM AddAndSelect(MboxReader* reader, const wchar_t* nodeName)
    {
        // The reader and the entry are handed over to the frame's mailbox set, and the tests do
        // not delete them afterwards. The listing runs inside SelectItem, so the rows can be read
        // as soon as this method returns, and anything that shapes the listing, such as stopAt,
        // must be set before the call.
        CTreeCtrl* tree = frame->GetFolderTree();
        HTREEITEM top = tree->InsertItem(L"Mail");
        HTREEITEM node = tree->InsertItem(nodeName, top);
        auto* entry = new ST_ADD_FILE_MBOX_INFO;
        entry->m_pReader = reader;
        entry->m_hTreeItem = node;
        // The entry must be in the set before its node is selected: a node that no entry belongs
        // to counts as no mailbox and empties the list.
        frame->GetMailboxSet().m_pList->AddTail(entry);
        tree->SelectItem(node);
        return node;
    }

    CSCItemList& List() { return frame->GetItemView()->GetList(); }
    CDlgItemPriview& Preview() { return frame->GetPreviewView()->GetPreviewDialog(); }
    CString FieldText(int id)
    {
        CString text;
        Preview().GetDlgItemText(id, text);
        return text;
    }
    // The browser's top edge in the dialog's client coordinates. The tests expect 14 with the
    // header hidden and 82 with it shown, however many attachments there are.
    int BrowserTop()
    {
        CRect rect;
        Preview().m_wndBrowser.GetWindowRect(rect);
        Preview().ScreenToClient(rect);
        return rect.top;
    }
    // Selects the row at a position and releases a key over the list, as the keyboard does.
    void SelectByKey(int position)
    {
        // A negative position, which the tests write as -1, clears the selection and so brings
        // back the template page.
        if (position < 0)
            List().SetCurSelRow(nullptr);
        else
            List().SelectRow(position);
        // The selection is already made by the calls above, so the released key stands for any
        // key. It has to come after them, for the preview to follow the new selection and not the
        // one before.
        List().SendMessage(WM_KEYUP, VK_DOWN, 0);
    }
    // Presses and releases the left button over a row's From cell.
    void ClickRow(int position)
    {
        // The layout and the row's position are brought up to date before GetRect, since the click
        // is aimed at the rectangle read from it. The point is the middle of the row's height, 100
        // pixels from the list's left edge.
        List().AdjustLayout();
        CLxGridRow* row = List().GetRowAtPosition(position);
        ASSERT_NE(nullptr, row);
        List().SyncRowPosition(row);
        const CRect rect = row->GetRect();
        const LPARAM point = MAKELPARAM(100, (rect.top + rect.bottom) / 2);
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        List().SendMessage(WM_LBUTTONUP, 0, point);
    }

    // Three messages: plain; with attachments and active content in its body; with markup in its subject.
    std::vector<PanesMessage> ThreeMessages()
    {
        // The three differ where the tests need it. The second is HTML marked as an attachment, so
        // a single body gives both a file name and a script. The third lacks a To and a Date line,
        // so those cells stay empty, and as the last message it ends without a blank line. The
        // address in each separator line differs from the one in the From header or lacks its
        // name, and the header's is the one expected in the list.
        return {
            {"From a@example.com Tue Jun  1 10:00:00 2021\nFrom: Ann <ann@example.com>\nTo: bob@example.com\n"
             "Subject: first\nDate: Tue, 1 Jun 2021 10:00:00 +0000\n\nbody one\n\n"},
            {"From b@example.com Tue Jun  1 11:00:00 2021\nFrom: cy@example.com\nTo: dee@example.com\n"
             "Subject: second\nDate: Tue, 1 Jun 2021 11:00:00 +0000\n"
             "Content-Type: text/html\n"
             "Content-Disposition: attachment; filename=\"a.pdf\"\n\n"
             "<html><body><script>alert('x')</script><p>body two</p></body></html>\n\n"},
            {"From c@example.com Tue Jun  1 12:00:00 2021\nFrom: eve@example.com\nSubject: Tom & <Jerry>\n\n"
             "body three\n"},
        };
    }

    // The three messages written as a mailbox, read, added as "Inbox" and selected: the mailbox's path, or an empty
    // one when it cannot be read.
    CString OpenThreeMessageInbox()
    {
        std::vector<PanesMessage> messages = ThreeMessages();
        const CString path = WriteMailbox(L"three.mbox", messages);
        auto* reader = new MboxReader;
        // ADD_FAILURE is used because an ASSERT needs a function returning void. The reader is
        // deleted here since no mailbox entry has taken it over yet; callers notice the failure by
        // the empty path.
        if (!reader->OpenMailbox(path)) {
            ADD_FAILURE() << "the mailbox is not read";
            delete reader;
            return CString();
        }
        AddAndSelect(reader, L"Inbox");
        return path;
    }

    // The fixture's mainFrame under its real type, null until SetUp. After CloseFrame it must not
    // be used any more, nor the references from List and Preview.
    CPanesTestFrame* frame = nullptr;
};

TEST_F(MessagePanesTest, ChoosingAMailboxListsEveryMessageWithItsColumnsAndCount)
{
    std::vector<PanesMessage> messages = ThreeMessages();
    auto* reader = new MboxReader;
    ASSERT_TRUE(reader->OpenMailbox(WriteMailbox(L"three.mbox", messages)));
    AddAndSelect(reader, L"Inbox");
    EXPECT_EQ(reader, frame->GetCurrentReader());
    std::vector<PanesRow> rows;
    for (int i = 0; i < List().GetRowCount(); ++i)
        rows.push_back(ReadPanesRow(List().GetRow(i)));
    // Dates are expected in the local time of the machine running the test. The attachment cell
    // keeps the quotation marks around the name, whereas the preview's attachment list shows it
    // without them.
    const std::vector<PanesRow> expected = {
        {-1, L"Ann <ann@example.com>", L"first", lxtest::LocalDateText(L"Tue,01 Jun 2021 10:00:00"), L"bob@example.com",
         L"", messages[0].start, messages[0].end, L""},
        {kMsgImageAttachment, L"cy@example.com", L"second", lxtest::LocalDateText(L"Tue,01 Jun 2021 11:00:00"),
         L"dee@example.com", L"\"a.pdf\"", messages[1].start, messages[1].end, L""},
        {-1, L"eve@example.com", L"Tom & <Jerry>", L"", L"", L"", messages[2].start, messages[2].end, L""},
    };
    // Comparing the whole vectors checks the number of rows and their order along with the cells.
    EXPECT_EQ(expected, rows);
    EXPECT_EQ(CString(L"Inbox (Item Count = 3)"), frame->GetItemView()->GetCaption());

    // The node above stands for no mailbox: the list empties, and the caption names that node.
    HTREEITEM root = frame->GetFolderTree()->GetRootItem();
    // The tree's first root need not be the "Mail" node added here, so the expected caption is
    // built from the node's own text.
    frame->GetFolderTree()->SelectItem(root);
    EXPECT_EQ(nullptr, frame->GetCurrentReader());
    EXPECT_EQ(0, List().GetRowCount());
    EXPECT_EQ(frame->GetFolderTree()->GetItemText(root) + L" (Item Count = 0)", frame->GetItemView()->GetCaption());
}

TEST_F(MessagePanesTest, AMailboxWhoseReadingFailsBeforeItsEndListsWhatWasReadAndSaysSo)
{
    std::vector<PanesMessage> messages = ThreeMessages();
    const CString path = WriteMailbox(L"three.mbox", messages);
    auto* reader = new MboxReader;
    // The length is changed only after the opening, and it makes the reader expect 100000 bytes
    // that the file lacks. No separator follows the third message, so it is not complete when the
    // reading fails, which leaves two rows.
    ASSERT_TRUE(reader->OpenMailbox(path));
    // The file now ends before the length the reader knows, as when it was cut short or its drive went away.
    reader->m_nFileSize += 100000;
    // Emptied just before the listing, so that the count below covers only what the listing itself
    // reports.
    AppTestApp().m_messages.clear();
    AddAndSelect(reader, L"Inbox");
    EXPECT_EQ(2, List().GetRowCount()) << "the messages completed before the failure";
    EXPECT_EQ(CString(L"Inbox (Item Count = 2)"), frame->GetItemView()->GetCaption());
    ASSERT_EQ(1u, AppTestApp().m_messages.size());
    const std::wstring text = AppTestApp().m_messages.back();
    // A find position of 0 means that the message begins with this text. The reason that follows
    // the colon is left unchecked.
    EXPECT_EQ(0u, text.find(L"The mailbox file \"" + std::wstring(path) + L"\" could not be read to its end: "))
        << text;
    EXPECT_NE(std::wstring::npos, text.find(L"\nOnly the messages read before that are listed.")) << text;
}

TEST_F(MessagePanesTest, AFolderPastTheListsMemoryListsWhatFitsSaysHowManyAndTheListStaysUsable)
{
    // Messages of distinct dates, so that grouping them by date takes a group row for each.
    const int count = 2000;
    std::vector<PanesMessage> messages;
    // Counting from 1 makes message i land in row i - 1, a relation the row checks below rely on.
    for (int i = 1; i <= count; ++i) {
        char date[64];
        // One message a minute, with 1440 minutes to a day: i = 1439 gives Tue, 1 Jun 23:59, i =
        // 1440 gives Wed, 2 Jun 00:00, and i = 2000 gives Wed, 2 Jun 09:20. No two dates are
        // alike.
        std::snprintf(date, sizeof(date), "Date: %s, %d Jun 2021 %02d:%02d:00 +0000\n", i < 1440 ? "Tue" : "Wed",
                      1 + i / 1440, i / 60 % 24, i % 60);
        messages.push_back({"From n" + std::to_string(i) + " Tue Jun  1 10:00:00 2021\nSubject: message " +
                            std::to_string(i) + "\n" + date + "\nbody\n\n"});
    }
    auto* reader = new MboxReader;
    ASSERT_TRUE(reader->OpenMailbox(WriteMailbox(L"large.mbox", messages)));
    // What a row of this folder takes of the rows' memory, from a listing of them all.
    const size_t empty = LxGridRowMemory::BytesInUse();
    const HTREEITEM node = AddAndSelect(reader, L"Inbox");
    // The average below is right only if all the messages are listed, so the test ends here
    // otherwise.
    ASSERT_EQ(count, List().GetRowCount());
    const size_t perRow = (LxGridRowMemory::BytesInUse() - empty) / count;
    AppTestApp().m_messages.clear();
    struct Cap {
        // The limit is the memory in use before the listing plus the average of 1000 rows. The
        // 2000 rows of the first listing are still held at this moment, so the second listing has
        // its room only once they are let go.
        explicit Cap(size_t bytes) { LxGridRowMemory::SetByteLimit(bytes); }
        // The limit belongs to the whole process, and 0 lifts it. Doing so in a destructor covers
        // the ASSERTs that leave the test early; without it, later tests would run short of
        // memory.
        ~Cap() { LxGridRowMemory::SetByteLimit(0); }
    } cap(empty + perRow * (count / 2));
    // A row's cells read without making their items, which would take the rows' memory.
    const auto cell = [](const CLxGridRow* row, int column) {
        VARIANT value;
        EXPECT_TRUE(row->PeekItemValue(column, value));
        return value;
    };

    // Listed again with room for about half the rows: the first ones are listed, a few fewer than fit so that the
    // program keeps room to work, and the user learns how many of how many.
    frame->OnFolderSelected(node, L"Inbox");
    const int listed = List().GetRowCount();
    // With 2000 messages, at least 1000 - 125 = 875 rows and fewer than 1000 + 20 = 1020 are
    // accepted. The margins allow for the limit resting on an average and for the rows given up to
    // keep working room.
    EXPECT_GE(listed, count / 2 - count / 16);
    EXPECT_LT(listed, count / 2 + count / 100);
    // A 32nd of the 1000 rows is 31, and half of their memory, about 15 rows' worth, must still be
    // free under the limit after the listing.
    EXPECT_GE(LxGridRowMemory::ByteLimit() - LxGridRowMemory::BytesInUse(), perRow * (count / 2 / 32) / 2)
        << "room given back";
    for (int i = 0; i < listed; ++i) {
        const CLxGridRow* row = List().GetRow(i);
        ASSERT_NE(nullptr, row);
        // The subject and the offset together show that the rows kept are the first ones, in file
        // order and with their contents whole.
        EXPECT_EQ(L"message " + std::to_wstring(i + 1), std::wstring(cell(row, kMsgColSubject).bstrVal)) << i;
        EXPECT_EQ(messages[static_cast<size_t>(i)].start, cell(row, kMsgColStartOffset).llVal) << i;
    }
    EXPECT_EQ(CString(L"Inbox (Item Count = ") + std::to_wstring(listed).c_str() + L")",
              frame->GetItemView()->GetCaption());
    ASSERT_EQ(1u, AppTestApp().m_messages.size());
    EXPECT_EQ(L"There is not enough memory to list all the messages of this folder: " + std::to_wstring(listed) +
                  L" of " + std::to_wstring(count) + L" are listed.",
              AppTestApp().m_messages.back());

    // The rows kept lead to their messages.
    SelectByKey(listed - 1);
    EXPECT_EQ(L"message " + std::to_wstring(listed), std::wstring(FieldText(IDC_PREVIEW_SUBJECT).GetString()));

    // Grouping them by date runs out of memory part-way: the list stays whole, without groups, and says so.
    List().InsertGroupColumn(0, kMsgColDate);
    // The notice may come only when queued messages are handled, so they are pumped until it is
    // there. It is the second one; the first came from the cut listing.
    ASSERT_TRUE(PumpAppMessagesUntil([] { return AppTestApp().m_messages.size() == 2; }));
    EXPECT_EQ(L"There is not enough memory to group the messages of this folder: they are listed without groups.",
              AppTestApp().m_messages.back());
    EXPECT_FALSE(List().IsGrouping());
    ASSERT_EQ(listed, List().GetPositionCount());
    // GetRowCount(TRUE) counts group rows too, so this equality shows that no group row of the
    // broken attempt is left. The loop below checks the same from the other side: no message row
    // still hangs under a parent.
    EXPECT_EQ(listed, List().GetRowCount(TRUE));
    for (int i = 0; i < listed; ++i) {
        CLxGridRow* row = List().GetRowAtPosition(i);
        EXPECT_EQ(nullptr, row->GetParent()) << i;
        EXPECT_EQ(L"message " + std::to_wstring(i + 1), std::wstring(cell(row, kMsgColSubject).bstrVal)) << i;
    }

    // With memory again, the list groups as asked.
    LxGridRowMemory::SetByteLimit(0);
    List().InsertGroupColumn(0, kMsgColDate);
    EXPECT_TRUE(List().IsGrouping());
    // All the dates differ, so each message has a group row to itself and the count doubles: 950
    // listed rows would give 1900.
    EXPECT_EQ(2 * listed, List().GetRowCount(TRUE));
    List().RemoveGroupColumn(kMsgColDate);
    // Still the two notices from before: the grouping that succeeded reported nothing.
    EXPECT_EQ(2u, AppTestApp().m_messages.size());
}

TEST_F(MessagePanesTest, AnEmptyMailboxGivesACountOfNothing)
{
    auto* reader = new MboxReader;
    // The mode and the folder are set by hand instead of through OpenMailbox, since the source is
    // a folder of message files. The test's own directory holds no such file, so the reader finds
    // nothing to list.
    reader->m_bEmlxMode = 1;
    reader->SetEmlxFolder(Dir());
    AddAndSelect(reader, L"Empty");
    EXPECT_EQ(0, List().GetRowCount());
    EXPECT_EQ(CString(L"Empty (Item Count = 0)"), frame->GetItemView()->GetCaption());
}

TEST_F(MessagePanesTest, AppleMailRowsCarryTheirEmlxPathsAndPreviewFromThem)
{
    OpenTempStore();
    const std::wstring folder = lxtest::DataPath("mailbox/emlx-folder");
    auto* reader = new MboxReader;
    reader->m_bEmlxMode = 1;
    reader->SetEmlxFolder(folder.c_str());
    AddAndSelect(reader, L"MAC Items");
    ASSERT_EQ(3, List().GetRowCount());
    const PanesRow first = ReadPanesRow(List().GetRow(0));
    EXPECT_EQ(folder + L"\\1.emlx", first.emlx);
    EXPECT_EQ(L"first", first.subject);
    // For all three rows only the folder part of the path is checked; the file name is pinned for
    // the first row alone.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, ReadPanesRow(List().GetRow(i)).emlx.find(folder + L"\\")) << i;
    SelectByKey(0);
    EXPECT_EQ(CString(L"first"), FieldText(IDC_PREVIEW_SUBJECT));
    const CString page = frame->GetPreviewView()->LastNavigation();
    EXPECT_TRUE(PanesEndsWith(page, L".eml.html")) << page.GetString();
    EXPECT_NE(std::wstring::npos, PanesPageText(page).find(L"body one")) << "the message's own page";
}

TEST_F(MessagePanesTest, AppleMailFilesOfNoMessageOrACountShortOfItAreNotListedAndTheDamagedOneIsNamed)
{
    const CString folder = PathIn(L"apple-counts");
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr));
    // This text is 47 bytes long, so good.emlx starts with the line "47", and the count ends
    // exactly where the property list begins.
    const std::string message = "From: ann@example.com\nSubject: Greetings\n\nbody\n";
    const std::string plist = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"/>\n";
    const CString damaged = folder + L"\\short.emlx";
    exporttest::WriteFileBytes(folder + L"\\good.emlx", std::to_string(message.size()) + "\n" + message + plist);
    exporttest::WriteFileBytes(folder + L"\\empty.emlx", "");
    // The count stops inside the subject: the rest of the message follows it, and no property list ends it.
    exporttest::WriteFileBytes(damaged, "32\n" + message);
    auto* reader = new MboxReader;
    reader->m_bEmlxMode = 1;
    reader->SetEmlxFolder(folder);
    AppTestApp().m_messages.clear();
    AddAndSelect(reader, L"MAC Items");
    ASSERT_EQ(1, List().GetRowCount());
    EXPECT_EQ(L"Greetings", ReadPanesRow(List().GetRow(0)).subject);
    EXPECT_EQ(CString(L"MAC Items (Item Count = 1)"), frame->GetItemView()->GetCaption());
    // A single notice for two unlisted files: the one with the short count is named, while the
    // empty one is passed over silently.
    ASSERT_EQ(1u, AppTestApp().m_messages.size());
    EXPECT_EQ(L"The message file \"" + std::wstring(damaged) +
                  L"\" could not be read: The message file's byte count (its first line) ends the message before its "
                  L"text does: the file is damaged.\nThe folder's other messages are listed.",
              AppTestApp().m_messages.back());
}

TEST_F(MessagePanesTest, StoppingTheListingPartWayLeavesTheRowsFoundSoFar)
{
    std::vector<PanesMessage> messages;
    for (int i = 1; i <= 60; ++i)
        messages.push_back({"From n" + std::to_string(i) + " Tue Jun  1 10:00:00 2021\nSubject: message " +
                            std::to_string(i) + "\n\nbody " + std::to_string(i) + "\n\n"});
    auto* reader = new MboxReader;
    ASSERT_TRUE(reader->OpenMailbox(WriteMailbox(L"sixty.mbox", messages)));
    // Must be set before AddAndSelect, which runs the whole listing.
    frame->stopAt = 10;
    AddAndSelect(reader, L"Sixty");
    ASSERT_EQ(10, List().GetRowCount());
    for (int i = 0; i < 10; ++i) {
        const PanesRow row = ReadPanesRow(List().GetRow(i));
        EXPECT_EQ(L"message " + std::to_wstring(i + 1), row.subject);
        // Offsets that match the written file show that the stop left no half-filled row among the
        // ten.
        EXPECT_EQ(messages[static_cast<size_t>(i)].start, row.start) << i;
        EXPECT_EQ(messages[static_cast<size_t>(i)].end, row.end) << i;
    }
    EXPECT_EQ(CString(L"Sixty (Item Count = 10)"), frame->GetItemView()->GetCaption());
    // The rows kept still lead to their messages.
    SelectByKey(9);
    EXPECT_EQ(CString(L"message 10"), FieldText(IDC_PREVIEW_SUBJECT));
}

TEST_F(MessagePanesTest, StopSetJustBeforeTheListingStartsIsNotLost)
{
    std::vector<PanesMessage> messages;
    for (int i = 1; i <= 60; ++i)
        messages.push_back({"From n" + std::to_string(i) + " Tue Jun  1 10:00:00 2021\nSubject: message " +
                            std::to_string(i) + "\n\nbody " + std::to_string(i) + "\n\n"});
    auto* reader = new MboxReader;
    ASSERT_TRUE(reader->OpenMailbox(WriteMailbox(L"early-stop.mbox", messages)));
    // A reader left stopped by an earlier job still lists when chosen.
    reader->m_nRunState = kRunStateStop;
    frame->stopBeforeListing = true;
    const HTREEITEM node = AddAndSelect(reader, L"Early");
    // 0 and not the initial -1, so the dialog did run and met the stop before the first message.
    EXPECT_EQ(0, frame->listedAfterEarlyStop);
    EXPECT_EQ(0, List().GetRowCount());
    frame->stopBeforeListing = false;
    // Called directly because the node is already selected, and selecting it again would make the
    // tree send no notification.
    frame->OnFolderSelected(node, L"Early");
    EXPECT_EQ(60, List().GetRowCount());
}

TEST_F(MessagePanesTest, SelectingRowsFillsThePreviewAndAnEmptySelectionClearsIt)
{
    OpenTempStore();
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    EXPECT_TRUE(Preview().IsHeaderHidden()) << "a folder selection shows the template page";
    EXPECT_EQ(14, BrowserTop());

    // This test previews once by mouse and later by key, so both ways into the preview are
    // covered.
    ClickRow(1);
    struct Field {
        int id;
        std::wstring text;
    };
    const Field fields[] = {{IDC_PREVIEW_SUBJECT, L"second"},
                            {IDC_PREVIEW_FROM, L"cy@example.com"},
                            {IDC_PREVIEW_TO, L"dee@example.com"},
                            {IDC_PREVIEW_DATE, lxtest::LocalDateText(L"Tue,01 Jun 2021 11:00:00")}};
    for (const Field& f : fields) {
        EXPECT_EQ(CString(f.text.c_str()), FieldText(f.id)) << f.id;
        EXPECT_TRUE(Preview().GetDlgItem(f.id)->IsWindowVisible()) << f.id;
    }
    EXPECT_EQ(82, BrowserTop());
    ASSERT_EQ(1, Preview().m_wndAttachments.GetItemCount());
    EXPECT_EQ(CString(L"a.pdf"), Preview().m_wndAttachments.GetItemText(0, 0));
    // SHGFI_USEFILEATTRIBUTES makes the shell go by the name alone, so no a.pdf needs to exist.
    // The index refers to the system image list, which the attachment list uses too, and so the
    // two can be compared.
    SHFILEINFOW info = {};
    ::SHGetFileInfoW(L"a.pdf", FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                     SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    // Zeroed, the structure asks for item 0 and subitem 0, the only attachment.
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    Preview().m_wndAttachments.GetItem(&item);
    EXPECT_EQ(info.iIcon, item.iImage) << "the icon of the file's type";
    EXPECT_TRUE(Preview().m_wndAttachLabel.IsWindowVisible());
    const CString secondPage = frame->GetPreviewView()->LastNavigation();
    EXPECT_TRUE(PanesEndsWith(secondPage, L".eml.html")) << secondPage.GetString();

    ClickRow(1);
    EXPECT_EQ(secondPage, frame->GetPreviewView()->LastNavigation()) << "the previewed row is not previewed again";

    SelectByKey(2);
    EXPECT_EQ(CString(L"Tom & <Jerry>"), FieldText(IDC_PREVIEW_SUBJECT));
    EXPECT_EQ(CString(L""), FieldText(IDC_PREVIEW_TO));
    EXPECT_FALSE(Preview().m_wndAttachLabel.IsWindowVisible()) << "no attachments, no list";
    EXPECT_FALSE(Preview().m_wndAttachments.IsWindowVisible());
    EXPECT_EQ(82, BrowserTop()) << "the other header fields still show";
    EXPECT_NE(secondPage, frame->GetPreviewView()->LastNavigation());

    SelectByKey(-1);
    EXPECT_TRUE(Preview().IsHeaderHidden());
    EXPECT_FALSE(Preview().GetDlgItem(IDC_PREVIEW_SUBJECT)->IsWindowVisible());
    EXPECT_EQ(CString(L""), FieldText(IDC_PREVIEW_SUBJECT));
    EXPECT_EQ(14, BrowserTop());
    EXPECT_FALSE(PanesEndsWith(frame->GetPreviewView()->LastNavigation(), L".eml.html")) << "the template page";
}

TEST_F(MessagePanesTest, PreviewFilesAreReplacedByTheNextMessageAndRemovedOnClose)
{
    OpenTempStore();
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    SelectByKey(0);
    SelectByKey(2);
    const CString page = frame->GetPreviewView()->LastNavigation();
    // Taken before the frame is closed, because closing removes the folder and these files with
    // it.
    const std::vector<std::wstring> files = PanesPreviewFolderFiles();
    ASSERT_EQ(1u, files.size()) << "only the second message's page";
    EXPECT_EQ(GetPreviewFolder() + L"\\" + files[0].c_str(), page);
    EXPECT_TRUE(PanesEndsWith(page, L".eml.html"));
    CloseFrame();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(GetPreviewFolder())) << "closing removes the folder";
}

TEST_F(MessagePanesTest, WithoutTheTemporaryStoreTheRawMessageShowsAsEscapedText)
{
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    SelectByKey(1);
    const CString page = frame->GetPreviewView()->LastNavigation();
    ASSERT_TRUE(PanesEndsWith(page, L".eml.html")) << page.GetString();
    const std::string html = exporttest::ReadFileBytes(page);
    EXPECT_EQ(0u, html.find("<!DOCTYPE html>"));
    EXPECT_NE(std::string::npos, html.find("<pre>"));
    // The script must appear in escaped form and, by the next check, nowhere as a tag. Either
    // check alone would be too weak: a page that dropped the body altogether would pass the
    // second.
    EXPECT_NE(std::string::npos, html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
    EXPECT_EQ(std::string::npos, html.find("<script"));
    EXPECT_NE(std::string::npos, html.find("Subject: second"));
    EXPECT_EQ(1u, PanesPreviewFolderFiles().size()) << "the extracted .eml is not kept";
}

TEST_F(MessagePanesTest, AMessageItsMailboxNoLongerGivesSendsTheBrowserToTheMissingMessageFile)
{
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    // The second message's place now lies past the end of the file, as after the mailbox was cut short.
    for (int column : {kMsgColStartOffset, kMsgColEndOffset})
        List().GetRow(1)->GetItem(column)->SetValue(COleVariant(static_cast<LONGLONG>(1) << 40), FALSE);
    // The preview takes the message's place from the row's cells, which now both hold 2 to the
    // power of 40, far beyond the end of this small file. The cast makes it a 64-bit shift, as a
    // 32-bit one could not hold the value.
    SelectByKey(1);
    const CString page = frame->GetPreviewView()->LastNavigation();
    EXPECT_TRUE(PanesEndsWith(page, L".eml")) << page.GetString();
    EXPECT_EQ(GetPreviewFolder(), page.Left(GetPreviewFolder().GetLength()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(page)) << "nothing was extracted";
    EXPECT_TRUE(PanesPreviewFolderFiles().empty()) << "and no page was written";

    SelectByKey(2);
    EXPECT_NE(std::wstring::npos, PanesPageText(frame->GetPreviewView()->LastNavigation()).find(L"body three"))
        << "the next message reads as before";
}

// The page starts 82 pixels down below the header whatever the number of attachment names.
TEST_F(MessagePanesTest, ThePageStartsBelowTheHeaderWithAnyNumberOfAttachments)
{
    const wchar_t* const all[] = {L"report.pdf", L"b c.doc", L"notes.txt"};
    for (int count = 1; count <= 3; ++count) {
        SCOPED_TRACE(count);
        CStringList names;
        for (int i = 0; i < count; ++i)
            names.AddTail(all[i]);
        // The fields go straight to the pane, so no mailbox or message is needed. The navigation
        // follows them, and the visibility and position are checked after both.
        frame->GetPreviewView()->SetHeaderFields(L"Figures", L"ann@example.com", L"bob@example.com",
                                                 L"Tue, 01 Jun 2021 10:00:00", names);
        frame->GetPreviewView()->Navigate(CString());
        ASSERT_TRUE(Preview().m_wndAttachments.IsWindowVisible());
        EXPECT_EQ(count, Preview().m_wndAttachments.GetItemCount());
        EXPECT_EQ(82, BrowserTop());
    }
}

TEST_F(MessagePanesTest, TheBrowserSiteAnswersTheDownloadControlOfEachPage)
{
    IUnknown* control = Preview().m_wndBrowser.GetControlUnknown();
    // Where the control could not be made there is no site to ask, so the test is skipped instead
    // of failing.
    if (control == nullptr)
        GTEST_SKIP() << "no web-browser control here";
    const LONG forbidden = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS |
                           DLCTL_NO_FRAMEDOWNLOAD;
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    struct Case {
        int position; // -1: the template page
        bool pictures;
    };
    // A message, the template page, then a message again: the third case shows that the pictures
    // allowed for the template are forbidden again afterwards.
    for (const Case& c : {Case{1, false}, Case{-1, true}, Case{2, false}}) {
        SelectByKey(c.position);
        VARIANT flags;
        ASSERT_EQ(S_OK, AskDownloadControl(control, flags)) << c.position;
        ASSERT_EQ(VT_I4, flags.vt);
        // Masking demands all five bits and leaves the others open; the picture bit is checked by
        // itself in the next line.
        EXPECT_EQ(forbidden, flags.lVal & forbidden) << c.position;
        EXPECT_EQ(c.pictures, (flags.lVal & DLCTL_DLIMAGES) != 0) << c.position;
    }
}

TEST_F(MessagePanesTest, PictureOfTheMainWindowWithAMessagePreviewed)
{
    ASSERT_FALSE(OpenThreeMessageInbox().IsEmpty());
    SelectByKey(1);
    CRect window;
    frame->GetWindowRect(window);
    TestSurface surface(window.Width(), window.Height());
    PrintFrame(surface, window);
    // Comes after the frame is printed, since the statics are copied over what PrintFrame put in
    // their places.
    PrintPreviewStatics(Preview(), surface, window.TopLeft());
    EXPECT_TRUE(surface.SavePng("main_window_previewed"));

    // Counts pixels of a colour inside a child window's rectangle.
    auto countIn = [&](CWnd* child, COLORREF color) {
        CRect rect;
        child->GetWindowRect(rect);
        // Moves the rectangle from screen coordinates to those of the picture, whose point (0, 0)
        // is the window's top left corner.
        rect.OffsetRect(-window.left, -window.top);
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += surface.Color(x, y) == color ? 1 : 0;
        return count;
    };
    CRect items;
    frame->GetItemView()->GetWindowRect(items);
    EXPECT_EQ(RGB(0, 128, 192), surface.Color(items.left - window.left + 4, items.top - window.top + 4))
        << "the message list's caption band";
    // Only pixels of exactly this colour count, so smoothed edges of letters drop out. The limits
    // are therefore low and merely prove that something was written in the colour.
    EXPECT_GT(countIn(&Preview().m_wndSentLabel, RGB(0, 0, 255)), 5) << "the labels are blue";
    EXPECT_EQ(0, countIn(&Preview().m_wndFrom, RGB(0, 0, 255))) << "the fields are not";
    EXPECT_GT(countIn(&Preview().m_wndSubject, RGB(0, 0, 0)), 20) << "the subject is written";
}

} // namespace

namespace {

TEST_F(MessagePanesTest, ListStandsUnderTheCaptionWithItsColumnsFixedOrResizable)
{
    CSCItemView* view = frame->GetItemView();
    // The size is sent as a message without resizing the window, so the layout follows the 600 by
    // 300 given here whatever the frame's real size is.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 300));
    CRect rect;
    List().GetWindowRect(rect);
    view->ScreenToClient(rect);
    // The list leaves 2 pixels at the left and 27 at the top, where the caption stands, and
    // reaches to the right and bottom edges of the given size.
    EXPECT_EQ(CRect(2, 27, 600, 300), rect);
    EXPECT_EQ(IDC_ITEM_LIST, List().GetDlgCtrlID());
    // Ends the test on another count, so that the loop does not ask for columns that do not exist.
    ASSERT_EQ(kMessageListColumnCount, List().GetColumnCount());
    struct Case {
        int column;
        const wchar_t* caption;
        bool fixed;
    };
    const Case cases[] = {{0, L"Importance", true},   {1, L"Icon", true},          {2, L"Attachment", true},
                          {3, L"From", false},        {4, L"Subject", false},      {5, L"Date/Time", false},
                          {6, L"To", false},          {7, L"Icon", true},          {8, L"Icon", true},
                          {9, L"Attachments", false}, {10, L"Start Offset", true}, {11, L"END Offset", true},
                          {12, L"EMLX File Name", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.caption), List().GetColumnName(c.column)) << c.column;
        EXPECT_EQ(c.fixed, List().GetColumnsInfo().IsColumnFixedWidth(c.column) != FALSE) << c.column;
    }
    EXPECT_TRUE(List().IsReadOnly());
    // The whole flag word is compared, so any further flag would fail the test as well.
    EXPECT_EQ(5u, List().GetHeaderFlags()) << "columns move by dragging and sort by a click";
    EXPECT_EQ(1, List().GetScrollBarsStyle());
}

TEST_F(MessagePanesTest, LongCaptionEndsBeforeTheRightMargin)
{
    CSCItemView* view = frame->GetItemView();
    CRect client;
    view->GetClientRect(client);
    // The fill is a colour the pane is not expected to draw, so places left unpainted show up. At
    // 40 pixels the surface also takes in some rows below the 25 of the caption band that are
    // searched for white.
    TestSurface surface(client.Width(), 40, RGB(1, 2, 3));
    const CString name(L'W', 200);
    view->DrawCaption(name, &surface.Dc());
    EXPECT_EQ(name, view->GetCaption());
    int whiteLeft = 0, whiteRight = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            // The text is drawn in white. In a pane 400 pixels wide, x from 0 to 366 counts as
            // left and 367 to 399, the last 33 pixels, as right.
            if (surface.Color(x, y) == RGB(255, 255, 255))
                ++(x < client.Width() - 33 ? whiteLeft : whiteRight);
        }
    }
    EXPECT_GT(whiteLeft, 100);
    EXPECT_EQ(0, whiteRight) << "nothing in the last 33 pixels";
    // The margin still has the band's colour, so it is the text that stops short and not the band.
    EXPECT_EQ(RGB(0, 128, 192), surface.Color(client.Width() - 2, 12));
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), surface.Color(4, 30));
    view->DrawCaption(CString(), &surface.Dc());
    EXPECT_EQ(name, view->GetCaption()) << "an empty text draws the stored caption";
}

} // namespace

namespace {

TEST_F(MessagePanesTest, ClosingThePreviewLeavesTheShellsIconListAlive)
{
    SHFILEINFOW info = {};
    const auto shared = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoW(L"C:\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, ListView_GetImageList(Preview().m_wndAttachments.GetSafeHwnd(), LVSIL_SMALL));
    // A list view destroys its image lists with itself unless they are shared.
    EXPECT_NE(0u, Preview().m_wndAttachments.GetStyle() & LVS_SHAREIMAGELISTS);
    const int count = ImageList_GetImageCount(shared);
    // A destroyed list would report no images, so the comparison at the end means something only
    // if the count is above 0 now.
    ASSERT_GT(count, 0);
    CloseFrame();
    EXPECT_EQ(count, ImageList_GetImageCount(shared)) << "the process's icon list is not destroyed with the pane";
}

} // namespace
