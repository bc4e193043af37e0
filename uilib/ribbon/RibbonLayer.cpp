// Everything the ribbon area registers for lower layers: how the looks read its elements and panels, and the
// print page's settings for the framework's print command.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonLayer.h"

#include "uilib/controls/ControlServices.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/frames/FrameRibbonServices.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButton.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonEdit.h"
#include "uilib/ribbon/RibbonGallery.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonPrintPreviewView.h"
#include "uilib/ribbon/RibbonQuickAccess.h"
#include "uilib/ribbon/RibbonSlider.h"
#include "uilib/ribbon/RibbonStatusBar.h"
#include "uilib/toolbars/KeyboardRibbonServices.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/RibbonLookAccess.h"
#include "uilib/visual/VisualElementAccess.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The application button's tab style and the caption buttons' command and frame state.
void ReadBarButton(CLxBaseRibbonElement* element, LxRibbonElementLook& look)
{
    // The tests here go by class, so an element of another kind leaves these fields as the caller
    // passed them.
    if (auto* mainButton = DYNAMIC_DOWNCAST(CLxRibbonMainButton, element)) {
        CLxRibbonBar* bar = mainButton->GetRibbonBar();
        look.mainButtonAsTab = bar != nullptr && bar->IsTabStyleMainButton();
    }
    if (auto* captionButton = DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, element)) {
        look.systemCommand = captionButton->GetID();
        look.onActiveCaption = captionButton->frameActive;
        look.ofMdiChild = captionButton->mdiChild != nullptr;
    }
}

// The ribbon bar a panel belongs to: its category's, or for the application menu's panel its button's.
CLxRibbonBar* PanelRibbonBar(CLxRibbonPanel* panel)
{
    // The category's bar wins. A panel whose category has no bar still gets the second chance
    // below, and null comes back when neither way leads to a bar.
    if (panel->parentCategory != nullptr && panel->parentCategory->GetRibbonBar() != nullptr)
        return panel->parentCategory->GetRibbonBar();
    auto* mainPanel = DYNAMIC_DOWNCAST(CLxRibbonMainPanel, panel);
    if (mainPanel != nullptr && mainPanel->mainButton != nullptr)
        return mainPanel->mainButton->GetRibbonBar();
    return nullptr;
}

// The element's ribbon bar, the tab separators' strength and the list-mode layout.
void ReadBarLinks(CLxBaseRibbonElement* element, LxRibbonElementLook& look)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer as well as for another class, so an element
    // whose parent window is not a ribbon bar, or that has none, falls through to its category's
    // bar.
    CLxRibbonBar* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, element->parentWnd);
    if (bar == nullptr && element->GetParentCategory() != nullptr)
        bar = element->GetParentCategory()->GetRibbonBar();
    look.ribbonBar = bar;
    look.quickAccessToolbar = element->IsKindOf(RUNTIME_CLASS(CLxRibbonQuickAccessToolbar));
    look.listModeLayout = element->listModeLayout;
    if (auto* statusBar = DYNAMIC_DOWNCAST(CLxRibbonStatusBar, element->parentWnd))
        look.extendedElement = statusBar->IsExtendedElement(element);
    if (bar != nullptr && element->IsKindOf(RUNTIME_CLASS(CLxRibbonTab))) {
        // A percentage of 40 becomes a spacing of 40 * 255 / 100 = 102, and 100 becomes 255; the
        // min holds larger percentages at 255.
        look.tabSeparatorPercent = bar->tabSeparatorPercent;
        // The base look takes the spacing on the scale of an opacity (0 to 255), as the Office looks draw it.
        look.tabSpacing = std::min(255, bar->tabSeparatorPercent * 255 / 100);
    }
    if (auto* progress = DYNAMIC_DOWNCAST(CLxRibbonProgressBar, element)) {
        look.rangeMin = progress->rangeMin;
        look.rangeMax = progress->rangeMax;
        look.position = progress->position;
        look.vertical = progress->IsVertical();
    }
    if (auto* group = DYNAMIC_DOWNCAST(CLxRibbonButtonsGroup, element)) {
        look.groupCount = group->GetCount();
        // An empty group has no first element to ask, so its border flag becomes FALSE.
        CLxBaseRibbonElement* first = look.groupCount > 0 ? group->GetElement(0) : nullptr;
        look.firstInGroupBorder = first != nullptr && first->shownInGroup;
    }
}

// A context caption's colour, and while one of its categories is the bar's shown page, the separator lines that
// frame the context: their right end (the caption's right edge) and the page's rectangle they run down.
void ReadContextCaption(CLxRibbonContextCaption* caption, LxRibbonElementLook& look)
{
    // Set ahead of the tests below, so the caption has its colour even when no separator lines are
    // to be drawn.
    look.contextColor = caption->GetColor();
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, caption->parentWnd);
    CLxRibbonCategory* active = bar != nullptr ? bar->GetActiveCategory() : nullptr;
    // Context id 0 is ruled out explicitly, because a category whose contextId is also 0 would
    // otherwise count as a match. When a test fails, the two separator fields stay as the caller
    // passed them.
    if (active == nullptr || caption->rect.IsRectEmpty() || caption->GetContextId() == 0 ||
        active->contextId != caption->GetContextId())
        return;
    // The field takes an x coordinate here, the caption's right edge, and not a width.
    look.separatorWidth = caption->rect.right;
    look.contextTabRect = active->rect;
}

// Copies the state of ribbon objects into plain look structures, which the looks read instead of
// the ribbon classes. The readers that take a bar or window answer FALSE for one of the wrong
// class; those for elements, categories and panels use their pointer unchecked, so it must not be
// null. PopupCategory is the one method that changes a ribbon object, and its change has to be
// undone by a second call.
class RibbonLookServices : public CLxRibbonLookServices {
public:
    BOOL ReadElement(CLxBaseRibbonElement* element, LxRibbonElementLook& look) override
    {
        // The state common to all elements comes first and the blocks per class follow, because
        // several of them replace a value set here or build on one set by an earlier block.
        look.rect = element->rect;
        look.highlighted = element->IsHighlighted();
        look.pressed = element->IsPressed();
        look.focused = element->IsFocused();
        look.disabled = element->IsDisabled();
        look.checked = element->IsChecked() != 0;
        look.droppedDown = element->IsDroppedDown();
        look.text = element->text;
        look.quickAccess = element->isQuickAccessCopy;
        look.searchResult = element->ribbonLookInMenu;
        look.menuMode = element->IsMenuMode();
        look.keyTipDisabled = element->IsMnemonicKeyTipDisabled();
        look.inStatusBar = element->onStatusBar;
        look.hasDefaultSubItem = element->GetDefaultSubItem() != nullptr;
        look.defaultCommand = element->IsDefaultCommandMode();
        // A default for elements without an image rectangle of their own; the blocks for buttons
        // and collapsed-panel buttons below overwrite it.
        look.imageRect = element->rect;
        // The backstage view marks its selected page button.
        look.checkedMenuStyle =
            element->parentWnd != nullptr && element->parentWnd->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView));
        if (auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element)) {
            // An empty command rectangle means that no separate command area was laid out, so the
            // whole button counts as one.
            look.commandRect = button->commandRect.IsRectEmpty() ? button->rect : button->commandRect;
            look.menuRect = button->menuRect;
            look.verticalSplit = button->menuOnBottom;
            look.imageRect = button->lastImageRect;
            look.commandAreaHighlighted = button->IsCommandAreaHighlighted();
            look.menuAreaHighlighted = button->IsMenuAreaHighlighted();
            look.defaultPanelButton = button->IsDefaultPanelButton();
            look.compact = button->compactMode;
        }
        if (auto* tab = DYNAMIC_DOWNCAST(CLxRibbonTab, element)) {
            look.contextColor = tab->tabColor;
            CLxRibbonCategory* category = tab->GetParentCategory();
            CLxRibbonBar* bar = category != nullptr ? category->GetRibbonBar() : nullptr;
            // Only the lowest bit of minimizeState is passed on: a state of 3 gives 1, a state of
            // 2 gives 0. Without a bar the options are 0.
            look.barOptions = bar != nullptr ? static_cast<DWORD>(bar->minimizeState & 1) : 0;
            // The tab's own popup: a minimised ribbon shows its category as a copy in a popup.
            look.hasDroppedDownElement = tab->GetDroppedDown() != nullptr;
            // Level 0 already counts as key tip mode; only a negative level means that it is off.
            look.keyTipMode = bar != nullptr && bar->keyTipLevel >= 0;
        }
        if (auto* caption = DYNAMIC_DOWNCAST(CLxRibbonContextCaption, element))
            ReadContextCaption(caption, look);
        ReadBarButton(element, look);
        if (auto* scroll = DYNAMIC_DOWNCAST(CLxRibbonCategoryScroll, element)) {
            look.scrollLeft = scroll->isLeft;
            look.vertical = scroll->isVertical;
        }
        // Stands after the button block so that this image rectangle wins for an element that
        // passes both tests: the small image's size, placed at the button's top left corner.
        if (auto* panelButton = DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, element)) {
            const CSize image = panelButton->GetImageSize(FALSE);
            look.imageRect = CRect(panelButton->rect.TopLeft(), image);
        }
        // What the Office looks' ribbon drawing reads.
        look.groupLocation = element->groupLocation;
        look.shownInGroup = element->shownInGroup;
        look.hasMenu = element->HasMenu();
        look.hasMenuOwner = element->menuOwner != nullptr;
        // Any element inside a category gets its tab's colour; without a category the field keeps
        // the caller's value.
        if (CLxRibbonCategory* category = element->GetParentCategory())
            look.categoryContextColor = category->GetTab().tabColor;
        if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonEdit))) {
            look.isEdit = TRUE;
            // The left edge comes from commandRect, which the button block has to fill first. For
            // an element from 10 to 200 whose command area starts at 60, the edit box runs from 60
            // to 200.
            look.editRect = CRect(look.commandRect.left, element->rect.top, element->rect.right, element->rect.bottom);
        }
        if (auto* icon = DYNAMIC_DOWNCAST(CLxRibbonPaletteIcon, element)) {
            // 0 stands for the scroll-up button and 2 for the menu button; 1 covers everything
            // else, ordinary items included.
            look.paletteButton = icon->IsScrollUpButton() ? 0 : (icon->IsMenuButton() ? 2 : 1);
            // The items of a gallery shown as a list are its rows; every other icon (the grid's items and the
            // three buttons) is a palette icon whose box is its rectangle.
            const BOOL listRow = icon->index >= 0 && icon->palette != nullptr && icon->palette->listMode;
            look.kind = listRow ? LxRibbonElementGalleryItem : LxRibbonElementPaletteIcon;
            look.boxRect = icon->rect;
        }
        look.menuLook = element->textBesideImage;
        // Sliders: their orientation and the trackbar's tick bits (0x8 both sides, 0x4 top or left).
        if (auto* slider = DYNAMIC_DOWNCAST(CLxRibbonSlider, element)) {
            look.vertical = slider->IsVertical();
            // The bits are tested independently, so a style of 0xC sets both flags.
            look.tickBoth = (slider->style & 0x8) != 0;
            look.tickTop = (slider->style & 0x4) != 0;
        }
        // Also fills fields for progress bars and button groups, which have no block of their own
        // in this method.
        ReadBarLinks(element, look);
        return TRUE;
    }

    BOOL ReadBar(CWnd* window, LxRibbonBarLook& look) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, window);
        // Answers before anything is written, so the caller's structure is unchanged for a window
        // that is not a ribbon bar.
        if (bar == nullptr)
            return FALSE;
        CLxRibbonQuickAccessToolbar& toolbar = bar->GetQuickAccessToolbar();
        look.captionOnGlass = bar->captionOnGlass && bar->captionShown;
        // The whole state goes out here, while ReadElement passes a tab only its lowest bit.
        look.state = bar->minimizeState;
        look.quickAccessOnTop = bar->IsQuickAccessToolbarOnTop();
        look.quickAccessRect = toolbar.rect;
        look.quickAccessCount = toolbar.GetCount();
        // With 3 elements the last one is index 2, and its right edge is where the toolbar's
        // content ends. An empty toolbar has no last element, so the field is left alone.
        if (look.quickAccessCount > 0)
            look.quickAccessRight = toolbar.GetElement(look.quickAccessCount - 1)->rect.right;
        look.tabStyleMainButton = bar->IsTabStyleMainButton();
        look.captionHeight = bar->GetCaptionRowRect().Height();
        look.showIcon = bar->ShowsCaptionIcon();
        // An icon rectangle 24 wide with a small icon of 16 leaves a margin of 8; the max keeps
        // the margin from going negative when the rectangle is narrower than the icon.
        if (look.showIcon)
            look.iconMargin = std::max(0, bar->GetSysIconRect().Width() - ::GetSystemMetrics(SM_CXSMICON));
        return TRUE;
    }

    BOOL ReadRibbonControlBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        // Has to be tested before the ribbon bar: a status bar is a CLxRibbonBar as well and would
        // be reported as a plain one.
        if (auto* statusBar = DYNAMIC_DOWNCAST(CLxRibbonStatusBar, bar)) {
            look.barClass = LxBarClassRibbonStatusBar;
            statusBar->GetExtendedArea(look.extendedArea);
            look.bottomFrame = statusBar->IsBottomFrame();
            return TRUE;
        }
        if (bar->IsKindOf(RUNTIME_CLASS(CLxRibbonBar))) {
            look.barClass = LxBarClassRibbonBar;
            return TRUE;
        }
        auto* menuBar = DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, bar);
        if (menuBar == nullptr)
            return FALSE;
        // A ribbon popup is told by these flags alone; barClass keeps the value the caller passed.
        look.ribbonPanelMenuBar = TRUE;
        look.ribbonMenuMode = menuBar->GetPanel() != nullptr && menuBar->GetPanel()->menuMode;
        // The backstage view derives from the popup's menu bar class, so it arrives in this branch
        // too.
        look.backstageView = menuBar->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView));
        return TRUE;
    }

    BOOL ReadPanelMenuBar(CLxBaseControlBar* bar, LxRibbonPanelMenuBarLook& look) override
    {
        auto* menuBar = DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, bar);
        if (menuBar == nullptr)
            return FALSE;
        look.mainPanel = menuBar->IsMainPanelMenu();
        look.quickAccess = menuBar->isOverflowMenu;
        look.category = menuBar->GetCategory() != nullptr;
        look.floaty = menuBar->isFloaty;
        look.panel = menuBar->ShowsPanelCopy();
        look.gallery = menuBar->GetGalleryButton() != nullptr;
        // The popup's own bar is preferred. If it knows none, its panel leads to one, which also
        // works for the application menu's panel through its button.
        CLxRibbonBar* owner = menuBar->GetRibbonBar();
        if (owner == nullptr && menuBar->GetPanel() != nullptr)
            owner = PanelRibbonBar(menuBar->GetPanel());
        // With no bar found either way the tab style is left untouched and the method still
        // succeeds.
        if (owner != nullptr)
            look.tabStyleMainButton = owner->IsTabStyleMainButton();
        return TRUE;
    }

    BOOL ReadCategory(CLxRibbonCategory* category, LxRibbonCategoryLook& look) override
    {
        look.tabRect = category->GetTab().rect;
        look.contextColor = category->GetTab().tabColor;
        // popupMenuBar may be the popup that PopupCategory put in for a fill, so the answers here
        // can differ between its begin and end calls.
        look.shownInBackstage = category->popupMenuBar != nullptr &&
                                category->popupMenuBar->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView));
        // Asks whether the popup itself was opened for a category. A popup that shows only one
        // panel has no category of its own and gives FALSE, even while it stands in as this
        // category's menu bar.
        look.shownInPopup = category->popupMenuBar != nullptr && category->popupMenuBar->GetCategory() != nullptr;
        look.shownInPanelPopup = category->popupMenuBar != nullptr && category->popupMenuBar->ShowsPanelCopy();
        CLxBaseRibbonElement* owner = category->GetPopupMenuOwner();
        // The owner is the element whose popup shows the category; without one the category was
        // not opened from the quick access toolbar.
        look.shownByQuickAccess = owner != nullptr && owner->isQuickAccessCopy;
        return TRUE;
    }

    BOOL ReadPanel(CLxRibbonPanel* panel, LxRibbonPanelLook& look) override
    {
        look.name = panel->GetDisplayName();
        look.highlighted = panel->isHighlighted;
        look.launchRect = panel->GetLaunchButton().rect;
        // Means not collapsed and says nothing about whether a window is visible.
        look.visible = !panel->IsCollapsed();
        look.collapsedButtonPressed = panel->GetDefaultButton().IsPressed();
        look.collapsedButtonDroppedDown = panel->GetDefaultButton().IsDroppedDown();
        look.mainPanel = panel->IsMainPanel();
        look.stretchSingleElement = panel->stretchSingleElement;
        // Panels without a category, such as the application menu's, keep the caller's colour.
        if (panel->parentCategory != nullptr)
            look.contextColor = panel->parentCategory->GetTab().tabColor;
        look.backstage = panel->IsBackstageViewPanel();
        look.menuMode = panel->menuMode;
        // A popup of a collapsed panel shows the panel alone; a minimised ribbon's popup shows its category.
        look.inPanelMenuBar = panel->parentMenuBar != nullptr && panel->parentMenuBar->GetCategory() == nullptr;
        // Kept for the popup test at the end, which asks for the owner's class.
        CLxBaseRibbonElement* owner = panel->GetPopupMenuOwner();
        look.shownByQuickAccess = owner != nullptr && owner->isQuickAccessCopy;
        if (auto* mainPanel = DYNAMIC_DOWNCAST(CLxRibbonMainPanel, panel))
            look.commandsRect = mainPanel->GetCommandsRect();
        // The pointer over the panel makes it the active one; the bar says whether it also highlights it.
        look.active = panel->isHighlighted;
        // Taken from the category alone, so a panel without one is never highlighted by its bar.
        CLxRibbonBar* bar = panel->parentCategory != nullptr ? panel->parentCategory->GetRibbonBar() : nullptr;
        look.ribbonHighlightsPanels = bar != nullptr && bar->highlightsPanels;
        // Goes through PanelRibbonBar and not the bar above, so that the application menu's panel
        // gets the tab style as well. This owner hides the popup owner of the same name only
        // inside this statement; the test below uses the outer one again.
        if (CLxRibbonBar* owner = PanelRibbonBar(panel))
            look.tabStyleMainButton = owner->IsTabStyleMainButton();
        // The copy of a collapsed panel that its collapsed-panel button shows in a popup fills the popup.
        CLxRibbonPanelMenuBar* menuBar = panel->parentMenuBar;
        // inPanelMenuBar is true only when the panel has a parent menu bar, so it must be tested
        // first: it is what keeps the call on menuBar from meeting a null pointer.
        if (look.inPanelMenuBar && menuBar->GetSafeHwnd() != nullptr &&
            DYNAMIC_DOWNCAST(CLxRibbonDefaultPanelButton, owner) != nullptr) {
            look.collapsedInPopup = TRUE;
            // In the popup's client coordinates, so the rectangle starts at 0, 0.
            menuBar->GetClientRect(look.popupRect);
        }
        return TRUE;
    }

    // A popup that shows a panel of a category is filled as that category's page: the category takes the popup as
    // the menu bar that shows it for the time of the fill.
    CLxRibbonCategory* PopupCategory(CLxRibbonPanelMenuBar* bar, BOOL begin) override
    {
        // Without a popup, a panel or a category nothing is changed and null is returned. The
        // panel must still lead to the same category at the end call, or the saved bar is not put
        // back.
        CLxRibbonPanel* panel = bar != nullptr ? bar->GetPanel() : nullptr;
        CLxRibbonCategory* category = panel != nullptr ? panel->parentCategory : nullptr;
        if (category == nullptr)
            return nullptr;
        if (begin) {
            // The former bar is saved on a stack so that fills can nest. If popup A begins on a
            // category without a bar, null is saved; if B begins inside it, A is saved. The two
            // ends then put back A and after it null.
            savedPopupBars.push_back({category, category->popupMenuBar});
            category->popupMenuBar = bar;
        } else if (!savedPopupBars.empty() && savedPopupBars.back().first == category) {
            // Only the latest entry is undone, and only when it belongs to this category, so an
            // end without its begin changes nothing. Ends have to come in the reverse order of the
            // begins.
            category->popupMenuBar = savedPopupBars.back().second;
            savedPopupBars.pop_back();
        }
        return category;
    }

    void DrawImage(CLxBaseRibbonElement* element, CDC* pDC, CPoint topLeft) override
    {
        // FALSE selects the small image. The rectangle is built from its own size, so the caller
        // gives only the corner.
        const CSize size = element->GetImageSize(FALSE);
        element->DrawImage(pDC, FALSE, CRect(topLeft, size));
    }

    void DrawText(CLxBaseRibbonElement* element, CDC* pDC, const CString& text, CRect rect, UINT format,
                  COLORREF color) override
    {
        // Text without an element goes to the base class. The qualified name is needed, since a
        // plain call would end up in this override again.
        if (element == nullptr)
            CLxRibbonLookServices::DrawText(element, pDC, text, rect, format, color);
        else
            element->DoDrawText(pDC, text, rect, format, color);
    }

private:
    // Entries exist only between a begin and its end. The pointers are borrowed, so category and
    // popup have to outlive the fill. The one registered object serves all ribbons, which
    // therefore share this stack.
    std::vector<std::pair<CLxRibbonCategory*, CLxRibbonPanelMenuBar*>> savedPopupBars;
};

// The frames hand the ribbon bar the keys of keyboard access.
class RibbonFrameServices : public CLxFrameRibbonServices {
public:
    // The window arrives as a plain CWnd and is cast in each method. A null pointer or a window of
    // another class has no effect and gives FALSE or 0, so a frame may ask without knowing whether
    // it has a ribbon.
    BOOL ProcessKeyTipKey(CWnd* ribbonBar, CFrameWnd* frame, UINT key, LPARAM flags) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->ProcessKeyTipKey(frame, key, flags);
    }
    BOOL ProcessSysKeyUp(CWnd* ribbonBar, CFrameWnd* frame, UINT key) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->ProcessSysKeyUp(frame, key);
    }
    BOOL ProcessAccessKey(CWnd* ribbonBar, UINT key) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->ProcessAccessKey(key);
    }
    BOOL IsModal(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->isLocked;
    }
    void AdjustBackstageView(CWnd* view) override
    {
        // Takes the view itself and not the ribbon bar; other views are ignored.
        if (auto* backstage = DYNAMIC_DOWNCAST(CLxRibbonBackstageView, view))
            backstage->AdjustPosition();
    }
    void SetCaptionButtonsMDIChild(CWnd* ribbonBar, CWnd* child) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->SetCaptionButtonsMDIChild(child);
    }
    BOOL ReplacesCaption(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // A shown caption row is enough here, whether or not it lies on glass.
        return bar != nullptr && bar->captionShown;
    }
    BOOL LetsSystemHitTestCaption(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // Both flags count: the glass setting matters only while the ribbon shows the caption row.
        return bar != nullptr && bar->captionShown && bar->captionOnGlass;
    }
    void SetActiveFrameState(CWnd* ribbonBar, BOOL active) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->SetActiveFrameState(active);
    }
    void FrameSized(CWnd* ribbonBar, int, int) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->OnFrameSized();
    }
    BOOL LookChanged(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // The bar's own answer is passed back to the frame.
        return bar != nullptr && bar->OnFrameLookChanged();
    }
    void CompositionChanged(CWnd* ribbonBar) override
    {
        // The same handler as for a changed look, but its answer is dropped because this call
        // returns nothing.
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->OnFrameLookChanged();
    }
    int RibbonBarRole(CWnd* bar) override
    {
        // The null test is needed because IsKindOf is called on the pointer itself, unlike the
        // casts elsewhere in this class.
        if (bar == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CLxRibbonBar)))
            return 0;
        // A status bar passes the first test too, so the narrower class is asked for here: 2 for a
        // status bar, 1 for any other ribbon bar.
        return bar->IsKindOf(RUNTIME_CLASS(CLxRibbonStatusBar)) ? 2 : 1;
    }
    BOOL SetStatusBarInBorder(CWnd* statusBar, BOOL inBorder) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonStatusBar, statusBar);
        return bar != nullptr && bar->SetBottomFrame(inBorder);
    }
    void SetInputMode(CWnd* bar, int mode) override
    {
        if (auto* ribbon = DYNAMIC_DOWNCAST(CLxRibbonBar, bar))
            ribbon->SetInputMode(mode);
    }
    void DeactivateKeyboardMode(CWnd* ribbonBar, BOOL focusFrame) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->DeactivateKeyboardMode(focusFrame);
    }
    void RecalcLayout(CWnd* ribbonBar) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->RecalcLayout();
    }
    void ForceRecalcLayout(CWnd* ribbonBar) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->ForceRecalcLayout();
    }
    BOOL WantsBackstageAtStart(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // Only reports that a start category is set; showing the view is left to
        // ShowBackstageView.
        return bar != nullptr && bar->startupBackstageCategory != nullptr;
    }
    BOOL ShowBackstageView(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->ShowBackstageView();
    }
    BOOL ToggleMinimize(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // A hidden bar, or one that may not be minimised, keeps its state, and FALSE tells the
        // caller that nothing was toggled.
        if (bar == nullptr || !bar->IsWindowVisible() || !bar->CanMinimize())
            return FALSE;
        bar->ToggleMinimizeState();
        return TRUE;
    }
    int BackstageClickTarget(CWnd* ribbonBar, CPoint point) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        CLxBaseRibbonElement* element = bar != nullptr ? bar->HitTest(point) : nullptr;
        // 0 covers a missing bar, a point that hits no element and a hit on a caption button.
        if (element == nullptr || element->IsKindOf(RUNTIME_CLASS(CLxRibbonCaptionButton)))
            return 0;
        // The application button and the backstage close button share the answer 2; every other
        // element gives 1.
        if (element->IsKindOf(RUNTIME_CLASS(CLxRibbonMainButton)) ||
            element->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageCloseButton)))
            return 2;
        return 1;
    }
    UINT CurrentHelpCommand(CWnd* ribbonBar) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr ? bar->helpTipId : 0;
    }
    void NotifyChildWindow(CWnd* ribbonBar) override
    {
        if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar))
            bar->NotifyChildWindow();
    }
    BOOL IsPrintPreviewView(CWnd* view) override
    {
        // Unlike most methods here this one asks about a view, so there is no ribbon bar to cast.
        return view != nullptr && view->IsKindOf(RUNTIME_CLASS(CLxPrintPreviewView));
    }
    BOOL IsPrintPreviewToolBar(CWnd* bar) override
    {
        return bar != nullptr && bar->IsKindOf(RUNTIME_CLASS(CLxPrintPreviewToolBar));
    }
    BOOL DrawMenuImage(CWnd* ribbonBar, CDC* dc, CLxToolbarMenuButton* item, const CRect& rect) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        return bar != nullptr && bar->DrawMenuImage(dc, item, rect);
    }
};

// The ribbon bar of a library frame or MDI frame, or null.
CLxRibbonBar* RibbonBarOfFrame(CFrameWnd* frame)
{
    // Both frame classes carry their own CLxFrameImpl, so each is tried in turn. A null frame or
    // one of another class leaves impl null, and the last cast gives null when the frame has no
    // ribbon bar.
    CLxFrameImpl* impl = nullptr;
    if (auto* libraryFrame = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
        impl = &libraryFrame->GetFrameImpl();
    else if (auto* mdiFrame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
        impl = &mdiFrame->GetFrameImpl();
    return impl != nullptr ? DYNAMIC_DOWNCAST(CLxRibbonBar, impl->ribbonBar) : nullptr;
}

// The keyboard manager drops the saved shortcuts of commands the ribbon's current mode hides.
class RibbonKeyboardServices : public CLxKeyboardRibbonServices {
public:
    // The bar is handed out as a plain CWnd, which IsCommandOutOfMode takes and casts back.
    CWnd* FrameRibbonBar(CFrameWnd* frame) override { return RibbonBarOfFrame(frame); }
    // Hidden when the mode is not "all" and an element of the command shares no bit with it.
    BOOL IsCommandOutOfMode(CWnd* ribbonBar, UINT command) override
    {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, ribbonBar);
        // All bits set is the "all" mode, in which no command is hidden and the search for its
        // elements can be skipped.
        if (bar == nullptr || bar->currentModeMask == 0xFFFFFFFF)
            return FALSE;
        CLxRibbonElementArray elements;
        // A command without any element on the ribbon leaves the array empty and ends in FALSE, so
        // its shortcuts are kept.
        bar->GetElementsByID(command, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); i++) {
            // In mode 0x2 an element with mask 0x3 shares a bit and stays, while one with mask 0x1
            // shares none. A single such element decides for the command, even if others of it are
            // visible.
            if ((elements[i]->visibilityMask & bar->currentModeMask) == 0)
                return TRUE;
        }
        return FALSE;
    }
};

// Dialogs ask which window is the backstage view (their Escape and Home go to it) and have the ribbon's backstage
// watermark, or a backstage sheet's watermark, drawn.
class RibbonDialogServices : public CLxRibbonDialogServices {
public:
    BOOL IsBackstageView(CWnd* window) override
    {
        return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView));
    }
    BOOL DrawBackstageWatermark(CWnd* dialog, CDC* dc, const CRect& rect) override
    {
        // The dialog's top-level frame decides whose watermark is used, so a dialog outside a
        // library frame gets FALSE.
        CFrameWnd* frame = dialog != nullptr ? dialog->GetTopLevelFrame() : nullptr;
        CLxRibbonBar* bar = frame != nullptr ? RibbonBarOfFrame(frame) : nullptr;
        // FALSE also means that nothing was painted: the ribbon has no window or no watermark
        // image is loaded.
        if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->backstageWatermark.GetCount() == 0)
            return FALSE;
        // The ribbon's client rectangle in the dialog, as high as the rectangle painted.
        CRect place;
        bar->GetClientRect(place);
        // Carries the ribbon's position over into the dialog's coordinates, so the watermark is
        // aligned to the ribbon's right edge and not to the dialog's.
        bar->MapWindowPoints(dialog, place);
        // If the ribbon starts 50 above the dialog, top is -50, and for a painted height of 600
        // bottom becomes 550.
        place.bottom = place.top + rect.Height();
        return bar->backstageWatermark.DrawInRect(dc, place, 0, ImageAlignHorzRight, ImageAlignVertTop);
    }
    BOOL DrawSheetPageWatermark(CWnd* page, CDC* dc) override
    {
        return CLxRibbonBackstageViewItemForm::DrawWatermarkOf(page, dc);
    }
};

// What the library tooltip shows of an element: its image as laid out (a button's large image while it shows it),
// that image's index for the help line, and the window it is shown in.
class RibbonControlServices : public CLxRibbonControlServices {
public:
    CSize TipImageSize(CLxBaseRibbonElement* element, BOOL& large) override
    {
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
        // The large image counts only if the button is laid out large and really has one;
        // otherwise the small size is returned. The caller gets the choice back in large, and
        // passing it on to DrawTipImage draws the image that was measured.
        large = button != nullptr && button->isLargeImage && element->GetImageSize(TRUE) != CSize(0, 0);
        return element->GetImageSize(large);
    }
    void DrawTipImage(CLxBaseRibbonElement* element, CDC* dc, const CRect& rect, BOOL large) override
    {
        element->DrawImage(dc, large, rect);
    }
    int ElementImageIndex(CLxBaseRibbonElement* element) override
    {
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, element);
        // Elements other than buttons have no image index to give, which -1 reports.
        if (button == nullptr)
            return -1;
        return button->isLargeImage ? button->largeImageIndex : button->smallImageIndex;
    }
    // A popup's element was placed under the popup's bar, which its tip keeps to.
    CWnd* ElementBarWindow(CLxBaseRibbonElement* element) override
    {
        // The popup's bar has to be asked for first; the owner bar is only the answer for elements
        // outside a popup.
        return element->parentMenuBar != nullptr ? element->parentMenuBar : element->GetOwnerBarWnd();
    }
    // The bar that shows the element, or the bar of the ribbon popup that does.
    void ElementTipHidden(CLxBaseRibbonElement* element) override
    {
        // The owner may be a ribbon bar or a popup's menu bar. For a popup the cast to a ribbon
        // bar gives null, and the popup's own ribbon bar takes its place.
        CWnd* owner = element->GetOwnerBarWnd();
        CLxRibbonBar* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, owner);
        if (auto* menuBar = DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, owner))
            bar = menuBar->GetRibbonBar();
        // Passing null tells the bar that no element has a tip any more. A popup without a ribbon
        // bar has nobody to tell.
        if (bar != nullptr)
            bar->UpdateToolTipElement(nullptr);
    }
};

// The backstage print page's settings, for the framework's print command.
class RibbonPrintSettingsServices : public CPrintSettingsServices {
public:
    BOOL TakePendingSettings(CPendingPrintSettings& settings) override
    {
        // The pending settings live in the shared CLxPrintInfo, and its answer is returned as it
        // is.
        return CLxPrintInfo::Shared().TakePending(settings);
    }
};

} // namespace

void LxRegisterRibbonLayer()
{
    // The service objects are function statics: each is built at the first call and lives until
    // the program ends, so the pointers handed to the lower layers stay valid. A second call
    // registers the same objects again.
    static RibbonLookServices looks;
    LxSetRibbonLookServices(&looks);
    static RibbonDialogServices dialogs;
    LxSetRibbonDialogServices(&dialogs);
    static RibbonFrameServices frames;
    LxSetFrameRibbonServices(&frames);
    static RibbonKeyboardServices keyboard;
    LxSetKeyboardRibbonServices(&keyboard);
    static RibbonControlServices controls;
    LxSetRibbonControlServices(&controls);
    static RibbonPrintSettingsServices printSettings;
    AfxSetPrintSettingsServices(&printSettings);
    // Comes last, so the layer is marked only after all six services are in place.
    LxMarkLayerRegistered("ribbon");
}
