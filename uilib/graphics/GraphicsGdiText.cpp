// The GDI graphics manager's text (fonts from text formats) and images (one image strip per image).
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "framework/ScreenDC.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/graphics/Geometries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Measures and draws text, and keeps each image as a strip that can be scaled, copied and drawn.
// Native objects are made on demand: CreateTextFormat and CreateImage build a font or strip, bind
// it to the resource with this manager, and return the bound one on later calls, or null when it
// is not this manager's. That is why the drawing and measuring methods cast const away from their
// arguments. DrawText and GetTextSize share GetDrawTextFlags so that measured and drawn layouts
// agree. Scaling and partial copies redraw a strip into a memory bitmap and load the result into a
// strip.
void FillBlack(HDC dc, int width, int height)
{
    const RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

} // namespace

UINT CLxGraphicsManagerGDI::GetDrawTextFlags(const CLxTextFormat& format, const CString& text)
{
    // Alignment 1 is right and 2 is centre; any other value falls back to left.
    UINT flags = format.textAlignment == 1 ? DT_RIGHT : format.textAlignment == 2 ? DT_CENTER : DT_LEFT;
    // DT_VCENTER works only together with DT_SINGLELINE, so vertical centring is requested just
    // for text that neither wraps nor contains a line break.
    if (format.wordWrap || text.Find(L'\n') >= 0)
        flags |= DT_WORDBREAK;
    else if (format.verticalAlignment == 2)
        flags |= DT_VCENTER | DT_SINGLELINE;
    if (format.clipText == 0)
        flags |= DT_NOCLIP;
    if (format.endEllipsis)
        flags |= DT_END_ELLIPSIS;
    return flags;
}

LPVOID CLxGraphicsManagerGDI::CreateTextFormat(CLxTextFormat& format)
{
    // A bound format has three outcomes: null if its font is not this manager's, the existing font
    // if it is still current, or a new font when needsRecreate is set.
    if (format.GetNativeHandle() != nullptr) {
        if (!OwnsNative(format))
            return nullptr;
        if (!format.needsRecreate)
            return format.GetNativeHandle();
        // The old font goes first, since Set below binds a new handle in its place.
        DestroyTextFormat(format);
        format.needsRecreate = 0;
    }
    LOGFONTW font = {};
    // A format with neither size nor family takes the regular font of the user interface.
    if (format.size != 0.0f || !format.family.IsEmpty())
        format.ExportToLogFont(font);
    else
        ::GetObjectW(g_globalUiData.regularFont.GetSafeHandle(), sizeof(font), &font);
    HFONT handle = ::CreateFontIndirectW(&font);
    // A failed creation leaves the format unbound, so the next call tries again.
    if (handle != nullptr)
        format.Set(this, handle);
    return handle;
}

BOOL CLxGraphicsManagerGDI::DestroyTextFormat(CLxTextFormat& format)
{
    return ReleaseGdiHandle(format);
}

void CLxGraphicsManagerGDI::DrawText(const CString& text, const CLxGraphicsRect& rect, const CLxTextFormat& format,
                                     const CLxBrush& brush)
{
    if (m_drawDC == nullptr)
        return;
    HDC dc = m_drawDC->GetSafeHdc();
    // Without a font of this manager (a format another manager made, or no font made) nothing is drawn.
    const auto handle = static_cast<HFONT>(CreateTextFormat(const_cast<CLxTextFormat&>(format)));
    if (handle == nullptr)
        return;
    ObjectSelector font(dc, handle);
    const COLORREF oldColor = ::SetTextColor(dc, brush.GetColor1().ToColorRef());
    ::SetBkMode(dc, TRANSPARENT);
    const double angle = NormalizeDegrees(format.drawingAngle);
    // Only a single unwrapped line is placed by the rotation code below. Wrapped or multi-line
    // text and angle 0 are left to DrawTextW.
    if (format.wordWrap || angle == 0.0 || text.Find(L'\n') >= 0) {
        CRect r = rect.ToCRect();
        ::DrawTextW(dc, text, text.GetLength(), &r, GetDrawTextFlags(format, text));
    } else {
        // The size is asked for without the angle, because the corners are rotated right here; a
        // size already rotated would be turned twice.
        const CLxGraphicsSize size = GetTextSize(text, format, 0.0, TRUE);
        const double a = angle * std::numbers::pi / 180.0;
        // With y pointing up and the text centre as origin, (x1, y1) is the rotated bottom left
        // corner and (x2, y2) the opposite one. Text of 100 by 20 at 90 degrees gives (10, -50)
        // and (-10, 50).
        const double x1 = -size.cx / 2.0 * std::cos(a) + size.cy / 2.0 * std::sin(a);
        const double y1 = -size.cx / 2.0 * std::sin(a) - size.cy / 2.0 * std::cos(a);
        const double x2 = size.cx / 2.0 * std::cos(a) - size.cy / 2.0 * std::sin(a);
        const double y2 = size.cx / 2.0 * std::sin(a) + size.cy / 2.0 * std::cos(a);
        double x = rect.left;
        double y = rect.top;
        // Each branch moves the anchor so that the rotated text, not the anchor, meets the
        // alignment. In the 90 degree example, left alignment adds 10 + 10, so the 20 wide column
        // starts at rect.left; right alignment gives rect.right + 10 - 10.
        if (format.textAlignment == 0)
            x += std::fabs(x2 - x1) / 2.0 + x1;
        else if (format.textAlignment == 2)
            x += ((rect.right - rect.left) - (x2 - x1)) / 2.0;
        else if (format.textAlignment == 1)
            x = rect.right + x1 - std::fabs(x2 - x1) / 2.0;
        // Here y is the screen height of the bottom left corner. In the same example, centring
        // puts it 50 below the middle of the rectangle, and otherwise it lies 50 + 50 below the
        // top.
        if (format.verticalAlignment == 2)
            y += ((y2 - y1) + (rect.bottom - rect.top)) / 2.0;
        else
            y += std::fabs(y2 - y1) / 2.0 - y1;
        // TA_BOTTOM makes TextOutW take its point as the bottom left corner of the text, which is
        // the corner computed above.
        const UINT oldAlign = ::SetTextAlign(dc, TA_BOTTOM);
        ::TextOutW(dc, static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)), text,
                   text.GetLength());
        ::SetTextAlign(dc, oldAlign);
    }
    ::SetTextColor(dc, oldColor);
}

// Returns an empty size when there is no DC, or when wrapped text comes without a width to wrap
// in. Width matters only for wrapped text.
CLxGraphicsSize CLxGraphicsManagerGDI::GetTextSize(const CString& text, const CLxTextFormat& format, double width,
                                                   BOOL ignoreAngle)
{
    // Falling back to m_targetDC lets text be measured while no drawing DC is set.
    CDC* dc = m_drawDC != nullptr ? m_drawDC : m_targetDC;
    if (dc == nullptr || (format.wordWrap && width == 0.0))
        return CLxGraphicsSize();
    // Every measurement, DrawText's too, is taken on the attribute handle: on a preview DC the output handle is the
    // screen's, and a size would mix the widths of one with the heights of the other.
    HDC attrib = dc->m_hAttribDC != nullptr ? dc->m_hAttribDC : dc->GetSafeHdc();
    ObjectSelector font(attrib, static_cast<HFONT>(CreateTextFormat(const_cast<CLxTextFormat&>(format))));
    // DT_CALCRECT makes DrawTextW compute the rectangle without painting.
    const UINT flags = GetDrawTextFlags(format, text) | DT_CALCRECT;
    CLxGraphicsSize size;
    if (format.wordWrap) {
        CRect r(0, 0, static_cast<int>(std::floor(width + 0.5)), 32767);
        ::DrawTextW(attrib, text, text.GetLength(), &r, flags);
        size = CLxGraphicsSize(r.Width(), r.Height());
    } else if (text.Find(L'\n') < 0) {
        SIZE extent = {};
        ::GetTextExtentPoint32W(attrib, text, text.GetLength(), &extent);
        size = CLxGraphicsSize(extent.cx, extent.cy);
    } else {
        // The widest line is found first because the flags contain DT_WORDBREAK: in a narrower
        // rectangle DrawTextW would wrap lines and report too great a height. For "ab\nabcd" the
        // loop measures "ab", continues at index 3, measures "abcd" and stops as no further break
        // is found.
        int widest = 0;
        int start = 0;
        for (;;) {
            const int end = text.Find(L'\n', start);
            const CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
            SIZE extent = {};
            ::GetTextExtentPoint32W(attrib, line, line.GetLength(), &extent);
            widest = std::max(widest, static_cast<int>(extent.cx));
            if (end < 0)
                break;
            start = end + 1;
        }
        CRect r(0, 0, widest, 32767);
        // With these flags the return value is the height of all lines together.
        const int height = ::DrawTextW(attrib, text, text.GetLength(), &r, flags);
        size = CLxGraphicsSize(widest, height);
    }
    if (!ignoreAngle)
        GetRotatedTextSize(format.drawingAngle, size);
    return size;
}

CLxToolBarImages* CLxGraphicsManagerGDI::GetImageStrip(const CLxImage& image)
{
    return static_cast<CLxToolBarImages*>(CreateImage(const_cast<CLxImage&>(image)));
}

LPVOID CLxGraphicsManagerGDI::CreateImage(CLxImage& image)
{
    // A bound image is never rebuilt here; a later change to its source or effects shows only
    // after DestroyImage has unbound it.
    if (image.GetNativeHandle() != nullptr)
        return OwnsNative(image) ? image.GetNativeHandle() : nullptr;
    if (!OwnsNative(image))
        return nullptr;
    auto* strip = new CLxToolBarImages;
    strip->SetMapTo3DColors(image.mapTo3DColors);
    // The first source that is set wins, in the order resource, icon, bitmap, file. With none set
    // the strip stays empty but is still bound, so callers have to cope with a strip without a
    // picture.
    if (image.resourceId != 0) {
        strip->LoadById(image.resourceId);
    } else if (image.hIcon != nullptr) {
        strip->SetImageSize(image.iconSize);
        strip->AddIcon(image.hIcon, image.iconAlpha);
    } else if (image.hBitmap != nullptr) {
        strip->SetCheckPremultiplied(TRUE);
        // Overrides the mapping chosen above: a bitmap passed by handle keeps its colours whatever
        // mapTo3DColors says.
        strip->SetMapTo3DColors(FALSE);
        strip->AddImage(image.hBitmap, TRUE);
    } else if (!image.path.IsEmpty()) {
        strip->LoadFromFile(image.path);
    }
    strip->SetSingleImage(FALSE);
    // Effects work on the bitmap at its source size, so they come before scaling, which replaces
    // that bitmap.
    if (image.HasEffects() && strip->GetImageWell() != nullptr)
        ApplyImageEffects(image, strip->GetImageWell());
    ScaleImageStrip(*strip, image.size);
    image.Set(this, strip);
    return strip;
}

BOOL CLxGraphicsManagerGDI::ScaleImageStrip(CLxToolBarImages& strip, const CLxGraphicsSize& size)
{
    // A zero in either direction means the natural size, which counts as success.
    if (size.cx == 0.0 || size.cy == 0.0)
        return TRUE;
    const CSize current = strip.GetImageSize();
    if (current.cx == 0 && current.cy == 0)
        return FALSE;
    const CSize wanted(static_cast<int>(size.cx), static_cast<int>(size.cy));
    if (current == wanted)
        return TRUE;
    CBitmap bitmap;
    // A 32 bit strip gets a 32 bit target so that there is room for its alpha channel; other
    // depths use 24 bits. Attach fails on a null handle, which covers a failed creation too.
    if (!bitmap.Attach(strip.GetBitsPerPixel() == 32 ? CreateDIB32(wanted) : CreateDIB24(wanted)))
        return FALSE;
    {
        // The inner scope ends the memory DC before AddImage uses the bitmap, as GDI cannot select
        // one bitmap into two DCs.
        BitmapDC memory(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        FillBlack(memory.Dc(), wanted.cx, wanted.cy);
        const int oldMode = ::SetStretchBltMode(memory.Dc(), HALFTONE);
        strip.DrawInRect(CDC::FromHandle(memory.Dc()), CRect(CPoint(0, 0), wanted), 0, ImageAlignHorzStretch,
                         ImageAlignVertStretch, CRect(CPoint(0, 0), current), 255);
        ::SetStretchBltMode(memory.Dc(), oldMode);
    }
    // Cleared first, so that the strip holds the stretched picture alone.
    strip.Clear();
    strip.AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), TRUE);
    strip.SetSingleImage(FALSE);
    return TRUE;
}

BOOL CLxGraphicsManagerGDI::DestroyImage(CLxImage& image)
{
    // Only a strip is deleted here: a native object that another kind of manager made (a copy's destination may
    // hold one) is released by that manager, which also unbinds the image.
    if (image.GetNativeHandle() != nullptr && !OwnsNative(image))
        return image.GetManager()->DestroyImage(image);
    // An unbound image reaches this with a null pointer, which delete ignores. Unbinding
    // afterwards keeps the image from pointing at a deleted strip.
    delete static_cast<CLxToolBarImages*>(image.GetNativeHandle());
    image.Set(nullptr, nullptr);
    return TRUE;
}

CLxGraphicsSize CLxGraphicsManagerGDI::GetImageSize(CLxImage& image)
{
    CLxToolBarImages* strip = GetImageStrip(image);
    if (strip == nullptr)
        return CLxGraphicsSize();
    // This is the size after ScaleImageStrip, as CreateImage scales the strip before binding it.
    const CSize size = strip->GetImageSize();
    return CLxGraphicsSize(size.cx, size.cy);
}

BOOL CLxGraphicsManagerGDI::CopyImagePart(const CLxImage& source, CLxImage& destination, const CLxGraphicsRect& rect)
{
    CLxToolBarImages* sourceStrip = GetImageStrip(source);
    if (sourceStrip == nullptr)
        return FALSE;
    // The source strip is fetched before this point, so a source without one leaves the
    // destination untouched. The failures further down return with the destination already
    // unbound.
    DestroyImage(destination);
    auto* strip = new CLxToolBarImages;
    if (rect.IsEmpty()) {
        sourceStrip->CopyTo(*strip);
    } else {
        const CLxGraphicsSize size = source.GetSize(this);
        CRect part;
        // The part is cut to the picture: from a 32 by 32 source, the rectangle (20, 20, 50, 50)
        // yields a 12 by 12 copy. No overlap is a failure.
        if (!part.IntersectRect(rect.ToCRect(), CRect(0, 0, static_cast<int>(size.cx), static_cast<int>(size.cy)))) {
            delete strip;
            return FALSE;
        }
        CBitmap bitmap;
        // The screen DC is used since a bitmap compatible with a fresh memory DC would be
        // monochrome.
        const BOOL made = bitmap.Attach(::CreateCompatibleBitmap(CScreenDC(), part.Width(), part.Height()));
        if (!made) {
            delete strip;
            return FALSE;
        }
        {
            BitmapDC memory(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
            FillBlack(memory.Dc(), part.Width(), part.Height());
            sourceStrip->DrawInRect(CDC::FromHandle(memory.Dc()), CRect(0, 0, part.Width(), part.Height()), 0,
                                    ImageAlignHorzLeft, ImageAlignVertTop, part, 255);
        }
        strip->AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), TRUE);
        strip->SetSingleImage(FALSE);
    }
    destination.Set(this, strip);
    return TRUE;
}

void CLxGraphicsManagerGDI::DrawImage(const CLxImage& image, const CLxPoint& topLeft, const CLxGraphicsSize& sizeIn,
                                      double opacity, int /*interpolation*/, const CLxGraphicsRect& sourceRect)
{
    // A negative size would turn the destination inside out: nothing is drawn.
    if (m_drawDC == nullptr || sizeIn.cx < 0.0 || sizeIn.cy < 0.0)
        return;
    CLxToolBarImages* strip = GetImageStrip(image);
    if (strip == nullptr || strip->GetImageWell() == nullptr)
        return;
    CLxGraphicsSize size = sizeIn;
    // One zero dimension is enough to replace both with the size of the image.
    if (size.cx == 0.0 || size.cy == 0.0)
        size = image.GetSize(this);
    // The far edges are cut to whole pixels after the addition, so adjoining images share an edge:
    // left 10.6 with width 20.6 covers 10 to 31.
    const CRect destination(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                            static_cast<int>(topLeft.x + size.cx), static_cast<int>(topLeft.y + size.cy));
    // An empty source rectangle selects the whole image, placed at the top left without
    // stretching; a given part is stretched to the destination.
    const bool whole = sourceRect.IsEmpty();
    const ImageAlignHorz horz = whole ? ImageAlignHorzLeft : ImageAlignHorzStretch;
    const ImageAlignVert vert = whole ? ImageAlignVertTop : ImageAlignVertStretch;
    // Clamped first: an opacity above 1 would wrap round in the byte and draw nearly transparent.
    const BYTE alpha = static_cast<BYTE>(std::clamp(opacity, 0.0, 1.0) * 255.0);
    const int oldMode = m_drawDC->SetStretchBltMode(HALFTONE);
    strip->DrawInRect(m_drawDC, destination, 0, horz, vert, whole ? CRect() : sourceRect.ToCRect(), alpha,
                      image.ignoreAlpha);
    m_drawDC->SetStretchBltMode(oldMode);
}
