// CLxListBox: the library's list box; owner-drawn lists draw images, icons, captions, pins and check boxes.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/controls/LookModeCtrl.h"
#include "uilib/foundation/ToolBarImages.h"

#include <vector>

// Sent to the owner when a pin is clicked: wParam the list's control id, lParam the item index.
extern const UINT LXM_ON_CLICK_LISTBOX_PIN;
extern const UINT LXM_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING;

class CLxListBox : public TLxInternalScrollBarWrapperWnd<CLxLookModeCtrl<CListBox>> {
    DECLARE_DYNAMIC(CLxListBox)
public:
    // What an owner-drawn list keeps per item (the item's system item data points to it).
    struct ItemRecord
    {
        int check = 0;
        DWORD_PTR userData = 0;
        CString description;
        BOOL pinned = FALSE;
        BOOL enabled = TRUE;
        int image = -1;
        HICON icon = nullptr;
        CString toolTip;
        CString toolTipDescription;
        COLORREF color = (COLORREF)-1;
        BOOL checkEnabled = TRUE;
    };

    CLxListBox();
    ~CLxListBox() override;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override {}
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    void DeleteItem(LPDELETEITEMSTRUCT deleteItem) override;

    BOOL IsOwnerDrawn() const { return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    ItemRecord* GetItemRecord(int index) const;
    ItemRecord* GetOrCreateItemRecord(int index);
    void SetItemImage(int index, int image);
    int GetItemImage(int index) const;
    void SetItemIcon(int index, HICON icon);
    HICON GetItemIcon(int index) const;
    void EnableItem(int index, BOOL enable = TRUE, BOOL redraw = TRUE);
    BOOL IsItemEnabled(int index) const;
    void SetItemPinned(int index, BOOL pinned = TRUE, BOOL redraw = TRUE);
    BOOL IsItemPinned(int index) const;
    void UnpinAllItems();
    // A tooltip for the item (description: a second line, or null); rebuilds the list's tooltips.
    void SetItemToolTip(int index, LPCTSTR text, LPCTSTR description = nullptr);
    LPCTSTR GetItemToolTip(int index) const;
    LPCTSTR GetItemToolTipDescription(int index) const;
    CToolTipCtrl* GetToolTipCtrl() const { return toolTip; }
    // The item's description lines, drawn under its bold name line while the list shows descriptions.
    void SetItemDescription(int index, LPCTSTR description);
    CString GetItemDescription(int index) const;
    // The item's colour mark; -1 for none.
    void SetItemColor(int index, COLORREF color);
    COLORREF GetItemColor(int index) const;
    // Items indented by a mark of the width (0: the default width), showing their colour marks.
    void EnableColorMarks(BOOL enable = TRUE, int width = 0);
    // A bold name line and this many description lines per item; the item height follows.
    void EnableDescriptions(BOOL enable = TRUE, int lines = 1);
    BOOL SetImageList(HIMAGELIST list, int verticalMargin = 0);
    // A group header; a null or empty text adds a separator.
    int AddCaption(LPCTSTR text);
    int AddSeparator() { return AddCaption(nullptr); }
    BOOL IsCaptionItem(int index) const;
    void EnablePins(BOOL enable = TRUE);
    // The item at the point (-1: none or a caption); onPin and onCheck tell where on the item it lies.
    int HitTest(CPoint point, BOOL* onPin = nullptr, BOOL* onCheck = nullptr);
    CRect GetCheckBoxRect(CRect itemRect) const;
    CSize GetImageSize(int index) const;

    // In backstage mode with page highlighting on; the Office 2010 look marks the selected item then.
    virtual BOOL IsBackstageHighlighting() const { return backstageMode && backstageHighlighting; }
    // TRUE in the backstage list of recent files.
    virtual BOOL IsRecentFilesList() const { return FALSE; }
    virtual int GetCheck(int index) const { return 0; }
    virtual BOOL IsCheckEnabled(int index) const { return TRUE; }
    // The colour marks' width while they are shown, else 0.
    virtual int GetItemIndent() const;
    virtual void OnClickPin(int index);
    virtual void OnClickItem(int index) {}
    virtual BOOL OnReturnKey() { return FALSE; }
    virtual int CalcItemHeight();
    virtual void OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor);
    virtual COLORREF OnFillItemHighlight(CDC* dc, int index, CRect rect, BOOL hot, BOOL selected, BOOL& focusDrawn);
    virtual void OnDrawItem(CDC* dc, CRect rect, int index);
    // Draws the item's text; with LBS_USETABSTOPS the tabs are expanded from textLeft. Answers the text's height.
    virtual int OnDrawItemText(CDC* dc, int textLeft, CRect rect, int index, const CString& text, UINT format);
    virtual int DrawTextInRect(CDC* dc, CRect rect, int index, const CString& text, UINT format);
    virtual void OnFillColorMark(CDC* dc, CRect rect, int index, COLORREF color);
    virtual COLORREF GetItemTextColor(int index);
    virtual void OnDraw(CDC* dc);

    BOOL hotTracking = TRUE;
    BOOL backstageHighlighting = FALSE;
    BOOL checkBoxes = FALSE;
    int hotItem = -1;
    int pressedItem = -1;
    BOOL hotPin = FALSE;
    BOOL hotCheck = FALSE;

    BOOL PreTranslateMessage(MSG* msg) override;
    // The library's bars replace the list's own in visual-manager mode when the list boxes' switch is on.
    BOOL IsInternalScrollBarEnabled() override;

protected:
    void RebuildToolTips();
    void PreSubclassWindow() override;
    void ApplyFixedHeight();
    void InvalidateItem(int index);
    int SkipCaptions(int from, BOOL forward) const;
    void DrawPin(CDC* dc, int index, CRect area, COLORREF defaultText);
    void DrawCheck(CDC* dc, CRect& rect, int index);
    void DrawImage(CDC* dc, CRect& rect, int index);
    BOOL HasImageSource() const { return imageList != nullptr || images.GetCount() > 0; }
    BOOL IsSelected(int index) const;
    BOOL HasDescriptionLines() const { return descriptions && descriptionLines > 0; }
    int ItemTextHeight() const;
    void DrawItemTextLines(CDC* dc, int textLeft, CRect rect, int index, const CString& text);
    int DrawCaption(CDC* dc, int textLeft, CRect rect, int index, const CString& text);
    // Where the tab positions of the item's text start, relative to the item's left edge.
    int TabOrigin(int index) const;
    BOOL IsFocusRectItem(int index, BOOL anySelected, BOOL highlightHot) const;

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnCancelMode();
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSelChange();
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintAfter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVScrollMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSizeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    int extraHeight = 0;
    BOOL descriptions = FALSE;
    BOOL colorMarks = FALSE;
    int markWidth = 0;
    int descriptionLines = 0;
    BOOL trackingLeave = FALSE;
    HIMAGELIST imageList = nullptr;
    // Item images for lists without an image list (a derived list fills it and sets the image size).
    CLxToolBarImages images;
    CSize imageSize{0, 0};
    int iconCount = 0;
    BOOL pins = FALSE;
    HFONT font = nullptr;
    int textHeight = -1;
    int lookExtraHeight = 0;
    BOOL addingCaption = FALSE;
    BOOL addingSeparator = FALSE;
    CList<int, int> captions;
    CToolTipCtrl* toolTip = nullptr;
    BOOL toolTipsStale = FALSE;
    int lastScrollPos = -1;
    // Tab positions in pixels for LBS_USETABSTOPS.
    std::vector<int> tabStops{32};
};
