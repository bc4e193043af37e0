// Decoding of the encoded words of message headers ("=?charset?B?...?=" and "=?charset?Q?...?=") for display.
#pragma once
#include "framework/FrameworkCore.h"

// The header text with every encoded word replaced by its text; white space between two encoded words is
// dropped. A word that is malformed, names a charset without a code page, or whose bytes are not valid in it
// stays as written.
CString DecodeEncodedWords(const CString& text);

// The Windows code page of a MIME charset name (any letter case, an RFC 2231 language suffix allowed), or 0.
UINT CodePageOfCharset(const CString& charset);
