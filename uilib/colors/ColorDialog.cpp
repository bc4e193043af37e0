// The colour dialog: its pages in a child property sheet, the sample of the new and the starting colour, screen
// picking through a covering window and a nested message loop, and copying the colour as text.
#include "framework/Pch.h"
#include "uilib/colors/ColorDialog.h"

#include "framework/CommonDialogs.h"
#include "framework/ScreenDC.h"
#include "uilib/colors/ColorDialogResources.h"
#include "uilib/colors/ColorPages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/sheets/PropertySheetCtrl.h"

#include <vector>

// Runs a modal colour choice around one value, newColor, which starts as the initial colour and is
// what GetColor returns. During picking, SetNewColor stores each pixel's colour, repaints the
// sample and calls OnColorChanged; the click that ends picking brings the pages in step through
// SetPageOne and SetPageTwo. isPicking ties this together: OnSelect sets it, RunPickingLoop runs
// while it is set, and the click, key and activation code clears it. The parts end at different
// times: the sheet with its window, an owned palette in OnDestroy, the pages in the destructor.
IMPLEMENT_DYNAMIC(CLxScreenWnd, CWnd)
IMPLEMENT_DYNAMIC(CLxColorDialog, CLxDialog)

BEGIN_MESSAGE_MAP(CLxScreenWnd, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLxColorDialog, CLxDialog)
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_BN_CLICKED(IDC_LX_COLOR_SELECT, OnSelect)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

// ---- screen window ----

BOOL CLxScreenWnd::Create(CLxColorDialog* owner)
{
    HWND desktop = ::GetDesktopWindow();
    if (desktop == nullptr)
        return FALSE;
    dialog = owner;
    HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_LX_COLOR_PICK_CURSOR));
    LPCTSTR className =
        AfxRegisterWndClass(CS_SAVEBITS, cursor, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    CRect screen;
    ::GetWindowRect(desktop, &screen);
    return CreateEx(WS_EX_TOOLWINDOW, className, L"", WS_POPUP | WS_VISIBLE, screen, nullptr, 0);
}

void CLxScreenWnd::ForwardToDialog(UINT message, UINT flags, CPoint point)
{
    if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr)
        return;
    // The point goes from this window's coordinates through the screen's to the dialog's and may
    // turn negative: screen (500, 300) is (100, -50) for a dialog whose client area starts at
    // (400, 350). MFC unpacks both words as signed, so OnMouseMove gets back to (500, 300).
    ClientToScreen(&point);
    dialog->ScreenToClient(&point);
    dialog->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CLxScreenWnd::OnMouseMove(UINT flags, CPoint point)
{
    ForwardToDialog(WM_MOUSEMOVE, flags, point);
    CWnd::OnMouseMove(flags, point);
}

void CLxScreenWnd::OnLButtonDown(UINT flags, CPoint point)
{
    ForwardToDialog(WM_LBUTTONDOWN, flags, point);
}

BOOL CLxScreenWnd::OnEraseBkgnd(CDC*)
{
    // Claiming the background as erased keeps the class brush from filling the window over the
    // pixels to be picked.
    return TRUE;
}

// ---- dialog ----

CLxColorDialog::CLxColorDialog(COLORREF initial, DWORD, CWnd* parent, HPALETTE paletteHandle)
    : CLxDialog(IDD_LX_COLOR_DIALOG, parent), currentColor(initial), newColor(initial)
{
    // A palette handle from the caller is only wrapped and remains the caller's. Without one the
    // palette stays null until OnInitDialog, because RebuildPalette needs the dialog's window for
    // its device context.
    if (paletteHandle != nullptr) {
        palette = new CPalette;
        palette->Attach(paletteHandle);
        ownsPalette = FALSE;
    } else {
        ownsPalette = TRUE;
    }
    m_usesLibraryResources = TRUE;
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, g_globalUiData.styledBuiltInDialogs);
}

CLxColorDialog::~CLxColorDialog()
{
    delete standardPage;
    delete customPage;
    // Detaching first keeps the CPalette destructor from deleting the caller's handle.
    if (palette != nullptr && !ownsPalette)
        palette->Detach();
    delete palette;
}

void CLxColorDialog::DoDataExchange(CDataExchange* pDX)
{
    CLxDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LX_COLOR_SELECT, selectButton);
    DDX_Control(pDX, IDC_LX_COLOR_TAB_PLACEHOLDER, placeholder);
    DDX_Control(pDX, IDC_LX_COLOR_SAMPLE, colorSample);
}

BOOL CLxColorDialog::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow != nullptr && mainWindow->GetSafeHwnd() != nullptr && (mainWindow->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Ending the dialog from here closes it before it is shown. The pages then stay null, which is
    // why SetPageOne, SetPageTwo and OnDestroy test for them.
    if (g_globalUiData.bitsPerPixel < 8) {
        RunSystemColorDialog();
        return TRUE;
    }
    if (palette == nullptr) {
        palette = new CPalette;
        RebuildPalette();
    }
    colorSample.SetPickerKind(CLxColorPickerCtrl::SplitSample);
    colorSample.AssignPalette(palette);
    colorSample.SetPreviousColor(currentColor);
    colorSample.SetCurrentColor(newColor);

    const BOOL styled = g_globalUiData.styledBuiltInDialogs;
    propertySheet = new CLxPropertySheetCtrl(L"", this, 0);
    propertySheet->EnableVisualManagerMode(styled, FALSE);
    if (styled)
        propertySheet->SetLook(CLxPropertySheet::LookOneNoteTabs, 100, TRUE, TRUE);
    standardPage = new CLxColorPage1;
    customPage = new CLxColorPage2;
    standardPage->dialog = this;
    customPage->dialog = this;
    propertySheet->AddPage(standardPage);
    propertySheet->AddPage(customPage);
    if (!propertySheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS)) {
        // A sheet without a window is not deleted by its window.
        delete propertySheet;
        propertySheet = nullptr;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    propertySheet->SetActivePage(0);
    // The dialog's own OK and Cancel serve: the sheet's buttons are hidden and disabled.
    for (int id : {IDOK, IDCANCEL, static_cast<int>(ID_APPLY_NOW), IDHELP}) {
        if (HWND button = ::GetDlgItem(propertySheet->GetSafeHwnd(), id)) {
            ::ShowWindow(button, SW_HIDE);
            ::EnableWindow(button, FALSE);
        }
    }
    CRect sheetRect;
    propertySheet->GetWindowRect(sheetRect);
    const int sheetHeight = sheetRect.Height();
    CRect place;
    placeholder.GetWindowRect(place);
    ScreenToClient(place);
    propertySheet->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                                SWP_NOACTIVATE | SWP_NOZORDER);

    SetPageOne(GetRValue(currentColor), GetGValue(currentColor), GetBValue(currentColor));
    SetPageTwo(GetRValue(currentColor), GetGValue(currentColor), GetBValue(currentColor));
    selectButton.SetImage(IDB_LX_COLOR_SELECT);

    // The sheet's height was taken before it was fitted to the placeholder. With 300 against a
    // placeholder of 260, grow is 40: the dialog gets 40 taller and the sheet returns to 300.
    // Widths stay, and a sheet that fits keeps the placeholder's size.
    const int grow = sheetHeight - place.Height();
    if (grow > 0) {
        CRect window;
        GetWindowRect(window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        propertySheet->SetWindowPos(nullptr, 0, 0, place.Width(), place.Height() + grow,
                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pickCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_LX_COLOR_PICK_CURSOR));
    return TRUE;
}

void CLxColorDialog::RunSystemColorDialog()
{
    CColorDialog systemDialog(currentColor, CC_FULLOPEN | CC_ANYCOLOR, nullptr);
    const INT_PTR result = systemDialog.DoModal();
    newColor = systemDialog.GetColor();
    // The system dialog's IDOK or IDCANCEL becomes this dialog's own result, so a caller of
    // DoModal need not know which one ran.
    EndDialog(static_cast<int>(result));
}

void CLxColorDialog::RebuildPalette()
{
    if (palette == nullptr)
        return;
    // LOGPALETTE already contains one entry, so 255 more make room for 256.
    std::vector<BYTE> memory(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    ::GetSystemPaletteEntries(CClientDC(this), 0, 256, logical->palPalEntry);
    // A CPalette must hold no handle when CreatePalette attaches the new one. The object itself
    // stays the same, so the pointer given to the sample remains valid.
    palette->DeleteObject();
    palette->CreatePalette(logical);
}

void CLxColorDialog::SetNewColor(COLORREF color)
{
    const COLORREF previous = newColor;
    newColor = color;
    // Only the sample gets the palette entry: on an 8-bit screen with nearest index 12 it is given
    // 0x0100000C, while newColor and OnColorChanged keep the exact value.
    COLORREF shown = color;
    if (g_globalUiData.bitsPerPixel == 8 && palette != nullptr && palette->GetSafeHandle() != nullptr)
        shown = PALETTEINDEX(palette->GetNearestPaletteIndex(color));
    colorSample.SetCurrentColor(shown);
    if (colorSample.GetSafeHwnd() != nullptr) {
        colorSample.Invalidate();
        // Paints now; a WM_PAINT left to the queue would wait behind the stream of mouse moves
        // while picking.
        colorSample.UpdateWindow();
    }
    OnColorChanged(previous, color);
}

void CLxColorDialog::OnColorChanged(COLORREF, COLORREF) {}

void CLxColorDialog::SetPageOne(BYTE red, BYTE green, BYTE blue)
{
    if (standardPage == nullptr)
        return;
    standardPage->hexPalette.SetColorComponents(red, green, blue);
    standardPage->greyRow.SetColorComponents(red, green, blue);
}

void CLxColorDialog::SetPageTwo(BYTE red, BYTE green, BYTE blue)
{
    if (customPage != nullptr)
        customPage->ShowColor(red, green, blue);
}

// ---- screen picking ----

void CLxColorDialog::OnSelect()
{
    // A second start from within the nested loop would put another loop and covering window on top
    // of the first.
    if (isPicking || AfxGetThread() == nullptr)
        return;
    isPicking = TRUE;
    ::SetCursor(pickCursor);
    auto* screen = new CLxScreenWnd;
    if (!screen->Create(this)) {
        delete screen;
        isPicking = FALSE;
        return;
    }
    // ScreenPixel needs this to pass over the covering window, so it is set before the loop and
    // cleared before the window is destroyed.
    screenWindow = screen;
    SetForegroundWindow();
    BringWindowToTop();
    SetCapture();
    RunPickingLoop();
    ::ReleaseCapture();
    screenWindow = nullptr;
    screen->DestroyWindow();
    delete screen;
    isPicking = FALSE;
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow != nullptr && mainWindow->GetSafeHwnd() != nullptr)
        mainWindow->SetForegroundWindow();
}

void CLxColorDialog::RunPickingLoop()
{
    CWinThread* thread = AfxGetThread();
    // Moves overwrite newColor as they happen, so Escape needs the value from before picking.
    const COLORREF saved = newColor;
    while (isPicking) {
        MSG msg;
        while (isPicking && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The application's own loop must still see the quit.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                isPicking = FALSE;
                break;
            }
            // Key presses stop here, so Enter and Escape end picking without also working the
            // dialog's OK and Cancel, and PreTranslateMessage copies no colour meanwhile.
            if (msg.message == WM_KEYDOWN) {
                if (msg.wParam == VK_RETURN) {
                    isPicking = FALSE;
                } else if (msg.wParam == VK_ESCAPE) {
                    SetNewColor(saved);
                    isPicking = FALSE;
                }
                continue;
            }
            if (msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN) {
                isPicking = FALSE;
                continue;
            }
            if (!thread->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            thread->OnIdle(0);
        }
        // PeekMessage also runs handlers of sent messages, such as OnActivateApp, before it
        // reports an empty queue. isPicking may therefore just have been cleared, and waiting
        // would hold the ended loop until the next input.
        if (isPicking)
            ::WaitMessage();
    }
}

namespace {

// The visible window at a screen point, from the top of the z-order down to the deepest child, passing over one
// window (the covering screen window).
HWND ColorDialogWindowAt(POINT point, HWND passOver)
{
    for (HWND window = ::GetTopWindow(nullptr); window != nullptr; window = ::GetWindow(window, GW_HWNDNEXT)) {
        RECT rect;
        if (window == passOver || !::IsWindowVisible(window) || !::GetWindowRect(window, &rect) ||
            !::PtInRect(&rect, point))
            continue;
        // ChildWindowFromPointEx looks only one level down, so the descent repeats with the client
        // coordinates of each new window. Where no child lies at the point it returns the window
        // itself, which ends the search. The loop leaves only by return, so changing window does
        // not disturb the walk through the z-order.
        for (;;) {
            POINT client = point;
            ::ScreenToClient(window, &client);
            HWND child = ::ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (child == nullptr || child == window)
                return window;
            window = child;
        }
    }
    return nullptr;
}

} // namespace

COLORREF CLxColorDialog::ScreenPixel(CPoint point) const
{
    COLORREF pixel = ::GetPixel(CScreenDC(), point.x, point.y);
    if (pixel != CLR_INVALID)
        return pixel;
    // Without a readable screen (Wine without a display) the window under the point is read instead.
    HWND window = ColorDialogWindowAt(point, screenWindow != nullptr ? screenWindow->GetSafeHwnd() : nullptr);
    if (window == nullptr)
        return CLR_INVALID;
    RECT rect;
    ::GetWindowRect(window, &rect);
    // A window DC starts at the window's outer top left corner, frame included: screen point (130,
    // 90) in a window at (100, 50) is pixel (30, 40).
    return ::GetPixel(CWindowDC(CWnd::FromHandle(window)), point.x - rect.left, point.y - rect.top);
}

BOOL CLxColorDialog::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (isPicking) {
        ::SetCursor(pickCursor);
        return TRUE;
    }
    return CLxDialog::OnSetCursor(window, hitTest, message);
}

void CLxColorDialog::OnMouseMove(UINT flags, CPoint point)
{
    if (isPicking) {
        CPoint screenPoint = point;
        ClientToScreen(&screenPoint);
        const COLORREF pixel = ScreenPixel(screenPoint);
        // A point that cannot be read gives no colour (CLR_INVALID would read as "automatic").
        if (pixel != CLR_INVALID)
            SetNewColor(pixel);
    }
    CLxDialog::OnMouseMove(flags, point);
}

void CLxColorDialog::OnLButtonDown(UINT flags, CPoint point)
{
    // The picking loop dispatches this click and ends after it, with newColor from the last
    // readable move. The pages follow only now, not on each move. A plain click on the dialog
    // takes the same path and shows newColor on them again.
    isPicking = FALSE;
    SetPageOne(GetRValue(newColor), GetGValue(newColor), GetBValue(newColor));
    SetPageTwo(GetRValue(newColor), GetGValue(newColor), GetBValue(newColor));
    CLxDialog::OnLButtonDown(flags, point);
}

void CLxColorDialog::OnActivateApp(BOOL active, DWORD threadId)
{
    CLxDialog::OnActivateApp(active, threadId);
    // Switching to or away from the application ends picking; the last pixel read stays the new
    // colour.
    isPicking = FALSE;
}

// ---- copying, colours, closing ----

BOOL CLxColorDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 &&
        (msg->wParam == 0x43 || msg->wParam == VK_INSERT))
        CopyColorToClipboard();
    return CLxDialog::PreTranslateMessage(msg);
}

void CLxColorDialog::CopyColorToClipboard() const
{
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    CString text;
    text.Format(L"RGB(%d, %d, %d)", GetRValue(newColor), GetGValue(newColor), GetBValue(newColor));
    // One extra character holds the terminating null: "RGB(255, 0, 128)" has 16 characters and
    // takes 34 bytes.
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    if (memory != nullptr) {
        if (void* target = ::GlobalLock(memory)) {
            memcpy(target, text.GetString(), bytes);
            ::GlobalUnlock(memory);
            // After a successful call the clipboard owns the memory, so it is freed here only on
            // failure.
            if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

void CLxColorDialog::OnSysColorChange()
{
    CLxDialog::OnSysColorChange();
    g_globalUiData.UpdateSysColors();
    // A palette from the caller is left as it is; only the dialog's own follows the system
    // palette.
    if (!ownsPalette || palette == nullptr)
        return;
    if (g_globalUiData.bitsPerPixel >= 8) {
        palette->DeleteObject();
        RebuildPalette();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        ShowWindow(SW_HIDE);
        RunSystemColorDialog();
    }
}

void CLxColorDialog::OnDestroy()
{
    // WM_DESTROY arrives before the child windows are destroyed, so the pickers still exist and
    // could otherwise use a deleted palette.
    if (ownsPalette && palette != nullptr) {
        // The pickers stop using the palette before it goes.
        colorSample.AssignPalette(nullptr);
        if (standardPage != nullptr) {
            standardPage->hexPalette.AssignPalette(nullptr);
            standardPage->greyRow.AssignPalette(nullptr);
        }
        if (customPage != nullptr) {
            customPage->hueSatField.AssignPalette(nullptr);
            customPage->lumBar.AssignPalette(nullptr);
        }
        delete palette;
        // Null makes the delete in the destructor do nothing.
        palette = nullptr;
    }
    // The sheet deletes itself with its window.
    propertySheet = nullptr;
    CLxDialog::OnDestroy();
}
