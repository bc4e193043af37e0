// The operations CString and CStringA share; String.cpp includes this once per class
// with LX_STR naming the class and LX_CH its character type.

LX_STR::LX_STR() noexcept
    : m_pszData(EmptyBuffer<LX_CH>())
{
}

LX_STR::LX_STR(const LX_STR& src)
    : m_pszData(EmptyBuffer<LX_CH>())
{
    Assign(src.m_pszData, src.GetLength());
}

LX_STR::LX_STR(LX_STR&& src) noexcept
    : m_pszData(src.m_pszData)
{
    src.m_pszData = EmptyBuffer<LX_CH>();
}

LX_STR::LX_STR(const LX_CH* pch, int nLength)
    : m_pszData(EmptyBuffer<LX_CH>())
{
    Assign(pch, nLength);
}

LX_STR::LX_STR(LX_CH ch, int nRepeat)
    : m_pszData(EmptyBuffer<LX_CH>())
{
    if (nRepeat > 0) {
        Reserve(nRepeat);
        for (int i = 0; i < nRepeat; ++i)
            m_pszData[i] = ch;
        SetLength(nRepeat);
    }
}

LX_STR::~LX_STR()
{
    Release();
}

void LX_STR::Release()
{
    if (m_pszData != EmptyBuffer<LX_CH>())
        std::free(Header());
    m_pszData = EmptyBuffer<LX_CH>();
}

void LX_STR::Reserve(int nCapacity)
{
    Data* old = Header();
    if (nCapacity <= old->capacity)
        return;
    if (nCapacity < 0 || nCapacity > 0x3FFFFFF0)
        AfxThrowMemoryException();
    int grown = old->capacity + old->capacity / 2;
    int capacity = nCapacity > grown ? nCapacity : grown;
    auto* data = static_cast<Data*>(std::malloc(sizeof(Data) + (size_t(capacity) + 1) * sizeof(LX_CH)));
    if (!data)
        AfxThrowMemoryException();
    data->length = old->length;
    data->capacity = capacity;
    auto* chars = reinterpret_cast<LX_CH*>(data + 1);
    std::memcpy(chars, m_pszData, (size_t(old->length) + 1) * sizeof(LX_CH));
    if (m_pszData != EmptyBuffer<LX_CH>())
        std::free(old);
    m_pszData = chars;
}

void LX_STR::SetLength(int nLength)
{
    if (Header()->capacity == 0)
        return; // the shared empty buffer stays as it is
    Header()->length = nLength;
    m_pszData[nLength] = 0;
}

void LX_STR::Assign(const LX_CH* pch, int nLength)
{
    if (nLength <= 0 || !pch) {
        SetLength(0);
        return;
    }
    if (pch >= m_pszData && pch <= m_pszData + GetLength()) {
        LX_STR copy(pch, nLength); // the source lies inside this string
        *this = std::move(copy);
        return;
    }
    Reserve(nLength);
    std::memcpy(m_pszData, pch, size_t(nLength) * sizeof(LX_CH));
    SetLength(nLength);
}

LX_STR& LX_STR::operator=(const LX_STR& src)
{
    if (this != &src)
        Assign(src.m_pszData, src.GetLength());
    return *this;
}

LX_STR& LX_STR::operator=(LX_STR&& src) noexcept
{
    if (this != &src) {
        Release();
        m_pszData = src.m_pszData;
        src.m_pszData = EmptyBuffer<LX_CH>();
    }
    return *this;
}

LX_STR& LX_STR::operator=(LX_CH ch)
{
    Assign(&ch, 1);
    return *this;
}

LX_STR& LX_STR::operator+=(const LX_STR& src)
{
    Append(src);
    return *this;
}

LX_STR& LX_STR::operator+=(const LX_CH* psz)
{
    Append(psz);
    return *this;
}

LX_STR& LX_STR::operator+=(LX_CH ch)
{
    AppendChar(ch);
    return *this;
}

void LX_STR::Empty()
{
    SetLength(0);
}

LX_CH LX_STR::GetAt(int iChar) const
{
    if (iChar < 0 || iChar > GetLength())
        AfxThrowInvalidArgException();
    return m_pszData[iChar];
}

void LX_STR::SetAt(int iChar, LX_CH ch)
{
    if (iChar < 0 || iChar >= GetLength())
        AfxThrowInvalidArgException();
    m_pszData[iChar] = ch;
}

void LX_STR::SetString(const LX_CH* psz)
{
    Assign(psz, psz ? CharsLen(psz) : 0);
}

void LX_STR::SetString(const LX_CH* pch, int nLength)
{
    Assign(pch, nLength);
}

void LX_STR::Append(const LX_CH* psz)
{
    if (psz)
        Append(psz, CharsLen(psz));
}

void LX_STR::Append(const LX_CH* pch, int nLength)
{
    if (nLength <= 0 || !pch)
        return;
    int oldLength = GetLength();
    if (pch >= m_pszData && pch <= m_pszData + oldLength) {
        LX_STR copy(pch, nLength);
        Append(copy.m_pszData, nLength);
        return;
    }
    Reserve(oldLength + nLength);
    std::memcpy(m_pszData + oldLength, pch, size_t(nLength) * sizeof(LX_CH));
    SetLength(oldLength + nLength);
}

void LX_STR::Append(const LX_STR& src)
{
    Append(src.m_pszData, src.GetLength());
}

void LX_STR::AppendChar(LX_CH ch)
{
    Append(&ch, 1);
}

int LX_STR::Compare(const LX_CH* psz) const
{
    return CharsCmp(m_pszData, psz ? psz : EmptyBuffer<LX_CH>());
}

int LX_STR::CompareNoCase(const LX_CH* psz) const
{
    return CharsCmpI(m_pszData, psz ? psz : EmptyBuffer<LX_CH>());
}

int LX_STR::Collate(const LX_CH* psz) const
{
    return CharsColl(m_pszData, psz ? psz : EmptyBuffer<LX_CH>());
}

int LX_STR::CollateNoCase(const LX_CH* psz) const
{
    return CharsCollI(m_pszData, psz ? psz : EmptyBuffer<LX_CH>());
}

LX_STR LX_STR::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength() - iFirst);
}

LX_STR LX_STR::Mid(int iFirst, int nCount) const
{
    if (iFirst < 0)
        iFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (iFirst > GetLength())
        iFirst = GetLength();
    if (nCount > GetLength() - iFirst)
        nCount = GetLength() - iFirst;
    return LX_STR(m_pszData + iFirst, nCount);
}

LX_STR LX_STR::Left(int nCount) const
{
    return Mid(0, nCount);
}

LX_STR LX_STR::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return LX_STR(m_pszData + GetLength() - nCount, nCount);
}

LX_STR LX_STR::SpanIncluding(const LX_CH* pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

LX_STR LX_STR::SpanExcluding(const LX_CH* pszCharSet) const
{
    int n = 0;
    while (n < GetLength() && !InSet(pszCharSet, m_pszData[n]))
        ++n;
    return Left(n);
}

LX_STR LX_STR::Tokenize(const LX_CH* pszTokens, int& iStart) const
{
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return LX_STR();
    }
    if (!pszTokens || !*pszTokens) {
        // No separators: the rest is one token, and the next call ends the loop.
        int first = iStart;
        iStart = GetLength();
        return Mid(first);
    }
    int first = iStart;
    while (first < GetLength() && InSet(pszTokens, m_pszData[first]))
        ++first;
    if (first >= GetLength()) {
        iStart = -1;
        return LX_STR();
    }
    int last = first;
    while (last < GetLength() && !InSet(pszTokens, m_pszData[last]))
        ++last;
    iStart = last + 1;
    return Mid(first, last - first);
}

int LX_STR::Find(LX_CH ch, int iStart) const
{
    for (int i = iStart < 0 ? 0 : iStart; i < GetLength(); ++i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

int LX_STR::Find(const LX_CH* pszSub, int iStart) const
{
    if (!pszSub || iStart < 0 || iStart > GetLength())
        return -1;
    const LX_CH* p = CharsStr(m_pszData + iStart, pszSub);
    return p ? int(p - m_pszData) : -1;
}

int LX_STR::ReverseFind(LX_CH ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_pszData[i] == ch)
            return i;
    }
    return -1;
}

int LX_STR::FindOneOf(const LX_CH* pszCharSet) const
{
    for (int i = 0; i < GetLength(); ++i) {
        if (InSet(pszCharSet, m_pszData[i]))
            return i;
    }
    return -1;
}

int LX_STR::Replace(LX_CH chOld, LX_CH chNew)
{
    int count = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++count;
        }
    }
    return count;
}

int LX_STR::Replace(const LX_CH* pszOld, const LX_CH* pszNew)
{
    int oldLength = pszOld ? CharsLen(pszOld) : 0;
    if (oldLength == 0)
        return 0;
    int newLength = pszNew ? CharsLen(pszNew) : 0;
    LX_STR result;
    int count = 0;
    int pos = 0;
    for (int hit = Find(pszOld, 0); hit >= 0; hit = Find(pszOld, pos)) {
        result.Append(m_pszData + pos, hit - pos);
        result.Append(pszNew, newLength);
        pos = hit + oldLength;
        ++count;
    }
    if (count != 0) {
        result.Append(m_pszData + pos, GetLength() - pos);
        *this = std::move(result);
    }
    return count;
}

int LX_STR::Remove(LX_CH chRemove)
{
    int kept = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] != chRemove)
            m_pszData[kept++] = m_pszData[i];
    }
    int removed = GetLength() - kept;
    SetLength(kept);
    return removed;
}

int LX_STR::Insert(int iIndex, LX_CH ch)
{
    LX_CH text[2] = {ch, 0};
    return Insert(iIndex, text);
}

int LX_STR::Insert(int iIndex, const LX_CH* psz)
{
    if (iIndex < 0)
        iIndex = 0;
    if (iIndex > GetLength())
        iIndex = GetLength();
    int n = psz ? CharsLen(psz) : 0;
    if (n > 0) {
        LX_STR result(m_pszData, iIndex);
        result.Append(psz, n);
        result.Append(m_pszData + iIndex, GetLength() - iIndex);
        *this = std::move(result);
    }
    return GetLength();
}

int LX_STR::Delete(int iIndex, int nCount)
{
    if (iIndex < 0)
        iIndex = 0;
    if (nCount > 0 && iIndex < GetLength()) {
        if (nCount > GetLength() - iIndex)
            nCount = GetLength() - iIndex;
        std::memmove(m_pszData + iIndex, m_pszData + iIndex + nCount,
            size_t(GetLength() - iIndex - nCount) * sizeof(LX_CH));
        SetLength(GetLength() - nCount);
    }
    return GetLength();
}

void LX_STR::Truncate(int nNewLength)
{
    if (nNewLength >= 0 && nNewLength < GetLength())
        SetLength(nNewLength);
}

LX_STR& LX_STR::MakeUpper()
{
    if (GetLength() > 0)
        UpperBuffer(m_pszData, GetLength());
    return *this;
}

LX_STR& LX_STR::MakeLower()
{
    if (GetLength() > 0)
        LowerBuffer(m_pszData, GetLength());
    return *this;
}

LX_STR& LX_STR::MakeReverse()
{
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        LX_CH t = m_pszData[i];
        m_pszData[i] = m_pszData[j];
        m_pszData[j] = t;
    }
    return *this;
}

LX_STR& LX_STR::Trim()
{
    return TrimRight().TrimLeft();
}

LX_STR& LX_STR::Trim(LX_CH chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

LX_STR& LX_STR::Trim(const LX_CH* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

LX_STR& LX_STR::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsSpace(m_pszData[n]))
        ++n;
    return Delete(0, n), *this;
}

LX_STR& LX_STR::TrimLeft(LX_CH chTarget)
{
    int n = 0;
    while (n < GetLength() && m_pszData[n] == chTarget)
        ++n;
    return Delete(0, n), *this;
}

LX_STR& LX_STR::TrimLeft(const LX_CH* pszTargets)
{
    int n = 0;
    while (n < GetLength() && InSet(pszTargets, m_pszData[n]))
        ++n;
    return Delete(0, n), *this;
}

LX_STR& LX_STR::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsSpace(m_pszData[n - 1]))
        --n;
    Truncate(n);
    return *this;
}

LX_STR& LX_STR::TrimRight(LX_CH chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pszData[n - 1] == chTarget)
        --n;
    Truncate(n);
    return *this;
}

LX_STR& LX_STR::TrimRight(const LX_CH* pszTargets)
{
    int n = GetLength();
    while (n > 0 && InSet(pszTargets, m_pszData[n - 1]))
        --n;
    Truncate(n);
    return *this;
}

void LX_STR::Format(const LX_CH* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void LX_STR::FormatV(const LX_CH* pszFormat, va_list args)
{
    SetLength(0);
    AppendFormatV(pszFormat, args);
}

void LX_STR::AppendFormat(const LX_CH* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

void LX_STR::AppendFormatV(const LX_CH* pszFormat, va_list args)
{
    if (!pszFormat)
        AfxThrowInvalidArgException();
    va_list counting;
    va_copy(counting, args);
    int n = FormatLength(pszFormat, counting);
    va_end(counting);
    if (n <= 0)
        return;
    int oldLength = GetLength();
    Reserve(oldLength + n);
    FormatInto(m_pszData + oldLength, size_t(n) + 1, pszFormat, args);
    SetLength(oldLength + n);
}

LX_CH* LX_STR::GetBuffer()
{
    return GetBuffer(0);
}

LX_CH* LX_STR::GetBuffer(int nMinBufferLength)
{
    int n = nMinBufferLength > GetLength() ? nMinBufferLength : GetLength();
    Reserve(n > 0 ? n : 1);
    return m_pszData;
}

LX_CH* LX_STR::GetBufferSetLength(int nLength)
{
    if (nLength < 0)
        AfxThrowInvalidArgException();
    GetBuffer(nLength);
    SetLength(nLength);
    return m_pszData;
}

void LX_STR::ReleaseBuffer(int nNewLength)
{
    int capacity = Header()->capacity;
    if (nNewLength < 0) {
        nNewLength = 0;
        while (nNewLength < capacity && m_pszData[nNewLength] != 0)
            ++nNewLength;
    }
    if (nNewLength > capacity)
        nNewLength = capacity;
    SetLength(nNewLength);
}

void LX_STR::ReleaseBufferSetLength(int nNewLength)
{
    ReleaseBuffer(nNewLength < 0 ? 0 : nNewLength);
}

LX_CH* LX_STR::LockBuffer()
{
    return GetBuffer();
}

void LX_STR::Preallocate(int nLength)
{
    Reserve(nLength);
}

LX_STR operator+(const LX_STR& s1, const LX_STR& s2)
{
    LX_STR result(s1);
    result += s2;
    return result;
}

LX_STR operator+(const LX_STR& s1, const LX_CH* s2)
{
    LX_STR result(s1);
    result += s2;
    return result;
}

LX_STR operator+(const LX_CH* s1, const LX_STR& s2)
{
    LX_STR result(s1);
    result += s2;
    return result;
}

LX_STR operator+(const LX_STR& s1, LX_CH ch)
{
    LX_STR result(s1);
    result += ch;
    return result;
}

LX_STR operator+(LX_CH ch, const LX_STR& s2)
{
    LX_STR result(ch);
    result += s2;
    return result;
}

bool operator==(const LX_STR& s1, const LX_STR& s2)
{
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}

bool operator==(const LX_STR& s1, const LX_CH* s2)
{
    return s1.Compare(s2) == 0;
}

bool operator==(const LX_CH* s1, const LX_STR& s2)
{
    return s2.Compare(s1) == 0;
}

bool operator!=(const LX_STR& s1, const LX_STR& s2)
{
    return !(s1 == s2);
}

bool operator!=(const LX_STR& s1, const LX_CH* s2)
{
    return s1.Compare(s2) != 0;
}

bool operator!=(const LX_CH* s1, const LX_STR& s2)
{
    return s2.Compare(s1) != 0;
}

bool operator<(const LX_STR& s1, const LX_STR& s2)
{
    return s1.Compare(s2) < 0;
}

bool operator<(const LX_STR& s1, const LX_CH* s2)
{
    return s1.Compare(s2) < 0;
}

bool operator>(const LX_STR& s1, const LX_STR& s2)
{
    return s1.Compare(s2) > 0;
}
