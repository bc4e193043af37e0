// The drop-down list as a library popup menu in list mode: the completion list of an edit opened, moved through,
// chosen from and closed by real keys and clicks; typing searches a list without owner; the open list's picture.
#include "framework/Pch.h"
#include "framework/PropertySheet.h"
#include "MenuBarFixture.h"
#include "tests/TestApp.h"
#include "tests/ScopedLook.h"
#include "tests/TestSurface.h"
#include "tests/uilib/CompletionWords.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/EditDropDownList.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DlgImplHost.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// A top-level window holding the completing edit and a second edit; it answers the completion request with
// its words that begin with the edit's text.
class CompletionHost : public CWnd {
public:
    // The window must exist before the edits, since they are created as its children. The && skips
    // the second edit if the first fails, and any failure returns FALSE for SetUp to assert on.
    BOOL Make()
    {
        // A window class takes a system colour as its brush in the form of the colour's index plus
        // one.
        const CString className =
            AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        if (!CreateEx(0, className, L"Completion", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(80, 80, 480, 380), nullptr,
                      0))
            return FALSE;
        return edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 220, 44), this, 301) &&
               other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 200, 220, 224), this, 302);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The request carries the edit's control id in wParam and a pointer to the string list to
        // fill in lParam. Other messages go on to CWnd.
        if (message != LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST)
            return CWnd::WindowProc(message, wParam, lParam);
        // The text is read back from the control by that id, so the same code would answer for
        // either edit.
        CString typed;
        GetDlgItemText(static_cast<int>(wParam), typed);
        AddCompletionWords(typed, words, *reinterpret_cast<CStringList*>(lParam));
        return 0;
    }

    CLxEdit edit;
    CLxEdit other;
    // Read afresh at each request, so a test can change the words between two key presses and the
    // next request sees the change.
    CStringArray words;
};

// Fixture that drives the completing edit with real input. The helpers send keys to whatever has
// the focus and then pump messages, so a test can check the edit and its list right after each
// call.
class DropDownListTest : public ::testing::Test {
protected:
    // SendInput delivers to the focused window of the foreground thread, so the host is brought to
    // the front and the edit focused before a test sends keys. Three of the four words begin with
    // "al", and "beta" is the one that must be filtered out.
    void SetUp() override
    {
        ASSERT_TRUE(host.Make());
        host.SetForegroundWindow();
        host.edit.SetFocus();
        PumpAppMessages(60);
        for (const wchar_t* word : {L"alpha", L"alpine", L"alps", L"beta"})
            host.words.Add(word);
    }
    // Destroying the host destroys its child edits too. The pump then handles what is still
    // queued, so that it does not run into the next test.
    void TearDown() override
    {
        host.DestroyWindow();
        PumpAppMessages(20);
    }

    // Sends the events as one batch, so no other input can come between a key's press and its
    // release. The pump is needed because injected input only waits in the queue until the thread
    // fetches it. A failed ASSERT leaves only this helper, not the test that called it.
    void Keys(std::initializer_list<INPUT> inputs)
    {
        std::vector<INPUT> list(inputs);
        ASSERT_EQ(list.size(), ::SendInput(static_cast<UINT>(list.size()), list.data(), sizeof(INPUT)));
        PumpAppMessages(60);
    }
    void Press(WORD key) { Keys({KeyInput(key, FALSE), KeyInput(key, TRUE)}); }
    void Type(LPCWSTR text)
    {
        // VkKeyScanW returns the virtual key in the low byte and the shift state in the high byte.
        // The mask drops the shift state, so only characters typed without Shift come out as
        // written; a capital would arrive as its small letter.
        for (; *text != 0; ++text)
            Press(static_cast<WORD>(::VkKeyScanW(*text) & 0xFF));
    }
    CString EditText()
    {
        CString text;
        host.edit.GetWindowText(text);
        return text;
    }
    // The open completion list's popup menu, or null.
    CLxPopupMenu* OpenMenu()
    {
        // The list object can be absent, or present without a window; both count as closed.
        CLxEditDropDownList* list = host.edit.GetAutoCompleteList();
        if (list == nullptr || list->GetSafeHwnd() == nullptr)
            return nullptr;
        // FromHandlePermanent finds only a CWnd object already attached to the handle and makes no
        // temporary one. The downcast passes null through, so a window of another class also gives
        // null.
        return DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(list->GetSafeHwnd()));
    }
    // The screen centre of a list row.
    CPoint RowCentre(CLxPopupMenu* menu, int index)
    {
        // Button rectangles are in the bar's client coordinates, while the mouse helpers take
        // screen points. The index must be that of an existing row.
        CLxPopupMenuBar* bar = menu->GetMenuBar();
        CRect row = bar->GetButton(index)->m_rect;
        bar->ClientToScreen(row);
        return row.CenterPoint();
    }

    CompletionHost host;
};

} // namespace

TEST_F(DropDownListTest, CompletionListIsALibraryPopupMenuInListMode)
{
    Type(L"al");
    CLxPopupMenu* menu = OpenMenu();
    ASSERT_NE(nullptr, menu) << "typing opens the list as a library popup menu";
    EXPECT_TRUE(menu->IsListMode());
    EXPECT_TRUE(menu->IsWindowVisible());
    EXPECT_EQ(host.edit.GetSafeHwnd(), ::GetFocus()) << "the edit keeps the focus";
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(3, bar->GetCount());
    const wchar_t* expected[] = {L"alpha", L"alpine", L"alps"};
    // The rows keep the order in which the host's words were added, and each row's command id is
    // derived from its index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CString(expected[i]), bar->GetButton(i)->m_strText);
        EXPECT_EQ(static_cast<UINT>(CLxDropDownList::CommandOf(i)), bar->GetButton(i)->m_nID);
    }
    CRect window, edit;
    menu->GetWindowRect(window);
    host.edit.GetWindowRect(edit);
    EXPECT_EQ(edit.left, window.left) << "opened under the edit";
    EXPECT_EQ(edit.bottom, window.top);
    ASSERT_NE(nullptr, menu->GetMessageWnd());
    EXPECT_EQ(host.GetSafeHwnd(), menu->GetMessageWnd()->GetSafeHwnd()) << "the popup belongs to the edit's owner";
    EXPECT_EQ(&host.edit, host.edit.GetAutoCompleteList()->GetOwnerWindow()) << "the list's keys still go to the edit";
    EXPECT_TRUE(menu->IsResizable()) << "the list can be dragged taller or shorter";
    CRect rows;
    bar->GetWindowRect(rows);
    EXPECT_GE(window.bottom - rows.bottom, g_globalUtils.ScaleByDPI(9)) << "room for the gripper under the rows";
    // The text is now "alp", which the same three words still match. Comparing the pointers shows
    // that the popup was neither closed nor replaced.
    Type(L"p");
    EXPECT_EQ(menu, OpenMenu()) << "the same entries keep the open list";
}

TEST_F(DropDownListTest, KeyboardMovesTheHighlightAndEnterChooses)
{
    Type(L"al");
    ASSERT_NE(nullptr, OpenMenu());
    CLxEditDropDownList* list = host.edit.GetAutoCompleteList();
    // The list opens with no row highlighted: the first Down goes to row 0 and the second to row
    // 1, "alpine".
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(1, list->GetCurSel());
    CString text;
    list->GetText(1, text);
    EXPECT_STREQ(L"alpine", text);
    Press(VK_RETURN);
    EXPECT_STREQ(L"alpine", EditText());
    int start = 0, end = 0;
    host.edit.GetSel(start, end);
    // "alpine" has six characters, so position 6 is behind the last one.
    EXPECT_EQ(6, start) << "caret at the end";
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList()) << "choosing closes the list without reopening it";
    EXPECT_EQ(nullptr, CLxPopupMenu::GetActiveMenu());
    // The caret is at the end, so the text becomes "alpinex", with which no word begins.
    Type(L"x");
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList()) << "no entries close the list";
}

TEST_F(DropDownListTest, MouseClickOnARowChoosesIt)
{
    Type(L"al");
    CLxPopupMenu* menu = OpenMenu();
    ASSERT_NE(nullptr, menu);
    const CPoint row = RowCentre(menu, 2);
    ::SetCursorPos(row.x, row.y - 1);
    // The cursor already lies on the row, one pixel above the click point. Pumping lets the list
    // handle that move before the button goes down.
    PumpAppMessages(30);
    ASSERT_TRUE(ClickScreenPoint(row));
    EXPECT_STREQ(L"alps", EditText());
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList());
}

TEST_F(DropDownListTest, EscapeClosesAndKeepsTheText)
{
    Type(L"alp");
    CLxPopupMenu* menu = OpenMenu();
    ASSERT_NE(nullptr, menu);
    // The handle is kept because the menu pointer must not be used once Escape has closed the
    // popup; IsWindow can still be asked about the handle.
    const HWND window = menu->GetSafeHwnd();
    // Highlights "alpha", so that the last check shows a highlighted but unchosen row leaving the
    // typed text alone.
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList());
    EXPECT_STREQ(L"alp", EditText());
}

TEST_F(DropDownListTest, DownOpensOnlyWithEntries_FocusLossTakesTheHighlight)
{
    // The edit is still empty here. The first Down opens the list and the second highlights its
    // single row, which is what the loss of focus then writes into the edit.
    host.words.RemoveAll();
    host.words.Add(L"gamma");
    Press(VK_DOWN);
    ASSERT_NE(nullptr, OpenMenu()) << "the owner answers the empty text";
    Press(VK_DOWN);
    host.other.SetFocus();
    PumpAppMessages(30);
    EXPECT_STREQ(L"gamma", EditText());
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList());
    // The words are cleared before the text is changed, so a request set off by the change finds
    // nothing to offer either.
    host.words.RemoveAll();
    host.edit.SetFocus();
    host.edit.SetWindowText(L"");
    PumpAppMessages(20);
    Press(VK_DOWN);
    EXPECT_EQ(nullptr, host.edit.GetAutoCompleteList());
}

// The open list's picture: window-coloured rows without the image column, the highlighted row filled by the look.
TEST_F(DropDownListTest, OpenListDrawsRowsWithoutImageColumn_WritesPng)
{
    Type(L"al");
    CLxPopupMenu* menu = OpenMenu();
    ASSERT_NE(nullptr, menu);
    Press(VK_DOWN);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    EXPECT_FALSE(bar->HasImageGutter());
    // Paints the rows at once, so the copy taken from the window below shows the list with its
    // highlight already drawn.
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CRect barRect;
    bar->GetClientRect(barRect);
    // The surface has the size of the bar's client area, so the button rectangles can be used on
    // it directly as pixel positions. The magenta start colour makes unpainted pixels stand out.
    TestSurface surface(barRect.Width(), barRect.Height(), RGB(255, 0, 255));
    bar->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_CLIENT);
    CRect window;
    menu->GetWindowRect(window);
    TestSurface picture(window.Width(), window.Height());
    // A window DC also covers the frame around the client area, so the saved picture shows the
    // whole popup and not just the rows.
    HDC windowDc = ::GetWindowDC(menu->GetSafeHwnd());
    ::BitBlt(picture.Dc().GetSafeHdc(), 0, 0, window.Width(), window.Height(), windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(menu->GetSafeHwnd(), windowDc);
    EXPECT_TRUE(picture.SavePng("dropdownlist_open"));

    const COLORREF paper = g_globalUiData.windowColor;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "row " << i);
        const CRect row = bar->GetButton(i)->m_rect;
        // The text begins within the row's inset, where an image column would otherwise be.
        int firstInk = row.right;
        // The pixel near the right end at half height stands for the row's background, and the
        // leftmost pixel that differs from it counts as the start of the text. As firstInk begins
        // at the right edge, a row with no text drawn fails the check below instead of passing it.
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                if (surface.Color(x, y) != surface.Color(row.right - 2, row.CenterPoint().y))
                    firstInk = std::min(firstInk, x);
        EXPECT_LT(firstInk - row.left, 12) << "no image column before the text";
        // Down was pressed once, so row 0 is the highlighted one and rows 1 and 2 are plain.
        if (i != 0)
            EXPECT_EQ(paper, surface.Color(row.right - 2, row.CenterPoint().y)) << "a plain row on the window colour";
        else
            EXPECT_NE(paper, surface.Color(row.right - 4, row.CenterPoint().y)) << "the highlighted row is filled";
    }
}

// A list without owner: selection, the scroll range and typed search; Escape closes (and deletes) it.
namespace {

class SearchList : public CLxDropDownList {
public:
    SearchList() : CLxDropDownList(nullptr) {}
    // Puts the last key press far into the past, so the next letter starts a new search instead of
    // extending the previous one. This spares the test a real wait.
    void ForgetTyping() { lastKeyTime = -100000; }
};

} // namespace

TEST_F(DropDownListTest, ListWithoutOwner_SelectionAndPrefixSearch)
{
    // Not deleted here: the list deletes itself when its window closes, so the pointer must not be
    // used after Escape.
    auto* list = new SearchList;
    for (const wchar_t* item : {L"Alpha", L"Bravo", L"Brown", L"Charlie", L"Cobalt", L"Delta"})
        list->AddString(item);
    EXPECT_EQ(-1, list->GetCurSel()) << "nothing before the list opens";
    // The search starts behind the given index, so -1 means from the top. "br" finds Bravo at 1,
    // from there "BR" finds Brown at 2 regardless of case, and behind Cobalt at 4 there is no
    // further "c", as the search does not wrap round to Charlie.
    EXPECT_EQ(1, list->FindPrefix(-1, L"br"));
    EXPECT_EQ(2, list->FindPrefix(1, L"BR"));
    EXPECT_EQ(-1, list->FindPrefix(4, L"c"));
    ASSERT_TRUE(list->Track(100, 100, nullptr));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(list->GetSafeHwnd())));
    list->SetCurSel(-1);
    EXPECT_EQ(-1, list->GetCurSel());
    list->SetCurSel(3);
    EXPECT_EQ(3, list->GetCurSel());
    list->ForgetTyping();
    host.SetForegroundWindow();
    // The current row is Charlie at 3, which itself begins with C. The search moves past it to
    // Cobalt at 4, and the Down that follows goes to Delta at 5.
    EXPECT_TRUE(list->HandleKey('C', 1, 0));
    EXPECT_EQ(4, list->GetCurSel()) << "after a pause the search starts after the current item";
    list->HandleKey(VK_DOWN, 1, 0);
    EXPECT_EQ(5, list->GetCurSel());
    HWND window = list->GetSafeHwnd();
    list->HandleKey(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(::IsWindow(window)) << "Escape closes (and deletes) the list";
}

namespace {

// A library property page made from an empty template in memory.
class EmptyPage : public CLxDlgImplHost<CPropertyPage> {
public:
    BOOL Make(CWnd* parent)
    {
        // A dialog template is the header followed by the menu, the window class and the title. A
        // zero word for each means no menu, the standard dialog class and an empty title. The
        // header has to begin on a four-byte boundary, hence the alignas.
        struct alignas(4) Template {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        } blank = {};
        // Without DS_SETFONT no font data is expected behind the title, so the three words end the
        // template. The item count stays zero from the initializer.
        blank.header.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
        blank.header.cx = 200;
        blank.header.cy = 100;
        return CreateIndirect(&blank.header, parent);
    }
};

// The list opened from an edit on a library property page becomes the page's active popup menu, as on a
// library dialog, so that a click outside closes it.
TEST(DropDownListOwnerTest, ListOpenedOnAPropertyPageIsThePagesActiveMenu)
{
    // The windows belong to objects on the stack and the fixture is not used here, so this test
    // destroys them itself, children before parents.
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(60, 60, 460, 300), nullptr, 0));
    EmptyPage page;
    ASSERT_TRUE(page.Make(&host));
    CLxEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 32), &page, 401));
    auto* list = new CLxDropDownList(&edit); // deletes itself with its window
    list->AddString(L"alpha");
    list->AddString(L"beta");
    CRect below;
    edit.GetWindowRect(below);
    ASSERT_TRUE(list->Track(below.left, below.bottom, &edit));
    // The link holds the popup's window object, not the list, so it is compared with the object
    // found through the list's handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(list->GetSafeHwnd()), CLxDialogLinks::activeMenu);
    list->DestroyWindow();
    // The link is static and outlives this test, so it is reset once the popup has gone.
    page.m_impl.SetActiveMenu(nullptr);
    edit.DestroyWindow();
    page.DestroyWindow();
    host.DestroyWindow();
    PumpAppMessages(20);
}

} // namespace

namespace {

// A list that notes the text colour each row is drawn with.
class ColourNotingList : public CLxDropDownList {
public:
    ColourNotingList() : CLxDropDownList(nullptr) {}
    int OnDrawItem(CDC* dc, CRect rect, int index, const CString& text, BOOL highlighted) override
    {
        // Read on entry, before the base class draws and may select another colour.
        drawnWith = dc->GetTextColor();
        return CLxDropDownList::OnDrawItem(dc, rect, index, text, highlighted);
    }
    COLORREF drawnWith = CLR_INVALID;
};

// A look whose menu text colour tells the arguments it was asked with.
class ArgumentColourLook : public CLxVisualManager {
    DECLARE_DYNCREATE(ArgumentColourLook)
public:
    COLORREF GetMenuItemTextColor(CLxToolbarMenuButton*, BOOL highlighted, BOOL disabled) override
    {
        // Red tells whether the item was highlighted and green whether it was disabled, 200 for
        // yes and 10 for no. RGB(200, 10, 99) therefore means highlighted and enabled.
        return RGB(highlighted ? 200 : 10, disabled ? 200 : 10, 99);
    }
    // Matches none of the colours the test expects, so a row coloured through this method would
    // fail it.
    COLORREF GetHighlightedMenuItemTextColor(CLxToolbarMenuButton*) override { return RGB(1, 2, 3); }
};
IMPLEMENT_DYNCREATE(ArgumentColourLook, CLxVisualManager)

} // namespace

TEST_F(DropDownListTest, ListRowsTakeTheMenuTextColourOfAnEnabledItem)
{
    const ScopedLook lookScope(RUNTIME_CLASS(ArgumentColourLook));
    auto* list = new ColourNotingList;
    for (const wchar_t* item : {L"Alpha", L"Bravo"})
        list->AddString(item);
    ASSERT_TRUE(list->Track(100, 100, nullptr));
    auto* menu = DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(list->GetSafeHwnd()));
    ASSERT_NE(nullptr, menu);
    auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, menu->GetMenuBar()->GetButton(1));
    ASSERT_NE(nullptr, item);
    struct Case {
        UINT style;
        BOOL highlighted;
        COLORREF colour;
    };
    // Whether disabled or not, a row is drawn in the colour of an enabled item, highlighted when it is.
    const Case cases[] = {
        {kButtonDisabled, FALSE, RGB(10, 10, 99)},
        {kButtonDisabled, TRUE, RGB(200, 10, 99)},
        {0, TRUE, RGB(200, 10, 99)},
        {0, FALSE, RGB(10, 10, 99)},
    };
    // The style is changed on the live item, so the original is put back before the list closes.
    const UINT savedStyle = item->m_nStyle;
    for (const Case& c : cases) {
        // Replaces only the disabled bit and keeps the item's other style bits.
        item->m_nStyle = (savedStyle & ~kButtonDisabled) | c.style;
        // Cleared for each case, so a draw that never reaches OnDrawItem fails instead of matching
        // the colour left by the case before.
        list->drawnWith = CLR_INVALID;
        TestSurface surface(120, 20, RGB(255, 255, 255));
        // Drawn directly on a surface of its own, with the highlight passed as an argument, so the
        // result does not depend on which row the open list has selected.
        ASSERT_TRUE(menu->DrawListItem(&surface.Dc(), item, CRect(0, 0, 120, 20), c.highlighted));
        EXPECT_EQ(c.colour, list->drawnWith) << c.style << " " << c.highlighted;
    }
    item->m_nStyle = savedStyle;
    HWND window = list->GetSafeHwnd();
    list->HandleKey(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(::IsWindow(window));
}

namespace {

// A list that notes, per item, the size its menu item gave it and the font it was measured with.
class SizeNotingList : public CLxDropDownList {
public:
    SizeNotingList() : CLxDropDownList(nullptr) {}
    CSize GetItemSize(CDC* dc, int index, CSize textSize) override
    {
        // Keyed by index, so measuring a row again overwrites its entry, and two entries in the
        // map mean that both rows were measured.
        given[index] = textSize;
        // Copies the font's description rather than keeping the font object, so the test can build
        // an equal font after the measuring DC has gone.
        dc->GetCurrentFont()->GetLogFont(&font);
        return CLxDropDownList::GetItemSize(dc, index, textSize);
    }
    std::map<int, CSize> given;
    LOGFONTW font = {};
};

} // namespace

TEST_F(DropDownListTest, TheListAloneSizesItsRowsFromTheMeasuredText)
{
    auto* list = new SizeNotingList;
    const wchar_t* items[] = {L"Short", L"A much longer entry of the list"};
    for (const wchar_t* item : items)
        list->AddString(item);
    ASSERT_TRUE(list->Track(100, 100, nullptr));
    auto* menu = DYNAMIC_DOWNCAST(CLxPopupMenu, CWnd::FromHandlePermanent(list->GetSafeHwnd()));
    ASSERT_NE(nullptr, menu);
    CLxPopupMenuBar* bar = menu->GetMenuBar();
    ASSERT_EQ(2, bar->GetCount());
    ASSERT_EQ(2u, list->given.size());
    // The expected widths are measured with the font that the list saw; another font would give
    // other widths and the comparison would mean nothing.
    CClientDC dc(bar);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&list->font));
    CFont* oldFont = dc.SelectObject(&font);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* item = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar->GetButton(i));
        ASSERT_NE(nullptr, item);
        // Only the plain button's measure of the text: no arrow allowance and no image column.
        const CSize text = item->CLxToolbarButton::ComputeSize(&dc, CSize(0, bar->GetRowHeight()), TRUE);
        // The expected size comes from a call qualified with the base class, which bypasses the
        // menu item's own override.
        EXPECT_EQ(text.cx, list->given[i].cx);
        EXPECT_EQ(bar->GetRowHeight(), list->given[i].cy);
        // The item's whole size is the list's answer: the text and the scroll bar's width.
        const CSize whole = item->ComputeSize(&dc, CSize(16, bar->GetRowHeight()), TRUE);
        // This call passes an image width of 16 where the plain measure passed 0, and the width
        // still grows only by the scroll bar. With a text of 40 and a scroll bar of 17 it would be
        // 57, not 73.
        EXPECT_EQ(text.cx + ::GetSystemMetrics(SM_CXVSCROLL), whole.cx);
        EXPECT_EQ(bar->GetRowHeight(), whole.cy);
    }
    // The font is declared after the DC and so is destroyed first. It must be deselected before
    // that, because GDI does not delete a font that is still selected into a DC.
    dc.SelectObject(oldFont);
    HWND window = list->GetSafeHwnd();
    list->HandleKey(VK_ESCAPE, 1, 0);
    EXPECT_FALSE(::IsWindow(window));
}
