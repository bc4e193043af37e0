// COleIPFrameWnd and its companions: the frame a server shows inside a container while one of its documents is
// active in place, its resize bar, and the objects that stand for the container's frame and document windows.
#pragma once
#include <ole2.h>

#include "framework/FrameWnd.h"

class COleIPFrameWnd;
class COleServerDoc;

#ifndef AFX_IDW_RESIZE_BAR
#define AFX_IDW_RESIZE_BAR 0xE803
#endif

// The hatched border with eight handles around an item active in place. It covers the frame's client area;
// the view lies inside its border. Dragging a handle asks the container to move the item.
class COleResizeBar : public CWnd {
    DECLARE_DYNAMIC(COleResizeBar)
public:
    COleResizeBar();
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_RESIZE_BAR);
    // Width of the hatched border in pixels.
    static int BorderWidth();
    // The handle under a point of the client area: 0..7 clockwise from the top-left corner, -1 for none.
    int HitTestHandle(CPoint point) const;
    // The rectangle that dragging handle nHandle from its place by the offset gives to the item rectangle.
    static CRect TrackRect(const CRect& itemRect, int nHandle, CSize offset);

protected:
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    CRect HandleRect(int nHandle) const;
    int m_nTrackHandle;
    CPoint m_ptTrackStart;
};

// Stands for a container's frame (or document) window while an item is active in place: the window handle is
// attached, not subclassed, and the border for the server's bars is negotiated through the container's
// IOleInPlaceUIWindow. The object never owns the window: destroying the object leaves it.
class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame);
    ~COleCntrFrameWnd() override;

    // Lays the server's bars out in the container's border space.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // borderGet: the container's border rectangle; borderRequest and borderSet: its answer.
    BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) override;
    void PostNcDestroy() override;

    // Asks for the border that the server's bars need and places them; FALSE when the container refused.
    BOOL NegotiateServerBorder();
    // Takes the container's interface (a reference is kept) or drops it (null).
    void SetUIWindow(LPOLEINPLACEUIWINDOW lpUIWindow);
    LPOLEINPLACEUIWINDOW GetUIWindow() const { return m_lpUIWindow; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }

protected:
    // Lays the server's bars out inside the available rectangle (client coordinates) and gives the widths they
    // take on each side. The framework's bars answer WM_SIZEPARENT.
    virtual void LayOutServerBars(const CRect& available, CRect& widths);

    COleIPFrameWnd* m_pInPlaceFrame;
    LPOLEINPLACEUIWINDOW m_lpUIWindow;
};

// The frame of an item active in place: a child of the container's site window holding the resize bar and the
// view. The server document creates it on activation and destroys it on deactivation.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();
    ~COleIPFrameWnd() override;

    // Called once the container frames are known: the server puts its bars on them. FALSE fails the activation.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // Moves the frame so that its view covers the item rectangle, clipped to the clip rectangle (both in the
    // parent's client coordinates).
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CDocument* GetActiveDocument() override;

    // Merges the server document's in-place menu with the container's menus into a shared menu and has the
    // container's frame show it, commands of the server's groups coming to this frame. FALSE when there is no
    // server menu or the container takes part in no step (nothing is left behind then).
    virtual BOOL BuildSharedMenu();
    // Gives the container its own menu back, takes both sides' menus out of the shared menu and frees it with
    // its descriptor. No menu of the server or the container is destroyed.
    virtual void DestroySharedMenu();
    HMENU GetSharedMenu() const { return m_hSharedMenu; }

    COleServerDoc* GetServerDoc() const { return m_pServerDoc; }
    COleCntrFrameWnd* GetContainerFrame() const { return m_pMainFrame; }
    COleCntrFrameWnd* GetContainerDocFrame() const { return m_pDocFrame; }
    const CRect& GetItemRect() const { return m_rectPos; }

    COleCntrFrameWnd* m_pMainFrame; // the container's frame window, or null
    COleCntrFrameWnd* m_pDocFrame;  // the container's document window, or null
    LPOLEINPLACEFRAME m_lpFrame;    // borrowed from m_pMainFrame's interface
    OLEINPLACEFRAMEINFO m_frameInfo;
    COleServerDoc* m_pServerDoc;
    BOOL m_bUIActive;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Tells the server document when the window goes while the document still uses it.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    COleResizeBar m_wndResizeBar;
    HMENU m_hSharedMenu;
    HOLEMENU m_hOleMenu;
    HMENU m_hServerMenu; // the server's menu whose popups the shared menu holds
    CRect m_rectPos;
    CRect m_rectClip;
    friend class COleServerDoc;

private:
    // Takes the server's and then the container's items out of the shared menu and destroys it.
    void FreeSharedMenu(HMENU shared, HMENU serverMenu, BOOL containerMenus);
    // Whether menu holds the item at position of other (the same popup, or the same command).
    static BOOL MenuHoldsItemOf(HMENU menu, HMENU other, int position);
    static void CopyMenuItem(HMENU source, int from, HMENU target, int to);
    friend class COleResizeBar;
};

// The in-place frame of a document-object server; it behaves as the in-place frame.
class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd();
    ~COleDocIPFrameWnd() override;
};
