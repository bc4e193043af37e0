// CLxRibbonBar: the application button, the application menu's category and the caption buttons of the bar.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonBar.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonApplicationButton.h"
#include "uilib/ribbon/RibbonMainPanel.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// Gap in pixels between the tabs and whatever bounds them: the client edge, the application button
// or the caption buttons.
constexpr int kTabRowMargin = 4;
// Space on each side of the image when the application button is drawn like a tab.
constexpr int kMainTabPadding = 12;

} // namespace

// The bar owns the button: it deletes a replaced one here and the last one in DeleteBarButtons. A
// null button just removes the present one, and passing the same button again deletes nothing.
void CLxRibbonBar::SetApplicationButton(CLxRibbonMainButton* button, UINT imagesId)
{
    if (mainButton != nullptr && mainButton != button) {
        // The popup is closed while its button still exists, and the hot and pressed pointers are
        // cleared before the delete, as they would otherwise point at freed memory.
        mainButton->ClosePopupMenu();
        if (hotElement == mainButton)
            hotElement = nullptr;
        if (pressedElement == mainButton)
            pressedElement = nullptr;
        delete mainButton;
    }
    mainButton = button;
    if (button != nullptr) {
        button->SetParentWnd(this);
        if (imagesId != 0)
            button->images.LoadById(imagesId);
    }
    layoutInvalid[0] = TRUE;
    if (GetSafeHwnd() != nullptr) {
        CFrameWnd* frame = GetParentFrame();
        if (frame != nullptr)
            frame->RecalcLayout(TRUE);
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// The category is created on the first call only; later calls ignore the name and image arguments
// and return the existing first panel, or null if that panel is of another class.
CLxRibbonMainPanel* CLxRibbonBar::AddMainCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                                  CSize smallImageSize, CSize largeImageSize)
{
    if (mainCategory == nullptr) {
        mainCategory = new CLxRibbonCategory;
        mainCategory->CommonInit(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
    }
    if (mainCategory->GetPanelCount() > 0)
        return DYNAMIC_DOWNCAST(CLxRibbonMainPanel, mainCategory->GetPanel(0));
    auto* panel = new CLxRibbonMainPanel;
    // Both links are set by hand: the panel knows its category, and the category's list holds the
    // panel at index 0, where the next call looks for it.
    panel->parentCategory = mainCategory;
    mainCategory->panels.Add(panel);
    return panel;
}

BOOL CLxRibbonBar::OpenPinnedFile(LPCTSTR path)
{
    if (path == nullptr || *path == 0)
        return FALSE;
    CWnd* frame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // The parent window is asked first, and a nonzero result means it opened the file. SendMessage
    // returns only after the message is handled, so passing the caller's path pointer is enough.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr &&
        frame->SendMessage(LXM_OPEN_PINNED_FILE, 0, reinterpret_cast<LPARAM>(path)) != 0)
        return TRUE;
    // If the parent declined or there is none, the application opens the path as a document; a
    // null document counts as failure.
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OpenDocumentFile(path) != nullptr;
}

void CLxRibbonBar::SetCaptionButtonsMDIChild(CWnd* child)
{
    const HWND handle = child != nullptr ? child->GetSafeHwnd() : nullptr;
    // Nothing changes when the buttons already act on that child (or there are none to hide).
    auto* first = captionButtons.GetSize() > 0 ? DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, captionButtons[0]) : nullptr;
    // With buttons present, the first one's child stands for all, as they are set together below.
    // Without buttons, only a null child means there is nothing to do.
    if (first != nullptr ? first->mdiChild == handle : handle == nullptr)
        return;
    // The buttons are created once, for the first child. A later null child keeps them, and
    // LayoutBarButtons then gives them empty rectangles.
    if (handle != nullptr && captionButtons.GetSize() == 0) {
        for (UINT command :
             {static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_CLOSE)}) {
            auto* button = new CLxRibbonCaptionButton(command, handle);
            button->SetParentWnd(this);
            captionButtons.Add(button);
        }
    }
    for (INT_PTR i = 0; i < captionButtons.GetSize(); i++) {
        if (auto* button = DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, captionButtons[i]))
            button->mdiChild = handle;
    }
    if (GetSafeHwnd() != nullptr) {
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Deletes what the bar owns here and clears each pointer, so a second call finds nothing left to
// delete. The popup is closed before its button goes.
void CLxRibbonBar::DeleteBarButtons()
{
    if (mainButton != nullptr)
        mainButton->ClosePopupMenu();
    delete mainButton;
    mainButton = nullptr;
    delete mainCategory;
    mainCategory = nullptr;
    delete backstageCategory;
    backstageCategory = nullptr;
    for (INT_PTR i = 0; i < captionButtons.GetSize(); i++)
        delete captionButtons[i];
    captionButtons.RemoveAll();
    DeleteFrameCaptionButtons();
}

// ---- Layout, drawing, input ----

int CLxRibbonBar::MainButtonSide()
{
    if (mainButton == nullptr)
        return 0;
    // A margin of a third of the image all round: the round button holds its image whole.
    const CSize image = mainButton->GetImageSize(TRUE);
    // The longer image side counts, so the button is square: a 32 by 24 image with an unscaled 16
    // gives 48.
    return std::max<int>(image.cx, image.cy) + g_globalUtils.ScaleByDPI(16);
}

// Answers for the last layout, which set the rectangle and the tab style flag. A button that
// starts at or below the caption row's lower edge does not count.
BOOL CLxRibbonBar::MainButtonInCaptionRow() const
{
    return mainButton != nullptr && captionRowHeight > 0 && !mainButton->rect.IsRectEmpty() &&
           mainButton->rect.top < captionRowHeight && !tabStyleMainButtonNow;
}

void CLxRibbonBar::LayoutBarButtons(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    // The tabs first get the whole row; the application button and the caption buttons then narrow
    // it from either end.
    tabsLeft = client.left + kTabRowMargin;
    tabsRight = client.right - kTabRowMargin;
    // The tab row starts below the caption row (quick access toolbar, context captions).
    const int rowTop = client.top + captionRowHeight;
    if (mainButton != nullptr) {
        mainButton->CalcTextSize(pDC);
        mainButton->OnBeforeLayout(pDC);
        tabStyleMainButtonNow = IsTabStyleMainButton();
        if (tabStyleMainButtonNow) {
            // An image 16 wide gives 16 + 2 * 12 = 40.
            const int width = mainButton->GetImageSize(TRUE).cx + 2 * kMainTabPadding;
            mainButton->rect = CRect(client.left, rowTop, client.left + width, rowTop + tabRowHeight);
        } else {
            // The round button lies over the caption row and the tab row, centred on both, never cut by them.
            const int side = MainButtonSide();
            // With rows of 28 and 24 and a side of 48, the top lies (52 - 48) / 2 = 2 below the
            // client top. A side larger than both rows would give a negative offset, which max
            // holds at 0.
            const int top = client.top + std::max(0, (captionRowHeight + tabRowHeight - side) / 2);
            mainButton->rect = CRect(client.left + 2, top, client.left + 2 + side, top + side);
        }
        tabsLeft = mainButton->rect.right + kTabRowMargin;
    }
    // Caption buttons of a maximised MDI child sit at the tab row's right end.
    const BOOL captionShown = captionButtons.GetSize() > 0 &&
                              DYNAMIC_DOWNCAST(CLxRibbonCaptionButton, captionButtons[0]) != nullptr &&
                              static_cast<CLxRibbonCaptionButton*>(captionButtons[0])->mdiChild != nullptr;
    // Placed from the right, last button first, so that they read minimise, restore, close from
    // left to right. With a client right of 800 and buttons 20 wide, they start at 778, 758 and
    // 738, and tabsRight ends at 734.
    int right = client.right - 2;
    for (INT_PTR i = captionButtons.GetSize() - 1; i >= 0; i--) {
        CLxBaseRibbonElement* button = captionButtons[i];
        if (!captionShown) {
            // An empty rectangle marks a hidden button: DrawBarButtons skips it and no point can
            // hit it.
            button->rect.SetRectEmpty();
            continue;
        }
        const CSize size = button->GetRegularSize(pDC);
        const int top = rowTop + (tabRowHeight - size.cy) / 2;
        button->rect = CRect(right - size.cx, top, right, top + size.cy);
        right -= size.cx;
        tabsRight = button->rect.left - kTabRowMargin;
    }
}

void CLxRibbonBar::DrawBarButtons(CDC* pDC)
{
    for (INT_PTR i = 0; i < captionButtons.GetSize(); i++) {
        if (!captionButtons[i]->rect.IsRectEmpty())
            captionButtons[i]->Draw(pDC);
    }
    for (INT_PTR i = 0; i < frameCaptionButtons.GetSize(); i++) {
        if (!frameCaptionButtons[i]->rect.IsRectEmpty())
            frameCaptionButtons[i]->Draw(pDC);
    }
    if (mainButton == nullptr || mainButton->rect.IsRectEmpty())
        return;
    // The application button comes last because its round form lies over both rows; the visual
    // manager draws first, then the button on top.
    CLxVisualManager::GetInstance()->DrawRibbonMainButton(pDC, mainButton);
    mainButton->Draw(pDC);
}

CLxBaseRibbonElement* CLxRibbonBar::HitTestBarButtons(CPoint point)
{
    // Tested first, in keeping with being drawn last: where rectangles overlap, the application
    // button wins.
    if (mainButton != nullptr && mainButton->rect.PtInRect(point))
        return mainButton;
    for (INT_PTR i = 0; i < captionButtons.GetSize(); i++) {
        if (captionButtons[i]->rect.PtInRect(point))
            return captionButtons[i];
    }
    for (INT_PTR i = 0; i < frameCaptionButtons.GetSize(); i++) {
        if (frameCaptionButtons[i]->rect.PtInRect(point))
            return frameCaptionButtons[i];
    }
    return nullptr;
}

BOOL CLxRibbonBar::IsBarButton(CLxBaseRibbonElement* element)
{
    // Needed because mainButton may be null too: without this test a null element would equal it
    // and pass for a bar button.
    if (element == nullptr)
        return FALSE;
    if (element == mainButton)
        return TRUE;
    for (INT_PTR i = 0; i < captionButtons.GetSize(); i++) {
        if (captionButtons[i] == element)
            return TRUE;
    }
    for (INT_PTR i = 0; i < frameCaptionButtons.GetSize(); i++) {
        if (frameCaptionButtons[i] == element)
            return TRUE;
    }
    return FALSE;
}

void CLxRibbonBar::PressBarButton(CLxBaseRibbonElement* element, CPoint point)
{
    if (activeCategory != nullptr)
        activeCategory->OnCancelMode();
    element->highlighted = TRUE;
    element->OnLButtonDown(point);
    // The press may have destroyed the window or opened a menu. In both cases the button must not
    // be marked pressed or take the capture; the window test comes first, so the element is not
    // touched once the window is gone.
    if (GetSafeHwnd() == nullptr || element->IsDroppedDown())
        return;
    if (element->IsDisabled())
        return;
    element->pressed = TRUE;
    element->Redraw();
    // The pressed button is remembered and the mouse captured, so that the release reaches the bar
    // even outside its window.
    pressedElement = element;
    SetCapture();
}

void CLxRibbonBar::ReleaseBarButton(CLxBaseRibbonElement* element, CPoint point)
{
    // Set before the element handles the release, so it can tell a release over itself from one
    // after the mouse was dragged away.
    element->highlighted = HitTest(point) == element;
    // The click may destroy the window, and the bar and the button with it. The handle is kept in
    // a local so that the test below reads no member of a deleted object.
    const HWND self = m_hWnd;
    element->OnLButtonUp(point);
    if (!::IsWindow(self))
        return;
    element->pressed = FALSE;
    // Hit tested again, as the click may have changed the layout under the mouse.
    element->highlighted = HitTest(point) == element;
    element->Redraw();
}
