// CLxRibbonButtonsGroup: elements laid out side by side as one unit; RibbonCustomState: the user's ribbon changes.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonElement.h"

class CLxRibbonButtonsGroup : public CLxBaseRibbonElement {
    DECLARE_DYNCREATE(CLxRibbonButtonsGroup)
public:
    CLxRibbonButtonsGroup();
    ~CLxRibbonButtonsGroup() override;

    // Draws image imageIndex of the group's strips for a member.
    virtual void DrawElementImage(CDC* pDC, CRect imageRect, CLxBaseRibbonElement* element, int imageIndex);
    virtual BOOL IsQuickAccessToolbar() { return FALSE; }

    // Takes ownership of the element.
    void AddElement(CLxBaseRibbonElement* element);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(elements.GetSize()); }
    CLxBaseRibbonElement* GetElement(int index) const;
    // A new icon of image index of the normal strip (the caller destroys it), null outside the strip.
    HICON GetImageIcon(int index);
    CSize GetGroupImageSize() const;
    int IndexOf(CLxBaseRibbonElement* element) const;
    CLxToolBarImages& GetImages() { return images; }
    CLxToolBarImages& GetHotImages() { return hotImages; }
    CLxToolBarImages& GetDisabledImages() { return disabledImages; }

    void SetExtraSize(CSize size) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnBeforeLayout(CDC* pDC) override;
    void OnShow(BOOL show) override;
    CLxBaseRibbonElement* HitTest(CPoint point) override;
    void SetParentWnd(CWnd* wnd) override;
    void SetVisibilityMask(DWORD mask, BOOL recursive = TRUE) override;
    void SetParentCategory(CLxRibbonCategory* category) override;
    void CopyFrom(const CLxBaseRibbonElement& source) override;
    void SetParentMenu(CLxRibbonPanelMenuBar* menuBar) override;
    void SetOriginal(CLxBaseRibbonElement* source) override;
    int AddToListBox(CListBox* list, BOOL deep) override;
    // Adds every member; the last member's row.
    CLxGridRow* AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow) override;
    void Draw(CDC* pDC) override;
    void ResetCachedSizes() override;
    void OnParentFontChanged() override;
    BOOL CanStretchVertically() override { return FALSE; }
    BOOL CanBeCompacted() override { return FALSE; }
    CLxBaseRibbonElement* FindByElement(CLxBaseRibbonElement* element) override;
    CLxBaseRibbonElement* FindByID(UINT findId) override;
    CLxBaseRibbonElement* FindByIDNonCustom(UINT findId) override;
    CLxBaseRibbonElement* FindByWindowHandle(DWORD_PTR value) override;
    CLxBaseRibbonElement* FindByOriginal(CLxBaseRibbonElement* element) override;
    CLxBaseRibbonElement* GetFocused() override;
    CLxBaseRibbonElement* GetDroppedDown() override;
    CLxBaseRibbonElement* GetHighlighted() override;
    CLxBaseRibbonElement* GetPressed() override;
    void GetElementsByID(UINT findId, CLxRibbonElementArray& found) override;
    void GetVisibleElements(CLxRibbonElementArray& found) override;
    void GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found) override;
    BOOL AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit, BOOL descriptionOnly,
                            BOOL allWords) override;
    void AddKeyTips(CArray<CLxRibbonKeyTip*, CLxRibbonKeyTip*>& tips) override;
    void OnAfterCreateWnd() override;
    void OnAfterChangeRect(CDC* pDC) override;
    CLxBaseRibbonElement* GetFirstTabStop() override;
    CLxBaseRibbonElement* GetLastTabStop() override;
    void CollectCommandIDs(CList<UINT, UINT>& ids) override;
    void OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) override;
    void SetDefaultCommandMode() override;
    BOOL CanBeStretchedHorizontally() override;
    BOOL ReplaceElementByID(UINT findId, CLxBaseRibbonElement* element) override;
    BOOL IsFocusKeptOnClick() override;
    void OnSubItemsChanged() override;
    void MarkAsCustom() override;

    BOOL paleDisabledImages = FALSE;
    BOOL lockedWithBar = FALSE;

protected:
    CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*> elements;
    CLxToolBarImages images;
    CLxToolBarImages hotImages;
    CLxToolBarImages disabledImages;

    void MakePaleDisabledImages(BOOL option);
    // Whether the group sits directly in a panel (not the quick access toolbar, a status bar or a menu).
    BOOL InPanel() { return !IsQuickAccessToolbar() && !onStatusBar && parentMenuBar == nullptr; }
};

class CLxRibbonPanel;

struct RibbonCustomPanel {
    int id = 0;
    CString name;
};

struct RibbonCustomCategory {
    int id = 0;
    CString name;
    CArray<RibbonCustomPanel*, RibbonCustomPanel*> panels;
};

// The user's customisation of the ribbon: hidden, renamed and user-made categories and panels, and panel order.
class RibbonCustomState {
public:
    RibbonCustomState() = default;
    // Deletes the user-made category and panel records it holds.
    ~RibbonCustomState();
    RibbonCustomState(const RibbonCustomState&) = delete;
    RibbonCustomState& operator=(const RibbonCustomState&) = delete;

    // Panel id (high 16 bits) and category id (low 16 bits); -1 when the panel takes no part.
    static int GetPanelKey(CLxRibbonPanel* panel);
    BOOL IsCategoryHidden(CLxRibbonCategory* category) const;
    BOOL IsPanelHidden(CLxRibbonPanel* panel) const;
    BOOL GetCategoryName(CLxRibbonCategory* category, CString& name) const;
    BOOL GetPanelName(CLxRibbonPanel* panel, CString& name) const;
    int GetPanelOrder(CLxRibbonPanel* panel) const;
    // The panels in the user's order (writing a fresh order when one of them has none).
    void ArrangePanels(const CArray<CLxRibbonPanel*, CLxRibbonPanel*>& panels,
                       CArray<CLxRibbonPanel*, CLxRibbonPanel*>& arranged);
    RibbonCustomCategory* FindCustomCategory(int categoryId) const;
    RibbonCustomPanel* FindCustomPanel(CLxRibbonPanel* panel) const;
    RibbonCustomPanel* FindPanelOfCustomCategory(int categoryId, int panelId) const;
    RibbonCustomPanel* FindCustomPanelById(int panelId) const;

    CArray<UINT, UINT> hiddenCategories;
    CMap<UINT, UINT, CString, LPCTSTR> categoryNames;
    CArray<RibbonCustomCategory*, RibbonCustomCategory*> customCategories;
    CArray<UINT, UINT> hiddenPanels;
    CMap<UINT, UINT, int, int> panelOrder;
    CMap<UINT, UINT, CString, LPCTSTR> panelNames;
    CMap<UINT, UINT, RibbonCustomPanel*, RibbonCustomPanel*> customPanels;
};
