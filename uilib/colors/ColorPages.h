// CLxColorPage1 and CLxColorPage2: the colour dialog's "Standard" page (hexagon palette and grey row) and its
// "Custom" page (hue/saturation field, luminance bar and the six value fields).
#pragma once
#include "uilib/colors/ColorPickerCtrl.h"
#include "uilib/sheets/PropertyPage.h"

class CLxColorDialog;

class CLxColorPage1 : public CLxPropertyPage {
    DECLARE_DYNCREATE(CLxColorPage1)
public:
    CLxColorPage1();

    CLxColorDialog* dialog = nullptr;
    CLxColorPickerCtrl hexPalette;
    CLxColorPickerCtrl greyRow;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnHexPicked();
    afx_msg void OnGreyPicked();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()
};

class CLxColorPage2 : public CLxPropertyPage {
    DECLARE_DYNCREATE(CLxColorPage2)
public:
    CLxColorPage2();

    // Shows a colour chosen elsewhere in the field, the bar and the value fields.
    void ShowColor(BYTE redValue, BYTE greenValue, BYTE blueValue);

    CLxColorDialog* dialog = nullptr;
    CLxColorPickerCtrl lumBar;
    CLxColorPickerCtrl hueSatField;
    int red = 0;
    int blue = 0;
    int green = 0;
    UINT lum = 0;
    UINT hue = 0;
    UINT sat = 0;
    BOOL initialised = FALSE;
    BOOL updating = FALSE;

    BOOL OnInitDialog() override;

    // A 0..1 value as a field value (0..255) and back.
    static UINT ToFieldValue(double value);
    static double FromFieldValue(UINT value);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRgbChanged();
    afx_msg void OnHlsChanged();
    afx_msg void OnHueSatPicked();
    afx_msg void OnLumPicked();
    afx_msg void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()

    // Whether none of the three edits is empty.
    BOOL EditsHoldText(int first, int second, int third) const;
    // Writes the six values to the edits with the change handlers held off.
    void WriteFields();
    void SetHlsFields(double h, double l, double s);
};
