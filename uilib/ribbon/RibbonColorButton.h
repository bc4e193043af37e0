// CLxRibbonColorButton: the ribbon's colour picker, a split gallery button whose items are colour swatches;
// CLxRibbonColorMenuButton: the automatic and other-colours items of its popup.
#pragma once
#include "uilib/ribbon/RibbonGallery.h"

class CLxRibbonColorButton;

class CLxRibbonColorMenuButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonColorMenuButton)
public:
    CLxRibbonColorMenuButton();
    CLxRibbonColorMenuButton(CLxRibbonColorButton* gallery, LPCTSTR label, int kind);

    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void Draw(CDC* pDC) override;

    enum { KindPlain = 0, KindAutomatic = 1, KindOther = 2 };
    CLxRibbonColorButton* colorGallery = nullptr;
    int itemKind = KindPlain;
};

class CLxRibbonColorButton : public CLxRibbonPaletteButton {
    DECLARE_DYNCREATE(CLxRibbonColorButton)
public:
    CLxRibbonColorButton();
    CLxRibbonColorButton(UINT commandId, LPCTSTR label, int smallImage = -1, int largeImage = -1);
    ~CLxRibbonColorButton() override;

    void DrawImage(CDC* pDC, BOOL large, CRect imageRect) override;
    BOOL HasMenu() override { return TRUE; }
    void NotifyBeforeShowMenu() override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    LRESULT NotifyHighlightListItem(int index) override;
    void SetListMode(BOOL list, BOOL selectionOnImage = FALSE) override;
    void OnClickIcon(CLxRibbonPaletteIcon* icon) override;
    BOOL OnMenuElementClick(CLxBaseRibbonElement* element, CLxRibbonPanelMenuBar* menuBar) override;
    CString GetIconToolTip(const CLxRibbonPaletteIcon* icon) override;
    int GetPanelExtraWidth() override { return 2; }
    void DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon, COLORREF textColor) override;

    // Makes the colour current, in every colour gallery of the bar with the same command.
    void SetColor(COLORREF newColor);
    COLORREF GetColor() const { return color; }
    // The colour of an item: a main colour, then a document colour; -1 for none.
    COLORREF GetColorByIndex(int n) const;
    // The main colours from a palette, or the system's default 20 colours without one.
    void SetPalette(CPalette* palette);
    void SetColorBoxSize(int width, int height);
    // A group of main colours laid out by the application (custom layout); with joined columns the group's
    // items draw as columns of shades.
    void AddColorsGroup(LPCTSTR caption, const CArray<COLORREF, COLORREF>& groupColors, BOOL joinedColumns);
    // Runs the other-colours item's colour dialog (its popup already closed).
    void RunOtherColorDialog();

    COLORREF color = static_cast<COLORREF>(-1);
    COLORREF highlightedColor = static_cast<COLORREF>(-1);
    COLORREF automaticColor = 0;
    CArray<COLORREF, COLORREF> colors;
    CArray<COLORREF, COLORREF> documentColors;
    BOOL queryDocumentColors = TRUE;
    BOOL showAutomaticItem = FALSE;
    BOOL automaticItemOnTop = TRUE;
    BOOL frameAutomaticBar = FALSE;
    BOOL showOtherItem = FALSE;
    CString automaticItemText;
    CString automaticItemToolTip;
    CString otherItemText;
    CString otherItemToolTip;
    CString documentColorsCaption;
    CLxRibbonColorMenuButton* otherItem = nullptr;
    CLxRibbonColorMenuButton* automaticItem = nullptr;
    BOOL customLayout = FALSE;
    BOOL plainButtonImage = FALSE;
    CSize colorBoxSize;
    CArray<DWORD, DWORD> columnRanges;

private:
    void InitColorGallery();
    // The gallery's item image size from the box size.
    void ApplyBoxSize();
};
