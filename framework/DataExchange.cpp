/*
 * Moves values between a dialog's controls and its member variables, in the direction that
 * m_bSaveAndValidate gives. UpdateData creates a CDataExchange on the stack and hands it to
 * DoDataExchange, where DDX_ calls look up their controls and copy values, and DDV_ calls check
 * them. The link between the two is the last control recorded by PrepareCtrl or PrepareEditCtrl,
 * so a DDV_ call has to come straight after the DDX_ call of its control. A rejected input shows a
 * message, then Fail focuses that recorded control and throws, which skips the remaining exchange
 * and ends in UpdateData returning FALSE.
 */
#include "framework/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <type_traits>

namespace {

// The framework's failure texts; %1 and %2 are the limits.
const wchar_t kParseInt[] = L"Enter an integer.";
const wchar_t kParseUInt[] = L"Enter a positive integer.";
const wchar_t kParseReal[] = L"Please enter a number.";
const wchar_t kParseIntRange[] = L"Please enter an integer between %1 and %2.";
const wchar_t kParseRealRange[] = L"Please enter a number between %1 and %2.";
const wchar_t kParseTooLong[] = L"Please enter no more than %1 characters.";

// A format without %2, such as kParseTooLong, leaves arg2 unused, so callers may pass an empty
// string for it.
CString ReplaceArgs(const wchar_t* pszFormat, const CString& arg1, const CString& arg2)
{
    CString text(pszFormat);
    text.Replace(L"%1", arg1);
    text.Replace(L"%2", arg2);
    return text;
}

// The box comes first because Fail throws, and so the focus is set only after the user has closed
// the message. Callers rely on this never returning: the code after a failed parse assumes a valid
// value.
[[noreturn]] void FailWithText(CDataExchange* pDX, const CString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString WindowText(HWND hWnd)
{
    CString text;
    // The reported length can exceed the real one, so it only sizes the buffer (plus one for the
    // terminator). ReleaseBuffer then sets the true length by finding the terminator.
    int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, text.GetBuffer(nLen + 1), nLen + 1);
    text.ReleaseBuffer();
    return text;
}

// The text between leading and trailing blanks; the parsers accept nothing else around a number.
CString Trimmed(HWND hWnd)
{
    CString text = WindowText(hWnd);
    text.Trim();
    return text;
}

// Leaves result untouched on failure. Parsing in long long lets a number just outside a 32-bit
// type be read exactly and then refused: with maxVal INT_MAX, "2147483648" parses without ERANGE
// but fails the comparison.
bool ParseSigned(const CString& text, long long minVal, long long maxVal, long long& result)
{
    if (text.IsEmpty())
        return false;
    const wchar_t* psz = text;
    wchar_t* pEnd = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long long value = std::wcstoll(psz, &pEnd, 10);
    // pEnd == psz means no digits were read; a character left at pEnd means trailing text, so
    // "12x" is refused rather than taken as 12.
    if (pEnd == psz || *pEnd != L'\0' || errno == ERANGE || value < minVal || value > maxVal)
        return false;
    result = value;
    return true;
}

bool ParseUnsigned(const CString& text, unsigned long long maxVal, unsigned long long& result)
{
    // wcstoull accepts a minus sign and negates in the unsigned type, so "-18446744073709551615"
    // would come back as 1 and pass the range check. Testing the first character suffices because
    // the callers' text is already trimmed.
    if (text.IsEmpty() || text[0] == L'-')
        return false;
    const wchar_t* psz = text;
    wchar_t* pEnd = nullptr;
    errno = 0;
    unsigned long long value = std::wcstoull(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != L'\0' || errno == ERANGE || value > maxVal)
        return false;
    result = value;
    return true;
}

// The limit is that of the target type, so the later cast to float cannot overflow: "1e39" is a
// fine double but exceeds FLT_MAX and is refused. The comparison also turns away an infinity typed
// as text.
bool ParseReal(const CString& text, double maxMagnitude, double& result)
{
    if (text.IsEmpty())
        return false;
    const wchar_t* psz = text;
    wchar_t* pEnd = nullptr;
    errno = 0;
    double value = std::wcstod(psz, &pEnd);
    if (pEnd == psz || *pEnd != L'\0' || errno == ERANGE || value > maxMagnitude || value < -maxMagnitude)
        return false;
    result = value;
    return true;
}

void SetText(HWND hWnd, const CString& text)
{
    // Only a changed text is written, so the edit keeps its caret and undo state otherwise.
    if (WindowText(hWnd) != text)
        ::SetWindowTextW(hWnd, text);
}

// An integer in an edit control: parse reads the trimmed text into a Wide value (false when it is not a number in
// range); the control shows the value in pszFormat. An unsigned value asks for a positive integer.
template <typename Wide, typename T, typename Parse>
void TextInteger(CDataExchange* pDX, int nIDC, T& value, const wchar_t* pszFormat, Parse parse)
{
    // Recorded as an edit, so a parse failure below selects the whole text for retyping.
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        Wide parsed = 0;
        if (!parse(Trimmed(hWnd), parsed))
            FailWithText(pDX, std::is_signed_v<Wide> ? kParseInt : kParseUInt);
        // Reached only after a successful parse, whose range is that of T, so the cast loses
        // nothing; after a failure the member keeps its old value.
        value = static_cast<T>(parsed);
    } else {
        CString text;
        // pszFormat must match T exactly, since the value passes through variable arguments that
        // the compiler does not convert.
        text.Format(pszFormat, value);
        SetText(hWnd, text);
    }
}

template <typename T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal, const wchar_t* pszFormat)
{
    TextInteger<long long>(pDX, nIDC, value, pszFormat, [=](const CString& text, long long& parsed) {
        return ParseSigned(text, minVal, maxVal, parsed);
    });
}

template <typename T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, const wchar_t* pszFormat)
{
    TextInteger<unsigned long long>(pDX, nIDC, value, pszFormat, [=](const CString& text, unsigned long long& parsed) {
        return ParseUnsigned(text, maxVal, parsed);
    });
}

// The real-number counterpart of TextInteger. nDigits is the count of significant digits shown: a
// float 0.1 widened to double is about 0.100000001490116, but with FLT_DIG (6) the control reads
// "0.1".
template <typename T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, double maxMagnitude, int nDigits)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!ParseReal(Trimmed(hWnd), maxMagnitude, parsed))
            FailWithText(pDX, kParseReal);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format(L"%.*g", nDigits, static_cast<double>(value));
        SetText(hWnd, text);
    }
}

// Both limits share the type T so that one pszFormat fits them; as in TextInteger, the format has
// to match that type.
template <typename T>
[[noreturn]] void FailRange(CDataExchange* pDX, const wchar_t* pszRangeText, const wchar_t* pszFormat, T minVal, T maxVal)
{
    CString strMin;
    CString strMax;
    strMin.Format(pszFormat, minVal);
    strMax.Format(pszFormat, maxVal);
    FailWithText(pDX, ReplaceArgs(pszRangeText, strMin, strMax));
}

[[noreturn]] void FailRealRange(CDataExchange* pDX, int nDigits, double minVal, double maxVal)
{
    CString strMin;
    CString strMax;
    strMin.Format(L"%.*g", nDigits, minVal);
    strMax.Format(L"%.*g", nDigits, maxVal);
    FailWithText(pDX, ReplaceArgs(kParseRealRange, strMin, strMax));
}

// The item text of a list or combo box (LB_GETTEXT/CB_GETLBTEXT).
CString ItemText(HWND hWnd, UINT msgLen, UINT msgText, int index)
{
    CString text;
    // Zero is an empty item and a negative result is the error code for a bad index; both give an
    // empty string without asking for the text. The length excludes the terminator, hence the
    // extra character in the buffer.
    LRESULT nLen = ::SendMessageW(hWnd, msgLen, index, 0);
    if (nLen <= 0)
        return text;
    ::SendMessageW(hWnd, msgText, index, reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(nLen) + 1)));
    text.ReleaseBuffer();
    return text;
}

// Asks the control itself through its dialog code instead of comparing class names or button
// styles.
bool IsRadioButton(HWND hWnd)
{
    return (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

} // namespace

// With no control recorded yet, a Fail before the first PrepareCtrl only throws and moves no
// focus.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
    , m_hWndLastControl(nullptr)
    , m_bEditLastControl(FALSE)
    , m_idLastControl(0)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    // Thrown before the fields change, so the previously prepared control stays on record.
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_idLastControl = nIDC;
    // Cleared for each new control; otherwise a failure on a list or button after an edit would
    // send it EM_SETSEL.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Focus moves only while saving, when the user has input to correct; while loading this just
    // throws.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on each UpdateData, in both directions, but a window may be subclassed
    // only once. This early return also leaves the last recorded control as it was.
    if (rControl.GetSafeHwnd() != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// Text is taken as typed, blanks included, unlike the numeric overloads, which trim it before
// parsing.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWnd);
    else
        SetText(hWnd, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, L"%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, L"%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextUnsigned(pDX, nIDC, value, UINT_MAX, L"%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    // DWORD is unsigned long on Windows, which is why the limit is ULONG_MAX and the format %lu.
    TextUnsigned(pDX, nIDC, value, ULONG_MAX, L"%lu");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextReal(pDX, nIDC, value, DBL_MAX, DBL_DIG);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextReal(pDX, nIDC, value, FLT_MAX, FLT_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Indexes count radio buttons, not controls: in a group of radio, static text, radio, the second
// button has index 1. When loading, a value that matches no index, such as -1, unchecks the entire
// group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP; only radio buttons count.
    int index = 0;
    // The test comes after the body because the first button normally carries WS_GROUP itself and
    // would end the loop before it began.
    do {
        if (IsRadioButton(hWnd)) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                ::SendMessageW(hWnd, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_GROUP) == 0);
}

// -1 stands for no selection both ways: CB_GETCURSEL returns it when nothing is selected, and
// CB_SETCURSEL clears the selection when given it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {

// msgFind decides the match when loading: CB_FINDSTRING takes the first item that begins with
// value, CB_FINDSTRINGEXACT needs the whole text; neither looks at case. With a prefix match,
// loading "Re" can select "Red", and the next save then stores "Red".
void ComboString(CDataExchange* pDX, int nIDC, CString& value, UINT msgFind)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no edit: the selected item is the value.
        int nSel = static_cast<int>(::SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
        // The combo type is a two-bit number, with CBS_DROPDOWNLIST (3) sharing bits with
        // CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value is compared whole.
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST)
            value = nSel >= 0 ? ItemText(hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nSel) : CString();
        else
            value = WindowText(hWnd);
        return;
    }
    // A start index of -1 searches the list from its first item.
    int nFound = static_cast<int>(::SendMessageW(hWnd, msgFind, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(value))));
    if (nFound != CB_ERR) {
        ::SendMessageW(hWnd, CB_SETCURSEL, nFound, 0);
        return;
    }
    // No such item: nothing stays selected (a drop-down list would otherwise keep showing an old
    // value), and a combo box with an edit shows the text.
    ::SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SetWindowTextW(hWnd, value);
}

// Works like ComboString, but a list box has no edit to fall back on: text that is not found
// simply clears the selection, and saving with nothing selected stores an empty string.
void ListString(CDataExchange* pDX, int nIDC, CString& value, UINT msgFind)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nSel = static_cast<int>(::SendMessageW(hWnd, LB_GETCURSEL, 0, 0));
        value = nSel >= 0 ? ItemText(hWnd, LB_GETTEXTLEN, LB_GETTEXT, nSel) : CString();
        return;
    }
    int nFound = static_cast<int>(::SendMessageW(hWnd, msgFind, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(value))));
    ::SendMessageW(hWnd, LB_SETCURSEL, nFound == LB_ERR ? static_cast<WPARAM>(-1) : nFound, 0);
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    ComboString(pDX, nIDC, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWnd, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    ListString(pDX, nIDC, value, LB_FINDSTRING);
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ListString(pDX, nIDC, value, LB_FINDSTRINGEXACT);
}

// The loading branch acts only if the last DDX_ call went through PrepareEditCtrl, so after a
// combo box or list call no limit is set.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            CString strMax;
            strMax.Format(L"%d", nChars);
            FailWithText(pDX, ReplaceArgs(kParseTooLong, strMax, CString()));
        }
    } else if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl) {
        // Loading limits what the user can type.
        ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

// Both limits are allowed values: with 1 and 9, 9 passes and 10 shows "Please enter an integer
// between 1 and 9." The DDX_ call has already stored the number by then, so the member keeps the
// rejected value.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kParseIntRange, L"%d", minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kParseIntRange, L"%u", minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kParseIntRange, L"%ld", minVal, maxVal);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, kParseIntRange, L"%lu", minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRealRange(pDX, DBL_DIG, minVal, maxVal);
}

// The limits widen to double for formatting, and FLT_DIG keeps the message free of digits that a
// float does not hold.
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRealRange(pDX, FLT_DIG, minVal, maxVal);
}

// Nothing is rolled back on failure: members stored by DDX_ calls before the throw keep their new
// values, so a caller that gets FALSE should not treat them as a consistent set.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Without a window there are no controls to look up, so DoDataExchange is not run at all.
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    // A failed exchange has shown its message and focused the control; the caller gets FALSE.
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The exception arrives as a pointer, so the handler has to release it.
        e->Delete();
        return FALSE;
    } catch (CException* e) {
        // A missing control or a failed subclassing ends here; those paths throw without a message
        // box, so FALSE does not prove that the user was told anything.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
