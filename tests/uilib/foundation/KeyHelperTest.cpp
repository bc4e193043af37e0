// Key-combination texts of accelerator entries.
#include "framework/Pch.h"
#include "uilib/foundation/KeyHelper.h"

#include <gtest/gtest.h>

namespace {

// Builds a one-entry accelerator with an arbitrary command number. The helper is a temporary used
// within one statement, so its pointer to the local entry stays valid.
CString FormatAccel(BYTE flags, WORD key)
{
    ACCEL accel = {flags, key, 100};
    CString text;
    CLxKeyHelper(&accel).Format(text);
    return text;
}

} // namespace

TEST(KeyHelper, FormatsModifiersInFixedOrderWithLayoutNames)
{
    EXPECT_EQ(CString(L"Ctrl+Shift+F5"), FormatAccel(FCONTROL | FSHIFT | FVIRTKEY, VK_F5));
    EXPECT_EQ(CString(L"Ctrl+Shift+F5"), FormatAccel(FVIRTKEY | FSHIFT | FCONTROL, VK_F5));
    // Without FVIRTKEY the key is a character code: 65 is A, while the control character 27 adds
    // nothing after the modifier.
    EXPECT_EQ(CString(L"Alt+A"), FormatAccel(FALT, 65));
    EXPECT_EQ(CString(L"Ctrl+"), FormatAccel(FCONTROL, 27));
    EXPECT_EQ(CString(L"Pause"), FormatAccel(FVIRTKEY, VK_PAUSE));
    EXPECT_EQ(CString(L"Delete"), FormatAccel(FVIRTKEY, VK_DELETE));
}

TEST(KeyHelper, NoEntryGivesAnEmptyText)
{
    // Starts filled to show that Format clears old text.
    CString text(L"old");
    CLxKeyHelper(nullptr).Format(text);
    EXPECT_TRUE(text.IsEmpty());
}
