// Tests of the buttons group (size, member layout, places, drawing without texts, copies) and of the ribbon's
// customisation state (panel keys, hidden and renamed panels, panel order).
#include "RibbonFixture.h"

#include "tests/TestSurface.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonKeyTip.h"
#include "uilib/visual/VisualManager.h"

#include <memory>

namespace {

// Builds a heap group that the caller must delete; the tests wrap it in a unique_ptr. Ids run
// upwards from firstId, so 0x9421 with two texts gives 0x9421 and 0x9422. The image index wraps at
// 4 to stay within the category's four-image strips: a fifth member would reuse image 0.
CLxRibbonButtonsGroup* NewGroup(CLxRibbonCategory& category, std::initializer_list<LPCWSTR> texts, int firstId)
{
    auto* group = new CLxRibbonButtonsGroup;
    group->SetParentCategory(&category);
    int i = 0;
    for (LPCWSTR text : texts) {
        group->AddElement(new CLxRibbonButton(firstId + i, text, i % 4));
        ++i;
    }
    return group;
}

} // namespace

TEST(RibbonButtonsGroup, EmptyGroupMeasuresTwiceThePanelMargin)
{
    TestSurface surface(10, 10);
    CLxRibbonButtonsGroup group;
    const int margin = CLxVisualManager::GetInstance()->GetRibbonPanelExtraMargin();
    // The height is 0 because there is no member to take one from; the margins alone still give a
    // width.
    EXPECT_EQ(CSize(2 * margin, 0), group.GetRegularSize(&surface.Dc()));
}

TEST(RibbonButtonsGroup, MembersSitSideBySideAndOverflowIsHidden)
{
    TestCategory category;
    TestSurface surface(10, 10);
    std::unique_ptr<CLxRibbonButtonsGroup> group(NewGroup(category, {L"A", L"B", L"C"}, 0x9401));
    const int margins = 2 * CLxVisualManager::GetInstance()->GetRibbonPanelExtraMargin();
    // Before the first layout no member knows its place and each counts as a middle one.
    CSize size = group->GetRegularSize(&surface.Dc());
    // Each member is 22 wide plus 2 for a middle place, so three give 72 before the margins.
    EXPECT_EQ(3 * (22 + 2), size.cx - margins);
    group->rect = CRect(CPoint(10, 5), size);
    // Layout works inside the rectangle set just before it and gives the members their places,
    // which the next measurement depends on.
    group->OnBeforeLayout(&surface.Dc());
    size = group->GetRegularSize(&surface.Dc());
    // With the places known, the two end members add 1 pixel each and the middle one 2, so the
    // width drops from 72 to 70.
    EXPECT_EQ(22 * 3 + 1 + 2 + 1, size.cx - margins);
    group->rect = CRect(CPoint(10, 5), size);
    group->OnBeforeLayout(&surface.Dc());
    int x = 10 + CLxVisualManager::GetInstance()->GetRibbonPanelExtraMargin();
    // Place numbers in member order: 2 for the first, 4 for a middle one, 3 for the last.
    const int locations[] = {2, 4, 3};
    for (int i = 0; i < 3; ++i) {
        CLxBaseRibbonElement* member = group->GetElement(i);
        EXPECT_EQ(x, member->rect.left) << i;
        EXPECT_EQ(5, member->rect.top) << i;
        EXPECT_EQ(size.cy, member->rect.Height()) << i;
        EXPECT_EQ(locations[i], member->groupLocation) << i;
        EXPECT_TRUE(member->shownInGroup);
        // The next member has to start exactly where this one ends, so a gap or an overlap fails
        // on the following pass.
        x = member->rect.right;
    }
    // Too narrow for the last member: it is hidden but keeps its place number.
    group->rect.right -= 10;
    group->OnBeforeLayout(&surface.Dc());
    EXPECT_TRUE(group->GetElement(2)->rect.IsRectEmpty());
    EXPECT_EQ(3, group->GetElement(2)->groupLocation);
    // An empty group rectangle empties every member and keeps the places.
    group->GetElement(0)->groupLocation = 7;
    group->rect.SetRectEmpty();
    group->OnBeforeLayout(&surface.Dc());
    EXPECT_TRUE(group->GetElement(0)->rect.IsRectEmpty());
    // The 7 is a marker that matches none of the places 2, 4 and 3; finding it again proves that
    // this layout did not assign places.
    EXPECT_EQ(7, group->GetElement(0)->groupLocation);
}

namespace {

// A bar that has the members of its groups drawn on their own.
class SeparateMembersBar : public CLxRibbonBar {
public:
    BOOL ShowsMembersInGroup(CLxRibbonButtonsGroup*) override { return FALSE; }
};

} // namespace

// The members give their own key tips (the group none), and the bar that shows them says whether they are drawn as
// parts of the group.
TEST(RibbonButtonsGroup, MembersGiveTheKeyTipsAndTheBarSaysWhetherTheyShowAsAGroup)
{
    TestCategory category;
    TestSurface surface(10, 10);
    std::unique_ptr<CLxRibbonButtonsGroup> group(NewGroup(category, {L"A\nA", L"B\nB"}, 0x9411));
    CLxRibbonKeyTipArray tips;
    group->AddKeyTips(tips);
    EXPECT_EQ(2, tips.GetSize());
    for (int i = 0; i < static_cast<int>(tips.GetSize()); ++i) {
        EXPECT_EQ(group->GetElement(i), tips[i]->GetElement()) << i;
        // AddKeyTips leaves the tips to the caller, so each is deleted once it has been compared.
        delete tips[i];
    }
    struct Case {
        BOOL separate;
        BOOL shownInGroup;
    };
    SeparateMembersBar separate;
    // Without a parent window the members count as parts of the group; only a bar that answers
    // FALSE changes that.
    for (const Case& c : {Case{FALSE, TRUE}, Case{TRUE, FALSE}}) {
        group->SetParentWnd(c.separate ? &separate : nullptr);
        group->rect = CRect(CPoint(0, 0), group->GetRegularSize(&surface.Dc()));
        // The flag is refreshed during layout, so changing the parent window has to be followed by
        // a new one before the check.
        group->OnBeforeLayout(&surface.Dc());
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(c.shownInGroup, group->GetElement(i)->shownInGroup) << c.separate << i;
    }
    // The bar is declared after the group and so is destroyed first; detaching it keeps the group
    // from holding a dead pointer.
    group->SetParentWnd(nullptr);
}

TEST(RibbonButtonsGroup, MembersWithImagesDrawWithoutTheirTexts)
{
    TestCategory category;
    TestSurface surface(200, 40, RGB(255, 255, 255));
    std::unique_ptr<CLxRibbonButtonsGroup> group(NewGroup(category, {L"WWWW", L"WWWW"}, 0x9411));
    const CSize size = group->GetRegularSize(&surface.Dc());
    group->rect = CRect(CPoint(0, 0), size);
    group->OnBeforeLayout(&surface.Dc());
    group->Draw(&surface.Dc());
    for (int i = 0; i < 2; ++i) {
        // The cast holds because NewGroup adds nothing but CLxRibbonButton members.
        auto* member = static_cast<CLxRibbonButton*>(group->GetElement(i));
        EXPECT_EQ(CString(L"WWWW"), member->GetText()) << "the text is put back";
        const CPoint centre = member->lastImageRect.CenterPoint();
        // NewGroup gave member i image i, so the centre pixel must have that image's colour.
        EXPECT_EQ(SmallImageColor(i), surface.Color(centre.x, centre.y));
        EXPECT_LE(member->rect.Width(), 30) << "compact members: no room taken by text";
    }
    // Not a pixel of the texts, even from members with room for their text in a mode that shows it: the group
    // draws as one whose members have none.
    std::unique_ptr<CLxRibbonButtonsGroup> plain(NewGroup(category, {L"", L""}, 0x9411));
    TestSurface titled(200, 40, RGB(255, 255, 255));
    TestSurface untitled(200, 40, RGB(255, 255, 255));
    for (auto [drawn, on] : {std::pair{group.get(), &titled}, std::pair{plain.get(), &untitled}}) {
        drawn->rect = CRect(0, 0, 190, size.cy);
        drawn->OnBeforeLayout(&on->Dc());
        for (int i = 0; i < 2; ++i) {
            CLxBaseRibbonElement* member = drawn->GetElement(i);
            // Set after the layout, which would otherwise place the members itself. Two 90-pixel
            // members fill 0 to 180 of the 190-pixel group, leaving ample room where a text would
            // show.
            member->rect = CRect(i * 90, 0, i * 90 + 90, size.cy);
            member->compactMode = FALSE;
            member->intermediateMode = TRUE;
        }
        drawn->Draw(&on->Dc());
    }
    // Both surfaces start out white and get the same rectangles, modes and images, so any
    // differing pixel could come only from the texts.
    EXPECT_EQ(0, titled.CountDifferences(untitled));
}

TEST(RibbonButtonsGroup, CopyLinksEachMemberToItsOriginal)
{
    TestCategory category;
    std::unique_ptr<CLxRibbonButtonsGroup> group(NewGroup(category, {L"A", L"B"}, 0x9421));
    CLxRibbonButtonsGroup copy;
    copy.CopyFrom(*group);
    // Follows CopyFrom because the links are made member by member and the copied members must
    // already exist.
    copy.SetOriginal(group.get());
    ASSERT_EQ(2, copy.GetCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(group->GetElement(i), copy.GetElement(i)->GetOriginal());
        EXPECT_EQ(group->GetElement(i)->id, copy.GetElement(i)->id);
    }
    EXPECT_EQ(copy.GetElement(1), copy.FindByID(0x9422));
    EXPECT_EQ(nullptr, copy.FindByID(copy.id)) << "the group never answers itself";
    EXPECT_EQ(1, group->IndexOf(group->GetElement(1)));
    EXPECT_EQ(-1, group->IndexOf(nullptr));
    EXPECT_EQ(nullptr, group->GetImageIcon(-1));
}

TEST(RibbonCustomState, PanelKeysHiddenPanelsAndNames)
{
    TestCategory category;
    category.categoryId = 3;
    CLxRibbonPanel* keyed = category.AddPanel(L"Keyed");
    keyed->panelId = 5;
    CLxRibbonPanel* unkeyed = category.AddPanel(L"Free");
    // The key holds the panel id above bit 16 and the category id below it: 5 and 3 give 0x50003.
    EXPECT_EQ((5 << 16) | 3, RibbonCustomState::GetPanelKey(keyed));
    // A panel whose panelId was never set has no key, which is reported as -1.
    EXPECT_EQ(-1, RibbonCustomState::GetPanelKey(unkeyed));
    RibbonCustomState state;
    state.hiddenPanels.Add((5 << 16) | 3);
    state.panelNames[(5 << 16) | 3] = L"Mine";
    EXPECT_TRUE(state.IsPanelHidden(keyed));
    EXPECT_FALSE(state.IsPanelHidden(unkeyed));
    CString name;
    EXPECT_TRUE(state.GetPanelName(keyed, name));
    EXPECT_EQ(CString(L"Mine"), name);
    EXPECT_FALSE(state.GetPanelName(unkeyed, name));
    category.categoryId = 0;
    EXPECT_EQ(5 << 16, RibbonCustomState::GetPanelKey(keyed)) << "category id 0 still keys";
    state.hiddenCategories.Add(0);
    // Id 0 is in the hidden list here, yet the answer stays FALSE.
    EXPECT_FALSE(state.IsCategoryHidden(&category)) << "category id 0 is never hidden";
    EXPECT_FALSE(state.GetCategoryName(&category, name));
}

TEST(RibbonCustomState, ArrangePanelsPutsHiddenPanelsLastAndUnkeyedFirst)
{
    TestCategory category;
    category.categoryId = 1;
    CLxRibbonPanel* a = category.AddPanel(L"A");
    CLxRibbonPanel* b = category.AddPanel(L"B");
    CLxRibbonPanel* c = category.AddPanel(L"C");
    CLxRibbonPanel* free = category.AddPanel(L"Free");
    a->panelId = 1;
    b->panelId = 2;
    c->panelId = 3;
    RibbonCustomState state;
    state.hiddenPanels.Add(RibbonCustomState::GetPanelKey(a));
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> input;
    input.Add(a);
    input.Add(b);
    input.Add(c);
    input.Add(free);
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> arranged;
    // Sorts by order value: -1 for the panel without a key, then B and C, and 9999 for the hidden
    // A, although A came first in the input.
    state.ArrangePanels(input, arranged);
    ASSERT_EQ(4, arranged.GetSize());
    EXPECT_EQ(free, arranged[0]);
    EXPECT_EQ(b, arranged[1]);
    EXPECT_EQ(c, arranged[2]);
    EXPECT_EQ(a, arranged[3]);
    EXPECT_EQ(9999, state.GetPanelOrder(a));
    EXPECT_EQ(1, state.GetPanelOrder(b));
    EXPECT_EQ(-1, state.GetPanelOrder(free));
    // A panel without a key makes every call write the order anew, so a user order does not last.
    state.panelOrder[RibbonCustomState::GetPanelKey(c)] = 0;
    // The 0 just stored for C would put it ahead of B, whose order is 1, but this call overwrites
    // it before it counts.
    state.ArrangePanels(input, arranged);
    EXPECT_EQ(b, arranged[1]);
    EXPECT_EQ(c, arranged[2]);
    // Among keyed panels only, the user order moves C before B.
    input.RemoveAt(3);
    // Stored again because the previous call replaced it.
    state.panelOrder[RibbonCustomState::GetPanelKey(c)] = 0;
    state.ArrangePanels(input, arranged);
    // The output array is reused, so a size of 3 also shows that old results are replaced, not
    // added to.
    ASSERT_EQ(3, arranged.GetSize());
    EXPECT_EQ(c, arranged[0]);
    EXPECT_EQ(b, arranged[1]);
    EXPECT_EQ(a, arranged[2]);
}

TEST(RibbonCustomState, UserMadePanelsAreFoundByTheirIds)
{
    TestCategory category;
    category.categoryId = 4;
    category.isCustom = TRUE;
    CLxRibbonPanel* panel = category.AddPanel(L"Made");
    panel->panelId = 7;
    panel->isCustom = TRUE;
    RibbonCustomState state;
    auto* custom = new RibbonCustomCategory;
    custom->id = 4;
    custom->name = L"My tab";
    auto* made = new RibbonCustomPanel;
    made->id = 7;
    made->name = L"My panel";
    custom->panels.Add(made);
    state.customCategories.Add(custom);
    // Both ids have to agree: 4 for the category and 7 for the panel.
    EXPECT_EQ(made, state.FindCustomPanel(panel));
    CString name;
    // No entry was put into panelNames, so the name comes from the custom panel's own record.
    EXPECT_TRUE(state.GetPanelName(panel, name));
    EXPECT_EQ(CString(L"My panel"), name);
    EXPECT_TRUE(state.GetCategoryName(&category, name));
    EXPECT_EQ(CString(L"My tab"), name);
    EXPECT_EQ(nullptr, state.FindCustomPanelById(0));
    panel->isCustom = FALSE;
    // The ids still match; clearing the panel's flag alone is enough to stop the lookup.
    EXPECT_EQ(nullptr, state.FindCustomPanel(panel));
}
