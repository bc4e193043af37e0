// The example application driven by real input in each of the seven looks: the frame resized by its edges, the
// panes floated and docked again by dragging and by double clicks and through every smart-docking marker, pinned
// and unpinned, the backstage view opened, the window narrowed until panels collapse and planner cells clicked.
// After every step the frame's layout is checked (ribbon, panes and view inside the frame and apart; a full repaint
// gives the picture already shown) and the picture is written as a PNG.
#include "Studio.h"

#include "framework/App.h"
#include "framework/Preview.h"
#include "framework/RecentFileList.h"
#include "tests/InputWait.h"
#include "tests/TestApp.h"
#include "tests/TestSurface.h"
#include "uilib/colors/ColorDialog.h"
#include "uilib/dialogs/FrameCaptionButton.h"
#include "uilib/docking/AutoHideToolBar.h"
#include "uilib/docking/DockBar.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/docking/ReBar.h"
#include "uilib/docking/SmartDockingManager.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FullScreenImpl.h"
#include "uilib/frames/MDIClientArea.h"
#include "uilib/frames/TabWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"
#include "uilib/sheets/PropertyPage.h"
#include "uilib/sheets/PropertySheet.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/visual/VisualManager2010.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application object, as a program has one: the library's areas are registered before the first window.
class StudioApp : public CMessageRecordingApp {
public:
    StudioApp() : CMessageRecordingApp(L"MailboxStudio") {}
    void Start()
    {
        if (started)
            return;
        started = true;
        LxRegisterLinkedLayers();
        m_pRecentFileList = new CRecentFileList(0, L"StudioRecent", L"File%d", 4);
        for (LPCTSTR path : {L"C:\\Mail\\Archive.mbox", L"C:\\Mail\\Inbox.mbox"})
            m_pRecentFileList->Add(path);
    }

private:
    bool started = false;
};

StudioApp theApp;

enum class LookKind { Base, XP, Office2003, Office2007, Office2010 };

struct StudioLook {
    const char* name;
    LookKind kind;
    int style;
};

const StudioLook kLooks[] = {
    {"Base", LookKind::Base, 0},
    {"XP", LookKind::XP, 0},
    {"Office2003", LookKind::Office2003, 0},
    {"Office2007Blue", LookKind::Office2007, CLxVisualManager2007::StyleBlue},
    {"Office2007Black", LookKind::Office2007, CLxVisualManager2007::StyleBlack},
    {"Office2010Blue", LookKind::Office2010, CLxVisualManager2010::Style2010Blue},
    {"Office2010Silver", LookKind::Office2010, CLxVisualManager2010::Style2010Silver},
    {"Office2010Black", LookKind::Office2010, CLxVisualManager2010::Style2010Black},
};

void ApplyLook(const StudioLook& look)
{
    switch (look.kind) {
    case LookKind::Base: CLxVisualManager::SetDefaultManager(nullptr); break;
    case LookKind::XP: CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManagerXP)); break;
    case LookKind::Office2003: CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2003)); break;
    case LookKind::Office2007:
        CLxVisualManager2007::SetStyle(look.style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
        break;
    case LookKind::Office2010:
        CLxVisualManager2010::SetStyle(look.style);
        CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2010));
        break;
    }
}

// Runs the messages until the condition holds, at most for the time given; whether it held.
bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = kStateWaitMs)
{
    const ULONGLONG start = ::GetTickCount64();
    while (!done()) {
        if (::GetTickCount64() - start > milliseconds)
            return false;
        PumpAppMessages(10);
    }
    return true;
}

void SendMouse(CPoint point, DWORD flags)
{
    const int width = std::max(::GetSystemMetrics(SM_CXSCREEN) - 1, 1);
    const int height = std::max(::GetSystemMetrics(SM_CYSCREEN) - 1, 1);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((point.x * 65535LL + width / 2) / width);
    input.mi.dy = static_cast<LONG>((point.y * 65535LL + height / 2) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(INPUT));
    WaitFor([point] {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        return cursor == point;
    });
    PumpAppMessages(2);
}

// A press, moves in steps of at most 40 pixels and a release, by real input with the messages run between them.
class Mouse {
public:
    void Press(CPoint point)
    {
        SendMouse(point, 0);
        SendMouse(point, MOUSEEVENTF_LEFTDOWN);
        at = point;
    }
    void MoveTo(CPoint point)
    {
        while (at != point) {
            const CSize left = point - at;
            at += CSize(std::clamp(static_cast<int>(left.cx), -40, 40), std::clamp(static_cast<int>(left.cy), -40, 40));
            SendMouse(at, 0);
        }
    }
    void Release()
    {
        SendMouse(at, MOUSEEVENTF_LEFTUP);
        PumpAppMessages(10);
    }
    void Click(CPoint point)
    {
        Press(point);
        Release();
    }
    // Both clicks go in one input batch: clicks sent apart can miss the double-click time on a busy machine.
    void DoubleClick(CPoint point)
    {
        SendMouse(point, 0);
        DoubleClickScreenPoint(point);
        at = point;
    }

private:
    CPoint at;
};

CRect ScreenRect(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(rect);
    return rect;
}

bool Shown(const CWnd& window)
{
    return window.GetSafeHwnd() != nullptr && window.IsWindowVisible();
}

std::string Text(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

// Whether the first top-level window is above the second in the Z order.
bool IsAbove(const CWnd& upper, const CWnd& lower)
{
    for (HWND window = ::GetWindow(lower.GetSafeHwnd(), GW_HWNDPREV); window != nullptr;
         window = ::GetWindow(window, GW_HWNDPREV)) {
        if (window == upper.GetSafeHwnd())
            return true;
    }
    return false;
}

// The visible windows that the frame owns (floating panes), from the lowest to the highest in the Z order; owned
// windows stay above their owner.
std::vector<HWND> OwnedWindowsAbove(const CWnd& frame)
{
    std::vector<HWND> owned;
    for (HWND window = ::GetWindow(frame.GetSafeHwnd(), GW_HWNDPREV); window != nullptr;
         window = ::GetWindow(window, GW_HWNDPREV)) {
        if (::GetWindow(window, GW_OWNER) == frame.GetSafeHwnd() && ::IsWindowVisible(window))
            owned.push_back(window);
    }
    return owned;
}

// Points of the area, every fourth pixel across and down, where the screen shows another window than this one or
// its children.
int PointsCoveredOnScreen(const CWnd& window, const CRect& area)
{
    int covered = 0;
    for (int y = area.top; y < area.bottom; y += 4) {
        for (int x = area.left; x < area.right; x += 4) {
            HWND shown = ::WindowFromPoint(CPoint(x, y));
            covered += shown == window.GetSafeHwnd() || ::IsChild(window.GetSafeHwnd(), shown) ? 0 : 1;
        }
    }
    return covered;
}

// Pixels of the area where the screen does not show the window's own picture; -1 where the screen cannot be read
// (Wine without a display draws each window apart and composes no screen).
int PixelsHiddenOnScreen(const CWnd& window, const CRect& area)
{
    const CRect rect = ScreenRect(window);
    TestSurface own(rect.Width(), rect.Height());
    HDC windowDc = ::GetWindowDC(window.GetSafeHwnd());
    ::BitBlt(own.Dc().GetSafeHdc(), 0, 0, rect.Width(), rect.Height(), windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window.GetSafeHwnd(), windowDc);
    TestSurface screen(area.Width(), area.Height());
    HDC screenDc = ::GetDC(nullptr);
    const BOOL read =
        ::BitBlt(screen.Dc().GetSafeHdc(), 0, 0, area.Width(), area.Height(), screenDc, area.left, area.top, SRCCOPY);
    ::ReleaseDC(nullptr, screenDc);
    ::GdiFlush();
    if (!read)
        return -1;
    int hidden = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            hidden += screen.Color(x - area.left, y - area.top) != own.Color(x - rect.left, y - rect.top) ? 1 : 0;
    }
    return hidden;
}

// The frame window as the screen shows it: its own picture, and over it the pictures of the floating windows it
// owns, each where it stands.
void CaptureFrame(CWnd& frame, TestSurface& surface)
{
    CRect frameRect;
    frame.GetWindowRect(frameRect);
    std::vector<HWND> windows{frame.GetSafeHwnd()};
    for (HWND window : OwnedWindowsAbove(frame))
        windows.push_back(window);
    for (HWND window : windows) {
        CRect rect;
        ::GetWindowRect(window, rect);
        HDC dc = ::GetWindowDC(window);
        ::BitBlt(surface.Dc().GetSafeHdc(), rect.left - frameRect.left, rect.top - frameRect.top, rect.Width(),
                 rect.Height(), dc, 0, 0, SRCCOPY);
        ::ReleaseDC(window, dc);
    }
    ::GdiFlush();
}

// The screen point of the middle of a docked pane's caption, a little right of its left end.
CPoint PaneCaptionPoint(CLxDockingControlBar& pane)
{
    const CRect window = ScreenRect(pane);
    return CPoint(window.left + std::min(40, window.Width() / 3), window.top + pane.GetCaptionHeight() / 2 + 2);
}

CPoint MiniFrameCaptionPoint(CLxMiniFrameWnd& miniFrame)
{
    CRect caption;
    miniFrame.GetCaptionRect(caption);
    const CRect window = ScreenRect(miniFrame);
    return CPoint(window.left + std::min(40, window.Width() / 3), window.top + caption.CenterPoint().y);
}

// A point that a marker holds, near its middle; (-1, -1) when none of the area is the marker's.
CPoint MarkerPoint(CLxSmartDockingManager& smart, int number, const CRect& area)
{
    std::vector<CPoint> hits;
    CLxSmartDockingMarker* marker = smart.GetMarker(number);
    for (int y = area.top; marker != nullptr && y < area.bottom; y += 4) {
        for (int x = area.left; x < area.right; x += 4) {
            if (marker->IsPtIn(CPoint(x, y)))
                hits.push_back(CPoint(x, y));
        }
    }
    if (hits.empty())
        return CPoint(-1, -1);
    CPoint sum(0, 0);
    for (const CPoint& hit : hits)
        sum += hit;
    const CPoint middle(sum.x / static_cast<int>(hits.size()), sum.y / static_cast<int>(hits.size()));
    return marker->IsPtIn(middle) ? middle : hits[hits.size() / 2];
}

CLxRibbonCategory* CategoryNamed(CLxRibbonBar& ribbon, LPCTSTR name)
{
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i) {
        if (ribbon.GetCategory(i)->GetName() == name)
            return ribbon.GetCategory(i);
    }
    return nullptr;
}

// ---- The fixture: a frame of the application in one look ----

template <class Frame>
class StudioFixture {
public:
    ~StudioFixture() { Close(); }

    void Open(const StudioLook& look)
    {
        theApp.Start();
        this->look = &look;
        savedBits = g_globalUiData.bitsPerPixel;
        g_globalUiData.bitsPerPixel = 32;
        CLxVisualManager::SetDefaultManager(nullptr);
        if (lookFirst)
            ApplyLook(look);
        CLxDockManager::SetDefaultDockingMode(DockingModeSmart);
        frame = new Frame;
        BeforeCreate();
        ASSERT_TRUE(frame->CreateStudio(CRect(20, 20, 940, 680)));
        frameHandle = frame->GetSafeHwnd();
        theApp.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        frame->UpdateWindow();
        PumpAppMessages(40);
        // Unless it was chosen before the frame was made, the look is switched while the frame is open.
        if (!lookFirst)
            ApplyLook(look);
        frame->parts.ribbon.backstageMode = look.kind == LookKind::Office2010;
        frame->RecalcLayout();
        PumpAppMessages(60);
    }

    void Close()
    {
        if (frame == nullptr)
            return;
        theApp.m_pMainWnd = nullptr;
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        frame = nullptr;
        PumpAppMessages(20);
        CLxVisualManager::SetDefaultManager(nullptr);
        CLxDockManager::SetDefaultDockingMode(DockingModeOutline, 0);
        g_globalUiData.bitsPerPixel = savedBits;
    }

    StudioParts& Parts() { return frame->parts; }
    virtual CWnd* View() = 0;
    // Sets the frame's options before its window is made.
    virtual void BeforeCreate() {}

    // The dock manager's last layout and what could have kept it from running, for a failure's message.
    std::string DockLayoutState()
    {
        CLxDockManager& manager = frame->GetDockManager();
        return "inner dock rectangle " + Text(manager.innerDockRect) +
               (manager.IsLayoutInProgress() ? ", in layout" : "") +
               (manager.layoutEnabled ? "" : ", layout disabled") +
               (g_dockLayoutSuspended ? ", layouts suspended" : "") + (manager.frameSizing ? ", frame sizing" : "");
    }

    // The frame's client area in screen coordinates.
    CRect ClientScreen()
    {
        CRect client;
        frame->GetClientRect(client);
        frame->ClientToScreen(client);
        return client;
    }

    // The layout after a step: every part inside the frame's client area, the ribbon, the docked panes and the
    // view apart, and a full repaint equal to the picture shown; the picture is written as <look>_<step>.png.
    void CheckLayout(const std::string& step)
    {
        SCOPED_TRACE(std::string(look->name) + " " + step);
        PumpAppMessages(20);
        const CRect client = ClientScreen();
        struct Part {
            std::string name;
            CRect rect;
        };
        std::vector<Part> parts;
        if (Shown(Parts().ribbon))
            parts.push_back({"ribbon", ScreenRect(Parts().ribbon)});
        CLxBaseTabbedBar* tabbedSeen = nullptr;
        for (CLxDockingControlBar* pane : Panes()) {
            if (Shown(*pane) && pane->GetParentMiniFrame() == nullptr && !pane->IsAutoHideMode() &&
                pane->GetParentTabbedBar() == nullptr)
                parts.push_back({Name(*pane), ScreenRect(*pane)});
            CLxBaseTabbedBar* tabbed = pane->GetParentTabbedBar();
            if (tabbed != nullptr && tabbed != tabbedSeen && Shown(*tabbed) &&
                tabbed->GetParentMiniFrame() == nullptr && !tabbed->IsAutoHideMode()) {
                tabbedSeen = tabbed;
                parts.push_back({"tabbed " + Name(*pane), ScreenRect(*tabbed)});
            }
        }
        if (CWnd* view = View(); view != nullptr && Shown(*view))
            parts.push_back({"view", ScreenRect(*view)});
        for (size_t i = 0; i < parts.size(); ++i) {
            const CRect& rect = parts[i].rect;
            EXPECT_TRUE(rect.left >= client.left && rect.top >= client.top && rect.right <= client.right &&
                        rect.bottom <= client.bottom)
                << parts[i].name << " " << Text(rect) << " outside the client area " << Text(client) << "; "
                << DockLayoutState();
            for (size_t j = i + 1; j < parts.size(); ++j) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(rect, parts[j].rect))
                    << parts[i].name << " " << Text(rect) << " over " << parts[j].name << " " << Text(parts[j].rect);
            }
        }
        const CRect window = ScreenRect(*frame);
        TestSurface shown(window.Width(), window.Height());
        CaptureFrame(*frame, shown);
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpAppMessages(30);
        TestSurface repainted(window.Width(), window.Height());
        CaptureFrame(*frame, repainted);
        const int differences = repainted.CountDifferences(shown);
        CRect changed;
        for (int y = 0; y < window.Height() && differences > 0; ++y) {
            for (int x = 0; x < window.Width(); ++x) {
                if (repainted.Pixel(x, y) != shown.Pixel(x, y))
                    changed |= CRect(x, y, x + 1, y + 1);
            }
        }
        EXPECT_LE(differences, window.Width()) << "pixels that a full repaint changed, within " << Text(changed);
        const std::string name = prefix + std::string(look->name) + "_" + std::to_string(++stepNumber) + "_" + step;
        EXPECT_TRUE(repainted.SavePng(name));
        if (differences > window.Width())
            shown.SavePng(name + "_before_repaint");
    }

    std::vector<CLxDockingControlBar*> Panes() { return {&Parts().folders, &Parts().messages}; }
    std::string Name(CLxDockingControlBar& pane) { return &pane == &Parts().folders ? "folders" : "messages"; }

    // Resizes the frame by dragging one of its edges or corners by real input.
    void DragFrameEdge(UINT hit, CSize by)
    {
        const CRect window = ScreenRect(*frame);
        CPoint from = window.CenterPoint();
        if (hit == HTRIGHT || hit == HTBOTTOMRIGHT)
            from.x = window.right - 2;
        if (hit == HTLEFT)
            from.x = window.left + 1;
        if (hit == HTBOTTOM || hit == HTBOTTOMRIGHT)
            from.y = window.bottom - 2;
        EXPECT_EQ(static_cast<LRESULT>(hit), frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)))
            << "hit test at " << from.x << "," << from.y;
        std::vector<CPoint> points{from};
        for (int i = 1; i <= 4; ++i)
            points.push_back(from + CSize(by.cx * i / 4, by.cy * i / 4));
        EXPECT_TRUE(DragThroughScreenPoints(points));
        PumpAppMessages(30);
    }

    // Floats a docked pane by dragging its caption to a point of the view away from the markers.
    void FloatByDrag(CLxDockingControlBar& pane)
    {
        const CPoint grip = PaneCaptionPoint(pane);
        const CRect view = ScreenRect(*View());
        mouse.Press(grip);
        mouse.MoveTo(CPoint(view.left + view.Width() / 4, view.top + view.Height() / 4));
        mouse.Release();
        EXPECT_TRUE(WaitFor([&pane] { return pane.GetParentMiniFrame() != nullptr; }))
            << Name(pane) << " did not float";
        PumpAppMessages(30);
    }

    void FloatByDoubleClick(CLxDockingControlBar& pane)
    {
        mouse.DoubleClick(PaneCaptionPoint(pane));
        EXPECT_TRUE(WaitFor([&pane] { return pane.GetParentMiniFrame() != nullptr; }))
            << Name(pane) << " did not float";
        PumpAppMessages(30);
    }

    void DockByDoubleClick(CLxDockingControlBar& pane)
    {
        CLxMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        mouse.DoubleClick(MiniFrameCaptionPoint(*miniFrame));
        EXPECT_TRUE(WaitFor([&pane] { return pane.GetParentMiniFrame() == nullptr; })) << Name(pane) << " did not dock";
        PumpAppMessages(30);
    }

    // Drags a floating pane's frame over a window until the markers show, then onto the marker, and drops it.
    void DockThroughMarker(CLxDockingControlBar& pane, int marker, CWnd& over)
    {
        CLxMiniFrameWnd* miniFrame = pane.GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        mouse.Press(MiniFrameCaptionPoint(*miniFrame));
        const CRect target = ScreenRect(over);
        mouse.MoveTo(target.CenterPoint() + CSize(8, 8));
        mouse.MoveTo(target.CenterPoint());
        CLxSmartDockingManager* smart = frame->GetDockManager().GetSmartDockingManager();
        ASSERT_TRUE(smart != nullptr && WaitFor([smart] { return smart->IsActive() != FALSE; }))
            << "no markers while dragging";
        const CPoint point = MarkerPoint(*smart, marker, ScreenRect(*frame));
        ASSERT_NE(CPoint(-1, -1), point) << "marker " << marker << " not shown";
        mouse.MoveTo(point);
        EXPECT_TRUE(WaitFor([smart, marker] { return smart->GetHighlightedMarker() == marker; }))
            << "marker " << marker << " not lit: " << smart->GetHighlightedMarker();
        mouse.Release();
        EXPECT_TRUE(WaitFor([&pane] { return pane.GetParentMiniFrame() == nullptr; }))
            << Name(pane) << " did not dock through marker " << marker;
        PumpAppMessages(30);
    }

    // Clicks a button of a docked pane's caption.
    void ClickCaptionButton(CLxDockingControlBar& pane, UINT hit)
    {
        CLxCaptionButton* button = pane.FindCaptionButton(hit);
        ASSERT_NE(nullptr, button) << "no caption button " << hit;
        const CPoint point = ScreenRect(pane).TopLeft() + button->GetRect().CenterPoint();
        mouse.Click(point);
    }

    bool lookFirst = false; // the look is chosen before the frame is made, as a program does
    const StudioLook* look = nullptr;
    Frame* frame = nullptr;
    HWND frameHandle = nullptr;
    Mouse mouse;
    std::string prefix;
    int stepNumber = 0;
    int savedBits = 32;
};

class SdiStudio : public StudioFixture<StudioFrame> {
public:
    SdiStudio() { prefix = "sdi_"; }
    CWnd* View() override { return frame->view; }
};

class MdiStudio : public StudioFixture<StudioMDIFrame> {
public:
    MdiStudio() { prefix = "mdi_"; }
    CWnd* View() override { return CWnd::FromHandle(frame->m_hWndMDIClient); }
    void BeforeCreate() override { frame->tabGroups = tabGroups; }

    BOOL tabGroups = FALSE;

    // The tab groups side by side inside the client area, which shows no scroll bars, each document over its own
    // group's pages; then the frame's layout check.
    void CheckGroups(const std::string& step)
    {
        SCOPED_TRACE(step);
        CLxMainClientAreaWnd& client = frame->GetClientArea();
        const CRect area = ScreenRect(client);
        CRect inner;
        client.GetClientRect(inner);
        client.ClientToScreen(inner);
        EXPECT_EQ(Text(area), Text(inner)) << "the client area shows an edge or scroll bars";
        std::vector<CRect> groups;

        for (CLxTabWnd* group : client.TabGroups()) {
            SCOPED_TRACE(groups.size());
            EXPECT_EQ(1, group->GetTabCount());
            const CRect rect = ScreenRect(*group);
            EXPECT_TRUE(Shown(*group));
            EXPECT_TRUE(rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
                        rect.bottom <= area.bottom)
                << Text(rect) << " outside " << Text(area);
            for (const CRect& other : groups) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(rect, other)) << Text(rect) << " over " << Text(other);
            }
            groups.push_back(rect);
            CRect groupPages = group->GetPagesRect();
            group->ClientToScreen(groupPages);
            CWnd* child = group->GetTabWnd(0);
            if (child == nullptr) {
                ADD_FAILURE() << "a group without a document";
                continue;
            }
            CRect childRect = ScreenRect(*child);
            EXPECT_EQ(Text(groupPages), Text(childRect)) << "the document is not over its group's pages";
            CRect childClient;
            child->GetClientRect(childClient);
            child->ClientToScreen(childClient);
            EXPECT_EQ(Text(childRect), Text(childClient)) << "the document shows a frame or scroll bars";
        }
        CheckLayout(step);
    }
};

class StudioTest : public ::testing::TestWithParam<int> {
protected:
    const StudioLook& Look() const { return kLooks[GetParam()]; }
};

std::string LookName(const ::testing::TestParamInfo<int>& info)
{
    return kLooks[info.param].name;
}

} // namespace

// Resizing by the frame's edges and corner, in every look.
TEST_P(StudioTest, FrameResizesByItsEdgesAndKeepsItsLayout)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    studio.CheckLayout("open");
    const CRect before = ScreenRect(*studio.frame);
    studio.DragFrameEdge(HTRIGHT, CSize(-80, 0));
    CRect after = ScreenRect(*studio.frame);
    EXPECT_NEAR(before.Width() - 80, after.Width(), 4) << "the right edge did not size the frame";
    studio.CheckLayout("right_edge");
    studio.DragFrameEdge(HTBOTTOMRIGHT, CSize(40, -60));
    const CRect corner = ScreenRect(*studio.frame);
    EXPECT_NEAR(after.Width() + 40, corner.Width(), 4) << "the corner did not size the frame";
    EXPECT_NEAR(after.Height() - 60, corner.Height(), 4) << "the corner did not size the frame";
    studio.CheckLayout("corner");
}

// A pane pinned to an auto-hide strip by its caption's pin button, slid out by its strip button and pinned back.
TEST_P(StudioTest, APaneAutoHidesAndComesBack)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxDockingControlBar& folders = studio.Parts().folders;
    studio.ClickCaptionButton(folders, kHitPinButton);
    ASSERT_TRUE(WaitFor([&folders] { return folders.IsAutoHideMode() != FALSE; })) << "not auto-hidden";
    EXPECT_TRUE(WaitFor([&folders] { return !folders.IsWindowVisible(); })) << "still shown";
    studio.CheckLayout("pinned");
    CLxAutoHideButton* button = folders.GetAutoHideButton();
    ASSERT_NE(nullptr, button);
    CLxAutoHideToolBar* strip = button->GetStrip();
    ASSERT_NE(nullptr, strip);
    CPoint point = button->GetRect().CenterPoint();
    strip->ClientToScreen(&point);
    studio.mouse.Click(point);
    ASSERT_TRUE(WaitFor([&folders] { return folders.IsWindowVisible() != FALSE; })) << "did not slide out";
    // The pane slides out by timer steps: its place must hold for a while before its caption is clicked.
    CRect shown;
    int steady = 0;
    EXPECT_TRUE(WaitFor([&folders, &shown, &steady] {
        PumpAppMessages(20);
        const CRect now = ScreenRect(folders);
        steady = now == shown ? steady + 1 : 0;
        shown = now;
        return steady >= 3 && now.Width() > 100;
    })) << "still sliding";
    studio.ClickCaptionButton(folders, kHitPinButton);
    EXPECT_TRUE(WaitFor([&folders] { return !folders.IsAutoHideMode(); })) << "not pinned back";
    PumpAppMessages(60);
    studio.CheckLayout("unpinned");
}

// The backstage view (the application button in the 2010 looks, the program's call in the others) keeps the
// frame's caption, shows its first page although no handler serves the pages' commands, and closes by Escape.
TEST_P(StudioTest, TheBackstageViewShowsItsPageBelowTheCaption)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    if (Look().kind == LookKind::Office2010) {
        CLxRibbonMainButton* button = ribbon.GetApplicationButton();
        ASSERT_NE(nullptr, button);
        CPoint point = button->rect.CenterPoint();
        ribbon.ClientToScreen(&point);
        studio.mouse.Click(point);
    } else {
        ASSERT_TRUE(ribbon.OpenBackstageView(ribbon.GetBackstagePanel()));
    }
    ASSERT_TRUE(WaitFor([&ribbon] { return ribbon.IsBackstageViewOpen() != FALSE; })) << "no backstage view";
    PumpAppMessages(60);
    CLxRibbonBackstageView* view = ribbon.GetBackstageView();
    ASSERT_NE(nullptr, view);
    if (ribbon.captionShown) {
        CRect caption = ribbon.captionRect;
        ribbon.ClientToScreen(caption);
        EXPECT_GE(ScreenRect(*view).top, caption.bottom) << "the view covers the caption";
    }
    CLxRibbonBackstageViewPanel* panel = view->GetBackstagePanel();
    ASSERT_NE(nullptr, panel);
    CLxBaseRibbonElement* selected = panel->GetSelected();
    ASSERT_NE(nullptr, selected) << "no page shown";
    EXPECT_FALSE(selected->IsDisabled());
    CLxRibbonBackstageViewItemForm* page = CLxRibbonBackstageViewPanel::GetPage(selected);
    ASSERT_NE(nullptr, page);
    CWnd* form = page->GetFormWnd();
    EXPECT_TRUE(form != nullptr && Shown(*form)) << "the page's window is not shown";
    const CRect window = ScreenRect(*studio.frame);
    TestSurface picture(window.Width(), window.Height());
    CaptureFrame(*studio.frame, picture);
    EXPECT_TRUE(picture.SavePng(std::string("sdi_") + Look().name + "_backstage"));
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&ribbon] { return !ribbon.IsBackstageViewOpen(); })) << "Escape left the view open";
    studio.CheckLayout("backstage_closed");
}

// A library dialog run modally from a timer, as a command's handler runs one. Inside its loop the frame's pixels
// are first painted over in one colour and the frame invalidated, then, once the loop has had its paint messages,
// the frame is caught in a picture and the dialog is closed.
namespace {

struct ModalDialogRun {
    CWnd* frame;
    CWnd* dialog;
    std::function<INT_PTR()> doModal;
    std::unique_ptr<TestSurface> during;
    bool frameWasDisabled = false;
    bool done = false;
    int stage = 0;
};
ModalDialogRun* g_modalRun = nullptr;
constexpr COLORREF kOverpaint = RGB(255, 0, 255);

void CALLBACK WatchModalDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    ModalDialogRun* run = g_modalRun;
    if (run == nullptr || run->done) {
        ::KillTimer(nullptr, id);
        return;
    }
    if (run->dialog->GetSafeHwnd() == nullptr || !run->dialog->IsWindowVisible())
        return;
    const HWND frame = run->frame->GetSafeHwnd();
    const CRect window = ScreenRect(*run->frame);
    if (run->stage++ == 0) {
        // Over the view, away from the ribbon and the panes.
        const CRect dialog = ScreenRect(*run->dialog);
        run->dialog->SetWindowPos(nullptr, window.right - dialog.Width() - 8, window.bottom - dialog.Height() - 8, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        HDC dc = ::GetWindowDC(frame);
        HBRUSH brush = ::CreateSolidBrush(kOverpaint);
        const CRect all(0, 0, window.Width(), window.Height());
        ::FillRect(dc, all, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(frame, dc);
        ::GdiFlush();
        run->frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    ::KillTimer(nullptr, id);
    run->frameWasDisabled = !::IsWindowEnabled(frame);
    run->during = std::make_unique<TestSurface>(window.Width(), window.Height());
    CaptureFrame(*run->frame, *run->during);
    run->dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK StartModalDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ModalDialogRun* run = g_modalRun;
    if (run == nullptr)
        return;
    ::SetTimer(nullptr, 0, 60, WatchModalDialog);
    run->doModal();
    run->done = true;
}

} // namespace

// While a library dialog is modal over the frame (the colour dialog, a property sheet), the disabled frame still
// draws its ribbon (tabs, panels, application button, quick access toolbar) and its folder tree as they were.
TEST(StudioModalTest, TheRibbonAndTheTreeStayDrawnWhileALibraryDialogIsModal)
{
    SdiStudio studio;
    studio.Open(kLooks[5]); // Office 2010 blue
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    StudioFrame& frame = *studio.frame;
    const CRect window = ScreenRect(frame);
    CRect ribbon = ScreenRect(studio.Parts().ribbon) - window.TopLeft();
    // The caption band shows the frame's activation, which the dialog takes: only the bar below it is compared.
    if (studio.Parts().ribbon.captionShown)
        ribbon.top += studio.Parts().ribbon.captionRect.bottom;
    const CRect tree = ScreenRect(studio.Parts().folders.tree) - window.TopLeft();
    TestSurface before(window.Width(), window.Height());
    CaptureFrame(frame, before);
    CLxPropertyPage page(IDD_STUDIO_INFO);
    std::unique_ptr<CLxColorDialog> color;
    std::unique_ptr<CLxPropertySheet> sheet;
    struct Case {
        const char* name;
        std::function<CWnd*()> make;
        std::function<INT_PTR()> doModal;
    };
    const Case cases[] = {
        {"colour_dialog",
         [&] {
             color = std::make_unique<CLxColorDialog>(RGB(200, 40, 40), 0, &frame);
             return color.get();
         },
         [&] { return color->DoModal(); }},
        {"property_sheet",
         [&] {
             sheet = std::make_unique<CLxPropertySheet>(L"Options", &frame);
             sheet->AddPage(&page);
             return sheet.get();
         },
         [&] { return sheet->DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd* dialog = c.make();
        ModalDialogRun run{&frame, dialog, c.doModal};
        g_modalRun = &run;
        NestedLoopWatchdog watchdog([dialog] {
            if (dialog->GetSafeHwnd() != nullptr)
                dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
        ::SetTimer(nullptr, 0, 10, StartModalDialog);
        const bool finished = PumpAppMessagesUntil([&run] { return run.done; });
        g_modalRun = nullptr;
        ASSERT_TRUE(finished) << "the dialog did not run and close";
        ASSERT_FALSE(watchdog.Fired()) << "the dialog stayed open";
        ASSERT_NE(nullptr, run.during) << "no picture while the dialog was up";
        EXPECT_TRUE(run.frameWasDisabled) << "the frame was not disabled under the dialog";
        EXPECT_TRUE(run.during->SavePng(std::string("sdi_modal_") + c.name));
        for (const auto& [part, rect] : {std::pair<const char*, CRect>{"ribbon", ribbon}, {"tree", tree}}) {
            int changed = 0;
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x)
                    changed += run.during->Pixel(x, y) != before.Pixel(x, y) ? 1 : 0;
            }
            EXPECT_LE(changed, rect.Width() * rect.Height() / 50)
                << part << " " << Text(rect) << ": " << changed << " pixels differ from the picture before the dialog, "
                << run.during->CountColor(rect, kOverpaint) << " of them not drawn again";
        }
        PumpAppMessages(30);
    }
}

// In the 2010 blue look, about 740 pixels wide, the backstage view a few pixels shorter than its Info page: the
// vertical bar's thumb is shorter than its track, and the wheel, the bar's bottom and a drag of its thumb each
// bring the page's last pixel to the view's bottom edge; as tall as the page, the view shows no bar.
TEST(StudioBackstageTest, AViewAFewPixelsShorterThanItsPageScrollsToThePagesEnd)
{
    SdiStudio studio;
    studio.Open(kLooks[5]); // Office 2010 blue
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    StudioFrame& frame = *studio.frame;
    frame.SetWindowPos(nullptr, 0, 0, 740, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpAppMessages(60);
    CLxRibbonMainButton* button = ribbon.GetApplicationButton();
    ASSERT_NE(nullptr, button);
    CPoint point = button->rect.CenterPoint();
    ribbon.ClientToScreen(&point);
    studio.mouse.Click(point);
    ASSERT_TRUE(WaitFor([&ribbon] { return ribbon.IsBackstageViewOpen() != FALSE; })) << "no backstage view";
    CLxRibbonBackstageView* view = ribbon.GetBackstageView();
    ASSERT_NE(nullptr, view);
    CLxRibbonBackstageViewPanel* panel = view->GetBackstagePanel();
    ASSERT_TRUE(panel != nullptr && panel->GetSelected() != nullptr) << "no page shown";
    ASSERT_EQ(CString(L"&Info"), panel->GetSelected()->text);
    CWnd* form = CLxRibbonBackstageViewPanel::GetPage(panel->GetSelected())->GetFormWnd();
    ASSERT_TRUE(form != nullptr && Shown(*form)) << "the page's window is not shown";
    ASSERT_TRUE(WaitFor([panel] { return panel->pageSize.cy > 0; })) << "the page has no size";
    CScrollBar& bar = view->GetVertScrollBar();
    const auto pageTop = [view, form] {
        CRect rect = ScreenRect(*form);
        view->ScreenToClient(rect);
        return rect.top;
    };
    const auto scroll = [view, &bar](UINT code) {
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
        PumpAppMessages(10);
    };
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    struct Case {
        int hidden; // pixels of the page below the view
    };
    for (const Case c : {Case{1}, Case{2}, Case{5}, Case{0}}) {
        SCOPED_TRACE("hidden " + std::to_string(c.hidden));
        scroll(SB_TOP);
        const int needed = std::max<int>(panel->pageSize.cy, panel->contentHeight);
        const CRect window = ScreenRect(frame);
        frame.SetWindowPos(nullptr, 0, 0, window.Width(),
                           window.Height() - (panel->rect.Height() - (needed - c.hidden)),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(WaitFor([panel, needed, &c] { return panel->rect.Height() == needed - c.hidden; }))
            << "the view is " << panel->rect.Height() << " pixels tall, the page " << needed;
        PumpAppMessages(30);
        if (c.hidden == 0) {
            EXPECT_FALSE(bar.IsWindowVisible()) << "a bar over a page that fits";
            continue;
        }
        ASSERT_TRUE(bar.IsWindowVisible()) << "no bar over a page taller than the view";
        SCROLLBARINFO info = {sizeof(info)};
        ASSERT_TRUE(::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &info));
        const int track = info.rcScrollBar.bottom - info.rcScrollBar.top - 2 * arrow;
        EXPECT_LT(info.xyThumbBottom - info.xyThumbTop, track) << "the thumb fills the track";
        const int top = pageTop();
        // Each way to the end, from the top.
        const std::function<void()> ways[] = {
            [view] {
                view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
                PumpAppMessages(10);
            },
            [&scroll] { scroll(SB_BOTTOM); },
            // The bar's own tracking loop runs the drag: its moves come from a timer inside that loop.
            [&bar] {
                SCROLLBARINFO thumb = {sizeof(thumb)};
                ::GetScrollBarInfo(bar.GetSafeHwnd(), OBJID_CLIENT, &thumb);
                const CRect rect = thumb.rcScrollBar;
                const CPoint grip(rect.CenterPoint().x, rect.top + (thumb.xyThumbTop + thumb.xyThumbBottom) / 2);
                EXPECT_TRUE(DragThroughScreenPoints({grip, grip + CSize(0, 10), CPoint(grip.x, rect.bottom + 20)}));
            },
        };
        const char* const names[] = {"wheel", "bottom", "thumb"};
        for (size_t i = 0; i < std::size(ways); ++i) {
            SCOPED_TRACE(names[i]);
            scroll(SB_TOP);
            ASSERT_EQ(top, pageTop());
            ways[i]();
            EXPECT_EQ(c.hidden, panel->scrollOffset);
            EXPECT_EQ(top - c.hidden, pageTop()) << "the page did not move to its end";
            EXPECT_EQ(panel->rect.bottom, pageTop() + needed) << "the page's end is not at the view's bottom";
        }
    }
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&ribbon] { return !ribbon.IsBackstageViewOpen(); })) << "Escape left the view open";
}

// Narrowing the frame by its edge collapses panels; the planner's cells take clicks.
TEST_P(StudioTest, NarrowingCollapsesPanelsAndThePlannerTakesClicks)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    const auto collapsed = [&ribbon] {
        int count = 0;
        CLxRibbonCategory* active = ribbon.GetActiveCategory();
        for (int i = 0; active != nullptr && i < active->GetPanelCount(); ++i)
            count += active->GetPanel(i)->IsCollapsed() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(0, collapsed());
    studio.DragFrameEdge(HTRIGHT, CSize(-640, 0));
    EXPECT_GT(collapsed(), 0) << "no panel collapsed at " << ScreenRect(*studio.frame).Width();
    studio.CheckLayout("narrow");
    CLxPlannerManagerCtrl& planner = studio.frame->Planner();
    planner.SetType(PlannerViewType::Day);
    PumpAppMessages(40);
    const CRect cells = ScreenRect(planner);
    for (int row : {3, 6}) {
        const CPoint point(cells.left + cells.Width() / 2, cells.top + cells.Height() * row / 8);
        studio.mouse.Click(point);
        PumpAppMessages(30);
        const COleDateTime start = planner.GetSelectionStart();
        EXPECT_EQ(COleDateTime::valid, start.GetStatus());
        EXPECT_EQ(4, start.GetDay()) << "row " << row;
        studio.CheckLayout("planner_click_" + std::to_string(row));
    }
    // A collapsed panel is one button the panel's height; its popup shows the commands' states as it opens.
    // The View category holds less: the frame narrows further for its Panes panel to collapse.
    studio.DragFrameEdge(HTRIGHT, CSize(-80, 0));
    CLxRibbonCategory* view = CategoryNamed(ribbon, L"View");
    ASSERT_NE(nullptr, view);
    CPoint tab = view->GetTab().GetRect().CenterPoint();
    ribbon.ClientToScreen(&tab);
    studio.mouse.Click(tab);
    ASSERT_TRUE(WaitFor([&ribbon, view] { return ribbon.GetActiveCategory() == view; }));
    CLxRibbonPanel* panes = nullptr;
    for (int i = 0; i < view->GetPanelCount(); ++i) {
        if (view->GetPanel(i)->GetDisplayName() == L"Panes")
            panes = view->GetPanel(i);
    }
    ASSERT_TRUE(panes != nullptr && panes->IsCollapsed())
        << "the Panes panel is not collapsed at " << ScreenRect(*studio.frame).Width();
    // At this width the bar can lay the Arrange panel out again without painting it (its small buttons shift a
    // few pixels on the next repaint): the bar is painted afresh before the pictures of the collapsed panel.
    ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CLxRibbonDefaultPanelButton& button = panes->GetDefaultButton();
    EXPECT_EQ(Text(panes->rect), Text(button.rect)) << "the collapsed panel's button is not the panel";
    studio.CheckLayout("narrow_view");
    CPoint buttonPoint = button.rect.CenterPoint();
    ribbon.ClientToScreen(&buttonPoint);
    studio.mouse.Click(buttonPoint);
    CLxRibbonPanelMenu* popup = nullptr;
    ASSERT_TRUE(WaitFor([&button, &popup] {
        popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, button.popupMenu);
        return popup != nullptr && popup->IsWindowVisible();
    })) << "no popup";
    CLxRibbonPanel* shown = popup->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, shown);
    for (UINT id : {ID_STUDIO_FOLDERS, ID_STUDIO_MESSAGES}) {
        CLxBaseRibbonElement* box = shown->FindByID(id);
        ASSERT_NE(nullptr, box) << id;
        EXPECT_EQ(1, box->IsChecked()) << "the check box of a shown pane is clear: " << id;
    }
    ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    studio.CheckLayout("collapsed_panel_popup");
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&button] { return button.popupMenu == nullptr; })) << "the popup stays open";
}

// A ribbon tab and the planner's scroll arrow, lit by the pointer, hovered or clicked, are drawn plain again once the
// pointer has gone elsewhere.
TEST_P(StudioTest, ElementsLoseTheirHotStateWhenThePointerLeaves)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    CLxRibbonCategory* viewCategory = nullptr;
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i) {
        if (ribbon.GetCategory(i)->GetName() == L"View")
            viewCategory = ribbon.GetCategory(i);
    }
    ASSERT_NE(nullptr, viewCategory);
    CLxRibbonTab& tab = viewCategory->GetTab();
    CPoint tabPoint = tab.GetRect().CenterPoint();
    ribbon.ClientToScreen(&tabPoint);
    CLxPlannerManagerCtrl& planner = studio.frame->Planner();
    auto* bar = DYNAMIC_DOWNCAST(CLxScrollBar, planner.GetScrollBarCtrl(SB_VERT));
    ASSERT_TRUE(bar != nullptr && Shown(*bar));
    const CRect barRect = ScreenRect(*bar);
    const CPoint arrowPoint(barRect.CenterPoint().x, barRect.top + ::GetSystemMetrics(SM_CYVSCROLL) / 2);
    const CPoint away = ScreenRect(planner).CenterPoint();
    // The system tracks the hot parts of a bar it draws (and runs its own loop while an arrow is held).
    const bool libraryBar = bar->IsLibraryDrawn() != FALSE;
    const auto tabLit = [&tab] { return tab.highlighted != FALSE; };
    const auto arrowLit = [bar] { return bar->hotPart != CLxScrollBar::PartNone; };
    struct Case {
        const char* name;
        CPoint point;
        bool click;
        std::function<bool()> lit;
        bool checked;
    };
    const Case cases[] = {
        {"scroll arrow hovered", arrowPoint, false, arrowLit, libraryBar},
        {"scroll arrow clicked", arrowPoint, true, arrowLit, libraryBar},
        {"view tab hovered", tabPoint, false, tabLit, true},
        {"view tab clicked", tabPoint, true, tabLit, true},
    };
    for (const Case& c : cases) {
        if (!c.checked)
            continue;
        SCOPED_TRACE(c.name);
        SendMouse(c.point, 0);
        if (c.click)
            studio.mouse.Click(c.point);
        else
            EXPECT_TRUE(WaitFor(c.lit)) << "not lit under the pointer";
        SendMouse(away, 0);
        EXPECT_TRUE(WaitFor([&c] { return !c.lit(); })) << "still lit with the pointer away";
        EXPECT_FALSE(tabLit());
        EXPECT_FALSE(arrowLit());
    }
    studio.CheckLayout("pointer_away");
}

// A click in the folder tree makes its pane the active one: its caption is painted apart from the message pane's,
// and in the Office 2007 and 2010 looks apart from the bars around it too.
TEST_P(StudioTest, AClickInAPaneGivesItTheActiveCaption)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxDockingControlBar& folders = studio.Parts().folders;
    CLxDockingControlBar& messages = studio.Parts().messages;
    studio.mouse.Click(ScreenRect(folders).CenterPoint());
    // Panes follow the focus in the idle-time update, as the application's idle loop sends it.
    CWnd* frame = studio.frame;
    ASSERT_TRUE(WaitFor([frame, &folders] {
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        return folders.IsActive() != FALSE;
    })) << "the folder pane is not active";
    EXPECT_FALSE(messages.IsActive());
    studio.CheckLayout("folders_active");
    const CRect window = ScreenRect(*studio.frame);
    TestSurface picture(window.Width(), window.Height());
    CaptureFrame(*studio.frame, picture);
    // Down the middle of each caption, clear of its text and buttons.
    const auto captionColor = [&window, &picture](CLxDockingControlBar& pane) {
        const CRect rect = ScreenRect(pane);
        return picture.Color(rect.CenterPoint().x - window.left,
                             rect.top + pane.GetCaptionHeight() / 2 + 2 - window.top);
    };
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    const COLORREF active = captionColor(folders);
    const COLORREF inactive = captionColor(messages);
    EXPECT_GE(distance(active, inactive), 30) << "active and inactive captions look alike";
    if (Look().kind == LookKind::Office2007 || Look().kind == LookKind::Office2010) {
        EXPECT_GE(distance(active, g_globalUiData.barFaceColor), 40) << "the active caption is the bars' colour";
    }
}

// The multiple-document application: its document tabs switch by clicks, the frame sizes by its edge and the
// message pane floats and docks again, with the same layout checks.
TEST_P(StudioTest, TheDocumentFrameSwitchesTabsAndKeepsItsLayout)
{
    MdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    studio.CheckLayout("open");
    CLxTabWnd& tabs = studio.frame->GetClientArea().m_wndTab;
    ASSERT_EQ(2, tabs.GetTabCount());
    for (int tab : {0, 1}) {
        CRect rect;
        ASSERT_TRUE(tabs.GetTabRect(tab, rect));
        CPoint point = rect.CenterPoint();
        tabs.ClientToScreen(&point);
        studio.mouse.Click(point);
        EXPECT_TRUE(WaitFor([&tabs, tab] { return tabs.GetActiveTab() == tab; })) << "tab " << tab;
        studio.CheckLayout("tab_" + std::to_string(tab));
    }
    studio.DragFrameEdge(HTRIGHT, CSize(-60, 0));
    studio.CheckLayout("right_edge");
    CLxDockingControlBar& messages = studio.Parts().messages;
    studio.FloatByDoubleClick(messages);
    // Moved over the calendar document, the floating pane stays above the document windows: the screen shows it
    // wherever the two overlap, and so does the picture.
    CLxMiniFrameWnd* miniFrame = messages.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    const CRect calendar = ScreenRect(*studio.frame->plannerChild);
    miniFrame->SetWindowPos(nullptr, calendar.left + 40, calendar.top + 40, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpAppMessages(30);
    EXPECT_TRUE(IsAbove(*miniFrame, *studio.frame)) << "the floating pane went behind its frame";
    CRect overlap;
    ASSERT_TRUE(overlap.IntersectRect(ScreenRect(*miniFrame), calendar));
    overlap.IntersectRect(overlap, ScreenRect(*studio.frame));
    int covered = 0;
    for (int y = overlap.top; y < overlap.bottom; y += 8) {
        for (int x = overlap.left; x < overlap.right; x += 8) {
            HWND shown = ::WindowFromPoint(CPoint(x, y));
            covered += shown == miniFrame->GetSafeHwnd() || ::IsChild(miniFrame->GetSafeHwnd(), shown) ? 0 : 1;
        }
    }
    EXPECT_EQ(0, covered) << "points of the floating pane where the screen shows another window";
    const CRect frameRect = ScreenRect(*studio.frame);
    const CRect paneRect = ScreenRect(*miniFrame);
    TestSurface picture(frameRect.Width(), frameRect.Height());
    CaptureFrame(*studio.frame, picture);
    TestSurface pane(paneRect.Width(), paneRect.Height());
    HDC paneDc = ::GetWindowDC(miniFrame->GetSafeHwnd());
    ::BitBlt(pane.Dc().GetSafeHdc(), 0, 0, paneRect.Width(), paneRect.Height(), paneDc, 0, 0, SRCCOPY);
    ::ReleaseDC(miniFrame->GetSafeHwnd(), paneDc);
    ::GdiFlush();
    int differences = 0;
    for (int y = overlap.top; y < overlap.bottom; ++y) {
        for (int x = overlap.left; x < overlap.right; ++x) {
            const COLORREF composed = picture.Color(x - frameRect.left, y - frameRect.top);
            if (composed != pane.Color(x - paneRect.left, y - paneRect.top))
                ++differences;
        }
    }
    EXPECT_EQ(0, differences) << "pixels of the picture where the floating pane does not show";
    studio.CheckLayout("messages_floated");
    studio.DockByDoubleClick(messages);
    studio.CheckLayout("messages_docked");
}

// With the look chosen before the frame is made, each document is a tab that fills the tab area, without a caption
// of its own, and its control (made with an empty rectangle) fills the document.
TEST_P(StudioTest, WithTheLookChosenFirstEachDocumentFillsTheTabArea)
{
    MdiStudio studio;
    studio.lookFirst = true;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    studio.CheckLayout("look_first_open");
    CLxTabWnd& tabs = studio.frame->GetClientArea().m_wndTab;
    ASSERT_EQ(2, tabs.GetTabCount());
    struct Document {
        const char* name;
        StudioChild* child;
        CWnd* control;
    };
    const Document documents[] = {{"calendar", studio.frame->plannerChild, &studio.frame->plannerChild->planner},
                                  {"messages", studio.frame->gridChild, &studio.frame->gridChild->grid}};
    for (int tab : {0, 1}) {
        CRect rect;
        ASSERT_TRUE(tabs.GetTabRect(tab, rect));
        CPoint point = rect.CenterPoint();
        tabs.ClientToScreen(&point);
        studio.mouse.Click(point);
        EXPECT_TRUE(WaitFor([&tabs, tab] { return tabs.GetActiveTab() == tab; })) << "tab " << tab;
        CWnd& client = *studio.View();
        CRect area;
        client.GetClientRect(area);
        client.ClientToScreen(area);
        EXPECT_EQ(Text(ScreenRect(client)), Text(area)) << "the tab area has an edge or scroll bars";
        for (const Document& document : documents) {
            SCOPED_TRACE(document.name);
            EXPECT_EQ(0u, document.child->GetStyle() & WS_SYSMENU) << "a tab with a system menu";
            CRect inner;
            document.child->GetClientRect(inner);
            document.child->ClientToScreen(inner);
            EXPECT_FALSE(inner.IsRectEmpty());
            EXPECT_EQ(Text(inner), Text(ScreenRect(*document.control))) << "the control does not fill its document";
            // The active document is the one shown: it fills the tab area, its caption out of view.
            if (studio.frame->MDIGetActive() == document.child) {
                EXPECT_EQ(tabs.GetTabWnd(tab), document.child);
                EXPECT_EQ(Text(area), Text(inner)) << "the document does not fill the tab area";
            }
        }
        // A tab is closed by its strip: the ribbon carries no caption buttons for it.
        const CLxRibbonElementArray& buttons = studio.Parts().ribbon.GetCaptionButtons();
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            auto* button = DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, buttons[i]);
            EXPECT_TRUE(button == nullptr || button->mdiChild == nullptr) << "caption button " << i;
        }
        studio.CheckLayout("look_first_tab_" + std::to_string(tab));
    }
}

// The minimised ribbon opens a category's page below the tab row, the tabs and the application button in view, and
// the page's check boxes show the panes as they are.
TEST_P(StudioTest, TheMinimisedRibbonOpensItsPageBelowTheTabsWithTheCurrentStates)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    ribbon.ToggleMinimizeState();
    ASSERT_TRUE(WaitFor([&ribbon] { return ribbon.IsMinimized() != FALSE; }));
    studio.CheckLayout("ribbon_minimised");
    CLxRibbonCategory* view = nullptr;
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i) {
        if (ribbon.GetCategory(i)->GetName() == L"View")
            view = ribbon.GetCategory(i);
    }
    ASSERT_NE(nullptr, view);
    CPoint tabPoint = view->GetTab().GetRect().CenterPoint();
    ribbon.ClientToScreen(&tabPoint);
    studio.mouse.Click(tabPoint);
    auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
    ASSERT_TRUE(WaitFor([&view, &menu] {
        menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, view->GetTab().popupMenu);
        return menu != nullptr && menu->IsWindowVisible();
    })) << "no page opened";
    CRect row = ribbon.GetTabRowRect();
    ribbon.ClientToScreen(row);
    EXPECT_GE(ScreenRect(*menu).top, row.bottom) << "the page lies over the tabs " << Text(row);
    CLxRibbonCategory* page = menu->GetPanelMenuBar().GetCategory();
    ASSERT_NE(nullptr, page);
    for (UINT id : {ID_STUDIO_FOLDERS, ID_STUDIO_MESSAGES}) {
        CLxBaseRibbonElement* box = page->FindByID(id);
        ASSERT_NE(nullptr, box) << id;
        EXPECT_EQ(1, box->IsChecked()) << "the check box of a shown pane is clear: " << id;
    }
    studio.CheckLayout("minimised_page");
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&view] { return view->GetTab().popupMenu == nullptr; })) << "the page stays open";
    studio.CheckLayout("minimised_page_closed");
}

// With tab groups, a tab dragged onto the right edge of the client area makes a second group: both groups lay out
// and paint at once, each document over its own group's pages, with no scroll bar of the client area under them.
TEST_P(StudioTest, ATabDraggedToTheEdgeMakesANewGroupLaidOutAtOnce)
{
    // With the look switched while the frame is open, and chosen before it is made with its groups.
    for (bool lookFirst : {false, true}) {
        SCOPED_TRACE(lookFirst ? "look first" : "look switched");
        MdiStudio studio;
        studio.lookFirst = lookFirst;
        studio.tabGroups = lookFirst;
        if (lookFirst)
            studio.prefix = "mdi_look_first_";
        studio.Open(Look());
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (!lookFirst) {
            CLxMDITabOptions options;
            studio.frame->EnableMDITabbedGroups(TRUE, options);
            PumpAppMessages(40);
        }
        CLxMainClientAreaWnd& client = studio.frame->GetClientArea();
        ASSERT_EQ(1u, client.TabGroups().size());
        CLxTabWnd* first = client.TabGroups().front();
        ASSERT_EQ(2, first->GetTabCount());
        studio.CheckLayout("one_group");
        // The calendar's tab goes: its planner is the control that showed the old layout.
        const int calendarTab = first->FindTabByHwnd(studio.frame->plannerChild->GetSafeHwnd());
        ASSERT_GE(calendarTab, 0);
        CRect tab;
        ASSERT_TRUE(first->GetTabRect(calendarTab, tab));
        first->ClientToScreen(tab);
        CRect pages = first->GetPagesRect();
        first->ClientToScreen(pages);
        studio.mouse.Press(tab.CenterPoint());
        studio.mouse.MoveTo(tab.CenterPoint() + CSize(12, 12));
        studio.mouse.MoveTo(CPoint(pages.right - 12, pages.CenterPoint().y));
        studio.mouse.Release();
        ASSERT_TRUE(WaitFor([&client] { return client.TabGroups().size() == 2; })) << "no second group";
        studio.CheckGroups("two_groups");
        // A click on each group's tab activates its document and changes nothing else.
        for (size_t index : {0u, 1u}) {
            CLxTabWnd* group = client.TabGroups().at(index);
            CRect groupTab;
            ASSERT_TRUE(group->GetTabRect(0, groupTab));
            group->ClientToScreen(groupTab);
            studio.mouse.Click(groupTab.CenterPoint());
            EXPECT_TRUE(WaitFor([&studio, group] { return studio.frame->MDIGetActive() == group->GetTabWnd(0); }));
            studio.CheckGroups("group_" + std::to_string(index) + "_clicked");
        }
    }
}

namespace {

// Opens the print preview by the frame's command and waits for its view.
void OpenPrintPreview(StudioFrame& frame)
{
    frame.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(WaitFor([&frame] { return DYNAMIC_DOWNCAST(CLxPrintPreviewView, frame.GetActiveView()) != nullptr; }))
        << "no print preview";
}

// Closes the print preview by a click on the Close button of the ribbon's print preview category.
void ClosePrintPreviewByItsButton(SdiStudio& studio)
{
    StudioFrame& frame = *studio.frame;
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    CLxRibbonCategory* category = ribbon.GetActiveCategory();
    ASSERT_TRUE(category != nullptr && category == ribbon.printPreviewCategory) << "no print preview category";
    CLxBaseRibbonElement* close = category->FindByID(AFX_ID_PREVIEW_CLOSE, TRUE, TRUE);
    ASSERT_NE(nullptr, close);
    CPoint point = close->GetRect().CenterPoint();
    ribbon.ClientToScreen(&point);
    studio.mouse.Click(point);
    ASSERT_TRUE(WaitFor([&frame] { return frame.GetActiveView() == frame.view; })) << "the preview stays open";
}

} // namespace

// The print preview, opened by the application menu's command, hides the panes and shows the ribbon's print preview
// category; its Close button brings back what the frame showed: the panes in their places, their check boxes set.
TEST_P(StudioTest, ClosingThePrintPreviewBringsBackThePanesItHid)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    studio.CheckLayout("before_preview");
    std::vector<CRect> places;
    for (CLxDockingControlBar* pane : studio.Panes())
        places.push_back(ScreenRect(*pane));
    StudioFrame& frame = *studio.frame;
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    OpenPrintPreview(frame);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (CLxDockingControlBar* pane : studio.Panes())
        EXPECT_FALSE(pane->IsVisible()) << studio.Name(*pane) << " shown over the preview";
    studio.CheckLayout("print_preview");
    ClosePrintPreviewByItsButton(studio);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (size_t i = 0; i < places.size(); ++i) {
        CLxDockingControlBar& pane = *studio.Panes()[i];
        SCOPED_TRACE(studio.Name(pane));
        EXPECT_TRUE(pane.IsVisible());
        EXPECT_EQ(Text(places[i]), Text(ScreenRect(pane)));
    }
    studio.CheckLayout("preview_closed");
    // The View category's check boxes show the panes as shown.
    CLxRibbonCategory* view = CategoryNamed(ribbon, L"View");
    ASSERT_NE(nullptr, view);
    CPoint tab = view->GetTab().GetRect().CenterPoint();
    ribbon.ClientToScreen(&tab);
    studio.mouse.Click(tab);
    ASSERT_TRUE(WaitFor([&ribbon, view] { return ribbon.GetActiveCategory() == view; }));
    for (UINT id : {ID_STUDIO_FOLDERS, ID_STUDIO_MESSAGES}) {
        CLxBaseRibbonElement* box = view->FindByID(id);
        ASSERT_NE(nullptr, box) << id;
        const bool checked = WaitFor([&frame, box] {
            frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            return box->IsChecked() == 1;
        });
        EXPECT_TRUE(checked) << "the check box of a shown pane is clear: " << id;
    }
    studio.CheckLayout("preview_closed_view_tab");
}

// A pane floated over the planner goes with the print preview and comes back above its frame when the preview's
// Close button is clicked: the screen shows the whole pane again, also where it lies over the frame. In the plain
// look and in one whose ribbon draws the frame's caption.
TEST(StudioPreviewTest, AFloatingPaneComesBackAboveItsFrameAfterThePrintPreview)
{
    for (const StudioLook& look : {kLooks[0], kLooks[5]}) {
        SCOPED_TRACE(look.name);
        SdiStudio studio;
        studio.Open(look);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        StudioFrame& frame = *studio.frame;
        CLxDockingControlBar& messages = studio.Parts().messages;
        studio.FloatByDoubleClick(messages);
        CLxMiniFrameWnd* miniFrame = messages.GetParentMiniFrame();
        ASSERT_NE(nullptr, miniFrame);
        const CRect planner = ScreenRect(*frame.view);
        miniFrame->SetWindowPos(nullptr, planner.left + 40, planner.top + 40, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpAppMessages(30);
        CRect overlap;
        ASSERT_TRUE(overlap.IntersectRect(ScreenRect(*miniFrame), ScreenRect(frame)));
        ASSERT_TRUE(IsAbove(*miniFrame, frame)) << "the floating pane is behind its frame before the preview";
        int covered = -1;
        int hidden = -1;
        ASSERT_TRUE(WaitFor([&] { return (covered = PointsCoveredOnScreen(*miniFrame, overlap)) == 0; }))
            << covered << " points of the floating pane over " << Text(overlap) << " covered before the preview";
        ASSERT_TRUE(WaitFor([&] { return (hidden = PixelsHiddenOnScreen(*miniFrame, overlap)) <= 0; }))
            << hidden << " pixels of the floating pane over " << Text(overlap) << " not shown before the preview";
        OpenPrintPreview(frame);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_FALSE(Shown(*miniFrame)) << "the floating pane shown over the preview";
        ClosePrintPreviewByItsButton(studio);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(WaitFor([miniFrame] { return Shown(*miniFrame); })) << "the floating pane did not come back";
        EXPECT_TRUE(IsAbove(*miniFrame, frame)) << "the floating pane came back behind its frame";
        EXPECT_TRUE(WaitFor([&] { return (covered = PointsCoveredOnScreen(*miniFrame, overlap)) == 0; }))
            << covered << " points of the floating pane over " << Text(overlap) << " covered after the preview";
        EXPECT_TRUE(WaitFor([&] { return (hidden = PixelsHiddenOnScreen(*miniFrame, overlap)) <= 0; }))
            << hidden << " pixels of the floating pane over " << Text(overlap) << " not shown after the preview";
        studio.CheckLayout("floating_pane_after_preview");
    }
}

namespace {

constexpr UINT kFullScreenCommand = 0xA1F0;
constexpr LPCTSTR kStudioRegistryKey = L"LxStudioFullScreenTest";

// The workspace a program keeps its layout with, under a registry key of its own for the length of a test; the
// application's profile settings and the key are as they were afterwards.
class StudioWorkspace {
public:
    StudioWorkspace()
    {
        savedKey = Copy(theApp.m_pszRegistryKey);
        savedProfile = Copy(theApp.m_pszProfileName);
        DeleteKey();
        theApp.SetRegistryKey(kStudioRegistryKey);
        workspace = std::make_unique<CLxWorkspace>();
    }
    ~StudioWorkspace()
    {
        workspace.reset();
        DeleteKey();
        Restore(theApp.m_pszRegistryKey, savedKey);
        Restore(theApp.m_pszProfileName, savedProfile);
    }
    StudioWorkspace(const StudioWorkspace&) = delete;
    StudioWorkspace& operator=(const StudioWorkspace&) = delete;

private:
    static std::unique_ptr<std::wstring> Copy(LPCTSTR text)
    {
        return text != nullptr ? std::make_unique<std::wstring>(text) : nullptr;
    }
    static void Restore(LPCTSTR& field, const std::unique_ptr<std::wstring>& saved)
    {
        free(const_cast<LPTSTR>(field));
        field = saved != nullptr ? _wcsdup(saved->c_str()) : nullptr;
    }
    static void DeleteKey() { ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kStudioRegistryKey); }

    std::unique_ptr<std::wstring> savedKey;
    std::unique_ptr<std::wstring> savedProfile;
    std::unique_ptr<CLxWorkspace> workspace;
};

} // namespace

// Full-screen mode entered in the example as it stands, without a workspace: hiding the panes docked left and
// bottom goes through the frame's bars safely (floating a pane destroys its slider on the way), every bar is hidden
// and the floating toolbar shows its button.
TEST_P(StudioTest, FullScreenInTheExampleAsItStandsHidesEveryBar)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    StudioFrame& frame = *studio.frame;
    CLxFullScreenImpl& fullScreen = frame.GetFrameImpl().fullScreen;
    fullScreen.EnableFullScreenMode(kFullScreenCommand);
    frame.SendMessage(WM_COMMAND, kFullScreenCommand);
    ASSERT_TRUE(fullScreen.IsFullScreen());
    StudioParts& parts = studio.Parts();
    EXPECT_FALSE(Shown(parts.ribbon));
    for (CLxDockingControlBar* pane : studio.Panes())
        EXPECT_FALSE(Shown(*pane)) << studio.Name(*pane) << " shown in full-screen mode";
    CLxFullScreenToolbar* toolBar = fullScreen.m_pToolBar;
    ASSERT_TRUE(toolBar != nullptr && Shown(*toolBar));
    studio.CheckLayout("full_screen_without_workspace");
}

// Full-screen mode of the single-document frame as a program builds it, with a workspace: first as the example
// stands (the ribbon, the panes docked left and bottom, the four auto-hide strips), then with a pane auto-hidden on
// the right strip, a pane floating and a toolbar in a rebar band besides. Entering hides every bar and spreads the
// view over the monitor; the floating toolbar's button, clicked, leaves the mode and brings each bar back as it was.
TEST_P(StudioTest, FullScreenHidesEveryBarAndItsButtonBringsThemBack)
{
    StudioWorkspace saved;
    // Destroyed after the frame, which destroys their windows.
    CLxDockingControlBar notes;
    CLxDockingControlBar search;
    CLxReBar rebar;
    CLxToolBar band;
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    StudioFrame& frame = *studio.frame;
    CLxFullScreenImpl& fullScreen = frame.GetFrameImpl().fullScreen;
    fullScreen.EnableFullScreenMode(kFullScreenCommand);

    // Each part as it is found at the time: leaving may float the search pane in a new mini frame.
    // How a part compares with its place before: the same rectangle, unless the round says otherwise.
    using Compare = std::function<void(const CRect& before, const CRect& after)>;
    const Compare same = [](const CRect& before, const CRect& after) { EXPECT_EQ(Text(before), Text(after)); };
    struct Place {
        std::string name;
        std::function<CWnd*()> window;
        CRect rect;
        Compare compare;
    };
    StudioParts& parts = studio.Parts();
    std::vector<Place> places = {
        {"ribbon", [&parts] { return &parts.ribbon; }, {}, same},
        {"folders", [&parts] { return &parts.folders; }, {}, same},
        {"messages", [&parts] { return &parts.messages; }, {}, same},
        {"view", [&frame] { return frame.view; }, {}, same},
        {"frame", [&frame] { return &frame; }, {}, same},
    };
    auto roundTrip = [&](const std::string& name) {
        SCOPED_TRACE(name);
        studio.CheckLayout(name + "_before");
        for (Place& place : places)
            place.rect = ScreenRect(*place.window());
        frame.SendMessage(WM_COMMAND, kFullScreenCommand);
        ASSERT_TRUE(fullScreen.IsFullScreen());
        for (const Place& place : places) {
            CWnd* window = place.window();
            if (window != &frame && window != frame.view) {
                EXPECT_TRUE(window == nullptr || !Shown(*window)) << place.name << " shown in full-screen mode";
            }
        }
        // Without desktop composition a frame under a ribbon keeps the system's frame height below its view.
        MONITORINFO monitor = {sizeof(monitor)};
        ::GetMonitorInfoW(::MonitorFromWindow(frame.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
        CRect view = ScreenRect(*frame.view);
        EXPECT_LE(monitor.rcMonitor.bottom - view.bottom, ::GetSystemMetrics(SM_CYFRAME));
        view.bottom = monitor.rcMonitor.bottom;
        EXPECT_EQ(Text(monitor.rcMonitor), Text(view)) << "the view does not cover the monitor";
        CLxFullScreenToolbar* toolBar = fullScreen.m_pToolBar;
        ASSERT_TRUE(toolBar != nullptr && Shown(*toolBar));
        studio.CheckLayout(name);

        CRect button;
        toolBar->GetItemRect(0, button);
        toolBar->ClientToScreen(button);
        studio.mouse.Click(button.CenterPoint());
        ASSERT_TRUE(WaitFor([&fullScreen] { return !fullScreen.IsFullScreen(); }))
            << "the button " << Text(button)
            << " did not leave full-screen mode; the capture: " << DescribeWindow(::GetCapture());
        studio.CheckLayout(name + "_left");
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            CWnd* window = place.window();
            ASSERT_NE(nullptr, window);
            EXPECT_TRUE(Shown(*window));
            place.compare(place.rect, ScreenRect(*window));
        }
    };
    roundTrip("full_screen");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    UINT id = 0xA203;
    for (auto [pane, caption] : {std::pair{&notes, L"Notes"}, std::pair{&search, L"Search"}}) {
        ASSERT_TRUE(pane->CreatePaneAtRect(caption, &frame, CRect(0, 0, 180, 160), TRUE, id++,
                                           WS_CHILD | WS_VISIBLE | kBarAlignRight, 0x20, 0x0F));
        pane->SetEnabledAlignment(kBarAlignAny);
        ASSERT_TRUE(pane->DockToFrameWindow(kBarAlignRight));
    }
    frame.RecalcLayout();
    ASSERT_NE(nullptr, notes.SetAutoHideMode(TRUE, kBarAlignRight, nullptr, FALSE));
    const CRect client = studio.ClientScreen();
    ASSERT_TRUE(search.FloatControlBar(CRect(client.left + 300, client.top + 200, client.left + 520, client.top + 380),
                                       DockMethodUnknown, true));
    ASSERT_NE(nullptr, search.GetParentMiniFrame());
    ASSERT_TRUE(rebar.Create(&frame));
    ASSERT_TRUE(band.CreateBarEx(&frame, 0x0800, WS_CHILD | WS_VISIBLE | 0x2000, CRect(1, 1, 1, 1), 0xA205));
    band.InsertButton(new CLxToolbarButton(ID_STUDIO_FIND, -1, L"Find"));
    band.SetWindowPos(nullptr, 0, 0, 120, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(rebar.AddBar(&band));
    frame.DockControlBar(&rebar);
    frame.RecalcLayout();
    ASSERT_TRUE(notes.IsAutoHideMode());
    ASSERT_TRUE(Shown(rebar) && Shown(band));
    // The saved layout puts the rebar back on its edge but not in its order among the panes: the panes and the
    // view keep their edges and depths, the rebar and its band are shown again.
    const Compare shownOnly = [](const CRect&, const CRect&) {};
    places[1].compare = [](const CRect& before, const CRect& after) {
        EXPECT_EQ(before.left, after.left) << Text(after);
        EXPECT_EQ(before.Width(), after.Width()) << Text(after);
    };
    places[2].compare = [](const CRect& before, const CRect& after) {
        EXPECT_EQ(before.bottom, after.bottom) << Text(after);
        EXPECT_EQ(before.Height(), after.Height()) << Text(after);
    };
    places[3].compare = shownOnly;
    places.push_back({"search's mini frame", [&search] { return search.GetParentMiniFrame(); }, {}, same});
    places.push_back({"rebar", [&rebar] { return &rebar; }, {}, shownOnly});
    places.push_back({"band", [&band] { return &band; }, {}, shownOnly});
    places.push_back({"notes' strip", [&notes] { return notes.GetAutoHideToolBar(); }, {}, same});
    roundTrip("full_screen_more_bars");
    EXPECT_TRUE(Shown(search)) << "the floating pane stays hidden";
    EXPECT_TRUE(notes.IsAutoHideMode()) << "the notes pane left its strip";
    EXPECT_FALSE(Shown(notes)) << "the auto-hidden pane stays slid out";
}

// The caption the frame draws names the active document, which is the one whose tab is in front: at start, at once
// after each click on a tab, and none once the tab strip's close button has closed every document.
TEST_P(StudioTest, TheDrawnCaptionNamesTheActiveDocumentAtOnce)
{
    MdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    StudioMDIFrame& frame = *studio.frame;
    CLxRibbonBar& ribbon = studio.Parts().ribbon;
    CLxTabWnd& tabs = frame.GetClientArea().m_wndTab;
    // The caption row as the ribbon shows it, and as a full repaint draws it.
    const auto captionPicture = [&ribbon](TestSurface& surface) {
        const CRect caption = ribbon.captionRect;
        HDC dc = ::GetDC(ribbon.GetSafeHwnd());
        ::BitBlt(surface.Dc().GetSafeHdc(), 0, 0, caption.Width(), caption.Height(), dc, caption.left, caption.top,
                 SRCCOPY);
        ::ReleaseDC(ribbon.GetSafeHwnd(), dc);
        ::GdiFlush();
    };
    std::vector<std::unique_ptr<TestSurface>> captions;
    const auto expectCaption = [&](const std::string& step, const CString& document) {
        SCOPED_TRACE(step);
        PumpAppMessages(20);
        CMDIChildWnd* active = frame.MDIGetActive();
        CString text;
        frame.GetWindowText(text);
        if (document.IsEmpty()) {
            EXPECT_EQ(nullptr, active);
            EXPECT_EQ(CString(L"Mailbox Studio"), text);
        } else {
            ASSERT_NE(nullptr, active);
            CString name;
            active->GetWindowText(name);
            EXPECT_EQ(document, name) << "active document";
            EXPECT_EQ(static_cast<CWnd*>(active), tabs.GetTabWnd(tabs.GetActiveTab())) << "the tab in front";
            EXPECT_GE(text.Find(document), 0) << "frame text " << CStringA(text).GetString();
        }
        if (ribbon.captionShown && !ribbon.captionRect.IsRectEmpty()) {
            const CRect caption = ribbon.captionRect;
            captions.push_back(std::make_unique<TestSurface>(caption.Width(), caption.Height()));
            captionPicture(*captions.back());
            frame.RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpAppMessages(20);
            TestSurface repainted(caption.Width(), caption.Height());
            captionPicture(repainted);
            EXPECT_EQ(0, repainted.CountDifferences(*captions.back())) << "the caption shown is not the current one";
        }
        studio.CheckLayout(step);
    };
    expectCaption("caption_open", L"Messages");
    for (int round = 0; round < 2; ++round) {
        for (int tab : {1, 0}) {
            CRect rect;
            ASSERT_TRUE(tabs.GetTabRect(tab, rect));
            CPoint point = rect.CenterPoint();
            tabs.ClientToScreen(&point);
            studio.mouse.Click(point);
            ASSERT_TRUE(WaitFor([&tabs, tab] { return tabs.GetActiveTab() == tab; })) << "tab " << tab;
            CString label;
            tabs.GetTabLabel(tab, label);
            expectCaption("caption_tab_" + std::to_string(tab), label);
        }
    }
    // The captions of the two documents differ: the text drawn is the document's.
    if (captions.size() >= 3) {
        EXPECT_GT(captions[1]->CountDifferences(*captions[2]), 0);
    }
    for (int left = tabs.GetTabCount(); left > 0; --left) {
        // The document's tab first, as a user picks the one to close: two clicks on the close button in a row
        // would make a double click.
        CRect front;
        ASSERT_TRUE(tabs.GetTabRect(tabs.GetActiveTab(), front));
        tabs.ClientToScreen(front);
        studio.mouse.Click(front.CenterPoint());
        studio.mouse.Click(ScreenRect(tabs.CloseButton()).CenterPoint());
        ASSERT_TRUE(WaitFor([&frame, left] {
            int count = 0;
            for (HWND child = ::GetWindow(frame.m_hWndMDIClient, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT))
                count += DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(child)) != nullptr ? 1 : 0;
            return count == left - 1;
        })) << "the close button did not close a document";
        CString remaining;
        if (CMDIChildWnd* active = frame.MDIGetActive())
            active->GetWindowText(remaining);
        expectCaption("caption_closed_" + std::to_string(left), remaining);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, StudioTest, ::testing::Range(0, static_cast<int>(std::size(kLooks))), LookName);

// The folder pane floated by dragging its caption and docked again by a double click on its frame's caption; each
// pane floated by a double click on its own caption and docked again the same way.
TEST_P(StudioTest, PanesFloatAndDockAgainByDraggingAndDoubleClicks)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxDockingControlBar& folders = studio.Parts().folders;
    const CRect docked = ScreenRect(folders);
    studio.FloatByDrag(folders);
    studio.CheckLayout("folders_floated_by_drag");
    // A click on the frame leaves the floating frame above it.
    CLxMiniFrameWnd* miniFrame = folders.GetParentMiniFrame();
    ASSERT_NE(nullptr, miniFrame);
    const CRect view = ScreenRect(*studio.View());
    studio.mouse.Click(CPoint(view.right - 60, view.bottom - 20));
    EXPECT_TRUE(IsAbove(*miniFrame, *studio.frame)) << "the floating pane went behind its frame";
    studio.DockByDoubleClick(folders);
    EXPECT_EQ(docked, ScreenRect(folders)) << "docked again elsewhere";
    studio.CheckLayout("folders_docked_by_double_click");
    for (CLxDockingControlBar* pane : studio.Panes()) {
        const std::string name = studio.Name(*pane);
        const CRect before = ScreenRect(*pane);
        studio.FloatByDoubleClick(*pane);
        studio.CheckLayout(name + "_floated_by_double_click");
        studio.DockByDoubleClick(*pane);
        EXPECT_EQ(before, ScreenRect(*pane)) << name << " docked again elsewhere";
        studio.CheckLayout(name + "_docked_again");
    }
}

// The two panes made one tab group and pinned to the strip together; one of them, slid out and closed by its
// caption's close button, leaves the strip alone: the other stays auto-hidden, slid in, its button in the strip.
TEST_P(StudioTest, ClosingAPaneOfAnAutoHiddenGroupLeavesTheOtherInTheStrip)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxDockingControlBar& folders = studio.Parts().folders;
    CLxDockingControlBar& messages = studio.Parts().messages;
    studio.FloatByDoubleClick(folders);
    studio.DockThroughMarker(folders, SmartMarkerCentre, messages);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxBaseTabbedBar* group = folders.GetParentTabbedBar();
    ASSERT_TRUE(group != nullptr && group == messages.GetParentTabbedBar()) << "no tab group";
    studio.CheckLayout("tab_group");
    studio.ClickCaptionButton(*group, kHitPinButton);
    ASSERT_TRUE(WaitFor([&folders, &messages] { return folders.IsAutoHideMode() && messages.IsAutoHideMode(); }))
        << "the group is not auto-hidden";
    EXPECT_TRUE(WaitFor([&folders, &messages] { return !folders.IsWindowVisible() && !messages.IsWindowVisible(); }))
        << "still shown";
    studio.CheckLayout("tab_group_pinned");
    CLxAutoHideButton* button = messages.GetAutoHideButton();
    ASSERT_NE(nullptr, button);
    CPoint point = button->GetRect().CenterPoint();
    button->GetStrip()->ClientToScreen(&point);
    studio.mouse.Click(point);
    ASSERT_TRUE(WaitFor([&messages] { return messages.IsWindowVisible() != FALSE; })) << "did not slide out";
    // The pane slides out by timer steps: its place must hold for a while before its caption is clicked.
    CRect shown;
    int steady = 0;
    EXPECT_TRUE(WaitFor([&messages, &shown, &steady] {
        PumpAppMessages(20);
        const CRect now = ScreenRect(messages);
        steady = now == shown ? steady + 1 : 0;
        shown = now;
        return steady >= 3 && now.Height() > 60;
    })) << "still sliding";
    studio.ClickCaptionButton(messages, kHitCloseButton);
    ASSERT_TRUE(WaitFor([&messages] { return !messages.IsVisible() && !messages.IsWindowVisible(); }))
        << "the closed pane is still shown";
    PumpAppMessages(60);
    EXPECT_FALSE(messages.IsAutoHideMode());
    EXPECT_TRUE(folders.IsAutoHideMode()) << "the other pane left the strip";
    EXPECT_FALSE(folders.IsWindowVisible()) << "the other pane is docked open";
    CLxAutoHideToolBar* strip = folders.GetAutoHideToolBar();
    ASSERT_NE(nullptr, strip);
    EXPECT_TRUE(Shown(*strip));
    studio.CheckLayout("tab_group_pane_closed");
}

// A floating pane docked through each smart-docking marker: the four at the frame's edges, the four around the
// message pane and its centre, which makes the two panes tabs of one.
TEST_P(StudioTest, APaneDocksThroughEverySmartDockingMarker)
{
    SdiStudio studio;
    studio.Open(Look());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CLxDockingControlBar& folders = studio.Parts().folders;
    studio.FloatByDoubleClick(folders);
    // Where the pane lands: at a frame edge (its alignment) or beside the message pane (its side of it).
    struct Case {
        int marker;
        DWORD alignment;
        const char* name;
    };
    const Case cases[] = {
        {SmartMarkerLeft, kBarAlignLeft, "outer_left"},
        {SmartMarkerRight, kBarAlignRight, "outer_right"},
        {SmartMarkerBottom, kBarAlignBottom, "outer_bottom"},
        {SmartMarkerTop, kBarAlignTop, "outer_top"},
        {SmartMarkerCentralLeft, kBarAlignLeft, "beside_left"},
        {SmartMarkerCentralRight, kBarAlignRight, "beside_right"},
        {SmartMarkerCentralTop, kBarAlignTop, "beside_top"},
        {SmartMarkerCentralBottom, kBarAlignBottom, "beside_bottom"},
        {SmartMarkerCentre, 0, "tab"},
    };
    CLxDockingControlBar& messages = studio.Parts().messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BOOL outer = c.marker < SmartMarkerCentralLeft;
        // Over the message pane the central group would cover the bottom edge's marker: that pane is hidden
        // meanwhile.
        const BOOL clearBottom = c.marker == SmartMarkerBottom;
        if (clearBottom) {
            messages.ShowControlBar(FALSE, FALSE, FALSE);
            PumpAppMessages(30);
        }
        studio.DockThroughMarker(folders, c.marker, outer ? *studio.View() : static_cast<CWnd&>(messages));
        if (::testing::Test::HasFatalFailure())
            return;
        if (clearBottom) {
            messages.ShowControlBar(TRUE, FALSE, FALSE);
            PumpAppMessages(30);
        }
        const CRect pane = ScreenRect(folders);
        const CRect beside = ScreenRect(messages);
        if (outer) {
            EXPECT_EQ(c.alignment, folders.GetCurrentAlignment() & kBarAlignAny);
            if (c.marker != SmartMarkerBottom) {
                // At the frame's edge the pane stays below the ribbon.
                EXPECT_GE(pane.top, ScreenRect(studio.Parts().ribbon).bottom) << Text(pane);
            }
        } else if (c.alignment == kBarAlignLeft) {
            EXPECT_LE(pane.right, beside.left) << Text(pane) << " " << Text(beside);
        } else if (c.alignment == kBarAlignRight) {
            EXPECT_GE(pane.left, beside.right) << Text(pane) << " " << Text(beside);
        } else if (c.alignment == kBarAlignTop) {
            EXPECT_LE(pane.bottom, beside.top) << Text(pane) << " " << Text(beside);
        } else if (c.alignment == kBarAlignBottom) {
            EXPECT_GE(pane.top, beside.bottom) << Text(pane) << " " << Text(beside);
        } else {
            EXPECT_NE(nullptr, folders.GetParentTabbedBar());
            EXPECT_EQ(folders.GetParentTabbedBar(), messages.GetParentTabbedBar());
        }
        studio.CheckLayout(std::string("marker_") + c.name);
        if (c.alignment == 0)
            break;
        studio.FloatByDoubleClick(folders);
    }
}
