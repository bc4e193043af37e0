/*
 * Prepares a message box: owner, icon, texts, fonts, pixel sizes and the row of buttons. The
 * constructor copies the parameters and settles what needs no window. CreateFonts and then
 * CreateButtons need the window, in that order, because AddButton uses the button font and the
 * sizes that ConvertUnits derives from it. While buttons are added, m_buttonsWidth gathers the
 * width of the row and m_cancelAllowed records whether the box may be cancelled. Buttons belong to
 * the box and are deleted in its destructor.
 */
#include "uilib/dialogs/MessageBox.h"
#include "uilib/dialogs/MessageBoxAccessible.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNCREATE(CLxButtonMB, CLxButton)

BEGIN_MESSAGE_MAP(CLxButtonMB, CLxButton)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CLxButtonMB::OnSetFocus(CWnd* oldWnd)
{
    CLxButton::OnSetFocus(oldWnd);
    // DM_SETDEFID tells the dialog that this button's id is now the default one, so that Enter
    // follows the focus.
    const HWND parent = ::GetParent(GetSafeHwnd());
    if (parent != nullptr)
        ::SendMessage(parent, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

// When set, a box whose style names no icon stays without one instead of getting one picked from
// its button set.
BOOL CLxMessageBox::NoDefaultIcon = FALSE;
BOOL CLxMessageBox::NativeLookDefault = FALSE;
BOOL CLxMessageBox::NativeFrameDefault = FALSE;
BOOL CLxMessageBox::ShowAtOnce = FALSE;

namespace {

constexpr UINT kMessageBoxTemplate = 17302;
constexpr int kLongestText = 4095;

// stringId is the label's id in the string table AddButton searches; fallback is the English label
// used when no table has it.
struct StandardButton {
    UINT id;
    UINT stringId;
    const wchar_t* fallback;
};

const StandardButton kStandardButtons[] = {
    {IDOK, 800, L"OK"},
    {IDCANCEL, 801, L"Cancel"},
    {IDABORT, 802, L"&Abort"},
    {IDRETRY, 803, L"&Retry"},
    {IDIGNORE, 804, L"&Ignore"},
    {IDYES, 805, L"&Yes"},
    {IDNO, 806, L"&No"},
    {IDHELP, 808, L"&Help"},
    {IDTRYAGAIN, 809, L"&Try Again"},
    {IDCONTINUE, 810, L"&Continue"},
};

// Returns null for an id outside the table, which leaves a custom button with just its own
// caption.
const StandardButton* FindStandardButton(UINT id)
{
    for (const StandardButton& b : kStandardButtons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

// A string of the module's string table in one language; empty when missing.
CString LoadStringInLanguage(HMODULE module, UINT id, WORD language, int longest)
{
    // Type 6 is RT_STRING. String tables are stored in blocks of 16 numbered from 1: id 805 lies
    // in block (805 >> 4) + 1 = 51, at entry 805 & 15 = 5.
    HRSRC found = ::FindResourceExW(module, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW((id >> 4) + 1), language);
    if (found == nullptr)
        return CString();
    const WORD* entry = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
    if (entry == nullptr)
        return CString();
    // An entry is a length word followed by that many characters without a terminator, so the walk
    // skips 1 + length words. An absent string has length 0 and comes out empty.
    for (UINT i = 0; i < (id & 15); ++i)
        entry += 1 + *entry;
    const int length = std::min(static_cast<int>(*entry), longest);
    return CString(reinterpret_cast<const wchar_t*>(entry + 1), length);
}

// A text field: the string itself, or a string of the module in the language (else the neutral one).
CString ResolveText(LPCTSTR text, HMODULE module, WORD language)
{
    if (text == nullptr)
        return CString();
    // A pointer value of at most 0xFFFF is a string id and must not be dereferenced.
    if (!IS_INTRESOURCE(text))
        return CString(text);
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text));
    CString result = LoadStringInLanguage(module, id, language, kLongestText);
    if (result.IsEmpty())
        result = LoadStringInLanguage(module, id, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), kLongestText);
    return result;
}

// The average character size of a font in the window's DC: text height and half the rounded letter width.
CSize AverageCharSize(CWnd& window, CFont* font)
{
    // Without a font or a window to measure in, the system font's dialog base units serve: width
    // in the low word, height in the high word.
    if (font == nullptr || font->GetSafeHandle() == nullptr || window.GetSafeHwnd() == nullptr) {
        const LONG units = ::GetDialogBaseUnits();
        return CSize(LOWORD(units), HIWORD(units));
    }
    CClientDC dc(&window);
    CFont* old = dc.SelectObject(font);
    TEXTMETRICW metrics = {};
    dc.GetTextMetrics(&metrics);
    const CSize letters = dc.GetTextExtent(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    dc.SelectObject(old);
    // Rounds to the nearest pixel: an extent of 338 for 52 letters is 6.5 each, and 338 / 26 = 13,
    // (13 + 1) / 2 = 7.
    return CSize((letters.cx / 26 + 1) / 2, metrics.tmHeight);
}

// Makes an independent font, so the source stays with its owner. The description is read before
// the old font is deleted, which keeps this correct even if source is that font's handle.
void CopyFont(CFont& font, HFONT source)
{
    LOGFONTW log = {};
    ::GetObjectW(source, sizeof(log), &log);
    font.DeleteObject();
    font.CreateFontIndirect(&log);
}

} // namespace

CLxMessageBox::CLxMessageBox(const DIRU_MSGBOXPARAMS* params) : CLxDialog(kMessageBoxTemplate, nullptr)
{
    if (params != nullptr)
        m_params = *params;
    m_owner = m_params.hwndOwner;
    // With no valid owner, the thread's active window supplies its last active popup, so the box
    // opens over a dialog that is already up rather than over the window behind it.
    if (!::IsWindow(m_owner)) {
        const HWND active = ::GetActiveWindow();
        m_owner = active != nullptr ? ::GetLastActivePopup(active) : nullptr;
    }
    m_cancelCaptureOnInit = TRUE;
    m_style = m_params.dwStyle;
    // MB_USERICON lies within MB_ICONMASK, so a caller's own icon counts as one. Button sets other
    // than these four get no default icon. The additions go to m_style; m_params.dwStyle keeps the
    // caller's flags.
    if ((m_style & MB_ICONMASK) == 0 && !NoDefaultIcon) {
        const DWORD type = m_style & MB_TYPEMASK;
        if (type == MB_OK || type == MB_OKCANCEL)
            m_style |= MB_ICONEXCLAMATION;
        else if (type == MB_YESNOCANCEL || type == MB_YESNO)
            m_style |= MB_ICONQUESTION;
    }
    LoadBoxIcon(m_style);
    ResolveTexts();
    // A zero-based index into the buttons in order of creation, Help and custom ones included; -1
    // marks none as default.
    switch (m_style & MB_DEFMASK) {
    case MB_DEFBUTTON1: m_defaultButton = 0; break;
    case MB_DEFBUTTON2: m_defaultButton = 1; break;
    case MB_DEFBUTTON3: m_defaultButton = 2; break;
    case MB_DEFBUTTON4: m_defaultButton = 3; break;
    default: m_defaultButton = -1; break;
    }
    m_rightAligned = (m_params.dwStyle & MB_RIGHT) != 0;
    m_usesLibraryResources = TRUE;
    EnableVisualManagerMode(!m_params.nativeLook, !m_params.nativeFrame, nullptr);
    EnableDragClientArea(TRUE);
}

CLxMessageBox::~CLxMessageBox()
{
    // The accessible object holds a reference to this box and must go first.
    delete m_accessible;
    m_accessible = nullptr;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        delete m_buttons[i];
    m_buttons.RemoveAll();
    // System icons are loaded as shared and must not be destroyed; only a caller-specified icon
    // loaded here is owned.
    if (m_ownsIcon && m_icon != nullptr)
        ::DestroyIcon(m_icon);
}

void CLxMessageBox::LoadBoxIcon(DWORD style)
{
    if ((style & MB_USERICON) != 0) {
        m_icon =
            static_cast<HICON>(::LoadImageW(m_params.hInstance, m_params.lpszIcon, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        // Loaded without LR_SHARED, so the handle is the box's to destroy. A failed load leaves
        // m_icon null and the icon rectangle empty.
        m_ownsIcon = m_icon != nullptr;
    } else {
        LPCWSTR id = nullptr;
        switch (style & MB_ICONMASK) {
        case MB_ICONHAND: id = IDI_HAND; break;
        case MB_ICONQUESTION: id = IDI_QUESTION; break;
        case MB_ICONEXCLAMATION: id = IDI_EXCLAMATION; break;
        case MB_ICONASTERISK: id = IDI_ASTERISK; break;
        default: break;
        }
        if (id != nullptr)
            m_icon = static_cast<HICON>(::LoadImageW(nullptr, id, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    }
    // The icon is drawn stretched to the system icon size.
    m_iconRect =
        m_icon != nullptr ? CRect(0, 0, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)) : CRect();
}

void CLxMessageBox::ResolveTexts()
{
    const WORD language = LOWORD(m_params.dwLanguageId);
    m_caption = ResolveText(m_params.lpszCaption, m_params.hInstance, language);
    // An empty caption, or an id that finds no string, falls back to the application's name.
    if (m_caption.IsEmpty())
        m_caption = AfxGetAppName() != nullptr ? AfxGetAppName() : L"";
    m_instruction = ResolveText(m_params.instruction, m_params.hInstance, language);
    m_text = ResolveText(m_params.lpszText, m_params.hInstance, language);
    m_checkText = ResolveText(m_params.checkBoxText, m_params.hInstance, language);
}

void CLxMessageBox::CreateFonts()
{
    NONCLIENTMETRICSW metrics = {};
    // The system checks cbSize, so it has to be set before the call.
    metrics.cbSize = 504;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    CFont system;
    system.CreateFontIndirect(&metrics.lfMessageFont);
    // The local system font is destroyed on return and a caller's font stays the caller's, so both
    // are copied.
    CopyFont(m_messageFont,
             m_params.messageFont != nullptr ? m_params.messageFont : static_cast<HFONT>(system.GetSafeHandle()));
    LOGFONTW log = {};
    ::GetObjectW(m_messageFont.GetSafeHandle(), sizeof(log), &log);
    // Doubling keeps the sign, so a height of -12 becomes -24 and still means character height.
    log.lfHeight *= 2;
    m_instructionFont.DeleteObject();
    m_instructionFont.CreateFontIndirect(&log);
    CopyFont(m_buttonFont,
             m_params.buttonFont != nullptr ? m_params.buttonFont : static_cast<HFONT>(system.GetSafeHandle()));
    // Must follow the fonts, since it measures m_messageFont and m_buttonFont.
    ConvertUnits();
}

// Turns dialog units into pixels: a horizontal unit is a quarter of the average character width, a
// vertical one an eighth of its height. MulDiv rounds, so a 7 by 15 button font gives a width of
// 50 * 7 / 4 = 88 and a height of 14 * 15 / 8 = 26.
void CLxMessageBox::ConvertUnits()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = 504;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    CFont systemFont;
    systemFont.CreateFontIndirect(&metrics.lfMessageFont);
    // Three bases are kept apart: margins follow the system's message font, so a caller's larger
    // text or button font doesn't widen them.
    const CSize sys = AverageCharSize(*this, &systemFont);
    const CSize text = AverageCharSize(*this, &m_messageFont);
    const CSize button = AverageCharSize(*this, &m_buttonFont);
    auto h = [](int v, CSize base) { return ::MulDiv(v, base.cx, 4); };
    auto v = [](int value, CSize base) { return ::MulDiv(value, base.cy, 8); };
    // The vertical margins divide by 4 instead of 8 and so are twice as deep as the same 7 units
    // elsewhere: 26 pixels, not 13, at a height of 15.
    m_margins = CRect(h(7, sys), ::MulDiv(7, sys.cy, 4), h(7, sys), ::MulDiv(7, sys.cy, 4));
    m_bandMargins = CRect(h(7, sys), v(7, sys), h(4, sys), v(4, sys));
    m_iconGap = h(7, text);
    m_checkHeight = v(10, text);
    m_checkGap = v(9, sys);
    m_buttonWidth = h(50, button);
    m_buttonHeight = v(14, button);
    m_buttonSpacing = h(g_globalUtils.ScaleByDPI(4), button);
}

// The label comes from the first source that yields text: the caption as string or id, the string
// table in the requested language, LoadString when no language was requested, then the built-in
// English label. The last three apply to standard ids only.
void CLxMessageBox::AddButton(UINT id, LPCTSTR caption, BOOL callerCaption)
{
    CString text;
    if (caption != nullptr && !IS_INTRESOURCE(caption))
        text = caption;
    else if (caption != nullptr)
        text.LoadString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(caption)));
    const StandardButton* standard = FindStandardButton(id);
    if (text.IsEmpty() && standard != nullptr) {
        // callerCaption selects the caller's module for the lookup; otherwise the system's own
        // labels are read from user32.
        HMODULE user = callerCaption ? m_params.hInstance : ::LoadLibraryW(L"user32.dll");
        text = LoadStringInLanguage(user, standard->stringId, LOWORD(m_params.dwLanguageId), 255);
        if (text.IsEmpty() && LOWORD(m_params.dwLanguageId) == 0 && user != nullptr) {
            wchar_t buffer[256] = {};
            if (::LoadStringW(user, standard->stringId, buffer, 256) > 0)
                text = buffer;
        }
        // Only the module loaded here is freed; the label has already been copied into text.
        if (!callerCaption && user != nullptr)
            ::FreeLibrary(user);
        if (text.IsEmpty())
            text = standard->fallback;
    }
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The current count is the index this button will get. One that fails to be created takes no
    // index and adds no width.
    if (m_buttons.GetSize() == m_defaultButton)
        style |= BS_DEFPUSHBUTTON;
    auto* button = new CLxButtonMB;
    if (!button->Create(text, style, CRect(CPoint(m_buttonsWidth, 0), CSize(m_buttonWidth, m_buttonHeight)), this,
                        id)) {
        delete button;
        return;
    }
    button->SetFont(&m_buttonFont, FALSE);
    // A fresh DC has the system font selected, so the button font goes in before measuring.
    CClientDC dc(button);
    CFont* old = dc.SelectObject(&m_buttonFont);
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    // Keeps at least 10 pixels beside the label: at a width of 88, a label of 100 makes the button
    // 110 wide, while one of 600 is cut to 512 + 10 = 522.
    if (width > m_buttonWidth - 10)
        button->SetWindowPos(nullptr, 0, 0, std::min(width, 512) + 10, m_buttonHeight,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    button->GetWindowRect(&rect);
    // Uses the width after any widening. The total ends with one spacing after the last button.
    m_buttonsWidth += rect.Width() + m_buttonSpacing;
    m_buttons.Add(button);
    if (id == IDCANCEL)
        m_cancelAllowed = TRUE;
}

void CLxMessageBox::CreateButtons()
{
    // Indexed by the MB_TYPEMASK value, with 0 filling unused places: MB_YESNO is 4 and gives Yes
    // and No. A type beyond the table adds no standard buttons.
    static const UINT kSets[][3] = {
        {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE},      {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
    // The totals restart here but m_buttons is not emptied, so this is to run once per box.
    m_cancelAllowed = FALSE;
    m_buttonsWidth = 0;
    const DWORD type = m_style & MB_TYPEMASK;
    if (!m_params.noStandardButtons) {
        if (type < std::size(kSets)) {
            for (UINT id : kSets[type]) {
                if (id != 0)
                    AddButton(id, nullptr, FALSE);
            }
        }
        if ((m_style & MB_HELP) != 0)
            AddButton(IDHELP, nullptr, FALSE);
    }
    for (int i = 0; i < 4; ++i) {
        // An id of 0 marks an unused slot, whatever its caption. A standard id with a null caption
        // gets the system's label.
        if (m_params.customIds[i] != 0)
            AddButton(m_params.customIds[i], m_params.customCaptions[i], m_params.customCaptions[i] != nullptr);
    }
    // A single button leaves no choice, so cancelling is allowed although no Cancel button exists.
    // With type MB_OK this covers a lone custom button too.
    if (m_buttons.GetSize() == 1 && type == MB_OK)
        m_cancelAllowed = TRUE;
}
