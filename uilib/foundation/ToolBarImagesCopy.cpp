// CLxToolBarImages: appending, copying, image lists, saving and the clipboard copy.
#include "framework/Pch.h"
#include "uilib/foundation/ToolBarImages.h"
#include "framework/ScreenDC.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr UINT kIdsCopyImageFailed = IDS_LX_COPY_IMAGE_FAILED;
constexpr UINT kIdsInternalError = IDS_LX_INTERNAL_ERROR;

// Gives the number of colour table entries for a DIB of this depth: 4 bits give 16 and 8 bits give
// 256, while deeper pixels carry their colour themselves and give 0. BitmapToDIB and WriteDIBFile
// both rely on it, so the table that is written and the file offset that skips it agree.
int ColorTableEntries(int bitCount)
{
    if (bitCount >= 32 || bitCount > 8)
        return 0;
    return 1 << bitCount;
}

void ShowResourceMessage(UINT id, LPCTSTR fallback)
{
    CString text;
    // LoadString fails when the string is not in the resources; the fallback keeps the message box
    // from coming up empty.
    if (!text.LoadString(id))
        text = fallback;
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

} // namespace

// Appends one picture or a whole strip by building a wider bitmap and swapping it in, and returns
// the index of the last image, or -1 on failure. The caller keeps ownership of bitmapIn: mirroring
// and scaling work on copies held by the local CBitmap objects, which delete them on return. An
// alias is refused because its strip belongs to another object.
int CLxToolBarImages::AddImage(HBITMAP bitmapIn, BOOL adoptDepth)
{
    if (shared || !bitmapIn)
        return -1;
    HBITMAP working = bitmapIn;
    CBitmap mirrored;
    // Mirroring happens in place, so it needs a private copy; when the copy cannot be made the
    // picture is added unmirrored.
    if (mirrorImages && mirrored.Attach(::CopyImage(bitmapIn, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        working = mirrored;
        MirrorBitmapImages(working, imageSize.cx);
    }
    CBitmap scaled;
    BITMAP added = {};
    // A picture whose height already equals the scaled image height is taken as it is. With
    // unscaled images of 16x16 and a scale of 1.5, imageSize is 24x24: a strip 48 wide and 16 high
    // counts as 48 / 16 = 3 images and gets scaled, while one 24 high passes through.
    if (::GetObjectW(working, sizeof(added), &added) != 0 && scale != 1.0 && added.bmHeight != imageSize.cy
        && unscaledImageSize.cx > 0) {
        // A shared strip over the image: scaling hands back a new bitmap and deletes neither.
        CLxToolBarImages temp;
        temp.stripBitmap = working;
        temp.imageSize = unscaledImageSize;
        temp.bitsPerPixel = added.bmBitsPixel;
        temp.imageCount = added.bmWidth / unscaledImageSize.cx;
        temp.shared = TRUE;
        temp.ScaleImages(scale);
        if (temp.stripBitmap != working && scaled.Attach(temp.stripBitmap))
            working = scaled;
    }
    if (::GetObjectW(working, sizeof(added), &added) == 0)
        return -1;
    if (adoptDepth)
        bitsPerPixel = added.bmBitsPixel;

    BITMAP strip = {};
    BOOL haveStrip = stripBitmap && ::GetObjectW(stripBitmap, sizeof(strip), &strip) != 0;
    int w = haveStrip ? strip.bmWidth : 0;
    // The existing strip sets the height, so a taller addition is cut to it. The first picture
    // sets the height itself; abs covers a negative height.
    int h = haveStrip ? std::abs(strip.bmHeight) : std::abs(added.bmHeight);
    CBitmap result;
    {
        BitmapDC source(haveStrip ? stripBitmap : working);
        // A bitmap compatible with a DC takes the format of the bitmap selected there, so the new
        // strip keeps the depth of the old one, or that of the added picture when there is none.
        // Adding a 16-wide image to a 64-wide strip gives 80 pixels.
        if (!source.Ok() || !result.Attach(::CreateCompatibleBitmap(source.Dc(), w + added.bmWidth, h)))
            return -1;
        BitmapDC target(result);
        if (haveStrip)
            ::BitBlt(target.Dc(), 0, 0, w, h, source.Dc(), 0, 0, SRCCOPY);
        // The source DC now switches from the old strip to the added picture, which is why the old
        // strip has to be copied first.
        ObjectSelector addedImage(source.Dc(), working);
        ::BitBlt(target.Dc(), w, 0, added.bmWidth, h, source.Dc(), 0, 0, SRCCOPY);
    }
    // The swap waits until both pictures are in the new strip and its DCs are gone, so a failure
    // above leaves the old strip in place. Detach hands the bitmap over; otherwise the local
    // CBitmap would delete it.
    ReplaceStrip(static_cast<HBITMAP>(result.Detach()));
    modified = TRUE;
    UpdateCount();
    // The faded, shadow and pale sets were made from the narrower strip and have no column for the
    // new image. PrepareDrawImage builds them again when a drawing calls for them.
    DeleteDerivedImages();
    return imageCount - 1;
}

// Renders the icon into a bitmap of one image and passes that to AddImage. A null icon still adds
// a plain face-coloured image, so the images after it keep their expected indexes.
int CLxToolBarImages::AddIcon(HICON icon, BOOL keepAlpha)
{
    // On a scaled set the icon is drawn at the unscaled size, because AddImage does the scaling;
    // drawing at the scaled size would bypass that step.
    CSize size = scale != 1.0 ? unscaledImageSize : imageSize;
    CBitmap bitmap;
    if (!icon || !keepAlpha) {
        bitmap.Attach(::CreateCompatibleBitmap(CScreenDC(), size.cx, size.cy));
    } else {
        BITMAPINFOHEADER header = {sizeof(header), size.cx, size.cy, 1, 32, BI_RGB,
                                   static_cast<DWORD>(size.cx * size.cy), 0, 0, 0, 0};
        void* bits = nullptr;
        // A new DIB section starts with all its bytes zero, so pixels the icon does not touch stay
        // fully transparent. The other branch has no alpha and paints the face colour first
        // instead.
        bitmap.Attach(
            ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    }
    if (!bitmap.GetSafeHandle())
        return -1;
    {
        BitmapDC dc(bitmap);
        if (!icon || !keepAlpha) {
            RECT all = {0, 0, size.cx, size.cy};
            ::FillRect(dc.Dc(), &all, static_cast<HBRUSH>(g_globalUiData.brBtnFace.GetSafeHandle()));
        }
        if (icon)
            ::DrawStateW(dc.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, size.cx, size.cy,
                         DST_ICON);
    }
    // Without an icon the image is an opaque button-face square with no alpha: the strip keeps its depth, since
    // marking it 32-bit would blend that square with alpha 0, adding its colour to whatever lies beneath.
    if (icon && keepAlpha) {
        bitsPerPixel = 32;
        // The strip holds colours already multiplied by their alpha, the form AlphaBlend expects
        // for per-pixel alpha. ExportToImageList reverses this on its copy.
        PremultiplyAlpha(bitmap, TRUE);
    }
    return AddImage(bitmap, FALSE);
}

// Overwrites one image in place, without changing the strip's size or depth. It applies only to a
// set loaded from a file that owns its strip. Image 3 of a set with 16-pixel images starts at x =
// 48.
BOOL CLxToolBarImages::ReplaceImage(int index, HBITMAP bitmap)
{
    if (shared || !loadedFromFile || !bitmap || !stripBitmap)
        return FALSE;
    {
        BitmapDC source(bitmap);
        BitmapDC target(stripBitmap);
        ::BitBlt(target.Dc(), index * imageSize.cx, 0, imageSize.cx, imageSize.cy, source.Dc(), 0, 0, SRCCOPY);
    }
    modified = TRUE;
    DeleteDerivedImages();
    return TRUE;
}

// Rebuilds the set from an image list by turning each entry into an icon and appending it through
// AddIcon. An empty or null list leaves the set cleared and still returns TRUE.
BOOL CLxToolBarImages::CreateFromImageList(HIMAGELIST list)
{
    // Clear has to come first, since it resets the depth and may restore the unscaled image size,
    // which would undo the values read from the list below.
    Clear();
    IMAGEINFO info = {};
    if (list && ImageList_GetImageInfo(list, 0, &info)) {
        imageSize = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
        BITMAP image = {};
        if (::GetObjectW(info.hbmImage, sizeof(image), &image) != 0)
            bitsPerPixel = image.bmBitsPixel;
    }
    int count = list ? ImageList_GetImageCount(list) : 0;
    for (int i = 0; i < count; ++i) {
        HICON icon = ImageList_GetIcon(list, i, 0);
        // The depth read from the list decides whether alpha is kept; at lower depths the icon is
        // flattened onto the face colour. ImageList_GetIcon makes a new icon each time, so it is
        // destroyed in every round.
        AddIcon(icon, bitsPerPixel == 32);
        if (icon)
            ::DestroyIcon(icon);
    }
    return TRUE;
}

// Replaces the contents of the list with the whole strip in one call; the image list cuts it into
// images by the width given to Create. Any list already attached is destroyed first.
BOOL CLxToolBarImages::ExportToImageList(CImageList& list)
{
    if (list.GetSafeHandle())
        list.DeleteImageList();
    BITMAP info = {};
    if (!stripBitmap || ::GetObjectW(stripBitmap, sizeof(info), &info) == 0)
        return FALSE;
    // A 32-bit list takes its transparency from alpha and gets no mask. The other depths need
    // ILC_MASK, filled from the key colour by ImageList_AddMasked.
    UINT flags = bitsPerPixel == 32 ? 0 : ILC_MASK;
    switch (bitsPerPixel) {
    case 8: flags |= ILC_COLOR8; break;
    case 16: flags |= ILC_COLOR16; break;
    case 24: flags |= ILC_COLOR24; break;
    case 32: flags |= ILC_COLOR32; break;
    default: flags |= ILC_COLOR4; break;
    }
    if (!list.Create(imageSize.cx, imageSize.cy, flags, 0, 0))
        return FALSE;
    COLORREF mask = transparentColor == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparentColor;
    CBitmap copy;
    if (!copy.Attach(CopyBitmap(stripBitmap))) {
        ImageList_AddMasked(list.GetSafeHandle(), stripBitmap, mask);
        return TRUE;
    }
    // Only the 32-bit flag has this bit: a 24-bit list has flags 0x19, and 0x19 & 0x20 is 0, so it
    // takes the masked branch. Image lists expect plain, not premultiplied, colours; the
    // conversion runs on the copy so that the strip keeps its own form.
    if (flags & ILC_COLOR32) {
        UnpremultiplyAlpha(copy);
        ImageList_Add(list.GetSafeHandle(), copy, nullptr);
    } else {
        ImageList_AddMasked(list.GetSafeHandle(), copy, mask);
    }
    return TRUE;
}

HICON CLxToolBarImages::ExtractIcon(int index)
{
    if (index < 0 || index >= imageCount)
        return nullptr;
    CImageList list;
    if (!ExportToImageList(list))
        return nullptr;
    // The icon is independent of the temporary list, which goes away on return; the caller must
    // release it with DestroyIcon.
    return ImageList_GetIcon(list.GetSafeHandle(), index, 0);
}

// Makes an independent copy that owns its bitmaps. The pale set is not carried over;
// PrepareDrawImage builds it in the target when it is asked for.
BOOL CLxToolBarImages::CopyTo(CLxToolBarImages& target)
{
    if (target.shared)
        return FALSE;
    // The bitmaps are copied first: when one cannot be, what was made is released and the target stays as it was.
    const BOOL derived = !g_globalUiData.isVistaOrLater;
    // From Vista on, the faded and shadow sets are left out of the copy, and their null entries
    // are skipped by the loop. The target can build its own from the strip.
    HBITMAP sources[3] = {stripBitmap, derived ? fadedBitmap : nullptr, derived ? shadowBitmap : nullptr};
    HBITMAP copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (sources[i] == nullptr)
            continue;
        copies[i] = CopyBitmap(sources[i]);
        if (copies[i] == nullptr) {
            for (HBITMAP made : copies) {
                if (made != nullptr)
                    ::DeleteObject(made);
            }
            return FALSE;
        }
    }
    // Clear resets the count, depth, scale, file path and resource lists, so it must run before
    // these are assigned. The bitmaps can be assigned without a check because the copies were
    // completed above.
    if (target.stripBitmap)
        target.Clear();
    target.stripBitmap = copies[0];
    target.fadedBitmap = copies[1];
    target.shadowBitmap = copies[2];
    target.imageSize = imageSize;
    target.destinationSize = destinationSize;
    target.loadedFromFile = loadedFromFile;
    target.filePath = filePath;
    target.modified = modified;
    target.imageCount = imageCount;
    target.transparentColor = transparentColor;
    target.readOnly = readOnly;
    target.shadowDrawColor = shadowDrawColor;
    target.fadeActive = fadeActive;
    target.bitsPerPixel = bitsPerPixel;
    target.scale = scale;
    target.unscaledImageSize = unscaledImageSize;
    target.paleApplied = paleApplied;
    target.paleFactor = paleFactor;
    for (POSITION pos = resourceIds.GetHeadPosition(); pos;) {
        UINT id = resourceIds.GetNext(pos);
        target.resourceIds.AddTail(id);
        int first = 0;
        if (resourceFirstImage.Lookup(id, first))
            target.resourceFirstImage.SetAt(id, first);
    }
    for (POSITION pos = resourceModules.GetHeadPosition(); pos;)
        target.resourceModules.AddTail(resourceModules.GetNext(pos));
    return TRUE;
}

// Lends the strip to the target without copying it. Both objects then hold the same handle, so
// this object must keep its strip for as long as the alias draws from it. The shared flag makes
// the target's Clear, AddImage and ReplaceImage leave the bitmap alone.
void CLxToolBarImages::CopyAsAlias(CLxToolBarImages& target)
{
    target.Clear();
    target.shared = TRUE;
    target.readOnly = TRUE;
    target.imageSize = imageSize;
    target.destinationSize = destinationSize;
    target.stripBitmap = stripBitmap;
    target.loadedFromFile = loadedFromFile;
    target.imageCount = imageCount;
    target.bitsPerPixel = bitsPerPixel;
}

void CLxToolBarImages::Clear()
{
    // An alias does not own the strip, and deleting it here would leave the owner with a dead
    // handle.
    if (shared)
        return;
    FreeBitmap(stripBitmap);
    DeleteDerivedImages();
    resourceIds.RemoveAll();
    resourceFirstImage.RemoveAll();
    resourceModules.RemoveAll();
    filePath.Empty();
    loadedFromFile = FALSE;
    imageCount = 0;
    modified = FALSE;
    grayed = FALSE;
    grayPercentage = 0;
    bitsPerPixel = 0;
    // imageSize holds the scaled size while a scale is set. Going from 24x24 at 1.5 back to 16x16
    // at 1.0 lets the next load start from the unscaled size.
    if (scale != 1.0) {
        imageSize = unscaledImageSize;
        unscaledImageSize = CSize(0, 0);
        scale = 1.0;
    }
}

// Treats the entire strip as one image, whatever its size. The size must be set before anything is
// drawn, because columns are computed from imageSize.cx.
void CLxToolBarImages::SetSingleImage(BOOL buildDerived)
{
    BITMAP info = {};
    if (!stripBitmap || ::GetObjectW(stripBitmap, sizeof(info), &info) == 0)
        return;
    imageSize = CSize(info.bmWidth, std::abs(info.bmHeight));
    imageCount = 1;
    if (buildDerived) {
        CreateDerivedImages(DerivedImagesFaded);
        CreateDerivedImages(DerivedImagesShadow);
        // The pale set is dropped instead of rebuilt; the next drawing with usePale makes a new
        // one.
        FreeBitmap(paleBitmap);
    }
}

// Converts the strip to the depth of the given bitmap when that one is deeper. Equal or lower
// depth returns FALSE and changes nothing, so a strip does not lose colours here.
BOOL CLxToolBarImages::RaiseColorDepth(HBITMAP deeper)
{
    BITMAP strip = {}, deep = {};
    if (!stripBitmap || !deeper || ::GetObjectW(stripBitmap, sizeof(strip), &strip) == 0
        || ::GetObjectW(deeper, sizeof(deep), &deep) == 0 || strip.bmBitsPixel >= deep.bmBitsPixel)
        return FALSE;
    // Going to 32 bits also needs alpha values, which a plain copy of the colours would not
    // supply, so ConvertTo32Bits handles it.
    if (deep.bmBitsPixel == 32)
        return ConvertTo32Bits((COLORREF)-1);
    int height = std::abs(strip.bmHeight);
    CBitmap raised;
    {
        BitmapDC deepDC(deeper);
        // The deeper bitmap is selected only to lend its format to the new one; its pixels are not
        // used.
        if (!deepDC.Ok() || !raised.Attach(::CreateCompatibleBitmap(deepDC.Dc(), strip.bmWidth, height)))
            return FALSE;
    }
    {
        BitmapDC from(stripBitmap);
        BitmapDC to(raised);
        ::BitBlt(to.Dc(), 0, 0, strip.bmWidth, height, from.Dc(), 0, 0, SRCCOPY);
    }
    ReplaceStrip(static_cast<HBITMAP>(raised.Detach()));
    bitsPerPixel = deep.bmBitsPixel;
    DeleteDerivedImages();
    return TRUE;
}

// Packs a bitmap as header, colour table and pixels in one global block, which the caller must
// free with GlobalFree. GetDIBits runs twice: once without a buffer to learn the image size, then
// again with the block enlarged to take the pixels. Null means nothing was left allocated.
HGLOBAL BitmapToDIB(HBITMAP bitmap, DWORD compression)
{
    BITMAP info = {};
    if (compression == BI_BITFIELDS || !bitmap || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return nullptr;
    int bitCount = info.bmPlanes * info.bmBitsPixel;
    int entries = ColorTableEntries(bitCount);
    DWORD headerBytes = sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD);

    CBitmap one;
    one.Attach(::CreateBitmap(1, 1, 1, bitCount, nullptr));
    BitmapDC memory(one);
    HDC dc = memory.Dc();
    HPALETTE oldPalette = ::SelectPalette(dc, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
    ::RealizePalette(dc);
    // Each exit from here on must put the old palette back before the memory DC goes away.
    auto release = [&] { ::SelectPalette(dc, oldPalette, FALSE); };

    HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, headerBytes);
    if (!block) {
        release();
        return nullptr;
    }
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(block));
    std::memset(header, 0, headerBytes);
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = info.bmWidth;
    header->biHeight = info.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = compression;
    ::GetDIBits(dc, bitmap, 0, std::abs(info.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(header),
                DIB_RGB_COLORS);
    if (header->biSizeImage == 0) {
        // Used when the driver reports no size. Rows are padded to 32 bits: 10 pixels of 24 bits
        // are 240 bits, rounded up to 256, or 32 bytes, so 5 rows take 160 bytes. Compressed data
        // gets half as much again as room.
        header->biSizeImage = ((bitCount * info.bmWidth + 31) & ~31) / 8 * std::abs(info.bmHeight);
        if (compression != BI_RGB)
            header->biSizeImage = header->biSizeImage * 3 / 2;
    }
    DWORD imageBytes = header->biSizeImage;
    ::GlobalUnlock(block);
    // Reallocation may move the block, so the header pointer is fetched again afterwards. On
    // failure the old block is still valid and has to be freed.
    HGLOBAL grown = ::GlobalReAlloc(block, headerBytes + imageBytes, GMEM_MOVEABLE);
    if (!grown) {
        ::GlobalFree(block);
        release();
        return nullptr;
    }
    block = grown;
    header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(block));
    int lines = ::GetDIBits(dc, bitmap, 0, std::abs(info.bmHeight), reinterpret_cast<BYTE*>(header) + headerBytes,
                            reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
    if (lines == 0) {
        ::GlobalUnlock(block);
        ::GlobalFree(block);
        release();
        return nullptr;
    }
    // Saved low-colour bitmaps carry the standard colours, not the current system colours.
    auto* table = reinterpret_cast<COLORREF*>(reinterpret_cast<BYTE*>(header) + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < entries; ++i)
        table[i] = MapFromSysColor(table[i] & 0x00FFFFFF, TRUE);
    ::GlobalUnlock(block);
    release();
    return block;
}

// Puts a file header in front of the block from BitmapToDIB. Write errors arrive as CFile
// exceptions, not as FALSE, so callers must be ready for both.
BOOL WriteDIBFile(LPCTSTR path, HGLOBAL dib)
{
    if (!dib)
        return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(dib));
    // Unlocked however the writing ends.
    std::unique_ptr<void, decltype(&::GlobalUnlock)> locked(dib, &::GlobalUnlock);
    SIZE_T size = ::GlobalSize(dib);
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfSize = static_cast<DWORD>(size + sizeof(BITMAPFILEHEADER));
    int entries = ColorTableEntries(header->biBitCount);
    // The pixels follow both headers and the table: 14 + 40 + 0 = 54 for 24 bits, and 14 + 40 +
    // 256 * 4 = 1078 for 8 bits.
    fileHeader.bfOffBits = header->biSize + entries * sizeof(RGBQUAD) + sizeof(BITMAPFILEHEADER);
    file.Write(&fileHeader, sizeof(fileHeader));
    file.Write(header, static_cast<UINT>(size));
    return TRUE;
}

// Writes the strip to the given path, or to the remembered one when path is null. An unchanged set
// saved to its own path counts as success without touching the disk.
BOOL CLxToolBarImages::Save(LPCTSTR path)
{
    if (!stripBitmap || readOnly)
        return FALSE;
    CString target = path ? CString(path) : filePath;
    if (!modified && target == filePath)
        return TRUE;
    WCHAR ext[256] = {};
    _wsplitpath_s(target, nullptr, 0, nullptr, 0, nullptr, 0, ext, 256);
    // PNG needs both the extension and at least 24 bits per pixel; the remaining cases go through
    // the DIB writer.
    if (_wcsicmp(ext, L".png") != 0 || bitsPerPixel < 24) {
        HGLOBAL dib = BitmapToDIB(stripBitmap, BI_RGB);
        if (!dib)
            return FALSE;
        // Freed however the writing ends.
        std::unique_ptr<void, decltype(&::GlobalFree)> owned(dib, &::GlobalFree);
        const BOOL ok = WriteDIBFile(target, dib);
        if (ok)
            modified = FALSE;
        return ok;
    }
    CLxPngImage png;
    png.Attach(stripBitmap);
    BOOL ok = png.SaveToFile(target);
    // The strip was only lent to the PNG object, and Detach takes it back before that object is
    // destroyed.
    png.Detach();
    modified = !ok;
    return ok;
}

// Draws one image over the button face colour and places the result on the clipboard as a bitmap.
// Each failure shows a message and returns FALSE.
BOOL CLxToolBarImages::CopyImageToClipboard(int index)
{
    CLxLocalResource scope;
    try {
        CBitmap bitmap;
        bitmap.Attach(::CreateCompatibleBitmap(CScreenDC(), imageSize.cx, imageSize.cy));
        if (!bitmap.GetSafeHandle()) {
            ShowResourceMessage(kIdsCopyImageFailed, L"Can't copy bitmap image into the clipboard!");
            return FALSE;
        }
        {
            // This block ends the memory DC before the bitmap is passed on, because a bitmap given
            // to the clipboard must not still be selected into a DC.
            BitmapDC memory(bitmap);
            memory.Cdc().FillRect(CRect(0, 0, imageSize.cx, imageSize.cy), &g_globalUiData.brBtnFace);
            ImageDrawState state;
            if (PrepareDrawImage(state)) {
                Draw(&memory.Cdc(), 0, 0, index);
                EndDrawImage(state);
            }
        }
        CWnd* main = AfxGetMainWnd();
        if (!::OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) {
            ShowResourceMessage(kIdsCopyImageFailed, L"Can't copy bitmap image into the clipboard!");
            return FALSE;
        }
        // EmptyClipboard also makes the window that opened the clipboard its owner. From the
        // successful open onwards, the exits below must close it, or other programs stay locked
        // out.
        if (!::EmptyClipboard()) {
            ::CloseClipboard();
            ShowResourceMessage(kIdsCopyImageFailed, L"Can't copy bitmap image into the clipboard!");
            return FALSE;
        }
        // The clipboard owns the bitmap only when SetClipboardData succeeds.
        BOOL placed = ::SetClipboardData(CF_BITMAP, bitmap) != nullptr;
        ::CloseClipboard();
        // A refused SetClipboardData is a failed copy: the caller gets FALSE, as on every other failure here.
        if (!placed) {
            ShowResourceMessage(kIdsCopyImageFailed, L"Can't copy bitmap image into the clipboard!");
            return FALSE;
        }
        // The system owns the bitmap now; without Detach the local CBitmap would delete it while
        // it is on the clipboard.
        bitmap.Detach();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        ShowResourceMessage(kIdsInternalError, L"DOV Eradudo internal error. Please contact your application vendor.");
        return FALSE;
    }
}
