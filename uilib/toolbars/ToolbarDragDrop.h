// CLxToolbarDropTarget and CLxToolbarDropSource: the OLE ends of dragging toolbar buttons between bars.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

#include <ole2.h>

class CLxToolBar;

// The drop target a toolbar registers for its window; it hands drags of button records to the bar while
// customisation mode is on. Reference counted; the bar keeps one reference and clears the link on destroy.
class CLxToolbarDropTarget : public IDropTarget
{
public:
    explicit CLxToolbarDropTarget(CLxToolBar* bar);
    CLxToolbarDropTarget(const CLxToolbarDropTarget&) = delete;
    CLxToolbarDropTarget& operator=(const CLxToolbarDropTarget&) = delete;

    // Registers the target for the window; FALSE when OLE refuses (the bar then takes no drops).
    BOOL Register(HWND window);
    // Revokes the registration and forgets the bar.
    void Revoke();
    BOOL IsRegistered() const { return m_window != nullptr; }
    CLxToolBar* GetBar() const { return m_bar; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    virtual ~CLxToolbarDropTarget();
    // The bar takes the data: customisation mode is on and the data carries a button record.
    BOOL Accepts(IDataObject* data) const;
    CPoint ClientPoint(POINTL point) const;
    void ForgetData();

    CLxToolBar* m_bar;
    HWND m_window = nullptr;
    IDataObject* m_data = nullptr;
    DWORD m_lastEffect = DROPEFFECT_NONE;
    LONG m_refs = 1;
};

// The drop source shared by all bars: the drag's cursors, the Escape flag and the wait for the pointer to
// leave the pressed button before OLE takes over.
class CLxToolbarDropSource : public IDropSource
{
public:
    CLxToolbarDropSource() = default;
    virtual ~CLxToolbarDropSource();
    CLxToolbarDropSource(const CLxToolbarDropSource&) = delete;
    CLxToolbarDropSource& operator=(const CLxToolbarDropSource&) = delete;

    // Waits (mouse captured by the window) until the pointer leaves the start rectangle, then runs the OLE
    // drag. The effect out is DROPEFFECT_NONE when the drag never started or was cancelled. A drag that cannot
    // run (OLE not initialised on this thread, or a refusal the caller gives) is not started: its reason goes
    // to the trace and the debug output, the answer is a failure and dragStarted stays FALSE.
    HRESULT Run(HWND window, IDataObject* data, DWORD allowed, const CRect& startScreenRect, DWORD& effect,
                const char* refusal = nullptr);
    // Loads the cursors (once) and marks the drag as started.
    virtual void OnBeginDrag();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    // The shared instance lives as long as the process: the counts do not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

    BOOL showDeleteCursor = TRUE;
    BOOL escapePressed = FALSE;
    BOOL dragStarted = FALSE;
    HCURSOR deleteCursor = nullptr;
    HCURSOR moveCursor = nullptr;
    HCURSOR copyCursor = nullptr;

private:
    // TRUE when the pointer left the rectangle with the button still down.
    BOOL WaitForDragStart(HWND window, const CRect& startScreenRect);
};
