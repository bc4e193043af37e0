// The ribbon's directional keyboard navigation between elements: arrows by probing the area, Tab in list order,
// and the edge reported when the search runs off an end with a stop flag.
#include "RibbonFixture.h"
#include "uilib/ribbon/RibbonBar.h"

#include <memory>
#include <vector>

namespace {

// Two rows of three buttons: A B C over D E F.
class RibbonNavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CRect places[] = {{0, 0, 40, 30},  {50, 0, 90, 30},  {100, 0, 140, 30},
                                {0, 40, 40, 70}, {50, 40, 90, 70}, {100, 40, 140, 70}};
        for (const CRect& place : places) {
            buttons.push_back(std::make_unique<CLxRibbonButton>(0x9400 + static_cast<UINT>(buttons.size()), L"X"));
            buttons.back()->SetRect(place);
            list.Add(buttons.back().get());
        }
    }
    CLxBaseRibbonElement* At(int index) { return index < 0 ? nullptr : buttons[index].get(); }

    std::vector<std::unique_ptr<CLxRibbonButton>> buttons;
    CLxRibbonElementArray list;
    const CRect area{0, 0, 150, 80};
};

} // namespace

TEST_F(RibbonNavigationTest, ArrowsAndTabFindTheNeighbour)
{
    enum { A, B, C, D, E, F };
    struct Case {
        UINT key;
        int from;
        BOOL stopAtStart;
        BOOL stopAtEnd;
        int expected; // -1: none
        int edge;
    };
    const Case cases[] = {
        {VK_UP, E, FALSE, FALSE, B, 0},      {VK_DOWN, B, FALSE, FALSE, E, 0},  {VK_DOWN, E, FALSE, FALSE, -1, 0},
        {VK_LEFT, E, FALSE, FALSE, D, 0},    {VK_RIGHT, E, FALSE, FALSE, F, 0}, {VK_RIGHT, C, FALSE, FALSE, A, 0},
        {VK_RIGHT, C, FALSE, TRUE, -1, 1},   {VK_LEFT, A, TRUE, FALSE, -1, -1}, {VK_LEFT, A, FALSE, TRUE, -1, 2},
        {VK_RIGHT, C, TRUE, FALSE, -1, -2},  {VK_TAB, A, FALSE, FALSE, B, 0},   {VK_TAB, C, FALSE, FALSE, D, 0},
        {VK_TAB, F, FALSE, TRUE, -1, 1},     {VK_TAB, F, TRUE, FALSE, -1, -2},  {VK_TAB, F, FALSE, FALSE, A, 0},
        {VK_RETURN, A, FALSE, FALSE, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from);
        int edge = 99;
        CLxBaseRibbonElement* found =
            CLxRibbonBar::FindNextElement(c.key, list, area, At(c.from), c.stopAtStart, c.stopAtEnd, edge);
        EXPECT_EQ(At(c.expected), found);
        EXPECT_EQ(c.edge, edge);
    }
}

TEST_F(RibbonNavigationTest, ElementsThatAreNoTabStopsOrNotInTheListAreSkipped)
{
    int edge = 0;
    CLxRibbonButton stranger(0x9410, L"Y");
    EXPECT_EQ(nullptr, CLxRibbonBar::FindNextElement(VK_RIGHT, list, area, &stranger, FALSE, FALSE, edge));
    // An element with an empty rectangle is not a place Tab stops at.
    buttons[1]->SetRect(CRect());
    EXPECT_EQ(At(2), CLxRibbonBar::FindNextElement(VK_TAB, list, area, At(0), FALSE, FALSE, edge));
}
