// The status bar's window: messages, painting, tooltips, command update and accessibility.
#include "framework/Pch.h"
#include "uilib/toolbars/StatusBar.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Runs the status bar's window: it answers window messages, paints the panes and the size grip,
// supplies tooltips, lets command handlers update panes and describes them to accessibility
// clients. The shared state is the array of pane records in the layout buffer, reached through
// Panes() and bounded by GetCount(). Painting, tooltip tools and accessibility locations read the
// rectangles stored in those records, so size and font changes call RecalcPlacement before they
// redraw. The pane with id 0 is the message pane, and the window's own text is that pane's text.
BEGIN_MESSAGE_MAP(CLxStatusBar, CLxControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_WM_SETTINGCHANGE()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

int CLxStatusBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxControlBar::OnCreate(create) == -1)
        return -1;
    EnableToolTips(TRUE);
    // The framework keeps no tooltip control per module that the hit test could feed: the bar owns one, in the
    // status font, with a tool per pane kept in step with the panes.
    m_toolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    // A tooltip control that could not be created does not fail the bar's creation; the other
    // users of m_toolTip test it for null.
    if (m_toolTip != nullptr)
        ::SendMessageW(m_toolTip, WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.statusFont.GetSafeHandle()),
                       FALSE);
    return 0;
}

void CLxStatusBar::OnDestroy()
{
    ReleasePanes();
    if (m_toolTip != nullptr)
        ::DestroyWindow(m_toolTip);
    // With the handle cleared, a later SyncToolTips returns at once instead of sending messages to
    // a destroyed window.
    m_toolTip = nullptr;
    CLxControlBar::OnDestroy();
}

void CLxStatusBar::OnSize(UINT type, int cx, int cy)
{
    CLxControlBar::OnSize(type, cx, cy);
    // The new size can move panes, so their rectangles are recomputed before the whole bar is
    // invalidated and painted at once.
    RecalcPlacement();
    Invalidate();
    UpdateWindow();
}

LRESULT CLxStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The font handle is stored as given, not duplicated, so it must stay valid while the bar uses
    // it.
    m_statusFont = reinterpret_cast<HFONT>(wParam);
    RecalcPlacement();
    // As WM_SETFONT defines it, lParam says whether to redraw now; placement is recomputed either
    // way.
    if (lParam != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CLxStatusBar::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(GetCurrentFont());
}

LRESULT CLxStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // Window text belongs to the pane with id 0. A bar without such a pane refuses the text with
    // -1.
    const int index = CommandToIndex(0);
    if (index < 0)
        return -1;
    return SetPaneText(index, reinterpret_cast<LPCTSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CLxStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    const int size = static_cast<int>(wParam);
    if (size <= 0 || buffer == nullptr)
        return 0;
    const CString text = GetPaneText(CommandToIndex(0));
    // One character of the caller's buffer is kept for the terminator: for "Ready" and a size of
    // 4, min(5, 3) copies "Rea" and the null goes to index 3.
    const int length = std::min(text.GetLength(), size - 1);
    wmemcpy(buffer, static_cast<LPCTSTR>(text), length);
    buffer[length] = L'\0';
    return length + 1;
}

LRESULT CLxStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaneText(CommandToIndex(0)).GetLength();
}

void CLxStatusBar::OnSettingChange(UINT, LPCTSTR)
{
    RecalcPlacement();
}

// Advances one animation. The timer id equals the pane's command id, so the first animated pane
// with that id takes the tick and the loop ends there.
void CLxStatusBar::OnTimer(UINT_PTR id)
{
    Default();
    for (int i = 0; i < GetCount(); ++i) {
        LxStatusBarPane& pane = Panes()[i];
        if (pane.id != id || pane.frameCount <= 0)
            continue;
        // The modulo wraps to the first image: with 4 frames, frame 3 is followed by 0.
        pane.currentFrame = (pane.currentFrame + 1) % pane.frameCount;
        CRect icon = PaneContentRect(pane);
        // A bordered pane draws its icon one pixel inside its content rectangle: an area just the icon wide would
        // leave the icon's last column stale. The column more repaints unchanged pixels.
        icon.right = std::min<LONG>(icon.right, icon.left + pane.iconWidth + 2);
        InvalidateRect(icon, FALSE);
        // Painting happens now rather than later, so the new frame is already on screen when the
        // menu shadows are refreshed below.
        UpdateWindow();
        // A menu shadow over the icon darkens a picture of what lay under it: that picture follows the frame.
        if (CLxPopupMenu::GetActiveMenu() != nullptr) {
            // UpdateAllShadows is given screen coordinates. The conversion changes the rectangle
            // in place, so it has to follow InvalidateRect, which needs client coordinates.
            ClientToScreen(icon);
            CLxPopupMenu::UpdateAllShadows(icon);
        }
        return;
    }
}

// Reports the grip corner as a sizing border, which makes the system start a resize when the user
// drags it.
LRESULT CLxStatusBar::OnNcHitTest(CPoint point)
{
    if (m_gripWidth > 0) {
        CRect inside;
        GetClientRect(inside);
        DeflateRectByBorders(inside, TRUE);
        CRect zone(inside);
        // The zone is no wider than the bar's inner height: a grip width of 17 in a 20 pixel high
        // bar gives 16 pixels, in a 12 pixel high bar 12.
        zone.left = inside.right - std::min(m_gripWidth - 1, inside.Height());
        ScreenToClient(&point);
        // In a right-to-left layout client coordinates are mirrored, so the right end of the
        // client area lies at the left of the screen and the opposite corner is reported.
        if (zone.PtInRect(point))
            return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    return Default();
}

void CLxStatusBar::OnSysCommand(UINT id, LPARAM lParam)
{
    CFrameWnd* frame = GetParentFrame();
    // The low four bits of a system command are used by the system, for SC_SIZE to carry the
    // sizing direction, so they are masked for the comparison. The unmasked id goes to the frame,
    // which is then resized in place of the bar.
    if (m_gripWidth > 0 && (id & 0xFFF0) == SC_SIZE && frame != nullptr) {
        frame->SendMessage(WM_SYSCOMMAND, id, lParam);
        return;
    }
    Default();
}

LRESULT CLxStatusBar::OnStyleChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CLxControlBar::OnStyleChangedMessage(wParam, lParam);
    const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
    // Only the change from no grip to grip triggers a layout here; other style changes are left to
    // the base class.
    if (wParam == static_cast<WPARAM>(GWL_STYLE) && change != nullptr && (change->styleNew & kStatusBarSizeGrip) &&
        !(change->styleOld & kStatusBarSizeGrip))
        RecalcPlacement();
    return result;
}

void CLxStatusBar::OnShowWindow(BOOL show, UINT status)
{
    UNUSED(show);
    UNUSED(status);
    Default();
    CFrameWnd* frame = GetParentFrame();
    // A frame with an owner-drawn caption is told by a posted message, so it reacts after the
    // current show or hide message has been handled. temporaryHide suppresses this.
    if (frame != nullptr && !temporaryHide && CLxVisualManager::GetInstance()->IsOwnerDrawnMainFrameCaption())
        frame->PostMessage(CLxVisualManager::ChangeMessage());
}

void CLxStatusBar::PaintBar(CDC* pDC)
{
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    CLxControlBar::PaintBar(&dc);
    // The font is selected once for all panes, and the previous font, colours and background mode
    // are put back afterwards. A DrawPane override can rely on this setup.
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(g_globalUiData.btnTextColor);
    const COLORREF oldBack = dc.SetBkColor(g_globalUiData.btnFaceColor);
    for (int i = 0; i < GetCount(); ++i)
        DrawPane(&dc, &Panes()[i]);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    if (!m_gripRect.IsRectEmpty())
        CLxVisualManager::GetInstance()->DrawStatusBarSizeGrip(&dc, this, m_gripRect);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}

// Draws the border, then the icon, then either the progress bar or the text. In a bordered pane of
// 100 by 20 the content is 96 by 18; a 16 by 16 icon is drawn 1 pixel below the content's top, and
// the text starts 20 pixels from the content's left.
void CLxStatusBar::DrawPane(CDC* pDC, LxStatusBarPane* pane)
{
    CRect rect(pane->rect);
    if (rect.IsRectEmpty() || !pDC->RectVisible(rect))
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->DrawStatusBarPaneBorder(pDC, this, rect, pane->id, pane->style);
    if (!(pane->style & kStatusPaneNoBorders))
        rect.DeflateRect(2, 1);
    if (pane->icons != nullptr && pane->iconWidth > 0) {
        // An icon higher than the content starts at its top edge instead of above it.
        const int top = std::max(0, (rect.Height() - pane->iconHeight) / 2);
        ImageList_DrawEx(pane->icons, pane->currentFrame, pDC->GetSafeHdc(), rect.left, rect.top + top, pane->iconWidth,
                         pane->iconHeight, CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
    CRect textRect(rect);
    if (pane->iconWidth > 0)
        textRect.left += pane->iconWidth + 4;
    // A progress bar takes the place of the text, which stays stored but is not drawn while
    // progressTotal is above 0.
    if (pane->progressTotal > 0) {
        const COLORREF bar = pane->progressColor == (COLORREF)-1 ? g_globalUiData.highlightColor : pane->progressColor;
        look->DrawStatusBarProgress(pDC, this, textRect, pane->progressTotal, pane->progressCurrent, bar,
                                    pane->progressEndColor, pane->progressTextColor, pane->progressPercent);
        return;
    }
    if (pane->text != nullptr && pane->textWidth > 0) {
        pDC->SetTextColor(look->GetStatusBarPaneTextColor(this, pane));
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next character.
        pDC->DrawText(pane->text, -1, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void CLxStatusBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CLxStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        // The index tells the handler's CLxStatusCmdUI which pane it acts on, since several panes
        // may share an id.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = Panes()[i].id;
        if (target != nullptr)
            state.DoUpdate(target, disableIfNoHandler);
    }
    if (target != nullptr)
        UpdateDialogControls(target, disableIfNoHandler);
}

INT_PTR CLxStatusBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    // A hit found by the base class wins over the pane below it.
    const INT_PTR hit = CLxControlBar::OnToolHitTest(point, info);
    if (hit != -1)
        return hit;
    const LxStatusBarPane* pane = HitTest(point);
    if (pane == nullptr || pane->tooltip == nullptr)
        return -1;
    if (info != nullptr) {
        info->hwnd = m_hWnd;
        info->uId = 0;
        info->rect = pane->rect;
        const size_t length = wcslen(pane->tooltip) + 1;
        // The caller frees the text with free(), as the framework's tooltip code does.
        auto* copy = static_cast<wchar_t*>(::malloc(length * sizeof(wchar_t)));
        if (copy != nullptr)
            wmemcpy(copy, pane->tooltip, length);
        info->lpszText = copy;
    }
    // The message pane answers 0, which still counts as a hit because a miss is -1.
    return pane->id;
}

// Rebuilds the tools from nothing, so it has to run again after pane rectangles, tooltips or the
// pane count change.
void CLxStatusBar::SyncToolTips()
{
    if (m_toolTip == nullptr)
        return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // Index 0 is asked for each time because every deletion moves the remaining tools down. The
    // enumeration fills in the window and id that the deletion needs.
    while (::SendMessageW(m_toolTip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)))
        ::SendMessageW(m_toolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!(m_barStyle & kStatusBarTooltips))
        return;
    for (int i = 0; i < GetCount(); ++i) {
        LxStatusBarPane& pane = Panes()[i];
        if (pane.tooltip == nullptr || ::IsRectEmpty(&pane.rect))
            continue;
        TOOLINFOW add = {};
        add.cbSize = sizeof(add);
        // TTF_SUBCLASS lets the tooltip control watch the bar's mouse messages itself, so the bar
        // need not relay them.
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = m_hWnd;
        // Tools are numbered by position, not by command id, so panes with equal ids still get
        // separate tools.
        add.uId = static_cast<UINT_PTR>(i) + 1;
        add.rect = pane.rect;
        add.lpszText = pane.tooltip;
        ::SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&add));
    }
}

// Child ids are 1-based: with 3 panes, 1 to 3 give indexes 0 to 2, 0 sets self, and 4 or a variant
// of another type gives null with self FALSE. Callers must test self before taking null as an
// error.
LxStatusBarPane* CLxStatusBar::AccPane(const VARIANT& child, BOOL& self) const
{
    self = child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    if (self || child.vt != VT_I4 || child.lVal < 1 || child.lVal > GetCount())
        return nullptr;
    return &Panes()[child.lVal - 1];
}

HRESULT CLxStatusBar::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    *count = GetCount();
    return S_OK;
}

HRESULT CLxStatusBar::get_accChild(VARIANT, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_INVALIDARG;
    *dispatch = nullptr;
    // Panes are simple elements without an object of their own; clients ask the bar about them by
    // child id.
    return S_FALSE;
}

namespace {

HRESULT AnswerPaneString(const wchar_t* text, BSTR* out)
{
    *out = nullptr;
    if (text == nullptr || *text == L'\0')
        return S_FALSE;
    *out = LxAllocAccessibleString(text);
    return S_OK;
}

} // namespace

HRESULT CLxStatusBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    BOOL self = FALSE;
    LxStatusBarPane* pane = AccPane(child, self);
    if (self) {
        CString text;
        // This ends in the bar's own WM_GETTEXT handler, so the bar is named after its message
        // pane's text, with a fixed name when that is empty.
        GetWindowText(text);
        *name = LxAllocAccessibleString(text.IsEmpty() ? L"StatusBar" : static_cast<LPCTSTR>(text));
        return S_OK;
    }
    if (pane == nullptr)
        return S_FALSE;
    SetAccDataForChild(child.lVal);
    return AnswerPaneString(pane->text, name);
}

HRESULT CLxStatusBar::get_accValue(VARIANT, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    *value = nullptr;
    return S_FALSE;
}

HRESULT CLxStatusBar::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    BOOL self = FALSE;
    LxStatusBarPane* pane = AccPane(child, self);
    if (self) {
        *description = LxAllocAccessibleString(L"StatusBar");
        return S_OK;
    }
    if (pane == nullptr)
        return S_FALSE;
    SetAccDataForChild(child.lVal);
    return AnswerPaneString(pane->tooltip, description);
}

HRESULT CLxStatusBar::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    BOOL self = FALSE;
    const LxStatusBarPane* pane = AccPane(child, self);
    if (!self && pane == nullptr)
        return E_INVALIDARG;
    if (!self)
        SetAccDataForChild(child.lVal);
    role->vt = VT_I4;
    role->lVal = self ? ROLE_SYSTEM_STATUSBAR : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CLxStatusBar::get_accState(VARIANT, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = 0;
    return S_OK;
}

HRESULT CLxStatusBar::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    BOOL self = FALSE;
    const LxStatusBarPane* pane = AccPane(child, self);
    CRect rect;
    if (self) {
        GetWindowRect(rect);
    } else if (pane != nullptr) {
        rect = pane->rect;
        ClientToScreen(rect);
    } else {
        return S_FALSE;
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.Width();
    *height = rect.Height();
    return S_OK;
}

HRESULT CLxStatusBar::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CPoint point(x, y);
    ScreenToClient(&point);
    const LxStatusBarPane* pane = HitTest(point);
    child->vt = VT_I4;
    // A point over no pane answers for the bar itself; otherwise the index is shifted by one to
    // match AccPane.
    child->lVal = pane != nullptr ? PaneIndexOf(pane) + 1 : CHILDID_SELF;
    return S_OK;
}
