// CLxRibbonQuickAccessToolbar and its customise button: adding copies, layout, key tips, the overflow menu.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonQuickAccess.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/visual/VisualManager.h"

// Keeps the ribbon's quick access toolbar: a group of copied commands followed by one customise
// button, which stays last in the element array. Adding or removing a command changes the array
// and renumbers the key tips. During layout, commands left with an empty rectangle are collected
// into the button's hidden list, and that list decides the button's tooltip, glyph and key and
// whether a click opens the overflow menu or the customise menu. The accessibility methods number
// the visible elements from 1, with 0 for the toolbar, and fetch that list afresh when they need
// it.
IMPLEMENT_DYNCREATE(CLxRibbonQuickAccessCustomizeButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonQuickAccessToolbar, CLxRibbonButtonsGroup)

namespace {

constexpr UINT kMoreButtonsString = 16026;
constexpr int kGlyphDropDown = 29;
constexpr int kGlyphMore = 31;
constexpr int kGlyphMoreRtl = 25;

CLxRibbonBar* QuickAccessBarOf(CWnd* wnd)
{
    return DYNAMIC_DOWNCAST(CLxRibbonBar, wnd);
}

} // namespace

// TRUE comes back even when nothing was added: Add returns silently for an element that yields no
// copy or a toolbar without its customise button.
BOOL CLxBaseRibbonElement::AddToQuickAccessToolbar(CLxRibbonQuickAccessToolbar* toolbar)
{
    if (toolbar != nullptr)
        toolbar->Add(this);
    return TRUE;
}

// ---- Default state ----

void CLxRibbonQuickAccessDefaultState::AddCommand(UINT id, BOOL isVisible)
{
    // The two arrays run in parallel, entry i of both describing one command, so they must be
    // filled, emptied and copied together.
    commands.Add(id);
    visible.Add(isVisible ? 1 : 0);
}

void CLxRibbonQuickAccessDefaultState::RemoveAll()
{
    commands.RemoveAll();
    visible.RemoveAll();
}

void CLxRibbonQuickAccessDefaultState::CopyFrom(const CLxRibbonQuickAccessDefaultState& source)
{
    commands.Copy(source.commands);
    visible.Copy(source.visible);
}

// ---- Customise button ----

CLxRibbonQuickAccessCustomizeButton::CLxRibbonQuickAccessCustomizeButton()
{
    isQuickAccessCopy = TRUE;
    if (!moreButtonsToolTip.LoadString(kMoreButtonsString))
        moreButtonsToolTip = L"More Buttons";
}

CString CLxRibbonQuickAccessCustomizeButton::GetToolTipText()
{
    if (IsDroppedDown())
        return CString();
    if (hiddenElements.GetSize() > 0)
        return moreButtonsToolTip;
    return CLxRibbonButton::GetToolTipText();
}

CSize CLxRibbonQuickAccessCustomizeButton::GetCompactSize(CDC*)
{
    // A glyph of 9 by 9 with no extra size gives 13 by 18: four pixels are added to the width and
    // the height is doubled.
    const CSize glyph = MenuGlyphImages::GetImageSize();
    return CSize(glyph.cx + 4 + extraSize.cx, 2 * glyph.cy + extraSize.cy);
}

CSize CLxRibbonQuickAccessCustomizeButton::GetImageSize(BOOL)
{
    return MenuGlyphImages::GetImageSize();
}

void CLxRibbonQuickAccessCustomizeButton::NotifyBeforeShowMenu()
{
    OnLButtonDown(rect.TopLeft());
}

void CLxRibbonQuickAccessCustomizeButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonQuickAccessCustomizeButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (button == nullptr)
        return;
    parentWnd = button->parentWnd;
    moreButtonsToolTip = button->moreButtonsToolTip;
}

void CLxRibbonQuickAccessCustomizeButton::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillRibbonButton(pDC, this);
    const BOOL more = hiddenElements.GetSize() > 0;
    const int glyph = !more ? kGlyphDropDown : (g_globalUiData.isRTL ? kGlyphMoreRtl : kGlyphMore);
    // The key is refreshed at each draw from the hidden list. RebuildKeys never hands out "00", so
    // the overflow key cannot collide with a command's.
    SetKeys(more ? L"00" : L"");
    if (IsWhiteGlyphLook()) {
        MenuGlyphImages::DrawCentered(pDC, glyph, rect, 3);
    } else {
        CRect shadow = rect;
        shadow.OffsetRect(0, 1);
        MenuGlyphImages::DrawCentered(pDC, glyph, shadow, 2);
        MenuGlyphImages::DrawCentered(pDC, glyph, rect, IsHighlighted() && !IsDroppedDown() ? 5 : 0);
    }
    look->DrawRibbonButtonBorder(pDC, this);
}

CRect CLxRibbonQuickAccessCustomizeButton::GetKeyTipRect(CDC* pDC, BOOL)
{
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || rect.IsRectEmpty() || parentMenuBar != nullptr)
        return CRect();
    const CPoint corner(rect.left, rect.CenterPoint().y);
    return CRect(corner, size);
}

BOOL CLxRibbonQuickAccessCustomizeButton::OnKeyTipPressed(BOOL)
{
    OnLButtonDown(CPoint(-1, -1));
    return FALSE;
}

// The point is ignored, which lets NotifyBeforeShowMenu and OnKeyTipPressed open the same menus
// with any value. A button already dropped down is just highlighted again, and a missing,
// windowless or locked ribbon opens nothing.
void CLxRibbonQuickAccessCustomizeButton::OnLButtonDown(CPoint)
{
    if (IsDroppedDown()) {
        highlighted = TRUE;
        Redraw();
        return;
    }
    CLxRibbonBar* bar = QuickAccessBarOf(parentWnd);
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->isLocked)
        return;
    // The button's rectangle is in client coordinates of the window showing it, so a button inside
    // a menu is converted through that menu and not the ribbon.
    CWnd* anchorWnd = parentMenuBar != nullptr ? static_cast<CWnd*>(parentMenuBar) : bar;
    CRect anchor = rect;
    anchorWnd->ClientToScreen(&anchor);
    const BOOL rtl = (bar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // In a mirrored bar the button's leading edge lies at the right on screen, so the menu starts
    // there.
    const CPoint point(rtl ? anchor.right : anchor.left, anchor.bottom);
    if (hiddenElements.GetSize() > 0) {
        auto* menu = new CLxRibbonPanelMenu(bar, hiddenElements, TRUE, this);
        menu->GetPanelMenuBar().isOverflowMenu = TRUE;
        menu->SetParentRibbonElement(this);
        // SetDroppedDown comes after a successful popup, so a failed one does not leave the button
        // marked as open.
        if (!menu->ShowPanelPopup(bar, point))
            return;
        SetDroppedDown(menu);
        if (bar->keyTipLevel >= 0)
            bar->RedrawWindow();
        return;
    }
    droppedDown = TRUE;
    highlighted = TRUE;
    Redraw();
    // The handle is copied beforehand because the anchor window may be gone when the menu call
    // returns. In that case no member of this button is written any more.
    const HWND anchorHwnd = anchorWnd->GetSafeHwnd();
    if (!bar->ShowQuickAccessCustomizeMenu(point, this) && ::IsWindow(anchorHwnd))
        droppedDown = FALSE;
}

// ---- Toolbar ----

CLxRibbonQuickAccessToolbar::CLxRibbonQuickAccessToolbar()
{
    parentWnd = nullptr;
}

CLxRibbonQuickAccessCustomizeButton* CLxRibbonQuickAccessToolbar::GetCustomizeButton() const
{
    return GetCount() > 0 ? DYNAMIC_DOWNCAST(CLxRibbonQuickAccessCustomizeButton, elements[GetCount() - 1]) : nullptr;
}

BOOL CLxRibbonQuickAccessToolbar::IsOnTop()
{
    CLxRibbonBar* bar = QuickAccessBarOf(parentWnd);
    return bar == nullptr || bar->IsQuickAccessInCaption();
}

void CLxRibbonQuickAccessToolbar::ResetCommands(CWnd* bar)
{
    // This must run before Add, which refuses commands while there is no customise button to
    // insert them before.
    RemoveAll();
    parentWnd = bar;
    auto* button = new CLxRibbonQuickAccessCustomizeButton;
    button->parentWnd = bar;
    button->parentGroup = this;
    elements.Add(button);
}

void CLxRibbonQuickAccessToolbar::Add(CLxBaseRibbonElement* element)
{
    if (element == nullptr || GetCustomizeButton() == nullptr)
        return;
    CLxBaseRibbonElement* copy = element->CreateQuickAccessCopy();
    if (copy == nullptr)
        return;
    copy->SetParentWnd(parentWnd);
    // A copy of an element shown in a menu does not refer back to it.
    if (element->GetParentWnd() != nullptr && element->GetParentWnd()->IsKindOf(RUNTIME_CLASS(CLxPopupMenuBar)))
        copy->original = nullptr;
    copy->parentGroup = this;
    copy->rect.SetRectEmpty();
    // Inserting at size - 1 keeps the customise button last: with three commands and the button,
    // the copy takes index 3 and the button moves to 4.
    elements.InsertAt(elements.GetSize() - 1, copy);
    RebuildKeys();
}

BOOL CLxRibbonQuickAccessToolbar::RemoveCommand(CLxBaseRibbonElement* member)
{
    const int index = IndexOf(member);
    // The last index is the customise button, which cannot be removed here. On success the member
    // is deleted, so the caller's pointer is dead afterwards.
    if (index < 0 || index >= GetCount() - 1)
        return FALSE;
    elements.RemoveAt(index);
    delete member;
    RebuildKeys();
    return TRUE;
}

CLxBaseRibbonElement* CLxRibbonQuickAccessToolbar::FindCommand(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return nullptr;
    if (IndexOf(element) >= 0)
        return element;
    // A copy is traced to its original first, so either the original element or another copy of it
    // finds the toolbar's member.
    CLxBaseRibbonElement* root = element->GetOriginal() != nullptr ? element->GetOriginal() : element;
    for (int i = 0; i < GetCommandCount(); i++) {
        if (elements[i]->GetOriginal() == root)
            return elements[i];
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonQuickAccessToolbar::FindCommandByID(UINT commandId)
{
    for (int i = 0; i < GetCommandCount(); i++) {
        if (elements[i]->GetID() == commandId)
            return elements[i];
    }
    return nullptr;
}

void CLxRibbonQuickAccessToolbar::GetCommands(CArray<UINT, UINT>& ids) const
{
    ids.RemoveAll();
    for (int i = 0; i < GetCommandCount(); i++)
        ids.Add(elements[i]->id);
}

void CLxRibbonQuickAccessToolbar::RebuildKeys()
{
    // Positions 0 to 8 get "1" to "9", 9 to 17 get "09" down to "01", and 18 to 43 get "0a" to
    // "0z"; from 44 on the key is empty. Keys depend on position, so an insertion or removal needs
    // a rebuild.
    for (int p = 0; p < GetCommandCount(); p++) {
        CString keyText;
        if (p < 9)
            keyText.Format(L"%d", p + 1);
        else if (p < 18)
            keyText.Format(L"0%d", 18 - p);
        else if (p < 44)
            keyText.Format(L"0%c", static_cast<wchar_t>(L'a' + (p - 18)));
        elements[p]->SetKeys(keyText, nullptr);
    }
}

void CLxRibbonQuickAccessToolbar::CollectHiddenElements()
{
    CLxRibbonQuickAccessCustomizeButton* button = GetCustomizeButton();
    if (button == nullptr)
        return;
    button->hiddenElements.RemoveAll();
    for (int i = 0; i < GetCommandCount(); i++) {
        // An empty rectangle on an element that is not itself hidden marks a command that got no
        // room in the layout.
        if (elements[i]->rect.IsRectEmpty() && !elements[i]->IsHidden())
            button->hiddenElements.Add(elements[i]);
    }
    // The button joins its own list so that the overflow menu offers it after the commands; when
    // the toolbar is itself in a menu it is left out.
    if (button->hiddenElements.GetSize() > 0 && parentMenuBar == nullptr)
        button->hiddenElements.Add(button);
}

CSize CLxRibbonQuickAccessToolbar::GetRegularSize(CDC* pDC)
{
    CSize size = CLxRibbonButtonsGroup::GetRegularSize(pDC);
    const BOOL onTop = IsOnTop();
    if (onTop && GetCommandCount() > 0) {
        const int margin = CLxVisualManager::GetInstance()->GetRibbonQATLeftMargin();
        // The margin counts as at least 6: a look giving 3 adds 6, one giving 10 adds 10.
        size.cx += margin > 5 ? margin : 6;
    }
    size.cy += onTop ? 1 : 3;
    return size;
}

void CLxRibbonQuickAccessToolbar::OnBeforeLayout(CDC* pDC)
{
    CLxRibbonButtonsGroup::OnBeforeLayout(pDC);
    CollectHiddenElements();
    CLxRibbonQuickAccessCustomizeButton* button = GetCustomizeButton();
    if (button == nullptr)
        return;
    // The commands' area is fixed before the button is shifted, so the gap opened below stays
    // outside it.
    commandsRect = rect;
    commandsRect.right = button->rect.left;
    if (GetCommandCount() > 0 && !button->rect.IsRectEmpty()) {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        CLxRibbonBar* bar = QuickAccessBarOf(parentWnd);
        if (IsOnTop()) {
            if (bar == nullptr || !bar->IsTabStyleMainButton())
                button->rect.OffsetRect(look->GetRibbonQATLeftMargin(), 0);
            if (look->GetRibbonQATExtraWidth() > 0) {
                button->rect.top -= 2;
                button->rect.bottom -= 1;
            }
        } else {
            // The button moves by 6 only if it stays within the toolbar: with a right edge of 100,
            // a button ending at 90 moves to 96, one ending at 95 stays.
            if (button->rect.right < rect.right - 6)
                button->rect.OffsetRect(6, 0);
            button->rect.bottom += 1;
        }
    }
    button->OnBeforeLayout(pDC);
}

HRESULT CLxRibbonQuickAccessToolbar::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_INVALIDARG;
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    *count = static_cast<long>(visible.GetSize());
    return S_OK;
}

HRESULT CLxRibbonQuickAccessToolbar::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    CWnd* parent = GetParentWnd();
    CRect area;
    if (child.vt == VT_I4 && child.lVal == 0 && parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        area = rect;
        parent->ClientToScreen(&area);
    } else if (child.vt == VT_I4 && child.lVal > 0) {
        // A child that fills nothing reads the emptied record.
        SetAccDataForChild(child.lVal);
        area = m_accData.location;
    } else {
        return S_OK;
    }
    *left = area.left;
    *top = area.top;
    *width = area.Width();
    *height = area.Height();
    return S_OK;
}

HRESULT CLxRibbonQuickAccessToolbar::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    CWnd* parent = GetParentWnd();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    child->vt = VT_I4;
    child->lVal = 0;
    CPoint point(x, y);
    parent->ScreenToClient(&point);
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    for (INT_PTR i = 0; i < visible.GetSize(); i++) {
        // If no visible element contains the point, child stays 0, the toolbar itself. Index 0 in
        // the list is child 1.
        if (visible[i]->rect.PtInRect(point)) {
            child->lVal = static_cast<long>(i + 1);
            visible[i]->SetAccData(parent, m_accData);
            break;
        }
    }
    return S_OK;
}

HRESULT CLxRibbonQuickAccessToolbar::accDoDefaultAction(VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == 0)
        return S_FALSE;
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    // Child 3 is visible[2]; numbers beyond the visible count are refused before the array is
    // read.
    if (child.lVal < 0 || child.lVal > visible.GetSize())
        return E_INVALIDARG;
    CLxBaseRibbonElement* member = visible[child.lVal - 1];
    if (member == nullptr)
        return S_FALSE;
    member->OnAccDefaultAction();
    return S_OK;
}

BOOL CLxRibbonQuickAccessToolbar::SetAccDataForChild(long child)
{
    // Clearing first means a call that stops at the checks below leaves an empty record, which
    // accLocation then reports.
    m_accData.Clear();
    CWnd* parent = GetParentWnd();
    CLxRibbonElementArray visible;
    GetVisibleElements(visible);
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || child < 1 || child > visible.GetSize())
        return FALSE;
    return visible[child - 1]->SetAccData(parent, m_accData);
}

BOOL CLxRibbonQuickAccessToolbar::SetAccData(CWnd* parent, AccessibilityData& data)
{
    CLxBaseRibbonElement::SetAccData(parent, data);
    data.name = text.IsEmpty() ? CString(L"Quick Access Toolbar") : text;
    data.value = data.name;
    data.role = ROLE_SYSTEM_TOOLBAR;
    data.state = 0;
    return TRUE;
}
