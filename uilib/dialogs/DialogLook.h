// CLxDialogLook: the drawing and frame services of the current visual manager that dialogs use.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// One process-wide object; the default forwards to the current visual manager. A different object
// can be installed (the previous one is returned; the caller keeps ownership of both).
class CLxDialogLook
{
public:
    CLxDialogLook() = default;
    virtual ~CLxDialogLook() = default;
    CLxDialogLook(const CLxDialogLook&) = delete;
    CLxDialogLook& operator=(const CLxDialogLook&) = delete;

    static CLxDialogLook& Get();
    static CLxDialogLook* Install(CLxDialogLook* look);

    virtual COLORREF GetDialogTextColor(CWnd* dialog);
    virtual HBRUSH GetDialogBackgroundBrush(CWnd* dialog);
    virtual BOOL IsDarkLook();
    virtual BOOL FillDialogBackground(CDC* dc, CWnd* dialog, const CRect& rect);
    virtual void DrawDialogSizeGrip(CDC* dc, CWnd* dialog, const CRect& rect);
    virtual void FillDialogGradientBackground(CDC* dc, CWnd* dialog, const CRect& rect);
    virtual void FillPageBackground(CDC* dc, CWnd* window, const CRect& rect);
    virtual void FillRibbonBackground(CDC* dc, const CRect& rect);
    virtual BOOL IsBackstageBackgroundWhite();
    virtual BOOL IsBackstageWatermarkShown();
    // current: the current visual manager draws; otherwise the base look's own marker.
    virtual void DrawControlInfoTip(CDC* dc, const CRect& rect, CWnd* control, BOOL current);

    virtual BOOL IsOwnerDrawnFrame();
    virtual BOOL IsOwnerDrawnFrameBorder();
    virtual BOOL AreFrameShadowsEnabled();
    virtual BOOL IsDwmCompositionEnabled();
    // buttons: the CLxFrameCaptionButton objects of the window.
    virtual BOOL DrawFrameNonClient(CWnd* window, CObList& buttons, const CRect& redrawRect);
    // The same into a DC of the whole window (already clipped as the caller wants).
    BOOL DrawFrameNonClient(CDC* dc, CWnd* window, CObList& buttons);
    virtual BOOL OnFrameNcActivate(CWnd* window, BOOL active);
    virtual void OnFrameActivateApp(CWnd* window, BOOL active);
    virtual BOOL UpdateFrameRegion(CWnd* window, int width, int height);
    virtual CSize GetFrameCaptionButtonSize(BOOL small);
    // The visual manager's placing of the caption buttons; FALSE: the window places them itself.
    virtual BOOL DrawFrameCaptionButton(CWnd* window, CObList& buttons, const CRect& caption);
    virtual void RefreshColors();

    // The registered message that announces a change of look to library windows.
    static UINT ChangeVisualManagerMessage();
};
