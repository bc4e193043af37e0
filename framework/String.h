// CString (UTF-16) and CStringA (8-bit, the ANSI code page): growable strings with the framework's text operations.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <cstdarg>

// Offers two string classes with nearly the same interface, one over wchar_t and one over char,
// which convert into each other through the ANSI code page. Each object is just a pointer to its
// characters, so it passes as a plain C string, while length and capacity are read from just
// before them. Code that writes through GetBuffer has to finish with ReleaseBuffer before the
// length is right again. CW2A and CA2W keep a converted copy in such a string and lend out its
// pointer, for code pages other than the ANSI one too.
class CStringA;

// Both classes hold one pointer to their characters, preceded by a small header (length, capacity).
// Passing a string to a printf-style function needs an explicit (LPCTSTR) or GetString().
class CString {
public:
    // XCHAR is the class's own character type and YCHAR the other width; CStringA has them the
    // other way round.
    typedef wchar_t XCHAR;
    typedef char YCHAR;

    CString() noexcept;
    CString(const CString& src);
    CString(CString&& src) noexcept;
    CString(const wchar_t* psz); // a MAKEINTRESOURCE value loads that string resource
    CString(const wchar_t* pch, int nLength);
    CString(const char* psz);    // converted from the ANSI code page
    CString(const char* pch, int nLength);
    CString(const unsigned char* psz);
    CString(wchar_t ch, int nRepeat = 1);
    CString(char ch, int nRepeat = 1);
    // Implicit, like the other one-argument constructors, so an 8-bit string is accepted wherever
    // a CString is expected, at the cost of a conversion.
    CString(const CStringA& src);
    ~CString();

    CString& operator=(const CString& src);
    CString& operator=(CString&& src) noexcept;
    CString& operator=(const wchar_t* psz);
    CString& operator=(const char* psz);
    CString& operator=(const unsigned char* psz);
    CString& operator=(wchar_t ch);
    CString& operator=(char ch);
    CString& operator=(const CStringA& src);

    CString& operator+=(const CString& src);
    CString& operator+=(const wchar_t* psz);
    CString& operator+=(const char* psz);
    CString& operator+=(wchar_t ch);
    CString& operator+=(char ch);

    // Read from the header without scanning, so embedded nulls count. The unit is wchar_t: a
    // character outside the basic plane is a surrogate pair and counts as 2.
    int GetLength() const { return Header()->length; }
    int GetAllocLength() const { return Header()->capacity; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    wchar_t GetAt(int iChar) const;
    void SetAt(int iChar, wchar_t ch);
    // Returns a copy of the character, so s[0] can't be assigned to; writing goes through SetAt.
    wchar_t operator[](int iChar) const { return GetAt(iChar); }
    // Points into the string's own buffer. Don't keep it past a change to the string or its end of
    // life.
    operator const wchar_t*() const { return m_pszData; }
    const wchar_t* GetString() const { return m_pszData; }

    void SetString(const wchar_t* psz);
    void SetString(const wchar_t* pch, int nLength);
    void Append(const wchar_t* psz);
    void Append(const wchar_t* pch, int nLength);
    void Append(const CString& src);
    void AppendChar(wchar_t ch);

    int Compare(const wchar_t* psz) const;
    int CompareNoCase(const wchar_t* psz) const;
    int Collate(const wchar_t* psz) const;
    int CollateNoCase(const wchar_t* psz) const;

    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const wchar_t* pszCharSet) const;
    CString SpanExcluding(const wchar_t* pszCharSet) const;
    // The next token after iStart (updated past it); empty and iStart == -1 at the end.
    CString Tokenize(const wchar_t* pszTokens, int& iStart) const;

    int Find(wchar_t ch, int iStart = 0) const;
    int Find(const wchar_t* pszSub, int iStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* pszCharSet) const;

    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
    int Remove(wchar_t chRemove);
    int Insert(int iIndex, wchar_t ch);
    int Insert(int iIndex, const wchar_t* psz);
    int Delete(int iIndex, int nCount = 1);
    void Truncate(int nNewLength);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(const wchar_t* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(const wchar_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(const wchar_t* pszTargets);

    // printf-style formatting in the C runtime's wide form: %s is a wide string, %S an 8-bit one.
    void Format(const wchar_t* pszFormat, ...);
    // Takes the format from string resource nFormatID in AfxGetResourceHandle(); an absent
    // resource acts as an empty format.
    void Format(UINT nFormatID, ...);
    void FormatV(const wchar_t* pszFormat, va_list args);
    void AppendFormat(const wchar_t* pszFormat, ...);
    void AppendFormat(UINT nFormatID, ...);
    void AppendFormatV(const wchar_t* pszFormat, va_list args);
    // FormatMessage-style formatting (%1, %2!d! ...).
    void FormatMessage(const wchar_t* pszFormat, ...);
    void FormatMessage(UINT nFormatID, ...);
    // Takes a pointer to the va_list because that is what the Windows FormatMessageW call expects.
    void FormatMessageV(const wchar_t* pszFormat, va_list* pArgs);

    wchar_t* GetBuffer();
    // The pointer is for direct writing and the recorded length does not follow the writes.
    // GetEnvironmentVariable shows the pattern: GetBuffer(n), let the system fill it, then
    // ReleaseBuffer with the count written.
    wchar_t* GetBuffer(int nMinBufferLength);
    // Sets the length up front, so a caller that fills exactly nLength characters, as CW2A and
    // CA2W do, needs no ReleaseBuffer.
    wchar_t* GetBufferSetLength(int nLength);
    // Ends direct writing: the length becomes nNewLength, or the terminated length for -1.
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    wchar_t* LockBuffer();
    // Does nothing, as the header keeps no lock state.
    void UnlockBuffer() {}
    void Preallocate(int nLength);
    // Does nothing: spare capacity stays with the string.
    void FreeExtra() {}

    // Loads a string resource from AfxGetResourceHandle(); FALSE (string emptied) when absent.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);
    // Copies the variable's value into this string; when it is not set, the string is emptied and
    // FALSE is returned.
    BOOL GetEnvironmentVariable(const wchar_t* pszVar);

    // A new BSTR copy owned by the caller.
    BSTR AllocSysString() const;
    // Replaces the BSTR that pbstr points to with a copy of this text. The result stays owned by
    // the holder of *pbstr.
    BSTR SetSysString(BSTR* pbstr) const;

private:
    // Sits directly before the first character. The shared empty buffer in String.cpp is laid out
    // by hand to match, so a change of fields here must be made there and in CStringA::Data as
    // well.
    struct Data {
        // In characters, without the terminator.
        int length;
        int capacity;
    };
    // Steps back one Data, 8 bytes with 4-byte ints. It works only if m_pszData points just past a
    // header, which is why the constructors set the empty buffer before doing anything else.
    Data* Header() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
    // The conversions call Reserve(n), write n characters and then call SetLength(n), so there
    // must be room for the terminator beyond nCapacity.
    void Reserve(int nCapacity);
    void SetLength(int nLength);
    // Works from the count and not from a terminator: LoadString hands it text straight from a
    // resource. It must also accept null with length 0, which is what a null psz turns into.
    void Assign(const wchar_t* pch, int nLength);
    // Replaces the text with its wide form; null, a length of zero or less, or a failed conversion
    // leaves the string empty.
    void AssignAnsi(const char* pch, int nLength);
    void Release();
    void FormatMessageImpl(const wchar_t* pszFormat, va_list* pArgs, BOOL bAppend);

    // Not null, even for an empty string, which may point to the static buffer shared by both
    // classes. That buffer must not be freed or written.
    wchar_t* m_pszData;
};

typedef CString CStringW;

CString operator+(const CString& s1, const CString& s2);
CString operator+(const CString& s1, const wchar_t* s2);
CString operator+(const wchar_t* s1, const CString& s2);
CString operator+(const CString& s1, wchar_t ch);
CString operator+(wchar_t ch, const CString& s2);
// The char is widened through the ANSI code page before it is appended.
CString operator+(const CString& s1, char ch);

bool operator==(const CString& s1, const CString& s2);
// The pointer overloads are needed: CString converts both to and from const wchar_t*, so with the
// CString pair alone a mixed comparison would be ambiguous with the built-in pointer comparison.
bool operator==(const CString& s1, const wchar_t* s2);
bool operator==(const wchar_t* s1, const CString& s2);
// True only for a string of exactly one character equal to ch.
bool operator==(const CString& s1, wchar_t ch);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, const wchar_t* s2);
bool operator!=(const wchar_t* s1, const CString& s2);
bool operator!=(const CString& s1, wchar_t ch);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, const wchar_t* s2);
bool operator<(const wchar_t* s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator>(const CString& s1, const wchar_t* s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);

// Lengths, indexes and counts are in bytes. On a double-byte code page one character can take two
// positions, so an index may fall in the middle of it. Wide pointers are always read as text here;
// there is no resource id test as in CString's constructor.
class CStringA {
public:
    typedef char XCHAR;
    typedef wchar_t YCHAR;

    CStringA() noexcept;
    CStringA(const CStringA& src);
    CStringA(CStringA&& src) noexcept;
    CStringA(const char* psz);
    CStringA(const char* pch, int nLength);
    CStringA(const unsigned char* psz);
    CStringA(const wchar_t* psz); // converted to the ANSI code page
    CStringA(const wchar_t* pch, int nLength);
    CStringA(char ch, int nRepeat = 1);
    // Can lose text: characters missing from the ANSI code page are replaced by its default
    // character.
    CStringA(const CString& src);
    ~CStringA();

    CStringA& operator=(const CStringA& src);
    CStringA& operator=(CStringA&& src) noexcept;
    CStringA& operator=(const char* psz);
    CStringA& operator=(const unsigned char* psz);
    CStringA& operator=(const wchar_t* psz);
    CStringA& operator=(char ch);
    CStringA& operator=(const CString& src);

    CStringA& operator+=(const CStringA& src);
    CStringA& operator+=(const char* psz);
    CStringA& operator+=(char ch);

    int GetLength() const { return Header()->length; }
    int GetAllocLength() const { return Header()->capacity; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    char GetAt(int iChar) const;
    void SetAt(int iChar, char ch);
    char operator[](int iChar) const { return GetAt(iChar); }
    // Same lifetime as in CString: valid until the string changes or is destroyed.
    operator const char*() const { return m_pszData; }
    const char* GetString() const { return m_pszData; }

    void SetString(const char* psz);
    void SetString(const char* pch, int nLength);
    void Append(const char* psz);
    void Append(const char* pch, int nLength);
    void Append(const CStringA& src);
    void AppendChar(char ch);

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    int Collate(const char* psz) const;
    int CollateNoCase(const char* psz) const;

    CStringA Mid(int iFirst) const;
    CStringA Mid(int iFirst, int nCount) const;
    CStringA Left(int nCount) const;
    CStringA Right(int nCount) const;
    CStringA SpanIncluding(const char* pszCharSet) const;
    CStringA SpanExcluding(const char* pszCharSet) const;
    CStringA Tokenize(const char* pszTokens, int& iStart) const;

    int Find(char ch, int iStart = 0) const;
    int Find(const char* pszSub, int iStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char chRemove);
    int Insert(int iIndex, char ch);
    int Insert(int iIndex, const char* psz);
    int Delete(int iIndex, int nCount = 1);
    void Truncate(int nNewLength);

    CStringA& MakeUpper();
    CStringA& MakeLower();
    CStringA& MakeReverse();
    CStringA& Trim();
    CStringA& Trim(char chTarget);
    CStringA& Trim(const char* pszTargets);
    CStringA& TrimLeft();
    CStringA& TrimLeft(char chTarget);
    CStringA& TrimLeft(const char* pszTargets);
    CStringA& TrimRight();
    CStringA& TrimRight(char chTarget);
    CStringA& TrimRight(const char* pszTargets);

    // printf-style formatting in the C runtime's form: %s is an 8-bit string, %S a wide one.
    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormat(const char* pszFormat, ...);
    void AppendFormatV(const char* pszFormat, va_list args);

    char* GetBuffer();
    char* GetBuffer(int nMinBufferLength);
    char* GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    char* LockBuffer();
    void UnlockBuffer() {}
    void Preallocate(int nLength);
    void FreeExtra() {}

    // Goes through a CString, so the text passes the ANSI code page; the result is FALSE and the
    // string empty when the resource is absent.
    BOOL LoadString(UINT nID);
    // Widens the text first, since a BSTR holds UTF-16. The caller owns the result.
    BSTR AllocSysString() const;

private:
    // Must keep the layout of CString::Data, because empty strings of both classes read the same
    // static header.
    struct Data {
        int length;
        int capacity;
    };
    Data* Header() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
    void Reserve(int nCapacity);
    void SetLength(int nLength);
    void Assign(const char* pch, int nLength);
    // The counterpart of AssignAnsi: measures, converts into a local and moves it in, and leaves
    // the string empty for null, for a length of zero or less, and on failure.
    void AssignWide(const wchar_t* pch, int nLength);
    void Release();

    char* m_pszData;
};

CStringA operator+(const CStringA& s1, const CStringA& s2);
CStringA operator+(const CStringA& s1, const char* s2);
CStringA operator+(const char* s1, const CStringA& s2);
CStringA operator+(const CStringA& s1, char ch);
CStringA operator+(char ch, const CStringA& s2);

bool operator==(const CStringA& s1, const CStringA& s2);
bool operator==(const CStringA& s1, const char* s2);
bool operator==(const char* s1, const CStringA& s2);
bool operator!=(const CStringA& s1, const CStringA& s2);
bool operator!=(const CStringA& s1, const char* s2);
bool operator!=(const char* s1, const CStringA& s2);
bool operator<(const CStringA& s1, const CStringA& s2);
bool operator<(const CStringA& s1, const char* s2);
bool operator>(const CStringA& s1, const CStringA& s2);

// Converts text between UTF-16 and an 8-bit code page for the lifetime of the object (default: the ANSI code page).
class CW2A {
public:
    // Keeps its own converted copy, so psz need not outlive the constructor. Conversion stops at
    // the first null character.
    explicit CW2A(const wchar_t* psz, UINT nCodePage = CP_ACP);
    // As an argument, a temporary CW2A lives until the full expression ends, so the call can use
    // the pointer; a pointer stored from a temporary dangles after the statement.
    operator const char*() const { return m_text.GetString(); }
    int GetLength() const { return m_text.GetLength(); }

private:
    CStringA m_text;
};

class CA2W {
public:
    explicit CA2W(const char* psz, UINT nCodePage = CP_ACP);
    operator const wchar_t*() const { return m_text.GetString(); }
    int GetLength() const { return m_text.GetLength(); }

private:
    // Stays empty for a null or empty source and when the conversion fails.
    CString m_text;
};

// The T names stand for the wide side, as in a build where TCHAR is wchar_t.
typedef CW2A CT2A;
typedef CA2W CA2T;

// Copies the iSubString-th field of a chSep-separated string into rString; FALSE when there is no such field.
BOOL AfxExtractSubString(CString& rString, const wchar_t* lpszFullString, int iSubString, wchar_t chSep = L'\n');
