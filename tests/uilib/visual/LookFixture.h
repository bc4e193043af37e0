// Test elements that stand in for the library's bars, buttons and frames, and a fixture with a known palette.
#pragma once
#include "framework/Pch.h"
#include "tests/uilib/visual/OfficeStyles.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualManager.h"

#include <gtest/gtest.h>

// The background the look tests fill their surfaces with before drawing.
constexpr COLORREF kBack = RGB(1, 1, 1);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Stand-ins for the library elements. The look only passes element pointers to the areas' services, so the
// tests hand it the addresses of these records and their services read them back.
struct TestBar
{
    LxBarLook look;
};

struct TestToolbarButton
{
    LxToolbarButtonLook look;
};

struct TestCaptionButton
{
    LxCaptionButtonLook look;
};

struct TestMiniFrame
{
    LxMiniFrameLook look;
};

struct TestButton
{
    HWND hwnd = nullptr;
    BOOL pushed = FALSE;
    BOOL hot = FALSE;
    BOOL isDefault = FALSE;
    BOOL checked = FALSE;
};

struct TestPopupWindow
{
    LxPopupWindowLook look;
};

struct TestSlider
{
    LxSliderLook look;
};

struct TestGroup
{
    HWND hwnd = nullptr;
    BOOL onGlass = FALSE;
};

struct TestStatusPane
{
    LxStatusPaneLook look;
};

template <class Element, class Record>
Element* As(Record& record)
{
    return reinterpret_cast<Element*>(&record);
}

template <class Record, class Element>
Record& From(Element* element)
{
    return *reinterpret_cast<Record*>(element);
}

// Distinct colours for every field the base look reads, so that a pixel names its source.
struct Palette
{
    static constexpr COLORREF barFace = RGB(200, 200, 200);
    static constexpr COLORREF barShadow = RGB(128, 0, 0);
    static constexpr COLORREF barHighlight = RGB(255, 255, 0);
    static constexpr COLORREF barDarkShadow = RGB(0, 0, 128);
    static constexpr COLORREF barLight = RGB(0, 255, 255);
    static constexpr COLORREF barText = RGB(10, 20, 30);
    static constexpr COLORREF btnFace = RGB(190, 180, 170);
    static constexpr COLORREF btnShadow = RGB(100, 0, 100);
    static constexpr COLORREF btnHighlight = RGB(250, 200, 250);
    static constexpr COLORREF btnText = RGB(20, 40, 60);
    static constexpr COLORREF highlight = RGB(0, 0, 200);
    static constexpr COLORREF highlightText = RGB(240, 240, 240);
    static constexpr COLORREF grayText = RGB(110, 110, 110);
    static constexpr COLORREF window = RGB(255, 250, 240);
    static constexpr COLORREF windowText = RGB(1, 2, 3);
    static constexpr COLORREF activeCaption = RGB(0, 100, 0);
    static constexpr COLORREF inactiveCaption = RGB(100, 100, 0);
    static constexpr COLORREF captionText = RGB(255, 255, 255);
    static constexpr COLORREF inactiveCaptionText = RGB(220, 220, 220);
    static constexpr COLORREF link = RGB(0, 0, 255);
    static constexpr COLORREF linkAlt = RGB(255, 0, 0);
    static constexpr COLORREF darkShadow = RGB(50, 50, 50);
};

// The stand-in services of the docking, toolbars, frames and controls areas that every look test registers;
// fixtures that read more derive from them and register their own for their tests.
class TestDockingLook : public CLxDockingLookServices
{
public:
    BOOL ReadBar(CLxBaseControlBar* bar, LxBarLook& look) override;
    CLxBaseControlBar* BarOfCaptionBar(CLxCaptionBar* bar) override;
    CLxBaseControlBar* BarOfPane(CLxDockingControlBar* pane) override;
    BOOL ReadCaptionButton(CLxCaptionButton* button, BOOL horizontal, BOOL maximised,
                           LxCaptionButtonLook& look) override;
};

class TestToolbarLook : public CLxToolbarLookServices
{
public:
    BOOL ReadToolbarButton(CLxToolbarButton* button, LxToolbarButtonLook& look) override;
    CLxToolbarButton* ButtonOfMenuButton(CLxToolbarMenuButton* button) override;
};

class TestFrameLook : public CLxFrameLookServices
{
public:
    BOOL ReadMiniFrame(CLxMiniFrameWnd* frame, LxMiniFrameLook& look) override;
    BOOL ReadStatusPane(LxStatusBarPane* pane, LxStatusPaneLook& look) override;
};

// A caption bar stand-in and frame services that read it (its message-bar switch and own colour).
struct TestCaptionBar2007 {
    LxBarLook look;
};

class CaptionBarFrames2007 : public TestFrameLook {
public:
    BOOL ReadCaptionBar(CLxCaptionBar* bar, LxBarLook& look) override;
};

class TestControlLook : public CLxControlLookServices
{
public:
    HWND ButtonWindow(CLxButton* button) override;
    BOOL ButtonPushedAndHighlighted(CLxButton* button) override;
    BOOL ButtonPushed(CLxButton* button) override;
    BOOL ButtonHighlighted(CLxButton* button) override;
    BOOL ButtonChecked(CLxButton* button) override;
    BOOL ButtonDefaultDrawn(CLxButton* button) override;
    CLxButton* ButtonOfPopupButton(CLxPopupWndButton* button) override;
    BOOL ReadPopupWindow(CLxPopupWindow* window, LxPopupWindowLook& look) override;
    BOOL ReadSlider(CLxSliderCtrl* slider, LxSliderLook& look) override;
    BOOL ReadGroup(CLxGroup* group, HWND& hwnd, BOOL& onGlass) override;
};

// Installs the palette and the element services; restores the system colours afterwards.
class LookTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    CLxVisualManager* Look() { return CLxVisualManager::GetInstance(); }

private:
    int savedBits = 0;
};

class CLxVisualManagerXP;

// The flat look as the current one, in the test palette; the base look again afterwards.
class FlatLook : public LookTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts in element services before the look works out its colours.
    virtual void InstallServices() {}

    CLxVisualManagerXP* Flat();
};

void ApplyPalette();
// Registers the stand-in services above, or takes them away again (back to the defaults).
void InstallTestHooks();
void ClearTestHooks();
// The colour a pen draws with.
COLORREF PenColor(CPen& pen);

// A top-most window that paints through the current look and keeps the colour of one pixel it painted. While
// open it is the only frame the frame services name, so a change of look repaints it.
class LiveLookWindow : public CWnd
{
public:
    LiveLookWindow(void (*paint)(CDC* dc), CPoint probe) : paintFn(paint), probePoint(probe) {}
    ~LiveLookWindow() override;

    BOOL Open(const wchar_t* title);

    COLORREF painted = (COLORREF)-1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void (*paintFn)(CDC* dc);
    CPoint probePoint;
    CLxFrameLookServices* previousFrames = nullptr;
    bool registered = false;
};

class CLxVisualManager2007;
// Reads a style document text into the look as its loader does, with the given style type; the look's loaded flag.
BOOL LoadStyleDocumentText(CLxVisualManager2007* look, int styleType, const CString& text);

class CLxControlRenderer;
// The colour of a pixel of a stacked state image of a renderer, (-2) outside it.
COLORREF StateImageColor(CLxControlRenderer& renderer, int state, int x, int y);
// The colour of the state image pixel that the renderer, drawn into `dest`, shows at (x, y): the corners and sides
// keep their size and the middle stretches.
COLORREF DrawnStateColor(CLxControlRenderer& renderer, int state, const CRect& dest, int x, int y);
// Whether two colours differ by at most `tolerance` steps per channel (the rounding of a stretched shading);
// defined with the 2010 fixture.
bool NearRgb(COLORREF a, COLORREF b, int tolerance = 10);

// Makes the Office 2007 or 2010 look current in the style, in the test palette, able to draw; the look.
CLxVisualManager2007* UseOfficeStyle(const OfficeStyle& style);

// The Office 2007 look (blue) as the current one in the test palette, able to draw; the base look afterwards.
class Office2007LookTest : public LookTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts in (and takes away) a fixture's element services before the look works out its colours.
    virtual void InstallServices() {}
    virtual void RemoveServices() {}

    CLxVisualManager2007* look = nullptr;
};
