// CLxRibbonGalleryCtrl: a gallery's icons shown in a child window of a dialog or another window.
#pragma once
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

class CLxRibbonGalleryCtrl : public CLxRibbonPanelMenuBar {
    DECLARE_DYNAMIC(CLxRibbonGalleryCtrl)
public:
    // Shows copies of the gallery's icons; the gallery stays the caller's and must outlive the window.
    explicit CLxRibbonGalleryCtrl(CLxRibbonPaletteButton* gallery);
    ~CLxRibbonGalleryCtrl() override;

    // Creates the control as a child of the parent at the rectangle given.
    BOOL Create(CWnd* parent, const CRect& rect, UINT id);
    CLxRibbonPaletteButton* GetGallery() const { return gallery; }

    // Draws one item of an owner-drawn gallery completely, from the item's rectangle, image index, icon and text
    // colour. Nothing here: a derived control draws its items.
    virtual void OnDrawGalleryItem(CDC* pDC, CRect rect, int imageIndex, CLxRibbonPaletteIcon* icon,
                                   COLORREF textColor);

    // The icons fill the client area and scroll within it.
    void AdjustLocations() override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CLxRibbonPaletteButton* gallery = nullptr;
};
