/*
 * Wraps the Windows common dialogs for files, colours, printing and find/replace. Each constructor
 * fills the Win32 record that the system call works on, and the results are read back from that
 * same record, so the object must outlive the call. The modal dialogs obtain an owner from
 * PreModal when none is set, run the system function and turn its answer into IDOK or IDCANCEL.
 * The find/replace dialog is modeless instead: Create attaches the system's window to the object,
 * which deletes itself once that window is gone.
 */
#include "framework/CommonDialogs.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// Large enough for many selected files (OFN_ALLOWMULTISELECT returns them all in one buffer).
const DWORD kMultiSelectBuffer = 64 * 1024;

// A position is the character offset in the file buffer plus one, because offset 0 would otherwise
// look like the null that ends a walk.
POSITION OffsetToPosition(size_t offset)
{
    return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(offset + 1));
}

// Undoes OffsetToPosition. The position must not be null: 0 - 1 would wrap to the largest size_t.
size_t PositionToOffset(POSITION pos)
{
    return static_cast<size_t>(reinterpret_cast<UINT_PTR>(pos)) - 1;
}

} // namespace

// The window comes from the system and not from a template of the program, hence template ID 0 and
// a null name.
CCommonDialog::CCommonDialog(CWnd* pParentWnd)
    : CDialog(static_cast<UINT>(0), pParentWnd)
{
    m_lpszTemplateName = nullptr;
}

CCommonDialog::~CCommonDialog() = default;

void CCommonDialog::OnOK()
{
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
    LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd)
    , m_ofn()
    , m_bOpenFileDialog(bOpenFileDialog)
    , m_strDefExt(lpszDefExt)
    , m_pszFileBuffer(nullptr)
    , m_nFileBufferSize(0)
    , m_szFileTitle()
{
    // The size is in characters and is passed on as nMaxFile. It is fixed here, so adding
    // OFN_ALLOWMULTISELECT to m_ofn.Flags later does not enlarge the buffer.
    m_nFileBufferSize = (dwFlags & OFN_ALLOWMULTISELECT) != 0 ? kMultiSelectBuffer : MAX_PATH;
    // The parentheses zero the buffer, so without an initial name it reads as an empty string and
    // GetStartPosition returns null.
    m_pszFileBuffer = new wchar_t[m_nFileBufferSize]();
    if (lpszFileName != nullptr)
        ::lstrcpynW(m_pszFileBuffer, lpszFileName, static_cast<int>(m_nFileBufferSize));

    // The filter's '|' separators become the NULs the dialog expects.
    if (lpszFilter != nullptr) {
        m_strFilter = lpszFilter;
        // The list must end in two separators, which become its double NUL. "Text|*.txt" gains
        // "||", "Text|*.txt|" gains one more "|", and a filter already ending in "||" stays as it
        // is.
        if (m_strFilter.Right(1) != L"|")
            m_strFilter += L"||";
        else if (m_strFilter.Right(2) != L"||")
            m_strFilter += L"|";
    }

    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.lpstrFile = m_pszFileBuffer;
    m_ofn.nMaxFile = m_nFileBufferSize;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    // This points into m_strDefExt, so the pointer must be set again if that string changes.
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt);
    m_ofn.hInstance = AfxGetResourceHandle();
}

// Frees the object's own buffer and not m_ofn.lpstrFile, so a caller that points the record at
// another buffer stays its owner.
CFileDialog::~CFileDialog()
{
    delete[] m_pszFileBuffer;
}

INT_PTR CFileDialog::DoModal()
{
    // The filter buffer is built here so that changes to m_strFilter before the run count.
    CString filter = m_strFilter;
    wchar_t* pszFilter = nullptr;
    // A filter that the caller put straight into the record takes precedence; pszFilter then stays
    // null and the cleanup below is skipped.
    if (!filter.IsEmpty() && m_ofn.lpstrFilter == nullptr) {
        int nLen = filter.GetLength();
        pszFilter = filter.GetBuffer(nLen + 1);
        for (int i = 0; i < nLen; ++i) {
            if (pszFilter[i] == L'|')
                pszFilter[i] = L'\0';
        }
        m_ofn.lpstrFilter = pszFilter;
    }
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner = PreModal();

    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);

    if (pszFilter != nullptr) {
        // The pointer refers to the local string, which is about to go. Clearing it also makes the
        // next DoModal build the filter afresh.
        m_ofn.lpstrFilter = nullptr;
        filter.ReleaseBuffer(0);
    }
    return bResult ? IDOK : IDCANCEL;
}

// With several files chosen this gives the first one, since it takes a single step of the walk.
CString CFileDialog::GetPathName() const
{
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0)
        return m_ofn.lpstrFile;
    // A single file chosen in multiple-selection mode is one full path like in single mode.
    POSITION pos = GetStartPosition();
    return pos != nullptr ? GetNextPathName(pos) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    return ::PathFindFileNameW(path);
}

// Returns the extension without its dot, "txt" for "a.txt". With no extension, PathFindExtensionW
// points at the terminating NUL, which gives an empty string.
CString CFileDialog::GetFileExt() const
{
    CString path = GetPathName();
    const wchar_t* pszExt = ::PathFindExtensionW(path);
    return *pszExt == L'.' ? CString(pszExt + 1) : CString();
}

// Cuts at the last dot only: "a.tar.gz" gives "a.tar".
CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int nDot = name.ReverseFind(L'.');
    return nDot >= 0 ? name.Left(nDot) : name;
}

// Cuts before the last backslash: "C:\docs\a.txt" gives "C:\docs".
CString CFileDialog::GetFolderPath() const
{
    CString path = GetPathName();
    int nSlash = path.ReverseFind(L'\\');
    return nSlash >= 0 ? path.Left(nSlash) : CString();
}

BOOL CFileDialog::GetReadOnlyPref() const
{
    return (m_ofn.Flags & OFN_READONLY) != 0;
}

POSITION CFileDialog::GetStartPosition() const
{
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == L'\0')
        return nullptr;
    return OffsetToPosition(0);
}

// Returns the file at pos and moves pos to the next, or to null after the last. For "C:\d",
// "a.txt", "b.txt" the first call skips the folder to offset 5, finds another name at 11 and
// stores position 12; the second call finds the closing NUL at 17 and stores null.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const wchar_t* pszBuffer = m_ofn.lpstrFile;
    size_t offset = PositionToOffset(pos);
    // Cleared first, so that each early return below ends the walk.
    pos = nullptr;
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0)
        return pszBuffer;

    // Explorer style: "folder\0file1\0file2\0\0", or a single full path followed by "\0\0".
    const wchar_t* pszFolder = pszBuffer;
    size_t folderLen = ::wcslen(pszFolder);
    if (offset == 0) {
        offset = folderLen + 1;
        if (pszBuffer[offset] == L'\0')
            return pszFolder; // one file: its full path
    }
    const wchar_t* pszName = pszBuffer + offset;
    size_t nameLen = ::wcslen(pszName);
    if (pszName[nameLen + 1] != L'\0')
        pos = OffsetToPosition(offset + nameLen + 1);
    CString path(pszFolder);
    // A name that is already a full path must not be joined to the folder.
    if (::PathIsRelativeW(pszName) == FALSE)
        return pszName;
    // A root folder such as "C:\" already ends in a backslash.
    if (path.Right(1) != L"\\")
        path += L'\\';
    return path + pszName;
}

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
    , m_cc()
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    m_cc.rgbResult = clrInit;
    // Without CC_RGBINIT the dialog starts at black, which is what colour 0 means, so the flag is
    // needed only for other colours.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // Static because the dialog writes the user's edits back through lpCustColors; they last until
    // the process ends. All sixteen start white.
    static COLORREF colors[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal()
{
    if (m_cc.hwndOwner == nullptr)
        m_cc.hwndOwner = PreModal();
    return ::ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
}

// Handles the caller placed in the record are freed here too. To keep one beyond the object's
// life, take it and set its field to null.
CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    if (m_pd.hDevMode != nullptr)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != nullptr)
        ::GlobalFree(m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    // PD_RETURNDEFAULT shows no dialog, so it needs no owner.
    if (m_pd.hwndOwner == nullptr && (m_pd.Flags & PD_RETURNDEFAULT) == 0)
        m_pd.hwndOwner = PreModal();
    return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

// The text buffers are members because the modeless dialog writes to them long after Create has
// returned. Their lengths are in characters, 128 each.
CFindReplaceDialog::CFindReplaceDialog()
    : CCommonDialog(nullptr)
    , m_fr()
    , m_szFindWhat()
    , m_szReplaceWith()
{
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = static_cast<WORD>(sizeof(m_szFindWhat) / sizeof(wchar_t));
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = static_cast<WORD>(sizeof(m_szReplaceWith) / sizeof(wchar_t));
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

CFindReplaceDialog::~CFindReplaceDialog() = default;

// Fails if the object already has a window or if no owner window can be found. Texts longer than
// 127 characters are cut to fit the buffers.
BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
    CWnd* pParentWnd)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    if (lpszFindWhat != nullptr)
        ::lstrcpynW(m_szFindWhat, lpszFindWhat, static_cast<int>(m_fr.wFindWhatLen));
    if (lpszReplaceWith != nullptr)
        ::lstrcpynW(m_szReplaceWith, lpszReplaceWith, static_cast<int>(m_fr.wReplaceWithLen));
    m_fr.Flags |= dwFlags;
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
    // The system sends its notifications to this owner; without one the main window takes them.
    CWnd* pOwner = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    m_fr.hwndOwner = pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr;
    if (m_fr.hwndOwner == nullptr)
        return FALSE;
    // The system function creates the window itself, so the hook is what ties it to this object.
    // It must be removed straight afterwards, or a later window could be attached instead.
    AfxHookWindowCreate(this);
    HWND hWnd = bFindDialogOnly ? ::FindTextW(&m_fr) : ::ReplaceTextW(&m_fr);
    AfxUnhookWindowCreate();
    // A window that was created but not attached would bypass this object's handlers, so it is
    // destroyed and counts as a failure.
    if (hWnd == nullptr || GetSafeHwnd() != hWnd) {
        if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
        return FALSE;
    }
    return TRUE;
}

// Works because lCustData holds the object's own address. The pointer is good only while the
// dialog lives, so do not keep it past the message for which IsTerminating is true.
CFindReplaceDialog* PASCAL CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    auto* pfr = reinterpret_cast<FINDREPLACEW*>(lParam);
    return pfr != nullptr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
}

void CFindReplaceDialog::PostNcDestroy()
{
    delete this;
}
