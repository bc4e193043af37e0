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
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <functional>

namespace {

const CSize kEditedSize(16, 15);
constexpr COLORREF kEditGround = RGB(0, 128, 128);
constexpr COLORREF kPaletteRed = RGB(255, 0, 0);
constexpr int kEditedImage = 1;

// A 32-bit opaque image of one colour.
HBITMAP PlainEditImage(COLORREF color)
{
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIB32(kEditedSize, &bits);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; i < kEditedSize.cx * kEditedSize.cy; ++i)
        pixels[i] = 0xFF000000 | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    return bitmap;
}

void ClickInEditor(CWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    ClickScreenPoint(client);
}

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
    const CSize cell = area.GetCellSize();
    return CPoint(1 + x * cell.cx + cell.cx / 2, 1 + y * cell.cy + cell.cy / 2);
}

CLxImageEditDlg& EditorOf(HWND window)
{
    return *static_cast<CLxImageEditDlg*>(CWnd::FromHandlePermanent(window));
}

// Clicks the colour bar's cell of the colour; FALSE when the bar has none.
BOOL ClickColorCell(CLxImageEditDlg& editor, COLORREF color)
{
    CLxColorBar& bar = editor.GetColorBar();
    for (int i = 0; i < bar.GetCount(); ++i) {
        auto* cell = DYNAMIC_DOWNCAST(CLxToolBarColorButton, bar.GetButton(i));
        if (cell == nullptr || cell->IsWideRow() || cell->color != color)
            continue;
        ClickInEditor(bar, cell->GetRect().CenterPoint());
        return TRUE;
    }
    return FALSE;
}

class ImageEditDlgTest : public CustomizeTest {
protected:
    void SetUp() override
    {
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
        path.Format(L"%slx-image-edit-%lu.bmp", folder, ::GetCurrentProcessId());
        ASSERT_TRUE(userImages.Save(path));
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
        CLxToolbarButton button(ID_CT_ABOUT, -1, L"About");
        button.m_showImage = TRUE;
        button.m_userImage = TRUE;
        button.m_userImageIndex = kEditedImage;
        CButtonAppearanceDlg dialog(&button, &userImages, nullptr, frame);
        BOOL editorShown = FALSE;
        DialogAction act(L"Button Appearance", [&](HWND window) {
            CWnd& appearance = *CWnd::FromHandlePermanent(window);
            EXPECT_TRUE(appearance.GetDlgItem(IDC_LX_EDIT_IMAGE)->IsWindowEnabled());
            DialogAction editorAct(L"Edit Button Image", [&](HWND editor) {
                editorShown = TRUE;
                action(EditorOf(editor));
            });
            ClickEditorControl(appearance, IDC_LX_EDIT_IMAGE);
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
        EXPECT_TRUE(userImages.PrepareDrawImage(state));
        userImages.Draw(&surface->Dc(), 0, 0, kEditedImage);
        userImages.EndDrawImage(state);
        return surface;
    }

    CLxToolBarImages userImages;
    CString path;
};

} // namespace

TEST_F(ImageEditDlgTest, EditThroughTheSheet_PaintsWithThePickedColourAndOkStoresTheImage)
{
    ASSERT_NE(nullptr, OpenSheet());
    COLORREF chosen = 0;
    int toolAfterClick = -1;
    INT_PTR paletteResult = 0;
    ASSERT_TRUE(EditFromAppearanceDialog([&](CLxImageEditDlg& editor) {
        EXPECT_EQ(32, editor.GetBitsPerPixel());
        CImagePaintArea& area = editor.GetPaintArea();
        EXPECT_TRUE(ClickColorCell(editor, kPaletteRed));
        chosen = area.GetColor();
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
        dialog.SendMessage(WM_COMMAND, ID_LX_TOOL_PICK_COLOR);
        CImagePaintArea& area = dialog.GetPaintArea();
        ClickInEditor(area, EditorCellCentre(area, 2, 2));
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
            if (::lstrcmpiW(className, L"Static") != 0 || text.IsEmpty())
                continue;
            CClientDC dc(child);
            CFont* old = dc.SelectObject(child->GetFont());
            EXPECT_LE(dc.GetTextExtent(text).cx, rect.Width()) << CStringA(text).GetString() << " fits";
            dc.SelectObject(old);
        }
        EXPECT_GE(seen.size(), 8u);
        // The palette shows its nine commands three to a row, the paint area is square and shows every pixel.
        CLxImageEditorPaletteBar& bar = dialog.GetPaletteBar();
        EXPECT_EQ(bar.GetButton(0)->GetRect().top, bar.GetButton(2)->GetRect().top);
        EXPECT_LT(bar.GetButton(2)->GetRect().top, bar.GetButton(3)->GetRect().top);
        CRect area;
        dialog.GetPaintArea().GetClientRect(area);
        EXPECT_EQ(area.Width(), area.Height());
        const CSize cell = dialog.GetPaintArea().GetCellSize();
        EXPECT_GE(cell.cx, 4);
        EXPECT_LE(cell.cx * kEditedSize.cx + 2, area.Width());
        EXPECT_EQ(kEditedSize, dialog.GetPreviewRect().Size());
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
