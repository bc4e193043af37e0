// The pen frame of the GDI graphics manager's outlines (internal to uilib/graphics).
#pragma once
#include "uilib/graphics/GraphicsManagerGDI.h"

// The pen of the brush selected into the drawing DC for one call (with the null brush for outlines); a dashed
// pen draws with a transparent background so that its gaps stay unpainted.
class CLxGraphicsManagerGDI::PenFrame {
public:
    PenFrame(CLxGraphicsManagerGDI& manager, const CLxBrush& brush, const CLxStrokeStyle* style, double width,
             bool outlineOnly)
        : m_dc(*manager.m_drawDC)
    {
        HPEN pen = manager.CreatePenFromBrush(brush, style, width);
        if (pen == nullptr)
            return;
        m_oldPen = m_dc.SelectObject(static_cast<HGDIOBJ>(pen));
        if (outlineOnly)
            m_oldBrush = m_dc.SelectObject(::GetStockObject(NULL_BRUSH));
        if (style != nullptr && style->dashStyle != 0)
            m_oldMode = m_dc.SetBkMode(TRANSPARENT);
    }
    ~PenFrame()
    {
        if (m_oldMode != 0)
            m_dc.SetBkMode(m_oldMode);
        if (m_oldBrush != nullptr)
            m_dc.SelectObject(m_oldBrush);
        if (m_oldPen != nullptr)
            m_dc.SelectObject(m_oldPen);
    }
    PenFrame(const PenFrame&) = delete;
    PenFrame& operator=(const PenFrame&) = delete;

    bool Ok() const { return m_oldPen != nullptr; }
    HDC Dc() const { return m_dc.GetSafeHdc(); }

private:
    CDC& m_dc;
    HGDIOBJ m_oldPen = nullptr;
    HGDIOBJ m_oldBrush = nullptr;
    int m_oldMode = 0;
};
