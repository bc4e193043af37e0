// The test harness itself: runs under Wine with the project's prefix.
#include <gtest/gtest.h>
#include <windows.h>

extern "C" const wchar_t* LxFrameworkName();

TEST(Harness_RunsUnderWindowsApi, FrameworkLinks)
{
    EXPECT_STREQ(L"framework", LxFrameworkName());
    OSVERSIONINFOW vi{sizeof(vi)};
    EXPECT_TRUE(GetVersionExW(&vi));
}
