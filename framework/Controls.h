// Thin control wrappers: CButton, CStatic, CEdit, CComboBox, CListBox, CScrollBar, CListCtrl, CTreeCtrl,
// CHeaderCtrl, CSpinButtonCtrl, CSliderCtrl, CProgressCtrl, CToolTipCtrl.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "framework/Wnd.h"
#include "framework/ImageList.h"

// CListCtrl and CTreeCtrl return CToolTipCtrl pointers but are defined above that class, so the
// name has to be declared first.
class CToolTipCtrl;

// Sends a message to the wrapped control and yields its LRESULT. It reads m_hWnd, so it works only
// inside CWnd members. SendMessage returns after the control has handled the message, so pointers
// to locals and caller buffers stay valid for the whole call. The casts accept integers, handles
// and pointers alike, so the compiler cannot notice swapped arguments: check each message's wParam
// and lParam order by hand. The macro is undefined at the end of the header to keep it out of
// including files.
#define LX_SEND(msg, w, l) ::SendMessage(m_hWnd, (msg), (WPARAM)(w), (LPARAM)(l))

// Wraps the Win32 button control. State and images live in the control itself; the inline methods
// keep no copy, so each getter asks the window again.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    UINT GetState() const { return (UINT)LX_SEND(BM_GETSTATE, 0, 0); }
    void SetState(BOOL bHighlight) { LX_SEND(BM_SETSTATE, bHighlight, 0); }
    int GetCheck() const { return (int)LX_SEND(BM_GETCHECK, 0, 0); }
    void SetCheck(int nCheck) { LX_SEND(BM_SETCHECK, nCheck, 0); }
    // The low 16 bits of a window style belong to the control class and the high bits hold the WS_
    // flags. For example, 0x50010003 (WS_CHILD, WS_VISIBLE, WS_TABSTOP and BS_AUTOCHECKBOX) gives
    // 3.
    UINT GetButtonStyle() const { return (UINT)GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { LX_SEND(BM_SETSTYLE, nStyle, bRedraw); }
    // Returns the image handle that was set before, or null if there was none. The button does not
    // destroy a replaced image, so the caller still has to free it when it owns it. The same holds
    // for SetBitmap and SetCursor.
    HICON SetIcon(HICON hIcon) { return (HICON)LX_SEND(BM_SETIMAGE, IMAGE_ICON, hIcon); }
    HICON GetIcon() const { return (HICON)LX_SEND(BM_GETIMAGE, IMAGE_ICON, 0); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)LX_SEND(BM_SETIMAGE, IMAGE_BITMAP, hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)LX_SEND(BM_GETIMAGE, IMAGE_BITMAP, 0); }
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)LX_SEND(BM_SETIMAGE, IMAGE_CURSOR, hCursor); }
    // Owner-drawn buttons (BS_OWNERDRAW) draw here; the parent's WM_DRAWITEM is reflected to it.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the Win32 static control for text, icons, bitmaps, cursors and metafiles. The image
// setters need the matching SS_ type style on the control, such as SS_BITMAP for SetBitmap, and
// return the previous handle.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    // Statics created without an explicit nID all share the default, so a lookup by ID cannot tell
    // them apart. Pass a distinct ID for a static that has to be found later.
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HICON SetIcon(HICON hIcon) { return (HICON)LX_SEND(STM_SETICON, hIcon, 0); }
    HICON GetIcon() const { return (HICON)LX_SEND(STM_GETICON, 0, 0); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)LX_SEND(STM_SETIMAGE, IMAGE_BITMAP, hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)LX_SEND(STM_GETIMAGE, IMAGE_BITMAP, 0); }
    HCURSOR SetCursor(HCURSOR hCursor) { return (HCURSOR)LX_SEND(STM_SETIMAGE, IMAGE_CURSOR, hCursor); }
    HENHMETAFILE SetEnhMetaFile(HENHMETAFILE h) { return (HENHMETAFILE)LX_SEND(STM_SETIMAGE, IMAGE_ENHMETAFILE, h); }
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the Win32 edit control. Positions are zero-based character indexes into the whole text,
// and several methods exchange two 16-bit values packed into one result, which limits them to
// 65535.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const { return (BOOL)LX_SEND(EM_CANUNDO, 0, 0); }
    int GetLineCount() const { return (int)LX_SEND(EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)LX_SEND(EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { LX_SEND(EM_SETMODIFY, bModified, 0); }
    void GetRect(LPRECT lpRect) const { LX_SEND(EM_GETRECT, 0, lpRect); }
    // Packs the selection as start in the low word and end in the high word, so it cannot describe
    // positions above 65535. Selecting characters 2 to 5 gives 0x00050002. Use the two-argument
    // overload for long text.
    DWORD GetSel() const { return (DWORD)LX_SEND(EM_GETSEL, 0, 0); }
    // The control writes full 32-bit positions through both pointers. The end is the index just
    // past the last selected character, so equal values mean a caret with no selection.
    void GetSel(int& nStartChar, int& nEndChar) const { LX_SEND(EM_GETSEL, &nStartChar, &nEndChar); }
    // Copies line nIndex into lpszBuffer (nMaxLength characters); returns the characters copied.
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;
    // Limits what the user can type or paste; text already present, or set by the program with
    // WM_SETTEXT, is not cut. Zero selects the control's maximum rather than forbidding input.
    void LimitText(int nChars = 0) { LX_SEND(EM_LIMITTEXT, nChars, 0); }
    void SetLimitText(UINT nMax) { LX_SEND(EM_SETLIMITTEXT, nMax, 0); }
    UINT GetLimitText() const { return (UINT)LX_SEND(EM_GETLIMITTEXT, 0, 0); }
    // With -1 the control reports the line holding the caret, or the line where the selection
    // starts if there is one.
    int LineFromChar(int nIndex = -1) const { return (int)LX_SEND(EM_LINEFROMCHAR, nIndex, 0); }
    // Gives the index of the line's first character, with -1 meaning the caret's line. The control
    // answers -1 when the line number is beyond the last line.
    int LineIndex(int nLine = -1) const { return (int)LX_SEND(EM_LINEINDEX, nLine, 0); }
    int LineLength(int nLine = -1) const { return (int)LX_SEND(EM_LINELENGTH, nLine, 0); }
    // The message wants the horizontal amount in wParam and the vertical one in lParam, the
    // reverse of this parameter order. It has an effect only in multiline edits.
    void LineScroll(int nLines, int nChars = 0) { LX_SEND(EM_LINESCROLL, nChars, nLines); }
    // Replaces the selection, or inserts at the caret when nothing is selected. With the default
    // bCanUndo of FALSE the user cannot undo the change.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) { LX_SEND(EM_REPLACESEL, bCanUndo, lpszNewText); }
    // Zero removes the mask and shows the typed characters again.
    void SetPasswordChar(TCHAR ch) { LX_SEND(EM_SETPASSWORDCHAR, ch, 0); }
    TCHAR GetPasswordChar() const { return (TCHAR)LX_SEND(EM_GETPASSWORDCHAR, 0, 0); }
    void SetRect(LPCRECT lpRect) { LX_SEND(EM_SETRECT, 0, lpRect); }
    // Does the same as SetRect but without repainting, so the caller must redraw. Both affect
    // multiline edits only.
    void SetRectNP(LPCRECT lpRect) { LX_SEND(EM_SETRECTNP, 0, lpRect); }
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)LX_SEND(EM_SETREADONLY, bReadOnly, 0); }
    // Stops are measured in dialog template units, not pixels, and apply to multiline edits. The
    // control does not repaint itself for them, so invalidate it if text is already showing.
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)LX_SEND(EM_SETTABSTOPS, nTabStops, rgTabStops); }
    BOOL Undo() { return (BOOL)LX_SEND(EM_UNDO, 0, 0); }
    void EmptyUndoBuffer() { LX_SEND(EM_EMPTYUNDOBUFFER, 0, 0); }
    void Clear() { LX_SEND(WM_CLEAR, 0, 0); }
    void Copy() { LX_SEND(WM_COPY, 0, 0); }
    void Cut() { LX_SEND(WM_CUT, 0, 0); }
    void Paste() { LX_SEND(WM_PASTE, 0, 0); }
    // Both flags are sent, so the two margins always change together. The left one goes in the low
    // word: SetMargins(4, 6) sends 0x00060004. GetMargins returns the same packing.
    void SetMargins(UINT nLeft, UINT nRight) { LX_SEND(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight)); }
    DWORD GetMargins() const { return (DWORD)LX_SEND(EM_GETMARGINS, 0, 0); }
    int GetFirstVisibleLine() const { return (int)LX_SEND(EM_GETFIRSTVISIBLELINE, 0, 0); }
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const { return (int)LX_SEND(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }
    // The hint text is wide in ANSI builds too, because EM_SETCUEBANNER is defined for Unicode
    // only; hence LPCWSTR instead of LPCTSTR. It applies to single-line edits.
    BOOL SetCueBanner(LPCWSTR lpszText, BOOL fDrawIfFocused = FALSE)
    {
        return (BOOL)LX_SEND(EM_SETCUEBANNER, fDrawIfFocused, lpszText);
    }
};

// Wraps the Win32 list box. Item indexes are zero-based and shift when items are inserted, deleted
// or sorted. Failures come back as LB_ERR (-1), or LB_ERRSPACE (-2) when adding runs out of
// memory, so check for negative values before using a result as an index.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)LX_SEND(LB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)LX_SEND(LB_GETCURSEL, 0, 0); }
    // For single-selection lists. Passing -1 clears the selection, and the control then returns
    // LB_ERR although nothing failed. Multiple-selection lists use SetSel.
    int SetCurSel(int nSelect) { return (int)LX_SEND(LB_SETCURSEL, nSelect, 0); }
    int GetSel(int nIndex) const { return (int)LX_SEND(LB_GETSEL, nIndex, 0); }
    // For multiple-selection lists. The flag travels in wParam and the index in lParam, the
    // reverse of this signature. An index of -1 applies the flag to every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)LX_SEND(LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)LX_SEND(LB_GETSELCOUNT, 0, 0); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const { return (int)LX_SEND(LB_GETSELITEMS, nMaxItems, rgIndex); }
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
    // The message carries no buffer size, so the control copies the whole string. Allocate
    // GetTextLen(nIndex) + 1 characters to leave room for the terminator.
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return (int)LX_SEND(LB_GETTEXT, nIndex, lpszBuffer); }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)LX_SEND(LB_GETTEXTLEN, nIndex, 0); }
    // A failed lookup returns LB_ERR, which looks the same as stored data of -1. Validate the
    // index first if -1 is a possible value.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)LX_SEND(LB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)LX_SEND(LB_SETITEMDATA, nIndex, dwItemData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    // Only the pointer value is stored. The list box never frees the pointee, so its owner must do
    // that before the item is deleted or the list reset.
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int GetItemRect(int nIndex, LPRECT lpRect) const { return (int)LX_SEND(LB_GETITEMRECT, nIndex, lpRect); }
    // The item nearest pt; bOutside is set when pt lies outside every item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    // The height goes in the low word of lParam. The index matters only for LBS_OWNERDRAWVARIABLE
    // lists; otherwise it must be 0 and the height covers every item.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)LX_SEND(LB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
    int GetItemHeight(int nIndex) const { return (int)LX_SEND(LB_GETITEMHEIGHT, nIndex, 0); }
    int AddString(LPCTSTR lpszItem) { return (int)LX_SEND(LB_ADDSTRING, 0, lpszItem); }
    // Inserts at exactly nIndex even in an LBS_SORT list, whereas AddString picks the sorted
    // position. An index of -1 appends.
    int InsertString(int nIndex, LPCTSTR lpszItem) { return (int)LX_SEND(LB_INSERTSTRING, nIndex, lpszItem); }
    // Returns the number of items left. Later items move down by one, so a loop deleting several
    // should run from the highest index to the lowest.
    int DeleteString(UINT nIndex) { return (int)LX_SEND(LB_DELETESTRING, nIndex, 0); }
    void ResetContent() { LX_SEND(LB_RESETCONTENT, 0, 0); }
    // Matches items that begin with the text, ignoring case. The search starts after nStartAfter
    // and wraps round to the top; -1 searches from the first item. FindStringExact compares the
    // whole string instead.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const { return (int)LX_SEND(LB_FINDSTRING, nStartAfter, lpszItem); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return (int)LX_SEND(LB_FINDSTRINGEXACT, nIndexStart, lpszFind);
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) { return (int)LX_SEND(LB_SELECTSTRING, nStartAfter, lpszItem); }
    int GetTopIndex() const { return (int)LX_SEND(LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)LX_SEND(LB_SETTOPINDEX, nIndex, 0); }
    int GetCaretIndex() const { return (int)LX_SEND(LB_GETCARETINDEX, 0, 0); }
    // The flag does not switch scrolling on or off. TRUE scrolls until the item is at least partly
    // visible, FALSE until it is fully visible.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) { return (int)LX_SEND(LB_SETCARETINDEX, nIndex, MAKELONG(bScroll, 0)); }
    int GetAnchorIndex() const { return (int)LX_SEND(LB_GETANCHORINDEX, 0, 0); }
    void SetAnchorIndex(int nIndex) { LX_SEND(LB_SETANCHORINDEX, nIndex, 0); }
    void SetColumnWidth(int cxWidth) { LX_SEND(LB_SETCOLUMNWIDTH, cxWidth, 0); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)LX_SEND(LB_SETTABSTOPS, nTabStops, rgTabStops); }
    int GetHorizontalExtent() const { return (int)LX_SEND(LB_GETHORIZONTALEXTENT, 0, 0); }
    // The list box does not measure its text, so a WS_HSCROLL list gets no working horizontal bar
    // until this is set to the widest item in pixels.
    void SetHorizontalExtent(int cxExtent) { LX_SEND(LB_SETHORIZONTALEXTENT, cxExtent, 0); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)LX_SEND(LB_DIR, attr, lpszWildCard); }

    // Owner-draw hooks, reached through the parent's reflected messages.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // For fixed-height owner-drawn lists WM_MEASUREITEM is sent while the control is being
    // created, before items exist, so an override cannot rely on list contents. Variable-height
    // lists ask once per item.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Windows asks for comparisons when an owner-drawn list is sorted but stores no strings. The
    // answer is -1, 0 or 1 as item 1 sorts before, equal to or after item 2.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    // In the Win32 protocol WM_VKEYTOITEM comes only from lists with LBS_WANTKEYBOARDINPUT. Its
    // answer is -1 for default key handling, -2 when the key is fully handled, or an item index on
    // which to perform the default action.
    virtual int VKeyToItem(UINT nKey, UINT nIndex);
    virtual int CharToItem(UINT nKey, UINT nIndex);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the Win32 combo box, which joins a selection field or edit with a drop-down list. The list
// methods mirror CListBox but send CB_ messages, with CB_ERR (-1) for failure. Edit operations
// need a style that has an edit field, not CBS_DROPDOWNLIST.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)LX_SEND(CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)LX_SEND(CB_GETCURSEL, 0, 0); }
    // Passing -1 clears the selection and the edit field, and returns CB_ERR even on success. The
    // parent gets no CBN_SELCHANGE for a change made this way, so run any dependent update
    // yourself.
    int SetCurSel(int nSelect) { return (int)LX_SEND(CB_SETCURSEL, nSelect, 0); }
    DWORD GetEditSel() const { return (DWORD)LX_SEND(CB_GETEDITSEL, 0, 0); }
    // Both positions share lParam, start in the low word and end in the high word. SetEditSel(0,
    // -1) sends 0xFFFF0000, which selects all the text.
    BOOL SetEditSel(int nStartChar, int nEndChar) { return (BOOL)LX_SEND(CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)); }
    BOOL LimitText(int nMaxChars) { return (BOOL)LX_SEND(CB_LIMITTEXT, nMaxChars, 0); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)LX_SEND(CB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)LX_SEND(CB_SETITEMDATA, nIndex, dwItemData); }
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    // As with the list box, no size is passed. The buffer needs GetLBTextLen(nIndex) + 1
    // characters.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return (int)LX_SEND(CB_GETLBTEXT, nIndex, lpszText); }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)LX_SEND(CB_GETLBTEXTLEN, nIndex, 0); }
    // An index of -1 sets the height of the selection field instead of a list item. Here
    // cyItemHeight is passed as it is, without the packing CListBox uses.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)LX_SEND(CB_SETITEMHEIGHT, nIndex, cyItemHeight); }
    int GetItemHeight(int nIndex) const { return (int)LX_SEND(CB_GETITEMHEIGHT, nIndex, 0); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return (int)LX_SEND(CB_FINDSTRING, nStartAfter, lpszString); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return (int)LX_SEND(CB_FINDSTRINGEXACT, nIndexStart, lpszFind);
    }
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return (int)LX_SEND(CB_SELECTSTRING, nStartAfter, lpszString); }
    int AddString(LPCTSTR lpszString) { return (int)LX_SEND(CB_ADDSTRING, 0, lpszString); }
    int DeleteString(UINT nIndex) { return (int)LX_SEND(CB_DELETESTRING, nIndex, 0); }
    int InsertString(int nIndex, LPCTSTR lpszString) { return (int)LX_SEND(CB_INSERTSTRING, nIndex, lpszString); }
    void ResetContent() { LX_SEND(CB_RESETCONTENT, 0, 0); }
    int Dir(UINT attr, LPCTSTR lpszWildCard) { return (int)LX_SEND(CB_DIR, attr, lpszWildCard); }
    void ShowDropDown(BOOL bShowIt = TRUE) { LX_SEND(CB_SHOWDROPDOWN, bShowIt, 0); }
    BOOL GetDroppedState() const { return (BOOL)LX_SEND(CB_GETDROPPEDSTATE, 0, 0); }
    // The rectangle is in screen coordinates and describes the dropped-down state, even while the
    // list is closed.
    void GetDroppedControlRect(LPRECT lprect) const { LX_SEND(CB_GETDROPPEDCONTROLRECT, 0, lprect); }
    // Sets a minimum only: the list is drawn at this width or the combo's own width, whichever is
    // larger.
    int SetDroppedWidth(UINT nWidth) { return (int)LX_SEND(CB_SETDROPPEDWIDTH, nWidth, 0); }
    int GetDroppedWidth() const { return (int)LX_SEND(CB_GETDROPPEDWIDTH, 0, 0); }
    int SetExtendedUI(BOOL bExtended = TRUE) { return (int)LX_SEND(CB_SETEXTENDEDUI, bExtended, 0); }
    BOOL GetExtendedUI() const { return (BOOL)LX_SEND(CB_GETEXTENDEDUI, 0, 0); }
    int GetTopIndex() const { return (int)LX_SEND(CB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)LX_SEND(CB_SETTOPINDEX, nIndex, 0); }
    BOOL SetMinVisibleItems(int iMinVisible) { return (BOOL)LX_SEND(CB_SETMINVISIBLE, iMinVisible, 0); }
    // The caller must set pcbi->cbSize before the call or it fails. The :: prefix is required,
    // since otherwise the name would resolve to this method.
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const { return ::GetComboBoxInfo(m_hWnd, pcbi); }
    BOOL SetCueBanner(LPCWSTR lpszText) { return (BOOL)LX_SEND(CB_SETCUEBANNER, 0, lpszText); }
    void Clear() { LX_SEND(WM_CLEAR, 0, 0); }
    void Copy() { LX_SEND(WM_COPY, 0, 0); }
    void Cut() { LX_SEND(WM_CUT, 0, 0); }
    void Paste() { LX_SEND(WM_PASTE, 0, 0); }

    // An override should expect an itemID of -1, which Windows sends when there is no item to
    // draw, as in an empty combo that takes the focus.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps a standalone scroll bar control. Most inline methods call user32 functions of the same
// name, so the :: prefix is needed to reach past the member. SB_CTL says that m_hWnd is the scroll
// bar itself rather than a window with bars on its edges.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    // Returns the previous position. The bar does not move its own thumb after a drag, so the
    // parent's scroll handler has to call this or SetScrollInfo.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    // The ESB_ flags name the arrows to disable; the default of ESB_ENABLE_BOTH enables both.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit();
};

// Wraps the common controls header, the strip of column titles. An item's index and its on-screen
// position are separate once columns are dragged; the order methods translate between them.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return (int)LX_SEND(HDM_GETITEMCOUNT, 0, 0); }
    // The caller chooses the fields through pHeaderItem->mask. To read text, it must also supply
    // pszText and cchTextMax.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const { return (BOOL)LX_SEND(HDM_GETITEM, nPos, pHeaderItem); }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem) { return (BOOL)LX_SEND(HDM_SETITEM, nPos, pHeaderItem); }
    int InsertItem(int nPos, HDITEM* phdi) { return (int)LX_SEND(HDM_INSERTITEM, nPos, phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)LX_SEND(HDM_DELETEITEM, nPos, 0); }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return (BOOL)LX_SEND(HDM_GETITEMRECT, nIndex, lpRect); }
    BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)LX_SEND(HDM_LAYOUT, 0, pHeaderLayout); }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return (int)LX_SEND(HDM_HITTEST, 0, pHeaderHitTestInfo); }
    // Converts a left-to-right position to an item index. If the order array is {2, 0, 1}, item 2
    // is shown first and OrderToIndex(0) returns 2.
    int OrderToIndex(int nOrder) const { return (int)LX_SEND(HDM_ORDERTOINDEX, nOrder, 0); }
    // The count must equal GetItemCount() and the array must hold that many ints. The parameters
    // are in the opposite order to SetOrderArray.
    BOOL GetOrderArray(LPINT piArray, int iCount) const { return (BOOL)LX_SEND(HDM_GETORDERARRAY, iCount, piArray); }
    BOOL SetOrderArray(int iCount, LPINT piArray) { return (BOOL)LX_SEND(HDM_SETORDERARRAY, iCount, piArray); }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the common controls list view. Items are rows addressed by index, subitems are their
// columns, and subitem 0 is the item itself. Indexes change on insert, delete and sort, so keep
// item data rather than indexes for lasting references.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Declaring CreateEx here hides the CWnd overloads, so the using declaration below makes them
    // callable again.
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::CreateEx;

    int GetItemCount() const { return (int)LX_SEND(LVM_GETITEMCOUNT, 0, 0); }
    // For an LVS_OWNERDATA list this sets the number of virtual rows. For an ordinary list it adds
    // no items and merely reserves memory ahead of a large fill.
    BOOL SetItemCount(int nItems) { return (BOOL)LX_SEND(LVM_SETITEMCOUNT, nItems, 0); }
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) { return (int)LX_SEND(LVM_INSERTCOLUMN, nCol, pColumn); }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)LX_SEND(LVM_DELETECOLUMN, nCol, 0); }
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return (BOOL)LX_SEND(LVM_GETCOLUMN, nCol, pColumn); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)LX_SEND(LVM_SETCOLUMN, nCol, pColumn); }
    int GetColumnWidth(int nCol) const { return (int)LX_SEND(LVM_GETCOLUMNWIDTH, nCol, 0); }
    // Packs cx into the low word, as the ListView_SetColumnWidth macro does. LVSCW_AUTOSIZE (-1)
    // therefore travels as 0x0000FFFF.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)LX_SEND(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)); }
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray) { return (BOOL)LX_SEND(LVM_SETCOLUMNORDERARRAY, iCount, piArray); }
    CHeaderCtrl* GetHeaderCtrl() const;

    // Use the returned index rather than pItem->iItem, since a sorted list may place the item
    // elsewhere. iSubItem must be 0; subitem text is set afterwards. Failure returns -1.
    int InsertItem(const LVITEM* pItem) { return (int)LX_SEND(LVM_INSERTITEM, 0, pItem); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)LX_SEND(LVM_DELETEITEM, nItem, 0); }
    BOOL DeleteAllItems() { return (BOOL)LX_SEND(LVM_DELETEALLITEMS, 0, 0); }
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)LX_SEND(LVM_GETITEM, 0, pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)LX_SEND(LVM_SETITEM, 0, pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)LX_SEND(LVM_GETITEMSTATE, nItem, nMask); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // Only the bits in pItem->stateMask change, to the values in pItem->state. An nItem of -1
    // applies the change to every item.
    BOOL SetItemState(int nItem, LVITEM* pItem) { return (BOOL)LX_SEND(LVM_SETITEMSTATE, nItem, pItem); }
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    // The search excludes nItem itself, so -1 starts at the first row. To visit the selected rows,
    // start at -1 with LVNI_SELECTED and feed each result back in until -1 is returned.
    int GetNextItem(int nItem, int nFlags) const { return (int)LX_SEND(LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)); }
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    UINT GetSelectedCount() const { return (UINT)LX_SEND(LVM_GETSELECTEDCOUNT, 0, 0); }
    // This is the anchor from which a multiple selection extends, not necessarily a selected item.
    // Use GetNextItem with LVNI_SELECTED to find the selection.
    int GetSelectionMark() const { return (int)LX_SEND(LVM_GETSELECTIONMARK, 0, 0); }
    int SetSelectionMark(int iIndex) { return (int)LX_SEND(LVM_SETSELECTIONMARK, 0, iIndex); }
    int GetHotItem() const { return (int)LX_SEND(LVM_GETHOTITEM, 0, 0); }
    int SetHotItem(int iIndex) { return (int)LX_SEND(LVM_SETHOTITEM, iIndex, 0); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)LX_SEND(LVM_ENSUREVISIBLE, nItem, bPartialOK); }
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const { return (int)LX_SEND(LVM_FINDITEM, nStart, pFindInfo); }
    // The caller fills in pt in client coordinates. The control returns the item index or -1, and
    // also writes the flags and the item into the structure.
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)LX_SEND(LVM_HITTEST, 0, pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo) { return (int)LX_SEND(LVM_SUBITEMHITTEST, 0, pInfo); }
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const { return (BOOL)LX_SEND(LVM_GETITEMPOSITION, nItem, lpPoint); }
    int GetTopIndex() const { return (int)LX_SEND(LVM_GETTOPINDEX, 0, 0); }
    int GetCountPerPage() const { return (int)LX_SEND(LVM_GETCOUNTPERPAGE, 0, 0); }
    BOOL Scroll(CSize size) { return (BOOL)LX_SEND(LVM_SCROLL, size.cx, size.cy); }
    // Only marks the rows as needing a repaint. Call UpdateWindow afterwards if they must be drawn
    // at once.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)LX_SEND(LVM_REDRAWITEMS, nFirst, nLast); }
    BOOL Update(int nItem) { return (BOOL)LX_SEND(LVM_UPDATE, nItem, 0); }
    // The callback receives the two items' data values, not their indexes, and dwData as its third
    // argument. Items therefore need meaningful data set before sorting. The message takes dwData
    // in wParam and the function in lParam, the reverse of this signature.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)LX_SEND(LVM_SORTITEMS, dwData, pfnCompare); }
    // Here the callback receives current item indexes, so it can fetch text from any column, at
    // the cost of extra messages per comparison.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)LX_SEND(LVM_SORTITEMSEX, dwData, pfnCompare); }
    DWORD GetExtendedStyle() const { return (DWORD)LX_SEND(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
    // A wParam mask of 0 makes the new value replace every extended style. With LVS_EX_GRIDLINES
    // (0x01) set, passing LVS_EX_FULLROWSELECT (0x20) alone drops the grid lines; pass
    // GetExtendedStyle() | 0x20, giving 0x21, to keep both.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)LX_SEND(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;
    COLORREF GetBkColor() const { return (COLORREF)LX_SEND(LVM_GETBKCOLOR, 0, 0); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)LX_SEND(LVM_SETBKCOLOR, 0, cr); }
    COLORREF GetTextColor() const { return (COLORREF)LX_SEND(LVM_GETTEXTCOLOR, 0, 0); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)LX_SEND(LVM_SETTEXTCOLOR, 0, cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)LX_SEND(LVM_GETTEXTBKCOLOR, 0, 0); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)LX_SEND(LVM_SETTEXTBKCOLOR, 0, cr); }
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    CToolTipCtrl* GetToolTips() const;
    // LVS_OWNERDRAWFIXED applies in report view and asks for a whole row at a time, so an override
    // has to paint every column itself.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Wraps the common controls tree view. Items are identified by HTREEITEM handles, which stay valid
// across sorting and insertion but not after the item or one of its ancestors is deleted.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::CreateEx;

    // Returns the new item's handle, or null on failure. Keep it to add children, as hParent in
    // their insert structure.
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return (HTREEITEM)LX_SEND(TVM_INSERTITEM, 0, lpInsertStruct); }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Deletes the whole subtree below the item as well, so handles held to its descendants become
    // invalid too.
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)LX_SEND(TVM_DELETEITEM, 0, hItem); }
    BOOL DeleteAllItems() { return (BOOL)LX_SEND(TVM_DELETEITEM, 0, TVI_ROOT); }
    BOOL GetItem(TVITEM* pItem) const { return (BOOL)LX_SEND(TVM_GETITEM, 0, pItem); }
    BOOL SetItem(TVITEM* pItem) { return (BOOL)LX_SEND(TVM_SETITEM, 0, pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // The base of the navigation methods below, which differ only in the TVGN_ relation they pass.
    // It returns null when there is no such item. To list children, call GetChildItem(parent),
    // then GetNextSiblingItem until null.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const { return (HTREEITEM)LX_SEND(TVM_GETNEXTITEM, nCode, hItem); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    // hItem must itself be visible, which means its ancestors are expanded. The same holds for
    // GetPrevVisibleItem.
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    // Serves the three methods below. TVGN_CARET moves the selection, TVGN_DROPHILITE only
    // highlights a drop target, and TVGN_FIRSTVISIBLE scrolls the item towards the top.
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)LX_SEND(TVM_SELECTITEM, nCode, hItem); }
    // Sends the parent TVN_SELCHANGING and TVN_SELCHANGED when the selection changes, so a handler
    // can veto it or be re-entered. A null handle clears the selection.
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)LX_SEND(TVM_EXPAND, nCode, hItem); }
    UINT GetCount() const { return (UINT)LX_SEND(TVM_GETCOUNT, 0, 0); }
    UINT GetVisibleCount() const { return (UINT)LX_SEND(TVM_GETVISIBLECOUNT, 0, 0); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const { return (HTREEITEM)LX_SEND(TVM_HITTEST, 0, pHitTestInfo); }
    // Expands collapsed ancestors if necessary. The control returns nonzero only when it scrolled
    // without expanding anything, so FALSE does not mean failure.
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)LX_SEND(TVM_ENSUREVISIBLE, 0, hItem); }
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)LX_SEND(TVM_SORTCHILDREN, 0, hItem); }
    // The callback receives the lParam of each child, so the items must carry data. The parent to
    // sort and the function both come from the structure, and only direct children are sorted.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)LX_SEND(TVM_SORTCHILDRENCB, 0, pSort); }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageList) const;
    UINT GetIndent() const { return (UINT)LX_SEND(TVM_GETINDENT, 0, 0); }
    void SetIndent(UINT nIndent) { LX_SEND(TVM_SETINDENT, nIndent, 0); }
    SHORT GetItemHeight() const { return (SHORT)LX_SEND(TVM_GETITEMHEIGHT, 0, 0); }
    // Returns the previous height. Unless the tree has TVS_NONEVENHEIGHT, odd heights are rounded
    // down to even, so 21 becomes 20. A height of -1 restores the default.
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)LX_SEND(TVM_SETITEMHEIGHT, cyHeight, 0); }
    COLORREF GetBkColor() const { return (COLORREF)LX_SEND(TVM_GETBKCOLOR, 0, 0); }
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)LX_SEND(TVM_SETBKCOLOR, 0, clr); }
    COLORREF GetTextColor() const { return (COLORREF)LX_SEND(TVM_GETTEXTCOLOR, 0, 0); }
    COLORREF SetTextColor(COLORREF clr) { return (COLORREF)LX_SEND(TVM_SETTEXTCOLOR, 0, clr); }
    COLORREF GetLineColor() const { return (COLORREF)LX_SEND(TVM_GETLINECOLOR, 0, 0); }
    COLORREF SetLineColor(COLORREF clrNew = CLR_DEFAULT) { return (COLORREF)LX_SEND(TVM_SETLINECOLOR, 0, clrNew); }
    // A null hItem removes the insertion mark.
    BOOL SetInsertMark(HTREEITEM hItem, BOOL fAfter = TRUE) { return (BOOL)LX_SEND(TVM_SETINSERTMARK, fAfter, hItem); }
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    CToolTipCtrl* GetToolTips() const;
};

// Wraps the common controls up-down arrows, usually paired with a buddy window that shows the
// value. The older position and range messages carry 16-bit values; the methods ending in 32 carry
// full integers.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)LX_SEND(UDM_SETACCEL, nAccel, pAccel); }
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const { return (UINT)LX_SEND(UDM_GETACCEL, nAccel, pAccel); }
    int SetBase(int nBase) { return (int)LX_SEND(UDM_SETBASE, nBase, 0); }
    UINT GetBase() const { return (UINT)LX_SEND(UDM_GETBASE, 0, 0); }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The old position returns in 16 bits, and the cast to short restores its sign: a previous
    // value of -5 arrives as 0xFFFB and becomes -5 rather than 65531.
    int SetPos(int nPos) { return (int)(short)LX_SEND(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)); }
    // Returns the raw UDM_GETPOS result: the position is in the low word, and a nonzero high word
    // signals an error. GetPos32 reports the two separately and keeps the sign.
    int GetPos() const { return (int)LX_SEND(UDM_GETPOS, 0, 0); }
    int SetPos32(int nPos) { return (int)LX_SEND(UDM_SETPOS32, 0, nPos); }
    // lpbError receives zero on success and nonzero when the value could not be read, the reverse
    // of a success flag.
    int GetPos32(LPBOOL lpbError = nullptr) const { return (int)LX_SEND(UDM_GETPOS32, 0, lpbError); }
    // UDM_SETRANGE wants the upper limit in the low word, so SetRange(0, 100) sends 0x00000064. A
    // lower limit above the upper one is allowed and reverses the arrows' direction.
    void SetRange(short nLower, short nUpper) { LX_SEND(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
    void SetRange32(int nLower, int nUpper) { LX_SEND(UDM_SETRANGE32, nLower, nUpper); }
    DWORD GetRange() const { return (DWORD)LX_SEND(UDM_GETRANGE, 0, 0); }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const { LX_SEND(UDM_GETRANGE32, &lower, &upper); }
};

// Wraps the common controls trackbar. Positions and limits are full integers, and the control
// keeps the position inside the range.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const { return (int)LX_SEND(TBM_GETLINESIZE, 0, 0); }
    int SetLineSize(int nSize) { return (int)LX_SEND(TBM_SETLINESIZE, 0, nSize); }
    int GetPageSize() const { return (int)LX_SEND(TBM_GETPAGESIZE, 0, 0); }
    int SetPageSize(int nSize) { return (int)LX_SEND(TBM_SETPAGESIZE, 0, nSize); }
    int GetRangeMax() const { return (int)LX_SEND(TBM_GETRANGEMAX, 0, 0); }
    int GetRangeMin() const { return (int)LX_SEND(TBM_GETRANGEMIN, 0, 0); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { LX_SEND(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { LX_SEND(TBM_SETRANGEMAX, bRedraw, nMax); }
    // Sends each limit separately because TBM_SETRANGE would pack both into 16 bits. The first
    // message never redraws, so the slider repaints at most once, after both limits are in place.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) { SetRangeMin(nMin, FALSE); SetRangeMax(nMax, bRedraw); }
    int GetPos() const { return (int)LX_SEND(TBM_GETPOS, 0, 0); }
    // Repaints at once but sends the parent no scroll message, so code that follows the slider
    // must be updated by the caller.
    void SetPos(int nPos) { LX_SEND(TBM_SETPOS, TRUE, nPos); }
    // Works only with the TBS_AUTOTICKS style. For example, 10 on a range of 0 to 100 puts a mark
    // at every tenth position.
    void SetTicFreq(int nFreq) { LX_SEND(TBM_SETTICFREQ, nFreq, 0); }
    BOOL SetTic(int nTic) { return (BOOL)LX_SEND(TBM_SETTIC, 0, nTic); }
    void ClearTics(BOOL bRedraw = FALSE) { LX_SEND(TBM_CLEARTICS, bRedraw, 0); }
    void GetThumbRect(LPRECT lprc) const { LX_SEND(TBM_GETTHUMBRECT, 0, lprc); }
    void GetChannelRect(LPRECT lprc) const { LX_SEND(TBM_GETCHANNELRECT, 0, lprc); }
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
};

// Wraps the common controls progress bar. Either set positions directly with SetPos, or set an
// increment with SetStep and call StepIt for each unit of work.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The lower limit goes in the low word, the opposite of CSpinButtonCtrl::SetRange: SetRange(0,
    // 100) sends 0x00640000. Use SetRange32 for limits beyond 16 bits.
    void SetRange(short nLower, short nUpper) { LX_SEND(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { LX_SEND(PBM_SETRANGE32, nLower, nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return (int)LX_SEND(PBM_GETPOS, 0, 0); }
    int SetPos(int nPos) { return (int)LX_SEND(PBM_SETPOS, nPos, 0); }
    int OffsetPos(int nPos) { return (int)LX_SEND(PBM_DELTAPOS, nPos, 0); }
    int SetStep(int nStep) { return (int)LX_SEND(PBM_SETSTEP, nStep, 0); }
    // Passing the maximum starts the bar again from the beginning, unlike SetPos, which stops at
    // the limit. Choose the range and step so that the last unit lands on the maximum.
    int StepIt() { return (int)LX_SEND(PBM_STEPIT, 0, 0); }
    COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)LX_SEND(PBM_SETBARCOLOR, 0, clrBar); }
    COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)LX_SEND(PBM_SETBKCOLOR, 0, clrNew); }
    // The animation needs the PBS_MARQUEE style on the control. nInterval is the time between
    // updates in milliseconds.
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval) { return (BOOL)LX_SEND(PBM_SETMARQUEE, fMarqueeMode, nInterval); }
};

// Wraps the common controls tooltip. One tooltip window serves many tools, each identified by a
// window together with an ID, so later calls must name the same pair that was passed to AddTool.
class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // A popup tooltip owned by pParentWnd.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);
    using CWnd::CreateEx;
    // The default text, LPSTR_TEXTCALLBACK, stores no string; the tooltip asks for it through a
    // notification each time it is about to be shown, which suits text that changes.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate) { LX_SEND(TTM_ACTIVATE, bActivate, 0); }
    // TTDT_AUTOMATIC derives all three delays from one value: the display time is ten times the
    // initial delay and the reshow time a fifth of it. For 500 ms that gives 5000 ms and 100 ms.
    void SetDelayTime(UINT nDelay) { LX_SEND(TTM_SETDELAYTIME, TTDT_AUTOMATIC, nDelay); }
    // dwDuration is a TTDT_ code choosing which delay to set, not a length of time. iTime is the
    // milliseconds and is cut to 16 bits.
    void SetDelayTime(DWORD dwDuration, int iTime) { LX_SEND(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
    int GetDelayTime(DWORD dwDuration) const { return (int)LX_SEND(TTM_GETDELAYTIME, dwDuration, 0); }
    // A tooltip sees mouse messages only if they are relayed here or the tool was added with
    // TTF_SUBCLASS. Relay them before they are dispatched.
    void RelayEvent(LPMSG lpMsg) { LX_SEND(TTM_RELAYEVENT, 0, lpMsg); }
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    // Setting a width also allows several lines: without it the tip stays on one line and line
    // breaks in the text are not honoured. A width of -1 removes the limit.
    int SetMaxTipWidth(int iWidth) { return (int)LX_SEND(TTM_SETMAXTIPWIDTH, 0, iWidth); }
    int GetToolCount() const { return (int)LX_SEND(TTM_GETTOOLCOUNT, 0, 0); }
    BOOL GetToolInfo(TOOLINFO& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo) { LX_SEND(TTM_SETTOOLINFO, 0, lpToolInfo); }
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void Pop() { LX_SEND(TTM_POP, 0, 0); }
    void Update() { LX_SEND(TTM_UPDATE, 0, 0); }
    // The colour goes in wParam here and in SetTipTextColor, whereas the list, tree and progress
    // colour messages take it in lParam.
    void SetTipBkColor(COLORREF clr) { LX_SEND(TTM_SETTIPBKCOLOR, clr, 0); }
    void SetTipTextColor(COLORREF clr) { LX_SEND(TTM_SETTIPTEXTCOLOR, clr, 0); }
    // The four RECT members are separate margin widths in pixels, not the corners of a rectangle.
    void SetMargin(LPRECT lprc) { LX_SEND(TTM_SETMARGIN, 0, lprc); }
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

#undef LX_SEND
