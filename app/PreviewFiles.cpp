// The preview folder, the template page copy, attachment names and the page that shows a raw message.
#include "framework/Pch.h"
#include "app/PreviewFiles.h"

#include "framework/FileHandle.h"
#include "mailbox/FileSystemUtils.h"

namespace {

// Prepares a temp folder for message previews and writes the pages shown from it, either a copy of
// the template or a raw message as escaped text. MakePreviewPath clears the folder each time, so
// paths it returned earlier must not be used after another call. A raw message passes in blocks
// through AppendEscapedHtml to the page, and the first failed read or write ends the job and
// removes the page. Splitting attachment names works on text alone and touches no file.
const wchar_t kPreviewFolderName[] = L"\\MBOXMPreview";
const wchar_t kPreviewTemplateName[] = L"PriviewMBOXConverte.html";
const wchar_t kBannerPictureName[] = L"QuillmarBaner.png";

const char kPageHead[] = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head>\r\n<body>";
const char kPageTail[] = "</body></html>\r\n";

bool WritePreviewBytes(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    // A write that succeeds but stores fewer bytes than asked counts as a failure.
    return bytes.empty() ||
           (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size());
}

// Copies the message into the page block by block, so memory stays bounded whatever its size.
bool CopyEscapedMessage(HANDLE source, HANDLE page)
{
    static const DWORD kBlock = 65536;
    std::string block(kBlock, '\0');
    // Reused for each block. The longest reference has 6 characters, so a full block grows to at
    // most 65536 * 6 = 393216 bytes, which fits the DWORD length of one write.
    std::string escaped;
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(source, &block[0], kBlock, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        escaped.clear();
        AppendEscapedHtml(block.data(), read, escaped);
        if (!WritePreviewBytes(page, escaped))
            return false;
    }
}

CString TrimAttachmentName(CString name)
{
    // Quotes go last, once the blanks and commas around them are gone; blanks inside the quotes
    // therefore stay part of the name.
    name.Trim();
    name.Trim(L',');
    name.Trim();
    name.Trim(L'"');
    return name;
}

} // namespace

CString GetPreviewFolder()
{
    return GetTempFolder() + kPreviewFolderName;
}

CString GetPreviewTemplatePath()
{
    return GetProgramFolder() + L"\\" + kPreviewTemplateName;
}

CString GetBannerPicturePath()
{
    const CString path = GetProgramFolder() + L"\\" + kBannerPictureName;
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? path : CString();
}

CString MakePreviewPath(BOOL page)
{
    const CString folder = GetPreviewFolder();
    DeleteFolderTree(folder);
    CreateSafeLastFolder(folder);
    if (!page)
        return folder;
    const CString pagePath = folder + L"\\" + MakeGuidText() + L".html";
    ::CopyFileW(GetPreviewTemplatePath(), pagePath, FALSE);
    const CString banner = GetBannerPicturePath();
    if (!banner.IsEmpty())
        ::CopyFileW(banner, folder + L"\\" + kBannerPictureName, FALSE);
    return pagePath;
}

void RemovePreviewFolder()
{
    DeleteFolderTree(GetPreviewFolder());
}

void SplitAttachmentNames(CString text, CStringList& names)
{
    for (int comma = text.Find(L','); comma > 0; comma = text.Find(L',')) {
        const CString name = TrimAttachmentName(text.Left(comma));
        if (!name.IsEmpty())
            names.AddTail(name);
        // Mid keeps the comma and Trim then drops it with its neighbours: "a.txt,,b.txt" is cut at
        // 5, leaving ",,b.txt" and then "b.txt".
        text = text.Mid(comma);
        text.Trim(L',');
    }
    const CString last = TrimAttachmentName(text);
    if (!last.IsEmpty())
        names.AddTail(last);
}

void AppendEscapedHtml(const char* bytes, size_t length, std::string& out)
{
    out.reserve(out.size() + length);
    for (size_t i = 0; i < length; ++i) {
        // One pass over the source bytes keeps the ampersands of new references from being escaped
        // again: "a&b" grows from 3 bytes to 7.
        switch (bytes[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += bytes[i]; break;
        }
    }
}

bool WriteRawMessagePage(const CString& messagePath, const CString& pagePath)
{
    // The message is opened before the page, so an unreadable message leaves a page already at
    // that path untouched.
    CFileHandle source(::CreateFileW(messagePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!source.IsOpen())
        return false;
    bool written = false;
    {
        CFileHandle page(
            ::CreateFileW(pagePath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!page.IsOpen())
            return false;
        written = WritePreviewBytes(page.Get(), std::string(kPageHead) + "<pre>") &&
                  CopyEscapedMessage(source.Get(), page.Get()) &&
                  WritePreviewBytes(page.Get(), std::string("</pre>") + kPageTail);
    }
    // The page handle's scope has ended by now; it was opened without sharing, so deleting while
    // it was open would fail.
    if (!written)
        ::DeleteFileW(pagePath);
    return written;
}
