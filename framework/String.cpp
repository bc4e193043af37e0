// CString and CStringA.
#include "framework/Pch.h"
#include <cwctype>
#include <cctype>

namespace {

// Header (length 0, capacity 0) and terminator of every empty string; never freed, never written.
int g_emptyString[4] = {0, 0, 0, 0};

// Yields the address just after the two header ints, so Header() steps back 8 bytes and lands on
// g_emptyString[0], reading length 0 and capacity 0. The third int is zero in all its bytes, so it
// terminates both wchar_t and char text.
template <class Ch>
Ch* EmptyBuffer()
{
    return reinterpret_cast<Ch*>(g_emptyString + 2);
}

// The overload pairs from here on let code written once over LX_CH reach the wide or the 8-bit
// runtime call through the argument type.
int CharsLen(const wchar_t* p) { return int(wcslen(p)); }
int CharsLen(const char* p) { return int(strlen(p)); }
int CharsCmp(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
int CharsCmp(const char* a, const char* b) { return strcmp(a, b); }
int CharsCmpI(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int CharsCmpI(const char* a, const char* b) { return _stricmp(a, b); }
int CharsColl(const wchar_t* a, const wchar_t* b) { return wcscoll(a, b); }
int CharsColl(const char* a, const char* b) { return strcoll(a, b); }
int CharsCollI(const wchar_t* a, const wchar_t* b) { return _wcsicoll(a, b); }
int CharsCollI(const char* a, const char* b) { return _stricoll(a, b); }
const wchar_t* CharsStr(const wchar_t* s, const wchar_t* sub) { return wcsstr(s, sub); }
const char* CharsStr(const char* s, const char* sub) { return strstr(s, sub); }
bool IsSpace(wchar_t ch) { return iswspace(ch) != 0; }
// The cast matters: isspace is undefined for negative values other than EOF, and a char of 0x80 or
// above is negative where char is signed.
bool IsSpace(char ch) { return isspace(static_cast<unsigned char>(ch)) != 0; }
void UpperBuffer(wchar_t* p, int n) { CharUpperBuffW(p, DWORD(n)); }
void UpperBuffer(char* p, int n) { CharUpperBuffA(p, DWORD(n)); }
void LowerBuffer(wchar_t* p, int n) { CharLowerBuffW(p, DWORD(n)); }
void LowerBuffer(char* p, int n) { CharLowerBuffA(p, DWORD(n)); }

template <class Ch>
bool InSet(const Ch* set, Ch ch)
{
    // A null set matches nothing, and neither does the terminator.
    if (!set || ch == 0)
        return false;
    for (; *set; ++set) {
        if (*set == ch)
            return true;
    }
    return false;
}

// The C runtime's own printf family (Microsoft conventions: %s follows the string's width).
int FormatLength(const wchar_t* fmt, va_list args) { return _vscwprintf(fmt, args); }
// The count leaves out the terminator and is negative on error.
int FormatLength(const char* fmt, va_list args) { return _vscprintf(fmt, args); }
void FormatInto(wchar_t* dst, size_t n, const wchar_t* fmt, va_list args) { _vsnwprintf(dst, n, fmt, args); }
// Writes no terminator when the text fills all n characters, so n must be one more than
// FormatLength's result, or the caller must terminate the text.
void FormatInto(char* dst, size_t n, const char* fmt, va_list args) { _vsnprintf(dst, n, fmt, args); }

// Counts units of the argument's own type, wide or not. Null counts as 0, which turns a null
// source into an empty string.
int WideLength(const char* psz) { return psz ? int(strlen(psz)) : 0; }
int WideLength(const wchar_t* psz) { return psz ? int(wcslen(psz)) : 0; }

} // namespace

// String.inl is included twice, once per class. The macros are undefined after each pass so that
// the next one can define them anew.
#define LX_STR CString
#define LX_CH wchar_t
#include "framework/String.inl"
#undef LX_STR
#undef LX_CH

#define LX_STR CStringA
#define LX_CH char
#include "framework/String.inl"
#undef LX_STR
#undef LX_CH

// ---- CString: conversions, resources and system strings

CString::CString(const wchar_t* psz)
    : m_pszData(EmptyBuffer<wchar_t>())
{
    // Null also satisfies IS_INTRESOURCE, so it is tested first and goes to Assign with length 0.
    // A pointer value up to 0xFFFF is an id: MAKEINTRESOURCEW(130) loads string 130, and the
    // string stays empty if there is none.
    if (psz && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else
        Assign(psz, WideLength(psz));
}

CString::CString(const char* psz)
    : m_pszData(EmptyBuffer<wchar_t>())
{
    AssignAnsi(psz, WideLength(psz));
}

CString::CString(const char* pch, int nLength)
    : m_pszData(EmptyBuffer<wchar_t>())
{
    AssignAnsi(pch, nLength);
}

CString::CString(const unsigned char* psz)
    : CString(reinterpret_cast<const char*>(psz))
{
}

CString::CString(char ch, int nRepeat)
    : m_pszData(EmptyBuffer<wchar_t>())
{
    // A count of zero or less leaves the string empty. Otherwise the byte is widened once through
    // the ANSI code page and the wide character is repeated.
    if (nRepeat > 0) {
        wchar_t wide = 0;
        MultiByteToWideChar(CP_ACP, 0, &ch, 1, &wide, 1);
        *this = CString(wide, nRepeat);
    }
}

CString::CString(const CStringA& src)
    : m_pszData(EmptyBuffer<wchar_t>())
{
    AssignAnsi(src.GetString(), src.GetLength());
}

void CString::AssignAnsi(const char* pch, int nLength)
{
    if (!pch || nLength <= 0) {
        SetLength(0);
        return;
    }
    // The call without a buffer only measures. As nLength is explicit, n counts no terminator; the
    // bytes 82 A0 under code page 932 give n = 1.
    int n = MultiByteToWideChar(CP_ACP, 0, pch, nLength, nullptr, 0);
    // The text is built in a local and moved in last, so this string keeps its old value until the
    // conversion is done. If the conversion fails, n is 0 and the string ends up empty.
    CString result;
    if (n > 0) {
        result.Reserve(n);
        MultiByteToWideChar(CP_ACP, 0, pch, nLength, result.m_pszData, n);
        result.SetLength(n);
    }
    *this = std::move(result);
}

CString& CString::operator=(const wchar_t* psz)
{
    // Unlike the constructor, this makes no resource id test, so psz must be null or point to
    // terminated text.
    Assign(psz, WideLength(psz));
    return *this;
}

CString& CString::operator=(const char* psz)
{
    AssignAnsi(psz, WideLength(psz));
    return *this;
}

CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<const char*>(psz);
}

CString& CString::operator=(char ch)
{
    return *this = CString(ch, 1);
}

CString& CString::operator=(const CStringA& src)
{
    AssignAnsi(src.GetString(), src.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    Append(CString(psz));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(CString(ch, 1));
    return *this;
}

void CString::Format(UINT nFormatID, ...)
{
    CString format;
    // A missing resource leaves the format empty. The arguments must match the specifiers in the
    // resource text, which the compiler can't check.
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(UINT nFormatID, ...)
{
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatMessage(const wchar_t* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatMessageImpl(pszFormat, &args, FALSE);
    va_end(args);
}

void CString::FormatMessage(UINT nFormatID, ...)
{
    CString format;
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatMessageImpl(format, &args, FALSE);
    va_end(args);
}

void CString::FormatMessageV(const wchar_t* pszFormat, va_list* pArgs)
{
    FormatMessageImpl(pszFormat, pArgs, FALSE);
}

void CString::FormatMessageImpl(const wchar_t* pszFormat, va_list* pArgs, BOOL)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the buffer
    // argument, hence the cast of &text. That memory must go back through LocalFree, after Assign
    // has copied it.
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, pszFormat, 0, 0,
        reinterpret_cast<wchar_t*>(&text), 0, pArgs);
    if (n == 0 || !text) {
        Empty();
        return;
    }
    Assign(text, int(n));
    LocalFree(text);
}

BOOL CString::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // With a zero buffer size LoadStringW hands out a read-only pointer into the resource.
    const wchar_t* text = nullptr;
    int n = ::LoadStringW(hInstance, nID, reinterpret_cast<wchar_t*>(&text), 0);
    // An absent resource and an empty one look the same here: both empty the string and return
    // FALSE.
    if (n <= 0 || !text) {
        Empty();
        return FALSE;
    }
    // Text in a string table need not be terminated, so the count must be passed on.
    Assign(text, n);
    return TRUE;
}

BOOL CString::GetEnvironmentVariable(const wchar_t* pszVar)
{
    // The measuring call counts the terminator, the second does not: for the value abc, n is 4 and
    // got is 3. A variable that is set but empty gives n = 1 and got = 0, and returns TRUE.
    DWORD n = ::GetEnvironmentVariableW(pszVar, nullptr, 0);
    if (n == 0) {
        Empty();
        return FALSE;
    }
    DWORD got = ::GetEnvironmentVariableW(pszVar, GetBuffer(int(n)), n);
    // If the value grew between the two calls, got is the new required size, at least n, and the
    // buffer holds no usable text; the string is then emptied.
    ReleaseBuffer(got < n ? int(got) : 0);
    return TRUE;
}

BSTR CString::AllocSysString() const
{
    // The explicit length carries embedded null characters into the BSTR.
    BSTR result = ::SysAllocStringLen(m_pszData, UINT(GetLength()));
    if (!result)
        AfxThrowMemoryException();
    return result;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    // Replaces the caller's BSTR and frees the old one. The returned pointer is the same as
    // *pbstr, so it must be freed only once.
    if (!::SysReAllocStringLen(pbstr, m_pszData, UINT(GetLength())))
        AfxThrowMemoryException();
    return *pbstr;
}

CString operator+(const CString& s1, char ch)
{
    CString result(s1);
    result += ch;
    return result;
}

bool operator==(const CString& s1, wchar_t ch)
{
    return s1.GetLength() == 1 && s1[0] == ch;
}

bool operator!=(const CString& s1, wchar_t ch)
{
    return !(s1 == ch);
}

bool operator<(const wchar_t* s1, const CString& s2)
{
    // The operands are swapped, so the sign is too: s1 < s2 exactly when s2 compares greater than
    // s1.
    return s2.Compare(s1) > 0;
}

bool operator>(const CString& s1, const wchar_t* s2)
{
    return s1.Compare(s2) > 0;
}

bool operator<=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) <= 0;
}

bool operator>=(const CString& s1, const CString& s2)
{
    return s1.Compare(s2) >= 0;
}

// ---- CStringA: conversions

CStringA::CStringA(const char* psz)
    : m_pszData(EmptyBuffer<char>())
{
    Assign(psz, WideLength(psz));
}

CStringA::CStringA(const unsigned char* psz)
    : CStringA(reinterpret_cast<const char*>(psz))
{
}

CStringA::CStringA(const wchar_t* psz)
    : m_pszData(EmptyBuffer<char>())
{
    AssignWide(psz, WideLength(psz));
}

CStringA::CStringA(const wchar_t* pch, int nLength)
    : m_pszData(EmptyBuffer<char>())
{
    AssignWide(pch, nLength);
}

CStringA::CStringA(const CString& src)
    : m_pszData(EmptyBuffer<char>())
{
    AssignWide(src.GetString(), src.GetLength());
}

void CStringA::AssignWide(const wchar_t* pch, int nLength)
{
    if (!pch || nLength <= 0) {
        SetLength(0);
        return;
    }
    // n counts bytes and can exceed nLength: one hiragana letter takes 2 under code page 932.
    // Characters the code page lacks become its default character without an error.
    int n = WideCharToMultiByte(CP_ACP, 0, pch, nLength, nullptr, 0, nullptr, nullptr);
    CStringA result;
    if (n > 0) {
        result.Reserve(n);
        WideCharToMultiByte(CP_ACP, 0, pch, nLength, result.m_pszData, n, nullptr, nullptr);
        result.SetLength(n);
    }
    *this = std::move(result);
}

CStringA& CStringA::operator=(const char* psz)
{
    Assign(psz, WideLength(psz));
    return *this;
}

CStringA& CStringA::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<const char*>(psz);
}

CStringA& CStringA::operator=(const wchar_t* psz)
{
    AssignWide(psz, WideLength(psz));
    return *this;
}

CStringA& CStringA::operator=(const CString& src)
{
    AssignWide(src.GetString(), src.GetLength());
    return *this;
}

BOOL CStringA::LoadString(UINT nID)
{
    // Loads as UTF-16, then converts. An absent resource leaves wide empty, so this string is
    // emptied as well and FALSE is returned.
    CString wide;
    BOOL ok = wide.LoadString(nID);
    *this = wide;
    return ok;
}

BSTR CStringA::AllocSysString() const
{
    return CString(*this).AllocSysString();
}

// ---- code page conversion and sub-strings

CW2A::CW2A(const wchar_t* psz, UINT nCodePage)
{
    int nLength = psz ? int(wcslen(psz)) : 0;
    if (nLength == 0)
        return;
    // The last two arguments must stay null: with CP_UTF8 the call fails if a default character is
    // given.
    int n = WideCharToMultiByte(nCodePage, 0, psz, nLength, nullptr, 0, nullptr, nullptr);
    if (n > 0)
        WideCharToMultiByte(nCodePage, 0, psz, nLength, m_text.GetBufferSetLength(n), n, nullptr, nullptr);
}

CA2W::CA2W(const char* psz, UINT nCodePage)
{
    int nLength = psz ? int(strlen(psz)) : 0;
    if (nLength == 0)
        return;
    int n = MultiByteToWideChar(nCodePage, 0, psz, nLength, nullptr, 0);
    if (n > 0)
        MultiByteToWideChar(nCodePage, 0, psz, nLength, m_text.GetBufferSetLength(n), n);
}

BOOL AfxExtractSubString(CString& rString, const wchar_t* lpszFullString, int iSubString, wchar_t chSep)
{
    // Emptied first so that a failure returns no stale text. For that reason lpszFullString must
    // not point into rString.
    rString.Empty();
    if (!lpszFullString || iSubString < 0)
        return FALSE;
    const wchar_t* p = lpszFullString;
    // Each pass skips one separator. In "a\nb\n", index 2 starts at the terminator and gives an
    // empty field with TRUE, while index 3 finds no further separator and gives FALSE.
    for (; iSubString > 0; --iSubString) {
        p = wcschr(p, chSep);
        if (!p)
            return FALSE;
        ++p;
    }
    const wchar_t* end = wcschr(p, chSep);
    rString.SetString(p, end ? int(end - p) : int(wcslen(p)));
    return TRUE;
}
