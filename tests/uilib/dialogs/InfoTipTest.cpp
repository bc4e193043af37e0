// The dialog's tooltip control and its info tips: markers, hovering, clicks and the hand cursor.
#include "DialogsTestSupport.h"
#include "tests/InputWait.h"
#include "uilib/foundation/GlobalUiData.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh, visible dialog at the top left of the screen, and a surface that holds
// the picture of the latest Paint.
struct InfoTipFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
    // Looks the tip up by the control's window handle and returns the marker rectangle stored with
    // it, in client coordinates. The tests here call Paint before they ask for it.
    CRect MarkerOf(UINT id)
    {
        CLxControlInfoTip tip;
        dialog.m_impl.m_infoTipsByWindow.Lookup(::GetDlgItem(dialog.GetSafeHwnd(), static_cast<int>(id)), tip);
        return tip.markerRect;
    }
    // The markers are drawn along with the dialog's background, so erasing into a memory surface
    // is enough to paint them and needs no real screen output.
    void Paint()
    {
        CRect client;
        dialog.GetClientRect(&client);
        surface = std::make_unique<TestSurface>(client.Width(), client.Height());
        dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface->Dc().GetSafeHdc()));
    }
    // Puts the pointer on the control's marker; a failure tells where it stayed.
    ::testing::AssertionResult CursorOnMarker(UINT id)
    {
        CPoint point = MarkerOf(id).CenterPoint();
        dialog.ClientToScreen(&point);
        return PlacePointerAt(point);
    }
    // Builds the request a tooltip control sends when it needs text. The id 101 is that of the
    // tool covering the client area, and the text pointer starts as null, so a test can tell
    // whether the dialog filled it in.
    NMTTDISPINFOW NeedTextRequest()
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = dialog.m_impl.m_toolTip->GetSafeHwnd();
        info.hdr.idFrom = 101;
        info.hdr.code = TTN_NEEDTEXTW;
        return info;
    }
    TestDialog dialog;
    std::unique_ptr<TestSurface> surface;
};

} // namespace

// One tool spans the whole client area instead of one for each marker, so the dialog has to find
// the marker under the pointer itself.
TEST_F(InfoTipFixture, TooltipControlCoversTheClientArea)
{
    CToolTipCtrl* tip = dialog.m_impl.m_toolTip;
    ASSERT_NE(nullptr, tip);
    ASSERT_NE(nullptr, tip->GetSafeHwnd());
    TOOLINFO info = {};
    ASSERT_TRUE(tip->GetToolInfo(info, &dialog, 101));
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(info.rect));
    // With a maximum width set, a tooltip control can break its text into several lines.
    EXPECT_EQ(640, static_cast<int>(tip->SendMessage(TTM_GETMAXTIPWIDTH)));
}

// The first id exists on the dialog and the second does not. The second tip must end up in neither
// map, so the count stays at 1.
TEST_F(InfoTipFixture, TipsForMissingControlsAreDropped)
{
    dialog.m_impl.AddControlInfoTip(6106, L"Edit tip");
    dialog.m_impl.AddControlInfoTip(6998, L"Nobody");
    EXPECT_EQ(1, dialog.m_impl.m_infoTipsByWindow.GetCount());
    EXPECT_TRUE(dialog.m_impl.m_infoTipsById.IsEmpty());
}

// Only the first line feed separates the two parts; later ones stay in the description. A null
// text gives an empty tip.
TEST_F(InfoTipFixture, TextSplitsIntoTextAndDescriptionAtTheFirstLineFeed)
{
    CLxControlInfoTip tip(nullptr, L"Title\nFirst\nSecond", 4, 0, FALSE, CPoint());
    EXPECT_EQ(CString(L"Title"), tip.text);
    EXPECT_EQ(CString(L"First\nSecond"), tip.description);
    CLxControlInfoTip none(nullptr, nullptr, 4, 0, FALSE, CPoint());
    EXPECT_TRUE(none.text.IsEmpty());
}

TEST_F(InfoTipFixture, MarkerSitsRightOfTheControlByAlignment)
{
    struct Case
    {
        UINT align;
        int dy; // from the control's top, for the 12-dialog-unit edit
    };
    CRect control;
    dialog.GetDlgItem(6106)->GetWindowRect(&control);
    dialog.ScreenToClient(&control);
    // For an edit 20 pixels high the centred marker starts (20 - 16) / 2 = 2 below the control's
    // top and the bottom one 20 - 16 = 4 below it.
    const Case cases[] = {{0, 0}, {4, (control.Height() - 16) / 2}, {8, control.Height() - 16}};
    for (const Case& c : cases) {
        // Drops the tip of the previous case, so the rectangle read below belongs to this
        // alignment.
        dialog.m_impl.m_infoTipsByWindow.RemoveAll();
        dialog.m_impl.AddControlInfoTip(6106, L"tip", c.align, 0, FALSE, CPoint(2, 1));
        Paint();
        const CRect marker = MarkerOf(6106);
        // The gap is a third of the marker's width in whole pixels, 16 / 3 = 5, and the tip's own
        // offset of 2 adds to it: the marker starts 7 pixels right of the control.
        EXPECT_EQ(control.right + 16 / 3 + 2, marker.left) << c.align;
        EXPECT_EQ(control.top + c.dy + 1, marker.top) << c.align;
        EXPECT_EQ(CSize(16, 16), marker.Size()) << c.align;
    }
}

// The control spans 40 to 48 vertically and the marker is 16 high. Aligned at the bottom it starts
// at 48 - 16 = 32, above the control, and must not be held at the control's top. Across, it starts
// at 10 + 30 + 5 = 45.
TEST_F(InfoTipFixture, BottomMarkerOfAShortControlStartsAboveIt)
{
    CWnd shortControl;
    ASSERT_TRUE(shortControl.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 40, 30, 8, dialog.GetSafeHwnd(),
                                      nullptr));
    CRect marker;
    dialog.m_impl.GetControlInfoTipRect(&shortControl, marker, 8, CPoint());
    EXPECT_EQ(CRect(10 + 30 + 5, 40 - 8, 10 + 30 + 5 + 16, 40 - 8 + 16), marker);
    shortControl.DestroyWindow();
}

TEST_F(InfoTipFixture, MarkerImageIsPainted)
{
    dialog.m_impl.AddControlInfoTip(6106, L"tip", 0, 0, FALSE, CPoint());
    Paint();
    const CRect marker = MarkerOf(6106);
    // Two sample points inside the 16 by 16 marker: one on the white sign, one on the blue disc
    // around it.
    const COLORREF centre = surface->Color(marker.left + 8, marker.top + 11);
    const COLORREF disc = surface->Color(marker.left + 3, marker.top + 8);
    EXPECT_EQ(RGB(0, 102, 204), disc);
    EXPECT_EQ(RGB(255, 255, 255), centre);
    surface->SavePng("infotip_marker");
}

// The request carries no position, so the dialog goes by where the pointer really is; that is why
// it has to be placed on the marker first. Only the part before the line feed is handed out as the
// text.
TEST_F(InfoTipFixture, HoveringAskForTheTipText)
{
    dialog.m_impl.AddControlInfoTip(6106, L"Edit tip\nMore words", 0, 0, TRUE, CPoint());
    Paint();
    ASSERT_TRUE(CursorOnMarker(6106));
    NMTTDISPINFOW info = NeedTextRequest();
    EXPECT_EQ(TRUE, dialog.m_impl.OnNeedToolTipText(&info.hdr, nullptr));
    EXPECT_STREQ(L"Edit tip", info.lpszText);
    // The tip was added as clickable, so the marker shows the hand cursor.
    EXPECT_TRUE(dialog.m_impl.OnSetCursor());
    EXPECT_EQ(g_globalUiData.GetHandCursor(), ::GetCursor());
}

// SendMessage bypasses PreTranslateMessage, so the test calls it directly, as a message loop
// would. A move to (1, 1), away from the marker, must clear the hot control again.
TEST_F(InfoTipFixture, MouseMoveOverAMarkerMakesItHot)
{
    dialog.m_impl.AddControlInfoTip(6106, L"tip", 0, 0, FALSE, CPoint());
    Paint();
    const CPoint centre = MarkerOf(6106).CenterPoint();
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    MSG move = {dialog.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y)};
    dialog.PreTranslateMessage(&move);
    EXPECT_EQ(::GetDlgItem(dialog.GetSafeHwnd(), 6106), dialog.m_impl.m_hotInfoTip);
    MSG away = {dialog.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)};
    dialog.PreTranslateMessage(&away);
    EXPECT_EQ(nullptr, dialog.m_impl.m_hotInfoTip);
}

// Two tips differ in the clickable flag. The click on the label comes first, so the list must
// still be empty before the one on the edit is reported.
TEST_F(InfoTipFixture, ClickOnAClickableMarkerIsReportedToTheDialog)
{
    dialog.m_impl.AddControlInfoTip(6106, L"tip", 0, 0, TRUE, CPoint());
    dialog.m_impl.AddControlInfoTip(6101, L"label", 0, 0, FALSE, CPoint());
    Paint();
    const CPoint onEdit = MarkerOf(6106).CenterPoint();
    const CPoint onLabel = MarkerOf(6101).CenterPoint();
    dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onLabel.x, onLabel.y));
    EXPECT_TRUE(dialog.infoTipClicks.empty()) << "not clickable";
    dialog.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onEdit.x, onEdit.y));
    ASSERT_EQ(1u, dialog.infoTipClicks.size());
    EXPECT_EQ(::GetDlgItem(dialog.GetSafeHwnd(), 6106), dialog.infoTipClicks[0]);
}

// Bit 0 of wParam asks for the rebuild. The window handle is saved because the old tooltip object
// may be gone afterwards, while IsWindow can still be asked about its handle.
TEST_F(InfoTipFixture, TooltipsAreRebuiltOnRequest)
{
    CToolTipCtrl* before = dialog.m_impl.m_toolTip;
    HWND beforeWindow = before->GetSafeHwnd();
    dialog.SendMessage(LXM_UPDATETOOLTIPS, 0);
    EXPECT_EQ(beforeWindow, dialog.m_impl.m_toolTip->GetSafeHwnd()) << "bit 0 clear: nothing";
    dialog.SendMessage(LXM_UPDATETOOLTIPS, 1);
    EXPECT_NE(nullptr, dialog.m_impl.m_toolTip);
    EXPECT_FALSE(::IsWindow(beforeWindow));
}

// An empty tip still claims the request, but leaves the text pointer null. The result thus depends
// on the pointer being over a marker, not on there being text to show.
TEST_F(InfoTipFixture, EmptyTipTextIsHandledWithoutText)
{
    dialog.m_impl.AddControlInfoTip(6106, L"", 0, 0, FALSE, CPoint());
    Paint();
    ASSERT_TRUE(CursorOnMarker(6106));
    NMTTDISPINFOW info = NeedTextRequest();
    EXPECT_EQ(TRUE, dialog.m_impl.OnNeedToolTipText(&info.hdr, nullptr));
    EXPECT_EQ(nullptr, info.lpszText);
    // Away from every marker the notification is left to others.
    ASSERT_TRUE(PlacePointerAt(CPoint(1, 1)));
    EXPECT_EQ(FALSE, dialog.m_impl.OnNeedToolTipText(&info.hdr, nullptr));
}

namespace {

// Stands in for a dialog that draws its own markers. A nonzero answer says that the marker is
// drawn; 0 hands the drawing back to the library.
struct CustomMarkerDialog : TestDialog
{
    LRESULT OnDrawCustomInfoTip(WPARAM dc, LPARAM tip)
    {
        const auto* record = reinterpret_cast<const CLxControlInfoTip*>(tip);
        // Recorded before the answer is looked at, so a declined request counts as well. The
        // rectangle is copied out of the tip.
        asked.push_back({reinterpret_cast<HDC>(dc), record->markerRect});
        if (answer == 0)
            return 0;
        CRect rect = record->markerRect;
        ::FillRect(reinterpret_cast<HDC>(dc), &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        return answer;
    }

    struct Asked
    {
        HDC dc;
        CRect marker;
    };
    LRESULT answer = 1;
    std::vector<Asked> asked;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CustomMarkerDialog, TestDialog)
    ON_REGISTERED_MESSAGE(LXM_ONDRAWCUSTOMINFOTIP, OnDrawCustomInfoTip)
END_MESSAGE_MAP()

} // namespace

// Runs both answers on the same tip. In each the dialog must be asked exactly once, with the DC
// being painted and the stored marker rectangle.
TEST(InfoTipCustom, OwnerDrawnMarkerAsksTheDialogFirst)
{
    // The base look's marker on a rich-colour display: a white disc with a blue-grey "i" stem.
    const COLORREF disc = RGB(255, 255, 255);
    const COLORREF stem = RGB(90, 127, 173);
    struct Case
    {
        LRESULT answer;
        COLORREF beside;   // 4 pixels left of the centre
        COLORREF onStem;   // on the stem, 2 pixels below the centre
        COLORREF corner;
    };
    // With answer 1 the dialog fills the whole square, so all three points are black. With answer
    // 0 the library draws its round marker, and the corner outside the disc keeps the dialog's
    // face colour.
    const Case cases[] = {{1, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
                          {0, disc, stem, g_globalUiData.GetSysColor(COLOR_3DFACE)}};
    for (const Case& c : cases) {
        CustomMarkerDialog dialog;
        dialog.answer = c.answer;
        ASSERT_TRUE(dialog.Create(kControlsDialog));
        dialog.ShowWindow(SW_SHOW);
        dialog.m_impl.AddControlInfoTip(6106, L"tip", 0, 999, FALSE, CPoint());
        CRect client;
        dialog.GetClientRect(&client);
        TestSurface surface(client.Width(), client.Height());
        // Showing the dialog may already have asked for markers, so only the paint into the
        // surface is counted.
        dialog.asked.clear();
        dialog.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.Dc().GetSafeHdc()));
        CLxControlInfoTip tip;
        ASSERT_TRUE(dialog.m_impl.m_infoTipsByWindow.Lookup(::GetDlgItem(dialog.GetSafeHwnd(), 6106), tip));
        ASSERT_EQ(1u, dialog.asked.size()) << c.answer;
        EXPECT_EQ(surface.Dc().GetSafeHdc(), dialog.asked[0].dc) << c.answer;
        EXPECT_EQ(tip.markerRect, dialog.asked[0].marker) << c.answer;
        // The remaining points are taken from this centre, so they follow the marker wherever the
        // layout puts it.
        const CPoint centre = tip.markerRect.CenterPoint();
        EXPECT_EQ(c.beside, surface.Color(centre.x - 4, centre.y)) << c.answer;
        EXPECT_EQ(c.onStem, surface.Color(centre.x, centre.y + 2)) << c.answer;
        EXPECT_EQ(c.corner, surface.Color(tip.markerRect.left, tip.markerRect.top)) << c.answer;
        dialog.DestroyWindow();
    }
}
