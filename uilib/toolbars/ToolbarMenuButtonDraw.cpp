// CLxToolbarMenuButton: measuring and drawing as a bar button with an arrow and as a popup menu item.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/visual/VisualElementAccess.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

int MenuS(int value)
{
    return g_globalUtils.ScaleByDPI(value);
}

// Only bar buttons double the glyph, and only with large icons: a 9 by 9 glyph becomes 18 by 18.
// ComputeSize and the bar drawing both ask here, so the space reserved for an arrow and the arrow
// drawn in it change together.
CSize GlyphSizeFor(BOOL barButton)
{
    CSize size = MenuGlyphImages::GetImageSize();
    if (barButton && CLxToolBar::LargeIcons)
        size = CSize(size.cx * 2, size.cy * 2);
    return size;
}

// Removes a single "&" (the mnemonic); "&&" stays.
CString WithoutMnemonic(CString text)
{
    // The double ampersands are parked behind a placeholder first, because Remove takes out every
    // "&" it finds. "Save && E&xit" comes out as "Save && Exit", which DrawText then shows with
    // one literal ampersand.
    text.Replace(L"&&", CLxToolbarButton::AmpersandPlaceholder);
    text.Remove(L'&');
    text.Replace(CLxToolbarButton::AmpersandPlaceholder, L"&&");
    return text;
}

// Returns -1 for any other command, and DrawItemImage takes a negative value as "no glyph".
int SystemCommandGlyph(UINT id)
{
    switch (id) {
    case SC_CLOSE:
        return GlyphClose;
    case SC_MINIMIZE:
        return GlyphMinimize;
    case SC_MAXIMIZE:
        return GlyphMaximize;
    case SC_RESTORE:
        return GlyphRestore;
    default:
        return -1;
    }
}

} // namespace

// At 100% scaling an image 16 wide gives 16 / 2 + 3 = 11. The glyph size is returned unscaled by
// this function, just as MenuGlyphImages reports it.
int CLxToolbarMenuButton::GetTextIndent(CSize& glyphSize)
{
    glyphSize = MenuGlyphImages::GetImageSize();
    return CLxToolBar::GetMenuImageSize().cx / 2 + MenuS(3);
}

// Cuts the text at its first tab and appends the current shortcut, so repeated calls do not pile
// up shortcuts. Bar buttons, separators and the system command range are left untouched, as is
// everything while there is no keyboard manager.
void CLxToolbarMenuButton::RefreshShortcutText()
{
    // A changed accelerator shows in the menus; system commands keep their own texts.
    if (!m_menuItem || CLxKeyboardManager::Instance == nullptr || (m_nStyle & kButtonSeparator) ||
        (m_nID >= 0xF000 && m_nID <= 0xF1EF))
        return;
    const int tab = m_strText.Find(L'\t');
    if (tab >= 0)
        m_strText = m_strText.Left(tab);
    // With no shortcut found the text stays cut at the tab, so an accelerator that was taken away
    // also vanishes from the menu.
    CString shortcut;
    if (GetShortcutText(shortcut) && !shortcut.IsEmpty())
        m_strText += L"\t" + shortcut;
}

CSize CLxToolbarMenuButton::ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal)
{
    // Remembered even for a hidden button, which then measures as empty.
    m_lastHorizontal = horizontal;
    if (!m_visible)
        return CSize(0, 0);
    int arrow = 0;
    // A menu item reserves this space whether or not it has a sub-menu, whereas a bar button does
    // so only with an arrow. For a bar button with a glyph 9 wide at 100% scaling, the reserve is
    // 9 + 1 - 3 = 7.
    if (m_arrow || m_menuItem) {
        if (m_menuItem) {
            arrow = horizontal ? g_globalUiData.textWidth[0] : g_globalUiData.textHeight;
        } else {
            const CSize glyph = GlyphSizeFor(TRUE);
            arrow = horizontal ? glyph.cx : glyph.cy;
        }
        arrow += 1 - MenuS(3);
    }
    // Must come before the base class measures, or the width would belong to the old shortcut
    // text.
    RefreshShortcutText();
    CFont* oldFont = nullptr;
    // This id marks a menu label. DrawMenuItem draws it in the bold font, so it has to be measured
    // in that font too.
    if (m_nID == 0xFFFFFFFE)
        oldFont = pDC->SelectObject(&g_globalUiData.boldFont);
    CSize size = CLxToolbarButton::ComputeSize(pDC, defaultSize, horizontal);
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    // Inside a popup menu the bar's common row height replaces the measured height.
    auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parent);
    if (popupBar != nullptr)
        size.cy = popupBar->GetRowHeight();
    // A separator has no text, arrow or side gaps to make room for, so the additions below are
    // skipped.
    if (m_menuItem && (m_nStyle & kButtonSeparator))
        return size;
    // A drop-down list sizes its rows itself from the measured text.
    CLxPopupMenu* listMenu = popupBar != nullptr && popupBar->IsListMode() ? popupBar->GetPopupMenu() : nullptr;
    // When the list has measured the row, its size is final, and neither the arrow nor the margins
    // are added.
    if (listMenu != nullptr && listMenu->MeasureListItem(pDC, this, size))
        return size;
    if (horizontal)
        size.cx += arrow;
    else
        size.cy += arrow;
    // A menu item grows in width whatever the orientation. A bar button grows along the bar by the
    // margin on both sides, the same margin that DrawBarButton takes off again to get the command
    // part.
    if (m_menuItem) {
        size.cx += defaultSize.cx + 2 * MenuS(3);
    } else {
        const int margin = 2 * CLxVisualManager::GetInstance()->GetMenuImageMargin();
        if (horizontal)
            size.cx += margin;
        else
            size.cy += margin;
    }
    return size;
}

void CLxToolbarMenuButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                                BOOL customizeMode, BOOL highlighted, BOOL /*drawBorder*/, BOOL grayDisabledButtons)
{
    // Both rectangles describe the latest draw only. Clearing them here keeps a button that draws
    // no arrow this time from holding on to an old position.
    m_arrowRect.SetRectEmpty();
    m_splitArrowRect.SetRectEmpty();
    if (m_menuItem) {
        DrawMenuItem(pDC, rect, images, customizeMode, highlighted, grayDisabledButtons);
        return;
    }
    DrawBarButton(pDC, rect, images, horizontal, customizeMode, highlighted, grayDisabledButtons);
}

void CLxToolbarMenuButton::DrawBarButton(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                                         BOOL customizeMode, BOOL highlighted, BOOL grayDisabledButtons)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // A palette button never shows a checked state: the bit stays cleared after drawing.
    if (m_paletteMode)
        m_nStyle &= ~kButtonChecked;
    // Saved after the palette change above, so that change survives the restore at the end.
    // DrawCommandPart alters the pressed and checked bits for the drawing only, so every path from
    // here on has to reach that restore.
    const UINT savedStyle = m_nStyle;
    const BOOL open = m_popupMenu != nullptr;
    FillBackground(pDC, rect, highlighted || open);
    const int margin = look->GetMenuImageMargin();
    // A look that grows buttons keeps the arrow inside the grown edges.
    const CSize extra = HasExtraSize() ? look->GetButtonExtraSize() : CSize(0, 0);
    const BOOL hasExtra = extra != CSize(0, 0);
    CRect arrowArea = rect;
    if (hasExtra)
        arrowArea.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
    CRect command = rect;
    if (horizontal)
        command.DeflateRect(margin, 0);
    else
        command.DeflateRect(0, margin);
    const CSize glyph = GlyphSizeFor(TRUE);
    // Splits the button into command part and arrow. In a horizontal button 60 wide and 22 high,
    // with margin 3, glyph 9 and no extra size, the command part starts as 3..57. The arrow takes
    // max(9, 22 / 4) = 9, leaving 3..48 for the command and 49..60 for the arrow. From a height of
    // 40 on, a quarter of the height outgrows that glyph.
    if (m_arrow) {
        m_arrowRect = arrowArea;
        if (horizontal) {
            const int width = std::max<int>(glyph.cx + extra.cx, command.Height() / 4);
            command.right -= width;
            m_arrowRect.left = command.right + 1;
            if (hasExtra)
                m_arrowRect.OffsetRect(-extra.cx / 2 + 1, -extra.cy / 2 + 1);
        } else {
            // In a vertical bar the arrow lies below the command part and starts right at its
            // lower edge, without the one-pixel gap of the horizontal case.
            const int height = std::max<int>(glyph.cy + 1, command.Width() / 4);
            command.bottom -= height;
            m_arrowRect.top = command.bottom;
        }
    }
    // The button has a command of its own beside the menu only with a real id and without the
    // menu-only flag. DrawCommandPart and DrawBarArrow repeat this test, and the three have to
    // agree, or border, image and arrow would show different states.
    const BOOL hasCommandPart = m_nID != 0 && m_nID != (UINT)-1 && !m_menuOnly;
    // Draws first because it also adjusts the style bits: the arrow and the border state below
    // read the adjusted bits, not the saved ones.
    DrawCommandPart(pDC, command, images, horizontal, customizeMode, highlighted, grayDisabledButtons);
    const BOOL disabledLook = customizeMode ? !IsCustomizable() : (m_nStyle & kButtonDisabled) != 0;
    if (m_arrow)
        DrawBarArrow(pDC, horizontal, highlighted, disabledLook);
    // The open menu is tested separately, since DrawCommandPart may have cleared the pressed bit
    // even though the menu is down.
    const BOOL pressed = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0 || open;
    // A bar that draws no borders for its plain buttons still shows a menu button's state.
    if (!customizeMode) {
        // There are three cases: an idle button gets a border only when highlighted and enabled; a
        // split button opened by its arrow gets a highlighted command part and a pressed arrow;
        // any other pressed or open button gets one pressed border around the whole.
        if (!pressed) {
            if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonChecked | kButtonIndeterminate)))
                look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
        } else if (hasCommandPart && m_arrowClicked && !look->flatDropDownLook) {
            CRect left = command;
            // One pixel more closes the gap beside the arrow: a command part ending at 48 now
            // meets an arrow starting at 49.
            left.right += 1;
            look->DrawButtonBorder(pDC, this, left, ButtonsIsHighlighted);
            look->DrawButtonBorder(pDC, this, m_arrowRect, ButtonsIsPressed);
        } else {
            look->DrawButtonBorder(pDC, this, rect, ButtonsIsPressed);
        }
    }
    m_nStyle = savedStyle;
}

void CLxToolbarMenuButton::DrawCommandPart(CDC* pDC, const CRect& command, CLxToolBarImages* images, BOOL horizontal,
                                           BOOL customizeMode, BOOL highlighted, BOOL grayDisabledButtons)
{
    const BOOL hasCommandPart = m_nID != 0 && m_nID != (UINT)-1 && !m_menuOnly;
    // The flat look draws the image neither pressed nor checked. Otherwise a split button whose
    // arrow was clicked keeps its command part up, and any other button with an open menu looks
    // pressed even if the style bit is not set.
    if (CLxVisualManager::GetInstance()->flatDropDownLook)
        m_nStyle &= ~(kButtonPressed | kButtonChecked);
    else if (hasCommandPart && m_arrowClicked)
        m_nStyle &= ~kButtonPressed;
    else if (m_popupMenu != nullptr)
        m_nStyle |= kButtonPressed;
    // DrawBarButton has already filled the whole button, so the flag is on just for the base class
    // call. That call also gets FALSE for the border, which DrawBarButton draws last.
    m_noFill = TRUE;
    CLxToolbarButton::Draw(pDC, command, images, horizontal, customizeMode, highlighted, FALSE, grayDisabledButtons);
    m_noFill = FALSE;
}

void CLxToolbarMenuButton::DrawBarArrow(CDC* pDC, BOOL horizontal, BOOL highlighted, BOOL disabledLook)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect arrow = m_arrowRect;
    // These are the bits as DrawCommandPart left them. In a look that is not flat, a pressed arrow
    // moves one pixel right and down.
    const BOOL pressed = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0;
    if (pressed && !look->flatDropDownLook)
        arrow.OffsetRect(1, 1);
    const BOOL hasCommandPart = m_nID != 0 && m_nID != (UINT)-1 && !m_menuOnly;
    // Checked alone draws no strip; it only gives the strip its pressed state.
    const BOOL stripShown = highlighted || (m_nStyle & kButtonPressed) != 0 || m_popupMenu != nullptr;
    // The strip is a line two pixels wide on the arrow's edge towards the command part. It is left
    // out when the arrow itself was clicked, because the arrow then gets a border of its own, and
    // when there is no command to divide it from.
    if (hasCommandPart && stripShown && !m_arrowClicked) {
        CRect strip = arrow;
        if (horizontal)
            strip.right = strip.left + 2;
        else
            strip.bottom = strip.top + 2;
        look->DrawMenuButtonBorder(pDC, this, strip,
                                   (highlighted || pressed) ? ButtonsIsPressed : ButtonsIsRegular);
    }
    int variant = look->GetMenuItemArrowState(this, highlighted, pressed, disabledLook);
    // Only on the glass caption of a maximised frame before Windows 7 does the arrow turn white.
    const BOOL onGlass = IsDrawingOnGlass();
    // The frame is looked up only when drawing on glass, so a null frame also stands for "not on
    // glass" in the test below.
    CFrameWnd* frame = onGlass && m_parent != nullptr ? m_parent->GetParentFrame() : nullptr;
    if (frame != nullptr && frame->IsZoomed() && !g_globalUiData.isWin7OrLater && look->IsButtonArrowLight(this, 0))
        variant = 3;
    // The arrow points away from the bar: down from a horizontal one, right from a vertical one.
    MenuGlyphImages::DrawCentered(pDC, horizontal ? GlyphArrowDown : GlyphArrowRight, arrow, variant,
                                  onGlass ? CSize(0, 0) : GlyphSizeFor(TRUE));
}

// What a menu item's drawing works out before painting: rectangles, colours and the image state.
struct CLxToolbarMenuButton::ItemParts
{
    CRect rect;
    // The image column over the item's whole height, and the image frame.
    CRect column;
    CRect frame;
    CSize imageSize;
    BOOL disabledLook = FALSE;
    // Set by DrawItemImage and read by DrawItemText, which starts the highlight beside the image
    // or over the empty image column accordingly. The image therefore has to be drawn before the
    // text.
    BOOL imageDrawn = FALSE;
    BOOL framed = TRUE;
    // Leaves out the highlight fill, the frame's background and the highlight border around the
    // image; image, text and markers are still drawn.
    BOOL contentOnly = FALSE;
    // Starts as the colour for the item's state; DrawItemText replaces it when the item is
    // highlighted.
    COLORREF textColor = 0;
};

// Labels and rows painted by a list menu are finished early. For the rest this works out the
// rectangles and picks the image list, then has DrawItemImage and DrawItemText paint from the
// shared parts.
void CLxToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL customizeMode,
                                        BOOL highlighted, BOOL grayDisabledButtons, BOOL contentOnly)
{
    // Cleared on each draw; DrawItemImage sets it again if the frame supplies the image.
    m_imageByFrame = FALSE;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (m_nID == 0xFFFFFFFE) {
        const COLORREF color = look->DrawMenuLabel(pDC, rect);
        CFont* old = pDC->SelectObject(&g_globalUiData.boldFont);
        pDC->SetTextColor(color);
        CRect text = rect;
        text.DeflateRect(MenuS(3), 0);
        text.bottom -= 2;
        // The label has its mnemonic taken out already: an ampersand left in it is a literal one.
        pDC->DrawText(GetLabel(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SelectObject(old);
        return;
    }
    auto* listBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parent);
    CLxPopupMenu* listMenu = listBar != nullptr && listBar->IsListMode() ? listBar->GetPopupMenu() : nullptr;
    // With contentOnly the list is not asked, and the content is drawn by the code below.
    if (listMenu != nullptr && !contentOnly && listMenu->DrawListItem(pDC, this, rect, highlighted))
        return;
    ItemParts parts;
    parts.rect = rect;
    parts.contentOnly = contentOnly;
    parts.disabledLook = customizeMode ? !IsCustomizable() : (m_nStyle & kButtonDisabled) != 0;
    auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, m_parent);
    parts.imageSize = CLxToolBar::GetMenuImageSize();
    if (popupBar != nullptr && popupBar->UsesToolbarSizes()) {
        // A menu that keeps its tool bar's sizes shows the bar's images at their size.
        parts.imageSize = popupBar->GetImageSize();
        if (!CLxToolBar::NoImageScaling)
            parts.imageSize = g_globalUtils.ScaleSizeByDPI(parts.imageSize);
    }
    // The item whose sub-menu is open stays highlighted when the pointer leaves it, unless that
    // menu is only waiting for its delayed close.
    if (m_popupMenu != nullptr && !m_delayedClose)
        highlighted = TRUE;
    const COLORREF savedColor = pDC->GetTextColor();
    parts.textColor = look->GetMenuItemTextColor(this, highlighted, parts.disabledLook);
    const BOOL frameless = look->IsImageFrameless();
    // A frameless look highlights the full row, image column included, so this must be painted
    // before the image. DrawItemText leaves out its own fill for these looks.
    if (frameless && highlighted && !contentOnly) {
        CRect textRect = rect;
        look->DrawHighlightedMenuItem(pDC, this, rect, textRect, 0, 0);
    }
    const int margin = look->GetMenuImageMargin();
    // With the row starting at 0, margin 3 and an image 16 wide, the column is 3..22. A framed
    // look widens its frame by one pixel on each side to 2..23 and takes one off at top and
    // bottom.
    CRect column(rect.left + margin, rect.top, rect.left + margin + parts.imageSize.cx + margin, rect.bottom);
    parts.column = column;
    if (frameless) {
        const CRect margins = look->GetMenuItemMargins();
        parts.frame.SetRect(rect.left + margins.left, rect.top + margins.top, column.right, rect.bottom - margins.bottom);
    } else {
        parts.frame = column;
        parts.frame.InflateRect(1, -1);
    }
    // The menu of a locked bar's customise button shows that bar's own images.
    CLxToolBar* source = popupBar != nullptr ? popupBar->GetSourceToolBar() : nullptr;
    CLxToolBarImages* own = nullptr;
    if (source != nullptr && source->IsLocked()) {
        if (source->GetLockedMenuImages().GetCount() > 0)
            own = &source->GetLockedMenuImages();
        else if (source->GetLockedImages().GetCount() > 0)
            own = &source->GetLockedImages();
    }
    // PrepareDrawImage and EndDrawImage have to stay paired. The pointer is set back to null when
    // the bar's list is not used or could not be prepared, so that the end call below runs only
    // for a prepared list.
    ImageDrawState ownState;
    if (own != nullptr && own != images && own->PrepareDrawImage(ownState, parts.imageSize))
        images = own;
    else
        own = nullptr;
    // An item without an image of its own kind shows the other kind: its user image first, else its standard one.
    HICON icon = nullptr;
    // Applies only when the current kind has no image and no icon is registered for the command.
    // The switch is kept in the button, so GetImage and later draws use the other kind as well.
    if (GetImage() < 0 && !CommandIcons.Lookup(m_nID, icon) && (m_userImageIndex >= 0 || m_imageIndex >= 0)) {
        m_showImage = TRUE;
        m_userImage = m_userImageIndex >= 0;
    }
    CLxToolBarImages* users = nullptr;
    ImageDrawState usersState;
    // Comes after the switch above, which may just have turned m_userImage on. The scaled user
    // images are preferred when there are any. This list may replace the bar's own one, which then
    // stays prepared until both are ended in reverse order.
    if (m_userImage && GetImage() >= 0) {
        users = CLxToolBar::ScaledUserImages.GetCount() > 0 ? &CLxToolBar::ScaledUserImages : CLxToolBar::UserImages;
        if (users != nullptr && users != images && users->PrepareDrawImage(usersState, parts.imageSize))
            images = users;
        else
            users = nullptr;
    }
    DrawItemImage(pDC, parts, images, customizeMode, highlighted, grayDisabledButtons);
    if (users != nullptr)
        users->EndDrawImage(usersState);
    if (own != nullptr)
        own->EndDrawImage(ownState);
    DrawItemText(pDC, parts, customizeMode, highlighted);
    pDC->SetTextColor(savedColor);
}

// Tries the sources in turn until one draws: the icon registered for the command, a user tool's
// icon, the image list, the command's frame, and last a system command glyph. A checked item left
// without any of them gets a check mark.
void CLxToolbarMenuButton::DrawItemImage(CDC* pDC, ItemParts& parts, CLxToolBarImages* images, BOOL customizeMode,
                                         BOOL highlighted, BOOL grayDisabledButtons)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL checked = (m_nStyle & kButtonChecked) != 0;
    const BOOL framedLook = !look->IsImageFrameless();
    // Frameless looks still frame a checked item's image column.
    const BOOL checkFramed = checked && !look->IsMenuCheckFrameHidden();
    const BOOL framed = checked ? checkFramed : framedLook;
    CLxCommandManager* commands = GetCommandManager();
    // These commands skip the image list, but an icon registered in CommandIcons is still drawn
    // for them.
    const BOOL noImage = commands->IsMenuItemWithoutImage(m_nID) || m_nID == 17020 || m_nID == 17021;
    HICON icon = nullptr;
    CommandIcons.Lookup(m_nID, icon);
    const int image = GetImage();
    const BOOL canDraw = icon != nullptr || (!noImage && image >= 0 && images != nullptr);
    const CRect& frame = parts.frame;
    // Images and glyphs are centred in the image column; the frame's own image goes in the frame.
    const CRect& column = parts.column;
    CRect frameImage = frame;
    frameImage.DeflateRect(framedLook ? 1 : 0, 0);
    // Every framed item's frame gets the alternate fill, behind its image or its check mark.
    if (framed && !parts.contentOnly)
        FillBackground(pDC, frame, FALSE, TRUE);
    if (canDraw) {
        // The clip keeps an oversized image inside its column. It is lifted again before the
        // borders, because a framed look's frame reaches one pixel past the column on each side.
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(column);
        // A column of 3..22 with an image 16 wide gives x = 3 + (19 - 16) / 2 = 4.
        const int x = column.left + (column.Width() - parts.imageSize.cx) / 2;
        const int y = column.top + (column.Height() - parts.imageSize.cy) / 2;
        if (icon != nullptr) {
            const SIZE small = g_globalUiData.smallIconSize;
            // A small icon wider or higher than the column is shrunk to fit, each direction on its
            // own.
            const int cx = std::min<int>(small.cx, column.Width());
            const int cy = std::min<int>(small.cy, column.Height());
            ::DrawIconEx(pDC->GetSafeHdc(), column.left + (column.Width() - cx) / 2,
                         column.top + (column.Height() - cy) / 2, icon, cx, cy, 0, nullptr, DI_NORMAL);
        } else if (DrawUserToolIcon(pDC, CRect(CPoint(x, y), parts.imageSize))) {
            // A user tool shows its program's icon.
        } else {
            const BOOL shadow = highlighted && !customizeMode && look->shadowHighlightedImage
                                && !(g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite)
                                && !checked && !(m_nStyle & kButtonDisabled);
            if (shadow) {
                // The shadow has to come first, as the image is drawn over it. Moving the two
                // apart by two pixels each way makes the image look raised.
                images->Draw(pDC, x + 1, y + 1, image, FALSE, TRUE);
                images->Draw(pDC, x - 1, y - 1, image);
            } else {
                images->Draw(pDC, x, y, image, parts.disabledLook && grayDisabledButtons, FALSE,
                             !highlighted && look->fadeInactiveImage);
            }
        }
        pDC->RestoreDC(saved);
        parts.imageDrawn = TRUE;
    }
    if (!parts.imageDrawn) {
        // The frame in charge may have an image for the command, such as its ribbon's.
        CFrameWnd* owner = GetCommandFrame();
        // The frame is asked only when nothing was drawn above, so the button's own images take
        // precedence over the frame's.
        if (owner != nullptr && LxFrameServices().DrawMenuImage(owner, pDC, this, frameImage)) {
            m_imageByFrame = TRUE;
            parts.imageDrawn = TRUE;
        }
    }
    // Close, minimize, maximize and restore items fall back to a caption glyph. This branch
    // returns, so an item drawn with one never reaches the check mark code.
    const int glyph = SystemCommandGlyph(m_nID);
    if (!parts.imageDrawn && glyph >= 0) {
        if (!parts.contentOnly)
            FillBackground(pDC, frame, FALSE, TRUE);
        CRect glyphRect = column;
        glyphRect.DeflateRect(look->GetMenuImageMargin(), 0);
        MenuGlyphImages::DrawCentered(pDC, glyph, glyphRect, (m_nStyle & kButtonDisabled) ? 1 : 0);
        if (highlighted && framedLook && !parts.contentOnly)
            look->DrawMenuImageBorder(pDC, this, frame, ButtonsIsHighlighted);
        parts.imageDrawn = TRUE;
        return;
    }
    // An unchecked item needs a border only when it is highlighted and has an image to put it
    // around.
    if (!checked) {
        if (parts.imageDrawn && highlighted && framedLook && !parts.contentOnly)
            look->DrawMenuImageBorder(pDC, this, frame, ButtonsIsHighlighted);
        return;
    }
    if (checkFramed) {
        // Some looks frame a highlighted checked image in their own colour when the style carries the mark.
        const BOOL mark = highlighted && look->markHighlightedCheckedItems;
        // The bit is passed through the button's style for this one call and removed right after,
        // so it does not stay on as part of the item's state.
        if (mark)
            m_nStyle |= kButtonMarkedChecked;
        look->DrawMenuImageBorder(pDC, this, frame, ButtonsIsPressed);
        if (mark)
            m_nStyle &= ~kButtonMarkedChecked;
    }
    // An item with an image shows its checked state by the pressed frame alone; the mark would
    // cover the image.
    if (!parts.imageDrawn)
        look->DrawMenuCheckMark(pDC, this, frame, highlighted, m_radio);
}

void CLxToolbarMenuButton::DrawItemText(CDC* pDC, ItemParts& parts, BOOL customizeMode, BOOL highlighted)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const CRect& rect = parts.rect;
    // With a frame ending at 23 and margin 3, left is 23 + 2 + 3 = 28, and at 100% scaling the
    // text starts at 31.
    const int left = parts.frame.right + 2 + look->GetMenuImageMargin();
    CRect text(left + MenuS(3), rect.top, rect.right, rect.bottom);
    if (highlighted) {
        if (!look->IsImageFrameless() && !parts.contentOnly) {
            // Beside an image or check mark the highlight starts at left - 1, 27 in the example
            // above, and leaves the frame alone. Without one it starts at the frame's left edge
            // and covers the empty column too.
            const BOOL besideImage = (m_nStyle & kButtonChecked) || parts.imageDrawn;
            CRect fill(besideImage ? left - 1 : parts.frame.left, parts.frame.top, rect.right - 1, parts.frame.bottom);
            CRect textRect = text;
            look->DrawHighlightedMenuItem(pDC, this, fill, textRect, 0, 0);
        }
        if (parts.contentOnly || look->IsImageFrameless())
            parts.textColor = look->GetHighlightedMenuItemTextColor(this);
        else
            parts.textColor = look->GetMenuItemTextColor(this, TRUE, parts.disabledLook);
    }
    CString label = m_strText;
    CString shortcut;
    // "Copy", a tab and "Ctrl+C" are split here: the label is drawn at the left, the shortcut
    // right-aligned in its own rectangle.
    const int tab = label.Find(L'\t');
    if (tab >= 0) {
        shortcut = label.Mid(tab + 1);
        label = label.Left(tab);
    }
    // The default command is measured in the bold font it is drawn in.
    const BOOL bold = m_nID != (UINT)-1 && m_default;
    CFont* oldFont = bold ? pDC->SelectObject(&g_globalUiData.boldFont) : nullptr;
    // Drops characters from the end until the label fits together with its dots. The dots are
    // added even if nothing had to go, and in a very narrow item they are all that remains.
    if (!m_wholeText) {
        const int available = text.Width();
        while (!label.IsEmpty() && pDC->GetTextExtent(label + L"...").cx > available)
            label = label.Left(label.GetLength() - 1);
        label += L"...";
    }
    if (!g_globalUiData.showKeyboardCues[0] && !customizeMode)
        label = WithoutMnemonic(label);
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    // The embossed look draws the text twice: a light copy one pixel right and down, then the real
    // text over it. The order matters, as the light copy would otherwise cover the text.
    const BOOL emboss = parts.disabledLook && !highlighted && look->embossDisabledImage;
    pDC->SetBkMode(TRANSPARENT);
    if (emboss) {
        pDC->SetTextColor(g_globalUiData.btnHighlightColor);
        CRect shifted = text;
        shifted.OffsetRect(1, 1);
        pDC->DrawText(label, shifted, format);
    }
    pDC->SetTextColor(parts.textColor);
    pDC->DrawText(label, text, format);
    // An id of -1, the arrow flag or the menu-only flag each mark an item that opens a sub-menu.
    const BOOL marker = m_nID == (UINT)-1 || m_arrow || m_menuOnly;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    if (!shortcut.IsEmpty()) {
        CRect keys = text;
        // With a glyph 9 wide at 100% scaling, the shortcut ends 3 + 9 = 12 pixels before the
        // right edge, or 21 when the sub-menu marker also needs room.
        keys.right -= MenuS(3) + glyph.cx + (marker ? glyph.cx : 0);
        if (emboss) {
            pDC->SetTextColor(g_globalUiData.btnHighlightColor);
            CRect shifted = keys;
            shifted.OffsetRect(1, 1);
            pDC->DrawText(shortcut, shifted, format | DT_RIGHT);
            // Set back for the shortcut itself and for the marker, which DrawSubMenuMarker draws
            // in whatever text colour is current.
            pDC->SetTextColor(parts.textColor);
        }
        pDC->DrawText(shortcut, keys, format | DT_RIGHT);
    }
    // The bold font goes back before the marker selects Marlett, so each selection is undone in
    // its own place.
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    if (marker)
        DrawSubMenuMarker(pDC, parts, text, highlighted);
}

void CLxToolbarMenuButton::DrawSubMenuMarker(CDC* pDC, const ItemParts& parts, const CRect& text, BOOL highlighted)
{
    // Marlett draws the marker: "4" points right, "3" left (right-to-left), "6" down.
    const BOOL rtl = m_parent != nullptr && (m_parent->GetExStyle() & WS_EX_LAYOUTRTL);
    // The down arrow takes precedence over the reading direction.
    const wchar_t* character = m_downArrow ? L"6" : (rtl ? L"3" : L"4");
    CFont* oldMarlett = pDC->SelectObject(&g_globalUiData.marlettFont);
    if (HasSeparateArrow()) {
        // Marlett must already be selected, since the width of the split area is that of the
        // marker in this font. The area takes the item's full height at its right end and stays
        // empty for items without a separate arrow.
        const int width = pDC->GetTextExtent(character, 1).cx;
        m_splitArrowRect.SetRect(parts.rect.right - width, parts.rect.top, parts.rect.right, parts.rect.bottom);
        CLxVisualManager::GetInstance()->DrawSplitMenuItemSeparator(pDC, this, m_splitArrowRect, highlighted,
                                                                   parts.disabledLook);
    }
    CRect area = text;
    pDC->DrawText(character, 1, &area, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    pDC->SelectObject(oldMarlett);
}

int CLxToolbarMenuButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    CLxToolbarButton::DrawOnCustomizeList(pDC, rect, selected);
    // An entry counts as a menu with no command of its own, with sub-items, or with a separate
    // arrow.
    if (m_nID == 0 || !m_subItems.IsEmpty() || HasSeparateArrow()) {
        CRect arrow = rect;
        // The arrow area is a square: an entry 20 high that ends at 200 gets 180..200.
        arrow.left = arrow.right - arrow.Height();
        CLxVisualManager::GetInstance()->DrawMenuButtonArrow(pDC, arrow, selected);
    }
    // The arrow sits at the entry's right end, so the entry takes its whole width.
    return rect.Width();
}
