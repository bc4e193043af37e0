// A 32-bit DIB selected into a memory DC: the working surface of the draw manager and of pictures made in memory.
#pragma once
#include <windows.h>

class DibCanvas
{
public:
    // The order of the rows in memory.
    enum Rows { BottomUp, TopDown };

    // A memory DC compatible with the target holding a width x height 32-bit DIB.
    DibCanvas(HDC compatibleWith, int width, int height, Rows rows = BottomUp);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    bool IsValid() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    DWORD* Bits() const { return m_bits; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return m_width * m_height; }

    bool IsTopDown() const { return m_rows == TopDown; }

    // Pixel at device-style coordinates (y down from the top of the box).
    DWORD& At(int x, int y) { return m_bits[(m_rows == TopDown ? y : m_height - 1 - y) * m_width + x]; }
    // Pixel at memory-order coordinates (row 0 is the first row in memory: the bottom row when bottom-up).
    DWORD& AtRow(int x, int row) { return m_bits[row * m_width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    void CopyFrom(HDC source, int x, int y);
    void CopyTo(HDC target, int x, int y) const;

    // Selects the bitmap out and hands it to the caller, who deletes it; the canvas is invalid afterwards.
    HBITMAP DetachBitmap();

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    Rows m_rows = BottomUp;
};
