// CLxRibbonBackstageViewItemForm: a backstage page: a windowless element hosting a modeless dialog in the page area.
#pragma once
#include "uilib/ribbon/RibbonElement.h"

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

protected:
    void DestroyForm();
};
