// CArchive: binary serialisation of values, strings and objects over a CFile.
#pragma once
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Exceptions.h"
#include "framework/Types.h"
#include "framework/File.h"

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Schema of the object being read (from its class record); (UINT)-1 once read.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Reads up to nMax bytes; the number read.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nMax bytes or throws CArchiveException* (endOfFile).
    void EnsureRead(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    void Close();
    // Closes without writing the buffer and without throwing.
    void Abort();

    // Text lines of 16-bit characters: WriteString writes the characters as they are (no terminator);
    // ReadString reads up to "\n" and drops the line end; FALSE at the end.
    void WriteString(LPCWSTR lpsz);
    BOOL ReadString(CString& rString);
    LPWSTR ReadString(LPWSTR lpsz, UINT nMax);

    // Object records: class reference or back reference, then the object's own Serialize data.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    void MapObject(const CObject* pOb);
    // For a reader that deleted an object it read, or keeps it as its own alone: a later back reference to the
    // object is refused as a bad index.
    void ForgetLoadedObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
        DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    void SetStoreParams(UINT nHashSize = 2053, UINT nBlockSize = 128) {}
    void SetLoadParams(UINT nGrowBy = 1024) {}

    // Element counts: WORD below 0xFFFF, else 0xFFFF and a DWORD.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CArchive& operator<<(BYTE by) { return WriteRaw(&by, 1); }
    CArchive& operator<<(WORD w) { return WriteRaw(&w, 2); }
    CArchive& operator<<(LONG l) { return WriteRaw(&l, 4); }
    CArchive& operator<<(DWORD dw) { return WriteRaw(&dw, 4); }
    CArchive& operator<<(float f) { return WriteRaw(&f, 4); }
    CArchive& operator<<(double d) { return WriteRaw(&d, 8); }
    CArchive& operator<<(LONGLONG ll) { return WriteRaw(&ll, 8); }
    CArchive& operator<<(ULONGLONG ull) { return WriteRaw(&ull, 8); }
    CArchive& operator<<(int i) { return *this << LONG(i); }
    CArchive& operator<<(short w) { return *this << WORD(w); }
    CArchive& operator<<(char ch) { return *this << BYTE(ch); }
    CArchive& operator<<(wchar_t ch) { return *this << WORD(ch); }
    CArchive& operator<<(unsigned u) { return *this << DWORD(u); }
    CArchive& operator<<(bool b) { return *this << BYTE(b ? 1 : 0); }

    CArchive& operator>>(BYTE& by) { return ReadRaw(&by, 1); }
    CArchive& operator>>(WORD& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(LONG& l) { return ReadRaw(&l, 4); }
    CArchive& operator>>(DWORD& dw) { return ReadRaw(&dw, 4); }
    CArchive& operator>>(float& f) { return ReadRaw(&f, 4); }
    CArchive& operator>>(double& d) { return ReadRaw(&d, 8); }
    CArchive& operator>>(LONGLONG& ll) { return ReadRaw(&ll, 8); }
    CArchive& operator>>(ULONGLONG& ull) { return ReadRaw(&ull, 8); }
    CArchive& operator>>(int& i) { return ReadRaw(&i, 4); }
    CArchive& operator>>(short& w) { return ReadRaw(&w, 2); }
    CArchive& operator>>(char& ch) { return ReadRaw(&ch, 1); }
    CArchive& operator>>(wchar_t& ch) { return ReadRaw(&ch, 2); }
    CArchive& operator>>(unsigned& u) { return ReadRaw(&u, 4); }
    CArchive& operator>>(bool& b);

    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const wchar_t* psz) { return *this << CString(psz); }
    // Other pointers have no archive form (they would otherwise become a bool).
    CArchive& operator<<(const void*) = delete;
    CArchive& operator>>(CString& str);
    CArchive& operator<<(const CObject* pOb);
    CArchive& operator>>(CObject*& pOb);
    CArchive& operator>>(const CObject*& pOb);
    // Raw geometry: POINT and SIZE 8 bytes, RECT 16 bytes.
    CArchive& operator<<(POINT pt) { return WriteRaw(&pt, 8); }
    CArchive& operator<<(SIZE size) { return WriteRaw(&size, 8); }
    CArchive& operator<<(const RECT& rect) { return WriteRaw(&rect, 16); }
    CArchive& operator>>(POINT& pt) { return ReadRaw(&pt, 8); }
    CArchive& operator>>(SIZE& size) { return ReadRaw(&size, 8); }
    CArchive& operator>>(RECT& rect) { return ReadRaw(&rect, 16); }
    CArchive& operator<<(const CPoint& pt) { return WriteRaw(static_cast<const POINT*>(&pt), 8); }
    CArchive& operator<<(const CSize& size) { return WriteRaw(static_cast<const SIZE*>(&size), 8); }
    CArchive& operator<<(const CRect& rect) { return WriteRaw(static_cast<const RECT*>(&rect), 16); }
    CArchive& operator>>(CPoint& pt) { return ReadRaw(static_cast<POINT*>(&pt), 8); }
    CArchive& operator>>(CSize& size) { return ReadRaw(static_cast<SIZE*>(&size), 8); }
    CArchive& operator>>(CRect& rect) { return ReadRaw(static_cast<RECT*>(&rect), 16); }

    CDocument* m_pDocument;
    CString m_strFileName;

protected:
    CArchive& WriteRaw(const void* p, UINT n);
    CArchive& ReadRaw(void* p, UINT n);
    void FillBuffer();
    void CheckLoading() const;
    void CheckStoring() const;

    UINT m_nMode;
    CFile* m_pFile;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    UINT m_nBufSize;
    BOOL m_bUserBuf;
    UINT m_nObjectSchema;
    struct ObjectMaps;
    ObjectMaps* m_pMaps;
};
