// Decoding the encoded words of header texts for display.
#include "framework/Pch.h"
#include "mailbox/EncodedWords.h"

#include <gtest/gtest.h>

#include <string>

TEST(EncodedWords, DecodesWordsAndLeavesMalformedOnesAsWritten)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        const wchar_t* expected;
    };
    // Blanks between two words go only when both decode: an unknown charset before a good word
    // keeps the blank. The blank in "a_" is encoded text and stays. A character may be split over
    // two words of one charset, so their bytes have to be joined before conversion. A word that
    // cannot be decoded is returned as written and does not spoil its neighbours. The literal of
    // the last case is cut in two so that its question marks and equals sign do not form a
    // trigraph.
    const Case cases[] = {
        {L"plain text", L"Hello world", L"Hello world"},
        {L"B, UTF-8", L"=?UTF-8?B?w6l0w6k=?=", L"\u00e9t\u00e9"},
        {L"B without padding", L"=?utf-8?b?w6l0w6k?=", L"\u00e9t\u00e9"},
        {L"Q, ISO-8859-1, underscore is a blank", L"=?ISO-8859-1?Q?Caf=E9_cr=E8me?=", L"Caf\u00e9 cr\u00e8me"},
        {L"Q, lower-case hex", L"=?iso-8859-1?q?caf=e9?=", L"caf\u00e9"},
        {L"windows-1251", L"=?windows-1251?B?z/Do4uXy?=", L"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {L"KOI8-R", L"=?KOI8-R?Q?=F0=D2=C9=D7=C5=D4?=", L"\u041f\u0440\u0438\u0432\u0435\u0442"},
        {L"ISO-8859-7", L"=?ISO-8859-7?Q?=E1=E2=E3?=", L"\u03b1\u03b2\u03b3"},
        {L"Shift_JIS", L"=?Shift_JIS?B?gqCCog==?=", L"\u3042\u3044"},
        {L"GB2312", L"=?GB2312?B?xOO6ww==?=", L"\u4f60\u597d"},
        {L"Big5", L"=?big5?B?p0Gmbg==?=", L"\u4f60\u597d"},
        {L"EUC-KR", L"=?EUC-KR?B?vsiz5w==?=", L"\uc548\ub155"},
        {L"cp850 by number", L"=?cp850?Q?=82?=", L"\u00e9"},
        {L"language after the charset", L"=?UTF-8*en?Q?caf=C3=A9?=", L"caf\u00e9"},
        {L"text around a word stays", L"Re: =?UTF-8?Q?caf=C3=A9?= and more", L"Re: caf\u00e9 and more"},
        {L"blanks between words are dropped", L"=?UTF-8?Q?a?= =?UTF-8?Q?b?=", L"ab"},
        {L"a folded line between words is dropped", L"=?UTF-8?Q?a?=\r\n\t=?UTF-8?Q?b?=", L"ab"},
        {L"words of two charsets joined too", L"=?UTF-8?Q?a?=  =?ISO-8859-1?Q?=E9?=", L"a\u00e9"},
        {L"a character split across two words", L"=?UTF-8?B?4g==?= =?UTF-8?B?gqw=?=", L"\u20ac"},
        {L"an encoded blank is kept", L"=?UTF-8?Q?a_?= =?UTF-8?Q?b?=", L"a b"},
        {L"words with text between keep it", L"=?UTF-8?Q?a?= x =?UTF-8?Q?b?=", L"a x b"},
        {L"unknown charset stays raw", L"=?x-unknown?Q?abc?=", L"=?x-unknown?Q?abc?="},
        {L"unknown encoding stays raw", L"=?UTF-8?X?abc?=", L"=?UTF-8?X?abc?="},
        {L"bad hex in Q stays raw", L"=?UTF-8?Q?caf=G9?=", L"=?UTF-8?Q?caf=G9?="},
        {L"cut hex in Q stays raw", L"=?UTF-8?Q?caf=C?=", L"=?UTF-8?Q?caf=C?="},
        {L"bad base64 stays raw", L"=?UTF-8?B?w6!0?=", L"=?UTF-8?B?w6!0?="},
        {L"invalid UTF-8 stays raw", L"=?UTF-8?B?/w==?=", L"=?UTF-8?B?/w==?="},
        {L"no end stays raw", L"=?UTF-8?Q?abc", L"=?UTF-8?Q?abc"},
        {L"blank inside stays raw", L"=?UTF-8?Q?a b?=", L"=?UTF-8?Q?a b?="},
        {L"empty charset stays raw",
         L"=?"
         L"?Q?abc?=",
         L"=?"
         L"?Q?abc?="},
        {L"raw word keeps the blank to a good one", L"=?x-unknown?Q?a?= =?UTF-8?Q?b?=", L"=?x-unknown?Q?a?= b"},
        {L"a bad word in a run leaves the others decoded", L"=?UTF-8?B?/w==?= =?UTF-8?Q?b?=", L"=?UTF-8?B?/w==?= b"},
        {L"malformed start before a good word", L"=?=?UTF-8?Q?ok?=", L"=?ok"},
        {L"empty encoded text",
         L"x=?UTF-8?Q?"
         L"?=y",
         L"xy"},
    };
    // The case name labels a failure, as many of the inputs are hard to tell apart.
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.expected), DecodeEncodedWords(c.text)) << CStringA(c.name).GetString();
}

TEST(EncodedWords, CharsetNamesGiveTheirCodePages)
{
    struct Case {
        const wchar_t* charset;
        UINT codePage;
    };
    // A code page of 0 means that the charset is not known. ISO-8859 parts map to 28590 plus the
    // part number, so part 1 gives 28591 and part 15 gives 28605, while 17 gives 0. Names with a
    // number in them, such as CP1250 and ibm866, give that number, but it has to be a usable code
    // page (99999 is not) and have no letters after it (cp12a). A language after an asterisk is
    // ignored, and upper and lower case are equal.
    const Case cases[] = {
        {L"UTF-8", CP_UTF8},     {L"us-ascii", 20127},   {L"ISO-8859-1", 28591},
        {L"iso-8859-15", 28605}, {L"ISO-8859-17", 0},    {L"windows-1252", 1252},
        {L"CP1250", 1250},       {L"ibm866", 866},       {L"koi8-u", 21866},
        {L"Shift_JIS", 932},     {L"EUC-KR", 949},       {L"big5", 950},
        {L"GB2312", 936},        {L"utf-8*de", CP_UTF8}, {L"", 0},
        {L"windows-99999", 0},   {L"x-unknown", 0},      {L"cp12a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.codePage, CodePageOfCharset(c.charset)) << CStringA(c.charset).GetString();
}

TEST(EncodedWords, StatefulJapaneseMailCharsetsAreDecoded)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // ISO-2022-JP switches character sets by escape sequences inside the text, so a byte has no
    // fixed meaning without the escapes before it. The second case has plain text on both sides of
    // the word, which must come through unchanged once the word has switched back. EUC-JP has no
    // such escapes and must give the same kana as the first case.
    const Case cases[] = {
        // ISO-2022-JP: the escape to JIS X 0208, the kana, the escape back to ASCII.
        {L"=?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?=", L"\u3053\u3093\u306b\u3061\u306f"},
        {L"Re: =?iso-2022-jp?B?GyRCRURDZhsoQg==?= san", L"Re: \u7530\u4e2d san"},
        {L"=?EUC-JP?B?pLOk86TLpMGkzw==?=", L"\u3053\u3093\u306b\u3061\u306f"},
    };
    // Both sides are compared as std::wstring, and the encoded input is the label of a failed
    // case.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.expected), std::wstring(DecodeEncodedWords(c.text).GetString()))
            << CStringA(c.text).GetString();
    EXPECT_EQ(50220u, CodePageOfCharset(L"ISO-2022-JP"));
}
