// The Direct2D graphics manager: DirectWrite text formats, drawing and measuring text, and pictures through the
// imaging component.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerD2D.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/graphics/GraphicsD2DSupport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const GUID kWicFormat32bppPBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};

// Values 1 and 2 choose oblique and italic. Anything else, out-of-range numbers included, falls
// back to normal, so no invalid enum value reaches DirectWrite.
DWRITE_FONT_STYLE WriteStyleOf(int style)
{
    return style == 1 ? DWRITE_FONT_STYLE_OBLIQUE : style == 2 ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}

// Writes the fields that can change after a native format exists. DrawText calls this before it
// draws, because CreateTextFormat returns the cached object as it stands and would miss a later
// change of alignment or wrapping.
void ApplyLayoutFields(IDWriteTextFormat* native, const CLxTextFormat& format)
{
    // The stored value is the index: 0 leading, 1 trailing, 2 centre. DrawText tests the same
    // numbers when it picks the rotation anchor, so the two must change together.
    static const DWRITE_TEXT_ALIGNMENT kAlign[] = {DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_TEXT_ALIGNMENT_TRAILING,
                                                   DWRITE_TEXT_ALIGNMENT_CENTER};
    static const DWRITE_PARAGRAPH_ALIGNMENT kParagraph[] = {
        DWRITE_PARAGRAPH_ALIGNMENT_NEAR, DWRITE_PARAGRAPH_ALIGNMENT_FAR, DWRITE_PARAGRAPH_ALIGNMENT_CENTER};
    // A value outside 0 to 2 leaves the native format's current setting alone and keeps the table
    // index in bounds.
    if (format.textAlignment >= 0 && format.textAlignment <= 2)
        native->SetTextAlignment(kAlign[format.textAlignment]);
    if (format.verticalAlignment >= 0 && format.verticalAlignment <= 2)
        native->SetParagraphAlignment(kParagraph[format.verticalAlignment]);
    native->SetWordWrapping(format.wordWrap ? DWRITE_WORD_WRAPPING_WRAP : DWRITE_WORD_WRAPPING_NO_WRAP);
}

// The imaging source's first frame converted to premultiplied BGRA (scaled first when a size is asked), made
// into a Direct2D bitmap of the target; null on failure.
ID2D1Bitmap* BitmapFromSource(ID2D1RenderTarget* target, IWICImagingFactory* factory, IWICBitmapSource* source,
                              const CLxGraphicsSize& size)
{
    IWICFormatConverter* converter = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    ID2D1Bitmap* bitmap = nullptr;
    if (FAILED(factory->CreateFormatConverter(&converter)))
        return nullptr;
    // If no size is asked, or the scaler cannot be set up, the unscaled source stays the input and
    // the picture keeps its own size.
    IWICBitmapSource* input = source;
    if (!size.IsEmpty()) {
        UINT w = 0;
        UINT h = 0;
        source->GetSize(&w, &h);
        UINT width = static_cast<UINT>(size.cx);
        UINT height = static_cast<UINT>(size.cy);
        // A side that is zero after the cast follows the picture's proportions: a 200 x 100 source
        // asked for height 50 gets width 200 * 50 / 100 = 100. If both sides are zero they stay
        // zero and no scaling is done.
        if (width == 0 && h != 0)
            width = static_cast<UINT>(static_cast<double>(w) * height / h);
        if (height == 0 && w != 0)
            height = static_cast<UINT>(static_cast<double>(h) * width / w);
        if (width > 0 && height > 0 && SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
            SUCCEEDED(scaler->Initialize(source, width, height, WICBitmapInterpolationModeCubic)))
            input = scaler;
    }
    // Direct2D does not take straight-alpha BGRA from an imaging source, hence the conversion to
    // premultiplied. The converter and scaler work on demand: pixels are pulled through them by
    // CreateBitmapFromWicBitmap, so they are released only after it.
    if (SUCCEEDED(converter->Initialize(input, kWicFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeMedianCut)) &&
        FAILED(target->CreateBitmapFromWicBitmap(converter, nullptr, &bitmap)))
        bitmap = nullptr;
    LxReleaseCom(scaler);
    LxReleaseCom(converter);
    return bitmap;
}

// The first frame of a decoder as a Direct2D bitmap; null on failure.
ID2D1Bitmap* BitmapFromDecoder(ID2D1RenderTarget* target, IWICImagingFactory* factory, IWICBitmapDecoder* decoder,
                               const CLxGraphicsSize& size)
{
    IWICBitmapFrameDecode* frame = nullptr;
    ID2D1Bitmap* bitmap = nullptr;
    if (SUCCEEDED(decoder->GetFrame(0, &frame)))
        bitmap = BitmapFromSource(target, factory, frame, size);
    LxReleaseCom(frame);
    return bitmap;
}

// Tells CreateTextFormat whether DirectWrite knows the family by name. When in doubt it answers
// true, so that the requested name is kept instead of being replaced by a GDI substitute.
bool HasFontFamily(IDWriteFactory* factory, const CString& family)
{
    IDWriteFontCollection* fonts = nullptr;
    if (FAILED(factory->GetSystemFontCollection(&fonts, FALSE)))
        return true;
    UINT32 index = 0;
    // Starts as TRUE, so the name is kept unless FindFamilyName clears it.
    BOOL exists = TRUE;
    fonts->FindFamilyName(family, &index, &exists);
    fonts->Release();
    return exists != FALSE;
}

// The face GDI chooses for the font (GDI maps a family name to an installed font, where DirectWrite knows only
// the installed family names); empty on failure.
CString GdiFaceName(const LOGFONTW& logFont)
{
    CString face;
    HFONT font = ::CreateFontIndirectW(&logFont);
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (font != nullptr && dc != nullptr) {
        // GDI maps the requested name to a real font when it is selected, so GetTextFace can then
        // report the face in use. The old object goes back afterwards because a font must not be
        // deleted while it is selected.
        const HGDIOBJ old = ::SelectObject(dc, font);
        wchar_t name[LF_FACESIZE] = L"";
        if (::GetTextFaceW(dc, LF_FACESIZE, name) > 0)
            face = name;
        ::SelectObject(dc, old);
    }
    if (dc != nullptr)
        ::DeleteDC(dc);
    if (font != nullptr)
        ::DeleteObject(font);
    return face;
}

// Renders the image at the size into a new 32-bit DIB, cleared first to the colour (null: transparent black),
// with its effects or with its own picture only; the caller deletes it; null on failure.
HBITMAP RenderImageToDib(const CLxImage& image, int width, int height, const CLxGraphicsColor* background,
                         int interpolation, bool withEffects)
{
    HBITMAP dib = CreateDIB32(CSize(width, height));
    if (dib == nullptr)
        return nullptr;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The DIB must be out of the device context before the caller uses or deletes it, so the old
    // bitmap is kept for selecting back. The inner block ends first, which destroys the temporary
    // manager while its DIB is still selected.
    const HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), dib);
    {
        // Native objects belong to the root that made them: the temporary manager draws its own copy.
        // Transparent black stays transparent only on a target that keeps alpha: a plain one writes it opaque.
        CLxGraphicsManagerParams keepAlpha;
        keepAlpha.usePremultipliedAlpha = 1;
        CLxGraphicsManagerD2D temporary(nullptr, TRUE, background == nullptr ? &keepAlpha : nullptr);
        // Declared after the manager and so destroyed before it, while the manager that made its
        // native bitmap still exists.
        CLxImage copy;
        copy.CopyDescription(image);
        // CreateImage renders an image with effects through this function, so its call passes
        // false: the copy then takes the plain loading path and the two do not call each other
        // endlessly.
        if (!withEffects)
            copy.ResetEffects();
        // A Direct2D device context target has to be bound to a context before drawing begins on
        // it.
        temporary.BindDCWithRect(&memory, CRect(0, 0, width, height));
        if (temporary.BeginDraw()) {
            if (background != nullptr) {
                temporary.Clear(*background);
            } else {
                // Clear would give an all-zero colour the window colour: the target is cleared itself.
                const D2D1_COLOR_F transparent{0.0f, 0.0f, 0.0f, 0.0f};
                temporary.GetCurrentTarget()->Clear(&transparent);
            }
            temporary.DrawImage(copy, CLxPoint(0, 0), CLxGraphicsSize(width, height), 1.0, interpolation);
            temporary.EndDraw();
        }
    }
    ::SelectObject(memory.GetSafeHdc(), old);
    return dib;
}

} // namespace

// Text.

LPVOID CLxGraphicsManagerD2D::CreateTextFormat(CLxTextFormat& format)
{
    // Native objects belong to the root manager, so a child passes the request up and the handle
    // is recorded against the manager that made it.
    if (m_parentManager != nullptr)
        return m_parentManager->CreateTextFormat(format);
    // A cached handle is returned only to managers of the same root. For any other root the result
    // is null, which makes DrawText draw nothing and GetTextSize return an empty size.
    if (format.GetNativeHandle() != nullptr)
        return SharesRoot(format) ? format.GetNativeHandle() : nullptr;
    if (GetWriteFactory() == nullptr)
        return nullptr;
    // A format with neither size nor family stands for the application's regular font. Setting
    // just one of them turns this default off.
    const bool useRegularFont = format.size == 0.0f && format.family.IsEmpty();
    LOGFONTW regular{};
    if (useRegularFont)
        ::GetObjectW(g_globalUiData.regularFont.GetSafeHandle(), sizeof(regular), &regular);
    IDWriteTextFormat* native = nullptr;
    // In this mode the font goes through GDI interop from a LOGFONT, and the regular font is used
    // without being written into the format.
    if (IsGdiCompatibleText()) {
        LOGFONTW logFont = regular;
        if (!useRegularFont)
            format.ExportToLogFont(logFont);
        native = TextFormatFromLogFont(logFont, format.locale);
        if (native != nullptr)
            format.Set(this, native);
        return native;
    }
    // Here the regular font is copied into the caller's own format, since the code below reads
    // family, weight, style and size from it.
    if (useRegularFont)
        format.CreateFromLogFont(regular);
    CString family = format.family;
    // Wine's DirectWrite knows no substitutes ("Arial" is not installed there): take the face GDI chooses.
    if (!HasFontFamily(GetWriteFactory(), family)) {
        // The whole font description goes to GDI, but only the local family name is replaced; the
        // format keeps the name it was given.
        LOGFONTW logFont{};
        format.ExportToLogFont(logFont);
        family = GdiFaceName(logFont);
    }
    // The size may carry the negative sign of a LOGFONT height, while DirectWrite wants a positive
    // one: -12 is passed as 12.
    if (FAILED(GetWriteFactory()->CreateTextFormat(family, nullptr, static_cast<DWRITE_FONT_WEIGHT>(format.weight),
                                                   WriteStyleOf(format.style), DWRITE_FONT_STRETCH_NORMAL,
                                                   std::fabs(format.size), format.locale, &native)))
        native = nullptr;
    if (native == nullptr)
        return nullptr;
    // The format now holds the reference that DestroyTextFormat releases.
    format.Set(this, native);
    return native;
}

// Lets DirectWrite match the LOGFONT to an installed font, then builds a text format from that
// font's family name, weight, style and stretch. The caller owns the returned reference; null
// means that a step failed.
IDWriteTextFormat* CLxGraphicsManagerD2D::TextFormatFromLogFont(const LOGFONTW& logFont, LPCWSTR locale)
{
    IDWriteGdiInterop* interop = GetGdiInterop();
    if (interop == nullptr)
        return nullptr;
    IDWriteFont* font = nullptr;
    if (FAILED(interop->CreateFontFromLOGFONT(&logFont, &font))) {
        // Wine's DirectWrite finds installed faces only: try the face GDI substitutes for the name.
        LOGFONTW mapped = logFont;
        lstrcpynW(mapped.lfFaceName, GdiFaceName(logFont), LF_FACESIZE);
        // An empty name means GDI gave no face either, so there is nothing left to try.
        if (mapped.lfFaceName[0] == L'\0' || FAILED(interop->CreateFontFromLOGFONT(&mapped, &font)))
            return nullptr;
    }
    IDWriteFontFamily* family = nullptr;
    IDWriteLocalizedStrings* names = nullptr;
    IDWriteTextFormat* native = nullptr;
    wchar_t name[100] = L"";
    // The first listed family name is taken, whatever its language. A name too long for the buffer
    // makes GetString fail, and the result is then null.
    if (SUCCEEDED(font->GetFontFamily(&family)) && SUCCEEDED(family->GetFamilyNames(&names)) &&
        SUCCEEDED(names->GetString(0, name, 100))) {
        // A negative LOGFONT height is the em height, which is what DirectWrite calls the font
        // size: -16 gives 16.
        float size = static_cast<float>(-logFont.lfHeight);
        if (logFont.lfHeight >= 0) {
            DWRITE_FONT_METRICS metrics{};
            font->GetMetrics(&metrics);
            // A positive height measures the cell, ascent plus descent, and has to be scaled down
            // to the em. With ascent 1900, descent 660 and 2048 units per em, height 20 gives 20 *
            // 2048 / 2560 = 16.
            const UINT32 cell = static_cast<UINT32>(metrics.ascent) + metrics.descent;
            size = cell != 0 ? static_cast<float>(logFont.lfHeight) * metrics.designUnitsPerEm / cell : 0.0f;
        }
        if (FAILED(GetWriteFactory()->CreateTextFormat(name, nullptr, font->GetWeight(), font->GetStyle(),
                                                       font->GetStretch(), size, locale != nullptr ? locale : L"",
                                                       &native)))
            native = nullptr;
    }
    // The chain above may stop halfway, so either pointer can still be null here; LxReleaseCom
    // accepts that.
    LxReleaseCom(names);
    LxReleaseCom(family);
    font->Release();
    return native;
}

BOOL CLxGraphicsManagerD2D::DestroyTextFormat(CLxTextFormat& format)
{
    if (GetWriteFactory() != nullptr && format.GetNativeHandle() != nullptr)
        static_cast<IDWriteTextFormat*>(format.GetNativeHandle())->Release();
    // Clearing the handle and owner lets the next CreateTextFormat build a new native object, also
    // under another root.
    format.Set(nullptr, nullptr);
    return TRUE;
}

// Creation stores the native handle in the format, so the const is cast away: a format passed as
// const to DrawText or GetTextSize still gains its cache.
IDWriteTextFormat* CLxGraphicsManagerD2D::NativeTextFormat(const CLxTextFormat& format)
{
    return static_cast<IDWriteTextFormat*>(CreateTextFormat(const_cast<CLxTextFormat&>(format)));
}

// Plain text is drawn straight from the format; underline, strikeout and the end ellipsis need a
// text layout. Text is skipped silently when the brush cannot be drawn with or a native object
// cannot be had.
void CLxGraphicsManagerD2D::DrawText(const CString& text, const CLxGraphicsRect& rect, const CLxTextFormat& format,
                                     const CLxBrush& brush)
{
    if (!CanDraw(brush) || text.IsEmpty())
        return;
    IDWriteTextFormat* native = NativeTextFormat(format);
    if (native == nullptr)
        return;
    // Rotation turns about the point the text is aligned to. For left 10 and right 50, x is 10 for
    // alignment 0, 50 for alignment 1 and 30 otherwise; y follows the vertical alignment in the
    // same way.
    CLxPoint anchor((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    if (format.textAlignment == 1)
        anchor.x = rect.right;
    else if (format.textAlignment == 0)
        anchor.x = rect.left;
    if (format.verticalAlignment == 1)
        anchor.y = rect.bottom;
    else if (format.verticalAlignment == 0)
        anchor.y = rect.top;
    // Has to come before the layout is created, because a layout takes its alignment and wrapping
    // from the format at that moment.
    ApplyLayoutFields(native, format);
    ID2D1Brush* nativeBrush = PrepareBrush(brush, &rect);
    if (nativeBrush == nullptr)
        return;
    // The scope has to last until drawing is done, so it is a local of the whole function. An
    // override of 0.5 on a brush of opacity 0.8 draws at 0.4; a negative override changes nothing.
    const CLxOpacityScope opacity(brush, m_opacityOverride);
    D2D1_DRAW_TEXT_OPTIONS options = format.clipText ? D2D1_DRAW_TEXT_OPTIONS_CLIP : D2D1_DRAW_TEXT_OPTIONS_NONE;
    D2D1_MATRIX_3X2_F saved{};
    if (format.drawingAngle != 0.0) {
        // The target's transform is shared by later drawing. No return may be added between here
        // and the restore at the end, or the rotation would stay on.
        m_current->GetTransform(&saved);
        SetRotation(format.drawingAngle, anchor);
        // Rotated text is drawn without clipping, even when clipText is set.
        options = D2D1_DRAW_TEXT_OPTIONS_NONE;
    }
    const UINT32 length = static_cast<UINT32>(text.GetLength());
    if (format.underline || format.strikeOut || format.endEllipsis) {
        IDWriteTextLayout* layout = nullptr;
        if (SUCCEEDED(GetWriteFactory()->CreateTextLayout(text, length, native, static_cast<float>(rect.Width()),
                                                          static_cast<float>(rect.Height()), &layout))) {
            // Underline and strikeout apply to ranges of characters; this one covers the whole
            // text.
            const DWRITE_TEXT_RANGE all{0, length};
            layout->SetUnderline(format.underline != 0, all);
            layout->SetStrikethrough(format.strikeOut != 0, all);
            IDWriteInlineObject* sign = nullptr;
            if (format.endEllipsis && SUCCEEDED(GetWriteFactory()->CreateEllipsisTrimmingSign(native, &sign))) {
                // Cuts at any character, not just between words, and names no delimiter; the
                // ellipsis sign stands in for the part that does not fit.
                const DWRITE_TRIMMING trimming{DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
                layout->SetTrimming(&trimming, sign);
            }
            // Only the top left corner is passed, because the layout already carries the
            // rectangle's width and height and aligns the text inside them.
            m_current->DrawTextLayout(D2D1::Point2F(X(rect.left), Y(rect.top)), layout, nativeBrush, options);
            LxReleaseCom(sign);
            layout->Release();
        }
    } else {
        const D2D1_RECT_F r = D2D1::RectF(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
        m_current->DrawText(text, length, native, &r, nativeBrush, options, DWRITE_MEASURING_MODE_NATURAL);
    }
    if (format.drawingAngle != 0.0)
        m_current->SetTransform(&saved);
}

// Measures by building a layout and reading its metrics, without needing a render target. The
// width leaves out trailing spaces, as DirectWrite reports it.
CLxGraphicsSize CLxGraphicsManagerD2D::GetTextSize(const CString& text, const CLxTextFormat& format, double maxWidth,
                                                   BOOL ignoreAngle)
{
    // Wrapped text cannot be measured without a width to wrap at, so a zero maxWidth gives an
    // empty size.
    if (GetWriteFactory() == nullptr || text.IsEmpty() || (format.wordWrap && maxWidth == 0.0))
        return CLxGraphicsSize();
    IDWriteTextFormat* native = NativeTextFormat(format);
    if (native == nullptr)
        return CLxGraphicsSize();
    IDWriteTextLayout* layout = nullptr;
    CLxGraphicsSize size;
    // Unwrapped text gets a practically unlimited width, so maxWidth counts only when wordWrap is
    // set. The height is unlimited in both cases.
    if (SUCCEEDED(GetWriteFactory()->CreateTextLayout(text, static_cast<UINT32>(text.GetLength()), native,
                                                      format.wordWrap ? static_cast<float>(maxWidth) : FLT_MAX, FLT_MAX,
                                                      &layout))) {
        DWRITE_TEXT_METRICS metrics{};
        if (SUCCEEDED(layout->GetMetrics(&metrics)))
            size = CLxGraphicsSize(metrics.width, metrics.height);
        layout->Release();
    }
    // With ignoreAngle the caller gets the size of the unrotated text.
    if (!ignoreAngle)
        GetRotatedTextSize(format.drawingAngle, size);
    return size;
}

// Images.

ID2D1Bitmap* CLxGraphicsManagerD2D::BitmapFromHBITMAP(HBITMAP bitmap, BOOL ignoreAlpha)
{
    IWICImagingFactory* factory = GetImagingFactory();
    if (bitmap == nullptr || m_dcTarget == nullptr || factory == nullptr)
        return nullptr;
    IWICBitmap* wic = nullptr;
    // Without ignoreAlpha the bitmap's colours are taken as already multiplied by alpha, so
    // straight-alpha pixels must not be passed in.
    if (FAILED(factory->CreateBitmapFromHBITMAP(
            bitmap, nullptr, ignoreAlpha ? WICBitmapIgnoreAlpha : WICBitmapUsePremultipliedAlpha, &wic)))
        return nullptr;
    ID2D1Bitmap* result = nullptr;
    // The direct way works for pixel formats the target accepts; for others the bitmap goes
    // through the converter.
    if (FAILED(m_dcTarget->CreateBitmapFromWicBitmap(wic, nullptr, &result)) || result == nullptr)
        result = BitmapFromSource(m_dcTarget, factory, wic, CLxGraphicsSize());
    // The Direct2D bitmap has its own copy of the pixels, so neither the imaging bitmap nor the
    // caller's HBITMAP is needed afterwards.
    wic->Release();
    return result;
}

// Returns the cached bitmap or makes one from the image's description, and caches it in the image.
// A child manager passes the call to its parent, as with text formats, so bitmaps belong to the
// root's target.
LPVOID CLxGraphicsManagerD2D::CreateImage(CLxImage& image)
{
    if (m_parentManager != nullptr)
        return m_parentManager->CreateImage(image);
    if (image.GetNativeHandle() != nullptr)
        return SharesRoot(image) ? image.GetNativeHandle() : nullptr;
    IWICImagingFactory* factory = GetImagingFactory();
    if (m_dcTarget == nullptr || factory == nullptr)
        return nullptr;
    ID2D1Bitmap* bitmap = nullptr;
    // Effects work on pixels in memory: the image is rendered without them at its natural size
    // into a transparent DIB, ApplyImageEffects gets that DIB, and the result becomes the bitmap.
    if (image.HasEffects()) {
        CLxImage plain;
        plain.CopyDescription(image);
        plain.ResetEffects();
        CLxGraphicsSize size;
        {
            // A separate manager measures the plain copy, so the caller's image gets no handle
            // from this step.
            CLxGraphicsManagerD2D measure;
            size = measure.GetImageSize(plain);
        }
        const int width = static_cast<int>(size.cx);
        const int height = static_cast<int>(size.cy);
        if (width > 0 && height > 0) {
            HBITMAP dib = RenderImageToDib(plain, width, height, nullptr, 0, false);
            if (dib != nullptr && ApplyImageEffects(image, dib))
                bitmap = BitmapFromHBITMAP(dib, image.ignoreAlpha);
            if (dib != nullptr)
                ::DeleteObject(dib);
        }
        // If any step of the effects failed, control goes on below and the image is loaded without
        // them.
        if (bitmap != nullptr) {
            image.Set(this, bitmap);
            return bitmap;
        }
    }
    IWICBitmapDecoder* decoder = nullptr;
    // The sources are tried in the order path, icon, bitmap, resource. The first one that is set
    // decides, and a failure there does not move on to the next.
    if (!image.path.IsEmpty()) {
        if (FAILED(factory->CreateDecoderFromFilename(image.path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnLoad,
                                                      &decoder)))
            return nullptr;
    } else if (image.hIcon != nullptr) {
        IWICBitmap* wic = nullptr;
        if (FAILED(factory->CreateBitmapFromHICON(image.hIcon, &wic)))
            return nullptr;
        if (FAILED(m_dcTarget->CreateBitmapFromWicBitmap(wic, nullptr, &bitmap)) || bitmap == nullptr)
            bitmap = BitmapFromSource(m_dcTarget, factory, wic, image.size);
        wic->Release();
    } else if (image.hBitmap != nullptr) {
        bitmap = BitmapFromHBITMAP(image.hBitmap, image.ignoreAlpha);
    } else if (image.resourceId != 0) {
        const HINSTANCE module = AfxGetResourceHandle();
        LPCWSTR type = image.resourceType;
        const LPCWSTR name = MAKEINTRESOURCEW(image.resourceId);
        // Without a type, a PNG resource with this id is preferred, and a bitmap resource is
        // assumed otherwise.
        if (type == nullptr)
            type = ::FindResourceW(module, name, L"PNG") != nullptr ? L"PNG" : MAKEINTRESOURCEW(2); // RT_BITMAP
        // Integer resource types are numbers stored in a pointer, so comparing the pointers is
        // enough here.
        if (type == MAKEINTRESOURCEW(2)) {
            HBITMAP loaded = static_cast<HBITMAP>(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            bitmap = BitmapFromHBITMAP(loaded, FALSE);
            if (loaded != nullptr)
                ::DeleteObject(loaded);
        } else {
            HRSRC info = ::FindResourceW(module, name, type);
            HGLOBAL data = info != nullptr ? ::LoadResource(module, info) : nullptr;
            void* bytes = data != nullptr ? ::LockResource(data) : nullptr;
            const DWORD length = info != nullptr ? ::SizeofResource(module, info) : 0;
            IWICStream* stream = nullptr;
            if (bytes == nullptr || length == 0 || FAILED(factory->CreateStream(&stream)))
                return nullptr;
            // The stream reads the resource bytes in place without copying them; they stay mapped
            // while the module is loaded.
            if (SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes), length)))
                factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, &decoder);
            // The decoder keeps its own reference to the stream, so this one can be dropped.
            stream->Release();
        }
    }
    // Files and resources read through a stream end up here with a decoder, and the size asked for
    // is applied while decoding. Icons and bitmaps have been handled above.
    if (bitmap == nullptr && decoder != nullptr)
        bitmap = BitmapFromDecoder(m_dcTarget, factory, decoder, image.size);
    LxReleaseCom(decoder);
    // After a failure the handle stays null, so the next call tries to load again.
    image.Set(this, bitmap);
    return bitmap;
}

BOOL CLxGraphicsManagerD2D::DestroyImage(CLxImage& image)
{
    if (GetImagingFactory() != nullptr && image.GetNativeHandle() != nullptr)
        static_cast<ID2D1Bitmap*>(image.GetNativeHandle())->Release();
    image.Set(nullptr, nullptr);
    return TRUE;
}

// Loads the image if that has not happened yet, so measuring can be as costly as the first draw.
CLxGraphicsSize CLxGraphicsManagerD2D::GetImageSize(CLxImage& image)
{
    auto* bitmap = static_cast<ID2D1Bitmap*>(CreateImage(image));
    if (bitmap == nullptr)
        return CLxGraphicsSize();
    // GetSize answers in device-independent units, not pixels: 200 pixels at 192 DPI count as 100.
    const D2D1_SIZE_F size = bitmap->GetSize();
    return CLxGraphicsSize(size.width, size.height);
}

void CLxGraphicsManagerD2D::DrawImage(const CLxImage& image, const CLxPoint& topLeft, const CLxGraphicsSize& sizeIn,
                                      double opacity, int interpolation, const CLxGraphicsRect& sourceRect)
{
    if (m_current == nullptr || sizeIn.cx < 0.0 || sizeIn.cy < 0.0)
        return;
    auto* bitmap = static_cast<ID2D1Bitmap*>(CreateImage(const_cast<CLxImage&>(image)));
    if (bitmap == nullptr)
        return;
    CLxGraphicsSize size = sizeIn;
    // One zero side is enough to drop both and use the natural size: a request of 50 x 0 does not
    // scale to width 50.
    if (size.cx == 0.0 || size.cy == 0.0)
        size = GetImageSize(const_cast<CLxImage&>(image));
    const D2D1_RECT_F destination =
        D2D1::RectF(X(topLeft.x), Y(topLeft.y), X(topLeft.x + size.cx), Y(topLeft.y + size.cy));
    // Here -1 marks that no override is set. Images have no brush, so the override multiplies the
    // opacity argument, and the clamp keeps the product between 0 and 1.
    if (m_opacityOverride != -1.0)
        opacity *= m_opacityOverride;
    opacity = std::clamp(opacity, 0.0, 1.0);
    const D2D1_RECT_F source =
        D2D1::RectF(X(sourceRect.left), Y(sourceRect.top), X(sourceRect.right), Y(sourceRect.bottom));
    // Interpolation 0 takes the nearest pixel and any other value is linear. An empty source
    // rectangle draws the whole bitmap.
    m_current->DrawBitmap(bitmap, &destination, static_cast<float>(opacity),
                          interpolation == 0 ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                             : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                          sourceRect.IsEmpty() ? nullptr : &source);
}

// Makes a new bitmap on this manager's target and copies the part within Direct2D, so the pixels
// do not pass through a DIB. An empty rectangle copies the whole picture.
BOOL CLxGraphicsManagerD2D::CopyImagePart(const CLxImage& source, CLxImage& destination, const CLxGraphicsRect& rect)
{
    if (m_dcTarget == nullptr)
        return FALSE;
    auto* bitmap = static_cast<ID2D1Bitmap*>(CreateImage(const_cast<CLxImage&>(source)));
    if (bitmap == nullptr)
        return FALSE;
    // A rectangle argument holds left, width, top, height.
    CLxGraphicsRect part = rect;
    // The right and bottom fields come in as width and height and become edges here: left 10 with
    // 30 in right gives a right edge of 40, so Width() returns 30.
    if (!part.IsEmpty()) {
        part.right += part.left;
        part.bottom += part.top;
    }
    // The old bitmap has to be released before Set replaces its handle. Source and destination
    // must be different images, because the source's bitmap is still read below.
    DestroyImage(destination);
    D2D1_BITMAP_PROPERTIES props{};
    // CopyFromBitmap needs both bitmaps to have the same pixel format, so the new one takes it,
    // and the DPI, from the source.
    props.pixelFormat = bitmap->GetPixelFormat();
    bitmap->GetDpi(&props.dpiX, &props.dpiY);
    const D2D1_SIZE_F whole = bitmap->GetSize();
    const D2D1_SIZE_U size = part.IsEmpty()
                                 ? D2D1::SizeU(static_cast<UINT32>(whole.width), static_cast<UINT32>(whole.height))
                                 : D2D1::SizeU(static_cast<UINT32>(part.Width()), static_cast<UINT32>(part.Height()));
    ID2D1Bitmap* copy = nullptr;
    if (FAILED(m_dcTarget->CreateBitmap(size, nullptr, 0, &props, &copy)))
        return FALSE;
    const D2D1_POINT_2U at = D2D1::Point2U(0, 0);
    const D2D1_RECT_U from = D2D1::RectU(static_cast<UINT32>(X(part.left)), static_cast<UINT32>(Y(part.top)),
                                         static_cast<UINT32>(X(part.right)), static_cast<UINT32>(Y(part.bottom)));
    const HRESULT hr = copy->CopyFromBitmap(&at, bitmap, part.IsEmpty() ? nullptr : &from);
    // The destination takes the new bitmap even when the copy failed, so DestroyImage can release
    // it; the return value tells the caller which case it is.
    destination.Set(this, copy);
    return SUCCEEDED(hr);
}

// Draws the image again from its description through a temporary manager, effects included. As a
// background is given, transparent parts show the window colour instead of staying transparent.
HBITMAP CLxGraphicsManagerD2D::CreateBitmapFromImage(const CLxImage& image)
{
    // Loading first makes a picture that cannot be read end in null, before its size is used for a
    // DIB.
    if (CreateImage(const_cast<CLxImage&>(image)) == nullptr)
        return nullptr;
    const CLxGraphicsSize size = GetImageSize(const_cast<CLxImage&>(image));
    const CLxGraphicsColor windowColor; // empty: Clear gives the window colour
    return RenderImageToDib(image, static_cast<int>(size.cx), static_cast<int>(size.cy), &windowColor, 1, true);
}
