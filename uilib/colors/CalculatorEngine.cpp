// CLxCalculator's arithmetic: what each key does to the value, the operand, the memory and the display.
#include "framework/Pch.h"
#include "uilib/colors/Calculator.h"

#include "uilib/controls/Edit.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// Turns key presses into arithmetic on value, operand and memory, and keeps the display text in
// step. OnButtonClick sends digits to AppendDigit and other built-in commands to RunCommand, while
// user keys go to the served edit or to OnUserCommand. The shared flags steer it: newEntry means
// the next digit starts a fresh number, pendingOp is the operator that Calculate applies to
// operand and value, and afterEquals marks a result that "=" has just produced. Once error is set,
// only the two clear keys work.
double CalcParseNumber(const CString& text)
{
    double parsed = 0.0;
    if (swscanf(text, L"%lf", &parsed) != 1)
        return 0.0;
    return parsed;
}

} // namespace

void CLxCalculator::ResetState()
{
    // The value itself is kept: FormatValue at the end renders it again, and sets error anew if it
    // is not finite.
    operand = 0.0;
    memory = 0.0;
    pendingOp = 0;
    newEntry = TRUE;
    error = FALSE;
    afterEquals = FALSE;
    vertMargin = 3;
    horzMargin = 3;
    rows = 5;
    columns = 5;
    valueFormat = L"%.16lf";
    m_locked = TRUE;
    InitCommandNames();
    FormatValue();
}

BOOL CLxCalculator::FailWhen(BOOL condition)
{
    if (condition)
        error = TRUE;
    return condition;
}

void CLxCalculator::Finish()
{
    FormatValue();
    UpdateDisplay();
}

BOOL CLxCalculator::OnButtonClick(CLxToolbarButton* button)
{
    auto* key = DYNAMIC_DOWNCAST(CCalculatorButton, button);
    if (key == nullptr)
        return FALSE;
    if (error && key->command != CalcClearEntry && key->command != CalcClear)
        return TRUE;
    // The pending operation is worked out and shown before the handler runs, so the handler sees
    // the finished number. The second Finish then shows whatever value the handler left behind.
    if (key->command >= CalcFirstUserCommand) {
        Calculate();
        Finish();
        if (edit != nullptr)
            edit->OnCalculatorUserCommand(this, key->command);
        else
            OnUserCommand(key->command);
        newEntry = TRUE;
        Finish();
        return TRUE;
    }
    // Only an unbroken run of "=" presses keeps afterEquals, because any other key starts a new
    // calculation.
    if (key->command != CalcEquals)
        afterEquals = FALSE;
    if (static_cast<short>(key->digit) >= 0) {
        AppendDigit(key->digit);
        return TRUE;
    }
    return RunCommand(key->command);
}

// Every key but the digits, "=" and the user keys.
BOOL CLxCalculator::RunCommand(UINT id)
{
    switch (id) {
    case CalcClear:
        operand = 0.0;
        pendingOp = 0;
        [[fallthrough]];
    case CalcClearEntry:
        value = 0.0;
        displayText = L"0";
        error = FALSE;
        newEntry = TRUE;
        afterEquals = FALSE;
        break;
    case CalcMemoryClear:
        memory = 0.0;
        UpdateDisplay();
        return TRUE;
    case CalcMemoryRecall: value = memory; break;
    case CalcMemoryAdd:
        Calculate();
        memory += value;
        newEntry = TRUE;
        break;
    case CalcAdd:
    case CalcSubtract:
    case CalcMultiply:
    case CalcDivide:
        // With a number typed, the earlier operation is settled first, so 2 + 3 * shows 5 and
        // carries 5 on as the operand. With newEntry set nothing is calculated, so pressing *
        // straight after + merely replaces the operator.
        if (!newEntry) {
            Calculate();
            Finish();
        }
        pendingOp = static_cast<int>(id);
        operand = value;
        newEntry = TRUE;
        return TRUE;
    case CalcPoint:
        if (newEntry) {
            value = 0.0;
            displayText = L"0.";
            newEntry = FALSE;
        }
        // A second point is ignored. The value needs no new parse here, since "12." and "12" are
        // the same number.
        if (displayText.Find(L'.') < 0)
            displayText += L'.';
        UpdateDisplay();
        return TRUE;
    case CalcPercent:
        // The percentage is taken of the operand: 200 + 10 % gives 10 * 200 / 100 = 20, and "="
        // then yields 220.
        value = value * operand / 100.0;
        Finish();
        newEntry = TRUE;
        break;
    case CalcEquals: RunEquals(); return TRUE;
    case CalcBackspace:
        if (!error && !newEntry) {
            displayText = displayText.GetLength() <= 1 ? CString(L"0") : displayText.Left(displayText.GetLength() - 1);
            value = CalcParseNumber(displayText);
            UpdateDisplay();
        }
        return TRUE;
    case CalcSqrt:
        if (!FailWhen(value < 0.0))
            value = std::sqrt(value);
        newEntry = newEntry || !error;
        break;
    case CalcReciprocal:
        if (!FailWhen(value == 0.0))
            value = 1.0 / value;
        newEntry = newEntry || !error;
        break;
    case CalcLn:
    case CalcLog:
        // Only zero is caught here. The logarithm of a negative value is not a number, which
        // FormatValue turns into the error state through Finish.
        if (!FailWhen(value == 0.0))
            value = id == CalcLn ? std::log(value) : std::log10(value);
        newEntry = newEntry || !error;
        break;
    case CalcSign:
        value = -value;
        newEntry = TRUE;
        break;
    case CalcSin:
        value = std::sin(value);
        newEntry = TRUE;
        break;
    case CalcCos:
        value = std::cos(value);
        newEntry = TRUE;
        break;
    case CalcTan:
        value = std::tan(value);
        newEntry = TRUE;
        break;
    case CalcSquare:
        value = value * value;
        newEntry = TRUE;
        break;
    case CalcCube:
        value = value * value * value;
        newEntry = TRUE;
        break;
    case CalcExp:
        value = std::exp(value);
        newEntry = TRUE;
        break;
    case CalcTenPower:
        value = std::pow(10.0, value);
        newEntry = TRUE;
        break;
    case CalcPi:
        value = 3.141592653589793;
        newEntry = TRUE;
        break;
    default: break;
    }
    Finish();
    return TRUE;
}

void CLxCalculator::RunEquals()
{
    // Calculate overwrites value, so the typed number is saved first and becomes the operand that
    // the next "=" repeats. For 5 - 3 = the result is 2 and the operand becomes 3; another "="
    // gives 2 - 3 = -1.
    const double typed = value;
    Calculate();
    if (!newEntry)
        operand = typed;
    newEntry = TRUE;
    afterEquals = TRUE;
    if (edit != nullptr && !error && edit->GetSafeHwnd() != nullptr) {
        CString current;
        edit->GetWindowText(current);
        FormatValue();
        // A result that overflowed is found by FormatValue: that error state writes nothing into the edit and
        // leaves the popup open on "Error", where the runtime's text for infinity would otherwise be taken.
        if (!error && current != displayText) {
            edit->SetWindowText(displayText);
            edit->OnAfterUpdate();
        }
        if (!error) {
            // The parent handles WM_CLOSE before SendMessage returns, so the method leaves at once
            // and touches no member afterwards.
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_CLOSE);
            return;
        }
    }
    Finish();
}

void CLxCalculator::Calculate()
{
    const double x = value;
    const double y = operand;
    switch (pendingOp) {
    case CalcAdd: value = y + x; break;
    case CalcMultiply: value = y * x; break;
    // Normally the operand is the left side. After "=" the value is the previous result and the
    // operand the repeated number, so the sides swap; addition and multiplication need no such
    // case.
    case CalcSubtract: value = afterEquals ? x - y : y - x; break;
    case CalcDivide:
        if (afterEquals) {
            if (!FailWhen(y == 0.0))
                value = x / y;
        } else if (!FailWhen(x == 0.0)) {
            value = y / x;
        }
        break;
    default: break;
    }
}

void CLxCalculator::AppendDigit(int digit)
{
    if (error)
        return;
    if (newEntry) {
        value = 0.0;
        displayText = L"0";
        newEntry = FALSE;
    }
    // A lone "0" gives way to the digit, so 0 then 7 reads "7", while "0." is kept and grows to
    // "0.7".
    if (displayText == L"0")
        displayText.Empty();
    CString text;
    text.Format(L"%d", digit);
    displayText += text;
    value = CalcParseNumber(displayText);
    UpdateDisplay();
}

void CLxCalculator::FormatValue()
{
    // Infinities and not-a-number results are errors however the runtime spells them.
    if (!std::isfinite(value)) {
        error = TRUE;
        UpdateDisplay();
        return;
    }
    double limit = 1.0;
    for (int i = 0; i < 22; ++i)
        limit *= 10.0;
    // Above 10 to the 22nd the exponent form is used and not trimmed, as cutting zeros there would
    // damage the exponent: "1.000000e+30" would lose its last 0.
    if (std::fabs(value) > limit) {
        displayText.Format(L"%le", value);
    } else {
        displayText.Format(valueFormat, value);
        // Trailing zeros go first, then a bare point: 2.5 becomes "2.5" and 100 goes through
        // "100." to "100". The point is what stops the loop from eating the zeros of 100.
        while (!displayText.IsEmpty() && displayText[displayText.GetLength() - 1] == L'0')
            displayText.Delete(displayText.GetLength() - 1);
        if (!displayText.IsEmpty() && displayText[displayText.GetLength() - 1] == L'.')
            displayText.Delete(displayText.GetLength() - 1);
    }
    if (displayText.Find(L"#INF") >= 0 || displayText.Find(L"#IND") >= 0 || displayText.Find(L"#NAN") >= 0) {
        error = TRUE;
        UpdateDisplay();
    }
}

void CLxCalculator::UpdateDisplay()
{
    if (GetCount() == 0)
        return;
    // The display has to be button 0. Until the keys exist this does nothing, so the state can be
    // set before there is a window.
    auto* display = DYNAMIC_DOWNCAST(CCalculatorDisplay, GetButton(0));
    if (display == nullptr)
        return;
    display->m_strText = error ? CString(L"Error") : displayText;
    display->memoryIndicator = memory != 0.0;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(displayRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxCalculator::SetValue(double newValue)
{
    value = newValue;
    Finish();
}

void CLxCalculator::SetInputText(LPCTSTR text)
{
    // The text is shown as given, without passing through FormatValue; null gives an empty
    // display.
    displayText = text != nullptr ? text : L"";
    value = CLxEdit::CalculatorValueOf(displayText);
    UpdateDisplay();
}

void CLxCalculator::SetValueFormat(LPCTSTR format)
{
    // The format is applied to a double, so it must hold exactly one matching conversion. Null
    // brings back the default.
    valueFormat = format != nullptr ? format : L"%.16lf";
    Finish();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
