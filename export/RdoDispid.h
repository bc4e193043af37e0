// Dispatch identifiers of the Outlook automation library's members that the engine calls.
#pragma once

namespace rdo {

// RDOSession
constexpr DISPID kSessionLogonProfile = 0x4;
// An identifier has meaning only on the object it belongs to: 0x4 is LogonProfile on the session,
// DefaultStore on the stores collection and Add on folders and items. All of them share the type
// DISPID, so the compiler accepts a constant paired with the wrong handle and the call reaches
// another member.
constexpr DISPID kSessionLogonMailboxOnServer = 0x5;
// First step to the default store: SessionDefaultStore reads this member, then kStoresDefaultStore
// on the collection it returns.
constexpr DISPID kSessionStores = 0x6;
constexpr DISPID kSessionStoreLookupKey = 0xD;
constexpr DISPID kSessionLogoff = 0x12;
constexpr DISPID kSessionAccounts = 0x13;
// Identifiers of the form 0x6002xxxx are what a type library gives members without an explicit id,
// numbered by their place in the interface, so they hold only for a library with the same member
// order.
constexpr DISPID kSessionOutlookVersionText = 0x6002001D;
constexpr DISPID kSessionOpenPstFile = 0x6002001F;
constexpr DISPID kSessionOwnerWindow = 0x6002002B;
constexpr DISPID kSessionFlagOne = 0x6002002D;
constexpr DISPID kSessionFlagTwo = 0x60020029;
constexpr DISPID kSessionPreLogonFlag = 0x60020030;
constexpr DISPID kSessionHostedLogonFlag = 0x60020044;
constexpr DISPID kSessionOpenStoreForKey = 0x6002002F;
constexpr DISPID kSessionLogonHostedMailbox = 0x6002003E;
constexpr DISPID kSessionProfileNames = 0x60020018;

// ProfileNameList
constexpr DISPID kNameListCount = 0x60020000;
constexpr DISPID kNameListNameAt = 0x60020002;
constexpr DISPID kNameListDefaultName = 0x60020004;

// Accounts
constexpr DISPID kAccountsCount = 0x3;
constexpr DISPID kAccountsShowEditDialog = 0x60020007;
constexpr DISPID kAccountsShowNewAccountDialog = 0x60020008;

// Stores
constexpr DISPID kStoresCount = 0x2;
constexpr DISPID kStoresItem = 0x3;
constexpr DISPID kStoresDefaultStore = 0x4;

// Store
constexpr DISPID kStoreRelatedPublicStore = 0x7;
constexpr DISPID kStoreName = 0xA;
constexpr DISPID kStoreKind = 0x65;
constexpr DISPID kStoreRootFolder = 0x67;
constexpr DISPID kStoreMessageRootFolder = 0x68;
constexpr DISPID kStoreStandardFolder = 0x69;
constexpr DISPID kStoreOpenStoreForKey = 0x60020011;

// Folder, Folders, Items
constexpr DISPID kFolderName = 0x0;
constexpr DISPID kFolderSave = 0x6;
constexpr DISPID kFolderItems = 0x11;
constexpr DISPID kFolderSubfolders = 0x12;
constexpr DISPID kFolderAuxiliaryObject = 0x3EF;
constexpr DISPID kFoldersCount = 0x1;
constexpr DISPID kFoldersAdd = 0x4;
constexpr DISPID kFoldersFirst = 0x5;
constexpr DISPID kFoldersNext = 0x7;
// Folders.Item is invoked as a method but Profiles.Item as a property get, which is why
// CollectionItem takes the call kind beside the identifier.
constexpr DISPID kFoldersItem = 0x9;
constexpr DISPID kItemsAdd = 0x4;

// Message
constexpr DISPID kMessageSave = 0x6;
constexpr DISPID kMessageProbeValue = 0xC;
constexpr DISPID kMessageHtmlBody = 0x1A;
constexpr DISPID kMessageClass = 0x1E;
constexpr DISPID kMessageDiscard = 0x37;
constexpr DISPID kMessageNoteFlag = 0x38;
constexpr DISPID kMessageImport = 0x47;
constexpr DISPID kMessageSaveAs = 0x48;

// Profiles, Profile
constexpr DISPID kProfilesCount = 0x1;
constexpr DISPID kProfilesItem = 0x2;
constexpr DISPID kProfilesAdd = 0x3;
constexpr DISPID kProfilesRemove = 0x4;
constexpr DISPID kProfileName = 0x1;

// Values passed to the library.
constexpr long kPstOpenExisting = 1;
constexpr long kPstCreateUnicode = 2;
constexpr long kPstCreateAnsi = 3;
constexpr long kStoresItemFlags = 272;
constexpr long kPublicStoreKeyKind = 14;
constexpr long kArchiveStoreKeyKind = 12;
constexpr long kStoreKeyFlags = 177;
constexpr long kStoreKindPublic = 5;
constexpr long kStandardFolderScratch = 6;
// The type argument of MessageImport; the kSaveAs values below belong to MessageSaveAs and are a
// separate set.
constexpr long kImportEml = 1024;
constexpr long kImportPreview = 1030;
constexpr long kSaveAsMsgUnicode = 9;
constexpr long kSaveAsMsgAnsi = 3;

} // namespace rdo
