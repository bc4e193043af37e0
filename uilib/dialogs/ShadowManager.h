// CLxShadowManager and CLxShadowSideWnd: the soft drop shadow of a top-level window, four layered side windows.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <memory>

class CLxShadowRenderer;
class CLxShadowManager;

// One side of the shadow: a non-activating layered popup owned by the shadowed window.
class CLxShadowSideWnd : public CWnd {
public:
    enum Side { Left, Top, Right, Bottom };

    CLxShadowSideWnd(CLxShadowManager* manager, int side);
    ~CLxShadowSideWnd() override;

    // FALSE without layered windows or at 8 bits of colour and less, or when the window cannot be made.
    virtual BOOL CreateSideWindow();
    // Redraws the side's part of the shadow into its image; nothing when the side has no size.
    void RenderSide();
    // Pushes the image into the layered window, re-rendering first when the window's size changed.
    void Repaint(BOOL force);
    // The hit code of a screen point: 0 outside or hidden, HTBORDER for an owner that is not resizable.
    UINT HitTest(CPoint screenPoint) const;

    int GetSide() const { return m_side; }
    CSize GetImageSize() const { return CSize(m_width, m_height); }
    // The side's 32-bit image (owned by the side; null before the first render).
    HBITMAP GetImage() const { return m_image; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    afx_msg BOOL OnNcActivate(BOOL active);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CRect FrameRectForSide(const CRect& side) const;

    CLxShadowManager* m_manager;
    int m_side;
    int m_width = 0;
    int m_height = 0;
    HBITMAP m_image = nullptr;
    CSize m_imageSize;
};

// Gives its owner a shadow on all four sides, following the owner's moves, size, visibility and activation.
class CLxShadowManager {
public:
    CLxShadowManager(CWnd* owner, BOOL resizable);
    virtual ~CLxShadowManager();
    CLxShadowManager(const CLxShadowManager&) = delete;
    CLxShadowManager& operator=(const CLxShadowManager&) = delete;

    // Size 0, 0 takes the owner's borders; negative darkness and 0 factors take the defaults. TRUE when all
    // four side windows exist.
    BOOL Create(CSize size, int minDarkness, int maxDarkness, double factor1, double factor2);
    // Rebuilds the shadow image (colour -1: the look's colour for an active frame) and repaints the sides.
    void UpdateShadow(COLORREF color = (COLORREF)-1);
    // Places the sides around the owner; hides them while it is maximised, minimised or hidden.
    void Reposition();
    void Show(BOOL show);
    void ShowSides(BOOL show);
    CSize GetShadowSize() const;

    CWnd* GetOwner() const { return m_owner; }
    BOOL IsResizable() const { return m_resizable; }
    BOOL IsShown() const { return m_visible; }
    // Whether any side window is visible now.
    BOOL AreSidesShown() const;
    // The owner's window rectangle at the last Reposition.
    const CRect& GetOwnerRect() const { return m_ownerRect; }
    CLxShadowSideWnd* GetSide(int side) const { return side >= 0 && side < 4 ? m_sides[side] : nullptr; }
    CLxShadowRenderer& GetRenderer() const { return *m_renderer; }
    BYTE GetAlpha() const { return m_alpha; }

private:
    friend class CLxShadowSideWnd;

    CRect SideRect(int side, const CRect& owner, CSize size) const;
    void DestroySides();

    CWnd* m_owner;
    BYTE m_alpha = 255;
    BOOL m_resizable;
    std::unique_ptr<CLxShadowRenderer> m_renderer;
    BOOL m_visible = FALSE;
    CSize m_sizeOverride;
    int m_minDarkness = 0;
    int m_maxDarkness = 100;
    double m_factor1 = 2.0;
    double m_factor2 = 0.25;
    CLxShadowSideWnd* m_sides[4] = {};
    CRect m_ownerRect;
};
