// Accessibility clients on a real ribbon bar, through the elements' IAccessible interfaces: navigation from the
// application button to the quick access toolbar and on to the tabs, between tabs, inside a category's panels, and
// hit testing of a category and a tab.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonQuickAccess.h"

#include <oleacc.h>

#include <gtest/gtest.h>

namespace {

// A navigation or hit-test answer: the object answered (null when a child id or nothing), the child id.
struct RibbonAccAnswer {
    HRESULT hr = E_FAIL;
    IDispatch* object = nullptr;
    long child = -1;
};

RibbonAccAnswer AccNavigateFrom(CLxBaseAccessibleObject& from, long direction, long start = CHILDID_SELF)
{
    VARIANT startVar;
    startVar.vt = VT_I4;
    startVar.lVal = start;
    VARIANT end;
    ::VariantInit(&end);
    RibbonAccAnswer answer;
    answer.hr = from.GetAccessible()->accNavigate(direction, startVar, &end);
    if (end.vt == VT_DISPATCH) {
        answer.object = end.pdispVal;
        answer.object->Release(); // the element keeps its own object alive
    } else if (end.vt == VT_I4) {
        answer.child = end.lVal;
    }
    return answer;
}

RibbonAccAnswer AccHitTestAt(CLxBaseAccessibleObject& object, CPoint screen)
{
    VARIANT found;
    ::VariantInit(&found);
    RibbonAccAnswer answer;
    answer.hr = object.GetAccessible()->accHitTest(screen.x, screen.y, &found);
    if (found.vt == VT_DISPATCH) {
        answer.object = found.pdispVal;
        answer.object->Release();
    } else if (found.vt == VT_I4) {
        answer.child = found.lVal;
    }
    return answer;
}

IDispatch* AccDispatchOf(CLxBaseAccessibleObject* object)
{
    return object->GetAccessible();
}

// One navigation and what it answers: the result and the child id (-1: none).
struct AccNavigationCase {
    long direction;
    long start;
    HRESULT hr;
    long child;
};

void ExpectNavigations(CLxBaseAccessibleObject& object, std::initializer_list<AccNavigationCase> cases)
{
    for (const AccNavigationCase& c : cases) {
        const RibbonAccAnswer answer = AccNavigateFrom(object, c.direction, c.start);
        EXPECT_EQ(c.hr, answer.hr) << c.direction << " from " << c.start;
        EXPECT_EQ(c.child, answer.child) << c.direction << " from " << c.start;
    }
}

class RibbonAccessTest : public RibbonBarTest {
protected:
    void SetUp() override
    {
        RibbonBarTest::SetUp();
        if (HasFatalFailure())
            return;
        button = new CLxRibbonMainButton;
        FillStrip(button->images, 24, 1, SmallImageColor);
        Bar().SetApplicationButton(button);
        Bar().AddMainCategory(L"File")->Add(new CLxRibbonButton(kFindCmd, L"Open"));
        CLxRibbonQuickAccessDefaultState defaults;
        defaults.AddCommand(kPasteCmd);
        defaults.AddCommand(kCutCmd);
        Bar().SetQuickAccessDefaultState(defaults);
        SetBarWidth(900);
    }

    CPoint Screen(CPoint client)
    {
        Bar().ClientToScreen(&client);
        return client;
    }

    CLxRibbonMainButton* button = nullptr;
};

} // namespace

TEST_F(RibbonAccessTest, ApplicationButtonLeadsToTheQuickAccessToolbarWhichLeadsToTheTabGroup)
{
    CLxRibbonQuickAccessToolbar& qat = Bar().GetQuickAccessToolbar();
    ASSERT_FALSE(qat.rect.IsRectEmpty());
    EXPECT_EQ(AccDispatchOf(&qat), AccNavigateFrom(*button, NAVDIR_RIGHT).object);
    EXPECT_EQ(AccDispatchOf(&qat), AccNavigateFrom(*button, NAVDIR_NEXT).object);
    EXPECT_EQ(S_FALSE, AccNavigateFrom(*button, NAVDIR_LEFT).hr);
    EXPECT_EQ(S_FALSE, AccNavigateFrom(*button, NAVDIR_NEXT, 1).hr);
    // The toolbar: back to the button, on to the group of the tabs (the tabs' parent); its members by position.
    EXPECT_EQ(AccDispatchOf(button), AccNavigateFrom(qat, NAVDIR_LEFT).object);
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), AccNavigateFrom(qat, NAVDIR_NEXT).object);
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), AccNavigateFrom(qat, NAVDIR_RIGHT).object);
    long members = 0;
    ASSERT_EQ(S_OK, qat.GetAccessible()->get_accChildCount(&members));
    ASSERT_GE(members, 2);
    ExpectNavigations(qat, {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
                            {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, members},
                            {NAVDIR_NEXT, 1, S_OK, 2},
                            {NAVDIR_PREVIOUS, 2, S_OK, 1},
                            {NAVDIR_PREVIOUS, 1, S_FALSE, -1},
                            {NAVDIR_NEXT, members, S_FALSE, -1},
                            {NAVDIR_UP, 1, S_FALSE, -1}});
    // Both have the bar's window object as parent.
    IDispatch* parent = nullptr;
    ASSERT_EQ(S_OK, button->GetAccessible()->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    parent->Release();
    ASSERT_EQ(S_OK, qat.GetAccessible()->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    parent->Release();
}

TEST_F(RibbonAccessTest, WithTheToolbarBelowOrAContextShownTheNavigationSkipsOrEndsThere)
{
    Bar().SetQuickAccessToolbarOnTop(FALSE);
    SetBarWidth(900);
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), AccNavigateFrom(*button, NAVDIR_RIGHT).object);
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    CLxRibbonContextCaption* caption = Bar().FindContextCaption(kPictureContext);
    ASSERT_NE(nullptr, caption);
    EXPECT_EQ(AccDispatchOf(caption), AccNavigateFrom(Bar().GetQuickAccessToolbar(), NAVDIR_NEXT).object);
}

TEST_F(RibbonAccessTest, TabsNavigateToTheirNeighboursAndAnswerForThemselves)
{
    CLxRibbonTab& first = home->GetTab();
    CLxRibbonTab& second = view->GetTab();
    EXPECT_EQ(AccDispatchOf(&second), AccNavigateFrom(first, NAVDIR_RIGHT).object);
    EXPECT_EQ(AccDispatchOf(&second), AccNavigateFrom(first, NAVDIR_NEXT).object);
    EXPECT_EQ(AccDispatchOf(&first), AccNavigateFrom(second, NAVDIR_LEFT).object);
    EXPECT_EQ(AccDispatchOf(&first), AccNavigateFrom(second, NAVDIR_PREVIOUS).object);
    EXPECT_EQ(S_FALSE, AccNavigateFrom(first, NAVDIR_LEFT).hr);
    EXPECT_EQ(S_FALSE, AccNavigateFrom(second, NAVDIR_RIGHT).hr) << "the context tab is hidden";
    EXPECT_EQ(S_FALSE, AccNavigateFrom(first, NAVDIR_DOWN).hr);
    EXPECT_EQ(S_FALSE, AccNavigateFrom(first, NAVDIR_NEXT, 1).hr);
    VARIANT bad;
    bad.vt = VT_BSTR;
    bad.bstrVal = nullptr;
    VARIANT end;
    EXPECT_EQ(E_INVALIDARG, first.GetAccessible()->accNavigate(NAVDIR_NEXT, bad, &end));
    // Hit testing the tab answers the tab; its location is the tab's rectangle on screen.
    const RibbonAccAnswer hit = AccHitTestAt(second, Screen(second.rect.CenterPoint()));
    EXPECT_EQ(S_OK, hit.hr);
    EXPECT_EQ(CHILDID_SELF, hit.child);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, second.GetAccessible()->accLocation(&left, &top, &width, &height, self));
    const CRect screen(Screen(second.rect.TopLeft()), second.rect.Size());
    EXPECT_EQ(screen, CRect(CPoint(left, top), CSize(width, height)));
    BSTR action = nullptr;
    ASSERT_EQ(S_OK, second.GetAccessible()->get_accDefaultAction(self, &action));
    EXPECT_STREQ(L"Switch", action);
    ::SysFreeString(action);
}

// The tabs' parent is the tab group: a page tab list of the shown tabs, where the tabs take their places.
TEST_F(RibbonAccessTest, TabsHaveTheirGroupAsParentWhichListsTheShownTabs)
{
    CLxRibbonTab& first = home->GetTab();
    CLxRibbonTab& second = view->GetTab();
    IDispatch* parent = nullptr;
    ASSERT_EQ(S_OK, second.GetAccessible()->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    IAccessible* group = nullptr;
    ASSERT_EQ(S_OK, parent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&group)));
    parent->Release();
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), static_cast<IDispatch*>(group));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    ASSERT_EQ(S_OK, group->get_accName(self, &name));
    EXPECT_STREQ(L"Ribbon Tabs", name);
    ::SysFreeString(name);
    VARIANT role;
    ASSERT_EQ(S_OK, group->get_accRole(self, &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(ROLE_SYSTEM_PAGETABLIST, role.lVal);
    VARIANT state;
    ASSERT_EQ(S_OK, group->get_accState(self, &state));
    EXPECT_EQ(0, state.lVal);
    // Its place is the space the shown tabs take; the hidden context tab is no child.
    CRect tabs;
    tabs.UnionRect(first.rect, second.rect);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, group->accLocation(&left, &top, &width, &height, self));
    EXPECT_EQ(CRect(Screen(tabs.TopLeft()), tabs.Size()), CRect(CPoint(left, top), CSize(width, height)));
    long count = 0;
    ASSERT_EQ(S_OK, group->get_accChildCount(&count));
    EXPECT_EQ(2, count);
    CLxRibbonTab* const children[] = {&first, &second};
    for (long i = 1; i <= 2; ++i) {
        VARIANT id;
        id.vt = VT_I4;
        id.lVal = i;
        IDispatch* child = nullptr;
        ASSERT_EQ(S_OK, group->get_accChild(id, &child)) << i;
        EXPECT_EQ(AccDispatchOf(children[i - 1]), child) << i;
        child->Release();
        const CRect place = children[i - 1]->rect;
        ASSERT_EQ(S_OK, group->accLocation(&left, &top, &width, &height, id)) << i;
        EXPECT_EQ(CRect(Screen(place.TopLeft()), place.Size()), CRect(CPoint(left, top), CSize(width, height))) << i;
    }
    VARIANT secondId;
    secondId.vt = VT_I4;
    secondId.lVal = 2;
    ASSERT_EQ(S_OK, group->get_accName(secondId, &name));
    EXPECT_STREQ(L"View", name);
    ::SysFreeString(name);
    ASSERT_EQ(S_OK, group->get_accRole(secondId, &role));
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, role.lVal);
    ExpectNavigations(Bar().GetTabGroup(), {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
                                            {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 2},
                                            {NAVDIR_NEXT, 1, S_OK, 2},
                                            {NAVDIR_PREVIOUS, 2, S_OK, 1},
                                            {NAVDIR_NEXT, 2, S_FALSE, -1},
                                            {NAVDIR_PREVIOUS, 1, S_FALSE, -1}});
    EXPECT_EQ(AccDispatchOf(&second), AccHitTestAt(Bar().GetTabGroup(), Screen(second.rect.CenterPoint())).object);
    // The group's own parent is the bar's window object.
    ASSERT_EQ(S_OK, group->get_accParent(&parent));
    ASSERT_NE(nullptr, parent);
    parent->Release();
    group->Release();
    // A context shown adds its tab to the group.
    Bar().ShowContextCategories(kPictureContext);
    SetBarWidth(900);
    ASSERT_EQ(S_OK, Bar().GetTabGroup().GetAccessible()->get_accChildCount(&count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(AccDispatchOf(&picture->GetTab()), AccNavigateFrom(second, NAVDIR_NEXT).object);
}

TEST_F(RibbonAccessTest, CategoryHitTestsItsPanelsAndNavigatesBetweenThem)
{
    ASSERT_EQ(home, Bar().GetActiveCategory());
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
    ASSERT_EQ(4, home->GetVisiblePanels(panels));
    // Each panel's centre hits that panel; a point on the tab row hits none.
    for (INT_PTR i = 0; i < panels.GetSize(); ++i) {
        const RibbonAccAnswer hit = AccHitTestAt(*home, Screen(panels[i]->rect.CenterPoint()));
        EXPECT_EQ(S_OK, hit.hr) << i;
        EXPECT_EQ(AccDispatchOf(panels[i]), hit.object) << i;
        IDispatch* child = nullptr;
        VARIANT id;
        id.vt = VT_I4;
        id.lVal = static_cast<long>(i + 1);
        ASSERT_EQ(S_OK, home->GetAccessible()->get_accChild(id, &child)) << i;
        EXPECT_EQ(AccDispatchOf(panels[i]), child) << i;
        child->Release();
    }
    const RibbonAccAnswer miss = AccHitTestAt(*home, Screen(home->GetTab().rect.CenterPoint()));
    EXPECT_EQ(S_FALSE, miss.hr);
    EXPECT_EQ(CHILDID_SELF, miss.child);
    ExpectNavigations(*home, {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
                              {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 4},
                              {NAVDIR_RIGHT, 1, S_OK, 2},
                              {NAVDIR_NEXT, 3, S_OK, 4},
                              {NAVDIR_NEXT, 4, S_FALSE, -1},
                              {NAVDIR_LEFT, 2, S_OK, 1},
                              {NAVDIR_PREVIOUS, 1, S_FALSE, -1},
                              {NAVDIR_RIGHT, CHILDID_SELF, S_FALSE, -1},
                              {NAVDIR_UP, 1, S_FALSE, -1}});
    // From the page itself back to the group of the tabs, or to the last element right of them when the row has any.
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), AccNavigateFrom(*home, NAVDIR_PREVIOUS).object);
    auto* first = new CLxRibbonButton(0x9820, L"Row one");
    auto* last = new CLxRibbonButton(0x9821, L"Row two");
    Bar().AddToTabs(first);
    Bar().AddToTabs(last);
    EXPECT_EQ(AccDispatchOf(last), AccNavigateFrom(*home, NAVDIR_PREVIOUS).object);
    EXPECT_EQ(AccDispatchOf(last), AccNavigateFrom(*home, NAVDIR_LEFT).object);
    Bar().RemoveAllFromTabs();
    // A page without panels still answers its first and last child ids.
    CLxRibbonCategory empty(L"Empty");
    ExpectNavigations(empty, {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, 0}});
    // A panel's location through the category is the panel's rectangle on screen.
    VARIANT third;
    third.vt = VT_I4;
    third.lVal = 3;
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, home->GetAccessible()->accLocation(&left, &top, &width, &height, third));
    EXPECT_EQ(CRect(Screen(panels[2]->rect.TopLeft()), panels[2]->rect.Size()),
              CRect(CPoint(left, top), CSize(width, height)));
    // A child past the visible panels reads the emptied record, not what the caller's outputs held.
    third.lVal = 9;
    left = top = width = height = 7;
    ASSERT_EQ(S_OK, home->GetAccessible()->accLocation(&left, &top, &width, &height, third));
    EXPECT_EQ(CRect(0, 0, 0, 0), CRect(CPoint(left, top), CSize(width, height)));
}

// The elements right of the tabs are top-level children: off the first one lies the group of the tabs, past the
// last one the shown page, and nothing there while the bar is minimised.
TEST_F(RibbonAccessTest, TabRowElementsLeadToTheTabsBeforeThemAndToThePageAfterThem)
{
    auto* first = new CLxRibbonButton(0x9830, L"Row one");
    auto* last = new CLxRibbonButton(0x9831, L"Row two");
    Bar().AddToTabs(first);
    Bar().AddToTabs(last);
    SetBarWidth(900);
    ASSERT_EQ(home, Bar().GetActiveCategory());
    EXPECT_TRUE(first->accessibleChild);
    EXPECT_TRUE(last->accessibleChild);
    struct Step {
        CLxBaseRibbonElement* from;
        long direction;
        CLxBaseAccessibleObject* to;
    };
    for (const Step& c :
         {Step{first, NAVDIR_LEFT, &Bar().GetTabGroup()}, Step{first, NAVDIR_PREVIOUS, &Bar().GetTabGroup()},
          Step{first, NAVDIR_NEXT, last}, Step{last, NAVDIR_LEFT, first}, Step{last, NAVDIR_RIGHT, home},
          Step{last, NAVDIR_NEXT, home}}) {
        const RibbonAccAnswer answer = AccNavigateFrom(*c.from, c.direction);
        EXPECT_EQ(S_OK, answer.hr) << c.direction;
        EXPECT_EQ(AccDispatchOf(c.to), answer.object) << c.direction;
    }
    Bar().ToggleMinimizeState();
    ASSERT_TRUE(Bar().IsMinimized());
    EXPECT_EQ(S_FALSE, AccNavigateFrom(*last, NAVDIR_NEXT).hr);
    EXPECT_EQ(AccDispatchOf(&Bar().GetTabGroup()), AccNavigateFrom(*first, NAVDIR_LEFT).object);
    Bar().ToggleMinimizeState();
    Bar().RemoveAllFromTabs();
}

// A panel answers for its visible elements: their number, locations, hit tests, and navigation among them and, from
// the panel itself, to the panels beside it.
TEST_F(RibbonAccessTest, PanelAnswersForItsVisibleElements)
{
    ASSERT_EQ(home, Bar().GetActiveCategory());
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
    ASSERT_EQ(4, home->GetVisiblePanels(panels));
    CLxRibbonPanel* panel = panels[1];
    CLxRibbonElementArray visible;
    panel->GetVisibleElements(visible);
    ASSERT_GE(visible.GetSize(), 2);
    const long count = static_cast<long>(visible.GetSize());
    long answered = -1;
    ASSERT_EQ(S_OK, panel->GetAccessible()->get_accChildCount(&answered));
    EXPECT_EQ(count, answered);
    ExpectNavigations(*panel, {{NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, 1},
                               {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, count},
                               {NAVDIR_NEXT, 1, S_OK, 2},
                               {NAVDIR_PREVIOUS, 1, S_FALSE, -1},
                               {NAVDIR_RIGHT, count, S_FALSE, -1},
                               {NAVDIR_FIRSTCHILD, 1, S_FALSE, -1}});
    EXPECT_EQ(AccDispatchOf(panels[2]), AccNavigateFrom(*panel, NAVDIR_NEXT).object);
    EXPECT_EQ(AccDispatchOf(panels[0]), AccNavigateFrom(*panel, NAVDIR_LEFT).object);
    IDispatch* parent = nullptr;
    ASSERT_EQ(S_OK, panel->GetAccessible()->get_accParent(&parent));
    EXPECT_EQ(AccDispatchOf(home), parent);
    parent->Release();
    for (long i = 0; i < count; ++i) {
        const RibbonAccAnswer hit = AccHitTestAt(*panel, Screen(visible[i]->rect.CenterPoint()));
        EXPECT_EQ(S_OK, hit.hr) << i;
        EXPECT_EQ(i + 1, hit.child) << i;
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, panel->GetAccessible()->accLocation(&left, &top, &width, &height, self));
    EXPECT_EQ(CRect(Screen(panel->rect.TopLeft()), panel->rect.Size()), CRect(CPoint(left, top), CSize(width, height)));
    EXPECT_EQ(S_FALSE, panel->GetAccessible()->accDoDefaultAction(self));
    // A child's place is its element's; what the panel cannot place comes back empty, written over the caller's
    // variables.
    struct PlaceCase {
        VARTYPE type;
        long id;
        HRESULT hr;
        CRect place;
    };
    const CRect firstPlace(Screen(visible[0]->rect.TopLeft()), visible[0]->rect.Size());
    for (const PlaceCase& c : {PlaceCase{VT_I4, 1, S_OK, firstPlace}, PlaceCase{VT_I4, count + 1, S_FALSE, CRect()},
                               PlaceCase{VT_I4, -1, S_FALSE, CRect()}, PlaceCase{VT_EMPTY, 0, E_INVALIDARG, CRect()}}) {
        VARIANT child;
        child.vt = c.type;
        child.lVal = c.id;
        left = top = width = height = 12345;
        EXPECT_EQ(c.hr, panel->GetAccessible()->accLocation(&left, &top, &width, &height, child)) << c.id;
        EXPECT_EQ(c.place, CRect(CPoint(left, top), CSize(width, height))) << c.type << " " << c.id;
    }
}

// A panel answers as a toolbar of value "Group" named by its own name, also after the user renamed it on the ribbon.
TEST_F(RibbonAccessTest, PanelAnswersAsAGroupNamedByItsOwnName)
{
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
    ASSERT_EQ(4, home->GetVisiblePanels(panels));
    CLxRibbonPanel* panel = panels[1];
    lxtest::Restore<int> categoryId(home->categoryId);
    lxtest::Restore<int> panelId(panel->panelId);
    home->categoryId = 41;
    panel->panelId = 7;
    const CString own = panel->name;
    ASSERT_FALSE(own.IsEmpty());
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const wchar_t* renamed : {static_cast<const wchar_t*>(nullptr), L"Renamed group"}) {
        Bar().customState.panelNames.RemoveAll();
        if (renamed != nullptr)
            Bar().customState.panelNames[static_cast<UINT>(RibbonCustomState::GetPanelKey(panel))] = renamed;
        ASSERT_EQ(CString(renamed != nullptr ? renamed : own.GetString()), panel->GetDisplayName());
        BSTR text = nullptr;
        ASSERT_EQ(S_OK, panel->GetAccessible()->get_accName(self, &text));
        EXPECT_STREQ(own.GetString(), text) << (renamed != nullptr ? "renamed" : "own name");
        ::SysFreeString(text);
        text = nullptr;
        ASSERT_EQ(S_OK, panel->GetAccessible()->get_accValue(self, &text));
        EXPECT_STREQ(L"Group", text);
        ::SysFreeString(text);
        VARIANT role;
        ASSERT_EQ(S_OK, panel->GetAccessible()->get_accRole(self, &role));
        EXPECT_EQ(VT_I4, role.vt);
        EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    }
    Bar().customState.panelNames.RemoveAll();
}
