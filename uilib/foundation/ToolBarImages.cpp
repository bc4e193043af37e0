// CLxToolBarImages: storage, loading and the alpha premultiplication of loaded bitmaps.
#include "framework/Pch.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/PngImage.h"

#include <algorithm>
#include <cmath>

// Keeps a strip of equal-sized images in one bitmap, fills it from PNG or bitmap resources or from
// a file, and builds it again when system colours change. A load obtains a bitmap, adapts it to
// its depth (premultiplied alpha at 32 bits, colour mapping below that), stores or appends it,
// then recounts the images and drops the derived sets, which were made from the earlier content.
// Appended resources are recorded by id and module so that the colour change handler can repeat
// their loading. The strips share two memory DCs and the msimg32 entry points, set up by the first
// constructor and released at exit.
IMPLEMENT_DYNAMIC(CLxToolBarImages, CObject)

HDC CLxToolBarImages::imageDC = nullptr;
HDC CLxToolBarImages::maskDC = nullptr;
HMODULE CLxToolBarImages::msimg32Module = nullptr;
CLxToolBarImages::AlphaBlendFn CLxToolBarImages::alphaBlendFn = nullptr;
CLxToolBarImages::TransparentBltFn CLxToolBarImages::transparentBltFn = nullptr;
BOOL CLxToolBarImages::drawingOnGlass = FALSE;
BOOL CLxToolBarImages::mirrorImages = FALSE;
const double CLxToolBarImages::recolorHueTolerance = 0.2;

namespace {

// Set only once both DCs exist, and cleared on release, so setup and release each do nothing when
// repeated.
bool g_staticsReady = false;

// Releases the shared drawing DCs and msimg32 at exit.
struct StaticResourceRelease {
    StaticResourceRelease() = default;
    StaticResourceRelease(const StaticResourceRelease&) = delete;
    StaticResourceRelease& operator=(const StaticResourceRelease&) = delete;
    ~StaticResourceRelease() { CLxToolBarImages::ReleaseStaticResources(); }
} g_staticResourceRelease;

// Gives -1 for a null handle as well as for a failed query, so callers can pass a load result
// straight in and test once.
int BitmapDepth(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return -1;
    return info.bmBitsPixel;
}

// The 32-bit pixels of a DIB section, or null.
DWORD* DibPixels(HBITMAP bitmap, int& count)
{
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, and they are refused here because their bits cannot be addressed directly.
    if (!bitmap || ::GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits
        || dib.dsBm.bmBitsPixel != 32)
        return nullptr;
    // The height may be negative for a top-down DIB, hence the absolute value. At 32 bits rows
    // have no padding, so the pixels can be walked as one flat array.
    count = dib.dsBm.bmWidth * std::abs(dib.dsBm.bmHeight);
    return static_cast<DWORD*>(dib.dsBm.bmBits);
}

// Rounds halves up and caps at 255: 99.5 gives 100 and 300 gives 255. Values must not be negative,
// as there is no lower limit.
BYTE RoundByte(double value)
{
    return static_cast<BYTE>(std::min(255.0, std::floor(value + 0.5)));
}

// A "PNG" resource of the name (module null: the application's), else the bitmap resource of the name in
// bitmapModule loaded as a DIB section with the extra flags; null when neither loads. The caller owns it.
HBITMAP LoadStripResource(LPCTSTR name, HINSTANCE module, HINSTANCE bitmapModule, UINT flags, bool& fromPng)
{
    CLxPngImage png;
    fromPng = png.Load(name, module) != FALSE;
    if (fromPng)
        return static_cast<HBITMAP>(png.Detach());
    // A DIB section is requested because the alpha code needs direct access to the pixels.
    return static_cast<HBITMAP>(::LoadImageW(bitmapModule, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | flags));
}

// Joins the program's drive and folder with the name and extension of the path: for a program
// C:\App\prog.exe, icons.bmp becomes C:\App\icons.bmp. Any folder in the path is dropped, so
// callers pass bare names.
CString BesideProgram(LPCTSTR path)
{
    WCHAR module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    WCHAR drive[4] = {}, folder[256] = {}, name[256] = {}, ext[256] = {};
    _wsplitpath_s(module, drive, 4, folder, 256, nullptr, 0, nullptr, 0);
    _wsplitpath_s(path, nullptr, 0, nullptr, 0, name, 256, ext, 256);
    WCHAR result[MAX_PATH] = {};
    _wmakepath_s(result, MAX_PATH, drive, folder, name, ext);
    return result;
}

} // namespace

// Changes the pixels in place, and returns FALSE unless the bitmap is a 32-bit DIB section. A
// channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.4, stored as 100. Running it twice
// without the check darkens translucent pixels again.
BOOL PremultiplyAlpha(HBITMAP bitmap, BOOL checkFirst)
{
    int count = 0;
    DWORD* pixels = DibPixels(bitmap, count);
    if (!pixels)
        return FALSE;
    BYTE* bytes = reinterpret_cast<BYTE*>(pixels);
    if (checkFirst) {
        bool needed = false;
        for (int i = 0; i < count && !needed; ++i) {
            BYTE* p = bytes + i * 4;
            // In premultiplied data no colour channel can exceed its alpha, so a single such pixel
            // shows that the whole bitmap still needs the conversion. If none is found, the bitmap
            // is left as it is and the result is still TRUE.
            needed = p[0] > p[3] || p[1] > p[3] || p[2] > p[3];
        }
        if (!needed)
            return TRUE;
    }
    for (int i = 0; i < count; ++i) {
        BYTE* p = bytes + i * 4;
        BYTE a = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = std::min(RoundByte(p[c] * a / 255.0), a);
    }
    return TRUE;
}

// Rounding makes the way back inexact: 200 at alpha 128 was stored as 100 and returns as 100 * 255
// / 128 = 199.
BOOL UnpremultiplyAlpha(HBITMAP bitmap)
{
    int count = 0;
    DWORD* pixels = DibPixels(bitmap, count);
    if (!pixels)
        return FALSE;
    BYTE* bytes = reinterpret_cast<BYTE*>(pixels);
    for (int i = 0; i < count; ++i) {
        BYTE* p = bytes + i * 4;
        BYTE a = p[3];
        // Alpha 0 would divide by zero and has no colour to recover; at alpha 255 both forms are
        // equal.
        if (a == 0 || a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[c] = RoundByte(p[c] * 255.0 / a);
    }
    return TRUE;
}

void CLxToolBarImages::InitStatics()
{
    if (g_staticsReady)
        return;
    imageDC = ::CreateCompatibleDC(nullptr);
    maskDC = ::CreateCompatibleDC(nullptr);
    // Throws before the ready flag is set, so the next strip constructed tries the setup again.
    if (!imageDC || !maskDC)
        AfxThrowResourceException();
    // A missing library is not an error: the function pointers stay null and setup still counts as
    // done, so code that uses them has to test for null.
    msimg32Module = ::LoadLibraryW(L"msimg32.dll");
    if (msimg32Module) {
        alphaBlendFn = reinterpret_cast<AlphaBlendFn>(
            ::GetProcAddress(msimg32Module, "AlphaBlend"));
        if (!g_globalUiData.isWin9x)
            transparentBltFn = reinterpret_cast<TransparentBltFn>(
                ::GetProcAddress(msimg32Module, "TransparentBlt"));
    }
    g_staticsReady = true;
}

void CLxToolBarImages::ReleaseStaticResources()
{
    if (!g_staticsReady)
        return;
    ::DeleteDC(maskDC);
    ::DeleteDC(imageDC);
    maskDC = imageDC = nullptr;
    if (msimg32Module)
        ::FreeLibrary(msimg32Module);
    msimg32Module = nullptr;
    alphaBlendFn = nullptr;
    transparentBltFn = nullptr;
    g_staticsReady = false;
}

// Answers from the layered window support flag, not from whether AlphaBlend was found.
BOOL CLxToolBarImages::IsAlphaSupported()
{
    return g_globalUiData.layeredWindowsSupported;
}

CLxToolBarImages::CLxToolBarImages() : resourceIds(10), resourceModules(10), resourceFirstImage(10)
{
    InitStatics();
    // With no strip yet there is nothing to reload; this call sets the count to 0 and picks up the
    // current shadow colour.
    OnSysColorChange();
}

CLxToolBarImages::~CLxToolBarImages()
{
    // A shared strip does not own its bitmaps, so their handles must outlive it and are left alone
    // here.
    if (!shared) {
        FreeBitmap(stripBitmap);
        DeleteDerivedImages();
    }
}

// Nulls the caller's handle after deletion, so freeing the same member twice is harmless.
void CLxToolBarImages::FreeBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
}

void CLxToolBarImages::ReplaceStrip(HBITMAP bitmap)
{
    // Passing the handle already held must not delete it, since it stays in use.
    if (!shared && stripBitmap != bitmap)
        FreeBitmap(stripBitmap);
    stripBitmap = bitmap;
}

HBITMAP CLxToolBarImages::GetDerivedImageWell(DerivedImages kind) const
{
    switch (kind) {
    case DerivedImagesFaded: return fadedBitmap;
    case DerivedImagesShadow: return shadowBitmap;
    case DerivedImagesPale: return paleBitmap;
    }
    return nullptr;
}

void CLxToolBarImages::ApplyTransparentColor(COLORREF color)
{
    transparentColor = color;
    CreateDerivedImages(DerivedImagesFaded);
    CreateDerivedImages(DerivedImagesShadow);
}

int CLxToolBarImages::GetResourceOffset(UINT id) const
{
    int first = -1;
    // Only appended resources are in this map. A load that replaces the strip empties it, so the
    // id of that load gives -1.
    return resourceFirstImage.Lookup(id, first) ? first : -1;
}

void CLxToolBarImages::DeleteDerivedImages()
{
    FreeBitmap(fadedBitmap);
    FreeBitmap(shadowBitmap);
    FreeBitmap(paleBitmap);
}

void CLxToolBarImages::UpdateCount()
{
    BITMAP info = {};
    if (!stripBitmap || ::GetObjectW(stripBitmap, sizeof(info), &info) == 0 || imageSize.cx <= 0) {
        imageCount = 0;
        return;
    }
    // Whole images only: a bitmap 100 pixels wide with images 16 wide counts 6, and the last 4
    // pixels are ignored.
    imageCount = info.bmWidth / imageSize.cx;
}

BOOL CLxToolBarImages::PremultiplyStripAlpha(HBITMAP bitmap)
{
    return PremultiplyAlpha(bitmap, checkPremultiplied);
}

// The bitmap is passed by reference because colour mapping may put another handle in its place;
// callers must go on with the updated one. Mapping above 8 bits is done here because
// LR_LOADMAP3DCOLORS works on colour tables, which deeper bitmaps lack.
void CLxToolBarImages::PrepareLoadedBitmap(HBITMAP& bitmap, int depth, BOOL loadMap3D)
{
    if (depth >= 32)
        PremultiplyStripAlpha(bitmap);
    else if ((depth > 8 && loadMap3D) || g_globalUiData.isHighContrastBlack)
        MapBitmapColors(bitmap, FALSE, (COLORREF)-1, (COLORREF)-1);
}

BOOL CLxToolBarImages::LoadById(UINT id, HINSTANCE module, BOOL append)
{
    return Load(MAKEINTRESOURCEW(id), module, append);
}

BOOL CLxToolBarImages::Load(LPCTSTR name, HINSTANCE module, BOOL append)
{
    if (shared || !name)
        return FALSE;
    // A name given as a string gets id 0, which means it is neither checked for duplicates nor
    // recorded for a reload.
    UINT id = IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
    if (!append) {
        FreeBitmap(stripBitmap);
        resourceIds.RemoveAll();
        resourceModules.RemoveAll();
        resourceFirstImage.RemoveAll();
        bitsPerPixel = 0;
    } else if (id != 0 && resourceIds.Find(id)) {
        // Appending an id that is already recorded succeeds without adding its images again.
        return TRUE;
    }

    const UINT flags = mapTo3DColors && !g_globalUiData.isHighContrastBlack ? LR_LOADMAP3DCOLORS : 0;
    HINSTANCE bitmapModule = module ? module : AfxGetResourceHandle();
    bool fromPng = false;
    HBITMAP bitmap = LoadStripResource(name, module, bitmapModule, flags, fromPng);
    if (!bitmap)
        return FALSE;
    // The module recorded for a reload: the caller's when the PNG was found, else the bitmap's.
    HINSTANCE usedModule = fromPng ? module : bitmapModule;
    int depth = BitmapDepth(bitmap);
    if (depth < 0) {
        FreeBitmap(bitmap);
        return FALSE;
    }
    PrepareLoadedBitmap(bitmap, depth, mapTo3DColors);
    // The strip is brought to the deeper format before the new images join it; the reverse case, a
    // shallower newcomer, needs no step here.
    if (append && bitsPerPixel < depth && stripBitmap)
        RaiseColorDepth(bitmap);
    bitsPerPixel = std::max(bitsPerPixel, depth);
    if (append)
        AddLoadedResource(bitmap, id, usedModule);
    else
        stripBitmap = bitmap;
    UpdateCount();
    DeleteDerivedImages();
    return TRUE;
}

// Takes over the bitmap: it is freed at the end, so the caller must not use the handle afterwards.
void CLxToolBarImages::AddLoadedResource(HBITMAP bitmap, UINT id, HINSTANCE module)
{
    // Must come before AddImage, while the count still covers only the earlier images: with 12
    // held, the first image of this resource has index 12.
    if (id != 0)
        resourceFirstImage.SetAt(id, imageCount);
    AddImage(bitmap, FALSE);
    if (id != 0) {
        // The two lists grow together, so that entries at the same position belong to one
        // resource.
        resourceIds.AddTail(id);
        resourceModules.AddTail(module);
    }
    FreeBitmap(bitmap);
}

BOOL CLxToolBarImages::LoadFromFile(LPCTSTR pathIn)
{
    if (shared || !pathIn)
        return FALSE;
    FreeBitmap(stripBitmap);
    CString path(pathIn);
    // A path with a separator or a drive colon is used as given; only a bare name is looked up
    // beside the program.
    if (path.FindOneOf(L"\\/:") < 0)
        path = BesideProgram(pathIn);
    WCHAR ext[256] = {};
    _wsplitpath_s(path, nullptr, 0, nullptr, 0, nullptr, 0, ext, 256);
    if (_wcsicmp(ext, L".png") == 0) {
        CLxPngImage png;
        if (png.LoadFromFile(path))
            stripBitmap = static_cast<HBITMAP>(png.Detach());
    } else {
        UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION | (mapTo3DColors ? LR_LOADMAP3DCOLORS : 0);
        stripBitmap = static_cast<HBITMAP>(::LoadImageW(AfxGetInstanceHandle(), path, IMAGE_BITMAP, 0, 0, flags));
    }
    if (!stripBitmap)
        return FALSE;
    int depth = BitmapDepth(stripBitmap);
    if (depth < 0) {
        FreeBitmap(stripBitmap);
        return FALSE;
    }
    loadedFromFile = TRUE;
    filePath = path;
    DWORD attributes = ::GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        readOnly = TRUE;
    bitsPerPixel = depth;
    // At 32 bits the alpha is premultiplied and the 3D mapping is skipped, as mapping is for
    // images without per-pixel alpha.
    if (depth > 31)
        PremultiplyStripAlpha(stripBitmap);
    else if (depth > 8 && mapTo3DColors)
        MapColors(FALSE, (COLORREF)-1, (COLORREF)-1);
    UpdateCount();
    DeleteDerivedImages();
    return TRUE;
}

void CLxToolBarImages::OnSysColorChange()
{
    if (shared)
        return;
    // A strip that cannot be built again from a file or recorded resources keeps what it holds (going back to
    // the unscaled size without reloading would leave scaled images under the unscaled size); so does a strip
    // whose images changed since its file was read, as the changes are not in the file until it is saved.
    if (stripBitmap && (loadedFromFile ? modified : resourceIds.IsEmpty()))
        return;
    // The original size has to be back before the reload, because the images come in unscaled and
    // are counted by dividing by this width.
    if (scale != 1.0) {
        scale = 1.0;
        bitsPerPixel = 0;
        if (unscaledTransparentColor != (COLORREF)-1) {
            transparentColor = unscaledTransparentColor;
            unscaledTransparentColor = (COLORREF)-1;
        }
        imageSize = unscaledImageSize;
        unscaledImageSize = destinationSize = CSize(0, 0);
        lastDrawRect.SetRectEmpty();
        sourcePart.SetRectEmpty();
    }
    if (stripBitmap) {
        if (loadedFromFile) {
            LoadFromFile(CString(filePath));
        } else {
            FreeBitmap(stripBitmap);
            bitsPerPixel = 0;
            imageCount = 0;
            const UINT flags = mapTo3DColors && !g_globalUiData.isHighContrastWhite
                                       && !g_globalUiData.isHighContrastBlack
                                   ? LR_LOADMAP3DCOLORS
                                   : 0;
            POSITION idPos = resourceIds.GetHeadPosition();
            POSITION modulePos = resourceModules.GetHeadPosition();
            // Walks both lists in step, pairing each id with the module it was found in.
            while (idPos && modulePos) {
                UINT id = resourceIds.GetNext(idPos);
                HINSTANCE module = resourceModules.GetNext(modulePos);
                bool fromPng = false;
                HBITMAP bitmap = LoadStripResource(MAKEINTRESOURCEW(id), module, module, flags, fromPng);
                int depth = BitmapDepth(bitmap);
                // A resource that no longer loads also arrives here, as a null bitmap has depth
                // -1; it is skipped and the others still load.
                if (depth < 0) {
                    FreeBitmap(bitmap);
                    continue;
                }
                if (bitsPerPixel < depth && stripBitmap)
                    RaiseColorDepth(bitmap);
                bitsPerPixel = std::max(bitsPerPixel, depth);
                PrepareLoadedBitmap(bitmap, depth, mapTo3DColors);
                AddImage(bitmap, FALSE);
                FreeBitmap(bitmap);
            }
        }
        // The reload brought back the original colours, so the remembered pale effect is applied
        // anew.
        if (paleApplied)
            MakePale(paleFactor, TRUE);
    }
    UpdateCount();
    // A strip reaches this point only when freshly reloaded, since others returned early;
    // mirroring one that was not reloaded would turn it back.
    if (mirrorImages && stripBitmap)
        MirrorBitmapImages(stripBitmap, imageSize.cx);
    DeleteDerivedImages();
    if (grayed)
        GrayImages(grayPercentage);
    shadowDrawColor = g_globalUiData.btnShadowColor;
}
