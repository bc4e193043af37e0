/*
 * Builds a desktop alert, places it on screen and handles dragging, button clicks and closing.
 * Both creation calls store the owner and options menu, prepare a hosted dialog and end in Create,
 * which runs in a fixed order: frame window, dialog, measuring, caption buttons, position, region,
 * showing, shadow, animation. FitContent computes finalSize, and the placement, region, tail and
 * shadow code all read it, so it must run before them. Closing tells the owner first; destroying
 * the window then frees the hosted dialog, and finally the alert object itself.
 */
#include "uilib/sheets/PopupWindow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ShadowWnd.h"

// The id is assigned at run time, and registering the same string elsewhere yields the same
// number. It is not a constant, so it cannot serve as a case label.
const UINT LXM_ON_CLOSEPOPUPWINDOW = ::RegisterWindowMessageW(L"LXM_ON_CLOSEPOPUPWINDOW");
// Position codes are ordinary points compared by value, so a caller cannot anchor an alert at
// exactly (-1, -1) or (-2, -2).
const CPoint CLxPopupWindow::kBottomRight(-1, -1);
const CPoint CLxPopupWindow::kCentered(-2, -2);
long CLxPopupWindow::lastAnimationTick = 0;

namespace {

constexpr int kAlertCloseGlyph = 5;
constexpr int kAlertPinGlyph = 15;
constexpr int kAlertPinnedGlyph = 16;
constexpr int kAlertOptionsGlyph = 13;

// Positions 3 to 5 put the tail above the body, which pushes the caption and the dialog down by
// tailSize. Position 1 is a tail on the left, 2 on the right, 0 none.
BOOL IsTopTail(int position)
{
    return position >= 3 && position <= 5;
}

BOOL IsBottomTail(int position)
{
    return position >= 6 && position <= 8;
}

} // namespace

IMPLEMENT_DYNAMIC(CLxPopupWndButton, CLxButton)
IMPLEMENT_DYNAMIC(CLxPopupWindow, CWnd)

BEGIN_MESSAGE_MAP(CLxPopupWindow, CWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLxPopupWindow::CLxPopupWindow()
    : tailSize(g_globalUtils.ScaleByDPI(15))
    , buttonOffset(g_globalUtils.ScaleByDPI(2))
    , buttonGap(g_globalUtils.ScaleByDPI(2))
{
}

// After a normal close OnDestroy has already cleared hostedDialog, so that delete does nothing. It
// matters when the alert goes away without its window having been destroyed through OnDestroy.
CLxPopupWindow::~CLxPopupWindow()
{
    ReleaseAnimationImages();
    delete hostedDialog;
    delete shadowWnd;
}

void CLxPopupWindow::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Alerts live on the heap and free themselves with their window.
    delete this;
}

// Leaves dialogTemplate alone: its initial 0 is what sends CreateHostedDialog down the branch that
// lays the dialog out from params.
BOOL CLxPopupWindow::CreateWithParams(CWnd* newOwner, const AlertContentParams* params, HMENU menu, CPoint position,
                                      void* creatorData)
{
    owner = newOwner;
    optionsMenu = menu;
    delete hostedDialog;
    hostedDialog = new CLxPopupDlg;
    hostedDialog->builtFromParams = TRUE;
    hostedDialog->creatorData = creatorData;
    // No record is read as an empty one rather than followed.
    AlertContentParams empty;
    return Create(position, params != nullptr ? params : &empty);
}

// A nonzero templateId makes CreateHostedDialog load the template, so no params are passed on. A
// FALSE from the class checks comes before any window exists, so the alert has not freed itself
// and still belongs to the caller.
BOOL CLxPopupWindow::CreateWithDialogClass(CWnd* newOwner, UINT templateId, HMENU menu, CPoint position,
                                           CRuntimeClass* dialogClass, void* creatorData)
{
    optionsMenu = menu;
    owner = newOwner;
    dialogTemplate = templateId;
    // The check makes the static_cast below valid; IsDerivedFrom also accepts CLxPopupDlg itself.
    if (dialogClass == nullptr || !dialogClass->IsDerivedFrom(RUNTIME_CLASS(CLxPopupDlg)))
        return FALSE;
    delete hostedDialog;
    // CreateObject works through the run-time class and returns null for a class declared without
    // DECLARE_DYNCREATE.
    hostedDialog = static_cast<CLxPopupDlg*>(dialogClass->CreateObject());
    if (hostedDialog == nullptr)
        return FALSE;
    hostedDialog->creatorData = creatorData;
    return Create(position, nullptr);
}

// Reads the width and height straight from the dialog resource and converts them from dialog units
// to pixels. A missing resource gives (0, 0).
CSize CLxPopupWindow::GetTemplateSize()
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(dialogTemplate), RT_DIALOG);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(dialogTemplate), RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const auto* data = loaded != nullptr ? static_cast<const WORD*>(::LockResource(loaded)) : nullptr;
    if (data == nullptr)
        return CSize(0, 0);
    // An extended template starts with 1, 0xFFFF; its size follows later than in a plain one.
    const BOOL extended = data[0] == 1 && data[1] == 0xFFFF;
    const auto* bytes = reinterpret_cast<const BYTE*>(data);
    // In a plain template the width follows style, extended style, item count, x and y: 4 + 4 + 2
    // + 2 + 2 = 14 bytes. The extended one has version, signature, help id, both styles, count, x
    // and y: 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2 = 22.
    const short* size = reinterpret_cast<const short*>(bytes + (extended ? 22 : 14));
    CRect rect(0, 0, size[0], size[1]);
    // Dialog units depend on the dialog's font, so the hosted dialog does the mapping once it has
    // a window. CreateHostedDialog therefore asks for the size only after creating it.
    if (GetSafeHwnd() != nullptr && hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr)
        hostedDialog->MapDialogRect(&rect);
    else
        ::MapDialogRect(m_hWnd, &rect);
    return rect.Size();
}

// The layout code calls this several times during creation, so an override must return the same
// height each time, or the buttons, caption and dialog no longer line up.
int CLxPopupWindow::GetCaptionHeight()
{
    if (smallCaption)
        return g_globalUtils.ScaleByDPI(7);
    // The text height of the caption's font, its margin included.
    const int text = largeCaptionFont ? g_globalUiData.largeTextHeight[0] : g_globalUiData.textHeight;
    return std::max(static_cast<int>(MenuGlyphImages::GetImageSize().cy), text) + g_globalUtils.ScaleByDPI(8);
}

// The 1 pixel taken off is the border. With a tail of 15 on top and a caption of 7 the strip runs
// from 16 to 23, and 23 is where Create puts the dialog (7 + 15 + 1).
CRect CLxPopupWindow::GetCaptionRect()
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(1, 1);
    if (tailPosition == 1)
        rect.left += tailSize;
    if (IsTopTail(tailPosition))
        rect.top += tailSize;
    rect.bottom = rect.top + GetCaptionHeight();
    return rect;
}

// Creates the dialog by one of two routes and reports its size in content. A template dialog whose
// IsEmpty returns TRUE counts as a failure even though its window was created.
BOOL CLxPopupWindow::CreateHostedDialog(const AlertContentParams* params, CSize& content)
{
    hostedDialog->creating = TRUE;
    BOOL created = FALSE;
    if (dialogTemplate != 0) {
        created = hostedDialog->Create(dialogTemplate, this) && !hostedDialog->IsEmpty();
        content = GetTemplateSize();
    } else {
        created = hostedDialog->CreateFromParams(*params, this);
        content = hostedDialog->GetContentSize();
    }
    if (created) {
        CSize optimal;
        hostedDialog->GetOptimalSize(optimal);
        // The optimal size is added to the measured size, not used in its place; the base dialog
        // returns (0, 0), which changes nothing.
        content += optimal;
    }
    hostedDialog->creating = FALSE;
    return created;
}

// A centred alert uses the monitor its owner is on, an anchored one the area GetWorkArea finds for
// the point, and kBottomRight the system's work area, which is that of the primary monitor.
CRect CLxPopupWindow::WorkAreaFor(CPoint position) const
{
    if (position == kCentered && owner != nullptr && owner->GetSafeHwnd() != nullptr)
        return WorkAreaOf(::MonitorFromWindow(owner->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST));
    if (position != kBottomRight)
        return g_globalUtils.GetWorkArea(position);
    return WorkAreaOf(nullptr);
}

CRect CLxPopupWindow::WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info = {sizeof(info)};
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info))
        return info.rcWork;
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Turns the point the tail should indicate into the window's top-left corner. With position 4, a
// width of 200 and a distance of 5, the anchor (300, 100) becomes (200, 105). Needs finalSize.
void CLxPopupWindow::AdjustPosition(CPoint& p) const
{
    const int w = finalSize.cx, h = finalSize.cy, t = tailSize, d = tailDistance;
    switch (tailPosition) {
    case 1: p = CPoint(p.x + d, p.y - h / 2); break;
    case 2: p = CPoint(p.x - w - d, p.y - h / 2); break;
    case 3: p = CPoint(p.x - t, p.y + d); break;
    case 4: p = CPoint(p.x - w / 2, p.y + d); break;
    case 5: p = CPoint(p.x - (w - t), p.y + d); break;
    case 6: p = CPoint(p.x - t, p.y - h - d); break;
    case 7: p = CPoint(p.x - w / 2, p.y - h - d); break;
    case 8: p = CPoint(p.x - (w - t), p.y - h - d); break;
    default: break;
    }
}

// Only a real anchor point goes through AdjustPosition; the two codes are resolved first. An
// anchored window that would leave the work area is shifted as a whole, so its tail tip then no
// longer lies at the anchor.
CPoint CLxPopupWindow::PlaceWindow(CPoint position, const CRect& work)
{
    const int w = finalSize.cx, h = finalSize.cy;
    if (position == kBottomRight)
        return CPoint(work.right - w, work.bottom - h);
    if (position == kCentered) {
        CRect area = work;
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
            owner->GetWindowRect(&area);
        // An alert larger than its owner starts at the owner's left or top edge instead of a
        // negative offset. An owner 400 wide at x 100 and an alert 200 wide give x 200.
        CPoint p(area.left + std::max(0, (area.Width() - w) / 2), area.top + std::max(0, (area.Height() - h) / 2));
        p.x = std::min(p.x, static_cast<LONG>(work.right - w));
        p.y = std::min(p.y, static_cast<LONG>(work.bottom - h));
        return p;
    }
    AdjustPosition(position);
    if (position.x < work.left)
        position.x = work.left;
    else if (position.x + w > work.right)
        position.x = work.right - w;
    if (position.y < work.top)
        position.y = work.top;
    else if (position.y + h > work.bottom)
        position.y = work.bottom - h;
    return position;
}

void CLxPopupWindow::CreateCaptionButtons(const CSize& content, BOOL fit, CSize buttonSize)
{
    // Kept in a field because ProcessCommand needs the same variant again when it swaps the pin
    // glyph.
    glyphVariant = 0;
    const COLORREF glyphColor = GetTextColor(hostedDialog, fit, TRUE);
    if (glyphColor != (COLORREF)-1)
        glyphVariant = MenuGlyphImages::GetVariantForBackground(glyphColor, FALSE);
    // Buttons that fit the caption are children of the alert and need the tail offsets; otherwise
    // they are children of the dialog, whose coordinates already exclude the tail and caption.
    CWnd* parent = fit ? static_cast<CWnd*>(this) : hostedDialog;
    int left = content.cx - buttonSize.cx - buttonGap + (tailPosition == 1 && fit ? tailSize : 0);
    const int top = fit ? (GetCaptionHeight() - buttonSize.cy) / 2 + 1 + (IsTopTail(tailPosition) ? tailSize : 0)
                        : buttonOffset;
    struct ButtonKind { CLxPopupWndButton* button; BOOL shown; LPCTSTR text; int glyph; };
    const ButtonKind kinds[] = {
        {&closeButton, showClose, L"Close", kAlertCloseGlyph},
        {&pinButton, showPin && autoCloseTime > 0, L"Pin", kAlertPinGlyph},
        {&optionsButton, optionsMenu != nullptr, L"Options", kAlertOptionsGlyph},
    };
    // Lays the buttons out from right to left, and a hidden one leaves no gap. With content 200
    // wide, buttons 22 wide and a gap of 2, they start at 176, 153 and 130.
    for (const ButtonKind& kind : kinds) {
        if (!kind.shown)
            continue;
        const CRect rect(left, top, left + buttonSize.cx, top + buttonSize.cy);
        kind.button->alert = this;
        // The buttons share the id -1, so ProcessCommand tells them apart by window handle.
        kind.button->Create(kind.text, WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(-1));
        kind.button->SetMenuImage(kind.glyph, glyphVariant);
        // Flat: an edge only while hot or pressed, so the buttons track the mouse.
        kind.button->borderStyle = 1;
        kind.button->drawFocus = FALSE;
        kind.button->SetTextVisible(FALSE, FALSE);
        kind.button->inCaption = fit;
        kind.button->isClose = kind.button == &closeButton;
        kind.button->isPin = kind.button == &pinButton;
        left -= buttonSize.cx + 1;
    }
}

// The padding of 6 is added after doubling, so a 9 by 9 glyph at 100% scaling gives a 15 by 15
// button, or 24 by 24 with the large caption font.
CSize CLxPopupWindow::CaptionButtonSize() const
{
    const int factor = !smallCaption && largeCaptionFont ? 2 : 1;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    return CSize(glyph.cx * factor, glyph.cy * factor) + g_globalUtils.ScaleSizeByDPI(CSize(6, 6));
}

CSize CLxPopupWindow::FitContent(CSize content, int captionArea, const CRect& work, BOOL& buttonsFit)
{
    const CSize buttonSize = CaptionButtonSize();
    // These conditions must match those in CreateCaptionButtons, or the reserved width will not
    // suit the buttons created.
    const int buttons = (showClose ? 1 : 0) + (showPin && autoCloseTime > 0 ? 1 : 0) + (optionsMenu != nullptr ? 1 : 0);
    const int buttonsWidth = buttons * buttonSize.cx;
    // Asks for one free pixel above and below the button.
    buttonsFit = buttonSize.cy + 2 <= GetCaptionHeight();
    if (buttons > 0) {
        // Buttons that do not fit into the caption stand at the dialog's right edge.
        if (buttonsFit)
            content.cx = std::max(static_cast<int>(content.cx), 3 * buttonsWidth + buttonGap);
        else
            content.cx += buttonGap + buttonsWidth;
    }
    content.cx = std::min(static_cast<int>(content.cx), work.Width() - 2);
    content.cy = std::min(static_cast<int>(content.cy), work.Height() - captionArea - 2);
    // The 2 is the border on both sides. A top tail is already part of captionArea, so only side
    // and bottom tails are added below. Content of 200 by 80, a caption of 7 and a bottom tail of
    // 15 give 202 by 104.
    finalSize = CSize(content.cx + 2, content.cy + captionArea + 2);
    if (tailPosition == 1 || tailPosition == 2)
        finalSize.cx += tailSize;
    if (IsBottomTail(tailPosition))
        finalSize.cy += tailSize;
    return content;
}

void CLxPopupWindow::RoundDialogCorners(CSize content)
{
    CSize optimal;
    hostedDialog->GetOptimalSize(optimal);
    if (cornerRadius <= 0 || ((GetExStyle() & WS_EX_LAYOUTRTL) != 0 && optimal != CSize(0, 0)))
        return;
    // Only the dialog's lower corners are rounded.
    CRgn round, square;
    round.CreateRoundRectRgn(0, 0, content.cx + 1, content.cy + 1, cornerRadius - 1, cornerRadius - 1);
    // This rectangle covers the dialog down to cornerRadius above its bottom edge; joined with the
    // rounded shape, it squares off the upper corners again.
    square.CreateRectRgn(0, 0, content.cx + 1, content.cy - cornerRadius);
    round.CombineRgn(&round, &square, RGN_OR);
    // The system owns a region once it is set on a window, so the handle is detached to keep the
    // CRgn destructor from deleting it.
    hostedDialog->SetWindowRgn(static_cast<HRGN>(round.Detach()), FALSE);
}

// Gives the foreground and focus back to the windows that had them before creation, so the user's
// typing is not diverted. Either handle may be null or have died meanwhile, hence the checks.
void CLxPopupWindow::RestoreAfterShowing(HWND foreground, HWND focus)
{
    if (foreground != nullptr && ::IsWindow(foreground))
        ::SetForegroundWindow(foreground);
    if (focus != nullptr && ::IsWindow(focus))
        ::SetFocus(focus);
    // An open library menu stays above the alert.
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    if (menu != nullptr && menu->GetSafeHwnd() != nullptr)
        menu->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

BOOL CLxPopupWindow::Create(CPoint position, const AlertContentParams* params)
{
    requestedPosition = position;
    // Must precede all tail geometry. The lower limit is applied last, so 7 wins if the two limits
    // conflict.
    tailSize = std::max(7, std::min(tailSize, ::GetSystemMetrics(SM_CYCAPTION)));
    // Read before the window exists, since creating and showing it may change both.
    HWND focus = ::GetFocus();
    HWND foreground = ::GetForegroundWindow();
    creating = TRUE;
    const CString windowClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    // A failed creation has already freed the alert through PostNcDestroy: nothing of it may be touched.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windowClass, L"", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0))
        return FALSE;
    const int captionArea = GetCaptionHeight() + (IsTopTail(tailPosition) ? tailSize : 0);
    CSize content;
    if (!CreateHostedDialog(params, content)) {
        creating = FALSE;
        return FALSE;
    }
    const CRect work = WorkAreaFor(position);
    BOOL buttonsFit = FALSE;
    // Sets finalSize as well as the limited content size; the steps below depend on both.
    content = FitContent(content, captionArea, work, buttonsFit);
    CreateCaptionButtons(content, buttonsFit, CaptionButtonSize());
    CPoint topLeft = PlaceWindow(position, work);
    const int leftInset = UpdateWindowRegion();
    // The alert takes over its owner's right-to-left layout. This has to come before
    // RoundDialogCorners, which reads the style.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr && (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The corner is passed by reference, so an override can still move the alert before it is
    // shown.
    OnBeforeShow(topLeft);
    RoundDialogCorners(content);
    SetWindowPos(&CWnd::wndTop, topLeft.x, topLeft.y, finalSize.cx, finalSize.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CreateShadow();
    StartAnimation(TRUE);
    hostedDialog->SetWindowPos(nullptr, leftInset + 1, captionArea + 1, content.cx, content.cy,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    SetTimer(HoverTimer, 100, nullptr);
    RestoreAfterShowing(foreground, focus);
    // The shadow did not exist yet when SetWindowPos ran above, so OnWindowPosChanged could not
    // place it; for type 0 that is done here.
    if (shadowWnd != nullptr && ResolvedAnimationType() == 0) {
        shadowWnd->Reposition();
        shadowShown = TRUE;
    }
    creating = FALSE;
    return TRUE;
}

// Needs system support for layered windows and otherwise leaves shadowWnd null, which the other
// methods test for. The inset limits the shadow to the body, and the polygon adds the tail.
void CLxPopupWindow::CreateShadow()
{
    if (!shadow || g_globalUiData.boundEntryPoints.setLayeredWindowAttributes == nullptr)
        return;
    const int size = cornerRadius > 0 ? cornerRadius : 5;
    POINT points[3] = {};
    const CRect inset = GetTailPoints(points, FALSE);
    shadowWnd = new CLxShadowWnd(this, 5, size, CSize(size, size), inset);
    if (tailPosition != 0)
        shadowWnd->SetPolygonRegion(points, 3);
    shadowWnd->CreateShadow();
}

// The returned CRect holds margins, not a rectangle. Position 4 with a width of 200 and a tail of
// 15 gives (85, 15), (100, -1), (115, 15) for the region; forDrawing moves the tip to y 0, inside
// the window.
CRect CLxPopupWindow::GetTailPoints(POINT p[3], BOOL forDrawing) const
{
    const int w = finalSize.cx, h = finalSize.cy, t = tailSize;
    const int f = forDrawing ? 1 : 0;
    // A square body needs one more pixel of inset at the right or bottom to cancel the 1 that
    // UpdateWindowRegion adds: for a width of 200 and a tail of 15 the edge is 201 - 16 = 185.
    const int r = cornerRadius == 0 ? 1 : 0;
    auto set = [p](POINT a, POINT b, POINT c) { p[0] = a; p[1] = b; p[2] = c; };
    switch (tailPosition) {
    case 1: set({t, h / 2 - t}, {0, h / 2}, {t, h / 2 + t}); return CRect(t, 0, 0, 0);
    case 2: set({w - t - 1, h / 2 - t}, {w - f, h / 2}, {w - t - 1, h / 2 + t}); return CRect(0, 0, t + r, 0);
    case 3: set({t, t}, {t, f - 1}, {2 * t, t}); return CRect(0, t, 0, 0);
    case 4: set({w / 2 - t, t}, {w / 2, f - 1}, {w / 2 + t, t}); return CRect(0, t, 0, 0);
    case 5: set({w - t - f, t}, {w - t - f, f - 1}, {w - 2 * t - 1, t}); return CRect(0, t, 0, 0);
    case 6: set({t, h - t - 1}, {t, h - f}, {2 * t, h - t - 1}); return CRect(0, 0, 0, t + r);
    case 7: set({w / 2 - t, h - t - 1}, {w / 2, h - f}, {w / 2 + t, h - t - 1}); return CRect(0, 0, 0, t + r);
    case 8: set({w - t - f, h - t - 1}, {w - t - f, h - f}, {w - 2 * t - 1, h - t - 1}); return CRect(0, 0, 0, t + r);
    default: return CRect(0, 0, 0, 0);
    }
}

// Cuts the window to the body joined with its tail. Returns the width a left tail takes, otherwise
// 0, which Create uses to shift the dialog. A square alert without a tail gets no region.
int CLxPopupWindow::UpdateWindowRegion()
{
    const int w = finalSize.cx, h = finalSize.cy;
    if (tailPosition == 0) {
        if (cornerRadius <= 0)
            return 0;
        CRgn region;
        region.CreateRoundRectRgn(0, 0, w + 1, h + 1, cornerRadius, cornerRadius);
        SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
        return 0;
    }
    POINT points[3] = {};
    const CRect inset = GetTailPoints(points, FALSE);
    CRgn body, tail;
    if (cornerRadius > 0)
        body.CreateRoundRectRgn(inset.left, inset.top, w + 1 - inset.right, h + 1 - inset.bottom, cornerRadius,
                                cornerRadius);
    else
        body.CreateRectRgn(inset.left, inset.top, w + 1 - inset.right, h + 1 - inset.bottom);
    tail.CreatePolygonRgn(points, 3, WINDING);
    body.CombineRgn(&body, &tail, RGN_OR);
    SetWindowRgn(static_cast<HRGN>(body.Detach()), FALSE);
    return inset.left;
}

// Returns TRUE if the control was one of the alert's own buttons and the click has been dealt
// with.
BOOL CLxPopupWindow::ProcessCommand(CWnd* control)
{
    // Buttons that were never created have a null handle, so a control without a window would
    // otherwise match them.
    if (control == nullptr || control->GetSafeHwnd() == nullptr)
        return FALSE;
    if (control->GetSafeHwnd() == closeButton.GetSafeHwnd()) {
        // Posted: the button and the dialog holding it are still inside their click handling.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (control->GetSafeHwnd() == pinButton.GetSafeHwnd()) {
        pinned = !pinned;
        pinButton.SetMenuImage(pinned ? kAlertPinnedGlyph : kAlertPinGlyph, glyphVariant);
        pinButton.RedrawWindow();
        return TRUE;
    }
    if (control->GetSafeHwnd() != optionsButton.GetSafeHwnd() || optionsMenu == nullptr)
        return FALSE;
    CRect rect;
    optionsButton.GetWindowRect(&rect);
    // The flag covers the whole time TrackPopupMenu runs its own message loop, which returns only
    // when the menu closes.
    if (hostedDialog != nullptr)
        hostedDialog->ownerMenuOpen = TRUE;
    const UINT command = static_cast<UINT>(::TrackPopupMenu(optionsMenu, TPM_NONOTIFY | TPM_RETURNCMD, rect.left,
                                                            rect.bottom, 0, m_hWnd, nullptr));
    if (hostedDialog != nullptr)
        hostedDialog->ownerMenuOpen = FALSE;
    // TPM_RETURNCMD returns the chosen id instead of sending it, so the command is posted here by
    // hand, to the owner or, without one, to the dialog. 0 means nothing was chosen.
    if (command != 0) {
        CWnd* target = owner != nullptr ? owner : hostedDialog;
        if (target != nullptr && target->GetSafeHwnd() != nullptr)
            target->PostMessage(WM_COMMAND, command, 0);
    }
    SendMessage(WM_CANCELMODE);
    return TRUE;
}

BOOL CLxPopupWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu and accelerator commands carry no control handle, so they fall through to the base
    // class.
    if (ProcessCommand(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// Stops the auto-close timer so that the alert does not vanish during a drag; EndDrag starts it
// again.
void CLxPopupWindow::StartWindowMove()
{
    dragging = TRUE;
    ::GetCursorPos(&lastDragPoint);
    SetCapture();
    KillTimer(AutoCloseTimer);
}

void CLxPopupWindow::OnLButtonDown(UINT, CPoint)
{
    StartWindowMove();
}

void CLxPopupWindow::OnMouseMove(UINT flags, CPoint point)
{
    if (dragging) {
        CPoint screen = point;
        ClientToScreen(&screen);
        // A point, never a position code: the cursor may pass over (-1, -1) or (-2, -2) on a monitor there.
        const CRect work = g_globalUtils.GetWorkArea(screen);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect rect;
        GetWindowRect(&rect);
        rect.OffsetRect(cursor - lastDragPoint);
        // Updated even when the window is held at an edge. After the cursor has gone 50 pixels
        // past it, moving back 10 moves the window 10 at once.
        lastDragPoint = cursor;
        if (rect.left < work.left)
            rect.OffsetRect(work.left - rect.left, 0);
        else if (rect.right > work.right)
            rect.OffsetRect(work.right - rect.right, 0);
        if (rect.top < work.top)
            rect.OffsetRect(0, work.top - rect.top);
        else if (rect.bottom > work.bottom)
            rect.OffsetRect(0, work.bottom - rect.bottom);
        SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    CWnd::OnMouseMove(flags, point);
}

void CLxPopupWindow::EndDrag()
{
    ::ReleaseCapture();
    dragging = FALSE;
    // The alert gets its full time again, not what was left when the drag began; 0 means it has no
    // auto-close timer.
    if (autoCloseTime > 0)
        SetTimer(AutoCloseTimer, static_cast<UINT>(autoCloseTime), nullptr);
    CRect rect;
    GetWindowRect(&rect);
    requestedPosition = rect.TopLeft();
}

void CLxPopupWindow::OnLButtonUp(UINT flags, CPoint point)
{
    if (dragging)
        EndDrag();
    CWnd::OnLButtonUp(flags, point);
}

void CLxPopupWindow::OnCancelMode()
{
    CWnd::OnCancelMode();
    // Without this an interrupted drag would leave dragging set, and the window would follow the
    // mouse with no button held.
    if (dragging)
        EndDrag();
}

void CLxPopupWindow::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    if (hostedDialog != nullptr && hostedDialog->GetSafeHwnd() != nullptr)
        hostedDialog->SetFocus();
}

void CLxPopupWindow::OnClose()
{
    // Sent, not posted, because the pointer in lParam is valid only while the alert exists. The
    // owner must not destroy the alert in its handler, as the base call below still uses it.
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
        owner->SendMessage(LXM_ON_CLOSEPOPUPWINDOW, 0, reinterpret_cast<LPARAM>(this));
    // The default handling destroys the window and with it this object, so no member may be used
    // after this call.
    CWnd::OnClose();
}

void CLxPopupWindow::OnDestroy()
{
    LxDestroyShadowWnd(shadowWnd);
    if (hostedDialog != nullptr) {
        if (hostedDialog->GetSafeHwnd() != nullptr)
            hostedDialog->DestroyWindow();
        delete hostedDialog;
        // Cleared so that the destructor, which runs later in the same teardown, does not delete
        // the dialog again.
        hostedDialog = nullptr;
    }
    CWnd::OnDestroy();
}

void CLxPopupWindow::OnWindowPosChanged(WINDOWPOS* pos)
{
    CWnd::OnWindowPosChanged(pos);
    if (shadowWnd == nullptr || shadowWnd->GetSafeHwnd() == nullptr)
        return;
    // A hidden alert that is only moved keeps its shadow hidden too: Reposition shows a hidden shadow and then the
    // alert above it, so a move would bring back an alert its caller hid.
    if ((pos->flags & SWP_HIDEWINDOW) != 0 || !IsWindowVisible()) {
        shadowWnd->ShowWindow(SW_HIDE);
        return;
    }
    // The tail is computed from finalSize, not from the size in pos, and is set before Reposition.
    if (tailPosition != 0) {
        POINT points[3] = {};
        GetTailPoints(points, FALSE);
        shadowWnd->SetPolygonRegion(points, 3);
    }
    shadowWnd->Reposition();
    shadowShown = TRUE;
}
