// CRecentFileList and the path helpers it uses.
#include "framework/RecentFileList.h"
#include "framework/App.h"
#include "framework/CmdTarget.h"
#include "framework/Menu.h"

// Works on the text alone, against the current directory, so the file need not exist.
BOOL AfxFullPath(CString& strPathOut, LPCTSTR lpszFileIn)
{
    wchar_t szPath[MAX_PATH * 2];
    DWORD nLength = ::GetFullPathNameW(lpszFileIn, MAX_PATH * 2, szPath, nullptr);
    // A return at or above the buffer size is the length needed, not the length copied, so szPath
    // holds nothing usable then.
    if (nLength == 0 || nLength >= MAX_PATH * 2) {
        strPathOut = lpszFileIn;
        return FALSE;
    }
    strPathOut = szPath;
    return TRUE;
}

// The results of AfxFullPath are ignored on purpose of the fallback: a path that cannot be
// resolved is compared as given. Relative names depend on the current directory, so "a.txt" equals
// "C:\dir\a.txt" only while that directory is C:\dir.
BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    CString strPath1;
    CString strPath2;
    AfxFullPath(strPath1, lpszPath1);
    AfxFullPath(strPath2, lpszPath2);
    return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, strPath1, -1, strPath2, -1) == CSTR_EQUAL;
}

// With a limit of 22, "C:\work\projects\demo\notes.txt" (31 characters) first becomes
// "C:\...\projects\demo\notes.txt" (30), then "C:\...\demo\notes.txt" (21), which fits and is
// returned.
CString AfxAbbreviateFileName(LPCTSTR lpszPath, int nMaxLength, BOOL bAtLeastName)
{
    CString strPath(lpszPath);
    if (strPath.GetLength() <= nMaxLength)
        return strPath;
    CString strName(::PathFindFileNameW(lpszPath));
    // A name that fills the limit by itself leaves no room for a root; it comes back whole, even
    // over the limit, or as an empty string if bAtLeastName is FALSE.
    if (strName.GetLength() >= nMaxLength)
        return bAtLeastName ? strName : CString();

    // The root: "C:\" or "\\server\share\".
    int nRootEnd = 0;
    // For "\\srv\share\x" the server ends at index 5 and the share at 11, so the root is the first
    // 12 characters. Without a separator after the share the root stays empty.
    if (strPath.Left(2) == L"\\\\") {
        int nServerEnd = strPath.Find(L'\\', 2);
        int nShareEnd = nServerEnd < 0 ? -1 : strPath.Find(L'\\', nServerEnd + 1);
        nRootEnd = nShareEnd < 0 ? 0 : nShareEnd + 1;
    } else if (strPath.GetLength() > 2 && strPath[1] == L':' && strPath[2] == L'\\') {
        nRootEnd = 3;
    }
    CString strRoot = strPath.Left(nRootEnd);
    // Drop folders after the root, from the left, until "root...\rest" fits.
    for (int nPos = strPath.Find(L'\\', nRootEnd); nPos >= 0; nPos = strPath.Find(L'\\', nPos + 1)) {
        // Mid(nPos) starts at the separator itself, which gives the "...\" form.
        CString strCandidate = strRoot + L"..." + strPath.Mid(nPos);
        if (strCandidate.GetLength() <= nMaxLength)
            return strCandidate;
    }
    return strName;
}

// The size is raised to at least 1 because Add and UpdateMenu use m_arrNames[0] without checking.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_arrNames(new CString[nSize > 0 ? nSize : 1]),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || lpszPathName[0] == 0)
        return;
    CString strFullPath;
    AfxFullPath(strFullPath, lpszPathName);
    // The search stops at the same file, at the first empty slot or at the last slot, and that
    // slot is overwritten by the shift. With four slots holding A B C D, adding C gives C A B D,
    // while adding E drops D and gives E A B C.
    int iMRU = 0;
    while (iMRU < m_nSize - 1 && !m_arrNames[iMRU].IsEmpty() && !AfxComparePath(m_arrNames[iMRU], strFullPath))
        iMRU++;
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strFullPath;
}

// Later entries move up to close the gap, since Add and UpdateMenu stop at the first empty slot.
void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int iMRU = nIndex; iMRU < m_nSize - 1; iMRU++)
        m_arrNames[iMRU] = m_arrNames[iMRU + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    // A file directly in the current folder is shown by its name alone.
    if (lpszCurDir != nullptr && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        strPath.Left(nCurDir).CompareNoCase(CString(lpszCurDir, nCurDir)) == 0) {
        CString strRest = strPath.Mid(nCurDir);
        if (strRest[0] == L'\\')
            strRest = strRest.Mid(1);
        if (strRest.Find(L'\\') < 0) {
            strName = strRest;
            return TRUE;
        }
    }
    // With bAtLeastName FALSE the text can come back empty although the result is TRUE.
    strName = AfxAbbreviateFileName(strPath, m_nMaxDisplayLength, bAtLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder's text must be saved before the deletion below removes that item; it is
    // shown again when the list is empty.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr)
        pMenu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    if (m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr)
        return;
    // Removes the placeholder or the items of an earlier update, so repeated updates do not pile
    // up. This takes m_nSize consecutive command ids starting at m_nID.
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        pMenu->DeleteMenu(pCmdUI->m_nID + iMRU, MF_BYCOMMAND);

    wchar_t szCurDir[MAX_PATH] = {};
    int nCurDir = static_cast<int>(::GetCurrentDirectoryW(MAX_PATH, szCurDir));
    for (int iMRU = 0; iMRU < m_nSize && !m_arrNames[iMRU].IsEmpty(); iMRU++) {
        CString strName;
        GetDisplayName(strName, iMRU, szCurDir, nCurDir);
        // A single & would mark a mnemonic instead of being displayed.
        strName.Replace(L"&", L"&&");
        CString strItem;
        // Only the last digit is used as the mnemonic: with m_nStart 0 the tenth entry gets 0 and
        // the eleventh gets 1 again.
        strItem.Format(L"&%d %s", static_cast<int>((iMRU + 1 + m_nStart) % 10), strName.GetString());
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // The caller's loop moves on past the inserted items.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    // Every slot is overwritten; an entry missing from the profile gives the empty default.
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, strEntry, L"");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        // The entry number follows the slot, not a running count, so ReadList puts each path back
        // in the same slot.
        if (m_arrNames[iMRU].IsEmpty())
            continue;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[iMRU]);
    }
}
