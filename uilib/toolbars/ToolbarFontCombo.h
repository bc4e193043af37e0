// CLxToolbarFontCombo: a combo button listing the installed font faces, all such buttons sharing one list of
// font descriptions; CLxToolbarFontSizeCombo: its companion for font sizes.
#pragma once
#include "uilib/toolbars/ToolbarComboBoxButton.h"

class CLxFontDesc;

class CLxToolbarFontCombo : public CLxToolbarComboBoxButton {
    DECLARE_SERIAL(CLxToolbarFontCombo)
public:
    CLxToolbarFontCombo();
    CLxToolbarFontCombo(UINT id, int image, int fontTypes = RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE,
                        BYTE charSet = DEFAULT_CHARSET, DWORD style = CBS_DROPDOWN, int width = 0,
                        BYTE pitchAndFamily = 0);
    ~CLxToolbarFontCombo() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    CComboBox* CreateCombo(CWnd* parent, const CRect& rect) override;

    virtual BOOL AddFont(const LOGFONT& font, int fontType, const CString& script);

    // Fills the shared list from the screen's font families.
    void EnumerateFonts();
    // Adds the shared descriptions of this button's font types as items.
    void FillFontItems();

    static CObList SharedFonts;
    static int InstanceCount;

protected:
    int m_fontTypes = RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE;
    BYTE m_charSet = DEFAULT_CHARSET;
    BYTE m_pitchAndFamily = 0;
    CObList* m_fontList = nullptr;
};

class CLxToolbarFontSizeCombo : public CLxToolbarComboBoxButton {
    DECLARE_SERIAL(CLxToolbarFontSizeCombo)
};
