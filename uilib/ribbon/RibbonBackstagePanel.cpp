// CLxRibbonBackstageViewPanel: command column layout, page switching with transitions, page area scroll bars.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"

#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/ribbon/RibbonBackstageItems.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Lays out the backstage's command column with the chosen button's page beside it, scrolls both
// together and switches between pages. The selectedItem is the button whose page is shown;
// nextItem is set only while another page is coming in, and RepositionPage prefers it. A choice
// goes through SelectView, which either starts a transition that OnPageTransitionFinished
// completes, or hides the old page and calls ShowSelected at once. A pagesRect that is not empty
// marks a running transition, which keys, mouse presses and drawing test for. The inScrollUpdate
// flag stops the layout and the scroll bar update from calling each other without end.
IMPLEMENT_DYNCREATE(CLxRibbonBackstageViewPanel, CLxRibbonMainPanel)

namespace {

// Runs the bar's client-area device context with the bar's font for a layout step.
class BarLayoutDC {
public:
    // The members are initialised in the order they are declared, so dc has to stay declared
    // before old, whose initialiser uses it. The destructor puts the old font back before the
    // context is released.
    explicit BarLayoutDC(CLxRibbonBar* bar) : dc(bar), old(dc.SelectObject(bar->GetBarFont())) {}
    ~BarLayoutDC() { dc.SelectObject(old); }
    BarLayoutDC(const BarLayoutDC&) = delete;
    BarLayoutDC& operator=(const BarLayoutDC&) = delete;
    CDC* Get() { return &dc; }

private:
    CClientDC dc;
    CFont* old;
};

// The title text: "&&" stays as one "&", every other "&" goes.
CString BackstageTitleText(const CString& text)
{
    CString title = text;
    // Doubled ampersands are parked as two control characters, so that Remove takes only the
    // mnemonic marks. "Save && &Print" ends up as "Save & Print".
    title.Replace(L"&&", L"\x01\x01");
    title.Remove(L'&');
    title.Replace(L"\x01\x01", L"&");
    return title;
}

// Places and shows a page-area scroll bar over the range with the page given; the offset is kept in the range.
void ShowPageScrollBar(CScrollBar* bar, const CRect& place, int range, int page, int& offset)
{
    bar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The offset is limited to range - page: with a range of 1000 and a page of 600, an offset of
    // 500 becomes 400. The outer max keeps it at 0 if the page is larger than the range. The
    // caller's offset itself is changed, which AdjustScrollBars uses to notice a move.
    offset = std::max(0, std::min(offset, range - page));
    // The bar's units are the range's pixels, 0 to range - 1, so that its last position, range - page, shows the
    // content's last pixel, however few pixels are hidden.
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, range - 1, static_cast<UINT>(page), offset, 0};
    bar->SetScrollInfo(&info, TRUE);
    bar->ShowWindow(SW_SHOWNOACTIVATE);
}

} // namespace

CLxRibbonBackstageViewPanel::CLxRibbonBackstageViewPanel()
{
    menuMode = TRUE;
    spaceActivates = TRUE;
}

CLxRibbonBackstageViewPanel::~CLxRibbonBackstageViewPanel()
{
    // A transition still running is stopped before the panel it draws for goes away.
    StopPageTransition(FALSE);
}

CLxRibbonButton* CLxRibbonBackstageViewPanel::AddCommand(UINT commandId, LPCTSTR label, int image)
{
    auto* button = new CLxRibbonButton(commandId, label, image);
    CLxRibbonPanel::Insert(button, -1);
    return button;
}

CLxRibbonButton* CLxRibbonBackstageViewPanel::AddView(UINT commandId, LPCTSTR label,
                                                      CLxRibbonBackstageViewItemForm* page, int image)
{
    // Without a page nothing is added; a plain command belongs in AddCommand.
    if (page == nullptr)
        return nullptr;
    auto* button = new CLxRibbonButton(commandId, label, image);
    button->SetDefaultCommandMode();
    page->SetDefaultCommandMode();
    // The page hangs under its button as a sub-item, and this link is what GetPage follows to tell
    // a view button from a plain command.
    button->AddSubItem(page);
    CLxRibbonPanel::Insert(button, -1);
    return button;
}

void CLxRibbonBackstageViewPanel::OnUpdateCmdUI(CLxRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler)
{
    CLxRibbonElementArray all;
    GetElements(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++) {
        CLxBaseRibbonElement* element = all[i];
        if (!LxIsRibbonCommand(element->GetID()))
            continue;
        // View buttons and their pages switch the view rather than run a command, so a missing
        // handler must not disable them.
        const BOOL showsPage =
            GetPage(element) != nullptr || element->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageViewItemForm));
        cmdUI->element = element;
        cmdUI->m_nID = element->GetID();
        cmdUI->DoUpdate(target, disableIfNoHandler && !showsPage);
    }
    // The object belongs to the caller and may outlive the elements, so it is not left pointing at
    // the last one.
    cmdUI->element = nullptr;
}

CLxRibbonBackstageViewItemForm* CLxRibbonBackstageViewPanel::GetPage(CLxBaseRibbonElement* element)
{
    if (element == nullptr)
        return nullptr;
    // Null comes back both for an element without a sub-item and for one whose sub-item is not a
    // page, so callers use this as the test for a view button.
    return DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemForm, element->GetDefaultSubItem());
}

void CLxRibbonBackstageViewPanel::CopyFrom(CLxRibbonPanel& other)
{
    CLxRibbonMainPanel::CopyFrom(other);
    auto* source = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewPanel, &other);
    // From a panel of another class only the base class's part is taken over.
    if (source == nullptr)
        return;
    fullWidthPages = source->fullWidthPages;
    showPageCaptions = source->showPageCaptions;
    ribbonBar = source->ribbonBar;
}

void CLxRibbonBackstageViewPanel::SetHost(CWnd* host, CLxRibbonBar* bar)
{
    hostWnd = host;
    ribbonBar = bar;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        elements[i]->SetParentWnd(host);
        // The page needs the way back to its panel; RepositionPage sets it again, which also
        // covers views added after this call.
        if (CLxRibbonBackstageViewItemForm* page = GetPage(elements[i]))
            page->backstagePanel = this;
    }
}

CWnd* CLxRibbonBackstageViewPanel::GetParentWnd()
{
    return hostWnd != nullptr ? hostWnd : CLxRibbonPanel::GetParentWnd();
}

CLxBaseRibbonElement* CLxRibbonBackstageViewPanel::GetViewButton(int index)
{
    int count = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        // Plain commands are not counted: in a column of command, view A, command, view B, index 1
        // is view B. A negative or too large index gives null.
        if (GetPage(elements[i]) == nullptr)
            continue;
        if (count++ == index)
            return elements[i];
    }
    return nullptr;
}

// ---- Layout ----

void CLxRibbonBackstageViewPanel::RecalcLayout(CDC* pDC, CRect layoutRect)
{
    // The command column is the application menu's, scrolled with the page.
    CLxRibbonMainPanel::RecalcLayout(pDC, layoutRect);
    // The start page is picked at the first real layout, not in a pass that only computes widths.
    // While no page can be chosen, each later layout tries again.
    if (selectedItem == nullptr && !computingWidths)
        ChooseStartPage();
    // Collapsing the column to zero width lets the page start at the left edge.
    if (fullWidthPages)
        commandsRect.right = commandsRect.left;
    pageRect = layoutRect;
    pageRect.left = commandsRect.right;
    pageRect.top -= scrollOffset;
    // A width pass must not move windows. In a real layout the scroll bars come first, because
    // they trim pageRect before the page is placed in it.
    if (!computingWidths) {
        AdjustScrollBars();
        RepositionPage();
    }
}

void CLxRibbonBackstageViewPanel::ChooseStartPage()
{
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr) {
        CFrameWnd* target = hostWnd->GetParentFrame();
        if (target != nullptr) {
            CLxRibbonCmdUI cmdUI;
            cmdUI.m_pOther = hostWnd;
            // The commands are updated before the choice, so that the IsDisabled tests below see
            // the current state.
            OnUpdateCmdUI(&cmdUI, target, TRUE);
        }
    }
    CLxBaseRibbonElement* chosen = nullptr;
    if (ribbonBar != nullptr) {
        // The value -1 means no start page was asked for, and the default page's index is used
        // instead. Both count view buttons only, as in GetViewButton. If the button is missing or
        // disabled, the loop below takes the first enabled, visible view.
        const int index =
            ribbonBar->backstageStartPage != -1 ? ribbonBar->backstageStartPage : ribbonBar->backstageDefaultPage;
        CLxBaseRibbonElement* button = index >= 0 ? GetViewButton(index) : nullptr;
        if (button != nullptr && !button->IsDisabled())
            chosen = button;
    }
    for (INT_PTR i = 0; chosen == nullptr && i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* element = elements[i];
        if (!element->IsDisabled() && GetPage(element) != nullptr && !element->IsHidden())
            chosen = element;
    }
    if (chosen == nullptr)
        return;
    selectedItem = chosen;
    chosen->checked = 1;
    // An existing highlight is kept, so a choice made by keyboard is not overridden.
    if (highlightedElement == nullptr)
        highlightedElement = chosen;
}

void CLxRibbonBackstageViewPanel::RepositionPage()
{
    // During a switch the incoming page is the one to lay out, while selectedItem still names the
    // outgoing one.
    CLxBaseRibbonElement* button = nextItem != nullptr ? nextItem : selectedItem;
    CLxRibbonBackstageViewItemForm* page = GetPage(button);
    if (page == nullptr || ribbonBar == nullptr || ribbonBar->GetSafeHwnd() == nullptr)
        return;
    showPageCaptions = ribbonBar->backstagePageCaptions;
    page->backstagePanel = this;
    page->rect = pageRect;
    if (showPageCaptions) {
        // Taken from the button once: a title already taken keeps its single "&".
        if (page->text.IsEmpty())
            page->text = BackstageTitleText(button->text);
    } else {
        // Clearing the text lets it be taken from the button again if captions are turned on
        // later.
        page->text.Empty();
    }
    {
        BarLayoutDC dc(ribbonBar);
        page->OnBeforeLayout(dc.Get());
        // The size is measured after OnBeforeLayout and kept in pageSize, from which
        // AdjustScrollBars works out the ranges.
        pageSize = page->GetSize(dc.Get());
    }
    if (auto* sheet = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemPropertySheet, page))
        pageSize.cy += sheet->GetHeaderHeight();
    // A page over the whole width paints the watermark and the left band itself.
    if (fullWidthPages) {
        if (auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, page->GetFormWnd())) {
            // The window is repainted only when the flag changes, as this runs at every layout.
            if (!dialog->m_backstageWatermark) {
                dialog->m_backstageWatermark = TRUE;
                dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            ribbonBar->backstageLeftBandWidth = dialog->GetLeftBandWidth();
        }
    }
    if (button == nextItem)
        page->Redraw();
}

void CLxRibbonBackstageViewPanel::AdjustScrollBars()
{
    // RelayoutAfterScroll below runs RecalcLayout, which calls this method again; the nested call
    // ends here.
    if (inScrollUpdate)
        return;
    inScrollUpdate = TRUE;
    // The old offsets are kept to see below whether a bar clamped or reset one of them.
    const int oldV = scrollOffset;
    const int oldH = horizontalScrollOffset;
    cornerRect.SetRectEmpty();
    pageRect.right = rect.right;
    pageRect.bottom = rect.bottom;
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    // The command column scrolls sideways with the page, so it counts in the width. A column of
    // 200 and a page of 900 need 1100; in a panel 1000 wide the horizontal offset can then reach
    // 100.
    const int neededWidth = pageSize.cx + (fullWidthPages ? 0 : commandsRect.Width());
    const BOOL hasH = horizontalScrollBar != nullptr && horizontalScrollBar->GetSafeHwnd() != nullptr;
    const BOOL hasV = vertScroll != nullptr && vertScroll->GetSafeHwnd() != nullptr;
    const BOOL needH = hasH && rect.Width() < neededWidth;
    BOOL showV = FALSE;
    if (hasV) {
        // The taller of page and command column sets the range, so the last command can be reached
        // beside a short page.
        const int neededHeight = std::max<int>(pageSize.cy, contentHeight);
        if (rect.Height() < neededHeight) {
            // The vertical bar ends above the horizontal one when both are shown, and the
            // horizontal one stops short of the vertical one below; cornerRect is the square left
            // between them, which Draw fills.
            const CRect place(rect.right - cxV, rect.top, rect.right, rect.bottom - (needH ? cyH : 0));
            ShowPageScrollBar(vertScroll, place, neededHeight, rect.Height(), scrollOffset);
            pageRect.right -= cxV;
            showV = TRUE;
        } else {
            vertScroll->ShowWindow(SW_HIDE);
            // Content that fits goes back to the top, so an offset from a taller page does not
            // push it out of view.
            scrollOffset = 0;
        }
    } else {
        scrollOffset = 0;
    }
    if (needH) {
        const CRect place(rect.left, rect.bottom - cyH, rect.right - (showV ? cxV : 0), rect.bottom);
        ShowPageScrollBar(horizontalScrollBar, place, neededWidth, rect.Width(), horizontalScrollOffset);
        pageRect.bottom -= cyH;
    } else {
        if (hasH)
            horizontalScrollBar->ShowWindow(SW_HIDE);
        horizontalScrollOffset = 0;
    }
    if (showV && needH)
        cornerRect = CRect(rect.right - cxV - 1, rect.bottom - cyH - 1, rect.right, rect.bottom);
    // The layout that led here used the old offsets, so everything is placed once more with the
    // new ones.
    if (ribbonBar != nullptr && (oldV != scrollOffset || oldH != horizontalScrollOffset))
        RelayoutAfterScroll();
    if (ribbonBar != nullptr)
        ribbonBar->SetBackstageScrollV(needH);
    inScrollUpdate = FALSE;
}

void CLxRibbonBackstageViewPanel::RelayoutAfterScroll()
{
    if (ribbonBar->GetSafeHwnd() == nullptr)
        return;
    {
        // The block releases the device context before the host repaints at once through
        // RDW_UPDATENOW.
        BarLayoutDC dc(ribbonBar);
        RecalcLayout(dc.Get(), rect);
    }
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ribbonBar->SetBackstageScrollH(horizontalScrollOffset);
}

// ---- Page switching ----

void CLxRibbonBackstageViewPanel::OnHighlightElement(CLxBaseRibbonElement* element)
{
    // Moving the highlight to a view button shows its page directly; SelectView ignores plain
    // commands.
    SelectView(element);
}

void CLxRibbonBackstageViewPanel::HidePage(CLxBaseRibbonElement* button)
{
    CLxRibbonBackstageViewItemForm* page = GetPage(button);
    if (page != nullptr) {
        // An empty rectangle and a null device context are how a page is told to leave the screen;
        // its window is not destroyed here.
        page->rect.SetRectEmpty();
        page->OnBeforeLayout(nullptr);
    }
    if (button != nullptr) {
        button->checked = 0;
        button->Redraw();
    }
}

BOOL CLxRibbonBackstageViewPanel::TryAnimatedSwitch(CLxBaseRibbonElement* element)
{
    CLxRibbonBackstageViewItemForm* oldPage = GetPage(selectedItem);
    CLxRibbonBackstageViewItemForm* newPage = GetPage(element);
    // Both buttons must have pages: SelectView has tested the new one, and in this class
    // selectedItem is set only to view buttons. Without live windows there is nothing to animate,
    // and the caller switches directly.
    if (oldPage->GetFormWnd() == nullptr || oldPage->GetFormWnd()->GetSafeHwnd() == nullptr || hostWnd == nullptr ||
        hostWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Painting of the host is held back while the pages are moved. After a successful start it
    // stays off until OnPageTransitionFinished turns it on; on failure it is turned on again
    // below.
    hostWnd->SendMessage(WM_SETREDRAW, FALSE);
    // A page not shown before has no window yet, and the transition needs those of both pages.
    if (newPage->formWnd == nullptr)
        newPage->formWnd = newPage->CreateFormWnd();
    if (newPage->formWnd != nullptr) {
        // This comes before RepositionPage, which would otherwise lay out the outgoing page again.
        nextItem = element;
        RepositionPage();
        oldPage->GetFormWnd()->ShowWindow(SW_HIDE);
        newPage->GetFormWnd()->ShowWindow(SW_HIDE);
        backgroundColor = CLxVisualManager::GetInstance()->IsBackstageBackgroundWhite() ? RGB(255, 255, 255)
                                                                                        : g_globalUiData.barFaceColor;
        selectedItem->checked = 0;
        element->checked = 1;
        // Moving to a button higher in the column runs the transition the other way.
        const BOOL reverse = element->rect.top < selectedItem->rect.top;
        if (StartTwoPageTransition(hostWnd->GetSafeHwnd(), oldPage->GetFormWnd()->GetSafeHwnd(),
                                   newPage->GetFormWnd()->GetSafeHwnd(), reverse, CSize(0, 0),
                                   CSize(rect.Width(), 0))) {
            selectedItem->Redraw();
            return TRUE;
        }
        // The transition did not start, so the marks are put back and nextItem is cleared;
        // SelectView then makes the plain switch from a consistent state.
        selectedItem->checked = 1;
        element->checked = 0;
        nextItem = nullptr;
    }
    hostWnd->SendMessage(WM_SETREDRAW, TRUE);
    return FALSE;
}

void CLxRibbonBackstageViewPanel::SelectView(CLxBaseRibbonElement* element)
{
    nextItem = nullptr;
    // Choosing the page already shown, a disabled button or a plain command leaves the current
    // page in place.
    if (element == nullptr || element->IsDisabled() || element == selectedItem || GetPage(element) == nullptr)
        return;
    BOOL redrawTitle = FALSE;
    if (selectedItem != nullptr) {
        if (ribbonBar != nullptr) {
            effect = ribbonBar->backstageTransitionEffect;
            durationMs = ribbonBar->backstageTransitionDuration;
        }
        // MouseButtonDown arms the transition, and one attempt uses it up. High contrast modes
        // switch without animation.
        if (transitionArmed && effect != PageTransitionNone) {
            if (g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite) {
                redrawTitle = showPageCaptions;
            } else {
                transitionArmed = FALSE;
                if (TryAnimatedSwitch(element))
                    return;
            }
        } else {
            redrawTitle = showPageCaptions;
        }
        // Reached when no transition was started; an animated switch has returned above and hides
        // the old page only at its end.
        HidePage(selectedItem);
    }
    ShowSelected(element);
    if (redrawTitle)
        RedrawTitle();
}

void CLxRibbonBackstageViewPanel::ShowSelected(CLxBaseRibbonElement* element)
{
    selectedItem = element;
    element->checked = 1;
    // The first pass measures the new page, AdjustScrollBars sets the bars for that size, and the
    // second pass places the page in the trimmed area. Dropping either pass would leave the bars
    // or the page at the old size.
    RepositionPage();
    AdjustScrollBars();
    RepositionPage();
    element->Redraw();
}

void CLxRibbonBackstageViewPanel::RedrawTitle()
{
    CLxRibbonBackstageViewItemForm* page = GetPage(selectedItem);
    if (page != nullptr && hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr &&
        !page->GetTitleRect().IsRectEmpty())
        hostWnd->RedrawWindow(page->GetTitleRect(), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxRibbonBackstageViewPanel::OnPageTransitionFinished()
{
    // Without an incoming page there is nothing to complete, so a second call does no harm.
    if (nextItem == nullptr)
        return;
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->SendMessage(WM_SETREDRAW, TRUE);
    CLxBaseRibbonElement* incoming = nextItem;
    HidePage(selectedItem);
    // While nextItem is still set, RepositionPage works on the same button as selectedItem and
    // also redraws the page; it is cleared only afterwards.
    ShowSelected(incoming);
    nextItem = nullptr;
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

CLxBaseRibbonElement* CLxRibbonBackstageViewPanel::MouseButtonDown(CPoint point)
{
    CLxBaseRibbonElement* element = CLxRibbonMainPanel::MouseButtonDown(point);
    if (element == nullptr || element->IsDisabled())
        return nullptr;
    // With no transition running, the press arms one for the switch below. Otherwise the running
    // one is stopped and its switch completed at once, so the new choice starts from a settled
    // page.
    if (pagesRect.IsRectEmpty()) {
        transitionArmed = TRUE;
    } else {
        StopPageTransition(FALSE);
        OnPageTransitionFinished();
        // Completing the switch may have moved the column, so the element has to be under the
        // pointer still.
        if (!element->rect.PtInRect(point))
            return nullptr;
    }
    OnHighlightElement(element);
    return element;
}

BOOL CLxRibbonBackstageViewPanel::OnKey(UINT key)
{
    // Keys are swallowed while a transition runs, so that no second switch starts in the middle of
    // it.
    if (!pagesRect.IsRectEmpty())
        return TRUE;
    if (key == VK_RIGHT || key == VK_TAB) {
        CLxRibbonBackstageViewItemForm* page = GetPage(highlightedElement);
        if (page != nullptr && page->GetFormWnd() != nullptr && page->GetFormWnd()->GetSafeHwnd() != nullptr) {
            // Right and Tab lead from the column into the page of the highlighted button, if its
            // window exists.
            page->GetFormWnd()->SetFocus();
            return FALSE;
        }
    }
    if (!CLxRibbonPanel::OnKey(key))
        return FALSE;
    // SelectView copes with a null highlight and with plain commands, so no test is needed here.
    if (key != VK_HOME && key != VK_UP && key != VK_DOWN)
        OnHighlightElement(highlightedElement);
    // The focus goes back to the host, so the next key reaches the column and not a control in the
    // page.
    if (hostWnd != nullptr && hostWnd->GetSafeHwnd() != nullptr)
        hostWnd->SetFocus();
    return TRUE;
}

// ---- Drawing ----

void CLxRibbonBackstageViewPanel::Draw(CDC* pDC)
{
    CLxRibbonMainPanel::Draw(pDC);
    if (!pagesRect.IsRectEmpty()) {
        // The transition is drawn over the base panel, on a freshly filled background; the corner
        // between the scroll bars comes last.
        CLxVisualManager::GetInstance()->FillPageBackground(pDC, nullptr, pagesRect);
        DrawTransition(*pDC, FALSE);
    }
    if (!cornerRect.IsRectEmpty())
        pDC->FillSolidRect(cornerRect, g_globalUiData.barLightColor);
}
