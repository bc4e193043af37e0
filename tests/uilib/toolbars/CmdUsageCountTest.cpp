// The command usage counter: what counts, the frequency test and the archive record.
#include "ToolbarFixture.h"

#include "uilib/toolbars/CmdUsageCount.h"
#include "tests/TestSupport.h"

#include <string>

namespace {

// Exercises the usage counter and pins the exact bytes of its archive record. Two helpers pass a
// counter through a file in memory, one to compare what was written and one to feed a handmade
// record. The fixture resets the tool bar statics around a test, because the basic commands and
// the customise mode that affect counting live there. The last test goes through the tool bar to
// the shared counter instance, which it resets at both ends.
std::string Stored(CCmdUsageCount& counter)
{
    CMemFile file;
    {
        // The inner block destroys the archive before the length is read: it buffers its output
        // and flushes it on destruction.
        CArchive ar(&file, CArchive::store);
        counter.Serialize(ar);
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Writing leaves the position at the end, so the file is rewound before the archive reads it.
void Load(CCmdUsageCount& counter, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    counter.Serialize(ar);
}

class CmdUsageCountTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetToolBarStatics(); }
    void TearDown() override { ResetToolBarStatics(); }

    CCmdUsageCount counter;
};

} // namespace

TEST_F(CmdUsageCountTest, NothingIsFrequentBeforeAnyUse)
{
    EXPECT_FALSE(counter.IsFrequentlyUsedCmd(100));
    EXPECT_TRUE(counter.HasEnoughInformation());
}

TEST_F(CmdUsageCountTest, ShareAboveFivePercentIsFrequent)
{
    // Out of 20 uses, 1 is exactly 5 percent and not yet frequent, while 2 make 10 percent.
    struct Case
    {
        UINT uses;
        BOOL frequent;
    } cases[] = {{1, FALSE}, {2, TRUE}};
    for (const Case& c : cases) {
        counter.Reset();
        for (UINT i = 0; i < c.uses; ++i)
            counter.AddCmd(100);
        for (UINT i = c.uses; i < 20; ++i)
            counter.AddCmd(200);
        EXPECT_EQ(20u, counter.GetTotal());
        EXPECT_EQ(c.frequent, counter.IsFrequentlyUsedCmd(100)) << c.uses;
    }
}

TEST_F(CmdUsageCountTest, CustomisingBasicAndReservedCommandsAreNotCounted)
{
    CLxToolBar::AddBasicCommand(300);
    CLxToolBar::CustomizeModeActive = TRUE;
    counter.AddCmd(100);
    CLxToolBar::CustomizeModeActive = FALSE;
    // Customise mode is off again here, so these ids are refused for what they are.
    const UINT ignored[] = {0, (UINT)-1, 300, 0xE110, 0xF060};
    for (UINT id : ignored)
        counter.AddCmd(id);
    EXPECT_EQ(0u, counter.GetTotal());
    EXPECT_EQ(0u, counter.GetCount(100));
    // The id refused in customise mode counts now, so the zeros above come from the rules and not
    // from a dead counter.
    counter.AddCmd(100);
    EXPECT_EQ(1u, counter.GetCount(100));
}

TEST_F(CmdUsageCountTest, EmptyCounterIsTotalAndZeroCount)
{
    EXPECT_EQ(lxtest::ByteString({0, 0, 0, 0, 0, 0}), Stored(counter));
}

TEST_F(CmdUsageCountTest, PairsFollowTheTotal)
{
    counter.AddCmd(0x1234);
    counter.AddCmd(0x1234);
    // Read in order, low byte first: total 2 in four bytes, one pair in two bytes, then command
    // 0x1234 and its count 2 in four bytes each.
    EXPECT_EQ(lxtest::ByteString({2, 0, 0, 0, 1, 0, 0x34, 0x12, 0, 0, 2, 0, 0, 0}), Stored(counter));
}

TEST_F(CmdUsageCountTest, LoadingReplacesStoredPairsAndKeepsOthers)
{
    counter.AddCmd(7);
    counter.AddCmd(8);
    // The total is taken from the record as it stands: 9, though the counts end up as 5 and 1.
    // Command 8 is not in the record and keeps its count.
    Load(counter, lxtest::ByteString({9, 0, 0, 0, 1, 0, 7, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(9u, counter.GetTotal());
    EXPECT_EQ(5u, counter.GetCount(7));
    EXPECT_EQ(1u, counter.GetCount(8));
}

TEST_F(CmdUsageCountTest, ToolBarAsksTheCounterForRarelyUsedCommands)
{
    CCmdUsageCount::Instance.Reset();
    EXPECT_FALSE(CLxToolBar::IsCommandRarelyUsed(500)); // no basic commands: nothing is rare
    CLxToolBar::AddBasicCommand(600);
    EXPECT_TRUE(CLxToolBar::IsCommandRarelyUsed(500));
    EXPECT_FALSE(CLxToolBar::IsCommandRarelyUsed(600));
    EXPECT_FALSE(CLxToolBar::IsCommandRarelyUsed(17020));
    // Three uses out of three are 100 percent, so the command stops being rare without becoming a
    // basic one.
    for (int i = 0; i < 3; ++i)
        CLxToolBar::AddCommandUsage(500);
    EXPECT_FALSE(CLxToolBar::IsCommandRarelyUsed(500));
    CCmdUsageCount::Instance.Reset();
}
