// CLxGridCtrl: registered messages, construction, window creation, fonts, colours, zoom and notifications.
#include "framework/Pch.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridLayer.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/Gesture.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/grid/GridFind.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/visual/VisualManager.h"

#include <cmath>
#include <vector>

const UINT LXM_GRID_ITEM_CHANGED = ::RegisterWindowMessageW(L"LXM_GRID_ITEM_CHANGED");
const UINT LXM_GRID_ITEM_BEGININPLACEEDIT = ::RegisterWindowMessageW(L"LXM_GRID_ITEM_BEGININPLACEEDIT");
const UINT LXM_GRID_ITEM_ENDINPLACEEDIT = ::RegisterWindowMessageW(L"LXM_GRID_ITEM_ENDINPLACEEDIT");
const UINT LXM_GRID_SEL_CHANGED = ::RegisterWindowMessageW(L"LXM_GRID_SEL_CHANGED");
const UINT LXM_GRID_ITEM_DBLCLICK = ::RegisterWindowMessageW(L"LXM_GRID_ITEM_DBLCLICK");
const UINT LXM_GRID_ON_HIDE_COLUMNCHOOSER = ::RegisterWindowMessageW(L"LXM_GRID_ON_HIDE_COLUMNCHOOSER");
const UINT LXM_GRID_BEGINDRAG = ::RegisterWindowMessageW(L"LXM_GRID_BEGINDRAG");
const UINT LXM_GRID_COLUMN_CLICK = ::RegisterWindowMessageW(L"LXM_GRID_COLUMN_CLICK");
const UINT LXM_GRID_ROW_CHECKBOX_CLICK = ::RegisterWindowMessageW(L"LXM_GRID_ROW_CHECKBOX_CLICK");
const UINT LXM_GRID_HEADERCHECKBOX_CLICK = ::RegisterWindowMessageW(L"LXM_GRID_HEADERCHECKBOX_CLICK");
const UINT LXM_GRID_ADJUST_LAYOUT = ::RegisterWindowMessageW(L"LXM_GRID_ADJUST_LAYOUT");
const UINT LXM_GRID_FIND_RESULT = ::RegisterWindowMessageW(L"LXM_GRID_FIND_RESULT");
const UINT LXM_GRID_COLUMN_BTN_CLICK = ::RegisterWindowMessageW(L"LXM_GRID_COLUMN_BTN_CLICK");
const UINT LXM_GRID_SCALE_CHANGED = ::RegisterWindowMessageW(L"LXM_GRID_SCALE_CHANGED");
const UINT LXM_GRID_ORDER_OUT_OF_MEMORY = ::RegisterWindowMessageW(L"LXM_GRID_ORDER_OUT_OF_MEMORY");

BOOL CLxGridCtrl::useGuiFont = TRUE;

namespace {

const UINT lookChangedMessage = CLxVisualManager::ChangeMessage();
const UINT findReplaceMessage = ::RegisterWindowMessageW(L"commdlg_FindReplace");

} // namespace

IMPLEMENT_DYNCREATE(CLxGridCtrl, CLxWnd)

BEGIN_MESSAGE_MAP(CLxGridCtrl, CLxWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    ON_MESSAGE(WM_GETFONT, OnGetFontMsg)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChangedMsg)
    ON_REGISTERED_MESSAGE(LXM_GRID_ADJUST_LAYOUT, OnAdjustLayoutMsg)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMModeMsg)
    ON_REGISTERED_MESSAGE(lookChangedMessage, OnLookChangedMsg)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_CTLCOLOR()
    ON_CBN_SELENDOK(CLxGridCtrl::inplaceComboId, OnSelectCombo)
    ON_CBN_CLOSEUP(CLxGridCtrl::inplaceComboId, OnCloseCombo)
    ON_CBN_KILLFOCUS(CLxGridCtrl::inplaceComboId, OnComboKillFocus)
    ON_EN_KILLFOCUS(1, OnEditKillFocus)
    ON_BN_KILLFOCUS(1, OnDateTimeKillFocus)
    ON_NOTIFY(NM_KILLFOCUS, 1, OnDateTimePickerKillFocus)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTipsMsg)
    ON_REGISTERED_MESSAGE(findReplaceMessage, OnFindReplaceMsg)
END_MESSAGE_MAP()

void CLxGridRange::Normalize()
{
    if (m_nLeft > m_nRight)
        std::swap(m_nLeft, m_nRight);
    if (m_nTop > m_nBottom)
        std::swap(m_nTop, m_nBottom);
}

// ---- Construction and destruction ----

CLxGridCtrl::CLxGridCtrl()
{
    LxEnsureGridLayer();
    m_Columns.SetOwnerGrid(this);
    InitDefaults();
}

CLxGridCtrl::~CLxGridCtrl()
{
    DestroyHeaderDragWindows();
    CleanUp();
    CleanUpPeripherals();
    if (m_pColumnChooser != nullptr) {
        if (m_pColumnChooser->GetSafeHwnd() != nullptr)
            m_pColumnChooser->DestroyWindow();
        delete m_pColumnChooser;
    }
    DeleteToolTipCtrl(m_pToolTip);
    LxFreeGridPaintBuffer(m_pPaintBuffer);
    LxFreeGridPrintJob(m_pPrintJob);
    // A find dialog that outlives the grid must not reach back into it.
    if (auto* dialog = static_cast<CLxGridFindDlg*>(m_pFindDialog))
        dialog->DetachGrid();
    WithdrawEndEditNotices();
}

// An end-of-editing notice is posted with the address of this grid's record. One still queued when the grid goes
// would have its owner read freed memory: it is taken out of the queue. Other grids' notices are posted again, in
// their order.
void CLxGridCtrl::WithdrawEndEditNotices()
{
    std::vector<MSG> others;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, LXM_GRID_ITEM_ENDINPLACEEDIT, LXM_GRID_ITEM_ENDINPLACEEDIT,
                          PM_REMOVE | PM_NOYIELD)) {
        if (msg.lParam != reinterpret_cast<LPARAM>(&m_editInfo))
            others.push_back(msg);
    }
    for (const MSG& other : others)
        ::PostMessageW(other.hwnd, other.message, other.wParam, other.lParam);
}

void CLxGridCtrl::CleanUp()
{
    ClearSelectedRanges();
    FreeGroupRows();
    m_arrDisplay.RemoveAll();
    m_rowTops.clear();
    m_pFocusedItem = nullptr;
    m_pFocusedRow = nullptr;
    m_pLastSelRow = nullptr;
    m_pLastSelItem = nullptr;
    m_pClickedItem = nullptr;
    m_idActive = m_idLastSel = CLxGridItemID();
    m_lstMergedItems.RemoveAll();
    m_lstMergedItemsPainted.RemoveAll();
    // Children lie behind their parents: deleting from the end never leaves a child with a dead parent.
    for (INT_PTR i = m_arrRows.GetSize() - 1; i >= 0; --i)
        delete m_arrRows[i];
    m_arrRows.RemoveAll();
    m_bRowIdsArePositions = TRUE;
    m_nFirstVisibleRow = -1;
    CleanUpFonts();
    CleanUpColors();
}

// Puts every setting back to the value the members start from, so that a derived grid can return a used grid to
// its defaults. The run-time state (rows, selection, layout and scroll positions, fonts and scale, the colour set,
// virtual mode and the filter) is left as it is: changing it here would leave the rows, windows and brushes that
// depend on it out of step.
void CLxGridCtrl::InitDefaults()
{
    m_bHeader = TRUE;
    m_dwHeaderFlags = headerAllFlags;
    m_bSelectAllTriangle = TRUE;
    m_bRowHeader = FALSE;
    m_dwRowHeaderFlags = headerAllFlags;
    m_bGroupByBox = FALSE;
    m_strTrueText = L"True";
    m_strFalseText = L"False";
    m_chListSeparator = L',';
    m_strEmptyMessage.Empty();
    m_bVertScrollEnabled = TRUE;
    m_bHorzScrollEnabled = TRUE;
    m_bHorzScrollAlways = FALSE;
    m_nWheelLineLimit = 50;
    m_bFixedGroupCaptions = FALSE;
    m_dMinScale = 1.0;
    m_dMaxScale = 1.0;
    m_bTrimText = TRUE;
    m_bTrimHeaderText = TRUE;
    m_pHeaderImageList = nullptr;
    m_pImageList = nullptr;
    m_bPreviewOption = FALSE;
    m_nTopMargin = 0;
    m_nBottomMargin = 0;
    m_nTreeColumn = -1;
    m_bValueTakeOver = TRUE;
    m_bEnterEndsEdit = TRUE;
    m_nListBlockSize = 10;
    m_mapItemClasses.RemoveAll();
    m_pDefaultItemClass = nullptr;
    m_bReadOnly = FALSE;
    m_bSelectionBorder = TRUE;
    m_bEditOnClick = TRUE;
    m_bGroupRowsSpan = FALSE;
    m_bUseBarColors = FALSE;
    m_bGreyed = FALSE;
    m_bLiveColumnResize = TRUE;
    m_bSingleSel = FALSE;
    m_bWholeRowSel = FALSE;
    m_bCtrlClickDeselects = FALSE;
    m_bClickEmptyClears = TRUE;
    m_bCheckBoxClickSelects = TRUE;
    m_bMarkSortedColumn = FALSE;
    m_bFocusFrame = FALSE;
    m_bInplaceToolTips = TRUE;
    m_bRowMarker = TRUE;
    m_bRowNumbers = FALSE;
    m_bFillIndent = TRUE;
    m_bHighlightFocusedCell = FALSE;
    m_bSelFillOptionTwo = TRUE;
    m_bGridLinesToCells = TRUE;
    m_bSortRows = TRUE;
    SetSortMode(sortModeArray);
    m_bGridLines = TRUE;
    m_bTreeLines = FALSE;
    m_bShowExpandButtons = TRUE;
    m_bRowCheckBoxes = FALSE;
    m_bAlternateRows = TRUE;
    m_bSelFillOptionThree = TRUE;
    m_bItemBorders = TRUE;
    m_bUnderlineGroupRows = FALSE;
    m_bSplitColumnsAcrossPages = TRUE;
    m_bHeaderDragAllowed = TRUE;
    m_strColumnChooserEmpty.Empty();
    m_bColumnChooserThemed = FALSE;
    m_bWaitCursor = TRUE;
    m_bDragSelectedItems = FALSE;
    m_bDragByBorder = FALSE;
    m_bFilterMenu = FALSE;
    m_nFilterMenuId = 0;
    m_nFilterAppliedCommand = 0;
    m_bFilterBar = FALSE;
    m_bFilterIgnoreCase = TRUE;
    m_strFilteredOutMessage.Empty();
    m_strExportSeparator = L";";
    m_dwCopyFlags = exportTextColorStyle | exportBackColorStyle;
    m_dwTextCopyFlags = exportColumnNames;
    m_bAccValueNames = FALSE;
    SetScrollBarsStyle(0);
}

// ---- Window creation ----

BOOL CLxGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const CString windowClass = g_globalUiData.RegisterWindowClass(L"DIRUGridCtrl");
    const BOOL created = CWnd::Create(windowClass, L"", style, rect, parent, id);
    m_bCreating = FALSE;
    return created;
}

int CLxGridCtrl::OnCreate(LPCREATESTRUCT)
{
    m_bCreating = FALSE;
    if (Default() == -1)
        return -1;
    m_dropTarget.RegisterFor(this);
    if (CreateToolTipCtrl(m_pToolTip, this, gridToolTipKind) && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), 1);
    InitControl();
    return 0;
}

void CLxGridCtrl::PreSubclassWindow()
{
    CLxWnd::PreSubclassWindow();
    // A grid attached to a window that already exists (a dialog control) gets the set-up WM_CREATE gives others.
    if (!m_bCreating)
        InitControl();
}

void CLxGridCtrl::LoadIndicatorImages()
{
    if (m_IndicatorImages.GetCount() > 0)
        return;
    CLxLocalResource local;
    m_IndicatorImages.SetImageSize(CSize(14, 14));
    m_IndicatorImages.LoadById(indicatorImagesId);
}

void CLxGridCtrl::InitControl()
{
    CLxGestureConfig gestures;
    gestures.EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                                 GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
    g_gestureManager.SetGestureConfig(m_hWnd, gestures);
    g_globalUiData.LoadSplitCursors();
    LoadIndicatorImages();
    InitColors();
    m_Columns.SetOwnerGrid(this);
    if (m_wndScrollVert.GetSafeHwnd() == nullptr)
        m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, 2);
    if (m_wndScrollHorz.GetSafeHwnd() == nullptr)
        m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), this, 3);
    m_wndScrollVert.StoreValueAndRedraw(m_nScrollBarsStyle, FALSE);
    m_wndScrollHorz.StoreValueAndRedraw(m_nScrollBarsStyle, FALSE);
    if (m_wndInplaceToolTip.GetSafeHwnd() == nullptr)
        m_wndInplaceToolTip.Create(this);
    m_wndInplaceToolTip.SetTextMargin(g_globalUtils.ScaleByDPI(3));
    CreateSerializeManager();
    CWnd* parent = GetParent();
    m_bUseBarColors = parent == nullptr || !parent->IsKindOf(RUNTIME_CLASS(CDialog));
    AdjustLayout();
    CreateBoldFont();
    CreateFonts();
    CalcInplaceEditMargins();
}

void CLxGridCtrl::OnDestroy()
{
    // A header drag ends with the window: its drag window and drop marker go too.
    OnHeaderDragEnd(CPoint(-1, -1), FALSE);
    // An open editor is not ended here: it goes with the rows in CleanUp, and the owner gets no end notice.
    m_dropTarget.Revoke();
    CleanUp();
    // An open find dialog closes with the grid and no longer reaches it.
    CloseFindDialog();
    if (auto* dialog = static_cast<CLxGridFindDlg*>(m_pFindDialog))
        dialog->DetachGrid();
    m_pFindDialog = nullptr;
    DeleteToolTipCtrl(m_pToolTip);
    m_wndInplaceToolTip.Deactivate();
    m_wndInplaceToolTip.DestroyWindow();
    m_bCreating = FALSE;
    LxFreeGridPaintBuffer(m_pPaintBuffer);
    CLxWnd::OnDestroy();
}

BOOL CLxGridCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    m_bCreating = TRUE;
    return CLxWnd::PreCreateWindow(cs);
}

// ---- Settings ----

void CLxGridCtrl::EnableHeader(BOOL show, DWORD flags)
{
    if (CLxGridRow* row = EditFocusedRow()) {
        // The row closes its editors; their focus-loss notices are ignored meanwhile, as when editing ends.
        m_bEndingEdit = TRUE;
        row->OnEndEdit();
        m_bEndingEdit = FALSE;
    }
    if (flags == (DWORD)-1)
        flags &= ~(headerClickSelects | 0x100u);
    m_bHeader = show;
    m_dwHeaderFlags = flags;
    if ((flags & headerClickSorts) != 0 && (flags & headerDragMovesColumn) == 0)
        m_bHeaderDragAllowed = FALSE;
    if ((flags & headerClickSelects) != 0 && (flags & headerClickSorts) != 0)
        m_dwHeaderFlags &= ~headerClickSelects;
    AdjustLayout();
}

void CLxGridCtrl::SetScrollBarsStyle(int style)
{
    m_nScrollBarsStyle = style;
    m_wndScrollHorz.StoreValueAndRedraw(style, TRUE);
    m_wndScrollVert.StoreValueAndRedraw(style, TRUE);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxGridCtrl::EnableMarkSortedColumn(BOOL mark, BOOL redraw)
{
    m_bMarkSortedColumn = mark;
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxGridCtrl::SetBeginEditReason(DWORD reason, BOOL shift, BOOL ctrl)
{
    m_dwBeginEditReason = reason | (shift ? editReasonShift : 0) | (ctrl ? editReasonCtrl : 0);
    return TRUE;
}

BOOL CLxGridCtrl::SetEndEditReason(DWORD reason, BOOL shift, BOOL ctrl)
{
    const CLxGridRow* row = EditFocusedRow();
    if (row == nullptr || !row->m_bInPlaceEdit || m_dwEndEditReason != 0)
        return FALSE;
    m_dwEndEditReason = reason | (shift ? editReasonShift : 0) | (ctrl ? editReasonCtrl : 0);
    return TRUE;
}

// ---- Zoom ----

void CLxGridCtrl::SetScale(double scale, BOOL notify, int x, int y)
{
    scale = std::max(m_dMinScale, std::min(scale, m_dMaxScale));
    if (scale == m_dScale)
        return;
    SetEndEditReason(endEditByLayoutChange, FALSE, FALSE);
    EndEditItem(FALSE);
    const double old = m_dScale;
    if ((x != 0 || y != 0) && old != 0.0) {
        const double ratio = scale / old;
        auto grown = [ratio](int n) { return ratio == 1.0 ? n : static_cast<int>(std::ceil(n * ratio)); };
        m_nHorzScrollOffset = grown(m_nHorzScrollOffset) + (grown(x) - x);
        m_nVertScrollOffset = grown(m_nVertScrollOffset) + (grown(y) - y);
    }
    m_dScale = scale;
    OnScaleChanged(old);
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (notify && owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_GRID_SCALE_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void CLxGridCtrl::OnScaleChanged(double)
{
    CreateFonts();
    UpdateFilterBarFonts();
    AdjustLayout();
    CalcInplaceEditMargins();
}

// ---- Fonts ----

CFont* CLxGridCtrl::GetDefaultFont() const
{
    if (useGuiFont)
        return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return const_cast<CFont*>(&g_globalUiData.regularFont);
}

HFONT CLxGridCtrl::GetGridFont() const
{
    if (m_fontScaled.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(m_fontScaled.GetSafeHandle());
    if (m_hGridFont != nullptr)
        return m_hGridFont;
    return static_cast<HFONT>(GetDefaultFont()->GetSafeHandle());
}

void CLxGridCtrl::CleanUpFonts()
{
    for (CFont* font : {&m_fontBold, &m_fontScaled, &m_fontScaledBold, &m_fontUnderline, &m_fontScaledUnderline})
        if (font->GetSafeHandle() != nullptr)
            font->DeleteObject();
}

void CLxGridCtrl::CreateBoldFont()
{
    CleanUpFonts();
    LOGFONT lf = {};
    CFont* base = m_hGridFont != nullptr ? CFont::FromHandle(m_hGridFont) : GetDefaultFont();
    base->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
    LOGFONT underline = {};
    if (m_hGridFont != nullptr)
        CFont::FromHandle(m_hGridFont)->GetLogFont(&underline);
    else
        (useGuiFont ? g_globalUiData.guiUnderlineFont : g_globalUiData.underlineFont).GetLogFont(&underline);
    underline.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&underline);
}

void CLxGridCtrl::CreateFonts()
{
    for (CFont* font : {&m_fontScaled, &m_fontScaledBold, &m_fontScaledUnderline})
        if (font->GetSafeHandle() != nullptr)
            font->DeleteObject();
    if (m_dScale == 1.0)
        return;
    LOGFONT lf = {};
    (m_hGridFont != nullptr ? CFont::FromHandle(m_hGridFont) : GetDefaultFont())->GetLogFont(&lf);
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * m_dScale);
    m_fontScaled.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontScaledBold.CreateFontIndirect(&lf);
    LOGFONT underline = {};
    if (m_fontUnderline.GetSafeHandle() != nullptr) {
        m_fontUnderline.GetLogFont(&underline);
        underline.lfHeight = static_cast<LONG>(underline.lfHeight * m_dScale);
        m_fontScaledUnderline.CreateFontIndirect(&underline);
    }
}

CFont* CLxGridCtrl::GetBoldFont(BOOL scaled)
{
    if (scaled && m_fontScaledBold.GetSafeHandle() != nullptr)
        return &m_fontScaledBold;
    if (m_fontBold.GetSafeHandle() == nullptr)
        CreateBoldFont();
    return &m_fontBold;
}

CFont* CLxGridCtrl::GetUnderlineFont(BOOL scaled)
{
    if (scaled && m_fontScaledUnderline.GetSafeHandle() != nullptr)
        return &m_fontScaledUnderline;
    return &m_fontUnderline;
}

CFont* CLxGridCtrl::SelectDefaultFont(CDC* pDC)
{
    if (m_bPrinting && pDC != nullptr && pDC == m_pPrinterDC && m_hPrintFont != nullptr)
        return pDC->SelectObject(CFont::FromHandle(m_hPrintFont));
    return pDC->SelectObject(CFont::FromHandle(GetGridFont()));
}

LRESULT CLxGridCtrl::OnSetFontMsg(WPARAM wParam, LPARAM)
{
    m_hGridFont = reinterpret_cast<HFONT>(wParam);
    CreateBoldFont();
    CreateFonts();
    CalcInplaceEditMargins();
    AdjustLayout();
    return 0;
}

LRESULT CLxGridCtrl::OnGetFontMsg(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(GetGridFont());
}

void CLxGridCtrl::CalcInplaceEditMargins()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int two = g_globalUtils.ScaleByDPI(2);
    CEdit edit;
    if (!edit.Create(WS_CHILD, CRect(0, 0, 100, m_nRowHeight + two), this, static_cast<UINT>(-1)))
        return;
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGridFont()));
    const DWORD margins = static_cast<DWORD>(edit.SendMessage(EM_GETMARGINS));
    m_nEditLeftMargin = LOWORD(margins);
    m_nEditRightMargin = HIWORD(margins);
    CRect client;
    edit.GetClientRect(client);
    const int room = m_nPlainRowHeight + two - client.Height();
    m_nEditTopOffset = room > 0 ? (room + 1) / 2 : 0;
    edit.DestroyWindow();
}

// ---- Colours ----

void CLxGridCtrl::CleanUpColors()
{
    for (CBrush* brush : {&m_brBackground, &m_brGroup, &m_brSelection})
        if (brush->GetSafeHandle() != nullptr)
            brush->DeleteObject();
    for (CPen* pen : {&m_penHLine, &m_penVLine, &m_penTreeLine, &m_penDropMarker})
        if (pen->GetSafeHandle() != nullptr)
            pen->DeleteObject();
}

void CLxGridCtrl::InitColors()
{
    CleanUpColors();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    m_clrBackground = look->GetGridBackgroundColor(this);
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
    const COLORREF tree =
        m_ColorData.treeLineColor != (COLORREF)-1 ? m_ColorData.treeLineColor : look->GetGridLineColor(this);
    m_penTreeLine.CreatePen(PS_SOLID, 1, tree);
    m_penDropMarker.CreatePen(PS_SOLID, 1, g_globalUiData.btnTextColor);
}

void CLxGridCtrl::SetVisualManagerColorTheme(BOOL use, BOOL redraw, BOOL follow, BOOL setStyle)
{
    LxGridColorData colors;
    if (use) {
        CLxVisualManager::GetInstance()->GetGridColors(this, colors);
        m_bFollowLook = follow;
    }
    if (setStyle)
        SetScrollBarsStyle(use ? 1 : 0);
    m_bVisualManagerColors = use;
    SetColorTheme(colors, redraw, FALSE);
}

void CLxGridCtrl::SetColorTheme(const LxGridColorData& colors, BOOL redraw, BOOL)
{
    m_ColorData = colors;
    InitColors();
    m_ColorData.lookOption =
        m_bVisualManagerColors ? CLxVisualManager::GetInstance()->GetGridColorsOption() : 0;
    for (CLxScrollBar* bar : {&m_wndScrollVert, &m_wndScrollHorz}) {
        if (colors.scrollBarColors.face != (COLORREF)-1)
            bar->SetColors(&colors.scrollBarColors, TRUE);
        else
            bar->StoreValueAndRedraw(m_nScrollBarsStyle, TRUE);
    }
    UpdateFilterBarColors();
    UpdateItemsState();
    if (redraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CLxGridCtrl::UpdateItemsState()
{
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i) {
        CLxGridRow* row = m_arrRows[i];
        for (int c = 0; c < row->GetItemCount(); ++c)
            if (CLxGridItem* item = row->GetItem(c))
                item->OnUpdateState();
    }
    return static_cast<int>(m_arrRows.GetSize());
}

// ---- System changes and plain messages ----

void CLxGridCtrl::OnSysColorChange()
{
    CLxWnd::OnSysColorChange();
    if (m_bVisualManagerColors) {
        PostMessage(CLxVisualManager::ChangeMessage());
        return;
    }
    InitColors();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CLxGridCtrl::OnLookChangedMsg(WPARAM, LPARAM)
{
    if (m_bVisualManagerColors && m_bFollowLook) {
        InitColors();
        SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    }
    return 0;
}

void CLxGridCtrl::OnSettingChange(UINT flags, LPCTSTR section)
{
    CLxWnd::OnSettingChange(flags, section);
    if (flags != SPI_SETICONTITLELOGFONT && flags != SPI_SETNONCLIENTMETRICS && flags != SPI_SETWORKAREA)
        return;
    // Library toolbars refresh the record's fonts themselves; only without them does the grid.
    if (!LxToolbarServices().AnyLiveToolBar())
        g_globalUiData.UpdateFonts();
    CreateBoldFont();
    CreateFonts();
    CalcInplaceEditMargins();
    AdjustLayout();
}

LRESULT CLxGridCtrl::OnSetControlVMModeMsg(WPARAM wParam, LPARAM)
{
    m_bVisualManagerColors = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CLxGridCtrl::OnStyleChangedMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if (!IsLayoutSuspended()) {
        m_bLayoutDirty = TRUE;
        AdjustLayout();
    }
    return result;
}

LRESULT CLxGridCtrl::OnAdjustLayoutMsg(WPARAM, LPARAM)
{
    AdjustLayout();
    m_bLayoutPosted = FALSE;
    return 0;
}

void CLxGridCtrl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    CLxWnd::OnNcCalcSize(calcValidRects, params);
    if ((GetStyle() & WS_BORDER) != 0)
        ::InflateRect(&params->rgrc[0], -1, -1);
}

BOOL CLxGridCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CLxGridCtrl::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

UINT CLxGridCtrl::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---- Notifications to the owner ----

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

BOOL CLxGridCtrl::OnBeginDrag(int x, int y)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    return owner->SendMessage(LXM_GRID_BEGINDRAG, static_cast<WPARAM>(GetDlgCtrlID()), MAKELPARAM(x, y)) != 0;
}

void CLxGridCtrl::OnRowCheckBoxClick(CLxGridRow* row)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    // A non-zero answer means the owner took the click; the check stays as it is.
    if (owner->SendMessage(LXM_GRID_ROW_CHECKBOX_CLICK, GetDlgCtrlID(), reinterpret_cast<LPARAM>(row)) != 0 ||
        row == nullptr)
        return;
    row->ToggleCheck();
    InvalidateRect(row->GetRect());
}

void CLxGridCtrl::OnHeaderCheckBoxClick(int column)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr ||
        owner->SendMessage(LXM_GRID_HEADERCHECKBOX_CLICK, GetDlgCtrlID(), column) != 0)
        return;
    m_Columns.SetHeaderCheckState(m_Columns.GetHeaderCheckState() == 0 ? 1 : 0);
    InvalidateRect(m_rectHeader);
}

void CLxGridCtrl::OnHeaderColumnClick(int column)
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_GRID_COLUMN_CLICK, GetDlgCtrlID(), column);
}

void CLxGridCtrl::OnHideColumnChooser()
{
    CWnd* owner = GetSafeHwnd() != nullptr ? GetOwner() : nullptr;
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_GRID_ON_HIDE_COLUMNCHOOSER);
}

