// CDlgBaner: the borderless panel at the bottom of the folder pane: a picture between two lines.
#pragma once
#include "uilib/dialogs/LxDialog.h"

class CDlgBaner : public CLxDialog {
public:
    explicit CDlgBaner(CWnd* parent = nullptr);
    ~CDlgBaner() override;

    // The y of the two lines in a client rectangle.
    static void LineRows(const CRect& client, int& top, int& bottom);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// Draws two full-width lines across a window's client area at the rows lineRows gives for that area.
void DrawRowLines(CWnd& window, void (*lineRows)(const CRect& client, int& top, int& bottom));
