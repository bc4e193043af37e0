// CArchive and the archive form of class references.
#include "framework/Pch.h"
#include <unordered_map>
#include <vector>

namespace {

// Tags of object records.
const WORD wNullTag = 0;
// Classes and objects share one numbering. An object with index 5 is referred to as 0x0005 and a
// class with index 5 as 0x8005. Indexes from 0x7FFF up are written as wBigObjectTag and a DWORD,
// whose top bit marks a class, so the short forms never collide with the two special tags.
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const WORD wBigObjectTag = 0x7FFF;
const DWORD dwBigClassTag = 0x80000000;
const DWORD nMaxMapCount = 0x3FFFFFFE;
const UINT nMaxClassNameLength = 64;
// Strings are read in pieces so that a damaged length fails at the end of the data instead of allocating it.
const DWORD nStringChunk = 65536;

// isClass tells what p points to: a CRuntimeClass or a CObject. It must be checked before p is
// cast, because the index comes from the data. schema is the one stored in the file and is set for
// classes.
struct LoadEntry {
    void* p;
    bool isClass;
    UINT schema;
};

} // namespace

// Writer and reader must number classes and objects in the same order, since only the index is
// stored for a repeated one. The first object written takes two: 1 for its class and 2 for itself.
struct CArchive::ObjectMaps {
    std::unordered_map<const void*, DWORD> stored; // classes and objects written, by index
    std::vector<LoadEntry> loaded{LoadEntry{nullptr, false, 0}}; // index 0 is the null tag
    DWORD nextStoreIndex = 1;
};

// The file is borrowed: neither Close nor the destructor deletes it. A caller's buffer is used
// from 16 bytes up and must outlive the archive; otherwise one of at least 128 bytes is allocated.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(nullptr), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema(UINT(-1)), m_pMaps(nullptr)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_bUserBuf = lpBuf != nullptr && nBufSize >= 16;
    m_nBufSize = m_bUserBuf ? UINT(nBufSize) : (nBufSize < 128 ? 128 : UINT(nBufSize));
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : static_cast<BYTE*>(std::malloc(m_nBufSize));
    if (!m_lpBufStart)
        AfxThrowMemoryException();
    m_lpBufCur = m_lpBufStart;
    // When loading, the buffer starts out empty, so the first Read fills it. When storing, the
    // whole buffer is free room.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        // A destructor must not throw, so a failure to write the last data is swallowed here. Call
        // Close first to learn of it.
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        std::free(m_lpBufStart);
    // The maps hold plain pointers; the objects read live on.
    delete m_pMaps;
}

// Gives the schema of the object being read once and then resets it, so a second call within the
// same Serialize returns UINT(-1).
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = UINT(-1);
    return nResult;
}

void CArchive::CheckLoading() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

void CArchive::FillBuffer()
{
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + m_pFile->Read(m_lpBufStart, m_nBufSize);
}

// Returns fewer bytes than asked for at the end of the file instead of throwing. EnsureRead turns
// that into an endOfFile exception.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* dst = static_cast<BYTE*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        if (m_lpBufCur == m_lpBufMax) {
            FillBuffer();
            // Still empty after a refill means the end of the file.
            if (m_lpBufCur == m_lpBufMax)
                break;
        }
        UINT n = UINT(m_lpBufMax - m_lpBufCur);
        if (n > nMax - nRead)
            n = nMax - nRead;
        std::memcpy(dst + nRead, m_lpBufCur, n);
        m_lpBufCur += n;
        nRead += n;
    }
    return nRead;
}

void CArchive::EnsureRead(void* lpBuf, UINT nMax)
{
    if (Read(lpBuf, nMax) != nMax)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* src = static_cast<const BYTE*>(lpBuf);
    // With an empty 4096-byte buffer, 10000 bytes are copied as 4096, 4096 and 1808, with a flush
    // before the second and third piece. The last piece stays buffered until Flush or Close.
    while (nMax > 0) {
        if (m_lpBufCur == m_lpBufMax)
            Flush();
        UINT n = UINT(m_lpBufMax - m_lpBufCur);
        if (n > nMax)
            n = nMax;
        std::memcpy(m_lpBufCur, src, n);
        m_lpBufCur += n;
        src += n;
        nMax -= n;
    }
}

CArchive& CArchive::WriteRaw(const void* p, UINT n)
{
    Write(p, n);
    return *this;
}

CArchive& CArchive::ReadRaw(void* p, UINT n)
{
    EnsureRead(p, n);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, UINT(m_lpBufCur - m_lpBufStart));
        // Reset after the write, so the buffered data is still there if the file throws.
        m_lpBufCur = m_lpBufStart;
        return;
    }
    // Gives back what was read ahead, so the file is positioned after the archive's data.
    if (m_lpBufCur != m_lpBufMax)
        m_pFile->Seek(-LONGLONG(m_lpBufMax - m_lpBufCur), CFile::current);
    // With the buffer empty, the next Read starts from the file's restored position.
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
}

void CArchive::Close()
{
    // Must come before the pointer is cleared, because Flush does nothing without a file. After
    // Close, reads and writes throw genericException.
    Flush();
    m_pFile = nullptr;
}

// Detaches the file without flushing: buffered data is dropped, and the destructor no longer calls
// Close.
void CArchive::Abort()
{
    m_pFile = nullptr;
}

// ---- counts and strings

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    // 0xFFFF announces a DWORD count, so 70000 is stored as FFFF 00011170 and 65535 itself also
    // takes the long form.
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
        return;
    }
    *this << WORD(0xFFFF) << DWORD(dwCount);
}

namespace {

// Each wider form is announced by the highest value of the narrower one. 10 is stored as 0A, 300
// as FF 012C and 70000 as FF FFFF 00011170.
void WriteStringLength(CArchive& ar, ULONGLONG nLength)
{
    if (nLength < 0xFF) {
        ar << BYTE(nLength);
        return;
    }
    ar << BYTE(0xFF);
    // Stops below 0xFFFE because ReadStringLength takes that word for the marker of 16-bit
    // characters.
    if (nLength < 0xFFFE) {
        ar << WORD(nLength);
        return;
    }
    ar << WORD(0xFFFF);
    if (nLength < 0xFFFFFFFF) {
        ar << DWORD(nLength);
        return;
    }
    ar << DWORD(0xFFFFFFFF) << nLength;
}

// Reads a string length; bUnicode tells whether the 0xFFFE marker of 16-bit characters preceded it.
ULONGLONG ReadStringLength(CArchive& ar, bool& bUnicode)
{
    bUnicode = false;
    BYTE bLength = 0;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength = 0;
    ar >> wLength;
    // After the marker the length starts over with its byte form: a wide string of 300 characters
    // begins FF FFFE FF 012C.
    if (wLength == 0xFFFE) {
        bUnicode = true;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength = 0;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength = 0;
    ar >> qwLength;
    return qwLength;
}

} // namespace

CArchive& CArchive::operator<<(const CString& str)
{
    *this << BYTE(0xFF) << WORD(0xFFFE);
    // The length counts characters, not bytes.
    WriteStringLength(*this, ULONGLONG(str.GetLength()));
    Write(str.GetString(), UINT(str.GetLength()) * sizeof(wchar_t));
    return *this;
}

CArchive& CArchive::operator>>(CString& str)
{
    bool bUnicode = false;
    ULONGLONG nLength = ReadStringLength(*this, bUnicode);
    // Keeps the length within int and the byte count of wide text, at most 0x7FFFFFE0, as well.
    if (nLength > 0x3FFFFFF0)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    CString wide;
    CStringA narrow;
    // Growing the string may move its buffer, so the pointer is fetched anew for each piece and
    // the text appended at the old length. str is assigned after the last piece, so a failed read
    // leaves it unchanged.
    for (ULONGLONG done = 0; done < nLength;) {
        DWORD n = DWORD(nLength - done < nStringChunk ? nLength - done : nStringChunk);
        if (bUnicode) {
            int at = wide.GetLength();
            EnsureRead(wide.GetBufferSetLength(at + int(n)) + at, n * sizeof(wchar_t));
        } else {
            int at = narrow.GetLength();
            EnsureRead(narrow.GetBufferSetLength(at + int(n)) + at, n);
        }
        done += n;
    }
    if (bUnicode)
        str = std::move(wide);
    else
        str = narrow;
    return *this;
}

// Writes the bare characters, with neither length nor line end. ReadString splits at '\n', so the
// caller has to write that itself.
void CArchive::WriteString(LPCWSTR lpsz)
{
    if (lpsz)
        Write(lpsz, UINT(wcslen(lpsz)) * sizeof(wchar_t));
}

// FALSE means there was nothing left to read. An empty line returns TRUE with an empty string, and
// a last line without '\n' is still returned.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    wchar_t ch = 0;
    bool any = false;
    while (Read(&ch, sizeof(ch)) == sizeof(ch)) {
        any = true;
        if (ch == L'\n')
            break;
        rString.AppendChar(ch);
    }
    if (!rString.IsEmpty() && rString[rString.GetLength() - 1] == L'\r')
        rString.Truncate(rString.GetLength() - 1);
    return any;
}

LPWSTR CArchive::ReadString(LPWSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    wchar_t ch = 0;
    bool any = false;
    // One place is kept for the terminator. With nMax 5 the line "abcdefg" comes back as "abcd"
    // and, on the next call, "efg".
    while (n + 1 < nMax && Read(&ch, sizeof(ch)) == sizeof(ch)) {
        any = true;
        if (ch == L'\n')
            break;
        lpsz[n++] = ch;
    }
    if (n > 0 && lpsz[n - 1] == L'\r')
        --n;
    lpsz[n] = 0;
    return any ? lpsz : nullptr;
}

// ---- class references and object records

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLength = WORD(std::strlen(m_lpszClassName));
    // The versionable flag is not part of the schema number and is masked out; ReadClass masks it
    // likewise before comparing.
    ar << WORD(m_wSchema & ~VERSIONABLE_SCHEMA) << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0;
    WORD nLength = 0;
    ar >> wSchema >> nLength;
    // A name of at most 63 characters leaves a zero at the end of the cleared array, which
    // terminates it for FromName. A null result becomes badClass in ReadClass.
    if (nLength >= nMaxClassNameLength)
        return nullptr;
    char name[nMaxClassNameLength] = {};
    ar.EnsureRead(name, nLength);
    if (pwSchemaNum)
        *pwSchemaNum = wSchema;
    return FromName(name);
}

// Gives an object an index without writing or reading a record, so that later references to it can
// be resolved. Both sides must call it at the same point in the data.
void CArchive::MapObject(const CObject* pOb)
{
    if (!m_pMaps)
        m_pMaps = new ObjectMaps;
    if (IsStoring()) {
        if (pOb && !m_pMaps->stored.count(pOb))
            m_pMaps->stored[pOb] = m_pMaps->nextStoreIndex++;
        return;
    }
    m_pMaps->loaded.push_back(LoadEntry{const_cast<CObject*>(pOb), false, 0});
}

void CArchive::ForgetLoadedObject(const CObject* pOb)
{
    if (!m_pMaps || IsStoring() || !pOb)
        return;
    // Each object is entered once; the one forgotten was mostly read last.
    for (auto it = m_pMaps->loaded.rbegin(); it != m_pMaps->loaded.rend(); ++it) {
        if (!it->isClass && it->p == pOb) {
            // The slot is kept, since removing it would shift all later indexes. A later reference
            // to it fails in ReadObject with badIndex.
            it->p = nullptr;
            return;
        }
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (!m_pMaps)
        m_pMaps = new ObjectMaps;
    auto it = m_pMaps->stored.find(pClassRef);
    // A class already written is stored as its index alone; name and schema go out once per
    // archive.
    if (it != m_pMaps->stored.end()) {
        if (it->second < wBigObjectTag)
            *this << WORD(wClassTag | it->second);
        else
            *this << wBigObjectTag << DWORD(dwBigClassTag | it->second);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    if (m_pMaps->nextStoreIndex >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    m_pMaps->stored[pClassRef] = m_pMaps->nextStoreIndex++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    if (!m_pMaps)
        m_pMaps = new ObjectMaps;
    auto it = m_pMaps->stored.find(pOb);
    if (it != m_pMaps->stored.end()) {
        if (it->second < wBigObjectTag)
            *this << WORD(it->second);
        else
            *this << wBigObjectTag << DWORD(it->second);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_pMaps->nextStoreIndex >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    // Entered before Serialize, so an object that refers back to itself, directly or through
    // others, is written as an index instead of recursing forever.
    m_pMaps->stored[pOb] = m_pMaps->nextStoreIndex++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class when a new object follows. For null or an object already read it returns null
// instead and puts the index, 0 for null, in *pObTag. Callers that pass no pObTag accept a class
// only, so an object tag throws badIndex.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    if (!m_pMaps)
        m_pMaps = new ObjectMaps;
    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag = 0;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (DWORD(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    if (!(obTag & dwBigClassTag)) {
        if (!pObTag)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }
    CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    if (wTag == wNewClassTag) {
        pClass = CRuntimeClass::Load(*this, &nSchema);
        if (!pClass)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A class reads another schema only when it says it can.
        if ((pClass->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClass->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        m_pMaps->loaded.push_back(LoadEntry{pClass, true, nSchema});
    } else {
        DWORD index = obTag & ~dwBigClassTag;
        // The index comes from the data, so it must lie in the table and name a class before p is
        // cast.
        if (index == 0 || index >= m_pMaps->loaded.size() || !m_pMaps->loaded[index].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClass = static_cast<CRuntimeClass*>(m_pMaps->loaded[index].p);
        nSchema = m_pMaps->loaded[index].schema;
    }
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (pSchema)
        *pSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClass;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, nullptr, nullptr);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClass) {
        if (obTag == 0)
            return nullptr;
        // Objects forgotten, or dropped after a failed read, are no longer there to refer to.
        if (obTag >= m_pMaps->loaded.size() || m_pMaps->loaded[obTag].isClass || !m_pMaps->loaded[obTag].p)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        // A repeated reference yields the same pointer again, so the caller must not delete it
        // once per reference.
        auto* pOb = static_cast<CObject*>(m_pMaps->loaded[obTag].p);
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }
    CObject* pOb = pClass->CreateObject();
    if (!pOb)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    size_t slot = m_pMaps->loaded.size();
    // Entered before Serialize, matching WriteObject's numbering and letting nested references
    // find this object. The slot is remembered by index because nested reads may reallocate the
    // vector.
    m_pMaps->loaded.push_back(LoadEntry{pOb, false, 0});
    // Serialize may read further objects, each setting its own schema; the saved value is restored
    // for the outer object.
    UINT nSavedSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // A half-read object is of no use to anyone: it goes, and the error travels on.
        m_pMaps->loaded[slot].p = nullptr;
        delete pOb;
        m_nObjectSchema = nSavedSchema;
        throw;
    }
    m_nObjectSchema = nSavedSchema;
    return pOb;
}

CArchive& CArchive::operator<<(const CObject* pOb)
{
    WriteObject(pOb);
    return *this;
}

CArchive& CArchive::operator>>(CObject*& pOb)
{
    // No class is requested, so whatever class the data names is accepted and the caller has to
    // check the type.
    pOb = ReadObject(nullptr);
    return *this;
}

CArchive& CArchive::operator>>(const CObject*& pOb)
{
    pOb = ReadObject(nullptr);
    return *this;
}
