// Tear-off ids: the range, use counts and the id carried in menu item texts.
#include "framework/Pch.h"
#include "uilib/toolbars/TearOffIdManager.h"

#include <gtest/gtest.h>

namespace {

// The id stands in decimal between two \x01 characters, ahead of the visible text. The literal is
// joined from pieces because a hex escape swallows every hex digit after it: "\x01" written
// directly before "32900" would become one escape.
const CString kTools = CString(L"\x01") + L"32900" + L"\x01" + L"Tools";

CString ItemText(HMENU menu, int position)
{
    wchar_t buffer[256] = {};
    ::GetMenuStringW(menu, position, buffer, 255, MF_BYPOSITION);
    return buffer;
}

} // namespace

TEST(TearOffIdManager, TextsCarryTheIdAtTheirStart)
{
    struct Case
    {
        CString text;
        UINT id;
        CString rest;
    };
    // The last case shows that the number ends at the first non-digit, so "7x" gives 7, and that
    // the whole marked part is cut off, leaving "Edit".
    const Case cases[] = {
        {kTools, 32900, L"Tools"},
        {L"Tools", 0, L"Tools"},
        {L"", 0, L""},
        {CString(L"\x01") + L"7x" + L"\x01" + L"Edit", 7, L"Edit"},
    };
    for (const Case& c : cases) {
        // Parsing strips the id from its argument, so it works on a copy of the constant case.
        CString text = c.text;
        EXPECT_EQ(c.id, TearOffIdManager::ParseIdFromText(text));
        EXPECT_STREQ(c.rest, text);
    }
    CString text = L"Tools";
    TearOffIdManager::EncodeIdInText(32900, text);
    EXPECT_STREQ(kTools, text);
}

TEST(TearOffIdManager, IdsAreHandedOutAndCountedWithinTheRange)
{
    TearOffIdManager manager(100, 101);
    // Both ends of the range can be handed out; with 100 and 101 taken, 0 reports that no id is
    // left.
    EXPECT_EQ(100u, manager.GetFreeTearOffId());
    EXPECT_EQ(101u, manager.GetFreeTearOffId());
    EXPECT_EQ(0u, manager.GetFreeTearOffId());
    manager.AddUse(100, FALSE);
    EXPECT_EQ(0, manager.GetUseCount(100));
    // Dropping a use that is no longer there keeps the count at 0 instead of going below it.
    manager.AddUse(100, FALSE);
    EXPECT_EQ(0, manager.GetUseCount(100));
    // 99 lies outside 100 to 101, so adding a use for it has no effect.
    manager.AddUse(99, TRUE);
    EXPECT_EQ(0, manager.GetUseCount(99));
    EXPECT_EQ(100u, manager.GetFreeTearOffId());
    manager.ReleaseMenuIds(nullptr);
    EXPECT_EQ(0, manager.GetUseCount(101));
    // A zero at either end or a reversed range yields no ids at all.
    for (const auto& range : {std::pair<UINT, UINT>(0, 10), {10, 0}, {10, 5}}) {
        TearOffIdManager none(range.first, range.second);
        EXPECT_EQ(0u, none.GetFreeTearOffId());
    }
}

TEST(TearOffIdManager, TearOffSubMenusGetIdsOnceAndReleaseThem)
{
    // MF_MENUBARBREAK marks the popups to number: Tools gets 32900 and the nested Inner 32901,
    // while Plain lacks the flag and keeps its text.
    HMENU bar = ::CreateMenu();
    HMENU tools = ::CreatePopupMenu();
    HMENU inner = ::CreatePopupMenu();
    ::AppendMenuW(inner, MF_STRING, 1, L"Item");
    ::AppendMenuW(tools, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(inner), L"Inner");
    ::AppendMenuW(bar, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(tools), L"Tools");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), L"Plain");
    TearOffIdManager manager(32900, 32910);
    manager.SetupTearOffMenus(bar);
    EXPECT_STREQ(kTools, ItemText(bar, 0));
    // Rewriting the item's text must not detach its popup.
    EXPECT_EQ(tools, ::GetSubMenu(bar, 0));
    CString inside = ItemText(tools, 0);
    EXPECT_EQ(32901u, TearOffIdManager::ParseIdFromText(inside));
    EXPECT_STREQ(L"Plain", ItemText(bar, 1));
    // A second pass finds the ids already in the texts: the count stays 1 and 32902 is not taken.
    manager.SetupTearOffMenus(bar);
    EXPECT_STREQ(kTools, ItemText(bar, 0));
    EXPECT_EQ(1, manager.GetUseCount(32900));
    EXPECT_EQ(0, manager.GetUseCount(32902));
    // Releasing also reaches the nested menu, but the texts keep their ids.
    manager.ReleaseMenuIds(bar);
    EXPECT_EQ(0, manager.GetUseCount(32900));
    EXPECT_EQ(0, manager.GetUseCount(32901));
    EXPECT_STREQ(kTools, ItemText(bar, 0));
    ::DestroyMenu(bar);
}

TEST(TearOffIdManager, OneProcessManagerAtMost)
{
    ASSERT_EQ(nullptr, TearOffIdManager::Instance);
    TearOffIdManager* first = TearOffIdManager::Create(1, 2);
    EXPECT_EQ(first, TearOffIdManager::Instance);
    // While an instance exists, Create returns it instead of building one for the new range.
    // Deleting it clears the static pointer.
    EXPECT_EQ(first, TearOffIdManager::Create(5, 6));
    delete first;
    EXPECT_EQ(nullptr, TearOffIdManager::Instance);
}
