// Preparing the export target, and the place of each source mailbox in it.
#include "framework/Pch.h"
#include "app/ExportJob.h"

#include "export/RdoCall.h"
#include "mailbox/FileSystemUtils.h"

namespace {

long OwnerHandle(const CExportJob& job)
{
    return static_cast<long>(reinterpret_cast<LONG_PTR>(job.ownerWindow));
}

// Shows the engine's reason, or the fixed text when it gave none; answers false.
bool ShowLogonFailure(const CString& error, const wchar_t* fallback)
{
    AfxMessageBox(error.IsEmpty() ? CString(fallback) : error, MB_OK);
    return false;
}

} // namespace

bool PrepareExportTarget(CExportJob& job)
{
    job.LogoffEngines();
    switch (job.targetId) {
    case kTargetPst:
        return CreatePstTarget(job);
    case kTargetLiveExchange:
        return ConnectExchangeTarget(job);
    case kTargetOffice365:
        return ConnectOffice365Target(job);
    case kTargetProfile:
        return ConnectProfileTarget(job);
    default:
        return true;
    }
}

bool CreatePstTarget(CExportJob& job)
{
    CString fileName = job.pstTarget.fileName + L".pst";
    CString error;
    job.pstPath = MakeExportFileName(job.pstTarget.targetFolder, fileName, error);
    if (job.pstPath.IsEmpty()) {
        AfxMessageBox(error, MB_OK);
        return false;
    }
    if (job.pstEngine.CreateOrOpenPst(job.pstPath, job.pstTarget.storeName, error, OwnerHandle(job),
                                      job.pstTarget.unicode != FALSE, job.pstTarget.password))
        return true;
    AfxMessageBox(error, MB_OK);
    return false;
}

bool ConnectExchangeTarget(CExportJob& job)
{
    const CExportLiveTarget& page = job.liveTarget;
    job.liveEngine.SetExportInCode(page.exportInCode);
    CString error;
    if (page.hosted) {
        if (LogonHostedMailboxTarget(job.liveEngine, page.exchangeName, page.mailbox, page.password, error,
                                     OwnerHandle(job)))
            return true;
        return ShowLogonFailure(error, L"Can not logon selected Hosted mailbox.");
    }
    if (LogonExchangeMailboxTarget(job.liveEngine, page.exchangeName, page.mailbox, error, OwnerHandle(job)))
        return true;
    return ShowLogonFailure(error, L"Can not logon selected mailbox.");
}

bool ConnectOffice365Target(CExportJob& job)
{
    const CExportOffice365Target& page = job.office365Target;
    job.liveEngine.SetExportInCode(page.exportInCode);
    CString error;
    if (LogonOffice365Target(job.liveEngine, page.userName, page.password, error, OwnerHandle(job)))
        return true;
    return ShowLogonFailure(error, L"Can not logon selected Office365 mailbox.");
}

bool ConnectProfileTarget(CExportJob& job)
{
    const CExportProfileTarget& page = job.profileTarget;
    job.liveEngine.SetExportInCode(page.exportInCode);
    if (!rdo::IsOnlineProfile(page.profileName)) {
        CString question = L"Selected Profile \"<<>>\" is not a online profile. Please select another Profile";
        question.Replace(L"<<>>", page.profileName);
        if (job.AskYesNo(question, L"Confirmation") != IDYES)
            return false;
    }
    CString error;
    if (LogonProfileTarget(job.liveEngine, page.profileName, error, OwnerHandle(job)))
        return true;
    return ShowLogonFailure(error, L"Can not logon selected profile. Please verify the profile. or logon in outlook");
}

void SetupTargetForSource(CExportJob& job)
{
    switch (job.targetId) {
    case kTargetMsg:
    case kTargetEml: PrepareFileTargetFolder(job); break;
    case kTargetPst:
        PrepareStoreTargetFolder(job, job.pstEngine);
        break;
    case kTargetLiveExchange:
    case kTargetOffice365:
    case kTargetProfile:
        PrepareStoreTargetFolder(job, job.liveEngine);
        break;
    default:
        break;
    }
}

void PrepareFileTargetFolder(CExportJob& job)
{
    job.currentTargetFolder = job.fileTarget.targetFolder;
    if (!job.fileTarget.hierarchyByFolderName)
        return;
    CString name = job.sourceFolderText;
    name.Replace(kMboxTag, L"\\");
    if (name.IsEmpty())
        return;
    CString error;
    CString folder = MakeExportFileName(job.fileTarget.targetFolder, name, error);
    // A name cut so far that no message file fits in its folder is no folder for the messages: it is not
    // made, and they go to the target folder.
    if (!folder.IsEmpty() && !ExportFolderHoldsFiles(folder, job.targetId == kTargetMsg ? L"msg" : L"eml", error))
        folder.Empty();
    const CString created = folder.IsEmpty() ? CString() : CreateSafeFolderPath(folder);
    if (created.IsEmpty()) {
        if (error.IsEmpty())
            error.Format(L"The folder %s could not be made.", static_cast<LPCWSTR>(folder));
        job.CountFailedFolder(error);
        return;
    }
    job.currentTargetFolder = created;
}

namespace {

// The name of this source's store folder, made unique within the job and remembered.
CString NextStoreFolderName(CExportJob& job)
{
    CString name = job.sourceFolderText;
    name.Trim();
    name = MakeUniqueFolderName(job, name);
    CString lower = name;
    lower.MakeLower();
    job.usedFolderNames.AddTail(lower);
    return name;
}

template <class Engine>
void PrepareStoreFolderIn(CExportJob& job, Engine& engine)
{
    const CString name = NextStoreFolderName(job);
    CString error;
    if (!engine.PrepareSourceFolder(name + kMboxTag, CString(L"IPM.Note") + kMboxTag, error))
        job.CountFailedFolder(error);
}

} // namespace

void PrepareStoreTargetFolder(CExportJob& job, CPstTargetEngine& engine)
{
    PrepareStoreFolderIn(job, engine);
}

void PrepareStoreTargetFolder(CExportJob& job, CLiveTargetEngine& engine)
{
    PrepareStoreFolderIn(job, engine);
}

CString MakeUniqueFolderName(CExportJob& job, const CString& name)
{
    auto used = [&job](const CString& candidate) {
        CString lower = candidate;
        lower.MakeLower();
        return job.usedFolderNames.Find(lower) != nullptr;
    };
    if (!used(name))
        return name;
    CString candidate;
    for (int n = 1;; ++n) {
        candidate.Format(L"%s (%d)", static_cast<LPCWSTR>(name), n);
        if (!used(candidate))
            return candidate;
    }
}
