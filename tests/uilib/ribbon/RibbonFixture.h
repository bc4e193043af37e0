// Shared pieces of the ribbon tests: image strips of known colours, a category with small and large images, and a
// host window of the tests' own that lays out, paints and drives ribbon panels with real input.
#pragma once
#include "tests/HostWindow.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"

#include <gtest/gtest.h>

#include <vector>

// Solid colours of the test images: small image i and large image i.
COLORREF SmallImageColor(int index);
COLORREF LargeImageColor(int index);

// Fills the strip with count solid squares of the side given.
void FillStrip(CLxToolBarImages& strip, int side, int count, COLORREF (*color)(int));

// A category with four 16x16 small images and four 32x32 large ones.
class TestCategory : public CLxRibbonCategory {
public:
    TestCategory();
};

// The child window that shows the ribbon elements: it lays out its panels side by side at given widths, paints them
// through the visual manager and passes the mouse and key-tip keys to the elements.
class RibbonStripWnd : public CWnd {
public:
    BOOL CreateStrip(CWnd* parent, const CRect& rect);
    // Lays each panel out at its height and the width chosen (0: its widest candidate), left to right.
    void LayoutPanels(const std::vector<CLxRibbonPanel*>& panels, const std::vector<int>& widthIndexes = {});
    void Paint(CDC* pDC);
    // The height a category gives the panel: its own height and a line of caption text.
    static int PanelHeight(CDC* pDC, CLxRibbonPanel* panel);
    CLxBaseRibbonElement* HitTest(CPoint point);

    std::vector<CLxRibbonPanel*> panels;
    std::vector<CLxBaseRibbonElement*> loose; // elements placed directly on the strip
    CLxBaseRibbonElement* pressedElement = nullptr;
    CLxBaseRibbonElement* hotElement = nullptr;
    int autoRepeats = 0;
    // The element that gets the key-downs (sliders, edits).
    CLxBaseRibbonElement* keyElement = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnMouse(UINT message, CPoint point);
    void SetHot(CLxBaseRibbonElement* element);
};

// A shown frame holding a ribbon strip; the commands that reach the frame are recorded.
class RibbonHostFrame : public CTestHostFrame {
public:
    ~RibbonHostFrame() override { DestroyHost(); }
    BOOL CreateRibbonHost(const CRect& rect);
    std::vector<UINT> commands;
    RibbonStripWnd strip;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Runs the messages for a while.
void PumpRibbon(DWORD milliseconds);
// Puts the pointer against the right edge of a window near its top: beside a mini toolbar just shown, before its
// first fade tick can measure a pointer left far away and close it.
void PutPointerBeside(CWnd* window);
// Clicks the left button at a point of the window's client area by real input.
void ClickClient(CWnd& window, CPoint client);
// Presses the left button at a point, holds it for the time given, then releases it.
void HoldClient(CWnd& window, CPoint client, DWORD milliseconds);
// Presses the left button at one client point, holds it, moves to another and releases it there.
void PressMoveRelease(CWnd& window, CPoint down, CPoint up, DWORD milliseconds = 0);
