// Text of mail bytes in a named charset, the way the platform's MIME layer decodes it.
#include "standins/server/Charsets.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace standin {

namespace {

// Turns a charset name into a code page, and bytes in a code page into UTF-16 text. A name is
// cleaned and then looked up in the registry, in a small table and finally by the number it
// carries, and the first hit wins. Decoding goes through MultiByteToWideChar, with mlang.dll as
// the fallback for code pages other than UTF-8. GB18030 has its own decoder for systems without
// that code page; it sends the one- and two-byte characters back through DecodeCodePage as code
// page 936. Nothing is kept between calls.
constexpr int kMaxAliasHops = 4;

// mlang.dll's converter for the stateful and multi-byte mail encodings (ISO-2022-JP, EUC-JP, ...)
// that MultiByteToWideChar does not know everywhere.
typedef HRESULT(WINAPI* ConvertINetFn)(DWORD* mode, DWORD encoding, const char* source, INT* sourceSize,
                                       wchar_t* target, INT* targetSize);

// Maps each byte to the code unit of the same value. The step through unsigned char matters where
// char is signed: byte E9 becomes U+00E9, not U+FFE9.
std::wstring WideName(const std::string& name)
{
    std::wstring wide;
    for (char c : name)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

// Reads the charset's entry of the platform's MIME database, following aliases.
UINT RegistryCodePage(const std::wstring& name, int hops)
{
    // A backslash in the name would open a deeper key than a charset's own entry. The hop limit
    // ends aliases that point at each other: hops 0 to 4 are read, so at most five entries are
    // visited.
    if (name.empty() || hops > kMaxAliasHops || name.find(L'\\') != std::wstring::npos)
        return 0;
    HKEY key = nullptr;
    std::wstring path = L"MIME\\Database\\Charset\\" + name;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    UINT codePage = 0;
    if (RegQueryValueExW(key, L"InternetEncoding", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
        ERROR_SUCCESS) {
        codePage = value;
    } else {
        wchar_t alias[64] = {};
        // One wchar_t of the zeroed buffer is held back, so the alias ends in a null even if the
        // registry holds it without one. An alias of more than 63 characters does not fit, the
        // query fails and the result stays 0.
        DWORD bytes = sizeof(alias) - sizeof(wchar_t);
        if (RegQueryValueExW(key, L"AliasForCharset", nullptr, nullptr, reinterpret_cast<BYTE*>(alias), &bytes) ==
            ERROR_SUCCESS)
            codePage = RegistryCodePage(alias, hops + 1);
    }
    RegCloseKey(key);
    return codePage;
}

// Names that a platform's charset database may lack, with the code pages Windows gives them.
UINT TableCodePage(const std::string& name)
{
    static const struct
    {
        const char* name;
        UINT codePage;
    } kNames[] = {
        {"koi8-u", 21866},      {"iso-8859-13", 28603},  {"iso-8859-15", 28605}, {"latin-9", 28605},
        {"latin9", 28605},      {"gb18030", 54936},      {"big5-hkscs", 950},    {"euc-cn", 936},
        {"utf8", 65001},        {"macintosh", 10000},    {"x-mac-roman", 10000}, {"x-mac-cyrillic", 10007},
        {"x-mac-ce", 10029},    {"iso-2022-jp-1", 50221},
    };
    // The comparison is exact, so the name must already be in lower case, as CodePageOfCharset
    // makes it.
    for (const auto& entry : kNames)
        if (name == entry.name)
            return entry.codePage;
    return 0;
}

// "cp1251", "windows-1251", "ibm866", "x-cp1250": the number the name carries.
UINT NumberedCodePage(const std::string& name)
{
    static const char* const kPrefixes[] = {"x-cp", "cp", "windows-", "ibm"};
    for (const char* prefix : kPrefixes) {
        size_t length = strlen(prefix);
        // The name must be longer than the prefix, so at least one character is left and
        // std::stoul never gets an empty string.
        if (name.size() <= length || name.compare(0, length, prefix) != 0)
            continue;
        std::string digits = name.substr(length);
        // With at most five digits the value stays below 100000 and cannot overflow.
        // "windows-1251" leaves "1251" and gives 1251, while "cp1251a" is refused for its letter.
        // Whether the system has such a code page shows only when decoding.
        bool numeric = digits.size() <= 5;
        for (char c : digits)
            numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
        if (numeric)
            return static_cast<UINT>(std::stoul(digits));
    }
    return 0;
}

// Holds a loaded library for one conversion.
struct LoadedLibrary
{
    HMODULE module;
    explicit LoadedLibrary(const wchar_t* name) : module(LoadLibraryW(name)) {}
    ~LoadedLibrary()
    {
        if (module)
            FreeLibrary(module);
    }
    // Not copyable, because two holders of one handle would free the library twice.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
};

// GB18030's four-byte sequences of the basic plane, in the order of their linear index: each entry is the
// first code point of a run of consecutive code points and the index of its first sequence. Index 39419
// (84 31 A4 39) is the last of the plane.
struct Gb18030Run {
    wchar_t first;
    UINT linear;
};
// Must stay sorted by linear index, because the lookup is a binary search. A run ends where the
// next one's index begins: the first covers indexes 0 to 35, U+0080 to U+00A3, and U+00A4 is
// missing because GB18030 writes it in two bytes.
const Gb18030Run kGb18030Runs[] = {
    {0x0080, 0},     {0x00A5, 36},    {0x00A9, 38},    {0x00B2, 45},    {0x00B8, 50},    {0x00D8, 81},
    {0x00E2, 89},    {0x00EB, 95},    {0x00EE, 96},    {0x00F4, 100},   {0x00F8, 103},   {0x00FB, 104},
    {0x00FD, 105},   {0x0102, 109},   {0x0114, 126},   {0x011C, 133},   {0x012C, 148},   {0x0145, 172},
    {0x0149, 175},   {0x014E, 179},   {0x016C, 208},   {0x01CF, 306},   {0x01D1, 307},   {0x01D3, 308},
    {0x01D5, 309},   {0x01D7, 310},   {0x01D9, 311},   {0x01DB, 312},   {0x01DD, 313},   {0x01FA, 341},
    {0x0252, 428},   {0x0262, 443},   {0x02C8, 544},   {0x02CC, 545},   {0x02DA, 558},   {0x03A2, 741},
    {0x03AA, 742},   {0x03C2, 749},   {0x03CA, 750},   {0x0402, 805},   {0x0450, 819},   {0x0452, 820},
    {0x2011, 7922},  {0x2017, 7924},  {0x201A, 7925},  {0x201E, 7927},  {0x2027, 7934},  {0x2031, 7943},
    {0x2034, 7944},  {0x2036, 7945},  {0x203C, 7950},  {0x20AD, 8062},  {0x2104, 8148},  {0x2106, 8149},
    {0x210A, 8152},  {0x2117, 8164},  {0x2122, 8174},  {0x216C, 8236},  {0x217A, 8240},  {0x2194, 8262},
    {0x219A, 8264},  {0x2209, 8374},  {0x2210, 8380},  {0x2212, 8381},  {0x2216, 8384},  {0x221B, 8388},
    {0x2221, 8390},  {0x2224, 8392},  {0x2226, 8393},  {0x222C, 8394},  {0x222F, 8396},  {0x2238, 8401},
    {0x223E, 8406},  {0x2249, 8416},  {0x224D, 8419},  {0x2253, 8424},  {0x2262, 8437},  {0x2268, 8439},
    {0x2270, 8445},  {0x2296, 8482},  {0x229A, 8485},  {0x22A6, 8496},  {0x22C0, 8521},  {0x2313, 8603},
    {0x246A, 8936},  {0x249C, 8946},  {0x254C, 9046},  {0x2574, 9050},  {0x2590, 9063},  {0x2596, 9066},
    {0x25A2, 9076},  {0x25B4, 9092},  {0x25BE, 9100},  {0x25C8, 9108},  {0x25CC, 9111},  {0x25D0, 9113},
    {0x25E6, 9131},  {0x2607, 9162},  {0x260A, 9164},  {0x2641, 9218},  {0x2643, 9219},  {0x2E82, 11329},
    {0x2E85, 11331}, {0x2E89, 11334}, {0x2E8D, 11336}, {0x2E98, 11346}, {0x2EA8, 11361}, {0x2EAB, 11363},
    {0x2EAF, 11366}, {0x2EB4, 11370}, {0x2EB8, 11372}, {0x2EBC, 11375}, {0x2ECB, 11389}, {0x2FFC, 11682},
    {0x3004, 11686}, {0x3018, 11687}, {0x301F, 11692}, {0x302A, 11694}, {0x303F, 11714}, {0x3094, 11716},
    {0x309F, 11723}, {0x30F7, 11725}, {0x30FF, 11730}, {0x312A, 11736}, {0x322A, 11982}, {0x3232, 11989},
    {0x32A4, 12102}, {0x3390, 12336}, {0x339F, 12348}, {0x33A2, 12350}, {0x33C5, 12384}, {0x33CF, 12393},
    {0x33D3, 12395}, {0x33D6, 12397}, {0x3448, 12510}, {0x3474, 12553}, {0x359F, 12851}, {0x360F, 12962},
    {0x361B, 12973}, {0x3919, 13738}, {0x396F, 13823}, {0x39D1, 13919}, {0x39E0, 13933}, {0x3A74, 14080},
    {0x3B4F, 14298}, {0x3C6F, 14585}, {0x3CE1, 14698}, {0x4057, 15583}, {0x4160, 15847}, {0x4338, 16318},
    {0x43AD, 16434}, {0x43B2, 16438}, {0x43DE, 16481}, {0x44D7, 16729}, {0x464D, 17102}, {0x4662, 17122},
    {0x4724, 17315}, {0x472A, 17320}, {0x477D, 17402}, {0x478E, 17418}, {0x4948, 17859}, {0x497B, 17909},
    {0x497E, 17911}, {0x4984, 17915}, {0x4987, 17916}, {0x499C, 17936}, {0x49A0, 17939}, {0x49B8, 17961},
    {0x4C78, 18664}, {0x4CA4, 18703}, {0x4D1A, 18814}, {0x4DAF, 18962}, {0x9FA6, 19043}, {0xE76C, 33469},
    {0xE7C8, 33470}, {0xE7E7, 33471}, {0xE815, 33484}, {0xE819, 33485}, {0xE81F, 33490}, {0xE827, 33497},
    {0xE82D, 33501}, {0xE833, 33505}, {0xE83C, 33513}, {0xE844, 33520}, {0xE856, 33536}, {0xE865, 33550},
    {0xF92D, 37845}, {0xF97A, 37921}, {0xF996, 37948}, {0xF9E8, 38029}, {0xF9F2, 38038}, {0xFA10, 38064},
    {0xFA12, 38065}, {0xFA15, 38066}, {0xFA19, 38069}, {0xFA22, 38075}, {0xFA25, 38076}, {0xFA2A, 38078},
    {0xFE32, 39108}, {0xFE45, 39109}, {0xFE53, 39113}, {0xFE58, 39114}, {0xFE67, 39115}, {0xFE6C, 39116},
    {0xFF5F, 39265}, {0xFFE6, 39394},
};
// Indexes above this one and below the next constant name no character.
const UINT kGb18030LastBmpLinear = 39419;
const UINT kGb18030FirstSupplementaryLinear = 189000; // 90 30 81 30 is U+10000

// Serves for the first byte of two- and four-byte characters and for the third byte of four-byte
// ones. The range holds 126 values, the factor used in the linear index.
bool IsGbLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsGbDigit(unsigned char c)
{
    return c >= 0x30 && c <= 0x39;
}

// The code point of a four-byte sequence; U+FFFD for an index that names none.
UINT Gb18030FourByteCodePoint(const unsigned char* b)
{
    // Reads the bytes as digits of a mixed-radix number, with 10 values for the second and fourth
    // byte and 126 for the third. For 81 30 84 36 this is ((0 * 10 + 0) * 126 + 3) * 10 + 6 = 36.
    // The caller must have checked the byte ranges, or the unsigned subtractions would wrap.
    const UINT linear = (((b[0] - 0x81u) * 10 + (b[1] - 0x30u)) * 126 + (b[2] - 0x81u)) * 10 + (b[3] - 0x30u);
    if (linear >= kGb18030FirstSupplementaryLinear) {
        const UINT codePoint = linear - kGb18030FirstSupplementaryLinear + 0x10000;
        // Four bytes can count past the end of Unicode, so larger results become the replacement
        // character.
        return codePoint <= 0x10FFFF ? codePoint : 0xFFFD;
    }
    if (linear > kGb18030LastBmpLinear)
        return 0xFFFD;
    // Finds the first run that starts after the index; the run before it holds the index. For 36
    // the search stops at the run starting at 38, and the step back gives the run at 36, so the
    // result is U+00A5.
    const Gb18030Run* run = std::upper_bound(std::begin(kGb18030Runs), std::end(kGb18030Runs), linear,
                                             [](UINT value, const Gb18030Run& r) { return value < r.linear; });
    --run; // the first run starts at index 0
    return run->first + (linear - run->linear);
}

// wchar_t has 16 bits on Windows, so a code point above U+FFFF becomes a surrogate pair. U+1F600
// less 0x10000 is 0xF600; its upper bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
void AppendCodePoint(std::wstring& text, UINT codePoint)
{
    if (codePoint < 0x10000) {
        text += static_cast<wchar_t>(codePoint);
        return;
    }
    codePoint -= 0x10000;
    text += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
    text += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
}

// GB18030 where the platform has no code page for it: one- and two-byte characters are GBK's (code page
// 936), four-byte sequences are decoded here.
void DecodeGb18030(const std::string& bytes, std::wstring& text)
{
    text.clear();
    std::string run; // whole one- and two-byte characters waiting for code page 936
    // Converts the waiting characters and empties the run. The call cannot come back into this
    // function, since DecodeCodePage redirects only code page 54936.
    auto flush = [&]() {
        std::wstring part;
        if (!run.empty() && DecodeCodePage(run, 936, part))
            text += part;
        run.clear();
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        // Tested before the two-byte case, which would otherwise take the first two bytes as a
        // character. There is no ambiguity, because the second byte of a GBK character is 0x40 or
        // higher and never a digit.
        if (i + 3 < size && IsGbLeadByte(p[i]) && IsGbDigit(p[i + 1]) && IsGbLeadByte(p[i + 2]) &&
            IsGbDigit(p[i + 3])) {
            // The characters collected so far come earlier in the input, so they must reach the
            // text before this one.
            flush();
            AppendCodePoint(text, Gb18030FourByteCodePoint(p + i));
            i += 4;
            continue;
        }
        // A lead byte takes the next byte with it, so a flush never splits a pair. A lead byte at
        // the very end goes in alone.
        const size_t length = IsGbLeadByte(p[i]) && i + 1 < size ? 2 : 1;
        run.append(bytes, i, length);
        i += length;
    }
    flush();
}

// Converts in two passes, the first with no target to learn the length. The text is replaced only
// on full success. The library is held until the function returns, as the function pointer is
// valid only while it is loaded.
bool DecodeWithMlang(const std::string& bytes, UINT codePage, std::wstring& text)
{
    LoadedLibrary mlang(L"mlang.dll");
    // FARPROC converts to another function pointer type directly (no object pointer in between).
    auto convert = mlang.module ? reinterpret_cast<ConvertINetFn>(
                                      GetProcAddress(mlang.module, "ConvertINetMultiByteToUnicode"))
                                : nullptr;
    if (!convert)
        return false;
    DWORD mode = 0;
    INT sourceSize = static_cast<INT>(bytes.size());
    INT targetSize = 0;
    if (convert(&mode, codePage, bytes.data(), &sourceSize, nullptr, &targetSize) != S_OK || targetSize <= 0)
        return false;
    std::wstring out(static_cast<size_t>(targetSize), L'\0');
    // The converter updates the mode and the source size through their pointers, so both are set
    // again for the second pass to start from the first byte.
    mode = 0;
    sourceSize = static_cast<INT>(bytes.size());
    if (convert(&mode, codePage, bytes.data(), &sourceSize, &out[0], &targetSize) != S_OK)
        return false;
    out.resize(static_cast<size_t>(targetSize));
    text.swap(out);
    return true;
}

} // namespace

// Returns 0 for an empty name too. Callers should test for 0 before decoding, because
// MultiByteToWideChar takes code page 0 as the system's ANSI code page.
UINT CodePageOfCharset(const std::string& charset)
{
    std::string name;
    // White space and quotes are dropped wherever they stand and letters become lower case, so
    // "UTF-8" in quotes is looked up as utf-8.
    for (char c : charset)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '"')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    UINT codePage = RegistryCodePage(WideName(name), 0);
    if (!codePage)
        codePage = TableCodePage(name);
    if (!codePage)
        codePage = NumberedCodePage(name);
    return codePage;
}

bool DecodeCodePage(const std::string& bytes, UINT codePage, std::wstring& text)
{
    // Handled first because MultiByteToWideChar treats a length of 0 as an error, and empty input
    // would then be reported as a failure.
    if (bytes.empty()) {
        text.clear();
        return true;
    }
    // Wine has no GB18030 code page (54936): its GBK part goes through 936, its four-byte part is read here.
    if (codePage == 54936 && !IsValidCodePage(54936)) {
        DecodeGb18030(bytes, text);
        return true;
    }
    // Strict for UTF-8, so malformed bytes make the call fail instead of turning into replacement
    // characters. The flags are 0 otherwise, since several code pages, the ISO-2022 ones among
    // them, accept no flags.
    DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (n > 0) {
        std::wstring out(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(codePage, flags, bytes.data(), length, &out[0], n);
        text.swap(out);
        return true;
    }
    // Malformed UTF-8 ends here as false and is not offered to the second converter. On false the
    // caller's text is unchanged.
    return codePage != CP_UTF8 && DecodeWithMlang(bytes, codePage, text);
}

} // namespace standin
