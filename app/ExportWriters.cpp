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
    if (record.m_bDateValid)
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

// The message's bytes to a new file: the whole .emlx message, or the mailbox range with CR LF line ends.
bool CopyMessageBytes(CExportJob& job, const MboxMessageRecord& record, const CString& path)
{
    if (!record.m_strEmlxPath.IsEmpty())
        return job.currentReader->ExtractEmlxFile(record.m_strEmlxPath, path);
    return job.currentReader->ExtractMessageRange(record.m_nStart, record.m_nEnd, path);
}

// The folder of a file target's message: the current target folder, or its date sub-folder when asked.
CString FileTargetFolder(const CExportJob& job, const MboxMessageRecord& record)
{
    if (!job.fileTarget.hierarchyByDate)
        return job.currentTargetFolder;
    CString dated = CreateSafeLastFolder(job.currentTargetFolder + L"\\" + MessageDateFolderName(record));
    return dated.IsEmpty() ? job.currentTargetFolder : dated;
}

// A free path for the message's file in its folder; empty when none can be made.
CString FileTargetPath(const CExportJob& job, const MboxMessageRecord& record, const wchar_t* extension)
{
    CString name = MessageSubjectText(record);
    CString ext = extension;
    return MakeExportFilePath(FileTargetFolder(job, record), name, ext);
}

// Copies the message to a temporary .eml and hands it to a store's import, which deletes the file.
template <class Engine>
bool ImportIntoStore(CExportJob& job, const MboxMessageRecord& record, Engine& engine)
{
    if (job.currentReader == nullptr || job.tempStore == nullptr)
        return false;
    const CString temp = MakeTempEmlPath();
    if (!CopyMessageBytes(job, record, temp)) {
        DeleteFileIfPresent(temp);
        return false;
    }
    CString error;
    const bool imported = engine.ImportEml(temp, error);
    DeleteFileIfPresent(temp);
    return imported;
}

} // namespace

bool WriteMessageByTarget(CExportJob& job, const MboxMessageRecord& record)
{
    switch (job.targetId) {
    case kTargetMsg:
        job.extension = L".msg";
        return WriteMsgFile(job, record);
    case kTargetEml:
        job.extension = L".eml";
        return WriteEmlFile(job, record);
    case kTargetPst:
        return WritePstMessage(job, record);
    case kTargetLiveExchange:
    case kTargetOffice365:
    case kTargetProfile:
        return WriteLiveMessage(job, record);
    default:
        return false;
    }
}

bool WriteEmlFile(CExportJob& job, const MboxMessageRecord& record)
{
    if (job.currentReader == nullptr)
        return false;
    const CString path = FileTargetPath(job, record, L"eml");
    return !path.IsEmpty() && CopyMessageBytes(job, record, path);
}

bool WriteMsgFile(CExportJob& job, const MboxMessageRecord& record)
{
    if (job.currentReader == nullptr || job.tempStore == nullptr)
        return false;
    const CString temp = MakeTempEmlPath();
    bool written = false;
    if (CopyMessageBytes(job, record, temp)) {
        const CString path = FileTargetPath(job, record, L"msg");
        CString error;
        written = !path.IsEmpty() && job.tempStore->ConvertEmlToMsg(temp, path, error);
    }
    DeleteFileIfPresent(temp);
    return written;
}

bool WritePstMessage(CExportJob& job, const MboxMessageRecord& record)
{
    return ImportIntoStore(job, record, job.pstEngine);
}

bool WriteLiveMessage(CExportJob& job, const MboxMessageRecord& record)
{
    return ImportIntoStore(job, record, job.liveEngine);
}
