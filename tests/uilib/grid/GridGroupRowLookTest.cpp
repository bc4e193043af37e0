// A selected group row that no colour record fills takes its fill from the look and its text colour from the grid.
#include "GridFixture.h"

#include "tests/TestSurface.h"
#include "tests/uilib/TestColors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

#include <string>

namespace {

const COLORREF kGroupRowBack = RGB(7, 7, 7);

bool ContainsColor(const TestSurface& s, const CRect& rect, COLORREF color)
{
    return s.CountColor(rect, color) > 0;
}

class GridGroupRowLook : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        previousBits = g_globalUiData.bitsPerPixel;
        CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        g_globalUiData.bitsPerPixel = 32;
        LxGridCtrlTestAccess::GroupRowHeight(grid) = 20;
    }
    void TearDown() override
    {
        CLxVisualManager::SetDefaultManager(nullptr);
        g_globalUiData.bitsPerPixel = previousBits;
        GridTest::TearDown();
    }

    int previousBits = 32;
};

} // namespace

TEST_F(GridGroupRowLook, ASelectedGroupRowsCaptionTakesTheGridsGroupTextColourOnTheLooksFill)
{
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->CanDraw());
    AddColumns(2, 80);
    CLxGridRow* group = AddGroupWithOneRow(L"Inbox", 2);
    grid.AdjustLayout();
    grid.SetFocusedCell(group, nullptr);
    ASSERT_TRUE(group->IsSelected());
    // Known colours, so that each caption colour is known beforehand.
    using G = GlobalUiData;
    const COLORREF navy = RGB(0, 0, 128), paleBlue = RGB(200, 220, 240), highlightText = RGB(250, 250, 250);
    const COLORREF darkBlue = RGB(0, 0, 64), lightGrey = RGB(160, 160, 160), windowText = RGB(10, 20, 30);
    const COLORREF link = RGB(0, 70, 200), beige = RGB(236, 233, 216);
    SetTestColors({
        {&G::highlightColor, navy, &G::brHighlight},
        {&G::highlightTextColor, highlightText},
        {&G::barFaceColor, paleBlue, &G::brBarFace},
        {&G::btnFaceColor, beige, &G::brBtnFace},
        {&G::barTextColor, darkBlue},
        {&G::btnShadowColor, lightGrey},
        {&G::windowTextColor, windowText},
        {&G::linkColor, link},
    });
    // The look fills the row; the caption is the grid's group text colour for a selected row, which without a
    // colour record is the look's selected-row text colour: the highlight text with the focus, else the link colour.
    struct Case {
        const char* name;
        BOOL inFrame, focus;
        COLORREF fill, text;
    };
    const Case cases[] = {
        {"bar colours, focused", TRUE, TRUE, navy, highlightText},
        {"bar colours, not focused", TRUE, FALSE, paleBlue, link},
        {"button colours, focused", FALSE, TRUE, navy, highlightText},
        {"button colours, not focused", FALSE, FALSE, beige, link},
    };
    for (const Case& c : cases) {
        grid.SetUseBarColors(c.inFrame);
        LxGridCtrlTestAccess::HasFocus(grid) = c.focus;
        EXPECT_EQ(grid.GetGroupTextColor(TRUE), c.text) << c.name;
        TestSurface s(180, 22, kGroupRowBack);
        CFont* old = s.Dc().SelectObject(grid.GetDefaultFont());
        const CRect caption = group->GetCaptionRect(0);
        group->OnDrawCaption(&s.Dc(), caption);
        s.Dc().SelectObject(old);
        EXPECT_EQ(s.Color(caption.right - 3, caption.top + 4), c.fill) << c.name;
        EXPECT_TRUE(ContainsColor(s, caption, c.text)) << c.name;
        // Not the light grey of an unfocused bar caption on the light blue fill.
        EXPECT_FALSE(ContainsColor(s, caption, lightGrey)) << c.name;
        EXPECT_FALSE(ContainsColor(s, caption, windowText)) << c.name;
        if (::testing::Test::HasFailure())
            s.SavePng(std::string("group_row_caption_") + c.name);
    }
}
