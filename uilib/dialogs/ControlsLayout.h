// CLxControlsLayout, CLxStaticLayout: automatic placement of a dialog's controls when it is resized.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <vector>

class CLxControlsLayout : public CObject {
    DECLARE_DYNAMIC(CLxControlsLayout)
public:
    CLxControlsLayout() = default;
    ~CLxControlsLayout() override = default;

    // Binds the layout to its host window; FALSE when it cannot.
    virtual BOOL Create(CWnd* host) = 0;
    // Kept for layouts that expose an inner object; the anchor layout has none.
    virtual CObject* GetLayoutObject() = 0;
    virtual void AdjustLayout() = 0;
    // The host's client rectangle (less a sheet's page header and navigation, or a dialog bar's or form view's
    // scrolled content), never smaller than the minimum size.
    virtual void GetHostRect(CRect& rect);
    virtual void GetMinSize(CSize& size) { size = m_minSize; }
    virtual void SetMinSize(const CSize& size) { m_minSize = size; }
    CSize GetMinSize() const { return m_minSize; }
    CWnd* GetHost() const { return m_host; }

protected:
    CWnd* m_host = nullptr;
    CSize m_minSize;
};

// The anchor layout: as the host grows, each anchored control moves and grows by chosen percentages.
class CLxStaticLayout : public CLxControlsLayout {
    DECLARE_DYNCREATE(CLxStaticLayout)
public:
    enum AnchorMode { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    struct XWndItem {
        HWND control = nullptr;
        double x = 0, y = 0;   // left and top for a host of zero size
        double cx = 0, cy = 0; // width and height for a host of zero size
        int moveMode = None;
        int sizeMode = None;
        int movePercentX = 100, movePercentY = 100;
        int sizePercentX = 100, sizePercentY = 100;
    };

    CLxStaticLayout() = default;

    BOOL Create(CWnd* host) override;
    CObject* GetLayoutObject() override { return nullptr; }
    void AdjustLayout() override;

    BOOL AddAnchorById(UINT id, int moveMode, int sizeMode, CPoint movePercent = CPoint(100, 100),
                       CPoint sizePercent = CPoint(100, 100));
    BOOL AddAnchor(HWND control, int moveMode, int sizeMode, CPoint movePercent = CPoint(100, 100),
                   CPoint sizePercent = CPoint(100, 100));
    // The record's position in the list, or -1.
    int FindItem(HWND control) const;
    BOOL GetAnchor(HWND control, XWndItem& item) const;
    int GetAnchorCount() const { return static_cast<int>(m_items.size()); }

    // Flags of CalcItemRect.
    enum { NoSize = 1, NoMove = 2 };

protected:
    virtual void CorrectItem(XWndItem& item);
    virtual BOOL UpdateItem(XWndItem& item);
    virtual void GetItemRect(CRect& rect, const XWndItem& item);
    virtual UINT CalcItemRect(const XWndItem& item, CRect& rect);

private:
    std::vector<XWndItem> m_items;
};
