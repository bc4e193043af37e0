// Small helpers shared by the visual manager's drawing files.
#pragma once
#include "uilib/foundation/GlobalUiData.h"

#include <initializer_list>

class CLxVisualManager;
class CLxControlRenderer;
class CLxTagManager;
class CLxToolBarImages;

namespace lxlook {

inline GlobalUiData& G()
{
    return g_globalUiData;
}

// An unset colour of a colour record.
constexpr COLORREF kNone = (COLORREF)-1;

// An image of a style section: its tag, where it goes and its image's name without the style's prefix.
class StyleImage {
public:
    StyleImage(LPCTSTR tag, CLxControlRenderer& renderer, LPCTSTR image)
        : m_tag(tag), m_renderer(&renderer), m_image(image)
    {
    }
    StyleImage(LPCTSTR tag, CLxToolBarImages& strip, LPCTSTR image) : m_tag(tag), m_strip(&strip), m_image(image) {}

    BOOL Read(CLxTagManager& reader) const;

private:
    LPCTSTR m_tag;
    CLxControlRenderer* m_renderer = nullptr;
    CLxToolBarImages* m_strip = nullptr;
    LPCTSTR m_image;
};

// Reads the images in the table's order.
void ReadStyleImages(CLxTagManager& reader, std::initializer_list<StyleImage> images);
// Takes a section out of the reader and reads its images; FALSE when the section is absent.
BOOL ReadStyleSectionImages(CLxTagManager& reader, LPCTSTR section, std::initializer_list<StyleImage> images);

// A colour that takes its default when the tag is absent; the default is read when its row's turn comes.
struct StyleColorOr {
    LPCTSTR tag;
    COLORREF& value;
    const COLORREF& fallback;
};

void ReadStyleColorsOr(CLxTagManager& reader, std::initializer_list<StyleColorOr> colors);

// A one-pixel frame in one colour.
void Frame(CDC* pDC, const CRect& rect, COLORREF color);
// A line in the DC's current pen.
void Line(CDC* pDC, int x1, int y1, int x2, int y2);
// A one-pixel solid line in a colour.
void DrawLine(CDC* pDC, COLORREF color, int x1, int y1, int x2, int y2);
// The four bands of a border inside w (widths in sizes) in the DC's brush; shorten leaves that many pixels
// free at both ends of each band (the inner band of a two-band border).
void PatBands(CDC* pDC, const CRect& w, const CRect& sizes, int shorten);
// A one-pixel frame, drawn so that it shows on glass while the look draws there.
void FrameMaybeOnGlass(CDC* pDC, const CRect& rect, COLORREF color);
// The menu glyph variant that shows on a background colour.
int GlyphVariantOn(COLORREF background);
// Moves the sides of a bar's rectangle in past the one-pixel borders its style asks for (0x100 left, 0x200 top,
// 0x400 right, 0x800 bottom).
void InsetByBarBorders(CRect& rect, DWORD style);
// A task's label in a colour on a transparent background: word-wrapped, or on one line ended with an ellipsis.
void TaskText(CDC* pDC, const CString& label, CRect rect, BOOL wrap, COLORREF color);

// The two halves of a spin control and their arrow glyphs: the upper (or right) half first; the upper (or left)
// half takes the odd pixel.
void SplitSpinButton(const CRect& rect, BOOL horizontal, CRect (&parts)[2], int (&glyphs)[2]);
// The text colour for a label, or black or white when it would hardly stand out (contrast ratio below 3) from what
// is already drawn at the points where the label goes, lightest and darkest alike. Unreadable points (a printer, a
// metafile) keep the colour.
COLORREF ReadableTextColor(CDC* pDC, COLORREF text, std::initializer_list<CPoint> points);
// A group box's caption text in its rectangle, after the frame was drawn with the caption clipped out.
void DrawGroupBoxCaption(CLxVisualManager& look, CDC* pDC, const CRect& caption, const CString& text, BOOL onGlass);

} // namespace lxlook
