// RenderSurface over a top-down 32-bit DIB section.
#include "RenderSurface.h"
#include "tests/TestSupport.h"
#include "uilib/foundation/DrawManager.h"

#include <gdiplus.h>

RenderSurface::RenderSurface(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<DWORD*>(bits);
    m_dc.Attach(CreateCompatibleDC(nullptr));
    m_old = SelectObject(m_dc.GetSafeHdc(), m_bitmap);
    Fill(fill);
}

RenderSurface::~RenderSurface()
{
    SelectObject(m_dc.GetSafeHdc(), m_old);
    m_dc.DeleteDC();
    DeleteObject(m_bitmap);
}

DWORD RenderSurface::Pixel(int x, int y) const
{
    GdiFlush();
    return m_bits[y * m_width + x];
}

COLORREF RenderSurface::Color(int x, int y) const
{
    DWORD p = Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int RenderSurface::Brightness(int x, int y) const
{
    COLORREF c = Color(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

void RenderSurface::Fill(COLORREF color, BYTE alpha)
{
    GdiFlush();
    DWORD v = (static_cast<DWORD>(alpha) << 24) | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < m_width * m_height; ++i)
        m_bits[i] = v;
}

bool RenderSurface::SameAs(const RenderSurface& other) const
{
    GdiFlush();
    return m_width == other.m_width && m_height == other.m_height
           && memcmp(m_bits, other.m_bits, static_cast<size_t>(m_width) * m_height * 4) == 0;
}

namespace {

bool PngEncoder(CLSID* clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0)
        return false;
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

} // namespace

bool RenderSurface::SavePng(const std::string& name, bool premultiplied) const
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    bool ok = false;
    {
        GdiFlush();
        Gdiplus::Bitmap picture(m_width, m_height, m_width * 4,
                                premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppRGB,
                                reinterpret_cast<BYTE*>(m_bits));
        CLSID png;
        if (PngEncoder(&png)) {
            std::wstring path = lxtest::OutputPath("visual_" + name + ".png");
            ok = picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return ok;
}

std::vector<DWORD> ReadBitmapPixels(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info = {};
    width = height = 0;
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0)
        return {};
    width = info.bmWidth;
    height = std::abs(info.bmHeight);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height, 0);
    HDC dc = GetDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &bmi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return rows == height ? pixels : std::vector<DWORD>();
}

COLORREF PieceColor(int piece, int state)
{
    return RGB(20 + piece * 25, 10 + state * 30, 100);
}

HBITMAP MakePieceStrip(int states, bool stacked, int size)
{
    int width = stacked ? size : size * states, height = stacked ? size * states : size;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIB24(CSize(width, -height), &bits);
    if (!bitmap)
        return nullptr;
    BYTE* row0 = static_cast<BYTE*>(bits);
    int stride = (width * 3 + 3) & ~3;
    int third = size / 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int state = stacked ? y / size : x / size;
            int px = x % size, py = y % size;
            int col = px < third ? 0 : px < size - third ? 1 : 2;
            int row = py < third ? 0 : py < size - third ? 1 : 2;
            COLORREF c = PieceColor(row * 3 + col, state);
            BYTE* p = row0 + y * stride + x * 3;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return bitmap;
}
