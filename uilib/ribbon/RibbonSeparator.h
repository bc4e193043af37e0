// CLxRibbonSeparator: a thin line between the elements of a panel, the quick access toolbar or a menu.
#pragma once
#include "uilib/ribbon/RibbonElement.h"

class CLxRibbonSeparator : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonSeparator)
public:
    explicit CLxRibbonSeparator(BOOL horizontal = FALSE);

    CSize GetRegularSize(CDC* pDC) override;
    BOOL IsSeparator() override { return TRUE; }
    BOOL IsTabStop() override { return FALSE; }
    BOOL CanBeAddedToQuickAccessToolbar() override { return TRUE; }
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    // Adds a blank and the separator label after the list's selection; the index.
    int AddToListBox(CListBox* list, BOOL deep) override;
    void DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected, BOOL highlighted) override;
    void Draw(CDC* pDC) override;
    void OnPlaceInMenu(CLxBaseRibbonElement* owner) override { isHorizontal = TRUE; }

    // Draw a horizontal line (menus) instead of a vertical one.
    BOOL isHorizontal = FALSE;
};

// The library's id of the separator label shown in customisation lists.
constexpr UINT IDS_LX_RIBBON_SEPARATOR = 17095;
