// The planner colour set: the eight derived members for a table of base colours, the members left alone, and the
// look's colour set reaching the planner's derivation through the planner area's look services.
#include "uilib/planner/views/PlannerColors.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ColorText(COLORREF color)
{
    return std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
           std::to_string(GetBValue(color));
}

// A value no derivation gives: the members it must not write keep it.
constexpr COLORREF kUntouched = 0x5A123456;

} // namespace

TEST(PlannerColors, MembersDerivedFromBaseColours)
{
    struct XCase {
        const char* name;
        COLORREF base;
        // Members 2, 3, 4, 6, 7, 8, 9 and 10.
        COLORREF members[8];
    };
    const XCase cases[] = {
        // Lightness 1.0 stays; member 4 is the colour at lightness 0.5; 255 x 0.15 and 255 + 0.75 x (192 - 255).
        {"white",
         RGB(255, 255, 255),
         {RGB(255, 255, 255), RGB(242, 242, 242), RGB(127, 127, 127), RGB(204, 204, 204), RGB(207, 207, 207),
          RGB(111, 111, 111), RGB(38, 38, 38), RGB(76, 76, 76)}},
        // Raised to lightness 0.85: 216 grey.
        {"black",
         RGB(0, 0, 0),
         {RGB(216, 216, 216), RGB(203, 203, 203), RGB(89, 89, 89), RGB(165, 165, 165), RGB(198, 198, 198),
          RGB(102, 102, 102), RGB(32, 32, 32), RGB(68, 68, 68)}},
        {"pure blue",
         RGB(0, 0, 255),
         {RGB(178, 178, 255), RGB(153, 153, 254), RGB(0, 0, 178), RGB(76, 76, 255), RGB(188, 188, 207),
          RGB(92, 92, 111), RGB(26, 26, 38), RGB(61, 61, 76)}},
        // Two teals of one hue and saturation, both darker than 0.85: the same set.
        {"dark teal",
         RGB(0, 96, 128),
         {RGB(178, 235, 255), RGB(153, 229, 254), RGB(0, 133, 178), RGB(76, 210, 255), RGB(188, 202, 207),
          RGB(92, 106, 111), RGB(26, 35, 38), RGB(61, 72, 76)}},
        {"darker teal",
         RGB(0, 48, 64),
         {RGB(178, 235, 255), RGB(153, 229, 254), RGB(0, 133, 178), RGB(76, 210, 255), RGB(188, 202, 207),
          RGB(92, 106, 111), RGB(26, 35, 38), RGB(61, 72, 76)}},
        {"orange",
         RGB(255, 163, 64),
         {RGB(255, 218, 178), RGB(254, 205, 153), RGB(178, 92, 0), RGB(255, 169, 76), RGB(207, 198, 188),
          RGB(111, 102, 92), RGB(38, 32, 26), RGB(76, 69, 61)}},
        // Lighter than 0.85: its own lightness is kept, never lowered.
        {"pale pink",
         RGB(255, 230, 240),
         {RGB(255, 229, 239), RGB(255, 204, 224), RGB(229, 0, 91), RGB(255, 128, 178), RGB(207, 201, 203),
          RGB(111, 105, 107), RGB(38, 34, 35), RGB(76, 71, 73)}},
    };
    const int written[8] = {2, 3, 4, 6, 7, 8, 9, 10};
    for (const XCase& c : cases) {
        COLORREF set[kPlannerColorSetSize];
        for (COLORREF& member : set)
            member = kUntouched;
        GetPlannerColors(c.base, set);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(ColorText(set[written[i] - 1]), ColorText(c.members[i])) << c.name << ", member " << written[i];
        for (int member : {1, 5, 11, 12})
            EXPECT_EQ(set[member - 1], kUntouched) << c.name << ", member " << member;
    }
    GetPlannerColors(RGB(1, 2, 3), nullptr);
}

TEST(PlannerColors, TheBaseLookFillsItsColourSetThroughThePlannerArea)
{
    // The planner area is registered in this program: the look's set holds the planner's members it keeps.
    COLORREF fromLook[kPlannerColorSetSize] = {};
    CLxVisualManager::GetInstance()->GetItemColorSet(0, fromLook, RGB(0, 0, 255));
    COLORREF derived[kPlannerColorSetSize] = {};
    GetPlannerColors(RGB(0, 0, 255), derived);
    // The base look overwrites members 1, 2, 4, 6, 7, 8, 10, 11 and 12 with its own colours.
    EXPECT_EQ(ColorText(fromLook[2]), ColorText(derived[2]));
    EXPECT_EQ(ColorText(fromLook[2]), "153,153,254");
    EXPECT_EQ(ColorText(fromLook[8]), ColorText(derived[8]));
    EXPECT_EQ(ColorText(fromLook[8]), "26,26,38");
}
