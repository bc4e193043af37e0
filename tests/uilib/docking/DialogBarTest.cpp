// A dialog bar in a real frame: its template's controls laid out at two sizes, the scroll range and scroll
// buttons of the smaller one, scrolling to both ends, and a bar that does not scroll.
#include "PaneFrameFixture.h"

#include "tests/TestSurface.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/docking/CaptionButton.h"
#include "uilib/docking/DialogBar.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The order matters: rectangles are gathered and compared by index, and the scrolling test takes
// the last one as the control that must come into view at the end.
constexpr UINT kControlIds[] = {711, 712, 713, 714, 715};

std::string RectText(const CRect& rect)
{
    std::ostringstream out;
    out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
    return out.str();
}

// A look that notes which background fill it was asked for.
class CBackgroundNotingLook : public CLxVisualManager {
    // SetDefaultManager takes a runtime class and the manager is then created from it, so the look
    // must be dynamically creatable; the test gets at the object through GetInstance.
    DECLARE_DYNCREATE(CBackgroundNotingLook)
public:
    void FillThemedRebarBackground(CDC*, CLxBaseControlBar*, CRect, CRect) override { fills.push_back("rebar"); }
    // Answers TRUE as if it had filled the background, but paints nothing: the test is about which
    // fill was chosen, not its pixels.
    BOOL FillDialogBackground(CDC*, CWnd*, CRect) override
    {
        fills.push_back("dialog");
        return TRUE;
    }
    std::vector<std::string> fills;
};

IMPLEMENT_DYNCREATE(CBackgroundNotingLook, CLxVisualManager)

class DialogBarTest : public PaneFrameFixture {
protected:
    // The fixture is torn down while the bar object still exists, and the object is deleted after
    // that. The other order would delete the bar while its window was still docked in the frame.
    void TearDown() override
    {
        PaneFrameFixture::TearDown();
        bar.reset();
    }

    BOOL MakeBar(BOOL scrolling)
    {
        bar = std::make_unique<CLxDialogBar>();
        // Scrolling and the template are set before the window exists, because creation is where
        // the bar makes its controls.
        bar->scrollingEnabled = scrolling;
        bar->SetDialogTemplate(MAKEINTRESOURCE(710));
        if (!bar->CreatePaneAtRect(L"Find", &frame, CRect(0, 0, 200, 200), TRUE, 301,
                                   WS_CHILD | WS_VISIBLE | kBarAlignLeft, 0x20, 0x0F))
            return FALSE;
        bar->SetEnabledAlignment(kBarAlignAny);
        if (!bar->DockToFrameWindow(kBarAlignLeft))
            return FALSE;
        // Docking alone does not settle the sizes: the frame lays out its panes and the waiting
        // messages are handled before a test measures anything.
        frame.RecalcLayout();
        PumpMessages();
        return TRUE;
    }

    // The control's rectangle in the bar's client area.
    CRect ControlRect(UINT id)
    {
        // Returned as it is, empty, when the control is missing; the failure is recorded but the
        // caller goes on with the other controls.
        CRect rect;
        CWnd* control = bar->GetDlgItem(static_cast<int>(id));
        EXPECT_NE(nullptr, control) << id;
        if (control == nullptr)
            return rect;
        control->GetWindowRect(rect);
        // Client coordinates follow the scrolling: a control scrolled out at the top gets a
        // negative top.
        bar->ScreenToClient(rect);
        return rect;
    }
    std::vector<CRect> ControlRects()
    {
        std::vector<CRect> rects;
        for (UINT id : kControlIds)
            rects.push_back(ControlRect(id));
        return rects;
    }
    // Every control lies inside the content and no two overlap.
    void ExpectLaidOut(const std::vector<CRect>& rects, const CRect& content)
    {
        for (size_t i = 0; i < rects.size(); ++i) {
            CRect inside;
            // The part shared with the content equals the control's own rectangle exactly when the
            // control lies wholly inside.
            inside.IntersectRect(rects[i], content);
            EXPECT_EQ(rects[i], inside) << kControlIds[i] << " " << RectText(rects[i]) << " in " << RectText(content);
            // Starting after i compares each pair once and no control with itself. Controls that
            // merely touch do not count as overlapping, as their shared area is empty.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                CRect both;
                EXPECT_FALSE(both.IntersectRect(rects[i], rects[j])) << kControlIds[i] << " and " << kControlIds[j];
            }
        }
    }
    // Hovers a scroll button (the bar takes the capture) and double-clicks it.
    void DoubleClickScrollButton(UINT hitCode)
    {
        CLxCaptionButton* button = bar->FindCaptionButton(hitCode);
        ASSERT_NE(nullptr, button) << hitCode;
        CRect window;
        bar->GetWindowRect(window);
        // A button's rectangle counts from the bar's window corner, the caption included, so
        // adding that corner gives screen coordinates.
        const CPoint screen = window.TopLeft() + button->GetRect().CenterPoint();
        ::SetCursorPos(screen.x, screen.y);
        bar->SendMessage(WM_NCMOUSEMOVE, HTCLIENT, MAKELPARAM(screen.x, screen.y));
        // The non-client move takes screen coordinates, the double click client ones. As the
        // caption lies above the client area, y comes out negative here; it survives as a signed
        // 16-bit half of the parameter.
        CPoint client = screen;
        bar->ScreenToClient(&client);
        bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        if (::GetCapture() == bar->GetSafeHwnd())
            ::ReleaseCapture();
    }
    BOOL ScrollButtonShown(UINT hitCode)
    {
        CLxCaptionButton* button = bar->FindCaptionButton(hitCode);
        // A button the bar does not have at all counts as not shown, which the bar without
        // scrolling relies on.
        return button != nullptr && !button->m_hidden;
    }
    // The bar's picture: its caption strip and its client background are drawn, in different colours.
    void SaveBarPicture(const char* name)
    {
        CRect window;
        bar->GetWindowRect(window);
        const COLORREF unpainted = RGB(0, 255, 0);
        TestSurface surface(window.Width(), window.Height(), unpainted);
        // Prints the non-client part alone, which holds the caption; the client area and the
        // controls follow separately, shifted by the client's offset inside the window.
        bar->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()), PRF_NONCLIENT);
        CPoint clientOrigin(0, 0);
        bar->ClientToScreen(&clientOrigin);
        PrintClientTree(surface.Dc().GetSafeHdc(), bar->GetSafeHwnd(), clientOrigin - window.TopLeft());
        EXPECT_TRUE(surface.SavePng(name));
        CRect client;
        bar->GetClientRect(client);
        bar->ClientToScreen(client);
        client.OffsetRect(-window.TopLeft());
        // Two sample points: one near the top left corner, in the caption strip, and one near the
        // bottom left of the client area. Moving controls or caption text onto them would change
        // what is compared.
        const COLORREF caption = surface.Color(4, 3);
        const COLORREF background = surface.Color(client.left + 2, client.bottom - 2);
        EXPECT_NE(unpainted, caption);
        EXPECT_NE(unpainted, background);
        EXPECT_NE(caption, background);
    }

    std::unique_ptr<CLxDialogBar> bar;
};

} // namespace

TEST_F(DialogBarTest, BarAsLargeAsItsDialogShowsTheTemplateUnscrolled)
{
    ASSERT_TRUE(MakeBar(TRUE));
    const CSize extent = bar->GetDialogExtent();
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);
    CRect client;
    bar->GetClientRect(client);
    EXPECT_GE(client.Height(), extent.cy) << RectText(client);
    // With nothing cut off there is no range, and so no scroll button is shown and a scroll to the
    // end has nowhere to go.
    EXPECT_EQ(CSize(0, 0), bar->GetScrollRange());
    EXPECT_EQ(CSize(0, 0), bar->GetScrollOffset());
    for (UINT code : {kHitScrollUpButton, kHitScrollDownButton, kHitScrollLeftButton, kHitScrollRightButton})
        EXPECT_FALSE(ScrollButtonShown(code)) << code;
    ExpectLaidOut(ControlRects(), CRect(CPoint(0, 0), extent));
    // Scrolling a bar that shows everything moves nothing.
    const std::vector<CRect> before = ControlRects();
    bar->ScrollContent(0x0707);
    EXPECT_EQ(before, ControlRects());
    // The caption stands above the controls, inside the bar's window.
    CRect window;
    bar->GetWindowRect(window);
    CPoint origin(0, 0);
    bar->ClientToScreen(&origin);
    // The client area starts right below the caption, so the controls' coordinates need no
    // allowance for it.
    EXPECT_EQ(bar->GetCaptionHeight(), origin.y - window.top);
    EXPECT_GT(bar->GetCaptionHeight(), 0);
    SaveBarPicture("dialog_bar_full");
}

TEST_F(DialogBarTest, SmallerBarScrollsItsControlsToEitherEnd)
{
    ASSERT_TRUE(MakeBar(TRUE));
    // Taken before the frame shrinks: these unscrolled places are what the later positions are
    // measured against.
    const std::vector<CRect> full = ControlRects();
    const CSize extent = bar->GetDialogExtent();
    // Room for the caption and half the dialog. The width stays ample, so that a vertical range
    // alone is expected.
    frame.ResizeClient(600, extent.cy / 2 + bar->GetCaptionHeight());
    frame.RecalcLayout();
    PumpMessages();
    CRect client;
    bar->GetClientRect(client);
    ASSERT_LT(client.Height(), extent.cy);
    EXPECT_FALSE(ScrollButtonShown(kHitScrollUpButton));
    EXPECT_TRUE(ScrollButtonShown(kHitScrollDownButton));
    // FALSE asks about scrolling towards the end, TRUE about scrolling back to the start; at the
    // top just the first is possible.
    EXPECT_TRUE(bar->CanScrollVert(FALSE));
    EXPECT_FALSE(bar->CanScrollVert(TRUE));
    EXPECT_FALSE(bar->CanScrollHorz(FALSE));
    const CSize range = bar->GetScrollRange();
    EXPECT_EQ(0, range.cx);
    EXPECT_GT(range.cy, 0);

    // A double click on the down button goes to the end: every control moved up by the range, the last one
    // in view, the up button shown instead of the down one.
    DoubleClickScrollButton(kHitScrollDownButton);
    EXPECT_EQ(range, bar->GetScrollOffset());
    std::vector<CRect> scrolled = ControlRects();
    for (size_t i = 0; i < scrolled.size(); ++i) {
        CRect expected = full[i];
        // With a range of 60, a control whose top was at 10 must now be at -50.
        expected.OffsetRect(0, -range.cy);
        EXPECT_EQ(expected, scrolled[i]) << kControlIds[i];
    }
    bar->GetClientRect(client);
    EXPECT_LE(scrolled.back().bottom, client.bottom) << RectText(scrolled.back()) << " " << RectText(client);
    // The content rectangle moves up by the same range, so controls above the visible part still
    // count as inside it.
    ExpectLaidOut(scrolled, CRect(0, -range.cy, extent.cx, extent.cy - range.cy));
    EXPECT_TRUE(ScrollButtonShown(kHitScrollUpButton));
    EXPECT_FALSE(ScrollButtonShown(kHitScrollDownButton));
    EXPECT_FALSE(bar->CanScrollVert(FALSE));
    SaveBarPicture("dialog_bar_scrolled");

    // A line back, then the up button's double click: the template's places again.
    bar->ScrollContent(0x00FF);
    // How far one line goes is left open; what matters is that the offset has left the end, so
    // that the up button has a real way to go.
    EXPECT_LT(bar->GetScrollOffset().cy, range.cy);
    DoubleClickScrollButton(kHitScrollUpButton);
    EXPECT_EQ(CSize(0, 0), bar->GetScrollOffset());
    // Exact equality: scrolling there and back must not add up any rounding.
    EXPECT_EQ(full, ControlRects());
    EXPECT_FALSE(ScrollButtonShown(kHitScrollUpButton));
    EXPECT_TRUE(ScrollButtonShown(kHitScrollDownButton));

    // Code 7 on both axes ends at the ranges.
    bar->ScrollContent(0x0707);
    EXPECT_EQ(range, bar->GetScrollOffset());
}

TEST_F(DialogBarTest, LayoutOfAScrolledBarKeepsItsControlsWithTheContent)
{
    ASSERT_TRUE(MakeBar(TRUE));
    const CSize extent = bar->GetDialogExtent();
    frame.ResizeClient(600, extent.cy / 2 + bar->GetCaptionHeight());
    frame.RecalcLayout();
    PumpMessages();
    // As a dialog's layout is set up: the template's size is the minimum, controls anchored to the bottom.
    CLxStaticLayout layout;
    ASSERT_TRUE(layout.Create(bar.get()));
    layout.SetMinSize(extent);
    // Anchored to the bottom, the controls would move if the layout took the shrunken client area
    // for its host. That makes a wrong host height visible in their positions.
    for (UINT id : kControlIds)
        ASSERT_TRUE(layout.AddAnchorById(id, CLxStaticLayout::Vertical, CLxStaticLayout::None)) << id;
    const std::vector<CRect> before = ControlRects();
    bar->ScrollContent(0x0707);
    const CSize offset = bar->GetScrollOffset();
    // Without a real offset the checks below would hold for a layout that ignores scrolling.
    ASSERT_GT(offset.cy, 0);
    CRect client;
    bar->GetClientRect(client);
    // The host is the whole content, starting at minus the scroll offset.
    CRect host;
    layout.GetHostRect(host);
    // The host covers the larger of the dialog's extent and what is visible plus what is scrolled
    // away. With an extent of 200, a client height of 100 and an offset of 100, the height is 200
    // and the host runs from -100 to 100.
    const int width = std::max(static_cast<int>(client.Width() + offset.cx), static_cast<int>(extent.cx));
    const int height = std::max(static_cast<int>(client.Height() + offset.cy), static_cast<int>(extent.cy));
    EXPECT_EQ(CRect(-offset.cx, -offset.cy, width - offset.cx, height - offset.cy), host) << RectText(host);
    // Laying out again leaves every control where the scroll put it.
    layout.AdjustLayout();
    const std::vector<CRect> after = ControlRects();
    for (size_t i = 0; i < after.size(); ++i) {
        // The positions before were unscrolled, so the scroll offset must be the whole difference;
        // a second layout pass that applied it again would double it.
        CRect expected = before[i];
        expected.OffsetRect(-offset.cx, -offset.cy);
        EXPECT_EQ(expected, after[i]) << kControlIds[i] << " " << RectText(after[i]);
    }
}

TEST_F(DialogBarTest, BarWithoutScrollingNeverScrolls)
{
    ASSERT_TRUE(MakeBar(FALSE));
    // A bar that does not scroll reports no dialog extent, so the frame below gets a fixed height
    // of 80 and not a share of the extent.
    EXPECT_EQ(CSize(0, 0), bar->GetDialogExtent());
    frame.ResizeClient(600, 80);
    frame.RecalcLayout();
    PumpMessages();
    const std::vector<CRect> before = ControlRects();
    bar->ScrollContent(0x0707);
    EXPECT_EQ(before, ControlRects());
    EXPECT_FALSE(bar->CanScrollVert(FALSE));
    EXPECT_FALSE(ScrollButtonShown(kHitScrollDownButton));
}

TEST_F(DialogBarTest, PanGestureScrollsALineAndReportsOverpanAtTheEnd)
{
    ASSERT_TRUE(MakeBar(TRUE));
    frame.ResizeClient(600, bar->GetDialogExtent().cy / 2 + bar->GetCaptionHeight());
    frame.RecalcLayout();
    PumpMessages();
    CSize overpan;
    // Content dragged up shows what lies below it.
    EXPECT_TRUE(bar->OnGesturePan(CPoint(50, 60), CPoint(50, 40), overpan));
    EXPECT_GT(bar->GetScrollOffset().cy, 0);
    // Overpan stays zero as long as the content could follow the drag.
    EXPECT_EQ(CSize(0, 0), overpan);
    bar->ScrollContent(0x07FF);
    // The same drag with the content already at its end is still reported as handled, but now with
    // one line step of overpan in the vertical direction.
    EXPECT_TRUE(bar->OnGesturePan(CPoint(50, 60), CPoint(50, 40), overpan));
    EXPECT_EQ(CSize(0, bar->GetLineStep().cy), overpan);
    // Nothing to scroll sideways.
    EXPECT_FALSE(bar->OnGesturePan(CPoint(60, 50), CPoint(40, 50), overpan));
}

TEST_F(DialogBarTest, ControlsOfADialogBarTakeNoThemedParentBackground)
{
    ASSERT_TRUE(MakeBar(TRUE));
    // Never created as a window, so the query must also cope with an object that has no handle;
    // the last row adds a null parent.
    CWnd plain;
    struct Case {
        const char* name;
        CWnd* parent;
        BOOL themeless;
    } cases[] = {{"dialog bar", bar.get(), TRUE},
                 {"frame", &frame, FALSE},
                 {"plain window", &plain, FALSE},
                 {"none", nullptr, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.themeless, LxDockingServices().IsThemelessParent(c.parent)) << c.name;
}

TEST_F(DialogBarTest, ALibraryWindowOnADialogBarTakesTheBarsVisualManagerMode)
{
    ASSERT_TRUE(MakeBar(TRUE));
    for (BOOL mode : {TRUE, FALSE}) {
        bar->GetDlgImpl().m_visualManagerMode = mode;
        CLxWnd onBar;
        // Starts from the opposite of the bar's mode, so that a window which took nothing over
        // would fail in both passes.
        onBar.visualManagerMode = !mode;
        onBar.TakeVisualStyleFromParent(bar.get());
        EXPECT_EQ(mode, onBar.visualManagerMode) << mode;
    }
}

TEST_F(DialogBarTest, ThemedRebarBackgroundOnlyWithTheVisualManagerMode)
{
    ASSERT_TRUE(MakeBar(TRUE));
    // The themed rebar fill needs both flags; with either one missing the bar falls back to the
    // dialog fill.
    struct Case {
        BOOL mode;
        BOOL rebar;
        const char* fill;
    } cases[] = {{TRUE, TRUE, "rebar"}, {TRUE, FALSE, "dialog"}, {FALSE, TRUE, "dialog"}, {FALSE, FALSE, "dialog"}};
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CBackgroundNotingLook));
    // The cast holds because the default manager was set to this very class just before. The
    // pointer must not be used after the default is changed back at the end.
    auto* look = static_cast<CBackgroundNotingLook*>(CLxVisualManager::GetInstance());
    for (const Case& c : cases) {
        bar->GetDlgImpl().m_visualManagerMode = c.mode;
        bar->m_rebarBackground = c.rebar;
        look->fills.clear();
        TestSurface surface(200, 200);
        bar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        // Compares the whole list, so a bar that asked for both fills, or for the same one twice,
        // fails too.
        EXPECT_EQ(std::vector<std::string>{c.fill}, look->fills) << c.mode << " " << c.rebar;
    }
    CLxVisualManager::SetDefaultManager(nullptr);
}

TEST_F(DialogBarTest, ControlsOfADialogBarKeepTheBarsOwnBackground)
{
    ASSERT_TRUE(MakeBar(TRUE));
    CWnd* control = bar->GetDlgItem(static_cast<int>(kControlIds[0]));
    ASSERT_NE(nullptr, control);
    for (BOOL mode : {TRUE, FALSE}) {
        bar->GetDlgImpl().m_visualManagerMode = mode;
        // An unusual colour as filler, so that a stray fill is unlikely to match it and go
        // unnoticed.
        TestSurface surface(40, 20, RGB(1, 2, 3));
        // FALSE reports that nothing was filled, in either mode; the pixel count after it checks
        // that the surface really was left alone.
        EXPECT_FALSE(CLxVisualManager::GetInstance()->FillControlBackgroundFromBar(control, &surface.Dc(), nullptr))
            << mode;
        EXPECT_EQ(0, surface.CountOtherThan(CRect(0, 0, 40, 20), RGB(1, 2, 3))) << mode;
    }
}
