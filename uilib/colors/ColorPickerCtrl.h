// CLxColorPickerCtrl: the owner-drawn colour picker of six kinds (sample, luminance bar, hue/saturation field,
// hexagon palette, grey row, hue strip) and CLxCellObj, one hexagonal cell of its palettes.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <oleacc.h>

class CLxColorPickerAccessible;

// One hexagonal colour cell: a corner at the top and at the bottom, vertical sides left and right.
class CLxCellObj : public CObject {
public:
    // The colour's channels are snapped by the tolerance; at 8 bits per pixel the cell paints the palette's
    // nearest entry.
    CLxCellObj(CPalette* palette, COLORREF color, int x, int y, int size, int tolerance);
    ~CLxCellObj() override = default;
    CLxCellObj(const CLxCellObj&) = delete;
    CLxCellObj& operator=(const CLxCellObj&) = delete;

    // A channel moved to 0, 255, 128 or 192 when it lies within the tolerance of it (0 keeps it).
    static BYTE SnapChannel(int value, int tolerance);
    // The six corners of a hexagon of that width centred at (x, y).
    static void ComputeOutline(int x, int y, int size, POINT corners[6]);
    BOOL ContainsPoint(int px, int py) const;
    void Paint(CDC& dc) const;
    // The frames that mark the picker's chosen cell.
    void PaintSelection(CDC& dc, BOOL focused) const;

    POINT outline[6] = {};
    COLORREF color = 0;
    COLORREF drawColor = 0;
    int x = 0;
    int y = 0;
    int size = 0;
};

class CLxColorPickerCtrl : public CButton {
    DECLARE_DYNAMIC(CLxColorPickerCtrl)
public:
    enum PickerKind { SplitSample = 0, LumBar = 1, HueSatField = 2, HexPalette = 3, GreyRow = 4, HueStrip = 5 };

    CLxColorPickerCtrl();
    ~CLxColorPickerCtrl() override;
    CLxColorPickerCtrl(const CLxColorPickerCtrl&) = delete;
    CLxColorPickerCtrl& operator=(const CLxColorPickerCtrl&) = delete;

    void SetPickerKind(int newKind) { kind = newKind; }
    int GetPickerKind() const { return kind; }
    // The palette stays with its owner; while there is none the control draws nothing.
    void AssignPalette(CPalette* newPalette);
    void SetPreviousColor(COLORREF value) { previousColor = value; }
    void SetCurrentColor(COLORREF value);
    // Sets the colour and repaints at once.
    void ApplyColor(COLORREF value);
    void SetColorComponents(BYTE red, BYTE green, BYTE blue);
    // A value of exactly -1 keeps that component.
    void SetHueLumSat(double newHue, double newLum, double newSat, BOOL repaint = TRUE);
    void GetHueLumSat(double& outHue, double& outLum, double& outSat) const;
    void SetBarWidth(int width);
    int GetBarWidth() const { return barWidth; }
    COLORREF GetCurrentColor() const { return color; }
    COLORREF GetPreviousColor() const { return previousColor; }
    int GetCellCount() const { return static_cast<int>(cells.GetSize()); }
    // The cell at that index, or null.
    CLxCellObj* GetCell(int index) const;
    BOOL IsVisualManagerStyle() const { return vmStyle; }

    // Lightness of a row of the luminance bar (1 at its top, 0 at its bottom) and the row of a lightness.
    double LumAtY(int y) const;
    int YOfLum(double value) const;
    CPoint MarkerPoint() const;
    // The angle of an offset from the palette's centre in whole degrees, clockwise on the screen from the right.
    static int AngleOfOffset(int dx, int dy);
    CRect MarkerRect() const;

    // Accessibility answers for the control itself: its text (or "ColorPicker") and its colour's name.
    virtual HRESULT get_accName(VARIANT child, BSTR* name);
    virtual HRESULT get_accValue(VARIANT child, BSTR* value);

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    virtual void PaintMarker(CDC& dc, const CRect& rect);

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* changer);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void PaintHueSatField(CDC& dc);
    void PaintLumBar(CDC& dc);
    void PaintCells(CDC& dc);
    void BuildHexPalette();
    void BuildGreyRow();
    // The first cell holding the point gives the colour; FALSE when none holds it.
    BOOL PickCellAt(int px, int py);
    void NotifyParent(UINT code);
    void RecomputeColor();
    void DeleteCells();
    int IndexOfColor() const;
    BOOL MoveInHexPalette(UINT key);
    BOOL MoveInGreyRow(UINT key);
    // Applies the colour, repaints at once and tells the parent.
    void TakeColor(COLORREF value);

    BOOL vmStyle = FALSE;
    int kind = HueSatField;
    double lum = 0.5;
    double sat = 0.0;
    double hue = 0.0;
    COLORREF color = 0;
    COLORREF previousColor = 0;
    int barWidth = 0;
    CPalette* palette = nullptr;
    CBitmap fieldBitmap;
    CObArray cells;

private:
    CLxColorPickerAccessible* accessible = nullptr; // handed to accessibility clients
};
