// Folder path creation under a root target folder.
#include "export/FolderPath.h"

namespace {

// One comparison for lookups everywhere: trimmed and without regard to case. The existence test and the lookup
// must agree: a folder that one finds and the other misses would leave the source with no folder to export into,
// or make the same folder a second time.
bool SameFolderName(const CString& folderName, const CString& levelName)
{
    return rdo::Trimmed(folderName).CompareNoCase(rdo::Trimmed(levelName)) == 0;
}

// Splits the text before the first separator off the path; false when there is no separator.
bool TakeLevel(CString& path, const CString& separator, CString& level)
{
    int at = path.Find(separator);
    if (at < 0)
        return false;
    level = path.Left(at);
    path = path.Mid(at + separator.GetLength());
    return true;
}

} // namespace

// A blank level is made as "Unknown" (CreateSubfolder), so it is looked for by that name: looked for by its blank
// name it would never be found, and the next export would ask for a second "Unknown" beside the first.
CString FolderLevelName(const CString& level)
{
    CString name = rdo::Trimmed(level);
    return name.IsEmpty() ? CString(L"Unknown") : name;
}

void CreateFolderPath(CRdoCallBase& base, COleDispatchDriver& collection, CString folderPath,
                      CString classPath, CString separator, CString* errorText)
{
    int levels = rdo::CountOccurrences(folderPath, separator);
    for (int i = 0; i < levels; ++i) {
        CString level;
        TakeLevel(folderPath, separator, level);
        if (level.IsEmpty())
            break;
        CString containerClass = L"IPM.Note";
        if (TakeLevel(classPath, separator, containerClass))
            containerClass.Replace(L"IPF.", L"IPM.");
        if (SubfolderExists(level, collection)) {
            rdo::AssignDispatch(collection, FindSubfolder(base, level, collection, errorText));
        } else {
            if (containerClass.IsEmpty())
                containerClass = L"IPM.Note";
            rdo::Arg folderClass(MapFolderClass(containerClass).GetString());
            rdo::AssignDispatch(collection,
                                CreateSubfolder(base, level, collection, *folderClass.Ptr(), errorText));
        }
    }
    rdo::ReleaseDispatchQuietly(collection);
}

bool SubfolderExists(CString name, COleDispatchDriver& collection)
{
    if (!rdo::IsHeld(collection))
        return false;
    name = FolderLevelName(name);
    int count = 0;
    if (!rdo::Guarded(nullptr, [&] { count = rdo::FoldersCount(collection); }) || count <= 0)
        return false;
    for (int index = 1; index <= count; ++index) {
        CString folderName = rdo::CollectionItemName(collection, rdo::kFoldersItem, DISPATCH_METHOD, index,
                                                     rdo::kFolderName, nullptr);
        if (SameFolderName(folderName, name))
            return true;
    }
    return false;
}

LPDISPATCH FindSubfolder(CRdoCallBase& base, CString name, COleDispatchDriver& collection, CString* errorText)
{
    name = FolderLevelName(name);
    if (!rdo::IsHeld(collection))
        return nullptr;
    base.ClearCurrentFolder();
    rdo::Guarded(nullptr, [&] {
        rdo::AssignDispatch(base.m_currentFolder, rdo::CallDispatch(collection, rdo::kFoldersFirst));
    });
    while (rdo::IsHeld(base.m_currentFolder)) {
        CString folderName;
        rdo::Guarded(nullptr, [&] { folderName = rdo::FolderName(base.m_currentFolder); });
        if (SameFolderName(folderName, name)) {
            LPDISPATCH subfolders = nullptr;
            if (rdo::Guarded(errorText, [&] { subfolders = rdo::FolderSubfolders(base.m_currentFolder); }))
                return subfolders;
            base.ClearCurrentFolder();
            return nullptr;
        }
        base.ClearCurrentFolder();
        rdo::Guarded(nullptr, [&] {
            rdo::AssignDispatch(base.m_currentFolder, rdo::CallDispatch(collection, rdo::kFoldersNext));
        });
    }
    base.ClearCurrentFolder();
    return nullptr;
}

LPDISPATCH CreateSubfolder(CRdoCallBase& base, CString name, COleDispatchDriver& collection,
                           const VARIANT& folderClass, CString* errorText)
{
    // Trailing blanks stay in the name Outlook is given; lookups compare it trimmed.
    if (rdo::Trimmed(name).IsEmpty())
        name = L"Unknown";
    name.TrimLeft();
    if (!rdo::IsHeld(collection))
        return nullptr;
    base.ClearCurrentFolder();
    rdo::Guarded(errorText, [&] {
        static const BYTE params[] = VTS_BSTR VTS_VARIANT;
        LPDISPATCH created = nullptr;
        collection.InvokeHelper(rdo::kFoldersAdd, DISPATCH_METHOD, VT_DISPATCH, &created, params,
                                name.GetString(), &folderClass);
        rdo::AssignDispatch(base.m_currentFolder, created);
    });
    if (rdo::IsHeld(base.m_currentFolder))
        rdo::Guarded(nullptr, [&] { rdo::CallVoid(base.m_currentFolder, rdo::kFolderSave); });
    rdo::ReleaseDispatchQuietly(collection);
    LPDISPATCH subfolders = nullptr;
    if (rdo::IsHeld(base.m_currentFolder))
        rdo::Guarded(errorText, [&] { subfolders = rdo::FolderSubfolders(base.m_currentFolder); });
    return subfolders;
}

CString MapFolderClass(CString containerClass)
{
    static const struct { LPCTSTR key; LPCTSTR folderClass; } kClasses[] = {
        { L"IPF.ACTIVITY", L"IPF.Journal" },
        { L"IPF.JOURNAL", L"IPF.Journal" },
        { L"IPF.STICKYNOTE", L"IPF.StickyNote" },
        { L"IPF.CONTACT", L"IPF.Contact" },
        { L"IPF.APPOINTMENT", L"IPF.Appointment" },
        { L"IPF.TASK", L"IPF.Task" },
    };
    containerClass.MakeUpper();
    containerClass.Replace(L"IPM.", L"IPF.");
    for (const auto& entry : kClasses)
        if (containerClass == entry.key)
            return entry.folderClass;
    return L"IPF.Note";
}
