// Outlook profile management: listing, creating, deleting, and setting up or editing a profile's accounts.
#pragma once
#include "export/LiveTargetEngine.h"

// Appends the machine's profile names to the list and reads the default one, through a scratch
// session in the engine. False (with the reason) when the session cannot be created.
bool ListOutlookProfiles(CLiveTargetEngine& engine, CStringList& names, CString& defaultName, CString& errorText);

// Adds an empty profile; an empty name becomes a new GUID in braces, handed back. True when added.
bool CreateOutlookProfile(CString& profileName, CString& errorText);

// Removes every profile whose name matches (trimmed, case-insensitive). True when the profile
// manager could be created, whether or not a profile was removed.
bool DeleteOutlookProfile(CString profileName);

// Creates the profile, logs on to it and shows the new-account dialog when it has no account.
// True when the session could be created.
bool NewProfileWithAccount(CLiveTargetEngine& engine, CString& profileName, CString& errorText, long window);

// Logs on to the profile and shows the library's account dialog. True when the session could be created.
bool EditProfileAccounts(CLiveTargetEngine& engine, CString profileName, CString& errorText, long window);
