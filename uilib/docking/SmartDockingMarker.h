// Smart-docking markers: the side markers near the frame edges, the central group of five markers over the
// pane under the cursor, and the windows that show their pictures.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxSDCentralGroup;
class CLxSmartDockingParams;

// One marker picture with its faded form; the object owns both bitmaps.
class CLxMarkerPicture {
public:
    CLxMarkerPicture() = default;
    ~CLxMarkerPicture() { Clear(); }
    CLxMarkerPicture(const CLxMarkerPicture&) = delete;
    CLxMarkerPicture& operator=(const CLxMarkerPicture&) = delete;

    void Clear();
    // Takes the bitmap over and builds its faded form, leaving pixels of the transparent colour alone.
    void Attach(HBITMAP bitmap, COLORREF transparent);
    // Moves the colours of the tone source's hue towards the destination colour, as a tool-bar strip recolours.
    void Recolor(COLORREF from, COLORREF to);
    BOOL IsEmpty() const { return m_plain == nullptr; }
    HBITMAP Plain() const { return m_plain; }
    // The faded form, or the plain one when there is none.
    HBITMAP Faded() const { return m_faded != nullptr ? m_faded : m_plain; }
    CSize Size() const { return m_size; }

private:
    void BuildFaded();

    HBITMAP m_plain = nullptr;
    HBITMAP m_faded = nullptr;
    CSize m_size;
    int m_bitsPerPixel = 0;
    COLORREF m_transparent = RGB(255, 0, 255);
};

// A popup window of the smart-docking markers: paints its content (also for WM_PRINTCLIENT), ignores WM_CLOSE
// and erases nothing.
class CLxMarkerWindow : public CWnd {
public:
    virtual void PaintContent(CDC& dc) = 0;
    // What WM_PAINT and WM_PRINTCLIENT put on the device context: the content drawn straight onto it.
    virtual void PaintWindow(CDC& dc) { PaintContent(dc); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnClose() {}
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The top-most popup window that shows a side marker's picture.
class CLxMarkerBmpWnd : public CLxMarkerWindow {
public:
    ~CLxMarkerBmpWnd() override;
    BOOL Create(const CRect& rect, HBITMAP bitmap, HRGN region, CWnd* parent, BOOL outlined, BOOL vertical);
    void Highlight(BOOL highlight);
    void SetBitmap(HBITMAP bitmap, BOOL erase);
    // In alpha mode puts the picture into the layered window; otherwise nothing.
    void UpdateLayered();
    // Draws the picture and, for outlined style-1 markers, its frame.
    void PaintContent(CDC& dc) override;

private:
    HBITMAP m_bitmap = nullptr;
    BOOL m_outlined = FALSE;
    BOOL m_highlighted = FALSE;
    COLORREF m_borderColor = static_cast<COLORREF>(-1);
    BOOL m_vertical = FALSE;
};

// A side marker (0 left, 1 right, 2 top, 3 bottom of the frame); the base of the central group's markers.
class CLxSmartDockingMarker : public CObject {
    DECLARE_DYNCREATE(CLxSmartDockingMarker)
public:
    CLxSmartDockingMarker() = default;
    ~CLxSmartDockingMarker() override;
    CLxSmartDockingMarker(const CLxSmartDockingMarker&) = delete;
    CLxSmartDockingMarker& operator=(const CLxSmartDockingMarker&) = delete;

    virtual BOOL Create(int side, CWnd* parent);
    virtual void Destroy();
    virtual void Show(BOOL show);
    // Places the marker near its edge of the host rectangle (screen coordinates).
    virtual void AdjustPos(const CRect& host);
    virtual void Highlight(BOOL highlight);
    virtual BOOL IsPtIn(CPoint screen) const;
    virtual void InitImages(const CLxSmartDockingParams& params);

    // 0 custom pictures, else the process-wide style, else the look's.
    static int GetStyle();
    // Pictures drawn with per-pixel alpha.
    static BOOL IsAlphaMode();

    int GetNumber() const { return m_number; }
    BOOL IsHighlighted() const { return m_highlighted; }
    HRGN GetShape() const { return m_shape; }
    CLxMarkerBmpWnd& GetPictureWindow() { return m_window; }

protected:
    // Builds the shape from the picture and records its size.
    void MakeShape();

    int m_number = -1;
    CLxMarkerBmpWnd m_window;
    CLxMarkerPicture m_pictures;
    CLxMarkerPicture m_litPictures;
    HRGN m_shape = nullptr;
    int m_width = -1;
    int m_height = -1;
    int m_inset = 0;
    BOOL m_highlighted = FALSE;
    BOOL m_layered = FALSE;
    BOOL m_builtIn = TRUE;
};

// One of the five markers of the central group (4 left, 5 right, 6 top, 7 bottom, 8 centre); drawn by the
// group's window.
class CLxSDCentralGroupMarker : public CLxSmartDockingMarker {
public:
    BOOL Create(int, CWnd*) override { return TRUE; }
    void Destroy() override {}
    void Show(BOOL) override {}
    void AdjustPos(const CRect&) override {}
    void Highlight(BOOL highlight) override;
    BOOL IsPtIn(CPoint screen) const override;
    virtual void CreateInGroup(int number, CLxSDCentralGroup* group);
    virtual void DestroyShape();
    virtual void Draw(CDC& dc, BOOL alphaMode);

    void Enable(BOOL enable, BOOL redraw);
    BOOL IsEnabled() const { return m_enabled; }
    CPoint GetPosition() const { return m_position; }

private:
    void DrawOutline(CDC& dc);

    CLxSDCentralGroup* m_group = nullptr;
    CPen m_borderPen;
    CPen m_litPen;
    COLORREF m_borderColor = static_cast<COLORREF>(-1);
    CPoint m_position;
    BOOL m_enabled = TRUE;
};

// The window of the central group: the diamond and its markers.
class CLxCentralGroupWnd : public CLxMarkerWindow {
public:
    CLxCentralGroupWnd();
    // Repaints: through the layered window in alpha mode, else at once.
    void Update();
    void PaintContent(CDC& dc) override;
    // The group drawn into a memory device context first and copied over at once, so that the transparent fill
    // never shows on its own.
    void PaintWindow(CDC& dc) override;

    CLxSDCentralGroup* group = nullptr;
    CBrush fillBrush;
    CBrush borderBrush;

private:
    HWND m_shapedWindow = nullptr; // the window that got the group's shape as its region
};

// The central group: one top-most window with the diamond and the markers 4 to 8.
class CLxSDCentralGroup : public CObject {
    DECLARE_DYNCREATE(CLxSDCentralGroup)
public:
    CLxSDCentralGroup();
    ~CLxSDCentralGroup() override;
    CLxSDCentralGroup(const CLxSDCentralGroup&) = delete;
    CLxSDCentralGroup& operator=(const CLxSDCentralGroup&) = delete;

    virtual BOOL Create(CWnd* parent);
    virtual void Destroy();
    virtual void Show(BOOL show);
    // Centres the group on the host rectangle (screen); centre mode 0 switches the centre marker off, 1 on,
    // -1 leaves it. TRUE when the window moved.
    virtual BOOL AdjustPos(const CRect& host, int centreMode);
    // The marker object for 4 to 8, null otherwise.
    virtual CLxSDCentralGroupMarker* GetMarker(int number);

    void EnableMarker(int number, BOOL enable, BOOL redraw);
    // Empty when there is no window.
    void GetWindowRect(CRect& rect) const;
    void DrawGroup(CDC& dc, CBrush& fill, CBrush& border, const CRect& rect);
    // The group with its pictures blended (alpha mode) or keyed over the transparent colour.
    void DrawGroupAs(CDC& dc, CBrush& fill, CBrush& border, const CRect& rect, BOOL alphaMode);
    // The drawn diamond, for a group without a base picture.
    void DrawDiamond(CDC& dc, CBrush& fill, CBrush& border, const CRect& rect);
    // The base picture and the enabled markers.
    void DrawPictures(CDC& dc, const CRect& rect, BOOL alphaMode);

    BOOL IsCreated() const { return m_created; }
    BOOL IsCentreEnabled() const { return m_centreEnabled; }
    BOOL IsLayered() const { return m_layered; }
    CLxCentralGroupWnd& GetGroupWindow() { return m_window; }
    HRGN GetDiamond() const { return m_diamond; }

private:
    CLxCentralGroupWnd m_window;
    CLxSDCentralGroupMarker m_markers[5];
    CLxMarkerPicture m_basePicture;
    HRGN m_diamond = nullptr;
    BOOL m_created = FALSE;
    BOOL m_centreEnabled = FALSE;
    BOOL m_layered = FALSE;
};

// The region of a bitmap's pixels that are not of the transparent colour; the caller owns it.
HRGN LxCreateRegionFromBitmap(HBITMAP bitmap, COLORREF transparent);
// Writes the group size and marker offset of a built-in picture style into the parameters.
void LxApplyBuiltInGroupMetrics(int style, CLxSmartDockingParams& params);
// The built-in base picture of the central group, from the library's resources (null for style 1, whose diamond
// is drawn); the caller owns it.
HBITMAP LxLoadCentralBasePicture(int style);
// A bitmap resource of the application (null when the id is 0 or not found); the caller owns it.
HBITMAP LxLoadMarkerBitmap(UINT id);
// Puts a picture, with the transparent colour cut out, into a layered window at its place, with a constant
// alpha; nothing when the 32-bit copy cannot be made.
void LxUpdateLayeredPicture(CWnd& window, HBITMAP picture, BYTE alpha);
