// CLxPageTransitionManager.
#include "framework/Pch.h"
#include "uilib/foundation/PageTransition.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Takes pictures of the pages, then lets the base animation move one number, offset, between two
// values while DrawTransition() turns it into a frame. StartPageTransition() captures the
// snapshots and StartTransitionAnimation() picks the range for the effect; each new value repaints
// pagesRect on the host at once, so the host's painting has to call DrawTransition(). At the end
// OnPageTransitionFinished() runs before Reset() drops the pictures. In this destructor derived
// overrides are already gone, so an owner that needs the callback must stop the transition
// earlier.
CLxPageTransitionManager::~CLxPageTransitionManager()
{
    StopPageTransition(TRUE);
}

void CLxPageTransitionManager::Reset()
{
    offset = 0;
    endValue = 0;
    pagesRect.SetRectEmpty();
    snapshots.Clear();
}

void CLxPageTransitionManager::OnAnimationValueChanged(double, double current)
{
    offset = static_cast<int>(current);
    ::RedrawWindow(hostWnd, pagesRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CLxPageTransitionManager::OnAnimationFinished()
{
    // The owner is told first, while the rectangle and the snapshots still exist.
    OnPageTransitionFinished();
    Reset();
}

void CLxPageTransitionManager::StopPageTransition(BOOL notify)
{
    StopAnimation(notify);
    Reset();
}

BOOL CLxPageTransitionManager::StartTwoPageTransition(HWND host, HWND pageFrom, HWND pageTo, BOOL reverse,
                                                      CSize margins, CSize size)
{
    CArray<HWND, HWND> pages;
    // Sorted into page order, as StartPageTransition() expects: going back from B to A with
    // reverse set gives A, B, and the run starts at B.
    pages.Add(reverse ? pageTo : pageFrom);
    pages.Add(reverse ? pageFrom : pageTo);
    return StartPageTransition(host, pages, reverse, margins, size);
}

BOOL CLxPageTransitionManager::StartPageTransition(HWND host, const CArray<HWND, HWND>& pages, BOOL reverse,
                                                   CSize margins, CSize size)
{
    // A running transition is stopped even when the checks below then refuse the new one.
    StopPageTransition(FALSE);
    INT_PTR count = pages.GetSize();
    if (!host || count < 2 || durationMs < 1 || effect == PageTransitionNone)
        return FALSE;
    hostWnd = host;
    BOOL rtl = (::GetWindowLongW(host, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    ::GetWindowRect(pages[0], &pagesRect);
    if (size.cx != 0)
        pagesRect.right = pagesRect.left + size.cx;
    if (size.cy != 0)
        pagesRect.bottom = pagesRect.top + size.cy;
    // The margins shrink the snapshots, not pagesRect: a page 400 wide with a margin of 10 gives
    // pictures 390 wide. A right-to-left host ignores the horizontal margin.
    int width = pagesRect.Width() - (rtl ? 0 : margins.cx);
    int height = pagesRect.Height() - margins.cy;
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&pagesRect), 2);
    snapshots.SetImageSize(CSize(width, height));
    ::SendMessageW(host, WM_SETREDRAW, FALSE, 0);

    // Scrolling passes over every page, so all are captured; appear needs only the arriving page,
    // and the other effects take the first and the last.
    std::vector<INT_PTR> captured;
    if (effect == PageTransitionAppear)
        captured.push_back(reverse ? 0 : count - 1);
    else if (effect != PageTransitionScroll && effect != PageTransitionScrollVert)
        captured = {0, count - 1};
    else
        for (INT_PTR i = 0; i < count; ++i)
            captured.push_back(i);
    fromImage = reverse ? 1 : 0;
    toImage = reverse ? 0 : 1;

    CBitmap dib;
    if (!dib.Attach(CreateDIB32(CSize(width, height)))) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    {
        CDC memory;
        memory.Attach(::CreateCompatibleDC(nullptr));
        HDC memDC = memory.GetSafeHdc();
        // One DIB serves the pages in turn. WM_PRINT goes out without PRF_CHECKVISIBLE, so a page
        // that is still hidden is drawn too.
        for (INT_PTR index : captured) {
            {
                // The inner scope ends the selection before AddImage(), since GDI lets a bitmap be
                // selected into only one DC at a time.
                ObjectSelector selection(memDC, dib.GetSafeHandle());
                if (backgroundColor != (COLORREF)-1) {
                    CBrush brush;
                    brush.CreateSolidBrush(backgroundColor);
                    RECT all = {0, 0, width, height};
                    ::FillRect(memDC, &all, static_cast<HBRUSH>(brush.GetSafeHandle()));
                }
                ::SendMessageW(pages[index], WM_PRINT, reinterpret_cast<WPARAM>(memDC),
                               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
            }
            snapshots.AddImage(static_cast<HBITMAP>(dib.GetSafeHandle()), TRUE);
        }
    }
    if (rtl)
        snapshots.Mirror();
    dib.DeleteObject();
    ::ShowWindow(pages[0], SW_HIDE);
    ::SendMessageW(host, WM_SETREDRAW, TRUE, 0);
    return StartTransitionAnimation(reverse);
}

BOOL CLxPageTransitionManager::StartTransitionAnimation(BOOL reverse)
{
    int rw = pagesRect.Width(), rh = pagesRect.Height();
    int n = snapshots.GetCount();
    int start = 0, target = 0;
    switch (effect) {
    case PageTransitionFade:
        endValue = 255;
        target = 255;
        break;
    case PageTransitionZoom:
        endValue = std::min(rw, rh);
        target = endValue;
        break;
    // The page slides over a tenth of its width while it fades in: 400 wide gives 40, run from -40
    // to 0, or from 40 to 0 in reverse.
    case PageTransitionAppear:
        endValue = rw / 10;
        start = reverse ? endValue : -endValue;
        break;
    case PageTransitionScrollVert:
    case PageTransitionSlideVert:
        endValue = snapshots.GetImageSize().cy * (n - 1);
        start = reverse ? endValue : 0;
        target = reverse ? 0 : endValue;
        break;
    default:
        // The distance is a whole number of pictures: three of 300 pixels run from 0 to 600.
        endValue = snapshots.GetImageSize().cx * (n - 1);
        start = reverse ? endValue : 0;
        target = reverse ? 0 : endValue;
        break;
    }
    // The first frame painted (before the timer's first value) is the start frame, not the finished page.
    offset = start;
    // A single picture or a tiny rectangle can give 0, and drawing divides by endValue, so such a
    // transition does not start.
    if (endValue == 0
        || !StartAnimation(start, target, durationMs * 0.001, animationType, effectParams, 0.0)) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    ::RedrawWindow(hostWnd, pagesRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CLxPageTransitionManager::DrawTransition(CDC& dc, BOOL bufferOrigin)
{
    if (pagesRect.IsRectEmpty())
        return;
    int rw = pagesRect.Width(), rh = pagesRect.Height();
    // Clip regions are in device units while the drawing uses logical ones, so a buffer whose
    // origin is the corner of pagesRect is clipped from 0, 0.
    CRect clip = bufferOrigin ? CRect(0, 0, rw, rh) : pagesRect;
    {
        // The DC keeps a copy of the clip region.
        CRgn region;
        region.CreateRectRgnIndirect(&clip);
        ::SelectClipRgn(dc.GetSafeHdc(), region);
    }
    const CRect whole;
    if (effect == PageTransitionFade) {
        int a = std::clamp(offset, 0, 255);
        snapshots.DrawInRect(&dc, pagesRect, fromImage, ImageAlignHorzLeft, ImageAlignVertTop, whole,
                             static_cast<BYTE>(255 - a), TRUE);
        snapshots.DrawInRect(&dc, pagesRect, toImage, ImageAlignHorzLeft, ImageAlignVertTop, whole,
                             static_cast<BYTE>(a), TRUE);
    } else if (effect == PageTransitionZoom) {
        snapshots.DrawInRect(&dc, pagesRect, fromImage, ImageAlignHorzLeft, ImageAlignVertTop, whole, 255, TRUE);
        // In a 400 by 300 rectangle endValue is 300, so offset 150 gives a picture of 200 by 150
        // around the centre.
        int w = rw * offset / endValue, h = rh * offset / endValue;
        int cx = (pagesRect.left + pagesRect.right) / 2, cy = (pagesRect.top + pagesRect.bottom) / 2;
        CRect grown(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
        snapshots.DrawInRect(&dc, grown, toImage, ImageAlignHorzStretch, ImageAlignVertStretch, whole, 255, TRUE);
    } else {
        BOOL vertical = effect == PageTransitionScrollVert || effect == PageTransitionSlideVert;
        // Picture i lies i picture sizes along, shifted back by offset. With 300 pixel pictures
        // and offset 450, picture 1 starts at -150 and picture 2 at 150, while picture 0 at -450
        // is out of view and skipped.
        for (int i = 0; i < snapshots.GetCount(); ++i) {
            CRect moved = pagesRect;
            if (vertical)
                moved.OffsetRect(0, snapshots.GetImageSize().cy * i - offset);
            else
                moved.OffsetRect(snapshots.GetImageSize().cx * i - offset, 0);
            CRect common;
            if (!common.IntersectRect(moved, pagesRect))
                continue;
            int alpha = 255;
            // Opacity grows as offset nears 0: with endValue 40, offset -20 gives 255 - 127 = 128.
            if (effect == PageTransitionAppear)
                alpha = std::clamp(255 - static_cast<int>(std::fabs(offset * 255.0 / endValue)), 0, 255);
            ::Sleep(1);
            snapshots.DrawInRect(&dc, moved, i, ImageAlignHorzLeft, ImageAlignVertTop, whole,
                                 static_cast<BYTE>(alpha), TRUE);
        }
    }
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
}
