// The colour picker's state, mouse and keyboard input, notifications and accessibility.
#include "framework/Pch.h"
#include "uilib/colors/ColorPickerCtrl.h"

#include "uilib/colors/ColorBar.h"
#include "uilib/colors/ColorPages.h"
#include "uilib/foundation/AccessibleProxy.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LookModeWnd.h"

#include <algorithm>

// Forwards to the system's client object of the picker, answering name and value from the picker.
class CLxColorPickerAccessible final : public CLxForwardingAccessible {
public:
    // The picker must already have its window, as the system's object is made for that handle.
    explicit CLxColorPickerAccessible(CLxColorPickerCtrl& owner) : picker(owner)
    {
        ::CreateStdAccessibleObject(owner.m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                    reinterpret_cast<void**>(&m_forwardTo));
        proxy = new CLxAccessibleProxy(this, TRUE);
    }
    ~CLxColorPickerAccessible() override
    {
        // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
        proxy->Detach();
        // Gives up only this object's reference; the proxy lives on for as long as a client holds
        // one.
        proxy->Release();
    }
    CLxColorPickerAccessible(const CLxColorPickerAccessible&) = delete;
    CLxColorPickerAccessible& operator=(const CLxColorPickerAccessible&) = delete;

    // Clients receive the proxy and not this object, which can therefore be deleted along with the
    // picker while they still hold a reference.
    LRESULT GetObjectResult(WPARAM wParam) { return ::LresultFromObject(IID_IAccessible, wParam, proxy); }
    HRESULT get_accName(VARIANT child, BSTR* name) override { return picker.get_accName(child, name); }
    HRESULT get_accValue(VARIANT child, BSTR* value) override { return picker.get_accValue(child, value); }

private:
    CLxColorPickerCtrl& picker;
    CLxAccessibleProxy* proxy = nullptr;
};

IMPLEMENT_DYNAMIC(CLxColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CLxColorPickerCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_CANCELMODE()
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CLxColorPickerCtrl::CLxColorPickerCtrl()
{
    barWidth = g_globalUtils.ScaleByDPI(20);
    CLxDrawManager::RGBtoHSL(color, &hue, &sat, &lum);
    // Black converts to lightness 0, at which every hue and saturation gives black again. Starting
    // at 0.5 lets the first pick in the field produce a real colour; color itself stays black
    // until then.
    lum = 0.5;
}

CLxColorPickerCtrl::~CLxColorPickerCtrl()
{
    delete accessible;
    DeleteCells();
}

void CLxColorPickerCtrl::DeleteCells()
{
    // CObArray stores bare pointers, so the cells have to be deleted before the array is emptied.
    for (INT_PTR i = 0; i < cells.GetSize(); ++i)
        delete static_cast<CLxCellObj*>(cells[i]);
    cells.RemoveAll();
}

CLxCellObj* CLxColorPickerCtrl::GetCell(int index) const
{
    return index >= 0 && index < cells.GetSize() ? static_cast<CLxCellObj*>(cells[index]) : nullptr;
}

// ---- state ----

void CLxColorPickerCtrl::AssignPalette(CPalette* newPalette)
{
    palette = newPalette;
    // Dropped on a new palette, as OnSize does on a new size, so that no bitmap made under the old
    // conditions stays in use.
    fieldBitmap.DeleteObject();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLxColorPickerCtrl::SetCurrentColor(COLORREF value)
{
    CLxDrawManager::RGBtoHSL(value, &hue, &sat, &lum);
    color = value;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CLxColorPickerCtrl::ApplyColor(COLORREF value)
{
    color = value;
    CLxDrawManager::RGBtoHSL(value, &hue, &sat, &lum);
    // Paints before returning, unlike SetCurrentColor, which only marks the window for a later
    // paint.
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxColorPickerCtrl::SetColorComponents(BYTE red, BYTE green, BYTE blue)
{
    ApplyColor(RGB(red, green, blue));
}

void CLxColorPickerCtrl::SetHueLumSat(double newHue, double newLum, double newSat, BOOL repaint)
{
    if (newHue != -1.0)
        hue = newHue;
    if (newLum != -1.0)
        lum = newLum;
    if (newSat != -1.0)
        sat = newSat;
    // The colour is derived from the three components here, so a change to one of them must be
    // followed by this call or GetCurrentColor would return the old colour.
    RecomputeColor();
    if (repaint && GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CLxColorPickerCtrl::GetHueLumSat(double& outHue, double& outLum, double& outSat) const
{
    outHue = hue;
    outLum = lum;
    outSat = sat;
}

void CLxColorPickerCtrl::SetBarWidth(int width)
{
    // The limit comes from the client width.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    // At most three quarters of the client width: with 40 pixels, a request for 50 gives 30.
    barWidth = std::min(width, client.Width() * 3 / 4);
    Invalidate(TRUE);
}

void CLxColorPickerCtrl::RecomputeColor()
{
    color = CLxDrawManager::HLStoRGB(hue, lum, sat);
}

// ---- window ----

void CLxColorPickerCtrl::PreSubclassWindow()
{
    // The order matters: BS_OWNERDRAW (0x0B) contains the bit of BS_DEFPUSHBUTTON (0x01), so
    // clearing that bit afterwards would leave 0x0A, another button type. This path also covers
    // controls from a dialog template, which do not pass through PreCreateWindow.
    ModifyStyle(BS_DEFPUSHBUTTON, 0);
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CLxColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~static_cast<DWORD>(BS_DEFPUSHBUTTON);
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CLxColorPickerCtrl::NotifyParent(UINT code)
{
    // SendMessage returns only after the parent's handler has run, so the colour must be final
    // before this call: the handlers read it back from the picker.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

UINT CLxColorPickerCtrl::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move the focus, and OnKeyDown would not
    // see them.
    return DLGC_WANTARROWS;
}

void CLxColorPickerCtrl::OnSetFocus(CWnd* previous)
{
    CButton::OnSetFocus(previous);
    Invalidate();
}

void CLxColorPickerCtrl::OnKillFocus(CWnd* next)
{
    CButton::OnKillFocus(next);
    Invalidate();
}

BOOL CLxColorPickerCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, so nothing is cleared before DrawItem paints; this avoids
    // flicker.
    return TRUE;
}

void CLxColorPickerCtrl::OnSize(UINT type, int cx, int cy)
{
    CButton::OnSize(type, cx, cy);
    fieldBitmap.DeleteObject();
    Invalidate();
    UpdateWindow();
}

BOOL CLxColorPickerCtrl::OnQueryNewPalette()
{
    Invalidate();
    return CButton::OnQueryNewPalette();
}

void CLxColorPickerCtrl::OnPaletteChanged(CWnd* changer)
{
    CButton::OnPaletteChanged(changer);
    // A palette change caused by this window itself must not repaint it, or painting could set off
    // the next change without end.
    if (changer == nullptr || changer->GetSafeHwnd() != m_hWnd)
        Invalidate();
}

void CLxColorPickerCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
}

LRESULT CLxColorPickerCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    vmStyle = static_cast<BOOL>(wParam);
    return 0;
}

// ---- mouse ----

void CLxColorPickerCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    // The capture must come first, because OnMouseMove returns at once without it. A press is thus
    // handled as the first step of a drag, and BN_CLICKED is sent from there for the press and
    // again for later moves.
    SetCapture();
    SetFocus();
    OnMouseMove(flags, point);
}

void CLxColorPickerCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;
    CRect client;
    GetClientRect(client);
    // With the capture held, points can lie outside the window. The right and bottom edges are
    // included so that hue can reach 1 and saturation 0.
    point.x = std::max(client.left, std::min(client.right, point.x));
    point.y = std::max(client.top, std::min(client.bottom, point.y));
    const CPoint marker = MarkerPoint();
    switch (kind) {
    case LumBar:
    case HueSatField:
    case HueStrip: {
        // The marker's place follows from the components, so its old rectangle has to be taken
        // before they change.
        CRect old = MarkerRect();
        if (kind == HueStrip)
            old.InflateRect(old.Width(), old.Height());
        else
            old.InflateRect(1, 1);
        InvalidateRect(old);
        if (kind == LumBar) {
            lum = LumAtY(point.y);
        } else {
            // Ctrl holds the hue and Shift the saturation by putting the marker's old coordinate
            // back.
            if (flags & MK_CONTROL)
                point.x = marker.x;
            if (kind == HueSatField && (flags & MK_SHIFT))
                point.y = marker.y;
            // In a client 200 wide, x = 50 gives hue 0.25. A zero width keeps the old hue and
            // avoids a division by zero.
            if (client.Width() > 0)
                hue = static_cast<double>(point.x) / client.Width();
            // Saturation is highest at the top: in a client 120 high, y = 30 gives 0.75.
            if (kind == HueSatField && client.Height() > 0)
                sat = 1.0 - static_cast<double>(point.y) / client.Height();
        }
        RecomputeColor();
        InvalidateRect(MarkerRect());
        NotifyParent(BN_CLICKED);
        UpdateWindow();
        break;
    }
    case HexPalette:
    case GreyRow:
        // A point outside every cell keeps the colour and sends nothing.
        if (!PickCellAt(point.x, point.y))
            return;
        Invalidate();
        NotifyParent(BN_CLICKED);
        UpdateWindow();
        break;
    default:
        NotifyParent(BN_CLICKED);
        UpdateWindow();
        break;
    }
}

void CLxColorPickerCtrl::OnLButtonUp(UINT, CPoint)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Default();
}

void CLxColorPickerCtrl::OnLButtonDblClk(UINT, CPoint)
{
    // Covers every kind except the sample and the luminance bar. A double-click message replaces
    // the second button-down, so the colour picked by the first click stands.
    if (kind >= HueSatField && kind <= HueStrip) {
        NotifyParent(BN_DOUBLECLICKED);
        return;
    }
    Default();
}

BOOL CLxColorPickerCtrl::PickCellAt(int px, int py)
{
    // Changes only the colour and its components; repainting and telling the parent are left to
    // the caller.
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        auto* cell = static_cast<CLxCellObj*>(cells[i]);
        if (cell->ContainsPoint(px, py)) {
            color = cell->color;
            CLxDrawManager::RGBtoHSL(color, &hue, &sat, &lum);
            return TRUE;
        }
    }
    return FALSE;
}

// ---- keyboard ----

int CLxColorPickerCtrl::IndexOfColor() const
{
    // When several cells share a colour the first one counts, so keyboard moves start there.
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        if (static_cast<CLxCellObj*>(cells[i])->color == color)
            return static_cast<int>(i);
    }
    return -1;
}

void CLxColorPickerCtrl::TakeColor(COLORREF value)
{
    // ApplyColor redraws at once.
    ApplyColor(value);
    // Sent last, as the parent's handler reads the new colour from this picker.
    NotifyParent(BN_CLICKED);
}

BOOL CLxColorPickerCtrl::MoveInHexPalette(UINT key)
{
    // The starting cell is found by colour alone, so arrow keys do nothing while the current
    // colour is not in the palette.
    const CLxCellObj* cell = GetCell(IndexOfColor());
    if (cell == nullptr)
        return FALSE;
    // Moves a test point from the cell's centre to where a neighbour should lie. Rows are
    // staggered, so up and down also shift by half a cell: from (100, 100) with size 20, up tests
    // (90, 80) and down (110, 120).
    CPoint target(cell->x, cell->y);
    switch (key) {
    case VK_LEFT: target.x -= cell->size; break;
    case VK_RIGHT: target.x += cell->size; break;
    case VK_UP: target.Offset(-cell->size / 2, -cell->size); break;
    case VK_DOWN: target.Offset(cell->size / 2, cell->size); break;
    default: return FALSE;
    }
    // Only a cell of size 0 leaves the point in place; it would find the same cell again.
    if (target.x == cell->x && target.y == cell->y)
        return FALSE;
    if (PickCellAt(target.x, target.y)) {
        TakeColor(color);
        return TRUE;
    }
    // Null unless the parent is a CLxColorPage1, so a picker used elsewhere just stops at its
    // edge.
    auto* page = dynamic_cast<CLxColorPage1*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (key != VK_DOWN || page == nullptr || page->greyRow.GetCellCount() == 0)
        return FALSE;
    page->greyRow.SetFocus();
    // This palette takes the grey colour and notifies under its own id, although the focus has
    // moved. OnHexPicked then passes the colour to the grey row, where the next arrow key finds
    // its cell.
    TakeColor(page->greyRow.GetCell(0)->color);
    return TRUE;
}

BOOL CLxColorPickerCtrl::MoveInGreyRow(UINT key)
{
    const int index = IndexOfColor();
    if (index < 0)
        return FALSE;
    if (key == VK_RIGHT || key == VK_DOWN) {
        if (index + 1 >= cells.GetSize())
            return FALSE;
        TakeColor(GetCell(index + 1)->color);
        return TRUE;
    }
    if (key != VK_LEFT && key != VK_UP)
        return FALSE;
    if (index > 0) {
        TakeColor(GetCell(index - 1)->color);
        return TRUE;
    }
    auto* page = dynamic_cast<CLxColorPage1*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (page == nullptr || page->hexPalette.GetCellCount() < 2)
        return FALSE;
    page->hexPalette.SetFocus();
    // Going left or up from the first grey cell leads to the palette's cell 1, hence the check for
    // at least two cells above.
    TakeColor(page->hexPalette.GetCell(1)->color);
    return TRUE;
}

void CLxColorPickerCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const double step = 0.05;
    // Keeps the result within 0 to 1: 0.98 stepped up gives 1.0, not 1.03.
    auto stepped = [step](double value, double sign) { return std::max(0.0, std::min(1.0, value + sign * step)); };
    if (kind == LumBar || kind == HueSatField || kind == HueStrip) {
        const double oldHue = hue, oldLum = lum, oldSat = sat;
        const CRect oldMarker = MarkerRect();
        if (kind == LumBar && (key == VK_UP || key == VK_DOWN))
            lum = stepped(lum, key == VK_UP ? 1.0 : -1.0);
        if (kind != LumBar && (key == VK_LEFT || key == VK_RIGHT))
            hue = stepped(hue, key == VK_RIGHT ? 1.0 : -1.0);
        if (kind == HueSatField && (key == VK_UP || key == VK_DOWN))
            sat = stepped(sat, key == VK_UP ? 1.0 : -1.0);
        // At the end of the range the step changes nothing, so the parent gets no notification.
        if (hue != oldHue || lum != oldLum || sat != oldSat) {
            RecomputeColor();
            CRect grown = oldMarker;
            grown.InflateRect(1, 1);
            InvalidateRect(grown);
            InvalidateRect(MarkerRect());
            NotifyParent(BN_CLICKED);
        }
    } else if (kind == HexPalette) {
        MoveInHexPalette(key);
    } else if (kind == GreyRow) {
        MoveInGreyRow(key);
    }
    // The button receives every key as well, including those already used above.
    CButton::OnKeyDown(key, repeat, flags);
}

// ---- accessibility ----

LRESULT CLxColorPickerCtrl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Object ids are 32-bit and OBJID_CLIENT is negative, so the cast makes the comparison hold in
    // 64-bit builds, where the upper half of lParam may differ.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return Default();
    // Made on the first request and reused for later ones; the destructor deletes it.
    if (accessible == nullptr)
        accessible = new CLxColorPickerAccessible(*this);
    return accessible->GetObjectResult(wParam);
}

HRESULT CLxColorPickerCtrl::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    // The picker has no child elements, so any other id gets S_FALSE and leaves the output
    // untouched.
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
        return S_FALSE;
    CString text;
    GetWindowText(text);
    *name = LxAllocAccessibleString(text.IsEmpty() ? L"ColorPicker" : text.GetString());
    return S_OK;
}

HRESULT CLxColorPickerCtrl::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return S_FALSE;
    *value = LxAllocAccessibleString(CLxColorBar::GetColorName(color));
    return S_OK;
}
