// CLxRibbonPanelMenuBar and CLxRibbonPanelMenu: a panel, a category or a list of elements in a popup menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CLxRibbonPanelMenuBar, CLxPopupMenuBar)
IMPLEMENT_DYNAMIC(CLxRibbonPanelMenu, CLxPopupMenu)

BEGIN_MESSAGE_MAP(CLxRibbonPanelMenuBar, CLxPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    // Any tool id: the tool is the window's control id, which is -1 for the backstage view.
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnNeedToolTipText)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_WM_VSCROLL()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLxRibbonPanelMenu, CLxPopupMenu)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kOpenSubMenuTimer = 1;
constexpr UINT_PTR kCloseSubMenuTimer = 2;
constexpr UINT_PTR kAutoRepeatTimer = 3;
constexpr UINT_PTR kAccessibleFocusTimerId = 20;
constexpr UINT kAccessibleFocusDelayMs = 500;
constexpr UINT kAutoRepeatDelayWithoutBar = 100;
// The tooltip kind of ribbon popups in LXM_UPDATETOOLTIPS.
constexpr UINT kRibbonMenuToolTipKind = 0x200;

// The copy's elements draw and redraw in the menu bar's window (their GetParentWnd) and keep belonging to the
// ribbon the popup came from (their GetOwnerBarWnd), also in the popups they open in turn.
void AttachToMenuBar(CLxRibbonPanel* panel, CLxRibbonPanelMenuBar* bar)
{
    CLxRibbonElementArray all;
    panel->GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        all[i]->SetParentMenu(bar);
    panel->GetLaunchButton().SetParentMenu(bar);
    panel->GetDefaultButton().SetParentMenu(bar);
    panel->parentMenuBar = bar;
}

// The rectangle that holds every element of the panel.
CRect ElementsBounds(CLxRibbonPanel& panel)
{
    CRect bounds;
    for (int i = 0; i < panel.GetCount(); i++)
        bounds.UnionRect(bounds, panel.GetElement(i)->rect);
    return bounds;
}

// The size of a popup that shows copies of elements: the box of its elements with the panel's margins around.
CSize ElementsBoxSize(CLxRibbonPanel& panel)
{
    const CRect bounds = ElementsBounds(panel);
    return CSize(bounds.Width() + 2 * panel.horizontalMargin, bounds.Height() + 2 * panel.verticalMargin);
}

BOOL CursorOver(CWnd& window, const CRect& area)
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    window.ScreenToClient(&cursor);
    return area.PtInRect(cursor);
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

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CLxRibbonCategory* source, int width) : categoryPopupSize(width, 0)
{
    if (source == nullptr)
        return;
    // A copy of the category's own class, which draws the popup's extra frame parts.
    CObject* made = source->GetRuntimeClass()->CreateObject();
    category = DYNAMIC_DOWNCAST(CLxRibbonCategory, made);
    if (category == nullptr) {
        delete made;
        category = new CLxRibbonCategory;
    }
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
    panel = new CLxRibbonPanel(gallery);
    ownerWnd = gallery->GetOwnerBarWnd();
    CLxRibbonElementArray elements;
    gallery->GetMenuElements(elements);
    FillFromElements(elements, FALSE);
}

CLxRibbonPanelMenuBar::CLxRibbonPanelMenuBar(CLxRibbonBar* bar, CLxRibbonPanel* shown) : panel(shown), ownerWnd(bar)
{
    if (panel != nullptr)
        panel->parentMenuBar = this;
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
    // The key tips this menu showed may have left their marks in the shadows of the popups still open.
    if (keyTipModeAtOpen)
        CLxPopupMenu::UpdateAllShadows(nullptr);
}

CLxRibbonBar* CLxRibbonPanelMenuBar::GetRibbonBar()
{
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ownerWnd))
        return bar;
    // A copied panel keeps its source's category, so the copy answers for the source panel.
    CLxRibbonCategory* owner = panel != nullptr ? panel->parentCategory : category;
    return owner != nullptr ? owner->GetRibbonBar() : nullptr;
}

CLxRibbonPanelMenu* CLxRibbonPanelMenuBar::GetPanelMenu() const
{
    return DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, GetPopupMenu());
}

CLxBaseRibbonElement* CLxRibbonPanelMenuBar::HitTestElement(CPoint point)
{
    if (category != nullptr)
        return category->HitTest(point, TRUE);
    return panel != nullptr ? panel->HitTest(point, FALSE) : nullptr;
}

CLxBaseRibbonElement* CLxRibbonPanelMenuBar::FindByOriginal(CLxBaseRibbonElement* element)
{
    for (int i = 0; panel != nullptr && element != nullptr && i < panel->GetCount(); i++) {
        if (CLxBaseRibbonElement* copy = panel->GetElement(i)->FindByOriginal(element))
            return copy;
    }
    return nullptr;
}

CLxRibbonButton* CLxRibbonPanelMenuBar::GetDroppedDownButton()
{
    CLxBaseRibbonElement* dropped = nullptr;
    if (category != nullptr)
        dropped = category->GetDroppedDown();
    else if (panel != nullptr)
        dropped = panel->GetDroppedDown();
    return DYNAMIC_DOWNCAST(CLxRibbonButton, dropped);
}

CLxBaseRibbonElement* CLxRibbonPanelMenuBar::GetFocusedElement()
{
    if (category != nullptr)
        return category->GetFocused();
    return panel != nullptr ? panel->GetFocused() : nullptr;
}

CFont* CLxRibbonPanelMenuBar::BarFont()
{
    CLxRibbonBar* bar = GetRibbonBar();
    return bar != nullptr ? bar->GetBarFont() : &g_globalUiData.regularFont;
}

// ---- Layout ----

CSize CLxRibbonPanelMenuBar::RecalcPanelLayout()
{
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(BarFont());
    if (category != nullptr) {
        if (categoryPopupSize.cy <= 0)
            categoryPopupSize.cy = category->GetMaxHeight(&dc);
        panelSize = categoryPopupSize;
        category->rect = CRect(CPoint(0, 0), panelSize);
        category->RecalcLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    if (panel == nullptr) {
        dc.SelectObject(old);
        panelSize = CSize(10, 10);
        return panelSize;
    }
    if (galleryButton != nullptr) {
        // The gallery's popup grows down to its contents at the width it asked for: the width of its columns.
        // The panel's candidate widths cannot size it: the gallery layout counts no rows, so every trial width is
        // refused and the only candidate is 32767, a popup wider than any screen with all icons in one row.
        galleryLayoutSize = CSize(0, 0);
        panel->fixedPopupSize = FALSE;
        panel->RecalcLayout(&dc, CRect(0, 0, std::max<int>(preferredSize.cx, 10), 0));
        panelSize = CSize(panel->rect.Width(), std::max<int>(panel->rect.Height(), 10));
        // A resizable popup is laid out at its own size, where the icons start 4 pixels below the items above.
        if (galleryButton->menuResizable && !panel->galleryTopRect.IsRectEmpty())
            panelSize.cy += 4;
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    panel->singleRowLayout = isOverflowMenu;
    if (panel->IsMainPanel()) {
        // The application menu sizes itself: its layout ignores the right and bottom edges it is given, so the
        // popup is the panel's own rectangle at any height. Its one width is measured here, also for a copy of a
        // panel that was never measured in the bar.
        panel->RecalcWidths(&dc, 0x7FFF);
        panel->RecalcLayout(&dc, CRect(0, 0, panel->widths.GetSize() > 0 ? panel->widths[0] : 0, 0x7FFF));
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        panelSize = CSize(panel->rect.right, panel->rect.bottom);
        return panelSize;
    }
    if (isElementList && panel->menuMode) {
        // A menu column takes the width of the rectangle it is given: measured first, then laid out at the size
        // its elements need.
        panel->RecalcLayout(&dc, CRect());
        panelSize = panel->GetCount() > 0 ? ElementsBoxSize(*panel) : CSize(10, 10);
        panel->RecalcLayout(&dc, CRect(CPoint(0, 0), panelSize));
        panel->PrepareElementsLayout(&dc);
        dc.SelectObject(old);
        return panelSize;
    }
    if (panel->widths.GetSize() == 0) {
        // A copied panel never measured in the bar (a mini toolbar's) measures itself as a collapsed panel does.
        CWaitCursor wait;
        CLxRibbonCategory* owner = panel->parentCategory;
        panel->RecalcWidths(&dc, isElementList || owner == nullptr ? 0x7FFF : owner->GetMaxHeight(&dc));
    }
    if (panel->widths.GetSize() == 0) {
        dc.SelectObject(old);
        panelSize = CSize(10, 10);
        return panelSize;
    }
    const int margin = panel->horizontalMargin;
    if (!panel->columnLayout || panel->listMode || panel->HasMenuLook()) {
        if (isOverflowMenu) {
            panel->RecalcLayout(&dc, CRect(0, 0, panel->widths[0] + 2 * margin, 0x7FFF));
            // Laid out without a height limit, the popup ends below its last element, not at the limit.
            const CRect bounds = ElementsBounds(*panel);
            if (!bounds.IsRectEmpty())
                panel->rect.bottom = std::min<LONG>(panel->rect.bottom, bounds.bottom + panel->verticalMargin);
        } else if (panel->listMode) {
            // A list of three or more widths takes its second one.
            const int width = panel->widths[panel->widths.GetSize() >= 3 ? 1 : 0];
            panel->RecalcLayout(&dc, CRect(0, 0, width + 4 * margin, 0x7FFF));
        } else {
            panel->RecalcLayout(&dc, CRect(0, 0, panel->widths[0] + 4 * margin, PanelMenuHeight(&dc)));
        }
    } else {
        panel->RecalcLayout(&dc, CRect(0, 0, 0x7FFF, PanelMenuHeight(&dc)));
    }
    panelSize = panel->rect.Size();
    if (isElementList && !isOverflowMenu && panel->GetCount() > 0)
        panelSize = ElementsBoxSize(*panel);
    panel->PrepareElementsLayout(&dc);
    dc.SelectObject(old);
    return panelSize;
}

// The height a panel is laid out in when the popup shows it whole: the height of its category's panels, or its
// own height with its caption, less the margins above and below.
int CLxRibbonPanelMenuBar::PanelMenuHeight(CDC* pDC)
{
    CLxRibbonCategory* owner = panel->parentCategory;
    const int height =
        owner != nullptr ? owner->GetMaxHeight(pDC) : panel->GetHeight(pDC) + panel->GetCaptionSize(pDC).cy;
    return height - 2 * panel->verticalMargin;
}

void CLxRibbonPanelMenuBar::SetPreferredSize(CSize size)
{
    if (galleryButton != nullptr && panel != nullptr)
        size.cx = std::max<int>(size.cx, panel->GetGalleryPopupMinSize().cx - ::GetSystemMetrics(SM_CXVSCROLL));
    preferredSize = size;
}

CSize CLxRibbonPanelMenuBar::CalcDynamicSize(BOOL)
{
    return RecalcPanelLayout();
}

void CLxRibbonPanelMenuBar::AdjustLocations()
{
    // The copy is laid out from the top-left corner of the client area when the popup is sized.
    if (GetSafeHwnd() == nullptr || IsLayoutLocked())
        return;
    if (panelSize == CSize(0, 0)) {
        RecalcPanelLayout();
        return;
    }
    CRect client;
    GetClientRect(client);
    if (category != nullptr) {
        // A page in a popup of another size than the one it was measured at is laid out in it.
        if (category->rect == client)
            return;
        CWindowDC dc(nullptr);
        CFont* old = dc.SelectObject(BarFont());
        category->rect = client;
        category->RecalcLayout(&dc);
        dc.SelectObject(old);
        PlaceOwnKeyTips();
        return;
    }
    if (AdjustGalleryLayout()) {
        PlaceOwnKeyTips();
        return;
    }
    // Any other panel was laid out at the popup's size, which its client area keeps: a layout in it would change
    // nothing. A menu column cut by a shorter popup shows from its first visible element and notes what lies below.
    if (panel == nullptr || !panel->menuMode ||
        (client.Height() >= panelSize.cy && GetFirstVisibleRow() == 0 && !panel->menuOverflows))
        return;
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(BarFont());
    panel->scrollOffset = std::min<int>(GetFirstVisibleRow(), std::max(0, panel->GetCount() - 1));
    panel->RecalcLayout(&dc, CRect(0, 0, client.Width(), client.Height()));
    panel->PrepareElementsLayout(&dc);
    dc.SelectObject(old);
    PlaceOwnKeyTips();
}

void CLxRibbonPanelMenuBar::PlaceOwnKeyTips()
{
    // Key tips shown for what this popup shows follow its elements to their new places.
    CLxRibbonBar* bar = GetRibbonBar();
    if (ShowsKeyTipLevel(bar))
        bar->PlaceKeyTips(TRUE);
}

// ---- Drawing ----

void CLxRibbonPanelMenuBar::PaintBar(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    // The page fills reach past the client edges: what lies outside belongs to the popup's frame.
    const int savedDc = pDC->SaveDC();
    pDC->IntersectClipRect(client);
    CFont* old = pDC->SelectObject(BarFont());
    pDC->SetBkMode(TRANSPARENT);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect page = client;
    page.InflateRect(3, 3);
    if (category != nullptr) {
        look->FillRibbonCategory(pDC, category, page);
        category->Draw(pDC);
    } else if (panel != nullptr) {
        if (panel->parentCategory != nullptr) {
            // Under the category's fill the ribbon background, for a look whose category fill leaves it open.
            look->FillRibbonBackground(pDC, client);
            look->FillRibbonCategoryInMenu(pDC, this, page);
        } else if (isOverflowMenu)
            look->FillRibbonPanelMenuBar(pDC, this, client); // the quick access toolbar's commands that do not fit
        else
            look->FillBarBackground(pDC, this, client, client);
        panel->Draw(pDC);
    }
    pDC->SelectObject(old);
    pDC->RestoreDC(savedDc);
}

// ---- Mouse ----

void CLxRibbonPanelMenuBar::MoveTo(CPoint point)
{
    if (g_globalUiData.accessibilityEnabled && panel != nullptr) {
        const int index = panel->HitTestIndex(point);
        if (index != lastAccessibleIndex && index != -1) {
            lastAccessibleIndex = index;
            SetTimer(kAccessibleFocusTimerId, kAccessibleFocusDelayMs, nullptr);
        }
    }
    // While a ribbon element (not a menu item) or an element of the page shows its menu, the pointer belongs to it.
    if (category != nullptr && category->GetDroppedDown() != nullptr)
        return;
    if (panel != nullptr && !panel->menuMode && panel->GetDroppedDown() != nullptr)
        return;
    // A popup that opened under a resting pointer highlights nothing until the pointer moves away.
    if (openCursorPos != CPoint(-1, -1) && point != CPoint(-1, -1)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (std::abs(screen.x - openCursorPos.x) < 10 && std::abs(screen.y - openCursorPos.y) < 10)
            return;
        openCursorPos = CPoint(-1, -1);
    }
    if (point == CPoint(-1, -1)) {
        isTrackingMouse = FALSE;
    } else if (!isTrackingMouse) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        isTrackingMouse = ::TrackMouseEvent(&track);
        CLxBaseRibbonElement* pressed = panel != nullptr ? panel->GetPressed() : nullptr;
        if (pressed != nullptr && ::GetKeyState(VK_LBUTTON) >= 0)
            pressed->pressed = FALSE;
    }
    if (category != nullptr) {
        category->OnMouseMove(point);
        return;
    }
    if (panel == nullptr)
        return;
    const BOOL wasHighlighted = panel->isHighlighted;
    panel->Highlight(TRUE, point);
    if (!wasHighlighted && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The popup menu bar's own mouse handlers are not run first: they act on its menu items (this bar has none) and
// pass on points outside the client area only while it holds the capture, which this bar never takes; its double
// click is a second press that takes the capture, which the ribbon elements' release would never give back.
void CLxRibbonPanelMenuBar::OnMouseMove(UINT, CPoint point)
{
    MoveTo(point);
}

void CLxRibbonPanelMenuBar::OnMouseLeave()
{
    CRect client;
    GetClientRect(client);
    if (CursorOver(*this, client))
        return;
    MoveTo(CPoint(-1, -1));
    isTrackingMouse = FALSE;
    if (panel != nullptr)
        panel->Highlight(FALSE, CPoint(-1, -1));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CLxRibbonPanelMenuBar::OnLButtonDown(UINT, CPoint point)
{
    // A press anywhere closes the open sub-menu first.
    if (CLxRibbonButton* dropped = GetDroppedDownButton())
        dropped->ClosePopupMenu();
    const HWND self = m_hWnd;
    MoveTo(point);
    CLxBaseRibbonElement* pressed = nullptr;
    if (category != nullptr)
        pressed = category->OnLButtonDown(point);
    else if (panel != nullptr)
        pressed = panel->MouseButtonDown(point);
    if (!::IsWindow(self) || pressed == nullptr || !pressed->IsAutoRepeat())
        return;
    CLxRibbonBar* bar = GetRibbonBar();
    const UINT delay = bar != nullptr ? static_cast<UINT>(bar->autoRepeatDelay) : kAutoRepeatDelayWithoutBar;
    autoRepeatElement = pressed;
    autoRepeatRect = pressed->rect;
    SetTimer(kAutoRepeatTimer, delay, nullptr);
    isAutoRepeating = TRUE;
}

void CLxRibbonPanelMenuBar::OnLButtonUp(UINT, CPoint point)
{
    StopAutoRepeat();
    if (panel == nullptr && category == nullptr)
        return;
    const HWND self = m_hWnd;
    // A clicked element closes the menu through OnClickElement, which knows whether it stays open.
    if (panel != nullptr)
        panel->MouseButtonUp(point);
    else
        category->OnLButtonUp(point);
    // The window may already be gone when the command destroyed it.
    if (!::IsWindow(self))
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    MoveTo(cursor);
}

void CLxRibbonPanelMenuBar::OnLButtonDblClk(UINT, CPoint point)
{
    // Every ribbon menu bar lets a double click close the open sub-menu.
    if (CLxRibbonButton* dropped = GetDroppedDownButton())
        dropped->ClosePopupMenu();
    // A double click on no element presses nothing.
    if (CLxBaseRibbonElement* element = HitTestElement(point))
        element->OnLButtonDblClk(point);
}

void CLxRibbonPanelMenuBar::StopAutoRepeat()
{
    if (autoRepeatElement == nullptr)
        return;
    KillTimer(kAutoRepeatTimer);
    autoRepeatElement = nullptr;
    autoRepeatRect.SetRectEmpty();
    isAutoRepeating = FALSE;
}

void CLxRibbonPanelMenuBar::OnAutoRepeatTimer()
{
    if (autoRepeatElement == nullptr || !CursorOver(*this, autoRepeatRect)) {
        StopAutoRepeat();
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (HitTestElement(cursor) == autoRepeatElement && !autoRepeatElement->OnAutoRepeat())
        StopAutoRepeat();
}

// ---- Clicks and sub-menus ----

void CLxRibbonPanelMenuBar::OnClickElement(CLxBaseRibbonElement* element, CPoint)
{
    if (element == nullptr)
        return;
    element->pressed = FALSE;
    element->highlighted = FALSE;
    element->Redraw();
    if (galleryButton != nullptr && galleryButton->OnMenuElementClick(element, this))
        return;
    const BOOL closes = element->NotifyCommand(TRUE);
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    if (button != nullptr && button->keepMenuOpenOnClick && element->menuOwner == nullptr) {
        // The open menu shows what the command changed: posted after the command, the update follows it.
        PostMessage(WM_IDLEUPDATECMDUI, TRUE);
        return;
    }
    if (element->menuOwner != nullptr) {
        CWnd* owner = element->menuOwner->GetOwnerBarWnd();
        CFrameWnd* frame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
        if (frame != nullptr) {
            frame->SetFocus();
            return;
        }
    }
    // A mini toolbar stays open whatever the command answered.
    if (isFloaty) {
        if (auto* floaty = DYNAMIC_DOWNCAST(CLxRibbonFloaty, GetParent()))
            floaty->OnElementClicked();
        return;
    }
    CLxRibbonPanelMenu* menu = GetPanelMenu();
    CLxRibbonPanelMenuBar* parentBar = menu != nullptr ? menu->GetParentPanelMenuBar() : nullptr;
    if (closes && parentBar != nullptr && parentBar->GetPanelMenu() != nullptr)
        parentBar->GetPanelMenu()->closedByCommand = TRUE;
    // Posted: the element and its panel are still in use by the caller.
    if (CLxPopupMenu* popup = GetPopupMenu())
        popup->PostMessage(WM_CLOSE);
}

void CLxRibbonPanelMenuBar::OnPanelHighlightChanged(BOOL highlighted)
{
    if (CLxRibbonPanelMenu* menu = GetPanelMenu())
        menu->OnChangeHighlight(highlighted);
}

void CLxRibbonPanelMenuBar::OnDrawMenuFrame(CDC* pDC)
{
    if (category != nullptr)
        category->OnDrawMenuFrame(pDC, this);
    else if (panel != nullptr)
        panel->OnDrawMenuFrame(pDC, this);
}

void CLxRibbonPanelMenuBar::OnHighlightElement(CLxBaseRibbonElement* element)
{
    if (panel == nullptr || !panel->menuMode || GetSafeHwnd() == nullptr)
        return;
    auto* old = DYNAMIC_DOWNCAST(CLxRibbonButton, panel->GetDroppedDown());
    auto* hot = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
    if (old != nullptr && element == nullptr)
        return;
    BOOL changed = old != element;
    if (!changed && hot != nullptr && !hot->menuRect.IsRectEmpty() && !hot->IsMenuAreaHighlighted())
        changed = TRUE;
    if (!changed) {
        if (hot != nullptr && hot == subMenuToClose) {
            hot->menuClosePending = FALSE;
            KillTimer(kCloseSubMenuTimer);
            subMenuToClose = nullptr;
        }
        return;
    }
    if (old != nullptr) {
        const MSG* current = AfxGetCurrentMessage();
        const BOOL byKey = current != nullptr && current->message == WM_KEYDOWN;
        if (CLxToolBar::CustomizeModeActive || byKey) {
            KillTimer(kCloseSubMenuTimer);
            if (subMenuToClose == old)
                subMenuToClose = nullptr;
            old->ClosePopupMenu();
            CLxPopupMenu::ActivatePopupMenu(nullptr, GetPopupMenu());
        } else {
            // Every change of the highlight starts the delay again.
            subMenuToClose = old;
            old->menuClosePending = TRUE;
            SetTimer(kCloseSubMenuTimer, static_cast<UINT>(std::max(0, MenuShowDelay - 1)), nullptr);
            old->Redraw();
        }
    }
    if (hot != nullptr && hot->HasMenu()) {
        KillTimer(kOpenSubMenuTimer);
        subMenuToOpen = hot;
        if (hot == subMenuToClose && (hot->menuRect.IsRectEmpty() || CursorOver(*this, hot->menuRect))) {
            RestoreDelayedSubMenu();
            subMenuToOpen = nullptr;
        } else {
            SetTimer(kOpenSubMenuTimer, static_cast<UINT>(std::max(0, MenuShowDelay)), nullptr);
        }
    }
    // Moving into a sub-menu keeps it open.
    CLxRibbonPanelMenu* menu = GetPanelMenu();
    CLxRibbonPanelMenuBar* parentBar = menu != nullptr ? menu->GetParentPanelMenuBar() : nullptr;
    if (parentBar != nullptr && parentBar->subMenuToClose != nullptr &&
        parentBar->subMenuToClose == menu->GetParentRibbonElement())
        parentBar->RestoreDelayedSubMenu();
}

void CLxRibbonPanelMenuBar::CancelPendingSubMenu()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kOpenSubMenuTimer);
    subMenuToOpen = nullptr;
}

void CLxRibbonPanelMenuBar::CloseDelayedSubMenu()
{
    KillTimer(kCloseSubMenuTimer);
    CLxBaseRibbonElement* closing = subMenuToClose;
    subMenuToClose = nullptr;
    if (closing == nullptr)
        return;
    if (auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, closing))
        button->menuClosePending = FALSE;
    closing->ClosePopupMenu();
}

void CLxRibbonPanelMenuBar::RestoreDelayedSubMenu()
{
    CLxBaseRibbonElement* restored = subMenuToClose;
    if (restored == nullptr)
        return;
    subMenuToClose = nullptr;
    KillTimer(kCloseSubMenuTimer);
    if (auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, restored))
        button->menuClosePending = FALSE;
    CLxBaseRibbonElement* before = panel != nullptr ? panel->GetHighlighted() : nullptr;
    if (panel != nullptr)
        panel->Highlight(TRUE, restored->rect.TopLeft());
    if (before != nullptr && before != restored)
        before->Redraw();
    restored->Redraw();
    UpdateWindow();
}

void CLxRibbonPanelMenuBar::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kOpenSubMenuTimer: {
        KillTimer(kOpenSubMenuTimer);
        if (CLxRibbonBar* bar = GetRibbonBar())
            bar->HideToolTip();
        if (subMenuToClose != nullptr && CursorOver(*this, subMenuToClose->rect))
            return;
        CloseDelayedSubMenu();
        auto* opening = DYNAMIC_DOWNCAST(CLxRibbonButton, subMenuToOpen);
        subMenuToOpen = nullptr;
        // A button whose drop-down is a popup dialog opens it only on a click.
        if (opening != nullptr && opening->IsHighlighted() && opening->popupDialogClass == nullptr &&
            !opening->IsDroppedDown())
            opening->NotifyBeforeShowMenu();
        return;
    }
    case kCloseSubMenuTimer: {
        KillTimer(kCloseSubMenuTimer);
        if (subMenuToClose == nullptr || CursorOver(*this, subMenuToClose->rect))
            return;
        CloseDelayedSubMenu();
        CLxPopupMenu::ActivatePopupMenu(nullptr, GetPopupMenu());
        return;
    }
    case kAutoRepeatTimer: OnAutoRepeatTimer(); return;
    case kAccessibleFocusTimerId:
        KillTimer(kAccessibleFocusTimerId);
        OnAccessibleFocusTimer();
        return;
    default: CLxPopupMenuBar::OnTimer(id);
    }
}

// ---- Context menu ----

void CLxRibbonPanelMenuBar::OnContextMenu(CWnd*, CPoint point)
{
    ShowElementContextMenu(point);
}

void CLxRibbonPanelMenuBar::ShowElementContextMenu(CPoint screen)
{
    CLxRibbonBar* bar = GetRibbonBar();
    CLxRibbonPanelMenu* menu = GetPanelMenu();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || (panel != nullptr && panel->IsBackstageViewPanel()))
        return;
    // A gallery shown outside a ribbon, and the list of an element laid out as a list, have no such menu.
    if (galleryButton != nullptr && galleryButton->hostWnd != nullptr)
        return;
    CLxBaseRibbonElement* opener = menu != nullptr ? menu->GetParentRibbonElement() : nullptr;
    if (opener != nullptr && opener->listModeLayout)
        return;
    StopAutoRepeat();
    if ((isFloaty && !isOverflowMenu) || ::GetKeyState(VK_LBUTTON) < 0)
        return;
    if (CLxRibbonButton* dropped = GetDroppedDownButton())
        dropped->ClosePopupMenu();
    KillTimer(kOpenSubMenuTimer);
    subMenuToOpen = nullptr;
    CLxBaseRibbonElement* element = screen == CPoint(-1, -1) ? GetFocusedElement() : nullptr;
    if (element != nullptr) {
        screen = element->rect.TopLeft();
        ClientToScreen(&screen);
    } else {
        // Without a focused element the keyboard's (-1,-1) is passed on: the menu opens at the bar's corner.
        CPoint client = screen;
        ScreenToClient(&client);
        element = HitTestElement(client);
    }
    // The menu acts on the ribbon's own element; in the overflow menu, on the toolbar's copy of it.
    if (element != nullptr && element->GetOriginal() != nullptr)
        element = element->GetOriginal();
    if (element != nullptr && isOverflowMenu) {
        if (CLxBaseRibbonElement* onToolbar = bar->GetQuickAccessToolbar().FindCommand(element))
            element = onToolbar;
    }
    bar->ShowContextMenu(screen, element, menu);
}

// ---- Keys and command updates ----

BOOL CLxRibbonPanelMenuBar::OnKey(UINT key)
{
    if (key == VK_APPS || (key == VK_F10 && ::GetKeyState(VK_SHIFT) < 0)) {
        ShowElementContextMenu(CPoint(-1, -1));
        return TRUE;
    }
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar != nullptr && bar->OnKeyTipChar(key))
        return TRUE;
    CLxDisableMenuAnimation noAnimation;
    if (panel != nullptr)
        return panel->OnKey(key);
    if (category != nullptr) {
        // While an element of the page has its menu open, Right and Tab stay with that menu.
        if ((key == VK_RIGHT || key == VK_TAB) && category->GetDroppedDown() != nullptr)
            return FALSE;
        return category->OnKey(key);
    }
    return FALSE;
}

void CLxRibbonPanelMenuBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    if (target == nullptr)
        return;
    CLxRibbonCmdUI state;
    // An element whose state changes is redrawn where this bar shows it.
    state.m_pOther = this;
    if (category != nullptr)
        category->OnUpdateCmdUI(&state, target, disableIfNoHandler);
    else if (panel != nullptr)
        panel->OnUpdateCmdUI(&state, target, disableIfNoHandler);
    UpdateChildControls(target, disableIfNoHandler);
    ShowPendingKeyTips(disableIfNoHandler);
}

void CLxRibbonPanelMenuBar::UpdateChildControls(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // A scroll bar's control id is no command: for want of a handler it would be disabled.
    const HWND scrollBar = verticalScrollBar.GetSafeHwnd();
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == scrollBar || DYNAMIC_DOWNCAST(CScrollBar, CWnd::FromHandlePermanent(child)) != nullptr)
            continue;
        CCmdUI state;
        state.m_pOther = CWnd::FromHandle(child);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        // Automatic buttons keep their own check state and are not disabled for lack of a handler.
        BOOL disable = disableIfNoHandler;
        if (disable && (::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
            const UINT style = static_cast<UINT>(::GetWindowLong(child, GWL_STYLE)) & 0x0F;
            disable = style != BS_AUTOCHECKBOX && style != BS_AUTO3STATE && style != BS_GROUPBOX &&
                      style != BS_AUTORADIOBUTTON;
        }
        state.DoUpdate(target, disable);
    }
}

BOOL CLxRibbonPanelMenuBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && OnKey(VK_TAB))
        return TRUE;
    if (msg->message == WM_LBUTTONDOWN) {
        // A press while a ribbon edit is being typed in ends its editing first.
        auto* editCtrl = DYNAMIC_DOWNCAST(CLxRibbonEditCtrl, CWnd::FromHandlePermanent(::GetFocus()));
        if (editCtrl != nullptr && editCtrl->owner != nullptr) {
            if (editCtrl->owner->IsSearchMode())
                return TRUE;
            CPoint cursor;
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            editCtrl->owner->ProcessClickOutside(cursor.x, cursor.y);
        }
    }
    return CLxPopupMenuBar::PreTranslateMessage(msg);
}

// ---- Tooltips ----

int CLxRibbonPanelMenuBar::OnCreate(LPCREATESTRUCT create)
{
    if (CLxPopupMenuBar::OnCreate(create) == -1)
        return -1;
    // A gallery popup scrolls its icons with a bar of its own.
    if (galleryButton != nullptr && panel != nullptr) {
        if (verticalScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1))
            panel->scrollBar = &verticalScrollBar;
    }
    CreateMenuToolTip();
    ::GetCursorPos(&openCursorPos);
    CLxRibbonBar* bar = GetRibbonBar();
    if (bar != nullptr && bar->keyTipLevel >= 0) {
        keyTipModeAtOpen = TRUE;
        showKeyTipsOnUpdate = TRUE;
        // The first command update after the menu is shown brings its key tips.
        PostMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
    return 0;
}

void CLxRibbonPanelMenuBar::CreateMenuToolTip()
{
    if (ToolTipManager::instance != nullptr) {
        // The application's tooltip for ribbon popups, re-created when its settings change.
        if (!CreateToolTipCtrl(m_toolTip, this, kRibbonMenuToolTipKind))
            return;
    } else {
        // The library tooltip shows the element's description and the help tip.
        auto* tip = new CLxToolTipCtrl;
        if (!tip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
            delete tip;
            return;
        }
        DeleteToolTipCtrl(m_toolTip);
        m_toolTip = tip;
    }
    m_toolTip->SetMaxTipWidth(640);
    UpdateToolTips();
}

LRESULT CLxRibbonPanelMenuBar::OnUpdateToolTips(WPARAM kinds, LPARAM)
{
    // The toolbar kind the base bar answers is not this bar's: its tooltip stays a ribbon popup's.
    if (kinds & kRibbonMenuToolTipKind)
        CreateMenuToolTip();
    return 0;
}

void CLxRibbonPanelMenuBar::UpdateToolTips()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    const UINT_PTR toolId = static_cast<UINT_PTR>(GetDlgCtrlID());
    CRect client;
    GetClientRect(client);
    m_toolTip->DelTool(this, toolId);
    m_toolTip->AddTool(this, LPSTR_TEXTCALLBACK, client, toolId);
}

void CLxRibbonPanelMenuBar::OnSize(UINT type, int cx, int cy)
{
    CLxPopupMenuBar::OnSize(type, cx, cy);
    if (m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
        m_toolTip->SetToolRect(this, static_cast<UINT_PTR>(GetDlgCtrlID()), CRect(0, 0, cx, cy));
}

BOOL CLxRibbonPanelMenuBar::IsOwnPopupActive()
{
    CLxPopupMenu* active = CLxPopupMenu::GetActiveMenu();
    if (active == nullptr)
        return TRUE;
    for (CLxPopupMenu* popup = GetPopupMenu(); popup != nullptr; popup = popup->GetParentPopupMenu()) {
        if (popup == active)
            return TRUE;
    }
    return FALSE;
}

BOOL CLxRibbonPanelMenuBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT*)
{
    if (m_toolTip == nullptr || header->hwndFrom != m_toolTip->GetSafeHwnd())
        return FALSE;
    CLxRibbonBar* bar = GetRibbonBar();
    if (!IsOwnPopupActive())
        return TRUE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CLxBaseRibbonElement* element = HitTestElement(cursor);
    if (bar != nullptr)
        bar->UpdateToolTipElement(element);
    if (element == nullptr || (IsMainPanelMenu() && element->HasMenu()))
        return TRUE;
    // The tooltip reads the text at once; one string serves every menu bar. The ribbon bar has no switch that
    // turns its tooltips off and no text of its own for an element: the element's text is the tip.
    static CString shownTip;
    shownTip = element->GetToolTipText();
    if (shownTip.IsEmpty())
        return TRUE;
    if (bar != nullptr) {
        CPoint at(element->rect.left, 0);
        ClientToScreen(&at);
        CRect window;
        GetWindowRect(window);
        bar->PrepareToolTip(m_toolTip, element, IsMainPanelMenu() ? CSize(-1, -1) : CSize(at.x, window.bottom));
    }
    if (keyTipModeAtOpen)
        m_toolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(shownTip.GetString());
    return TRUE;
}

// ---- Key tips of the menu's elements ----

void CLxRibbonPanelMenuBar::ShowPendingKeyTips(BOOL disableIfNoHandler)
{
    CLxRibbonBar* bar = GetRibbonBar();
    if (!disableIfNoHandler || !showKeyTipsOnUpdate || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    showKeyTipsOnUpdate = FALSE;
    if (panel != nullptr && panel->GetDroppedDown() == nullptr)
        bar->ShowKeyTips(panel, FALSE);
    else if (category != nullptr)
        bar->ShowKeyTips(category, FALSE);
    CLxPopupMenu::UpdateAllShadows(nullptr);
}

BOOL CLxRibbonPanelMenuBar::ShowsKeyTipLevel(CLxRibbonBar* bar) const
{
    return bar != nullptr && bar->keyTipLevelObject != nullptr &&
           (bar->keyTipLevelObject == panel || bar->keyTipLevelObject == category);
}

void CLxRibbonPanelMenu::LeaveKeyTipLevel()
{
    CLxRibbonBar* bar = panelBar.GetRibbonBar();
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || !panelBar.ShowsKeyTipLevel(bar))
        return;
    if (!IsClosedByEscape()) {
        bar->DeactivateKeyboardMode(FALSE);
        return;
    }
    // Escape: the key tips of the menu this one came from, else those of the level the menu was opened from.
    CLxRibbonPanelMenuBar* parent = GetParentPanelMenuBar();
    CLxRibbonPanel* parentPanel = parent != nullptr ? parent->GetPanel() : nullptr;
    if (parentPanel != nullptr)
        bar->ShowKeyTips(parentPanel, FALSE);
    else
        bar->ShowKeyTips(bar->keyTipReturnCategory, FALSE);
}

LRESULT CLxRibbonPanelMenuBar::OnIdleUpdate(WPARAM, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CWnd* owner = ownerWnd != nullptr && ownerWnd->GetSafeHwnd() != nullptr ? ownerWnd : GetRibbonBar();
    CFrameWnd* frame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
    if (frame != nullptr)
        UpdateCommandUI(frame, frame->m_bAutoMenuEnable);
    return 0;
}

// ---- Accessibility ----

void CLxRibbonPanelMenuBar::GetChildren(CLxRibbonElementArray& children)
{
    if (category != nullptr)
        category->GetVisibleElements(children);
    else if (panel != nullptr)
        panel->GetVisibleElements(children);
}

HRESULT CLxRibbonPanelMenuBar::get_accChildCount(long* count)
{
    if (count == nullptr || (panel == nullptr && category == nullptr))
        return E_INVALIDARG;
    CLxRibbonElementArray children;
    GetChildren(children);
    *count = static_cast<long>(children.GetSize());
    return S_OK;
}

BOOL CLxRibbonPanelMenuBar::SetAccDataForChild(long childId)
{
    CLxRibbonElementArray children;
    GetChildren(children);
    m_accData.Clear();
    if (childId < 1 || childId > children.GetSize())
        return FALSE;
    return children[childId - 1]->SetAccData(this, m_accData);
}

HRESULT CLxRibbonPanelMenuBar::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    if (panel == nullptr && category == nullptr)
        return E_INVALIDARG;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    CPoint point(x, y);
    ScreenToClient(&point);
    CLxBaseRibbonElement* element = HitTestElement(point);
    CLxRibbonElementArray children;
    GetChildren(children);
    for (INT_PTR i = 0; element != nullptr && i < children.GetSize(); i++) {
        if (children[i] == element) {
            element->SetAccData(this, m_accData);
            child->lVal = static_cast<long>(i + 1);
            break;
        }
    }
    return S_OK;
}

void CLxRibbonPanelMenuBar::OnAccessibleFocusTimer()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(client);
    CLxBaseRibbonElement* element = client.PtInRect(cursor) ? HitTestElement(cursor) : nullptr;
    CLxRibbonElementArray children;
    GetChildren(children);
    for (INT_PTR i = 0; element != nullptr && i < children.GetSize(); i++) {
        if (children[i] == element) {
            element->SetAccData(this, m_accData);
            g_globalUiData.NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, static_cast<LONG>(i + 1));
            return;
        }
    }
}

void CLxRibbonPanelMenuBar::OnDestroy()
{
    KillTimer(kOpenSubMenuTimer);
    KillTimer(kCloseSubMenuTimer);
    StopAutoRepeat();
    subMenuToOpen = nullptr;
    subMenuToClose = nullptr;
    CLxRibbonElementArray all;
    if (category != nullptr)
        category->GetElements(all);
    else if (panel != nullptr)
        panel->GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        all[i]->OnMenuBarDestroy(this);
    if (CLxRibbonBar* bar = GetRibbonBar())
        bar->UpdateToolTipElement(nullptr);
    CLxPopupMenuBar::OnDestroy();
}

// ---- Panel menu ----

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonPanel* panel, CLxBaseRibbonElement* owner)
    : CLxPopupMenu(panelBar), panelBar(panel), ownerElement(owner)
{
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonCategory* category, int width, CLxBaseRibbonElement* owner)
    : CLxPopupMenu(panelBar), panelBar(category, width), ownerElement(owner)
{
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CLxRibbonPaletteButton* gallery, CLxBaseRibbonElement* owner)
    : CLxPopupMenu(panelBar), panelBar(gallery), ownerElement(owner)
{
    EnableGalleryResize(gallery);
}

CLxRibbonPanelMenu::CLxRibbonPanelMenu(CWnd* ownerWnd, const CLxRibbonElementArray& elements, BOOL listFlag,
                                       CLxBaseRibbonElement* owner)
    : CLxPopupMenu(panelBar), panelBar(ownerWnd, elements, listFlag), ownerElement(owner)
{
}

CString CLxRibbonPanelMenu::GetAccessibleName() const
{
    const CLxToolbarMenuButton* button = GetParentButton();
    if ((button == nullptr || button->m_strText.IsEmpty()) && ownerElement != nullptr) {
        if (!ownerElement->GetText().IsEmpty())
            return ownerElement->GetText();
        if (!ownerElement->GetPlainToolTipText().IsEmpty())
            return ownerElement->GetPlainToolTipText();
    }
    return CLxPopupMenu::GetAccessibleName();
}

BOOL CLxRibbonPanelMenu::GetRibbonElementRect(CRect& screenRect) const
{
    if (ownerElement == nullptr || ownerElement->IsMenuMode())
        return FALSE;
    CWnd* host = ownerElement->GetParentWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return FALSE;
    screenRect = ownerElement->GetRect();
    host->ClientToScreen(&screenRect);
    return TRUE;
}

BOOL CLxRibbonPanelMenu::ShowPanelPopup(CWnd* parent, CPoint screen)
{
    return CreatePopup(parent, screen.x, screen.y, nullptr);
}

CLxRibbonPanelMenuBar* CLxRibbonPanelMenu::GetParentPanelMenuBar() const
{
    CLxPopupMenu* parent = GetParentPopupMenu();
    return parent != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, parent->GetMenuBar()) : nullptr;
}

BOOL CLxRibbonPanelMenu::IsListMode() const
{
    const CLxPopupMenu* parent = GetParentPopupMenu();
    return parent != nullptr ? parent->IsListMode() : CLxPopupMenu::IsListMode();
}

BOOL CLxRibbonPanelMenu::HasFocusInside() const
{
    const CLxPopupMenu* parent = GetParentPopupMenu();
    return parent != nullptr ? parent->HasFocusInside() : FALSE;
}

void CLxRibbonPanelMenu::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The panel takes the key first; the menu's own handling gets what it declines.
    if (key != VK_ESCAPE && panelBar.GetSafeHwnd() != nullptr) {
        const HWND self = m_hWnd;
        if (panelBar.OnKey(key) || !::IsWindow(self))
            return;
    }
    CLxPopupMenu::OnKeyDown(key, repeat, flags);
}

void CLxRibbonPanelMenu::OnLButtonDown(UINT flags, CPoint point)
{
    const HWND self = m_hWnd;
    CLxPopupMenu::OnLButtonDown(flags, point);
    // The application button drawn over the menu's frame is pressed there too: it closes the menu.
    if (!::IsWindow(self) || !panelBar.IsMainPanelMenu() || panelBar.GetSafeHwnd() == nullptr)
        return;
    MapWindowPoints(&panelBar, &point, 1);
    panelBar.GetPanel()->MouseButtonDown(point);
}

void CLxRibbonPanelMenu::OnDestroy()
{
    // Escape out of a minimised bar's page gives the keyboard back to the frame.
    if (IsClosedByEscape() && panelBar.GetCategory() != nullptr) {
        CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, GetTopLevelOwnerWindow());
        if (frame == nullptr)
            frame = GetTopLevelFrame();
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->SetFocus();
    }
    CLxPopupMenu::OnDestroy();
}

void CLxRibbonPanelMenu::DrawFrame(CDC* pDC)
{
    CLxPopupMenu::DrawFrame(pDC);
    panelBar.OnDrawMenuFrame(pDC);
}

int CLxRibbonPanelMenu::GetBorderSize() const
{
    return CLxVisualManager::GetInstance()->GetRibbonPanelMenuBorderSize(const_cast<CLxRibbonPanelMenu*>(this));
}

void CLxRibbonPanelMenu::PostNcDestroy()
{
    if (ownerElement != nullptr && ownerElement->popupMenu == this)
        ownerElement->SetDroppedDown(nullptr);
    LeaveKeyTipLevel();
    CLxPopupMenu::PostNcDestroy();
}
