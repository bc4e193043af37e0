// Test surface over a top-down 32-bit DIB section.
#include "tests/TestSurface.h"

#include <vector>
#include "tests/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <gdiplus.h>
#include <string_view>

BITMAPINFO TopDown32BitInfo(int width, int height)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row in memory. The pixel
    // indexing by y * width + x depends on it.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

HBITMAP CreateFilled24BitDib(int width, int height, const std::vector<std::pair<RECT, COLORREF>>& fills)
{
    BITMAPINFO info = TopDown32BitInfo(width, height);
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // Filled in the order given, so a later rectangle covers an earlier one. ETO_OPAQUE with no
    // text paints the rectangle in the background colour without needing a brush.
    for (const auto& [rect, color] : fills) {
        ::SetBkColor(dc, color);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // By now the bitmap is out of the helper's DC, so the caller can select it into another one.
    return bitmap;
}

TestSurface::TestSurface(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO bmi = TopDown32BitInfo(width, height);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<DWORD*>(bits);
    m_dc.Attach(CreateCompatibleDC(nullptr));
    // The DC's original bitmap is kept because the destructor has to put it back.
    m_old = SelectObject(m_dc.GetSafeHdc(), m_bitmap);
    Fill(fill);
}

TestSurface::~TestSurface()
{
    // The order matters: a bitmap still selected into a DC cannot be deleted, so the original goes
    // back in first, then the DC goes, then the bitmap.
    SelectObject(m_dc.GetSafeHdc(), m_old);
    m_dc.DeleteDC();
    DeleteObject(m_bitmap);
}

DWORD TestSurface::Pixel(int x, int y) const
{
    // GDI may hold drawing calls in a batch; they have to reach the memory before it is read
    // directly.
    GdiFlush();
    // Rows of 32-bit pixels need no padding, so the width is also the row step. The point has to
    // lie inside the surface; callers that take rectangles clip them first.
    return m_bits[y * m_width + x];
}

COLORREF TestSurface::Color(int x, int y) const
{
    DWORD p = Pixel(x, y);
    // The DIB keeps red in bits 16 to 23, a COLORREF keeps it in the low byte: 0x00FF8000 becomes
    // RGB(255, 128, 0).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int TestSurface::CountColor(const RECT& rect, COLORREF color) const
{
    int count = 0;
    for (int y = std::max(0L, rect.top); y < std::min<LONG>(m_height, rect.bottom); ++y) {
        for (int x = std::max(0L, rect.left); x < std::min<LONG>(m_width, rect.right); ++x)
            count += Color(x, y) == color ? 1 : 0;
    }
    return count;
}

int TestSurface::CountOtherThan(const RECT& rect, COLORREF color) const
{
    // Clipping comes before the area is computed, otherwise pixels off the surface would count as
    // another colour. A rectangle from x -5 to 5 contributes five columns, one fully outside
    // contributes 0.
    const CRect clipped = CRect(rect) & CRect(0, 0, m_width, m_height);
    return clipped.Width() * clipped.Height() - CountColor(clipped, color);
}

int TestSurface::CountDifferences(const TestSurface& other) const
{
    int count = 0;
    // A difference in size alone adds nothing to the count; callers that care compare the sizes
    // themselves.
    for (int y = 0; y < std::min(m_height, other.m_height); ++y)
        for (int x = 0; x < std::min(m_width, other.m_width); ++x)
            count += Color(x, y) != other.Color(x, y) ? 1 : 0;
    return count;
}

void TestSurface::CopyFromWindow(HWND window)
{
    // A client-area DC has its origin at the client's top left corner, so surface and client
    // coordinates agree.
    HDC dc = ::GetDC(window);
    ::BitBlt(m_dc.GetSafeHdc(), 0, 0, m_width, m_height, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, dc);
}

void TestSurface::SetPixel(int x, int y, DWORD value)
{
    GdiFlush();
    m_bits[y * m_width + x] = value;
}

void TestSurface::Fill(COLORREF color, BYTE alpha)
{
    GdiFlush();
    // Composed in the DIB's order, red above green above blue, not in COLORREF order.
    DWORD v = (static_cast<DWORD>(alpha) << 24) | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < m_width * m_height; ++i)
        m_bits[i] = v;
}

namespace {

bool PngEncoder(CLSID* clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0)
        return false;
    // The size is in bytes and covers the strings the entries point to as well, so the buffer is
    // allocated from it and not from the count.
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

// The test area named by the running executable ("uilib_visual_tests.exe" gives "visual"), so that
// every area's pictures land under their own prefix in the shared output folder.
std::string AreaName()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    // The extension has to go first: "_tests" is at the end of the name only after ".exe" is cut
    // off.
    for (std::wstring_view suffix : {L".exe", L"_tests"})
        if (name.ends_with(suffix))
            name.resize(name.size() - suffix.size());
    if (name.starts_with(L"uilib_"))
        name.erase(0, 6);
    std::string out;
    for (wchar_t c : name)
        out += static_cast<char>(c);
    return out;
}

} // namespace

bool TestSurface::SavePng(const std::string& name) const
{
    return SavePng(name, false);
}

bool TestSurface::SavePng(const std::string& name, bool premultiplied) const
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    // The inner block ends the picture's lifetime before GdiplusShutdown, since GDI+ objects must
    // be gone by then.
    bool ok = false;
    {
        GdiFlush();
        // The picture works directly on the surface's memory, so pending GDI drawing is flushed
        // first. The RGB format ignores the alpha byte, which plain GDI drawing commonly leaves at
        // 0 and which would otherwise make the picture transparent.
        Gdiplus::Bitmap picture(m_width, m_height, m_width * 4,
                                premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppRGB,
                                reinterpret_cast<BYTE*>(m_bits));
        CLSID png;
        if (PngEncoder(&png)) {
            std::wstring path = lxtest::OutputPath(AreaName() + "_" + name + ".png");
            ok = picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return ok;
}

void PrintClientTree(HDC hdc, HWND window, CPoint origin)
{
    // Origin and clip region change for each window; saving and restoring the DC keeps them from
    // leaking into the next sibling.
    const int saved = ::SaveDC(hdc);
    ::SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
    // The clip is intersected, not replaced, so a child stays inside the client areas of its
    // ancestors.
    CRect client;
    ::GetClientRect(window, &client);
    ::IntersectClipRect(hdc, 0, 0, client.right, client.bottom);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT | PRF_ERASEBKGND);
    // GetWindow walks from the top of the z-order down. Inserting at the front reverses that, so
    // an overlapping sibling on top is painted last.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.insert(children.begin(), child);
    for (HWND child : children) {
        if (!::IsWindowVisible(child))
            continue;
        // The child's client origin is mapped into this window's coordinates and added to its
        // origin: a child at (30, 40) in a window drawn at (100, 100) lands at (130, 140).
        CPoint childOrigin(0, 0);
        ::MapWindowPoints(child, window, &childOrigin, 1);
        PrintClientTree(hdc, child, origin + childOrigin);
    }
    ::RestoreDC(hdc, saved);
}

void ResetSolidBrush(CBrush& brush, COLORREF color)
{
    // The old GDI object is released before the same CBrush takes a new handle.
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
}

double ColorContrast(COLORREF a, COLORREF b)
{
    // Relative luminance as WCAG defines it: each sRGB channel is made linear before weighting.
    auto luminance = [](COLORREF c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        // The weights add up to 1, so white gives 1 and black 0.
        return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    };
    const double x = luminance(a);
    const double y = luminance(b);
    // The lighter colour goes on top, so the argument order does not matter. White on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

double MarkContrast(const TestSurface& surface, const RECT& area, POINT fill)
{
    const COLORREF back = surface.Color(fill.x, fill.y);
    // 1 is the lowest possible ratio, and also the result for an area that is empty or off the
    // surface.
    double best = 1.0;
    for (int y = std::max<int>(0, area.top); y < std::min<int>(surface.Height(), area.bottom); ++y) {
        for (int x = std::max<int>(0, area.left); x < std::min<int>(surface.Width(), area.right); ++x)
            best = std::max(best, ColorContrast(surface.Color(x, y), back));
    }
    return best;
}

HICON SolidIcon(COLORREF color, int size)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP image = ::CreateCompatibleBitmap(screen, size, size);
    // A bitmap created without bits has undefined content. The BLACKNESS fill below sets each mask
    // bit to 0, which makes the whole icon opaque.
    HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, image);
    HBRUSH brush = ::CreateSolidBrush(color);
    RECT rect = {0, 0, size, size};
    ::FillRect(dc, &rect, brush);
    ::SelectObject(dc, mask);
    ::PatBlt(dc, 0, 0, size, size, BLACKNESS);
    ::SelectObject(dc, old);
    ::DeleteObject(brush);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // TRUE makes an icon rather than a cursor, so the two hotspot values are ignored.
    ICONINFO info = {TRUE, 0, 0, mask, image};
    // The icon gets its own copies of both bitmaps, so they are deleted right after.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(image);
    ::DeleteObject(mask);
    return icon;
}
