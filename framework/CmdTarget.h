// CCmdTarget, CCmdUI and the message-map tables: entries, maps and the command and notification macros.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "framework/Object.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;

// Handlers are stored type-erased; each entry knows how to call its own.
typedef void (CCmdTarget::*AFX_PMSG)();
typedef void (CWnd::*AFX_PMSGW)();

// Calls one window-message handler: unpacks wParam/lParam, sets bHandled, returns the message result.
typedef LRESULT (*AFX_MSGTHUNK)(CWnd* pWnd, AFX_PMSG pfn, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

// Handler kinds of command, notification and plain-message entries.
enum AfxSig : UINT_PTR {
    AfxSig_end = 0,
    AfxSig_thunk,          // window message: the entry's thunk calls the handler
    AfxSig_vv,             // void ()
    AfxSig_bv,             // BOOL ()
    AfxSig_vw,             // void (UINT nID)
    AfxSig_bw,             // BOOL (UINT nID)
    AfxSig_cmdui,          // void (CCmdUI*)
    AfxSig_cmdui_range,    // void (CCmdUI*), over a range of ids
    AfxSig_notify,         // void (NMHDR*, LRESULT*)
    AfxSig_bnotify,        // BOOL (NMHDR*, LRESULT*)
    AfxSig_notify_range,   // void (UINT nID, NMHDR*, LRESULT*)
    AfxSig_bnotify_range,  // BOOL (UINT nID, NMHDR*, LRESULT*)
    AfxSig_lwl,            // LRESULT (WPARAM, LPARAM)
    AfxSig_vwl,            // void (WPARAM, LPARAM): thread messages
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message; WM_COMMAND / WM_NOTIFY for commands; 0xC000 for registered messages
    UINT nCode;      // control notification or CN_ code
    UINT nID;        // first control or command id
    UINT nLastID;    // last id of a range (equal to nID otherwise)
    UINT_PTR nSig;   // an AfxSig, or the address of the registered message's id (nMessage 0xC000)
    AFX_PMSG pfn;
    AFX_MSGTHUNK pfnThunk;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg when a caller only asks whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// pExtra of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Command codes of OnCmdMsg; a control notification is MAKELONG(code, message).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Reflected messages arrive at the child as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
#define WM_CTLCOLOR 0x0019

// Framework messages.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
// wParam bits of WM_FLOATSTATUS, the protocol between a frame and its floating windows.
#ifndef FS_SHOW
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40
#endif
#define WM_ACTIVATETOPLEVEL 0x036E

#define afx_msg

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass [[maybe_unused]] = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The same for a class template of one type parameter: BEGIN_TEMPLATE_MESSAGE_MAP(CMyCtrl, Base, Base).
#define BEGIN_TEMPLATE_MESSAGE_MAP(theTemplate, typeName, baseClass) \
    template <class typeName> \
    const AFX_MSGMAP* theTemplate<typeName>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <class typeName> \
    const AFX_MSGMAP* theTemplate<typeName>::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theTemplate<typeName>; \
        using TheBaseClass [[maybe_unused]] = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, nullptr, nullptr} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

// Stores a typed handler in an entry; the static_cast checks the handler's signature.
// Entry macros take the handler's bare name: ON_COMMAND(ID_FILE_OPEN, OnFileOpen).
#define AFX_PMSG_CAST(type, memberFxn) reinterpret_cast<AFX_PMSG>(static_cast<type>(memberFxn))

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn), nullptr},
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_bw, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(UINT), &ThisClass::memberFxn), nullptr},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn), nullptr},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_bw, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(UINT), &ThisClass::memberFxn), nullptr},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSig_cmdui, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), nullptr},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSig_cmdui_range, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), nullptr},

// Control notifications sent as WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSig_vv, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn), nullptr},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSig_vw, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn), nullptr},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_vv, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn), nullptr},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_bv, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(), &ThisClass::memberFxn), nullptr},

// WM_NOTIFY.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSig_notify, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSig_notify_range, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSig_bnotify_range, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSig_bnotify_range, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_notify, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, AfxSig_bnotify, \
     AFX_PMSG_CAST(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), nullptr},

// Plain and registered messages: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_lwl, \
     AFX_PMSG_CAST(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn), nullptr},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, (UINT_PTR)(&(nMessageVariable)), \
     AFX_PMSG_CAST(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn), nullptr},
// Messages posted to a thread (no window): void handler(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AfxSig_vwl, \
     AFX_PMSG_CAST(void (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn), nullptr},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 1, 0, 0, (UINT_PTR)(&(nMessageVariable)), \
     AFX_PMSG_CAST(void (CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn), nullptr},

// Common control notifications.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Routes commands and notifications through message maps; base of windows, threads and documents.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Finds and runs (or, with pHandlerInfo, only reports) the handler of a command or notification.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The first entry of pEntries (and none of its bases) for that message, code and id.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* pEntries, UINT nMsg, UINT nCode, UINT nID);
    // Runs one command or notification entry of the kinds above.
    static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* pEntry, void* pExtra);

    DECLARE_MESSAGE_MAP()
};

// One user-interface item (menu item, control, toolbar button) whose state a command target sets.
class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;      // the menu holding the item, or null
    CMenu* m_pSubMenu = nullptr;   // the item's popup, or null
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;      // the control, or null
    BOOL m_bEnableChanged = FALSE; // an update handler called Enable
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the next command target answer too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Asks pTarget's update handler; without one, and with bDisableIfNoHndler, enables the item
    // exactly when a command handler exists. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// The wait cursor shown by BeginWaitCursor: nCode 1 begins, -1 ends, 0 restores.
void AfxDoWaitCursor(int nCode);
