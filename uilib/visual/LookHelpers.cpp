/*
 * Loads a style's images and colours through a tag reader and does small drawing jobs: frames,
 * lines, border bands, task labels, spin halves and group box captions. The loading functions walk
 * their tables in order; ReadStyleSectionImages first cuts a section out, then hands it to
 * ReadStyleImages, where each row loads itself. The drawing functions work on the caller's DC and
 * keep nothing between calls. ReadableTextColor judges by pixels already on the DC, so the
 * background has to be painted before it is called.
 */
#include "framework/Pch.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/StyleTagReader.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/visual/VisualManager2007.h"

#include <algorithm>
#include <cmath>

namespace lxlook {

namespace {

// Undoes the sRGB gamma of each channel and weights the results; the weights add up to 1, so black
// gives 0 and white gives 1.
double RelativeLuminance(COLORREF color)
{
    auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}

// The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, equal
// luminances give 1.
double ContrastRatio(double first, double second)
{
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

COLORREF ReadableTextColor(CDC* pDC, COLORREF text, std::initializer_list<CPoint> points)
{
    // A value with its high byte set, such as kNone, is no plain RGB colour and goes back
    // untouched.
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || (text & 0xFF000000) != 0)
        return text;
    // The lightest and the darkest sample: a colour must stand out from both ends of a shaded face.
    double lightest = -1.0;
    // Both start values lie outside the luminance range of 0 to 1, so the first readable sample
    // replaces them; a negative lightest afterwards means that no point could be read.
    double darkest = 2.0;
    for (const CPoint& point : points) {
        const COLORREF color = ::GetPixel(pDC->GetSafeHdc(), point.x, point.y);
        if (color == CLR_INVALID)
            continue;
        const double luminance = RelativeLuminance(color);
        lightest = std::max(lightest, luminance);
        darkest = std::min(darkest, luminance);
    }
    if (lightest < 0.0)
        return text;
    auto weakest = [&](double luminance) {
        return std::min(ContrastRatio(luminance, lightest), ContrastRatio(luminance, darkest));
    };
    // A little over the lowest readable ratio: a shade between the samples may lie further from the colour.
    if (weakest(RelativeLuminance(text)) >= 3.3)
        return text;
    // On a uniform mid grey (128, 128, 128) the luminance is about 0.216: white reaches about 3.9
    // and black about 5.3, so black is chosen.
    return weakest(1.0) >= weakest(0.0) ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

BOOL StyleImage::Read(CLxTagManager& reader) const
{
    const CString name = CLxVisualManager2007::MakeImageResourceName(m_image);
    // Each constructor sets just one of the two targets, so a null renderer means that the strip
    // is there.
    return m_renderer ? reader.ReadControlRenderer(m_tag, *m_renderer, name)
                      : reader.ReadToolBarImages(m_tag, *m_strip, name);
}

void ReadStyleImages(CLxTagManager& reader, std::initializer_list<StyleImage> images)
{
    for (const StyleImage& image : images)
        image.Read(reader);
}

BOOL ReadStyleSectionImages(CLxTagManager& reader, LPCTSTR section, std::initializer_list<StyleImage> images)
{
    CLxTagManager body;
    if (!reader.ExcludeSection(section, body))
        return FALSE;
    ReadStyleImages(body, images);
    return TRUE;
}

void ReadStyleColorsOr(CLxTagManager& reader, std::initializer_list<StyleColorOr> colors)
{
    for (const StyleColorOr& color : colors) {
        // The fallback goes in before the tag is read. Both are references, so a row may name the
        // value of an earlier row as its fallback and gets the colour just read there.
        color.value = color.fallback;
        reader.ReadColor(color.tag, color.value);
    }
}

void Frame(CDC* pDC, const CRect& rect, COLORREF color)
{
    pDC->Draw3dRect(rect, color, color);
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    // LineTo leaves out the end point: from (0, 0) to (10, 0) the pixels 0 to 9 are drawn.
    pDC->LineTo(x2, y2);
}

void DrawLine(CDC* pDC, COLORREF color, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, color);
    // Declared after the pen, the selector is destroyed before it.
    PenSelector selector(*pDC, &pen);
    Line(pDC, x1, y1, x2, y2);
}

void PatBands(CDC* pDC, const CRect& w, const CRect& sizes, int shorten)
{
    // sizes holds four widths, not a rectangle. With a height of 50 and shorten 1, the left band
    // starts one pixel down and is 48 high.
    pDC->PatBlt(w.left, w.top + shorten, sizes.left, w.Height() - 2 * shorten, PATCOPY);
    pDC->PatBlt(w.left + shorten, w.top, w.Width() - 2 * shorten, sizes.top, PATCOPY);
    pDC->PatBlt(w.right - sizes.right, w.top + shorten, sizes.right, w.Height() - 2 * shorten, PATCOPY);
    pDC->PatBlt(w.left + shorten, w.bottom - sizes.bottom, w.Width() - 2 * shorten, sizes.bottom, PATCOPY);
}

void FrameMaybeOnGlass(CDC* pDC, const CRect& rect, COLORREF color)
{
    if (IsDrawingOnGlass()) {
        CLxDrawManager(*pDC).DrawRect(rect, kNone, color);
        return;
    }
    Frame(pDC, rect, color);
}

int GlyphVariantOn(COLORREF background)
{
    return MenuGlyphImages::GetVariantForBackground(background, TRUE);
}

void InsetByBarBorders(CRect& rect, DWORD style)
{
    if (style & 0x100)
        rect.left++;
    if (style & 0x200)
        rect.top++;
    if (style & 0x400)
        rect.right--;
    if (style & 0x800)
        rect.bottom--;
}

void TaskText(CDC* pDC, const CString& label, CRect rect, BOOL wrap, COLORREF color)
{
    const COLORREF oldColor = pDC->SetTextColor(color);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    if (wrap) {
        pDC->DrawText(label, &rect, DT_WORDBREAK);
    } else {
        CString line = label;
        // Line breaks are dropped without a space in their place, so words parted only by a break
        // run together.
        line.Remove(L'\n');
        line.Remove(L'\r');
        pDC->DrawText(line, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
}

void SplitSpinButton(const CRect& rect, BOOL horizontal, CRect (&parts)[2], int (&glyphs)[2])
{
    if (horizontal) {
        const int half = rect.Width() / 2;
        // The left half is part 1 here. For a width of 17, half is 8: the left part gets 9 pixels
        // and the right part 8.
        parts[1].SetRect(rect.left, rect.top, rect.right - half, rect.bottom);
        parts[0].SetRect(rect.right - half, rect.top, rect.right, rect.bottom);
        glyphs[0] = GlyphArrowRight;
        glyphs[1] = GlyphArrowLeft;
    } else {
        const int half = rect.Height() / 2;
        parts[0].SetRect(rect.left, rect.top, rect.right, rect.bottom - half);
        parts[1].SetRect(rect.left, rect.bottom - half, rect.right, rect.bottom);
        glyphs[0] = GlyphArrowUp;
        glyphs[1] = GlyphArrowDown;
    }
}

void DrawGroupBoxCaption(CLxVisualManager& look, CDC* pDC, const CRect& caption, const CString& text, BOOL onGlass)
{
    // Removes the DC's whole clip region, not just the caption's exclusion, and does not put it
    // back. The format 0x125 below is DT_CENTER, DT_VCENTER, DT_SINGLELINE and DT_NOCLIP.
    pDC->SelectClipRgn(nullptr);
    CRect textRect = caption;
    if (onGlass)
        look.DrawTextOnGlass(pDC, text, textRect, 0x125, 10, G().barTextColor);
    else
        pDC->DrawText(text, &textRect, 0x125);
}

} // namespace lxlook
