// CLxRibbonMainButton and CLxRibbonCaptionButton: opening the application menu, the button's image and the caption
// buttons' system commands.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonApplicationButton.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CLxRibbonMainButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonCaptionButton, CLxRibbonButton)

// ---- Application button ----

CLxRibbonBar* CLxRibbonMainButton::GetRibbonBar()
{
    return DYNAMIC_DOWNCAST(CLxRibbonBar, GetParentWnd());
}

BOOL CLxRibbonMainButton::TabStyle()
{
    CLxRibbonBar* bar = GetRibbonBar();
    return bar != nullptr && bar->IsTabStyleMainButton();
}

CSize CLxRibbonMainButton::GetImageSize(BOOL)
{
    if (TabStyle() && !tabStyleText.IsEmpty())
        return textSize;
    if (TabStyle() && tabStyleImages.GetCount() > 0)
        return tabStyleImages.GetImageSize();
    return images.GetImageSize();
}

void CLxRibbonMainButton::CalcTextSize(CDC* pDC)
{
    textSize = CSize(0, 0);
    if (TabStyle() && !tabStyleText.IsEmpty())
        textSize = pDC->GetTextExtent(tabStyleText);
}

void CLxRibbonMainButton::DrawImage(CDC* pDC, BOOL, CRect imageRect)
{
    const BOOL tabStyle = TabStyle();
    if (tabStyle && !tabStyleText.IsEmpty()) {
        CRect label = imageRect;
        label.DeflateRect(1, 0);
        label.OffsetRect(0, 1);
        glassGlowSize = 0;
        CLxRibbonBar* bar = GetRibbonBar();
        // The label keeps the glass path only where the bar draws its edits on glass.
        CLxDrawOnGlass glass(CLxDrawOnGlass::IsDrawingOnGlass() && bar != nullptr && bar->glassFlags[0] &&
                             bar->glassFlags[1]);
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        CLxVisualManager::GetInstance()->DrawRibbonMainButtonLabel(pDC, this, label, tabStyleText);
        pDC->SetBkMode(oldMode);
        return;
    }
    CLxToolBarImages& strip = tabStyle && tabStyleImages.GetCount() > 0 ? tabStyleImages : images;
    const CSize size = strip.GetImageSize();
    const double scale = g_globalUiData.dpiScalingEnabled ? g_globalUiData.dpiScale : 1.0;
    ImageAlignHorz horz = ImageAlignHorzCenter;
    ImageAlignVert vert = ImageAlignVertCenter;
    CRect box = imageRect;
    if (tabStyle) {
        const int side = static_cast<int>(16 * scale);
        const CPoint centre = imageRect.CenterPoint();
        box = CRect(CPoint(centre.x - side / 2, centre.y - side / 2), CSize(side, side));
        horz = size.cx == side ? ImageAlignHorzCenter : ImageAlignHorzStretch;
        vert = size.cy == side ? ImageAlignVertCenter : ImageAlignVertStretch;
        // The drop-down arrow beside the image, over a one-pixel shadow; the image makes room for it.
        const CSize glyph = MenuGlyphImages::GetImageSize();
        const CPoint at(box.right - glyph.cx / 2 + 2, box.top + (box.Height() - glyph.cy) / 2);
        MenuGlyphImages::Draw(pDC, GlyphArrowDown, CPoint(at.x, at.y + 1), 0);
        MenuGlyphImages::Draw(pDC, GlyphArrowDown, at, IsDisabled() ? 1 : 3);
        box.OffsetRect(-glyph.cx / 2, 0);
    } else if (scale != 1.0) {
        horz = size.cx < 32 ? ImageAlignHorzStretch : ImageAlignHorzCenter;
        vert = size.cy < 32 ? ImageAlignVertStretch : ImageAlignVertCenter;
    }
    // Without images the tab-style button still shows its drop-down arrow.
    if (strip.GetCount() == 0)
        return;
    // The faded and shadow sets follow the current button face colour.
    if (strip.GetRecordedFaceColor() != g_globalUiData.btnFaceColor) {
        strip.SetRecordedFaceColor(g_globalUiData.btnFaceColor);
        strip.CreateDerivedImages(DerivedImagesFaded);
        strip.CreateDerivedImages(DerivedImagesShadow);
    }
    strip.DrawInRect(pDC, box, 0, horz, vert, CRect(), IsDisabled() ? 100 : 255);
}

void CLxRibbonMainButton::OnLButtonDown(CPoint point)
{
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar == nullptr || !HasMainMenu(bar)) {
        CLxRibbonButton::OnLButtonDown(point);
        return;
    }
    if (IsDroppedDown()) {
        // A second press on the open button closes its menu; opening it again would put a second menu over it.
        ClosePopupMenu();
        return;
    }
    CLxBaseRibbonElement::OnLButtonDown(point);
    if (!ShowMainMenu())
        CLxRibbonButton::OnLButtonDown(point);
}

void CLxRibbonMainButton::OnLButtonDblClk(CPoint)
{
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar == nullptr || TabStyle() || IsDisabled())
        return;
    CWnd* frame = bar->GetParent();
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

BOOL CLxRibbonMainButton::OnKeyTipPressed(BOOL forMenu)
{
    if (IsDisabled())
        return FALSE;
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar == nullptr)
        return FALSE;
    if (bar->keyTipLevel == 0) {
        bar->RemoveKeyTips();
        bar->keyTipPrefix = 0;
    }
    if (!HasMainMenu(bar))
        return CLxRibbonButton::OnKeyTipPressed(forMenu);
    ShowMainMenu();
    // The menu hands the key to its panel first.
    if (popupMenu != nullptr && ::IsWindow(popupMenu->GetSafeHwnd()))
        popupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    return FALSE;
}

BOOL CLxRibbonMainButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    if (!CLxRibbonButton::SetAccData(host, accData))
        return FALSE;
    accData.name = text.IsEmpty() ? CString(L"Application menu") : text;
    accData.role = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    accData.state = STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE;
    if (IsHighlighted() || IsFocused())
        accData.state |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

BOOL CLxRibbonMainButton::HasMainMenu(CLxRibbonBar* bar)
{
    return bar->mainCategory != nullptr || bar->backstageCategory != nullptr || bar->GetBackstagePanel() != nullptr;
}

BOOL CLxRibbonMainButton::ShowMainMenu()
{
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || IsDisabled() || bar->isLocked)
        return FALSE;
    // A backstage panel set on the bar opens the backstage view in place of the menu.
    // Like a backstage category, it stays shut in print preview and when the bar refuses the view.
    if (bar->GetBackstagePanel() != nullptr && (bar->mainCategory == nullptr || bar->backstageMode)) {
        if (bar->printPreviewMode || bar->IsBackstageViewOpen())
            return FALSE;
        CLxBaseRibbonElement::NotifyBeforeShowMenu();
        if (!bar->CanShowBackstageView(bar->GetBackstagePanel()) || !bar->OpenBackstageView(bar->GetBackstagePanel()))
            return FALSE;
        // Shown open while the view is; the view clears it when it closes.
        droppedDown = TRUE;
        Redraw();
        return TRUE;
    }
    CLxRibbonCategory* category = bar->mainCategory;
    if (bar->backstageCategory != nullptr && (category == nullptr || bar->backstageMode))
        category = bar->backstageCategory;
    if (category == nullptr || category->GetPanelCount() == 0)
        return FALSE;
    if (category == bar->backstageCategory && bar->printPreviewMode)
        return FALSE;
    auto* panel = DYNAMIC_DOWNCAST(CLxRibbonMainPanel, category->GetPanel(0));
    if (panel == nullptr)
        return FALSE;
    // The element's notice alone: the button's own drop-down (a menu handle, sub-items) is not the application menu.
    CLxBaseRibbonElement::NotifyBeforeShowMenu();
    CRect screen = rect;
    bar->ClientToScreen(&screen);
    const BOOL rtl = (bar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL tabStyle = TabStyle();
    if (panel->IsBackstageViewPanel())
        panel->topOffset = 6;
    else
        panel->topOffset = tabStyle ? bar->captionHeightExtra - 1 : rect.Height() / 2 - 2;
    panel->mainButton = this;
    {
        // Measured with the font the menu's bar draws with (the bar's own font); the bar window's WM_GETFONT answer
        // is null unless a font was set on it and is not what the menu shows.
        CClientDC dc(bar);
        CFont* old = dc.SelectObject(bar->GetBarFont());
        panel->RecalcWidths(&dc, 0x7FFF);
        dc.SelectObject(old);
    }
    // A backstage panel opens the backstage view, shown open while the view is (the view clears it).
    if (auto* backstage = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewPanel, panel)) {
        if (!bar->CanShowBackstageView(backstage) || !bar->OpenBackstageView(backstage))
            return FALSE;
        droppedDown = TRUE;
        Redraw();
        return TRUE;
    }
    if (!bar->CanShowMainMenu(panel))
        return FALSE;
    auto* menu = new CLxRibbonPanelMenu(panel, this);
    const int y = tabStyle ? screen.bottom - bar->captionHeightExtra - 1 : screen.CenterPoint().y;
    popupMenu = menu;
    if (!menu->ShowPanelPopup(bar, CPoint(rtl ? screen.right : screen.left, y))) {
        popupMenu = nullptr;
        return FALSE;
    }
    SetDroppedDown(menu);
    return TRUE;
}

// ---- Caption buttons ----

CLxRibbonCaptionButton::CLxRibbonCaptionButton(UINT systemCommand, HWND child) : mdiChild(child)
{
    id = systemCommand;
}

CSize CLxRibbonCaptionButton::GetRegularSize(CDC*)
{
    return CSize(extraSize.cx + ::GetSystemMetrics(SM_CXMENUSIZE), extraSize.cy + ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CLxRibbonCaptionButton::Draw(CDC* pDC)
{
    frameActive = TRUE;
    CWnd* bar = GetParentWnd();
    if (mdiChild == nullptr && bar != nullptr && bar->GetSafeHwnd() != nullptr)
        frameActive = CLxVisualManager::GetInstance()->IsFrameActive(bar->GetParent());
    CLxVisualManager::GetInstance()->DrawRibbonCaptionButton(pDC, this);
}

void CLxRibbonCaptionButton::OnLButtonUp(CPoint)
{
    if (!pressed || !highlighted)
        return;
    highlighted = FALSE;
    HWND target = mdiChild;
    CWnd* bar = GetParentWnd();
    if (target == nullptr && bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->GetParent() != nullptr)
        target = bar->GetParent()->GetSafeHwnd();
    if (target != nullptr && ::IsWindow(target))
        ::PostMessageW(target, WM_SYSCOMMAND, id, 0);
}
