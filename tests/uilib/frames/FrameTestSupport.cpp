/*
 * Paints frames in fixed colours through a visual manager, and runs a frame window that hands its
 * messages to a caption object. A message first goes to OnNonClient, which may answer it.
 * Otherwise WindowProc shows it to the caption and usually passes it on to CTestHostFrame. What
 * the look records is static, so it is shared by its instances and stays until a caller resets it.
 */
#include "FrameTestSupport.h"

#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/dialogs/ShadowManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/FrameCaptionButtonsLook.h"

IMPLEMENT_DYNCREATE(CTestFrameLook, CLxVisualManager)

BOOL CTestFrameLook::shadows = FALSE;
BOOL CTestFrameLook::ownBorder = FALSE;
int CTestFrameLook::regionUpdates = 0;
std::vector<std::pair<CWnd*, BOOL>> CTestFrameLook::appActivations;
std::vector<CRect> CTestFrameLook::paintClips;

namespace {

void Fill(CDC* dc, const CRect& rect, COLORREF color)
{
    dc->FillSolidRect(&rect, color);
}

void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

// Only stores the flag under the window's handle, so a later activation overwrites the earlier
// one; nothing is painted here.
BOOL CTestFrameLook::OnFrameNcActivate(CWnd* window, BOOL active)
{
    frameActivationMap[window->GetSafeHwnd()] = active;
    return TRUE;
}

// Paints from back to front: border colour over the whole rectangle, caption band, icon, title,
// then buttons. The clip box is recorded first, so a window without a caption object still adds an
// entry although FALSE is returned.
BOOL CTestFrameLook::DrawFrameNonClient(CDC* pDC, CWnd* window, CRect rect, BOOL active, int, int)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    paintClips.push_back(clip);
    CLxFrameCaption* owner = CLxFrameCaption::FromFrame(window->GetSafeHwnd());
    if (owner == nullptr)
        return FALSE;
    Fill(pDC, rect, FrameLookColors::border);
    const CRect caption = owner->GetCaptionRect();
    Fill(pDC, caption, active ? FrameLookColors::activeCaption : FrameLookColors::inactiveCaption);
    HICON icon = reinterpret_cast<HICON>(window->SendMessage(WM_GETICON, ICON_SMALL, 0));
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    // Centres the icon in the band: a 22 pixel caption and a 16 pixel icon leave 3 pixels above
    // it.
    const int iconTop = caption.top + (caption.Height() - iconSize) / 2;
    if (icon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), caption.left + 1, iconTop, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    CString text;
    window->GetWindowText(text);
    // The icon's space stays reserved even when there is no icon. The 70 pixels kept free on the
    // right hold three buttons of 22 pixels, 66 in all.
    CRect textRect(caption.left + iconSize + 6, caption.top, caption.right - 70, caption.bottom);
    FontSelector font(*pDC, &g_globalUiData.boldFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(FrameLookColors::title);
    pDC->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The buttons the frame hands over are drawn with the caption.
    for (const LxFrameCaptionButtonLook& button : LxFrameCaptionButtonsScope::Current()) {
        // A pushed button looks pressed only while it is also highlighted; pushed alone, it is
        // drawn as regular.
        const int state = button.pushed && button.highlighted ? ButtonsIsPressed
                          : button.highlighted                ? ButtonsIsHighlighted
                                                              : ButtonsIsRegular;
        const BOOL maximised = (window->GetStyle() & WS_MAXIMIZE) != 0;
        const UINT command = button.hitCode == kHitCloseButton ? SC_CLOSE
                             : button.hitCode == kHitMaxButton ? (maximised ? SC_RESTORE : SC_MAXIMIZE)
                                                               : SC_MINIMIZE;
        DrawFrameCaptionButton(pDC, window, button.rect, command, state, active, button.enabled);
    }
    return TRUE;
}

BOOL CTestFrameLook::DrawFrameCaptionButton(CDC* pDC, CWnd*, CRect rect, UINT command, int state, BOOL, BOOL)
{
    const COLORREF face = state == ButtonsIsPressed       ? FrameLookColors::buttonPressed
                          : state == ButtonsIsHighlighted ? FrameLookColors::buttonHot
                                                          : FrameLookColors::buttonFace;
    Fill(pDC, rect, face);
    CRect glyph(rect);
    // A 22 by 16 button leaves a 10 by 10 glyph.
    glyph.DeflateRect(6, 3);
    PenSelector pen(*pDC, FrameLookColors::glyph);
    switch (command) {
    case SC_CLOSE:
        Line(pDC, glyph.left, glyph.top, glyph.right, glyph.bottom);
        // LineTo leaves out its end point, so ending at left - 1 still paints column left. In a 10
        // pixel glyph both diagonals cover columns 0 to 9.
        Line(pDC, glyph.right - 1, glyph.top, glyph.left - 1, glyph.bottom);
        break;
    case SC_MAXIMIZE:
        pDC->FrameRect(&glyph, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
        break;
    case SC_RESTORE:
        // In a 10 by 10 glyph this is a 7 by 7 box at the lower left, with the line below standing
        // for the window behind it.
        pDC->FrameRect(CRect(glyph.left, glyph.top + 3, glyph.right - 3, glyph.bottom),
                       CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
        Line(pDC, glyph.left + 3, glyph.top, glyph.right, glyph.top);
        break;
    default: Fill(pDC, CRect(glyph.left, glyph.bottom - 2, glyph.right, glyph.bottom), FrameLookColors::glyph); break;
    }
    return TRUE;
}

CCaptionTestFrame::CCaptionTestFrame() : caption(this, this) {}

BOOL CCaptionTestFrame::CreateFrame(DWORD style, const CRect& rect)
{
    return CreateHost(L"Caption frame", rect, nullptr, style);
}

// A zero answer from the caption leaves the switch and clears handled, so default processing
// follows. The point is decoded for every message but means something only for mouse messages;
// WM_NCCALCSIZE carries a pointer in lParam.
LRESULT CCaptionTestFrame::OnNonClient(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    handled = TRUE;
    switch (message) {
    case WM_NCCALCSIZE:
        if (int answer = caption.OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
            return answer;
        break;
    case WM_NCPAINT:
        if (caption.OnNcPaint())
            return 0;
        break;
    case WM_NCACTIVATE:
        if (caption.OnNcActivate(static_cast<BOOL>(wParam)))
            return TRUE;
        break;
    case WM_NCHITTEST:
        if (UINT hit = caption.OnNcHitTest(point))
            return hit;
        break;
    case WM_NCMOUSEMOVE: caption.OnNcMouseMove(static_cast<UINT>(wParam), point); break;
    case WM_NCLBUTTONDOWN:
        // Recorded only: the default would start a modal size or move loop.
        ncButtonDowns.emplace_back(static_cast<UINT>(wParam), point);
        // handled is still TRUE here, so WindowProc returns at once and the default never sees the
        // press.
        return 0;
    default: break;
    }
    handled = FALSE;
    return 0;
}

LRESULT CCaptionTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL handled = FALSE;
    const LRESULT answer = OnNonClient(message, wParam, lParam, handled);
    if (handled)
        return answer;
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        const LRESULT created = CTestHostFrame::WindowProc(message, wParam, lParam);
        // An answer of -1 refuses the window, so the caption is set up only after the base has
        // accepted the creation.
        if (created != -1) {
            caption.OnFrameCreated();
            caption.OnChangeVisualManager();
        }
        return created;
    }
    case WM_MOUSEMOVE: caption.OnMouseMove(point); break;
    case WM_LBUTTONDOWN: caption.OnLButtonDown(point); break;
    case WM_LBUTTONUP: caption.OnLButtonUp(point); break;
    case WM_GETMINMAXINFO: caption.OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_SIZE: {
        CRect window;
        GetWindowRect(&window);
        // WM_SIZE carries only the client size, so a WINDOWPOS is built from the window rectangle,
        // flagged as a frame change like those the WM_WINDOWPOSCHANGED case lets through.
        WINDOWPOS pos = {GetSafeHwnd(),  nullptr,         window.left,     window.top,
                         window.Width(), window.Height(), SWP_FRAMECHANGED};
        caption.OnWindowPosChanged(&pos);
        caption.UpdateCaptionButtons();
        break;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (pos->flags & SWP_FRAMECHANGED)
            caption.OnWindowPosChanged(pos);
        const LRESULT result = CTestHostFrame::WindowProc(message, wParam, lParam);
        // The shadow follows after the base has processed the move, and may not exist.
        if (caption.GetShadow() != nullptr)
            caption.GetShadow()->Reposition();
        return result;
    }
    case WM_SYSCOMMAND:
        caption.OnSysCommand(static_cast<UINT>(wParam), lParam);
        // The system uses the low four bits of the command itself, so they are masked off: 0xF012
        // is recorded as 0xF010, SC_MOVE.
        sysCommands.push_back(static_cast<UINT>(wParam) & 0xFFF0);
        // By default the command ends here, so a test can send a close or maximise without it
        // being carried out.
        if (!passSysCommands)
            return 0;
        break;
    // The high word is nonzero for a minimised window, so the shadow is asked for only when the
    // frame is active and not minimised.
    case WM_ACTIVATE: caption.ShowShadowForActivation(LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0); break;
    case WM_ACTIVATEAPP: caption.OnActivateApp(static_cast<BOOL>(wParam)); break;
    case WM_SETTEXT: {
        const LRESULT result = CTestHostFrame::WindowProc(message, wParam, lParam);
        caption.OnSetText(reinterpret_cast<LPCTSTR>(lParam));
        return result;
    }
    default:
        if (message == CLxVisualManager::ChangeMessage()) {
            caption.OnChangeVisualManager();
            return 0;
        }
        break;
    }
    return CTestHostFrame::WindowProc(message, wParam, lParam);
}

// Counting does not consume the message; the base still gets it.
LRESULT CPreCloseChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CLxFrameCaption::PreCloseFrameMessage())
        ++preCloseCount;
    return CWnd::WindowProc(message, wParam, lParam);
}

// Returns once the queue is empty, without waiting. Messages posted by the handlers it runs are
// pumped too, so a handler that keeps posting would keep it from returning.
void PumpFrameMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
