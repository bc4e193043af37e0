// CLxRibbonLaunchButton and CLxRibbonDefaultPanelButton: sizes and drawing.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonPanelButtons.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

// Implements the two buttons that belong to a ribbon panel: the launcher in its caption and the
// button that stands for the whole panel and opens it as a popup. Both reach the panel through
// ownerPanel, which may be null; the launcher then behaves as a plain ribbon button, and the other
// opens nothing. Mouse press, click and key tip on the panel button all meet in
// NotifyBeforeShowMenu, which opens the popup at most once. A copy of that button shares the panel
// and image list of its source and can turn to its original for images.
IMPLEMENT_DYNCREATE(CLxRibbonLaunchButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonDefaultPanelButton, CLxRibbonButton)

CSize CLxRibbonLaunchButton::GetRegularSize(CDC* pDC)
{
    // The panel gives its launch button the square at the end of its caption.
    return ownerPanel != nullptr ? CSize(0, 0) : CLxRibbonButton::GetRegularSize(pDC);
}

void CLxRibbonLaunchButton::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || IsHidden())
        return;
    if (ownerPanel != nullptr)
        CLxVisualManager::GetInstance()->DrawRibbonLaunchButton(pDC, this, ownerPanel);
    else
        CLxRibbonButton::Draw(pDC);
}

BOOL CLxRibbonLaunchButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    if (!CLxRibbonButton::SetAccData(host, accData))
        return FALSE;
    // Added to the state the base class has just filled in, so the base must run first.
    accData.state |= STATE_SYSTEM_HASPOPUP;
    return TRUE;
}

CLxBaseRibbonElement* CLxRibbonLaunchButton::CreateMenuItemCopy()
{
    // The copy is a plain CLxRibbonButton with no owner panel, so it takes an ordinary button's
    // size and drawing in a menu instead of the zero size above. The caller receives the new
    // object; nothing here keeps it.
    auto* copy = new CLxRibbonButton;
    copy->CopyFrom(*this);
    if (copy->text.IsEmpty())
        copy->SetText(copy->toolTip);
    return copy;
}

CRect CLxRibbonLaunchButton::GetKeyTipRect(CDC* pDC, BOOL forMenu)
{
    if (ownerPanel == nullptr)
        return CLxRibbonButton::GetKeyTipRect(pDC, forMenu);
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || rect.IsRectEmpty())
        return CRect();
    // With the panel's right edge at 300, the button's bottom at 90 and a tip of 20 by 16, the tip
    // covers 280 to 300 across and 90 to 106 down.
    return CRect(ownerPanel->rect.right - size.cx, rect.bottom, ownerPanel->rect.right, rect.bottom + size.cy);
}

void CLxRibbonLaunchButton::OnClick(CPoint point)
{
    // Inside a menu the menu bar handles the click; elsewhere the command is sent directly.
    if (parentMenuBar != nullptr)
        parentMenuBar->OnClickElement(this, point);
    else
        NotifyCommand(FALSE);
}

BOOL CLxRibbonDefaultPanelButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    if (!CLxRibbonButton::SetAccData(host, accData))
        return FALSE;
    if (rect.Width() == 0 && rect.Height() == 0) {
        // The panel is expanded: the button speaks for it as a group.
        accData.role = ROLE_SYSTEM_TOOLBAR;
        accData.value = L"group";
        // The button's own rect is empty here, so the panel's area is reported, converted to
        // screen coordinates when the host has a window.
        CRect location = ownerPanel != nullptr ? ownerPanel->rect : CRect();
        if (host != nullptr && host->GetSafeHwnd() != nullptr)
            host->ClientToScreen(&location);
        accData.location = location;
        // Assigned, not combined: the flags the base class set describe a button and do not fit a
        // group.
        accData.state = 0;
        accData.defaultAction.Empty();
        return TRUE;
    }
    accData.role = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    accData.state |= STATE_SYSTEM_HASPOPUP;
    accData.defaultAction = L"Open";
    if (IsDroppedDown()) {
        accData.state |= STATE_SYSTEM_PRESSED;
        accData.defaultAction = L"Close";
    }
    return TRUE;
}

void CLxRibbonDefaultPanelButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    // The cast is there because DYNAMIC_DOWNCAST takes a non-const pointer; the source is only
    // read. A source of another class keeps just what the base copy took over.
    const auto* other = DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    ownerPanel = other->ownerPanel;
    parentCategory = other->parentCategory;
    imageList = other->imageList;
    // Replaces the tooltip with the panel's display name, whatever the source button carried.
    if (ownerPanel != nullptr)
        toolTip = ownerPanel->GetDisplayName();
}

int CLxRibbonDefaultPanelButton::AddToListBox(CListBox* list, BOOL deep)
{
    // The main panel's button stays out of the list, which is left untouched.
    if (ownerPanel != nullptr && ownerPanel->IsMainPanel())
        return -1;
    return CLxRibbonButton::AddToListBox(list, deep);
}

void CLxRibbonDefaultPanelButton::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL selected,
                                             BOOL highlightedRow)
{
    // The row is drawn as enabled even when the button is disabled. The flag is put back at the
    // end, so an early return added in between would leave the button enabled.
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    CRect textRect = listRect;
    // With a row from 0 to 200 and an image width of 20, the text runs from 23 to 197.
    textRect.left += imageWidth;
    textRect.DeflateRect(3, 0);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CLxVisualManager::GetInstance()->FillRibbonDefaultPanelButton(pDC, this, listRect);
    (void)selected;
    (void)highlightedRow;
    disabled = savedDisabled;
}

HICON CLxRibbonDefaultPanelButton::CreateImageIcon()
{
    // A copy takes the glyphs of the button it stands for (a new icon: each button destroys its own).
    if (auto* source = DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, GetOriginal()))
        return source->CreateImageIcon();
    if (imageList == nullptr || smallImageIndex < 0)
        return CLxRibbonButton::CreateImageIcon();
    HICON one = imageList->ExtractIcon(smallImageIndex);
    if (one == nullptr)
        return nullptr;
    // The whitening works on an image strip, so the single icon goes through a strip of one image
    // and comes out as a new icon that the caller must destroy.
    CLxToolBarImages strip;
    strip.SetImageSize(imageList->GetImageSize());
    const int added = strip.AddIcon(one, TRUE);
    ::DestroyIcon(one);
    // Tested after the extracted icon is destroyed, so a failed add does not leak it.
    if (added < 0)
        return nullptr;
    strip.ConvertToWhiteGlyphs();
    return strip.ExtractIcon(0);
}

CSize CLxRibbonDefaultPanelButton::GetImageSize(BOOL)
{
    // Large and small images have the same size; at 150 percent scaling it is 24 by 24.
    return g_globalUtils.ScaleSizeByDPI(CSize(16, 16));
}

CString CLxRibbonDefaultPanelButton::GetToolTipText()
{
    // A button without area, as when its panel is expanded, has no tooltip.
    return rect.IsRectEmpty() ? CString() : text;
}

void CLxRibbonDefaultPanelButton::Draw(CDC* pDC)
{
    CLxVisualManager::GetInstance()->DrawRibbonDefaultPanelButton(pDC, this);
}

void CLxRibbonDefaultPanelButton::DrawImage(CDC* pDC, BOOL large, CRect imageRect)
{
    HICON shown = nullptr;
    if (IsWhiteGlyphLook()) {
        // Made at the first draw that needs it and then kept. When creation fails the handle stays
        // null, the ordinary images below are used, and the next draw tries again.
        if (whiteGlyphIcon == nullptr)
            whiteGlyphIcon = CreateImageIcon();
        shown = whiteGlyphIcon;
    }
    // A small icon of the button's own skips this whole block; otherwise a copy lets its original
    // draw, and an original uses its strip image.
    if (shown == nullptr && smallIcon == nullptr) {
        if (auto* source = DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, GetOriginal())) {
            source->DrawImage(pDC, large, imageRect);
            return;
        }
        if (imageList != nullptr && smallImageIndex >= 0) {
            imageList->DrawInRect(pDC, imageRect, smallImageIndex, ImageAlignHorzLeft, ImageAlignVertTop, CRect(), 255);
            return;
        }
    }
    // The separate small icon, the one menus show, goes before the strip image and `icon`.
    if (shown == nullptr)
        shown = smallIcon != nullptr ? smallIcon : icon;
    if (shown == nullptr) {
        CLxVisualManager::GetInstance()->DrawDefaultRibbonImage(pDC, imageRect, IsDisabled(), IsPressed(),
                                                                IsHighlighted());
        return;
    }
    const CSize size = g_globalUtils.ScaleSizeByDPI(CSize(16, 16));
    // Centres the icon: in a rect starting at 100 and 32 wide, a 16 pixel icon starts at 108. In a
    // narrower rect the offset turns negative and the icon overlaps both sides evenly.
    const CPoint at(imageRect.left + (imageRect.Width() - size.cx) / 2,
                    imageRect.top + (imageRect.Height() - size.cy) / 2);
    // A right-to-left owner keeps the glyph as drawn. DrawIconEx at every scale: at the scale of 1 it draws the 16x16
    // icon as DrawState would.
    CWnd* owner = GetOwnerBarWnd();
    const BOOL rightToLeft =
        owner != nullptr && owner->GetSafeHwnd() != nullptr && (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    ::DrawIconEx(pDC->GetSafeHdc(), at.x, at.y, shown, size.cx, size.cy, 0, nullptr,
                 rightToLeft ? DI_NORMAL | DI_NOMIRROR : DI_NORMAL);
}

void CLxRibbonDefaultPanelButton::NotifyBeforeShowMenu()
{
    // Not while its popup is open: a second popup would take the first one's place as the dropped-down menu and
    // leave the first open with nothing that tracks or closes it.
    if (ownerPanel != nullptr && !ownerPanel->IsBackstageViewPanel() && !IsDroppedDown())
        ownerPanel->ShowPopup(this);
}

void CLxRibbonDefaultPanelButton::OnLButtonDown(CPoint point)
{
    // Calls the base element's handler by name, bypassing CLxRibbonButton, and then opens the
    // popup on the press already. The click that follows finds it dropped down and does nothing.
    CLxBaseRibbonElement::OnLButtonDown(point);
    NotifyBeforeShowMenu();
}

void CLxRibbonDefaultPanelButton::OnClick(CPoint)
{
    NotifyBeforeShowMenu();
}

BOOL CLxRibbonDefaultPanelButton::OnKeyTipPressed(BOOL)
{
    if (IsDisabled() || ownerPanel == nullptr)
        return FALSE;
    // An expanded panel already shows its elements, so its key tip opens nothing. A quick access
    // copy goes on, because its own place is apart from the panel.
    if (!ownerPanel->rect.IsRectEmpty() && !ownerPanel->IsCollapsed() && !isQuickAccessCopy)
        return FALSE;
    // Opened as a click opens it, with the same checks; the key tip then moves into the popup that resulted.
    const BOOL wasOpen = IsDroppedDown();
    NotifyBeforeShowMenu();
    // Only a popup opened by this very call gets the key; one that was already open keeps its
    // selection.
    CLxPopupMenu* popup = !wasOpen && IsDroppedDown() ? popupMenu : nullptr;
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr)
        popup->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    return FALSE;
}
