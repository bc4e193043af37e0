// CLxVisualManager, base look: the tasks pane (background, group captions and frames, tasks, scroll buttons).
#include "uilib/visual/VisualManager.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/ListsLookAccess.h"
#include "uilib/visual/LookHelpers.h"
#include "uilib/visual/LookServices.h"

#include <algorithm>

namespace {

using lxlook::G;

using lxlook::kNone;

LxTasksGroupLook ReadGroup(CLxTasksPaneTaskGroup* group)
{
    LxTasksGroupLook look;
    if (group != nullptr)
        LxPanesLookServices().ReadTasksGroup(group, look);
    return look;
}

LxTaskLook ReadTask(CLxTasksPaneTask* task)
{
    LxTaskLook look;
    if (task != nullptr)
        LxPanesLookServices().ReadTask(task, look);
    return look;
}

// An own value of -1 counts as not set and gives way to the fallback, while 0 is a real value:
// Metric(0, 5) is 0 and Metric(-1, 5) is 5.
int Metric(int own, int fallback)
{
    return own == -1 ? fallback : own;
}

BOOL IconFits(const LxTasksGroupLook& g)
{
    return g.icon != nullptr && g.iconSize.cx <= g.caption.Width() && g.iconSize.cy <= g.caption.Height();
}

// Tool box mode overrides the group's own colours. Otherwise the hot colour counts only for a
// group that can collapse, and kNone from either field falls through to the system colours.
COLORREF GroupTextColor(const LxTasksGroupLook& g, BOOL hot, BOOL canCollapse)
{
    if (g.toolBoxMode)
        return G().windowColor;
    const COLORREF color = (hot && canCollapse) ? g.hotTextColor : g.textColor;
    if (color != kNone)
        return color;
    return g.special ? G().windowColor : G().windowTextColor;
}

} // namespace

void CLxVisualManager::FillTasksPaneBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(&rect, &G().brWindow);
}

// Paints from back to front: the fill, the expand box or icon, the name, then the collapse button.
// The text rectangle is narrowed on the way, by the expand box or icon on the left and by the
// button's square on the right.
void CLxVisualManager::DrawTasksPaneGroupCaption(CDC* pDC, CLxTasksPaneTaskGroup* group, BOOL hot, BOOL,
                                                 BOOL canCollapse)
{
    const LxTasksGroupLook g = ReadGroup(group);
    const CRect caption = g.caption;
    const int offsetX = Metric(g.pane.captionOffsetX, tasksPaneMetrics[4]);
    const int offsetY = Metric(g.pane.captionOffsetY, tasksPaneMetrics[5]);
    CRect text = caption;
    int boxRight = -1;
    if (g.toolBoxMode) {
        CRect fill(caption.left + 1, caption.top, caption.right - 1, caption.bottom - 1);
        pDC->FillSolidRect(&fill, G().barShadowColor);
        if (canCollapse) {
            const int size = g_globalUtils.ScaleByDPI(9);
            CRect box(CPoint(caption.left + 6, caption.top + (caption.Height() - size) / 2), CSize(size, size));
            pDC->FillRect(&box, &G().brBarFace);
            DrawExpandBox(pDC, box, !g.collapsed, G().barTextColor);
            boxRight = box.right;
        }
    } else {
        pDC->FillSolidRect(&caption, g.special ? G().highlightColor : G().barFaceColor);
    }
    // A fitting icon is drawn in both kinds of caption; a tool box's expand box places the text after itself.
    const BOOL icon = IconFits(g);
    if (icon)
        DrawTasksPaneGroupIcon(pDC, group, 5, FALSE, FALSE, FALSE);
    // The icon was drawn at offset 5, so text.left lands on its right edge: a 16 pixel wide icon
    // covers 5 to 20 and the name starts at 21.
    if (boxRight >= 0)
        text.left = boxRight + 6;
    else
        text.left += icon ? g.iconSize.cx + 5 : offsetX;
    // Only the top moves, and DT_VCENTER centres in what is left, so an offset of 4 lowers the
    // name by 2.
    text.top += offsetY;
    // A group that can collapse gives up a square as wide as the caption is high, the same square
    // the button is centred in below. Text no wider than the cut keeps its width, so the cut
    // cannot turn the rectangle inside out.
    const int rightCut = canCollapse ? caption.Height() : offsetX;
    if (text.Width() > rightCut)
        text.right -= rightCut;
    {
        FontSelector font(*pDC, &G().boldFont);
        const COLORREF oldColor = pDC->SetTextColor(GroupTextColor(g, hot, canCollapse));
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        CString name = g.name;
        pDC->DrawText(name, &text, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(oldMode);
        pDC->SetTextColor(oldColor);
    }
    // In tool box mode the expand box already shows the state, so no arrow button follows.
    if (!canCollapse || g.name.IsEmpty() || g.toolBoxMode)
        return;
    const CSize glyph = MenuGlyphImages::GetImageSize();
    const int side = caption.Height();
    CRect square(caption.right - side, caption.top, caption.right, caption.bottom);
    CRect button(CPoint(square.left + (side - glyph.cx) / 2, square.top + (side - glyph.cy) / 2), glyph);
    // Matters when the glyph is larger than the caption. With a side of 8 and a 9 pixel glyph the
    // centring offset is 0, the button sticks out by 1 and is moved left and up; its top then lies
    // above the caption and the method returns without drawing it.
    if (button.right > caption.right)
        button.OffsetRect(caption.right - button.right, 0);
    if (button.bottom > caption.bottom)
        button.OffsetRect(0, caption.bottom - button.bottom);
    if (button.left < caption.left || button.top < caption.top)
        return;
    if (hot)
        pDC->Draw3dRect(&button, G().windowColor, G().barShadowColor);
    MenuGlyphImages::DrawCentered(pDC, g.collapsed ? GlyphArrowDown : GlyphArrowUp, button, 0);
}

void CLxVisualManager::DrawTasksPaneGroupIcon(CDC* pDC, CLxTasksPaneTaskGroup* group, int offset, BOOL, BOOL,
                                              BOOL)
{
    const LxTasksGroupLook g = ReadGroup(group);
    if (g.icon == nullptr)
        return;
    const int left = g.caption.left + offset;
    const int top = g.caption.top + Metric(g.pane.captionOffsetY, tasksPaneMetrics[5]);
    const int room = g.caption.bottom - top;
    // An icon taller than the room starts at top instead of above it. With 26 pixels of room and
    // an icon 16 high, y is 5 below top.
    const int y = top + std::max(0, static_cast<int>((room - g.iconSize.cy) / 2));
    ::DrawIconEx(pDC->GetSafeHdc(), left, y, g.icon, g.iconSize.cx, g.iconSize.cy, 0, nullptr, DI_NORMAL);
}

// Empty in the base look: DrawTasksPaneTask draws the line of a separator task itself.
void CLxVisualManager::DrawTasksPaneSeparator(CDC*, CLxTasksPaneTask*, CRect, BOOL, BOOL, BOOL)
{
}

void CLxVisualManager::DrawTasksPaneGroupFrame(CDC* pDC, CRect rect, BOOL special, BOOL closedTop)
{
    PenSelector pen(*pDC, special ? &G().penHighlight : &G().penBarFace);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    // LineTo leaves out its end point. Ending one pixel above the rectangle therefore paints the
    // top right corner without going beyond it.
    if (closedTop)
        pDC->LineTo(rect.left, rect.top);
    else
        pDC->LineTo(rect.right - 1, rect.top - 1);
}

namespace {

// The font and colour of a task's text.
CFont* TaskFont(const LxTaskLook& t, BOOL hot, COLORREF& color)
{
    CFont* font = &G().regularFont;
    // The branches set the precedence: a label ignores the enabled and hot states, and a disabled
    // task ignores hot.
    color = t.textColor;
    if (t.isLabel) {
        if (t.bold)
            font = &G().boldFont;
    } else if (!t.enabled) {
        color = G().grayTextColor;
    } else if (hot) {
        font = &G().underlineFont;
        color = t.hotTextColor;
    }
    // Catches an unset hot colour as well, so such a hot task gets the window text colour and not
    // its own textColor.
    if (color == kNone)
        color = G().windowTextColor;
    return font;
}

} // namespace

void CLxVisualManager::DrawTasksPaneTask(CDC* pDC, CLxTasksPaneTask* task, CImageList* images, BOOL hot, BOOL)
{
    const LxTaskLook t = ReadTask(task);
    CRect text = t.rect;
    if (t.separator) {
        PenSelector pen(*pDC, &G().penBarFace);
        const int y = t.rect.CenterPoint().y;
        pDC->MoveTo(t.rect.left, y);
        pDC->LineTo(t.rect.right, y);
        return;
    }
    if (t.image >= 0 && images != nullptr && images->GetSafeHandle() != nullptr &&
        ::ImageList_GetImageCount(images->GetSafeHandle()) > 0) {
        int cx = 0;
        int cy = 0;
        ::ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
        ::ImageList_Draw(images->GetSafeHandle(), t.image, pDC->GetSafeHdc(), t.rect.left, t.rect.top,
                         ILD_TRANSPARENT);
        text.left += cx + Metric(t.pane.iconToTextGap, tasksPaneMetrics[9]);
    }
    COLORREF color = kNone;
    // TaskFont also sets color through its reference, so this line has to come before TaskText.
    FontSelector font(*pDC, TaskFont(t, hot, color));
    lxlook::TaskText(pDC, t.text, text, t.isLabel ? t.pane.wrapLabels : t.pane.wrapTasks, color);
}

void CLxVisualManager::DrawTasksPaneScrollButton(CDC* pDC, CRect& rect, int topExtension, int glyph,
                                                 BOOL highlighted)
{
    // rect is the caller's, so only this copy grows upward by topExtension; the highlight and the
    // glyph keep to rect.
    CRect fill = rect;
    fill.top -= topExtension;
    pDC->FillRect(&fill, &G().brBarFace);
    if (highlighted) {
        CLxDrawManager dm(*pDC);
        dm.HighlightRect(rect);
        pDC->Draw3dRect(&rect, G().barHighlightColor, G().barDarkShadowColor);
    }
    MenuGlyphImages::DrawCentered(pDC, glyph, rect, 0);
}

void CLxVisualManager::DrawTasksPaneWindowFrame(CDC* pDC, CRect& rect)
{
    pDC->Draw3dRect(&rect, G().barFaceColor, G().barFaceColor);
}

void CLxVisualManager::DrawTasksPaneFocusRect(CDC* pDC, CRect& rect)
{
    pDC->DrawFocusRect(&rect);
}
