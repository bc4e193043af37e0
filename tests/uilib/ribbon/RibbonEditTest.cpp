// Tests of the ribbon edit in a host window: its sizes, the rich edit and up-down windows placed over the edit box,
// typing committed by Enter once, Escape putting the text back, spin steps, the drop-down key, edits of one command
// outside a ribbon bar keeping their own texts, the keys and focus loss of an edit in search mode, and what the
// element draws itself when it has no window: its text, the search glyph and the empty-text image.
#include "RibbonFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/controls/DropDownList.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonCommandsMenu.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManagerXP.h"
#include "tests/TestSupport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <oleacc.h>
#include <richedit.h>
#include <utility>
#include <vector>

namespace {

// A list of font names that records the item chosen and tells its edit when its window is gone.
class FontList : public CLxDropDownList {
public:
    FontList(CLxRibbonEdit& edit, int& chosen) : CLxDropDownList(edit.editWnd), edit(edit), chosen(chosen)
    {
        for (const wchar_t* name : {L"Arial", L"Calibri", L"Tahoma"})
            AddString(name);
    }
    void OnChooseItem(int command) override { chosen = IndexOf(command); }
    void OnPopupDestroyed() override
    {
        edit.SetDroppedDown(nullptr);
        CLxDropDownList::OnPopupDestroyed();
    }

private:
    CLxRibbonEdit& edit;
    int& chosen;
};

// An edit with a list: counts the times the list was asked to open; with opensList it opens a real one under its
// box, `current` highlighted (-1: none).
class ListEdit : public CLxRibbonEdit {
public:
    ListEdit() : CLxRibbonEdit(0x9B03, 80, L"Font") { hasDropDown = TRUE; }
    void DropDownList() override
    {
        ++dropDowns;
        if (!opensList)
            return;
        auto* fonts = new FontList(*this, chosen);
        fonts->SetCurSel(current);
        CRect box;
        editWnd->GetWindowRect(box);
        if (!fonts->Track(box.left, box.bottom, editWnd)) {
            delete fonts;
            return;
        }
        SetDroppedDown(DYNAMIC_DOWNCAST(CLxPopupMenu, fonts->GetPopup()->GetWindow()));
    }
    int dropDowns = 0;
    BOOL opensList = FALSE;
    int current = -1;
    int chosen = -1;
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateRibbonHost(CRect(40, 40, 700, 300)));
        panel = category.AddPanel(L"Page");
        size = new CLxRibbonEdit(0x9B01, 100, L"Size");
        size->SetEditText(L"12");
        spin = new CLxRibbonEdit(0x9B02, 60, L"Copies");
        spin->hasSpinButtons = TRUE;
        spin->spinMin = 0;
        spin->spinMax = 100;
        spin->SetEditText(L"5");
        list = new ListEdit;
        panel->Add(size);
        panel->Add(spin);
        panel->Add(list);
        category.SetParentRibbonBar(&host.strip);
        host.strip.LayoutPanels({panel});
        PumpRibbon(30);
    }
    void TearDown() override { host.DestroyHost(); }
    // Clicks into the element's rich edit and puts the caret at the end of its text.
    void ClickInto(CLxRibbonEdit* edit)
    {
        CRect box;
        edit->editWnd->GetWindowRect(box);
        ClickScreenPoint(box.CenterPoint());
        TypeKey(VK_END);
        PumpRibbon(20);
    }
    CString WindowText(CLxRibbonEdit* edit)
    {
        CString value;
        edit->editWnd->GetWindowText(value);
        return value;
    }

    RibbonHostFrame host;
    TestCategory category;
    CLxRibbonPanel* panel = nullptr;
    CLxRibbonEdit* size = nullptr;
    CLxRibbonEdit* spin = nullptr;
    ListEdit* list = nullptr;
};

} // namespace

TEST(RibbonEditSize, WidthHeightAndLabelPart)
{
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    const int textHeight = metrics.tmHeight + metrics.tmHeight % 2;
    struct Case {
        const wchar_t* label;
        BOOL inCategory;
        BOOL compact;
    };
    TestCategory category; // small images 16 high
    for (const Case& c : {Case{L"", FALSE, FALSE}, Case{L"Size", FALSE, FALSE}, Case{L"Size", TRUE, FALSE},
                          Case{L"Size", TRUE, TRUE}}) {
        CLxRibbonEdit edit(1, 100, c.label);
        if (c.inCategory)
            edit.SetParentCategory(&category);
        edit.CalcTextSize(&dc);
        const CSize got = c.compact ? edit.GetCompactSize(&dc) : edit.GetIntermediateSize(&dc);
        const int verticalMargin = c.inCategory ? std::max(2, (16 + 6 - textHeight) / 2) : 3;
        const int label = c.compact || edit.GetTextSize().cx == 0 ? 0 : edit.GetTextSize().cx + 4;
        EXPECT_EQ(100 + label, got.cx) << CStringA(c.label).GetString() << c.inCategory << c.compact;
        EXPECT_EQ(textHeight + 2 * verticalMargin - 1, got.cy) << CStringA(c.label).GetString() << c.inCategory;
        EXPECT_EQ(label, edit.labelPartWidth);
    }
    // The box width is capped by maxWidth; list mode takes its own width.
    CLxRibbonEdit capped(2, 100);
    capped.maxWidth = 70;
    EXPECT_EQ(70, capped.GetBoxWidth());
    capped.SetWidth(40, TRUE);
    capped.listModeLayout = TRUE;
    EXPECT_EQ(40, capped.GetBoxWidth());
    dc.SelectObject(old);
}

TEST_F(EditTest, WindowsLieOverTheEditBoxInsideTheElement)
{
    for (CLxRibbonEdit* edit : {size, spin, static_cast<CLxRibbonEdit*>(list)}) {
        ASSERT_NE(nullptr, edit->editWnd);
        EXPECT_TRUE(edit->editWnd->IsWindowVisible());
        CRect box;
        edit->editWnd->GetWindowRect(box);
        host.strip.ScreenToClient(box);
        CRect inside;
        inside.IntersectRect(box, edit->rect);
        EXPECT_EQ(box, inside) << "the edit box lies in its element";
        if (!edit->hasSpinButtons) {
            EXPECT_EQ(edit->rect.right - edit->margin.cx, box.right) << "the box ends at the element's right";
        }
        EXPECT_GE(box.left, edit->rect.left + edit->labelPartWidth) << "right of the label";
        EXPECT_EQ(edit->editText, WindowText(edit));
    }
    ASSERT_NE(nullptr, spin->spinWnd);
    EXPECT_EQ(reinterpret_cast<LRESULT>(spin->editWnd->GetSafeHwnd()), spin->spinWnd->SendMessage(UDM_GETBUDDY));
    CRect arrows, box;
    spin->spinWnd->GetWindowRect(arrows);
    spin->editWnd->GetWindowRect(box);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(arrows, box)) << "the arrows sit beside the box";
    host.strip.ScreenToClient(arrows);
    EXPECT_TRUE(arrows.left >= spin->rect.left && arrows.right <= spin->rect.right) << "inside the element";
    EXPECT_EQ(nullptr, size->spinWnd);
    // An element that is not shown hides its windows.
    size->SetRect(CRect());
    size->OnBeforeLayout(nullptr);
    EXPECT_FALSE(size->editWnd->IsWindowVisible());
}

TEST_F(EditTest, EnterCommitsTypedTextOnce)
{
    ClickInto(size);
    EXPECT_TRUE(size->isEditing);
    EXPECT_TRUE(size->IsHighlighted()) << "an edit being edited counts as highlighted";
    TypeKey('4');
    TypeKey('8');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"1248"), size->editText) << "each change reaches the element";
    EXPECT_TRUE(host.commands.empty()) << "typing sends nothing";
    TypeKey(VK_RETURN);
    PumpRibbon(50);
    ASSERT_EQ(1u, host.commands.size()) << "Enter sends once; the focus loss after it does not";
    EXPECT_EQ(0x9B01u, host.commands[0]);
    EXPECT_EQ(1, size->lastCommitReason);
    EXPECT_FALSE(size->isEditing);
}

TEST_F(EditTest, ClipboardAndUndoKeysStayWithTheEditInsteadOfTheFramesAccelerators)
{
    constexpr WORD kUndoCmd = 0xE12B;
    constexpr WORD kCopyCmd = 0xE122;
    constexpr WORD kCutCmd = 0xE123;
    constexpr WORD kPasteCmd = 0xE125;
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'Z', kUndoCmd},       {FVIRTKEY | FCONTROL, 'C', kCopyCmd},
        {FVIRTKEY | FCONTROL, 'X', kCutCmd},        {FVIRTKEY | FCONTROL, 'V', kPasteCmd},
        {FVIRTKEY | FCONTROL, VK_INSERT, kCopyCmd}, {FVIRTKEY | FSHIFT, VK_INSERT, kPasteCmd},
        {FVIRTKEY | FSHIFT, VK_DELETE, kCutCmd},
    };
    HACCEL table = ::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    ASSERT_NE(nullptr, table);
    host.m_hAccelTable = table;
    ClickInto(size);
    TypeKey('3');
    PumpRibbon(20);
    ASSERT_EQ(CString(L"123"), WindowText(size));
    TypeKey('Z', VK_CONTROL);
    PumpRibbon(20);
    EXPECT_NE(CString(L"123"), WindowText(size)) << "the edit undid the typing";
    EXPECT_EQ(WindowText(size), size->editText);
    // Nothing is selected: copying and cutting leave the text, and none of the keys reaches the frame.
    const struct {
        WORD key;
        WORD modifier;
    } chords[] = {{'C', VK_CONTROL},     {'X', VK_CONTROL}, {VK_INSERT, VK_CONTROL},
                  {VK_DELETE, VK_SHIFT}, {'V', VK_CONTROL}, {VK_INSERT, VK_SHIFT}};
    for (const auto& chord : chords)
        TypeKey(chord.key, chord.modifier);
    PumpRibbon(30);
    EXPECT_EQ(std::vector<UINT>{}, host.commands);
    host.m_hAccelTable = nullptr;
    ::DestroyAcceleratorTable(table);
}

TEST_F(EditTest, FirstClickSelectsTheWholeTextAndTypingReplacesIt)
{
    auto selection = [this] {
        DWORD start = 0;
        DWORD end = 0;
        size->editWnd->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    CRect box;
    size->editWnd->GetWindowRect(box);
    ClickScreenPoint(box.CenterPoint());
    PumpRibbon(30);
    // The whole text (the rich edit counts its closing paragraph mark too).
    const auto all = selection();
    EXPECT_EQ(0u, all.first);
    EXPECT_GE(all.second, 2u);
    TypeKey('9');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"9"), WindowText(size));
    // A click while editing places the caret (away from the first click, so not a double click).
    TypeKey(VK_HOME);
    ClickScreenPoint(CPoint(box.right - 4, box.CenterPoint().y));
    PumpRibbon(30);
    const auto caret = selection();
    EXPECT_EQ(caret.first, caret.second);
}

TEST_F(EditTest, EscapePutsTheTextBackWithoutACommand)
{
    ClickInto(size);
    TypeKey('9');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"129"), size->editText);
    TypeKey(VK_ESCAPE);
    PumpRibbon(50);
    EXPECT_EQ(CString(L"12"), size->editText);
    EXPECT_EQ(CString(L"12"), WindowText(size));
    EXPECT_TRUE(host.commands.empty());
}

namespace {

// A top-level window that is no frame; it records the Enter keys that reach its pre-translation.
class EnterRecordingWnd : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            ++enters;
        return CWnd::PreTranslateMessage(pMsg);
    }
    int enters = 0;
};

} // namespace

// With a frame the edit hands it the focus and keeps Enter; without one, Enter is committed and goes on to the
// windows above the edit (a dialog's default button).
TEST(RibbonEditEnter, WithoutAFrameEnterCommitsAndGoesOn)
{
    // The windows go before the elements, as in the host frame's tests.
    TestCategory category;
    EnterRecordingWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"No frame", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                             CRect(60, 60, 600, 260), nullptr, 0));
    ::SetForegroundWindow(top.GetSafeHwnd());
    RibbonStripWnd strip;
    CRect client;
    top.GetClientRect(client);
    ASSERT_TRUE(strip.CreateStrip(&top, client));
    CLxRibbonPanel* panel = category.AddPanel(L"Page");
    auto* edit = new CLxRibbonEdit(0x9B01, 100, L"Size");
    edit->SetEditText(L"12");
    panel->Add(edit);
    category.SetParentRibbonBar(&strip);
    strip.LayoutPanels({panel});
    PumpRibbon(30);
    ASSERT_NE(nullptr, edit->editWnd);
    ASSERT_EQ(nullptr, edit->editWnd->GetTopLevelFrame());

    CRect box;
    edit->editWnd->GetWindowRect(box);
    ClickScreenPoint(box.CenterPoint());
    TypeKey(VK_END);
    TypeKey('7');
    PumpRibbon(20);
    ASSERT_TRUE(edit->isEditing);
    TypeKey(VK_RETURN);
    PumpRibbon(50);
    EXPECT_EQ(1, edit->lastCommitReason);
    EXPECT_EQ(CString(L"127"), edit->editText);
    EXPECT_EQ(1, top.enters) << "Enter reaches the windows above the edit";
    top.DestroyWindow();
}

TEST_F(EditTest, FocusLossCommitsTheValue)
{
    ClickInto(size);
    TypeKey('3');
    PumpRibbon(20);
    host.strip.SetFocus();
    PumpRibbon(30);
    ASSERT_EQ(1u, host.commands.size());
    EXPECT_EQ(2, size->lastCommitReason);
    EXPECT_EQ(CString(L"123"), size->editText);
}

TEST_F(EditTest, SpinStepsCommitTheNewNumber)
{
    CRect spinRect;
    spin->spinWnd->GetWindowRect(spinRect);
    ClickScreenPoint(CPoint(spinRect.CenterPoint().x, spinRect.top + 3)); // the upper half
    PumpRibbon(50);
    EXPECT_EQ(CString(L"6"), spin->editText);
    ASSERT_FALSE(host.commands.empty());
    EXPECT_EQ(0x9B02u, host.commands.back());
    EXPECT_EQ(3, spin->lastCommitReason);
    ClickScreenPoint(CPoint(spinRect.CenterPoint().x, spinRect.bottom - 3)); // the lower half
    PumpRibbon(50);
    EXPECT_EQ(CString(L"5"), spin->editText);
}

TEST_F(EditTest, DownAndF4OpenTheList)
{
    ClickInto(list);
    TypeKey(VK_DOWN);
    TypeKey(VK_F4);
    PumpRibbon(20);
    EXPECT_EQ(2, list->dropDowns);
    // An edit without a list lets Down go to the rich edit.
    ClickInto(size);
    TypeKey(VK_DOWN);
    PumpRibbon(20);
    EXPECT_EQ(2, list->dropDowns);
}

// F4 is the list's key only in an edit with a list: elsewhere it goes on to the frame's accelerators.
TEST_F(EditTest, F4ReachesTheFrameOnlyFromAnEditWithoutAList)
{
    constexpr WORD kF4Cmd = 0xE140;
    ACCEL keys[] = {{FVIRTKEY, VK_F4, kF4Cmd}};
    HACCEL table = ::CreateAcceleratorTableW(keys, 1);
    ASSERT_NE(nullptr, table);
    host.m_hAccelTable = table;
    struct Case {
        const char* name;
        CLxRibbonEdit* edit;
        std::vector<UINT> commands;
        int dropDowns;
    };
    const Case cases[] = {{"no list", size, {kF4Cmd}, 0}, {"list", list, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->dropDowns = 0;
        ClickInto(c.edit);
        host.commands.clear();
        TypeKey(VK_F4);
        if (!c.commands.empty()) {
            EXPECT_TRUE(PumpAppMessagesUntil([this] { return !host.commands.empty(); }));
        }
        PumpRibbon(20);
        EXPECT_EQ(c.commands, host.commands);
        EXPECT_EQ(c.dropDowns, list->dropDowns);
    }
    host.m_hAccelTable = nullptr;
    ::DestroyAcceleratorTable(table);
}

// Enter in the open list takes its current item; without one it closes the list and commits the typed text.
TEST_F(EditTest, EnterInTheOpenListChoosesItsCurrentItem)
{
    struct Case {
        const char* name;
        int current;
        int chosen;
        int commitReason;
    };
    const Case cases[] = {{"current item", 1, 1, 0}, {"no current item", -1, -1, 1}};
    list->opensList = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->current = c.current;
        list->chosen = -1;
        list->lastCommitReason = 0;
        host.commands.clear();
        ClickInto(list);
        TypeKey('x');
        TypeKey(VK_DOWN);
        ASSERT_TRUE(PumpAppMessagesUntil([this] { return list->IsDroppedDown() == TRUE; }));
        TypeKey(VK_RETURN);
        ASSERT_TRUE(PumpAppMessagesUntil([this] { return !list->IsDroppedDown(); }));
        PumpRibbon(30);
        EXPECT_EQ(c.chosen, list->chosen);
        EXPECT_EQ(c.commitReason, list->lastCommitReason);
        EXPECT_EQ(c.commitReason != 0 ? std::vector<UINT>{0x9B03} : std::vector<UINT>{}, host.commands);
    }
}

// The pointer coming onto the rich edit reaches the window that shows the element, which makes the element hot; a
// move with the button held is swallowed unless the edit is being typed in.
TEST_F(EditTest, PointerMovesOverTheRichEditReachTheStripAndDragsOnlyTheFocusedEdit)
{
    CRect box;
    size->editWnd->GetClientRect(box);
    struct Case {
        const char* name;
        WPARAM buttons;
        BOOL typing;
        BOOL swallowed;
        BOOL stripHot;
    };
    const Case cases[] = {
        {"moving in", 0, FALSE, FALSE, TRUE},
        {"dragging over an edit not typed in", MK_LBUTTON, FALSE, TRUE, FALSE},
        {"dragging in the edit typed in", MK_LBUTTON, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typing)
            size->editWnd->SetFocus();
        else
            host.strip.SetFocus();
        PumpRibbon(20);
        host.strip.hotElement = nullptr;
        size->editWnd->hot = FALSE;
        MSG msg = {size->editWnd->GetSafeHwnd(), WM_MOUSEMOVE, c.buttons,
                   MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y)};
        EXPECT_EQ(c.swallowed, size->editWnd->PreTranslateMessage(&msg));
        EXPECT_EQ(c.stripHot ? size : nullptr, host.strip.hotElement);
        EXPECT_EQ(!c.swallowed, size->editWnd->hot);
    }
    host.strip.SetFocus();
    PumpRibbon(20);
}

namespace {

// An edit that completes font names.
class CompletingEdit : public CLxRibbonEdit {
public:
    CompletingEdit() : CLxRibbonEdit(0x9B05, 80, L"Font") { autoComplete = TRUE; }
    int FindAutoComplete(const CString& prefix, CString& completion) override
    {
        const wchar_t* const names[] = {L"Arial", L"Calibri"};
        for (int i = 0; i < 2; ++i) {
            if (CString(names[i]).Left(prefix.GetLength()).CompareNoCase(prefix) == 0) {
                completion = names[i];
                return i;
            }
        }
        return -1;
    }
};

} // namespace

// A typed character that starts a known name completes it, the rest selected; one that starts none is typed.
TEST_F(EditTest, TypedCharactersAreCompletedWithTheRestSelected)
{
    auto* fonts = new CompletingEdit;
    panel->Add(fonts);
    host.strip.LayoutPanels({panel});
    PumpRibbon(20);
    ASSERT_NE(nullptr, fonts->editWnd);
    ClickInto(fonts);
    TypeKey('C');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"Calibri"), WindowText(fonts));
    EXPECT_EQ(CString(L"Calibri"), fonts->editText);
    CHARRANGE selection = {};
    fonts->editWnd->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(1, selection.cpMin);
    EXPECT_GE(selection.cpMax, 7);
    TypeKey('X');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"cx"), WindowText(fonts).MakeLower());
    EXPECT_TRUE(host.commands.empty()) << "completing sends nothing";
}

// Disabling the edit gives its rich edit the disabled background at once, before it paints again.
TEST_F(EditTest, DisablingSetsTheDisabledBackgroundAtOnce)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF disabledBack = look->GetRibbonEditBackgroundColor(size, FALSE, FALSE, TRUE);
    ASSERT_NE(disabledBack, look->GetRibbonEditBackgroundColor(size, TRUE, FALSE, FALSE));
    size->editWnd->hot = TRUE;
    size->editWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    size->editWnd->EnableWindow(FALSE);
    const auto previous = static_cast<COLORREF>(size->editWnd->SendMessage(EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3)));
    EXPECT_EQ(disabledBack, previous);
    size->editWnd->EnableWindow(TRUE);
    size->editWnd->hot = FALSE;
}

// The rich edit answers accessibility clients as the element's editable text; its children are not answered.
TEST_F(EditTest, TheRichEditAnswersAccessibilityAsTheElementsEditableText)
{
    IAccessible* accessible = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(size->editWnd->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&accessible)));
    AccessibilityData data;
    size->SetAccData(&host.strip, data);
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    using Getter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    struct Case {
        const char* name;
        Getter get;
        CString expected;
    };
    const Case cases[] = {{"name", &IAccessible::get_accName, data.name},
                          {"value", &IAccessible::get_accValue, CString(L"12")},
                          {"description", &IAccessible::get_accDescription, data.description},
                          {"shortcut", &IAccessible::get_accKeyboardShortcut, data.keyboardShortcut}};
    EXPECT_EQ(CString(L"Size"), data.name);
    for (const Case& c : cases) {
        BSTR text = nullptr;
        EXPECT_EQ(S_OK, (accessible->*c.get)(self, &text)) << c.name;
        EXPECT_EQ(c.expected, CString(text != nullptr ? text : L"")) << c.name;
        ::SysFreeString(text);
    }
    VARIANT role = {};
    EXPECT_EQ(S_OK, accessible->get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_TEXT, role.lVal);
    VARIANT child = self;
    child.lVal = 1;
    BSTR text = nullptr;
    EXPECT_EQ(S_FALSE, accessible->get_accName(child, &text));
    ::SysFreeString(text);
    accessible->Release();
}

// Edits of one command follow each other among the elements of a ribbon bar (the quick access tests show that); this
// host is no ribbon bar, so the other edit of the command keeps its own text.
TEST_F(EditTest, EditsOfOneCommandOutsideARibbonBarKeepTheirOwnText)
{
    auto* twin = new CLxRibbonEdit(0x9B01, 50);
    panel->Add(twin);
    host.strip.LayoutPanels({panel});
    twin->SetEditText(L"3");
    size->lastCommitReason = 1;
    size->SetEditText(L"77");
    EXPECT_EQ(CString(L"77"), WindowText(size));
    EXPECT_EQ(CString(L"3"), twin->editText);
    EXPECT_EQ(CString(L"3"), WindowText(twin));
    EXPECT_EQ(0, twin->lastCommitReason);
    EXPECT_FALSE(twin->isSyncing);
}

TEST_F(EditTest, ClearButtonShowsWithTextAndEmptiesTheBox)
{
    auto* search = new CLxRibbonEdit(0x9B04, 90, L"Find");
    search->hasClearButton = TRUE;
    search->SetEditText(L"abc");
    panel->Add(search);
    host.strip.LayoutPanels({panel});
    PumpRibbon(20);
    ASSERT_NE(nullptr, search->clearButton);
    ASSERT_TRUE(search->clearButton->IsWindowVisible()) << "shown while there is text";
    CRect clear, box;
    search->clearButton->GetWindowRect(clear);
    search->editWnd->GetWindowRect(box);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(clear, box)) << "the box leaves room for the button";
    host.strip.ScreenToClient(clear);
    EXPECT_EQ(search->rect.Height() - 3, clear.Width());
    EXPECT_EQ(search->rect.right - search->rect.Height() + 2, clear.left);
    host.strip.ClientToScreen(clear);
    ClickScreenPoint(clear.CenterPoint());
    PumpRibbon(30);
    EXPECT_TRUE(search->editText.IsEmpty());
    EXPECT_TRUE(WindowText(search).IsEmpty());
    EXPECT_FALSE(search->clearButton->IsWindowVisible()) << "hidden while the box is empty";
    EXPECT_TRUE(host.commands.empty()) << "clearing sends no command";
    // Typing shows it again.
    TypeKey('Q');
    PumpRibbon(20);
    EXPECT_EQ(CString(L"q"), search->editText);
    EXPECT_TRUE(search->clearButton->IsWindowVisible());
}

// While the edit box has the keyboard focus the clear button's face is drawn highlighted, as under the pointer; the
// pointer stays away from it here.
TEST_F(EditTest, ClearButtonIsHighlightedWhileTheBoxHasTheFocus)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP));
    struct LookReset {
        ~LookReset() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager)); }
    } lookReset;
    auto* look = DYNAMIC_DOWNCAST(CLxVisualManagerXP, CLxVisualManager::GetInstance());
    ASSERT_NE(nullptr, look);
    auto* search = new CLxRibbonEdit(0x9B04, 90, L"Find");
    search->hasClearButton = TRUE;
    search->SetEditText(L"abc");
    panel->Add(search);
    host.strip.LayoutPanels({panel});
    PumpRibbon(20);
    ASSERT_NE(nullptr, search->clearButton);
    ASSERT_TRUE(search->clearButton->IsWindowVisible());
    CRect client;
    search->clearButton->GetClientRect(client);
    const COLORREF fill = look->highlightFillColor;
    const COLORREF border = look->highlightBorderColor;
    ASSERT_NE(fill, border);
    const struct {
        const char* name;
        bool focused;
    } cases[] = {{"focus in the box", true}, {"focus elsewhere", false}, {"focus back in the box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focused)
            ClickInto(search);
        else
            host.strip.SetFocus();
        PumpRibbon(20);
        ASSERT_EQ(c.focused, ::GetFocus() == search->editWnd->GetSafeHwnd());
        ASSERT_FALSE(search->clearButton->hot) << "the pointer is not over the button";
        TestSurface face(client.Width(), client.Height());
        face.Fill(RGB(1, 2, 3));
        search->clearButton->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(face.Dc().GetSafeHdc()), PRF_CLIENT);
        // The face's corner inside its frame, and the frame's middle on the left.
        EXPECT_EQ(c.focused, face.Color(2, 2) == fill);
        EXPECT_EQ(c.focused, face.Color(0, client.Height() / 2) == border);
        EXPECT_NE(RGB(1, 2, 3), face.Color(2, 2)) << "the face is drawn";
    }
}

TEST_F(EditTest, PromptShowsOnlyInTheEmptyBox)
{
    auto* hint = new CLxRibbonEdit(0x9B05, 110, L"Name");
    hint->prompt = L"Type a name";
    panel->Add(hint);
    host.strip.LayoutPanels({panel});
    PumpRibbon(30);
    ASSERT_NE(nullptr, hint->editWnd);
    CRect client;
    hint->editWnd->GetClientRect(client);
    const COLORREF promptColor = CLxVisualManager::GetInstance()->GetRibbonEditPromptColor(hint, FALSE, FALSE);
    auto promptInk = [&]() {
        hint->editWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpRibbon(20);
        TestSurface surface(client.Width(), client.Height());
        surface.CopyFromWindow(hint->editWnd->GetSafeHwnd());
        return surface.CountColor(client, promptColor);
    };
    EXPECT_GT(promptInk(), 10) << "the hint is drawn in the prompt colour";
    hint->SetEditText(L"Ada");
    EXPECT_EQ(0, promptInk()) << "a box with text shows no hint";
}

namespace {

// A look whose edit background tells whether the panel was said to be highlighted.
class PanelHotLook : public CLxVisualManager {
    DECLARE_DYNCREATE(PanelHotLook)
public:
    static constexpr COLORREF panelHotBack = RGB(20, 180, 40);
    static constexpr COLORREF plainBack = RGB(200, 30, 60);
    COLORREF GetRibbonEditBackgroundColor(CLxBaseRibbonElement*, BOOL, BOOL panelHot, BOOL) override
    {
        return panelHot ? panelHotBack : plainBack;
    }
};
IMPLEMENT_DYNCREATE(PanelHotLook, CLxVisualManager)

} // namespace

TEST_F(EditTest, ThePromptsBackgroundFollowsThePanelHighlight)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(PanelHotLook));
    struct LookReset {
        ~LookReset() { CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager)); }
    } lookReset;
    auto* hint = new CLxRibbonEdit(0x9B06, 110, L"Name");
    hint->prompt = L"Type a name";
    panel->Add(hint);
    host.strip.LayoutPanels({panel});
    PumpRibbon(30);
    ASSERT_NE(nullptr, hint->editWnd);
    CRect client;
    hint->editWnd->GetClientRect(client);
    const struct {
        BOOL panelHot;
        COLORREF back;
    } cases[] = {{FALSE, PanelHotLook::plainBack}, {TRUE, PanelHotLook::panelHotBack}};
    for (const auto& c : cases) {
        panel->isHighlighted = c.panelHot;
        hint->editWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpRibbon(20);
        TestSurface surface(client.Width(), client.Height());
        surface.CopyFromWindow(hint->editWnd->GetSafeHwnd());
        EXPECT_EQ(c.back, surface.Color(1, 1)) << "panel highlighted: " << c.panelHot;
    }
    panel->isHighlighted = FALSE;
}

// A rich edit made through its run-time class has no element: it works as a plain rich edit.
TEST_F(EditTest, TheRichEditCanBeMadeThroughItsRunTimeClass)
{
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CLxRibbonEditCtrl)->CreateObject());
    auto* edit = DYNAMIC_DOWNCAST(CLxRibbonEditCtrl, made.get());
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(nullptr, edit->owner);
    ASSERT_TRUE(edit->CreateEdit(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, &host.strip, 0x9B07));
    edit->MoveWindow(CRect(4, 4, 120, 26));
    edit->SetWindowText(L"plain");
    edit->SetFocus();
    edit->UpdateWindow();
    PumpRibbon(20);
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(L"plain", static_cast<LPCWSTR>(text));
    host.strip.SetFocus();
    edit->DestroyWindow();
}

TEST(RibbonEditDraw, WithoutAWindowTheElementDrawsItsText)
{
    CLxRibbonEdit edit(1, 120);
    edit.SetEditText(L"Wide text");
    edit.SetRect(CRect(0, 0, 124, 22));
    TestSurface surface(130, 30, RGB(255, 255, 255));
    edit.OnBeforeLayout(&surface.Dc()); // no parent window: the box stays the element's to draw
    EXPECT_EQ(nullptr, edit.editWnd);
    CFont* old = surface.Dc().SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    surface.Dc().SetTextColor(RGB(0, 0, 0));
    surface.Dc().SetBkMode(TRANSPARENT);
    edit.Draw(&surface.Dc());
    surface.Dc().SelectObject(old);
    // Ink of the text inside the box, left aligned: the left half has it, the right end none.
    const int left = surface.CountColor(CRect(4, 5, 60, 18), RGB(0, 0, 0));
    const int right = surface.CountColor(CRect(90, 5, 118, 18), RGB(0, 0, 0));
    EXPECT_GT(left, 20);
    EXPECT_EQ(0, right);
    surface.SavePng("edit_without_window");
}

// A customisation-list row: an edit with a list ends its box in a drop-down button (its arrow in the right part),
// an edit without one shows a text cursor at the box's left instead.
TEST(RibbonEditDraw, ListRowShowsADropButtonOrATextCursor)
{
    for (BOOL dropDown : {FALSE, TRUE}) {
        CLxRibbonEdit edit(1, 80, L"Font");
        edit.hasDropDown = dropDown;
        TestSurface surface(200, 22, RGB(255, 255, 255));
        edit.DrawOnList(&surface.Dc(), L"Font", 20, CRect(0, 0, 200, 22), FALSE, FALSE);
        // The box: (157, 1) .. (199, 21); its right part starts 15 pixels before its right edge.
        const int cursorInk = surface.CountColor(CRect(158, 3, 170, 19), RGB(0, 0, 0));
        const int arrowInk = surface.CountColor(CRect(186, 3, 198, 19), RGB(0, 0, 0));
        if (dropDown) {
            EXPECT_EQ(0, cursorInk);
            EXPECT_GE(arrowInk, 3);
            EXPECT_NE(RGB(255, 255, 255), surface.Color(185, 11)) << "the button's face";
        } else {
            EXPECT_GE(cursorInk, 20);
            EXPECT_EQ(0, arrowInk);
        }
        if (dropDown)
            surface.SavePng("edit_list_row_drop_down");
    }
}

namespace {

// An edit that searches: the box keeps a square at its left for the search glyph.
class SearchEdit : public CLxRibbonEdit {
public:
    SearchEdit() : CLxRibbonEdit(1, 120) {}
    BOOL IsSearchMode() override { return search; }
    BOOL search = TRUE;
};

// Draws a window-less edit of 124 x 22 on white; its box runs from x = 4 to 124, 21 pixels high.
void DrawWindowless(CLxRibbonEdit& edit, TestSurface& surface)
{
    edit.SetRect(CRect(0, 0, 124, 22));
    edit.OnBeforeLayout(&surface.Dc());
    ASSERT_EQ(nullptr, edit.editWnd);
    edit.Draw(&surface.Dc());
}

} // namespace

// In search mode the square at the box's left shows the magnifier in the prompt colour (its ring round an empty
// middle), tinted again when that colour changes; without search mode the square stays empty.
TEST(RibbonEditDraw, SearchModeShowsTheMagnifierInThePromptColour)
{
    lxtest::Restore keepLightTextColor(g_globalUiData.lightTextColor);
    const CRect square(4, 0, 25, 21);
    const struct Case {
        BOOL search;
        COLORREF prompt;
    } cases[] = {{TRUE, RGB(200, 0, 0)}, {TRUE, RGB(0, 0, 200)}, {FALSE, RGB(200, 0, 0)}};
    SearchEdit edit;
    for (const Case& c : cases) {
        g_globalUiData.lightTextColor = c.prompt;
        edit.search = c.search;
        TestSurface surface(130, 30, RGB(255, 255, 255));
        DrawWindowless(edit, surface);
        const COLORREF prompt = CLxVisualManager::GetInstance()->GetRibbonEditPromptColor(&edit, FALSE, FALSE);
        ASSERT_EQ(c.prompt, prompt);
        const int ink = surface.CountColor(square, prompt);
        if (c.search) {
            EXPECT_GE(ink, 30) << "the glyph's solid pixels, prompt " << std::hex << c.prompt;
            // The glyph sits centred in the square: (6, 2) .. (22, 18); its lens is hollow.
            EXPECT_EQ(surface.Color(12, 8), surface.Color(60, 8)) << "the middle of the lens shows the box";
            EXPECT_EQ(prompt, surface.Color(7, 8)) << "the ring's left side";
            EXPECT_EQ(c.prompt, edit.searchGlyphColor);
            surface.SavePng(c.prompt == RGB(200, 0, 0) ? "edit_search_glyph_red" : "edit_search_glyph_blue");
        } else {
            EXPECT_EQ(0, ink);
        }
    }
}

// With a clear button and no text the empty-text image fills the square at the box's right end, stretched, half
// transparent when the element is disabled; once there is text the square shows the box.
TEST(RibbonEditDraw, EmptyTextImageTakesTheClearButtonsSquare)
{
    const COLORREF red = RGB(255, 0, 0);
    const CRect square(105, 2, 122, 19); // inside the square (103, 0) .. (124, 21), clear of the box's border
    const struct Case {
        LPCTSTR text;
        BOOL disabled;
        int redPixels; // exactly red inside the square
        BOOL tinted;   // the square's middle is reddish but not pure red
    } cases[] = {{L"", FALSE, 17 * 17, FALSE}, {L"", TRUE, 0, TRUE}, {L"Ada", FALSE, 0, FALSE}};
    for (const Case& c : cases) {
        CLxRibbonEdit edit(1, 120);
        edit.hasClearButton = TRUE;
        edit.emptyImage.SetImageSize(CSize(8, 8));
        HBITMAP solid = CreateFilled24BitDib(8, 8, {{{0, 0, 8, 8}, red}});
        ASSERT_EQ(0, edit.emptyImage.AddImage(solid));
        ::DeleteObject(solid);
        edit.SetEditText(c.text);
        edit.disabled = c.disabled;
        TestSurface surface(130, 30, RGB(255, 255, 255));
        DrawWindowless(edit, surface);
        EXPECT_EQ(c.redPixels, surface.CountColor(square, red)) << "text '" << CStringA(c.text).GetString() << "'";
        const COLORREF middle = surface.Color(113, 10);
        if (c.tinted) {
            EXPECT_NE(red, middle);
            EXPECT_GT(GetRValue(middle), GetGValue(middle) + 60) << "half of the image over the box";
        }
    }
}

namespace {

// A popup menu of the kind given that records the keys handed to it instead of acting on them.
template <class Menu>
class KeyRecordingMenu : public Menu {
public:
    explicit KeyRecordingMenu(std::vector<UINT>& keys) : keys(keys) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN) {
            keys.push_back(static_cast<UINT>(wParam));
            return 0;
        }
        return Menu::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT>& keys;
};

using RecordingCommandsMenu = KeyRecordingMenu<CLxCommandsMenu>;
using RecordingPlainMenu = KeyRecordingMenu<CLxPopupMenu>;

// The ribbon edit fixture with an edit that searches (search mode on unless a test turns it off).
class SearchModeTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        search = new SearchEdit;
        search->SetEditText(L"find");
        panel->Add(search);
        host.strip.LayoutPanels({panel});
        PumpRibbon(20);
        ASSERT_NE(nullptr, search->editWnd);
    }
    void TearDown() override
    {
        for (HWND menu : menus) {
            if (::IsWindow(menu))
                ::SendMessageW(menu, WM_CLOSE, 0, 0);
        }
        PumpAppMessagesUntil(
            [this] { return std::none_of(menus.begin(), menus.end(), [](HWND menu) { return ::IsWindow(menu); }); });
        EditTest::TearDown();
    }
    // Opens the menu (made with new; it deletes itself) below the strip, as a sub-menu of the parent when one is given.
    HWND Open(CLxPopupMenu* menu, CLxPopupMenu* parent = nullptr)
    {
        HMENU items = ::CreatePopupMenu();
        ::AppendMenuW(items, MF_STRING, 0x9C01, L"Result");
        if (parent != nullptr)
            menu->SetParentPopupMenu(parent);
        CRect strip;
        host.strip.GetWindowRect(strip);
        const int offset = static_cast<int>(menus.size()) * 40;
        if (!menu->CreatePopup(&host, strip.left + 20 + offset, strip.bottom + 10, items))
            return nullptr;
        menus.push_back(menu->GetSafeHwnd());
        return menu->GetSafeHwnd();
    }
    // Offers a key-down to the rich edit as the message loop does; whether it was swallowed.
    BOOL Key(UINT key)
    {
        MSG msg = {search->editWnd->GetSafeHwnd(), WM_KEYDOWN, key, 0};
        return search->editWnd->PreTranslateMessage(&msg);
    }

    SearchEdit* search = nullptr;
    std::vector<HWND> menus;
};

} // namespace

TEST_F(SearchModeTest, NavigationKeysGoToTheOpenPopupMenuInSearchMode)
{
    const UINT keys[] = {VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
    // No menu open: the keys stay with the edit.
    for (UINT key : keys)
        EXPECT_FALSE(Key(key)) << key;
    std::vector<UINT> received;
    ASSERT_NE(nullptr, Open(new RecordingPlainMenu(received)));
    struct Case {
        BOOL searchMode;
        BOOL swallowed;
    };
    for (const Case& c : {Case{TRUE, TRUE}, Case{FALSE, FALSE}}) {
        search->search = c.searchMode;
        received.clear();
        for (UINT key : keys)
            EXPECT_EQ(c.swallowed, Key(key)) << "key " << key << ", search mode " << c.searchMode;
        const std::vector<UINT> expected =
            c.swallowed ? std::vector<UINT>(std::begin(keys), std::end(keys)) : std::vector<UINT>{};
        EXPECT_EQ(expected, received) << "search mode " << c.searchMode;
    }
}

TEST_F(SearchModeTest, EnterIsLeftToAnOpenCommandsMenuInSearchMode)
{
    struct Case {
        const char* name;
        BOOL searchMode;
        BOOL commandsMenu;
        BOOL committed;
    };
    const Case cases[] = {
        {"commands menu in search mode", TRUE, TRUE, FALSE},
        {"other menu in search mode", TRUE, FALSE, TRUE},
        {"commands menu outside search mode", FALSE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UINT> received;
        CLxPopupMenu* menu = c.commandsMenu ? static_cast<CLxPopupMenu*>(new RecordingCommandsMenu(received))
                                            : new RecordingPlainMenu(received);
        const HWND window = Open(menu);
        ASSERT_NE(nullptr, window);
        search->search = c.searchMode;
        search->lastCommitReason = 0;
        host.commands.clear();
        EXPECT_TRUE(Key(VK_RETURN));
        EXPECT_EQ(c.committed ? 1 : 0, search->lastCommitReason);
        // The command reaches the frame through its queue.
        if (c.committed) {
            EXPECT_TRUE(PumpAppMessagesUntil([this] { return !host.commands.empty(); }));
        } else {
            PumpAppMessages();
        }
        EXPECT_EQ(c.committed ? std::vector<UINT>{1} : std::vector<UINT>{}, host.commands);
        if (::IsWindow(window))
            ::SendMessageW(window, WM_CLOSE, 0, 0);
    }
}

TEST_F(SearchModeTest, EscapeInSearchModeClosesTheOpenMenuAndKeepsTheText)
{
    std::vector<UINT> received;
    const HWND window = Open(new RecordingPlainMenu(received));
    ASSERT_NE(nullptr, window);
    search->editWnd->SetWindowText(L"findings");
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_TRUE(PumpAppMessagesUntil([window] { return !::IsWindow(window); }));
    EXPECT_EQ(CString(L"findings"), WindowText(search));
}

// In search mode the focus loss empties the text and closes the first commands menu of the open chain; an edit that
// does not search keeps both.
TEST_F(SearchModeTest, FocusLossInSearchModeEmptiesTheTextAndClosesTheCommandsMenu)
{
    for (const BOOL searchMode : {TRUE, FALSE}) {
        SCOPED_TRACE(searchMode);
        search->search = searchMode;
        search->SetEditText(L"find");
        ClickInto(search);
        ASSERT_EQ(search->editWnd->GetSafeHwnd(), ::GetFocus());
        std::vector<UINT> received;
        auto* commands = new RecordingCommandsMenu(received);
        const HWND commandsWindow = Open(commands);
        ASSERT_NE(nullptr, commandsWindow);
        const HWND childWindow = Open(new RecordingPlainMenu(received), commands);
        ASSERT_NE(nullptr, childWindow);
        ASSERT_EQ(childWindow, CLxPopupMenu::GetActiveMenu()->GetSafeHwnd());
        host.strip.SetFocus();
        if (searchMode) {
            EXPECT_TRUE(PumpAppMessagesUntil([commandsWindow] { return !::IsWindow(commandsWindow); }));
            EXPECT_EQ(CString(), WindowText(search));
            EXPECT_EQ(CString(), search->editText);
        } else {
            PumpAppMessages();
            EXPECT_TRUE(::IsWindow(commandsWindow));
            EXPECT_EQ(CString(L"find"), WindowText(search));
        }
        EXPECT_FALSE(search->isEditing);
        for (HWND window : {childWindow, commandsWindow}) {
            if (::IsWindow(window))
                ::SendMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

TEST(RibbonCommandsMenu, IsAPopupMenuKnownByItsClass)
{
    CLxCommandsMenu menu;
    EXPECT_TRUE(menu.IsKindOf(RUNTIME_CLASS(CLxPopupMenu)));
    EXPECT_TRUE(menu.IsKindOf(RUNTIME_CLASS(CLxCommandsMenu)));
    CLxPopupMenu plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CLxCommandsMenu)));
}
