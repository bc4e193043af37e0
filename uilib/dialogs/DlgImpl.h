// CLxDlgImpl: the library behaviour shared by dialogs, property pages, sheets and dialog bars; CLxControlInfoTip.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/dialogs/FrameCaptionButton.h"

class CLxControlsLayout;
class CLxShadowManager;
class CLxFrameCaptionButton;
class CLxPopupMenu;
class CToolTipCtrl;

// Registered messages of the dialog implementation (the mode messages its children handle live with the
// library base window and the controls).
extern const UINT LXM_ONCLICKINFOTIP;
extern const UINT LXM_ONDRAWCUSTOMINFOTIP;
extern const UINT LXM_ONAFTERUPDATECAPTION;

// One info tip: a marker beside a control that shows a tooltip and may be clicked.
struct CLxControlInfoTip
{
    CLxControlInfoTip() = default;
    // A text holding a line feed splits into the text and the description.
    CLxControlInfoTip(HWND control, LPCTSTR text, UINT verticalAlign, int image, BOOL clickable, CPoint offset);

    HWND control = nullptr;
    CString text;
    CString description;
    UINT verticalAlign = 0; // 4 centred, 8 bottom, else top
    CRect markerRect;
    int image = 0;          // 999: the owner draws the marker
    BOOL clickable = FALSE;
    CPoint offset;
};

class CLxDlgImpl : public CLxCaptionButtonTracker {
public:
    // The control kinds visual-manager mode takes over.
    enum DIRUControlClass { Button, GroupBox, ProgressBar, Slider, Edit, ComboBox, ScrollBar, Spin, Static };

    explicit CLxDlgImpl(CWnd& host);
    virtual ~CLxDlgImpl();
    CLxDlgImpl(const CLxDlgImpl&) = delete;
    CLxDlgImpl& operator=(const CLxDlgImpl&) = delete;

    // Visual-manager mode, colours, glass, background (dialog implementation object).
    void EnableVisualManagerMode(BOOL enable, BOOL frameMode = FALSE, const CList<UINT, UINT>* excluded = nullptr);
    CWnd* CreateLibraryControl(DIRUControlClass kind);
    // The kind for a window class and style; -1 when the class is not taken over.
    static int ControlClassOf(LPCTSTR className, DWORD style);
    HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    void EnableBackstageMode();
    BOOL EnableAero(const MARGINS& margins);
    BOOL HasAeroMargins() const;
    void OnDWMCompositionChanged();
    void ClearAeroAreas(CDC* dc);
    void DrawBackgroundImage(CDC* dc, const CRect& rect);
    void DrawResizeBox(CDC* dc);
    BOOL EnableLayout(BOOL enable = TRUE, CRuntimeClass* layoutClass = nullptr, BOOL showGrip = TRUE);
    int OnCreate();
    void AdjustControlsLayout();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void EnableDragClientArea(BOOL enable = TRUE) { m_dragClientArea = enable; }
    void OnDestroy();

    // Popup menus, keyboard, tooltips and info tips.
    void SetActiveMenu(CLxPopupMenu* menu);
    BOOL ProcessMouseClick(POINT screenPoint);
    BOOL ProcessMouseMove(POINT screenPoint);
    BOOL PreTranslateMessage(MSG* msg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void UpdateToolTips();
    void UpdateToolTipRect();
    BOOL OnNeedToolTipText(NMHDR* header, LRESULT* result);
    void GetControlInfoTipRect(CWnd* control, CRect& rect, UINT verticalAlign, CPoint offset) const;
    void DrawControlInfoTips(CDC* dc);
    HWND HitTestInfoTip(CPoint clientPoint, CString& text, CString& description, BOOL& clickable) const;
    BOOL OnClickInfoTip(CPoint clientPoint);
    BOOL OnSetCursor();
    // Registers an info tip for a control id; it is bound to the control when the tooltips are rebuilt.
    void AddControlInfoTip(UINT id, LPCTSTR text, UINT verticalAlign = 4, int image = 0, BOOL clickable = FALSE,
                           CPoint offset = CPoint());
    BOOL HasInfoTips() const { return !m_infoTipsByWindow.IsEmpty() || !m_infoTipsById.IsEmpty(); }

    // Frame, caption, shadows and placement.
    BOOL IsOwnerDrawCaption() const;
    int GetCaptionHeight() const;
    CRect GetCaptionRect() const;
    void OnChangeVisualManager();
    void OnWindowPosChanged(WINDOWPOS* pos);
    // After the host was resized: an owner-drawn frame takes its region for the new window size.
    void UpdateFrameRegionForSize();
    void UpdateCaption();
    void UpdateCaptionButtons();
    BOOL OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnNcPaint();
    UINT OnNcHitTest(CPoint screenPoint);
    void OnNcMouseMove(UINT hitTest, CPoint screenPoint);
    void OnMouseMove(CPoint clientPoint);
    void OnLButtonDown(CPoint clientPoint);
    void OnLButtonUp(CPoint clientPoint);
    void OnTrackCaptionButtons(CPoint screenPoint);
    void RedrawCaptionButton(CLxFrameCaptionButton* button);
    CLxFrameCaptionButton* FindSysButton(UINT hitCode) const;
    CLxFrameCaptionButton* FindTrackedButton(UINT hitCode) const override { return FindSysButton(hitCode); }
    void RedrawTrackedButton(CLxCaptionButton* button) override
    {
        RedrawCaptionButton(static_cast<CLxFrameCaptionButton*>(button));
    }
    void OnNcActivate(BOOL& active);
    void OnActivate(UINT state, CWnd* other);
    void UpdateShadowState(BOOL active);
    void OnSysCommand(UINT command);
    BOOL GetPlacementKey(LPCTSTR sectionPath, CString& key) const;
    BOOL LoadPlacement(LPCTSTR sectionPath = nullptr);
    BOOL SavePlacement(LPCTSTR sectionPath = nullptr);
    BOOL SetPlacement(WINDOWPLACEMENT& placement);
    void EnablePlacementSaving(BOOL enable, LPCTSTR key = nullptr);

    // The dialog whose implementation owns the active popup menu's mouse hook, and the hook itself.
    static CLxDlgImpl* HookOwner();
    static BOOL IsMouseHookInstalled();

    // Control kinds whose objects come from another runtime class (empty unless filled).
    static CMap<DIRUControlClass, DIRUControlClass, CRuntimeClass*, CRuntimeClass*>& ControlClassMap();

    CWnd& m_host;
    BOOL m_shadowsDisabled = FALSE;
    BOOL m_visualManagerMode = FALSE;
    BOOL m_frameMode = FALSE;
    CArray<CWnd*, CWnd*> m_createdControls;
    MARGINS m_aeroMargins = {};
    BOOL m_transparentStatics = TRUE;
    CObList m_captionButtons;
    CRect m_captionRedrawRect;
    BOOL m_regionUpdating = FALSE;
    BOOL m_windowRegionSet = FALSE;
    BOOL m_hadBorder = FALSE;
    BOOL m_hasCaption = TRUE;
    BOOL m_backstageWhite = FALSE;
    BOOL m_dragClientArea = FALSE;
    CToolTipCtrl* m_toolTip = nullptr;
    CList<UINT, UINT> m_excludedIds;
    CStringList m_excludedClasses;
    CMap<UINT, UINT, CLxControlInfoTip, const CLxControlInfoTip&> m_infoTipsById;
    CMap<HWND, HWND, CLxControlInfoTip, const CLxControlInfoTip&> m_infoTipsByWindow;
    HWND m_hotInfoTip = nullptr;
    CLxToolBarImages m_infoTipImages;
    CLxControlsLayout* m_layout = nullptr;
    MINMAXINFO m_trackInfo = {};
    CRect m_sizeGripRect;
    BOOL m_showSizeGrip = FALSE;
    BOOL m_backstageMode = FALSE;
    BOOL m_savePlacement = FALSE;
    BOOL m_placementRestored = FALSE;
    CString m_placementKey;
    CLxToolBarImages m_backgroundImage;
    int m_backgroundPlacement = 0;
    CLxShadowManager* m_shadowManager = nullptr;
    // The host's WF_STAYACTIVE flag: drawn active while an owned floating window has the focus.
    BOOL IsStayActive() const { return (m_host.GetWndFlags() & CWnd::WF_STAYACTIVE) != 0; }
    void SetStayActive(BOOL stay) { m_host.ModifyWndFlags(CWnd::WF_STAYACTIVE, stay ? CWnd::WF_STAYACTIVE : 0); }

private:
    static void ForgetHookOwner(CLxDlgImpl* impl);
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    BOOL IsExcludedId(const CList<UINT, UINT>& ids, UINT id) const;
    BOOL IsExcludedClass(const CString& className) const;
    CRect AeroBand(const CRect& client, int side) const;
    void RedrawHost();
    void DestroyCreatedControls();
    void ApplyShadowLook();
    void RestoreSystemFrame(const CRect& windowRect, BOOL maximized);
    void ApplyOwnerDrawnFrame(BOOL maximized);
    void RedrawFrame();
    BOOL ProcessOutsideClick(CLxPopupMenu* menu, POINT screenPoint);
    BOOL ProcessSysMenuClick(MSG* msg);
    BOOL ProcessKeyDown(MSG* msg);
    BOOL ProcessMouseWheel(MSG* msg);
    BOOL LoadInfoTipImages();
    HWND HitTestInfoTipAtCursor(CString& text, CString& description, BOOL& clickable) const;
    CPoint ToWindowPoint(CPoint screenPoint) const;
    BOOL PlacementTarget(LPCTSTR sectionPath, CString& key, WINDOWPLACEMENT& placement) const;
    BOOL ReadPlacement(const CString& key, WINDOWPLACEMENT& placement);
};
