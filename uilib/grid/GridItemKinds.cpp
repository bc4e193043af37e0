// CLxGridCheckItem, CLxGridColorItem and CLxGridDateTimeItem.
#include "framework/Pch.h"
#include "uilib/grid/GridItemKinds.h"

#include "uilib/controls/MaskEdit.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridEditorServices.h"
#include "uilib/grid/GridItemExtras.h"
#include "uilib/grid/GridRow.h"

#include <cwchar>

// Gives three kinds of cell their own value format, drawing, input and archive layout on top of
// CLxGridItem. The check cell opens no edit window and changes its value straight from a click or
// the space bar. The colour cell holds its colour both as a COLORREF and as the cell's value, and
// edits it as six hex digits or through a popup, while the date cell leaves its editor window to
// LxGridEditorServices(). In the archive each kind writes its own fields after those of the base
// class and reads them back in the same order.
IMPLEMENT_SERIAL(CLxGridCheckItem, CLxGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxGridColorItem, CLxGridItem, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CLxGridDateTimeItem, CLxGridItem, VERSIONABLE_SCHEMA | 1)

namespace {

COleVariant DateVariant(DATE value)
{
    // DATE is a typedef of double, so constructing a COleVariant from it directly would give
    // VT_R8. The type is set by hand because the date cell tests for VT_DATE.
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_DATE;
    v.date = value;
    return COleVariant(v);
}

int KindScaled(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

BOOL IsPress(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

} // namespace

// ---- Check box ----

CLxGridCheckItem::CLxGridCheckItem(int state, BOOL threeState, LPCTSTR caption)
    : m_strCaption(caption != nullptr ? caption : L""), m_bThreeState(threeState)
{
    // Three states are held as VT_I4 from 0 to 2, two states as VT_BOOL. Anything out of range
    // becomes 0, and in a two-state cell only 1 means checked, so a state of 2 gives an unchecked
    // box there.
    if (threeState)
        m_varValue = COleVariant(static_cast<long>(state >= 0 && state <= 2 ? state : 0), VT_I4);
    else
        m_varValue = COleVariant(static_cast<short>(state == 1 ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
    // Keeps CLxGridItem::OnEdit() from opening an edit window; the value changes through Toggle()
    // and SetState().
    m_bAllowEdit = 0;
    m_dwFlags = FlagVCenter;
}

int CLxGridCheckItem::GetState() const
{
    // A value whose type does not fit the cell's mode reads as unchecked.
    if (m_bThreeState)
        return m_varValue.vt == VT_I4 ? m_varValue.lVal : 0;
    return m_varValue.vt == VT_BOOL && m_varValue.boolVal != VARIANT_FALSE ? 1 : 0;
}

BOOL CLxGridCheckItem::SetState(int state, BOOL redraw)
{
    if (m_bThreeState) {
        if (state < 0 || state > 2)
            state = 0;
        SetValue(COleVariant(static_cast<long>(state), VT_I4), redraw);
    } else {
        SetValue(COleVariant(static_cast<short>(state == 1 ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL), redraw);
    }
    // The change notice goes out even if the state is the same as before; its result is passed to
    // the caller.
    return OnValueChanged();
}

BOOL CLxGridCheckItem::Toggle()
{
    if (!m_bEnabled || m_bReadOnly)
        return FALSE;
    if (m_bThreeState) {
        // Steps 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0. TRUE tells the caller that the click
        // or key was used; a disabled or read-only cell returns FALSE.
        SetState((GetState() + 1) % 3, TRUE);
        return TRUE;
    }
    SetValue(COleVariant(static_cast<short>(GetState() == 1 ? VARIANT_FALSE : VARIANT_TRUE), VT_BOOL), TRUE);
    OnValueChanged();
    return TRUE;
}

void CLxGridCheckItem::OnDrawValue(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    const COLORREF text = OnFillBackground(pDC, rect);
    const COLORREF old = pDC->GetTextColor();
    const DWORD vertical = m_dwFlags & (FlagTop | FlagVCenter | FlagBottom);
    CRect box = rect;
    // Works on a copy of the rectangle, because DrawCheckBox() narrows it to the box and the
    // caption then starts at its right edge. Without vertical flags the box is centred, which
    // matches the DT_VCENTER default of the caption below.
    grid->DrawCheckBox(pDC, box, GetState(), FALSE, FALSE, m_bEnabled, m_strCaption.IsEmpty() ? 2 : 0,
                       vertical != 0 ? vertical : FlagVCenter);
    if (text != (COLORREF)-1)
        pDC->SetTextColor(text);
    if (!m_strCaption.IsEmpty()) {
        CRect caption = rect;
        caption.left = box.right;
        OnDrawImage(pDC, caption);
        caption.left += KindScaled(4);
        caption.DeflateRect(0, KindScaled(2));
        UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (m_dwFlags & FlagBottom)
            format |= DT_BOTTOM;
        else if ((m_dwFlags & FlagTop) == 0)
            format |= DT_VCENTER;
        // Remembers whether the caption was cut off; GetValueTooltip() shows the full caption only
        // in that case, so its answer depends on the last drawing.
        m_bValueTruncated = grid->DrawItemText(pDC, m_strCaption, caption, format) ? 1 : 0;
    }
    pDC->SetTextColor(old);
}

void CLxGridCheckItem::OnDrawText(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    const int state = GetState();
    // An unchecked box prints as nothing, not even a frame.
    if (grid == nullptr || state == 0)
        return;
    const CSize margin = grid->GetPrintCellMargins();
    CRect box(rect.left, rect.top, rect.left + grid->GetPrintCheckBoxWidth(), rect.bottom);
    box.DeflateRect(margin);
    box.OffsetRect(margin);
    // Cuts the box to the printable part of the page area and stops if none of it is left.
    if (!box.IntersectRect(box, grid->GetPrintClipRect()))
        return;
    if (state == 1) {
        MenuGlyphImages::DrawCentered(pDC, GlyphCheck, box);
        return;
    }
    // Indeterminate: a half-tone square.
    box.DeflateRect(margin.cx * 2, margin.cy * 2);
    // The square is inset by twice the margin on every side: a box 20 wide with a margin of 2
    // leaves 20 - 8 = 12. Narrow columns may leave nothing to draw.
    if (box.IsRectEmpty())
        return;
    // One WORD for each of the eight rows, because CreateBitmap() expects rows padded to 16 bits.
    static const WORD kHalfTone[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 1, kHalfTone);
    CBrush brush;
    brush.CreatePatternBrush(&pattern);
    pDC->FillRect(box, &brush);
    pDC->MoveTo(box.left, box.top);
    pDC->LineTo(box.right, box.top);
    pDC->LineTo(box.right, box.bottom);
    pDC->LineTo(box.left, box.bottom);
    pDC->LineTo(box.left, box.top);
}

BOOL CLxGridCheckItem::OnChar(UINT ch)
{
    // Toggle() runs only for the space bar; for other characters the result is FALSE and the state
    // stays as it is.
    return ch == L' ' && Toggle();
}

CString CLxGridCheckItem::GetValueTooltip()
{
    return m_bValueTruncated ? m_strCaption : CString();
}

CRect CLxGridCheckItem::GetValueRect() const
{
    if (m_strCaption.IsEmpty())
        return CLxGridItem::GetValueRect();
    CRect rect = m_rect;
    const CLxGridCtrl* grid = GetOwnerList();
    // With a caption, the value area starts right of the column that OnEditMouseMessage() treats
    // as the box.
    rect.left += grid != nullptr ? grid->GetButtonWidth() : 0;
    return rect;
}

BOOL CLxGridCheckItem::OnEditMouseMessage(UINT message, CPoint point)
{
    const CLxGridCtrl* grid = GetOwnerList();
    // The base class handles whatever cannot be a toggle: other messages, a cell being edited, a
    // grid that is not editable, a read-only cell.
    if (!IsPress(message) || m_bInPlaceEdit || GetInPlaceEdit() != nullptr || grid == nullptr ||
        !grid->IsEditable() || m_bReadOnly)
        return CLxGridItem::OnEditMouseMessage(message, point);
    // With a caption only the box column reacts, so a click on the text does not change the state.
    // With the cell at 50 and a button width of 18, x from 50 to 67 toggles and 68 does not.
    // Without a caption the whole cell toggles.
    if (!m_strCaption.IsEmpty() && (point.x < m_rect.left || point.x >= m_rect.left + grid->GetButtonWidth()))
        return FALSE;
    return Toggle();
}

BOOL CLxGridCheckItem::ReadFromArchive(CArchive& ar, BOOL testOnly)
{
    if (!CLxGridItem::ReadFromArchive(ar, testOnly))
        return FALSE;
    CString caption;
    LONG threeState = 0;
    // Read even in a test run, so that the archive moves past these fields and the next object
    // starts at the right place. The order must match WriteToArchive().
    ar >> caption >> threeState;
    if (!testOnly) {
        m_strCaption = caption;
        m_bThreeState = threeState != 0;
    }
    return TRUE;
}

void CLxGridCheckItem::WriteToArchive(CArchive& ar)
{
    CLxGridItem::WriteToArchive(ar);
    ar << m_strCaption << static_cast<LONG>(m_bThreeState);
}

// ---- Colour ----

CLxGridColorItem::CLxGridColorItem(COLORREF color) : m_color(color)
{
    // The colour is kept twice, in m_color and in the cell's value; SetColor() updates both
    // together.
    m_varValue = COleVariant(static_cast<long>(color), VT_I4);
    m_dwFlags = FlagList | FlagVCenter;
    m_bLabelStale = 1;
}

void CLxGridColorItem::SetColor(COLORREF color)
{
    m_color = color;
    // The old value's content is released before the variant is overwritten.
    ReleaseValue();
    m_varValue = COleVariant(static_cast<long>(color), VT_I4);
    CLxGridCtrl* grid = GetOwnerList();
    if (grid != nullptr && grid->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        rect.DeflateRect(0, 1);
        grid->InvalidateRect(rect, TRUE);
        // Repaints at once instead of waiting for the next paint message.
        grid->UpdateWindow();
    }
    // Must be set before GetLabel(), or the open edit would be given the text of the previous
    // colour. No change notice is sent from here; TextToVar() does that itself when the colour
    // differs.
    m_bLabelStale = 1;
    if (m_bInPlaceEdit && GetInPlaceEdit() != nullptr)
        GetInPlaceEdit()->SetWindowText(GetLabel());
}

void CLxGridColorItem::SetAutomaticColor(COLORREF color, LPCTSTR label)
{
    m_clrAutomatic = color;
    m_strAutoLabel = label != nullptr ? label : L"";
    m_bLabelStale = 1;
}

CString CLxGridColorItem::FormatItem()
{
    CString text;
    // Writes red, green and blue as two hex digits each, so RGB(255, 128, 0) gives "ff8000". The
    // automatic colour, -1, gives empty text, except while DrawTextBesideSwatch() has its label
    // switched on.
    if (m_color != (COLORREF)-1)
        text.Format(L"%02x%02x%02x", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
    else if (m_bShowAutoLabel)
        text = m_strAutoLabel;
    return text;
}

BOOL CLxGridColorItem::TextToVar()
{
    CString text;
    if (CWnd* edit = GetInPlaceEdit())
        edit->GetWindowText(text);
    unsigned red = 0, green = 0, blue = 0;
    // All three pairs have to be read. "ff8000" becomes RGB(255, 128, 0), while "ff80" yields just
    // two numbers and therefore the automatic colour, as does empty text.
    const COLORREF color = std::swscanf(text.GetString(), L"%2x%2x%2x", &red, &green, &blue) == 3
                               ? RGB(red, green, blue)
                               : (COLORREF)-1;
    const COLORREF before = m_color;
    if (IsGridEditAllowed())
        SetColor(color);
    // Compares with the stored colour, which stays as it was when editing is not allowed, so no
    // notice is sent then.
    if (m_color != before)
        OnValueChanged();
    return TRUE;
}

// The text right of the swatch (the automatic label while the colour is automatic); TRUE when it is.
BOOL CLxGridColorItem::DrawTextBesideSwatch(CDC* pDC, const CRect& rect, BOOL printing)
{
    const BOOL automatic = m_color == (COLORREF)-1;
    if (automatic) {
        // The label is switched on just for this drawing call. Marking the text stale on both
        // sides makes it be rebuilt with the label now and without it afterwards; otherwise the
        // label could turn up as the cell's text elsewhere.
        m_bShowAutoLabel = TRUE;
        m_bLabelStale = 1;
    }
    CRect text = rect;
    // The swatch is a square as wide as the row is high, so the text begins one row height further
    // right.
    text.left += rect.Height();
    if (printing)
        CLxGridItem::OnDrawText(pDC, text);
    else
        CLxGridItem::OnDrawValue(pDC, text);
    if (automatic) {
        m_bShowAutoLabel = FALSE;
        m_bLabelStale = 1;
    }
    return automatic;
}

void CLxGridColorItem::OnDrawValue(CDC* pDC, CRect rect)
{
    const BOOL automatic = DrawTextBesideSwatch(pDC, rect, FALSE);
    CRect swatch(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    // The inset keeps the swatch and its black frame clear of the cell's edges.
    swatch.DeflateRect(2, 2, 1, 1);
    pDC->FillSolidRect(swatch, automatic ? m_clrAutomatic : m_color);
    CBrush frame(RGB(0, 0, 0));
    pDC->FrameRect(swatch, &frame);
}

void CLxGridColorItem::OnDrawText(CDC* pDC, CRect rect)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    const BOOL automatic = DrawTextBesideSwatch(pDC, rect, TRUE);
    CRect swatch(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
    swatch.DeflateRect(grid->GetPrintCellMargins());
    // Only the part inside the print clip area is drawn; the text has been printed by then.
    if (!swatch.IntersectRect(swatch, grid->GetPrintClipRect()))
        return;
    pDC->FillSolidRect(swatch, automatic ? m_clrAutomatic : m_color);
    CPen* pen = grid->GetVertLinePen();
    // The grid's line pen is used only if it exists; otherwise the outline is drawn with the pen
    // already selected.
    CPen* old = pen->GetSafeHandle() != nullptr ? pDC->SelectObject(pen) : nullptr;
    pDC->MoveTo(swatch.left, swatch.top);
    // The right and bottom lines run one pixel inside, because a rectangle's right and bottom
    // edges lie just outside its filled area.
    pDC->LineTo(swatch.right - 1, swatch.top);
    pDC->LineTo(swatch.right - 1, swatch.bottom - 1);
    pDC->LineTo(swatch.left, swatch.bottom - 1);
    pDC->LineTo(swatch.left, swatch.top);
    if (old != nullptr)
        pDC->SelectObject(old);
}

CRect CLxGridColorItem::GetValueRect() const
{
    CRect rect = m_rect;
    rect.left += rect.Height();
    return rect;
}

void CLxGridColorItem::AdjustInplaceEditRect(CRect& edit, CRect& spin)
{
    CLxGridCtrl* grid = GetOwnerList();
    edit = m_rect;
    if (grid != nullptr)
        edit.right = std::min(edit.right, grid->GetListArea().right);
    edit.DeflateRect(0, KindScaled(2));
    // Starts the edit right of the swatch. With the cell at 0, a row height of 20, a scaled gap of
    // 3 and an edit margin of 1, left becomes 22.
    edit.left += m_rect.Height() + KindScaled(3) - (grid != nullptr ? grid->GetEditLeftMargin() : 0);
    if ((m_dwFlags & FlagMultiLine) == 0 && grid != nullptr) {
        if (m_dwFlags & FlagBottom)
            edit.top += 2 * grid->GetEditTopOffset();
        else if ((m_dwFlags & FlagTop) == 0)
            edit.top += grid->GetEditTopOffset();
    }
    AdjustButtonRect();
    // An empty button rectangle means that no button is shown, and the edit then keeps the full
    // width.
    if (!GetButtonRect().IsRectEmpty())
        edit.right = GetButtonRect().left - 1;
    spin.SetRectEmpty();
}

BOOL CLxGridColorItem::OnEdit(LPPOINT)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return FALSE;
    Ext().inPlaceEdit = nullptr;
    CRect rect, spin;
    AdjustInplaceEditRect(rect, spin);
    auto* edit = new CLxMaskEdit;
    // Six positions for the six hex digits; the valid characters admit both cases, and TextToVar()
    // reads either.
    edit->SetMask(L"AAAAAA", L"______", L' ');
    edit->SetValidChars(L"01234567890ABCDEFabcdef");
    // The automatic colour has empty text, so its label is handed to the edit as a prompt and
    // never becomes part of the text.
    edit->SetPrompt(m_strAutoLabel, (COLORREF)-1, TRUE);
    if (!edit->Create(WS_CHILD | WS_VISIBLE | (m_bEnabled ? 0 : ES_READONLY), rect, grid, 1)) {
        delete edit;
        return FALSE;
    }
    // Stored before the font is set, since SetInplaceEditFont() finds the edit through
    // GetInPlaceEdit(). From here on the cell owns the object.
    Ext().inPlaceEdit = edit;
    edit->SetWindowText(FormatItem());
    SetInplaceEditFont();
    edit->SetFocus();
    m_bInPlaceEdit = 1;
    return TRUE;
}

void CLxGridColorItem::OnClickValue(CPoint)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return;
    SetButtonPressed(TRUE);
    Redraw();
    // The popup opens just below the button at the cell's left edge, in screen coordinates.
    CPoint at(m_rect.left + 1, GetButtonRect().bottom + 1);
    grid->ClientToScreen(&at);
    m_pPopup = LxGridEditorServices().OpenColorPopup(this, grid, at);
    // Without a popup nothing would ever release the button.
    if (m_pPopup == nullptr) {
        SetButtonPressed(FALSE);
        Redraw();
    }
}

BOOL CLxGridColorItem::OnKillFocus(CWnd* newWindow)
{
    // FALSE only when the focus moves to the cell's own open popup; a loss of focus to any other
    // window, or to none, gives TRUE.
    return m_pPopup == nullptr || newWindow == nullptr || newWindow->GetSafeHwnd() != m_pPopup->GetSafeHwnd();
}

BOOL CLxGridColorItem::ReadFromArchive(CArchive& ar, BOOL testOnly)
{
    if (!CLxGridItem::ReadFromArchive(ar, testOnly))
        return FALSE;
    DWORD color = 0, automatic = 0;
    LONG other = 0, columns = 0;
    CString autoLabel, otherLabel;
    // Everything is read into locals first, so a test run advances the archive and leaves the cell
    // untouched. The order and the types must stay those of WriteToArchive().
    ar >> color >> automatic >> autoLabel >> other >> otherLabel >> columns;
    if (testOnly)
        return TRUE;
    m_color = color;
    m_clrAutomatic = automatic;
    m_strAutoLabel = autoLabel;
    m_bOtherColorOption = other != 0;
    m_strOtherLabel = otherLabel;
    m_nColumns = columns;
    m_bLabelStale = 1;
    return TRUE;
}

void CLxGridColorItem::WriteToArchive(CArchive& ar)
{
    CLxGridItem::WriteToArchive(ar);
    ar << static_cast<DWORD>(m_color) << static_cast<DWORD>(m_clrAutomatic) << m_strAutoLabel
       << static_cast<LONG>(m_bOtherColorOption) << m_strOtherLabel << static_cast<LONG>(m_nColumns);
}

// ---- Date and time ----

CLxGridDateTimeItem::CLxGridDateTimeItem(DATE value, DWORD flags) : m_dwDateTimeFlags(flags)
{
    m_varValue = DateVariant(value);
    m_dwFlags = FlagVCenter;
    m_bLabelStale = 1;
}

DWORD CLxGridDateTimeItem::GetEditorState() const
{
    DWORD flags = m_dwDateTimeFlags;
    // With neither the date bit (0x2) nor the time bit (0x4) set, both are assumed. Flags of 0
    // thus give 0x12 | 0x84 = 0x96, and 0x104 gives 0x184, as the seconds bit 0x100 is passed on
    // only along with the time.
    if ((flags & 0x6) == 0)
        flags |= 0x6;
    DWORD state = 0;
    if (flags & 0x2)
        state |= 0x12;
    if (flags & 0x4)
        state |= 0x84 | (flags & 0x100);
    return state;
}

CString CLxGridDateTimeItem::FormatItem()
{
    SYSTEMTIME time = {};
    // A value that is not a date is treated as 0.0, which as a DATE is midnight on 30 December
    // 1899. A number that cannot be converted gives empty text.
    const DATE value = m_varValue.vt == VT_DATE ? m_varValue.date : 0.0;
    if (!::VariantTimeToSystemTime(value, &time))
        return CString();
    wchar_t date[260] = {}, clock[260] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 260);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, (m_dwDateTimeFlags & 0x100) ? 0 : TIME_NOSECONDS, &time, nullptr, clock,
                     260);
    // Date alone, time alone, or both when the bits are both set or both clear, the same default
    // as in GetEditorState(). Seconds appear only with 0x100.
    const DWORD parts = m_dwDateTimeFlags & 0x6;
    if (parts == 0x2)
        return date;
    if (parts == 0x4)
        return clock;
    CString text = date;
    // The space is added only between two non-empty parts, so a failed format call leaves no stray
    // blank.
    if (date[0] != 0 && clock[0] != 0)
        text += L' ';
    return text + clock;
}

CWnd* CLxGridDateTimeItem::CreateInplaceEdit(CRect rect, BOOL& defaultFormat)
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr)
        return nullptr;
    const DATE value = m_varValue.vt == VT_DATE ? m_varValue.date : 0.0;
    CWnd* editor = LxGridEditorServices().CreateDateTimeEditor(grid, rect, 1, value, GetEditorState());
    if (editor == nullptr)
        return nullptr;
    // The editor gets the grid's font before it is shown, so it does not appear in another one
    // first.
    editor->SendMessage(WM_SETFONT, grid->SendMessage(WM_GETFONT), FALSE);
    editor->ShowWindow(SW_SHOW);
    // The editor received the date itself at creation, so OnEdit() must not write the formatted
    // text into it.
    defaultFormat = FALSE;
    return editor;
}

BOOL CLxGridDateTimeItem::TextToVar()
{
    DATE value = 0.0;
    // If the editor yields no date, or editing is not allowed, the old value stays and the call
    // still counts as handled.
    if (!LxGridEditorServices().GetDateTimeValue(GetInPlaceEdit(), value) || !IsGridEditAllowed())
        return TRUE;
    // Read before ReleaseValue() and the new assignment, because the comparison below needs the
    // old date.
    const DATE before = m_varValue.vt == VT_DATE ? m_varValue.date : 0.0;
    ReleaseValue();
    m_varValue = DateVariant(value);
    m_bLabelStale = 1;
    if (value != before)
        OnValueChanged();
    return TRUE;
}

BOOL CLxGridDateTimeItem::OnChar(UINT ch)
{
    CWnd* editor = GetInPlaceEdit();
    if (m_bEnabled && m_bAllowEdit && editor != nullptr) {
        // The editor is sent a key press, and the virtual-key codes of letters are those of the
        // capitals. A lower-case "p" is 0x70, which as a key would be F1; upper-cased it is 0x50,
        // the P key.
        wchar_t text[2] = {static_cast<wchar_t>(ch), 0};
        ::CharUpperW(text);
        editor->SendMessage(WM_KEYDOWN, text[0], 0);
        return TRUE;
    }
    // Without an editor that can take the key, editing ends and a mouse capture held by the grid
    // is given back.
    OnEndEdit();
    CLxGridCtrl* grid = GetOwnerList();
    if (grid != nullptr && ::GetCapture() == grid->GetSafeHwnd())
        ::ReleaseCapture();
    return FALSE;
}

void CLxGridDateTimeItem::AdjustInplaceEditRect(CRect& edit, CRect& spin)
{
    CLxGridItem::AdjustInplaceEditRect(edit, spin);
    const CLxGridCtrl* grid = GetOwnerList();
    const int offset = grid != nullptr ? grid->GetEditTopOffset() : 0;
    // The base class moved only the top edge down. Taking the same offset off the bottom keeps the
    // editor centred: with an offset of 3, top moves down by 3 and bottom up by 3, less the extra
    // pixel below. For FlagTop the whole 2 * offset comes off the bottom, and for FlagBottom
    // nothing does.
    if ((m_dwFlags & FlagMultiLine) == 0 && (m_dwFlags & FlagBottom) == 0)
        edit.bottom -= (m_dwFlags & FlagTop) ? 2 * offset : offset;
    edit.bottom += 1;
}

BOOL CLxGridDateTimeItem::ReadFromArchive(CArchive& ar, BOOL testOnly)
{
    if (!CLxGridItem::ReadFromArchive(ar, testOnly))
        return FALSE;
    DWORD flags = 0;
    // The flags are consumed in a test run too, which keeps the archive in step with what
    // WriteToArchive() wrote.
    ar >> flags;
    if (!testOnly)
        m_dwDateTimeFlags = flags;
    return TRUE;
}

void CLxGridDateTimeItem::WriteToArchive(CArchive& ar)
{
    CLxGridItem::WriteToArchive(ar);
    ar << m_dwDateTimeFlags;
}
