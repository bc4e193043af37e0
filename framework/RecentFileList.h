// CRecentFileList: the most-recently-used file list kept in the application's profile.
#pragma once
#include <windows.h>
#include "framework/String.h"

class CCmdUI;

// Standard command ids of the recent-file menu entries.
#ifndef ID_FILE_MRU_FILE1
#define ID_FILE_MRU_FIRST 0xE110
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_FILE_MRU_FILE5 0xE114
#define ID_FILE_MRU_FILE6 0xE115
#define ID_FILE_MRU_FILE7 0xE116
#define ID_FILE_MRU_FILE8 0xE117
#define ID_FILE_MRU_FILE9 0xE118
#define ID_FILE_MRU_FILE10 0xE119
#define ID_FILE_MRU_FILE11 0xE11A
#define ID_FILE_MRU_FILE12 0xE11B
#define ID_FILE_MRU_FILE13 0xE11C
#define ID_FILE_MRU_FILE14 0xE11D
#define ID_FILE_MRU_FILE15 0xE11E
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_FILE_MRU_LAST 0xE11F
#endif

#define AFX_ABBREV_FILENAME_LEN 30

// Full paths, newest first, without duplicates (compared without case); read from and written to the
// profile section lpszSection as entries lpszEntryFormat ("File%d", numbered from 1).
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }

    // Puts the file first (its full path), removing an older entry of the same file.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    // The menu text of an entry: the name alone in the current folder, else the path shortened to the limit.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the placeholder menu item (pCmdUI) with one numbered item per entry.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    int m_nSize;
    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nMaxDisplayLength;
    CString m_strOriginal; // text of the placeholder menu item
};

// path shortened to at most nMaxLength characters, keeping the root and the file name ("C:\...\name").
CString AfxAbbreviateFileName(LPCTSTR lpszPath, int nMaxLength, BOOL bAtLeastName = TRUE);
// The full, normalised path of lpszFileIn (FALSE when it cannot be resolved; then the input is copied).
BOOL AfxFullPath(CString& strPathOut, LPCTSTR lpszFileIn);
// Whether two paths name the same file (full paths compared without case).
BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
