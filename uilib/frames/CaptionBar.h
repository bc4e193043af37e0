// CLxCaptionBar: a full-width bar of a frame with an icon or image, a message text with links and bold parts,
// an optional command button and, in message-bar mode, a close button.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/foundation/ToolBarImages.h"

#include <map>

// Sent to the bar's owner when a link of the text is clicked: wParam the link's ordinal, lParam the bar.
extern const UINT LXM_ON_CLICK_CAPTIONBAR_HYPERLINK;

class CLxCaptionBar : public CLxControlBar {
    DECLARE_DYNCREATE(CLxCaptionBar)
public:
    // Part kinds of the message text.
    enum PartKind { PartPlain = 0, PartLink = 1, PartBold = 2 };
    // Markers in a message text: each 0x08 opens or closes a link, each 0x07 a bold part.
    static constexpr TCHAR kLinkMarker = 0x08;
    static constexpr TCHAR kBoldMarker = 0x07;
    // Element codes of the accessible children.
    enum Element { ElementButton = 1, ElementClose = 2, ElementFirstLink = 3 };

    CLxCaptionBar();
    ~CLxCaptionBar() override;

    // Creates the bar as a child of the frame, docked at the top (or bottom) of its rows.
    BOOL Create(CWnd* parent, UINT id, BOOL top = TRUE);

    // Options; each lays the bar out again when it has a window.
    void SetText(const CString& message, int alignment = 1);
    void SetButton(const CString& label, UINT command, int alignment = 1, BOOL dropDown = TRUE);
    void EnableButton(BOOL enable);
    void SetButtonToolTip(const CString& tip, const CString& description = CString());
    void SetIcon(HICON newIcon, int alignment = 1);
    void SetImageToolTip(const CString& tip, const CString& description = CString());
    void SetMessageBarMode(BOOL on);

    virtual void DrawBackground(CDC* pDC, CRect rect);
    virtual void DrawBorder(CDC* pDC, CRect rect);
    virtual void DrawText(CDC* pDC, CRect rect, const CString& message);
    virtual void DrawImage(CDC* pDC, CRect rect);
    virtual void DrawButton(CDC* pDC, CRect rect, const CString& label, BOOL enabled);
    virtual CSize MeasureText(CDC* pDC, const CString& message);
    // TRUE: the bar hides itself after its close button was used.
    virtual BOOL OnClickCloseButton() { return TRUE; }

    BOOL IsMovable() const override { return FALSE; }
    BOOL ShowPaneMenu(CPoint) override { return FALSE; }
    void AdjustLayout() override;
    void RecalcPlacement() override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    void PaintNonClientArea(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    BOOL SetAccDataForChild(long childId) override;

    COLORREF textColor = (COLORREF)-1;
    COLORREF backgroundColor = (COLORREF)-1;
    COLORREF borderColor = (COLORREF)-1;
    std::map<int, int> childIdMap;
    BOOL messageBarMode = FALSE;
    CToolTipCtrl* toolTip = nullptr;
    HICON icon = nullptr;
    CLxToolBarImages image;
    BOOL stretchImage = FALSE;
    int imageAlignment = 1;
    CRect imageRect;
    CString imageToolTip;
    CString imageDescription;
    BOOL useLargeFont = FALSE;
    HFONT font = nullptr;
    CString text;
    CStringArray textParts;
    CArray<int, int> textPartKinds;
    CArray<CRect, CRect> linkRects;
    int textAlignment = 1;
    CRect textRect;
    CRect textDrawRect;
    BOOL textTruncated = FALSE;
    int hotLink = -1;
    int pressedLink = -1;
    CString buttonText;
    CString buttonToolTip;
    CString buttonDescription;
    UINT buttonCommand = 0;
    int buttonAlignment = 1;
    CRect buttonRect;
    BOOL buttonPressed = FALSE;
    BOOL buttonHot = FALSE;
    BOOL trackingMouse = FALSE;
    BOOL buttonEnabled = TRUE;
    BOOL buttonDropDown = TRUE;
    int borderSize;
    int margin;
    int elementSpacing;
    int fixedHeight = -1;
    int barHeight = 0;
    BOOL flatBorder = FALSE;
    BOOL closePressed = FALSE;
    BOOL closeHot = FALSE;
    CRect closeRect;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSysColorChange() {}
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    HFONT BarFont() const;
    void SplitText();
    int LinkAt(CPoint point) const;
    void CreateToolTips();
    void UpdateToolRects();
    void RepaintRect(const CRect& rect);
    void SendButtonCommand();
    void SendLinkClick(int link);
    void CloseFromButton();
    void ComputeHeight(CDC& dc);
    // The layout's element placements; FALSE when an alignment value stopped the layout.
    BOOL PlaceElements(CDC& dc, CRect r);
    void CutRect(CRect& r, const CRect& o, BOOL otherOnRight) const;
    static void ClampRect(CRect& r, const CRect& bounds, int k, BOOL keepWidth);
    CString LinkText(int ordinal) const;
    CString WithoutMarkers() const;
    // The element code of an accessible child id (after get_accChildCount), 0 when none.
    int ElementOfChild(long childId) const;
};
