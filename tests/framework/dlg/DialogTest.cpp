/*
 * Tests the life of a dialog: modal runs, modeless creation, focus movement, templates in memory
 * and the initialisation data that fills lists. Modal runs need no user, because the dialog queues
 * its own button commands while it initialises, and the modal loop handles them afterwards. What
 * it sees on the way is kept in its members and checked after DoModal returns. The fixture
 * supplies a main window and empties the application's shared message list before each test. The
 * last tests build initialisation records byte by byte and run them against a live dialog.
 */
#include <gtest/gtest.h>
#include "DlgTestApp.h"
#include "DlgTestResource.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Posts its closing commands from OnInitDialog, so that DoModal never waits for a user.
class CScriptedDialog : public CDialog {
public:
    explicit CScriptedDialog(CWnd* pParent = nullptr) : CDialog(IDD_EXCHANGE, pParent) {}

    std::vector<UINT> m_commands; // posted as WM_COMMAND in this order
    CString m_strText = L"before";
    CString m_strInitialText;     // what the edit showed in OnInitDialog
    // Whether the window was already mapped to this object when OnInitDialog began.
    bool m_bBoundAtInit = false;
    bool m_bOwnerDisabledAtInit = false;
    int m_nOkCalls = 0;
    // Set by a test that wants the owner's state recorded; while it is null,
    // m_bOwnerDisabledAtInit stays false.
    HWND m_hOwner = nullptr;
    const wchar_t* m_pszTypedText = nullptr; // typed into the edit before the commands

    BOOL OnInitDialog() override
    {
        // Both states are taken before the base class runs, so they show what the framework had
        // done by the time of the call.
        m_bBoundAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        m_bOwnerDisabledAtInit = m_hOwner != nullptr && !::IsWindowEnabled(m_hOwner);
        // The base class loads m_strText into the edit. The shown text is therefore read after it,
        // and the typed text set last, or the load would overwrite it.
        BOOL bResult = CDialog::OnInitDialog();
        GetDlgItemText(IDC_TEXT_EDIT, m_strInitialText);
        if (m_pszTypedText != nullptr)
            SetDlgItemText(IDC_TEXT_EDIT, m_pszTypedText);
        // Posted and not sent: the commands wait in the queue until the modal loop runs, after
        // initialisation is complete. A sent IDOK would be handled inside this function.
        for (UINT nID : m_commands)
            PostMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
        return bResult;
    }

    void OnOK() override
    {
        // Counts attempts, including those where the base class finds invalid data and keeps the
        // dialog open.
        ++m_nOkCalls;
        CDialog::OnOK();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEXT_EDIT, m_strText);
        DDV_MaxChars(pDX, m_strText, 10);
    }
};

class DialogTest : public ::testing::Test {
protected:
    // Modal runs happen under a main window, as in the application.
    void SetUp() override
    {
        TestApp().m_messages.clear();
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, L"main", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        // The main window is set on the shared application object, so TearDown has to take it out
        // again.
        TestApp().m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so the application never points to a destroyed main
        // window.
        TestApp().m_pMainWnd = nullptr;
        m_main.DestroyWindow();
    }

    CWnd m_main;
};

TEST_F(DialogTest, Dialog_PostedOkEndsModalRunAfterDataExchange)
{
    CScriptedDialog dlg;
    dlg.m_pszTypedText = L"after";
    dlg.m_commands = {IDOK};
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bBoundAtInit);
    // The edit first showed the member's old text; the typed text reached the member through the
    // exchange that OK performs.
    EXPECT_EQ(CString(L"before"), dlg.m_strInitialText);
    EXPECT_EQ(CString(L"after"), dlg.m_strText);
    // The modal run has destroyed its window by the time it returns, but the object and its
    // members are still usable.
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(DialogTest, Dialog_PostedCancelKeepsMembers)
{
    CScriptedDialog dlg;
    dlg.m_pszTypedText = L"after";
    dlg.m_commands = {IDCANCEL};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // Cancel closes without an exchange, so the typed text never reaches the member.
    EXPECT_EQ(CString(L"before"), dlg.m_strText);
    EXPECT_EQ(0, dlg.m_nOkCalls);
}

TEST_F(DialogTest, Dialog_OkWithInvalidDataStaysOpen)
{
    CScriptedDialog dlg;
    // Seventeen characters against a limit of 10, so OK is refused. The second command is needed
    // to end the run; with IDOK alone the modal loop would go on waiting.
    dlg.m_pszTypedText = L"far too long text";
    dlg.m_commands = {IDOK, IDCANCEL};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_nOkCalls);
    ASSERT_EQ(1u, TestApp().m_messages.size());
    EXPECT_EQ(L"Please enter no more than 10 characters.", TestApp().m_messages[0]);
}

TEST_F(DialogTest, Dialog_ModalRunDisablesAndRestoresOwner)
{
    // The owner is a plain window made outside the framework and then attached, so the test can
    // check its state by handle.
    HWND hOwner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
        nullptr, nullptr);
    ASSERT_NE(nullptr, hOwner);
    CWnd owner;
    owner.Attach(hOwner);
    {
        CScriptedDialog dlg(&owner);
        dlg.m_hOwner = hOwner;
        dlg.m_commands = {IDCANCEL};
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(dlg.m_bOwnerDisabledAtInit);
    }
    EXPECT_TRUE(::IsWindowEnabled(hOwner));
    // Detached first, so the wrapper no longer refers to the window when it is destroyed by
    // handle.
    owner.Detach();
    ::DestroyWindow(hOwner);
}

TEST_F(DialogTest, Dialog_MissingTemplateFailsModalRun)
{
    // No dialog has this number, and a failed creation gives -1, which can't be confused with IDOK
    // or IDCANCEL.
    CDialog dlg(static_cast<UINT>(4242));
    EXPECT_EQ(-1, dlg.DoModal());
}

TEST_F(DialogTest, Dialog_ModelessCreateAndDestroy)
{
    CScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    // Saved because the object loses its handle on destruction, and the last checks need the old
    // one.
    HWND hWnd = dlg.GetSafeHwnd();
    ASSERT_NE(nullptr, hWnd);
    EXPECT_TRUE(dlg.m_bBoundAtInit);
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(hWnd));
    // The ID is in the low word; the high word carries a marker that a default button exists, so
    // it is cut off before comparing.
    EXPECT_EQ(static_cast<DWORD>(IDOK), LOWORD(dlg.GetDefID()));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(static_cast<DWORD>(IDCANCEL), LOWORD(dlg.GetDefID()));
    // These are dialog units: 4 across and 8 down make one average character. The size in pixels
    // depends on the font, so the test only asks for a positive result.
    CRect rect(0, 0, 4, 8);
    dlg.MapDialogRect(&rect);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);

    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(nullptr, dlg.GetSafeHwnd());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST_F(DialogTest, Dialog_GotoDlgCtrlMovesFocus)
{
    CScriptedDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXCHANGE));
    dlg.ShowWindow(SW_SHOW);
    // Next and previous follow the tab order, in which the double edit comes directly after the
    // unsigned one.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_UINT_EDIT));
    EXPECT_EQ(dlg.GetDlgItem(IDC_UINT_EDIT)->GetSafeHwnd(), ::GetFocus());
    dlg.NextDlgCtrl();
    EXPECT_EQ(dlg.GetDlgItem(IDC_DOUBLE_EDIT)->GetSafeHwnd(), ::GetFocus());
    dlg.PrevDlgCtrl();
    EXPECT_EQ(dlg.GetDlgItem(IDC_UINT_EDIT)->GetSafeHwnd(), ::GetFocus());
    dlg.DestroyWindow();
}

TEST_F(DialogTest, Dialog_InitModalIndirectRunsFromTemplateInMemory)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInst, MAKEINTRESOURCEW(IDD_EXCHANGE), RT_DIALOG);
    ASSERT_NE(nullptr, hResource);
    // Resource memory stays valid while its module is loaded, so the template needs no copy and no
    // release.
    auto* lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hResource)));
    CScriptedDialog dlg;
    // The dialog was constructed with a template ID, but the run uses the template given here.
    ASSERT_TRUE(dlg.InitModalIndirect(lpTemplate));
    dlg.m_commands = {IDOK};
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bBoundAtInit);
}

std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is asked first. At most 63 characters
        // fit beside the terminator; a longer item is returned as an empty string.
        if (::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 64)
            ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// The extended combo box's items, read through its own item query.
std::vector<std::wstring> ComboExItems(HWND combo)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        COMBOBOXEXITEMW item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        // This query carries the buffer's size, so a long text is cut off and needs no separate
        // length check.
        item.cchTextMax = 64;
        ::SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        items.push_back(text);
    }
    return items;
}

// A modeless dialog of the initialisation-data template; the extended combo box's class registered first.
class InitDataDialog : public CDialog {
public:
    BOOL CreateIt()
    {
        // The template holds an extended combo box, and a dialog can't be created while the class
        // of one of its controls is unknown.
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_USEREX_CLASSES};
        ::InitCommonControlsEx(&init);
        return Create(IDD_INIT_DATA);
    }
};

// One record of initialisation data in memory.
void AppendRecord(std::vector<BYTE>& data, WORD id, WORD message, const char* text, DWORD length)
{
    // The fields go in as they lie in memory, without padding: two bytes of ID, two of message,
    // four of length, then the text. The length comes from the caller and isn't derived from the
    // text, so a test can make the two disagree.
    const BYTE* idBytes = reinterpret_cast<const BYTE*>(&id);
    const BYTE* messageBytes = reinterpret_cast<const BYTE*>(&message);
    const BYTE* lengthBytes = reinterpret_cast<const BYTE*>(&length);
    data.insert(data.end(), idBytes, idBytes + 2);
    data.insert(data.end(), messageBytes, messageBytes + 2);
    data.insert(data.end(), lengthBytes, lengthBytes + 4);
    // One more than the text's length, so its terminating zero belongs to the record.
    data.insert(data.end(), text, text + std::strlen(text) + 1);
}

// The data stored with the template runs during creation, so the lists are already filled and the
// test sends no items itself.
TEST_F(DialogTest, Dialog_TemplateInitialisationDataFillsItsLists)
{
    InitDataDialog dlg;
    ASSERT_TRUE(dlg.CreateIt());
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Beta"}), ComboItems(::GetDlgItem(dlg.m_hWnd, IDC_INIT_COMBO)));
    HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_INIT_LIST);
    // The text is read from index 0, so the test stops here if the list doesn't hold its one item.
    ASSERT_EQ(1, ::SendMessageW(list, LB_GETCOUNT, 0, 0));
    wchar_t text[16] = {};
    ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"One", text);
    EXPECT_EQ(std::vector<std::wstring>{L"Ext"}, ComboExItems(::GetDlgItem(dlg.m_hWnd, IDC_INIT_COMBOEX)));
    dlg.DestroyWindow();
}

TEST_F(DialogTest, Dialog_InitialisationDataRunsWhatItCanAndReportsTheRest)
{
    // Only the first record succeeds. The others name a control the dialog lacks, a message that
    // isn't accepted for filling lists, or a length beyond the data; each must give FALSE and
    // leave the combo box with its two original items.
    struct Case {
        const char* name;
        WORD id;
        WORD message;
        DWORD extraLength; // added to the record's length: past the end of the data
        BOOL result;
        std::vector<std::wstring> combo;
    } cases[] = {
        {"combo add (win32 code)", IDC_INIT_COMBO, CB_ADDSTRING, 0, TRUE, {L"Alpha", L"Beta", L"Gamma"}},
        {"missing control", 1099, 0x0403, 0, FALSE, {L"Alpha", L"Beta"}},
        {"unknown message", IDC_INIT_COMBO, WM_SETTEXT, 0, FALSE, {L"Alpha", L"Beta"}},
        {"record past the end", IDC_INIT_COMBO, 0x0403, 8, FALSE, {L"Alpha", L"Beta"}},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so the combo box starts with Alpha and Beta again.
        InitDataDialog dlg;
        ASSERT_TRUE(dlg.CreateIt()) << c.name;
        std::vector<BYTE> data;
        // "Gamma" and its terminator take 6 bytes. With 8 extra the record claims 14, while 8
        // bytes remain after its header, closing zeros included.
        AppendRecord(data, c.id, c.message, "Gamma", 6 + c.extraLength);
        // A zero word in place of the next control ID marks the end of the records.
        data.push_back(0);
        data.push_back(0);
        EXPECT_EQ(c.result, dlg.RunDialogInitData(data.data(), static_cast<DWORD>(data.size()))) << c.name;
        EXPECT_EQ(c.combo, ComboItems(::GetDlgItem(dlg.m_hWnd, IDC_INIT_COMBO))) << c.name;
        dlg.DestroyWindow();
    }
    // No initialisation data at all is no failure.
    CScriptedDialog plain;
    ASSERT_TRUE(plain.Create(IDD_EXCHANGE));
    EXPECT_TRUE(plain.RunDialogInitData(MAKEINTRESOURCE(IDD_EXCHANGE)));
    plain.DestroyWindow();
}

} // namespace
