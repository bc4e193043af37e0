// CLxComboBox: the library's combo box, with its frame and drop button drawn by the look, a prompt and item images.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/Edit.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/foundation/ToolBarImages.h"

class CLxComboBox;

// Image index (-1: none) and indent in pixels of one combo box item.
struct CLxComboBoxItemData
{
    int image = -1;
    int indent = 0;
};

// The combo box's own drop-down list, drawn through its combo box.
class CLxDropDownListBox : public TLxInternalScrollBarWrapperWnd<CListBox> {
    DECLARE_DYNAMIC(CLxDropDownListBox)
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    CLxComboBox* comboBox = nullptr;

protected:
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};

class CLxComboBox : public CLxLookModeWnd<CComboBox> {
    DECLARE_DYNAMIC(CLxComboBox)
public:
    CLxComboBox();
    ~CLxComboBox() override;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    virtual BOOL IsDrawnByVisualManager() const;
    // The height of one item; a pixel less on a toolbar.
    virtual int GetItemHeight() const;
    BOOL IsOnToolBar() const;
    virtual void OnDraw(CDC* dc, BOOL promptOnly);
    virtual COLORREF OnFillItemBackground(CDC* dc, int index, CRect rect, BOOL focused, BOOL selected);
    // The first item beginning with the text: selects it, copies its text and returns its index; negative when none.
    virtual int FindItemByPrefix(const CString& text, CString& result);
    virtual void UpdateItemHeight();

    void SetPrompt(LPCTSTR text, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    void SetOverlayText(LPCTSTR text, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    // Images for the items: an image list (not owned) or a strip; the items' height grows to fit them.
    void SetImageList(HIMAGELIST list, int margin = 0);
    void SetItemImage(int index, int image);
    void SetItemIndent(int index, int indent);
    int GetItemImage(int index) const;
    int GetItemIndent(int index) const;
    void EnableAutoCompletion(BOOL enable = TRUE);

    CLxEdit& EditPart() { return edit; }
    CLxDropDownListBox& DropList() { return dropList; }

    BOOL droppedDown = FALSE;
    BOOL hot = FALSE;
    CRect dropButtonRect;

protected:
    void PreSubclassWindow() override;
    // The edit part and the drop-down list follow the switches.
    void OnVisualManagerModeSet() override;
    void OnGlassSet() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SubclassEditPart();
    void SubclassDropList();
    void AfterAttach();
    void RecalcItemHeight();
    void RedrawAll();
    BOOL HasText() const;
    BOOL PromptOnly() const;
    void SyncEditPrompt();
    void ReleaseHot();
    CLxComboBoxItemData* Record(int index, BOOL create);
    void DrawPromptText(CDC* dc, CRect client);
    BOOL DrawOwnText(CDC* dc, CRect client, int margin);
    // One line of text in the selection field, in the window's font (else the GUI font).
    void DrawFieldText(CDC* dc, const CString& text, const CRect& rect, COLORREF color);
    void DrawFrame(CDC* dc, CRect client, int margin, BOOL textDrawn, COLORREF background);
    void PrintSelectionField(CDC* dc);

    afx_msg void OnNcPaint();
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnKillFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnEditUpdate();
    afx_msg BOOL OnSelChange();
    afx_msg BOOL OnCloseUp();
    afx_msg BOOL OnDropDown();
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CLxEdit edit;
    CLxDropDownListBox dropList;
    BOOL captured = FALSE;
    CString promptText;
    COLORREF promptColor = (COLORREF)-1;
    CString overlayText;
    COLORREF overlayColor = (COLORREF)-1;
    BOOL printingSelf = FALSE;
    BOOL autoCompletion = FALSE;
    int itemHeight = -1;
    HIMAGELIST imageList = nullptr;
    CLxToolBarImages images;
    CSize imageSize{0, 0};
    int imageMargin = 0;
    CArray<CLxComboBoxItemData*, CLxComboBoxItemData*> itemData;
};
