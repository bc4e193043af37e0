// One line of cell text drawn as DrawText lays it out, with one measurement and one ExtTextOut call.
#include "framework/Pch.h"
#include "uilib/grid/GridText.h"

#include <climits>
#include <cstring>

namespace {

// The longest line measured at once; a longer one is left to DrawText.
const int plainTextMaxLength = 256;
const UINT plainTextFlags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_RIGHT | DT_VCENTER | DT_BOTTOM;

BOOL IsPlainTextLine(const CString& text, UINT format)
{
    const int length = text.GetLength();
    if ((format & ~plainTextFlags) != 0 || (format & DT_SINGLELINE) == 0 || length > plainTextMaxLength)
        return FALSE;
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        // Control characters, the soft hyphen and from the combining marks on are shaped or shown by DrawText's rules.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c >= 0x300)
            return FALSE;
        if (c == L'&' && (format & DT_NOPREFIX) == 0)
            return FALSE;
    }
    return TRUE;
}

BOOL IsPlainTextDc(HDC dc)
{
    return ::GetTextAlign(dc) == 0 && ::GetMapMode(dc) == MM_TEXT && ::GetLayout(dc) == 0 &&
           ::GetGraphicsMode(dc) == GM_COMPATIBLE && ::GetTextCharacterExtra(dc) == 0;
}

// The length of the longest start of the text that fits the width with the dots after it, and that line in line;
// estimate is where the search starts: the longest start whose measured width plus the dots' fits.
int EndEllipsisLength(HDC dc, const CString& text, int width, int estimate, int estimateWidth, wchar_t* line)
{
    const int length = text.GetLength();
    auto compose = [&](int keep) {
        std::memcpy(line, static_cast<LPCWSTR>(text), sizeof(wchar_t) * keep);
        std::memcpy(line + keep, L"...", sizeof(wchar_t) * 3);
    };
    auto measure = [&](int keep) {
        compose(keep);
        SIZE size = {};
        return ::GetTextExtentPoint32W(dc, line, keep + 3, &size) ? static_cast<int>(size.cx) : INT_MAX;
    };
    auto fits = [&](int keep) { return measure(keep) <= width; };
    // Widths that add up (no kerning or overhang across the join) make the estimate the answer: one measurement
    // confirms it instead of a search.
    if (measure(estimate) == estimateWidth)
        return estimate + 3;
    int keep = estimate;
    if (fits(keep)) {
        while (keep < length && fits(keep + 1))
            ++keep;
    } else {
        while (keep > 0 && !fits(--keep)) {
        }
    }
    compose(keep);
    return keep + 3;
}

} // namespace

BOOL LxDrawPlainTextLine(CDC* pDC, const CString& text, const CRect& rect, UINT format, int lineHeight, BOOL& cut)
{
    HDC dc = pDC->GetSafeHdc();
    if (dc == nullptr || !IsPlainTextLine(text, format) || !IsPlainTextDc(dc))
        return FALSE;
    const int length = text.GetLength();
    int advances[plainTextMaxLength + 1];
    SIZE size = {};
    if (length > 0 && !::GetTextExtentExPointW(dc, text, length, 0, nullptr, advances, &size))
        return FALSE;
    const int width = rect.Width();
    cut = size.cx > width;
    wchar_t line[plainTextMaxLength + 4];
    LPCWSTR drawn = text;
    int count = length;
    if (cut && (format & DT_END_ELLIPSIS) != 0) {
        SIZE dots = {};
        ::GetTextExtentPoint32W(dc, L"...", 3, &dots);
        int estimate = length;
        while (estimate > 0 && advances[estimate - 1] + dots.cx > width)
            --estimate;
        count =
            EndEllipsisLength(dc, text, width, estimate, (estimate > 0 ? advances[estimate - 1] : 0) + dots.cx, line);
        drawn = line;
    }
    int y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + rect.Height() / 2 - lineHeight / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - lineHeight;
    const int x = (format & DT_RIGHT) != 0 && !cut ? rect.right - size.cx : rect.left;
    ::ExtTextOutW(dc, x, y, ETO_CLIPPED, rect, drawn, static_cast<UINT>(count), nullptr);
    return TRUE;
}
