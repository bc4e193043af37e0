// Tests of the small ribbon elements in a host window: separators, labels, check boxes and radio buttons (sizes,
// layout in a panel, real clicks reaching the command target, and the marks they draw).
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonSeparator.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Shown elements of the panel lie in its body and apart.
void ExpectElementsApart(CLxRibbonPanel& panel)
{
    for (int i = 0; i < panel.GetCount(); ++i) {
        const CRect a = panel.GetElement(i)->rect;
        ASSERT_FALSE(a.IsRectEmpty()) << "element " << i << " is shown";
        EXPECT_TRUE(a.left >= panel.rect.left && a.right <= panel.rect.right && a.top >= panel.rect.top &&
                    a.bottom <= panel.captionRect.top + 1)
            << "element " << i << " inside the panel";
        for (int k = i + 1; k < panel.GetCount(); ++k) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(a, panel.GetElement(k)->rect)) << i << " and " << k << " apart";
        }
    }
}

class CheckElementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 700, 260)));
        panel = category.AddPanel(L"Show");
        ruler = new CLxRibbonCheckBox(0x9501, L"Ruler");
        grid = new CLxRibbonCheckBox(0x9502, L"Gridlines");
        separator = new CLxRibbonSeparator;
        portrait = new CLxRibbonRadioButton(0x9503, L"Portrait");
        landscape = new CLxRibbonRadioButton(0x9504, L"Landscape");
        label = new CLxRibbonLabel(L"Orientation");
        panel->Add(ruler);
        panel->Add(grid);
        panel->Add(separator);
        panel->Add(label);
        panel->Add(portrait);
        panel->Add(landscape);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        host.strip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpRibbon(20);
    }
    void TearDown() override { host.DestroyHost(); }

    // Paints the strip and counts the pixels inside the mark (its frame left out) that are not the box's face.
    int MarkPixels(CLxRibbonCheckBox* box)
    {
        TestSurface surface(panel->rect.right + 4, panel->rect.bottom + 4);
        host.strip.Paint(&surface.Dc());
        CRect inner = box->lastMarkRect;
        inner.DeflateRect(3, 3);
        return surface.CountOtherThan(inner, g_globalUiData.windowColor);
    }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonCheckBox* ruler = nullptr;
    CLxRibbonCheckBox* grid = nullptr;
    CLxRibbonSeparator* separator = nullptr;
    CLxRibbonRadioButton* portrait = nullptr;
    CLxRibbonRadioButton* landscape = nullptr;
    CLxRibbonLabel* label = nullptr;
};

} // namespace

TEST(RibbonSeparator, SizeIsTheSameInEveryModeAndItTakesNoFocus)
{
    CLxRibbonSeparator separator;
    CClientDC dc(nullptr);
    const CSize expected(4, 4);
    EXPECT_EQ(expected, separator.GetRegularSize(&dc));
    EXPECT_EQ(expected, separator.GetIntermediateSize(&dc));
    EXPECT_EQ(expected, separator.GetCompactSize(&dc));
    separator.StepLayoutMode(TRUE);
    EXPECT_EQ(expected, separator.GetSize(&dc));
    EXPECT_TRUE(separator.IsSeparator());
    EXPECT_FALSE(separator.IsTabStop());
    EXPECT_TRUE(separator.CanBeAddedToQuickAccessToolbar());
}

TEST(RibbonSeparator, PlacedInAMenuItTurnsHorizontalAndACopyStaysSo)
{
    CLxRibbonSeparator separator;
    EXPECT_FALSE(separator.isHorizontal);
    separator.OnPlaceInMenu(nullptr);
    EXPECT_TRUE(separator.isHorizontal);
    CLxRibbonSeparator copy;
    copy.CopyFrom(separator);
    EXPECT_TRUE(copy.isHorizontal);
}

TEST(RibbonSeparator, ListEntryReadsABlankAndTheSeparatorLabel)
{
    CWnd owner;
    ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 200, 200)));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 180, 180), &owner, 1));
    CLxRibbonSeparator separator;
    const int index = separator.AddToListBox(&list, TRUE);
    ASSERT_EQ(0, index);
    CString entry;
    list.GetText(index, entry);
    EXPECT_EQ(CString(L" <Separator>"), entry);
    EXPECT_EQ(&separator, list.GetItemDataPtr(index));
    owner.DestroyWindow();
}

namespace {

// A ribbon that names separators its own way.
class LabelledSeparatorsBar : public CLxRibbonBar {
public:
    BOOL GetSeparatorLabel(CString& label) override
    {
        label = L"----";
        return TRUE;
    }
};

} // namespace

// The ribbon a separator belongs to may give its list label; a ribbon that does not leaves "<Separator>".
TEST(RibbonSeparator, ListEntryTakesTheLabelTheRibbonGives)
{
    CWnd owner;
    ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 200, 200)));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 180, 180), &owner, 1));
    LabelledSeparatorsBar labelled;
    CLxRibbonBar plain;
    const struct {
        CLxRibbonBar* bar;
        const wchar_t* entry;
    } cases[] = {{&labelled, L" ----"}, {&plain, L" <Separator>"}};
    for (const auto& c : cases) {
        TestCategory category;
        category.SetParentRibbonBar(c.bar);
        CLxRibbonSeparator separator;
        separator.parentCategory = &category;
        list.ResetContent();
        const int index = separator.AddToListBox(&list, TRUE);
        ASSERT_EQ(0, index);
        CString entry;
        list.GetText(index, entry);
        EXPECT_EQ(CString(c.entry), entry);
    }
    owner.DestroyWindow();
}

TEST_F(CheckElementsTest, PanelHoldsTheElementsApartWithTheirTextsFitting)
{
    ExpectElementsApart(*panel);
    CClientDC dc(&host.strip);
    const CSize mark = CLxVisualManager::GetInstance()->GetCheckBoxSize();
    for (CLxRibbonCheckBox* box :
         {ruler, grid, static_cast<CLxRibbonCheckBox*>(portrait), static_cast<CLxRibbonCheckBox*>(landscape)}) {
        EXPECT_GE(box->rect.Width(), mark.cx + 4 + box->GetTextSize().cx) << CStringA(box->text).GetString();
        EXPECT_GE(box->rect.Height(), mark.cy);
    }
    // The separator is a thin column between the check boxes and the label.
    EXPECT_EQ(4, separator->rect.Width());
    EXPECT_GE(separator->rect.left, grid->rect.right);
    EXPECT_LE(separator->rect.right, label->rect.left);
    // The label's size is its text and margins (2,4) outside menus.
    const CSize labelSize = label->GetSize(&dc);
    EXPECT_EQ(label->GetTextSize().cx + 4, labelSize.cx);
    EXPECT_EQ(label->GetTextSize().cy + 8, labelSize.cy);
}

TEST_F(CheckElementsTest, ClickSendsTheCommandAndTheCheckStateComesBack)
{
    // Clicks on a check box and a radio button each send their command to the host's parent.
    ClickClient(host.strip, ruler->rect.CenterPoint());
    ClickClient(host.strip, landscape->rect.CenterPoint());
    ASSERT_EQ(2u, host.commands.size());
    EXPECT_EQ(0x9501u, host.commands[0]);
    EXPECT_EQ(0x9504u, host.commands[1]);
    // A label is never clicked.
    ClickClient(host.strip, label->rect.CenterPoint());
    EXPECT_EQ(2u, host.commands.size());

    // The handler's answer (command UI) checks them; the marks show it.
    const int clearRuler = MarkPixels(ruler);
    ruler->checked = 1;
    landscape->checked = 1;
    EXPECT_GT(MarkPixels(ruler), clearRuler + 4) << "the check mark is drawn";
    TestSurface surface(panel->rect.right + 4, panel->rect.bottom + 4);
    host.strip.Paint(&surface.Dc());
    const CPoint on = landscape->lastMarkRect.CenterPoint();
    const CPoint off = portrait->lastMarkRect.CenterPoint();
    EXPECT_NE(surface.Color(on.x, on.y), surface.Color(off.x, off.y)) << "only the checked radio has its dot";
    EXPECT_EQ(g_globalUiData.barHighlightColor, surface.Color(off.x, off.y));
    surface.SavePng("checkboxes_checked");
}

TEST_F(CheckElementsTest, PressedBoxUnderThePointerShowsTheComingToggle)
{
    struct Case {
        int checked;
        BOOL pressed;
        BOOL highlighted;
        bool markDrawn;
    };
    const Case cases[] = {
        {0, FALSE, FALSE, false},
        {0, TRUE, TRUE, true},   // pressed under the pointer: drawn checked
        {0, TRUE, FALSE, false}, // moved off while pressed: clear again
        {1, FALSE, FALSE, true},
    };
    for (const Case& c : cases) {
        grid->checked = c.checked;
        grid->pressed = c.pressed;
        grid->highlighted = c.highlighted;
        EXPECT_EQ(c.markDrawn, MarkPixels(grid) > 4) << c.checked << c.pressed << c.highlighted;
    }
    // Indeterminate draws its own pattern whether pressed or not, unlike a checked mark.
    grid->highlighted = FALSE;
    grid->pressed = FALSE;
    grid->checked = 2;
    const int idle = MarkPixels(grid);
    grid->pressed = TRUE;
    grid->highlighted = TRUE;
    EXPECT_EQ(idle, MarkPixels(grid));
    grid->checked = 1;
    EXPECT_NE(idle, MarkPixels(grid));
}

TEST_F(CheckElementsTest, AccessibilityRolesAndActions)
{
    AccessibilityData data;
    ruler->SetAccData(&host.strip, data);
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, data.role);
    EXPECT_EQ(CString(L"Check"), data.defaultAction);
    ruler->checked = 1;
    ruler->SetAccData(&host.strip, data);
    EXPECT_EQ(CString(L"Uncheck"), data.defaultAction);
    portrait->SetAccData(&host.strip, data);
    EXPECT_EQ(ROLE_SYSTEM_RADIOBUTTON, data.role);
    label->SetAccData(&host.strip, data);
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, data.role);
    EXPECT_EQ(0u, static_cast<unsigned>(data.state));
    EXPECT_TRUE(data.defaultAction.IsEmpty());
}

TEST(RibbonLabel, MultiLineLabelWrapsToTwiceTheLargeImageHeight)
{
    TestCategory category; // large images 32 pixels high
    CLxRibbonLabel label(L"A rather long label that has to wrap over lines", TRUE);
    label.SetParentCategory(&category);
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    label.CalcTextSize(&dc);
    const CSize size = label.GetTextSize();
    EXPECT_LE(size.cy, 64);
    EXPECT_GE(size.cx, size.cy);
    // The narrowest width on the 10-pixel steps that gives such a block.
    CRect narrower(0, 0, 0, 10000);
    for (int width = 10; width < 190; width += 10) {
        narrower = CRect(0, 0, width, 10000);
        dc.DrawText(label.text, narrower, DT_CALCRECT | DT_WORDBREAK);
        if (narrower.Height() <= 64 && narrower.Width() >= narrower.Height())
            break;
    }
    EXPECT_EQ(narrower.Width(), size.cx);
    EXPECT_TRUE(label.IsLayoutModeFixed());
    // Without a category the size stays as it was.
    CLxRibbonLabel loose(L"Another long label to wrap", TRUE);
    loose.CalcTextSize(&dc);
    EXPECT_EQ(CSize(0, 0), loose.GetTextSize());
    dc.SelectObject(old);
    // Labels stay out of lists, searches and the quick access toolbar.
    EXPECT_FALSE(label.CanBeAddedToQuickAccessToolbar());
    EXPECT_EQ(-1, label.AddToListBox(nullptr, TRUE));
    EXPECT_FALSE(label.IsTabStop());
}

namespace {

// Records the marks asked for in customisation list rows: 'c' check box, 'r' radio button, with the row's flags.
class ListMarkLook : public CLxVisualManager {
    DECLARE_DYNCREATE(ListMarkLook)
public:
    struct Mark {
        char kind;
        BOOL selected;
        BOOL highlighted;
        bool operator==(const Mark&) const = default;
    };
    void DrawRibbonCheckBox(CDC*, CLxBaseRibbonElement*, CRect, BOOL selected, BOOL highlighted) override
    {
        marks.push_back({'c', selected, highlighted});
    }
    void DrawRibbonRadioButton(CDC*, CLxBaseRibbonElement*, CRect, BOOL selected, BOOL highlighted) override
    {
        marks.push_back({'r', selected, highlighted});
    }
    static std::vector<Mark> marks;
};

IMPLEMENT_DYNCREATE(ListMarkLook, CLxVisualManager)
std::vector<ListMarkLook::Mark> ListMarkLook::marks;

} // namespace

// A list row hands the look its selected and highlighted state with the mark, for the check elements and for
// buttons shown as a check box or radio button on the quick access toolbar's list.
TEST(RibbonCheckMarks, ListRowsPassTheirSelectedAndHighlightedStateToTheLook)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(ListMarkLook));
    CLxRibbonCheckBox check(0x9505, L"Ruler");
    CLxRibbonRadioButton radio(0x9506, L"Portrait");
    CLxRibbonButton checkButton(0x9507, L"Bold");
    checkButton.quickAccessKind = 1;
    CLxRibbonButton radioButton(0x9508, L"Left");
    radioButton.quickAccessKind = 2;
    const struct {
        CLxBaseRibbonElement* element;
        char kind;
    } elements[] = {{&check, 'c'}, {&radio, 'r'}, {&checkButton, 'c'}, {&radioButton, 'r'}};
    const BOOL flags[][2] = {{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    TestSurface surface(200, 24, RGB(255, 255, 255));
    for (const auto& e : elements) {
        for (const auto& f : flags) {
            ListMarkLook::marks.clear();
            e.element->DrawOnList(&surface.Dc(), L"Item", 20, CRect(0, 0, 200, 24), f[0], f[1]);
            const std::vector<ListMarkLook::Mark> expected = {{e.kind, f[0], f[1]}};
            EXPECT_TRUE(ListMarkLook::marks == expected) << e.kind << " selected " << f[0] << " highlighted " << f[1];
        }
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}
