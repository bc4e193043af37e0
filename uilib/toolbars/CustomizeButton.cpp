// CCustomizeButton: size, glyphs, copy and popup of the button that collects the buttons a bar has no room for.
#include "framework/Pch.h"
#include "uilib/toolbars/CustomizeButton.h"

#include "uilib/docking/DockBarRow.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/toolbars/MenuBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_SERIAL(CCustomizeButton, CLxToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// "Toolbar Options": the button's text and tooltip when it has none.
constexpr UINT kToolbarOptionsString = 17017;
constexpr UINT kAddRemoveButtonsString = 17018;
constexpr UINT kUntitledBarString = 16104;
// The command of the placeholder item that stands for a toolbar's buttons until its sub-menu opens.
constexpr UINT kPlaceholderCommand = 1;

CString LoadCustomizeString(UINT id)
{
    CLxLocalResource scope;
    CString text;
    text.LoadString(id);
    return text;
}

BOOL IsHiddenSeparator(const CObject* object)
{
    // The cast is unchecked, so the list may hold nothing but tool bar buttons; null counts as no
    // separator.
    const auto* button = static_cast<const CLxToolbarButton*>(object);
    return button != nullptr && (button->m_nStyle & kButtonSeparator) != 0;
}

// The part of the command's string resource after the first newline, cut at the next one.
BOOL IsLightColor(COLORREF color)
{
    // All three channels must exceed 0xC0 (192): RGB(193, 193, 193) is light, RGB(192, 192, 192)
    // and pure yellow are not.
    return GetRValue(color) > 0xC0 && GetGValue(color) > 0xC0 && GetBValue(color) > 0xC0;
}

// Both ComputeSize and Draw take the glyph size from here, so the room reserved matches what is
// painted; with large icons a 9x9 glyph counts as 18x18.
CSize CustomizeGlyphSize()
{
    CSize size = MenuGlyphImages::GetImageSize();
    if (CLxToolBar::LargeIcons)
        size = CSize(size.cx * 2, size.cy * 2);
    return size;
}

} // namespace

CCustomizeButton::CCustomizeButton()
{
    // (UINT)-1 marks a button without a command of its own; AddHiddenItems and IsInHiddenList test
    // for the same value.
    m_nID = (UINT)-1;
}

CCustomizeButton::CCustomizeButton(int customizeId, LPCTSTR text) : CCustomizeButton()
{
    // An id of 0 or less means no customisation: Draw then leaves out the arrow glyph and
    // CreatePopupMenu the customise entry.
    m_customizeId = customizeId;
    m_customizeText = text != nullptr ? text : L"";
}

CCustomizeButton::~CCustomizeButton()
{
    // Only the pointers are dropped; the buttons themselves belong to the bar and must not be
    // deleted here.
    m_hiddenButtons.RemoveAll();
}

void CCustomizeButton::SetCustomize(int id, LPCTSTR text)
{
    m_customizeId = id;
    m_customizeText = text != nullptr ? text : L"";
}

// The parent bar, the hidden buttons and the extra size are not copied, since they describe one
// place on one bar. A copy gets its bar from SetParentWindow.
void CCustomizeButton::CopyFrom(const CLxToolbarButton& source)
{
    CLxToolbarMenuButton::CopyFrom(source);
    const CCustomizeButton* other = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CLxToolbarButton*>(&source));
    if (other == nullptr)
        return;
    m_customizeId = other->m_customizeId;
    m_customizeText = other->m_customizeText;
    m_nothingToShow = other->m_nothingToShow;
    m_extraSizeSwitch = other->m_extraSizeSwitch;
    m_rightAlign = other->m_rightAlign;
}

void CCustomizeButton::SetParentWindow(CWnd* parent)
{
    CLxToolbarMenuButton::SetParentWindow(parent);
    // Null when the parent is no tool bar, so each use of m_parentBar has to allow for that.
    m_parentBar = DYNAMIC_DOWNCAST(CLxToolBar, parent);
    m_showText = FALSE;
    m_nothingToShow = FALSE;
    // Looking the class up by name avoids a link-time dependency on the rebar class; when it is
    // not registered the lookup gives null and the bar counts as not in a rebar.
    const CRuntimeClass* rebar = CRuntimeClass::FromName("CReBar");
    CWnd* grandParent = parent != nullptr && parent->GetSafeHwnd() != nullptr ? parent->GetParent() : nullptr;
    m_inRebar = rebar != nullptr && grandParent != nullptr && grandParent->IsKindOf(rebar);
}

CSize CCustomizeButton::ComputeSize(CDC*, const CSize& defaultSize, BOOL horizontal)
{
    if (m_nothingToShow)
        return CSize(0, 0);
    // Loaded before the floating test, so the button has its text even when it takes no room on
    // the bar.
    if (m_strText.IsEmpty())
        m_strText.LoadString(kToolbarOptionsString);
    if (m_parentBar != nullptr && m_parentBar->IsFloating())
        return CSize(0, 0);
    const int margin = CLxVisualManager::GetInstance()->GetCustomizeButtonMargin();
    const CSize glyph = CustomizeGlyphSize();
    // The button is a quarter of the bar's height wide, but never narrower than glyph and margins.
    // With a default height of 22, a 9 pixel glyph and a margin of 2 that is max(5, 13) = 13. A
    // vertical bar applies the same rule to the button's height, using the default width.
    if (horizontal)
        return CSize(std::max<int>(defaultSize.cy / 4, glyph.cx + 2 * margin), defaultSize.cy);
    return CSize(defaultSize.cx, std::max<int>(defaultSize.cx / 4, glyph.cy + 2 * margin));
}

void CCustomizeButton::DrawGlyph(CDC* pDC, CRect area, int glyph, int variant, CSize glyphSize, BOOL shifted)
{
    // The area is passed by value, so the one pixel shift of a pressed button does not reach the
    // caller's rectangle.
    if (shifted)
        area.OffsetRect(1, 1);
    MenuGlyphImages::DrawCentered(pDC, glyph, area, variant, glyphSize);
}

void CCustomizeButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages*, BOOL horizontal, BOOL customizeMode,
                            BOOL highlighted, BOOL, BOOL)
{
    if (m_menuItem)
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const COLORREF color =
        customizeMode ? g_globalUiData.barTextColor : look->GetToolbarButtonTextColor(this, ButtonsIsRegular);
    const int variant = !m_onGlass && IsLightColor(color) ? 3 : 0;
    const BOOL open = IsDroppedDown();
    // Must be set before FillBackground: a look that paints the glyphs along with the background
    // clears it during that call, and the flag would otherwise stay cleared for later paints.
    m_drawGlyphs = TRUE;
    FillBackground(pDC, rect, highlighted || open);
    const CSize glyph = CustomizeGlyphSize();
    const int margin = look->GetCustomizeButtonMargin();
    const BOOL pressed = (m_nStyle & (kButtonPressed | kButtonChecked)) || open;
    // A flat drop-down look keeps the glyphs in place when the button is pressed.
    const BOOL shifted = pressed && !look->flatDropDownLook;
    // The customise arrow sits at the bottom of a horizontal bar's button and at the left of a
    // vertical bar's. For a 13x22 button with a 9 pixel glyph and a margin of 2 its area runs from
    // y 9 to 22, and the centred glyph from 11 to 20.
    if (m_customizeId > 0 && m_drawGlyphs) {
        CRect area = rect;
        if (horizontal)
            area.top = area.bottom - (glyph.cy + 2 * margin);
        else
            area.right = area.left + glyph.cx + 2 * margin;
        DrawGlyph(pDC, area, horizontal ? GlyphArrowDown : GlyphArrowLeft, variant, glyph, shifted);
    }
    // The sign for hidden buttons takes the opposite end. In the same 13x22 button its area is y 0
    // to 13 and the glyph 2 to 11, so the two glyphs meet without overlapping although their areas
    // do.
    if (HasHiddenButtons() && m_drawGlyphs) {
        CRect area = rect;
        if (horizontal)
            area.bottom = area.top + glyph.cy + 2 * margin;
        else
            area.left = area.right - (glyph.cx + 2 * margin);
        DrawGlyph(pDC, area, horizontal ? GlyphMoreRight : GlyphMoreDown, variant, glyph, shifted);
    }
    // While the bar is being customised the button gets no highlighted or pressed border.
    if (customizeMode)
        return;
    if (!pressed) {
        if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonChecked | kButtonIndeterminate)))
            look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
    } else {
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsPressed);
    }
}

void CCustomizeButton::OnCancelMode()
{
    CLxToolbarMenuButton::OnCancelMode();
    // The bar is asked to repaint the button only when an extra size has been set and the bar
    // still has a window.
    if (m_extraSizeOfBar != CSize(0, 0) && m_parentBar != nullptr && m_parentBar->GetSafeHwnd() != nullptr)
        m_parentBar->InvalidateButton(m_parentBar->ButtonToIndex(this));
}

CLxPopupMenu* CCustomizeButton::CreatePopupMenu()
{
    // No popup is offered while buttons are being dragged or customised; callers have to accept
    // null.
    if (CLxToolBar::AltDragActive || CLxToolBar::CustomizeModeActive)
        return nullptr;
    auto* popup = new CLxPopupMenu;
    popup->SetCustomizeMenu(TRUE);
    CLxPopupMenuBar& bar = *popup->GetMenuBar();
    if (m_parentBar != nullptr && m_parentBar->IsLocked())
        bar.SetSourceToolBar(m_parentBar);
    const BOOL rightToLeft = m_parentBar != nullptr && m_parentBar->GetSafeHwnd() != nullptr &&
                             (m_parentBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The alignment wish is ignored for a bar laid out right to left, and also stays off when
    // m_rightAlign was cleared.
    popup->SetRightAlign(m_rightAlign && !rightToLeft);
    // The count is compared again after the hidden items went in, so a separator precedes the
    // customise entry only when there is something above it.
    const int before = bar.GetCount();
    AddHiddenItems(bar);
    if (m_customizeId > 0) {
        AddCustomizeItems(bar, bar.GetCount() > before);
        if (m_parentBar != nullptr && m_parentBar->IsQuickCustomize()) {
            popup->DisableRecentlyUsedUntilClose();
            popup->SetGutterKind(1);
        }
    }
    // The popup posts its commands to the bar's owner.
    CWnd* owner = m_parentBar != nullptr && m_parentBar->GetSafeHwnd() != nullptr ? m_parentBar->GetOwner() : nullptr;
    // Without an owner the message window set earlier is left as it was.
    if (owner != nullptr)
        m_messageWnd = owner;
    return popup;
}

// Separators before the first real button and one at the very end are dropped. For separator, Cut,
// separator, Paste, separator the menu gets Cut, separator, Paste.
void CCustomizeButton::AddHiddenItems(CLxPopupMenuBar& bar)
{
    BOOL leading = TRUE;
    const CRuntimeClass* comboClass = CRuntimeClass::FromName("CLxToolbarComboBoxButton");
    for (POSITION pos = m_hiddenButtons.GetHeadPosition(); pos != nullptr;) {
        auto* hidden = static_cast<CLxToolbarButton*>(m_hiddenButtons.GetNext(pos));
        if (IsHiddenSeparator(hidden)) {
            if (leading)
                continue;
            // GetNext has already advanced pos, so null here means that this separator is the last
            // entry.
            if (pos == nullptr)
                break;
        }
        leading = FALSE;
        CLxToolbarButton* item = nullptr;
        // Menu buttons are re-created through their runtime class, so a derived type survives and
        // CopyFrom can bring over what that type adds, such as its sub-menu.
        if (hidden->IsKindOf(RUNTIME_CLASS(CLxToolbarMenuButton))) {
            item = static_cast<CLxToolbarButton*>(hidden->GetRuntimeClass()->CreateObject());
            if (item != nullptr)
                item->CopyFrom(*hidden);
        } else if (hidden->m_nID != 0 && hidden->m_nID != (UINT)-1 && !IsHiddenSeparator(hidden)) {
            item = new CLxToolbarMenuButton(hidden->m_nID, nullptr, hidden->GetImage(), hidden->m_strText,
                                            hidden->m_userImage);
        } else {
            // Separators and plain buttons without a command both become a separator; the entry
            // keeps its place, which the lookup by position needs.
            item = new CLxToolbarButton;
            item->m_nStyle = kButtonSeparator;
        }
        if (item == nullptr)
            continue;
        const BOOL combo = comboClass != nullptr && hidden->IsKindOf(comboClass);
        // A combo box takes its command's text even when it has a text of its own, as does any
        // item whose text is empty.
        if ((item->m_strText.IsEmpty() || combo) && !IsHiddenSeparator(item)) {
            CString text;
            CLxToolBar::ReadCommandText(hidden->m_nID, text);
            item->m_strText = text;
        }
        item->m_showText = TRUE;
        // The bar takes ownership only when the insertion succeeds; a refused item has to be freed
        // here.
        if (bar.InsertButton(item) < 0)
            delete item;
    }
}

CLxToolbarMenuButton* CCustomizeButton::NewAddRemoveItem() const
{
    auto* addRemove = new CLxToolbarMenuButton((UINT)-1, nullptr, -1, LoadCustomizeString(kAddRemoveButtonsString));
    addRemove->m_downArrow = TRUE;
    addRemove->m_addRemoveItem = TRUE;
    // The visible toolbars with a customise button in the parent bar's dock-bar row, or the parent bar alone.
    CObList toolbars;
    // With a dock-bar row only its visible bars that have a customise button are listed. Without
    // one the parent bar is listed unconditionally, provided it has a window.
    CLxDockBarRow* row = m_parentBar != nullptr ? m_parentBar->GetDockBarRow() : nullptr;
    if (row != nullptr) {
        for (POSITION pos = row->GetBars().GetHeadPosition(); pos != nullptr;) {
            auto* toolbar = DYNAMIC_DOWNCAST(CLxToolBar, row->GetBars().GetNext(pos));
            if (toolbar != nullptr && toolbar->IsVisible() && toolbar->GetCustomizeButton() != nullptr)
                toolbars.AddTail(toolbar);
        }
    } else if (m_parentBar != nullptr && m_parentBar->GetSafeHwnd() != nullptr) {
        toolbars.AddTail(m_parentBar);
    }
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        auto* toolbar = static_cast<CLxToolBar*>(toolbars.GetNext(pos));
        CString name;
        toolbar->GetWindowText(name);
        name.Trim();
        if (name.IsEmpty())
            name = LoadCustomizeString(kUntitledBarString);
        auto* barItem = new CLxToolbarMenuButton((UINT)-1, nullptr, -1, name);
        CString id;
        id.Format(L"%d", toolbar->GetDlgCtrlID());
        // The placeholder's text is the bar's control id in decimal (1001 becomes "1001"), so the
        // entry identifies its bar without holding a pointer to it.
        barItem->GetCommands().AddTail(new CLxToolbarMenuButton(kPlaceholderCommand, nullptr, -1, id));
        addRemove->GetCommands().AddTail(barItem);
    }
    // Added even when no tool bar was listed, so the sub-menu has at least this command.
    addRemove->GetCommands().AddTail(new CLxToolbarMenuButton(m_customizeId, nullptr, -1, m_customizeText));
    return addRemove;
}

void CCustomizeButton::AddCustomizeItems(CLxPopupMenuBar& bar, BOOL separator)
{
    if (separator) {
        auto* line = new CLxToolbarButton;
        line->m_nStyle = kButtonSeparator;
        if (bar.InsertButton(line) < 0)
            delete line;
    }
    CLxToolbarButton* item = nullptr;
    // Without quick customisation the customise command stands directly in the popup; otherwise it
    // moves to the end of the add or remove sub-menu.
    if (m_parentBar == nullptr || !m_parentBar->IsQuickCustomize())
        item = new CLxToolbarMenuButton(m_customizeId, nullptr, -1, m_customizeText);
    else
        item = NewAddRemoveItem();
    // No bar in this library is linked to a companion bar, so no one-row/two-rows item goes before it.
    item->m_showText = TRUE;
    if (bar.InsertButton(item) < 0)
        delete item;
}

// Items are copies, so the hidden button is found by position, not by pointer or command. Entries
// past the end of the list give FALSE: with Cut and Paste hidden, the customise entry after the
// separator has index 3 and FindIndex finds nothing.
BOOL CCustomizeButton::IsInHiddenList(CLxPopupMenuBar* menuBar, CLxToolbarButton* item)
{
    if (menuBar == nullptr || item == nullptr)
        return FALSE;
    int index = menuBar->ButtonToIndex(item);
    if (index < 0)
        return FALSE;
    // A leading separator was left out of the menu.
    if (!m_hiddenButtons.IsEmpty() && IsHiddenSeparator(m_hiddenButtons.GetHead()))
        ++index;
    POSITION pos = m_hiddenButtons.FindIndex(index);
    auto* hidden = pos != nullptr ? static_cast<CLxToolbarButton*>(m_hiddenButtons.GetAt(pos)) : nullptr;
    if (hidden == nullptr)
        return FALSE;
    const UINT command = hidden->m_nID;
    // The order of the tests matters: the bar's OnButtonClick gets its chance even for a button
    // without a command, and a nonzero result ends the handling before usage is counted.
    if (m_parentBar == nullptr || m_parentBar->OnButtonClick(hidden) || command == 0 || command == (UINT)-1)
        return TRUE;
    CLxToolBar::AddCommandUsage(command);
    if (hidden->OnClickUp())
        return TRUE;
    CLxCustomizeDialogServices& tools = LxCustomizeDialogServices();
    // A user tool that cannot be started falls through to the ordinary command below.
    if (tools.IsUserToolCommand(command) && tools.InvokeUserTool(command))
        return TRUE;
    CWnd* owner = m_parentBar->GetSafeHwnd() != nullptr ? m_parentBar->GetOwner() : nullptr;
    // Posted rather than sent, so the owner's handler runs from the message loop after this click
    // has returned.
    if (owner != nullptr && ::IsWindow(owner->GetSafeHwnd()))
        owner->PostMessage(WM_COMMAND, command);
    return TRUE;
}
