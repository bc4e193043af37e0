// CLxOutlookWnd painting: background, separator, page buttons, caption, border, splitter and caption buttons.
#include "framework/Pch.h"
#include "uilib/panes/OutlookWnd.h"

#include "uilib/docking/BaseControlBar.h"
#include "uilib/docking/ControlBar.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Draws the pane in layers, each over the one before: background, separator, page buttons,
// caption, border, splitter and caption buttons. OnPaint goes through a memory DC and
// OnPrintClient straight to the given DC, and both end in Paint. The area shrinks on the way:
// PaintBackground returns the client area without the border, and PaintCaption lowers the top of
// what DrawOutlookWndBorder gets. The slide of a page switch also calls DrawPageButton directly.
// GetCaptionText serves both the wide caption and the label button of the narrow form.
CString CLxOutlookWnd::GetCaptionText() const
{
    CString text;
    CLxOutlookWndHost* host = GetHost();
    if (host == nullptr || host->CaptionShowsPageLabel()) {
        GetTabLabel(activeTab, text);
        return text;
    }
    // The bar's own name: its window text may follow the active page's label.
    if (auto* bar = DYNAMIC_DOWNCAST(CLxControlBar, GetParent()))
        return bar->GetBarName();
    // Reached only when the parent is not a control bar.
    if (CWnd* parent = GetParent())
        parent->GetWindowText(text);
    return text;
}

void CLxOutlookWnd::OnPaint()
{
    CPaintDC paint(this);
    CLxMemDC memory(paint, this);
    Paint(memory.GetDC());
}

LRESULT CLxOutlookWnd::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // Tells PaintBackground that the drawing goes to a foreign DC; it has to be reset for the next
    // ordinary paint.
    printing = TRUE;
    Paint(*dc);
    printing = FALSE;
    return 0;
}

// The rect argument is output only: it receives the client area, reduced by borderSize on each
// side when there is a border.
void CLxOutlookWnd::PaintBackground(CDC& dc, CRect& rect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    CRect client;
    GetClientRect(client);
    rect = client;
    // When printing with an active page the background fill is left out, but the border strips
    // below are still drawn.
    if (!(printing && activeTab >= 0)) {
        auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, GetParent());
        if (bar != nullptr && GetHost() != nullptr && bar->GetSafeHwnd() != nullptr) {
            CRect area = client;
            CRect work = g_globalUiData.workArea;
            ScreenToClient(work);
            // The work area is brought into client coordinates, so its left edge is negative for a
            // pane further right: at -300 the area runs from -300 while client still starts at 0.
            area.left = std::min(area.left, work.left);
            look->FillBarBackground(&dc, bar, area, client);
        } else {
            dc.FillRect(client, &g_globalUiData.brBarFace);
        }
    }
    if (borderSize > 0) {
        const int b = borderSize;
        dc.FillRect(CRect(client.left, client.top, client.right, client.top + b), &g_globalUiData.brBarFace);
        dc.FillRect(CRect(client.left, client.bottom - b, client.right, client.bottom), &g_globalUiData.brBarFace);
        dc.FillRect(CRect(client.left, client.top, client.left + b, client.bottom), &g_globalUiData.brBarFace);
        // One pixel wider than the other strips: with b at 2 and a right edge at 100 it covers 97
        // to 99, while rect loses only 2.
        dc.FillRect(CRect(client.right - b - 1, client.top, client.right, client.bottom), &g_globalUiData.brBarFace);
        rect.DeflateRect(b, b);
    }
}

void CLxOutlookWnd::Paint(CDC& dc)
{
    CRect rect;
    PaintBackground(dc, rect);
    if (splitterRect.IsRectEmpty() && drawPageSeparator) {
        PenSelector selector(dc, g_globalUiData.barShadowColor);
        dc.MoveTo(pageRect.left - 1, pageRect.bottom);
        // LineTo leaves out its end point, so the last pixel drawn is at pageRect.right.
        dc.LineTo(pageRect.right + 1, pageRect.bottom);
    }
    CLxOutlookWndHost* host = GetHost();
    CFont* font =
        host != nullptr && host->GetCaptionFont() != nullptr ? host->GetCaptionFont() : &g_globalUiData.regularFont;
    FontSelector fontScope(dc, font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // A single visible page gets no button when IsHideSingleTab says so.
    if (GetVisibleTabCount() > 1 || !IsHideSingleTab()) {
        for (int i = 0; i < tabCount; ++i)
            DrawPageButton(&dc, i, TRUE);
    }
    // A copy, because the caption moves its top edge while rect is still needed for the strip at
    // the bottom.
    CRect border = rect;
    if (!captionRect.IsRectEmpty() && !minimized)
        PaintCaption(dc, border);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (drawBorder)
        look->DrawOutlookWndBorder(&dc, border);
    if (!splitterRect.IsRectEmpty())
        look->FillOutlookBottomBar(&dc, splitterRect);
    if (splitterRect.IsRectEmpty() && scrollButtonsShown && ActivePageIsLastVisible())
        dc.FillRect(CRect(rect.left, rect.bottom - tabsHeight, rect.right, rect.bottom), &g_globalUiData.brBarFace);
    // Drawn late because the toggle lies on top of the caption fill.
    for (CLxOutlookPopupButton* button : popupButtons)
        button->Draw(&dc);
    // The DC belongs to the caller, so its background mode is put back.
    dc.SetBkMode(oldMode);
}

void CLxOutlookWnd::PaintCaption(CDC& dc, CRect& border)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (look->HasOutlookPageCaption(this))
        dc.FillRect(CRect(captionRect.left, captionRect.top - 5, captionRect.right + 1, captionRect.top),
                    &g_globalUiData.brBarFace);
    // Starts as the default and is passed to the visual manager, which may replace it before the
    // text is drawn.
    COLORREF textColor = g_globalUiData.barTextColor;
    look->FillOutlookPageCaption(&dc, captionRect, textColor);
    const CString text = GetCaptionText();
    CRect textRect = captionRect;
    textRect.DeflateRect(LayoutMargin(), 0);
    CFont* font = look->UseLargeFontForPaneCaptions() ? &g_globalUiData.largeFont : &g_globalUiData.regularFont;
    FontSelector selector(dc, font);
    const COLORREF old = dc.SetTextColor(textColor);
    // The same rule as the page buttons: an ampersand in a label marks its mnemonic.
    dc.DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    dc.SetTextColor(old);
    // The border is drawn after this call and so begins below the caption.
    border.top = captionRect.bottom;
}

// allowPressed suppresses only the look of a button held down by the mouse. In navigation mode the
// active page's button is drawn pressed regardless.
void CLxOutlookWnd::DrawPageButton(CDC* dc, int index, BOOL allowPressed)
{
    CLxTabInfo* info = TabAt(index);
    if (info == nullptr || info->rect.IsRectEmpty())
        return;
    const BOOL navigation = IsNavigationPaneMode();
    CRect rect = info->rect;
    const BOOL hotNow = index == hotTab;
    const BOOL pressed = (index == pressedTab && allowPressed) || (navigation && index == activeTab);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    COLORREF textColor = g_globalUiData.barTextColor;
    look->FillOutlookPageButton(dc, rect, hotNow, pressed, textColor);
    look->DrawOutlookPageButtonBorder(dc, rect, hotNow, pressed);
    const int margin = LayoutMargin();
    int imageWidth = 0;
    HIMAGELIST list = HasImageList();
    if (info->icon != nullptr || (list != nullptr && info->imageIndex != -1)) {
        // A page's own icon wins over the image list and is drawn at the system's small icon size.
        imageWidth = info->icon != nullptr ? ::GetSystemMetrics(SM_CXSMICON) : imageSize.cx;
        const int imageHeight = info->icon != nullptr ? ::GetSystemMetrics(SM_CYSMICON) : imageSize.cy;
        // An image that does not fit is left out, but the label keeps its offset. With margin 4
        // and a 16 pixel image the picture covers 4 to 20 and the label starts at 24.
        if (rect.Width() >= margin + imageWidth) {
            const CPoint at(rect.left + margin, rect.top + (rect.Height() - imageHeight) / 2);
            if (info->icon != nullptr)
                dc->DrawState(at, CSize(imageWidth, imageHeight), info->icon, DSS_NORMAL, static_cast<HBRUSH>(nullptr));
            else
                ImageList_Draw(list, info->imageIndex, dc->GetSafeHdc(), at.x, at.y, ILD_TRANSPARENT);
        }
    }
    CRect label(rect.left + imageWidth + 2 * margin, rect.top, rect.right, rect.bottom);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (!navigation) {
        // Leaves room for the gripper on detachable pages. With margin 4 and a right edge at 200
        // the label ends at 189, and the gripper, after losing 4 on each side, covers 193 to 196.
        label.right -= 2 * margin + (info->detachable ? 3 : 0);
        if (pageTextAlign == TA_CENTER)
            format |= DT_CENTER;
        else if (pageTextAlign == TA_RIGHT)
            format |= DT_RIGHT;
    }
    const COLORREF old = dc->SetTextColor(textColor);
    dc->DrawText(info->label, label, format);
    dc->SetTextColor(old);
    if (!navigation && info->detachable) {
        CRect gripper(label.right, rect.top, rect.right, rect.bottom);
        gripper.DeflateRect(margin, 2);
        look->DrawBarGripper(dc, gripper, TRUE, nullptr);
    }
}

void CLxOutlookPopupButton::Draw(CDC* dc)
{
    if (rect.IsRectEmpty())
        return;
    CRect area = rect;
    const COLORREF color =
        CLxVisualManager::GetInstance()->FillOutlookToolbarButton(dc, area, hot, pressed && hot, expandedState);
    // A glyph of -1 marks a button that shows text instead.
    if (glyph != -1) {
        MenuGlyphImages::DrawCentered(dc, glyph, rect, MenuGlyphImages::GetVariantForBackground(color, FALSE));
        return;
    }
    if (text.IsEmpty() || ownerWnd == nullptr)
        return;
    FontSelector selector(*dc, &ownerWnd->verticalFont);
    const COLORREF old = dc->SetTextColor(color);
    const CSize extent = dc->GetTextExtent(text);
    // The font is vertical, so the text's height counts across the button: width 40 and extent.cy
    // 16 give an offset of 12.
    const int x = rect.left + (rect.Width() - extent.cy + 1) / 2;
    int y = rect.bottom - g_globalUtils.ScaleByDPI(2);
    // Text shorter than the button is centred: height 100 and length 80 move the start up by a
    // further 10 pixels. Longer text starts right at the bottom edge's small margin.
    if (extent.cx < rect.Height())
        y -= (rect.Height() - extent.cx + 1) / 2;
    dc->ExtTextOut(x, y, 0, nullptr, text, nullptr);
    dc->SetTextColor(old);
}
