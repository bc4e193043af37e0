// The ribbon tests' images, category and host window.
#include "RibbonFixture.h"

#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "uilib/visual/VisualManager.h"

// Draws solid-colour image strips for a ribbon category, hosts panels and loose elements in a
// plain child window, and drives that window with real mouse input. LayoutPanels must run before
// panels can be painted or hit, since both work from the rectangles it sets. Mouse messages go
// through HitTest to one element, with hotElement and pressedElement carrying state between
// messages. The frame creates the strip and records command IDs, while the free functions at the
// end move the pointer and pump messages so that the effects arrive.
COLORREF SmallImageColor(int index)
{
    static const COLORREF colors[] = {RGB(200, 30, 30), RGB(30, 160, 30), RGB(30, 30, 200), RGB(200, 160, 0)};
    return colors[index % 4];
}

// Index 5 wraps to 1 and gives RGB(0, 120, 120); the index must not be negative. No colour here
// occurs in the small set, so a drawn colour identifies both strip and image.
COLORREF LargeImageColor(int index)
{
    static const COLORREF colors[] = {RGB(120, 0, 120), RGB(0, 120, 120), RGB(120, 120, 0), RGB(60, 60, 60)};
    return colors[index % 4];
}

void FillStrip(CLxToolBarImages& strip, int side, int count, COLORREF (*color)(int))
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side * count;
    // A negative height makes the bitmap top-down.
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int i = 0; i < count; ++i) {
        // With ETO_OPAQUE and no text, ExtTextOutW just fills the rectangle with the background
        // colour. For side 16, image 2 covers x from 32 up to, but not including, 48.
        const RECT rect = {i * side, 0, i * side + side, side};
        ::SetBkColor(dc, color(i));
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    strip.SetImageSize(CSize(side, side));
    strip.AddImage(bitmap);
    ::DeleteObject(bitmap);
}

TestCategory::TestCategory() : CLxRibbonCategory(L"Home\nH")
{
    FillStrip(GetSmallImages(), 16, 4, SmallImageColor);
    FillStrip(GetLargeImages(), 32, 4, LargeImageColor);
}

// ---- Strip window ----

BOOL RibbonStripWnd::CreateStrip(CWnd* parent, const CRect& rect)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, rect, parent, 1);
}

// Panels are placed left to right, and one without an entry in widthIndexes uses width 0. An index
// must be valid for the list that RecalcWidths builds, because it is not checked here.
void RibbonStripWnd::LayoutPanels(const std::vector<CLxRibbonPanel*>& list, const std::vector<int>& widthIndexes)
{
    panels = list;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    int x = 0;
    for (size_t i = 0; i < panels.size(); ++i) {
        CLxRibbonPanel* panel = panels[i];
        const int height = PanelHeight(&dc, panel);
        panel->RecalcWidths(&dc, height);
        const int index = i < widthIndexes.size() ? widthIndexes[i] : 0;
        panel->widthIndex = index;
        const int last = static_cast<int>(panel->GetWidths().GetSize()) - 1;
        // Only the last of several widths asks for collapse. With three widths, index 2 does
        // unless the panel stretches horizontally; with a single width, index 0 is also the last
        // but does not.
        panel->collapseRequested = index == last && last >= 1 && !panel->stretchHorizontally;
        const int width = panel->GetWidths()[index] + 2 * panel->horizontalMargin;
        panel->RecalcLayout(&dc, CRect(x, 0, x + width, height));
        panel->PrepareElementsLayout(&dc);
        // The next panel starts from the rectangle the panel holds after layout, plus a gap of 2
        // pixels.
        x = panel->rect.right + 2;
    }
    dc.SelectObject(old);
    Invalidate();
    UpdateWindow();
}

// Adds one caption line to the panel's height. An unnamed panel is measured with a space, so it
// still gets a full text line.
int RibbonStripWnd::PanelHeight(CDC* pDC, CLxRibbonPanel* panel)
{
    return panel->GetHeight(pDC) + pDC->GetTextExtent(panel->name.IsEmpty() ? CString(L" ") : panel->name).cy;
}

void RibbonStripWnd::Paint(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    CFont* old = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    for (CLxRibbonPanel* panel : panels) {
        // A collapsed panel gets no background or caption here, but its elements are still drawn.
        if (!panel->IsCollapsed()) {
            look->DrawRibbonPanel(pDC, panel, panel->rect, panel->captionRect);
            look->DrawRibbonPanelCaption(pDC, panel, panel->captionRect);
        }
        panel->DrawElements(pDC);
    }
    for (CLxBaseRibbonElement* element : loose)
        element->Draw(pDC);
    pDC->SelectObject(old);
}

CLxBaseRibbonElement* RibbonStripWnd::HitTest(CPoint point)
{
    for (CLxRibbonPanel* panel : panels) {
        if (CLxBaseRibbonElement* element = panel->HitTest(point))
            return element;
    }
    for (CLxBaseRibbonElement* element : loose) {
        // The first loose element containing the point settles the result, even if its own HitTest
        // returns null.
        if (element->rect.PtInRect(point))
            return element->HitTest(point);
    }
    return nullptr;
}

void RibbonStripWnd::SetHot(CLxBaseRibbonElement* element)
{
    if (hotElement == element)
        return;
    if (hotElement != nullptr) {
        // The flag changes before Redraw, so the old element is drawn without its highlight.
        hotElement->highlighted = FALSE;
        hotElement->Redraw();
    }
    hotElement = element;
    if (element != nullptr) {
        element->highlighted = TRUE;
        element->Redraw();
    }
}

void RibbonStripWnd::OnMouse(UINT message, CPoint point)
{
    CLxBaseRibbonElement* element = HitTest(point);
    switch (message) {
    case WM_MOUSEMOVE:
        // While an element is held, the highlight stays put, though moves still reach whatever is
        // under the pointer.
        if (pressedElement == nullptr)
            SetHot(element);
        if (element != nullptr)
            element->OnMouseMove(point);
        break;
    case WM_LBUTTONDOWN:
        SetHot(element);
        if (element == nullptr || element->IsDisabled())
            break;
        pressedElement = element;
        element->pressed = TRUE;
        // Capture brings the button release here even when the pointer has left the window.
        SetCapture();
        element->OnMouseMove(point);
        element->OnLButtonDown(point);
        // A held element repeats after a first delay, so that a plain click never repeats.
        if (element->IsAutoRepeat())
            SetTimer(1, 200, nullptr);
        element->Redraw();
        break;
    case WM_LBUTTONUP: {
        KillTimer(1);
        CLxBaseRibbonElement* pressed = pressedElement;
        pressedElement = nullptr;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // Releasing over another element cancels the click. The pressed flag stays set during
        // OnLButtonUp and is cleared afterwards, so the element must outlive that call.
        if (pressed != nullptr && pressed == element)
            pressed->OnLButtonUp(point);
        if (pressed != nullptr) {
            pressed->pressed = FALSE;
            pressed->Redraw();
        }
        break;
    }
    default: break;
    }
}

LRESULT RibbonStripWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        Paint(&dc);
        return 0;
    }
    // Paint fills the whole client area, so a separate erase would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: OnMouse(message, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
    case WM_TIMER:
        // The host repeats a held element that asks for it.
        if (wParam == 1 && pressedElement != nullptr && pressedElement->IsAutoRepeat()) {
            // Setting the same timer ID again replaces the 200 ms delay with 50 ms, so ticks come
            // at roughly 200, 250 and 300 ms.
            SetTimer(1, 50, nullptr);
            if (pressedElement->OnAutoRepeat())
                ++autoRepeats;
        }
        return 0;
    case WM_KEYDOWN:
        if (keyElement != nullptr && keyElement->OnProcessKey(static_cast<UINT>(wParam)))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_CHAR:
        // A typed key tip presses the element that carries it.
        for (CLxRibbonPanel* panel : panels) {
            CLxRibbonElementArray all;
            panel->GetElements(all);
            for (INT_PTR i = 0; i < all.GetSize(); ++i) {
                // The whole key string is compared with one character, ignoring case, so a
                // two-letter key tip never matches. The first match wins, and loose elements are
                // not searched.
                if (all[i]->GetKeys().CompareNoCase(CString(static_cast<wchar_t>(wParam))) == 0) {
                    all[i]->OnKeyTipPressed(FALSE);
                    return 0;
                }
            }
        }
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- Frame ----

BOOL RibbonHostFrame::CreateRibbonHost(const CRect& rect)
{
    if (!CreateHost(L"Ribbon", rect))
        return FALSE;
    CRect client;
    GetClientRect(client);
    if (!strip.CreateStrip(this, client))
        return FALSE;
    ShowForInput();
    // Key messages go to the focused window, so the strip needs the focus for its WM_KEYDOWN and
    // WM_CHAR handling.
    strip.SetFocus();
    PumpRibbon(30);
    return TRUE;
}

BOOL RibbonHostFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means no control window sent the command, so its ID is recorded and goes no
    // further; control notifications go to the base class.
    if (lParam == 0) {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return CTestHostFrame::OnCommand(wParam, lParam);
}

void PumpRibbon(DWORD milliseconds)
{
    PumpAppMessages(milliseconds);
}

void PutPointerBeside(CWnd* window)
{
    CRect rect;
    window->GetWindowRect(rect);
    // The right edge of a window rectangle is exclusive, so this point lies just outside the
    // window.
    MovePointerTo(CPoint(rect.right, rect.top + 4));
}

void ClickClient(CWnd& window, CPoint client)
{
    HoldClient(window, client, 0);
}

void HoldClient(CWnd& window, CPoint client, DWORD milliseconds)
{
    PressMoveRelease(window, client, client, milliseconds);
}

// Takes client coordinates and converts them to the screen positions SetCursorPos needs. The input
// goes to whatever window is under the pointer, so the target must be visible and uncovered there.
void PressMoveRelease(CWnd& window, CPoint down, CPoint up, DWORD milliseconds)
{
    window.ClientToScreen(&down);
    window.ClientToScreen(&up);
    ::SetCursorPos(down.x, down.y);
    PumpRibbon(30);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    ::SendInput(1, &input, sizeof(INPUT));
    // A plain click passes 0 and is held for about 30 ms, well short of the strip's 200 ms repeat
    // delay.
    PumpRibbon(milliseconds + 30);
    if (up != down) {
        ::SetCursorPos(up.x, up.y);
        PumpRibbon(30);
    }
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof(INPUT));
    PumpRibbon(60);
}
