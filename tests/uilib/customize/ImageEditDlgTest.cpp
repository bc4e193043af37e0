// The button image editor: opened from the button appearance dialog's "Edit..." by real clicks, a colour taken
// from its colour bar, a tool chosen on its palette bar and pixels painted by real input; OK writes the image
// back into the user images, Cancel leaves them alone; its layout and its picture.
#include "CustomizeFixture.h"

#include "tests/TestSurface.h"
#include "uilib/customize/ButtonAppearanceDlg.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ImageEditDlg.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <functional>

namespace {

// The image is one pixel wider than it is high, 16 by 15, so a swap of width and height changes
// the result. It holds 240 pixels, the total behind the colour counts below.
const CSize kEditedSize(16, 15);
constexpr COLORREF kEditGround = RGB(0, 128, 128);
constexpr COLORREF kPaletteRed = RGB(255, 0, 0);
// Zero-based, so this is the second of the two images that SetUp stores.
constexpr int kEditedImage = 1;

// A 32-bit opaque image of one colour.
HBITMAP PlainEditImage(COLORREF color)
{
    // The pixels are written straight into the DIB's memory. A COLORREF keeps red in its lowest
    // byte, while a 32-bit DIB pixel keeps blue there, so the channels are put together again with
    // an alpha of 255: RGB(0, 128, 128), which is 0x00808000, becomes 0xFF008080. The order of the
    // rows doesn't matter with a single colour. The caller owns the bitmap.
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIB32(kEditedSize, &bits);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < kEditedSize.cx * kEditedSize.cy; ++i)
        pixels[i] = 0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    return bitmap;
}

// The point arrives by value, so the conversion to screen coordinates leaves the caller's copy
// alone. The click is aimed at a place on the screen, so the window has to be visible and
// uncovered there.
void ClickInEditor(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    ClickScreenPoint(client);
}

// Clicks the middle of a child control. A missing control records a fatal failure, but that leaves
// just this helper: the caller runs on. The assertion is also why the function returns void.
void ClickEditorControl(CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(nullptr, control);
    CRect rect;
    control->GetClientRect(rect);
    ClickInEditor(*control, rect.CenterPoint());
}

// The centre of an image pixel's cell in the paint area's client coordinates.
CPoint EditorCellCentre(CImagePaintArea& area, int x, int y)
{
    // The leading 1 steps over the paint area's one-pixel border. With cells of 10 by 10, image
    // pixel (3, 4) gives (1 + 30 + 5, 1 + 40 + 5) = (36, 46).
    const CSize cell = area.GetCellSize();
    return CPoint(1 + x * cell.cx + cell.cx / 2, 1 + y * cell.cy + cell.cy / 2);
}

// The handle must belong to a living editor dialog. The permanent map yields the C++ object made
// by the test or the appearance dialog, not a temporary wrapper, and the cast itself checks
// nothing.
CLxImageEditDlg& EditorOf(HWND window)
{
    return *static_cast<CLxImageEditDlg*>(CWnd::FromHandlePermanent(window));
}

// Clicks the colour bar's cell of the colour; FALSE when the bar has none.
BOOL ClickColorCell(CLxImageEditDlg& editor, COLORREF color)
{
    CLxColorBar& bar = editor.GetColorBar();
    for (int i = 0; i < bar.GetCount(); ++i) {
        // The bar also holds buttons that are not single colour cells. Those and the wide rows are
        // passed over, so the click lands on a plain cell whose colour matches exactly.
        auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i));
        if (cell == nullptr || cell->IsWideRow() || cell->color != color)
            continue;
        ClickInEditor(bar, cell->GetRect().CenterPoint());
        return TRUE;
    }
    return FALSE;
}

constexpr COLORREF kPasteSkipped = RGB(192, 192, 192);

// A colour of its own for each pixel of a pattern; every seventh pixel is the light grey that paste leaves out.
COLORREF PatternColor(int x, int y)
{
    // The grey pixels shift from row to row: columns 3 and 10 in row 0, columns 1 and 8 in row 1.
    // A paste that is off by a row or a column therefore puts its gaps in the wrong places.
    if ((x + 2 * y) % 7 == 3)
        return kPasteSkipped;
    // Red depends on x alone and green on y alone, so no two of these colours are equal, and no x
    // gives a red of 192, so none equals the skipped grey. The largest pattern, 21 by 19, reaches
    // red 240, green 192 and blue 60. Widths above 22 would push red past 255.
    return RGB(20 + x * 11, 30 + y * 9, 250 - (x + y) * 5);
}

// A bitmap of the screen's format holding the pattern (the caller owns it).
HBITMAP PatternBitmap(CSize size)
{
    // The bitmap is made for the screen's DC because a fresh memory DC holds a monochrome bitmap,
    // and one compatible with that would lose the colours.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            ::SetPixel(dc, x, y, PatternColor(x, y));
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

// Every pixel of the bitmap, row by row; empty without one.
std::vector<COLORREF> BitmapPixels(HBITMAP bitmap, CSize* size = nullptr)
{
    // On a null or unreadable bitmap the result is empty and the caller's size stays untouched.
    // The bitmap must not be selected into another DC at the time, since GDI allows a bitmap in
    // one DC only.
    std::vector<COLORREF> pixels;
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return pixels;
    if (size != nullptr)
        *size = CSize(info.bmWidth, info.bmHeight);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = 0; x < info.bmWidth; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return pixels;
}

// Puts the bitmap on the clipboard (which then owns it), or only empties it for null.
BOOL SetClipboardBitmap(HWND owner, HBITMAP bitmap)
{
    if (!::OpenClipboard(owner))
        return FALSE;
    // Emptying comes first because it makes the opening window the clipboard's owner and drops the
    // old formats. The clipboard is closed whether or not this works, as no other window can open
    // it until then.
    BOOL done = ::EmptyClipboard();
    if (done && bitmap != nullptr)
        done = ::SetClipboardData(CF_BITMAP, bitmap) != nullptr;
    ::CloseClipboard();
    return done;
}

// Clicks the palette bar's button of the command by real input; FALSE when the bar has none.
BOOL ClickPaletteCommand(CLxImageEditDlg& editor, UINT command)
{
    CLxImageEditorPaletteBar& bar = editor.GetPaletteBar();
    // A negative index means that the bar has no such command. After the click the queue is
    // pumped, so that the command has been carried out before the caller looks at its effect.
    const int index = bar.CommandToIndex(command);
    if (index < 0)
        return FALSE;
    ClickInEditor(bar, bar.GetButton(index)->GetRect().CenterPoint());
    PumpCustomize(30);
    return TRUE;
}

// Whether the palette's button is enabled after an idle update, as the dialog's modal loop runs it.
BOOL PaletteCommandEnabled(CLxImageEditDlg& editor, UINT command)
{
    // MFC's modal loop sends this message when its queue runs dry, and dialogs refresh their
    // command states on it. Sending it directly makes the state current now, without waiting for a
    // quiet moment. A command without a button counts as disabled.
    editor.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    CLxImageEditorPaletteBar& bar = editor.GetPaletteBar();
    const int index = bar.CommandToIndex(command);
    return index >= 0 && !(bar.GetButton(index)->m_nStyle & kButtonDisabled);
}

class ImageEditDlgTest : public CustomizeTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, as the tests need its frame. A fatal failure in here
        // makes the framework skip the test body, so the bodies can rely on two loaded images.
        CustomizeTest::SetUp();
        userImages.SetImageSize(kEditedSize);
        for (int i = 0; i < 2; ++i) {
            CBitmap image;
            image.Attach(PlainEditImage(kEditGround));
            userImages.AddImage(static_cast<HBITMAP>(image.GetSafeHandle()), TRUE);
        }
        // User images come from their file, which edited images are written back into.
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's file.
        path.Format(L"%slx-image-edit-%lu.bmp", folder, ::GetCurrentProcessId());
        ASSERT_TRUE(userImages.Save(path));
        // The list is emptied before loading, so that the count of two below proves the images
        // came from the file and were not left over from the adding above.
        userImages.Clear();
        ASSERT_TRUE(userImages.LoadFromFile(path));
        ASSERT_EQ(2, userImages.GetCount());
    }
    void TearDown() override
    {
        CustomizeTest::TearDown();
        ::DeleteFileW(path);
    }

    // Runs the appearance dialog on a button showing user image 1, clicks "Edit..." and runs the action on the
    // editor, then cancels the appearance dialog; FALSE when the editor did not show.
    BOOL EditFromAppearanceDialog(const std::function<void(CLxImageEditDlg&)>& action)
    {
        // Two modal loops are nested here: the appearance dialog runs in DoModal below, and its
        // action opens the editor, which runs a loop of its own. The given action has to close the
        // editor, otherwise neither loop ends. Cancelling the appearance dialog afterwards does
        // not take back an image that the editor's OK has stored.
        CLxToolbarButton button(ID_CT_ABOUT, -1, L"About");
        button.m_showImage = TRUE;
        button.m_userImage = TRUE;
        button.m_userImageIndex = kEditedImage;
        CButtonAppearanceDlg dialog(&button, &userImages, nullptr, frame);
        BOOL editorShown = FALSE;
        DialogAction act(L"Button Appearance", [&](HWND window) {
            CWnd& appearance = *CWnd::FromHandlePermanent(window);
            EXPECT_TRUE(appearance.GetDlgItem(IDC_LX_EDIT_IMAGE)->IsWindowEnabled());
            // The watcher for the editor is created before the click, so it is already waiting
            // when the editor's window appears.
            DialogAction editorAct(L"Edit Button Image", [&](HWND editor) {
                editorShown = TRUE;
                action(EditorOf(editor));
            });
            ClickEditorControl(appearance, IDC_LX_EDIT_IMAGE);
            // Pumps until the editor's action has run, but gives up after 40 rounds. An editor
            // that never opens then ends in a FALSE result and not in a hang.
            for (int i = 0; i < 40 && !editorAct.WasRun(); ++i)
                PumpCustomize(50);
            ClickEditorControl(appearance, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        return editorShown;
    }

    // User image 1 drawn on white.
    std::unique_ptr<TestSurface> EditedImage()
    {
        auto surface = std::make_unique<TestSurface>(kEditedSize.cx, kEditedSize.cy);
        ImageDrawState state;
        // Drawing from the image list has to stand between the prepare and end calls, which share
        // this state.
        EXPECT_TRUE(userImages.PrepareDrawImage(state));
        userImages.Draw(&surface->Dc(), 0, 0, kEditedImage);
        userImages.EndDrawImage(state);
        return surface;
    }

    // Runs the editor modally on the bitmap with the action; the editor's result.
    INT_PTR RunEditor(HBITMAP bitmap, const std::function<void(CLxImageEditDlg&)>& action)
    {
        // DoModal blocks, so the watcher must exist before it, and the action must end the dialog
        // itself. The locals that an action captures by reference stay alive throughout. After OK
        // the caller can read the edited picture from the same bitmap handle.
        CLxImageEditDlg editor(bitmap, frame);
        DialogAction act(L"Edit Button Image", [&](HWND window) { action(EditorOf(window)); });
        const INT_PTR result = editor.DoModal();
        EXPECT_TRUE(act.WasRun());
        return result;
    }

    CLxToolBarImages userImages;
    CString path;
};

} // namespace

TEST_F(ImageEditDlgTest, EditThroughTheSheet_PaintsWithThePickedColourAndOkStoresTheImage)
{
    ASSERT_NE(nullptr, OpenSheet());
    // The values are gathered while the dialog is open and compared after it has closed. The
    // colour and the tool start at values that the later checks reject, so they can't pass unless
    // the action has set them.
    COLORREF chosen = 0;
    int toolAfterClick = -1;
    INT_PTR paletteResult = 0;
    ASSERT_TRUE(EditFromAppearanceDialog([&](CLxImageEditDlg& editor) {
        EXPECT_EQ(32, editor.GetBitsPerPixel());
        CImagePaintArea& area = editor.GetPaintArea();
        EXPECT_TRUE(ClickColorCell(editor, kPaletteRed));
        chosen = area.GetColor();
        // No tool has been chosen yet, so this click paints one pixel with the editor's initial
        // pencil.
        ClickInEditor(area, EditorCellCentre(area, 3, 4));
        // The rectangle tool from the palette bar, then a drag from pixel (8, 2) to pixel (12, 6).
        CLxImageEditorPaletteBar& bar = editor.GetPaletteBar();
        const int index = bar.CommandToIndex(ID_LX_TOOL_RECTANGLE);
        paletteResult = index;
        if (index >= 0)
            ClickInEditor(bar, bar.GetButton(index)->GetRect().CenterPoint());
        toolAfterClick = area.GetTool();
        CPoint from = EditorCellCentre(area, 8, 2);
        CPoint to = EditorCellCentre(area, 12, 6);
        area.ClientToScreen(&from);
        area.ClientToScreen(&to);
        EXPECT_TRUE(DragThroughScreenPoints({from, CPoint(from.x + 5, from.y + 5), to}));
        ClickEditorControl(editor, IDOK);
    }));
    EXPECT_EQ(kPaletteRed, chosen);
    EXPECT_GE(paletteResult, 0);
    EXPECT_EQ(CImagePaintArea::Rectangle, toolAfterClick);
    ASSERT_EQ(2, userImages.GetCount());
    auto image = EditedImage();
    EXPECT_EQ(kPaletteRed, image->Color(3, 4));
    for (const CPoint& p : {CPoint(8, 2), CPoint(12, 2), CPoint(8, 6), CPoint(12, 6), CPoint(10, 2), CPoint(8, 4)})
        EXPECT_EQ(kPaletteRed, image->Color(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(kEditGround, image->Color(10, 4)) << "the rectangle is an outline";
    EXPECT_EQ(kEditGround, image->Color(0, 0));
    const CRect all(CPoint(0, 0), kEditedSize);
    // The rectangle from (8, 2) to (12, 6) is 5 by 5 with its far edges included. Its outline has
    // 25 - 9 = 16 pixels, and the pencil's pixel at (3, 4) lies outside it, which makes 17 red and
    // leaves 240 - 17 = 223 in the ground colour.
    EXPECT_EQ(1 + 16, image->CountColor(all, kPaletteRed));
    EXPECT_EQ(all.Width() * all.Height() - 17, image->CountColor(all, kEditGround));
}

TEST_F(ImageEditDlgTest, Cancel_LeavesTheUserImageAsItWas)
{
    ASSERT_TRUE(EditFromAppearanceDialog([](CLxImageEditDlg& editor) {
        CImagePaintArea& area = editor.GetPaintArea();
        ClickInEditor(area, EditorCellCentre(area, 5, 5));
        ClickEditorControl(editor, IDCANCEL);
    }));
    const CRect all(CPoint(0, 0), kEditedSize);
    // All 240 pixels must still have the ground colour, so the pixel painted before Cancel has not
    // reached the user images.
    EXPECT_EQ(all.Width() * all.Height(), EditedImage()->CountColor(all, kEditGround));
}

TEST_F(ImageEditDlgTest, ColourPicker_TakesTheImagesColourIntoTheBarAndReturnsToThePencil)
{
    CBitmap bitmap;
    bitmap.Attach(PlainEditImage(kEditGround));
    CLxImageEditDlg editor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), frame);
    COLORREF barColor = 0;
    int tool = -1;
    DialogAction act(L"Edit Button Image", [&](HWND window) {
        CLxImageEditDlg& dialog = EditorOf(window);
        // The command is sent to the dialog directly, so this test doesn't depend on where the
        // palette puts its button.
        dialog.SendMessage(WM_COMMAND, ID_LX_TOOL_PICK_COLOR);
        CImagePaintArea& area = dialog.GetPaintArea();
        ClickInEditor(area, EditorCellCentre(area, 2, 2));
        // Both values have to be read before Cancel, while the colour bar and the paint area still
        // have their windows.
        barColor = dialog.GetColorBar().GetColor();
        tool = area.GetTool();
        ClickEditorControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, editor.DoModal());
    EXPECT_EQ(kEditGround, barColor);
    EXPECT_EQ(CImagePaintArea::Pencil, tool);
}

TEST_F(ImageEditDlgTest, Dialog_LaysOutItsPartsInsideWithoutOverlap)
{
    CBitmap bitmap;
    bitmap.Attach(PlainEditImage(kEditGround));
    CLxImageEditDlg editor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), frame);
    DialogAction act(L"Edit Button Image", [&](HWND window) {
        CLxImageEditDlg& dialog = EditorOf(window);
        const auto seen = VisibleChildrenInsideApart(dialog);
        for (const auto& [child, rect] : seen) {
            wchar_t className[16] = {};
            ::GetClassNameW(child->GetSafeHwnd(), className, 15);
            CString text;
            child->GetWindowText(text);
            // Only labels with a text are measured. Static controls without one have nothing that
            // could be cut off.
            if (::lstrcmpiW(className, L"Static") != 0 || text.IsEmpty())
                continue;
            CClientDC dc(child);
            // A new DC starts with the system font, so the label's own font is selected before
            // measuring, and the old one goes back before the DC is released.
            CFont* old = dc.SelectObject(child->GetFont());
            EXPECT_LE(dc.GetTextExtent(text).cx, rect.Width()) << CStringA(text).GetString() << " fits";
            dc.SelectObject(old);
        }
        EXPECT_GE(seen.size(), 8u);
        // The palette shows its nine commands three to a row, the paint area is square and shows every pixel.
        CLxImageEditorPaletteBar& bar = dialog.GetPaletteBar();
        EXPECT_EQ(0x0030u, bar.GetBarStyle() & 0x0030) << "tooltips and fly-by prompts";
        EXPECT_EQ(0u, bar.GetBarStyle() & (0x0F00 | 0x00400000)) << "no borders, no gripper";
        // Buttons 0 and 2 share a top edge and button 3 lies lower, which together show that the
        // row breaks after the third button.
        EXPECT_EQ(bar.GetButton(0)->GetRect().top, bar.GetButton(2)->GetRect().top);
        EXPECT_LT(bar.GetButton(2)->GetRect().top, bar.GetButton(3)->GetRect().top);
        CRect area;
        dialog.GetPaintArea().GetClientRect(area);
        EXPECT_EQ(area.Width(), area.Height());
        const CSize cell = dialog.GetPaintArea().GetCellSize();
        EXPECT_GE(cell.cx, 4);
        // The 2 stands for the one-pixel border on both sides. With cells of 10 the 16 columns
        // would need 162 pixels.
        EXPECT_LE(cell.cx * kEditedSize.cx + 2, area.Width());
        EXPECT_EQ(kEditedSize, dialog.GetPreviewRect().Size());
        // Painting is forced to finish here, child windows included, because the capture below
        // copies what the window shows at that moment.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpCustomize(30);
        CRect client;
        dialog.GetClientRect(client);
        TestSurface surface(client.Width(), client.Height());
        surface.CopyFromWindow(dialog.GetSafeHwnd());
        const CRect preview = dialog.GetPreviewRect();
        EXPECT_EQ(kEditGround, surface.Color(preview.left + 3, preview.top + 3)) << "the preview shows the image";
        EXPECT_TRUE(surface.SavePng("image_editor"));
        ClickEditorControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, editor.DoModal());
    EXPECT_TRUE(act.WasRun());
}

TEST_F(ImageEditDlgTest, StyledDialog_PaintsWithItsOwnPaintArea)
{
    // Declared before the editor, so it is in place when the dialog is built and is destroyed
    // after it.
    StyledBuiltInDialogs styled;
    CBitmap bitmap;
    bitmap.Attach(PlainEditImage(kEditGround));
    CLxImageEditDlg editor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), frame);
    DialogAction act(L"Edit Button Image", [&](HWND window) {
        CLxImageEditDlg& dialog = EditorOf(window);
        CImagePaintArea& area = dialog.GetPaintArea();
        EXPECT_NE(nullptr, area.GetSafeHwnd()) << "the dialog's own paint area is bound";
        EXPECT_GT(area.GetCellSize().cx, 0) << "the paint area took the bitmap";
        ClickEditorControl(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, editor.DoModal());
    EXPECT_TRUE(act.WasRun());
}

TEST_F(ImageEditDlgTest, CopyButton_PutsTheImageOnTheClipboardPixelForPixel)
{
    // The clipboard is emptied first, otherwise a bitmap left there by another program would
    // enable Paste too early.
    ASSERT_TRUE(SetClipboardBitmap(frame->GetSafeHwnd(), nullptr));
    CBitmap bitmap;
    bitmap.Attach(PatternBitmap(kEditedSize));
    const std::vector<COLORREF> image = BitmapPixels(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
    // Each flag starts as the opposite of what is expected, so an action that never ran fails both
    // checks.
    BOOL pasteBefore = TRUE;
    BOOL pasteAfter = FALSE;
    RunEditor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), [&](CLxImageEditDlg& editor) {
        PumpCustomize(30);
        pasteBefore = PaletteCommandEnabled(editor, ID_LX_TOOL_PASTE);
        EXPECT_TRUE(PaletteCommandEnabled(editor, ID_LX_TOOL_COPY));
        EXPECT_TRUE(ClickPaletteCommand(editor, ID_LX_TOOL_COPY));
        pasteAfter = PaletteCommandEnabled(editor, ID_LX_TOOL_PASTE);
        ClickEditorControl(editor, IDCANCEL);
    });
    EXPECT_FALSE(pasteBefore) << "Paste waits for a bitmap on the clipboard";
    EXPECT_TRUE(pasteAfter);
    EXPECT_TRUE(CustomizeApp().m_messages.empty());
    ASSERT_TRUE(::OpenClipboard(frame->GetSafeHwnd()));
    CSize copiedSize;
    // The handle still belongs to the clipboard. Its pixels are therefore read before closing, and
    // the bitmap is not deleted here.
    const std::vector<COLORREF> copied = BitmapPixels(static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)), &copiedSize);
    ::CloseClipboard();
    EXPECT_EQ(kEditedSize, copiedSize);
    ASSERT_EQ(image.size(), copied.size());
    int differences = 0;
    for (size_t i = 0; i < image.size(); ++i)
        differences += image[i] != copied[i];
    EXPECT_EQ(0, differences);
    EXPECT_EQ(image, copied);
}

TEST_F(ImageEditDlgTest, PasteButton_DrawsTheClipboardsBitmapIntoTheImage)
{
    struct Case {
        const char* name;
        CSize pasted;
        CPoint at; // where the pasted bitmap's top-left pixel lands
    };
    // The smaller bitmap is centred with whole-number division: (16 - 8) / 2 = 4 across and (15 -
    // 6) / 2 = 4 down, the half pixel dropped. The larger one exceeds the image in both directions
    // and is cut off at the right and the bottom.
    const Case cases[] = {
        {"smaller: centred on the button face", CSize(8, 6), CPoint(4, 4)},
        {"larger: its top-left part", CSize(21, 19), CPoint(0, 0)},
        {"same size", kEditedSize, CPoint(0, 0)},
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    for (const Case& c : cases) {
        // Each round makes a new bitmap, because the clipboard takes over the one it is given.
        ASSERT_TRUE(SetClipboardBitmap(frame->GetSafeHwnd(), PatternBitmap(c.pasted))) << c.name;
        CBitmap bitmap;
        bitmap.Attach(PlainEditImage(kEditGround));
        COLORREF cell = 0;
        CPoint probe(c.at.x + 1, c.at.y + 1);
        const INT_PTR result = RunEditor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), [&](CLxImageEditDlg& editor) {
            PumpCustomize(30);
            EXPECT_TRUE(PaletteCommandEnabled(editor, ID_LX_TOOL_PASTE)) << c.name;
            EXPECT_TRUE(ClickPaletteCommand(editor, ID_LX_TOOL_PASTE)) << c.name;
            CImagePaintArea& area = editor.GetPaintArea();
            CClientDC dc(&area);
            cell = dc.GetPixel(EditorCellCentre(area, probe.x, probe.y));
            ClickEditorControl(editor, IDOK);
        });
        EXPECT_EQ(IDOK, result) << c.name;
        EXPECT_TRUE(CustomizeApp().m_messages.empty()) << c.name;
        const std::vector<COLORREF> pixels = BitmapPixels(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        ASSERT_EQ(static_cast<size_t>(kEditedSize.cx * kEditedSize.cy), pixels.size());
        int wrong = 0;
        for (int y = 0; y < kEditedSize.cy; ++y) {
            for (int x = 0; x < kEditedSize.cx; ++x) {
                const int px = x - c.at.x;
                const int py = y - c.at.y;
                // Translates the image pixel into the pasted bitmap. For the 8 by 6 case, image
                // column 4 is pasted column 0 and image column 12 would be column 8, just outside.
                // Pixels outside, like the skipped grey ones, are expected in the button face
                // colour.
                const BOOL inside = px >= 0 && py >= 0 && px < c.pasted.cx && py < c.pasted.cy;
                COLORREF expected = face;
                if (inside && PatternColor(px, py) != kPasteSkipped)
                    expected = PatternColor(px, py);
                // The counter rises for each wrong pixel, but only the first three are reported
                // one by one, so a paste that goes wrong altogether doesn't flood the log.
                if (pixels[y * kEditedSize.cx + x] != expected && ++wrong <= 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y;
            }
        }
        EXPECT_EQ(0, wrong) << c.name;
        EXPECT_EQ(PatternColor(1, 1), cell) << c.name << ": the grid shows the pasted pixel";
    }
    // Leaves the clipboard empty, so the last pattern doesn't reach later tests.
    SetClipboardBitmap(frame->GetSafeHwnd(), nullptr);
}

TEST_F(ImageEditDlgTest, PaletteBar_TakesTheHighColourStripOnlyWhereItSuits)
{
    // The pencil's eraser is drawn only in the high-colour strip.
    constexpr COLORREF kEraser = RGB(230, 120, 140);
    struct Case {
        BOOL hiColor;
        BOOL highContrast;
        int eraserPixels;
    };
    const Case cases[] = {{TRUE, FALSE, 3}, {FALSE, FALSE, 0}, {TRUE, TRUE, 0}};
    // These flags are global to the process. They are put back at the end, and the checks in
    // between don't end the test early, so later tests find them unchanged.
    const BOOL savedHiColor = g_globalUiData.useHiColorImages;
    const BOOL savedContrast = g_globalUiData.isHighContrastWhite;
    for (const Case& c : cases) {
        g_globalUiData.useHiColorImages = c.hiColor;
        g_globalUiData.isHighContrastWhite = c.highContrast;
        CBitmap bitmap;
        bitmap.Attach(PlainEditImage(kEditGround));
        // Starts at -1 because two of the cases expect 0, which an action that never ran would
        // otherwise satisfy.
        int eraser = -1;
        int pencilInk = 0;
        RunEditor(static_cast<HBITMAP>(bitmap.GetSafeHandle()), [&](CLxImageEditDlg& editor) {
            CLxImageEditorPaletteBar& bar = editor.GetPaletteBar();
            bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            PumpCustomize(30);
            CRect client;
            bar.GetClientRect(client);
            TestSurface surface(client.Width(), client.Height());
            surface.CopyFromWindow(bar.GetSafeHwnd());
            const CRect pencil = bar.GetButton(bar.CommandToIndex(ID_LX_TOOL_PENCIL))->GetRect();
            eraser = surface.CountColor(pencil, kEraser);
            pencilInk = surface.CountColor(pencil, RGB(0, 0, 0));
            if (c.hiColor && !c.highContrast) {
                EXPECT_TRUE(surface.SavePng("image_editor_tools"));
            }
            ClickEditorControl(editor, IDCANCEL);
        });
        EXPECT_EQ(c.eraserPixels, eraser) << c.hiColor << c.highContrast;
        EXPECT_GE(pencilInk, 2) << "the pencil's point is drawn either way";
    }
    g_globalUiData.useHiColorImages = savedHiColor;
    g_globalUiData.isHighContrastWhite = savedContrast;
}
