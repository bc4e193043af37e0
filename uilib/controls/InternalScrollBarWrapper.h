// CLxInternalScrollBarWrapper: library-drawn scroll bars in place of a standard window's own, and the
// window template TLxInternalScrollBarWrapperWnd that puts a window class and the wrapper together.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ScrollBar.h"

class CLxInternalScrollBarWrapper {
public:
    explicit CLxInternalScrollBarWrapper(CWnd* wrapped);
    virtual ~CLxInternalScrollBarWrapper();
    CLxInternalScrollBarWrapper(const CLxInternalScrollBarWrapper&) = delete;
    CLxInternalScrollBarWrapper& operator=(const CLxInternalScrollBarWrapper&) = delete;

    // Passes a message to the wrapped window's own window procedure.
    virtual LRESULT CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL IsInternalScrollBarEnabled() { return TRUE; }
    // Called while a thumb is dragged, before the window sees SB_THUMBTRACK; TRUE: the message is handled.
    virtual BOOL OnSetScrollPos(int bar, int pos);
    // Messages after which the bars are compared with the last scroll information and repainted when changed.
    virtual BOOL IsRedrawMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The wrapper's part of a message; `handled` says whether the window must still see it.
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled);
    // Paints the bars into the non-client area: bar -1 both and the corner, SB_HORZ or SB_VERT one of them;
    // `update` (screen coordinates, may be null) limits the painting.
    void DrawNcScrollBars(HRGN update, int bar);
    // The style that keeps a control from adding scroll bars back while its scroll styles are off.
    static DWORD GetNoScrollStyle(CWnd* window);
    // A screen point in window coordinates (mirrored in a right-to-left layout).
    static void ScreenToWindow(CWnd* window, POINT* point);
    // Reads the window's scroll-bar styles and their extended bits.
    void RecordStyles();

    CWnd* window;
    DWORD scrollStyles = 0;
    DWORD exStyles = 0;
    BOOL internalStyleChange = FALSE;
    CLxScrollBarImpl vertBar;
    CLxScrollBarImpl horzBar;
    RECT cornerRect = {};
    SCROLLINFO lastInfo[2] = {};

protected:
    BOOL Alive() const;
    CLxScrollBarImpl& Bar(int bar) { return bar == SB_HORZ ? horzBar : vertBar; }
    void ClearRecords();
    LRESULT OnChangeLook();
    LRESULT CheckScrollInfo(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the window's own handling with its scroll styles off; FALSE when the window died meanwhile.
    BOOL CallWithoutScrollStyles(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam, BOOL* handled);
    // One handler per message of ProcessMessage; `handled` as there.
    void MapCapturedPress(UINT& message, WPARAM& wParam, LPARAM& lParam);
    LRESULT HandleCreate(WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT HandlePrint(WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT HandleNcPaint(WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT HandleNcButton(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT HandleLButtonUp(LPARAM lParam, BOOL* handled);
    LRESULT HandleNcMouseMove(WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam, BOOL* handled);
    void HandleStyleChange(WPARAM wParam, LPARAM lParam);
    LRESULT HandleTimer(WPARAM wParam, BOOL* handled);
    void HandleCancelMode();
    LRESULT HandleScroll(UINT message, WPARAM wParam, LPARAM lParam, BOOL* handled);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    void OnPrint(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(LPARAM lParam);
    POINT ClientToWindow(LPARAM lParam) const;
    void LayoutBars(int bar);
    void PaintBar(CDC& dc, int bar, POINT offset);
    BOOL Pressed() const { return vertBar.pressedPart != 0 || horzBar.pressedPart != 0; }
};

template <class T>
class TLxInternalScrollBarWrapperWnd : public T, public CLxInternalScrollBarWrapper {
public:
    TLxInternalScrollBarWrapperWnd() : CLxInternalScrollBarWrapper(this) {}

    LRESULT CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return T::WindowProc(message, wParam, lParam);
    }

protected:
    void PreSubclassWindow() override
    {
        T::PreSubclassWindow();
        RecordStyles();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        BOOL handled = FALSE;
        const LRESULT result = ProcessMessage(message, wParam, lParam, &handled);
        return handled ? result : CallWindowProc(message, wParam, lParam);
    }
};
