/*
 * Extends the system edit control with a button in its non-client area that can open a file,
 * folder, calculator or dialog popup, or reveal a password. The Enable methods choose browseMode
 * and then call RecalcBrowseButton, which makes the window recompute its frame so that
 * OnNcCalcSizeMsg can reserve the button's strip. DrawNonClient places the button and stores
 * buttonRect and hitRect, against which the mouse handlers test. Hovering captures the mouse, a
 * press and release on the button end in OnBrowse, and that method dispatches on browseMode. Text
 * chosen in the file or folder dialog returns through SetTextFromBrowse, which also notifies the
 * owner.
 */
#include "uilib/controls/Edit.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/controls/ControlsLayer.h"
#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/EditDropDownList.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"

#include <algorithm>

#include <shlobj.h>

#include <cstdio>

// Registering the same string gives the same number everywhere in the session, so other modules
// can obtain this message by its name.
const UINT LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST = ::RegisterWindowMessageW(L"LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST");

namespace {

// Posted to the control itself once a delayed button layout has been done; OnUpdateFrame answers
// it by recomputing the frame.
constexpr UINT kUpdateFrameMessage = 0x7E9;
constexpr UINT kStandardStripBitmap = 17032;
constexpr UINT kStandardStripPng = 17049;
constexpr UINT kIncorrectFileName = 0xF100;

CString WindowText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// The folder dialog opens on the folder remembered here (BFFM_INITIALIZED).
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data)
{
    // lParam of the dialog's setup arrives here as data: the address of the CString that
    // ChooseFolder was given.
    const auto* initial = reinterpret_cast<const CString*>(data);
    if (message == BFFM_INITIALIZED && initial != nullptr && !initial->IsEmpty())
        ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(initial->GetString()));
    return 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CLxEdit, CEdit)

BEGIN_MESSAGE_MAP(CLxEdit, CLxLookModeCtrl<CEdit>)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMsg)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnSwallow)
    ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMoveMsg)
    ON_MESSAGE(WM_CANCELMODE, OnCancelModeMsg)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMsg)
    ON_MESSAGE(WM_PAINT, OnPaintMsg)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(WM_DESTROY, OnDestroyMsg)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMsg)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMsg)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMsg)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMsg)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedTipText)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
    ON_MESSAGE(WM_PRINT, OnPrintMsg)
    ON_MESSAGE(kUpdateFrameMessage, OnUpdateFrame)
END_MESSAGE_MAP()

CLxEdit::CLxEdit()
{
    LxEnsureControlsLayer();
    buttonWidth = g_globalUtils.ScaleByDPI(20);
}

CLxEdit::~CLxEdit()
{
    // Covers a control object that goes away without its window having received WM_DESTROY.
    CloseAutoCompleteList();
}

// The button shows a label instead of the standard strip, so the image size is zeroed before the
// layout; otherwise the width would still allow for the old image.
void CLxEdit::EnableBrowseButton(BOOL enable, LPCTSTR label)
{
    browseMode = enable ? BrowseCustom : BrowseNone;
    buttonLabel = label != nullptr ? label : L"";
    buttonImages.Clear();
    buttonImageSize = CSize(0, 0);
    RecalcBrowseButton();
}

// The lists are copied element by element, so the caller may discard its own. Null lists leave the
// stored ones empty, whereas a null inputText keeps the text set earlier.
void CLxEdit::EnableCalculatorButton(const CStringList* commandNames, const CList<UINT, UINT>* extendedCommands,
                                     LPCTSTR inputText)
{
    browseMode = BrowseCalculator;
    calculatorCommandNames.RemoveAll();
    calculatorExtendedCommands.RemoveAll();
    // AddTail takes a non-const list pointer but only reads from it, hence the cast.
    if (commandNames != nullptr)
        calculatorCommandNames.AddTail(const_cast<CStringList*>(commandNames));
    if (extendedCommands != nullptr)
        calculatorExtendedCommands.AddTail(const_cast<CList<UINT, UINT>*>(extendedCommands));
    if (inputText != nullptr)
        calculatorInputText = inputText;
    LoadStandardStrip();
    RecalcBrowseButton();
}

void CLxEdit::EnableFileBrowseButton(LPCTSTR defaultExt, LPCTSTR filter, LPCTSTR folder, DWORD flags)
{
    browseMode = BrowseFile;
    fileDefaultExt = defaultExt != nullptr ? defaultExt : L"";
    fileFilter = filter != nullptr ? filter : L"";
    defaultFolder = folder != nullptr ? folder : L"";
    fileDialogFlags = flags;
    LoadStandardStrip();
    RecalcBrowseButton();
}

void CLxEdit::EnableFolderBrowseButton(LPCTSTR title, UINT flags)
{
    browseMode = BrowseFolder;
    folderDialogTitle = title != nullptr ? title : L"";
    folderDialogFlags = flags;
    LoadStandardStrip();
    RecalcBrowseButton();
}

void CLxEdit::EnablePopupDialogButton(CRuntimeClass* dialogClass, UINT templateId, BOOL resizable, BOOL rightAligned)
{
    browseMode = BrowsePopupDialog;
    popupDialogClass = dialogClass;
    popupDialogTemplate = templateId;
    popupDialogResizable = resizable;
    popupDialogRightAligned = rightAligned;
    buttonImages.Clear();
    buttonImageSize = CSize(0, 0);
    RecalcBrowseButton();
}

void CLxEdit::EnablePasswordPeekButton(BOOL peekByPasswordChar)
{
    browseMode = BrowsePasswordPeek;
    passwordCharPeek = peekByPasswordChar;
    LoadStandardStrip();
    RecalcBrowseButton();
}

// Must run before RecalcBrowseButton, which derives the button width from the scaled
// buttonImageSize set here.
void CLxEdit::LoadStandardStrip()
{
    if (buttonImages.GetCount() > 0)
        buttonImages.Clear();
    // Cell size and transparent colour are set before loading, so that the strip is cut into 16 by
    // 15 cells with magenta as background.
    buttonImages.SetImageSize(CSize(16, 15));
    buttonImages.SetTransparentColor(RGB(255, 0, 255));
    buttonImages.LoadById(lxctl::HiColorImagesAllowed() ? kStandardStripPng : kStandardStripBitmap);
    buttonImageSize = g_globalUtils.ScaleImagesByDPI(buttonImages);
    defaultButtonImages = TRUE;
}

// Without a window there is no frame to measure, so the request is only noted; PreSubclassWindow
// or OnCreateMsg repeats it once a handle exists.
void CLxEdit::RecalcBrowseButton()
{
    if (GetSafeHwnd() == nullptr) {
        recalcPending = TRUE;
        return;
    }
    recalcPending = FALSE;
    // The image gets 8 units of padding and the result never drops below 20: unscaled, a 16-pixel
    // image gives max(20, 24) = 24, and no image gives max(20, 8) = 20.
    buttonWidth = std::max(g_globalUtils.ScaleByDPI(20), g_globalUtils.ScaleByDPI(8) + static_cast<int>(buttonImageSize.cx));
    // SWP_FRAMECHANGED triggers WM_NCCALCSIZE, whose handler reads buttonWidth, so the width has
    // to be set before this call.
    ReframeWindow(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (browseMode == BrowseNone) {
        buttonRect.SetRectEmpty();
        return;
    }
    CRect window;
    GetWindowRect(window);
    window.left = window.right - buttonWidth;
    ScreenToClient(window);
    buttonRect = window;
}

// Position and size are passed as zeros, so flags must contain SWP_NOMOVE and SWP_NOSIZE or the
// window would collapse into the corner.
void CLxEdit::ReframeWindow(UINT flags)
{
    SetWindowPos(nullptr, 0, 0, 0, 0, flags);
}

void CLxEdit::RedrawFrame(UINT flags)
{
    RedrawWindow(nullptr, nullptr, flags);
}

// Before the window exists the multiline style cannot be read, so that condition counts as met;
// the mask bit and visualManagerMode are still required.
BOOL CLxEdit::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x10) && (GetSafeHwnd() == nullptr || (GetStyle() & ES_MULTILINE)) &&
           visualManagerMode;
}

BOOL CLxEdit::IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_VSCROLL || message == WM_HSCROLL || WrappedBase::IsRedrawMessage(message, wParam, lParam);
}

void CLxEdit::PreSubclassWindow()
{
    WrappedBase::PreSubclassWindow();
    // RecalcBrowseButton clears recalcPending, so whichever of this method and OnCreateMsg comes
    // first does the work and the other skips it. The message is posted so that the frame is
    // computed once more after the current call chain has finished.
    if (recalcPending) {
        RecalcBrowseButton();
        PostMessage(kUpdateFrameMessage);
    }
}

LRESULT CLxEdit::OnCreateMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // -1 means that creation failed and the window is about to go, so no layout is started.
    if (result == -1)
        return -1;
    if (recalcPending) {
        RecalcBrowseButton();
        PostMessage(kUpdateFrameMessage);
    }
    return result;
}

LRESULT CLxEdit::OnUpdateFrame(WPARAM, LPARAM)
{
    ReframeWindow(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return 0;
}

// The default handling first takes off the system border and scroll bars, then the button strip is
// cut from the right of what remains. With wParam FALSE lParam points to a single RECT, which lies
// where rgrc[0] does, so one path serves both forms.
LRESULT CLxEdit::OnNcCalcSizeMsg(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (params != nullptr) {
        if (browseMode != BrowseNone)
            params->rgrc[0].right -= buttonWidth;
        else if (rightGap)
            params->rgrc[0].right -= 2;
    }
    return result;
}

void CLxEdit::DrawNonClient(CDC* dc, BOOL noClip)
{
    CRect window, client;
    GetWindowRect(window);
    GetClientRect(client);
    ClientToScreen(client);
    CRect button(window.right - buttonWidth, client.top, window.right, client.bottom);
    // Moves the button flush against the client area. With a window from 0 to 200, a border of 2
    // and a button of 20, the client area ends at 178; the button starts as 180 to 200 and shifts
    // by -2 to 178 to 198, leaving the border free.
    button.OffsetRect(client.right - button.left, 0);
    if (GetStyle() & ES_MULTILINE) {
        // In a multiline edit the button is no taller than it is wide and stays at the top instead
        // of filling the whole height.
        button.bottom = std::min(button.bottom, button.top + buttonWidth);
        // The system puts its bar next to the client area, the library's bars keep to the window's edge.
        const BOOL libraryBars = g_globalUiData.vistaControlsMask != 0 && IsInternalScrollBarEnabled() &&
                                 lxctl::Look()->IsScrollBarOwnerDrawn();
        if ((GetStyle() & WS_VSCROLL) && !libraryBars)
            button.OffsetRect(::GetSystemMetrics(SM_CXVSCROLL), 0);
    }
    CRect clientButton = button;
    ScreenToClient(clientButton);
    // Kept in client coordinates although the button lies outside the client area, because the
    // mouse handlers compare client points with it.
    buttonRect = clientButton;
    hitRect = buttonRect;
    if (wholeControlButton) {
        hitRect = window;
        ScreenToClient(hitRect);
    }
    // A window DC has its origin at the window's corner, so the screen rectangle is shifted by
    // that corner. This must come after the conversions above, which need screen coordinates.
    button.OffsetRect(-window.TopLeft());
    if (!noClip)
        dc->IntersectClipRect(button);
    OnDrawBrowseButton(dc, button, buttonPushed || popupDialog != nullptr, buttonHot);
    dc->SelectClipRgn(nullptr);
}

LRESULT CLxEdit::OnNcHitTestMsg(WPARAM, LPARAM lParam)
{
    if (browseMode != BrowseNone) {
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&point);
        // HTBORDER makes the system report the pointer as non-client, so hovering arrives in
        // OnNcMouseMoveMsg.
        if (buttonRect.PtInRect(point))
            return HTBORDER;
    }
    return Default();
}

LRESULT CLxEdit::OnSwallow(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CLxEdit::OnNcMouseMoveMsg(WPARAM, LPARAM lParam)
{
    if (!buttonCaptured) {
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&point);
        if (hitRect.PtInRect(point) && IsDrawnEnabled()) {
            // With the capture set, later moves and the click arrive as client messages, which
            // OnMouseMoveMsg and OnLButtonDownMsg handle. Without it the press would come as a
            // non-client message.
            SetCapture();
            buttonHot = TRUE;
            RedrawFrame();
        }
    }
    return Default();
}

LRESULT CLxEdit::OnMouseMoveMsg(WPARAM, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const BOOL inside = hitRect.PtInRect(point);
    // During a press the button follows the pointer, popping up outside and going down again
    // inside. Returning 0 keeps the edit from treating the drag as a text selection.
    if (buttonCaptured) {
        if (buttonPushed != inside) {
            buttonPushed = inside;
            RedrawFrame();
        }
        return 0;
    }
    // Leaving the button without a press must give back the capture taken on hover, or other
    // windows would get no mouse input.
    if (buttonHot && !inside) {
        buttonHot = FALSE;
        ::ReleaseCapture();
        // When the whole control is the button, hitRect also covers the client area, where no
        // non-client move arrives, so hovering has to start here.
        RedrawFrame();
    } else if (!buttonHot && wholeControlButton && inside && IsDrawnEnabled()) {
        buttonHot = TRUE;
        SetCapture();
        RedrawFrame();
    }
    return Default();
}

LRESULT CLxEdit::OnLButtonDownMsg(WPARAM, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (browseMode == BrowseNone || !hitRect.PtInRect(point) || !IsDrawnEnabled())
        return Default();
    SetFocus();
    buttonPushed = TRUE;
    buttonCaptured = TRUE;
    if (IsPasswordPeek()) {
        if (passwordCharPeek) {
            // The mask character is read before it is cleared, because EndButtonPress puts it back
            // from savedPasswordChar.
            savedPasswordChar = static_cast<WCHAR>(SendMessage(EM_GETPASSWORDCHAR));
            SendMessage(EM_SETPASSWORDCHAR, 0);
        } else {
            ::HideCaret(m_hWnd);
        }
    }
    SetCapture();
    RedrawFrame();
    return 0;
}

void CLxEdit::EndButtonPress()
{
    buttonPushed = FALSE;
    buttonCaptured = FALSE;
    buttonHot = FALSE;
    if (IsPasswordPeek()) {
        if (passwordCharPeek)
            SendMessage(EM_SETPASSWORDCHAR, savedPasswordChar);
        else
            ::ShowCaret(m_hWnd);
    }
    RedrawFrame();
}

// Capture and pressed state are cleared before OnBrowse, since that may run a modal dialog which
// needs the mouse itself. Releasing outside hitRect ends the press without any action.
LRESULT CLxEdit::OnLButtonUpMsg(WPARAM, LPARAM lParam)
{
    if (!buttonCaptured)
        return Default();
    ::ReleaseCapture();
    EndButtonPress();
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (hitRect.PtInRect(point))
        OnBrowse();
    return 0;
}

// Ends a press that will get no button-up, for instance when a modal dialog takes over; OnBrowse
// is not called.
LRESULT CLxEdit::OnCancelModeMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    CloseAutoCompleteList();
    if (IsDrawnEnabled() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    EndButtonPress();
    return result;
}

LRESULT CLxEdit::OnSetCursorMsg(WPARAM, LPARAM)
{
    if (wholeControlButton) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return Default();
}

LRESULT CLxEdit::OnSetFocusMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The default handling has just created the caret, so it can be removed only after that call.
    if (wholeControlButton)
        ::DestroyCaret();
    if (visualManagerMode)
        ReframeWindow(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return result;
}

LRESULT CLxEdit::OnDestroyMsg(WPARAM, LPARAM)
{
    CloseAutoCompleteList();
    DeleteToolTipCtrl(toolTip);
    return Default();
}

// Also decides whether the button reacts to hover and press, not just how it looks. A read-only
// edit counts as disabled only when readOnlyLooksDisabled is set.
BOOL CLxEdit::IsDrawnEnabled()
{
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    if (!IsWindowEnabled())
        return FALSE;
    return !((GetStyle() & ES_READONLY) && readOnlyLooksDisabled);
}

// WM_CLOSE is posted, so the dialog is not torn down inside this call, and it goes to the dialog's
// parent frame if there is one. The pointer is cleared before the redraw because DrawNonClient
// draws the button as pushed while popupDialog is set.
void CLxEdit::OnClosePopupDialog(BOOL, LPARAM)
{
    if (popupDialog != nullptr && popupDialog->GetSafeHwnd() != nullptr) {
        CWnd* frame = popupDialog->GetParent();
        if (frame != nullptr)
            frame->PostMessage(WM_CLOSE);
        else
            popupDialog->PostMessage(WM_CLOSE);
    }
    popupDialog = nullptr;
    RedrawFrame(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

// The popup dialog is checked before search mode, so its button never clears the text. In search
// mode a non-empty text is cleared and nothing opens; with an empty text the button acts by
// browseMode, and modes without a dialog just take the focus.
void CLxEdit::OnBrowse()
{
    if (browseMode == BrowsePopupDialog) {
        RunPopupBrowse();
        return;
    }
    if (searchMode && !WindowText(*this).IsEmpty()) {
        SetWindowText(L"");
        buttonHot = FALSE;
        RedrawFrame(RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        return;
    }
    switch (browseMode) {
    case BrowseCalculator:
        RunCalculatorBrowse();
        return;
    case BrowseFile:
        RunFileBrowse();
        return;
    case BrowseFolder:
        RunFolderBrowse();
        return;
    default:
        SetFocus();
        return;
    }
}

void CLxEdit::RunPopupBrowse()
{
    // The button is a toggle: pressing it while the dialog is open closes it.
    if (popupDialog != nullptr) {
        OnClosePopupDialog(FALSE, 0);
        return;
    }
    // Another open library popup menu goes first.
    if (HWND active = LxToolbarControlServices().ActivePopupMenuWindow())
        ::SendMessageW(active, WM_CLOSE, 0, 0);
    CRect window;
    GetWindowRect(window);
    popupDialog = OpenPopupDialog(CPoint(popupDialogRightAligned ? window.right : window.left - 1, window.bottom));
    RedrawFrame(RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

CWnd* CLxEdit::OpenPopupDialog(CPoint at)
{
    // The dialog popup menu belongs to the tool-bar and menu area.
    return LxToolbarControlServices().OpenEditPopupDialog(this, popupDialogClass, popupDialogTemplate,
                                                          popupDialogResizable, popupDialogRightAligned, at);
}

// Accepts a comma as decimal separator, so "3,5" is read as 3.5. Empty text and text that does not
// begin with a number give 0, while trailing characters after a number are ignored.
double CLxEdit::CalculatorValueOf(const CString& text)
{
    if (text.IsEmpty())
        return 0.0;
    CString copy = text;
    copy.Replace(L',', L'.');
    double value = 0.0;
    if (::swscanf(copy.GetString(), L"%lf", &value) != 1)
        return 0.0;
    return value;
}

void CLxEdit::RunCalculatorBrowse()
{
    if (calculatorPopup != nullptr) {
        if (calculatorPopup->GetSafeHwnd() != nullptr)
            calculatorPopup->SendMessage(WM_CLOSE);
        calculatorPopup = nullptr;
        return;
    }
    // The popup starts with the number now in the edit, and the pointer is kept so that the next
    // press closes it.
    calculatorPopup = OpenCalculatorPopup(CalculatorValueOf(WindowText(*this)));
}

CWnd* CLxEdit::OpenCalculatorPopup(double value)
{
    // The calculator popup belongs to the colour controls area; without it nothing opens.
    CRect window;
    GetWindowRect(window);
    const BOOL rightToLeft = (GetExStyle() & WS_EX_RTLREADING) != 0;
    CWnd* popup = LxColorsControlServices().OpenCalculatorPopup(
        this, value, calculatorCommandNames, calculatorExtendedCommands, calculatorInputText,
        CPoint(rightToLeft ? window.right : window.left, window.bottom), rightToLeft);
    return popup;
}

// An existing directory becomes the folder with no file name. Other text is split at the last
// backslash: "C:\docs\a.txt" gives "C:\docs" and "a.txt". A backslash at position 0 does not
// split, so "\a.txt" remains a file name.
void CLxEdit::SplitFileText(const CString& text, CString& folder, CString& fileName)
{
    folder.Empty();
    fileName.Empty();
    const DWORD attributes = text.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(text);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        folder = text;
        return;
    }
    const int slash = text.ReverseFind(L'\\');
    if (slash >= 1) {
        folder = text.Left(slash);
        fileName = text.Mid(slash + 1);
    } else {
        fileName = text;
    }
}

void CLxEdit::RunFileBrowse()
{
    CString text = WindowText(*this);
    // A TRUE from OnIllegalFileName lets the browse go on with the text, which it receives by
    // reference and so may change. The implementation here answers FALSE, which stops the browse.
    if (text.FindOneOf(L"*?<>|") >= 0 && !OnIllegalFileName(text)) {
        SetFocus();
        return;
    }
    CString folder, fileName, path;
    SplitFileText(text, folder, fileName);
    if (folder.IsEmpty() && !defaultFolder.IsEmpty())
        folder = defaultFolder;
    // Choosing the path already shown changes nothing, so the text is not marked modified and the
    // owner is not notified.
    if (ChooseFile(fileName, folder, path) && path != text) {
        SetTextFromBrowse(path);
        if (CWnd* parent = GetParent())
            parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    SetFocus();
}

BOOL CLxEdit::ChooseFile(const CString& fileName, const CString& folder, CString& path)
{
    CFileDialog dialog(TRUE, fileDefaultExt.IsEmpty() ? nullptr : fileDefaultExt.GetString(),
                       fileName.IsEmpty() ? nullptr : fileName.GetString(), fileDialogFlags,
                       fileFilter.IsEmpty() ? nullptr : fileFilter.GetString(), GetParent());
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

void CLxEdit::RunFolderBrowse()
{
    CString text = WindowText(*this), folder;
    if (ChooseFolder(text, folder) && folder != text)
        SetTextFromBrowse(folder);
    SetFocus();
}

BOOL CLxEdit::ChooseFolder(const CString& initialFolder, CString& folder)
{
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = m_hWnd;
    info.pszDisplayName = displayName;
    info.lpszTitle = folderDialogTitle.GetString();
    info.ulFlags = folderDialogFlags;
    info.lpfn = BrowseCallback;
    // Passing the address is enough because the call below returns only after the dialog has
    // closed.
    info.lParam = reinterpret_cast<LPARAM>(&initialFolder);
    info.iImage = -1;
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&info);
    if (chosen == nullptr)
        return FALSE;
    wchar_t path[MAX_PATH] = {};
    // The conversion fails for items with no file system path, such as virtual folders; then
    // folder is left as it was and FALSE is returned. The item list belongs to the caller and is
    // freed either way.
    const BOOL found = ::SHGetPathFromIDListW(chosen, path);
    ::CoTaskMemFree(chosen);
    if (found)
        folder = path;
    return found;
}

void CLxEdit::SetTextFromBrowse(const CString& text)
{
    SetWindowText(text);
    // Setting the text clears the edit's modified flag, so it has to be raised after
    // SetWindowText, not before.
    SendMessage(EM_SETMODIFY, TRUE);
    OnAfterUpdate();
}

void CLxEdit::OnAfterUpdate()
{
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    const WORD id = static_cast<WORD>(GetDlgCtrlID());
    // WM_COMMAND carries the control id in the low word and the notification in the high word: id
    // 1001 with EN_CHANGE gives 0x030003E9. Posting lets the browse finish before the owner
    // reacts.
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CLxEdit::OnIllegalFileName(CString& name)
{
    CString title;
    if (!title.LoadString(kIncorrectFileName))
        title = L"Incorrect filename.";
    EDITBALLOONTIP tip = {sizeof(tip), title.GetString(), name.GetString(), TTI_ERROR};
    // When the control cannot show a balloon the message answers FALSE, and a message box tells
    // the user instead.
    if (!SendMessage(EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip))) {
        CString message;
        message.Format(L"%s\r\n%s", name.GetString(), title.GetString());
        if (visualManagerMode)
            LxDialogControlServices().ShowMessageBox(this, message, MB_ICONEXCLAMATION);
        else
            MessageBox(message, nullptr, MB_ICONEXCLAMATION);
    }
    return FALSE;
}

// One separator is allowed in total, so "1.5" refuses both a point and a comma. Minus is accepted
// at the start of a text without one, or when the whole text is selected and so will be replaced.
// Non-printing characters such as Backspace pass, or editing keys would stop working.
BOOL CLxEdit::IsValidCalculatorChar(UINT ch)
{
    if (ch >= L'0' && ch <= L'9')
        return TRUE;
    const CString text = WindowText(*this);
    if (ch == L'.' || ch == L',')
        return text.FindOneOf(L".,") < 0;
    if (ch == L'-') {
        int start = 0, end = 0;
        GetSel(start, end);
        return (start == 0 && end == text.GetLength()) || (text.Find(L'-') < 0 && start == 0);
    }
    return !::iswprint(static_cast<wint_t>(ch));
}

BOOL CLxEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && browseMode == BrowseCalculator &&
        !IsValidCalculatorChar(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    // Alt+Down and Alt+Right act as the button's keyboard equivalent. Password peek is left out
    // because it lasts only while the mouse button is held.
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) &&
        browseMode != BrowseNone && !IsPasswordPeek()) {
        OnBrowse();
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && autoCompleteList != nullptr && autoCompleteList->GetSafeHwnd() != nullptr) {
        const WPARAM key = pMsg->wParam;
        // Keys the open list takes before the dialog sees them (default button, cancel).
        if (key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR || key == VK_NEXT)
            return autoCompleteList->HandleKey(static_cast<UINT>(key), 1, 0);
    }
    const UINT m = pMsg->message;
    // The range from WM_NCLBUTTONDOWN on is included because the button lies in the non-client
    // area; the tip window sees these messages only if they are relayed to it.
    const BOOL mouse = m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_RBUTTONDOWN ||
                       m == WM_RBUTTONUP || m == WM_MBUTTONDOWN || m == WM_MBUTTONUP ||
                       (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK) || m == WM_SYSKEYDOWN;
    if (mouse && toolTip != nullptr && toolTip->GetSafeHwnd() != nullptr)
        toolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    return CEdit::PreTranslateMessage(pMsg);
}
