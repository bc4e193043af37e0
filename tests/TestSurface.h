// Test surface: a top-down 32-bit DIB in a memory DC, with direct pixel access and PNG output.
#pragma once
#include "framework/Pch.h"

#include <string>
#include <utility>
#include <vector>

// The header of a top-down 32-bit DIB of the size given.
BITMAPINFO TopDown32BitInfo(int width, int height);

// A top-down 24-bit DIB section with each rectangle filled in its colour (black elsewhere); the caller deletes it.
HBITMAP CreateFilled24BitDib(int width, int height, const std::vector<std::pair<RECT, COLORREF>>& fills);

// An opaque square icon of one colour; the caller destroys it.
HICON SolidIcon(COLORREF color, int size = 16);

class TestSurface
{
public:
    TestSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~TestSurface();
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    CDC& Dc() { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    // The raw 32-bit pixel (blue low, alpha high) at (x, y), y down.
    DWORD Pixel(int x, int y) const;
    // The colour at (x, y) as a COLORREF (alpha dropped).
    COLORREF Color(int x, int y) const;
    BYTE Alpha(int x, int y) const { return static_cast<BYTE>(Pixel(x, y) >> 24); }
    // Pixels of exactly that colour inside a rectangle (clipped to the surface).
    int CountColor(const RECT& rect, COLORREF color) const;
    // Pixels of any other colour inside a rectangle (clipped to the surface).
    int CountOtherThan(const RECT& rect, COLORREF color) const;
    // Pixels whose colour differs from the other surface's at the same place (over the common size).
    int CountDifferences(const TestSurface& other) const;
    // Copies what a window shows on screen, from its client origin.
    void CopyFromWindow(HWND window);
    void SetPixel(int x, int y, DWORD value);
    void Fill(COLORREF color, BYTE alpha = 0);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Writes the surface as <area>_<name>.png under the test-output folder (for judging a drawing by eye).
    bool SavePng(const std::string& name) const;
    // The same; premultiplied keeps the alpha channel in the picture.
    bool SavePng(const std::string& name, bool premultiplied) const;

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// Replaces the brush's object with a solid brush of the colour, as the test palettes set the global brushes.
void ResetSolidBrush(CBrush& brush, COLORREF color);

// Paints a window's client area (WM_PRINTCLIENT) and then its visible children, each at its place, into
// the device context at the origin given.
void PrintClientTree(HDC hdc, HWND window, CPoint origin);

// The contrast ratio of two colours from their relative luminances: 1 (alike) to 21 (black and white).
double ColorContrast(COLORREF a, COLORREF b);
// How well a mark (text, a glyph) reads on its fill: the strongest contrast of a pixel of the area against the
// colour of the surface at the point given, which lies on the fill beside the mark.
double MarkContrast(const TestSurface& surface, const RECT& area, POINT fill);
