// CLxCalculator: the pocket calculator bar with its keys (CCalculatorButton, CCalculatorDisplay) and the popup
// (CLxCalculatorPopup) that an edit's calculator button opens.
#pragma once
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/PopupMenuBar.h"
#include "uilib/toolbars/ToolbarButton.h"

class CLxCalculator;
class CLxEdit;

// A key of the calculator: a digit (0..9) or a command.
class CCalculatorButton : public CLxToolbarButton {
    DECLARE_SERIAL(CCalculatorButton)
public:
    // The digit 0 key.
    CCalculatorButton();
    CCalculatorButton(LPCTSTR text, int digitValue, UINT commandId, UINT keyCode, UINT altKeyCode, BOOL virtualKey,
                      BOOL ctrl, BOOL userCommand, int image);

    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    INT_PTR OnToolHitTest(const CWnd*, TOOLINFO*) override { return 0; }

    int digit = 0;
    UINT command = 0;
    UINT key = '0';
    UINT altKey = 0;
    CLxCalculator* calculator = nullptr;
    BOOL isVirtualKey = FALSE;
    BOOL needsCtrl = FALSE;
    BOOL isUserCommand = FALSE;
    int imageIndex = 0;
};

// The display across the top of the calculator: the text, right-aligned, and "M" while memory is in use.
class CCalculatorDisplay : public CLxToolbarButton {
    DECLARE_DYNCREATE(CCalculatorDisplay)
public:
    explicit CCalculatorDisplay(LPCTSTR text = nullptr);

    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    void SetParentWindow(CWnd* parent) override;
    INT_PTR OnToolHitTest(const CWnd*, TOOLINFO*) override { return 0; }

    BOOL memoryIndicator = FALSE;
    CLxCalculator* calculator = nullptr;
};

// Command ids of the calculator keys (digits carry 0); user keys take 100 and above.
enum CalculatorCommand : UINT {
    CalcClearEntry = 1,
    CalcClear = 2,
    CalcMemoryClear = 3,
    CalcMemoryRecall = 4,
    CalcMemoryAdd = 5,
    CalcAdd = 6,
    CalcSubtract = 7,
    CalcMultiply = 8,
    CalcDivide = 9,
    CalcSign = 10,
    CalcPoint = 11,
    CalcSqrt = 12,
    CalcPercent = 13,
    CalcEquals = 14,
    CalcReciprocal = 15,
    CalcBackspace = 16,
    CalcSin = 50,
    CalcCos = 51,
    CalcTan = 52,
    CalcSquare = 53,
    CalcCube = 54,
    CalcExp = 55,
    CalcTenPower = 56,
    CalcLn = 57,
    CalcLog = 58,
    CalcPi = 59,
    CalcFirstUserCommand = 100,
};

class CLxCalculator : public CLxPopupMenuBar {
    DECLARE_SERIAL(CLxCalculator)
public:
    CLxCalculator();
    CLxCalculator(double startValue, UINT id, CLxEdit* servedEdit);
    ~CLxCalculator() override;

    // Creates the bar as a child control in the rectangle; FALSE when the window cannot be made.
    virtual BOOL CreateControl(CWnd* parent, const CRect& rect, UINT id);
    // A user key (id 100 and above) pressed while no edit is served.
    virtual void OnUserCommand(UINT) {}
    virtual BOOL OnFillButton(CDC* pDC, const CRect& rect, CCalculatorButton* button, int state, UINT commandId);
    virtual BOOL OnFillDisplay(CDC* pDC, const CRect& rect, const CString& text, BOOL memoryShown);
    // Recreates every key (nothing without a window).
    virtual void Rebuild();
    virtual void AppendDigit(int digit);
    // Presses the key bound to the character (keyDown FALSE) or virtual key (TRUE); FALSE when none is.
    virtual BOOL ProcessKey(UINT code, BOOL keyDown);

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PaintBar(CDC* pDC) override;
    using CLxPopupMenuBar::CalcDynamicSize;
    CSize CalcDynamicSize(BOOL vertical) override;
    BOOL CreateBar(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000, UINT id = 0xE800) override;
    BOOL CanShowTextLabels() const override { return FALSE; }
    void AdjustLocations() override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    BOOL IsListedInCustomize() const override { return TRUE; }
    void ShowCommandPrompt(UINT id) override;
    BOOL HasImageGutter() const override { return FALSE; }

    void SetAdditionalCommandNames(const CStringList& names);
    void SetExtendedCommands(const CList<UINT, UINT>& commands);
    void SetValue(double newValue);
    // Shows the text in the display and takes the number it starts with as the value (',' read as '.').
    void SetInputText(LPCTSTR text);
    void SetValueFormat(LPCTSTR format);
    void ResetState();
    void Calculate();
    void FormatValue();
    void UpdateDisplay();

    double GetValue() const { return value; }
    double GetOperand() const { return operand; }
    double GetMemory() const { return memory; }
    const CString& GetDisplayText() const { return displayText; }
    BOOL IsError() const { return error; }
    CLxEdit* GetEdit() const { return edit; }
    const CRect& GetDisplayRect() const { return displayRect; }
    // Takes over another calculator's value, operand, memory, display text and key lists (a torn-off copy).
    void CopyStateFrom(const CLxCalculator& source);

    // The names of the calculator's command ids, one table for the process, filled on first use.
    static CMap<UINT, UINT, CString, LPCTSTR> CommandNames;
    static void InitCommandNames();
    // The name of a command id ("" when it has none).
    static CString GetCommandName(UINT id);

    // The key image strip and its copies recoloured for digit, command and user keys.
    CLxToolBarImages& GetKeyImages() { return keyImages; }
    CLxToolBarImages& GetDigitImages() { return digitImages; }
    CLxToolBarImages& GetOperatorImages() { return operatorImages; }
    CLxToolBarImages& GetUserImages() { return userImages; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RunCommand(UINT id);
    void RunEquals();
    // Sets the error state when the argument holds; TRUE then.
    BOOL FailWhen(BOOL condition);
    void Finish();
    void AddKey(LPCTSTR text, int digitValue, UINT id, UINT keyCode, UINT altKeyCode, BOOL virtualKey, BOOL ctrl,
                BOOL userCommand = FALSE);
    void RefreshKeys();
    void PlaceKey(CLxToolbarButton* button, const CRect& rect);

    double value = 0.0;
    double operand = 0.0;
    double memory = 0.0;
    CString displayText;
    int pendingOp = 0;
    UINT commandId = 0;
    CLxEdit* edit = nullptr;
    int vertMargin = 3;
    int horzMargin = 3;
    CRect displayRect;
    BOOL newEntry = TRUE;
    BOOL error = FALSE;
    BOOL afterEquals = FALSE;
    int rows = 5;
    int columns = 5;
    CStringList additionalNames;
    CList<UINT, UINT> extendedCommands;
    CString valueFormat = L"%.16lf";
    CLxToolBarImages keyImages;
    CLxToolBarImages digitImages;
    CLxToolBarImages operatorImages;
    CLxToolBarImages userImages;
};

// A popup menu whose whole content is one calculator.
class CLxCalculatorPopup : public CLxPopupMenu {
    DECLARE_DYNAMIC(CLxCalculatorPopup)
public:
    CLxCalculatorPopup(double startValue, UINT id, CLxEdit* servedEdit);
    ~CLxCalculatorPopup() override;

    CLxPopupMenuBar* GetMenuBar() override { return &m_calculator; }
    BOOL InitMenuBar() override;
    void RecalcLayout(BOOL notify = TRUE) override;
    CLxToolBar* CreateTearOffBar(CFrameWnd* frame, UINT id, LPCTSTR title) override;
    CLxCalculator& GetCalculator() { return m_calculator; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()

private:
    CLxCalculator m_calculator;
};
