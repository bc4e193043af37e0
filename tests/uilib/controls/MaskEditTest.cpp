// Masked edit driven with real keystrokes in a dialog: accepted and refused input, keys, deleting, pasting, texts.
#include "ControlsDialog.h"
#include "EditsDialog.h"

#include <gtest/gtest.h>

namespace {

// Checks a masked edit by comparing its masked text, caret and count of refusals with expected
// values, mostly in tables of rows. The fixture gives a test a focused phone field inside a live
// dialog; keys and window messages go in there, and the results are read back from the control.
// Positions are character indexes into the 14-character text, so the digit groups span 1 to 4, 6
// to 9 and 10 to 14, end excluded. Rows of a table share one control, so text, caret and counter
// are set again before a row acts. The last two tests call the control's methods directly and need
// no window.
const wchar_t kPhoneTemplate[] = L"(___) ___-____";
// One class character per template position, literals included: 14 here for the 14 characters of
// the template.
const wchar_t kPhoneMask[] = L"DDDDDDDDDDDDDD";

class MaskEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.CreateOnTop());
        // The blank is a space, so an empty field reads "(   )    -    " and not the template's
        // underscores.
        dlg.mask.SetMask(kPhoneMask, kPhoneTemplate, L' ');
        dlg.mask.SetWindowText(L"");
        dlg.mask.SetFocus();
        PumpMessages(dlg.m_hWnd);
        // Index 1 is the first digit position, just after "(". The caret is placed after the focus
        // change and the pumped messages, which could move it, and the counter is cleared last so
        // that setup never counts as a refusal.
        dlg.mask.SetSel(1, 1);
        dlg.mask.refusals = 0;
    }
    void TearDown() override { dlg.DestroyWindow(); }

    CString Shown() { return dlg.mask.GetMaskedValue(); }
    // Returns the end of the selection, which is the caret's position only when nothing is
    // selected or the selection was extended to the right.
    int Caret()
    {
        int start = 0, end = 0;
        dlg.mask.GetSel(start, end);
        return end;
    }
    void PutOnClipboard(const CString& text)
    {
        // The dialog's window is passed as owner because EmptyClipboard hands ownership to the
        // window that opened the clipboard, and SetClipboardData fails when there is none.
        ASSERT_TRUE(::OpenClipboard(dlg.m_hWnd));
        ::EmptyClipboard();
        // The extra character is the terminating null, which CF_UNICODETEXT data must have.
        const SIZE_T bytes = (text.GetLength() + 1) * sizeof(wchar_t);
        // Clipboard memory has to be movable. Once SetClipboardData succeeds the system owns the
        // block, so it is not freed here.
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        ::memcpy(::GlobalLock(memory), text.GetString(), bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
        ::CloseClipboard();
    }

    CEditsDialog dlg;
};

TEST_F(MaskEditTest, Typing_AcceptsWhatFitsAndRefusesTheRest)
{
    struct Case
    {
        const wchar_t* typed;
        const wchar_t* shown;
        int refusals;
        int caret;
    };
    // In "55a5" the refused letter leaves the caret at 3, so the last 5 still fills the first
    // group and the caret goes on to 6. In "123456789012" ten digits fill the field and the
    // remaining two are refused.
    const Case cases[] = {
        {L"555", L"(555)    -    ", 0, 6},          // the caret jumps over ") " to the second group
        {L"5551234567", L"(555) 123-4567", 0, 14},
        {L"55a5", L"(555)    -    ", 1, 6},          // a letter where a digit belongs
        {L"abc", L"(   )    -    ", 3, 1},
        {L"123456789012", L"(123) 456-7890", 2, 14}, // nothing after the last position
        {L"12 3", L"(123)    -    ", 1, 6},          // 'D' takes no space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << CStringA(c.typed).GetString());
        dlg.mask.SetWindowText(L"");
        dlg.mask.SetSel(1, 1);
        dlg.mask.refusals = 0;
        dlg.Type(dlg.mask, c.typed);
        EXPECT_STREQ(c.shown, Shown());
        CString window;
        // Calling DefWindowProc goes past the control's own WM_GETTEXT handling, which can return
        // the value without literals, and reads what the underlying edit really holds.
        dlg.mask.DefWindowProc(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(window.GetBuffer(64)));
        window.ReleaseBuffer();
        EXPECT_STREQ(c.shown, window) << "the window shows the masked text";
        EXPECT_EQ(c.refusals, dlg.mask.refusals);
        EXPECT_EQ(c.caret, Caret());
        EXPECT_STREQ(c.shown, Shown()) << dlg.mask.refusals;
    }
}

// At a group's end a typed character goes to the next group, and the caret moves there even when the character
// is refused.
TEST_F(MaskEditTest, Typing_AtAGroupsEndMovesToTheNextGroupFirst)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;
        int refusals;
        int caret;
    };
    const Case cases[] = {
        {L"7", L"(   ) 7  -    ", 0, 7},
        {L"a", L"(   )    -    ", 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << CStringA(c.typed).GetString());
        dlg.mask.SetWindowText(L"");
        // Index 4 is the ")" that ends the first group. The 7 therefore lands at 6 and leaves the
        // caret at 7, while the refused letter leaves it at 6.
        dlg.mask.SetSel(4, 4);
        dlg.mask.refusals = 0;
        dlg.Type(dlg.mask, c.typed);
        EXPECT_STREQ(c.shown, Shown());
        EXPECT_EQ(c.refusals, dlg.mask.refusals);
        EXPECT_EQ(c.caret, Caret());
    }
}

// Without a mask a typed character is the edit's own to insert, so its styles hold (digits only here).
TEST_F(MaskEditTest, Typing_WithoutAMaskLeavesTheCharacterToTheEdit)
{
    CountingMaskEdit plain;
    // ES_NUMBER filters typed characters but not text set by the program, so the input has to come
    // as keystrokes for the style to show: "4x2" becomes "42".
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 140, 150, 162), &dlg, 2990));
    plain.SetFocus();
    PumpMessages(dlg.m_hWnd);
    dlg.Type(plain, L"4x2");
    CString text;
    plain.GetWindowText(text);
    EXPECT_STREQ(L"42", text);
    plain.DestroyWindow();
}

TEST_F(MaskEditTest, Keys_MoveByGroups)
{
    dlg.Type(dlg.mask, L"555");
    ASSERT_EQ(6, Caret());
    // Moves off the group's first position, so that Home has some way to go back.
    dlg.Key(dlg.mask, VK_RIGHT);
    dlg.Key(dlg.mask, VK_HOME);
    EXPECT_EQ(6, Caret()) << "Home goes to the first position of the current group";
    dlg.Key(dlg.mask, VK_LEFT);
    EXPECT_EQ(4, Caret()) << "Left at a group's start goes to the end of the previous group";
    dlg.mask.SetSel(1, 1);
    dlg.mask.refusals = 0;
    dlg.Key(dlg.mask, VK_LEFT);
    EXPECT_EQ(1, dlg.mask.refusals) << "nothing before the first group";
    dlg.mask.SetSel(1, 4);
    dlg.Key(dlg.mask, VK_RIGHT, FALSE, TRUE);
    int start = 0, end = 0;
    dlg.mask.GetSel(start, end);
    EXPECT_EQ(6, start) << "Ctrl+Right selects the next group";
    EXPECT_EQ(9, end);
    dlg.Key(dlg.mask, VK_END);
    EXPECT_EQ(9, Caret());
}

// Shift+Left grows the selection leftwards within the group and shows the caret at its new start.
TEST_F(MaskEditTest, ShiftLeft_CaretAtTheSelectionStart)
{
    // An edit owns the system caret only while it has the focus, and GetCaretPos below depends on
    // that.
    ASSERT_EQ(dlg.mask.m_hWnd, ::GetFocus());
    dlg.Type(dlg.mask, L"55512");
    ASSERT_EQ(8, Caret());
    struct Case {
        int start; // the selection's start after the key
    };
    // The caret starts at 8 in the second group, so the first two presses move the start to 7 and
    // 6. The third stays at 6, because going on would take the selection onto the literals.
    for (const Case& c : {Case{7}, Case{6}, Case{6}}) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start);
        dlg.Key(dlg.mask, VK_LEFT, TRUE);
        int start = 0, end = 0;
        dlg.mask.GetSel(start, end);
        EXPECT_EQ(c.start, start) << "kept within the group";
        EXPECT_EQ(8, end);
        // GetSel gives the two ends in order and does not tell which one holds the caret, so the
        // caret's pixel position is compared with that of the character at the selection's start.
        const LRESULT at = dlg.mask.SendMessage(EM_POSFROMCHAR, c.start);
        CPoint caret;
        ASSERT_TRUE(::GetCaretPos(&caret));
        EXPECT_EQ(GET_X_LPARAM(at), caret.x);
    }
}

TEST_F(MaskEditTest, Deleting_ShiftsTheRunAndKeepsLiterals)
{
    dlg.Type(dlg.mask, L"5551234567");
    // Backspace at 8 removes the 2 at index 7. The 3 moves left from 8 to 7 and a blank fills 8,
    // while "-" and the third group stay where they are.
    dlg.mask.SetSel(8, 8);
    dlg.Key(dlg.mask, VK_BACK);
    EXPECT_STREQ(L"(555) 13 -4567", Shown());
    EXPECT_EQ(7, Caret());
    dlg.mask.SetSel(9, 9);
    dlg.mask.refusals = 0;
    dlg.Key(dlg.mask, VK_DELETE);
    EXPECT_EQ(1, dlg.mask.refusals) << "Delete at a group's end";
    EXPECT_STREQ(L"(555) 13 -4567", Shown());
    dlg.mask.SetSel(0, -1);
    dlg.Key(dlg.mask, VK_DELETE);
    EXPECT_STREQ(L"(   )    -    ", Shown()) << "everything selected and deleted leaves the template";
}

TEST_F(MaskEditTest, Paste_TableOfTexts)
{
    struct Case
    {
        const wchar_t* clip;
        BOOL excludeLiterals;
        const wchar_t* shown;
        int refusals;
    };
    // A paste is taken whole or not at all and counts as one refusal, however many characters
    // fail. With literals in the text, "1234567" pasted at 1 puts 4 on the ")" at index 4; without
    // them the 4 skips to index 6.
    const Case cases[] = {
        {L"1234567", FALSE, L"(   )    -    ", 1}, // a digit would fall on ')'
        {L"1234567", TRUE, L"(123) 456-7   ", 0},
        {L"12ab", TRUE, L"(   )    -    ", 1},    // mixed text does not fit
        {L"555", FALSE, L"(555)    -    ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << CStringA(c.clip).GetString() << " " << c.excludeLiterals);
        dlg.mask.setTextExcludesLiterals = c.excludeLiterals;
        // The clearing text takes the form the row's flag asks for: empty without literals, the
        // blank template with them.
        dlg.mask.SetWindowText(c.excludeLiterals ? L"" : L"(   )    -    ");
        dlg.mask.SetSel(1, 1);
        dlg.mask.refusals = 0;
        PutOnClipboard(c.clip);
        dlg.mask.SendMessage(WM_PASTE);
        EXPECT_STREQ(c.shown, Shown());
        EXPECT_EQ(c.refusals, dlg.mask.refusals);
    }
}

TEST_F(MaskEditTest, Texts_SetAndGetThroughMessages)
{
    // Sent as a message because CWnd::SetWindowText returns nothing, and the result is what tells
    // acceptance from refusal.
    EXPECT_FALSE(dlg.mask.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"(55x) 123-4567")));
    EXPECT_STREQ(L"(   )    -    ", Shown()) << "a refused text leaves the old one";
    EXPECT_TRUE(dlg.mask.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"(555) 123-4567")));
    CString value;
    dlg.mask.GetWindowText(value);
    EXPECT_STREQ(L"5551234567", value) << "the value without literals";
    EXPECT_EQ(10, dlg.mask.GetWindowTextLength());
    // Filled with x so that a missing terminator would show. The size of 5 passed to WM_GETTEXT
    // includes the null, which leaves room for four characters.
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(4, dlg.mask.SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(small)));
    EXPECT_STREQ(L"5551", small);
    EXPECT_STREQ(L"5551234567", dlg.mask.GetValue(FALSE));
}

TEST_F(MaskEditTest, CutAndClick_KeepTheMaskedText)
{
    dlg.mask.SetWindowText(L"(555) 123-4567");
    dlg.mask.SetSel(6, 9);
    dlg.mask.refusals = 0;
    dlg.mask.SendMessage(WM_CUT);
    EXPECT_EQ(1, dlg.mask.refusals) << "cutting would move the literals";
    EXPECT_STREQ(L"(555) 123-4567", Shown());
    CString window;
    dlg.mask.DefWindowProc(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(window.GetBuffer(64)));
    window.ReleaseBuffer();
    EXPECT_STREQ(L"(555) 123-4567", window) << "the window is reset from the masked text";
    // Selects just the ")". The button release then pulls the end back from 5 to 4, the end of the
    // first group, leaving an empty selection.
    dlg.mask.SetSel(4, 5);
    dlg.mask.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    int start = 0, end = 0;
    dlg.mask.GetSel(start, end);
    EXPECT_EQ(4, start) << "a selection on literals is clamped into the group";
    EXPECT_EQ(4, end);
}

TEST(MaskEditValues, SetValueAndGroupsWithoutAWindow)
{
    CountingMaskEdit edit;
    edit.SetMask(L"AAAA", L"__-_", L'_');
    struct Case
    {
        const wchar_t* text;
        BOOL withLiterals;
        BOOL accepted;
        const wchar_t* masked;
    };
    // The order of the rows matters: a refused text must leave the value of the row before it.
    // "ab+c" has the wrong literal at index 2, "abcd" has four characters for three free
    // positions, and "a!" fails on its second character, so "a_-_" stays.
    const Case cases[] = {
        {L"ab-c", TRUE, TRUE, L"ab-c"},   {L"abc", FALSE, TRUE, L"ab-c"}, {L"ab+c", TRUE, FALSE, L"ab-c"},
        {L"abcd", FALSE, FALSE, L"ab-c"}, {L"a", FALSE, TRUE, L"a_-_"},  {L"a!", FALSE, FALSE, L"a_-_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << CStringA(c.text).GetString());
        EXPECT_EQ(c.accepted, edit.SetValue(c.text, c.withLiterals));
        EXPECT_STREQ(c.masked, edit.GetMaskedValue());
    }
    int start = 0, end = 0;
    edit.GetGroupBounds(start, end, 2, TRUE);
    EXPECT_EQ(0, start);
    EXPECT_EQ(2, end) << "a group that ends at the position";
    edit.GetGroupBounds(start, end, 3, FALSE);
    EXPECT_EQ(3, start);
    // Position 9 lies beyond the four-character template, so no group is found, which is reported
    // as start -1 and end 0.
    edit.GetGroupBounds(start, end, 9, TRUE);
    EXPECT_EQ(-1, start);
    EXPECT_EQ(0, end);
}

TEST(MaskEditValues, MaskClasses)
{
    CountingMaskEdit edit;
    // The strings are sets of characters tested one at a time, not texts to be matched as a whole.
    struct Case
    {
        wchar_t mask;
        const wchar_t* accepted;
        const wchar_t* refused;
    };
    // The lower-case classes d, c and a take a space as well as what their upper-case forms take.
    // '*' still refuses the control character 1, and 'X', which is no mask class, accepts none of
    // the characters tried.
    const Case cases[] = {
        {L'D', L"09", L"a -"},   {L'd', L"5 ", L"a"},      {L'C', L"aZ", L"1 "},  {L'c', L"a ", L"1"},
        {L'A', L"a1", L" -"},    {L'a', L"a1 ", L"-"},     {L'+', L"+- ", L"1a"}, {L'*', L"a1-+", L"\x01"},
        {L'X', L"", L"a1 "},
    };
    for (const Case& c : cases) {
        for (const wchar_t* p = c.accepted; *p != 0; ++p)
            EXPECT_TRUE(edit.IsMaskedChar(*p, c.mask)) << static_cast<char>(c.mask) << " " << static_cast<int>(*p);
        // The character is printed as its number, so that a space or a control character can be
        // read in a failure message.
        for (const wchar_t* p = c.refused; *p != 0; ++p)
            EXPECT_FALSE(edit.IsMaskedChar(*p, c.mask)) << static_cast<char>(c.mask) << " " << static_cast<int>(*p);
    }
}

} // namespace
