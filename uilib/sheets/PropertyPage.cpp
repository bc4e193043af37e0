/*
 * Connects a property page to the library's dialog implementation, m_impl, and to the sheet that
 * owns it. Window messages go to m_impl, to the framework's base class or to both, depending
 * largely on whether visual manager mode is on. Setup runs once for each window, from WM_CREATE or
 * OnInitDialog, whichever comes first, and OnDestroy makes it possible again. The sheet supplies
 * the layout class, the caption strip and the page header's height; OnSize turns that height into
 * headerRect, which OnEraseBkgnd paints.
 */
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

namespace {

// The id is assigned at run time, so the map needs ON_REGISTERED_MESSAGE for it and not
// ON_MESSAGE.
const UINT g_pageChangeLookMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");

} // namespace

IMPLEMENT_DYNCREATE(CLxPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CLxPropertyPage, CLxDlgImplHost<CPropertyPage>)
    ON_WM_CREATE()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_MESSAGE(LXSHEET_RESIZEWIZARDPAGE, OnRepaintHeader)
    ON_REGISTERED_MESSAGE(g_pageChangeLookMessage, OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
END_MESSAGE_MAP()

CLxPropertyPage::CLxPropertyPage() = default;

CLxPropertyPage::CLxPropertyPage(UINT templateId, UINT captionId) : CLxDlgImplHost<CPropertyPage>(templateId, captionId)
{
}

CLxPropertyPage::~CLxPropertyPage() = default;

// With a window, the actual parent decides; before that, the sheet the framework has recorded for
// the page. Callers must handle null.
CLxPropertySheet* CLxPropertyPage::GetLibrarySheet() const
{
    if (GetSafeHwnd() != nullptr)
        return DYNAMIC_DOWNCAST(CLxPropertySheet, GetParent());
    return DYNAMIC_DOWNCAST(CLxPropertySheet, GetSheet());
}

BOOL CLxPropertyPage::HighContrast() const
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

void CLxPropertyPage::EnableVisualManagerMode(BOOL enable, const CList<UINT, UINT>* excludedIds)
{
    m_impl.EnableVisualManagerMode(enable, FALSE, excludedIds);
}

void CLxPropertyPage::AdjustControlsLayout()
{
    m_impl.AdjustControlsLayout();
}

// Shifts the direct children by height from where they are now. Calls add up, so it belongs to
// one-time setup.
void CLxPropertyPage::MoveChildrenDown(int height)
{
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        child->SetWindowPos(nullptr, rect.left, rect.top + height, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Finishes setup once the controls exist: visual manager and backstage modes, tooltips, then what
// depends on the sheet. In a plain framework sheet the last part is skipped.
BOOL CLxPropertyPage::OnInitDialog()
{
    // The system creates the page before the framework binds it, so WM_CREATE never reaches the map.
    RunCreateStep();
    const BOOL result = CPropertyPage::OnInitDialog();
    if (IsVisualManagerMode())
        m_impl.EnableVisualManagerMode(TRUE);
    if (m_impl.m_backstageMode)
        m_impl.EnableBackstageMode();
    m_impl.UpdateToolTips();
    CLxPropertySheet* sheet = GetLibrarySheet();
    if (sheet == nullptr)
        return result;
    underCaptionStrip = sheet->captionStripHeight > 0;
    // A page under the strip is white, unless a high-contrast scheme keeps the system colours.
    if (underCaptionStrip && !HighContrast()) {
        m_impl.EnableVisualManagerMode(TRUE);
        m_impl.m_backstageWhite = TRUE;
    } else {
        m_impl.m_backstageWhite = FALSE;
    }
    const int header = sheet->pageHeaderHeight;
    if (m_impl.m_layout != nullptr) {
        CRect client;
        GetClientRect(&client);
        // The header's space is left out of the layout's minimum except in the tabbed look: a
        // client height of 300 with a header of 40 gives 260.
        CSize minimum = client.Size();
        if (sheet->look != CLxPropertySheet::LookTabs)
            minimum.cy -= header;
        m_impl.m_layout->SetMinSize(minimum);
    }
    // Makes room for the header at the top; OnEraseBkgnd uses the same limit of 1 before drawing
    // it.
    if (header > 1)
        MoveChildrenDown(header);
    return result;
}

BOOL CLxPropertyPage::OnApply()
{
    const BOOL result = CPropertyPage::OnApply();
    CLxPropertySheet* sheet = GetLibrarySheet();
    // Posted, so the buttons are restyled after the current apply handling has returned to the
    // message loop.
    if (sheet != nullptr && sheet->GetSafeHwnd() != nullptr && sheet->IsVisualManagerStyle())
        sheet->PostMessage(LXSHEET_RESTYLEBUTTONS);
    return result;
}

BOOL CLxPropertyPage::OnSetActive()
{
    CLxPropertySheet* sheet = GetLibrarySheet();
    if (sheet != nullptr)
        sheet->OnActivatePage(this);
    AdjustControlsLayout();
    return CPropertyPage::OnSetActive();
}

int CLxPropertyPage::OnCreate(LPCREATESTRUCT create)
{
    if (CPropertyPage::OnCreate(create) == -1)
        return -1;
    return RunCreateStep();
}

// Reached from both OnCreate and OnInitDialog; the flag lets the first one do the work and the
// other get 0.
int CLxPropertyPage::RunCreateStep()
{
    if (m_createStepDone)
        return 0;
    m_createStepDone = TRUE;
    CLxPropertySheet* sheet = GetLibrarySheet();
    // The page takes the same layout class as its sheet, and takes it before m_impl.OnCreate runs.
    // Without a sheet layout, none is enabled here.
    if (sheet != nullptr && sheet->m_impl.m_layout != nullptr)
        m_impl.EnableLayout(TRUE, sheet->m_impl.m_layout->GetRuntimeClass(), FALSE);
    return m_impl.OnCreate();
}

void CLxPropertyPage::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    m_impl.OnActivate(state, other);
    CPropertyPage::OnActivate(state, other, minimized);
}

BOOL CLxPropertyPage::OnNcActivate(BOOL active)
{
    m_impl.OnNcActivate(active);
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, active, 0));
}

// Paints from back to front: background, background image, page header, info tips. Returning TRUE
// tells Windows that the background is done, so it is not erased again.
BOOL CLxPropertyPage::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (IsVisualManagerMode()) {
        if (m_impl.m_backstageMode) {
            // The buffer lives in this block alone; the image, header and tips after it are drawn
            // straight to dc.
            CLxMemDC buffer(*dc, this);
            look->FillPageBackground(&buffer.GetDC(), this, client);
            // A page of a backstage sheet shows the sheet's watermark, as a backstage dialog does.
            if (!HighContrast() && CLxDialogLook::Get().IsBackstageWatermarkShown())
                LxRibbonDialogServices().DrawSheetPageWatermark(this, &buffer.GetDC());
        } else if (!look->FillDialogBackground(dc, this, client)) {
            CPropertyPage::OnEraseBkgnd(dc);
        }
    } else if (underCaptionStrip && !HighContrast()) {
        dc->FillSolidRect(&client, RGB(255, 255, 255));
    } else {
        CPropertyPage::OnEraseBkgnd(dc);
    }
    m_impl.DrawBackgroundImage(dc, client);
    CLxPropertySheet* sheet = GetLibrarySheet();
    if (headerRect.Height() > 1 && sheet != nullptr)
        sheet->OnDrawPageHeader(dc, sheet->GetPageIndex(this), headerRect);
    m_impl.DrawControlInfoTips(dc);
    return TRUE;
}

// A null brush from m_impl means it has no colour for this control, and the framework's choice
// applies.
HBRUSH CLxPropertyPage::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    if (IsVisualManagerMode() || underCaptionStrip) {
        if (HBRUSH brush = m_impl.OnCtlColor(dc, child, ctlColor))
            return brush;
    }
    return CPropertyPage::OnCtlColor(dc, child, ctlColor);
}

void CLxPropertyPage::OnDestroy()
{
    // The page object can outlive its window, so a window created later must run the create step
    // again.
    m_createStepDone = FALSE;
    m_impl.OnDestroy();
    CPropertyPage::OnDestroy();
}

// In visual manager mode nothing is drawn in the non-client area, which suppresses the system's
// border.
void CLxPropertyPage::OnNcPaint()
{
    if (!IsVisualManagerMode())
        Default();
}

// Lays the controls out again and recomputes the header strip. Layout waits until the sheet is
// initialized, as sizes may still change before that.
void CLxPropertyPage::OnSize(UINT type, int cx, int cy)
{
    CPropertyPage::OnSize(type, cx, cy);
    CLxPropertySheet* sheet = GetLibrarySheet();
    if (sheet == nullptr || sheet->initialized)
        AdjustControlsLayout();
    const CRect previous = headerRect;
    headerRect.SetRectEmpty();
    if (sheet != nullptr && sheet->pageHeaderHeight > 0) {
        GetClientRect(&headerRect);
        headerRect.bottom = headerRect.top + sheet->pageHeaderHeight;
        const int look = sheet->look;
        // In these looks the header runs on to the sheet's right edge, less its frame, instead of
        // stopping at the page's. If the sheet's right is 610 in page coordinates and the frame is
        // 8, the header ends at 602.
        if (look == CLxPropertySheet::LookOutlookBar || look == CLxPropertySheet::LookTree ||
            look == CLxPropertySheet::LookList) {
            CRect sheetRect;
            sheet->GetWindowRect(&sheetRect);
            ScreenToClient(&sheetRect);
            const int frame = ::GetSystemMetrics(sheet->m_impl.m_layout != nullptr ? SM_CXSIZEFRAME : SM_CXDLGFRAME);
            headerRect.right = sheetRect.right - frame;
        }
    }
    // Repainting is requested just for a header that exists and has changed, and posted so that it
    // happens after the sizing.
    if (!headerRect.IsRectEmpty() && headerRect != previous)
        PostMessage(LXSHEET_RESIZEWIZARDPAGE);
}

// When the sheet can be dragged by its client area, a press outside an info tip is passed on as a
// press on the sheet's title bar, which starts a move. That message carries screen coordinates,
// hence the conversion.
void CLxPropertyPage::OnLButtonDown(UINT flags, CPoint point)
{
    CLxPropertySheet* sheet = GetLibrarySheet();
    CString text, description;
    BOOL clickable = FALSE;
    if (sheet != nullptr && sheet->m_impl.m_dragClientArea &&
        m_impl.HitTestInfoTip(point, text, description, clickable) == nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        sheet->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        return;
    }
    CPropertyPage::OnLButtonDown(flags, point);
}

LRESULT CLxPropertyPage::OnRepaintHeader(WPARAM, LPARAM)
{
    // Erasing is requested because OnEraseBkgnd is where the header is drawn.
    InvalidateRect(&headerRect, TRUE);
    UpdateWindow();
    return 0;
}

LRESULT CLxPropertyPage::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (IsVisualManagerMode())
        m_impl.OnChangeVisualManager();
    return 0;
}
