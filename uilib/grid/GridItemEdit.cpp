// CLxGridItem: the cell's side of in-place editing (its edit, option list and spin windows).
#include "framework/Pch.h"
#include "uilib/grid/GridItem.h"

#include "uilib/controls/ComboBox.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/MaskEdit.h"
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItemExtras.h"
#include "uilib/grid/GridRow.h"

namespace {

// Opens, feeds and closes the child windows with which a grid cell is edited in place. OnEdit()
// works out the rectangles, creates the edit and then adds the drop-down list and the spin button
// if the cell's flags ask for them; the three window pointers live in the cell's Extras block.
// Clicks, characters and list choices become text in the edit, and TextToVar() carries that text
// into the cell's value. OnEndEdit() destroys the windows without reading them, so a value has to
// be taken over before it runs.
constexpr UINT itemEditId = 1;
constexpr UINT itemComboId = CLxGridCtrl::inplaceComboId;

// The value types that an edit shows as text.
BOOL IsTypedValue(VARTYPE vt)
{
    switch (vt) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT: return TRUE;
    default: return FALSE;
    }
}

wchar_t UpperChar(wchar_t ch)
{
    // CharUpperW() works in place on a null-terminated string, hence the two-element buffer around
    // the one character.
    wchar_t text[2] = {ch, 0};
    ::CharUpperW(text);
    return text[0];
}

CString EditText(CWnd* edit)
{
    CString text;
    // A missing control or one whose window is already gone reads as empty text, so callers need
    // no check of their own.
    if (edit != nullptr && edit->GetSafeHwnd() != nullptr)
        edit->GetWindowText(text);
    return text;
}

} // namespace

void CLxGridItem::AddOption(LPCTSTR text, DWORD data)
{
    // The two lists are matched by position: entry n of optionData belongs to entry n of options.
    // Adding to one alone would shift the data of the options that follow, because
    // OpenOptionList() walks both in step.
    Extras& ext = Ext();
    ext.options.AddTail(text);
    ext.optionData.AddTail(data);
}

// ---- Opening ----

BOOL CLxGridItem::OnEdit(LPPOINT)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || !m_bAllowEdit)
        return FALSE;
    // A read-only cell without a list or options has nothing that a typed character could change,
    // so a start by keyboard is refused. A start by mouse still opens the edit, which
    // CreateInplaceEdit() then makes read-only.
    const BOOL byChar = (grid->GetBeginEditReason() & CLxGridCtrl::beginEditByChar) != 0;
    if (m_bReadOnly && byChar && (m_dwFlags & FlagList) == 0 && (m_pExtras == nullptr || m_pExtras->options.IsEmpty()))
        return FALSE;
    // Cleared before the grid is notified, so that during the notice the cell does not appear to
    // have an editor yet.
    Ext().inPlaceEdit = nullptr;
    NotifyBeginInplaceEdit();
    CRect editRect, spinRect;
    AdjustInplaceEditRect(editRect, spinRect);
    BOOL defaultFormat = FALSE;
    CWnd* edit = CreateInplaceEdit(editRect, defaultFormat);
    // Stored before the list, spin and font steps: CreateSpinControl() and SetInplaceEditFont()
    // reach the edit through GetInPlaceEdit(). The grid's OnInplaceEditorCreated() is called even
    // when creation failed, with a null pointer.
    Ext().inPlaceEdit = edit;
    grid->OnInplaceEditorCreated(this, edit);
    if (edit == nullptr)
        return FALSE;
    // Editors that are already loaded with their value leave defaultFormat FALSE, as the date
    // cell's does, and must not have text written over them.
    if (defaultFormat)
        edit->SetWindowText(FormatItem());
    if (m_dwFlags & FlagList)
        OpenOptionList(editRect);
    if ((m_dwFlags & FlagSpin) != 0)
        Ext().inPlaceSpin = CreateSpinControl(spinRect);
    SetInplaceEditFont();
    edit->SetFocus();
    m_bInPlaceEdit = 1;
    return TRUE;
}

void CLxGridItem::OpenOptionList(const CRect& editRect)
{
    CLxGridCtrl* grid = GetOwnerList();
    CRect rect = m_rect;
    if (GetMergedRange() != nullptr)
        GetMergedRect(rect);
    // The list starts 4 pixels left of the edit. CreateCombo() may still widen it to the right, up
    // to the minimum list width.
    rect.left = editRect.left - 4;
    CWnd* combo = CreateCombo(grid, rect);
    Ext().inPlaceCombo = combo;
    if (combo == nullptr)
        return;
    SetComboFont();
    CRect window;
    combo->GetWindowRect(window);
    grid->ScreenToClient(window);
    // Lines the combo's bottom up with the cell, since its height follows from the font and not
    // from the row. With the combo at top 40 and 24 high in a row of 18, top becomes 40 - 6 + 1 =
    // 35 and its bottom 59, one pixel below the row's 58. The font must be set first, as it
    // changes that height.
    const int top = window.top - (window.Height() - m_rect.Height()) + 1;
    combo->SetWindowPos(nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Extras& ext = Ext();
    // A Boolean cell gets its two options from the grid's texts at each opening;
    // DestroyInplaceControls() takes them out again.
    if (m_varValue.vt == VT_BOOL) {
        ext.options.AddTail(grid->GetTrueText());
        ext.options.AddTail(grid->GetFalseText());
        ext.optionData.AddTail(DWORD(1));
        ext.optionData.AddTail(DWORD(0));
    }
    POSITION data = ext.optionData.GetHeadPosition();
    for (POSITION pos = ext.options.GetHeadPosition(); pos != nullptr;) {
        // Uses the index that CB_ADDSTRING returns, not a counter, so the data stays with its
        // string wherever the list puts it. A negative index means the string was not added, and
        // its data word is still consumed to keep the two lists in step.
        const int index = static_cast<int>(combo->SendMessage(CB_ADDSTRING, 0,
                                                              reinterpret_cast<LPARAM>(LPCTSTR(ext.options.GetNext(pos)))));
        // Options may outnumber the data words; the remaining strings are added without item data.
        if (data == nullptr)
            continue;
        const DWORD word = ext.optionData.GetNext(data);
        if (index >= 0)
            combo->SendMessage(CB_SETITEMDATA, index, word);
    }
}

void CLxGridItem::AdjustInplaceEditRect(CRect& edit, CRect& spin)
{
    CLxGridCtrl* grid = GetOwnerList();
    const CRect area = grid != nullptr ? grid->GetListArea() : m_rect;
    edit = m_rect;
    if (GetMergedRange() != nullptr) {
        GetMergedRect(edit);
        // A merged range can reach beyond the visible list area. The inner min/max clips it, and
        // the outer one keeps top <= bottom and, further down, left <= right, so a range scrolled
        // out of view gives an empty rectangle and not an inverted one.
        edit.top = std::min(std::max(edit.top, area.top), edit.bottom);
        edit.bottom = std::max(std::min(edit.bottom, area.bottom), edit.top);
    }
    edit.left = std::max(edit.left, area.left);
    edit.right = std::max(std::min(edit.right, area.right), edit.left);
    const int two = g_globalUtils.ScaleByDPI(2);
    const int three = g_globalUtils.ScaleByDPI(3);
    edit.DeflateRect(0, two);
    if (m_iImage >= 0 && grid != nullptr && grid->GetImageList() != nullptr) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(grid->GetImageList()->GetSafeHandle(), &cx, &cy);
        // The text starts right of the cell's image. With the cell at 100, an icon 16 wide, a
        // scaled gap of 3 and an edit margin of 1, left ends at 100 + 16 + 3 - 1 = 118. The margin
        // is subtracted because the edit adds it again inside its window.
        edit.left += cx;
    }
    const int leftMargin = grid != nullptr ? grid->GetEditLeftMargin() : 0;
    edit.left += three - leftMargin;
    // A single-line edit is placed vertically through its top edge: no shift for FlagTop, one
    // offset for centred text, two for FlagBottom.
    if ((m_dwFlags & FlagMultiLine) == 0 && grid != nullptr) {
        if (m_dwFlags & FlagBottom)
            edit.top += 2 * grid->GetEditTopOffset();
        else if ((m_dwFlags & FlagTop) == 0)
            edit.top += grid->GetEditTopOffset();
    }
    if (HasButton()) {
        // The button rectangle has to be brought up to date before it is read, because the edit
        // ends one pixel left of it.
        AdjustButtonRect();
        edit.right = GetButtonRect().left - 1;
    } else {
        edit.right += (grid != nullptr ? grid->GetEditRightMargin() : 0) - three;
    }
    spin.SetRectEmpty();
    if ((m_dwFlags & FlagSpin) == 0)
        return;
    spin = m_rect;
    // The spin button is cut from the right end of the edit. With edit.right at 200 and a button
    // width of 20, the spin covers 180 to 200 and the edit now ends at 180. Its top moves down by
    // 2 in all and its bottom up by 1.
    spin.right = edit.right;
    spin.left = spin.right - (grid != nullptr ? grid->GetButtonWidth() : 20);
    spin.top++;
    edit.right = spin.left;
    spin.DeflateRect(0, 1);
}

CLxEdit* CLxGridItem::CreateEditControl()
{
    return new CLxEdit;
}

CWnd* CLxGridItem::CreateInplaceEdit(CRect rect, BOOL& defaultFormat)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return nullptr;
    // An empty cell has no type to edit, so the grid is asked to supply a value first. If it
    // declines, no editor opens and OnEdit() returns FALSE.
    if (m_varValue.vt == VT_EMPTY) {
        CLxGridItemID id;
        GetGridItemID(id);
        if (!grid->GetEmptyValue(id.m_nRow, id.m_nColumn, this))
            return nullptr;
    }
    const Extras* ext = m_pExtras;
    CLxEdit* edit = nullptr;
    // Any one of the three settings calls for the mask edit, but the mask itself is set only when
    // both mask and template are there. A cell with just valid characters gets an unmasked edit
    // that filters its input.
    if (ext != nullptr && (!ext->editMask.IsEmpty() || !ext->editTemplate.IsEmpty() || !ext->validChars.IsEmpty())) {
        auto* mask = new CLxMaskEdit;
        if (!ext->editMask.IsEmpty() && !ext->editTemplate.IsEmpty())
            mask->SetMask(ext->editMask, ext->editTemplate, L' ');
        if (!ext->validChars.IsEmpty())
            mask->SetValidChars(ext->validChars);
        // Literals stay in the text both ways, so what TextToVar() reads has the same form as the
        // FormatItem() text it is compared with.
        mask->getTextExcludesLiterals = FALSE;
        mask->setTextExcludesLiterals = FALSE;
        edit = mask;
    } else {
        edit = CreateEditControl();
    }
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    const BOOL multiLine = (m_dwFlags & FlagMultiLine) != 0;
    if (multiLine)
        style |= ES_MULTILINE;
    // A multi-line edit without ES_AUTOHSCROLL breaks its lines at the right edge, which is what
    // word wrap needs. Cells in a merged range also go without the style.
    if (!((multiLine && (m_dwFlags & FlagWordWrap)) || GetMergedRange() != nullptr))
        style |= ES_AUTOHSCROLL;
    if (!m_bEnabled || !m_bAllowEdit || m_bReadOnly)
        style |= ES_READONLY;
    // Column format 1 aligns right and 2 centres; other values keep the edit's default left
    // alignment.
    const DWORD format = GetColumnFormat();
    if (format == 1)
        style |= ES_RIGHT;
    else if (format == 2)
        style |= ES_CENTER;
    if (!edit->Create(style, rect, grid, itemEditId)) {
        // No window came into being, so the object is freed here. After success the cell owns it,
        // and DestroyInplaceControls() deletes it.
        delete edit;
        return nullptr;
    }
    if (m_bReadOnly)
        edit->SetReadOnly(TRUE);
    // Asks OnEdit() to fill the edit with the FormatItem() text.
    defaultFormat = TRUE;
    return edit;
}

CWnd* CLxGridItem::CreateCombo(CWnd* parent, CRect rect)
{
    const Extras* ext = m_pExtras;
    rect.right = std::max(rect.right, rect.left + (ext != nullptr ? ext->minListWidth : 50));
    // For a drop-down combo the height given at creation includes the opened list, so listHeight
    // limits the list and not the closed box. Without an Extras block the same defaults apply, 50
    // and 400.
    rect.bottom = rect.top + (ext != nullptr ? ext->listHeight : 400);
    auto* combo = new CLxComboBox;
    const CLxGridCtrl* grid = GetOwnerList();
    // WS_VISIBLE is left out, so the closed combo does not cover the cell. OnClickValue() drops
    // the list down when it is wanted.
    DWORD style = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
    // In the grid's visual-manager colour mode the list is drawn by the look.
    if (grid != nullptr && grid->IsVisualManagerColorTheme()) {
        combo->visualManagerMode = TRUE;
        // CBS_HASSTRINGS makes the owner-drawn combo keep its strings. Without it
        // CB_FINDSTRINGEXACT and GetLBText(), on which OnClickValue() and OnSelectCombo() depend,
        // would not work with the text.
        style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    }
    if (!combo->Create(style, rect, parent, itemComboId)) {
        delete combo;
        return nullptr;
    }
    return combo;
}

CWnd* CLxGridItem::CreateSpinControl(CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    auto* spin = new CLxSpinButtonCtrl;
    if (grid == nullptr ||
        !spin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, rect, grid, itemEditId)) {
        delete spin;
        return nullptr;
    }
    // UDS_SETBUDDYINT makes the spin write its position into the buddy's text, so the edit must
    // already exist. UDS_NOTHOUSANDS keeps separators out of that text, which is later turned back
    // into a value.
    spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetInPlaceEdit()->GetSafeHwnd()));
    spin->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    int low = 0, high = 0;
    GetSpinRange(low, high);
    // 0 and 0, the defaults in Extras, mean that no range was set; the control then keeps its own.
    if (low != 0 || high != 0)
        spin->SendMessage(UDM_SETRANGE32, low, high);
    return spin;
}

void CLxGridItem::SetInplaceEditFont()
{
    CLxGridCtrl* grid = GetOwnerList();
    CWnd* edit = GetInPlaceEdit();
    if (grid == nullptr || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return;
    edit->SendMessage(WM_SETFONT, grid->SendMessage(WM_GETFONT), TRUE);
}

void CLxGridItem::SetComboFont()
{
    CLxGridCtrl* grid = GetOwnerList();
    CWnd* combo = GetInPlaceCombo();
    if (grid == nullptr || combo == nullptr || combo->GetSafeHwnd() == nullptr)
        return;
    HFONT font = grid->GetAssignedFont() != nullptr ? grid->GetAssignedFont()
                                                    : static_cast<HFONT>(grid->GetDefaultFont()->GetSafeHandle());
    combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// ---- Notifications ----

void CLxGridItem::NotifyBeginInplaceEdit()
{
    if (CLxGridCtrl* grid = GetOwnerList())
        grid->OnBeginInplaceEdit(this);
}

void CLxGridItem::NotifyEndInplaceEdit()
{
    CLxGridCtrl* grid = GetOwnerList();
    // Cells can still close their editor when the grid's window is gone; there is then nobody to
    // notify.
    if (grid != nullptr && grid->GetSafeHwnd() != nullptr)
        grid->OnEndInplaceEdit(this);
}

BOOL CLxGridItem::OnEndEdit()
{
    // The flag and the windows go first, so that the grid's handler meets a cell that is no longer
    // being edited. The edit's text is not read here; call TextToVar() before this if it is to be
    // kept.
    m_bInPlaceEdit = 0;
    DestroyInplaceControls();
    NotifyEndInplaceEdit();
    return TRUE;
}

void CLxGridItem::DestroyInplaceControls()
{
    if (m_pExtras == nullptr)
        return;
    // Each pointer is cleared before its window goes, so that the focus-loss notices of the closing
    // window (EN_KILLFOCUS, CBN_KILLFOCUS) no longer find an editor to take a value from.
    for (CWnd** slot : {&m_pExtras->inPlaceCombo, &m_pExtras->inPlaceEdit, &m_pExtras->inPlaceSpin}) {
        CWnd* control = *slot;
        *slot = nullptr;
        if (control == nullptr)
            continue;
        if (control->GetSafeHwnd() != nullptr)
            control->DestroyWindow();
        // A control whose window was already destroyed still has its C++ object, so delete runs
        // whether or not DestroyWindow() was needed.
        delete control;
    }
    // Removes the texts that OpenOptionList() appended. If they stayed, the second opening would
    // list true, false, true, false.
    if (m_varValue.vt == VT_BOOL) {
        m_pExtras->options.RemoveAll();
        m_pExtras->optionData.RemoveAll();
    }
}

// ---- Taking the text back ----

BOOL CLxGridItem::TextToVar()
{
    const CString text = EditText(GetInPlaceEdit());
    CLxGridItem* target = MainOrSelf();
    // Unchanged text counts as success without a change notice, so leaving the edit untouched does
    // not report a new value. Text in a cell that may not be edited is dropped, also with TRUE;
    // FALSE is returned only if SetValueFromText() refuses.
    if (text == target->FormatItem() || !target->IsGridEditAllowed())
        return TRUE;
    const BOOL accepted = target->SetValueFromText(text);
    if (accepted)
        target->OnValueChanged();
    return accepted;
}

// ---- Clicks, options and characters ----

void CLxGridItem::DoClickValue(CPoint point)
{
    // The change is found by comparing the formatted text before and after the click.
    const CString before = FormatItem();
    CLxGridCtrl* grid = GetOwnerList();
    HCURSOR old = nullptr;
    if (grid == nullptr || grid->IsWaitCursor())
        old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    OnClickValue(point);
    if (old != nullptr)
        ::SetCursor(old);
    if (FormatItem() != before)
        OnValueChanged();
}

void CLxGridItem::OnClickValue(CPoint)
{
    CWnd* combo = GetInPlaceCombo();
    CWnd* edit = GetInPlaceEdit();
    // The list works through the edit: its text chooses the preselected row, and OnSelectCombo()
    // writes the choice back there. Without both controls the click does nothing.
    if (combo == nullptr || !m_bEnabled || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return;
    // The button stays drawn as pressed while the list is open; OnCloseCombo() releases it.
    SetButtonPressed(TRUE);
    Redraw();
    const CString text = EditText(edit);
    // Searching from -1 covers the whole list from its first row. With no match, CB_SETCURSEL with
    // -1 clears the selection, so no earlier choice is shown as current.
    const LRESULT found = combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(LPCTSTR(text)));
    combo->SendMessage(CB_SETCURSEL, found >= 0 ? found : static_cast<WPARAM>(-1));
    combo->SetFocus();
    combo->SendMessage(CB_SHOWDROPDOWN, TRUE);
}

BOOL CLxGridItem::OnEditMouseMessage(UINT message, CPoint point)
{
    CWnd* edit = GetInPlaceEdit();
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return FALSE;
    CLxGridCtrl* grid = GetOwnerList();
    CWnd* spin = GetInPlaceSpin();
    if (spin != nullptr && spin->GetSafeHwnd() != nullptr && grid != nullptr) {
        CRect client;
        spin->GetClientRect(client);
        spin->MapWindowPoints(grid, client);
        // The spin comes first, as it lies beside the edit and not within it. The message needs
        // coordinates of the receiving window: with the spin at (180, 21) in the grid, a click at
        // (190, 30) is passed on as (10, 9).
        if (client.PtInRect(point)) {
            CPoint local = point;
            grid->MapWindowPoints(spin, &local, 1);
            spin->SendMessage(message, 0, MAKELPARAM(local.x, local.y));
            return TRUE;
        }
    }
    // When a click opened the editor and the grid reports change flags for this cell, the click is
    // used up here and does not move the caret in the edit.
    if (grid != nullptr && (grid->GetBeginEditReason() & CLxGridCtrl::beginEditByClick) &&
        grid->GetItemChangeFlags(this, grid->GetBeginEditReason()) != 0)
        return TRUE;
    CPoint local = point;
    if (grid != nullptr)
        grid->MapWindowPoints(edit, &local, 1);
    edit->SendMessage(message, 0, MAKELPARAM(local.x, local.y));
    return TRUE;
}

BOOL CLxGridItem::CycleOption(CPoint)
{
    CWnd* edit = GetInPlaceEdit();
    if (edit == nullptr)
        return FALSE;
    const CStringList* options = GetOptions();
    if (options != nullptr && options->GetCount() > 1 && m_bEnabled) {
        // Finds the current option by its exact text. Text that is not among the options ends the
        // attempt, since there is no place to step on from.
        POSITION pos = options->Find(EditText(edit));
        if (pos == nullptr)
            return FALSE;
        // GetNext() moves pos to the following option, or to null after the last, which wraps to
        // the head. With Low, Mid and High, Mid becomes High and High becomes Low.
        options->GetNext(pos);
        edit->SetWindowText(pos != nullptr ? options->GetAt(pos) : options->GetHead());
        TextToVar();
        return TRUE;
    }
    // With fewer than two options there is nothing to step through, so a cell with a list behaves
    // as if it had been clicked.
    if ((m_dwFlags & FlagList) == 0 || !m_bEnabled)
        return FALSE;
    CLxGridCtrl* grid = GetOwnerList();
    const HCURSOR old =
        grid == nullptr || grid->IsWaitCursor() ? ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)) : nullptr;
    const CString before = GetLabel();
    OnClickValue(CPoint(-1, -1));
    if (old != nullptr)
        ::SetCursor(old);
    if (FormatItem() != before)
        OnValueChanged();
    return TRUE;
}

void CLxGridItem::OnSelectCombo()
{
    CWnd* combo = GetInPlaceCombo();
    CWnd* edit = GetInPlaceEdit();
    if (combo == nullptr || edit == nullptr)
        return;
    const LRESULT index = combo->SendMessage(CB_GETCURSEL);
    if (index < 0)
        return;
    CString text;
    static_cast<CComboBox*>(combo)->GetLBText(static_cast<int>(index), text);
    // The text goes through the edit because TextToVar() reads it from there; the two calls cannot
    // change places.
    edit->SetWindowText(text);
    TextToVar();
}

void CLxGridItem::OnCloseCombo()
{
    // Undoes what OnClickValue() did: the button is released and the focus returns from the list
    // to the edit.
    SetButtonPressed(FALSE);
    Redraw();
    CWnd* edit = GetInPlaceEdit();
    if (edit != nullptr && edit->GetSafeHwnd() != nullptr)
        edit->SetFocus();
    if (CLxGridCtrl* grid = GetOwnerList())
        grid->OnItemChangedNotify(grid->GetItemChangeFlags(this, 0x80000));
}

BOOL CLxGridItem::OnSetCursor() const
{
    const CLxGridCtrl* grid = GetOwnerList();
    if (m_bInPlaceEdit || grid == nullptr || !grid->IsEditable() || !m_bAllowEdit)
        return FALSE;
    // The I-beam promises that a click will start text editing. Outside the selected cell that
    // holds only if the grid opens an edit on a click.
    if (grid->GetCurSelItem() != this && !grid->IsEditOnClickEnabled())
        return FALSE;
    if (!IsTypedValue(m_varValue.vt))
        return FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
    return TRUE;
}

BOOL CLxGridItem::SelectOptionByChar(UINT ch)
{
    const CStringList* options = GetOptions();
    CWnd* edit = GetInPlaceEdit();
    if (options == nullptr || options->IsEmpty() || edit == nullptr)
        return FALSE;
    const wchar_t wanted = UpperChar(static_cast<wchar_t>(ch));
    const POSITION found = options->Find(EditText(edit));
    std::vector<CString> order;
    // The search begins after the current option and wraps, so repeating a letter walks through
    // its matches. With Alpha, Beta, Amber, Blue and Beta current, the order is Amber, Blue,
    // Alpha, and "b" picks Blue; from Blue it picks Beta. The current option is left out. If the
    // text matches no option, or there is just one option, the list is tried from its head.
    POSITION start = options->GetCount() > 1 && found != nullptr ? found : nullptr;
    if (start != nullptr) {
        POSITION pos = start;
        options->GetNext(pos);
        for (; pos != nullptr;)
            order.push_back(options->GetNext(pos));
        for (pos = options->GetHeadPosition(); pos != start;)
            order.push_back(options->GetNext(pos));
    } else {
        for (POSITION pos = options->GetHeadPosition(); pos != nullptr;)
            order.push_back(options->GetNext(pos));
    }
    for (const CString& option : order) {
        if (option.IsEmpty())
            continue;
        const wchar_t first = UpperChar(option[0]);
        if (first == wanted) {
            edit->SetWindowText(option);
            TextToVar();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CLxGridItem::OnChar(UINT ch)
{
    CLxGridCtrl* grid = GetOwnerList();
    CWnd* edit = GetInPlaceEdit();
    const BOOL writable = m_bEnabled && m_bAllowEdit && !m_bReadOnly;
    if (IsTypedValue(m_varValue.vt) && writable && edit != nullptr) {
        // When Enter does not end editing in this grid, it is reported as an item change and used
        // up, so it neither clears nor enters the edit.
        if (ch == VK_RETURN && grid != nullptr && !grid->IsEnterEndsEdit()) {
            grid->OnItemChangedNotify(grid->GetItemChangeFlags(this, 0x10));
            return TRUE;
        }
        // The first typed character replaces the old content: the edit is emptied and then
        // receives the character as if typed there.
        edit->SetWindowText(L"");
        edit->SendMessage(WM_CHAR, ch, 0);
        return TRUE;
    }
    // A cell that takes no typing can still change through its options: space steps to the next
    // one, any other character jumps to a match. Both store the value through TextToVar(), so
    // closing the editor right after loses nothing.
    if (!m_bAllowEdit || m_bReadOnly) {
        if (ch == L' ')
            CycleOption(CPoint(-1, -1));
        else
            SelectOptionByChar(ch);
    }
    OnEndEdit();
    if (grid != nullptr && ::GetCapture() == grid->GetSafeHwnd())
        ::ReleaseCapture();
    return FALSE;
}

HBRUSH CLxGridItem::GetColorInfo(CDC* pDC, UINT)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return nullptr;
    const LxGridColorData& colors = grid->GetColorTheme();
    if (colors.text != (COLORREF)-1)
        pDC->SetTextColor(colors.text);
    // A background brush set on the grid wins over the cell's state. The returned handle belongs
    // to the grid or to the global UI data, so the caller must not delete it.
    if (grid->GetBackgroundBrush()->GetSafeHandle() != nullptr) {
        if (colors.background != (COLORREF)-1)
            pDC->SetBkColor(colors.background);
        return static_cast<HBRUSH>(grid->GetBackgroundBrush()->GetSafeHandle());
    }
    const BOOL shown = IsTypedValue(m_varValue.vt) || m_varValue.vt == VT_BOOL;
    // A disabled or non-editable cell gets the window colour as its background. A null result
    // means that the cell asks for no brush of its own.
    if (shown && (!m_bEnabled || !m_bAllowEdit)) {
        pDC->SetBkColor(g_globalUiData.windowColor);
        return static_cast<HBRUSH>(g_globalUiData.brWindow.GetSafeHandle());
    }
    return nullptr;
}
