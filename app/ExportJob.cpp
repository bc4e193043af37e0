// The export job: counts, the filter of each message and the loop over the checked mailboxes.
#include "framework/Pch.h"
#include "app/ExportJob.h"

#include "app/WorkerWait.h"
#include "mailbox/EncodedWords.h"

const wchar_t kMboxTag[] = L"<<MBOXTAG>>";

CExportJob::CExportJob(CPstTargetEngine* tempStore)
    : tempStore(tempStore)
{
}

void CExportJob::Reset()
{
    usedFolderNames.RemoveAll();
    readCount = 0;
    exportedCount = 0;
    filteredCount = 0;
    failedCount = 0;
    folderFailures = 0;
}

namespace {

// The From, To and Subject criteria in their order, on the texts as the list shows them (encoded words
// decoded); false when the message is filtered out.
bool PassesFilter(const CExportFilterCriteria& criteria, const MboxMessageRecord& record)
{
    CString name;
    CString address;
    SplitNameAndAddress(DecodeEncodedWords(record.m_strFrom), name, address);
    if (!MatchFromCriterion(criteria, name, address, CString(), CString()))
        return false;
    if (criteria.m_bToActive) {
        CStringList to;
        SplitToList(DecodeEncodedWords(record.m_strTo), to);
        if (!MatchToCriterion(criteria, to))
            return false;
    }
    return MatchSubjectCriterion(criteria, MessageSubjectText(record));
}

} // namespace

void CExportJob::HandleMessage(const MboxMessageRecord& record)
{
    ++readCount;
    if (!PassesFilter(criteria, record)) {
        ++filteredCount;
        return;
    }
    if (WriteMessageByTarget(*this, record))
        ++exportedCount;
    else
        ++failedCount;
}

CString CExportJob::ProgressText() const
{
    CString text;
    text.Format(L"Process %d of %d Item", exportedCount, readCount);
    return text;
}

CString CExportJob::OutcomeText() const
{
    CString text = runState == kRunStateStop ? L"Process stop by user." : L"Process completed successfully.";
    if (failedCount == 0 && folderFailures == 0)
        return text;
    if (runState != kRunStateStop)
        text = L"Process completed with errors:";
    CString detail;
    if (failedCount > 0) {
        detail.Format(L" %d item(s) could not be written.", failedCount);
        text += detail;
    }
    if (folderFailures > 0) {
        detail.Format(L" %d folder(s) could not be created.", folderFailures);
        text += detail;
    }
    return text;
}

void CExportJob::LogoffEngines()
{
    liveEngine.Logoff();
    pstEngine.Logoff();
}

int CExportJob::AskYesNo(const CString& text, const CString& caption)
{
    return ::MessageBox(ownerWindow, text, caption, MB_YESNO | MB_ICONQUESTION);
}

void CExportJobHost::SetupSource(CExportJob& job)
{
    SetupTargetForSource(job);
}

void RunExportLoop(CExportJob& job, CMailboxEntryList* entries, int selectedCount, HWND window,
                   CExportJobHost& host)
{
    job.Reset();
    host.ResetProgress();
    if (entries == nullptr || selectedCount <= 0)
        return;
    int doneSources = 0;
    for (POSITION pos = entries->GetHeadPosition(); pos != nullptr;) {
        ST_ADD_FILE_MBOX_INFO* entry = entries->GetNext(pos);
        WaitWhilePaused(job.runState);
        if (job.runState != kRunStateRun)
            return;
        if (entry == nullptr || entry->m_nExportSelected != 1 || entry->m_pReader == nullptr)
            continue;
        job.sourcePath = entry->m_pReader->GetFilePath();
        job.sourceFolderText = entry->m_strDisplayName;
        host.ShowSourceFile(job.sourcePath);
        doneSources += 100;
        job.currentReader = entry->m_pReader;
        job.runState = kRunStateRun;
        job.currentReader->m_nRunState = kRunStateRun;
        host.SetupSource(job);
        job.currentReader->ParseMailboxForExport(window);
        host.SetOverallProgress(doneSources / selectedCount);
    }
}
