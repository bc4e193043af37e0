// In-place editing in a grid window: begun by key, typing and click; committed, cancelled and refused.
#include "GridFixture.h"

#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/grid/GridLayer.h"

#include <commctrl.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// One owner notice: B begin, C change, E end; with the record's reason, row and column.
struct Notice
{
    char kind;
    // A 'C' notice is stored with reason 0, whatever the record held, so expected change notices
    // are written as {'C', 0, row, column}.
    DWORD reason;
    int row;
    int column;
    // Comparing the four fields together lets a test check a whole notice vector at once, so a
    // missing, extra or reordered notice fails as surely as a wrong reason.
    bool operator==(const Notice& o) const
    {
        return kind == o.kind && reason == o.reason && row == o.row && column == o.column;
    }
};

// Used by the test framework to print a mismatch. Only the reason is in hex; std::dec is put back
// before the row and column, so {'E', 0x11, 2, 1} prints as "E 0x11 (2,1)".
std::ostream& operator<<(std::ostream& out, const Notice& n)
{
    return out << n.kind << " 0x" << std::hex << n.reason << std::dec << " (" << n.row << "," << n.column << ")";
}

// Parent window of the grid under test. It copies the fields it needs out of the grid's record
// while the message is being handled, so later checks need no pointer into the grid.
class EditOwner : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == LXM_GRID_ITEM_BEGININPLACEEDIT || message == LXM_GRID_ITEM_ENDINPLACEEDIT) {
            const auto* info = reinterpret_cast<const LX_GRID_ITEM_INFO*>(lParam);
            notices.push_back({message == LXM_GRID_ITEM_BEGININPLACEEDIT ? 'B' : 'E', info->dwReason, info->nRow,
                               info->nColumn});
            // Samples the grid's own begin and end reasons at the moment the owner hears of the
            // end. The OR is 0 only when both are already cleared by then.
            if (message == LXM_GRID_ITEM_ENDINPLACEEDIT)
                reasonsAtEnd = grid->GetBeginEditReason() | grid->GetEndEditReason();
            return 0;
        }
        // A change is logged in the same vector as begin and end, which is what lets tests check
        // that it comes between them.
        if (message == LXM_GRID_ITEM_CHANGED) {
            const auto* info = reinterpret_cast<const LX_GRID_ITEM_INFO*>(lParam);
            notices.push_back({'C', 0, info->nRow, info->nColumn});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Notice> notices;
    // Starts as a nonzero value, so a test that reads 0 knows an end notice really arrived and
    // wrote it.
    DWORD reasonsAtEnd = 0xFFFF;
    // Used without a null check when an end notice arrives, so it has to be set before any edit
    // can end.
    CLxGridCtrl* grid = nullptr;
};

// A grid whose owner-side check can refuse every edited value.
class RefusingGrid : public CLxGridCtrl
{
public:
    // Returning FALSE while refuse is set turns down the value the editor is about to hand over;
    // ARefusedValueKeepsTheEditorOpen relies on it.
    BOOL ValidateItemData(CLxGridRow*) override { return !refuse; }
    // -1: the grid's own editor selection.
    DWORD GetItemChangeFlags(const CLxGridItem* item, DWORD reason) const override
    {
        return changeFlags != (DWORD)-1 ? changeFlags : CLxGridCtrl::GetItemChangeFlags(item, reason);
    }
    // The editing hooks as a derived grid writes them: per item, per row.
    DWORD GetEditSelectionFlags(CLxGridItem* item, DWORD reason) const override
    {
        // The null test matters because caretAtEnd is null by default: without it a null item
        // would match and get 2 instead of the grid's own answer. For the chosen item 2 puts the
        // caret behind the text.
        return item != nullptr && item == caretAtEnd ? 2 : CLxGridCtrl::GetEditSelectionFlags(item, reason);
    }
    BOOL GetEmptyValue(int rowIndex, int column, CLxGridItem* item) const override
    {
        // Keeps only the latest question. The member is mutable because the hook is const.
        emptyAsked = {rowIndex, column};
        return CLxGridCtrl::GetEmptyValue(rowIndex, column, item);
    }
    BOOL OnKeyDownInplaceEdit(CLxGridRow* row, MSG* pMsg) override
    {
        // The row is logged before the base class handles the key, so the record is made even if
        // that handling ends the edit.
        keyRows.push_back(row);
        return CLxGridCtrl::OnKeyDownInplaceEdit(row, pMsg);
    }
    BOOL IsNavigationKey(UINT key, UINT repeat, UINT flags) const override
    {
        // Stores key, repeat count and flags as one triple, so a test can check that the parts of
        // the key message were taken apart correctly.
        navAsked.push_back({key, repeat, flags});
        return CLxGridCtrl::IsNavigationKey(key, repeat, flags);
    }
    BOOL SendCharToInplaceEditor(UINT key) override
    {
        sentKeys.push_back(key);
        return CLxGridCtrl::SendCharToInplaceEditor(key);
    }
    BOOL EndEditItem(BOOL takeValue) override
    {
        // Counts the calls that pass through the virtual method. An edit closed through the row
        // alone leaves the count unchanged, which is how the header test tells the two ways apart.
        ++endEditCalls;
        return CLxGridCtrl::EndEditItem(takeValue);
    }
    int endEditCalls = 0;
    BOOL refuse = FALSE;
    DWORD changeFlags = (DWORD)-1;
    CLxGridItem* caretAtEnd = nullptr;
    // Starts at -9, -9, which is no cell of the grid, so a real pair shows that the hook was
    // asked.
    mutable std::pair<int, int> emptyAsked = {-9, -9};
    std::vector<CLxGridRow*> keyRows;
    std::vector<UINT> sentKeys;
    mutable std::vector<std::vector<UINT>> navAsked;
};

// An option cell that records the cursor shown while its list is opened.
class CursorProbeItem : public CLxGridItem {
public:
    // Adds FlagList to the flags the base constructor set rather than replacing them; this is what
    // makes the cell an option cell.
    CursorProbeItem() : CLxGridItem(COleVariant(L"Green")) { SetFlagsValue(GetFlags() | FlagList); }
    void OnClickValue(CPoint point) override
    {
        // The cursor has to be read before the base call, since it is the state on entry to the
        // opening of the list that the test wants.
        cursor = ::GetCursor();
        CLxGridItem::OnClickValue(point);
    }
    HCURSOR cursor = nullptr;
};

// A cell whose mouse-move hook answers for the row's cursor question.
class HookItem : public CLxGridItem {
public:
    HookItem() : CLxGridItem(COleVariant(L"hook")) {}
    // Returns TRUE without calling the base class, so the row's answer can only come from here.
    // Point and argument are kept to show that they arrive unchanged.
    BOOL OnMouseMoveHook(CPoint point, DWORD_PTR argument) override
    {
        seen = point;
        seenArgument = argument;
        return TRUE;
    }
    CPoint seen = CPoint(-1, -1);
    DWORD_PTR seenArgument = 0;
};

// An in-place spin control that counts the wheel messages it gets and keeps the last one's point.
class WheelCountingSpin : public CLxSpinButtonCtrl {
public:
    int wheels = 0;
    CPoint point = CPoint(-1, -1);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The wheel message is consumed here and not passed on, so the spin's own wheel handling
        // does not run. The signed GET_X_LPARAM and GET_Y_LPARAM keep negative screen coordinates
        // right on a monitor left of or above the primary one.
        if (message == WM_MOUSEWHEEL) {
            ++wheels;
            point = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        }
        return CLxSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
};

// A cell edited with a spin control beside its edit.
class SpinItem : public CLxGridItem {
public:
    SpinItem() : CLxGridItem(COleVariant(L"5")) { SetFlagsValue(GetFlags() | FlagSpin); }
    // The control is made as a child of the window GetOwnerList returns. On success the caller
    // gets the pointer and the item keeps a copy for the test to look at.
    CWnd* CreateSpinControl(CRect rect) override
    {
        auto* made = new WheelCountingSpin;
        // A window that could not be created is deleted at once and null is returned; spin then
        // keeps its former value.
        if (!made->Create(WS_CHILD | WS_VISIBLE, rect, GetOwnerList(), 1)) {
            delete made;
            return nullptr;
        }
        spin = made;
        return made;
    }
    // Nothing in this class clears it when an edit ends, so a test sets it to null before opening
    // the next edit and can then tell a newly made control from an old one.
    WheelCountingSpin* spin = nullptr;
};

// A cell that keeps its own word of the edit's begin and end, besides telling the grid.
class NoticingItem : public CLxGridItem {
public:
    // Both overrides add a letter and then call the base class. The string gives the order, "BE"
    // for one complete edit, and the base calls are what still lets the owner hear of it.
    NoticingItem() : CLxGridItem(COleVariant(L"noticed")) {}
    void NotifyBeginInplaceEdit() override
    {
        seen += L'B';
        CLxGridItem::NotifyBeginInplaceEdit();
    }
    void NotifyEndInplaceEdit() override
    {
        seen += L'E';
        CLxGridItem::NotifyEndInplaceEdit();
    }
    CString seen;
};

// Fixture with a focused grid of five rows and three columns. Cell text names its place, so row 2,
// column 1 holds "r2c1", and that cell is the current one when a test starts.
class GridEditing : public GridTest
{
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        // Set before the grid window opens, because the owner reads through this pointer on an end
        // notice.
        owner.grid = &edited;
        ASSERT_TRUE(OpenGridWindow(owner, edited));
        // The extra edit belongs to the owner and not to the grid, so giving it the focus takes
        // the focus out of the grid altogether.
        ASSERT_TRUE(outside.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(420, 0, 500, 20), &owner, 200));
        for (int c = 0; c < 3; ++c)
            edited.InsertColumn(c, L"Column", 80);
        for (int r = 0; r < 5; ++r) {
            CLxGridRow* row = edited.CreateRow(3);
            for (int c = 0; c < 3; ++c) {
                CString text;
                text.Format(L"r%dc%d", r, c);
                row->GetItem(c)->SetValue(COleVariant(text), FALSE);
            }
            edited.AddRow(row, FALSE);
        }
        edited.AdjustLayout();
        // Key and Type post to whichever window has the focus, so the grid needs it before a test
        // presses its first key.
        edited.SetFocus();
        edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        PumpAppMessages();
        // Cleared after the pump, not before: notices still queued from the set-up would otherwise
        // turn up in the first test's list.
        owner.notices.clear();
    }
    void TearDown() override
    {
        // The grid and the extra edit are destroyed before their parent, because destroying the
        // owner's window first would take these child windows down with it.
        edited.DestroyWindow();
        outside.DestroyWindow();
        owner.DestroyWindow();
        GridTest::TearDown();
    }

    // A key pressed where the focus is, through the message loop.
    void Key(UINT key, const std::vector<int>& held = {})
    {
        // The held keys stay down until this object goes out of scope, so the pump below has to
        // run inside the same scope: the posted key is handled only there.
        HeldKeys keys(held);
        ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
        // The key is posted and then pumped rather than sent, since a sent message goes straight
        // to the window procedure and skips the message loop.
        PumpAppMessages();
    }
    void Type(wchar_t ch)
    {
        ::PostMessageW(::GetFocus(), WM_CHAR, ch, 1);
        // Only the character message is delivered, with no key press before it, so what a test
        // sees is the effect of WM_CHAR alone.
        PumpAppMessages();
    }
    // Looks at the current row only. Once the selection has moved, it answers for the new row; a
    // test that cares about the former row must ask that row itself.
    CWnd* Editor() const
    {
        CLxGridRow* row = edited.GetCurSelRow();
        return row != nullptr ? row->GetInPlaceEdit() : nullptr;
    }
    // An absent editor and an empty one both give an empty string, so tests assert Editor() first
    // where the difference matters.
    CString EditorText() const
    {
        CString text;
        if (CWnd* editor = Editor())
            editor->GetWindowText(text);
        return text;
    }
    // Neither index is checked; the row and the column have to exist.
    CString Value(int row, int column) const { return edited.GetRow(row)->GetItem(column)->FormatItem(); }

    EditOwner owner;
    RefusingGrid edited;
    CWnd outside;
};

} // namespace

TEST_F(GridEditing, F2OpensTheEditorAndEnterTakesTheTextOver)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(Editor()->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(CString(L"r2c1"), EditorText());
    EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}}), owner.notices);
    // Replaces the editor's text directly, standing in for typing; the cell itself still holds
    // "r2c1" until Enter.
    Editor()->SetWindowText(L"changed");
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(CString(L"changed"), Value(2, 1));
    // The order is part of the check: the change is reported after the begin and before the end,
    // and Enter ends with reason 0x11.
    EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}, {'C', 0, 2, 1}, {'E', 0x11, 2, 1}}), owner.notices);
    EXPECT_EQ(0u, owner.reasonsAtEnd);
    // The focus has to come back to the grid, or the next key would go elsewhere.
    EXPECT_EQ(edited.GetSafeHwnd(), ::GetFocus());
}

TEST_F(GridEditing, EscapeDropsTheTextAndReportsItsChord)
{
    struct Case
    {
        std::vector<int> held;
        DWORD reason;
    };
    // The held key is added to the plain reason 0x402: Shift adds 0x1000, giving 0x1402, and Ctrl
    // adds 0x2000, giving 0x2402.
    const Case cases[] = {{{}, 0x402}, {{VK_SHIFT}, 0x1402}, {{VK_CONTROL}, 0x2402}};
    for (const Case& c : cases) {
        owner.notices.clear();
        Key(VK_F2);
        ASSERT_NE(nullptr, Editor());
        Editor()->SetWindowText(L"dropped");
        Key(VK_ESCAPE, c.held);
        EXPECT_EQ(nullptr, Editor()) << c.reason;
        EXPECT_EQ(CString(L"r2c1"), Value(2, 1)) << c.reason;
        // There is no 'C' between begin and end: dropped text is not reported as a change.
        EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}, {'E', c.reason, 2, 1}}), owner.notices);
    }
}

// Showing the header ends the focused row's edit through the row itself, not the grid's overridable end of
// editing, and the typed text is not taken over.
TEST_F(GridEditing, ShowingTheHeaderClosesTheRowsEditorWithoutTheGridsEndOfEditing)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Editor()->SetWindowText(L"typed");
    // Drops the begin notice from F2, so the end found at the back of the list can only come from
    // showing the header.
    owner.notices.clear();
    edited.endEditCalls = 0;
    edited.EnableHeader(TRUE);
    PumpAppMessages();
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0, edited.endEditCalls);
    EXPECT_EQ(CString(L"r2c1"), Value(2, 1));
    // Guards the back() call below, which must not be made on an empty vector.
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ('E', owner.notices.back().kind);
}

TEST_F(GridEditing, TypingStartsTheEditorWithTheCharacter)
{
    Type(L'x');
    ASSERT_NE(nullptr, Editor());
    // The character replaces the cell's text instead of joining it: "x", not "r2c1x".
    EXPECT_EQ(CString(L"x"), EditorText());
    // By now the focus is in the editor, so this character goes there and is added after the
    // first.
    Type(L'y');
    EXPECT_EQ(CString(L"xy"), EditorText());
    Key(VK_RETURN);
    EXPECT_EQ(CString(L"xy"), Value(2, 1));
    ASSERT_FALSE(owner.notices.empty());
    // An edit begun by typing carries reason 0x20000, where F2 gives 0x400; both end with 0x11 on
    // Enter.
    EXPECT_EQ((Notice{'B', 0x20000, 2, 1}), owner.notices.front());
    EXPECT_EQ((Notice{'E', 0x11, 2, 1}), owner.notices.back());
}

TEST_F(GridEditing, ChordsAndControlCharactersNeverStartEditing)
{
    struct Case
    {
        wchar_t ch;
        std::vector<int> held;
    };
    const Case cases[] = {{L' ', {VK_SHIFT}}, {L' ', {VK_CONTROL}}, {0x1B, {}}, {0x09, {}}, {L'a', {VK_CONTROL}}};
    for (const Case& c : cases) {
        // The chord is held around Type, including its pump, so the character is handled while the
        // key still counts as down.
        HeldKeys keys(c.held);
        Type(c.ch);
        EXPECT_EQ(nullptr, Editor()) << static_cast<int>(c.ch);
    }
    // Checked once after all the cases: it also rules out an editor that opened and closed again
    // between two checks.
    EXPECT_TRUE(owner.notices.empty());
}

TEST_F(GridEditing, AClickOnTheFocusedCellOpensTheEditor)
{
    CLxGridRow* row = edited.GetRow(2);
    // Brings the row's position up to date before the cell rectangle is read; the click point is
    // worked out from that rectangle.
    edited.SyncRowPosition(row);
    const CPoint p = row->GetItem(1)->GetRect().CenterPoint();
    {
        // The button counts as held only while the press is handled and is released before
        // WM_LBUTTONUP is sent, as with a real click.
        HeldKeys keys({VK_LBUTTON});
        edited.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    edited.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpAppMessages();
    ASSERT_NE(nullptr, Editor());
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ((Notice{'B', 0x8000, 2, 1}), owner.notices.front());
}

TEST_F(GridEditing, TheEditorOpenedByAClickHasNoButtonHeldDown)
{
    CLxGridRow* row = edited.GetRow(2);
    edited.SyncRowPosition(row);
    const CRect cell = row->GetItem(1)->GetRect();
    // Near the left edge rather than the centre, so that the later move to the right edge would
    // drag across the text if the editor believed a button was down.
    const CPoint p(cell.left + 6, cell.CenterPoint().y);
    {
        HeldKeys keys({VK_LBUTTON});
        edited.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    edited.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpAppMessages();
    CWnd* editor = Editor();
    ASSERT_NE(nullptr, editor);
    // An editor still holding the mouse capture would treat later moves as part of a drag.
    EXPECT_NE(editor->GetSafeHwnd(), ::GetCapture());
    // Moving the mouse with no button down selects nothing in the editor.
    CRect client;
    editor->GetClientRect(client);
    editor->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 2, client.CenterPoint().y));
    DWORD start = 0, end = 0;
    editor->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Equal ends mean an empty selection. Where the caret stands does not matter here.
    EXPECT_EQ(start, end);
    EXPECT_EQ(CString(L"r2c1"), EditorText());
}

TEST_F(GridEditing, LosingTheFocusOutsideTheGridTakesTheTextOver)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Editor()->SetWindowText(L"kept");
    // No key is involved: the loss of focus alone has to commit the text, and it is reported with
    // end reason 0x10004.
    outside.SetFocus();
    PumpAppMessages();
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(CString(L"kept"), Value(2, 1));
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ((Notice{'E', 0x10004, 2, 1}), owner.notices.back());
}

TEST_F(GridEditing, ARefusedValueKeepsTheEditorOpen)
{
    edited.refuse = TRUE;
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Editor()->SetWindowText(L"refused");
    Key(VK_RETURN);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(Editor()->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(CString(L"r2c1"), Value(2, 1));
    // After the refusal the row is still in edit state 2 and the end reason is back to 0, so the
    // failed attempt leaves nothing behind for the next one.
    EXPECT_EQ(2, edited.GetCurSelRow()->m_nEditState);
    EXPECT_EQ(0u, edited.GetEndEditReason());
    // The owner hears nothing of the refused Enter: neither a change nor an end, only the begin
    // from F2.
    EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}}), owner.notices);
    // The refused text is still in the editor, so a second Enter with the check passing commits it
    // without typing it again.
    edited.refuse = FALSE;
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(CString(L"refused"), Value(2, 1));
}

TEST_F(GridEditing, ANewSelectionClosesTheEditorWithoutTakingTheText)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Editor()->SetWindowText(L"lost");
    edited.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    PumpAppMessages();
    EXPECT_EQ(CString(L"r2c1"), Value(2, 1));
    // Row 2 is asked directly, because Editor() follows the current row, which is now row 3.
    EXPECT_EQ(nullptr, edited.GetRow(2)->GetInPlaceEdit());
    ASSERT_FALSE(owner.notices.empty());
    EXPECT_EQ((Notice{'E', 0x20002, 2, 1}), owner.notices.back());
}

TEST_F(GridEditing, NavigationWordsAfterEditing)
{
    struct Case
    {
        DWORD reason;
        DWORD word;
    };
    // Maps an end reason to the navigation word that follows it. Reason 0x21 gives 0x22, but with
    // the 0x1000 bit that Shift adds it gives 0x11. The reasons of a plain Enter, 0x11, and
    // Escape, 0x402, give 0, so the selection stays.
    const Case cases[] = {{0x21, 0x22},  {0x1021, 0x11},  {0x81, 0x8},   {0x41, 0x4}, {0x101, 0x1},
                          {0x201, 0x2},  {0x4001, 0x400}, {0x8001, 0x800}, {0x11, 0}, {0x402, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.word, edited.GetNavigationAfterEdit(nullptr, c.reason)) << std::hex << c.reason;
}

TEST_F(GridEditing, TypingOnAReadOnlyOptionCellPicksTheOptionByItsFirstLetter)
{
    CLxGridItem* item = edited.GetRow(2)->GetItem(1);
    item->SetValue(COleVariant(L"Green"), FALSE);
    for (const wchar_t* option : {L"Red", L"Green", L"Blue"})
        item->AddOption(option);
    item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
    // The option is picked although the cell is read-only; what the flag prevents is the opening
    // of an editor, checked after each character.
    item->SetReadOnly(TRUE);
    struct Case
    {
        wchar_t ch;
        const wchar_t* value;
    };
    // The cases build on one another: 'x' matches no option, so the value stays at the "Red" that
    // 'r' picked before it. Lower-case 'b' and upper-case 'G' both match, so case is ignored.
    const Case cases[] = {{L'b', L"Blue"}, {L'r', L"Red"}, {L'x', L"Red"}, {L'G', L"Green"}};
    for (const Case& c : cases) {
        Type(c.ch);
        EXPECT_EQ(CString(c.value), Value(2, 1)) << static_cast<int>(c.ch);
        EXPECT_EQ(nullptr, Editor()) << static_cast<int>(c.ch);
        EXPECT_FALSE(edited.GetRow(2)->m_bInPlaceEdit) << static_cast<int>(c.ch);
    }
}

TEST_F(GridEditing, AltDownOpensTheEditorAndTheListOfAnOptionCell)
{
    CLxGridItem* item = edited.GetRow(2)->GetItem(1);
    item->SetValue(COleVariant(L"Green"), FALSE);
    for (const wchar_t* option : {L"Red", L"Green", L"Blue"})
        item->AddOption(option);
    item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
    {
        // Bit 29 of the posted key's lParam is the flag Windows sets when Alt is down; the held
        // VK_MENU covers code that asks for the key state instead.
        HeldKeys keys({VK_MENU});
        ::PostMessageW(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
        PumpAppMessages();
    }
    ASSERT_NE(nullptr, Editor());
    CWnd* combo = edited.GetRow(2)->GetInPlaceCombo();
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(3, static_cast<int>(combo->SendMessage(CB_GETCOUNT)));
    // Index 1 is "Green", the cell's current value, in the order the options were added: Red 0,
    // Green 1, Blue 2.
    EXPECT_EQ(1, static_cast<int>(combo->SendMessage(CB_GETCURSEL)));
    EXPECT_TRUE(item->IsButtonPressed());
    EXPECT_EQ((Notice{'B', 0x40200, 2, 1}), owner.notices.front());
    // A plain cell swallows Alt+Down and opens nothing.
    edited.SetCurSel(CLxGridItemID(3, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // The key below is posted to the focused window, so the focus has to be in the grid again and
    // not in what is left of the first edit.
    edited.SetFocus();
    {
        HeldKeys keys({VK_MENU});
        ::PostMessageW(::GetFocus(), WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
        PumpAppMessages();
    }
    EXPECT_EQ(nullptr, edited.GetRow(3)->GetInPlaceEdit());
}

TEST_F(GridEditing, ADateTimeCellEditsWithAPickerAndACancelledEditReportsNoChange)
{
    // The third field is the day of the week, left at 0, so this reads 9 March 2024, 10:00, and
    // the second date below 21 July 2025, 10:00.
    SYSTEMTIME first = {2024, 3, 0, 9, 10, 0, 0, 0};
    DATE value = 0;
    ASSERT_TRUE(::SystemTimeToVariantTime(&first, &value));
    ASSERT_TRUE(edited.GetRow(2)->ReplaceItem(1, new CLxGridDateTimeItem(value, 0x2), FALSE));
    edited.AdjustLayout();
    // Selects the cell again after its item was replaced, so F2 works on the new date item.
    edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    owner.notices.clear();
    SYSTEMTIME second = {2025, 7, 0, 21, 10, 0, 0, 0};
    struct Case
    {
        UINT key;
        WORD year;
        bool changed;
    };
    // Escape has to come first: it expects the stored year 2024, and the Enter round then replaces
    // it with 2025.
    const Case cases[] = {{VK_ESCAPE, 2024, false}, {VK_RETURN, 2025, true}};
    for (const Case& c : cases) {
        owner.notices.clear();
        Key(VK_F2);
        CWnd* picker = Editor();
        ASSERT_NE(nullptr, picker);
        wchar_t className[32] = {};
        ::GetClassNameW(picker->GetSafeHwnd(), className, 32);
        EXPECT_STREQ(DATETIMEPICK_CLASSW, className);
        // Puts the second date into the picker in both rounds, so only the closing key decides
        // whether it reaches the cell.
        picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&second));
        Key(c.key);
        EXPECT_EQ(nullptr, Editor()) << c.key;
        SYSTEMTIME now = {};
        ::VariantTimeToSystemTime(edited.GetRow(2)->GetItem(1)->GetValue().date, &now);
        EXPECT_EQ(c.year, now.wYear) << c.key;
        const bool changed = std::any_of(owner.notices.begin(), owner.notices.end(),
                                         [](const Notice& n) { return n.kind == 'C'; });
        EXPECT_EQ(c.changed, changed) << c.key;
    }
}

TEST_F(GridEditing, ArrowsAndTabStayInTheEditorAndClipboardKeysActOnIt)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_TAB})
        Key(key);
    ASSERT_NE(nullptr, Editor());
    // An empty selection at position 1, so that any select-all shows up as start and end drawing
    // apart.
    Editor()->SendMessage(EM_SETSEL, 1, 1);
    Key('A', {VK_CONTROL, VK_RMENU});
    DWORD start = 0, end = 0;
    Editor()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end); // with the right Alt key Ctrl+A is not the select-all chord
    Key('A', {VK_CONTROL});
    Editor()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    // The whole of "r2c1", four characters; Delete then removes all of it, which shows the key
    // acted on the editor and not on the grid.
    EXPECT_EQ(4u, end);
    Key(VK_DELETE);
    EXPECT_EQ(CString(), EditorText());
    // After all these keys the begin notice is still the only one, so none of them ended the edit.
    EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}}), owner.notices);
}

TEST_F(GridEditing, AKeyOnARowThatDoesNotAllowEditingIsTakenAsHandled)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    CLxGridRow* row = edited.GetRow(2);
    // Editing is forbidden only after the editor is open; done before F2 it would test the opening
    // instead.
    row->AllowEdit(FALSE);
    row->GetItem(1)->AllowEdit(FALSE); // the cell's own key handling declines the key
    // The message is built by hand and passed in directly because the return value is what is
    // being tested, and a posted key would not show it.
    MSG msg = {Editor()->GetSafeHwnd(), WM_KEYDOWN, 'Q', 1};
    EXPECT_TRUE(edited.PreTranslateMessage(&msg));
    EXPECT_EQ(CString(L"r2c1"), Value(2, 1));
}

TEST_F(GridEditing, ADerivedGridsEditingHooksSeeTheItemTheRowAndTheKey)
{
    // Set before F2, since the selection hook is asked while the editor opens.
    edited.caretAtEnd = edited.GetRow(2)->GetItem(1);
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    DWORD start = 0, end = 0;
    Editor()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(4u, start); // the caret at the end, as the grid asked for this item
    EXPECT_EQ(4u, end);
    Key('Z', {VK_CONTROL});
    // Exactly one entry: the F2 that opened the editor did not go through this hook, only the
    // Ctrl+Z pressed inside it.
    EXPECT_EQ(std::vector<CLxGridRow*>{edited.GetRow(2)}, edited.keyRows);
    EXPECT_EQ(std::vector<UINT>{'Z'}, edited.sentKeys);
    edited.navAsked.clear();
    ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, MAKELPARAM(1, 0x0001)); // one press, scan code 1
    PumpAppMessages();
    ASSERT_EQ(nullptr, Editor());
    // The posted lParam has 1 in both halves: the low word arrives as the repeat count and the
    // high word as the flags, hence {VK_ESCAPE, 1, 1}.
    EXPECT_EQ((std::vector<std::vector<UINT>>{{VK_ESCAPE, 1, 1}}), edited.navAsked);

    edited.AddRow(edited.CreateRow(3), FALSE); // cells without a value
    edited.AdjustLayout();
    // The set-up made rows 0 to 4, so the added row has index 5.
    edited.SetCurSel(CLxGridItemID(5, 2), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    PumpAppMessages();
    Key(VK_F2);
    EXPECT_EQ(std::make_pair(5, 2), edited.emptyAsked);
    ASSERT_NE(nullptr, Editor());
    EXPECT_EQ(CString(), EditorText());
}

TEST_F(GridEditing, F4InTheEditorOfAPlainCellIsTakenAsHandled)
{
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    MSG msg = {Editor()->GetSafeHwnd(), WM_KEYDOWN, VK_F4, 1};
    // TRUE means the key was used up, although a plain cell has no list to open and the edit goes
    // on unchanged.
    EXPECT_TRUE(edited.PreTranslateMessage(&msg));
    EXPECT_NE(nullptr, Editor());
    EXPECT_EQ((std::vector<Notice>{{'B', 0x400, 2, 1}}), owner.notices);
}

TEST_F(GridEditing, TheOptionListFollowsTheGridsLookMode)
{
    CLxGridItem* item = edited.GetRow(2)->GetItem(1);
    item->AddOption(L"One");
    item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
    for (BOOL look : {FALSE, TRUE}) {
        // Set before F2, because the combo's style is looked at right after the edit opens.
        LxGridCtrlTestAccess::VisualManagerColors(edited) = look;
        Key(VK_F2);
        CWnd* combo = edited.GetRow(2)->GetInPlaceCombo();
        ASSERT_NE(nullptr, combo) << look;
        EXPECT_EQ(look ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0u,
                  combo->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)) << look;
        // Opening the edit prepares the combo but does not show it; only its drop-down width, at
        // least 50, is checked here.
        EXPECT_FALSE(combo->IsWindowVisible()) << look;
        CRect list;
        combo->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
        EXPECT_GE(list.Width(), 50) << look;
        // Ends the edit so that the next round opens a new one under the other look mode.
        Key(VK_ESCAPE);
    }
}

TEST_F(GridEditing, TheTextCursorShowsOverAnEditableCellOnly)
{
    const HCURSOR beam = ::LoadCursorW(nullptr, IDC_IBEAM);
    struct Case
    {
        BOOL readOnly;
        bool beamShown;
    };
    const Case cases[] = {{FALSE, true}, {TRUE, false}};
    for (const Case& c : cases) {
        edited.SetReadOnly(c.readOnly);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        CLxGridRow* row = edited.GetRow(3);
        edited.SyncRowPosition(row);
        CPoint screen = row->GetItem(2)->GetRect().CenterPoint();
        // WM_SETCURSOR carries no coordinates, so the real mouse cursor is moved over the cell, in
        // screen coordinates, before the message is sent.
        edited.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        edited.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(edited.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The cursor was set to the arrow beforehand, so a beam can only come from this message.
        EXPECT_EQ(c.beamShown, ::GetCursor() == beam) << c.readOnly;
    }
}

TEST_F(GridEditing, ClosingTheOptionListSelectsTheWholeEditorText)
{
    CLxGridItem* item = edited.GetRow(2)->GetItem(1);
    item->SetValue(COleVariant(L"Green"), FALSE);
    for (const wchar_t* option : {L"Red", L"Green", L"Blue"})
        item->AddOption(option);
    item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    Editor()->SendMessage(EM_SETSEL, 1, 1);
    // Puts the cell in the state of an open list without opening one, so that closing it can be
    // tested alone.
    item->SetButtonPressed(TRUE);
    item->OnCloseCombo();
    // 9 lies outside the five characters of "Green", so a query that wrote nothing would fail the
    // checks.
    DWORD start = 9, end = 9;
    Editor()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(5u, end);
    EXPECT_FALSE(item->IsButtonPressed());
    EXPECT_EQ(Editor()->GetSafeHwnd(), ::GetFocus());
}

// With Enter not ending the edit, Enter in a text cell's editor applies the selection the grid asks for it.
TEST_F(GridEditing, EnterThatDoesNotEndTheEditAppliesTheGridsEditorSelection)
{
    struct Case {
        const char* name;
        DWORD flags;
        DWORD start, end;
    };
    // With the text "r2c1" the default selects 0 to 4, flag 2 gives an empty selection at 4 and
    // flag 1 an empty one at 0.
    const Case cases[] = {{"the grid's own: select all", (DWORD)-1, 0, 4},
                          {"caret at the end", 2, 4, 4},
                          {"caret at the start", 1, 0, 0}};
    LxGridCtrlTestAccess::EnterEndsEdit(edited) = FALSE;
    CLxGridItem* item = edited.GetRow(2)->GetItem(1);
    Key(VK_F2);
    ASSERT_NE(nullptr, Editor());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edited.changeFlags = c.flags;
        // 2 to 3 matches none of the expected results, so an Enter that leaves the selection alone
        // fails in every case.
        Editor()->SendMessage(EM_SETSEL, 2, 3);
        EXPECT_TRUE(item->OnChar(VK_RETURN));
        DWORD start = 9, end = 9;
        Editor()->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(c.start, start);
        EXPECT_EQ(c.end, end);
        EXPECT_EQ(CString(L"r2c1"), EditorText());
    }
    edited.changeFlags = (DWORD)-1;
    LxGridCtrlTestAccess::EnterEndsEdit(edited) = TRUE;
}

TEST_F(GridEditing, SpaceOnAListCellOpensTheListUnderTheWaitCursor)
{
    auto* probe = new CursorProbeItem;
    ASSERT_TRUE(edited.GetRow(2)->ReplaceItem(1, probe, FALSE));
    edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    Key(VK_F2);
    ASSERT_NE(nullptr, probe->GetInPlaceEdit());
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    // The call ends up in the probe's OnClickValue, which records the cursor; afterwards the arrow
    // must be back.
    EXPECT_TRUE(probe->CycleOption(CPoint(-1, -1)));
    EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), probe->cursor);
    EXPECT_EQ(arrow, ::GetCursor());
}

TEST_F(GridEditing, TheRowsCursorQuestionGoesToTheCellsMouseMoveHook)
{
    CLxGridRow* row = edited.GetRow(2);
    edited.SyncRowPosition(row);
    // A plain cell's hook answers nothing, however editable the current cell under the point is.
    const CPoint plain = row->GetItem(1)->GetRect().CenterPoint();
    // This is the current cell and it can be edited, so FALSE shows that the row takes its answer
    // from the hook alone.
    EXPECT_FALSE(row->OnSetCursor(plain, 0));
    auto* hook = new HookItem;
    ASSERT_TRUE(row->ReplaceItem(2, hook, FALSE));
    const CPoint point = hook->GetRect().CenterPoint();
    EXPECT_TRUE(row->OnSetCursor(point, 7));
    EXPECT_EQ(point, hook->seen);
    EXPECT_EQ(7u, hook->seenArgument);
}

TEST_F(GridEditing, TurningTheWheelEndsTheEditTakingTheTextOver)
{
    // Line by line and in one jump past the wheel line limit alike.
    for (int r = 5; r < 80; ++r)
        edited.AddRow(edited.CreateRow(3), FALSE);
    // With 80 rows there is something to scroll, which the later offset check needs.
    edited.AdjustLayout();
    // Fixes the system-wide wheel setting at three lines for this test. As a local object it
    // restores the old value even when a failed ASSERT leaves the test early.
    struct WheelLines {
        UINT saved = 3;
        WheelLines()
        {
            ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved, 0);
            ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
        }
        ~WheelLines() { ::SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved, nullptr, 0); }
    } lines;
    struct Case {
        const wchar_t* name;
        int lineLimit;
    };
    // The turn asks for three lines. A limit of -1 scrolls them singly, while 2 is exceeded and
    // leads to the single jump.
    const Case cases[] = {{L"line by line", -1}, {L"in one jump", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.name).GetString());
        // Back to the top before each round, otherwise the offset left by the first would satisfy
        // the check in the second.
        edited.SendMessage(WM_VSCROLL, SB_TOP);
        edited.SetWheelLineLimit(c.lineLimit);
        edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        Key(VK_F2);
        ASSERT_NE(nullptr, Editor());
        // The case name serves as the typed text, so the second round cannot pass on the value
        // committed by the first.
        Editor()->SetWindowText(c.name);
        CPoint screen(10, 10);
        edited.ClientToScreen(&screen);
        // A negative delta turns the wheel towards the user and scrolls down. The point is in
        // screen coordinates, as Windows delivers it for this message.
        edited.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                           MAKELPARAM(screen.x, screen.y));
        PumpAppMessages();
        EXPECT_GT(edited.GetVertScrollOffset(), 0);
        EXPECT_EQ(nullptr, edited.GetRow(2)->GetInPlaceEdit());
        EXPECT_EQ(CString(c.name), Value(2, 1));
    }
}

// A wheel turned over the in-place spin control reaches it, whether Windows sends it to the focused editor or to
// the grid, with the cursor in screen coordinates.
TEST_F(GridEditing, AWheelTurnOverTheSpinControlGoesToIt)
{
    auto* item = new SpinItem;
    ASSERT_TRUE(edited.GetRow(2)->ReplaceItem(1, item, FALSE));
    edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    for (const bool toEditor : {true, false}) {
        SCOPED_TRACE(toEditor ? "to the editor" : "to the grid");
        item->spin = nullptr;
        Key(VK_F2);
        ASSERT_NE(nullptr, Editor());
        ASSERT_NE(nullptr, item->spin);
        ASSERT_EQ(item->spin, edited.GetRow(2)->GetInPlaceSpin());
        CRect spinRect;
        item->spin->GetWindowRect(spinRect);
        const CPoint screen = spinRect.CenterPoint();
        const HWND target = toEditor ? Editor()->GetSafeHwnd() : edited.GetSafeHwnd();
        ::PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
        PumpAppMessages();
        // Exactly one, whichever window got the message: it must neither be lost nor handed on
        // twice. The count starts at 0 because a new control is made for each edit.
        EXPECT_EQ(1, item->spin->wheels);
        EXPECT_EQ(screen, item->spin->point);
        EXPECT_NE(nullptr, Editor()) << "the edit stays open";
        Key(VK_ESCAPE);
    }
}

TEST_F(GridEditing, ADerivedCellHearsItsOwnEditBeginAndEnd)
{
    auto* noticing = new NoticingItem;
    ASSERT_TRUE(edited.GetRow(2)->ReplaceItem(1, noticing, FALSE));
    edited.SetCurSel(CLxGridItemID(2, 1), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    owner.notices.clear();
    Key(VK_F2);
    ASSERT_NE(nullptr, noticing->GetInPlaceEdit());
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, noticing->GetInPlaceEdit());
    // One begin and one end, in that order; a repeated call would lengthen the string.
    EXPECT_EQ(CString(L"BE"), noticing->seen);
    ASSERT_EQ(2u, owner.notices.size()) << "the grid is still told";
    EXPECT_EQ('B', owner.notices[0].kind);
    EXPECT_EQ('E', owner.notices[1].kind);
}

// A top-level grid window has neither parent nor owner: a double click on its open option cell still steps it.
TEST_F(GridTest, ADoubleClickStepsTheOptionOfAGridWithoutAnOwner)
{
    LxRegisterGridLayer();
    // The parent is null and the style is WS_POPUP, so the grid is a top-level window, as the
    // GetOwner check confirms.
    ASSERT_TRUE(grid.CreateEx(0, g_globalUiData.RegisterWindowClass(L"DIRUGridCtrl"), L"", WS_POPUP | WS_VISIBLE,
                              CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_EQ(nullptr, grid.GetOwner());
    AddColumns(1, 120);
    CLxGridRow* row = AddTextRow(0, 1);
    CLxGridItem* item = row->GetItem(0);
    item->SetValue(COleVariant(L"Green"), FALSE);
    for (const wchar_t* option : {L"Red", L"Green", L"Blue"})
        item->AddOption(option);
    item->SetFlagsValue(item->GetFlags() | CLxGridItem::FlagList);
    grid.AdjustLayout();
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    // Without an item given, the editor opens in the current cell, which was selected just before.
    ASSERT_TRUE(grid.EditItem(row, nullptr));
    ASSERT_NE(nullptr, item->GetInPlaceEdit());
    const CPoint inside = item->GetRect().CenterPoint();
    // Starting from "Green", a double click steps to the next option in the order added and wraps
    // round at the end: Blue, Red, Green.
    for (const wchar_t* next : {L"Blue", L"Red", L"Green"}) {
        EXPECT_TRUE(row->OnDblClick(inside));
        EXPECT_EQ(CString(next), item->FormatItem());
    }
    // A point on no cell has nothing to step.
    EXPECT_FALSE(row->OnDblClick(CPoint(-50, -50)));
    grid.EndEditItem(FALSE);
    grid.DestroyWindow();
}

namespace {

// An owner that keeps the address each end notice carries, without reading through it.
class AddressOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The address is kept as a plain number because the grid that sent it may be deleted by
        // the time a test compares it.
        if (message == LXM_GRID_ITEM_ENDINPLACEEDIT)
            endRecords.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<LPARAM> endRecords;
};

} // namespace

// The editor goes with the grid's window; the owner hears no end of editing.
TEST_F(GridTest, DestroyingTheGridClosesItsEditorWithoutAnEndNotice)
{
    AddressOwner owner;
    CLxGridCtrl grid;
    ASSERT_TRUE(OpenGridWindow(owner, grid));
    grid.InsertColumn(0, L"Column", 80);
    CLxGridRow* row = grid.CreateRow(1);
    row->GetItem(0)->SetValue(COleVariant(L"text"), FALSE);
    grid.AddRow(row, FALSE);
    grid.AdjustLayout();
    grid.SetFocus();
    grid.SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
    ASSERT_TRUE(grid.EditItem(row, nullptr));
    CWnd* editor = row->GetItem(0)->GetInPlaceEdit();
    ASSERT_NE(nullptr, editor);
    // The handle is kept because the editor object must not be used once the grid is destroyed;
    // ::IsWindow needs only the handle.
    const HWND editorWindow = editor->GetSafeHwnd();
    // The focus is put in the editor on purpose: its destruction then also takes the focus away,
    // which in a living grid ends the edit with a notice.
    editor->SetFocus();
    PumpAppMessages();
    ASSERT_EQ(editorWindow, ::GetFocus());
    grid.DestroyWindow();
    PumpAppMessages();
    EXPECT_FALSE(::IsWindow(editorWindow));
    EXPECT_EQ(0u, owner.endRecords.size());
    owner.DestroyWindow();
}

// An edit ended just before the grid is deleted: its queued end notice goes with the grid, another grid's stays.
TEST_F(GridTest, AnEndNoticeStillQueuedGoesWithTheDeletedGrid)
{
    AddressOwner owner;
    CLxGridCtrl kept;
    auto* deleted = new CLxGridCtrl;
    ASSERT_TRUE(OpenGridWindow(owner, *deleted));
    ASSERT_TRUE(kept.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 200, 300), &owner, 2));
    std::vector<CLxGridRow*> rows;
    // The order fixes the indices used below: rows[0] belongs to the grid to be deleted, rows[1]
    // to the one that stays.
    for (CLxGridCtrl* grid : {deleted, &kept}) {
        grid->InsertColumn(0, L"Column", 80);
        CLxGridRow* row = grid->CreateRow(1);
        row->GetItem(0)->SetValue(COleVariant(L"text"), FALSE);
        grid->AddRow(row, FALSE);
        grid->AdjustLayout();
        grid->SetCurSel(CLxGridItemID(0, 0), DIRU_GRID_SEL_NEW | DIRU_GRID_SEL_SELECT, FALSE);
        rows.push_back(row);
    }
    // The deleted grid's record address, from a notice it sent while alive.
    ASSERT_TRUE(deleted->EditItem(rows[0], nullptr));
    ASSERT_TRUE(deleted->EndEditItem(TRUE));
    PumpAppMessages();
    ASSERT_EQ(1u, owner.endRecords.size());
    // The address is all that tells the two grids' notices apart, so it is learned from a first
    // edit whose notice is pumped through while the grid is alive.
    const LPARAM deletedRecord = owner.endRecords[0];
    owner.endRecords.clear();

    // Both edits end without a pump in between, so two notices are waiting when the first grid is
    // destroyed and deleted.
    ASSERT_TRUE(kept.EditItem(rows[1], nullptr));
    ASSERT_TRUE(kept.EndEditItem(TRUE));
    ASSERT_TRUE(deleted->EditItem(rows[0], nullptr));
    ASSERT_TRUE(deleted->EndEditItem(TRUE));
    deleted->DestroyWindow();
    delete deleted;
    PumpAppMessages();
    // One notice is left of the two, and its address is not the deleted grid's: the removal is
    // limited to that grid and does not empty the owner's queue.
    ASSERT_EQ(1u, owner.endRecords.size());
    EXPECT_NE(deletedRecord, owner.endRecords[0]);
    kept.DestroyWindow();
    owner.DestroyWindow();
}
