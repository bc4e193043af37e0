// A library frame with a ribbon bar of three categories (Home, View and the context category Picture), the
// commands and minimise notifications that reach the frame, and helpers to drive the bar by real input.
#pragma once
#include "RibbonFixture.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/ribbon/RibbonBar.h"

#include <functional>
#include <string>
#include <vector>

enum RibbonBarTestCommand : UINT {
    kPasteCmd = 0x9301,
    kCutCmd,
    kCopyCmd,
    kBoldCmd,
    kItalicCmd,
    kUnderlineCmd,
    kGrowCmd,
    kShrinkCmd,
    kFontLaunchCmd,
    kLeftCmd,
    kCenterCmd,
    kRightCmd,
    kFindCmd,
    kReplaceCmd,
    kSelectCmd,
    kRulerCmd,
    kGridCmd,
    kZoomCmd,
    kActualSizeCmd,
    kBrightnessCmd,
    kContrastCmd,
    kOutlineCmd, // on no panel of the bar
};

constexpr UINT kPictureContext = 7;

// Whether two rectangles share any pixel.
BOOL Overlap(const CRect& a, const CRect& b);
// Expects the inner rectangle within the outer one; what names it in a failure.
void ExpectInside(const CRect& inner, const CRect& outer, const std::string& what);
// The contrast ratio between the commonest colour of a rectangle of a picture (a label's background) and the colour
// that differs most from it in lightness (its text).
double TextContrast(const class TestSurface& surface, const CRect& rect);
// The bar's key tips whose windows are shown, in the bar's order.
std::vector<CLxRibbonKeyTip*> VisibleKeyTips(CLxRibbonBar& bar);

// The bar of the test frame: a test may refuse elements to the application menu's search.
class RibbonTestBar : public CLxRibbonBar {
public:
    std::function<BOOL(CLxBaseRibbonElement*)> refusedInSearch;
    BOOL AcceptsSearchResult(CLxBaseRibbonElement* element) override
    {
        if (refusedInSearch && refusedInSearch(element))
            return FALSE;
        return CLxRibbonBar::AcceptsSearchResult(element);
    }
    BOOL refusesBackstageView = FALSE;
    BOOL CanShowBackstageView(CLxRibbonBackstageViewPanel* panel) override
    {
        return !refusesBackstageView && CLxRibbonBar::CanShowBackstageView(panel);
    }
};

class RibbonTestFrame : public CLxFrameWnd {
public:
    std::vector<UINT> commands;
    std::vector<WPARAM> minimizeNotices;
    std::vector<UINT> recentFileCommands;   // the recent-file commands (0xE110 and after)
    std::vector<std::wstring> pinnedOpened; // paths that came with LXM_OPEN_PINNED_FILE
    std::vector<LPARAM> helpRequests;       // the help ids of the framework's help requests (WM_COMMANDHELP)
    UINT disabledCommand = 0;
    UINT checkedCommand = 0;
    BOOL commandChecksItself = FALSE;    // a command that runs becomes the checked one
    std::function<void(UINT)> onCommand; // runs after a command of the table is recorded
    RibbonTestBar ribbon;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class RibbonBarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sizes the frame so that the bar is the width given, and lets it lay out and paint.
    void SetBarWidth(int width);
    CLxRibbonBar& Bar() { return frame->ribbon; }
    // The names of the panels of the active category shown collapsed, in order.
    std::vector<std::wstring> CollapsedPanels();
    // Clicks a point of the bar's client area by real input.
    void ClickBar(CPoint point);
    // Turns the wheel by real input with the cursor at a point of the bar's client area.
    void WheelOverBar(CPoint point, int delta);
    CPoint TabCentre(CLxRibbonCategory* category) { return category->GetTab().rect.CenterPoint(); }

    RibbonTestFrame* frame = nullptr;
    CLxRibbonCategory* home = nullptr;
    CLxRibbonCategory* view = nullptr;
    CLxRibbonCategory* picture = nullptr;
};
