// CLxRibbonCategory: a ribbon tab's panels and the image lists its elements draw from.
#pragma once
#include "framework/Pch.h"
#include "uilib/foundation/ToolBarImages.h"

class CLxBaseRibbonElement;
class CLxRibbonPanel;

class CLxRibbonCategory : public CObject {
    DECLARE_DYNAMIC(CLxRibbonCategory)
public:
    explicit CLxRibbonCategory(LPCTSTR name = nullptr);
    ~CLxRibbonCategory() override;
    CLxRibbonCategory(const CLxRibbonCategory&) = delete;
    CLxRibbonCategory& operator=(const CLxRibbonCategory&) = delete;

    // A new panel owned by the category (its text after a line feed is its key-tip keys).
    CLxRibbonPanel* AddPanel(LPCTSTR panelName, HICON icon = nullptr);
    int GetPanelCount() const { return static_cast<int>(panels.GetSize()); }
    CLxRibbonPanel* GetPanel(int index) const;
    // The panel that holds the element (or a member or sub-item of one), null when none.
    CLxRibbonPanel* FindPanelWithElem(CLxBaseRibbonElement* element) const;

    CLxToolBarImages& GetSmallImages() { return smallImages; }
    CLxToolBarImages& GetLargeImages() { return largeImages; }
    // The image size of the small or large list; (0,0) while it is empty.
    CSize GetImageSize(BOOL large) const;
    int GetImageCount(BOOL large) const;
    // Draws image index of the small or large list with its top-left corner at the rectangle's.
    void DrawImage(CDC* pDC, CRect rect, int index, BOOL large, BOOL disabled);

    CWnd* GetParentRibbonBar() const { return ribbonBar; }
    void SetParentRibbonBar(CWnd* bar) { ribbonBar = bar; }
    const CString& GetName() const { return name; }
    const CString& GetKeys() const { return keys; }
    void SetKeys(LPCTSTR newKeys) { keys = newKeys != nullptr ? newKeys : L""; }
    // Whether the ribbon's current mode hides the category; no mode hides one without a bar.
    virtual BOOL IsHidden() const { return FALSE; }
    // Whether elements without disabled images of their own get pale copies.
    virtual BOOL GetDisabledImageMode() const { return FALSE; }

    int categoryId = 0;
    BOOL isCustom = FALSE;

private:
    CString name;
    CString keys;
    CWnd* ribbonBar = nullptr;
    CLxToolBarImages smallImages;
    CLxToolBarImages largeImages;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> panels;
};
