// CLxImageEditDlg: the button image editor: paint area, tools, colours, preview, clipboard copy and paste.
#include "framework/Pch.h"
#include "uilib/customize/ImageEditDlg.h"

#include "framework/DataExchange.h"
#include "framework/OleDragDrop.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// The colour key for drawing button images: pixels of exactly this grey are skipped in the preview
// and on paste, and the background shows through.
constexpr COLORREF kEditorTransparent = RGB(192, 192, 192);
constexpr int kEditorPaletteColumns = 3;

// The paint area's tool for a tool command.
int EditorToolOfCommand(UINT id)
{
    switch (id) {
    case ID_LX_TOOL_FILL: return CImagePaintArea::Fill;
    case ID_LX_TOOL_PICK_COLOR: return CImagePaintArea::ColorPicker;
    case ID_LX_TOOL_LINE: return CImagePaintArea::Line;
    case ID_LX_TOOL_RECTANGLE: return CImagePaintArea::Rectangle;
    case ID_LX_TOOL_ELLIPSE: return CImagePaintArea::Ellipse;
    default: return CImagePaintArea::Pencil;
    }
}

// The PNG strip suits screens of 16 bits or more without a high-contrast scheme.
BOOL EditorUsesHiColorTools()
{
    return g_globalUiData.useHiColorImages && g_globalUiData.bitsPerPixel >= 16 &&
           !g_globalUiData.isHighContrastBlack && !g_globalUiData.isHighContrastWhite;
}

// Gives a child's rectangle in the parent's client coordinates, or an empty one at the origin when
// the child is missing. In OnInitDialog a missing frame thus puts frameLeft at 0 or less, and the
// paint area is not widened.
CRect EditorChildRect(CWnd* parent, int id)
{
    CRect rect;
    CWnd* child = parent->GetDlgItem(id);
    if (child == nullptr)
        return rect;
    child->GetWindowRect(rect);
    parent->ScreenToClient(rect);
    return rect;
}

} // namespace

// The paint area and this dialog work on the same bitmap. Tool and colour commands are passed to
// the paint area, which changes pixels and invalidates the preview; Clear and Paste change the
// bitmap here and then repaint both through ImageChanged. The colour bar is created with the id of
// its placeholder, so its choices arrive as that command.
BEGIN_MESSAGE_MAP(CLxImageEditDlg, CLxDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(IDC_LX_PALETTE_COLORS, OnColorChanged)
    ON_COMMAND_RANGE(ID_LX_TOOL_FILL, ID_LX_TOOL_ELLIPSE, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LX_TOOL_FILL, ID_LX_TOOL_ELLIPSE, OnUpdateTool)
    ON_COMMAND(ID_LX_TOOL_COPY, OnCopy)
    ON_UPDATE_COMMAND_UI(ID_LX_TOOL_COPY, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_LX_TOOL_PASTE, OnPaste)
    ON_UPDATE_COMMAND_UI(ID_LX_TOOL_PASTE, OnUpdatePaste)
    ON_COMMAND(ID_LX_TOOL_CLEAR, OnClear)
    ON_UPDATE_COMMAND_UI(ID_LX_TOOL_CLEAR, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CLxImageEditDlg::CLxImageEditDlg(HBITMAP bitmap, CWnd* parent, int bitsPerPixel)
    : CLxDialog(IDD_LX_IMAGE_EDIT, parent), m_bitmap(bitmap), m_bitsPerPixel(bitsPerPixel)
{
    // For a null or unreadable bitmap the size stays 0 by 0 and a depth of -1 stays -1, which
    // CreateColorBar then treats like 8 bits or fewer.
    BITMAP info = {};
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(info), &info) != 0) {
        m_size = CSize(info.bmWidth, info.bmHeight);
        if (m_bitsPerPixel == -1)
            m_bitsPerPixel = info.bmBitsPixel;
    }
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, TRUE);
}

// Bound by the first exchange, before the dialog's look takes the controls it finds unbound.
void CLxImageEditDlg::DoDataExchange(CDataExchange* exchange)
{
    CLxDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_PAINT_AREA, m_paintArea);
}

BOOL CLxImageEditDlg::OnInitDialog()
{
    CLxDialog::OnInitDialog();
    CWnd* parent = GetParent();
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CreatePaletteBar();
    CreateColorBar();

    // A paint area taller than wide becomes square when that leaves room before both frames.
    CRect area = EditorChildRect(this, IDC_LX_PAINT_AREA);
    const int frameLeft =
        std::min(EditorChildRect(this, IDC_LX_PALETTE_COLORS).left, EditorChildRect(this, IDC_LX_PALETTE_TOOLS).left);
    // An area 100 wide and 120 high at left 10 grows to 120 wide if both frames start at 140 or
    // further right, since 10 + 120 + 10 = 140.
    if (area.Width() < area.Height() && area.left + area.Height() + 10 <= frameLeft) {
        area.right = area.left + area.Height();
        m_paintArea.MoveWindow(area);
    }
    m_paintArea.SetOwnerDialog(this);
    // SetBitmap derives the cell size from the current client area, so it has to come after the
    // move above.
    m_paintArea.SetBitmap(m_bitmap);

    const CRect frame = EditorChildRect(this, IDC_LX_PREVIEW_FRAME);
    // Centres the image at its real size. A 16 by 15 image in a 40 by 40 frame is placed 12 pixels
    // in from the left and 12 from the top, as 25 / 2 rounds down.
    m_previewImage = CRect(
        CPoint(frame.left + (frame.Width() - m_size.cx) / 2, frame.top + (frame.Height() - m_size.cy) / 2), m_size);
    m_previewFrame = m_previewImage;
    m_previewFrame.InflateRect(4, 4);
    // The paint area invalidates this rectangle on its parent after a change, so it is in the
    // dialog's client coordinates.
    m_paintArea.SetPreviewRect(m_previewImage);
    // The area's own message map handles the mouse, so the Tab key passes over it.
    m_paintArea.ModifyStyle(WS_TABSTOP, 0);
    return TRUE;
}

// The placeholder control in the dialog template marks the place of the tool bar. It is hidden,
// the bar is laid over its rectangle, and both then get their height from the wrapped buttons.
void CLxImageEditDlg::CreatePaletteBar()
{
    CWnd* frame = GetDlgItem(IDC_LX_PALETTE_TOOLS);
    if (frame == nullptr)
        return;
    frame->ShowWindow(SW_HIDE);
    CRect rect;
    frame->GetClientRect(rect);
    frame->MapWindowPoints(this, rect);
    rect.DeflateRect(1, 1);
    m_paletteBar.SetUseLargeImages(FALSE);
    if (!m_paletteBar.CreateBar(this, 0x50402808, 0xE800))
        return;
    m_paletteBar.TakeVisualStyleFromParent(this);
    m_paletteBar.ModifyStyle(0, 0x8000);
    // The dialog is no frame, so it is made the owner and commands are sent to the owner; that
    // brings the tool commands to this dialog's message map.
    m_paletteBar.SetOwner(this);
    m_paletteBar.RouteCommandsToOwner();
    m_paletteBar.LoadToolBar(IDR_LX_IMAGE_EDIT_TOOLS, 0, 0, TRUE, 0, 0,
                             EditorUsesHiColorTools() ? IDB_LX_IMAGE_EDIT_TOOLS_HC : 0);
    // Tooltips and fly-by prompts on; no gripper and no borders.
    m_paletteBar.SetBarStyle((m_paletteBar.GetBarStyle() | 0x0030) & ~(0x0F00 | 0x00400000));
    m_paletteBar.SetBorders(10, 5, 10, 5);
    // Wraps at the width of three buttons: with buttons 23 wide, at 69. The huge height leaves the
    // number of rows open, so the height can be asked for only after this call.
    m_paletteBar.WrapButtons(m_paletteBar.GetButtonSize().cx * kEditorPaletteColumns, 32767);
    const int height = m_paletteBar.CalcDynamicSize(FALSE).cy;
    // The 10 makes up for the top and bottom borders of 5 set above. Buttons 66 high give a bar of
    // 76, and the hidden placeholder is set to 86.
    rect.bottom = rect.top + height + 10;
    m_paletteBar.SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    m_paletteBar.AdjustLocations();
    CRect frameRect = EditorChildRect(this, IDC_LX_PALETTE_TOOLS);
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width(), height + 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxImageEditDlg::CreateColorBar()
{
    CWnd* frame = GetDlgItem(IDC_LX_PALETTE_COLORS);
    if (frame == nullptr)
        return;
    frame->ShowWindow(SW_HIDE);
    CRect rect = EditorChildRect(this, IDC_LX_PALETTE_COLORS);
    rect.DeflateRect(1, 1);
    int columns = 5;
    // Up to 8 bits the bar offers a short fixed choice: from 20 palette entries, 0 to 7 and 12 to
    // 19 remain, 16 colours in four columns. Deeper images get the full list and a button for
    // other colours.
    if (m_bitsPerPixel <= 8) {
        // The system's default palette less its four extra entries 8 to 11.
        CArray<COLORREF, COLORREF> all;
        CLxColorBar::InitColorsFromPalette(nullptr, all);
        for (int i = 0; i < all.GetSize() && m_colorBar.colors.GetSize() < 16; ++i) {
            if (i < 8 || i > 11)
                m_colorBar.colors.Add(all[i]);
        }
        columns = 4;
    } else {
        CLxColorBar::InitColorsFromPalette(nullptr, m_colorBar.colors);
        m_colorBar.SetOtherButton(L"Other", TRUE, TRUE);
        m_colorBar.SetHorzMargin(1);
        m_colorBar.SetVertMargin(1);
    }
    m_colorBar.SetUsableInCustomizeMode(TRUE);
    m_colorBar.columns = columns;
    // Reusing the placeholder's id makes the bar's command reach OnColorChanged.
    m_colorBar.CreateControl(this, rect, IDC_LX_PALETTE_COLORS, columns);
    m_colorBar.TakeVisualStyleFromParent(this);
    m_colorBar.SetColor(RGB(0, 0, 0));
}

// The paint area calls this when its colour picker is released over a pixel. Going back to the
// pencil lets the next press paint with the picked colour.
void CLxImageEditDlg::OnPickColor(COLORREF color)
{
    // The bar has no window if its placeholder was missing.
    if (m_colorBar.GetSafeHwnd() != nullptr)
        m_colorBar.SetColor(color);
    m_paintArea.SetColor(color);
    m_paintArea.SetTool(CImagePaintArea::Pencil);
}

// For changes made to the bitmap outside the paint area. UpdateWindow can paint before it returns,
// and painting selects the bitmap into a DC, so callers must have let go of it first.
void CLxImageEditDlg::ImageChanged()
{
    InvalidateRect(m_previewFrame, FALSE);
    m_paintArea.Invalidate(FALSE);
    UpdateWindow();
}

void CLxImageEditDlg::OnPaint()
{
    CPaintDC dc(this);
    const BOOL styled = IsVisualManagerStyle();
    // The background fills the frame first, as pixels in the transparent grey are left out when
    // the image is drawn over it.
    dc.FillRect(m_previewFrame, styled ? &g_globalUiData.brBarFace : &g_globalUiData.brBtnFace);
    if (m_bitmap != nullptr) {
        BitmapDC image(m_bitmap, dc.GetSafeHdc());
        DrawTransparentBitmap(dc.GetSafeHdc(), m_previewImage.left, m_previewImage.top, m_size.cx, m_size.cy,
                              image.Dc(), 0, 0, kEditorTransparent);
    }
    dc.Draw3dRect(m_previewFrame, styled ? g_globalUiData.barHighlightColor : ::GetSysColor(COLOR_BTNHIGHLIGHT),
                  styled ? g_globalUiData.barShadowColor : ::GetSysColor(COLOR_BTNSHADOW));
    const COLORREF line = styled && CLxVisualManager::HasInstance()
                              ? CLxVisualManager::GetInstance()->GetSeparatorColor()
                              : ::GetSysColor(COLOR_BTNSHADOW);
    // The line round a bar lies one pixel outside its window, so the dialog draws it; a bar that
    // was not created is skipped.
    for (CWnd* bar : {static_cast<CWnd*>(&m_paletteBar), static_cast<CWnd*>(&m_colorBar)}) {
        if (bar->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        bar->GetWindowRect(rect);
        ScreenToClient(rect);
        rect.InflateRect(1, 1);
        dc.Draw3dRect(rect, line, line);
    }
}

// The modal loop sends this message when idle, and the tool bar refreshes its checked and enabled
// buttons here. Returning 0 ends the idle round until new messages arrive.
LRESULT CLxImageEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_paletteBar.GetSafeHwnd() != nullptr)
        m_paletteBar.UpdateCommandUI(reinterpret_cast<CFrameWnd*>(this), TRUE);
    return 0;
}

void CLxImageEditDlg::OnColorChanged()
{
    m_paintArea.SetColor(m_colorBar.GetColor());
}

void CLxImageEditDlg::OnTool(UINT id)
{
    m_paintArea.SetTool(EditorToolOfCommand(id));
}

void CLxImageEditDlg::OnUpdateTool(CCmdUI* state)
{
    state->SetCheck(m_paintArea.GetTool() == EditorToolOfCommand(state->m_nID));
}

void CLxImageEditDlg::OnUpdateAlwaysEnabled(CCmdUI* state)
{
    state->Enable(TRUE);
}

void CLxImageEditDlg::OnUpdatePaste(CCmdUI* state)
{
    // Windows also reports CF_BITMAP when the clipboard holds just a device-independent bitmap,
    // because it converts between the two.
    state->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

void CLxImageEditDlg::OnClear()
{
    if (m_bitmap == nullptr)
        return;
    {
        // The block ends the selection of the bitmap before ImageChanged repaints, since GDI lets
        // a bitmap be selected into one memory DC at a time.
        BitmapDC image(m_bitmap);
        image.Cdc().FillSolidRect(CRect(CPoint(0, 0), m_size), ::GetSysColor(COLOR_BTNFACE));
    }
    ImageChanged();
}

// Puts a copy on the clipboard, because the clipboard takes ownership of the handle it is given
// and the edited bitmap belongs to the caller.
void CLxImageEditDlg::OnCopy()
{
    if (m_bitmap == nullptr)
        return;
    try {
        CClientDC windowDc(this);
        CBitmap copy;
        BOOL done = FALSE;
        if (copy.Attach(::CreateCompatibleBitmap(windowDc.GetSafeHdc(), m_size.cx, m_size.cy))) {
            {
                // Both bitmaps leave their DCs at the end of this block; the clipboard must not be
                // given a bitmap that is still selected.
                BitmapDC source(m_bitmap, windowDc.GetSafeHdc());
                BitmapDC target(copy, windowDc.GetSafeHdc());
                ::BitBlt(target.Dc(), 0, 0, m_size.cx, m_size.cy, source.Dc(), 0, 0, SRCCOPY);
            }
            if (::OpenClipboard(GetSafeHwnd())) {
                // The clipboard owns the copy once it took it.
                if (::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, copy) != nullptr) {
                    // Without this the destructor of copy would delete a bitmap the clipboard now
                    // owns. On failure the handle stays attached and is deleted there.
                    copy.Detach();
                    done = TRUE;
                }
                ::CloseClipboard();
            }
        }
        // Shown for a failed bitmap, a clipboard that another window holds open, or a refused
        // handle alike.
        if (!done)
            AfxMessageBox(IDS_LX_COPY_IMAGE_FAILED, MB_OK);
    } catch (...) {
        // Creating the window DC can throw; the exception ends here and does not leave the message
        // handler.
        AfxMessageBox(IDS_LX_INTERNAL_ERROR, MB_OK);
    }
}

// Replaces the whole image with the clipboard's bitmap. The old pixels are overwritten only once
// the pasted bitmap has been fetched and measured, so a failed paste leaves the image unchanged.
void CLxImageEditDlg::OnPaste()
{
    if (m_bitmap == nullptr)
        return;
    IDataObject* clipboard = nullptr;
    COleDataObject data;
    if (SUCCEEDED(::OleGetClipboard(&clipboard)) && clipboard != nullptr)
        data.Attach(clipboard, TRUE);
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    if (data.GetIDataObject() == nullptr || !data.GetData(CF_BITMAP, &medium, &format) || medium.hBitmap == nullptr) {
        AfxMessageBox(IDS_LX_PASTE_IMAGE_FAILED, MB_OK);
        return;
    }
    BITMAP info = {};
    {
        BitmapDC pasted(medium.hBitmap);
        if (!pasted.Ok() || ::GetObjectW(medium.hBitmap, sizeof(info), &info) == 0) {
            ::ReleaseStgMedium(&medium);
            AfxMessageBox(IDS_LX_PASTE_IMAGE_FAILED, MB_OK);
            return;
        }
        BitmapDC image(m_bitmap);
        // Fills the area around a smaller image, and also shows wherever the pasted pixels have
        // the transparent grey.
        image.Cdc().FillRect(CRect(CPoint(0, 0), m_size), &g_globalUiData.brBtnFace);
        // A smaller image is centred on the button face; a larger one keeps its top-left part.
        const int x = std::max<int>(0, (m_size.cx - info.bmWidth) / 2);
        // For a target 16 wide, an image 10 wide starts at (16 - 10) / 2 = 3. One 32 wide would
        // start at -8, which becomes 0, and 16 of its columns are copied.
        const int y = std::max<int>(0, (m_size.cy - info.bmHeight) / 2);
        DrawTransparentBitmap(image.Dc(), x, y, std::min<int>(m_size.cx, info.bmWidth),
                              std::min<int>(m_size.cy, info.bmHeight), pasted.Dc(), 0, 0, kEditorTransparent);
    }
    ::ReleaseStgMedium(&medium);
    // By now the block above has taken the bitmap out of its DC, so the repaint can select it.
    ImageChanged();
}
