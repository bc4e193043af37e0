// CButtonAppearanceDlg: image, text or both for one button, the image it shows and its text; new and edited
// user-defined images.
#include "framework/Pch.h"
#include "uilib/customize/ButtonAppearanceDlg.h"

#include "framework/DataExchange.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ImageEditDlg.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/dialogs/MessageBox.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

// The colour an edited image stands on; pixels left in it come out transparent in a 32-bit collection.
constexpr COLORREF kEditBackground = RGB(192, 192, 192);
// Side of the preview square before DPI scaling.
constexpr int kPreviewSize = 16;

// Every pixel becomes opaque, then (unless the colour is -1) every pixel of the colour fully transparent.
void MakeColorTransparent(HBITMAP bitmap, CSize size, COLORREF color)
{
    // GDI drawing does not maintain the alpha bytes, so they are all set to 255 before the
    // background colour is cleared. In the opposite order the cleared pixels would become opaque
    // again.
    const CRect all(CPoint(0, 0), size);
    SetBitmapRectAlpha(all, bitmap, 255);
    if (color != static_cast<COLORREF>(-1))
        ClearBitmapRectColor(all, bitmap, color);
}

void ShowInternalError()
{
    AfxMessageBox(IDS_LX_INTERNAL_ERROR, MB_OK);
}

} // namespace

BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CLxDialog)
    ON_BN_CLICKED(IDC_LX_IMAGE_ONLY, OnImageOnly)
    ON_BN_CLICKED(IDC_LX_TEXT_ONLY, OnTextOnly)
    ON_BN_CLICKED(IDC_LX_IMAGE_AND_TEXT, OnImageAndText)
    ON_BN_CLICKED(IDC_LX_USER_IMAGE, OnUserImage)
    ON_BN_CLICKED(IDC_LX_DEFAULT_IMAGE, OnDefaultImage)
    ON_BN_CLICKED(IDC_LX_USER_IMAGES, OnImageListChange)
    ON_BN_CLICKED(IDC_LX_NEW_IMAGE, OnNewImage)
    ON_BN_CLICKED(IDC_LX_EDIT_IMAGE, OnEditImage)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CLxToolbarButton* button, CLxToolBarImages* userImages,
                                           CLxToolBarImages* scaledImages, CWnd* parent, int firstImage, BOOL menuMode)
    : CLxDialog(IDD_LX_BUTTON_APPEARANCE, parent), m_button(button), m_images(userImages), m_scaledImages(scaledImages),
      m_firstImage(firstImage), m_menuMode(menuMode)
{
    // The pointer is kept and the button is changed only in OnOK, so the button must outlive the
    // dialog.
    ASSERT(button != nullptr);
    if (CLxUserToolsManager::Instance != nullptr)
        m_userTool = CLxUserToolsManager::Instance->FindTool(button->m_nID);
    m_defaultImage = GetCommandImage(button->m_nID, FALSE);
    CLxCommandManager* commands = GetCommandManager();
    // m_image is an index into the user images when m_userImage is set, otherwise the button's
    // ordinary image index. A button with neither a user tool nor a command image starts in
    // user-image mode, as there is no default to offer.
    if (button->m_userImage) {
        m_image = button->m_userImageIndex;
        m_userImage = TRUE;
    } else {
        m_image = button->m_imageIndex;
        m_userImage = m_userTool == nullptr && m_defaultImage < 0;
    }
    m_showImage = button->m_showImage;
    // For a menu item the command manager, not the button, knows whether the image is shown, so
    // its answer overrides the button's flag.
    if (menuMode && commands != nullptr && commands->IsMenuItemWithoutImage(button->m_nID))
        m_showImage = FALSE;
    // Menu items and text-label buttons always have text; OnInitDialog disables the image-only
    // choice for them.
    m_showText = menuMode || button->m_textLabel ? TRUE : button->m_showText;
    EnableVisualManagerMode(g_globalUiData.styledBuiltInDialogs, TRUE);
}

CButtonAppearanceDlg::~CButtonAppearanceDlg()
{
    DeleteOwnedButtons();
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* exchange)
{
    CLxDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_USER_IMAGES, m_list);
    DDX_Control(exchange, IDC_LX_DEFAULT_IMAGE, m_defaultRadio);
    DDX_Control(exchange, IDC_LX_USER_IMAGE, m_userRadio);
    DDX_Control(exchange, IDC_LX_NEW_IMAGE, m_newButton);
    DDX_Control(exchange, IDC_LX_EDIT_IMAGE, m_editButton);
    DDX_Control(exchange, IDC_LX_APPEARANCE_TEXT, m_textEdit);
    DDX_Text(exchange, IDC_LX_APPEARANCE_TEXT, m_text);
    DDX_Text(exchange, IDC_LX_APPEARANCE_DESCRIPTION, m_description);
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the list, radio and edit members
    // to their controls. The code below relies on that.
    CLxDialog::OnInitDialog();
    CWnd* parent = GetParent();
    if (parent != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // Without a user collection there is nothing to pick from. If the button has no image either,
    // text only is the one choice left.
    if (m_images == nullptr) {
        m_list.EnableWindow(FALSE);
        m_userRadio.EnableWindow(FALSE);
        if (m_image < 0) {
            GetDlgItem(IDC_LX_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_LX_IMAGE_AND_TEXT)->EnableWindow(FALSE);
        }
    } else {
        // The scaled copy is made from m_images with CopyTo, so an index means the same image in
        // both collections.
        const BOOL scaled = m_scaledImages != nullptr && m_scaledImages->GetCount() > 0;
        m_list.SetImages(scaled ? m_scaledImages : m_images);
        FillImageList();
        m_list.SelectImage(m_image);
    }
    // A locked button shows the default choice whatever m_userImage says, as its image cannot be
    // changed.
    const BOOL useDefault = !m_userImage || m_button->IsLocked();
    m_defaultRadio.SetCheck(useDefault ? BST_CHECKED : BST_UNCHECKED);
    m_userRadio.SetCheck(useDefault ? BST_UNCHECKED : BST_CHECKED);
    UINT display = IDC_LX_IMAGE_AND_TEXT;
    // A hidden image implies text, so the dialog does not start with both switched off.
    if (!m_showImage) {
        display = IDC_LX_TEXT_ONLY;
        m_showText = TRUE;
        m_list.EnableWindow(FALSE);
    } else if (!m_showText) {
        display = IDC_LX_IMAGE_ONLY;
    }
    CheckRadioButton(IDC_LX_IMAGE_ONLY, IDC_LX_IMAGE_AND_TEXT, display);
    m_text = m_button->m_strText;
    // "Open\tCtrl+O" is shown as "Open" while "Ctrl+O" waits in m_shortcut; OnOK joins them again.
    // The user edits the label only.
    const int tab = m_text.Find(L'\t');
    if (tab >= 0) {
        m_shortcut = m_text.Mid(tab + 1);
        m_text.Truncate(tab);
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetMessageString(m_button->m_nID, m_description);
    if (m_menuMode || m_button->m_textLabel)
        GetDlgItem(IDC_LX_IMAGE_ONLY)->EnableWindow(FALSE);
    CRect area;
    GetDlgItem(IDC_LX_DEFAULT_IMAGE_AREA)->GetWindowRect(area);
    ScreenToClient(area);
    const CSize shared = CLxToolBar::Images.GetImageSize();
    const int preview = g_globalUtils.ScaleByDPI(kPreviewSize);
    // The preview starts at the placeholder's corner and is capped at the preview size on each
    // axis. Without scaling, a 24 x 15 strip gives min(16, 24) = 16 by min(16, 15) = 15.
    m_preview = CRect(area.TopLeft(), CSize(std::min(preview, g_globalUtils.ScaleByDPI(shared.cx)),
                                            std::min(preview, g_globalUtils.ScaleByDPI(shared.cy))));
    UpdateControls();
    // The label and description were set after the first exchange, so they have to be sent to the
    // controls now.
    UpdateData(FALSE);
    return TRUE;
}

void CButtonAppearanceDlg::FillImageList()
{
    // The list must let go of its buttons before they are deleted, or it would hold dangling
    // pointers.
    m_list.RemoveButtons();
    DeleteOwnedButtons();
    // Images before m_firstImage are not offered: with a first image of 2 and a count of 5 the
    // list shows 2, 3 and 4. A null collection leaves the list empty.
    for (int image = m_firstImage; m_images != nullptr && image < m_images->GetCount(); ++image) {
        auto* button = new CLxToolbarButton;
        button->m_imageIndex = image;
        m_list.AddButton(button);
        // The dialog owns these buttons, and DeleteOwnedButtons frees them through this list.
        m_ownedButtons.AddTail(button);
    }
    m_list.RedrawWindow();
}

void CButtonAppearanceDlg::DeleteOwnedButtons()
{
    while (!m_ownedButtons.IsEmpty())
        delete static_cast<CLxToolbarButton*>(m_ownedButtons.RemoveHead());
}

BOOL CButtonAppearanceDlg::CanChangeImages() const
{
    return m_showImage && m_images != nullptr && m_userImage && !m_button->IsLocked();
}

void CButtonAppearanceDlg::UpdateControls()
{
    const BOOL images = CanChangeImages();
    // CanChangeImages is true only with a collection, so m_images is not dereferenced when it is
    // null.
    const BOOL writable = images && !m_images->IsReadOnly();
    m_textEdit.EnableWindow(m_showText && !(m_menuMode && m_userTool != nullptr));
    m_list.EnableWindow(images);
    m_newButton.EnableWindow(writable);
    m_editButton.EnableWindow(writable && m_image >= 0);
    m_userRadio.EnableWindow(m_showImage && m_images != nullptr && !m_button->IsLocked());
    // A user tool keeps the default choice available in every state; other buttons need a default
    // image, a shown image and no lock.
    m_defaultRadio.EnableWindow(m_userTool != nullptr || (m_showImage && HasDefaultImage() && !m_button->IsLocked()));
    // The preview depends on m_showImage, so it is repainted together with the control states.
    InvalidateRect(m_preview);
    UpdateWindow();
}

void CButtonAppearanceDlg::SetShowFlags(BOOL image, BOOL text)
{
    m_showImage = image;
    m_showText = text;
    UpdateControls();
}

void CButtonAppearanceDlg::OnImageOnly()
{
    SetShowFlags(TRUE, FALSE);
}

void CButtonAppearanceDlg::OnTextOnly()
{
    SetShowFlags(FALSE, TRUE);
}

void CButtonAppearanceDlg::OnImageAndText()
{
    SetShowFlags(TRUE, TRUE);
}

void CButtonAppearanceDlg::OnUserImage()
{
    // No image is chosen yet: Edit stays disabled, and OnOK refuses until one is picked from the
    // list.
    m_image = -1;
    m_userImage = TRUE;
    m_defaultRadio.SetCheck(BST_UNCHECKED);
    m_userRadio.SetCheck(BST_CHECKED);
    UpdateControls();
    m_list.SelectButton(nullptr);
}

void CButtonAppearanceDlg::OnDefaultImage()
{
    // This index only keeps m_image filled; with m_userImage off, OnOK takes the tool's or the
    // command's image instead.
    m_image = m_button->m_userImage ? m_button->m_userImageIndex : m_button->m_imageIndex;
    m_userImage = FALSE;
    m_userRadio.SetCheck(BST_UNCHECKED);
    m_defaultRadio.SetCheck(BST_CHECKED);
    UpdateControls();
}

void CButtonAppearanceDlg::OnImageListChange()
{
    const CLxToolbarButton* selected = m_list.GetSelectedButton();
    // An empty selection leaves -1, which disables Edit and makes OnOK ask for an image.
    m_image = -1;
    if (selected != nullptr)
        m_image = selected->m_userImage ? selected->m_userImageIndex : selected->m_imageIndex;
    m_editButton.EnableWindow(m_image >= 0 && m_images != nullptr && !m_images->IsReadOnly());
}

HBITMAP CButtonAppearanceDlg::CreateImageBitmap(COLORREF fill, BOOL reportFailure)
{
    // The caller owns the returned bitmap. Null means failure, and both callers then stop because
    // Attach refuses a null handle. The message box appears only for collections that are not
    // 32-bit, and only on request.
    const CSize size = m_images->GetImageSize();
    const BOOL deep = m_images->GetBitsPerPixel() == 32;
    CClientDC windowDC(this);
    HBITMAP bitmap = nullptr;
    if (deep) {
        bitmap = CreateDIB32(size);
    } else {
        bitmap = ::CreateCompatibleBitmap(windowDC.GetSafeHdc(), size.cx, size.cy);
        if (bitmap == nullptr && reportFailure)
            AfxMessageBox(IDS_LX_CANT_CREATE_IMAGE, MB_OK);
    }
    if (bitmap == nullptr)
        return nullptr;
    {
        // The block ends the memory DC before the alpha bytes are changed and the handle is passed
        // on; a bitmap can be selected into only one DC at a time.
        BitmapDC memory(bitmap, windowDC.GetSafeHdc());
        CBrush brush(fill);
        memory.Cdc().FillRect(CRect(CPoint(0, 0), size), &brush);
    }
    // FillRect leaves alpha at 0, which would make the whole image invisible, so every pixel is
    // made opaque and no colour is cleared.
    if (deep)
        MakeColorTransparent(bitmap, size, static_cast<COLORREF>(-1));
    return bitmap;
}

BOOL CButtonAppearanceDlg::RunImageEditor(HBITMAP bitmap)
{
    const int depth = m_images->GetBitsPerPixel();
    // While a customize session exists it runs the editor in its own way; otherwise the built-in
    // dialog does. The bitmap is edited in place, and a false result makes the caller drop it.
    if (CLxToolbarCustomize::Current != nullptr)
        return CLxToolbarCustomize::Current->EditImage(this, bitmap, depth);
    CLxImageEditDlg editor(bitmap, this, depth);
    return editor.DoModal() == IDOK;
}

void CButtonAppearanceDlg::UpdateScaledImages()
{
    // The raw scale: the scaled copy is filled only while scaling is on, so the copy is empty whenever the
    // effective scale would be 1.
    const double scale = g_globalUiData.dpiScale;
    if (m_scaledImages == nullptr || m_scaledImages->GetCount() == 0 || scale == 1.0)
        return;
    // The copy is rebuilt from the unscaled images each time, so repeated edits do not add up
    // scaling losses.
    m_images->CopyTo(*m_scaledImages);
    m_scaledImages->ScaleImages(scale);
}

void CButtonAppearanceDlg::StoreEditedImage(HBITMAP bitmap, COLORREF transparent, int replaceIndex)
{
    // Only 32-bit images carry alpha. Pixels still in the background colour become transparent,
    // including any the user painted in exactly that colour.
    if (m_images->GetBitsPerPixel() == 32)
        MakeColorTransparent(bitmap, m_images->GetImageSize(), transparent);
    // A negative index adds a new image; any other index replaces that image.
    if (replaceIndex < 0) {
        const int added = m_images->AddImage(bitmap, TRUE);
        if (added < 0) {
            AfxMessageBox(IDS_LX_CANT_CREATE_IMAGE, MB_OK);
            return;
        }
        // The scaled copy is refreshed before the list is refilled, because the list may be
        // drawing from it. Selecting comes last, since FillImageList replaces all the list's
        // buttons.
        UpdateScaledImages();
        FillImageList();
        m_list.SelectImage(added);
        return;
    }
    m_images->ReplaceImage(replaceIndex, bitmap);
    // The number of images is unchanged, so the list keeps its buttons and only needs repainting.
    UpdateScaledImages();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CButtonAppearanceDlg::OnNewImage()
{
    if (m_images == nullptr)
        return;
    try {
        // The object deletes the bitmap on every way out, whether the editor is cancelled or an
        // exception is thrown.
        CBitmap bitmap;
        if (!bitmap.Attach(CreateImageBitmap(::GetSysColor(COLOR_BTNFACE), TRUE)))
            return;
        // The transparent colour equals the fill colour, so whatever the user leaves untouched
        // comes out transparent in a 32-bit collection.
        if (RunImageEditor(static_cast<HBITMAP>(bitmap.GetSafeHandle())))
            StoreEditedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), ::GetSysColor(COLOR_BTNFACE), -1);
    } catch (...) {
        ShowInternalError();
    }
}

void CButtonAppearanceDlg::OnEditImage()
{
    if (m_images == nullptr || m_image < 0)
        return;
    try {
        CBitmap bitmap;
        if (!bitmap.Attach(CreateImageBitmap(kEditBackground, FALSE)))
            return;
        // The collection's transparent colour is switched to the edit background while the image
        // is drawn, and put back before the editor opens. When the two are equal, both steps are
        // skipped.
        const COLORREF transparent = m_images->GetTransparentColor();
        if (transparent != kEditBackground)
            m_images->ApplyTransparentColor(kEditBackground);
        {
            CClientDC windowDC(this);
            BitmapDC memory(static_cast<HBITMAP>(bitmap.GetSafeHandle()), windowDC.GetSafeHdc());
            ImageDrawState state;
            // Draw is valid only between a successful PrepareDrawImage and its EndDrawImage.
            if (m_images->PrepareDrawImage(state)) {
                m_images->Draw(&memory.Cdc(), 0, 0, m_image);
                m_images->EndDrawImage(state);
            }
        }
        if (transparent != kEditBackground)
            m_images->ApplyTransparentColor(transparent);
        if (RunImageEditor(static_cast<HBITMAP>(bitmap.GetSafeHandle())))
            StoreEditedImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()), kEditBackground, m_image);
    } catch (...) {
        ShowInternalError();
    }
}

void CButtonAppearanceDlg::OnPaint()
{
    CPaintDC dc(this);
    // The preview has three sources, tried in this order: the user tool's icon, a locked button's
    // own drawing, then the command's default image. The user image being chosen is not shown
    // here.
    if (m_userTool != nullptr) {
        m_userTool->DrawToolIcon(&dc, m_preview);
        return;
    }
    if (m_button->IsLocked()) {
        // The button draws itself according to its own flags, so they are set to image only for
        // this one call and restored right after it.
        const BOOL text = m_button->m_showText;
        const BOOL image = m_button->m_showImage;
        m_button->m_showText = FALSE;
        m_button->m_showImage = TRUE;
        m_button->Draw(&dc, m_preview, &CLxToolBar::Images);
        m_button->m_showText = text;
        m_button->m_showImage = image;
        return;
    }
    if (!HasDefaultImage() || !m_showImage)
        return;
    CLxToolBarImages& images = CLxToolBar::Images;
    // Only a strip taller than the preview is shrunk: without scaling, 16 < 24 stretches a
    // 24-pixel strip, while a 15-pixel one is drawn without a target size.
    const BOOL stretch = g_globalUtils.ScaleByDPI(kPreviewSize) < images.GetImageSize().cy;
    ImageDrawState state;
    if (images.PrepareDrawImage(state, stretch ? m_preview.Size() : CSize(0, 0))) {
        images.Draw(&dc, m_preview.left, m_preview.top, m_defaultImage);
        images.EndDrawImage(state);
    }
}

void CButtonAppearanceDlg::ShowOkRefusal(UINT stringId, CWnd* focus)
{
    CString text;
    text.LoadString(stringId);
    if (IsVisualManagerStyle())
        ShowMessageBox(m_hWnd, text, nullptr, MB_OK);
    else
        AfxMessageBox(text, MB_OK);
    // The focus moves after the message box has closed, so it lands on the control the user has to
    // correct.
    if (focus != nullptr)
        focus->SetFocus();
}

void CButtonAppearanceDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // With the default choice, m_image is ignored: a user tool takes image 0, any other button its
    // command image, which may be negative and is then refused below.
    int image = m_image;
    if (!m_userImage)
        image = m_userTool != nullptr ? 0 : m_defaultImage;
    // Both refusals come before the first write to the button, so a rejected OK leaves it
    // unchanged. Each check applies only to a part that is shown.
    if (m_showImage && image < 0) {
        ShowOkRefusal(IDS_LX_SELECT_IMAGE, &m_list);
        return;
    }
    if (m_showText && m_text.IsEmpty()) {
        ShowOkRefusal(IDS_LX_ENTER_TEXT, &m_textEdit);
        return;
    }
    if (!m_button->m_textLabel)
        m_button->m_showText = m_showText;
    // In menu mode the image setting goes to the command manager under the command's ID, and the
    // button's own m_showImage is left alone. An index of -1 is passed when no user image is
    // chosen.
    if (m_menuMode) {
        if (CLxCommandManager* commands = GetCommandManager())
            commands->EnableMenuItemImage(m_button->m_nID, m_showImage, m_userImage ? image : -1);
    } else {
        m_button->m_showImage = m_showImage;
    }
    m_button->m_userImage = m_userImage;
    m_button->SetImage(image);
    m_button->m_strText = m_text;
    // The shortcut cut off in OnInitDialog goes back behind a tab; without one no tab is added.
    if (!m_shortcut.IsEmpty())
        m_button->m_strText += L'\t' + m_shortcut;
    CLxDialog::OnOK();
}

void CButtonAppearanceDlg::OnDestroy()
{
    // The list gives up its buttons while its window still exists, and only then are they deleted.
    // The destructor's later call finds an empty list.
    m_list.RemoveButtons();
    DeleteOwnedButtons();
    CLxDialog::OnDestroy();
}
