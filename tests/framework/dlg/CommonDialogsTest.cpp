/*
 * Checks the wrappers of the Windows common dialogs, mostly without showing them: a test fills or
 * reads the Win32 record inside the dialog object and then asks the wrapper's methods about it.
 * The print tests follow the ownership of the handles in that record by destroying the object and
 * probing the device context afterwards. The find dialog is the one that really opens; it reports
 * to an owner window through a registered message, and the owner's counters and a global flag show
 * what happened, even after the dialog has deleted itself.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "framework/View.h"

#include <memory>

namespace {

// Puts what the dialog would have returned into the file buffer.
void SetResult(CFileDialog& dlg, const wchar_t* pszResult, size_t nChars)
{
    ::memcpy(dlg.m_ofn.lpstrFile, pszResult, nChars * sizeof(wchar_t));
}

TEST(CommonDialogsTest, FileDialog_MultipleSelectionWalksEveryPath)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, L"Mail (*.mbox)|*.mbox|All (*.*)|*.*||");
    // With several files the buffer holds the folder, then each bare name, all zero-terminated,
    // and an empty string ends the list. The wrapper has to join the folder to each name.
    const wchar_t result[] = L"C:\\mail\0a.mbox\0b.txt\0\0";
    // sizeof counts the literal's own terminator too, so the closing zeros are copied along with
    // the text.
    SetResult(dlg, result, sizeof(result) / sizeof(wchar_t));
    std::vector<std::wstring> paths;
    POSITION pos = dlg.GetStartPosition();
    // GetNextPathName moves pos forward and sets it to null after the last name, which ends the
    // loop.
    while (pos != nullptr)
        paths.emplace_back(static_cast<const wchar_t*>(dlg.GetNextPathName(pos)));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\mail\\a.mbox", L"C:\\mail\\b.txt"}), paths);
}

TEST(CommonDialogsTest, FileDialog_SingleFileInMultipleSelectionIsItsFullPath)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    // When one file is chosen the first string is already the full path and no names follow, so it
    // must not be taken for a folder.
    const wchar_t result[] = L"C:\\mail\\inbox.mbox\0\0";
    SetResult(dlg, result, sizeof(result) / sizeof(wchar_t));
    POSITION pos = dlg.GetStartPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(CString(L"C:\\mail\\inbox.mbox"), dlg.GetNextPathName(pos));
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(CString(L"C:\\mail\\inbox.mbox"), dlg.GetPathName());
}

TEST(CommonDialogsTest, FileDialog_PathPartsOfTheChosenFile)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* ext;
        const wchar_t* title;
    };
    // The extension starts after the last dot, so archive.tar.gz gives gz and keeps archive.tar as
    // its title. A name without a dot has an empty extension and is its own title.
    const Case cases[] = {{L"C:\\out\\report.eml", L"report.eml", L"eml", L"report"},
        {L"C:\\out\\archive.tar.gz", L"archive.tar.gz", L"gz", L"archive.tar"},
        {L"C:\\out\\noext", L"noext", L"", L"noext"}};
    for (const Case& c : cases) {
        // The initial name is put into the record by the constructor, so the path parts can be
        // read without running the dialog. The default extension eml is not added to noext here.
        CFileDialog dlg(FALSE, L"eml", c.path);
        EXPECT_EQ(CString(c.path), dlg.GetPathName());
        EXPECT_EQ(CString(c.name), dlg.GetFileName()) << c.path;
        EXPECT_EQ(CString(c.ext), dlg.GetFileExt()) << c.path;
        EXPECT_EQ(CString(c.title), dlg.GetFileTitle()) << c.path;
    }
}

TEST(CommonDialogsTest, FileDialog_NothingChosenHasNoPositions)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    EXPECT_EQ(nullptr, dlg.GetStartPosition());
    EXPECT_TRUE(dlg.GetPathName().IsEmpty());
}

TEST(CommonDialogsTest, ColorDialog_StartsFromTheInitialColour)
{
    CColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
    EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor());
    // The caller passes CC_FULLOPEN alone; CC_RGBINIT has to be added by the wrapper, since
    // Windows ignores the initial colour without it.
    EXPECT_NE(0u, dlg.m_cc.Flags & CC_RGBINIT);
    EXPECT_NE(0u, dlg.m_cc.Flags & CC_FULLOPEN);
    EXPECT_EQ(CColorDialog::GetSavedCustomColors(), dlg.m_cc.lpCustColors);
    dlg.SetCurrentColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), dlg.GetColor());
}

// Windows assigns this number at run time from the string, so it can't be a constant in the
// message map.
const UINT g_findMessage = ::RegisterWindowMessageW(FINDMSGSTRING);

// The find dialog's owner: records what the dialog reported.
class CFindOwner : public CWnd {
public:
    int m_nFindNext = 0;
    int m_nTerminating = 0;
    CString m_strFound;
    // Kept for comparing addresses. Once the dialog has closed it points to a deleted object and
    // must not be followed.
    CFindReplaceDialog* m_pNotifier = nullptr;

protected:
    afx_msg LRESULT OnFindMessage(WPARAM, LPARAM lParam)
    {
        m_pNotifier = CFindReplaceDialog::GetNotifier(lParam);
        // Closing is tested first, so a terminating report never counts as a search.
        if (m_pNotifier->IsTerminating()) {
            ++m_nTerminating;
        } else if (m_pNotifier->FindNext()) {
            ++m_nFindNext;
            m_strFound = m_pNotifier->GetFindString();
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
    ON_REGISTERED_MESSAGE(g_findMessage, OnFindMessage)
END_MESSAGE_MAP()

bool g_bFindDeleted = false;

// The dialog deletes itself, so the test can't ask the object whether it is gone; the destructor
// leaves the answer in a global flag.
class CTrackedFindDialog : public CFindReplaceDialog {
public:
    ~CTrackedFindDialog() override { g_bFindDeleted = true; }
};

TEST(CommonDialogsTest, PrintDialog_SetupOnlyAddsThePrintSetupFlag)
{
    struct Case {
        const char* name;
        BOOL setupOnly;
        DWORD flags;
        DWORD expected;
    };
    // The setup flag is combined with the caller's flags by OR: PD_RETURNDC stays, and a
    // PD_PRINTSETUP that is already there changes nothing.
    const Case cases[] = {
        {"print", FALSE, PD_ALLPAGES | PD_RETURNDC, PD_ALLPAGES | PD_RETURNDC},
        {"print setup", TRUE, PD_RETURNDC, PD_PRINTSETUP | PD_RETURNDC},
        {"print setup asked twice", TRUE, PD_PRINTSETUP, PD_PRINTSETUP},
    };
    for (const Case& c : cases) {
        CPrintDialog dlg(c.setupOnly, c.flags);
        EXPECT_EQ(c.expected, dlg.m_pd.Flags) << c.name;
        EXPECT_EQ(DWORD(sizeof(PRINTDLGW)), dlg.m_pd.lStructSize) << c.name;
        EXPECT_EQ(nullptr, dlg.m_pd.hDC) << c.name;
    }
}

TEST(CommonDialogsTest, PrintDialog_FreesThePrinterHandlesItsRecordHolds)
{
    // A memory device context takes the place of a printer's, so the test needs no printer.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    {
        // The dialog lives in the inner scope, so its destructor has run before the handle is
        // probed.
        auto dlg = std::make_unique<CPrintDialog>(FALSE);
        dlg->m_pd.hDC = dc;
        dlg->m_pd.hDevMode = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVMODEW));
        dlg->m_pd.hDevNames = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DEVNAMES) + 64);
        ASSERT_NE(nullptr, dlg->m_pd.hDevMode);
        ASSERT_NE(nullptr, dlg->m_pd.hDevNames);
    }
    // GetObjectType returns 0 for a handle that no longer names an object, which shows that the
    // device context was deleted.
    EXPECT_EQ(0u, ::GetObjectType(dc));
}

TEST(CommonDialogsTest, PrintInfo_UsesItsPrintDialogsRecord)
{
    CPrintInfo info;
    ASSERT_NE(nullptr, info.m_pPD);
    // The two addresses are equal: m_pd is the dialog's own record under another name, so a change
    // through either is seen by both.
    EXPECT_EQ(&info.m_pPD->m_pd, &info.m_pd);
    EXPECT_EQ(DWORD(PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC), info.m_pd.Flags);
    EXPECT_EQ(1u, info.GetMinPage());
    EXPECT_EQ(0xFFFFu, info.GetMaxPage());
    EXPECT_EQ(0u, info.m_pPD->m_nIDHelp);
    // The print information's printer DC goes with it, through its dialog.
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, dc);
    {
        CPrintInfo owner;
        // The handle is stored through the shared record, so the dialog that owner holds is what
        // releases it.
        owner.m_pd.hDC = dc;
    }
    EXPECT_EQ(0u, ::GetObjectType(dc));
}

TEST(CommonDialogsTest, FindDialog_ReportsToItsOwnerAndDeletesItselfWhenClosed)
{
    CFindOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    g_bFindDeleted = false;
    // The dialog must come from new, because it deletes itself after its window is destroyed; the
    // test never deletes it.
    auto* pDlg = new CTrackedFindDialog;
    ASSERT_TRUE(pDlg->Create(TRUE, L"needle", nullptr, FR_DOWN | FR_MATCHCASE, &owner));
    // The handle is saved now because pDlg can't be used once the dialog has closed.
    HWND hWnd = pDlg->GetSafeHwnd();
    EXPECT_EQ(pDlg, CWnd::FromHandlePermanent(hWnd));
    EXPECT_FALSE(pDlg->IsTerminating());

    ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, IDOK)));
    // SendMessage returns after the click has been handled, so the owner already has the report
    // here without any pumping.
    EXPECT_EQ(1, owner.m_nFindNext);
    EXPECT_EQ(CString(L"needle"), owner.m_strFound);
    EXPECT_EQ(pDlg, owner.m_pNotifier);

    ::SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, IDCANCEL)));
    // Messages still in the queue are handled before the test looks for the destroyed window and
    // the deleted object.
    PumpPending();
    EXPECT_EQ(1, owner.m_nTerminating);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_TRUE(g_bFindDeleted);
    owner.DestroyWindow();
}

} // namespace
