/*
 * Extends an owner-drawn list box with images, icons, pins, check marks, colour marks,
 * descriptions, captions and tooltips. The extra state of an item lives in a heap record whose
 * pointer sits in the native item-data slot, while the caller's own item data moves into that
 * record; the LB_* handlers keep up the appearance that the slot still belongs to the caller.
 * Painting runs from OnPaint or WM_PRINTCLIENT into OnDraw, which walks the visible rows and hands
 * them to OnDrawItem. The mouse handlers feed hotItem, hotPin, hotCheck and pressedItem, which
 * OnDraw and the click logic read. Captions are ordinary rows whose indexes are kept in a separate
 * list, so painting, hit testing and keyboard movement ask IsCaptionItem first. Row heights come
 * from CalcItemHeight and must be applied again after a change of font, descriptions or look.
 */
#include "uilib/controls/ListBox.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/ControlServices.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/controls/Static.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"

#include <algorithm>

#include <commctrl.h>

// Sent to the owner by OnClickPin with the control ID in wParam and the item index in lParam.
// Registering by name gives the same number to whoever registers the same string in the session.
const UINT LXM_ON_CLICK_LISTBOX_PIN = ::RegisterWindowMessageW(L"LXM_ON_CLICK_LISTBOX_PIN");
// Sent without parameters to the top-level parent when the pointer enters a list with backstage
// highlighting.
const UINT LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");

namespace {

// RDW_UPDATENOW paints before RedrawWindow returns, so state that the drawing reads must be set
// before a repaint is requested.
constexpr UINT kRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
// Row height of a caption without text, used by MeasureItem in place of the calculated height.
constexpr UINT kSeparatorHeight = 10;

// Whether a line of the font fits a row of that height.
BOOL FontFitsRow(CDC* dc, HGDIOBJ font, int height)
{
    // The font is selected just for the measurement, and the previous one goes back before
    // returning, so the caller's DC is unchanged.
    const HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), font);
    TEXTMETRIC metrics = {};
    const BOOL measured = ::GetTextMetricsW(dc->GetSafeHdc(), &metrics);
    ::SelectObject(dc->GetSafeHdc(), old);
    // A failed measurement counts as not fitting, which makes OnDrawItem stay with the font
    // already selected.
    return measured && metrics.tmHeight <= height;
}

using lxctl::Look;

int Scale(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

} // namespace

IMPLEMENT_DYNAMIC(CLxListBox, CListBox)

BEGIN_MESSAGE_MAP(CLxListBox, CLxLookModeCtrl<CListBox>)
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_VSCROLL, OnVScrollMsg)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_MOUSEWHEEL, OnRepaintAfter)
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_HSCROLL, OnRepaintAfter)
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_MESSAGE(LB_ADDSTRING, OnAddString)
    ON_MESSAGE(LB_GETITEMDATA, OnGetItemData)
    ON_MESSAGE(LB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(LB_SETITEMDATA, OnSetItemData)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMsg)
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, OnSelChange)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(LB_SETCURSEL, OnRepaintAfter)
    ON_MESSAGE(LB_SETTABSTOPS, OnSetTabStops)
    ON_MESSAGE(WM_SIZE, OnSizeMsg)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(lxctl::kChangeVisualManager, OnChangeVisualManager)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
END_MESSAGE_MAP()

CLxListBox::CLxListBox()
{
    LxEnsureControlsLayer();
}

CLxListBox::~CLxListBox()
{
    DeleteToolTipCtrl(toolTip);
}

// Returns null for a bad index, for a list that is not owner-drawn and for an item that has no
// record yet. The owner-drawn test matters because in other lists the slot holds the caller's raw
// value, which must not be read as a pointer.
CLxListBox::ItemRecord* CLxListBox::GetItemRecord(int index) const
{
    if (GetSafeHwnd() == nullptr || !IsOwnerDrawn() || index < 0 || index >= GetCount())
        return nullptr;
    // DefWindowProc goes past the message map to the native list. Sending LB_GETITEMDATA instead
    // would reach OnGetItemData, which answers the caller's userData and not the record pointer.
    const LRESULT data = const_cast<CLxListBox*>(this)->DefWindowProc(LB_GETITEMDATA, index, 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<ItemRecord*>(data);
}

// Records are made on demand by the setters, so an item that was never given extra state may have
// none. The getters therefore each supply a default for a null record.
CLxListBox::ItemRecord* CLxListBox::GetOrCreateItemRecord(int index)
{
    if (GetSafeHwnd() == nullptr || !IsOwnerDrawn() || index < 0 || index >= GetCount())
        return nullptr;
    ItemRecord* record = GetItemRecord(index);
    if (record == nullptr) {
        record = new ItemRecord;
        // Stored past the message map, since OnSetItemData would write the pointer into userData.
        // If the list refuses it, nobody else holds the record, so it is deleted here.
        if (DefWindowProc(LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(record)) == LB_ERR) {
            delete record;
            return nullptr;
        }
    }
    return record;
}

void CLxListBox::SetItemImage(int index, int image)
{
    if (ItemRecord* record = GetOrCreateItemRecord(index))
        record->image = image;
}

// Returns -1 when the item has no record; DrawImage treats negative values as no image.
int CLxListBox::GetItemImage(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->image : -1;
}

// Replaces the item's icon; null just removes it. The record owns a copy, so the caller keeps
// ownership of the handle it passed in.
void CLxListBox::SetItemIcon(int index, HICON icon)
{
    ItemRecord* record = GetOrCreateItemRecord(index);
    if (record == nullptr)
        return;
    if (record->icon != nullptr) {
        ::DestroyIcon(record->icon);
        record->icon = nullptr;
        // iconCount has to follow the icons held by the records: once it is above zero, DrawImage
        // reserves an icon column in rows without an icon too.
        --iconCount;
    }
    if (icon != nullptr) {
        record->icon = ::CopyIcon(icon);
        ++iconCount;
    }
}

// The handle still belongs to the record and is destroyed by SetItemIcon or DeleteItem, so the
// caller must not destroy it.
HICON CLxListBox::GetItemIcon(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->icon : nullptr;
}

void CLxListBox::EnableItem(int index, BOOL enable, BOOL redraw)
{
    if (ItemRecord* record = GetOrCreateItemRecord(index)) {
        record->enabled = enable;
        if (redraw)
            InvalidateItem(index);
    }
}

// An item without a record counts as enabled.
BOOL CLxListBox::IsItemEnabled(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->enabled : TRUE;
}

void CLxListBox::SetItemPinned(int index, BOOL pinned, BOOL redraw)
{
    if (ItemRecord* record = GetOrCreateItemRecord(index)) {
        record->pinned = pinned;
        if (redraw)
            InvalidateItem(index);
    }
}

BOOL CLxListBox::IsItemPinned(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr && record->pinned;
}

// Skips items without a record, as they cannot be pinned. Nothing is repainted here, so the caller
// has to redraw the list.
void CLxListBox::UnpinAllItems()
{
    for (int i = 0; i < GetCount(); ++i) {
        if (ItemRecord* record = GetItemRecord(i))
            record->pinned = FALSE;
    }
}

// Repaints the row at once because kRepaint includes RDW_UPDATENOW. Negative indexes are ignored,
// so callers can pass hotItem without testing for -1.
void CLxListBox::InvalidateItem(int index)
{
    CRect rect;
    if (GetSafeHwnd() != nullptr && index >= 0 && GetItemRect(index, rect) != LB_ERR)
        RedrawWindow(rect, nullptr, kRepaint);
}

// Stores the handle as given, without a copy, so the image list must stay valid while the control
// draws with it. A null or empty list returns FALSE and leaves the control with no images, because
// the old ones are dropped first.
BOOL CLxListBox::SetImageList(HIMAGELIST list, int verticalMargin)
{
    imageList = nullptr;
    images.Clear();
    imageSize = CSize(0, 0);
    IMAGEINFO info = {};
    if (list == nullptr || !::ImageList_GetImageInfo(list, 0, &info))
        return FALSE;
    imageSize = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    imageList = list;
    if (GetSafeHwnd() != nullptr) {
        // The row height can grow here but never shrinks: with 16-pixel images and a margin of 2,
        // a row of 18 becomes 20, while a row of 24 stays 24.
        const int height = std::max(GetItemHeight(0), static_cast<int>(imageSize.cy) + 2 * verticalMargin);
        SetItemHeight(0, static_cast<UINT>(height));
    }
    return TRUE;
}

void CLxListBox::SetItemDescription(int index, LPCTSTR description)
{
    if (ItemRecord* record = GetOrCreateItemRecord(index))
        record->description = description != nullptr ? description : L"";
}

CString CLxListBox::GetItemDescription(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->description : CString();
}

void CLxListBox::SetItemColor(int index, COLORREF color)
{
    if (ItemRecord* record = GetOrCreateItemRecord(index))
        record->color = color;
}

// The value -1 means no colour; OnDrawItem then leaves the mark out but keeps its column free.
COLORREF CLxListBox::GetItemColor(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr ? record->color : (COLORREF)-1;
}

void CLxListBox::EnableColorMarks(BOOL enable, int width)
{
    colorMarks = enable;
    markWidth = width;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRepaint);
}

// `lines` counts the description lines below the name line, so 2 gives rows of three lines.
// Negative counts become 0, and turning descriptions off also resets the count, because the height
// and layout formulas divide or multiply by descriptionLines + 1.
void CLxListBox::EnableDescriptions(BOOL enable, int lines)
{
    descriptions = enable;
    descriptionLines = enable ? std::max(0, lines) : 0;
    if (GetSafeHwnd() != nullptr) {
        ApplyFixedHeight();
        RedrawWindow(nullptr, nullptr, kRepaint);
    }
}

BOOL CLxListBox::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x08) && visualManagerMode;
}

// Width of the colour-mark column, 0 when marks are off. A width of zero or less passed to
// EnableColorMarks selects the scaled default.
int CLxListBox::GetItemIndent() const
{
    if (!colorMarks)
        return 0;
    return markWidth > 0 ? markWidth : Scale(6);
}

// Adds a row that works as a heading, or as a bare separator when the text is null or empty.
// Returns the list's answer, which is negative on failure, and then nothing is recorded in
// captions.
int CLxListBox::AddCaption(LPCTSTR text)
{
    // In a variable-height list the row is measured while LB_ADDSTRING is still running, before
    // its index is in captions. These two flags tell MeasureItem and CalcItemHeight what is being
    // added, so they must be set before the message and addingCaption cleared after it.
    addingCaption = TRUE;
    addingSeparator = text == nullptr || *text == L'\0';
    const int index = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L"")));
    addingCaption = FALSE;
    if (index >= 0)
        captions.AddTail(index);
    return index;
}

BOOL CLxListBox::IsCaptionItem(int index) const
{
    return captions.Find(index) != nullptr;
}

void CLxListBox::EnablePins(BOOL enable)
{
    pins = enable;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRepaint);
}

// Returns the selectable row under the point, or -1 for a caption, for empty space and for a list
// with LBS_NOSEL. A disabled item is still returned, but its pin and check flags stay FALSE. Both
// output pointers are optional and are cleared first, so they are valid on each way out.
int CLxListBox::HitTest(CPoint point, BOOL* onPin, BOOL* onCheck)
{
    if (onPin != nullptr)
        *onPin = FALSE;
    if (onCheck != nullptr)
        *onCheck = FALSE;
    if (GetStyle() & LBS_NOSEL)
        return -1;
    for (int i = GetTopIndex(); i < GetCount(); ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR || !rect.PtInRect(point))
            continue;
        if (IsCaptionItem(i))
            return -1;
        // The pin zone is the right end of the row, the pinned glyph's width plus Scale(10), the
        // same width OnDraw sets aside. With a row ending at 200, a 16-pixel pin and a scaled gap
        // of 10, points with x above 174 are on the pin.
        if (pins && onPin != nullptr && IsItemEnabled(i))
            *onPin = point.x > rect.right - Scale(10) - Look()->GetPinSize(TRUE).cx;
        // The comparison with the row height is a cheap first test; the exact box is worked out
        // just for points near the left edge.
        if (onCheck != nullptr && checkBoxes && IsItemEnabled(i) && IsCheckEnabled(i) &&
            point.x < rect.left + rect.Height()) {
            // The box starts after the colour-mark column, as in OnDrawItem, so the indent has to
            // be added before GetCheckBoxRect is asked.
            rect.left += GetItemIndent();
            CRect box = GetCheckBoxRect(rect);
            box.DeflateRect(1, 1);
            *onCheck = box.PtInRect(point);
        }
        return i;
    }
    return -1;
}

// Centres the box in a column of its own width plus Scale(4). For a 13-pixel box, a scaled gap of
// 4 and a row 21 high, the box begins 2 pixels from the left and 4 from the top. DrawCheck and
// HitTest share this method, so the painted box and the clickable one follow the same layout.
CRect CLxListBox::GetCheckBoxRect(CRect itemRect) const
{
    const CSize size = Look()->GetCheckBoxSize();
    const int width = size.cx + Scale(4);
    CRect box(itemRect.left, itemRect.top, itemRect.left + width, itemRect.bottom);
    // With description lines the box moves up beside the name: it starts half a text height below
    // the row's top instead of being centred in the full row.
    if (HasDescriptionLines()) {
        box.DeflateRect(0, ItemTextHeight() / 2);
        box.bottom = box.top + size.cy;
    }
    const int x = box.left + std::max(0, static_cast<int>((box.Width() - size.cx) / 2));
    const int y = box.top + std::max(0, static_cast<int>((box.Height() - size.cy) / 2));
    return CRect(x, y, x + size.cx, y + size.cy);
}

// An item's own icon decides first. When there is no image size but some item has an icon, rows
// without one report the small icon size, which keeps their text in line with the others.
CSize CLxListBox::GetImageSize(int index) const
{
    if (HICON icon = GetItemIcon(index))
        return g_globalUtils.GetIconSize(icon);
    if (imageSize == CSize(0, 0) && iconCount > 0)
        return g_globalUiData.smallIconSize;
    return imageSize;
}

// Does nothing without an owner window. The message is sent, not posted, so the owner has finished
// with it when this returns.
void CLxListBox::OnClickPin(int index)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_ON_CLICK_LISTBOX_PIN, GetDlgCtrlID(), index);
}

// Takes the tallest of text, image or pin, and check box, then adds extraHeight above and below
// and the look's extra. With a text height of 16, a scaled gap of 4 and two description lines, the
// text part is (16 + 4) * 3 = 60.
int CLxListBox::CalcItemHeight()
{
    // A value below 1 means not measured yet; OnSetFontMsg and OnDraw set -1 to force a new
    // measurement.
    if (textHeight < 1) {
        CClientDC dc(this);
        const TEXTMETRICW metrics =
            FontTextMetrics(dc.GetSafeHdc(), font != nullptr ? font : g_globalUiData.regularFont.GetSafeHandle());
        textHeight = metrics.tmHeight;
    }
    const int checkHeight = checkBoxes ? Look()->GetCheckBoxSize().cy + 4 : 0;
    int imageHeight = imageSize.cy > 0 ? static_cast<int>(imageSize.cy) + Scale(4) : 0;
    if (pins)
        imageHeight = std::max({imageHeight, static_cast<int>(Look()->GetPinSize(FALSE).cy),
                                static_cast<int>(Look()->GetPinSize(TRUE).cy)});
    const DWORD fixedStrings = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    const int descriptionExtra = HasDescriptionLines() ? Scale(4) : 0;
    int textPart = (textHeight + descriptionExtra) * (descriptionLines + 1);
    // Backstage rows ignore descriptions and use 9/5 of the text height in integer arithmetic: 16
    // gives 28. Otherwise a caption being added is measured as a single line, even in a list with
    // descriptions.
    if (IsBackstageHighlighting())
        textPart = textHeight * 9 / 5;
    else if (!HasDescriptionLines() || addingCaption)
        textPart = textHeight + descriptionExtra + ((GetStyle() & fixedStrings) == fixedStrings ? 0 : 2);
    // The value is remembered so that OnChangeVisualManager can later take out exactly this amount
    // and put in the new one.
    if (visualManagerMode)
        lookExtraHeight = Look()->GetListBoxItemExtraHeight(this);
    return std::max({textPart, imageHeight, checkHeight}) + 2 * extraHeight + lookExtraHeight;
}

// Needs both styles, hence the comparison with the full mask. In such a list one height serves all
// rows and index 0 sets it; a variable-height list gets its heights through MeasureItem instead.
void CLxListBox::ApplyFixedHeight()
{
    const DWORD fixedStrings = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if ((GetStyle() & fixedStrings) == fixedStrings)
        SetItemHeight(0, static_cast<UINT>(CalcItemHeight()));
}

// Captions get a height of their own in variable-height lists that hold strings: 10 for a
// separator, or 10 more than a normal row for a caption with text. In other lists they keep the
// calculated height.
void CLxListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    int height = CalcItemHeight();
    const DWORD variableStrings = LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    const int index = static_cast<int>(measureItem->itemID);
    if ((GetStyle() & variableStrings) == variableStrings && (addingCaption || IsCaptionItem(index))) {
        // While a caption is added the list does not hold its text yet.
        const BOOL empty = addingCaption ? addingSeparator : GetTextLen(index) == 0;
        height = empty ? kSeparatorHeight : height + 10;
    }
    measureItem->itemHeight = static_cast<UINT>(height);
}

// Frees the item's record and the icon it owns; without this both would leak with the deleted
// item.
void CLxListBox::DeleteItem(LPDELETEITEMSTRUCT deleteItem)
{
    // The structure carries the raw slot value, which is the record pointer. If it is null the
    // record is looked up by index.
    auto* record = reinterpret_cast<ItemRecord*>(deleteItem->itemData);
    if (record == nullptr)
        record = GetItemRecord(static_cast<int>(deleteItem->itemID));
    if (record != nullptr) {
        if (record->icon != nullptr) {
            ::DestroyIcon(record->icon);
            --iconCount;
        }
        // The caller's own value replaces the record pointer before the base class sees the
        // structure, so later code is not handed a pointer that is about to be deleted.
        deleteItem->itemData = record->userData;
        delete record;
    }
    CListBox::DeleteItem(deleteItem);
}

// In an owner-drawn list without LBS_HASSTRINGS, lParam is the caller's item data and not text. It
// is wrapped in a new record here, so the slot holds a record pointer from the start. Lists with
// strings take the native path and get records on demand.
LRESULT CLxListBox::OnAddString(WPARAM wParam, LPARAM lParam)
{
    toolTipsStale = TRUE;
    if (!IsOwnerDrawn() || (GetStyle() & LBS_HASSTRINGS))
        return Default();
    auto* record = new ItemRecord;
    record->userData = static_cast<DWORD_PTR>(lParam);
    const LRESULT index = DefWindowProc(LB_ADDSTRING, wParam, reinterpret_cast<LPARAM>(record));
    // On failure the list did not take the pointer, so the record must be freed here.
    if (index == LB_ERR || index == LB_ERRSPACE)
        delete record;
    return index;
}

// Same wrapping as OnAddString, with the insertion position passed on in wParam.
LRESULT CLxListBox::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    toolTipsStale = TRUE;
    if (!IsOwnerDrawn() || (GetStyle() & LBS_HASSTRINGS))
        return Default();
    auto* record = new ItemRecord;
    record->userData = static_cast<DWORD_PTR>(lParam);
    const LRESULT index = DefWindowProc(LB_INSERTSTRING, wParam, reinterpret_cast<LPARAM>(record));
    if (index == LB_ERR || index == LB_ERRSPACE)
        delete record;
    return index;
}

// Turns the raw slot value back into what the caller stored. An item without a record answers 0,
// just as a native item whose data was never set.
LRESULT CLxListBox::OnGetItemData(WPARAM wParam, LPARAM)
{
    if (!IsOwnerDrawn())
        return Default();
    const LRESULT data = Default();
    if (data == LB_ERR)
        return LB_ERR;
    const auto* record = reinterpret_cast<const ItemRecord*>(data);
    return record != nullptr ? static_cast<LRESULT>(record->userData) : 0;
}

// Writes the caller's value into the record and never into the slot itself; overwriting the slot
// would lose the record and all it holds.
LRESULT CLxListBox::OnSetItemData(WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerDrawn())
        return Default();
    const int index = static_cast<int>(wParam);
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    ItemRecord* record = GetOrCreateItemRecord(index);
    if (record == nullptr)
        return LB_ERR;
    record->userData = static_cast<DWORD_PTR>(lParam);
    return 0;
}

// GetSel answers LB_ERR, which is negative, for a bad index; testing for above zero keeps that
// from counting as selected.
BOOL CLxListBox::IsSelected(int index) const
{
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
        return GetSel(index) > 0;
    return GetCurSel() == index;
}

// textColor changes only when the look supplies a colour; -1 leaves the caller's default in place.
void CLxListBox::OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor)
{
    if (visualManagerMode) {
        const COLORREF color = Look()->FillListBoxItem(dc, this, rect, FALSE);
        if (color != (COLORREF)-1)
            textColor = color;
        return;
    }
    dc->FillRect(rect, &g_globalUiData.brWindow);
}

// Returns the text colour to use on the highlight. Setting focusDrawn tells OnDraw that this row
// already has its focus rectangle.
COLORREF CLxListBox::OnFillItemHighlight(CDC* dc, int index, CRect rect, BOOL hot, BOOL selected, BOOL& focusDrawn)
{
    if (visualManagerMode)
        return Look()->DrawListBoxItemSelection(dc, this, index, rect, hot, selected);
    dc->FillRect(rect, &g_globalUiData.brHighlight);
    if (hot) {
        dc->DrawFocusRect(rect);
        focusDrawn = TRUE;
    }
    return g_globalUiData.highlightTextColor;
}

COLORREF CLxListBox::GetItemTextColor(int index)
{
    return Look()->GetListBoxItemTextColor(this, index);
}

void CLxListBox::DrawCheck(CDC* dc, CRect& rect, int index)
{
    const CRect box = GetCheckBoxRect(rect);
    // Moves the left edge past the box so that DrawImage and the text, which get the same
    // rectangle, start after it.
    rect.left = box.right + Scale(2);
    const BOOL enabled = IsWindowEnabled() && IsItemEnabled(index) && IsCheckEnabled(index);
    const BOOL hot = hotCheck && hotItem == index;
    // Outside visual manager mode the themed box is tried first, and the look's own drawing is the
    // fallback when that reports failure.
    if (visualManagerMode || !Look()->DrawThemedCheckBox(dc, box, hot, GetCheck(index), enabled, FALSE))
        Look()->DrawCheckBox(dc, box, GetCheck(index), hot, FALSE, enabled);
}

// Draws the item's icon or image and narrows `rect` to what is left for the text. An icon goes
// before an image, and the image list before the `images` member.
void CLxListBox::DrawImage(CDC* dc, CRect& rect, int index)
{
    const int margin = Scale(4);
    const CSize size = GetImageSize(index);
    const int image = HasImageSource() ? GetItemImage(index) : -1;
    HICON icon = GetItemIcon(index);
    // When no item has an icon and this one has no image, just the margins are taken off.
    // Otherwise the whole column is reserved, even if this row draws nothing in it.
    if (iconCount == 0 && image < 0) {
        rect.DeflateRect(margin, 0);
        return;
    }
    CRect band(rect);
    // An image shorter than half the row is centred on the name line instead of the full row; the
    // band is computed as in DrawItemTextLines.
    if (HasDescriptionLines() && size.cy < rect.Height() / 2) {
        band.DeflateRect(0, ItemTextHeight() / 3);
        band.bottom = band.top + band.Height() / (descriptionLines + 1);
    }
    const int x = rect.left + margin;
    const int y = band.top + std::max(0, static_cast<int>((band.Height() - size.cy) / 2));
    if (icon != nullptr)
        ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    else if (image >= 0 && imageList != nullptr)
        ::ImageList_Draw(imageList, image, dc->GetSafeHdc(), x, y, ILD_TRANSPARENT);
    else if (image >= 0) {
        ImageDrawState state;
        if (images.PrepareDrawImage(state)) {
            images.Draw(dc, x, y, image, FALSE, FALSE, FALSE, 255);
            images.EndDrawImage(state);
        }
    }
    // The gap after the image is a third of its width but at least two margins: with a margin of
    // 4, a 32-pixel image moves the text by 32 + 10 and a 16-pixel one by 16 + 8.
    rect.left += size.cx + std::max(2 * margin, static_cast<int>(size.cx / 3));
    rect.right -= 2 * margin;
}

// Returns the height reported for the text, which DrawCaption uses to place its line. Plain
// DrawText serves unless the list has LBS_USETABSTOPS and stops were recorded. TabbedTextOut knows
// no format flags, so vertical centring is done by hand and `format` has no effect there.
int CLxListBox::OnDrawItemText(CDC* dc, int textLeft, CRect rect, int index, const CString& text, UINT format)
{
    if (!(GetStyle() & LBS_USETABSTOPS) || tabStops.empty())
        return dc->DrawText(text, rect, format);
    const int count = static_cast<int>(tabStops.size());
    const CSize extent = dc->GetTabbedTextExtent(text, text.GetLength(), count, tabStops.data());
    const int y = rect.top + std::max(0, static_cast<int>((rect.Height() - extent.cy) / 2));
    dc->TabbedTextOut(rect.left, y, text, text.GetLength(), count, tabStops.data(), textLeft + TabOrigin(index));
    return extent.cy;
}

// Offset added to the row's left edge to get the point from which tabs are expanded, which is not
// where the text begins. With a 13-pixel check box, a 16-pixel image and a scaled margin of 4, a
// caption gives 13 + 16 + 8 = 37, while an item with an image in a list without icons gives 4.
int CLxListBox::TabOrigin(int index) const
{
    const BOOL caption = IsCaptionItem(index);
    int offset = 0;
    if (caption && checkBoxes)
        offset += Look()->GetCheckBoxSize().cx;
    if (!HasImageSource() && iconCount == 0)
        return offset;
    const int margin = Scale(4);
    if (GetItemImage(index) >= 0 && !caption && iconCount == 0)
        return offset + margin;
    const CSize size = GetImageSize(index);
    return offset + size.cx + std::max(2 * margin, static_cast<int>(size.cx / 3));
}

// Keeps a copy of the stops because the text is drawn here and not by the native list, which still
// receives the message. An empty request is stored as the single stop 32, and GDI repeats a single
// stop at that distance.
LRESULT CLxListBox::OnSetTabStops(WPARAM wParam, LPARAM lParam)
{
    const int count = static_cast<int>(wParam);
    const auto* given = reinterpret_cast<const int*>(lParam);
    if (count < 1 || given == nullptr)
        tabStops.assign(1, 32);
    else
        tabStops.assign(given, given + count);
    return Default();
}

int CLxListBox::DrawTextInRect(CDC* dc, CRect rect, int, const CString& text, UINT format)
{
    return dc->DrawText(text, rect, format);
}

void CLxListBox::OnFillColorMark(CDC* dc, CRect rect, int, COLORREF color)
{
    dc->FillSolidRect(rect, color);
}

// Falls back to the global text height until CalcItemHeight has measured the list's own font.
int CLxListBox::ItemTextHeight() const
{
    return textHeight > 0 ? textHeight : g_globalUiData.textHeight;
}

// The bold name line at the top, the description in the lines under it.
void CLxListBox::DrawItemTextLines(CDC* dc, int textLeft, CRect rect, int index, const CString& text)
{
    constexpr UINT kNameFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (!HasDescriptionLines()) {
        OnDrawItemText(dc, textLeft, rect, index, text, kNameFormat);
        return;
    }
    // Example with a text height of 16 and two description lines: a row 60 high loses 5 at the top
    // and bottom, and the name gets 50 / 3 = 16 pixels, leaving 34 for the description.
    rect.DeflateRect(0, ItemTextHeight() / 3);
    CRect name(rect);
    name.bottom = name.top + rect.Height() / (descriptionLines + 1);
    {
        // The selector is confined to this block so that the description below is drawn in the
        // font the caller had selected.
        ObjectSelector bold(dc->GetSafeHdc(), font != nullptr ? font : g_globalUiData.boldFont.GetSafeHandle());
        OnDrawItemText(dc, textLeft, name, index, text, kNameFormat);
    }
    const CString description = GetItemDescription(index);
    if (!description.IsEmpty())
        DrawTextInRect(dc, CRect(rect.left, name.bottom, rect.right, rect.bottom), index, description,
                       DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Draws the caption text, if there is any, and the line under it when the look styles the list.
// Returns the text height, 0 for a bare separator.
int CLxListBox::DrawCaption(CDC* dc, int textLeft, CRect rect, int index, const CString& text)
{
    const int margin = Scale(4);
    int height = 0;
    if (!text.IsEmpty()) {
        const COLORREF color = GetItemTextColor(index);
        if (color != (COLORREF)-1)
            dc->SetTextColor(color);
        height =
            OnDrawItemText(dc, textLeft, rect, index, text, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (Look()->IsListBoxStyled(this)) {
        // Without text the line runs through the middle of the row: 5 pixels down in a row 10
        // high. With text it moves down by half the height, but stays inside the row.
        const int y = std::min<int>(rect.bottom - 1, rect.CenterPoint().y + height / 2);
        if (!lxctl::HighContrast()) {
            CLxStatic separator; // the look draws separators for statics
            separator.backstageMode = backstageMode;
            if (Look()->IsSeparatorStyled(&separator)) {
                Look()->DrawStyledSeparator(dc, &separator, CRect(rect.left, y, rect.right - (margin + 1), y + 1), TRUE,
                                            0, 0);
                return height;
            }
        }
        // Plain line for high contrast and for looks that have no separator style of their own.
        CPen pen(PS_SOLID, 1, g_globalUiData.btnShadowColor);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(rect.left, y);
        dc->LineTo(rect.right - (margin + 1), y);
        dc->SelectObject(old);
    }
    return height;
}

// Draws one row from left to right: colour mark, check box, image, text. The steps share `rect`
// and each moves its left edge, so their order is also the layout.
void CLxListBox::OnDrawItem(CDC* dc, CRect rect, int index)
{
    // Taken before the row is narrowed, because tab stops are counted from the row's original left
    // edge.
    const int textLeft = rect.left;
    CString text;
    if (GetStyle() & LBS_HASSTRINGS)
        GetText(index, text);
    if (colorMarks) {
        const int width = GetItemIndent();
        const COLORREF color = GetItemColor(index);
        if (color != (COLORREF)-1) {
            CRect mark(rect.left, rect.top, rect.left + width, rect.bottom);
            mark.DeflateRect(Scale(1), Scale(1));
            OnFillColorMark(dc, mark, index, color);
        }
        // The column is skipped even for an item without a colour, which keeps the texts of all
        // rows aligned.
        rect.left += width;
    }
    if (IsCaptionItem(index)) {
        // The large font where the row holds it; a list of fixed rows keeps its own font, so a caption never
        // runs into the item below it.
        HGDIOBJ font = g_globalUiData.largeFont.GetSafeHandle();
        if (font == nullptr || !FontFitsRow(dc, font, rect.Height()))
            font = ::GetCurrentObject(dc->GetSafeHdc(), OBJ_FONT);
        ObjectSelector fontSelection(dc->GetSafeHdc(), font);
        DrawCaption(dc, textLeft, rect, index, text);
        return;
    }
    if (checkBoxes)
        DrawCheck(dc, rect, index);
    DrawImage(dc, rect, index);
    DrawItemTextLines(dc, textLeft, rect, index, text);
}

void CLxListBox::DrawPin(CDC* dc, int index, CRect area, COLORREF defaultText)
{
    COLORREF color = defaultText;
    const BOOL pinHot = hotItem == index && hotPin;
    if (pinHot) {
        // A local flag, so a highlight under the pin cannot change OnDraw's record of whether the
        // list's focus rectangle was drawn.
        BOOL focusDrawn = TRUE;
        color = OnFillItemHighlight(dc, index, area, TRUE, FALSE, focusDrawn);
    }
    // The text colour decides between the light and dark glyph: all three channels must be above
    // 192, so white counts as light and (200, 200, 192) does not.
    const BOOL light = color != (COLORREF)-1 && GetRValue(color) > 192 && GetGValue(color) > 192 &&
                       GetBValue(color) > 192;
    const BOOL pinned = IsItemPinned(index);
    const CSize size = Look()->GetPinSize(pinned);
    const int x = area.left + std::max(0, static_cast<int>((area.Width() - size.cx) / 2));
    const int y = area.top + std::max(0, static_cast<int>((area.Height() - size.cy) / 2));
    Look()->DrawPin(dc, CRect(CPoint(x, y), size), pinned, !light, pinHot, FALSE, !IsItemEnabled(index));
}

// Paints the whole client area, not just the invalid part. The background comes before the test
// for an empty list, so an empty list is still filled.
void CLxListBox::OnDraw(CDC* dc)
{
    const BOOL highlightHot = hotTracking && visualManagerMode;
    const int scrollPos = GetScrollPos(SB_VERT);
    // Tools are tied to row rectangles, which move when items are added, the list is resized or it
    // scrolls. The rebuild waits until painting, so a series of additions costs one rebuild, and
    // it happens only when a tooltip window already exists.
    if (toolTipsStale || (lastScrollPos != -1 && lastScrollPos != scrollPos)) {
        toolTipsStale = FALSE;
        lastScrollPos = scrollPos;
        if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
            RebuildToolTips();
    }
    // The font belongs to whoever sent WM_SETFONT and may have been deleted since. The list then
    // returns to the global font, and -1 makes the next CalcItemHeight measure again.
    if (font != nullptr && ::GetObjectType(font) != OBJ_FONT) {
        font = nullptr;
        textHeight = -1;
    }
    CRect client;
    GetClientRect(client);
    COLORREF defaultText = g_globalUiData.windowTextColor;
    OnFillBackground(dc, client, defaultText);
    if (IsBackstageHighlighting()) {
        LxSheetControlServices().DrawPageImage(GetParent(), dc, this);
        CLxStatic separator;
        separator.backstageMode = TRUE;
        const int x = client.right - 3;
        Look()->DrawStyledSeparator(dc, &separator, CRect(x, client.top, x + 1, client.bottom), FALSE, 0, 0);
    }
    if (GetCount() == 0)
        return;
    dc->SetBkMode(TRANSPARENT);
    ObjectSelector fontSelection(dc->GetSafeHdc(), font != nullptr ? font : g_globalUiData.regularFont.GetSafeHandle());
    const BOOL hasFocus = ::GetFocus() == m_hWnd;
    const BOOL noSel = (GetStyle() & LBS_NOSEL) != 0;
    BOOL focusDrawn = FALSE;
    const int horizontalExtent = GetHorizontalExtent();
    const int horizontalPos = GetScrollPos(SB_HORZ);
    // LB_GETCURSEL answers the caret item in lists of several selections: they count their selected items.
    const int selectedCount = GetSelCount();
    const BOOL anySelected = selectedCount < 0 || noSel ? GetCurSel() >= 0 : selectedCount > 0;
    for (int i = GetTopIndex(); i < GetCount(); ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR || rect.top >= client.bottom)
            break;
        // The row is widened to the scrollable extent and moved by the scroll position. A row from
        // 0 to 200 with an extent of 500 and a position of 50 becomes -50 to 450, before 2 pixels
        // come off each side.
        rect.right = rect.left + std::max(rect.Width(), horizontalExtent);
        rect.OffsetRect(-horizontalPos, 0);
        rect.DeflateRect(2, 0);
        const BOOL caption = IsCaptionItem(i);
        CRect pinArea;
        // The pin's strip is cut off the row first, so neither the highlight nor the text runs
        // under the pin.
        if (pins && !caption) {
            pinArea = rect;
            pinArea.left = rect.right - (Look()->GetPinSize(TRUE).cx + Scale(10));
            rect.right = pinArea.left;
        }
        const BOOL selected = IsSelected(i);
        const BOOL emphasised = i == hotItem || (selected && hasFocus);
        COLORREF textColor = (COLORREF)-1;
        // A selected row is always highlighted here unless it is a caption or the list has
        // LBS_NOSEL. An unselected one is highlighted just as the hot item, in visual manager mode
        // with hot tracking, and not while the pointer is on its pin, because DrawPin then
        // highlights the strip alone.
        if (!caption && !noSel && (selected || (emphasised && !hotPin && highlightHot)))
            textColor = OnFillItemHighlight(dc, i, rect, emphasised && highlightHot, selected, focusDrawn);
        // Comes after the highlight so that the disabled colour replaces the one the highlight
        // asked for.
        if (!IsWindowEnabled() || !IsItemEnabled(i))
            textColor = Look()->GetDisabledTextColor();
        dc->SetTextColor(textColor != (COLORREF)-1 ? textColor : defaultText);
        OnDrawItem(dc, rect, i);
        // DrawFocusRect inverts pixels, so a second call on the same row would erase the frame;
        // focusDrawn prevents that and keeps the list to one rectangle.
        if (hasFocus && !focusDrawn && !caption && !noSel && IsFocusRectItem(i, anySelected, highlightHot)) {
            dc->DrawFocusRect(rect);
            focusDrawn = TRUE;
        }
        if (!pinArea.IsRectEmpty())
            DrawPin(dc, i, pinArea, defaultText);
    }
}

// Whether the item may carry the list's focus rectangle when no item drew one yet.
BOOL CLxListBox::IsFocusRectItem(int index, BOOL anySelected, BOOL highlightHot) const
{
    const DWORD style = GetStyle();
    if (style & LBS_MULTIPLESEL)
        return index == GetCurSel(); // the caret item
    // While the button is held in an extended-selection list, the frame follows the item under the
    // pointer, unless hot highlighting already shows it.
    if ((style & LBS_EXTENDEDSEL) && index == hotItem && !highlightHot && (::GetAsyncKeyState(VK_LBUTTON) & 0x8000))
        return TRUE;
    // With nothing selected this is TRUE for each row asked about; the first one OnDraw reaches
    // gets the frame, because focusDrawn stops the rest.
    return !anySelected;
}

// Reports the background as erased without touching it, since OnDraw fills the client area through
// a buffer and a separate erase would flicker. A list that is scrolled sideways still gets the
// native erase.
BOOL CLxListBox::OnEraseBkgnd(CDC* dc)
{
    if (!IsOwnerDrawn())
        return static_cast<BOOL>(Default());
    if (GetHorizontalExtent() > 0 && GetScrollPos(SB_HORZ) > 0)
        return static_cast<BOOL>(Default());
    return TRUE;
}

// Draws into a memory buffer instead of the window, so the separate layers of OnDraw do not show
// one by one.
void CLxListBox::OnPaint()
{
    if (!IsOwnerDrawn()) {
        Default();
        return;
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(client);
    paint.IntersectClipRect(client);
    CLxMemDC buffer(paint, this);
    OnDraw(&buffer.GetDC());
}

// Uses the same OnDraw as painting, so a printed or captured list looks like the one on screen.
LRESULT CLxListBox::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerDrawn() || !(lParam & PRF_CLIENT))
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CLxListBox::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (GetStyle() & LBS_NOSEL)
        return;
    // Without hot highlighting, moving the pointer changes nothing visible unless a button drag
    // may be moving the selection.
    const BOOL repaint = (hotTracking && visualManagerMode) || (flags & MK_LBUTTON);
    BOOL onPin = FALSE, onCheck = FALSE;
    const int item = HitTest(point, &onPin, &onCheck);
    const BOOL trackingStarted = !trackingLeave;
    // A leave request is used up by one WM_MOUSELEAVE, so it is made again on the first move after
    // each leave; trackingLeave also marks that first move for the backstage message below.
    if (trackingStarted) {
        TRACKMOUSEEVENT request = {sizeof(request), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(request);
        trackingLeave = TRUE;
    }
    if (item != hotItem || onPin != hotPin || onCheck != hotCheck) {
        const int oldHot = hotItem;
        hotItem = item;
        hotPin = onPin;
        hotCheck = onCheck;
        if (repaint) {
            // When only the pin or check state changed, the old and new item are the same row,
            // which is then painted once.
            if (oldHot != item)
                InvalidateItem(oldHot);
            InvalidateItem(item);
        }
    }
    if (trackingStarted && IsBackstageHighlighting()) {
        if (CWnd* top = GetTopLevelParent())
            top->SendMessage(LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING);
    }
}

LRESULT CLxListBox::OnMouseLeaveMsg(WPARAM, LPARAM)
{
    trackingLeave = FALSE;
    hotPin = FALSE;
    hotCheck = FALSE;
    const int oldHot = hotItem;
    hotItem = -1;
    if (oldHot >= 0 && hotTracking && visualManagerMode)
        InvalidateItem(oldHot);
    return 0;
}

void CLxListBox::OnLButtonDown(UINT, CPoint point)
{
    if (GetStyle() & LBS_NOSEL)
        return;
    // A click on a caption or on empty space is kept from the native list, which would otherwise
    // select or move to a caption row. Lists without captions pass all clicks on.
    if (!captions.IsEmpty() && HitTest(point) == -1)
        return;
    Default();
    // Remembered for OnLButtonUp, which reports a click only when the button is released on this
    // same item.
    pressedItem = HitTest(point);
    if (!(hotTracking && visualManagerMode))
        RedrawWindow(nullptr, nullptr, kRepaint);
}

void CLxListBox::OnLButtonUp(UINT, CPoint point)
{
    if (GetStyle() & LBS_NOSEL)
        return;
    Default();
    // The native handling notifies the parent, whose handler may destroy this window, so the
    // handle is checked before going on.
    if (GetSafeHwnd() == nullptr || pressedItem < 0)
        return;
    RedrawWindow(nullptr, nullptr, kRepaint);
    const int pressed = pressedItem;
    if (IsCaptionItem(pressed))
        return;
    // Cleared before the click is reported, so a handler that runs its own message loop does not
    // find a stale press.
    pressedItem = -1;
    BOOL onPin = FALSE;
    if (HitTest(point, &onPin) != pressed)
        return;
    if (onPin)
        OnClickPin(pressed);
    else
        OnClickItem(pressed);
}

// A cancelled press must not turn into a click on a later button release.
void CLxListBox::OnCancelMode()
{
    Default();
    pressedItem = -1;
}

// Returns `from` itself when it is no caption, or -1 when the search runs off either end of the
// list.
int CLxListBox::SkipCaptions(int from, BOOL forward) const
{
    for (int i = from; i >= 0 && i < GetCount(); i += forward ? 1 : -1) {
        if (!IsCaptionItem(i))
            return i;
    }
    return -1;
}

// Lets the native list move the selection, then corrects it if it landed on a caption. With
// captions at 0 and 3, Down from 2 lands on 3 and goes on to 4; Up from 1 lands on 0, finds
// nothing before it and returns to 1.
void CLxListBox::OnKeyDown(UINT key, UINT, UINT)
{
    const int old = GetCurSel();
    Default();
    if (captions.IsEmpty() || (GetStyle() & LBS_NOSEL))
        return;
    const int now = GetCurSel();
    if (now >= 0 && now != old && IsCaptionItem(now)) {
        // Home searches forward because it lands at the top, where items can only follow; keys not
        // named here, such as End, search backward.
        const BOOL forward = key == VK_NEXT || key == VK_HOME || key == VK_DOWN;
        const int target = SkipCaptions(now, forward);
        SetCurSel(target >= 0 ? target : old);
    }
    RedrawWindow(nullptr, nullptr, kRepaint);
}

BOOL CLxListBox::PreTranslateMessage(MSG* msg)
{
    const UINT m = msg->message;
    const BOOL relayed = (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
                         m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    // The tools are added without TTF_SUBCLASS, so the tooltip learns of the mouse only through
    // these relayed messages.
    if (relayed && toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
    // If OnReturnKey accepts the key, the message ends here and does not reach, for example, a
    // dialog's default button.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::GetFocus() == m_hWnd && OnReturnKey())
        return TRUE;
    return CListBox::PreTranslateMessage(msg);
}

void CLxListBox::OnNcPaint()
{
    Default();
    const BOOL border = (GetExStyle() & WS_EX_CLIENTEDGE) || (GetStyle() & WS_BORDER);
    if (border && (visualManagerMode || onGlass)) {
        CLxDrawOnGlass glass(onGlass);
        Look()->DrawControlBorderOfWindow(this);
    }
}

// A control attached to an existing window gets no WM_CREATE, so the row height is set here;
// OnCreateMsg covers windows created through the class.
void CLxListBox::PreSubclassWindow()
{
    TLxInternalScrollBarWrapperWnd<CLxLookModeCtrl<CListBox>>::PreSubclassWindow();
    ApplyFixedHeight();
}

LRESULT CLxListBox::OnCreateMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (result != -1)
        ApplyFixedHeight();
    return result;
}

// Keeps the handle without owning it. The cached height is dropped before ApplyFixedHeight, which
// would otherwise calculate with the old font's measure.
LRESULT CLxListBox::OnSetFontMsg(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    font = reinterpret_cast<HFONT>(wParam);
    textHeight = -1;
    ApplyFixedHeight();
    return result;
}

// Returning FALSE lets the reflected notification go on to the parent's own handler.
BOOL CLxListBox::OnSelChange()
{
    RedrawWindow(nullptr, nullptr, kRepaint);
    return FALSE;
}

// A tip shown for an item would stay over the item that scrolls in under it.
LRESULT CLxListBox::OnVScrollMsg(WPARAM wParam, LPARAM lParam)
{
    if (toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->SendMessage(TTM_POP);
    return OnRepaintAfter(wParam, lParam);
}

LRESULT CLxListBox::OnRepaintAfter(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The window is tested again because the native handling may have led to its destruction.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRepaint);
    return result;
}

void CLxListBox::SetItemToolTip(int index, LPCTSTR text, LPCTSTR description)
{
    ItemRecord* record = GetOrCreateItemRecord(index);
    if (record == nullptr)
        return;
    record->toolTip = text != nullptr ? text : L"";
    record->toolTipDescription = description != nullptr ? description : L"";
    RebuildToolTips();
}

// The pointer leads into the record's string and is valid only until the tooltip is changed or the
// item deleted. Null means no tooltip, also when the stored text is empty.
LPCTSTR CLxListBox::GetItemToolTip(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr && !record->toolTip.IsEmpty() ? record->toolTip.GetString() : nullptr;
}

LPCTSTR CLxListBox::GetItemToolTipDescription(int index) const
{
    const ItemRecord* record = GetItemRecord(index);
    return record != nullptr && !record->toolTipDescription.IsEmpty() ? record->toolTipDescription.GetString()
                                                                      : nullptr;
}

// Replaces the tooltip control and adds one tool for each visible row that has a tooltip text. The
// row rectangles are fixed at this moment, so the tools must be rebuilt after scrolling, resizing
// or adding items.
void CLxListBox::RebuildToolTips()
{
    DeleteToolTipCtrl(toolTip);
    if (GetSafeHwnd() == nullptr || !CreateToolTipCtrl(toolTip, this, 0x2000) || toolTip == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    for (int i = GetTopIndex(); i < GetCount(); ++i) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR || rect.top >= client.bottom)
            break;
        if (GetItemToolTip(i) == nullptr)
            continue;
        // The pin's strip is left out, so the item's tip does not appear over the pin.
        if (pins && !IsCaptionItem(i))
            rect.right -= Look()->GetPinSize(TRUE).cx + Scale(10);
        TOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = m_hWnd;
        // IDs start at 1, one above the item index; OnNeedToolTipText subtracts it again.
        info.uId = static_cast<UINT_PTR>(i + 1);
        info.rect = rect;
        // The text is asked for when the tip is about to show, through TTN_NEEDTEXTW, so the tool
        // holds no pointer into a record.
        info.lpszText = LPSTR_TEXTCALLBACKW;
        toolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

BOOL CLxListBox::OnNeedToolTipText(UINT id, NMHDR* header, LRESULT*)
{
    const int index = static_cast<int>(header->idFrom) - 1;
    LPCTSTR text = GetItemToolTip(index);
    if (text == nullptr)
        return FALSE;
    // The tooltip reads the text at once; one buffer serves the process.
    static CString shown;
    shown = text;
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shown.GetString());
    auto* libraryTip = DYNAMIC_DOWNCAST(CLxToolTipCtrl, CWnd::FromHandlePermanent(header->hwndFrom));
    if (libraryTip != nullptr) {
        LPCTSTR description = GetItemToolTipDescription(index);
        // An empty description is set as well, since the one from the previously shown item would
        // otherwise remain.
        libraryTip->SetDescription(description != nullptr ? description : L"");
    }
    return TRUE;
}

// A new look may add another extra height to the items of a fixed-height list.
LRESULT CLxListBox::OnChangeVisualManager(WPARAM, LPARAM)
{
    const DWORD fixedStrings = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (!visualManagerMode || (GetStyle() & fixedStrings) != fixedStrings)
        return Default();
    const int extra = Look()->GetListBoxItemExtraHeight(this);
    if (extra != lookExtraHeight) {
        // Swaps the old extra for the new one and keeps the rest of the height: a row of 20 with
        // an extra of 2 becomes 24 when the new extra is 6. The floor of 1 prevents a height of
        // zero or less.
        SetItemHeight(0, static_cast<UINT>(std::max(1, GetItemHeight(0) + extra - lookExtraHeight)));
        lookExtraHeight = extra;
    }
    return Default();
}

LRESULT CLxListBox::OnSizeMsg(WPARAM, LPARAM)
{
    // A new size may show other rows, so the next OnDraw rebuilds the tools.
    toolTipsStale = TRUE;
    return Default();
}

LRESULT CLxListBox::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // The bit is the one RebuildToolTips passes to CreateToolTipCtrl, so updates for other kinds
    // of control are ignored.
    if ((wParam & 0x2000) && GetSafeHwnd() != nullptr)
        RebuildToolTips();
    return 0;
}
