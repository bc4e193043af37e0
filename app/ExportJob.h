// CExportJob: one export of the checked mailboxes to one target, and the routines that prepare the
// target, set up each source and write each message.
#pragma once
#include "export/LiveTargetEngine.h"
#include "export/PstTargetEngine.h"
#include "mailbox/ExportFilter.h"
#include "mailbox/FileSystemUtils.h"
#include "mailbox/MailboxEntry.h"
#include "mailbox/MboxMessageRecord.h"
#include "mailbox/MboxReader.h"

#include <atomic>
#include <vector>

// The targets, by the id of their radio button in the export dialog.
enum ExportTargetId {
    kTargetMsg = 1012,
    kTargetEml = 1013,
    kTargetPst = 1014,
    kTargetLiveExchange = 1015,
    kTargetOffice365 = 1016,
    kTargetProfile = 1033
};

// Separator of the levels of a store folder path handed to the engines.
extern const wchar_t kMboxTag[];

// What the target pages hand to the job.
struct CExportFileTarget {
    CString targetFolder;
    BOOL hierarchyByFolderName = FALSE;
    BOOL hierarchyByDate = FALSE;
};

struct CExportPstTarget {
    CString targetFolder;
    CString fileName;
    CString storeName;
    BOOL unicode = TRUE;
    CString password;
};

struct CExportLiveTarget {
    int exportInCode = 1;
    CString exchangeName;
    CString mailbox;
    BOOL hosted = FALSE;
    CString password;
};

struct CExportOffice365Target {
    int exportInCode = 1;
    CString userName;
    CString password;
};

struct CExportProfileTarget {
    int exportInCode = 1;
    CString profileName;
};

// Why one message was not written: the reason as the user reads it, the file it concerns when there is one, and
// the outside library's error code when the library gave one (S_OK otherwise).
struct CExportItemFailure {
    CString reason;
    CString file;
    SCODE code = S_OK;
};

// The failures of one kind grouped by their cause: each cause once, with how many failures gave it and the
// file of the first of them when there was one. A cause is the library's error code when it gave one of its
// own, else the reason with the names of files taken out (the example's path and file name, and any quoted
// path), so that failures that differ only in their file are one cause, as are failures whose reasons read
// alike; the text shown is the first failure's reason without the example's path and any quoted path, as the
// example names the file (the file's bare name stays: it may be a word of the reason).
struct CExportFailureReason {
    struct Cause {
        CString text;
        CString example;
        int count = 0;
        SCODE code = S_OK; // the library's code of the cause, S_OK when the key below is
        CString key;       // the reason without file names
    };
    // Causes kept; failures of later causes are counted together.
    static const int kMaxCauses = 4;

    std::vector<Cause> causes; // in the order first met
    int otherCount = 0;        // failures whose cause is not among the kept ones
    CString text;              // the first cause
    void Note(const CString& reason, const CString& example = CString(), SCODE code = S_OK);
};

// The reason without the names of files: without the example's path and its file name, and without any quoted
// text that holds a path separator (with its quotes), the blanks they leave closed.
CString FailureCauseKey(const CString& reason, const CString& example);
// The reason as the user reads it: without the example's whole path (in any letter case, as the file system
// takes it) and any quoted text that holds a path separator, the blanks they leave closed.
CString FailureShownText(const CString& reason, const CString& example);

class CExportJob {
public:
    // tempStore: the temporary store that converts .eml to .msg (borrowed, may be null).
    explicit CExportJob(CPstTargetEngine* tempStore = nullptr);
    virtual ~CExportJob() = default;
    CExportJob(const CExportJob&) = delete;
    CExportJob& operator=(const CExportJob&) = delete;

    // Counts and used folder names back to a fresh job.
    void Reset();
    // Filters one message found in the current source and writes it when it passes (user-interface thread);
    // a message that arrives once the run state says stop is neither counted nor written.
    void HandleMessage(const MboxMessageRecord& record);
    // Handles the first records of a batch in order while the job runs, for at most about sliceMs (one message
    // at least); answers how many it took. The window stays free for its own messages between batches.
    size_t TakeRecords(const std::vector<MboxMessageRecord>& records, ULONGLONG sliceMs);
    // "Process S of T Item": messages written of messages read.
    CString ProgressText() const;
    // The text shown when the job has ended.
    CString OutcomeText() const;
    // Whether a message, a folder or a scratch copy failed in this job, or the job did not start.
    bool HadFailures() const
    {
        return failedCount > 0 || folderFailures > 0 || scratchLeftCount > 0 || unreadSources > 0 ||
               missingListedCount > 0 || !notStartedText.IsEmpty();
    }
    // Both owned engines log off.
    void LogoffEngines();
    // A Yes/No question owned by the owner window; answers IDYES or IDNO.
    virtual int AskYesNo(const CString& text, const CString& caption);
    // A message or a folder that could not be written, with why (without a file name) and the file it was
    // written to or read from, when there was one.
    void CountFailedItem(const CString& reason, const CString& file = CString());
    void CountFailedItem(const CExportItemFailure& failure);
    void CountFailedFolder(const CString& reason);
    // A converted message whose scratch copy stayed in the temporary store.
    void CountScratchLeft(const CString& reason);
    // A source mailbox whose reading failed before its end, so its later messages were not exported.
    void CountUnreadSource(const CString& reason);
    // Messages of an .emlx folder that were listed but were not there any more when the export came to read or
    // write them, and one of their files; they are among the messages read.
    void CountMissingListed(int count, const CString& example);

    // The run state (MboxRunState) belongs to the job: the window that starts and stops the export sets
    // it (any thread), the export loop and the current reader only read it.
    void SetRunState(LONG state);
    LONG RunState() const { return m_runState; }
    const std::atomic<LONG>& RunStateFlag() const { return m_runState; }
    // Makes the reader the current one, in the job's run state (export loop).
    void BeginSource(MboxReader* reader);

    int targetId = kTargetMsg;
    CExportFileTarget fileTarget;
    CExportPstTarget pstTarget;
    CExportLiveTarget liveTarget;
    CExportOffice365Target office365Target;
    CExportProfileTarget profileTarget;
    CExportFilterCriteria criteria;

    CPstTargetEngine pstEngine;
    CLiveTargetEngine liveEngine;
    CPstTargetEngine* tempStore;
    CString pstPath;

    CString currentTargetFolder;
    CString sourcePath;
    CString sourceFolderText;
    CStringList usedFolderNames;
    // The .EML and .MSG files of this run; its folder is closed when the run ends.
    CExportFileMaker fileMaker;
    MboxReader* currentReader = nullptr;
    HWND ownerWindow = nullptr;

    int readCount = 0;
    int exportedCount = 0;
    int filteredCount = 0;
    int failedCount = 0;
    int folderFailures = 0;
    CExportFailureReason itemFailureReason;
    CExportFailureReason folderFailureReason;
    int scratchLeftCount = 0;
    CExportFailureReason scratchLeftReason;
    int unreadSources = 0;
    CExportFailureReason unreadSourceReason;
    int missingListedCount = 0;
    CString missingListedExample;
    // Why the job did not start (its target could not be prepared, its worker could not start): the outcome.
    CString notStartedText;

private:
    // 0 running, 1 stop, 2 paused while the stop question is open.
    std::atomic<LONG> m_runState{kRunStateStop};
    // Held while the state or the current reader changes, so no state misses the reader that starts.
    CCriticalSection m_runStateLock;
};

// What the export loop tells its window while it runs (worker thread), and where the per-source set-up
// of the target runs: the engines are used on the thread that made them, so a dialog sends itself a
// message there.
class CExportJobHost {
public:
    virtual ~CExportJobHost() = default;
    virtual void ResetProgress() {}
    virtual void ShowSourceFile(const CString& path) {}
    virtual void SetOverallProgress(int percent) {}
    virtual void SetupSource(CExportJob& job);
    // Whether the readers hand the messages to the window in batches (message 1042, wParam 1061).
    virtual bool HandsOverBatches() const { return false; }
};

// Walks the export-selected entries of the list: sets up the target of each and lets its reader send
// every message to the window (message 1042), until the list ends or the user stops.
void RunExportLoop(CExportJob& job, CMailboxEntryList* entries, int selectedCount, HWND window,
                   CExportJobHost& host);

// Texts of a message record used in file and folder names.
CString MessageSubjectText(const MboxMessageRecord& record);
CString MessageDateFolderName(const MboxMessageRecord& record);

// Writing one message by target: true when the whole message reached the target, else why not in failure, with
// the file it concerns (the source that could not be read, or the file target that failed) and the library's error
// code.
bool WriteMessageByTarget(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure);
bool WriteEmlFile(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure);
bool WriteMsgFile(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure);
bool WritePstMessage(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure);
bool WriteLiveMessage(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure);
CString MakeTempEmlPath();

// Preparation of the target before the worker starts (user-interface thread): false with why in failure
// (empty when the user chose not to go on). The file targets need a folder that takes new files.
bool PrepareExportTarget(CExportJob& job, CString& failure);
// As above, the reason shown in a message box.
bool PrepareExportTarget(CExportJob& job);
bool CreatePstTarget(CExportJob& job, CString& failure);
bool ConnectExchangeTarget(CExportJob& job, CString& failure);
bool ConnectOffice365Target(CExportJob& job, CString& failure);
bool ConnectProfileTarget(CExportJob& job, CString& failure);
// True when a new file can be made in the folder; else why not, naming the folder.
bool CanWriteInFolder(const CString& folder, CString& failure);

// The place of one source in the target.
void SetupTargetForSource(CExportJob& job);
void PrepareFileTargetFolder(CExportJob& job);
void PrepareStoreTargetFolder(CExportJob& job, CPstTargetEngine& engine);
void PrepareStoreTargetFolder(CExportJob& job, CLiveTargetEngine& engine);
CString MakeUniqueFolderName(CExportJob& job, const CString& name);
