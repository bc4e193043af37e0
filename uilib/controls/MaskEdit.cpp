/*
 * Holds an edit control's text to a template in which _ marks an input position and other
 * characters are literals, while a mask of the same layout gives the character class for each
 * position. The accepted text, literals included, lives in maskedText; the window is checked
 * against it or rewritten from it. Keys edit short runs through ReplaceRun, while paste, cut and
 * set-text go through SetValue. GetGroupBounds splits the template into groups of input positions
 * that steer caret and selection. While internalUpdate is set, the text messages reach the edit's
 * raw text instead of the filtered answer.
 */
#include "uilib/controls/MaskEdit.h"

#include <algorithm>

#include <cwctype>

IMPLEMENT_DYNAMIC(CLxMaskEdit, CLxEdit)

BEGIN_MESSAGE_MAP(CLxMaskEdit, CLxEdit)
    ON_MESSAGE(WM_CHAR, OnCharMsg)
    ON_MESSAGE(WM_KEYDOWN, OnMaskKeyDown)
    ON_MESSAGE(WM_LBUTTONUP, OnMaskLButtonUp)
    ON_MESSAGE(WM_CREATE, OnMaskCreate)
    ON_CONTROL_REFLECT_EX(EN_SETFOCUS, OnSetFocusReflect)
    ON_MESSAGE(WM_PASTE, OnPasteMsg)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_GETTEXT, OnGetTextMsg)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLengthMsg)
    ON_MESSAGE(WM_CUT, OnCutOrClear)
    ON_MESSAGE(WM_CLEAR, OnCutOrClear)
END_MESSAGE_MAP()

void CLxMaskEdit::SetMask(LPCTSTR newMask, LPCTSTR newTemplate, WCHAR newPlaceholder, LPCTSTR chars)
{
    // Mask and template are read by the same index, so they must line up: mask "DD DD" goes with
    // template "__/__", where position 2 is the literal.
    mask = newMask != nullptr ? newMask : L"";
    literalTemplate = newTemplate != nullptr ? newTemplate : L"";
    placeholder = newPlaceholder;
    maskedText = literalTemplate;
    validChars = chars != nullptr ? chars : L"";
    maskEnabled = !mask.IsEmpty();
}

void CLxMaskEdit::SetValidChars(LPCTSTR chars)
{
    validChars = chars != nullptr ? chars : L"";
}

// Without a template this is TRUE for any number, even one outside the text, so callers check the
// range themselves.
BOOL CLxMaskEdit::IsInputPosition(int position) const
{
    if (!HasTemplate())
        return TRUE;
    return position >= 0 && position < literalTemplate.GetLength() && literalTemplate[position] == L'_';
}

// The upper-case classes D, C and A need a real character, and their lower-case forms also take a
// blank. A mask character outside this list accepts nothing.
BOOL CLxMaskEdit::IsMaskedChar(WCHAR ch, WCHAR maskChar) const
{
    const wint_t c = ch;
    switch (maskChar) {
    case L'D': return std::iswdigit(c);
    case L'd': return std::iswdigit(c) || std::iswspace(c);
    case L'C': return std::iswalpha(c);
    case L'c': return std::iswalpha(c) || std::iswspace(c);
    case L'A': return std::iswalnum(c);
    case L'a': return std::iswalnum(c) || std::iswspace(c);
    case L'+': return ch == L'+' || ch == L'-' || std::iswspace(c);
    case L'*': return std::iswprint(c);
    default: return FALSE;
    }
}

// With the mask off, just the list of valid characters counts, and an empty list allows
// everything. With it on, a character must pass both the class at its position and that list.
BOOL CLxMaskEdit::IsValidChar(WCHAR ch, int position) const
{
    if (!maskEnabled)
        return validChars.IsEmpty() || validChars.Find(ch) >= 0;
    if (!IsInputPosition(position) || position < 0 || position >= mask.GetLength())
        return FALSE;
    if (!IsMaskedChar(ch, mask[position]))
        return FALSE;
    return validChars.IsEmpty() || validChars.Find(ch) >= 0;
}

// The new text is taken whole or not at all: maskedText is assigned after the last check, so a
// FALSE answer leaves the old value in place. For template "__/__" and a digit mask, "1234"
// without literals and "12/34" with them both store "12/34".
BOOL CLxMaskEdit::SetValue(LPCTSTR value, BOOL withLiterals)
{
    const CString text = value != nullptr ? value : L"";
    // Without a template every mask position takes input.
    const CString layout = HasTemplate() ? literalTemplate : CString(L'_', mask.GetLength());
    if (maskEnabled) {
        int inputs = 0;
        for (int i = 0; i < layout.GetLength(); ++i)
            inputs += layout[i] == L'_' ? 1 : 0;
        // Text without literals may be as long as the number of input positions, 4 for "__/__";
        // text with literals may be as long as the mask, 5 there.
        if ((!withLiterals && text.GetLength() > inputs) || (withLiterals && text.GetLength() > mask.GetLength()))
            return FALSE;
    }
    if (!validChars.IsEmpty()) {
        for (int i = 0; i < text.GetLength(); ++i) {
            const BOOL input = !HasTemplate() || (i < literalTemplate.GetLength() && literalTemplate[i] == L'_');
            if (!input)
                continue;
            const BOOL isPlaceholder = HasTemplate() && text[i] == placeholder;
            if (!isPlaceholder && validChars.Find(text[i]) < 0)
                return FALSE;
        }
    }
    if (!maskEnabled) {
        maskedText = text;
        return TRUE;
    }
    CString built = layout;
    // Positions beyond the end of a short text keep the placeholder, so "12" is stored as "12/"
    // followed by two placeholders.
    built.Replace(L'_', placeholder);
    int j = 0;
    for (int pos = 0; pos < layout.GetLength() && j < text.GetLength(); ++pos) {
        if (layout[pos] == L'_') {
            const WCHAR c = text[j++];
            // A placeholder is accepted whatever the class, so that a half-filled value can be
            // read and set again.
            if (c != placeholder && (pos >= mask.GetLength() || !IsMaskedChar(c, mask[pos])))
                return FALSE;
            built.SetAt(pos, c);
        } else if (withLiterals) {
            // A literal in the text must match the layout at exactly this position.
            if (text[j++] != layout[pos])
                return FALSE;
        }
    }
    maskedText = built;
    return TRUE;
}

// Literals are dropped here. With _ as placeholder, "12/3_" gives "123_" or, without placeholders,
// "123".
CString CLxMaskEdit::GetValue(BOOL withPlaceholders) const
{
    if (!maskEnabled)
        return maskedText;
    CString value;
    for (int pos = 0; pos < maskedText.GetLength(); ++pos) {
        if (!IsInputPosition(pos))
            continue;
        if (withPlaceholders || maskedText[pos] != placeholder)
            value += maskedText[pos];
    }
    return value;
}

// Finds the group of input positions at or near a position; end is one past its last character. A
// caret standing at that end still belongs to the group, so in "__/__" position 2 gives 0 to 2,
// and callers add 1 to reach 3 to 5. When the direction holds no group, start is -1 and end is 0.
void CLxMaskEdit::GetGroupBounds(int& start, int& end, int position, BOOL forward) const
{
    if (!HasTemplate()) {
        start = 0;
        end = maskedText.GetLength();
        return;
    }
    start = -1;
    end = 0;
    const int length = literalTemplate.GetLength();
    for (int gs = 0; gs < length;) {
        if (literalTemplate[gs] != L'_') {
            ++gs;
            continue;
        }
        int ge = gs;
        while (ge < length && literalTemplate[ge] == L'_')
            ++ge;
        if (position >= gs && position <= ge) {
            start = gs;
            end = ge;
            return;
        }
        if (forward && gs > position) {
            start = gs;
            end = ge;
            return;
        }
        // The search goes on and overwrites this result, so the nearest group before the position
        // wins.
        if (!forward && ge < position) {
            start = gs;
            end = ge;
        }
        gs = ge;
    }
}

// Falls back to the opposite direction: End pressed behind the last group in "__)" finds nothing
// ahead and returns to 0 to 2. A template without input positions still yields -1.
void CLxMaskEdit::FindGroup(int& gs, int& ge, int position, BOOL forward, int fallback) const
{
    GetGroupBounds(gs, ge, position, forward);
    if (gs < 0)
        GetGroupBounds(gs, ge, fallback, !forward);
}

// Counts the equal mask characters from start within the group. Deleting and overwriting shift
// characters inside such a run, so they keep their class; in mask "DDCC" the run from 0 is 2.
int CLxMaskEdit::RunLength(int start, int groupEnd) const
{
    if (start < 0 || start >= mask.GetLength())
        return 0;
    int p = start;
    while (p < groupEnd && p < mask.GetLength() && mask[p] == mask[start])
        ++p;
    return p - start;
}

// Used after the edit has changed its own text. Valid text becomes maskedText; otherwise
// maskedText still holds the earlier value and can be written back with the caller's selection.
BOOL CLxMaskEdit::ValidateWindowText(BOOL restore, int selStart, int selEnd)
{
    if (internalUpdate)
        return FALSE;
    // Without the flag GetWindowText would return the filtered answer instead of what the window
    // now holds, and SetWindowText would be validated again.
    internalUpdate = TRUE;
    CString text;
    GetWindowText(text);
    const BOOL valid = SetValue(text, TRUE);
    if (!valid) {
        Beep();
        if (restore) {
            SetWindowText(maskedText);
            if (selStart != -1)
                SelectAndScroll(selStart, selEnd);
        }
    }
    internalUpdate = FALSE;
    return valid;
}

BOOL CLxMaskEdit::IsPromptVisible()
{
    return hasPrompt && ::GetFocus() != m_hWnd && GetValue(FALSE).IsEmpty();
}

void CLxMaskEdit::Beep() const
{
    ::MessageBeep(static_cast<UINT>(-1));
}

void CLxMaskEdit::SelectAndScroll(int start, int end)
{
    SetSel(start, end);
    SendMessage(EM_SCROLLCARET);
}

// The edit puts its caret at the selection's end; a selection grown leftwards shows it at its start.
void CLxMaskEdit::PlaceCaretAt(int position)
{
    // The caret is shared by the thread's windows, so without focus this would move another
    // control's caret.
    if (::GetFocus() != m_hWnd)
        return;
    const LRESULT at = SendMessage(EM_POSFROMCHAR, position);
    ::SetCaretPos(GET_X_LPARAM(at), GET_Y_LPARAM(at));
}

// Makes the same replacement in the window and in maskedText so that the two stay equal. The text
// must be as long as the run it replaces, or the literals behind it would leave their template
// positions.
void CLxMaskEdit::ReplaceRun(int start, int length, const CString& text, int caret)
{
    SetSel(start, start + length);
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
    maskedText = maskedText.Left(start) + text + maskedText.Mid(start + length);
    SelectAndScroll(caret, caret);
}

LRESULT CLxMaskEdit::OnCharMsg(WPARAM wParam, LPARAM)
{
    if (GetStyle() & ES_READONLY)
        return Default();
    const WCHAR ch = static_cast<WCHAR>(wParam);
    if (std::iswprint(ch) && ::GetKeyState(VK_CONTROL) >= 0) {
        InsertChar(ch);
        return 0;
    }
    // Backspace was already carried out on key down, so in mask mode its character is dropped.
    if (maskEnabled && (ch == L'.' || ch == 8))
        return 0;
    // The selection is read before the edit acts, because a rejected change has to restore it.
    int start = 0, end = 0;
    GetSel(start, end);
    const LRESULT result = Default();
    ValidateWindowText(TRUE, start, end);
    return result;
}

// Brings the selection into one group and then inserts or overwrites. Default repeats the message
// being handled, so this must run inside the WM_CHAR handler.
void CLxMaskEdit::InsertChar(WCHAR ch)
{
    // The case is changed before validation because the mask path stores this character in
    // maskedText itself.
    if (GetStyle() & ES_UPPERCASE)
        ch = static_cast<WCHAR>(std::towupper(ch));
    else if (GetStyle() & ES_LOWERCASE)
        ch = static_cast<WCHAR>(std::towlower(ch));
    int s = 0, e = 0, gs = 0, ge = 0;
    GetSel(s, e);
    GetGroupBounds(gs, ge, s, TRUE);
    if (s > ge) {
        Beep();
        SelectAndScroll(gs, ge);
        return;
    }
    // A caret on literals in front of a group moves to its start: in "(__" a digit typed at 0
    // lands at 1.
    if (e < gs) {
        s = e = gs;
        SelectAndScroll(s, e);
    } else if (s < gs || e > ge) {
        // A selection wider than the group shrinks to the whole group. Typing 7 over all of
        // "12/34" changes just the first group and gives "7_/34".
        s = gs;
        e = ge;
        SelectAndScroll(s, e);
    }
    if (s == e && !maskEnabled) {
        if (!IsValidChar(ch, s)) {
            Beep();
            return;
        }
        Default();
        ValidateWindowText(TRUE, s, e);
        return;
    }
    if (s == e)
        InsertAtCaret(ch, s, gs, ge);
    else
        OverwriteSelection(ch, s, e);
}

void CLxMaskEdit::InsertAtCaret(WCHAR ch, int caret, int gs, int ge)
{
    // At the end of a group the character belongs to the next one: in "__/__" a caret at 2
    // continues at 3. With no further group the key is refused.
    if (caret == ge) {
        int ns = 0, ne = 0;
        GetGroupBounds(ns, ne, caret + 1, TRUE);
        if (caret >= maskedText.GetLength() - 1 || ns < 0 || ns <= caret) {
            Beep();
            return;
        }
        caret = ns;
        ge = ne;
        SelectAndScroll(caret, caret);
    }
    if (!IsValidChar(ch, caret)) {
        Beep();
        return;
    }
    // Typing replaces the character at the caret, and nothing behind it shifts.
    ReplaceRun(caret, 1, CString(ch), caret + 1);
    ++caret;
    // A filled group sends the caret on, so after the second digit of "__/__" it stands at 3, past
    // the slash.
    if (caret == ge) {
        int ns = 0, ne = 0;
        GetGroupBounds(ns, ne, ge + 1, TRUE);
        if (ns > ge)
            SelectAndScroll(ns, ns);
    }
}

void CLxMaskEdit::OverwriteSelection(WCHAR ch, int s, int e)
{
    if (!IsValidChar(ch, s)) {
        Beep();
        return;
    }
    if (!HasTemplate()) {
        Default();
        ValidateWindowText(TRUE, s, e);
        return;
    }
    int run = 0;
    if (!SelectionRun(s, e, run))
        return;
    // The rest of the run moves left and placeholders fill its end. In "1234" with four D
    // positions, 9 typed over "23" gives "9", "4" and one placeholder, so the text becomes "194_".
    const CString rewritten = CString(ch) + maskedText.Mid(e, s + run - e) + CString(placeholder, e - s - 1);
    ReplaceRun(s, run, rewritten, s + 1);
}

// A selection may not cross into another mask class, since closing the gap would carry characters
// there. With "DDCC" and 1 to 3 selected the run is 1, so the selection is cut back to 1 to 2 and
// the edit is refused.
BOOL CLxMaskEdit::SelectionRun(int s, int e, int& run)
{
    int gs = 0, ge = 0;
    GetGroupBounds(gs, ge, s, TRUE);
    run = RunLength(s, ge);
    if (run >= e - s)
        return TRUE;
    Beep();
    SelectAndScroll(s, s + run);
    return FALSE;
}

// Takes over deletion and caret movement and hands the remaining keys to the base class. A
// read-only control can still be navigated, and Shift+Delete is left to the base.
LRESULT CLxMaskEdit::OnMaskKeyDown(WPARAM wParam, LPARAM lParam)
{
    const UINT key = static_cast<UINT>(wParam);
    int gs = 0, ge = 0;
    // Without an input position there is nothing to edit or move to, so the key is swallowed.
    GetGroupBounds(gs, ge, 0, TRUE);
    if (gs == -1) {
        Beep();
        return 0;
    }
    const BOOL writable = !(GetStyle() & ES_READONLY);
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
    int s = 0, e = 0;
    GetSel(s, e);
    BOOL handled = FALSE;
    if (key == VK_BACK && writable) {
        DeleteChars(TRUE);
        handled = TRUE;
    } else if (key == VK_DELETE && !shift && writable) {
        DeleteChars(FALSE);
        handled = TRUE;
    } else if (key == VK_INSERT && !ctrl && !shift && writable && maskEnabled) {
        handled = TRUE;
    } else if (key == VK_END || key == VK_HOME) {
        handled = OnEndHome(key, shift, s, e);
    } else if (key == VK_LEFT || key == VK_UP) {
        handled = OnLeft(shift, ctrl, s, e);
    } else if (key == VK_RIGHT || key == VK_DOWN) {
        handled = OnRight(shift, ctrl, s, e);
    }
    return handled ? 0 : CLxEdit::OnKeyDownMsg(wParam, lParam);
}

// Home and End stop at the bounds of the group, not of the text: End at 1 in "12/34" goes to 2.
// With Shift in mask mode, the far side of the selection is pulled into the same group.
BOOL CLxMaskEdit::OnEndHome(UINT key, BOOL shift, int s, int e)
{
    int gs = 0, ge = 0;
    if (key == VK_END) {
        FindGroup(gs, ge, e, TRUE, maskedText.GetLength());
        if (shift)
            SelectAndScroll(maskEnabled ? std::max(s, gs) : s, ge);
        else
            SelectAndScroll(ge, ge);
        return TRUE;
    }
    FindGroup(gs, ge, s, FALSE, 0);
    if (shift) {
        SelectAndScroll(gs, maskEnabled ? std::min(e, ge) : e);
        PlaceCaretAt(gs);
    } else {
        SelectAndScroll(gs, gs);
    }
    return TRUE;
}

BOOL CLxMaskEdit::OnLeft(BOOL shift, BOOL ctrl, int s, int e)
{
    int gs = 0, ge = 0;
    FindGroup(gs, ge, s, FALSE, 0);
    if (shift) {
        int start = s - 1;
        // In mask mode a growing selection stops at the group's edge instead of taking in a
        // literal.
        if (maskEnabled)
            start = std::min(std::max(start, gs), ge);
        SelectAndScroll(std::max(start, 0), e);
        PlaceCaretAt(std::max(start, 0));
        return TRUE;
    }
    // Ctrl selects the whole neighbouring group: from 3 in "__/__" the search at 2 finds 0 to 2.
    if (ctrl) {
        int ps = gs, pe = ge;
        if (s > 1)
            GetGroupBounds(ps, pe, s - 1, FALSE);
        if (ps >= 0 && (ps != s || pe != e))
            SelectAndScroll(ps, pe);
        else
            Beep();
        return TRUE;
    }
    // Inside the group the caret moves one place or a selection collapses; at its start the code
    // below jumps over the literals to the end of the group before, from 3 to 2.
    if (s != e || s != gs) {
        const int caret = std::min(std::max(gs, s - 1), ge);
        SelectAndScroll(caret, caret);
        return TRUE;
    }
    int ps = -1, pe = 0;
    if (s > 1)
        GetGroupBounds(ps, pe, s - 1, FALSE);
    if (ps >= 0 && pe < s)
        SelectAndScroll(pe, pe);
    else
        Beep();
    return TRUE;
}

// Mirrors OnLeft from the selection's end. A caret at the end of a group jumps to the start of the
// next, from 2 to 3 in "__/__", and with no next group it beeps.
BOOL CLxMaskEdit::OnRight(BOOL shift, BOOL ctrl, int s, int e)
{
    int gs = 0, ge = 0;
    const int length = maskedText.GetLength();
    FindGroup(gs, ge, e, TRUE, length);
    if (shift) {
        int end = e + 1;
        if (maskEnabled)
            end = std::max(std::min(end, ge), gs);
        SelectAndScroll(s, std::min(end, length));
        return TRUE;
    }
    if (ctrl) {
        int ns = gs, ne = ge;
        if (e < length - 1)
            GetGroupBounds(ns, ne, e + 1, TRUE);
        if (ns >= 0 && (ns != s || ne != e))
            SelectAndScroll(ns, ne);
        else
            Beep();
        return TRUE;
    }
    if (s != e || e != ge) {
        const int caret = std::max(std::min(e + 1, ge), gs);
        SelectAndScroll(caret, caret);
        return TRUE;
    }
    int ns = -1, ne = 0;
    if (e < length - 1)
        GetGroupBounds(ns, ne, s + 1, TRUE);
    if (ns > e)
        SelectAndScroll(ns, ns);
    else
        Beep();
    return TRUE;
}

void CLxMaskEdit::DeleteChars(BOOL before)
{
    int s = 0, e = 0, gs = 0, ge = 0;
    GetSel(s, e);
    GetGroupBounds(gs, ge, s, TRUE);
    const int length = maskedText.GetLength();
    // Deleting everything resets the text to literals and placeholders; the flag lets the result
    // reach the window without passing through SetValue again.
    if (s == 0 && e == length && length > 0 && maskEnabled) {
        if (SetValue(L"", !setTextExcludesLiterals)) {
            internalUpdate = TRUE;
            SetWindowText(maskedText);
            internalUpdate = FALSE;
        }
        if (gs >= 0)
            SelectAndScroll(gs, gs);
        return;
    }
    // Unlike typing, deleting across a group border changes nothing and just selects the group.
    if (s < gs || e > ge) {
        Beep();
        SelectAndScroll(gs, ge);
        return;
    }
    if (s == e && !maskEnabled) {
        Default();
        ValidateWindowText(TRUE, s, e);
        return;
    }
    if (s == e)
        DeleteOne(before, s, gs, ge);
    else
        DeleteSelection(s, e);
}

void CLxMaskEdit::DeleteOne(BOOL before, int caret, int gs, int ge)
{
    // Backspace at the start of a group deletes nothing; it moves the caret to the end of the
    // group before, as from 3 to 2 in "12/34".
    if (before && caret == gs) {
        int ps = -1, pe = 0;
        if (caret > 1)
            GetGroupBounds(ps, pe, caret - 1, FALSE);
        if (ps >= 0 && pe < caret)
            SelectAndScroll(pe, pe);
        else
            Beep();
        return;
    }
    if (!before && caret == ge) {
        Beep();
        return;
    }
    const int at = before ? caret - 1 : caret;
    const int run = RunLength(at, ge);
    // Every character that moves left must fit the class of its new position.
    for (int p = at; p + 1 < at + run; ++p) {
        const WCHAR moved = maskedText[p + 1];
        if (moved != placeholder && !IsMaskedChar(moved, mask[p])) {
            Beep();
            return;
        }
    }
    // Backspace at caret 2 in "1234" removes index 1: "34" moves left, a placeholder closes the
    // run, and "134_" remains with the caret at 1.
    ReplaceRun(at, run, maskedText.Mid(at + 1, run - 1) + CString(placeholder, 1), at);
}

void CLxMaskEdit::DeleteSelection(int s, int e)
{
    if (!HasTemplate()) {
        Default();
        ValidateWindowText(TRUE, s, e);
        return;
    }
    int run = 0;
    if (!SelectionRun(s, e, run))
        return;
    // Removing "23" from "1234" moves "4" left and adds two placeholders, giving "14__".
    ReplaceRun(s, run, maskedText.Mid(e, s + run - e) + CString(placeholder, e - s), s);
}

// Lets the edit paste first, reads what arrived from its window, and then rebuilds the wanted text
// from the old maskedText. The window's own result is thrown away either way.
LRESULT CLxMaskEdit::OnPasteMsg(WPARAM, LPARAM)
{
    internalUpdate = TRUE;
    int s = 0, e = 0;
    GetSel(s, e);
    e = std::max(e, s);
    const LRESULT result = Default();
    int caret = 0, caretEnd = 0;
    GetSel(caret, caretEnd);
    CString window;
    GetWindowText(window);
    const CString pasted = window.Mid(s, std::max(0, caret - s));
    CString base = maskedText;
    int at = s;
    // Here the base holds input characters alone, so the index drops by one for each literal
    // before it: position 3 in "12/34" becomes 2 in "1234".
    if (setTextExcludesLiterals) {
        base = GetValue(TRUE);
        for (int p = 0; maskEnabled && p < s; ++p)
            at -= IsInputPosition(p) ? 0 : 1;
    }
    // In mask mode a paste overtypes as many characters as it brings: "5/6" pasted at 1 into
    // "12/34" gives "15/64". Otherwise it replaces the selection.
    const int replaced = maskEnabled ? pasted.GetLength() : e - s;
    const CString candidate = base.Left(at) + pasted + base.Mid(at + replaced);
    const BOOL accepted = SetValue(candidate, !setTextExcludesLiterals);
    if (!accepted)
        Beep();
    SetWindowText(maskedText);
    if (!accepted) {
        SelectAndScroll(s, e);
    } else if (!maskEnabled) {
        SelectAndScroll(s + pasted.GetLength(), s + pasted.GetLength());
    } else {
        int gs = 0, ge = 0;
        GetGroupBounds(gs, ge, s, TRUE);
        SelectAndScroll(std::max(gs, 0), std::max(gs, 0));
    }
    internalUpdate = FALSE;
    return result;
}

// The shortened text must still fit the template. Removing "34" from "12/34" leaves "12/", which
// is padded again; removing "1" leaves "2/34", where the slash falls on a digit position, so the
// old text returns.
LRESULT CLxMaskEdit::OnCutOrClear(WPARAM, LPARAM)
{
    internalUpdate = TRUE;
    int s = 0, e = 0;
    GetSel(s, e);
    const LRESULT result = Default();
    CString text;
    GetWindowText(text);
    if (!SetValue(text, TRUE))
        Beep();
    SetWindowText(maskedText);
    int caret = s;
    if (maskEnabled) {
        int ge = 0;
        GetGroupBounds(caret, ge, s, TRUE);
    }
    SelectAndScroll(std::max(caret, 0), std::max(caret, 0));
    internalUpdate = FALSE;
    return result;
}

// Text from outside is laid into the template first. If that changes it, as "1234" becoming
// "12/34", the stored form is sent instead, and inSetText lets that nested message through.
// Refused text leaves the window unchanged and returns FALSE.
LRESULT CLxMaskEdit::OnSetTextMsg(WPARAM wParam, LPARAM lParam)
{
    if (inSetText || internalUpdate)
        return Default();
    inSetText = TRUE;
    const auto* text = reinterpret_cast<LPCTSTR>(lParam);
    LRESULT result = FALSE;
    if (SetValue(text, !setTextExcludesLiterals)) {
        if (maskedText == (text != nullptr ? text : L""))
            result = DefWindowProc(WM_SETTEXT, wParam, lParam);
        else
            result = SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(maskedText.GetString()));
    }
    inSetText = FALSE;
    return result;
}

CString CLxMaskEdit::AnswerText() const
{
    return getTextExcludesLiterals ? GetValue(TRUE) : maskedText;
}

LRESULT CLxMaskEdit::OnGetTextMsg(WPARAM wParam, LPARAM lParam)
{
    if (internalUpdate)
        return Default();
    auto* buffer = reinterpret_cast<LPTSTR>(lParam);
    const int count = static_cast<int>(wParam);
    if (count == 0 || buffer == nullptr)
        return 0;
    const CString answer = AnswerText();
    // The count includes the terminating null, so a count of 3 on "12/34" copies "12" and returns
    // 2.
    const int copied = std::min(answer.GetLength(), count - 1);
    ::wmemcpy(buffer, answer.GetString(), copied);
    buffer[copied] = L'\0';
    return copied;
}

// The length comes from the same answer as WM_GETTEXT, because callers size their buffers by it.
LRESULT CLxMaskEdit::OnGetTextLengthMsg(WPARAM, LPARAM)
{
    if (internalUpdate)
        return Default();
    return AnswerText().GetLength();
}

LRESULT CLxMaskEdit::OnMaskCreate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxEdit::OnCreateMsg(wParam, lParam);
    if (result != -1) {
        // A mask or value set before the window existed appears now; the flag keeps this text from
        // being validated as outside input.
        internalUpdate = TRUE;
        SetWindowText(maskedText);
        internalUpdate = FALSE;
    }
    return result;
}

// Selects the first group, or all the text without a mask. Returning TRUE marks the notification
// as handled, so the parent does not receive it.
BOOL CLxMaskEdit::OnSetFocusReflect()
{
    if (!maskEnabled) {
        SetSel(0, -1);
    } else {
        int gs = 0, ge = 0;
        GetGroupBounds(gs, ge, 0, TRUE);
        SetSel(std::max(gs, 0), ge);
    }
    SendMessage(EM_SCROLLCARET);
    return TRUE;
}

LRESULT CLxMaskEdit::OnMaskLButtonUp(WPARAM wParam, LPARAM lParam)
{
    if (maskEnabled) {
        int s = 0, e = 0, gs = 0, ge = 0;
        GetSel(s, e);
        FindGroup(gs, ge, s, TRUE, s);
        // A mouse selection is clipped to the group where it starts: dragging from 1 to 4 in
        // "__/__" leaves 1 to 2.
        const int ns = std::min(std::max(s, gs), ge), ne = std::max(std::min(e, ge), gs);
        if (gs >= 0 && (ns != s || ne != e))
            SelectAndScroll(ns, ne);
    }
    return CLxEdit::OnLButtonUpMsg(wParam, lParam);
}
