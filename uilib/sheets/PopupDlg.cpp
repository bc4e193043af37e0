/*
 * Fills a popup window with an optional icon, a text and a link, and passes what the user does
 * there to that window. CreateFromParams creates the dialog first, then stores the parameters and
 * has the content measured and placed, which leaves the needed size in contentSize. The dialog
 * paints its own background and icons, while the static controls draw transparently over it.
 * Commands, colours and window moves go through the owning popup, which is looked up once at
 * creation; it is null under another kind of parent, so its uses are guarded.
 */
#include "uilib/sheets/PopupDlg.h"
#include "uilib/sheets/PopupWindow.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

namespace {

constexpr int kPopupTextLimit = 512;
// The usual id of static controls that send no commands. Icon and text share it, so they cannot be
// told apart by id.
constexpr UINT kPopupStaticId = 0xFFFF;

BOOL PopupHighContrast()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

// Texts longer than 512 characters keep their first 511 characters followed by "...".
CString CutPopupText(const CString& text)
{
    // Exactly 512 characters pass whole; 513 become 511 + 3 = 514.
    if (text.GetLength() <= kPopupTextLimit)
        return text;
    return text.Left(kPopupTextLimit - 1) + L"...";
}

BOOL IsIconStatic(CWnd* child)
{
    wchar_t className[16] = {};
    ::GetClassNameW(child->GetSafeHwnd(), className, 16);
    // SS_ICON is one value of the type field, not a flag of its own, so the style is masked and
    // compared.
    return _wcsicmp(className, L"Static") == 0 && (child->GetStyle() & SS_TYPEMASK) == SS_ICON;
}

BOOL IsStaticWindow(HWND window)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    return _wcsicmp(className, L"Static") == 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CLxPopupDlg, CLxDialog)

BEGIN_MESSAGE_MAP(CLxPopupDlg, CLxDialog)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CLxPopupDlg::CLxPopupDlg() = default;
CLxPopupDlg::~CLxPopupDlg() = default;

// On failure the old parameters stay. OnInitDialog runs inside Create, so it sees neither the new
// parameters nor the controls that BuildContent adds.
BOOL CLxPopupDlg::CreateFromParams(const AlertContentParams& newParams, CLxPopupWindow* owner)
{
    {
        // Needed only while the dialog template is looked up, hence the inner block.
        CLxLocalResource scope;
        if (!Create(kDefaultTemplate, owner))
            return FALSE;
    }
    params = newParams;
    BuildContent();
    return TRUE;
}

// Finds a box of roughly 3:1 by growing it until the wrapped text fits. With a text height of 16
// it tries 48x16, 96x32, 144x48 and so on, and gives up once the box exceeds the work area. Half
// of each margin is added to the measured size.
CSize CLxPopupDlg::GetOptimalTextSize(const CString& text)
{
    if (text.IsEmpty())
        return CSize(0, 0);
    CClientDC dc(this);
    // Must be the font PlaceText gives the control, or the text would wrap differently from what
    // was measured.
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    // At least 1, since a step of zero would keep the loop from ever ending.
    const int base = std::max(1, g_globalUiData.textHeight);
    CRect work;
    CRect window;
    GetWindowRect(&window);
    MONITORINFO monitor = {sizeof(monitor)};
    // Takes the monitor nearest to the dialog's top left corner; if that query fails, the primary
    // work area.
    if (::GetMonitorInfoW(::MonitorFromPoint(window.TopLeft(), MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CSize box(3 * base, base);
    CRect measured;
    for (;;) {
        measured.SetRect(0, 0, box.cx, box.cy);
        dc.DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (measured.Height() <= box.cy || box.cx > work.Width() || box.cy > work.Height())
            break;
        box.cx += 3 * base;
        box.cy += base;
    }
    dc.SelectObject(old);
    return CSize(measured.Width() + params.horzMargin / 2, measured.Height() + params.vertMargin / 2);
}

// The results describe the whole icon column: the width includes the gap to the text, the height
// both vertical margins. A 32x32 icon with a scaled gap of 10 and my of 10 gives 42 and 52.
void CLxPopupDlg::PlaceIcon(int mx, int my, int& iconWidth, int& iconHeight)
{
    const CSize size = g_globalUtils.GetIconSize(params.icon);
    const CRect rect(mx, my, mx + size.cx, my + size.cy);
    if (iconStatic.GetSafeHwnd() == nullptr)
        iconStatic.Create(L"", WS_CHILD | SS_ICON | SS_NOPREFIX, rect, this, kPopupStaticId);
    else
        iconStatic.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    iconStatic.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(params.icon));
    iconWidth = size.cx + g_globalUtils.ScaleByDPI(10);
    iconHeight = size.cy + 2 * my;
}

// Creates the control on the first call and only updates it afterwards, so content can be built
// repeatedly. Answers the bottom edge, from which BuildContent places the next part.
int CLxPopupDlg::PlaceText(int x, int y, int width, int height)
{
    const CRect rect(x, y, x + width, y + height);
    const CString text = CutPopupText(params.text);
    if (textStatic.GetSafeHwnd() == nullptr) {
        textStatic.Create(text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rect, this, kPopupStaticId);
    } else {
        textStatic.SetWindowText(text);
        textStatic.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    textStatic.SetFont(&g_globalUiData.regularFont);
    return rect.bottom;
}

void CLxPopupDlg::ApplyLinkColors(CLxURLLinkButton& button)
{
    if (ownerAlert != nullptr)
        button.SetCustomColors(ownerAlert->GetLinkTextColor(this, FALSE), ownerAlert->GetLinkTextColor(this, TRUE));
}

int CLxPopupDlg::PlaceLink(int x, int y, int width, int height)
{
    const CRect rect(x, y, x + width, y + height);
    const CString text = CutPopupText(params.linkText);
    if (link.GetSafeHwnd() == nullptr) {
        // The link's command becomes its control id, which OnCommand compares with the low word of
        // the command.
        link.Create(text, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(params.linkCommand));
    } else {
        link.SetWindowText(text);
        link.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    link.visualManagerMode = TRUE;
    link.multiLine = TRUE;
    link.alwaysUnderline = FALSE;
    link.drawFocus = FALSE;
    link.notifyOnly = !params.openLink;
    ApplyLinkColors(link);
    return rect.bottom;
}

// Example with margins of 10, a 32x32 icon, a scaled gap of 10, a text of 100x20 and no link: the
// text starts at x = 52, y ends at 10 + 20 + 10 = 40, and the size is 42 + 100 + 20 = 162 by
// max(52, 40) = 52.
void CLxPopupDlg::BuildContent()
{
    const int mx = g_globalUtils.ScaleByDPI(params.horzMargin);
    const int my = g_globalUtils.ScaleByDPI(params.vertMargin);
    int x = mx;
    int iconWidth = 0, iconHeight = 0;
    // Measures the shortened texts, as those are what the controls show. An empty one counts as
    // 0x0.
    const CSize textSize = GetOptimalTextSize(CutPopupText(params.text));
    const CSize linkSize = GetOptimalTextSize(CutPopupText(params.linkText));
    const int width = std::max(textSize.cx, linkSize.cx);
    if (params.icon != nullptr) {
        PlaceIcon(mx, my, iconWidth, iconHeight);
        x += iconWidth;
    }
    int y = my;
    // Each part adds the margin below it, so the final y already includes the bottom margin.
    if (!params.text.IsEmpty())
        y = PlaceText(x, y, width, textSize.cy) + my;
    if (!params.linkText.IsEmpty())
        y = PlaceLink(x, y, width, linkSize.cy) + my;
    contentSize = CSize(iconWidth + width + 2 * mx, std::max(iconHeight, y));
}

void CLxPopupDlg::OnDrawBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The popup may paint the background itself; the visual manager steps in when it declines or
    // is absent.
    if (ownerAlert == nullptr || !ownerAlert->OnFillDialogBackground(dc, this, client))
        CLxVisualManager::GetInstance()->FillPopupWindowBackground(dc, client);
    // Icon statics stay hidden: the dialog draws their icons itself.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        if (!IsIconStatic(child))
            continue;
        auto icon = reinterpret_cast<HICON>(child->SendMessage(STM_GETICON));
        if (icon == nullptr)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        ::DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
}

void CLxPopupDlg::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC buffer(paint, this);
    OnDrawBackground(&buffer.GetDC());
}

LRESULT CLxPopupDlg::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        OnDrawBackground(dc);
    }
    return 0;
}

// Fills here only when the theme function is unavailable. TRUE in either case, as OnPaint covers
// the whole client area.
BOOL CLxPopupDlg::OnEraseBkgnd(CDC* dc)
{
    if (g_globalUiData.boundEntryPoints.drawThemeParentBackground == nullptr) {
        CRect client;
        GetClientRect(&client);
        CLxVisualManager::GetInstance()->FillPopupWindowBackground(dc, client);
    }
    return TRUE;
}

HBRUSH CLxPopupDlg::OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor)
{
    if (ctlColor != CTLCOLOR_STATIC)
        return CLxDialog::OnCtlColor(dc, child, ctlColor);
    // Transparent text and a null brush let the background painted by the dialog show through the
    // statics.
    dc->SetBkMode(TRANSPARENT);
    COLORREF text = g_globalUiData.windowTextColor;
    // High contrast keeps the system's text colour. Otherwise the popup's own colour wins over the
    // visual manager's, with -1 meaning it has none.
    if (!PopupHighContrast()) {
        text = CLxVisualManager::GetInstance()->GetPopupWindowTextColor(ownerAlert);
        if (ownerAlert != nullptr) {
            const COLORREF own = ownerAlert->GetTextColor(this, FALSE, FALSE);
            if (own != (COLORREF)-1)
                text = own;
        }
    }
    dc->SetTextColor(text);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLxPopupDlg::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetNextWindow()) {
        // Null for a child with no C++ object attached; the casts below then give null as well.
        CWnd* object = CWnd::FromHandlePermanent(child->GetSafeHwnd());
        if (auto* button = DYNAMIC_DOWNCAST(CLxButton, object))
            button->drawFocus = FALSE;
        if (auto* linkButton = DYNAMIC_DOWNCAST(CLxURLLinkButton, object))
            ApplyLinkColors(*linkButton);
        if (IsIconStatic(child))
            child->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Set this early so that OnInitDialog can already ask the popup for link colours.
int CLxPopupDlg::OnCreate(LPCREATESTRUCT create)
{
    if (CLxDialog::OnCreate(create) == -1)
        return -1;
    ownerAlert = DYNAMIC_DOWNCAST(CLxPopupWindow, GetParent());
    return 0;
}

BOOL CLxPopupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (ownerAlert != nullptr) {
        // Only an OK or cancel with no control behind it closes the popup here; one from a real
        // button goes on to ProcessCommand.
        if ((wParam == IDOK || wParam == IDCANCEL) && lParam == 0) {
            // Posted: closing the alert destroys this dialog, which is still inside its command handling.
            ownerAlert->PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (ownerAlert->ProcessCommand(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))))
            return TRUE;
        // Handle and id must both match, so another control with the same id is not taken for the
        // link. What the popup does not handle reaches the base class.
        if (lParam != 0 && reinterpret_cast<HWND>(lParam) == link.GetSafeHwnd() &&
            LOWORD(wParam) == static_cast<UINT>(link.GetDlgCtrlID()) &&
            ownerAlert->OnClickLinkButton(LOWORD(wParam)))
            return TRUE;
    }
    return CLxDialog::OnCommand(wParam, lParam);
}

// Catches the press before it is dispatched, so dragging also works from a static directly on the
// dialog. The message still goes its normal way afterwards.
BOOL CLxPopupDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_LBUTTONDOWN && ownerAlert != nullptr && ownerAlert->GetSafeHwnd() != nullptr &&
        (msg->hwnd == m_hWnd || (::GetParent(msg->hwnd) == m_hWnd && IsStaticWindow(msg->hwnd))))
        ownerAlert->StartWindowMove();
    return CLxDialog::PreTranslateMessage(msg);
}

void CLxPopupDlg::OnLButtonDown(UINT flags, CPoint point)
{
    CLxDialog::OnLButtonDown(flags, point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    SetFocus();
}

void CLxPopupDlg::OnSetFocus(CWnd* oldWnd)
{
    // While creating is set, focus goes straight back to the window that had it, so the appearing
    // popup does not interrupt typing.
    if (creating && oldWnd != nullptr && oldWnd->GetSafeHwnd() != nullptr) {
        oldWnd->SetFocus();
        return;
    }
    CLxDialog::OnSetFocus(oldWnd);
}

// An open owner menu counts as focus. Otherwise the main window must be visible, not minimized and
// in the foreground, and the focus must be on the dialog or a window inside it.
BOOL CLxPopupDlg::HasFocus() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    if (ownerMenuOpen)
        return TRUE;
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->GetSafeHwnd() == nullptr || main->IsIconic() || !main->IsWindowVisible() ||
        ::GetForegroundWindow() != main->GetSafeHwnd())
        return FALSE;
    HWND focus = ::GetFocus();
    return focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}
