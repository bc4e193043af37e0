// Scope objects that select a GDI object, pen, brush or font into a device context and restore the previous one.
#include "framework/Pch.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

// Puts a GDI object into a device context for the length of a scope and puts the former one back
// at its end. Each selector remembers the handle it displaced; null means nothing was selected, so
// its destructor leaves the context alone. The context must outlive the selector, and the pen and
// brush selectors also own the objects they create.
ObjectSelector::ObjectSelector(HDC dc, HGDIOBJ object) : m_dc(dc)
{
    if (!dc || !object)
        return;
    HGDIOBJ previous = ::SelectObject(dc, object);
    m_previous = previous == HGDI_ERROR ? nullptr : previous;
}

ObjectSelector::~ObjectSelector()
{
    if (m_previous)
        ::SelectObject(m_dc, m_previous);
}

// Relies on m_dc being declared before m_selection: Create fills m_dc before the selection uses
// it, and at the end the bitmap is selected out before the DC goes.
BitmapDC::BitmapDC(HBITMAP bitmap, HDC compatible) : m_selection(Create(m_dc, compatible), bitmap) {}

HDC BitmapDC::Create(CDC& dc, HDC compatible)
{
    dc.Attach(::CreateCompatibleDC(compatible));
    return dc.GetSafeHdc();
}

TEXTMETRICW FontTextMetrics(HDC dc, HGDIOBJ font)
{
    TEXTMETRICW metrics = {};
    // With a null font nothing is selected and the DC's current font is measured; a null DC gives
    // zeroed metrics.
    ObjectSelector selection(dc, font);
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

PenSelector::PenSelector(CDC& dc, CPen* pen) : m_dc(dc)
{
    if (pen)
        Select(pen->GetSafeHandle());
}

PenSelector::PenSelector(CDC& dc, COLORREF color, int width, int style) : m_dc(dc)
{
    if (m_pen.CreatePen(style, width, color))
        Select(m_pen.GetSafeHandle());
}

void PenSelector::Select(HGDIOBJ pen)
{
    if (!pen)
        return;
    HGDIOBJ previous = ::SelectObject(m_dc.GetSafeHdc(), pen);
    m_previous = previous == HGDI_ERROR ? nullptr : previous;
}

PenSelector::~PenSelector()
{
    if (m_previous)
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
    // Must follow the restore, as GDI does not delete a pen that is still selected.
    m_pen.DeleteObject();
}

BrushSelector::BrushSelector(CDC& dc, COLORREF color) : m_dc(dc)
{
    // On failure m_previous stays null and the DC keeps its brush.
    if (!m_brush.CreateSolidBrush(color))
        return;
    HGDIOBJ previous = ::SelectObject(m_dc.GetSafeHdc(), m_brush.GetSafeHandle());
    m_previous = previous == HGDI_ERROR ? nullptr : previous;
}

BrushSelector::~BrushSelector()
{
    if (m_previous)
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
    m_brush.DeleteObject();
}

FontSelector::FontSelector(CDC& dc, CFont* font) : m_dc(dc)
{
    if (!font)
        font = &g_globalUiData.regularFont;
    CFont* previous = m_dc.SelectObject(font);
    // The handle is kept, not the CFont pointer, which may be a temporary wrapper.
    m_previous = previous ? previous->GetSafeHandle() : nullptr;
}

FontSelector::~FontSelector()
{
    if (m_previous)
        m_dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(m_previous)));
}
