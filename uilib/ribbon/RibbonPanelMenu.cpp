// CLxRibbonPanelMenuBar and CLxRibbonPanelMenu: a collapsed panel's contents in a popup menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLxRibbonPanelMenuBar, CWnd)
IMPLEMENT_DYNAMIC(CLxRibbonPanelMenu, CLxPopupMenu)

namespace {

constexpr UINT kPanelMenuBarId = 0xE901;

// The copy's elements draw and redraw in the menu bar's window.
void AttachToMenuBar(CLxRibbonPanel* panel, CLxRibbonPanelMenuBar* bar)
{
    CLxRibbonElementArray all;
    panel->GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++) {
        all[i]->SetParentWnd(bar);
        all[i]->SetParentMenu(bar);
    }
    panel->GetLaunchButton().SetParentWnd(bar);
    panel->GetDefaultButton().SetParentWnd(bar);
    panel->parentMenuBar = bar;
}

} // namespace

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CLxRibbonPanel* source)
{
    if (source == nullptr)
        return;
    // The copy is of the source's own class (the application menu's panel lays itself out as a menu).
    CObject* made = source->GetRuntimeClass()->CreateObject();
    panel = DYNAMIC_DOWNCAST(CLxRibbonPanel, made);
    if (panel == nullptr) {
        delete made;
        panel = new CLxRibbonPanel;
    }
    panel->CopyFrom(*source);
    panel->collapseRequested = FALSE;
    panel->alwaysCollapsed = FALSE;
    AttachToMenuBar(panel, this);
}

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CLxRibbonCategory* source, int width) : pageWidth(width)
{
    if (source == nullptr)
        return;
    category = new CLxRibbonCategory;
    category->CopyFrom(*source);
    category->SetParentRibbonBar(this);
    category->popupMenuBar = this;
    for (int i = 0; i < category->GetPanelCount(); i++)
        AttachToMenuBar(category->GetPanel(i), this);
}

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CWnd* owner, const CLxRibbonElementArray& elements, BOOL listFlag)
    : ownerWnd(owner)
{
    panel = new CLxRibbonPanel;
    FillFromElements(elements, listFlag);
}

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CLxRibbonPaletteButton* gallery) : galleryButton(gallery)
{
    panel = new CLxRibbonPanel;
    panel->galleryButton = gallery;
    ownerWnd = gallery->GetOwnerBarWnd();
    CLxRibbonElementArray elements;
    gallery->GetMenuElements(elements);
    FillFromElements(elements, FALSE);
}

void CLxRibbonPanelMenuBar::FillFromElements(const CLxRibbonElementArray& elements, BOOL listFlag)
{
    isElementList = TRUE;
    panel->listMode = listFlag;
    panel->horizontalMargin = 2;
    panel->verticalMargin = listFlag ? g_globalUtils.ScaleByDPI(4) : 2;
    panel->RemoveAll();
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* source = elements[i];
        auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, source->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*source);
        copy->SetOriginal(source);
        copy->compactMode = TRUE;
        copy->SetMenuOwner(source->menuOwner);
        panel->Add(copy);
    }
    AttachToMenuBar(panel, this);
}

CLxRibbonPanelMenuBar::~CLxRibbonPanelMenuBar()
{
    delete panel;
    delete category;
}

BOOL CLxRibbonPanelMenuBar::CreateBar(CWnd* parent)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, kPanelMenuBarId);
}

CFont* CLxRibbonPanelMenuBar::BarFont()
{
    CLxRibbonCategory* owner = panel != nullptr ? panel->parentCategory : category;
    CLxRibbonBar* bar = owner != nullptr ? owner->GetRibbonBar() : nullptr;
    return bar != nullptr ? bar->GetBarFont() : &g_globalUiData.regularFont;
}

CSize CLxRibbonPanelMenuBar::RecalcPanelLayout()
{
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(BarFont());
    if (category != nullptr) {
        panelSize = CSize(pageWidth, category->GetMaxHeight(&dc));
        category->rect = CRect(CPoint(0, 0), panelSize);
        category->RecalcLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    if (panel == nullptr) {
        dc.SelectObject(old);
        return CSize(0, 0);
    }
    if (galleryButton != nullptr) {
        // The gallery's popup grows down to its contents at the width it asked for.
        panel->RecalcLayout(&dc, CRect(0, 0, std::max<int>(preferredSize.cx, 10), 0));
        panelSize = CSize(panel->rect.Width(), std::max<int>(panel->rect.Height(), 10));
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    if (isElementList) {
        // Measured first, then laid out at the size its elements need.
        panel->RecalcLayout(&dc, CRect());
        CRect bounds;
        for (int i = 0; i < panel->GetCount(); i++)
            bounds.UnionRect(bounds, panel->GetElement(i)->rect);
        panelSize = panel->GetCount() > 0 ? CSize(bounds.Width() + 2 * panel->horizontalMargin,
                                                  bounds.Height() + 2 * panel->verticalMargin)
                                          : CSize(10, 10);
        panel->RecalcLayout(&dc, CRect(CPoint(0, 0), panelSize));
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    if (panel->IsMainPanel()) {
        // The application menu sizes itself: the popup is the panel's own rectangle.
        panel->RecalcWidths(&dc, 0x7FFF);
        panel->RecalcLayout(&dc, CRect(0, 0, panel->widths.GetSize() > 0 ? panel->widths[0] : 0, 0x7FFF));
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        panelSize = CSize(panel->rect.right, panel->rect.bottom);
        return panelSize;
    }
    CLxRibbonCategory* owner = panel->parentCategory;
    const int height = owner != nullptr ? owner->GetMaxHeight(&dc) : panel->GetHeight(&dc) + 20;
    panel->ResetCachedSizes();
    panel->RecalcWidths(&dc, height);
    panel->widthIndex = 0;
    panel->collapseRequested = FALSE;
    const int width = (panel->widths.GetSize() > 0 ? panel->widths[0] : 0) + 2 * panel->horizontalMargin;
    panel->RecalcLayout(&dc, CRect(0, 0, width, height));
    panel->PrepareElementsLayout(&dc);
    dc.SelectObject(old);
    panelSize = CSize(width, height);
    return panelSize;
}

void CLxRibbonPanelMenuBar::OnPaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    CFont* old = pDC->SelectObject(BarFont());
    pDC->SetBkMode(TRANSPARENT);
    if (IsMainPanelMenu())
        CLxVisualManager::GetInstance()->FillRibbonMainPanelMenuBar(pDC, this, client);
    else
        CLxVisualManager::GetInstance()->FillRibbonBackground(pDC, client);
    if (panel != nullptr)
        panel->Draw(pDC);
    if (category != nullptr)
        category->Draw(pDC);
    pDC->SelectObject(old);
}

void CLxRibbonPanelMenuBar::OnButtonUp(CPoint point)
{
    CLxRibbonPanel* target = panel != nullptr ? panel : category->GetPanelFromPoint(point);
    CLxBaseRibbonElement* element = target != nullptr ? target->GetHighlighted() : nullptr;
    const BOOL command = element != nullptr && element->IsPressed() && !element->IsDisabled() && !element->HasMenu() &&
                         LxIsRibbonCommand(element->GetID());
    const HWND self = m_hWnd;
    if (panel != nullptr)
        panel->MouseButtonUp(point);
    else
        category->OnLButtonUp(point);
    // A command closes the menu; the window may already be gone when the command destroyed it.
    if (command && ::IsWindow(self)) {
        CWnd* popup = GetParent();
        if (popup != nullptr)
            popup->PostMessage(WM_CLOSE);
    }
}

void CLxRibbonPanelMenuBar::OnClickElement(CLxBaseRibbonElement* element, CPoint)
{
    if (element == nullptr)
        return;
    element->pressed = FALSE;
    element->highlighted = FALSE;
    element->Redraw();
    if (galleryButton != nullptr && galleryButton->OnMenuElementClick(element, this))
        return;
    element->NotifyCommand(TRUE);
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    if (button != nullptr && button->keepMenuOpenOnClick && element->menuOwner == nullptr)
        return;
    if (element->menuOwner != nullptr) {
        CWnd* owner = element->menuOwner->GetOwnerBarWnd();
        CFrameWnd* frame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
        if (frame != nullptr) {
            frame->SetFocus();
            return;
        }
    }
    // Posted: the element and its panel are still in use by the caller.
    CWnd* popup = GetParent();
    if (popup != nullptr)
        popup->PostMessage(WM_CLOSE);
}

LRESULT CLxRibbonPanelMenuBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        OnPaintBar(&dc);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
        if (!tracking) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
            tracking = ::TrackMouseEvent(&track);
        }
        if (panel != nullptr)
            panel->Highlight(TRUE, point);
        else if (category != nullptr)
            category->OnMouseMove(point);
        return 0;
    case WM_MOUSELEAVE:
        tracking = FALSE;
        if (panel != nullptr)
            panel->Highlight(FALSE, CPoint(-1, -1));
        else if (category != nullptr)
            category->OnMouseMove(CPoint(-1, -1));
        return 0;
    case WM_LBUTTONDOWN:
        if (panel != nullptr) {
            panel->Highlight(TRUE, point);
            panel->MouseButtonDown(point);
        } else if (category != nullptr) {
            category->OnMouseMove(point);
            category->OnLButtonDown(point);
        }
        return 0;
    case WM_LBUTTONUP:
        if (panel != nullptr || category != nullptr)
            OnButtonUp(point);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            GetParent()->PostMessage(WM_CLOSE);
            return 0;
        }
        if (panel != nullptr)
            panel->OnKey(static_cast<UINT>(wParam));
        else if (category != nullptr)
            category->OnKey(static_cast<UINT>(wParam));
        return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- Panel menu ----

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonPanel* panel, CLxBaseRibbonElement* owner)
    : panelBar(panel), ownerElement(owner)
{
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonCategory* category, int width, CLxBaseRibbonElement* owner)
    : panelBar(category, width), ownerElement(owner)
{
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonPaletteButton* gallery, CLxBaseRibbonElement* owner)
    : panelBar(gallery), ownerElement(owner)
{
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CWnd* ownerWnd, const CLxRibbonElementArray& elements,
                                       CLxBaseRibbonElement* owner)
    : panelBar(ownerWnd, elements, FALSE), ownerElement(owner)
{
}

BOOL CLxRibbonPanelMenu::ShowPanelPopup(CWnd* parent, CPoint screen)
{
    // The menu is sized by the panel, not by menu items: it shows without animation.
    CLxDisableMenuAnimation noAnimation;
    return CreatePopup(parent, screen.x, screen.y, nullptr);
}

BOOL CLxRibbonPanelMenu::InitMenuBar()
{
    if (!panelBar.CreateBar(this))
        return FALSE;
    panelBar.RecalcPanelLayout();
    GetMenuBar()->ShowWindow(SW_HIDE);
    return CLxPopupMenu::InitMenuBar();
}

void CLxRibbonPanelMenu::RecalcLayout(BOOL notify)
{
    CLxPopupMenu::RecalcLayout(notify);
    if (GetSafeHwnd() == nullptr || panelBar.GetSafeHwnd() == nullptr)
        return;
    const int border = GetBorderSize();
    const CSize size = panelBar.GetPanelSize();
    CRect window;
    GetWindowRect(window);
    const CSize outer(size.cx + 2 * border, size.cy + 2 * border);
    if (window.Size() != outer)
        SetWindowPos(nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    panelBar.SetWindowPos(nullptr, border, border, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxRibbonPanelMenu::PostNcDestroy()
{
    if (ownerElement != nullptr && ownerElement->popupMenu == this)
        ownerElement->SetDroppedDown(nullptr);
    CLxPopupMenu::PostNcDestroy();
}
