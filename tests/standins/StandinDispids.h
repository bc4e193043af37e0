// DISPIDs of the stand-in's members, as the engine calls them.
#pragma once
#include <windows.h>

namespace standintest::id {

// RDOSession
const DISPID LogonProfile = 0x4, LogonMailboxOnServer = 0x5, LogonHostedMailbox = 0x6002003E, Logoff = 0x12,
             Stores = 0x6, Accounts = 0x13, StoreLookupKey = 0xD, ProfileNames = 0x60020018,
             OutlookVersionText = 0x6002001D, OpenPstFile = 0x6002001F, SessionOpenStoreForKey = 0x6002002F,
             OwnerWindow = 0x6002002B, SessionFlagOne = 0x6002002D, SessionFlagTwo = 0x60020029,
             PreLogonFlag = 0x60020030, HostedLogonFlag = 0x60020044;
// ProfileNameList, Accounts
const DISPID NamesCount = 0x60020000, NameAt = 0x60020002, DefaultName = 0x60020004;
// A DISPID has meaning only together with its object: 0x3 counts the accounts here, fetches an
// item from Stores and adds to Profiles.
const DISPID AccountsCount = 0x3, ShowEditDialog = 0x60020007, ShowNewAccountDialog = 0x60020008;
// Stores, Store
const DISPID StoresCount = 0x2, StoresItem = 0x3, DefaultStore = 0x4;
// Opening a store by key has one number on a store and another on the session
// (SessionOpenStoreForKey), so the two constants cannot be swapped.
const DISPID RelatedPublicStore = 0x7, StoreName = 0xA, StoreKind = 0x65, RootFolder = 0x67, MessageRootFolder = 0x68,
             StandardFolder = 0x69, StoreOpenStoreForKey = 0x60020011;
// Folder, Folders, Items
const DISPID FolderName = 0x0, FolderSave = 0x6, FolderItems = 0x11, Subfolders = 0x12, AuxiliaryObject = 0x3EF;
// FoldersNext continues from FoldersFirst and gives an empty object at the end, whereas
// FoldersItem takes an index from 1 and raises past the end.
const DISPID FoldersCount = 0x1, FoldersAdd = 0x4, FoldersFirst = 0x5, FoldersNext = 0x7, FoldersItem = 0x9;
// The same number as FoldersAdd, but it takes just a message class, where FoldersAdd takes a name
// and a class.
const DISPID ItemsAdd = 0x4;
// Message
const DISPID MessageSave = 0x6, ProbeValue = 0xC, HtmlBody = 0x1A, MessageClass = 0x1E, Discard = 0x37,
             MessageDelete = 0x39, NoteFlag = 0x38, Import = 0x47, SaveAs = 0x48;
// Profiles, Profile
const DISPID ProfilesCount = 0x1, ProfilesItem = 0x2, ProfilesAdd = 0x3, ProfilesRemove = 0x4, ProfileName = 0x1;

} // namespace standintest::id
