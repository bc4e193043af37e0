// CWnd core: handle map, creation hook, window procedure, message dispatch and reflection.
#include "framework/Wnd.h"
#include "framework/WndCreation.h"
#include "framework/HandleMap.h"
#include "framework/ErrorReport.h"
#include "framework/Thread.h"
#include "framework/App.h"
#include "framework/Exceptions.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These values are placement codes for SetWindowPos, not real windows. They are not in the
// permanent map, so the destructor leaves them alone.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Per-thread window state: the message being processed and the creation hook.
struct WndThreadState {
    // AfxCallWndProc fills this before a handler runs and puts the old content back afterwards;
    // Default() and reflection read it.
    MSG msgCur{};
    // Set by AfxHookWindowCreate and cleared once the hook takes it. If it is still set after the
    // creation call, no window was bound.
    CWnd* pWndInit = nullptr;
    HHOOK hHookCbt = nullptr;
    CWnd* pWndHooked = nullptr; // the window whose PreSubclassWindow the creation hook is running
};

WndThreadState& ThreadState()
{
    thread_local WndThreadState state;
    return state;
}

using WndMap = CTypedHandleMap<CWnd, HWND, &CWnd::m_hWnd>;

// Windows the system creates for a thread on its own (input method windows) are never bound.
bool IsSystemHelperWindow(HWND hWnd)
{
    // A failed call leaves an empty string, which matches neither name. A longer class name is cut
    // to 31 characters and cannot match either.
    wchar_t szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, 32);
    return lstrcmpiW(szClass, L"IME") == 0 || lstrcmpiW(szClass, L"MSCTFIME UI") == 0;
}

// Binds the waiting object at HCBT_CREATEWND, which comes before the window's first message, so
// even WM_NCCREATE reaches the object through AfxWndProc.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    WndThreadState& state = ThreadState();
    if (code != HCBT_CREATEWND || state.pWndInit == nullptr)
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    // Such a window can appear before the one being created. Passing it on without clearing
    // pWndInit keeps the object waiting for its own window.
    if (IsSystemHelperWindow(hWnd))
        return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);

    CWnd* pWndInit = state.pWndInit;
    // Cleared before any virtual call: a window that PreSubclassWindow creates must not be bound
    // to this object too. The null also tells AfxUnhookWindowCreate that the object was taken.
    state.pWndInit = nullptr;
    try {
        pWndInit->Attach(hWnd);
        // PreSubclassWindow may create another window and so enter this hook again. The earlier
        // value is put back on both the normal and the exception path.
        CWnd* pHookedBefore = state.pWndHooked;
        state.pWndHooked = pWndInit;
        try {
            pWndInit->PreSubclassWindow();
        } catch (...) {
            state.pWndHooked = pHookedBefore;
            throw;
        }
        state.pWndHooked = pHookedBefore;
        WNDPROC* ppfnSuper = pWndInit->GetSuperWndProcAddr();
        WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // A class may already have AfxWndProc as its procedure. Saving that as the super procedure
        // would make DefWindowProc call back into this object without end; left null,
        // DefWindowProc uses the system default.
        if (pfnOld != &AfxWndProc)
            *ppfnSuper = pfnOld;
    } catch (CException* e) {
        // An exception must not unwind through the system code that called the hook, so both
        // handlers end it here and the hook chain goes on.
        AfxReportCaughtError("window creation hook");
        e->Delete();
    } catch (...) {
        AfxReportCaughtError("window creation hook");
    }
    return ::CallNextHookEx(state.hHookCbt, code, wParam, lParam);
}

// A CCmdUI that only records whether its command is enabled.
class CTestCmdUI : public CCmdUI {
public:
    // Starts as TRUE so that a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

} // namespace

// ---- hook and window procedure ----

void AfxHookWindowCreate(CWnd* pWnd)
{
    WndThreadState& state = ThreadState();
    // One hook per thread is enough: a creation nested in another one finds it installed and only
    // replaces pWndInit. Each call needs a matching AfxUnhookWindowCreate after the window is
    // created.
    if (state.hHookCbt == nullptr)
        state.hHookCbt = ::SetWindowsHookExW(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.pWndInit = pWnd;
}

// Returns FALSE only if the hook never took the object. With nested creations, say a child made in
// WM_CREATE, the inner call removes the hook; the outer one finds both fields null and still
// returns TRUE, since its object was bound earlier.
BOOL AfxUnhookWindowCreate()
{
    WndThreadState& state = ThreadState();
    if (state.hHookCbt != nullptr) {
        ::UnhookWindowsHookEx(state.hHookCbt);
        state.hHookCbt = nullptr;
    }
    if (state.pWndInit != nullptr) {
        state.pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

CWnd* AfxGetWndBeingCreated()
{
    return ThreadState().pWndInit;
}

// TRUE only while the creation hook runs PreSubclassWindow for pWnd. SubclassWindow does not set
// pWndHooked, so an override can tell a window under creation from an existing one being
// subclassed.
BOOL AfxIsCreatingWindow(const CWnd* pWnd)
{
    return pWnd != nullptr && ThreadState().pWndHooked == pWnd;
}

const MSG* AfxGetCurrentMessage()
{
    // Points at the thread's live slot, whose content changes with each dispatched message; copy
    // it to keep it.
    return &ThreadState().msgCur;
}

WNDPROC AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WndThreadState& state = ThreadState();
    // A handler may send messages that overwrite the slot. Without this copy, a later Default() in
    // the outer handler would forward the inner message.
    MSG oldMsg = state.msgCur;
    state.msgCur.hwnd = hWnd;
    state.msgCur.message = nMsg;
    state.msgCur.wParam = wParam;
    state.msgCur.lParam = lParam;

    LRESULT lResult = 0;
    try {
        // After WM_NCDESTROY the object may have deleted itself, so the test below compares pWnd
        // with the map entry before using it. If OnNcDestroy already ran, the entry is gone and
        // FinishNcDestroy is not run twice.
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        // A handler that did not chain to CWnd::OnNcDestroy still gets the window unbound.
        if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
            pWnd->FinishNcDestroy();
    } catch (CException* e) {
        CWinThread* pThread = AfxGetThread();
        // The slot still holds the failing message here, because nested calls have restored it.
        // The thread object chooses the result; without one it is 0.
        lResult = pThread != nullptr ? pThread->ProcessWndProcException(e, &state.msgCur) : 0;
        e->Delete();
    } catch (...) {
        AfxReportCaughtError("window procedure");
        // For WM_CREATE, 0 would mean success; -1 makes the system destroy the window and fail the
        // creation.
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    state.msgCur = oldMsg;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window can keep this procedure after its object was detached; its messages then get the
    // system's default processing.
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

void AfxDeleteTempMaps()
{
    // Temporary wrappers handed out by FromHandle do not survive this, so no pointer to one may be
    // kept across the call.
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
    CImageList::DeleteTempMap();
}

// ---- construction and handle maps ----

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd()
{
    // Temporary wrappers and the wndTop values fail this test, so deleting them does not destroy a
    // window. Derived parts are already gone here: virtual calls reach CWnd's own versions, and
    // derived handlers no longer see WM_DESTROY. A class that needs them must destroy its window
    // earlier.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        // Windows lets only the creating thread destroy a window, so from another thread the
        // object is merely unbound.
        if (::IsWindow(m_hWnd) && ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId())
            DestroyWindow();
        else
            Detach();
    }
}

CWnd::operator HWND() const
{
    return GetSafeHwnd();
}

HWND CWnd::GetSafeHwnd() const
{
    return AfxIsNullObject(this) ? nullptr : m_hWnd;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return WndMap::FromHandle(hWnd); }
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return WndMap::FromHandlePermanent(hWnd); }
void PASCAL CWnd::DeleteTempMap() { WndMap::DeleteTemp(); }
BOOL CWnd::Attach(HWND hWndNew) { return WndMap::Attach(this, hWndNew); }
HWND CWnd::Detach() { return WndMap::Detach(this); }

// ---- subclassing ----

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // A window has at most one permanent object, so one that is already bound is refused.
    if (hWnd == nullptr || !::IsWindow(hWnd) || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    if (!Attach(hWnd))
        return FALSE;
    // Runs after Attach so that an override can use the handle, but before the procedure is
    // swapped: messages sent from here still go to the window's old procedure.
    PreSubclassWindow();
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (pfnOld != &AfxWndProc)
        *ppfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    // Nothing is saved when the class itself uses AfxWndProc. The window then keeps that procedure
    // and, once detached, gets default processing.
    if (m_hWnd != nullptr && *ppfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*ppfnSuper));
        *ppfnSuper = nullptr;
    }
    return Detach();
}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

void CWnd::PreSubclassWindow() {}

// ---- creation and destruction ----

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // For a child window the menu argument carries the control id. The rectangle becomes position
    // and size: left 10, top 20, right 110, bottom 70 gives x 10, y 20, width 100, height 50.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // A class that deletes itself in PostNcDestroy is thus freed on failure too, so the caller
        // must not touch such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    // Set only after PreCreateWindow, so that a window created in an override is not taken for
    // this one.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Not bound at all: the window never existed, so PostNcDestroy has not run yet.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Tests the local handle, because the object may already have been deleted by PostNcDestroy.
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    // Looked up before the call, since the object may be gone afterwards.
    bool bPermanent = FromHandlePermanent(hWnd) == this;
    // A permanent object may be deleted by PostNcDestroy during the call: do not touch it afterwards.
    BOOL bResult = ::DestroyWindow(hWnd);
    // A wrapper outside the permanent map is not reached by WM_NCDESTROY, so its handle is cleared
    // by hand.
    if (!bPermanent && m_hWnd == hWnd)
        m_hWnd = nullptr;
    return bResult;
}

// The last call made on the object for its window, after the handle is unbound or when creation
// failed. An override may delete the object.
void CWnd::PostNcDestroy() {}

void CWnd::FinishNcDestroy()
{
    HWND hWnd = m_hWnd;
    WNDPROC* ppfnSuper = GetSuperWndProcAddr();
    // The old procedure goes back only while AfxWndProc is still the installed one; otherwise code
    // that subclassed the window later would be cut out of the chain.
    if (*ppfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &AfxWndProc) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*ppfnSuper));
    }
    *ppfnSuper = nullptr;
    // Unbinding comes first so that a "delete this" in PostNcDestroy finds no handle and the
    // destructor does not destroy the window again. Nothing may use members after PostNcDestroy.
    Detach();
    PostNcDestroy();
}

void CWnd::OnNcDestroy()
{
    if (CWinThread* pThread = AfxGetThread()) {
        // Losing the thread's main window ends its message loop. Both thread pointers are cleared
        // because the object may be deleted below.
        if (pThread->m_pMainWnd == this) {
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    // Must precede FinishNcDestroy, which clears the saved procedure and the handle that default
    // processing needs.
    Default();
    FinishNcDestroy();
}

// ---- message processing ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    // The saved value may be a special handle instead of an address when ANSI and Unicode
    // procedures mix; CallWindowProcW resolves both.
    if (pfnSuper != nullptr)
        return ::CallWindowProcW(pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Forwards the parameters as they arrived: changes a handler made to its own arguments have no
    // effect here.
    const MSG& msg = ThreadState().msgCur;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnWndMsgCommandOrNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    if (!OnNotify(wParam, lParam, &lResult))
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::DispatchCtlColor(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Folds the WM_CTLCOLORxxx messages into one map entry and keeps the kind as an offset:
    // WM_CTLCOLORSTATIC, 0x0138 minus 0x0132, gives 6, which is CTLCOLOR_STATIC. The structure
    // lives on the stack, so handlers must not keep its address.
    AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
    return OnWndMsg(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (!OnWndMsgCommandOrNotify(message, wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        if (!DispatchCtlColor(message, wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }

    // Messages from RegisterWindowMessage get their number at run time, in this range. Their map
    // entries therefore hold 0xC000, and nSig is the address of the variable with the real number.
    bool bRegistered = message >= 0xC000 && message <= 0xFFFF;
    // Goes from the most derived class to its bases, so a derived entry hides a base entry for the
    // same message.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; ++pEntry) {
            if (bRegistered && pEntry->nMessage == 0xC000 && pEntry->nCode == 0 &&
                *reinterpret_cast<const UINT*>(pEntry->nSig) == message) {
                lResult = (this->*reinterpret_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pEntry->pfn))(wParam, lParam);
                if (pResult != nullptr)
                    *pResult = lResult;
                return TRUE;
            }
            if (pEntry->nMessage != message || pEntry->nCode != 0 || pEntry->nID != 0)
                continue;
            if (pEntry->nSig == AfxSig_lwl) {
                lResult = (this->*reinterpret_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pEntry->pfn))(wParam, lParam);
            } else if (pEntry->nSig == AfxSig_thunk && pEntry->pfnThunk != nullptr) {
                // A thunk that sets this to FALSE declines the message, and the search goes on
                // through later entries and base classes.
                BOOL bHandled = TRUE;
                lResult = pEntry->pfnThunk(this, pEntry->pfn, wParam, lParam, bHandled);
                if (!bHandled)
                    continue;
            } else {
                continue;
            }
            if (pResult != nullptr)
                *pResult = lResult;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id, the high word the notification code: 0x03000064 from a control means
    // id 100 with code 0x0300, EN_CHANGE. A null lParam means a menu or accelerator.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        if (nID == 0)
            return FALSE;
        // A command whose update handler disables it is not run (menus and accelerators can be stale).
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // TRUE reports the disabled command as handled, so it goes no further.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 from a menu and 1 from an accelerator; both become CN_COMMAND so that
        // one handler serves both.
        nCode = CN_COMMAND;
    } else {
        // The control gets its own notification first. If it handles it, the parent's handlers do
        // not run.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    int nCode = static_cast<int>(pNMHDR->code);
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Packs the low 16 bits of the code under WM_NOTIFY, so that it cannot be mistaken for a
    // WM_COMMAND code: NM_CLICK, -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(nCode, WM_NOTIFY)), &notify, nullptr);
}

// ---- reflection ----

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The reflected message is the thread's current one, so this works only while the parent is
    // still processing it.
    const MSG& msg = ThreadState().msgCur;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // The added base keeps reflected messages apart from the control's own. Naming CWnd::
        // skips OnWndMsg overrides, yet the map searched is still that of the derived class.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // Calls the CCmdTarget version directly, so an OnCmdMsg override cannot route the
        // reflected command on to other objects. The id is 0 because the control handles its own
        // message.
        if (!CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        int nCode = static_cast<int>(pNMHDR->code);
        LRESULT lResult = 0;
        // The local result gives the handler a place to write when the caller passed none; it is
        // then dropped.
        AFX_NOTIFY notify{pResult != nullptr ? pResult : &lResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_NOTIFY)), &notify,
                                    nullptr);
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        LRESULT lResult = 0;
        // A null brush counts as not handled, which leaves the choice of colours to the parent.
        if (!CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &lResult) ||
            lResult == 0)
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    return FALSE;
}

// ---- pre-translation and broadcasting ----

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the window had its turn, so hWndStop itself is asked too. A null hWndStop
        // lets the walk run to the top.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm) {
            ::SendMessage(hWndChild, message, wParam, lParam);
        } else if (CWnd* pWnd = FromHandlePermanent(hWndChild)) {
            // Calls the object directly, past any procedure that other code installed over
            // AfxWndProc.
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        // Goes below unbound children as well, so with bOnlyPerm a bound window inside an unbound
        // one is still reached.
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr)
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        CWnd* pCtrl = FromHandlePermanent(hWndChild);
        if (pCtrl == nullptr) {
            // One stack object stands in for controls without a permanent object, which avoids a
            // temporary wrapper for each.
            wndTemp.m_hWnd = hWndChild;
            pCtrl = &wndTemp;
        }
        state.m_pOther = pCtrl;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        // Automatic buttons manage their own check state: they are not disabled for lack of a handler.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable && (::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
            // The low four bits hold the button type: style 0x50010003 gives 3, BS_AUTOCHECKBOX,
            // which stays enabled.
            UINT nStyle = static_cast<UINT>(::GetWindowLong(hWndChild, GWL_STYLE)) & 0x0F;
            if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                nStyle == BS_AUTORADIOBUTTON)
                bDisable = FALSE;
        }
        state.DoUpdate(pTarget, bDisable);
    }
    wndTemp.m_hWnd = nullptr;
}

// ---- modal loop ----

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg{};
    while (ContinueModal()) {
        // Idle work runs only while the queue is empty; the peek leaves a message in place for the
        // pump below.
        while (bIdle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // With idle kicks on, the parent hears of idleness once per quiet spell, at count 0.
            // Each nonzero answer to WM_KICKIDLE asks for another round with counts 1, 2 and so
            // on; zero ends the spell.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!AfxPumpMessage()) {
                // The pump consumed WM_QUIT, so it is posted again for the outer loop to end as
                // well.
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (bShowIdle && (msg.message == 0x118 || msg.message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Checked after each message so that nothing more is pumped here once EndModalLoop was
            // called.
            if (!ContinueModal())
                break;
            // A processed message starts a new idle spell from count 0.
            bIdle = TRUE;
            lIdleCount = 0;
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Without a running loop, just the result is stored.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting inside the pump; this empty message wakes it so that it sees the
        // cleared flag.
        PostMessage(WM_NULL);
    }
}
