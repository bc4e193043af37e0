// The message box's painting, commands, default button, help and clipboard copy; the show functions.
#include "uilib/dialogs/MessageBox.h"
#include "uilib/dialogs/MessageBoxAccessible.h"
#include "uilib/controls/ControlLook.h"
#include "uilib/controls/Static.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

// One range handler takes the command ids 1 to 65534, so whatever ids the buttons carry, a click
// ends in OnButton. The check box is created with id 65535, just outside the range; inside it,
// ticking the box would close the dialog.
BEGIN_MESSAGE_MAP(CLxMessageBox, CLxDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HELPINFO()
    ON_MESSAGE(DM_GETDEFID, OnGetDefId)
    ON_MESSAGE(DM_SETDEFID, OnSetDefId)
    ON_COMMAND_RANGE(1, 65534, OnButton)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

namespace {

// Ends with its own line break, so GetClipboardText appends the next block directly after it.
const wchar_t kCopyDivider[] = L"---------------------------\r\n";

// "&&" stays one "&"; every other "&" goes.
CString WithoutMnemonics(CString text)
{
    // The doubled ampersand is parked as a control character while the single ones are removed,
    // then put back as one: "Save && &Exit" becomes "Save & Exit". Removing first would lose the
    // literal ampersand too.
    text.Replace(L"&&", L"\x0B");
    text.Remove(L'&');
    text.Replace(L"\x0B", L"&");
    return text;
}

// True for the black and the white high contrast schemes, in which OnEraseBkgnd leaves out the
// look's button area and shadow.
BOOL HighContrastOn()
{
    return g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite;
}

} // namespace

// Layout runs first because it creates the buttons and gives the window its final size without
// moving it. Centring depends on that size, and the focus step on the buttons. With a centring
// value other than 1 or 2 the position is left alone.
BOOL CLxMessageBox::OnInitDialog()
{
    Layout();
    if (!CLxDialog::OnInitDialog())
        return FALSE;
    if (m_params.centring == 1)
        CenterWindow();
    else if (m_params.centring == 2)
        CenterWindow(m_owner != nullptr ? CWnd::FromHandle(m_owner) : nullptr);
    ::MessageBeep(m_style & MB_ICONMASK);
    BOOL result = TRUE;
    // An index outside the button array, such as -1 or any index in a box without buttons, leaves
    // the focus to the dialog manager. When the focus is set here the result must be FALSE, or the
    // dialog manager would move it to its own first choice.
    if (m_defaultButton >= 0 && m_defaultButton < m_buttons.GetSize()) {
        m_buttons[m_defaultButton]->SetFocus();
        result = FALSE;
    }
    // Shows and paints the box now instead of waiting for the modal loop to do it.
    if (ShowAtOnce) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    return result;
}

// Ends the dialog with the id of the button, except for Help, which keeps the box open, and a
// cancel that is not allowed. Escape and the close box arrive here as IDCANCEL, just as a Cancel
// button does.
void CLxMessageBox::OnButton(UINT id)
{
    if (id == IDHELP) {
        HELPINFO info = {};
        info.cbSize = sizeof(HELPINFO);
        OnHelpInfo(&info);
        return;
    }
    // A box without any button can still be closed with Escape or the close box.
    if (id == IDCANCEL && !m_cancelAllowed && m_buttons.GetSize() > 0)
        return;
    // The caller's variable receives the id of the closing button when the box is ticked and 0
    // when it is not, so it tells both whether and how the user answered. It is written before the
    // OK mapping below and therefore holds the unmapped id.
    if (m_params.checkBoxResult != nullptr) {
        const BOOL checked = m_checkBox.GetSafeHwnd() != nullptr && m_checkBox.GetCheck() == BST_CHECKED;
        *m_params.checkBoxResult = checked ? static_cast<int>(id) : 0;
    }
    // A plain OK box has one possible answer: closing it with Escape, which arrives as IDCANCEL,
    // is reported as IDOK as well.
    if ((m_style & MB_TYPEMASK) == MB_OK && m_buttons.GetSize() == 1)
        id = IDOK;
    EndDialog(static_cast<int>(id));
}

// Help goes to the first taker in this order: the context id given in the parameters, the caller's
// callback, the owner window. With none of them the request ends here, still reported as handled.
BOOL CLxMessageBox::OnHelpInfo(HELPINFO* info)
{
    if (m_params.dwContextHelpId != 0) {
        SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(m_params.dwContextHelpId));
        return TRUE;
    }
    // Works on a copy, so the caller's structure stays unchanged and a null pointer gives a zeroed
    // one. Size and context id are filled in for both cases.
    HELPINFO copy = info != nullptr ? *info : HELPINFO{};
    copy.cbSize = sizeof(HELPINFO);
    copy.dwContextId = ::GetWindowContextHelpId(GetSafeHwnd());
    if (m_params.lpfnMsgBoxCallback != nullptr)
        m_params.lpfnMsgBoxCallback(&copy);
    else if (m_owner != nullptr)
        ::SendMessage(m_owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&copy));
    return TRUE;
}

// Answers the dialog manager from the buttons' own isDefault flags. The id goes in the low word
// and DC_HASDEFID in the high word; 0 means that there is no visible default button.
LRESULT CLxMessageBox::OnGetDefId(WPARAM, LPARAM)
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        CLxButtonMB* button = m_buttons[i];
        if (button->GetSafeHwnd() != nullptr && button->IsWindowVisible() && button->isDefault)
            return MAKELONG(button->GetDlgCtrlID(), DC_HASDEFID);
    }
    return 0;
}

// Moves the default mark to the button with the given id. Hidden buttons keep their flag, and a
// button is redrawn only if its flag changes. A box with a single button ignores the request, so
// that button's flag stays as it was.
LRESULT CLxMessageBox::OnSetDefId(WPARAM id, LPARAM)
{
    if (m_buttons.GetSize() > 1) {
        for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
            CLxButtonMB* button = m_buttons[i];
            if (button->GetSafeHwnd() == nullptr || !button->IsWindowVisible())
                continue;
            const BOOL isDefault = static_cast<WPARAM>(button->GetDlgCtrlID()) == id;
            if (button->isDefault != isDefault) {
                button->isDefault = isDefault;
                button->Invalidate(TRUE);
            }
        }
    }
    return TRUE;
}

// Builds the text in blocks set apart by dividers: caption, instruction and message, the check box
// with its state, then the buttons on one line, as in "[ Yes ] [ No ]". The instruction and the
// check box leave no trace when absent.
CString CLxMessageBox::GetClipboardText() const
{
    CString text = kCopyDivider;
    text += m_caption + L"\r\n" + kCopyDivider;
    if (!m_instruction.IsEmpty())
        text += m_instruction + L"\r\n\r\n";
    text += m_text + L"\r\n" + kCopyDivider;
    if (m_checkBox.GetSafeHwnd() != nullptr) {
        text += m_checkBox.GetCheck() == BST_CHECKED ? L"[X] " : L"[ ] ";
        text += WithoutMnemonics(m_checkText) + L"\r\n" + kCopyDivider;
    }
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        CString caption;
        m_buttons[i]->GetWindowText(caption);
        text += L"[ " + WithoutMnemonics(caption) + L" ] ";
    }
    text += CString(L"\r\n") + kCopyDivider;
    return text;
}

// Returns TRUE only once the clipboard has accepted the text. The previous clipboard content is
// emptied before the memory is allocated, so a later failure leaves the clipboard empty.
BOOL CLxMessageBox::CopyToClipboard() const
{
    if (!::OpenClipboard(GetSafeHwnd()))
        return FALSE;
    ::EmptyClipboard();
    const CString text = GetClipboardText();
    // One more character than the length, so that the terminating null is copied too: "abc" takes
    // 4 characters, 8 bytes.
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes);
    BOOL done = FALSE;
    if (memory != nullptr) {
        if (void* data = ::GlobalLock(memory)) {
            memcpy(data, static_cast<LPCTSTR>(text), bytes);
            ::GlobalUnlock(memory);
            done = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // After a successful SetClipboardData the system owns the memory and it must not be freed
        // here. In all other cases it still belongs to this method.
        if (!done)
            ::GlobalFree(memory);
    }
    ::CloseClipboard();
    return done;
}

// Ctrl+C and Ctrl+Insert copy the box's text whichever control has the focus. The message is then
// passed on as usual, so the copy does not swallow the key.
BOOL CLxMessageBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == 'C' || msg->wParam == VK_INSERT) &&
        (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0)
        CopyToClipboard();
    return CLxDialog::PreTranslateMessage(msg);
}

// In the plain look the whole client area gets the window colour and the button band is painted
// over it. Otherwise the base class paints the background, and the look adds the button area and a
// shadow above it when the display has more than 8 bits per pixel and no high contrast scheme is
// on.
BOOL CLxMessageBox::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (!m_impl.m_visualManagerMode) {
        dc->FillRect(&client, &g_globalUiData.brWindow);
        if (!m_buttonBand.IsRectEmpty())
            dc->FillRect(&m_buttonBand, &g_globalUiData.brBtnFace);
        return TRUE;
    }
    if (!CLxDialog::OnEraseBkgnd(dc))
        return FALSE;
    if (g_globalUiData.bitsPerPixel > 8 && !HighContrastOn() && !m_buttonBand.IsRectEmpty()) {
        // The look's area is moved up one pixel on a copy, because m_buttonBand itself marks where
        // the shadow rectangle ends.
        CRect band = m_buttonBand;
        band.OffsetRect(0, -1);
        CLxVisualManager::GetInstance()->FillMessageBoxButtonArea(dc, this, band);
        CRect shadow(client.left - 6, client.top, client.right, m_buttonBand.top);
        CLxDrawManager(*dc).DrawShadow(shadow, 3, 100, 80, nullptr, nullptr, static_cast<COLORREF>(-1), TRUE);
    }
    return TRUE;
}

void CLxMessageBox::OnPaint()
{
    CPaintDC dc(this);
    // With a caption drawn by the library, the background behind icon, instruction and text is
    // erased again before they are drawn. The clip limits this to the rectangle around the three,
    // and RestoreDC must lift it, or the separator below could not be drawn outside that area.
    if (m_impl.m_visualManagerMode && m_impl.IsOwnerDrawCaption()) {
        CRect area = m_textRect;
        area.UnionRect(&area, &m_iconRect);
        area.UnionRect(&area, &m_instructionRect);
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(&area);
        SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
        dc.RestoreDC(saved);
    }
    if (m_icon != nullptr)
        ::DrawIconEx(dc.GetSafeHdc(), m_iconRect.left, m_iconRect.top, m_icon, m_iconRect.Width(), m_iconRect.Height(),
                     0, nullptr, DI_NORMAL);
    OnDrawInstructionText(&dc);
    OnDrawMessageText(&dc);
    // Layout leaves m_separatorLine at -1 when there is no separator, and the line belongs to the
    // check box, so either one missing ends the painting here.
    if (m_checkBox.GetSafeHwnd() == nullptr || m_separatorLine < 0)
        return;
    CRect line;
    GetClientRect(&line);
    line.DeflateRect(m_margins.left, 0, m_margins.right, 0);
    // The line is two pixels high around m_separatorLine: a value of 112 gives the rows 111 and
    // 112.
    line.top = m_separatorLine - 1;
    line.bottom = m_separatorLine + 1;
    CLxStatic separator; // the look styles separators as it draws them for library statics
    if (m_impl.m_visualManagerMode && LxControlLook::IsSeparatorStyled(&separator))
        LxControlLook::DrawStyledSeparator(&dc, &separator, line, TRUE);
    else
        dc.Draw3dRect(&line, g_globalUiData.barDarkShadowColor, g_globalUiData.barHighlightColor);
}

void CLxMessageBox::OnDrawInstructionText(CDC* dc)
{
    if (m_instruction.IsEmpty() || m_instructionRect.IsRectEmpty())
        return;
    CFont* old = dc->SelectObject(&m_instructionFont);
    // A box in the plain look takes the base look's (the system's) instruction colour, whatever look is current.
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The class-qualified call bypasses the virtual dispatch, which is how the base look answers
    // even while a derived look is current.
    dc->SetTextColor(m_impl.m_visualManagerMode ? look->GetMessageBoxInstructionTextColor(this)
                                                : look->CLxVisualManager::GetMessageBoxInstructionTextColor(this));
    dc->SetBkMode(TRANSPARENT);
    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;
    if (m_params.wrapInstruction)
        format |= DT_WORDBREAK;
    if (m_rightAligned)
        format |= DT_RIGHT;
    CRect rect = m_instructionRect;
    dc->DrawText(m_instruction, rect, format);
    dc->SelectObject(old);
}

// Draws with the m_textFormat that LayoutTexts measured with, plus right alignment where it
// applies. Measuring and drawing have to agree on the wrapping flags, or the text would break
// differently from its rectangle.
void CLxMessageBox::OnDrawMessageText(CDC* dc)
{
    CFont* old = dc->SelectObject(&m_messageFont);
    dc->SetTextColor(m_impl.m_visualManagerMode ? LxControlLook::GetDialogTextColor(this)
                                                : g_globalUiData.windowTextColor);
    dc->SetBkMode(TRANSPARENT);
    CRect rect = m_textRect;
    dc->DrawText(m_text, rect, m_textFormat | DT_NOCLIP);
    dc->SelectObject(old);
}

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT style, LPCTSTR checkBoxText, int* checkBoxState,
                   LPCTSTR instruction)
{
    return ShowMessageBoxEx(owner, text, caption, style, 0, checkBoxText, checkBoxState, instruction);
}

int ShowMessageBoxEx(HWND owner, LPCTSTR text, LPCTSTR caption, UINT style, WORD languageId, LPCTSTR checkBoxText,
                     int* checkBoxState, LPCTSTR instruction)
{
    DIRU_MSGBOXPARAMS params;
    params.cbSize = 132;
    params.hwndOwner = owner;
    params.lpszText = text;
    params.lpszCaption = caption;
    params.dwStyle = style;
    params.dwLanguageId = languageId;
    params.nativeLook = CLxMessageBox::NativeLookDefault;
    params.nativeFrame = CLxMessageBox::NativeFrameDefault;
    params.instruction = instruction;
    // The check box appears only if both its text and the state variable are given. The variable
    // works both ways: nonzero on entry ticks the box at the start, and OnButton overwrites it
    // when the box closes.
    if (checkBoxText != nullptr && checkBoxState != nullptr) {
        params.checkBox = TRUE;
        params.checkBoxChecked = *checkBoxState != 0;
        params.checkBoxText = checkBoxText;
        params.checkBoxResult = checkBoxState;
    }
    return ShowMessageBoxIndirect(&params);
}

// Runs the box modally and returns the id passed to EndDialog. The box lives on this stack frame,
// so nothing may keep a pointer to it after the return.
int ShowMessageBoxIndirect(const DIRU_MSGBOXPARAMS* params)
{
    CLxMessageBox box(params);
    return static_cast<int>(box.DoModal());
}

// Creates the accessible object on first request and hands out the same one afterwards. Returns
// null if none exists yet and the box has no window.
CLxMessageBoxAccessible* CLxMessageBox::GetAccessible()
{
    if (m_accessible == nullptr && GetSafeHwnd() != nullptr)
        m_accessible = new CLxMessageBoxAccessible(*this);
    return m_accessible;
}

// Only requests for the client object are answered here; others, and a box without an accessible
// object, get the default handling. The object id is a negative 32-bit value, so lParam is cut to
// LONG before comparing, which works whether or not its upper half is sign-extended.
LRESULT CLxMessageBox::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || GetAccessible() == nullptr)
        return Default();
    return m_accessible->GetObjectResult(wParam);
}
