// CLxImageEditDlg: the "Edit Button Image" dialog painting one toolbar button image pixel by pixel, with its
// tool bar (CLxImageEditorPaletteBar), colour bar and preview.
#pragma once
#include "uilib/colors/ColorBar.h"
#include "uilib/customize/ImagePaintArea.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/toolbars/ToolBar.h"

// The editor's tools and clipboard commands; a row is exactly one button high.
class CLxImageEditorPaletteBar : public CLxToolBar {
public:
    int GetRowHeight() const override { return GetButtonSize().cy; }
    // Commands go to the owner even when it is no frame.
    void RouteCommandsToOwner() { m_commandsToFrame = FALSE; }
};

class CLxImageEditDlg : public CLxDialog {
public:
    // The bitmap (not owned) is edited in place; a depth of -1 takes the bitmap's own.
    CLxImageEditDlg(HBITMAP bitmap, CWnd* parent, int bitsPerPixel = -1);

    // A colour taken from the image: the colour bar and the paint area take it and the pencil is chosen.
    void OnPickColor(COLORREF color);

    CImagePaintArea& GetPaintArea() { return m_paintArea; }
    CLxImageEditorPaletteBar& GetPaletteBar() { return m_paletteBar; }
    CLxColorBar& GetColorBar() { return m_colorBar; }
    const CRect& GetPreviewRect() const { return m_previewImage; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnColorChanged();
    afx_msg void OnTool(UINT id);
    afx_msg void OnUpdateTool(CCmdUI* state);
    afx_msg void OnCopy();
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* state);
    afx_msg void OnPaste();
    afx_msg void OnUpdatePaste(CCmdUI* state);
    afx_msg void OnClear();
    DECLARE_MESSAGE_MAP()

private:
    void CreatePaletteBar();
    void CreateColorBar();
    void ImageChanged();

    HBITMAP m_bitmap;
    CSize m_size{0, 0};
    int m_bitsPerPixel;
    CRect m_previewImage;
    CRect m_previewFrame;
    CImagePaintArea m_paintArea;
    CLxImageEditorPaletteBar m_paletteBar;
    CLxColorBar m_colorBar;
};
