#include "framework/Pch.h"
#include "app/FolderBrowse.h"

#include <shlobj.h>

bool BrowseForFolderPath(HWND owner, CString& folder)
{
    // The new-style browser needs OLE on this thread; only a successful start is undone.
    const HRESULT ole = ::OleInitialize(nullptr);
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = L"Select The Target Folder";
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    bool chosen = false;
    if (PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (::SHGetPathFromIDListW(list, path)) {
            folder = path;
            chosen = true;
        }
        ::CoTaskMemFree(list);
    }
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return chosen;
}
