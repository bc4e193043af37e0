// Outlook profile management through the profile manager and a scratch session.
#include "export/OutlookProfiles.h"

namespace {

// StringFromGUID2 writes the GUID with its braces, 38 characters and a terminator, so the
// 64-character buffer is ample.
CString NewGuidText()
{
    GUID guid = {};
    CoCreateGuid(&guid);
    wchar_t text[64] = {};
    StringFromGUID2(guid, text, 64);
    return CString(text);
}

// Logs the engine off and creates its scratch session.
bool StartScratchSession(CLiveTargetEngine& engine, CString& errorText)
{
    // The old session goes first, together with the stores and root folder read from it. Whatever
    // logon the engine held before is therefore lost to each caller of this function.
    engine.Logoff();
    return engine.CreateSession(errorText);
}

// Both steps swallow their failures and nothing is returned. The callers notice a failed logon
// only indirectly, when the session gives them no account collection.
void LogonScratchProfile(CLiveTargetEngine& engine, const CString& profileName, long window)
{
    rdo::Guarded(nullptr, [&] { rdo::PutBool(engine.Session(), rdo::kSessionPreLogonFlag, TRUE); });
    rdo::Guarded(nullptr, [&] { rdo::SessionLogonProfile(engine.Session(), profileName, window); });
}

} // namespace

// No profile is logged on to here; the names are read from the bare session. Once the session
// exists the answer is true, even when the list, its count or single names could not be read, so
// an empty result is no proof of failure.
bool ListOutlookProfiles(CLiveTargetEngine& engine, CStringList& names, CString& defaultName, CString& errorText)
{
    if (!StartScratchSession(engine, errorText))
        return false;
    COleDispatchDriver list;
    rdo::Guarded(nullptr, [&] { rdo::AssignDispatch(list, rdo::GetDispatch(engine.Session(), rdo::kSessionProfileNames)); });
    long count = 0;
    // When the list is missing or its count cannot be read, count stays 0 and the loop below does
    // not run.
    if (rdo::IsHeld(list))
        rdo::Guarded(nullptr, [&] { count = rdo::GetLong(list, rdo::kNameListCount); });
    // Positions run from 1 up to and including count: with three profiles, 1, 2 and 3 are read.
    for (long index = 1; index <= count; ++index) {
        CString name;
        rdo::Guarded(nullptr, [&] { name = rdo::NameListNameAt(list, index); });
        // A read that failed leaves this round's name empty, and the entry is skipped.
        if (!name.IsEmpty())
            names.AddTail(name);
    }
    if (rdo::IsHeld(list))
        rdo::Guarded(nullptr, [&] { defaultName = rdo::NameListDefaultName(list); });
    // The list came from the session, so it is let go before the session is logged off.
    rdo::ReleaseDispatchQuietly(list);
    engine.Logoff();
    return true;
}

bool CreateOutlookProfile(CString& profileName, CString& errorText)
{
    COleDispatchDriver profiles;
    if (!rdo::CreateObject(profiles, rdo::kProfilesProgId, &errorText))
        return false;
    // The name is settled before the add, so the caller has the generated one back even when the
    // add then fails.
    if (profileName.IsEmpty())
        profileName = NewGuidText();
    bool added = rdo::Guarded(&errorText, [&] {
        static const BYTE params[] = VTS_BSTR VTS_BOOL VTS_BOOL VTS_I4;
        LPDISPATCH profile = nullptr;
        profiles.InvokeHelper(rdo::kProfilesAdd, DISPATCH_METHOD, VT_DISPATCH, &profile, params,
                              profileName.GetString(), FALSE, FALSE, 0L);
        // The returned profile object is not needed, but its reference is ours: the driver takes
        // it over and releases it.
        COleDispatchDriver unused;
        rdo::AssignDispatch(unused, profile);
        rdo::ReleaseDispatchQuietly(unused);
    });
    rdo::ReleaseDispatchQuietly(profiles);
    return added;
}

bool DeleteOutlookProfile(CString profileName)
{
    profileName.Trim();
    COleDispatchDriver profiles;
    if (!rdo::CreateObject(profiles, rdo::kProfilesProgId, nullptr))
        return false;
    // A count that cannot be read stays 0: nothing is removed and the answer is still true.
    long count = 0;
    rdo::Guarded(nullptr, [&] { count = rdo::GetLong(profiles, rdo::kProfilesCount); });
    for (long index = 1; index <= count; ++index) {
        CString name = rdo::CollectionItemName(profiles, rdo::kProfilesItem, DISPATCH_PROPERTYGET, index,
                                               rdo::kProfileName, nullptr);
        // Both sides are compared trimmed and without regard to case, so " Work " matches "work".
        if (rdo::Trimmed(name).CompareNoCase(profileName) != 0)
            continue;
        rdo::Guarded(nullptr, [&] {
            static const BYTE params[] = VTS_VARIANT;
            rdo::Arg indexArg(index);
            profiles.InvokeHelper(rdo::kProfilesRemove, DISPATCH_METHOD, VT_EMPTY, nullptr, params, indexArg.Ptr());
        });
    }
    rdo::ReleaseDispatchQuietly(profiles);
    return true;
}

// The result of creating the profile is not checked: the logon is tried anyway, and errorText may
// carry the reason although the answer is true.
bool NewProfileWithAccount(CLiveTargetEngine& engine, CString& profileName, CString& errorText, long window)
{
    if (!StartScratchSession(engine, errorText))
        return false;
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(engine.Session(), rdo::kSessionOwnerWindow, window); });
    CreateOutlookProfile(profileName, errorText);
    LogonScratchProfile(engine, profileName, window);
    COleDispatchDriver accounts;
    rdo::Guarded(nullptr, [&] { rdo::AssignDispatch(accounts, rdo::GetDispatch(engine.Session(), rdo::kSessionAccounts)); });
    if (rdo::IsHeld(accounts)) {
        long count = 0;
        bool counted = rdo::Guarded(nullptr, [&] { count = rdo::GetLong(accounts, rdo::kAccountsCount); });
        // A count that could not be read is treated like zero accounts, so the dialog appears in
        // that case too.
        if (!counted || count == 0)
            rdo::Guarded(nullptr, [&] {
                static const BYTE params[] = VTS_VARIANT;
                rdo::Arg windowArg(window);
                accounts.InvokeHelper(rdo::kAccountsShowNewAccountDialog, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                      params, windowArg.Ptr());
            });
    }
    rdo::ReleaseDispatchQuietly(accounts);
    engine.Logoff();
    return true;
}

// Nothing is created here and no accounts are counted: the dialog is asked for whenever the
// session hands out its account collection.
bool EditProfileAccounts(CLiveTargetEngine& engine, CString profileName, CString& errorText, long window)
{
    if (!StartScratchSession(engine, errorText))
        return false;
    rdo::Guarded(nullptr, [&] { rdo::PutWindow(engine.Session(), rdo::kSessionOwnerWindow, window); });
    LogonScratchProfile(engine, profileName, window);
    COleDispatchDriver accounts;
    rdo::Guarded(nullptr, [&] { rdo::AssignDispatch(accounts, rdo::GetDispatch(engine.Session(), rdo::kSessionAccounts)); });
    if (rdo::IsHeld(accounts))
        rdo::Guarded(nullptr, [&] {
            static const BYTE params[] = VTS_VARIANT VTS_VARIANT;
            rdo::Arg windowArg(window);
            rdo::Arg one(1L);
            accounts.InvokeHelper(rdo::kAccountsShowEditDialog, DISPATCH_METHOD, VT_EMPTY, nullptr, params,
                                  windowArg.Ptr(), one.Ptr());
        });
    rdo::ReleaseDispatchQuietly(accounts);
    engine.Logoff();
    return true;
}
