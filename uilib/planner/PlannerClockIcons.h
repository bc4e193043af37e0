// CLxPlannerClockIcons: 288 small clock faces, one for every five minutes of the day, composed once from the
// library's dial and minute-hand bitmaps; draws the one for a time.
#pragma once
#include "framework/Pch.h"
#include "framework/ImageList.h"

class CLxPlannerClockIcons : public CObject {
    DECLARE_DYNCREATE(CLxPlannerClockIcons)
public:
    CLxPlannerClockIcons() = default;
    ~CLxPlannerClockIcons() override = default;

    // Draws icon hour * 12 + minute / 5 with its top-left corner at point (nothing for an index out of range).
    virtual void DrawIcon(CDC* pDC, const CPoint& point, int hour, int minute);
    virtual void DrawTime(CDC* pDC, const CPoint& point, const COleDateTime& time);
    virtual CSize GetIconSize();
    // Builds the icons once; TRUE when they exist.
    virtual BOOL Initialize();

    int GetIconCount() const { return icons.GetSafeHandle() ? icons.GetImageCount() : 0; }
    BOOL scaleForDpi = TRUE;

private:
    friend struct LxPlannerClockIconsTestAccess; // tests check the icon list
    CImageList icons;
    int iconWidth = 0;
    int iconHeight = 0;
    BOOL built = FALSE;
};
