// CLxColorBar's cells, colours, layout, drawing and palette.
#include "framework/Pch.h"
#include "uilib/colors/ColorBar.h"
#include "uilib/colors/ColorsLayer.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

#include <cmath>

// Shows a grid of colour cells with optional automatic, document and "other" rows, and draws it
// through a palette on 8-bit displays. Rebuild turns the colour lists and labels into cells,
// CalcDynamicSize works out the space they need, and AdjustLocations gives each its rectangle.
// SetColor moves the selection among existing cells and lays them out again only when the cell for
// an unlisted colour must appear or vanish. A colour of -1 stands for the automatic choice, an
// empty label leaves its row out, and an empty rectangle marks a hidden cell. Cell sizes are set
// in OnCreate, so they exist only once the window does.
IMPLEMENT_SERIAL(CLxToolBarColorButton, CLxToolbarButton, 1)
IMPLEMENT_SERIAL(CLxColorBar, CLxPopupMenuBar, 1)

CMap<COLORREF, COLORREF, CString, LPCTSTR> CLxColorBar::ColorNames(10);

namespace {

// The stock default palette holds 20 entries, used when the caller passes no palette.
constexpr int kColorBarDefaultCount = 20;
constexpr int kColorBarMaxLogical = 100;

// The bar owning a cell while it draws: its palette stays selected for the drawing.
class ColorCellPaletteScope {
public:
    ColorCellPaletteScope(CLxColorBar* bar, CDC* pDC)
        : m_dc(pDC), m_old(bar != nullptr ? bar->SelectPalette(pDC) : nullptr)
    {
    }
    ~ColorCellPaletteScope()
    {
        // A null m_old means no palette was selected, either because there is no bar or because
        // SelectPalette had nothing to do, so there is nothing to put back.
        if (m_old != nullptr)
            m_dc->SelectPalette(m_old, FALSE);
    }
    // A copy would restore the old palette a second time, so copying is ruled out.
    ColorCellPaletteScope(const ColorCellPaletteScope&) = delete;
    ColorCellPaletteScope& operator=(const ColorCellPaletteScope&) = delete;

private:
    CDC* m_dc;
    CPalette* m_old;
};

// A rectangle framed with the bar highlight and shadow colours, then again one pixel further with them swapped.
void DrawEtchedRect(CDC* pDC, CRect rect)
{
    const GlobalUiData& g = g_globalUiData;
    pDC->Draw3dRect(rect, g.barHighlightColor, g.barShadowColor);
    rect.OffsetRect(1, 1);
    pDC->Draw3dRect(rect, g.barShadowColor, g.barHighlightColor);
}

// A rectangle filled with the colour (palette-relative) and outlined with the bar shadow colour.
void FillColorSwatch(CDC* pDC, const CRect& rect, COLORREF color)
{
    CBrush brush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    CPen pen(PS_SOLID, 1, g_globalUiData.barShadowColor);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(rect);
    // The old pen and brush go back before the local ones are destroyed, since GDI objects must
    // not be deleted while selected into a device context.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

int ColorBarCeilDiv(int value, int divisor)
{
    // Rounds up, so a partly filled row counts as a row: 21 cells in 8 columns give (21 + 7) / 8 =
    // 3. A divisor of zero or less gives 0 instead of a division fault.
    return divisor > 0 ? (value + divisor - 1) / divisor : 0;
}

} // namespace

// ---- Cells ----

CLxToolBarColorButton::CLxToolBarColorButton() : CLxToolbarButton(0, -1, nullptr, FALSE, TRUE)
{
    color = 0;
}

CLxToolBarColorButton::CLxToolBarColorButton(COLORREF cellColor, BOOL automatic, BOOL other, LPCTSTR text,
                                             BOOL isSelected, BOOL document, BOOL otherColorCell)
    : CLxToolbarButton(0, -1, nullptr, FALSE, TRUE), color(cellColor), selected(isSelected), isAutomatic(automatic),
      isOther(other), isDocument(document), isOtherColorCell(otherColorCell)
{
    m_strText = text != nullptr ? text : L"";
}

CLxToolBarColorButton::CLxToolBarColorButton(LPCTSTR text, BOOL document)
    : CLxToolbarButton(0, -1, nullptr, FALSE, TRUE), isLabel(TRUE), isDocument(document)
{
    m_strText = text != nullptr ? text : L"";
}

void CLxToolBarColorButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    // Null when the parent is no colour bar; the cell then draws without selecting a palette.
    parentBar = DYNAMIC_DOWNCAST(CLxColorBar, parent);
}

CString CLxToolBarColorButton::GetCellName() const
{
    // Wide rows answer with their own label, while colour cells carry no text and take their name
    // from the colour.
    return IsWideRow() ? m_strText : CLxColorBar::GetColorName(color);
}

void CLxToolBarColorButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL horizontal, BOOL customizeMode,
                                 BOOL highlighted, BOOL drawBorder, BOOL)
{
    ColorCellPaletteScope paletteScope(parentBar, pDC);
    const BOOL disabled = (m_nStyle & kButtonDisabled) != 0;
    // The selected cell is drawn as checked by setting the style bit only for the length of this
    // call. The saved style is put back at the end, so an early return in between would leave the
    // cell checked for good.
    const UINT savedStyle = m_nStyle;
    if (selected)
        m_nStyle |= kButtonChecked;

    CRect work = rect;
    if (isOther)
        work.DeflateRect(0, 1);
    FillBackground(pDC, work, highlighted && !isLabel);

    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (!disabled && !isLabel && HasHighlightBorder() && drawBorder && !customizeMode) {
        // Pressed or checked wins over highlighted, so the selected cell keeps its sunken border
        // under the mouse.
        if (m_nStyle & (kButtonPressed | kButtonChecked))
            look->DrawButtonBorder(pDC, this, work, ButtonsIsPressed);
        else if (highlighted && !(m_nStyle & (kButtonChecked | kButtonIndeterminate)))
            look->DrawButtonBorder(pDC, this, work, ButtonsIsHighlighted);
    }

    CRect inner = work;
    inner.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
    if (IsWideRow()) {
        DrawWideRow(pDC, work, inner, horizontal, disabled);
    } else if (!disabled) {
        // The frame below follows the swatch's outline, so the cell shows one line on every side.
        inner.right -= 1;
        inner.bottom -= 1;
        FillColorSwatch(pDC, inner, color);
    }
    // The "other" row and labels get no frame, while the automatic row does. A disabled colour
    // cell has no swatch, so the etched frame is all that shows inside its background.
    if (!isOther && !isLabel) {
        if (disabled) {
            DrawEtchedRect(pDC, inner);
        } else {
            pDC->Draw3dRect(inner, g_globalUiData.barShadowColor, g_globalUiData.barShadowColor);
        }
    }
    m_nStyle = savedStyle;
}

void CLxToolBarColorButton::DrawWideRow(CDC* pDC, const CRect& work, const CRect& inner, BOOL horizontal, BOOL disabled)
{
    CRect textRect = work;
    // An automatic colour of -1 means no actual colour is known, so the row shows text alone.
    // Otherwise a square swatch as wide as the row's inner height stands at the left, and the text
    // is centred in what remains.
    if (isAutomatic && color != (COLORREF)-1) {
        CRect swatch = inner;
        swatch.DeflateRect(1, 1);
        swatch.right = swatch.left + swatch.Height();
        if (disabled)
            DrawEtchedRect(pDC, swatch);
        else
            FillColorSwatch(pDC, swatch, color);
        textRect.left = swatch.right + 2 * ::GetSystemMetrics(SM_CXBORDER);
    }
    const COLORREF textColor = disabled && !isLabel
                                   ? g_globalUiData.grayTextColor
                                   : CLxVisualManager::GetInstance()->GetToolbarButtonTextColor(this, ButtonsIsRegular);
    const COLORREF oldColor = pDC->SetTextColor(textColor);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // A horizontal bar draws with the font already in the device context; otherwise the regular
    // font is selected and must be taken out again below.
    CFont* oldFont = horizontal ? nullptr : pDC->SelectObject(&g_globalUiData.regularFont);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (isLabel ? DT_LEFT : DT_CENTER);
    pDC->DrawText(m_strText, textRect, format);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

// ---- The bar: construction and colours ----

CLxColorBar::CLxColorBar()
{
    LxEnsureColorsLayer();
    m_locked = TRUE;
}

// Copies the colour lists, so the caller's arrays may go away afterwards. Null labels become empty
// ones, which Rebuild takes as a request to leave the row out.
CLxColorBar::CLxColorBar(const CArray<COLORREF, COLORREF>& paletteColors, COLORREF color, LPCTSTR automatic,
                         LPCTSTR other, LPCTSTR document, const CList<COLORREF, COLORREF>& docColors, int columnCount,
                         int rowsDocked, int columnsDockedVert, COLORREF automaticColorValue, UINT command)
    : columns(columnCount), rowsWhenDocked(rowsDocked), columnsWhenDockedVert(columnsDockedVert), currentColor(color),
      automaticColor(automaticColorValue), automaticLabel(automatic != nullptr ? automatic : L""),
      otherLabel(other != nullptr ? other : L""), documentLabel(document != nullptr ? document : L""),
      commandId(command), isToolBarMode(FALSE), showDocumentColors(TRUE)
{
    LxEnsureColorsLayer();
    m_locked = TRUE;
    colors.Copy(paletteColors);
    // AddTail takes a non-const list pointer but only reads from it, so the cast does not let the
    // caller's list change.
    documentColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&docColors));
}

// Takes over the colours, labels and grid settings but uses its own command id. The cells and the
// palette are not copied: Rebuild makes the cells once the window exists, and SelectPalette
// creates the palette on first use.
CLxColorBar::CLxColorBar(const CLxColorBar& source, UINT command)
    : columns(source.columns), rowsWhenDocked(source.rowsWhenDocked),
      columnsWhenDockedVert(source.columnsWhenDockedVert), currentColor(source.currentColor),
      automaticColor(source.automaticColor), automaticLabel(source.automaticLabel), otherLabel(source.otherLabel),
      documentLabel(source.documentLabel), commandId(command), useSystemColorDialog(source.useSystemColorDialog)
{
    LxEnsureColorsLayer();
    m_locked = TRUE;
    colors.Copy(source.colors);
    documentColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&source.documentColors));
}

CLxColorBar::~CLxColorBar() = default;

// Fills the array with the palette's entries and returns their number. The array is resized even
// when the palette is empty, so earlier contents do not survive.
int CLxColorBar::InitColorsFromPalette(CPalette* sourcePalette, CArray<COLORREF, COLORREF>& out)
{
    HPALETTE handle = sourcePalette != nullptr ? static_cast<HPALETTE>(sourcePalette->GetSafeHandle())
                                               : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    const int count = sourcePalette != nullptr ? sourcePalette->GetEntryCount() : kColorBarDefaultCount;
    out.SetSize(count);
    if (count <= 0)
        return 0;
    CArray<PALETTEENTRY, PALETTEENTRY> entries;
    entries.SetSize(count);
    const UINT read = ::GetPaletteEntries(handle, 0, static_cast<UINT>(count), entries.GetData());
    for (int i = 0; i < count; ++i) {
        const PALETTEENTRY& e = entries[i];
        // Entries that could not be read become black, so the array always has the promised size.
        out[i] = static_cast<UINT>(i) < read ? RGB(e.peRed, e.peGreen, e.peBlue) : RGB(0, 0, 0);
    }
    return count;
}

// Replaces whatever palette the target held. It returns FALSE and leaves the target empty when the
// display is not 8-bit or there are no colours, which SelectPalette takes as nothing to select.
BOOL CLxColorBar::CreateLogicalPalette(const CArray<COLORREF, COLORREF>& from, CPalette& target)
{
    if (target.GetSafeHandle() != nullptr)
        target.DeleteObject();
    if (g_globalUiData.bitsPerPixel != 8 || from.GetSize() == 0)
        return FALSE;
    // At most the first 100 colours enter the logical palette; the cells beyond them are still
    // drawn, with the nearest palette match.
    const int count = static_cast<int>(std::min<INT_PTR>(from.GetSize(), kColorBarMaxLogical));
    CArray<BYTE, BYTE> buffer;
    buffer.SetSize(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(buffer.GetData());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) {
        PALETTEENTRY& e = logical->palPalEntry[i];
        e.peRed = GetRValue(from[i]);
        e.peGreen = GetGValue(from[i]);
        e.peBlue = GetBValue(from[i]);
        e.peFlags = 0;
    }
    return target.CreatePalette(logical);
}

// Selects the bar's palette, creating it on first use, and returns the one it replaced. The caller
// must select that back when it is not null. On a display that is not 8-bit the bar's own palette
// is dropped and null returned.
CPalette* CLxColorBar::SelectPalette(CDC* pDC)
{
    if (g_globalUiData.bitsPerPixel != 8) {
        if (palette.GetSafeHandle() != nullptr)
            palette.DeleteObject();
        return nullptr;
    }
    if (palette.GetSafeHandle() == nullptr && !CreateLogicalPalette(colors, palette))
        return nullptr;
    CPalette* old = pDC->SelectPalette(&palette, FALSE);
    pDC->RealizePalette();
    return old;
}

CString CLxColorBar::GetColorName(COLORREF color)
{
    CString name;
    if (ColorNames.Lookup(color, name))
        return name;
    // A colour without a registered name is spelled in hexadecimal, so RGB(255, 128, 0) reads
    // "Hex={FF,80,00}".
    name.Format(L"Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
    return name;
}

BOOL CLxColorBar::CreatePaletteBar(CWnd* parent, DWORD style, UINT id, CPalette* sourcePalette, int columnCount,
                                   int rowsDocked, int columnsDockedVert)
{
    // Colours already present, for instance from a constructor, win: the palette and the three
    // grid arguments are then ignored.
    if (colors.GetSize() == 0) {
        columns = columnCount;
        rowsWhenDocked = rowsDocked;
        columnsWhenDockedVert = columnsDockedVert;
        InitColorsFromPalette(sourcePalette, colors);
    }
    return CreateBar(parent, style, id);
}

BOOL CLxColorBar::CreateControl(CWnd* parent, const CRect& rect, UINT id, int columnCount, CPalette* sourcePalette)
{
    SetUseLargeImages(FALSE);
    if (columnCount <= 0) {
        const int count = sourcePalette != nullptr ? sourcePalette->GetEntryCount() : kColorBarDefaultCount;
        columnCount = -1;
        // Searches from the most columns down for the last count whose square cells still fit the
        // height. With 20 colours in an inner area of 200 x 100, 6 columns give cells 33 wide and
        // 3 * 33 = 99, which fits; 5 columns give 4 * 40 = 160, so the result is 5 + 1 = 6. If
        // nothing exceeds the height the count stays -1, and GetColorGridSize picks one from the
        // square root.
        for (int n = count; n >= 1; --n) {
            const int w = (rect.Width() - 2 * horzMargin) / n;
            if (w == 0)
                continue;
            if ((count / n) * w > rect.Height() - 2 * vertMargin) {
                columnCount = n + 1;
                break;
            }
        }
    }
    if (!CreatePaletteBar(parent, WS_CHILD | WS_VISIBLE | 0x2000, id, sourcePalette, columnCount, 0, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(0x0F00 | 0x00400000));
    // The bar must have its final rectangle first, because FitToClientRect derives the cell size
    // from the client area.
    MoveBar(rect, TRUE);
    FitToClientRect(TRUE, TRUE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(parent);
    commandId = id;
    m_commandsToFrame = FALSE;
    TakeVisualStyleFromParent(parent);
    return TRUE;
}

int CLxColorBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenuBar::OnCreate(create) == -1)
        return -1;
    // Starts from the menu image size and grows to hold a character of the bar's font, plus one
    // DPI-scaled pixel. The wide rows follow at one and a half times the cell height, so an 18
    // high cell gives rows of 27.
    cellSize = CLxToolBar::GetMenuImageSize();
    if (m_font != nullptr) {
        CClientDC dc(this);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_font);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), old);
        const int least = std::max<int>(tm.tmHeight, tm.tmAveCharWidth);
        cellSize.cx = std::max<int>(cellSize.cx, least);
        cellSize.cy = std::max<int>(cellSize.cy, least);
    }
    const int extra = g_globalUtils.ScaleByDPI(1);
    cellSize.cx += extra;
    cellSize.cy += extra;
    m_keepsPreviousFocus = FALSE;
    wideButtonHeight = cellSize.cy * 3 / 2;
    Rebuild();
    // With an owner grid the bar captures the mouse, so clicks outside its window reach it too.
    if (ownerGrid != nullptr)
        SetCapture();
    return 0;
}

void CLxColorBar::Rebuild()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The order of insertion matters: AdjustLocations walks the list from top to bottom and
    // expects the cell for an unlisted colour directly after the "other" row, where it takes the
    // space left at the right.
    RemoveAllButtons();
    // Tells whether the automatic row or a palette cell already shows the current colour. A
    // document cell is marked only if neither does, which avoids a second mark for the same
    // colour.
    BOOL found = FALSE;
    if (!automaticLabel.IsEmpty()) {
        InsertButton(
            new CLxToolBarColorButton(automaticColor, TRUE, FALSE, automaticLabel, currentColor == (COLORREF)-1));
        found = currentColor == (COLORREF)-1;
    }
    for (INT_PTR i = 0; i < colors.GetSize(); ++i) {
        const COLORREF color = colors[i];
        InsertButton(new CLxToolBarColorButton(color, FALSE, FALSE, nullptr, color == currentColor));
        if (!found && color == currentColor)
            found = TRUE;
    }
    if (!documentLabel.IsEmpty() && !documentColors.IsEmpty()) {
        InsertSeparator();
        InsertButton(new CLxToolBarColorButton(documentLabel, TRUE));
        for (POSITION pos = documentColors.GetHeadPosition(); pos != nullptr;) {
            const COLORREF color = documentColors.GetNext(pos);
            InsertButton(
                new CLxToolBarColorButton(color, FALSE, FALSE, nullptr, !found && color == currentColor, TRUE));
        }
    }
    if (!otherLabel.IsEmpty()) {
        InsertSeparator();
        InsertButton(new CLxToolBarColorButton((COLORREF)-1, FALSE, TRUE, otherLabel, FALSE));
        InsertButton(new CLxToolBarColorButton(currentColor, FALSE, FALSE, nullptr, !found, FALSE, TRUE));
    }
}

void CLxColorBar::SetColor(COLORREF color)
{
    if (color == currentColor)
        return;
    currentColor = color;
    // Without a window there are no cells to update; the stored colour is picked up when OnCreate
    // calls Rebuild.
    if (GetSafeHwnd() == nullptr)
        return;
    // Both flags hold plain TRUE or FALSE, as the comparison after the loop needs. The extra cell
    // is wanted until an ordinary cell turns out to hold the colour, and not at all when the
    // automatic choice is taken.
    BOOL shouldShowOtherCell = !(automaticColor != (COLORREF)-1 && color == (COLORREF)-1);
    BOOL otherCellShown = FALSE;
    m_highlightedIndex = -1;
    for (int i = 0; i < GetCount(); ++i) {
        auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, GetButton(i));
        if (cell == nullptr || (cell->m_nStyle & kButtonSeparator) || cell->isOther || cell->isLabel)
            continue;
        if (cell->selected) {
            cell->selected = FALSE;
            InvalidateRect(cell->m_rect);
        }
        // This cell always takes on the new colour and the selection, even while hidden, so it is
        // right as soon as the layout shows it. Its old rectangle tells whether it is visible now.
        if (cell->isOtherColorCell) {
            cell->color = color;
            cell->selected = TRUE;
            InvalidateRect(cell->m_rect);
            otherCellShown = !cell->m_rect.IsRectEmpty();
        } else if ((cell->isAutomatic && color == (COLORREF)-1) || (!cell->isAutomatic && cell->color == color)) {
            cell->selected = TRUE;
            m_highlightedIndex = i;
            InvalidateRect(cell->m_rect);
            if (!cell->isAutomatic)
                shouldShowOtherCell = FALSE;
        }
    }
    if (otherCellShown != shouldShowOtherCell) {
        AdjustLocations();
        Invalidate();
    }
    UpdateWindow();
}

void CLxColorBar::SetAutomaticButton(LPCTSTR label, COLORREF color, BOOL show)
{
    automaticColor = color;
    // Hiding the button empties its label, which is what Rebuild and GetExtraHeight test. The
    // colour is stored either way.
    automaticLabel = show && label != nullptr ? label : L"";
    Rebuild();
    AdjustLayout();
}

void CLxColorBar::SetOtherButton(LPCTSTR label, BOOL useLibraryDialog, BOOL show)
{
    useSystemColorDialog = !useLibraryDialog;
    otherLabel = show && label != nullptr ? label : L"";
    Rebuild();
    AdjustLayout();
}

void CLxColorBar::SetVertMargin(int margin)
{
    vertMargin = margin;
    // The margin is part of the size from CalcDynamicSize, so the whole layout has to be redone.
    AdjustLayout();
}

void CLxColorBar::SetHorzMargin(int margin)
{
    horzMargin = margin;
    AdjustLayout();
}

// ---- Layout ----

void CLxColorBar::GetColorGridSize(BOOL vertical, int& columnCount, int& rowCount) const
{
    const int count = static_cast<int>(colors.GetSize());
    const BOOL docked = isToolBarMode && !IsFloating();
    // Docked horizontally, the row count is fixed and the columns follow: 40 colours in 3 rows
    // need 14 columns.
    if (docked && !vertical && rowsWhenDocked > 0) {
        rowCount = rowsWhenDocked;
        columnCount = ColorBarCeilDiv(count, rowCount);
        return;
    }
    columnCount = docked && columnsWhenDockedVert > 0 ? columnsWhenDockedVert : columns;
    // Without a set column count the grid is made roughly square: 20 colours give 4 + 1 = 5
    // columns and so 4 rows.
    if (columnCount <= 0)
        columnCount = static_cast<int>(std::sqrt(static_cast<double>(count))) + 1;
    rowCount = ColorBarCeilDiv(count, columnCount);
}

int CLxColorBar::GetExtraHeight(int columnCount) const
{
    // Adds up everything but the colour grid and the outer margins. It has to keep pace with
    // AdjustLocations: a row added there without room here would run past the bottom of the bar.
    int height = 0;
    if (!automaticLabel.IsEmpty())
        height += wideButtonHeight;
    else if (!otherLabel.IsEmpty())
        height += vertMargin;
    if (!otherLabel.IsEmpty())
        height += wideButtonHeight;
    if (!documentLabel.IsEmpty() && !documentColors.IsEmpty() && (showDocumentColors || IsFloating())) {
        // The 4 is the height a separator takes in AdjustLocations. Ten document colours in 8
        // columns add two rows of cells, besides the label row.
        height += ColorBarCeilDiv(static_cast<int>(documentColors.GetCount()), columnCount) * cellSize.cy +
                  wideButtonHeight + vertMargin + 4;
    }
    return height;
}

CSize CLxColorBar::CalcDynamicSize(BOOL vertical)
{
    int columnCount = 0, rowCount = 0;
    GetColorGridSize(vertical, columnCount, rowCount);
    return CSize(columnCount * cellSize.cx + 2 * horzMargin,
                 rowCount * cellSize.cy + GetExtraHeight(columnCount) + 2 * vertMargin);
}

void CLxColorBar::StoreCellRect(CLxToolbarButton* button, const CRect& rect)
{
    // OnPositionChanged is called only for a real change, so repeated layouts cost little.
    if (button->m_rect == rect)
        return;
    button->m_rect = rect;
    button->OnPositionChanged();
}

void CLxColorBar::AdjustLocations()
{
    if (GetSafeHwnd() == nullptr || IsLayoutLocked())
        return;
    CRect area;
    GetClientRect(area);
    area.DeflateRect(horzMargin + horzOffset, vertMargin + vertOffset);
    int x = area.left;
    int y = area.top;
    // Collapses neighbouring separators: when the document section between two of them is hidden,
    // the second gets no rectangle and only one line is drawn.
    BOOL afterSeparator = FALSE;
    // Starts out as shown unless the automatic row is the current choice. A visible cell with the
    // current colour switches it off below, which works because the extra cell comes last in the
    // list.
    BOOL showOtherCell = !(!automaticLabel.IsEmpty() && currentColor == (COLORREF)-1);
    const BOOL hideDocument = !showDocumentColors && !IsFloating();
    auto newRow = [&]() {
        if (x > area.left) {
            x = area.left;
            y += cellSize.cy + vertMargin;
        }
    };
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        CRect r;
        if (button->m_nStyle & kButtonSeparator) {
            if (!afterSeparator) {
                newRow();
                r.SetRect(x, y, x + area.Width(), y + 2);
                y += 4;
                x = area.left;
                afterSeparator = TRUE;
            }
            StoreCellRect(button, r);
            continue;
        }
        auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, button);
        if (cell == nullptr)
            continue;
        // Hidden document cells are skipped before the colour test, so a match among them does not
        // hide the extra cell.
        if (cell->isDocument && hideDocument) {
            StoreCellRect(cell, r);
            continue;
        }
        if (cell->IsWideRow()) {
            newRow();
            const int h = wideButtonHeight - vertMargin / 2;
            // The row stops one cell short of the right edge and x stays there, so the extra cell
            // fits exactly without wrapping. Moving y centres it on the row: a row of 25 and a
            // cell of 18 shift it by 3.
            if (cell->isOther && showOtherCell) {
                r.SetRect(x, y, x + area.Width() - cellSize.cx, y + h);
                x = r.right;
                y += (h - cellSize.cy) / 2;
            } else {
                r.SetRect(x, y, x + area.Width(), y + h);
                y += h;
                x = area.left;
            }
            // Done after x and y have moved on, so the inset narrows only this row and does not
            // shift what follows.
            if (cell->isOther)
                r.DeflateRect(horzMargin / 2, vertMargin / 2);
            afterSeparator = FALSE;
        } else {
            // Rows wrap by the available width rather than by a column count, so they match
            // GetColorGridSize when the bar has the width that CalcDynamicSize asked for.
            if (x + cellSize.cx > area.right) {
                x = area.left;
                y += cellSize.cy;
            }
            if (!cell->isOtherColorCell || showOtherCell) {
                r.SetRect(x, y, x + cellSize.cx, y + cellSize.cy);
                x += cellSize.cx;
                afterSeparator = FALSE;
            }
            if (!cell->isOtherColorCell && cell->color == currentColor)
                showOtherCell = FALSE;
        }
        StoreCellRect(cell, r);
    }
    UpdateToolTips();
}

void CLxColorBar::FitToClientRect(BOOL square, BOOL centre)
{
    CRect client;
    GetClientRect(client);
    const int clientHeight = client.Height();
    const int clientWidth = client.Width();
    // Grow or shrink one dimension of the cell until the bar's size meets the client size. It gives up after 10000
    // steps and never takes the cell below 1: the size of a bar with no colours and no labels does not follow the
    // cell, so an unbounded loop would never end.
    auto fit = [this](int clientSize, LONG CSize::*dimension, LONG& cell, BOOL wideRows) {
        // The direction is chosen once. With 5 columns and margins of 3, a client width of 100 and
        // a cell of 16 give 86, so the cell grows to 19 (101), overshoots and steps back to 18
        // (96). When shrinking, the first size at or below the client's is kept.
        const int step = CalcDynamicSize(TRUE).*dimension < clientSize ? 1 : -1;
        for (int guard = 0; guard < 10000 && cell + step > 0; ++guard) {
            const int size = CalcDynamicSize(TRUE).*dimension;
            if (size == clientSize || (step < 0 && size < clientSize))
                break;
            if (step > 0 && size > clientSize) {
                cell -= 1;
                // The wide rows count towards the height, so they must change with the cell or the
                // next measurement would be wrong.
                if (wideRows)
                    wideButtonHeight = cellSize.cy * 3 / 2;
                break;
            }
            cell += step;
            if (wideRows)
                wideButtonHeight = cellSize.cy * 3 / 2;
        }
    };
    fit(clientHeight, &CSize::cy, cellSize.cy, TRUE);
    fit(clientWidth, &CSize::cx, cellSize.cx, FALSE);
    cellSize.cx -= 1;
    cellSize.cy -= 1;
    if (square) {
        // The smaller side wins, so the grid still fits both ways, and the wide rows are derived
        // again from the new height.
        cellSize.cx = cellSize.cy = std::min<LONG>(cellSize.cx, cellSize.cy);
        wideButtonHeight = cellSize.cy * 3 / 2;
    }
    horzOffset = vertOffset = 0;
    if (centre) {
        const CSize size = CalcDynamicSize(TRUE);
        // Half the space left over on each side; AdjustLocations adds these offsets to the
        // margins. A size of 91 in a client width of 100 gives an offset of 4.
        horzOffset = (clientWidth - size.cx) / 2;
        vertOffset = (clientHeight - size.cy) / 2;
    }
    // Comes last, since it reads the cell size, the wide row height and both offsets.
    AdjustLocations();
}

// ---- Painting ----

void CLxColorBar::PaintBar(CDC* pDC)
{
    // The palette stays selected for the whole paint, background included, and is put back only if
    // one was selected.
    CPalette* old = SelectPalette(pDC);
    CLxPopupMenuBar::PaintBar(pDC);
    if (old != nullptr)
        pDC->SelectPalette(old, FALSE);
}

void CLxColorBar::OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params)
{
    // Outside tool bar mode the proposed rectangle is left as it is, which makes the client area
    // cover the whole window; OnNcPaint accordingly has nothing to draw then.
    if (isToolBarMode)
        CLxToolBar::OnNcCalcSize(calcValid, params);
}

void CLxColorBar::OnNcPaint()
{
    if (isToolBarMode)
        CLxToolBar::OnNcPaint();
}

BOOL CLxColorBar::OnQueryNewPalette()
{
    // Repainting is enough to claim the colours, because PaintBar selects and realizes the
    // palette.
    Invalidate();
    UpdateWindow();
    return static_cast<BOOL>(Default());
}

void CLxColorBar::OnPaletteChanged(CWnd* focusWindow)
{
    Default();
    // The bar's own realization also triggers this message, so reacting to it would repaint and
    // realize again without end.
    if (focusWindow == nullptr || focusWindow->GetSafeHwnd() != m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}
