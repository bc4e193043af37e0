// Grid cell: value, text formats, parsing and the archive record.
#include "framework/Pch.h"
#include "uilib/grid/GridItem.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItemExtras.h"
#include "uilib/grid/GridRow.h"

#include <climits>
#include <cstring>
#include <cwchar>

// Implements a grid cell that keeps a typed VARIANT value and the text shown for it. Changes to
// the value mark the label stale, and GetLabel formats it again on the next request. Text values
// live in the rows' heap rather than as system strings, so they must be replaced and freed through
// CopyValue, TakeValue and ReleaseValue, with m_bRowText telling which kind is held. Rarely used
// settings sit in an Extras block that is created on first need; without it the getters answer
// with defaults. The archive methods write and read one record per cell in a fixed order.
IMPLEMENT_SERIAL(CLxGridItem, CObject, VERSIONABLE_SCHEMA | 1)

void CLxMergedCells::Release()
{
    --m_nRefCount;
    // The object may be gone after this call, so the caller must drop its pointer. The count
    // starts at 0, so a Release without an earlier AddRef also deletes it.
    if (m_nRefCount < 1 && m_bAutoDelete)
        delete this;
}

void CLxMergedCells::MarkMainVisible(int row, int column)
{
    if (m_rect.IsRectEmpty())
        return;
    // Accepted are the pair (-2, -2) or a position with at least one coordinate of 0 or more: (-1,
    // 3) passes, (-1, -1) is ignored.
    const bool valid = (row == -2 && column == -2) || row >= 0 || column >= 0;
    if (!valid)
        return;
    // The first accepted call wins; later ones change nothing until both flags have been cleared.
    if (!m_bMainSet && !m_bMainSecond) {
        m_nMainRow = row;
        m_nMainColumn = column;
    }
    m_bMainSet = TRUE;
    m_bMainSecond = TRUE;
}

CLxGridItem::CLxGridItem()
    : m_bLabelStale(0), m_bEnabled(1), m_bAllowEdit(1), m_bReadOnly(0), m_bInPlaceEdit(0), m_bValueTruncated(0),
      m_bRowText(0), m_nSortKeySlot(0)
{
    CLxGridItem::Init();
    CLxGridItem::SetFlags();
}

CLxGridItem::CLxGridItem(const COleVariant& value, DWORD_PTR data, LPCTSTR editMask, LPCTSTR editTemplate,
                         LPCTSTR validChars)
    : m_dwData(data), m_bLabelStale(0), m_bEnabled(1), m_bAllowEdit(1), m_bReadOnly(0), m_bInPlaceEdit(0),
      m_bValueTruncated(0), m_bRowText(0), m_nSortKeySlot(0)
{
    // The value comes first because SetFlags looks at its type. CopyValue frees the old value by
    // way of m_bRowText, so that flag has to be set in the initializer list.
    CopyValue(value);
    if ((editMask != nullptr && *editMask) || (editTemplate != nullptr && *editTemplate) ||
        (validChars != nullptr && *validChars)) {
        Extras& ext = Ext();
        ext.editMask = editMask != nullptr ? editMask : L"";
        ext.editTemplate = editTemplate != nullptr ? editTemplate : L"";
        ext.validChars = validChars != nullptr ? validChars : L"";
    }
    CLxGridItem::Init();
    CLxGridItem::SetFlags();
    // Init clears the stale mark and allows editing, so both settings must follow it. A Boolean
    // cell does not allow editing by default.
    m_bLabelStale = 1;
    if (m_varValue.vt == VT_BOOL)
        m_bAllowEdit = 0;
}

CLxGridItem::~CLxGridItem()
{
    // The merged range and the editor windows are kept in the Extras block, so both are let go
    // before it is deleted. ReleaseValue must run before the COleVariant destructor, which would
    // treat a heap text as a system string.
    SetMergedRange(nullptr);
    DestroyInplaceControls();
    delete m_pExtras;
    ReleaseValue();
}

// Creates the block on first use. Code that only reads should test m_pExtras instead, so that
// plain cells stay small.
CLxGridItem::Extras& CLxGridItem::Ext()
{
    if (m_pExtras == nullptr)
        m_pExtras = new Extras;
    return *m_pExtras;
}

// Detaches the cell and resets its state, but keeps the value, the flags, the user data and the
// edit masks. Pointers to editors and merged range are only set to null, not released, so nothing
// may still be held when this runs on a used cell.
void CLxGridItem::Init()
{
    m_pGridRow = nullptr;
    m_nIdColumn = -1;
    m_bEnabled = 1;
    m_bAllowEdit = 1;
    m_bReadOnly = 0;
    m_pSelRange = nullptr;
    m_bInPlaceEdit = 0;
    m_bValueTruncated = 0;
    m_rect.SetRectEmpty();
    m_iImage = -1;
    m_bLabelStale = 0;
    if (m_pExtras != nullptr) {
        Extras& ext = *m_pExtras;
        ext.inPlaceEdit = ext.inPlaceCombo = ext.inPlaceSpin = nullptr;
        ext.buttonPressed = FALSE;
        ext.minListWidth = 50;
        ext.listHeight = 400;
        ext.buttonRect.SetRectEmpty();
        ext.spinMin = ext.spinMax = 0;
        ext.background = ext.text = (COLORREF)-1;
        ext.merged = nullptr;
        ext.dataBar = ext.colorScale = ext.iconSet = -1;
    }
}

void CLxGridItem::SetFlags()
{
    // 0x21 is FlagList with FlagVCenter, which gives a Boolean cell a button; other cells get
    // FlagVCenter alone.
    m_dwFlags = m_varValue.vt == VT_BOOL ? 0x21 : 0x20;
}

// ---- Text ----

const CString& CLxGridItem::GetLabel()
{
    // Formatting is put off until the text is wanted, so several value changes in a row cost one
    // formatting.
    if (m_bLabelStale) {
        m_strLabel = FormatItem();
        m_bLabelStale = 0;
    }
    return m_strLabel;
}

void CLxGridItem::StoreLabel()
{
    m_strLabel = FormatItem();
    m_bLabelStale = 0;
}

namespace {

// The value read as the given type (system conversion when it is stored as another); false when that fails.
bool ReadAs(const VARIANT& value, VARTYPE type, VARIANT& out)
{
    ::VariantInit(&out);
    // On success the caller owns the result and must clear it or take it over. The conversion
    // follows the user's locale.
    return SUCCEEDED(::VariantChangeType(&out, const_cast<VARIANT*>(&value), 0, type));
}

CString ConvertedText(const VARIANT& value)
{
    VARIANT text;
    if (!ReadAs(value, VT_BSTR, text))
        return CString();
    // The text is copied before the variant that owns it is cleared.
    CString result(text.bstrVal != nullptr ? text.bstrVal : L"");
    ::VariantClear(&text);
    return result;
}

CString Int64Text(LONGLONG value)
{
    wchar_t buffer[33] = {};
    _i64tow_s(value, buffer, 33, 10);
    return buffer;
}

CString UInt64Text(ULONGLONG value)
{
    wchar_t buffer[33] = {};
    _ui64tow_s(value, buffer, 33, 10);
    return buffer;
}

// The arguments are not checked against the format, which is why the callers cast each value to
// the type its format expects.
CString Printed(const wchar_t* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    return text;
}

} // namespace

CString CLxGridItem::FormatItem()
{
    // A cell in a merged range formats the value of the range's main cell, not its own.
    const CLxGridItem* source = MainOrSelf();
    const VARIANT& v = source->m_varValue;
    switch (v.vt) {
    case VT_I2: return Printed(L"%d", static_cast<int>(v.iVal));
    case VT_I4: return Printed(L"%ld", static_cast<long>(v.lVal));
    case VT_INT: return Printed(L"%ld", static_cast<long>(v.intVal));
    // Floating-point values are shown with two decimals, so 3.14159 reads 3.14; the stored value
    // keeps its precision.
    case VT_R4: return Printed(L"%.2f", static_cast<double>(v.fltVal));
    case VT_R8: return Printed(L"%.2lf", v.dblVal);
    case VT_CY:
    case VT_DECIMAL: return ConvertedText(v);
    case VT_DATE: {
        COleDateTime date(v.date);
        date.SetStatus(COleDateTime::valid);
        // 0x0400 is LOCALE_USER_DEFAULT, so date and time follow the user's settings.
        return date.Format(0, 0x0400);
    }
    case VT_BSTR: return CString(v.bstrVal != nullptr ? v.bstrVal : L"");
    case VT_BOOL: {
        const CLxGridCtrl* grid = GetOwnerList();
        if (v.boolVal != VARIANT_FALSE)
            return grid != nullptr ? grid->GetTrueText() : CString(L"True");
        return grid != nullptr ? grid->GetFalseText() : CString(L"False");
    }
    case VT_UI1: return Printed(L"%u", static_cast<unsigned>(v.bVal));
    case VT_UI2: return Printed(L"%u", static_cast<unsigned>(v.uiVal));
    case VT_UI4: return Printed(L"%u", static_cast<unsigned>(v.ulVal));
    case VT_UINT: return Printed(L"%u", v.uintVal);
    case VT_I8: return Int64Text(v.llVal);
    case VT_UI8: return UInt64Text(v.ullVal);
    // Empty values and types without a case give an empty text.
    default: return CString();
    }
}

// ---- Parsing ----

namespace {

long ParseLong(const CString& text)
{
    // Reading stops at the first character that is not part of a number: "12abc" gives 12, and
    // text without leading digits gives 0.
    return std::wcstol(text.GetString(), nullptr, 10);
}

bool ParseThroughVariant(const CString& text, VARTYPE type, VARIANT& out)
{
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_BSTR;
    // An empty string cannot be converted to a number, so it is read as "0".
    source.bstrVal = ::SysAllocString(text.IsEmpty() ? L"0" : text.GetString());
    const bool ok = ReadAs(source, type, out);
    ::VariantClear(&source);
    return ok;
}

} // namespace

// Parses the text into the type the cell already holds; the type never changes, and an empty cell
// refuses all text. When FALSE is returned the value is untouched. The label is not marked stale
// here, so a caller has to follow up with OnValueChanged or the old text stays visible.
BOOL CLxGridItem::SetValueFromText(const CString& text)
{
    VARIANT& v = m_varValue;
    switch (v.vt) {
    case VT_I2: v.iVal = static_cast<SHORT>(ParseLong(text)); return TRUE;
    case VT_I4: v.lVal = ParseLong(text); return TRUE;
    case VT_INT: v.intVal = static_cast<INT>(ParseLong(text)); return TRUE;
    case VT_R4: {
        // The variable starts at 0, so text that cannot be read as a number stores 0 and still
        // counts as accepted.
        float value = 0;
        if (!text.IsEmpty())
            std::swscanf(text.GetString(), L"%f", &value);
        v.fltVal = value;
        return TRUE;
    }
    case VT_R8: {
        double value = 0;
        if (!text.IsEmpty())
            std::swscanf(text.GetString(), L"%lf", &value);
        v.dblVal = value;
        return TRUE;
    }
    case VT_CY:
    case VT_DECIMAL: {
        const VARTYPE type = v.vt;
        VARIANT parsed;
        // The result is parsed into a separate variant first, so refused text leaves the old
        // amount in place.
        if (!ParseThroughVariant(text, type, parsed))
            return FALSE;
        ::VariantClear(&v);
        v = parsed;
        return TRUE;
    }
    case VT_BSTR: {
        // The length is given in bytes: "abc" takes 6. The new block is made before the old text
        // is freed.
        wchar_t* copy = LxGridRowMemory::AllocateText(text.GetString(),
                                                      static_cast<unsigned int>(text.GetLength()) * sizeof(wchar_t));
        ReleaseValue();
        m_varValue.vt = VT_BSTR;
        m_varValue.bstrVal = copy;
        m_bRowText = 1;
        return TRUE;
    }
    case VT_BOOL: {
        const CLxGridCtrl* grid = GetOwnerList();
        const CString trueText = grid != nullptr ? grid->GetTrueText() : CString(L"True");
        // Only an exact match with the grid's text for true gives true, including upper and lower
        // case; anything else is stored as false, not refused.
        v.boolVal = text == trueText ? VARIANT_TRUE : VARIANT_FALSE;
        return TRUE;
    }
    case VT_UI1: {
        const long value = ParseLong(text);
        // Numbers outside a byte are refused rather than cut: 255 is stored, 256 returns FALSE.
        if (value < 0 || value > 255)
            return FALSE;
        v.bVal = static_cast<BYTE>(value);
        return TRUE;
    }
    case VT_UI2: v.uiVal = static_cast<USHORT>(ParseLong(text)); return TRUE;
    case VT_UI4: v.ulVal = static_cast<ULONG>(ParseLong(text)); return TRUE;
    case VT_UINT: v.uintVal = static_cast<UINT>(ParseLong(text)); return TRUE;
    case VT_I8: v.llVal = _wcstoi64(text.GetString(), nullptr, 10); return TRUE;
    case VT_UI8: v.ullVal = static_cast<ULONGLONG>(_wcstoi64(text.GetString(), nullptr, 10)); return TRUE;
    default: return FALSE;
    }
}

// ---- Value ----

void CLxGridItem::CopyValue(const VARIANT& value)
{
    // Copying the value onto itself would free the text that is about to be read.
    if (&value == &m_varValue)
        return;
    // A text is copied once, straight into the rows' heap (the value may share the text this item holds).
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        wchar_t* copy = LxGridRowMemory::AllocateText(value.bstrVal, ::SysStringByteLen(value.bstrVal));
        ReleaseValue();
        m_varValue.vt = VT_BSTR;
        m_varValue.bstrVal = copy;
        m_bRowText = 1;
        return;
    }
    VARIANT copy;
    ::VariantInit(&copy);
    // The copy is made in a local variant, so a failure throws while the cell still has its old
    // value.
    const HRESULT hr = ::VariantCopy(&copy, const_cast<VARIANT*>(&value));
    if (FAILED(hr))
        AfxThrowOleException(hr);
    TakeValue(copy);
}

// Takes ownership of the given variant and leaves it empty, so the caller has nothing to clear. It
// must not be the cell's own value, whose heap text VariantClear cannot free.
void CLxGridItem::TakeValue(VARIANT& value)
{
    wchar_t* text = nullptr;
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        text = LxGridRowMemory::AllocateText(value.bstrVal, ::SysStringByteLen(value.bstrVal));
        ::VariantClear(&value);
        value.vt = VT_BSTR;
        value.bstrVal = text;
    }
    ReleaseValue();
    // The cast gives a plain structure assignment. The COleVariant operator would make a second
    // copy, and the first would never be freed.
    static_cast<VARIANT&>(m_varValue) = value;
    m_bRowText = text != nullptr ? 1 : 0;
    ::VariantInit(&value);
}

void CLxGridItem::ReleaseValue()
{
    // COleVariant would give a text of the rows' heap to SysFreeString.
    if (m_bRowText) {
        LxGridRowMemory::FreeText(m_varValue.bstrVal);
        // Marking the value empty keeps Clear from freeing the same text again as a system string.
        m_varValue.vt = VT_EMPTY;
        m_bRowText = 0;
    }
    m_varValue.Clear();
}

void CLxGridItem::SetValue(const VARIANT& value, BOOL redraw)
{
    // An empty variant counts as another type too, so a filled cell is cleared with EmptyValue,
    // not by passing VT_EMPTY here.
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != value.vt)
        return;
    // The editing state is noted before OnEndEdit closes the editor, so that the editor can be
    // opened again on the new value below.
    const BOOL wasEditing = m_bInPlaceEdit;
    if (wasEditing)
        OnEndEdit();
    CopyValue(value);
    m_bLabelStale = 1;
    if (redraw)
        Redraw();
    CLxGridCtrl* grid = GetOwnerList();
    // Only a cell that was being edited goes on to reopen its editor and report the change; other
    // callers get no notice from here.
    if (!wasEditing || grid == nullptr || m_pGridRow == nullptr)
        return;
    grid->SetBeginEditReason(CLxGridCtrl::beginEditByValueSet);
    CPoint topLeft = m_rect.TopLeft();
    grid->EditItem(m_pGridRow, &topLeft);
    grid->OnItemChangedNotify(grid->GetItemChangeFlags(this, CLxGridCtrl::beginEditByValueSet));
}

// Overwrites the value without freeing anything, so the item must be empty beforehand. The payload
// is the raw 8 bytes of the variant's union, which for a text is its pointer.
void CLxGridItem::LendValue(VARTYPE vt, LONGLONG payload)
{
    m_varValue.vt = vt;
    std::memcpy(&m_varValue.llVal, &payload, sizeof(payload));
    m_bLabelStale = 1;
}

void CLxGridItem::TakeBackValue()
{
    // Only the type is reset, because clearing the variant would free a text that belongs to the
    // row. This has to happen before any call that releases the value, the destructor included.
    m_varValue.vt = VT_EMPTY;
    m_strLabel.Empty();
    m_bLabelStale = 0;
}

void CLxGridItem::EmptyValue(BOOL redraw)
{
    // The editor is closed while the old value is still there.
    OnEndEdit();
    ReleaseValue();
    m_bLabelStale = 1;
    if (redraw)
        Redraw();
}

// Unlike SetValue, this lets a filled cell change its type: the cell takes over both type and
// content of the given value. Converting to the value's own type makes a separate copy, and if
// that fails the cell is left as it was.
BOOL CLxGridItem::ChangeValueType(const VARIANT& value)
{
    if (&value == &m_varValue)
        return TRUE;
    VARIANT converted;
    if (!ReadAs(value, value.vt, converted))
        return FALSE;
    TakeValue(converted);
    // The value in its new type may format differently: a label made before would show the old text.
    m_bLabelStale = 1;
    return TRUE;
}

CString CLxGridItem::GetClipboardText()
{
    return GetLabel();
}

CString CLxGridItem::FormatHtml()
{
    CString text = FormatItem();
    if (text.IsEmpty())
        text = L"&nbsp;";
    if (GetOwnerList() != nullptr)
        GetOwnerList()->EscapeHtmlText(text);
    return text;
}

BOOL CLxGridItem::ResetEditSettings(BOOL redraw)
{
    EmptyValue(redraw);
    m_dwData = 0;
    // The block itself stays, along with its merged range and indicators; only the edit settings,
    // list sizes, spin range and colours return to their defaults.
    if (m_pExtras != nullptr) {
        Extras& ext = *m_pExtras;
        ext.editMask.Empty();
        ext.editTemplate.Empty();
        ext.validChars.Empty();
        ext.options.RemoveAll();
        ext.optionData.RemoveAll();
        ext.minListWidth = 50;
        ext.listHeight = 400;
        ext.spinMin = ext.spinMax = 0;
        ext.background = ext.text = (COLORREF)-1;
    }
    m_bEnabled = 1;
    m_bAllowEdit = 1;
    m_dwFlags = 0;
    m_iImage = -1;
    OnValueChanged();
    return TRUE;
}

BOOL CLxGridItem::OnValueChanged()
{
    // Stale before the row is told: an owner that reads the label on the change notice gets the new text, not
    // the one made before the edit.
    m_bLabelStale = 1;
    // A cell outside a row has nobody to tell; otherwise the row's answer is returned.
    if (m_pGridRow == nullptr)
        return FALSE;
    CLxGridItemID id;
    GetGridItemID(id);
    return m_pGridRow->OnItemChanged(this, id.m_nRow, id.m_nColumn);
}

DWORD CLxGridItem::GetColumnFormat() const
{
    const CLxGridCtrl* grid = GetOwnerList();
    // The column is checked because a cell may not have been placed yet (-1) or may lie beyond the
    // grid's present columns.
    if (grid == nullptr || m_nIdColumn < 0 || m_nIdColumn >= grid->GetColumnCount())
        return 0;
    return grid->GetColumnFormat(m_nIdColumn);
}

BOOL CLxGridItem::IsGridEditAllowed() const
{
    const CLxGridCtrl* grid = GetOwnerList();
    // A cell without a grid has no one to forbid editing, so it is allowed.
    return grid == nullptr || grid->IsValueTakeOver();
}

// ---- Owner ----

CLxGridCtrl* CLxGridItem::GetOwnerList() const
{
    return m_pGridRow != nullptr ? m_pGridRow->GetOwnerList() : nullptr;
}

void CLxGridItem::GetGridItemID(CLxGridItemID& id) const
{
    id.m_nRow = m_pGridRow != nullptr ? m_pGridRow->GetRowId() : -1;
    id.m_nColumn = m_nIdColumn;
}

void CLxGridItem::SetOwnerRow(CLxGridRow* row)
{
    m_pGridRow = row;
    // In rows of several lines the text wraps and starts at the top. Flags of 0x21 lose 0x20 and
    // gain 0x610, giving 0x611. One-line rows leave the flags alone.
    if (row != nullptr && row->GetLinesNumber() > 1) {
        m_dwFlags &= ~(FlagVCenter | FlagMultiLine | FlagWordWrap);
        m_dwFlags |= FlagMultiLine | FlagWordWrap | FlagTop;
    }
}

void CLxGridItem::Redraw() const
{
    CLxGridCtrl* grid = GetOwnerList();
    if (grid == nullptr || grid->GetSafeHwnd() == nullptr)
        return;
    grid->InvalidateRect(m_rect, TRUE);
    // The cell is painted at once unless the grid is holding back repaints; then the invalid area
    // waits for the next paint.
    if (!grid->IsRepaintDeferred())
        grid->UpdateWindow();
}

void CLxGridItem::SetImage(int image, BOOL redraw)
{
    m_iImage = image;
    if (redraw)
        Redraw();
}

// ---- Editing hooks used here ----

// ---- Settings kept aside ----

CRect CLxGridItem::GetButtonRect() const
{
    return m_pExtras != nullptr ? m_pExtras->buttonRect : CRect();
}

void CLxGridItem::SetButtonRect(const CRect& rect)
{
    // An empty rectangle equals the default, so it does not create the block; it is stored only if
    // the block already exists.
    if (m_pExtras != nullptr || !rect.IsRectEmpty())
        Ext().buttonRect = rect;
}

BOOL CLxGridItem::IsButtonPressed() const
{
    return m_pExtras != nullptr && m_pExtras->buttonPressed;
}

void CLxGridItem::SetButtonPressed(BOOL pressed)
{
    // As with the button rectangle, resetting a button that was never pressed creates nothing.
    if (m_pExtras != nullptr || pressed)
        Ext().buttonPressed = pressed;
}

COLORREF CLxGridItem::GetBackgroundColor() const
{
    return m_pExtras != nullptr ? m_pExtras->background : (COLORREF)-1;
}

COLORREF CLxGridItem::GetTextColor() const
{
    return m_pExtras != nullptr ? m_pExtras->text : (COLORREF)-1;
}

void CLxGridItem::SetColors(COLORREF background, COLORREF text)
{
    // Two unset colours on a cell without the block are already what the getters report.
    if (m_pExtras == nullptr && background == (COLORREF)-1 && text == (COLORREF)-1)
        return;
    Ext().background = background;
    Ext().text = text;
}

int CLxGridItem::GetDataBarValue() const
{
    return m_pExtras != nullptr ? m_pExtras->dataBar : -1;
}

int CLxGridItem::GetColorScaleValue() const
{
    return m_pExtras != nullptr ? m_pExtras->colorScale : -1;
}

int CLxGridItem::GetIconSetValue() const
{
    return m_pExtras != nullptr ? m_pExtras->iconSet : -1;
}

void CLxGridItem::SetIndicators(int dataBar, int colorScale, int iconSet)
{
    // The block is created even when all three values are -1.
    Extras& ext = Ext();
    ext.dataBar = dataBar;
    ext.colorScale = colorScale;
    ext.iconSet = iconSet;
}

const CString& CLxGridItem::GetEditMask() const
{
    // The method returns a reference, so cells without the block need an empty string that
    // outlives the call.
    static const CString empty;
    return m_pExtras != nullptr ? m_pExtras->editMask : empty;
}

const CStringList* CLxGridItem::GetOptions() const
{
    // Null means that no settings were ever stored, so callers must test it before walking the
    // list.
    return m_pExtras != nullptr ? &m_pExtras->options : nullptr;
}

void CLxGridItem::GetSpinRange(int& minimum, int& maximum) const
{
    minimum = m_pExtras != nullptr ? m_pExtras->spinMin : 0;
    maximum = m_pExtras != nullptr ? m_pExtras->spinMax : 0;
}

CWnd* CLxGridItem::GetInPlaceEdit() const
{
    return m_pExtras != nullptr ? m_pExtras->inPlaceEdit : nullptr;
}

CWnd* CLxGridItem::GetInPlaceCombo() const
{
    return m_pExtras != nullptr ? m_pExtras->inPlaceCombo : nullptr;
}

CWnd* CLxGridItem::GetInPlaceSpin() const
{
    return m_pExtras != nullptr ? m_pExtras->inPlaceSpin : nullptr;
}

// ---- Archive ----

void CLxGridItem::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        ReadFromArchive(ar, FALSE);
    else
        WriteToArchive(ar);
}

// The order and widths here form the record that ReadFromArchive reads back, so both must change
// together. The read-only flag, indicators, merged range and position are not saved.
void CLxGridItem::WriteToArchive(CArchive& ar)
{
    static const Extras defaults;
    // Cells without the block write a default one, so each record has the same layout.
    const Extras& ext = m_pExtras != nullptr ? *m_pExtras : defaults;
    ar << m_varValue;
    ar << static_cast<DWORD>(m_dwData);
    ar << ext.editMask << ext.editTemplate << ext.validChars;
    // The count goes first and tells the reader how many entries follow.
    ar << static_cast<LONG>(ext.options.GetCount());
    for (POSITION pos = ext.options.GetHeadPosition(); pos != nullptr;)
        ar << ext.options.GetNext(pos);
    ar << static_cast<LONG>(ext.optionData.GetCount());
    for (POSITION pos = ext.optionData.GetHeadPosition(); pos != nullptr;)
        ar << ext.optionData.GetNext(pos);
    const LONG sizes[2] = {ext.minListWidth, ext.listHeight};
    ar.Write(sizes, sizeof(sizes));
    ar << static_cast<LONG>(m_bEnabled) << static_cast<LONG>(m_bAllowEdit) << m_dwFlags;
    ar << static_cast<LONG>(ext.spinMin) << static_cast<LONG>(ext.spinMax);
    ar << static_cast<DWORD>(ext.background) << static_cast<DWORD>(ext.text) << static_cast<LONG>(m_iImage);
}

// Reads the whole record into local variables before touching the cell. A test run thus moves the
// archive to the next record and changes nothing, and an exception halfway leaves the cell as it
// was.
BOOL CLxGridItem::ReadFromArchive(CArchive& ar, BOOL testOnly)
{
    COleVariant value;
    DWORD data = 0;
    CString mask, templ, valid;
    ar >> value >> data >> mask >> templ >> valid;
    CStringList options(10);
    CList<DWORD, DWORD> optionData(10);
    LONG count = 0;
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        CString option;
        ar >> option;
        options.AddTail(option);
    }
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        DWORD word = 0;
        ar >> word;
        optionData.AddTail(word);
    }
    LONG sizes[2] = {};
    ar.Read(sizes, sizeof(sizes));
    LONG enabled = 0, editable = 0, spinMin = 0, spinMax = 0, image = 0;
    DWORD flags = 0, background = 0, text = 0;
    ar >> enabled >> editable >> flags >> spinMin >> spinMax >> background >> text >> image;
    if (testOnly)
        return TRUE;
    // CopyValue is used rather than SetValue, so the loaded value may have a different type from
    // the one held before.
    CopyValue(value);
    m_dwData = data;
    // A record holding only defaults does not need the block. If the cell already has one, it is
    // still overwritten, or old settings would survive the load.
    const bool plain = mask.IsEmpty() && templ.IsEmpty() && valid.IsEmpty() && options.IsEmpty() &&
                       optionData.IsEmpty() && sizes[0] == 50 && sizes[1] == 400 && spinMin == 0 && spinMax == 0 &&
                       background == (DWORD)-1 && text == (DWORD)-1;
    if (!plain || m_pExtras != nullptr) {
        Extras& ext = Ext();
        ext.editMask = mask;
        ext.editTemplate = templ;
        ext.validChars = valid;
        // AddTail appends, so without emptying the list first a second load would add the options
        // again.
        ext.options.RemoveAll();
        ext.options.AddTail(&options);
        ext.optionData.RemoveAll();
        ext.optionData.AddTail(&optionData);
        ext.minListWidth = sizes[0];
        ext.listHeight = sizes[1];
        ext.spinMin = spinMin;
        ext.spinMax = spinMax;
        ext.background = background;
        ext.text = text;
    }
    m_bEnabled = enabled ? 1 : 0;
    m_bAllowEdit = editable ? 1 : 0;
    m_dwFlags = flags;
    m_iImage = image;
    // The label is not part of the record and is formatted from the loaded value when next asked
    // for.
    m_bLabelStale = 1;
    return TRUE;
}
