// CLxBaseRibbonElement: texts, states, layout modes, copies, finding, key tips, commands and accessibility.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonElement.h"
#include "uilib/ribbon/RibbonLayer.h"

#include "uilib/controls/DrawOnGlass.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/customize/UserToolsManager.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridItem.h"
#include "uilib/grid/GridRow.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/ribbon/RibbonStatusBar.h"
#include "uilib/toolbars/KeyboardManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarMenuButton.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

#include <oleacc.h>

// Supplies the default behaviour that ribbon elements inherit, together with the popup class that
// ties an open menu to the element it belongs to. A command enters at NotifyCommand, passes from a
// copy to its original, loses its pressed look, is offered to the window list and the user tools,
// and at last goes as WM_COMMAND to the window GetNotifyWindow finds. Element and popup point at
// each other: SetDroppedDown makes the link, and whichever side is destroyed first has to cut it.
// Place, visibility and target are found by climbing through the explicit window, the popup's menu
// bar or the category, so the answers depend on which of those pointers are set.
const UINT LXM_ON_HIGHLIGHT_RIBBON_LIST_ITEM = ::RegisterWindowMessageW(L"LXM_ON_HIGHLIGHT_RIBBON_LIST_ITEM");
const UINT LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU = ::RegisterWindowMessageW(L"LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU");

IMPLEMENT_DYNAMIC(CLxBaseRibbonElement, CCmdTarget)

CWnd* LxRibbonElementArea(CLxBaseRibbonElement* element, CRect& rect)
{
    // Emptied before the tests, so a caller that gets null also gets an empty rectangle and not
    // what its variable held before.
    rect.SetRectEmpty();
    CWnd* host = element != nullptr ? element->GetParentWnd() : nullptr;
    if (host == nullptr || !::IsWindow(host->GetSafeHwnd()))
        return nullptr;
    rect = element->GetRect();
    return host;
}

// The popup of an element's menu: tells the element when its window goes.
class CLxRibbonElementPopup : public CLxPopupMenu {
    // The run-time class lets SetDroppedDown and the element's destructor tell this popup from a
    // panel menu before they set or cut the back link.
    DECLARE_DYNAMIC(CLxRibbonElementPopup)
public:
    explicit CLxRibbonElementPopup(CLxBaseRibbonElement* element) : parentElement(element) {}
    // Null cuts the link. The element's destructor passes it so that PostNcDestroy no longer calls
    // into an element that is going away.
    void SetParentRibbonElement(CLxBaseRibbonElement* element) { parentElement = element; }

    // Like every menu of a ribbon element: a layered shadow window, placement by the element, its name.
    BOOL BelongsToRibbonElement() const override { return parentElement != nullptr; }
    BOOL GetRibbonElementRect(CRect& screenRect) const override
    {
        // An element shown as a menu item offers no rectangle, and neither does one without a live
        // host window; the answer is then FALSE and screenRect is left untouched.
        if (parentElement == nullptr || parentElement->IsMenuMode())
            return FALSE;
        CWnd* host = parentElement->GetParentWnd();
        if (host == nullptr || host->GetSafeHwnd() == nullptr)
            return FALSE;
        // The element keeps its rectangle in the client coordinates of its host, while the caller
        // expects screen coordinates.
        screenRect = parentElement->GetRect();
        host->ClientToScreen(&screenRect);
        return TRUE;
    }
    CWnd* GetRibbonElementArea(CRect& rect) const override { return LxRibbonElementArea(parentElement, rect); }
    CString GetRibbonElementText() const override
    {
        if (parentElement == nullptr)
            return CString();
        // Trim changes this local copy alone. A label made of blanks falls back to the tooltip,
        // while a real label is returned below with its spaces intact.
        CString text = parentElement->GetText();
        if (text.Trim().IsEmpty())
            return parentElement->GetPlainToolTipText();
        return parentElement->GetText();
    }
    CString GetAccessibleName() const override
    {
        // A parent button with a text of its own leaves the name to the base class. Otherwise the
        // element's label is tried, then its plain tooltip, and the base class is the last resort.
        const CLxToolbarMenuButton* button = GetParentButton();
        if ((button == nullptr || button->m_strText.IsEmpty()) && parentElement != nullptr) {
            if (!parentElement->GetText().IsEmpty())
                return parentElement->GetText();
            if (!parentElement->GetPlainToolTipText().IsEmpty())
                return parentElement->GetPlainToolTipText();
        }
        return CLxPopupMenu::GetAccessibleName();
    }

    // Without a message window the chosen command goes to the frame, and the menu then closes.
    BOOL PostCommand(UINT command) override
    {
        const BOOL posted = CLxPopupMenu::PostCommand(command);
        // Kept until the window is destroyed, when PostNcDestroy reads it to decide whether the
        // menu around the element closes as well. Another call overwrites it, so the last command
        // counts.
        commandToFrame = !posted;
        return posted;
    }

protected:
    void PostNcDestroy() override
    {
        // The element is told only while it still names this popup. One that has meanwhile been
        // given another menu keeps that menu and its dropped-down state.
        if (parentElement != nullptr && parentElement->popupMenu == this) {
            CLxBaseRibbonElement* element = parentElement;
            // Cut before the call, so that nothing SetDroppedDown sets off can reach the element
            // again through this popup.
            parentElement = nullptr;
            element->SetDroppedDown(nullptr);
            // A command went to the frame: the menu that shows the element closes too.
            if (commandToFrame)
                element->OnMenuClosed();
        }
        // MFC window objects commonly delete themselves in PostNcDestroy, so the members are read
        // before the base class runs and not after it.
        CLxPopupMenu::PostNcDestroy();
    }

private:
    // Not owned. Null once the element has been destroyed or has been told that the menu is gone.
    CLxBaseRibbonElement* parentElement;
    BOOL commandToFrame = FALSE;
};

IMPLEMENT_DYNAMIC(CLxRibbonElementPopup, CLxPopupMenu)

CLxPopupMenu* LxNewRibbonElementPopup(CLxBaseRibbonElement* element)
{
    // The new popup knows its element, but the element does not point back until SetDroppedDown is
    // called with the popup.
    return new CLxRibbonElementPopup(element);
}

// Turns a label with mnemonics into plain text: "&Save && Close" becomes "Save & Close". The order
// of the three replacements matters, because removing the single ampersands first would take the
// doubled ones with them.
CString LxRibbonRemoveMnemonics(const CString& text)
{
    // "&&" is parked as two U+0001 characters while the single ampersands go.
    const CString placeholder(L"\x01\x01");
    CString result = text;
    result.Replace(L"&&", placeholder);
    result.Remove(L'&');
    result.Replace(placeholder, L"&");
    return result;
}

CLxBaseRibbonElement::CLxBaseRibbonElement()
{
    LxEnsureRibbonLayer();
}

CLxBaseRibbonElement::~CLxBaseRibbonElement()
{
    CLxToolTipCtrl::ForgetRibbonElement(this);
    if (popupMenu == nullptr)
        return;
    // The menu must not call back an element that is gone.
    if (auto* popup = DYNAMIC_DOWNCAST(CLxRibbonElementPopup, popupMenu))
        popup->SetParentRibbonElement(nullptr);
    else if (auto* panelMenu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, popupMenu))
        panelMenu->SetParentRibbonElement(nullptr);
    // ClosePopupMenu returns early for a menu that stays open on deactivation, so the menu may
    // outlive the element. A popup that does close would otherwise call SetDroppedDown on an
    // object already being destroyed. Both cases need the link cut first.
    ClosePopupMenu();
}

// A label may carry its key-tip keys after a line feed: "Paste\nV" gives the text "Paste" and the
// keys "V". Without a line feed the keys set earlier stay as they are. Null counts as an empty
// text.
void CLxBaseRibbonElement::SetText(LPCTSTR newText)
{
    text = newText != nullptr ? newText : L"";
    const int lineFeed = text.Find(L'\n');
    if (lineFeed >= 0) {
        // The keys are taken before the text is cut, because the cut drops them.
        keys = text.Mid(lineFeed + 1);
        text = text.Left(lineFeed);
    }
}

// Null clears the keys here, whereas SetText leaves them alone when its label has no line feed.
void CLxBaseRibbonElement::SetKeys(LPCTSTR newKeys, LPCTSTR newMenuKeys)
{
    keys = newKeys != nullptr ? newKeys : L"";
    menuKeys = newMenuKeys != nullptr ? newMenuKeys : L"";
}

// ---- Layout modes ----

void CLxBaseRibbonElement::StepLayoutMode(BOOL smaller)
{
    // The modes run from regular through intermediate to compact, and shrinking goes down one mode
    // per call. At most one of the two flags is set, and both clear means regular. An element
    // without an intermediate mode stays regular here even if it has a compact one.
    if (smaller) {
        if (compactMode)
            return;
        if (intermediateMode) {
            if (HasCompactMode()) {
                intermediateMode = FALSE;
                compactMode = TRUE;
            }
        } else if (HasIntermediateMode()) {
            intermediateMode = TRUE;
        }
        return;
    }
    // Growing starts from compact alone: the element lands in intermediate when it has that mode
    // and in regular otherwise. An intermediate element is not enlarged by this call.
    if (!compactMode)
        return;
    compactMode = FALSE;
    intermediateMode = HasIntermediateMode();
}

// Follows the shrinking branch of StepLayoutMode, so TRUE means that a step would change the mode.
// The fixed-mode test is made here and not in StepLayoutMode, so a caller that must respect it has
// to ask first.
BOOL CLxBaseRibbonElement::CanStepLayoutMode()
{
    if (IsLayoutModeFixed() || compactMode)
        return FALSE;
    return intermediateMode ? HasCompactMode() : HasIntermediateMode();
}

// A hidden element measures zero. For the others the mode flags pick the measuring method, so a
// size taken before StepLayoutMode or SetInitialMode no longer holds after it.
CSize CLxBaseRibbonElement::GetSize(CDC* pDC)
{
    if (IsHidden())
        return CSize(0, 0);
    if (intermediateMode)
        return GetIntermediateSize(pDC);
    if (compactMode)
        return GetCompactSize(pDC);
    return GetRegularSize(pDC);
}

// Grouped elements, and those asked to be small, start in the smallest mode they have; the others
// start large, or intermediate when they have no large mode. Large mode is simply both flags
// clear, so that branch sets nothing. FALSE means that no suitable mode exists, and the element is
// left with both flags clear.
BOOL CLxBaseRibbonElement::SetInitialMode(BOOL small)
{
    compactMode = FALSE;
    intermediateMode = FALSE;
    if (parentGroup != nullptr || small) {
        if (HasCompactMode()) {
            compactMode = TRUE;
            return TRUE;
        }
        if (HasIntermediateMode()) {
            intermediateMode = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    if (HasLargeMode())
        return TRUE;
    if (HasIntermediateMode()) {
        intermediateMode = TRUE;
        return TRUE;
    }
    return FALSE;
}

// Only an element in its regular mode that allows stretching takes the height. The top edge stays
// and the bottom moves: top 4 and height 66 give bottom 70. On FALSE the rectangle is unchanged.
BOOL CLxBaseRibbonElement::StretchToHeight(CDC*, int height)
{
    if (!CanStretchVertically() || compactMode || intermediateMode)
        return FALSE;
    rect.bottom = rect.top + height;
    return TRUE;
}

BOOL CLxBaseRibbonElement::DrawMenuImage(CDC* pDC, CRect imageRect)
{
    DrawImage(pDC, FALSE, imageRect);
    return TRUE;
}

// A tooltip that is already set keeps the resource string out altogether. That protects the
// description too, since loading replaces both.
void CLxBaseRibbonElement::OnBeforeLayout(CDC*)
{
    if (toolTip.IsEmpty())
        LoadToolTipFromResource();
}

// ---- Parents ----

CLxRibbonPanel* CLxBaseRibbonElement::GetParentPanel()
{
    // In a popup the category shown by the menu bar is searched, and a menu bar without a category
    // answers with its single panel. Outside a popup the element's own category is searched. The
    // result can be null, and callers have to test it.
    if (parentMenuBar != nullptr) {
        CLxRibbonCategory* shown = parentMenuBar->GetCategory();
        return shown != nullptr ? shown->FindPanelWithElement(this) : parentMenuBar->GetPanel();
    }
    return parentCategory != nullptr ? parentCategory->FindPanelWithElement(this) : nullptr;
}

// Only a panel inside a live menu bar has a view that can be left. An element cut off in part
// already counts as out: with a client height of 200, one reaching from 190 to 212 gives TRUE.
BOOL CLxBaseRibbonElement::IsOutOfParentView()
{
    CLxRibbonPanel* panel = GetParentPanel();
    CLxRibbonPanelMenuBar* menuBar = panel != nullptr ? panel->parentMenuBar : nullptr;
    if (menuBar == nullptr || menuBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CRect client;
    menuBar->GetClientRect(client);
    return rect.bottom > client.bottom || rect.top < client.top;
}

// Goes through SetText, so a line feed in the item's text sets the keys as well.
void CLxBaseRibbonElement::SetCustomItem(const RibbonCustomItem& item)
{
    SetText(item.text);
    customImage = item.image;
}

void CLxBaseRibbonElement::SetParentWnd(CWnd* wnd)
{
    parentWnd = wnd;
    // Worked out again at each change of window. get_accParent reads it to name a parent for
    // status bar elements that are not marked as accessible children.
    onStatusBar = wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CLxRibbonStatusBar));
}

// Tells where the element is shown: its explicit window first, then the popup's menu bar, then the
// category's window. Callers convert the element's rectangle through the result. GetOwnerBarWnd
// tells where the element belongs instead, and so asks the category before the menu bar.
CWnd* CLxBaseRibbonElement::GetParentWnd()
{
    if (parentWnd != nullptr)
        return parentWnd;
    if (parentMenuBar != nullptr)
        return parentMenuBar;
    // The window that hosts the category, not its ribbon bar: a category copied into a popup shows its tab and
    // scroll buttons in the popup's item bar, which they redraw and take their coordinates from.
    return parentCategory != nullptr ? parentCategory->GetParentRibbonBar() : nullptr;
}

CWnd* CLxBaseRibbonElement::GetOwnerBarWnd()
{
    if (parentWnd != nullptr)
        return parentWnd;
    if (parentCategory != nullptr)
        return parentCategory->GetParentRibbonBar();
    // An element of a popup that no category holds belongs to the ribbon the popup came from.
    if (parentMenuBar != nullptr)
        return parentMenuBar->GetRibbonBar();
    // Only an element with a host of its own (a gallery in an owner-drawn control, and its items) answers here.
    return GetParentWnd();
}

BOOL CLxBaseRibbonElement::IsMenuMode()
{
    // Only a panel menu bar in menu mode shows elements as menu items.
    CLxRibbonPanel* panel = parentMenuBar != nullptr ? parentMenuBar->GetPanel() : nullptr;
    return panel != nullptr && panel->menuMode;
}

// A target set on the element wins. Otherwise commands go to the parent of the owning bar, not to
// the bar itself. Null when there is no live bar; a target that was set is returned without a test
// of its window, which NotifyCommand makes before sending.
CWnd* CLxBaseRibbonElement::GetNotifyWindow()
{
    if (commandTarget != nullptr)
        return commandTarget;
    CWnd* owner = GetOwnerBarWnd();
    return owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetParent() : nullptr;
}

// ---- Visibility, quick access ----

BOOL CLxBaseRibbonElement::IsHidden()
{
    // Barred commands come first, so they hide copies as well as originals. A copy then answers as
    // its original does, and its own mask, panel and mode are not looked at.
    if (CLxToolBar::NonPermittedCommands.Find(id) != nullptr)
        return TRUE;
    if (original != nullptr)
        return original->IsHidden();
    // Shown only in the bar's modes that the element's mask names.
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd())) {
        // The mask and the mode share at least one bit when the element is to be seen: a mask of 2
        // shows it in modes 2 and 3 and hides it in mode 1.
        if ((visibilityMask & bar->currentModeMask) == 0)
            return TRUE;
    }
    CLxRibbonPanel* panel = GetParentPanel();
    if (panel != nullptr && panel->IsHidden())
        return TRUE;
    const CLxUserToolsManager* tools = CLxUserToolsManager::Instance;
    return tools != nullptr && id == tools->placeholderCommand;
}

BOOL CLxBaseRibbonElement::CanBeAddedToQuickAccessToolbar()
{
    if (const CLxUserToolsManager* tools = CLxUserToolsManager::Instance) {
        if (tools->IsUserToolCommand(id) || id == tools->placeholderCommand)
            return FALSE;
    }
    // Recent files, window list and system commands are the toolbar's own.
    return LxIsRibbonCommand(id) && !CLxToolBar::IsReservedCommand(id);
}

// ---- Copies ----

void CLxBaseRibbonElement::CopyFrom(const CLxBaseRibbonElement& s)
{
    // Copies what the element is, not the state it is in: the rectangle, the highlight, the open
    // menu, the parent window, the menu bar and the link to the original stay the copy's own.
    // CreateQuickAccessCopy and CreateMenuItemCopy start from a blank object, so a new field that
    // copies need must be added here.
    id = s.id;
    visibilityMask = s.visibilityMask;
    data = s.data;
    extraSize = s.extraSize;
    isCustom = s.isCustom;
    customImage = s.customImage;
    textBesideImage = s.textBesideImage;
    text = s.text;
    keys = s.keys;
    menuKeys = s.menuKeys;
    parentCategory = s.parentCategory;
    parentGroup = s.parentGroup;
    toolTip = s.toolTip;
    description = s.description;
    isQuickAccessCopy = s.isQuickAccessCopy;
    inButtonMenu = s.inButtonMenu;
    radio = s.radio;
    layoutModeFixed = s.layoutModeFixed;
    galleryTopItem = s.galleryTopItem;
    loadToolTipFromResource = s.loadToolTipFromResource;
    showShortcutInToolTip = s.showShortcutInToolTip;
    defaultCommandMode = s.defaultCommandMode;
    defaultCommandImages = s.defaultCommandImages;
    defaultCommandIndent = s.defaultCommandIndent;
    commandTarget = s.commandTarget;
    isWindowListItem = s.isWindowListItem;
    showsDescription = s.showsDescription;
    menuImageFromElement = s.menuImageFromElement;
    // Window-list and other dynamic commands carry their check with them.
    if (s.id >= 0xFF00)
        checked = s.checked;
}

// Fills gaps only: an id, text or tooltip already set here is kept, and the source supplies what
// is zero or empty. The category and group pointers are overwritten in any case, even with null.
void CLxBaseRibbonElement::CopyBaseFrom(const CLxBaseRibbonElement& s)
{
    if (id == 0)
        id = s.id;
    if (data == 0)
        data = s.data;
    if (text.IsEmpty())
        text = s.text;
    if (keys.IsEmpty())
        keys = s.keys;
    if (toolTip.IsEmpty())
        toolTip = s.toolTip;
    if (description.IsEmpty())
        description = s.description;
    parentCategory = s.parentCategory;
    parentGroup = s.parentGroup;
}

// Follows the chain to its root, so a copy of a copy points straight at the first element. A
// window list item is not kept as an original, which leaves its copy to send the command itself
// with its own window handle in data. Null clears the link.
void CLxBaseRibbonElement::SetOriginal(CLxBaseRibbonElement* source)
{
    CLxBaseRibbonElement* root = source;
    while (root != nullptr && root->original != nullptr)
        root = root->original;
    if (root != nullptr && root->isWindowListItem)
        root = nullptr;
    original = root;
}

// The object is made through the run-time class, so the copy has the derived type of this element.
// A class that cannot be created dynamically gives null, which callers must expect. Nothing here
// keeps the copy; it passes to the caller.
CLxBaseRibbonElement* CLxBaseRibbonElement::CreateQuickAccessCopy()
{
    auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (copy == nullptr)
        return nullptr;
    copy->CopyFrom(*this);
    copy->SetOriginal(original != nullptr ? original : this);
    // Set after CopyFrom, which would overwrite it with the source's flag.
    copy->isQuickAccessCopy = TRUE;
    return copy;
}

// Makes a plain menu item of the same derived type, taken out of its group, button menu and
// default-command display. Unlike a quick access copy it gets no original, so it sends its own
// command until SetOriginal is called on it.
CLxBaseRibbonElement* CLxBaseRibbonElement::CreateMenuItemCopy()
{
    auto* copy = DYNAMIC_DOWNCAST(CLxBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (copy == nullptr)
        return nullptr;
    copy->CopyFrom(*this);
    copy->parentGroup = nullptr;
    copy->inButtonMenu = FALSE;
    copy->defaultCommandMode = FALSE;
    copy->showsDescription = FALSE;
    // An element that shows just an image would give an item without a label, so the tooltip
    // stands in for it.
    if (copy->text.IsEmpty())
        copy->SetText(copy->toolTip);
    return copy;
}

// ---- Customisation lists ----

BOOL CLxBaseRibbonElement::CustomizeListLabel(CString& label)
{
    // Emptied before the tests, so a refusal does not leave the previous element's label with the
    // caller.
    label.Empty();
    if (!LxIsRibbonCommand(id) || (id >= 0xE110 && id <= 0xE11F) || IsHidden())
        return FALSE;
    if (const CLxUserToolsManager* tools = CLxUserToolsManager::Instance) {
        if (tools->IsUserToolCommand(id) || id == tools->placeholderCommand)
            return FALSE;
    }
    // Loading comes before the choice, because the tooltip is preferred to the text and may not
    // have been read yet. As a side effect this can replace the element's stored tooltip and
    // description.
    LoadToolTipFromResource();
    label = LxRibbonRemoveMnemonics(toolTip.IsEmpty() ? text : toolTip);
    return TRUE;
}

// Returns the index of the new entry, or -1 when nothing was added. The entry holds this element's
// pointer and not a copy, so the element must live as long as the list uses the entry.
int CLxBaseRibbonElement::AddToListBox(CListBox* list, BOOL)
{
    if (list == nullptr || !LxIsRibbonCommand(id))
        return -1;
    // Only an element without a menu keeps the command from a second entry: no list box here has a switch that
    // refuses duplicates, so there is nothing else to ask.
    for (int i = 0; i < list->GetCount(); i++) {
        auto* other = reinterpret_cast<CLxBaseRibbonElement*>(list->GetItemDataPtr(i));
        // GetItemDataPtr answers -1 on an error, which must not be followed as a pointer. An entry
        // of the same command that has a menu does not block the new one.
        if (other != nullptr && other != reinterpret_cast<CLxBaseRibbonElement*>(-1) && other->id == id &&
            !other->HasMenu())
            return -1;
    }
    CString label;
    if (!CustomizeListLabel(label))
        return -1;
    const int selected = list->GetCurSel();
    // The entry goes just below the selection, so a selection at 2 gives index 3. Without a
    // selection, -1 makes InsertString append. InsertString does not sort, so the order of the
    // calls is kept.
    const int index = list->InsertString(selected >= 0 ? selected + 1 : -1, label);
    if (index >= 0)
        list->SetItemDataPtr(index, this);
    return index;
}

// Null means that no row was added: a separator, a refused label, a command already present, or a
// parent that takes no rows. Rows carry element pointers as their data, and the duplicate test
// reads them back as such, so a row under the same parent must hold null or an element.
CLxGridRow* CLxBaseRibbonElement::AddToTree(CLxGridCtrl* grid, CLxGridRow* parentRow)
{
    if (grid == nullptr || IsSeparator())
        return nullptr;
    CString label;
    if (!CustomizeListLabel(label))
        return nullptr;
    // One row per command under a parent (at the top level: in the whole grid).
    const int count = parentRow != nullptr ? parentRow->GetSubItemsCount() : grid->GetRowCount();
    for (int i = 0; i < count; i++) {
        CLxGridRow* row = parentRow != nullptr ? parentRow->GetSubItem(i) : grid->GetRow(i);
        auto* other = row != nullptr ? reinterpret_cast<CLxBaseRibbonElement*>(row->GetData()) : nullptr;
        if (other != nullptr && other->id == id)
            return nullptr;
    }
    CLxGridRow* row = grid->CreateRow(grid->GetColumnCount());
    if (row == nullptr)
        return nullptr;
    row->SetData(reinterpret_cast<DWORD_PTR>(this));
    if (CLxGridItem* item = row->GetItem(0))
        item->SetValue(COleVariant(label), FALSE);
    if (parentRow == nullptr) {
        grid->AddRow(row, FALSE);
    } else if (!parentRow->AddSubItem(row, FALSE)) {
        delete row; // a parent that takes no rows under it
        return nullptr;
    }
    return row;
}

void CLxBaseRibbonElement::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL, BOOL)
{
    // The element counts as enabled while it is drawn in the list. Its own state is put back at
    // the end, so a return added in between would leave a disabled element enabled.
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    CRect imageRect = listRect;
    imageRect.right = imageRect.left + imageWidth;
    if (drawDefaultImage)
        CLxVisualManager::GetInstance()->DrawDefaultRibbonImage(pDC, imageRect, FALSE, FALSE, FALSE);
    CRect textRect = listRect;
    // The label takes what the image leaves, less a scaled margin on both sides. For a list
    // rectangle from 0 to 200, an image width of 20 and a margin of 3, the text runs from 23 to
    // 197.
    textRect.left += imageWidth;
    textRect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    // DT_NOPREFIX prints an ampersand in the label as a character. CustomizeListLabel has already
    // taken the mnemonics out.
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    disabled = savedDisabled;
}

// ---- Tooltips ----

CString CLxBaseRibbonElement::GetToolTipText()
{
    // No tip is given while the menu is open. Otherwise the stored tip is used, a quick access
    // copy without one shows its label, and a known shortcut is added in brackets: "Save" with
    // Ctrl+S becomes "Save (Ctrl+S)".
    if (IsDroppedDown())
        return CString();
    CString tip = toolTip;
    if (isQuickAccessCopy && tip.IsEmpty())
        tip = LxRibbonRemoveMnemonics(text);
    if (!showShortcutInToolTip || !LxIsRibbonCommand(id))
        return tip;
    CWnd* host = GetParentWnd();
    CFrameWnd* owner = host != nullptr && host->GetSafeHwnd() != nullptr ? GetOwnerFrameWnd(host) : nullptr;
    // The frame set for every window (or the active in-place frame) holds the shortcuts when there is one.
    CFrameWnd* frame = owner != nullptr ? LxTopLevelFrameOf(owner) : nullptr;
    if (frame == nullptr)
        return tip;
    CString label;
    // The top frame is searched first, and its active frame only when that finds nothing.
    BOOL found = CLxKeyboardManager::FindDefaultAccelerator(id, label, frame, TRUE);
    if (!found && frame->GetActiveFrame() != nullptr)
        found = CLxKeyboardManager::FindDefaultAccelerator(id, label, frame->GetActiveFrame(), FALSE);
    if (found && !label.IsEmpty())
        tip += L" (" + label + L")";
    return tip;
}

void CLxBaseRibbonElement::LoadToolTipFromResource()
{
    // String resource ids are 16 bits wide, so a larger command id cannot name one.
    if (!loadToolTipFromResource || !LxIsRibbonCommand(id) || id > 0xFFFF)
        return;
    // The resource module first, then the program: strings are kept in either.
    CString resource;
    // String resources are stored in blocks of 16, and the block number picks the module: id 1000
    // lies in block 63, since 1000 / 16 + 1 is 62 + 1. When the load fails, the present tooltip
    // and description stay.
    if (!resource.LoadString(AfxFindResourceHandle(MAKEINTRESOURCE(id / 16 + 1), RT_STRING), id))
        return;
    toolTip.Empty();
    description.Empty();
    if (resource.IsEmpty())
        return;
    // The description comes first and the tooltip second: "Saves the file\nSave" gives the
    // description "Saves the file" and the tooltip "Save". Without a line feed the whole string is
    // the description and the tooltip stays empty.
    const int lineFeed = resource.Find(L'\n');
    description = lineFeed >= 0 ? resource.Left(lineFeed) : resource;
    if (lineFeed >= 0)
        toolTip = LxRibbonRemoveMnemonics(resource.Mid(lineFeed + 1));
}

// ---- Drop-down ----

void CLxBaseRibbonElement::NotifyBeforeShowMenu()
{
    if (menuNotifySent)
        return;
    // Set before the message goes out, so a handler that leads back here causes no second notice.
    // SetDroppedDown and ClosePopupMenu clear it for the next opening. The message is sent and not
    // posted, so the handler has finished when this method returns.
    menuNotifySent = TRUE;
    CWnd* owner = GetOwnerBarWnd();
    CWnd* parent = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetParent() : nullptr;
    if (parent != nullptr)
        parent->SendMessage(LXM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU, 0, reinterpret_cast<LPARAM>(this));
}

// Returns the parent's answer, or 0 when there is no live bar or the bar has no parent.
// SetDroppedDown passes -1 as the menu goes away.
LRESULT CLxBaseRibbonElement::NotifyHighlightListItem(int index)
{
    CWnd* owner = GetOwnerBarWnd();
    CWnd* parent = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetParent() : nullptr;
    if (parent == nullptr)
        return 0;
    return parent->SendMessage(LXM_ON_HIGHLIGHT_RIBBON_LIST_ITEM, static_cast<WPARAM>(index),
                               reinterpret_cast<LPARAM>(this));
}

// Sets both ends of the link: popupMenu here, and the back pointer in the two kinds of menu that
// know their element. Null reports that the menu is gone; the element's own popup sends it from
// PostNcDestroy.
void CLxBaseRibbonElement::SetDroppedDown(CLxPopupMenu* menu)
{
    popupMenu = menu;
    // The menu tells this element when it goes.
    if (auto* popup = DYNAMIC_DOWNCAST(CLxRibbonElementPopup, menu))
        popup->SetParentRibbonElement(this);
    else if (auto* panelMenu = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, menu))
        panelMenu->SetParentRibbonElement(this);
    if (menu == nullptr) {
        NotifyHighlightListItem(-1);
        pressed = FALSE;
        highlighted = FALSE;
    }
    const BOOL wasDroppedDown = droppedDown;
    droppedDown = menu != nullptr;
    // Compared so that replacing one open menu by another causes no repaint.
    if (wasDroppedDown != droppedDown)
        Redraw();
    // A sub-menu closed: the menu that shows this element takes the keyboard again.
    if (menu == nullptr && parentMenuBar != nullptr && parentMenuBar->GetSafeHwnd() != nullptr) {
        if (auto* owner = DYNAMIC_DOWNCAST(CLxPopupMenu, parentMenuBar->GetParent()))
            CLxPopupMenu::ActiveMenu = owner;
    }
    menuNotifySent = FALSE;
}

// Runs after SetDroppedDown(nullptr) when the command went to the frame, and closes the menu that
// shows this element. The message is sent, so that menu may be destroyed, and this element with
// it, before the call returns. Nothing of the element may be used after it.
void CLxBaseRibbonElement::OnMenuClosed()
{
    droppedDown = FALSE;
    Redraw();
    if (parentMenuBar != nullptr && parentMenuBar->GetSafeHwnd() != nullptr) {
        CWnd* owner = parentMenuBar->GetParent();
        if (owner != nullptr && owner->GetSafeHwnd() != nullptr)
            owner->SendMessage(WM_CLOSE);
    }
}

void CLxBaseRibbonElement::ClosePopupMenu()
{
    if (popupMenu != nullptr && ::IsWindow(popupMenu->GetSafeHwnd())) {
        // Such a menu is left open with the link intact, so popupMenu can still be set when this
        // method returns.
        if (popupMenu->StaysOpenOnAppDeactivate())
            return;
        // A menu of the element's own clears the link as it goes (SetDroppedDown with null); any other is forgotten.
        popupMenu->SetCloseParentOnDestroy(FALSE);
        popupMenu->CloseMenu(FALSE);
    }
    // Also forgets a menu whose window is already gone, for which no close is tried.
    popupMenu = nullptr;
    menuNotifySent = FALSE;
}

// ---- Redraw ----

void CLxBaseRibbonElement::Redraw()
{
    if (rect.IsRectEmpty())
        return;
    // The popup's menu bar is preferred even to an explicit parent window, the reverse of
    // GetParentWnd. That window serves only when the menu bar is missing or has no window.
    CWnd* host = parentMenuBar;
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        host = GetParentWnd();
    if (host == nullptr || host->GetSafeHwnd() == nullptr)
        return;
    CRect dirty = rect;
    dirty.InflateRect(2, 2);
    // RDW_UPDATENOW paints before the call returns. NotifyCommand depends on that to show the
    // released look before the command runs.
    host->RedrawWindow(dirty, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Finding ----

void CLxBaseRibbonElement::GetElementsByID(UINT findId, CLxRibbonElementArray& elements)
{
    if (id == findId)
        elements.Add(this);
}

// An empty rectangle marks an element that has no place on screen. Redraw, GetFirstTabStop and
// OnKeyTipPressed read it the same way.
void CLxBaseRibbonElement::GetVisibleElements(CLxRibbonElementArray& elements)
{
    if (!rect.IsRectEmpty())
        elements.Add(this);
}

void CLxBaseRibbonElement::GetElementsByText(LPCTSTR searchText, CLxRibbonElementArray& elements)
{
    if (!LxIsRibbonCommand(id))
        return;
    CString wanted = searchText != nullptr ? searchText : L"";
    // Both sides are put in upper case, so the search ignores case. The wanted text may stand
    // anywhere in the label or the tooltip, unlike AddToSearchResults, which matches the
    // beginnings of words.
    wanted.MakeUpper();
    CString label = text;
    label.MakeUpper();
    CString tip = toolTip;
    tip.MakeUpper();
    if (label.Find(wanted) >= 0 || tip.Find(wanted) >= 0)
        elements.Add(this);
}

namespace {

// The searchable words of a label: lower case, trimmed, without ampersands, cut at spaces.
void SearchWordsOf(CString label, CStringArray& words)
{
    label.MakeLower();
    label.Trim();
    label.Remove(L'&');
    int start = 0;
    // Tokenize skips runs of spaces and answers an empty string at the end, which is what stops
    // the loop.
    CString word = label.Tokenize(L" ", start);
    while (!word.IsEmpty()) {
        words.Add(word);
        word = label.Tokenize(L" ", start);
    }
}

// How many of the search words begin one of the label's words (each label word counted once).
int CountWordMatches(const CString& label, const CStringArray& searchWords)
{
    CStringArray labelWords;
    SearchWordsOf(label, labelWords);
    int matches = 0;
    // The label's words are in lower case and Find respects case, so the search words must come in
    // lower case too. "Paste Special" gives 2 for "pa" and "sp", but 1 for "pa" and "pas", since
    // both begin the same word.
    for (INT_PTR w = 0; w < labelWords.GetSize(); w++) {
        for (INT_PTR k = 0; k < searchWords.GetSize(); k++) {
            if (labelWords[w].Find(searchWords[k]) == 0) {
                matches++;
                break;
            }
        }
    }
    return matches;
}

} // namespace

// TRUE means that the results have reached the limit and the search can stop. An element added
// with room left still gives FALSE, so the return value does not tell whether it matched.
BOOL CLxBaseRibbonElement::AddToSearchResults(const CStringArray& words, CLxRibbonElementArray& results, int limit,
                                              BOOL descriptionOnly, BOOL allWords)
{
    // An element with a default sub-item is refused by NotifyCommand, so listing it would give a
    // result that sends nothing.
    if (GetDefaultSubItem() != nullptr || words.GetSize() == 0)
        return FALSE;
    if (IsDisabled()) {
        auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd());
        if (bar != nullptr && bar->hideDisabledInSearch)
            return FALSE;
    }
    CStringArray labels;
    if (descriptionOnly) {
        // The search by description may follow one by label over the same array, so an element
        // found earlier is not listed a second time.
        for (INT_PTR i = 0; i < results.GetSize(); i++) {
            if (results[i] == this)
                return FALSE;
        }
        labels.Add(description);
    } else {
        labels.Add(text);
        labels.Add(toolTip);
    }
    for (INT_PTR i = 0; i < labels.GetSize(); i++) {
        const int matches = CountWordMatches(labels[i], words);
        // With allWords set, the count has to reach the number of search words: "pas" and "spe"
        // pass against "Paste Special" with 2 and fail against "Paste" with 1. The first label
        // that passes ends the loop, so a match in both text and tooltip adds the element once.
        if (matches > 0 && (!allWords || matches >= words.GetSize())) {
            results.Add(this);
            return results.GetSize() >= limit;
        }
    }
    return FALSE;
}

CLxBaseRibbonElement* CLxBaseRibbonElement::GetFirstTabStop()
{
    return IsTabStop() && !rect.IsRectEmpty() ? this : nullptr;
}

void CLxBaseRibbonElement::CollectCommandIDs(CList<UINT, UINT>& ids)
{
    // The list is searched before adding, so a command shown by several elements is collected
    // once.
    if (LxIsRibbonCommand(id) && ids.Find(id) == nullptr)
        ids.AddTail(id);
}

// ---- Key tips ----

CString CLxBaseRibbonElement::MnemonicKeys()
{
    // In a popup the letter after the text's ampersand serves as the key tip, so "Cu&t" gives "t".
    // The stored keys are used for a quick access copy, outside a popup, when they have two or
    // more characters, or when mnemonic key tips are disabled.
    if (isQuickAccessCopy || parentMenuBar == nullptr || keys.GetLength() >= 2 || IsMnemonicKeyTipDisabled())
        return keys;
    const int amp = text.Find(L'&');
    // An ampersand at the very end has no letter after it, and "&&" stands for a printed
    // ampersand; both fall back to the stored keys. Only the first ampersand in the text is
    // considered.
    if (amp < 0 || amp + 1 >= text.GetLength() || text[amp + 1] == L'&')
        return keys;
    return CString(text[amp + 1]);
}

CSize CLxBaseRibbonElement::GetKeyTipSize(CDC* pDC)
{
    // The choice is stored because DrawKeyTip reads the member. A tip has to be measured before it
    // is drawn, or the mnemonic does not appear.
    keys = MnemonicKeys();
    if (keys.IsEmpty())
        return CSize(0, 0);
    const CSize letter = pDC->GetTextExtent(L"O");
    const CSize extent = pDC->GetTextExtent(keys);
    // The letter O sets the least size, so narrow letters do not give a thin tip. Keys of 6 by 13
    // beside an O of 9 by 13 give 19 by 15.
    return CSize(std::max<int>(letter.cx, extent.cx) + 10, std::max<int>(letter.cy, extent.cy) + 2);
}

void CLxBaseRibbonElement::DrawKeyTip(CDC* pDC, CRect tipRect, BOOL forMenu)
{
    if (keys.IsEmpty())
        return;
    CLxVisualManager::GetInstance()->DrawRibbonKeyTip(pDC, this, tipRect, forMenu ? menuKeys : keys);
}

BOOL CLxBaseRibbonElement::OnKeyTipPressed(BOOL forMenu)
{
    if (IsDisabled())
        return FALSE;
    // A visible element posts its command, so the key-tip handling can finish before the command
    // runs.
    if (!rect.IsRectEmpty())
        return NotifyCommand(TRUE);
    // Hidden in a collapsed panel: the command goes out directly, a menu opens from the panel's popup.
    CLxRibbonPanel* panel = GetParentPanel();
    if (panel == nullptr || !panel->IsCollapsed())
        return FALSE;
    if (!HasMenu()) {
        // The frame and the menu window are fetched up front, because this element may no longer
        // exist once the menu is destroyed. From there on, only these locals are used.
        CWnd* owner = GetOwnerBarWnd();
        CFrameWnd* frame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
        CWnd* menuFrame = parentMenuBar != nullptr ? parentMenuBar->GetParent() : nullptr;
        // Sent and not posted, so the command has been handled before the menu is taken down.
        if (!NotifyCommand(FALSE))
            return FALSE;
        // Destroying the menu deletes this copy with it.
        if (menuFrame != nullptr && menuFrame->GetSafeHwnd() != nullptr) {
            menuFrame->DestroyWindow();
            if (frame != nullptr)
                frame->SetFocus();
        }
        return TRUE;
    }
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd()))
        bar->HideKeyTips();
    auto* popup = DYNAMIC_DOWNCAST(CLxRibbonPanelMenu, panel->ShowPopup());
    // The popup holds copies, so the key is passed to the one whose original is this element.
    // Without a popup or a matching copy, the key counts as not handled.
    CLxBaseRibbonElement* copy = popup != nullptr ? popup->GetPanelMenuBar().FindByOriginal(this) : nullptr;
    return copy != nullptr && copy->OnKeyTipPressed(forMenu);
}

// ---- Sending the command ----

BOOL CLxBaseRibbonElement::NotifyCommand(BOOL post)
{
    // An element with an original sends nothing itself: the original decides by its own id, target
    // and default sub-item. A quick access copy first drops its own pressed look, since the
    // original resets only itself.
    if (original != nullptr) {
        if (isQuickAccessCopy && (highlighted || pressed || focused)) {
            focused = FALSE;
            pressed = FALSE;
            highlighted = FALSE;
            Redraw();
        }
        return original->NotifyCommand(post);
    }
    const UINT command = GetID();
    if (!LxIsRibbonCommand(command) || GetDefaultSubItem() != nullptr)
        return FALSE;
    CWnd* target = GetNotifyWindow();
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return FALSE;
    // The look is reset and painted before sending, because a handler may open a dialog or run for
    // long, and the button would seem held down meanwhile.
    focused = FALSE;
    pressed = FALSE;
    highlighted = FALSE;
    Redraw();
    // For this command, data holds the handle of the window to activate. When that cannot be done,
    // the command goes on to the tools and the target like any other.
    if (command == 0xFF00 && ActivateListedWindow(post))
        return TRUE;
    if (CLxUserToolsManager* tools = CLxUserToolsManager::Instance) {
        if (tools->InvokeTool(command))
            return TRUE;
    }
    // A posted command runs after the caller has returned. A sent one is finished here, which
    // OnKeyTipPressed needs before it destroys a menu.
    if (post)
        target->PostMessage(WM_COMMAND, command, 0);
    else
        target->SendMessage(WM_COMMAND, command, 0);
    LxFrameServices().RestoreActiveMDIFrame();
    return TRUE;
}

BOOL CLxBaseRibbonElement::ActivateListedWindow(BOOL post)
{
    // The handle was stored earlier and its window may have been closed since, so it is tested
    // before use. TRUE means that the activation was sent or posted, not that the child is now
    // active.
    const HWND child = reinterpret_cast<HWND>(data);
    CWnd* owner = GetOwnerBarWnd();
    // The popup's owner window replaces the bar, so the frame is looked up from the window that
    // owns the popup.
    if (parentMenuBar != nullptr && parentMenuBar->GetOwnerWnd() != nullptr)
        owner = parentMenuBar->GetOwnerWnd();
    if (!::IsWindow(child) || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return FALSE;
    auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, owner->GetTopLevelFrame());
    if (frame == nullptr)
        return FALSE;
    // A child kept in a detached frame is activated there.
    if (frame->GetClientArea().m_bDetachingEnabled) {
        auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
        // A permanent child object whose frame is another one redirects the call to that frame,
        // which is activated first because WM_MDIACTIVATE works within a single MDI client.
        if (mdiChild != nullptr && mdiChild->m_pMDIFrame != nullptr && mdiChild->m_pMDIFrame != frame) {
            frame = mdiChild->m_pMDIFrame;
            frame->SetActiveWindow();
        }
    }
    if (frame->m_hWndMDIClient == nullptr)
        return FALSE;
    // Activation by message leaves a minimised child minimised, so it is restored first.
    if (::IsIconic(child))
        ::ShowWindow(child, SW_RESTORE);
    if (post)
        ::PostMessageW(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    else
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    return TRUE;
}

// ---- Command UI ----

void CLxBaseRibbonElement::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    const UINT command = GetID();
    // No command, system commands and the frame's dynamic commands have no update handlers.
    if (command == 0 || (command >= 0xF000 && command < 0xF1F0) || command > 0xFEFF)
        return;
    if (const CLxUserToolsManager* tools = CLxUserToolsManager::Instance) {
        // DoUpdate greys a command that has no handler when the flag is set. User tools are run by
        // their manager and not by a handler, so the flag is dropped for them.
        if (tools->IsUserToolCommand(command))
            disableIfNoHandler = FALSE;
    }
    // Update handlers reach the element through this pointer. It holds only during DoUpdate and is
    // cleared afterwards, because the caller's object can serve other elements.
    cmdUI->element = this;
    cmdUI->m_nID = command;
    // The element's own target comes first, as in GetNotifyWindow, so state and command are
    // handled by the same object.
    CCmdTarget* updateTarget = commandTarget;
    if (updateTarget == nullptr)
        updateTarget = target;
    cmdUI->DoUpdate(updateTarget, disableIfNoHandler);
    cmdUI->element = nullptr;
}

// ---- Mouse ----

void CLxBaseRibbonElement::OnLButtonDown(CPoint)
{
    // A click closes the menus open in the panel, and outside a popup also in the bar's own rows and in the category,
    // the clicked element's own menu included: an element that opens a menu on the press opens a fresh one after this.
    const auto close = [](CLxBaseRibbonElement* dropped) {
        if (dropped != nullptr)
            dropped->ClosePopupMenu();
    };
    CLxRibbonPanel* panel = GetParentPanel();
    close(panel != nullptr ? panel->GetDroppedDown() : nullptr);
    // Inside a popup the search ends here. The menu open in the bar or the category may be the one
    // that shows this element, and closing it would take the element along.
    if (parentMenuBar != nullptr)
        return;
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parentWnd))
        close(bar->GetDroppedDown());
    if (parentCategory != nullptr)
        close(parentCategory->GetDroppedDown());
}

void CLxBaseRibbonElement::OnMouseMove(CPoint)
{
    HCURSOR cursor = GetCursor();
    if (cursor != nullptr)
        ::SetCursor(cursor);
}

int CLxBaseRibbonElement::GetDropDownImageWidth()
{
    return MenuGlyphImages::GetImageSize().cx;
}

// ---- Text drawing ----

int CLxBaseRibbonElement::DoDrawText(CDC* pDC, const CString& drawText, CRect textRect, UINT format, COLORREF color)
{
    if (CLxDrawOnGlass::IsDrawingOnGlass()) {
        // Before Windows 7 the glass of a maximised frame is dark: the text goes white there.
        CWnd* frame = parentWnd != nullptr && parentWnd->GetSafeHwnd() != nullptr ? parentWnd->GetParent() : nullptr;
        const COLORREF glassColor =
            frame != nullptr && frame->IsZoomed() && !g_globalUiData.isWin7OrLater ? RGB(255, 255, 255) : color;
        CLxVisualManager::GetInstance()->DrawTextOnGlass(pDC, drawText, textRect, format, glassGlowSize, glassColor);
        // On glass the answer is the height of a single line, whatever the format asks for.
        return pDC->GetTextExtent(drawText).cy;
    }
    // The value -1 stands for "keep the colour the device context has"; nothing is then changed or
    // put back.
    const COLORREF previous = color != (COLORREF)-1 ? pDC->SetTextColor(color) : (COLORREF)-1;
    int height = 0;
    if (ribbonLookInMenu) {
        height = pDC->DrawText(LxRibbonRemoveMnemonics(drawText), textRect, format);
    } else if (accessibleChild && CLxVisualManager::GetInstance()->IsTopLevelTextUpperCase()) {
        CString upper = drawText;
        upper.MakeUpper();
        height = pDC->DrawText(upper, textRect, format);
    } else {
        height = pDC->DrawText(drawText, textRect, format);
    }
    if (color != (COLORREF)-1)
        pDC->SetTextColor(previous);
    return height;
}

// ---- Accessibility ----

BOOL CLxBaseRibbonElement::SetAccData(CWnd* host, AccessibilityData& accData)
{
    accData.Clear();
    // An element without a label takes its tooltip as its name. The ampersands go, so that a
    // screen reader gets "Save" and not "&Save".
    CString name = text.IsEmpty() ? toolTip : text;
    name.Remove(L'&');
    name.Trim();
    accData.name = name;
    const BOOL menuMode = IsMenuMode();
    accData.role = menuMode ? ROLE_SYSTEM_MENUITEM : ROLE_SYSTEM_PUSHBUTTON;
    accData.description = description;
    accData.found = 1;
    accData.defaultAction = menuMode ? L"Execute" : L"Press";
    accData.state = STATE_SYSTEM_FOCUSABLE;
    if (IsChecked())
        accData.state |= STATE_SYSTEM_CHECKED;
    if (IsDisabled())
        accData.state |= STATE_SYSTEM_UNAVAILABLE;
    // A pressed or highlighted element is reported as focused too, so that a screen reader can
    // follow it although it does not hold the focus itself.
    if (IsPressed() || IsHighlighted() || IsFocused())
        accData.state |= STATE_SYSTEM_FOCUSED;
    // Turned into screen coordinates by the host; without a live host it stays in client
    // coordinates.
    CRect screen = rect;
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(&screen);
    accData.location = screen;
    // A separator replaces the name, role, state and action filled in above and returns before a
    // shortcut is added. Its location and description stay.
    if (IsSeparator()) {
        accData.name = text.IsEmpty() ? CString(L"Separator") : text;
        accData.role = ROLE_SYSTEM_SEPARATOR;
        accData.state = 0;
        accData.defaultAction.Empty();
        return TRUE;
    }
    const CString tipKeys = MnemonicKeys();
    if (!tipKeys.IsEmpty()) {
        // Spells the keys in the order they are pressed: category keys "H" and element keys "V"
        // give "Alt, H, V", and without a category "Alt, V".
        accData.keyboardShortcut = L"Alt, ";
        // A category whose tab has no keys still holds its place: "Alt, , N".
        if (parentCategory != nullptr)
            accData.keyboardShortcut += parentCategory->GetKeys() + L", ";
        accData.keyboardShortcut += tipKeys;
    }
    return TRUE;
}

HRESULT CLxBaseRibbonElement::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    // Only accessible children and status bar elements name a parent, and it has to be their
    // explicit window. Unlike accLocation, this does not fall back on GetParentWnd.
    if ((!accessibleChild && !onStatusBar) || parentWnd == nullptr || parentWnd->GetSafeHwnd() == nullptr)
        return S_FALSE;
    *parent = LxStdClientDispatch(parentWnd);
    return S_OK;
}

HRESULT CLxBaseRibbonElement::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    // Whatever is refused below answers an empty place, never what the caller's variables held.
    *left = *top = *width = *height = 0;
    // Child ids are plain integers: 0 is the element itself, and larger ones are passed to
    // SetAccDataForChild.
    if (child.vt != VT_I4 || child.lVal < 0)
        return S_FALSE;
    CRect area;
    BOOL placed = TRUE;
    if (child.lVal == CHILDID_SELF) {
        CWnd* host = parentWnd;
        if (host == nullptr || host->GetSafeHwnd() == nullptr)
            host = GetParentWnd();
        if (host == nullptr || host->GetSafeHwnd() == nullptr)
            return S_FALSE;
        area = rect;
        host->ClientToScreen(&area);
    } else {
        // The record is shared scratch: a child that fills nothing reads it emptied, not another element's place.
        m_accData.Clear();
        placed = SetAccDataForChild(child.lVal);
        area = m_accData.location;
    }
    *left = area.left;
    *top = area.top;
    *width = area.Width();
    *height = area.Height();
    return placed ? S_OK : S_FALSE;
}

HRESULT CLxBaseRibbonElement::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!accessibleChild)
        return S_FALSE;
    if (end == nullptr || start.vt != VT_I4)
        return E_INVALIDARG;
    ::VariantInit(end);
    const BOOL back = direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS;
    const BOOL forward = direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT;
    // Navigation works among the members of a group and from the element itself. Any other
    // direction or start answers S_FALSE with an empty result.
    if (parentGroup == nullptr || (!back && !forward) || start.lVal != CHILDID_SELF)
        return S_FALSE;
    // The neighbour inside the group; past either end, the object the hosting bar keeps beside the group.
    CLxBaseAccessibleObject* target = nullptr;
    const int count = parentGroup->GetCount();
    for (int i = 0; i < count; i++) {
        if (parentGroup->GetElement(i) != this)
            continue;
        // In a group of three, forward from index 1 gives 2. Forward from 2 gives 3, which is past
        // the end, and back from 0 gives -1; in both cases the bar is asked for the object beside
        // the group.
        const int neighbour = back ? i - 1 : i + 1;
        if (neighbour >= 0 && neighbour < count)
            target = parentGroup->GetElement(neighbour);
        else if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parentWnd))
            target = bar->GetAccessibleBesideGroup(parentGroup, forward);
        break;
    }
    if (target == nullptr)
        return S_FALSE;
    IAccessible* accessible = target->GetAccessible();
    // The caller receives a reference of its own and releases it, as COM requires for a returned
    // interface.
    accessible->AddRef();
    end->vt = VT_DISPATCH;
    end->pdispVal = accessible;
    return S_OK;
}

HRESULT CLxBaseRibbonElement::accHitTest(long, long, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // The point is not looked at: by default an element has no children to tell apart, so the hit
    // is the element itself.
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CLxBaseRibbonElement::accDoDefaultAction(VARIANT)
{
    // The child id is ignored, and S_OK is returned whatever the action does.
    OnAccDefaultAction();
    return S_OK;
}
