// The GDI graphics manager: binding, the drawing pass, off-screen pictures, clearing and clipping.
#include "framework/Pch.h"
#include "uilib/graphics/GraphicsManagerGDI.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/graphics/Geometries.h"

// Runs a GDI drawing pass from binding to picture hand-over. BindDC records the target and decides
// on buffering, BeginDraw picks the surface that m_drawDC points at (the target itself, a memory
// buffer or the manager's own bitmap) and builds m_drawManager on it, and EndDraw takes both down
// again. A non-null m_drawManager marks an open pass. Off screen, the finished bitmap reaches the
// caller's image only in EndDraw, so the image must outlive the pass.
IMPLEMENT_DYNCREATE(CLxGraphicsManagerGDI, CLxGraphicsManager)

CLxGraphicsManagerGDI::CLxGraphicsManagerGDI(CDC* dc, BOOL doubleBuffer, const CLxGraphicsManagerParams* /*params*/)
{
    Construct();
    BindDC(dc, doubleBuffer);
    if (m_targetDC != nullptr)
        BeginDraw();
}

CLxGraphicsManagerGDI::CLxGraphicsManagerGDI(const CLxGraphicsRect& rect, CLxImage* image)
    : CLxGraphicsManager(rect, image)
{
    Construct();
}

void CLxGraphicsManagerGDI::Construct()
{
    m_type = KindGdi;
    m_forceAlphaFill = 0;
    m_antialiasing = TRUE;
}

CLxGraphicsManagerGDI::~CLxGraphicsManagerGDI()
{
    // Closes a pass that is still open, which off screen also delivers the picture, so the
    // destination image must still exist here.
    EndDraw();
    ReleaseResources(FALSE);
}

// Accepts a resource with no creator or one made by any GDI manager, not just this one, because
// GDI handles are not tied to a single manager.
BOOL CLxGraphicsManagerGDI::OwnsNative(const CLxGraphicsResource& resource) const
{
    return resource.GetManager() == nullptr || resource.GetManager()->IsKindOf(RUNTIME_CLASS(CLxGraphicsManagerGDI));
}

bool CLxGraphicsManagerGDI::CanDraw(const CLxBrush& brush) const
{
    return m_drawManager != nullptr && m_drawDC != nullptr && !brush.IsBlank();
}

void CLxGraphicsManagerGDI::BindDCWithRect(CDC* dc, const CRect& /*rect*/)
{
    BindDC(dc, TRUE);
}

void CLxGraphicsManagerGDI::BindDC(CDC* dc, BOOL doubleBuffer)
{
    // An off-screen manager keeps its image as its only destination and ignores binding.
    if (m_offScreenImage != nullptr)
        return;
    m_targetDC = dc;
    m_doubleBuffered = FALSE;
    // WindowFromDC gives null for a memory DC, so such a target is drawn on directly even when
    // buffering was asked for.
    if (dc != nullptr && doubleBuffer && !dc->IsPrinting())
        m_doubleBuffered = ::WindowFromDC(dc->GetSafeHdc()) != nullptr;
}

BOOL CLxGraphicsManagerGDI::BeginOffScreen()
{
    // The casts drop fractions: a rectangle from 0.5 to 10.4 is 9 pixels wide, and one 0.6 wide
    // comes to 0 and starts no pass.
    const int width = static_cast<int>(m_offScreenRect.right - m_offScreenRect.left);
    const int height = static_cast<int>(m_offScreenRect.bottom - m_offScreenRect.top);
    if (width <= 0 || height <= 0)
        return FALSE;
    if (m_offScreenDC.GetSafeHdc() == nullptr && !m_offScreenDC.CreateCompatibleDC(nullptr))
        return FALSE;
    HBITMAP bitmap = CreateDIB32(CSize(width, height));
    if (bitmap == nullptr)
        return FALSE;
    m_offScreenBitmap.Attach(bitmap);
    m_savedBitmap = m_offScreenDC.SelectObject(&m_offScreenBitmap);
    m_offScreenDC.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    // The picture starts as a copy of what the parent has drawn so far; without a parent in a pass
    // the white fill stays. The cast relies on CreateOffScreenManager setting a GDI manager as
    // parent.
    auto* parent = static_cast<CLxGraphicsManagerGDI*>(m_parentManager);
    if (parent != nullptr && parent->m_drawDC != nullptr)
        ::BitBlt(m_offScreenDC.GetSafeHdc(), 0, 0, width, height, parent->m_drawDC->GetSafeHdc(),
                 static_cast<int>(m_offScreenRect.left), static_cast<int>(m_offScreenRect.top), SRCCOPY);
    m_drawDC = &m_offScreenDC;
    return TRUE;
}

BOOL CLxGraphicsManagerGDI::BeginDraw()
{
    m_crispStraightLines = TRUE;
    // A second call during a pass leaves that pass running and answers FALSE.
    if (m_drawManager != nullptr)
        return FALSE;
    if (m_offScreenImage != nullptr) {
        if (!BeginOffScreen())
            return FALSE;
    } else if (m_doubleBuffered) {
        CWnd* window = CWnd::FromHandle(::WindowFromDC(m_targetDC->GetSafeHdc()));
        m_bufferDC = new CLxMemDC(*m_targetDC, window, 0, m_scale);
        m_drawDC = &m_bufferDC->GetDC();
    } else {
        m_drawDC = m_targetDC;
    }
    // An unbound manager begins no pass: its draw manager would stand on no device context.
    if (m_drawDC == nullptr)
        return FALSE;
    m_drawManager = new CLxDrawManager(*m_drawDC);
    return TRUE;
}

void CLxGraphicsManagerGDI::EndOffScreen()
{
    // GDI cannot delete a bitmap while it is selected into a DC, so the old one goes back first.
    if (m_savedBitmap != nullptr && m_offScreenDC.GetSafeHdc() != nullptr) {
        m_offScreenDC.SelectObject(m_savedBitmap);
        m_savedBitmap = nullptr;
    }
    if (m_offScreenBitmap.GetSafeHandle() == nullptr || m_offScreenImage == nullptr)
        return;
    m_offScreenDC.DeleteDC();
    CLxToolBarImages* strip = GetImageStrip(*m_offScreenImage);
    if (strip != nullptr) {
        strip->Clear();
        // AddImage mirrors and scales by the strip's image size; the size of an earlier picture would cut
        // this one at the wrong width.
        strip->SetImageSize(CSize(static_cast<int>(m_offScreenRect.right - m_offScreenRect.left),
                                  static_cast<int>(m_offScreenRect.bottom - m_offScreenRect.top)));
        strip->AddImage(static_cast<HBITMAP>(m_offScreenBitmap.GetSafeHandle()), FALSE);
        strip->SetSingleImage(FALSE);
    }
    m_offScreenBitmap.DeleteObject();
}

// The order matters: the clip is lifted while m_drawDC is still valid, and the draw manager goes
// before the buffer whose DC it was built on. With no pass open, a repeated call finds nothing to
// do.
void CLxGraphicsManagerGDI::EndDraw()
{
    ReleaseClipArea();
    delete m_drawManager;
    m_drawManager = nullptr;
    delete m_bufferDC;
    m_bufferDC = nullptr;
    EndOffScreen();
    m_drawDC = nullptr;
}

void CLxGraphicsManagerGDI::Clear(const CLxGraphicsColor& color)
{
    if (m_drawManager == nullptr)
        return;
    CRect area;
    HWND window = m_targetDC != nullptr ? ::WindowFromDC(m_targetDC->GetSafeHdc()) : nullptr;
    if (window != nullptr) {
        CWnd* wnd = CWnd::FromHandle(window);
        wnd->GetClientRect(&area);
        // Scrolling shifts the filled area: a client area 100 high, scrolled down by 50, is filled
        // from 50 to 150.
        area.OffsetRect(wnd->GetScrollPos(SB_HORZ), wnd->GetScrollPos(SB_VERT));
    } else {
        if (m_offScreenRect.IsEmpty())
            return;
        area = m_offScreenRect.ToCRect();
    }
    const COLORREF fill = color.IsEmpty() ? g_globalUiData.windowColor : color.ToColorRef();
    m_drawManager->DrawRect(area, fill, (COLORREF)-1);
}

CLxGraphicsManager* CLxGraphicsManagerGDI::CreateOffScreenManager(const CLxGraphicsRect& rect, CLxImage* image)
{
    if (m_targetDC == nullptr || rect.IsEmpty())
        return nullptr;
    auto* manager = new CLxGraphicsManagerGDI(rect, image);
    manager->m_capabilities = m_capabilities;
    manager->EnableAntialiasing(IsAntialiasingEnabled());
    manager->m_forceAlphaFill = m_forceAlphaFill;
    // Must be set before BeginDraw, which reads the parent's pixels.
    manager->m_parentManager = this;
    manager->BeginDraw();
    return manager;
}

// The mode goes straight to ExtSelectClipRgn, so it takes the RGN_ values: RGN_AND narrows the
// current clip, RGN_COPY replaces it. GDI works on a copy of the region, so the geometry keeps its
// own.
void CLxGraphicsManagerGDI::SetClipGeometry(const CLxGeometry& geometry, int mode)
{
    if (m_drawDC == nullptr)
        return;
    HRGN region = static_cast<HRGN>(CreateGeometry(const_cast<CLxGeometry&>(geometry)));
    // A shape with no region (open, empty or another manager's) keeps the clip as it is: a null region with
    // RGN_COPY would lift every clip and let the drawing spill over the whole surface.
    if (region == nullptr)
        return;
    // The framework's rule for a CDC: the output handle when it differs from the attribute handle, and the
    // attribute handle when there is one.
    if (m_drawDC->m_hDC != m_drawDC->m_hAttribDC)
        ::ExtSelectClipRgn(m_drawDC->m_hDC, region, mode);
    // When both handles are the same, the region is applied just once; a second RGN_XOR would undo
    // the first.
    if (m_drawDC->m_hAttribDC != nullptr)
        ::ExtSelectClipRgn(m_drawDC->m_hAttribDC, region, mode);
}

void CLxGraphicsManagerGDI::ReleaseClipArea()
{
    // A null region removes the whole clip, not just the latest: after two RGN_AND calls, both are
    // gone.
    if (m_drawDC != nullptr)
        m_drawDC->SelectClipRgn(nullptr);
}
