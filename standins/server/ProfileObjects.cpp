// ProfMan.Profiles and its Profile items over the profiles under the store root.
#include "standins/server/ProfileObjects.h"

#include <iterator>

#include "standins/model/StoreModel.h"
#include "standins/server/StandinState.h"

namespace standin {

namespace {

const Member kProfilesMembers[] = {
    {0x1, L"Count", CallKind::Get, "", 'I', -1},
    {0x2, L"Item", CallKind::Get, "I", 'D', -1},
    {0x3, L"Add", CallKind::Method, "SBBI", 'D', -1},
    {0x4, L"Remove", CallKind::Method, "I", '-', -1},
};

const Member kProfileMembers[] = {
    {0x1, L"Name", CallKind::Get, "", 'S', -1},
};

// Moves a profile aside instead of deleting it, so tests can still see what was removed.
void RemoveProfileDir(const std::wstring& dir)
{
    // The target stays in the same parent directory, so the move is a plain rename. With tick
    // count 5000, "...\abc" becomes "...\removed-5000-abc"; the tick count lets a later profile of
    // the same name be removed too.
    std::wstring target = JoinPath(ParentDir(dir), L"removed-" + std::to_wstring(GetTickCount()) + L"-" +
                                                        dir.substr(dir.find_last_of(L'\\') + 1));
    if (!MoveFileW(dir.c_str(), target.c_str()))
        Raise(L"The profile could not be removed.");
}

} // namespace

Profiles::Profiles() : DispatchObject(L"Profiles", kProfilesMembers, std::size(kProfilesMembers)) {}

// Reads the profile directories afresh on each call, so indexes follow the current list and may
// shift after Add or Remove.
void Profiles::Call(const Member& member, Args& args, VARIANT& result)
{
    std::wstring root = CurrentRoot();
    auto dirs = ProfileDirs(root);
    int index = member.args[0] == 'I' ? args.Int(0) : 0;
    bool inRange = index >= 1 && index <= static_cast<int>(dirs.size());
    switch (member.id) {
    case 0x1: ReturnInt(result, static_cast<int>(dirs.size())); break;
    // An index out of range gives a null object here, while Remove raises: with two profiles,
    // Item(3) is null and Remove(3) is an error.
    case 0x2: ReturnObject(result, inRange ? Create<Profile>(ProfileName(dirs[index - 1])) : nullptr); break;
    // Uses the name alone; the other three arguments are not read.
    case 0x3: {
        std::wstring name = args.Str(0);
        if (Trim(name).empty())
            Raise(L"The profile name is empty.");
        if (!FindProfile(root, name).empty())
            Raise(L"A profile named \"" + Trim(name) + L"\" already exists.");
        if (CreateProfile(root, name, false).empty())
            Raise(L"The profile could not be created.");
        ReturnObject(result, Create<Profile>(name));
        break;
    }
    default:
        RequireIndex(L"profile", index, dirs.size());
        RemoveProfileDir(dirs[index - 1]);
    }
}

Profile::Profile(const std::wstring& name)
    : DispatchObject(L"Profile", kProfileMembers, std::size(kProfileMembers)), name_(name)
{
}

// Name is the single member in the table, so the id is not looked at. A second member would need a
// switch here.
void Profile::Call(const Member&, Args&, VARIANT& result)
{
    ReturnText(result, name_);
}

} // namespace standin
