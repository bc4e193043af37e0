// The button appearance dialog: opened from a toolbar button's customisation menu by real input, its choices
// of image, text and user image applied to the button and drawn by the bar, Cancel changing nothing, the text's
// shortcut part, refused OKs, new images through the sheet's editor, its image grid and its layout.
#include "CustomizeFixture.h"

#include "tests/TestSurface.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/customize/ButtonAppearanceDlg.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include <functional>

namespace {

// The position of a colour is also the index of its image in userImages, because SetUp adds the
// images in this order. Tests find an image by counting pixels of exactly its colour, so the three
// must differ from each other, from the black frame and from what the bar itself draws.
constexpr COLORREF kUserColors[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
const CSize kImageSize(16, 15);
constexpr COLORREF kPaintedColor = RGB(255, 0, 255);

// A 32-bit image of the colour (alpha 255) with a black one-pixel frame (the same either way up).
HBITMAP FramedImage(COLORREF color)
{
    // CreateDIB32 sets bits to the bitmap's pixel memory. At 32 bits a pixel the rows need no
    // padding, so pixel (x, y) is simply at y * cx + x.
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIB32(kImageSize, &bits);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < kImageSize.cy; ++y) {
        for (int x = 0; x < kImageSize.cx; ++x) {
            const BOOL frame = x == 0 || y == 0 || x == kImageSize.cx - 1 || y == kImageSize.cy - 1;
            const COLORREF c = frame ? RGB(0, 0, 0) : color;
            // A COLORREF holds blue in its high byte and red in its low one, while a DIB pixel is
            // 0xAARRGGBB, so the channels are put together one by one: RGB(200, 0, 0) is
            // 0x000000C8 and becomes 0xFFC80000.
            pixels[y * kImageSize.cx + x] = 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    // The caller owns the bitmap; the tests attach it to a CBitmap, which deletes it.
    return bitmap;
}

// Chooses "&Button Appearance..." in the open context menu by its access key, typed by real input.
void CALLBACK ChooseAppearanceItem(HWND, UINT, UINT_PTR id, DWORD)
{
    // #32768 is the window class of the system's menus.
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    // While no menu is visible the timer is left running, so the next tick tries again. Once one
    // is found the timer is killed before the keys go out, so they are typed only once.
    if (menu == nullptr || !::IsWindowVisible(menu))
        return;
    ::KillTimer(nullptr, id);
    INPUT keys[] = {KeyInput('B', FALSE), KeyInput('B', TRUE)};
    ::SendInput(2, keys, sizeof(INPUT));
}

CButtonAppearanceDlg& DialogOf(HWND window)
{
    // FromHandlePermanent gives only an object already attached to the handle, not a temporary
    // wrapper. The cast is unchecked, so the window must be that of a CButtonAppearanceDlg.
    return *static_cast<CButtonAppearanceDlg*>(CWnd::FromHandlePermanent(window));
}

void Click(CWnd& dialog, int id)
{
    // The message is sent, not posted, so the dialog's handler for the click has finished when
    // this returns and the next line of an action can read its effect.
    dialog.GetDlgItem(id)->SendMessage(BM_CLICK);
}

// Clicks the grid's button showing the image, through the grid's window procedure.
void ClickGridImage(CButtonAppearanceDlg& dialog, int image)
{
    CButtonsList& grid = dialog.GetImageList();
    // The button is looked up by the image it shows, so callers need not know how the grid orders
    // its buttons.
    for (int i = 0; i < grid.GetCount(); ++i) {
        if (grid.GetButton(i)->GetImage() != image)
            continue;
        const CPoint point = grid.GetButtonRect(grid.GetButton(i)).CenterPoint();
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        // One click is enough, and the button is not looked at again after the grid has handled
        // it.
        return;
    }
    // This failure does not end the action: the caller goes on to click OK or Cancel, and DoModal
    // can still return.
    ADD_FAILURE() << "no grid button for image " << image;
}

// A sheet whose image editor paints one pixel at the top-left corner and ends with OK.
class PaintingSheet : public CLxToolbarCustomize {
public:
    explicit PaintingSheet(CFrameWnd* frame) : CLxToolbarCustomize(frame, TRUE, TextLabels) {}
    // Stands in for the interactive editor, so nobody has to draw. It changes the bitmap in place
    // and notes the depth it was given for the test to check.
    BOOL EditImage(CWnd*, HBITMAP bitmap, int bitsPerPixel) override
    {
        depth = bitsPerPixel;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // A bitmap can be selected into only one DC at a time, so the old object is put back
        // before returning; otherwise the caller could not select the bitmap for its own drawing.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap);
        dc.SetPixel(0, 0, kPaintedColor);
        ::SelectObject(dc.GetSafeHdc(), old);
        return TRUE;
    }
    int depth = 0;
};

// Gives each test three known user images and makes them the toolbars' shared collection for its
// duration. RunFromContextMenu goes the user's whole way through mouse, menu and dialog, while
// RunDialog opens the dialog directly on a button that need not be on a bar.
class ButtonAppearanceTest : public CustomizeTest {
protected:
    void SetUp() override
    {
        CustomizeTest::SetUp();
        userImages.SetImageSize(kImageSize);
        for (COLORREF color : kUserColors) {
            // The CBitmap deletes the DIB at the end of each pass, so the handle is valid only
            // during the AddImage call.
            CBitmap image;
            image.Attach(FramedImage(color));
            userImages.AddImage(static_cast<HBITMAP>(image.GetSafeHandle()), TRUE);
        }
        ASSERT_EQ(3, userImages.GetCount());
        // UserImages is static and shared by all toolbars, so the previous pointer is kept and
        // TearDown puts it back.
        savedImages = CLxToolBar::UserImages;
        CLxToolBar::UserImages = &userImages;
    }
    void TearDown() override
    {
        // The base class tears down while UserImages still points to userImages. The member itself
        // is destroyed only after TearDown, so the static pointer is replaced before its target
        // goes.
        CustomizeTest::TearDown();
        CLxToolBar::UserImages = savedImages;
    }

    // Right-clicks the frame toolbar's button by real input, chooses "&Button Appearance..." and runs the action
    // on the dialog; FALSE when the dialog did not show.
    BOOL RunFromContextMenu(int index, const std::function<void(CButtonAppearanceDlg&)>& action)
    {
        // Must exist before the input is sent, as the dialog appears inside the pumping below and
        // its action has to be waiting by then. Capturing by reference is enough because act ends
        // with this function.
        DialogAction act(L"Button Appearance", [&action](HWND window) { action(DialogOf(window)); });
        CLxToolBar& bar = frame->toolBar;
        // GetRect is in the bar's client coordinates, but mouse input needs screen coordinates.
        CPoint point = bar.GetButton(index)->GetRect().CenterPoint();
        bar.ClientToScreen(&point);
        // An open menu runs its own message loop and keeps this function from going on. A timer
        // without a window is still dispatched to its callback by that loop, which is how the
        // access key gets typed while the menu is up.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, ChooseAppearanceItem);
        INPUT clicks[] = {ScreenMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, point),
                          ScreenMouseInput(MOUSEEVENTF_RIGHTDOWN), ScreenMouseInput(MOUSEEVENTF_RIGHTUP)};
        ::SendInput(3, clicks, sizeof(INPUT));
        // Waits for at most 60 rounds of 50 ms, about three seconds, and stops as soon as the
        // action has run.
        for (int i = 0; i < 60 && !act.WasRun(); ++i)
            PumpCustomize(50);
        ::KillTimer(nullptr, timer);
        // Lets messages left over from the closing dialog be handled before the caller looks at
        // the button or the bar.
        PumpCustomize(50);
        return act.WasRun();
    }

    // Runs the dialog modally on the button, the action given the dialog; the dialog's result.
    INT_PTR RunDialog(CLxToolbarButton& button, const std::function<void(CButtonAppearanceDlg&)>& action,
                      CLxToolBarImages* images)
    {
        CButtonAppearanceDlg dialog(&button, images, nullptr, frame);
        // Set up before DoModal, which does not return until the action has closed the dialog.
        // Each action must therefore end with a click that does so.
        DialogAction act(L"Button Appearance", [&action](HWND window) { action(DialogOf(window)); });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(act.WasRun());
        return result;
    }

    // What the frame's toolbar shows now.
    std::unique_ptr<TestSurface> BarPicture()
    {
        CLxToolBar& bar = frame->toolBar;
        // RDW_UPDATENOW makes the bar paint before the call returns, so the copy below does not
        // catch an older picture.
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpCustomize(30);
        CRect client;
        bar.GetClientRect(client);
        auto surface = std::make_unique<TestSurface>(client.Width(), client.Height());
        surface->CopyFromWindow(bar.GetSafeHwnd());
        return surface;
    }

    CLxToolBarImages userImages;
    CLxToolBarImages* savedImages = nullptr;
};

} // namespace

TEST_F(ButtonAppearanceTest, ChoicesFromTheButtonsMenu_AreAppliedAndDrawnByTheBar)
{
    struct Case {
        const char* name;
        int displayRadio;
        // The index to click in the grid, or -1 to leave the image choice as it is.
        int userImage;
        BOOL showImage;
        BOOL showText;
        // The index in kUserColors of the only colour that may appear on the button, or -1 for
        // none.
        int shownColor;
    };
    // The cases run on the same button and build on each other: "text only" starts with user image
    // 2 still set by the case before, so it shows that an existing image is hidden.
    const Case cases[] = {
        {"user image only", IDC_LX_IMAGE_ONLY, 1, TRUE, FALSE, 1},
        {"user image and text", IDC_LX_IMAGE_AND_TEXT, 2, TRUE, TRUE, 2},
        {"text only", IDC_LX_TEXT_ONLY, -1, FALSE, TRUE, -1},
    };
    ASSERT_NE(nullptr, OpenSheet());
    constexpr int kOpenButton = 1;
    for (const Case& c : cases) {
        BOOL textEnabled = FALSE;
        ASSERT_TRUE(RunFromContextMenu(kOpenButton, [&](CButtonAppearanceDlg& dialog) {
            if (c.userImage >= 0) {
                Click(dialog, IDC_LX_USER_IMAGE);
                ClickGridImage(dialog, c.userImage);
            }
            Click(dialog, c.displayRadio);
            // Read after the display choice, which decides whether the text can be edited, and
            // before OK, which closes the dialog.
            textEnabled = dialog.GetDlgItem(IDC_LX_APPEARANCE_TEXT)->IsWindowEnabled();
            Click(dialog, IDOK);
        })) << c.name;
        EXPECT_EQ(c.showText, textEnabled) << c.name;
        CLxToolbarButton* button = frame->toolBar.GetButton(kOpenButton);
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(c.showImage, button->m_showImage) << c.name;
        EXPECT_EQ(c.showText, button->m_showText) << c.name;
        if (c.userImage >= 0) {
            EXPECT_TRUE(button->m_userImage) << c.name;
            EXPECT_EQ(c.userImage, button->GetImage()) << c.name;
        }
        const auto picture = BarPicture();
        CRect rect = button->GetRect();
        for (int i = 0; i < 3; ++i) {
            // The count must be exact. An image shown at its own size has 14 x 13 = 182 coloured
            // pixels inside its frame, so a scaled, clipped or blended one fails, as does any
            // pixel of the other two colours.
            const int count = picture->CountColor(rect, kUserColors[i]);
            // The image's inside, within its black frame.
            const int expected = i == c.shownColor ? (kImageSize.cx - 2) * (kImageSize.cy - 2) : 0;
            EXPECT_EQ(expected, count) << c.name << " colour " << i;
        }
        // "Open" is written in the button's text colour right of the image (or alone).
        const COLORREF textColor = ::GetSysColor(COLOR_BTNTEXT);
        // Inside the selection frame, right of the image's own black frame.
        CRect textArea = rect;
        // The frames have to stay out of the area because the button text colour is often black
        // too, and their pixels would be counted as text.
        textArea.DeflateRect(3, 3);
        if (c.showImage)
            textArea.left = rect.left + kImageSize.cx + 6;
        // Glyph pixels vary with font and smoothing, so a low threshold is used here instead of an
        // exact count.
        EXPECT_EQ(c.showText, picture->CountColor(textArea, textColor) > 10) << c.name;
        // The width must exceed 16 for the image alone, 20 for the text alone and 36 for both.
        EXPECT_GT(rect.Width(), (c.showImage ? kImageSize.cx : 0) + (c.showText ? 20 : 0)) << c.name;
    }
}

TEST_F(ButtonAppearanceTest, Cancel_ChangesNeitherTheButtonNorTheBarsDrawing)
{
    ASSERT_NE(nullptr, OpenSheet());
    // A first run that changes nothing leaves the button selected, as the second run does.
    ASSERT_TRUE(RunFromContextMenu(0, [](CButtonAppearanceDlg& dialog) { Click(dialog, IDCANCEL); }));
    CLxToolbarButton* button = frame->toolBar.GetButton(0);
    const int image = button->GetImage();
    // Taken after the first run, so that both pictures show the button selected and any difference
    // comes from the cancelled choices.
    const auto before = BarPicture();
    // Touches the image source, the image, the display mode and the text, so a choice applied
    // before OK would show up below.
    ASSERT_TRUE(RunFromContextMenu(0, [](CButtonAppearanceDlg& dialog) {
        Click(dialog, IDC_LX_USER_IMAGE);
        ClickGridImage(dialog, 2);
        Click(dialog, IDC_LX_IMAGE_AND_TEXT);
        dialog.SetDlgItemText(IDC_LX_APPEARANCE_TEXT, L"Changed");
        Click(dialog, IDCANCEL);
    }));
    button = frame->toolBar.GetButton(0);
    EXPECT_FALSE(button->m_userImage);
    EXPECT_EQ(image, button->GetImage());
    EXPECT_TRUE(button->m_showImage);
    EXPECT_FALSE(button->m_showText);
    EXPECT_EQ(0, BarPicture()->CountDifferences(*before));
}

TEST_F(ButtonAppearanceTest, TextKeepsItsShortcutPartAndEmptyChoicesAreRefused)
{
    // The part after the tab is the shortcut. The dialog must not offer it for editing, yet must
    // keep it when the text changes.
    CLxToolbarButton button(ID_CT_NEW, 0, L"&New\tCtrl+N");
    button.m_showText = TRUE;
    CString shown;
    std::vector<std::wstring> refusals;
    EXPECT_EQ(IDOK, RunDialog(
                        button,
                        [&](CButtonAppearanceDlg& dialog) {
                            dialog.GetDlgItemText(IDC_LX_APPEARANCE_TEXT, shown);
                            // Text only with an empty text: the first OK is refused and the dialog
                            // stays open for the next steps.
                            Click(dialog, IDC_LX_TEXT_ONLY);
                            dialog.SetDlgItemText(IDC_LX_APPEARANCE_TEXT, L"");
                            Click(dialog, IDOK);
                            // Now there is a text and the user images are chosen, but none is
                            // selected in the grid, so the second OK is refused for the image.
                            Click(dialog, IDC_LX_IMAGE_AND_TEXT);
                            Click(dialog, IDC_LX_USER_IMAGE);
                            dialog.SetDlgItemText(IDC_LX_APPEARANCE_TEXT, L"Fresh");
                            Click(dialog, IDOK);
                            // Copied while the dialog is still open, so it holds just the messages
                            // of the two refused OKs, in order.
                            refusals = CustomizeApp().m_messages;
                            ClickGridImage(dialog, 0);
                            Click(dialog, IDOK);
                        },
                        &userImages));
    EXPECT_STREQ(L"&New", shown);
    EXPECT_EQ((std::vector<std::wstring>{L"You should enter a text!", L"You should select an image!"}), refusals);
    // The new text replaces only what stood before the tab.
    EXPECT_STREQ(L"Fresh\tCtrl+N", button.m_strText);
    EXPECT_TRUE(button.m_userImage);
    EXPECT_EQ(0, button.GetImage());
    EXPECT_TRUE(button.m_showImage && button.m_showText);
}

TEST_F(ButtonAppearanceTest, ACommandWithoutDefaultImageStartsWithTheUserImages)
{
    struct Case {
        const char* name;
        CLxToolBarImages* images;
        BOOL locked;
        BOOL defaultEnabled, userChecked, gridEnabled, newEnabled;
    };
    const Case cases[] = {
        {"user images", &userImages, FALSE, FALSE, TRUE, TRUE, TRUE},
        {"no user images", nullptr, FALSE, FALSE, TRUE, FALSE, FALSE},
        {"locked", &userImages, TRUE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        // Image -1 means the command has no default image, which is why the default choice is
        // disabled in all three cases.
        CLxToolbarButton button(ID_CT_ABOUT, -1, L"About", FALSE, c.locked);
        button.m_showImage = TRUE;
        // seen starts as a copy of the expected values, so it proves something only if the action
        // overwrites them; RunDialog's own check that the action ran covers that.
        Case seen = c;
        RunDialog(
            button,
            [&seen](CButtonAppearanceDlg& dialog) {
                seen.defaultEnabled = dialog.GetDlgItem(IDC_LX_DEFAULT_IMAGE)->IsWindowEnabled();
                seen.userChecked = dialog.IsDlgButtonChecked(IDC_LX_USER_IMAGE);
                seen.gridEnabled = dialog.GetDlgItem(IDC_LX_USER_IMAGES)->IsWindowEnabled();
                seen.newEnabled = dialog.GetDlgItem(IDC_LX_NEW_IMAGE)->IsWindowEnabled();
                Click(dialog, IDCANCEL);
            },
            c.images);
        EXPECT_EQ(c.defaultEnabled, seen.defaultEnabled) << c.name;
        EXPECT_EQ(c.userChecked, seen.userChecked) << c.name;
        EXPECT_EQ(c.gridEnabled, seen.gridEnabled) << c.name;
        EXPECT_EQ(c.newEnabled, seen.newEnabled) << c.name;
    }
}

TEST_F(ButtonAppearanceTest, NewImage_ComesFromTheSheetsEditorAndStaysAfterCancel)
{
    // Kept under its own type as well, since depth is not reachable through the sheet pointer.
    auto* painting = new PaintingSheet(frame);
    sheet = painting;
    ASSERT_TRUE(sheet->CreateModeless());
    CLxToolbarButton button(ID_CT_ABOUT, -1, L"About");
    // Neither -1, the value for no image, nor a valid index, so a value that was never read stands
    // out.
    int selected = -2;
    RunDialog(
        button,
        [&selected](CButtonAppearanceDlg& dialog) {
            Click(dialog, IDC_LX_NEW_IMAGE);
            // The editor returns at once, so the new image is already added and selected when the
            // click returns.
            selected = dialog.GetSelectedImage();
            Click(dialog, IDCANCEL);
        },
        &userImages);
    EXPECT_EQ(32, painting->depth);
    ASSERT_EQ(4, userImages.GetCount()) << "the new image stays in the collection";
    // SetUp added images 0 to 2, so the new one is at index 3.
    EXPECT_EQ(3, selected);
    EXPECT_EQ(-1, button.GetImage()) << "the button itself waits for OK";
    // Drawn on white: the painted pixel shows, the untouched button face is transparent.
    TestSurface surface(kImageSize.cx, kImageSize.cy);
    ImageDrawState state;
    // Draw has to stand between PrepareDrawImage and EndDrawImage, which share this state.
    ASSERT_TRUE(userImages.PrepareDrawImage(state));
    userImages.Draw(&surface.Dc(), 0, 0, 3);
    userImages.EndDrawImage(state);
    EXPECT_EQ(kPaintedColor, surface.Color(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), surface.Color(5, 5));
    // All 16 x 15 = 240 pixels but the painted one stay white, that is 239.
    EXPECT_EQ(kImageSize.cx * kImageSize.cy - 1,
              surface.CountColor(CRect(CPoint(0, 0), kImageSize), RGB(255, 255, 255)));
}

TEST_F(ButtonAppearanceTest, ImageGrid_ScrollsOnlyWhenItsRowsDoNotFit)
{
    struct Case {
        int images;
        BOOL scrolls;
    };
    // The smaller case has to come first: userImages is only ever filled up, from SetUp's 3 to 60,
    // and never emptied between cases.
    for (const Case& c : {Case{3, FALSE}, Case{60, TRUE}}) {
        while (userImages.GetCount() < c.images) {
            CBitmap image;
            image.Attach(FramedImage(RGB(90, 90, 90)));
            userImages.AddImage(static_cast<HBITMAP>(image.GetSafeHandle()));
        }
        CLxToolbarButton button(ID_CT_ABOUT, -1, L"About");
        BOOL scrollBar = FALSE;
        int offsetAfterEnd = -1;
        RunDialog(
            button,
            [&](CButtonAppearanceDlg& dialog) {
                CButtonsList& grid = dialog.GetImageList();
                // A missing scroll bar and a hidden one both count as not scrolling.
                scrollBar = grid.GetScrollBar() != nullptr && grid.GetScrollBar()->IsWindowVisible();
                grid.SetFocus();
                grid.SendMessage(WM_KEYDOWN, VK_HOME);
                grid.SendMessage(WM_KEYDOWN, VK_END);
                offsetAfterEnd = grid.GetScrollOffset();
                Click(dialog, IDCANCEL);
            },
            &userImages);
        EXPECT_EQ(c.scrolls, scrollBar) << c.images;
        // When all rows fit, End has nothing to scroll and the offset stays 0.
        EXPECT_EQ(c.scrolls, offsetAfterEnd > 0) << c.images << " images: End scrolls the last one into view";
    }
}

TEST_F(ButtonAppearanceTest, ImageGrid_BarWheelAndKeysMoveTheRowsToBothEndsAndNoFurther)
{
    while (userImages.GetCount() < 60) {
        CBitmap image;
        image.Attach(FramedImage(RGB(90, 90, 90)));
        userImages.AddImage(static_cast<HBITMAP>(image.GetSafeHandle()));
    }
    CLxToolbarButton button(ID_CT_ABOUT, -1, L"About");
    RunDialog(
        button,
        [&](CButtonAppearanceDlg& dialog) {
            CButtonsList& grid = dialog.GetImageList();
            ASSERT_NE(grid.GetScrollBar(), nullptr);
            CLxToolbarButton* first = grid.GetButton(0);
            CLxToolbarButton* last = grid.GetButton(grid.GetCount() - 1);
            // Taken before any scrolling, as the base from which each later position is worked
            // out.
            const CRect firstAtTop = grid.GetButtonRect(first);
            // Buttons in the first row share its top and give 0, so the first nonzero difference
            // is the height of one row, in pixels.
            int row = 0;
            for (int i = 1; i < grid.GetCount() && row == 0; i++)
                row = grid.GetButtonRect(grid.GetButton(i)).top - firstAtTop.top;
            ASSERT_GT(row, 0);
            CRect client;
            grid.GetClientRect(client);
            // The far end is the first whole row at which the last row shows inside the grid.
            const int overhang = grid.GetButtonRect(last).bottom - client.bottom;
            ASSERT_GT(overhang, 0);
            // Rounds the overhang up to whole rows: with rows of 20 and an overhang of 50, (50 +
            // 19) / 20 * 20 = 60.
            const int end = (overhang + row - 1) / row * row;
            // The order matters, since each offset follows from where the step before left the
            // grid. The wheel's distance is the signed high word of wParam, negative for down.
            // Steps past either end leave the offset at 0 or end. Tracking the thumb does not move
            // the rows, only releasing it does, and then to a whole row: with rows of 20, position
            // 29 gives 20.
            const struct {
                UINT message;
                WPARAM wParam;
                LPARAM lParam;
                int offset;
            } steps[] = {
                {WM_VSCROLL, SB_LINEDOWN, 0, row},
                {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0, 2 * row},
                // Half notches add up to a line.
                {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0, 2 * row},
                {WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0, row},
                {WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 0, 0},
                {WM_VSCROLL, SB_LINEUP, 0, 0},
                {WM_VSCROLL, SB_BOTTOM, 0, end},
                {WM_VSCROLL, SB_LINEDOWN, 0, end},
                {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0, end},
                {WM_VSCROLL, SB_TOP, 0, 0},
                {WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, row), 0, 0},
                {WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, row + row / 2 - 1), 0, row},
                {WM_VSCROLL, SB_LINEUP, 0, 0},
            };
            for (const auto& step : steps) {
                grid.SendMessage(step.message, step.wParam, step.lParam);
                EXPECT_EQ(step.offset, grid.GetScrollOffset()) << step.message << ", " << step.wParam;
                // The rows move up by exactly the offset, and the scroll bar counts in the same
                // pixels.
                EXPECT_EQ(firstAtTop.top - step.offset, grid.GetButtonRect(first).top);
                EXPECT_EQ(step.offset, grid.GetScrollBar()->GetScrollPos());
            }
            Click(dialog, IDCANCEL);
        },
        &userImages);
}

TEST_F(ButtonAppearanceTest, Dialog_LaysOutItsControlsInsideWithoutOverlap)
{
    CLxToolbarButton button(ID_CT_OPEN, 1, L"Open");
    RunDialog(
        button,
        [](CButtonAppearanceDlg& dialog) {
            const auto controls = VisibleChildrenInsideApart(dialog);
            for (const auto& [child, rect] : controls) {
                CString text;
                child->GetWindowText(text);
                wchar_t className[32] = {};
                ::GetClassNameW(child->GetSafeHwnd(), className, 31);
                // Only fixed labels must fit. The edit box can scroll its text, and the grid shows
                // images.
                if (text.IsEmpty() || ::lstrcmpiW(className, L"Edit") == 0 ||
                    child->GetDlgCtrlID() == IDC_LX_USER_IMAGES)
                    continue;
                CClientDC dc(child);
                // A new DC starts with the system font, so the control's own font is needed for a
                // true width. The old one goes back before the DC is released.
                CFont* old = dc.SelectObject(child->GetFont());
                // DT_CALCRECT draws nothing and only sets the rectangle to the size the text
                // needs.
                CRect need(0, 0, 2000, 100);
                dc.DrawText(text, need, DT_CALCRECT | DT_SINGLELINE);
                dc.SelectObject(old);
                const DWORD type = child->GetStyle() & BS_TYPEMASK;
                // The class is checked as well because the low style bits mean something else for
                // other window classes.
                const BOOL box = ::lstrcmpiW(className, L"Button") == 0 &&
                                 (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_OWNERDRAW);
                // Buttons with a mark lose its width plus a gap of 4: with a 15-pixel mark, a
                // 100-pixel control leaves 81 for the text.
                const int room = rect.Width() - (box ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
                EXPECT_LE(need.Width(), room) << CStringA(text).GetString() << " fits";
            }
            // Without a minimum count, the loop above would pass even if no controls had been
            // found.
            EXPECT_GE(controls.size(), 12u);
            const CRect preview = dialog.GetPreviewRect();
            EXPECT_EQ(16, preview.Width());
            CRect clientArea;
            dialog.GetClientRect(clientArea);
            TestSurface surface(clientArea.Width(), clientArea.Height());
            dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            PumpCustomize(30);
            surface.CopyFromWindow(dialog.GetSafeHwnd());
            EXPECT_TRUE(surface.SavePng("button_appearance"));
            Click(dialog, IDCANCEL);
        },
        &userImages);
}

TEST_F(ButtonAppearanceTest, NewMenuCommand_PutsANamedEmptyMenuAtTheSelectionAndOpensIt)
{
    ASSERT_NE(nullptr, OpenSheet());
    CLxToolBar& bar = frame->toolBar;
    constexpr int kAt = 1;
    // A click in customisation mode selects the button.
    CPoint point = bar.GetButton(kAt)->GetRect().CenterPoint();
    bar.ClientToScreen(&point);
    ClickScreenPoint(point);
    PumpCustomize(30);
    // The new menu goes in at the selected index, so the steps below rely on this.
    ASSERT_EQ(kAt, bar.GetSelectedIndex());
    const int count = bar.GetCount();
    // Remembered by pointer, so that its shift by one place can be told from its being replaced.
    CLxToolbarButton* before = bar.GetButton(kAt);

    struct Case {
        const char* name;
        BOOL ok;
        int added;
    };
    // The cancelled case comes first, while the bar is unchanged; both are measured against the
    // same starting count.
    const Case cases[] = {{"cancelled", FALSE, 0}, {"named", TRUE, 1}};
    for (const Case& c : cases) {
        BOOL textOnly = FALSE;
        // A placeholder that differs from the expected empty text, so the check fails if the
        // dialog never filled it in.
        CString offered = L"?";
        DialogAction act(L"Button Appearance", [&](HWND window) {
            CButtonAppearanceDlg& dialog = DialogOf(window);
            textOnly = dialog.IsDlgButtonChecked(IDC_LX_TEXT_ONLY);
            dialog.GetDlgItemText(IDC_LX_APPEARANCE_TEXT, offered);
            dialog.SetDlgItemText(IDC_LX_APPEARANCE_TEXT, L"Tools");
            Click(dialog, c.ok ? IDOK : IDCANCEL);
        });
        bar.SendMessage(WM_COMMAND, kCustomizeNewMenuCommand);
        PumpCustomize(50);
        EXPECT_TRUE(act.WasRun()) << c.name;
        EXPECT_TRUE(textOnly) << c.name;
        EXPECT_STREQ(L"", offered) << c.name;
        EXPECT_EQ(count + c.added, bar.GetCount()) << c.name;
        // After Cancel the old button is still at index 1; after OK it has moved to 2, and the new
        // menu has its place and the selection.
        EXPECT_EQ(before, bar.GetButton(kAt + c.added)) << c.name;
        EXPECT_EQ(kAt, bar.GetSelectedIndex()) << c.name;
    }
    auto* added = DYNAMIC_DOWNCAST(CLxToolbarMenuButton, bar.GetButton(kAt));
    ASSERT_NE(nullptr, added);
    // The button only opens a menu, so it has no command of its own.
    EXPECT_EQ(0u, added->m_nID);
    EXPECT_STREQ(L"Tools", added->m_strText);
    EXPECT_TRUE(added->m_showText);
    EXPECT_FALSE(added->m_showImage);
    EXPECT_TRUE(added->GetCommands().IsEmpty());
    // Its menu is open below it, ready for commands to be dropped in.
    CLxPopupMenu* popup = added->GetPopupMenu();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(popup->IsWindowVisible());
    CRect menuRect;
    popup->GetWindowRect(menuRect);
    CRect buttonRect = added->GetRect();
    // Brought to screen coordinates, which is what GetWindowRect gave for the menu.
    bar.ClientToScreen(buttonRect);
    // The menu may overlap the button's lower edge by up to two pixels, and its left edge may be
    // off by up to three.
    EXPECT_GE(menuRect.top, buttonRect.bottom - 2);
    EXPECT_NEAR(buttonRect.left, menuRect.left, 3);
    // The bar shows the new button's text.
    const auto picture = BarPicture();
    EXPECT_GT(picture->CountColor(added->GetRect(), ::GetSysColor(COLOR_BTNTEXT)), 10);
    added->OnCancelMode();
    PumpCustomize(30);
}
