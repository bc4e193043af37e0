// CLxVisualManager2010: the Office 2010 look, its three colour styles and the images it adds to the 2007 look.
#pragma once
#include "uilib/visual/VisualManager2007.h"

class CLxVisualManager2010 : public CLxVisualManager2007 {
    DECLARE_DYNCREATE(CLxVisualManager2010)

public:
    enum Style2010 { Style2010Blue = 0, Style2010Silver = 1, Style2010Black = 2 };

    CLxVisualManager2010();
    ~CLxVisualManager2010() override;

    // ---- Colour styles (shared by every instance) ----
    static int GetStyle();
    // Selects a colour style and reloads the current look when it is this one; FALSE when its document is missing.
    static BOOL SetStyle(int style);
    // "BLUE_", "SILVER_" or "BLACK_" (nothing for other values) + "IDX_ZIV_OFFICE2010_STYLE".
    static CString GetStyleResourceName(int style);
    static void CleanStyle();
    static void SetResourceModule(HINSTANCE module);

    // ---- Loading ----
    void RefreshColors() override;
    void SetRenderOption(int value) override;
    void CleanUpStyle() override;
    BOOL IsLook2010() override;
    BOOL ParseStyleVersion(const CString& text) override;
    BOOL ParseStyleRibbon(const CString& text) override;

    // ---- Short answers ----
    BOOL IsDarkStyle() override;
    int GetCaptionBarMargin() override;
    int GetOutlookBarSplitterHeight() override;
    BOOL IsRibbonMainButtonTabStyle() override;
    BOOL IsRibbonMainButtonTall() override;
    int GetRibbonQATLeftMargin() override;
    int GetRibbonQATExtraWidth() override;
    int GetRibbonPanelExtraMargin() override;
    int GetRibbonPanelOption() override;
    int GetRibbonSpacing() override;
    CFont* GetRibbonButtonFont() override;
    CSize GetMenuImageSize() override;

    // ---- Bars, separators, menus, caption bars ----
    void FillBarBackground(CDC* pDC, CLxBaseControlBar* bar, CRect client, CRect clip, BOOL nonClient = FALSE) override;
    void DrawSeparator(CDC* pDC, CLxBaseControlBar* bar, CRect rect, BOOL horizontal) override;
    void DrawStandardSeparator(CDC* pDC, CRect rect, BOOL horizontal) override;
    // The backstage view's separator: a band of the separator strip over the menu separator colour.
    virtual void DrawGradientSeparator(CDC* pDC, CRect rect, BOOL horizontal);
    COLORREF DrawMenuLabel(CDC* pDC, CRect rect) override;
    COLORREF GetCaptionBarTextColor(CLxCaptionBar* bar) override;
    void FillCaptionBarMessageBackground(CDC* pDC, CLxCaptionBar* bar, CRect rect) override;
    void DrawCaptionBarButtonBorder(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                    BOOL disabled, BOOL hasMenu, BOOL isClose) override;
    void DrawOutlookWndBorder(CDC* pDC, CRect rect) override;
    void FillOutlookPageButton(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed, COLORREF& textColor) override;
    void DrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL highlighted, BOOL pressed) override;
    void GetCalendarColors(CWnd* control, DIRU_CALENDAR_THEME_COLORS& colors) override;
    BOOL GetGridColors(CLxGridCtrl* grid, DIRU_GRID_COLOR_DATA& colorSet) override;
    CBrush* GetMessageBoxButtonAreaBrush(CLxMessageBox* messageBox, COLORREF* lineColor) override;
    void DrawShadedLine(CDC* pDC, CRect rect) override;
    COLORREF FillRibbonPanelCaption(CDC* pDC, CLxRibbonPanel* panel, CRect rect) override;
    void DrawRibbonPanelSeparator(CDC* pDC, CLxRibbonPanel* panel, CRect rect, int a1, int a2) override;

    // ---- Ribbon ----
    void DrawRibbonMainButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    COLORREF DrawRibbonCategoryTab(CDC* pDC, CLxBaseRibbonElement* tab, BOOL active) override;
    COLORREF FillRibbonBackground(CDC* pDC, CRect rect) override;
    COLORREF DrawRibbonPanel(CDC* pDC, CLxRibbonPanel* panel, CRect rect, CRect captionRect) override;
    COLORREF FillRibbonButton(CDC* pDC, CLxBaseRibbonElement* button) override;
    COLORREF DrawRibbonContextCaption(CDC* pDC, CLxBaseRibbonElement* caption) override;
    void DrawRibbonCaptionTitle(CDC* pDC, CString text, CRect rect, BOOL onGlass, BOOL active, int reserved) override;
    void DrawRibbonMinimizeButton(CDC* pDC, CLxBaseRibbonElement* button, BOOL minimized) override;
    void DrawRibbonPaletteIconContent(CDC* pDC, CLxBaseRibbonElement* icon, int glyph, CRect rect) override;
    void DrawRibbonCaption(CDC* pDC, CWnd* ribbonBar, CRect rect, CRect textRect) override;
    void FillRibbonCategory(CDC* pDC, CLxRibbonCategory* category, CRect rect) override;
    COLORREF GetRibbonEditBackgroundColor(CLxBaseRibbonElement* edit, BOOL active, BOOL reserved,
                                          BOOL disabled) override;
    // The tab row's band under a glass caption, or the inactive caption's fill; the element names its bar.
    void DrawExtraElement(CDC* pDC, CLxBaseRibbonElement* element, CRect rect, int a1, int a2, int a3) override;

    // ---- Push buttons, lists, trees, separators and grids ----
    BOOL DrawButtonFace(CDC* pDC, CRect rect, CLxButton* button, COLORREF& textColor) override;
    COLORREF DrawListBoxItemSelection(CDC* pDC, CLxListBox* listBox, int item, CRect rect, BOOL highlighted,
                                      BOOL selected) override;
    void DrawStyledSeparator(CDC* pDC, CWnd* window, CRect rect, BOOL horizontal, int reserved1,
                             int reserved2) override;
    COLORREF GetTreeBackgroundColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused) override;
    COLORREF GetTreeTextColor(CLxTreeCtrl* tree, BOOL selected, BOOL focused) override;
    COLORREF GetListItemBackgroundColor(CWnd* list, BOOL selected) override;
    COLORREF FillGridItemSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected, BOOL activeItem,
                                   BOOL sortedColumn) override;
    COLORREF GetGridLineColor(CLxGridCtrl* grid) override;
    COLORREF FillReportRowSelection(CLxGridCtrl* grid, CDC* pDC, CRect rect, BOOL selected, BOOL groupRow) override;

    // ---- Outlook tool bars, message bars, planner and ribbon panel spacing ----
    void FillButtonBackground(CDC* pDC, CLxToolbarButton* button, CRect rect, ButtonDrawState state) override;
    COLORREF FillCaptionBarButton(CDC* pDC, CLxCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                  BOOL disabled, BOOL hasMenu, BOOL isClose) override;
    COLORREF DrawPlannerCaption(CDC* pDC, CLxPlannerView* view, CRect rect, BOOL today, BOOL selected, BOOL noBorder,
                                BOOL vertical, BOOL reserved) override;
    void DrawPlannerHeaderCell(CDC* pDC, CLxPlannerView* view, CRect rect) override;
    int GetRibbonPanelSpacing(CLxRibbonCategory* category) override;
    void GetCaptionedVisualTheme(CaptionedVisualThemeRecord& theme) override;

    // The images of one context colour.
    struct ContextCategoryImages {
        CLxControlRenderer separator;
        CLxControlRenderer panel;
        CLxControlRenderer tabGlow;
        CLxBitmapCache panelCache;
        void CleanUp();
    };

    // ---- Members the RIBBON section fills ----
    CLxToolBarImages minimizeButtonIcons;
    CLxControlRenderer categoryTabFrame;
    CLxControlRenderer panelBack;
    CLxControlRenderer buttonsGroupSeparator;
    CLxControlRenderer backstageButton;
    CLxControlRenderer backstageViewButton;
    CLxToolBarImages backstageViewIcons;
    CLxToolBarImages backstageListIcons;
    CLxToolBarImages backstageSeparatorHorz;
    CLxToolBarImages backstageSeparatorVert;
    CLxControlRenderer backstagePanelBack;
    COLORREF backstageTextNormal = (COLORREF)-1;
    COLORREF backstageTextHighlighted = (COLORREF)-1;
    COLORREF backstageTextActive = (COLORREF)-1;
    COLORREF backstageTextDisabled = (COLORREF)-1;
    CLxControlRenderer backstagePushButton;
    CLxBitmapCache panelBackCache;
    ContextCategoryImages contextImages[7];
    CLxControlRenderer mainButtonRecolored;
    CLxControlRenderer backstageButtonRecolored;
    CLxControlRenderer backstageViewButtonRecolored;

    // The recoloured copy of a source renderer in the application button colour, built on first use; the
    // source itself when no colour is set.
    CLxControlRenderer& GetRecolored(CLxControlRenderer& source, CLxControlRenderer& recolored);

private:
    // The separator a popup menu bar asks for: 0 the 2007 look's, 1 gradient, 2 the dialog's two lines.
    int menuSeparatorRoute = 0;

    static int currentStyle2010;
};
