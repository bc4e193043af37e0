// CLxStatic: a static text or icon control that paints itself in the library's styles.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/LookModeCtrl.h"

class CLxStatic : public CLxLookModeCtrl<CStatic> {
    DECLARE_DYNAMIC(CLxStatic)
public:
    CLxStatic();
    ~CLxStatic() override;

    virtual void OnDraw(CDC* dc);

    // Whether the static paints itself (styling or a custom colour on, and a text or icon type).
    BOOL IsSelfPainted() const;
    // Whether the look draws this static as a separator; horizontal gives its orientation.
    BOOL IsStyledSeparator(BOOL* horizontal = nullptr);
    // Whether the style is one of the text types (left, centre, right) or the icon type.
    static BOOL IsTextOrIconType(DWORD style);

    COLORREF textColor = (COLORREF)-1;
    HFONT font = nullptr;

protected:
    void RedrawInParent();
    void DrawIcon(CDC* dc, const CRect& client, DWORD style);
    void DrawTextContent(CDC* dc, const CRect& client, DWORD style);
    void DrawSeparator(CDC* dc, BOOL horizontal);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
