// ObjectSelector, PenSelector, BrushSelector, FontSelector: scope objects that select a GDI object into a DC and restore it.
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
