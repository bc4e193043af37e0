// Smart-docking markers: pictures, side markers and their picture windows.
#include "framework/Pch.h"
#include "uilib/docking/SmartDockingMarker.h"

#include "uilib/docking/DockingResources.h"
#include "uilib/docking/SmartDockingParams.h"
#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/PngImage.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr COLORREF kMarkerLitColor = RGB(65, 112, 202);
constexpr COLORREF kMarkerLineColor1 = RGB(198, 198, 198);
constexpr COLORREF kMarkerLineColor2 = RGB(206, 206, 206);

// Central base picture per style (0: drawn diamond), group size and marker offset.
struct GroupMetrics {
    SIZE basePicture;
    int groupSize;
    int offset;
};
// Indexed by style minus one, so a style has to go through ClampStyle first. Style 2, for example,
// reads entry 1: a group of 110 pixels with offset 5.
constexpr GroupMetrics kGroupMetrics[4] = {
    {{0, 0}, 88, 9}, {{77, 75}, 110, 5}, {{112, 112}, 114, 5}, {{112, 112}, 114, 5}};

// Folds the group's markers 4 to 8 onto the picture columns 0 to 4, so that side and group markers
// share one table: 6 gives 2, the top column. The initial marker number -1 stays -1, which
// InitImages rejects.
int MarkerColumn(int number)
{
    return number >= 4 ? number - 4 : number;
}

// Style 0, which GetStyle returns for custom pictures, also becomes 1, so the result minus one can
// index the style tables.
int ClampStyle(int style)
{
    return style < 1 || style > 4 ? 1 : style;
}

// A screen-compatible bitmap selected into a memory device context, filled with the transparent colour.
class PictureCanvas {
public:
    PictureCanvas(SIZE size, COLORREF transparent)
    {
        // Made compatible with the screen, not with the memory context: a new memory context holds
        // a monochrome bitmap, and a bitmap compatible with that would lose its colours.
        m_bitmap.Attach(::CreateCompatibleBitmap(CScreenDC(), size.cx, size.cy));
        dc.Attach(::CreateCompatibleDC(nullptr));
        if (IsValid()) {
            m_old = ::SelectObject(dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
            dc.FillSolidRect(CRect(0, 0, size.cx, size.cy), transparent);
        }
    }
    ~PictureCanvas()
    {
        // This runs before the members are destroyed, so the bitmap is out of the device context
        // by the time it is deleted.
        if (m_old != nullptr)
            ::SelectObject(dc.GetSafeHdc(), m_old);
    }
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;
    BOOL IsValid() const { return m_bitmap.GetSafeHandle() != nullptr; }
    // Hands the bitmap over, deselected.
    HBITMAP Detach()
    {
        if (m_old != nullptr)
            ::SelectObject(dc.GetSafeHdc(), m_old);
        // Cleared so that the destructor does not select the old object a second time. From here
        // on the caller must delete the bitmap.
        m_old = nullptr;
        return static_cast<HBITMAP>(m_bitmap.Detach());
    }

    CDC dc;

private:
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};

// Built-in picture ids per style (1 to 4) and column (left, right, top, bottom, centre): 24-bit bitmaps for style 1,
// 32-bit bitmaps with alpha for styles 2 and 3, PNG images for style 4.
constexpr UINT kPictureIds[4][5] = {
    {IDB_LX_SD1_LEFT, IDB_LX_SD1_RIGHT, IDB_LX_SD1_TOP, IDB_LX_SD1_BOTTOM, IDB_LX_SD1_CENTRE},
    {IDB_LX_SD2_LEFT, IDB_LX_SD2_RIGHT, IDB_LX_SD2_TOP, IDB_LX_SD2_BOTTOM, IDB_LX_SD2_CENTRE},
    {IDB_LX_SD3_LEFT, IDB_LX_SD3_RIGHT, IDB_LX_SD3_TOP, IDB_LX_SD3_BOTTOM, IDB_LX_SD3_CENTRE},
    {IDB_LX_SD4_LEFT, IDB_LX_SD4_RIGHT, IDB_LX_SD4_TOP, IDB_LX_SD4_BOTTOM, IDB_LX_SD4_CENTRE}};
// Lit pictures: style 2 only.
constexpr UINT kLitPictureIds[5] = {IDB_LX_SD2_LEFT_LIT, IDB_LX_SD2_RIGHT_LIT, IDB_LX_SD2_TOP_LIT,
                                    IDB_LX_SD2_BOTTOM_LIT, IDB_LX_SD2_CENTRE_LIT};
// Central base pictures per style (style 1 draws its diamond).
constexpr UINT kBasePictureIds[4] = {0, IDB_LX_SD2_BASE, IDB_LX_SD3_BASE, IDB_LX_SD4_BASE};

// A 32-bit DIB of the image's pixels with premultiplied alpha; null when it cannot be made.
HBITMAP PremultipliedCopy(HBITMAP image)
{
    BITMAP bm = {};
    if (image == nullptr || ::GetObjectW(image, sizeof(bm), &bm) == 0)
        return nullptr;
    const CSize size(bm.bmWidth, std::abs(bm.bmHeight));
    void* bits = nullptr;
    // The height is negative to match the header below: both describe rows from the top down.
    HBITMAP copy = CreateDIB32(SIZE{size.cx, -size.cy}, &bits);
    if (copy == nullptr || bits == nullptr)
        return copy;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    ::GetDIBits(CScreenDC(), image, 0, static_cast<UINT>(size.cy), bits, &info, DIB_RGB_COLORS);
    // The bytes of a pixel lie in the order blue, green, red, alpha. Blending with AC_SRC_ALPHA
    // expects colours already multiplied by alpha: a channel of 200 at alpha 128 becomes 200 * 128
    // / 255 = 100, and at alpha 0 it becomes 0.
    auto* pixel = static_cast<BYTE*>(bits);
    for (int i = 0; i < size.cx * size.cy; ++i, pixel += 4) {
        const int alpha = pixel[3];
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<BYTE>(pixel[c] * alpha / 255);
    }
    return copy;
}

// A built-in picture from the library's own resources; null when the id is 0 or not found.
HBITMAP LoadBuiltInPicture(int style, UINT id)
{
    if (id == 0)
        return nullptr;
    // This object is what sets the bitmap load below apart from the one in LoadCustomPicture, so
    // it has to stay in scope until the loads are done.
    CLxLocalResource local;
    if (style == 4) {
        CLxPngImage png;
        if (!png.LoadById(id))
            return nullptr;
        // The caller gets a bitmap separate from the one in the PNG object, which goes out of
        // scope here.
        return PremultipliedCopy(static_cast<HBITMAP>(png.GetSafeHandle()));
    }
    // LR_CREATEDIBSECTION keeps the resource's own colour depth instead of converting to the
    // display's. BuildFaded decides by that depth, and Recolor needs direct access to the bits.
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Loads through whatever resource handle is current, without switching to the library's. The
// caller owns the result.
HBITMAP LoadCustomPicture(UINT id)
{
    if (id == 0)
        return nullptr;
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The header of a top-down 32-bit DIB of the size.
BITMAPINFO TopDownInfo(CSize size)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // A negative height means top-down rows, so index y * width + x addresses row y counted from
    // the top.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

// Pixels of a bitmap as 0x00RRGGBB values, top row first.
std::vector<DWORD> ReadPixels(HBITMAP bitmap, CSize size)
{
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
    BITMAPINFO info = TopDownInfo(size);
    ::GetDIBits(CScreenDC(), bitmap, 0, static_cast<UINT>(size.cy), pixels.data(), &info, DIB_RGB_COLORS);
    // The fourth byte may hold alpha or leftovers. With it cleared, a pixel can be compared
    // directly with a ToPixel value.
    for (DWORD& pixel : pixels)
        pixel &= 0x00FFFFFF;
    return pixels;
}

// A COLORREF keeps red in its lowest byte, a DIB pixel keeps blue there, so the two cannot be
// compared as they are. RGB(255, 0, 128) is 0x008000FF as a COLORREF and 0x00FF0080 as a pixel.
DWORD ToPixel(COLORREF color)
{
    return (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
           GetBValue(color);
}

} // namespace

// The region of a bitmap's pixels that are not of the transparent colour; the caller owns it.
HRGN LxCreateRegionFromBitmap(HBITMAP bitmap, COLORREF transparent)
{
    BITMAP bm = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(bm), &bm) == 0)
        return nullptr;
    const CSize size(bm.bmWidth, std::abs(bm.bmHeight));
    const std::vector<DWORD> pixels = ReadPixels(bitmap, size);
    const DWORD key = ToPixel(transparent);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    CRgn run;
    run.CreateRectRgn(0, 0, 0, 0);
    // Each row is cut into runs of visible pixels, and each run adds a rectangle one pixel high.
    // If columns 2 to 4 of row y are visible, start is 2 and x stops at 5, giving (2, y, 5, y +
    // 1), as right and bottom edges are exclusive. A bitmap without visible pixels yields an empty
    // region, not null.
    for (int y = 0; y < size.cy; ++y) {
        int x = 0;
        while (x < size.cx) {
            while (x < size.cx && pixels[static_cast<size_t>(y) * size.cx + x] == key)
                ++x;
            const int start = x;
            while (x < size.cx && pixels[static_cast<size_t>(y) * size.cx + x] != key)
                ++x;
            // False when the row ends in transparent pixels: start and x have then both reached
            // the width.
            if (x > start) {
                run.SetRectRgn(start, y, x, y + 1);
                ::CombineRgn(region, region, run, RGN_OR);
            }
        }
    }
    return region;
}

// ---- Pictures ----

namespace {

// How much the faded form of a shallow picture is lightened, as a tool-bar strip's faded set.
constexpr int kFadedLightPercentage = 130;

} // namespace

// The handles are reset too, so a repeated call, or the destructor after it, deletes nothing
// twice.
void CLxMarkerPicture::Clear()
{
    if (m_plain != nullptr)
        ::DeleteObject(m_plain);
    if (m_faded != nullptr)
        ::DeleteObject(m_faded);
    m_plain = m_faded = nullptr;
    m_size = CSize(0, 0);
}

// The old bitmaps are deleted first, so the argument must not be one this object already holds.
// With a null or unreadable bitmap the picture stays empty. The colour and the depth have to be
// stored before BuildFaded, which reads both.
void CLxMarkerPicture::Attach(HBITMAP bitmap, COLORREF transparent)
{
    Clear();
    m_transparent = transparent;
    BITMAP bm = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(bm), &bm) == 0)
        return;
    m_plain = bitmap;
    m_size = CSize(bm.bmWidth, std::abs(bm.bmHeight));
    m_bitsPerPixel = bm.bmBitsPixel;
    BuildFaded();
}

void CLxMarkerPicture::BuildFaded()
{
    if (m_faded != nullptr)
        ::DeleteObject(m_faded);
    m_faded = nullptr;
    // As in a tool-bar strip, only a picture of at most 4 bits per pixel has a faded form: lightened, its
    // transparent pixels left alone. A deeper one shows plain.
    if (m_plain == nullptr || m_bitsPerPixel > 4)
        return;
    // Lightened colours need not exist in a palette of at most 16 entries, so the faded form gets
    // 24 bits per pixel.
    m_faded = CreateDIB24(m_size);
    if (m_faded == nullptr)
        return;
    BitmapDC faded(m_faded);
    {
        BitmapDC plain(m_plain);
        ::BitBlt(faded.Dc(), 0, 0, m_size.cx, m_size.cy, plain.Dc(), 0, 0, SRCCOPY);
    }
    CLxDrawManager(faded.Cdc())
        .HighlightRect(CRect(CPoint(0, 0), m_size), kFadedLightPercentage, m_transparent, 0, static_cast<COLORREF>(-1));
}

// Works on the pixel bytes directly when the bitmap is a DIB section of 24 or 32 bits, and
// otherwise through a 24-bit copy. The source colour itself lands on the destination colour, and
// its lighter and darker shades keep their distance from it.
void CLxMarkerPicture::Recolor(COLORREF from, COLORREF to)
{
    if (m_plain == nullptr)
        return;
    // As a tool-bar strip recolours: every colour whose hue is near the source's moves by the differences in hue,
    // saturation and lightness between the two colours.
    double h1 = 0, s1 = 0, l1 = 0, h2 = 0, s2 = 0, l2 = 0;
    CLxDrawManager::RGBtoHSL(from, &h1, &s1, &l1);
    CLxDrawManager::RGBtoHSL(to, &h2, &s2, &l2);
    auto shift = [&](COLORREF color) {
        double h = 0, s = 0, l = 0;
        CLxDrawManager::RGBtoHSL(color, &h, &s, &l);
        if (std::fabs(h1 - h) >= CLxToolBarImages::recolorHueTolerance)
            return color;
        // Hue is a circle and is brought back into range, while lightness and saturation have ends
        // and are clamped: lightness 0.9 with a shift from 0.5 to 0.7 would be 1.1 and becomes
        // 1.0. HLStoRGB takes lightness before saturation, the reverse of the RGBtoHSL outputs.
        return CLxDrawManager::HLStoRGB(PositiveFraction(h + h2 - h1), std::clamp(l + l2 - l1, 0.0, 1.0),
                                        std::clamp(s + s2 - s1, 0.0, 1.0));
    };
    // GetObject fills a whole DIBSECTION just for DIB sections. For a device-dependent bitmap it
    // returns the smaller size of a BITMAP, which leads to the copying path below.
    DIBSECTION dib = {};
    if (::GetObjectW(m_plain, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits != nullptr &&
        dib.dsBm.bmBitsPixel >= 24) {
        // In place: 24-bit pixels other than the transparent colour; 32-bit pixels that show, taken out of and put
        // back into their premultiplied form, their alpha kept.
        ::GdiFlush();
        const int bytes = dib.dsBm.bmBitsPixel / 8;
        // DIB rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and
        // (120 + 31) / 32 * 4 gives 16.
        const int stride = ((dib.dsBm.bmWidth * dib.dsBm.bmBitsPixel + 31) / 32) * 4;
        auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
        // Rows are taken in memory order. Whether the first is the top or the bottom one does not
        // matter, since a pixel's result depends on its own colour alone.
        for (int y = 0; y < std::abs(dib.dsBm.bmHeight); ++y) {
            for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
                BYTE* pixel = bits + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bytes;
                if (bytes == 3) {
                    const COLORREF color = RGB(pixel[2], pixel[1], pixel[0]);
                    if (color == m_transparent)
                        continue;
                    const COLORREF result = shift(color);
                    pixel[0] = GetBValue(result);
                    pixel[1] = GetGValue(result);
                    pixel[2] = GetRValue(result);
                    continue;
                }
                const int alpha = pixel[3];
                // Fully transparent pixels have no colour to shift, and the division below needs a
                // non-zero alpha.
                if (alpha == 0)
                    continue;
                // Undoes the premultiplication before the hue is measured: 100 at alpha 128
                // becomes 100 * 255 / 128 = 199. This relies on no channel being larger than
                // alpha, as in premultiplied data; a larger one would exceed 255 and be cut to its
                // low byte.
                const COLORREF result =
                    shift(RGB(pixel[2] * 255 / alpha, pixel[1] * 255 / alpha, pixel[0] * 255 / alpha));
                pixel[0] = static_cast<BYTE>(GetBValue(result) * alpha / 255);
                pixel[1] = static_cast<BYTE>(GetGValue(result) * alpha / 255);
                pixel[2] = static_cast<BYTE>(GetRValue(result) * alpha / 255);
            }
        }
        // No faded form has to be rebuilt: BuildFaded makes none for pictures of more than 4 bits
        // per pixel.
        return;
    }
    // A shallow picture is recoloured in a copy of full depth, which replaces it; its faded form follows.
    HBITMAP copy = CreateDIB24(m_size);
    // Without a copy the picture keeps its old colours and stays usable.
    if (copy == nullptr)
        return;
    {
        // The scope ends before the swap, so that the copy is released from this device context
        // before BuildFaded selects it into another.
        BitmapDC target(copy);
        {
            BitmapDC plain(m_plain);
            ::BitBlt(target.Dc(), 0, 0, m_size.cx, m_size.cy, plain.Dc(), 0, 0, SRCCOPY);
        }
        for (int x = 0; x < m_size.cx; ++x) {
            for (int y = 0; y < m_size.cy; ++y) {
                const COLORREF color = ::GetPixel(target.Dc(), x, y);
                if (color == m_transparent)
                    continue;
                const COLORREF result = shift(color);
                if (result != color)
                    ::SetPixel(target.Dc(), x, y, result);
            }
        }
    }
    ::DeleteObject(m_plain);
    // Handles taken earlier from Plain or Faded are stale from here on, so a window showing them
    // needs the new ones through SetBitmap. m_bitsPerPixel keeps the depth of the original
    // picture; that is why BuildFaded still makes a faded form although the copy has 24 bits.
    m_plain = copy;
    BuildFaded();
}

// ---- Picture window ----

BEGIN_MESSAGE_MAP(CLxMarkerWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

void CLxMarkerWindow::OnPaint()
{
    CPaintDC dc(this);
    PaintWindow(dc);
}

// The sender supplies the device context in wParam, so there is no BeginPaint here and the context
// is not released.
LRESULT CLxMarkerWindow::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (dc != nullptr)
        PaintWindow(*dc);
    return 0;
}

void LxUpdateLayeredPicture(CWnd& window, HBITMAP picture, BYTE alpha)
{
    CBitmap copy;
    // The picture itself is not changed and stays with the caller; the 32-bit copy is deleted on
    // return.
    if (!copy.Attach(CopyBitmapTo32(picture, g_smartDockingParams.transparentColor)))
        return;
    CRect client;
    window.GetClientRect(client);
    CRect rect;
    window.GetWindowRect(rect);
    BitmapDC dc(copy);
    // The window's present position is passed, so the update changes the picture without moving
    // the window.
    POINT position = rect.TopLeft();
    SIZE size = client.Size();
    POINT origin = {0, 0};
    // The constant alpha multiplies the alpha of the pixels: a pixel of alpha 128 shown at 192
    // counts as about 128 * 192 / 255 = 96.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    g_globalUiData.UpdateLayeredWindow(window.GetSafeHwnd(), nullptr, &position, &size, dc.Dc(), &origin, 0, &blend,
                                       ULW_ALPHA);
}

// The window is destroyed while this object is still whole, because messages sent during
// destruction reach its handlers.
CLxMarkerBmpWnd::~CLxMarkerBmpWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// The bitmap is borrowed: its owner must keep it alive or replace it through SetBitmap. On success
// the system owns the region; on FALSE it still belongs to the caller.
BOOL CLxMarkerBmpWnd::Create(const CRect& rect, HBITMAP bitmap, HRGN region, CWnd* parent, BOOL outlined, BOOL vertical)
{
    m_bitmap = bitmap;
    m_outlined = outlined;
    m_vertical = vertical;
    // The border colour is read once, at creation. An existing window does not pick up a later
    // change of look.
    CLxVisualManager::GetInstance()->GetSmartDockingMarkerColors(nullptr, &m_borderColor);
    LPCTSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!CreateEx(0, className, L"", WS_POPUP, rect, parent, 0))
        return FALSE;
    if (region != nullptr)
        SetWindowRgn(region, FALSE);
    return TRUE;
}

void CLxMarkerBmpWnd::Highlight(BOOL highlight)
{
    m_highlighted = highlight;
    // RDW_UPDATENOW paints before the call returns, instead of waiting for a WM_PAINT that ranks
    // behind other queued messages.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    UpdateLayered();
}

// Null keeps the current picture and just repaints. The previous bitmap is not deleted, as the
// window does not own it.
void CLxMarkerBmpWnd::SetBitmap(HBITMAP bitmap, BOOL erase)
{
    if (bitmap != nullptr)
        m_bitmap = bitmap;
    if (m_hWnd != nullptr)
        InvalidateRect(nullptr, erase);
    UpdateLayered();
}

void CLxMarkerBmpWnd::UpdateLayered()
{
    if (m_hWnd == nullptr || m_bitmap == nullptr || !CLxSmartDockingMarker::IsAlphaMode())
        return;
    if (CLxSmartDockingMarker::GetStyle() != 3) {
        // An unlit marker shows at 192 of 255, about three quarters opaque, and a lit one at full
        // strength.
        LxUpdateLayeredPicture(*this, m_bitmap, static_cast<BYTE>(m_highlighted ? 255 : 192));
        return;
    }
    // Style 3 frames its picture.
    BITMAP bm = {};
    ::GetObjectW(m_bitmap, sizeof(bm), &bm);
    // The frame is drawn on a temporary bitmap so that the shared picture stays unframed.
    PictureCanvas canvas(SIZE{bm.bmWidth, std::abs(bm.bmHeight)}, g_smartDockingParams.transparentColor);
    if (!canvas.IsValid())
        return;
    canvas.dc.DrawState(CPoint(0, 0), CSize(bm.bmWidth, std::abs(bm.bmHeight)), m_bitmap, DSS_NORMAL);
    CBrush frame;
    frame.CreateSolidBrush(RGB(99, 104, 113));
    canvas.dc.FrameRect(CRect(0, 0, bm.bmWidth, std::abs(bm.bmHeight)), &frame);
    CBitmap framed;
    // Detach also deselects the bitmap, which lets the helper select it into its own device
    // context. The CBitmap deletes it at the end of the scope.
    framed.Attach(canvas.Detach());
    LxUpdateLayeredPicture(*this, framed, static_cast<BYTE>(m_highlighted ? 255 : 192));
}

void CLxMarkerBmpWnd::PaintContent(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    if (m_bitmap != nullptr)
        dc.DrawState(CPoint(0, 0), client.Size(), m_bitmap, DSS_NORMAL);
    if (!m_outlined || CLxSmartDockingMarker::GetStyle() != 1)
        return;
    // In style 1 the highlight is this change of border colour; the picture underneath stays the
    // same.
    dc.Draw3dRect(client, m_highlighted ? kMarkerLitColor : m_borderColor,
                  m_highlighted ? kMarkerLitColor : m_borderColor);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    // Two one-pixel lines run just inside the border, at offsets 1 and 2 from the client's left or
    // top edge. Create asks for the vertical form for the top and bottom markers.
    if (m_vertical) {
        dc.FillSolidRect(inner.left, inner.top, 1, inner.Height(), kMarkerLineColor1);
        dc.FillSolidRect(inner.left + 1, inner.top, 1, inner.Height(), kMarkerLineColor2);
    } else {
        dc.FillSolidRect(inner.left, inner.top, inner.Width(), 1, kMarkerLineColor1);
        dc.FillSolidRect(inner.left, inner.top + 1, inner.Width(), 1, kMarkerLineColor2);
    }
}

// ---- Side markers ----

IMPLEMENT_DYNCREATE(CLxSmartDockingMarker, CObject)

CLxSmartDockingMarker::~CLxSmartDockingMarker()
{
    // The shape still belongs to the marker here, because the window was given a copy as its
    // region.
    if (m_shape != nullptr)
        ::DeleteObject(m_shape);
}

int CLxSmartDockingMarker::GetStyle()
{
    // The id of the left marker speaks for the whole custom set here, whereas InitImages looks at
    // the id of its own column.
    if (g_smartDockingParams.markerImageIds[0] != 0)
        return 0;
    if (g_smartDockingMarkerStyle != 0)
        return g_smartDockingMarkerStyle;
    return CLxVisualManager::GetInstance()->GetSmartDockingStyle();
}

BOOL CLxSmartDockingMarker::IsAlphaMode()
{
    const int style = GetStyle();
    return g_smartDockingParams.useCustomImages || (style >= 2 && style <= 4);
}

void CLxSmartDockingMarker::InitImages(const CLxSmartDockingParams& params)
{
    // The picture window still refers to the bitmaps deleted here until SetBitmap below, so
    // nothing may paint in between. The shape and the recorded size are not rebuilt; that is left
    // to MakeShape.
    m_pictures.Clear();
    m_litPictures.Clear();
    m_inset = 0;
    const int column = MarkerColumn(m_number);
    if (column < 0 || column > 4)
        return;
    UINT id = params.markerImageIds[column];
    UINT litId = params.markerHotImageIds[column];
    m_builtIn = id == 0;
    const int style = GetStyle();
    if (m_builtIn) {
        if (style == 4)
            m_inset = 3;
        // Style 0 clamps to row 0, so a column without a custom id falls back to the style 1
        // picture.
        const int row = ClampStyle(style) - 1;
        m_pictures.Attach(LoadBuiltInPicture(row + 1, kPictureIds[row][column]), params.transparentColor);
        if (row + 1 == 2)
            m_litPictures.Attach(LoadBuiltInPicture(2, kLitPictureIds[column]), params.transparentColor);
    } else {
        m_pictures.Attach(LoadCustomPicture(id), params.transparentColor);
        m_litPictures.Attach(LoadCustomPicture(litId), params.transparentColor);
        // A colour of -1 means not set, and recolouring needs both ends. For an empty lit picture
        // Recolor does nothing.
        if (params.markerColor != static_cast<COLORREF>(-1) && params.markerHotColor != static_cast<COLORREF>(-1)) {
            m_pictures.Recolor(params.markerColor, params.markerHotColor);
            m_litPictures.Recolor(params.markerColor, params.markerHotColor);
        }
    }
    // This is the way out during Create, which loads the pictures before the window exists and
    // then sets the layered attributes itself.
    if (m_window.GetSafeHwnd() == nullptr)
        return;
    m_window.SetBitmap(m_pictures.Faded(), TRUE);
    if (!IsAlphaMode())
        g_globalUiData.SetLayeredWindowAttributes(m_window.GetSafeHwnd(), params.transparentColor, 0, LWA_COLORKEY);
}

void CLxSmartDockingMarker::MakeShape()
{
    if (m_shape != nullptr)
        ::DeleteObject(m_shape);
    m_shape = LxCreateRegionFromBitmap(m_pictures.Plain(), g_smartDockingParams.transparentColor);
    CRect box;
    // The recorded size is that of the visible pixels' bounding box, not of the bitmap, and it is
    // 0 by 0 when nothing is visible.
    if (m_shape == nullptr || ::GetRgnBox(m_shape, box) == NULLREGION)
        box.SetRectEmpty();
    m_width = box.Width();
    m_height = box.Height();
}

// The order matters: the shape is computed from the loaded picture, and the window takes its
// rectangle from the shape.
BOOL CLxSmartDockingMarker::Create(int side, CWnd* parent)
{
    m_number = side;
    InitImages(g_smartDockingParams);
    MakeShape();
    if (m_shape == nullptr)
        return FALSE;
    CRect box;
    ::GetRgnBox(m_shape, box);
    // Not layered on a palette display, as for the group (see LayeredWindowsAvailable).
    const BOOL layered = g_globalUiData.layeredWindowsSupported && g_globalUiData.bitsPerPixel > 8;
    CRgn region;
    // SetWindowRgn takes ownership of the region it is given. The window therefore gets a copy,
    // while m_shape stays with the marker.
    if (!layered) {
        region.CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(region, m_shape, nullptr, RGN_COPY);
    }
    if (!m_window.Create(box, m_pictures.Faded(), region, parent, m_builtIn, side == 2 || side == 3))
        return FALSE;
    // The window owns its region now.
    region.Detach();
    m_layered = layered;
    if (layered) {
        m_window.ModifyStyleEx(0, WS_EX_LAYERED);
        // A layered window displays nothing until it gets attributes or a picture. In alpha mode
        // that first picture comes later, through UpdateLayered, which Highlight and SetBitmap
        // call.
        if (!IsAlphaMode())
            g_globalUiData.SetLayeredWindowAttributes(m_window.GetSafeHwnd(), g_smartDockingParams.transparentColor, 0,
                                                      LWA_COLORKEY);
    }
    m_window.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// The pictures and the shape are kept; they go with the marker or when they are next rebuilt.
void CLxSmartDockingMarker::Destroy()
{
    if (m_window.GetSafeHwnd() != nullptr)
        m_window.DestroyWindow();
}

void CLxSmartDockingMarker::Show(BOOL show)
{
    // Shown without activation: a marker shown with it takes the activation and the keyboard focus from the dragged
    // frame, whose caption turns inactive and whose pane no longer gets the Escape that ends the drag.
    if (m_window.GetSafeHwnd() != nullptr)
        m_window.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CLxSmartDockingMarker::AdjustPos(const CRect& host)
{
    if (m_window.GetSafeHwnd() == nullptr)
        return;
    int x = 0;
    int y = 0;
    switch (m_number) {
    case 0:
        x = host.left + 16;
        y = ((host.top + host.bottom) >> 1) - (m_height >> 1);
        break;
    case 1:
        x = host.right - m_width - 16;
        y = ((host.top + host.bottom) >> 1) - (m_height >> 1);
        break;
    case 2:
        x = ((host.left + host.right) >> 1) - (m_width >> 1);
        y = host.top + 16;
        break;
    default:
        x = ((host.left + host.right) >> 1) - (m_width >> 1);
        y = host.bottom - m_height - 16;
        break;
    }
    m_window.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CLxSmartDockingMarker::Highlight(BOOL highlight)
{
    // Even without a change the layered picture is sent again, which fills a layered window that
    // has not received one yet.
    if (highlight == m_highlighted) {
        m_window.UpdateLayered();
        return;
    }
    m_highlighted = highlight;
    m_window.Highlight(highlight);
    // Styles 0 and 2 are the ones that can have lit pictures. The others show the highlight
    // through the border or the opacity, set by the window's own Highlight.
    const int style = GetStyle();
    if (style != 0 && style != 2)
        return;
    // Without a lit picture the plain one serves as the lit form, against the faded one when
    // unlit.
    HBITMAP picture =
        highlight ? (m_litPictures.IsEmpty() ? m_pictures.Plain() : m_litPictures.Plain()) : m_pictures.Faded();
    m_window.SetBitmap(picture, TRUE);
}

BOOL CLxSmartDockingMarker::IsPtIn(CPoint screen) const
{
    if (m_window.GetSafeHwnd() == nullptr || !m_window.IsWindowVisible())
        return FALSE;
    CPoint client = screen;
    m_window.ScreenToClient(&client);
    // A layered window was given no region, so the marker's own shape is tested, in client
    // coordinates. Points over transparent pixels therefore miss.
    if (m_layered)
        return m_shape != nullptr && ::PtInRegion(m_shape, client.x, client.y);
    CRgn region;
    // GetWindowRgn copies into an existing region, so an empty one has to be created first.
    region.CreateRectRgn(0, 0, 0, 0);
    return ::GetWindowRgn(m_window.GetSafeHwnd(), region) != ERROR && ::PtInRegion(region, client.x, client.y);
}

// The group size and marker offset of built-in pictures in a style.
void LxApplyBuiltInGroupMetrics(int style, CLxSmartDockingParams& params)
{
    const GroupMetrics& metrics = kGroupMetrics[ClampStyle(style) - 1];
    params.markerSize.cx = params.markerSize.cy = metrics.groupSize;
    params.markerMargin = metrics.offset;
}

// The built-in base picture of the central group in a style (null for the drawn diamond of style 1).
HBITMAP LxLoadCentralBasePicture(int style)
{
    // Style 1 has the id 0 in the table, for which the loader returns null.
    const int clamped = ClampStyle(style);
    return LoadBuiltInPicture(clamped, kBasePictureIds[clamped - 1]);
}

// A custom bitmap resource for the central group (null when the id is 0 or not found).
HBITMAP LxLoadMarkerBitmap(UINT id)
{
    return LoadCustomPicture(id);
}
