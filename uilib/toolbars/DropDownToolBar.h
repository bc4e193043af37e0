// CLxDropDownToolbarButton, CLxDropDownFrame and CLxDropDownToolBar: a button that opens a palette of commands
// after a held press and takes the chosen command as its own.
#pragma once
#include "framework/MiniFrame.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

class CLxDropDownFrame;

// The palette: a locked toolbar whose copy opens in a drop-down frame.
class CLxDropDownToolBar : public CLxToolBar {
    DECLARE_SERIAL(CLxDropDownToolBar)
public:
    CLxDropDownToolBar();

    BOOL LoadImageStrips(UINT normalId, UINT coldId = 0, UINT menuId = 0, BOOL locked = TRUE, UINT disabledId = 0,
                         UINT menuDisabledId = 0) override;
    BOOL LoadToolBar(UINT resourceId, UINT coldId = 0, UINT menuId = 0, BOOL locked = TRUE, UINT disabledId = 0,
                     UINT menuDisabledId = 0, UINT hotId = 0) override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void GetCommandMessageString(UINT id, CString& text) override;
    BOOL IsListedInBarMenu() const override { return FALSE; }
    BOOL IsListedInCustomize() const override { return FALSE; }

    // The copy shown in a frame takes the source's strips, sizes, owner and button objects (shared, not owned).
    void SharePaletteOf(CLxDropDownToolBar& source);
    // Empties the list of shared buttons without deleting them.
    void ReleaseSharedButtons() { m_buttons.RemoveAll(); }
    const CLxToolBarImages& GetPaletteImages(BOOL large) const;
    BOOL IsOriginalResId(UINT id) const { return m_originalResId == id; }

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CLxDropDownFrame* HostFrame() const;
};

class CLxDropDownToolbarButton : public CLxToolbarButton {
    DECLARE_SERIAL(CLxDropDownToolbarButton)
    friend class CLxDropDownFrame;

public:
    CLxDropDownToolbarButton();
    // A button named `name` for the palette; its default is the palette's first command.
    CLxDropDownToolbarButton(LPCTSTR name, CLxDropDownToolBar* palette);
    ~CLxDropDownToolbarButton() override;

    // Makes the command the button's default: its image and text come from the palette button with that id.
    void SetDefaultCommand(UINT id);
    // Opens the palette beside the button (the window defaults to the parent bar); FALSE when it cannot.
    BOOL DropDownToolbar(CWnd* window = nullptr);

    void CopyFrom(const CLxToolbarButton& source) override;
    void Serialize(CArchive& ar) override;
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    BOOL OnClickUp() override;
    BOOL OnContextHelp(CWnd* window) override { return OnClick(window, FALSE); }
    void SetParentWindow(CWnd* parent) override;
    BOOL CopyToMenuButton(CLxToolbarButton& menuButton) const override;
    void OnCancelMode() override;
    BOOL OnCustomizeMenu(CMenu* menu) override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    BOOL HasExtraSize() const override { return m_drawing ? FALSE : CLxToolbarButton::HasExtraSize(); }

    CLxDropDownToolBar* GetPalette() const { return m_paletteToolBar; }
    const CString& GetName() const { return m_name; }
    CLxDropDownFrame* GetDropDownFrame() const { return m_dropDownFrame; }
    int GetDefaultImage() const { return m_defaultImage; }
    const CString& GetDefaultText() const { return m_defaultText; }
    BOOL IsDelayRunning() const { return m_delayTimer != 0; }

    // Milliseconds a press is held before the palette opens.
    static UINT DropDownDelay;
    // The one button whose delay runs, or null.
    static CLxDropDownToolbarButton* PendingButton;

private:
    static void CALLBACK OnDelayTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    void StopDelay();
    void DrawDefaultCommand(CDC* pDC, const CRect& rect, const CRect& imageRect, BOOL horizontal, BOOL customizeMode,
                            BOOL highlighted, BOOL grayDisabledButtons);
    CLxToolBar* ParentBar() const;
    BOOL ParentIsMenuBar() const;
    BOOL ParentIsPopupMenuBar() const;

    CLxDropDownToolBar* m_paletteToolBar = nullptr;
    CString m_name;
    CLxDropDownFrame* m_dropDownFrame = nullptr;
    UINT_PTR m_delayTimer = 0;
    int m_defaultImage = 0;
    CString m_defaultText;
    BOOL m_drawing = FALSE;
    BOOL m_defaultUserImage = FALSE;
};

// The popup frame that shows a copy of the palette next to its button; it deletes itself.
class CLxDropDownFrame : public CMiniFrameWnd {
    DECLARE_SERIAL(CLxDropDownFrame)
public:
    CLxDropDownFrame();
    ~CLxDropDownFrame() override;

    // Creates the frame at the screen point (both -1: beside the parent's client corner) for the palette.
    virtual BOOL Create(CWnd* parent, int x, int y, CLxDropDownToolBar* palette);
    void RecalcLayout(BOOL notify = TRUE) override;

    CLxDropDownToolbarButton* GetParentButton() const { return m_parentButton; }
    CLxDropDownToolBar* GetToolBar() const { return m_toolBar; }

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivateApp(BOOL active, DWORD threadId);
    DECLARE_MESSAGE_MAP()

private:
    friend class CLxDropDownToolbarButton;
    CLxDropDownToolbarButton* m_parentButton = nullptr;
    CLxDropDownToolBar* m_toolBar = nullptr;
    CLxDropDownToolBar* m_sourceToolBar = nullptr;
    int m_x = 0;
    int m_y = 0;
    BOOL m_destroyToolBarWindow = TRUE;
    CString m_title;
};
