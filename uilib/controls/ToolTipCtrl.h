// CLxToolTipCtrl (the library's owner-drawn tooltip) and the tooltip functions every library window uses.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/TooltipSettings.h"

class CLxToolBar;
class CLxToolBarImages;
class CLxToolbarButton;
class CLxBaseRibbonElement;

// Per-kind tooltip choice of an application; none is installed in this system (the pointer stays null).
class ToolTipManager
{
public:
    static const int kindCount = 14;

    // The kind's tooltip object in the slot: a plain CToolTipCtrl, or one of the kind's class; FALSE on failure.
    BOOL CreateToolTipObject(CToolTipCtrl*& slot, int kindIndex);
    // Sends LXM_UPDATETOOLTIPS (all kinds) to every listed owner that still exists.
    void UpdateAllToolTips();

    DIRU_TOOLTIP_SETTINGS settings[kindCount];
    CRuntimeClass* classes[kindCount] = {};
    CList<HWND, HWND> owners;

    static ToolTipManager* instance;
};

// Index of a kind (the bit's position), or -1 when the kind is not one of the 14 bit values.
int ToolTipKindIndex(UINT kind);
// Replaces the slot's control by a new tooltip window owned by owner; FALSE (slot as it was for a bad kind).
BOOL CreateToolTipCtrl(CToolTipCtrl*& slot, CWnd* owner, UINT kind);
// Destroys and deletes the slot's control; the slot becomes null.
void DeleteToolTipCtrl(CToolTipCtrl*& slot);
// Fills the text of a TOOLINFO returned from a tool hit test: a calloc'ed copy that the receiver frees with free().
void SetToolTipText(TOOLINFO* toolInfo, CToolTipCtrl* tooltip, UINT kind, const CString& text,
                    LPCTSTR description = nullptr);

class CLxToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CLxToolTipCtrl)
public:
    CLxToolTipCtrl();
    ~CLxToolTipCtrl() override;

    virtual void SetDescription(const CString& text);
    virtual CSize GetIconSize();
    virtual void OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor, COLORREF& borderColor);
    virtual CString GetLabel();
    virtual void OnDrawBorder(CDC* dc, CRect rect, COLORREF color);
    virtual BOOL OnDrawIcon(CDC* dc, CRect rect);
    virtual CSize OnDrawLabel(CDC* dc, CRect rect, BOOL measureOnly);
    virtual CSize OnDrawDescription(CDC* dc, CRect rect, BOOL measureOnly);
    virtual void OnDrawSeparator(CDC* dc, int x1, int x2, int y);
    virtual CSize OnDrawTitle(CDC* dc, CRect rect, BOOL measureOnly);

    void SetParams(const DIRU_TOOLTIP_SETTINGS* settings);
    const DIRU_TOOLTIP_SETTINGS& GetParams() const { return params; }
    void SetLocation(int x, int y) { location = CPoint(x, y); }
    void SetRibbonElement(CLxBaseRibbonElement* element, const CString& footer);
    // Every tip that still shows this element forgets it (the element is being destroyed).
    static void ForgetRibbonElement(const CLxBaseRibbonElement* element);
    int GetFixedWidth() const;
    void ApplyDelayTimes();
    // Looks up the toolbar button under the cursor and the strip of its image (none for a ribbon element's tip).
    void FindToolbarButton();

    // The layout of one tip: its size and whether the control moves it to its own position.
    CSize MeasureTip(CDC* dc, const CRect& client);
    // Paints the tip (background, border, image, label, description, footer) into a DC of its client size.
    void DrawContent(CDC& dc, const CRect& client);
    // Keeps a tip of this size at this place inside the work area; TRUE when it had to be moved. A tip without room
    // below goes above the cursor, or right above the bar window when one is given (a ribbon element's tip).
    static BOOL PlaceInWorkArea(CPoint& position, CSize size, CPoint cursor, const CRect& workArea, int cursorHeight,
                                BOOL moved, const CRect* barWindow = nullptr);

    CLxToolBar* ownerToolBar = nullptr;
    CLxToolBarImages* buttonImages = nullptr;
    CLxToolbarButton* toolbarButton = nullptr;
    CLxBaseRibbonElement* ribbonElement = nullptr;
    CString footerText;
    BOOL largeImage = FALSE;
    CString description;
    CSize iconSize{0, 0};
    CSize cornerSize{0, 0};
    CSize margin{0, 0};
    CPoint location{-1, -1};
    int fixedWidth = 0;
    int fixedWidthLarge = 0;
    BOOL resetDelays = FALSE;
    BOOL parentDrawsImage = FALSE;
    DIRU_TOOLTIP_SETTINGS params;

protected:
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnShow(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnPop(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

};
