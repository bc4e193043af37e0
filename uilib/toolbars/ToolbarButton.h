// CLxToolbarButton: the item of every tool bar, menu bar and popup menu: command, image, text, state, archive.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/AccessibleObject.h"

class CLxToolBar;
class CLxToolBarImages;
class CLxButtonDataSource;
struct IDataObject;

// Style and state bits of the button family.
constexpr UINT kButtonSeparator = 0x00000001;
constexpr UINT kButtonChecked = 0x00010000;
constexpr UINT kButtonPressed = 0x00020000;
constexpr UINT kButtonDisabled = 0x00040000;
constexpr UINT kButtonIndeterminate = 0x00100000;
constexpr UINT kButtonMarkedChecked = 0x00800000;
constexpr UINT kButtonMenuBreak = 0x20000000;

class CLxToolbarButton : public CObject
{
    DECLARE_SERIAL(CLxToolbarButton)
public:
    CLxToolbarButton();
    CLxToolbarButton(UINT id, int image, LPCTSTR text = nullptr, BOOL userImage = FALSE, BOOL locked = FALSE);
    ~CLxToolbarButton() override;
    CLxToolbarButton(const CLxToolbarButton&) = delete;
    CLxToolbarButton& operator=(const CLxToolbarButton&) = delete;

    // Puts the button's drag record on the data source (nothing for a button that may not be stored).
    virtual BOOL WriteToDataSource(CLxButtonDataSource& source);
    virtual BOOL CanBeDroppedOn(CLxToolBar*) { return TRUE; }
    virtual void CopyFrom(const CLxToolbarButton& source);
    virtual void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE,
                      BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                      BOOL grayDisabledButtons = TRUE);
    virtual CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal);
    virtual BOOL OnClick(CWnd*, BOOL = TRUE) { return FALSE; }
    virtual BOOL OnClickUp() { return FALSE; }
    virtual void OnClickCanceled() {}
    virtual void SetParentWindow(CWnd* parent);
    virtual BOOL CopyToMenuButton(CLxToolbarButton& menuButton) const;
    virtual void OnPositionChanged() {}
    virtual void OnWidthChanged(int) {}
    virtual HWND GetControlHwnd() const { return nullptr; }
    virtual BOOL CanBeStretched() const { return FALSE; }
    virtual BOOL OnControlNotify(LPARAM) { return FALSE; }
    virtual void OnAddToCustomizePage() {}
    virtual HBRUSH OnControlColor(CDC*) { return nullptr; }
    virtual void OnDblClick(CWnd*) {}
    virtual BOOL CanBeStored() const { return TRUE; }
    virtual BOOL HasHighlightBorder() const { return TRUE; }
    virtual void OnCancelMode() {}
    virtual void OnFontsChanged() {}
    virtual BOOL IsCustomizable() const;
    virtual BOOL OnContextHelp(CWnd*) { return FALSE; }
    virtual BOOL OnCustomizeMenu(CMenu*) { return FALSE; }
    virtual int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected);
    virtual BOOL IsDroppedDown() const { return FALSE; }
    // An open popup of this button keeps the bar's highlight where it is.
    virtual BOOL LocksBarHighlight() const { return FALSE; }
    virtual BOOL CloseDropDown() { return TRUE; }
    virtual BOOL OnBeforeDrop(CLxToolBar*) { return TRUE; }
    virtual INT_PTR OnToolHitTest(const CWnd* window, TOOLINFO* info);
    virtual void OnAfterDrop() {}
    virtual void OnShow(BOOL) {}
    virtual const CRect& GetRect() const { return m_rect; }
    virtual void SetStyle(UINT style) { m_nStyle = style; }
    virtual void ResetImageToDefault();
    virtual BOOL IsSameCommand(const CLxToolbarButton& other) const { return other.m_nID == m_nID; }
    virtual void EnableControl(BOOL enable = TRUE);
    virtual BOOL IsControlVisible() const;
    virtual BOOL IsOwnerOf(HWND window) const;
    virtual BOOL HasFocus() const;
    virtual BOOL GetCustomToolTipText(CString&) { return FALSE; }
    virtual BOOL AddControlToolTip(CWnd*, UINT_PTR, LPCTSTR) const { return FALSE; }
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual BOOL HasOwnTextColor() const { return FALSE; }
    virtual BOOL QueryReservedOption() const { return FALSE; }
    virtual BOOL GetShortcutText(CString& text) const;
    // The frame the button's commands and menu hooks go to: the main window for a button without parent, else
    // the library's active in-place frame, else the parent's top-level frame; null when there is none.
    CFrameWnd* GetCommandFrame() const;
    virtual BOOL FillAccessibilityData(CWnd* window, AccessibilityData& data);
    virtual BOOL IsAccessibleItem() const;
    virtual void DrawButtonText(CDC* pDC, const CString& text, CRect rect, UINT format, COLORREF color, int state);
    virtual CString GetDisplayText() const;
    virtual void SetImage(int image);
    virtual void SetRadio() {}
    virtual BOOL HasExtraSize() const { return m_extraSize; }
    virtual void SetOnGlass(BOOL onGlass);

    void Serialize(CArchive& ar) override;

    // Fills the background for the state (nothing while the no-fill flag is set).
    void FillBackground(CDC* pDC, const CRect& rect, BOOL highlighted, BOOL alternate = FALSE);
    // The label without mnemonics: "&&" stays one ampersand, single "&" go.
    CString GetLabel() const;
    int GetImage() const { return m_userImage ? m_userImageIndex : m_imageIndex; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    CWnd* GetParentWnd() const { return m_parent; }
    BOOL IsLocked() const { return m_locked; }
    BOOL IsVisible() const { return m_visible; }
    BOOL IsHidden() const { return m_hidden; }

    // The drag format: registered once under the class-wide name (or the module-based default name).
    static CLIPFORMAT GetClipboardFormat();
    // A new button from a data object carrying the drag format (the caller owns it), or null.
    static CLxToolbarButton* CreateFromOleData(IDataObject* data);

    // Class-wide settings.
    static CLIPFORMAT s_clipboardFormat;
    static CString s_clipboardFormatName;
    static const CString AmpersandPlaceholder;
    static CList<UINT, UINT> NonCustomizableCommands;
    static BOOL WrapText;
    static BOOL RecordImages;
    static BOOL ExtendedRecord;

    BOOL m_userImage = FALSE;
    UINT m_nID = 0;
    UINT m_nStyle = 0;
    CString m_strText;
    BOOL m_showText = FALSE;
    BOOL m_showImage = TRUE;
    BOOL m_wrap = FALSE;
    BOOL m_wholeText = TRUE;
    BOOL m_textLabel = FALSE;
    CString m_customText;
    BOOL m_draggedFromList = FALSE;
    DWORD_PTR m_tag = 0;
    CRect m_rect;
    int m_imageIndex = -1;
    int m_userImageIndex = -1;
    BOOL m_locked = FALSE;
    BOOL m_hidden = FALSE;
    CSize m_textSize{0, 0};
    BOOL m_noFill = FALSE;
    BOOL m_extraSize = FALSE;
    BOOL m_horizontal = TRUE;
    BOOL m_visible = TRUE;
    CWnd* m_parent = nullptr;
    BOOL m_onGlass = FALSE;
    BOOL m_imageByFrame = FALSE;
    BOOL m_dragRecord = FALSE;

    // A user tool's command shows the tool's own icon in the image rectangle (not on a user-image button); FALSE
    // when the command has no tool.
    BOOL DrawUserToolIcon(CDC* pDC, const CRect& rect) const;

private:
    // Whether the record carries the visible flag (newer data versions, or the extended switch).
    static BOOL RecordHasVisibleFlag();
    // Walks the parent bar's buttons for IsFirstInGroup and IsLastInGroup.
    BOOL GroupMarkerAt(BOOL fromFirst) const;
    struct DrawLayout;
    DrawLayout LayOut(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal) const;
    void DrawImage(CDC* pDC, CLxToolBarImages* images, int x, int y, BOOL shadow, BOOL faded, BOOL disabled);
    void DrawLabel(CDC* pDC, const DrawLayout& layout, BOOL horizontal, BOOL customizeMode, int state);
    // Draws rotated text keeping its "&" when keepMnemonic; the access key's line is drawn by hand when underline.
    void DrawVerticalText(CDC* pDC, CString text, CRect rect, int th, BOOL keepMnemonic, BOOL underline);
};
