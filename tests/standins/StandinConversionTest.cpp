// The temporary-store conversions: HTML body of an imported .eml, and .msg compound files.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

#include "tests/TestSupport.h"

using namespace standintest;

namespace {

// Drives message import, HTML conversion and compound-file output through DISPID calls and
// compares the results with exact text and bytes. SetUp opens a scratch store, Imported adds a
// note to it and loads a fixture file, and the tests then ask that note for its HtmlBody or have
// SaveAs write it out. Written files are opened again with the platform's structured storage
// functions, so the check does not rest on the code that wrote them.
class StandinConversionTest : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        scratch_ = OpenScratchFolder(Root() + L"\\tmp.pst");
    }

    // A failed import is recorded with EXPECT, so the note is returned all the same and the
    // calling test goes on.
    Disp Imported(const char* fixture, int type)
    {
        Disp message = CallObj(scratch_.items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
        Outcome out;
        Method(message.get(), id::Import, {Str(lxtest::DataPath(fixture).c_str()), Int(type)}, out);
        EXPECT_TRUE(out.ok());
        return message;
    }

    // A stream that cannot be opened gives "<missing>", which keeps it apart from an empty stream,
    // whose result is an empty string.
    static std::string ReadStream(IStorage* storage, const std::wstring& name)
    {
        IStream* stream = nullptr;
        std::string bytes;
        if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            return "<missing>";
        char buf[4096];
        ULONG got = 0;
        // A read at the end of the stream succeeds with a count of zero, so the count has to end
        // the loop, not the result code.
        while (SUCCEEDED(stream->Read(buf, sizeof(buf), &got)) && got > 0)
            bytes.append(buf, got);
        stream->Release();
        return bytes;
    }

    // The raw bytes of the text without a terminator, two for each wchar_t on Windows: the 8
    // characters of "IPM.Note" become 16 bytes.
    static std::string Utf16(const std::wstring& text)
    {
        return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    }

    ScratchFolder scratch_;
};

TEST_F(StandinConversionTest, HtmlBody_DecodesHtmlPart_OrEscapesPlainText)
{
    Disp multipart = Imported("standins/multipart-qp-html.eml", 1030);
    EXPECT_EQ(GetInt(multipart.get(), id::ProbeValue), 0);
    EXPECT_EQ(GetText(multipart.get(), id::HtmlBody), L"<p>Caf\u00e9 <b>bold</b></p> tail\n");
    Disp plain = Imported("standins/mbox-plain.eml", 1030);
    EXPECT_EQ(GetText(plain.get(), id::HtmlBody),
              L"<pre>Line one &lt;b&gt;not bold&lt;/b&gt; &amp; more\r\nLine two\r\n</pre>");
}

TEST_F(StandinConversionTest, SaveAs_WritesCompoundFile_WithClassSubjectBodyAndMime)
{
    // Suffix and encoding change together: type 9 must give 001F streams in UTF-16, type 3 must
    // give 001E streams with one byte per character.
    struct Case
    {
        int type;
        const wchar_t* suffix;
        bool unicode;
    } cases[] = {{9, L"001F", true}, {3, L"001E", false}};
    for (const auto& c : cases) {
        Disp message = Imported("standins/mbox-plain.eml", 1024);
        Outcome out;
        Method(message.get(), id::MessageSave, {}, out);
        std::wstring path = Root() + L"\\out" + std::to_wstring(c.type) + L".msg";
        Method(message.get(), id::SaveAs, {Str(path.c_str()), Int(c.type)}, out);
        ASSERT_TRUE(out.ok()) << out.hr;
        // The note is discarded before the file is opened, so the checks below see what SaveAs
        // left on disk by itself.
        Method(message.get(), id::Discard, {Int(0)}, out);
        EXPECT_TRUE(out.ok());

        EXPECT_EQ(StgIsStorageFile(path.c_str()), S_OK);
        IStorage* storage = nullptr;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage), S_OK);
        // The narrow branch cuts each wchar_t down to one char, which is exact for the ASCII texts
        // compared here but not for accented ones.
        auto text = [&](const std::wstring& value) { return c.unicode ? Utf16(value) : std::string(value.begin(), value.end()); };
        EXPECT_EQ(ReadStream(storage, std::wstring(STANDIN_MSG_CLASS_STREAM) + c.suffix), text(L"IPM.Note"));
        EXPECT_EQ(ReadStream(storage, std::wstring(STANDIN_MSG_SUBJECT_STREAM) + c.suffix), text(L"Plain hello"));
        EXPECT_EQ(ReadStream(storage, std::wstring(STANDIN_MSG_BODY_STREAM) + c.suffix),
                  text(L"Line one <b>not bold</b> & more\r\nLine two\r\n"));
        std::string mime = ReadStream(storage, STANDIN_MSG_MIME_STREAM);
        // rfind with position 0 can match at the start alone, so this is a prefix test: the mbox
        // "From " line is still at the top of the stored mail.
        EXPECT_EQ(mime.rfind("From sender@example.com", 0), 0u);
        storage->Release();
    }
}

TEST_F(StandinConversionTest, SaveAs_RaisesWhenTheFolderIsMissing_OrTheTypeIsUnknown)
{
    Disp message = Imported("standins/mbox-plain.eml", 1024);
    Outcome out;
    Method(message.get(), id::SaveAs, {Str((Root() + L"\\missing\\x.msg").c_str()), Int(9)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_FALSE(out.description.empty());
    EXPECT_EQ(out.code, DISP_E_EXCEPTION) << "a failure without a code of its own";
    // The folder exists this time, so the type 5 is what makes the call fail.
    Method(message.get(), id::SaveAs, {Str((Root() + L"\\x.msg").c_str()), Int(5)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
}

TEST_F(StandinConversionTest, OnAFullDiskSaveAndSaveAsRaiseWithTheDiskFullCode)
{
    // The scratch store was opened in SetUp, before space runs out; adding and importing the note
    // must still work with none left.
    Api().SetOption(L"DiskSpace", L"0");
    Disp message = Imported("standins/mbox-plain.eml", 1024);
    Outcome out;
    Method(message.get(), id::MessageSave, {}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"The message could not be saved.");
    // Save and SaveAs report a full disk differently: this is the Win32 error as an HRESULT,
    // 0x80070070, while SaveAs below gives the storage code 0x80030070.
    EXPECT_EQ(out.code, HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    const std::wstring path = Root() + L"\\full.msg";
    Method(message.get(), id::SaveAs, {Str(path.c_str()), Int(9)}, out);
    EXPECT_EQ(out.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(out.description, L"The file \"" + path + L"\" could not be written.");
    EXPECT_EQ(out.code, STG_E_MEDIUMFULL);
    // A failed SaveAs must leave no partial file behind.
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);

    Api().SetOption(L"DiskSpace", L"1");
    // The same note and path work once there is space, so the two failures have not spoiled the
    // message object.
    Method(message.get(), id::SaveAs, {Str(path.c_str()), Int(9)}, out);
    EXPECT_TRUE(out.ok()) << out.hr;
}

TEST_F(StandinConversionTest, StandardFolder6_IsCreatedOnceUnderTheMessageRoot)
{
    Disp again = CallObj(scratch_.store.get(), id::StandardFolder, {Int(6)});
    EXPECT_EQ(GetText(again.get(), id::FolderName), L"Inbox");
    std::wstring tree = StoreTree(Root() + L"\\tmp.pst");
    // find and rfind agree when the name stands in the tree once; a second Inbox would move rfind
    // further on.
    EXPECT_EQ(tree.find(L"Inbox"), tree.rfind(L"Inbox")) << tree.c_str();
}

} // namespace
