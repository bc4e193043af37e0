// CLxDockingControlBar: creation, lifecycle, showing, docking at frame edges and beside panes, dragging and
// the saved record.
#include "framework/Pch.h"
#include "uilib/docking/DockingControlBar.h"

#include "framework/Archive.h"
#include "framework/MDIFrameWnd.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/BarContainer.h"
#include "uilib/docking/BarContainerManager.h"
#include "uilib/docking/BaseTabbedBar.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DockManager.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/DockingTargets.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/MultiMiniFrameWnd.h"
#include "uilib/docking/PaneTabWindow.h"
#include "uilib/docking/Slider.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

// Moves a pane between its possible holders: a slider at a frame edge, a mini frame, a tab window,
// an auto-hide strip or an MDI child frame. Many methods first find the present holder and branch
// on it, and a pane leaves the old holder before it enters the next. A docked pane names its
// slider by window handle, while the recent dock info keeps the places it may return to. A drag
// starts as a pending flag set by the press; a later move floats the pane, FindDockTarget looks
// for a target under the cursor, and PerformDockToPane docks it.
IMPLEMENT_SERIAL(CLxDockingControlBar, CLxControlBar, VERSIONABLE_SCHEMA | 2)

int CLxDockingControlBar::autoHideDelay = 700;
int CLxDockingControlBar::slideInterval = 1;
int CLxDockingControlBar::slideStepCount = 12;
int CLxDockingControlBar::scrollInterval = 50;
int CLxDockingControlBar::captionVerticalMargin = 2;
int CLxDockingControlBar::captionButtonsMargin = 2;
BOOL CLxDockingControlBar::hideDisabledButtons = TRUE;
BOOL CLxDockingControlBar::animationDisabled = FALSE;
// Copied into m_slideMode by the constructor, so a change reaches panes constructed afterwards and
// not those that exist already.
int CLxDockingControlBar::defaultSlideMode = 1;
// Decides what hiding a pinned pane means: when set, ShowControlBar also shows or hides the pane's
// button on the auto-hide strip, and IsVisible reports the strip's visibility.
BOOL CLxDockingControlBar::hideInAutoHideMode = FALSE;
BOOL CLxDockingControlBar::restoreSizeOnShow = FALSE;

// Chooses where a pane torn off by the mouse appears: around its present window when set,
// otherwise at its last floating rectangle.
BOOL g_floatInPlace = TRUE;
BOOL g_showPaneMenuButton = FALSE;
const UINT LXM_ON_PRESS_CLOSE_BUTTON = ::RegisterWindowMessage(L"LXM_ON_PRESS_CLOSE_BUTTON");

namespace {

constexpr UINT kRedrawFrameMessage = 2025;
// CreatePaneEx takes either of these bits as a request for a caption and removes both before the
// window is created, because the pane paints its caption itself.
constexpr DWORD kGripperBits = 0xC00000;
constexpr DWORD kFloatMulti = 0x40;
// floatReady before the first move of a drag has tested the cursor.
constexpr BYTE kFloatReadyUnknown = 0xFF;

// ON_REGISTERED_MESSAGE stores the address of a UINT variable, not its value, so the message
// number needs a variable that lives as long as the message map.
const UINT paneLookChangedMessage = CLxVisualManager::ChangeMessage();

// The high bit of the key state means that the key is down; the low bit is a toggle and must be
// masked out, or a released key could still read as held.
BOOL CtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CLxDockingControlBar, CLxControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(paneLookChangedMessage, OnChangeLook)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, OnCaptionToolTipText)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kRedrawFrameMessage, OnRedrawFrame)
END_MESSAGE_MAP()

CLxDockingControlBar::CLxDockingControlBar() : m_slideMode(defaultSlideMode)
{
    // One button object is made for each hit code in the range, so the scroll codes have to stay
    // consecutive. The list owns the buttons and the destructor deletes them.
    for (UINT code = kHitScrollUpButton; code <= kHitScrollRightButton; ++code)
        m_scrollButtons.AddTail(new CLxDockingBarScrollButton(code));
    // FromName looks the class up at run time and gives null when no such class is registered.
    // CreatePaneEx may replace this choice according to tabbedStyle.
    m_tabbedControlBarClass = CRuntimeClass::FromName("CLxTabbedControlBar");
}

CLxDockingControlBar::~CLxDockingControlBar()
{
    // OnDestroy makes the same call when the window goes, so the removal has to tolerate running a
    // second time here.
    RemoveCaptionButtons();
    while (!m_scrollButtons.IsEmpty())
        delete m_scrollButtons.RemoveHead();
}

BOOL CLxDockingControlBar::CreatePaneWithSize(LPCTSTR caption, CWnd* parent, CSize size, BOOL hasCaption, UINT id,
                                              DWORD style, DWORD tabbedStyle, DWORD barStyle, CCreateContext* context)
{
    // The size becomes a rectangle at the origin: a size of 200 by 150 is passed on as (0, 0, 200,
    // 150).
    return CreatePaneEx(0, caption, parent, CRect(0, 0, size.cx, size.cy), hasCaption, id, style, tabbedStyle, barStyle,
                        context);
}

BOOL CLxDockingControlBar::CreatePaneAtRect(LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasCaption, UINT id,
                                            DWORD style, DWORD tabbedStyle, DWORD barStyle, CCreateContext* context)
{
    return CreatePaneEx(0, caption, parent, rect, hasCaption, id, style, tabbedStyle, barStyle, context);
}

// Settles the mini frame class, the tabbed bar class and the caption request before creating the
// window, since creation runs OnCreate. Alignment, caption, restored rectangle and text follow
// once there is a window to apply them to. FALSE means that the control bar could not be created;
// none of the later steps has run then.
BOOL CLxDockingControlBar::CreatePaneEx(DWORD exStyle, LPCTSTR caption, CWnd* parent, const RECT& rect, BOOL hasCaption,
                                        UINT id, DWORD style, DWORD tabbedStyle, DWORD barStyle,
                                        CCreateContext* context)
{
    // The multi-float style: a floating pane can share its mini frame with other panes.
    if (style & 0x40)
        miniFrameClass = RUNTIME_CLASS(CLxMultiMiniFrameWnd);
    // Bit 0x40 wins over 0x20: a tabbedStyle of 0x60 ends in this branch. If the outlook class is
    // not registered, the class set by the constructor stays.
    if (tabbedStyle & 0x40) {
        if (CRuntimeClass* outlook = CRuntimeClass::FromName("CLxOutlookBar"))
            m_tabbedControlBarClass = outlook;
    } else if (tabbedStyle & 0x20) {
        m_tabbedControlBarClass = CRuntimeClass::FromName("CLxTabbedControlBar");
    }
    // Style bits and parameter are brought into line: a pane created with hasCaption FALSE but
    // with a gripper bit in its style still gets a gripper and a caption.
    if ((style & kGripperBits) || hasCaption) {
        m_hasGripper = TRUE;
        hasCaption = TRUE;
        style &= ~kGripperBits;
    }
    if (!CreateControlBarEx(exStyle, nullptr, style, rect, parent, id, barStyle, context))
        return FALSE;
    m_restoredRect = rect;
    SetCurrentAlignment(style & kBarAlignAny);
    ShowCaption(hasCaption);
    // A pane with a dialog size restores to that size plus its caption. For a rectangle at (10,
    // 20), a dialog of 200 by 150 and a caption height of 18, m_restoredRect becomes (10, 20, 210,
    // 188). A size of zero in both directions leaves the given rectangle.
    const CSize dialog = GetDialogSize();
    if (dialog.cx != 0 || dialog.cy != 0) {
        const CSize size(dialog.cx, dialog.cy + GetCaptionHeight());
        m_restoredRect = CRect(m_restoredRect.TopLeft(), size);
    }
    // The window was created without a name, so the text arrives as WM_SETTEXT and passes through
    // OnSetText, which also brings the caption area up to date.
    if (caption != nullptr)
        SetWindowText(caption);
    return TRUE;
}

int CLxDockingControlBar::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CLxControlBar::OnCreate(createStruct) == -1)
        return -1;
    CreateCaptionButtons();
    CreateCaptionToolTips();
    return 0;
}

// Takes the pane out of whatever holds it while its window handle is still valid. The strip's
// button goes before m_autoHideBar is cleared, and the base class comes last because the steps
// before it still ask for parent, mini frame and dock manager.
void CLxDockingControlBar::OnDestroy()
{
    RemoveCaptionButtons();
    if (m_autoHideConditionTimerId != 0)
        KillTimer(m_autoHideConditionTimerId);
    if (m_slideTimerId != 0)
        KillTimer(m_slideTimerId);
    m_autoHideConditionTimerId = m_slideTimerId = 0;
    // The strip may have lost its window already when the whole frame is closing, so its handle is
    // tested as well as the pointer.
    if (m_pinState && m_autoHideBar != nullptr && m_autoHideBar->GetSafeHwnd() != nullptr)
        m_autoHideBar->RemovePaneButton(this);
    m_autoHideBar = nullptr;
    m_autoHideButton = nullptr;
    // Only taken out of the mini frame, not given another parent: a window moved elsewhere during its WM_DESTROY
    // would leave the tree being destroyed and outlive its mini frame.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockControlBar(TRUE);
    if (IsTabbedDocument()) {
        if (CLxDockManager* manager = GetDockManager())
            manager->RemoveTabbedDocumentBar(this);
        // The child frame made for a tabbed document would stay behind empty, so it is closed too.
        // The message is posted, not sent, so that the frame closes after this window has finished
        // its own WM_DESTROY.
        CWnd* parent = GetParent();
        if (parent != nullptr && parent != GetDockSiteFrame())
            parent->PostMessage(WM_CLOSE);
    }
    DestroyCaptionToolTips();
    CLxControlBar::OnDestroy();
}

void CLxDockingControlBar::OnPaint()
{
    // The client area belongs to the child windows; the caption is painted in the non-client area.
    CPaintDC dc(this);
}

// Both arguments are ignored: the pane asks for the size its window has now.
CSize CLxDockingControlBar::CalcStretchSize(BOOL, BOOL)
{
    CRect window;
    GetWindowRect(window);
    return window.Size();
}

// Looking the handle up in the permanent map gives null once the slider's window is gone, so a
// slider destroyed in the meantime reads as no slider instead of as a dangling pointer.
CLxSlider* CLxDockingControlBar::GetDefaultSlider() const
{
    return DYNAMIC_DOWNCAST(CLxSlider, CWnd::FromHandlePermanent(m_defaultSliderHandle));
}

// Changing the slider here also removes the pane from the one it named. DockToFrameWindow and
// DockNextToPane undock first and then write m_defaultSliderHandle directly, because nothing is
// left to remove by then.
void CLxDockingControlBar::SetDefaultSlider(HWND slider)
{
    if (slider == m_defaultSliderHandle)
        return;
    // The slider that holds the pane takes it out while the pane still names it.
    if (CLxSlider* current = GetDefaultSlider())
        current->RemoveControlBar(this);
    m_defaultSliderHandle = slider;
}

void CLxDockingControlBar::ClearDefaultSlider()
{
    if (m_defaultSliderHandle != nullptr)
        SetDefaultSlider(nullptr);
}

CWnd* CLxDockingControlBar::DockSiteWindow() const
{
    CFrameWnd* site = GetDockSiteFrame();
    return site != nullptr ? static_cast<CWnd*>(site) : GetParent();
}

// A plain pane has no tabs. Empty rectangles contain no point and have no height, so
// GetDockingStatus can use them without a special case.
void CLxDockingControlBar::GetTabArea(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
}

BOOL CLxDockingControlBar::CanAcceptMiniFrame(CLxMiniFrameWnd* miniFrame) const
{
    // The mini frame answers: a frame of several panes asks each of them.
    return miniFrame != nullptr && miniFrame->CanAcceptBarHere(const_cast<CLxDockingControlBar*>(this));
}

// A pane without a mini frame counts as docked, whatever else holds it. In a multi-pane frame the
// number of visible panes decides: with two showing they are docked to each other and the answer
// is TRUE, with exactly one showing that pane floats and the answer is FALSE.
BOOL CLxDockingControlBar::IsDocked() const
{
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    if (miniFrame == nullptr)
        return TRUE;
    if (miniFrame->IsMultiPaneFrame())
        return miniFrame->GetVisibleBarCount() != 1;
    return FALSE;
}

// A pinned pane reports FALSE even while it is slid out, unless hideInAutoHideMode is set; then it
// counts as visible as long as its strip is.
BOOL CLxDockingControlBar::IsVisible() const
{
    if (!m_pinState)
        return CLxControlBar::IsVisible();
    if (!hideInAutoHideMode)
        return FALSE;
    return m_autoHideBar != nullptr && m_autoHideBar->GetSafeHwnd() != nullptr && m_autoHideBar->IsVisible();
}

// Refuses null, the pane itself and bars that are not docking panes. A pane alone in a single-pane
// mini frame refuses too, while one in a multi-pane frame accepts even when it is the only pane
// showing, for which IsDocked alone would answer FALSE.
BOOL CLxDockingControlBar::CanAcceptBar(const CLxBaseControlBar* bar) const
{
    return bar != nullptr && bar != this && bar->IsKindOf(RUNTIME_CLASS(CLxDockingControlBar)) &&
           (IsDocked() || IsInMultiMiniFrame());
}

BOOL CLxDockingControlBar::IsInMultiMiniFrame() const
{
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    return miniFrame != nullptr && miniFrame->IsMultiPaneFrame();
}

void CLxDockingControlBar::GetAutoHideGroupValues(int& first, int& last, int& linked) const
{
    if (m_autoHideBar != nullptr) {
        m_autoHideBar->GetGroupValues(first, last, linked);
        return;
    }
    first = last = linked = 1;
}

void CLxDockingControlBar::GetPaneInfo(CString& title, CString& description, HICON& icon, BOOL& flag)
{
    GetWindowText(title);
    description.Empty();
    icon = GetBarIcon(FALSE);
    flag = FALSE;
}

// The holder decides how showing works, and the order of the tests matters: a pinned pane goes
// through its strip, a tabbed document through its child frame, and only then are slider and mini
// frame considered. The delay flag leaves the dock site's layout to the caller, who can show
// several panes and lay out once.
void CLxDockingControlBar::ShowControlBar(BOOL show, BOOL delay, BOOL activate)
{
    if (m_hWnd == nullptr)
        return;
    if (m_pinState) {
        // The button slides the pane, so that its strip also becomes (or stops being) the active one of its group.
        const auto slide = [this](BOOL out) {
            if (m_autoHideButton != nullptr)
                m_autoHideButton->ShowPane(out);
            else
                ShowAutoHidden(out, TRUE);
        };
        // Hiding first slides the pane in, if it is out, and then hides its button; showing brings
        // back the button but does not slide the pane out.
        if (hideInAutoHideMode) {
            if (!show && (GetStyle() & WS_VISIBLE))
                slide(FALSE);
            if (m_autoHideBar != nullptr)
                m_autoHideBar->ShowPaneButton(this, show);
            return;
        }
        if (!(GetStyle() & WS_VISIBLE))
            slide(TRUE);
        if (show && activate) {
            SetFocus();
            // The state is set at once instead of waiting for UpdateCommandUI; the test keeps
            // OnActiveStateChanged from running when nothing changed.
            if (!m_active) {
                m_active = TRUE;
                OnActiveStateChanged();
            }
        }
        return;
    }
    if (IsTabbedDocument()) {
        // A pane shown as a document is shown in a child frame of its own; closing that frame hides it. A pane still
        // in its frame is not converted again: that would move it to a new frame and leave the old one empty.
        CWnd* parent = GetParent();
        const BOOL inChildFrame = parent != nullptr && parent != GetDockSiteFrame();
        if (show) {
            if (!inChildFrame)
                ConvertToTabbedDocument(TRUE);
            ShowWindow(SW_SHOW);
        } else if (inChildFrame) {
            parent->SendMessage(WM_CLOSE);
        }
        return;
    }
    CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
    CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
    CLxSlider* slider = GetDefaultSlider();
    if (slider == nullptr) {
        CLxControlBar::ShowControlBar(show, delay, activate);
        if (miniFrame != nullptr) {
            // A multi-pane frame re-lays out its other panes around the one shown or hidden.
            miniFrame->OnShowPane(this, show);
            miniFrame->OnBarLayoutChanged();
        }
        if (tabbed != nullptr && delay)
            tabbed->RecalcPlacement();
    } else {
        // Shown without activation, so that making a pane visible does not take the activation
        // from the window the user works in.
        ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (show) {
            // The flag holds just for the AdjustToDockRect call, which reads it when the slider's
            // root area comes back empty. A pane leaving auto-hide is excluded.
            m_restoreSize = restoreSizeOnShow && !m_leavingAutoHide;
            AdjustToDockRect(slider);
            m_restoreSize = FALSE;
        }
        if (miniFrame != nullptr) {
            miniFrame->OnShowPane(this, show);
            miniFrame->OnBarLayoutChanged();
        } else {
            // Each showing raises the share by one up to a ceiling of 50: 49 becomes 50, 50 stays,
            // and a larger value such as 80 is brought down to 50.
            if (show)
                m_lastPercent = m_lastPercent >= 50 ? 50 : m_lastPercent + 1;
            slider->OnShowControlBar(this, show);
        }
        if (!delay)
            AdjustDockSiteLayout(nullptr);
    }
    // The tab is selected last, when the pane itself has been shown. A pane that is not found in
    // the tab window gives -1 and no tab is touched.
    if (tabbed != nullptr && show && activate) {
        CLxPaneTabWindow* tabs = tabbed->GetTabWnd();
        const int index = tabs != nullptr ? tabs->FindTabByHwnd(GetSafeHwnd()) : -1;
        if (index >= 0)
            tabs->SetActiveTab(index);
    }
}

// The active state is derived here by asking who has the focus, the pane or a window nested in it.
// The caption is repainted only when the answer differs from m_active, which keeps these frequent
// updates from flickering.
void CLxDockingControlBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CLxControlBar::UpdateCommandUI(target, disableIfNoHandler);
    CWnd* focus = GetFocus();
    const BOOL active = focus != nullptr && (focus == this || IsChild(focus));
    if (active == m_active)
        return;
    m_active = active;
    OnActiveStateChanged();
    SendMessage(WM_NCPAINT);
}

// Returning TRUE swallows the Esc key, so the control with the focus does not also act on it. Esc
// with no drag under way falls through to the base class.
BOOL CLxDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    RelayToCaptionToolTip(pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Esc cancels a drag of this pane, of the tabbed pane that holds it or of its mini frame.
        if ((GetDockingMode() & DockingModeOutline) && m_floatPending) {
            // Posted rather than sent, so the drag is torn down after this message has been dealt
            // with and not in the middle of it.
            PostMessage(WM_CANCELMODE);
            return TRUE;
        }
        if (CLxBaseTabbedBar* tabbed = GetParentTabbedBar()) {
            CLxMiniFrameWnd* tabbedFrame = tabbed->GetParentMiniFrame();
            if (tabbed->m_floatPending || (tabbedFrame != nullptr && tabbedFrame->IsInDragMode())) {
                // A floating tabbed pane is dragged by its mini frame, so the frame gets the
                // cancel; without a frame the tabbed pane itself does.
                CWnd* target = tabbedFrame != nullptr ? static_cast<CWnd*>(tabbedFrame) : tabbed;
                target->PostMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
        // In smart docking the mini frame runs the drag. Its holding the capture, together with
        // active markers, tells a drag in progress from a pane that merely floats.
        if (GetDockingMode() & DockingModeSmart) {
            CLxDockManager* manager = GetDockManager();
            CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
            if (manager != nullptr && miniFrame != nullptr && manager->IsSmartDockingActive() &&
                ::GetCapture() == miniFrame->GetSafeHwnd()) {
                miniFrame->PostMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
    }
    return CLxControlBar::PreTranslateMessage(pMsg);
}

// The window stores the text first, since the caption redrawn below is built from it. Then the
// place that displays the text is refreshed: the mini frame, the auto-hide strip or the pane's own
// caption.
LRESULT CLxDockingControlBar::OnSetText(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    if (m_tabLabel.IsEmpty() && lParam != 0) {
        // A tab without a fixed label follows the window text.
        CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
        CLxPaneTabWindow* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
        const int index = tabs != nullptr ? tabs->FindTabByHwnd(GetSafeHwnd()) : -1;
        const CString text = reinterpret_cast<LPCTSTR>(lParam);
        CString label;
        // The label is compared first, so setting the same text again does not disturb the tab
        // strip.
        if (index >= 0 && tabs->GetTabLabel(index, label) && label != text)
            tabs->SetTabLabel(index, text);
    }
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else if (m_pinState) {
        if (m_autoHideBar != nullptr && m_autoHideBar->GetSafeHwnd() != nullptr)
            m_autoHideBar->RedrawWindow();
        ReframePane();
        AdjustDockSiteLayout(nullptr);
    } else {
        ReframePane();
    }
    return result;
}

void CLxDockingControlBar::OnSetFocus(CWnd* oldWindow)
{
    CLxControlBar::OnSetFocus(oldWindow);
    if (auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, GetParentMiniFrame()))
        multi->lastFocusedPaneHandle = GetSafeHwnd();
}

// Moves and resizes nothing: SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, so that a
// changed caption takes its space from the client area.
void CLxDockingControlBar::ReframePane()
{
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// ---- Docking ----

void CLxDockingControlBar::DrawDragFrame(LPCRECT newRect, LPCRECT oldRect)
{
    CWnd* desktop = CWnd::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE lets the frame be drawn while LockWindowUpdate holds back ordinary
    // painting; the device context comes from the cache and must be released on the same window.
    CDC* dc = desktop->GetDCEx(nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (dc == nullptr)
        return;
    DrawDragFrameOn(*dc, newRect, oldRect);
    desktop->ReleaseDC(dc);
}

void CLxDockingControlBar::DrawDragFrameOn(CDC& dc, LPCRECT newRect, LPCRECT oldRect)
{
    // DrawDragRect erases the old frame by inverting it a second time. An empty new rectangle
    // therefore just erases, and a null old one just draws, so the caller has to pass exactly the
    // rectangle it drew last.
    const CRect none;
    dc.DrawDragRect(newRect != nullptr ? newRect : &none, CSize(1, 1), oldRect, CSize(1, 1));
}

void CLxDockingControlBar::LeaveHolderFor(CWnd* frame, int method)
{
    // The mini frame, or any other window that holds the pane, gives it to the frame. A pane the frame holds already
    // has nothing to leave; without a frame the pane keeps its parent rather than become a window of its own.
    if (GetParentMiniFrame() != nullptr || (frame != nullptr && GetParent() != frame))
        DetachFromMiniFrame(frame, method);
}

// Returns a slider with a live window, or null. The slider is tied to one edge: left and right get
// style 2, the other alignments style 1.
CLxSlider* CLxDockingControlBar::CreateDefaultSlider(DWORD alignment, CWnd* frame, CRuntimeClass* sliderClass)
{
    const CRect rect(0, 0, g_sliderThickness, g_sliderThickness);
    const DWORD style = (alignment & (kBarAlignLeft | kBarAlignRight)) ? 2 : 1;
    // The class given by the caller comes first, then the global one, and a plain CLxSlider when
    // neither is set.
    CRuntimeClass* type = sliderClass != nullptr ? sliderClass : g_sliderClass;
    CObject* object = type != nullptr ? type->CreateObject() : new CLxSlider;
    CLxSlider* slider = DYNAMIC_DOWNCAST(CLxSlider, object);
    // Reached when CreateObject failed or made something that is no slider; the object is deleted
    // through its CObject pointer, for which null is harmless.
    if (slider == nullptr) {
        delete object;
        return nullptr;
    }
    slider->InitSlider(TRUE, frame);
    if (frame == nullptr || !slider->CreateEx(0, style | WS_VISIBLE, rect, frame, static_cast<UINT>(-1))) {
        if (slider->GetSafeHwnd() == nullptr)
            delete slider;
        return nullptr;
    }
    slider->SetCurrentAlignment(alignment);
    return slider;
}

// Gives the pane a new slider of its own at a frame edge. The old holder and old slider are left
// first, then the slider is made, the pane's size is limited, and the pane enters the slider
// before both are listed with the dock manager. On failure the pane is shown again, because a
// caller such as PerformDockToPane may have hidden it.
BOOL CLxDockingControlBar::DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CLxBaseControlBar*, int,
                                             BOOL outerEdge)
{
    alignment &= kBarAlignAny;
    CFrameWnd* frame = GetDockSiteFrame();
    // Only one window holds the update lock: one already held elsewhere is left alone.
    const BOOL locked = LockWindowUpdate();
    LeaveHolderFor(frame, DockMethodUnknown);
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(TRUE);
    CLxSlider* slider = CreateDefaultSlider(alignment, frame, nullptr);
    if (slider == nullptr) {
        ShowWindow(SW_SHOW);
        if (locked)
            UnlockWindowUpdate();
        return FALSE;
    }
    m_defaultSliderHandle = slider->GetSafeHwnd();
    CRect window;
    GetWindowRect(window);
    CRect limited = window;
    const CSize minimum = GetMinSize();
    // The size is raised to the minimum before the manager may cut it: a window 100 wide with a
    // minimum of 150 is first widened to 150, and LimitDockedRect has the last word.
    limited.right = std::max(limited.right, limited.left + minimum.cx);
    limited.bottom = std::max(limited.bottom, limited.top + minimum.cy);
    CLxDockManager* manager = GetDockManager();
    const BOOL cut = manager != nullptr && manager->LimitDockedRect(limited, alignment);
    if (cut || limited.Size() != window.Size())
        SetWindowPos(nullptr, 0, 0, limited.Width(), limited.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    slider->AddControlBar(this);
    // The slider follows its pane in the list, so that a saved layout names each slider before its panes. At the
    // outer edge the pane goes before the first movable bar: bars that never move (the ribbon, the status bar, the
    // dock bars and auto-hide strips) keep their strips across the frame.
    if (outerEdge && manager != nullptr)
        manager->AddControlBar(this, FALSE, FALSE, TRUE);
    else
        CLxBaseControlBar::AddControlBar(this);
    CLxBaseControlBar::InsertControlBar(slider, this, TRUE);
    SetCurrentAlignment(alignment);
    slider->SetCurrentAlignment(alignment);
    // Remembered so that a later double click or restore can dock the pane at the same edge if its
    // slider no longer exists.
    GetRecentDockInfo().recentAlignment = alignment;
    ShowCaption(TRUE);
    // A given rectangle contributes its size alone, and that overrides the limited size set above;
    // the layout decides the position.
    if (rect != nullptr) {
        const CRect size(*rect);
        SetWindowPos(nullptr, 0, 0, size.Width(), size.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // Released before the layout runs, so that the panes can paint at their new places.
    if (locked)
        UnlockWindowUpdate();
    AdjustDockSiteLayout(nullptr);
    OnAfterDock(nullptr, nullptr, 0);
    return TRUE;
}

// Needs a target that sits in a slider; otherwise the pane is shown and FALSE returned before it
// has left its present holder. The pane joins the target's slider instead of getting one of its
// own.
BOOL CLxDockingControlBar::DockNextToPane(CLxDockingControlBar* target, DWORD alignment, LPCRECT)
{
    CLxSlider* slider = target != nullptr ? target->GetDefaultSlider() : nullptr;
    if (slider == nullptr) {
        ShowWindow(SW_SHOW);
        return FALSE;
    }
    if (GetDefaultSlider() != nullptr)
        UndockControlBar(TRUE);
    LeaveHolderFor(GetDockSiteFrame(), DockMethodUnknown);
    // The alignment says on which side of the target the pane goes. The pane's own alignment is
    // taken below from the slider, since that is the frame edge both share.
    if (!slider->InsertControlBar(this, target, alignment))
        return FALSE;
    // Listed right after the target, ahead of the slider that holds both.
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, nullptr);
    CLxBaseControlBar::InsertControlBar(this, target, TRUE);
    m_defaultSliderHandle = slider->GetSafeHwnd();
    SetCurrentAlignment(slider->GetCurrentAlignment());
    ShowCaption(TRUE);
    ReframePane();
    AdjustDockSiteLayout(nullptr);
    OnAfterDock(nullptr, nullptr, 0);
    return TRUE;
}

// Takes over a whole group of panes into this pane's slider. Each is listed, given the slider's
// handle and the edge alignment, and then the group's container manager is added beside this pane
// in one step, which keeps the arrangement within the group.
BOOL CLxDockingControlBar::CollectSliderPanes(CLxBarContainerManager* manager, DWORD alignment)
{
    CLxSlider* slider = GetDefaultSlider();
    if (slider == nullptr || manager == nullptr)
        return FALSE;
    const CObList& bars = manager->GetControlBarList();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxDockingControlBar*>(bars.GetNext(pos));
        CLxBaseControlBar::InsertControlBar(bar, this, TRUE);
        bar->m_defaultSliderHandle = m_defaultSliderHandle;
        bar->SetCurrentAlignment(GetCurrentAlignment());
    }
    return slider->AddContainerManagerToBar(this, manager, alignment);
}

// A null dock bar is an ordinary case here: it means docking at a frame edge or beside a pane, as
// when FindDockTarget finds an edge without a pane.
BOOL CLxDockingControlBar::PerformDock(CLxDockBar* dockBar, LPCRECT rect, int method)
{
    if (dockBar != nullptr)
        return CLxControlBar::PerformDock(dockBar, rect, method);
    return PerformDockToPane(nullptr, rect, method);
}

// The method selects the source of the place. A double click or a restore uses the recent dock
// info, a mouse or outline drag uses the cursor, and otherwise a target and a rectangle must both
// be given. Docking by rectangle without one, or onto a pane that refuses, changes nothing and
// returns FALSE.
BOOL CLxDockingControlBar::PerformDockToPane(CLxDockingControlBar* target, LPCRECT rect, int method)
{
    if ((target != nullptr && target != this && !target->CanAcceptBar(this)) ||
        (method == DockMethodRect && rect == nullptr))
        return FALSE;
    m_floatPending = 0;
    CLxRecentDockInfo& info = GetRecentDockInfo();
    if (method == DockMethodDoubleClick || method == DockMethodRestore) {
        CLxBarContainer* tabContainer = info.GetRecentTabContainer(TRUE);
        // Hidden while it changes parent and place, so it does not flash at intermediate
        // positions; each way on has to show it again.
        ShowWindow(SW_HIDE);
        LeaveHolderFor(GetDockSiteFrame(), method);
        SetCurrentAlignment(info.recentAlignment);
        // A pane that was a tab goes back into the tabbed pane it left, while that pane is still in its place. The
        // recent slider becomes the pane's only below, once the pane is in it: a pane that goes back as a tab, or
        // whose attaching fails, would otherwise name a slider that does not hold it.
        CLxDockingControlBar* tabHolder = nullptr;
        if (tabContainer != nullptr)
            tabHolder = info.IsRecentFirstBar(TRUE) ? tabContainer->GetLeftBar() : tabContainer->GetRightBar();
        if (tabHolder != nullptr) {
            CLxDockingControlBar* tab = AttachToTabbedPane(tabHolder, DockMethodDoubleClick, TRUE, nullptr);
            if (tab != nullptr)
                ShowControlBar(TRUE, FALSE, TRUE);
            AdjustDockSiteLayout(nullptr);
            return tab != nullptr;
        }
        CLxSlider* recentSlider = info.GetRecentDefaultSlider();
        // A slider without a container manager cannot hold the pane: the pane docks at its edge as without one.
        if (recentSlider == nullptr || recentSlider->GetContainerManager() == nullptr) {
            ShowWindow(SW_SHOW);
            // The caller's rectangle goes before the recorded one; DockToFrameWindow uses just its
            // size.
            const CRect recent = rect != nullptr ? CRect(*rect) : info.GetRecentDockedRect(TRUE);
            return DockToFrameWindow(info.recentAlignment, &recent, 1, nullptr, -1, FALSE);
        }
        m_defaultSliderHandle = recentSlider->GetSafeHwnd();
        ShowCaption(TRUE);
        AdjustToDockRect(recentSlider);
        CLxBaseControlBar::InsertControlBar(this, recentSlider, TRUE);
        ShowWindow(SW_SHOW);
        // Success means that the slider answers with this very pane. Another pane as the answer
        // still needs its layout adjusted, but this pane counts as not docked.
        CLxDockingControlBar* placed = recentSlider->AddRecentControlBar(this);
        if (placed == this) {
            AdjustDockSiteLayout(nullptr);
            return TRUE;
        }
        if (placed != nullptr)
            placed->AdjustDockSiteLayout(nullptr);
        return FALSE;
    }
    if (method == DockMethodMouse || method == DockMethodOutline) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        if (target == nullptr) {
            // FindDockEdge fills in both values and answers FALSE when the cursor is near no edge,
            // in which case the pane stays where it is.
            DWORD alignment = 0;
            BOOL outer = FALSE;
            if (FindDockEdge(cursor, alignment, outer))
                return DockToFrameWindow(alignment, nullptr, 1, nullptr, -1, outer);
            return FALSE;
        }
        DWORD alignment = 0;
        CLxDockingTargets::ComputeDockingRect(cursor, target, g_dockSensitivity, target->GetDockManager(), FALSE,
                                              alignment, kBarAlignAny);
        return DockNextToPane(target, alignment, nullptr);
    }
    if (target != nullptr && rect != nullptr)
        return DockNextToPane(target, 0, rect);
    return FALSE;
}

// Fits the pane into its slider's root area when it sticks out. A window of (10, 10, 110, 110) in
// an area of (0, 0, 200, 200) stays as it is; one reaching to x = 250 is given the whole area. An
// empty area means there is nothing to fit to yet.
BOOL CLxDockingControlBar::AdjustToDockRect(CLxSlider* slider)
{
    if (slider == nullptr)
        return TRUE;
    CRect area = slider->GetRootContainerRect();
    // The area is asked for again with the restore flag off, and the flag is put back afterwards
    // because ShowControlBar clears it itself.
    if (area.IsRectEmpty() && m_restoreSize) {
        m_restoreSize = FALSE;
        area = slider->GetRootContainerRect();
        m_restoreSize = TRUE;
    }
    if (area.IsRectEmpty())
        return TRUE;
    CRect window;
    GetWindowRect(window);
    if (CWnd* parent = GetParent()) {
        // Both rectangles arrive in screen coordinates, while SetWindowPos places a child window
        // in its parent's client coordinates.
        parent->ScreenToClient(area);
        parent->ScreenToClient(window);
    }
    CRect inside;
    inside.IntersectRect(window, area);
    if (inside != window)
        SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// With delay set, the layout is left to the caller, who usually places the pane elsewhere next;
// laying out in between would move the neighbours twice.
void CLxDockingControlBar::UndockControlBar(BOOL delay)
{
    // A tab belongs to its tabbed pane, not to the mini frame or slider that holds that pane.
    if (IsInTabWindow())
        return;
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->RemoveControlBar(this, FALSE, FALSE);
        return;
    }
    ClearDefaultSlider();
    RemoveControlBarFromDockManager(this, FALSE, !delay, FALSE, nullptr);
    if (!delay && !IsFloating())
        AdjustDockSiteLayout(nullptr);
}

// The replacement takes over the pane's place in the mini frame or the slider. FALSE means the
// pane has no slider or the slider refused, and the dock manager's list is then left as it was.
BOOL CLxDockingControlBar::ReplaceControlBar(CLxDockingControlBar* replacement, int method, BOOL registerReplacement)
{
    UNUSED(method);
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->ReplaceControlBar(this, replacement);
        return TRUE;
    }
    CLxSlider* slider = GetDefaultSlider();
    if (slider == nullptr || !slider->ReplaceControlBar(this, replacement))
        return FALSE;
    RemoveControlBarFromDockManager(this, FALSE, FALSE, FALSE, registerReplacement ? replacement : nullptr);
    return TRUE;
}

// The holder's record is written according to where the pane is: a multi-pane frame records it
// itself, and a slider stores its handle, edge and container. These are what PerformDockToPane and
// the double click read to bring the pane back.
void CLxDockingControlBar::StoreRecentDockPosition()
{
    CLxControlBar::StoreRecentDockPosition();
    // A tab's place is its tabbed pane's.
    CLxDockingControlBar* subject = this;
    if (CLxBaseTabbedBar* tabbed = GetParentTabbedBar())
        subject = tabbed;
    if (IsInMultiMiniFrame()) {
        if (CLxMiniFrameWnd* miniFrame = subject->GetParentMiniFrame())
            miniFrame->StoreRecentPanePosition(subject);
        return;
    }
    if (CLxSlider* slider = subject->GetDefaultSlider()) {
        CLxRecentDockInfo& info = subject->GetRecentDockInfo();
        // The container record keeps the rectangle in the dock site's client area, as the bar's own does.
        const CRect docked = info.dockedInfo.rect;
        info.recentSlider = slider->GetSafeHwnd();
        info.recentAlignment = slider->GetCurrentAlignment() & kBarAlignAny;
        slider->StoreRecentDockInfo(subject);
        info.dockedInfo.rect = docked;
    }
}

// The focus is left alone while a layout is being applied, or each pane docked by it would take
// the focus in turn.
void CLxDockingControlBar::OnAfterDock(CLxDockBar*, LPCRECT, int)
{
    if (!g_dockLayoutApplying)
        SetFocus();
    if (GetDockingMode() == DockingModeImmediate) {
        // In immediate mode the drag may go on after docking, so the hot spot is set again to the
        // cursor in the pane's new client coordinates.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        m_hotSpot = cursor;
    }
    // A docked pane is no floating one, also when a shared mini frame entered it without holding it.
    if (GetDlgCtrlID() != -1 && GetParentMiniFrame() == nullptr)
        CLxMiniFrameWnd::RegisterFloatingBar(this, FALSE);
    RecalcScrollRange();
    ReframePane();
}

void CLxDockingControlBar::OnBeforeChangeParent(CWnd* newParent, BOOL delay)
{
    // A pane that becomes a tabbed document remembers where it was docked, to go back there.
    const BOOL toDocument = newParent != nullptr && newParent->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    if (toDocument)
        StoreRecentDockPosition();
    // Done before the parent changes, because UndockControlBar finds the holder through the
    // present parent; afterwards it would find the new one.
    if (toDocument || DYNAMIC_DOWNCAST(CLxMiniFrameWnd, newParent) != nullptr ||
        LxPaneTabWindowOf(newParent) != nullptr)
        UndockControlBar(TRUE);
    CLxControlBar::OnBeforeChangeParent(newParent, delay);
}

void CLxDockingControlBar::OnAfterChangeParent(CWnd* oldParent)
{
    CLxControlBar::OnAfterChangeParent(oldParent);
    // A pane that joins a floating frame, a tab of a floating tabbed pane too, stays findable by its id.
    if (GetParentMiniFrame() != nullptr)
        CLxMiniFrameWnd::RegisterFloatingBar(this, TRUE);
}

void CLxDockingControlBar::EnterDragMode(BOOL changeHotSpot)
{
    m_floatPending = 1;
    m_floatReady = kFloatReadyUnknown;
    CLxControlBar::EnterDragMode(changeHotSpot);
}

// The press has turned into a real float, so the pending flag is dropped, whatever the base class
// answers.
BOOL CLxDockingControlBar::OnBeforeFloat(CRect& rect, int method)
{
    const BOOL answer = CLxControlBar::OnBeforeFloat(rect, method);
    if (method == DockMethodMouse)
        m_floatPending = 0;
    return answer;
}

BOOL CLxDockingControlBar::OnAfterMiniFrameNotify(const CRect&, int method)
{
    // A pane torn off by the mouse starts its own drag: no press is pending with a mini frame any more.
    if (method == DockMethodMouse)
        SetMiniFrameDrag(FALSE);
    return TRUE;
}

BOOL CLxDockingControlBar::FloatControlBar(CRect rect, int method, bool show)
{
    // A pane that a loaded layout docks stays in the slider the layout gave it.
    if (method == DockMethodRestore && !WasLoadedFloating() && GetDefaultSlider() != nullptr)
        return TRUE;
    return CLxControlBar::FloatControlBar(rect, method, show);
}

void CLxDockingControlBar::RestoreRecentPosition(CObject* dockManager)
{
    CLxSlider* slider = GetDefaultSlider();
    if (WasLoadedFloating() || slider == nullptr) {
        CLxControlBar::RestoreRecentPosition(dockManager);
        return;
    }
    const CRect rect = GetLoadedDockedRect();
    // An empty loaded rectangle would shrink the pane to nothing, so the present size is kept
    // instead.
    if (!rect.IsRectEmpty())
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ShowWindow(GetRecordedVisibility() ? SW_SHOWNOACTIVATE : SW_HIDE);
    SetCurrentAlignment(slider->GetCurrentAlignment());
}

// Tells what a drop at the point would do: join as a tab, dock at a side, or nothing. The tab
// answer is tested first, since the caption and tab areas would otherwise fall into the edge band.
int CLxDockingControlBar::GetDockingStatus(CPoint point, int sensitivity)
{
    CLxDockManager* manager = GetDockManager();
    int marker = -1;
    if (manager != nullptr && manager->IsSmartDockingActive())
        marker = manager->GetSmartDockingManager()->GetHighlightedMarker();
    CRect top;
    CRect bottom;
    GetTabArea(top, bottom);
    if (HitTest(point, TRUE) == 2 || top.PtInRect(point) || bottom.PtInRect(point) || marker == 8)
        return DockTargetTab;
    CRect rect;
    GetWindowRect(rect);
    rect.top += GetCaptionHeight() + top.Height();
    rect.bottom -= bottom.Height();
    // A sensitivity of -1 makes the whole body below the caption an edge target. Otherwise only a
    // band counts: with a body 200 wide and a sensitivity of 20, a point 10 from the left is in
    // the band and one at 100 is not. The point must already lie over the pane, since this test
    // asks just whether it is outside the inner rectangle.
    if (sensitivity == -1)
        return rect.PtInRect(point) ? DockTargetEdge : DockTargetNone;
    CRect inner = rect;
    inner.DeflateRect(sensitivity, sensitivity);
    return inner.PtInRect(point) ? DockTargetNone : DockTargetEdge;
}

BOOL CLxDockingControlBar::OnDragMove(int sensitivity, CLxBaseControlBar*& target)
{
    target = nullptr;
    CLxDockManager* manager = nullptr;
    // A floating pane looks for targets in the frame that owns its mini frame, so the manager is
    // found from the owner.
    if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame())
        manager = CLxDockManager::FromWindow(miniFrame->GetOwner());
    else
        manager = GetDockManager();
    if (manager == nullptr)
        return DockTargetNone;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    return manager->FindPaneDockTarget(cursor, sensitivity, GetEnabledAlignment(), target, this, this);
}

// Docks the dragged pane at whatever is under the cursor and reports success through docked. The
// returned object matters for a tab drop, where it is the tabbed pane now holding this one.
// Holding Ctrl suppresses docking, so a pane can be dropped over a target and stay floating.
CObject* CLxDockingControlBar::FindDockTarget(int& docked)
{
    docked = FALSE;
    const int sensitivity = (GetDockingMode() & DockingModeSmart) ? -1 : g_dockSensitivity;
    CLxBaseControlBar* target = nullptr;
    const int status = OnDragMove(sensitivity, target);
    if (target == this || CtrlHeld())
        return nullptr;
    auto* pane = DYNAMIC_DOWNCAST(CLxDockingControlBar, target);
    if (status == DockTargetEdge) {
        if (pane != nullptr && pane->IsInMultiMiniFrame()) {
            // Panes join a multi-pane mini frame only with the multi-float style.
            auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, pane->GetParentMiniFrame());
            if (!(GetBarStyle() & kFloatMulti) || multi == nullptr)
                return nullptr;
            docked = !multi->DockPaneAtCursor(this);
            return this;
        }
        if (pane != nullptr) {
            // The steps of DockToDockBar, whose dock takes only a dock bar: the pane may refuse first.
            CLxDockBar* noDockBar = nullptr;
            docked = OnBeforeDock(noDockBar, nullptr, DockMethodOutline) &&
                     PerformDockToPane(pane, nullptr, DockMethodOutline);
            if (docked)
                OnAfterDock(nullptr, nullptr, DockMethodOutline);
        } else {
            docked = DockToDockBar(nullptr, nullptr, DockMethodOutline);
        }
        return nullptr;
    }
    if (status == DockTargetTab && pane != nullptr && pane->CanAcceptBar(this) && CanBeTabbed()) {
        // The old place is given up before the pane becomes a tab: once it is in a tab window,
        // UndockControlBar returns at once and would leave it listed there.
        UndockControlBar(TRUE);
        CLxDockingControlBar* tabbed = AttachToTabbedPane(pane, DockMethodOutline, TRUE, nullptr);
        docked = tabbed != nullptr;
        return tabbed;
    }
    return nullptr;
}

// A press on a caption button is tracked as that button's and starts no drag. Other presses
// prepare a drag, except for a pinned pane or a tab, which have no place of their own to be
// dragged from.
void CLxDockingControlBar::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_hotButton != 0 && FindCaptionButton(m_hotButton) != nullptr) {
        SetFocus();
        m_pressedButton = m_hotButton;
        if (CLxCaptionButton* button = FindCaptionButton(m_pressedButton)) {
            button->m_pressed = TRUE;
            RedrawButton(button);
        }
        // A held scroll button repeats through timer 6, at the interval given by scrollInterval.
        if (m_pressedButton >= kHitScrollUpButton && m_pressedButton <= kHitScrollRightButton)
            SetTimer(6, static_cast<UINT>(scrollInterval), nullptr);
        return;
    }
    if (GetWindow(GW_CHILD) != nullptr && GetWindow(GW_CHILD)->GetWindow(GW_HWNDNEXT) == nullptr)
        GetWindow(GW_CHILD)->SetFocus();
    if (!m_pinState && !IsInTabWindow()) {
        if (CanFloat()) {
            m_floatPending = 1;
            m_floatReady = kFloatReadyUnknown;
        }
        CLxControlBar::OnLButtonDown(flags, point);
        // A mini frame that took the press drags itself and gets its release: no drag of the pane is left
        // pending, which would make the pane ignore its context menu from then on.
        if (CLxMiniFrameWnd* miniFrame = GetParentMiniFrame(); miniFrame != nullptr && miniFrame->IsInDragMode())
            m_floatPending = 0;
    }
    if (m_hWnd != nullptr)
        SetFocus();
}

void CLxDockingControlBar::OnMouseMove(UINT flags, CPoint point)
{
    const int mode = GetDockingMode();
    if (mode & DockingModeImmediate) {
        // GetAsyncKeyState reports the physical buttons, so with swapped buttons the right one has
        // to be asked. MK_LBUTTON follows the logical button and covers the rest.
        const BOOL primaryDown =
            (::GetAsyncKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0 ||
            (flags & MK_LBUTTON) != 0;
        // Only a pending drag is dropped: a pane that holds the capture for its own hover tracking (the tasks pane's
        // hot items) would lose it at every move.
        if (m_floatPending && !m_buttonsCaptured &&
            ((!IsDragging() && GetCapture() == this) || (IsDragging() && GetCapture() != this) || !primaryDown)) {
            if (GetCapture() == this)
                ReleaseCapture();
            m_floatPending = 0;
            KillTimer(6);
        }
        if (m_floatPending) {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            CRect window;
            GetWindowRect(window);
            // Whether the drag may float the pane is decided once, on the first move. The drag-start rectangle is not
            // moved here: nothing reads it.
            if (m_floatReady == kFloatReadyUnknown)
                m_floatReady = window.PtInRect(cursor) ? 1 : 0;
            const CPoint start = GetDragFrame().hotPoint;
            // The distance must exceed the threshold on one axis: with a threshold of 4, a move
            // from x = 100 to 104 does nothing and one to 105 floats the pane, provided that the
            // first move found the cursor inside the window.
            if ((std::abs(cursor.x - start.x) > g_dragThresholdX || std::abs(cursor.y - start.y) > g_dragThresholdY) &&
                m_floatReady == 1) {
                // Cleared before the pane floats, because floating can bring further mouse moves
                // here, which must not start a second float.
                m_floatPending = 0;
                m_floatReady = 0;
                CLxBaseTabbedBar* tabbed = GetParentTabbedBar();
                CLxPaneTabWindow* tabs = tabbed != nullptr ? tabbed->GetTabWnd() : nullptr;
                if (tabs != nullptr) {
                    // A tab leaves through its tab window, which takes it off the strip.
                    tabs->DetachTab(DockMethodMouse, tabs->FindTabByHwnd(GetSafeHwnd()), FALSE);
                } else {
                    // Floating in place grows the window on each side by the border plus one: with
                    // a border of 3, (100, 100, 300, 200) becomes (96, 96, 304, 204).
                    CRect floatRect = window;
                    if (g_floatInPlace)
                        floatRect.InflateRect(m_borderSize + 1, m_borderSize + 1);
                    else
                        floatRect = GetRecentDockInfo().recentFloatingRect;
                    FloatControlBar(floatRect, DockMethodMouse, true);
                    g_globalUtils.ForceAdjustLayout(GetDockManager(), FALSE, FALSE, FALSE);
                }
            }
            return;
        }
    } else if ((mode & DockingModeOutline) && m_floatPending) {
        CLxControlBar::OnMouseMove(flags, point);
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    OnCaptionButtonHover(screen);
}

void CLxDockingControlBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_pressedButton == 0) {
        m_floatPending = 0;
        CLxControlBar::OnLButtonUp(flags, point);
        return;
    }
    // Copied before the tracking is stopped, which ends the button's pressed state. The action
    // runs only if the release is over the same button, so dragging off it cancels the click.
    const UINT pressed = m_pressedButton;
    StopCaptionButtonTracking();
    CPoint screen = point;
    ClientToScreen(&screen);
    CLxCaptionButton* under = ButtonFromPoint(screen);
    if (under == nullptr || under->GetHitCode() != pressed) {
        Default();
        return;
    }
    // The action may close and destroy the pane, so the handle is kept in a local and tested
    // before the window is used again.
    const HWND self = m_hWnd;
    DoButtonAction(pressed);
    // The menu and the pin end the release; the close button and the others leave it to the default handling.
    if (pressed != kHitMenuToggleButton && pressed != kHitPinButton && ::IsWindow(self))
        Default();
}

// Sends the pane to its other place: from a shared mini frame back to its recent docked place,
// from a slider back to the shared frame it last floated in. Caption buttons are dealt with first,
// and a pinned pane is not moved.
void CLxDockingControlBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CLxCaptionButton* button = ButtonFromPoint(screen)) {
        const UINT code = button->GetHitCode();
        // Indexed by the button's distance from kHitScrollUpButton, so the entries must stay in
        // the order of the hit codes.
        static const UINT kEnds[] = {0x06FF, 0x07FF, 0xFF06, 0xFF07};
        if (code >= kHitScrollUpButton && code <= kHitScrollRightButton && !button->m_hidden)
            ScrollAndReframe(kEnds[code - kHitScrollUpButton]);
        Default();
        return;
    }
    if (m_pinState) {
        Default();
        return;
    }
    // A tab acts for its tabbed pane.
    CLxDockingControlBar* subject = this;
    if (CLxBaseTabbedBar* tabbed = GetParentTabbedBar())
        subject = tabbed;
    if (IsInMultiMiniFrame()) {
        EndDrag();
        if (auto* multi = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, subject->GetParentMiniFrame()))
            multi->DockPaneToRecentPlace(subject);
        return;
    }
    if (subject->GetDefaultSlider() == nullptr) {
        EndDrag();
        return;
    }
    // A pane that last floated in a shared frame goes back to its place there.
    CLxRecentDockInfo& info = subject->GetRecentDockInfo();
    auto* recent = DYNAMIC_DOWNCAST(CLxMultiMiniFrameWnd, CWnd::FromHandlePermanent(info.recentMiniFrame));
    if (recent != nullptr &&
        (info.GetRecentContainer(FALSE) != nullptr || info.GetRecentTabContainer(FALSE) != nullptr)) {
        // A copy, because OnBeforeFloat may change the rectangle and the record should keep its
        // value.
        CRect floatRect = info.recentFloatingRect;
        subject->OnBeforeFloat(floatRect, DockMethodDoubleClick);
        EndDrag();
        subject->UndockControlBar(TRUE);
        // Joining the frame again may destroy the pane, so its handle is saved and checked before
        // the pane is used afterwards.
        const HWND paneHandle = subject->GetSafeHwnd();
        recent->AddRecentPane(subject);
        if (::IsWindow(paneHandle)) {
            subject->OnAfterFloat();
            if (subject->TakesFocusWhenFloated())
                recent->SetFocus();
        }
        return;
    }
    // A tab goes no further: the control bar's double click would float the tab's window and leave its tab behind
    // in the tab window.
    if (subject != this) {
        EndDrag();
        return;
    }
    CLxControlBar::OnLButtonDblClk(flags, point);
}

// Takes over the settings that belong to the pane and not to its place; slider, strip and mini
// frame are not copied here.
void CLxDockingControlBar::CopyPaneState(CLxDockingControlBar* source)
{
    if (source == nullptr)
        return;
    CopyControlBarState(source);
    m_restoredRect = source->m_restoredRect;
    m_slideMode = source->GetAutoHideSlideMode();
    m_lastPercent = source->m_lastPercent;
    m_autoHideAllEnabled = source->IsAutoHideAllEnabled();
}

// The record is the base part, the floating rectangle, the docked rectangle and a floating flag,
// in that order. Loading has to read the same sizes in the same order, so both halves change
// together.
void CLxDockingControlBar::Serialize(CArchive& ar)
{
    CLxControlBar::Serialize(ar);
    CLxRecentDockInfo& info = GetRecentDockInfo();
    if (ar.IsStoring()) {
        // The rectangles are refreshed before writing: a floating pane records its mini frame's
        // window, a docked one its present place. The base version is called by name, so the
        // slider and container records are not rewritten by a save.
        CLxMiniFrameWnd* miniFrame = GetParentMiniFrame();
        if (IsFloating() && miniFrame != nullptr)
            miniFrame->GetWindowRect(info.recentFloatingRect);
        else if (!IsFloating())
            CLxControlBar::StoreRecentDockPosition();
        const CRect floating = info.recentFloatingRect;
        const CRect docked = info.GetRecentDockedRect(TRUE);
        ar.Write(&floating, sizeof(RECT));
        ar.Write(&docked, sizeof(RECT));
        ar << static_cast<int>(IsFloating());
        return;
    }
    CRect floating;
    // EnsureRead throws when the archive ends early, so a truncated record cannot leave a
    // half-filled rectangle in use.
    ar.EnsureRead(&floating, sizeof(RECT));
    info.recentFloatingRect = floating;
    CRect docked;
    ar.EnsureRead(&docked, sizeof(RECT));
    // Kept apart from the recent dock info, which later docking overwrites, so the loaded place is
    // still known when the layout is restored.
    m_loadedDockedRect = docked;
    info.GetRecentDockedRect(TRUE) = docked;
    int wasFloating = 0;
    ar >> wasFloating;
    m_loadedFloating = wasFloating;
}
