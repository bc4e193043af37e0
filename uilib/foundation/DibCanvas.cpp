// The draw manager's working surface: memory DC plus 32-bit DIB, released together.
#include "framework/Pch.h"
#include "uilib/foundation/DibCanvas.h"
#include "uilib/foundation/DrawManager.h"

// Pairs a memory DC with a 32-bit DIB so that pixels can be fetched from a DC, edited in memory
// and copied back. m_bits is set last, after each earlier step has worked, so callers must test
// IsValid before touching pixels.
DibCanvas::DibCanvas(HDC compatibleWith, int width, int height, Rows rows)
    : m_width(width), m_height(height), m_rows(rows)
{
    if (width <= 0 || height <= 0)
        return;
    m_dc = CreateCompatibleDC(compatibleWith);
    if (!m_dc)
        return;
    void* bits = nullptr;
    m_bitmap = CreateDIB32(SIZE{width, rows == TopDown ? -height : height}, &bits);
    if (!m_bitmap || !bits)
        return;
    m_old = SelectObject(m_dc, m_bitmap);
    if (!m_old || m_old == HGDI_ERROR) {
        m_old = nullptr;
        return;
    }
    m_bits = static_cast<DWORD*>(bits);
}

DibCanvas::~DibCanvas()
{
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    if (m_dc && m_old)
        SelectObject(m_dc, m_old);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

void DibCanvas::CopyFrom(HDC source, int x, int y)
{
    BitBlt(m_dc, 0, 0, m_width, m_height, source, x, y, SRCCOPY);
    // GDI may batch the blit; the flush completes it before the caller reads the bits.
    GdiFlush();
}

void DibCanvas::CopyTo(HDC target, int x, int y) const
{
    GdiFlush();
    BitBlt(target, x, y, m_width, m_height, m_dc, 0, 0, SRCCOPY);
}

HBITMAP DibCanvas::DetachBitmap()
{
    GdiFlush();
    if (m_dc && m_old)
        SelectObject(m_dc, m_old);
    m_old = nullptr;
    m_bits = nullptr;
    HBITMAP bitmap = m_bitmap;
    m_bitmap = nullptr;
    return bitmap;
}
