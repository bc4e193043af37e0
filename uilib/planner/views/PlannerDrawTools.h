// Small drawing tools shared by the planner views: one-pixel lines, frames, time text widths, locale dates and
// scopes that put back a device context's clip region or selected object.
#pragma once
#include "framework/Pch.h"

class CLxAppointment;
class CLxPlannerView;

namespace plannerdraw {

// The look's answer for "no colour of its own".
constexpr COLORREF kNoColor = 0xFF000000;

// Exactly midnight, to the second.
BOOL IsMidnight(const COleDateTime& date);
void DrawHorizontalLine(CDC* pDC, int left, int right, int y, COLORREF color);
void DrawVerticalLine(CDC* pDC, int x, int top, int bottom, COLORREF color);
// Frames rect with a one-pixel line of color.
void FrameDrawRect(CDC* pDC, const CRect& rect, COLORREF color);
void AddRectToRegion(CRgn& region, const CRect& rect);
// The width of the widest time text (in lower case when lowerCase) and of a space, for the font in pDC.
void MeasureTimeTexts(CDC* pDC, BOOL lowerCase, int& timeWidth, int& gapWidth);
// A date in a platform date picture for the user's locale; empty when it cannot be formatted.
CString FormatLocaleDate(const COleDateTime& date, const CString& picture);

// The colours of one appointment piece as the look chooses them (box: a timed box, not a bar); the text colour
// falls back to the window text, the others stay kNoColor where the look has none.
struct XPieceColors {
    COLORREF fill;
    COLORREF fill2;
    COLORREF frame;
    COLORREF selectedFrame;
    COLORREF text;
};
XPieceColors GetPieceColors(CLxPlannerView* view, CLxAppointment* appointment, BOOL selected, BOOL box, DWORD flags);
// The colour of the duration strip: the appointment's own in the rounded looks, else the look's.
COLORREF GetStripColor(CLxPlannerView* view, CLxAppointment* appointment, BOOL rounded);
// Makes region the outline of shape (rounded corners or a plain rectangle).
void CreatePieceRegion(CRgn& region, const CRect& shape, BOOL rounded);
// Limits drawing to region inside the clip in place.
void ClipToRegion(CDC* pDC, const CRgn& region);
// Fills a piece with the gradient of fill and fill2 (when gradient and fill is set) or with fill alone; where fill is
// unset only always fills, with the window colour.
void FillPiece(CDC* pDC, const CRect& rect, COLORREF fill, COLORREF fill2, BOOL gradient, BOOL always);
// The frame of a bar: its top and bottom lines, its end lines where it begins (border bit 1) and ends (bit 2), and
// one more line above and below when selected.
void DrawBarFrameLines(CDC* pDC, const CRect& rect, DWORD border, BOOL selected, COLORREF color);

// The clip region in place on construction, put back on destruction or by Restore.
class XSavedClip {
public:
    explicit XSavedClip(CDC* pDC);
    ~XSavedClip() { Restore(); }
    XSavedClip(const XSavedClip&) = delete;
    XSavedClip& operator=(const XSavedClip&) = delete;
    void Restore();
    // Limits drawing to rect inside the clip in place when the scope began.
    void Limit(const CRect& rect);

private:
    CDC* dc;
    CRgn saved;
    BOOL hasClip = FALSE;
};

// A GDI object selected into a device context for the scope's life; a null object selects nothing.
class XSelectScope {
public:
    XSelectScope(CDC* pDC, HGDIOBJ object);
    ~XSelectScope();
    XSelectScope(const XSelectScope&) = delete;
    XSelectScope& operator=(const XSelectScope&) = delete;

private:
    HDC dc;
    HGDIOBJ old;
};

} // namespace plannerdraw
