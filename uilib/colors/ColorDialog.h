// CLxColorDialog: the library's modal colour dialog (a standard and a custom page, a sample of the new and the
// starting colour, screen picking) and CLxScreenWnd, the window that covers the screen while a pixel is picked.
#pragma once
#include "uilib/colors/ColorPickerCtrl.h"
#include "uilib/controls/Button.h"
#include "uilib/dialogs/LxDialog.h"

class CLxColorDialog;
class CLxColorPage1;
class CLxColorPage2;
class CLxPropertySheetCtrl;

// Passes its mouse moves and left clicks on to the dialog; it never paints, so the screen shows through it.
class CLxScreenWnd : public CWnd {
    DECLARE_DYNAMIC(CLxScreenWnd)
public:
    // FALSE when there is no desktop window or the window cannot be made.
    BOOL Create(CLxColorDialog* owner);

    CLxColorDialog* dialog = nullptr;

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    void ForwardToDialog(UINT message, UINT flags, CPoint point);
};

class CLxColorDialog : public CLxDialog {
    DECLARE_DYNAMIC(CLxColorDialog)
public:
    // The flags are not used; without a palette handle the dialog makes one from the system palette.
    explicit CLxColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr,
                            HPALETTE paletteHandle = nullptr);
    ~CLxColorDialog() override;

    COLORREF GetColor() const { return newColor; }
    COLORREF GetCurrentColor() const { return currentColor; }
    void SetNewColor(COLORREF color);
    void SetPageOne(BYTE red, BYTE green, BYTE blue);
    void SetPageTwo(BYTE red, BYTE green, BYTE blue);
    // Fills the palette with the 256 entries of the system palette.
    void RebuildPalette();
    CPalette* GetPalette() const { return palette; }
    BOOL IsPicking() const { return isPicking; }
    CLxPropertySheetCtrl* GetPropertySheet() const { return propertySheet; }
    CLxColorPage1* GetStandardPage() const { return standardPage; }
    CLxColorPage2* GetCustomPage() const { return customPage; }
    CLxColorPickerCtrl& GetSample() { return colorSample; }
    // Called whenever the new colour changes.
    virtual void OnColorChanged(COLORREF previous, COLORREF current);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDestroy();
    afx_msg void OnSysColorChange();
    afx_msg void OnSelect();
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    DECLARE_MESSAGE_MAP()

    // Below 8 bits per pixel the system's colour dialog takes over; ends this dialog with its result.
    void RunSystemColorDialog();
    // The nested loop that runs while a screen pixel is being picked.
    void RunPickingLoop();
    void CopyColorToClipboard() const;
    // The colour of a screen pixel, CLR_INVALID when it cannot be read.
    COLORREF ScreenPixel(CPoint point) const;

    CLxButton selectButton;
    CStatic placeholder;
    CLxColorPickerCtrl colorSample;
    CLxPropertySheetCtrl* propertySheet = nullptr;
    CLxColorPage1* standardPage = nullptr;
    CLxColorPage2* customPage = nullptr;
    COLORREF currentColor = 0;
    COLORREF newColor = 0;
    CPalette* palette = nullptr;
    BOOL ownsPalette = FALSE;
    BOOL isPicking = FALSE;
    HCURSOR pickCursor = nullptr;

private:
    CLxScreenWnd* screenWindow = nullptr; // while picking
};
