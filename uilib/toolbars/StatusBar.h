// CLxStatusBar and CLxStatusCmdUI: the frame's bottom bar of panes with texts, icons, animations and progress.
#pragma once
#include "uilib/docking/ControlBar.h"

#include <commctrl.h>

// Framework pane style bits.
constexpr UINT kStatusPaneNoBorders = 0x00000100;
constexpr UINT kStatusPanePopout = 0x00000200;
constexpr UINT kStatusPaneDisabled = 0x04000000;
constexpr UINT kStatusPaneStretch = 0x08000000;
// The bar style that shows a size grip, and the one that enables pane tooltips.
constexpr DWORD kStatusBarSizeGrip = 0x0100;
constexpr DWORD kStatusBarTooltips = 0x0010;

// One pane; a plain record kept in the control bar's layout buffer, released by the bar.
struct LxStatusBarPane {
    RECT rect;
    UINT id;    // command id (0: the message pane); also the id of the animation timer
    UINT style; // kStatusPane* bits
    int textWidth;
    COLORREF textColor; // -1: the look's default
    int iconWidth;
    int iconHeight;
    wchar_t* text;    // owned copy, null for none
    wchar_t* tooltip; // owned copy, null for none
    HIMAGELIST icons; // owned: one icon or the frames of an animation
    int frameCount;   // 0: no animation
    int currentFrame;
    long progressTotal; // 0: no progress bar
    long progressCurrent;
    COLORREF progressColor;    // -1: the highlight colour
    COLORREF progressEndColor; // -1: solid
    COLORREF progressTextColor;
    BOOL progressPercent;
};

class CLxStatusBar : public CLxControlBar {
    DECLARE_DYNAMIC(CLxStatusBar)
public:
    CLxStatusBar();
    ~CLxStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x8000, UINT id = 0xE801);
    // Panes for the ids, each non-zero id showing its string resource; FALSE when a string is missing.
    BOOL SetIndicators(const UINT* ids, int count);

    virtual BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    virtual BOOL GetExtendedArea(CRect&) const { return FALSE; }
    virtual void DrawPane(CDC* pDC, LxStatusBarPane* pane);
    virtual void OnPaneLayoutHook(int, const CRect&) {}

    int GetCount() const { return GetLayoutBufferCount(); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    CString GetPaneText(int index) const;
    // Sets the pane's text width (the space the layout reserves) and lays the bar out again.
    void SetPaneWidth(int index, int width);
    void SetPaneTextColor(int index, COLORREF color = (COLORREF)-1, BOOL update = TRUE);
    // The icon is copied; a null icon leaves the pane without icons.
    void SetPaneIcon(int index, HICON icon, BOOL update = TRUE, BOOL alpha = FALSE);
    // The list's images are copied; each elapse shows the next one. A null list stops the animation.
    void SetPaneAnimation(int index, HIMAGELIST list, UINT elapse = 300, BOOL update = TRUE, BOOL alpha = FALSE);
    // A progress bar over the pane from 0 to total (total 0 takes it away); colours -1 take the defaults.
    void EnablePaneProgressBar(int index, long total = 100, BOOL showPercent = FALSE, COLORREF color = (COLORREF)-1,
                               COLORREF endColor = (COLORREF)-1, COLORREF textColor = (COLORREF)-1);
    void SetPaneProgress(int index, long current, BOOL update = TRUE);
    long GetPaneProgress(int index) const;
    CString GetTipText(int index) const;
    void SetTipText(int index, LPCTSTR text);
    void InvalidatePaneContent(int index);
    // The pane under a client point, or null.
    LxStatusBarPane* HitTest(CPoint point) const;
    HFONT GetCurrentFont() const;
    CRect GetSizeGripRect() const { return m_gripRect; }
    // The bar's own tooltip control (null before the window exists).
    HWND GetToolTip() const { return m_toolTip; }
    // The pane at an index; 255 names the first stretch pane while there are fewer panes.
    LxStatusBarPane* GetPane(int index) const;

    BOOL IsMovable() const override { return FALSE; }
    BOOL HideInPrintPreview() const override { return FALSE; }
    BOOL IsListedInBarMenu() const override { return FALSE; }

    // Set while the bar is hidden for a moment (under the backstage view): showing or hiding it does not tell
    // the frame.
    BOOL temporaryHide = FALSE;
    void RecalcPlacement() override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** dispatch) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()

    LxStatusBarPane* Panes() const { return reinterpret_cast<LxStatusBarPane*>(m_layoutBuffer); }
    void ReleasePanes();
    void ReleasePaneIcons(LxStatusBarPane& pane);
    // Copies the list's images into a new list of the pane's kind; FALSE when none could be made.
    BOOL TakeImages(LxStatusBarPane& pane, HIMAGELIST source, BOOL alpha);
    int PaneIndexOf(const LxStatusBarPane* pane) const;
    CRect PaneContentRect(const LxStatusBarPane& pane) const;
    int GripWidth(const CRect& inside) const;
    // A chosen child (1-based) for the accessibility answers, or null for the bar itself.
    LxStatusBarPane* AccPane(const VARIANT& child, BOOL& self) const;
    // Gives the bar's tooltip control one tool per pane that has a tooltip and a place.
    void SyncToolTips();

    HFONT m_statusFont = nullptr;
    int m_gripWidth = 0;
    CRect m_gripRect;
    HWND m_toolTip = nullptr;
    DWORD m_addedSizeGrip = 0; // the size grip Create gave the window for a sizable frame
};

// Updates one pane from the frame's command-UI handlers.
class CLxStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCTSTR text) override;
};
