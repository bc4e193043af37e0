// CLxCustomizeMenuButton: an item of a toolbar's quick-customise menu that shows, hides or puts back one button.
#pragma once
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxToolBar;

class CLxCustomizeMenuButton : public CLxToolbarMenuButton {
    DECLARE_DYNCREATE(CLxCustomizeMenuButton)
public:
    CLxCustomizeMenuButton();
    CLxCustomizeMenuButton(UINT id, HMENU menu, int image, LPCTSTR text = nullptr, BOOL userImage = FALSE);

    // Binds the item to the button at the index of the current toolbar (or to the reset entry).
    void Init(int index, BOOL onBar, BOOL separatorAfter);

    void CopyFrom(const CLxToolbarButton& source) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    BOOL CanBeStored() const override { return FALSE; }
    // TRUE keeps the menu open.
    BOOL OnClickMenuItem() override;
    virtual void DrawCheckMark(CDC* pDC, const CRect& rect, BOOL highlighted);

    int GetIndex() const { return m_index; }
    BOOL IsChecked() const { return m_checked; }
    BOOL IsOnBar() const { return m_onBar; }
    BOOL IsEnabled() const { return m_enabled; }
    BOOL IsResetItem() const { return m_index == ResetIndex; }
    void SetSeparatorItem(BOOL on) { m_separator = on; }
    void SetRowToggle(BOOL on) { m_rowToggle = on; }

    // The index that binds the reset entry.
    static constexpr int ResetIndex = 17016;
    // The toolbar whose buttons the items stand for.
    static CLxToolBar* CurrentToolBar;
    // The command ids the menu lists already (values unused).
    static CMap<UINT, UINT, UINT, UINT> ListedCommands;

private:
    CLxToolbarButton* BarButton() const;
    // Puts the removed button back at the item's index; FALSE when there is nothing to insert.
    BOOL InsertIntoBar();
    void ToggleOnBar();
    void RefreshBar();

    int m_index = -1;
    BOOL m_checked = FALSE;
    BOOL m_separator = FALSE;
    BOOL m_onBar = FALSE;
    BOOL m_separatorAfter = FALSE;
    BOOL m_enabled = TRUE;
    BOOL m_rowToggle = FALSE;
};
