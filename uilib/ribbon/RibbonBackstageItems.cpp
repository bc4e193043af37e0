// CLxRibbonBackstageViewItemForm: creation, placement and title band of a backstage page.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBackstageItems.h"

#include "uilib/controls/Static.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBackstagePage.h"
#include "uilib/ribbon/RibbonBackstagePagePrint.h"
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonBackstageView.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Hosts dialogs and property sheets as pages of the ribbon's backstage view. The window is made
// lazily: the first layout pass with a non-empty rectangle creates it, records it in a map keyed
// by window handle, and places it below an optional title band. The item paints only that band,
// while the hosted window paints the rest. Layout also works out where the watermark goes and
// hands the place to the dialog, or keeps one rectangle per page for a sheet. A sheet's page finds
// its way back to the item through its parent's handle in the map, so registration has to follow
// the window's lifetime.
IMPLEMENT_DYNCREATE(CLxRibbonBackstageViewItemForm, CLxBaseRibbonElement)
IMPLEMENT_DYNAMIC(CLxBackstagePropertySheetCtrl, CLxPropertySheetCtrl)
IMPLEMENT_DYNCREATE(CLxRibbonBackstageViewItemPropertySheet, CLxRibbonBackstageViewItemForm)

CLxRibbonBackstageViewItemForm::CLxRibbonBackstageViewItemForm()
{
    SetDefaultCommandMode();
}

CLxRibbonBackstageViewItemForm::CLxRibbonBackstageViewItemForm(UINT templateId, CRuntimeClass* dialogRuntimeClass)
    : dialogTemplateId(templateId), dialogClass(dialogRuntimeClass)
{
    SetDefaultCommandMode();
}

CLxRibbonBackstageViewItemForm::~CLxRibbonBackstageViewItemForm()
{
    // The window goes before the images, because a hosted dialog keeps the address of the
    // watermark image in m_decorationImage.
    DestroyForm();
    watermarkImage.Clear();
    displayWatermark.Clear();
}

namespace {

// The page items by the window each one hosts.
CMap<HWND, HWND, CLxRibbonBackstageViewItemForm*, CLxRibbonBackstageViewItemForm*>& BackstageFormsByWindow()
{
    // Built on first use. The 10 is the map's allocation block size, not a limit on the number of
    // entries.
    static CMap<HWND, HWND, CLxRibbonBackstageViewItemForm*, CLxRibbonBackstageViewItemForm*> forms{10};
    return forms;
}

} // namespace

// The search goes by handle, not by object address, so a temporary CWnd wrapper finds the item as
// well. A window that was not registered leaves the result null.
CLxRibbonBackstageViewItemForm* CLxRibbonBackstageViewItemForm::FromFormWnd(CWnd* window)
{
    CLxRibbonBackstageViewItemForm* form = nullptr;
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        BackstageFormsByWindow().Lookup(window->GetSafeHwnd(), form);
    return form;
}

// Works only for a page whose direct parent is a registered property sheet. FALSE means nothing
// was drawn.
BOOL CLxRibbonBackstageViewItemForm::DrawWatermarkOf(CWnd* page, CDC* pDC)
{
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return FALSE;
    auto* sheet = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemPropertySheet, FromFormWnd(page->GetParent()));
    // A null sheet gives an empty rectangle, so the return below also covers the dereference that
    // follows it.
    const CRect place = sheet != nullptr ? sheet->GetPageWatermarkRect(page) : CRect();
    if (place.IsRectEmpty())
        return FALSE;
    CLxToolBarImages& image = sheet->GetShownWatermark();
    ImageDrawState state;
    if (image.GetCount() == 0 || !image.PrepareDrawImage(state))
        return FALSE;
    // Only the top-left corner of the rectangle is used here; no target size is passed, so the
    // rectangle does not scale the image.
    image.Draw(pDC, place.left, place.top, 0);
    image.EndDrawImage(state);
    return TRUE;
}

// Keeps its own copy of the image. An empty image, or a copy that fails, leaves the size at zero,
// which layout takes to mean that there is no watermark. Clearing the mirrored flag makes the next
// right-to-left layout mirror the new image.
void CLxRibbonBackstageViewItemForm::SetWatermark(CLxToolBarImages& image, COLORREF baseColor)
{
    watermarkImage.Clear();
    displayWatermark.Clear();
    watermarkSize = CSize(0, 0);
    watermarkBaseColor = baseColor;
    watermarkMirrored = FALSE;
    if (image.GetCount() == 0 || !image.CopyTo(watermarkImage))
        return;
    watermarkSize = watermarkImage.GetImageSize();
    OnSubItemsChanged();
}

// Rebuilds the recoloured copy from watermarkImage, which itself keeps its colours, so repeated
// colour changes do not build on one another. A base colour of -1 turns recolouring off; a render
// option of -1 leaves the recoloured copy empty.
void CLxRibbonBackstageViewItemForm::OnSubItemsChanged()
{
    if (watermarkBaseColor == static_cast<COLORREF>(-1) || watermarkImage.GetCount() == 0)
        return;
    displayWatermark.Clear();
    const int color = CLxVisualManager::GetInstance()->renderOption;
    if (color == -1)
        return;
    watermarkImage.CopyTo(displayWatermark);
    displayWatermark.RecolorImages(watermarkBaseColor, static_cast<COLORREF>(color), TRUE);
}

void CLxRibbonBackstageViewItemForm::SetWatermarkRect(int left, int top, int right, int bottom)
{
    watermarkRect.SetRect(left, top, right, bottom);
    // The dialog's decoration: drawn over its page background whenever high contrast is off.
    if (auto* dialog = DYNAMIC_DOWNCAST(CLxDialog, formWnd)) {
        dialog->m_decorationArea = watermarkRect;
        dialog->m_decorationImage = &GetShownWatermark();
    }
}

void CLxRibbonBackstageViewItemForm::DestroyForm()
{
    CWnd* form = formWnd;
    // Cleared before the window is destroyed, so that code reached through the messages sent
    // during destruction no longer finds it in this item.
    formWnd = nullptr;
    if (form == nullptr)
        return;
    // The key must be removed while the handle is still known. After DestroyWindow the object has
    // no handle, and the system may give the old value to another window.
    if (form->GetSafeHwnd() != nullptr)
        BackstageFormsByWindow().RemoveKey(form->GetSafeHwnd());
    if (form->GetSafeHwnd() != nullptr)
        form->DestroyWindow();
    delete form;
}

BOOL CLxRibbonBackstageViewItemForm::SetAccData(CWnd* host, AccessibilityData& accData)
{
    accData.Clear();
    accData.name = text.IsEmpty() ? CString(L"Ribbon Backstage View") : text;
    accData.role = ROLE_SYSTEM_PANE;
    accData.state = STATE_SYSTEM_READONLY;
    CRect location = rect;
    if (host != nullptr && host->GetSafeHwnd() != nullptr)
        host->ClientToScreen(location);
    accData.location = location;
    return TRUE;
}

// Takes over the settings and images but not the hosted window, so the copy makes its own at its
// first layout.
void CLxRibbonBackstageViewItemForm::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxBaseRibbonElement::CopyFrom(source);
    const auto* form = DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemForm, const_cast<CLxBaseRibbonElement*>(&source));
    if (form == nullptr)
        return;
    dialogTemplateId = form->dialogTemplateId;
    dialogClass = form->dialogClass;
    recentPageFlags = form->recentPageFlags;
    watermarkSize = form->watermarkSize;
    const_cast<CLxToolBarImages&>(form->watermarkImage).CopyTo(watermarkImage);
    const_cast<CLxToolBarImages&>(form->displayWatermark).CopyTo(displayWatermark);
    watermarkBaseColor = form->watermarkBaseColor;
    watermarkMirrored = form->watermarkMirrored;
    printPageOption = form->printPageOption;
}

int CLxRibbonBackstageViewItemForm::GetCaptionHeight()
{
    // A screen DC, so the height can be measured before the page has a window. A font height of 32
    // with a margin scaled to 10 gives 42.
    CWindowDC dc(nullptr);
    CFont* old = dc.SelectObject(&g_globalUiData.extraLargeFont);
    TEXTMETRIC metrics = {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight + g_globalUtils.ScaleByDPI(10);
}

CWnd* CLxRibbonBackstageViewItemForm::CreateFormWnd()
{
    CLxDialog* dialog = nullptr;
    // Without a class the page is a plain dialog too: there is nothing to create an object through.
    if (dialogClass == nullptr || dialogClass == RUNTIME_CLASS(CLxDialog)) {
        dialog = new CLxDialog;
    } else {
        // The class may produce an object that is not a CLxDialog, or none at all. Both end in a
        // null dialog, and the object, if there is one, is deleted here.
        CObject* object = dialogClass->CreateObject();
        dialog = DYNAMIC_DOWNCAST(CLxDialog, object);
        if (dialog == nullptr) {
            delete object;
            return nullptr;
        }
    }
    // Page options are set ahead of Create, because WM_INITDIALOG arrives while Create is still
    // running.
    if (auto* recent = DYNAMIC_DOWNCAST(CLxRibbonBackstagePageRecent, dialog))
        recent->SetOptions(recentPageFlags);
    if (auto* print = DYNAMIC_DOWNCAST(CLxRibbonBackstagePagePrint, dialog))
        print->maxZoom = printPageOption;
    if (!dialog->Create(dialogTemplateId, GetParentWnd())) {
        delete dialog;
        return nullptr;
    }
    dialog->EnableVisualManagerMode(TRUE);
    dialog->m_impl.EnableBackstageMode();
    dialog->m_decorationImage = &GetShownWatermark();
    CRect window;
    // Measured before layout resizes the window, so regularSize holds the size the dialog was
    // created with plus the title band. The watermark placement uses it as a minimum.
    dialog->GetWindowRect(window);
    regularSize = CSize(window.Width(), window.Height() + GetCaptionHeight());
    return dialog;
}

void CLxRibbonBackstageViewItemForm::OnBeforeLayout(CDC* pDC)
{
    // Layout is held back while the window is moved, and released once it has its final size. When
    // there is no window yet, the call is repeated after creation.
    EnableFormLayout(FALSE);
    CLxBaseRibbonElement::OnBeforeLayout(pDC);
    titleRect.SetRectEmpty();
    if (rect.IsRectEmpty()) {
        // An empty rectangle hides the window but keeps it, so the state of its controls survives
        // until the page is shown again.
        if (formWnd != nullptr && formWnd->GetSafeHwnd() != nullptr)
            formWnd->ShowWindow(SW_HIDE);
        return;
    }
    BOOL createdNow = FALSE;
    if (formWnd == nullptr) {
        formWnd = CreateFormWnd();
        // The pointer stays null after a failure, so the next layout tries again.
        if (formWnd == nullptr)
            return;
        EnableFormLayout(FALSE);
        createdNow = TRUE;
    }
    // Also for a window the panel made for an animated switch: it is registered and mirrored here on its first
    // layout.
    BackstageFormsByWindow().SetAt(formWnd->GetSafeHwnd(), this);
    CWnd* parent = GetParentWnd();
    const BOOL rtl =
        parent != nullptr && parent->GetSafeHwnd() != nullptr && (parent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // Mirror flips the image in place, so it may run only when the direction differs from the one
    // recorded. The recoloured copy is then rebuilt from the flipped image.
    if (watermarkImage.GetCount() > 0 && rtl != watermarkMirrored) {
        watermarkMirrored = rtl;
        watermarkImage.Mirror();
        OnSubItemsChanged();
    }
    CRect windowRect = rect;
    if (backstagePanel != nullptr && pDC != nullptr) {
        // With a transition effect set, the panel's showPageCaptions decides on the band; without
        // one, any non-empty text gives a band.
        const BOOL band =
            backstagePanel->effect != PageTransitionNone ? backstagePanel->showPageCaptions : !text.IsEmpty();
        if (band) {
            titleRect = rect;
            titleRect.bottom = titleRect.top + GetCaptionHeight();
            windowRect.top = titleRect.bottom;
        }
    }
    // The watermark sits in the bottom-right corner of the page's full size.
    if (watermarkSize == CSize(0, 0)) {
        SetWatermarkRect(0, 0, 0, 0);
    } else {
        // Taking the larger size keeps the watermark from moving inward when the page is smaller
        // than its regular size. With a regular size of 800 by 600, a window of 1000 by 500 and a
        // 200 by 100 image, the rectangle runs from 800, 500 to 1000, 600.
        const int width = std::max<int>(regularSize.cx, windowRect.Width());
        const int height = std::max<int>(regularSize.cy, windowRect.Height());
        SetWatermarkRect(width - watermarkSize.cx, height - watermarkSize.cy, width, height);
    }
    formWnd->SetWindowPos(nullptr, windowRect.left, windowRect.top, windowRect.Width(), windowRect.Height() + 1,
                          SWP_NOZORDER | SWP_NOACTIVATE);
    if (!formWnd->IsWindowVisible())
        formWnd->ShowWindow(SW_SHOWNOACTIVATE);
    EnableFormLayout(TRUE);
    CWnd* host = GetParentWnd();
    // Done only in the pass that created the window; otherwise a layout caused by the size message
    // could post another without end. Posting lets this pass finish before the host handles the
    // message.
    if (createdNow && host != nullptr && host->GetSafeHwnd() != nullptr) {
        CRect client;
        host->GetClientRect(client);
        host->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
        if (!titleRect.IsRectEmpty())
            host->RedrawWindow(titleRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    formWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLxRibbonBackstageViewItemForm::Draw(CDC* pDC)
{
    if (titleRect.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillPageBackground(pDC, formWnd, titleRect);
    CFont* old = pDC->SelectObject(&g_globalUiData.extraLargeFont);
    pDC->SetTextColor(look->GetBackstageTextColor());
    pDC->SetBkMode(TRANSPARENT);
    CRect textRect = titleRect;
    textRect.DeflateRect(g_globalUtils.ScaleByDPI(10), 0);
    pDC->DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
}

// ---- Property sheet page ----

CLxBackstagePropertySheetCtrl::~CLxBackstagePropertySheetCtrl()
{
    headerIndents.RemoveAll();
}

// Escape closes the whole backstage view from within a sheet. If no ancestor is a backstage view,
// the key takes the normal route.
BOOL CLxBackstagePropertySheetCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
            if (parent->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView))) {
                parent->SendMessage(WM_CLOSE);
                return TRUE;
            }
        }
    }
    return CLxPropertySheetCtrl::PreTranslateMessage(msg);
}

// Lines the title up with the leftmost visible control, but no further right than the scaled 20.
// Controls at 12 and 30 with a limit of 20 give 12; a page without visible controls gets the
// limit. The result is cached by page handle, so controls moved later do not change it.
int CLxBackstagePropertySheetCtrl::GetHeaderIndent(CWnd* page)
{
    int indent = 0;
    if (headerIndents.Lookup(page->GetSafeHwnd(), indent))
        return indent;
    indent = g_globalUtils.ScaleByDPI(20);
    for (CWnd* child = page->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // Tests the control's own style bit, since IsWindowVisible would also fail for each
        // control on a hidden page.
        if ((child->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rect;
        child->GetWindowRect(rect);
        page->ScreenToClient(rect);
        indent = std::min<int>(indent, rect.left);
    }
    headerIndents.SetAt(page->GetSafeHwnd(), indent);
    return indent;
}

void CLxBackstagePropertySheetCtrl::OnDrawPageHeader(CDC* dc, int page, const CRect& rect)
{
    CPropertyPage* pageWnd = page >= 0 && page < GetPageCount() ? GetPage(page) : nullptr;
    if (pageWnd == nullptr || pageWnd->GetSafeHwnd() == nullptr)
        return;
    CString title;
    pageWnd->GetWindowText(title);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CFont* oldFont = dc->SelectObject(&g_globalUiData.largeFont);
    const COLORREF oldColor = dc->SetTextColor(look->GetBackstagePageTextColor());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect textRect = rect;
    textRect.left += GetHeaderIndent(pageWnd);
    textRect.OffsetRect(0, 1);
    // With DT_VCENTER, DrawText returns the distance from the rectangle's top to the bottom of the
    // text, not the height of the text alone.
    const int textHeight = dc->DrawText(title, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
    // The title is complete at this point; only the line below it is left out in high contrast or
    // when the look does not style the navigation list.
    if (g_globalUiData.isHighContrastBlack || g_globalUiData.isHighContrastWhite ||
        !look->IsListBoxStyled(&navigationList))
        return;
    // Puts the line midway between the bottom of the text and the bottom of the rectangle. For a
    // rectangle from 1 to 41 and text 20 high, the text ends at 31 and DrawText returns 30, so y
    // is 21 + 15 = 36.
    const int y = (textRect.top + textRect.bottom) / 2 + textHeight / 2;
    const CRect line(textRect.left, y, rect.right, y + 1);
    // The look draws the line as it draws a backstage separator static, when it styles those.
    CLxStatic separator;
    // This static never gets a window; it only tells the look which kind of separator to judge and
    // draw.
    separator.backstageMode = TRUE;
    if (look->IsSeparatorStyled(&separator))
        look->DrawStyledSeparator(dc, &separator, line, TRUE, 0, 0);
    else
        dc->FillSolidRect(line, g_globalUiData.btnShadowColor);
}

// A null entry in pages marks where the group starts, and its caption is the next unused one in
// groupCaptions. Both arrays must therefore grow together and keep their order.
void CLxRibbonBackstageViewItemPropertySheet::AddGroup(LPCTSTR caption)
{
    groupCaptions.Add(caption != nullptr ? caption : L"");
    pages.Add(nullptr);
}

void CLxRibbonBackstageViewItemPropertySheet::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonBackstageViewItemForm::CopyFrom(source);
    const auto* sheet =
        DYNAMIC_DOWNCAST(CLxRibbonBackstageViewItemPropertySheet, const_cast<CLxBaseRibbonElement*>(&source));
    if (sheet == nullptr)
        return;
    // Copies the page pointers, not the pages, so both items list the same page objects.
    pages.Copy(sheet->pages);
    groupCaptions.Copy(sheet->groupCaptions);
    iconsResId = sheet->iconsResId;
    iconsTransparentColor = sheet->iconsTransparentColor;
    iconWidth = sheet->iconWidth;
    transitionEffect = sheet->transitionEffect;
    transitionDuration = sheet->transitionDuration;
    useRibbonTransition = sheet->useRibbonTransition;
    showPageHeaders = sheet->showPageHeaders;
}

CWnd* CLxRibbonBackstageViewItemPropertySheet::CreateFormWnd()
{
    auto* sheet = new CLxBackstagePropertySheetCtrl;
    sheet->EnableVisualManagerMode(TRUE);
    sheet->EnableLayout(TRUE);
    sheet->SetLook(CLxPropertySheet::LookList, -1, TRUE, TRUE);
    sheet->headerFromListItems = showPageHeaders;
    if (iconsResId != 0)
        sheet->SetIconsList(iconsResId, iconWidth, iconsTransparentColor);
    sheet->backstage = TRUE;
    // The item destroys and deletes the sheet.
    sheet->autoDelete = FALSE;
    INT_PTR caption = 0;
    // Pages A, null, B with the single caption X become page A, group X, page B. A null entry with
    // no caption left is skipped.
    for (INT_PTR i = 0; i < pages.GetSize(); i++) {
        if (pages[i] != nullptr)
            sheet->AddPage(pages[i]);
        else if (caption < groupCaptions.GetSize())
            sheet->AddPageGroup(groupCaptions[caption++]);
    }
    CWnd* parent = GetParentWnd();
    // Holds back drawing in the parent while the sheet and its pages are created. The unlock comes
    // before the failure check so that both outcomes release it.
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->LockWindowUpdate();
    const BOOL created = sheet->Create(parent, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0);
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr)
        parent->UnlockWindowUpdate();
    if (!created) {
        delete sheet;
        return nullptr;
    }
    CRect window;
    sheet->GetWindowRect(window);
    regularSize = CSize(window.Width() + sheet->GetNavigationWidth(), window.Height() + GetCaptionHeight());
    return sheet;
}

// The sheet keeps no flag that only holds its layout back, and its EnableLayout replaces the layout object bound
// when its window was made (with its minimum size), so it is not called here: the sheet's own size handling lays it
// out on every size change. The bar asked for the transition is the one showing the backstage view, so it always
// has its window here.
void CLxRibbonBackstageViewItemPropertySheet::EnableFormLayout(BOOL enable)
{
    // The transition is refreshed on both calls of a layout pass, but the sheet is laid out only
    // on the enabling one, after the window has its new size. Of the pages, only the active one
    // has its controls adjusted.
    auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheetCtrl, formWnd);
    if (sheet == nullptr || sheet->GetSafeHwnd() == nullptr)
        return;
    CLxRibbonBar* bar = backstagePanel != nullptr ? backstagePanel->GetRibbonBar() : nullptr;
    if (useRibbonTransition && bar != nullptr)
        sheet->SetPageTransitionEffect(bar->backstageTransitionEffect, bar->backstageTransitionDuration, TRUE);
    else
        sheet->SetPageTransitionEffect(transitionEffect, transitionDuration, TRUE);
    if (!enable)
        return;
    sheet->AdjustLayout();
    if (CLxPropertyPage* page = sheet->GetLibraryPage(sheet->GetActiveIndex()))
        page->AdjustControlsLayout();
}

int CLxRibbonBackstageViewItemPropertySheet::GetHeaderHeight()
{
    auto* sheet = DYNAMIC_DOWNCAST(CLxPropertySheet, formWnd);
    return showPageHeaders && sheet != nullptr && sheet->GetSafeHwnd() != nullptr ? sheet->pageHeaderHeight : 0;
}

// The index counts real pages only, as the list was filled that way: with pages A, null, B, page B
// has index 1. An unknown page, or a list not yet filled, gives an empty rectangle, and
// DrawWatermarkOf then draws nothing.
CRect CLxRibbonBackstageViewItemPropertySheet::GetPageWatermarkRect(const CWnd* page) const
{
    INT_PTR shown = 0;
    for (INT_PTR i = 0; i < pages.GetSize(); i++) {
        if (pages[i] == nullptr)
            continue;
        if (pages[i] == page)
            return shown < pageWatermarkRects.GetSize() ? pageWatermarkRects[shown] : CRect();
        ++shown;
    }
    return CRect();
}

void CLxRibbonBackstageViewItemPropertySheet::SetWatermarkRect(int left, int top, int right, int bottom)
{
    watermarkRect.SetRect(left, top, right, bottom);
    if (formWnd == nullptr || formWnd->GetSafeHwnd() == nullptr)
        return;
    // Pages before the first one with a window get nothing; from that page on each gets the rectangle in its window.
    pageWatermarkRects.RemoveAll();
    CRect working;
    for (INT_PTR i = 0; i < pages.GetSize(); i++) {
        CLxPropertyPage* page = pages[i];
        if (page == nullptr)
            continue;
        // The conversion uses the first page that has a window, and later pages reuse its result,
        // which fits them only if they sit at the same place in the sheet. With that page at 200,
        // 40 in the sheet, a left-top of 800, 500 becomes 600, 460.
        if (working.IsRectEmpty() && page->GetSafeHwnd() != nullptr) {
            working = watermarkRect;
            formWnd->MapWindowPoints(page, working);
        }
        // Empty rectangles are added too, so that positions in this list keep matching the count
        // in GetPageWatermarkRect.
        pageWatermarkRects.Add(working);
    }
}
