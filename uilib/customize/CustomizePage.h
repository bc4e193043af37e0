// CLxCustomizePage: the Commands page of the customisation sheet, and CButtonsTextList, its commands list.
#pragma once
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/controls/ListBox.h"
#include "uilib/sheets/PropertyPage.h"

class CLxToolbarButton;

// A list of command buttons drawn as in customisation lists; a press on an item drags a copy of its button.
class CButtonsTextList : public TLxInternalScrollBarWrapperWnd<CListBox> {
public:
    void PreSubclassWindow() override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    // The library's scroll bar replaces the list's own when list boxes take it and built-in dialogs are styled.
    BOOL IsInternalScrollBarEnabled() override;
    // The last drag's effect (DROPEFFECT_NONE when none started).
    DWORD GetLastDragEffect() const { return m_lastEffect; }

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    CSize m_itemSize{0, 0};
    DWORD m_lastEffect = 0;
};

class CLxCustomizePage : public CLxPropertyPage {
    DECLARE_DYNAMIC(CLxCustomizePage)
public:
    CLxCustomizePage();
    ~CLxCustomizePage() override;

    void SetAllCategory(LPCTSTR name) { m_allCategory = name; }
    // The description line follows the button (null clears it).
    void SetDescription(const CLxToolbarButton* button);
    CListBox& GetCategoriesList() { return m_categories; }
    CButtonsTextList& GetCommandsList() { return m_commands; }
    const CString& GetDescription() const { return m_description; }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnSelchangeCategories();
    afx_msg void OnSelchangeCommands();
    DECLARE_MESSAGE_MAP()

private:
    CLxListBox m_categories;
    CButtonsTextList m_commands;
    CString m_description;
    CString m_allCategory;
};
