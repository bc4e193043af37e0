// CLxRibbonButton: data, text measuring, images, sizes in the three layout modes, sub-items and copies.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButton.h"

#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/grid/GridRow.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCheckBox.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Holds the state of a ribbon button and works out how much room it needs in large, intermediate
// or compact form. SetText clears the cached text sizes and records the spaces; sizing then runs
// CalcTextSize, whose CalcMultiLineText pass picks the wrapPosition that the draw pass reads, so
// measuring has to come before drawing. Image questions go to the linked original button if there
// is one, otherwise to the button's own icons and then to the images of its group or category. The
// button owns its sub-items and hands parents, extra size and searches down to them, while the
// handles in menu, icon and smallIcon are destroyed only as long as their auto-destroy flag is
// set.
IMPLEMENT_DYNCREATE(CLxRibbonButton, CLxBaseRibbonElement)

namespace {

BOOL DpiAboveOne()
{
    return g_globalUiData.GetRibbonImageScale() > 1.0;
}

CSize ScaledSize(int cx, int cy)
{
    return CSize(g_globalUtils.ScaleByDPI(cx), g_globalUtils.ScaleByDPI(cy));
}

// The element's own answer, else the first sub-item's answer that is not null.
template <typename Ask>
CLxBaseRibbonElement* OwnOrSubItemAnswer(CLxBaseRibbonElement* own,
                                         const CArray<CLxBaseRibbonElement*, CLxBaseRibbonElement*>& items, Ask ask)
{
    // The caller has already asked the element itself when this runs, so the sub-items are not
    // asked at all once there is an answer. Sub-items that are buttons search their own children
    // in the same way, which makes the search depth-first.
    if (own != nullptr)
        return own;
    for (INT_PTR i = 0; i < items.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = ask(items[i]))
            return found;
    }
    return nullptr;
}

} // namespace

CLxRibbonButton::CLxRibbonButton() = default;

CLxRibbonButton::CLxRibbonButton(UINT commandId, LPCTSTR label, int smallImage, int largeImage, BOOL withDescription)
{
    id = commandId;
    SetText(label);
    smallImageIndex = smallImage;
    largeImageIndex = largeImage;
    showsDescription = withDescription;
}

CLxRibbonButton* CLxRibbonButton::ConstructWithCommand(UINT commandId, LPCTSTR label)
{
    // Both image indexes are -1, which the image methods treat as "no image". The caller owns the
    // new button.
    return new CLxRibbonButton(commandId, label, -1, -1);
}

CLxRibbonButton::CLxRibbonButton(UINT commandId, HICON smallImageIcon, LPCTSTR label, BOOL ownIcon, BOOL iconHasAlpha)
{
    // With smallIconOnly set, HasImage and GetImageSize report no large image, so the icon is used
    // at the small size only.
    smallIconOnly = TRUE;
    id = commandId;
    SetText(label);
    smallIcon = smallImageIcon;
    autoDestroyIcon = ownIcon;
    alphaBlendIcon = iconHasAlpha;
}

// Sub-items are deleted here, so pointers to them must not be kept beyond the button.
// whiteGlyphIcon is destroyed whatever autoDestroyIcon says, because that flag covers only icon
// and smallIcon.
CLxRibbonButton::~CLxRibbonButton()
{
    RemoveAllSubItems();
    if (autoDestroyMenu && menu != nullptr)
        ::DestroyMenu(menu);
    ReleaseOwnedIcons();
    if (whiteGlyphIcon != nullptr)
        ::DestroyIcon(whiteGlyphIcon);
}

// Destroys the icons if the button owns them and merely forgets them if they are borrowed.
// Clearing the flag matters as much as clearing the handles: CopyFrom stores the source's handles
// afterwards, and a flag left set would destroy icons that belong to another button.
void CLxRibbonButton::ReleaseOwnedIcons()
{
    if (autoDestroyIcon) {
        if (icon != nullptr)
            ::DestroyIcon(icon);
        if (smallIcon != nullptr)
            ::DestroyIcon(smallIcon);
    }
    icon = nullptr;
    smallIcon = nullptr;
    autoDestroyIcon = FALSE;
}

void CLxRibbonButton::SetMenu(HMENU newMenu, BOOL defaultCommand, BOOL rightAlign)
{
    // Passing the handle that is already set must not destroy it, since it stays in use below.
    if (autoDestroyMenu && menu != nullptr && menu != newMenu)
        ::DestroyMenu(menu);
    menu = newMenu;
    // The new menu is borrowed: the destructor leaves it alone, and the caller has to keep it
    // alive while the button uses it.
    autoDestroyMenu = FALSE;
    isDefaultCommand = defaultCommand;
    rightAlignMenu = rightAlign;
}

// ---- Texts ----

void CLxRibbonButton::SetText(LPCTSTR newText)
{
    // The base call comes first because the scan below reads the stored text, not newText.
    CLxBaseRibbonElement::SetText(newText);
    textSize = CSize(0, 0);
    textUnderImageSize = CSize(0, 0);
    spacePositions.RemoveAll();
    int start = 0;
    // Leading spaces are no use as break positions, since they would leave the first line blank.
    // With trimming off, "  Paste Special" starts the scan at 2 and records only position 7.
    if (!g_globalUiData.trimRibbonTexts) {
        while (start < text.GetLength() && text[start] == L' ')
            start++;
    }
    for (int i = start; i < text.GetLength(); i++) {
        if (text[i] == L' ')
            spacePositions.Add(i);
    }
}

void CLxRibbonButton::SetDescription(LPCTSTR newText)
{
    CLxBaseRibbonElement::SetDescription(newText);
    // The description takes part in the button's size only when it is shown on the button;
    // otherwise the cached sizes stay valid.
    if (showsDescription)
        ResetCachedSizes();
}

CString CLxRibbonButton::GetToolTipText()
{
    // A button laid out with its description gets no tooltip, except for custom buttons and quick
    // access copies, which still use the base text.
    if (DescriptionLayout() && !isCustom && !isQuickAccessCopy)
        return CString();
    return CLxBaseRibbonElement::GetToolTipText();
}

void CLxRibbonButton::ResetCachedSizes()
{
    textSize = CSize(0, 0);
    textUnderImageSize = CSize(0, 0);
}

// Fills textSize for text beside the image and textUnderImageSize for text below it, using the
// font selected in pDC unless a default sub-item calls for the ribbon button font. The result is
// cached until SetText or ResetCachedSizes zeroes it.
void CLxRibbonButton::CalcTextSize(CDC* pDC)
{
    if (text.IsEmpty() || IsMainButton()) {
        textSize = CSize(0, 0);
        textUnderImageSize = CSize(0, 0);
        return;
    }
    // Both sizes must be set for the cache to count. A button without a large image keeps
    // textUnderImageSize at zero and is measured again on each call.
    if (textSize != CSize(0, 0) && textUnderImageSize != CSize(0, 0))
        return;
    CString label = text;
    // The case change has to come before measuring, because capitals have different widths.
    if (accessibleChild && CLxVisualManager::GetInstance()->IsTopLevelTextUpperCase())
        label.MakeUpper();
    label = LxRibbonRemoveMnemonics(label);
    CFont* buttonFont =
        GetDefaultSubItem() != nullptr ? CLxVisualManager::GetInstance()->GetRibbonButtonFont() : nullptr;
    CFont* oldFont = buttonFont != nullptr ? pDC->SelectObject(buttonFont) : nullptr;
    if (DescriptionLayout()) {
        // Only the title is measured in bold. The former font is put back before the description
        // is measured, so the two parts use different fonts.
        CFont* previous = pDC->SelectObject(&g_globalUiData.boldFont);
        textSize = pDC->GetTextExtent(label);
        pDC->SelectObject(previous);
        const int lineHeight = textSize.cy;
        CRect last(0, 0, 0, 0);
        // Looks for the narrowest width, in steps of 10, at which the description fits into two
        // title lines. With a title 80 wide and 15 high it tries 80, 90, 100 and so on, stops at
        // the first height of 30 or less, and gives up after 790.
        for (int width = textSize.cx; textSize.cx > 0 && width < 10 * textSize.cx; width += 10) {
            last = CRect(0, 0, width, 10000);
            pDC->DrawText(description, last, DT_CALCRECT | DT_WORDBREAK);
            if (last.Height() <= 2 * lineHeight)
                break;
        }
        textSize.cx = std::max<int>(textSize.cx, last.Width());
        // The description adds at most two title lines, even if the search ended without a fit.
        // With a line height of 15, a description 30 high and margin.cy of 3, the total is 15 + 30
        // + 6 = 51.
        textSize.cy += std::min<int>(2 * lineHeight, last.Height()) + 2 * margin.cy;
    } else {
        textSize = pDC->GetTextExtent(label);
    }
    // This call also sets wrapPosition as a side effect. Without a large image there is no text
    // below it, so the pass is skipped.
    textUnderImageSize = GetImageSize(TRUE) == CSize(0, 0) ? CSize(0, 0) : CalcMultiLineText(pDC, FALSE);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
}

// Gives the image size that text below the image is placed against; (0,0) means that no such text
// is laid out. parentCategory must not be null, which CalcMultiLineText checks before calling.
CSize CLxRibbonButton::TextImageReference()
{
    const BOOL customCategory = parentCategory->isCustom;
    if (customCategory && !LxIsRibbonCommand(id))
        return ScaledSize(32, 32);
    // User-made images belong to the ribbon bar, which keeps none (0,0); the collapsed-panel button stands for its
    // panel at the standard large size.
    if (isCustom || customCategory)
        return IsDefaultPanelButton() ? ScaledSize(32, 32) : CSize(0, 0);
    return parentCategory->GetImageSize(TRUE);
}

// Serves two passes. With draw FALSE it chooses the line break, stores it in wrapPosition and
// returns the size needed; with draw TRUE it paints the text and the menu arrow using that stored
// break and returns (0,0).
CSize CLxRibbonButton::CalcMultiLineText(CDC* pDC, BOOL draw)
{
    if (parentCategory == nullptr || text.IsEmpty())
        return CSize(0, 0);
    if (TextImageReference() == CSize(0, 0))
        return CSize(0, 0);
    const int lineHeight = pDC->GetTextExtent(text).cy;
    const BOOL panelButton = IsDefaultPanelButton();
    const BOOL withArrow = HasMenu() || panelButton;
    const int arrowWidth = withArrow ? MenuGlyphImages::GetImageSize().cx : 0;
    // A panel button is drawn with DT_NOPREFIX, so an ampersand in its text shows as a character
    // and has to be counted. Other buttons are measured without their mnemonic marks.
    const CString label = panelButton ? text : LxRibbonRemoveMnemonics(text);
    if (!draw) {
        wrapPosition = -1;
        if (spacePositions.GetSize() == 0 || singleLineText) {
            int width = pDC->GetTextExtent(label).cx;
            width -= width % 2;
            // Two lines are reserved even for one line of text, so wrapped and unwrapped buttons
            // get the same text height; the arrow, if there is one, goes on the second line.
            return CSize(width, 2 * lineHeight);
        }
        int best = 32767;
        // Tries each space as the break and keeps the one whose wider line is narrowest. For "Save
        // As Picture" with line widths 28 and 62 for a break at 4, and 44 and 42 for a break at 7,
        // it picks 7 with a width of 44. On a tie the earlier space wins.
        for (INT_PTR i = 0; i < spacePositions.GetSize(); i++) {
            const int at = spacePositions[i];
            const CString left = text.Left(at);
            const CString right = text.Mid(at + 1);
            const int first = pDC->GetTextExtent(panelButton ? left : LxRibbonRemoveMnemonics(left)).cx;
            // The arrow shares the second line, so its width counts there and can move the best
            // break to a later space.
            const int second = pDC->GetTextExtent(panelButton ? right : LxRibbonRemoveMnemonics(right)).cx + arrowWidth;
            const int candidate = std::max<int>(first, second);
            if (candidate < best) {
                best = candidate;
                wrapPosition = at;
            }
        }
        // The width is rounded down to an even number, so 45 becomes 44.
        best -= best % 2;
        return CSize(best, 2 * lineHeight);
    }
    CRect textRect = rect;
    textRect.top = rect.top + 6 + TextImageReference().cy + (panelButton ? 2 : 0);
    UINT format = DT_SINGLELINE | DT_CENTER | (panelButton ? DT_NOPREFIX : 0);
    CRect arrowRect;
    const int glyphHeight = MenuGlyphImages::GetImageSize().cy;
    if (wrapPosition < 0) {
        // Text that must stay on one line but is too wide is left-aligned with an ellipsis;
        // centring it would cut off both ends.
        if (singleLineText && pDC->GetTextExtent(label).cx > textRect.Width())
            format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_LEFT;
        DoDrawText(pDC, text, textRect, format);
        if (withArrow) {
            const int left = rect.CenterPoint().x - MenuGlyphImages::GetImageSize().cx / 2 - 1;
            const int top = textRect.top + 2 + lineHeight;
            arrowRect = CRect(left, top, left + arrowWidth, top + glyphHeight);
        }
    } else {
        DoDrawText(pDC, text.Left(wrapPosition), textRect, format);
        textRect.top += lineHeight - (DpiAboveOne() ? 4 : 0);
        // Taking the arrow's width off the right edge before centring makes the second line and
        // its arrow sit in the middle as one unit.
        textRect.right -= arrowWidth;
        const CString second = text.Mid(wrapPosition + 1);
        DoDrawText(pDC, second, textRect, format);
        if (withArrow) {
            const int secondWidth = pDC->GetTextExtent(LxRibbonRemoveMnemonics(second)).cx;
            // This is the right end of the centred text. In a rectangle from 0 to 60 with text 40
            // wide, the text covers 10 to 50 and the arrow starts at 60 - 10 = 50.
            const int left = textRect.right - (textRect.Width() - secondWidth) / 2;
            const int top = textRect.top + 2;
            arrowRect = CRect(left, top, left + arrowWidth, top + glyphHeight);
        }
    }
    // The rectangle is still empty when the button has neither a menu nor the panel role, so no
    // arrow is drawn.
    if (!arrowRect.IsRectEmpty())
        CLxVisualManager::GetInstance()->DrawRibbonButtonImage(pDC, this, DpiAboveOne() ? 13 : 0, arrowRect);
    return CSize(0, 0);
}

// ---- Images ----

CLxRibbonButton* CLxRibbonButton::SourceButton() const
{
    return DYNAMIC_DOWNCAST(CLxRibbonButton, original);
}

// The checks run in order of priority: linked original, default command mode, own icons, custom
// state, then image index. The group's image size beats the category's, and an index beyond the
// category's image count yields (0,0) instead of a size.
CSize CLxRibbonButton::GetImageSize(BOOL large)
{
    if (CLxRibbonButton* source = SourceButton())
        return source->GetImageSize(large);
    if (defaultCommandMode && !defaultCommandImages)
        return CSize(0, 0);
    if (icon != nullptr || (smallIconOnly && smallIcon != nullptr)) {
        if (smallIconOnly && large)
            return CSize(0, 0);
        return large ? ScaledSize(32, 32) : ScaledSize(16, 16);
    }
    if (isCustom)
        return CSize(0, 0); // user-made images belong to the ribbon bar
    const int index = large ? largeImageIndex : smallImageIndex;
    if (index < 0)
        return CSize(0, 0);
    if (parentGroup != nullptr && parentGroup->GetGroupImageSize() != CSize(0, 0))
        return parentGroup->GetGroupImageSize();
    if (parentCategory != nullptr && index < parentCategory->GetImageCount(large))
        return parentCategory->GetImageSize(large);
    return CSize(0, 0);
}

// For image lists this tests only that an index is set, not that it lies within the list. It can
// therefore be TRUE while GetImageSize gives (0,0), which is why OnBeforeLayout asks both.
BOOL CLxRibbonButton::HasImage(BOOL large)
{
    if (CLxRibbonButton* source = SourceButton())
        return source->HasImage(large);
    if (smallIconOnly)
        return !large && smallIcon != nullptr;
    if (icon != nullptr)
        return TRUE;
    if (isCustom) // the owner bar keeps no custom images
        return GetOwnerBarWnd() == nullptr;
    return (large ? largeImageIndex : smallImageIndex) >= 0;
}

HICON CLxRibbonButton::GetIcon(BOOL large)
{
    if (!HasImage(large))
        return nullptr;
    if (CLxRibbonButton* source = SourceButton())
        return source->GetIcon(large);
    // Own icons are handed out as duplicates, so the caller must destroy the result and the
    // button's handle stays untouched.
    if (icon != nullptr)
        return ::CopyIcon(icon);
    if (smallIcon != nullptr)
        return ::CopyIcon(smallIcon);
    if (!large && parentGroup != nullptr && parentGroup->GetGroupImageSize() != CSize(0, 0))
        return parentGroup->GetImageIcon(smallImageIndex);
    const int index = large ? largeImageIndex : smallImageIndex;
    if (parentCategory == nullptr || index < 0)
        return nullptr;
    CLxToolBarImages& images = large ? parentCategory->GetLargeImages() : parentCategory->GetSmallImages();
    return images.ExtractIcon(index);
}

void CLxRibbonButton::GetIconSize(CSize& size, BOOL& small)
{
    // A size of (0,0) with small set to TRUE is the answer when nothing can be shown, so callers
    // have to test the size before using the flag.
    size = CSize(0, 0);
    small = TRUE;
    if (!CanShowImage())
        return;
    if (icon != nullptr) {
        small = !isLargeImage;
        size = GetImageSize(isLargeImage);
        return;
    }
    if (smallIcon != nullptr) {
        size = GetImageSize(FALSE);
        return;
    }
    if (isLargeImage && largeImageIndex >= 0 && GetImageSize(TRUE) != CSize(0, 0)) {
        small = FALSE;
        size = GetImageSize(TRUE);
    } else if (smallImageIndex >= 0) {
        size = GetImageSize(FALSE);
    }
}

BOOL CLxRibbonButton::IsLayoutModeFixed()
{
    // A button with a large image but no small one has nothing to show in the smaller modes, so
    // its layout mode counts as fixed.
    return layoutModeFixed || (largeImageIndex >= 0 && smallImageIndex < 0);
}

// ---- Layout ----

CSize CLxRibbonButton::DefaultMargin() const
{
    return defaultCommandMode ? CSize(GetDefaultCommandMargin() + defaultCommandIndent, 5) : CSize(3, 3);
}

// Decides between the large and the small image before the sizes are used, and keeps margin in
// step with that choice.
void CLxRibbonButton::OnBeforeLayout(CDC* pDC)
{
    CLxBaseRibbonElement::OnBeforeLayout(pDC);
    if (IsMainButton()) {
        isLargeImage = TRUE;
        return;
    }
    isLargeImage = FALSE;
    if (isQuickAccessCopy || listModeLayout || ribbonLookInMenu)
        return;
    if (!compactMode && !intermediateMode) {
        if (GetImageSize(TRUE) != CSize(0, 0)) {
            isLargeImage = TRUE;
            if (icon != nullptr || (smallIconOnly && smallIcon != nullptr)) {
                const CSize least = smallIconOnly ? ScaledSize(16, 16) : ScaledSize(32, 32);
                // An icon is shown large only if the rectangle from the last layout can hold it;
                // otherwise the button falls back to the small form.
                isLargeImage = rect.Width() >= least.cx && rect.Height() >= least.cy;
            }
        }
    } else {
        isLargeImage = HasImage(TRUE) && GetImageSize(TRUE) != CSize(0, 0) && !HasImage(FALSE) && !isCustom;
    }
    if (isLargeImage)
        margin = CSize(5, 1);
    else if (margin == CSize(5, 1))
        margin = DefaultMargin();
}

// Extra width depends on the place in the group: a lone button gets 2; in a pair, location 2 gets
// 1 and the other gets 0; in larger groups, locations 2 and 3 get 1 and the rest get 2.
int CLxRibbonButton::GetGroupExtraWidth()
{
    if (parentGroup == nullptr)
        return 0;
    const int count = parentGroup->GetCount();
    if (count == 1)
        return 2;
    if (count == 2 && groupLocation != 2)
        return 0;
    if (groupLocation == 2 || groupLocation == 3)
        return 1;
    return 2;
}

CSize CLxRibbonButton::GetRegularSize(CDC* pDC)
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetParentCategory(parentCategory);
    // Quick access copies and list items are compact whatever mode is asked for.
    if (isQuickAccessCopy || listModeLayout)
        return GetCompactSize(pDC);
    if (!HasLargeMode() || ribbonLookInMenu)
        return GetIntermediateSize(pDC);
    if (IsMainButton())
        return GetImageSize(TRUE) + extraSize;
    CalcTextSize(pDC);
    const int menuInset = inButtonMenu ? 2 * g_globalUtils.ScaleByDPI(3) : 0;
    CSize imageSize = GetImageSize(TRUE);
    // The margin change stays in the member after the call. With a 32 by 32 image, margin.cx of 3
    // and text 50 by 15, the width is 34 + 6 + 3 + 50 + 3 = 96 and the height 34 + 10 = 44, before
    // arrow, inset and group width are added.
    if (textBesideImage) {
        imageSize += CSize(2, 2);
        margin.cy = 5;
        int width = imageSize.cx + 2 * margin.cx;
        if (!text.IsEmpty())
            width += margin.cx + textSize.cx + margin.cx;
        int height = std::max<int>(textSize.cy, imageSize.cy) + 2 * margin.cy;
        if (HasMenuOrArrow()) {
            width += GetDropDownImageWidth();
            if (isDefaultCommand && LxIsRibbonCommand(id) && !text.IsEmpty())
                width += menuArrowMargin;
        }
        width += menuInset + GetGroupExtraWidth();
        return CSize(width, height) + extraSize;
    }
    margin = CSize(5, 1);
    int imageWidth = imageSize.cx;
    if (IsDefaultPanelButton())
        imageWidth += 2 + 2 * margin.cx;
    // For a 32 by 32 image and text of 44 by 30, the width is the larger of 49 and 42, so 49. The
    // height below is 32 + 33 + pad, because the text area is never lower than the image height
    // plus 1.
    int width = std::max<int>(textUnderImageSize.cx + 5, imageWidth + 2 * margin.cx);
    if (IsDefaultPanelButton())
        width += 2;
    width += menuInset + GetGroupExtraWidth();
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    // A tall font at a scale of exactly 1.0 gets more room below the text; in all other cases one
    // pixel is enough.
    const int pad = metrics.tmHeight >= 15 && g_globalUiData.dpiScale == 1.0 ? 5 : 1;
    const int height = imageSize.cy + std::max<int>(textUnderImageSize.cy, imageSize.cy + 1) + pad;
    return CSize(width, height) + extraSize;
}

CSize CLxRibbonButton::GetIntermediateSize(CDC* pDC)
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetParentCategory(parentCategory);
    if (isQuickAccessCopy || listModeLayout)
        return GetCompactSize(pDC);
    CalcTextSize(pDC);
    margin = DefaultMargin();
    const int arrowWidth = HasMenuOrArrow() ? GetDropDownImageWidth() : 0;
    const CSize imageSize = GetImageSize(FALSE);
    // The content counts as at least 16 high, so a button with 13-high text, no image and
    // margin.cy of 3 still becomes 16 + 6 = 22 high.
    int height = std::max<int>(std::max<int>(textSize.cy, imageSize.cy), 16) + 2 * margin.cy;
    int width =
        imageSize.cx + 2 * margin.cx + arrowWidth + textSize.cx + GetHorizontalMargin() + 1 + GetGroupExtraWidth();
    if (inButtonMenu) {
        width += 2 * g_globalUtils.ScaleByDPI(3);
        height += g_globalUtils.ScaleByDPI(3) / 2 - 1;
    }
    if (GetDefaultSubItem() != nullptr ||
        (defaultCommandMode && CLxVisualManager::GetInstance()->IsRibbonButtonOptionSet()))
        height += 10;
    return CSize(width, height) + extraSize;
}

CSize CLxRibbonButton::GetCompactSize(CDC* pDC)
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetParentCategory(parentCategory);
    if (IsMainButton())
        return GetImageSize(FALSE) + extraSize;
    CalcTextSize(pDC);
    const int arrowWidth = GetDropDownImageWidth();
    CSize imageSize = GetImageSize(FALSE);
    int extraWidth = 0;
    if (isQuickAccessCopy || listModeLayout) {
        margin = g_globalUiData.dpiScale == 1.0 ? CSize(3, 3) : CSize(3, 2);
        // A missing image still reserves a scaled 16 by 16 area, so the button does not shrink to
        // its margins.
        if (imageSize == CSize(0, 0))
            imageSize = ScaledSize(16, 16);
    } else {
        margin = DefaultMargin();
        extraWidth = GetGroupExtraWidth() + (inButtonMenu ? 2 * g_globalUtils.ScaleByDPI(3) : 0);
    }
    int menuPart = 0;
    if (HasMenuOrArrow())
        menuPart = isDefaultCommand ? arrowWidth + margin.cx / 2 + 1 : arrowWidth - margin.cx / 2 - 1;
    return CSize(imageSize.cx + 2 * margin.cx + menuPart + extraWidth, imageSize.cy + 2 * margin.cy) + extraSize;
}

void CLxRibbonButton::SetExtraSize(CSize size)
{
    CLxBaseRibbonElement::SetExtraSize(size);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetExtraSize(size);
}

// ---- Sub-items ----

CLxBaseRibbonElement* CLxRibbonButton::GetSubItem(int index) const
{
    return index >= 0 && index < subItems.GetSize() ? subItems[index] : nullptr;
}

// The button takes ownership of the item and deletes it later. A null item is ignored, and an
// index that is negative or past the end appends.
void CLxRibbonButton::AddSubItem(CLxBaseRibbonElement* item, int index)
{
    if (item == nullptr)
        return;
    if (parentCategory != nullptr)
        item->SetParentCategory(parentCategory);
    else
        item->SetParentWnd(parentWnd);
    // SetParentCategory repeats this same rule, so change both together.
    item->inButtonMenu = !item->HasLargeMode();
    item->SetExtraSize(extraSize);
    if (index < 0 || index > subItems.GetSize())
        subItems.Add(item);
    else
        subItems.InsertAt(index, item);
    if (defaultCommandMode)
        item->SetDefaultCommandMode();
    item->OnPlaceInMenu(this);
}

void CLxRibbonButton::RemoveAllSubItems()
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        delete subItems[i];
    subItems.RemoveAll();
}

BOOL CLxRibbonButton::HasMenu()
{
    // A button in default command mode reports no menu even if it has sub-items.
    return (menu != nullptr || subItems.GetSize() > 0 || popupDialogClass != nullptr) && !defaultCommandMode;
}

// A sub-item in default command mode also affects its parent: CalcTextSize switches to the ribbon
// button font and GetIntermediateSize adds 10 to the height.
CLxBaseRibbonElement* CLxRibbonButton::GetDefaultSubItem()
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        if (subItems[i]->IsDefaultCommandMode())
            return subItems[i];
    }
    return nullptr;
}

BOOL CLxRibbonButton::IsHidden()
{
    if (CLxBaseRibbonElement::IsHidden())
        return TRUE;
    // A button with a command of its own, or one without sub-items, stays visible. Otherwise it
    // hides once nothing but separators and hidden items would be left in its menu.
    if (isDefaultCommand || subItems.GetSize() == 0)
        return FALSE;
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        if (!subItems[i]->IsHidden() && !subItems[i]->IsSeparator())
            return FALSE;
    }
    return TRUE;
}

void CLxRibbonButton::SetParentCategory(CLxRibbonCategory* category)
{
    CLxBaseRibbonElement::SetParentCategory(category);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        subItems[i]->SetParentCategory(category);
        subItems[i]->inButtonMenu = !subItems[i]->HasLargeMode();
    }
}

void CLxRibbonButton::SetParentWnd(CWnd* wnd)
{
    CLxBaseRibbonElement::SetParentWnd(wnd);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetParentWnd(wnd);
}

void CLxRibbonButton::SetVisibilityMask(DWORD mask, BOOL recursive)
{
    CLxBaseRibbonElement::SetVisibilityMask(mask, recursive);
    if (!recursive)
        return;
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetVisibilityMask(mask, recursive);
}

void CLxRibbonButton::SetMenuOwner(CLxBaseRibbonElement* owner)
{
    CLxBaseRibbonElement::SetMenuOwner(owner);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetMenuOwner(owner);
}

void CLxRibbonButton::MarkAsCustom()
{
    CLxBaseRibbonElement::MarkAsCustom();
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->MarkAsCustom();
}

void CLxRibbonButton::CollectCommandIDs(CList<UINT, UINT>& ids)
{
    CLxBaseRibbonElement::CollectCommandIDs(ids);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->CollectCommandIDs(ids);
}

void CLxRibbonButton::ClosePopupMenu()
{
    // Popups are closed from the inside out, sub-items before the button itself.
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->ClosePopupMenu();
    CLxBaseRibbonElement::ClosePopupMenu();
}

void CLxRibbonButton::OnSubItemsChanged()
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->OnSubItemsChanged();
}

void CLxRibbonButton::GetElementsByID(UINT findId, CLxRibbonElementArray& elements)
{
    CLxBaseRibbonElement::GetElementsByID(findId, elements);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->GetElementsByID(findId, elements);
}

void CLxRibbonButton::GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& elements)
{
    CLxBaseRibbonElement::GetElementsByText(searchText, elements);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->GetElementsByText(searchText, elements);
}

void CLxRibbonButton::GetElements(CLxRibbonElementArray& elements)
{
    CLxBaseRibbonElement::GetElements(elements);
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->GetElements(elements);
}

void CLxRibbonButton::SetParentMenu(CLxRibbonPanelMenuBar* menuBar)
{
    CLxBaseRibbonElement::SetParentMenu(menuBar);
    // Only the first sub-item is told of the menu bar, and only in default command mode.
    if (defaultCommandMode && subItems.GetSize() > 0)
        subItems[0]->SetParentMenu(menuBar);
}

CLxBaseRibbonElement* CLxRibbonButton::FindByID(UINT findId)
{
    return OwnOrSubItemAnswer(CLxBaseRibbonElement::FindByID(findId), subItems,
                              [&](CLxBaseRibbonElement* e) { return e->FindByID(findId); });
}

CLxBaseRibbonElement* CLxRibbonButton::FindByIDNonCustom(UINT findId)
{
    return OwnOrSubItemAnswer(CLxBaseRibbonElement::FindByIDNonCustom(findId), subItems,
                              [&](CLxBaseRibbonElement* e) { return e->FindByIDNonCustom(findId); });
}

CLxBaseRibbonElement* CLxRibbonButton::FindByWindowHandle(DWORD_PTR value)
{
    return OwnOrSubItemAnswer(CLxBaseRibbonElement::FindByWindowHandle(value), subItems,
                              [&](CLxBaseRibbonElement* e) { return e->FindByWindowHandle(value); });
}

// Replaces the first match, searching each item's own children before moving on to the next item.
// On TRUE the button owns the new element and the old item is gone, so pointers to it are invalid;
// on FALSE the caller still owns the element.
BOOL CLxRibbonButton::ReplaceSubItemByID(UINT findId, CLxBaseRibbonElement* element, BOOL copyAll)
{
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        CLxBaseRibbonElement* item = subItems[i];
        if (item->id == findId) {
            // The copying must come before the delete below, since the old item is its source.
            if (copyAll)
                element->CopyFrom(*item);
            else
                element->CopyBaseFrom(*item);
            subItems[i] = element;
            delete item;
            return TRUE;
        }
        if (item->ReplaceSubItemByID(findId, element, copyAll))
            return TRUE;
    }
    return FALSE;
}

int CLxRibbonButton::AddToListBox(CListBox* list, BOOL deep)
{
    const int index = CLxBaseRibbonElement::AddToListBox(list, deep);
    if (deep && !hideSubItemsFromLists) {
        for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
            // Items with id 0 are left out together with everything below them.
            if (subItems[i]->id != 0)
                subItems[i]->AddToListBox(list, TRUE);
        }
    }
    return index;
}

CLxGridRow* CLxRibbonButton::AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow)
{
    CLxGridRow* node = CLxBaseRibbonElement::AddToTree(grid, parentRow);
    if (hideSubItemsFromLists)
        return node;
    // Under the button's row when the caller gave a parent (its parent when the button has no row).
    CLxGridRow* under = parentRow != nullptr && node != nullptr ? node : parentRow;
    // The row has to accept children before the loop adds any.
    if (under == node && node != nullptr && subItems.GetSize() > 0)
        node->AllowSubItems();
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        if (subItems[i]->id != 0)
            subItems[i]->AddToTree(grid, under);
    }
    if (node != nullptr && node->GetSubItemsCount() > 0)
        node->Expand(FALSE);
    return node;
}

BOOL CLxRibbonButton::AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit,
                                         BOOL descriptionOnly, BOOL allWords)
{
    // A button that opens a popup dialog is left out of the search, sub-items included.
    if (popupDialogClass != nullptr)
        return FALSE;
    const INT_PTR before = results.GetSize();
    const BOOL full = CLxBaseRibbonElement::AddToSearchResults(words, results, limit, descriptionOnly, allWords);
    // A larger array means the button itself matched, so its sub-items need no search and the
    // button is not added twice.
    if (results.GetSize() > before)
        return full;
    for (INT_PTR i = 0; i < subItems.GetSize(); i++) {
        // Matches among the sub-items go into a temporary array, because the result should name
        // this button, and name it once, however many of them match.
        CLxRibbonElementArray found;
        subItems[i]->AddToSearchResults(words, found, limit, descriptionOnly, allWords);
        if (found.GetSize() > 0) {
            results.Add(this);
            return results.GetSize() >= limit;
        }
    }
    return FALSE;
}

// ---- Copies ----

void CLxRibbonButton::CopyFrom(const CLxBaseRibbonElement& s)
{
    // Everything owned is released before the source is read, so s must not be this button or one
    // of its sub-items.
    if (autoDestroyMenu && menu != nullptr)
        ::DestroyMenu(menu);
    menu = nullptr;
    autoDestroyMenu = FALSE;
    ReleaseOwnedIcons();
    RemoveAllSubItems();
    CLxBaseRibbonElement::CopyFrom(s);
    const auto* source = DYNAMIC_DOWNCAST(CLxRibbonButton, const_cast<CLxBaseRibbonElement*>(&s));
    if (source == nullptr)
        return;
    smallImageIndex = source->smallImageIndex;
    largeImageIndex = source->largeImageIndex;
    // A button with the ribbon look in a menu takes over only the base data and the image indexes;
    // menu, icons and sub-items stay empty.
    if (ribbonLookInMenu)
        return;
    // The menu and icon handles are shared, not duplicated, and the cleared auto-destroy flags
    // leave them to their owner. The copy must not use them after that owner has destroyed them.
    menu = source->menu;
    rightAlignMenu = source->rightAlignMenu;
    isDefaultCommand = source->isDefaultCommand;
    margin = source->margin;
    icon = source->icon;
    smallIcon = source->smallIcon;
    alphaBlendIcon = source->alphaBlendIcon;
    smallIconOnly = source->smallIconOnly;
    imageLayoutFlag = source->imageLayoutFlag;
    hideSubItemsFromLists = source->hideSubItemsFromLists;
    isWindowsList = source->isWindowsList;
    windowsListCount = source->windowsListCount;
    for (INT_PTR i = 0; i < source->subItems.GetSize(); i++) {
        CLxBaseRibbonElement* item = source->subItems[i];
        auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, item->GetRuntimeClass()->CreateObject());
        // A sub-item whose class cannot be created at run time is skipped, so the copy may have
        // fewer sub-items than the source; SetOriginal then leaves the sub-items unlinked.
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*item);
        subItems.Add(copy);
    }
    wrapPosition = source->wrapPosition;
    spacePositions.Copy(source->spacePositions);
    quickAccessKind = source->quickAccessKind;
    keepMenuOpenOnClick = source->keepMenuOpenOnClick;
    singleLineText = source->singleLineText;
    popupDialogClass = source->popupDialogClass;
    popupDialogTemplate = source->popupDialogTemplate;
    popupDialogResizable = source->popupDialogResizable;
    popupDialogRightAlign = source->popupDialogRightAlign;
}

// quickAccessKind picks the class of the copy: 0 leaves it to the base, 1 gives a check box, 2 a
// radio button, and other values give null, so callers must check the result.
CLxBaseRibbonElement* CLxRibbonButton::CreateQuickAccessCopy()
{
    CLxRibbonButton* copy = nullptr;
    switch (quickAccessKind) {
    case 0: return CLxBaseRibbonElement::CreateQuickAccessCopy();
    case 1: copy = new CLxRibbonCheckBox; break;
    case 2: copy = new CLxRibbonRadioButton; break;
    default: return nullptr;
    }
    // Copying has to come before linking, because SetOriginal pairs sub-items by position and
    // needs them to exist.
    copy->CopyFrom(*this);
    // A window-list item's copy stands alone: it is linked neither to the item nor to the item's sub-items.
    if (!isWindowListItem)
        copy->SetOriginal(original != nullptr ? original : this);
    copy->isQuickAccessCopy = TRUE;
    return copy;
}

void CLxRibbonButton::CopyBaseFrom(const CLxBaseRibbonElement& s)
{
    ReleaseOwnedIcons();
    CLxBaseRibbonElement::CopyBaseFrom(s);
    const auto* source = DYNAMIC_DOWNCAST(CLxRibbonButton, const_cast<CLxBaseRibbonElement*>(&s));
    // Images set on this button win; the source's indexes are taken only when neither a small nor
    // a large one is set.
    if (source != nullptr && smallImageIndex == -1 && largeImageIndex == -1) {
        smallImageIndex = source->smallImageIndex;
        largeImageIndex = source->largeImageIndex;
    }
}

void CLxRibbonButton::SetOriginal(CLxBaseRibbonElement* source)
{
    CLxBaseRibbonElement::SetOriginal(source);
    auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, source);
    // Sub-items are paired by index, so with differing counts only the button itself is linked.
    // Once linked, an element that is a button answers image questions from its original.
    if (button == nullptr || button->subItems.GetSize() != subItems.GetSize())
        return;
    for (INT_PTR i = 0; i < subItems.GetSize(); i++)
        subItems[i]->SetOriginal(button->subItems[i]);
}

CLxBaseRibbonElement* CLxRibbonButton::CreateMenuItemCopy()
{
    CLxBaseRibbonElement* copy = CLxBaseRibbonElement::CreateMenuItemCopy();
    // Without a ribbon bar setting, menu copies show small icons only.
    if (auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, copy))
        button->smallIconOnly = TRUE;
    return copy;
}
