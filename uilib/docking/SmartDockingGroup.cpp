// The central group of the smart-docking markers: its five markers, its window and its drawing.
#include "framework/Pch.h"
#include "uilib/docking/SmartDockingMarker.h"

#include "uilib/docking/SmartDockingParams.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

namespace {

// Shows five docking markers in a window of their own and tests whether the pointer is over one.
// Creating the group numbers the markers 4 to 8, joins their shapes and a diamond into one region
// and sizes the popup to it. To paint, the window calls back into the group, which draws the base
// picture or diamond first and the markers over it. Highlighting a marker calls the window's
// Update, which either repaints or hands over a finished layered picture. Markers keep their
// shapes in the window's client coordinates.
constexpr COLORREF kGroupLitColor = RGB(65, 112, 202);

// Create and Update both ask this and have to agree: once SetLayeredWindowAttributes is used on a
// window, UpdateLayeredWindow fails on it until the layered style is removed and set again.
BOOL GroupUsesLayeredUpdate()
{
    const int style = CLxSmartDockingMarker::GetStyle();
    return CLxSmartDockingMarker::IsAlphaMode() || (style >= 2 && style <= 4);
}

// Like the place marker, the markers are layered only above 8 bits per pixel: a palette display (which current
// systems no longer run) cannot blend their pictures, so they take window regions there.
BOOL LayeredWindowsAvailable()
{
    return g_globalUiData.layeredWindowsSupported && g_globalUiData.bitsPerPixel > 8;
}

// Draws a picture at a rectangle, leaving out the pixels of the transparent colour.
void DrawKeyed(CDC& dc, HBITMAP picture, const CRect& target, const CRect& source)
{
    if (picture == nullptr)
        return;
    // The fully transparent pixels of a picture with alpha are left out as the transparent colour is.
    CBitmap keyed;
    DIBSECTION dib = {};
    // GetObjectW fills a whole DIBSECTION for a DIB section and less for another bitmap, so others
    // skip the alpha step. The pixels are changed in a copy, which leaves the caller's picture as
    // it was.
    if (::GetObjectW(picture, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBitsPixel == 32 &&
        keyed.Attach(CopyBitmapTo32(picture, static_cast<COLORREF>(-1)))) {
        DIBSECTION copy = {};
        ::GetObjectW(keyed.GetSafeHandle(), sizeof(copy), &copy);
        auto* pixels = static_cast<DWORD*>(copy.dsBm.bmBits);
        const COLORREF key = g_smartDockingParams.transparentColor;
        // A COLORREF holds blue in its high colour byte, a 32-bit pixel red, so the channels are
        // put in the other order: RGB(1, 2, 3) is 0x00030201 as a COLORREF and becomes the pixel
        // 0x00010203.
        const DWORD keyPixel = (static_cast<DWORD>(GetRValue(key)) << 16) | (GetGValue(key) << 8) | GetBValue(key);
        const size_t count = static_cast<size_t>(copy.dsBm.bmWidth) * std::abs(copy.dsBm.bmHeight);
        for (size_t i = 0; pixels != nullptr && i < count; ++i) {
            if ((pixels[i] >> 24) == 0)
                pixels[i] = keyPixel;
        }
        picture = static_cast<HBITMAP>(keyed.GetSafeHandle());
    }
    CDC memory;
    memory.Attach(::CreateCompatibleDC(dc.GetSafeHdc()));
    // The old object is kept to be selected back at the end, since a bitmap still selected into a
    // DC cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), picture);
    ::TransparentBlt(dc.GetSafeHdc(), target.left, target.top, target.Width(), target.Height(), memory.GetSafeHdc(),
                     source.left, source.top, source.Width(), source.Height(), g_smartDockingParams.transparentColor);
    ::SelectObject(memory.GetSafeHdc(), old);
}

// Blends a picture over what the rectangle holds with its own alpha (the transparent colour taken as none) and a
// constant alpha on top.
void DrawBlended(CDC& dc, HBITMAP picture, const CRect& target, const CRect& source, BYTE alpha)
{
    CBitmap copy;
    if (picture == nullptr || !copy.Attach(CopyBitmapTo32(picture, g_smartDockingParams.transparentColor)))
        return;
    BitmapDC memory(copy, dc.GetSafeHdc());
    DrawAlphaBitmap(dc.GetSafeHdc(), target, memory.Dc(), source, alpha);
}

// About three quarters of 255, used for unlit markers and for the base picture in alpha mode, so a
// highlighted marker at 255 stands out.
constexpr BYTE kUnlitAlpha = 192;

} // namespace

// ---- Central-group markers ----

void CLxSDCentralGroupMarker::CreateInGroup(int number, CLxSDCentralGroup* group)
{
    // Numbers 4 to 7 are the left, right, top and bottom markers, and 8 the centre. GetMarker
    // turns a number back into an index by taking off 4.
    m_number = number;
    m_group = group;
    InitImages(g_smartDockingParams);
    if (m_builtIn)
        LxApplyBuiltInGroupMetrics(GetStyle(), g_smartDockingParams);
    CLxVisualManager::GetInstance()->GetSmartDockingMarkerColors(nullptr, &m_borderColor);
    m_borderPen.DeleteObject();
    m_litPen.DeleteObject();
    m_borderPen.CreatePen(PS_SOLID, 1, m_borderColor);
    m_litPen.CreatePen(PS_SOLID, 1, kGroupLitColor);
    const SIZE s = g_smartDockingParams.markerSize;
    const CSize picture = m_pictures.Size();
    const int w = picture.cx;
    const int h = picture.cy;
    // Side markers sit in the middle of the edges of the markerSize rectangle. With a square of 88
    // and pictures of 30, number 4 is at (0, 29), 5 at (58, 29), 6 at (29, 0), 7 at (29, 58) and
    // the centre at (29, 29).
    switch (number) {
    case 4: m_position = CPoint(0, (s.cy - h) / 2); break;
    case 5: m_position = CPoint(s.cx - w, (s.cy - h) / 2); break;
    case 6: m_position = CPoint((s.cx - w) / 2, 0); break;
    case 7: m_position = CPoint((s.cx - w) / 2, s.cy - h); break;
    default: m_position = CPoint((s.cx - w) / 2, (s.cy - h) / 2); break;
    }
    // The shape is moved by the marker's position into the group's coordinates, which is what
    // IsPtIn and the joined region need.
    MakeShape();
    if (m_shape != nullptr)
        ::OffsetRgn(m_shape, m_position.x, m_position.y);
}

void CLxSDCentralGroupMarker::DestroyShape()
{
    if (m_shape != nullptr)
        ::DeleteObject(m_shape);
    m_shape = nullptr;
}

// Passing FALSE for redraw lets a caller change several markers and update the window once.
void CLxSDCentralGroupMarker::Enable(BOOL enable, BOOL redraw)
{
    m_enabled = enable;
    if (redraw && m_group != nullptr)
        m_group->GetGroupWindow().Update();
}

void CLxSDCentralGroupMarker::Highlight(BOOL highlight)
{
    if (highlight == m_highlighted)
        return;
    m_highlighted = highlight;
    if (m_group != nullptr)
        m_group->GetGroupWindow().Update();
}

BOOL CLxSDCentralGroupMarker::IsPtIn(CPoint screen) const
{
    if (!m_enabled || m_group == nullptr || m_shape == nullptr)
        return FALSE;
    CWnd& window = m_group->GetGroupWindow();
    // A hidden group keeps its place, and the manager tries every marker: its markers must not light where it no
    // longer shows, or a drop there would dock the pane on a target the user cannot see (side markers test the same).
    if (window.GetSafeHwnd() == nullptr || !window.IsWindowVisible())
        return FALSE;
    CPoint client = screen;
    window.ScreenToClient(&client);
    return ::PtInRegion(m_shape, client.x, client.y);
}

void CLxSDCentralGroupMarker::Draw(CDC& dc, BOOL alphaMode)
{
    const BOOL lit = m_highlighted && !m_litPictures.IsEmpty();
    const CLxMarkerPicture& pictures = lit ? m_litPictures : m_pictures;
    CPoint position = m_position;
    const int style = GetStyle();
    // The four side pictures move 2 pixels towards the centre, so number 4 goes right and 5 goes
    // left. The shift is local to the drawing: m_position and m_shape stay as they are, and so
    // does the hit area.
    if (style == 3 || style == 4) {
        static const CPoint shifts[4] = {CPoint(2, 0), CPoint(-2, 0), CPoint(0, 2), CPoint(0, -2)};
        if (m_number >= 4 && m_number <= 7)
            position += shifts[m_number - 4];
    }
    const CSize size = pictures.Size();
    if (alphaMode) {
        // Target and source shrink by the same inset, which trims the picture's rim without
        // scaling it.
        CRect target(position, size);
        target.DeflateRect(m_inset, m_inset);
        CRect source(CPoint(0, 0), size);
        source.DeflateRect(m_inset, m_inset);
        DrawBlended(dc, pictures.Plain(), target, source, m_highlighted ? 255 : kUnlitAlpha);
        return;
    }
    // With lit pictures at hand the highlight shows by switching pictures. Without them the plain
    // picture stands for the lit state and the faded one for the unlit.
    const BOOL faded = !m_highlighted && m_litPictures.IsEmpty();
    DrawKeyed(dc, faded ? pictures.Faded() : pictures.Plain(), CRect(position, size), CRect(CPoint(0, 0), size));
    if (m_builtIn && style == 1)
        DrawOutline(dc);
}

// The open frame of a style-1 marker, its open side towards the centre, and the two light lines inside it.
void CLxSDCentralGroupMarker::DrawOutline(CDC& dc)
{
    CRect box;
    if (m_shape == nullptr || ::GetRgnBox(m_shape, box) == NULLREGION || m_number == 8)
        return;
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    POINT points[4];
    // Four points give three sides. For number 4 and a box from 0 to 30 the path is (23, 0), (0,
    // 0), (0, 30), (23, 30), which leaves the right side open and stops 7 pixels short of it.
    switch (m_number) {
    case 4: points[0] = {r - 7, t}, points[1] = {l, t}, points[2] = {l, b}, points[3] = {r - 7, b}; break;
    case 5: points[0] = {l + 7, t}, points[1] = {r - 1, t}, points[2] = {r - 1, b}, points[3] = {l + 7, b}; break;
    case 6: points[0] = {l, b - 7}, points[1] = {l, t}, points[2] = {r, t}, points[3] = {r, b - 7}; break;
    default: points[0] = {l, t + 7}, points[1] = {l, b - 1}, points[2] = {r, b - 1}, points[3] = {r, t + 7}; break;
    }
    CPen* old = dc.SelectObject(m_highlighted ? &m_litPen : &m_borderPen);
    dc.Polyline(points, 4);
    dc.SelectObject(old);
    // The light lines run along the top for the left and right markers and along the left side for
    // the top and bottom ones.
    if (m_number == 4 || m_number == 5) {
        dc.FillSolidRect(l + 1, t + 1, r - l - 2, 1, RGB(198, 198, 198));
        dc.FillSolidRect(l + 1, t + 2, r - l - 2, 1, RGB(206, 206, 206));
    } else {
        dc.FillSolidRect(l + 1, t + 1, 1, b - t - 2, RGB(198, 198, 198));
        dc.FillSolidRect(l + 2, t + 1, 1, b - t - 2, RGB(206, 206, 206));
    }
}

// ---- Group window ----

CLxCentralGroupWnd::CLxCentralGroupWnd()
{
    COLORREF fill = 0;
    COLORREF border = 0;
    CLxVisualManager::GetInstance()->GetSmartDockingMarkerColors(&fill, &border);
    const int style = CLxSmartDockingMarker::GetStyle();
    if (style == 3 || style == 4)
        fill = RGB(255, 255, 255);
    // The value -1 marks a parameter colour that was not set. A set colour wins over both the
    // visual manager's colours and the white fill of styles 3 and 4.
    const COLORREF none = static_cast<COLORREF>(-1);
    fillBrush.CreateSolidBrush(g_smartDockingParams.centralGroupColor != none ? g_smartDockingParams.centralGroupColor
                                                                              : fill);
    borderBrush.CreateSolidBrush(
        g_smartDockingParams.centralGroupHotColor != none ? g_smartDockingParams.centralGroupHotColor : border);
}

void CLxCentralGroupWnd::PaintContent(CDC& dc)
{
    if (group == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    group->DrawGroup(dc, fillBrush, borderBrush, client);
}

void CLxCentralGroupWnd::PaintWindow(CDC& dc)
{
    CRect client;
    GetClientRect(client);
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&dc) || !canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        PaintContent(dc);
        return;
    }
    CBitmap* old = memory.SelectObject(&canvas);
    if (LayeredWindowsAvailable())
        memory.FillSolidRect(client, g_smartDockingParams.transparentColor);
    else
        memory.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
    PaintContent(memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // canvas is destroyed before memory, so it has to be out of the DC by then.
    memory.SelectObject(old);
}

// Brings the window up to date at once. Without layered updates it forces a normal repaint; with
// them it builds the picture off screen, and a bitmap that cannot be made leaves the window
// showing its old picture.
void CLxCentralGroupWnd::Update()
{
    if (m_hWnd == nullptr || group == nullptr)
        return;
    if (!GroupUsesLayeredUpdate()) {
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
    CRect client;
    GetClientRect(client);
    CBitmap drawn;
    if (!drawn.Attach(CreateDIB24(client.Size())))
        return;
    {
        // The group drawn opaque gives its shape: what it leaves unpainted is of the transparent colour.
        BitmapDC dc(drawn);
        dc.Cdc().FillSolidRect(client, g_smartDockingParams.transparentColor);
        group->DrawGroupAs(dc.Cdc(), fillBrush, borderBrush, client, FALSE);
    }
    // Without desktop composition (Wine) the picture's transparency may be ignored: the window's region keeps to
    // the group's shape as well.
    if (m_shapedWindow != m_hWnd) {
        // Made once for a window handle and kept over later updates. If setting it fails, CRgn
        // frees the region and the next Update tries again.
        CRgn shape;
        // The window owns the region once it is set.
        if (shape.Attach(LxCreateRegionFromBitmap(drawn, g_smartDockingParams.transparentColor)) &&
            SetWindowRgn(shape, FALSE) != 0) {
            shape.Detach();
            m_shapedWindow = m_hWnd;
        }
    }
    if (!CLxSmartDockingMarker::IsAlphaMode()) {
        LxUpdateLayeredPicture(*this, drawn, 255);
        return;
    }
    // In alpha mode the pictures are blended over the drawn diamond (when there is one, it stays opaque).
    CBitmap shapes;
    if (!shapes.Attach(CreateDIB24(client.Size())))
        return;
    {
        // The inner block lets go of the bitmap before CopyBitmapTo32 reads it, as a bitmap can be
        // selected into one DC at a time.
        BitmapDC dc(shapes);
        dc.Cdc().FillSolidRect(client, g_smartDockingParams.transparentColor);
        group->DrawDiamond(dc.Cdc(), fillBrush, borderBrush, client);
    }
    CBitmap blended;
    if (!blended.Attach(CopyBitmapTo32(shapes, g_smartDockingParams.transparentColor)))
        return;
    {
        BitmapDC dc(blended);
        group->DrawPictures(dc.Cdc(), client, TRUE);
    }
    LxUpdateLayeredPicture(*this, blended, 255);
}

// ---- Group ----

IMPLEMENT_DYNCREATE(CLxSDCentralGroup, CObject)

CLxSDCentralGroup::CLxSDCentralGroup() = default;

CLxSDCentralGroup::~CLxSDCentralGroup()
{
    Destroy();
}

BOOL CLxSDCentralGroup::Create(CWnd* parent)
{
    if (m_created)
        return TRUE;
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        m_markers[i].CreateInGroup(4 + i, this);
        if (m_markers[i].GetShape() != nullptr)
            ::CombineRgn(region, region, m_markers[i].GetShape(), RGN_OR);
    }
    const int style = CLxSmartDockingMarker::GetStyle();
    m_basePicture.Clear();
    HBITMAP base = g_smartDockingParams.centralGroupImageId != 0
                       ? LxLoadMarkerBitmap(g_smartDockingParams.centralGroupImageId)
                       : nullptr;
    // The built-in base picture is used when no image id is set. If a set id fails to load, there
    // is no base picture and the diamond is drawn instead.
    if (base == nullptr && g_smartDockingParams.centralGroupImageId == 0 && style >= 2 && style <= 4)
        base = LxLoadCentralBasePicture(style);
    if (base != nullptr)
        m_basePicture.Attach(base, g_smartDockingParams.transparentColor);
    CRect box;
    ::GetRgnBox(region, box);
    // The diamond touches the middle of each side of the shrunken box. A box from 0 to 88 with a
    // margin of 10 becomes 10 to 78, giving the corners (10, 44), (44, 78), (78, 44) and (44, 10).
    box.DeflateRect(g_smartDockingParams.markerMargin, g_smartDockingParams.markerMargin);
    const POINT diamond[4] = {{box.left, box.CenterPoint().y},
                              {box.CenterPoint().x, box.bottom},
                              {box.right, box.CenterPoint().y},
                              {box.CenterPoint().x, box.top}};
    if (m_diamond != nullptr)
        ::DeleteObject(m_diamond);
    m_diamond = ::CreatePolygonRgn(diamond, 4, ALTERNATE);
    ::CombineRgn(region, region, m_diamond, RGN_OR);
    CRect bounds;
    ::GetRgnBox(region, bounds);
    LPCTSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!m_window.CreateEx(WS_EX_TOPMOST, className, L"", WS_POPUP, bounds, parent, 0))
        return FALSE;
    // Set before the first Update, which returns at once without a group.
    m_window.group = this;
    if (LayeredWindowsAvailable()) {
        m_window.ModifyStyleEx(0, WS_EX_LAYERED);
        if (GroupUsesLayeredUpdate())
            m_window.Update();
        else
            g_globalUiData.SetLayeredWindowAttributes(m_window.GetSafeHwnd(), g_smartDockingParams.transparentColor, 0,
                                                      LWA_COLORKEY);
        // The colour key alone is not honoured everywhere: the region cuts the corners too.
        if (!GroupUsesLayeredUpdate())
            m_window.SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
        m_layered = TRUE;
    } else {
        m_window.SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
        m_layered = FALSE;
    }
    m_created = TRUE;
    return TRUE;
}

void CLxSDCentralGroup::Destroy()
{
    if (!m_created)
        return;
    for (CLxSDCentralGroupMarker& marker : m_markers)
        marker.DestroyShape();
    if (m_window.GetSafeHwnd() != nullptr)
        m_window.DestroyWindow();
    if (m_diamond != nullptr)
        ::DeleteObject(m_diamond);
    m_diamond = nullptr;
    m_created = FALSE;
}

void CLxSDCentralGroup::Show(BOOL show)
{
    // Shown without activation: a marker shown with it takes the activation and the keyboard focus from the dragged
    // frame, whose caption turns inactive and whose pane no longer gets the Escape that ends the drag.
    if (m_window.GetSafeHwnd() != nullptr)
        m_window.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CLxSDCentralGroup::AdjustPos(const CRect& host, int centreMode)
{
    if (m_window.GetSafeHwnd() == nullptr)
        return FALSE;
    // Mode 0 turns the centre marker off and 1 turns it on; another value leaves it as it is.
    if (centreMode == 0 || centreMode == 1) {
        const BOOL enable = centreMode == 1;
        if (enable != m_centreEnabled) {
            m_centreEnabled = enable;
            m_window.Update();
        }
    }
    CRect client;
    m_window.GetClientRect(client);
    // Centres the group on the host: left 100, right 500 and a width of 88 give (600 - 88) >> 1 =
    // 256. The shift rounds down for negative sums too, so on a screen left of the primary one the
    // rounding stays the same.
    const int x = (host.left + host.right - client.Width()) >> 1;
    const int y = (host.top + host.bottom - client.Height()) >> 1;
    CRect window;
    m_window.GetWindowRect(window);
    // FALSE also means the group is already in place, so TRUE tells the caller that it was moved.
    if (window.TopLeft() == CPoint(x, y))
        return FALSE;
    // No activation: the dragged frame keeps the focus.
    m_window.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

CLxSDCentralGroupMarker* CLxSDCentralGroup::GetMarker(int number)
{
    return number >= 4 && number <= 8 ? &m_markers[number - 4] : nullptr;
}

void CLxSDCentralGroup::EnableMarker(int number, BOOL enable, BOOL redraw)
{
    CLxSDCentralGroupMarker* marker = GetMarker(number);
    if (marker != nullptr && marker->IsEnabled() != enable)
        marker->Enable(enable, redraw);
}

void CLxSDCentralGroup::GetWindowRect(CRect& rect) const
{
    if (m_window.GetSafeHwnd() == nullptr) {
        rect.SetRectEmpty();
        return;
    }
    m_window.GetWindowRect(rect);
}

void CLxSDCentralGroup::DrawGroup(CDC& dc, CBrush& fill, CBrush& border, const CRect& rect)
{
    DrawGroupAs(dc, fill, border, rect, CLxSmartDockingMarker::IsAlphaMode());
}

void CLxSDCentralGroup::DrawGroupAs(CDC& dc, CBrush& fill, CBrush& border, const CRect& rect, BOOL alphaMode)
{
    // In opaque mode the whole clip area gets the transparent colour, not just the group's
    // rectangle, so no old pixels stay behind. In alpha mode nothing is cleared, because the
    // pictures are blended over what is already there.
    if (!alphaMode) {
        CRect bounds;
        dc.GetClipBox(bounds);
        bounds.UnionRect(bounds, rect);
        dc.FillSolidRect(bounds, g_smartDockingParams.transparentColor);
    }
    DrawDiamond(dc, fill, border, rect);
    DrawPictures(dc, rect, alphaMode);
}

void CLxSDCentralGroup::DrawDiamond(CDC& dc, CBrush& fill, CBrush& border, const CRect&)
{
    if (!m_basePicture.IsEmpty() || m_diamond == nullptr)
        return;
    ::FillRgn(dc.GetSafeHdc(), m_diamond, static_cast<HBRUSH>(fill.GetSafeHandle()));
    // The frame turns to the lit colour while the enabled centre marker is highlighted, provided
    // that entry 0 of markerImageIds is zero.
    const BOOL centreLit = m_centreEnabled && g_smartDockingParams.markerImageIds[0] == 0 && m_markers[4].IsEnabled() &&
                           m_markers[4].IsHighlighted();
    CBrush lit;
    if (centreLit)
        lit.CreateSolidBrush(kGroupLitColor);
    ::FrameRgn(dc.GetSafeHdc(), m_diamond,
               static_cast<HBRUSH>(centreLit ? lit.GetSafeHandle() : border.GetSafeHandle()), 1, 1);
}

void CLxSDCentralGroup::DrawPictures(CDC& dc, const CRect& rect, BOOL alphaMode)
{
    // The base picture goes first, centred in the rectangle, so the markers lie on top of it.
    if (!m_basePicture.IsEmpty()) {
        const CSize size = m_basePicture.Size();
        const CRect target(CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2),
                           size);
        if (alphaMode)
            DrawBlended(dc, m_basePicture.Plain(), target, CRect(CPoint(0, 0), size), kUnlitAlpha);
        else
            DrawKeyed(dc, m_basePicture.Plain(), target, CRect(CPoint(0, 0), size));
    }
    for (int i = 0; i < 5; ++i) {
        // Index 4 is the centre marker, which has to be enabled itself and also allowed by the
        // centre mode last set in AdjustPos.
        if (m_markers[i].IsEnabled() && (i < 4 || m_centreEnabled))
            m_markers[i].Draw(dc, alphaMode);
    }
}
