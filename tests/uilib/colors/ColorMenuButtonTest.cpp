// Colour menu buttons of one command on two real bars of a frame, with a colour bar of the same command: the popup
// opened and used by real clicks and keys, colours kept in step, the other-colour dialog, archives and the stripe.
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "tests/uilib/toolbars/HostedButtonFixture.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/MenuSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <string>

namespace {

// Both toolbar buttons, the standing bars and the torn-off bar carry this one command ID. It is
// what ties them together: a colour chosen in one must reach the others with the same ID.
const UINT kColorCommand = 16516;
// Must stay out of the list in ButtonColors, because the dialog test expects this colour to appear
// in the popup's current-colour cell rather than in a palette cell.
const COLORREF kPicked = RGB(12, 34, 56);

// A colour button whose other-colour dialog answers at once with a known colour.
class ScriptedColorButton : public CLxColorMenuButton {
    DECLARE_DYNCREATE(ScriptedColorButton)
public:
    // The run and the initial colour are recorded before the answer is looked at, so a cancelled
    // dialog counts too. On a cancel, result is left untouched.
    BOOL OpenColorDialog(COLORREF initial, COLORREF& result) override
    {
        ++dialogRuns;
        lastInitial = initial;
        if (!answer)
            return FALSE;
        result = kPicked;
        return TRUE;
    }
    // These are static because the tests read them without holding the button that ran the dialog.
    // They outlive a test, so SetUp resets dialogRuns and answer; lastInitial keeps its old value
    // until the next run.
    static int dialogRuns;
    static COLORREF lastInitial;
    static BOOL answer;
};
IMPLEMENT_DYNCREATE(ScriptedColorButton, CLxColorMenuButton)
int ScriptedColorButton::dialogRuns = 0;
COLORREF ScriptedColorButton::lastInitial = 0;
BOOL ScriptedColorButton::answer = TRUE;

// Filled on the first call and shared afterwards. The order matters, since tests address colours
// by position: red is 0, green 1, blue 2, magenta 5, brown 6.
const CArray<COLORREF, COLORREF>& ButtonColors()
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.GetSize() == 0) {
        const COLORREF list[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),  RGB(255, 255, 0),
                                 RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 64, 0), RGB(64, 64, 64)};
        for (COLORREF c : list)
            colors.Add(c);
    }
    return colors;
}

// The fixture hands this button to its base class as the model for the hosted buttons. Setting the
// fields again on a later call changes nothing, as Copy replaces the array's contents instead of
// appending to them.
const CLxColorMenuButton& ColorPrototype()
{
    static ScriptedColorButton prototype;
    prototype.m_nID = kColorCommand;
    prototype.m_strText = L"Color";
    prototype.colors.Copy(ButtonColors());
    prototype.columns = 4;
    prototype.showAutomatic = TRUE;
    prototype.automaticLabel = L"Auto";
    prototype.showOther = TRUE;
    prototype.otherLabel = L"More...";
    return prototype;
}

class ColorMenuButtonTest : public HostedButtonTest {
protected:
    ColorMenuButtonTest() : HostedButtonTest(kColorCommand, ColorPrototype()) {}
    // The class-wide values are set before the base SetUp runs, so nothing left by an earlier test
    // is in force while the bars are built.
    void SetUp() override
    {
        CLxPopupMenu::AnimationType = 0;
        ScriptedColorButton::dialogRuns = 0;
        ScriptedColorButton::answer = TRUE;
        HostedButtonTest::SetUp();
    }
    // The cast is unchecked: it holds only while the button at index 0 of the bar is a colour menu
    // button.
    static CLxColorMenuButton* Button(const CLxToolBar& bar)
    {
        return static_cast<CLxColorMenuButton*>(bar.GetButton(0));
    }
    // A run of the command can end up in either of two lists: the codes the frame received, or the
    // codes taken from the message queue into posted. Only entries with notification code 0 count,
    // so a command with another code does not raise the result.
    size_t Runs() const
    {
        return static_cast<size_t>(std::count(frame.codes.begin(), frame.codes.end(), 0u)) +
               static_cast<size_t>(std::count(posted.begin(), posted.end(), 0u));
    }
    // Opens the top bar's button's popup with a real click.
    CColorPopup* ClickOpen()
    {
        ClickAt(top, Button(top)->m_rect.CenterPoint());
        // Gives null when no popup opened or when it is of another class, so callers assert on the
        // result before using it.
        return DYNAMIC_DOWNCAST(CColorPopup, Button(top)->GetPopupMenu());
    }
    // A real key press while a popup is open; the pump hands key messages to the open menu as a library frame does.
    void PressInMenu(WORD key)
    {
        // The press and the release go out in one call, so no other input can come between them.
        INPUT inputs[2] = {KeyInput(key, FALSE), KeyInput(key, TRUE)};
        // A failed assertion here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_EQ(2u, ::SendInput(2, inputs, sizeof(INPUT)));
        // A key the menu takes is reported as handled. A WM_COMMAND for the frame is also held
        // back, and its notification code is stored in posted so that Runs still sees it. Other
        // messages, including keys the menu refuses, get false.
        PumpHostMessages(80, [this](const MSG& msg) {
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
                // TranslateMenuKey takes a pointer to a message it may change, while the filter
                // gets a const one, hence the copy.
                MSG copy = msg;
                if (CLxPopupMenu::TranslateMenuKey(&copy))
                    return true;
            }
            if (msg.message != WM_COMMAND || msg.hwnd != frame.GetSafeHwnd())
                return false;
            posted.push_back(HIWORD(msg.wParam));
            return true;
        });
    }
    // The index is a position among all buttons of the popup's bar, not in the palette. The
    // automatic button takes 0, so palette colour n is at n + 1: green, colour 1, is Cell(popup,
    // 2). The other-colour button is 10 and the current-colour cell 11.
    static CLxToolBarColorButton* Cell(CColorPopup* popup, int index)
    {
        return static_cast<CLxToolBarColorButton*>(popup->colorBar.GetButton(index));
    }
};

TEST_F(ColorMenuButtonTest, ClickedCellInThePopup_ReachesBothButtonsTheBarOfTheCommandAndRunsTheCommandOnce)
{
    CLxColorBar standing;
    // A third holder of the command, which is neither a menu button nor inside the popup, so the
    // test also covers a bar that was already standing when the choice is made.
    ASSERT_TRUE(standing.CreateControl(&frame, CRect(300, 100, 420, 220), kColorCommand));
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    // The popup lies below the button, its bar inside it.
    CRect popupRect, barRect, buttonRect = Button(top)->m_rect;
    popup->GetWindowRect(popupRect);
    popup->colorBar.GetWindowRect(barRect);
    top.ClientToScreen(buttonRect);
    // One pixel of overlap with the button's bottom edge is allowed.
    EXPECT_GE(popupRect.top, buttonRect.bottom - 1);
    CRect inside;
    // The intersection equals the bar's own rectangle only if the bar lies wholly within the
    // popup.
    inside.IntersectRect(popupRect, barRect);
    EXPECT_EQ(barRect, inside);
    // Button order: automatic, eight cells, separator, other button, current-colour cell.
    ASSERT_EQ(12, popup->colorBar.GetCount());
    CLxToolBarColorButton* blue = Cell(popup, 3);
    ASSERT_EQ(RGB(0, 0, 255), blue->color);
    ClickAt(popup->colorBar, blue->m_rect.CenterPoint());
    EXPECT_EQ(RGB(0, 0, 255), Button(top)->GetColor());
    EXPECT_EQ(RGB(0, 0, 255), Button(bottom)->GetColor());
    EXPECT_EQ(RGB(0, 0, 255), standing.GetColor());
    EXPECT_EQ(1u, Runs());
    // Choosing a cell closes the popup, so popup and blue must not be used after the click.
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
    standing.DestroyWindow();
}

// A button without colours opens the default palette laid out by its own count, whatever columns the button keeps.
TEST_F(ColorMenuButtonTest, PopupWithoutColours_LaysOutTheDefaultPaletteByItsCount)
{
    // The layout values that follow are all non-zero and differ from the expected result, so a
    // popup that took any of them over from the button would fail the checks below.
    Button(top)->colors.RemoveAll();
    Button(top)->columns = 8;
    Button(top)->rowsWhenDocked = 2;
    Button(top)->columnsWhenDockedVert = 3;
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    Pump(30);
    CLxColorBar& bar = popup->colorBar;
    ASSERT_EQ(20, bar.colors.GetSize()) << "the default palette";
    EXPECT_EQ(0, bar.columns);
    EXPECT_EQ(0, bar.rowsWhenDocked);
    EXPECT_EQ(0, bar.columnsWhenDockedVert);
    // The cells of the first row: sqrt(20) + 1 = 5 of them.
    int firstRowTop = INT_MIN;
    // INT_MIN means that no palette cell has been met yet. The first one met fixes the top of the
    // row, and each cell with exactly that top is counted.
    int firstRow = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i));
        // Only palette cells may count: buttons of other classes, wide rows, document cells and
        // the other-colour cell are left out.
        if (cell == nullptr || cell->IsWideRow() || cell->isDocument || cell->isOtherColorCell)
            continue;
        if (firstRowTop == INT_MIN)
            firstRowTop = cell->m_rect.top;
        if (cell->m_rect.top == firstRowTop)
            ++firstRow;
    }
    // The root of 20 is about 4.47, cut to 4, plus 1 gives 5. The button's own 8 or 3 columns
    // would give another count.
    EXPECT_EQ(5, firstRow);
    // No colour was chosen, so nothing has closed the popup yet.
    popup->DestroyWindow();
}

TEST_F(ColorMenuButtonTest, KeyboardInThePopup_MovesToACellAndEnterChoosesIt)
{
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    // Down from nothing highlights the automatic button, the next Down the first palette cell.
    PressInMenu(VK_DOWN);
    PressInMenu(VK_DOWN);
    // The popup must have survived the two keys before its bar is read through the pointer.
    ASSERT_NE(nullptr, Button(top)->GetPopupMenu());
    EXPECT_EQ(1, popup->colorBar.GetHighlightedIndex());
    // The highlight goes from index 1 to index 2, which is palette colour 1, green; Enter then
    // chooses it.
    PressInMenu(VK_DOWN);
    PressInMenu(VK_RETURN);
    EXPECT_EQ(RGB(0, 255, 0), Button(top)->GetColor());
    EXPECT_EQ(RGB(0, 255, 0), Button(bottom)->GetColor());
    EXPECT_EQ(1u, Runs());
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
}

TEST_F(ColorMenuButtonTest, PressOnOneCellReleaseOnAnother_ChoosesTheSecondAndAutomaticDeliversMinusOne)
{
    // The starting colour differs from both colours chosen below, so neither check can pass on the
    // old value.
    Button(top)->SetColor(RGB(1, 1, 1), TRUE);
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    CLxColorBar& bar = popup->colorBar;
    const CPoint first = Cell(popup, 1)->m_rect.CenterPoint(), second = Cell(popup, 6)->m_rect.CenterPoint();
    // The messages go straight to the bar in its client coordinates, without real mouse input. The
    // press is on cell 1, red, and the release on cell 6, palette colour 5, magenta. The cell
    // under the release decides.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
    Pump(60);
    EXPECT_EQ(RGB(255, 0, 255), Button(bottom)->GetColor());

    // The first choice closed the old popup, so a new one is opened and the pointer replaced.
    popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    ClickAt(popup->colorBar, Cell(popup, 0)->m_rect.CenterPoint());
    // The value -1 stands for the automatic colour; as a COLORREF it has all bits set, so no RGB
    // value can equal it.
    EXPECT_EQ((COLORREF)-1, Button(top)->GetColor());
    EXPECT_EQ((COLORREF)-1, Button(bottom)->GetColor());
    // One run for the magenta cell and one for the automatic button.
    EXPECT_EQ(2u, Runs());
}

TEST_F(ColorMenuButtonTest, OtherColourButton_TakesTheDialogsColourAndACancelChangesNothing)
{
    Button(top)->SetColor(RGB(255, 0, 0), TRUE);
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    ClickAt(popup->colorBar, Cell(popup, 10)->m_rect.CenterPoint());
    EXPECT_EQ(1, ScriptedColorButton::dialogRuns);
    // The dialog starts from the button's current colour, not from a fixed one.
    EXPECT_EQ(RGB(255, 0, 0), ScriptedColorButton::lastInitial);
    EXPECT_EQ(kPicked, Button(top)->GetColor());
    EXPECT_EQ(kPicked, Button(bottom)->GetColor());
    EXPECT_EQ(1u, Runs());

    ScriptedColorButton::answer = FALSE;
    popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    // The colour not in the palette shows in the current-colour cell.
    EXPECT_EQ(kPicked, Cell(popup, 11)->color);
    EXPECT_FALSE(Cell(popup, 11)->m_rect.IsRectEmpty());
    ClickAt(popup->colorBar, Cell(popup, 10)->m_rect.CenterPoint());
    // The dialog did run a second time, yet the colour stays and the command is not sent again.
    // The popup closes all the same.
    EXPECT_EQ(2, ScriptedColorButton::dialogRuns);
    EXPECT_EQ(kPicked, Button(top)->GetColor());
    EXPECT_EQ(1u, Runs());
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
}

TEST_F(ColorMenuButtonTest, StandingBarChoice_MarksTheBarUpdatesTheButtonsAndSendsTheCommand)
{
    CLxColorBar bar;
    ASSERT_TRUE(bar.CreateControl(&frame, CRect(300, 100, 420, 220), kColorCommand));
    bar.colors.RemoveAll();
    bar.colors.Copy(ButtonColors());
    // Rebuild comes first, to make buttons for the new colours, and AdjustLocations then places
    // them. The click below needs the m_rect that this gives.
    bar.Rebuild();
    bar.AdjustLocations();
    // This bar has no automatic button in front, so palette colour 0 is at index 0, not at 1 as in
    // the popup.
    CLxToolBarColorButton* red = static_cast<CLxToolBarColorButton*>(bar.GetButton(0));
    ASSERT_EQ(RGB(255, 0, 0), red->color);
    ClickAt(bar, red->m_rect.CenterPoint());
    EXPECT_TRUE(red->selected);
    EXPECT_EQ(RGB(255, 0, 0), bar.GetColor());
    EXPECT_EQ(RGB(255, 0, 0), Button(top)->GetColor());
    EXPECT_EQ(RGB(255, 0, 0), Button(bottom)->GetColor());
    EXPECT_EQ(1u, Runs());
    bar.DestroyWindow();
}

TEST_F(ColorMenuButtonTest, LoadedButton_KeepsItsSettingsAndTakesTheColourOfItsCommand)
{
    // This green is not in the palette. The TRUE makes it the colour of the whole command, which
    // the loaded button is expected to take up.
    Button(top)->SetColor(RGB(0, 128, 0), TRUE);
    Button(top)->useSystemColorDialog = TRUE;
    const std::vector<BYTE> record = ArchiveRecord(*Button(top));
    CLxColorMenuButton loaded;
    ReadArchiveRecord(loaded, record);
    EXPECT_EQ(kColorCommand, loaded.m_nID);
    EXPECT_EQ(RGB(0, 128, 0), loaded.GetColor());
    ASSERT_EQ(8, static_cast<int>(loaded.colors.GetSize()));
    EXPECT_EQ(RGB(64, 64, 64), loaded.colors[7]);
    EXPECT_EQ(4, loaded.columns);
    // The prototype does not set this field, so the value a button starts with must come through
    // the archive too.
    EXPECT_EQ(-1, loaded.rowsWhenDocked);
    EXPECT_TRUE(loaded.showAutomatic);
    EXPECT_TRUE(loaded.showOther);
    EXPECT_FALSE(loaded.showDocumentColors);
    EXPECT_EQ(CString(L"Auto"), loaded.automaticLabel);
    EXPECT_EQ(CString(L"More..."), loaded.otherLabel);
    EXPECT_TRUE(loaded.useSystemColorDialog);
}

// Atomic because the player raises it on the sound thread while the test reads it in a loop. That
// loop sleeps 5 ms up to 2000 times, so it gives up after about ten seconds.
std::atomic<int> popupSounds{0};

// Sounds with another alias are ignored. The alias must not be null, since a string is built from
// it.
void CountPopupSounds(LPCWSTR alias)
{
    if (std::wstring(alias) == L"MenuPopup")
        ++popupSounds;
}

// Refused, the popup has still made the popup sound, as any popup asked to open does.
TEST_F(ColorMenuButtonTest, PopupDuringCustomisation_DoesNotOpen)
{
    // The player is changed only after a shutdown, here and again at the end, so that a sound
    // still being played does not meet the exchange.
    LxMenuSound::Shutdown();
    LxMenuSound::SetPlayer(CountPopupSounds);
    lxtest::Restore<BOOL> enabled(LxMenuSound::enabled);
    LxMenuSound::enabled = TRUE;
    popupSounds = 0;
    CLxToolBar::CustomizeModeActive = TRUE;
    // An EXPECT and not an ASSERT: the test must go on to switch the customise mode off, as that
    // flag is shared by all toolbars.
    EXPECT_FALSE(Button(top)->OpenPopupMenu(&top));
    CLxToolBar::CustomizeModeActive = FALSE;
    EXPECT_EQ(nullptr, Button(top)->GetPopupMenu());
    // The sound plays on a thread of its own: a bounded wait for it.
    for (int i = 0; i < 2000 && popupSounds.load() == 0; ++i)
        ::Sleep(5);
    LxMenuSound::Shutdown();
    LxMenuSound::SetPlayer(nullptr);
    EXPECT_EQ(1, popupSounds.load());
}

TEST_F(ColorMenuButtonTest, Stripe_ShowsTheColourUnderTheImageAndTheAutomaticColourForMinusOne)
{
    // One image of a single colour for the buttons.
    CLxToolBar::Images.SetImageSize(CSize(16, 15));
    TestSurface image(16, 15, RGB(200, 200, 255));
    CBitmap bitmap;
    // The bitmap gets a copy of its own, because the CBitmap deletes what is attached to it and
    // the surface keeps its handle.
    bitmap.Attach(::CopyImage(image.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // The index has to be 0, as the buttons below refer to the image by that number.
    ASSERT_EQ(0, CLxToolBar::Images.AddImage(bitmap));
    for (CLxToolBar* bar : {&top, &bottom}) {
        Button(*bar)->m_imageIndex = 0;
        Button(*bar)->m_showImage = TRUE;
        // Showing an image changes the space a button needs, so the bar is measured again, resized
        // and its buttons placed anew before the stripe's position is read.
        const CSize size = bar->CalcLayout(0x02);
        bar->SetWindowPos(nullptr, 0, 0, size.cx + 20, std::max<int>(size.cy, 30),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar->AdjustLocations();
    }
    Button(top)->automaticColor = RGB(0, 0, 0);
    // With FALSE the colour stays in this button alone. With TRUE it would reach the top button as
    // well, which must keep -1 to show its automatic colour.
    Button(bottom)->SetColor(RGB(0, 160, 0), FALSE);
    struct StripeCase {
        CLxToolBar* bar;
        COLORREF expected;
        const char* png;
    };
    const StripeCase cases[] = {{&top, RGB(0, 0, 0), "menu_button_automatic"},
                                {&bottom, RGB(0, 160, 0), "menu_button_green"}};
    for (const StripeCase& c : cases) {
        SCOPED_TRACE(c.png);
        c.bar->RedrawWindow();
        Pump(30);
        const CRect stripe = Button(*c.bar)->GetStripeRect();
        EXPECT_EQ(5, stripe.Height());
        EXPECT_EQ(16, stripe.Width());
        CRect bar;
        c.bar->GetClientRect(bar);
        TestSurface shot(bar.Width(), bar.Height());
        shot.CopyFromWindow(c.bar->GetSafeHwnd());
        // Inside the stripe's frame the colour fills it.
        CRect fill = stripe;
        // A stripe of 16 by 5 loses one pixel on each side and leaves 14 by 3, so 42 pixels must
        // have the expected colour.
        fill.DeflateRect(1, 1);
        EXPECT_EQ(fill.Width() * fill.Height(), shot.CountColor(fill, c.expected));
        // Above it the image shows, not the stripe colour.
        EXPECT_EQ(RGB(200, 200, 255), shot.Color(stripe.CenterPoint().x, stripe.top - 4));
        shot.SavePng(c.png);
    }
}

TEST_F(ColorMenuButtonTest, PopupPicture)
{
    Button(top)->SetColor(RGB(128, 64, 0), TRUE);
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    Pump(60);
    CRect rect;
    popup->GetClientRect(rect);
    TestSurface shot(rect.Width(), rect.Height());
    shot.CopyFromWindow(popup->GetSafeHwnd());
    // The selected cell is framed sunken: its top edge has the shadow colour.
    CLxToolBarColorButton* selected = Cell(popup, 7);
    ASSERT_TRUE(selected->selected);
    CRect cell = selected->m_rect;
    // The cell's rectangle is in the colour bar's coordinates while the picture is of the popup,
    // so it is converted before pixels are read.
    popup->colorBar.MapWindowPoints(popup, cell);
    EXPECT_EQ(g_globalUiData.barShadowColor, shot.Color(cell.CenterPoint().x, cell.top));
    // A quarter of the cell is a loose lower bound that leaves room for the frame and the margin
    // round the colour.
    EXPECT_GT(shot.CountColor(cell, RGB(128, 64, 0)), cell.Width() * cell.Height() / 4);
    shot.SavePng("color_popup");
    popup->DestroyWindow();
}

// The frame's answer to the document-colours request, given through a subclass of its window procedure.
std::vector<COLORREF> g_documentAnswer;
// The wParam of each request in order of arrival, which the tests compare with the command ID.
std::vector<WPARAM> g_documentRequests;
// The procedure that was replaced. It must be set before the frame gets its next message, because
// DocumentColorsProc passes on to it everything it does not answer itself.
WNDPROC g_frameProc = nullptr;

LRESULT CALLBACK DocumentColorsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == LXTOOLBAR__GETDOCUMENTCOLORS) {
        g_documentRequests.push_back(wParam);
        // The sender passes a pointer to its own list in lParam, and the answer is given by
        // appending to it. Nothing is kept after the call, and an empty g_documentAnswer leaves
        // the list as it was.
        auto* list = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
        for (COLORREF color : g_documentAnswer)
            list->AddTail(color);
        return 0;
    }
    return ::CallWindowProcW(g_frameProc, window, message, wParam, lParam);
}

TEST_F(ColorMenuButtonTest, DocumentColours_AreAskedFromTheFrameAndShownUnderTheirCaptionWhenThereAreAny)
{
    // The frame's window procedure is replaced for the length of the test and put back at its end.
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DocumentColorsProc)));
    g_documentRequests.clear();
    Button(top)->showDocumentColors = TRUE;
    Button(top)->documentLabel = L"Document";
    struct DocumentCase {
        std::vector<COLORREF> answer;
        int expectedCells;
    };
    const DocumentCase cases[] = {{{}, 0}, {{RGB(1, 1, 1), RGB(2, 2, 2)}, 2}};
    for (const DocumentCase& c : cases) {
        g_documentAnswer = c.answer;
        CColorPopup* popup = ClickOpen();
        ASSERT_NE(nullptr, popup);
        int captions = 0, cells = 0;
        for (int i = 0; i < popup->colorBar.GetCount(); ++i) {
            auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, popup->colorBar.GetButton(i));
            // A document button with an empty rectangle is not visible, so it counts as not shown.
            if (cell == nullptr || !cell->isDocument || cell->m_rect.IsRectEmpty())
                continue;
            (cell->isLabel ? captions : cells) += 1;
        }
        // The caption appears only together with cells: none for the empty answer, one for the two
        // colours.
        EXPECT_EQ(c.expectedCells > 0 ? 1 : 0, captions);
        EXPECT_EQ(c.expectedCells, cells);
        popup->DestroyWindow();
        // Lets the closing of the popup finish before the next round clicks the same button.
        Pump(30);
    }
    // One request for each popup opened, even when the earlier answer was empty, and each carries
    // the button's command.
    EXPECT_EQ((std::vector<WPARAM>{kColorCommand, kColorCommand}), g_documentRequests);
    ::SetWindowLongPtrW(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
}

TEST_F(ColorMenuButtonTest, DocumentColours_AreAskedFromTheLibrarysTopLevelFrameWhileOneIsSet)
{
    // A frame the application chose, or an in-place frame, stands for the toolbar's own frame.
    struct ChosenFrame : CFrameWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == LXTOOLBAR__GETDOCUMENTCOLORS)
                ++asked;
            return CFrameWnd::WindowProc(message, wParam, lParam);
        }
        // The MFC version deletes the frame object here, which must not happen to one that lives
        // on the stack.
        void PostNcDestroy() override {}
        int asked = 0;
    } chosen;
    ASSERT_TRUE(chosen.Create(nullptr, L"Chosen", WS_OVERLAPPEDWINDOW, CRect(0, 0, 120, 90)));
    // The toolbar's own frame is watched as well, so that the test can show it was not asked.
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DocumentColorsProc)));
    g_documentRequests.clear();
    g_documentAnswer.clear();
    Button(top)->showDocumentColors = TRUE;
    {
        // The inner block makes the holder put the global back before the chosen frame is
        // destroyed.
        lxtest::Restore<CFrameWnd*> holder(g_pTopLevelFrame);
        g_pTopLevelFrame = &chosen;
        CColorPopup* popup = ClickOpen();
        // The colours are asked for while the popup opens, so the global is needed no longer than
        // that. It is cleared before the assertion, which may leave the test.
        g_pTopLevelFrame = nullptr;
        ASSERT_NE(nullptr, popup);
        popup->DestroyWindow();
        Pump(30);
    }
    ::SetWindowLongPtrW(frame.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
    EXPECT_EQ(1, chosen.asked);
    EXPECT_TRUE(g_documentRequests.empty());
    chosen.DestroyWindow();
}

TEST_F(ColorMenuButtonTest, TearOff_MakesADockableColourBarOfTheButtonsCommand)
{
    Button(top)->SetColor(RGB(0, 0, 255), TRUE);
    CColorPopup* popup = ClickOpen();
    ASSERT_NE(nullptr, popup);
    CLxToolBar* torn = popup->CreateTearOffBar(&frame, 0xE900, L"Colors");
    ASSERT_NE(nullptr, torn);
    auto* bar = DYNAMIC_DOWNCAST(CLxColorBar, torn);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(kColorCommand, bar->commandId);
    EXPECT_TRUE(bar->isToolBarMode);
    EXPECT_FALSE(bar->showDocumentColors);
    EXPECT_EQ(RGB(0, 0, 255), bar->GetColor());
    EXPECT_EQ(8, static_cast<int>(bar->colors.GetSize()));
    EXPECT_EQ(CString(L"Colors"), WindowText(bar));
    // A choice in another bar of the command reaches it.
    Button(bottom)->SetColor(RGB(255, 255, 0), TRUE);
    EXPECT_EQ(RGB(255, 255, 0), bar->GetColor());
    // The test owns the torn-off bar: its window is destroyed first and then the object is
    // deleted. The popup is a separate window and is closed on its own.
    bar->DestroyWindow();
    delete bar;
    popup->DestroyWindow();
}

} // namespace
