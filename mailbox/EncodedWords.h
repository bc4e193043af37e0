// Decoding of the encoded words of message headers ("=?charset?B?...?=" and "=?charset?Q?...?=") for display.
#pragma once
#include "framework/FrameworkCore.h"
#include <string>

// The header text with every encoded word replaced by its text; white space between two encoded words is
// dropped. A word that is malformed, names a charset without a code page, or whose bytes are not valid in it
// stays as written.
CString DecodeEncodedWords(const CString& text);

// The Windows code page of a MIME charset name (any letter case, an RFC 2231 language suffix allowed), or 0.
UINT CodePageOfCharset(const CString& charset);

// Bytes to text in the code page; false when the code page is missing or the bytes are not valid in it.
bool BytesToText(UINT codePage, const std::string& bytes, CString& text);

// The value of a hexadecimal digit, or -1.
int HexDigitValue(wchar_t c);

// Whether the character is a bidirectional control, which changes the order text is shown in without being seen:
// the marks U+061C, U+200E and U+200F, the embeddings and overrides U+202A to U+202E and the isolates U+2066 to
// U+2069.
bool IsBidiControl(wchar_t c);
// The text without control characters (below U+0020, NUL among them) and bidirectional controls: a name as shown.
CString WithoutHiddenCharacters(const CString& text);
