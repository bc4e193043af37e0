// The mini toolbar: shown near a point, fading with the pointer's distance on a 100 ms timer, closed when the
// pointer goes far or another menu opens; its clicks run commands without closing it.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"

#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CLxRibbonFloaty, CLxRibbonPanelMenu)

CLxRibbonFloaty* CLxRibbonFloaty::currentFloaty = nullptr;

namespace {

constexpr UINT_PTR kFadeTimer = 1;
constexpr UINT kFadePeriod = 100;

// Distance of a point from a rectangle: the larger of the two axis distances (0 inside an axis' extent).
int FloatyDistance(const CRect& rect, CPoint point)
{
    int dx = 0;
    if (point.x < rect.left)
        dx = rect.left - point.x;
    else if (point.x >= rect.right)
        dx = point.x - rect.right;
    int dy = 0;
    if (point.y < rect.top)
        dy = rect.top - point.y;
    else if (point.y >= rect.bottom)
        dy = point.y - rect.bottom;
    return std::max(dx, dy);
}

} // namespace

CLxRibbonFloaty::CLxRibbonFloaty(CLxRibbonPanel* panel) : CLxRibbonPanelMenu(panel, nullptr)
{
    if (currentFloaty != nullptr) {
        CLxRibbonFloaty* old = currentFloaty;
        currentFloaty = nullptr;
        if (old->GetSafeHwnd() != nullptr)
            old->SendMessage(WM_CLOSE);
    }
    GetPanelMenuBar().isFloaty = TRUE;
    // Never animated: its shadow window follows it from the first showing.
    m_animationDisabled = TRUE;
    m_animationDone = TRUE;
    m_shadowPending = FALSE;
}

// An empty toolbar, for creation through the run-time class.
CLxRibbonFloaty::CLxRibbonFloaty() : CLxRibbonFloaty(std::make_unique<CLxRibbonPanel>().get()) {}

CLxRibbonFloaty::~CLxRibbonFloaty()
{
    if (currentFloaty == this)
        currentFloaty = nullptr;
}

BOOL CLxRibbonFloaty::ShowAt(CWnd* parent, CPoint screen)
{
    currentFloaty = this;
    return ShowPanelPopup(parent, screen);
}

void CLxRibbonFloaty::AddElementsByID(UINT id, CLxRibbonElementArray& found)
{
    CLxRibbonPanel* panel = currentFloaty != nullptr ? currentFloaty->GetPanelMenuBar().GetPanel() : nullptr;
    if (panel != nullptr)
        panel->GetElementsByID(id, found);
}

HRESULT CLxRibbonPanelMenuBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (isFloaty && child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        *name = LxAllocAccessibleString(L"RibbonMiniToolbar");
        return S_OK;
    }
    return CLxPopupMenuBar::get_accName(child, name);
}

BOOL CLxRibbonFloaty::HasDroppedDownElement()
{
    CLxRibbonPanel* panel = GetPanelMenuBar().GetPanel();
    return panel != nullptr && panel->GetDroppedDown() != nullptr;
}

BOOL CLxRibbonFloaty::UpdateTransparency(CPoint screenPointer)
{
    CRect window;
    GetWindowRect(window);
    const BOOL inside = window.PtInRect(screenPointer);
    CLxRibbonPanel* panel = GetPanelMenuBar().GetPanel();
    BYTE next = 0;
    if (HasDroppedDownElement() ||
        (panel != nullptr && (panel->GetHighlighted() != nullptr || panel->GetPressed() != nullptr))) {
        next = 255;
        if (keepOpaque && inside)
            keepOpaque = FALSE;
    } else if (GetActiveMenu() != nullptr && GetActiveMenu() != this) {
        // Another menu has opened. No active menu at all does not close it: an element's own popup that closed
        // leaves none active, and the toolbar must outlive its elements' popups.
        PostMessage(WM_CLOSE);
        return FALSE;
    } else if (inside) {
        wasEntered = TRUE;
        keepOpaque = FALSE;
        next = 255;
    } else if (keepOpaque) {
        next = 255;
    } else {
        const int step = wasEntered ? 22 : 11;
        const int limit = wasEntered ? 176 : 44;
        const int distance = FloatyDistance(window, screenPointer);
        if (distance > limit) {
            PostMessage(WM_CLOSE);
            return FALSE;
        }
        next = distance < step ? 200 : (distance < 2 * step ? 100 : (distance < 3 * step ? 50 : 0));
    }
    if (next == alpha)
        return FALSE;
    alpha = next;
    return TRUE;
}

void CLxRibbonFloaty::ApplyAlpha()
{
    g_globalUiData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, alpha, LWA_ALPHA);
    SetShadowTransparency(alpha);
}

void CLxRibbonFloaty::OnFadeTimer()
{
    if (contextMenuMode) {
        KillTimer(kFadeTimer);
        return;
    }
    if (HasDroppedDownElement()) {
        keepOpaque = TRUE;
        return;
    }
    CPoint pointer;
    ::GetCursorPos(&pointer);
    if (UpdateTransparency(pointer))
        ApplyAlpha();
}

void CLxRibbonFloaty::OnElementClicked()
{
    if (!contextMenuMode)
        return;
    contextMenuMode = FALSE;
    SetTimer(kFadeTimer, kFadePeriod, nullptr);
    ModifyStyleEx(0, WS_EX_LAYERED);
    CPoint pointer;
    ::GetCursorPos(&pointer);
    UpdateTransparency(pointer);
    ApplyAlpha();
}

LRESULT CLxRibbonFloaty::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CLxRibbonPanelMenu::WindowProc(message, wParam, lParam);
        if (result != -1 && !contextMenuMode) {
            ModifyStyleEx(0, WS_EX_LAYERED);
            // Opaque until the first tick measures the pointer.
            alpha = 255;
            ApplyAlpha();
            SetTimer(kFadeTimer, kFadePeriod, nullptr);
        }
        return result;
    }
    case WM_TIMER:
        if (wParam == kFadeTimer) {
            // The popup's own handling comes first; its animation step ignores the tick, as the toolbar never
            // animates.
            const LRESULT result = CLxRibbonPanelMenu::WindowProc(message, wParam, lParam);
            if (GetSafeHwnd() != nullptr)
                OnFadeTimer();
            return result;
        }
        break;
    case WM_DESTROY: KillTimer(kFadeTimer); break;
    default: break;
    }
    return CLxRibbonPanelMenu::WindowProc(message, wParam, lParam);
}
