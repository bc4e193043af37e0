// CLxGridItem: one cell of a grid row (typed value, text, formats, drawing and merged ranges).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/Variant.h"
#include "uilib/foundation/AccessibleObject.h"
#include "uilib/grid/GridRowMemory.h"

class CLxEdit;
class CLxGridCtrl;
class CLxGridRow;
struct CLxGridItemID;

// A range of merged cells, shared by its cells through a reference count; created by the grid.
class CLxMergedCells
{
public:
    CLxMergedCells() = default;
    virtual ~CLxMergedCells() = default;
    CLxMergedCells(const CLxMergedCells&) = delete;
    CLxMergedCells& operator=(const CLxMergedCells&) = delete;

    void AddRef() { ++m_nRefCount; }
    // Drops one reference; deletes the object when none is left and auto-delete is on.
    void Release();
    // Records the main visible cell while painting.
    void MarkMainVisible(int row, int column);

    CRect m_rect;          // grid coordinates
    RECT m_range = {};     // left column, top row, right column, bottom row
    int m_nMainRow = -1;
    int m_nMainColumn = -1;
    BOOL m_bMainSet = FALSE;
    BOOL m_bMainSecond = FALSE;
    int m_nRefCount = 0;
    BOOL m_bAutoDelete = TRUE;
};

class CLxGridItem : public CLxBaseAccessibleObject
{
    DECLARE_SERIAL(CLxGridItem)
public:
    // Items live in the rows' own heap, given back whole once the last row or item is freed.
    static void* operator new(size_t size) { return LxGridRowMemory::Allocate(size); }
    static void operator delete(void* block, size_t size) { LxGridRowMemory::Free(block, size); }

    enum Flags : DWORD {
        FlagList = 0x0001,
        FlagButton = 0x0002,
        FlagSpin = 0x0004,
        FlagTop = 0x0010,
        FlagVCenter = 0x0020,
        FlagBottom = 0x0040,
        FlagMultiLine = 0x0200,
        FlagWordWrap = 0x0400,
    };

    CLxGridItem();
    CLxGridItem(const COleVariant& value, DWORD_PTR data = 0, LPCTSTR editMask = nullptr,
                LPCTSTR editTemplate = nullptr, LPCTSTR validChars = nullptr);
    ~CLxGridItem() override;
    CLxGridItem(const CLxGridItem&) = delete;
    CLxGridItem& operator=(const CLxGridItem&) = delete;

    // ---- Value and text ----
    const COleVariant& GetValue() const { return m_varValue; }
    // Ignored when the cell holds a non-empty value of another type.
    void SetValue(const VARIANT& value, BOOL redraw = TRUE);
    void EmptyValue(BOOL redraw = TRUE);
    // A row draws its deferred cells through one passing item: the value (VARIANT type and payload) is lent to it
    // uncopied and taken back after drawing, the item never freeing it.
    void LendValue(VARTYPE vt, LONGLONG payload);
    void TakeBackValue();
    virtual const CString& GetLabel();
    // The display text becomes the value formatted now.
    void StoreLabel();
    virtual void Init();
    virtual void SetFlags();
    virtual CString FormatItem();
    virtual BOOL SetValueFromText(const CString& text);
    virtual BOOL ChangeValueType(const VARIANT& value);
    virtual CString FormatHtml();
    // The item's text for copying, also shown by the in-place tooltip: its label here.
    virtual CString GetClipboardText();
    virtual BOOL ResetEditSettings(BOOL redraw = TRUE);
    virtual BOOL OnValueChanged();
    virtual DWORD GetColumnFormat() const;
    virtual BOOL IsGridEditAllowed() const;
    virtual BOOL OnAttach(int placement1, int placement2) { return TRUE; }
    virtual BOOL ReservedQueryReturnsTrue() { return TRUE; }
    void Serialize(CArchive& ar) override;
    virtual BOOL ReadFromArchive(CArchive& ar, BOOL testOnly);
    virtual void WriteToArchive(CArchive& ar);
    virtual void OnUpdateState() {}

    // ---- Drawing, layout and hit testing ----
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual COLORREF OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawColorScale(CDC* pDC, CRect rect);
    virtual void OnDrawDataBar(CDC* pDC, CRect rect);
    virtual void OnDrawImage(CDC* pDC, CRect& rect);
    virtual void OnDrawIndicator(CDC* pDC, CRect& rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect);
    virtual void OnDrawBorders(CDC* pDC, CRect rect);
    virtual void OnDrawText(CDC* pDC, CRect rect);
    virtual void OnDrawCellFrame(CDC* pDC, int left, int top, int right, int bottom);
    virtual BOOL CalcTextRect(CDC* pDC, CRect& rect, BOOL rightEdgeOnly);
    virtual CRect GetValueRect() const;
    virtual CString GetValueTooltip();
    virtual BOOL HasButton() const { return (m_dwFlags & (FlagList | FlagButton)) != 0; }
    virtual void AdjustButtonRect();
    virtual BOOL CanBeSelected() const { return TRUE; }
    virtual BOOL OnMouseMoveHook(CPoint point, DWORD_PTR argument) { return FALSE; }
    virtual void OnArchiveHook(CRect previous) {}
    virtual void OnPosSizeChanged(CRect previous) {}
    virtual void OnPosSizeChangedConst(CRect previous) const {}
    virtual void GetBorderInfo(BOOL borders[4]) const;
    virtual void GetBorderOffsets(CRect& offsets) const;
    virtual void SetMergedRange(CLxMergedCells* merged);
    virtual CLxMergedCells* GetMergedRange() const;
    virtual void GetMergedRect(CRect& rect) const;
    virtual BOOL GetMergedCells(RECT& range) const;
    virtual CLxGridItem* GetMergedMainItem() const;
    virtual void RedrawMerged();
    CLxGridItem* HitTest(CPoint point, int* hit = nullptr);
    // The image of an icon set of count images that shows a value of 0..100.
    static int IconSetIndex(int count, int value, BOOL reverse);
    void SetSelectedRange(void* range);
    void* GetSelectedRange() const { return m_pSelRange; }

    // ---- Owner and settings ----
    void SetOwnerRow(CLxGridRow* row);
    CLxGridRow* GetParentRow() const { return m_pGridRow; }
    CLxGridCtrl* GetOwnerList() const;
    void Redraw() const;
    void SetImage(int image, BOOL redraw = TRUE);
    int GetImage() const { return m_iImage; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR data) { m_dwData = data; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlagsValue(DWORD flags) { m_dwFlags = flags; }
    int GetColumnId() const { return m_nIdColumn; }
    void SetColumnId(int column) { m_nIdColumn = column; }
    // (row index, column); the row index is -1 without a row.
    void GetGridItemID(CLxGridItemID& id) const;
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void Enable(BOOL enable) { m_bEnabled = enable ? 1 : 0; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void AllowEdit(BOOL allow) { m_bAllowEdit = allow ? 1 : 0; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL readOnly) { m_bReadOnly = readOnly ? 1 : 0; }
    BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
    BOOL IsValueTruncated() const { return m_bValueTruncated; }
    void SetValueTruncated(BOOL truncated) { m_bValueTruncated = truncated ? 1 : 0; }
    BOOL IsLabelStale() const { return m_bLabelStale; }

    // Settings kept outside the cell until first set (most cells never use them).
    CRect GetButtonRect() const;
    void SetButtonRect(const CRect& rect);
    BOOL IsButtonPressed() const;
    void SetButtonPressed(BOOL pressed);
    COLORREF GetBackgroundColor() const;
    COLORREF GetTextColor() const;
    void SetColors(COLORREF background, COLORREF text);
    int GetDataBarValue() const;
    int GetColorScaleValue() const;
    int GetIconSetValue() const;
    void SetIndicators(int dataBar, int colorScale, int iconSet);
    const CString& GetEditMask() const;
    const CStringList* GetOptions() const;
    void GetSpinRange(int& minimum, int& maximum) const;
    CWnd* GetInPlaceEdit() const;
    CWnd* GetInPlaceCombo() const;
    CWnd* GetInPlaceSpin() const;

    // ---- In-place editing ----
    // Opens the editors over the cell; TRUE when an edit window was made.
    virtual BOOL OnEdit(LPPOINT point);
    virtual void AdjustInplaceEditRect(CRect& edit, CRect& spin);
    // The edit window (owned by the cell) or null; defaultFormat asks the caller to fill in the formatted value.
    virtual CWnd* CreateInplaceEdit(CRect rect, BOOL& defaultFormat);
    virtual CLxEdit* CreateEditControl();
    virtual CWnd* CreateCombo(CWnd* parent, CRect rect);
    virtual CWnd* CreateSpinControl(CRect rect);
    virtual void SetInplaceEditFont();
    virtual void SetComboFont();
    // Closes the editors and tells the grid; TRUE.
    virtual BOOL OnEndEdit();
    virtual void DestroyInplaceControls();
    // Tell the grid that editing began or ended.
    virtual void NotifyBeginInplaceEdit();
    virtual void NotifyEndInplaceEdit();
    // Takes the editor's text into the value; FALSE when the text was refused (value unchanged).
    virtual BOOL TextToVar();
    virtual void DoClickValue(CPoint point);
    virtual void OnClickValue(CPoint point);
    virtual BOOL OnEditMouseMessage(UINT message, CPoint point);
    virtual BOOL CycleOption(CPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnSetCursor() const;
    // A character typed on a cell whose editor was just opened; TRUE when it went to the editor.
    virtual BOOL OnChar(UINT ch);
    virtual HBRUSH GetColorInfo(CDC* pDC, UINT controlType);
    virtual BOOL OnKillFocus(CWnd* newWindow) { return TRUE; }
    virtual BOOL OnEditKillFocus() { return TRUE; }
    virtual BOOL IsToggledByClick() const { return FALSE; }
    void AddOption(LPCTSTR text, DWORD data = 0);
    // The grid marks the cells whose text keys it made for a sort pass (0: none).
    UINT GetSortKeySlot() const { return m_nSortKeySlot; }
    void SetSortKeySlot(UINT slot) { m_nSortKeySlot = slot & 0x1FFFFFF; }

    // ---- Accessibility: child 0 the cell, child 1 its value ----
    CWnd* GetParentWnd() override;
    BOOL SetAccData(CWnd* host, AccessibilityData& data) override;
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(long* count) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT accHitTest(long x, long y, VARIANT* child) override;

protected:
    struct Extras;
    Extras& Ext();
    const Extras* ExtOrNull() const { return m_pExtras; }
    void CopyValue(const VARIANT& value);
    // The value becomes the given one, taken over (a text is moved into the rows' heap); the old value is freed.
    void TakeValue(VARIANT& value);
    // Frees the value (a text of the rows' heap too) and leaves it empty.
    void ReleaseValue();
    void ReadLists(CArchive& ar, BOOL store);
    CLxGridItem* MainOrSelf() const;
    // The text a cell draws; a plain text value is read in place, leaving the label unmade.
    CString DrawnLabel();
    void OpenOptionList(const CRect& editRect);
    BOOL IsAccSelfOrCell(const VARIANT& child) const;
    BOOL SelectOptionByChar(UINT ch);
    UINT TextFormat(DWORD flags, DWORD format) const;
    void FillNormalBackground(CDC* pDC, const CRect& rect, BOOL highlighted, BOOL focused, COLORREF& text);

    // A text value is a block of the rows' heap (m_bRowText): changed only through CopyValue, TakeValue and
    // ReleaseValue, never by COleVariant's own operations.
    COleVariant m_varValue;
    CString m_strLabel;
    CLxGridRow* m_pGridRow = nullptr;
    DWORD_PTR m_dwData = 0;
    CRect m_rect;
    void* m_pSelRange = nullptr;
    Extras* m_pExtras = nullptr;
    int m_nIdColumn = -1;
    int m_iImage = -1;
    DWORD m_dwFlags = 0x20;
    UINT m_bLabelStale : 1;
    UINT m_bEnabled : 1;
    UINT m_bAllowEdit : 1;
    UINT m_bReadOnly : 1;
    UINT m_bInPlaceEdit : 1;
    UINT m_bValueTruncated : 1;
    UINT m_bRowText : 1;      // the value's text is a block of the rows' heap, freed by the item
    UINT m_nSortKeySlot : 25; // 1 + the index of the text's locale key while the grid sorts; 0 otherwise
};
