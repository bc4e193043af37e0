// Off-screen painting: the system's buffered paint when bound, else a compatible memory DC and bitmap.
#include "framework/Pch.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/GlobalUiData.h"

// Construction picks the rectangle to buffer and prepares a drawing surface; the caller then draws
// through GetDC(), and destruction puts the result on the target. Create() leaves one of three
// states that the destructor tells apart: a system paint buffer in m_paintBuffer, an own bitmap
// with m_isBuffered set, or neither, where GetDC() gave out the target and nothing is copied. The
// target DC is held by reference, so it must outlive this object.
CLxMemDC::CLxMemDC(CDC& target, CWnd* window, BYTE alpha, double scale)
    : m_target(target), m_alpha(alpha), m_scale(scale)
{
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (hwnd) {
        ::GetClientRect(hwnd, &m_rect);
        // The rectangle grows by the scroll position: a client area 200 wide, scrolled by 50,
        // gives a buffer 250 wide.
        m_rect.right += ::GetScrollPos(hwnd, SB_HORZ);
        m_rect.bottom += ::GetScrollPos(hwnd, SB_VERT);
    }
    Create();
}

CLxMemDC::CLxMemDC(CDC& target, const CRect& rect, BYTE alpha, double scale)
    : m_target(target), m_rect(rect), m_alpha(alpha), m_scale(scale)
{
    Create();
}

void CLxMemDC::Create()
{
    if (m_scale <= 0.0)
        m_scale = 1.0;
    const BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
    HDC target = m_target.GetSafeHdc();
    bool printing = m_target.IsPrinting() || GetDeviceCaps(target, TECHNOLOGY) == DT_RASPRINTER;
    if (m_scale == 1.0 && bound.beginBufferedPaint && bound.endBufferedPaint && !printing) {
        HDC bufferDC = nullptr;
        m_paintBuffer = bound.beginBufferedPaint(target, &m_rect, BPBF_TOPDOWNDIB, nullptr, &bufferDC);
        if (m_paintBuffer && bufferDC) {
            m_isBuffered = TRUE;
            m_dc.Attach(bufferDC);
        }
        return;
    }
    HDC mem = ::CreateCompatibleDC(target);
    if (!mem)
        return;
    m_dc.Attach(mem);
    // Made from the target: a bitmap compatible with the fresh memory DC would be monochrome, as
    // that DC still holds its 1 by 1 default bitmap.
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    if (!bitmap)
        return;
    m_bitmap.Attach(bitmap);
    m_isBuffered = TRUE;
    m_oldBitmap = ::SelectObject(mem, bitmap);
    // Callers draw in the target's coordinates, as on the system buffer.
    ::SetWindowOrgEx(mem, m_rect.left, m_rect.top, nullptr);
}

void CLxMemDC::CopyMemoryBuffer()
{
    HDC target = m_target.GetSafeHdc(), mem = m_dc.GetSafeHdc();
    CRect clip;
    int kind = ::GetClipBox(target, &clip);
    if (kind == NULLREGION)
        return;
    CRect area = m_rect;
    // Only the part of the clip box inside the buffer is copied: the bitmap holds nothing beyond its rectangle.
    if (kind == SIMPLEREGION)
        area.IntersectRect(&clip, &m_rect);
    if (m_scale == 1.0) {
        ::BitBlt(target, area.left, area.top, area.Width(), area.Height(), mem, area.left, area.top, SRCCOPY);
        return;
    }
    int w = static_cast<int>(m_rect.Width() * m_scale + 0.5), h = static_cast<int>(m_rect.Height() * m_scale + 0.5);
    ::SetStretchBltMode(target, HALFTONE);
    if (m_scale < 1.0) {
        // A reduced copy leaves strips at the right and bottom: at scale 0.5 a 100 by 60 buffer
        // covers only 50 by 30. The window brush fills the rest.
        HBRUSH window = static_cast<HBRUSH>(g_globalUiData.brWindow.GetSafeHandle());
        RECT right = {m_rect.left + w, m_rect.top, m_rect.right, m_rect.bottom};
        RECT bottom = {m_rect.left, m_rect.top + h, m_rect.right, m_rect.bottom};
        ::FillRect(target, &right, window);
        ::FillRect(target, &bottom, window);
    }
    ::StretchBlt(target, m_rect.left, m_rect.top, w, h, mem, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                 SRCCOPY);
}

CLxMemDC::~CLxMemDC()
{
    if (m_paintBuffer) {
        // The buffer's DC belongs to the paint buffer, so it is detached before m_dc could delete
        // it.
        m_dc.Detach();
        const BoundEntryPoints& bound = g_globalUiData.boundEntryPoints;
        if (m_alpha != 0 && bound.bufferedPaintSetAlpha)
            bound.bufferedPaintSetAlpha(m_paintBuffer, nullptr, m_alpha);
        bound.endBufferedPaint(m_paintBuffer, TRUE);
        return;
    }
    if (m_isBuffered) {
        CopyMemoryBuffer();
        ::SelectObject(m_dc.GetSafeHdc(), m_oldBitmap);
    }
    m_bitmap.DeleteObject();
    m_dc.DeleteDC();
}
