// CLxEdit: completion from the owner through a drop-down list, and inline completion from a combo box.
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/EditDropDownList.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>

// Offers completions while the user types and puts the chosen one into the edit. The owner fills a
// string list on request, and RunCompletionList then opens, keeps or closes the drop-down to match
// it. The edit's autoCompleteList field points at the open list, and code that closes a list
// clears the field before destroying the window, so OnPopupDestroyed does not touch it again.
// While text from the list is being written, settingTextFromList keeps RunCompletionList from
// acting on that change. Inline completion is separate: it takes its item from a combo box and
// selects the part the user has not typed.
IMPLEMENT_DYNAMIC(CLxEditDropDownList, CLxDropDownList)

CLxEditDropDownList::CLxEditDropDownList(CLxEdit* edit) : CLxDropDownList(edit), ownerEdit(edit) {}

void CLxEditDropDownList::OnChooseItem(int command)
{
    CLxDropDownList::OnChooseItem(command);
    if (ownerEdit == nullptr || ownerEdit->GetSafeHwnd() == nullptr)
        return;
    CString text;
    GetText(IndexOf(command), text);
    ownerEdit->settingTextFromList = TRUE;
    ownerEdit->SetWindowText(text);
    // The End key goes through the edit's own key handling and leaves the caret behind the
    // inserted text. The flag stays set until this is done.
    ownerEdit->SendMessage(WM_KEYDOWN, VK_END, 0);
    ownerEdit->settingTextFromList = FALSE;
}

BOOL CLxEditDropDownList::HasSameItems(const CStringList& entries) const
{
    // With equal counts, the walk below can compare by position without running past the end of
    // either list.
    if (entries.GetCount() != GetCount())
        return FALSE;
    int i = 0;
    for (POSITION pos = entries.GetHeadPosition(); pos != nullptr; ++i) {
        CString item;
        itemMenu.GetMenuString(static_cast<UINT>(i), item, MF_BYPOSITION);
        if (entries.GetNext(pos) != item)
            return FALSE;
    }
    return TRUE;
}

void CLxEditDropDownList::OnPopupDestroyed()
{
    // The field may already be null or hold a newer list, so it is cleared only when it still
    // points at this one.
    if (ownerEdit != nullptr && ownerEdit->autoCompleteList == this)
        ownerEdit->autoCompleteList = nullptr;
    CLxDropDownList::OnPopupDestroyed();
}

BOOL CLxEdit::OnFillAutoCompleteList(const CString&, CStringList& list)
{
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    // The list lives in the caller's frame, so the message has to be sent, not posted. The reply
    // value is ignored; what counts is whether the owner added entries.
    owner->SendMessage(LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&list));
    return !list.IsEmpty();
}

void CLxEdit::CloseAutoCompleteList()
{
    CLxEditDropDownList* list = autoCompleteList;
    autoCompleteList = nullptr;
    // A list with a window deletes itself in OnPopupDestroyed; one without a window has to be
    // deleted here.
    if (list != nullptr && list->GetSafeHwnd() != nullptr)
        list->DestroyWindow();
    else
        delete list;
}

void CLxEdit::ShowAutoCompleteList(const CStringList& entries)
{
    CloseAutoCompleteList();
    auto* list = new CLxEditDropDownList(this);
    for (POSITION pos = entries.GetHeadPosition(); pos != nullptr;)
        list->AddString(entries.GetNext(pos));
    list->maxHeight = 15 * g_globalUiData.textHeight;
    CRect window;
    GetWindowRect(window);
    // In a right-to-left edit the list is anchored at the right edge.
    const int x = (GetExStyle() & WS_EX_RTLREADING) ? window.right : window.left;
    autoCompleteList = list;
    if (!list->Track(x, window.bottom, GetOwner())) {
        autoCompleteList = nullptr;
        delete list;
        return;
    }
    list->GetPopup()->MakeVertResizable(2 * g_globalUiData.textHeight);
}

void CLxEdit::RunInlineCompletion()
{
    if (completionComboBox == nullptr || completionComboBox->GetSafeHwnd() == nullptr || !charTyped)
        return;
    CString typed, item;
    GetWindowText(typed);
    if (completionComboBox->FindItemByPrefix(typed, item) < 0)
        return;
    SetWindowText(item);
    // Selects only the added tail, so the next key replaces it: after typing "ab" with item
    // "abcd", the selection starts at 2 and covers "cd".
    SetSel(typed.GetLength(), -1);
}

void CLxEdit::RunCompletionList()
{
    if ((browseMode != BrowseNone && browseMode != BrowseCustom) || settingTextFromList)
        return;
    CString text;
    GetWindowText(text);
    CStringList entries(10);
    if (!text.IsEmpty() && !(GetStyle() & ES_MULTILINE) && OnFillAutoCompleteList(text, entries) &&
        !entries.IsEmpty()) {
        // An open list with the same entries is left alone, so it is not rebuilt on each change of
        // the text.
        if (autoCompleteList == nullptr || autoCompleteList->GetSafeHwnd() == nullptr ||
            !autoCompleteList->HasSameItems(entries))
            ShowAutoCompleteList(entries);
        return;
    }
    CloseAutoCompleteList();
}

LRESULT CLxEdit::OnKeyDownMsg(WPARAM wParam, LPARAM)
{
    const UINT key = static_cast<UINT>(wParam);
    const BOOL listOpen = autoCompleteList != nullptr && autoCompleteList->GetSafeHwnd() != nullptr;
    if (listOpen && (key == VK_UP || key == VK_DOWN)) {
        // The arrows move the selection in the list and do not reach the edit.
        autoCompleteList->HandleKey(key, 1, 0);
        return 0;
    }
    if (!listOpen && key == VK_DOWN && !(GetStyle() & ES_MULTILINE)) {
        CString text;
        GetWindowText(text);
        CStringList entries(10);
        // Unlike RunCompletionList, this also asks the owner when the text is empty, so Down can
        // open a list in a blank edit.
        if (OnFillAutoCompleteList(text, entries) && !entries.IsEmpty())
            ShowAutoCompleteList(entries);
    }
    const LRESULT result = Default();
    // Set in time for the WM_CHAR that follows and changes the text. Backspace (code 8) is not
    // printable, so RunInlineCompletion does not put back what the user just erased.
    charTyped = key != VK_TAB && ::iswprint(static_cast<wint_t>(key));
    return result;
}

LRESULT CLxEdit::OnKillFocusMsg(WPARAM, LPARAM)
{
    if (autoCompleteList != nullptr && autoCompleteList->GetSafeHwnd() != nullptr) {
        CLxEditDropDownList* list = autoCompleteList;
        const int selected = list->GetCurSel();
        // Leaving the edit accepts the selected entry; with no selection the typed text stays.
        if (selected >= 0) {
            CString text;
            list->GetText(selected, text);
            settingTextFromList = TRUE;
            SetWindowText(text);
            settingTextFromList = FALSE;
        }
        autoCompleteList = nullptr;
        list->DestroyWindow();
    }
    autoCompleteList = nullptr;
    const LRESULT result = Default();
    if (visualManagerMode && GetSafeHwnd() != nullptr)
        ReframeWindow(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return result;
}
