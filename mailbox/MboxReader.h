// Declares MboxReader, which finds the messages of an MBOX file or an .emlx folder.
#pragma once
#include "framework/FrameworkCore.h"
#include "mailbox/FileLarge.h"
#include "mailbox/MboxMessageRecord.h"
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CLxGridCtrl;

// Message sent for the messages found. Export mode: one message each, wParam kWParamExport, lParam the
// address of the record; or, handed over in batches, wParam kWParamExportBatch, lParam the address of an
// MboxRecordBatch whose first records the window takes (it sets received and answers how many it took).
// List mode: wParam 0, lParam the address of an MboxRecordBatch holding the messages found since the last
// one, in file order. Each address is valid only during the call.
const UINT WM_MBOX_MESSAGE_FOUND = 1042;
const UINT WM_MBOX_JOB_FINISHED = 1040;
const WPARAM kWParamExport = 1060;
const WPARAM kWParamExportBatch = 1061;

// Run states of a long job, written by the owning dialog and polled by the reader.
enum MboxRunState { kRunStateRun = 0, kRunStateStop = 1, kRunStatePaused = 2 };

// Mailbox bytes as text: as UTF-8 when they are well-formed UTF-8, else through the thread's ANSI code page.
CString MailboxBytesToText(const char* pBytes, int nLength);

// True when the text after the last dot (not the first character) is "emlx" in any case.
bool IsEmlxFileName(const CString& strPath);

// Records found in list mode, handed to the progress window together.
struct MboxRecordBatch {
    std::vector<MboxMessageRecord> records;
    // Export batches: set by a window that takes records from the front of the batch.
    bool received = false;
};

// Reads one mailbox in probe, list or export mode. Memory stays bounded by a
// read buffer and a line buffer of one block each, and a copy buffer of three blocks
// once a message was extracted, whatever the file size.
class MboxReader
{
public:
    enum { kBlockSize = 65536 };
    // A list-mode batch is handed over when it holds this many records, or this long after the last one.
    enum { kListBatchRecords = 2048, kListHandOverMs = 40 };
    // An export batch is handed over when it holds this many records, or kListHandOverMs after the last one.
    enum { kExportBatchRecords = 256 };

    MboxReader();
    virtual ~MboxReader();
    MboxReader(const MboxReader&) = delete;
    MboxReader& operator=(const MboxReader&) = delete;

    // Opens the mailbox file and validates it; the file stays open on success.
    bool OpenMailbox(const CString& strPath);
    // Probe pass on the open file: true when one complete message was found.
    bool ProbeMailbox();
    // List pass: the messages go to the progress window in batches, one message 1042 (wParam 0) each,
    // at least every kListHandOverMs while messages are found; the list itself is built by that window's
    // handler on its own thread. A stopped pass drops what it had not handed over yet. The run state is the
    // caller's, as for an export pass: a Stop set before the pass starts is kept and the pass lists nothing.
    // A pass that runs out of memory ends as a stopped one and passes the exception on.
    void LoadMailboxIntoGrid(CLxGridCtrl* pList, HWND hWndProgress);
    // Export pass: every message goes to the window in message 1042 (wParam 1060), or with inBatches in
    // batches of messages in file order (wParam 1061) at least every kListHandOverMs while messages are found.
    // A window may take the first records of a batch only (it has been busy long enough, or the run state is no
    // longer running); the rest is handed over again once the run state is running, and dropped at a Stop, as
    // the whole batch is when the window does not take batches. The run state is the caller's: the pass starts
    // in the state it finds (a stopped reader reports nothing).
    void ParseMailboxForExport(HWND hWnd, bool inBatches = false);
    // Scans the open file from its current position to its end (.emlx: first block only).
    void ReadMailboxBlocks();
    // Validation of the first block: its text (up to a zero byte) holds "from" in any case.
    bool FirstBlockHasFrom(const BYTE* pBlock, int nLength);
    // Reports the current record in the current mode, then resets it.
    void CompleteMessage();
    // Index of the first line end (LF or CR LF); nEol gets its length (0 when none).
    static int ScanLineEnd(const BYTE* pBytes, int nLength, int& nEol);

    // Header parsing of one (possibly joined) line.
    void ParseHeaderLine(const CString& strLine);
    void ParseDateHeader(const CString& strValue);
    static int ZoneOffsetToSpan(const CString& strZone, COleDateTimeSpan& span);
    static CString NormaliseAddressText(const CString& strValue);
    static bool IsContentDispositionLine(const CString& strLine);
    bool ParseAttachmentName(const CString& strLine);

    // .emlx folders.
    void ReadEmlxFolder();
    void ReadEmlxFile(const CString& strPath);

    // Copies bytes [nStart, nEnd) of the open file to a new target file, LF line ends
    // written as CR LF unless the first line ends with CR LF. False (and no target file)
    // on any failure; the file position is restored. Ignores the run state.
    bool ExtractMessageRange(LONGLONG nStart, LONGLONG nEnd, const CString& strTarget);
    // As ExtractMessageRange, written at the current position of a file the caller owns (and removes
    // on failure).
    bool ExtractMessageRangeTo(LONGLONG nStart, LONGLONG nEnd, HANDLE hTarget);
    // Copies the RFC 822 message of an .emlx file to a target file; false on failure.
    bool ExtractEmlxFile(const CString& strPath, const CString& strTarget);
    bool ExtractEmlxFileTo(const CString& strPath, HANDLE hTarget);
    // Why the last extraction failed, with the system's message; and the source file when reading it failed
    // (empty when writing the target failed).
    CString GetExtractErrorText() const { return m_strExtractError; }
    CString GetExtractFailedSource() const { return m_strExtractFailedSource; }

    // Record slots the list or export pass keeps for its next batch; none outside a pass.
    size_t GetHeldListRecords() const { return m_listBatch.records.capacity(); }
    CString GetFilePath() const { return m_strFilePath; }
    void SetEmlxFolder(const CString& strFolder) { m_strEmlxFolder = strFolder; }
    void SetErrorText(const CString& strError) { m_strError = strError; }
    CString GetErrorText() const { return m_strError; }
    // The file whose read failed before its known end in the last list or export pass (the error text says
    // why); empty when the pass read everything it was asked to.
    CString GetReadFailurePath() const { return m_strReadFailurePath; }
    // The .emlx files whose messages the last list pass listed, by name in the folder.
    const std::vector<CString>& GetListedEmlxNames() const { return m_listedEmlxNames; }

    BYTE m_bPendingFilename;
    BYTE m_bEmlxMode;
    int m_nClientIndex;
    std::atomic<LONG> m_nRunState;
    CFileLarge m_file;
    CString m_strFilePath;
    CString m_strEmlxFolder;
    CString m_strError;
    LONGLONG m_nFileSize;
    CLxGridCtrl* m_pGrid;
    HWND m_hWndExport;
    HWND m_hWndProgress;
    BYTE m_bProbeMode;
    BYTE m_bProbeFound;
    MboxMessageRecord m_record;

private:
    CString m_strReadFailurePath;
    // Kept from one list pass to the next export pass: a message the list showed whose file went in between is
    // still reported to the export.
    std::vector<CString> m_listedEmlxNames;
    CString m_strExtractError;
    CString m_strExtractFailedSource;

    // State of the line stream of one pass.
    struct LineStream
    {
        LONGLONG nLineStart = 0;     // file offset of the line being read
        char tail[2] = {0, 0};       // the two bytes before nLineStart
        std::string line;            // carried unfinished line (at most one block kept)
        LONGLONG nLineLength = 0;    // its real length so far
        char last[2] = {0, 0};       // its last two real bytes
        int nLineZero = -1;          // first zero byte of the line handled now; -1 none, -2 not known
        bool bSecondLinePending = false;  // a name-less content-disposition line was followed by one line
        bool bInGroup = false;       // lines ending in a comma are being joined
        bool bGroupRelevant = false; // the joined text starts with a known field prefix
        bool bHeldField = false;     // that field waits for its folded lines (those starting with a blank)
        std::string joined;          // raw bytes of the joined text
        bool bHeldName = false;      // an attachment name in numbered parts waits for its folded lines
        std::string heldName;        // raw bytes of that name's lines, joined
        bool bHeldDisposition = false; // the held name began on a content-disposition line
        bool bEmlxParsingDone = false;
        bool bMessageText = false; // the open message holds a line with text after its first line
    };

    // List mode: moves the record into the batch and hands the batch over when it is due.
    void QueueListRecord();
    // Sends the batch to the progress window (when it holds records) and empties it.
    void HandOverListBatch();
    // Export in batches: moves the record into the batch and hands the batch over when it is due.
    void QueueExportRecord();
    // Hands the whole batch to the export window, again while it takes only part of it; false when the pass
    // stopped (what was not taken is dropped).
    bool HandOverExportBatch();
    // Hands an .emlx file of the folder that cannot be read to the export as a record with the reason, or, when
    // bGone, one that is not there any more.
    void ReportUnreadEmlx(const CString& strPath, const CString& strReason, bool bGone = false);
    // The names of the folder's .emlx files in the order the system gives them; for an export, followed by those
    // the last list pass listed that are not among them any more.
    std::vector<CString> EmlxNamesToRead();
    // Opens strPath and reads its size; false with m_strError set when it cannot be opened or is too short.
    bool OpenSourceFile(const CString& strPath);
    void BeginPass();
    bool KeepRunning();
    void ResetLineStream(LONGLONG nStart);
    bool ScanBuffer(const char* pData, int nLength);
    bool AppendToCarry(const char* pData, int nLength);
    bool HandleLine(const char* pKept, int nKept, LONGLONG nContent, int nEol, char contentLast, char rawLast);
    bool OnSeparator(LONGLONG nOffset);
    void ParseMessageLine(const char* pLine, int nLength, char lastByte);
    // Parses a held To value (and one whose comma-joined lines the message ended), then forgets it.
    void FlushHeldField();
    // Holds an attachment-name line until its folded lines end (they may hold more of the name); parses a line
    // without a name at once.
    bool TakeAttachmentNameLine(const char* pLine, int nLength);
    // Parses a held attachment name, then forgets it.
    void FlushHeldName();
    void ClearJoinedText();
    bool IsRelevantFieldLine(const char* pLine, int nLength) const;
    bool IsExtractableRange(LONGLONG nStart, LONGLONG nEnd) const;
    // Notes why an extraction failed: reading the source file (with its path) or writing the target.
    void NoteSourceFailure(const wchar_t* pWhat, const CString& strSystemText);
    // A failed write of the target: the system's error, or (dwError 0) a write cut short after nWritten bytes.
    void NoteTargetFailure(DWORD dwError, LONGLONG nWritten);
    bool CopyRange(LONGLONG nStart, LONGLONG nEnd, HANDLE hTarget, bool bConvertLf);
    char* CopyBuffer();
    bool FirstLineEndsWithCrLf(LONGLONG nStart, LONGLONG nEnd, bool& bCrLf);
    // Where the RFC 822 message of the open .emlx file lies; false when the file could not be read.
    // bCutShort: its byte count ends the message before the message's text does, and no property list
    // follows to end it.
    bool FindEmlxMessage(LONGLONG& nStart, LONGLONG& nEnd, bool& bCutShort);
    // The start of the property list of the open .emlx file at or after nFrom (in its last 64 KiB), or -1 in
    // nPlist; false when the file could not be read.
    bool FindPropertyList(LONGLONG nFrom, LONGLONG& nPlist);
    // Whether text other than blanks follows nEnd before a property list or the end of the file; false
    // (bText unset) when the file could not be read.
    bool TextFollows(LONGLONG nEnd, bool& bText);
    // An .emlx file of the folder that holds no readable message: a failure with the reason in an export
    // pass, the file named by GetReadFailurePath in a list pass.
    void NoteUnreadEmlx(const CString& strPath, const CString& strReason);
    // True when the line starts with a header field name and its colon ("Subject:").
    static bool IsHeaderFieldLine(const char* pLine, int nLength);
    // Number of bytes the line counts when it is a byte-count line (digits, then blanks); -1 otherwise.
    static LONGLONG ParseByteCountLine(const char* pLine, int nLength);

    LineStream m_stream;
    // Where the message of the .emlx file being read ends; -1 outside one.
    LONGLONG m_nEmlxMessageEnd = -1;
    std::unique_ptr<char[]> m_copyBuffer;
    MboxRecordBatch m_listBatch;
    ULONGLONG m_nListHandedAt = 0;
    bool m_bExportBatches = false;
};
