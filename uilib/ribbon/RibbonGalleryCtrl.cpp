// CLxRibbonGalleryCtrl: the gallery's popup panel laid out in a child window.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonGalleryCtrl.h"

#include "uilib/foundation/GlobalUiData.h"

IMPLEMENT_DYNAMIC(CLxRibbonGalleryCtrl, CLxRibbonPanelMenuBar)

BEGIN_MESSAGE_MAP(CLxRibbonGalleryCtrl, CLxRibbonPanelMenuBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The gallery with its icons made, so that the menu bar's panel copies them.
CLxRibbonPaletteButton* WithIcons(CLxRibbonPaletteButton* gallery)
{
    if (gallery != nullptr && gallery->elements.GetSize() == 0)
        gallery->CreateIcons();
    return gallery;
}

} // namespace

CLxRibbonGalleryCtrl::CLxRibbonGalleryCtrl(CLxRibbonPaletteButton* source)
    : CLxRibbonPanelMenuBar(WithIcons(source)), gallery(source)
{
    // The gallery's icons and their copies draw and send their commands through this window.
    if (gallery != nullptr)
        gallery->hostWnd = this;
}

CLxRibbonGalleryCtrl::~CLxRibbonGalleryCtrl()
{
    if (gallery != nullptr && gallery->hostWnd == this)
        gallery->hostWnd = nullptr;
}

BOOL CLxRibbonGalleryCtrl::Create(CWnd* parent, const CRect& rect, UINT id)
{
    if (parent == nullptr || !CreateInMenu(parent, WS_CHILD | WS_VISIBLE | WS_TABSTOP, id))
        return FALSE;
    MoveWindow(rect);
    AdjustLocations();
    return TRUE;
}

void CLxRibbonGalleryCtrl::OnDrawGalleryItem(CDC*, CRect, int, CLxRibbonPaletteIcon*, COLORREF) {}

void CLxRibbonGalleryCtrl::AdjustLocations()
{
    CLxRibbonPanel* shown = GetPanel();
    if (GetSafeHwnd() == nullptr || shown == nullptr || IsLayoutLocked())
        return;
    CRect client;
    GetClientRect(client);
    if (client.IsRectEmpty())
        return;
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(&g_globalUiData.regularFont);
    shown->fixedPopupSize = TRUE;
    shown->RecalcLayout(&dc, client);
    shown->PrepareElementsLayout(&dc);
    shown->fixedPopupSize = FALSE;
    dc.SelectObject(old);
}

void CLxRibbonGalleryCtrl::OnSize(UINT type, int cx, int cy)
{
    CLxRibbonPanelMenuBar::OnSize(type, cx, cy);
    AdjustLocations();
    Invalidate();
}
