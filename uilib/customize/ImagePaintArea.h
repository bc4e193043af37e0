// CImagePaintArea: an enlarged grid of a button image's pixels, painted on with the image editor's tools.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxImageEditDlg;

class CImagePaintArea : public CButton {
public:
    enum Tool { Pencil = 0, Fill = 1, Line = 2, Rectangle = 3, Ellipse = 4, ColorPicker = 5 };

    CImagePaintArea() = default;
    ~CImagePaintArea() override;

    // The bitmap (not owned) is edited in place; the cells follow the client size.
    void SetBitmap(HBITMAP bitmap);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // The editor told of colours taken by the colour picker (not owned; may be null).
    void SetOwnerDialog(CLxImageEditDlg* owner) { m_owner = owner; }
    void SetTool(int tool) { m_tool = tool; }
    int GetTool() const { return m_tool; }
    // The preview rectangle in the parent's client coordinates, invalidated after each change.
    void SetPreviewRect(const CRect& rect) { m_previewRect = rect; }
    CSize GetCellSize() const { return m_cell; }
    // The image pixel under a client point, clamped to the image.
    CPoint PixelAt(CPoint client) const;

    // The cursor shown over the grid while the tool is current (owned by the control; null before it has a window).
    HCURSOR GetToolCursor(int tool) const;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void PreSubclassWindow() override;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CRect GridRect() const;
    CRect CellRect(CPoint pixel) const;
    CPoint CellCentre(CPoint pixel) const;
    void PaintPixel(CPoint client);
    void DrawRubberBand();
    // Draws the finished shape of the drag into the bitmap.
    void DrawShape();
    void ImageChanged();
    void DestroyToolCursors();

    CLxImageEditDlg* m_owner = nullptr;
    HBITMAP m_bitmap = nullptr;
    CSize m_size{0, 0};
    CSize m_cell{0, 0};
    COLORREF m_color = RGB(0, 0, 0);
    int m_tool = Pencil;
    CRect m_previewRect;
    CPoint m_dragStart{-1, -1};
    CPoint m_dragEnd{-1, -1};
    BOOL m_dragging = FALSE;
    HCURSOR m_cursors[ColorPicker + 1] = {};
};
