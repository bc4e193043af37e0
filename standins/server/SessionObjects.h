// The session and what it leads to: stores, the profile name list and the accounts.
#pragma once
#include <string>
#include <vector>

#include "standins/server/DispatchObject.h"

namespace standin {

// RDOSession: logons, stores of the logon and opened PST files.
class Session : public DispatchObject
{
public:
    Session();
    std::vector<std::wstring> StoreDirs() const { return stores_; }
    std::wstring DefaultStoreDir() const { return mailbox_; }
    std::wstring PublicStoreDir() const { return public_; }
    std::wstring ArchiveStoreDir() const { return archive_; }

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    void LogoffNow();
    void LogonProfile(const std::wstring& name);
    void LogonMailbox(const std::wstring& mailbox, const std::wstring& server);
    void LogonHosted(const std::wstring& user, const std::wstring& password);
    // Takes the stores of an account directory: mailbox\, archive\, and the public store given.
    void TakeAccountStores(const std::wstring& accountDir, const std::wstring& publicDir);
    DispatchObject* OpenPst(const std::wstring& path, int format, const std::wstring& name, const std::wstring& password);
    // A session without a logon that is readied for a PST (PreLogonFlag, OpenPstFile) gets the default
    // store a real profile would have: root\sessionstore, "Default Store".
    void BeginPstSession();
    void AddStore(const std::wstring& dir);

    std::wstring profileDir_;
    std::wstring mailbox_, archive_, public_;
    std::vector<std::wstring> stores_;
};

// Stores of a session (live view of the session's list); holds a reference on the session.
class Stores : public DispatchObject
{
public:
    explicit Stores(Session* session);
    ~Stores() override;

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    Session* session_;
};

// One store of a session; holds a reference on the session.
class Store : public DispatchObject
{
public:
    Store(Session* session, const std::wstring& dir);
    ~Store() override;

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    DispatchObject* StandardFolder(int kind);
    Session* session_;
    std::wstring dir_;
};

class ProfileNameList : public DispatchObject
{
public:
    ProfileNameList();

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    std::vector<std::wstring> names_;
    std::wstring defaultName_;
};

class Accounts : public DispatchObject
{
public:
    explicit Accounts(const std::wstring& profileDir);

protected:
    void Call(const Member& member, Args& args, VARIANT& result) override;

private:
    std::wstring profileDir_;
};

} // namespace standin
