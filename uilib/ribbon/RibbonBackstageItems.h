// CLxRibbonBackstageViewItemForm and CLxRibbonBackstageViewItemPropertySheet: backstage pages, windowless elements
// hosting a modeless dialog or a property sheet in the page area.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonElement.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheetCtrl.h"

class CLxRibbonBackstageViewPanel;

class CLxRibbonBackstageViewItemForm : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonBackstageViewItemForm)
public:
    CLxRibbonBackstageViewItemForm();
    // A page made from the dialog template by an object of the dialog class (a CLxDialog or derived from it).
    CLxRibbonBackstageViewItemForm(UINT templateId, CRuntimeClass* dialogRuntimeClass);
    ~CLxRibbonBackstageViewItemForm() override;
    CLxRibbonBackstageViewItemForm(const CLxRibbonBackstageViewItemForm&) = delete;
    CLxRibbonBackstageViewItemForm& operator=(const CLxRibbonBackstageViewItemForm&) = delete;

    BOOL SetAccData(CWnd* host, AccessibilityData& accData) override;
    CSize GetRegularSize(CDC*) override { return regularSize; }
    // Creates the window on the first pass with a rectangle, places and shows it; hides it for an empty rectangle.
    void OnBeforeLayout(CDC* pDC) override;
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    // Draws the title band above the page.
    void Draw(CDC* pDC) override;
    BOOL IsTabStop() override { return FALSE; }

    // The hosted window, or null when it could not be made; owned by the item.
    virtual CWnd* CreateFormWnd();
    virtual void EnableFormLayout(BOOL) {}

    // The title band's height: the extra-large font's text height and a margin.
    int GetCaptionHeight();
    CWnd* GetFormWnd() const { return formWnd; }
    const CRect& GetTitleRect() const { return titleRect; }
    // The options handed to a recent page (bit 0x1 the places column, 0x2 pins).
    void SetRecentPageFlags(int flags) { recentPageFlags = flags; }

    CLxRibbonBackstageViewPanel* backstagePanel = nullptr;
    CWnd* formWnd = nullptr;
    UINT dialogTemplateId = 0;
    CRuntimeClass* dialogClass = nullptr;
    CSize regularSize{0, 0};
    int recentPageFlags = 0xFFFF;
    CRect titleRect;

    // The watermark in the page's bottom-right corner: its image (the recoloured copy when there is one) and size.
    // The item keeps a copy of the image's first picture; baseColor is the colour the look's colour replaces.
    void SetWatermark(CLxToolBarImages& image, COLORREF baseColor = static_cast<COLORREF>(-1));
    // Rebuilds the recoloured copy of the watermark for the look's colour.
    void OnSubItemsChanged() override;
    // The rectangle the page's background painting fills with the watermark, in the page window's coordinates.
    virtual void SetWatermarkRect(int left, int top, int right, int bottom);
    CLxToolBarImages& GetShownWatermark()
    {
        return displayWatermark.GetCount() > 0 ? displayWatermark : watermarkImage;
    }
    // The page item whose window is the dialog given, or null.
    static CLxRibbonBackstageViewItemForm* FromFormWnd(CWnd* window);
    // Draws the watermark of the sheet item that hosts the property page, at the page's place for it; FALSE when
    // it has none.
    static BOOL DrawWatermarkOf(CWnd* page, CDC* pDC);

    CSize watermarkSize{0, 0};
    CLxToolBarImages watermarkImage;
    CLxToolBarImages displayWatermark;
    COLORREF watermarkBaseColor = static_cast<COLORREF>(-1);
    BOOL watermarkMirrored = FALSE;
    // The largest preview zoom in per cent, for a print page.
    int printPageOption = 100;
    CRect watermarkRect;

protected:
    void DestroyForm();
};

// The property sheet of a backstage page: list navigation and page headers in the large font.
class CLxBackstagePropertySheetCtrl : public CLxPropertySheetCtrl {
    DECLARE_DYNAMIC(CLxBackstagePropertySheetCtrl)
public:
    CLxBackstagePropertySheetCtrl() = default;
    ~CLxBackstagePropertySheetCtrl() override;

    void OnDrawPageHeader(CDC* dc, int page, const CRect& rect) override;
    // Escape leaves the backstage view, as it does from a backstage dialog.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The left indent of a page's header text, measured once per page window.
    int GetHeaderIndent(CWnd* page);

    CMap<HWND, HWND, int, int> headerIndents{10};
};

class CLxRibbonBackstageViewItemPropertySheet : public CLxRibbonBackstageViewItemForm {
    DECLARE_DYNCREATE(CLxRibbonBackstageViewItemPropertySheet)
public:
    CLxRibbonBackstageViewItemPropertySheet() = default;

    // The pages stay the application's; a group caption starts a group with the pages that follow.
    void AddPage(CLxPropertyPage* page) { pages.Add(page); }
    void AddGroup(LPCTSTR caption);
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    CWnd* CreateFormWnd() override;
    void EnableFormLayout(BOOL enable) override;
    // The sheet's page-header height the panel adds to the page's height (0 without headers or a window).
    int GetHeaderHeight();

    UINT iconsResId = 0;
    COLORREF iconsTransparentColor = 0;
    int iconWidth = 0;
    CStringArray groupCaptions;
    CArray<CLxPropertyPage*, CLxPropertyPage*> pages;
    int transitionEffect = 0;
    int transitionDuration = 300;
    BOOL useRibbonTransition = TRUE;
    BOOL showPageHeaders = FALSE;

    // Each page's watermark rectangle in its own window (empty before the first page that has a window).
    void SetWatermarkRect(int left, int top, int right, int bottom) override;
    // The watermark rectangle of one of the pages, in its window; empty for a page not in the sheet.
    CRect GetPageWatermarkRect(const CWnd* page) const;
    CArray<CRect, CRect> pageWatermarkRects;
};
