// Tests of a ribbon button that shows a dialog in a popup instead of a menu: opened by a real click under the button,
// closed by the dialog's OK button with the command reaching the target, and closed again by a second click.
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/PopupMenu.h"

namespace {

constexpr UINT kPopupDialogTemplate = 9790;

class TestPopupDialog : public CLxDialog {
    DECLARE_DYNCREATE(TestPopupDialog)
public:
    TestPopupDialog() : CLxDialog(kPopupDialogTemplate) {}
};

IMPLEMENT_DYNCREATE(TestPopupDialog, CLxDialog)

class PopupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 600, 400)));
        panel = category.AddPanel(L"Size");
        button = new CLxRibbonButton(0x9801, L"Columns", 0, 0);
        button->popupDialogClass = RUNTIME_CLASS(TestPopupDialog);
        button->popupDialogTemplate = kPopupDialogTemplate;
        button->SetDefaultCommand(FALSE); // the whole button opens the dialog
        panel->Add(button);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PumpRibbon(20);
    }
    void TearDown() override
    {
        if (CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu())
            active->DestroyWindow();
        PumpRibbon(20);
        host.DestroyHost();
        PumpRibbon(20);
    }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonButton* button = nullptr;
};

} // namespace

TEST_F(PopupDialogTest, ClickOpensTheDialogUnderTheButtonAndOkSendsTheCommand)
{
    EXPECT_TRUE(button->HasMenu());
    ClickClient(host.strip, button->rect.CenterPoint());
    ASSERT_NE(nullptr, button->popupDialog);
    EXPECT_TRUE(button->IsDroppedDown());
    EXPECT_TRUE(host.commands.empty()) << "opening runs no command";
    CWnd* popup = button->popupDialog->GetParent();
    ASSERT_NE(nullptr, popup);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    CRect buttonScreen = button->rect;
    host.strip.ClientToScreen(buttonScreen);
    EXPECT_NEAR(buttonScreen.left, popupRect.left, 2) << "at the button's left edge";
    EXPECT_NEAR(buttonScreen.bottom, popupRect.top, 2) << "under the button";
    // The dialog lies inside its popup.
    CRect dialogRect;
    button->popupDialog->GetWindowRect(dialogRect);
    CRect inside;
    inside.IntersectRect(dialogRect, popupRect);
    EXPECT_EQ(dialogRect, inside);

    // OK closes the popup and sends the command.
    CWnd* ok = button->popupDialog->GetDlgItem(IDOK);
    ASSERT_NE(nullptr, ok);
    CRect okRect;
    ok->GetWindowRect(okRect);
    const HWND popupHandle = popup->GetSafeHwnd();
    ClickScreenPoint(okRect.CenterPoint());
    PumpRibbon(100);
    EXPECT_FALSE(::IsWindow(popupHandle));
    EXPECT_EQ(nullptr, button->popupDialog);
    EXPECT_FALSE(button->IsDroppedDown());
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(0x9801u, host.commands[0]);
}

TEST_F(PopupDialogTest, SecondShowClosesTheOpenDialogWithoutACommand)
{
    ASSERT_TRUE(button->ShowPopupDialog(&host.strip));
    ASSERT_NE(nullptr, button->popupDialog);
    const HWND popupHandle = button->popupDialog->GetParent()->GetSafeHwnd();
    EXPECT_TRUE(button->ShowPopupDialog(&host.strip));
    PumpRibbon(60);
    EXPECT_EQ(nullptr, button->popupDialog);
    EXPECT_FALSE(::IsWindow(popupHandle));
    EXPECT_TRUE(host.commands.empty());
    // Without a dialog class the button has nothing to show.
    CLxRibbonButton plain(0x9802, L"Plain");
    EXPECT_FALSE(plain.ShowPopupDialog(&host.strip));
    EXPECT_FALSE(plain.HasMenu());
}

TEST_F(PopupDialogTest, PopupKnowsTheWholeButtonEvenWithAMenuPart)
{
    struct Case {
        CRect rect;
        CRect menuRect;
        CRect expected;
    };
    const CRect whole = button->rect;
    const CRect menuPart(whole.right - 12, whole.top, whole.right, whole.bottom);
    const Case cases[] = {{whole, menuPart, whole}, {whole, CRect(), whole}, {CRect(), menuPart, menuPart}};
    ASSERT_TRUE(button->ShowPopupDialog(&host.strip));
    ASSERT_NE(nullptr, button->popupDialog);
    auto* popup = DYNAMIC_DOWNCAST(CLxPopupMenu, button->popupDialog->GetParent());
    ASSERT_NE(nullptr, popup);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        button->rect = c.rect;
        button->menuRect = c.menuRect;
        CRect area;
        EXPECT_EQ(&host.strip, popup->GetParentButtonRect(area)) << "case " << i;
        EXPECT_TRUE(c.expected == area) << "case " << i << ": " << area.left << "," << area.top << " " << area.Width()
                                        << "x" << area.Height();
    }
    button->rect = whole;
    button->menuRect.SetRectEmpty();
}

namespace {

// A ribbon button with an edit text of its own.
class TextRibbonButton : public CLxRibbonButton {
public:
    TextRibbonButton() : CLxRibbonButton(0x9802, L"Find", 0, 0) {}
    void GetEditText(CString& out) override { out = text; }
    void SetEditText(const CString& in) override { text = in; }
    CString text = L"before";
};

} // namespace

// The ribbon button's close object, a class of its own a library user can make: the area it gives is the button's
// rectangle, or its menu part while it has none; the text is the button's edit text; with no button it does nothing.
TEST_F(PopupDialogTest, TheRibbonButtonsCloseObjectGivesItsAreaAndTextAndDoesNothingWithoutAButton)
{
    CLxParentRibbonButtonPtr link(button);
    CRect area;
    EXPECT_EQ(&host.strip, link.GetParentArea(area));
    EXPECT_EQ(button->rect, area);
    const CRect kept = button->rect;
    button->rect.SetRectEmpty();
    button->menuRect = CRect(5, 6, 25, 30);
    link.GetParentArea(area);
    EXPECT_EQ(CRect(5, 6, 25, 30), area) << "its menu part while the button has no rectangle";
    button->rect = kept;

    TextRibbonButton texts;
    CLxParentRibbonButtonPtr textLink(&texts);
    CString read;
    textLink.GetParentText(read);
    EXPECT_STREQ(L"before", read);
    textLink.SetParentText(L"after");
    EXPECT_STREQ(L"after", texts.text);

    CLxParentRibbonButtonPtr none(nullptr);
    area.SetRect(1, 2, 3, 4);
    EXPECT_EQ(nullptr, none.GetParentArea(area));
    EXPECT_EQ(CRect(1, 2, 3, 4), area);
    none.GetParentText(read);
    none.SetParentText(L"x");
    none.OnDestroyPopupDialog();
    none.OnClosePopupDialog(L"x", TRUE, 0);
}
