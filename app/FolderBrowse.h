// The system's folder browser, as the Add wizard and the export target pages open it.
#pragma once

// Asks for a folder with the browser owned by owner; true with the chosen path in folder.
bool BrowseForFolderPath(HWND owner, CString& folder);
