// Preparing the export target, and the place of each source mailbox in it.
#include "framework/Pch.h"
#include "app/ExportJob.h"

#include "export/RdoCall.h"
#include "mailbox/FileLarge.h"
#include "mailbox/FileSystemUtils.h"

namespace {

// Readies the export target in two stages that share one CExportJob. PrepareExportTarget comes
// first: by target id it tests the folder, creates the PST or logs on, and any failure ends the
// preparation. SetupTargetForSource then makes the place for the current source, using the engine
// the first stage opened. A failure there is only counted on the job. The names already given to
// store folders are kept in the job, so sources with equal names get separate folders.
long OwnerHandle(const CExportJob& job)
{
    return static_cast<long>(reinterpret_cast<LONG_PTR>(job.ownerWindow));
}

// The engine's reason, or the fixed text when it gave none; answers false.
bool LogonFailure(const CString& error, const wchar_t* fallback, CString& failure)
{
    failure = error.IsEmpty() ? CString(fallback) : error;
    return false;
}

} // namespace

bool CanWriteInFolder(const CString& folder, CString& failure)
{
    DWORD error = NO_ERROR;
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // An empty path never reached the system call, so GetLastError would return some older
        // error; a fixed code stands in for it.
        error = folder.IsEmpty() ? ERROR_PATH_NOT_FOUND : ::GetLastError();
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = ERROR_DIRECTORY;
    } else {
        // A file of a new name made and removed again: only the attempt tells whether the folder takes files.
        CString probe = folder;
        // Avoids a doubled separator: both "D:\Out" and "D:\Out\" lead to
        // "D:\Out\~lx-write-check-...".
        probe.TrimRight(L'\\');
        probe += L"\\~lx-write-check-" + MakeGuidText() + L".tmp";
        // CREATE_NEW fails rather than touch an existing file, and delete-on-close lets the system
        // remove the probe as soon as the handle is closed, with no separate delete that could
        // fail.
        HANDLE file =
            ::CreateFileW(probe, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            error = ::GetLastError();
        else
            ::CloseHandle(file);
    }
    if (error == NO_ERROR)
        return true;
    failure.Format(L"The target folder \"%s\" cannot be written to: %s", static_cast<LPCWSTR>(folder),
                   static_cast<LPCWSTR>(FormatErrorText(error)));
    return false;
}

bool PrepareExportTarget(CExportJob& job)
{
    CString failure;
    if (PrepareExportTarget(job, failure))
        return true;
    // An empty text with a false result means the user answered No to the offline profile
    // question, so no further box is shown.
    if (!failure.IsEmpty())
        AfxMessageBox(failure, MB_OK);
    return false;
}

bool PrepareExportTarget(CExportJob& job, CString& failure)
{
    failure.Empty();
    // Ends sessions left from an earlier preparation before a new one starts, whichever kind of
    // target is chosen now.
    job.LogoffEngines();
    switch (job.targetId) {
    case kTargetMsg:
    case kTargetEml: return CanWriteInFolder(job.fileTarget.targetFolder, failure);
    case kTargetPst: return CreatePstTarget(job, failure);
    case kTargetLiveExchange: return ConnectExchangeTarget(job, failure);
    case kTargetOffice365: return ConnectOffice365Target(job, failure);
    case kTargetProfile: return ConnectProfileTarget(job, failure);
    default:
        return true;
    }
}

bool CreatePstTarget(CExportJob& job, CString& failure)
{
    if (!CanWriteInFolder(job.pstTarget.targetFolder, failure))
        return false;
    // A name typed with its extension gets it once: a second one would make a file of another name than typed.
    CString fileName = job.pstTarget.fileName;
    // The comparison ignores case: "Mail" becomes "Mail.pst", while "Mail.PST" stays as typed.
    if (fileName.Right(4).CompareNoCase(L".pst") != 0)
        fileName += L".pst";
    CString error;
    // Where the engine gives no text, a sentence of our own: an empty message box would tell the user nothing.
    job.pstPath = MakeExportFileName(job.pstTarget.targetFolder, fileName, error);
    if (job.pstPath.IsEmpty()) {
        failure = error.IsEmpty() ? CString(L"The PST file could not be named in the target folder.") : error;
        return false;
    }
    if (job.pstEngine.CreateOrOpenPst(job.pstPath, job.pstTarget.storeName, error, OwnerHandle(job),
                                      job.pstTarget.unicode != FALSE, job.pstTarget.password))
        return true;
    failure = error.IsEmpty() ? CString(L"The PST file could not be created.") : error;
    return false;
}

bool ConnectExchangeTarget(CExportJob& job, CString& failure)
{
    const CExportLiveTarget& page = job.liveTarget;
    // Set ahead of either logon, so the engine already has the chosen store code when it connects;
    // the other two connect functions keep the same order.
    job.liveEngine.SetExportInCode(page.exportInCode);
    CString error;
    if (page.hosted) {
        if (LogonHostedMailboxTarget(job.liveEngine, page.exchangeName, page.mailbox, page.password, error,
                                     OwnerHandle(job)))
            return true;
        return LogonFailure(error, L"Can not logon selected Hosted mailbox.", failure);
    }
    if (LogonExchangeMailboxTarget(job.liveEngine, page.exchangeName, page.mailbox, error, OwnerHandle(job)))
        return true;
    return LogonFailure(error, L"Can not logon selected mailbox.", failure);
}

bool ConnectOffice365Target(CExportJob& job, CString& failure)
{
    const CExportOffice365Target& page = job.office365Target;
    job.liveEngine.SetExportInCode(page.exportInCode);
    CString error;
    if (LogonOffice365Target(job.liveEngine, page.userName, page.password, error, OwnerHandle(job)))
        return true;
    return LogonFailure(error, L"Can not logon selected Office365 mailbox.", failure);
}

bool ConnectProfileTarget(CExportJob& job, CString& failure)
{
    const CExportProfileTarget& page = job.profileTarget;
    job.liveEngine.SetExportInCode(page.exportInCode);
    // A profile that is not online is a question, not an error: Yes goes on to the logon, anything
    // else returns false with failure still empty.
    if (!rdo::IsOnlineProfile(page.profileName)) {
        CString question = L"Selected Profile \"<<>>\" is not a online profile. Please select another Profile";
        question.Replace(L"<<>>", page.profileName);
        if (job.AskYesNo(question, L"Confirmation") != IDYES)
            return false;
    }
    CString error;
    if (LogonProfileTarget(job.liveEngine, page.profileName, error, OwnerHandle(job)))
        return true;
    return LogonFailure(error, L"Can not logon selected profile. Please verify the profile. or logon in outlook",
                        failure);
}

// Works on the job's current source and reports nothing back. File targets get a directory, the
// others a folder in the store of the engine that was opened for them.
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
    // Set before anything can go wrong, so every early return below leaves the messages going to
    // the chosen folder itself.
    job.currentTargetFolder = job.fileTarget.targetFolder;
    if (!job.fileTarget.hierarchyByFolderName)
        return;
    CString name = job.sourceFolderText;
    // Each tag in the source text becomes a path separator, so "A", the tag and "B" give the
    // subfolder A\B.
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
    // Reached both when no usable name was found and when the directory could not be made. A
    // reason from the earlier steps is kept; the general text is used only when there is none.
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
    // Kept in lower case because CStringList::Find compares exactly; the lookup in
    // MakeUniqueFolderName lowers its candidate in the same way.
    job.usedFolderNames.AddTail(lower);
    return name;
}

// Shared by both engines, which need only offer a PrepareSourceFolder with these arguments. The
// name is recorded before the call, so it stays taken even if the folder fails.
template <class Engine>
void PrepareStoreFolderIn(CExportJob& job, Engine& engine)
{
    const CString name = NextStoreFolderName(job);
    CString error;
    // Both the folder name and the message class are passed with a closing tag. A failure is
    // counted and does not stop the caller.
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

// Returns the name itself if free, else the first free numbered form: with "inbox" and "inbox (1)"
// taken, "Inbox" gives "Inbox (2)". It only looks; the caller must add the result to
// usedFolderNames or the next call may return it again.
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
    // The loop has no upper bound but must end, since the list of used names is finite and each n
    // gives a different candidate.
    for (int n = 1;; ++n) {
        candidate.Format(L"%s (%d)", static_cast<LPCWSTR>(name), n);
        if (!used(candidate))
            return candidate;
    }
}
