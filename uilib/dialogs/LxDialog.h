// CLxDialog: the library's dialog base class (background, visual-manager styling, popup menus, placement).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/FrameworkDlg.h"
#include "uilib/controls/Button.h"
#include "uilib/dialogs/DlgImplHost.h"

// Named without their definitions because this header holds them by pointer; code that deletes
// them needs the full types.
class CLxLocalResource;
class CLxClosePopupDialogImpl;

// Base for dialogs whose styling, layout and menus are run by the m_impl of the template base. The
// dialog itself owns the close object and the resource scope and frees both in its destructor.
class CLxDialog : public CLxDlgImplHost<CDialog> {
    DECLARE_DYNAMIC(CLxDialog)
public:
    CLxDialog();
    explicit CLxDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CLxDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CLxDialog() override;

    // -1 removes the colour.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);
    // Placement 0 tile, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right; id 0 removes the image.
    BOOL SetBackgroundImage(UINT bitmapId, int placement = 1, BOOL repaint = TRUE);
    void EnableVisualManagerMode(BOOL enable = TRUE, BOOL frameMode = FALSE,
                                 const CList<UINT, UINT>* excludedIds = nullptr);
    BOOL IsVisualManagerStyle() const { return m_impl.m_visualManagerMode; }
    BOOL EnableLayout(BOOL enable = TRUE, CRuntimeClass* layoutClass = nullptr, BOOL showGrip = TRUE);
    // The layout made by EnableLayout, or null.
    CLxControlsLayout* GetLayout() const { return m_impl.m_layout; }
    void EnableDragClientArea(BOOL enable = TRUE) { m_impl.EnableDragClientArea(enable); }
    BOOL Expand(BOOL expand);
    // The close object is owned by the dialog from here on.
    void SetClosePopupDialog(CLxClosePopupDialogImpl* closeObject);

    virtual void AdjustControlsLayout();
    // Expand calls this before resizing, while m_expanded still has the old state.
    virtual void OnBeforeExpandCollapse() {}
    // Called after the controls, the button and the repaint are done, with m_expanded already
    // changed; an early return from Expand skips it.
    virtual void OnAfterExpandCollapse() {}
    // Changes a global setting and does nothing unless this dialog is the main window.
    virtual void SetLayoutRTL(BOOL rtl);
    // LoadPlacement calls this with the normal position in screen coordinates. Returning FALSE
    // leaves the placement marked as not restored, so a later load tries again.
    virtual BOOL ApplyWindowPlacement(WINDOWPLACEMENT& placement);
    virtual void OnDrawDecorationArea(CDC*, const CRect&) {}
    virtual int GetLeftBandWidth() { return 0; }
    virtual void OnDrawBackstageWatermark(CDC* dc, const CRect& rect);
    virtual void SetActivePopupMenu(CLxPopupMenu* menu);

    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr) override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CBrush m_backgroundBrush;
    BOOL m_wasMaximized = FALSE;
    // Must be set before Create or DoModal, which open the resource scope.
    BOOL m_usesLibraryResources = FALSE;
    CLxLocalResource* m_resourceScope = nullptr;
    CRect m_decorationArea;
    CLxToolBarImages* m_decorationImage = nullptr;
    CLxClosePopupDialogImpl* m_closeObject = nullptr;
    // TRUE makes the next OnOK or OnCancel skip the close object; attaching a new object resets
    // it.
    BOOL m_closeObjectNotified = FALSE;
    // A dialog starts out as expanded, so the first call with an effect is Expand(FALSE).
    BOOL m_expanded = TRUE;
    // Handles of the controls that Expand shows and hides; while the list is empty Expand returns
    // FALSE.
    CList<HWND, HWND> m_expandableControls;
    HWND m_expandButton = nullptr;
    // The library object of the expand button, when no other object has taken the button on.
    CLxButton m_expandButtonObject;
    // The height in pixels that Expand adds or removes; below 1, as at the start, Expand does
    // nothing.
    int m_expandHeight = -1;
    int m_expandAreaHeight = -1;
    // When the text for the new state is empty, Expand leaves the button's caption and size
    // unchanged.
    CString m_collapsedText;
    CString m_expandedText;
    BOOL m_drawExpandArea = TRUE;
    BOOL m_backstageWatermark = FALSE;
    BOOL m_cancelCaptureOnInit = FALSE;
    BOOL m_shadowsDisabled = FALSE;

protected:
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnStyleChanged(int type, LPSTYLESTRUCT style);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    afx_msg int OnSetText(LPCTSTR text);
    afx_msg LRESULT OnPowerBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDpiChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnThemeChanged();
    DECLARE_MESSAGE_MAP()

    BOOL IsMainWindow() const;
    CRect ExpandAreaBand() const;
    void FillBackground(CDC* dc, const CRect& client, const CRect& band);
    void PaintBackstage(CDC* dc, const CRect& client);
    void NotifyCloseObject(BOOL accepted);
    void DeleteResourceScope();
};
