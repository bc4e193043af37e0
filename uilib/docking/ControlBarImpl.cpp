// CLxControlBarImpl: non-client geometry and painting of a bar.
#include "framework/Pch.h"
#include "uilib/docking/ControlBarImpl.h"

#include "uilib/docking/ControlBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

// Works out how much of a bar's window is non-client area and paints that area. CalcNcSize
// reserves the margins, and DrawNcArea turns the update region into a clip before handing over to
// DrawNcAreaInto, which can also be given another device context. Painting works in window
// coordinates, with the window's top-left corner at 0,0. The gripper lies in the strip between
// window edge and client area that GetGripperRect measures.
void CLxControlBarImpl::CalcNcSize(CRect& rect) const
{
    // Deflating an empty rectangle yields signed margins: borders of 6 left and right give left 6
    // and right -6, so adding them turns 0..100 into 6..94.
    CRect margins(0, 0, 0, 0);
    m_bar->DeflateRectByBorders(margins, m_bar->IsHorizontal());
    const DWORD windowStyle = m_bar->GetStyle();
    if (m_bar->IsHorizontal() && (m_bar->GetExStyle() & WS_EX_LAYOUTRTL) && (windowStyle & kBarGripper)
        && !(windowStyle & kBarFloating)) {
        // Moves 7 pixels of margin from the left side to the right for a mirrored bar; the client
        // width stays the same.
        margins.left -= 7;
        margins.right -= 7;
    }
    rect.left += margins.left;
    rect.top += margins.top;
    rect.right += margins.right;
    rect.bottom += margins.bottom;
}

void CLxControlBarImpl::DrawNcArea(HRGN region) const
{
    CWindowDC dc(m_bar);
    CRect window;
    m_bar->GetWindowRect(window);
    if (region != nullptr && region != reinterpret_cast<HRGN>(1)) {
        CRect box;
        ::GetRgnBox(region, &box);
        CRgn clip;
        if (m_bar->GetExStyle() & WS_EX_LAYOUTRTL) {
            // Mirrors the box horizontally: with a window spanning 100..300, a box at 110..150
            // moves by 40 to 150..190, its distances from the right edge. Only the bounding box is
            // used, so the clip may cover more than the region.
            box.OffsetRect(window.right - box.right - box.left, -window.top);
            clip.CreateRectRgnIndirect(&box);
        } else {
            clip.CreateRectRgn(0, 0, 0, 0);
            clip.CopyRgn(CRgn::FromHandle(region));
            clip.OffsetRgn(-window.left, -window.top);
        }
        dc.SelectClipRgn(&clip, RGN_AND);
    }
    DrawNcAreaInto(dc);
    dc.SelectClipRgn(nullptr);
}

void CLxControlBarImpl::DrawNcAreaInto(CDC& dc) const
{
    // The clipping set here must not outlive the call: WM_PRINT paints the client area with the same DC.
    const int saved = dc.SaveDC();
    CRect window;
    m_bar->GetWindowRect(window);
    CRect client;
    m_bar->GetClientRect(client);
    m_bar->ClientToScreen(client);
    client.OffsetRect(-window.left, -window.top);
    // Keeps the border and background painting off the client area.
    dc.ExcludeClipRect(client);
    window.OffsetRect(-window.left, -window.top);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (m_bar->ShowsParentBackground()) {
        DrawBarBackground(&dc);
    } else {
        look->DrawBarBorder(&dc, m_bar, window);
        dc.IntersectClipRect(window);
        look->FillBarBackground(&dc, m_bar, window, CRect(), TRUE);
    }
    const DWORD style = m_bar->GetBarStyle();
    if ((style & kBarGripper) && !(style & kBarFloating)) {
        CRect gripper;
        GetGripperRect(gripper, FALSE);
        // The strip can come out inverted: if window and client both start at 50, a vertical bar's
        // gripper ends at 49, giving height -1, and nothing is drawn.
        if (gripper.Width() > 0 && gripper.Height() > 0)
            look->DrawBarGripper(&dc, gripper, (style & (0x2000 | 0x8000)) != 0, m_bar);
    }
    dc.RestoreDC(saved);
}

void CLxControlBarImpl::DrawBarBackground(CDC* pDC) const
{
    g_globalUiData.DrawParentBackground(m_bar, pDC, nullptr);
}

void CLxControlBarImpl::GetGripperRect(CRect& rect, BOOL client) const
{
    rect.SetRectEmpty();
    if (m_bar->GetParentDockBar() == nullptr)
        return;
    CRect window;
    m_bar->GetWindowRect(window);
    CRect clientRect;
    m_bar->GetClientRect(clientRect);
    m_bar->ClientToScreen(clientRect);
    // Starts from the whole window and cuts one side back to the client edge: the strip above the
    // client for a vertical bar, beside it for a horizontal one.
    rect = window;
    if (!m_bar->IsHorizontal())
        rect.bottom = std::min(rect.bottom, clientRect.top - 1);
    else if (m_bar->GetExStyle() & WS_EX_LAYOUTRTL)
        rect.left = clientRect.right - 1;
    else
        rect.right = std::min(rect.right, clientRect.left - 1);
    if (client)
        m_bar->ScreenToClient(rect);
    else
        rect.OffsetRect(-window.left, -window.top);
}
