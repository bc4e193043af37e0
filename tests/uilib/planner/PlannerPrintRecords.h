// Reading what a planner print layout drew into an enhanced metafile: its texts with their places, its rectangles
// and fills; and playing the metafile onto a test surface.
#pragma once
#include "framework/Pch.h"

#include <string>
#include <vector>

class TestSurface;

namespace plannertest {

struct XPrintText {
    CString text;
    CPoint origin; // the reference point of the text output
    COLORREF color = 0;
    LONG escapement = 0;
};

struct XPrintFill {
    CRect rect;
    COLORREF color = 0;
};

struct XPrintRecords {
    std::vector<XPrintText> texts;
    std::vector<CRect> rectangles; // Rectangle calls
    std::vector<XPrintFill> fills; // solid fills (FillRect, FillSolidRect)

    // The first text that equals text, or null.
    const XPrintText* Find(LPCWSTR text) const;
    int Count(LPCWSTR text) const;
    bool HasFill(const CRect& rect, COLORREF color) const;
};

// A metafile device context standing for the printer (the screen is its reference).
class CMetafilePrinter {
public:
    CMetafilePrinter();
    ~CMetafilePrinter();
    CMetafilePrinter(const CMetafilePrinter&) = delete;
    CMetafilePrinter& operator=(const CMetafilePrinter&) = delete;

    // Ends the recording; the records and the metafile stay readable afterwards.
    XPrintRecords Close();
    // Plays the closed metafile onto a surface, each record at its own place.
    void Play(TestSurface& surface) const;

    CDC dc;

private:
    HENHMETAFILE metafile = nullptr;
};

} // namespace plannertest
