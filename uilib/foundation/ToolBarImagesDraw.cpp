// CLxToolBarImages: drawing in states, the derived image sets and the transparent copy.
#include "framework/Pch.h"
#include "uilib/foundation/ToolBarImages.h"
#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/BitmapEffects.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"

#include <algorithm>
#include <cstring>

namespace {

// PSDPxax: paints the brush where the mask is black and keeps the target where it is white.
constexpr DWORD kRopMaskedBrush = 0x00B8074A;

// Describes an uncompressed 32-bit bitmap. A positive height means the rows are stored bottom-up,
// which matters to code that reads the bits directly.
BITMAPINFOHEADER Header32(int width, int height)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = width * height;
    return header;
}

// Returns a 32-bit DIB section owned by the caller, or null on failure. The address stored in bits
// belongs to the bitmap and is valid until the bitmap is deleted.
HBITMAP CreateDib(int width, int height, void** bits)
{
    BITMAPINFOHEADER header = Header32(width, height);
    return ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace

// Returns the colour key to use, or (COLORREF)-1 when alpha decides transparency and no key
// applies. Without an alpha blend function even a 32-bit set falls back to its key. forDraw adds
// the glass case, where lower depths are blended as well.
COLORREF CLxToolBarImages::EffectiveTransparent(BOOL forDraw) const
{
    BOOL perPixel = bitsPerPixel == 32 || (forDraw && drawingOnGlass);
    if (perPixel && alphaBlendFn)
        return (COLORREF)-1;
    return transparentColor;
}

// Selects the bitmap to draw from and sets up the mask and buffer that Draw needs; a successful
// call must be paired with EndDrawImage. Several Draw calls may run in between. On FALSE nothing
// stays selected.
BOOL CLxToolBarImages::PrepareDrawImage(ImageDrawState& state, CSize size, BOOL fadeInactive)
{
    if (!stripBitmap)
        return FALSE;
    // Missing derived sets are built before anything is selected into imageDC. Building them
    // selects the strip into another DC, and GDI allows a bitmap in only one DC at a time.
    if (fadeInactive && bitsPerPixel < 32 && !fadedBitmap)
        CreateDerivedImages(DerivedImagesFaded);
    if (state.usePale && !paleBitmap)
        CreateDerivedImages(DerivedImagesPale);
    if (bitsPerPixel < 32 && !shadowBitmap && LxVisualServices().ShadowHighlightedImages()
        && !g_globalUiData.isHighContrastWhite && !g_globalUiData.isHighContrastBlack)
        CreateDerivedImages(DerivedImagesShadow);

    stretching = FALSE;
    // Fading needs an existing faded set and a known depth; above 4 bits it also needs
    // fadeDeepImages. This is the same rule by which CreateDerivedImages agrees to build that set.
    fadeActive = fadeInactive && fadedBitmap && bitsPerPixel != 0 && (bitsPerPixel <= 4 || fadeDeepImages);
    HBITMAP selected = stripBitmap;
    // Pale takes precedence over faded. At 32 bits the strip itself stays selected, and Draw fades
    // by a lower constant alpha.
    if (state.usePale && paleBitmap)
        selected = paleBitmap;
    else if (fadeActive && bitsPerPixel < 32)
        selected = fadedBitmap;
    state.previousImageObject = ::SelectObject(imageDC, selected);
    if (!state.previousImageObject)
        return FALSE;

    if (useMonoMask) {
        // The mask is two pixels larger each way because DrawMasked copies two extra rows and
        // columns. CreateMonoMask leaves that margin white, which keeps the target unchanged
        // there.
        state.maskBitmap = ::CreateBitmap(imageSize.cx + 2, imageSize.cy + 2, 1, 1, nullptr);
        state.previousMaskObject = state.maskBitmap ? ::SelectObject(maskDC, state.maskBitmap) : nullptr;
        if (!state.previousMaskObject) {
            // The strip has been selected already, so a failed mask has to undo that too before
            // returning.
            FreeBitmap(state.maskBitmap);
            ::SelectObject(imageDC, state.previousImageObject);
            return FALSE;
        }
    }

    destinationSize = size.cx > 0 && size.cy > 0 ? size : imageSize;
    // With neither scaling nor a colour key, Draw can paint straight to the target. Draw asks for
    // the buffer only when it stretches or has a key, and in both cases the lines below have
    // created one.
    if (destinationSize == imageSize && EffectiveTransparent(FALSE) == (COLORREF)-1)
        return TRUE;
    stretching = destinationSize != imageSize;
    bufferDC.Attach(::CreateCompatibleDC(nullptr));
    // The buffer is made compatible with the screen because a new memory DC holds a 1x1 monochrome
    // bitmap, and a bitmap compatible with that would be monochrome.
    bufferBitmap.Attach(::CreateCompatibleBitmap(CScreenDC(), imageSize.cx + 2, imageSize.cy + 2));
    bufferOldObject = bufferDC.SelectObject(&bufferBitmap);
    return TRUE;
}

// Undoes PrepareDrawImage. Every bitmap is taken out of its DC before it is deleted, since GDI
// does not delete a bitmap that is still selected. Clearing the saved handles keeps a second call
// from selecting them again.
void CLxToolBarImages::EndDrawImage(ImageDrawState& state)
{
    if (useMonoMask && state.previousMaskObject) {
        ::SelectObject(maskDC, state.previousMaskObject);
        FreeBitmap(state.maskBitmap);
        state.previousMaskObject = nullptr;
    }
    if (state.previousImageObject)
        ::SelectObject(imageDC, state.previousImageObject);
    state.previousImageObject = nullptr;
    destinationSize = CSize(0, 0);
    lastDrawRect.SetRectEmpty();
    if (bufferDC.GetSafeHdc()) {
        if (bufferOldObject)
            bufferDC.SelectObject(bufferOldObject);
        bufferOldObject = nullptr;
        // Order matters: old bitmap back in, buffer bitmap deleted, then the DC.
        bufferBitmap.DeleteObject();
        bufferDC.DeleteDC();
    }
    fadeActive = FALSE;
}

void CLxToolBarImages::CreateMonoMask(int index)
{
    // Copying colour to monochrome turns pixels equal to the source DC's background colour white
    // and all others black. The first pass whitens the transparent pixels; the second uses the
    // highlight colour and SRCPAINT, which adds white without removing any. What stays black is
    // the shape DrawMasked paints, so a button with highlight-coloured edges loses those edges in
    // the mask.
    COLORREF transparent = EffectiveTransparent(FALSE);
    ::PatBlt(maskDC, 0, 0, imageSize.cx + 2, imageSize.cy + 2, WHITENESS);
    ::SetBkColor(imageDC, transparent == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparent);
    ::BitBlt(maskDC, 0, 0, imageSize.cx, imageSize.cy, imageDC, index * imageSize.cx, 0, SRCCOPY);
    ::SetBkColor(imageDC, g_globalUiData.btnHighlightColor);
    ::BitBlt(maskDC, 0, 0, imageSize.cx, imageSize.cy, imageDC, index * imageSize.cx, 0, SRCPAINT);
}

// Blends one image onto the target. A 32-bit strip is blended directly from imageDC; other depths
// go through a temporary 32-bit DIB that gets its alpha here. The result separates a failed blend,
// after which Draw makes a plain copy, from a missing DIB, after which nothing is drawn.
CLxToolBarImages::BlendResult CLxToolBarImages::DrawNormal(CDC* target, int tx, int ty, int column, int sy, int sw,
                                                           int sh, BYTE alpha, BOOL ignoreAlpha, CSize blendSize)
{
    // The constant alpha applies on top of the per-pixel alpha. Ignoring alpha clears
    // AC_SRC_ALPHA, leaving the constant as the sole weight.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, static_cast<BYTE>(ignoreAlpha ? 0 : AC_SRC_ALPHA)};
    HDC dst = target->GetSafeHdc();
    auto outcome = [](BOOL blended) { return blended ? BlendResult::Blended : BlendResult::BlendFailed; };
    if (bitsPerPixel == 32 && !g_globalUiData.isWin9x) {
        if (alphaBlendFn(dst, tx, ty, blendSize.cx, blendSize.cy, imageDC, column, sy, sw, sh, blend))
            return BlendResult::Blended;
        // AlphaBlend fails when the source rectangle reaches outside the bitmap, for instance when
        // the strip is lower than the image size. The second try uses the strip's real height and
        // stretches it to the same destination.
        BITMAP info = {};
        if (::GetObjectW(stripBitmap, sizeof(info), &info) == 0)
            return BlendResult::BlendFailed;
        return outcome(
            alphaBlendFn(dst, tx, ty, blendSize.cx, blendSize.cy, imageDC, column, sy, sw, info.bmHeight, blend));
    }
    // A DIB copy of the image: filled with the face colour on Windows 9x, alpha set on glass.
    void* bits = nullptr;
    CBitmap dib;
    if (!dib.Attach(CreateDib(sw, sh, &bits)))
        return BlendResult::NoBlendCopy;
    BitmapDC copy(dib);
    HDC dibDC = copy.Dc();
    if (g_globalUiData.isWin9x) {
        RECT all = {0, 0, sw, sh};
        ::FillRect(dibDC, &all, static_cast<HBRUSH>(g_globalUiData.brBtnFace.GetSafeHandle()));
    }
    ::BitBlt(dibDC, 0, 0, sw, sh, imageDC, column, sy, SRCCOPY);
    ::GdiFlush();
    if (!g_globalUiData.isWin9x) {
        // GDI may queue its drawing, so the GdiFlush above has to come before the bits are touched
        // directly.
        DWORD* pixels = static_cast<DWORD*>(bits);
        DWORD key = ColorToDibPixel(transparentColor);
        for (int i = 0; i < sw * sh; ++i) {
            DWORD color = pixels[i] & 0x00FFFFFF;
            // GDI copies leave the alpha byte without meaning, so it is set here. A key-coloured
            // pixel becomes 0, fully transparent; 0x00123456 becomes 0xFF123456, fully opaque.
            // Both are valid premultiplied values, so no further conversion is needed.
            pixels[i] = transparentColor != (COLORREF)-1 && color == key ? 0 : (color | 0xFF000000);
        }
    }
    return outcome(alphaBlendFn(dst, tx, ty, blendSize.cx, blendSize.cy, dibDC, 0, 0, sw, sh, blend));
}

// Paints the shape of an image in system colours through the monochrome mask. It needs the mask DC
// set up by PrepareDrawImage with useMonoMask on.
void CLxToolBarImages::DrawMasked(CDC* target, int tx, int ty, int index, int sw, int sh, BOOL shadow,
                                  BOOL disabled)
{
    CreateMonoMask(index);
    HDC dst = target->GetSafeHdc();
    // The mask raster operation needs these colours; the target keeps them afterwards.
    ::SetTextColor(dst, shadow ? shadowDrawColor : RGB(0, 0, 0));
    ::SetBkColor(dst, RGB(255, 255, 255));
    // The embossed look comes from two prints: the highlight one pixel down and right, then the
    // shadow at the original place. The shadow must come second, or the highlight would cover
    // parts of it.
    if (disabled && LxVisualServices().EmbossDisabledImages()) {
        ObjectSelector highlight(dst, g_globalUiData.hbrBtnHighlight);
        ::BitBlt(dst, tx + 1, ty + 1, sw + 2, sh + 2, maskDC, 0, 0, kRopMaskedBrush);
    }
    {
        ObjectSelector shadowBrush(dst, g_globalUiData.hbrBtnShadow);
        ::BitBlt(dst, tx, ty, sw + 2, sh + 2, maskDC, 0, 0, kRopMaskedBrush);
    }
}

// Fills the buffer with the colour that FlushBuffer later treats as transparent: the key, or the
// face colour when there is none. The returned colour serves Draw as the background that graying
// compares against.
COLORREF CLxToolBarImages::FillBuffer(COLORREF transparent, BOOL disabled)
{
    CRect all(0, 0, imageSize.cx, imageSize.cy);
    if (transparent != (COLORREF)-1 && transparent != g_globalUiData.btnFaceColor) {
        CBrush brush(transparent);
        bufferDC.FillRect(all, &brush);
    } else {
        bufferDC.FillRect(all, &g_globalUiData.brBtnFace);
    }
    // At 16 bits the face colour is stored rounded: read back what the buffer holds.
    if (disabled && g_globalUiData.bitsPerPixel == 16)
        return bufferDC.GetPixel(0, 0);
    return transparent;
}

// Copies the buffer to the real target, leaving out the background colour. When stretching, the
// source part is enlarged or reduced to destinationSize; without a key the face colour is used,
// matching what FillBuffer put there.
void CLxToolBarImages::FlushBuffer(CDC* dc, int x, int y, int sw, int sh, COLORREF transparent)
{
    if (stretching)
        DrawTransparentBitmap(dc->GetSafeHdc(), x, y, sw, sh, bufferDC.GetSafeHdc(), 0, 0,
                              transparent == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparent,
                              destinationSize.cx, destinationSize.cy);
    else if (transparent != (COLORREF)-1)
        DrawTransparentBitmap(dc->GetSafeHdc(), x, y, sw, sh, bufferDC.GetSafeHdc(), 0, 0, transparent);
}

// Draws one image in the state asked for, between PrepareDrawImage and EndDrawImage. It picks the
// buffer or the target, then one of three ways: normal copy or blend, the shadow set, or the
// monochrome mask. TRUE can also mean that nothing had to be drawn.
BOOL CLxToolBarImages::Draw(CDC* dc, int x, int y, int index, BOOL disabled, BOOL shadow, BOOL inactive, BYTE alpha,
                            BOOL ignoreAlpha)
{
    if (index < 0 || index >= imageCount)
        return FALSE;
    // With 256 colours or fewer on the screen shadows are left out, and this counts as success.
    if (shadow && g_globalUiData.bitsPerPixel <= 8)
        return TRUE;
    lastDrawRect.SetRect(x, y, x + destinationSize.cx, y + destinationSize.cy);

    // The strip stands in for the faded set while drawing an active or disabled image.
    const bool unfaded = (!inactive || disabled) && fadeActive && bitsPerPixel < 32;
    ObjectSelector replaced(unfaded ? imageDC : nullptr, stripBitmap);

    BOOL savedStretching = stretching;
    BOOL alphaStretch = FALSE;
    // AlphaBlend can scale by itself, so a stretched 32-bit image goes straight to the target and
    // its soft edges mix with the real background. Through the buffer they would mix with the fill
    // colour.
    if (bitsPerPixel == 32 && alphaBlendFn && stretching) {
        stretching = FALSE;
        alphaStretch = TRUE;
    }
    COLORREF transparent = EffectiveTransparent(TRUE);
    BOOL toBuffer = stretching || transparent != (COLORREF)-1;
    CDC* target = toBuffer ? &bufferDC : dc;
    int tx = toBuffer ? 0 : x;
    int ty = toBuffer ? 0 : y;

    // sourcePart is set by DrawInRect to draw a section of an image; when empty, the whole image
    // is used. For index 2, a width of 16 and a left edge of 3, the column is 2 * 16 + 3 = 35.
    int sx = sourcePart.left, sy = sourcePart.top;
    int sw = sourcePart.IsRectEmpty() ? imageSize.cx : sourcePart.Width();
    int sh = sourcePart.IsRectEmpty() ? imageSize.cy : sourcePart.Height();
    int column = index * imageSize.cx + sx;

    COLORREF background = toBuffer ? FillBuffer(transparent, disabled) : transparent;

    BOOL grayOut = FALSE, alphaShadow = FALSE;
    // From 24 bits up, a disabled image takes the normal path and is grayed there; lower depths
    // keep the flag and use the mask.
    if (disabled && bitsPerPixel >= 24) {
        disabled = FALSE;
        grayOut = TRUE;
    }
    // A 32-bit shadow is the image itself blended weakly, at 80 of 255 or about 31 percent, so it
    // needs no shadow set.
    if (shadow && bitsPerPixel == 32 && alphaBlendFn) {
        shadow = FALSE;
        alphaShadow = TRUE;
    }

    BOOL result = TRUE;
    if (!disabled && !shadow) {
        BOOL blended = FALSE;
        if ((bitsPerPixel == 32 || drawingOnGlass) && alphaBlendFn) {
            // Later tests win: an inactive image under active fading uses inactiveAlpha even if it
            // is also disabled.
            BYTE constant = alpha;
            if (alphaShadow)
                constant = 80;
            if (grayOut)
                constant = disabledAlpha;
            if (inactive && fadeActive)
                constant = inactiveAlpha;
            // Without alpha-stretch the blend keeps the source part's size: stretching a part of the image to
            // the whole image size and then copying out only the part's size would cut the picture.
            CSize blendSize = alphaStretch ? destinationSize : CSize(sw, sh);
            BlendResult blend = DrawNormal(target, tx, ty, column, sy, sw, sh, constant, ignoreAlpha, blendSize);
            blended = blend == BlendResult::Blended;
            // Without the copy to blend from nothing is drawn; a failed blend falls back to a plain copy.
            if (blend == BlendResult::NoBlendCopy)
                result = FALSE;
        }
        if (!blended && result) {
            ::BitBlt(target->GetSafeHdc(), tx, ty, sw, sh, imageDC, column, sy, SRCCOPY);
            // Graying follows only a plain copy. A blended image was already weakened by
            // disabledAlpha, and graying it as well would apply the state twice.
            if (grayOut) {
                CLxDrawManager manager(*target);
                manager.GrayRect(CRect(tx, ty, tx + sw + 2, ty + sh + 2), -1,
                                 background == (COLORREF)-1 ? g_globalUiData.btnFaceColor : background,
                                 LxVisualServices().ImageShadowColor());
            }
        }
    } else if (shadow && shadowBitmap) {
        // The shadow set has the same layout as the strip, so the same column applies; it replaces
        // the strip in imageDC for this copy alone.
        ObjectSelector shadowSet(imageDC, shadowBitmap);
        ::BitBlt(target->GetSafeHdc(), tx, ty, sw, sh, imageDC, column, sy, SRCCOPY);
    } else {
        DrawMasked(target, tx, ty, index, sw, sh, shadow, disabled);
    }

    if (result && toBuffer)
        FlushBuffer(dc, x, y, sw, sh, transparent);
    // stretching describes the whole PrepareDrawImage session, and the next Draw needs the
    // original value to make its own choice.
    stretching = savedStretching;
    return result;
}

// Places an image in a rectangle by aligning, clipping or stretching it. It first tries a direct
// blend or copy, then falls back to a full PrepareDrawImage, Draw and EndDrawImage sequence, which
// handles colour keys. An empty source means the whole image.
BOOL CLxToolBarImages::DrawInRect(CDC* dc, CRect rect, int index, ImageAlignHorz horz, ImageAlignVert vert,
                                  CRect source, BYTE alpha, BOOL ignoreAlpha)
{
    if (source.IsRectEmpty())
        source.SetRect(0, 0, imageSize.cx, imageSize.cy);
    if (source.IsRectEmpty())
        return FALSE;
    CRect dest = rect;
    // Handles one axis: 0 aligns to the low edge, 1 centres, 2 aligns to the high edge, and other
    // modes keep the full range and so stretch.
    auto align = [](int mode, LONG& lo, LONG& hi, LONG& srcLo, LONG& srcHi, LONG clipLo, LONG clipHi) {
        int srcSize = srcHi - srcLo;
        if (mode == 0)
            hi = lo + srcSize;
        else if (mode == 2)
            lo = hi - srcSize;
        else if (mode == 1) {
            lo += ((hi - lo) - srcSize) / 2;
            hi = lo + srcSize;
        } else
            return;
        LONG oldLo = lo;
        lo = std::max(lo, clipLo);
        hi = std::min(hi, clipHi);
        int clipped = hi - lo;
        // What is cut from the destination must be cut from the source too, or the image would
        // shrink. Centring 16 pixels in the range 0 to 10 gives -3 to 13; clipping leaves 0 to 10,
        // and the source becomes 3 to 13.
        if (clipped > 0 && clipped != srcSize) {
            srcLo += lo - oldLo;
            srcHi = srcLo + std::min<int>(clipped, srcHi - srcLo);
        }
    };
    align(horz, dest.left, dest.right, source.left, source.right, rect.left, rect.right);
    align(vert, dest.top, dest.bottom, source.top, source.bottom, rect.top, rect.bottom);
    if (source.IsRectEmpty() || dest.IsRectEmpty())
        return FALSE;

    if (!g_globalUiData.isWin9x && stripBitmap) {
        ObjectSelector strip(imageDC, stripBitmap);
        BOOL done = FALSE;
        if (alphaBlendFn && ((alpha != 255 && bitsPerPixel < 32) || bitsPerPixel == 32)) {
            // Below 32 bits there is no alpha channel to read, so only the constant alpha may
            // count.
            if (bitsPerPixel < 32)
                ignoreAlpha = TRUE;
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, static_cast<BYTE>(ignoreAlpha ? 0 : AC_SRC_ALPHA)};
            done = alphaBlendFn(dc->GetSafeHdc(), dest.left, dest.top, dest.Width(), dest.Height(), imageDC,
                                index * imageSize.cx + source.left, source.top, source.Width(), source.Height(),
                                blend);
        } else if (transparentColor == (COLORREF)-1) {
            done = ::StretchBlt(dc->GetSafeHdc(), dest.left, dest.top, dest.Width(), dest.Height(), imageDC,
                                index * imageSize.cx + source.left, source.top, source.Width(), source.Height(),
                                SRCCOPY);
        }
        if (done)
            return TRUE;
    }

    BOOL savedMask = useMonoMask;
    // The Draw call below passes neither disabled nor shadow and so does not reach DrawMasked;
    // building a mask would be wasted work. The old setting is restored on both exits.
    useMonoMask = FALSE;
    ImageDrawState state;
    if (!PrepareDrawImage(state, dest.Size(), FALSE)) {
        useMonoMask = savedMask;
        return FALSE;
    }
    sourcePart = source;
    BOOL ok = Draw(dc, dest.left, dest.top, index, FALSE, FALSE, FALSE, alpha, ignoreAlpha);
    // The part must be cleared again, because later Draw calls would otherwise show only this
    // section of their images.
    sourcePart.SetRectEmpty();
    EndDrawImage(state);
    useMonoMask = savedMask;
    return ok;
}

// Copies a picture while leaving out one colour, optionally scaled; a destination size of -1 means
// the source size. It uses the system's transparent copy where that is available and succeeds, and
// builds the effect from a mask otherwise.
void DrawTransparentBitmap(HDC target, int x, int y, int width, int height, HDC source, int sx, int sy,
                           COLORREF color, int destWidth, int destHeight)
{
    if (destWidth == -1)
        destWidth = width;
    if (destHeight == -1)
        destHeight = height;
    if (CLxToolBarImages::transparentBltFn && !CLxToolBarImages::mirrorImages && !g_globalUiData.isWin9x
        && CLxToolBarImages::transparentBltFn(target, x, y, destWidth, destHeight, source, sx, sy, width, height,
                                              color))
        return;
    // A monochrome mask is white where the picture has the key colour. The picture is blackened
    // there, the target is blackened everywhere else, and OR joins the two. With a gray key, a red
    // pixel has mask black: the target turns black and black OR red gives red. A gray pixel turns
    // black, and the target OR black stays as it was.
    CBitmap imageBitmap, maskBitmap;
    imageBitmap.Attach(::CreateCompatibleBitmap(target, destWidth, destHeight));
    maskBitmap.Attach(::CreateBitmap(destWidth, destHeight, 1, 1, nullptr));
    BitmapDC imageCopy(imageBitmap, target);
    BitmapDC maskCopy(maskBitmap, target);
    HDC image = imageCopy.Dc(), mask = maskCopy.Dc();
    // Scaling comes before the mask is made, so mask and picture match pixel by pixel.
    if (destWidth == width && destHeight == height)
        ::BitBlt(image, 0, 0, width, height, source, sx, sy, SRCCOPY);
    else
        ::StretchBlt(image, 0, 0, destWidth, destHeight, source, sx, sy, width, height, SRCCOPY);
    ::SetBkColor(image, color);
    ::BitBlt(mask, 0, 0, destWidth, destHeight, image, 0, 0, SRCCOPY);
    ::SetBkColor(image, RGB(0, 0, 0));
    ::SetTextColor(image, RGB(255, 255, 255));
    ::BitBlt(image, 0, 0, destWidth, destHeight, mask, 0, 0, SRCAND);
    ::SetBkColor(target, RGB(255, 255, 255));
    ::SetTextColor(target, RGB(0, 0, 0));
    ::BitBlt(target, x, y, destWidth, destHeight, mask, 0, 0, SRCAND);
    ::BitBlt(target, x, y, destWidth, destHeight, image, 0, 0, SRCPAINT);
}

// Changes the bitmap in place, so callers pass a copy. Without a key, the face colour is handed on
// as the transparent colour.
BOOL MakeBitmapPale(HBITMAP bitmap, COLORREF transparent, double factor)
{
    if (transparent == (COLORREF)-1)
        transparent = g_globalUiData.btnFaceColor;
    return GrayscaleBitmap(bitmap, transparent, FALSE, factor);
}

// Rebuilds one of the derived sets from the strip, with the same layout so that image columns
// match. TRUE may come with an empty set, which the drawing code accepts by using the strip or the
// mask instead.
BOOL CLxToolBarImages::CreateDerivedImages(DerivedImages kind)
{
    if (kind == DerivedImagesPale) {
        FreeBitmap(paleBitmap);
        if (!stripBitmap)
            return TRUE;
        // The lightening works on a copy, since the strip must keep its colours for normal
        // drawing.
        paleBitmap = CopyBitmap(stripBitmap);
        if (paleBitmap)
            MakeBitmapPale(paleBitmap, transparentColor, LxVisualServices().ImageLightness());
        return TRUE;
    }
    if (kind == DerivedImagesFaded && (bitsPerPixel == 0 || (bitsPerPixel > 4 && !fadeDeepImages)))
        return FALSE;
    // The reference lets the faded and shadow sets share the code below. The old bitmap is freed
    // first, so a later failure leaves the set empty instead of out of date.
    HBITMAP& set = kind == DerivedImagesFaded ? fadedBitmap : shadowBitmap;
    FreeBitmap(set);
    if (!stripBitmap || g_globalUiData.bitsPerPixel <= 8 || !g_globalUiData.isWin2000OrLater)
        return TRUE;
    BITMAP info = {};
    if (::GetObjectW(stripBitmap, sizeof(info), &info) == 0)
        return FALSE;
    int width = info.bmWidth, height = std::abs(info.bmHeight);
    void* bits = nullptr;
    CBitmap dib;
    if (!dib.Attach(CreateDib(width, height, &bits)))
        return FALSE;
    {
        BitmapDC copy(dib);
        {
            BitmapDC source(stripBitmap);
            ::BitBlt(copy.Dc(), 0, 0, width, height, source.Dc(), 0, 0, SRCCOPY);
        }
        COLORREF transparent = EffectiveTransparent(FALSE);
        // The key marks the pixels that belong to the background. With per-pixel alpha there is
        // none, and the face colour stands in.
        COLORREF key = transparent == (COLORREF)-1 ? g_globalUiData.btnFaceColor : transparent;
        if (kind == DerivedImagesFaded) {
            CLxDrawManager manager(copy.Cdc());
            manager.HighlightRect(CRect(0, 0, width, height), lightPercentage, key, 0, (COLORREF)-1);
        } else {
            COLORREF shadowColor = CLxDrawManager::ScaleColor(LxVisualServices().ImageFadeBaseColor(), 67);
            HDC dc = copy.Dc();
            // Every pixel other than the key gets the one shadow colour, which leaves a flat
            // silhouette of each image. The key pixels stay, so they can still be dropped when the
            // set is drawn.
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y)
                    if (::GetPixel(dc, x, y) != key)
                        ::SetPixel(dc, x, y, shadowColor);
        }
    }
    // The block above has ended the DC that held the bitmap; Detach now passes ownership to the
    // set.
    set = static_cast<HBITMAP>(dib.Detach());
    return TRUE;
}

// Fills a rectangle with the light brush colour. GDI's FillRect does not supply alpha, which glass
// needs to show a colour as solid, so on glass the brush's colour is read and drawn through
// CLxDrawManager.
void FillLightBrushRect(CDC* dc, const CRect& rect)
{
    if (CLxToolBarImages::drawingOnGlass) {
        LOGBRUSH brush = {};
        ::GetObjectW(g_globalUiData.brLight.GetSafeHandle(), sizeof(brush), &brush);
        CLxDrawManager manager(*dc);
        manager.DrawRect(rect, brush.lbColor, (COLORREF)-1);
        return;
    }
    dc->FillRect(rect, &g_globalUiData.brLight);
}
