// CCustomizeButton: the chevron button at the end of a tool bar, holding the buttons that did not fit.
#pragma once
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxPopupMenuBar;

class CCustomizeButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton();
    CCustomizeButton(int customizeId, LPCTSTR text);
    ~CCustomizeButton() override;

    void CopyFrom(const CLxToolbarButton& source) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL IsCustomizable() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL AllowsEmptyMenu() const override { return TRUE; }
    // The popup of hidden buttons and customisation entries, filled before it shows.
    CLxPopupMenu* CreatePopupMenu() override;
    // Runs the hidden button that the chosen item of this button's popup stands for; FALSE when the item is
    // not one of them.
    virtual BOOL IsInHiddenList(CLxPopupMenuBar* menuBar, CLxToolbarButton* item);

    int GetCustomizeId() const { return m_customizeId; }
    const CString& GetCustomizeText() const { return m_customizeText; }
    void SetCustomize(int id, LPCTSTR text);
    CLxToolBar* GetParentToolBar() const { return m_parentBar; }
    BOOL IsNothingToShow() const { return m_nothingToShow; }
    void SetNothingToShow(BOOL on) { m_nothingToShow = on; }
    // The bar's buttons that did not fit, in bar order (not owned).
    CObList& GetHiddenButtons() { return m_hiddenButtons; }
    BOOL HasHiddenButtons() const { return !m_hiddenButtons.IsEmpty(); }
    CSize GetExtraSize() const { return m_extraSizeOfBar; }
    // The looks may paint the button as a strip to the bar's edge: its switch is on and no rebar holds the bar.
    BOOL IsStripShown() const { return m_extraSizeSwitch && !m_inRebar; }
    void SetExtraSizeSwitch(BOOL on) { m_extraSizeSwitch = on; }
    // The popup opens right-aligned to the button (not for right-to-left bars).
    void SetRightAlign(BOOL on) { m_rightAlign = on; }
    // Cleared by a look that drew the glyphs with the button's background.
    void SetDrawGlyphs(BOOL on) { m_drawGlyphs = on; }
    void SetExtraSize(CSize size) { m_extraSizeOfBar = size; }
    // A new "&Add or Remove Buttons" item (owned by the caller): a sub-menu per tool bar of the parent bar's
    // row (or the parent bar alone), then the customise command.
    CLxToolbarMenuButton* NewAddRemoveItem() const;

private:
    void DrawGlyph(CDC* pDC, CRect area, int glyph, int variant, CSize glyphSize, BOOL shifted);
    void AddHiddenItems(CLxPopupMenuBar& bar);
    void AddCustomizeItems(CLxPopupMenuBar& bar, BOOL separator);

    int m_customizeId = 0;
    CString m_customizeText;
    CLxToolBar* m_parentBar = nullptr;
    BOOL m_nothingToShow = FALSE;
    BOOL m_drawGlyphs = TRUE;
    CSize m_extraSizeOfBar{0, 0};
    BOOL m_extraSizeSwitch = TRUE;
    BOOL m_inRebar = FALSE;
    BOOL m_rightAlign = TRUE;
    CObList m_hiddenButtons{10};
};
