// CLxControlBarImpl: sizes and paints a bar's non-client area (borders and the docked gripper).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxControlBar;

class CLxControlBarImpl
{
public:
    explicit CLxControlBarImpl(CLxControlBar* bar) : m_bar(bar) {}
    virtual ~CLxControlBarImpl() = default;
    CLxControlBarImpl(const CLxControlBarImpl&) = delete;
    CLxControlBarImpl& operator=(const CLxControlBarImpl&) = delete;

    // Adds the non-client margins to a WM_NCCALCSIZE rectangle.
    void CalcNcSize(CRect& rect) const;
    // Paints the whole non-client area; region is the WM_NCPAINT region (1: the whole window).
    void DrawNcArea(HRGN region = reinterpret_cast<HRGN>(1)) const;
    // The same into a device context whose origin is the window's top-left corner (WM_PRINT).
    void DrawNcAreaInto(CDC& dc) const;
    void DrawBarBackground(CDC* pDC) const;
    // The gripper rectangle (empty without a parent dock bar), in client or window coordinates.
    void GetGripperRect(CRect& rect, BOOL client) const;

private:
    CLxControlBar* m_bar;
};
