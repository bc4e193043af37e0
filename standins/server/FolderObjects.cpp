// Folders, folder collections, item collections and messages of the stand-in's stores.
#include "standins/server/FolderObjects.h"

#include <iterator>

#include "standins/model/StoreModel.h"
#include "standins/server/MimeText.h"
#include "standins/server/MsgWriter.h"
#include "standins/server/StandinState.h"

namespace standin {

namespace {

const Member kFolderMembers[] = {
    {0x0, L"Name", CallKind::Get, "", 'S', -1},
    {0x6, L"Save", CallKind::Method, "", '-', -1},
    {0x11, L"Items", CallKind::Get, "", 'D', -1},
    {0x12, L"Subfolders", CallKind::Get, "", 'D', -1},
    {0x3EF, L"AuxiliaryObject", CallKind::Get, "", 'D', -1},
};

const Member kFoldersMembers[] = {
    {0x1, L"Count", CallKind::Get, "", 'I', -1},
    {0x4, L"Add", CallKind::Method, "SS", 'D', -1},
    {0x5, L"First", CallKind::Method, "", 'D', -1},
    {0x7, L"Next", CallKind::Method, "", 'D', -1},
    {0x9, L"Item", CallKind::Method, "I", 'D', -1},
};

const Member kItemsMembers[] = {
    {0x4, L"Add", CallKind::Method, "S", 'D', -1},
};

// The ids must match the cases in Message::Call, where SaveAs is the default branch: a row added
// without its own case would run as SaveAs.
const Member kMessageMembers[] = {
    {0x6, L"Save", CallKind::Method, "", '-', -1},
    {0xC, L"ProbeValue", CallKind::Get, "", 'I', -1},
    {0x1A, L"HtmlBody", CallKind::Get, "", 'S', -1},
    {0x1E, L"MessageClass", CallKind::Get, "", 'S', -1},
    {0x37, L"Discard", CallKind::Method, "I", '-', -1},
    {0x39, L"Delete", CallKind::Method, "", '-', -1},
    {0x38, L"NoteFlag", CallKind::Put, "B", '-', -1},
    {0x47, L"Import", CallKind::Method, "SI", '-', -1},
    {0x48, L"SaveAs", CallKind::Method, "SI", '-', -1},
};

// The objects keep only a path, which can go stale while a client holds them; folder.ini is what
// marks a directory as a folder.
void RequireFolder(const std::wstring& dir)
{
    if (!FileExists(JoinPath(dir, L"folder.ini")))
        Raise(L"The folder was moved or deleted.");
}

} // namespace

Folder::Folder(const std::wstring& dir)
    : DispatchObject(L"Folder", kFolderMembers, std::size(kFolderMembers)), dir_(dir)
{
}

void Folder::Call(const Member& member, Args&, VARIANT& result)
{
    RequireFolder(dir_);
    switch (member.id) {
    case 0x0: ReturnText(result, FolderName(dir_)); break;
    case 0x6:
        if (!IniWrite(JoinPath(dir_, L"folder.ini"), L"Folder", L"Saved", L"1"))
            Raise(L"The folder could not be saved.");
        break;
    case 0x11: ReturnObject(result, Create<Items>(dir_)); break;
    case 0x12: ReturnObject(result, Create<Folders>(dir_)); break;
    default: ReturnObject(result, Create<EmptyObject>(L"AuxiliaryObject"));
    }
}

Folders::Folders(const std::wstring& parentDir)
    : DispatchObject(L"Folders", kFoldersMembers, std::size(kFoldersMembers)), parentDir_(parentDir)
{
}

DispatchObject* Folders::Add(const std::wstring& name, const std::wstring& cls)
{
    if (Trim(name).empty())
        Raise(L"The folder name is empty.");
    // For both helpers an empty path means no folder: here that the name is free, below that
    // creating it failed.
    if (!FindSubfolderByName(parentDir_, name).empty())
        Raise(L"A folder named \"" + Trim(name) + L"\" already exists.");
    std::wstring dir = CreateSubfolder(parentDir_, name, cls);
    if (dir.empty())
        Raise(L"The folder \"" + name + L"\" could not be created.");
    return Create<Folder>(dir);
}

void Folders::Call(const Member& member, Args& args, VARIANT& result)
{
    RequireFolder(parentDir_);
    switch (member.id) {
    case 0x1: ReturnInt(result, static_cast<int>(SubfolderDirs(parentDir_).size())); break;
    case 0x4: ReturnObject(result, Add(args.Str(0), args.Str(1))); break;
    // First takes a snapshot of the subfolders and falls through to hand out its first entry.
    // Folders added later are missed by Next until First is called again.
    case 0x5:
        walk_ = SubfolderDirs(parentDir_);
        cursor_ = 0;
        [[fallthrough]];
    case 0x7:
        // With two subfolders First gives entry 0, Next gives entry 1, and the following Next
        // gives a null object while cursor_ stays at 2. Next without an earlier First finds walk_
        // empty and gives null too.
        ReturnObject(result, cursor_ < walk_.size() ? Create<Folder>(walk_[cursor_]) : nullptr);
        if (cursor_ < walk_.size())
            ++cursor_;
        break;
    default: {
        // Item lists the folder afresh and does not disturb the walk. Indexes start at 1, so
        // Item(1) returns dirs[0].
        auto dirs = SubfolderDirs(parentDir_);
        int index = args.Int(0);
        RequireIndex(L"folder", index, dirs.size());
        ReturnObject(result, Create<Folder>(dirs[index - 1]));
    }
    }
}

Items::Items(const std::wstring& folderDir)
    : DispatchObject(L"Items", kItemsMembers, std::size(kItemsMembers)), folderDir_(folderDir)
{
}

void Items::Call(const Member&, Args& args, VARIANT& result)
{
    RequireFolder(folderDir_);
    // The new message exists only in memory until its Save is called.
    ReturnObject(result, Create<Message>(folderDir_, args.Str(0)));
}

Message::Message(const std::wstring& folderDir, const std::wstring& cls)
    : DispatchObject(L"Message", kMessageMembers, std::size(kMessageMembers)), folderDir_(folderDir), createdClass_(cls)
{
}

// The class given to Items.Add holds until an import; then the imported header decides, and an
// absent or empty one means IPM.Note. After Discard the class from Add applies again.
std::wstring Message::MessageClass() const
{
    if (!imported_)
        return createdClass_;
    std::wstring cls = HeaderText(ParseMessage(bytes_), "x-standin-message-class");
    return cls.empty() ? L"IPM.Note" : cls;
}

void Message::Import(const std::wstring& path, int type)
{
    if (type != 1024 && type != 1030)
        Raise(L"The import type " + std::to_wstring(type) + L" is not supported.");
    std::string bytes;
    if (path.empty() || !ReadFileBytes(path, bytes))
        Raise(L"The file \"" + path + L"\" cannot be read.");
    // Swapped in only after the file was read, so a failed import leaves the earlier content and
    // type as they were.
    bytes_.swap(bytes);
    imported_ = true;
    importType_ = type;
}

void Message::Save()
{
    RequireFolder(folderDir_);
    // A full disk, as the test asked for: nothing of the message is written.
    if (!OptionOn(L"DiskSpace"))
        Raise(L"The message could not be saved.", HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    // The base name is kept, so a second Save overwrites the same .eml and .ini files. It is set
    // before writing, so Delete can remove what a failed Save left behind.
    if (savedBase_.empty())
        savedBase_ = NextMessageBase(folderDir_);
    ParsedMessage parsed = ParseMessage(bytes_);
    std::wstring ini = savedBase_ + L".ini";
    // The chain stops at the first failed write, so no later write replaces the last error that
    // LastWriteError reads.
    bool ok = WriteFileBytes(savedBase_ + L".eml", bytes_) && IniWrite(ini, L"Message", L"Class", MessageClass()) &&
              IniWrite(ini, L"Message", L"Subject", HeaderText(parsed, "subject")) &&
              IniWrite(ini, L"Message", L"From", HeaderText(parsed, "from")) &&
              IniWrite(ini, L"Message", L"NoteFlag", noteFlag_ ? L"1" : L"0") &&
              IniWrite(ini, L"Message", L"SkippedLeadingLines", std::to_wstring(imported_ ? parsed.skippedLines : 0)) &&
              IniWrite(ini, L"Message", L"ImportType", std::to_wstring(importType_)) &&
              IniWrite(ini, L"Message", L"Unread", L"1");
    if (!ok)
        Raise(L"The message could not be saved.", LastWriteError());
}

void Message::Delete()
{
    if (savedBase_.empty())
        return;
    // A file that is already missing counts as deleted, so a repeat after a partial failure can
    // succeed. If the .eml file cannot be removed, the .ini file is not tried.
    bool gone = (DeleteFileW((savedBase_ + L".eml").c_str()) || !FileExists(savedBase_ + L".eml")) &&
                (DeleteFileW((savedBase_ + L".ini").c_str()) || !FileExists(savedBase_ + L".ini"));
    if (!gone)
        Raise(L"The message could not be deleted.");
    // Reached only on success, which keeps a failed Delete repeatable. The content stays in
    // memory, and a later Save asks for a new base name.
    savedBase_.clear();
}

void Message::SaveAs(const std::wstring& path, int type)
{
    if (type != 9 && type != 3)
        Raise(L"The save type " + std::to_wstring(type) + L" is not supported.");
    if (path.empty() || !DirExists(ParentDir(path)))
        Raise(L"The folder of \"" + path + L"\" does not exist.");
    ParsedMessage parsed = ParseMessage(bytes_);
    MsgContent content;
    content.messageClass = MessageClass();
    content.subject = HeaderText(parsed, "subject");
    // Without a plain text part the body stays empty; the file is still written, with the whole
    // message in mime.
    FindPlainPart(bytes_, parsed, content.body);
    content.mime = bytes_;
    // Wine's storage answers a full disk with STG_E_WRITEFAULT; the test chooses which code the disk gives.
    const HRESULT full = OptionOn(L"MediumFullCode") ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
    // With DiskSpace off WriteMsgFile is not called, so path is left untouched. A failure code
    // goes through Raise and reaches the client as the exception's scode.
    const HRESULT written = OptionOn(L"DiskSpace") ? WriteMsgFile(path, content, type == 9) : full;
    if (FAILED(written))
        Raise(L"The file \"" + path + L"\" could not be written.", written);
}

// Only Save checks the folder, so a message can still be read, imported or exported after its
// folder is gone.
void Message::Call(const Member& member, Args& args, VARIANT& result)
{
    switch (member.id) {
    case 0x6: Save(); break;
    case 0xC: ReturnInt(result, 0); break;
    case 0x1A: ReturnText(result, HtmlBodyOf(bytes_, ParseMessage(bytes_))); break;
    case 0x1E: ReturnText(result, MessageClass()); break;
    case 0x37:
        // Drops what was not saved; a saved copy stays in its folder.
        bytes_.clear();
        // savedBase_ is kept, so a later Save writes over the saved copy and Delete still finds
        // it.
        imported_ = false;
        noteFlag_ = false;
        break;
    case 0x39: Delete(); break;
    case 0x38: noteFlag_ = args.Bool(0); break;
    case 0x47: Import(args.Str(0), args.Int(1)); break;
    default: SaveAs(args.Str(0), args.Int(1));
    }
}

} // namespace standin
