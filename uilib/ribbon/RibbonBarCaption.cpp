// CLxRibbonBar: the frame's caption it draws (its decision, the frame's caption buttons, clicks), the frame's
// system menu, the tab row's own elements and the additional element.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Taken off tabsRight in LayoutTabRowElements as plain pixels; unlike the gap in
// GetCaptionTextRect it does not go through ScaleByDPI.
constexpr int kTabRowElementsGap = 4;

// Greys (or enables) a system menu command by its id.
void EnableSysCommand(CMenu* menu, UINT command, BOOL enable)
{
    menu->EnableMenuItem(command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

} // namespace

// ---- Caption ----

void CLxRibbonBar::UpdateCaptionRect()
{
    // An empty captionRect is how the other methods learn that there is no caption to draw,
    // measure or click.
    captionRect = captionShown ? GetCaptionRowRect() : CRect();
    // The backstage view leaves the caption the bar draws for the frame uncovered.
    backstageTopOffset = captionShown ? captionRect.bottom : 0;
}

// Returns whether the decision changed, not the decision itself, which stays in captionShown.
// OnFrameLookChanged needs the difference to know if the frame must be laid out again.
BOOL CLxRibbonBar::UpdateCaptionShown()
{
    // Without a window there is no parent to ask, so the decision falls to FALSE and the buttons
    // are deleted.
    CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
    const CLxFrameImpl* impl = frame != nullptr ? LxFrameServices().FrameImplOf(frame) : nullptr;
    // Glass is not drawn by the bar here: a look drawing on glass answers that it does not draw the caption.
    const BOOL shown = impl != nullptr && !impl->isMDIChild && !captionOnGlass && !IsStatusBarLike() &&
                       CLxVisualManager::GetInstance()->IsOwnerDrawnMainFrameCaption();
    const BOOL changed = shown != captionShown;
    captionShown = shown;
    // Runs even when the decision is unchanged, because the frame may have been maximized or
    // restored since the last call.
    UpdateFrameCaptionButtons(shown);
    return changed;
}

BOOL CLxRibbonBar::OnFrameLookChanged()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    if (UpdateCaptionShown()) {
        // The frame's non-client area follows the new decision; its layout gives the bar its new height.
        CWnd* frame = GetParent();
        // Nothing moves or resizes here; SWP_FRAMECHANGED alone makes Windows calculate the
        // non-client area again.
        frame->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (auto* frameWnd = DYNAMIC_DOWNCAST(CFrameWnd, frame))
            frameWnd->RecalcLayout(TRUE);
    }
    // Done whether or not the decision changed, as the call is about a new look and not just about
    // the caption.
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return captionShown;
}

void CLxRibbonBar::OnFrameSized()
{
    if (GetSafeHwnd() == nullptr || frameCaptionButtons.GetSize() == 0)
        return;
    // A size change can mean maximized or restored, so the size button's command is matched to the
    // frame before the layout and repaint.
    UpdateFrameCaptionButtons(captionShown);
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CLxRibbonBar::DeleteFrameCaptionButtons()
{
    for (INT_PTR i = 0; i < frameCaptionButtons.GetSize(); i++) {
        CLxBaseRibbonElement* button = frameCaptionButtons[i];
        // The bar keeps plain pointers to the element under the mouse, the pressed one and the one
        // with the tooltip. Each must be let go before the delete, or it would point to freed
        // memory.
        if (hotElement == button)
            hotElement = nullptr;
        if (pressedElement == button)
            pressedElement = nullptr;
        if (toolTipElement == button)
            TrackToolTipElement(nullptr);
        delete button;
    }
    frameCaptionButtons.RemoveAll();
}

// Buttons are created once and then kept: the minimize and maximize styles are read only while the
// array is empty, and later calls change just the size button's command. To pick up changed styles
// the array has to be emptied first.
void CLxRibbonBar::UpdateFrameCaptionButtons(BOOL shown)
{
    CWnd* frame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    const DWORD style = frame != nullptr ? frame->GetStyle() : 0;
    // A missing frame leaves style at 0 and so ends here too, which is why frame can be used
    // unchecked below.
    if (!shown || (style & WS_SYSMENU) == 0) {
        DeleteFrameCaptionButtons();
        return;
    }
    if (frameCaptionButtons.GetSize() == 0) {
        CArray<UINT, UINT> commands;
        if (style & WS_MINIMIZEBOX)
            commands.Add(SC_MINIMIZE);
        if (style & WS_MAXIMIZEBOX)
            commands.Add(SC_MAXIMIZE);
        // Array order is the order on screen from left to right, so close is added last and lands
        // at the right edge.
        commands.Add(SC_CLOSE);
        for (INT_PTR i = 0; i < commands.GetSize(); i++) {
            auto* button = new CLxRibbonCaptionButton(commands[i], nullptr);
            button->SetParentWnd(this);
            frameCaptionButtons.Add(button);
        }
    }
    const UINT sizeCommand = frame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
    for (INT_PTR i = 0; i < frameCaptionButtons.GetSize(); i++) {
        CLxBaseRibbonElement* button = frameCaptionButtons[i];
        // Both ids are tested because the button carries whichever one the previous call gave it.
        if (button->GetID() == SC_MAXIMIZE || button->GetID() == SC_RESTORE)
            button->SetID(sizeCommand);
    }
}

// Places the buttons from the right edge leftwards. With a row ending at 800 and three buttons 46
// wide, close gets 754 to 800, maximize 708 to 754 and minimize 662 to 708.
void CLxRibbonBar::LayoutFrameCaptionButtons(CDC* pDC)
{
    const CRect row = captionShown ? GetCaptionRowRect() : CRect();
    int right = row.right;
    for (INT_PTR i = frameCaptionButtons.GetSize() - 1; i >= 0; i--) {
        CLxBaseRibbonElement* button = frameCaptionButtons[i];
        if (row.IsRectEmpty()) {
            // Rectangles of a hidden caption are emptied so that FrameCaptionButtonsLeft does not
            // use old positions.
            button->rect.SetRectEmpty();
            continue;
        }
        CSize size = button->GetRegularSize(pDC);
        // Keeps at least one pixel free above and below: in a row 30 high a button is at most 28
        // high and starts one pixel down.
        size.cy = std::min<int>(size.cy, row.Height() - 2);
        const int top = row.top + (row.Height() - size.cy) / 2;
        button->rect = CRect(right - size.cx, top, right, top + size.cy);
        right -= size.cx;
    }
}

int CLxRibbonBar::FrameCaptionButtonsLeft()
{
    const CRect row = GetCaptionRowRect();
    if (frameCaptionButtons.GetSize() == 0 || frameCaptionButtons[0]->rect.IsRectEmpty())
        return row.right;
    // The first button is the leftmost, so this holds only after LayoutFrameCaptionButtons has run
    // for the current row.
    return frameCaptionButtons[0]->rect.left;
}

CRect CLxRibbonBar::GetSysIconRect()
{
    if (captionRect.IsRectEmpty())
        return CRect();
    CRect square = captionRect;
    square.right = square.left + square.Height();
    // On glass the toolbar can start beyond the square only when the round application button lies in the caption row
    // before it; reaching on to the toolbar would take the presses of that button, which come after this area's.
    if (captionOnGlass && captionShown && !quickAccessToolbar.rect.IsRectEmpty())
        square.right = std::min<int>(square.right, quickAccessToolbar.rect.left - 1);
    return square;
}

// Starts with the whole caption and narrows it from both sides, using the rectangles of the main
// button, toolbar, frame buttons and context captions. Those must be laid out before this is
// called.
CRect CLxRibbonBar::GetCaptionTextRect()
{
    if (captionRect.IsRectEmpty())
        return CRect();
    const int gap = g_globalUtils.ScaleByDPI(4);
    CRect text = captionRect;
    text.left = GetSysIconRect().right + gap;
    if (MainButtonInCaptionRow())
        text.left = std::max<int>(text.left, mainButton->rect.right + gap);
    if (!quickAccessToolbar.rect.IsRectEmpty() && !quickAccessBelow)
        text.left = std::max<int>(text.left, quickAccessToolbar.rect.right + gap);
    text.right = FrameCaptionButtonsLeft() - gap;
    // The title keeps left of the context captions.
    for (INT_PTR i = 0; i < contextCaptions.GetSize(); i++) {
        const CRect& caption = contextCaptions[i]->rect;
        // A context caption that begins at or before the text's left edge is passed over, since
        // cutting at it would leave no title at all.
        if (!caption.IsRectEmpty() && caption.left > text.left)
            text.right = std::min<int>(text.right, caption.left - gap);
    }
    // With too little room, such as left 300 and right 290, callers get an empty rectangle instead
    // of an inverted one.
    if (text.right <= text.left)
        text.SetRectEmpty();
    return text;
}

void CLxRibbonBar::DrawCaption(CDC* pDC)
{
    if (captionRect.IsRectEmpty())
        return;
    CLxVisualManager::GetInstance()->DrawRibbonCaption(pDC, this, captionRect, GetCaptionTextRect());
}

BOOL CLxRibbonBar::SysIconClickAllowed()
{
    // Elsewhere the frame's icon is a part of the caption: a press on it drags the frame.
    if ((minimizeState & 2) == 0 && !IsTabStyleMainButton())
        return FALSE;
    if (!isLocked)
        return TRUE;
    // A locked bar accepts the press only if the look's option is off and the backstage view is
    // closed.
    return !CLxVisualManager::GetInstance()->GetRibbonBarOptionDefault() && !backstageShown;
}

// TRUE means the press is used up, even where nothing follows from it.
BOOL CLxRibbonBar::OnCaptionClick(CPoint point)
{
    CRect caption = captionRect;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (look->IsRibbonMainButtonTall() || (isLocked && (look->GetRibbonBarOptionDefault() || backstageShown)))
        caption.bottom += captionHeightExtra;
    // Extending the bottom does not revive a missing caption: an empty captionRect still has no
    // width, so it fails here.
    if (caption.IsRectEmpty() || !caption.PtInRect(point))
        return FALSE;
    if (CWnd* menu = CLxPopupMenu::GetActiveMenu()) {
        // Sent rather than posted, so the menu handles its closing before the frame starts to
        // drag.
        if (::IsWindow(menu->GetSafeHwnd()))
            menu->SendMessage(WM_CLOSE);
    }
    if (captionNoClickRect.PtInRect(point))
        return TRUE;
    CWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    // Handing the press over as one on a real title bar lets Windows do the dragging. The message
    // expects screen coordinates, hence the conversion above.
    frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

BOOL CLxRibbonBar::OnCaptionDoubleClick(CPoint point)
{
    // Unlike a single click, this tests the caption without captionHeightExtra, and the no-click
    // area answers FALSE.
    if (captionRect.IsRectEmpty() || !captionRect.PtInRect(point) || captionNoClickRect.PtInRect(point))
        return FALSE;
    CWnd* frame = GetParent();
    // Posted so that this handler returns before the frame changes its size.
    if (frame != nullptr && (frame->GetStyle() & WS_MAXIMIZEBOX) != 0)
        frame->PostMessage(WM_SYSCOMMAND, frame->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE, 0);
    return TRUE;
}

void CLxRibbonBar::PrepareSysMenu(CMenu* menu, CWnd* frame)
{
    if (menu == nullptr || frame == nullptr)
        return;
    menu->SetDefaultItem(SC_CLOSE);
    const BOOL maximized = frame->IsZoomed();
    EnableSysCommand(menu, SC_SIZE, !maximized);
    EnableSysCommand(menu, SC_MOVE, !maximized);
    EnableSysCommand(menu, SC_MAXIMIZE, !maximized);
    EnableSysCommand(menu, SC_RESTORE, maximized);
    const DWORD style = frame->GetStyle();
    // Must come after the general enabling above, which would otherwise switch sizing back on for
    // a frame with a fixed border.
    if ((style & WS_THICKFRAME) == 0)
        EnableSysCommand(menu, SC_SIZE, FALSE);
    if ((style & WS_MAXIMIZEBOX) == 0) {
        // The menu is the frame's own copy, so removed items stay removed; on the next call the
        // commands for them simply find nothing.
        menu->DeleteMenu(SC_RESTORE, MF_BYCOMMAND);
        menu->DeleteMenu(SC_MAXIMIZE, MF_BYCOMMAND);
    }
    if ((style & WS_MINIMIZEBOX) == 0)
        menu->DeleteMenu(SC_MINIMIZE, MF_BYCOMMAND);
}

void CLxRibbonBar::ShowSysMenu(CPoint screen)
{
    CWnd* frame = GetParentFrame();
    CMenu* menu = frame != nullptr ? frame->GetSystemMenu(FALSE) : nullptr;
    if (menu == nullptr)
        return;
    PrepareSysMenu(menu, frame);
    // The handle is kept because the frame can be destroyed while the menu is open; it is checked
    // again before the command is posted.
    const HWND frameWnd = frame->GetSafeHwnd();
    // The chosen command goes to the frame as a system command, whichever way the menu was shown.
    UINT command = 0;
    if (CLxContextMenuManager::Instance != nullptr)
        command = CLxContextMenuManager::Instance->TrackPopupMenu(menu->GetSafeHmenu(), screen.x, screen.y, frame);
    else
        command = static_cast<UINT>(::TrackPopupMenu(menu->GetSafeHmenu(), TPM_CENTERALIGN | TPM_RETURNCMD, screen.x,
                                                     screen.y, 0, frameWnd, nullptr));
    // Zero means the menu was dismissed without a choice.
    if (command != 0 && ::IsWindow(frameWnd))
        ::PostMessage(frameWnd, WM_SYSCOMMAND, command, 0);
}

// ---- Elements of the tab row ----

void CLxRibbonBar::AddToTabs(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return;
    element->SetParentWnd(this);
    element->accessibleChild = TRUE;
    tabRowElements.AddElement(element);
    tabRowElements.SetParentWnd(this);
}

void CLxRibbonBar::RemoveAllFromTabs()
{
    tabRowElements.RemoveAll();
}

// Takes its room from the right end of the tabs by lowering tabsRight, so tabsRight must be set
// afresh before each call. With tabsRight 600 and elements 80 wide, they start at 520 and the tabs
// end at 516.
void CLxRibbonBar::LayoutTabRowElements(CDC* pDC)
{
    // Emptied first so that after either early return HitTestTabRowElements finds nothing.
    tabRowElements.rect.SetRectEmpty();
    if (tabRowElements.GetCount() == 0)
        return;
    tabRowElements.SetParentWnd(this);
    const CSize size = tabRowElements.GetRegularSize(pDC);
    const int rowTop = GetTabRowRect().top;
    // Centres the elements in the row: height 16 in a row of 24 starts 4 down. Taller elements
    // start at the row's top instead of above it.
    const int top = rowTop + std::max<int>(0, (tabRowHeight - size.cy) / 2);
    const int left = tabsRight - static_cast<int>(size.cx);
    // The tabs keep at least a row of their own left of the elements.
    if (left <= tabsLeft)
        return;
    tabRowElements.rect = CRect(left, top, tabsRight, top + size.cy);
    tabRowElements.OnBeforeLayout(pDC);
    tabsRight = left - kTabRowElementsGap;
}

CLxBaseRibbonElement* CLxRibbonBar::HitTestTabRowElements(CPoint point)
{
    if (tabRowElements.rect.IsRectEmpty() || !tabRowElements.rect.PtInRect(point))
        return nullptr;
    return tabRowElements.HitTest(point);
}

// ---- The additional element ----

void CLxRibbonBar::SetAdditionalElement(CLxBaseRibbonElement* element)
{
    // Setting the same element again must stop here, or the delete below would destroy the element
    // about to be stored.
    if (element == additionalElement)
        return;
    // The bar owns the additional element, so a caller must not delete one it has passed in.
    // Passing null just removes the current one.
    delete additionalElement;
    additionalElement = element;
    if (element != nullptr)
        element->SetParentWnd(this);
}
