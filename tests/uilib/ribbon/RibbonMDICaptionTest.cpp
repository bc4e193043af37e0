// The caption buttons of a maximised MDI child on the ribbon bar of a real MDI frame: maximising a child shows
// them, restoring or closing it takes them away, and a click on one acts on the child.
#include "RibbonFixture.h"

#include "tests/TestApp.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ribbon is a member of the frame, so it lives exactly as long as the frame object and must
// not be reached once the frame is gone.
class CaptionTestMDIFrame : public CLxMDIFrameWnd {
public:
    CLxRibbonBar ribbon;
};

class RibbonMDICaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CaptionTestMDIFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Mail", WS_OVERLAPPEDWINDOW, CRect(30, 30, 830, 560)));
        // The handle is kept apart from the pointer because the frame object deletes itself with
        // its window; TearDown can then ask whether the window still exists without touching the
        // object.
        frameHandle = frame->GetSafeHwnd();
        ASSERT_TRUE(frame->ribbon.Create(frame));
        frame->DockControlBar(&frame->ribbon);
        CLxRibbonCategory* home = frame->ribbon.AddCategory(L"Home");
        home->AddPanel(L"Clipboard")->Add(new CLxRibbonButton(0x9401, L"Paste"));
        frame->ribbon.AddCategory(L"View")->AddPanel(L"Show")->Add(new CLxRibbonButton(0x9402, L"Ruler"));
        // The second child is offset by 20 pixels: the first gets the rectangle (10, 10, 300,
        // 200), the second (30, 30, 320, 220). Each new child becomes the active one, so "Message
        // 2" is active when a test starts.
        for (int i = 0; i < 2; ++i) {
            auto* child = new CLxMDIChildWnd;
            const CString title(("Message " + std::to_string(i + 1)).c_str());
            ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CRect(10 + 20 * i, 10 + 20 * i, 300 + 20 * i, 200 + 20 * i), frame));
            children.push_back(child);
        }
        frame->ShowWindow(SW_SHOW);
        frame->SetForegroundWindow();
        // The layout must have run before a test reads the rectangles of tabs and buttons.
        frame->RecalcLayout(TRUE);
        PumpRibbon(60);
    }

    void TearDown() override
    {
        if (::IsWindow(frameHandle))
            ::DestroyWindow(frameHandle);
        PumpRibbon(20);
    }

    CLxRibbonBar& Bar() { return frame->ribbon; }

    // The window the caption buttons act on (null: none shown), after checking every button agrees.
    HWND ShownChild()
    {
        // An empty array also gives null, so null covers both no buttons at all and buttons tied
        // to no child.
        const CLxRibbonElementArray& buttons = Bar().GetCaptionButtons();
        HWND shown = nullptr;
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            auto* button = DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, buttons[i]);
            if (button == nullptr)
                continue;
            // The first button sets the value that the others are compared with.
            if (i == 0)
                shown = button->mdiChild;
            EXPECT_EQ(shown, button->mdiChild) << i;
            // A button has an empty rectangle exactly when it has no child, so a leftover
            // rectangle or a missing one is reported here.
            EXPECT_EQ(shown == nullptr, button->rect.IsRectEmpty()) << i;
        }
        return shown;
    }

    CLxBaseRibbonElement* CaptionButton(UINT command)
    {
        const CLxRibbonElementArray& buttons = Bar().GetCaptionButtons();
        for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
            if (buttons[i]->GetID() == command)
                return buttons[i];
        }
        return nullptr;
    }

    // The element's rectangle is in the bar's client coordinates, while real input needs screen
    // coordinates. A failed assertion ends only this helper; the caller's checks after the click
    // still run.
    void ClickCaptionButton(UINT command)
    {
        CLxBaseRibbonElement* button = CaptionButton(command);
        ASSERT_NE(nullptr, button);
        CPoint point = button->rect.CenterPoint();
        Bar().ClientToScreen(&point);
        ClickScreenPoint(point);
        PumpRibbon(80);
    }

    CaptionTestMDIFrame* frame = nullptr;
    HWND frameHandle = nullptr;
    // Not owned: a child object deletes itself with its window, so an entry is valid only while
    // that child is open.
    std::vector<CLxMDIChildWnd*> children;
};

} // namespace

TEST_F(RibbonMDICaptionTest, MaximisingAChildShowsItsButtonsAndRestoringTakesThemAway)
{
    ASSERT_EQ(nullptr, ShownChild());
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(nullptr, active);
    frame->MDIMaximize(active);
    PumpRibbon(60);
    ASSERT_TRUE(active->IsZoomed());
    EXPECT_EQ(active->GetSafeHwnd(), ShownChild());
    // The three buttons sit in the bar, right of the tabs.
    CRect client;
    Bar().GetClientRect(client);
    for (UINT command : {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_CLOSE)}) {
        CLxBaseRibbonElement* button = CaptionButton(command);
        ASSERT_NE(nullptr, button) << command;
        CRect inside;
        // The intersection equals the button only if the button lies wholly inside: one spanning
        // 770 to 790 in a client 784 wide would be cut to 784 and differ. An empty rectangle fails
        // as well, since IntersectRect then returns false.
        EXPECT_TRUE(inside.IntersectRect(button->rect, client) && inside == button->rect) << command;
        // Category 1 is View, the last tab added, so passing its right edge means passing both
        // tabs.
        EXPECT_LT(Bar().GetCategory(1)->GetTab().rect.right, button->rect.left) << command;
    }

    // A real click on the restore button restores the child; the buttons go.
    ClickCaptionButton(SC_RESTORE);
    EXPECT_FALSE(active->IsZoomed());
    EXPECT_EQ(nullptr, ShownChild());

    // Restored by the frame itself: the same.
    frame->MDIMaximize(active);
    PumpRibbon(60);
    EXPECT_EQ(active->GetSafeHwnd(), ShownChild());
    frame->MDIRestore(active);
    PumpRibbon(60);
    EXPECT_EQ(nullptr, ShownChild());
}

TEST_F(RibbonMDICaptionTest, ClosingTheMaximisedChildHandsTheButtonsToTheNextOneThenToNone)
{
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(nullptr, active);
    frame->MDIMaximize(active);
    PumpRibbon(60);
    // The handle is taken before the click, because closing the child deletes the object behind
    // the pointer.
    const HWND first = active->GetSafeHwnd();
    ASSERT_EQ(first, ShownChild());
    ClickCaptionButton(SC_CLOSE);
    EXPECT_FALSE(::IsWindow(first));
    // The next child becomes active and maximised: the buttons act on it.
    BOOL maximized = FALSE;
    CMDIChildWnd* next = frame->MDIGetActive(&maximized);
    ASSERT_NE(nullptr, next);
    // Either outcome is accepted as long as the buttons match it: a maximised successor must own
    // them, a restored one must leave none. In the second case the test maximises it itself, so
    // that the next close starts from the same state.
    EXPECT_EQ(maximized ? next->GetSafeHwnd() : nullptr, ShownChild());
    if (!maximized) {
        frame->MDIMaximize(next);
        PumpRibbon(60);
    }
    const HWND second = next->GetSafeHwnd();
    ASSERT_EQ(second, ShownChild());
    ClickCaptionButton(SC_CLOSE);
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(nullptr, frame->MDIGetActive());
    EXPECT_EQ(nullptr, ShownChild());
}

TEST_F(RibbonMDICaptionTest, SwitchingBetweenMaximisedChildrenFollowsTheActiveOne)
{
    frame->MDIMaximize(frame->MDIGetActive());
    PumpRibbon(60);
    // The first pass moves from "Message 2" to "Message 1", the second goes back. Only the first
    // child is maximised explicitly; MDI carries the maximised state over to the child being
    // activated.
    for (CLxMDIChildWnd* child : children) {
        frame->MDIActivate(child);
        PumpRibbon(60);
        // Confirms the switch first, so a mismatch below is about the buttons and not the
        // activation.
        ASSERT_EQ(child, frame->MDIGetActive());
        EXPECT_EQ(child->GetSafeHwnd(), ShownChild());
    }
}
