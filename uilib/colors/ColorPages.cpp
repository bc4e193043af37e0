// The colour dialog's pages: picks on either page become the dialog's new colour and show on the other page.
#include "framework/Pch.h"
#include "uilib/colors/ColorPages.h"

#include "uilib/colors/ColorDialog.h"
#include "uilib/colors/ColorDialogResources.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>

// Keeps the two pages of a colour dialog in step with each other and with the dialog's new colour.
// A pick arrives as a notification from a picker or an edit; its handler works out a COLORREF,
// passes it to the dialog and the other page, and brings its own page's remaining controls into
// line. The custom page shows one colour in the field, the bar and six numbers, so its handlers
// raise the updating flag while they write the edits, whose change messages would otherwise start
// them again. With a null dialog pointer a pick changes only the page's own controls.
IMPLEMENT_DYNCREATE(CLxColorPage1, CLxPropertyPage)
IMPLEMENT_DYNCREATE(CLxColorPage2, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxColorPage1, CLxPropertyPage)
    ON_BN_CLICKED(IDC_LX_COLOR_HEX, OnHexPicked)
    ON_BN_CLICKED(IDC_LX_COLOR_GREY, OnGreyPicked)
    ON_BN_DOUBLECLICKED(IDC_LX_COLOR_HEX, OnDoubleClicked)
    ON_BN_DOUBLECLICKED(IDC_LX_COLOR_GREY, OnDoubleClicked)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLxColorPage2, CLxPropertyPage)
    ON_EN_CHANGE(IDC_LX_COLOR_RED, OnRgbChanged)
    ON_EN_CHANGE(IDC_LX_COLOR_GREEN, OnRgbChanged)
    ON_EN_CHANGE(IDC_LX_COLOR_BLUE, OnRgbChanged)
    ON_EN_CHANGE(IDC_LX_COLOR_LUM_EDIT, OnHlsChanged)
    ON_EN_CHANGE(IDC_LX_COLOR_SAT_EDIT, OnHlsChanged)
    ON_EN_CHANGE(IDC_LX_COLOR_HUE_EDIT, OnHlsChanged)
    ON_BN_CLICKED(IDC_LX_COLOR_SAMPLE, OnHueSatPicked)
    ON_BN_CLICKED(IDC_LX_COLOR_LUM, OnLumPicked)
    ON_BN_DOUBLECLICKED(IDC_LX_COLOR_SAMPLE, OnDoubleClicked)
END_MESSAGE_MAP()

// ---- standard page ----

CLxColorPage1::CLxColorPage1() : CLxPropertyPage(IDD_LX_COLOR_PAGE_STANDARD)
{
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs);
}

void CLxColorPage1::DoDataExchange(CDataExchange* pDX)
{
    CLxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LX_COLOR_HEX, hexPalette);
    DDX_Control(pDX, IDC_LX_COLOR_GREY, greyRow);
}

BOOL CLxColorPage1::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the pickers to their windows, so it comes
    // before their setup.
    CLxPropertyPage::OnInitDialog();
    CPalette* palette = dialog != nullptr ? dialog->GetPalette() : nullptr;
    hexPalette.AssignPalette(palette);
    hexPalette.SetPickerKind(CLxColorPickerCtrl::HexPalette);
    greyRow.AssignPalette(palette);
    greyRow.SetPickerKind(CLxColorPickerCtrl::GreyRow);
    return TRUE;
}

void CLxColorPage1::OnHexPicked()
{
    const COLORREF c = hexPalette.GetCurrentColor();
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageTwo(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // The grey row's arrow keys start from the cell that has its current colour, so it has to
    // follow picks made in the hexagon palette.
    greyRow.SetColorComponents(GetRValue(c), GetGValue(c), GetBValue(c));
    greyRow.Invalidate();
}

void CLxColorPage1::OnGreyPicked()
{
    double h = 0.0, l = 0.0, s = 0.0;
    greyRow.GetHueLumSat(h, l, s);
    const COLORREF c = CLxDrawManager::HLStoRGBDegrees(h, l, s);
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageTwo(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    hexPalette.SetColorComponents(GetRValue(c), GetGValue(c), GetBValue(c));
    hexPalette.Invalidate();
}

void CLxColorPage1::OnDoubleClicked()
{
    if (dialog != nullptr)
        dialog->EndDialog(IDOK);
}

// ---- custom page ----

CLxColorPage2::CLxColorPage2() : CLxPropertyPage(IDD_LX_COLOR_PAGE_CUSTOM)
{
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs);
}

UINT CLxColorPage2::ToFieldValue(double value)
{
    // Rounds to the nearest whole number: 0.5 gives 128, and 1.0 gives 255.5, which is cut to 255.
    // Only the upper end is limited, so the value must not be negative.
    return std::min(255u, static_cast<UINT>(value * 255.0 + 0.5));
}

double CLxColorPage2::FromFieldValue(UINT value)
{
    // 255 gives 255.5 / 255, just above 1, which the limit brings back to 1.0; 128 gives about
    // 0.504.
    return std::min(1.0, (value + 0.5) / 255.0);
}

void CLxColorPage2::DoDataExchange(CDataExchange* pDX)
{
    CLxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LX_COLOR_LUM, lumBar);
    DDX_Control(pDX, IDC_LX_COLOR_SAMPLE, hueSatField);
    DDX_Text(pDX, IDC_LX_COLOR_RED, red);
    DDX_Text(pDX, IDC_LX_COLOR_BLUE, blue);
    DDX_Text(pDX, IDC_LX_COLOR_GREEN, green);
    DDX_Text(pDX, IDC_LX_COLOR_LUM_EDIT, lum);
    DDX_Text(pDX, IDC_LX_COLOR_HUE_EDIT, hue);
    DDX_Text(pDX, IDC_LX_COLOR_SAT_EDIT, sat);
}

BOOL CLxColorPage2::OnInitDialog()
{
    // Writes the six members, which ShowColor may have filled before the window existed, to the
    // edits. The change messages this causes are ignored because initialised is still FALSE.
    CLxPropertyPage::OnInitDialog();
    CPalette* palette = dialog != nullptr ? dialog->GetPalette() : nullptr;
    hueSatField.AssignPalette(palette);
    hueSatField.SetPickerKind(CLxColorPickerCtrl::HueSatField);
    double h = 0.0, l = 0.0, s = 0.0;
    hueSatField.GetHueLumSat(h, l, s);
    lumBar.AssignPalette(palette);
    lumBar.SetPickerKind(CLxColorPickerCtrl::LumBar);
    lumBar.SetHueLumSat(h, l, s, TRUE);
    // Needs the bar's window, since the width is limited to three quarters of it: a control 16
    // pixels wide would get 12, not 14.
    lumBar.SetBarWidth(14);
    // Relies on the spin ids being consecutive from hue to blue and stops at the first id without
    // a control. The range message takes the maximum in the low word and the minimum in the high
    // word, so this sets 0 to 255.
    for (int id = IDC_LX_COLOR_HUE_SPIN; id <= IDC_LX_COLOR_BLUE_SPIN; ++id) {
        HWND spin = ::GetDlgItem(m_hWnd, id);
        if (spin == nullptr)
            break;
        ::SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(255, 0));
    }
    initialised = TRUE;
    return TRUE;
}

BOOL CLxColorPage2::EditsHoldText(int first, int second, int third) const
{
    // An edit is briefly empty while the user retypes a number. The handlers then wait, because
    // DDX_Text would reject the empty text with a message box.
    for (int id : {first, second, third}) {
        if (::GetWindowTextLengthW(::GetDlgItem(m_hWnd, id)) == 0)
            return FALSE;
    }
    return TRUE;
}

void CLxColorPage2::WriteFields()
{
    // Restores the earlier value instead of clearing it, so a call made while a handler holds the
    // flag does not lift that handler's guard.
    const BOOL wasUpdating = updating;
    updating = TRUE;
    UpdateData(FALSE);
    updating = wasUpdating;
}

void CLxColorPage2::SetHlsFields(double h, double l, double s)
{
    hue = ToFieldValue(h);
    lum = ToFieldValue(l);
    sat = ToFieldValue(s);
}

void CLxColorPage2::OnRgbChanged()
{
    if (!initialised || updating || !EditsHoldText(IDC_LX_COLOR_RED, IDC_LX_COLOR_GREEN, IDC_LX_COLOR_BLUE))
        return;
    if (!UpdateData(TRUE))
        return;
    // UpdateData(FALSE) below rewrites all six edits, which would set off both this handler and
    // OnHlsChanged without the flag.
    updating = TRUE;
    // A pasted sign gets past the digits-only style: keep every channel in 0..255.
    red = std::max(0, std::min(red, 255));
    green = std::max(0, std::min(green, 255));
    blue = std::max(0, std::min(blue, 255));
    const COLORREF c = RGB(red, green, blue);
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageOne(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue));
    }
    double h = 0.0, s = 0.0, l = 0.0;
    // Mind the argument order: RGBtoHSL gives hue, saturation, lightness, while HLStoRGB and
    // SetHueLumSat take lightness before saturation.
    CLxDrawManager::RGBtoHSL(c, &h, &s, &l);
    SetHlsFields(h, l, s);
    UpdateData(FALSE);
    hueSatField.SetHueLumSat(h, l, s, TRUE);
    lumBar.SetHueLumSat(h, l, s, TRUE);
    updating = FALSE;
}

void CLxColorPage2::OnHlsChanged()
{
    if (!initialised || updating || !EditsHoldText(IDC_LX_COLOR_HUE_EDIT, IDC_LX_COLOR_SAT_EDIT, IDC_LX_COLOR_LUM_EDIT))
        return;
    if (!UpdateData(TRUE))
        return;
    updating = TRUE;
    // The three values are unsigned, so only the upper end needs a limit.
    hue = std::min(hue, 255u);
    sat = std::min(sat, 255u);
    lum = std::min(lum, 255u);
    // The pickers get the typed values and not ones converted back from the colour. At lum 255 the
    // colour is white whatever the hue, so converting back would lose the hue the user typed.
    const double h = FromFieldValue(hue), s = FromFieldValue(sat), l = FromFieldValue(lum);
    const COLORREF c = CLxDrawManager::HLStoRGB(h, l, s);
    red = GetRValue(c);
    green = GetGValue(c);
    blue = GetBValue(c);
    UpdateData(FALSE);
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageOne(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    hueSatField.SetHueLumSat(h, l, s, TRUE);
    lumBar.SetHueLumSat(h, l, s, TRUE);
    updating = FALSE;
}

void CLxColorPage2::OnHueSatPicked()
{
    updating = TRUE;
    const COLORREF c0 = hueSatField.GetCurrentColor();
    red = GetRValue(c0);
    green = GetGValue(c0);
    blue = GetBValue(c0);
    double h = 0.0, l = 0.0, s = 0.0;
    hueSatField.GetHueLumSat(h, l, s);
    // -1 keeps the bar's own lightness, as a pick in the field sets only hue and saturation.
    lumBar.SetHueLumSat(h, -1.0, s, FALSE);
    lumBar.Invalidate();
    SetHlsFields(h, l, s);
    const COLORREF c = CLxDrawManager::HLStoRGB(h, l, s);
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageOne(GetRValue(c0), GetGValue(c0), GetBValue(c0));
    }
    UpdateData(FALSE);
    updating = FALSE;
}

void CLxColorPage2::OnLumPicked()
{
    updating = TRUE;
    double h = 0.0, l = 0.0, s = 0.0;
    lumBar.GetHueLumSat(h, l, s);
    // Only the lightness goes over to the field. Hue and saturation are then read back from it, so
    // the new colour keeps the position chosen there.
    hueSatField.SetHueLumSat(-1.0, l, -1.0, FALSE);
    hueSatField.GetHueLumSat(h, l, s);
    SetHlsFields(h, l, s);
    const COLORREF c = CLxDrawManager::HLStoRGB(h, l, s);
    red = GetRValue(c);
    green = GetGValue(c);
    blue = GetBValue(c);
    if (dialog != nullptr) {
        dialog->SetNewColor(c);
        dialog->SetPageOne(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    UpdateData(FALSE);
    updating = FALSE;
}

void CLxColorPage2::OnDoubleClicked()
{
    if (dialog != nullptr)
        dialog->EndDialog(IDOK);
}

void CLxColorPage2::ShowColor(BYTE redValue, BYTE greenValue, BYTE blueValue)
{
    double h = 0.0, s = 0.0, l = 0.0;
    CLxDrawManager::RGBtoHSL(RGB(redValue, greenValue, blueValue), &h, &s, &l);
    hueSatField.SetHueLumSat(h, l, s, TRUE);
    lumBar.SetHueLumSat(h, l, s, TRUE);
    // The numbers take the given bytes directly, so rounding in the HSL conversion cannot alter
    // them.
    red = redValue;
    green = greenValue;
    blue = blueValue;
    SetHlsFields(h, l, s);
    if (GetSafeHwnd() != nullptr)
        WriteFields();
}
