// Command routing through message maps, and the command user-interface items.
#include "framework/CmdTarget.h"
#include "framework/Wnd.h"
#include "framework/App.h"

// Routes commands and control notifications to handlers listed in static message maps, and lets
// those handlers set the state of menu items and controls. OnCmdMsg walks the maps from the
// object's own class towards its bases, FindMessageEntry searches one map, and DispatchCmdMsg
// casts the stored handler back to its real signature and calls it. CCmdUI::DoUpdate uses the same
// route with itself as pExtra, so an update handler receives the item and calls Enable, SetCheck
// or SetText on it. The wait cursor functions are separate from this routing.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// The root of every map chain: its null pfnGetBaseMap is what ends the walk in OnCmdMsg.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

namespace {

// Notification codes compare by low word because the entry macros store them as a WORD: -2 is
// stored as 0xFFFE. CN_UPDATE_COMMAND_UI also has the low word 0xFFFF, so update entries are
// excluded explicitly, or a notification code of -1 would match them.
bool CodeMatches(const AFX_MSGMAP_ENTRY* pEntry, UINT nCode)
{
    if (nCode == CN_UPDATE_COMMAND_UI)
        return pEntry->nCode == CN_UPDATE_COMMAND_UI;
    return pEntry->nCode != CN_UPDATE_COMMAND_UI && LOWORD(pEntry->nCode) == LOWORD(nCode);
}

} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* pEntries, UINT nMsg, UINT nCode,
                                                     UINT nID)
{
    // The first match wins, so a range entry listed before a single id within it hides that id.
    // The loop has no other bound than the AfxSig_end entry.
    for (const AFX_MSGMAP_ENTRY* pEntry = pEntries; pEntry->nSig != AfxSig_end; ++pEntry) {
        if (pEntry->nMessage == nMsg && CodeMatches(pEntry, nCode) && nID >= pEntry->nID && nID <= pEntry->nLastID)
            return pEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* pEntry,
                                void* pExtra)
{
    AFX_PMSG pfn = pEntry->pfn;
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    // nSig alone selects the cast, so it must agree with the signature the entry macro checked;
    // calling through another type is undefined behaviour.
    switch (pEntry->nSig) {
    case AfxSig_vv:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSig_bv:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSig_vw:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSig_bw:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSig_cmdui:
    case AfxSig_cmdui_range: {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        // Cleared before the call so that only this handler's ContinueRouting makes the result
        // FALSE.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSig_notify:
        if (pNotify == nullptr)
            return FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSig_bnotify:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                         pNotify->pResult);
    case AfxSig_notify_range:
        if (pNotify == nullptr)
            return FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                        pNotify->pResult);
        return TRUE;
    case AfxSig_bnotify_range:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                               pNotify->pResult);
    // Window and thread message kinds land here and are reported as unhandled without a call.
    default:
        (void)nCode;
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT nNotify = static_cast<UINT>(nCode);
    // Other codes carry the message in the high word: 0x004EFFFE splits into WM_NOTIFY (0x004E)
    // and code 0xFFFE, while CN_COMMAND has a zero high word and becomes WM_COMMAND. The update
    // code must stay whole, as it would split into message 0xFFFF.
    if (nNotify != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nNotify);
        nNotify = LOWORD(nNotify);
        if (nMsg == 0)
            nMsg = WM_COMMAND;
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(pMap->lpEntries, nMsg, nNotify, nID);
        if (pEntry == nullptr)
            continue;
        // A query stops here without running the handler; DoUpdate relies on this.
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = pEntry->pfn;
            return TRUE;
        }
        // The nearest entry decides: even if its handler returns FALSE, base class maps are not
        // searched.
        return DispatchCmdMsg(this, nID, nCode, pEntry, pExtra);
    }
    return FALSE;
}

// ---- wait cursor ----

namespace {

// Nesting depth, used only while there is no application object to do the counting.
LONG g_nWaitCount = 0;
HCURSOR g_hcurRestore = nullptr;

} // namespace

void AfxDoWaitCursor(int nCode)
{
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->DoWaitCursor(nCode);
        return;
    }
    if (nCode > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // Only the outermost begin saves the cursor. Two begins and two ends count 1, 2, 1, 0, and
        // the saved cursor returns at 0.
        if (InterlockedIncrement(&g_nWaitCount) == 1)
            g_hcurRestore = hcurPrev;
    } else if (nCode < 0) {
        // The test for a positive count keeps an unmatched end from driving it below zero.
        if (g_nWaitCount > 0 && InterlockedDecrement(&g_nWaitCount) == 0)
            ::SetCursor(g_hcurRestore);
    } else if (g_nWaitCount > 0) {
        ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    }
}

void CCmdTarget::BeginWaitCursor() { AfxDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxDoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxDoWaitCursor(0); }

// ---- CCmdUI ----

CCmdUI::CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return; // a popup's state follows its items
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        // Disabling the focused control first moves the focus on, as the dialog manager would.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            if (HWND hParent = ::GetParent(m_pOther->m_hWnd))
                ::SendMessage(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the handler has decided the state, so it does not apply its own default.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr) {
        // Only controls that identify themselves as buttons understand BM_SETCHECK.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr) {
        MENUITEMINFO info{};
        info.cbSize = sizeof(info);
        // Reading the type first and adding one flag keeps the item's other type flags.
        info.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &info)) {
            info.fType |= MFT_RADIOCHECK;
            ::SetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
        }
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        lpszText = L"";
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr)
            return;
        // ModifyMenu replaces the state along with the text, so the check and grey flags are read
        // and passed back.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther != nullptr) {
        CString strCurrent;
        m_pOther->GetWindowText(strCurrent);
        // Setting only changed text spares the control a needless repaint.
        if (strCurrent != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Separators, invalid ids and the system menu's commands (SC_xxx) are not the framework's.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || m_nID >= 0xF000 || pTarget == nullptr)
        return TRUE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    // Tests whether Enable was called, not whether a handler ran: a handler that only sets the
    // check mark or text still gets the default enabling.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    // This is the update handler's answer; finding a command handler does not alter it.
    return bResult;
}
