// Writing one message that passed the filter to the chosen target.
#include "framework/Pch.h"
#include "app/ExportJob.h"

#include "export/EmlImport.h"
#include "mailbox/EncodedWords.h"
#include "mailbox/FileSystemUtils.h"

CString MessageSubjectText(const MboxMessageRecord& record)
{
    // Encoded words are decoded for the name; the record keeps the header as written.
    CString subject = DecodeEncodedWords(record.m_strSubject);
    subject.Trim();
    return subject.IsEmpty() ? CString(L"UnKnownSubject") : subject;
}

CString MessageDateFolderName(const MboxMessageRecord& record)
{
    CString name;
    // A date the record cannot hold goes where messages without a readable date go.
    if (record.m_bDateValid && record.m_date.GetStatus() == COleDateTime::valid)
        name = record.m_date.Format(L"%a, %d %b %Y");
    if (name.IsEmpty())
        name = record.m_strDate;
    name.Trim();
    return name.IsEmpty() ? CString(L"UnknownDate") : name;
}

CString MakeTempEmlPath()
{
    return GetTempFolder() + L"\\" + MakeGuidText() + L".eml";
}

namespace {

// Why the reader's last copy failed, with the system's reason; file gets the source file when reading it
// failed, else the target.
CString CopyFailureReason(const CExportJob& job, const CString& target, CString& file)
{
    const CString source = job.currentReader->GetExtractFailedSource();
    file = source.IsEmpty() ? target : source;
    const CString reason = job.currentReader->GetExtractErrorText();
    return reason.IsEmpty() ? CString(L"The message could not be copied from the mailbox.") : reason;
}

// The message's bytes to a new scratch file: the whole .emlx message, or the mailbox range with CR LF line ends.
bool CopyMessageBytes(CExportJob& job, const MboxMessageRecord& record, const CString& path, CString& reason,
                      CString& file)
{
    CNewFile target;
    if (!target.Create(path)) {
        reason = L"The scratch copy of the message could not be made: " + FormatErrorText(::GetLastError());
        return false;
    }
    const bool copied = !record.m_strEmlxPath.IsEmpty()
                            ? job.currentReader->ExtractEmlxFileTo(record.m_strEmlxPath, target.Handle())
                            : job.currentReader->ExtractMessageRangeTo(record.m_nStart, record.m_nEnd, target.Handle());
    if (copied && target.Commit())
        return true;
    CString scratch;
    reason = copied ? L"The scratch copy of the message could not be closed." : CopyFailureReason(job, path, scratch);
    // A scratch file is no example a user can look at; the message's source is.
    file = scratch == path ? CString() : scratch;
    return false;
}

// The folder of a file target's message: the current target folder, or its date sub-folder when asked.
CString FileTargetFolder(const CExportJob& job, const MboxMessageRecord& record)
{
    if (!job.fileTarget.hierarchyByDate)
        return job.currentTargetFolder;
    CString dated = CreateSafeLastFolder(job.currentTargetFolder + L"\\" + MessageDateFolderName(record));
    return dated.IsEmpty() ? job.currentTargetFolder : dated;
}

// The new file of the message in its folder, named after its subject; with the reason and the file that
// could not be made when none was made.
HANDLE CreateFileTargetFile(CExportJob& job, const MboxMessageRecord& record, const wchar_t* extension, CString& path,
                            CString& reason, CString& failedFile)
{
    CString name = MessageSubjectText(record);
    CString ext = extension;
    const HANDLE handle = job.fileMaker.Create(FileTargetFolder(job, record), name, ext, path, reason);
    if (handle == INVALID_HANDLE_VALUE)
        failedFile = job.fileMaker.FailedPath();
    return handle;
}

// The message's bytes into the open file of a file target.
bool CopyMessageBytesTo(CExportJob& job, const MboxMessageRecord& record, CNewFile& target, const CString& path,
                        CString& reason, CString& file)
{
    const bool copied = !record.m_strEmlxPath.IsEmpty()
                            ? job.currentReader->ExtractEmlxFileTo(record.m_strEmlxPath, target.Handle())
                            : job.currentReader->ExtractMessageRangeTo(record.m_nStart, record.m_nEnd, target.Handle());
    if (copied && target.Commit())
        return true;
    if (copied) {
        // Closing flushes what the system held back: a full disk may show only here.
        reason = L"The file could not be closed: " + FormatErrorText(target.CommitError());
        file = path;
    } else {
        reason = CopyFailureReason(job, path, file);
    }
    return false;
}

const wchar_t kNoTemporaryStore[] = L"The temporary store that converts messages is not open.";

// Whether a message can go through the temporary store: a mailbox is being read and the store is open.
bool CanConvertThroughStore(const CExportJob& job, CString& reason)
{
    if (job.currentReader == nullptr)
        return false;
    if (job.tempStore == nullptr) {
        reason = kNoTemporaryStore;
        return false;
    }
    return true;
}

// Copies the message to a temporary .eml and hands it to a store's import, which deletes the file. A source that
// could not be read is named as the failure's file.
template <class Engine>
bool ImportIntoStore(CExportJob& job, const MboxMessageRecord& record, Engine& engine, CExportItemFailure& failure)
{
    if (!CanConvertThroughStore(job, failure.reason))
        return false;
    const CString temp = MakeTempEmlPath();
    if (!CopyMessageBytes(job, record, temp, failure.reason, failure.file)) {
        DeleteFileIfPresent(temp);
        return false;
    }
    const bool imported = engine.ImportEml(temp, failure.reason, &failure.code);
    DeleteFileIfPresent(temp);
    return imported;
}

} // namespace

bool WriteMessageByTarget(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure)
{
    switch (job.targetId) {
    case kTargetMsg: return WriteMsgFile(job, record, failure);
    case kTargetEml: return WriteEmlFile(job, record, failure);
    case kTargetPst: return WritePstMessage(job, record, failure);
    case kTargetLiveExchange:
    case kTargetOffice365:
    case kTargetProfile: return WriteLiveMessage(job, record, failure);
    default:
        return false;
    }
}

bool WriteEmlFile(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure)
{
    if (job.currentReader == nullptr)
        return false;
    CString path;
    const HANDLE handle = CreateFileTargetFile(job, record, L"eml", path, failure.reason, failure.file);
    CNewFile target(handle, path);
    return target.IsOpen() && CopyMessageBytesTo(job, record, target, path, failure.reason, failure.file);
}

bool WriteMsgFile(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure)
{
    if (!CanConvertThroughStore(job, failure.reason))
        return false;
    const CString temp = MakeTempEmlPath();
    bool written = false;
    if (CopyMessageBytes(job, record, temp, failure.reason, failure.file)) {
        // The new, empty file keeps the name; the conversion writes over it, or it goes again.
        CString path;
        const HANDLE handle = CreateFileTargetFile(job, record, L"msg", path, failure.reason, failure.file);
        CNewFile reserved(handle, path);
        const int scratchLeftBefore = job.tempStore->ScratchDeleteFailures();
        written = reserved.IsOpen() && reserved.Commit() &&
                  job.tempStore->ConvertEmlToMsg(temp, path, failure.reason, &failure.code);
        if (job.tempStore->ScratchDeleteFailures() > scratchLeftBefore)
            job.CountScratchLeft(job.tempStore->ScratchDeleteError());
        if (!written && !path.IsEmpty()) {
            DeleteFileIfPresent(path);
            failure.file = path;
        }
    }
    DeleteFileIfPresent(temp);
    return written;
}

bool WritePstMessage(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure)
{
    return ImportIntoStore(job, record, job.pstEngine, failure);
}

bool WriteLiveMessage(CExportJob& job, const MboxMessageRecord& record, CExportItemFailure& failure)
{
    return ImportIntoStore(job, record, job.liveEngine, failure);
}
