// The ribbon bar tests' frame and categories.
#include "RibbonBarFixture.h"

#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/ribbon/RibbonPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

// Records what reaches the frame, measures painted pictures and builds the bar that the ribbon
// tests drive. The frame's overrides sort incoming messages into public vectors and answer command
// updates from disabledCommand and checkedCommand, so a test sets those fields first and reads the
// vectors afterwards. SetUp creates frame, bar and categories in that order, shows the frame and
// ends by fixing the bar's width; TearDown destroys the window. The input helpers convert points
// of the bar to screen coordinates and pump messages before they return, so that a test can check
// the outcome at once.
BOOL RibbonTestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam rules out control notifications and a zero high word rules out accelerators.
    // The range runs from 0x9301 to 0x9316 and relies on the enum staying consecutive, with
    // kOutlineCmd last.
    if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) >= kPasteCmd && LOWORD(wParam) <= kOutlineCmd) {
        // The command is recorded before onCommand runs, so the record stands even if the callback
        // closes windows.
        commands.push_back(LOWORD(wParam));
        if (commandChecksItself)
            checkedCommand = LOWORD(wParam);
        if (onCommand)
            onCommand(LOWORD(wParam));
        return TRUE;
    }
    if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) >= 0xE110 && LOWORD(wParam) <= 0xE11F) {
        recentFileCommands.push_back(LOWORD(wParam));
        return TRUE;
    }
    return CLxFrameWnd::OnCommand(wParam, lParam);
}

BOOL RibbonTestFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr && id >= kPasteCmd && id <= kOutlineCmd) {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        // With disabledCommand at 0 no command of the table matches, so all of them are enabled.
        // Answering here also matters because the framework may disable a command for which it
        // finds no handler.
        cmdUI->Enable(id != disabledCommand);
        cmdUI->SetCheck(id == checkedCommand ? 1 : 0);
        return TRUE;
    }
    return CLxFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT RibbonTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unlike the two messages below, this one is recorded and still passed on to the base class.
    if (message == LXM_ON_TOGGLE_RIBBON_MINIMIZE_STATE)
        minimizeNotices.push_back(wParam);
    if (message == WM_COMMANDHELP) {
        helpRequests.push_back(lParam);
        return TRUE;
    }
    if (message == LXM_OPEN_PINNED_FILE) {
        // The path is copied into a wstring, so the sender's buffer need not outlive the message.
        pinnedOpened.push_back(reinterpret_cast<LPCWSTR>(lParam));
        return 1;
    }
    return CLxFrameWnd::WindowProc(message, wParam, lParam);
}

namespace {

double Luminance(COLORREF color)
{
    const auto channel = [](int value) {
        // Undoes the sRGB encoding, since luminance adds up linear light: 0 gives 0.0 and 255
        // gives 1.0.
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) + 0.0722 * channel(GetBValue(color));
}

} // namespace

double TextContrast(const TestSurface& surface, const CRect& rect)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            ++counts[surface.Color(x, y)];
    }
    // An empty rectangle has no pixels; 0.0 lies below any real ratio, which starts at 1.0.
    if (counts.empty())
        return 0.0;
    COLORREF background = counts.begin()->first;
    for (const auto& [color, count] : counts) {
        // The comparison is strict, so on a tie the colour with the lower COLORREF value stays.
        // The lookup of background finds an existing key and adds nothing to the map during the
        // loop.
        if (count > counts[background])
            background = color;
    }
    const double back = Luminance(background);
    double best = 1.0;
    for (const auto& entry : counts) {
        const double ink = Luminance(entry.first);
        // The lighter colour goes on top whichever of the two is the text. Black on white gives
        // (1.0 + 0.05) / (0.0 + 0.05) = 21; a single colour gives 1.
        best = std::max(best, (std::max(ink, back) + 0.05) / (std::min(ink, back) + 0.05));
    }
    return best;
}

BOOL Overlap(const CRect& a, const CRect& b)
{
    CRect both;
    // IntersectRect returns zero for an empty intersection, so rectangles that merely touch, one
    // ending at x = 10 and the other starting there, don't overlap.
    return both.IntersectRect(a, b);
}

void ExpectInside(const CRect& inner, const CRect& outer, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.right, outer.right);
    EXPECT_LE(inner.bottom, outer.bottom);
}

std::vector<CLxRibbonKeyTip*> VisibleKeyTips(CLxRibbonBar& bar)
{
    std::vector<CLxRibbonKeyTip*> shown;
    const CLxRibbonKeyTipArray& tips = bar.GetKeyTips();
    for (INT_PTR i = 0; i < tips.GetSize(); i++) {
        // The handle is tested first because a tip may have no window, and IsWindowVisible needs
        // one.
        if (tips[i]->GetSafeHwnd() != nullptr && tips[i]->IsWindowVisible())
            shown.push_back(tips[i]);
    }
    return shown;
}

namespace {

CLxRibbonCategory* FilledCategory(CLxRibbonBar& bar, CLxRibbonCategory* category)
{
    FillStrip(category->GetSmallImages(), 16, 4, SmallImageColor);
    FillStrip(category->GetLargeImages(), 32, 4, LargeImageColor);
    return category;
}

// Gives the buttons consecutive ids from first on, so the texts must follow the order of the enum.
// Image indices wrap after 3: the fifth button, Shrink Font, uses image 0 again.
void AddButtons(CLxRibbonPanel* panel, UINT first, std::initializer_list<LPCWSTR> texts, BOOL large)
{
    int image = 0;
    UINT id = first;
    for (LPCWSTR text : texts) {
        panel->Add(new CLxRibbonButton(id++, text, image % 4, large ? image % 4 : -1));
        ++image;
    }
}

} // namespace

void RibbonBarTest::SetUp()
{
    frame = new RibbonTestFrame;
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; hence its
    // checks for a missing frame or window.
    ASSERT_TRUE(frame->Create(nullptr, L"Ribbon", WS_OVERLAPPEDWINDOW, CRect(20, 20, 920, 420)));
    ASSERT_TRUE(frame->ribbon.Create(frame));
    frame->DockControlBar(&frame->ribbon);
    CLxRibbonBar& bar = Bar();

    home = FilledCategory(bar, bar.AddCategory(L"&Home"));
    CLxRibbonPanel* clipboard = home->AddPanel(L"Clipboard");
    // Elements are numbered in the order they are added: Paste is 0, Cut 1 and Copy 2 in this
    // panel. Tests rely on these positions.
    AddButtons(clipboard, kPasteCmd, {L"Paste"}, TRUE);
    AddButtons(clipboard, kCutCmd, {L"Cut", L"Copy"}, FALSE);
    CLxRibbonPanel* font = home->AddPanel(L"Font");
    AddButtons(font, kBoldCmd, {L"Bold", L"Italic", L"Underline", L"Grow Font", L"Shrink Font"}, FALSE);
    font->GetLaunchButton().SetID(kFontLaunchCmd);
    CLxRibbonPanel* paragraph = home->AddPanel(L"Paragraph");
    AddButtons(paragraph, kLeftCmd, {L"Align Left", L"Centre", L"Align Right"}, TRUE);
    CLxRibbonPanel* editing = home->AddPanel(L"Editing");
    AddButtons(editing, kFindCmd, {L"Find", L"Replace", L"Select"}, TRUE);

    view = FilledCategory(bar, bar.AddCategory(L"View\nW"));
    AddButtons(view->AddPanel(L"Show"), kRulerCmd, {L"Ruler", L"Gridlines"}, FALSE);
    AddButtons(view->AddPanel(L"Zoom"), kZoomCmd, {L"Zoom", L"Actual Size"}, TRUE);

    picture = FilledCategory(bar, bar.AddContextCategory(L"Picture", L"Picture Tools", kPictureContext, 4));
    AddButtons(picture->AddPanel(L"Adjust"), kBrightnessCmd, {L"Brightness", L"Contrast"}, TRUE);

    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->SetFocus();
    SetBarWidth(900);
}

void RibbonBarTest::TearDown()
{
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow(); // the frame deletes itself
    frame = nullptr;
    PumpRibbon(10);
}

void RibbonBarTest::SetBarWidth(int width)
{
    CRect client;
    frame->GetClientRect(client);
    CRect window;
    frame->GetWindowRect(window);
    // The frame's borders take a fixed width: a window of 916 with a client area of 900 gives 16,
    // which is added to the width asked for.
    const int outer = window.Width() - client.Width();
    frame->SetWindowPos(nullptr, 0, 0, width + outer, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout(TRUE);
    PumpRibbon(40);
}

std::vector<std::wstring> RibbonBarTest::CollapsedPanels()
{
    std::vector<std::wstring> names;
    CLxRibbonCategory* active = Bar().GetActiveCategory();
    for (int i = 0; active != nullptr && i < active->GetPanelCount(); ++i) {
        if (active->GetPanel(i)->IsCollapsed())
            names.push_back(static_cast<LPCWSTR>(active->GetPanel(i)->name));
    }
    return names;
}

void RibbonBarTest::ClickBar(CPoint point)
{
    Bar().ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpRibbon(30);
}

void RibbonBarTest::WheelOverBar(CPoint point, int delta)
{
    Bar().ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    // Lets the cursor's move be handled before the wheel turns.
    PumpRibbon(30);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // A negative delta keeps its bits in the unsigned field: -120 is passed as 0xFFFFFF88.
    input.mi.mouseData = static_cast<DWORD>(delta);
    ::SendInput(1, &input, sizeof(INPUT));
    PumpRibbon(60);
}
