// CSCPaneView: the panes' shared handlers.
#include "framework/Pch.h"
#include "app/PaneView.h"

#include "uilib/foundation/GlobalUiData.h"

namespace {

const COLORREF kPaneCaptionColor = RGB(0, 128, 192);
const int kPaneCaptionMargin = 8;

} // namespace

IMPLEMENT_DYNAMIC(CSCPaneView, CView)

BEGIN_MESSAGE_MAP(CSCPaneView, CView)
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CSCPaneView::DrawPaneCaption(CDC* pDC, const CRect& client, int captionHeight, LPCTSTR text)
{
    pDC->FillSolidRect(CRect(client.left, client.top, client.right, captionHeight), kPaneCaptionColor);
    CRect rest(client.left, captionHeight, client.right, client.bottom);
    if (!rest.IsRectEmpty())
        pDC->FillRect(rest, &g_globalUiData.brWindow);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(RGB(255, 255, 255));
    // The text is drawn in the font the device context holds.
    CRect band(kPaneCaptionMargin, client.top, client.right - captionHeight - kPaneCaptionMargin, captionHeight);
    // No prefix: a mailbox named with "&" is shown as written, not with an underlined letter.
    pDC->DrawText(text, band, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CSCPaneView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    CWnd* keyWindow = GetKeyWindow();
    if (keyWindow != nullptr && keyWindow->GetSafeHwnd() != nullptr)
        keyWindow->SetFocus();
}

BOOL CSCPaneView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

LRESULT CSCPaneView::OnPrintClient(WPARAM wParam, LPARAM)
{
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}
