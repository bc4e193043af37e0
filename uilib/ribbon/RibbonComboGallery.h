// CLxRibbonComboGalleryCtrl: a drop-down control for dialogs that shows a gallery's selected item (image and text)
// and opens the gallery as a one-column list of image-and-text rows.
#pragma once
#include "uilib/controls/MenuButton.h"
#include "uilib/ribbon/RibbonGallery.h"

class CLxRibbonComboGalleryCtrl : public CLxMenuButton {
    DECLARE_DYNCREATE(CLxRibbonComboGalleryCtrl)
public:
    CLxRibbonComboGalleryCtrl();

    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;
    void OnShowMenu() override;

    // The item images: a bitmap resource cut into images of the width given (0: no images).
    void SetImages(UINT bitmapId, int imageWidth);
    // An item titled by the text, or by its first line with the rest as its description; its number.
    int AddItem(LPCTSTR itemText, int imageIndex = -1);
    // A command button of the popup (above the list with onTop) that sends its id to the parent window.
    void AddSubItem(UINT commandId, LPCTSTR itemText, BOOL onTop = FALSE);
    void RemoveAllItems();
    CLxRibbonPaletteButton& GetGallery() { return gallery; }

    CLxRibbonPaletteButton gallery;
    BOOL itemsHaveDescriptions = FALSE;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetItemDescription(CLxRibbonPaletteIcon* icon, LPCTSTR detail);
    // The gallery icon of an item number, captions skipped; null when none.
    CLxRibbonPaletteIcon* ItemIcon(int item);
};
