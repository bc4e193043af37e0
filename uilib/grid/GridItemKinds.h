// CLxGridCheckItem, CLxGridColorItem and CLxGridDateTimeItem: grid cells holding a check box, a colour or a date.
#pragma once
#include "uilib/grid/GridItem.h"

#include <vector>

// A two- or three-state check box with an optional caption; toggled by a click or the space key.
class CLxGridCheckItem : public CLxGridItem
{
    DECLARE_SERIAL(CLxGridCheckItem)
public:
    explicit CLxGridCheckItem(int state = 0, BOOL threeState = FALSE, LPCTSTR caption = nullptr);

    // 0 unchecked, 1 checked, 2 indeterminate (three-state only).
    int GetState() const;
    BOOL SetState(int state, BOOL redraw = TRUE);
    // Steps to the next state; FALSE when the cell is disabled or read-only.
    BOOL Toggle();
    BOOL IsThreeState() const { return m_bThreeState; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR caption) { m_strCaption = caption; m_bLabelStale = 1; }

    const CString& GetLabel() override { return m_strCaption; }
    CString FormatItem() override { return CString(); }
    void OnDrawValue(CDC* pDC, CRect rect) override;
    // Printed: the mark alone (nothing when unchecked), no caption.
    void OnDrawText(CDC* pDC, CRect rect) override;
    BOOL OnChar(UINT ch) override;
    CString GetValueTooltip() override;
    CRect GetValueRect() const override;
    BOOL OnEditMouseMessage(UINT message, CPoint point) override;
    BOOL IsToggledByClick() const override { return TRUE; }
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL testOnly) override;
    void WriteToArchive(CArchive& ar) override;

protected:
    CString m_strCaption;
    BOOL m_bThreeState = FALSE;
};

// A colour shown as a swatch and its hexadecimal text; -1 is the automatic colour.
class CLxGridColorItem : public CLxGridItem
{
    DECLARE_SERIAL(CLxGridColorItem)
public:
    explicit CLxGridColorItem(COLORREF color = (COLORREF)-1);

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    void SetAutomaticColor(COLORREF color, LPCTSTR label);
    CWnd* GetPopup() const { return m_pPopup; }
    // The popup reports through the grid; it clears the popup when it closes.
    void SetPopup(CWnd* popup) { m_pPopup = popup; }

    CString FormatItem() override;
    BOOL TextToVar() override;
    void OnDrawValue(CDC* pDC, CRect rect) override;
    // Printed: the swatch framed with the grid's vertical line pen, then the text.
    void OnDrawText(CDC* pDC, CRect rect) override;
    CRect GetValueRect() const override;
    void AdjustInplaceEditRect(CRect& edit, CRect& spin) override;
    BOOL OnEdit(LPPOINT point) override;
    void OnClickValue(CPoint point) override;
    BOOL OnKillFocus(CWnd* newWindow) override;
    BOOL OnEditKillFocus() override { return m_pPopup == nullptr; }
    BOOL ResetEditSettings(BOOL redraw = TRUE) override { return FALSE; }
    BOOL ReadFromArchive(CArchive& ar, BOOL testOnly) override;
    void WriteToArchive(CArchive& ar) override;

    COLORREF m_clrAutomatic = RGB(0, 0, 0);
    CString m_strAutoLabel;
    BOOL m_bOtherColorOption = FALSE;
    CString m_strOtherLabel;
    std::vector<COLORREF> m_palette;
    int m_nColumns = 5;

protected:
    COLORREF m_color = (COLORREF)-1;
    CWnd* m_pPopup = nullptr;
    BOOL m_bShowAutoLabel = FALSE;

private:
    BOOL DrawTextBesideSwatch(CDC* pDC, const CRect& rect, BOOL printing);
};

// A date and time in the user's locale, edited with a date-time picker.
class CLxGridDateTimeItem : public CLxGridItem
{
    DECLARE_SERIAL(CLxGridDateTimeItem)
public:
    // Flags: 0x2 the date, 0x4 the time (neither: both), 0x100 seconds.
    explicit CLxGridDateTimeItem(DATE value = 0.0, DWORD flags = 0);

    DWORD GetDateTimeFlags() const { return m_dwDateTimeFlags; }
    void SetDateTimeFlags(DWORD flags) { m_dwDateTimeFlags = flags; m_bLabelStale = 1; }
    // The picker's part flags for this cell's date-time flags. The calendar area's editor service gives them to the
    // picker (mask 0x1BF): the grid cannot name the picker's class, which lives in an area above it.
    DWORD GetEditorState() const;

    CString FormatItem() override;
    CWnd* CreateInplaceEdit(CRect rect, BOOL& defaultFormat) override;
    BOOL TextToVar() override;
    BOOL OnChar(UINT ch) override;
    void AdjustInplaceEditRect(CRect& edit, CRect& spin) override;
    void OnPosSizeChanged(CRect previous) override { Redraw(); }
    void OnPosSizeChangedConst(CRect previous) const override { Redraw(); }
    BOOL ReadFromArchive(CArchive& ar, BOOL testOnly) override;
    void WriteToArchive(CArchive& ar) override;

protected:
    DWORD m_dwDateTimeFlags = 0;
};
