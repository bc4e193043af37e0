/*
 * Runs a dialog from template creation to closing and hands much of the styling, layout and
 * placement work to m_impl. Create and DoModal may open a resource scope, which OnInitDialog
 * closes once the controls exist, before it applies the modes chosen earlier. Closing passes
 * through OnOK or OnCancel, where an attached close object is told first and backstage mode has
 * its own path. Expand resizes the window and shows or hides a registered list of controls.
 */
#include "uilib/dialogs/LxDialog.h"
#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/dialogs/DialogsLayer.h"
#include "uilib/dialogs/DialogControls.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/dialogs/DialogLook.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/controls/ControlHelpers.h"

namespace {

// It must be a variable, since ON_REGISTERED_MESSAGE stores its address in the message map.
// Windows assigns the number at run time and gives the same one to other code that registers this
// string.
const UINT g_changeLookMessage = ::RegisterWindowMessageW(L"ROVA_ZIZEVAVOZEZIDIRORUZ");

using lxctl::HighContrast;

} // namespace

// The runtime class chain goes straight to CDialog, whereas the message map chains to the template
// base, so a message without an entry here is offered to that base first.
IMPLEMENT_DYNAMIC(CLxDialog, CDialog)

BEGIN_MESSAGE_MAP(CLxDialog, CLxDlgImplHost<CDialog>)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_SIZE()
    ON_WM_NCPAINT()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_NCHITTEST()
    ON_WM_NCCALCSIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_WM_STYLECHANGED()
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnDWMCompositionChanged)
    ON_REGISTERED_MESSAGE(g_changeLookMessage, OnChangeVisualManager)
    ON_WM_SETTEXT()
    ON_MESSAGE(WM_POWERBROADCAST, OnPowerBroadcast)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_WM_THEMECHANGED()
END_MESSAGE_MAP()

CLxDialog::CLxDialog()
{
    LxEnsureDialogsLayer();
}

CLxDialog::CLxDialog(UINT templateId, CWnd* parent) : CLxDlgImplHost<CDialog>(templateId, parent)
{
    LxEnsureDialogsLayer();
}

CLxDialog::CLxDialog(LPCTSTR templateName, CWnd* parent) : CLxDlgImplHost<CDialog>(templateName, parent)
{
    LxEnsureDialogsLayer();
}

CLxDialog::~CLxDialog()
{
    // The window goes first so that its handlers still find every member.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    delete m_closeObject;
    // Still needed when OnInitDialog did not run, for example after a failed Create.
    DeleteResourceScope();
}

void CLxDialog::DeleteResourceScope()
{
    delete m_resourceScope;
    m_resourceScope = nullptr;
}

BOOL CLxDialog::IsMainWindow() const
{
    CWnd* main = AfxGetMainWnd();
    // Before creation both handles could be null and compare equal, so a null handle is ruled out.
    return main != nullptr && main->GetSafeHwnd() == GetSafeHwnd() && GetSafeHwnd() != nullptr;
}

void CLxDialog::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    m_backgroundBrush.DeleteObject();
    if (color != static_cast<COLORREF>(-1))
        m_backgroundBrush.CreateSolidBrush(color);
    if (repaint && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

// Id 0 counts as success, and a failed load leaves no image rather than the previous one. The
// placement is stored in either case.
BOOL CLxDialog::SetBackgroundImage(UINT bitmapId, int placement, BOOL repaint)
{
    CLxToolBarImages& image = m_impl.m_backgroundImage;
    image.Clear();
    BOOL result = TRUE;
    if (bitmapId != 0) {
        image.SetMapTo3DColors(FALSE);
        result = image.LoadById(bitmapId);
        if (result)
            image.SetSingleImage(FALSE);
        else
            image.Clear();
    }
    m_impl.m_backgroundPlacement = placement;
    if (repaint && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return result;
}

void CLxDialog::EnableVisualManagerMode(BOOL enable, BOOL frameMode, const CList<UINT, UINT>* excludedIds)
{
    m_impl.EnableVisualManagerMode(enable, enable && frameMode, excludedIds);
    if (enable && frameMode)
        m_impl.OnChangeVisualManager();
}

BOOL CLxDialog::EnableLayout(BOOL enable, CRuntimeClass* layoutClass, BOOL showGrip)
{
    return m_impl.EnableLayout(enable, layoutClass, showGrip);
}

void CLxDialog::SetClosePopupDialog(CLxClosePopupDialogImpl* closeObject)
{
    delete m_closeObject;
    m_closeObject = closeObject;
    m_closeObjectNotified = FALSE;
}

void CLxDialog::AdjustControlsLayout()
{
    m_impl.AdjustControlsLayout();
}

void CLxDialog::SetLayoutRTL(BOOL rtl)
{
    if (!IsMainWindow())
        return;
    g_globalUiData.isRTL = rtl;
    CLxToolBarImages::SetMirrorImages(rtl);
}

BOOL CLxDialog::ApplyWindowPlacement(WINDOWPLACEMENT& placement)
{
    return m_impl.SetPlacement(placement);
}

void CLxDialog::OnDrawBackstageWatermark(CDC* dc, const CRect& rect)
{
    if (HighContrast() || !CLxDialogLook::Get().IsBackstageWatermarkShown())
        return;
    LxRibbonDialogServices().DrawBackstageWatermark(this, dc, rect);
}

void CLxDialog::SetActivePopupMenu(CLxPopupMenu* menu)
{
    m_impl.SetActiveMenu(menu);
}

BOOL CLxDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    if (m_usesLibraryResources && m_resourceScope == nullptr)
        m_resourceScope = new CLxLocalResource;
    return CDialog::Create(templateName, parent);
}

BOOL CLxDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

INT_PTR CLxDialog::DoModal()
{
    if (m_usesLibraryResources && m_resourceScope == nullptr)
        m_resourceScope = new CLxLocalResource;
    const INT_PTR result = CDialog::DoModal();
    // Finds nothing to free when OnInitDialog has already ended the scope; it matters when the
    // dialog could not be created.
    DeleteResourceScope();
    return result;
}

BOOL CLxDialog::OnInitDialog()
{
    // The resource scope lasts until the template's controls exist. The framework calls nothing between creating
    // them and WM_INITDIALOG, so the scope ends here, first; a derived OnInitDialog that works before calling
    // this one still runs inside it.
    DeleteResourceScope();
    CLxPopupMenu* menu = GetActivePopupMenu();
    if (menu != nullptr && LxToolbarDialogServices().MenuIsFloaty(menu))
        ClosePopupMenu(menu);
    if (IsMainWindow()) {
        g_globalUiData.isRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        CLxToolBarImages::SetMirrorImages(g_globalUiData.isRTL);
    }
    // WM_CANCELMODE makes the window that holds the capture end its drag or tracking, so that
    // mouse input can reach the new dialog.
    if (m_cancelCaptureOnInit) {
        if (HWND capture = ::GetCapture())
            ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
    }
    CDialog::OnInitDialog();
    const DWORD style = GetStyle();
    m_impl.m_hadBorder = (style & WS_BORDER) != 0;
    // WS_CAPTION is 0x00C00000, two bits that include WS_BORDER, 0x00800000; a plain non-zero test
    // would take a window with just a border for one with a caption.
    m_impl.m_hasCaption = (style & WS_CAPTION) == WS_CAPTION;
    // Modes chosen before the window existed, such as in a derived constructor, are applied again
    // now that there is a handle to work on.
    if (m_impl.m_visualManagerMode)
        m_impl.EnableVisualManagerMode(TRUE, m_impl.m_frameMode, nullptr);
    if (m_impl.HasAeroMargins())
        m_impl.EnableAero(m_impl.m_aeroMargins);
    if (m_impl.m_backstageMode)
        m_impl.EnableBackstageMode();
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so the frame is recomputed for the
    // owner-drawn caption.
    if (m_impl.IsOwnerDrawCaption() && (!m_impl.m_hadBorder || !m_impl.m_hasCaption))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_impl.UpdateToolTips();
    return TRUE;
}

void CLxDialog::NotifyCloseObject(BOOL accepted)
{
    // The flag is set before the call, so if the close object ends the dialog through OnOK or
    // OnCancel, that second pass takes the normal path instead of notifying again.
    m_closeObjectNotified = TRUE;
    m_closeObject->OnClosePopupDialog(nullptr, accepted, 0);
}

void CLxDialog::OnOK()
{
    if (m_closeObject != nullptr && !m_closeObjectNotified) {
        NotifyCloseObject(TRUE);
        return;
    }
    if (!m_impl.m_backstageMode)
        CDialog::OnOK();
}

void CLxDialog::OnCancel()
{
    if (m_impl.m_toolTip != nullptr && m_impl.m_toolTip->GetSafeHwnd() != nullptr)
        m_impl.m_toolTip->Pop();
    if (m_closeObject != nullptr && !m_closeObjectNotified) {
        NotifyCloseObject(FALSE);
        return;
    }
    if (m_impl.m_backstageMode) {
        // A backstage dialog does not end itself; its parent is asked to close.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CLOSE);
        return;
    }
    CDialog::OnCancel();
}

BOOL CLxDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu command arrives with lParam 0 and a high word of 0, which equals BN_CLICKED; without
    // the null test it would match in a dialog that has no expand button.
    if (m_expandButton != nullptr && reinterpret_cast<HWND>(lParam) == m_expandButton
        && HIWORD(wParam) == BN_CLICKED) {
        Expand(!m_expanded);
        return TRUE;
    }
    return CLxDlgImplHost<CDialog>::OnCommand(wParam, lParam);
}

// FALSE means that there is nothing to expand; asking for the present state returns TRUE without
// calling the hooks.
BOOL CLxDialog::Expand(BOOL expand)
{
    if (m_expandableControls.IsEmpty() || m_expandHeight < 1)
        return FALSE;
    if (expand == m_expanded)
        return TRUE;
    OnBeforeExpandCollapse();
    CRect window;
    GetWindowRect(&window);
    // With m_expandHeight 120, a 300-pixel window collapses to 180 and expands back to 300.
    const int height = window.Height() + (expand ? m_expandHeight : -m_expandHeight);
    SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (POSITION pos = m_expandableControls.GetHeadPosition(); pos != nullptr;) {
        HWND control = m_expandableControls.GetNext(pos);
        // Focus moves to the button before the control is hidden; a hidden control would otherwise
        // keep the keyboard input.
        if (!expand && ::GetFocus() == control && m_expandButton != nullptr)
            ::SetFocus(m_expandButton);
        ::ShowWindow(control, expand ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    m_expanded = expand;
    if (m_expandButton != nullptr) {
        ::SendMessageW(m_expandButton, BM_SETCHECK, m_expanded, 0);
        const CString& text = m_expanded ? m_expandedText : m_collapsedText;
        if (!text.IsEmpty()) {
            ::SetWindowTextW(m_expandButton, text);
            // FromHandlePermanent finds an object already attached to the button.
            // m_expandButtonObject subclasses the button just when there is none, and later calls
            // then find that object here.
            CWnd* button = CWnd::FromHandlePermanent(m_expandButton);
            if (button == nullptr && m_expandButtonObject.SubclassWindow(m_expandButton))
                button = &m_expandButtonObject;
            LxDialogControls::SizeButtonToContent(button);
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    OnAfterExpandCollapse();
    return TRUE;
}
