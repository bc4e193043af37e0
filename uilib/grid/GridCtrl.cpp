// The grid members that rows, items and columns use: rows list, colours, text drawing and defaults.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

const UINT LXM_GRID_ITEM_CHANGED = ::RegisterWindowMessageW(L"LXM_GRID_ITEM_CHANGED");
const UINT LXM_GRID_ADJUST_LAYOUT = ::RegisterWindowMessageW(L"LXM_GRID_ADJUST_LAYOUT");

IMPLEMENT_DYNCREATE(CLxGridCtrl, CLxWnd)
IMPLEMENT_DYNCREATE(CLxReportCtrl, CLxGridCtrl)

CLxGridCtrl::CLxGridCtrl()
{
    m_Columns.SetOwnerGrid(this);
}

CLxGridCtrl::~CLxGridCtrl()
{
    RemoveAll();
}

// ---- Columns ----

DWORD CLxGridCtrl::GetColumnFormat(int column) const
{
    return static_cast<DWORD>(m_Columns.GetColumnAlign(column));
}

int CLxGridCtrl::InsertColumn(int index, LPCTSTR caption, int width, int image, BOOL hideCaptionWithImage)
{
    const int minimum = GetColumnMinWidth(index);
    if (width > 0 && width < minimum)
        width = minimum;
    m_bLayoutDirty = TRUE;
    return m_Columns.InsertColumn(index, caption, width, image, hideCaptionWithImage);
}

BOOL CLxGridCtrl::MoveColumn(int column, int width)
{
    if (!m_Columns.ClampResizeWidth(column, width))
        return FALSE;
    m_Columns.SetColumnWidth(column, width);
    return TRUE;
}

void CLxGridCtrl::OnFillHeaderItem(CDC* pDC, CRect rect, int column)
{
    const BOOL pressed = column == m_nPressedColumn && !m_bHeaderDragging;
    if (!LxDrawGridColorData(m_ColorData.headerColors, pDC, rect))
        pDC->FillRect(rect, &g_globalUiData.brBtnFace);
    m_Columns.m_bHeaderDrawn = CLxVisualManager::GetInstance()->DrawGridColumnHeaderCell(this, pDC, rect, pressed);
}

void CLxGridCtrl::OnDrawColumnSortArrow(CDC* pDC, CRect rect, BOOL ascending)
{
    CLxVisualManager::GetInstance()->DrawGridSortArrow(this, pDC, rect, ascending);
}

COLORREF CLxGridCtrl::GetTextColor(BOOL selected, BOOL outsideHeader, int, int) const
{
    if (outsideHeader)
        return CLxVisualManager::GetInstance()->GetGridDragHeaderTextColor(const_cast<CLxGridCtrl*>(this));
    if (selected && m_ColorData.headerSelColors.text != (COLORREF)-1)
        return m_ColorData.headerSelColors.text;
    return m_ColorData.header;
}

// ---- Rows ----

CLxGridRow* CLxGridCtrl::CreateRowObject()
{
    return new CLxGridRow;
}

CLxGridItem* CLxGridCtrl::CreateItem(int, int)
{
    return new CLxGridItem;
}

CLxGridRow* CLxGridCtrl::CreateRow(int columnCount)
{
    CLxGridRow* row = CreateRowObject();
    for (int i = 0; i < columnCount; ++i)
        row->AddItem(CreateItem(-1, i));
    return row;
}

CLxGridRow* CLxGridCtrl::CreateMultiLineRow(int lineCount)
{
    if (IsReportStyle())
        return CreateRow(GetColumnCount());
    CLxGridRow* row = CreateRowObject();
    row->SetLinesNumber(lineCount < 2 ? 1 : lineCount);
    row->SetOwnerGrid(this);
    for (int i = 0; i < GetColumnCount(); ++i) {
        CLxGridItem* item = row->CreateItem(0, i);
        if (item != nullptr)
            row->AddItem(item);
    }
    return row;
}

CLxGridRow* CLxGridCtrl::CreateGroupRow(LPCTSTR caption)
{
    CLxGridRow* row = CreateRowObject();
    row->AllowSubItems();
    auto* item = new CLxGridItem(COleVariant(caption));
    item->SetReadOnly(TRUE);
    row->AddItem(item);
    return row;
}

int CLxGridCtrl::AddRow(CLxGridRow* row, BOOL postLayout)
{
    row->SetOwnerGrid(this);
    const int index = static_cast<int>(m_arrRows.Add(row));
    row->SetRowId(index);
    m_bLayoutDirty = TRUE;
    if (postLayout && !m_bLayoutPosted && GetSafeHwnd() != nullptr) {
        PostMessage(LXM_GRID_ADJUST_LAYOUT);
        m_bLayoutPosted = TRUE;
    }
    return index;
}

int CLxGridCtrl::InsertRowAfter(int position, CLxGridRow* row, BOOL redraw)
{
    if (m_bVirtualMode)
        return -1;
    row->SetOwnerGrid(this);
    int index;
    if (position < 0 || position >= m_arrRows.GetSize()) {
        m_arrRows.Add(row);
        index = static_cast<int>(m_arrRows.GetSize()) - 1;
    } else {
        index = position + 1;
        m_arrRows.InsertAt(index, row);
    }
    row->SetRowId(index);
    m_bLayoutDirty = TRUE;
    if (redraw && !m_bLayoutPosted && GetSafeHwnd() != nullptr) {
        PostMessage(LXM_GRID_ADJUST_LAYOUT);
        m_bLayoutPosted = TRUE;
    }
    return index;
}

CLxGridRow* CLxGridCtrl::GetRow(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < m_arrRows.GetSize() && m_arrRows[index]->GetRowId() == index)
        return m_arrRows[index];
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        if (m_arrRows[i]->GetRowId() == index)
            return m_arrRows[i];
    return nullptr;
}

void CLxGridCtrl::RemoveAll()
{
    m_pFocusedItem = nullptr;
    m_pFocusedRow = nullptr;
    m_idActive = CLxGridItemID();
    m_lstMergedItems.RemoveAll();
    // Children lie behind their parents: deleting from the end never leaves a child with a dead parent.
    for (INT_PTR i = m_arrRows.GetSize() - 1; i >= 0; --i)
        delete m_arrRows[i];
    m_arrRows.RemoveAll();
}

int CLxGridCtrl::GetRowIndent(const CLxGridRow* row) const
{
    return row != nullptr ? row->GetHierarchyLevel() * GetHierarchyLevelOffset() : 0;
}

int CLxGridCtrl::GetTreeColumnIndent() const
{
    return IsGrouping() || !m_bRowHeader ? GetHierarchyLevelOffset() : 0;
}

int CLxGridCtrl::GetGroupingIndent() const
{
    return m_Columns.GetGroupColumnCount() * GetHierarchyLevelOffset();
}

int CLxReportCtrl::GetGroupingIndent() const
{
    return std::max(m_Columns.GetGroupColumnCount() - 1, 0) * GetHierarchyLevelOffset();
}

void CLxGridCtrl::AdjustLayout()
{
    m_Columns.RecalcColumnWidths(m_rectList.Width(), -1);
    m_nNextRowIndex = 0;
    int y = m_rectList.top;
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        m_arrRows[i]->Reposition(y);
    m_bLayoutPosted = FALSE;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// ---- Items ----

void CLxGridCtrl::SetFocusedCell(CLxGridRow* row, CLxGridItem* item)
{
    m_pFocusedRow = row;
    m_pFocusedItem = item;
    m_idActive = CLxGridItemID(row != nullptr ? row->GetRowId() : -1, item != nullptr ? item->GetColumnId() : -1);
}

BOOL CLxGridCtrl::SetBeginEditReason(DWORD reason, BOOL shift, BOOL ctrl)
{
    m_dwBeginEditReason = reason | (shift ? 0x1000 : 0) | (ctrl ? 0x2000 : 0);
    return TRUE;
}

DWORD CLxGridCtrl::GetItemChangeFlags(const CLxGridItem*, DWORD reason) const
{
    return (reason & 0x10) != 0 || (reason & 0x80000) != 0 ? 4 : 0;
}

LRESULT CLxGridCtrl::OnItemChanged(CLxGridItem* item, int row, int column)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return 0;
    LX_GRID_ITEM_INFO info;
    info.pItem = item;
    info.nRow = row;
    info.nColumn = column;
    return owner->SendMessage(LXM_GRID_ITEM_CHANGED, static_cast<WPARAM>(GetDlgCtrlID()),
                              reinterpret_cast<LPARAM>(&info));
}

BOOL CLxGridCtrl::DrawItemText(CDC* pDC, CString text, CRect rect, UINT format, LPCRECT clip, BOOL)
{
    const BOOL singleLine = (format & DT_SINGLELINE) != 0;
    if (m_bTrimText && singleLine)
        text.TrimLeft();
    BOOL truncated;
    if (singleLine) {
        truncated = pDC->GetTextExtent(text).cx > rect.Width();
    } else {
        CRect measured(0, 0, rect.Width(), 0);
        pDC->DrawText(text, measured, (format | DT_CALCRECT) & ~DT_END_ELLIPSIS);
        truncated = measured.Height() > rect.Height();
    }
    const int saved = clip != nullptr ? pDC->SaveDC() : 0;
    if (clip != nullptr)
        pDC->IntersectClipRect(clip);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, rect, format);
    pDC->SetBkMode(mode);
    if (saved != 0)
        pDC->RestoreDC(saved);
    return truncated;
}

CRect CLxGridCtrl::OnDrawCheckBox(CDC* pDC, CRect rect, int state, BOOL highlighted, BOOL pressed, BOOL enabled,
                                  int horzAlign, int vertAlign)
{
    int size = m_nCheckBoxSize;
    if (m_bPrinting)
        size = static_cast<int>(size * m_dPrintScaleX);
    CRect box(rect.left, rect.top, rect.left + size, rect.top + size);
    if (horzAlign == 1)
        box.OffsetRect(rect.Width() - size, 0);
    else if (horzAlign == 2)
        box.OffsetRect((rect.Width() - size) / 2, 0);
    if (vertAlign == 0x40)
        box.OffsetRect(0, rect.Height() - size);
    else if (vertAlign != 0x10)
        box.OffsetRect(0, (rect.Height() - size) / 2);
    CLxVisualManager::GetInstance()->DrawCheckBox(pDC, box, state, highlighted, pressed, enabled);
    return box;
}

COLORREF CLxGridCtrl::OnFillSelectedCell(CDC* pDC, CRect rect, CLxGridItem*)
{
    if (!m_bHasFocus && LxDrawGridColorData(m_ColorData.inactiveSelColors, pDC, rect))
        return m_ColorData.inactiveSelColors.text;
    if (LxDrawGridColorData(m_ColorData.selColors, pDC, rect))
        return m_ColorData.selColors.text;
    if (m_brSelection.GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &m_brSelection);
        return m_ColorData.selColors.text;
    }
    return CLxVisualManager::GetInstance()->FillGridItemSelection(this, pDC, rect, TRUE, FALSE, FALSE);
}

void CLxGridCtrl::RedrawMergedRect(const CRect& rect, CLxGridItem*)
{
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(rect);
}

void CLxGridCtrl::QueueMergedItem(CLxGridItem* item)
{
    if (!m_lstMergedItems.IsEmpty() && m_lstMergedItems.GetTail()->GetMergedRange() == item->GetMergedRange())
        return;
    m_lstMergedItems.AddTail(item);
}

void CLxGridCtrl::EscapeHtmlText(CString& text)
{
    text.Replace(L"<", L"&lt;");
    text.Replace(L">", L"&gt;");
}

CFont* CLxGridCtrl::GetDefaultFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

CFont* CLxGridCtrl::GetBoldFont(BOOL)
{
    if (m_fontBold.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        CFont* base = m_hGridFont != nullptr ? CFont::FromHandle(m_hGridFont) : GetDefaultFont();
        base->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    return &m_fontBold;
}

// ---- Colours and styles ----

void CLxGridCtrl::InitColors()
{
    m_brBackground.DeleteObject();
    m_brGroup.DeleteObject();
    m_brSelection.DeleteObject();
    m_penHLine.DeleteObject();
    m_penVLine.DeleteObject();
    m_clrBackground = CLxVisualManager::GetInstance()->GetGridBackgroundColor(this);
    if (m_ColorData.background != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(m_ColorData.background);
    if (m_ColorData.groupColors.fill != (COLORREF)-1)
        m_brGroup.CreateSolidBrush(m_ColorData.groupColors.fill);
    if (m_ColorData.selColors.fill != (COLORREF)-1)
        m_brSelection.CreateSolidBrush(m_ColorData.selColors.fill);
    const BOOL highContrast = g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
    const COLORREF line = highContrast ? g_globalUiData.barShadowColor : g_globalUiData.btnFaceColor;
    m_penHLine.CreatePen(PS_SOLID, 1, m_ColorData.horzLine != (COLORREF)-1 ? m_ColorData.horzLine : line);
    m_penVLine.CreatePen(PS_SOLID, 1, m_ColorData.vertLine != (COLORREF)-1 ? m_ColorData.vertLine : line);
}

void CLxGridCtrl::SetScrollBarsStyle(int style)
{
    m_nScrollBarsStyle = style;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CLxReportCtrl::CLxReportCtrl()
{
    m_bItemBorders = FALSE;
}
