// CLxToolbarDropTarget and CLxToolbarDropSource: OLE drag and drop of toolbar buttons.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolbarDragDrop.h"

#include "framework/ErrorReport.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <cstdio>

namespace {

// The library's drag cursors.
constexpr UINT kDeleteCursorId = 16133;
constexpr UINT kMoveCursorId = 16146;
constexpr UINT kCopyCursorId = 16004;

// The scope object stays alive until the return value is computed, so it covers the
// AfxGetResourceHandle lookup. The result is null when loading fails; GiveFeedback then falls back
// to the system cursors.
HCURSOR LoadLibraryCursor(UINT id)
{
    CLxLocalResource scope;
    // Loaded unshared, so that the drop source may destroy it.
    return static_cast<HCURSOR>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

// Takes the handle by reference and nulls it, so a second call on the same cursor does nothing.
void DestroyDragCursor(HCURSOR& cursor)
{
    if (cursor != nullptr)
        ::DestroyCursor(cursor);
    cursor = nullptr;
}

// How often (ms) the wait for a drag looks at the mouse button when no message comes.
constexpr DWORD kDragButtonPoll = 50;

// The physical button that is the left one for the user.
BOOL IsDragButtonDown()
{
    // GetAsyncKeyState reports physical buttons and ignores the user's swap setting, so with
    // swapped buttons the primary one has to be asked for as VK_RBUTTON.
    const int key = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The top bit means "down now" and makes the SHORT negative; the low bit alone does not count.
    return ::GetAsyncKeyState(key) < 0;
}

BOOL IsMouseEnding(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

} // namespace

CLxToolbarDropTarget::CLxToolbarDropTarget(CLxToolBar* bar) : m_bar(bar) {}

CLxToolbarDropTarget::~CLxToolbarDropTarget()
{
    ForgetData();
}

// m_window is stored only after a successful registration, so Revoke never revokes a window that
// this object failed to register.
BOOL CLxToolbarDropTarget::Register(HWND window)
{
    if (window == nullptr || FAILED(::RegisterDragDrop(window, this)))
        return FALSE;
    m_window = window;
    return TRUE;
}

// RevokeDragDrop gives back the reference OLE took at registration, so the caller needs one of its
// own for the lines that follow. With m_bar null, Accepts refuses whatever call still arrives.
void CLxToolbarDropTarget::Revoke()
{
    if (m_window != nullptr)
        ::RevokeDragDrop(m_window);
    m_window = nullptr;
    m_bar = nullptr;
    ForgetData();
}

// Gives back the reference taken in DragEnter. Safe to repeat, because the pointer is nulled.
void CLxToolbarDropTarget::ForgetData()
{
    if (m_data != nullptr)
        m_data->Release();
    m_data = nullptr;
}

HRESULT CLxToolbarDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CLxToolbarDropTarget::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

ULONG CLxToolbarDropTarget::Release()
{
    // The count is kept in a local because the member no longer exists after the delete.
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

// Asked again on each enter, move and drop, so a drag stops being accepted as soon as customise
// mode ends or the bar is revoked.
BOOL CLxToolbarDropTarget::Accepts(IDataObject* data) const
{
    if (m_bar == nullptr || data == nullptr || !CLxToolBar::CustomizeModeActive)
        return FALSE;
    FORMATETC format = {CLxToolbarButton::GetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Compared with S_OK rather than tested with SUCCEEDED, since S_FALSE is also a success code.
    return data->QueryGetData(&format) == S_OK;
}

// OLE passes screen coordinates, while the bar is given client ones.
CPoint CLxToolbarDropTarget::ClientPoint(POINTL point) const
{
    POINT client = {point.x, point.y};
    if (m_window != nullptr)
        ::ScreenToClient(m_window, &client);
    return CPoint(client.x, client.y);
}

HRESULT CLxToolbarDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    ForgetData();
    if (data != nullptr) {
        // DragOver gets no data object from OLE, so this one is kept, with a reference, until the
        // drag leaves or drops.
        m_data = data;
        m_data->AddRef();
    }
    // m_lastEffect keeps the bar's full proposal, while *effect arrives as what the source allows
    // and is masked with it. With copy|move (3) allowed and move (2) proposed the result is 2;
    // with only copy (1) allowed it is 0 and no drop is possible.
    m_lastEffect = Accepts(data) ? m_bar->OnDragEnter(data, keyState, ClientPoint(point)) : DROPEFFECT_NONE;
    *effect &= m_lastEffect;
    return S_OK;
}

HRESULT CLxToolbarDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    m_lastEffect = Accepts(m_data) ? m_bar->OnDragOver(m_data, keyState, ClientPoint(point)) : DROPEFFECT_NONE;
    *effect &= m_lastEffect;
    return S_OK;
}

HRESULT CLxToolbarDropTarget::DragLeave()
{
    if (m_bar != nullptr)
        m_bar->OnDragLeave();
    ForgetData();
    return S_OK;
}

HRESULT CLxToolbarDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    // The drop's effect is the one the last drag-over proposed, within what the source allows.
    const DWORD proposed = *effect & m_lastEffect;
    *effect = DROPEFFECT_NONE;
    // OnDrop runs only when the data is accepted and an effect is left. Its failure also takes the
    // else branch, and *effect then stays DROPEFFECT_NONE.
    if (Accepts(data) && proposed != DROPEFFECT_NONE && m_bar->OnDrop(data, proposed, ClientPoint(point)))
        *effect = proposed;
    else if (m_bar != nullptr)
        m_bar->OnDragLeave(); // no DragLeave follows a Drop: a refused drop would leave its mark on the bar
    (void)keyState;
    ForgetData();
    return S_OK;
}

CLxToolbarDropSource::~CLxToolbarDropSource()
{
    DestroyDragCursor(deleteCursor);
    DestroyDragCursor(moveCursor);
    DestroyDragCursor(copyCursor);
}

HRESULT CLxToolbarDropSource::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *object = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Escape is tested before the button, so it cancels even when the button is released at the same
// moment. escapePressed keeps the answer for after the drag.
HRESULT CLxToolbarDropSource::QueryContinueDrag(BOOL escape, DWORD keyState)
{
    if (showDeleteCursor && deleteCursor != nullptr)
        ::SetCursor(deleteCursor);
    escapePressed = escape;
    if (escape)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT CLxToolbarDropSource::GiveFeedback(DWORD effect)
{
    // Drops the scroll flag, which would spoil the exact comparisons below: 0x80000001 (scroll and
    // copy) becomes 1 and still shows the copy cursor. No effect, link or a combination shows the
    // delete cursor.
    effect &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    HCURSOR cursor = effect == DROPEFFECT_COPY ? copyCursor : effect == DROPEFFECT_MOVE ? moveCursor : deleteCursor;
    if (cursor == nullptr)
        return DRAGDROP_S_USEDEFAULTCURSORS;
    ::SetCursor(cursor);
    return S_OK;
}

void CLxToolbarDropSource::OnBeginDrag()
{
    // The cursors are loaded at the first drag and kept for later ones until the destructor.
    if (deleteCursor == nullptr) {
        deleteCursor = LoadLibraryCursor(kDeleteCursorId);
        if (moveCursor == nullptr)
            moveCursor = LoadLibraryCursor(kMoveCursorId);
        if (copyCursor == nullptr)
            copyCursor = LoadLibraryCursor(kCopyCursorId);
    }
    dragStarted = TRUE;
}

// Runs its own message loop under mouse capture until the pointer leaves the start rectangle
// (TRUE) or the wait is broken off (FALSE). Losing the capture to another window also ends it.
BOOL CLxToolbarDropSource::WaitForDragStart(HWND window, const CRect& startScreenRect)
{
    ::SetCapture(window);
    BOOL started = FALSE;
    for (;;) {
        if (::GetCapture() != window || !IsDragButtonDown())
            break;
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The button is looked at again now and then: a release the window never heard of ends the wait.
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kDragButtonPoll, QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The quit request belongs to the loop outside.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // msg.pt is in screen coordinates, like the rectangle. PtInRect excludes the right and
            // bottom edges: with left 100 and right 104, x = 103 is still inside and 104 starts
            // the drag.
            if (!startScreenRect.PtInRect(msg.pt)) {
                started = TRUE;
                break;
            }
            continue;
        }
        // The message that ends the wait has already been removed from the queue and is not
        // dispatched, so the window does not see this button release or Escape.
        if (IsMouseEnding(msg.message) || msg.message == WM_CANCELMODE ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // Keys (Alt repeats above all) wait; everything else runs.
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Released only if still held here; otherwise another window would lose its capture.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    return started;
}

// Waits for the drag to start, then hands over to DoDragDrop. The effect stays DROPEFFECT_NONE
// unless the result is DRAGDROP_S_DROP.
HRESULT CLxToolbarDropSource::Run(HWND window, IDataObject* data, DWORD allowed, const CRect& startScreenRect,
                                  DWORD& effect, const char* refusal)
{
    effect = DROPEFFECT_NONE;
    escapePressed = FALSE;
    showDeleteCursor = TRUE;
    dragStarted = FALSE;
    if (!WaitForDragStart(window, startScreenRect))
        return DRAGDROP_S_CANCEL;
    // Checked after the wait, so that a plain click reports no error. A refusal passed by the
    // caller takes precedence over this one.
    if (refusal == nullptr && !AfxOleIsReady())
        refusal = "refused: OLE is not initialised on this thread (call AfxOleInit before toolbar customisation)";
    if (refusal != nullptr) {
        AfxReportError("toolbar button drag", refusal);
        return CO_E_NOTINITIALIZED;
    }
    OnBeginDrag();
    DWORD result = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(data, this, allowed, &result);
    // DRAGDROP_S_DROP and DRAGDROP_S_CANCEL are success codes, so only real failures are reported
    // here.
    if (FAILED(hr)) {
        dragStarted = FALSE;
        char what[96];
        std::snprintf(what, sizeof(what), "OLE could not run the drag (0x%08lX); nothing was moved",
                      static_cast<unsigned long>(hr));
        AfxReportError("toolbar button drag", what);
        return hr;
    }
    if (hr == DRAGDROP_S_DROP)
        effect = result;
    return hr;
}
