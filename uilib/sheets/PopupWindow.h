// CLxPopupWindow: the desktop alert (a top-most tool window hosting a CLxPopupDlg under a caption strip, that
// closes itself after a time) and CLxPopupWndButton, its caption buttons.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/Button.h"
#include "uilib/sheets/PopupDlg.h"

class CLxPopupWindow;
class CLxShadowWnd;

// Sent by a closing alert to its owner: wParam 0, lParam the alert.
extern const UINT LXM_ON_CLOSEPOPUPWINDOW;

class CLxPopupWndButton : public CLxButton {
    DECLARE_DYNAMIC(CLxPopupWndButton)
public:
    void OnFillBackground(CDC* dc, const CRect& rect) override;
    void OnDrawBorder(CDC* dc, CRect& rect, UINT state) override;
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;
    // The alert the button belongs to: set at creation, else its parent's parent or its parent.
    CLxPopupWindow* GetOwnerAlert();

    CLxPopupWindow* alert = nullptr;
    BOOL inCaption = FALSE;
    BOOL isClose = FALSE;
    BOOL isPin = FALSE;
};

class CLxPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CLxPopupWindow)
public:
    enum Timer : UINT_PTR { AutoCloseTimer = 1, AnimationTimer = 2, HoverTimer = 3 };
    // Positions: the bottom-right corner of the work area, or centred over the owner.
    static const CPoint kBottomRight;
    static const CPoint kCentered;

    CLxPopupWindow();
    ~CLxPopupWindow() override;

    virtual BOOL CreateWithParams(CWnd* owner, const AlertContentParams* params, HMENU optionsMenu, CPoint position,
                                  void* creatorData = nullptr);
    virtual BOOL CreateWithDialogClass(CWnd* owner, UINT templateId, HMENU optionsMenu, CPoint position,
                                       CRuntimeClass* dialogClass, void* creatorData = nullptr);
    virtual CSize GetTemplateSize();
    virtual BOOL OnBeforeShow(CPoint&) { return TRUE; }
    virtual void OnDraw(CDC* dc);
    virtual BOOL OnDrawButtonBorder(CDC* dc, CLxPopupWndButton* button, CRect rect, UINT state);
    virtual BOOL OnFillButton(CDC* dc, CLxPopupWndButton* button, CRect rect);
    virtual BOOL OnFillDialogBackground(CDC* dc, CWnd* dialog, CRect rect);
    virtual COLORREF GetTextColor(CLxPopupDlg* dialog, BOOL inCaption, BOOL buttonFlag);
    virtual COLORREF GetLinkTextColor(CLxPopupDlg* dialog, BOOL hover);
    virtual int GetCaptionHeight();
    virtual BOOL OnClickLinkButton(UINT) { return FALSE; }

    CRect GetCaptionRect();
    BOOL ProcessCommand(CWnd* control);
    void StartWindowMove();
    void StartAnimation(BOOL show);
    void DrawAnimation(CDC* dc);
    // Moves the anchor point so that the tail's tip lies at the anchor, tail distance away.
    void AdjustPosition(CPoint& position) const;
    // The tail's three points (base, tip, base) and the body's inset on each side.
    CRect GetTailPoints(POINT points[3], BOOL forDrawing) const;
    int UpdateWindowRegion();
    // The animation type in force (999 resolves to the system's menu animation).
    int ResolvedAnimationType() const;
    BOOL IsLayeredAlpha() const;
    CLxPopupDlg* GetDialog() const { return hostedDialog; }

    // Settings, changed before creation.
    BOOL customColors = FALSE;
    int tailPosition = 0;
    int tailSize;
    int tailDistance = 0;
    COLORREF backgroundColor = (COLORREF)-1;
    COLORREF textColor = (COLORREF)-1;
    COLORREF borderColor = (COLORREF)-1;
    COLORREF linkColor = (COLORREF)-1;
    COLORREF hoverLinkColor = (COLORREF)-1;
    COLORREF pressedButtonColor = (COLORREF)-1;
    BOOL showClose = TRUE;
    BOOL showPin = FALSE;
    int autoCloseTime = 3000;
    BOOL smallCaption = TRUE;
    BOOL smallCaptionGripper = TRUE;
    BOOL largeCaptionFont = FALSE;
    BYTE opacity = 255;
    int cornerRadius = 0;
    int animationType = 0;
    int animationSpeed = 30;
    BOOL shadow = FALSE;

    // State.
    CWnd* owner = nullptr;
    BOOL hot = FALSE;
    BOOL creating = FALSE;
    UINT dialogTemplate = 0;
    CLxPopupDlg* hostedDialog = nullptr;
    HMENU optionsMenu = nullptr;
    BOOL pinned = FALSE;
    CLxPopupWndButton closeButton;
    CLxPopupWndButton pinButton;
    CLxPopupWndButton optionsButton;
    int buttonOffset;
    int buttonGap;
    CPoint requestedPosition{-1, -1};
    BOOL dragging = FALSE;
    CPoint lastDragPoint{-1, -1};
    int glyphVariant = 0;
    BOOL animationDone = FALSE;
    CSize animatedSize;
    CSize finalSize;
    BOOL anchoredLeft = FALSE;
    BOOL anchoredTop = FALSE;
    int fadeProgress = 0;
    int fadeStep = 0;
    int horzStep = 0;
    int vertStep = 0;
    BOOL closing = FALSE;
    HBITMAP screenImage = nullptr;
    HBITMAP windowImage = nullptr;
    HBITMAP fadeImage = nullptr;
    DWORD* screenBits = nullptr;
    DWORD* windowBits = nullptr;
    DWORD* fadeBits = nullptr;
    CLxShadowWnd* shadowWnd = nullptr;
    BOOL shadowShown = FALSE;

    // The clock of the last animation step, shared by every alert.
    static long lastAnimationTick;

protected:
    BOOL Create(CPoint position, const AlertContentParams* params);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateHostedDialog(const AlertContentParams* params, CSize& content);
    CSize CaptionButtonSize() const;
    // The content size limited to the work area and widened for the caption buttons; sets the final size.
    CSize FitContent(CSize content, int captionArea, const CRect& work, BOOL& buttonsFit);
    void RoundDialogCorners(CSize content);
    void RestoreAfterShowing(HWND foreground, HWND focus);
    void CreateCaptionButtons(const CSize& content, BOOL fit, CSize buttonSize);
    CRect WorkAreaFor(CPoint position) const;
    // The work area of the given monitor; the system's work area when the monitor cannot be asked.
    static CRect WorkAreaOf(HMONITOR monitor);
    CPoint PlaceWindow(CPoint position, const CRect& work);
    void CreateShadow();
    void EndDrag();
    void ShowCaptionButtons(int command);
    void ApplyAlpha(BYTE alpha);
    void FinishAnimation();
    // FALSE when the step closed the alert (the object is gone).
    BOOL OnAnimationStep();
    void OnHoverPoll();
    BOOL HighContrast() const;
    BOOL Custom() const;
    void FillBackground(CDC* dc, const CRect& rect);
    COLORREF DrawCaption(CDC* dc, const CRect& caption, int tail);
    void DrawBorder(CDC* dc, const CRect& client, int tail);
    void DrawTitle(CDC* dc, const CRect& caption, COLORREF color);
    BOOL CreateAnimationImages(CDC* dc, CDC& memory);
    void ReleaseAnimationImages();
};
