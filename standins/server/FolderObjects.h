// Folders, folder collections, item collections and messages of the stand-in's stores.
#pragma once
#include <string>
#include <vector>

#include "standins/server/DispatchObject.h"

namespace standin {

class Folder : public DispatchObject
{
public:
    explicit Folder(const std::wstring& dir);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    // Only a path, with nothing held open, so Call checks it anew each time.
    std::wstring dir_;
};

class Folders : public DispatchObject
{
public:
    explicit Folders(const std::wstring& parentDir);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    DispatchObject* Add(const std::wstring& name, const std::wstring& cls);
    std::wstring parentDir_;
    // Filled by First and read by Next; cursor_ is the next entry to hand out and stops at
    // walk_.size().
    std::vector<std::wstring> walk_;
    size_t cursor_ = 0;
};

class Items : public DispatchObject
{
public:
    explicit Items(const std::wstring& folderDir);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    std::wstring folderDir_;
};

class Message : public DispatchObject
{
public:
    Message(const std::wstring& folderDir, const std::wstring& cls);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    void Import(const std::wstring& path, int type);
    void Save();
    // Removes the saved copy from its folder; nothing for a message never saved.
    void Delete();
    void SaveAs(const std::wstring& path, int type);
    std::wstring MessageClass() const;

    std::wstring folderDir_;
    std::wstring createdClass_;
    // The raw message as read from the file; headers and bodies are parsed from it anew whenever
    // they are needed.
    std::string bytes_;
    bool imported_ = false;
    int importType_ = 0;
    bool noteFlag_ = false;
    // Path without extension, shared by the .eml and .ini files. Empty means there is no saved
    // copy to delete, and Save then asks for a new one.
    std::wstring savedBase_;
};

} // namespace standin
