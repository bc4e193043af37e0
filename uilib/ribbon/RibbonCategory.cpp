// CLxRibbonCategory: panels and image lists.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCategory.h"

#include "uilib/ribbon/RibbonPanel.h"

IMPLEMENT_DYNAMIC(CLxRibbonCategory, CObject)

CLxRibbonCategory::CLxRibbonCategory(LPCTSTR categoryName)
{
    name = categoryName != nullptr ? categoryName : L"";
    const int lineFeed = name.Find(L'\n');
    if (lineFeed >= 0) {
        keys = name.Mid(lineFeed + 1);
        name = name.Left(lineFeed);
    }
}

CLxRibbonCategory::~CLxRibbonCategory()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        delete panels[i];
}

CLxRibbonPanel* CLxRibbonCategory::AddPanel(LPCTSTR panelName, HICON icon)
{
    auto* panel = new CLxRibbonPanel(panelName, icon);
    panel->parentCategory = this;
    panels.Add(panel);
    return panel;
}

CLxRibbonPanel* CLxRibbonCategory::GetPanel(int index) const
{
    return index >= 0 && index < panels.GetSize() ? panels[index] : nullptr;
}

CLxRibbonPanel* CLxRibbonCategory::FindPanelWithElem(CLxBaseRibbonElement* element) const
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i]->FindByElement(element))
            return panels[i];
    }
    return nullptr;
}

CSize CLxRibbonCategory::GetImageSize(BOOL large) const
{
    const CLxToolBarImages& images = large ? largeImages : smallImages;
    return images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
}

int CLxRibbonCategory::GetImageCount(BOOL large) const
{
    return large ? largeImages.GetCount() : smallImages.GetCount();
}

void CLxRibbonCategory::DrawImage(CDC* pDC, CRect rect, int index, BOOL large, BOOL disabled)
{
    CLxToolBarImages& images = large ? largeImages : smallImages;
    if (index < 0 || index >= images.GetCount() || rect.IsRectEmpty())
        return;
    ImageDrawState state;
    if (!images.PrepareDrawImage(state))
        return;
    images.Draw(pDC, rect.left, rect.top, index, disabled);
    images.EndDrawImage(state);
}
