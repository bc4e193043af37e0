// Tests of the calculator: key sequences typed into a calculator window, its layout and drawing, and the popup an
// edit's calculator button opens.
#include "tests/HostWindow.h"
#include "tests/TestApp.h"
#include "tests/TestSupport.h"
#include "tests/TestSurface.h"
#include "uilib/colors/Calculator.h"
#include "uilib/controls/Edit.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A calculator that records the user commands it is given.
class RecordingCalculator : public CLxCalculator {
public:
    std::vector<UINT> userCommands;
    void OnUserCommand(UINT id) override { userCommands.push_back(id); }
};

// Pixels within 64 of the colour in every channel (text edges are smoothed).
int CountNear(const TestSurface& surface, const CRect& rect, COLORREF color)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF c = surface.Color(x, y);
            if (abs(GetRValue(c) - GetRValue(color)) < 64 && abs(GetGValue(c) - GetGValue(color)) < 64 &&
                abs(GetBValue(c) - GetBValue(color)) < 64)
                ++count;
        }
    }
    return count;
}

// Whether pixel (x, y) of image `index` of the strip is inked (not transparent).
bool StripInked(CLxToolBarImages& strip, int index, int x, int y)
{
    DIBSECTION dib{};
    if (::GetObjectW(strip.GetImageWell(), sizeof(dib), &dib) == 0 || dib.dsBm.bmBits == nullptr ||
        dib.dsBm.bmBitsPixel != 32)
        return false;
    ::GdiFlush();
    const int height = abs(dib.dsBm.bmHeight);
    const int row = dib.dsBm.bmHeight > 0 ? height - 1 - y : y;
    const BYTE* bits = static_cast<const BYTE*>(dib.dsBm.bmBits) + row * dib.dsBm.bmWidthBytes;
    return bits[(index * strip.GetImageSize().cx + x) * 4 + 3] != 0;
}

// Compares a key's drawing with its strip image centred in the key: inked pixels must show the colour, the others
// must not. The number of pixels that differ.
int CountImageMismatches(const TestSurface& surface, CLxToolBarImages& strip, int index, CRect key, COLORREF color)
{
    if (key.Height() % 2 != 0)
        --key.bottom;
    const CSize size = strip.GetImageSize();
    const int left = key.left + (key.Width() - size.cx) / 2;
    const int top = key.top + (key.Height() - size.cy) / 2;
    int mismatches = 0;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const bool shown = surface.Color(left + x, top + y) == color;
            if (shown != StripInked(strip, index, x, y))
                ++mismatches;
        }
    }
    return mismatches;
}

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLxToolBar::CustomizeModeActive = FALSE;
        ASSERT_TRUE(host.CreateHost(L"Calculator", CRect(60, 60, 460, 400)));
        host.ShowWindow(SW_SHOW);
        PumpAppMessages(20);
    }
    void TearDown() override
    {
        if (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu())
            menu->DestroyWindow();
        PumpAppMessages(20);
        host.DestroyHost();
        PumpAppMessages(20);
    }

    void CreateCalculator(CLxCalculator& calculator, const CRect& rect = CRect(10, 10, 210, 230))
    {
        ASSERT_TRUE(calculator.CreateControl(&host, rect, 500));
        PumpAppMessages(10);
    }

    // The bar's key with the text, or null.
    static CLxToolbarButton* KeyNamed(CLxCalculator& calculator, const CString& text)
    {
        for (int i = 1; i < calculator.GetCount(); ++i) {
            if (calculator.GetButton(i)->m_strText == text)
                return calculator.GetButton(i);
        }
        return nullptr;
    }

    // Clicks a key with the left button (messages through the bar's window procedure).
    static void ClickKey(CLxCalculator& calculator, CLxToolbarButton* key)
    {
        ASSERT_NE(nullptr, key);
        const CPoint at = key->m_rect.CenterPoint();
        const LPARAM where = MAKELPARAM(at.x, at.y);
        calculator.PostMessage(WM_MOUSEMOVE, 0, where);
        calculator.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, where);
        calculator.PostMessage(WM_LBUTTONUP, 0, where);
        PumpAppMessages(5);
    }

    // Types a sequence: "{name}" clicks the key of that text, "=" is Enter, "C" Escape, "E" Delete, "B" Backspace,
    // "N" F9; every other character is typed as a character.
    static void Type(CLxCalculator& calculator, const std::wstring& keys)
    {
        for (size_t i = 0; i < keys.size(); ++i) {
            const wchar_t ch = keys[i];
            if (ch == L'{') {
                const size_t end = keys.find(L'}', i);
                ClickKey(calculator, KeyNamed(calculator, CString(keys.substr(i + 1, end - i - 1).c_str())));
                i = end;
                continue;
            }
            UINT virtualKey = 0;
            switch (ch) {
            case L'=': virtualKey = VK_RETURN; break;
            case L'C': virtualKey = VK_ESCAPE; break;
            case L'E': virtualKey = VK_DELETE; break;
            case L'B': virtualKey = VK_BACK; break;
            case L'N': virtualKey = VK_F9; break;
            default: break;
            }
            if (virtualKey != 0)
                calculator.PostMessage(WM_KEYDOWN, virtualKey, 0);
            else
                calculator.PostMessage(WM_CHAR, ch, 0);
        }
        PumpAppMessages(10);
    }

    // Presses the calculator button of a new edit holding the text; the popup it opened, or null.
    CLxCalculatorPopup* OpenFromEdit(CLxEdit& edit, LPCTSTR text, LPCTSTR inputText = nullptr)
    {
        if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &host, 600))
            return nullptr;
        edit.EnableCalculatorButton(nullptr, nullptr, inputText);
        edit.SetWindowText(text);
        edit.OnBrowse();
        PumpAppMessages(30);
        return dynamic_cast<CLxCalculatorPopup*>(edit.calculatorPopup);
    }

    static CString Display(CLxCalculator& calculator) { return calculator.GetButton(0)->m_strText; }

    CTestHostFrame host;
};

TEST_F(CalculatorTest, KeySequencesShowTheirResults)
{
    struct Case {
        const wchar_t* keys;
        const wchar_t* display;
    };
    const Case cases[] = {
        {L"1+2*3=", L"9"}, // no precedence: each operator completes the pending one
        {L"5+=", L"10"},   // the value is its own right operand
        {L"5+==", L"15"},  // a repeated "=" applies the operand again
        {L"10-3=", L"7"},        {L"10-3==", L"4"},
        {L"8/2==", L"2"},        {L"6/=", L"1"},
        {L"2+9@=", L"5"}, // "Sqrt" leaves the pending operator alone
        {L"200+10%=", L"220"},   {L".", L"0."},
        {L"..", L"0."},          {L"0.50", L"0.50"}, // shown as typed until the next formatting
        {L"0.50N", L"-0.5"},     {L"7B", L"0"},
        {L"12B", L"1"},          {L"2+3=B", L"5"}, // backspace after a result does nothing
        {L"4R", L"0.25"},                          // "1/x"
        {L"9N", L"-9"},                            // "+/-"
        {L"2+3{M+}=", L"7"},                       // "M+" applies the pending "+" and leaves it pending
        {L"2+3{M+}C{MR}", L"5"}, {L"4{M+}{MC}{MR}", L"0"},
        {L"{MR}", L"0"},         {L"5{M+}C2{MR}1", L"51"}, // "MR" while typing: digits append to the recalled number
        {L"1/0=", L"Error"},                               // division by zero
        {L"1/0=123", L"Error"},                            // digits are ignored in the error state
        {L"1/0=E", L"0"},                                  // "CE" leaves the error state
        {L"1/0=C4+1=", L"5"},    {L"0R", L"Error"},        // the reciprocal of zero
        {L"9N@", L"Error"},                                // the square root of a negative value
        {L"1{1/x}", L"1"},
    };
    for (const Case& c : cases) {
        RecordingCalculator calculator;
        CreateCalculator(calculator);
        Type(calculator, c.keys);
        EXPECT_STREQ(c.display, Display(calculator).GetString()) << "keys " << CStringA(c.keys).GetString();
        calculator.DestroyWindow();
    }
}

TEST_F(CalculatorTest, OverflowToInfinityShowsAnErrorAndCanBeCleared)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator);
    calculator.SetValue(1e300);
    Type(calculator, L"*");
    calculator.SetValue(1e300);
    Type(calculator, L"=");
    EXPECT_TRUE(calculator.IsError());
    EXPECT_STREQ(L"Error", Display(calculator).GetString());
    Type(calculator, L"C7");
    EXPECT_FALSE(calculator.IsError());
    EXPECT_STREQ(L"7", Display(calculator).GetString());
}

TEST_F(CalculatorTest, FormatsLargeAndTinyValues)
{
    struct Case {
        double value;
        const wchar_t* display;
    };
    // Null: beyond 10^22 the value is shown in exponent form.
    const Case cases[] = {{2.5, L"2.5"}, {100.0, L"100"}, {0.0, L"0"},     {1e22, L"10000000000000000000000"},
                          {1e-20, L"0"}, {1e23, nullptr}, {-2e30, nullptr}};
    RecordingCalculator calculator;
    CreateCalculator(calculator);
    for (const Case& c : cases) {
        calculator.SetValue(c.value);
        CString expected = c.display;
        if (c.display == nullptr)
            expected.Format(L"%le", c.value);
        EXPECT_STREQ(expected.GetString(), Display(calculator).GetString()) << c.value;
        EXPECT_EQ(c.value, calculator.GetValue());
    }
}

TEST_F(CalculatorTest, KeyboardBindingsFollowCtrlAndUserKeyAccessCharacters)
{
    RecordingCalculator calculator;
    CStringList names;
    names.AddTail(L"&Tax");
    names.AddTail(L"Plain");
    calculator.SetAdditionalCommandNames(names);
    CreateCalculator(calculator);
    // 27 standard keys and two user keys: 29 buttons, six rows.
    ASSERT_EQ(29, calculator.GetCount());
    Type(calculator, L"T");
    EXPECT_TRUE(calculator.userCommands.empty());
    Type(calculator, L"12t");
    ASSERT_EQ(1u, calculator.userCommands.size());
    EXPECT_EQ(100u, calculator.userCommands[0]);
    // Without Ctrl an "r" is "1/x"; the memory keys want Ctrl.
    Type(calculator, L"C4r");
    EXPECT_STREQ(L"0.25", Display(calculator).GetString());
    EXPECT_FALSE(calculator.ProcessKey(0x50, TRUE)); // "P" without Ctrl: no key
    // Escape without an edit is the "C" key.
    Type(calculator, L"5+");
    Type(calculator, L"C");
    EXPECT_STREQ(L"0", Display(calculator).GetString());
    EXPECT_EQ(0.0, calculator.GetOperand());
}

TEST_F(CalculatorTest, ExtendedKeysMakeMoreRowsAndCompute)
{
    RecordingCalculator calculator;
    CList<UINT, UINT> extended;
    extended.AddTail(CalcSquare);
    extended.AddTail(CalcPi);
    extended.AddTail(CalcLog);
    calculator.SetExtendedCommands(extended);
    CreateCalculator(calculator, CRect(10, 10, 210, 260));
    ASSERT_EQ(30, calculator.GetCount());
    Type(calculator, L"3{X^2}");
    EXPECT_STREQ(L"9", Display(calculator).GetString());
    Type(calculator, L"C100{Log}");
    EXPECT_STREQ(L"2", Display(calculator).GetString());
    Type(calculator, L"C0{Log}");
    EXPECT_STREQ(L"Error", Display(calculator).GetString());
    // The extended keys start a sixth row of keys under the display.
    const CRect first = calculator.GetButton(2)->m_rect;
    const CRect extendedKey = calculator.GetButton(27)->m_rect;
    EXPECT_EQ(first.left, extendedKey.left);
    EXPECT_GT(extendedKey.top, calculator.GetButton(22)->m_rect.top);
    CRect client;
    calculator.GetClientRect(client);
    EXPECT_LE(calculator.GetButton(29)->m_rect.bottom, client.bottom);
}

// Keys inside the bar, apart from each other, and the layout figures of a 200 x 220 client.
TEST_F(CalculatorTest, LaysOutTheDisplayBackspaceAndFiveByFiveGrid)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator, CRect(10, 10, 210, 230));
    CClientDC dc(&calculator);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int h = metrics.tmHeight;
    const int cellHeight = (217 - (h + 14 + 3)) / 5;
    EXPECT_EQ(CRect(6, 6, 152, h + 14), calculator.GetButton(0)->m_rect);
    EXPECT_EQ(CRect(158, 6, 190, h + 14), calculator.GetButton(1)->m_rect);
    EXPECT_EQ(CRect(6, h + 20, 38, h + 17 + cellHeight - 3), calculator.GetButton(2)->m_rect);
    EXPECT_EQ(CRect(158, h + 20, 190, h + 17 + cellHeight - 3), calculator.GetButton(6)->m_rect);
    CRect client;
    calculator.GetClientRect(client);
    ASSERT_EQ(27, calculator.GetCount());
    for (int i = 0; i < calculator.GetCount(); ++i) {
        const CRect a = calculator.GetButton(i)->m_rect;
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(a, client) && inside == a) << "key " << i << " outside the bar";
        const CSize text = dc.GetTextExtent(calculator.GetButton(i)->m_strText);
        EXPECT_LE(text.cx, a.Width()) << "text of key " << i << " does not fit";
        EXPECT_LE(text.cy, a.Height()) << "text of key " << i << " does not fit";
        for (int j = i + 1; j < calculator.GetCount(); ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(a, calculator.GetButton(j)->m_rect)) << "keys " << i << ", " << j;
        }
    }
    dc.SelectObject(old);
    // A narrow bar uses margins of 1.
    calculator.SetWindowPos(nullptr, 0, 0, 140, 220, SWP_NOMOVE | SWP_NOZORDER);
    PumpAppMessages(10);
    EXPECT_EQ(2, calculator.GetButton(0)->m_rect.left);
}

// The display row and the key sizes follow the bar's own font, not the library's regular font.
TEST_F(CalculatorTest, LayoutAndSizeUseTheBarsFont)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator, CRect(10, 10, 210, 230));
    CFont big;
    ASSERT_TRUE(big.CreateFont(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    calculator.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), FALSE);
    calculator.AdjustLocations();
    CClientDC dc(&calculator);
    CFont* old = dc.SelectObject(&big);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    int w = 2 * 3 + 25;
    int h = 2 * 3 + 25;
    for (int i = 0; i < calculator.GetCount(); ++i) {
        const CSize extent = dc.GetTextExtent(calculator.GetButton(i)->m_strText);
        w = std::max<int>(w, extent.cx + 2 * 3 + 8);
        h = std::max<int>(h, extent.cy + 2 * 3 + 8);
    }
    dc.SelectObject(old);
    CFont* regularOld = dc.SelectObject(&g_globalUiData.regularFont);
    TEXTMETRIC regular{};
    dc.GetTextMetrics(&regular);
    dc.SelectObject(regularOld);
    ASSERT_GT(metrics.tmHeight, regular.tmHeight + 10);
    // Margins of 3: the display key runs from 6 to the font's height + 14.
    EXPECT_EQ(CRect(6, 6, 152, metrics.tmHeight + 14), calculator.GetButton(0)->m_rect);
    EXPECT_EQ(metrics.tmHeight + 14, calculator.GetButton(1)->m_rect.bottom);
    EXPECT_EQ(CSize(5 * w + 2 * 3, g_globalUiData.textHeight + 5 * h + 6 * 3), calculator.CalcDynamicSize(FALSE));
    calculator.SendMessage(WM_SETFONT, 0, FALSE);
}

// While the popup refreshes its shadow (the bar's layout lock) a size change leaves the keys where they are.
TEST_F(CalculatorTest, KeysKeepTheirPlacesWhileTheLayoutIsLocked)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator, CRect(10, 10, 210, 230));
    const CRect seven = KeyNamed(calculator, L"7")->m_rect;
    calculator.SetLayoutLock(TRUE);
    calculator.SetWindowPos(nullptr, 0, 0, 300, 320, SWP_NOMOVE | SWP_NOZORDER);
    calculator.AdjustLocations();
    EXPECT_EQ(seven, KeyNamed(calculator, L"7")->m_rect);
    calculator.SetLayoutLock(FALSE);
    calculator.AdjustLocations();
    EXPECT_NE(seven, KeyNamed(calculator, L"7")->m_rect);
}

// Digits in the digit colour, operators in the operator colour, the value right-aligned in the display.
TEST_F(CalculatorTest, DrawsKeysInTheirColoursAndTheValueAtTheRight)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator);
    Type(calculator, L"7{M+}");
    CRect client;
    calculator.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), calculator.GetSafeHwnd(), CPoint(0, 0));
    surface.SavePng("calculator");
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF digitColor = look->GetCalculatorButtonTextColor(FALSE, 0);
    const COLORREF operatorColor = look->GetCalculatorButtonTextColor(FALSE, CalcAdd);
    ASSERT_NE(digitColor, operatorColor);
    const CRect seven = KeyNamed(calculator, L"7")->m_rect;
    const CRect plus = KeyNamed(calculator, L"+")->m_rect;
    EXPECT_GT(CountNear(surface, seven, digitColor), 5);
    EXPECT_EQ(0, CountNear(surface, seven, operatorColor));
    EXPECT_GT(CountNear(surface, plus, operatorColor), 5);
    EXPECT_EQ(0, CountNear(surface, plus, digitColor));
    // The display text "7" stands in the right half; the memory mark "M" at the left.
    const CRect display = calculator.GetButton(0)->m_rect;
    const COLORREF background = surface.Color(display.left + 3, display.bottom - 3);
    CRect right = display;
    right.left = display.CenterPoint().x;
    right.DeflateRect(2, 2);
    CRect left = display;
    left.right = display.left + display.Width() / 4;
    left.DeflateRect(2, 2);
    EXPECT_GT(surface.CountOtherThan(right, background), 5);
    EXPECT_GT(surface.CountOtherThan(left, background), 5);
    CRect middle = display;
    middle.left = display.left + display.Width() / 4;
    middle.right = display.CenterPoint().x - 4;
    middle.DeflateRect(0, 3);
    EXPECT_EQ(0, surface.CountOtherThan(middle, background));
}

// The strip's 36 key faces, loaded on creation and drawn on the keys in the key colours.
TEST_F(CalculatorTest, KeysDrawTheirStripImagesInTheKeyColours)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator);
    CLxToolBarImages& strip = calculator.GetKeyImages();
    ASSERT_EQ(36, strip.GetCount());
    ASSERT_EQ(32, strip.GetBitsPerPixel());
    EXPECT_EQ(CSize(25, 20), strip.GetImageSize());
    CRect client;
    calculator.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), calculator.GetSafeHwnd(), CPoint(0, 0));
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF digitColor = look->GetCalculatorButtonTextColor(FALSE, 0);
    const COLORREF operatorColor = look->GetCalculatorButtonTextColor(FALSE, CalcAdd);
    struct Case {
        const wchar_t* key;
        int image;
        COLORREF color;
    };
    const Case cases[] = {{L"7", 7, digitColor},        {L".", 20, digitColor},     {L"+", 15, operatorColor},
                          {L"Sqrt", 21, operatorColor}, {L"<-", 25, operatorColor}, {L"MC", 12, operatorColor}};
    for (const Case& c : cases) {
        CLxToolbarButton* key = KeyNamed(calculator, c.key);
        ASSERT_NE(nullptr, key) << c.key;
        EXPECT_EQ(c.image, static_cast<CCalculatorButton*>(key)->imageIndex) << c.key;
        EXPECT_EQ(0, CountImageMismatches(surface, strip, c.image, key->m_rect, c.color)) << c.key;
        // Not the neighbouring face.
        EXPECT_GT(CountImageMismatches(surface, strip, c.image + 1, key->m_rect, c.color), 10) << c.key;
    }
    // The recoloured copies change with the look's key colours.
    EXPECT_EQ(36, calculator.GetDigitImages().GetCount());
    EXPECT_EQ(36, calculator.GetOperatorImages().GetCount());
    EXPECT_EQ(36, calculator.GetUserImages().GetCount());
}

// A calculator's construction fills the shared name table once; the names of its keys are looked up there.
TEST_F(CalculatorTest, CommandNamesAreOneSharedTableThatNamesEveryCommand)
{
    CLxCalculator calculator;
    EXPECT_EQ(26, CLxCalculator::CommandNames.GetCount());
    struct Case {
        UINT id;
        LPCWSTR name;
    };
    for (const Case& c :
         {Case{CalcClearEntry, L"CE"}, Case{CalcMemoryAdd, L"M+"}, Case{CalcSign, L"+/-"}, Case{CalcReciprocal, L"1/x"},
          Case{CalcBackspace, L"<-"}, Case{CalcTenPower, L"10^x"}, Case{CalcPi, L"Pi"}}) {
        SCOPED_TRACE(c.id);
        CString name;
        EXPECT_TRUE(CLxCalculator::CommandNames.Lookup(c.id, name));
        EXPECT_EQ(CString(c.name), name);
        EXPECT_EQ(CString(c.name), CLxCalculator::GetCommandName(c.id));
    }
    EXPECT_TRUE(CLxCalculator::GetCommandName(0).IsEmpty());
    // Filling again keeps the table as it is; a name changed in it is the one given.
    const CString pi = CLxCalculator::CommandNames[CalcPi];
    CLxCalculator::CommandNames[CalcPi] = L"\u03C0";
    CLxCalculator::InitCommandNames();
    EXPECT_EQ(CString(L"\u03C0"), CLxCalculator::GetCommandName(CalcPi));
    CLxCalculator::CommandNames[CalcPi] = pi;
}

// Without the strip the keys show their names in the key colours.
TEST_F(CalculatorTest, KeysFallBackToTheirNamesWithoutTheStrip)
{
    RecordingCalculator calculator;
    CreateCalculator(calculator);
    CLxToolBarImages strip;
    ASSERT_TRUE(calculator.GetKeyImages().CopyTo(strip));
    calculator.GetKeyImages().Clear();
    calculator.GetDigitImages().Clear();
    calculator.GetOperatorImages().Clear();
    calculator.GetUserImages().Clear();
    calculator.SendMessage(CLxVisualManager::ChangeMessage());
    EXPECT_EQ(0, calculator.GetDigitImages().GetCount());
    CRect client;
    calculator.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), calculator.GetSafeHwnd(), CPoint(0, 0));
    surface.SavePng("calculator-names");
    const COLORREF digitColor = CLxVisualManager::GetInstance()->GetCalculatorButtonTextColor(FALSE, 0);
    const CRect seven = KeyNamed(calculator, L"7")->m_rect;
    // The name drawn alone, centred in the same rectangle, inks the same pixels.
    TestSurface reference(client.Width(), client.Height(), RGB(255, 255, 255));
    CFont* old = reference.Dc().SelectObject(&g_globalUiData.regularFont);
    reference.Dc().SetTextColor(digitColor);
    reference.Dc().SetBkMode(TRANSPARENT);
    CRect textRect = seven;
    reference.Dc().DrawText(CString(L"7"), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    reference.Dc().SelectObject(old);
    int inked = 0;
    int differing = 0;
    for (int y = seven.top; y < seven.bottom; ++y) {
        for (int x = seven.left; x < seven.right; ++x) {
            const bool expected = reference.Color(x, y) == digitColor;
            inked += expected ? 1 : 0;
            differing += expected != (surface.Color(x, y) == digitColor) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 5);
    EXPECT_EQ(0, differing);
    EXPECT_GT(CountImageMismatches(surface, strip, 7, seven, digitColor), 10);
}

TEST_F(CalculatorTest, EditButtonOpensThePopupAndEqualsWritesTheResultBack)
{
    CLxEdit edit;
    CLxCalculatorPopup* popup = OpenFromEdit(edit, L"2,5");
    ASSERT_NE(nullptr, popup);
    CLxCalculator& calculator = popup->GetCalculator();
    EXPECT_EQ(2.5, calculator.GetValue());
    EXPECT_STREQ(L"2.5", Display(calculator).GetString());
    // The popup opens under the edit, the calculator fills it.
    CRect editRect;
    edit.GetWindowRect(editRect);
    CRect popupRect;
    popup->GetWindowRect(popupRect);
    EXPECT_GE(popupRect.top, editRect.bottom - 1);
    CRect barRect;
    calculator.GetWindowRect(barRect);
    EXPECT_TRUE(popupRect.PtInRect(barRect.TopLeft()));
    EXPECT_LE(barRect.right, popupRect.right);
    // Division by zero shows the error and writes nothing.
    const HWND popupWindow = popup->GetSafeHwnd();
    Type(calculator, L"1/0=");
    EXPECT_STREQ(L"Error", Display(calculator).GetString());
    EXPECT_TRUE(::IsWindow(popupWindow));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(CString(L"2,5"), text);
    // So does a result that overflowed to infinity.
    Type(calculator, L"{C}");
    calculator.SetValue(1e300);
    Type(calculator, L"*");
    calculator.SetValue(1e300);
    Type(calculator, L"=");
    EXPECT_STREQ(L"Error", Display(calculator).GetString());
    EXPECT_TRUE(::IsWindow(popupWindow));
    edit.GetWindowText(text);
    EXPECT_EQ(CString(L"2,5"), text);
    Type(calculator, L"{C}6*7");
    EXPECT_STREQ(L"7", Display(calculator).GetString());
    Type(calculator, L"=");
    PumpAppMessages(30);
    edit.GetWindowText(text);
    EXPECT_STREQ(L"42", text.GetString());
    EXPECT_FALSE(::IsWindow(popupWindow));
    EXPECT_EQ(nullptr, edit.calculatorPopup);
}

namespace {

// A library frame that records the popup menus it is told of, and whether a calculator popup's calculator existed.
class PopupRecordingFrame : public CLxFrameWnd {
public:
    std::vector<CWnd*> menus;
    std::vector<bool> calculatorMade;

protected:
    BOOL OnPopupMenuShown(CWnd* menu) override
    {
        menus.push_back(menu);
        auto* popup = dynamic_cast<CLxCalculatorPopup*>(menu);
        calculatorMade.push_back(popup != nullptr && popup->GetCalculator().GetSafeHwnd() != nullptr);
        return CLxFrameWnd::OnPopupMenuShown(menu);
    }
};

} // namespace

// While an in-place frame stands for the top-level frame, the calculator popup is registered with it, and only
// once its calculator exists.
TEST_F(CalculatorTest, ThePopupRegistersWithTheStandInTopLevelFrameOnceItsCalculatorExists)
{
    auto* frame = new PopupRecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"In place", WS_OVERLAPPEDWINDOW, CRect(20, 20, 300, 200)));
    {
        lxtest::Restore<CFrameWnd*> topLevel(g_pTopLevelFrame);
        g_pTopLevelFrame = frame;
        CLxEdit edit;
        CLxCalculatorPopup* popup = OpenFromEdit(edit, L"5");
        ASSERT_NE(nullptr, popup);
        ASSERT_EQ(1u, frame->menus.size());
        EXPECT_EQ(static_cast<CWnd*>(popup), frame->menus[0]);
        EXPECT_TRUE(frame->calculatorMade[0]);
        popup->SendMessage(WM_CLOSE);
        PumpAppMessages(20);
    }
    frame->DestroyWindow();
    PumpAppMessages(20);
}

// The menus' animation settings, restored when the test ends.
struct MenuAnimationSettings {
    MenuAnimationSettings()
        : type(CLxPopupMenu::AnimationType), speed(CLxPopupMenu::AnimationSpeed),
          systemAnimation(g_globalUiData.menuAnimation), systemFade(g_globalUiData.menuFade)
    {
    }
    ~MenuAnimationSettings()
    {
        CLxPopupMenu::AnimationType = type;
        CLxPopupMenu::AnimationSpeed = speed;
        g_globalUiData.menuAnimation = systemAnimation;
        g_globalUiData.menuFade = systemFade;
    }
    int type;
    UINT speed;
    int systemAnimation;
    int systemFade;
};

TEST_F(CalculatorTest, ThePopupOpensWithTheMenusAnimation)
{
    struct Case {
        int type;
        int systemAnimation;
        int systemFade;
        int expectedKind;
    };
    const Case cases[] = {
        {0, 1, 1, 0}, {1, 0, 0, 1}, {2, 0, 0, 2}, {3, 0, 0, 3}, {999, 1, 1, 3}, {999, 1, 0, 2}, {999, 0, 1, 0},
    };
    MenuAnimationSettings saved;
    // The steps are run by the test: the timer never comes within it.
    CLxPopupMenu::AnimationSpeed = 600000;
    for (const Case& c : cases) {
        CLxPopupMenu::AnimationType = c.type;
        g_globalUiData.menuAnimation = c.systemAnimation;
        g_globalUiData.menuFade = c.systemFade;
        CLxEdit edit;
        CLxCalculatorPopup* popup = OpenFromEdit(edit, L"5");
        ASSERT_NE(nullptr, popup) << c.type;
        CLxCalculator& calculator = popup->GetCalculator();
        EXPECT_EQ(c.expectedKind, popup->GetAnimationKind()) << c.type << " " << c.systemAnimation;
        EXPECT_EQ(c.expectedKind == 0, popup->IsAnimationDone()) << c.type;
        EXPECT_EQ(c.expectedKind == 0, calculator.IsWindowVisible()) << c.type << ": hidden while it unfolds";
        for (int step = 0; step < 100 && !popup->IsAnimationDone(); ++step)
            popup->AnimationStep(CLxPopupMenu::AnimationSpeed);
        EXPECT_TRUE(popup->IsAnimationDone()) << c.type;
        EXPECT_TRUE(calculator.IsWindowVisible()) << c.type;
        EXPECT_EQ(popup->GetSafeHwnd(), calculator.GetParent()->GetSafeHwnd());
        const HWND popupWindow = popup->GetSafeHwnd();
        Type(calculator, L"*3=");
        PumpAppMessages(30);
        CString text;
        edit.GetWindowText(text);
        EXPECT_STREQ(L"15", text.GetString()) << c.type;
        EXPECT_FALSE(::IsWindow(popupWindow)) << c.type;
    }
}

TEST_F(CalculatorTest, TheEditsInputTextIsWhatTheCalculatorShowsAndComputesWith)
{
    CLxEdit edit;
    CLxCalculatorPopup* popup = OpenFromEdit(edit, L"3", L"4,5");
    ASSERT_NE(nullptr, popup);
    CLxCalculator& calculator = popup->GetCalculator();
    EXPECT_STREQ(L"4,5", Display(calculator).GetString()) << "shown as given";
    EXPECT_EQ(4.5, calculator.GetValue());
    const HWND popupWindow = popup->GetSafeHwnd();
    Type(calculator, L"*2=");
    PumpAppMessages(30);
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(L"9", text.GetString()) << "the result computed from the input text";
    EXPECT_FALSE(::IsWindow(popupWindow));
}

TEST_F(CalculatorTest, EscapeClosesTheEditsPopupWithoutWriting)
{
    CLxEdit edit;
    CLxCalculatorPopup* popup = OpenFromEdit(edit, L"3");
    ASSERT_NE(nullptr, popup);
    const HWND popupWindow = popup->GetSafeHwnd();
    Type(popup->GetCalculator(), L"9C");
    PumpAppMessages(30);
    EXPECT_FALSE(::IsWindow(popupWindow));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(CString(L"3"), text);
}

// A calculator serving an edit, with the toolbar's mouse-leave tracking state in view.
class EditCalculatorProbe : public CLxCalculator {
public:
    explicit EditCalculatorProbe(CLxEdit* edit) : CLxCalculator(0.0, 0, edit) {}
    BOOL TracksMouseLeave() const { return m_trackingMouseLeave; }
};

TEST_F(CalculatorTest, MouseLeaveOfAnEditsCalculatorDropsTheHotKeyAndTracksAgain)
{
    CLxEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 240, 200, 264), &host, 600));
    EditCalculatorProbe calculator(&edit);
    CreateCalculator(calculator);
    CLxToolbarButton* seven = KeyNamed(calculator, L"7");
    ASSERT_NE(nullptr, seven);
    const CPoint at = seven->m_rect.CenterPoint();
    // While the toolbars' mouse hook runs (context help), leaving changes nothing.
    calculator.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ASSERT_EQ(calculator.ButtonToIndex(seven), calculator.GetHighlightedIndex());
    CLxToolBar::SetMouseHook(TRUE);
    calculator.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(calculator.ButtonToIndex(seven), calculator.GetHighlightedIndex());
    CLxToolBar::SetMouseHook(FALSE);
    // Otherwise the hot key goes, and the next move over the bar asks for the next leave.
    calculator.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x - 1, at.y));
    ASSERT_EQ(calculator.ButtonToIndex(seven), calculator.GetHighlightedIndex());
    calculator.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, calculator.GetHighlightedIndex());
    EXPECT_FALSE(calculator.TracksMouseLeave());
    calculator.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x + 1, at.y));
    EXPECT_TRUE(calculator.TracksMouseLeave());
    calculator.DestroyWindow();
}

} // namespace

namespace {

// A modeless dialog from an in-memory template: a calculator made in it is placed in a dialog.
class CalculatorDialog : public CDialog {
public:
    BOOL Make(CWnd* parent)
    {
        struct {
            DLGTEMPLATE dlg;
            WORD menu, windowClass, title;
        } tpl = {};
        tpl.dlg.style = WS_POPUP | WS_VISIBLE;
        tpl.dlg.cx = 200;
        tpl.dlg.cy = 180;
        return CreateIndirect(&tpl.dlg, parent);
    }
};

} // namespace

// A calculator in a plain dialog and one outside any dialog; the test sets the look, the fixture resets it.
class CalculatorInDialogTest : public CalculatorTest {
protected:
    void TearDown() override
    {
        if (inDialog.GetSafeHwnd() != nullptr)
            inDialog.DestroyWindow();
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
        CLxVisualManager::SetDefaultManager(nullptr);
        CalculatorTest::TearDown();
    }
    void MakeCalculators()
    {
        ASSERT_TRUE(dialog.Make(&host));
        ASSERT_TRUE(inDialog.CreateControl(&dialog, CRect(4, 4, 190, 170), 501));
        CreateCalculator(inHost);
    }

    CalculatorDialog dialog;
    CLxCalculator inDialog;
    CLxCalculator inHost;
};

// In the Office 2007 look a calculator placed in a dialog that does not use the visual-manager style draws its
// keys and display the parent look's way; with the style, or outside a dialog, the 2007 way.
TEST_F(CalculatorInDialogTest, Office2007LookLeavesACalculatorInAPlainDialogToTheParentLook)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    MakeCalculators();
    struct Case {
        const char* name;
        CLxCalculator* calculator;
        BOOL visualManagerStyle;
        BOOL parentWay;
    };
    const Case cases[] = {{"plain dialog", &inDialog, FALSE, TRUE},
                          {"dialog with the look's style", &inDialog, TRUE, FALSE},
                          {"no dialog", &inHost, FALSE, FALSE}};
    const CRect key(0, 0, 30, 24);
    for (const Case& c : cases) {
        c.calculator->visualManagerMode = c.visualManagerStyle;
        TestSurface own(30, 24, RGB(1, 2, 3));
        TestSurface parent(30, 24, RGB(1, 2, 3));
        EXPECT_TRUE(look->FillCalculatorButton(&own.Dc(), key, nullptr, ButtonsIsRegular, 1, c.calculator));
        look->CLxVisualManager2003::FillCalculatorButton(&parent.Dc(), key, nullptr, ButtonsIsRegular, 1, c.calculator);
        EXPECT_EQ(c.parentWay, own.CountDifferences(parent) == 0) << c.name;
        TestSurface ownDisplay(30, 24, RGB(1, 2, 3));
        TestSurface parentDisplay(30, 24, RGB(1, 2, 3));
        EXPECT_TRUE(look->FillCalculatorDisplay(&ownDisplay.Dc(), key, L"0", FALSE, c.calculator));
        look->CLxVisualManager2003::FillCalculatorDisplay(&parentDisplay.Dc(), key, L"0", FALSE, c.calculator);
        EXPECT_EQ(c.parentWay, ownDisplay.CountDifferences(parentDisplay) == 0) << c.name;
    }
}

// The look fills the calculator's background: the Office 2007 look with its dialog background, also in the margins
// and gaps between the keys of a calculator outside any dialog.
TEST_F(CalculatorInDialogTest, Office2007LookFillsTheGapsBetweenTheKeysWithItsDialogBackground)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsStyleLoaded());
    LOGBRUSH brush{};
    ASSERT_NE(0, ::GetObjectW(look->dialogBackBrush.GetSafeHandle(), sizeof(brush), &brush));
    ASSERT_NE(brush.lbColor, ::GetSysColor(COLOR_BTNFACE));
    CreateCalculator(inHost);
    CRect client;
    inHost.GetClientRect(client);
    TestSurface surface(client.Width(), client.Height(), RGB(1, 2, 3));
    PrintClientTree(surface.Dc().GetSafeHdc(), inHost.GetSafeHwnd(), CPoint(0, 0));
    const CRect display = inHost.GetButton(0)->m_rect;
    const CRect backspace = inHost.GetButton(1)->m_rect;
    const CRect first = inHost.GetButton(2)->m_rect;
    // The corner margin, the gap between the display and the backspace key, and the gap below the display.
    EXPECT_EQ(brush.lbColor, surface.Color(1, 1));
    EXPECT_EQ(brush.lbColor, surface.Color((display.right + backspace.left) / 2, display.CenterPoint().y));
    EXPECT_EQ(brush.lbColor, surface.Color(first.CenterPoint().x, (display.bottom + first.top) / 2));
}

static bool NearColor(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// In the 2003 look an idle key of a calculator in a plain dialog is a button-face gradient framed in the button
// shadow colour; other calculators and pressed keys keep the tool-bar gradient's frame.
TEST_F(CalculatorInDialogTest, Office2003LookDrawsIdleKeysOfACalculatorInAPlainDialogAsButtonFaces)
{
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003));
    auto* look = static_cast<CLxVisualManager2003*>(CLxVisualManager::GetInstance());
    ASSERT_TRUE(look->IsRichColor());
    ASSERT_NE(g_globalUiData.btnHighlightColor, g_globalUiData.btnFaceColor);
    ASSERT_NE(g_globalUiData.btnShadowColor, look->toolbarGradientDarkColor);
    MakeCalculators();
    struct Case {
        const char* name;
        CLxCalculator* calculator;
        ButtonDrawState state;
        BOOL buttonFace;
    };
    const Case cases[] = {{"idle in a plain dialog", &inDialog, ButtonsIsRegular, TRUE},
                          {"pressed in a plain dialog", &inDialog, ButtonsIsPressed, FALSE},
                          {"idle outside a dialog", &inHost, ButtonsIsRegular, FALSE}};
    for (const Case& c : cases) {
        TestSurface surface(30, 40, RGB(1, 2, 3));
        EXPECT_TRUE(look->FillCalculatorButton(&surface.Dc(), CRect(0, 0, 30, 40), nullptr, c.state, 1, c.calculator));
        const COLORREF frame = c.buttonFace ? g_globalUiData.btnShadowColor : look->toolbarGradientDarkColor;
        EXPECT_EQ(surface.Color(0, 20), frame) << c.name;
        EXPECT_EQ(surface.Color(15, 39), frame) << c.name;
        if (c.buttonFace) {
            EXPECT_TRUE(NearColor(surface.Color(15, 1), g_globalUiData.btnHighlightColor)) << c.name;
            EXPECT_TRUE(NearColor(surface.Color(15, 38), g_globalUiData.btnFaceColor)) << c.name;
        }
    }
}
