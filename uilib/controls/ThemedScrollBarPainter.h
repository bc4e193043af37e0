// CLxThemedScrollBarPainter: draws a system-drawn scroll-bar control as the system's themed drawing does.
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/foundation/DibCanvas.h"
#include <memory>
#include <uxtheme.h>
#include <vector>

// Paints a bar control (SB_CTL) with the theme parts the system uses, keeping the arrow buttons' pictures between
// paints: under Wine's theme an arrow button costs milliseconds to draw and a blit of it microseconds.
class CLxThemedScrollBarPainter {
public:
    CLxThemedScrollBarPainter() = default;
    ~CLxThemedScrollBarPainter();
    CLxThemedScrollBarPainter(const CLxThemedScrollBarPainter&) = delete;
    CLxThemedScrollBarPainter& operator=(const CLxThemedScrollBarPainter&) = delete;

    // TRUE when the bar shows a picture this painter draws as the system does: a theme is open, the bar is all
    // enabled or all disabled, long enough for full arrows, and no part is hot or pressed.
    BOOL CanPaint(HWND bar);
    // Draws the whole bar into dc (origin at the bar's client top-left); call only after CanPaint.
    void Paint(HWND bar, HDC dc);
    // Drops the theme handle and the kept pictures (theme, colours or metrics changed).
    void Reset();

    // The number of arrow pictures kept (for tests).
    size_t GetKeptPictureCount() const { return pictures.size(); }

private:
    struct Picture {
        int state;
        int width;
        int height;
        std::unique_ptr<DibCanvas> canvas;
    };

    void DrawArrow(HDC dc, int state, const RECT& rect);
    const Picture* KeepArrow(int state, int width, int height);
    void DrawThumb(HDC dc, BOOL vertical, int state, const RECT& rect);
    void FillTrack(HWND bar, HDC dc, const RECT& rect);

    HTHEME theme = nullptr;
    std::vector<Picture> pictures;
    // Arrow states whose picture is not opaque: drawn each time.
    std::vector<int> unkeptStates;
};
