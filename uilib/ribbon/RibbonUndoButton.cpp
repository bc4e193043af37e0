// The undo gallery: rows of action texts measured once, the run from the top to the row under the pointer drawn
// highlighted, and the label under the list that counts it.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonUndoButton.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

#include <algorithm>

// DYNCREATE lets the runtime build both classes without arguments, so each default constructor
// must leave a usable object.
IMPLEMENT_DYNCREATE(CLxRibbonUndoLabel, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonUndoButton, CLxRibbonPaletteButton)

namespace {

constexpr UINT kUndoCancelString = 17101;
constexpr UINT kUndoManyString = 17102;
constexpr UINT kUndoOneString = 17103;

// Answers an empty string when the resource cannot be loaded.
CString UndoString(UINT stringId)
{
    CString result;
    result.LoadString(stringId);
    return result;
}

} // namespace

// ---- Label ----

CLxRibbonUndoLabel::CLxRibbonUndoLabel(LPCTSTR label) : CLxRibbonButton(0, label, -1, -1)
{
    margin = CSize(0, 0);
}

// Draws the text alone, with no fill or border. The 5 pixels on each side match the inset of the
// rows in DrawItem, so the label lines up with the action texts.
void CLxRibbonUndoLabel::Draw(CDC* pDC)
{
    CRect textRect = rect;
    textRect.DeflateRect(5, 0);
    DoDrawText(pDC, text, textRect, DT_SINGLELINE | DT_VCENTER);
}

// ---- Undo gallery ----

CLxRibbonUndoButton::CLxRibbonUndoButton()
{
    InitUndoGallery();
}

CLxRibbonUndoButton::CLxRibbonUndoButton(UINT commandId, LPCTSTR label, int smallImage, int largeImage)
    : CLxRibbonPaletteButton(commandId, label, smallImage, largeImage)
{
    InitUndoGallery();
}

// Shared by both constructors. The texts must be loaded before the label is added, because the
// label starts with cancelText. A zero itemSize marks the rows as not yet measured.
void CLxRibbonUndoButton::InitUndoGallery()
{
    cancelText = UndoString(kUndoCancelString);
    undoOneText = UndoString(kUndoOneString);
    undoManyText = UndoString(kUndoManyString);
    hotCount = -1;
    buttonMode = TRUE;
    menuColumns = 1;
    isDefaultCommand = TRUE;
    itemSize = CSize(0, 0);
    // The label carries command id 0, and NotifyHighlightListItem finds it in the open popup by
    // that id.
    AddSubItem(new CLxRibbonUndoLabel(cancelText), -1, FALSE);
}

// Stores a null text as an empty row, so the indexes of actions and items stay equal. The built
// elements are dropped because they belong to the old count.
void CLxRibbonUndoButton::AddUndoAction(LPCTSTR actionText)
{
    actions.Add(actionText != nullptr ? actionText : L"");
    itemCount = static_cast<int>(actions.GetSize());
    RemoveAllElements();
}

void CLxRibbonUndoButton::RemoveAllActions()
{
    actions.RemoveAll();
    itemCount = 0;
    RemoveAllElements();
}

// Both -1 (no list in use) and 0 (pointer on no row) give the cancel text, 1 the singular text. A
// count of 3 is formatted into undoManyText, which therefore needs exactly one integer
// placeholder.
CString CLxRibbonUndoButton::LabelText(int count) const
{
    if (count <= 0)
        return cancelText;
    if (count == 1)
        return undoOneText;
    CString result;
    result.Format(undoManyText, count);
    return result;
}

void CLxRibbonUndoButton::NotifyBeforeShowMenu()
{
    // Told first, so that an application that fills its actions now gets them measured; sent once per opening.
    CLxBaseRibbonElement::NotifyBeforeShowMenu();
    smallIcons = FALSE;
    // Measures only while the size is still zero; later openings reuse the result.
    if (itemSize == CSize(0, 0)) {
        CWnd* owner = GetOwnerBarWnd();
        CWnd* window = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner : CWnd::GetDesktopWindow();
        CClientDC dc(window);
        // Without an owner window the desktop's DC serves with its default font. The same happens
        // when the owner answers WM_GETFONT with null.
        auto* font =
            window != owner ? nullptr : CFont::FromHandle(reinterpret_cast<HFONT>(owner->SendMessage(WM_GETFONT)));
        CFont* old = font != nullptr && font->GetSafeHandle() != nullptr ? dc.SelectObject(font) : nullptr;
        CSize size(0, 0);
        for (INT_PTR i = 0; i < actions.GetSize(); i++) {
            const CSize extent = dc.GetTextExtent(actions[i]);
            size.cx = std::max(size.cx, extent.cx);
            size.cy = std::max(size.cy, extent.cy);
        }
        // The label shares the width of the rows, so its texts count too, undoManyText with its
        // placeholder unformatted. Only the action texts decide the height.
        for (const CString* labelText : {&cancelText, &undoOneText, &undoManyText})
            size.cx = std::max(size.cx, dc.GetTextExtent(*labelText).cx);
        // Room for the 5 pixels that DrawItem and the label leave free on each side.
        size.cx += 10;
        if (old != nullptr)
            dc.SelectObject(old);
        itemSize = size;
    }
    // Each opening starts with no row highlighted, whatever the previous one left.
    hotCount = -1;
    CLxRibbonPaletteButton::NotifyBeforeShowMenu();
}

LRESULT CLxRibbonUndoButton::NotifyHighlightListItem(int index)
{
    if (IsDisabled())
        return 0;
    if (popupMenu != nullptr) {
        // Turns a zero-based row into a run length: row 2 gives 3, so rows 0 to 2 are highlighted,
        // and index -1 gives 0, which brings back the cancel text.
        hotCount = index + 1;
        const CString label = LabelText(hotCount);
        if (auto* menu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, popupMenu)) {
            // The text is set on the element in the popup's own panel, as that is the one on
            // screen.
            CLxRibbonPanel* panel = menu->GetPanelMenuBar().GetPanel();
            CLxBaseRibbonElement* labelCopy = panel != nullptr ? panel->FindByID(0, TRUE) : nullptr;
            if (labelCopy != nullptr) {
                labelCopy->SetText(label);
                labelCopy->Redraw();
            }
        }
        // Moving the pointer by several rows changes all rows in between, so redrawing only the
        // old and the new row would not do.
        RedrawMenuOrIcons();
    }
    return CLxRibbonPaletteButton::NotifyHighlightListItem(index);
}

void CLxRibbonUndoButton::OnClick(CPoint point)
{
    hotCount = -1;
    CLxRibbonPaletteButton::OnClick(point);
}

// Ignores the arguments and keeps list mode off, so no caller can switch it on.
void CLxRibbonUndoButton::SetListMode(BOOL, BOOL)
{
    CLxRibbonPaletteButton::SetListMode(FALSE, FALSE);
}

BOOL CLxRibbonUndoButton::OnMenuElementClick(CLxBaseRibbonElement* element, CLxRibbonPanelMenuBar* menuBar)
{
    // FALSE leaves clicks on other elements to the caller. A click on the label answers TRUE even
    // when no popup is left to close.
    if (DYNAMIC_DOWNCAST(CLxRibbonUndoLabel, element) == nullptr)
        return FALSE;
    // The list closes alone, as ClosePopupMenu closes it: a popup it was opened from stays open. The close itself is
    // posted, as the click is still being handled by the list's elements.
    CWnd* popup = popupMenu != nullptr ? popupMenu : (menuBar != nullptr ? menuBar->GetParent() : nullptr);
    auto* menu = DYNAMIC_DOWNCAST(CLxPopupMenu, popup);
    if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd()))
        return TRUE;
    if (menu->StaysOpenOnAppDeactivate())
        return TRUE;
    menu->SetCloseParentOnDestroy(FALSE);
    menu->PostMessage(WM_CLOSE);
    return TRUE;
}

// From a source of another type only the base part is taken. The label texts are not copied; they
// come from InitUndoGallery in the constructor.
void CLxRibbonUndoButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonPaletteButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonUndoButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    hotCount = other->hotCount;
    actions.RemoveAll();
    actions.Copy(other->actions);
    itemCount = other->itemCount;
    itemSize = other->itemSize;
}

// image is an index into actions. The icon's state is overridden while drawing, so that the whole
// run up to hotCount looks highlighted and not just the row under the pointer, and put back at the
// end.
void CLxRibbonUndoButton::DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon, COLORREF textColor)
{
    if (icon == nullptr || image < 0 || image >= actions.GetSize())
        return;
    const int savedChecked = icon->checked;
    const BOOL savedHighlighted = icon->highlighted;
    icon->checked = 0;
    icon->highlighted = image < hotCount;
    const COLORREF fillText = icon->OnFillBackground(pDC);
    // The colour that fits the highlighted fill applies only when the caller passed none (-1).
    if (icon->highlighted && textColor == static_cast<COLORREF>(-1))
        textColor = fillText;
    CRect textRect = itemRect;
    textRect.DeflateRect(5, 0);
    const COLORREF old = textColor != static_cast<COLORREF>(-1) ? pDC->SetTextColor(textColor) : 0;
    pDC->DrawText(actions[image], textRect, DT_SINGLELINE | DT_VCENTER);
    if (textColor != static_cast<COLORREF>(-1))
        pDC->SetTextColor(old);
    icon->OnDrawBorder(pDC);
    icon->checked = savedChecked;
    icon->highlighted = savedHighlighted;
}
