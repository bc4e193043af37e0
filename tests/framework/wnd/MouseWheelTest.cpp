// The mouse wheel's notches: a window's part-notches kept, and whole notches in the user's lines or pages.
#include "WndTestApp.h"
#include "framework/MouseWheel.h"
#include <gtest/gtest.h>
#include <vector>

// Each row turns a fresh window's wheel by the deltas in turn; the notches each one completes, what is kept after
// the last, and what the notches scroll at 3 lines a notch.
TEST(MouseWheel, PartNotchesAddUpToWholeNotchesAndATurnTheOtherWayStartsAfresh)
{
    struct Case {
        const char* name;
        std::vector<int> deltas;
        std::vector<int> notches;
        int rest;
    };
    const Case cases[] = {
        {"a notch away", {120}, {1}, 0},
        {"a notch towards the user", {-120}, {-1}, 0},
        {"three thirds", {40, 40, 40}, {0, 0, 1}, 0},
        {"three thirds towards the user", {-40, -40, -40}, {0, 0, -1}, 0},
        {"part-notches carry past a notch", {100, 100, 100}, {0, 1, 1}, 60},
        {"a notch and a half", {180}, {1}, 60},
        {"several notches at once", {-360}, {-3}, 0},
        {"the other way drops the part kept", {100, -40, -80}, {0, 0, -1}, 0},
        {"and so does going back", {-100, 40, 80}, {0, 0, 1}, 0},
        {"a whole notch the other way after a part", {60, -120}, {0, -1}, 0},
        {"no turn keeps the part", {60, 0, 60}, {0, 0, 1}, 0},
        {"the largest message", {-32768}, {-273}, -32768 + 273 * 120},
    };
    for (const Case& c : cases) {
        CWheelTurns turns;
        std::vector<int> got;
        for (int delta : c.deltas)
            got.push_back(turns.TakeNotches(delta));
        EXPECT_EQ(c.notches, got) << c.name;
        EXPECT_EQ(c.rest, turns.GetRest()) << c.name;
    }
}

// Whole notches in the user's unit: lines a notch (none for 0), or one page a notch.
TEST(MouseWheel, NotchesScrollTheUsersLinesOrAPage)
{
    struct Case {
        const char* name;
        std::vector<int> deltas;
        UINT lines;
        int count; // the steps of the last delta
        BOOL pages;
    };
    const Case cases[] = {
        {"three lines a notch", {-120}, 3, -3, FALSE},
        {"three thirds at five lines", {40, 40, 40}, 5, 5, FALSE},
        {"a part-notch scrolls nothing yet", {40}, 5, 0, FALSE},
        {"one line a notch", {240}, 1, 2, FALSE},
        {"no lines", {-240}, 0, 0, FALSE},
        {"a page a notch", {-120}, WHEEL_PAGESCROLL, -1, TRUE},
        {"pages from part-notches", {60, 60, 240}, WHEEL_PAGESCROLL, 2, TRUE},
    };
    for (const Case& c : cases) {
        CWheelTurns turns;
        CWheelSteps steps;
        for (int delta : c.deltas)
            steps = turns.TakeSteps(delta, c.lines);
        EXPECT_EQ(c.count, steps.nCount) << c.name;
        EXPECT_EQ(c.pages, steps.bPages) << c.name;
    }
    // Without a setting given, the user's own.
    UINT user = 3;
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &user, 0));
    EXPECT_EQ(user, AfxGetWheelScrollLines());
    CWheelTurns turns;
    EXPECT_EQ(0, turns.TakeSteps(-60).nCount);
    const CWheelSteps steps = turns.TakeSteps(-60);
    if (user == WHEEL_PAGESCROLL) {
        EXPECT_EQ(-1, steps.nCount);
        EXPECT_TRUE(steps.bPages);
    } else {
        EXPECT_EQ(-static_cast<int>(user), steps.nCount);
        EXPECT_FALSE(steps.bPages);
    }
}
