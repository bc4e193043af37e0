// CLxEdit: the library's edit control with a browse button, prompt, search box, colours and completion list.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/InternalScrollBarWrapper.h"
#include "uilib/controls/LookModeCtrl.h"
#include "uilib/foundation/ToolBarImages.h"

class CLxComboBox;
class CLxEditDropDownList;

// Sent to the edit's owner to fill a completion list: wParam the control id, lParam a CStringList*.
extern const UINT LXM_EDIT_ON_FILL_AUTOCOMPLETE_LIST;

// Five colours of an edit; -1 means the default.
struct EditColorTheme
{
    COLORREF background = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    COLORREF prompt = (COLORREF)-1;
    COLORREF border = (COLORREF)-1;
    COLORREF focusedBorder = (COLORREF)-1;
};

class CLxEdit : public TLxInternalScrollBarWrapperWnd<CLxLookModeCtrl<CEdit>> {
    DECLARE_DYNAMIC(CLxEdit)
public:
    using WrappedBase = TLxInternalScrollBarWrapperWnd<CLxLookModeCtrl<CEdit>>;
    // The library's bars replace a multi-line edit's own in visual-manager mode when the edits' switch is on.
    BOOL IsInternalScrollBarEnabled() override;
    // The edit sets its final scroll position after a thumb drag without painting again: the bars are compared
    // after its scroll messages too.
    BOOL IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    enum BrowseMode { BrowseNone, BrowseCustom, BrowseCalculator, BrowseFile, BrowseFolder, BrowsePopupDialog,
                      BrowsePasswordPeek };

    CLxEdit();
    ~CLxEdit() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Browse button.
    void EnableBrowseButton(BOOL enable = TRUE, LPCTSTR label = L"...");
    void EnableCalculatorButton(const CStringList* commandNames = nullptr,
                                const CList<UINT, UINT>* extendedCommands = nullptr, LPCTSTR inputText = nullptr);
    void EnableFileBrowseButton(LPCTSTR defaultExt = nullptr, LPCTSTR filter = nullptr, LPCTSTR folder = nullptr,
                                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    void EnableFolderBrowseButton(LPCTSTR title = nullptr, UINT flags = BIF_RETURNONLYFSDIRS);
    void EnablePopupDialogButton(CRuntimeClass* dialogClass, UINT templateId, BOOL resizable = FALSE,
                                 BOOL rightAligned = FALSE);
    void EnablePasswordPeekButton(BOOL peekByPasswordChar = TRUE);
    int GetBrowseMode() const { return browseMode; }

    // Prompt, overlay text, search box and colours.
    void SetPrompt(LPCTSTR text, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    void SetOverlayText(LPCTSTR text, COLORREF color = (COLORREF)-1, BOOL redraw = TRUE);
    void EnableSearchMode(BOOL enable, LPCTSTR prompt, COLORREF promptColor = (COLORREF)-1, BOOL redraw = TRUE);
    void SetColorTheme(const EditColorTheme& theme, BOOL redraw = TRUE);

    // Completion list.
    void ShowAutoCompleteList(const CStringList& entries);
    void CloseAutoCompleteList();
    CLxEditDropDownList* GetAutoCompleteList() const { return autoCompleteList; }

    virtual void OnBeforeShowPopupDialog(CWnd* dialog) {}
    virtual void OnClosePopupDialog(BOOL accepted, LPARAM value);
    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* dc, CRect rect, BOOL pressed, BOOL hot);
    virtual void RecalcBrowseButton();
    virtual void OnAfterUpdate();
    virtual BOOL IsValidCalculatorChar(UINT ch);
    // A user key of the calculator (id 100 and above) was pressed; the calculator window is passed.
    virtual void OnCalculatorUserCommand(CWnd*, UINT) {}
    virtual BOOL OnIllegalFileName(CString& name);
    virtual BOOL IsPromptVisible();
    virtual void OnDrawPrompt(CDC* dc, BOOL drawPrompt, BOOL fromPrint);
    virtual void DrawNonClient(CDC* dc, BOOL noClip);
    virtual void OnFillBackground(CDC* dc, CRect rect);
    virtual BOOL OnFillAutoCompleteList(const CString& text, CStringList& list);
    virtual BOOL IsDrawnEnabled();

    // The pickers and popups behind the browse modes; tests replace them.
    // The chosen file's full path; FALSE when cancelled.
    virtual BOOL ChooseFile(const CString& fileName, const CString& folder, CString& path);
    // The chosen folder; FALSE when cancelled.
    virtual BOOL ChooseFolder(const CString& initialFolder, CString& folder);
    // Opens the calculator popup under the edit with the value; the popup window, or null when none can be made.
    virtual CWnd* OpenCalculatorPopup(double value);
    // Opens the popup dialog under the edit, handing it to OnBeforeShowPopupDialog before its window is made; the
    // hosted dialog window, or null when none can be made.
    virtual CWnd* OpenPopupDialog(CPoint at);

    // The value the calculator opens with: the text with ',' read as '.', 0.0 when it does not start with a number.
    static double CalculatorValueOf(const CString& text);
    // Splits a file-mode text into folder and file name (an existing directory is all folder).
    static void SplitFileText(const CString& text, CString& folder, CString& fileName);

    EditColorTheme colorTheme;
    BOOL readOnlyLooksDisabled = FALSE;
    BOOL rightGap = FALSE;
    BOOL wholeControlButton = FALSE;
    CLxComboBox* completionComboBox = nullptr;
    CWnd* calculatorPopup = nullptr;
    CWnd* popupDialog = nullptr;

    // Read by tests and derived classes.
    CRect buttonRect;
    BOOL buttonPushed = FALSE;
    BOOL buttonHot = FALSE;
    BOOL buttonCaptured = FALSE;
    int buttonWidth = 20;
    BOOL isEmpty = TRUE;
    BOOL promptTruncated = FALSE;
    CString promptText;
    CString overlayText;
    BOOL searchMode = FALSE;
    BOOL hasPrompt = FALSE;
    CToolTipCtrl* toolTip = nullptr;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL IsPasswordPeek() const { return browseMode == BrowsePasswordPeek; }
    void LoadStandardStrip();
    void RedrawFrame(UINT flags = RDW_INVALIDATE | RDW_FRAME);
    void ReframeWindow(UINT flags);
    void EndButtonPress();
    COLORREF BorderColor();
    void DrawBorder(CDC* dc, CRect rect);
    COLORREF PromptColor();
    void DrawButtonLabel(CDC* dc, CRect rect, BOOL pressed, COLORREF textColor);
    void DrawButtonImage(CDC* dc, CRect rect, BOOL pressed, BOOL enabled);
    void DrawCentredImage(CDC* dc, CLxToolBarImages& images, CRect rect, BOOL enabled);
    void RunFileBrowse();
    void RunFolderBrowse();
    void RunCalculatorBrowse();
    void RunPopupBrowse();
    void SetTextFromBrowse(const CString& text);
    void UpdateEmpty();
    void RepaintClientNow();
    void PaintPromptBackground(CDC* dc, CRect client);
    void EnsurePromptTip(CRect rect);
    void RunInlineCompletion();
    void RunCompletionList();

    afx_msg LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSwallow(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelModeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnChange();
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg LRESULT OnDestroyMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKillFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKeyDownMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCursorMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFocusMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPrintClientMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int browseMode = BrowseNone;
    CBrush backgroundBrush;
    CLxToolBarImages buttonImages;
    BOOL defaultButtonImages = TRUE;
    CSize buttonImageSize{0, 0};
    CString buttonLabel;
    CString fileDefaultExt;
    CString fileFilter;
    CString defaultFolder;
    DWORD fileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CString folderDialogTitle;
    UINT folderDialogFlags = BIF_RETURNONLYFSDIRS;
    COLORREF promptColor = (COLORREF)-1;
    COLORREF overlayColor = (COLORREF)-1;
    CLxToolBarImages searchImage;
    CLxToolBarImages clearImage;
    BOOL printingSelf = FALSE;
    BOOL charTyped = FALSE;
    BOOL recalcPending = FALSE;
    CStringList calculatorCommandNames;
    CList<UINT, UINT> calculatorExtendedCommands;
    CString calculatorInputText;
    CRuntimeClass* popupDialogClass = nullptr;
    UINT popupDialogTemplate = 0;
    BOOL popupDialogResizable = FALSE;
    BOOL popupDialogRightAligned = FALSE;
    CRect hitRect;
    BOOL passwordCharPeek = FALSE;
    WCHAR savedPasswordChar = L'*';
    CLxEditDropDownList* autoCompleteList = nullptr;
    BOOL settingTextFromList = FALSE;

    friend class CLxEditDropDownList;
};
