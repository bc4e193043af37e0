// CLxCalculator's keys, layout, drawing and keyboard, and the popup that hosts it.
#include "framework/Pch.h"
#include "uilib/colors/Calculator.h"

#include "uilib/colors/CalculatorResources.h"
#include "uilib/controls/Edit.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cwctype>

// A grid of calculator keys under a number display is run as a toolbar, either as a control or
// tear-off bar or inside a popup that can serve an edit box. Rebuild fills the bar from the key
// table and the two lists of extra commands, AdjustLocations places the keys, and PaintBar has
// each key draw itself through the calculator and the visual manager. A key press is matched by
// ProcessKey and ends in OnButtonClick. A window must exist before keys are built, and display and
// backspace must stay the first two buttons, as the layout finds them by index.
IMPLEMENT_SERIAL(CCalculatorButton, CLxToolbarButton, 1)
IMPLEMENT_DYNCREATE(CCalculatorDisplay, CLxToolbarButton)
IMPLEMENT_SERIAL(CLxCalculator, CLxPopupMenuBar, 1)
IMPLEMENT_DYNAMIC(CLxCalculatorPopup, CLxPopupMenu)

static const UINT g_calcLookChangeMessage = CLxVisualManager::ChangeMessage();

BEGIN_MESSAGE_MAP(CLxCalculator, CLxPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOUSELEAVE()
    ON_REGISTERED_MESSAGE(g_calcLookChangeMessage, OnChangeVisualManager)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLxCalculatorPopup, CLxPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Lower bound for cell width and height in pixels. In a small window the keys then run past the
// edge rather than shrink further.
constexpr int kCalcMinCell = 25;
constexpr UINT kCalcBarId = 1;

// The standard keys after the display, in bar order.
struct CalcKeyDef {
    // -1 marks a command key; Rebuild then takes its text from the command names instead of the
    // digit.
    int digit;
    UINT command;
    UINT key;
    // Second code that presses the same key, 0 for none; the comma thus works as the point.
    UINT altKey;
    // TRUE matches the key code of WM_KEYDOWN, FALSE the character of WM_CHAR. The two must stay
    // apart: VK_DELETE and '.' are both 0x2E, yet belong to CalcClearEntry and CalcPoint.
    BOOL virtualKey;
    BOOL ctrl;
};

// Order is position: the first entry becomes button 1, placed beside the display, and the other 25
// fill five rows of five from the left.
const CalcKeyDef kCalcKeys[] = {
    {-1, CalcBackspace, VK_BACK, 0, TRUE, FALSE},
    {-1, CalcMemoryClear, 0x4C, 0x6C, TRUE, TRUE},
    {-1, CalcMemoryRecall, 0x52, 0x72, TRUE, TRUE},
    {-1, CalcMemoryAdd, 0x50, 0x70, TRUE, TRUE},
    {-1, CalcClear, VK_ESCAPE, 0, TRUE, FALSE},
    {-1, CalcClearEntry, VK_DELETE, 0, TRUE, FALSE},
    {7, 0, '7', 0, FALSE, FALSE},
    {8, 0, '8', 0, FALSE, FALSE},
    {9, 0, '9', 0, FALSE, FALSE},
    {-1, CalcDivide, '/', 0, FALSE, FALSE},
    {-1, CalcMultiply, '*', 0, FALSE, FALSE},
    {4, 0, '4', 0, FALSE, FALSE},
    {5, 0, '5', 0, FALSE, FALSE},
    {6, 0, '6', 0, FALSE, FALSE},
    {-1, CalcSign, VK_F9, 0, TRUE, FALSE},
    {-1, CalcSubtract, '-', 0, FALSE, FALSE},
    {1, 0, '1', 0, FALSE, FALSE},
    {2, 0, '2', 0, FALSE, FALSE},
    {3, 0, '3', 0, FALSE, FALSE},
    {-1, CalcSqrt, '@', 0, FALSE, FALSE},
    {-1, CalcAdd, '+', 0, FALSE, FALSE},
    {0, 0, '0', 0, FALSE, FALSE},
    {-1, CalcPoint, '.', ',', FALSE, FALSE},
    {-1, CalcEquals, VK_RETURN, 0, TRUE, FALSE},
    {-1, CalcPercent, '%', 0, FALSE, FALSE},
    {-1, CalcReciprocal, 'R', 'r', FALSE, FALSE},
};

struct CalcName {
    UINT id;
    const wchar_t* name;
};

const CalcName kCalcNames[] = {
    {CalcClearEntry, L"CE"}, {CalcClear, L"C"},  {CalcMemoryClear, L"MC"}, {CalcMemoryRecall, L"MR"},
    {CalcMemoryAdd, L"M+"},  {CalcAdd, L"+"},    {CalcSubtract, L"-"},     {CalcMultiply, L"*"},
    {CalcDivide, L"/"},      {CalcSign, L"+/-"}, {CalcPoint, L"."},        {CalcSqrt, L"Sqrt"},
    {CalcPercent, L"%"},     {CalcEquals, L"="}, {CalcReciprocal, L"1/x"}, {CalcBackspace, L"<-"},
    {CalcSin, L"Sin"},       {CalcCos, L"Cos"},  {CalcTan, L"Tan"},        {CalcSquare, L"X^2"},
    {CalcCube, L"X^3"},      {CalcExp, L"Exp"},  {CalcTenPower, L"10^x"},  {CalcLn, L"Ln"},
    {CalcLog, L"Log"},       {CalcPi, L"Pi"},
};

// Picture number within the key images: digits map to themselves, two command ranges are shifted
// by a fixed offset, and -1 makes the key draw its text. The offsets rest on the values of the
// command constants, so both must change together.
int CalcImageIndex(int digitValue, UINT id)
{
    if (digitValue >= 0)
        return digitValue;
    if (id >= CalcClearEntry && id <= CalcBackspace)
        return static_cast<int>(id) + 9;
    if (id >= CalcSin && id <= CalcPi)
        return static_cast<int>(id) - 24;
    return -1;
}

// The lower-case character after the first "&" of a user key's text; 0 when there is none.
UINT CalcAccessChar(const CString& text)
{
    const int amp = text.Find(L'&');
    // "&Tax" gives t; a text that ends in "&" has no character to take and gives 0.
    if (amp < 0 || amp + 1 >= text.GetLength())
        return 0;
    return static_cast<UINT>(towlower(text[amp + 1]));
}

} // namespace

// ---- Keys ----

CCalculatorButton::CCalculatorButton()
{
    m_strText = L"0";
    m_showText = TRUE;
    m_showImage = FALSE;
}

CCalculatorButton::CCalculatorButton(LPCTSTR text, int digitValue, UINT commandId, UINT keyCode, UINT altKeyCode,
                                     BOOL virtualKey, BOOL ctrl, BOOL userCommand, int image)
    : digit(digitValue), command(commandId), key(keyCode), altKey(altKeyCode), isVirtualKey(virtualKey),
      needsCtrl(ctrl), isUserCommand(userCommand), imageIndex(image)
{
    m_strText = text;
    m_showText = TRUE;
    m_showImage = FALSE;
}

void CCalculatorButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    calculator = DYNAMIC_DOWNCAST(CLxCalculator, parent);
}

void CCalculatorButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL customizeMode, BOOL highlighted,
                             BOOL, BOOL)
{
    int state = 0;
    if (!customizeMode)
        state = (m_nStyle & 0x30000) != 0 ? 1 : (highlighted ? 2 : 0);
    // The look paints the background first and can answer FALSE to say that the face must not be
    // drawn over it.
    if (calculator == nullptr || !calculator->OnFillButton(pDC, rect, this, state, command))
        return;
    // Pictures need more than 256 colours and normal contrast; otherwise, and for keys with
    // imageIndex -1, the text is drawn.
    if (imageIndex >= 0 && calculator->GetKeyImages().GetCount() > 0 && g_globalUiData.bitsPerPixel > 8 &&
        !CLxVisualManager::IsHighContrast()) {
        // The point goes with the digits, the one exception among the non-zero commands, so it
        // takes their colour.
        CLxToolBarImages& images = isUserCommand                            ? calculator->GetUserImages()
                                   : (command != 0 && command != CalcPoint) ? calculator->GetOperatorImages()
                                                                            : calculator->GetDigitImages();
        CRect imageRect = rect;
        // An odd height loses one pixel, so 23 becomes 22 and a picture of even height can be
        // centred exactly.
        if (imageRect.Height() % 2 != 0)
            --imageRect.bottom;
        images.DrawInRect(pDC, imageRect, imageIndex, ImageAlignHorzCenter, ImageAlignVertCenter);
        return;
    }
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetCalculatorButtonTextColor(isUserCommand, static_cast<int>(command));
    const COLORREF oldColor = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect textRect = rect;
    pDC->DrawText(m_strText, textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

CCalculatorDisplay::CCalculatorDisplay(LPCTSTR text)
{
    m_strText = text != nullptr ? text : L"0";
    m_showText = TRUE;
    m_showImage = FALSE;
}

void CCalculatorDisplay::SetParentWindow(CWnd* parent)
{
    CLxToolbarButton::SetParentWindow(parent);
    calculator = DYNAMIC_DOWNCAST(CLxCalculator, parent);
}

void CCalculatorDisplay::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (calculator == nullptr || !calculator->OnFillDisplay(pDC, rect, m_strText, memoryIndicator))
        return;
    const COLORREF color = CLxVisualManager::GetInstance()->GetCalculatorDisplayTextColor();
    // -1 means that the look has no colour of its own; the present colour is then read so that the
    // last line can set it back either way.
    const COLORREF oldColor = color != (COLORREF)-1 ? pDC->SetTextColor(color) : pDC->GetTextColor();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect textRect = rect;
    // Room for the mark is taken from the left, so a long right-aligned number is cut off before
    // it reaches the M.
    if (memoryIndicator)
        textRect.left += pDC->GetTextExtent(L"M").cx;
    textRect.DeflateRect(4, 2);
    pDC->DrawText(m_strText, textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (memoryIndicator) {
        CRect markRect = rect;
        markRect.DeflateRect(4, 2);
        pDC->DrawText(CString(L"M"), markRect, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

// ---- The bar ----

CLxCalculator::CLxCalculator()
{
    ResetState();
}

CLxCalculator::CLxCalculator(double startValue, UINT id, CLxEdit* servedEdit)
    : value(startValue), commandId(id), edit(servedEdit)
{
    ResetState();
}

CLxCalculator::~CLxCalculator() = default;

CMap<UINT, UINT, CString, LPCTSTR> CLxCalculator::CommandNames;

void CLxCalculator::InitCommandNames()
{
    // The map is shared by all calculators and filled once; a non-empty map counts as filled.
    if (!CommandNames.IsEmpty())
        return;
    for (const CalcName& entry : kCalcNames)
        CommandNames.SetAt(entry.id, entry.name);
}

CString CLxCalculator::GetCommandName(UINT id)
{
    InitCommandNames();
    CString name;
    CommandNames.Lookup(id, name);
    return name;
}

void CLxCalculator::AddKey(LPCTSTR text, int digitValue, UINT id, UINT keyCode, UINT altKeyCode, BOOL virtualKey,
                           BOOL ctrl, BOOL userCommand)
{
    const int image = userCommand ? -1 : CalcImageIndex(digitValue, id);
    InsertButton(
        new CCalculatorButton(text, digitValue, id, keyCode, altKeyCode, virtualKey, ctrl, userCommand, image));
}

void CLxCalculator::Rebuild()
{
    // Without a window nothing is built; OnCreate runs this again, so lists set earlier are not
    // lost.
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    InsertButton(new CCalculatorDisplay(displayText));
    for (const CalcKeyDef& def : kCalcKeys) {
        CString text;
        if (def.digit >= 0)
            text.Format(L"%d", def.digit);
        else
            text = GetCommandName(def.command);
        AddKey(text, def.digit, def.command, def.key, def.altKey, def.virtualKey, def.ctrl);
    }
    for (POSITION pos = extendedCommands.GetHeadPosition(); pos != nullptr;) {
        const UINT id = extendedCommands.GetNext(pos);
        AddKey(GetCommandName(id), -1, id, 0, 0, FALSE, FALSE);
    }
    // Ids are handed out in list order: the third name gets CalcFirstUserCommand + 2. Changing the
    // order of the list changes what each command id stands for.
    UINT userId = CalcFirstUserCommand;
    for (POSITION pos = additionalNames.GetHeadPosition(); pos != nullptr;) {
        const CString& name = additionalNames.GetNext(pos);
        AddKey(name, -1, userId++, CalcAccessChar(name), 0, FALSE, FALSE, TRUE);
    }
    columns = 5;
    rows = 5;
    // GetCount includes display and backspace, which take no cell, and the rounding allows for
    // that: 27 buttons stay at 5 rows, 28 to 32 give 6 (32 / 5 + 0.5 = 6.9) and 33 give 7.
    if (!extendedCommands.IsEmpty() || !additionalNames.IsEmpty())
        rows = static_cast<int>(GetCount() / 5.0 + 0.5);
    // The display shows the current state at once, an error or the memory mark included.
    UpdateDisplay();
}

void CLxCalculator::RefreshKeys()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // New buttons must be placed before the redraw, since PaintBar draws from m_rect and skips
    // empty ones.
    Rebuild();
    AdjustLocations();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCalculator::SetAdditionalCommandNames(const CStringList& names)
{
    additionalNames.RemoveAll();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
        additionalNames.AddTail(names.GetNext(pos));
    RefreshKeys();
}

void CLxCalculator::SetExtendedCommands(const CList<UINT, UINT>& commands)
{
    extendedCommands.RemoveAll();
    for (POSITION pos = commands.GetHeadPosition(); pos != nullptr;)
        extendedCommands.AddTail(commands.GetNext(pos));
    RefreshKeys();
}

void CLxCalculator::CopyStateFrom(const CLxCalculator& source)
{
    // SetValue goes first, so that whatever it does to operand, memory or text is replaced by the
    // source's own state below. The edit pointer is not copied, so the copy does not take over the
    // source's edit box.
    SetValue(source.value);
    extendedCommands.RemoveAll();
    for (POSITION pos = source.extendedCommands.GetHeadPosition(); pos != nullptr;)
        extendedCommands.AddTail(source.extendedCommands.GetNext(pos));
    additionalNames.RemoveAll();
    for (POSITION pos = source.additionalNames.GetHeadPosition(); pos != nullptr;)
        additionalNames.AddTail(source.additionalNames.GetNext(pos));
    operand = source.operand;
    memory = source.memory;
    displayText = source.displayText;
    commandId = source.commandId;
    RefreshKeys();
}

// Draw hands in 0 for a plain key, 1 for a set style bit and 2 for a highlighted key; the number
// is cast straight to ButtonDrawState, so the two must agree. The result tells Draw whether to go
// on.
BOOL CLxCalculator::OnFillButton(CDC* pDC, const CRect& rect, CCalculatorButton* button, int state, UINT id)
{
    return CLxVisualManager::GetInstance()->FillCalculatorButton(pDC, rect, button, static_cast<ButtonDrawState>(state),
                                                                 static_cast<int>(id), this);
}

BOOL CLxCalculator::OnFillDisplay(CDC* pDC, const CRect& rect, const CString& text, BOOL memoryShown)
{
    return CLxVisualManager::GetInstance()->FillCalculatorDisplay(pDC, rect, text, memoryShown, this);
}

int CLxCalculator::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenuBar::OnCreate(create) == -1)
        return -1;
    keyImages.SetImageSize(CSize(25, 20));
    keyImages.LoadById(IDB_LX_CALCULATOR_KEYS);
    g_globalUtils.ScaleImagesByDPI(keyImages);
    // The images must be loaded and scaled by now: OnChangeVisualManager makes the coloured copies
    // from them and does nothing while keyImages is empty.
    OnChangeVisualManager(0, 0);
    m_keepsPreviousFocus = FALSE;
    Rebuild();
    // Serving an edit box, the calculator needs clicks outside it too, which PreTranslateMessage
    // takes as the sign to close.
    if (edit != nullptr)
        SetCapture();
    return 0;
}

LRESULT CLxCalculator::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (keyImages.GetCount() == 0)
        return 0;
    if (operatorImages.GetCount() > 0) {
        digitImages.Clear();
        operatorImages.Clear();
        userImages.Clear();
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // Each set is coloured anew from the untouched keyImages: black is the colour to replace, and
    // a set coloured for the earlier look may hold none. The table holds references, so the loop
    // writes into the members.
    const struct {
        CLxToolBarImages& images;
        BOOL user;
        int command;
    } copies[] = {
        {digitImages, FALSE, 0}, {operatorImages, FALSE, CalcClearEntry}, {userImages, TRUE, CalcFirstUserCommand}};
    for (const auto& copy : copies) {
        keyImages.CopyTo(copy.images);
        copy.images.RecolorImages(RGB(0, 0, 0), look->GetCalculatorButtonTextColor(copy.user, copy.command), FALSE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

BOOL CLxCalculator::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    displayRect.SetRectEmpty();
    return CLxPopupMenuBar::CreateBar(parent, style, id);
}

BOOL CLxCalculator::CreateControl(CWnd* parent, const CRect& rect, UINT id)
{
    SetUseLargeImages(FALSE);
    if (!CreateBar(parent, WS_CHILD | WS_VISIBLE | 0x2000, id))
        return FALSE;
    SetBarStyle(GetBarStyle() & ~(0x00400000 | 0x00000F00));
    MoveWindow(rect);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(parent);
    commandId = id;
    TakeVisualStyleFromParent(parent);
    AdjustLocations();
    return TRUE;
}

void CLxCalculator::PlaceKey(CLxToolbarButton* button, const CRect& rect)
{
    if (button->m_rect == rect)
        return;
    button->SetRect(rect);
    button->OnPositionChanged();
}

void CLxCalculator::AdjustLocations()
{
    // Not while the popup refreshes its shadow (the bar's layout lock): the window is only shrunk for a moment.
    if (GetSafeHwnd() == nullptr || !::IsWindow(m_hWnd) || IsLayoutLocked() || GetCount() == 0)
        return;
    CRect client;
    GetClientRect(client);
    // Small windows give up margin for key space: below 150 pixels either way it drops from 3 to
    // 1.
    const int m = (client.Width() < 150 || client.Height() < 150) ? 1 : 3;
    vertMargin = horzMargin = m;
    CRect r = client;
    r.DeflateRect(m, m);
    // A client of 200 by 220 gives a margin of 3 and 194 / 5 = 38 pixels per column; the 4 pixels
    // left over stay free at the right.
    const int cellWidth = std::max<int>(kCalcMinCell, r.Width() / columns);
    CClientDC dc(this);
    CGdiObject* oldFont = SelectBarFont(&dc);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(oldFont);
    const int displayHeight = metrics.tmHeight + 4 * m + 2;
    CRect display(r.left, r.top, r.right, r.top + displayHeight);
    display.DeflateRect(m, m);
    CRect backspace(display.right - cellWidth + m, display.top, display.right - m, display.bottom);
    display.right = backspace.left - m;
    const int top = display.bottom + m;
    const int cellHeight = std::max<int>(kCalcMinCell, (r.bottom - top) / rows);
    int x = r.left;
    int y = top;
    int inRow = 0;
    // Buttons 0 and 1, the display and backspace, sit above the grid and are placed last.
    for (int i = 2; i < GetCount(); ++i) {
        CRect cell(x, y, x + cellWidth, y + cellHeight);
        cell.DeflateRect(m, m);
        PlaceKey(GetButton(i), cell);
        x += cellWidth;
        if (++inRow == columns) {
            if (y == top) {
                // The first full row shows where the last column really ends, which the rounding
                // moves away from the client edge. Backspace is set over that column and the
                // display ends beside it: with the figures above, backspace spans 158 to 190 and
                // the display stops at 152.
                backspace.SetRect(x - cellWidth + m, display.top, x - m, display.bottom);
                display.right = backspace.left - 2 * m;
            }
            inRow = 0;
            x = r.left;
            y += cellHeight;
        }
    }
    PlaceKey(GetButton(0), display);
    PlaceKey(GetButton(1), backspace);
    displayRect = display;
    UpdateToolTips();
}

CSize CLxCalculator::CalcDynamicSize(BOOL)
{
    if (GetCount() == 0)
        return CSize(0, 0);
    CClientDC dc(this);
    CGdiObject* oldFont = SelectBarFont(&dc);
    int w = 2 * horzMargin + kCalcMinCell;
    int h = 2 * vertMargin + kCalcMinCell;
    // The display's text is measured along with the keys, so a long number widens every column.
    for (int i = 0; i < GetCount(); ++i) {
        const CSize extent = dc.GetTextExtent(GetButton(i)->m_strText);
        w = std::max<int>(w, extent.cx + 2 * horzMargin + 8);
        h = std::max<int>(h, extent.cy + 2 * vertMargin + 8);
    }
    dc.SelectObject(oldFont);
    // With a widest text of 30 and margins of 3, w is 30 + 6 + 8 = 44 and the width 5 * 44 + 6 =
    // 226.
    return CSize(columns * w + 2 * horzMargin, g_globalUiData.textHeight + rows * h + 6 * vertMargin);
}

void CLxCalculator::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CRect clip;
    pDC->GetClipBox(clip);
    CLxMemDC memory(*pDC, this);
    CDC& dc = memory.GetDC();
    // The look fills the bar as a calculator (its own background for calculators in some looks).
    CLxVisualManager::GetInstance()->FillBarBackground(&dc, this, client, clip, FALSE);
    OnFillBackground(&dc);
    CGdiObject* oldFont = SelectBarFont(&dc);
    for (int i = 0; i < GetCount(); ++i) {
        CLxToolbarButton* button = GetButton(i);
        CRect shown;
        if (button->m_rect.IsRectEmpty() || !shown.IntersectRect(button->m_rect, client))
            continue;
        button->Draw(&dc, button->m_rect, nullptr, TRUE, CustomizeModeActive, i == GetHighlightedIndex());
    }
    dc.SelectObject(oldFont);
}

void CLxCalculator::OnNcPaint()
{
    // This and the mouse handlers below call CLxToolBar directly, passing over the CLxPopupMenuBar
    // in between, so none of that class's own handling of these messages runs.
    CLxToolBar::OnNcPaint();
}

void CLxCalculator::OnMouseMove(UINT flags, CPoint point)
{
    CLxToolBar::OnMouseMove(flags, point);
}

void CLxCalculator::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    CLxToolBar::OnLButtonDown(flags, point);
}

void CLxCalculator::OnLButtonUp(UINT flags, CPoint point)
{
    CLxToolBar::OnLButtonUp(flags, point);
}

void CLxCalculator::OnLButtonDblClk(UINT flags, CPoint point)
{
    CLxToolBar::OnLButtonDblClk(flags, point);
}

void CLxCalculator::OnSize(UINT type, int cx, int cy)
{
    CLxToolBar::OnSize(type, cx, cy);
    AdjustLocations();
    Invalidate();
}

void CLxCalculator::OnDestroy()
{
    // Left set, the edit box's pointer would name a popup that is going. The CLxEdit object itself
    // must still exist here, since the test reads its handle.
    if (edit != nullptr && ::IsWindow(edit->GetSafeHwnd())) {
        edit->calculatorPopup = nullptr;
        edit->SetFocus();
    }
    CLxPopupMenuBar::OnDestroy();
}

void CLxCalculator::OnMouseLeave()
{
    if (edit == nullptr) {
        CLxToolBar::OnMouseLeave();
        return;
    }
    if (MouseHook != nullptr || (IsMenuMode() && !CustomizeModeActive && GetDroppedDownMenu() != nullptr))
        return;
    // Also while the calculator has the focus: the next move over it asks for the next leave.
    m_trackingMouseLeave = FALSE;
    const int hot = GetHighlightedIndex();
    // Cleared before the repaint, so that UpdateWindow draws the key without its highlight.
    m_highlightedIndex = -1;
    if (hot >= 0) {
        InvalidateButton(hot);
        UpdateWindow();
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
}

void CLxCalculator::ShowCommandPrompt(UINT)
{
    // The prompt is the calculator's own command text whichever key is under the cursor; -1 means
    // it has none.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, commandId == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : commandId);
}

BOOL CLxCalculator::ProcessKey(UINT code, BOOL keyDown)
{
    // Escape belongs to CalcClear in a calculator on its own, but closes one that serves an edit
    // box. The close can destroy this window, so nothing follows but the return.
    if (edit != nullptr && code == VK_ESCAPE) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_CLOSE);
        return TRUE;
    }
    const BOOL ctrlDown = ::GetAsyncKeyState(VK_CONTROL) < 0;
    // Code 0 (the character Ctrl+2 gives) presses no key: it would match the 0 that means "no second code" and
    // press "7".
    for (int i = 0; i < GetCount(); ++i) {
        auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, GetButton(i));
        if (key == nullptr || key->isVirtualKey != keyDown || code == 0)
            continue;
        // The first match in bar order wins, so a standard key comes before a user key with the
        // same character: r presses CalcReciprocal.
        if (code != key->key && code != key->altKey)
            continue;
        if (key->needsCtrl && !ctrlDown)
            continue;
        OnButtonClick(key);
        return TRUE;
    }
    return FALSE;
}

BOOL CLxCalculator::PreTranslateMessage(MSG* msg)
{
    // A handled WM_KEYDOWN is not translated, so it brings no WM_CHAR: Backspace or Enter presses
    // its key once.
    if ((msg->message == WM_CHAR || msg->message == WM_KEYDOWN) &&
        ProcessKey(static_cast<UINT>(msg->wParam), msg->message == WM_KEYDOWN))
        return TRUE;
    if (edit != nullptr && !IsExecutingCommand()) {
        BOOL close = msg->message == WM_CONTEXTMENU || msg->message == WM_SYSKEYDOWN;
        if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN) {
            CRect client;
            GetClientRect(client);
            // With the mouse captured, points left of or above the client area have negative
            // coordinates, which the cast to short keeps: 0xFFFB is -5, not 65531.
            const CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
            close = !client.PtInRect(point);
        }
        if (close) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CLOSE);
            // The message that closes the popup is swallowed, so the same click does nothing else;
            // the window may be gone by now, too.
            return TRUE;
        }
    }
    return CLxToolBar::PreTranslateMessage(msg);
}

void CLxCalculator::Serialize(CArchive& ar)
{
    CLxToolBar::Serialize(ar);
    if (ar.IsLoading()) {
        // When a window exists, the buttons the base class read are replaced: Rebuild drops them
        // and makes the set anew from the table and the lists.
        Rebuild();
        AdjustLocations();
    }
}

// ---- The popup ----

CLxCalculatorPopup::CLxCalculatorPopup(double startValue, UINT id, CLxEdit* servedEdit)
    : m_calculator(startValue, id, servedEdit)
{
}

CLxCalculatorPopup::~CLxCalculatorPopup()
{
    // Done while the calculator is still whole: as a member it is destroyed after this body.
    if (m_calculator.GetSafeHwnd() != nullptr)
        m_calculator.DestroyWindow();
}

int CLxCalculatorPopup::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenu::OnCreate(create) == -1)
        return -1;
    CWnd* parent = GetParent();
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // An animating popup shows the calculator when its picture has unfolded (customisation mode animates nothing).
    const DWORD visible = m_animationDone ? WS_VISIBLE : 0;
    if (!m_calculator.CreateInMenu(this, (0x50402808 & ~WS_VISIBLE) | visible | 0x10 | 0x20, kCalcBarId)) {
        m_bar.DestroyWindow();
        return -1;
    }
    // Prompts sent by ShowCommandPrompt and OnMouseLeave thus go to the popup's parent.
    m_calculator.SetOwner(parent);
    m_calculator.SetBarStyle(m_calculator.GetBarStyle() | 0x10);
    // The frame learns of the popup once its calculator exists: the frame that stands in for the top-level
    // frame (an in-place frame) when one is set, else the parent's own top-level frame.
    CFrameWnd* frame = g_pTopLevelFrame;
    if (frame == nullptr && parent != nullptr)
        frame = parent->GetTopLevelFrame();
    if (!ActivatePopupMenu(frame, this)) {
        // A failed WM_CREATE sends no WM_DESTROY to the children: the bars leave the bar list now.
        m_calculator.DestroyWindow();
        m_bar.DestroyWindow();
        return -1;
    }
    RecalcLayout();
    return 0;
}

// The popup's own item bar stays empty and hidden; the popup is registered with its frame by OnCreate. Keeping
// the base's bar lets the base's creation, shadow and placement code run as for any popup: they act on that hidden
// bar, and the calculator is never resized while they run.
BOOL CLxCalculatorPopup::InitMenuBar()
{
    return TRUE;
}

void CLxCalculatorPopup::RecalcLayout(BOOL notify)
{
    CLxPopupMenu::RecalcLayout(notify);
    if (m_bar.GetSafeHwnd() != nullptr)
        m_bar.ShowWindow(SW_HIDE);
    if (m_calculator.GetSafeHwnd() == nullptr)
        return;
    const CRect area = ContentArea();
    m_calculator.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CLxToolBar* CLxCalculatorPopup::CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title)
{
    auto* bar = new CLxCalculator;
    if (!bar->CreateBar(frame, 0x50402808, id)) {
        delete bar;
        return nullptr;
    }
    // The bar needs its window first: CopyStateFrom rebuilds the keys through RefreshKeys, which
    // does nothing without one.
    bar->CopyStateFrom(m_calculator);
    bar->SetWindowText(title);
    bar->SetBarStyle(bar->GetBarStyle() | 0x10 | 0x20);
    bar->SetEnabledAlignment(0);
    return bar;
}
