// CLxColorMenuButton: a toolbar or menu button that keeps a colour, shows it as a stripe and drops down a colour
// popup (CColorPopup) to change it.
#pragma once
#include "uilib/colors/ColorBar.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

// Asks a frame for the colours of the current document: wParam the command id, lParam a CList<COLORREF, COLORREF>*
// the frame appends to.
extern const UINT LXTOOLBAR__GETDOCUMENTCOLORS;

// A popup menu whose whole content is one colour bar.
class CColorPopup : public CLxPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR automaticLabel, LPCTSTR otherLabel,
                LPCTSTR documentLabel, const CList<COLORREF, COLORREF>& documentColors, int columns, int rowsWhenDocked,
                int columnsWhenDockedVert, COLORREF automaticColor, UINT commandId);
    ~CColorPopup() override;

    CLxPopupMenuBar* GetMenuBar() override { return &colorBar; }
    BOOL CreatePopup(CWnd* parent, int x, int y, HMENU menu, BOOL locked = FALSE, BOOL ownMessage = FALSE) override;
    CWnd* GetParentButtonRect(CRect& rect) const override;
    CLxToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title) override;

    CLxColorBar colorBar;
    BOOL enabledInCustomizeMode = FALSE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()
};

class CLxColorMenuButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CLxColorMenuButton)
public:
    CLxColorMenuButton();
    ~CLxColorMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    CLxPopupMenu* CreatePopupMenu() override;
    BOOL AllowsEmptyMenu() const override { return TRUE; }

    // Sets the colour; with notify every other colour button and colour bar of the command follows.
    virtual void SetColor(COLORREF newColor, BOOL notify = TRUE);
    // Runs the colour dialog for the popup's other-colour button; FALSE when it was cancelled.
    virtual BOOL OpenColorDialog(COLORREF initial, COLORREF& result);

    COLORREF GetColor() const { return color; }
    // The stripe's rectangle as last drawn (empty before the first drawing with an image).
    const CRect& GetStripeRect() const { return m_stripeRect; }

    COLORREF color = (COLORREF)-1;
    COLORREF automaticColor = 0;
    CArray<COLORREF, COLORREF> colors;
    CPalette palette;
    int columns = -1;
    int columnsWhenDockedVert = -1;
    int rowsWhenDocked = -1;
    BOOL showAutomatic = FALSE;
    BOOL showOther = FALSE;
    BOOL showDocumentColors = FALSE;
    CString automaticLabel;
    CString otherLabel;
    CString documentLabel;
    BOOL useSystemColorDialog = FALSE;

private:
    void DrawStripe(CDC* pDC, CLxToolBarImages* images, BOOL customizeMode, BOOL highlighted);
    CRect m_stripeRect;
};
