// The panel's own handling of drawing and the pointer, without a window: what each element sees while it draws,
// which element a press leaves pressed, and where the keyboard focus goes as the pointer moves in a menu.
#include "RibbonFixture.h"

#include "tests/TestSurface.h"

namespace {

// A button that records its state while it draws and can stand for an open menu or a drop-down arrow.
class ProbeButton : public CLxRibbonButton {
public:
    ProbeButton(UINT commandId, LPCTSTR label) : CLxRibbonButton(commandId, label) {}
    BOOL IsDroppedDown() override { return open; }
    BOOL HasDropDownArrow() override { return arrow; }
    void Draw(CDC* pDC) override
    {
        drawnHighlighted = highlighted;
        drawnMenuImageLook = menuImageLook;
        drawCount++;
    }
    BOOL open = FALSE;
    BOOL arrow = FALSE;
    BOOL drawnHighlighted = FALSE;
    BOOL drawnMenuImageLook = FALSE;
    int drawCount = 0;
};

// An element that is not a button.
class PlainElement : public CLxBaseRibbonElement {
public:
    CSize GetRegularSize(CDC*) override { return CSize(60, 20); }
    void Draw(CDC*) override {}
};

} // namespace

TEST(PanelInput, ElementsDrawWithTheLookOfAnOpenMenuItemAndOfASingleRow)
{
    const struct {
        BOOL menuMode;
        BOOL open;
        BOOL singleRow;
        BOOL highlighted;
        BOOL menuImageLook;
    } cases[] = {
        {TRUE, TRUE, FALSE, TRUE, FALSE},   // an item whose menu is open looks current
        {FALSE, TRUE, FALSE, FALSE, FALSE}, // not outside a menu
        {TRUE, FALSE, FALSE, FALSE, FALSE},
        {FALSE, FALSE, TRUE, FALSE, TRUE}, // a single row draws its elements with the menu image look
    };
    for (const auto& c : cases) {
        CLxRibbonPanel panel(L"Probe");
        auto* probe = new ProbeButton(0x9830, L"Probe");
        panel.Add(probe);
        panel.rect = CRect(0, 0, 100, 60);
        probe->rect = CRect(4, 4, 60, 26);
        panel.menuMode = c.menuMode;
        panel.singleRowLayout = c.singleRow;
        probe->open = c.open;
        TestSurface surface(120, 80);
        panel.Draw(&surface.Dc());
        ASSERT_EQ(1, probe->drawCount);
        EXPECT_EQ(c.highlighted, probe->drawnHighlighted) << c.menuMode << c.open << c.singleRow;
        EXPECT_EQ(c.menuImageLook, probe->drawnMenuImageLook) << c.menuMode << c.open << c.singleRow;
        EXPECT_FALSE(probe->highlighted) << "the flag is put back";
        EXPECT_FALSE(probe->menuImageLook) << "the flag is put back";
    }
}

// A button with a drop-down arrow but no command part is not drawn pressed by a press.
TEST(PanelInput, APressOutsideTheCommandPartLeavesTheButtonUnpressed)
{
    CLxRibbonPanel panel(L"Press");
    auto* plain = new ProbeButton(0x9831, L"Plain");
    auto* arrow = new ProbeButton(0x9832, L"Arrow");
    arrow->arrow = TRUE;
    panel.Add(plain);
    panel.Add(arrow);
    panel.rect = CRect(0, 0, 200, 60);
    plain->rect = CRect(0, 0, 60, 40);
    arrow->rect = CRect(60, 0, 120, 40);
    for (ProbeButton* button : {plain, arrow}) {
        const CPoint point = button->rect.CenterPoint();
        panel.Highlight(TRUE, point);
        ASSERT_EQ(button, panel.GetHighlighted());
        EXPECT_EQ(button, panel.MouseButtonDown(point));
        EXPECT_EQ(button == plain, button->IsPressed()) << button->text.GetString();
        panel.MouseButtonUp(point);
    }
}

// In a menu the keyboard focus moves with the pointer from one item to the next.
TEST(PanelInput, InAMenuTheFocusFollowsThePointer)
{
    CLxRibbonPanel panel(L"Menu");
    auto* first = new ProbeButton(0x9833, L"First");
    auto* second = new ProbeButton(0x9834, L"Second");
    panel.Add(first);
    panel.Add(second);
    panel.rect = CRect(0, 0, 100, 60);
    first->rect = CRect(0, 0, 100, 20);
    second->rect = CRect(0, 20, 100, 40);
    panel.menuMode = TRUE;
    panel.SetFocusedElement(first);
    ASSERT_TRUE(first->IsFocused());
    panel.Highlight(TRUE, second->rect.CenterPoint());
    EXPECT_EQ(second, panel.GetHighlighted());
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(second->IsFocused());
}

// A press leaves a disabled element pressed too.
TEST(PanelInput, APressLeavesADisabledElementPressed)
{
    CLxRibbonPanel panel(L"Disabled");
    auto* button = new ProbeButton(0x9835, L"Disabled");
    panel.Add(button);
    panel.rect = CRect(0, 0, 100, 60);
    button->rect = CRect(0, 0, 60, 40);
    button->disabled = TRUE;
    const CPoint point = button->rect.CenterPoint();
    panel.Highlight(TRUE, point);
    ASSERT_EQ(button, panel.GetHighlighted());
    EXPECT_EQ(button, panel.MouseButtonDown(point));
    EXPECT_TRUE(button->IsPressed());
}

// Enter and space activate only a button: on any other element the key is not used, so the menu bar handles it.
TEST(PanelInput, EnterOrSpaceIsUsedOnlyOnAHighlightedButton)
{
    const struct {
        const char* name;
        BOOL button;
        UINT key;
        BOOL used;
    } cases[] = {{"button, Enter", TRUE, VK_RETURN, TRUE},
                 {"button, space", TRUE, VK_SPACE, TRUE},
                 {"other element, Enter", FALSE, VK_RETURN, FALSE},
                 {"other element, space", FALSE, VK_SPACE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLxRibbonPanel panel(L"Keys");
        CLxBaseRibbonElement* element = nullptr;
        if (c.button) {
            // Disabled, so that activating it clicks nothing.
            auto* button = new ProbeButton(0x9836, L"Button");
            button->disabled = TRUE;
            element = button;
        } else {
            element = new PlainElement;
        }
        panel.Add(element);
        panel.rect = CRect(0, 0, 100, 60);
        element->rect = CRect(0, 0, 60, 40);
        panel.menuMode = TRUE;
        panel.SetFocusedElement(element);
        ASSERT_EQ(element, panel.GetHighlighted());
        EXPECT_EQ(c.used, panel.OnKey(c.key));
        EXPECT_EQ(element, panel.GetHighlighted());
    }
}

// Taking the focus away leaves an element the pointer highlighted as it is.
TEST(PanelInput, ClearingTheFocusKeepsThePointersHighlight)
{
    CLxRibbonPanel panel(L"Focus");
    auto* first = new ProbeButton(0x9837, L"First");
    auto* second = new ProbeButton(0x9838, L"Second");
    panel.Add(first);
    panel.Add(second);
    panel.rect = CRect(0, 0, 100, 60);
    first->rect = CRect(0, 0, 100, 20);
    second->rect = CRect(0, 20, 100, 40);
    panel.SetFocusedElement(first);
    panel.Highlight(TRUE, second->rect.CenterPoint());
    ASSERT_EQ(second, panel.GetHighlighted());
    ASSERT_TRUE(first->IsFocused());
    panel.SetFocusedElement(nullptr);
    EXPECT_FALSE(first->IsFocused());
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_EQ(second, panel.GetHighlighted());
    EXPECT_TRUE(second->IsHighlighted());
}
