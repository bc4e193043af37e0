// The preview's files: attachment names, the escaped page of a raw message, the template page copy and the
// browser's download control.
#include "framework/Pch.h"
#include "app/DlgItemPriview.h"
#include "app/PreviewFiles.h"
#include "mailbox/FileSystemUtils.h"
#include "tests/TestSupport.h"
#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>
#include <mshtmdid.h>

#include <string>
#include <vector>

namespace {

// Copies the split names into a vector, in list order, so that EXPECT_EQ can compare them in one
// step. An empty list has a null head position, so the loop does not run and the result is empty.
std::vector<std::wstring> SplitNamesOf(const wchar_t* text)
{
    CStringList names;
    SplitAttachmentNames(text, names);
    std::vector<std::wstring> result;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        result.emplace_back(names.GetNext(pos).GetString());
    return result;
}

TEST(PreviewAttachmentNames, SplitAtCommasFreedOfBlanksCommasAndQuotes)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> names;
    };
    // The blank inside "b c.doc" stays, while blanks around a name go. Pieces with nothing left
    // are dropped, so "a.pdf,,b.pdf," gives two names, not four.
    const Case cases[] = {
        {L"a.pdf, \"b c.doc\"", {L"a.pdf", L"b c.doc"}},
        {L"\"a.pdf\" , \"b.txt\"", {L"a.pdf", L"b.txt"}},
        {L"one.txt", {L"one.txt"}},
        {L"", {}},
        {L" , ,", {}},
        {L"a.pdf,,b.pdf,", {L"a.pdf", L"b.pdf"}},
        // A text that begins with a comma is one name.
        {L",a.pdf,b.pdf", {L"a.pdf,b.pdf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, SplitNamesOf(c.text)) << CStringA(c.text).GetString();
}

TEST(PreviewRawMessage, MarkupCharactersBecomeCharacterReferences)
{
    struct Case {
        std::string raw;
        std::string escaped;
    };
    // An ampersand is escaped even where it already starts a reference, so "&lt;" becomes
    // "&amp;lt;" and is displayed as it was typed. The NUL case passes its length of 8 explicitly,
    // because a string built from the bare literal would end after "nul".
    const Case cases[] = {
        {"a < b > c", "a &lt; b &gt; c"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"say \"hi\" and 'bye'", "say &quot;hi&quot; and &#39;bye&#39;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&lt; stays text", "&amp;lt; stays text"},
        {"<img src=\"http://x/y.png\">", "&lt;img src=&quot;http://x/y.png&quot;&gt;"},
        {"plain\r\n\xC3\xA9t\xC3\xA9", "plain\r\n\xC3\xA9t\xC3\xA9"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
    };
    for (const Case& c : cases) {
        // The leading "x" shows that the escaped text is appended and that what the string held
        // before is kept.
        std::string out = "x";
        AppendEscapedHtml(c.raw.data(), c.raw.size(), out);
        EXPECT_EQ("x" + c.escaped, out) << c.raw;
    }
}

class PreviewPageTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = lxtest::FreshScratchDir("preview-page").c_str(); }
    CString m_dir;
};

TEST_F(PreviewPageTest, RawMessagePageHoldsTheEscapedMessageInsideOnePreBlock)
{
    // Past one read block, with markup across the block boundary.
    std::string message = "Subject: <b>hi</b>\r\n\r\n";
    // The first line takes 22 bytes, so 65511 fill characters bring the message to 65533. The
    // script tag then has "<sc" before offset 65536 and "ript>" after it.
    message += std::string(65536 - message.size() - 3, 'x') + "<script>alert('x')</script>\r\n";
    const CString eml = exporttest::WriteFileBytes(m_dir + L"\\m.eml", message);
    const CString page = m_dir + L"\\m.eml.html";
    ASSERT_TRUE(WriteRawMessagePage(eml, page));
    const std::string html = exporttest::ReadFileBytes(page);
    // The expected body is escaped in one call over the whole message, so the page must not differ
    // from it wherever the file was cut while reading.
    std::string body;
    AppendEscapedHtml(message.data(), message.size(), body);
    const std::string head = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head>\r\n<body><pre>";
    EXPECT_EQ(head + body + "</pre></body></html>\r\n", html);
    // The expected text comes from AppendEscapedHtml too, so a mistake there would pass the
    // comparison above. These two searches do not depend on it.
    EXPECT_EQ(std::string::npos, html.find("<script")) << "no markup of the message survives";
    EXPECT_EQ(std::string::npos, html.find("<b>"));
}

TEST_F(PreviewPageTest, MissingMessageWritesNoPage)
{
    // A failed call must report FALSE and also leave no empty page behind.
    const CString page = m_dir + L"\\none.eml.html";
    EXPECT_FALSE(WriteRawMessagePage(m_dir + L"\\none.eml", page));
    EXPECT_FALSE(exporttest::FileExists(page));
}

TEST_F(PreviewPageTest, TemplatePageIsAFreshCopyAndThePreviewFolderHoldsNothingElse)
{
    // This test works in the preview folder under GetTempFolder(), not in m_dir, so it removes
    // that folder itself at the end.
    const CString folder = MakePreviewPath(FALSE);
    EXPECT_EQ(GetTempFolder() + L"\\MBOXMPreview", folder);
    exporttest::WriteFileBytes(folder + L"\\old.eml", "old");
    const CString page = MakePreviewPath(TRUE);
    EXPECT_EQ(0, page.Find(folder + L"\\{"));
    // Find returns the first match, so this holds only if the name ends in the five characters of
    // ".html" and has them nowhere earlier.
    EXPECT_EQ(page.GetLength() - 5, page.Find(L".html"));
    EXPECT_FALSE(exporttest::FileExists(folder + L"\\old.eml")) << "the folder is emptied first";
    // The contents are compared only where the template is present; without it just the page's
    // name and the emptied folder are checked.
    if (exporttest::FileExists(GetPreviewTemplatePath())) {
        EXPECT_EQ(exporttest::ReadFileBytes(GetPreviewTemplatePath()), exporttest::ReadFileBytes(page));
    }
    // The banner must be in the folder exactly when a banner path is known, so both a missing and
    // an unexpected copy fail.
    EXPECT_EQ(!GetBannerPicturePath().IsEmpty(), exporttest::FileExists(folder + L"\\QuillmarBaner.png"));
    // Each call empties the folder and makes a new name, so a page path is good only until the
    // next call with TRUE.
    const CString second = MakePreviewPath(TRUE);
    EXPECT_NE(page, second);
    EXPECT_FALSE(exporttest::FileExists(page)) << "the earlier page is gone";
    RemovePreviewFolder();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder));
}

TEST(PreviewBrowser, DownloadControlRunsNoActiveContentAndLoadsPicturesOnlyForTheTemplatePage)
{
    const LONG forbidden = DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS |
                           DLCTL_NO_FRAMEDOWNLOAD;
    struct Case {
        BOOL templatePage;
        bool pictures;
    };
    for (const Case& c : {Case{FALSE, false}, Case{TRUE, true}}) {
        const LONG flags = CWebBrowser2::DownloadControlFlags(c.templatePage);
        // Masking and comparing with the whole mask requires every one of the five bits; a test
        // for nonzero would pass with a single one.
        EXPECT_EQ(forbidden, flags & forbidden) << c.templatePage;
        EXPECT_EQ(c.pictures, (flags & DLCTL_DLIMAGES) != 0) << c.templatePage;
        EXPECT_EQ(0, flags & (DLCTL_VIDEOS | DLCTL_BGSOUNDS)) << c.templatePage;
    }
}

TEST(PreviewBrowser, RightButtonPressesNeverReachTheBrowser)
{
    CWebBrowser2 browser;
    struct Case {
        UINT message;
        BOOL swallowed;
    };
    const Case cases[] = {{WM_RBUTTONDOWN, TRUE}, {WM_RBUTTONDBLCLK, TRUE}, {WM_LBUTTONDOWN, FALSE},
                          {WM_KEYDOWN, FALSE}};
    for (const Case& c : cases) {
        // The message is zeroed and has no window, so the answer can depend only on the message
        // number. TRUE from PreTranslateMessage means the message is handled and is not dispatched
        // further.
        MSG msg = {};
        msg.message = c.message;
        EXPECT_EQ(c.swallowed, browser.PreTranslateMessage(&msg)) << c.message;
    }
}

} // namespace
