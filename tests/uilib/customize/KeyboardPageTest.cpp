// The Keyboard page: a shortcut captured with real keys, shown with its current holder, assigned, moved and
// removed; the frame's accelerator table changes at once and the new shortcut runs its command.
#include "CustomizeFixture.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/KeyboardPage.h"
#include "uilib/foundation/KeyHelper.h"

namespace {

void SendKeys(std::initializer_list<std::pair<WORD, BOOL>> keys)
{
    for (const auto& key : keys) {
        INPUT input = KeyInput(key.first, key.second);
        ::SendInput(1, &input, sizeof(INPUT));
        PumpCustomize(20);
    }
    PumpCustomize(50);
}

CString AccelText(BYTE flags, WORD key)
{
    ACCEL accel = {flags, key, 0};
    CString text;
    CLxKeyHelper(&accel).Format(text);
    return text;
}

// The frame's table entries for the key with the flags (FVIRTKEY and modifiers).
std::vector<WORD> CommandsOfKey(CFrameWnd& frame, BYTE flags, WORD key)
{
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableW(frame.m_hAccelTable, nullptr, 0)));
    ::CopyAcceleratorTableW(frame.m_hAccelTable, entries.data(), static_cast<int>(entries.size()));
    std::vector<WORD> commands;
    for (const ACCEL& entry : entries) {
        if (entry.key == key && (entry.fVirt & 0x1D) == flags)
            commands.push_back(entry.cmd);
    }
    return commands;
}

class KeyboardPageTest : public CustomizeTest {
protected:
    // Shows the page with the command of the category selected; FALSE when the sheet cannot take real input.
    BOOL ShowCommand(LPCTSTR category, LPCTSTR command)
    {
        if (OpenSheet() == nullptr || sheet->GetKeyboardPage() == nullptr)
            return FALSE;
        page = sheet->GetKeyboardPage();
        ShowPage(page);
        CComboBox& categories = page->GetCategories();
        categories.SetCurSel(categories.FindStringExact(-1, category));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_CATEGORY, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(categories.GetSafeHwnd()));
        CListBox& commands = page->GetCommandsList();
        commands.SetCurSel(commands.FindStringExact(-1, command));
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_COMMANDS, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(commands.GetSafeHwnd()));
        sheet->SetForegroundWindow();
        PumpCustomize(50);
        return ::GetForegroundWindow() == sheet->GetSafeHwnd();
    }
    // Clicks the capture field and presses the keys in it.
    void Capture(std::initializer_list<std::pair<WORD, BOOL>> keys)
    {
        CRect field;
        page->GetKeyField().GetWindowRect(field);
        ClickScreenPoint(field.CenterPoint());
        SendKeys(keys);
    }
    BOOL AssignEnabled() { return page->GetDlgItem(IDC_LX_KEY_ASSIGN)->IsWindowEnabled(); }

    CLxKeyboardPage* page = nullptr;
};

} // namespace

TEST_F(KeyboardPageTest, CapturedShortcutIsAssignedAndFiresItsCommand)
{
    if (!ShowCommand(L"File", L"Open..."))
        GTEST_SKIP() << "the sheet cannot take real input here";
    Capture(
        {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}});
    CString text;
    page->GetKeyField().GetWindowText(text);
    EXPECT_STREQ(AccelText(FVIRTKEY | FCONTROL | FSHIFT, VK_F5), text);
    EXPECT_TRUE(text.Find(L"F5") > 0) << CStringA(text).GetString();
    EXPECT_STREQ(L"[Unassigned]", page->GetAssignedTo());
    ASSERT_TRUE(AssignEnabled());
    page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(*frame, FVIRTKEY | FCONTROL | FSHIFT, VK_F5));
    EXPECT_EQ((std::vector<std::wstring>{static_cast<LPCTSTR>(text)}), ListTexts(page->GetKeysList()));

    CloseSheet();
    frame->SetForegroundWindow();
    PumpCustomize(50);
    frame->log.clear();
    SendKeys(
        {{VK_CONTROL, FALSE}, {VK_SHIFT, FALSE}, {VK_F5, FALSE}, {VK_F5, TRUE}, {VK_SHIFT, TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_EQ(std::to_wstring(ID_CT_OPEN) + L";", frame->log) << "the new accelerator runs the command";
}

TEST_F(KeyboardPageTest, ATakenShortcutShowsItsHolderMovesOnAssignAndIsRemoved)
{
    if (!ShowCommand(L"File", L"Open..."))
        GTEST_SKIP() << "the sheet cannot take real input here";
    Capture({{VK_CONTROL, FALSE}, {'N', FALSE}, {'N', TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_STREQ(L"New", page->GetAssignedTo());
    ASSERT_TRUE(AssignEnabled()) << "held by another command";
    page->GetDlgItem(IDC_LX_KEY_ASSIGN)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ((std::vector<WORD>{ID_CT_OPEN}), CommandsOfKey(*frame, FVIRTKEY | FCONTROL, 'N'))
        << "one record, moved to the command";

    Capture({{VK_CONTROL, FALSE}, {'N', FALSE}, {'N', TRUE}, {VK_CONTROL, TRUE}});
    EXPECT_STREQ(L"Open...", page->GetAssignedTo());
    EXPECT_FALSE(AssignEnabled()) << "already the selected command's";

    Capture({{VK_ESCAPE, FALSE}, {VK_ESCAPE, TRUE}});
    CString text;
    page->GetKeyField().GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty()) << "Escape empties the field";
    EXPECT_EQ(sheet, CLxToolbarCustomize::Current) << "and does not close the sheet";

    CListBox& keys = page->GetKeysList();
    ASSERT_EQ(1, keys.GetCount());
    keys.SetCurSel(0);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LX_KEY_CURRENT, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(keys.GetSafeHwnd()));
    page->GetDlgItem(IDC_LX_KEY_REMOVE)->SendMessage(BM_CLICK);
    PumpCustomize(30);
    EXPECT_EQ(0, keys.GetCount());
    EXPECT_TRUE(CommandsOfKey(*frame, FVIRTKEY | FCONTROL, 'N').empty()) << "the frame's table changed at once";
}
