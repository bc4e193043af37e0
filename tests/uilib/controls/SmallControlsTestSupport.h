// A visible top-level parent for the small controls' tests, counting the paints it gets.
#pragma once
#include "framework/Pch.h"
#include "tests/HostWindow.h"

class SmallControlsParent : public CWnd
{
public:
    BOOL Make() { return CreatePopupOwner(*this, CRect(40, 40, 340, 240), WS_VISIBLE); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int paints = 0;
};

// The square at the right end of a header item where the library header draws its sort arrow.
inline CRect HeaderArrowArea(CRect item)
{
    item.DeflateRect(5, 5);
    item.left = item.right - item.Height();
    return item;
}

// Prints a control's client area into a device context through WM_PRINTCLIENT.
inline LRESULT PrintClientInto(CWnd& control, CDC& dc, LPARAM flags = PRF_CLIENT)
{
    return control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), flags);
}
