// Window classes of the framework, message boxes and the main window accessor.
#include "framework/Wnd.h"
#include "framework/Thread.h"
#include "framework/App.h"
#include "framework/WndClass.h"
#include <set>
#include <string>

namespace {

// Registers window classes on demand, either under a fixed name or under a name built from the
// class attributes, and also offers message boxes and the main window lookup. Both registration
// routes fill a WNDCLASS with DefWindowProcW and end in AfxRegisterClass, which counts a class
// that already exists as success. Generated names live in a process-wide set guarded by one
// critical section; both are created on first use and never freed.
CRITICAL_SECTION* RegisterLock()
{
    // The initialiser of a function-local static runs once even if threads race here, so nobody
    // can enter the section before it is initialised.
    static CRITICAL_SECTION* pcs = [] {
        auto* p = new CRITICAL_SECTION;
        ::InitializeCriticalSection(p);
        return p;
    }();
    return pcs;
}

// Registered "Lx:" class names; node-based, so the strings handed out stay where they are.
std::set<std::wstring>& RegisteredNames()
{
    // Never deleted, so the name pointers returned by AfxRegisterWndClass stay valid until the
    // process ends.
    static auto* pNames = new std::set<std::wstring>;
    return *pNames;
}

} // namespace

BOOL AfxRegisterFrameworkClass(LPCWSTR lpszClassName, UINT nStyle, HBRUSH hbrBackground, HICON hIcon)
{
    WNDCLASS wc{};
    wc.style = nStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wc);
}

// Only instance and name are looked up: an existing class with a different style or brush also
// yields TRUE and keeps its own attributes.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS wndcls{};
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    if (::RegisterClass(lpWndClass) != 0)
        return TRUE;
    // Another thread may have registered it in the meantime.
    return ::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls);
}

// Equal attributes produce an equal name and therefore share one class; CS_HREDRAW | CS_VREDRAW (2
// | 1), for example, gives "3" as the second field. Returns nullptr if registration fails.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t szName[96];
    // The longest 64-bit result is 3 + 4 * 16 + 8 + 4 characters plus the terminator, 80 in all,
    // which fits the buffer.
    wsprintfW(szName, L"Lx:%p:%x:%p:%p:%p", hInst, nClassStyle, hCursor, hbrBackground, hIcon);

    ::EnterCriticalSection(RegisterLock());
    // Inserting a known name yields the stored element, and nothing erases entries, so the
    // reference can be used after the lock is released.
    const std::wstring& name = *RegisteredNames().insert(szName).first;
    ::LeaveCriticalSection(RegisterLock());

    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name.c_str();
    return AfxRegisterClass(&wc) ? name.c_str() : nullptr;
}

// A failed registration does not stop the later ones; it only turns the combined result to FALSE.
// With no known bit set the result is TRUE.
BOOL AfxEndDeferRegisterClass(LONG fToRegister)
{
    BOOL bResult = TRUE;
    if (fToRegister & AFX_WND_REG)
        bResult &= AfxRegisterFrameworkClass(AFX_WND, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
    // A system colour passed as a class brush is its index plus one, which keeps colour index 0
    // distinct from a null brush.
    if (fToRegister & AFX_WNDCONTROLBAR_REG)
        bResult &= AfxRegisterFrameworkClass(AFX_WNDCONTROLBAR, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (fToRegister & AFX_WNDMDIFRAME_REG)
        bResult &= AfxRegisterFrameworkClass(AFX_WNDMDIFRAME, CS_DBLCLKS, nullptr,
                                             ::LoadIcon(nullptr, IDI_APPLICATION));
    if (fToRegister & AFX_WNDFRAMEORVIEW_REG)
        bResult &= AfxRegisterFrameworkClass(AFX_WNDFRAMEORVIEW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                             ::LoadIcon(nullptr, IDI_APPLICATION));
    if (fToRegister & AFX_WNDOLECONTROL_REG)
        bResult &= AfxRegisterFrameworkClass(AFX_WNDOLECONTROL, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr);
    if (fToRegister & AFX_WNDCOMMCTLS_REG) {
        INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        bResult &= ::InitCommonControlsEx(&init);
    }
    return bResult;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // The application object, if there is one, decides how the box is shown; the fallback below
    // has no use for nIDHelp.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(::GetActiveWindow(), lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // -1 stands for "no help id given": prompt 120 with help id -1 is shown with help id 120.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}
