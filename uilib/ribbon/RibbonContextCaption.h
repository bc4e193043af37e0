// CLxRibbonContextCaption: the coloured caption band that the ribbon bar shows over the tabs of a context.
#pragma once
#include "uilib/ribbon/RibbonElement.h"

class CLxRibbonContextCaption : public CLxBaseRibbonElement {
    DECLARE_DYNAMIC(CLxRibbonContextCaption)
public:
    CLxRibbonContextCaption(LPCTSTR name, UINT contextId, int color);

    UINT GetContextId() const { return contextId; }
    int GetColor() const { return color; }

    CSize GetRegularSize(CDC*) override { return CSize(0, 0); }
    BOOL IsTabStop() override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }
    // The look fills the band in the context colour; the context's name is drawn centred on it.
    void Draw(CDC* pDC) override;
    // A click activates the first category of the context.
    void OnLButtonDown(CPoint point) override;

    CLxRibbonCategory* firstCategory = nullptr;

private:
    UINT contextId = 0;
    int color = 0;
};
