// A state kept as bytes: stored, loaded back, and errors ended and reported on either side.
#include "framework/Pch.h"
#include "uilib/foundation/StateBytes.h"

#include "framework/Archive.h"
#include "framework/ErrorReport.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(StateBytes, RoundTripAndErrorsEndedAndReported)
{
    std::vector<BYTE> bytes;
    ASSERT_TRUE(LxStoreStateBytes([](CArchive& ar) { ar << 7 << CString(L"pane"); }, bytes, "test state"));
    EXPECT_FALSE(bytes.empty());
    int number = 0;
    CString text;
    EXPECT_TRUE(LxLoadStateBytes(
        bytes.data(), static_cast<UINT>(bytes.size()), [&](CArchive& ar) { ar >> number >> text; }, "test state"));
    EXPECT_EQ(7, number);
    EXPECT_EQ(CString(L"pane"), text);

    // A value that ends early: what was read before stays, the error is reported.
    const int before = AfxCaughtErrorCount();
    number = 0;
    int past = -1;
    EXPECT_FALSE(LxLoadStateBytes(
        bytes.data(), sizeof(int), [&](CArchive& ar) { ar >> number >> text >> past; }, "short state"));
    EXPECT_EQ(7, number);
    EXPECT_EQ(-1, past);
    EXPECT_EQ(before + 1, AfxCaughtErrorCount());
    EXPECT_EQ(0u, AfxLastCaughtError().find("short state: "));

    // A store that throws leaves no bytes.
    EXPECT_FALSE(LxStoreStateBytes(
        [](CArchive& ar) {
            ar << 1;
            throw std::runtime_error("no room");
        },
        bytes, "failed store"));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ("failed store: no room\n", AfxLastCaughtError());
    EXPECT_FALSE(LxLoadStateBytes(
        nullptr, 0, [](CArchive&) {}, "nothing"));
}
