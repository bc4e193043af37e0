// Combo box buttons on two real bars of a frame: the item list, clicks, typing, the list, Enter and Escape,
// copies of the command kept in step, the archive record and the drawing in both looks.
#include "ToolbarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"

#include <algorithm>
#include <utility>

namespace {

const UINT kComboCommand = 0x7301;

void FillComboItems(CLxToolbarComboBoxButton& button)
{
    for (LPCTSTR text : {L"Alpha", L"Beta", L"Gamma", L"Delta"})
        button.AddItem(text, wcslen(text));
}

// A frame that records the commands its bars post.
class ComboFrame : public ToolbarFrame
{
public:
    std::vector<std::pair<UINT, UINT>> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) != kComboCommand)
            return ToolbarFrame::OnCommand(wParam, lParam);
        // The edit part's own EN_ notifications pass through the bar to the frame too; the command target
        // acts on the command (code 0) and the combo's CBN_ codes.
        if (HIWORD(wParam) < EN_SETFOCUS)
            commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    // The bar's idle update disables buttons whose command has no handler.
    afx_msg void OnUpdateCombo(CCmdUI* ui) { ui->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ComboFrame, ToolbarFrame)
    ON_UPDATE_COMMAND_UI(kComboCommand, OnUpdateCombo)
END_MESSAGE_MAP()

class ToolbarComboBoxButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFlat = CLxToolbarComboBoxButton::FlatLook;
        ResetToolBarStatics();
        ASSERT_TRUE(frame.CreateFrame());
        frame.SetWindowPos(nullptr, 60, 60, 640, 400, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        frame.SetForegroundWindow();
        frame.SetFocus();
        ASSERT_TRUE(CreateBar(top, 0xE801, 0));
        ASSERT_TRUE(CreateBar(bottom, 0xE802, 60));
        PumpAppMessages(60);
    }
    void TearDown() override
    {
        for (CLxToolBar* bar : {&top, &bottom}) {
            if (bar->GetSafeHwnd() != nullptr)
                bar->DestroyWindow();
        }
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        PumpAppMessages(20);
        CLxToolbarComboBoxButton::FlatLook = savedFlat;
        ResetToolBarStatics();
    }

    BOOL CreateBar(CLxToolBar& bar, UINT id, int y)
    {
        if (!bar.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1), id))
            return FALSE;
        CLxToolbarComboBoxButton button(kComboCommand, -1, CBS_DROPDOWN, 160);
        FillComboItems(button);
        button.SelectItem(-1, FALSE);
        if (bar.InsertButtonCopy(button) < 0)
            return FALSE;
        const CSize size = bar.CalcLayout(0x02);
        bar.SetWindowPos(nullptr, 0, y, size.cx + 20, std::max<int>(size.cy, 30), SWP_NOZORDER | SWP_NOACTIVATE);
        bar.AdjustLocations();
        bar.UpdateWindow();
        return TRUE;
    }

    static CLxToolbarComboBoxButton* Combo(const CLxToolBar& bar)
    {
        return static_cast<CLxToolbarComboBoxButton*>(bar.GetButton(0));
    }

    static void ClickAt(CWnd& window, CPoint client)
    {
        window.ClientToScreen(&client);
        ::SetCursorPos(client.x, client.y);
        PumpAppMessages(30);
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
        PumpAppMessages(80);
    }
    static void Press(WORD key)
    {
        INPUT inputs[2] = {KeyInput(key, FALSE), KeyInput(key, TRUE)};
        ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
        PumpAppMessages(60);
    }
    static void Type(LPCWSTR text)
    {
        for (; *text != 0; ++text)
            Press(static_cast<WORD>(::VkKeyScanW(*text) & 0xFF));
    }
    static CString WindowText(CWnd* window)
    {
        CString text;
        window->GetWindowText(text);
        return text;
    }
    // A click on the drawn drop button (the edit part covers the rest of the combo).
    void ClickCombo(CLxToolBar& bar) { ClickAt(bar, Combo(bar)->GetDropButtonRect().CenterPoint()); }

    BOOL savedFlat = TRUE;
    ComboFrame frame;
    CLxToolBar top;
    CLxToolBar bottom;
};

} // namespace

TEST(ToolbarComboBoxItems, ListKeepsOneCopyPerTextAndSortsByCodeUnits)
{
    CLxToolbarComboBoxButton button(kComboCommand, -1, CBS_DROPDOWNLIST, 0);
    EXPECT_EQ(150, button.GetWidth());
    EXPECT_EQ(0, button.AddItem(L"beta", 1));
    EXPECT_EQ(CString(L"beta"), button.GetText()) << "the first item becomes the text";
    struct Case
    {
        LPCTSTR text;
        BOOL sorted;
        int result;
    };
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
    EXPECT_EQ(1u, button.GetItemData(2));

    EXPECT_TRUE(button.SelectItem(-5, FALSE));
    EXPECT_EQ(-1, button.GetCurSel());
    EXPECT_TRUE(button.SelectItem(3, FALSE));
    EXPECT_FALSE(button.SelectItem(4, FALSE));
    EXPECT_EQ(3, button.GetCurSel());
    EXPECT_EQ(nullptr, button.GetItem(9));
    EXPECT_EQ(0u, button.GetItemData(9));
}

TEST(ToolbarComboBoxItems, ArchiveRecordReadsBackByteForByte)
{
    CLxToolbarComboBoxButton button(kComboCommand, 2, CBS_DROPDOWN, 123);
    FillComboItems(button);
    button.SelectItem(2, FALSE);
    button.SetPrompt(L"Find", RGB(1, 2, 3));
    auto write = [](CLxToolbarComboBoxButton& source) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.Serialize(ar);
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    const std::vector<BYTE> first = write(button);
    CMemFile file(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
    CLxToolbarComboBoxButton copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(first, write(copy));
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
    top.ScreenToClient(editRect);
    CRect client;
    top.GetClientRect(client);
    const CRect comboRect = button->GetComboRect();
    CRect inside;
    inside.IntersectRect(client, comboRect);
    EXPECT_EQ(comboRect, inside) << "the drawn combo lies inside the bar";
    inside.IntersectRect(comboRect, editRect);
    EXPECT_EQ(editRect, inside) << "the edit lies inside the drawn combo";
    EXPECT_LE(editRect.right, button->GetDropButtonRect().left) << "and left of the drop button";
    EXPECT_TRUE(top.GetButton(0)->IsOwnerOf(edit->GetSafeHwnd()));
}

TEST_F(ToolbarComboBoxButtonTest, ClickDropsTheListAndArrowAndEnterChooseAnItemOnBothBars)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetForegroundWindow());
    EXPECT_EQ(button->GetEditCtrl()->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(button->GetComboBox()->GetDroppedState());
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    PumpAppMessages(40);
    EXPECT_FALSE(button->GetComboBox()->GetDroppedState());
    EXPECT_EQ(1, button->GetCurSel());
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(button->GetText()));
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    EXPECT_EQ(1, Combo(bottom)->GetCurSel()) << "the copy on the other bar follows";
    EXPECT_STREQ(L"Beta", static_cast<LPCWSTR>(WindowText(Combo(bottom)->GetEditCtrl())));
    ASSERT_FALSE(frame.commands.empty());
    EXPECT_EQ((std::pair<UINT, UINT>(kComboCommand, CBN_SELENDOK)), frame.commands.back());
}

TEST_F(ToolbarComboBoxButtonTest, TypingIsSharedAndEnterWithAClosedListPostsOneCommand)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    Press(VK_ESCAPE);
    button->GetEditCtrl()->SetFocus();
    button->GetEditCtrl()->SetWindowText(L"");
    PumpAppMessages(20);
    frame.commands.clear();
    Type(L"gam");
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(Combo(bottom)->GetText())) << "the copy holds the typed text";
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(WindowText(Combo(bottom)->GetComboBox())));
    EXPECT_TRUE(frame.commands.empty()) << "typing posts no command";
    Press(VK_RETURN);
    PumpAppMessages(40);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ((std::pair<UINT, UINT>(kComboCommand, 0)), frame.commands.front());
    EXPECT_STREQ(L"gam", static_cast<LPCWSTR>(button->GetText()));
}

TEST_F(ToolbarComboBoxButtonTest, EscapeClosesTheListAndGivesTheFocusToTheFrame)
{
    CLxToolbarComboBoxButton* button = Combo(top);
    ClickCombo(top);
    ASSERT_TRUE(button->GetComboBox()->GetDroppedState());
    Press(VK_ESCAPE);
    EXPECT_FALSE(button->GetComboBox()->GetDroppedState());
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(0, std::count(frame.commands.begin(), frame.commands.end(), std::pair<UINT, UINT>(kComboCommand, 0)));
}

TEST_F(ToolbarComboBoxButtonTest, SavedBarRestoresItemsSelectionAndText)
{
    StateRegistryArea area(L"LxComboButtonState");
    Combo(top)->AddItem(L"Epsilon", 9);
    Combo(top)->SelectItem(4, TRUE);
    ASSERT_TRUE(top.SaveState(area.Profile()));
    CLxToolBar restored;
    ASSERT_TRUE(restored.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000 | 0x0F00, CRect(1, 1, 1, 1),
                                     0xE801));
    ASSERT_TRUE(restored.LoadState(area.Profile()));
    ASSERT_EQ(1, restored.GetCount());
    ASSERT_TRUE(restored.GetButton(0)->IsKindOf(RUNTIME_CLASS(CLxToolbarComboBoxButton)));
    CLxToolbarComboBoxButton* button = Combo(restored);
    EXPECT_EQ(5, button->GetCount());
    EXPECT_EQ(4, button->GetCurSel());
    EXPECT_EQ(9u, button->GetItemData(4));
    ASSERT_NE(nullptr, button->GetComboBox());
    EXPECT_STREQ(L"Epsilon", static_cast<LPCWSTR>(WindowText(button->GetEditCtrl())));
    restored.DestroyWindow();
}

TEST_F(ToolbarComboBoxButtonTest, FlatLookDrawsFrameFieldAndDropButtonAndGreysWhenDisabled)
{
    InstallToolbarPalette();
    CLxToolbarComboBoxButton* button = Combo(top);
    CRect client;
    top.GetClientRect(client);
    const CRect drop = button->GetDropButtonRect();
    ASSERT_FALSE(drop.IsRectEmpty());
    struct Case
    {
        BOOL disabled;
        COLORREF field;
        const char* name;
    };
    const Case cases[] = {{FALSE, g_globalUiData.windowColor, "combo_button_flat"},
                          {TRUE, ToolbarPalette::btnFace, "combo_button_flat_disabled"}};
    for (const Case& c : cases) {
        button->SetStyle(c.disabled ? (button->m_nStyle | kButtonDisabled) : (button->m_nStyle & ~kButtonDisabled));
        TestSurface surface(client.Width(), client.Height());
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
                dark += GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 140 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 3) << c.name;
        EXPECT_LT(dark, drop.Width() * drop.Height() / 2) << c.name;
    }
}

TEST_F(ToolbarComboBoxButtonTest, StandardLookShowsTheRealComboAndNoSeparateEdit)
{
    CLxToolbarComboBoxButton::FlatLook = FALSE;
    CLxToolBar standard;
    ASSERT_TRUE(CreateBar(standard, 0xE803, 120));
    CLxToolbarComboBoxButton* button = Combo(standard);
    ASSERT_NE(nullptr, button->GetComboBox());
    EXPECT_EQ(nullptr, button->GetEditCtrl());
    EXPECT_TRUE(button->GetComboBox()->IsWindowVisible());
    EXPECT_TRUE(button->GetDropButtonRect().IsRectEmpty());
    CRect comboRect;
    button->GetComboBox()->GetWindowRect(comboRect);
    standard.ScreenToClient(comboRect);
    CRect client;
    standard.GetClientRect(client);
    CRect inside;
    inside.IntersectRect(client, comboRect);
    EXPECT_EQ(comboRect.left, inside.left);
    EXPECT_EQ(comboRect.right, inside.right);
    standard.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    TestSurface surface(client.Width(), client.Height());
    standard.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    // The real combo paints itself over the bar.
    surface.Dc().SetViewportOrg(comboRect.left, comboRect.top);
    button->GetComboBox()->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()),
                                       PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    surface.Dc().SetViewportOrg(0, 0);
    surface.SavePng("combo_button_standard");
    // A choice in the real combo reaches the copy in the flat look on the other bar.
    button->GetComboBox()->SetCurSel(2);
    standard.SendMessage(WM_COMMAND, MAKEWPARAM(kComboCommand, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(button->GetComboBox()->GetSafeHwnd()));
    EXPECT_EQ(2, Combo(top)->GetCurSel());
    EXPECT_STREQ(L"Gamma", static_cast<LPCWSTR>(WindowText(Combo(top)->GetEditCtrl())));
    standard.DestroyWindow();
}
