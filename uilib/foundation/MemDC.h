// CLxMemDC: flicker-free painting through the system paint buffer or a memory DC.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <uxtheme.h>

// Constructed on the stack around a paint handler's DC; the destructor copies the buffer to the target.
class CLxMemDC
{
public:
    CLxMemDC(CDC& target, CWnd* window, BYTE alpha = 0, double scale = 1.0);
    CLxMemDC(CDC& target, const CRect& rect, BYTE alpha = 0, double scale = 1.0);
    virtual ~CLxMemDC();
    CLxMemDC(const CLxMemDC&) = delete;
    CLxMemDC& operator=(const CLxMemDC&) = delete;

    // The DC to draw on: the buffer's when one was made, else the target itself.
    CDC& GetDC() { return m_isBuffered ? m_dc : m_target; }
    BOOL IsMemDC() const { return m_isBuffered; }

private:
    void Create();
    void CopyMemoryBuffer();

    CDC& m_target;
    BOOL m_isBuffered = FALSE;
    HPAINTBUFFER m_paintBuffer = nullptr;
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CRect m_rect;
    BYTE m_alpha = 0;
    double m_scale = 1.0;
};
