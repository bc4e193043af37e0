// Command manager: image maps, menu image choices and their registry round trip.
#include "framework/Pch.h"
#include "uilib/foundation/CommandManager.h"
#include "RegistryTestApp.h"

#include <gtest/gtest.h>

// Checks which image a command gets, first in memory and then through the registry. The registry
// tests fill one manager, save it below a section path, and either read the raw bytes or load them
// into a second manager. Both stored values start with a 16-bit count followed by 32-bit
// little-endian numbers, and the list of commands without images keeps its order. RegistryTestApp
// supplies the profile path and must exist before a save or load.
TEST(CommandManager, IgnoresCommandZeroAndAllOnes)
{
    CLxCommandManager manager;
    manager.SetCmdImage(0, 3, FALSE);
    manager.SetCmdImage(static_cast<UINT>(-1), 3, TRUE);
    EXPECT_EQ(-1, manager.GetCmdImage(0, FALSE));
    EXPECT_EQ(-1, manager.GetCmdImage(static_cast<UINT>(-1), TRUE));
}

TEST(CommandManager, KeepsOneKindOfImagePerCommand)
{
    CLxCommandManager manager;
    manager.SetCmdImage(100, 4, FALSE);
    // The kind set first wins: a command with a standard image refuses a user image, and the
    // reverse holds for 200. Clearing the user image frees the command for the other kind.
    manager.SetCmdImage(100, 9, TRUE);
    EXPECT_EQ(4, manager.GetCmdImage(100, FALSE));
    EXPECT_EQ(-1, manager.GetCmdImage(100, TRUE));
    manager.SetCmdImage(200, 1, TRUE);
    manager.SetCmdImage(200, 2, FALSE);
    EXPECT_EQ(1, manager.GetCmdImage(200, TRUE));
    EXPECT_EQ(-1, manager.GetCmdImage(200, FALSE));
    manager.ClearUserCmdImage(200);
    manager.SetCmdImage(200, 2, FALSE);
    EXPECT_EQ(2, manager.GetCmdImage(200, FALSE));
}

TEST(CommandManager, MenuImageChoices)
{
    CLxCommandManager manager;
    manager.EnableMenuItemImage(5, FALSE);
    // The repeated call must not list the command twice, or the single enabling call below would
    // leave one entry behind.
    manager.EnableMenuItemImage(5, FALSE);
    EXPECT_TRUE(manager.IsMenuItemWithoutImage(5));
    manager.EnableMenuItemImage(5, TRUE, 7);
    EXPECT_FALSE(manager.IsMenuItemWithoutImage(5));
    EXPECT_EQ(7, manager.GetMenuUserImage(5));
    // An image of -1 removes the stored user image.
    manager.EnableMenuItemImage(5, TRUE, -1);
    EXPECT_EQ(-1, manager.GetMenuUserImage(5));
    manager.EnableMenuItemImage(6, TRUE, 2);
    // Turning the image off also drops the user image chosen before.
    manager.EnableMenuItemImage(6, FALSE);
    EXPECT_EQ(-1, manager.GetMenuUserImage(6));
    EXPECT_TRUE(manager.IsMenuItemWithoutImage(6));
}

TEST(CommandManager, SaveThenLoadGivesBackListOrderAndUserImages)
{
    RegistryTestApp app(L"Commands");
    // The path must end in a backslash, because the name of the manager's key is appended to it
    // directly.
    CString section = app.ProfilePath() + L"ZIVWorkspace\\";
    CLxCommandManager saved;
    // The ids are out of numeric order, so a sorted list would not pass for the stored one.
    for (UINT cmd : {300u, 100u, 200u})
        saved.EnableMenuItemImage(cmd, FALSE);
    saved.EnableMenuItemImage(400, TRUE, 11);
    ASSERT_TRUE(saved.SaveState(section));

    // Count 3, then the ids head to tail.
    std::string list = ReadRawValue(section + L"ZIVCommandManager", L"CommandsWithoutImages");
    // Two bytes of count and three ids of four bytes make 14. The first id, 300, is 0x012C, so
    // 0x2C comes before 0x01.
    ASSERT_EQ(14u, list.size());
    EXPECT_EQ(3, list[0]);
    EXPECT_EQ(static_cast<char>(300 & 0xFF), list[2]);
    EXPECT_EQ(static_cast<char>(300 >> 8), list[3]);

    CLxCommandManager loaded;
    // Loading replaces the list of commands without images, so 999 goes, but adds to the user
    // images, so 500 keeps its image.
    loaded.EnableMenuItemImage(999, FALSE);
    loaded.EnableMenuItemImage(500, TRUE, 1);
    ASSERT_TRUE(loaded.LoadState(section));
    EXPECT_FALSE(loaded.IsMenuItemWithoutImage(999));
    for (UINT cmd : {300u, 100u, 200u})
        EXPECT_TRUE(loaded.IsMenuItemWithoutImage(cmd)) << cmd;
    EXPECT_EQ(11, loaded.GetMenuUserImage(400));
    EXPECT_EQ(1, loaded.GetMenuUserImage(500));
}

TEST(CommandManager, LoadWithoutStoredKeyChangesNothing)
{
    RegistryTestApp app(L"CommandsEmpty");
    CLxCommandManager manager;
    manager.EnableMenuItemImage(12, FALSE);
    // A failed load must not clear the list first: command 12 is still there.
    EXPECT_FALSE(manager.LoadState(app.ProfilePath() + L"Nothing\\"));
    EXPECT_TRUE(manager.IsMenuItemWithoutImage(12));
}

TEST(CommandManager, EmptyProfilePathUsesTheToolBarsSection)
{
    RegistryTestApp app(L"CommandsDefault");
    CLxCommandManager manager;
    manager.EnableMenuItemImage(1, FALSE);
    ASSERT_TRUE(manager.SaveState(L""));
    EXPECT_FALSE(ReadRawValue(app.ProfilePath() + L"ZIVToolBars\\ZIVCommandManager", L"CommandsWithoutImages").empty());
    // Both calls return the same pointer, so callers share one manager.
    EXPECT_EQ(GetCommandManager(), GetCommandManager());
}

TEST(CommandManager, StoresBothValuesInTheFrameworkLayoutAndKeepsTheListOrder)
{
    RegistryTestApp app(L"CommandsBytes");
    CString first = app.ProfilePath() + L"First\\";
    CString second = app.ProfilePath() + L"Second\\";
    CLxCommandManager saved;
    for (UINT cmd : {300u, 100u, 200u})
        saved.EnableMenuItemImage(cmd, FALSE);
    saved.EnableMenuItemImage(400, TRUE, 11);
    ASSERT_TRUE(saved.SaveState(first));

    DWORD type = 0;
    const char list[] = {3, 0, 0x2C, 1, 0, 0, 100, 0, 0, 0, static_cast<char>(200), 0, 0, 0};
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(std::string(list, sizeof(list)),
              ReadRawValue(first + L"ZIVCommandManager", L"CommandsWithoutImages", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    // Pair count 1, then command 400 and image 11.
    const char images[] = {1, 0, static_cast<char>(0x90), 1, 0, 0, 11, 0, 0, 0};
    EXPECT_EQ(std::string(images, sizeof(images)),
              ReadRawValue(first + L"ZIVCommandManager", L"MenuUserImages", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);

    // Loading and saving again writes the list in the same order.
    CLxCommandManager loaded;
    ASSERT_TRUE(loaded.LoadState(first));
    // Saving what was loaded shows that loading does not reverse the list, which testing for
    // membership alone would miss.
    ASSERT_TRUE(loaded.SaveState(second));
    EXPECT_EQ(std::string(list, sizeof(list)),
              ReadRawValue(second + L"ZIVCommandManager", L"CommandsWithoutImages"));
    EXPECT_EQ(std::string(images, sizeof(images)), ReadRawValue(second + L"ZIVCommandManager", L"MenuUserImages"));
}

TEST(CommandManager, WithoutARegistryKeyTheKeyLiesBelowTheRoot)
{
    // A plain application object sets no registry key, so the manager's key is made directly below
    // HKEY_CURRENT_USER.
    CWinApp app(L"Tovrane");
    CLxCommandManager manager;
    manager.EnableMenuItemImage(9, FALSE);
    ASSERT_TRUE(manager.SaveState(L""));
    // The value is read and the key removed before the comparison, so a failed check leaves
    // nothing in the user's registry.
    std::string stored = ReadRawValue(L"ZIVCommandManager", L"CommandsWithoutImages");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"ZIVCommandManager");
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"ZIVCommandManager");
    const char list[] = {1, 0, 9, 0, 0, 0};
    EXPECT_EQ(std::string(list, sizeof(list)), stored);
}
