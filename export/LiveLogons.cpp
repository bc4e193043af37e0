// Logons of live targets: Exchange mailbox, hosted Exchange, Office 365 and Outlook profile.
#include "export/LiveTargetEngine.h"

namespace {

// Logs the engine off, creates a fresh session and puts its owner window.
bool StartSession(CLiveTargetEngine& engine, CString& errorText, long window)
{
    // SelectionAllowed refuses while a root folder is held, so the previous target has to be
    // logged off before the new one can be selected.
    engine.Logoff();
    if (!engine.CreateSession(errorText))
        return false;
    // A failure to put the owner window is ignored; the logon goes on without it.
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(engine.Session(), rdo::kSessionOwnerWindow, window); });
    return true;
}

void PutSessionFlag(CLiveTargetEngine& engine, DISPID flag, BOOL value)
{
    rdo::Guarded(nullptr, [&] { rdo::PutBool(engine.Session(), flag, value); });
}

// Store selection and root resolution after a logon call that returned normally.
bool FinishLogon(CLiveTargetEngine& engine, CString& errorText)
{
    // The root is looked for only after a store was selected. The result depends on the root
    // folder and not on errorText, which may still hold the text of a step that a later fallback
    // made good.
    if (engine.SelectTargetStore(errorText))
        engine.ResolveRootTargetFolder(errorText);
    return engine.HasRootTargetFolder();
}

} // namespace

bool LogonExchangeMailboxTarget(CLiveTargetEngine& engine, CString server, CString mailbox,
                                CString& errorText, long window)
{
    // Missing input is refused before StartSession, so a running session is left alone and
    // errorText stays unchanged.
    if (server.IsEmpty() || mailbox.IsEmpty())
        return false;
    if (!StartSession(engine, errorText, window))
        return false;
    bool loggedOn = rdo::Guarded(&errorText, [&] {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        // The call takes the mailbox first and the server second, the reverse of this function's
        // own parameters. Both are strings, so a swap would still compile.
        engine.Session().InvokeHelper(rdo::kSessionLogonMailboxOnServer, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                      params, static_cast<LPCTSTR>(mailbox), static_cast<LPCTSTR>(server));
    });
    if (!loggedOn)
        return false;
    // Besides the flags, this reads the default store and its name when no store name is known
    // yet, so SelectMailboxStore usually finds the store already held.
    engine.SetSessionFlags(window);
    return FinishLogon(engine, errorText);
}

bool LogonHostedMailboxTarget(CLiveTargetEngine& engine, CString server, CString mailAddress,
                              CString password, CString& errorText, long window)
{
    if (server.IsEmpty() || mailAddress.IsEmpty() || password.IsEmpty())
        return false;
    if (!StartSession(engine, errorText, window))
        return false;
    // Both flags are put before the logon call, while SetSessionFlags runs only after a logon that
    // succeeded.
    PutSessionFlag(engine, rdo::kSessionHostedLogonFlag, FALSE);
    PutSessionFlag(engine, rdo::kSessionPreLogonFlag, TRUE);
    if (!rdo::Guarded(&errorText, [&] { rdo::SessionLogonHostedMailbox(engine.Session(), mailAddress, password); }))
        return false;
    engine.SetSessionFlags(window);
    return FinishLogon(engine, errorText);
}

bool LogonOffice365Target(CLiveTargetEngine& engine, CString user, CString password,
                          CString& errorText, long window)
{
    if (user.IsEmpty() || password.IsEmpty())
        return false;
    if (!StartSession(engine, errorText, window))
        return false;
    PutSessionFlag(engine, rdo::kSessionHostedLogonFlag, FALSE);
    // The outcome is kept and tested only after the flags and the owner window are put, so these
    // are put after a failed logon too. SetSessionFlags is not used here; the default store is
    // therefore first read during selection or root resolution.
    bool loggedOn = rdo::Guarded(&errorText, [&] { rdo::SessionLogonHostedMailbox(engine.Session(), user, password); });
    PutSessionFlag(engine, rdo::kSessionFlagOne, FALSE);
    PutSessionFlag(engine, rdo::kSessionFlagTwo, FALSE);
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(engine.Session(), rdo::kSessionOwnerWindow, window); });
    if (!loggedOn)
        return false;
    return FinishLogon(engine, errorText);
}

// An empty profile name is not refused here, unlike the empty arguments of the other logons; it is
// handed on to the session's logon call.
bool LogonProfileTarget(CLiveTargetEngine& engine, CString profileName, CString& errorText, long window)
{
    if (!StartSession(engine, errorText, window))
        return false;
    PutSessionFlag(engine, rdo::kSessionPreLogonFlag, TRUE);
    if (!rdo::Guarded(&errorText, [&] { rdo::SessionLogonProfile(engine.Session(), profileName, window); }))
        return false;
    engine.SetSessionFlags(window);
    return FinishLogon(engine, errorText);
}
