// Text of mail bytes in a named charset, the way the platform's MIME layer decodes it.
#include "standins/server/Charsets.h"

#include <cctype>

namespace standin {

namespace {

constexpr int kMaxAliasHops = 4;

// mlang.dll's converter for the stateful and multi-byte mail encodings (ISO-2022-JP, EUC-JP, ...)
// that MultiByteToWideChar does not know everywhere.
typedef HRESULT(WINAPI* ConvertINetFn)(DWORD* mode, DWORD encoding, const char* source, INT* sourceSize,
                                       wchar_t* target, INT* targetSize);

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
        if (name.size() <= length || name.compare(0, length, prefix) != 0)
            continue;
        std::string digits = name.substr(length);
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
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
};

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
    mode = 0;
    sourceSize = static_cast<INT>(bytes.size());
    if (convert(&mode, codePage, bytes.data(), &sourceSize, &out[0], &targetSize) != S_OK)
        return false;
    out.resize(static_cast<size_t>(targetSize));
    text.swap(out);
    return true;
}

} // namespace

UINT CodePageOfCharset(const std::string& charset)
{
    std::string name;
    for (char c : charset)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '"')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    UINT codePage = RegistryCodePage(WideName(name), 0);
    if (!codePage)
        codePage = TableCodePage(name);
    if (!codePage)
        codePage = NumberedCodePage(name);
    // Wine has no GB18030 code page (54936); GBK (936) is its two-byte subset and keeps Chinese text readable.
    if (codePage == 54936 && !IsValidCodePage(54936))
        codePage = 936;
    return codePage;
}

bool DecodeCodePage(const std::string& bytes, UINT codePage, std::wstring& text)
{
    if (bytes.empty()) {
        text.clear();
        return true;
    }
    DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    int length = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (n > 0) {
        std::wstring out(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(codePage, flags, bytes.data(), length, &out[0], n);
        text.swap(out);
        return true;
    }
    return codePage != CP_UTF8 && DecodeWithMlang(bytes, codePage, text);
}

} // namespace standin
