// CLxShowAllButton: drawing, size, the click that expands the menu and the tooltip.
#include "framework/Pch.h"
#include "uilib/toolbars/ShowAllButton.h"

#include "uilib/foundation/KeyHelper.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/visual/VisualManager.h"

#include <cstdlib>
#include <cstring>

// Implements the menu item that reveals the commands a shortened popup menu holds back. A direct
// click, or OpenPopupMenu, expands the menu at once through the bar's popup menu, while a delayed
// click only starts the bar's timer. Drawing and height are left to the current visual manager,
// and the tooltip text is built on each request.
IMPLEMENT_DYNCREATE(CLxShowAllButton, CLxToolbarMenuButton)

namespace {

// "Expand (%s)"
constexpr UINT kExpandTipString = 16025;
// A delayed expansion waits twice the menu's show delay.
constexpr int kShowAllDelayFactor = 2;

} // namespace

void CLxShowAllButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL, BOOL highlighted, BOOL, BOOL)
{
    FillBackground(pDC, rect, highlighted);
    // Highlight and press are ranked differently: if both apply, the face is drawn highlighted but
    // the border pressed.
    const BOOL pressed = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0;
    const int state = highlighted ? ButtonsIsHighlighted : (pressed ? ButtonsIsPressed : ButtonsIsRegular);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->DrawShowAllButton(pDC, inner, state);
    if (pressed)
        look->DrawButtonBorder(pDC, this, inner, ButtonsIsPressed);
    else if (highlighted)
        look->DrawButtonBorder(pDC, this, inner, ButtonsIsHighlighted);
}

CSize CLxShowAllButton::ComputeSize(CDC*, const CSize& defaultSize, BOOL)
{
    return CSize(50, CLxVisualManager::GetInstance()->GetShowAllButtonHeight(0, defaultSize.cy));
}

// Works only inside a CLxPopupMenuBar; for another window, or null, it returns FALSE.
BOOL CLxShowAllButton::OnClick(CWnd* window, BOOL delayed)
{
    auto* bar = window != nullptr ? DYNAMIC_DOWNCAST(CLxPopupMenuBar, window) : nullptr;
    if (bar == nullptr)
        return FALSE;
    if (delayed) {
        if (CLxMenuBar::ShowAllMenusAfterDelay)
            bar->StartPopupMenuTimer(this, kShowAllDelayFactor);
        // The delayed click counts as handled even when delayed expansion is switched off and no
        // timer was started.
        return TRUE;
    }
    CLxPopupMenu* menu = bar->GetPopupMenu();
    if (menu == nullptr)
        return FALSE;
    menu->ShowAllCommands();
    return TRUE;
}

INT_PTR CLxShowAllButton::OnToolHitTest(const CWnd*, TOOLINFO* info)
{
    if (info == nullptr)
        return FALSE;
    // This accelerator serves only to produce the key name for the text; no command is attached to
    // it.
    ACCEL accel = {FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CString keys;
    CLxKeyHelper(&accel).Format(keys);
    CString format;
    {
        CLxLocalResource scope;
        format.LoadString(kExpandTipString);
    }
    CString text;
    text.Format(format, static_cast<LPCTSTR>(keys));
    // The tooltip control frees the text.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    // Allocated with malloc because the text is released with free. If memory runs out, lpszText
    // becomes null and the call still returns TRUE.
    auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
    if (copy != nullptr)
        std::memcpy(copy, static_cast<LPCTSTR>(text), bytes);
    info->lpszText = copy;
    info->uId = 0;
    return TRUE;
}
