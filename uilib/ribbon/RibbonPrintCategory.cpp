// The ribbon's print-preview category: the preview's commands while a print preview view is shown.
#include "framework/Pch.h"
#include "framework/Preview.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"

namespace {

struct PrintCategoryButton {
    int panel;
    UINT id;
    const wchar_t* text;
    int largeImage;
};

// The one/two-pages button starts with the picture of two pages (image 4): one page is shown at first.
const PrintCategoryButton kPrintCategoryButtons[] = {
    {0, AFX_ID_PREVIEW_PRINT, L"Print\nP", 0},
    {1, AFX_ID_PREVIEW_NUMPAGE, L"Two Pages\n2", 5},
    {1, AFX_ID_PREVIEW_ZOOMIN, L"Zoom In\nI", 2},
    {1, AFX_ID_PREVIEW_ZOOMOUT, L"Zoom Out\nO", 3},
    {2, AFX_ID_PREVIEW_NEXT, L"Next Page\nN", 6},
    {2, AFX_ID_PREVIEW_PREV, L"Previous Page\nV", 7},
    {2, AFX_ID_PREVIEW_CLOSE, L"Close Print Preview\nC", 1},
};

const wchar_t* const kPrintCategoryPanels[] = {L"Print", L"Zoom", L"Preview"};

// The category's small and large images, eight each in the order of the buttons' image numbers.
constexpr UINT kPrintCategorySmallImages = 17320;
constexpr UINT kPrintCategoryLargeImages = 17321;

} // namespace

CLxRibbonCategory* CLxRibbonBar::AddPrintPreviewCategory()
{
    if (printPreviewCategory != nullptr)
        return printPreviewCategory;
    CLxRibbonCategory* category =
        AddCategory(L"Print Preview\nV", kPrintCategorySmallImages, kPrintCategoryLargeImages);
    if (category == nullptr)
        return nullptr;
    CLxRibbonPanel* panels[3] = {};
    for (int i = 0; i < 3; i++)
        panels[i] = category->AddPanel(kPrintCategoryPanels[i]);
    for (const PrintCategoryButton& button : kPrintCategoryButtons)
        panels[button.panel]->Add(new CLxRibbonButton(button.id, button.text, -1, button.largeImage));
    category->isVisible = FALSE;
    printPreviewCategory = category;
    return category;
}

void CLxRibbonBar::SetUpPrintPreviewPanels(CLxRibbonPanel*, CLxRibbonPanel*, CLxRibbonPanel*)
{
    // The panels made by AddPrintPreviewCategory are shown as they are.
}
