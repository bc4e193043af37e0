// CString and CStringA: formatting, searching, editing, trimming, tokens and ANSI conversion.
#include "framework/Pch.h"
#include <gtest/gtest.h>

TEST(String, FormatsWithWideStringsForPercentS)
{
    CString name(L"mailbox");
    CString s;
    // In a wide format %s takes a wide string and %S a narrow one. The CString is cast because a
    // variable argument list does no conversion by itself.
    s.Format(L"%s has %d items (%.1f%%) %S %c", static_cast<LPCWSTR>(name), 42, 12.5, "narrow", L'x');
    EXPECT_STREQ(L"mailbox has 42 items (12.5%) narrow x", s);
    // AppendFormat keeps the existing text. %I64d is needed for the last number, which does not
    // fit in 32 bits.
    s.AppendFormat(L"|%05d|%-3s|%I64d", 7, L"a", 1234567890123LL);
    EXPECT_STREQ(L"mailbox has 42 items (12.5%) narrow x|00007|a  |1234567890123", s);
}

TEST(String, FormatsLongOutput)
{
    CString big(L'z', 5000);
    CString s;
    // The result is 5000 characters and two brackets, so the closing one is at index 5001. Long
    // output must arrive uncut.
    s.Format(L"[%s]", big.GetString());
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ(L']', s[5001]);
}

TEST(String, FindsCharactersAndSubstrings)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* sub;
        int start;
        int expected;
    };
    // The result counts from the start of the text, not from the search start. An empty pattern
    // matches where the search begins, while a start at or past the end finds no character.
    const Case cases[] = {
        {L"From: a@b", L"a@", 0, 6},
        {L"abcabc", L"bc", 2, 4},
        {L"abc", L"x", 0, -1},
        {L"abc", L"c", 3, -1},
        {L"abc", L"", 1, 1},
        {L"", L"a", 0, -1},
        {L"abc", L"a", 9, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CString(c.text).Find(c.sub, c.start)) << c.text << " / " << c.sub;
    CString s(L"a.b.c");
    EXPECT_EQ(1, s.Find(L'.'));
    // The search includes the start index; from 2 the next dot is at 3.
    EXPECT_EQ(3, s.Find(L'.', 2));
    EXPECT_EQ(3, s.ReverseFind(L'.'));
    // FindOneOf gives the first position that holds any character of the set, here the dot.
    EXPECT_EQ(1, s.FindOneOf(L"xy."));
    EXPECT_EQ(-1, s.FindOneOf(L"xy"));
}

TEST(String, ReplacesRemovesInsertsAndDeletes)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        int count;
        const wchar_t* expected;
    };
    // Matches do not overlap, so "aaaa" holds "aa" twice. Inserted text is not searched again;
    // otherwise replacing "ab" with "abab" would never end.
    const Case cases[] = {
        {L"a\nb\nc", L"\n", L"\r\n", 2, L"a\r\nb\r\nc"},
        {L"aaaa", L"aa", L"b", 2, L"bb"},
        {L"abc", L"x", L"y", 0, L"abc"},
        {L"abc", L"b", L"", 1, L"ac"},
        {L"abab", L"ab", L"abab", 2, L"abababab"},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << c.text;
        EXPECT_STREQ(c.expected, s) << c.text;
    }
    CString s(L"a-b-c");
    EXPECT_EQ(2, s.Replace(L'-', L'+'));
    EXPECT_EQ(2, s.Remove(L'+'));
    EXPECT_STREQ(L"abc", s);
    s.Insert(1, L"XY");
    EXPECT_STREQ(L"aXYbc", s);
    // An index past the end is brought back to the end, so the character is appended.
    s.Insert(99, L'!');
    EXPECT_STREQ(L"aXYbc!", s);
    s.Delete(1, 2);
    EXPECT_STREQ(L"abc!", s);
    // Only one character is left from index 3, so the count of 10 is cut to 1.
    s.Delete(3, 10);
    EXPECT_STREQ(L"abc", s);
}

TEST(String, TrimsWhitespaceAndCharacterSets)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* targets; // nullptr: white space
        const wchar_t* both;
        const wchar_t* left;
        const wchar_t* right;
    };
    const Case cases[] = {
        {L"  a b \t\r\n", nullptr, L"a b", L"a b \t\r\n", L"  a b"},
        {L"<<x>>", L"<>", L"x", L"x>>", L"<<x"},
        {L"   ", nullptr, L"", L"", L""},
        {L"", L"ab", L"", L"", L""},
    };
    for (const Case& c : cases) {
        // Trimming changes the string in place, so each variant works on its own copy.
        CString both(c.text), left(c.text), right(c.text);
        if (c.targets) {
            both.Trim(c.targets);
            left.TrimLeft(c.targets);
            right.TrimRight(c.targets);
        } else {
            both.Trim();
            left.TrimLeft();
            right.TrimRight();
        }
        EXPECT_STREQ(c.both, both) << c.text;
        EXPECT_STREQ(c.left, left) << c.text;
        EXPECT_STREQ(c.right, right) << c.text;
    }
}

TEST(String, TokenizesSkippingEmptyTokens)
{
    CString text(L";a;;bc; d;");
    // Tokenize reads pos as the start of the search and moves it past the token found, so the same
    // variable must go into every call.
    int pos = 0;
    const wchar_t* expected[] = {L"a", L"bc", L" d"};
    for (const wchar_t* token : expected) {
        // Leading and doubled separators are skipped, so no empty token appears. The space is not
        // in the separator set and stays in " d".
        CString t = text.Tokenize(L";", pos);
        EXPECT_STREQ(token, t);
    }
    // Tokens are never empty, so an empty result together with position -1 marks the end.
    EXPECT_TRUE(text.Tokenize(L";", pos).IsEmpty());
    EXPECT_EQ(-1, pos);

    // Without separators the rest is one token and the following call ends the loop.
    pos = 2;
    EXPECT_STREQ(L";;bc; d;", text.Tokenize(L"", pos));
    EXPECT_TRUE(text.Tokenize(L"", pos).IsEmpty());
    EXPECT_EQ(-1, pos);
}

TEST(String, TakesPartsAndSpans)
{
    CString s(L"Subject: hello");
    EXPECT_STREQ(L"Subject", s.Left(7));
    EXPECT_STREQ(L"hello", s.Right(5));
    EXPECT_STREQ(L"hello", s.Mid(9));
    EXPECT_STREQ(L"ell", s.Mid(10, 3));
    // A start past the end gives an empty string, and a count larger than the length gives the
    // whole text.
    EXPECT_STREQ(L"", s.Mid(50));
    EXPECT_STREQ(L"Subject: hello", s.Left(99));
    // The order inside the set does not matter: the span runs over S, u and b and stops at j, the
    // first character outside it.
    EXPECT_STREQ(L"Sub", s.SpanIncluding(L"Sbu"));
    EXPECT_STREQ(L"Subject", s.SpanExcluding(L":"));
}

TEST(String, ComparesAndChangesCase)
{
    CString s(L"Inbox");
    EXPECT_TRUE(s == L"Inbox");
    EXPECT_TRUE(s != L"inbox");
    EXPECT_EQ(0, s.CompareNoCase(L"INBOX"));
    EXPECT_LT(s.Compare(L"Outbox"), 0);
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    // The case changes and the reversal work in place, so they run on copies and s keeps its value
    // for the checks after them.
    EXPECT_STREQ(L"INBOX", CString(s).MakeUpper());
    EXPECT_STREQ(L"inbox", CString(s).MakeLower());
    EXPECT_STREQ(L"xobnI", CString(s).MakeReverse());
    EXPECT_STREQ(L"Inbox/Sent", s + L"/" + CString(L"Sent"));
}

TEST(String, ConvertsThroughTheAnsiCodePage)
{
    CString wide("plain text");
    EXPECT_STREQ(L"plain text", wide);
    CStringA narrow(L"plain text");
    EXPECT_STREQ("plain text", narrow);
    // Only the first three bytes are converted.
    CString fromCount("abcdef", 3);
    EXPECT_STREQ(L"abc", fromCount);
    CString round(CStringA(L"caf\x00E9"));
    EXPECT_STREQ(L"caf\x00E9", round); // the ANSI code page holds e-acute
    CStringA formatted;
    formatted.Format("%s=%d", "n", 5);
    EXPECT_STREQ("n=5", formatted);
}

TEST(String, WritesThroughBuffers)
{
    CString s;
    // The buffer is written behind the string's back, so its length is out of date until
    // ReleaseBuffer measures up to the terminator.
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"abc");
    s.ReleaseBuffer();
    EXPECT_EQ(3, s.GetLength());
    // Cuts "abc" to two characters and keeps them. The earlier pointer is no longer valid after
    // ReleaseBuffer, so it is fetched again.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(L'a', p[0]);
    s.ReleaseBuffer();
    EXPECT_STREQ(L"ab", s);
    // Reserving space raises the capacity without touching the length or the text.
    s.Preallocate(100);
    EXPECT_GE(s.GetAllocLength(), 100);
    EXPECT_STREQ(L"ab", s);
}

TEST(String, RepeatsCharactersAndCopiesIndependently)
{
    CString a(L'-', 3);
    CString b = a;
    // Whether or not the copy shares storage with a, writing to b must leave a unchanged.
    b.SetAt(0, L'+');
    EXPECT_STREQ(L"---", a);
    EXPECT_STREQ(L"+--", b);
    CString moved = std::move(b);
    EXPECT_STREQ(L"+--", moved);
    // Moving out of a string leaves it empty.
    EXPECT_TRUE(b.IsEmpty());
}

TEST(String, AllocatesSystemStrings)
{
    // The explicit length keeps the embedded null: 4 + 1 + 4 = 9 characters. A BSTR stores its
    // length, so the part after the null survives.
    CString s(L"bstr\0tail", 9);
    BSTR b = s.AllocSysString();
    EXPECT_EQ(9u, SysStringLen(b));
    // The caller owns the allocated string and has to free it.
    SysFreeString(b);
}

TEST(String, LoadsMissingResourceAsEmpty)
{
    CString s(L"old");
    // A failed load also clears the old text, so callers never see a leftover value.
    EXPECT_FALSE(s.LoadString(65000));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
}

TEST(String, FormatsMessagesWithInserts)
{
    CString s;
    // A bare %1 inserts a string, while the part between exclamation marks gives a printf format,
    // here for the number.
    s.FormatMessage(L"%1 of %2!d!", L"Item", 3);
    EXPECT_STREQ(L"Item of 3", s);
}

TEST(String, ConvertsToAndFromUtf8)
{
    CW2A utf8(L"\x20AC", CP_UTF8);
    EXPECT_STREQ("\xE2\x82\xAC", utf8);
    EXPECT_EQ(3, utf8.GetLength());
    // The converter is a temporary that owns the converted text, so its pointer is good only until
    // the end of this statement.
    EXPECT_STREQ(L"\x20AC", CA2W("\xE2\x82\xAC", CP_UTF8));
}

TEST(String, ExtractsSeparatedFields)
{
    struct Case {
        int index;
        BOOL found;
        const wchar_t* field;
    };
    // Three line feeds make four fields, of which 0 and 2 are empty. Only the return value tells
    // an empty field from index 4, which does not exist.
    const Case cases[] = {{0, TRUE, L""}, {1, TRUE, L"Mbox"}, {2, TRUE, L""}, {3, TRUE, L".mbox"}, {4, FALSE, L""}};
    for (const Case& c : cases) {
        // The old content shows that the field is cleared when the index is out of range.
        CString field(L"old");
        EXPECT_EQ(c.found, AfxExtractSubString(field, L"\nMbox\n\n.mbox", c.index)) << c.index;
        EXPECT_STREQ(c.field, field) << c.index;
    }
}
