#include "mailbox/MboxReader.h"
#include <algorithm>
#include <emmintrin.h>
#include <memory>

namespace {

bool IsSeparatorLine(const char* pLine, int nLength)
{
    return nLength >= 5 && std::memcmp(pLine, "From ", 5) == 0;
}

bool IsLineEndByte(char ch)
{
    return ch == '\r' || ch == '\n';
}

// Index of the first LF (nLength when none); nZero gets the index of the first zero
// byte before it, or -1. Sixteen bytes at a time: the CRT's memchr is a byte loop under Wine.
int FindLineEnd(const char* p, int nLength, int& nZero)
{
    nZero = -1;
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= nLength; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned lfMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const unsigned zeroMask = nZero < 0 ? static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) : 0;
        if ((lfMask | zeroMask) == 0)
            continue;
        const int lfAt = lfMask != 0 ? __builtin_ctz(lfMask) : 16;
        if (zeroMask != 0 && __builtin_ctz(zeroMask) < lfAt)
            nZero = i + __builtin_ctz(zeroMask);
        if (lfMask != 0)
            return i + lfAt;
    }
    for (; i < nLength; ++i) {
        if (p[i] == '\n')
            return i;
        if (p[i] == 0 && nZero < 0)
            nZero = i;
    }
    return nLength;
}

// Index of the first LF (nLength when none), for data known to hold no zero byte; 32 bytes at a time.
int FindLf(const char* p, int nLength)
{
    const __m128i lf = _mm_set1_epi8('\n');
    int i = 0;
    for (; i + 32 <= nLength; i += 32) {
        const __m128i a = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf);
        const __m128i b = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16)), lf);
        const unsigned mask =
            static_cast<unsigned>(_mm_movemask_epi8(a)) | (static_cast<unsigned>(_mm_movemask_epi8(b)) << 16);
        if (mask != 0)
            return i + __builtin_ctz(mask);
    }
    for (; i < nLength; ++i) {
        if (p[i] == '\n')
            return i;
    }
    return nLength;
}

// True when the line holds a character other than a blank or a control character before any zero byte.
bool HoldsText(const char* p, int nLength)
{
    for (int i = 0; i < nLength && p[i] != 0; ++i) {
        if (static_cast<unsigned char>(p[i]) > ' ')
            return true;
    }
    return false;
}

// True when the data holds a zero byte.
bool HoldsZeroByte(const char* p, int nLength)
{
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 64 <= nLength; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 48));
        const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, zero)) != 0)
            return true;
    }
    for (; i < nLength; ++i) {
        if (p[i] == 0)
            return true;
    }
    return false;
}

} // namespace

bool IsEmlxFileName(const CString& strPath)
{
    int iDot = strPath.ReverseFind(L'.');
    CString strExt = iDot > 0 ? strPath.Mid(iDot + 1) : strPath;
    strExt.MakeLower();
    return strExt == L"emlx";
}

MboxReader::MboxReader()
    : m_bPendingFilename(0), m_bEmlxMode(0), m_nClientIndex(0), m_nRunState(kRunStateRun), m_nFileSize(0),
      m_pGrid(nullptr), m_hWndExport(nullptr), m_hWndProgress(nullptr), m_bProbeMode(0), m_bProbeFound(0)
{
}

MboxReader::~MboxReader()
{
    if (m_file.IsOpen())
        m_file.Close();
}

bool MboxReader::OpenSourceFile(const CString& strPath)
{
    if (!m_file.Open(strPath)) {
        m_strError = m_file.GetErrorText();
        return false;
    }
    m_nFileSize = m_file.GetLength();
    if (m_nFileSize <= 9) {
        m_file.Close();
        m_strError = L"Can not find the file version of given MBOX file";
        return false;
    }
    return true;
}

bool MboxReader::OpenMailbox(const CString& strPath)
{
    m_strFilePath = strPath;
    if (!OpenSourceFile(strPath))
        return false;
    if (ProbeMailbox())
        return true;
    m_strError = L"Not a valid MBOX File";
    return false;
}

void MboxReader::BeginPass()
{
    m_strReadFailurePath.Empty();
    m_bPendingFilename = 0;
    m_record.Reset();
    m_record.m_nStart = -1;
    m_record.m_nEnd = -1;
}

bool MboxReader::ProbeMailbox()
{
    m_nRunState = kRunStateRun;
    BeginPass();
    m_hWndProgress = nullptr;
    m_hWndExport = nullptr;
    m_pGrid = nullptr;
    m_bProbeMode = 1;
    m_bProbeFound = 0;
    ReadMailboxBlocks();
    m_bProbeMode = 0;
    // The probe stops itself at its first message; the reader is left ready for the next pass.
    m_nRunState = kRunStateRun;
    return m_bProbeFound != 0;
}

void MboxReader::LoadMailboxIntoGrid(CLxGridCtrl* pList, HWND hWndProgress)
{
    BeginPass();
    m_hWndProgress = hWndProgress;
    m_hWndExport = nullptr;
    m_pGrid = pList;
    m_listBatch.records.clear();
    m_nListHandedAt = ::GetTickCount64();
    m_listedEmlxNames.clear();
    const auto endPass = [this] {
        // A stopped pass reports nothing more: what was not handed over is dropped here.
        m_listBatch.records.clear();
        m_listBatch.records.shrink_to_fit();
        m_pGrid = nullptr;
        m_hWndProgress = nullptr;
    };
    try {
        if (m_bEmlxMode) {
            ReadEmlxFolder();
        } else {
            m_file.Seek(0);
            ReadMailboxBlocks();
        }
        if (KeepRunning())
            HandOverListBatch();
    } catch (...) {
        // Out of memory, say: the pass ends as a stopped one would, and the caller hears of it.
        endPass();
        throw;
    }
    endPass();
}

void MboxReader::QueueListRecord()
{
    if (m_listBatch.records.empty())
        m_listBatch.records.reserve(kListBatchRecords);
    m_listBatch.records.push_back(std::move(m_record));
    if (m_listBatch.records.size() >= kListBatchRecords || ::GetTickCount64() - m_nListHandedAt >= kListHandOverMs)
        HandOverListBatch();
}

void MboxReader::HandOverListBatch()
{
    if (!m_listBatch.records.empty() && m_hWndProgress != nullptr)
        ::SendMessageW(m_hWndProgress, WM_MBOX_MESSAGE_FOUND, 0, reinterpret_cast<LPARAM>(&m_listBatch));
    m_listBatch.records.clear();
    m_nListHandedAt = ::GetTickCount64();
}

void MboxReader::ParseMailboxForExport(HWND hWnd, bool inBatches)
{
    BeginPass();
    m_hWndExport = hWnd;
    m_pGrid = nullptr;
    m_bExportBatches = inBatches;
    m_listBatch.records.clear();
    m_nListHandedAt = ::GetTickCount64();
    if (m_bEmlxMode) {
        ReadEmlxFolder();
    } else {
        m_file.Seek(0);
        ReadMailboxBlocks();
    }
    if (m_bExportBatches && KeepRunning())
        HandOverExportBatch();
    m_listBatch.records.clear();
    m_listBatch.records.shrink_to_fit();
    m_bExportBatches = false;
    m_hWndExport = nullptr;
    m_pGrid = nullptr;
}

void MboxReader::QueueExportRecord()
{
    if (m_listBatch.records.empty())
        m_listBatch.records.reserve(kExportBatchRecords);
    m_listBatch.records.push_back(std::move(m_record));
    if (m_listBatch.records.size() >= kExportBatchRecords || ::GetTickCount64() - m_nListHandedAt >= kListHandOverMs)
        HandOverExportBatch();
}

bool MboxReader::HandOverExportBatch()
{
    std::vector<MboxMessageRecord>& records = m_listBatch.records;
    bool running = true;
    while (!records.empty()) {
        if (!KeepRunning()) {
            running = false;
            break;
        }
        m_listBatch.received = false;
        const LRESULT answer = ::SendMessageW(m_hWndExport, WM_MBOX_MESSAGE_FOUND, kWParamExportBatch,
                                              reinterpret_cast<LPARAM>(&m_listBatch));
        if (!m_listBatch.received)
            break;
        const size_t taken = std::min(records.size(), static_cast<size_t>(std::max<LRESULT>(0, answer)));
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(taken));
        // The window stopped taking while the pass runs because it has been busy for long enough: it gets a
        // moment for its own messages (a Stop among them) before the rest comes.
        if (!records.empty() && m_nRunState == kRunStateRun)
            ::Sleep(1);
    }
    records.clear();
    m_nListHandedAt = ::GetTickCount64();
    return running;
}

bool MboxReader::KeepRunning()
{
    while (m_nRunState == kRunStatePaused)
        ::Sleep(200);
    return m_nRunState == kRunStateRun;
}

void MboxReader::ResetLineStream(LONGLONG nStart)
{
    m_stream = LineStream();
    m_stream.nLineStart = nStart;
    m_stream.line.reserve(kBlockSize);
}

void MboxReader::ReadMailboxBlocks()
{
    LONGLONG nStart = m_file.GetPosition();
    // An .emlx file: the first block of its message only.
    const LONGLONG nDataEnd = m_bEmlxMode && m_nEmlxMessageEnd >= 0 ? m_nEmlxMessageEnd : m_nFileSize;
    LONGLONG nLimit = nDataEnd;
    if (m_bEmlxMode)
        nLimit = std::min<LONGLONG>(nDataEnd, nStart + kBlockSize);
    ResetLineStream(nStart);
    std::unique_ptr<char[]> block(new char[kBlockSize + 1]);
    LONGLONG nOffset = nStart;
    bool bFirst = true;
    for (;;) {
        if (!KeepRunning())
            return;
        if (nOffset >= nLimit)
            break;
        DWORD nWant = static_cast<DWORD>(std::min<LONGLONG>(kBlockSize, nLimit - nOffset));
        DWORD nRead = 0;
        if (m_file.Seek(nOffset) < 0 || !m_file.ReadChecked(block.get(), nWant, nRead) || nRead == 0) {
            // The file ended or failed before its known length: report nothing more.
            m_strError = m_file.GetErrorText();
            if (m_strError.IsEmpty())
                m_strError = FormatErrorText(ERROR_HANDLE_EOF);
            m_strReadFailurePath = m_strFilePath;
            return;
        }
        block[nRead] = 0;
        if (m_bProbeMode && bFirst && !FirstBlockHasFrom(reinterpret_cast<const BYTE*>(block.get()), nRead)) {
            m_nRunState = kRunStateStop;
            return;
        }
        // A UTF-8 byte-order mark before the first line: its first line starts after it.
        int nSkip = 0;
        if (bFirst && nOffset == 0 && !m_bEmlxMode && nRead >= 3 && std::memcmp(block.get(), "\xEF\xBB\xBF", 3) == 0) {
            nSkip = 3;
            m_stream.nLineStart = 3;
        }
        bFirst = false;
        if (!ScanBuffer(block.get() + nSkip, static_cast<int>(nRead) - nSkip))
            return;
        nOffset += nRead;
    }
    // An unfinished last line counts only when the data really ends there.
    if (nLimit == nDataEnd && m_stream.nLineLength > 0) {
        LineStream& s = m_stream;
        s.nLineZero = -2;
        if (!HandleLine(s.line.data(), static_cast<int>(s.line.size()), s.nLineLength, 0, s.last[1], s.last[1]))
            return;
    }
    while (m_nRunState == kRunStatePaused)
        ::Sleep(200);
    if (m_nRunState == kRunStateRun && m_record.m_nStart != -1) {
        m_record.m_nEnd = m_nFileSize;
        CompleteMessage();
    }
}

bool MboxReader::ScanBuffer(const char* pData, int nLength)
{
    // Most blocks hold no zero byte: their lines are then cut by their line ends alone.
    const bool bZeros = HoldsZeroByte(pData, nLength);
    int nPos = 0;
    while (nPos < nLength) {
        int nZero = -1;
        int nSeg = bZeros ? FindLineEnd(pData + nPos, nLength - nPos, nZero) : FindLf(pData + nPos, nLength - nPos);
        if (nSeg == nLength - nPos)
            return AppendToCarry(pData + nPos, nSeg);
        bool bGoOn;
        if (m_stream.nLineLength > 0) {
            m_stream.nLineZero = -2;
            AppendToCarry(pData + nPos, nSeg);
            LineStream& s = m_stream;
            bool bCr = s.last[1] == '\r';
            LONGLONG nContent = s.nLineLength - (bCr ? 1 : 0);
            char contentLast = nContent > 0 ? (bCr ? s.last[0] : s.last[1]) : 0;
            bGoOn = HandleLine(s.line.data(), static_cast<int>(s.line.size()), nContent, bCr ? 2 : 1, contentLast,
                               s.last[1]);
            s.line.clear();
            s.nLineLength = 0;
            s.last[0] = s.last[1] = 0;
        } else {
            const char* pLine = pData + nPos;
            m_stream.nLineZero = nZero;
            bool bCr = nSeg > 0 && pLine[nSeg - 1] == '\r';
            int nContent = nSeg - (bCr ? 1 : 0);
            bGoOn = HandleLine(pLine, nContent, nContent, bCr ? 2 : 1, nContent > 0 ? pLine[nContent - 1] : 0,
                               nSeg > 0 ? pLine[nSeg - 1] : 0);
        }
        if (!bGoOn)
            return false;
        nPos += nSeg + 1;
    }
    return true;
}

bool MboxReader::AppendToCarry(const char* pData, int nLength)
{
    LineStream& s = m_stream;
    // A line longer than 65,536 bytes keeps only its first 65,536 bytes for parsing.
    size_t nRoom = kBlockSize - std::min<size_t>(kBlockSize, s.line.size());
    s.line.append(pData, std::min<size_t>(nRoom, static_cast<size_t>(nLength)));
    if (nLength >= 2) {
        s.last[0] = pData[nLength - 2];
        s.last[1] = pData[nLength - 1];
    } else if (nLength == 1) {
        s.last[0] = s.last[1];
        s.last[1] = pData[0];
    }
    s.nLineLength += nLength;
    return true;
}

bool MboxReader::HandleLine(const char* pKept, int nKept, LONGLONG nContent, int nEol, char contentLast, char rawLast)
{
    if (m_nRunState != kRunStateRun && !KeepRunning())
        return false;
    if (nKept > nContent)
        nKept = static_cast<int>(nContent);
    LineStream& s = m_stream;
    bool bGoOn = true;
    bool bSeparator = IsSeparatorLine(pKept, nKept);
    if (!m_bEmlxMode && bSeparator) {
        bGoOn = OnSeparator(s.nLineStart);
    } else if (m_bEmlxMode && s.nLineStart == 0) {
        // An .emlx file is one message; its first line is the byte count, or already a
        // header line when the count is missing.
        m_bPendingFilename = 0;
        m_record.Reset();
        m_record.m_nStart = 0;
        s.bMessageText = false;
        if (IsHeaderFieldLine(pKept, nKept))
            ParseMessageLine(pKept, nKept, contentLast);
    } else if (m_record.m_nStart != -1 && m_record.m_nEnd == 0) {
        if (!s.bMessageText && s.nLineStart != m_record.m_nStart && HoldsText(pKept, nKept))
            s.bMessageText = true;
        if (m_bEmlxMode && bSeparator)
            s.bEmlxParsingDone = true;
        else if (!s.bEmlxParsingDone)
            ParseMessageLine(pKept, nKept, contentLast);
    }
    LONGLONG nRaw = nContent + (nEol == 2 ? 1 : 0);
    s.tail[0] = nRaw >= 1 ? rawLast : s.tail[1];
    s.tail[1] = '\n';
    s.nLineStart += nRaw + (nEol > 0 ? 1 : 0);
    return bGoOn && m_nRunState != kRunStateStop;
}

bool MboxReader::OnSeparator(LONGLONG nOffset)
{
    if (m_record.m_nStart != -1 && m_record.m_nEnd == 0) {
        // Drop at most the two line-end bytes before the separator.
        LONGLONG nEnd = nOffset;
        if (nEnd > 0 && IsLineEndByte(m_stream.tail[1])) {
            --nEnd;
            if (nEnd > 0 && IsLineEndByte(m_stream.tail[0]))
                --nEnd;
        }
        m_record.m_nEnd = nEnd;
        CompleteMessage();  // reports and resets the record
        if (m_nRunState == kRunStateStop)
            return false;
    } else {
        m_record.Reset();
    }
    m_bPendingFilename = 0;
    m_record.m_nStart = nOffset;
    m_stream.bMessageText = false;
    m_stream.bSecondLinePending = false;
    ClearJoinedText();
    return true;
}

void MboxReader::CompleteMessage()
{
    FlushHeldField();
    if (m_bEmlxMode && m_file.IsOpen())
        m_file.Close();
    MboxMessageRecord& r = m_record;
    if (r.m_nStart == -1 || r.m_nEnd == 0)
        return;
    bool bNoField = r.m_strFrom.IsEmpty() && r.m_strDate.IsEmpty() && r.m_strSubject.IsEmpty() &&
                    r.m_strTo.IsEmpty() && r.m_strAttachments.IsEmpty();
    // A message without any of these fields is still one of the mailbox (a message with a Message-ID alone, or the
    // rest of one whose body holds an unescaped "From " line): it is listed and exported when it holds text after
    // its first line and can be copied out. Only validation asks for a field.
    const bool bKeepWithoutField = !m_bProbeMode && m_stream.bMessageText && IsExtractableRange(r.m_nStart, r.m_nEnd);
    if ((bNoField && !bKeepWithoutField) || r.m_nEnd <= r.m_nStart) {
        m_bPendingFilename = 0;
        r.Reset();
        return;
    }
    if (m_bProbeMode) {
        m_bProbeFound = 1;
        m_nRunState = kRunStateStop;
        return;
    }
    m_bPendingFilename = 0;
    if (m_bEmlxMode)
        r.m_strEmlxPath = m_strFilePath;
    if (m_bEmlxMode && m_hWndExport == nullptr && m_hWndProgress != nullptr)
        m_listedEmlxNames.push_back(m_strFilePath.Mid(m_strFilePath.ReverseFind(L'\\') + 1));
    if (m_hWndExport != nullptr && m_bExportBatches)
        QueueExportRecord();
    else if (m_hWndExport != nullptr)
        ::SendMessageW(m_hWndExport, WM_MBOX_MESSAGE_FOUND, kWParamExport, reinterpret_cast<LPARAM>(&r));
    else if (m_hWndProgress != nullptr)
        QueueListRecord();
    // A list pass never adds rows to the list itself (it may run on a worker thread while the list paints): the
    // progress window's handler builds them on its own thread, so a pass without that window lists nothing.
    r.Reset();
}

int MboxReader::ScanLineEnd(const BYTE* pBytes, int nLength, int& nEol)
{
    nEol = 0;
    if (nLength <= 0)
        return nLength;
    for (int i = 0; i < nLength; ++i) {
        if (pBytes[i] == '\r' && i + 1 < nLength && pBytes[i + 1] == '\n') {
            nEol = 2;
            return i;
        }
        if (pBytes[i] == '\n') {
            nEol = 1;
            return i;
        }
    }
    return nLength;
}
