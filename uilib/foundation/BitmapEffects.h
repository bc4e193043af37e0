// Image resampling kernel, the 32-bit memory DC, the bitmap-bits cursor and in-place bitmap effects.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class ColorMapTable;

struct ZoomKernelWeight
{
    int index = 0;
    double weight = 0.0;
};

struct ZoomKernelEntry
{
    unsigned count = 0;
    ZoomKernelWeight* weights = nullptr;
};

// Resampling filters, the index passed to CLxZoomKernel::Create.
enum ZoomFilter
{
    BoxFilter = 0,
    TriangleFilter,
    HermiteFilter,
    BellFilter,
    BSplineFilter,
    Lanczos3Filter,
    MitchellFilter,
};

// Per-destination-position weights of a one-dimensional resampling pass.
class CLxZoomKernel
{
public:
    CLxZoomKernel() = default;
    virtual ~CLxZoomKernel();
    CLxZoomKernel(const CLxZoomKernel&) = delete;
    CLxZoomKernel& operator=(const CLxZoomKernel&) = delete;

    void Create(int srcSize, int dstSize, int offset, int srcLength, int filter);
    void Free();

    int GetSize() const { return m_count; }
    const ZoomKernelEntry& operator[](int i) const { return m_entries[i]; }

private:
    int m_count = 0;
    ZoomKernelEntry* m_entries = nullptr;
};

// A DC compatible with the screen holding a 32-bit DIB of a given size.
class CMemoryDC
{
public:
    CMemoryDC() = default;
    virtual ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    virtual void SetSize(const CSize& size);
    virtual void OnSetSize() {}
    void EnsureDC();

    CDC& GetDC() { return m_dc; }
    const CSize& GetSize() const { return m_size; }
    CBitmap& GetBitmap() { return m_bitmap; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CSize m_size;
};

// Cursor over a rectangle of a DIB's bits; walk rows by adding rowStep to currentRow.
class BitmapBitsAccessor
{
public:
    BOOL Attach(HBITMAP bitmap, POINT start);
    // stride in bytes (0 = right edge x bytes per pixel), total height 0 = the rectangle's bottom.
    BOOL Init(void* bits, const RECT& rect, int totalHeight, int stride, int bytesPerPixel, BOOL bottomUp);
    void Reset();

    BYTE* currentRow = nullptr;
    BYTE* firstRow = nullptr;
    BYTE* lastRow = nullptr;
    int stride = 0;
    int top = 0;
    int left = 0;
    int rows = 0;
    int rowBytes = 0;
    int rowStep = 0;
    int bytesPerPixel = 0;
    int totalHeight = 0;
};

// Keeps a colour-changed pixel (blue, green, red) valid as premultiplied colour under alpha.
void ClampColorToAlpha(BYTE* pixel, BYTE alpha);
// A new 32-bit DIB of the icon (alpha from the mask when the icon has none); caller owns it.
HBITMAP CreateBitmapFromIcon(HICON icon);
// The size of an icon's image: its colour bitmap's; for an icon without one, half its mask's height when
// monochromeFromMask is set, else 0 x 0. FALSE, size untouched, when the icon cannot be read.
BOOL GetIconImageSize(HICON icon, CSize& size, BOOL monochromeFromMask);
BOOL GrayscaleBitmap(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, double brightness = 1.0);
BOOL ApplyColorTable(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, const ColorMapTable& table,
                     BOOL makeGrey);
BOOL BlendBitmapToBlackOrWhite(HBITMAP bitmap, COLORREF transparent, BOOL ignoreAlpha, double factor);
BOOL AdjustBitmapLightness(HBITMAP bitmap, COLORREF transparent, double factor);
// A new bitmap turned by 90 degrees; caller owns it. With the flag set a 24 or 32-bit DIB turns clockwise (its rows
// are turned as stored, bottom-up) and any other bitmap counter-clockwise (pixel by pixel, y down).
HBITMAP RotateBitmap90(HBITMAP bitmap, BOOL flag);
// TRUE when RotateBitmap90 turns the bitmap through its bits (a 24 or 32-bit DIB), so that the flag means clockwise.
BOOL RotatesThroughBits(HBITMAP bitmap);
