// CPstTargetEngine: a PST store reached through the Outlook automation library (export target or temporary store).
#pragma once
#include "export/RdoCallBase.h"

class CPstTargetEngine : public CRdoCallBase {
public:
    CPstTargetEngine() = default;
    virtual ~CPstTargetEngine();

    // Drops store, root and items, logs the session off and drops it.
    void Logoff();

    // Opens an existing PST or creates a new one (Unicode when asked and Outlook is 11 or newer) and
    // resolves its root folder. True when the root folder is held; the reason of a failure goes to
    // errorText (a new PST that the disk had no room for says that the disk is full). A file this call
    // created is removed again when no root folder results.
    bool CreateOrOpenPst(CString pstPath, CString displayName, CString& errorText, long ownerWindow,
                         bool unicode, CString password);

    // Opens the temporary store: a fresh PST at the path, display name "Temp PST". True when the
    // store is open (also when it already was).
    bool OpenTempStore(CString path, CString& errorText);

    // Puts the session settings made after every PST logon.
    void SetSessionFlags(long ownerWindow);

    // Fills the store and root-folder handles when a session is held and the root is missing.
    void EnsureStoreAndRoot(CString& errorText);

    // Leaves the current folder at the target folder of one source mailbox; true when there is one.
    // Otherwise the current folder is empty and errorText says why (the library's text, or our own).
    bool PrepareSourceFolder(CString taggedNames, CString taggedClasses, CString& errorText);

    // Imports one .eml file into the current folder; the file is deleted in every case. A failure's code
    // goes to *errorCode as for ConvertEmlToMsg.
    bool ImportEml(CString emlPath, CString& errorText, SCODE* errorCode = nullptr);

    // Turns an .eml file into an HTML file (UTF-16 with byte-order mark) through the temporary store.
    // True only when the message was imported and the whole file was written.
    bool ConvertEmlToHtmlFile(CString emlPath, CString htmlPath, CString& errorText);

    // Saves an .eml file as a .msg file through the temporary store; true when a .msg was saved.
    // The scratch message is deleted from the temporary store; a failed delete is counted (and its
    // text given in errorText), and the next conversion tries again with its own message. The library's
    // error code of the failure that errorText tells goes to *errorCode (S_OK when it gave none); a text whose
    // code says the disk is full says so.
    bool ConvertEmlToMsg(CString emlPath, CString msgPath, CString& errorText, SCODE* errorCode = nullptr);
    // Free bytes on the volume of a target file (a .msg or the PST); a save or a new PST that failed with a write
    // error where they are nearly gone failed for a full disk, and says so.
    virtual ULONGLONG FreeBytesForTarget(const CString& path) const;
    // The code of a failed write to a target file that needed about neededBytes: the full-disk code when the
    // code says so, or is a write error where the target's free space is nearly gone; errorText then says that
    // the disk is full.
    SCODE NoteFullDisk(const CString& target, ULONGLONG neededBytes, SCODE code, CString& errorText) const;
    // Scratch messages that could not be deleted from the temporary store, and why the last one failed.
    int ScratchDeleteFailures() const { return m_scratchDeleteFailures; }
    const CString& ScratchDeleteError() const { return m_scratchDeleteError; }

    // Fetches the item collection of the temporary store's scratch folder on first use.
    void EnsureTempItems();

    // The Outlook major version read from the version text; 0 when it cannot be read.
    int ReadOutlookMajorVersion() const;

    const CString& OutlookVersionText() const { return m_versionText; }
    const CString& DisplayName() const { return m_displayName; }
    const CString& PstPath() const { return m_pstPath; }
    bool HasSession() const { return rdo::IsHeld(m_session); }
    bool HasStore() const { return rdo::IsHeld(m_store); }
    bool HasRootFolder() const { return rdo::IsHeld(m_rootFolder); }
    bool HasTempItems() const { return rdo::IsHeld(m_items); }

private:
    bool CreateSession(CString& errorText);
    void RemoveCreatedPst();
    void ReadVersionText();
    LPDISPATCH AddScratchMessage(CString& errorText);

    CString m_versionText;
    COleDispatchDriver m_session;
    COleDispatchDriver m_store;
    COleDispatchDriver m_rootFolder;
    COleDispatchDriver m_items;
    CString m_pstPath;
    CString m_displayName;
    CString m_password;
    int m_scratchDeleteFailures = 0;
    CString m_scratchDeleteError;
};
