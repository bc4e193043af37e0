// CLxRibbonCategory: panels, images, layout of the panels and scrolling.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonCategory.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/visual/VisualManager.h"

// Runs one ribbon page: it owns the panels and hidden elements, holds the image strips, and places
// the panels in a row or, in vertical layout, in a stack. RecalcLayout drives the work: it has
// missing panel widths measured, picks a width candidate for each panel, sets the panel rectangles
// and then derives the scroll buttons. Scrolling changes scrollOffset and places the panels again
// without choosing new widths in the row layout. lastLayoutWidth, collapsedWidth and contentHeight
// serve as caches in which -1 means "work it out again", so code that changes the panels must
// reset them. Searches and notifications are passed on to the panels, and to the hidden elements
// where those count.
IMPLEMENT_DYNCREATE(CLxRibbonCategory, CCmdTarget)

namespace {

constexpr int kDefaultScrollStep = 50;

// Remakes a strip's faded and shadow sets when the button face colour changed since they were made.
void RefreshDerivedImages(CLxToolBarImages& images)
{
    // The recorded colour is the cache key. DrawElementImage comes through here on each draw, so
    // an unchanged colour must return before the costly remake.
    if (images.GetRecordedFaceColor() == g_globalUiData.btnFaceColor)
        return;
    images.SetRecordedFaceColor(g_globalUiData.btnFaceColor);
    images.CreateDerivedImages(DerivedImagesFaded);
    images.CreateDerivedImages(DerivedImagesShadow);
}

int CategoryTopOffset()
{
    return CLxVisualManager::GetInstance()->GetRibbonCategoryTopOffset();
}

// The page less 4 pixels left, right and bottom and the look's top offset.
CRect CategoryContentRect(const CRect& page)
{
    CRect content = page;
    content.DeflateRect(4, CategoryTopOffset(), 4, 4);
    return content;
}

} // namespace

CLxRibbonCategory::CLxRibbonCategory(LPCTSTR categoryName)
{
    // With no bar, no image ids and zero sizes, both strips stay unloaded. Methods here therefore
    // test ribbonBar for null before they use it.
    CommonInit(nullptr, categoryName, 0, 0, CSize(0, 0), CSize(0, 0));
}

CLxRibbonCategory::~CLxRibbonCategory()
{
    // Both arrays own what they point to. A panel or hidden element deleted elsewhere must be
    // taken out of its array first, or it is deleted twice.
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        delete panels[i];
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        delete hiddenElements[i];
}

void CLxRibbonCategory::CommonInit(CLxRibbonBar* bar, LPCTSTR categoryName, UINT smallImagesId, UINT largeImagesId,
                                   CSize smallImageSize, CSize largeImageSize)
{
    ribbonBar = bar;
    hostWnd = bar;
    rect.SetRectEmpty();
    copiedTabRect.SetRectEmpty();
    SetName(categoryName);
    // A zero size keeps the size the strip already has. A given size is set before the strip is
    // loaded below.
    if (smallImageSize != CSize(0, 0))
        smallImages.SetImageSize(smallImageSize);
    if (largeImageSize != CSize(0, 0))
        largeImages.SetImageSize(largeImageSize);
    if (smallImagesId != 0)
        smallImages.LoadById(smallImagesId);
    if (largeImagesId != 0)
        largeImages.LoadById(largeImagesId);
    // Only the standard sizes follow the screen's DPI.
    if (g_globalUiData.dpiScalingEnabled && g_globalUiData.dpiScale != 1.0) {
        if (smallImageSize == CSize(16, 16) && smallImages.GetCount() > 0) {
            RefreshDerivedImages(smallImages);
            smallImages.ScaleImages(g_globalUiData.dpiScale);
        }
        if (largeImageSize == CSize(32, 32) && largeImages.GetCount() > 0) {
            RefreshDerivedImages(largeImages);
            largeImages.ScaleImages(g_globalUiData.dpiScale);
        }
    }
    tab.SetParentCategory(this);
    // The text after a line feed, markers removed, replaces the marked letters as the keys.
    const int lineFeed = name.Find(L'\n');
    // SetName has already run over the whole text, so both halves are free of markers here. For
    // "&Home\nH1" it leaves "Home\nH1" with key "H"; the line feed is at 4, so the keys become
    // "H1" and the name "Home".
    if (lineFeed >= 0) {
        tab.SetKeys(name.Mid(lineFeed + 1));
        name = name.Left(lineFeed);
    }
    scrollLeft.SetParentCategory(this);
    scrollRight.SetParentCategory(this);
    scrollLeft.isLeft = TRUE;
    scrollRight.isLeft = FALSE;
    scrollLeft.isVertical = scrollRight.isVertical = isVerticalLayout;
    scrollOffset = 0;
    activationTime = -1;
    // The pale copies are made after the DPI scaling above, so they have the size of the scaled
    // strips. If none is made here, DrawElementImage makes one when a disabled element first needs
    // it.
    if (GetDisabledImageMode()) {
        if (smallImages.GetCount() > 0 && smallImages.CopyTo(smallDisabledImages))
            smallDisabledImages.MakePale(1.0, FALSE);
        if (largeImages.GetCount() > 0 && largeImages.CopyTo(largeDisabledImages))
            largeDisabledImages.MakePale(1.0, FALSE);
    }
}

// Takes the '&' markers out of the name and collects the letters after them as the tab's keys:
// "&File" gives the name "File" and the key "F". A null text counts as empty.
void CLxRibbonCategory::SetName(LPCTSTR text)
{
    name = text != nullptr ? text : L"";
    CString keys;
    for (int i = 0; i < name.GetLength(); i++) {
        if (name[i] != L'&')
            continue;
        // After the deletion, index i holds the letter that followed the marker. A marker at the
        // very end has no such letter, hence the length test.
        name.Delete(i);
        if (i < name.GetLength())
            keys += name[i];
    }
    tab.SetKeys(keys);
}

// The user's own name for the category wins over the built-in one. Upper case needs both the
// caller's wish and the current look's consent.
CString CLxRibbonCategory::GetDisplayName(BOOL upperCase)
{
    CString shown = name;
    if (ribbonBar != nullptr) {
        CString custom;
        if (ribbonBar->customState.GetCategoryName(this, custom))
            shown = custom;
    }
    // Callers never get an empty string. GetMaxHeight measures this text to find the height of the
    // caption line.
    if (shown.IsEmpty())
        shown = L" ";
    if (upperCase && CLxVisualManager::GetInstance()->IsTopLevelTextUpperCase())
        shown.MakeUpper();
    return shown;
}

CWnd* CLxRibbonCategory::GetParentRibbonBar() const
{
    // This is the window that shows the category, which can be a popup rather than the bar. Code
    // that needs the bar itself uses ribbonBar.
    return hostWnd;
}

BOOL CLxRibbonCategory::GetDisabledImageMode() const
{
    return ribbonBar != nullptr && ribbonBar->paleDisabledImages;
}

void CLxRibbonCategory::OnDrawMenuFrame(CDC*, CWnd*) {}

BOOL CLxRibbonCategory::IsTabStyleMainButton() const
{
    return ribbonBar != nullptr && ribbonBar->IsTabStyleMainButton();
}

// hostWnd takes whatever is passed, while ribbonBar depends on its class: a ribbon bar replaces
// it, a popup menu bar leaves it alone, and another window or null clears it.
void CLxRibbonCategory::SetParentRibbonBar(CWnd* host)
{
    hostWnd = host;
    // A popup that shows the category keeps its link to the bar it belongs to.
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, host))
        ribbonBar = bar;
    else if (DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, host) == nullptr)
        ribbonBar = nullptr;
}

CWnd* CLxRibbonCategory::GetParentWnd()
{
    // Not the bar for a copy shown in a popup: its rectangles are in the popup's coordinates, and the popup is the
    // window its highlights and accessible locations must reach.
    return hostWnd;
}

// ---- Panels and elements ----

CLxRibbonPanel* CLxRibbonCategory::AddPanel(LPCTSTR panelName, HICON icon)
{
    // The category owns the new panel and deletes it in its destructor; the caller only borrows
    // the pointer.
    auto* panel = new CLxRibbonPanel(panelName, icon);
    panel->parentCategory = this;
    panels.Add(panel);
    // Without this, a page of unchanged width would skip the choice of widths in RecalcLayout and
    // the new panel would not be placed.
    lastLayoutWidth = -1;
    return panel;
}

CLxRibbonPanel* CLxRibbonCategory::GetPanel(int index) const
{
    // A bad index throws instead of returning null, so callers check the range first or handle the
    // exception.
    if (index < 0 || index >= panels.GetSize())
        AfxThrowInvalidArgException();
    return panels[index];
}

// Gives -1 for a panel of another category and for null. EnsureVisible relies on that for an
// element that has no panel here.
int CLxRibbonCategory::GetPanelIndex(const CLxRibbonPanel* panel) const
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i] == panel)
            return static_cast<int>(i);
    }
    return -1;
}

int CLxRibbonCategory::GetVisiblePanels(CArray<CLxRibbonPanel*, CLxRibbonPanel*>& found)
{
    // Adds to the caller's array without clearing it and returns only the number added. The test
    // is the panel's own hidden state; panels hidden by the user's customisation are told apart in
    // IsPanelShown.
    int added = 0;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (!panels[i]->IsHidden()) {
            found.Add(panels[i]);
            added++;
        }
    }
    return added;
}

CLxRibbonPanel* CLxRibbonCategory::GetPanelFromPoint(CPoint point) const
{
    // An empty rectangle contains no point, so panels that the layout gave no place are never hit.
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i]->rect.PtInRect(point))
            return panels[i];
    }
    return nullptr;
}

CLxRibbonPanel* CLxRibbonCategory::FindPanelWithElement(CLxBaseRibbonElement* element) const
{
    // Only panels are searched, so an element kept in hiddenElements gives null.
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i]->FindByElement(element))
            return panels[i];
    }
    return nullptr;
}

// Returns the first match, with the hidden elements tried before the panels unless they are
// skipped. A hidden element is compared by its own id only, and nonCustomOnly has no effect on it.
CLxBaseRibbonElement* CLxRibbonCategory::FindByID(UINT id, BOOL skipHiddenElements, BOOL nonCustomOnly)
{
    if (!skipHiddenElements) {
        for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++) {
            if (hiddenElements[i]->GetID() == id)
                return hiddenElements[i];
        }
    }
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = panels[i]->FindByID(id, nonCustomOnly))
            return found;
    }
    return nullptr;
}

void CLxRibbonCategory::GetElementsByID(UINT id, CLxRibbonElementArray& found)
{
    // Adds to the array without clearing it. The matches from panels come before the hidden ones,
    // the reverse of the search order in FindByID.
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->GetElementsByID(id, found);
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        hiddenElements[i]->GetElementsByID(id, found);
}

void CLxRibbonCategory::GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->GetElementsByText(searchText, found);
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        hiddenElements[i]->GetElementsByText(searchText, found);
}

void CLxRibbonCategory::GetVisibleElements(CLxRibbonElementArray& found)
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->GetVisibleElements(found);
}

void CLxRibbonCategory::GetElements(CLxRibbonElementArray& found)
{
    // Unlike the other collecting methods here, this one empties the array first. Hidden elements
    // are added as they are, without asking them for members.
    found.RemoveAll();
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->GetElements(found);
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        found.Add(hiddenElements[i]);
}

CLxBaseRibbonElement* CLxRibbonCategory::GetDroppedDown()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = panels[i]->GetDroppedDown())
            return found;
    }
    return nullptr;
}

CLxBaseRibbonElement* CLxRibbonCategory::GetFocused()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (CLxBaseRibbonElement* found = panels[i]->GetFocused())
            return found;
    }
    return nullptr;
}

// Finding the element can move the page: a row scrolled to the right goes back to its start, with
// a new layout and a repaint, so that the element has a place on screen.
CLxBaseRibbonElement* CLxRibbonCategory::GetFirstElement()
{
    if (panels.GetSize() == 0)
        return nullptr;
    // The whole offset is passed as the step, which brings it to exactly 0. The test also keeps a
    // step of 0 away, which ScrollHorizontal would read as its default step.
    if (scrollOffset > 0)
        ScrollHorizontal(TRUE, scrollOffset);
    CLxRibbonPanel* first = panels[0];
    // A default button that has a rectangle is what the user sees in place of the panel's
    // elements, so it is returned instead. It is part of the panel and must not be deleted.
    if (!first->GetDefaultButton().rect.IsRectEmpty())
        return &first->GetDefaultButton();
    return first->GetElement(0);
}

CLxBaseRibbonElement* CLxRibbonCategory::GetLastElement()
{
    if (panels.GetSize() == 0)
        return nullptr;
    // Horizontal scrolling is not bounded: stop after as many steps as the row can take.
    for (int guard = 0; !isVerticalLayout && !scrollRight.rect.IsRectEmpty() && guard < 1000; guard++) {
        // Each step moves the row by 50 pixels and has UpdateScrollButtons work out
        // scrollRight.rect again; the loop ends once that rectangle is empty. The page stays
        // scrolled to its end afterwards.
        if (!ScrollHorizontal(FALSE, 0))
            break;
    }
    CLxRibbonPanel* last = panels[panels.GetSize() - 1];
    if (!last->GetDefaultButton().rect.IsRectEmpty())
        return &last->GetDefaultButton();
    return last->GetElement(last->GetCount() - 1);
}

// The tallest panel plus a line of caption text, the top offset and 4 pixels at the bottom. With a
// panel of 66, text of 15 and an offset of 3 this gives 66 + 15 + 3 + 4 = 88. The text is measured
// with the font selected in pDC, so the caller selects the right one first.
int CLxRibbonCategory::GetMaxHeight(CDC* pDC)
{
    int height = 0;
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        height = std::max(height, panels[i]->GetHeight(pDC));
    return height + pDC->GetTextExtent(GetDisplayName(TRUE)).cy + CategoryTopOffset() + 4;
}

// ---- Images ----

CSize CLxRibbonCategory::GetImageSize(BOOL large) const
{
    return large ? largeImages.GetImageSize() : smallImages.GetImageSize();
}

int CLxRibbonCategory::GetImageCount(BOOL large) const
{
    return large ? largeImages.GetCount() : smallImages.GetCount();
}

// Draws at the rectangle's top left corner without centring. An index outside the strip or an
// empty rectangle draws nothing.
void CLxRibbonCategory::DrawImage(CDC* pDC, CRect imageRect, int index, BOOL large, BOOL disabled)
{
    CLxToolBarImages& images = large ? largeImages : smallImages;
    if (index < 0 || index >= images.GetCount() || imageRect.IsRectEmpty())
        return;
    // PrepareDrawImage and EndDrawImage form a pair around Draw and share this state. When the
    // first fails, neither of the others may run.
    ImageDrawState state;
    if (!images.PrepareDrawImage(state))
        return;
    images.Draw(pDC, imageRect.left, imageRect.top, index, disabled);
    images.EndDrawImage(state);
}

// Picks the strip for the element's state and draws one image from it. FALSE means nothing was
// drawn, because the index is outside the strip or the strip could not be prepared. The element
// may be null, which counts as enabled.
BOOL CLxRibbonCategory::DrawElementImage(CDC* pDC, CRect imageRect, CLxBaseRibbonElement* element, BOOL large,
                                         int index, BOOL center)
{
    CLxToolBarImages& plain = large ? largeImages : smallImages;
    const BOOL disabledLook = element != nullptr && element->IsDisabled() && GetDisabledImageMode();
    const double tone = ribbonBar != nullptr ? ribbonBar->imageToneFactor : 1.0;
    const BOOL toned = tone != 1.0;
    // The disabled look comes before the tone, so a pale image is never toned as well.
    CLxToolBarImages& images = disabledLook ? (large ? largeDisabledImages : smallDisabledImages)
                               : toned      ? (large ? largeToneImages : smallToneImages)
                                            : plain;
    // The pale and toned strips are made from the plain one at first need and then kept. While a
    // copy holds images it is not made again here, so a new tone factor shows only after the copy
    // has been emptied.
    if (images.GetCount() == 0 && (disabledLook || toned) && plain.GetCount() > 0 && plain.CopyTo(images)) {
        // A tone above 1 is applied as a shift and one below 1 as a factor: 1.2 shifts the
        // lightness by 0.2, 0.8 scales it by 0.8.
        if (disabledLook)
            images.MakePale(1.0, FALSE);
        else if (tone > 1.0)
            images.ShiftLightness(tone - 1.0);
        else
            images.ScaleLightness(tone);
    }
    if (index < 0 || index >= images.GetCount())
        return FALSE;
    // A 16 pixel image in a 32 pixel wide rectangle moves right by (32 - 16) / 2 = 8. The lower
    // bound of 0 keeps an image larger than the rectangle at its top left corner instead of moving
    // it outside.
    if (center) {
        const CSize size = plain.GetImageSize();
        imageRect.OffsetRect(std::max(0, (imageRect.Width() - static_cast<int>(size.cx)) / 2),
                             std::max(0, (imageRect.Height() - static_cast<int>(size.cy)) / 2));
    }
    RefreshDerivedImages(images);
    ImageDrawState state;
    if (!images.PrepareDrawImage(state))
        return FALSE;
    images.Draw(pDC, imageRect.left, imageRect.top, index, element != nullptr && element->IsDisabled());
    images.EndDrawImage(state);
    return TRUE;
}

// ---- State ----

BOOL CLxRibbonCategory::IsHiddenByMode() const
{
    // The category shows when its mask shares at least one bit with the bar's mode. A mask of 6 is
    // hidden in mode 1 and shown in mode 2. Without a bar it is never hidden by mode.
    return ribbonBar != nullptr && (visibilityMask & ribbonBar->currentModeMask) == 0;
}

void CLxRibbonCategory::SetActive(BOOL active)
{
    // Without a bar even the flag stays as it is.
    if (active == isActive || ribbonBar == nullptr)
        return;
    // While the bar is minimised only the flag changes; the elements stay hidden and
    // activationTime keeps its value.
    if ((ribbonBar->minimizeState & 1) != 0) {
        isActive = active;
        return;
    }
    // Showing the panels also ends the bar's no-category state; in print preview on glass the frame keeps its
    // layout.
    if (!ribbonBar->printPreviewEnabled || !CLxVisualManager::GetInstance()->IsDwmCompositionEnabled())
        ShowPanels(TRUE);
    isActive = active;
    // ShowPanels above shows the elements even when the category is being deactivated, so this
    // pass has to come after it to hide them again.
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->ShowElements(active);
    activationTime = active ? static_cast<int>(LxClockMilliseconds()) : -1;
}

void CLxRibbonCategory::ShowPanels(BOOL show)
{
    if (ribbonBar == nullptr)
        return;
    // The whole state is replaced, not just bit 1, so the other bits that RecalcLayout tests are
    // cleared too.
    ribbonBar->minimizeState = show ? 0 : 1;
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->ShowElements(show);
    // A bar without a window has no frame to lay out, so only the state and the elements change.
    CFrameWnd* frame = ribbonBar->GetSafeHwnd() != nullptr ? ribbonBar->GetParentFrame() : nullptr;
    if (frame != nullptr)
        frame->RecalcLayout(TRUE);
}

void CLxRibbonCategory::OnAfterChangeRect(CDC* pDC)
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->OnAfterChangeRect(pDC);
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        hiddenElements[i]->OnAfterChangeRect(pDC);
    // Forces the next RecalcLayout to choose the panel widths again, even if the page has kept its
    // width.
    lastLayoutWidth = -1;
}

BOOL CLxRibbonCategory::OnControlNotify(LPARAM notification)
{
    // The first panel that handles the notification ends the search; later panels don't see it.
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i]->OnControlNotify(notification))
            return TRUE;
    }
    return FALSE;
}

void CLxRibbonCategory::OnParentFontChanged()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->OnParentFontChanged();
}

void CLxRibbonCategory::OnAfterCreateWnd()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->OnAfterCreateWnd();
    for (INT_PTR i = 0; i < hiddenElements.GetSize(); i++)
        hiddenElements[i]->OnAfterCreateWnd();
}

// Makes this category a copy with its own panels. Panels are added to those already present, so
// the target should start without any. The host window and the hidden elements are not copied;
// SetParentRibbonBar sets the host.
void CLxRibbonCategory::CopyFrom(CLxRibbonCategory& source)
{
    name = source.name;
    isActive = source.isActive;
    isVisible = source.isVisible;
    categoryId = source.categoryId;
    visibilityMask = source.visibilityMask;
    keepsOwnPanelOrder = source.keepsOwnPanelOrder;
    isCustom = source.isCustom;
    for (INT_PTR i = 0; i < source.panels.GetSize(); i++) {
        CLxRibbonPanel* original = source.panels[i];
        // Creating the panel through its runtime class keeps derived panel types. A class that
        // can't be created this way gives null and its panel is left out.
        auto* panel = DYNAMIC_DOWNCAST(CLxRibbonPanel, original->GetRuntimeClass()->CreateObject());
        if (panel == nullptr)
            continue;
        panel->CopyFrom(*original);
        panel->parentCategory = this;
        // The default button is part of the panel, so it is copied separately. It must then point
        // to the new panel as its owner, with the source's button recorded as its original.
        panel->GetDefaultButton().CopyFrom(original->GetDefaultButton());
        panel->GetDefaultButton().ownerPanel = panel;
        panel->GetDefaultButton().SetOriginal(&original->GetDefaultButton());
        panels.Add(panel);
    }
    ribbonBar = source.ribbonBar;
    rect = source.rect;
    tab.CopyFrom(source.tab);
    // Set after CopyFrom, so that the tab belongs to this category whatever the copy carried over.
    // The scroll buttons below follow the same order.
    tab.SetParentCategory(this);
    copiedTabRect = source.tab.rect;
    contextId = source.contextId;
    popupMenuBar = source.popupMenuBar;
    source.smallImages.CopyTo(smallImages);
    source.largeImages.CopyTo(largeImages);
    source.smallDisabledImages.CopyTo(smallDisabledImages);
    source.largeDisabledImages.CopyTo(largeDisabledImages);
    collapseOrder.Copy(source.collapseOrder);
    scrollLeft.CopyFrom(source.scrollLeft);
    scrollRight.CopyFrom(source.scrollRight);
    scrollLeft.SetParentCategory(this);
    scrollRight.SetParentCategory(this);
}

// ---- Layout ----

BOOL CLxRibbonCategory::IsPanelShown(CLxRibbonPanel* panel)
{
    // A panel needs both to be shown: it is not hidden itself, and the user has not hidden it.
    // Without a bar there are no user settings to ask.
    if (panel->IsHidden())
        return FALSE;
    return ribbonBar == nullptr || !ribbonBar->customState.IsPanelHidden(panel);
}

// Drops the cached sizes, so that RecalcPanelWidths measures each panel afresh. RecalcLayout does
// this each time for a category shown in a popup.
void CLxRibbonCategory::ResetPanelsLayout()
{
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        panels[i]->ResetCachedSizes();
        panels[i]->collapseRequested = FALSE;
    }
    lastLayoutWidth = collapsedWidth = contentHeight = -1;
}

void CLxRibbonCategory::RecalcPanelWidths(CDC* pDC)
{
    int height = -1;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        // A panel that already has width candidates is not measured again; ResetCachedSizes is
        // what makes it due.
        if (panels[i]->GetWidths().GetSize() > 0)
            continue;
        // GetMaxHeight asks every panel for its height, so it runs only once, and only if some
        // panel needs measuring.
        if (height < 0)
            height = GetMaxHeight(pDC);
        panels[i]->RecalcWidths(pDC, height);
        lastLayoutWidth = -1;
    }
    // Both are cleared on each call, even if nothing was measured, so each layout sums them up
    // from the panels' current state.
    collapsedWidth = contentHeight = -1;
}

void CLxRibbonCategory::ResetPanelWidths()
{
    // Index 0 is the starting candidate, and the reducing methods step up from it towards the
    // narrowest. The scroll offset goes back to 0 as well, since it belonged to the old widths.
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        panels[i]->widthIndex = 0;
        panels[i]->noCaptionWidth = FALSE;
    }
    scrollOffset = 0;
}

int CLxRibbonCategory::GetCollapsedWidth(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // With three panels of minimum width 40 and a spacing of 2, the row needs 2 + 3 * (2 + 40) =
    // 128 pixels.
    int width = 2;
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        width += look->GetRibbonPanelSpacing(this) + panels[i]->GetMinWidth(pDC);
    return width;
}

// Adds up the shown panels at their current candidates. Widths of 120 and 80 with margins of 3 and
// a spacing of 2 take 128 + 88 = 216, which fits in 216 but not in 215. It also updates
// collapseRequested on the way, so it is more than a test.
BOOL CLxRibbonCategory::PanelsFit(int width)
{
    const int spacing = CLxVisualManager::GetInstance()->GetRibbonPanelSpacing(this);
    int sum = 0;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        CLxRibbonPanel* panel = panels[i];
        if (!IsPanelShown(panel))
            continue;
        const int last = static_cast<int>(panel->widths.GetSize()) - 1;
        if (panel->alwaysCollapsed)
            panel->collapseRequested = TRUE;
        else
            panel->collapseRequested = last > 0 && panel->widthIndex == last && !panel->stretchHorizontally;
        // Keeps the index inside the candidates. A panel without any counts as width 0, plus
        // margins and spacing.
        const int index = std::min(std::max(panel->widthIndex, 0), std::max(last, 0));
        const int candidate = last >= 0 ? panel->widths[index] : 0;
        sum += candidate + 2 * panel->horizontalMargin + spacing;
        if (sum > width)
            return FALSE;
    }
    return TRUE;
}

// Follows collapseOrder one entry at a time and tests the fit before each. An entry is a panel
// index, and a -1 after it means reduce that panel fully at once. The list 2, 0, -1, 2 takes panel
// 2 one step down, panel 0 to its minimum, then panel 2 another step. FALSE means the list ran out
// or named no panel.
BOOL CLxRibbonCategory::ReduceByOrder(int width)
{
    const int count = static_cast<int>(collapseOrder.GetSize());
    for (int j = 0;; j++) {
        if (PanelsFit(width))
            return TRUE;
        if (j >= count)
            return FALSE;
        const int index = collapseOrder[j];
        if (index < 0 || index >= panels.GetSize())
            return FALSE;
        CLxRibbonPanel* panel = panels[index];
        if (j + 1 < count && collapseOrder[j + 1] == -1) {
            panel->ReduceToMinimum();
            // Skips the -1 that was just used, which would otherwise be read as a panel index and
            // end the run.
            j++;
        } else if (panel->widthIndex < panel->widths.GetSize() - 1) {
            panel->widthIndex++;
        }
    }
}

void CLxRibbonCategory::ReduceAutomatically(int width)
{
    while (!PanelsFit(width)) {
        CLxRibbonPanel* best = nullptr;
        INT_PTR bestSteps = 0;
        for (INT_PTR i = 0; i < panels.GetSize(); i++) {
            const INT_PTR steps = panels[i]->widths.GetSize() - panels[i]->widthIndex - 1;
            // The panel with the most steps left gives way first, and on a tie the later one. Two
            // panels with three widths each shrink in the order second, first, second, first. Each
            // round uses up one step, so the loop ends.
            if (steps >= 1 && steps >= bestSteps) {
                best = panels[i];
                bestSteps = steps;
            }
        }
        if (best == nullptr)
            return;
        best->widthIndex++;
    }
}

void CLxRibbonCategory::RecalcLayout(CDC* pDC)
{
    // An empty page leaves the panels as they are unless hidesPanelsWhenEmpty asks for them to be
    // cleared.
    if (rect.IsRectEmpty()) {
        if (hidesPanelsWhenEmpty) {
            for (INT_PTR i = 0; i < panels.GetSize(); i++) {
                panels[i]->RecalcLayout(pDC, CRect());
                panels[i]->ShowElements(FALSE);
            }
        }
        return;
    }
    if (popupMenuBar != nullptr)
        ResetPanelsLayout();
    RecalcPanelWidths(pDC);
    if (panels.GetSize() == 0)
        return;
    if (isVerticalLayout) {
        // The scroll position is kept while the page keeps its width and top: the bar is laid out again for many
        // reasons besides a resize (contexts, command updates, the look), and each would throw a page the user
        // scrolled back to its top.
        if (rect.Width() != lastLayoutWidth || rect.top != lastLayoutTop) {
            lastLayoutWidth = rect.Width();
            lastLayoutTop = rect.top;
            ResetPanelWidths();
        }
        // The first pass measures contentHeight, which RecalcPanelWidths has just cleared; only
        // then can the kept offset be checked. With content of 500, a page of 300 and an offset of
        // 250, the offset becomes 200 and the panels are placed a second time.
        RecalcPanelsLayoutVertical(pDC);
        const int kept = std::max(0, std::min(scrollOffset, contentHeight - rect.Height()));
        if (kept != scrollOffset) {
            scrollOffset = kept;
            RecalcPanelsLayoutVertical(pDC);
        }
        UpdateScrollButtons();
        if (ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr)
            ribbonBar->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    const BOOL minimised = ribbonBar != nullptr && (ribbonBar->minimizeState & 3) != 0;
    if (collapsedWidth < 0)
        collapsedWidth = GetCollapsedWidth(pDC);
    // A minimised bar shows no panels on the page, but a category shown in a popup is still laid
    // out in full.
    if (minimised && popupMenuBar == nullptr) {
        for (INT_PTR i = 0; i < panels.GetSize(); i++) {
            panels[i]->RecalcLayout(pDC, CRect());
            panels[i]->ShowElements(FALSE);
        }
        // Makes the first layout after the bar is restored choose widths again, although the page
        // may have the same width as before.
        lastLayoutWidth = collapsedWidth = -1;
        UpdateScrollButtons();
        return;
    }
    BOOL chosen = FALSE;
    if (rect.Width() != lastLayoutWidth || rect.top != lastLayoutTop) {
        chosen = TRUE;
        lastLayoutWidth = rect.Width();
        lastLayoutTop = rect.top;
        // The 8 pixels are the left and right margins of 4 that CategoryContentRect takes off, so
        // the choice of widths and the placing agree.
        const int width = rect.Width() - 8;
        ResetPanelWidths();
        if (collapsedWidth >= width) {
            for (INT_PTR i = 0; i < panels.GetSize(); i++)
                panels[i]->ReduceToMinimum();
        } else {
            // If the set order can't make the row fit, its partial steps are undone and the
            // automatic way starts from the first candidates. If it did fit, ReduceAutomatically
            // finds nothing to do.
            if (collapseOrder.GetSize() > 0 && !ReduceByOrder(width))
                ResetPanelWidths();
            ReduceAutomatically(width);
        }
        RecalcPanelsLayout(pDC);
    }
    UpdateScrollButtons();
    if (chosen && ribbonBar != nullptr && ribbonBar->GetSafeHwnd() != nullptr &&
        (!scrollLeft.rect.IsRectEmpty() || !scrollRight.rect.IsRectEmpty()))
        ribbonBar->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxRibbonCategory::ArrangedPanels(CArray<CLxRibbonPanel*, CLxRibbonPanel*>& arranged)
{
    // Only the pointers are copied; the panels still belong to this category. Otherwise the user's
    // order applies, and asking for it can write a fresh order into the bar's custom state.
    if (keepsOwnPanelOrder || ribbonBar == nullptr)
        arranged.Copy(panels);
    else
        ribbonBar->customState.ArrangePanels(panels, arranged);
}

// Places the panels from left to right at the widths already chosen. Scrolling calls it directly,
// so it must not depend on a new choice of widths.
void CLxRibbonCategory::RecalcPanelsLayout(CDC* pDC)
{
    const CRect content = CategoryContentRect(rect);
    const int spacing = CLxVisualManager::GetInstance()->GetRibbonPanelSpacing(this);
    const BOOL allCollapsed = content.Width() <= collapsedWidth;
    CArray<CLxRibbonPanel*, CLxRibbonPanel*> arranged;
    ArrangedPanels(arranged);
    int x = content.left - scrollOffset;
    for (INT_PTR i = 0; i < arranged.GetSize(); i++) {
        CLxRibbonPanel* panel = arranged[i];
        // A panel that isn't shown gets an empty rectangle and takes no room, since x stays where
        // it is.
        if (!IsPanelShown(panel)) {
            panel->RecalcLayout(pDC, CRect());
            panel->PrepareElementsLayout(pDC);
            continue;
        }
        if (allCollapsed || panel->alwaysCollapsed)
            panel->ReduceToMinimum();
        const int last = static_cast<int>(panel->widths.GetSize()) - 1;
        const int index = std::min(std::max(panel->widthIndex, 0), std::max(last, 0));
        const int width = (last >= 0 ? panel->widths[index] : 0) + 2 * panel->horizontalMargin;
        panel->RecalcLayout(pDC, CRect(x, content.top, x + width, content.bottom));
        // x moves on from the panel's real right edge, and before the next test can empty the
        // rectangle; later panels would otherwise lose their place.
        x = panel->rect.right + spacing;
        // A panel scrolled out of view, give or take 4 pixels, gets an empty rectangle.
        // EnsureVisible uses this to tell which panels are in view.
        if (panel->rect.right <= content.left + 4 || panel->rect.left >= content.right - 4)
            panel->RecalcLayout(pDC, CRect());
        if ((allCollapsed || panel->alwaysCollapsed) && !panel->stretchHorizontally)
            panel->collapseRequested = TRUE;
        panel->GetDefaultButton().SetText(panel->GetDisplayName());
        panel->PrepareElementsLayout(pDC);
    }
}

void CLxRibbonCategory::RecalcPanelsLayoutVertical(CDC* pDC)
{
    const int reserve = g_globalUtils.ScaleByDPI(16);
    // Once the page is scrolled, the upper scroll button covers its top strip, so elements must
    // stay clear of it.
    const int topReserve = scrollOffset >= 1 ? reserve : 0;
    CRect content = rect;
    content.DeflateRect(4, 2 * CategoryTopOffset(), 4, 8);
    int y = content.top - scrollOffset;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        CLxRibbonPanel* panel = panels[i];
        // A stacked panel takes the widest candidate that fits, never the collapsed one.
        const int last = static_cast<int>(panel->widths.GetSize()) - 1;
        while (panel->widthIndex < last &&
               panel->widths[panel->widthIndex] + 2 * panel->horizontalMargin > content.Width())
            panel->widthIndex++;
        // If no wider candidate fits, the panel goes back to the first one rather than take the
        // collapsed form.
        if (last > 0 && panel->widthIndex == last)
            panel->widthIndex = 0;
        panel->RecalcLayout(pDC, CRect(content.left, y, content.right, y + panel->GetHeight(pDC) + reserve));
        for (int k = 0; k < panel->GetCount(); k++) {
            CLxBaseRibbonElement* element = panel->GetElement(k);
            // An element that would lie partly under a scroll button or past the content's edge
            // loses its rectangle for this pass. Elements that stretch across the page keep
            // theirs.
            if (!element->CanBeStretchedHorizontally() &&
                (element->rect.top < content.top + topReserve || element->rect.bottom > content.bottom - reserve))
                element->rect.SetRectEmpty();
        }
        // The panel is widened to the full content width after its own layout, so the launch
        // button and the caption have to follow its new right edge.
        panel->rect.right = content.right;
        CRect& launch = panel->GetLaunchButton().rect;
        if (!launch.IsRectEmpty())
            launch.OffsetRect(panel->rect.right - 1 - launch.right, 0);
        if (panel->elementsShown)
            panel->captionRect.right = panel->rect.right;
        // Taken before the panel's rectangle may be emptied below, so that the panels after it
        // stay in place.
        y = panel->rect.bottom + 8;
        if (panel->rect.bottom <= content.top + 2 * CategoryTopOffset() || panel->rect.top >= content.bottom - 8)
            panel->RecalcLayout(pDC, CRect());
        panel->PrepareElementsLayout(pDC);
    }
    // Measured from the unscrolled top, whatever offset the panels were placed at.
    if (contentHeight < 0)
        contentHeight = y - content.top + scrollOffset + reserve;
}

// The old offset ran along the other axis, so it starts again at 0. The new direction takes effect
// at the next RecalcLayout.
void CLxRibbonCategory::SetVerticalLayout(BOOL vertical)
{
    isVerticalLayout = vertical;
    scrollLeft.isVertical = scrollRight.isVertical = vertical;
    scrollOffset = 0;
    lastLayoutWidth = contentHeight = -1;
}

CLxRibbonMainPanel* CLxRibbonCategory::GetMainPanel()
{
    // Only a category whose single panel is a main panel has one; otherwise the result is null.
    return panels.GetSize() == 1 ? DYNAMIC_DOWNCAST(CLxRibbonMainPanel, panels[0]) : nullptr;
}

CLxBaseRibbonElement* CLxRibbonCategory::GetPopupMenuOwner() const
{
    CLxRibbonPanelMenu* menu = popupMenuBar != nullptr ? popupMenuBar->GetPanelMenu() : nullptr;
    return menu != nullptr ? menu->GetParentRibbonElement() : nullptr;
}

// ---- Scrolling ----

void CLxRibbonCategory::UpdateScrollButtons()
{
    scrollLeft.SetParentMenu(popupMenuBar);
    scrollRight.SetParentMenu(popupMenuBar);
    const int w13 = g_globalUtils.ScaleByDPI(13);
    // Kept so that the place of a right button that disappears can be repainted at the end.
    const CRect oldRight = scrollRight.rect;
    scrollLeft.rect.SetRectEmpty();
    scrollRight.rect.SetRectEmpty();
    // An empty page shows no button, but the one that disappears is still repainted.
    const BOOL shown = !rect.IsRectEmpty();
    if (shown && isVerticalLayout) {
        const int h16 = g_globalUtils.ScaleByDPI(16);
        if (scrollOffset > 0)
            scrollLeft.rect = CRect(rect.left, rect.top, rect.right, rect.top + h16);
        // With a page of 300 and content of 466, the lower button goes once the offset reaches
        // 166, the furthest that ScrollVertical allows.
        if (rect.Height() - 2 * h16 + scrollOffset < contentHeight && scrollOffset < contentHeight - rect.Height())
            scrollRight.rect = CRect(rect.left, rect.bottom - h16, rect.right, rect.bottom);
    } else if (shown) {
        if (scrollOffset > 0)
            scrollLeft.rect = CRect(rect.left, rect.top, rect.left + w13, rect.bottom);
        // The 8 is for the page margins, and 2 * w13 leaves room for both buttons. With a page of
        // 400, w13 at 13 and a collapsed width of 600, the button shows while 366 + offset < 600,
        // so up to an offset of 233.
        if (rect.Width() - 8 - 2 * w13 + scrollOffset < collapsedWidth)
            scrollRight.rect = CRect(rect.right - w13, rect.top, rect.right, rect.bottom);
    }
    if (scrollRight.rect.IsRectEmpty() && !oldRight.IsRectEmpty() && ribbonBar != nullptr &&
        ribbonBar->GetSafeHwnd() != nullptr)
        ribbonBar->RedrawWindow(oldRight, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CRect CLxRibbonCategory::GetVisibleContentRect() const
{
    CRect visible = rect;
    // A button that isn't shown has an empty rectangle of width 0 and takes nothing off.
    visible.left += scrollLeft.rect.Width();
    visible.right -= scrollRight.rect.Width();
    return visible;
}

void CLxRibbonCategory::RepaintAfterScroll()
{
    // Repaints the host rather than the bar, so that a copy in a popup is redrawn where it is
    // seen.
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxRibbonCategory::LayoutAfterScroll()
{
    // The host's client DC, or the screen's while the host has no window.
    const HWND host = hostWnd != nullptr ? hostWnd->GetSafeHwnd() : nullptr;
    CDC dc;
    dc.Attach(::GetDC(host));
    // The layout measures text, so the bar's font must be selected, or the regular one if there is
    // no bar.
    CFont* oldFont = dc.SelectObject(ribbonBar != nullptr ? ribbonBar->GetBarFont() : &g_globalUiData.regularFont);
    if (isVerticalLayout)
        RecalcPanelsLayoutVertical(&dc);
    else
        RecalcPanelsLayout(&dc);
    // The old font goes back before the DC is released. Detaching it then keeps the CDC destructor
    // from deleting a DC that came from GetDC.
    dc.SelectObject(oldFont);
    ::ReleaseDC(host, dc.Detach());
}

BOOL CLxRibbonCategory::ScrollHorizontal(BOOL towardsStart, int step)
{
    if (isVerticalLayout)
        return FALSE;
    if (step == 0)
        step = kDefaultScrollStep;
    const int old = scrollOffset;
    // The offset is not limited here, so callers that scroll in a loop need their own stop: in a
    // row, any step changes the offset and gives TRUE.
    scrollOffset += towardsStart ? -step : step;
    LayoutAfterScroll();
    UpdateScrollButtons();
    RepaintAfterScroll();
    return scrollOffset != old;
}

BOOL CLxRibbonCategory::ScrollVertical(BOOL towardsStart, int step)
{
    if (!isVerticalLayout)
        return FALSE;
    if (step == 0)
        step = kDefaultScrollStep;
    const int old = scrollOffset;
    scrollOffset += towardsStart ? -step : step;
    // With content of 466 and a page of 300, a step of 50 from 150 ends at 166 and the next one
    // returns FALSE. The outer bound of 0 covers content shorter than the page, where the
    // difference is negative.
    scrollOffset = std::max(0, std::min(scrollOffset, contentHeight - rect.Height()));
    LayoutAfterScroll();
    UpdateScrollButtons();
    RepaintAfterScroll();
    return scrollOffset != old;
}

void CLxRibbonCategory::EnsureVisible(CLxBaseRibbonElement* element)
{
    if (rect.IsRectEmpty() || element == nullptr)
        return;
    const CRect content = CategoryContentRect(rect);
    // An element that has a rectangle but sticks out by more than 2 pixels is moved by just the
    // missing amount: a left edge at -30 with the content at 4 gives a step of 34.
    if (!element->rect.IsRectEmpty()) {
        if (element->rect.left < rect.left - 2)
            ScrollHorizontal(TRUE, content.left - element->rect.left);
        else if (element->rect.right > rect.right + 2)
            ScrollHorizontal(FALSE, element->rect.right - content.right);
        return;
    }
    // An element without a rectangle gives no distance to scroll. The position of its panel,
    // relative to the first and last panels in view, gives the direction instead.
    CLxRibbonPanel* panel = element->GetParentPanel();
    const int index = GetPanelIndex(panel);
    int first = -1;
    int last = -1;
    for (INT_PTR i = 0; i < panels.GetSize(); i++) {
        if (panels[i]->rect.IsRectEmpty())
            continue;
        if (first < 0)
            first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    if (index < 0 || first < 0)
        return;
    // Scrolling is unbounded: a guard stops it when the element never comes into view.
    for (int guard = 0; guard < 100; guard++) {
        // first and last are not updated while scrolling, so the direction stays the same until
        // the element is in view or the row has reached its end.
        if (index < first) {
            if ((!element->rect.IsRectEmpty() && element->rect.left >= content.left) || !ScrollHorizontal(TRUE, 0) ||
                scrollOffset < 0)
                return;
        } else if (index > last) {
            if ((!element->rect.IsRectEmpty() && element->rect.right <= content.right) || !ScrollHorizontal(FALSE, 0) ||
                scrollRight.rect.IsRectEmpty())
                return;
        } else {
            // The panel lies within the range in view, so scrolling would not give the element a
            // rectangle.
            return;
        }
    }
}

// ---- Drawing ----

void CLxRibbonCategory::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillRibbonCategory(pDC, this, rect);
    const BOOL scrolls = !scrollLeft.rect.IsRectEmpty() || !scrollRight.rect.IsRectEmpty();
    CRect clip = rect;
    // Keeps half-scrolled panels from painting over the page's border. It is needed only when a
    // scroll button shows.
    clip.DeflateRect(2, look->GetRibbonCategoryTopOffset(), 2, 4);
    const BOOL clipped = scrolls && !clip.IsRectEmpty();
    if (clipped) {
        CRgn region;
        region.CreateRectRgnIndirect(clip);
        // RGN_AND narrows the clip already in force. The DC keeps its own copy of the region, so
        // the local one may go out of scope.
        pDC->SelectClipRgn(&region, RGN_AND);
    }
    for (INT_PTR i = 0; i < panels.GetSize(); i++)
        panels[i]->Draw(pDC);
    // The scroll buttons reach to the page's edge, outside this clip, so it has to go before they
    // are drawn on top of the panels.
    if (clipped)
        pDC->SelectClipRgn(nullptr);
    scrollLeft.Draw(pDC);
    scrollRight.Draw(pDC);
}
