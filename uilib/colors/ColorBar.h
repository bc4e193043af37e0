// CLxColorBar: a bar of colour cells (CLxToolBarColorButton) in a popup, docked, floating or as a child control,
// with its automatic, document-colour and other-colour rows.
#pragma once
#include "framework/Collections.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"

class CLxColorBar;
class CLxColorMenuButton;
class CLxGridCtrl;

// One cell, wide button or caption row of a colour bar.
class CLxToolBarColorButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxToolBarColorButton)
public:
    CLxToolBarColorButton();
    CLxToolBarColorButton(COLORREF cellColor, BOOL automatic, BOOL other, LPCTSTR text, BOOL isSelected,
                          BOOL document = FALSE, BOOL otherColorCell = FALSE);
    // A caption row.
    CLxToolBarColorButton(LPCTSTR text, BOOL document);

    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    INT_PTR OnToolHitTest(const CWnd* window, TOOLINFO* info) override;
    BOOL FillAccessibilityData(CWnd* window, AccessibilityData& data) override;

    // What tooltips and accessibility tools call the cell: its text for wide rows, else its colour's name.
    CString GetCellName() const;
    BOOL IsWideRow() const { return isAutomatic || isOther || isLabel; }

    COLORREF color = (COLORREF)-1;
    BOOL selected = FALSE;
    BOOL isAutomatic = FALSE;
    BOOL isOther = FALSE;
    BOOL isLabel = FALSE;
    BOOL isDocument = FALSE;
    BOOL isOtherColorCell = FALSE;
    CLxColorBar* parentBar = nullptr;

private:
    void DrawWideRow(CDC* pDC, const CRect& work, const CRect& inner, BOOL horizontal, BOOL disabled);
};

class CLxColorBar : public CLxPopupMenuBar {
    DECLARE_SERIAL(CLxColorBar)
public:
    CLxColorBar();
    // A bar for a popup (labels may be null: no such row).
    CLxColorBar(const CArray<COLORREF, COLORREF>& paletteColors, COLORREF color, LPCTSTR automatic, LPCTSTR other,
                LPCTSTR document, const CList<COLORREF, COLORREF>& docColors, int columnCount, int rowsDocked,
                int columnsDockedVert, COLORREF automaticColorValue, UINT command);
    // A torn-off bar made from a popup's bar.
    CLxColorBar(const CLxColorBar& source, UINT command);
    ~CLxColorBar() override;

    // Creates the bar window; colours come from the palette (or the system's default one) only when the bar has
    // none yet.
    virtual BOOL CreatePaletteBar(CWnd* parent, DWORD style, UINT id, CPalette* sourcePalette = nullptr,
                                  int columnCount = 0, int rowsDocked = 0, int columnsDockedVert = 0);
    // A child control of a dialog, its cells sized to fill the rectangle.
    virtual BOOL CreateControl(CWnd* parent, const CRect& rect, UINT id, int columnCount = -1,
                               CPalette* sourcePalette = nullptr);
    // Runs the colour dialog of the other-colour button; FALSE when it was cancelled (result untouched).
    virtual BOOL OpenColorDialog(COLORREF initial, COLORREF& result);
    // Rebuilds every cell from the colours and labels (nothing before the window exists).
    virtual void Rebuild();

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void PaintBar(CDC* pDC) override;
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    BOOL CanShowTextLabels() const override { return FALSE; }
    void AdjustLocations() override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    BOOL IsListedInCustomize() const override { return TRUE; }
    BOOL OnKey(UINT key) override;
    void ShowCommandPrompt(UINT id) override;
    BOOL HasImageGutter() const override { return FALSE; }
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    BOOL GetButtonToolTipText(CLxToolbarButton* button, CString& text) override;

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return currentColor; }
    void SetAutomaticButton(LPCTSTR label, COLORREF color, BOOL show = TRUE);
    void SetOtherButton(LPCTSTR label, BOOL useLibraryDialog = TRUE, BOOL show = TRUE);
    void SetVertMargin(int margin);
    void SetHorzMargin(int margin);
    void SetOwnerGrid(CLxGridCtrl* grid) { ownerGrid = grid; }
    // The cells stay clickable while toolbars are being customised (as in a dialog of the customisation).
    void SetUsableInCustomizeMode(BOOL usable) { m_customizeDisabled = usable; }
    // Columns and rows of the palette for the orientation.
    void GetColorGridSize(BOOL vertical, int& columnCount, int& rowCount) const;
    // The height of the rows other than the palette's.
    int GetExtraHeight(int columnCount) const;
    // The logical palette for 8-bit displays selected into the DC (the previous one, or null elsewhere).
    CPalette* SelectPalette(CDC* pDC);

    // Fills the array from the palette, or from the system's default palette; the number of colours.
    static int InitColorsFromPalette(CPalette* sourcePalette, CArray<COLORREF, COLORREF>& out);
    // Makes the logical palette of up to 100 colours on an 8-bit display (the old one is deleted); FALSE
    // elsewhere or without colours.
    static BOOL CreateLogicalPalette(const CArray<COLORREF, COLORREF>& from, CPalette& target);
    // A colour list in archives: its count, then the colours.
    static void WriteColors(CArchive& ar, const CArray<COLORREF, COLORREF>& list);
    static void ReadColors(CArchive& ar, CArray<COLORREF, COLORREF>& list);
    // The colour's display name from the process-wide table, or "Hex={RR,GG,BB}".
    static CString GetColorName(COLORREF color);

    // Display names of colours, shared by every colour bar and picker of the process.
    static CMap<COLORREF, COLORREF, CString, LPCTSTR> ColorNames;

    int columns = 0;
    int rowsWhenDocked = 0;
    int columnsWhenDockedVert = 0;
    CArray<COLORREF, COLORREF> colors;
    CPalette palette;
    CSize cellSize{0, 0};
    int wideButtonHeight = 0;
    COLORREF currentColor = (COLORREF)-1;
    COLORREF automaticColor = (COLORREF)-1;
    CString automaticLabel;
    CString otherLabel;
    CString documentLabel;
    CList<COLORREF, COLORREF> documentColors;
    UINT commandId = 0;
    BOOL useSystemColorDialog = FALSE;
    BOOL enabledState = TRUE;
    BOOL isToolBarMode = TRUE;
    BOOL showDocumentColors = FALSE;
    CLxGridCtrl* ownerGrid = nullptr;
    int horzOffset = 0;
    int vertOffset = 0;
    int vertMargin = 4;
    int horzMargin = 4;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcCalcSize(BOOL calcValid, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* focusWindow);
    DECLARE_MESSAGE_MAP()

    // The colour dialog itself (a modal dialog on the initial colour); FALSE when it was cancelled.
    // Sizes the cells so the palette fills the client rectangle.
    void FitToClientRect(BOOL square, BOOL centre);
    // Runs the other-colour button's dialog; FALSE when no colour was chosen (the click is then finished).
    BOOL ChooseOtherColor(COLORREF& chosen, CLxColorMenuButton* menuButton, CLxToolbarButton* button);
    void DeliverColor(COLORREF color, CLxColorMenuButton* menuButton);
    CLxColorMenuButton* GetOpeningMenuButton() const;
    void CloseOwnerPopup();
    void StoreCellRect(CLxToolbarButton* button, const CRect& rect);
    CFrameWnd* GetActiveFrameWindow() const;
    BOOL IsCustomizing() const { return CustomizeModeActive && !m_customizeDisabled; }

private:
    friend class CLxColorMenuButton;
    // The system's colour dialog (full, any colour) on the initial colour; FALSE when cancelled.
    static BOOL RunSystemColorDialog(COLORREF initial, COLORREF& result);
    // The library's colour dialog on the initial colour; FALSE when cancelled.
    static BOOL RunLibraryColorDialog(COLORREF initial, COLORREF& result);
};
