// Tests of the panel's layout: candidate widths, the mode each element takes at each width, collapsing, the row
// arrangement of button groups, and that what is shown lies inside the panel, apart, with its text fitting.
#include "RibbonFixture.h"

#include "tests/TestSurface.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonGallery.h"

#include <string>

namespace {

enum Mode { ModeRegular, ModeIntermediate, ModeCompact, ModeHidden };

Mode ModeOf(CLxBaseRibbonElement* element)
{
    if (element->rect.IsRectEmpty())
        return ModeHidden;
    if (element->IsCompactMode())
        return ModeCompact;
    return element->IsIntermediateMode() ? ModeIntermediate : ModeRegular;
}

std::string Modes(CLxRibbonPanel& panel)
{
    std::string modes;
    for (int i = 0; i < panel.GetCount(); ++i)
        modes += "RICH"[ModeOf(panel.GetElement(i))];
    return modes;
}

// Every shown element lies inside the panel above its caption, no two overlap, and a text shown beside the image
// fits its button.
void ExpectSoundLayout(CLxRibbonPanel& panel)
{
    CRect body = panel.rect;
    body.bottom = panel.captionRect.top + 1;
    for (int i = 0; i < panel.GetCount(); ++i) {
        CLxBaseRibbonElement* element = panel.GetElement(i);
        if (element->rect.IsRectEmpty())
            continue;
        CRect inside;
        inside.IntersectRect(element->rect, body);
        EXPECT_EQ(element->rect, inside) << "element " << i << " leaves the panel";
        for (int k = i + 1; k < panel.GetCount(); ++k) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(element->rect, panel.GetElement(k)->rect))
                << "elements " << i << " and " << k << " overlap";
        }
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
        if (button != nullptr && button->IsIntermediateMode()) {
            EXPECT_LE(button->GetTextSize().cx + 16, element->rect.Width()) << "text of element " << i;
        }
    }
}

class PanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 900, 260))); }
    void TearDown() override { host.DestroyHost(); }

    CLxRibbonPanel* NewPanel(LPCTSTR name) { return category.AddPanel(name); }
    // Lays the panel out at each candidate width in turn and returns the modes taken.
    std::vector<std::string> ModesAtEachWidth(CLxRibbonPanel* panel)
    {
        std::vector<std::string> result;
        host.strip.LayoutPanels({panel});
        for (int i = 0; i < panel->GetWidths().GetSize(); ++i) {
            host.strip.LayoutPanels({panel}, {i});
            result.push_back(panel->IsCollapsed() ? std::string("collapsed") : Modes(*panel));
            if (!panel->IsCollapsed())
                ExpectSoundLayout(*panel);
        }
        return result;
    }

    RibbonHostFrame host;
    TestCategory category;
};

// An element of a fixed size, large or small, that can be hidden.
class SizedElement : public CLxBaseRibbonElement {
public:
    SizedElement(int cx, int cy, BOOL largeMode = FALSE, BOOL hiddenFlag = FALSE)
        : size(cx, cy), large(largeMode), hidden(hiddenFlag)
    {
    }
    CSize GetRegularSize(CDC*) override { return size; }
    BOOL HasLargeMode() override { return large; }
    BOOL IsHidden() override { return hidden; }
    void Draw(CDC*) override {}
    CSize size;
    BOOL large;
    BOOL hidden;
};

} // namespace

TEST_F(PanelLayoutTest, ThreeLargeButtonsStepToIntermediateTogetherThenCollapse)
{
    CLxRibbonPanel* panel = NewPanel(L"Clipboard");
    panel->Add(new CLxRibbonButton(0x9201, L"Paste", 0, 0));
    panel->Add(new CLxRibbonButton(0x9202, L"Painter", 1, 1));
    panel->Add(new CLxRibbonButton(0x9203, L"Copy", 2, 2));
    const std::vector<std::string> expected = {"RRR", "III", "collapsed"};
    EXPECT_EQ(expected, ModesAtEachWidth(panel));
    const CArray<int, int>& widths = panel->GetWidths();
    for (int i = 1; i < widths.GetSize(); ++i)
        EXPECT_LT(widths[i], widths[i - 1]) << "candidate " << i;
    // The intermediate buttons share one column.
    host.strip.LayoutPanels({panel}, {1});
    EXPECT_EQ(panel->GetElement(0)->rect.left, panel->GetElement(2)->rect.left);
    EXPECT_LT(panel->GetElement(0)->rect.bottom, panel->GetElement(2)->rect.top + 1);
}

TEST_F(PanelLayoutTest, ColumnOfThreeSmallButtonsGoesCompactAtOnce)
{
    CLxRibbonPanel* panel = NewPanel(L"Font");
    panel->Add(new CLxRibbonButton(0x9211, L"Paste", 0, 0));
    panel->Add(new CLxRibbonButton(0x9212, L"Bold", 1));
    panel->Add(new CLxRibbonButton(0x9213, L"Italic", 2));
    panel->Add(new CLxRibbonButton(0x9214, L"Underline", 3));
    const std::vector<std::string> expected = {"RIII", "RCCC", "collapsed"};
    EXPECT_EQ(expected, ModesAtEachWidth(panel));
    host.strip.LayoutPanels({panel}, {0});
    EXPECT_LT(panel->GetElement(0)->rect.right, panel->GetElement(1)->rect.left + 1) << "large button first";
}

// Four small buttons make a full column and one more. Counting a column from its last element, the last element of
// the column before it only ends the count and is not counted itself, so the full column never reaches three and
// the buttons from the second on go compact together instead.
TEST_F(PanelLayoutTest, AColumnIsCountedFromItsLastElementWithoutTheOneThatEndsTheColumnAfterIt)
{
    CLxRibbonPanel* panel = NewPanel(L"Paragraph");
    panel->Add(new CLxRibbonButton(0x9231, L"Bullets", 0));
    panel->Add(new CLxRibbonButton(0x9232, L"Numbering", 1));
    panel->Add(new CLxRibbonButton(0x9233, L"Outline", 2));
    panel->Add(new CLxRibbonButton(0x9234, L"Indent", 3));
    const std::vector<std::string> expected = {"IIII", "ICCC", "collapsed"};
    EXPECT_EQ(expected, ModesAtEachWidth(panel));
}

TEST_F(PanelLayoutTest, NarrowingWidthsStepThePanelDown)
{
    // Width by width, from wide to narrow: the chosen mode of each element.
    CLxRibbonPanel* panel = NewPanel(L"Editing");
    panel->Add(new CLxRibbonButton(0x9221, L"Find", 0, 0));
    panel->Add(new CLxRibbonButton(0x9222, L"Replacement", 1, 1));
    panel->Add(new CLxRibbonButton(0x9223, L"Select", 2, 2));
    CClientDC dc(&host.strip);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const int height = RibbonStripWnd::PanelHeight(&dc, panel);
    panel->RecalcWidths(&dc, height);
    const int wide = panel->GetWidths()[0];
    const int middle = panel->GetWidths()[1];
    struct Case {
        int width;
        const char* modes;
    };
    const int margin = panel->horizontalMargin;
    const Case cases[] = {{wide + 40, "RRR"},         {wide, "RRR"},   {wide - margin, "RRR"},
                          {wide - margin - 1, "III"}, {middle, "III"}, {middle - margin - 1, "CCC"}};
    for (const Case& c : cases) {
        panel->RecalcLayout(&dc, CRect(0, 0, c.width + 2 * panel->horizontalMargin, height));
        EXPECT_EQ(std::string(c.modes), Modes(*panel)) << "width " << c.width;
        ExpectSoundLayout(*panel);
    }
    panel->RecalcLayout(&dc, CRect(0, 0, 10, height));
    EXPECT_TRUE(panel->IsCollapsed()) << "nothing fits: the panel folds into its button";
    EXPECT_EQ(panel->rect, panel->GetDefaultButton().rect);
    dc.SelectObject(old);
}

TEST_F(PanelLayoutTest, EmptyPanelShowsItsCaptionOnly)
{
    CLxRibbonPanel* panel = NewPanel(L"Empty");
    host.strip.LayoutPanels({panel});
    EXPECT_FALSE(panel->IsCollapsed());
    EXPECT_FALSE(panel->captionRect.IsRectEmpty());
    CClientDC dc(&host.strip);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const int collapsed = panel->GetDefaultButton().GetRegularSize(&dc).cx;
    const int caption = panel->GetCaptionSize(&dc).cx;
    EXPECT_EQ(std::max<int>(collapsed, caption) + panel->horizontalMargin, panel->contentWidth);
    dc.SelectObject(old);
}

TEST_F(PanelLayoutTest, ButtonGroupsUseTheRowArrangement)
{
    CLxRibbonPanel* panel = NewPanel(L"Paragraph");
    for (int g = 0; g < 2; ++g) {
        auto* group = new CLxRibbonButtonsGroup;
        for (int i = 0; i < 3; ++i)
            group->AddElement(new CLxRibbonButton(0x9230 + g * 3 + i, L"Align", i));
        panel->Add(group);
    }
    EXPECT_FALSE(panel->columnLayout) << "a second group switches to rows";
    host.strip.LayoutPanels({panel});
    ASSERT_FALSE(panel->IsCollapsed());
    ExpectSoundLayout(*panel);
    for (int g = 0; g < 2; ++g) {
        auto* group = static_cast<CLxRibbonButtonsGroup*>(panel->GetElement(g));
        for (int i = 0; i < group->GetCount(); ++i) {
            CRect inside;
            inside.IntersectRect(group->GetElement(i)->rect, group->rect);
            EXPECT_EQ(group->GetElement(i)->rect, inside);
            EXPECT_EQ(i == 0 ? 2 : i == 2 ? 3 : 4, group->GetElement(i)->groupLocation);
            EXPECT_TRUE(group->GetElement(i)->IsCompactMode()) << "group members start compact";
        }
    }
}

TEST_F(PanelLayoutTest, CollapsedPanelButtonsTakeDescendingIds)
{
    CLxRibbonPanel* first = NewPanel(L"One\nO");
    CLxRibbonPanel* second = NewPanel(L"Two");
    EXPECT_EQ(CString(L"One"), first->name);
    EXPECT_EQ(CString(L"O"), first->GetDefaultButton().GetKeys());
    const int a = static_cast<int>(first->GetDefaultButton().id);
    const int b = static_cast<int>(second->GetDefaultButton().id);
    EXPECT_LE(a, -10);
    EXPECT_EQ(CLxRibbonPanel::NextCollapsedPanelIdAfter(a), b);
    // The step itself, whatever panels the process made before.
    const struct {
        int previous, next;
    } steps[] = {{-9, -10}, {-10, -11}, {-100, -101}, {-101, -110}, {-110, -111}, {-500, -501}};
    for (const auto& step : steps)
        EXPECT_EQ(step.next, CLxRibbonPanel::NextCollapsedPanelIdAfter(step.previous)) << step.previous;
}

TEST_F(PanelLayoutTest, InsertOutsideTheRangeChangesNothing)
{
    CLxRibbonPanel* panel = NewPanel(L"P");
    auto* button = new CLxRibbonButton(0x9241, L"A", 0);
    EXPECT_FALSE(panel->Insert(button, 1));
    EXPECT_FALSE(panel->Insert(button, -2));
    EXPECT_TRUE(panel->Insert(button, 0));
    EXPECT_EQ(&category, button->GetParentCategory());
    EXPECT_EQ(nullptr, panel->GetElement(1));
    EXPECT_EQ(-1, panel->GetIndex(nullptr));
}

TEST_F(PanelLayoutTest, PanelPicturesAtItsThreeWidths)
{
    CLxRibbonPanel* panel = NewPanel(L"Clipboard");
    panel->Add(new CLxRibbonButton(0x9251, L"Paste", 0, 0));
    panel->Add(new CLxRibbonButton(0x9252, L"Cut", 1, 1));
    panel->Add(new CLxRibbonButton(0x9253, L"Format Painter", 2, 2));
    host.strip.LayoutPanels({panel});
    ASSERT_EQ(3, panel->GetWidths().GetSize());
    for (int i = 0; i < 3; ++i) {
        host.strip.LayoutPanels({panel}, {i});
        TestSurface surface(panel->rect.right + 4, panel->rect.bottom + 4);
        host.strip.Paint(&surface.Dc());
        EXPECT_TRUE(surface.SavePng("panel_width" + std::to_string(i)));
        // Each shown button shows its own image colour at the centre of its image.
        for (int k = 0; k < panel->GetCount() && !panel->IsCollapsed(); ++k) {
            auto* button = static_cast<CLxRibbonButton*>(panel->GetElement(k));
            const CPoint centre = button->lastImageRect.CenterPoint();
            const COLORREF expected = button->isLargeImage ? LargeImageColor(k) : SmallImageColor(k);
            EXPECT_EQ(expected, surface.Color(centre.x, centre.y)) << "width " << i << " button " << k;
        }
    }
}

// Every layout starts from empty gallery areas, also a gallery layout that places nothing.
TEST_F(PanelLayoutTest, LayoutEmptiesTheGalleryAreasFirst)
{
    CLxRibbonPaletteButton gallery(0x9400, L"Styles", -1, -1);
    CLxRibbonPanel panel;
    panel.galleryButton = &gallery;
    panel.galleryTopRect = CRect(0, 0, 40, 20);
    panel.galleryBottomRect = CRect(0, 20, 40, 30);
    CClientDC dc(&host.strip);
    panel.RecalcLayout(&dc, CRect(0, 0, 0, 0));
    EXPECT_TRUE(panel.galleryTopRect.IsRectEmpty());
    EXPECT_TRUE(panel.galleryBottomRect.IsRectEmpty());
}

TEST(PanelHitTest, CollapsedAndLaunchButtonsFirstThenElementsDefaultItemsAndTheCaption)
{
    TestCategory category;
    CLxRibbonPanel* panel = category.AddPanel(L"Hits");
    auto* plain = new CLxRibbonButton(0x9810, L"Plain", 0);
    auto* split = new CLxRibbonButton(0x9811, L"Split", 1);
    auto* defaultItem = new CLxRibbonButton(0x9812, L"Default", 2);
    defaultItem->defaultCommandMode = TRUE;
    split->AddSubItem(defaultItem);
    panel->Add(plain);
    panel->Add(split);
    panel->rect = CRect(0, 0, 200, 100);
    panel->captionRect = CRect(0, 80, 200, 100);
    plain->rect = CRect(0, 0, 60, 70);
    split->rect = CRect(60, 0, 120, 40);
    defaultItem->rect = CRect(60, 40, 120, 70);
    panel->GetLaunchButton().rect = CRect(180, 82, 196, 98);
    CLxBaseRibbonElement* const collapsedButton = &panel->GetDefaultButton();
    struct Case {
        CPoint point;
        BOOL captionCounts;
        CLxBaseRibbonElement* expected;
    } cases[] = {
        {CPoint(10, 10), FALSE, plain},       {CPoint(70, 10), FALSE, split},
        {CPoint(70, 50), FALSE, defaultItem}, {CPoint(188, 90), TRUE, &panel->GetLaunchButton()},
        {CPoint(20, 90), FALSE, nullptr},     {CPoint(20, 90), TRUE, collapsedButton},
        {CPoint(150, 10), TRUE, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, panel->HitTest(c.point, c.captionCounts))
            << c.point.x << "," << c.point.y << " caption " << c.captionCounts;
    }
    // A shown collapsed-panel button wins over an element still holding its old rectangle.
    panel->GetDefaultButton().rect = CRect(0, 0, 60, 100);
    EXPECT_EQ(collapsedButton, panel->HitTest(CPoint(10, 10)));
}

// One row (the quick access toolbar's overflow list): the row height goes to the last element, and only to it. A
// separator last has an empty rectangle, so nothing grows; a large element placed before the rows keeps its height.
TEST_F(PanelLayoutTest, ASingleRowGivesItsHeightToTheLastElementOnly)
{
    struct Case {
        const char* name;
        BOOL listMode;
        BOOL separatorLast;
        BOOL largeLast;
        int shortHeight; // of the short element after the tall one
    } cases[] = {
        {"short last", TRUE, FALSE, FALSE, 40},
        {"separator last", TRUE, TRUE, FALSE, 20},
        {"large last", FALSE, FALSE, TRUE, 20},
    };
    for (const Case& c : cases) {
        CLxRibbonPanel panel(L"Row");
        panel.listMode = c.listMode;
        panel.singleRowLayout = TRUE;
        auto* tall = new SizedElement(30, 40);
        auto* low = new SizedElement(30, 20);
        panel.Add(tall);
        panel.Add(low);
        if (c.separatorLast)
            panel.AddSeparator();
        SizedElement* large = c.largeLast ? new SizedElement(40, 70, TRUE) : nullptr;
        if (large != nullptr)
            panel.Add(large);
        panel.columnLayout = FALSE;
        panel.noCaptionWidth = TRUE;
        TestSurface surface(400, 200);
        panel.RecalcLayout(&surface.Dc(), CRect(0, 0, 400, 120));
        ASSERT_FALSE(panel.IsCollapsed()) << c.name;
        EXPECT_EQ(tall->rect.Height(), 40) << c.name;
        EXPECT_EQ(low->rect.Height(), c.shortHeight) << c.name;
        if (c.separatorLast) {
            EXPECT_TRUE(panel.GetElement(2)->rect.IsRectEmpty()) << c.name;
        }
        // The large element has the height available above the caption.
        if (large != nullptr) {
            EXPECT_EQ(large->rect.Height(), 120 - panel.GetCaptionSize(&surface.Dc()).cy - panel.verticalMargin)
                << c.name;
        }
    }
}

// Rows after a hidden large element: it keeps its margin before the rows, and a separator after it is shown.
TEST_F(PanelLayoutTest, AHiddenLargeElementKeepsItsMarginAndItsSeparator)
{
    CLxRibbonPanel panel(L"Rows");
    auto* hiddenLarge = new SizedElement(40, 70, TRUE, TRUE);
    auto* small = new SizedElement(30, 20);
    panel.Add(hiddenLarge);
    panel.AddSeparator();
    panel.Add(small);
    panel.columnLayout = FALSE;
    panel.noCaptionWidth = TRUE;
    TestSurface surface(400, 200);
    panel.RecalcLayout(&surface.Dc(), CRect(0, 0, 400, 120));
    ASSERT_FALSE(panel.IsCollapsed());
    const int margin = panel.horizontalMargin;
    const CRect separator = panel.GetElement(1)->rect;
    EXPECT_TRUE(hiddenLarge->rect.IsRectEmpty());
    ASSERT_FALSE(separator.IsRectEmpty());
    EXPECT_EQ(separator.left, panel.rect.left + 2 * margin);
    EXPECT_EQ(small->rect.left, separator.right + margin);
}

namespace {

// An element of the given size that counts the layout's calls before it is placed.
class CountedElement : public CLxBaseRibbonElement {
public:
    explicit CountedElement(CSize measured) : measured(measured) {}
    CSize GetRegularSize(CDC*) override { return measured; }
    CSize GetSize(CDC*) override { return measured; }
    void Draw(CDC*) override {}
    void OnBeforeLayout(CDC* pDC) override
    {
        ++beforeLayout;
        CLxBaseRibbonElement::OnBeforeLayout(pDC);
    }
    CSize measured;
    int beforeLayout = 0;
};

} // namespace

// Measuring a menu column prepares every element for its layout, also one that measured nothing.
TEST(PanelMenuColumn, MeasuringPreparesEveryElementAlsoAnEmptyOne)
{
    CClientDC dc(nullptr);
    CLxRibbonPanel panel(L"Menu");
    panel.menuMode = TRUE;
    auto* shown = new CountedElement(CSize(60, 20));
    auto* empty = new CountedElement(CSize(0, 0));
    panel.Add(shown);
    panel.Add(empty);
    panel.RepositionMenu(&dc, CRect());
    EXPECT_FALSE(shown->rect.IsRectEmpty());
    EXPECT_TRUE(empty->rect.IsRectEmpty());
    EXPECT_EQ(1, shown->beforeLayout);
    EXPECT_EQ(1, empty->beforeLayout);
    // Laid out in a rectangle, the column prepares nothing.
    panel.RepositionMenu(&dc, CRect(0, 0, 120, 80));
    EXPECT_EQ(1, shown->beforeLayout);
    EXPECT_EQ(1, empty->beforeLayout);
}
