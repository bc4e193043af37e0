// CLxFontDesc (one installed font) and CLxFontComboBox (the combo box listing the installed fonts).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ComboBox.h"
#include "uilib/foundation/ToolBarImages.h"

// The font enumeration's OpenType and Type 1 bits; the SDK headers show them only to WINNT builds.
#ifndef PS_OPENTYPE_FONTTYPE
#define PS_OPENTYPE_FONTTYPE 0x10000
#endif
#ifndef TT_OPENTYPE_FONTTYPE
#define TT_OPENTYPE_FONTTYPE 0x20000
#endif
#ifndef TYPE1_FONTTYPE
#define TYPE1_FONTTYPE 0x40000
#endif

class CLxFontDesc : public CObject {
public:
    CLxFontDesc(const CString& name, const CString& script, BYTE charset, BYTE pitchAndFamily, int fontType,
                DWORD fontKind);
    CLxFontDesc(const CLxFontDesc& other);
    CLxFontDesc& operator=(const CLxFontDesc&) = delete;
    ~CLxFontDesc() override;

    // The name, with " (script)" after it when the script is known.
    CString GetFullName() const;
    // The index of the font's mark in the type images: 0 printer, 1 TrueType, 2 PostScript OpenType,
    // 3 TrueType OpenType, 4 Type 1; -1 for a font without one (raster fonts).
    int GetImageIndex() const;

    // The screen's font families, each face once, sorted by face name (ordinal), as new entries the caller
    // owns; only those whose font type shares a bit with fontTypes; pitchAndFamily 0 keeps every family.
    static void EnumerateScreenFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts);

    CString name;
    CString script;
    BYTE charset;
    BYTE pitchAndFamily;
    int fontType;   // RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE bits
    DWORD fontKind; // PS_OPENTYPE_FONTTYPE, TT_OPENTYPE_FONTTYPE, TYPE1_FONTTYPE bits
};

class CLxFontComboBox : public CLxComboBox {
    DECLARE_DYNAMIC(CLxFontComboBox)
public:
    CLxFontComboBox();
    ~CLxFontComboBox() override;

    // Lists the installed fonts of those types, charset and families; FALSE (nothing done) on a toolbar,
    // whose font button fills the list itself.
    BOOL FillFonts(int fontTypes = RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE,
                   BYTE charset = DEFAULT_CHARSET, BYTE pitchAndFamily = 0);
    // Deletes the font entries this box made and empties it; on a toolbar the entries are the button's.
    void ClearFonts();
    // The font entry of an item, or null.
    CLxFontDesc* GetFontDesc(int index) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    BOOL OnToolbar() const { return onToolbar; }
    const CLxToolBarImages& TypeImages() const { return typeImages; }

    // Draws every name in its own font; off unless a program turns it on.
    static BOOL drawNamesInOwnFont;

protected:
    void PreSubclassWindow() override;
    void SetUp();
    void LoadTypeImages();
    void DrawNameInOwnFont(CDC* dc, const CLxFontDesc& font, const CString& text, CRect rect);

    afx_msg LRESULT OnCreateFontCombo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CLxToolBarImages typeImages;
    BOOL onToolbar = FALSE;
};
