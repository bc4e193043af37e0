// The export job: counts, the filter of each message and the loop over the checked mailboxes.
#include "framework/Pch.h"
#include "app/ExportJob.h"

#include "app/WorkerWait.h"
#include "export/RdoCall.h"
#include "mailbox/EncodedWords.h"

const wchar_t kMboxTag[] = L"<<MBOXTAG>>";

CExportJob::CExportJob(CPstTargetEngine* tempStore)
    : tempStore(tempStore)
{
}

namespace {

bool IsNameCharacter(wchar_t ch)
{
    return ::IsCharAlphaNumericW(ch) || ch == L'_';
}

// Removes every occurrence of the name that stands on its own (no letter or digit right before or after it)
// from the text, in any letter case.
void RemoveName(CString& text, const CString& name)
{
    if (name.IsEmpty())
        return;
    CString lower = text;
    lower.MakeLower();
    CString lowerName = name;
    lowerName.MakeLower();
    const int length = name.GetLength();
    for (int at = lower.Find(lowerName); at >= 0; at = lower.Find(lowerName, at)) {
        const bool alone = (at == 0 || !IsNameCharacter(lower[at - 1])) &&
                           (at + length >= lower.GetLength() || !IsNameCharacter(lower[at + length]));
        if (!alone) {
            ++at;
            continue;
        }
        text.Delete(at, length);
        lower.Delete(at, length);
    }
}

// Takes out every quoted text that holds a path separator, with its quotes: a file or folder named by the library.
// Empty quotes go too.
void RemoveQuotedPaths(CString& text)
{
    for (int open = text.Find(L'"'); open >= 0;) {
        const int close = text.Find(L'"', open + 1);
        if (close < 0)
            return;
        const CString quoted = text.Mid(open + 1, close - open - 1);
        // Empty quotes are where a name was taken out already.
        if (quoted.IsEmpty() || quoted.FindOneOf(L"\\/") >= 0) {
            text.Delete(open, close - open + 1);
            open = text.Find(L'"', open);
        } else {
            open = text.Find(L'"', close + 1);
        }
    }
}

// One blank where a name taken out left two, and none before the punctuation that followed it.
void CloseGaps(CString& text)
{
    while (text.Replace(L"  ", L" ") > 0) {
    }
    for (const wchar_t* mark : {L" .", L" ,", L" :", L" ;"})
        text.Replace(mark, mark + 1);
    text.Trim();
}

} // namespace

CString FailureCauseKey(const CString& reason, const CString& example)
{
    CString key = reason;
    key.Trim();
    RemoveName(key, example);
    const int slash = example.ReverseFind(L'\\');
    RemoveName(key, slash >= 0 ? example.Mid(slash + 1) : CString());
    RemoveQuotedPaths(key);
    CloseGaps(key);
    return key;
}

CString FailureShownText(const CString& reason, const CString& example)
{
    CString shown = reason;
    shown.Trim();
    // Only the whole path: the file's bare name may be a word of the reason ("Access", "Disk").
    RemoveName(shown, example);
    RemoveQuotedPaths(shown);
    CloseGaps(shown);
    return shown;
}

void CExportFailureReason::Note(const CString& reason, const CString& example, SCODE code)
{
    CString trimmed = reason;
    trimmed.Trim();
    // The cause is told without the one file it met: the example names that.
    CString shown = FailureShownText(trimmed, example);
    if (shown.IsEmpty())
        shown = trimmed;
    if (text.IsEmpty())
        text = shown;
    const bool byCode = rdo::IsDistinctErrorCode(code);
    CString key;
    if (!byCode) {
        key = FailureCauseKey(trimmed, example);
        if (key.IsEmpty())
            key = trimmed;
    }
    for (Cause& cause : causes) {
        // A reason told alike is one cause, whichever file's name its key lost.
        const bool same = byCode ? cause.code == code : cause.code == S_OK && (cause.key == key || cause.text == shown);
        if (same) {
            ++cause.count;
            return;
        }
    }
    if (static_cast<int>(causes.size()) >= kMaxCauses) {
        ++otherCount;
        return;
    }
    causes.push_back({shown, example, 1, byCode ? code : S_OK, key});
}

void CExportJob::Reset()
{
    usedFolderNames.RemoveAll();
    fileMaker.Reset();
    readCount = 0;
    exportedCount = 0;
    filteredCount = 0;
    failedCount = 0;
    folderFailures = 0;
    itemFailureReason = CExportFailureReason();
    folderFailureReason = CExportFailureReason();
    scratchLeftCount = 0;
    scratchLeftReason = CExportFailureReason();
    unreadSources = 0;
    unreadSourceReason = CExportFailureReason();
    missingListedCount = 0;
    missingListedExample.Empty();
}

void CExportJob::CountFailedItem(const CString& reason, const CString& file)
{
    ++failedCount;
    itemFailureReason.Note(reason.IsEmpty() ? CString(L"The message could not be written.") : reason, file);
}

void CExportJob::CountFailedItem(const CExportItemFailure& failure)
{
    ++failedCount;
    itemFailureReason.Note(failure.reason.IsEmpty() ? CString(L"The message could not be written.") : failure.reason,
                           failure.file, failure.code);
}

void CExportJob::CountFailedFolder(const CString& reason)
{
    ++folderFailures;
    folderFailureReason.Note(reason.IsEmpty() ? CString(L"The folder could not be made.") : reason);
}

void CExportJob::CountScratchLeft(const CString& reason)
{
    ++scratchLeftCount;
    scratchLeftReason.Note(reason.IsEmpty() ? CString(L"The temporary store refused the delete.") : reason);
}

void CExportJob::CountUnreadSource(const CString& reason)
{
    ++unreadSources;
    unreadSourceReason.Note(reason.IsEmpty() ? CString(L"The mailbox could not be read.") : reason);
}

void CExportJob::CountMissingListed(int count, const CString& example)
{
    if (count <= 0)
        return;
    if (missingListedCount == 0)
        missingListedExample = example;
    missingListedCount += count;
}

void CExportJob::SetRunState(LONG state)
{
    CSingleLock lock(&m_runStateLock, TRUE);
    m_runState = state;
    if (currentReader != nullptr)
        currentReader->m_nRunState = state;
}

void CExportJob::BeginSource(MboxReader* reader)
{
    CSingleLock lock(&m_runStateLock, TRUE);
    currentReader = reader;
    if (reader != nullptr)
        reader->m_nRunState = m_runState.load();
}

namespace {

// The From, To and Subject criteria in their order, on the texts as the list shows them (encoded words
// decoded; the To value is split into its recipients first, so that a decoded name may hold a comma); false
// when the message is filtered out.
bool PassesFilter(const CExportFilterCriteria& criteria, const MboxMessageRecord& record)
{
    CString name;
    CString address;
    SplitNameAndAddress(DecodeEncodedWords(record.m_strFrom), name, address);
    if (!MatchFromCriterion(criteria, name, address, CString(), CString()))
        return false;
    if (criteria.m_bToActive) {
        CStringList to;
        SplitToList(record.m_strTo, to);
        if (!MatchToCriterion(criteria, to))
            return false;
    }
    return MatchSubjectCriterion(criteria, MessageSubjectText(record));
}

} // namespace

namespace {

// Whether the file is not there any more (an empty path names no file).
bool IsFileGone(const CString& path)
{
    if (path.IsEmpty() || ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

void CExportJob::HandleMessage(const MboxMessageRecord& record)
{
    // A Stop that came after the reader looked at the state, but before this message reached the window,
    // still ends the job here: nothing is read or written after it.
    if (RunState() == kRunStateStop)
        return;
    ++readCount;
    // A listed message whose file went before it was read, or before it was written, is one cause, told once.
    if (record.m_bSourceGone) {
        CountMissingListed(1, record.m_strEmlxPath);
        return;
    }
    // A message whose file could not be read has no header to filter on: it failed.
    if (!record.m_strReadError.IsEmpty()) {
        CountFailedItem(record.m_strReadError, record.m_strEmlxPath);
        return;
    }
    if (!PassesFilter(criteria, record)) {
        ++filteredCount;
        return;
    }
    CExportItemFailure failure;
    if (WriteMessageByTarget(*this, record, failure))
        ++exportedCount;
    else if (IsFileGone(record.m_strEmlxPath))
        CountMissingListed(1, record.m_strEmlxPath);
    else
        CountFailedItem(failure);
}

size_t CExportJob::TakeRecords(const std::vector<MboxMessageRecord>& records, ULONGLONG sliceMs)
{
    const ULONGLONG begin = ::GetTickCount64();
    size_t taken = 0;
    while (taken < records.size() && RunState() == kRunStateRun) {
        HandleMessage(records[taken++]);
        if (::GetTickCount64() - begin >= sliceMs)
            break;
    }
    return taken;
}

CString CExportJob::ProgressText() const
{
    CString text;
    text.Format(L"Process %d of %d Item", exportedCount, readCount);
    return text;
}

namespace {

// "N item(s) could not be written." and each cause with how many failures gave it and one file as example,
// a cause a line after the first.
CString FailureLine(const wchar_t* format, int count, const CExportFailureReason& reason)
{
    CString line;
    line.Format(format, count);
    for (size_t i = 0; i < reason.causes.size(); ++i) {
        const CExportFailureReason::Cause& cause = reason.causes[i];
        CString because;
        because.Format(L"Reason for %d of them: %s", cause.count, static_cast<LPCWSTR>(cause.text));
        if (!cause.example.IsEmpty())
            because += L" For example: " + cause.example;
        line += (i == 0 ? L" " : L"\n") + because;
    }
    if (reason.otherCount > 0) {
        CString others;
        others.Format(L"\nOther reasons for %d of them.", reason.otherCount);
        line += others;
    }
    return line;
}

} // namespace

CString CExportJob::OutcomeText() const
{
    if (!notStartedText.IsEmpty())
        return notStartedText;
    const bool stopped = RunState() == kRunStateStop;
    CString text = stopped ? L"Process stop by user." : L"Process completed successfully.";
    if (!HadFailures())
        return text;
    if (!stopped)
        text = L"Process completed with errors:";
    if (failedCount > 0)
        text += L"\n" + FailureLine(L"%d item(s) could not be written.", failedCount, itemFailureReason);
    if (folderFailures > 0)
        text += L"\n" + FailureLine(L"%d folder(s) could not be created.", folderFailures, folderFailureReason);
    if (unreadSources > 0)
        text += L"\n" + FailureLine(L"%d mailbox(es) could not be read to the end; their later messages were not "
                                    L"exported.",
                                    unreadSources, unreadSourceReason);
    if (missingListedCount > 0) {
        CString line;
        line.Format(L"\n%d listed message(s) were not there any more when the export came to them.",
                    missingListedCount);
        if (!missingListedExample.IsEmpty())
            line += L" For example: " + missingListedExample;
        text += line;
    }
    if (scratchLeftCount > 0)
        text += L"\n" + FailureLine(L"%d scratch message(s) could not be deleted from the temporary store.",
                                    scratchLeftCount, scratchLeftReason);
    return text;
}

void CExportJob::LogoffEngines()
{
    liveEngine.Logoff();
    pstEngine.Logoff();
}

int CExportJob::AskYesNo(const CString& text, const CString& caption)
{
    return ::MessageBox(ownerWindow, text, caption, MB_YESNO);
}

void CExportJobHost::SetupSource(CExportJob& job)
{
    SetupTargetForSource(job);
}

namespace {

void ExportSources(CExportJob& job, CMailboxEntryList* entries, int selectedCount, HWND window, CExportJobHost& host)
{
    int doneSources = 0;
    for (POSITION pos = entries->GetHeadPosition(); pos != nullptr;) {
        ST_ADD_FILE_MBOX_INFO* entry = entries->GetNext(pos);
        WaitWhilePaused(job.RunStateFlag());
        if (job.RunState() != kRunStateRun)
            return;
        if (entry == nullptr || entry->m_nExportSelected != 1 || entry->m_pReader == nullptr)
            continue;
        job.sourcePath = entry->m_pReader->GetFilePath();
        job.sourceFolderText = entry->m_strDisplayName;
        host.ShowSourceFile(job.sourcePath);
        doneSources += 100;
        // The reader takes the job's state as it is now: a stop pressed since the check above stays.
        job.BeginSource(entry->m_pReader);
        host.SetupSource(job);
        job.currentReader->ParseMailboxForExport(window, host.HandsOverBatches());
        const CString unread = job.currentReader->GetReadFailurePath();
        if (!unread.IsEmpty())
            job.CountUnreadSource(unread + L": " + job.currentReader->GetErrorText());
        host.SetOverallProgress(doneSources / selectedCount);
    }
}

} // namespace

void RunExportLoop(CExportJob& job, CMailboxEntryList* entries, int selectedCount, HWND window, CExportJobHost& host)
{
    job.Reset();
    host.ResetProgress();
    if (entries == nullptr || selectedCount <= 0)
        return;
    ExportSources(job, entries, selectedCount, window, host);
    // Every message reached the window before the readers returned: the target folder is free again.
    job.fileMaker.Reset();
}
