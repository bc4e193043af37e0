// The ribbon gallery and its icons: building the icons, the in-ribbon layout and scrolling, selection, clicks, check
// boxes, texts and drawing.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonGalleryCtrl.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <vector>

// The runtime class data made here is what the DYNAMIC_DOWNCAST and IsKindOf tests below rely on
// to tell icons and galleries from the other ribbon elements they share lists with.
IMPLEMENT_DYNCREATE(CLxRibbonPaletteIcon, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonPaletteButton, CLxRibbonButton)

namespace {

// String resources for the tool tips and the accessible names of the gallery's own buttons.
// GetIconToolTip passes two integers to the kGalleryRowString text and three to the
// kGalleryRowsString text, so the resources must hold matching format fields.
constexpr UINT kGalleryMoreString = 17107;
constexpr UINT kGalleryRowString = 17108;
constexpr UINT kGalleryRowsString = 17109;
constexpr UINT kGalleryRowUpString = 17123;
constexpr UINT kGalleryRowDownString = 17124;

CLxVisualManager* GalleryLook()
{
    return CLxVisualManager::GetInstance();
}

// Selected item per gallery id, for the life of the process.
CMap<UINT, UINT, int, int>& RememberedSelections()
{
    // Created at the first call. The 10 is the allocation block size of the CMap, not a limit on
    // the number of galleries.
    static CMap<UINT, UINT, int, int> map(10);
    return map;
}

// A string that can't be loaded comes back empty, because the result starts out empty.
CString GalleryString(UINT stringId)
{
    CString result;
    result.LoadString(stringId);
    return result;
}

// The other galleries that carry the gallery's command in the ribbon bar that owns it; none without a bar.
std::vector<CLxRibbonPaletteButton*> SameCommandGalleries(CLxRibbonPaletteButton* gallery)
{
    std::vector<CLxRibbonPaletteButton*> result;
    CLxRibbonBar* bar = CLxRibbonBar::FromElement(gallery);
    // Galleries without a command (a combo gallery's, for one) carry no command to share.
    if (bar == nullptr || gallery->id == 0)
        return result;
    // The bar answers every kind of element with this command, plain buttons included, so the list
    // is narrowed to galleries and the asking gallery is left out. Callers can then change each
    // result without reaching themselves again.
    CLxRibbonElementArray same;
    bar->GetElementsByID(gallery->id, same);
    for (INT_PTR i = 0; i < same.GetSize(); i++) {
        auto* other = DYNAMIC_DOWNCAST(CLxRibbonPaletteButton, same[i]);
        if (other != nullptr && other != gallery)
            result.push_back(other);
    }
    return result;
}

} // namespace

// ---- Icon ----

CLxRibbonPaletteIcon::CLxRibbonPaletteIcon(CLxRibbonPaletteButton* owner, int number)
    : index(number), imageIndex(number), palette(owner)
{
    // The category is taken over when the icon is made. If the gallery gets another one later,
    // SetParentCategory hands it on to the icons that exist by then.
    if (owner != nullptr)
        parentCategory = owner->parentCategory;
}

CWnd* CLxRibbonPaletteIcon::GetParentWnd()
{
    // A copy in a popup draws in the popup's menu bar.
    if (parentMenuBar != nullptr)
        return CLxBaseRibbonElement::GetParentWnd();
    return palette != nullptr ? palette->GetParentWnd() : CLxBaseRibbonElement::GetParentWnd();
}

// Three cases: the menu button speaks for the whole gallery and takes its name from the gallery's
// text, an item takes its name from its tool tip, and the two scroll arrows get fixed names from
// the resources.
BOOL CLxRibbonPaletteIcon::SetAccData(CWnd* host, AccessibilityData& accData)
{
    CLxRibbonButton::SetAccData(host, accData);
    if (index == MenuButton) {
        accData.role = 58;
        accData.state |= 0x40000000;
        accData.defaultAction = L"Open";
        if (IsDroppedDown()) {
            accData.state |= 8;
            accData.defaultAction = L"Close";
        }
        accData.name = palette != nullptr ? palette->text : CString();
        accData.value = GetToolTipText();
        return TRUE;
    }
    if (index >= 0) {
        // Assigned, not added: an item drops the state the base class filled in, while the menu
        // button above keeps it and adds to it. Selection and a ticked check box are both reported
        // through the same flag below.
        accData.state = 0x300000;
        if (IsHighlighted())
            accData.state |= 6;
        if (IsChecked() || isItemChecked)
            accData.state |= 0x10;
        accData.name = GetToolTipText();
        accData.role = 34;
        accData.defaultAction = L"DoubleClick";
        return TRUE;
    }
    accData.name = GalleryString(index == ScrollUp ? kGalleryRowUpString : kGalleryRowDownString);
    accData.value = GetToolTipText();
    return TRUE;
}

CString CLxRibbonPaletteIcon::GetToolTipText()
{
    return palette != nullptr ? palette->GetIconToolTip(this) : CString();
}

CString CLxRibbonPaletteIcon::GetDescription()
{
    return palette != nullptr ? palette->GetIconDescription(this) : CString();
}

CString CLxRibbonPaletteIcon::GetItemText()
{
    return palette != nullptr ? palette->GetIconText(this) : CString();
}

// The size of one cell as this icon asks for it. Large icons get 4 units of air on each side, so a
// 32 x 32 image gives 40 x 40. In list mode the text stands beside the image, so widths add up
// while the height is that of the taller of the two. The gallery's smallIcons flag must be settled
// before, which its own GetRegularSize does.
CSize CLxRibbonPaletteIcon::GetRegularSize(CDC* pDC)
{
    if (palette == nullptr)
        return CSize(0, 0);
    CSize size = palette->GetIconSize();
    if (!palette->smallIcons)
        size += CSize(8, 8);
    if (palette->listMode) {
        const CSize textSize = palette->GetItemTextSize(pDC, this);
        size.cx += textSize.cx + 2 * margin.cx;
        size.cy = std::max<int>(size.cy, textSize.cy + 2 * margin.cy);
        if (palette->listGutter)
            size.cx +=
                CLxToolBar::GetMenuImageSize().cx + 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin() + 2;
    }
    return size;
}

void CLxRibbonPaletteIcon::OnBeforeLayout(CDC* pDC)
{
    CLxRibbonButton::OnBeforeLayout(pDC);
    // The check box is placed inside the icon's rectangle, so this has to run again whenever the
    // rectangle may have changed.
    LayoutCheckBox();
}

// A held button goes straight to the gallery's OnClickIcon, so a scroll arrow moves one row per
// repeat, without OnBeforeClickIcon and without a command being sent. RepositionIcons disables an
// arrow at the end of its range, and from then on the answer is FALSE.
BOOL CLxRibbonPaletteIcon::OnAutoRepeat()
{
    if (IsDisabled() || palette == nullptr)
        return FALSE;
    palette->OnClickIcon(this);
    return TRUE;
}

// The copy refers to the same gallery as its source; the pointer is not owned. The cast removes
// const just because DYNAMIC_DOWNCAST needs a plain pointer, and the source is not changed.
void CLxRibbonPaletteIcon::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    index = other->index;
    imageIndex = other->imageIndex;
    palette = other->palette;
    checked = other->checked;
    isItemChecked = other->isItemChecked;
}

BOOL CLxRibbonPaletteIcon::AddToQuickAccessToolbar(CLxRibbonQuickAccessToolbar* toolbar)
{
    if (palette == nullptr)
        return CLxRibbonButton::AddToQuickAccessToolbar(toolbar);
    // An icon is not added on its own: the gallery it belongs to goes to the toolbar as a whole.
    if (!palette->isCustom) {
        palette->AddToQuickAccessToolbar(toolbar);
        return TRUE;
    }
    // A user-made gallery stands for the bar's own gallery of its command.
    CLxRibbonBar* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, palette->GetParentWnd());
    // The bar is looked for in three places in turn: the gallery's parent window, the popup this
    // icon is shown in, and the gallery's category. The later ones matter when the gallery's
    // parent window is not a ribbon bar.
    if (bar == nullptr && parentMenuBar != nullptr)
        bar = parentMenuBar->GetRibbonBar();
    if (bar == nullptr && palette->parentCategory != nullptr)
        bar = palette->parentCategory->GetRibbonBar();
    CLxBaseRibbonElement* found = bar != nullptr ? bar->FindByID(palette->id, FALSE) : nullptr;
    if (found == nullptr)
        return FALSE;
    found->AddToQuickAccessToolbar(toolbar);
    return TRUE;
}

UINT CLxRibbonPaletteIcon::GetNotifyID()
{
    // The command id itself: GetID would use up the palette id that the next command is to carry.
    return palette != nullptr ? palette->id : id;
}

BOOL CLxRibbonPaletteIcon::IsMnemonicKeyTipDisabled()
{
    return palette == nullptr || !palette->AllowsIconMnemonicKeyTips();
}

// The menu button opens the popup on the press itself, while the other icons act through the
// ordinary button handling.
void CLxRibbonPaletteIcon::OnLButtonDown(CPoint point)
{
    if (index != MenuButton || palette == nullptr) {
        CLxRibbonButton::OnLButtonDown(point);
        return;
    }
    // Cleared and redrawn before the popup opens, so that the button is not left looking hot or
    // pressed beside it.
    highlighted = FALSE;
    pressed = FALSE;
    Redraw();
    palette->NotifyBeforeShowMenu();
}

// Reports the item under the mouse to the gallery: its index on entry, -1 when the mouse has left
// the items. The scroll arrows and the menu button have negative indexes and report nothing.
void CLxRibbonPaletteIcon::OnHighlight(BOOL on)
{
    if (palette == nullptr || index < 0)
        return;
    if (!on) {
        // Straight from one item to another: nothing to report. In a popup the icon's panel there is asked.
        CPoint point;
        ::GetCursorPos(&point);
        CLxBaseRibbonElement* found = nullptr;
        CWnd* window = palette->GetParentWnd();
        if (parentMenuBar != nullptr && parentMenuBar->GetSafeHwnd() != nullptr) {
            parentMenuBar->ScreenToClient(&point);
            CLxRibbonPanel* panel = GetParentPanel();
            found = panel != nullptr ? panel->HitTest(point) : nullptr;
        } else if (window != nullptr && window->GetSafeHwnd() != nullptr) {
            window->ScreenToClient(&point);
            found = palette->HitTest(point);
        }
        auto* under = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, found);
        // Another item is already under the cursor and will report its own index, so a -1 in
        // between would make a live preview flicker back for a moment.
        if (under != nullptr && under->index >= 0)
            return;
    }
    palette->NotifyHighlightListItem(on ? index : -1);
}

// Space toggles the check box. An empty checkBoxRect means that the icon shows none, either
// because the gallery has no check boxes or because the cell is too small or scrolled out of view;
// the key is then left unhandled.
BOOL CLxRibbonPaletteIcon::OnProcessKey(UINT key)
{
    if (key != VK_SPACE || checkBoxRect.IsRectEmpty())
        return FALSE;
    SetItemChecked(!isItemChecked, TRUE);
    return TRUE;
}

// The gallery may refuse the click first. After that a hit on the check box only toggles it, any
// other hit goes to OnClickIcon, and for an item the command follows, through the popup's menu bar
// if there is one and else from the gallery itself.
void CLxRibbonPaletteIcon::OnClick(CPoint point)
{
    if (palette == nullptr || !palette->OnBeforeClickIcon(this, point))
        return;
    // In a popup this icon can be a copy. OnClickIcon finds the clicked icon by comparing pointers
    // with the gallery's own elements, so it has to be given the icon the copy was made from.
    auto* source = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, original);
    CLxRibbonPaletteIcon* target = source != nullptr ? source : this;
    // A click on the box changes the tick and ends here: the selection stays as it was and no
    // command is sent for the item.
    if (checkBoxRect.PtInRect(point)) {
        SetItemChecked(!isItemChecked, TRUE);
        palette->OnCheckIcon(target);
        return;
    }
    palette->OnClickIcon(target);
    if (index < 0)
        return;
    CLxRibbonPanelMenuBar* menuBar = parentMenuBar != nullptr ? parentMenuBar : palette->parentMenuBar;
    if (menuBar != nullptr) {
        // Must come before the menu bar handles the click: it makes the next GetID answer the
        // palette id in place of the command id.
        if (palette->paletteId != 0)
            palette->SetNotifyPaletteId(TRUE);
        palette->focused = FALSE;
        palette->OnSetFocus(FALSE);
    }
    if (menuBar != nullptr)
        menuBar->OnClickElement(palette, point);
    else
        palette->NotifyCommand(FALSE);
}

// Places the check box in the corner the gallery asks for, or leaves its rectangle empty, which
// the drawing, the click and the space key all take as "no check box". It depends on rect, so
// RepositionIcons and OnBeforeLayout call it after the rectangle is set.
void CLxRibbonPaletteIcon::LayoutCheckBox()
{
    checkBoxRect.SetRectEmpty();
    if (palette == nullptr || !palette->checkBoxes)
        return;
    const CSize box = GalleryLook()->GetCheckBoxSize();
    // The cell must hold the box twice over plus 4: a 13 x 13 box needs at least 30 x 30. An icon
    // scrolled out of view has an empty rectangle and fails this test too.
    if (rect.Width() < 2 * box.cx + 4 || rect.Height() < 2 * box.cy + 4)
        return;
    CRect frame = rect;
    frame.DeflateRect(5, 5);
    // Corners: 0 top left, 1 bottom left, 2 top right, anything else bottom right. In a 40 x 40
    // cell at the origin with a 13 x 13 box the frame runs from 5 to 35, so corner 2 puts the box
    // at x 24 to 37 and y 5 to 18.
    switch (palette->checkBoxCorner) {
    case 0: checkBoxRect = CRect(CPoint(frame.left - 2, frame.top), box); break;
    case 1: checkBoxRect = CRect(CPoint(frame.left - 2, frame.bottom - box.cy), box); break;
    case 2: checkBoxRect = CRect(CPoint(frame.right - box.cx + 2, frame.top), box); break;
    default: checkBoxRect = CRect(CPoint(frame.right - box.cx + 2, frame.bottom - box.cy), box); break;
    }
}

// Stores the tick, passes it to the icon this one was copied from, so that a tick made in a popup
// also reaches the source, and then brings the other galleries of the command into line.
void CLxRibbonPaletteIcon::SetItemChecked(BOOL on, BOOL redraw)
{
    isItemChecked = on;
    if (auto* source = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, original))
        source->SetItemChecked(on, redraw);
    if (redraw)
        Redraw();
    // A gallery that is just being brought into line by another one stores the tick but passes it
    // no further; otherwise two galleries of one command could keep setting each other.
    if (palette == nullptr || palette->isSyncing)
        return;
    // The other galleries of the same command follow.
    for (CLxRibbonPaletteButton* other : SameCommandGalleries(palette)) {
        other->isSyncing = TRUE;
        other->SetItemCheckState(index, on);
        other->isSyncing = FALSE;
    }
}

// Draws from back to front: background, gutter mark, image, check box, item text, border. Icons
// scrolled out of view have an empty rectangle and draw nothing.
void CLxRibbonPaletteIcon::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty() || palette == nullptr)
        return;
    CLxVisualManager* look = GalleryLook();
    lastImageRect = rect;
    if (index < 0) {
        look->DrawRibbonPaletteIcon(pDC, this);
        CRect glyphRect = rect;
        // A menu button much taller than wide gets its glyph at the top rather than in the middle:
        // at 15 wide and 40 high the glyph's rectangle is 17 high.
        if (index == MenuButton && glyphRect.Height() > glyphRect.Width() + 2)
            glyphRect.bottom = glyphRect.top + glyphRect.Width() + 2;
        const int glyph = index == ScrollUp ? 7 : (index == ScrollDown ? 0 : 29);
        look->DrawRibbonPaletteIconContent(pDC, this, glyph, glyphRect);
        return;
    }
    // The gutter of list rows in a menu needs the panel menu bar; it is as wide as the menu's image column.
    int gutter = 0;
    if (palette->listGutter && palette->listMode && parentMenuBar != nullptr) {
        // The gutter width can be read only with the image column switched on, so the column is
        // turned on for the measurement and its former state is put back right after.
        const BOOL noImageColumn = !parentMenuBar->CLxPopupMenuBar::HasImageGutter();
        parentMenuBar->SetNoImageColumn(FALSE);
        gutter = std::max(0, parentMenuBar->GetGutterWidth());
        parentMenuBar->SetNoImageColumn(noImageColumn);
    }
    // The arrows and the menu button are drawn above, so they still appear when a disabled gallery
    // leaves its items out.
    if (palette->IsDisabled() && !palette->drawWhenDisabled)
        return;
    // Owner-drawn items get the standard background and border only if ownerDrawFrames asks for
    // them.
    const BOOL frames = palette->ownerDrawFrames || !palette->ownerDraw;
    COLORREF textColor = static_cast<COLORREF>(-1);
    BOOL borderDrawn = FALSE;
    if (frames) {
        const int savedChecked = checked;
        // The base class draws by the checked field, so it is cleared for a moment where the
        // selection must not show: on a disabled icon, in a gallery without focus that does not
        // keep its selection visible, and beside a gutter, which shows a check mark instead. The
        // saved value must be back before the gutter code reads it.
        if (IsDisabled() || (!palette->IsFocused() && !palette->showSelectionAlways) || gutter > 0)
            checked = 0;
        // The selection marks the image and not the whole row. The row is filled as unselected
        // first, then rect is narrowed to the image and filled again as selected. With an icon 16
        // wide, a margin of 3 and no DPI scaling that box is 16 + 2 * 3 + 2 = 24 wide. Both
        // rectangles are restored afterwards, and borderDrawn keeps a border from being drawn
        // around the full row at the end.
        if (palette->listMode && palette->listSelectionOnImage && checked) {
            checked = 0;
            textColor = OnFillBackground(pDC);
            checked = savedChecked;
            const CRect saved = rect;
            rect.right = rect.left + palette->GetIconSize().cx + 2 * g_globalUtils.ScaleByDPI(margin.cx) + 2;
            lastImageRect = rect;
            OnFillBackground(pDC);
            if (!IsHighlighted())
                OnDrawBorder(pDC);
            rect = saved;
            lastImageRect = rect;
            borderDrawn = TRUE;
        } else {
            textColor = OnFillBackground(pDC);
        }
        checked = savedChecked;
    }
    CRect imageRect = rect;
    // Keeps the image clear of the check box. GetIconSize has added the same width to the cell,
    // and if no box was placed its width is 0 and nothing moves.
    if (palette->checkBoxes && !palette->checkBoxOverImage) {
        if (palette->checkBoxCorner == 0 || palette->checkBoxCorner == 1)
            imageRect.left += checkBoxRect.Width();
        else
            imageRect.right -= checkBoxRect.Width();
    }
    if (gutter > 0) {
        if (checked) {
            CRect box(imageRect.left, imageRect.top, imageRect.left + gutter, imageRect.bottom);
            box.DeflateRect(g_globalUtils.ScaleByDPI(2), g_globalUtils.ScaleByDPI(2));
            look->FillRibbonSelectedImage(pDC, this, box);
            // DrawMenuCheckMark draws on behalf of a menu button, so a temporary one is supplied.
            CLxToolbarMenuButton mark;
            look->DrawMenuCheckMark(pDC, &mark, box, IsHighlighted(), FALSE);
        }
        imageRect.left += gutter;
    }
    // The picture is chosen by imageIndex, while texts, selection and notifications go by index;
    // the two start out equal.
    palette->DrawItem(pDC, imageRect, imageIndex, this, textColor);
    if (!checkBoxRect.IsRectEmpty())
        look->DrawCheckBox(pDC, checkBoxRect, isItemChecked ? 1 : 0, FALSE, FALSE, !palette->IsDisabled());
    const CString itemText = GetItemText();
    if (palette->showItemText && !palette->ownerDraw && !itemText.IsEmpty()) {
        CRect textRect = imageRect;
        textRect.right = std::min(textRect.right, rect.right);
        textRect.DeflateRect(g_globalUtils.ScaleByDPI(4), g_globalUtils.ScaleByDPI(4));
        UINT format = DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        // 1 centres the text vertically, 2 puts it on the bottom edge, and any other value leaves
        // it at the top. For the bottom the line is measured: with a text 13 high and a bottom at
        // 60 the rectangle starts at 46.
        if (palette->itemTextAlign == 1) {
            format |= DT_VCENTER;
        } else if (palette->itemTextAlign == 2) {
            const int height = pDC->GetTextExtent(itemText).cy;
            textRect.top = textRect.bottom - height - 1;
        }
        // A colour of -1 stands for "none given": the gallery's own text colour wins, then the one
        // the background fill answered, and if both are -1 the device context keeps its colour.
        const COLORREF color = palette->itemTextColor != static_cast<COLORREF>(-1) ? palette->itemTextColor : textColor;
        const COLORREF oldColor = color != static_cast<COLORREF>(-1) ? pDC->SetTextColor(color) : 0;
        pDC->DrawText(itemText, textRect, format);
        if (color != static_cast<COLORREF>(-1))
            pDC->SetTextColor(oldColor);
    }
    if (!borderDrawn && frames)
        OnDrawBorder(pDC);
}

// ---- Gallery: construction and filling ----

CLxRibbonPaletteButton::CLxRibbonPaletteButton()
{
    CommonInit();
}

CLxRibbonPaletteButton::CLxRibbonPaletteButton(UINT commandId, LPCTSTR label, int smallImage, int largeImage)
    : CLxRibbonButton(commandId, label, smallImage, largeImage)
{
    CommonInit();
}

CLxRibbonPaletteButton::~CLxRibbonPaletteButton()
{
    RemoveAllElements();
}

void CLxRibbonPaletteButton::CommonInit()
{
    isDefaultCommand = FALSE;
}

// Sets the number of items, with negative counts taken as 0, and throws away the icons. They are
// not rebuilt here: GetRegularSize or NotifyBeforeShowMenu calls CreateIcons when it finds the
// list empty. With 0 items the gallery behaves as a plain button.
void CLxRibbonPaletteButton::SetItems(int count)
{
    itemCount = std::max<int>(0, count);
    RemoveAllElements();
}

// One string holds up to three parts divided by line breaks: tool tip, description and the text
// shown with the item. "Red\nA warm colour\nR" gives all three. Setting a far item lengthens the
// list with empty strings, a null text empties the entry, and a negative item is ignored.
void CLxRibbonPaletteButton::SetItemText(int item, LPCTSTR itemText)
{
    if (item < 0)
        return;
    if (item >= itemTexts.GetSize())
        itemTexts.SetSize(item + 1);
    itemTexts[item] = itemText != nullptr ? itemText : L"";
}

// requestedColumns keeps what was asked for, because Shrink lowers columns and GetRegularSize
// later needs the first value again. Anything below 1 gives 6 columns.
void CLxRibbonPaletteButton::SetColumns(int count)
{
    requestedColumns = count;
    columns = count >= 1 ? count : 6;
}

// Adds count items under a caption, behind those already there. Starting from none, groups of 4
// and 3 begin at items 0 and 4 and leave itemCount at 7. It has no effect unless ownerDraw is
// already set.
void CLxRibbonPaletteButton::AddGroup(LPCTSTR name, int count)
{
    if (!ownerDraw)
        return;
    groupNames.Add(name != nullptr ? name : L"");
    groupFirstItems.Add(itemCount);
    itemCount += count;
    RemoveAllElements();
}

void CLxRibbonPaletteButton::AddSubItem(CLxBaseRibbonElement* item, int position, BOOL onTop)
{
    if (item == nullptr)
        return;
    item->galleryTopItem = onTop;
    CLxRibbonButton::AddSubItem(item, position);
}

// The gallery owns the icons and labels in elements and deletes them here, so pointers to them,
// such as one from GetItemIcon, do not outlive a call that resets the items.
void CLxRibbonPaletteButton::RemoveAllElements()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        delete elements[i];
    elements.RemoveAll();
}

void CLxRibbonPaletteButton::RemoveAll()
{
    // The remembered selection has to go as well, or the next opening of the popup would select an
    // item number that belonged to the old contents.
    if (RememberedId() != 0)
        RememberedSelections().RemoveKey(RememberedId());
    RemoveAllElements();
    groupNames.RemoveAll();
    groupFirstItems.RemoveAll();
    itemTexts.RemoveAll();
    itemData.RemoveAll();
    itemKeys.RemoveAll();
    images.Clear();
    scrollRow = 0;
    scrollRowsMax = 0;
    itemCount = 0;
}

// Appends to elements, so the list must be empty beforehand. The order is fixed: each group's
// label before its first item, then the items, then the buttons from AddScrollButtons. With groups
// at 0 and 4, item 4 stands at position 6, which is why items are looked up through GetItemIcon
// and not by position.
void CLxRibbonPaletteButton::CreateIcons()
{
    int group = 0;
    for (int item = 0; item < itemCount; item++) {
        if (group < groupNames.GetSize() && group < groupFirstItems.GetSize() && groupFirstItems[group] == item) {
            CString caption = groupNames[group];
            if (!caption.IsEmpty())
                caption = L"   " + caption;
            group++;
            auto* label = new CLxRibbonLabel(caption);
            label->isCaption = TRUE;
            label->data = reinterpret_cast<DWORD_PTR>(label);
            elements.Add(label);
        }
        auto* icon = new CLxRibbonPaletteIcon(this, item);
        if (item == selectedItem)
            icon->checked = 1;
        if (item < itemKeys.GetSize())
            icon->SetKeys(itemKeys[item]);
        elements.Add(icon);
    }
    AddScrollButtons();
}

// Other code counts on these three being last and in this order: OnBeforeLayout stacks them from
// top to bottom, NotifyBeforeShowMenu and GetDroppedDown take the last element as the menu button,
// and GetMenuElements cuts three off the end. A list has none of them.
void CLxRibbonPaletteButton::AddScrollButtons()
{
    if (listMode)
        return;
    elements.Add(new CLxRibbonPaletteIcon(this, CLxRibbonPaletteIcon::ScrollUp));
    elements.Add(new CLxRibbonPaletteIcon(this, CLxRibbonPaletteIcon::ScrollDown));
    elements.Add(new CLxRibbonPaletteIcon(this, CLxRibbonPaletteIcon::MenuButton));
}

// List mode is accepted only for a gallery shown as a button or a user-made one, so buttonMode has
// to be set first. Icons may exist already, and their scroll and menu buttons are then taken out,
// going backwards so that RemoveAt does not shift elements still to be looked at.
void CLxRibbonPaletteButton::SetListMode(BOOL list, BOOL selectionOnImage)
{
    listMode = (buttonMode || isCustom) ? list : FALSE;
    listSelectionOnImage = selectionOnImage;
    if (!listMode)
        return;
    for (INT_PTR i = elements.GetSize() - 1; i >= 0; i--) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon != nullptr && icon->index < 0) {
            delete icon;
            elements.RemoveAt(i);
        }
    }
}

// Counts item icons only, passing over labels and buttons. The answer is null for an item out of
// range, and also while the icons have not been built yet.
CLxRibbonPaletteIcon* CLxRibbonPaletteButton::GetItemIcon(int item) const
{
    int count = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon == nullptr || icon->index < 0)
            continue;
        if (count++ == item)
            return icon;
    }
    return nullptr;
}

// ---- Sizes and layout ----

CSize CLxRibbonPaletteButton::GetItemImageSize()
{
    // Owner-drawn items may have no images at all, yet their cell size is kept in the image list.
    // Without either the size is 0 x 0, and OnBeforeLayout then shows no cells.
    return ownerDraw || images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
}

CSize CLxRibbonPaletteButton::GetIconSize()
{
    CSize size = GetItemImageSize();
    if (size != CSize(0, 0) && checkBoxes && !checkBoxOverImage)
        size.cx += GalleryLook()->GetCheckBoxSize().cx;
    return size;
}

// TRUE when the gallery appears as one button that opens a popup, FALSE when its icons lie in the
// ribbon itself. Layout, hit testing, drawing, highlighting and key tips all branch on this, so
// they must agree on one answer. Shrink can change it by setting collapsed.
BOOL CLxRibbonPaletteButton::IsButtonMode()
{
    return isQuickAccessCopy || listModeLayout || ribbonLookInMenu || parentGroup != nullptr || buttonMode ||
           collapsed || itemCount == 0 || isCustom;
}

CSize CLxRibbonPaletteButton::GetRegularSize(CDC* pDC)
{
    const CSize icon = GetIconSize();
    CSize small(16, 16);
    CSize large(32, 32);
    if (parentCategory != nullptr) {
        small = parentCategory->GetImageSize(FALSE);
        large = parentCategory->GetImageSize(TRUE);
    }
    // Icons up to one and a half times the height of the category's small images count as small:
    // with 16 that is up to 24. This is decided before the columns, which are reset only for large
    // icons; Shrink does not reduce the columns of small ones.
    smallIcons = icon.cy <= (small.cy * 3) / 2 || IsSmallIconsLayoutForced();
    if (resetColumns && !smallIcons) {
        columns = requestedColumns >= 1 ? requestedColumns : 6;
        // A popup of one collapsed panel is narrow.
        if (parentMenuBar != nullptr && parentMenuBar->GetCategory() == nullptr)
            columns = 3;
    }
    resetColumns = FALSE;
    if (IsButtonMode())
        return CLxRibbonButton::GetRegularSize(pDC);
    if (elements.GetSize() == 0)
        CreateIcons();
    CSize size;
    if (smallIcons) {
        // Small icons fill as many rows as fit twice the large image height, and at least three.
        // With 32 and icons 16 x 16 that is 64 / 16 = 4 rows, so 6 columns take 96 x 70. Large
        // icons get one row: 48 x 48 in 5 columns takes 280 x 66. The scroll column's width is
        // added below.
        int rows = 3;
        if (large != CSize(0, 0) && icon.cy != 0)
            rows = std::max<int>(rows, (large.cy * 2) / icon.cy);
        size = CSize(icon.cx * columns, rows * icon.cy + 6);
    } else {
        size = CSize((icon.cx + 8) * columns, icon.cy + 18);
    }
    size.cx += GetDropDownImageWidth() + 12;
    return size;
}

// A gallery lying in the ribbon answers the regular size of an ordinary button as its compact
// size, not a smaller grid.
CSize CLxRibbonPaletteButton::GetCompactSize(CDC* pDC)
{
    return IsButtonMode() ? CLxRibbonButton::GetCompactSize(pDC) : CLxRibbonButton::GetRegularSize(pDC);
}

BOOL CLxRibbonPaletteButton::HasLargeMode()
{
    return buttonMode ? CLxRibbonButton::HasLargeMode() : TRUE;
}

// Undoes earlier shrinking. The columns come back only at the next GetRegularSize, because just
// there it is known whether the icons are small.
BOOL CLxRibbonPaletteButton::SetInitialMode(BOOL small)
{
    const BOOL result = CLxBaseRibbonElement::SetInitialMode(small);
    resetColumns = TRUE;
    collapsed = FALSE;
    return result;
}

// One step per call. A large-icon gallery of 5 columns goes to 4, then to 3, then collapses into a
// button; a gallery of small icons collapses at once.
void CLxRibbonPaletteButton::Shrink()
{
    if (smallIcons || columns <= 3)
        collapsed = TRUE;
    else
        columns--;
}

// Works out how many cells fit, the scroll range and the scroll column. Each layout starts again
// at the first row.
void CLxRibbonPaletteButton::OnBeforeLayout(CDC* pDC)
{
    CLxRibbonButton::OnBeforeLayout(pDC);
    scrollRow = 0;
    scrollRowsMax = 0;
    const CSize icon = GetIconSize();
    if (icon.cx == 0 || icon.cy == 0 || IsButtonMode()) {
        // With no visible rows RepositionIcons empties the rectangle of every item, so old
        // positions can't be drawn or hit.
        visibleColumns = 0;
        visibleRows = 0;
        RepositionIcons();
        return;
    }
    const int column = GetDropDownImageWidth() + g_globalUtils.ScaleByDPI(6);
    const int m = CellMargin();
    CRect area = rect;
    area.DeflateRect(0, m);
    area.right -= column;
    // Whole cells only: with 280 left beside the scroll column and cells 56 wide there are 5
    // columns.
    visibleColumns = std::max<int>(0, area.Width() / (icon.cx + 2 * m));
    visibleRows = std::max<int>(0, area.Height() / (icon.cy + 2 * m));
    if (visibleColumns > 0) {
        // The highest value scrollRow may take: all rows, a part-filled last one included, less
        // the visible ones. 23 items in 5 columns with one row shown give 4 - 1 + 1 = 4. If
        // everything fits with room to spare the value is negative, so users of it must clamp or
        // compare with >=.
        scrollRowsMax = itemCount / visibleColumns - visibleRows;
        if (itemCount % visibleColumns != 0)
            scrollRowsMax++;
    }
    RepositionIcons();
    // The scroll column: scroll up, scroll down and menu, top to bottom.
    CRect strip = rect;
    strip.DeflateRect(1, 3);
    strip.right -= 2;
    strip.left = strip.right - column;
    const int third = strip.Height() / 3;
    int y = strip.top;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (button == nullptr || button->index >= 0)
            continue;
        // The last button takes what the division leaves over: a strip 61 high is split into 20,
        // 20 and 21.
        const BOOL last = i == elements.GetSize() - 1;
        button->rect = CRect(strip.left, y, strip.right, last ? strip.bottom : y + third);
        y += third;
    }
}

// Gives each item its cell for the current scrollRow and updates the two arrows. It must be called
// after any change to scrollRow, scrollRowsMax or the visible rows and columns. Group labels are
// passed over and take up no cell.
void CLxRibbonPaletteButton::RepositionIcons()
{
    const CSize icon = GetIconSize();
    const int m = CellMargin();
    CRect area = rect;
    area.DeflateRect(0, m);
    const CSize cell(icon.cx + 2 * m, icon.cy + 2 * m);
    // Centres the visible rows: one row of 56 in an area 60 high starts 2 lower.
    const int y0 = std::max<int>(0, (area.Height() - cell.cy * visibleRows) / 2);
    int row = 0;
    int column = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* element = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (element == nullptr)
            continue;
        element->isFirstInRow = element->isLastInRow = element->isFirstRow = element->isLastRow = FALSE;
        // Handed on because GetParentWnd of an icon looks at its own menu bar before asking the
        // gallery.
        element->parentMenuBar = parentMenuBar;
        if (element->index == CLxRibbonPaletteIcon::ScrollUp) {
            element->disabled = scrollRow == 0;
            continue;
        }
        if (element->index == CLxRibbonPaletteIcon::ScrollDown) {
            element->disabled = scrollRow >= scrollRowsMax;
            continue;
        }
        if (element->index < 0)
            continue;
        if (row < scrollRow || row >= scrollRow + visibleRows) {
            // An empty rectangle is the sign for "scrolled out of view", which drawing, hit
            // testing, the check box and the key tips go by.
            element->rect.SetRectEmpty();
        } else {
            const CPoint topLeft(area.left + column * cell.cx + 2, area.top + y0 + (row - scrollRow) * cell.cy);
            element->rect = CRect(topLeft, cell);
            element->isFirstInRow = column == 0;
            element->isLastInRow = column + 1 == visibleColumns;
            element->isFirstRow = row == scrollRow;
            element->isLastRow = row - scrollRow + 1 == visibleRows;
        }
        element->LayoutCheckBox();
        if (++column >= visibleColumns) {
            column = 0;
            row++;
        }
    }
    // The icons moved: key tips shown for them would point at the old places.
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd()))
        bar->HideKeyTips();
}

// In the ribbon the answer is the single icon under the point. Icons scrolled away can't be hit,
// since an empty rectangle contains no point.
CLxBaseRibbonElement* CLxRibbonPaletteButton::HitTest(CPoint point)
{
    if (IsButtonMode())
        return CLxRibbonButton::HitTest(point);
    if (IsDisabled())
        return nullptr;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (elements[i]->rect.PtInRect(point))
            return elements[i];
    }
    return nullptr;
}

// ---- Selection, clicks, texts ----

void CLxRibbonPaletteButton::OnClickIcon(CLxRibbonPaletteIcon* icon)
{
    if (icon == nullptr)
        return;
    // Arrows scroll by one row and select nothing. The outer limit of 0 also covers a negative
    // scrollRowsMax, which means that there is nothing to scroll.
    if (icon->index == CLxRibbonPaletteIcon::ScrollDown || icon->index == CLxRibbonPaletteIcon::ScrollUp) {
        const int step = icon->index == CLxRibbonPaletteIcon::ScrollDown ? 1 : -1;
        scrollRow = std::max<int>(0, std::min(scrollRowsMax, scrollRow + step));
        RepositionIcons();
        Redraw();
        return;
    }
    if (icon->index < 0)
        return;
    int count = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* item = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (item == nullptr || item->index < 0)
            continue;
        item->checked = 0;
        if (item == icon) {
            // The white picture was made from the former selection and belongs to the gallery. It
            // is destroyed here so that DrawImage makes a new one.
            if (buttonShowsSelectedImage && whiteGlyphIcon != nullptr) {
                ::DestroyIcon(whiteGlyphIcon);
                whiteGlyphIcon = nullptr;
            }
            selectedItem = count;
            item->checked = 1;
            // A selected item that is out of view is brought in with its row on top, or as near as
            // the range allows: item 12 in 5 columns is in row 2.
            if (item->rect.IsRectEmpty() && visibleColumns > 0) {
                scrollRow = std::min(scrollRowsMax, count / visibleColumns);
                RepositionIcons();
            }
            if (buttonShowsSelectedImage && buttonShowsSelectedText) {
                toolTip = item->GetToolTipText();
                description = item->GetDescription();
            }
        }
        count++;
    }
    // SelectItem does not look for other galleries itself, so this can't go round in circles.
    if (buttonShowsSelectedImage) {
        for (CLxRibbonPaletteButton* other : SameCommandGalleries(this))
            other->SelectItem(selectedItem);
    }
    Redraw();
    // Kept by gallery id, so NotifyBeforeShowMenu can select the same item before it opens the
    // popup.
    RememberSelection(icon->index);
    RedrawHost();
}

// Selects from code: no command is sent, the view does not scroll and other galleries are not
// told. A number that matches no item, such as -1, clears the selection.
void CLxRibbonPaletteButton::SelectItem(int item)
{
    if (buttonShowsSelectedImage && whiteGlyphIcon != nullptr) {
        ::DestroyIcon(whiteGlyphIcon);
        whiteGlyphIcon = nullptr;
    }
    selectedItem = item;
    int count = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon == nullptr || icon->index < 0)
            continue;
        icon->checked = count == item ? 1 : 0;
        if (count == item && buttonShowsSelectedText) {
            toolTip = icon->GetToolTipText();
            description = icon->GetDescription();
        }
        count++;
    }
    RememberSelection(selectedItem);
    Redraw();
    RedrawHost();
}

void CLxRibbonPaletteButton::SetItemCheckState(int item, BOOL on)
{
    // Sets the flag directly and not through SetItemChecked, so the change stays in this gallery.
    if (CLxRibbonPaletteIcon* icon = GetItemIcon(item))
        icon->isItemChecked = on;
    Redraw();
    RedrawHost();
}

// Repaints a window that hosts the gallery at once, without waiting for its next paint message. A
// gallery in the ribbon has no host window and is served by Redraw.
void CLxRibbonPaletteButton::RedrawHost()
{
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

int CLxRibbonPaletteButton::LookupRememberedSelection(UINT galleryId)
{
    int item = -1;
    return galleryId != 0 && RememberedSelections().Lookup(galleryId, item) ? item : -1;
}

// Galleries without an id would all share one entry; their selection stays their own.
void CLxRibbonPaletteButton::RememberSelection(int item)
{
    if (RememberedId() != 0)
        RememberedSelections()[RememberedId()] = item;
}

// Parts are divided by line breaks and counted from 0. An item without a text, or a part that is
// not there, gives an empty string.
CString CLxRibbonPaletteButton::ItemTextPart(int item, int part) const
{
    if (item < 0 || item >= itemTexts.GetSize())
        return CString();
    CString result;
    AfxExtractSubString(result, itemTexts[item], part, L'\n');
    return result;
}

CString CLxRibbonPaletteButton::GetIconToolTip(const CLxRibbonPaletteIcon* icon)
{
    if (icon->index >= 0)
        return ItemTextPart(icon->index, 0);
    CString result;
    if (icon->index == CLxRibbonPaletteIcon::MenuButton)
        return GalleryString(kGalleryMoreString);
    // The arrows tell the position, counted from 1. 23 items in 5 columns make 5 rows: with one
    // row shown and scrollRow 0 the numbers are 1 and 5; with two rows shown and scrollRow 1 they
    // are 2, 3 and 5.
    if (visibleRows == 1)
        result.Format(GalleryString(kGalleryRowString), scrollRow + 1, scrollRowsMax + 1);
    else
        result.Format(GalleryString(kGalleryRowsString), scrollRow + 1, scrollRow + visibleRows,
                      scrollRowsMax + visibleRows);
    return result;
}

CString CLxRibbonPaletteButton::GetIconDescription(const CLxRibbonPaletteIcon* icon)
{
    return icon->index >= 0 ? ItemTextPart(icon->index, 1) : description;
}

CString CLxRibbonPaletteButton::GetIconText(const CLxRibbonPaletteIcon* icon)
{
    if (icon->index < 0)
        return CString();
    const CString result = ItemTextPart(icon->index, 2);
    // An item without a text of its own shows its tool tip.
    return result.IsEmpty() ? GetIconToolTip(icon) : result;
}

// Answers the palette id once after SetNotifyPaletteId and the command id from then on. Asking
// changes the state, so code that merely wants the command should read id.
UINT CLxRibbonPaletteButton::GetID()
{
    if (!notifyPaletteId)
        return id;
    SetNotifyPaletteId(FALSE);
    return static_cast<UINT>(paletteId);
}

// The flag is set on the source gallery too, since either of the two may be asked for the id of
// the command being sent.
void CLxRibbonPaletteButton::SetNotifyPaletteId(BOOL on)
{
    notifyPaletteId = on;
    if (auto* source = DYNAMIC_DOWNCAST(CLxRibbonPaletteButton, original))
        source->notifyPaletteId = on;
}

void CLxRibbonPaletteButton::NotifyBeforeShowMenu()
{
    // A gallery hosted by a window outside the ribbon belongs to the main frame's ribbon bar, which then owns
    // its popup. Without such a bar nothing opens.
    if (hostWnd != nullptr && parentWnd == nullptr) {
        CWnd* bar = CWnd::FromHandlePermanent(CLxVisualManager::GetMainRibbonBar(nullptr));
        if (bar == nullptr)
            return;
        SetParentWnd(bar);
    }
    CWnd* host = hostWnd != nullptr ? hostWnd : GetParentWnd();
    CWnd* owner = GetOwnerBarWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    CLxBaseRibbonElement::NotifyBeforeShowMenu();
    // A gallery shown as a button has not been through the icon layout, so its icons may not exist
    // before the first opening. They must be there before SelectItem can mark one.
    if (elements.GetSize() == 0)
        CreateIcons();
    const int remembered = LookupRememberedSelection(RememberedId());
    if (remembered >= 0)
        SelectItem(remembered);
    // In the ribbon the menu button, which is the last element, opens the popup and carries its
    // dropped-down state; a gallery shown as a button does so itself.
    CLxBaseRibbonElement* opener = this;
    if (!IsButtonMode() && elements.GetSize() > 0)
        opener = elements[elements.GetSize() - 1];
    const BOOL rtl = (owner->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect anchor = GetRect();
    host->ClientToScreen(&anchor);
    // A button's popup hangs below it, in a menu it opens beside the entry, and for icons in the
    // ribbon it covers the gallery, 3 below its top where the drawn border begins. Right-to-left
    // owners use the opposite edge.
    CPoint at(rtl ? anchor.right : anchor.left, anchor.bottom);
    if (IsMenuMode())
        at = CPoint(rtl ? anchor.left : anchor.right, anchor.top);
    if (!IsButtonMode())
        at = CPoint(rtl ? anchor.right : anchor.left, anchor.top + 3);
    auto* popup = new CLxRibbonPanelMenu(this, opener);
    // Shown in a menu, the gallery opens its popup as a sub-menu of that menu.
    if (auto* menuBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, opener->GetParentWnd()))
        popup->SetParentPopupMenu(menuBar->GetPopupMenu());
    // Only a width is asked for; the height is passed as 0.
    popup->GetPanelMenuBar().SetPreferredSize(CSize(MenuWidth(owner), 0));
    if (!popup->ShowPanelPopup(owner, at))
        return;
    opener->SetDroppedDown(popup);
    menuNotifySent = FALSE;
}

// A list is as wide as its widest item plus a scroll bar, and at least as wide as its host window.
// A grid is a number of cells wide, with menuColumns first in line.
int CLxRibbonPaletteButton::MenuWidth(CWnd* owner)
{
    const int cell = GetIconSize().cx + 2 * CellMargin();
    if (listMode) {
        CWindowDC dc(owner);
        // Items are measured in the font they will be drawn in, or the text could be cut off. The
        // old font goes back in before the device context is released.
        CFont* font = hostWnd != nullptr ? &g_globalUiData.regularFont : owner->GetFont();
        CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
        int widest = 0;
        // The items only: a group's caption does not widen the list.
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            if (elements[i]->IsKindOf(RUNTIME_CLASS(CLxRibbonPaletteIcon)))
                widest = std::max<int>(widest, elements[i]->GetRegularSize(&dc).cx);
        }
        if (old != nullptr)
            dc.SelectObject(old);
        int width = widest + ::GetSystemMetrics(SM_CXVSCROLL);
        if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr) {
            CRect client;
            hostWnd->GetClientRect(client);
            width = std::max<int>(width, client.Width());
        }
        return width;
    }
    if (menuColumns >= 1)
        return menuColumns * cell;
    // Small icons use the requested columns or 10. Large ones use the current columns but at least
    // 4, so a gallery shrunk to 3 in the ribbon still opens 4 wide.
    if (smallIcons)
        return (requestedColumns >= 1 ? requestedColumns : 10) * cell;
    return std::max(4, IsButtonMode() ? 4 : columns) * cell;
}

// ---- Element answers ----

CWnd* CLxRibbonPaletteButton::GetParentWnd()
{
    return hostWnd != nullptr ? hostWnd : CLxBaseRibbonElement::GetParentWnd();
}

BOOL CLxRibbonPaletteButton::SetAccData(CWnd* host, AccessibilityData& accData)
{
    CLxRibbonButton::SetAccData(host, accData);
    accData.role = 58;
    return TRUE;
}

// A hosted gallery fills its host's client area, so its own rect is not used there.
CRect CLxRibbonPaletteButton::GetRect()
{
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr) {
        CRect client;
        hostWnd->GetClientRect(client);
        return client;
    }
    return rect;
}

void CLxRibbonPaletteButton::SetParentCategory(CLxRibbonCategory* category)
{
    CLxRibbonButton::SetParentCategory(category);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->SetParentCategory(category);
}

// Makes an independent gallery with its own icons. Everything CreateIcons reads, such as counts,
// groups, keys, selection and list mode, has to be copied before it is called.
void CLxRibbonPaletteButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonPaletteButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    RemoveAllElements();
    other->images.CopyTo(images);
    smallIcons = other->smallIcons;
    selectedItem = other->selectedItem;
    menuResizable = other->menuResizable;
    menuResizeVertical = other->menuResizeVertical;
    paletteId = other->paletteId;
    buttonMode = other->buttonMode;
    buttonShowsSelectedImage = other->buttonShowsSelectedImage;
    buttonShowsSelectedText = other->buttonShowsSelectedText;
    menuColumns = other->menuColumns;
    columns = other->columns;
    requestedColumns = other->requestedColumns;
    ownerDraw = other->ownerDraw;
    ownerDrawFrames = other->ownerDrawFrames;
    itemCount = other->itemCount;
    listGutter = other->listGutter;
    listMode = other->listMode;
    listSelectionOnImage = other->listSelectionOnImage;
    drawWhenDisabled = other->drawWhenDisabled;
    checkBoxes = other->checkBoxes;
    checkBoxOverImage = other->checkBoxOverImage;
    checkBoxCorner = other->checkBoxCorner;
    showItemText = other->showItemText;
    itemTextAlign = other->itemTextAlign;
    itemTextColor = other->itemTextColor;
    groupNames.RemoveAll();
    groupFirstItems.RemoveAll();
    for (INT_PTR i = 0; i < other->groupNames.GetSize() && i < other->groupFirstItems.GetSize(); i++) {
        groupNames.Add(other->groupNames[i]);
        groupFirstItems.Add(other->groupFirstItems[i]);
    }
    itemTexts.Copy(other->itemTexts);
    itemData.Copy(other->itemData);
    itemKeys.Copy(other->itemKeys);
    CreateIcons();
    // The ticks live in the icons, not in the gallery, so they are carried over one by one. The
    // positions match only if both lists are equally long; a source whose icons are not built yet
    // has none to give.
    if (checkBoxes && elements.GetSize() == other->elements.GetSize()) {
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
            auto* from = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, other->elements[i]);
            if (icon != nullptr && from != nullptr)
                icon->isItemChecked = from->isItemChecked;
        }
    }
}

void CLxRibbonPaletteButton::ResetCachedSizes()
{
    CLxRibbonButton::ResetCachedSizes();
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->ResetCachedSizes();
}

CLxBaseRibbonElement* CLxRibbonPaletteButton::GetPressed()
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetPressed())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonPaletteButton::GetDroppedDown()
{
    // Matches NotifyBeforeShowMenu, which marks the last element as dropped down for a gallery in
    // the ribbon and the gallery itself otherwise.
    if (elements.GetSize() > 0 && elements[elements.GetSize() - 1]->IsDroppedDown())
        return elements[elements.GetSize() - 1];
    return CLxBaseRibbonElement::GetDroppedDown();
}

CLxBaseRibbonElement* CLxRibbonPaletteButton::GetHighlighted()
{
    if (IsButtonMode())
        return CLxBaseRibbonElement::GetHighlighted();
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = elements[i]->GetHighlighted())
            return found;
    }
    return nullptr;
}

CRect CLxRibbonPaletteIcon::GetKeyTipRect(CDC* pDC, BOOL)
{
    // Not moved: icon rectangles are already in the client coordinates of the window GetParentWnd answers (a copy
    // in a popup answers its menu bar), which the key tip maps to the screen.
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || rect.IsRectEmpty())
        return CRect();
    // The tip starts half its own height in from the left and hangs down from the middle: a tip 16
    // x 14 on an icon of 40 x 40 at the origin starts at (7, 20). An icon scrolled out of view
    // gets an empty rectangle.
    return CRect(CPoint(rect.left + size.cy / 2, rect.CenterPoint().y), size);
}

CRect CLxRibbonPaletteButton::GetKeyTipRect(CDC* pDC, BOOL forMenu)
{
    if (IsButtonMode())
        return CLxRibbonButton::GetKeyTipRect(pDC, forMenu);
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || rect.IsRectEmpty())
        return CRect();
    // The tip sits at the lower right corner, unless the menu button has been laid out; then it
    // starts on that button, since the menu is what the tip opens.
    CPoint corner(rect.right - size.cx / 2, rect.bottom - size.cy / 2);
    if (elements.GetSize() > 0) {
        auto* last = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[elements.GetSize() - 1]);
        if (last != nullptr && last->IsMenuButton() && !last->rect.IsRectEmpty())
            corner = CPoint(last->rect.CenterPoint().x, last->rect.bottom - 3);
    }
    return CRect(corner, size);
}

void CLxRibbonPaletteButton::GetVisibleElements(CLxRibbonElementArray& list)
{
    // While the bar collects key tips the gallery counts as one element: one tip, which opens its menu.
    CLxRibbonBar* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, CLxBaseRibbonElement::GetParentWnd());
    if (bar == nullptr && parentCategory != nullptr)
        bar = parentCategory->GetRibbonBar();
    if (IsButtonMode() || (bar != nullptr && bar->addingKeyTips)) {
        CLxBaseRibbonElement::GetVisibleElements(list);
        return;
    }
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->GetVisibleElements(list);
}

// In the ribbon the menu button shows the focus for the whole gallery. It is searched for from the
// end, where it stands; a list has none and nothing happens.
void CLxRibbonPaletteButton::OnSetFocus(BOOL on)
{
    for (INT_PTR i = elements.GetSize() - 1; i >= 0; i--) {
        auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, elements[i]);
        if (icon != nullptr && icon->IsMenuButton()) {
            icon->focused = on;
            icon->Redraw();
            return;
        }
    }
}

// The layout turned between left-to-right and right-to-left: the item images turn with it.
void CLxRibbonPaletteButton::OnAfterChangeRect(CDC*)
{
    images.Mirror();
}

void CLxRibbonPaletteButton::OnEnable(BOOL enable)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->disabled = !enable;
}

// What the popup shows: the extra menu items first, then labels and item icons. The three buttons
// at the end belong to the ribbon view and are left out, except in a list, which was built without
// them.
void CLxRibbonPaletteButton::GetMenuElements(CLxRibbonElementArray& list)
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        list.Add(subItems[i]);
    INT_PTR count = elements.GetSize();
    if (!listMode)
        count = std::max<INT_PTR>(0, count - 3);
    for (INT_PTR i = 0; i < count; i++)
        list.Add(elements[i]);
}

int CLxRibbonPaletteButton::GetRowHeight()
{
    return GetIconSize().cy + 2 * CellMargin();
}

// While the popup is open the whole of it is repainted, child windows included, and the icons in
// the ribbon are left alone.
void CLxRibbonPaletteButton::RedrawMenuOrIcons()
{
    if (popupMenu != nullptr && ::IsWindow(popupMenu->GetSafeHwnd())) {
        popupMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->Redraw();
}

// ---- Drawing ----

void CLxRibbonPaletteButton::Draw(CDC* pDC)
{
    if (IsButtonMode()) {
        // The selected item's text is shown by lending it to the text field while the base class
        // draws; the real label is put back right after. An item without any text is shown as a
        // single blank.
        const CString savedText = text;
        CLxRibbonPaletteIcon* selected = buttonShowsSelectedText ? GetItemIcon(selectedItem) : nullptr;
        if (selected != nullptr) {
            CString shown = selected->text;
            if (shown.IsEmpty())
                shown = GetIconText(selected);
            text = shown.IsEmpty() ? CString(L" ") : shown;
        }
        CLxRibbonButton::Draw(pDC);
        text = savedText;
        return;
    }
    // The same inset as the scroll column in OnBeforeLayout, so the buttons line up with the
    // border.
    CRect border = rect;
    border.DeflateRect(1, 3);
    border.right -= 2;
    GalleryLook()->DrawRibbonPaletteBorder(pDC, this, border);
    ImageDrawState state;
    // The images are prepared once for all the items and released after the last one, and only if
    // the preparation succeeded.
    const BOOL prepared = PrepareItemImages(state);
    for (INT_PTR i = 0; i < elements.GetSize(); i++)
        elements[i]->Draw(pDC);
    if (prepared)
        images.EndDrawImage(state);
}

BOOL CLxRibbonPaletteButton::PrepareItemImages(ImageDrawState& state)
{
    if (images.GetCount() == 0)
        return FALSE;
    // The faded and shadow images depend on the system's face colour. They are rebuilt when that
    // colour has changed since the last time and not at every paint.
    if (images.GetRecordedFaceColor() != g_globalUiData.btnFaceColor) {
        images.SetRecordedFaceColor(g_globalUiData.btnFaceColor);
        images.CreateDerivedImages(DerivedImagesFaded);
        images.CreateDerivedImages(DerivedImagesShadow);
    }
    return images.PrepareDrawImage(state, GetItemImageSize());
}

// The image on the button itself. With buttonShowsSelectedImage it is the selected item's picture;
// an owner-drawn gallery or a selection without an image draws nothing.
void CLxRibbonPaletteButton::DrawImage(CDC* pDC, BOOL large, CRect imageRect)
{
    if (!buttonShowsSelectedImage) {
        CLxRibbonButton::DrawImage(pDC, large, imageRect);
        return;
    }
    if (ownerDraw || selectedItem < 0 || selectedItem >= images.GetCount())
        return;
    if (IsWhiteGlyphLook()) {
        // Made once per selection: the selected image as white glyphs.
        if (whiteGlyphIcon == nullptr) {
            // The extracted icon is destroyed here, while the converted one is kept until the
            // selection changes. If a step fails whiteGlyphIcon stays null and the ordinary image
            // is drawn below.
            if (HICON extracted = images.ExtractIcon(selectedItem)) {
                CLxToolBarImages strip;
                strip.SetImageSize(images.GetImageSize());
                const int added = strip.AddIcon(extracted, TRUE);
                if (added >= 0 && strip.ConvertToWhiteGlyphs())
                    whiteGlyphIcon = strip.ExtractIcon(added);
                ::DestroyIcon(extracted);
            }
        }
        if (whiteGlyphIcon != nullptr) {
            DrawIconImage(pDC, large, imageRect, whiteGlyphIcon);
            return;
        }
    }
    const CSize size = images.GetImageSize();
    if (size.cx == 0 || size.cy == 0)
        return;
    // The smaller ratio keeps the proportions: an image of 32 x 16 in a space of 16 x 16 is scaled
    // by 0.5 to 16 x 8 and stands 4 below the top.
    const double scale =
        std::min(static_cast<double>(imageRect.Width()) / size.cx, static_cast<double>(imageRect.Height()) / size.cy);
    const int width = std::clamp(static_cast<int>(scale * size.cx), 0, imageRect.Width());
    const int height = std::clamp(static_cast<int>(scale * size.cy), 0, imageRect.Height());
    const CPoint topLeft(imageRect.left + (imageRect.Width() - width) / 2,
                         imageRect.top + (imageRect.Height() - height) / 2);
    images.DrawInRect(pDC, CRect(topLeft, CSize(width, height)), selectedItem, ImageAlignHorzStretch,
                      ImageAlignVertStretch, CRect(CPoint(0, 0), size), IsDisabled() ? 127 : 255);
}

void CLxRibbonPaletteButton::DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon,
                                      COLORREF textColor)
{
    // A hosting gallery control draws its items. Elsewhere an owner-drawn grid item stays empty,
    // while a list row goes on to its text.
    if (ownerDraw) {
        // A gallery control draws its items itself.
        if (auto* ctrl = DYNAMIC_DOWNCAST(CLxRibbonGalleryCtrl, hostWnd)) {
            ctrl->OnDrawGalleryItem(pDC, itemRect, image, icon, textColor);
            return;
        }
        if (!listMode)
            return;
    }
    // Takes off the room that the icon's GetRegularSize added around large images, 4 on each side.
    if (!smallIcons)
        itemRect.DeflateRect(4, 4);
    if (image >= 0 && image < images.GetCount()) {
        CPoint at = itemRect.TopLeft();
        if (listMode) {
            at.x += g_globalUtils.ScaleByDPI(icon->margin.cx) / 2;
            at.y += std::max<int>(0, (itemRect.Height() - images.GetImageSize().cy) / 2);
        }
        images.Draw(pDC, at.x, at.y, image, IsDisabled());
    }
    if (!listMode)
        return;
    CRect textRect = itemRect;
    // Leaves one margin's width three times over for the gaps around the image: an image 16 wide
    // with an unscaled margin of 3 puts the text 25 from the left.
    textRect.left += GetItemImageSize().cx + 3 * g_globalUtils.ScaleByDPI(icon->margin.cx);
    const COLORREF old = textColor != static_cast<COLORREF>(-1) ? pDC->SetTextColor(textColor) : 0;
    DrawItemText(pDC, icon, textRect);
    if (textColor != static_cast<COLORREF>(-1))
        pDC->SetTextColor(old);
}

// Has to measure with the same texts, fonts and line order as DrawItemText, or rows come out too
// small. Without a description there is one line in the current font; otherwise there is a bold
// title above the description.
CSize CLxRibbonPaletteButton::GetItemTextSize(CDC* pDC, CLxRibbonPaletteIcon* icon)
{
    const CString title = icon->text.IsEmpty() ? GetIconText(icon) : icon->text;
    const CString detail = icon->GetDescription();
    if (detail.IsEmpty()) {
        CSize size = pDC->GetTextExtent(title);
        size.cy += 2 * icon->margin.cy;
        return size;
    }
    CFont* old = pDC->SelectObject(&g_globalUiData.boldFont);
    const CSize titleSize = pDC->GetTextExtent(title);
    pDC->SelectObject(old);
    // A gallery window draws the description in the regular font, a ribbon gallery in the one it is given.
    if (hostWnd != nullptr)
        old = pDC->SelectObject(&g_globalUiData.regularFont);
    const CSize detailSize = pDC->GetTextExtent(detail);
    if (hostWnd != nullptr)
        pDC->SelectObject(old);
    // The wider line sets the width: a title of 80 x 15 and a description of 120 x 13 with a
    // margin of 3 give 120 x 34.
    return CSize(std::max(titleSize.cx, detailSize.cx), titleSize.cy + detailSize.cy + 2 * margin.cy);
}

void CLxRibbonPaletteButton::DrawItemText(CDC* pDC, CLxRibbonPaletteIcon* icon, CRect textRect)
{
    const CString title = icon->text.IsEmpty() ? GetIconText(icon) : icon->text;
    const CString detail = icon->GetDescription();
    if (detail.IsEmpty()) {
        pDC->DrawText(title, textRect, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    CFont* old = pDC->SelectObject(&g_globalUiData.boldFont);
    // DrawText answers the height of the line it drew, which places the description: a title 15
    // high with a margin of 3 puts it 18 below the title's top.
    const int height = pDC->DrawText(title, textRect, DT_SINGLELINE);
    pDC->SelectObject(old);
    textRect.top += height + margin.cy;
    if (hostWnd != nullptr)
        old = pDC->SelectObject(&g_globalUiData.regularFont);
    pDC->DrawText(detail, textRect, DT_SINGLELINE);
    if (hostWnd != nullptr)
        pDC->SelectObject(old);
}
