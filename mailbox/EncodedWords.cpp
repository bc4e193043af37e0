// Encoded words of message headers: the charset's code page, the B and Q encodings and joining adjacent words.
#include "framework/Pch.h"
#include "mailbox/EncodedWords.h"

#include <string>
#include <vector>

namespace {

// Turns the encoded words of a header into readable text and leaves what it cannot read as
// written. The text is scanned for "=?", each word is cut into charset, encoding letter and
// content, and the B or Q content is undone into raw bytes. Neighbouring words of one charset are
// joined as bytes before the charset's code page turns them into text, and the results are then
// spliced back between the untouched parts. Conversion goes through Windows first and through
// mlang.dll for code pages Windows does not have. The only state kept between calls is the handle
// of that library.
struct CharsetCodePage {
    // Written in lower case: CodePageOfCharset lower-cases the header's name and compares it
    // exactly.
    const wchar_t* name;
    UINT codePage;
};

// Names without a number that gives the code page; "windows-NNNN", "cpNNN", "ibmNNN" and "iso-8859-N" are
// read from the name itself.
const CharsetCodePage kCharsetCodePages[] = {
    {L"utf-8", CP_UTF8},
    {L"utf8", CP_UTF8},
    {L"utf-7", CP_UTF7},
    {L"us-ascii", 20127},
    {L"ascii", 20127},
    {L"ansi_x3.4-1968", 20127},
    {L"latin1", 28591},
    {L"latin2", 28592},
    {L"l1", 28591},
    {L"koi8-r", 20866},
    {L"koi8-u", 21866},
    {L"koi8-ru", 21866},
    {L"shift_jis", 932},
    {L"shift-jis", 932},
    {L"sjis", 932},
    {L"x-sjis", 932},
    {L"windows-31j", 932},
    {L"ms_kanji", 932},
    {L"euc-jp", 20932},
    {L"iso-2022-jp", 50220},
    {L"csiso2022jp", 50221},
    {L"gb2312", 936},
    {L"gbk", 936},
    {L"x-gbk", 936},
    {L"euc-cn", 936},
    {L"gb18030", 54936},
    {L"hz-gb-2312", 52936},
    {L"big5", 950},
    {L"big5-hkscs", 950},
    {L"x-x-big5", 950},
    {L"euc-kr", 949},
    {L"ks_c_5601-1987", 949},
    {L"ks_c_5601", 949},
    {L"iso-2022-kr", 50225},
    {L"tis-620", 874},
    {L"windows-874", 874},
    {L"x-mac-roman", 10000},
    {L"macintosh", 10000},
    {L"x-mac-ce", 10029},
    {L"x-mac-cyrillic", 10007},
    {L"x-mac-greek", 10006},
    {L"x-mac-turkish", 10081},
    {L"x-mac-japanese", 10001},
    {L"x-mac-chinesetrad", 10002},
    {L"x-mac-korean", 10003},
    {L"x-mac-arabic", 10004},
    {L"x-mac-hebrew", 10005},
    {L"x-mac-chinesesimp", 10008},
    {L"x-mac-icelandic", 10079},
    {L"iso-8859-8-i", 38598},
    {L"iso-8859-6-i", 28596},
    {L"dos-862", 862},
    {L"dos-720", 720},
    {L"asmo-708", 708},
    {L"ibm-thai", 20838},
    {L"x-ebcdic-koreanextended", 20833},
};

// The number after a prefix ("windows-1252" with "windows-"), 0 when the rest is not all digits.
UINT NumberAfterPrefix(const CString& name, const wchar_t* prefix)
{
    const int length = static_cast<int>(wcslen(prefix));
    // At most five digits are accepted, so the value stays below 100000 and cannot overflow. A
    // prefix with nothing after it is refused too.
    if (name.GetLength() <= length || name.Left(length) != prefix || name.GetLength() - length > 5)
        return 0;
    UINT value = 0;
    for (int i = length; i < name.GetLength(); ++i) {
        if (name[i] < L'0' || name[i] > L'9')
            return 0;
        value = value * 10 + static_cast<UINT>(name[i] - L'0');
    }
    return value;
}

// The name must already be in lower case. The ISO parts map to 28590 plus the part number, so
// "iso-8859-15" gives 28605, and a part above 16 gives 0. For the other prefixes the number is the
// code page itself, as 1252 in "windows-1252"; whether the system has it is checked by
// CodePageOfCharset.
UINT NumberedCodePage(const CString& name)
{
    if (UINT n = NumberAfterPrefix(name, L"iso-8859-"))
        return n <= 16 ? 28590 + n : 0;
    if (UINT n = NumberAfterPrefix(name, L"iso8859-"))
        return n <= 16 ? 28590 + n : 0;
    if (UINT n = NumberAfterPrefix(name, L"iso_8859-"))
        return n <= 16 ? 28590 + n : 0;
    for (const wchar_t* prefix : {L"windows-", L"cp-", L"cp", L"ibm", L"x-cp"})
        if (UINT n = NumberAfterPrefix(name, prefix))
            return n;
    return 0;
}

} // namespace

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

bool IsBidiControl(wchar_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

CString WithoutHiddenCharacters(const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Everything from the space upwards is kept unless it is a bidirectional control, so tabs
        // and line breaks vanish without a space in their place.
        if (text[i] >= L' ' && !IsBidiControl(text[i]))
            shown += text[i];
    }
    return shown;
}

namespace {

int Base64DigitValue(wchar_t c)
{
    static const wchar_t kDigits[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // NUL is excluded first because wcschr also finds the terminator of the digit string, which
    // would give the value 64.
    const wchar_t* found = c != 0 ? wcschr(kDigits, c) : nullptr;
    return found != nullptr ? static_cast<int>(found - kDigits) : -1;
}

// Undoes the Q encoding: "_" is the byte 0x20 in any charset, "=E9" is the byte 14 * 16 + 9 = 233,
// and other printable ASCII stands for itself. On false, bytes may already hold the part read
// before the fault, so the caller must not use it.
bool DecodeQText(const CString& text, std::string& bytes)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'_') {
            bytes += ' ';
        } else if (c == L'=') {
            // An "=" with fewer than two characters after it gives -1 here, which also keeps the
            // next line from reading past the end.
            const int high = i + 2 < text.GetLength() ? HexDigitValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
            if (low < 0)
                return false;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c > L' ' && c < 0x7F) {
            bytes += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

// Base64 with or without its padding; any other character, or a lone sixth bit group, is refused.
bool DecodeBText(const CString& text, std::string& bytes)
{
    int length = text.GetLength();
    while (length > 0 && text[length - 1] == L'=')
        --length;
    // Four digits carry three bytes, so a remainder of two or three digits still yields one or two
    // bytes, while a single digit holds only 6 bits and cannot fill one.
    if (text.GetLength() - length > 2 || length % 4 == 1)
        return false;
    unsigned int bits = 0;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        const int value = Base64DigitValue(text[i]);
        if (value < 0)
            return false;
        // Older bits may be shifted out at the top without harm, as at most 12 are needed at once.
        // For "QQ==" the two digits of value 16 give 1040 with count 12; count drops to 4 and 1040
        // >> 4 is 65, the letter A. The 4 bits left over are ignored.
        bits = (bits << 6) | static_cast<unsigned int>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return true;
}

// The platform's converter for the stateful mail encodings (ISO-2022-JP, ...) that MultiByteToWideChar does not
// know everywhere; null when the platform has none.
typedef HRESULT(WINAPI* ConvertINetToUnicodeFn)(DWORD* mode, DWORD encoding, const char* source, INT* sourceSize,
                                                wchar_t* target, INT* targetSize);
typedef HRESULT(WINAPI* ConvertINetAvailableFn)(DWORD source, DWORD target);

HMODULE MimeLanguageModule()
{
    // Loaded on the first call and never freed, so function pointers taken from it stay valid
    // while the process runs. A failed load is remembered as null and not tried again.
    static const HMODULE module = ::LoadLibraryW(L"mlang.dll");
    return module;
}

ConvertINetToUnicodeFn MimeConverter()
{
    const HMODULE module = MimeLanguageModule();
    return module != nullptr
               ? reinterpret_cast<ConvertINetToUnicodeFn>(::GetProcAddress(module, "ConvertINetMultiByteToUnicode"))
               : nullptr;
}

// True only when both functions are present and the library answers S_OK for this code page to
// UTF-16; another success code such as S_FALSE does not count as a yes.
bool MimeConverterKnows(UINT codePage)
{
    const HMODULE module = MimeLanguageModule();
    const auto available =
        module != nullptr
            ? reinterpret_cast<ConvertINetAvailableFn>(::GetProcAddress(module, "IsConvertINetStringAvailable"))
            : nullptr;
    const DWORD kUtf16 = 1200;
    return available != nullptr && MimeConverter() != nullptr && available(codePage, kUtf16) == S_OK;
}

bool MimeBytesToText(UINT codePage, const std::string& bytes, CString& text)
{
    const ConvertINetToUnicodeFn convert = MimeConverter();
    if (convert == nullptr)
        return false;
    DWORD mode = 0;
    INT sourceSize = static_cast<INT>(bytes.size());
    INT targetSize = 0;
    // The first call has no target and only measures; the second one writes. The converter updates
    // the mode and the source size through their pointers, so both are set again in between, or
    // the second call would start from the state the first one ended in.
    if (convert(&mode, codePage, bytes.data(), &sourceSize, nullptr, &targetSize) != S_OK || targetSize <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(targetSize), L'\0');
    mode = 0;
    sourceSize = static_cast<INT>(bytes.size());
    if (convert(&mode, codePage, bytes.data(), &sourceSize, wide.data(), &targetSize) != S_OK || targetSize <= 0)
        return false;
    text = CString(wide.c_str(), targetSize);
    return true;
}

} // namespace

bool BytesToText(UINT codePage, const std::string& bytes, CString& text)
{
    text.Empty();
    // MultiByteToWideChar fails for a size of 0, so empty input is answered here: the text is
    // empty, and the result tells only whether the code page is known.
    if (bytes.empty())
        return ::IsValidCodePage(codePage) != FALSE || codePage == CP_UTF8 || MimeConverterKnows(codePage);
    const int size = static_cast<int>(bytes.size());
    // With this flag a byte sequence that is invalid in the code page makes the call fail instead
    // of yielding replacement characters, and the encoded word then stays as written.
    DWORD flags = MB_ERR_INVALID_CHARS;
    int length = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length == 0 && ::GetLastError() == ERROR_INVALID_FLAGS) {
        // Some code pages (the ISO-2022 and ISCII families, UTF-7) take no flags.
        flags = 0;
        length = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    }
    // The mlang converter is tried only when Windows does not have the code page. Bytes that an
    // installed code page has refused are not given a second chance, and text stays empty on
    // false.
    if (length <= 0)
        return !::IsValidCodePage(codePage) && MimeBytesToText(codePage, bytes, text);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    // The length is passed so that a NUL among the decoded characters does not cut the text short.
    text = CString(wide.c_str(), length);
    return true;
}

namespace {

// One encoded word found in the header text.
struct EncodedWord {
    int start = 0; // of "=?"
    int end = 0;   // after "?="
    CString charset;
    // Still in the word's charset, not text: a character may continue in the next word, so
    // conversion waits until the run is complete.
    std::string bytes;
    bool decoded = false; // its form and encoding are sound
};

// The "?" is excluded because it separates the parts of an encoded word; "=" is allowed, as Q
// escapes and Base64 padding need it.
bool IsTokenChar(wchar_t c)
{
    return c > L' ' && c < 0x7F && c != L'?';
}

// The encoded word starting at pos ("=?" there), or false with the word unread.
bool ReadEncodedWord(const CString& text, int pos, EncodedWord& word)
{
    int i = pos + 2;
    const int charsetStart = i;
    while (i < text.GetLength() && IsTokenChar(text[i]))
        ++i;
    // The bound on i + 2 covers both the encoding letter and the "?" after it. An empty charset is
    // refused, and so is an encoding of more than one letter.
    if (i == charsetStart || i + 2 >= text.GetLength() || text[i] != L'?' || text[i + 2] != L'?')
        return false;
    const wchar_t encoding = text[i + 1];
    const int textStart = i + 3;
    int textEnd = textStart;
    while (textEnd < text.GetLength() && IsTokenChar(text[textEnd]))
        ++textEnd;
    // Empty content is accepted and gives no bytes. In "=?utf-8?Q?=C3=A9?=" the charset ends at 7,
    // the content runs from 10 to 16, and end becomes 18.
    if (textEnd + 1 >= text.GetLength() || text[textEnd] != L'?' || text[textEnd + 1] != L'=')
        return false;
    // From here on the result is true even if the content turns out unsound; decoded tells that
    // apart, and end lets the search go on behind the word.
    word.start = pos;
    word.end = textEnd + 2;
    word.charset = text.Mid(charsetStart, i - charsetStart);
    word.bytes.clear();
    const CString encoded = text.Mid(textStart, textEnd - textStart);
    if (encoding == L'B' || encoding == L'b')
        word.decoded = DecodeBText(encoded, word.bytes);
    else if (encoding == L'Q' || encoding == L'q')
        word.decoded = DecodeQText(encoded, word.bytes);
    else
        word.decoded = false;
    return true;
}

// Looks at from up to but not including to. An empty range counts as white space, so words that
// touch each other are treated like words with a fold between them.
bool IsLinearWhiteSpace(const CString& text, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (text[i] != L' ' && text[i] != L'\t' && text[i] != L'\r' && text[i] != L'\n')
            return false;
    return true;
}

// A stretch of the header text that an encoded word (or a run of them) stands for, and what it shows.
struct DecodedStretch {
    int start = 0;
    int end = 0;
    CString text;
    // False when text is the word as written; the white space beside it is then kept.
    bool decoded = false;
};

CString WordText(const CString& text, const EncodedWord& word)
{
    return text.Mid(word.start, word.end - word.start);
}

// Adds a run of adjacent words of one charset: their bytes joined (a character may be split between two
// words) and decoded at once; when that fails, each word alone, one that cannot be decoded as written.
void AddWordRun(const CString& text, const std::vector<EncodedWord>& run, std::vector<DecodedStretch>& out)
{
    // The run must not be empty. Its words share one charset apart from letter case, so the first
    // one speaks for all.
    const UINT codePage = CodePageOfCharset(run.front().charset);
    std::string bytes;
    for (const EncodedWord& word : run)
        bytes += word.bytes;
    DecodedStretch whole{run.front().start, run.back().end, CString(), true};
    // Code page 0 is tested first because Windows takes it as the system's ANSI code page, which
    // would show an unknown charset as wrong text. Joining matters for a character such as 0xC3
    // 0xA9 in UTF-8 split over two words: together they decode, each alone is invalid.
    if (codePage != 0 && BytesToText(codePage, bytes, whole.text)) {
        out.push_back(whole);
        return;
    }
    for (const EncodedWord& word : run) {
        DecodedStretch one{word.start, word.end, CString(), true};
        if (codePage == 0 || !BytesToText(codePage, word.bytes, one.text)) {
            one.text = WordText(text, word);
            one.decoded = false;
        }
        out.push_back(one);
    }
}

// The sound encoded words of the text in order, grouped into runs of one charset separated by white space.
std::vector<DecodedStretch> DecodeWordRuns(const CString& text)
{
    std::vector<DecodedStretch> stretches;
    std::vector<EncodedWord> run;
    for (int pos = text.Find(L"=?"); pos >= 0;) {
        EncodedWord word;
        if (!ReadEncodedWord(text, pos, word)) {
            // Moves on by one character only, so that a sound word beginning inside the malformed
            // piece is still found.
            pos = text.Find(L"=?", pos + 1);
            continue;
        }
        // A word joins the run only if nothing but white space lies between them and the charset
        // names match as written; "utf-8" and "utf-8*en" therefore form separate runs.
        const bool joins = !run.empty() && word.decoded && IsLinearWhiteSpace(text, run.back().end, word.start) &&
                           word.charset.CompareNoCase(run.back().charset) == 0;
        // A word that does not join closes the run before it. An unsound word does so too but is
        // not stored, so it gets no stretch and DecodeEncodedWords copies it as ordinary text.
        if (!joins && !run.empty()) {
            AddWordRun(text, run, stretches);
            run.clear();
        }
        if (word.decoded)
            run.push_back(word);
        pos = text.Find(L"=?", word.end);
    }
    // The last run has no following word to close it.
    if (!run.empty())
        AddWordRun(text, run, stretches);
    return stretches;
}

} // namespace

UINT CodePageOfCharset(const CString& charset)
{
    CString name = charset;
    // RFC 2231 allows a language after an asterisk: "utf-8*en".
    const int star = name.Find(L'*');
    if (star >= 0)
        name = name.Left(star);
    name.Trim();
    name.MakeLower();
    if (name.IsEmpty())
        return 0;
    UINT codePage = 0;
    for (const CharsetCodePage& entry : kCharsetCodePages)
        if (name == entry.name)
            codePage = entry.codePage;
    // The table goes first, as it holds names the number rule cannot read: in "iso-8859-8-i" the
    // rest after the prefix is not all digits.
    if (codePage == 0)
        codePage = NumberedCodePage(name);
    // UTF-8 and UTF-7 are accepted without asking the system. Any other code page must be known to
    // Windows or to mlang, so a name with an invented number gives 0.
    if (codePage == 0 ||
        (codePage != CP_UTF8 && codePage != CP_UTF7 && !::IsValidCodePage(codePage) && !MimeConverterKnows(codePage)))
        return 0;
    return codePage;
}

CString DecodeEncodedWords(const CString& text)
{
    if (text.Find(L"=?") < 0)
        return text;
    const std::vector<DecodedStretch> stretches = DecodeWordRuns(text);
    CString out;
    // Everything before this position is already in out or was dropped as a fold. Stretches come
    // in text order and do not overlap, so it only moves forward.
    int copied = 0;
    for (size_t i = 0; i < stretches.size(); ++i) {
        const DecodedStretch& stretch = stretches[i];
        // White space between two decoded words is only the fold of the header, not text.
        const bool gapDropped =
            i > 0 && stretch.decoded && stretches[i - 1].decoded && IsLinearWhiteSpace(text, copied, stretch.start);
        // "Re: =?utf-8?Q?a?= =?iso-8859-1?Q?b?= c" becomes "Re: ab c": the blank between the two
        // words goes, those next to plain text stay.
        if (!gapDropped)
            out += text.Mid(copied, stretch.start - copied);
        out += stretch.text;
        copied = stretch.end;
    }
    // Copies what follows the last stretch, or the whole text when no sound word was found.
    out += text.Mid(copied);
    return out;
}
