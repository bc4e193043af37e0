// CImage: DIB sections, drawing, and the GDI+ codecs behind Load and Save.
#include "framework/Image.h"

#include <gdiplus.h>
#include <cstring>
#include <memory>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// One GDI+ session for the whole process, started by the first user and shut down by the last.
CRITICAL_SECTION* GdiplusLock()
{
    static CRITICAL_SECTION lock;
    // Initialisation of a function-local static runs once even when threads race here, so the
    // section is ready before a caller gets its address. It is not deleted, which keeps it usable
    // for images destroyed during static destruction.
    static const bool ready = (InitializeCriticalSection(&lock), true);
    (void)ready;
    return &lock;
}

ULONG_PTR g_gdiplusToken = 0;
// The token is meaningful while this count is above zero; both change under GdiplusLock.
int g_gdiplusUsers = 0;

// Each call that returns true must be matched by one ReleaseGdiplus. A failed startup leaves the
// count at 0, so the next caller tries again.
bool AcquireGdiplus()
{
    EnterCriticalSection(GdiplusLock());
    bool ok = true;
    if (g_gdiplusUsers == 0) {
        GdiplusStartupInput input;
        ok = GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Ok;
    }
    if (ok)
        ++g_gdiplusUsers;
    LeaveCriticalSection(GdiplusLock());
    return ok;
}

void ReleaseGdiplus()
{
    EnterCriticalSection(GdiplusLock());
    // The test for a positive count keeps a surplus release from driving it negative. With two
    // users, the first release takes 2 to 1 and the second takes 1 to 0 and shuts down.
    if (g_gdiplusUsers > 0 && --g_gdiplusUsers == 0) {
        GdiplusShutdown(g_gdiplusToken);
        g_gdiplusToken = 0;
    }
    LeaveCriticalSection(GdiplusLock());
}

// Holds GDI+ for the duration of a static operation.
class GdiplusScope
{
public:
    GdiplusScope() : m_ok(AcquireGdiplus()) {}
    // Releases only what the constructor acquired; a failed startup added no user to the count.
    ~GdiplusScope() { if (m_ok) ReleaseGdiplus(); }
    bool Ok() const { return m_ok; }
private:
    bool m_ok;
};

struct BitmapDeleter
{
    void operator()(GpBitmap* bitmap) const { GdipDisposeImage(bitmap); }
};
using BitmapPtr = std::unique_ptr<GpBitmap, BitmapDeleter>;

HRESULT StatusToHResult(GpStatus status)
{
    switch (status) {
    case Ok: return S_OK;
    case OutOfMemory: return E_OUTOFMEMORY;
    case InvalidParameter: return E_INVALIDARG;
    case FileNotFound: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case AccessDenied: return E_ACCESSDENIED;
    case NotImplemented: return E_NOTIMPL;
    case Win32Error: {
        const DWORD error = GetLastError();
        // HRESULT_FROM_WIN32(0) is S_OK, so a missing error code has to become E_FAIL or the
        // failure would read as success.
        return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    default: return E_FAIL;
    }
}

// The installed encoders or decoders; empty when GDI+ cannot list them.
std::vector<BYTE> CodecList(bool encoders, UINT& count)
{
    UINT size = 0;
    count = 0;
    GpStatus status = encoders ? GdipGetImageEncodersSize(&count, &size) : GdipGetImageDecodersSize(&count, &size);
    std::vector<BYTE> buffer;
    if (status != Ok || count == 0 || size == 0) {
        count = 0;
        return buffer;
    }
    // The size is in bytes and exceeds count * sizeof(ImageCodecInfo), because GDI+ puts the
    // strings the entries point to behind the array. The entries' pointers therefore last no
    // longer than this buffer; returning the vector keeps its heap block and so keeps them valid.
    buffer.resize(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    status = encoders ? GdipGetImageEncoders(count, size, codecs) : GdipGetImageDecoders(count, size, codecs);
    if (status != Ok) {
        count = 0;
        buffer.clear();
    }
    return buffer;
}

// Whether the codec's extension list ("*.BMP;*.DIB") holds the extension of path.
bool CodecClaimsPath(const ImageCodecInfo& codec, const wchar_t* path)
{
    const wchar_t* ext = PathFindExtensionW(path);
    if (!ext || !*ext || !codec.FilenameExtension)
        return false;
    const wchar_t* p = codec.FilenameExtension;
    while (*p) {
        const wchar_t* end = wcschr(p, L';');
        const size_t len = end ? static_cast<size_t>(end - p) : wcslen(p);
        // The extension includes its dot, so only the star is skipped. For "a.jpg" against
        // "*.JPG;*.JPEG", the first pattern has len 5 and its remaining 4 characters match ".jpg"
        // without regard to case; "*.JPEG" would leave 5 and fail on length.
        if (len > 1 && p[0] == L'*' && len - 1 == wcslen(ext) && _wcsnicmp(p + 1, ext, len - 1) == 0)
            return true;
        if (!end)
            break;
        p = end + 1;
    }
    return false;
}

// The encoder for the format, chosen by path when the format is GUID_NULL; PNG otherwise.
bool FindEncoder(REFGUID format, const wchar_t* path, CLSID& clsid)
{
    UINT count = 0;
    std::vector<BYTE> buffer = CodecList(true, count);
    const auto* codecs = reinterpret_cast<const ImageCodecInfo*>(buffer.data());
    GUID wanted = format;
    // An explicit format is used as given and the path is ignored. With GUID_NULL, PNG stands
    // unless a codec claims the path, so a stream, which comes with a null path, is saved as PNG.
    if (IsEqualGUID(wanted, GUID_NULL)) {
        wanted = ImageFormatPNG;
        for (UINT i = 0; path && i < count; ++i)
            if (CodecClaimsPath(codecs[i], path))
                wanted = codecs[i].FormatID;
    }
    for (UINT i = 0; i < count; ++i) {
        if (IsEqualGUID(codecs[i].FormatID, wanted)) {
            // The CLSID is copied out because the codec buffer is freed on return.
            clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// Maps a codec's format to the one bit that hides it in a filter string. Formats not in the table
// share excludeOther, so they are switched off together.
DWORD ExclusionFlag(REFGUID format)
{
    static const struct { const GUID* format; DWORD flag; } kinds[] = {
        {&ImageFormatGIF, CImage::excludeGIF},   {&ImageFormatBMP, CImage::excludeBMP},
        {&ImageFormatEMF, CImage::excludeEMF},   {&ImageFormatWMF, CImage::excludeWMF},
        {&ImageFormatJPEG, CImage::excludeJPEG}, {&ImageFormatPNG, CImage::excludePNG},
        {&ImageFormatTIFF, CImage::excludeTIFF}, {&ImageFormatIcon, CImage::excludeIcon},
    };
    for (const auto& kind : kinds)
        if (IsEqualGUID(*kind.format, format))
            return kind.flag;
    return CImage::excludeOther;
}

// Builds description and pattern pairs for a file dialog. With '|' as separator, a codec described
// as "BMP" with "*.BMP;*.DIB" adds "BMP (*.BMP;*.DIB)|*.BMP;*.DIB|". The string is emptied first,
// so it is empty on failure; if every codec is excluded, it is empty and the result is still S_OK.
HRESULT BuildFilterString(bool encoders, CString& filter, DWORD exclude, wchar_t separator)
{
    filter.Empty();
    GdiplusScope gdiplus;
    if (!gdiplus.Ok())
        return E_FAIL;
    UINT count = 0;
    std::vector<BYTE> buffer = CodecList(encoders, count);
    if (count == 0)
        return E_FAIL;
    const auto* codecs = reinterpret_cast<const ImageCodecInfo*>(buffer.data());
    for (UINT i = 0; i < count; ++i) {
        if (ExclusionFlag(codecs[i].FormatID) & exclude)
            continue;
        const wchar_t* ext = codecs[i].FilenameExtension ? codecs[i].FilenameExtension : L"";
        filter += codecs[i].FormatDescription ? codecs[i].FormatDescription : L"";
        filter += L" (";
        filter += ext;
        filter += L")";
        filter += separator;
        filter += ext;
        filter += separator;
    }
    return S_OK;
}

// The DIB layout that holds a decoded image of the given GDI+ pixel format.
struct TargetLayout
{
    PixelFormat format;
    int bpp;
    bool alpha;
};

// Indexed formats and 32-bit RGB keep their layout, so their pixels are copied without conversion.
// Formats with an alpha bit widen to 32-bit ARGB, and the rest, such as 16-bit RGB, become 24-bit.
// The alpha test comes first so that 16-bit ARGB does not fall through to 24 bits and lose its
// alpha.
TargetLayout LayoutFor(PixelFormat source)
{
    if (source & PixelFormatAlpha)
        return {PixelFormat32bppARGB, 32, true};
    if (source == PixelFormat1bppIndexed)
        return {source, 1, false};
    if (source == PixelFormat4bppIndexed)
        return {source, 4, false};
    if (source == PixelFormat8bppIndexed)
        return {source, 8, false};
    if (source == PixelFormat32bppRGB)
        return {source, 32, false};
    return {PixelFormat24bppRGB, 24, false};
}

// Pitches are signed and may differ: dest and src point at the top row, and a negative pitch walks
// up through memory. Only rowBytes are copied per row, which leaves the padding alone and lets a
// bottom-up DIB be filled from a top-down buffer.
void CopyRows(BYTE* dest, int destPitch, const BYTE* src, int srcPitch, int rowBytes, int rows)
{
    for (int y = 0; y < rows; ++y)
        std::memcpy(dest + static_cast<ptrdiff_t>(y) * destPitch, src + static_cast<ptrdiff_t>(y) * srcPitch,
                    static_cast<size_t>(rowBytes));
}

} // namespace

CImage::CImage()
    : m_hBitmap(nullptr), m_pBits(nullptr), m_nWidth(0), m_nHeight(0), m_nPitch(0), m_nBPP(0),
      m_bIsDIBSection(FALSE), m_bHasAlphaChannel(false), m_bGdiplusHeld(false), m_hDC(nullptr),
      m_nDCRefCount(0), m_hOldBitmap(nullptr)
{
}

CImage::~CImage()
{
    // The bitmap and its DC go first, then this image's share in the GDI+ session.
    Destroy();
    if (m_bGdiplusHeld)
        ReleaseGdiplus();
}

// The first success is remembered, so an image counts as one user however often it loads or saves,
// and the destructor gives that one back. A failure is not remembered and is tried again next
// time.
bool CImage::EnsureGdiplus() const
{
    if (!m_bGdiplusHeld)
        m_bGdiplusHeld = AcquireGdiplus();
    return m_bGdiplusHeld;
}

BOOL CImage::Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags)
{
    return CreateEx(nWidth, nHeight, nBPP, BI_RGB, nullptr, dwFlags);
}

BOOL CImage::CreateEx(int nWidth, int nHeight, int nBPP, DWORD eCompression, const DWORD* pdwBitmasks,
                      DWORD dwFlags)
{
    // The old bitmap goes before the arguments are checked, so a failed call leaves the image
    // empty.
    Destroy();
    if (nWidth <= 0 || nHeight == 0)
        return FALSE;
    // CreateDIBSection reads the colour table, or the three channel masks of BI_BITFIELDS,
    // straight after the header. This struct reserves room for the largest table, 256 entries.
    struct { BITMAPINFOHEADER header; RGBQUAD colors[256]; } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = nWidth;
    info.header.biHeight = nHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(nBPP);
    info.header.biCompression = eCompression;
    if (eCompression == BI_BITFIELDS && pdwBitmasks)
        std::memcpy(info.colors, pdwBitmasks, 3 * sizeof(DWORD));
    if (nBPP <= 8) {
        // A grey ramp, so an indexed image shows something sensible before its palette is set.
        const int colors = 1 << nBPP;
        info.header.biClrUsed = static_cast<DWORD>(colors);
        for (int i = 0; i < colors; ++i) {
            // Spreads the levels evenly from 0 to 255. With 4 bits there are 16 colours, so entry
            // 1 is 1 * 255 / 15 = 17 and entry 15 is 255; with 1 bit the two entries are 0 and
            // 255.
            const BYTE level = static_cast<BYTE>(i * 255 / (colors - 1));
            info.colors[i] = {level, level, level, 0};
        }
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                      nullptr, 0);
    if (!bitmap)
        return FALSE;
    // The orientation is passed explicitly, so the row order follows the sign of nHeight and not
    // the height GetObject reports.
    TakeBitmap(bitmap, nHeight < 0 ? DIBOR_TOPDOWN : DIBOR_BOTTOMUP);
    // Must follow TakeBitmap, which resets the flag. Depths other than 32 bits ignore
    // createAlphaChannel.
    m_bHasAlphaChannel = nBPP == 32 && (dwFlags & createAlphaChannel);
    return TRUE;
}

// The image takes ownership: Destroy will delete hBitmap unless Detach hands it back. Do not pass
// the handle this image already holds, since it is deleted first. A null handle just empties the
// image.
void CImage::Attach(HBITMAP hBitmap, DIBOrientation eOrientation)
{
    Destroy();
    if (hBitmap)
        TakeBitmap(hBitmap, eOrientation);
}

// Fills the cached geometry from the handle. Callers have emptied the image beforehand, because
// the old handle is overwritten here without being freed.
void CImage::TakeBitmap(HBITMAP hBitmap, DIBOrientation eOrientation)
{
    m_hBitmap = hBitmap;
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION for a DIB section but just the BITMAP part for a
    // device-dependent bitmap, so the returned size tells them apart. The latter has no
    // addressable pixels, hence the null m_pBits below.
    if (GetObjectW(hBitmap, sizeof(dib), &dib) == sizeof(DIBSECTION) && dib.dsBm.bmBits) {
        m_bIsDIBSection = TRUE;
        m_nWidth = dib.dsBmih.biWidth;
        m_nHeight = dib.dsBmih.biHeight < 0 ? -dib.dsBmih.biHeight : dib.dsBmih.biHeight;
        m_nBPP = dib.dsBmih.biBitCount;
        const int stride = dib.dsBm.bmWidthBytes;
        bool topDown = dib.dsBmih.biHeight < 0;
        if (eOrientation != DIBOR_DEFAULT)
            topDown = eOrientation == DIBOR_TOPDOWN;
        BYTE* memory = static_cast<BYTE*>(dib.dsBm.bmBits);
        // m_pBits refers to the top visible row whichever way the rows are stored. For a bottom-up
        // 24-bit image of 10 by 4, a row is 30 bytes padded to 32, so m_pBits is memory + 96 and
        // the pitch is -32; row 3 is then at memory + 0.
        m_pBits = topDown ? memory : memory + static_cast<ptrdiff_t>(m_nHeight - 1) * stride;
        m_nPitch = topDown ? stride : -stride;
    } else {
        BITMAP bm = {};
        GetObjectW(hBitmap, sizeof(bm), &bm);
        m_bIsDIBSection = FALSE;
        m_nWidth = bm.bmWidth;
        m_nHeight = bm.bmHeight;
        m_nBPP = bm.bmBitsPixel;
        m_nPitch = bm.bmWidthBytes;
        m_pBits = nullptr;
    }
    m_bHasAlphaChannel = false;
}

// Gives the handle to the caller, who must delete it, and leaves the image empty but reusable. The
// GDI+ hold is kept.
HBITMAP CImage::Detach()
{
    // The cached DC goes regardless of its use count, so DCs got from GetDC are invalid
    // afterwards. The bitmap has to be selected out first, as GDI will not delete a bitmap that is
    // still selected into a DC.
    if (m_hDC) {
        SelectObject(m_hDC, m_hOldBitmap);
        DeleteDC(m_hDC);
        m_hDC = nullptr;
        m_nDCRefCount = 0;
    }
    HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_nWidth = m_nHeight = m_nPitch = m_nBPP = 0;
    m_bIsDIBSection = FALSE;
    m_bHasAlphaChannel = false;
    return bitmap;
}

void CImage::Destroy()
{
    HBITMAP bitmap = Detach();
    if (bitmap)
        DeleteObject(bitmap);
}

// Valid for DIB sections and coordinates inside the image; nothing is checked. Below 8 bits the
// result is the byte that holds the pixel: at 4 bits, x = 3 gives 12 / 8 = byte 1. The signed
// pitch makes y count down from the top in either row order.
void* CImage::GetPixelAddress(int x, int y)
{
    return static_cast<BYTE*>(m_pBits) + static_cast<ptrdiff_t>(y) * m_nPitch + x * m_nBPP / 8;
}

const void* CImage::GetPixelAddress(int x, int y) const
{
    return static_cast<const BYTE*>(m_pBits) + static_cast<ptrdiff_t>(y) * m_nPitch + x * m_nBPP / 8;
}

// On an empty image GetDC yields null, ::GetPixel returns CLR_INVALID, and ReleaseDC does nothing.
COLORREF CImage::GetPixel(int x, int y) const
{
    HDC dc = GetDC();
    const COLORREF color = ::GetPixel(dc, x, y);
    ReleaseDC();
    return color;
}

void CImage::SetPixel(int x, int y, COLORREF color)
{
    HDC dc = GetDC();
    ::SetPixel(dc, x, y, color);
    ReleaseDC();
}

// Returns one shared memory DC with the bitmap selected into it, creating it for the first user.
// Each non-null result needs one ReleaseDC; nested calls get the same DC. The count rises only on
// success, so a null result needs no release.
HDC CImage::GetDC() const
{
    if (!m_hBitmap)
        return nullptr;
    if (!m_hDC) {
        m_hDC = CreateCompatibleDC(nullptr);
        if (!m_hDC)
            return nullptr;
        m_hOldBitmap = static_cast<HBITMAP>(SelectObject(m_hDC, m_hBitmap));
    }
    ++m_nDCRefCount;
    return m_hDC;
}

// Only the last release puts the DC's original bitmap back and deletes the DC. Until then
// m_hBitmap stays selected, and GDI will not select it into another DC.
void CImage::ReleaseDC() const
{
    if (!m_hDC || --m_nDCRefCount > 0)
        return;
    SelectObject(m_hDC, m_hOldBitmap);
    DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_nDCRefCount = 0;
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight) const
{
    // StretchBlt takes no account of per-pixel alpha, so images flagged with it go through
    // AlphaBlend.
    if (m_bHasAlphaChannel)
        return AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight);
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                rectDest.bottom - rectDest.top, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const
{
    return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const
{
    return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    DWORD dwROP) const
{
    HDC source = GetDC();
    if (!source)
        return FALSE;
    const BOOL ok = ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, dwROP);
    ReleaseDC();
    return ok;
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, DWORD dwROP) const
{
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, DWORD dwROP) const
{
    HDC source = GetDC();
    if (!source)
        return FALSE;
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining their bits.
    // The mode belongs to the caller's DC, so the old one is restored afterwards.
    const int oldMode = SetStretchBltMode(hDestDC, COLORONCOLOR);
    const BOOL ok = ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, nSrcWidth,
                                 nSrcHeight, dwROP);
    SetStretchBltMode(hDestDC, oldMode);
    ReleaseDC();
    return ok;
}

BOOL CImage::AlphaBlend(HDC hDestDC, int xDest, int yDest, BYTE bSrcAlpha, BYTE bBlendOp) const
{
    return AlphaBlend(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, bSrcAlpha, bBlendOp);
}

BOOL CImage::AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha, BYTE bBlendOp) const
{
    HDC source = GetDC();
    if (!source)
        return FALSE;
    // AC_SRC_ALPHA makes GDI use each pixel's own alpha along with bSrcAlpha. Without the flag the
    // alpha bytes are ignored and bSrcAlpha applies evenly to the whole image.
    BLENDFUNCTION blend = {bBlendOp, 0, bSrcAlpha, static_cast<BYTE>(m_bHasAlphaChannel ? AC_SRC_ALPHA : 0)};
    const BOOL ok = ::AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, nSrcWidth,
                                 nSrcHeight, blend);
    ReleaseDC();
    return ok;
}

// The current image is dropped before the argument is checked, so each failure leaves it empty.
// GDI+ must be running before the decoder call and stay so until the bitmap is disposed; the hold
// taken by EnsureGdiplus outlasts both.
HRESULT CImage::Load(LPCWSTR pszFileName)
{
    Destroy();
    if (!pszFileName)
        return E_INVALIDARG;
    if (!EnsureGdiplus())
        return E_FAIL;
    GpBitmap* raw = nullptr;
    const GpStatus status = GdipCreateBitmapFromFile(pszFileName, &raw);
    if (status != Ok)
        return StatusToHResult(status);
    BitmapPtr bitmap(raw); // disposing it unlocks the file
    return LoadFromGdiplus(bitmap.get());
}

HRESULT CImage::Load(IStream* pStream)
{
    Destroy();
    if (!pStream)
        return E_INVALIDARG;
    if (!EnsureGdiplus())
        return E_FAIL;
    GpBitmap* raw = nullptr;
    const GpStatus status = GdipCreateBitmapFromStream(pStream, &raw);
    if (status != Ok)
        return StatusToHResult(status);
    BitmapPtr bitmap(raw);
    // The pixels are copied into the DIB here, so the finished image does not depend on the
    // stream.
    return LoadFromGdiplus(bitmap.get());
}

// Copies a decoded bitmap into a new DIB section: choose a layout, create the section, set its
// palette, then lock the source and copy its rows. The caller keeps ownership of gpBitmap.
HRESULT CImage::LoadFromGdiplus(void* gpBitmap)
{
    auto* bitmap = static_cast<GpBitmap*>(gpBitmap);
    UINT width = 0, height = 0;
    PixelFormat source = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    GdipGetImagePixelFormat(bitmap, &source);
    std::vector<BYTE> paletteBuffer;
    const ColorPalette* palette = nullptr;
    INT paletteSize = 0;
    // The palette is variable in length, so its byte size is asked for first. If it cannot be
    // read, palette stays null and an indexed image keeps the grey ramp from CreateEx.
    if ((source & PixelFormatIndexed) && GdipGetImagePaletteSize(bitmap, &paletteSize) == Ok && paletteSize > 0) {
        paletteBuffer.resize(static_cast<size_t>(paletteSize));
        auto* entries = reinterpret_cast<ColorPalette*>(paletteBuffer.data());
        if (GdipGetImagePalette(bitmap, entries, paletteSize) == Ok)
            palette = entries;
    }
    // A palette with transparent entries (PNG tRNS) loads as 32-bit ARGB, so the alpha survives.
    TargetLayout layout = LayoutFor(source);
    if (palette && (palette->Flags & PaletteFlagsHasAlpha))
        layout = {PixelFormat32bppARGB, 32, true};
    // The sizes start at 0, so if GDI+ could not report them, Create refuses and the load ends
    // here.
    if (!Create(static_cast<int>(width), static_cast<int>(height), layout.bpp))
        return E_OUTOFMEMORY;
    if (layout.bpp <= 8 && palette)
        SetColorTable(palette);

    GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    BitmapData data = {};
    // Asking for layout.format makes GDI+ convert while locking, so the locked rows have the DIB's
    // depth and can be copied byte for byte.
    const GpStatus status = GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, layout.format, &data);
    if (status != Ok) {
        Destroy();
        return StatusToHResult(status);
    }
    // The DIB holds the codec's pixels as they are: ARGB stays non-premultiplied.
    const int rowBytes = (m_nWidth * m_nBPP + 7) / 8;
    // Create made a bottom-up DIB, so m_nPitch is negative while the locked buffer has its own
    // stride. The row size is rounded up to whole bytes: 10 pixels at 1 bit give 17 / 8 = 2.
    CopyRows(static_cast<BYTE*>(m_pBits), m_nPitch, static_cast<const BYTE*>(data.Scan0), data.Stride, rowBytes,
             m_nHeight);
    GdipBitmapUnlockBits(bitmap, &data);
    // Set last because Create has cleared the flag; from here on Draw chooses AlphaBlend for such
    // images.
    m_bHasAlphaChannel = layout.alpha;
    return S_OK;
}

void CImage::SetColorTable(const void* gpPalette)
{
    const auto* palette = static_cast<const ColorPalette*>(gpPalette);
    RGBQUAD colors[256];
    // Caps the copy at the size of the local array; entries beyond 256 are ignored.
    const UINT count = palette->Count < 256 ? palette->Count : 256;
    for (UINT i = 0; i < count; ++i)
        std::memcpy(&colors[i], &palette->Entries[i], sizeof(RGBQUAD)); // ARGB is BGRA in memory
    // SetDIBColorTable works on the DIB section selected into a DC, which is what GetDC provides.
    HDC dc = GetDC();
    SetDIBColorTable(dc, 0, count, colors);
    ReleaseDC();
}

// Looks at every fourth byte, so it must be called for 32-bit DIB sections only, as SaveWith does.
// It stops at the first non-zero alpha; a fully opaque image ends at its first pixel, while one
// with all zeros is scanned whole.
bool CImage::AnyAlpha() const
{
    for (int y = 0; y < m_nHeight; ++y) {
        const BYTE* row = static_cast<const BYTE*>(GetPixelAddress(0, y));
        for (int x = 0; x < m_nWidth; ++x)
            if (row[x * 4 + 3])
                return true;
    }
    return false;
}

HRESULT CImage::Save(LPCWSTR pszFileName, REFGUID guidFileType) const
{
    return pszFileName ? SaveTo(pszFileName, nullptr, guidFileType) : E_INVALIDARG;
}

HRESULT CImage::Save(IStream* pStream, REFGUID guidFileType) const
{
    return pStream ? SaveTo(nullptr, pStream, guidFileType) : E_INVALIDARG;
}

// Saves to a path or a stream with the encoder of the type (or of the path's extension).
HRESULT CImage::SaveTo(const wchar_t* path, IStream* stream, REFGUID guidFileType) const
{
    // An empty image has nothing to encode and is refused before GDI+ is started.
    if (!m_hBitmap)
        return E_UNEXPECTED;
    if (!EnsureGdiplus())
        return E_FAIL;
    CLSID encoder;
    // FindEncoder calls GDI+, so it has to come after EnsureGdiplus.
    if (!FindEncoder(guidFileType, path, encoder))
        return E_FAIL;
    return SaveWith(&encoder, path, stream);
}

// Copies the pixels into a new GDI+ bitmap (24 and 32 bits) or converts the bitmap handle.
HRESULT CImage::SaveWith(const void* encoder, const wchar_t* path, IStream* stream) const
{
    GpBitmap* raw = nullptr;
    GpStatus status = Ok;
    if (m_bIsDIBSection && (m_nBPP == 32 || m_nBPP == 24)) {
        // A 32-bit image with alpha is premultiplied ARGB; one whose alpha bytes are all 0 (drawn
        // by GDI) is taken as opaque.
        PixelFormat format = PixelFormat24bppRGB;
        if (m_nBPP == 32)
            format = (m_bHasAlphaChannel || AnyAlpha()) ? PixelFormat32bppPARGB : PixelFormat32bppRGB;
        // With no buffer given, GDI+ allocates the pixels itself and chooses the stride, so 0 is
        // passed; the rows are filled in below.
        status = GdipCreateBitmapFromScan0(m_nWidth, m_nHeight, 0, format, nullptr, &raw);
    } else {
        // Handles the other depths and device-dependent bitmaps, whose m_pBits may be null. GDI+
        // reads the pixels from the handle, so the copy step below is skipped.
        status = GdipCreateBitmapFromHBITMAP(m_hBitmap, nullptr, &raw);
    }
    if (status != Ok)
        return StatusToHResult(status);
    BitmapPtr bitmap(raw);
    if (m_bIsDIBSection && (m_nBPP == 32 || m_nBPP == 24)) {
        PixelFormat format = 0;
        // Locking in the bitmap's own format means the bytes are stored unconverted.
        GdipGetImagePixelFormat(raw, &format);
        GpRect rect(0, 0, m_nWidth, m_nHeight);
        BitmapData data = {};
        status = GdipBitmapLockBits(raw, &rect, ImageLockModeWrite, format, &data);
        if (status != Ok)
            return StatusToHResult(status);
        CopyRows(static_cast<BYTE*>(data.Scan0), data.Stride, static_cast<const BYTE*>(m_pBits), m_nPitch,
                 (m_nWidth * m_nBPP + 7) / 8, m_nHeight);
        // The lock has to be released before saving, since GDI+ refuses to work on a bitmap whose
        // bits are locked.
        GdipBitmapUnlockBits(raw, &data);
    }
    const CLSID* clsid = static_cast<const CLSID*>(encoder);
    // Exactly one of path and stream is set by the two Save overloads. The null argument leaves
    // the encoder at its default settings.
    status = path ? GdipSaveImageToFile(raw, path, clsid, nullptr) : GdipSaveImageToStream(raw, stream, clsid, nullptr);
    return StatusToHResult(status);
}

HRESULT CImage::GetImporterFilterString(CString& strImporters, DWORD dwExclude, wchar_t chSeparator)
{
    return BuildFilterString(false, strImporters, dwExclude, chSeparator);
}

HRESULT CImage::GetExporterFilterString(CString& strExporters, DWORD dwExclude, wchar_t chSeparator)
{
    return BuildFilterString(true, strExporters, dwExclude, chSeparator);
}
