// Text of mail bytes in a named charset, the way the platform's MIME layer decodes it.
#pragma once
#include <windows.h>
#include <string>

namespace standin {

// The code page a MIME charset name stands for: the platform's charset database
// (HKCR\MIME\Database\Charset, aliases followed), else a table of names that database may lack,
// else a "cpNNN"/"windows-NNN"/"ibmNNN" number; 0 when the name is unknown.
UINT CodePageOfCharset(const std::string& charset);

// The bytes as text in that code page; false when the platform cannot convert them.
bool DecodeCodePage(const std::string& bytes, UINT codePage, std::wstring& text);

} // namespace standin
