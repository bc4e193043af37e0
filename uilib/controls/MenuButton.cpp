// CLxMenuButton: opening the menu by mouse and keys, reporting the chosen command, and the arrow part.
#include "framework/Pch.h"
#include "uilib/controls/MenuButton.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"

// Opens a popup from a button and turns a chosen command into a click. The mouse and key handlers
// decide whether a press belongs to the popup, note that in menuPress and call OnShowMenu, which
// either tracks the menu until it closes or hands over to ShowPopupDialog. While either is up,
// menuShown is set, and with stayPressed the pushed and hot flags keep the button looking pressed.
// A menu clears these flags when tracking ends; an opened dialog leaves them set until
// OnClosePopupDialog.
IMPLEMENT_DYNAMIC(CLxMenuButton, CLxButton)

BEGIN_MESSAGE_MAP(CLxMenuButton, CLxButton)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// Glyphs of the arrow: pointing down, or right.
constexpr int kMenuArrowDown = 13;
constexpr int kMenuArrowRight = 14;

// Shared by GetArrowRect and OnDraw, so the part that reacts to the mouse is the part painted: a
// glyph 9 pixels wide gives 19.
int ArrowPartWidth()
{
    return MenuGlyphImages::GetImageSize().cx + 10;
}

} // namespace

CLxMenuButton::CLxMenuButton() = default;
CLxMenuButton::~CLxMenuButton() = default;

void CLxMenuButton::OnClosePopupDialog(BOOL, LPARAM)
{
    // The close is only posted, so the windows still exist when this returns. The pointer is
    // dropped at once, and a second call finds nothing to close.
    if (popupDialog != nullptr && popupDialog->GetSafeHwnd() != nullptr) {
        // The dialog is a child of its popup frame: closing the frame closes both.
        CWnd* frame = (popupDialog->GetStyle() & WS_CHILD) ? popupDialog->GetParent() : nullptr;
        (frame != nullptr ? frame : popupDialog)->PostMessage(WM_CLOSE);
    }
    popupDialog = nullptr;
    pushed = hot = menuShown = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

CRect CLxMenuButton::GetArrowRect() const
{
    CRect client;
    GetClientRect(client);
    client.left = client.right - ArrowPartWidth();
    return client;
}

void CLxMenuButton::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_SPACE || key == VK_DOWN) {
        menuPress = TRUE;
        OnShowMenu();
        return;
    }
    Default();
}

BOOL CLxMenuButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken here, before dialog handling can turn it into a press of the default button.
    // While a popup menu is active the key goes its normal way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
        LxToolbarControlServices().ActivePopupMenuWindow() == nullptr) {
        menuPress = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CLxButton::PreTranslateMessage(pMsg);
}

void CLxMenuButton::OnLButtonDown(UINT flags, CPoint point)
{
    if (menuShown) {
        Default();
        return;
    }
    menuPress = TRUE;
    if (splitButton && !GetArrowRect().PtInRect(point)) {
        menuPress = FALSE;
        // Clears the command of an earlier menu, so a press on the main part leaves 0 here. With
        // menuPress FALSE, OnLButtonUp passes the release to the base class.
        menuResult = 0;
        CLxButton::OnLButtonDown(flags, point);
        return;
    }
    SetFocus();
    OnShowMenu();
}

UINT CLxMenuButton::OnGetDlgCode()
{
    // Without this a dialog would use the arrow keys to move the focus, and Down would not reach
    // OnKeyDown.
    return DLGC_WANTARROWS;
}

void CLxMenuButton::OnLButtonUp(UINT flags, CPoint point)
{
    // The base class is bypassed while the popup holds the button down, so its release handling
    // cannot end the pressed look.
    if (stayPressed && menuShown && pushed) {
        armed = FALSE;
        Default();
        ReleaseHeldCapture();
        return;
    }
    if (!menuPress)
        CLxButton::OnLButtonUp(flags, point);
}

void CLxMenuButton::OnKillFocus(CWnd* newFocus)
{
    // Opening a popup can take the focus away; the button then stays pushed and only its mouse
    // state is dropped.
    if (stayPressed && menuShown && pushed) {
        Default();
        ReleaseHeldCapture();
        armed = mouseOver = FALSE;
        return;
    }
    CLxButton::OnKillFocus(newFocus);
}

void CLxMenuButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!menuShown)
        CLxButton::OnLButtonDblClk(flags, point);
    ReleaseHeldCapture();
}

void CLxMenuButton::OnShowMenu()
{
    CRect window;
    GetWindowRect(window);
    // For a button at (100, 50)-(180, 74) the popup starts at (100, 74), with popupRightAlign at
    // (180, 74) and with rightArrow at (180, 50).
    const int x = rightArrow || popupRightAlign ? window.right : window.left;
    const int y = rightArrow ? window.top : window.bottom;
    if (popupDialogClass != nullptr) {
        ShowPopupDialog(CPoint(x, y));
        return;
    }
    if (menu == nullptr || menuShown)
        return;
    if (stayPressed)
        pushed = hot = TRUE;
    menuShown = TRUE;
    Invalidate();
    HWND self = m_hWnd;
    // TPM_RETURNCMD returns the chosen id instead of sending it, and 0 means nothing was chosen.
    // menuResult is therefore set before the click goes out.
    menuResult = static_cast<int>(::TrackPopupMenu(menu, TPM_NONOTIFY | TPM_RETURNCMD, x, y, 0, m_hWnd, nullptr));
    // Tracking runs a message loop in which the button's window can be destroyed; nothing may be
    // sent or repainted then.
    if (!::IsWindow(self))
        return;
    if (menuResult != 0)
        SendClickCommand();
    pushed = hot = menuShown = FALSE;
    InvalidateAndUpdate();
    ReleaseHeldCapture();
}

void CLxMenuButton::ShowPopupDialog(CPoint anchor)
{
    // A second request while the dialog is open closes it, so the button works as a toggle.
    if (popupDialog != nullptr && popupDialog->GetSafeHwnd() != nullptr) {
        OnClosePopupDialog(FALSE, 0);
        return;
    }
    CLxToolbarControlServices& menus = LxToolbarControlServices();
    if (HWND active = menus.ActivePopupMenuWindow())
        ::SendMessageW(active, WM_CLOSE, 0, 0);
    if (stayPressed)
        pushed = hot = TRUE;
    // In a mirrored window the anchor moves to the opposite edge: with edges 100 and 180, 100
    // becomes 180 and 180 becomes 100.
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        CRect window;
        GetWindowRect(window);
        anchor.x = anchor.x == window.left ? window.right : window.left;
    }
    menuShown = TRUE;
    popupDialog =
        menus.OpenMenuButtonPopupDialog(this, popupDialogClass, popupDialogId, popupResizable, popupRightAlign, anchor);
    // A failed opening gets no later close call, so the state is undone here.
    if (popupDialog == nullptr)
        pushed = hot = menuShown = FALSE;
    InvalidateAndUpdate();
}

CSize CLxMenuButton::SizeToContent(BOOL calcOnly)
{
    // The base class only calculates, so the window is resized once, with the glyph's width
    // included.
    CSize size = CLxButton::SizeToContent(TRUE);
    size.cx += MenuGlyphImages::GetImageSize().cx;
    if (!calcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CLxMenuButton::OnDraw(CDC* dc, const CRect& rect, UINT state)
{
    CLxDrawOnGlass glass(onGlass);
    CRect content(rect);
    // The base class draws into what the arrow leaves: of a width of 100 and an arrow part of 19,
    // the content gets 81.
    content.right -= ArrowPartWidth();
    CLxButton::OnDraw(dc, content, state);
    CRect arrow(rect);
    arrow.left = content.right;
    const COLORREF text =
        visualManagerMode && currentTextColor != (COLORREF)-1 ? currentTextColor : g_globalUiData.btnTextColor;
    const int variant = (state & ODS_DISABLED) ? 1 : MenuGlyphImages::GetVariantForBackground(text, FALSE);
    MenuGlyphImages::DrawCentered(dc, rightArrow ? kMenuArrowRight : kMenuArrowDown, arrow, variant);
    if (!splitButton)
        return;
    // Two pixels wide, so the 3D rectangle shows as a dark line beside a light one.
    CRect separator(arrow.left, arrow.top + 2, arrow.left + 2, arrow.bottom - 2);
    if (!useWindowsTheme || noWindowsTheme) {
        separator.left += pressedOffset.cx;
        separator.top += pressedOffset.cy;
    }
    if (onGlass) {
        CLxDrawManager(*dc).DrawLine(separator.left, separator.top, separator.left, separator.bottom,
                                     g_globalUiData.barDarkShadowColor);
        return;
    }
    const GlobalUiData& g = g_globalUiData;
    if (visualManagerMode)
        dc->Draw3dRect(separator, g.barDarkShadowColor, g.barHighlightColor);
    else
        dc->Draw3dRect(separator, g.darkShadowColor, g.btnHighlightColor);
}
