// CLxShadowWnd: a layered, non-activating window that shows a soft drop shadow beside its owner.
#pragma once
#include "framework/MiniFrame.h"
#include "uilib/visual/ShadowRenderer.h"

class CLxShadowWnd : public CMiniFrameWnd
{
public:
    // Nothing is created yet; a negative depth or size counts as its absolute value.
    CLxShadowWnd(CWnd* owner, int depth, int size = 0, CSize corner = CSize(0, 0), CRect margins = CRect(0, 0, 0, 0));
    ~CLxShadowWnd() override;

    // Creates the layered window; FALSE without layered windows or on displays of 8 bits per pixel or fewer.
    virtual BOOL CreateShadow();
    // Moves the shadow beside the owner (to its left in right-to-left layout) and shows it under the owner.
    void Reposition();
    void SetTransparency(BYTE alpha);
    void SetPolygonRegion(const POINT* points, int count);
    int GetOffset() const { return m_offset; }
    BYTE GetAlpha() const { return m_alpha; }
    int GetRenderCount() const { return m_renderCount; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnNcHitTest(CPoint) { return HTTRANSPARENT; }
    DECLARE_MESSAGE_MAP()

    // The object belongs to its owner, which deletes it.
    void PostNcDestroy() override {}
    void Render();

    CWnd* m_owner;
    int m_offset;
    int m_shadowSize;
    CSize m_corner;
    CRect m_margins;
    CLxShadowRenderer m_renderer;
    CRgn m_ownerRegion;
    BOOL m_rightToLeft = FALSE;
    BYTE m_alpha = 0;
    int m_renderCount = 0;
};

// Hides and destroys the shadow's window, if it has one, and deletes the shadow; the pointer is null afterwards.
void LxDestroyShadowWnd(CLxShadowWnd*& shadow);
