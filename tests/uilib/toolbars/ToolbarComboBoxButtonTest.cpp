// Combo box buttons on two real bars of a frame: the item list, clicks, typing, the list, Enter and Escape,
// copies of the command kept in step, the archive record and the drawing in both looks.
#include "HostedButtonFixture.h"
#include "DlgPopupMenuTestResource.h"

#include "tests/TestSurface.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Every button made with this command counts as a copy of the same control. That is how a choice
// or typed text on one bar reaches the combo on the other.
const UINT kComboCommand = 0x7301;

// Stores each text's length as its item data, so Alpha, Gamma and Delta carry 5 and Beta carries
// 4. The archive test relies on this when it expects 5 at index 3.
void FillComboItems(CLxToolbarComboBoxButton& button)
{
    for (LPCTSTR text : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
        button.AddItem(text, wcslen(text));
}

// A copy of the combo of the tests, filled, with nothing selected.
const CLxToolbarComboBoxButton& ComboPrototype()
{
    // Built on the first call and shared by later ones, so the reference handed to the fixture's
    // base stays valid for the whole run.
    static CLxToolbarComboBoxButton prototype(kComboCommand, -1, CBS_DROPDOWN, 160);
    // The count guard makes the filling happen once, however many fixtures ask for the prototype.
    if (prototype.GetCount() == 0) {
        FillComboItems(prototype);
        // Adding the first item also makes it the button's text. Selecting -1 undoes that, so each
        // test starts with an empty edit and no current item.
        prototype.SelectItem(-1, FALSE);
    }
    return prototype;
}

class ToolbarComboBoxButtonTest : public HostedButtonTest {
protected:
    ToolbarComboBoxButtonTest() : HostedButtonTest(kComboCommand, ComboPrototype()) {}
    void SetUp() override
    {
        // The look is a static shared by all combo buttons. It is saved before the base sets up,
        // and put back only after the base has torn down, so a test that switches it cannot change
        // the look of the next one.
        savedFlat = CLxToolbarComboBoxButton::FlatLook;
        HostedButtonTest::SetUp();
    }
    void TearDown() override
    {
        HostedButtonTest::TearDown();
        CLxToolbarComboBoxButton::FlatLook = savedFlat;
    }
    // The cast is unchecked: the bar must hold a combo box button at index 0. A test that loads
    // its bar from saved state checks the runtime class before calling this.
    static CLxToolbarComboBoxButton* Combo(const CLxToolBar& bar)
    {
        return static_cast<CLxToolbarComboBoxButton*>(bar.GetButton(0));
    }
    // A click on the drawn drop button (the edit part covers the rest of the combo).
    void ClickCombo(CLxToolBar& bar) { ClickAt(bar, Combo(bar)->GetDropButtonRect().CenterPoint()); }
    // Counts only the entries with code 0, the command itself. Notification codes such as
    // CBN_SELENDOK land in the same list and are left out.
    size_t PostedCommands() const { return static_cast<size_t>(std::count(posted.begin(), posted.end(), 0u)); }

    BOOL savedFlat = TRUE;
};

} // namespace

// Texts are compared without case when looking for a duplicate but ordered by code unit when
// sorted. The expected results follow from the two rules together.
TEST(ToolbarComboBoxItems, ListKeepsOneCopyPerTextAndSortsByCodeUnits)
{
    CLxToolbarComboBoxButton button(kComboCommand, -1, CBS_DROPDOWNLIST, 0);
    // A width of 0 given to the constructor yields the default of 150.
    EXPECT_EQ(150, button.GetWidth());
    EXPECT_EQ(0, button.AddItem(L"beta", 1));
    EXPECT_EQ(CString(L"beta"), button.GetText()) << "the first item becomes the text";
    struct Case {
        LPCTSTR text;
        BOOL sorted;
        int result;
    };
    // From [beta], BETA finds the existing item at 0. Alpha sorts to 0, giving [Alpha, beta]. For
    // alpha the result is 1, the place it would sort to between Alpha and beta, yet nothing is
    // inserted because Alpha already matches. Then gamma goes to 2, and Zed to 1 because capital Z
    // sorts before small b.
    const Case cases[] = {
        {L"BETA", FALSE, 0}, {L"Alpha", TRUE, 0}, {L"alpha", TRUE, 1}, {L"gamma", TRUE, 2}, {L"Zed", TRUE, 1},
    };
    for (const Case& c : cases) {
        const int result = c.sorted ? button.AddSortedItem(c.text, 7) : button.AddItem(c.text, 7);
        EXPECT_EQ(c.result, result) << CStringA(c.text).GetString();
    }
    const LPCTSTR order[] = {L"Alpha", L"Zed", L"beta", L"gamma"};
    ASSERT_EQ(4, button.GetCount());
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(CString(order[index]), CString(button.GetItem(index)));
    EXPECT_EQ(2, button.FindItem(L"BeTa"));
    // The data is still the 1 given first: adding BETA with 7 found the old item and left its data
    // alone.
    EXPECT_EQ(1u, button.GetItemData(2));

    // An index below -1 is accepted and clears the selection, just as -1 does.
    EXPECT_TRUE(button.SelectItem(-5, FALSE));
    EXPECT_EQ(-1, button.GetCurSel());
    EXPECT_TRUE(button.SelectItem(3, FALSE));
    // Index 4 is one past the last of the four items. It is refused, and the earlier selection of
    // 3 stays.
    EXPECT_FALSE(button.SelectItem(4, FALSE));
    EXPECT_EQ(3, button.GetCurSel());
    // Reading past the end gives a null text and zero data instead of failing.
    EXPECT_EQ(nullptr, button.GetItem(9));
    EXPECT_EQ(0u, button.GetItemData(9));
}

TEST(ToolbarComboBoxItems, ArchiveRecordReadsBackByteForByte)
{
    CLxToolbarComboBoxButton button(kComboCommand, 2, CBS_DROPDOWN, 123);
    FillComboItems(button);
    button.SelectItem(2, FALSE);
    button.SetPrompt(L"Find", RGB(1, 2, 3));
    const std::vector<BYTE> first = ArchiveRecord(button);
    // Starts from a default-constructed button, so the command, width, items and prompt checked
    // below can only have come from the record.
    CLxToolbarComboBoxButton copy;
    ReadArchiveRecord(copy, first);
    // Writing the copy out again and comparing the bytes also covers stored fields that have no
    // check of their own below.
    EXPECT_EQ(first, ArchiveRecord(copy));
    EXPECT_EQ(4, copy.GetCount());
    EXPECT_EQ(2, copy.GetCurSel());
    EXPECT_EQ(123, copy.GetWidth());
    EXPECT_STREQ(L"Find", static_cast<LPCWSTR>(copy.GetPrompt()));
    EXPECT_EQ(RGB(1, 2, 3), copy.GetPromptColor());
    EXPECT_EQ(5u, copy.GetItemData(3));
}

TEST_F(ToolbarComboBoxButtonTest, ButtonOnABarGetsAFilledHiddenComboAndAVisibleEditOverTheDrawnCombo)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    CComboBox* combo = button->GetComboBox();
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(4, combo->GetCount());
    EXPECT_FALSE(combo->IsWindowVisible()) << "the flat look draws the combo itself";
    CEdit* edit = button->GetEditCtrl();
    ASSERT_NE(nullptr, edit);
    EXPECT_TRUE(edit->IsWindowVisible());
    CRect editRect;
    edit->GetWindowRect(editRect);
    // The edit reports its position in screen coordinates, while the combo and drop button
    // rectangles are in the bar's client coordinates. They can be compared only after this
    // conversion.
    top.ScreenToClient(editRect);
    CRect client;
    top.GetClientRect(client);
    const CRect comboRect = button->GetComboRect();
    CRect inside;
    inside.IntersectRect(client, comboRect);
    // An intersection equal to one of its operands means that rectangle lies wholly inside the
    // other. The same test is used for the edit below.
    EXPECT_EQ(comboRect, inside) << "the drawn combo lies inside the bar";
    inside.IntersectRect(comboRect, editRect);
    EXPECT_EQ(editRect, inside) << "the edit lies inside the drawn combo";
    EXPECT_LE(editRect.right, button->GetDropButtonRect().left) << "and left of the drop button";
    // Placed from the button's rectangle (the drawn combo and a pixel on each side).
    const CRect buttonRect = top.GetButton(0)->m_rect;
    EXPECT_EQ(comboRect.left - 1, buttonRect.left);
    EXPECT_EQ(comboRect.right + 1, buttonRect.right);
    // The edit starts 4 pixels in and 3 down, and is 8 narrower than the button without its drop
    // part. With a button 160 wide and a drop button 20 wide it would be 132 wide, ending 24
    // pixels before the button's right edge.
    EXPECT_EQ(CRect(CPoint(buttonRect.left + 4, buttonRect.top + 3),
                    CSize(buttonRect.Width() - button->GetDropButtonRect().Width() - 8, comboRect.Height() - 6)),
              editRect);
    // The edit is a window of its own, so the button has to recognise its handle as well as the
    // combo's.
    EXPECT_TRUE(top.GetButton(0)->IsOwnerOf(edit->GetSafeHwnd()));
}

TEST_F(ToolbarComboBoxButtonTest, ClickDropsTheListAndArrowAndEnterChooseAnItemOnBothBars)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetForegroundWindow());
    // The keyboard focus is in the separate edit even while the hidden combo's list is down, so
    // the keys pressed below arrive there first.
    EXPECT_EQ(button->GetEditCtrl()->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(button->GetComboBox()->GetDroppedState());
    // Nothing is selected at the start, so the first Down reaches Alpha at 0 and the second Beta
    // at 1.
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(button->GetComboBox()->GetDroppedState());
    EXPECT_EQ(1, button->GetCurSel());
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(button->GetText()));
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    EXPECT_EQ(1, Combo(bottom)->GetCurSel()) << "the copy on the other bar follows";
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(WindowText(Combo(bottom)->GetEditCtrl())));
    // Must be a fatal check, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(static_cast<UINT>(CBN_SELENDOK), posted.back());
}

TEST_F(ToolbarComboBoxButtonTest, TypingIsSharedAndEnterWithAClosedListPostsOneCommand)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    // The click opened the list. Escape closes it, because Enter with an open list would choose an
    // item instead of posting the command, and it also moves the focus to the frame, so the edit
    // has to take it back.
    Press(VK_ESCAPE);
    button->GetEditCtrl()->SetFocus();
    button->GetEditCtrl()->SetWindowText(L"");
    // Clearing the edit can itself cause notifications. They are pumped through first and then
    // dropped, so the counts below start with the typing.
    Pump(20);
    posted.clear();
    Type(L"gam");
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(Combo(bottom)->GetText())) << "the copy holds the typed text";
    // The hidden combo window of the copy has to hold the text too, not just the button's own
    // string.
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(WindowText(Combo(bottom)->GetComboBox())));
    EXPECT_EQ(0u, PostedCommands()) << "typing posts no command";
    Press(VK_RETURN);
    EXPECT_EQ(1u, PostedCommands());
    // Enter keeps the text as typed: "gam" is not completed to Gamma.
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(button->GetText()));
}

TEST_F(ToolbarComboBoxButtonTest, EscapeClosesTheListAndGivesTheFocusToTheFrame)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    // Without an open list the later check that it closed would pass for nothing.
    ASSERT_TRUE(button->GetComboBox()->GetDroppedState());
    Press(VK_ESCAPE);
    EXPECT_FALSE(button->GetComboBox()->GetDroppedState());
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(0u, PostedCommands());
}

TEST_F(ToolbarComboBoxButtonTest, SavedBarRestoresItemsSelectionAndText)
{
    // Gives the test a registry key of its own, which the destructor deletes when the test ends,
    // also after a failed assertion.
    StateRegistryArea area(L"LxComboButtonState");
    // The fifth item is not in the prototype, so finding it at index 4 with data 9 proves that the
    // items came from the saved state.
    Combo(top)->AddItem(L"Epsilon", 9);
    Combo(top)->SelectItem(4, TRUE);
    ASSERT_TRUE(top.SaveState(area.Profile()));
    CLxToolBar restored;
    ASSERT_TRUE(
        restored.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE801));
    ASSERT_TRUE(restored.LoadState(area.Profile()));
    ASSERT_EQ(1, restored.GetCount());
    // Checked before the unchecked cast in Combo, because the load decides which class of button
    // was made.
    ASSERT_TRUE(restored.GetButton(0)->IsKindOf(RUNTIME_CLASS(CLxToolbarComboBoxButton)));
    CLxToolbarComboBoxButton* button = Combo(restored);
    EXPECT_EQ(5, button->GetCount());
    EXPECT_EQ(4, button->GetCurSel());
    EXPECT_EQ(9u, button->GetItemData(4));
    ASSERT_NE(nullptr, button->GetComboBox());
    EXPECT_STREQ(L"Epsilon", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    // Destroyed here because the bar is a local object whose window is a child of the frame.
    restored.DestroyWindow();
}

// Ends a system menu's modal loop, should one have opened.
void CALLBACK EndSystemMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

TEST_F(ToolbarComboBoxButtonTest, WithAContextMenuManagerTheEditPartsMenuOpensAsALibraryMenuOwnedByTheBar)
{
    // The manager must live through the whole test, as the menu opened below depends on it.
    CLxContextMenuManager manager;
    CLxToolbarComboBoxButton* button = Combo(top);
    button->SetContextMenuId(IDR_CONTEXT_LIST);
    CEdit* edit = button->GetEditCtrl();
    ASSERT_NE(nullptr, edit);
    CRect rect;
    edit->GetWindowRect(rect);
    // If a system menu opened instead, its modal loop would hold up the SendMessage below. After
    // half a second the timer ends that menu, so the test fails on its checks and does not hang.
    // With no window given, the returned value is the timer's id and is needed to kill it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 500, EndSystemMenu);
    // The position is packed in screen coordinates, as WM_CONTEXTMENU expects, so the window
    // rectangle is used without conversion.
    edit->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()),
                      MAKELPARAM(rect.left + 4, rect.bottom));
    ::KillTimer(nullptr, timer);
    Pump(40);
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* items = menu->GetMenuBar();
    ASSERT_EQ(4, items->GetCount());
    EXPECT_EQ(static_cast<UINT>(ID_CONTEXT_OPEN), items->GetButton(0)->m_nID);
    // The owner is the bar, although the message was sent to the edit.
    EXPECT_EQ(static_cast<CWnd*>(&top), items->GetOwner());
    menu->SendMessage(WM_CLOSE);
    Pump(40);
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
}

TEST_F(ToolbarComboBoxButtonTest, FlatLookDrawsFrameFieldAndDropButtonAndGreysWhenDisabled)
{
    // Fixed, known colours let the pixels below be compared with exact values, whatever the system
    // theme is.
    InstallToolbarPalette();
    CLxToolbarComboBoxButton* button = Combo(top);
    CRect client;
    top.GetClientRect(client);
    const CRect drop = button->GetDropButtonRect();
    ASSERT_FALSE(drop.IsRectEmpty());
    struct Case {
        BOOL disabled;
        COLORREF field;
        const char* name;
    };
    // An enabled field is filled with the window colour and a disabled one with the button face.
    const Case cases[] = {{FALSE, g_globalUiData.windowColor, "combo_button_flat"},
                          {TRUE, ToolbarPalette::btnFace, "combo_button_flat_disabled"}};
    for (const Case& c : cases) {
        // Changes only the disabled bit and keeps the other style bits of the button.
        button->SetStyle(c.disabled ? (button->m_nStyle | kButtonDisabled) : (button->m_nStyle & ~kButtonDisabled));
        TestSurface surface(client.Width(), client.Height());
        // Only the bar's own drawing is wanted, so PRF_CHILDREN is not passed.
        top.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
        surface.SavePng(c.name);
        // The field shows left of the edit part, inside the frame.
        const CRect comboRect = button->GetComboRect();
        EXPECT_EQ(c.field, surface.Color(comboRect.left + 3, comboRect.CenterPoint().y)) << c.name;
        // The drop button: the bar face around a dark arrow in its middle.
        EXPECT_GT(surface.CountColor(drop, ToolbarPalette::barFace), drop.Width() * drop.Height() / 3) << c.name;
        int dark = 0;
        for (int y = drop.top; y < drop.bottom; ++y) {
            for (int x = drop.left; x < drop.right; ++x) {
                const COLORREF color = surface.Color(x, y);
                // Dark means a channel average below 140, that is a sum below 420. A grey of 100
                // sums to 300 and counts, while a grey of 200 sums to 600 and does not.
                dark += GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 140 ? 1 : 0;
            }
        }
        // More than 3 dark pixels rule out a missing arrow, and less than half the area rules out
        // a button filled with dark colour.
        EXPECT_GT(dark, 3) << c.name;
        EXPECT_LT(dark, drop.Width() * drop.Height() / 2) << c.name;
    }
}

namespace {

// A look that notes the flags its combo text colour is asked with: disabled, dropped, highlighted.
class FlagNotingComboLook : public CLxVisualManager {
    // The look is installed by its runtime class, and the manager object is then created from it,
    // which needs dynamic creation.
    DECLARE_DYNCREATE(FlagNotingComboLook)
public:
    COLORREF GetComboBoxTextColor(CLxToolbarComboBoxButton*, BOOL disabled, BOOL dropped, BOOL highlighted) override
    {
        asked.push_back({disabled, dropped, highlighted});
        return RGB(0, 0, 0);
    }
    // Static because the test passes only the class and never holds the object that is asked. It
    // has to be cleared before each drawing.
    static std::vector<std::array<BOOL, 3>> asked;
};
IMPLEMENT_DYNCREATE(FlagNotingComboLook, CLxVisualManager)
std::vector<std::array<BOOL, 3>> FlagNotingComboLook::asked;

} // namespace

// A flat drop-down list draws its text in the colour the look gives for its state, each flag in its own place.
TEST_F(ToolbarComboBoxButtonTest, AFlatDropDownListAsksItsTextColourWithEachFlagInItsPlace)
{
    // Restores the look in its destructor, so it also happens when an ASSERT leaves the test
    // early. The old value is captured when the object is made, so it must be declared before the
    // static is changed. FlatLook is left to the fixture's TearDown.
    struct LookReset {
        BOOL ownerDrawn = CLxToolbarComboBoxButton::OwnerDrawnCombos;
        ~LookReset()
        {
            CLxVisualManager::SetDefaultManager(nullptr);
            CLxToolbarComboBoxButton::OwnerDrawnCombos = ownerDrawn;
        }
    } reset;
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(FlagNotingComboLook));
    CLxToolbarComboBoxButton::FlatLook = TRUE;
    // The list draws its own text only when its window does not draw its items.
    CLxToolbarComboBoxButton::OwnerDrawnCombos = FALSE;
    CLxToolbarComboBoxButton prototype(kComboCommand, -1, CBS_DROPDOWNLIST, 160);
    FillComboItems(prototype);
    CLxToolBar listBar;
    ASSERT_TRUE(
        listBar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), 0xE803));
    // A drop-down list has no edit part, so the fixture's two bars cannot serve here and a third
    // one takes a copy of this prototype.
    ASSERT_GE(listBar.InsertButtonCopy(prototype), 0);
    const CSize size = listBar.CalcLayout(0x02);
    listBar.SetWindowPos(nullptr, 0, 120, size.cx + 20, std::max<int>(size.cy, 30), SWP_NOZORDER | SWP_NOACTIVATE);
    listBar.AdjustLocations();
    Pump(60);
    CLxToolbarComboBoxButton* button = Combo(listBar);
    ASSERT_NE(nullptr, button->GetComboBox()->GetSafeHwnd());
    ASSERT_EQ(nullptr, button->GetEditCtrl());
    ASSERT_TRUE(button->SelectItem(1, FALSE));
    // The colour is asked for when text is drawn, so an empty text could leave nothing to check.
    ASSERT_FALSE(button->GetText().IsEmpty());
    // Neither dropped nor hot: the state of the button itself then gives no reason for a set flag,
    // and highlighted can come only from the argument of Draw.
    ASSERT_FALSE(button->GetComboBox()->GetDroppedState());
    ASSERT_FALSE(button->IsHot());
    const CRect rect = button->m_rect;
    // With disabled and dropped both false, a true highlighted flag passed in the wrong position
    // would show up in one of their places.
    for (BOOL highlighted : {TRUE, FALSE}) {
        SCOPED_TRACE(highlighted ? "highlighted" : "plain");
        FlagNotingComboLook::asked.clear();
        // The button is drawn at its own position in the bar, so the surface must reach past its
        // right and bottom edges, not merely match its size.
        TestSurface surface(rect.right + 4, rect.bottom + 4);
        button->Draw(&surface.Dc(), rect, nullptr, TRUE, FALSE, highlighted, TRUE, TRUE);
        ASSERT_EQ(1u, FlagNotingComboLook::asked.size());
        EXPECT_FALSE(FlagNotingComboLook::asked[0][0]) << "disabled";
        EXPECT_FALSE(FlagNotingComboLook::asked[0][1]) << "dropped";
        EXPECT_EQ(highlighted, FlagNotingComboLook::asked[0][2]) << "highlighted";
    }
    listBar.DestroyWindow();
}

// The empty, unfocused edit part shows the prompt inside a one-pixel margin on the combo's background, in the
// prompt colour, left-aligned and cut at the edge rather than shortened with an ellipsis.
TEST_F(ToolbarComboBoxButtonTest, TheEditPartDrawsThePromptInsideAOnePixelMarginOnTheCombosBackground)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    const COLORREF promptColor = RGB(0x20, 0x40, 0xC0);
    const CString prompt = L"Type the name of a mailbox folder to find";
    button->SetPrompt(prompt, promptColor);
    CEdit* edit = button->GetEditCtrl();
    ASSERT_NE(nullptr, edit);
    ASSERT_EQ(0, edit->GetWindowTextLength());
    // The prompt gives way once the edit has the focus, so the focus is moved to the frame first.
    frame.SetFocus();
    ASSERT_NE(edit->GetSafeHwnd(), ::GetFocus());
    CRect client;
    edit->GetClientRect(client);
    // Both surfaces start in a colour the edit does not use. A pixel still showing it afterwards
    // was never painted.
    const COLORREF outside = RGB(255, 0, 255);
    TestSurface drawn(client.Width(), client.Height(), outside);
    edit->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.Dc().GetSafeHdc()), PRF_CLIENT);
    drawn.SavePng("combo_edit_prompt");

    // The expected picture is built with plain GDI calls, using the same font, colours and
    // rectangle, and is compared pixel by pixel.
    TestSurface expected(client.Width(), client.Height(), outside);
    CDC& dc = expected.Dc();
    dc.FillSolidRect(client, g_globalUiData.windowColor);
    CRect text = client;
    text.DeflateRect(1, 1);
    HGDIOBJ oldFont = dc.SelectObject(button->GetFontHandle());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(promptColor);
    dc.DrawText(prompt, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The font belongs to the button, so it is taken out of the device context before the surface
    // goes away.
    dc.SelectObject(oldFont);
    EXPECT_GT(drawn.CountColor(client, promptColor), 0) << "the prompt shows";
    EXPECT_EQ(0, drawn.CountColor(client, outside)) << "the background is filled";
    EXPECT_EQ(0, drawn.CountDifferences(expected));
}

TEST_F(ToolbarComboBoxButtonTest, StandardLookShowsTheRealComboAndNoSeparateEdit)
{
    // Has to be set before the bar is created, since the look decides which child windows the
    // button gets. The fixture's bars were made earlier and keep their separate edits.
    CLxToolbarComboBoxButton::FlatLook = FALSE;
    CLxToolBar standard;
    ASSERT_TRUE(CreateBar(standard, 0xE803, 120));
    CLxToolbarComboBoxButton* button = Combo(standard);
    ASSERT_NE(nullptr, button->GetComboBox());
    EXPECT_EQ(nullptr, button->GetEditCtrl());
    EXPECT_TRUE(button->GetComboBox()->IsWindowVisible());
    // The real combo draws its own arrow, so the button has no drop rectangle to offer.
    EXPECT_TRUE(button->GetDropButtonRect().IsRectEmpty());
    CRect comboRect;
    button->GetComboBox()->GetWindowRect(comboRect);
    standard.ScreenToClient(comboRect);
    CRect client;
    standard.GetClientRect(client);
    CRect inside;
    inside.IntersectRect(client, comboRect);
    // Only the left and right edges are compared; the combo's height is left open.
    EXPECT_EQ(comboRect.left, inside.left);
    EXPECT_EQ(comboRect.right, inside.right);
    standard.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestSurface surface(client.Width(), client.Height());
    standard.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // The real combo paints itself over the bar.
    surface.Dc().SetViewportOrg(comboRect.left, comboRect.top);
    button->GetComboBox()->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()),
                                       PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    // The origin was moved because WM_PRINT draws the combo from its own corner. It goes back
    // before the surface is saved.
    surface.Dc().SetViewportOrg(0, 0);
    surface.SavePng("combo_button_standard");
    // A choice in the real combo reaches the copy in the flat look on the other bar.
    button->GetComboBox()->SetCurSel(2);
    // SetCurSel does not notify the parent, so the message that a user's choice would cause is
    // sent by hand.
    standard.SendMessage(WM_COMMAND, MAKEWPARAM(kComboCommand, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(button->GetComboBox()->GetSafeHwnd()));
    EXPECT_EQ(2, Combo(top)->GetCurSel());
    EXPECT_STREQ(L"Gamma", static_cast<LPCWSTR>(WindowText(Combo(top)->GetEditCtrl())));
    standard.DestroyWindow();
}

TEST_F(ToolbarComboBoxButtonTest, TypedTextSelectsTheMatchFoundFromTwoPastTheCurrentItem)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    // Gives the list a second item starting with "Al", so the result shows where the search began.
    button->AddItem(L"Alps", 4);
    CComboBox* combo = button->GetComboBox();
    ASSERT_EQ(5, combo->GetCount());
    // Alpha, Beta, Gamma, Delta, Alps: the search starts after the item that follows the selection and wraps.
    struct Case {
        int current;
        int expected;
    };
    // From 3 the following item is 4, so the search wraps and meets Alpha at 0. From -1 the
    // following item is 0, so Alpha is passed over and the search runs from Beta on to Alps at 4.
    for (const Case& c : {Case{3, 0}, Case{-1, 4}}) {
        // Sets the selection directly in the combo window, which is where the search takes its
        // starting point.
        combo->SetCurSel(c.current);
        button->GetEditCtrl()->SetWindowText(L"Al");
        EXPECT_EQ(c.expected, combo->GetCurSel()) << c.current;
    }
}
