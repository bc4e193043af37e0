// Header-line parsing of MboxReader: fields, dates, addresses and attachment names.
#include "mailbox/MboxReader.h"
#include "mailbox/EncodedWords.h"

#include "mailbox/AddressList.h"
#include <algorithm>

namespace {

// A group of comma-joined lines keeps only its first 1 MiB (each line is already cut at 65,536 bytes).
const size_t kMaxJoinedBytes = 1024 * 1024;

bool StartsWithNoCase(const char* pLine, int nLength, const char* pszPrefix)
{
    int n = static_cast<int>(std::strlen(pszPrefix));
    if (nLength < n)
        return false;
    for (int i = 0; i < n; ++i) {
        char ch = pLine[i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != pszPrefix[i])
            return false;
    }
    return true;
}

bool ContainsNoCase(const char* pLine, int nLength, const char* pszWord)
{
    int n = static_cast<int>(std::strlen(pszWord));
    for (int i = 0; i + n <= nLength; ++i) {
        if (StartsWithNoCase(pLine + i, nLength - i, pszWord))
            return true;
    }
    return false;
}

// Whether the bytes hold a numbered file-name part ("filename*" and a digit), in any letter case.
bool HoldsNumberedNamePart(const char* pLine, int nLength)
{
    static const char kKey[] = "filename*";
    const int keyLength = static_cast<int>(sizeof(kKey) - 1);
    for (int i = 0; i + keyLength < nLength; ++i) {
        if (StartsWithNoCase(pLine + i, nLength - i, kKey) && pLine[i + keyLength] >= '0' &&
            pLine[i + keyLength] <= '9')
            return true;
    }
    return false;
}

bool StartsWith(const CString& strText, const wchar_t* pszPrefix)
{
    int n = static_cast<int>(std::wcslen(pszPrefix));
    return strText.GetLength() >= n && std::wcsncmp(strText, pszPrefix, n) == 0;
}

// Date parts found in the text of a Date value.
struct DateFields
{
    int nDay = 0;
    int nMonth = 0;
    int nYear = 0;
    int nYearDigits = 0;
    int iYearPos = -1;
    bool bTime = false;
    bool bSeconds = false;
    bool bCutTime = false; // a time that stops short: "10", "10:", "10:0"
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};

int MonthOfToken(CString strToken)
{
    static const wchar_t* const kMonths[12] = {L"january", L"february", L"march",     L"april",
                                               L"may",     L"june",     L"july",      L"august",
                                               L"september", L"october", L"november", L"december"};
    strToken.MakeLower();
    if (strToken.GetLength() < 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        int n = strToken.GetLength();
        if (n <= static_cast<int>(std::wcslen(kMonths[i])) && std::wcsncmp(strToken, kMonths[i], n) == 0)
            return i + 1;
    }
    return 0;
}

bool ReadTimeToken(const CString& strToken, DateFields& f)
{
    int h = 0, m = 0, s = 0, nParts = 0;
    int nDigits = 0;
    int value = 0;
    for (int i = 0; i <= strToken.GetLength(); ++i) {
        wchar_t ch = i < strToken.GetLength() ? strToken[i] : L':';
        if (ch >= L'0' && ch <= L'9') {
            value = value * 10 + (ch - L'0');
            if (++nDigits > 2)
                return false;
            continue;
        }
        // Minutes and seconds have two digits; the hour one or two.
        if (nDigits == 0 || nParts == 3 || (nParts > 0 && nDigits != 2))
            return false;
        (nParts == 0 ? h : nParts == 1 ? m : s) = value;
        ++nParts;
        value = 0;
        nDigits = 0;
    }
    if (nParts < 2 || h > 23 || m > 59 || s > 60)
        return false;
    f.bTime = true;
    f.bSeconds = nParts == 3;
    f.nHour = h;
    f.nMinute = m;
    f.nSecond = s;
    return true;
}

// Finds a day, a month name and a year in the text; false when any is missing.
bool FindDateFields(const CString& strText, DateFields& f)
{
    int aNumbers[8];
    int aDigits[8];
    int aPos[8];
    int nNumbers = 0;
    int i = 0;
    int n = strText.GetLength();
    while (i < n) {
        if (!iswalnum(strText[i])) {
            ++i;
            continue;
        }
        int iStart = i;
        while (i < n && (iswalnum(strText[i]) || strText[i] == L':'))
            ++i;
        CString strToken = strText.Mid(iStart, i - iStart);
        if (strToken.Find(L':') >= 0) {
            if (!f.bTime && !f.bCutTime)
                f.bCutTime = !ReadTimeToken(strToken, f);
        } else if (strToken.SpanIncluding(L"0123456789").GetLength() == strToken.GetLength()) {
            if (nNumbers < 8 && strToken.GetLength() <= 4) {
                aNumbers[nNumbers] = _wtoi(strToken);
                aPos[nNumbers] = iStart;
                aDigits[nNumbers++] = strToken.GetLength();
            }
        } else if (f.nMonth == 0) {
            f.nMonth = MonthOfToken(strToken);
        }
    }
    for (int k = 0; k < nNumbers && f.nYearDigits == 0; ++k) {
        if (aDigits[k] == 4) {
            f.nYear = aNumbers[k];
            f.nYearDigits = 4;
            f.iYearPos = aPos[k];
            aDigits[k] = 0;
        }
    }
    bool bLeftOver = false;
    for (int k = 0; k < nNumbers; ++k) {
        if (aDigits[k] < 1 || aDigits[k] > 3)
            continue;
        if (f.nDay == 0 && aDigits[k] <= 2 && aNumbers[k] >= 1 && aNumbers[k] <= 31) {
            f.nDay = aNumbers[k];
        } else if (f.nDay != 0 && f.nYearDigits == 0 && aDigits[k] >= 2) {
            f.nYear = aNumbers[k];
            f.nYearDigits = aDigits[k];
            f.iYearPos = aPos[k];
        } else {
            bLeftOver = true;
        }
    }
    // Without a time, a number left over is an hour whose minutes were cut off.
    if (f.bCutTime || (!f.bTime && bLeftOver))
        return false;
    return f.nDay != 0 && f.nMonth != 0 && f.nYearDigits != 0;
}

bool AnswerMatchesText(SYSTEMTIME& st, const DateFields& f)
{
    if (st.wDay != f.nDay || st.wMonth != f.nMonth)
        return false;
    if (st.wYear != f.nYear)
        return false;
    if (f.bTime && (st.wHour != f.nHour || st.wMinute != f.nMinute))
        return false;
    if (f.bSeconds && st.wSecond != f.nSecond)
        return false;
    // The platform fills what the text leaves out from the clock: a date alone is midnight.
    if (!f.bTime) {
        st.wHour = 0;
        st.wMinute = 0;
    }
    if (!f.bSeconds)
        st.wSecond = 0;
    st.wMilliseconds = 0;
    return true;
}

// Writes a two- or three-digit year of the text with four digits, as the obsolete
// syntax of RFC 5322 reads it: 00-49 are 2000-2049, 50-99 are 1950-1999, and a
// three-digit year adds 1900.
CString WithFourDigitYear(const CString& strText, DateFields& f)
{
    if (f.nYearDigits == 4)
        return strText;
    int nYear = f.nYearDigits == 2 && f.nYear < 50 ? 2000 + f.nYear : 1900 + f.nYear;
    CString strYear;
    strYear.Format(L"%d", nYear);
    CString strFull = strText.Left(f.iYearPos) + strYear + strText.Mid(f.iYearPos + f.nYearDigits);
    f.nYear = nYear;
    f.nYearDigits = 4;
    return strFull;
}

// The platform's reading of an Internet date, accepted only when the text holds a
// date it agrees with. Wine's InternetTimeToSystemTimeW answers TRUE (the current
// time) for any text, so its success alone proves nothing; it also keeps a year 92 as
// 92, which no file time can hold, so short years are widened first. The header's
// clock time is taken as UTC and turned into local time.
bool ParseInternetDate(const CString& strText, COleDateTime& time)
{
    DateFields f;
    if (!FindDateFields(strText, f))
        return false;
    CString strFull = WithFourDigitYear(strText, f);
    SYSTEMTIME st = {};
    if (!::InternetTimeToSystemTimeW(strFull, &st, 0) || !AnswerMatchesText(st, f))
        return false;
    FILETIME ft, ftLocal;
    SYSTEMTIME stLocal;
    if (!::SystemTimeToFileTime(&st, &ft) || !::FileTimeToLocalFileTime(&ft, &ftLocal) ||
        !::FileTimeToSystemTime(&ftLocal, &stLocal))
        return false;
    time = COleDateTime(stLocal.wYear, stLocal.wMonth, stLocal.wDay, stLocal.wHour, stLocal.wMinute, stLocal.wSecond);
    return time.GetStatus() == COleDateTime::valid;
}

} // namespace

namespace {

CString BytesInCodePage(UINT codePage, DWORD flags, const char* pBytes, int nLength)
{
    CString strText;
    const int nChars = ::MultiByteToWideChar(codePage, flags, pBytes, nLength, nullptr, 0);
    if (nChars <= 0)
        return strText;
    wchar_t* pBuffer = strText.GetBuffer(nChars);
    ::MultiByteToWideChar(codePage, flags, pBytes, nLength, pBuffer, nChars);
    strText.ReleaseBuffer(nChars);
    return strText;
}

} // namespace

CString MailboxBytesToText(const char* pBytes, int nLength)
{
    if (nLength <= 0)
        return CString();
    // Header fields may carry UTF-8 as it stands (mail clients write it so): bytes that read as UTF-8 without
    // a fault are taken as UTF-8, any other bytes through the ANSI code page. Read through the code page, such
    // a subject or name would show garbled and the filter could not match it.
    bool bAscii = true;
    for (int i = 0; i < nLength && bAscii; ++i)
        bAscii = static_cast<unsigned char>(pBytes[i]) < 0x80;
    if (!bAscii) {
        CString strUtf8 = BytesInCodePage(CP_UTF8, MB_ERR_INVALID_CHARS, pBytes, nLength);
        if (!strUtf8.IsEmpty())
            return strUtf8;
    }
    return BytesInCodePage(CP_THREAD_ACP, 0, pBytes, nLength);
}

bool MboxReader::FirstBlockHasFrom(const BYTE* pBlock, int nLength)
{
    const char* p = reinterpret_cast<const char*>(pBlock);
    for (int nPos = 0; nPos < nLength; ++nPos) {
        if (!KeepRunning())
            return false;
        if (p[nPos] == 0)
            continue;
        const char* pZero = static_cast<const char*>(std::memchr(p + nPos, 0, nLength - nPos));
        int nText = pZero ? static_cast<int>(pZero - (p + nPos)) : nLength - nPos;
        CString strText = MailboxBytesToText(p + nPos, nText);
        strText.MakeLower();
        return strText.Find(L"from") >= 0;
    }
    return false;
}

bool MboxReader::IsRelevantFieldLine(const char* pLine, int nLength) const
{
    if (nLength < 4)
        return false;
    // Most lines of a message are body lines: one test of the first letter (the CRT's strchr is a call per line).
    const char first = static_cast<char>(pLine[0] | 0x20);
    if (first != 'f' && first != 's' && first != 'd' && first != 't' && first != 'm')
        return false;
    const MboxMessageRecord& r = m_record;
    // A message whose fields are all known (most body lines): nothing to compare.
    if (!r.m_strFrom.IsEmpty() && !r.m_strDate.IsEmpty() && !r.m_strTo.IsEmpty() && !r.m_strSubject.IsEmpty() &&
        !r.m_strMessageId.IsEmpty())
        return false;
    if (StartsWithNoCase(pLine, nLength, "from: ") || StartsWithNoCase(pLine, nLength, "sender: "))
        return r.m_strFrom.IsEmpty();
    if (StartsWithNoCase(pLine, nLength, "date: "))
        return r.m_strDate.IsEmpty();
    if (StartsWithNoCase(pLine, nLength, "to: "))
        return r.m_strTo.IsEmpty();
    if (StartsWithNoCase(pLine, nLength, "subject: "))
        return r.m_strSubject.IsEmpty();
    if (StartsWithNoCase(pLine, nLength, "message-id: "))
        return r.m_strMessageId.IsEmpty();
    return false;
}

void MboxReader::ParseMessageLine(const char* pLine, int nLength, char lastByte)
{
    LineStream& s = m_stream;
    int nZero = s.nLineZero;
    if (nZero == -2) {
        const char* pZero = static_cast<const char*>(std::memchr(pLine, 0, nLength));
        nZero = pZero ? static_cast<int>(pZero - pLine) : -1;
    }
    if (nZero >= 0 && nZero < nLength) {
        nLength = nZero;
        lastByte = nLength > 0 ? pLine[nLength - 1] : 0;
    }
    if (s.bHeldField) {
        if (nLength > 0 && (pLine[0] == ' ' || pLine[0] == '\t')) {
            // A folded line of the held field: joined as it stands, its leading blanks kept.
            if (s.joined.size() < kMaxJoinedBytes)
                s.joined.append(pLine, std::min<size_t>(nLength, kMaxJoinedBytes - s.joined.size()));
            s.bInGroup = lastByte == ',';
            s.bHeldField = !s.bInGroup;
            return;
        }
        FlushHeldField();
    }
    if (s.bHeldName) {
        if (nLength > 0 && (pLine[0] == ' ' || pLine[0] == '\t')) {
            // A folded line of a name in numbered parts: its next parts may be there.
            if (s.heldName.size() < kMaxJoinedBytes)
                s.heldName.append(pLine, std::min<size_t>(nLength, kMaxJoinedBytes - s.heldName.size()));
            return;
        }
        FlushHeldName();
    }
    if (m_bPendingFilename) {
        // The line after a content-disposition line without a name, or the one after it.
        m_bPendingFilename = 0;
        if (ContainsNoCase(pLine, nLength, "filename=") || ContainsNoCase(pLine, nLength, "filename*"))
            TakeAttachmentNameLine(pLine, nLength);
        else
            s.bSecondLinePending = true;
        return;
    }
    if (s.bSecondLinePending) {
        s.bSecondLinePending = false;
        TakeAttachmentNameLine(pLine, nLength);
        return;
    }
    if (nLength > 0 && (pLine[0] | 0x20) == 'c' && StartsWithNoCase(pLine, nLength, "content-disposition: ")) {
        if (!TakeAttachmentNameLine(pLine, nLength))
            m_bPendingFilename = 1;
        else if (s.bHeldName)
            s.bHeldDisposition = true;
        return;
    }
    if (!s.bInGroup) {
        s.bGroupRelevant = IsRelevantFieldLine(pLine, nLength);
        s.joined.clear();
    }
    if (s.bGroupRelevant && s.joined.size() < kMaxJoinedBytes)
        s.joined.append(pLine, std::min<size_t>(nLength, kMaxJoinedBytes - s.joined.size()));
    if (nLength > 0 && lastByte == ',') {
        s.bInGroup = true;
        return;
    }
    s.bInGroup = false;
    if (s.bGroupRelevant) {
        // A field may go on in folded lines: it is parsed at the first line that does not continue it. Cut at its
        // first line, a subject would lose the words the filter looks for, and a folded date would not parse.
        s.bHeldField = true;
        return;
    }
    ClearJoinedText();
}

void MboxReader::FlushHeldField()
{
    LineStream& s = m_stream;
    if (s.bHeldField || (s.bInGroup && s.bGroupRelevant))
        ParseHeaderLine(MailboxBytesToText(s.joined.data(), static_cast<int>(s.joined.size())));
    FlushHeldName();
    ClearJoinedText();
}

bool MboxReader::TakeAttachmentNameLine(const char* pLine, int nLength)
{
    LineStream& s = m_stream;
    // A name may go on in folded lines (numbered parts, or an extended name beside the plain one).
    if (!HoldsNumberedNamePart(pLine, nLength) && !ContainsNoCase(pLine, nLength, "filename"))
        return ParseAttachmentName(MailboxBytesToText(pLine, nLength));
    s.heldName.assign(pLine, std::min<size_t>(nLength, kMaxJoinedBytes));
    s.bHeldName = true;
    return true;
}

void MboxReader::FlushHeldName()
{
    LineStream& s = m_stream;
    // A content-disposition line whose name turns out empty ("filename=" alone) looks for it on the next lines.
    if (s.bHeldName &&
        !ParseAttachmentName(MailboxBytesToText(s.heldName.data(), static_cast<int>(s.heldName.size()))) &&
        s.bHeldDisposition)
        m_bPendingFilename = 1;
    s.bHeldName = false;
    s.bHeldDisposition = false;
    s.heldName.clear();
}

void MboxReader::ClearJoinedText()
{
    LineStream& s = m_stream;
    s.joined.clear();
    s.bInGroup = false;
    s.bGroupRelevant = false;
    s.bHeldField = false;
    s.bHeldName = false;
    s.bHeldDisposition = false;
    s.heldName.clear();
}

void MboxReader::ParseHeaderLine(const CString& strLine)
{
    CString strLower = strLine;
    strLower.MakeLower();
    MboxMessageRecord& r = m_record;
    int nFromPrefix = 0;
    if (StartsWith(strLower, L"from: "))
        nFromPrefix = 6;
    else if (strLower.Find(L"from: ") < 0 && StartsWith(strLower, L"sender: "))
        nFromPrefix = 8;
    if (nFromPrefix != 0) {
        CString strValue = strLine.Mid(nFromPrefix);
        strValue.Trim();
        if (r.m_strFrom.IsEmpty() && !strValue.IsEmpty())
            r.m_strFrom = NormaliseAddressText(strValue);
    } else if (StartsWith(strLower, L"date: ")) {
        ParseDateHeader(strLine.Mid(6));
    } else if (StartsWith(strLower, L"to: ")) {
        CString strValue = strLine.Mid(4);
        strValue.Trim();
        if (r.m_strTo.IsEmpty() && !strValue.IsEmpty())
            r.m_strTo = NormaliseAddressList(strValue);
    } else if (StartsWith(strLower, L"subject: ")) {
        CString strValue = strLine.Mid(9);
        strValue.Trim();
        if (r.m_strSubject.IsEmpty() && !strValue.IsEmpty())
            r.m_strSubject = strValue;
    } else if (StartsWith(strLower, L"message-id: ")) {
        CString strValue = strLine.Mid(12);
        strValue.Trim();
        if (r.m_strMessageId.IsEmpty() && !strValue.IsEmpty())
            r.m_strMessageId = strValue;
    }
}

void MboxReader::ParseDateHeader(const CString& strValueIn)
{
    CString strValue = strValueIn;
    strValue.Trim();
    CString strRaw = strValue;
    CString strZone;
    int nSign = 0;
    int iSign = strValue.ReverseFind(L'+');
    if (iSign > 0) {
        nSign = 1;
    } else {
        iSign = strValue.ReverseFind(L'-');
        nSign = iSign > 0 ? -1 : 0;
    }
    if (nSign != 0) {
        strZone = strValue.Mid(iSign + 1);
        strZone.Trim();
        strValue = strValue.Left(iSign);
    }
    strValue.Trim();
    COleDateTime time;
    if (ParseInternetDate(strValue, time)) {
        COleDateTimeSpan span;
        int nMinutes = nSign != 0 ? ZoneOffsetToSpan(strZone, span) : 0;
        if (nSign < 0 && nMinutes > 0)
            time += span;
        else if (nSign > 0 && nMinutes > 0)
            time -= span;
        // The zone may move a date past 31 December 9999 (or before year 100): no date, the raw text stays.
        CString strText;
        if (time.GetStatus() == COleDateTime::valid)
            strText = time.Format(L"%a,%d %b %Y %H:%M:%S");
        if (m_record.m_strDate.IsEmpty() && !strText.IsEmpty()) {
            m_record.m_date = time;
            m_record.m_bDateValid = 1;
            m_record.m_strDate = strText;
        }
    }
    if (m_record.m_strDate.IsEmpty() && !strRaw.IsEmpty())
        m_record.m_strDate = strRaw;
}

int MboxReader::ZoneOffsetToSpan(const CString& strZone, COleDateTimeSpan& span)
{
    if (strZone.GetLength() < 2)
        return 0;
    CString strHours = strZone.Left(2);
    CString strMinutes = strZone.Mid(2, std::min(2, strZone.GetLength() - 2));
    strHours.TrimLeft(L'0');
    strMinutes.TrimLeft(L'0');
    int nHours = _wtoi(strHours);
    int nMinutes = _wtoi(strMinutes);
    if (nMinutes >= 60)
        nMinutes = 0;
    if (nHours >= 24)
        nHours = 0;
    span = COleDateTimeSpan(0, nHours, nMinutes, 0);
    return nMinutes + 60 * nHours;
}

CString MboxReader::NormaliseAddressText(const CString& strValue)
{
    static const wchar_t* const kReplacements[][2] = {
        {L"\"<", L"<"},     {L"\" <", L"<"},     {L">,\"", L">"},
        {L"> ,\"", L">"},   {L">, \"", L">"},    {L"> , \"", L">"},
    };
    CString strText = strValue;
    for (const auto& pair : kReplacements)
        strText.Replace(pair[0], pair[1]);
    strText.TrimLeft(L'"');
    return strText;
}

bool MboxReader::IsContentDispositionLine(const CString& strLine)
{
    CString strLower = strLine;
    strLower.MakeLower();
    return StartsWith(strLower, L"content-disposition: ");
}

namespace {

// The text of a parameter's value that starts at the position, as written: a quoted string up to its closing
// quote (quotes kept, a backslash escaping the next character), else up to the next ";"; trimmed.
CString ParameterTextAt(const CString& line, int start)
{
    int first = start;
    while (first < line.GetLength() && (line[first] == L' ' || line[first] == L'\t'))
        ++first;
    int end = -1;
    if (first < line.GetLength() && line[first] == L'"') {
        for (int i = first + 1; i < line.GetLength() && end < 0; ++i) {
            if (line[i] == L'\\')
                ++i;
            else if (line[i] == L'"')
                end = i + 1;
        }
    }
    if (end < 0)
        end = line.Find(L';', first);
    CString value = end < 0 ? line.Mid(first) : line.Mid(first, end - first);
    value.Trim();
    return value;
}

// The value of a parameter that starts at the position, without its quotes.
CString ParameterValueAt(const CString& line, int start)
{
    CString value = ParameterTextAt(line, start);
    value.Trim(L'"');
    return value;
}

// One numbered part of an RFC 2231 file name: its number, whether it is %-encoded ("*N*="), and its value.
struct NamePart {
    int number;
    bool encoded;
    CString value;
};

// Parts of a name at most, and digits of a part number at most: more are no name parts.
const size_t kMaxNameParts = 100;
const int kMaxPartDigits = 4;

// The numbered parts "filename*N*=" and "filename*N=" of the line, in the order of their numbers, which need
// not be the order they are written in; a number given twice keeps its first part, and a missing number
// leaves no hole.
std::vector<NamePart> NumberedNameParts(const CString& line, const CString& lower)
{
    static const wchar_t kKey[] = L"filename*";
    const int keyLength = static_cast<int>(std::wcslen(kKey));
    std::vector<NamePart> parts;
    // Every part is looked at; only the lowest numbers are kept, the first of each number as written.
    const auto keepLowest = [&parts] {
        std::stable_sort(parts.begin(), parts.end(),
                         [](const NamePart& a, const NamePart& b) { return a.number < b.number; });
        parts.erase(std::unique(parts.begin(), parts.end(),
                                [](const NamePart& a, const NamePart& b) { return a.number == b.number; }),
                    parts.end());
        if (parts.size() > kMaxNameParts)
            parts.resize(kMaxNameParts);
    };
    for (int at = lower.Find(kKey); at >= 0; at = lower.Find(kKey, at + keyLength)) {
        int i = at + keyLength;
        int number = 0;
        int digits = 0;
        for (; i < lower.GetLength() && lower[i] >= L'0' && lower[i] <= L'9'; ++i, ++digits)
            number = digits < kMaxPartDigits ? number * 10 + (lower[i] - L'0') : number;
        if (digits == 0 || digits > kMaxPartDigits)
            continue;
        const bool encoded = i < lower.GetLength() && lower[i] == L'*';
        if (encoded)
            ++i;
        if (i >= lower.GetLength() || lower[i] != L'=')
            continue;
        parts.push_back({number, encoded, ParameterValueAt(line, i + 1)});
        if (parts.size() >= 2 * kMaxNameParts)
            keepLowest();
    }
    keepLowest();
    return parts;
}

// The file name of an RFC 2231 parameter on the line ("filename*=charset'language'%xx...", or its numbered
// parts "filename*0*=", "filename*1=" and so on, joined by their numbers), decoded; empty when the line has none.
CString ExtendedFileName(const CString& line)
{
    CString lower = line;
    lower.MakeLower();
    std::vector<NamePart> parts;
    const int whole = lower.Find(L"filename*=");
    if (whole >= 0)
        parts.push_back({0, true, ParameterValueAt(line, whole + 10)});
    else
        parts = NumberedNameParts(line, lower);
    std::string bytes;
    CString charset;
    for (size_t n = 0; n < parts.size(); ++n) {
        CString value = parts[n].value;
        const bool encoded = parts[n].encoded;
        if (encoded && n == 0) {
            // The first part names its charset and language before two apostrophes.
            const int first = value.Find(L'\'');
            const int second = first < 0 ? -1 : value.Find(L'\'', first + 1);
            if (second >= 0) {
                charset = value.Left(first);
                value = value.Mid(second + 1);
            }
        }
        for (int i = 0; i < value.GetLength(); ++i) {
            int high = -1;
            int low = -1;
            if (encoded && value[i] == L'%' && i + 2 < value.GetLength() && (high = HexDigitValue(value[i + 1])) >= 0 &&
                (low = HexDigitValue(value[i + 2])) >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                bytes += static_cast<char>(value[i] < 0x80 ? value[i] : L'?');
            }
        }
    }
    if (bytes.empty())
        return CString();
    const UINT codePage = charset.IsEmpty() ? CP_UTF8 : CodePageOfCharset(charset);
    CString text;
    if (codePage == 0 || !BytesToText(codePage, bytes, text))
        text = MailboxBytesToText(bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

} // namespace

bool MboxReader::ParseAttachmentName(const CString& strLineIn)
{
    CString strLine = strLineIn;
    strLine.Trim();
    CString strLower = strLine;
    strLower.MakeLower();
    // The extended name (RFC 2231), which senders give beside a plain one for other characters, wins. A name is
    // shown without characters that hide in it or turn it round (a %00, a right-to-left override).
    const CString strExtended = WithoutHiddenCharacters(ExtendedFileName(strLine));
    if (!strExtended.IsEmpty()) {
        const CString strQuoted = L"\"" + strExtended + L"\"";
        if (m_record.m_strAttachments.IsEmpty())
            m_record.m_strAttachments = strQuoted;
        else
            m_record.m_strAttachments += L" , " + strQuoted;
        return true;
    }
    int iName = strLower.Find(L"filename=");
    if (iName < 0)
        return false;
    // The plain name ends where its own parameter does.
    CString strName = ParameterTextAt(strLine, iName + 9);
    int iSize = strName.Find(L"size=");
    if (iSize > 0)
        strName = strName.Left(iSize);
    strName = WithoutHiddenCharacters(strName);
    strName.Trim();
    strName.TrimRight(L';');
    strName.Trim();
    if (strName.IsEmpty())
        return false;
    if (m_record.m_strAttachments.IsEmpty())
        m_record.m_strAttachments = strName;
    else
        m_record.m_strAttachments += L" , " + strName;
    return true;
}
