// A look that draws scroll bars itself: their track in one colour, their thumb in another, so that a test can tell
// which part a control drew where. Include it in one file of a test program.
#pragma once

#include "uilib/visual/VisualManager.h"

namespace {

constexpr COLORREF kTrackFill = RGB(30, 90, 200);
constexpr COLORREF kThumbFill = RGB(240, 160, 20);

class ScrollPartsLook : public CLxVisualManager {
    DECLARE_DYNCREATE(ScrollPartsLook)
public:
    BOOL IsScrollBarOwnerDrawn() override { return TRUE; }
    void FillScrollBarTrack(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kTrackFill);
    }
    void DrawScrollBarThumbFace(CDC* pDC, CWnd*, CRect rect, BOOL, BOOL, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kThumbFill);
    }
};
IMPLEMENT_DYNCREATE(ScrollPartsLook, CLxVisualManager)

} // namespace
