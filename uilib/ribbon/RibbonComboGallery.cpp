// The combo gallery control: the selected item drawn in the face beside a drop-down arrow, and the gallery's popup
// opened below it, whose chosen row is sent as the control's id to its parent.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonComboGallery.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

// Shows a gallery's selected item as the face of a button and opens or closes the gallery's popup
// when the button is pressed. Items, images, selection and popup live in the embedded gallery; the
// control adds two-line rows and the step from an item number to its icon. SetImages clears the
// gallery, so it has to run before AddItem. On a press the gallery is handed the control's id,
// window and parent and then opens; OnDraw later reads the selection back from the gallery.
IMPLEMENT_DYNCREATE(CLxRibbonComboGalleryCtrl, CLxMenuButton)

BEGIN_MESSAGE_MAP(CLxRibbonComboGalleryCtrl, CLxMenuButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CLxRibbonComboGalleryCtrl::CLxRibbonComboGalleryCtrl()
{
    gallery.menuColumns = 1;
    gallery.listMode = TRUE;
    itemsHaveDescriptions = FALSE;
    drawFocus = FALSE;
}

// Clears the gallery even when the id is 0 or the bitmap fails to load, so the rows have to be
// added again afterwards.
void CLxRibbonComboGalleryCtrl::SetImages(UINT bitmapId, int imageWidth)
{
    gallery.RemoveAll();
    if (bitmapId == 0)
        return;
    CLxToolBarImages& images = gallery.images;
    if (!images.LoadById(bitmapId))
        return;
    BITMAP info = {};
    ::GetObject(images.GetImageWell(), sizeof(info), &info);
    // The strip is one image high, so the bitmap's height is the image height: a 64 x 16 bitmap
    // with imageWidth 16 is cut into four images.
    images.SetImageSize(CSize(imageWidth, info.bmHeight));
    images.UpdateCount();
    if (g_globalUiData.dpiScale != 1.0) {
        // The faded and shadow images are derived before the scaling, from the unscaled strip.
        if (images.GetRecordedFaceColor() != g_globalUiData.btnFaceColor) {
            images.SetRecordedFaceColor(g_globalUiData.btnFaceColor);
            images.CreateDerivedImages(DerivedImagesFaded);
            images.CreateDerivedImages(DerivedImagesShadow);
        }
        images.ScaleImages(g_globalUiData.dpiScale);
    }
}

int CLxRibbonComboGalleryCtrl::AddItem(LPCTSTR itemText, int imageIndex)
{
    CString title = itemText != nullptr ? itemText : L"";
    CString detail;
    // Only the first line break splits: "Open\nOpens a file" gives the title "Open" and the detail
    // "Opens a file", and further breaks stay in the detail.
    const int newline = title.Find(L'\n');
    if (newline >= 0) {
        detail = title.Mid(newline + 1);
        title = title.Left(newline);
    }
    const int number = gallery.itemCount++;
    auto* icon = new CLxRibbonPaletteIcon(&gallery, number);
    icon->SetText(title);
    icon->imageIndex = imageIndex;
    if (!detail.IsEmpty() || itemsHaveDescriptions) {
        // A blank stands in for a missing detail, so that a row without one still gets a
        // description once the list has two-line rows.
        if (detail.IsEmpty())
            detail = L" ";
        if (!itemsHaveDescriptions) {
            // From now on every row has two lines.
            for (INT_PTR i = 0; i < gallery.elements.GetSize(); i++) {
                if (auto* other = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, gallery.elements[i]))
                    SetItemDescription(other, L" ");
            }
            itemsHaveDescriptions = TRUE;
        }
        SetItemDescription(icon, detail);
    }
    gallery.elements.Add(icon);
    return number;
}

void CLxRibbonComboGalleryCtrl::SetItemDescription(CLxRibbonPaletteIcon* icon, LPCTSTR detail)
{
    icon->SetDescription(detail);
    // The gallery answers an item's description from its texts ("tooltip\ndescription").
    gallery.SetItemText(icon->index, icon->text + L"\n" + detail);
}

// The parent window becomes the command target at once, so the control must already have its
// window when this is called.
void CLxRibbonComboGalleryCtrl::AddSubItem(UINT commandId, LPCTSTR itemText, BOOL onTop)
{
    CLxRibbonButton* item = CLxRibbonButton::ConstructWithCommand(commandId, itemText);
    item->commandTarget = GetParent();
    gallery.AddSubItem(item, -1, onTop);
}

void CLxRibbonComboGalleryCtrl::RemoveAllItems()
{
    gallery.RemoveAll();
    gallery.RemoveAllSubItems();
    gallery.selectedItem = -1;
    // Back to one-line rows: the next list gets two-line rows only if one of its items brings a
    // description.
    itemsHaveDescriptions = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CLxRibbonComboGalleryCtrl::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    // The popup closes as soon as the button goes down outside it: when that press was on this control, it only
    // closes the list. A list closed otherwise (Escape, a choice) leaves the next press to open it.
    if (CLxPopupMenu::TakeClosingLeftPress(m_hWnd))
        return;
    OnShowMenu();
}

// A quick second click arrives as a double click: it toggles the list as well.
void CLxRibbonComboGalleryCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}

// Works as a toggle: a popup that is already open is closed, and an empty gallery opens nothing.
void CLxRibbonComboGalleryCtrl::OnShowMenu()
{
    if (gallery.elements.GetSize() == 0)
        return;
    if (gallery.popupMenu != nullptr || gallery.IsDroppedDown()) {
        gallery.ClosePopupMenu();
        return;
    }
    // Set on each opening, because the control's id and parent are known only once the window
    // exists. With the palette id equal to the control's id, the choice reaches the parent as this
    // control's command.
    gallery.paletteId = GetDlgCtrlID();
    gallery.SetNotifyPaletteId(TRUE);
    gallery.hostWnd = this;
    gallery.buttonMode = TRUE;
    gallery.commandTarget = GetParent();
    gallery.NotifyBeforeShowMenu();
}

CLxRibbonPaletteIcon* CLxRibbonComboGalleryCtrl::ItemIcon(int item)
{
    int position = item;
    // Captions take up elements but no item numbers, so each one met pushes the position on. With
    // caption, A, B, caption, C, item 2 moves from 2 to 3 at the first caption and to 4 at the
    // second, which is C.
    for (INT_PTR i = 0; i < gallery.elements.GetSize() && i <= position; i++) {
        if (gallery.elements[i]->IsKindOf(RUNTIME_CLASS(CLxRibbonLabel)))
            position++;
    }
    if (position < 0 || position >= gallery.elements.GetSize())
        return nullptr;
    return DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, gallery.elements[position]);
}

void CLxRibbonComboGalleryCtrl::OnDraw(CDC* dc, const CRect& rect, UINT)
{
    CRect itemPart = rect;
    CRect arrowPart = rect;
    arrowPart.left = rect.right - (MenuGlyphImages::GetImageSize().cx + 8);
    itemPart.right = arrowPart.left;
    const BOOL enabled = IsWindowEnabled();
    CLxRibbonPaletteIcon* icon = gallery.selectedItem >= 0 ? ItemIcon(gallery.selectedItem) : nullptr;
    if (icon != nullptr) {
        CFont* oldFont = dc->SelectObject(&g_globalUiData.regularFont);
        dc->SetBkMode(TRANSPARENT);
        const CSize size = icon->GetSize(dc);
        // Centres the row: a 22 pixel row in a 30 pixel face starts 4 pixels down.
        const int top = rect.top + (rect.Height() - size.cy) / 2;
        const CRect itemRect(itemPart.left, top, itemPart.right, top + size.cy);
        CLxToolBarImages& images = gallery.images;
        ImageDrawState drawState;
        const BOOL prepared = gallery.PrepareItemImages(drawState);
        // The text colour falls through in order: the disabled colour, the button's own colour,
        // the look's menu text when the look styles the button, and last the system button text.
        // The value -1 means not chosen yet.
        COLORREF color = textColor;
        // The popup draws from the same gallery, so its disabled flag is only borrowed for this
        // one draw and put back after it.
        const BOOL wasDisabled = gallery.disabled;
        if (!enabled) {
            color = CLxVisualManager::GetInstance()->GetRibbonMenuItemDisabledTextColor(TRUE);
            gallery.disabled = TRUE;
        }
        // Styled by the look, the face takes the look's menu item text.
        if (color == static_cast<COLORREF>(-1) && visualManagerMode)
            color = CLxVisualManager::GetInstance()->GetRibbonMenuItemDisabledTextColor(FALSE);
        if (color == static_cast<COLORREF>(-1))
            color = g_globalUiData.btnTextColor;
        gallery.DrawItem(dc, itemRect, icon->imageIndex, icon, color);
        gallery.disabled = wasDisabled;
        dc->SelectObject(oldFont);
        if (prepared)
            images.EndDrawImage(drawState);
    }
    MenuGlyphImages::DrawCentered(dc, rightArrow ? 14 : 13, arrowPart, enabled ? 0 : 1);
}
