// CLxButton: the library's owner-drawn push button, check box, radio button and push-like toggle.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/LookModeCtrl.h"
#include "uilib/foundation/ToolBarImages.h"

class CLxButtonAccessible;

// windowsx.h macro that collides with the member name.
#undef SelectFont

// Horizontal placement of a button's text (and of a check box's focus frame).
enum ButtonAlignment { ButtonAlignLeft, ButtonAlignRight, ButtonAlignCenter };

class CLxButton : public CLxLookModeCtrl<CButton> {
    DECLARE_DYNCREATE(CLxButton)
public:
    CLxButton();
    ~CLxButton() override;

    // Tooltip kind of buttons (see the tooltip functions).
    static const UINT toolTipKind = 64;

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Accessibility answers: the role and state a standard button proxy gave, adjusted for the button's kind.
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role);
    virtual HRESULT get_accState(VARIANT child, VARIANT* state);

    // Drawing steps (the painting half of the class).
    virtual void ClearImages();
    virtual CSize SizeToContent(BOOL calcOnly = FALSE);
    virtual void DrawParentBackground(CDC* dc, CRect rect);
    virtual void DoDrawItem(CDC* dc, CRect rect, UINT state);
    virtual void OnFillBackground(CDC* dc, const CRect& rect);
    virtual void OnDrawBorder(CDC* dc, CRect& rect, UINT state);
    virtual void OnDrawFocusRect(CDC* dc, const CRect& rect);
    virtual void OnDraw(CDC* dc, const CRect& rect, UINT state);
    virtual void OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format, UINT state);
    // Selects `font` while it is still a font object, else the stock GUI font; returns the previous font.
    virtual HGDIOBJ SelectFont(CDC* dc);
    virtual void OnFontChanged() {}
    virtual int GetImageHorzMargin() const;
    virtual int GetImageVertMargin() const;

    void SetTooltip(LPCTSTR text, LPCTSTR description = nullptr);
    void SetHandCursor();
    void SetMouseCursor(HCURSOR newCursor) { cursor = newCursor; }
    void SetTextVisible(BOOL show = TRUE, BOOL redraw = TRUE);
    void SetAutoRepeatDelay(int milliseconds) { autoRepeatDelay = milliseconds; }
    // Whether the default-button frame is drawn; with checkFocus, not while another push button has the focus.
    BOOL IsDefaultDrawn(BOOL checkFocus = TRUE) const;
    CToolTipCtrl* GetToolTipCtrl() const { return toolTip; }

    // Images: resource ids (0: none), icons or bitmaps of the unchecked set.
    void SetImage(UINT normalId, UINT hotId = 0, UINT disabledId = 0, UINT pushedId = 0);
    void SetImage(HICON normal, BOOL autoDestroy = TRUE, HICON hot = nullptr, HICON disabled = nullptr,
                  BOOL alpha = FALSE, HICON pushed = nullptr);
    void SetImage(HBITMAP normal, BOOL autoDestroy = TRUE, HBITMAP hot = nullptr, BOOL greyTransparency = FALSE,
                  HBITMAP disabled = nullptr, HBITMAP pushed = nullptr);
    void SetMenuImage(int glyph, int variant = 0, int disabledGlyph = -1, int disabledVariant = 0);
    void ScaleImagesForDpi();

    // The box and gap of a check box whose font is `ratio` times the GUI font's height; TRUE when scaled.
    static BOOL ScaleBoxForFont(double ratio, CSize& box, int& gap);

    // Lets push buttons draw their face with the Windows theme; switched on once, never off.
    static BOOL useWindowsTheme;

    // Options (set directly, then redraw).
    int borderStyle = 0;
    ButtonAlignment alignment = ButtonAlignCenter;
    BOOL imageOnRight = FALSE;
    BOOL imageOnTop = FALSE;
    BOOL transparent = FALSE;
    BOOL drawFocus = TRUE;
    BOOL shadeChecked = TRUE;
    BOOL greyDisabled = TRUE;
    BOOL clickOnPress = FALSE;
    BOOL noWindowsTheme = FALSE;
    BOOL noPaleImages = FALSE;
    BOOL expandLook = FALSE;
    BOOL doubleClickAsClick = TRUE;
    BOOL clickPending = FALSE;
    // Interaction state.
    BOOL pushed = FALSE;
    BOOL armed = FALSE;
    BOOL hot = FALSE;
    BOOL captured = FALSE;
    BOOL mouseOver = FALSE;
    int checked = 0;
    BOOL indeterminate = FALSE;
    // Kind, from the style.
    BOOL isCheckBox = FALSE;
    BOOL isThreeState = FALSE;
    BOOL isRadio = FALSE;
    BOOL isAuto = FALSE;
    BOOL isDefault = FALSE;
    BOOL textOnLeft = FALSE;
    BOOL textVisible = TRUE;
    CString noteText;
    BOOL imagesScaled = FALSE;
    CSize imageSize{0, 0};
    CLxToolBarImages imgNormal;
    CLxToolBarImages imgHot;
    CLxToolBarImages imgDisabled;
    CLxToolBarImages imgPushed;
    CLxToolBarImages imgCheckedNormal;
    CLxToolBarImages imgCheckedHot;
    CLxToolBarImages imgCheckedDisabled;
    CLxToolBarImages imgCheckedPushed;
    BOOL autoTooltip = FALSE;
    BOOL autoTooltipPending = FALSE;
    int glyphId = -1;
    int glyphIdDisabled = -1;
    int glyphVariant = 0;
    int glyphVariantDisabled = 0;
    CToolTipCtrl* toolTip = nullptr;
    CString toolTipText;
    CString toolTipDescription;
    HCURSOR cursor = nullptr;
    CSize pressedOffset{2, 2};
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    COLORREF faceColor = (COLORREF)-1;
    BOOL faceTint = TRUE;
    COLORREF currentTextColor = (COLORREF)-1;
    HFONT font = nullptr;
    int autoRepeatDelay = 0;

protected:
    // Loaders of one set (checkedSet: the four checked strips); derived buttons load their checked images here.
    void LoadImagesFromIds(UINT normal, UINT hot, BOOL checkedSet, UINT disabled, UINT pushed);
    void LoadImagesFromBitmaps(HBITMAP normal, BOOL autoDestroy, HBITMAP hot, BOOL greyTransparency,
                               BOOL checkedSet, HBITMAP disabled, HBITMAP pushed);
    void LoadImagesFromIcons(HICON normal, BOOL autoDestroy, HICON hot, BOOL checkedSet, HICON disabled,
                             BOOL alpha, HICON pushed);

    void ParseButtonStyle(DWORD style);
    BOOL IsOtherPopupMenuOpen() const;
    BOOL IsPlainPushButton() const { return !isDefault && !isCheckBox && !isRadio; }
    BOOL DrawsBox() const { return (isCheckBox || isRadio) && (GetStyle() & BS_PUSHLIKE) == 0; }
    void SendClickCommand();
    void ToggleAutoCheck();
    void UncheckOtherRadios();
    BOOL SelectNextRadio(BOOL forward);
    void RedrawNow();
    void InvalidateAndUpdate();
    void ReleaseHeldCapture();
    void RefreshToolTipAfterClick();
    void DrawBoxPath(CDC* dc, CRect& rect);
    // Colours a face the look drew with faceColor (tinted or solid).
    void TintFace(CDC* dc, CRect face, UINT state);
    void DrawImage(CDC* dc, const CRect& area, BOOL disabled);
    // Splits the drawing rectangle: returns the image's rectangle (empty without image), narrows textArea.
    CRect LayoutImage(const CString& text, const CRect& rect, CRect& textArea) const;
    // The DrawText format of the caption; places multi-line text in textArea.
    UINT LayoutText(CDC* dc, const CString& text, CRect& textArea) const;
    COLORREF DefaultTextColor();
    CRect FocusRectForBox(CDC* dc, const CRect& rect);

    void ClearImageSet(BOOL checkedSet);
    HBITMAP LoadButtonBitmap(UINT id);
    // Strip `index` (0 normal, 1 hot, 2 disabled, 3 pushed) of one set.
    CLxToolBarImages& ImageStrip(BOOL checkedSet, int index);
    static double ImageScale();
    // Scales a strip just loaded when the button's images are DPI-scaled; imageSize follows the set's normal strip.
    void ScaleLoadedStrip(CLxToolBarImages& strip, double scale);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static void InitWindowsTheme();
    void ReleaseAccessible();

    CLxButtonAccessible* accessible = nullptr; // the client object handed to accessibility clients
    static BOOL windowsThemeInitialized;
};
