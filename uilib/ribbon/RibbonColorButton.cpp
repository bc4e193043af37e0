// The ribbon's colour gallery: the swatches, the automatic and other-colours items, the document colours asked
// from the frame, the current colour shared by the galleries of one command and the colour bar of the image.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonColorButton.h"

#include "uilib/colors/ColorBar.h"
#include "uilib/colors/ColorButton.h"
#include "uilib/colors/ColorDialog.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonMiniToolBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"
#include "framework/ErrorReport.h"

#include <algorithm>

// Keeps a list of colours behind a palette popup and translates icon indexes into colours, the
// gallery's own first and the document's after them. NotifyBeforeShowMenu rebuilds the popup's
// content at each opening of an enabled gallery. Picks arrive through OnClickIcon,
// OnMenuElementClick or the colour dialog and end in SetColor, which also updates the ribbon
// galleries with the same command id. The dialog is started by a timer that finds its gallery
// through one pointer shared by the whole file, so only the latest request is kept.
IMPLEMENT_DYNCREATE(CLxRibbonColorMenuButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonColorButton, CLxRibbonPaletteButton)

namespace {

// Lies outside the values RGB can produce. As the current colour it means automatic; as the result
// of a lookup it means that there is no such colour.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kAutomaticBarFrame = RGB(0xC5, 0xC5, 0xC5);
constexpr UINT kOtherColorsIcon = 17105;

// The gallery whose other-colours dialog runs once its popup has gone.
CLxRibbonColorButton* g_pendingColorDialog = nullptr;

// A timer repeats until it is killed, and the modal dialog started below runs its own message
// loop. Killing the timer first makes it fire once.
void CALLBACK RunPendingColorDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    // The pointer is taken and cleared before the dialog runs, so another tick during the dialog
    // finds nothing to do. It is null when the gallery was destroyed while the timer was waiting.
    CLxRibbonColorButton* gallery = g_pendingColorDialog;
    g_pendingColorDialog = nullptr;
    if (gallery != nullptr)
        AfxCatchAndReport("other colours dialog timer", [gallery] { gallery->RunOtherColorDialog(); });
}

// The icon of the other-colours item, loaded once for the process.
HICON OtherColorsIcon()
{
    // Two variables, so that a failed load is remembered as well and not tried again at each
    // paint. The size is the one of the first call; Draw stretches the icon to the current side.
    static HICON icon = nullptr;
    static BOOL loaded = FALSE;
    if (!loaded) {
        loaded = TRUE;
        const int side = g_globalUtils.ScaleByDPI(16);
        icon = LoadIconFileResource(kOtherColorsIcon, CSize(side, side));
    }
    return icon;
}

} // namespace

// ---- Automatic and other-colours items ----

CLxRibbonColorMenuButton::CLxRibbonColorMenuButton() : CLxRibbonButton(0, L"", -1, -1)
{
    checked = 0;
}

// The gallery is kept as a plain back pointer. Ownership runs the other way: the gallery creates
// these items and deletes them before its next opening.
CLxRibbonColorMenuButton::CLxRibbonColorMenuButton(CLxRibbonColorButton* gallery, LPCTSTR label, int kind)
    : CLxRibbonButton(0, label, -1, -1), colorGallery(gallery), itemKind(kind)
{
    checked = 0;
}

void CLxRibbonColorMenuButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonColorMenuButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    checked = other->IsChecked();
    // A copy points at the same gallery as its source, so a copied automatic item still paints
    // that gallery's automatic colour.
    colorGallery = other->colorGallery;
    itemKind = other->itemKind;
}

void CLxRibbonColorMenuButton::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // Width of the image column: 16-pixel menu images and a margin of 3 give 16 + 2 + 6 = 24, and
    // the text starts to the right of it.
    const int column = CLxToolBar::GetMenuImageSize().cx + 2 + 2 * look->GetMenuImageMargin();
    COLORREF textColor = OnFillBackground(pDC);
    // The disabled colour applies only when the background has not asked for a text colour of its
    // own.
    if (IsDisabled() && textColor == kNoColor)
        textColor = look->GetDisabledTextColor();
    // The 0 is only a filler, and black as well, so the restore at the end tests textColor and not
    // oldColor.
    const COLORREF oldColor = textColor != kNoColor ? pDC->SetTextColor(textColor) : 0;
    CRect textRect = rect;
    textRect.left += g_globalUtils.ScaleByDPI(3) + column;
    textRect.DeflateRect(margin.cx, margin.cx);
    pDC->DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    const CRect imageColumn(rect.left, rect.top, rect.left + column, rect.bottom);
    if (itemKind == KindOther) {
        if (HICON icon = OtherColorsIcon()) {
            const int side = g_globalUtils.ScaleByDPI(16);
            ::DrawIconEx(pDC->GetSafeHdc(), imageColumn.left + (imageColumn.Width() - side) / 2,
                         imageColumn.top + (imageColumn.Height() - side) / 2, icon, side, side, 0, nullptr, DI_NORMAL);
        }
    } else if (itemKind == KindAutomatic && colorGallery != nullptr) {
        // A centred square inside the column: 24 x 22 shrinks to 20 x 18, which gives a side of 18
        // starting 3 from the left.
        CRect box = imageColumn;
        box.DeflateRect(2, 2);
        const int side = std::min(box.Width(), box.Height());
        const CPoint topLeft(box.left + (box.Width() - side) / 2, box.top + (box.Height() - side) / 2);
        // The null icon tells DrawItem to paint the automatic colour instead of looking up an
        // index.
        colorGallery->DrawItem(pDC, CRect(topLeft, CSize(side, side)), -1, nullptr, kNoColor);
    }
    if (textColor != kNoColor)
        pDC->SetTextColor(oldColor);
}

// ---- Colour gallery ----

CLxRibbonColorButton::CLxRibbonColorButton()
{
    InitColorGallery();
}

CLxRibbonColorButton::CLxRibbonColorButton(UINT commandId, LPCTSTR label, int smallImage, int largeImage)
    : CLxRibbonPaletteButton(commandId, label, smallImage, largeImage)
{
    InitColorGallery();
}

CLxRibbonColorButton::~CLxRibbonColorButton()
{
    // The timer may still be waiting; without this its callback would use a destroyed gallery.
    if (g_pendingColorDialog == this)
        g_pendingColorDialog = nullptr;
}

void CLxRibbonColorButton::InitColorGallery()
{
    color = kNoColor;
    isDefaultCommand = TRUE;
    ownerDraw = TRUE;
    ownerDrawFrames = FALSE;
    buttonMode = TRUE;
    listMode = FALSE;
    menuColumns = 5;
    smallIcons = TRUE;
    SetPalette(nullptr);
    SetColorBoxSize(22, 22);
    queryDocumentColors = TRUE;
}

void CLxRibbonColorButton::SetPalette(CPalette* palette)
{
    // Groups added by AddColorsGroup replace the palette for good, so a later palette is ignored.
    if (customLayout)
        return;
    // A given palette also resets the box size; a caller who wants another size has to set it
    // afterwards.
    if (palette != nullptr)
        SetColorBoxSize(16, 16);
    colors.RemoveAll();
    CLxColorBar::InitColorsFromPalette(palette, colors);
}

void CLxRibbonColorButton::SetColorBoxSize(int width, int height)
{
    // The stored size is already scaled, so it must not be scaled again when it is applied or
    // copied.
    colorBoxSize = g_globalUtils.ScaleSizeByDPI(CSize(width, height));
    ApplyBoxSize();
}

void CLxRibbonColorButton::ApplyBoxSize()
{
    // Starts from colorBoxSize each time, so the reduction for joined columns does not add up over
    // repeated calls: a height of 22 becomes 19 and stays 19.
    CSize size = colorBoxSize;
    if (customLayout && columnRanges.GetSize() > 0)
        size.cy -= 3;
    images.SetImageSize(size);
}

void CLxRibbonColorButton::AddColorsGroup(LPCTSTR caption, const CArray<COLORREF, COLORREF>& groupColors,
                                          BOOL joinedColumns)
{
    // The first group switches to the custom layout and drops the palette colours and their
    // groups; later groups are appended.
    if (!customLayout) {
        customLayout = TRUE;
        colors.RemoveAll();
        RemoveAll();
    }
    const int first = static_cast<int>(colors.GetSize());
    colors.Append(groupColors);
    const int count = static_cast<int>(groupColors.GetSize());
    AddGroup(caption, count);
    // The range holds the first index in the low word and the last in the high word, both
    // inclusive: six colours added after ten give 10 to 15. An empty group gets none, as its last
    // index would lie before its first. Indexes must fit in 16 bits.
    if (joinedColumns && count > 0)
        columnRanges.Add(MAKELONG(first, first + count - 1));
    ApplyBoxSize();
}

// One index runs over both lists. With 40 own colours and 3 document colours, 39 is the last own
// one, 41 is documentColors[1] and 43 yields kNoColor, as does a negative index.
COLORREF CLxRibbonColorButton::GetColorByIndex(int n) const
{
    if (n < 0)
        return kNoColor;
    if (n < colors.GetSize())
        return colors[n];
    const INT_PTR document = n - colors.GetSize();
    return document < documentColors.GetSize() ? documentColors[document] : kNoColor;
}

void CLxRibbonColorButton::SetColor(COLORREF newColor)
{
    // An unchanged colour ends here, so nothing is redrawn or passed on to the other galleries.
    if (color == newColor)
        return;
    color = newColor;
    // A colour button hosting the gallery takes the colour itself.
    if (auto* button = DYNAMIC_DOWNCAST(CLxColorButton, hostWnd)) {
        button->SetColor(newColor);
        return;
    }
    if (CLxRibbonBar* bar = CLxRibbonBar::FromElement(this)) {
        CLxRibbonElementArray same;
        bar->GetElementsByID(id, same);
        for (INT_PTR i = 0; i < same.GetSize(); i++) {
            auto* other = DYNAMIC_DOWNCAST(CLxRibbonColorButton, same[i]);
            if (other == nullptr || other == this)
                continue;
            // The field is written directly: SetColor would repeat the search from each gallery
            // and could close the menu that gallery sits in.
            other->color = newColor;
            other->Redraw();
        }
    }
    if (parentMenuBar == nullptr) {
        Redraw();
        return;
    }
    // Inside a menu the popup is closed instead of redrawn, except on a floaty, which stays open
    // after a pick.
    CWnd* popup = parentMenuBar->GetParent();
    if (popup == nullptr || DYNAMIC_DOWNCAST(CLxRibbonFloaty, popup) != nullptr)
        return;
    // Posted: the caller is still inside the menu's click handling.
    popup->PostMessage(WM_CLOSE);
}

LRESULT CLxRibbonColorButton::NotifyHighlightListItem(int index)
{
    // Set before the base class sends its notification, so that whoever handles it can already
    // read the colour. An index without a colour, such as -1, resets it.
    highlightedColor = GetColorByIndex(index);
    return CLxRibbonPaletteButton::NotifyHighlightListItem(index);
}

void CLxRibbonColorButton::SetListMode(BOOL, BOOL)
{
    // Both arguments are ignored: swatches have no list layout.
    CLxRibbonPaletteButton::SetListMode(FALSE, FALSE);
}

void CLxRibbonColorButton::OnClickIcon(CLxRibbonPaletteIcon* icon)
{
    // The colour is set before the base class handles the click, so anything that call triggers
    // sees the new value. An icon without a colour leaves the current one alone.
    if (icon != nullptr && GetColorByIndex(icon->index) != kNoColor)
        SetColor(GetColorByIndex(icon->index));
    CLxRibbonPaletteButton::OnClickIcon(icon);
}

void CLxRibbonColorButton::NotifyBeforeShowMenu()
{
    if (IsDisabled())
        return;
    highlightedColor = kNoColor;
    // Told first, so that what the application changes now shows in this popup; sent once per opening.
    CLxBaseRibbonElement::NotifyBeforeShowMenu();
    // Runs backwards because RemoveAt shifts the later entries down.
    for (INT_PTR i = subItems.GetSize() - 1; i >= 0; i--) {
        if (auto* item = DYNAMIC_DOWNCAST(CLxRibbonColorMenuButton, subItems[i])) {
            delete item;
            subItems.RemoveAt(i);
        }
    }
    // The items were just deleted: a popup without them must not keep comparing clicks against freed pointers.
    otherItem = nullptr;
    automaticItem = nullptr;
    // The standard layout is one unnamed group over all palette colours, built again each time.
    // Custom groups were added by the application and have to survive.
    if (!customLayout) {
        RemoveAll();
        AddGroup(L"", static_cast<int>(colors.GetSize()));
    }
    RemoveAllElements();
    // Without the query or a caption the frame is not asked, and document colours already held are
    // used as they are.
    if (queryDocumentColors && !documentColorsCaption.IsEmpty()) {
        documentColors.RemoveAll();
        // An active in-place frame answers for the document.
        CWnd* window = GetParentWnd();
        CFrameWnd* frame = LxTopLevelFrameOf(window != nullptr && window->GetSafeHwnd() != nullptr ? window : nullptr);
        if (frame != nullptr) {
            CList<COLORREF, COLORREF> list(10);
            // The list lives on this stack frame and the receiver fills it through the pointer,
            // which works only because SendMessage returns after the message has been handled. An
            // unanswered message leaves the list empty.
            frame->SendMessage(LXTOOLBAR__GETDOCUMENTCOLORS, id, reinterpret_cast<LPARAM>(&list));
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                documentColors.Add(list.GetNext(pos));
        }
    }
    const int documentCount = static_cast<int>(documentColors.GetSize());
    if (documentCount > 0)
        AddGroup(documentColorsCaption, documentCount);
    if (showOtherItem) {
        otherItem = new CLxRibbonColorMenuButton(this, otherItemText, CLxRibbonColorMenuButton::KindOther);
        otherItem->SetToolTipText(otherItemToolTip);
        AddSubItem(otherItem, 0, FALSE);
    }
    if (showAutomaticItem) {
        automaticItem = new CLxRibbonColorMenuButton(this, automaticItemText, CLxRibbonColorMenuButton::KindAutomatic);
        // No colour chosen means automatic, so the item shows its check mark in that case.
        automaticItem->checked = color == kNoColor ? 1 : 0;
        automaticItem->SetToolTipText(automaticItemToolTip);
        AddSubItem(automaticItem, 0, automaticItemOnTop);
    }
    ApplyBoxSize();
    CLxRibbonPaletteButton::NotifyBeforeShowMenu();
    // The document group was added last, so it can be taken off the end once the base class has
    // run. Otherwise a custom layout would gain another such group at each opening. With 40 own
    // and 3 document colours itemCount goes from 43 back to 40, while documentColors stays filled
    // so that clicks on 40 to 42 still find their colour.
    if (documentCount > 0 && groupNames.GetSize() > 0) {
        // Asked anew at the next opening.
        groupNames.RemoveAt(groupNames.GetSize() - 1);
        groupFirstItems.RemoveAt(groupFirstItems.GetSize() - 1);
        itemCount -= documentCount;
    }
}

BOOL CLxRibbonColorButton::OnMenuElementClick(CLxBaseRibbonElement* element, CLxRibbonPanelMenuBar* menuBar)
{
    if (element == nullptr)
        return FALSE;
    // The clicked element is a copy made for the popup, so its original is compared with the item
    // created here.
    if (otherItem != nullptr && element->original == otherItem) {
        // The dialog runs once the popup has closed: the click is still being handled by its elements. As when the
        // element closes its menu, the menu the popup was opened from stays open.
        CLxPopupMenu* popup = menuBar != nullptr ? menuBar->GetPopupMenu() : nullptr;
        if (popup != nullptr) {
            popup->SetCloseParentOnDestroy(FALSE);
            popup->PostMessage(WM_CLOSE);
        }
        // Set before the timer is started, because the callback learns only from this pointer
        // which gallery to run.
        g_pendingColorDialog = this;
        ::SetTimer(nullptr, 0, 0, RunPendingColorDialog);
        return TRUE;
    }
    if (automaticItem != nullptr && element->original == automaticItem) {
        // The colour changes before the command goes out, so its handler reads the new value.
        SetColor(kNoColor);
        NotifyCommand(TRUE);
        return FALSE;
    }
    return FALSE;
}

void CLxRibbonColorButton::RunOtherColorDialog()
{
    // The host window owns the dialog when it exists; otherwise the bar does.
    CWnd* parent = hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr ? hostWnd : GetOwnerBarWnd();
    CLxColorDialog dialog(color, 0, parent);
    if (dialog.DoModal() != IDOK)
        return;
    // When this gallery is a copy, the result goes to its original, which outlasts the popup, and
    // the command is sent from there too. A cancelled dialog changes nothing.
    auto* source = DYNAMIC_DOWNCAST(CLxRibbonColorButton, original);
    CLxRibbonColorButton* target = source != nullptr ? source : this;
    target->SetColor(dialog.GetColor());
    target->NotifyCommand(FALSE);
}

CString CLxRibbonColorButton::GetIconToolTip(const CLxRibbonPaletteIcon* icon)
{
    const COLORREF swatch = icon != nullptr ? GetColorByIndex(icon->index) : kNoColor;
    if (swatch == kNoColor)
        return CLxRibbonPaletteButton::GetIconToolTip(icon);
    return CLxColorBar::GetColorName(swatch);
}

void CLxRibbonColorButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    // Read before anything is copied, since the flag itself is overwritten at the end. A target
    // that asks the frame itself starts with an empty list; one that does not takes over the
    // source's document colours.
    const BOOL queried = queryDocumentColors;
    CLxRibbonPaletteButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonColorButton, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    color = other->color;
    automaticColor = other->automaticColor;
    colors.Copy(other->colors);
    columnRanges.Copy(other->columnRanges);
    showAutomaticItem = other->showAutomaticItem;
    automaticItemOnTop = other->automaticItemOnTop;
    frameAutomaticBar = other->frameAutomaticBar;
    showOtherItem = other->showOtherItem;
    automaticItemText = other->automaticItemText;
    automaticItemToolTip = other->automaticItemToolTip;
    otherItemText = other->otherItemText;
    otherItemToolTip = other->otherItemToolTip;
    documentColorsCaption = other->documentColorsCaption;
    customLayout = other->customLayout;
    colorBoxSize = other->colorBoxSize;
    plainButtonImage = other->plainButtonImage;
    // Taken from the source's images, where any reduction for joined columns is already included.
    images.SetImageSize(other->images.GetImageSize());
    documentColors.RemoveAll();
    if (!queried)
        documentColors.Copy(other->documentColors);
    queryDocumentColors = other->queryDocumentColors;
}

// ---- Drawing ----

void CLxRibbonColorButton::DrawImage(CDC* pDC, BOOL large, CRect imageRect)
{
    if (plainButtonImage) {
        CLxRibbonButton::DrawImage(pDC, large, imageRect);
        return;
    }
    CRect bar = imageRect;
    // The bar covers the lowest rows of the image: at normal scaling 5 pixels for a large image
    // and 4 for a small one. The image itself is drawn one pixel higher.
    bar.top = imageRect.bottom - g_globalUtils.ScaleByDPI(large ? 6 : 5) + 1;
    if (rect.Width() % 2 == 0)
        bar.OffsetRect(1, 0);
    CRect image = imageRect;
    image.OffsetRect(0, -1);
    CLxRibbonButton::DrawImage(pDC, large, image);
    // The bar shows the automatic colour while none is chosen, and a neutral shadow colour when
    // the button is disabled.
    COLORREF fill = color == kNoColor ? automaticColor : color;
    if (IsDisabled())
        fill = g_globalUiData.barShadowColor;
    const COLORREF frame = frameAutomaticBar && color == kNoColor ? kAutomaticBarFrame : kNoColor;
    // Plain GDI fills do not maintain the alpha channel that glass needs, so this case goes
    // through the draw manager.
    if (LxImageSwitches::DrawingOnGlass()) {
        bar.DeflateRect(1, 1);
        CLxDrawManager dm(*pDC);
        dm.DrawRect(bar, fill, frame);
        return;
    }
    // PALETTERGB makes a palette display match the colour against the logical palette instead of
    // dithering it.
    CBrush brush(PALETTERGB(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    pDC->FillRect(bar, &brush);
    if (frame != kNoColor)
        pDC->Draw3dRect(bar, frame, frame);
}

// Serves two callers: the palette passes an icon and its index, the automatic item passes a null
// icon and gets the automatic colour.
void CLxRibbonColorButton::DrawItem(CDC* pDC, CRect itemRect, int image, CLxRibbonPaletteIcon* icon, COLORREF)
{
    COLORREF swatch = kNoColor;
    BOOL hot = FALSE;
    BOOL selected = FALSE;
    BOOL topEdge = TRUE;
    BOOL bottomEdge = TRUE;
    int inset = columnRanges.GetSize() == 0 ? 2 : 0;
    if (icon != nullptr) {
        swatch = GetColorByIndex(image);
        // Compares colours and not positions, so a colour that occurs twice is marked in both
        // places.
        selected = swatch == color;
        hot = icon->IsHighlighted();
        BOOL inColumn = FALSE;
        // Document colours have indexes beyond the own colours and never belong to a joined
        // column.
        if (image >= 0 && image < colors.GetSize()) {
            for (INT_PTR i = 0; i < columnRanges.GetSize() && !inColumn; i++)
                inColumn = image >= LOWORD(columnRanges[i]) && image <= HIWORD(columnRanges[i]);
        }
        if (inColumn) {
            // Boxes of a joined column touch each other, so they have no vertical inset. Only the
            // first and last rows get an outer edge and give up one pixel for it.
            inset = 0;
            topEdge = icon->isFirstRow;
            bottomEdge = icon->isLastRow;
            if (topEdge)
                itemRect.top++;
            if (bottomEdge)
                itemRect.bottom--;
        } else if (columnRanges.GetSize() > 0) {
            // Next to joined columns a separate swatch gives up one pixel at the bottom instead of
            // the usual inset of 2 above and below.
            itemRect.bottom--;
        }
    } else {
        swatch = automaticColor;
        selected = color == kNoColor;
        inset = 2;
    }
    itemRect.DeflateRect(2, inset);
    // Bit 0 asks for the top edge and bit 1 for the bottom edge: a separate swatch passes 3, a
    // middle row of a joined column 0.
    CLxVisualManager::GetInstance()->DrawColorSwatch(pDC, this, 0, swatch, itemRect,
                                                     (topEdge ? 0x1 : 0) | (bottomEdge ? 0x2 : 0), selected, hot);
}
