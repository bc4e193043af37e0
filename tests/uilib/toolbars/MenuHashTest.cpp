// The menu hash: button lists kept per menu handle in temporary files that vanish and are never trusted blindly.
#include "ToolbarFixture.h"

#include "uilib/toolbars/MenuHash.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/toolbars/ToolbarSystemMenuButton.h"

namespace {

// The path of the file behind a record's open handle.
std::wstring FileOf(HANDLE file)
{
    // The call is told the buffer holds MAX_PATH characters although it has eight more, so a path
    // that fits is always terminated by the zeroed tail.
    wchar_t path[MAX_PATH + 8] = {};
    const DWORD length = ::GetFinalPathNameByHandleW(file, path, MAX_PATH, FILE_NAME_NORMALIZED);
    return length > 0 && length < MAX_PATH ? std::wstring(path) : std::wstring();
}

BOOL FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives each test a bar with a window and two empty popup menus. The menus serve only as keys for
// records; the buttons that get stored come from FillBar.
class MenuHashTest : public ToolbarTest
{
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // A failed assertion here leaves both menu handles null, and gtest still runs TearDown.
        ASSERT_TRUE(bar.CreateBarEx(&frame));
        menu = ::CreatePopupMenu();
        other = ::CreatePopupMenu();
    }
    void TearDown() override
    {
        // The hash is a shared instance that outlives the test, so records are removed while their
        // keys are still valid handles; Windows may reuse a destroyed handle's value for a later
        // menu.
        CLxMenuHash::Instance.RemoveMenu(menu);
        CLxMenuHash::Instance.RemoveMenu(other);
        ::DestroyMenu(menu);
        ::DestroyMenu(other);
        bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    // Resets the bar to a known state: a plain button at index 0 and, at index 1, a menu button
    // with one checked command.
    void FillBar()
    {
        bar.RemoveAllButtons();
        CLxToolbarButton plain(ID_FILE_NEW, -1, L"&New");
        bar.InsertButtonCopy(plain);
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuW(sub, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_FILE_OPEN, L"&Open");
        // The submenu is destroyed before the button is copied into the bar, so the button must
        // have taken its commands during construction.
        CLxToolbarMenuButton withMenu(0, sub, -1, L"&Recent");
        ::DestroyMenu(sub);
        bar.InsertButtonCopy(withMenu);
    }

    CLxToolBar bar;
    HMENU menu = nullptr;
    HMENU other = nullptr;
};

} // namespace

TEST_F(MenuHashTest, StoredButtonsComeBackTheSameEachTime)
{
    FillBar();
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    bar.RemoveAllButtons();
    // The second round loads over the buttons of the first. A count of 2 rather than 4 shows that
    // loading replaces the contents, and that reading a record does not use it up.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(CLxMenuHash::Instance.LoadMenuBar(menu, &bar)) << round;
        ASSERT_EQ(2, bar.GetCount()) << round;
        EXPECT_EQ(ID_FILE_NEW, bar.GetButton(0)->m_nID);
        auto* restored = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(1));
        ASSERT_NE(nullptr, restored);
        EXPECT_STREQ(L"&Recent", restored->m_strText);
        ASSERT_EQ(1, restored->GetCommands().GetCount());
        auto* item = static_cast<CLxToolbarMenuButton*>(restored->GetCommands().GetHead());
        // This is the MF_CHECKED state of the submenu item in FillBar, carried through the button
        // and the file.
        EXPECT_TRUE(item->m_nStyle & kButtonChecked);
    }
}

TEST_F(MenuHashTest, AnEmptyBarIsNotStoredAndLeavesTheEarlierRecord)
{
    FillBar();
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    bar.RemoveAllButtons();
    EXPECT_FALSE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    // The bar is empty at this point, so the two buttons counted below can only come from the
    // record of the first save.
    EXPECT_TRUE(CLxMenuHash::Instance.LoadMenuBar(menu, &bar));
    EXPECT_EQ(2, bar.GetCount());
}

TEST_F(MenuHashTest, StoringAgainReplacesTheFileAndRemovingDeletesIt)
{
    FillBar();
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    // The path is taken while the first record is current, because the next save for the same menu
    // replaces the file behind it.
    const std::wstring first = FileOf(CLxMenuHash::Instance.GetFileHandle(menu));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(FileExists(first));
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    const std::wstring second = FileOf(CLxMenuHash::Instance.GetFileHandle(menu));
    EXPECT_FALSE(FileExists(first));
    EXPECT_TRUE(FileExists(second));
    EXPECT_TRUE(CLxMenuHash::Instance.RemoveMenu(menu));
    EXPECT_FALSE(FileExists(second));
    EXPECT_FALSE(CLxMenuHash::Instance.LoadMenuBar(menu, &bar));
    EXPECT_FALSE(CLxMenuHash::Instance.RemoveMenu(menu));
}

TEST_F(MenuHashTest, ADamagedRecordIsIgnoredAndTheBarKeepsItsButtons)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty file", {}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F}},
        {"cut record", {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF}},
        {"garbage", {0x02, 0x00, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}},
    };
    for (const Case& c : cases) {
        // Refilling every round gives a valid record to overwrite and a known count of 2 to
        // compare after the failed load.
        FillBar();
        ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(other, &bar)) << c.name;
        // The handle still belongs to the hash, so the test writes through it and does not close
        // it.
        HANDLE file = CLxMenuHash::Instance.GetFileHandle(other);
        ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        DWORD written = 0;
        // With no bytes to write the pointer stays at 0 and SetEndOfFile cuts the file to nothing;
        // otherwise the cut falls right after the case's bytes, so no tail of the valid record
        // remains.
        if (!c.bytes.empty())
            ::WriteFile(file, c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &written, nullptr);
        ::SetEndOfFile(file);
        EXPECT_FALSE(CLxMenuHash::Instance.LoadMenuBar(other, &bar)) << c.name;
        EXPECT_EQ(2, bar.GetCount()) << c.name;
        // The flag is static, so a failed load that left it set would affect code beyond this bar.
        EXPECT_FALSE(CLxMenuHash::isActive) << c.name;
    }
}

TEST_F(MenuHashTest, RecordsUseTheNewestButtonLayoutWhateverTheSavedStateVersion)
{
    FillBar();
    bar.GetButton(0)->m_visible = FALSE;
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    ASSERT_TRUE(CLxMenuHash::Instance.LoadMenuBar(menu, &bar));
    EXPECT_FALSE(bar.GetButton(0)->m_visible);
}

// The record is what the bar itself stores: a maximised child's caption buttons cannot be stored and stay out of it,
// so the menu keeps its record; the customise button is the bar's own and stays the last button after a load.
TEST_F(MenuHashTest, TheRecordIsTheBarsOwnStoredFormWithoutCaptionOrCustomiseButtons)
{
    FillBar();
    bar.EnableCustomizeButton(TRUE, ID_FILE_SAVE, L"Customize");
    ASSERT_NE(nullptr, bar.GetCustomizeButton());
    CLxToolbarMenuButtonsButton close(SC_CLOSE);
    // Asks for index 2, just after the FillBar buttons; with the customise button that makes 2 + 1
    // + 1 = 4.
    ASSERT_GE(bar.InsertButtonCopy(close, 2), 0);
    ASSERT_EQ(4, bar.GetCount());
    ASSERT_TRUE(CLxMenuHash::Instance.SaveMenuBar(menu, &bar));
    ASSERT_TRUE(CLxMenuHash::Instance.LoadMenuBar(menu, &bar));
    // Of the four buttons only the caption button is lost: two come from the record and the third
    // is the customise button.
    ASSERT_EQ(3, bar.GetCount());
    EXPECT_EQ(ID_FILE_NEW, bar.GetButton(0)->m_nID);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(1)));
    EXPECT_EQ(bar.GetCustomizeButton(), bar.GetButton(2)) << "the bar's customise button, last";
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CLxToolbarMenuButtonsButton, bar.GetButton(i))) << i;
}
