// CLiveTargetEngine: a live target (Exchange, hosted Exchange, Office 365 or profile store) reached through the Outlook automation library.
#pragma once
#include "export/RdoCallBase.h"

class CLiveTargetEngine : public CRdoCallBase {
public:
    CLiveTargetEngine() = default;
    ~CLiveTargetEngine();

    // Drops the root and store handles, logs the session off and empties the session handle.
    void Logoff();

    // Creates a fresh session into the session handle; on failure errorText gets the ComErrorText form.
    bool CreateSession(CString& errorText);

    // The session settings made after a logon call that returned normally.
    void SetSessionFlags(long window);

    // Reads the default store and its name while the store name is empty.
    void EnsureDefaultStore();

    // Leaves the folder context's current folder at the target folder of one source mailbox.
    bool PrepareSourceFolder(CString taggedNames, CString taggedClasses, CString& errorText);

    // Imports one .eml file into the folder context's current folder; the file is deleted in every case.
    bool ImportEml(CString emlPath, CString& errorText, SCODE* errorCode = nullptr);

    // Store selection by ExportInCode, and the root target folder of the selected store.
    bool SelectTargetStore(CString& errorText);
    bool SelectMailboxStore(CString& errorText);
    bool SelectPublicFolderStore(CString& errorText);
    bool SelectArchiveStore(CString& errorText);
    void ScanStores(CString& errorText);
    void ResolveRootTargetFolder(CString& errorText);

    // Removes the profile of that name; see DeleteOutlookProfile.
    bool RemoveSelectedProfile(CString profileName);

    COleDispatchDriver& Session() { return m_session; }
    CRdoCallBase& FolderContext() { return m_folderContext; }
    int ExportInCode() const { return m_exportInCode; }
    void SetExportInCode(int code) { m_exportInCode = code; }
    const CString& StoreName() const { return m_storeName; }
    bool HasRootTargetFolder() const { return rdo::IsHeld(m_rootTargetFolder); }
    bool HasPublicFolderStore() const { return rdo::IsHeld(m_publicStore); }
    bool HasArchiveStore() const { return rdo::IsHeld(m_archiveStore); }
    bool HasMailboxStore() const { return rdo::IsHeld(m_mailboxStore); }
    // The root target folder's name ("" when none or unreadable).
    CString RootTargetFolderName();

private:
    bool SelectionAllowed() const;
    bool IsPublicCode() const { return m_exportInCode == 2 || m_exportInCode == 5; }
    bool IsArchiveCode() const { return m_exportInCode == 3 || m_exportInCode == 6; }
    void ResolvePublicRoot(CString& errorText);
    void ReadRootOf(COleDispatchDriver& store, CString& errorText);
    bool StoreHasName(COleDispatchDriver& store, CString& errorText);

    CRdoCallBase m_folderContext;
    COleDispatchDriver m_session;
    int m_exportInCode = 1;
    COleDispatchDriver m_mailboxStore;
    COleDispatchDriver m_publicStore;
    COleDispatchDriver m_archiveStore;
    COleDispatchDriver m_rootTargetFolder;
    CString m_storeName;
};

// Logons of a live target. Each answers true when the engine holds its root target folder at the
// end; otherwise errorText holds the last automation failure (or stays empty). window is the
// owner window handle as a 32-bit value.
bool LogonExchangeMailboxTarget(CLiveTargetEngine& engine, CString server, CString mailbox,
                                CString& errorText, long window);
bool LogonHostedMailboxTarget(CLiveTargetEngine& engine, CString server, CString mailAddress,
                              CString password, CString& errorText, long window);
bool LogonOffice365Target(CLiveTargetEngine& engine, CString user, CString password,
                          CString& errorText, long window);
bool LogonProfileTarget(CLiveTargetEngine& engine, CString profileName, CString& errorText, long window);
