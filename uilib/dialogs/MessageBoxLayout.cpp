// The message box's layout: window styles, fonts, buttons, texts, check box and the window size.
#include "uilib/dialogs/MessageBox.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Measures the text as if it stood on one line: word breaking is taken out of the format, and
// DT_CALCRECT makes DrawText compute the size without drawing. The font must already be selected
// into the DC.
CSize MessageBoxLineExtent(CDC& dc, const CString& text, UINT format)
{
    CRect r(0, 0, 0, 0);
    dc.DrawText(text, r, (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_CALCRECT);
    return r.Size();
}

// Work area, without the taskbar, of the monitor nearest to the window. If the monitor cannot be
// queried, the primary monitor's work area is used.
CRect MonitorWorkArea(HWND window)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info))
        return CRect(info.rcWork);
    CRect area;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

} // namespace

// Turns the MB_ flags into window styles. Layout calls it first, because the extended styles set
// here enter into the frame size computed at its end, and the right-to-left style decides how x is
// counted.
void CLxMessageBox::ApplyWindowStyles()
{
    const DWORD style = m_params.dwStyle;
    if (style & MB_SYSTEMMODAL)
        ModifyStyle(0, DS_SYSMODAL);
    if (style & MB_SETFOREGROUND)
        ModifyStyle(0, DS_SETFOREGROUND);
    if (style & MB_RTLREADING)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    if (style & MB_TOPMOST)
        ModifyStyleEx(0, WS_EX_TOPMOST);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;
    if (style & (MB_SETFOREGROUND | MB_TOPMOST))
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, flags);
    // Foreground without topmost: the box was made topmost just above and is dropped back at once,
    // which leaves it in front of the ordinary windows without staying over them for good.
    if ((style & MB_SETFOREGROUND) && !(style & MB_TOPMOST))
        ::SetWindowPos(GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    if (style & MB_SETFOREGROUND)
        ::SetForegroundWindow(GetSafeHwnd());
}

// Widens the text's rectangle 10 pixels at a time while it stays tall and narrow.
CRect CLxMessageBox::MeasureWidth(CDC& dc, const CString& text, int start, int maxWidth, UINT format, int ratio,
                                  int top) const
{
    int width = start;
    CRect r;
    for (;;) {
        // The rectangle is built anew in each pass because DT_CALCRECT overwrites it with the
        // measured size.
        r = CRect(0, top, width, top + 32676);
        dc.DrawText(text, r, format | DT_CALCRECT);
        // With a ratio of 5, text measured at 200 by 60 is still too narrow (200 is not above
        // 300), so the next pass tries 10 pixels more. The loop ends once the width exceeds five
        // times the height or another step would reach maxWidth, so it always terminates.
        if (r.Width() <= ratio * r.Height() && r.Width() < maxWidth && width + 10 < maxWidth)
            width += 10;
        else
            break;
    }
    return r;
}

// Places instruction, text and icon relative to a content origin of 0,0 and derives the content
// size; Layout adds the margins later. The instruction comes first because its height sets the
// vertical offset of the other two.
void CLxMessageBox::LayoutTexts(CDC& dc, int maxTextWidth)
{
    int offset = 0;
    CFont* old = dc.SelectObject(&m_instructionFont);
    if (m_instruction.IsEmpty()) {
        m_instructionRect.SetRectEmpty();
    } else {
        const UINT format = DT_NOPREFIX | (m_params.wrapInstruction ? DT_WORDBREAK : 0);
        const CSize line = MessageBoxLineExtent(dc, m_instruction, format);
        // The search for a width begins at the caption's width, measured in the current font and
        // capped at the maximum, so short captions start narrow and long ones do not force an
        // oversized box.
        const int start = std::min(static_cast<int>(MessageBoxLineExtent(dc, m_caption, format).cx), maxTextWidth);
        if (line.cx <= start)
            m_instructionRect = CRect(CPoint(0, 0), line);
        else
            m_instructionRect = MeasureWidth(dc, m_instruction, start, maxTextWidth, format, 5, 0);
        // Half a line separates the instruction from what follows: an instruction of one 20 pixel
        // line puts text and icon at y 30. Without an instruction the offset stays 0.
        offset = m_instructionRect.Height() + line.cy / 2;
    }
    dc.SelectObject(&m_messageFont);
    m_textFormat = DT_NOPREFIX | DT_EXPANDTABS | (m_params.wrapText ? DT_WORDBREAK : 0);
    const CSize line = MessageBoxLineExtent(dc, m_text, m_textFormat);
    if (line.cx <= m_instructionRect.Width()) {
        m_textRect = CRect(CPoint(0, offset), line);
    } else {
        const int start =
            std::min(static_cast<int>(MessageBoxLineExtent(dc, m_caption, m_textFormat).cx), maxTextWidth);
        m_textRect = MeasureWidth(dc, m_text, start, maxTextWidth, m_textFormat, m_params.checkBox ? 6 : 5, offset);
    }
    // Right alignment is added after measuring, so the rectangles are computed from the left and
    // Layout moves them to the right edge.
    if (m_rightAligned)
        m_textFormat |= DT_RIGHT;
    m_contentWidth = std::max(m_instructionRect.Width(), m_textRect.Width());
    m_contentHeight = m_textRect.Height() + offset;
    // The icon stands left of the message text and below the instruction, so only the text moves
    // aside. Text lower than the icon is centred against it: a 32 pixel icon beside a 16 pixel
    // line moves the line down by 8.
    if (m_icon != nullptr) {
        const int iconWidth = m_iconRect.Width();
        m_iconRect.OffsetRect(0, offset);
        m_textRect.OffsetRect(iconWidth + m_iconGap, 0);
        if (m_iconRect.Height() > m_textRect.Height())
            m_textRect.OffsetRect(0, (m_iconRect.Height() - m_textRect.Height()) / 2);
        if (m_instructionRect.Width() < iconWidth + m_iconGap + m_textRect.Width())
            m_contentWidth += iconWidth + m_iconGap;
        m_contentHeight = std::max(m_contentHeight, m_iconRect.Height() + offset);
    }
    dc.SelectObject(old);
}

// The plain look always has a shaded band. With the visual manager it takes the parameter, a
// non-native look, no high contrast scheme and the look's own consent.
BOOL CLxMessageBox::IsBandShaded() const
{
    if (!m_impl.m_visualManagerMode)
        return TRUE;
    return m_params.shadeButtonBand && !m_params.nativeLook && !g_globalUiData.isHighContrastBlack &&
           !g_globalUiData.isHighContrastWhite && CLxVisualManager::GetInstance()->IsMessageBoxButtonAreaShaded();
}

// Creates the check box below the texts and moves y, a client coordinate, past it. Layout must
// have settled m_contentWidth before, since the right edge depends on it.
void CLxMessageBox::PlaceCheckBox(int& y)
{
    const int iconPart = m_icon != nullptr ? m_iconRect.Width() + m_iconGap : 0;
    CRect box(m_margins.left + iconPart, 0, m_margins.left + m_contentWidth, 0);
    box.top = y + (m_params.separator ? m_margins.bottom : m_checkGap);
    box.bottom = box.top + m_checkHeight;
    y = box.bottom;
    if (m_params.separator) {
        m_separatorLine = box.top;
        box.OffsetRect(0, m_checkGap);
        // Corrects y for the bottom margin that Layout adds afterwards. From y 100 with a bottom
        // margin of 12, a gap of 8 and a height of 16, the separator is at 112, the check box at
        // 120 to 136 and y ends at 132; Layout's 12 more make 144, one gap below the check box.
        y += 2 * m_checkGap - m_margins.bottom;
        // Layout adds the band's top margin itself for a shaded band, so it is added here only for
        // an unshaded one and never twice.
        if (!IsBandShaded())
            y += m_bandMargins.top;
    }
    m_checkBox.Create(m_checkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, box, this,
                      0xFFFF); // outside the command range
    m_checkBox.SetFont(&m_messageFont, FALSE);
    if (m_params.checkBoxChecked)
        m_checkBox.SetCheck(BST_CHECKED);
}

void CLxMessageBox::PlaceButtons(int y)
{
    const INT_PTR count = m_buttons.GetSize();
    if (count == 0)
        return;
    // Buttons sit side by side from x 0 in creation order; the row moves so that the last one ends at the line's
    // end. A right-to-left window counts x from its right edge, so the same arithmetic shows the row mirrored, the
    // first button rightmost; aligning the first button there instead would push the others out of the window.
    const int lineRight = m_margins.left + m_margins.right - m_bandMargins.right + m_contentWidth;
    // m_buttonsWidth includes one spacing too many, after the last button, which is taken off
    // here. Two 80 pixel buttons with a spacing of 8 count as 176 and occupy 168, so with the
    // line's end at 400 the row starts at 232.
    int x = lineRight - (m_buttonsWidth - m_buttonSpacing);
    for (INT_PTR i = 0; i < count; ++i) {
        CRect r;
        m_buttons[i]->GetWindowRect(&r);
        m_buttons[i]->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x += r.Width() + m_buttonSpacing;
    }
    m_contentHeight += m_buttonHeight;
}

// Does the whole layout in dependent steps: styles, fonts and buttons first, then the texts, the
// check box, the button row and finally the window size. While it runs, y is a client coordinate,
// whereas m_contentHeight leaves out the top margin; the two have to grow together.
void CLxMessageBox::Layout()
{
    ApplyWindowStyles();
    SetWindowText(m_caption);
    CreateFonts();
    CreateButtons();
    const CRect work = MonitorWorkArea(GetSafeHwnd());
    // The content is at least as wide as the button row and makes the client area at least a tenth
    // of the work area: 1920 pixels with margins of 12 on both sides give 192 - 24 = 168.
    const int minContent =
        std::max(m_buttonsWidth, static_cast<int>(work.Width() / 10 - m_margins.left - m_margins.right));
    int maxTextWidth = work.Width() - m_margins.left - m_margins.right;
    if (m_icon != nullptr)
        maxTextWidth -= m_iconRect.Width() + m_iconGap;
    {
        CClientDC dc(this);
        LayoutTexts(dc, maxTextWidth);
    }
    int minimum = minContent;
    if (m_params.checkBox) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_messageFont);
        int needed = dc.GetTextExtent(m_checkText).cx + 3 * m_checkHeight;
        dc.SelectObject(old);
        if (m_icon != nullptr)
            needed += m_iconRect.Width();
        minimum = std::max(minimum, needed);
    }
    m_contentWidth = std::max(m_contentWidth, minimum);
    const BOOL shaded = IsBandShaded();
    if (m_rightAligned) {
        m_textRect.OffsetRect(m_contentWidth - m_textRect.right, 0);
        if (!m_instructionRect.IsRectEmpty())
            m_instructionRect.OffsetRect(m_contentWidth - m_instructionRect.right, 0);
    }
    int y = m_contentHeight + m_margins.top;
    const int startY = y;
    m_separatorLine = -1;
    if (m_params.checkBox)
        PlaceCheckBox(y);
    // Takes over exactly what PlaceCheckBox added to y, so the height follows without repeating
    // its arithmetic.
    m_contentHeight += y - startY;
    y += m_margins.bottom;
    m_contentHeight += m_margins.bottom;
    if (shaded) {
        y += m_bandMargins.top;
        m_contentHeight += m_bandMargins.top;
    }
    // The rectangles move from content to client coordinates here, ready for OnPaint. The check
    // box and the buttons are not included, since their placing already counts the margins.
    m_iconRect.OffsetRect(m_margins.left, m_margins.top);
    m_textRect.OffsetRect(m_margins.left, m_margins.top);
    if (!m_instructionRect.IsRectEmpty())
        m_instructionRect.OffsetRect(m_margins.left, m_margins.top);
    PlaceButtons(y);
    // Runs after PlaceButtons, which adds the button height to m_contentHeight. Starting at the
    // negative margins makes the rectangle's size content plus margins, and AdjustWindowRectEx
    // then adds the frame and caption.
    CRect client(-m_margins.left, -m_margins.top, m_contentWidth + m_margins.right,
                 m_contentHeight + m_bandMargins.bottom);
    ::AdjustWindowRectEx(&client, GetStyle() | WS_CAPTION | WS_BORDER, FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    if (!m_cancelAllowed) {
        // Greys the close command of the system menu to match OnButton, which refuses IDCANCEL in
        // this state when there are buttons.
        if (CMenu* menu = GetSystemMenu(FALSE))
            menu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_impl.UpdateCaptionButtons();
    }
    // The band reaches from its top margin above the buttons to the bottom of the client area. The
    // client size is read back from the window, so this must follow the resizing. An empty
    // rectangle tells OnEraseBkgnd that there is no band.
    if (shaded) {
        CRect inside;
        GetClientRect(&inside);
        m_buttonBand = CRect(0, y - m_bandMargins.top, inside.right, inside.bottom);
    } else {
        m_buttonBand.SetRectEmpty();
    }
}
