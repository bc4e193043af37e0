// CLxGroup: painting through the base or the current look, and repainting the parent under the box.
#include "uilib/controls/Group.h"
#include "uilib/controls/ControlHelpers.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"

#include <memory>

// Splits the painting of a group box between the system and the visual manager. OnPaint and
// OnPrintClient lead to OnDraw, which chooses the target device context and hands it to
// DrawFrameAndCaption. Enabling and text changes run the default handling first and then repaint
// through the parent, because the box does not erase what lies beneath it. The font from
// WM_SETFONT is kept as a bare handle and checked again at each drawing.
IMPLEMENT_DYNAMIC(CLxGroup, CButton)

BEGIN_MESSAGE_MAP(CLxGroup, CLxLookModeWnd<CButton>)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUIState)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
END_MESSAGE_MAP()

CLxGroup::CLxGroup() = default;
CLxGroup::~CLxGroup() = default;

BOOL CLxGroup::IsSelfPainted() const
{
    // The value -1 stands for no custom colour; an RGB() value has a zero high byte and cannot
    // collide with it.
    return visualManagerMode || onGlass || textColor != (COLORREF)-1;
}

void CLxGroup::RedrawInParent()
{
    lxctl::RedrawInParent(*this, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLxGroup::OnEraseBkgnd(CDC*)
{
    if (g_globalUiData.isWin9x)
        return static_cast<BOOL>(Default());
    // Claiming the erase leaves the old pixels in place, which is why changes go through
    // RedrawInParent.
    return TRUE;
}

void CLxGroup::OnPaint()
{
    if (g_globalUiData.isWin9x || !IsSelfPainted()) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    CDC* paintDC = BeginPaint(&ps);
    OnDraw(paintDC);
    EndPaint(&ps);
}

void CLxGroup::OnEnable(BOOL)
{
    Default();
    RedrawInParent();
}

LRESULT CLxGroup::OnUpdateUIState(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CLxGroup::OnSetTextMessage(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    RedrawInParent();
    return result;
}

LRESULT CLxGroup::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    if (!visualManagerMode && !onGlass)
        return Default();
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

LRESULT CLxGroup::OnSetFontMessage(WPARAM wParam, LPARAM)
{
    font = reinterpret_cast<HFONT>(wParam);
    return Default();
}

void CLxGroup::OnDraw(CDC* pDC)
{
    std::unique_ptr<CLxMemDC> memDC;
    CDC* dc = pDC;
    if (onGlass) {
        // memDC is declared outside the block because dc points into it until the drawing is done.
        memDC = std::make_unique<CLxMemDC>(*pDC, this, 0, 1.0);
        dc = &memDC->GetDC();
        g_globalUiData.DrawParentBackground(this, dc);
    }
    DrawFrameAndCaption(dc);
}

void CLxGroup::DrawFrameAndCaption(CDC* dc)
{
    CRect rect;
    GetClientRect(rect);
    CString text;
    GetWindowText(text);
    // The handle belongs to whoever sent it and may have been deleted since; GetObjectType then no
    // longer answers OBJ_FONT and the stock font takes over.
    if (font != nullptr && ::GetObjectType(font) != OBJ_FONT)
        font = nullptr;
    ObjectSelector fontSelection(dc->GetSafeHdc(), font != nullptr ? static_cast<HGDIOBJ>(font)
                                                                   : ::GetStockObject(DEFAULT_GUI_FONT));
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    COLORREF color = textColor;
    if (color == (COLORREF)-1)
        color = visualManagerMode ? look->GetDialogTextColor(GetParent()) : g_globalUiData.barTextColor;
    const COLORREF previousColor = dc->SetTextColor(color);
    if (visualManagerMode)
        look->DrawGroupBox(dc, this, rect, text);
    else
        look->CLxVisualManager::DrawGroupBox(dc, this, rect, text); // the base look's, whatever look is current
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
}
