// CLxMaskEdit: an edit whose text follows an input mask, edited position by position.
#pragma once
#include "uilib/controls/Edit.h"

class CLxMaskEdit : public CLxEdit {
    DECLARE_DYNAMIC(CLxMaskEdit)
public:
    CLxMaskEdit() = default;

    // The template marks input positions with '_'; the mask gives each position's character class.
    void SetMask(LPCTSTR mask, LPCTSTR literalTemplate, WCHAR placeholder, LPCTSTR validChars = nullptr);
    void SetValidChars(LPCTSTR chars);
    // Validates a text and makes it the masked text; FALSE (masked text unchanged) when it does not fit.
    BOOL SetValue(LPCTSTR text, BOOL withLiterals);
    CString GetValue(BOOL withPlaceholders) const;
    CString GetMaskedValue() const { return maskedText; }
    // The group of input positions to work in; start -1 and end 0 when there is none.
    void GetGroupBounds(int& start, int& end, int position, BOOL forward) const;
    BOOL ValidateWindowText(BOOL restore = TRUE, int selStart = -1, int selEnd = -1);

    BOOL IsPromptVisible() override;
    virtual BOOL IsMaskedChar(WCHAR ch, WCHAR maskChar) const;
    virtual BOOL IsValidChar(WCHAR ch, int position) const;

    BOOL getTextExcludesLiterals = TRUE;
    BOOL setTextExcludesLiterals = FALSE;

protected:
    BOOL HasTemplate() const { return !literalTemplate.IsEmpty(); }
    BOOL IsInputPosition(int position) const;
    int RunLength(int start, int groupEnd) const;
    CString AnswerText() const;
    // Every refused keystroke, paste, cut, clear or text.
    virtual void Beep() const;
    void SelectAndScroll(int start, int end);
    void PlaceCaretAt(int position);
    void ReplaceRun(int start, int length, const CString& text, int caret);
    void InsertChar(WCHAR ch);
    void InsertAtCaret(WCHAR ch, int caret, int groupStart, int groupEnd);
    // The input run from start that a selection to end replaces; FALSE (after a beep, the run selected)
    // when the selection reaches past the run.
    BOOL SelectionRun(int start, int end, int& run);
    void OverwriteSelection(WCHAR ch, int start, int end);
    void DeleteChars(BOOL before);
    void DeleteOne(BOOL before, int caret, int groupStart, int groupEnd);
    void DeleteSelection(int start, int end);
    BOOL OnEndHome(UINT key, BOOL shift, int start, int end);
    BOOL OnLeft(BOOL shift, BOOL ctrl, int start, int end);
    BOOL OnRight(BOOL shift, BOOL ctrl, int start, int end);
    void FindGroup(int& gs, int& ge, int position, BOOL forward, int fallback) const;

    afx_msg LRESULT OnCharMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMaskKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMaskLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMaskCreate(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSetFocusReflect();
    afx_msg LRESULT OnPasteMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLengthMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCutOrClear(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString maskedText;
    CString mask;
    CString literalTemplate;
    WCHAR placeholder = 0;
    CString validChars;
    BOOL maskEnabled = FALSE;
    BOOL internalUpdate = FALSE;
    BOOL inSetText = FALSE;
};
