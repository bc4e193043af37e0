// CLxCheckListBox: check states kept in the item records, toggled by mouse and space bar, reported to the parent.
#include "framework/Pch.h"
#include "uilib/controls/CheckListBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CLxCheckListBox, CLxListBox)

BEGIN_MESSAGE_MAP(CLxCheckListBox, CLxListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CLxCheckListBox::CLxCheckListBox()
{
    checkBoxes = TRUE;
}

CLxCheckListBox::~CLxCheckListBox() = default;

// A missing record reads as state 0 and, in IsCheckEnabled, as enabled, so querying an item
// doesn't create a record for it.
int CLxCheckListBox::GetCheck(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->check : 0;
}

BOOL CLxCheckListBox::IsCheckEnabled(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->checkEnabled : TRUE;
}

void CLxCheckListBox::RedrawItem(int index)
{
    CRect rect;
    if (GetSafeHwnd() != nullptr && GetItemRect(index, rect) != LB_ERR)
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCheckListBox::SetCheck(int index, int state, BOOL redraw)
{
    // The record is made on first use. The state is stored as given, without a range check;
    // NextState copes with values beyond the style's range.
    ItemRecord* record = GetOrCreateItemRecord(index);
    if (record == nullptr)
        return;
    record->check = state;
    if (redraw)
        RedrawItem(index);
}

void CLxCheckListBox::EnableCheck(int index, BOOL enable, BOOL redraw)
{
    ItemRecord* record = GetOrCreateItemRecord(index);
    if (record == nullptr)
        return;
    record->checkEnabled = enable;
    if (redraw)
        RedrawItem(index);
}

int CLxCheckListBox::GetCheckedCount() const
{
    // A third state of 2 is nonzero too, so it counts as checked.
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        count += GetCheck(i) != 0 ? 1 : 0;
    return count;
}

void CLxCheckListBox::SetCheckForSelected(int state)
{
    // A single-selection list answers LB_GETSELCOUNT with LB_ERR (-1), so it leaves here with
    // nothing changed.
    const int selected = static_cast<int>(SendMessage(LB_GETSELCOUNT));
    if (selected <= 0)
        return;
    std::vector<int> items(static_cast<size_t>(selected));
    const int got = static_cast<int>(SendMessage(LB_GETSELITEMS, selected, reinterpret_cast<LPARAM>(items.data())));
    // A disabled check box is one the user may not change: a click on another selected item leaves it as it is.
    for (int i = 0; i < got; ++i) {
        if (IsItemEnabled(items[i]) && IsCheckEnabled(items[i]))
            SetCheck(items[i], state, TRUE);
    }
}

// Cycles 0, 1, 0 or, for BS_AUTO3STATE, 0, 1, 2, 0. A state above the range is first cut to the
// highest one: with two states, a stored 2 becomes 1 and the result is 0.
int CLxCheckListBox::NextState(int state) const
{
    const int states = checkStyle == BS_AUTO3STATE ? 3 : 2;
    if (state >= states)
        state = states - 1;
    return (state + 1) % states;
}

void CLxCheckListBox::NotifyCheckChange()
{
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kCheckListChange), reinterpret_cast<LPARAM>(m_hWnd));
}

void CLxCheckListBox::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    BOOL onCheck = FALSE;
    const int item = HitTest(point, nullptr, &onCheck);
    // A click on a disabled item is swallowed here, after the focus has moved: the base class
    // doesn't see it, so the selection stays.
    if (item >= 0 && !IsItemEnabled(item))
        return;
    if (item < 0 || !TogglesOnInput() || !IsCheckEnabled(item) || !onCheck) {
        CLxListBox::OnLButtonDown(flags, point);
        return;
    }
    const int state = NextState(GetCheck(item));
    SetCheck(item, state, TRUE);
    const DWORD style = GetStyle();
    // Clicking the box of an already selected item gives the whole selection that item's new state
    // rather than toggling each item. The base handler is skipped, because its normal click
    // handling would collapse an extended selection.
    if ((style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) && GetSel(item) > 0)
        SetCheckForSelected(state);
    else
        CLxListBox::OnLButtonDown(flags, point);
    NotifyCheckChange();
}

void CLxCheckListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const int caret = static_cast<int>(SendMessage(LB_GETCARETINDEX));
    if (key != VK_SPACE || caret < 0 || caret >= GetCount() || !TogglesOnInput()) {
        CLxListBox::OnKeyDown(key, repeat, flags);
        return;
    }
    if (!IsItemEnabled(caret) || !IsCheckEnabled(caret))
        return;
    const DWORD style = GetStyle();
    if (style & LBS_MULTIPLESEL) {
        // In a multiple-selection list the space bar also flips the selection. An unselected caret
        // item is just selected; a selected one has its check advanced and is then deselected.
        const BOOL selected = GetSel(caret) > 0;
        if (selected) {
            SetCheck(caret, NextState(GetCheck(caret)), TRUE);
            NotifyCheckChange();
        }
        SetSel(caret, !selected);
        return;
    }
    const int state = NextState(GetCheck(caret));
    SetCheck(caret, state, TRUE);
    // An extended selection takes the caret item's new state. A single-selection list without a
    // current item selects the caret item.
    if (style & LBS_EXTENDEDSEL)
        SetCheckForSelected(state);
    else if (GetCurSel() < 0)
        SetCurSel(caret);
    NotifyCheckChange();
}
