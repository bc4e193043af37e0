// CLxCalendarMenuButton: the date, its sharing by command, archives and the calendar popup.
#include "framework/Pch.h"
#include "uilib/calendar/CalendarMenuButton.h"

#include "uilib/calendar/CalendarBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

// Keeps a date on a toolbar or menu button and spreads each change to the other controls of the
// same command. SetDate stores the date in the button and in a table shared by the process, then
// updates buttons and calendar bars that carry the same command id. Draw splits the button into a
// command part and an arrow part and stores the arrow's rectangle. OnClick opens or closes the
// popup, which CreatePopupMenu builds from the current date and command id.
IMPLEMENT_SERIAL(CLxCalendarMenuButton, CLxToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CMap<UINT, UINT, COleDateTime, const COleDateTime&> CLxCalendarMenuButton::DatesByCommand(10);

// A new button starts at the current time and writes nothing to DatesByCommand; SetDate and
// CopyFrom do that.
CLxCalendarMenuButton::CLxCalendarMenuButton() : date(COleDateTime::GetCurrentTime()) {}

CLxCalendarMenuButton::CLxCalendarMenuButton(UINT id, int image, LPCTSTR text)
    : CLxToolbarMenuButton(id, nullptr, image, text), date(COleDateTime::GetCurrentTime())
{
}

CLxCalendarMenuButton::~CLxCalendarMenuButton() = default;

void CLxCalendarMenuButton::SetDate(const COleDateTime& newDate, BOOL notify)
{
    // The button's own state, the shared table and the repaint come first, so they are done even
    // when notify is FALSE.
    date = newDate;
    DatesByCommand.SetAt(m_nID, newDate);
    if (m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr)
        m_parent->InvalidateRect(m_rect, TRUE);
    if (!notify)
        return;
    CObList buttons;
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = DYNAMIC_DOWNCAST(CLxCalendarMenuButton, buttons.GetNext(pos));
        // Passing FALSE stops the other buttons from notifying in turn, which would send the call
        // back here without end.
        if (other != nullptr && other != this)
            other->SetDate(newDate, FALSE);
    }
    // Calendar bars are not command buttons, so they are found by walking all toolbars and
    // comparing their command id.
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = DYNAMIC_DOWNCAST(CLxCalendarBar, bars.GetNext(pos));
        if (bar != nullptr && bar->commandId == m_nID)
            bar->calendar.SetDate(newDate);
    }
}

void CLxCalendarMenuButton::CopyFrom(const CLxToolbarButton& source)
{
    // The base copy runs first, so the table entry below is written under the id the button has
    // after it.
    CLxToolbarMenuButton::CopyFrom(source);
    const auto* other = DYNAMIC_DOWNCAST(CLxCalendarMenuButton, const_cast<CLxToolbarButton*>(&source));
    // A source of another class has no date to give; this button then keeps its own date and extra
    // settings.
    if (other == nullptr)
        return;
    date = other->date;
    DatesByCommand.SetAt(m_nID, date);
    for (int i = 0; i < 4; ++i)
        extraSettings[i] = other->extraSettings[i];
}

void CLxCalendarMenuButton::Serialize(CArchive& ar)
{
    CLxToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        // Four values follow the base class data, each as a 32-bit LONG. Loading reads the same
        // count in the same order, so changing the array's size changes the archive format.
        for (int value : extraSettings)
            ar << static_cast<LONG>(value);
        return;
    }
    for (int& value : extraSettings) {
        LONG read = 0;
        ar >> read;
        value = static_cast<int>(read);
    }
    // The date is not archived: a loaded button takes the date of a button of its command.
    CObList buttons;
    // The id used here comes after the base class has loaded. The loop does not stop at a match,
    // so the last other button in the list decides; with none, the date stays as it was.
    CLxToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = DYNAMIC_DOWNCAST(CLxCalendarMenuButton, buttons.GetNext(pos));
        if (other != nullptr && other != this)
            date = other->date;
    }
}

void CLxCalendarMenuButton::Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal,
                                 BOOL customizeMode, BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons)
{
    // Emptied first, so a menu item or a button without an arrow leaves no old arrow rectangle
    // behind.
    m_arrowRect.SetRectEmpty();
    if (m_menuItem) {
        DrawMenuItem(pDC, rect, images, customizeMode, highlighted, grayDisabledButtons);
        return;
    }
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL open = m_popupMenu != nullptr;
    FillBackground(pDC, rect, highlighted || open);
    CSize arrow = MenuGlyphImages::GetImageSize();
    if (CLxToolBar::LargeIcons)
        arrow = CSize(arrow.cx * 2, arrow.cy * 2);
    // A button that takes the look's extra size keeps the arrow inside the grown edges, one pixel in even when the
    // look adds nothing (unlike the plain toolbar menu button, which insets only for a size that is not zero).
    const BOOL usesExtraSize = HasExtraSize();
    const CSize extra = usesExtraSize ? look->GetButtonExtraSize() : CSize(0, 0);
    CRect image = rect;
    if (usesExtraSize)
        image.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
    CRect button = rect;
    // The menu image margin keeps both the button part and the arrow part off the button's edges.
    const int margin = look->GetMenuImageMargin();
    if (horizontal) {
        image.DeflateRect(margin, 0);
        button.DeflateRect(margin, 0);
    } else {
        image.DeflateRect(0, margin);
        button.DeflateRect(0, margin);
    }
    // Worked across a horizontal button 40 wide with no margin or extra size and an arrow 9 wide:
    // the button part ends at 40 - 9 - 2 = 29 and the arrow part runs from 28 to 40. The one
    // shared pixel lets the two borders meet.
    if (m_arrow) {
        m_arrowRect = image;
        if (horizontal) {
            button.right = image.right - arrow.cx - 2;
            m_arrowRect.left = button.right - 1;
        } else {
            button.bottom = image.bottom - arrow.cy - 2;
            m_arrowRect.top = button.bottom - 1;
        }
        m_arrowRect.OffsetRect(-extra.cx / 2, -extra.cy / 2);
    }
    // The style is put back after the command part is drawn, because the pressed, disabled and
    // border choices below read it again.
    const UINT savedStyle = m_nStyle;
    const BOOL hasCommandPart = m_nID != 0 && m_nID != (UINT)-1;
    DrawCommandPart(pDC, button, images, horizontal, customizeMode, highlighted, grayDisabledButtons);
    m_nStyle = savedStyle;
    const BOOL pressed = (m_nStyle & (kButtonPressed | kButtonChecked)) != 0 || open;
    // In customize mode the grey look tells whether the button can be customized, not whether its
    // command is disabled.
    const BOOL disabledLook = customizeMode ? !IsCustomizable() : (m_nStyle & kButtonDisabled) != 0;
    if (m_arrow) {
        CRect glyph = m_arrowRect;
        // A checked button's arrow stays put; only a press or an open popup moves it.
        if (((m_nStyle & kButtonPressed) != 0 || open) && !look->flatDropDownLook)
            glyph.OffsetRect(1, 1);
        MenuGlyphImages::DrawCentered(pDC, horizontal ? GlyphArrowDown : GlyphArrowRight, glyph,
                                      look->GetMenuItemArrowState(this, highlighted, pressed, disabledLook), arrow);
    }
    if (customizeMode || !drawBorder)
        return;
    if (!pressed) {
        if (highlighted && !(m_nStyle & (kButtonDisabled | kButtonIndeterminate)))
            look->DrawButtonBorder(pDC, this, rect, ButtonsIsHighlighted);
    } else if (m_arrow && m_arrowClicked && hasCommandPart && !look->flatDropDownLook) {
        // Split: the button part raised, the arrow part sunk (its right and bottom edges one pixel in).
        look->DrawButtonBorder(pDC, this, button, ButtonsIsHighlighted);
        CRect arrowPart = m_arrowRect;
        arrowPart.right -= 1;
        arrowPart.bottom -= 1;
        look->DrawButtonBorder(pDC, this, arrowPart, ButtonsIsPressed);
    } else {
        look->DrawButtonBorder(pDC, this, rect, ButtonsIsPressed);
    }
}

int CLxCalendarMenuButton::DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected)
{
    const UINT id = m_nID;
    // The base class draws the list entry while the id is 0. The real id must be restored on the
    // way out, or the button would lose its command.
    m_nID = 0;
    const int width = CLxToolbarMenuButton::DrawOnCustomizeList(pDC, rect, selected);
    m_nID = id;
    return width;
}

CLxPopupMenu* CLxCalendarMenuButton::CreatePopupMenu()
{
    return new CCalendarPopup(date, m_nID);
}

BOOL CLxCalendarMenuButton::OnClick(CWnd* parent, BOOL delayed)
{
    // Draw reads this flag: with it cleared, a pressed button gets one sunken border instead of
    // the split one.
    m_arrowClicked = FALSE;
    auto* bar = DYNAMIC_DOWNCAST(CLxToolBar, parent);
    if (m_popupMenu != nullptr) {
        CLxPopupMenu* popup = m_popupMenu;
        // The link between popup and button is cut on both sides before the window is destroyed,
        // so neither refers to the other during the teardown; the local pointer serves for the
        // remaining calls.
        popup->ForgetParentButton();
        m_popupMenu = nullptr;
        if (::IsWindow(popup->GetSafeHwnd())) {
            popup->SetCloseParentOnDestroy(FALSE);
            popup->DestroyWindow();
        }
        if (bar != nullptr)
            bar->SetHighlightedButton(nullptr);
    } else {
        auto* popupBar = DYNAMIC_DOWNCAST(CLxPopupMenuBar, parent);
        if (popupBar != nullptr && delayed && !CLxToolBar::CustomizeModeActive) {
            // Here the popup is only scheduled. The method still returns TRUE, although nothing is
            // open yet.
            popupBar->StartPopupMenuTimer(this, 1);
        } else {
            CLxToolbarButton* open = bar != nullptr ? bar->GetDroppedDownMenu() : nullptr;
            // Another button's open menu is cancelled before this one opens.
            if (open != nullptr && open != this)
                open->OnCancelMode();
            // On failure the method leaves before the highlight and the repaint, so the bar stays
            // as it was apart from a menu cancelled above.
            if (!OpenPopupMenu(parent))
                return FALSE;
        }
        if (bar != nullptr)
            bar->SetHighlightedButton(this);
    }
    if (m_parent != nullptr && m_parent->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        rect.InflateRect(4, 4);
        m_parent->InvalidateRect(rect, TRUE);
    }
    return TRUE;
}
