// ObjectSelector, BitmapDC, PenSelector, BrushSelector, FontSelector: scope objects that select a GDI object into a DC
// and restore it.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Selects any GDI object the caller owns into a DC for the scope; Ok tells whether it was selected.
class ObjectSelector {
public:
    ObjectSelector(HDC dc, HGDIOBJ object);
    ~ObjectSelector();
    ObjectSelector(const ObjectSelector&) = delete;
    ObjectSelector& operator=(const ObjectSelector&) = delete;

    bool Ok() const { return m_previous != nullptr; }

private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// A memory DC (compatible with a DC; the screen when null) with a bitmap the caller owns selected for the scope;
// the bitmap is selected out and the DC deleted at the end. Ok tells whether the bitmap was selected.
class BitmapDC {
public:
    explicit BitmapDC(HBITMAP bitmap, HDC compatible = nullptr);
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;

    bool Ok() const { return m_selection.Ok(); }
    HDC Dc() const { return m_dc.GetSafeHdc(); }
    CDC& Cdc() { return m_dc; }

private:
    static HDC Create(CDC& dc, HDC compatible);

    CDC m_dc;
    ObjectSelector m_selection;
};

// The metrics of a font as the DC measures them; the DC's own font stays selected afterwards.
TEXTMETRICW FontTextMetrics(HDC dc, HGDIOBJ font);

// Selects a pen for the scope; a null pen selects nothing.
class PenSelector
{
public:
    PenSelector(CDC& dc, CPen* pen);
    PenSelector(CDC& dc, COLORREF color, int width = 1, int style = PS_SOLID);
    ~PenSelector();
    PenSelector(const PenSelector&) = delete;
    PenSelector& operator=(const PenSelector&) = delete;

private:
    void Select(HGDIOBJ pen);

    CDC& m_dc;
    HGDIOBJ m_previous = nullptr;
    CPen m_pen;
};

// Selects a new solid brush of a colour for the scope.
class BrushSelector
{
public:
    BrushSelector(CDC& dc, COLORREF color);
    ~BrushSelector();
    BrushSelector(const BrushSelector&) = delete;
    BrushSelector& operator=(const BrushSelector&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous = nullptr;
    CBrush m_brush;
};

// Selects a font (null: the library's regular font) through the DC's font selection for the scope.
class FontSelector
{
public:
    FontSelector(CDC& dc, CFont* font);
    ~FontSelector();
    FontSelector(const FontSelector&) = delete;
    FontSelector& operator=(const FontSelector&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous = nullptr;
};
