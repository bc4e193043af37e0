// CLiveTargetEngine: choice of the target store by ExportInCode and its root target folder.
#include "export/LiveTargetEngine.h"
#include <iterator>

namespace {

// Whether a store name reads like an archive: "ARCHIVE" and a later-starting "MAILBOX" or "FOLDER".
bool IsArchiveName(CString name)
{
    name.MakeUpper();
    // "Archive Mailbox" matches because MAILBOX is found at position 8. "Mailbox - Archive" does
    // not, since MAILBOX stands at position 0, and neither does "Archive" alone.
    return name.Find(L"ARCHIVE") >= 0 && (name.Find(L"MAILBOX") >= 1 || name.Find(L"FOLDER") >= 1);
}

LPDISPATCH FoldersItem(COleDispatchDriver& folders, long index)
{
    return rdo::CollectionItem(folders, rdo::kFoldersItem, DISPATCH_METHOD, index);
}

} // namespace

bool CLiveTargetEngine::SelectionAllowed() const
{
    // A held root folder marks the selection as finished: the select, scan and resolve methods
    // then do nothing until that root is released.
    return rdo::IsHeld(m_session) && !rdo::IsHeld(m_rootTargetFolder);
}

// The public code is tested before the archive code, and any other code means the mailbox store.
// False is also the answer when a root is already held, so it does not by itself mean that a step
// failed.
bool CLiveTargetEngine::SelectTargetStore(CString& errorText)
{
    if (!SelectionAllowed())
        return false;
    if (IsPublicCode())
        return SelectPublicFolderStore(errorText);
    if (IsArchiveCode())
        return SelectArchiveStore(errorText);
    return SelectMailboxStore(errorText);
}

bool CLiveTargetEngine::SelectMailboxStore(CString& errorText)
{
    if (!SelectionAllowed())
        return false;
    // The store may already be held from EnsureDefaultStore; it is then reused and only its name
    // is read again.
    if (!rdo::IsHeld(m_mailboxStore))
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(m_mailboxStore, rdo::SessionDefaultStore(m_session)); });
    if (!rdo::IsHeld(m_mailboxStore))
        return false;
    // Success means that the read ran to its end; an empty store name counts as success here,
    // unlike in StoreHasName.
    return rdo::Guarded(&errorText, [&] { m_storeName = rdo::StoreName(m_mailboxStore); });
}

// Shared by the public and the archive selection: the export code decides both the test applied to
// each store and the member that receives the match. The first match wins, and without one the
// member is left as it was.
void CLiveTargetEngine::ScanStores(CString& errorText)
{
    if (!SelectionAllowed())
        return;
    COleDispatchDriver stores;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(stores, rdo::SessionStores(m_session)); });
    if (!rdo::IsHeld(stores))
        return;
    long count = 0;
    rdo::Guarded(&errorText, [&] { count = rdo::GetLong(stores, rdo::kStoresCount); });
    COleDispatchDriver& target = IsPublicCode() ? m_publicStore : m_archiveStore;
    // The collection counts from 1, so the last index is count itself.
    for (long i = 1; i <= count; ++i) {
        COleDispatchDriver store;
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(store, rdo::StoresItem(stores, i)); });
        // Kind and name start afresh for each store, so a failed read cannot carry over the values
        // of the store before it.
        long kind = 0;
        CString name;
        if (rdo::IsHeld(store)) {
            rdo::Guarded(&errorText, [&] { kind = rdo::GetLong(store, rdo::kStoreKind); });
            rdo::Guarded(&errorText, [&] { name = rdo::StoreName(store); });
            rdo::ReleaseDispatchQuietly(store);
        }
        bool match = IsPublicCode() ? kind == rdo::kStoreKindPublic : IsArchiveCode() && IsArchiveName(name);
        if (match) {
            // The probing handle is already released, so the matching store is fetched again, this
            // time into the member that keeps it.
            rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(target, rdo::StoresItem(stores, i)); });
            break;
        }
    }
    rdo::ReleaseDispatchQuietly(stores);
}

bool CLiveTargetEngine::StoreHasName(COleDispatchDriver& store, CString& errorText)
{
    CString name;
    rdo::Guarded(&errorText, [&] { name = rdo::StoreName(store); });
    // A name that could not be read and a blank name both make the store unfit for selection.
    return !name.IsEmpty();
}

bool CLiveTargetEngine::SelectPublicFolderStore(CString& errorText)
{
    if (!SelectionAllowed())
        return false;
    // Three ways are tried in turn: a scan by store kind, opening by the session's lookup key, and
    // the public store related to the default store. A store held after the scan is accepted
    // without the name test that the other two must pass.
    ScanStores(errorText);
    if (rdo::IsHeld(m_publicStore))
        return true;
    COleDispatchDriver key;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(key, rdo::GetDispatch(m_session, rdo::kSessionStoreLookupKey)); });
    if (!rdo::IsHeld(key))
        return false;
    rdo::Guarded(&errorText, [&] {
        static const BYTE params[] = VTS_VARIANT VTS_I4 VTS_I4;
        rdo::Arg keyArg(key.m_lpDispatch);
        LPDISPATCH store = nullptr;
        m_session.InvokeHelper(rdo::kSessionOpenStoreForKey, DISPATCH_METHOD, VT_DISPATCH, &store, params,
                               keyArg.Ptr(), rdo::kPublicStoreKeyKind, rdo::kStoreKeyFlags);
        rdo::AssignDispatch(m_publicStore, store);
    });
    // The key is released only after the open call that takes its pointer.
    rdo::ReleaseDispatchQuietly(key);
    if (!rdo::IsHeld(m_publicStore)) {
        COleDispatchDriver defaultStore;
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(defaultStore, rdo::SessionDefaultStore(m_session)); });
        if (rdo::IsHeld(defaultStore))
            rdo::Guarded(&errorText, [&] {
                rdo::AssignDispatch(m_publicStore, rdo::CallDispatch(defaultStore, rdo::kStoreRelatedPublicStore));
            });
        rdo::ReleaseDispatchQuietly(defaultStore);
    }
    return rdo::IsHeld(m_publicStore) && StoreHasName(m_publicStore, errorText);
}

bool CLiveTargetEngine::SelectArchiveStore(CString& errorText)
{
    if (!SelectionAllowed())
        return false;
    COleDispatchDriver defaultStore;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(defaultStore, rdo::SessionDefaultStore(m_session)); });
    if (!rdo::IsHeld(defaultStore))
        return false;
    COleDispatchDriver key;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(key, rdo::GetDispatch(m_session, rdo::kSessionStoreLookupKey)); });
    if (!rdo::IsHeld(key))
        return false;
    // The first code is always tried (an archive store held from an earlier call is replaced); the others only
    // while no store came back.
    const long kCodes[] = { rdo::kStoreKeyFlags, rdo::kStoreKeyFlags | 0x100, rdo::kStoreKeyFlags };
    // The attempts use kStoreKeyFlags, then the same value with bit 0x100 set, then the first
    // value again. A failed attempt does not end the loop, though its text may remain in
    // errorText.
    for (size_t attempt = 0; attempt < std::size(kCodes); ++attempt) {
        const long code = kCodes[attempt];
        if (attempt > 0 && rdo::IsHeld(m_archiveStore))
            break;
        rdo::Guarded(&errorText, [&] {
            rdo::AssignDispatch(m_archiveStore, rdo::StoreOpenStoreForKey(defaultStore, key.m_lpDispatch, code));
        });
    }
    rdo::ReleaseDispatchQuietly(key);
    rdo::ReleaseDispatchQuietly(defaultStore);
    // The scan by name is the last resort and is reached only when both the default store and the
    // key could be had; without either the method has already returned.
    if (!rdo::IsHeld(m_archiveStore))
        ScanStores(errorText);
    return rdo::IsHeld(m_archiveStore) && StoreHasName(m_archiveStore, errorText);
}

// The message root folder is preferred; the store's plain root folder is read only when the first
// gave nothing.
void CLiveTargetEngine::ReadRootOf(COleDispatchDriver& store, CString& errorText)
{
    rdo::Guarded(&errorText, [&] {
        rdo::AssignDispatch(m_rootTargetFolder, rdo::GetDispatch(store, rdo::kStoreMessageRootFolder));
    });
    if (!rdo::IsHeld(m_rootTargetFolder))
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(m_rootTargetFolder, rdo::StoreRootFolder(store)); });
}

// The root of a public store is replaced by its subfolder with the longest name. With "Favorites"
// (9 characters) and "All Public Folders" (18), kept ends as 2 and the second becomes the root.
void CLiveTargetEngine::ResolvePublicRoot(CString& errorText)
{
    ReadRootOf(m_publicStore, errorText);
    if (!rdo::IsHeld(m_rootTargetFolder))
        return;
    COleDispatchDriver subfolders;
    rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(subfolders, rdo::FolderSubfolders(m_rootTargetFolder)); });
    int count = 0;
    if (rdo::IsHeld(subfolders))
        rdo::Guarded(&errorText, [&] { count = rdo::FoldersCount(subfolders); });
    int kept = 0;
    int longest = 0;
    for (int i = 1; i <= count; ++i) {
        CString name = rdo::CollectionItemName(subfolders, rdo::kFoldersItem, DISPATCH_METHOD, i, rdo::kFolderName,
                                               &errorText);
        // The strict comparison keeps the earlier of two equally long names and never picks an
        // empty one. If no name has any text, kept stays 0 and the store's own root remains.
        if (name.GetLength() > longest) {
            longest = name.GetLength();
            kept = i;
        }
    }
    if (kept > 0) {
        // The old root goes first, so if the fetch fails no root is held and the logon reports
        // failure.
        rdo::ReleaseDispatchQuietly(m_rootTargetFolder);
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(m_rootTargetFolder, FoldersItem(subfolders, kept)); });
    }
    rdo::ReleaseDispatchQuietly(subfolders);
}

void CLiveTargetEngine::ResolveRootTargetFolder(CString& errorText)
{
    if (!SelectionAllowed())
        return;
    // EnsureDefaultStore also fetches the mailbox store itself, which the last branch below needs.
    if (m_storeName.IsEmpty())
        EnsureDefaultStore();
    if (IsPublicCode() && rdo::IsHeld(m_publicStore)) {
        ResolvePublicRoot(errorText);
    } else if (IsArchiveCode() && rdo::IsHeld(m_archiveStore)) {
        // A public or archive code whose store is not held does not come to these two branches; it
        // falls through to the mailbox store when that one is held.
        ReadRootOf(m_archiveStore, errorText);
    } else if (rdo::IsHeld(m_mailboxStore)) {
        rdo::Guarded(&errorText, [&] {
            rdo::AssignDispatch(m_rootTargetFolder, rdo::GetDispatch(m_mailboxStore, rdo::kStoreMessageRootFolder));
        });
        if (rdo::IsHeld(m_rootTargetFolder))
            return;
        // The text of the failed first read is dropped, so that a root found by the second read
        // leaves no stale error behind.
        errorText.Empty();
        rdo::Guarded(&errorText, [&] { rdo::AssignDispatch(m_rootTargetFolder, rdo::StoreRootFolder(m_mailboxStore)); });
    }
}
