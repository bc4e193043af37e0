// How the stand-in reads imported mail: subjects in any charset the platform knows, HTML in nested parts.
#include "tests/standins/StandinDispids.h"
#include "tests/standins/StandinTestSupport.h"

using namespace standintest;

namespace {

// Checks how imported mail is parsed, from message texts written in the tests themselves. Imported
// writes the bytes to a new .eml file and loads it into a note; the result is then read either as
// the note's HtmlBody or, through SavedSubject, from the .ini file that saving the note produces.
// Table rows vary one point at a time, such as charset, nesting or header folding. SavedSubject
// works out the .ini name from its own count of saves, so saving notes of this store elsewhere in
// a test would put it out of step.
class StandinMimeTest : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        scratch_ = OpenScratchFolder(Root() + L"\\mime.pst");
    }

    // A new message imported from these bytes.
    Disp Imported(const std::string& bytes)
    {
        // A new number for each import, starting with m1.eml, keeps the files of one test apart.
        std::wstring path = Root() + L"\\m" + std::to_wstring(++count_) + L".eml";
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD put = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
        // The file was opened with share mode 0, so Import could not open it until this handle is
        // closed.
        CloseHandle(h);
        Disp message = CallObj(scratch_.items.get(), id::ItemsAdd, {Str(L"IPM.NOTE")});
        Outcome out;
        Method(message.get(), id::Import, {Str(path.c_str()), Int(1024)}, out);
        EXPECT_TRUE(out.ok());
        return message;
    }

    // The subject the stand-in records when it saves a message with this Subject line.
    std::wstring SavedSubject(const std::string& subjectLine)
    {
        Disp message = Imported("From: a@example.com\r\nSubject: " + subjectLine + "\r\n\r\nBody\r\n");
        Outcome out;
        Method(message.get(), id::MessageSave, {}, out);
        EXPECT_TRUE(out.ok());
        // The scratch folder's items are saved in this Inbox, which is where the .ini file is
        // looked for.
        std::wstring dir = FolderDir(Root() + L"\\mime.pst", L"Top of Personal Folders/Inbox");
        wchar_t name[32];
        // Saved messages are numbered from 1 in six digits, so the first call reads m000001.ini
        // and the second m000002.ini.
        swprintf(name, 32, L"\\m%06d.ini", ++saved_);
        return ReadIni(dir + name, L"Message", L"Subject");
    }

    ScratchFolder scratch_;
    // Counts imports and names the .eml files.
    int count_ = 0;
    // Counts saves, not imports: a note that is imported and not saved takes no number in the
    // store.
    int saved_ = 0;
};

TEST_F(StandinMimeTest, EncodedWordSubjects_DecodeInTheCharsetTheyName)
{
    // The rows mix B and Q encoding, upper and lower case and the alias cp1251. In the second row
    // the six bytes F0 D2 C9 D7 C5 D4 become six Cyrillic letters; the koi8-u row has U+0456,
    // which KOI8-R lacks; and the us-ascii row shows that an underscore in Q encoding means a
    // space.
    struct Case
    {
        const char* encoded;
        const wchar_t* subject;
    } cases[] = {
        {"=?KOI8-R?B?8NLJ18XUIM3J0g==?=", L"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440"},
        {"=?koi8-r?Q?=F0=D2=C9=D7=C5=D4?=", L"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"=?koi8-u?B?8NLJ16bU?=", L"\u041f\u0440\u0438\u0432\u0456\u0442"},
        {"=?ISO-8859-2?B?WmG/87PmIGfqtmyx?=", L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105"},
        {"=?iso-8859-7?B?yuHr5+zd8eE=?=", L"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1"},
        {"=?windows-1251?B?zvL3uPI=?=", L"\u041e\u0442\u0447\u0451\u0442"},
        {"=?cp1251?B?zvL3uPI=?=", L"\u041e\u0442\u0447\u0451\u0442"},
        {"=?Windows-1250?B?UPjtbGmaIJ5sdZ1vdehr/Q==?=", L"P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd"},
        {"=?ISO-2022-JP?B?GyRCMnE1RCROTT1EahsoQg==?=", L"\u4f1a\u8b70\u306e\u4e88\u5b9a"},
        {"=?Shift_JIS?B?ie+LYw==?=", L"\u4f1a\u8b70"},
        {"=?EUC-KR?B?vsiz58fPvLy/5A==?=", L"\uc548\ub155\ud558\uc138\uc694"},
        {"=?GB2312?B?xOO6ww==?=", L"\u4f60\u597d"},
        {"=?Big5?B?p0Gmbg==?=", L"\u4f60\u597d"},
        {"=?us-ascii?Q?plain_text?=", L"plain text"},
        {"=?UTF-8?B?Q2Fmw6k=?=", L"Caf\u00e9"},
    };
    // All rows are saved in the same folder, one .ini file each; the encoded text labels a
    // failure.
    for (const auto& c : cases)
        EXPECT_EQ(SavedSubject(c.encoded), c.subject) << c.encoded;
}

TEST_F(StandinMimeTest, TextBody_DecodesInThePartsCharset)
{
    // Two steps have to run in order: quoted-printable turns =F0 into the byte F0, and then the
    // charset of the part turns that byte into a letter.
    Disp message = Imported("From: a@example.com\r\nSubject: Body\r\nContent-Type: text/html; charset=koi8-r\r\n"
                            "Content-Transfer-Encoding: quoted-printable\r\n\r\n<p>=F0=D2=C9=D7=C5=D4</p>");
    EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"<p>\u041f\u0440\u0438\u0432\u0435\u0442</p>");
}

TEST_F(StandinMimeTest, HtmlBody_IsFoundInNestedParts)
{
    const std::string head = "From: a@example.com\r\nSubject: Nested\r\nMIME-Version: 1.0\r\n";
    // Ends with a line break, so that a delimiter of the enclosing part can be appended and still
    // begin its own line.
    const std::string alternative = "Content-Type: multipart/alternative; boundary=\"inner\"\r\n\r\n"
                                    "--inner\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
                                    "--inner\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--inner--\r\n";
    // The hard row is the one whose inner boundary begins with the outer one: "--outer--alt"
    // starts with "--outer--", so comparing prefixes would take it for the end of the outer part.
    // The last rows allow blanks after a delimiter and let the end of the message close parts that
    // are still open.
    struct Case
    {
        const char* what;
        std::string message;
    } cases[] = {
        {"mixed holding alternative",
         head + "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n--outer\r\n" + alternative +
             "--outer\r\nContent-Type: application/pdf\r\n\r\nPDF\r\n--outer--\r\n"},
        {"mixed, related, alternative",
         head + "Content-Type: multipart/mixed; boundary=\"a\"\r\n\r\n--a\r\n"
                "Content-Type: multipart/related;\r\n\ttype=\"multipart/alternative\"; boundary=\"b\"\r\n\r\n"
                "--b\r\n" + alternative + "--b\r\nContent-Type: image/png\r\n\r\nPNG\r\n--b--\r\n--a--\r\n"},
        {"inner boundary begins with the outer one",
         head + "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n--outer\r\n"
                "Content-Type: multipart/alternative; boundary=\"outer--alt\"\r\n\r\n"
                "--outer--alt\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
                "--outer--alt\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--outer--alt--\r\n--outer--\r\n"},
        {"delimiters with transport padding",
         head + "Content-Type: multipart/mixed; boundary=outer\r\n\r\n--outer  \r\n" + alternative + "--outer-- \r\n"},
        {"message cut before its close delimiter",
         head + "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n--outer\r\n"
                "Content-Type: text/plain\r\n\r\nfirst\r\n--outer\r\n" + alternative},
    };
    for (const auto& c : cases) {
        Disp message = Imported(c.message);
        // Every row holds the same HTML part, so one expected text serves them all; the line break
        // before the next delimiter stays in it.
        EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"<p>html</p>\r\n") << c.what;
    }
}

TEST_F(StandinMimeTest, ContentType_FoldedBeforeItsBoundary_StillSplitsTheParts)
{
    const std::string parts = "--b1\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
                              "--b1\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--b1--\r\n";
    // The rows fold the header between parameters, straight after the colon, and on either side of
    // the equals sign, with a space or a tab. Each ends with its own line break because another
    // header follows.
    const char* const contentTypes[] = {
        "Content-Type: multipart/alternative;\r\n boundary=\"b1\"\r\n",
        "Content-Type: multipart/alternative;\r\n\tboundary=b1\r\n",
        "Content-Type: multipart/alternative;\r\n\tcharset=us-ascii;\r\n\tboundary=\"b1\"\r\n",
        "Content-Type:\r\n multipart/alternative;\r\n boundary=\"b1\"\r\n",
        "Content-Type: multipart/alternative; boundary=\r\n \"b1\"\r\n",
        "Content-Type: multipart/alternative; boundary=\r\n\tb1\r\n",
        "Content-Type: multipart/alternative;\r\n boundary =\r\n \"b1\"\r\n",
        "Content-Type: multipart/alternative; boundary\r\n =\"b1\"\r\n",
    };
    for (const char* contentType : contentTypes) {
        // MIME-Version comes right after the folded header, so joining the lines must stop at a
        // line that does not begin with a blank.
        Disp message = Imported(std::string("From: a@example.com\r\nSubject: Folded\r\n") + contentType +
                                "MIME-Version: 1.0\r\n\r\n" + parts);
        EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"<p>html</p>\r\n") << contentType;
    }
}

TEST_F(StandinMimeTest, Gb18030FourByteSequences_AreDecoded)
{
    // Characters outside GBK take four bytes in GB18030; without the platform's code page the stand-in reads them.
    struct Case {
        // In the first row the offsets of 95 32 82 36 from 90 30 81 30 are 5, 2, 1 and 6, giving
        // 5*12600 + 2*1260 + 1*10 + 6 = 65536; added to U+10000 that is U+20000. The row for 81 30
        // 81 30 is the start of the four-byte range. Where wchar_t has 16 bits, characters above
        // U+FFFF are expected as surrogate pairs.
        const char* encoded;
        const wchar_t* subject;
    } cases[] = {
        {"=?GB18030?B?lTKCNg==?=", L"\U00020000"},             // 95 32 82 36
        {"=?GB18030?B?4zKaNQ==?=", L"\U0010FFFF"},             // E3 32 9A 35
        {"=?GB18030?B?gjfPNQ==?=", L"\uac00"},                 // 82 37 CF 35: Hangul
        {"=?GB18030?B?gTCBMA==?=", L"\u0080"},                 // 81 30 81 30
        {"=?GB18030?B?gTDTMA==?=", L"\u0452"},                 // 81 30 D3 30
        {"=?GB18030?B?hDGkOQ==?=", L"\uffff"},                 // 84 31 A4 39
        {"=?GB18030?B?YcTjlTKCNmI=?=", L"a\u4f60\U00020000b"}, // a, GBK, four bytes, b
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedSubject(c.encoded), c.subject) << c.encoded;
    // Bodies must take the same decoding as subjects; here a two-byte character is followed
    // directly by a four-byte one.
    Disp message = Imported("From: a@example.com\r\nSubject: Body\r\nContent-Type: text/html; charset=gb18030\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\nxOOVMoI2\r\n");
    EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"\u4f60\U00020000");
}

TEST_F(StandinMimeTest, BareTextContentType_IsReadAsPlainText)
{
    // A type without a subtype counts as plain text in either case of letters; the full
    // "text/plain" is there for comparison.
    const char* const contentTypes[] = {"text", "TEXT; charset=us-ascii", "text/plain"};
    for (const char* contentType : contentTypes) {
        Disp message = Imported(std::string("From: a@example.com\r\nSubject: Bare\r\nContent-Type: ") + contentType +
                                "\r\n\r\nplain <body>\r\n");
        // The escaped text inside <pre> proves the plain-text path, since an HTML part would come
        // back with <body> as it stands.
        EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"<pre>plain &lt;body&gt;\r\n</pre>") << contentType;
    }
}

TEST_F(StandinMimeTest, Gb18030Text_StaysChinese)
{
    // Two-byte GB18030 sequences are GBK's; Wine has only the latter code page.
    EXPECT_EQ(SavedSubject("=?GB18030?B?xOO6ww==?="), L"\u4f60\u597d");
    // The charset is in quotes here, which must be taken off before the name is looked up.
    Disp message = Imported("From: a@example.com\r\nSubject: Body\r\nContent-Type: text/html; charset=\"gb18030\"\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\nxOO6ww==\r\n");
    EXPECT_EQ(GetText(message.get(), id::HtmlBody), L"\u4f60\u597d");
}

} // namespace
