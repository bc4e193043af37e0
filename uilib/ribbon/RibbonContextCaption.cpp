// CLxRibbonContextCaption: drawing and the click of a context's caption band.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonContextCaption.h"

#include "uilib/ribbon/RibbonBar.h"
#include "uilib/visual/VisualManager.h"

// Shows a context's name on a band painted by the visual manager, and turns a click on the band
// into the activation of the context's first category. Painting the band also yields the text
// colour, so it has to come before the text.
IMPLEMENT_DYNAMIC(CLxRibbonContextCaption, CLxBaseRibbonElement)

CLxRibbonContextCaption::CLxRibbonContextCaption(LPCTSTR name, UINT context, int contextColor)
    : contextId(context), color(contextColor)
{
    text = name != nullptr ? name : L"";
}

void CLxRibbonContextCaption::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF textColor = CLxVisualManager::GetInstance()->DrawRibbonContextCaption(pDC, this);
    CRect textRect = rect;
    textRect.DeflateRect(4, 0);
    DoDrawText(pDC, LxRibbonRemoveMnemonics(text), textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS,
               textColor);
}

// A click does nothing while firstCategory is null or when the parent is not a ribbon bar.
void CLxRibbonContextCaption::OnLButtonDown(CPoint)
{
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parentWnd);
    if (bar != nullptr && firstCategory != nullptr)
        bar->SetActiveCategory(firstCategory);
}
