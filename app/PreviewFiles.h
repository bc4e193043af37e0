// The preview folder and its files: the template page, attachment name lists and the raw-message page.
#pragma once
#include "framework/FrameworkCore.h"

#include <string>

// "\MBOXMPreview" in the user's temp folder.
CString GetPreviewFolder();
// Empties and remakes the preview folder; with the page flag it also copies the template page (and the banner
// picture beside it) to a new name there and returns that page, else it returns the folder.
CString MakePreviewPath(BOOL page);
// Removes the preview folder with everything in it.
void RemovePreviewFolder();
// The template page beside the program.
CString GetPreviewTemplatePath();
// The banner picture beside the program; empty when it is missing.
CString GetBannerPicturePath();

// Splits a message's attachment names at commas, each name freed of blanks, commas and double quotes.
void SplitAttachmentNames(CString text, CStringList& names);

// Appends the bytes with &, <, >, " and ' written as character references; other bytes pass unchanged.
void AppendEscapedHtml(const char* bytes, size_t length, std::string& out);
// Writes a page that shows the message file's bytes as plain text in a <pre> block; false when the
// message cannot be read or the page cannot be written (no page is left then).
bool WriteRawMessagePage(const CString& messagePath, const CString& pagePath);
