// CLxSpinButtonCtrl: mouse states of the two halves, the shared border with a buddy edit, painting.
#include "uilib/controls/SpinButtonCtrl.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/Edit.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MouseLeave.h"
#include "uilib/visual/VisualManager.h"

// Tracks which half of an up-down control is hot or pressed and has the look paint it. The mouse
// handlers split the client area with GetHalves and set four flags, which GetDrawState packs into
// bits for OnDraw. Stepping and notifying stay with the standard control, which the button and
// move handlers reach through Default.
IMPLEMENT_DYNAMIC(CLxSpinButtonCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CLxSpinButtonCtrl, CLxLookModeWnd<CSpinButtonCtrl>)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CLxSpinButtonCtrl::CLxSpinButtonCtrl() = default;
CLxSpinButtonCtrl::~CLxSpinButtonCtrl() = default;

// Halves share the middle line but never a point, since PtInRect leaves out the right and bottom
// edges. A vertical control 21 high splits at 10 into 0 to 10 and 10 to 21; a horizontal one 30
// wide gives 15 to 30 first, then 0 to 15.
void CLxSpinButtonCtrl::GetHalves(CRect& first, CRect& second) const
{
    CRect client;
    GetClientRect(client);
    first = second = client;
    if (GetStyle() & UDS_HORZ) {
        const int middle = (client.left + client.right) / 2;
        first.left = middle;
        second.right = middle;
    } else {
        const int middle = (client.top + client.bottom) / 2;
        first.bottom = middle;
        second.top = middle;
    }
}

int CLxSpinButtonCtrl::GetDrawState() const
{
    int state = 0;
    if (upPressed)
        state |= 0x01;
    if (downPressed)
        state |= 0x02;
    if (upHot)
        state |= 0x04;
    if (downHot)
        state |= 0x08;
    if (!IsWindowEnabled())
        state |= 0x10;
    return state;
}

void CLxSpinButtonCtrl::Repaint()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxSpinButtonCtrl::ClearFlags()
{
    upPressed = downPressed = upHot = downHot = FALSE;
}

void CLxSpinButtonCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* paintDC = BeginPaint(&ps);
    {
        // The inner scope destroys memDC before EndPaint releases the DC it was built on.
        CLxMemDC memDC(*paintDC, this);
        OnDraw(&memDC.GetDC());
    }
    EndPaint(&ps);
}

void CLxSpinButtonCtrl::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    const HWND buddy = reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0));
    const BOOL glass = onGlass || CLxDrawOnGlass::IsDrawingOnGlass();
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // A control aligned to a buddy draws its own border, and the content then shrinks by one pixel
    // on each side to stay inside it.
    if (buddy != nullptr && (glass || visualManagerMode) && (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0) {
        const CRect border = client;
        client.DeflateRect(1, 1);
        look->DrawControlBorder(pDC, border, this, glass);
    }
    if (glass)
        CLxDrawManager(*pDC).DrawRect(client, g_globalUiData.windowColor, (COLORREF)-1);
    else
        pDC->FillRect(&client, &g_globalUiData.brWindow);
    CLxDrawOnGlass mark(glass);
    look->DrawSpinButton(pDC, client, GetDrawState(), (GetStyle() & UDS_HORZ) != 0, this);
}

void CLxSpinButtonCtrl::OnLButtonDown(UINT, CPoint point)
{
    CRect first, second;
    GetHalves(first, second);
    // Set before Default, so painting caused by the standard handling already shows the pressed
    // half.
    upPressed = first.PtInRect(point);
    downPressed = second.PtInRect(point);
    Default();
}

void CLxSpinButtonCtrl::OnMouseMove(UINT flags, CPoint point)
{
    const BOOL wasUpHot = upHot, wasDownHot = downHot;
    CRect first, second;
    GetHalves(first, second);
    upHot = first.PtInRect(point);
    downHot = second.PtInRect(point);
    // With the button held, the pressed half follows the pointer, and outside both halves neither
    // is pressed.
    if (flags & MK_LBUTTON) {
        upPressed = upHot;
        downPressed = downHot;
    }
    Default();
    if (wasUpHot != upHot || wasDownHot != downHot)
        Repaint();
    if (!mouseTracked) {
        TRACKMOUSEEVENT request = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseLeave(request);
        mouseTracked = TRUE;
    }
}

void CLxSpinButtonCtrl::OnLButtonUp(UINT, CPoint)
{
    ClearFlags();
    Default();
}

void CLxSpinButtonCtrl::OnCancelMode()
{
    Default();
    ClearFlags();
}

LRESULT CLxSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    mouseTracked = FALSE;
    if (upPressed || downPressed || upHot || downHot) {
        // Only the hot flags go; a press lasts until the button is released or the mode is
        // cancelled.
        upHot = downHot = FALSE;
        Repaint();
    }
    return 0;
}

BOOL CLxSpinButtonCtrl::OnEraseBkgnd(CDC*)
{
    CLxEdit* edit = DYNAMIC_DOWNCAST(CLxEdit, GetBuddy());
    // The first erase marks a buddy edit with rightGap and makes it recalculate its frame. Testing
    // the flag keeps later erases from repeating this.
    if (edit != nullptr && ::IsWindow(edit->GetSafeHwnd()) && !edit->rightGap) {
        edit->rightGap = TRUE;
        edit->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    // OnDraw covers the background itself, so the standard erase is not needed.
    return TRUE;
}

LRESULT CLxSpinButtonCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (lParam & PRF_CLIENT)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}
