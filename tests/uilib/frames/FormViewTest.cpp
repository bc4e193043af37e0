// The library's form view: its control layout places the controls in the scrolled content.
#include "FrameFixture.h"
#include "FormViewTestResource.h"

#include "tests/HostWindow.h"
#include "uilib/dialogs/ControlsLayout.h"
#include "uilib/frames/FormView.h"

namespace {

// Checks that a form view's static layout places an anchored list correctly while the form is
// scrolled and resized. The test puts the view in a popup owner, sizes it so that it scrolls only
// vertically, and anchors the list. For each scroll position it then widens the view and compares
// the list's rectangle, in the view's client coordinates, with one computed from the unscrolled
// start. The start rectangle has to be read before the first scroll, because every expectation is
// an offset from it.
CRect FormControlRect(CWnd& parent, CWnd* control)
{
    CRect rect;
    control->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

} // namespace

TEST(LxFormViewTest, LayoutPlacesControlsByTheScrollPosition)
{
    CWnd owner;
    ASSERT_TRUE(CreatePopupOwner(owner, CRect(0, 0, 800, 600), WS_VISIBLE));
    auto* view = new CLxFormView(IDD_FORMTEST);
    ASSERT_TRUE(view->EnableLayout());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &owner, AFX_IDW_PANE_FIRST,
                             nullptr));
    const CSize form = view->GetTotalSize();
    // Wider than the form by 80 and lower than it by 60: a vertical bar only.
    view->SetWindowPos(nullptr, 0, 0, form.cx + ::GetSystemMetrics(SM_CXVSCROLL) + 80, form.cy - 60,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ASSERT_EQ(WS_VSCROLL, view->GetStyle() & (WS_VSCROLL | WS_HSCROLL));
    auto* layout = DYNAMIC_DOWNCAST(CLxStaticLayout, view->GetLayout());
    ASSERT_NE(nullptr, layout);
    // The list moves and grows by half of the view's growth in width.
    ASSERT_TRUE(layout->AddAnchorById(IDC_FORMTEST_LIST, CLxStaticLayout::Horizontal, CLxStaticLayout::Horizontal,
                                      CPoint(50, 0), CPoint(50, 0)));
    CWnd* list = view->GetDlgItem(IDC_FORMTEST_LIST);
    ASSERT_NE(nullptr, list);
    const CRect start = FormControlRect(*view, list);

    struct Case {
        const char* name;
        int scroll;
    };
    // The view is 60 lower than the form, so 60 is the end of the scroll range; going back to 0
    // shows that no offset is left over.
    for (const Case& c : {Case{"scrolled down", 40}, Case{"to the end of the form", 60}, Case{"back at the top", 0}}) {
        view->ScrollToPosition(CPoint(0, c.scroll));
        ASSERT_EQ(CPoint(0, c.scroll), view->GetScrollPosition()) << c.name;
        // Twenty pixels wider: the layout places the list again.
        CRect window;
        view->GetWindowRect(&window);
        view->SetWindowPos(nullptr, 0, 0, window.Width() + 20, window.Height(),
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        CRect expected = start;
        // Half of the 20 extra pixels moves the list and half widens it: left gains 10, right
        // gains 20, and a scroll of 40 lifts top and bottom by 40.
        expected.OffsetRect(10, -c.scroll);
        expected.right += 10;
        const CRect placed = FormControlRect(*view, list);
        EXPECT_EQ(expected, placed) << c.name << ": " << placed.left << "," << placed.top << "," << placed.right << ","
                                    << placed.bottom << " for " << expected.left << "," << expected.top << ","
                                    << expected.right << "," << expected.bottom;
        // Undoing the widening lets the next case start from the same width.
        view->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        EXPECT_EQ(start.left, FormControlRect(*view, list).left) << c.name;
        EXPECT_EQ(start.Width(), FormControlRect(*view, list).Width()) << c.name;

        CRect host;
        layout->GetHostRect(host);
        EXPECT_EQ(-c.scroll, host.top) << c.name;
        EXPECT_EQ(form.cy, host.Height()) << c.name;
    }
    owner.DestroyWindow();
}
