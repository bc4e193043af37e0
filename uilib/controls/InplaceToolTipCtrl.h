// CLxInplaceToolTipCtrl: a borderless popup that shows a cut text in full exactly over its item.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxInplaceToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CLxInplaceToolTipCtrl)
public:
    CLxInplaceToolTipCtrl() = default;
    ~CLxInplaceToolTipCtrl() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Creates the hidden popup; every mouse action over it goes to the owner.
    virtual BOOL Create(CWnd* ownerWindow);

    // Shows the text over the item's screen rectangle; nothing when both are the ones shown.
    void Track(CRect rect, const CString& newText);
    void Hide();
    // Forgets the text and rectangle and hides the tip.
    void Deactivate();

    const CString& GetText() const { return text; }
    const CRect& GetItemRect() const { return itemRect; }
    void SetTextMargin(int margin) { textMargin = margin; }
    void SetMultiLine(BOOL multi) { multiLine = multi; }

protected:
    BOOL IsSingleLine() const { return !multiLine && text.Find(L'\n') < 0; }
    HFONT CurrentFont() const;
    CSize MeasureTip(const CRect& rect);
    static void FitOnMonitor(CRect& window);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnMouseWheelMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString text;
    CRect itemRect;
    int textMargin = 10;
    HFONT font = nullptr;   // not owned
    CWnd* owner = nullptr;
    BOOL multiLine = FALSE;
};
