// The handle maps of menus, image lists and GDI objects: binding, handing over, temporary wrappers.
#include "WndTestApp.h"
#include <gtest/gtest.h>

// Follows handles through the maps that lead from a handle back to its wrapper object. Attach and
// Detach change the permanent entry, while FromHandle makes a temporary wrapper for a handle that
// has none. Temporary wrappers do not own their handle, so the tests empty the temporary map and
// then check that the handle still works. Handles that were detached or created directly are
// deleted by the test itself.
TEST(HandleMaps, MenuAttachReleasesTheOldMenu_DetachHandsTheHandleOver)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    HMENU first = menu.GetSafeHmenu();
    EXPECT_EQ(&menu, CMenu::FromHandle(first));
    HMENU second = ::CreatePopupMenu();
    ASSERT_TRUE(menu.Attach(second));
    EXPECT_FALSE(::IsMenu(first)) << "the menu held before is destroyed";
    EXPECT_EQ(&menu, CMenu::FromHandle(second));
    // A refused Attach must not release the menu held so far, or the wrapper would be left with a
    // dead handle.
    EXPECT_FALSE(menu.Attach(nullptr));
    EXPECT_EQ(second, menu.GetSafeHmenu()) << "a null handle leaves the wrapper as it was";
    EXPECT_EQ(second, menu.Detach());
    EXPECT_EQ(nullptr, menu.GetSafeHmenu());
    // After Detach the permanent entry is gone, so the lookup has to create a new wrapper.
    CMenu* temporary = CMenu::FromHandle(second);
    ASSERT_NE(nullptr, temporary);
    EXPECT_NE(&menu, temporary);
    EXPECT_EQ(second, temporary->GetSafeHmenu());
    // Deletes the wrapper, so the pointer temporary must not be used after this.
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(second)) << "a temporary wrapper never destroys the handle";
    ::DestroyMenu(second);
    EXPECT_EQ(nullptr, CMenu::FromHandle(nullptr));
}

TEST(HandleMaps, ImageListAttachReleasesTheOldList_PermanentLookupSkipsTemporaries)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 1, 1));
    HIMAGELIST first = list.GetSafeHandle();
    EXPECT_EQ(&list, CImageList::FromHandlePermanent(first));
    HIMAGELIST second = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
    ASSERT_TRUE(list.Attach(second));
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(first));
    EXPECT_EQ(&list, CImageList::FromHandlePermanent(second));
    EXPECT_EQ(second, list.Detach());
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(second));
    // FromHandle creates an entry where FromHandlePermanent answers null. The permanent lookup is
    // repeated below to show that the new entry does not change its answer.
    CImageList* temporary = CImageList::FromHandle(second);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(second, temporary->GetSafeHandle());
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(second)) << "a temporary wrapper is not permanent";
    CImageList::DeleteTempMap();
    EXPECT_TRUE(ImageList_Destroy(second)) << "a temporary wrapper never destroys the handle";
}

TEST(HandleMaps, TemporaryGdiWrapperMatchesTheObjectKind)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    // A bare handle carries no C++ type, so FromHandle has to ask for the object kind and create
    // the matching class. Otherwise the downcast would give null.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CPen, CGdiObject::FromHandle(pen)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CBrush, CGdiObject::FromHandle(brush)));
    EXPECT_EQ(CGdiObject::FromHandle(pen), CGdiObject::FromHandle(pen)) << "one temporary wrapper a handle";
    // Must come before the two checks below, which show that dropping the wrappers left pen and
    // brush alive.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(pen));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(brush));
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}
